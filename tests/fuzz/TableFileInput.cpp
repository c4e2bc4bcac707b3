// A material table file as the engine and `tables dump` read it. What dump
// points out is one line each; its readable form builds back into the same
// bytes unless dump says why not, and the readable form of a rebuilt file is
// the readable form it was built from. A file dump calls well formed (no
// faults, status 0, what `run` takes) is one the engine reads whole, and its
// readable form builds.
#include <cstdint>
#include <string>
#include <vector>

#include "CompactJson.h"
#include "FuzzSupport.h"
#include "input/JsonInput.h"
#include "benddata/TableFileFaults.h"
#include "TableFileProblems.h"
#include "TableSource.h"
#include "benddata/TableFileFormat.h"

namespace {

using pp::fuzz::Check;

// What `tables build` makes of the readable form `text`; false when it
// refuses it.
bool Build(const std::string& text, std::vector<uint8_t>* bytes) {
  CPPBendTable tables[pp::kTablesPerFile];
  try {
    pp::tools::ReadTableSource(pp::Json::parse(text), tables);
  } catch (const pp::InputError&) {
    return false;
  }
  *bytes = pp::EncodeTableFile(tables);
  return !bytes->empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  CPPBendTable tables[pp::kTablesPerFile];
  CString error;
  if (!pp::ParseTableFile(bytes.data(), bytes.size(), tables, &error)) {
    pp::fuzz::CheckOneLine(error.GetString(), 200, "the reader's error is one line");
    Check(!error.IsEmpty(), "a refused table file says why");
    return 0;
  }
  size_t faults = 0;
  const std::vector<std::string> problems = pp::tools::TableFileProblems(bytes, tables, &faults);
  if (faults == 0) {
    int32_t count = 0;
    size_t used = 0;
    pp::CountTables(bytes, &count, &used);
    Check(count == pp::kTablesPerFile && used == bytes.size(), "a well-formed table file is four tables, no more");
    for (const CPPBendTable& table : tables)
      Check(table.Kind == 0 || table.Kind == kPolynomialTable || table.Kind == kGridTable,
            "a well-formed table file has tables of known kinds only");
    Check(pp::TableProblems(tables).empty(), "a well-formed table file has tables the engine can evaluate");
  }
  bool saysNoRebuild = false;
  for (const std::string& p : problems) {
    pp::fuzz::CheckOneLine(p, 400, "a problem of tables dump is one line");
    Check(p.find("does not survive its readable form") == std::string::npos,
          "the readable form loses a value that dump cannot explain", p);
    saysNoRebuild = saysNoRebuild || p.rfind("`tables build`", 0) == 0;
  }

  const std::string readable = pp::tools::CompactJson(pp::tools::TableSourceJson(tables));
  std::vector<uint8_t> rebuilt;
  const bool built = Build(readable, &rebuilt);
  Check(built || saysNoRebuild, "tables build refuses what tables dump --json wrote, and dump does not say so",
        readable);
  Check(saysNoRebuild == !(built && rebuilt == bytes),
        "dump says the readable form rebuilds the file exactly when it does", readable);
  Check(built || faults > 0, "the readable form of a well-formed table file does not build", readable);
  if (!built) return 0;

  // The rebuilt file reads back to the same readable form (which builds it
  // again), so it rebuilds exactly.
  CPPBendTable again[pp::kTablesPerFile];
  Check(pp::ParseTableFile(rebuilt.data(), rebuilt.size(), again, nullptr), "a rebuilt table file reads back");
  Check(pp::tools::CompactJson(pp::tools::TableSourceJson(again)) == readable,
        "a rebuilt table file has the readable form it was built from", readable);
  return 0;
}
