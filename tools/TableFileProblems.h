// What `tables dump` points out about a table file besides its tables: what
// the engine would not expect, and why `tables build` would not give back
// the file's bytes from the readable form `dump --json` writes.
#ifndef PPDRIVER_TOOLS_TABLEFILEPROBLEMS_H
#define PPDRIVER_TOOLS_TABLEFILEPROBLEMS_H

#include <cstdint>
#include <string>
#include <vector>

#include "benddata/CPPBendTable.h"
#include "benddata/TableFileFormat.h"

namespace pp::tools {

// The bits a NaN read from the readable form ("nan") gets.
constexpr uint32_t kReadableNanBits = 0x7FC00000u;

// One text per finding about the file `bytes`, which ParseTableFile read
// into `tables`. Empty when the file is as the engine expects and its
// readable form builds back to exactly these bytes.
std::vector<std::string> TableFileProblems(const std::vector<uint8_t>& bytes,
                                           const CPPBendTable tables[kTablesPerFile]);

}  // namespace pp::tools

#endif
