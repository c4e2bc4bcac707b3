/*
 * Maps one step to the record the encoder takes. Most fields are copied as they are; bump bends,
 * gauge positions, depth and force are the ones reworked. In an inch job only the gauges and a
 * bump bend's step value are converted, and the other fields are written without conversion. Depth
 * and force come from the calculation if one is passed in, otherwise from the step.
 */
#include "assembly/StepRecordOf.h"

#include "model/InchFactors.h"
#include "model/StepInPlace.h"
#include "platform/WholeNumber.h"
#include "ppdriver/TruncateDecimals.h"
#include "progfile/ProgramFileLayout.h"

namespace pp::assembly {

namespace {

namespace pf = pp::progfile;

// A back-gauge value as the record takes it.
float GaugeValue(float value, bool inch) {
  // The cut comes before the conversion: 4.72441 inches becomes 4.7244, then 119.99976 mm.
  return inch ? static_cast<float>(TruncateDecimals(value, 4) * kMillimetresPerInch)
              : static_cast<float>(TruncateDecimals(value, 3));
}

}  // namespace

pf::StepRecord StepRecordOf(const CPPStepInfo& step, bool inch, const BendResult* calculated) {
  pf::StepRecord r;
  r.SequenceOrder = step.GetSequenceOrder();
  float stepValue = step.GetStepValue();
  float bendAngle = step.GetBendAngle();
  if (step.GetBendType() == 3) {
    const float negated = stepValue * -1.0f;
    stepValue = inch ? static_cast<float>(TruncateDecimals(negated, 3) * kMillimetresPerInchSingle)
                     : static_cast<float>(TruncateDecimals(negated, 0));
    // A step without a hit count is one hit, which keeps its angle.
    const int32_t hits = step.GetCycleNo() != 0 ? step.GetCycleNo() : 1;
    // The deflection is split evenly over the hits: for 90 degrees in 7 hits, 180 - 90 / 7 is
    // 167.142..., cut to 167.1. The record's CycleNo still takes the step's own count, even when
    // that is 0 and one hit was assumed here.
    const float angle =
        static_cast<float>(180.0 - (180.0 - static_cast<double>(bendAngle)) / static_cast<double>(hits));
    bendAngle = static_cast<float>(TruncateDecimals(angle, 1));
  }
  r.StepValue = stepValue;
  r.FlagAutoCompen = step.GetFlagAutoCompen();
  r.CoiningFlag = step.GetCoiningFlag();
  r.BendLength = step.GetBendLength();
  r.FlangeLength = Whole32(step.GetFlangeLength());
  r.BendAngle = bendAngle;
  // One calculated depth serves both sides, so Y1 and Y2 are then equal: a depth of 85.5 is
  // written as -85.5 in each. The step's own values keep their sign.
  r.Y1 = calculated != nullptr ? -calculated->Depth : step.GetY1();
  r.Y2 = calculated != nullptr ? -calculated->Depth : step.GetY2();

  double xx[4], yy[4], zz[4];
  step.GetXX(xx);
  step.GetYY(yy);
  step.GetZZ(zz);
  r.GaugeY1 = GaugeValue(static_cast<float>(yy[0]), inch);
  // Only this X changes sign, and it does so before the cut: 120 is written as -120, while the
  // second X stays as it is.
  r.GaugeX1 = GaugeValue(-static_cast<float>(xx[0]), inch);
  r.GaugeZ1 = GaugeValue(static_cast<float>(zz[0]), inch);
  r.GaugeY2 = GaugeValue(static_cast<float>(yy[1]), inch);
  r.GaugeX2 = GaugeValue(static_cast<float>(xx[1]), inch);
  r.GaugeZ2 = GaugeValue(static_cast<float>(zz[1]), inch);

  pf::SetTextField(&r.AuxFunc, StepInPlace::AuxFunc(step), pf::record::kAuxFuncPad);
  r.FlagSheetMove = step.GetFlagSheetMove();
  // A calculated force already includes the off-centre correction, since EncodeRecord has the bend
  // data finished before it calls this function.
  r.TonnageValue = WholeLow16(calculated != nullptr ? calculated->Force : step.GetTonnageValue());
  r.ODC = step.GetODC();
  r.BendingSpeed = step.GetBendingSpeed();
  r.ReturnSpeed = step.GetReturnSpeed();
  r.BGRetractFlag = step.GetBGRetractFlag();
  r.CycleNo = step.GetCycleNo();
  r.RetractStroke = step.GetRetractStroke();
  r.DwellBG = step.GetDwellBG();
  r.DwellEndBend = step.GetDwellEndBend();
  r.BendNoBGPos = step.GetBendNoBGPos();
  // Compensations are copied in the step's own numbers, whatever the job's unit.
  r.Y1Compen = step.GetY1Compen();
  r.Y2Compen = step.GetY2Compen();
  r.X1Compen = step.GetX1Compen();
  r.X2Compen = step.GetX2Compen();
  r.R1Compen = step.GetR1Compen();
  r.R2Compen = step.GetR2Compen();
  r.Z1Compen = step.GetZ1Compen();
  r.Z2Compen = step.GetZ2Compen();
  r.AngleCompen = step.GetAngleCompen();
  r.PinchPointValue = step.GetPinchPointValue();
  r.Offset = step.GetOffset();
  return r;
}

}  // namespace pp::assembly
