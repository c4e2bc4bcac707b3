// The program creation dialog "Postprocessor Program Creation Dialog:"
// (template 12957), shown once per run of steps that share a setup.
//
// The constructor gathers the header data of the program from the job the
// generation driver hands it; the operator checks and edits them; after a
// confirmation CreateProgram hands the confirmed values back, and the
// program is assembled and written elsewhere. Each group of operations lives
// in its own file:
//   CPPProgramDlg.cpp      construction, OnInitDialog, data exchange, OnOK, CreateProgram
//   ProgramNaming.cpp      MakeProgramNames, ProposalFor, Propose, SetCreationDate
//   SerialCounter.cpp      ReadSerialCounter, StoreSerialCounter, ClaimSerial, IsWow64
//   ToolNames.cpp          SetupToolNames, ConvertToolName
//   MaterialSelection.cpp  SetMaterialDefaults, FillMaterialList, OnMaterialChange
//   OutputFolder.cpp       OnChooseFolder
#ifndef PPDRIVER_DIALOG_CPPPROGRAMDLG_H
#define PPDRIVER_DIALOG_CPPPROGRAMDLG_H

#include <cstdint>

#include "assembly/ProgramInputs.h"
#include "dialog/DialogJob.h"
#include "ppdriver/CPPStepInfo.h"
#include "ppdriver/CString.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/PendingStatus.h"
#include "platform/Status.h"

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
  // One dialog for the run of `stepCount` bend steps at `runSteps` (where the
  // caller keeps them; only read) with setup index `setupIndex`, the
  // `programCounter`-th run of this generation, of the job `job`.
  CPPProgramDlg(const pp::dialog::DialogJob& job, int32_t setupIndex, int32_t programCounter,
                const CPPStepInfo* runSteps, int32_t stepCount, int32_t showBrowseButton);
  ~CPPProgramDlg() override;

  // Whether the dialog may be shown: a failure when no name could be proposed
  // (the serial counter could not be locked); no program comes of it then.
  const pp::Status& Prepared() const { return m_prepared; }

  // After a confirmed dialog: trims and upper-cases the program name and part
  // reference, refuses every control type but 7, and hands the confirmed
  // header data to `*header`. The daily serial was claimed when "Create..."
  // was pressed (OnOK); for a dialog confirmed without its modal run it is
  // claimed here. A failure says why no program may be created: the control
  // type, or a serial that could not be locked or stored.
  //
  // The claimed serial is stored on a thread of its own. Without
  // `serialStored` CreateProgram waits for that store and fails when it
  // failed. With it, the store's outcome is handed over still pending: the
  // caller must wait for it (and give up the program when it failed) before
  // the program is put in place or any of its outcomes is shown, so that no
  // program ever takes a serial that was not stored for good.
  pp::Status CreateProgram(pp::assembly::ConfirmedHeader* header, pp::PendingStatus* serialStored = nullptr);

  // The part file path, as the folder button may have moved it.
  const CString& PartFilePath() const { return m_job.partFilePath; }

  bool OnInitDialog() override;
  // "Create...": the checks, then, for a control type 7 program, the claim
  // of its serial. When another program was given the proposed name while
  // the dialog was open and the operator kept it, the dialog proposes the
  // next free name instead, says so and stays open (a failed check on the
  // program name); otherwise it closes with IDOK.
  void OnOK() override;

  // Program naming and the daily serial counter. The counter not there is
  // no failure: nothing is read or stored then.
  void MakeProgramNames();
  pp::Status ReadSerialCounter(int32_t& serial, int32_t& month, int32_t& day);
  pp::Status StoreSerialCounter(int32_t serial, int32_t month, int32_t day);
  void SetCreationDate();

  // Tool names and their converted forms.
  void SetupToolNames();
  CString ConvertToolName(CString name, int32_t sectional);

  // Material and output folder.
  void SetMaterialDefaults();
  void FillMaterialList();
  void OnMaterialChange();
  void OnChooseFolder();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  const MessageMapEntry* GetMessageMap() const override;

 public:
  // The header data, in this order. Members are public: the operations of
  // the files above and the tests read and set them directly.
  int32_t Unit;
  int32_t ControlType;
  int32_t SetupCount;
  CString ProgramExtension;
  CString OutputFolder;  // ends with a separator, or empty
  CString PartBaseName;
  int32_t ShowBrowseButton;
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
  float Thickness;  // as shown: millimetres, or inches in an inch job
  CString MaterialName;
  int16_t MaterialNumber;
  float Hardness;  // as shown: times 1.446 in an inch job of control type 2 or 7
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
  // name is taken at once. True with m_claimed failed when the counter could
  // not be locked, or its store pending (failing when the counter could not
  // be stored).
  bool ClaimSerial(bool proposalSeen);

  pp::dialog::DialogJob m_job;
  const CPPStepInfo* m_runSteps;
  int32_t m_runStepCount;
  // The name the dialog proposes now, and whether its serial was stored.
  NameProposal Proposal;
  bool SerialClaimed = false;
  pp::Status m_prepared;  // why the dialog must not be shown
  pp::PendingStatus m_claimed;  // the serial's store, or why the serial could not be claimed
};

// True for a 32-bit process on 64-bit Windows: the serial counter then lives
// below "Software\Wow6432Node\".
bool IsWow64();

#endif
