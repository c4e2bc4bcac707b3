/*
 * Carries one run's header data from the job, through the operator's edits, to the
 * ConfirmedHeader. The constructor fills the members, DoDataExchange moves them to and from the
 * controls and checks their limits, and CreateProgram copies them out. The serial links the last
 * two steps: OnOK claims it and sets SerialClaimed, which keeps CreateProgram from claiming a
 * second one, while m_claimed holds the outcome until CreateProgram waits for it or passes it on.
 */
#include "dialog/CPPProgramDlg.h"

#include "model/ControlTypes.h"
#include "platform/DataExchange.h"
#include "platform/Latin1Names.h"
#include "resources/StringTable.h"

// The job is copied, but `runSteps` is kept as a pointer, so the steps must outlive the dialog.
CPPProgramDlg::CPPProgramDlg(const pp::dialog::DialogJob& job, int32_t setupIndex, int32_t programCounter,
                             const CPPStepInfo* runSteps, int32_t stepCount, int32_t showBrowseButton)
    : CDialog(IDD_PROGRAM_DIALOG),
      Unit(job.unit),
      ControlType(job.setup->GetControlType()),
      SetupCount(job.setupCount),
      ShowBrowseButton(showBrowseButton),
      SetupName(job.setup->GetSetupName()),
      ControlName("B-and-R"),
      MachineModel(job.setup->GetMachineModel()),
      TotalSteps(stepCount),
      Thickness(0),
      MaterialNumber(0),
      Hardness(0),
      NextSerial(0),
      SerialMonth(0),
      SerialDay(0),
      SetupIndex(setupIndex),
      ProgramCounter(programCounter),
      m_job(job),
      m_runSteps(runSteps),
      m_runStepCount(stepCount) {
  // A type the library does not know keeps "B-and-R".
  if (const char* name = pp::RulesOf(ControlType).name) ControlName = name;
  SetMaterialDefaults();
  // MakeProgramNames appends the extension, so it is set first: part file "C:\jobs\a.kvt" gives
  // "C:\jobs\a.PRG", or "a.S1P2.PRG" in that folder for setup index 0 and program counter 1 of a
  // job with several setups.
  ProgramExtension = ".PRG";
  MakeProgramNames();
  SetupToolNames();
  SetCreationDate();
}

CPPProgramDlg::~CPPProgramDlg() = default;

bool CPPProgramDlg::OnInitDialog() {
  // FillMaterialList needs MaterialCombo bound to its control, which the data exchange does, so
  // the base class goes first.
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
  const pp::ControlTypeRules& rules = pp::RulesOf(ControlType);

  // Exchanged a second time so that the check directly follows its own field; the program name and
  // part reference below do the same. A width of 0 means no limit.
  DDX_Text(dx, IDC_CONV_DIE, ConvDieName);
  if (rules.convertedDieWidth > 0) DDV_MaxChars(dx, ConvDieName, rules.convertedDieWidth);

  DDX_Text(dx, IDC_PROGRAM_NAME, ProgramName);
  if (rules.programNameWidth > 0) DDV_MaxChars(dx, ProgramName, rules.programNameWidth);

  DDX_Text(dx, IDC_PART_REFERENCE, PartReference);
  if (rules.partReferenceWidth > 0) DDV_MaxChars(dx, PartReference, rules.partReferenceWidth);

  DDX_Text(dx, IDC_HARDNESS, Hardness);
  // Hardness is held in the shown unit, so the limit must be too. Where there is a limit, a
  // hardness of 0 fails, as the range starts at 1.
  const float hardnessLimit = Unit == 1 ? rules.hardnessLimitInch : rules.hardnessLimit;
  if (hardnessLimit > 0) DDV_MinMaxFloat(dx, Hardness, 1.0f, hardnessLimit);
}

const MessageMapEntry* CPPProgramDlg::GetMessageMap() const {
  static const MessageMapEntry kMap[] = {
      ON_BN_CLICKED(IDC_BROWSE, CPPProgramDlg::OnChooseFolder),
      ON_CBN_SELCHANGE(IDC_MATERIAL_LIST, CPPProgramDlg::OnMaterialChange),
      END_MESSAGE_MAP_ENTRY,
  };
  return kMap;
}

// Each early return skips EndDialog and leaves the dialog open.
void CPPProgramDlg::OnOK() {
  if (!UpdateData(true)) return;
  // Only the control that takes these programs uses a serial; for the
  // others nothing is stored (CreateProgram refuses them).
  if (pp::RulesOf(ControlType).writesPrograms) {
    // Stays false when the claim is turned down, so the next press claims again.
    SerialClaimed = false;
    if (!ClaimSerial(true)) return;
    // Also reached when the counter could not be locked: that failure waits in m_claimed for
    // CreateProgram to report.
    SerialClaimed = true;
  }
  EndDialog(IDOK);
}

pp::Status CPPProgramDlg::CreateProgram(pp::assembly::ConfirmedHeader* header, pp::PendingStatus* serialStored) {
  ProgramName.TrimRight();
  pp::MakeUpperLatin1(&ProgramName);
  PartReference.TrimRight();
  pp::MakeUpperLatin1(&PartReference);
  // Both refusals come before the claim, so a program that cannot be made uses up no serial here.
  if (!m_prepared.Ok()) return m_prepared;
  if (!pp::RulesOf(ControlType).writesPrograms) {
    CString text;
    text.FormatMessageId(pp::resources::IDS_WRITES_NO_PROGRAMS, ControlType);
    return pp::Status::Failure(text, pp::resources::IDS_WRITES_NO_PROGRAMS);
  }
  // The serial is used up even when the file then cannot be written. One
  // that could not be stored would be proposed again: no program gets it.
  if (!SerialClaimed) {
    // The result can be ignored, because a claim is turned down only for a name the operator has
    // seen. It may change ProgramName, so the header is filled afterwards.
    ClaimSerial(false);
    SerialClaimed = true;
  }
  // An outcome already known is judged here even if the caller offered `serialStored`, which is
  // then left as it was.
  if (serialStored == nullptr || m_claimed.Settled()) {
    const pp::Status& claimed = m_claimed.Wait();
    if (!claimed.Ok()) return claimed;
  } else {
    *serialStored = std::move(m_claimed);
  }
  header->programName = ProgramName;
  header->partReference = PartReference;
  // Thickness and hardness go out as shown, not converted back: in an inch job of control type 7,
  // a listed hardness of 400 leaves as 578.4.
  header->thickness = Thickness;
  header->materialName = MaterialName;
  header->materialNumber = MaterialNumber;
  header->hardness = Hardness;
  header->convPunchName = ConvPunchName;
  header->convDieName = ConvDieName;
  header->convHolderName = ConvHolderName;
  header->convSpacerName = ConvSpacerName;
  header->punchRev = PunchRev;
  header->holderRev = HolderRev;
  header->dieRev = DieRev;
  header->creationDate = CreationDate;
  // Success here does not cover a store handed over still pending.
  return pp::Status();
}
