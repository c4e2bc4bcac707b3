#include "driver/ProgramWriter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "benddata/BendWarning.h"
#include "driver/Outcomes.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/Prefetch.h"
#include "progfile/ProgramFileLayout.h"
#include "resources/StringTable.h"

namespace pp {

namespace {

namespace pf = pp::progfile;

// Collects the file's bytes in pieces of fixed size (no larger than the
// file) and hands every full piece to the file. A file of more than one
// piece is written by a thread of its own, a piece at a time, while the next
// piece is filled in a second one; the first failure stays the writer's
// status, and nothing more is written after it. A piece is not zeroed when
// it is made: Next zeroes each part as it is handed out, so a small program
// touches only the memory it fills.
class PieceWriter {
 public:
  static constexpr size_t kPieceSize = 4096 * pf::record::kSize;

  PieceWriter(WritableFile& file, size_t fileSize)
      : m_file(file),
        m_size(std::min(fileSize, kPieceSize)),
        m_piece(new uint8_t[m_size]),
        m_spare(fileSize > kPieceSize ? new uint8_t[m_size] : nullptr) {}

  // Whether `size` more bytes fit the piece being filled.
  bool Fits(size_t size) const { return m_used + size <= m_size; }

  // Room for the next `size` bytes in the piece being filled (Fits), filled
  // with zeros.
  uint8_t* Next(size_t size) {
    uint8_t* at = m_piece.get() + m_used;
    std::memset(at, 0, size);
    m_used += size;
    return at;
  }

  // Hands the piece being filled to the file and starts an empty one. What
  // the pieces handed before it came to: success when they were all written
  // (the one handed now may still be on its way), their first failure
  // otherwise, and then nothing more is handed.
  const Status& Hand() {
    Wait();
    if (m_used != 0 && m_status.Ok()) {
      if (m_spare) {
        m_writing = PendingStatus::Start(
            [&file = m_file, data = m_piece.get(), size = m_used] { return file.Write(data, size); });
        std::swap(m_piece, m_spare);
      } else {
        m_writing = PendingStatus(m_file.Write(m_piece.get(), m_used));
      }
    }
    m_used = 0;
    return m_status;
  }

  // Waits for the piece on its way: the status of every piece handed.
  const Status& Wait() {
    if (m_status.Ok()) m_status = m_writing.Wait();
    return m_status;
  }

 private:
  WritableFile& m_file;
  size_t m_size;
  std::unique_ptr<uint8_t[]> m_piece;  // being filled
  std::unique_ptr<uint8_t[]> m_spare;  // being written; null for a file of one piece
  size_t m_used = 0;
  PendingStatus m_writing;  // the write of the piece handed last
  Status m_status;
};

// How many steps ahead of the one being encoded the writer asks for.
constexpr int32_t kReadAhead = 4;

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
// the program is stored and every piece of the file before theirs is
// written: a program whose serial could not be stored shows and reports
// nothing, as if it had never been begun, and one whose file fails shows
// the reports of the steps up to the piece that failed, then the failure.
class StepReports {
 public:
  explicit StepReports(PendingStatus& serialStored) : m_serial(serialStored) {}

  void Add(const assembly::StepNotes& notes, int32_t record, int32_t stepNumber) {
    // A step with nothing to say is reported as nothing.
    if (!notes.HasWarning() && notes.missing == 0) return;
    m_held.push_back({notes, record, stepNumber});
  }

  // The reports of the records before `record` may be shown: they are, once
  // the serial is stored, without waiting for that. The store's failure
  // when it failed.
  Status Release(int32_t record) {
    m_before = record;
    if (!m_serial.Settled()) return Status();
    return Settle();
  }

  // Waits for the serial's store: its failure, or success with every
  // report that may be shown shown.
  Status Settle() {
    const Status& stored = m_serial.Wait();
    if (!stored.Ok()) return stored;
    for (; m_shown < m_held.size() && m_held[m_shown].record < m_before; ++m_shown)
      Report(m_held[m_shown].notes, m_held[m_shown].stepNumber);
    return Status();
  }

  // `failure` of the piece that begins with record `record`, after the
  // reports of the records before it; the serial's failure instead when
  // that failed.
  Status Fail(const Status& failure, int32_t record) {
    m_before = record;
    const Status settled = Settle();
    return settled.Ok() ? failure : settled;
  }

 private:
  struct Held {
    assembly::StepNotes notes;
    int32_t record;
    int32_t stepNumber;
  };
  PendingStatus& m_serial;
  std::vector<Held> m_held;
  size_t m_shown = 0;     // m_held before it are shown
  int32_t m_before = 0;   // the reports of the records before it may be shown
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
  if (!status.Ok()) return reports.Fail(status, 0);

  PieceWriter out(*file, fileSize);
  assembly.EncodeHeader(out.Next(pf::header::kSize));
  const assembly::ProgramInputs& inputs = assembly.Inputs();
  int32_t pieceBegins = 0;  // the first record of the piece being filled
  for (int32_t i = 0; i < records; ++i) {
    if (!out.Fits(pf::record::kSize)) {
      // A piece that could not be written ends the program at once.
      status = out.Hand();
      if (!status.Ok()) return reports.Fail(status, pieceBegins);
      pieceBegins = i;
      status = reports.Release(i);
      if (!status.Ok()) return status;
    }
    // The host's steps are read whole, one after the other: the one a few
    // records on starts on its way from memory meanwhile.
    if (i + kReadAhead < inputs.stepCount) PrefetchForRead(&inputs.steps[i + kReadAhead], sizeof(CPPStepInfo));
    uint8_t* record = out.Next(pf::record::kSize);
    assembly::StepNotes notes;
    assembly.EncodeRecord(i, record, &notes);
    if (notes.calculated) reports.Add(notes, i, inputs.steps[i].GetNumberInSquence());
  }
  status = out.Hand();
  if (!status.Ok()) return reports.Fail(status, pieceBegins);
  status = reports.Release(records);
  if (status.Ok()) status = out.Wait();
  // The program's bytes go to the disk while the serial's store may still
  // be on its way there; the program goes in place only once that is done.
  if (status.Ok()) status = file->Sync();
  if (!status.Ok()) return reports.Fail(status, records);
  status = reports.Settle();
  if (status.Ok()) status = file->Close();
  if (!status.Ok()) return status;
  NotifyProgramWritten(inputs, path);
  return status;
}

}  // namespace pp
