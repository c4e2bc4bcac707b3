#include "input/JsonInput.h"

#include <charconv>
#include <cstdio>
#include <cmath>

#include "input/InputFile.h"
#include "input/Latin1Text.h"
#include "input/NearestWord.h"
#include "platform/EscapedText.h"
#include "platform/TextPosition.h"

namespace pp {

namespace {

// How much of a value's text a message shows.
constexpr size_t kShownCharacters = 37;

// Appends the start of `value`'s JSON text as dump() writes it: all of it,
// or at least `most` bytes. A value nested deeper than that is not walked to
// its end, so no value of the input can exhaust the stack.
void AppendJsonStart(const Json& value, size_t most, std::string* out) {
  if (out->size() >= most) return;
  if (value.is_array() || value.is_object()) {
    const bool object = value.is_object();
    *out += object ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (out->size() >= most) return;
      if (!first) *out += ',';
      first = false;
      if (object) {
        *out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
        *out += ':';
      }
      AppendJsonStart(it.value(), most, out);
    }
    // Reached only when every member was written whole.
    if (out->size() < most) *out += object ? '}' : ']';
    return;
  }
  *out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string Shown(const Json& value) {
  // Enough bytes that the cut falls where it would in the whole text (an
  // escape shows a byte as several characters, a UTF-8 sequence is not cut).
  std::string start;
  AppendJsonStart(value, 2 * kShownCharacters, &start);
  return EscapedText(start, kShownCharacters);
}

namespace {

std::string TypeName(const Json& value) {
  if (value.is_number_integer()) return "a whole number";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a text";
  if (value.is_boolean()) return "true or false";
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return "null";
}

// The reader's message without its prefix "[json.exception...] parse error at
// line 3, column 17: ".
std::string ParseMessage(const std::string& what) {
  const size_t colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Builds the document from the reader's events, as the library's own DOM
// builder does, and keeps what the messages need: the path of keys and
// indices down to the value being read (turned into a pointer only when a
// fault is found), so that a repeated key and a number too large for a double
// are refused with their place.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(Json* root) : m_root(root) {}

  bool null() { return Value(nullptr); }
  bool boolean(bool value) { return Value(value); }
  bool number_integer(Json::number_integer_t value) { return Value(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Value(value); }
  bool number_float(Json::number_float_t value, const std::string&) { return Value(value); }
  bool string(Json::string_t& value) { return Value(std::move(value)); }
  bool binary(Json::binary_t&) { return false; }  // never produced by the text reader

  // An object's members are gathered in a list of their own and moved into
  // the object when it ends: growing the object itself would copy every
  // member read so far, since its keys are const.
  bool start_object(std::size_t) {
    Json* value = Add(Json::value_t::object);
    m_open.push_back({value, false, 0, {}});
    return true;
  }
  bool key(Json::string_t& key) {
    std::vector<Member>& members = m_open.back().members;
    for (const Member& member : members) {
      if (member.first == key)
        throw InputError(NextPointer(&key), "the key \"" + EscapedText(key) + "\" appears twice in this object");
    }
    members.emplace_back(std::move(key), nullptr);
    return true;
  }
  bool end_object() {
    Open& open = m_open.back();
    Json::object_t& object = *open.value->get_ptr<Json::object_t*>();
    object.reserve(open.members.size());
    for (Member& member : open.members) object.emplace_back(std::move(member.first), std::move(member.second));
    m_open.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    Json* value = Add(Json::value_t::array);
    m_open.push_back({value, true, 0, {}});
    return true;
  }
  bool end_array() {
    m_open.pop_back();
    return true;
  }

  bool parse_error(std::size_t byte, const std::string& token, const nlohmann::detail::exception& e) {
    // The reader's own text of a number overflow is its exception's, number
    // and all: the place and the number, cut short, say it.
    if (e.id == 406) throw InputError(NextPointer(nullptr), "a number too large to be read: " + EscapedText(token, 40));
    m_errorByte = byte;
    m_error = ParseMessage(e.what());
    return false;
  }

  std::size_t errorByte() const { return m_errorByte; }
  const std::string& error() const { return m_error; }

 private:
  using Member = std::pair<std::string, Json>;

  struct Open {
    Json* value;
    bool isArray;
    std::size_t index;             // of the next element of an array
    std::vector<Member> members;   // of an object, until it ends
  };

  template <class V>
  bool Value(V&& value) {
    Add(std::forward<V>(value));
    return true;
  }

  // Places `value` where the reader is: the root, the member whose key was
  // just read, or the next element of the innermost array.
  template <class V>
  Json* Add(V&& value) {
    Json* slot = nullptr;
    if (m_open.empty()) {
      slot = m_root;
    } else if (m_open.back().isArray) {
      Json::array_t& elements = *m_open.back().value->get_ptr<Json::array_t*>();
      elements.emplace_back(nullptr);
      slot = &elements.back();
      ++m_open.back().index;
    } else {
      slot = &m_open.back().members.back().second;
    }
    *slot = Json(std::forward<V>(value));
    return slot;
  }

  // The pointer of the value being read: below the innermost object, the
  // member `key` (the one just read when null); in an array, its next element.
  std::string NextPointer(const std::string* key) const {
    std::string pointer;
    for (std::size_t level = 0; level < m_open.size(); ++level) {
      const Open& open = m_open[level];
      const bool innermost = level + 1 == m_open.size();
      if (open.isArray) {
        pointer = ChildPointer(pointer, innermost ? open.index : open.index - 1);
      } else {
        if (innermost && key != nullptr) {
          pointer = ChildPointer(pointer, *key);
        } else if (!open.members.empty()) {
          pointer = ChildPointer(pointer, open.members.back().first);
        }
      }
    }
    return pointer;
  }

  Json* m_root;
  std::vector<Open> m_open;
  std::size_t m_errorByte = 0;
  std::string m_error;
};

// "line:column" of the byte at 1-based position `byte`, counted as the JSON
// reader counts them.
std::string Position(const std::string& text, size_t byte) { return LineColumn(text, byte == 0 ? 0 : byte - 1); }

}  // namespace

std::string DescribeInputError(const std::string& path, const InputError& error) {
  // A pointer holds the keys of the document as they are.
  const std::string where = EscapedText(error.where(), 200);
  if (where.empty()) return path + ": " + error.what();
  if (where[0] == '/') return path + ": " + where + ": " + error.what();
  return path + ":" + where + ": " + error.what();
}

std::string ReadInputText(const std::string& path, size_t limit) {
  std::string text;
  std::string error;
  if (!ReadFileText(path, limit, &text, &error)) throw InputError("", "cannot be read: " + error);
  return text;
}

Json ReadJsonFile(const std::string& path, size_t limit) { return ParseJsonText(ReadInputText(path, limit)); }

Json ParseJsonText(const std::string& text) {
  Json document;
  DocumentBuilder builder(&document);
  if (!Json::sax_parse(text, &builder))
    throw InputError(Position(text, builder.errorByte()), "not JSON: " + EscapedText(builder.error(), 200));
  return document;
}

std::string NumberText(double value) {
  char text[64];
  const double magnitude = std::fabs(value);
  const bool plain = value == 0 || (magnitude >= 1e-6 && magnitude < 1e16);
  const std::to_chars_result end = plain ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                                         : std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

std::string UnknownField(const std::string& key, const char* what, const std::vector<std::string>& known) {
  return "unknown field \"" + EscapedText(key) + "\" of " + what + DidYouMean(key, known);
}

std::string ChildPointer(const std::string& pointer, const std::string& key) {
  std::string child = pointer + "/";
  for (char ch : key) {
    if (ch == '~') {
      child += "~0";
    } else if (ch == '/') {
      child += "~1";
    } else {
      child += ch;
    }
  }
  return child;
}

std::string ChildPointer(const std::string& pointer, size_t index) { return pointer + "/" + std::to_string(index); }

std::string JsonNode::pointer() const {
  if (m_parent == nullptr) return m_pointer;
  return m_key != nullptr ? ChildPointer(m_parent->pointer(), m_key) : ChildPointer(m_parent->pointer(), m_index);
}

void JsonNode::Fail(const std::string& what) const { throw InputError(pointer(), what); }

void JsonNode::ExpectObject(const std::vector<std::string>& keys, const char* what) const {
  if (!m_value->is_object()) Fail("expected an object (" + std::string(what) + "), found " + TypeName(*m_value));
  for (auto it = m_value->begin(); it != m_value->end(); ++it) {
    bool known = false;
    for (const std::string& key : keys) known = known || key == it.key();
    if (!known) throw InputError(ChildPointer(pointer(), it.key()), UnknownField(it.key(), what, keys));
  }
}

std::optional<JsonNode> JsonNode::Member(const char* key) const {
  const auto it = m_value->find(key);
  if (it == m_value->end()) return std::nullopt;
  return JsonNode(*it, *this, key);
}

JsonNode JsonNode::Required(const char* key) const {
  std::optional<JsonNode> member = Member(key);
  if (!member) Fail(std::string("the field \"") + key + "\" is missing");
  return *member;
}

size_t JsonNode::ExpectArray(size_t max, const char* elements) const {
  if (!m_value->is_array()) Fail("expected an array, found " + TypeName(*m_value));
  if (m_value->size() > max)
    Fail(std::to_string(m_value->size()) + " " + elements + ", more than " + std::to_string(max));
  return m_value->size();
}

JsonNode JsonNode::Element(size_t index) const { return JsonNode((*m_value)[index], *this, index); }

int64_t JsonNode::Integer(int64_t min, int64_t max) const {
  const Json& v = *m_value;
  // Made only for a message: most values are read without one.
  const auto range = [min, max] { return " is outside " + std::to_string(min) + ".." + std::to_string(max); };
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (max < 0 || u > static_cast<uint64_t>(max)) Fail(Shown(v) + range());
    return static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    if (i < min || i > max) Fail(Shown(v) + range());
    return i;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (d != std::trunc(d)) Fail(Shown(v) + " is not a whole number");
    if (d < static_cast<double>(min) || d > static_cast<double>(max)) Fail(Shown(v) + range());
    return static_cast<int64_t>(d);
  }
  Fail("expected a whole number, found " + TypeName(v));
}

double JsonNode::Number() const {
  if (!m_value->is_number()) Fail("expected a number, found " + TypeName(*m_value));
  return m_value->get<double>();
}

float JsonNode::Float() const {
  // Values up to half a unit beyond FLT_MAX round to FLT_MAX, as the
  // shortest text of FLT_MAX (3.4028235e+38) does; only beyond lies infinity.
  constexpr double kRoundsToInfinity = 0x1.ffffffp+127;
  const double d = Number();
  if (!(std::fabs(d) < kRoundsToInfinity)) Fail(Shown(*m_value) + " is too large for a single-precision value");
  return static_cast<float>(d);
}

double JsonNode::NumberWithin(double lo, double hi, const char* unit) const {
  const double d = Number();
  if (d < lo || d > hi)
    Fail(Shown(*m_value) + " is outside " + NumberText(lo) + ".." + NumberText(hi) + (*unit ? " " : "") + unit);
  return d;
}

bool JsonNode::Bool() const {
  if (!m_value->is_boolean()) Fail("expected true or false, found " + TypeName(*m_value));
  return m_value->get<bool>();
}

std::string JsonNode::Text(size_t maxBytes, const char* what) const {
  if (!m_value->is_string()) Fail("expected a text, found " + TypeName(*m_value));
  std::string raw;
  char32_t bad = 0;
  if (!Utf8ToLatin1(m_value->get_ref<const std::string&>(), &raw, &bad))
    Fail(std::string("the ") + what + " " + Shown(*m_value) + " " + WhyNoLatin1(bad));
  if (raw.size() > maxBytes)
    Fail(std::string("the ") + what + " " + Shown(*m_value) + " is longer than " + std::to_string(maxBytes) +
         " characters");
  return raw;
}

std::string JsonNode::Path() const {
  if (!m_value->is_string()) Fail("expected a text, found " + TypeName(*m_value));
  const std::string& path = m_value->get_ref<const std::string&>();
  if (path.find('\0') != std::string::npos) Fail("the path " + Shown(*m_value) + " holds the character U+0000");
  return path;
}

}  // namespace pp
