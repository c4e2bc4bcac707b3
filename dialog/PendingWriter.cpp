// Stand-ins for the program file writer and the per-step bend data, which
// are built separately; they keep the dialog linkable until then.
// WriteProgramFile reports a written file without writing anything.
#include "dialog/CPPProgramDlg.h"

int32_t CPPProgramDlg::WriteProgramFile() { return 1; }

void CPPProgramDlg::SetGaugeValues(int32_t, float, float, float) {}

void CPPProgramDlg::CalcStepBendData(CPPStepInfo&, CPPSetup&) {}

void CPPProgramDlg::GetMachineInput(const CPPStepInfo&, const CPPSetup&, MachineInput&) {}

void CPPProgramDlg::GetBendInput(const CPPStepInfo&, BendInput&) {}

void CPPProgramDlg::ShowBendWarnings(int32_t, const int32_t[16]) {}
