// The quick reading of large JSON inputs: simdjson's On Demand parser walks
// the text, and each value is made into the document type of JsonInput.h
// exactly as the careful reader (ParseJsonText) would make it. The quick
// reading is sure or it gives up: text that is not JSON, a key that appears
// twice, a number simdjson does not read (a whole number beyond 64 bits, which
// the careful reader takes as a double), nesting deeper than 1024 levels all
// throw NotSure, and the caller reads the input carefully, with the messages
// that say what is wrong and where.
#ifndef PPDRIVER_JOBFILE_QUICKJSON_H
#define PPDRIVER_JOBFILE_QUICKJSON_H

#include <cstddef>
#include <functional>
#include <string>

#include <simdjson.h>

#include "input/JsonInput.h"

namespace pp::quick {

using Value = simdjson::ondemand::value;

// Thrown when the quick reading cannot be sure of the input.
struct NotSure {};

// A JSON text whose top level is an object, walked member by member.
class Document {
 public:
  // Starts reading `text`, which is padded for the parser (its capacity is
  // grown when it has to be) and must outlive the document. A UTF-8 byte
  // order mark at the start is passed over, as the careful reader does.
  explicit Document(std::string* text);

  // Calls `visit` with each member of the top-level object, in the order of
  // the text; a value that `visit` leaves untouched is passed over. NotSure
  // when the text is no object, a key appears twice or anything follows it.
  // Each call walks the text again from its start.
  void ForEachMember(const std::function<void(const std::string& key, Value value)>& visit);

 private:
  simdjson::ondemand::parser m_parser;
  simdjson::ondemand::document m_document;
};

// `value` as the careful reader makes it: the same types (a whole number of
// 0 or more is unsigned, a negative one signed, any other number a double),
// the members of an object in their order.
Json ToJson(Value value);

// The same into `target`, whose storage is used again where it fits: the
// elements of a list mostly share one shape, and read one after the other
// into one value they cost no allocation after the first. (ToJson is this
// into a new value.)
void AssignJson(Value value, Json* target);

// Calls `element(index, value)` for each element of the array `value`;
// NotSure when it is no array. Returns the number of elements, which
// `before(count)` is told first.
size_t ForEachElement(Value value, const std::function<void(size_t count)>& before,
                      const std::function<void(size_t index, Value element)>& element);

}  // namespace pp::quick

#endif
