// The program's punch, die, die holder and spacer, their names converted for
// the control through the tool-name conversion file, and the reversal marks.
//
// The conversion file holds one entry per line: a host tool name (compared
// without regard to ASCII case), a space or tab, and either one control name
// or a name for ordinary tools and, after spaces or tabs, one for sectional
// tools. The first matching line that yields a name decides.
#include <cstring>

#include "dialog/CPPProgramDlg.h"
#include "dialog/ToolNameConversion.h"
#include "model/ControlTypes.h"
#include "model/StepInPlace.h"
#include "model/ToolIndex.h"
#include "model/ToolSlots.h"
#include "ppdriver/CPPTool.h"

namespace {

using pp::kDieSlot;
using pp::kHolderSlot;
using pp::kPunchSlot;
using pp::kSpacerSlot;
using pp::StepInPlace;
using pp::ToolIndex;
using pp::dialog::ToolNameConversion;

CString Flag(bool set) { return set ? "1" : "0"; }

}  // namespace

void CPPProgramDlg::SetupToolNames() {
  const bool convert = pp::RulesOf(ControlType).convertsToolNames;
  bool punchSettled = false;
  bool dieSettled = false;
  // One pass: the tools and the conversion file are read once for all steps.
  const ToolIndex tools(*m_job.tools);
  ToolNameConversion conversion(m_job.toolNameFile);

  // Sets the fields from `step`; false when its punch is unknown, which
  // tells nothing about the tooling.
  auto take = [&](const CPPStepInfo& step) {
    const char(&ids)[6][32] = StepInPlace::ToolIDs(step);
    const bool(&reverse)[6] = StepInPlace::ToolReverse(step);
    const CPPTool& punch = tools.Find(ids, kPunchSlot);
    if (punch.GetToolName().IsEmpty()) return false;
    const CPPTool& die = tools.Find(ids, kDieSlot);
    const CPPTool& holder = tools.Find(ids, kHolderSlot);
    const CPPTool& spacer = tools.Find(ids, kSpacerSlot);

    // A sectional punch or die keeps the fields of the first step that
    // names it; otherwise the last step with a known punch decides.
    if (!punchSettled) {
      PunchName = punch.GetToolName();
      if (convert) ConvPunchName = conversion.Convert(PunchName, punch.GetSectional());
      PunchRev = Flag(reverse[kPunchSlot]);
      if (punch.GetSectional() != 0) punchSettled = true;
    }

    if (!dieSettled) {
      DieName = die.GetToolName();
      if (convert) ConvDieName = conversion.Convert(DieName, die.GetSectional());
      if (std::strncmp(die.GetCategory().GetString(), "2V", 2) == 0)
        DieRev = reverse[kDieSlot] ? "S" : "L";
      else
        DieRev = Flag(reverse[kDieSlot]);
      if (!ConvDieName.IsEmpty() && die.GetSmallorLarger() == 1)
        ConvDieName += "1";
      else if (!ConvDieName.IsEmpty() && die.GetSmallorLarger() == 2)
        ConvDieName += "2";
      if (die.GetSectional() != 0) dieSettled = true;
    }

    HolderName = holder.GetToolName();
    if (convert) ConvHolderName = conversion.Convert(HolderName, 0);
    HolderRev = Flag(reverse[kHolderSlot]);

    SpacerName = spacer.GetToolName();
    if (convert) ConvSpacerName = conversion.Convert(SpacerName, 0);
    return true;
  };

  // Without a sectional tool in the job nothing is ever settled, and the
  // last step with a known punch decides every field: it is found from the
  // end, and the steps before it need not be read.
  bool anySectional = false;
  for (int32_t t = 0; t < m_job.tools->GetSize() && !anySectional; ++t)
    anySectional = (*m_job.tools)[t].GetSectional() != 0;
  if (!anySectional) {
    for (int32_t i = m_runStepCount - 1; i >= 0; --i)
      if (take(m_runSteps[i])) return;
    return;
  }

  // A step with the same tool slots and reversal flags as the step before it
  // would set every field to what that step set: it is passed over. The
  // slots are compared where the steps hold them.
  const CPPStepInfo* previous = nullptr;
  for (int32_t i = 0; i < m_runStepCount; ++i) {
    const CPPStepInfo& step = m_runSteps[i];
    if (previous != nullptr &&
        std::memcmp(StepInPlace::ToolIDs(step), StepInPlace::ToolIDs(*previous), sizeof(char[6][32])) == 0 &&
        std::memcmp(StepInPlace::ToolReverse(step), StepInPlace::ToolReverse(*previous), sizeof(bool[6])) == 0)
      continue;
    previous = &step;
    if (take(step) && punchSettled && dieSettled) break;
  }
}

CString CPPProgramDlg::ConvertToolName(CString name, int32_t sectional) {
  // A conversion on its own reads the file afresh.
  return ToolNameConversion(m_job.toolNameFile).Convert(name, sectional);
}
