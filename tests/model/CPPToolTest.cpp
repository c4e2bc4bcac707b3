// The tool record's fields for the shared record tests.
#include "RecordFields.h"

namespace pp::test {

void Describe(FieldTables<CPPTool>& t) {
  using R = CPPTool;
  t.strings = {PP_FIELD(R, ToolName, ""), PP_FIELD(R, ToolType, ""), PP_FIELD(R, Category, "")};
  // MaxThickness in row 9 and MinThickness in row 10 get 1009.5 and 1010.5 for seed 1, so an
  // exchanged pair is noticed.
  t.doubles = {PP_FIELD(R, ToolHeight, 0.0),
               PP_FIELD(R, ToolRealHeight, 0.0),
               PP_FIELD(R, ToolWidth, 0.0),
               PP_FIELD(R, Edge2ForceLine, 0.0),
               PP_FIELD(R, VWidth, 0.0),
               PP_FIELD(R, Angle, 0.0),
               PP_FIELD(R, Radius, 0.0),
               PP_FIELD(R, XAttachOffset, 0.0),
               PP_FIELD(R, StepHeight, 0.0),
               PP_FIELD(R, MaxThickness, 0.0),
               PP_FIELD(R, MinThickness, 0.0),
               PP_FIELD(R, FollowAngle, 0.0),
               PP_FIELD(R, BackAngle, 0.0),
               PP_FIELD(R, FrontOffset, 0.0),
               PP_FIELD(R, BgEdgeMoveIn, 0.0),
               PP_FIELD(R, MidPointOffset, 0.0),
               PP_FIELD(R, SecondFollowAngle, 0.0),
               PP_FIELD(R, TipRadius, 0.0),
               PP_FIELD(R, TipOffset, 0.0),
               PP_FIELD(R, VOffset, 0.0),
               PP_FIELD(R, TipHeightOffset, 0.0),
               PP_FIELD(R, TipAngle, 0.0),
               PP_FIELD(R, VAngle, 0.0)};
  t.floats = {PP_FIELD(R, PunchResistance, 0.0f), PP_FIELD(R, DieResistance, 0.0f)};
  // NumProfilePoint becomes 101000 for seed 1, well beyond the 64 points of Profile.
  t.ints = {PP_FIELD(R, NumProfilePoint, 0), PP_FIELD(R, SmallorLarger, 0), PP_FIELD(R, Flag4Die, 0),
            PP_FIELD(R, FollowType, 0), PP_FIELD(R, Sectional, 0)};
  // A bool in row 0 is true for odd seeds and false for even ones, so only an odd seed moves
  // Reverse away from its default.
  t.bools = {PP_FIELD(R, Reverse, false)};
  // All 64 outline points are copied, whatever NumProfilePoint says.
  t.specials = {PP_ARRAY(R, double[64][2], Profile, 1), PP_ARRAY(R, double[2], TipPoint, 2),
                PP_ARRAY(R, double[2], PrmyAttachPoint, 3), PP_ARRAY(R, double[2], SlaveAttachPoint, 4)};
}

}  // namespace pp::test
