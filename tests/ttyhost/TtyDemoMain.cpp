// tty_demo: a small host for the terminal operator interface. It shows a
// dialog on template 12957 with a few transfers, checks and handlers, so the
// tests can drive the interface in a real pseudo-terminal.
//
//   tty_demo --out DIR [--file PATH] [--setup NAME] [--dialogs N] [--no-browse] [--throw-in-browse]
//
// NAME is the setup name the dialog shows, as the library's 8-bit text.
//
// Every dialog that is confirmed leaves DIR/result-K.txt (K from 1) with the
// members as confirmed, and is followed by a message box outside the dialog.
// DIR/status.txt gets one line per dialog ("dialog K: RESULT"), then "done",
// or "exception: TEXT" when an exception left a dialog. The operator
// interface is the one PPDRIVER_UI names.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include "ppdriver/CString.h"
#include "platform/Controls.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/FolderBrowser.h"
#include "platform/MessageBox.h"
#include "platform/Path.h"
#include "operator/OperatorInterfaceFactory.h"

namespace {

// `out` is the one option without a default, and ParseOptions refuses a command line that leaves
// it empty.
struct Options {
  std::string out;
  std::string file = "/tmp/out/bracket.PRG";
  std::string setup = "Setup 1";
  int dialogs = 1;
  bool browse = true;
  bool throwInBrowse = false;
};

// The public members are the dialog's model: their initial values are what the form first shows,
// and WriteResult reads them after a confirmed DoModal. DoDataExchange pairs them with control
// ids. UpdateData(true) carries the controls into the members and UpdateData(false) carries the
// members back, so a handler's order of these calls decides whether typed text survives.
class DemoDialog : public CDialog {
 public:
  explicit DemoDialog(const Options& options) : CDialog(12957), m_options(options) {
    FileName = options.file.c_str();
    SetupName = options.setup.c_str();
  }

  CString SetupName;
  CString ControlName = "BandR";
  CString MachineModel = "PB-100";
  CString FileName;
  CString ProgramName = "PRG001";
  CString PartReference = "BRACKET";
  int32_t TotalSteps = 3;
  CString CreationDate = "01/02/25";
  float Thickness = 2.0f;
  CString MaterialName = "C.R.S.";
  int16_t MaterialNumber = 1;
  float Hardness = 40.0f;
  CString PunchName = "P-88";
  CString DieName = "D-12";
  CString HolderName = "H-1";
  CString SpacerName = "S-5";
  CString PunchRev = "R";
  CString DieRev = "";
  CString HolderRev = "";
  CString ConvPunchName = "P88";
  CString ConvDieName = "D12";
  CString ConvHolderName = "H1";
  CString ConvSpacerName = "S5";
  CComboBox MaterialCombo;

  bool OnInitDialog() override {
    // The base call comes first because its data exchange binds MaterialCombo to control 1009; the
    // list can't be filled before that.
    CDialog::OnInitDialog();
    const char* const materials[] = {"C.R.S.", "AL1", "AL2", "S.S."};
    for (int i = 0; i < 4; ++i) MaterialCombo.InsertString(i, materials[i]);
    // Searching from -1 covers the list from its first entry, so the default "C.R.S." selects
    // index 0.
    MaterialCombo.SelectString(-1, MaterialName);
    if (!m_options.browse) GetDlgItem(1005)->ShowWindow(SW_HIDE);
    return true;
  }

 protected:
  // The same calls run in both directions, and `dx` says which. A new field needs its id here, or
  // neither UpdateData call will move it.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1009, MaterialCombo);
    DDX_Text(dx, 1000, SetupName);
    DDX_Text(dx, 1003, ControlName);
    DDX_Text(dx, 1002, MachineModel);
    DDX_Text(dx, 1001, FileName);
    DDX_Text(dx, 1080, ProgramName);
    DDX_Text(dx, 1081, PartReference);
    DDX_Text(dx, 1089, TotalSteps);
    DDX_Text(dx, 1082, Thickness);
    DDX_Text(dx, 1083, MaterialName);
    DDX_Text(dx, 1094, MaterialNumber);
    DDX_Text(dx, 1085, PunchName);
    DDX_Text(dx, 1086, DieName);
    DDX_Text(dx, 1087, HolderName);
    DDX_Text(dx, 1111, HolderRev);
    DDX_Text(dx, 1088, SpacerName);
    DDX_Text(dx, 1109, DieRev);
    DDX_Text(dx, 1110, PunchRev);
    DDX_Text(dx, 1100, CreationDate);
    DDX_Text(dx, 1011, ConvPunchName);
    DDV_MaxChars(dx, ConvPunchName, 6);
    DDX_Text(dx, 1012, ConvDieName);
    DDV_MaxChars(dx, ConvDieName, 6);
    DDX_Text(dx, 1013, ConvHolderName);
    DDV_MaxChars(dx, ConvHolderName, 6);
    DDX_Text(dx, 1014, ConvSpacerName);
    DDV_MaxChars(dx, ConvSpacerName, 6);
    // ProgramName and PartReference were already transferred above. Repeating the transfer puts
    // each length check directly after its own field's exchange, the order MFC asks for so that a
    // refusal points at the right control.
    DDX_Text(dx, 1080, ProgramName);
    DDV_MaxChars(dx, ProgramName, 6);
    DDX_Text(dx, 1081, PartReference);
    DDV_MaxChars(dx, PartReference, 13);
    DDX_Text(dx, 1084, Hardness);
    DDV_MinMaxFloat(dx, Hardness, 1.0f, 1000.0f);
  }

  const MessageMapEntry* GetMessageMap() const override {
    // Static, because the caller gets a pointer to the table and uses it after this method has
    // returned. The end entry stops the search.
    static const MessageMapEntry kMap[] = {
        ON_BN_CLICKED(1005, DemoDialog::OnChooseFolder),
        ON_CBN_SELCHANGE(1009, DemoDialog::OnMaterialChange),
        END_MESSAGE_MAP_ENTRY,
    };
    return kMap;
  }

 private:
  // Choosing "AL1" gives index 1, so MaterialName becomes "AL1", Hardness 33 and MaterialNumber 2.
  // The controls aren't read first, so the final UpdateData(false) also puts the members' values
  // over text that was typed but not yet transferred: a typed program name goes back to "PRG001"
  // if no earlier transfer stored it.
  void OnMaterialChange() {
    MaterialCombo.GetLBText(MaterialCombo.GetCurSel(), MaterialName);
    struct Row {
      const char* name;
      float hardness;
      int16_t number;
    };
    const Row rows[] = {{"C.R.S.", 40, 1}, {"AL1", 33, 2}, {"AL2", 40, 3}, {"S.S.", 60, 4}};
    for (const Row& row : rows) {
      if (MaterialName == row.name) {
        Hardness = row.hardness;
        MaterialNumber = row.number;
      }
    }
    UpdateData(false);
  }

  void OnChooseFolder() {
    // Reads the form first, so that edits made before the button was pressed are in the members
    // when UpdateData(false) rewrites every field below.
    UpdateData(true);
    // Thrown inside a message handler, so the exception has to pass through DoModal before main
    // catches it.
    if (m_options.throwInBrowse) throw std::runtime_error("the folder choice failed");
    CString file = FileName;
    file.TrimRight();
    const int32_t at = pp::path::LastSeparator(file);
    // For "/tmp/out/bracket.PRG" the last separator is at 8, so the folder is the first nine
    // characters, "/tmp/out/", and the name is "bracket.PRG".
    const CString folder = file.Left(at + 1);
    const CString fileOnly = file.Mid(at + 1);
    CString chosen;
    if (!pp::BrowseForFolder("Select Folder:", folder, &chosen)) return;
    // The browser can report a choice and still hand back no path. That gets a message, while a
    // false return above ends quietly; both leave FileName as it was.
    if (chosen.IsEmpty()) {
      AfxMessageBox("Folder name chosen is not valid.", MB_OK);
      return;
    }
    FileName = pp::path::Join(chosen, fileOnly);
    UpdateData(false);
  }

  // Held by reference, so the Options object must outlive the dialog; main's does.
  const Options& m_options;
};

// An option that needs a value but comes last matches no branch and fails the parse. A value is
// taken as it stands, even if it starts with dashes, and a repeated option keeps its last value.
bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--out" && hasValue) {
      options->out = argv[++i];
    } else if (arg == "--file" && hasValue) {
      options->file = argv[++i];
    } else if (arg == "--setup" && hasValue) {
      options->setup = argv[++i];
    } else if (arg == "--dialogs" && hasValue) {
      options->dialogs = std::atoi(argv[++i]);
    } else if (arg == "--no-browse") {
      options->browse = false;
    } else if (arg == "--throw-in-browse") {
      options->throwInBrowse = true;
    } else {
      return false;
    }
  }
  // atoi gives 0 for text that isn't a number, so "--dialogs abc" is refused here along with 0 and
  // negative counts.
  return !options->out.empty() && options->dialogs > 0;
}

void WriteResult(const std::string& path, const DemoDialog& d) {
  std::ofstream out(path);
  out << "ProgramName=" << d.ProgramName.GetString() << "\n"
      << "PartReference=" << d.PartReference.GetString() << "\n"
      << "MaterialName=" << d.MaterialName.GetString() << "\n"
      << "MaterialNumber=" << d.MaterialNumber << "\n"
      << "Hardness=" << d.Hardness << "\n"
      << "FileName=" << d.FileName.GetString() << "\n"
      << "ConvDieName=" << d.ConvDieName.GetString() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr, "usage: tty_demo --out DIR [--file PATH] [--setup NAME] [--dialogs N] [--no-browse] [--throw-in-browse]\n");
    return 2;
  }
  // The stream creates the file but not its folder, so DIR must exist beforehand.
  std::ofstream status(options.out + "/status.txt");
  // Dialogs without a generation: the interface PPDRIVER_UI names, as a
  // generation would install it.
  pp::InstallDefaultOperatorInterface();
  try {
    for (int k = 1; k <= options.dialogs; ++k) {
      // A new dialog each round starts from the default values again; edits confirmed in one don't
      // show in the next.
      DemoDialog dialog(options);
      const int result = dialog.DoModal();
      // Flushed before the message box opens, so a test can read this result while the program is
      // still waiting for the operator.
      status << "dialog " << k << ": " << result << "\n" << std::flush;
      // Any other result leaves no file, and the loop goes on to the next dialog.
      if (result == IDOK) {
        WriteResult(options.out + "/result-" + std::to_string(k) + ".txt", dialog);
        AfxMessageBox("The program is created:\n" + dialog.FileName);
      }
    }
  } catch (const std::exception& e) {
    // The dialog that threw has no result line of its own, and the remaining ones don't run. Exit
    // code 3 keeps this apart from 2, a bad command line.
    status << "exception: " << e.what() << "\n";
    return 3;
  }
  status << "done\n";
  return 0;
}
