#include "SheetReadings.h"

#include <cmath>

#include "SheetUnits.h"

namespace pp::tools {

namespace {

constexpr int32_t kBumpBend = 3;
constexpr const char* kDegree = "\xC2\xB0";

// A host's angle keeps two decimals on the sheet; the writer cuts a hit's
// angle to one, so a final angle made of hits has one too.
constexpr int kAngleDecimals = 2;
constexpr int kHitAngleDecimals = 1;

std::string Degrees(double angle, int decimals) { return DecimalText(angle, decimals) + kDegree; }

}  // namespace

StepReadings ReadingsOf(const progfile::StepRecord& record, int32_t bendType) {
  StepReadings r;
  r.gaugeX1 = -static_cast<double>(record.GaugeX1);
  r.gaugeX2 = record.GaugeX2;
  r.ramDepth1 = -static_cast<double>(record.Y1);
  r.ramDepth2 = -static_cast<double>(record.Y2);
  r.recordAngle = record.BendAngle;
  r.hits = record.CycleNo;
  r.finalAngle = r.recordAngle;
  if (bendType == kBumpBend && r.hits > 1) {
    r.bumpInHits = true;
    r.finalAngle = 180.0 - (180.0 - r.recordAngle) * r.hits;
  } else if (bendType == kBendTypeUnknown && r.hits > 1) {
    r.perHitOnly = true;
  }
  return r;
}

std::string FinalAngleText(const StepReadings& r) {
  return Degrees(r.finalAngle, r.bumpInHits ? kHitAngleDecimals : kAngleDecimals);
}

std::string HitAngleText(const StepReadings& r) {
  return Degrees(r.recordAngle, r.bumpInHits ? kHitAngleDecimals : kAngleDecimals);
}

double DrawnAngle(const StepReadings& r) { return r.finalAngle; }

std::string DrawnAngleText(const StepReadings& r) {
  return r.perHitOnly ? HitAngleText(r) + " per hit" : FinalAngleText(r);
}

}  // namespace pp::tools
