#include "driver/ProgramWriter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "benddata/BendWarning.h"
#include "driver/Outcomes.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "progfile/ProgramFileLayout.h"
#include "resources/StringTable.h"

namespace pp {

namespace {

namespace pf = pp::progfile;

// Collects the file's bytes in a piece of fixed size (no larger than the
// file) and hands every full piece to the file; the first failure stays the
// writer's status, and nothing more is written after it. The piece is not
// zeroed when it is made: Next zeroes each part as it is handed out, so a
// small program touches only the memory it fills.
class PieceWriter {
 public:
  static constexpr size_t kPieceSize = 4096 * pf::record::kSize;

  PieceWriter(WritableFile& file, size_t fileSize)
      : m_file(file), m_size(std::min(fileSize, kPieceSize)), m_piece(new uint8_t[m_size]) {}

  // Room for the next `size` bytes (at most the piece's size), filled with zeros.
  uint8_t* Next(size_t size) {
    if (m_used + size > m_size) Flush();
    uint8_t* at = m_piece.get() + m_used;
    std::memset(at, 0, size);
    m_used += size;
    return at;
  }

  const Status& Flush() {
    if (m_used != 0 && m_status.Ok()) m_status = m_file.Write(m_piece.get(), m_used);
    m_used = 0;
    return m_status;
  }

  const Status& status() const { return m_status; }

 private:
  WritableFile& m_file;
  size_t m_size;
  std::unique_ptr<uint8_t[]> m_piece;
  size_t m_used = 0;
  Status m_status;
};

// How often, in records, the writer looks whether the serial's store is done.
constexpr int32_t kCheckEvery = 256;

// The operator's note about the limits step `stepNumber` left, and the host's
// outcome of it.
void Report(const assembly::StepNotes& notes, int32_t stepNumber) {
  if (notes.HasWarning()) {
    // The calculation's remark first, the off-centre correction's on the line after it.
    int32_t statuses[kBendWarningSlots] = {notes.status, notes.offCentre};
    const CString text = BendWarningText(stepNumber, statuses);
    if (!text.IsEmpty()) AfxMessageBox(text, MB_OK, 0);
  }
  NotifyStep(notes, stepNumber);
}

// The steps' reports of one program, held back until the serial that names
// the program is stored: a program whose serial could not be stored shows
// and reports nothing, as if it had never been begun. Once the serial is
// stored, the held reports are shown in order and the later ones as they come.
class StepReports {
 public:
  explicit StepReports(PendingStatus& serialStored) : m_serial(serialStored) {}

  void Add(const assembly::StepNotes& notes, int32_t stepNumber) {
    // A step with nothing to say is reported as nothing.
    if (!notes.HasWarning() && notes.missing == 0) return;
    if (m_released) {
      Report(notes, stepNumber);
    } else {
      m_held.push_back({notes, stepNumber});
    }
  }

  // Shows what is held once the serial is stored, without waiting for it;
  // the store's failure when it failed.
  Status ReleaseIfStored() {
    if (m_released || !m_serial.Settled()) return Status();
    return Settle();
  }

  // Waits for the serial's store: its failure, or success with every held
  // report shown.
  Status Settle() {
    const Status& stored = m_serial.Wait();
    if (!stored.Ok()) return stored;
    if (!m_released) {
      m_released = true;
      for (const Held& held : m_held) Report(held.notes, held.stepNumber);
      m_held.clear();
    }
    return Status();
  }

  // `failure`, after the held reports it comes after; the serial's failure
  // instead when that failed.
  Status Fail(const Status& failure) {
    const Status settled = Settle();
    return settled.Ok() ? failure : settled;
  }

 private:
  struct Held {
    assembly::StepNotes notes;
    int32_t stepNumber;
  };
  PendingStatus& m_serial;
  bool m_released = false;
  std::vector<Held> m_held;
};

}  // namespace

Status WriteProgram(assembly::ProgramAssembly& assembly, const CString& path, PendingStatus& serialStored) {
  StepReports reports(serialStored);
  std::unique_ptr<WritableFile> file;
  const Status created = GetFileSystem().Create(path, &file);
  if (!created.Ok()) {
    const Status stored = reports.Settle();
    if (!stored.Ok()) return stored;
    CString text;
    text.LoadString(resources::IDS_OPEN_FILE_FAILS);
    AfxMessageBox(text, MB_OK, 0);
    return created.WithMessageId(resources::IDS_OPEN_FILE_FAILS);
  }

  const int32_t records = assembly.RecordCount();
  const size_t fileSize = pf::FileSize(static_cast<size_t>(records));
  Status status = file->SetLength(fileSize);
  if (status.Ok()) status = file->Seek(0, SeekFrom::kBegin);
  if (!status.Ok()) return reports.Fail(status);

  PieceWriter out(*file, fileSize);
  assembly.EncodeHeader(out.Next(pf::header::kSize));
  const assembly::ProgramInputs& inputs = assembly.Inputs();
  for (int32_t i = 0; i < records; ++i) {
    uint8_t* record = out.Next(pf::record::kSize);
    // A piece that could not be written ends the program at once.
    if (!out.status().Ok()) return reports.Fail(out.status());
    assembly::StepNotes notes;
    assembly.EncodeRecord(i, record, &notes);
    if (notes.calculated) reports.Add(notes, inputs.steps[i].GetNumberInSquence());
    if ((i & (kCheckEvery - 1)) == 0) {
      status = reports.ReleaseIfStored();
      if (!status.Ok()) return status;
    }
  }
  status = out.Flush();
  // The program's bytes go to the disk while the serial's store may still
  // be on its way there; the program goes in place only once that is done.
  if (status.Ok()) status = file->Sync();
  if (!status.Ok()) return reports.Fail(status);
  status = reports.Settle();
  if (status.Ok()) status = file->Close();
  if (!status.Ok()) return status;
  NotifyProgramWritten(inputs, path);
  return status;
}

}  // namespace pp
