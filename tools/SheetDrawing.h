// The side view of one bend step on a setup sheet, as inline SVG, to scale:
// the die with its V opening and shoulder radius, the punch at the bottom of
// its stroke, the sheet bent to the step's final angle around the bend line
// (and, dashed, where it lay flat against the back gauge), the back-gauge
// finger at X1 with its dimension line, the labels of X1, the flange and the
// angle, and a scale bar. The labels say what the step table says (the same
// readings, sign and unit) and cover no shape, line or other label.
#ifndef PPDRIVER_TOOLS_SHEETDRAWING_H
#define PPDRIVER_TOOLS_SHEETDRAWING_H

#include <string>

#include "SetupSheet.h"
#include "SheetReadings.h"
#include "SheetUnits.h"
#include "progfile/StepRecord.h"

namespace pp::tools {

// Beyond this distance from the bend line (mm) a flange or the back gauge is
// drawn shortened, with a break mark, and labelled with its true length.
constexpr double kDrawnReach = 220;

// The SVG element for `step` (read as `readings`) bent with `tools` from a
// sheet `thickness` mm thick; labels in `units`. A tool dimension that is 0
// (not known) is drawn with a nominal shape: a die opening of 8 sheet
// thicknesses, 88-degree tools, radii of one thickness.
std::string StepSideView(const progfile::StepRecord& step, const StepReadings& readings,
                         const SheetToolGeometry& tools, double thickness, const SheetUnits& units);

}  // namespace pp::tools

#endif
