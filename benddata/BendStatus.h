// The remark a bend-data calculation leaves for its step, and the string-table
// text that tells the operator about it. One status per step: a later check
// replaces the status of an earlier one.
#ifndef PPDRIVER_BENDDATA_BENDSTATUS_H
#define PPDRIVER_BENDDATA_BENDSTATUS_H

#include <cstdint>

namespace pp {

enum BendStatus : int32_t {
  kBendOk = 0,
  kBendMaterialNotSupported = 3,   // material number outside 1..4
  kBendTableFileUnreadable = 10,   // table file missing or not a readable table file
  kBendElongationTooLarge = 22,
  kBendRatioBelow4 = 23,           // V/t < 4
  kBendRatioAbove20 = 24,          // V/t > 20
  kBendNoDieVWidth = 25,           // die V width 0: nothing calculated
  kBendNoBendLength = 26,          // bend length 0: nothing calculated
  kBendNoMaxTonnage = 27,          // machine maximum tonnage 0: nothing calculated
  kBendNoMaxBendingLength = 28,    // machine maximum bending length 0: off-centre force not corrected
  kBendNotANumber = 29,            // the calculation gave no finite depth or force
  // Only ever why a depth is missing (BendResult::Missing), never a status:
  // the operator is not told of them.
  kBendNoThickness = 30,           // thickness 0: nothing calculated
  kBendAngleOutOfRange = 31,       // bend angle outside 20..180 degrees: a force, no depth
  kBendForceBelowMinTonnage = 51,  // force raised to the machine minimum
  kBendForceAboveMaxTonnage = 52,  // force limited to the machine maximum
  kBendForceAbovePunch = 53,       // force limited to the punch allowance
  kBendForceAboveDie = 54,         // force limited to the die allowance
};

// Number of the string-table text for `status`; 0 for 0 and unknown codes,
// which tell the operator nothing. kBendNoThickness and kBendAngleOutOfRange
// have texts too, for the host's outcome of the step.
uint32_t BendStatusMessageId(int32_t status);

}  // namespace pp

#endif
