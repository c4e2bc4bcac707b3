/*
 * Sets up the job database and the fake platform that the dialog tests share, and builds dialogs
 * from them. The constructor installs the fakes and fills a fresh database; a test then adjusts
 * setups, tools or counter values and calls MakeDialog, which hands the database's present state
 * to the dialog. Changes a test wants the dialog to start from therefore come before that call.
 * The database is one global instance, so it is reset both before and after each test.
 */
#include "DialogFixture.h"

#include <cstring>

#include "driver/JobForRun.h"

namespace pp::test {

namespace {
// Coined steps have no bend data to compute, so creating a program needs no
// material tables or machines.
constexpr int32_t kCoined = 2;
}  // namespace

// m_platform is declared after the fakes, so they exist when it receives them here and outlive it
// at the end.
DialogFixture::DialogFixture() {
  m_platform.Use(clock).Use(store).Use(files).Use(ui);
  pp::testing::ResetPPDBInstance();
  CPPDB& db = Db();
  db.Unit = 0;
  db.PartFilePath = "/jobs/bracket.kvt";
  db.TableFolder = "/tables";
  db.ToolNameFile = kToolFile;
  db.MaterialThickness = 2.0f;
  db.MaterialTensile = 45.0f;
  db.MaterialCode = 1;
  AddSetup(0, 7);
  store.CreateKey(kCounterKey);
  files.AddFolder("/jobs");
}

// This body runs before the members are destroyed, so the database is reset while the fakes are
// still installed.
DialogFixture::~DialogFixture() { pp::testing::ResetPPDBInstance(); }

// The reference is to the element in the database's array, not to the local setup. Use it before
// the array changes again.
CPPSetup& DialogFixture::AddSetup(int32_t index, int32_t controlType, const char* name, const char* model) {
  CPPSetup setup;
  setup.SetSetupIndex(index);
  setup.SetControlType(controlType);
  setup.SetSetupName(name);
  setup.SetMachineModel(model);
  return Db().SetupInfo[Db().SetupInfo.Add(setup)];
}

void DialogFixture::SetControlType(int32_t controlType) {
  for (int32_t i = 0; i < Db().SetupInfo.GetSize(); ++i) Db().SetupInfo[i].SetControlType(controlType);
}

void DialogFixture::AddTool(const char* name, int32_t sectional, const char* category, int32_t smallOrLarger) {
  CPPTool tool;
  tool.SetToolName(name);
  tool.SetSectional(sectional);
  tool.SetCategory(category);
  tool.SetSmallorLarger(smallOrLarger);
  Db().ToolInfo.Add(tool);
}

// Put fills the store without adding to store.writes, so a test can still check that the dialog
// wrote nothing.
void DialogFixture::StoreCounter(const std::string& serial, const std::string& month, const std::string& day) {
  store.Put(kCounterKey, "Serial Number", serial);
  store.Put(kCounterKey, "Serial Month", month);
  store.Put(kCounterKey, "Serial Day", day);
}

std::string DialogFixture::StoredValue(const char* name) const {
  std::string bytes;
  return store.Get(kCounterKey, name, &bytes) ? bytes : std::string("(missing)");
}

// The ids start zeroed and at most 31 of 32 characters are copied, so each stays terminated. Slots
// 3 and 5 stay empty, and only the first three slots can be reversed.
CPPStepInfo DialogFixture::Step(const StepTools& tools) {
  char ids[6][32] = {};
  std::strncpy(ids[0], tools.punch, 31);
  std::strncpy(ids[1], tools.die, 31);
  std::strncpy(ids[2], tools.holder, 31);
  std::strncpy(ids[4], tools.spacer, 31);
  const bool reverse[6] = {tools.punchReversed, tools.dieReversed, tools.holderReversed, false, false, false};
  CPPStepInfo step;
  step.SetBendType(kCoined);
  step.SetToolID(ids);
  step.SetTollReverse(reverse);
  return step;
}

void DialogFixture::DefaultSteps(CArray<CPPStepInfo>& steps, int32_t count) {
  steps.RemoveAll();
  for (int32_t i = 0; i < count; ++i) {
    CPPStepInfo step;
    step.SetBendType(kCoined);
    step.SetNumberInSquence(i + 1);
    steps.Add(step);
  }
}

std::unique_ptr<CPPProgramDlg> DialogFixture::MakeDialog(const CArray<CPPStepInfo>& steps, int32_t setupIndex,
                                                         int32_t programCounter, int32_t showBrowseButton) {
  // As the generation driver hands the job over.
  const CPPSetup* setup = SetupOf(Db(), setupIndex);
  // A fatal assertion cannot be used in a function that returns a value, so the failure is
  // recorded and the caller gets null.
  if (setup == nullptr) {
    ADD_FAILURE() << "no setup has the index " << setupIndex;
    return nullptr;
  }
  // The dialog reads the steps in the caller's array, which must outlive it. An empty array has no
  // first element to point to, so null is passed.
  return std::make_unique<CPPProgramDlg>(DialogJobOf(Db(), *setup), setupIndex, programCounter,
                                         steps.GetSize() > 0 ? &steps[0] : nullptr, steps.GetSize(),
                                         showBrowseButton);
}

// The step goes into the member run, not a local array, so it lives as long as the dialog needs
// it. Whatever run held is replaced.
std::unique_ptr<CPPProgramDlg> DialogFixture::MakeDialog() {
  DefaultSteps(run, 1);
  return MakeDialog(run);
}

}  // namespace pp::test
