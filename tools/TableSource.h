// The readable form of a material table file (format in docs/tables.md):
//
//   {"description": "...",                      optional, any text
//    "tables": [                                the four tables in file order
//      {"title": "springback angle",            optional; must be the table's own
//       "kind": "polynomial", "constant": 1.5,
//       "terms": [{"term": "X", "coefficient": -1.5}, {"term": 12, ...}]},
//      {"kind": "grid", "ratios": [10 V/t values], "angles": [16 angles],
//       "cells": [16 rows of 10 values], "corner": 0},
//      {"kind": "empty"},                       or "kind": any other code, e.g. 5
//      ...]}
#ifndef PPDRIVER_TOOLS_TABLESOURCE_H
#define PPDRIVER_TOOLS_TABLESOURCE_H

#include <string>
#include <vector>

#include "input/JsonInput.h"
#include "benddata/TableFileFaults.h"
#include "benddata/CPPBendTable.h"
#include "benddata/TableFileFormat.h"

namespace pp::tools {

// Reads a source document into four tables. Tables the source leaves out
// (it may give fewer than four) are empty, of kind 0. Throws InputError for
// the first fault: an unknown field, a wrong type, a term that is no product
// of degree 1 to 5, more than 10 terms, a grid that is not complete, or grid
// headers that do not ascend.
void ReadTableSource(const Json& source, CPPBendTable tables[kTablesPerFile]);

// The source form of four tables, which ReadTableSource reads back to the
// same tables (and so EncodeTableFile to the same bytes).
Json TableSourceJson(const CPPBendTable tables[kTablesPerFile]);

}  // namespace pp::tools

#endif
