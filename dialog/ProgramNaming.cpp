// The names a new program is proposed under: the program file's path, the
// date-and-serial program name and the part reference, and the date of
// creation.
#include "dialog/CPPProgramDlg.h"
#include "driver/CPPDB.h"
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
  const CString partPath = Database->PartFilePath;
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
  ReadSerialCounter(serial, month, day);
  const pp::CalendarDate today = pp::GetClock().UtcDate();
  // The counter belongs to the day it was stored on; a new day starts at 0.
  if (month != today.month || day != today.day) serial = 0;

  ProgramName = TwoDigits(today.month) + TwoDigits(today.day) + TwoDigits(serial);
  NextSerial = serial + 1 == 100 ? 0 : serial + 1;
  SerialMonth = today.month;
  SerialDay = today.day;

  // The file's name as the control's 8-bit text, before it is cut to fit.
  PartReference = pp::TextOfFileName(PartBaseName);
  pp::MakeUpperLatin1(&PartReference);

  // These controls take 13 characters of part reference and 6 of program
  // name; a longer text is cut and marked with "~".
  if (ControlName == "Velantour" || ControlName == "BandR") {
    if (PartReference.GetLength() > 13) PartReference = PartReference.Left(12) + "~";
    if (ProgramName.GetLength() > 6) {
      const int32_t keep = 5 - programText.GetLength();
      if (keep > 0)
        ProgramName = ProgramName.Left(keep) + "~" + programText;
      else
        ProgramName = ProgramName.Left(5) + "~";
    }
  }
}

void CPPProgramDlg::SetCreationDate() { CreationDate = pp::GetClock().FormatLocalTime("%m/%d/%y"); }
