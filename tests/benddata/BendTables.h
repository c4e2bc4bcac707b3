// Tables for the bend-data tests.
#ifndef PPDRIVER_TESTS_BENDDATA_BENDTABLES_H
#define PPDRIVER_TESTS_BENDDATA_BENDTABLES_H

#include <initializer_list>
#include <utility>

#include "benddata/CPPBendTable.h"

namespace pp::test {

// A polynomial table: constant term, then (term code, coefficient) pairs.
inline CPPBendTable PolyTable(float constant, std::initializer_list<std::pair<int, float>> terms = {}) {
  CPPBendTable table;
  table.Kind = kPolynomialTable;
  table.Coefficients[0] = constant;
  for (const auto& term : terms) {
    table.TermCodes[table.TermCount] = term.first;
    table.Coefficients[table.TermCount + 1] = term.second;
    ++table.TermCount;
  }
  return table;
}

// A grid table with ratio headers c_j = j + 5 (6 .. 15), angle headers
// A_i = 10 i + 20 (30 .. 180) and cells i^2 + j^2. Being a sum of a row part
// and a column part, its interpolated value is the row part interpolated over
// the chosen row pair plus the column part over the chosen column pair.
inline CPPBendTable SquaresGrid() {
  CPPBendTable table;
  table.Kind = kGridTable;
  table.Grid[0][0] = -999;  // unused
  for (int j = 1; j <= 10; ++j) table.Grid[0][j] = static_cast<float>(j + 5);
  for (int i = 1; i <= 16; ++i) {
    table.Grid[i][0] = static_cast<float>(10 * i + 20);
    for (int j = 1; j <= 10; ++j) table.Grid[i][j] = static_cast<float>(i * i + j * j);
  }
  return table;
}

}  // namespace pp::test

#endif
