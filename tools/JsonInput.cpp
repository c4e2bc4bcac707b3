/*
 * Parses a JSON file and hands out its values through checked accessors, so that a fault is thrown
 * as an InputError carrying its place. While parsing, ParsePlace follows the parser's events to
 * know the current pointer; afterwards each JsonNode carries its own pointer, extended by
 * ChildPointer on the way down. A place is empty for the whole document, a pointer such as
 * "/steps/3", or "line:column" for a syntax error, and DescribeInputError tells the three apart by
 * their first character.
 */
#include "JsonInput.h"

#include <cfloat>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <set>

#include "FileBytes.h"
#include "Latin1Text.h"
#include "platform/EscapedText.h"

namespace pp::tools {

namespace {

// A value as it stands in the file, shortened for messages. JSON escapes
// most control characters of a text, but not DEL.
std::string Shown(const Json& value) {
  // With the replace handler, dump writes U+FFFD for invalid UTF-8 instead of throwing while a
  // message is being built.
  return EscapedText(value.dump(-1, ' ', false, Json::error_handler_t::replace), 37);
}

std::string TypeName(const Json& value) {
  // is_number is true for whole numbers too, so they are tested first.
  if (value.is_number_integer()) return "a whole number";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a text";
  if (value.is_boolean()) return "true or false";
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return "null";
}

// Where the parser is while it reads: the pointer of every open object or
// array, the keys seen in each object, and the index of the next element of
// each array. Lets the parser callback refuse a repeated key and lets a
// number overflow name the value it happened in.
class ParsePlace {
 public:
  // Called for each parser event in document order. A start pushes a frame and an end pops it, so
  // the last frame is the innermost open object or array.
  void Event(Json::parse_event_t event, const Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        // NextPointer runs before the push and so still gives the place within the parent.
        m_frames.push_back({event == Json::parse_event_t::array_start, NextPointer(), {}, std::string(), 0});
        break;
      case Json::parse_event_t::key: {
        Frame& top = m_frames.back();
        // Set before the check, so that the error's pointer names the repeated key.
        top.key = parsed.get<std::string>();
        if (!top.keys.insert(top.key).second)
          throw InputError(NextPointer(), "the key \"" + EscapedText(top.key) + "\" appears twice in this object");
        break;
      }
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        m_frames.pop_back();
        // The closed object or array was itself an element of the parent, whose index moves on
        // only now, after the pop.
        ElementDone();
        break;
      case Json::parse_event_t::value:
        ElementDone();
        break;
    }
  }

  // The pointer of the value being read now.
  std::string NextPointer() const {
    // No open frame means the top-level value, whose pointer is empty.
    if (m_frames.empty()) return std::string();
    const Frame& top = m_frames.back();
    return top.isArray ? ChildPointer(top.pointer, top.index) : ChildPointer(top.pointer, top.key);
  }

 private:
  struct Frame {
    bool isArray;
    std::string pointer;
    std::set<std::string> keys;
    std::string key;  // the key of the member being read
    size_t index;     // the index of the array element being read
  };

  // Objects need no step here: their next key event replaces `key`.
  void ElementDone() {
    if (!m_frames.empty() && m_frames.back().isArray) ++m_frames.back().index;
  }

  std::vector<Frame> m_frames;
};

// "line:column" of the byte at 1-based position `byte`, counted as the JSON
// reader counts them.
std::string Position(const std::string& text, size_t byte) {
  const size_t at = byte == 0 ? 0 : std::min(byte - 1, text.size());
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return std::to_string(line) + ":" + std::to_string(at - lineStart + 1);
}

// The reader's message without its prefix "[json.exception...] parse error at
// line 3, column 17: ".
std::string ParseMessage(const std::string& what) {
  const size_t colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::string DescribeInputError(const std::string& path, const InputError& error) {
  // A pointer holds the keys of the document as they are.
  const std::string where = EscapedText(error.where(), 200);
  // The three forms are "FILE: WHAT", "FILE: /steps/3: WHAT" and "FILE:3:17: WHAT".
  if (where.empty()) return path + ": " + error.what();
  if (where[0] == '/') return path + ": " + where + ": " + error.what();
  return path + ":" + where + ": " + error.what();
}

Json ReadJsonFile(const std::string& path, size_t limit) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadFileBytes(path, limit, &bytes, &error)) throw InputError("", "cannot be read: " + error);
  const std::string text(bytes.begin(), bytes.end());
  // Declared outside the try block because the overflow handler below asks it for the place.
  ParsePlace place;
  try {
    return Json::parse(text, [&place](int, Json::parse_event_t event, Json& parsed) {
      place.Event(event, parsed);
      // True keeps the value in the document; false would discard it.
      return true;
    });
  } catch (const Json::parse_error& e) {
    throw InputError(Position(text, e.byte), "not JSON: " + EscapedText(ParseMessage(e.what()), 200));
  } catch (const Json::out_of_range& e) {
    // An overflowing number such as 1e999 raises no value event, so `place` still points at it.
    throw InputError(place.NextPointer(), "a number too large to be read: " + EscapedText(ParseMessage(e.what()), 200));
  }
}

// The shortest decimal that reads back as `value`: 0.5 gives "0.5" and 1e16 gives "1e+16". Fixed
// notation is kept to a middle range because 1e300 written out takes 301 characters, far more than
// the buffer holds.
std::string NumberText(double value) {
  char text[64];
  const double magnitude = std::fabs(value);
  const bool plain = value == 0 || (magnitude >= 1e-6 && magnitude < 1e16);
  const std::to_chars_result end = plain ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                                         : std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

// Escapes the key by the JSON Pointer rules, so that a "/" within it is not taken for a separator:
// "a/b~c" is added as "/a~1b~0c".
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

void JsonNode::Fail(const std::string& what) const { throw InputError(m_pointer, what); }

// Refuses unknown fields as well as wrong types, so a misspelt optional field is reported instead
// of being passed over.
void JsonNode::ExpectObject(const std::vector<std::string>& keys, const char* what) const {
  if (!m_value->is_object()) Fail("expected an object (" + std::string(what) + "), found " + TypeName(*m_value));
  for (auto it = m_value->begin(); it != m_value->end(); ++it) {
    bool known = false;
    for (const std::string& key : keys) known = known || key == it.key();
    if (!known)
      throw InputError(ChildPointer(m_pointer, it.key()), "unknown field \"" + EscapedText(it.key()) + "\" of " + what);
  }
}

// Empty only when the key is absent: a member that is null is returned and then fails in the typed
// accessor.
std::optional<JsonNode> JsonNode::Member(const char* key) const {
  const auto it = m_value->find(key);
  if (it == m_value->end()) return std::nullopt;
  return JsonNode(*it, ChildPointer(m_pointer, key));
}

JsonNode JsonNode::Required(const char* key) const {
  std::optional<JsonNode> member = Member(key);
  if (!member) Fail(std::string("the field \"") + key + "\" is missing");
  return *member;
}

// Returns the length, which bounds the indexes for Element.
size_t JsonNode::ExpectArray(size_t max, const char* elements) const {
  if (!m_value->is_array()) Fail("expected an array, found " + TypeName(*m_value));
  if (m_value->size() > max)
    Fail(std::to_string(m_value->size()) + " " + elements + ", more than " + std::to_string(max));
  return m_value->size();
}

// The index is not checked here; it must be below the length ExpectArray returned.
JsonNode JsonNode::Element(size_t index) const { return JsonNode((*m_value)[index], ChildPointer(m_pointer, index)); }

int64_t JsonNode::Integer(int64_t min, int64_t max) const {
  const Json& v = *m_value;
  const std::string range = " is outside " + std::to_string(min) + ".." + std::to_string(max);
  // Unsigned values come first because is_number_integer holds for them too, and
  // 18446744073709551615 read as int64_t would become -1.
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    // A negative `max` is tested by itself, since the cast would turn it into a huge bound.
    if (max < 0 || u > static_cast<uint64_t>(max)) Fail(Shown(v) + range);
    return static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    if (i < min || i > max) Fail(Shown(v) + range);
    return i;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (d != std::trunc(d)) Fail(Shown(v) + " is not a whole number");
    if (d < static_cast<double>(min) || d > static_cast<double>(max)) Fail(Shown(v) + range);
    return static_cast<int64_t>(d);
  }
  Fail("expected a whole number, found " + TypeName(v));
}

// Whole numbers are taken too; beyond 2^53 they may be rounded.
double JsonNode::Number() const {
  if (!m_value->is_number()) Fail("expected a number, found " + TypeName(*m_value));
  return m_value->get<double>();
}

float JsonNode::Float() const {
  const double d = Number();
  // Compared as a double, before the cast: 1e39 is refused here, while a value too small for a
  // float, such as 1e-50, becomes 0.
  if (std::fabs(d) > FLT_MAX) Fail(Shown(*m_value) + " is too large for a single-precision value");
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

// The limit applies after the conversion, so it counts characters and not UTF-8 bytes: "é" takes
// two bytes in the file and counts as one.
std::string JsonNode::Text(size_t maxBytes, const char* what) const {
  if (!m_value->is_string()) Fail("expected a text, found " + TypeName(*m_value));
  std::string raw;
  char32_t bad = 0;
  if (!Utf8ToLatin1(m_value->get<std::string>(), &raw, &bad)) {
    char code[16];
    // At least four hexadecimal digits: the euro sign is shown as U+20AC.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(bad));
    Fail(std::string("the ") + what + " " + Shown(*m_value) + " holds the character " + code +
         ", which an 8-bit text cannot hold (U+0001 to U+00FF only)");
  }
  if (raw.size() > maxBytes)
    Fail(std::string("the ") + what + " " + Shown(*m_value) + " is longer than " + std::to_string(maxBytes) +
         " characters");
  return raw;
}

}  // namespace pp::tools
