// Reading JSON input files (job files, table sources) with errors that say
// where the fault is: a JSON pointer into the document (/steps/2/ToolID/0)
// for a value that is wrong, the line and column for text that is not JSON.
#ifndef PPDRIVER_INPUT_JSONINPUT_H
#define PPDRIVER_INPUT_JSONINPUT_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pp {

using Json = nlohmann::ordered_json;

// A fault of an input file.
class InputError : public std::runtime_error {
 public:
  // `where`: a JSON pointer ("/steps/2"; "" for the whole document) or a
  // "line:column" position.
  InputError(std::string where, const std::string& what) : std::runtime_error(what), m_where(std::move(where)) {}
  const std::string& where() const { return m_where; }

 private:
  std::string m_where;
};

// "FILE: POINTER: WHAT" ("job.json: /steps/2/Mode: ..."), "FILE:LINE:COLUMN:
// WHAT" for a position, and "FILE: WHAT" when the fault concerns the whole
// file or its top level.
std::string DescribeInputError(const std::string& path, const InputError& error);

// A value as it stands in the file, for a message: its JSON text with control
// characters escaped (JSON escapes most of them, but not DEL) and cut short.
std::string Shown(const Json& value);

// Reads the file at `path` (at most `limit` bytes; "-" is standard input)
// and parses it. Throws InputError when the file cannot be read, when it is
// not JSON (where is "line:column"), when a number is too large for a double,
// and when an object holds the same key twice (where is the pointer of the
// second one).
Json ReadJsonFile(const std::string& path, size_t limit);
// The same for a text already in memory.
Json ParseJsonText(const std::string& text);
// The file's bytes as ReadJsonFile reads them, unparsed (InputError when it
// cannot be read).
std::string ReadInputText(const std::string& path, size_t limit);

// The shortest decimal of `value` ("32767", "0.1", "1e+300").
std::string NumberText(double value);

// "unknown field "StepVal" of a step; did you mean "StepValue"?": the
// message for the member `key` of an object (`what`) whose fields are `known`.
std::string UnknownField(const std::string& key, const char* what, const std::vector<std::string>& known);

// "/a~1b" for the key "a/b" below "": `pointer` extended by one key or index.
std::string ChildPointer(const std::string& pointer, const std::string& key);
std::string ChildPointer(const std::string& pointer, size_t index);

// A value of the document and its place in it. The readers check the type
// and range and throw InputError naming the place. A member or element knows
// its place by its parent node, which must outlive it, and its key or index:
// the pointer text is made only when a message needs it.
class JsonNode {
 public:
  // A node whose place is `pointer` ("" for the document).
  JsonNode(const Json& value, std::string pointer) : m_value(&value), m_pointer(std::move(pointer)) {}
  // The member `key` of `parent` (`key` must outlive the node).
  JsonNode(const Json& value, const JsonNode& parent, const char* key)
      : m_value(&value), m_parent(&parent), m_key(key) {}
  // The element `index` of `parent`.
  JsonNode(const Json& value, const JsonNode& parent, size_t index)
      : m_value(&value), m_parent(&parent), m_index(index) {}

  const Json& value() const { return *m_value; }
  std::string pointer() const;
  [[noreturn]] void Fail(const std::string& what) const;

  // An object whose keys are all among `keys`; `what` names the object in
  // the message for an unknown key ("unknown field "StepVal" of a step").
  void ExpectObject(const std::vector<std::string>& keys, const char* what) const;
  // The member `key` of an object, if there is one.
  std::optional<JsonNode> Member(const char* key) const;
  // The member `key`; fails when the object has none.
  JsonNode Required(const char* key) const;

  // An array of at most `max` elements; `elements` names them in the
  // message for a longer one ("7 tool slots, more than 6"). Returns the size.
  size_t ExpectArray(size_t max, const char* elements) const;
  JsonNode Element(size_t index) const;

  // A whole number (1 and 1.0 alike) within min..max.
  int64_t Integer(int64_t min, int64_t max) const;
  // A number, as double or as float (within the single-precision range).
  double Number() const;
  float Float() const;
  // A number within lo..hi; `unit` follows the numbers in the message.
  double NumberWithin(double lo, double hi, const char* unit = "") const;
  bool Bool() const;
  // A text of at most `maxBytes` characters as the library's 8-bit text
  // (see Latin1Text.h); `what` names it in the message for a longer one.
  std::string Text(size_t maxBytes, const char* what) const;
  std::string Text() const { return Text(SIZE_MAX, "text"); }
  // A path: the text's bytes unchanged (UTF-8 stays UTF-8), as the file
  // system names files; only U+0000, which would cut it short, is refused.
  std::string Path() const;

 private:
  const Json* m_value;
  const JsonNode* m_parent = nullptr;  // null: m_pointer is the place
  const char* m_key = nullptr;         // a member's key; null for an element
  size_t m_index = 0;                  // an element's index
  std::string m_pointer;
};

}  // namespace pp

#endif
