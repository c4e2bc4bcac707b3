// The binary layout of a material table file, shared by the engine's reader
// and the command-line table tools.
//
// Four tables back to back, little-endian: 16-bit two's-complement words and
// IEEE single-precision floats. A skip word is a 16-bit word that carries
// nothing; it is written as 0 and ignored when read. Each table is
//   skip, Kind, then by kind:
//   1 (polynomial): skip, n, skip, n term codes (16-bit), skip, n + 1 floats
//   2 (grid):       the 187 grid floats in row order, in chunks of
//                   32, 32, 32, 32, 32 and 27 floats, each after a skip word
//   other kinds:    nothing
// Bytes after the fourth table are not read.
#ifndef PPDRIVER_BENDDATA_TABLEFILEFORMAT_H
#define PPDRIVER_BENDDATA_TABLEFILEFORMAT_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "benddata/CPPBendTable.h"
#include "benddata/TermCodes.h"
#include "ppdriver/CString.h"

namespace pp {

constexpr int32_t kTablesPerFile = 4;
// The most a table file may hold. Four tables take at most 4 x 764 bytes and
// anything after them is not read, so a larger file is no table file (a device
// or a stray file) and is refused before it is read.
constexpr size_t kTableFileLimit = size_t{1} << 20;
constexpr int32_t kMinTermCode = kFirstTermCode;
constexpr int32_t kMaxTermCode = kLastTermCode;

// Bytes a table takes in the file.
constexpr size_t kGridTableBytes = 4 + 5 * (2 + 32 * 4) + (2 + 27 * 4);  // 764
constexpr size_t PolynomialTableBytes(int32_t termCount) {
  return 4 + 2 + 2 + 2 + 2 * static_cast<size_t>(termCount) + 2 + 4 * (static_cast<size_t>(termCount) + 1);
}

// Reads the table that starts at `*offset` of `data` (`size` bytes) into
// `table` and moves `*offset` past it. `tableNumber` (1..4) only names the
// table in `error`. Refuses (false, `table` and `*offset` unchanged, `error`
// saying what is wrong at which byte) a table that the data end inside, a
// term count outside 0..10 and a term code outside 2..21.
bool ReadTable(const uint8_t* data, size_t size, size_t* offset, int32_t tableNumber, CPPBendTable* table,
               CString* error);

// Reads a whole table file into `out`. A file that ends right after its
// first, second or third table is accepted; the tables it does not hold are
// empty. An empty file and every table ReadTable refuses make the file
// unreadable: false, `out` unchanged, and `error` (when not null) names the
// table and the byte offset.
bool ParseTableFile(const uint8_t* data, size_t size, CPPBendTable out[kTablesPerFile], CString* error);

// The file bytes of four tables. Empty when a table cannot be written in a
// form that reads back: a polynomial table with a term count outside 0..10 or
// a term code outside 2..21, or a kind that does not fit a 16-bit word.
std::vector<uint8_t> EncodeTableFile(const CPPBendTable tables[kTablesPerFile]);

}  // namespace pp

#endif
