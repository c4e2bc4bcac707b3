#include "driver/CPPCodeGenerator.h"

#include <cstring>

#include "dialog/CPPProgramDlg.h"
#include "driver/CPPDB.h"
#include "driver/ProgramFailed.h"
#include "ppdriver/CArray.h"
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
    pp::ShowProgramFailed("");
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
      pp::ShowProgramFailed("");
      return 0;
    }

    const CPPStepInfo* runSteps = &sequence[first];
    CPPProgramDlg dialog(setupIndex, programCounter, runSteps, runSize, showBrowseButton);
    if (!dialog.HasSetup()) {
      ShowFormatted(pp::resources::IDS_NO_SUCH_SETUP, setupIndex);
      pp::ShowProgramFailed("");
      return 0;
    }
    if (!dialog.FailureDetail.IsEmpty()) {
      // No name could be proposed (the serial counter could not be locked):
      // a failure of the generation, not the operator's choice.
      pp::ShowProgramFailed(dialog.FailureDetail.GetString());
      return 0;
    }
    if (dialog.DoModal() == IDOK) {
      if (dialog.CreateProgram() == 0) {
        pp::ShowProgramFailed(dialog.FailureDetail.GetString());
        return 0;
      }
      ShowText(pp::resources::IDS_PROGRAM_CREATED, MB_OK);
      CopyPartPath(db->PartFilePath, partPathBuffer);
    }
    ++programCounter;
  }
  return 1;
}
