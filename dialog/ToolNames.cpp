// The program's punch, die, die holder and spacer, their names converted for
// the control through the tool-name conversion file, and the reversal marks.
//
// The conversion file holds one entry per line: a host tool name (compared
// without regard to ASCII case), a space or tab, and either one control name
// or a name for ordinary tools and, after spaces or tabs, one for sectional
// tools. The first matching line that yields a name decides.
#include <cstring>
#include <memory>

#include "dialog/CPPProgramDlg.h"
#include "dialog/ControlTypes.h"
#include "dialog/ToolSlots.h"
#include "driver/CPPDB.h"
#include "ppdriver/CPPTool.h"
#include "platform/Platform.h"

namespace {

using pp::dialog::kDieSlot;
using pp::dialog::kHolderSlot;
using pp::dialog::kPunchSlot;
using pp::dialog::kSpacerSlot;
using pp::dialog::SlotName;

constexpr const char* kBlanks = " \t";
// The largest conversion file read: a shop's list of tools is a few hundred
// lines. A larger file, or one that is no regular file, is not read, as if it
// could not be opened.
constexpr size_t kConversionFileLimit = size_t{4} << 20;

CString Flag(bool set) { return set ? "1" : "0"; }

}  // namespace

void CPPProgramDlg::SetupToolNames() {
  if (Steps == nullptr || Steps->GetSize() == 0) return;
  const bool convert = pp::dialog::IsVelantourFamily(ControlType);
  bool punchSettled = false;
  bool dieSettled = false;

  for (int32_t i = 0; i < Steps->GetSize(); ++i) {
    const CPPStepInfo& step = (*Steps)[i];
    char ids[6][32];
    step.GetToolID(ids);
    bool reverse[6];
    step.GetToolReverse(reverse);
    CPPTool punch;
    CPPTool die;
    CPPTool holder;
    CPPTool spacer;
    Database->FindTool(punch, SlotName(ids, kPunchSlot));
    Database->FindTool(die, SlotName(ids, kDieSlot));
    Database->FindTool(holder, SlotName(ids, kHolderSlot));
    Database->FindTool(spacer, SlotName(ids, kSpacerSlot));

    // A step without a known punch tells nothing about the tooling.
    if (punch.GetToolName().IsEmpty()) continue;

    // A sectional punch or die keeps the fields of the first step that
    // names it; otherwise the last step with a known punch decides.
    if (!punchSettled) {
      PunchName = punch.GetToolName();
      if (convert) ConvPunchName = ConvertToolName(PunchName, punch.GetSectional());
      PunchRev = Flag(reverse[kPunchSlot]);
      if (punch.GetSectional() != 0) punchSettled = true;
    }

    if (!dieSettled) {
      DieName = die.GetToolName();
      if (convert) ConvDieName = ConvertToolName(DieName, die.GetSectional());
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
    if (convert) ConvHolderName = ConvertToolName(HolderName, 0);
    HolderRev = Flag(reverse[kHolderSlot]);

    SpacerName = spacer.GetToolName();
    if (convert) ConvSpacerName = ConvertToolName(SpacerName, 0);

    if (punchSettled && dieSettled) break;
  }
}

CString CPPProgramDlg::ConvertToolName(CString name, int32_t sectional) {
  if (name.IsEmpty()) return "0";
  if (Database == nullptr) return name;
  std::unique_ptr<pp::TextReader> file = pp::GetFileSystem().OpenText(Database->ToolNameFile, kConversionFileLimit);
  if (!file) return name;

  CString line;
  while (file->ReadLine(&line)) {
    line.TrimLeft();
    const int32_t keyEnd = line.FindOneOf(kBlanks);
    // A line without a separator has no key and never matches.
    if (keyEnd < 0 || line.Left(keyEnd).CompareNoCase(name) != 0) continue;

    CString value = line.Mid(keyEnd + 1);
    value.Trim();
    if (value.IsEmpty()) continue;
    const int32_t split = value.FindOneOf(kBlanks);
    if (split < 0) return value;

    CString result = sectional != 0 ? value.Mid(split + 1) : value.Left(split);
    result.Trim();
    if (!result.IsEmpty()) return result;
  }
  return name;
}
