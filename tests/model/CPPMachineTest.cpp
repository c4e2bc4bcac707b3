// The machine record's fields for the shared record tests.
#include "RecordFields.h"

namespace pp::test {

// Sorts the machine record's fields into one table per value type, which the shared fill, check
// and default functions then walk. Array patterns step by 1 per element and by 10000 per array
// index. The largest arrays here have 32 x 64 x 3 = 6144 elements, so the ranges of two double
// arrays never overlap for one seed.
void Describe(FieldTables<CPPMachine>& t) {
  using R = CPPMachine;
  t.strings = {PP_FIELD(R, UserMachineName, ""), PP_FIELD(R, MachineName, ""), PP_FIELD(R, CtrlSystem, ""),
               PP_FIELD(R, FingerType, ""), PP_FIELD(R, ProtocolBoard, "")};
  // OpenHeight in row 7 holds 2007.5 for seed 2 and SignificantHeight in row 8 holds 2008.5, so
  // accessors that mix up neighbouring fields fail.
  t.doubles = {PP_FIELD(R, Tonnage, 0.0),           PP_FIELD(R, MinTonnage, 0.0),
               PP_FIELD(R, FrameTightness, 0.0),    PP_FIELD(R, OriginPressure, 0.0),
               PP_FIELD(R, MaxPressure, 0.0),       PP_FIELD(R, MaxBendingLength, 0.0),
               PP_FIELD(R, MaxStrokeHeight, 0.0),   PP_FIELD(R, OpenHeight, 0.0),
               PP_FIELD(R, SignificantHeight, 0.0), PP_FIELD(R, LowerBeamHeight, 0.0),
               PP_FIELD(R, MainBeamSpan, 0.0),      PP_FIELD(R, SignifcantSpan, 0.0),
               PP_FIELD(R, MainBodyDepth, 0.0),     PP_FIELD(R, ClampLength, 0.0),
               PP_FIELD(R, ClampPitch, 0.0),        PP_FIELD(R, DefaultPHLLength, 0.0),
               PP_FIELD(R, DefaultPHLPitch, 0.0)};
  // For seed 1 NumPHLPoint in row 3 becomes 101021, although PHLProfile has 64 points. FillRecord
  // stores these counts before the arrays, so the array accessors run with counts that do not fit.
  t.ints = {PP_FIELD(R, CylinderNumber, 0), PP_FIELD(R, BlockInUpBeam, 0), PP_FIELD(R, BlockInLowBeam, 0),
            PP_FIELD(R, NumPHLPoint, 0), PP_FIELD(R, NumClampPoint, 0)};
  // The only defaults other than 0 or empty.
  t.bools = {PP_FIELD(R, LengthUnit, true), PP_FIELD(R, clampAtCerter, true)};
  // Whole arrays, whatever the block and point counts say.
  t.specials = {PP_ARRAY(R, float[32][3], ExtrusionVectorBlockOfUpBeam, 1),
                PP_ARRAY(R, float[32][3], ExtrusionVectorBlockOfLowerBeam, 2),
                PP_ARRAY(R, double[32][64][3], UpBeamProfile, 3),
                PP_ARRAY(R, int32_t[32], NumUpBeamPoint, 4),
                PP_ARRAY(R, double[32][64][3], LowBeamProfile, 5),
                PP_ARRAY(R, int32_t[32], NumLowerBeamPoint, 6),
                PP_ARRAY(R, double[2], UpBeamAttach, 7),
                PP_ARRAY(R, double[2], LowBeamAttach, 8),
                PP_ARRAY(R, double[64][2], PHLProfile, 9),
                PP_ARRAY(R, double[2], PHLTopAttach, 10),
                PP_ARRAY(R, double[2][2], PHLPunchAttach, 11),
                PP_ARRAY(R, double[2][2], PHLClampAttach, 12),
                PP_ARRAY(R, double[64][2], ClampProfile, 13),
                PP_ARRAY(R, double[2], ClampAttach, 14)};
}

}  // namespace pp::test
