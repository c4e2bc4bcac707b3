// What `tables dump` points out about a table file besides its tables: what
// makes it no well-formed table file (TableFileFaults.h), and why `tables
// build` would not give back the file's bytes from the readable form `dump
// --json` writes.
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

// One text per finding about the file `bytes`, read as TableFileFaults
// reads it into `tables`: its faults, then, for a file the reader takes,
// why its readable form would not build back to exactly these bytes.
// `faults` (when not null) receives how many of the texts are faults.
std::vector<std::string> TableFileProblems(const std::vector<uint8_t>& bytes, CPPBendTable tables[kTablesPerFile],
                                           size_t* faults = nullptr);

}  // namespace pp::tools

#endif
