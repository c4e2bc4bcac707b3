// The program creation dialog "Postprocessor Program Creation Dialog:"
// (template 12957), shown once per run of steps that share a setup.
//
// The constructor gathers the header data of the program; the operator checks
// and edits them; CreateProgram then writes the program file. Each group of
// operations lives in its own file:
//   CPPProgramDlg.cpp      construction, OnInitDialog, data exchange, CreateProgram
//   ProgramNaming.cpp      MakeProgramNames, SetCreationDate
//   SerialCounter.cpp      ReadSerialCounter, StoreSerialCounter, IsWow64
//   ToolNames.cpp          SetupToolNames, ConvertToolName
//   MaterialSelection.cpp  SetMaterialDefaults, FillMaterialList, OnMaterialChange
//   OutputFolder.cpp       OnChooseFolder
//   StepBendData.cpp       CalcStepBendData, GetMachineInput, GetBendInput, ShowBendWarnings
//   WriteProgramFile.cpp   WriteProgramFile, SetGaugeValues
#ifndef PPDRIVER_DIALOG_CPPPROGRAMDLG_H
#define PPDRIVER_DIALOG_CPPPROGRAMDLG_H

#include <cstdint>
#include <memory>

#include "benddata/BendInput.h"
#include "benddata/BendResult.h"
#include "benddata/MachineInput.h"
#include "ppdriver/CPPSetup.h"
#include "ppdriver/CPPStepInfo.h"
#include "ppdriver/CArray.h"
#include "ppdriver/CString.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/UserStore.h"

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
  // reference, refuses every control type but 7, stores the daily serial and
  // writes the program file. 1 when the file was written, 0 otherwise; a
  // serial that could not be stored shows CounterFailure and writes nothing.
  int32_t CreateProgram();

  bool OnInitDialog() override;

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
  // Why CreateProgram returned 0, when that is known: a file failure names
  // the path and the system's reason. The generation driver shows it as the
  // second line of "program created failed !".
  CString FailureDetail;

  // The daily serial counter's lock, held from ReadSerialCounter until
  // StoreSerialCounter has stored the next serial (or the dialog is gone),
  // so that no other program proposes the same name meanwhile.
  std::unique_ptr<pp::UserStoreLock> CounterLock;
  // Why the counter could not be locked or stored (the message shown); empty
  // when it could, or when there is no counter key at all.
  CString CounterFailure;

 private:
  // Takes CounterLock unless held. False, with CounterFailure set, when the
  // lock was not had; true when held or when the key does not exist.
  bool HoldCounterLock();
};

// True for a 32-bit process on 64-bit Windows: the serial counter then lives
// below "Software\Wow6432Node\".
bool IsWow64();

#endif
