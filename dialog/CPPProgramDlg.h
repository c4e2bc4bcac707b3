// The program creation dialog "Postprocessor Program Creation Dialog:"
// (template 12957), shown once per run of steps that share a setup.
//
// The constructor gathers the header data of the program; the operator checks
// and edits them; CreateProgram then writes the program file. Each group of
// operations lives in its own file:
//   CPPProgramDlg.cpp      construction, OnInitDialog, data exchange, OnOK, CreateProgram
//   ProgramNaming.cpp      MakeProgramNames, ProposalFor, Propose, SetCreationDate
//   SerialCounter.cpp      ReadSerialCounter, StoreSerialCounter, ClaimSerial, IsWow64
//   ToolNames.cpp          SetupToolNames, ConvertToolName
//   MaterialSelection.cpp  SetMaterialDefaults, FillMaterialList, OnMaterialChange
//   OutputFolder.cpp       OnChooseFolder
//   StepBendData.cpp       CalcStepBendData, GetMachineInput, GetBendInput, ShowBendWarnings
//   WriteProgramFile.cpp   WriteProgramFile, SetGaugeValues
#ifndef PPDRIVER_DIALOG_CPPPROGRAMDLG_H
#define PPDRIVER_DIALOG_CPPPROGRAMDLG_H

#include <cstdint>

#include "benddata/BendInput.h"
#include "benddata/BendResult.h"
#include "benddata/MachineInput.h"
#include "ppdriver/CPPSetup.h"
#include "ppdriver/CPPStepInfo.h"
#include "ppdriver/CArray.h"
#include "ppdriver/CString.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"

class CPPBendCalc;
class CPPDB;
class CPPMachine;
class CPPTool;

namespace pp::dialog {
class ToolIndex;
}

// Control numbers of template 12957.
enum ProgramDlgControl : int {
  IDC_SETUP_NAME = 1000,
  IDC_FILE_NAME = 1001,
  IDC_MACHINE_MODEL = 1002,
  IDC_CONTROL_TYPE = 1003,
  IDC_BROWSE = 1005,
  IDC_MATERIAL_LIST = 1009,
  IDC_CONV_PUNCH = 1011,
  IDC_CONV_DIE = 1012,
  IDC_CONV_HOLDER = 1013,
  IDC_CONV_SPACER = 1014,
  IDC_PROGRAM_NAME = 1080,
  IDC_PART_REFERENCE = 1081,
  IDC_THICKNESS = 1082,
  IDC_MATERIAL_NAME = 1083,
  IDC_HARDNESS = 1084,
  IDC_PUNCH_NAME = 1085,
  IDC_DIE_NAME = 1086,
  IDC_HOLDER_NAME = 1087,
  IDC_SPACER_NAME = 1088,
  IDC_TOTAL_STEPS = 1089,
  IDC_MATERIAL_NUMBER = 1094,
  IDC_CREATION_DATE = 1100,
  IDC_DIE_REV = 1109,
  IDC_PUNCH_REV = 1110,
  IDC_HOLDER_REV = 1111,
};

constexpr uint32_t IDD_PROGRAM_DIALOG = 12957;

class CPPProgramDlg : public CDialog {
 public:
  // One dialog for the run `steps` (owned by the caller) of `stepCount` bend
  // steps with setup index `setupIndex`, the `programCounter`-th run of this
  // generation. Appends one default step to `steps`.
  CPPProgramDlg(int32_t setupIndex, int32_t programCounter, int32_t stepCount, CArray<CPPStepInfo>* steps,
                int32_t showBrowseButton);
  // The same for a run that stays where the caller keeps it: the `stepCount`
  // steps from `runSteps` are only read, never copied or changed, and the
  // dialog holds the appended default step itself.
  CPPProgramDlg(int32_t setupIndex, int32_t programCounter, const CPPStepInfo* runSteps, int32_t stepCount,
                int32_t showBrowseButton);
  ~CPPProgramDlg() override;

  // False when no setup of the job carries the run's setup index: the dialog
  // must not be shown and no program can be created for the run.
  bool HasSetup() const { return CurrentSetup != nullptr; }

  // After a confirmed dialog: trims and upper-cases the program name and part
  // reference, refuses every control type but 7, and writes the program
  // file. The daily serial was stored when "Create..." was pressed (OnOK);
  // for a dialog confirmed without its modal run it is stored here. 1 when
  // the file was written, 0 otherwise, with FailureDetail saying why when
  // that is known (a serial that could not be locked or stored: nothing is
  // written).
  int32_t CreateProgram();

  bool OnInitDialog() override;
  // "Create...": the checks, then, for a control type 7 program, the claim
  // of its serial. When another program was given the proposed name while
  // the dialog was open and the operator kept it, the dialog proposes the
  // next free name instead, says so and stays open (a failed check on the
  // program name); otherwise it closes with IDOK.
  void OnOK() override;

  // The program's steps, the appended default step last.
  int32_t StepTotal() const;
  const CPPStepInfo& StepAt(int32_t index) const;

  // Program naming and the daily serial counter.
  void MakeProgramNames();
  int32_t ReadSerialCounter(int32_t& serial, int32_t& month, int32_t& day);
  int32_t StoreSerialCounter(int32_t serial, int32_t month, int32_t day);
  void SetCreationDate();

  // Tool names and their converted forms.
  void SetupToolNames();
  CString ConvertToolName(CString name, int32_t sectional);

  // Material and output folder.
  void SetMaterialDefaults();
  void FillMaterialList();
  void OnMaterialChange();
  void OnChooseFolder();

  // The program file and the bend data of its steps.
  int32_t WriteProgramFile();
  void SetGaugeValues(int32_t axis, float x, float y, float z);
  void CalcStepBendData(CPPStepInfo& step, CPPSetup& setup);
  // The same for one step of a program being written: the engine and the
  // setup's machine serve the whole program, the step is only read, and the
  // depth and force come back in `result`.
  void CalcStepBendData(const CPPStepInfo& step, const CPPSetup& setup, const CPPMachine& machine,
                        const pp::dialog::ToolIndex& tools, CPPBendCalc& engine, BendResult* result);
  void GetMachineInput(const CPPSetup& setup, const CPPMachine& machine, const CPPTool& punch, const CPPTool& die,
                       MachineInput& input);
  void GetBendInput(const CPPStepInfo& step, const CPPTool& die, BendInput& input);
  void ShowBendWarnings(int32_t stepNumber, const int32_t statuses[16]);

 private:
  CPPProgramDlg(int32_t setupIndex, int32_t programCounter, int32_t stepCount, CArray<CPPStepInfo>* steps,
                const CPPStepInfo* runSteps, int32_t showBrowseButton);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  const MessageMapEntry* GetMessageMap() const override;

 public:
  // The header data, in this order. Members are public: the operations of
  // the files above and the tests read and set them directly.
  CPPDB* Database;
  CPPSetup* CurrentSetup;
  CArray<CPPStepInfo>* Steps;  // the caller's run array, or null for a run left in place
  // A run left in place: its steps where the caller keeps them, and the
  // appended default step.
  const CPPStepInfo* RunSteps;
  int32_t RunStepCount;
  CArray<CPPStepInfo> AppendedStep;
  int32_t Unit;
  int32_t ControlType;
  int32_t SetupCount;
  CString ProgramExtension;
  CString OutputFolder;  // ends with a separator, or empty
  CString PartBaseName;
  int32_t ShowBrowseButton;
  float GaugeY1;
  float GaugeY2;
  float GaugeZ1;
  float GaugeZ2;
  float GaugeX1;
  float GaugeX2;
  CEdit PartRefEdit;
  CEdit ProgramNameEdit;
  CComboBox MaterialCombo;
  CString SetupName;
  CString ControlName;
  CString MachineModel;
  CString FileName;
  CString ProgramName;
  CString PartReference;
  int32_t TotalSteps;
  float Thickness;
  CString MaterialName;
  int16_t MaterialNumber;
  float Hardness;
  CString PunchName;
  CString DieName;
  CString HolderName;
  CString SpacerName;
  CString DieRev;
  CString PunchRev;
  CString CreationDate;
  CString ConvPunchName;
  CString ConvDieName;
  CString ConvHolderName;
  CString ConvSpacerName;
  CString HolderRev;
  int32_t NextSerial;
  int32_t SerialMonth;
  int32_t SerialDay;
  int32_t SetupIndex;
  int32_t ProgramCounter;
  int16_t StepCount;
  int16_t HardnessValue;
  // Fixed header values, written at offsets 65 to 120 and never changed.
  int32_t HeaderLong1;
  int16_t HeaderShort1;
  int16_t HeaderShort2;  // 9999
  int32_t HeaderLongs[10];
  int16_t HeaderShort3;  // 2
  int32_t HeaderLong2;
  // Why no program can come of this dialog, when that is known: the serial
  // counter could not be locked (for the proposal or at "Create...") or
  // stored, or a file failure (with the path and the system's reason). The
  // generation driver shows it as the second line of "program created
  // failed !": after construction it does not show the dialog at all.
  CString FailureDetail;

 private:
  // A program name and the counter values that creating it stores.
  struct NameProposal {
    CString name;
    int32_t nextSerial = 0;
    int32_t month = 0;
    int32_t day = 0;
  };
  // The name proposed for the stored counter `serial`, `month`, `day` today
  // (the UTC date).
  NameProposal ProposalFor(int32_t serial, int32_t month, int32_t day) const;
  // Takes `proposal` as the dialog's program name and next serial.
  void Propose(const NameProposal& proposal);
  // Reads the counter again and stores the serial after the one this program
  // takes, under the counter's lock for that moment only. False when the
  // proposed serial was taken meanwhile while the program name is still the
  // proposed one and `proposalSeen`: the dialog then proposes the next free
  // name (see OnOK). Without `proposalSeen` (nobody was shown the name) that
  // name is taken at once. True with FailureDetail set when the counter
  // could not be locked or stored.
  bool ClaimSerial(bool proposalSeen);

  // The name the dialog proposes now, and whether its serial was stored.
  NameProposal Proposal;
  bool SerialClaimed = false;
};

// True for a 32-bit process on 64-bit Windows: the serial counter then lives
// below "Software\Wow6432Node\".
bool IsWow64();

#endif
