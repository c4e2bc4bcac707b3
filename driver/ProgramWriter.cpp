#include "driver/ProgramWriter.h"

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

// Collects the file's bytes in a piece of fixed size and hands every full
// piece to the file; the first failure stays the writer's status, and
// nothing more is written after it.
class PieceWriter {
 public:
  static constexpr size_t kPieceSize = 4096 * pf::record::kSize;

  explicit PieceWriter(WritableFile& file) : m_file(file), m_piece(kPieceSize) {}

  // Room for the next `size` bytes (at most kPieceSize), filled with zeros.
  uint8_t* Next(size_t size) {
    if (m_used + size > m_piece.size()) Flush();
    uint8_t* at = m_piece.data() + m_used;
    std::memset(at, 0, size);
    m_used += size;
    return at;
  }

  const Status& Flush() {
    if (m_used != 0 && m_status.Ok()) m_status = m_file.Write(m_piece.data(), m_used);
    m_used = 0;
    return m_status;
  }

  const Status& status() const { return m_status; }

 private:
  WritableFile& m_file;
  std::vector<uint8_t> m_piece;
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
  Status status = file->SetLength(pf::FileSize(static_cast<size_t>(records)));
  if (status.Ok()) status = file->Seek(0, SeekFrom::kBegin);
  if (!status.Ok()) return status;

  PieceWriter out(*file);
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
