// The fields of a decoded program file as named values, in file order: the
// one list of field names that every output form of `dump` shows.
#ifndef PPDRIVER_TOOLS_PROGRAMFILEFIELDS_H
#define PPDRIVER_TOOLS_PROGRAMFILEFIELDS_H

#include <cstdint>
#include <string>
#include <vector>

#include "progfile/ProgramHeader.h"
#include "progfile/StepRecord.h"

namespace pp::tools {

struct FieldValue {
  enum class Kind {
    kInteger,   // `integer`
    kFloat,     // `real`
    kText,      // `text`: the field's bytes without its trailing pad bytes
    kBytes,     // `list`: raw bytes of a reserved field, 0 to 255
    kIntegers,  // `list`: a run of integers
  };
  const char* name = "";
  Kind kind = Kind::kInteger;
  int64_t integer = 0;
  float real = 0;
  std::string text;
  std::vector<int64_t> list;
};

std::vector<FieldValue> HeaderFields(const progfile::ProgramHeader& header);
std::vector<FieldValue> StepFields(const progfile::StepRecord& step);

// The shortest decimal text that reads back as exactly `value` ("2.34",
// "-12.5", "1e+20"); "nan", "inf" and "-inf" for the values that have none.
std::string FloatText(float value);

}  // namespace pp::tools

#endif
