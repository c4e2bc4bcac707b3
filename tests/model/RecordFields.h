// Tables of a record's fields for the record tests. Each row knows how to
// set its field to a value that differs per field and per seed, how to check
// it and how to check its default; the shared tests fill, copy and check
// whole records through these tables.
#ifndef PPDRIVER_TESTS_MODEL_RECORDFIELDS_H
#define PPDRIVER_TESTS_MODEL_RECORDFIELDS_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "ppdriver/CPPBGauge.h"
#include "ppdriver/CPPMachine.h"
#include "ppdriver/CPPSetup.h"
#include "ppdriver/CPPStepInfo.h"
#include "ppdriver/CPPTool.h"
#include "ppdriver/CString.h"

namespace pp::test {

// The value of field `row` of a scalar table for `seed`: different for every
// row and seed, exact in the field's type.
template <class T>
T ValueOf(int seed, int row) {
  return static_cast<T>(seed * 1000 + row + 0.5);
}
template <>
inline int32_t ValueOf<int32_t>(int seed, int row) {
  return seed * 100000 + row * 7 + 1000;
}
template <>
inline int16_t ValueOf<int16_t>(int seed, int row) {
  return static_cast<int16_t>(seed * 1000 + row + 1);
}
template <>
inline bool ValueOf<bool>(int seed, int row) {
  return (seed + row) % 2 == 1;
}
template <>
inline CString ValueOf<CString>(int seed, int row) {
  CString text;
  text.Format("text %d of seed %d", row, seed);
  return text;
}

// Element `j` of array field `array` for `seed`.
template <class T>
T PatternAt(int seed, int array, size_t j) {
  return static_cast<T>(seed * 1000000.0 + array * 10000.0 + static_cast<double>(j) + 0.25);
}
template <>
inline bool PatternAt<bool>(int seed, int array, size_t j) {
  return (seed + array + static_cast<int>(j)) % 2 == 1;
}
template <>
inline char PatternAt<char>(int seed, int array, size_t j) {  // includes NULs with bytes behind them
  return static_cast<char>(static_cast<unsigned char>((seed * 37 + array * 11 + j * 5) % 256));
}

// A caller's buffer of a whole array type A (such as double[64][2]) on the heap.
template <class A>
class ArrayBuffer {
 public:
  using Element = std::remove_all_extents_t<A>;
  static constexpr size_t kCount = sizeof(A) / sizeof(Element);

  // Filled with a pattern that no test expects, so that elements a getter skips show.
  ArrayBuffer() : ArrayBuffer(99, 99) {}
  ArrayBuffer(int seed, int array) : array_(new A[1]) {
    for (size_t j = 0; j < kCount; ++j) Flat()[j] = PatternAt<Element>(seed, array, j);
  }

  // The pointer to the first element that the array accessors take.
  auto Arg() { return array_[0]; }

  ::testing::AssertionResult Is(int seed, int array) const {
    for (size_t j = 0; j < kCount; ++j) {
      if (!(Flat()[j] == PatternAt<Element>(seed, array, j)))
        return ::testing::AssertionFailure() << "element " << j << " differs";
    }
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult IsZero() const {
    for (size_t j = 0; j < kCount; ++j) {
      if (!(Flat()[j] == Element{})) return ::testing::AssertionFailure() << "element " << j << " is not 0";
    }
    return ::testing::AssertionSuccess();
  }

 private:
  Element* Flat() const { return reinterpret_cast<Element*>(array_.get()); }
  std::unique_ptr<A[]> array_;
};

// A field with a plain getter and setter, and its default.
template <class R, class T>
struct Field {
  const char* name;
  T (R::*get)() const;
  void (R::*set)(T);
  T byDefault;
};

// A field outside the plain pattern (an array, a converting setter ...).
template <class R>
struct SpecialField {
  const char* name;
  std::function<void(R&, int seed)> set;
  std::function<::testing::AssertionResult(const R&, int seed)> holds;  // what set(seed) stored
  std::function<::testing::AssertionResult(const R&)> holdsDefault;
};

template <class R>
struct FieldTables {
  std::vector<Field<R, CString>> strings;
  std::vector<Field<R, double>> doubles;
  std::vector<Field<R, float>> floats;
  std::vector<Field<R, int32_t>> ints;
  std::vector<Field<R, int16_t>> shorts;
  std::vector<Field<R, bool>> bools;
  std::vector<SpecialField<R>> specials;
};

// Each record's test file describes its fields.
void Describe(FieldTables<CPPStepInfo>& tables);
void Describe(FieldTables<CPPTool>& tables);
void Describe(FieldTables<CPPMachine>& tables);
void Describe(FieldTables<CPPBGauge>& tables);
void Describe(FieldTables<CPPSetup>& tables);

template <class R>
const FieldTables<R>& TablesOf() {
  static const FieldTables<R> tables = [] {
    FieldTables<R> t;
    Describe(t);
    return t;
  }();
  return tables;
}

// An array field whose getter fills and whose setter reads a whole A.
template <class A, class R, class GetArg, class SetArg>
SpecialField<R> ArrayField(const char* name, void (R::*get)(GetArg) const, void (R::*set)(SetArg),
                           int array) {
  return {name,
          [set, array](R& r, int seed) {
            ArrayBuffer<A> in(seed, array);
            (r.*set)(in.Arg());
          },
          [get, array](const R& r, int seed) {
            ArrayBuffer<A> out;
            (r.*get)(out.Arg());
            return out.Is(seed, array);
          },
          [get](const R& r) {
            ArrayBuffer<A> out;
            (r.*get)(out.Arg());
            return out.IsZero();
          }};
}

#define PP_FIELD(Class, Name, byDefault) \
  { #Name, &Class::Get##Name, &Class::Set##Name, byDefault }
#define PP_ARRAY(Class, Type, Name, index) \
  pp::test::ArrayField<Type>(#Name, &Class::Get##Name, &Class::Set##Name, index)

template <class R, class T>
void FillTable(R& r, const std::vector<Field<R, T>>& fields, int seed) {
  for (size_t i = 0; i < fields.size(); ++i) (r.*fields[i].set)(ValueOf<T>(seed, static_cast<int>(i)));
}
template <class R, class T>
void ExpectTable(const R& r, const std::vector<Field<R, T>>& fields, int seed) {
  for (size_t i = 0; i < fields.size(); ++i)
    EXPECT_EQ((r.*fields[i].get)(), ValueOf<T>(seed, static_cast<int>(i))) << fields[i].name;
}
template <class R, class T>
void ExpectTableDefaults(const R& r, const std::vector<Field<R, T>>& fields) {
  for (const auto& f : fields) EXPECT_EQ((r.*f.get)(), f.byDefault) << f.name;
}

// Sets every field of `r` for `seed`.
template <class R>
void FillRecord(R& r, int seed) {
  const FieldTables<R>& t = TablesOf<R>();
  FillTable(r, t.strings, seed);
  FillTable(r, t.doubles, seed);
  FillTable(r, t.floats, seed);
  FillTable(r, t.ints, seed);
  FillTable(r, t.shorts, seed);
  FillTable(r, t.bools, seed);
  for (const auto& f : t.specials) f.set(r, seed);
}

// Checks every field of `r` against FillRecord(seed).
template <class R>
void ExpectRecord(const R& r, int seed) {
  const FieldTables<R>& t = TablesOf<R>();
  ExpectTable(r, t.strings, seed);
  ExpectTable(r, t.doubles, seed);
  ExpectTable(r, t.floats, seed);
  ExpectTable(r, t.ints, seed);
  ExpectTable(r, t.shorts, seed);
  ExpectTable(r, t.bools, seed);
  for (const auto& f : t.specials) EXPECT_TRUE(f.holds(r, seed)) << f.name;
}

// Checks every field of `r` against its default.
template <class R>
void ExpectRecordDefaults(const R& r) {
  const FieldTables<R>& t = TablesOf<R>();
  ExpectTableDefaults(r, t.strings);
  ExpectTableDefaults(r, t.doubles);
  ExpectTableDefaults(r, t.floats);
  ExpectTableDefaults(r, t.ints);
  ExpectTableDefaults(r, t.shorts);
  ExpectTableDefaults(r, t.bools);
  for (const auto& f : t.specials) EXPECT_TRUE(f.holdsDefault(r)) << f.name;
}

// Gives every string field of `r` a new, shorter text (which a string sharing
// its storage with another object would write into the shared bytes).
template <class R>
void ChangeStrings(R& r) {
  for (const auto& f : TablesOf<R>().strings) (r.*f.set)("x");
}

// A T constructed in storage filled with 0xAB bytes, so that every field the
// constructor leaves alone shows up as garbage.
template <class T>
class InDirtyStorage {
 public:
  InDirtyStorage() : storage_(::operator new(sizeof(T))) {
    std::memset(storage_, 0xAB, sizeof(T));
    // Keeps the compiler from dropping the fill as a store before the
    // object's lifetime begins.
    __asm__ __volatile__("" : : "r"(storage_) : "memory");
    object_ = new (storage_) T();
  }
  ~InDirtyStorage() {
    object_->~T();
    ::operator delete(storage_);
  }
  InDirtyStorage(const InDirtyStorage&) = delete;
  InDirtyStorage& operator=(const InDirtyStorage&) = delete;

  const T& operator*() const { return *object_; }

 private:
  void* storage_;
  T* object_;
};

}  // namespace pp::test

#endif
