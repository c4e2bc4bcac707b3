// The side view of one bend step on a setup sheet, as inline SVG, to scale:
// the die with its V opening and shoulder radius, the punch at the bottom of
// its stroke, the sheet bent to the step's angle around the bend line (and,
// dashed, where it lay flat against the back gauge), the back-gauge finger at
// X with its dimension line, and the back flange with its length.
#ifndef PPDRIVER_TOOLS_SHEETDRAWING_H
#define PPDRIVER_TOOLS_SHEETDRAWING_H

#include <string>

#include "SetupSheet.h"
#include "SheetUnits.h"
#include "progfile/StepRecord.h"

namespace pp::tools {

// Beyond this distance from the bend line (mm) a flange or the back gauge is
// drawn shortened, with a break mark, and labelled with its true length.
constexpr double kDrawnReach = 220;

// The shapes a step is drawn with when the job's tools are not known: a die
// opening of 8 sheet thicknesses, 88-degree tools, radii of one thickness.
SheetToolGeometry NominalGeometry(double thickness);

// The SVG element for `step` bent with `tools` from a sheet `thickness` mm
// thick; labels in `units`.
std::string StepSideView(const progfile::StepRecord& step, const SheetToolGeometry& tools, double thickness,
                         const SheetUnits& units);

}  // namespace pp::tools

#endif
