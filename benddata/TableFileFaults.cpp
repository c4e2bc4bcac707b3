/*
 * Checks the bytes of a table file more strictly than the reader does and describes what it finds
 * as texts. TableFileFaults drives ReadTable from one offset to the next, then reports how the
 * reading ended, then unknown kinds, then the findings of TableProblems on the values.
 * TableProblems needs no bytes and works on tables from any source. CountTables runs the same
 * reading loop but keeps just the number of tables and their length.
 */
#include "benddata/TableFileFaults.h"

#include <cmath>

namespace pp {

namespace {

constexpr int32_t kRatios = CPPBendTable::kGridColumns - 1;  // c1..c10
constexpr int32_t kAngles = CPPBendTable::kGridRows - 1;     // A1..A16

// "table 2 (neutral-axis factor)".
std::string Which(int32_t tableNumber) {
  return "table " + std::to_string(tableNumber) + " (" + TableTitle(tableNumber) + ")";
}

bool KnownKind(int32_t kind) { return kind == 0 || kind == kPolynomialTable || kind == kGridTable; }

}  // namespace

// Table numbers start at 1; a number outside 1..4 gives an empty string, not null.
const char* TableTitle(int32_t tableNumber) {
  static const char* const kTitles[kTablesPerFile] = {"springback angle", "neutral-axis factor", "inner-radius ratio",
                                                       "radius term"};
  return tableNumber >= 1 && tableNumber <= kTablesPerFile ? kTitles[tableNumber - 1] : "";
}

std::vector<std::string> TableProblems(const CPPBendTable tables[kTablesPerFile]) {
  std::vector<std::string> problems;
  for (int32_t t = 0; t < kTablesPerFile; ++t) {
    const CPPBendTable& table = tables[t];
    const std::string which = Which(t + 1);
    if (t == 0 && table.Kind == kGridTable)
      problems.push_back(which + " is a grid table, but the springback is always evaluated as a polynomial: it is 0");
    bool finite = true;
    if (table.Kind == kPolynomialTable) {
      // A polynomial with n terms has n + 1 coefficients, hence the <=. The second bound keeps the
      // index in range for tables that did not come through ReadTable.
      for (int32_t i = 0; i <= table.TermCount && i <= CPPBendTable::kMaxTerms; ++i)
        finite = finite && std::isfinite(table.Coefficients[i]);
    } else if (table.Kind == kGridTable) {
      for (const auto& row : table.Grid) {
        for (float cell : row) finite = finite && std::isfinite(cell);
      }
      for (int32_t j = 2; j <= kRatios; ++j) {
        // Written as a negated > so that equal headers and NaN count as faults too; <= would let
        // NaN pass. The break limits this to one text per table.
        if (!(table.Grid[0][j] > table.Grid[0][j - 1])) {
          problems.push_back(which + ": the ratios do not ascend (c" + std::to_string(j) + " after c" +
                             std::to_string(j - 1) + ")");
          break;
        }
      }
      for (int32_t i = 2; i <= kAngles; ++i) {
        if (!(table.Grid[i][0] > table.Grid[i - 1][0])) {
          problems.push_back(which + ": the angles do not ascend (A" + std::to_string(i) + " after A" +
                             std::to_string(i - 1) + ")");
          break;
        }
      }
    }
    if (!finite) problems.push_back(which + " holds values that are not finite numbers");
  }
  return problems;
}

// ReadTable leaves the offset alone when it refuses a table, so *used ends after the last whole
// one. The null error pointer discards the reason.
void CountTables(const std::vector<uint8_t>& bytes, int32_t* count, size_t* used) {
  size_t offset = 0;
  int32_t read = 0;
  CPPBendTable ignored;
  while (read < kTablesPerFile && offset < bytes.size() &&
         ReadTable(bytes.data(), bytes.size(), &offset, read + 1, &ignored, nullptr))
    ++read;
  *count = read;
  *used = offset;
}

std::vector<std::string> TableFileFaults(const std::vector<uint8_t>& bytes, CPPBendTable tables[kTablesPerFile]) {
  std::vector<std::string> faults;
  // Clears what the caller passed in, because the loop below fills just the tables it manages to
  // read.
  for (int32_t t = 0; t < kTablesPerFile; ++t) tables[t] = CPPBendTable();
  size_t offset = 0;
  int32_t count = 0;
  CString refusal;
  while (count < kTablesPerFile && offset < bytes.size() &&
         ReadTable(bytes.data(), bytes.size(), &offset, count + 1, &tables[count], &refusal))
    ++count;
  if (bytes.empty()) {
    // With no bytes the loop does not run and no refusal is set, so this case needs its own text.
    faults.emplace_back("not a table file: the file is empty: it holds no table");
  } else if (!refusal.IsEmpty()) {
    faults.push_back(std::string("not a table file: ") + refusal.GetString());
  } else {
    // Without a refusal the loop stopped at the end of the bytes or after four tables. Four empty
    // tables take 16 bytes, so an 18-byte file reports 2 unread bytes.
    if (count < kTablesPerFile)
      faults.push_back("the file ends after table " + std::to_string(count) + "; the tables after it are empty");
    if (offset < bytes.size())
      faults.push_back(std::to_string(bytes.size() - offset) + " bytes after the fourth table are not read");
  }
  // Reached after a refusal as well, so the tables read before the refused one are still checked.
  for (int32_t t = 0; t < count; ++t) {
    if (!KnownKind(tables[t].Kind))
      faults.push_back(Which(t + 1) + " has the kind " + std::to_string(tables[t].Kind) +
                       ", which is none of 0 (empty), 1 (polynomial) and 2 (grid)");
  }
  for (const std::string& p : TableProblems(tables)) faults.push_back(p);
  return faults;
}

}  // namespace pp
