// The setup record's fields for the shared record tests.
#include "RecordFields.h"

namespace pp::test {

void Describe(FieldTables<CPPSetup>& t) {
  using R = CPPSetup;
  t.strings = {PP_FIELD(R, SetupName, ""), PP_FIELD(R, MachineModel, ""), PP_FIELD(R, UserMachineName, "")};
  t.ints = {PP_FIELD(R, ControlType, 7), PP_FIELD(R, SetupIndex, 0)};
  t.floats = {PP_FIELD(R, BendingCoefficient, 0.0f)};
}

}  // namespace pp::test
