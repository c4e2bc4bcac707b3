/*
 * Ties the keys of a job file to the setters that store their values, in one table per record
 * class. The job reader passes a table to ReadRecord together with one element of the matching
 * list, the job's unit and the record to fill. The quick and the careful reading share these
 * tables, so a changed entry changes both. The helper an entry is made with settles how its value
 * is treated: Length is for values in the job's unit, while Field, FieldWithin and ArrayField are
 * for values kept as given.
 */
#include "jobfile/JobRecordFields.h"

#include <cstring>

#include "job/JobLimits.h"

namespace pp {

namespace {

// ToolID has an entry of its own because its setter takes a block of 32-byte name slots, which is
// filled here from a JSON list of strings. The lambda leaves its int32_t unnamed, since names do
// not depend on a unit.
RecordField<CPPStepInfo> ToolIdField() {
  return {"ToolID", [](const JsonNode& value, int32_t, CPPStepInfo* step) {
            // The zeros matter twice: a slot the list does not reach stays an empty name, and a
            // copied name finds its end in them.
            char ids[kToolSlots][32] = {};
            // The list may be shorter than kToolSlots: two names fill slots 0 and 1 and leave the
            // later ones empty. The upper bound keeps i inside ids.
            const size_t count = value.ExpectArray(kToolSlots, "tool slots");
            for (size_t i = 0; i < count; ++i) {
              const std::string name = value.Element(i).Text(kToolNameLength, "tool name");
              // Copies the characters without a terminator. A name of 5 characters fills bytes 0
              // to 4, and byte 5 is still zero. This needs kToolNameLength to be at most 31; above
              // 32 the copy could run past its slot.
              std::memcpy(ids[i], name.data(), name.size());
            }
            // The step is touched only after the whole list has been read, so a fault thrown for a
            // later slot leaves no half-set ToolID.
            step->SetToolID(ids);
          }};
}

}  // namespace

// The keys are the spelling that job files use, "NumberInSquence" included, so correcting one here
// would make it an unknown field in existing jobs. ToolReverse is stored by SetTollReverse, whose
// name differs from the key. TonnageValue and FlangeLength are bounded by kWholeLimit on both
// sides of zero but not converted, and XX, YY and ZZ have a limit of their own, kGaugeLimit.
const std::vector<RecordField<CPPStepInfo>>& StepFields() {
  using S = CPPStepInfo;
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later records reuse the table.
  static const std::vector<RecordField<S>> fields = {
      Field("NumberInSquence", &S::SetNumberInSquence),
      Field("SetUpName", &S::SetSetUpName),
      Field("SetupIndex", &S::SetSetupIndex),
      Field("BendType", &S::SetBendType),
      Field("ControlType", &S::SetControlType),
      Length("StepValue", &S::SetStepValue, kLengthLimit),
      Field("CycleNo", &S::SetCycleNo),
      Field("CoiningFlag", &S::SetCoiningFlag),
      Field("Mode", &S::SetMode),
      Length("BendLength", &S::SetBendLength, kShortLimit),
      Field("BendAngle", &S::SetBendAngle),
      Field("Y1", &S::SetY1),
      Field("Y2", &S::SetY2),
      ArrayField<double[4]>("XX", &S::SetXX, kGaugeLimit),
      ArrayField<double[4]>("YY", &S::SetYY, kGaugeLimit),
      ArrayField<double[4]>("ZZ", &S::SetZZ, kGaugeLimit),
      Field("BendDeduction", &S::SetBendDeduction),
      FieldWithin("TonnageValue", &S::SetTonnageValue, -kWholeLimit, kWholeLimit),
      Length("ODC", &S::SetODC, kShortLimit),
      Length("RetractStroke", &S::SetRetractStroke, kLengthLimit),
      Length("Offset", &S::SetOffset, kLengthLimit),
      Field("MaterialVPos", &S::SetMaterialVPos),
      ArrayField<bool[kToolSlots]>("ToolReverse", &S::SetTollReverse, 0, "tool slots"),
      ToolIdField(),
      ArrayField<int32_t[6]>("RayID", &S::SetRayID),
      Field("PinchPointValue", &S::SetPinchPointValue),
      Field("FlagAutoCompen", &S::SetFlagAutoCompen),
      Field("BGRetractFlag", &S::SetBGRetractFlag),
      Length("BendingSpeed", &S::SetBendingSpeed, kShortLimit),
      Field("ReturnSpeed", &S::SetReturnSpeed),
      Field("DwellBG", &S::SetDwellBG),
      Field("DwellEndBend", &S::SetDwellEndBend),
      Field("Y1Compen", &S::SetY1Compen),
      Field("Y2Compen", &S::SetY2Compen),
      Field("X1Compen", &S::SetX1Compen),
      Field("X2Compen", &S::SetX2Compen),
      Field("R1Compen", &S::SetR1Compen),
      Field("R2Compen", &S::SetR2Compen),
      Field("Z1Compen", &S::SetZ1Compen),
      Field("Z2Compen", &S::SetZ2Compen),
      Field("AngleCompen", &S::SetAngleCompen),
      Field("BendNoBGPos", &S::SetBendNoBGPos),
      Field("AuxFunc", &S::SetAuxFunc),
      Field("FlagSheetMove", &S::SetFlagSheetMove),
      Field("SequenceOrder", &S::SetSequenceOrder),
      FieldWithin("FlangeLength", &S::SetFlangeLength, -kWholeLimit, kWholeLimit),
  };
  return fields;
}

// A tool's sizes have no Length entry: in a job with unit 1 (inch) a VWidth of 0.5 is handed on as
// 0.5. Profile has room for 64 points of two coordinates; NumProfilePoint is a key of its own,
// which this table does not work out from Profile.
const std::vector<RecordField<CPPTool>>& ToolFields() {
  using T = CPPTool;
  static const std::vector<RecordField<T>> fields = {
      Field("ToolName", &T::SetToolName),
      Field("ToolType", &T::SetToolType),
      Field("Category", &T::SetCategory),
      ArrayField<double[64][2]>("Profile", &T::SetProfile),
      Field("NumProfilePoint", &T::SetNumProfilePoint),
      ArrayField<double[2]>("TipPoint", &T::SetTipPoint),
      ArrayField<double[2]>("PrmyAttachPoint", &T::SetPrmyAttachPoint),
      ArrayField<double[2]>("SlaveAttachPoint", &T::SetSlaveAttachPoint),
      Field("ToolHeight", &T::SetToolHeight),
      Field("ToolRealHeight", &T::SetToolRealHeight),
      Field("ToolWidth", &T::SetToolWidth),
      Field("Edge2ForceLine", &T::SetEdge2ForceLine),
      Field("Reverse", &T::SetReverse),
      Field("SmallorLarger", &T::SetSmallorLarger),
      Field("VWidth", &T::SetVWidth),
      Field("Angle", &T::SetAngle),
      Field("Radius", &T::SetRadius),
      Field("Flag4Die", &T::SetFlag4Die),
      Field("XAttachOffset", &T::SetXAttachOffset),
      Field("StepHeight", &T::SetStepHeight),
      Field("MaxThickness", &T::SetMaxThickness),
      Field("MinThickness", &T::SetMinThickness),
      Field("FollowType", &T::SetFollowType),
      Field("FollowAngle", &T::SetFollowAngle),
      Field("BackAngle", &T::SetBackAngle),
      Field("FrontOffset", &T::SetFrontOffset),
      Field("BgEdgeMoveIn", &T::SetBgEdgeMoveIn),
      Field("MidPointOffset", &T::SetMidPointOffset),
      Field("SecondFollowAngle", &T::SetSecondFollowAngle),
      Field("TipRadius", &T::SetTipRadius),
      Field("TipOffset", &T::SetTipOffset),
      Field("VOffset", &T::SetVOffset),
      Field("TipHeightOffset", &T::SetTipHeightOffset),
      Field("TipAngle", &T::SetTipAngle),
      Field("VAngle", &T::SetVAngle),
      Field("Sectional", &T::SetSectional),
      Field("PunchResistance", &T::SetPunchResistance),
      Field("DieResistance", &T::SetDieResistance),
  };
  return fields;
}

// The step table writes "SetUpName" with a capital U, this one "SetupName"; each follows its own
// class's setter, so the two keys are not interchangeable.
const std::vector<RecordField<CPPSetup>>& SetupFields() {
  using U = CPPSetup;
  static const std::vector<RecordField<U>> fields = {
      Field("SetupName", &U::SetSetupName),
      Field("ControlType", &U::SetControlType),
      Field("MachineModel", &U::SetMachineModel),
      Field("SetupIndex", &U::SetSetupIndex),
      Field("UserMachineName", &U::SetUserMachineName),
      Field("BendingCoefficient", &U::SetBendingCoefficient),
  };
  return fields;
}

// A machine carries its own LengthUnit, a plain field separate from the job's unit. The beam
// profiles are the largest values: double[32][64][3] is 32 * 64 * 3 = 6144 numbers for each beam,
// and NumUpBeamPoint and NumLowerBeamPoint have 32 entries to match the first dimension. The
// extrusion vectors are float where the profiles are double, so take the type given to ArrayField
// from the setter.
const std::vector<RecordField<CPPMachine>>& MachineFields() {
  using M = CPPMachine;
  static const std::vector<RecordField<M>> fields = {
      Field("UserMachineName", &M::SetUserMachineName),
      Field("MachineName", &M::SetMachineName),
      Field("CtrlSystem", &M::SetCtrlSystem),
      Field("FingerType", &M::SetFingerType),
      Field("ProtocolBoard", &M::SetProtocolBoard),
      Field("CylinderNumber", &M::SetCylinderNumber),
      Field("LengthUnit", &M::SetLengthUnit),
      Field("Tonnage", &M::SetTonnage),
      Field("MinTonnage", &M::SetMinTonnage),
      Field("FrameTightness", &M::SetFrameTightness),
      Field("OriginPressure", &M::SetOriginPressure),
      Field("MaxPressure", &M::SetMaxPressure),
      Field("MaxBendingLength", &M::SetMaxBendingLength),
      Field("MaxStrokeHeight", &M::SetMaxStrokeHeight),
      Field("OpenHeight", &M::SetOpenHeight),
      Field("SignificantHeight", &M::SetSignificantHeight),
      Field("LowerBeamHeight", &M::SetLowerBeamHeight),
      Field("MainBeamSpan", &M::SetMainBeamSpan),
      Field("SignifcantSpan", &M::SetSignifcantSpan),
      Field("MainBodyDepth", &M::SetMainBodyDepth),
      Field("BlockInUpBeam", &M::SetBlockInUpBeam),
      Field("BlockInLowBeam", &M::SetBlockInLowBeam),
      ArrayField<float[32][3]>("ExtrusionVectorBlockOfUpBeam", &M::SetExtrusionVectorBlockOfUpBeam),
      ArrayField<float[32][3]>("ExtrusionVectorBlockOfLowerBeam", &M::SetExtrusionVectorBlockOfLowerBeam),
      ArrayField<double[32][64][3]>("UpBeamProfile", &M::SetUpBeamProfile),
      ArrayField<int32_t[32]>("NumUpBeamPoint", &M::SetNumUpBeamPoint),
      ArrayField<double[32][64][3]>("LowBeamProfile", &M::SetLowBeamProfile),
      ArrayField<int32_t[32]>("NumLowerBeamPoint", &M::SetNumLowerBeamPoint),
      ArrayField<double[2]>("UpBeamAttach", &M::SetUpBeamAttach),
      ArrayField<double[2]>("LowBeamAttach", &M::SetLowBeamAttach),
      Field("clampAtCerter", &M::SetclampAtCerter),
      Field("ClampLength", &M::SetClampLength),
      Field("ClampPitch", &M::SetClampPitch),
      Field("DefaultPHLLength", &M::SetDefaultPHLLength),
      Field("DefaultPHLPitch", &M::SetDefaultPHLPitch),
      ArrayField<double[64][2]>("PHLProfile", &M::SetPHLProfile),
      Field("NumPHLPoint", &M::SetNumPHLPoint),
      ArrayField<double[2]>("PHLTopAttach", &M::SetPHLTopAttach),
      ArrayField<double[2][2]>("PHLPunchAttach", &M::SetPHLPunchAttach),
      ArrayField<double[2][2]>("PHLClampAttach", &M::SetPHLClampAttach),
      ArrayField<double[64][2]>("ClampProfile", &M::SetClampProfile),
      Field("NumClampPoint", &M::SetNumClampPoint),
      ArrayField<double[2]>("ClampAttach", &M::SetClampAttach),
  };
  return fields;
}

// Body, finger and motor are described alike: a profile with room for 64 points of three
// coordinates, a point count and a direction of three numbers. The counts are keys of their own,
// as in the tool table.
const std::vector<RecordField<CPPBGauge>>& BackGaugeFields() {
  using B = CPPBGauge;
  static const std::vector<RecordField<B>> fields = {
      Field("Num", &B::SetNum),
      Field("ControlSystem", &B::SetControlSystem),
      Field("FingerType", &B::SetFingerType),
      Field("NumberOfAxis", &B::SetNumberOfAxis),
      Field("AdjustmentMethod", &B::SetAdjustmentMethod),
      Field("LengthUnit", &B::SetLengthUnit),
      Field("FingerWidth", &B::SetFingerWidth),
      Field("FingerThickness", &B::SetFingerThickness),
      Field("FingerVLower", &B::SetFingerVLower),
      Field("FingerVUpper", &B::SetFingerVUpper),
      Field("FingerAdjustLocation", &B::SetFingerAdjustLocation),
      Field("FingerAdjustHeight", &B::SetFingerAdjustHeight),
      Field("FingerHLeft", &B::SetFingerHLeft),
      Field("FingerHRight", &B::SetFingerHRight),
      Field("FingerContactMin", &B::SetFingerContactMin),
      Field("YRangeMin", &B::SetYRangeMin),
      Field("YRangeMax", &B::SetYRangeMax),
      Field("ZRangeMin", &B::SetZRangeMin),
      Field("ZRangeMax", &B::SetZRangeMax),
      ArrayField<double[64][3]>("BodyProfile", &B::SetBodyProfile),
      Field("NumBodyPoint", &B::SetNumBodyPoint),
      ArrayField<double[3]>("BodyDir", &B::SetBodyDir),
      ArrayField<double[64][3]>("FingerProfile", &B::SetFingerProfile),
      Field("NumFingerPoint", &B::SetNumFingerPoint),
      ArrayField<double[3]>("FingerDir", &B::SetFingerDir),
      ArrayField<double[64][3]>("MotorProfile", &B::SetMotorProfile),
      Field("NumMotorPoint", &B::SetNumMotorPoint),
      ArrayField<double[3]>("MotorDir", &B::SetMotorDir),
  };
  return fields;
}

}  // namespace pp
