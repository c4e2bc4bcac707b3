// Whether a material table file is one the engine can be sure of. The engine
// reads a table file tolerantly: a file that ends early leaves its last
// tables empty, bytes after the fourth table are not read, a table of an
// unknown kind counts as empty. The command-line host is strict instead: a
// file with any of that, or with tables whose values cannot be evaluated
// (grid headers that do not ascend, values that are no finite number, a grid
// as table 1), is no well-formed table file. `tables dump` says so with its
// status 5, and `run` refuses a job whose material needs such a file.
#ifndef PPDRIVER_BENDDATA_TABLEFILEFAULTS_H
#define PPDRIVER_BENDDATA_TABLEFILEFAULTS_H

#include <cstdint>
#include <string>
#include <vector>

#include "benddata/CPPBendTable.h"
#include "benddata/TableFileFormat.h"

namespace pp {

// "springback angle", "neutral-axis factor", "inner-radius ratio",
// "radius term" for tables 1 to 4.
const char* TableTitle(int32_t tableNumber);

// Things in the tables that the engine does not expect: grid headers that
// do not ascend, values that are not finite, a grid as table 1 (which is
// always evaluated as a polynomial). One text per finding.
std::vector<std::string> TableProblems(const CPPBendTable tables[kTablesPerFile]);

// Reads `bytes` as the engine's reader does, table by table, into `tables`
// (as far as the reader gets; the others stay empty), and returns what makes
// them no well-formed table file, one text each: empty for a well-formed one.
// A file the reader refuses comes first, as "not a table file: " and the
// reader's reason.
std::vector<std::string> TableFileFaults(const std::vector<uint8_t>& bytes, CPPBendTable tables[kTablesPerFile]);

// How many whole tables the reader finds at the start of `bytes` and how
// many bytes they take.
void CountTables(const std::vector<uint8_t>& bytes, int32_t* count, size_t* used);

}  // namespace pp

#endif
