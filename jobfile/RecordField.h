// One field of an exported job record as a job file gives it: the field's
// own name and how its JSON value is checked and handed to the record's own
// setter, exactly as a host calls that setter.
#ifndef PPDRIVER_JOBFILE_RECORDFIELD_H
#define PPDRIVER_JOBFILE_RECORDFIELD_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "input/JsonInput.h"
#include "job/JobLimits.h"
#include "platform/EscapedText.h"
#include "ppdriver/ppdriver.h"

namespace pp {

template <class T>
struct RecordField {
  std::string name;
  // Checks `value` and sets the field of `record`; `unit` is the job's unit
  // code (1 inch, anything else millimetre).
  std::function<void(const JsonNode& value, int32_t unit, T* record)> set;
};

// A scalar of the type a setter takes.
template <class V>
V ReadScalar(const JsonNode& node) {
  if constexpr (std::is_same_v<V, bool>) {
    return node.Bool();
  } else if constexpr (std::is_integral_v<V>) {
    return static_cast<V>(node.Integer(std::numeric_limits<V>::min(), std::numeric_limits<V>::max()));
  } else if constexpr (std::is_same_v<V, float>) {
    return node.Float();
  } else if constexpr (std::is_same_v<V, double>) {
    return node.Number();
  } else {
    static_assert(std::is_same_v<V, CString>, "a setter of a scalar or a text");
    return CString(node.Text().c_str());
  }
}

// A field with a plain setter: its value is stored as given.
template <class T, class V>
RecordField<T> Field(const char* name, void (T::*set)(V)) {
  return {name, [set](const JsonNode& value, int32_t, T* record) {
            (record->*set)(ReadScalar<std::decay_t<V>>(value));
          }};
}

// A number stored as given, but only within lo..hi (values the writer turns
// into whole numbers, whose conversion is undefined outside their range).
template <class T, class V>
RecordField<T> FieldWithin(const char* name, void (T::*set)(V), double lo, double hi) {
  return {name, [set, lo, hi](const JsonNode& value, int32_t, T* record) {
            (record->*set)(static_cast<V>(value.NumberWithin(lo, hi)));
          }};
}

// A length in the job's unit, set through the unit-converting setter with
// the job's unit. `limitMm` bounds its magnitude in millimetres, so that
// the setter's whole-number conversions stay within their range.
template <class T, class V>
RecordField<T> Length(const char* name, void (T::*set)(V, int32_t), double limitMm) {
  return {name, [set, limitMm](const JsonNode& value, int32_t unit, T* record) {
            const double given = value.Number();
            const std::string outside = LengthOutsideRange(given, unit, limitMm);
            if (!outside.empty()) value.Fail(outside);
            (record->*set)(static_cast<V>(given), unit);
          }};
}

// Reads a JSON array (nested for each dimension of `A`) into `out`. An array
// shorter than the field leaves the rest of it 0; a longer one is refused.
template <class A>
void ReadArray(const JsonNode& node, const char* elements, double bound, A& out) {
  if constexpr (std::is_array_v<A>) {
    const size_t count = node.ExpectArray(std::extent_v<A>, elements);
    for (size_t i = 0; i < count; ++i) ReadArray(node.Element(i), "elements", bound, out[i]);
  } else if constexpr (std::is_floating_point_v<A>) {
    node.NumberWithin(-bound, bound);
    out = ReadScalar<A>(node);
  } else {
    out = ReadScalar<A>(node);
  }
}

// An array field of type `A` (e.g. double[64][2]) with a setter that copies
// the whole array from a pointer to its first element. Numbers within
// -bound..bound.
template <class A, class T>
RecordField<T> ArrayField(const char* name, void (T::*set)(const std::remove_extent_t<A>*),
                          double bound = std::numeric_limits<double>::max(), const char* elements = "elements") {
  return {name, [set, bound, elements](const JsonNode& value, int32_t, T* record) {
            struct Buffer {
              A data{};
            };
            if constexpr (sizeof(A) <= 1024) {
              Buffer buffer;
              ReadArray(value, elements, bound, buffer.data);
              (record->*set)(buffer.data);
            } else {
              auto buffer = std::make_unique<Buffer>();  // the machine's profiles are large
              ReadArray(value, elements, bound, buffer->data);
              (record->*set)(buffer->data);
            }
          }};
}

// The position of each field of `fields` by its name, for finding a record's
// members without comparing each key with every name. Each class has one
// list of fields (JobRecordFields.h); its index is made once, at its first
// use, so that jobs may be read on several threads at once.
template <class T>
const std::unordered_map<std::string, size_t>& FieldIndex(const std::vector<RecordField<T>>& fields) {
  static const std::unordered_map<std::string, size_t> index = [&fields] {
    std::unordered_map<std::string, size_t> made;
    for (size_t i = 0; i < fields.size(); ++i) made.emplace(fields[i].name, i);
    return made;
  }();
  return index;
}

// Reads the object `node` into `record`: every field it names, in the order
// of `fields` (the class's field order, so that e.g. ControlType is set
// before BendingSpeed, whose setter reads it). Fields left out keep the
// class's defaults; an unknown field is refused (the first one in the file).
template <class T>
void ReadRecord(const JsonNode& node, const std::vector<RecordField<T>>& fields, const char* what, int32_t unit,
                T* record) {
  if (!node.value().is_object()) node.ExpectObject({}, what);
  const std::unordered_map<std::string, size_t>& index = FieldIndex(fields);
  // The members found, in the fields' order; on the stack for records of
  // the usual size (a job holds tens of thousands of steps).
  constexpr size_t kOnStack = 128;
  const Json* onStack[kOnStack];
  std::vector<const Json*> onHeap;
  const Json** given = onStack;
  if (fields.size() > kOnStack) {
    onHeap.resize(fields.size());
    given = onHeap.data();
  }
  std::fill(given, given + fields.size(), nullptr);
  for (auto it = node.value().begin(); it != node.value().end(); ++it) {
    const auto found = index.find(it.key());
    if (found == index.end()) {
      std::vector<std::string> names;
      for (const RecordField<T>& field : fields) names.push_back(field.name);
      throw InputError(ChildPointer(node.pointer(), it.key()), UnknownField(it.key(), what, names));
    }
    given[found->second] = &it.value();
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    if (given[i] != nullptr) fields[i].set(JsonNode(*given[i], node, fields[i].name.c_str()), unit, record);
  }
}

}  // namespace pp

#endif
