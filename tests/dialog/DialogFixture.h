// A job database and fake platform services for the program creation
// dialog's tests: one BandR setup (index 0), a part file /jobs/bracket.kvt,
// 2 mm cold rolled steel, 9 April 2024 and an existing serial counter key.
// The steps it makes are coined, so no bend data is computed for them.
#ifndef PPDRIVER_TESTS_DIALOG_DIALOGFIXTURE_H
#define PPDRIVER_TESTS_DIALOG_DIALOGFIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialog/CPPProgramDlg.h"
#include "driver/CPPDB.h"
#include "ppdriver/CArray.h"
#include "support/FakeClock.h"
#include "support/FakeFileSystem.h"
#include "support/FakeUserStore.h"
#include "support/RecordingOperatorInterface.h"
#include "support/ScopedPlatform.h"

namespace pp::test {

constexpr const char* kCounterKey = "Software\\Grendavik\\QuarnelixCommon\\Default";
constexpr const char* kToolFile = "/jobs/tools.txt";

// The tools of one step, by slot name; empty slots stay empty.
struct StepTools {
  const char* punch = "";
  const char* die = "";
  const char* holder = "";
  const char* spacer = "";
  bool punchReversed = false;
  bool dieReversed = false;
  bool holderReversed = false;
};

class DialogFixture : public ::testing::Test {
 protected:
  DialogFixture();
  ~DialogFixture() override;

  CPPDB& Db() { return *GetPPDBInstance(); }

  // Adds a setup with `index` and `controlType`.
  CPPSetup& AddSetup(int32_t index, int32_t controlType, const char* name = "Setup", const char* model = "PB-100");
  // Replaces every setup's control type.
  void SetControlType(int32_t controlType);
  void AddTool(const char* name, int32_t sectional = 0, const char* category = "", int32_t smallOrLarger = 0);
  void SetConversionFile(const std::string& text) { files.AddTextFile(kToolFile, text); }
  // Stores the three counter values as the given bytes.
  void StoreCounter(const std::string& serial, const std::string& month, const std::string& day);
  std::string StoredValue(const char* name) const;

  static CPPStepInfo Step(const StepTools& tools);
  // Fills `steps` with `count` default steps, numbered 1, 2, ...
  static void DefaultSteps(CArray<CPPStepInfo>& steps, int32_t count);

  // A dialog for the run `steps` of setup index `setupIndex`, made as the
  // generation driver makes it.
  std::unique_ptr<CPPProgramDlg> MakeDialog(const CArray<CPPStepInfo>& steps, int32_t setupIndex = 0,
                                            int32_t programCounter = 0, int32_t showBrowseButton = 1);
  // A dialog for one default step.
  std::unique_ptr<CPPProgramDlg> MakeDialog();

  FakeClock clock;
  FakeUserStore store;
  FakeFileSystem files;
  RecordingOperatorInterface ui;
  CArray<CPPStepInfo> run;

 private:
  ScopedPlatform m_platform;
};

}  // namespace pp::test

#endif
