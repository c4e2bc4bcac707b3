#include "dialog/CPPProgramDlg.h"

#include "dialog/ControlTypes.h"
#include "driver/CPPDB.h"
#include "platform/DataExchange.h"
#include "platform/Latin1Names.h"

namespace {

using pp::dialog::IsVelantourFamily;
using pp::dialog::kInchHardnessFactor;

constexpr double kMillimetreToInch = 0.03937007874015748;

// The name the dialog shows for `controlType`; `fallback` for a type it does
// not know.
CString ControlTypeName(int32_t controlType, const CString& fallback) {
  switch (controlType) {
    case 0:
      return "EX";
    case 2:
      return "Velantour";
    case 7:
      return "BandR";
    default:
      return fallback;
  }
}

}  // namespace

CPPProgramDlg::CPPProgramDlg(int32_t setupIndex, int32_t programCounter, int32_t stepCount,
                             CArray<CPPStepInfo>* steps, int32_t showBrowseButton)
    : CPPProgramDlg(setupIndex, programCounter, stepCount, steps, nullptr, showBrowseButton) {}

CPPProgramDlg::CPPProgramDlg(int32_t setupIndex, int32_t programCounter, const CPPStepInfo* runSteps,
                             int32_t stepCount, int32_t showBrowseButton)
    : CPPProgramDlg(setupIndex, programCounter, stepCount, nullptr, runSteps, showBrowseButton) {}

CPPProgramDlg::CPPProgramDlg(int32_t setupIndex, int32_t programCounter, int32_t stepCount,
                             CArray<CPPStepInfo>* steps, const CPPStepInfo* runSteps, int32_t showBrowseButton)
    : CDialog(IDD_PROGRAM_DIALOG),
      Database(nullptr),
      CurrentSetup(nullptr),
      Steps(nullptr),
      RunSteps(nullptr),
      RunStepCount(0),
      Unit(0),
      // No control type until a setup supplies one: no material row, no
      // conversion and no limits apply, and creation is refused.
      ControlType(-1),
      SetupCount(0),
      ShowBrowseButton(0),
      GaugeY1(0),
      GaugeY2(0),
      GaugeZ1(0),
      GaugeZ2(0),
      GaugeX1(0),
      GaugeX2(0),
      ControlName("B-and-R"),
      TotalSteps(0),
      Thickness(0),
      MaterialNumber(0),
      Hardness(0),
      NextSerial(0),
      SerialMonth(0),
      SerialDay(0),
      SetupIndex(0),
      ProgramCounter(0),
      StepCount(0),
      HardnessValue(0),
      HeaderLong1(0),
      HeaderShort1(0),
      HeaderShort2(9999),
      HeaderLongs{},
      HeaderShort3(2),
      HeaderLong2(0) {
  SetupIndex = setupIndex;
  ProgramCounter = programCounter;
  Steps = steps;
  RunSteps = runSteps;
  RunStepCount = steps == nullptr && runSteps != nullptr ? stepCount : 0;
  Database = GetPPDBInstance();
  if (Database != nullptr) Unit = Database->Unit;

  // The first setup that carries the run's setup index. Without one the
  // dialog keeps no setup: HasSetup() tells the caller, and everything that
  // needs the setup is left out.
  if (Database != nullptr) {
    CArray<CPPSetup>& setups = Database->SetupInfo;
    for (int32_t i = 0; i < setups.GetSize(); ++i) {
      if (setups[i].GetSetupIndex() == SetupIndex) {
        CurrentSetup = &setups[i];
        break;
      }
    }
    SetupCount = setups.GetSize();
  }

  if (CurrentSetup != nullptr) {
    SetupName = CurrentSetup->GetSetupName();
    MachineModel = CurrentSetup->GetMachineModel();
    ControlType = CurrentSetup->GetControlType();
    ControlName = ControlTypeName(ControlType, ControlName);
  }

  if (Database != nullptr) SetMaterialDefaults();
  ProgramExtension = ".PRG";
  if (Database != nullptr) MakeProgramNames();

  TotalSteps = stepCount;
  StepCount = static_cast<int16_t>(stepCount + 1);
  // The appended default step becomes the last record of the program file.
  if (Steps != nullptr)
    Steps->SetSize(StepCount);
  else if (RunSteps != nullptr)
    AppendedStep.SetSize(1);

  if (Database != nullptr) SetupToolNames();
  SetCreationDate();
  ShowBrowseButton = showBrowseButton;
}

CPPProgramDlg::~CPPProgramDlg() = default;

// The caller's run array is asked afresh each time: it is the caller's to change.
int32_t CPPProgramDlg::StepTotal() const {
  return Steps != nullptr ? Steps->GetSize() : RunStepCount + AppendedStep.GetSize();
}

const CPPStepInfo& CPPProgramDlg::StepAt(int32_t index) const {
  if (Steps != nullptr) return (*Steps)[index];
  return index < RunStepCount ? RunSteps[index] : AppendedStep[index - RunStepCount];
}

bool CPPProgramDlg::OnInitDialog() {
  if (Unit == 1) {
    Thickness = static_cast<float>(Thickness * kMillimetreToInch);
    if (IsVelantourFamily(ControlType)) Hardness = static_cast<float>(Hardness * kInchHardnessFactor);
  }
  CDialog::OnInitDialog();
  FillMaterialList();
  if (CWnd* browse = GetDlgItem(IDC_BROWSE)) browse->ShowWindow(ShowBrowseButton != 0 ? SW_SHOW : SW_HIDE);
  return true;
}

void CPPProgramDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_PART_REFERENCE, PartRefEdit);
  DDX_Control(dx, IDC_PROGRAM_NAME, ProgramNameEdit);
  DDX_Control(dx, IDC_MATERIAL_LIST, MaterialCombo);

  DDX_Text(dx, IDC_SETUP_NAME, SetupName);
  DDX_Text(dx, IDC_CONTROL_TYPE, ControlName);
  DDX_Text(dx, IDC_MACHINE_MODEL, MachineModel);
  DDX_Text(dx, IDC_FILE_NAME, FileName);
  DDX_Text(dx, IDC_PROGRAM_NAME, ProgramName);
  DDX_Text(dx, IDC_PART_REFERENCE, PartReference);
  DDX_Text(dx, IDC_TOTAL_STEPS, TotalSteps);
  DDX_Text(dx, IDC_THICKNESS, Thickness);
  DDX_Text(dx, IDC_MATERIAL_NAME, MaterialName);
  DDX_Text(dx, IDC_MATERIAL_NUMBER, MaterialNumber);
  DDX_Text(dx, IDC_PUNCH_NAME, PunchName);
  DDX_Text(dx, IDC_DIE_NAME, DieName);
  DDX_Text(dx, IDC_HOLDER_NAME, HolderName);
  DDX_Text(dx, IDC_HOLDER_REV, HolderRev);
  DDX_Text(dx, IDC_SPACER_NAME, SpacerName);
  DDX_Text(dx, IDC_DIE_REV, DieRev);
  DDX_Text(dx, IDC_PUNCH_REV, PunchRev);
  DDX_Text(dx, IDC_CREATION_DATE, CreationDate);

  // The converted tool names fit the header's six-character fields.
  DDX_Text(dx, IDC_CONV_PUNCH, ConvPunchName);
  DDV_MaxChars(dx, ConvPunchName, 6);
  DDX_Text(dx, IDC_CONV_DIE, ConvDieName);
  DDV_MaxChars(dx, ConvDieName, 6);
  DDX_Text(dx, IDC_CONV_HOLDER, ConvHolderName);
  DDV_MaxChars(dx, ConvHolderName, 6);
  DDX_Text(dx, IDC_CONV_SPACER, ConvSpacerName);
  DDV_MaxChars(dx, ConvSpacerName, 6);

  // The limits of the control type; a type other than 0, 2 and 7 has none.
  const bool velantour = IsVelantourFamily(ControlType);
  const bool ex = ControlType == 0;

  DDX_Text(dx, IDC_CONV_DIE, ConvDieName);
  if (velantour) DDV_MaxChars(dx, ConvDieName, 6);
  if (ex) DDV_MaxChars(dx, ConvDieName, 50);

  DDX_Text(dx, IDC_PROGRAM_NAME, ProgramName);
  if (velantour) DDV_MaxChars(dx, ProgramName, 6);
  if (ex) DDV_MaxChars(dx, ProgramName, 50);

  DDX_Text(dx, IDC_PART_REFERENCE, PartReference);
  if (velantour) DDV_MaxChars(dx, PartReference, 13);
  if (ex) DDV_MaxChars(dx, PartReference, 50);

  DDX_Text(dx, IDC_HARDNESS, Hardness);
  if (velantour) DDV_MinMaxFloat(dx, Hardness, 1.0f, Unit == 1 ? 1446.0f : 1000.0f);
  if (ex) DDV_MinMaxFloat(dx, Hardness, 1.0f, 1000.0f);
}

const MessageMapEntry* CPPProgramDlg::GetMessageMap() const {
  static const MessageMapEntry kMap[] = {
      ON_BN_CLICKED(IDC_BROWSE, CPPProgramDlg::OnChooseFolder),
      ON_CBN_SELCHANGE(IDC_MATERIAL_LIST, CPPProgramDlg::OnMaterialChange),
      END_MESSAGE_MAP_ENTRY,
  };
  return kMap;
}

void CPPProgramDlg::OnOK() {
  if (!UpdateData(true)) return;
  // Only the BandR control takes these programs; for the others nothing is
  // stored (CreateProgram refuses them).
  if (ControlType == 7 && HasSetup()) {
    SerialClaimed = false;
    if (!ClaimSerial(true)) return;
    SerialClaimed = true;
  }
  EndDialog(IDOK);
}

int32_t CPPProgramDlg::CreateProgram() {
  ProgramName.TrimRight();
  pp::MakeUpperLatin1(&ProgramName);
  PartReference.TrimRight();
  pp::MakeUpperLatin1(&PartReference);
  // Only the BandR control takes these programs.
  if (ControlType != 7 || !HasSetup()) return 0;
  // The serial is used up even when the file then cannot be written. One
  // that could not be stored would be proposed again: no program gets it.
  if (!SerialClaimed) {
    ClaimSerial(false);
    SerialClaimed = true;
  }
  if (!FailureDetail.IsEmpty()) return 0;
  return WriteProgramFile();
}
