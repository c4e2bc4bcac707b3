#include "TableFileProblems.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "CompactJson.h"
#include "input/JsonInput.h"
#include "benddata/TableFileFaults.h"
#include "TableSource.h"
#include "platform/EscapedText.h"

namespace pp::tools {

namespace {

bool IsOtherNan(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return std::isnan(value) && bits != kReadableNanBits;
}

// How many values the file keeps that the readable form holds only as "nan".
size_t OtherNans(const CPPBendTable tables[kTablesPerFile]) {
  size_t count = 0;
  for (int32_t t = 0; t < kTablesPerFile; ++t) {
    const CPPBendTable& table = tables[t];
    if (table.Kind == kPolynomialTable) {
      for (int32_t i = 0; i <= table.TermCount && i <= CPPBendTable::kMaxTerms; ++i)
        count += IsOtherNan(table.Coefficients[i]) ? 1 : 0;
    } else if (table.Kind == kGridTable) {
      for (const auto& row : table.Grid) {
        for (float cell : row) count += IsOtherNan(cell) ? 1 : 0;
      }
    }
  }
  return count;
}

bool SameBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t count) {
  return a.size() >= count && b.size() >= count &&
         std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(count), b.begin());
}

// Why `tables build` would not turn the readable form of `tables` back into
// `bytes`; empty when it would.
std::string RebuildProblem(const std::vector<uint8_t>& bytes, const CPPBendTable tables[kTablesPerFile],
                           int32_t count, size_t used) {
  CPPBendTable rebuilt[kTablesPerFile];
  try {
    ReadTableSource(Json::parse(CompactJson(TableSourceJson(tables))), rebuilt);
  } catch (const InputError& e) {
    const std::string where = e.where().empty() ? std::string() : EscapedText(e.where(), 200) + ": ";
    return "`tables build` refuses its readable form: " + where + e.what();
  } catch (const Json::exception& e) {
    return std::string("`tables build` cannot read its readable form: ") + e.what();
  }
  const std::vector<uint8_t> built = EncodeTableFile(rebuilt);
  if (built.empty()) return "`tables build` cannot encode its readable form";
  if (built == bytes) return std::string();

  std::vector<std::string> reasons;
  if (count < kTablesPerFile) reasons.push_back("it writes the tables the file leaves out as empty tables");
  if (used < bytes.size()) reasons.push_back("it leaves out the bytes after the fourth table");
  // The tables as read, written again: only the skip words can differ from
  // the file, since every value is written as it was read.
  const std::vector<uint8_t> same = EncodeTableFile(tables);
  if (!SameBytes(same, bytes, used)) reasons.push_back("it writes the skip words as 0, and some here are not");
  if (built != same) {
    const size_t nans = OtherNans(tables);
    reasons.push_back(nans == 0 ? std::string("a value does not survive its readable form")
                                : "it writes every NaN as 0x7FC00000, and " + std::to_string(nans) +
                                      (nans == 1 ? " value here has" : " values here have") + " other bits");
  }
  std::string text = "`tables build` would not give back these bytes from --json: ";
  for (size_t i = 0; i < reasons.size(); ++i) text += (i == 0 ? "" : "; ") + reasons[i];
  return text;
}

}  // namespace

std::vector<std::string> TableFileProblems(const std::vector<uint8_t>& bytes, CPPBendTable tables[kTablesPerFile],
                                           size_t* faults) {
  std::vector<std::string> problems = TableFileFaults(bytes, tables);
  if (faults != nullptr) *faults = problems.size();
  // Only a file the reader takes has a readable form to build back from.
  CPPBendTable parsed[kTablesPerFile];
  if (!ParseTableFile(bytes.data(), bytes.size(), parsed, nullptr)) return problems;
  int32_t count = 0;
  size_t used = 0;
  CountTables(bytes, &count, &used);
  const std::string rebuild = RebuildProblem(bytes, tables, count, used);
  if (!rebuild.empty()) problems.push_back(rebuild);
  return problems;
}

}  // namespace pp::tools
