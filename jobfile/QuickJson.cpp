#include "jobfile/QuickJson.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace pp::quick {

namespace {

// How deep the quick reading follows arrays and objects into each other. A
// job nests four levels (job, list, record, array field); anything deeper is
// left to the careful reading, which needs no stack for it.
constexpr int kDeepest = 32;

// The value of a simdjson result; any error means the quick reading is not sure.
template <class T>
T Get(simdjson::simdjson_result<T>&& result) {
  T value;
  if (std::move(result).get(value) != simdjson::SUCCESS) throw NotSure{};
  return value;
}

// Whether `text` is a number as JSON writes one:
// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view text) {
  size_t i = 0;
  const auto digits = [&] {
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  if (i < text.size() && text[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == text.size();
}

// A number as the careful reading makes it, read from its text: a whole
// number with a sign as a signed one, without as an unsigned one, any other
// as the nearest double. (simdjson's own reading of a decimal with more than
// nineteen digits is not exact in every build; the standard library's is.)
// Whatever does not fit (a whole number beyond 64 bits, a double beyond its
// range either way) is left to the careful reading.
Json NumberJson(Value& value) {
  std::string_view text = value.raw_json_token();
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  if (!IsJsonNumber(text)) throw NotSure{};
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto read = [&](auto* number) {
    const std::from_chars_result result = std::from_chars(first, last, *number);
    if (result.ec != std::errc() || result.ptr != last) throw NotSure{};
  };
  if (text.find_first_of(".eE") == std::string_view::npos) {
    if (text[0] == '-') {
      int64_t number = 0;
      read(&number);
      return Json(number);
    }
    uint64_t number = 0;
    read(&number);
    return Json(number);
  }
  double number = 0;
  read(&number);
  return Json(number);
}

// AssignJson of a value `depth` levels below the one it was called for.
void AssignJsonAt(Value value, Json* target, int depth) {
  if (depth > kDeepest) throw NotSure{};
  switch (Get(value.type())) {
    case simdjson::ondemand::json_type::object: {
      if (!target->is_object()) *target = Json(Json::value_t::object);
      // The members as the list they are kept in (the object's own [] looks
      // up keys).
      std::vector<Json::object_t::value_type>& members = *target->get_ptr<Json::object_t*>();
      size_t count = 0;
      for (auto result : Get(value.get_object())) {
        simdjson::ondemand::field field = Get(std::move(result));
        const std::string_view key = Get(field.unescaped_key());
        for (size_t i = 0; i < count; ++i) {
          if (members[i].first == key) throw NotSure{};
        }
        if (count == members.size() || members[count].first != key) {
          // Another shape from here on: the rest is made anew.
          while (members.size() > count) members.pop_back();
          members.emplace_back(std::string(key), nullptr);
        }
        AssignJsonAt(field.value(), &members[count].second, depth + 1);
        ++count;
      }
      while (members.size() > count) members.pop_back();
      return;
    }
    case simdjson::ondemand::json_type::array: {
      if (!target->is_array()) *target = Json(Json::value_t::array);
      Json::array_t& elements = *target->get_ptr<Json::array_t*>();
      size_t count = 0;
      for (auto result : Get(value.get_array())) {
        if (count == elements.size()) elements.emplace_back();
        AssignJsonAt(Get(std::move(result)), &elements[count], depth + 1);
        ++count;
      }
      elements.resize(count);
      return;
    }
    case simdjson::ondemand::json_type::number:
      *target = NumberJson(value);
      return;
    case simdjson::ondemand::json_type::string:
      if (target->is_string()) {
        target->get_ref<std::string&>().assign(Get(value.get_string()));
      } else {
        *target = std::string(Get(value.get_string()));
      }
      return;
    case simdjson::ondemand::json_type::boolean:
      *target = Get(value.get_bool());
      return;
    case simdjson::ondemand::json_type::null:
      if (!Get(value.is_null())) throw NotSure{};
      *target = nullptr;
      return;
  }
  throw NotSure{};
}

}  // namespace

Document::Document(std::string* text) {
  const size_t size = text->size();
  if (text->capacity() < size + simdjson::SIMDJSON_PADDING) text->reserve(size + simdjson::SIMDJSON_PADDING);
  const char* start = text->data();
  const size_t bom = text->compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  m_document = Get(m_parser.iterate(start + bom, size - bom, text->capacity() - bom));
}

void Document::ForEachMember(const std::function<void(const std::string& key, Value value)>& visit) {
  m_document.rewind();
  std::vector<std::string> keys;
  for (auto result : Get(m_document.get_object())) {
    simdjson::ondemand::field field = Get(std::move(result));
    std::string key(Get(field.unescaped_key()));
    for (const std::string& earlier : keys) {
      if (earlier == key) throw NotSure{};
    }
    visit(key, field.value());
    keys.push_back(std::move(key));
  }
  // At the end of the text the parser has no place left to name.
  const char* place = nullptr;
  if (m_document.current_location().get(place) != simdjson::OUT_OF_BOUNDS) throw NotSure{};
}

Json ToJson(Value value) {
  Json json;
  AssignJsonAt(value, &json, 0);
  return json;
}

void AssignJson(Value value, Json* target) { AssignJsonAt(value, target, 0); }

size_t ForEachElement(Value value, const std::function<void(size_t count)>& before,
                      const std::function<void(size_t index, Value element)>& element) {
  simdjson::ondemand::array array = Get(value.get_array());
  const size_t count = Get(array.count_elements());
  before(count);
  size_t index = 0;
  for (auto result : array) {
    if (index == count) throw NotSure{};
    element(index++, Get(std::move(result)));
  }
  if (index != count) throw NotSure{};
  return count;
}

}  // namespace pp::quick
