/*
 * Turns a calculation status into the number of the text that BendWarningText loads, with 0
 * marking a slot it skips.
 */
#include "benddata/BendStatus.h"

namespace pp {

uint32_t BendStatusMessageId(int32_t status) {
  // Numbers of the library's string table.
  switch (status) {
    case kBendMaterialNotSupported:
    // An unsupported material and an unreadable table file share one text, so the number alone
    // does not tell which of them occurred.
    case kBendTableFileUnreadable:
      return 51015;
    case kBendElongationTooLarge:
      return 51016;
    case kBendRatioBelow4:
      return 51017;
    case kBendRatioAbove20:
      return 51018;
    case kBendForceBelowMinTonnage:
      return 51019;
    case kBendForceAboveMaxTonnage:
      return 51020;
    case kBendForceAbovePunch:
      return 51021;
    case kBendForceAboveDie:
      return 51022;
    case kBendNoDieVWidth:
      return 51025;
    case kBendNoBendLength:
      return 51026;
    case kBendNoMaxTonnage:
      return 51027;
    case kBendNoMaxBendingLength:
      return 51028;
    case kBendNotANumber:
      return 51029;
    case kBendNoThickness:
      return 51033;
    case kBendAngleOutOfRange:
      return 51034;
    default:
      return 0;
  }
}

}  // namespace pp
