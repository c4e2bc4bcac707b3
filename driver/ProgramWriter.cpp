#include "driver/ProgramWriter.h"

#include <algorithm>
#include <cstring>
#include <memory>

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

}  // namespace

Status WriteProgram(assembly::ProgramAssembly& assembly, const CString& path) {
  std::unique_ptr<WritableFile> file;
  const Status created = GetFileSystem().Create(path, &file);
  if (!created.Ok()) {
    CString text;
    text.LoadString(resources::IDS_OPEN_FILE_FAILS);
    AfxMessageBox(text, MB_OK, 0);
    return created.WithMessageId(resources::IDS_OPEN_FILE_FAILS);
  }

  const int32_t records = assembly.RecordCount();
  const size_t fileSize = pf::FileSize(static_cast<size_t>(records));
  Status status = file->SetLength(fileSize);
  if (status.Ok()) status = file->Seek(0, SeekFrom::kBegin);
  if (!status.Ok()) return status;

  PieceWriter out(*file, fileSize);
  assembly.EncodeHeader(out.Next(pf::header::kSize));
  const assembly::ProgramInputs& inputs = assembly.Inputs();
  for (int32_t i = 0; i < records; ++i) {
    uint8_t* record = out.Next(pf::record::kSize);
    // A piece that could not be written ends the program at once.
    if (!out.status().Ok()) return out.status();
    assembly::StepNotes notes;
    assembly.EncodeRecord(i, record, &notes);
    if (notes.calculated) Report(notes, inputs.steps[i].GetNumberInSquence());
  }
  status = out.Flush();
  if (status.Ok()) status = file->Close();
  if (!status.Ok()) return status;
  NotifyProgramWritten(inputs, path);
  return status;
}

}  // namespace pp
