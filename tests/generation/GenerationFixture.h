// A job loaded through the exports, with fake clock and serial store and a
// recording operator, writing program files into a temporary folder.
#ifndef PPDRIVER_TESTS_GENERATION_GENERATIONFIXTURE_H
#define PPDRIVER_TESTS_GENERATION_GENERATIONFIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "driver/CPPDB.h"
#include "ppdriver/Exports.h"
#include "ppdriver/OperatorApi.h"
#include "support/EventRecorder.h"
#include "support/FakeClock.h"
#include "support/FileBytes.h"
#include "support/FakeUserStore.h"
#include "support/RecordingOperatorInterface.h"
#include "support/ScopedPlatform.h"
#include "support/TestPaths.h"

namespace pp::test {

// Tests put the stored serial values under this key before a run and read the number back from it
// afterwards.
constexpr const char* kSerialKey = "Software\\Grendavik\\QuarnelixCommon\\Default";

// Each test adds its setups and steps to the arrays below and then calls Generate, which hands
// them to the driver. Both ends of a test reset the driver's single instance, so no job carries
// over to the next one.
class GenerationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pp::testing::ResetPPDBInstance();
    platform.Use(clock).Use(store).Use(ui);
    clock.SetUtcDate({2024, 4, 9});
    clock.SetLocalTime({2024, 4, 9});
    SetUnit(0);
    SetMaterial_1(2.0f, 40.0f, 1);
    // The empty table folder and conversion file mean a plain job uses neither; a test that needs
    // them calls SetPathNames again.
    SetPathNames(CString(Part().c_str()), CString(""), CString(""));
    AddTool("P1", 0, 0);
    // The order matters: tests reach the die as tools[1].
    AddTool("D16", 16, 88);
    machines.SetSize(1);
    machines[0].SetUserMachineName("PB");
    machines[0].SetTonnage(1000);
    machines[0].SetMinTonnage(0);
    machines[0].SetMaxBendingLength(3000);
  }
  void TearDown() override { pp::testing::ResetPPDBInstance(); }

  std::string Part() const { return dir.File("bracket.kvt"); }

  // The reference points into the array, and a later AddTool may move the elements when it
  // resizes, so finish with it first.
  CPPTool& AddTool(const char* name, double vWidth, double angle) {
    const int32_t i = tools.GetSize();
    tools.SetSize(i + 1);
    tools[i].SetToolName(name);
    tools[i].SetVWidth(vWidth);
    tools[i].SetAngle(angle);
    tools[i].SetRadius(3);
    tools[i].SetPunchResistance(100000.0f);
    tools[i].SetDieResistance(100000.0f);
    return tools[i];
  }

  // Setups are numbered from 0 here but from 1 in AddStep: AddSetup(0) pairs with AddStep(1).
  CPPSetup& AddSetup(int32_t index, int32_t controlType = 7) {
    const int32_t i = setups.GetSize();
    setups.SetSize(i + 1);
    setups[i].SetSetupIndex(index);
    setups[i].SetControlType(controlType);
    setups[i].SetUserMachineName("PB");
    return setups[i];
  }

  // A step of setup `hostSetupIndex` (as the host counts, from 1) with the
  // punch P1 and the die D16; Mode 1 unless `computed`.
  CPPStepInfo& AddStep(int32_t hostSetupIndex, bool computed = false) {
    const int32_t i = steps.GetSize();
    steps.SetSize(i + 1);
    CPPStepInfo& s = steps[i];
    s.SetSetupIndex(hostSetupIndex);
    // Numbers run on across setups, so the first step of a second setup does not start again at 1.
    s.SetNumberInSquence(i + 1);
    // Only mode 0 steps get a calculated depth and force; mode 1 keeps the values the test sets.
    s.SetMode(computed ? 0 : 1);
    s.SetBendAngle(90.0f);
    s.SetBendLength(1000.0f, 0);
    char ids[6][32] = {"P1", "D16"};
    s.SetToolID(ids);
    return s;
  }

  // Loads everything and generates; the buffer starts as "untouched".
  bool Generate() {
    InitToolInfo(&tools);
    InitSetupInfo(&setups);
    InitMachineInfo(&machines);
    InitPPSequence(&steps);
    // A failed run can then be told from a successful one, which puts the part path here.
    std::strcpy(buffer, "untouched");
    return GenerateMachineCodeFile(buffer);
  }

  // Events pile up over several Generate calls, in the order they were recorded.
  std::vector<std::string> Written() const {
    std::vector<std::string> paths;
    for (const auto& e : events.OfKind(PPDRIVER_EVENT_PROGRAM_WRITTEN)) paths.push_back(e.text);
    return paths;
  }

  TempDir dir;
  FakeClock clock;
  FakeUserStore store;
  RecordingOperatorInterface ui;
  // Declared after the fakes, so it is destroyed before them.
  ScopedPlatform platform;
  EventRecorder events;
  CArray<CPPTool> tools;
  CArray<CPPSetup> setups;
  CArray<CPPMachine> machines;
  CArray<CPPStepInfo> steps;
  char buffer[300];
};

}  // namespace pp::test

#endif
