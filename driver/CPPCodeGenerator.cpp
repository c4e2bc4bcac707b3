#include "driver/CPPCodeGenerator.h"

#include <cstring>

#include "assembly/ProgramAssembly.h"
#include "dialog/CPPProgramDlg.h"
#include "driver/CPPDB.h"
#include "driver/JobForRun.h"
#include "driver/Outcomes.h"
#include "driver/ProgramWriter.h"
#include "model/StepInPlace.h"
#include "ppdriver/CArray.h"
#include "ppdriver/OperatorApi.h"
#include "platform/Events.h"
#include "platform/MessageBox.h"
#include "platform/Prefetch.h"
#include "resources/StringTable.h"

namespace {

using pp::Status;

// A program file counts its records in 16 bits: the run's steps and the
// default step the assembly appends must stay within that.
constexpr int32_t kMaxRecords = 32767;

// How many steps ahead the pass that finds the runs asks for.
constexpr int32_t kScanAhead = 16;

void CopyPartPath(const CString& path, char* buffer) {
  if (buffer == nullptr) return;
  if (path.GetLength() < kPartPathBufferSize) {
    std::memcpy(buffer, path.GetString(), static_cast<size_t>(path.GetLength()) + 1);
    return;
  }
  // A cut path would name another file; hand back no path instead.
  buffer[0] = '\0';
  CString text;
  text.FormatMessageId(pp::resources::IDS_PART_PATH_TOO_LONG, kPartPathBufferSize - 1);
  AfxMessageBox(text, MB_OK, 0);
}

// `index` lowered by one as 32-bit two's complement arithmetic does it: the
// least index wraps around to the greatest instead of overflowing.
int32_t Lowered(int32_t index) { return static_cast<int32_t>(static_cast<uint32_t>(index) - 1u); }

// A run refused before its dialog: the host hears why, and the generation
// fails with the text numbered `id`, formatted with `value`.
Status Refused(const pp::RunPlace& place, uint32_t id, int32_t value) {
  CString text;
  text.FormatMessageId(id, value);
  pp::NotifyRun(place, PPDRIVER_RUN_REFUSED, 0, text);
  return Status::Failure(text, id);
}

// The host hears how the dialog of the run at `place` ended.
void NotifyDialogResult(const pp::RunPlace& place, const CPPProgramDlg& dialog, int result) {
  if (result == IDOK) {
    pp::NotifyRun(place, PPDRIVER_RUN_CONFIRMED, 0, CString());
  } else if (const pp::FailedCheck* why = dialog.AbandonReason()) {
    pp::NotifyRun(place, PPDRIVER_RUN_REFUSED, why->controlId, why->text);
  } else if (result == IDCANCEL) {
    pp::NotifyRun(place, PPDRIVER_RUN_CANCELLED, 0, CString());
  } else {
    pp::NotifyRun(place, PPDRIVER_RUN_REFUSED, 0, "the dialog could not be shown");
  }
}

// One run: its dialog, and on confirmation its program.
Status CreateProgramOfRun(CPPDB& db, const pp::RunPlace& place, const CPPStepInfo* steps, int32_t stepCount,
                          int32_t showBrowseButton, char* partPathBuffer) {
  if (stepCount >= kMaxRecords) return Refused(place, pp::resources::IDS_RUN_TOO_LONG, kMaxRecords - 1);
  const CPPSetup* setup = pp::SetupOf(db, place.setupIndex);
  if (setup == nullptr) return Refused(place, pp::resources::IDS_NO_SUCH_SETUP, place.setupIndex);

  CPPProgramDlg dialog(pp::DialogJobOf(db, *setup), place.setupIndex, place.run, steps, stepCount,
                       showBrowseButton);
  if (!dialog.Prepared().Ok()) {
    // No name could be proposed (the serial counter could not be locked):
    // a failure of the generation, not the operator's choice.
    pp::NotifyRun(place, PPDRIVER_RUN_REFUSED, 0, dialog.Prepared().Text());
    return dialog.Prepared();
  }
  const int result = dialog.DoModal();
  // A folder chosen with the folder button stays the job's, for the later
  // programs and the host, whatever the dialog's end.
  db.PartFilePath = dialog.PartFilePath();
  NotifyDialogResult(place, dialog, result);
  if (result != IDOK) return Status();

  pp::assembly::ConfirmedHeader confirmed;
  // The serial's store may still be running: the writer waits for it.
  pp::PendingStatus serialStored;
  Status status = dialog.CreateProgram(&confirmed, &serialStored);
  if (!status.Ok()) return status;
  const pp::assembly::ProgramInputs inputs = pp::ProgramInputsOf(db, *setup, steps, stepCount, confirmed);
  pp::assembly::ProgramAssembly assembly(inputs);
  status = pp::WriteProgram(assembly, dialog.FileName, serialStored);
  if (!status.Ok()) return status;
  CString created;
  created.LoadString(pp::resources::IDS_PROGRAM_CREATED);
  AfxMessageBox(created, MB_OK, 0);
  CopyPartPath(db.PartFilePath, partPathBuffer);
  return Status();
}

}  // namespace

Status CPPCodeGenerator::CreatePrograms(int32_t showBrowseButton, char* partPathBuffer) {
  CPPDB* db = GetPPDBInstance();
  if (db == nullptr) return Status::Failure("Not enough memory for the job database.");
  CArray<CPPStepInfo>& sequence = db->PPSequence;
  const int32_t count = sequence.GetSize();
  // Every step's setup index is lowered by one in the same pass that finds
  // the runs (the steps of a run before the run is handled); when a run
  // fails, the steps after it are lowered before the generation returns, so
  // the job ends as if all had been lowered first.
  auto lowerRest = [&sequence, count](int32_t from) {
    for (int32_t k = from; k < count; ++k) sequence[k].SetSetupIndex(Lowered(sequence[k].GetSetupIndex()));
  };

  pp::RunPlace place;
  int32_t i = 0;
  while (i < count) {
    // The run stays in the database: the dialog and the assembly only read
    // its steps, and the assembly appends the default step itself.
    place.firstStep = i;
    const int32_t given = sequence[i].GetSetupIndex();
    place.setupIndex = Lowered(given);
    sequence[i++].SetSetupIndex(place.setupIndex);
    for (; i < count && sequence[i].GetSetupIndex() == given; ++i) {
      // One field of every step is read: the steps a few on start on their
      // way from memory meanwhile.
      if (i + kScanAhead < count)
        pp::PrefetchForRead(pp::StepInPlace::SetupIndexField(sequence[i + kScanAhead]), sizeof(int32_t));
      sequence[i].SetSetupIndex(place.setupIndex);
    }
    place.lastStep = i - 1;
    pp::SetCurrentRun(place.run);
    const Status status = CreateProgramOfRun(*db, place, &sequence[place.firstStep], i - place.firstStep,
                                             showBrowseButton, partPathBuffer);
    // A failure belongs to its run: the caller reports it while the run is current.
    if (!status.Ok()) {
      lowerRest(i);
      return status;
    }
    ++place.run;
  }
  pp::SetCurrentRun(-1);
  return Status();
}
