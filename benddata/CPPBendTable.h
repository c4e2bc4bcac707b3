// One material table: springback angle, neutral-axis factor, inner-radius
// ratio or radius term as a function of the bend angle and the ratio of die
// V width to sheet thickness. Four of them make a material's table file.
#ifndef PPDRIVER_BENDDATA_CPPBENDTABLE_H
#define PPDRIVER_BENDDATA_CPPBENDTABLE_H

#include <cstdint>

// What `CPPBendTable::Kind` says about the table.
enum CPPBendTableKind : int32_t {
  kPolynomialTable = 1,  // uses TermCount, TermCodes and Coefficients
  kGridTable = 2,        // uses Grid
  // any other value: an empty table, which contributes 0
};

struct CPPBendTable {
  static constexpr int32_t kMaxTerms = 10;
  static constexpr int32_t kGridRows = 17;     // row 0 holds the column headers
  static constexpr int32_t kGridColumns = 11;  // column 0 holds the row headers

  // Number of polynomial terms n, 0..10.
  int32_t TermCount = 0;
  // Term code of each term, 2..21: the product X^i * Y^j it stands for.
  int32_t TermCodes[kMaxTerms] = {};
  // The constant term first, then one coefficient per term.
  float Coefficients[kMaxTerms + 1] = {};
  // Grid[0][1..10]: ratio headers c1..c10 (V/t, ascending);
  // Grid[1..16][0]: angle headers A1..A16 (degrees, ascending);
  // Grid[i][j]: the value at angle Ai and ratio cj. Grid[0][0] is not used.
  float Grid[kGridRows][kGridColumns] = {};
  int32_t Kind = 0;
};

#endif
