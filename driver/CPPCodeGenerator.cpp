#include "driver/CPPCodeGenerator.h"

#include <cstring>

#include "dialog/CPPProgramDlg.h"
#include "driver/CPPDB.h"
#include "ppdriver/CArray.h"
#include "platform/Events.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"

namespace {

// A program file counts its records in 16 bits: the run's steps and the
// default step the dialog appends must stay within that.
constexpr int32_t kMaxRecords = 32767;

void ShowText(uint32_t id, uint32_t style) {
  CString text;
  text.LoadString(id);
  AfxMessageBox(text, style, 0);
}

void ShowFormatted(uint32_t id, int32_t value) {
  CString text;
  text.FormatMessageId(id, value);
  AfxMessageBox(text, MB_OK, 0);
}

void CopyPartPath(const CString& path, char* buffer) {
  if (buffer == nullptr) return;
  if (path.GetLength() < kPartPathBufferSize) {
    std::memcpy(buffer, path.GetString(), static_cast<size_t>(path.GetLength()) + 1);
    return;
  }
  // A cut path would name another file; hand back no path instead.
  buffer[0] = '\0';
  ShowFormatted(pp::resources::IDS_PART_PATH_TOO_LONG, kPartPathBufferSize - 1);
}

// `index` lowered by one as 32-bit two's complement arithmetic does it: the
// least index wraps around to the greatest instead of overflowing.
int32_t Lowered(int32_t index) { return static_cast<int32_t>(static_cast<uint32_t>(index) - 1u); }

}  // namespace

int32_t CPPCodeGenerator::CreatePrograms(int32_t showBrowseButton, char* partPathBuffer) {
  CPPDB* db = GetPPDBInstance();
  if (db == nullptr) {
    ShowText(pp::resources::IDS_PROGRAM_FAILED, MB_ICONHAND);
    return 0;
  }
  CArray<CPPStepInfo>& sequence = db->PPSequence;
  const int32_t count = sequence.GetSize();
  for (int32_t i = 0; i < count; ++i) sequence[i].SetSetupIndex(Lowered(sequence[i].GetSetupIndex()));

  int32_t programCounter = 0;
  int32_t i = 0;
  while (i < count) {
    // The run stays in the database: the dialog and the writer only read its
    // steps, and the dialog keeps the default step it appends itself.
    const int32_t first = i;
    const int32_t setupIndex = sequence[i++].GetSetupIndex();
    while (i < count && sequence[i].GetSetupIndex() == setupIndex) ++i;
    const int32_t runSize = i - first;

    if (runSize >= kMaxRecords) {
      ShowFormatted(pp::resources::IDS_RUN_TOO_LONG, kMaxRecords - 1);
      ShowText(pp::resources::IDS_PROGRAM_FAILED, MB_ICONHAND);
      return 0;
    }

    const CPPStepInfo* runSteps = &sequence[first];
    CPPProgramDlg dialog(setupIndex, programCounter, runSteps, runSize, showBrowseButton);
    if (!dialog.HasSetup()) {
      ShowFormatted(pp::resources::IDS_NO_SUCH_SETUP, setupIndex);
      ShowText(pp::resources::IDS_PROGRAM_FAILED, MB_ICONHAND);
      return 0;
    }
    if (!dialog.CounterFailure.IsEmpty()) {
      // The serial counter is busy: any name proposed now might be another
      // program's too. The dialog is given up as Cancel.
      AfxMessageBox(dialog.CounterFailure, MB_ICONHAND, 0);
      pp::NotifyEvent(PPDRIVER_EVENT_DIALOG_CLOSED, IDCANCEL, 0, dialog.CounterFailure);
      ++programCounter;
      continue;
    }
    if (dialog.DoModal() == IDOK) {
      if (dialog.CreateProgram() == 0) {
        // The host learns why (the program's path, the call and the system's
        // reason) from PPDriverLastError as well as from the message.
        const CString& why = !dialog.FailureDetail.IsEmpty() ? dialog.FailureDetail : dialog.CounterFailure;
        if (!why.IsEmpty()) pp::SetLastErrorText(why.GetString());
        CString text;
        text.LoadString(pp::resources::IDS_PROGRAM_FAILED);
        if (!dialog.FailureDetail.IsEmpty()) text += "\n" + dialog.FailureDetail;
        AfxMessageBox(text, MB_ICONHAND, 0);
        return 0;
      }
      ShowText(pp::resources::IDS_PROGRAM_CREATED, MB_OK);
      CopyPartPath(db->PartFilePath, partPathBuffer);
    }
    ++programCounter;
  }
  return 1;
}
