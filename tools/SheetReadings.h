// The numbers of one bend step as the operator at the press brake sets and
// reads them, made from the fields of its program record: the back-gauge
// distances (the program holds X1 negated), the ram depths (the program
// holds the ram positions, negative below the die's top face) and the angle,
// which for a bump bend is the final angle reached in several hits of a
// smaller one each. The step table and the side view both show these, so
// they agree in sign and wording. Relations: docs/setup-sheet.md.
#ifndef PPDRIVER_TOOLS_SHEETREADINGS_H
#define PPDRIVER_TOOLS_SHEETREADINGS_H

#include <cstdint>
#include <string>

#include "progfile/StepRecord.h"

namespace pp::tools {

// The bend type of a step the sheet has no job for.
constexpr int32_t kBendTypeUnknown = -1;

struct StepReadings {
  // Distance from the bend line to the back-gauge finger of each axis, mm:
  // X1 = -GaugeX1, X2 = GaugeX2.
  double gaugeX1 = 0;
  double gaugeX2 = 0;
  // Depth of the ram below the die's top face, mm: -Y1 and -Y2.
  double ramDepth1 = 0;
  double ramDepth2 = 0;
  double recordAngle = 0;  // the record's BendAngle: each hit's angle for a bump bend
  int32_t hits = 0;        // the record's CycleNo
  // The angle the part gets, degrees. A bump bend (bend type 3) of n hits
  // is written with 180 - (180 - final) / n, so final = 180 - (180 -
  // BendAngle) * n; other steps hold their angle as it is.
  double finalAngle = 0;
  bool bumpInHits = false;  // a bump bend of more than one hit
  bool perHitOnly = false;  // several hits, and no job to tell whether the step is a bump bend
};

// The readings of `record`, a step of bend type `bendType` (or
// kBendTypeUnknown).
StepReadings ReadingsOf(const progfile::StepRecord& record, int32_t bendType);

// The angle the part gets ("90°"): the final angle of a bump bend, the
// record's angle otherwise.
std::string FinalAngleText(const StepReadings& readings);
// The record's angle as the angle of each hit ("150°").
std::string HitAngleText(const StepReadings& readings);

// The angle the side view is bent to, and its label: "90°", or without the
// job for a step of several hits "150° per hit".
double DrawnAngle(const StepReadings& readings);
std::string DrawnAngleText(const StepReadings& readings);

}  // namespace pp::tools

#endif
