// The readable form of a table file as `tables build` reads it: a refused
// source gives one line; an accepted one encodes, and the file reads back to
// the same tables, whose readable form builds the same bytes again.
#include <cstdint>
#include <string>
#include <vector>

#include "CompactJson.h"
#include "FuzzSupport.h"
#include "input/JsonInput.h"
#include "TableSource.h"
#include "benddata/TableFileFormat.h"

using pp::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = pp::fuzz::ScratchFolder() + "/source.json";
  pp::fuzz::WriteFile(path, data, size);
  CPPBendTable tables[pp::kTablesPerFile];
  try {
    pp::tools::ReadTableSource(pp::ReadJsonFile(path, 1u << 24), tables);
  } catch (const pp::InputError& e) {
    const std::string message = pp::DescribeInputError(path, e);
    pp::fuzz::CheckOneLine(message, path.size() + 600, "a table source error is one line");
    return 0;
  }
  const std::vector<uint8_t> bytes = pp::EncodeTableFile(tables);
  Check(!bytes.empty(), "an accepted source encodes");
  CPPBendTable read[pp::kTablesPerFile];
  CString error;
  Check(pp::ParseTableFile(bytes.data(), bytes.size(), read, &error), "a built table file reads back",
        error.GetString());
  const std::string readable = pp::tools::CompactJson(pp::tools::TableSourceJson(read));
  CPPBendTable again[pp::kTablesPerFile];
  try {
    pp::tools::ReadTableSource(pp::Json::parse(readable), again);
  } catch (const pp::InputError& e) {
    pp::fuzz::Fail("the readable form of a built file is refused", pp::DescribeInputError("--json", e));
  }
  Check(pp::EncodeTableFile(again) == bytes, "the readable form of a built file builds the same bytes", readable);
  return 0;
}
