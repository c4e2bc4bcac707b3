// The names a new program is proposed under: the program file's path, the
// date-and-serial program name and the part reference, and the date of
// creation.
#include "dialog/CPPProgramDlg.h"
#include "model/ControlTypes.h"
#include "platform/Latin1Names.h"
#include "platform/Path.h"
#include "platform/Platform.h"

namespace {

// `value` as decimal text, with a "0" in front of anything below 10.
CString TwoDigits(int32_t value) {
  CString text;
  text.Format("%d", value);
  return value < 10 ? "0" + text : text;
}

// The decimal text of `index` + 1, the count the operator sees.
CString CountText(int32_t index) {
  CString text;
  text.Format("%lld", static_cast<long long>(index) + 1);
  return text;
}

}  // namespace

void CPPProgramDlg::MakeProgramNames() {
  const CString partPath = m_job.partFilePath;
  const int32_t separator = pp::path::LastSeparator(partPath);
  const int32_t dot = partPath.ReverseFind('.');

  OutputFolder = partPath.Left(separator + 1);
  // A "." that stands in a folder name is no extension.
  PartBaseName = dot > separator ? partPath.Mid(separator + 1, dot - separator - 1) : partPath.Mid(separator + 1);

  const CString setupText = CountText(SetupIndex);
  const CString programText = CountText(ProgramCounter);
  if (SetupCount > 1)
    FileName = OutputFolder + PartBaseName + ".S" + setupText + "P" + programText + ProgramExtension;
  else
    FileName = OutputFolder + PartBaseName + ProgramExtension;

  int32_t serial = 0;
  int32_t month = 0;
  int32_t day = 0;
  m_prepared = ReadSerialCounter(serial, month, day);
  Propose(ProposalFor(serial, month, day));

  // The file's name as the control's 8-bit text, before it is cut to fit.
  PartReference = pp::TextOfFileName(PartBaseName);
  pp::MakeUpperLatin1(&PartReference);
  // A part reference longer than the control takes is cut and marked with "~".
  const pp::ControlTypeRules& rules = pp::RulesOf(ControlType);
  const int32_t width = rules.partReferenceWidth;
  if (rules.cutsProposals && PartReference.GetLength() > width) PartReference = PartReference.Left(width - 1) + "~";
}

CPPProgramDlg::NameProposal CPPProgramDlg::ProposalFor(int32_t serial, int32_t month, int32_t day) const {
  const pp::CalendarDate today = pp::GetClock().UtcDate();
  // The counter belongs to the day it was stored on; a new day starts at 0.
  if (month != today.month || day != today.day) serial = 0;

  NameProposal proposal;
  proposal.name = TwoDigits(today.month) + TwoDigits(today.day) + TwoDigits(serial);
  proposal.nextSerial = serial + 1 == 100 ? 0 : serial + 1;
  proposal.month = today.month;
  proposal.day = today.day;
  // A program name longer than the control takes (from a stored serial
  // outside 0 to 99) is cut, marked with "~" and followed by the program's
  // number in this generation.
  const pp::ControlTypeRules& rules = pp::RulesOf(ControlType);
  const int32_t width = rules.programNameWidth;
  if (rules.cutsProposals && proposal.name.GetLength() > width) {
    const CString programText = CountText(ProgramCounter);
    const int32_t keep = width - 1 - programText.GetLength();
    if (keep > 0)
      proposal.name = proposal.name.Left(keep) + "~" + programText;
    else
      proposal.name = proposal.name.Left(width - 1) + "~";
  }
  return proposal;
}

void CPPProgramDlg::Propose(const NameProposal& proposal) {
  Proposal = proposal;
  ProgramName = proposal.name;
  NextSerial = proposal.nextSerial;
  SerialMonth = proposal.month;
  SerialDay = proposal.day;
}

void CPPProgramDlg::SetCreationDate() { CreationDate = pp::GetClock().FormatLocalTime("%m/%d/%y"); }
