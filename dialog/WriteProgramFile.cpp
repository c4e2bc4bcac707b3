// The program file: a 124-byte header and one 144-byte record per step,
// written in pieces of 4,096 records so that a large program never
// sits in memory whole. The file layer makes the file appear only when it is
// complete, so a failure never leaves a half-written program behind.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "benddata/CPPBendCalc.h"
#include "dialog/CPPProgramDlg.h"
#include "dialog/ToolIndex.h"
#include "driver/CPPDB.h"
#include "ppdriver/CPPMachine.h"
#include "ppdriver/TruncateDecimals.h"
#include "platform/Events.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/WholeNumber.h"
#include "progfile/ProgramFileLayout.h"
#include "progfile/ProgramHeader.h"
#include "progfile/StepRecord.h"
#include "resources/StringTable.h"

namespace {

namespace pf = pp::progfile;

constexpr double kInchSingle = static_cast<double>(25.4f);  // 25.399999618530273
constexpr double kInch = 25.4;
constexpr double kMillimetreToInchHardness = 0.6915629322268326;  // 1 / 1.446

// The decimal number of characters `first` and `first + 1` of `date`.
uint8_t DatePart(const CString& date, int32_t first) {
  return static_cast<uint8_t>(std::atoi(date.Mid(first, 2).GetString()));
}

char FirstChar(const CString& text) { return text.IsEmpty() ? '\0' : text.GetAt(0); }

// Collects the file's bytes in a piece of fixed size and hands every full
// piece to the file.
class PieceWriter {
 public:
  static constexpr size_t kPieceSize = 4096 * pf::record::kSize;

  explicit PieceWriter(pp::WritableFile& file) : m_file(file), m_piece(kPieceSize) {}

  // Room for the next `size` bytes (at most kPieceSize), filled with zeros.
  uint8_t* Next(size_t size) {
    if (m_used + size > m_piece.size()) Flush();
    uint8_t* at = m_piece.data() + m_used;
    std::memset(at, 0, size);
    m_used += size;
    return at;
  }

  // Hands the bytes collected to the file; the first failure stays the
  // writer's status, and nothing more is written after it.
  void Flush() {
    if (m_used != 0 && m_status.Ok()) m_status = m_file.Write(m_piece.data(), m_used);
    m_used = 0;
  }

  const pp::Status& status() const { return m_status; }

 private:
  pp::WritableFile& m_file;
  std::vector<uint8_t> m_piece;
  size_t m_used = 0;
  pp::Status m_status;
};

// The first machine whose user machine name is `name`, or null.
const CPPMachine* MachineNamed(const CArray<CPPMachine>& machines, const CString& name) {
  for (int32_t i = 0; i < machines.GetSize(); ++i)
    if (machines[i].GetUserMachineName() == name) return &machines[i];
  return nullptr;
}

}  // namespace

void CPPProgramDlg::SetGaugeValues(int32_t axis, float x, float y, float z) {
  const bool inch = Database != nullptr && Database->Unit == 1;
  const int32_t decimals = inch ? 4 : 3;
  const double scale = inch ? kInch : 1.0;
  auto cut = [&](float v) { return static_cast<float>(TruncateDecimals(v, decimals) * scale); };
  if (axis == 1) {
    GaugeY1 = cut(y);
    GaugeX1 = cut(-x);
    GaugeZ1 = cut(z);
  } else if (axis == 2) {
    GaugeY2 = cut(y);
    GaugeX2 = cut(x);
    GaugeZ2 = cut(z);
  }
}

int32_t CPPProgramDlg::WriteProgramFile() {
  ConvPunchName.TrimRight().TrimLeft();
  ConvDieName.TrimRight().TrimLeft();
  ConvHolderName.TrimRight().TrimLeft();
  ConvSpacerName.TrimRight().TrimLeft();

  if (Unit == 1) {
    Thickness = static_cast<float>(TruncateDecimals(Thickness, 3) * kInch);
    Hardness = static_cast<float>(static_cast<double>(Hardness) * kMillimetreToInchHardness);
  } else {
    Thickness = static_cast<float>(TruncateDecimals(Thickness, 2));
  }

  std::unique_ptr<pp::WritableFile> file;
  const pp::Status created = pp::GetFileSystem().Create(FileName, &file);
  if (!created.Ok()) {
    FailureDetail = created.Text();
    CString text;
    text.LoadString(pp::resources::IDS_OPEN_FILE_FAILS);
    AfxMessageBox(text, MB_OK, 0);
    return 0;
  }

  const int32_t recordCount = StepCount > 0 ? StepCount : 0;
  pp::Status status = file->SetLength(pf::FileSize(static_cast<size_t>(recordCount)));
  if (status.Ok()) status = file->Seek(0, pp::SeekFrom::kBegin);
  if (!status.Ok()) {
    FailureDetail = status.Text();
    return 0;
  }
  PieceWriter out(*file);

  pf::ProgramHeader header;
  pf::SetTextField(&header.ProgramName, ProgramName);
  pf::SetTextField(&header.PartReference, PartReference);
  header.Thickness = Thickness;
  pf::SetTextField(&header.MaterialName, MaterialName);
  HardnessValue = pp::WholeLow16(static_cast<double>(Hardness) + 0.5);
  header.HardnessValue = HardnessValue;
  pf::SetTextField(&header.ConvPunchName, ConvPunchName);
  pf::SetTextField(&header.ConvDieName, ConvDieName);
  pf::SetTextField(&header.ConvHolderName, ConvHolderName);
  pf::SetTextField(&header.ConvSpacerName, ConvSpacerName);
  header.StepCount = StepCount;
  header.Year = DatePart(CreationDate, 6);
  header.Month = DatePart(CreationDate, 0);
  header.Day = DatePart(CreationDate, 3);
  header.Fixed65 = HeaderLong1;
  header.Fixed69 = HeaderShort1;
  header.Fixed71 = HeaderShort2;
  header.MaterialNumber = MaterialNumber;
  for (size_t i = 0; i < header.Fixed75.size(); ++i) header.Fixed75[i] = HeaderLongs[i];
  header.Fixed115 = HeaderShort3;
  header.Fixed117 = HeaderLong2;
  header.PunchRev = FirstChar(PunchRev);
  header.HolderRev = FirstChar(HolderRev);
  header.DieRev = FirstChar(DieRev);
  pf::EncodeHeader(header, out.Next(pf::header::kSize));

  const bool inch = Database != nullptr && Database->Unit == 1;
  const int32_t available = StepTotal();

  // What every calculated step of the program shares: one engine, which
  // reads the material's table file once, the setup's machine and the tools.
  std::unique_ptr<CPPBendCalc> engine;
  std::unique_ptr<CPPMachine> noMachine;
  const CPPMachine* machine = nullptr;
  std::unique_ptr<pp::dialog::ToolIndex> tools;
  if (Database != nullptr && CurrentSetup != nullptr) {
    engine = std::make_unique<CPPBendCalc>(Database->TableFolder);
    machine = MachineNamed(Database->MachineInfo, CurrentSetup->GetUserMachineName());
    if (machine == nullptr) {
      noMachine = std::make_unique<CPPMachine>();
      machine = noMachine.get();
    }
    tools = std::make_unique<pp::dialog::ToolIndex>(Database->ToolInfo);
  }

  for (int32_t i = 0; i < recordCount; ++i) {
    // Records beyond the steps at hand stay zero.
    uint8_t* record = out.Next(pf::record::kSize);
    if (i >= available) continue;
    const CPPStepInfo& step = StepAt(i);
    // The record carries the step as it is, with the calculated depth and
    // force and the bump bend's angle in place of the step's own.
    float y1 = step.GetY1();
    float y2 = step.GetY2();
    float tonnage = step.GetTonnageValue();
    float bendAngle = step.GetBendAngle();
    if (i < recordCount - 1 && step.GetMode() == 0 && engine) {
      BendResult result;
      CalcStepBendData(step, *CurrentSetup, *machine, *tools, *engine, &result);
      y1 = -result.Depth;
      y2 = -result.Depth;
      tonnage = result.Force;
    }

    // Bend type 3 is written with the step value negated (in an inch job
    // converted once more) and the angle of one of CycleNo equal hits that
    // share the deflection 180 - angle.
    float stepValue = step.GetStepValue();
    if (step.GetBendType() == 3) {
      const float negated = stepValue * -1.0f;
      stepValue = inch ? static_cast<float>(TruncateDecimals(negated, 3) * kInchSingle)
                       : static_cast<float>(TruncateDecimals(negated, 0));
      // A step without a hit count is one hit, which keeps its angle.
      const int32_t hits = step.GetCycleNo() != 0 ? step.GetCycleNo() : 1;
      const float angle =
          static_cast<float>(180.0 - (180.0 - static_cast<double>(bendAngle)) / static_cast<double>(hits));
      bendAngle = static_cast<float>(TruncateDecimals(angle, 1));
    }

    double xx[4], yy[4], zz[4];
    step.GetXX(xx);
    step.GetYY(yy);
    step.GetZZ(zz);
    SetGaugeValues(1, static_cast<float>(xx[0]), static_cast<float>(yy[0]), static_cast<float>(zz[0]));
    SetGaugeValues(2, static_cast<float>(xx[1]), static_cast<float>(yy[1]), static_cast<float>(zz[1]));

    pf::StepRecord r;
    r.SequenceOrder = step.GetSequenceOrder();
    r.StepValue = stepValue;
    r.FlagAutoCompen = step.GetFlagAutoCompen();
    r.CoiningFlag = step.GetCoiningFlag();
    r.BendLength = step.GetBendLength();
    r.FlangeLength = pp::Whole32(step.GetFlangeLength());
    r.BendAngle = bendAngle;
    r.Y1 = y1;
    r.Y2 = y2;
    r.GaugeY1 = GaugeY1;
    r.GaugeY2 = GaugeY2;
    r.GaugeZ1 = GaugeZ1;
    r.GaugeZ2 = GaugeZ2;
    r.GaugeX1 = GaugeX1;
    r.GaugeX2 = GaugeX2;
    pf::SetTextField(&r.AuxFunc, step.GetAuxFunc(), pf::record::kAuxFuncPad);
    r.FlagSheetMove = step.GetFlagSheetMove();
    r.TonnageValue = pp::WholeLow16(tonnage);
    r.ODC = step.GetODC();
    r.BendingSpeed = step.GetBendingSpeed();
    r.ReturnSpeed = step.GetReturnSpeed();
    r.BGRetractFlag = step.GetBGRetractFlag();
    r.CycleNo = step.GetCycleNo();
    r.RetractStroke = step.GetRetractStroke();
    r.DwellBG = step.GetDwellBG();
    r.DwellEndBend = step.GetDwellEndBend();
    r.BendNoBGPos = step.GetBendNoBGPos();
    r.Y1Compen = step.GetY1Compen();
    r.Y2Compen = step.GetY2Compen();
    r.X1Compen = step.GetX1Compen();
    r.X2Compen = step.GetX2Compen();
    r.R1Compen = step.GetR1Compen();
    r.R2Compen = step.GetR2Compen();
    r.Z1Compen = step.GetZ1Compen();
    r.Z2Compen = step.GetZ2Compen();
    r.AngleCompen = step.GetAngleCompen();
    r.PinchPointValue = step.GetPinchPointValue();
    r.Offset = step.GetOffset();
    pf::EncodeStepRecord(r, record);
  }

  out.Flush();
  status = out.status();
  if (status.Ok()) status = file->Close();
  if (!status.Ok()) {
    FailureDetail = status.Text();
    return 0;
  }
  pp::NotifyProgramWritten(FileName);
  return 1;
}
