// The bend-data engine: ram depth and bending force of one air bend, from the
// material's tables, the die and punch, the machine and the setup.
//
// An engine holds the tables of one material at a time and reads a table file
// only for a material it does not hold. A new engine holds no material (four
// empty tables), which is what material number 0 calculates with.
#ifndef PPDRIVER_BENDDATA_CPPBENDCALC_H
#define PPDRIVER_BENDDATA_CPPBENDCALC_H

#include <cstdint>

#include "benddata/AngleTermsMemo.h"
#include "benddata/BendInput.h"
#include "benddata/BendResult.h"
#include "benddata/CPPBendTable.h"
#include "benddata/CPPForceFactor.h"
#include "benddata/CPPTablePaths.h"
#include "benddata/MachineInput.h"
#include "benddata/MaterialTables.h"
#include "ppdriver/CString.h"

class CPPBendCalc {
 public:
  // `tableFolder` holds the table files f_1 .. f_4.
  explicit CPPBendCalc(const CString& tableFolder);
  virtual ~CPPBendCalc();

  // Calculates the step: `*result` is set to zero first, `*status` to 0, and
  // both are then filled (pp::BendStatus codes). Early stops leave the result
  // zero or partly filled; a depth or force that is not a finite number is
  // never delivered (both 0, status pp::kBendNotANumber instead).
  void CalcBendData(const BendInput& input, const MachineInput& machine, BendResult* result, int32_t* status);

  // Makes the tables of material `material` the engine's. True when the
  // calculation can go on with them. Material 0 on a new engine goes on with
  // the empty tables; on an engine holding another material it stops without
  // a status. A number outside 1..4 stops with pp::kBendMaterialNotSupported,
  // a missing or unreadable file with pp::kBendTableFileUnreadable; the tables
  // held stay as they were.
  bool LoadMaterial(int32_t material, int32_t* status);

  // A polynomial table's value at bend angle `angle` (degrees) for die V width
  // `vWidth` and thickness `thickness` (not 0). Outside 4 <= V/t <= 20 the
  // table is extended linearly in its ratio variable from the band's edge.
  static float EvalPoly(float angle, float vWidth, float thickness, const CPPBendTable& table);

  // A grid table's value, interpolated linearly between neighbouring headers
  // and extended linearly beyond the first and last pair. False, and `*value`
  // untouched, when the angle lies below A1 - 10 or at or above A16.
  static bool EvalGrid(float angle, float vWidth, float thickness, const CPPBendTable& table, float* value);

  const MaterialTables& Tables() const { return m_Tables; }
  const CPPTablePaths& TablePaths() const { return m_TablePaths; }

 private:
  void Calculate(const BendInput& input, const MachineInput& machine, BendResult* result, int32_t* status);
  // What the step's angle, thickness and die give with the tables held
  // (remembered in m_AngleTerms).
  pp::AngleTerms AngleTermsOf(const BendInput& input) const;

  MaterialTables m_Tables;
  CPPTablePaths m_TablePaths;
  CPPForceFactor m_ForceFactor;
  pp::AngleTermsMemo m_AngleTerms;
};

#endif
