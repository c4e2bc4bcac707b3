// Exhausted memory at any moment of loading and generating a job: the host
// gets false and the reason, never a crash, a leak or a program made from
// part of the job, and the folder holds only whole programs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AllocationHook.h"
#include "driver/CPPDB.h"
#include "operator/HeadlessInterface.h"
#include "platform/Platform.h"
#include "platform/SerialCounterKey.h"
#include "platform/posix/PosixUserStore.h"
#include "ppdriver/Exports.h"
#include "ppdriver/OperatorApi.h"
#include "support/FakeClock.h"
#include "support/FileBytes.h"
#include "support/ScopedPlatform.h"
#include "support/TestPaths.h"

namespace pp::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFailed = "program created failed !";

// A fresh folder in memory (/dev/shm) when the system has one, so that the
// many generations below cost no disk syncs; otherwise a TempDir.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = "/dev/shm/ppdriver-allocation-XXXXXX";
    if (fs::is_directory("/dev/shm") && ::mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
    } else {
      fallback_ = std::make_unique<TempDir>();
      path_ = fallback_->path();
    }
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!fallback_) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::unique_ptr<TempDir> fallback_;
  std::string path_;
};

// The message boxes the library reports, recorded without counting.
void RecordMessage(const PPDriverEvent* event, void* context) {
  UncountedAllocations quiet;
  if (event->kind == PPDRIVER_EVENT_MESSAGE_BOX) static_cast<std::vector<std::string>*>(context)->push_back(event->text);
}

// Two setups of two bends each, with the example tables and tool names, so
// that loading, naming, tool-name conversion, the bend data and the writer
// all run.
class AllocationFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    pp::testing::ResetPPDBInstance();
    devNull = std::fopen("/dev/null", "w");
    ASSERT_NE(devNull, nullptr);
    headless = std::make_unique<HeadlessInterface>(devNull);
    platform.Use(clock).Use(store).Use(*headless);
    clock.SetUtcDate({2024, 4, 9});
    clock.SetLocalTime({2024, 4, 9});
    PPDriverSetEventSink(&RecordMessage, &messages);

    tools.SetSize(3);
    tools[0].SetToolName("P88-R08");
    tools[0].SetAngle(88);
    tools[0].SetPunchResistance(100);
    tools[1].SetToolName("D16-88");
    tools[1].SetVWidth(16);
    tools[1].SetAngle(88);
    tools[1].SetRadius(2.5);
    tools[1].SetDieResistance(80);
    tools[2].SetToolName("DH-60");
    machines.SetSize(1);
    machines[0].SetUserMachineName("Press 1");
    machines[0].SetTonnage(100);
    machines[0].SetMinTonnage(2);
    machines[0].SetMaxBendingLength(3100);
    setups.SetSize(2);
    for (int32_t i = 0; i < 2; ++i) {
      setups[i].SetSetupIndex(i);
      setups[i].SetControlType(7);
      setups[i].SetUserMachineName("Press 1");
    }
    gauges.SetSize(1);
    steps.SetSize(4);
    for (int32_t i = 0; i < 4; ++i) {
      steps[i].SetSetupIndex(i / 2 + 1);
      steps[i].SetNumberInSquence(i + 1);
      steps[i].SetMode(0);
      steps[i].SetBendAngle(90.0f + 10.0f * i);
      steps[i].SetBendLength(500.0f + 100.0f * i, 0);
      char ids[6][32] = {"P88-R08", "D16-88", "DH-60"};
      steps[i].SetToolID(ids);
    }
  }

  void TearDown() override {
    PPDriverSetEventSink(nullptr, nullptr);
    pp::testing::ResetPPDBInstance();
    if (devNull != nullptr) std::fclose(devNull);
  }

  // A fresh counter (serial 7 of today) and an empty output folder.
  void Reset() {
    pp::testing::ResetPPDBInstance();
    fs::remove_all(out.path());
    fs::create_directories(out.path());
    fs::remove_all(storeRoot.path());
    ASSERT_TRUE(store.CreateKey(SerialCounterKeyPath(false)).Ok());
    auto key = store.OpenKey(SerialCounterKeyPath(false), true);
    ASSERT_TRUE(key && key->Write("Serial Number", "7\0\0", 3).Ok() && key->Write("Serial Month", "4\0\0", 3).Ok() &&
                key->Write("Serial Day", "9\0\0", 3).Ok());
    messages.clear();
  }

  // Everything a host does for one job, with the `failAt`-th allocation
  // failing (none for 0). The host's own copies of the texts are made
  // before counting starts.
  // False when the host was told of a failure: CreatePPDBInstance or the
  // generation returned false.
  bool LoadAndGenerate(int64_t failAt, int64_t* allocations) {
    CString part((out.path() + "/bracket.kvt").c_str());
    CString tables((SourceDir() + "/examples/tables").c_str());
    CString toolNames((SourceDir() + "/examples/tools.txt").c_str());
    char buffer[300] = "untouched";
    ArmAllocations(failAt);
    const bool created = CreatePPDBInstance();
    SetUnit(0);
    SetMaterial_1(2.0f, 40.0f, 1);
    SetPathNames(std::move(part), std::move(tables), std::move(toolNames));
    InitToolInfo(&tools);
    InitMachineInfo(&machines);
    InitSetupInfo(&setups);
    InitBkGaugeInfo(&gauges);
    InitPPSequence(&steps);
    const bool generated = GenerateMachineCodeFile(buffer);
    *allocations = DisarmAllocations();
    databaseRefused = !created;
    return created && generated;
  }

  // The files of the output folder, by name, with their bytes.
  std::map<std::string, std::vector<uint8_t>> Folder() const {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::directory_iterator(out.path()))
      files[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
    return files;
  }

  bool databaseRefused = false;
  FILE* devNull = nullptr;
  std::unique_ptr<HeadlessInterface> headless;
  ScratchFolder out;
  ScratchFolder storeRoot;
  FakeClock clock;
  PosixUserStore store{storeRoot.path()};
  ScopedPlatform platform;
  std::vector<std::string> messages;
  CArray<CPPTool> tools;
  CArray<CPPMachine> machines;
  CArray<CPPSetup> setups;
  CArray<CPPBGauge> gauges;
  CArray<CPPStepInfo> steps;
};

TEST_F(AllocationFailure, EveryAllocationOfLoadingAndGeneratingFailsCleanly) {
  Reset();
  int64_t total = 0;
  ASSERT_TRUE(LoadAndGenerate(0, &total));
  const auto whole = Folder();
  ASSERT_EQ(whole.size(), 2u) << "two programs";
  ASSERT_GT(total, 100);

  for (int64_t k = 1; k <= total; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(total));
    Reset();
    int64_t made = 0;
    const bool ok = LoadAndGenerate(k, &made);
    ASSERT_TRUE(AllocationFailed());
    EXPECT_FALSE(ok);
    // The host is told: CreatePPDBInstance said false (the job loaded
    // afterwards then is a whole one), or the generation showed the failure
    // message with its reason on a second line.
    if (!databaseRefused) {
      const auto failed = std::find_if(messages.begin(), messages.end(), [](const std::string& m) {
        return m.rfind(std::string(kFailed) + "\n", 0) == 0 && m.size() > std::strlen(kFailed) + 1;
      });
      EXPECT_NE(failed, messages.end());
    }
    // Nothing half-written: each file is one of the whole programs.
    for (const auto& [name, bytes] : Folder()) {
      const auto expected = whole.find(name);
      ASSERT_NE(expected, whole.end()) << "unexpected file " << name;
      EXPECT_EQ(bytes, expected->second) << name << " is not whole";
    }
    if (::testing::Test::HasFailure()) break;  // one allocation's story is enough
  }
}

// A host hands over 10 steps and memory runs out part way: no steps are kept,
// the host can learn why, and no program is made until the steps are loaded
// again.
TEST_F(AllocationFailure, ASequenceLoadedInPartIsNoJob) {
  steps.SetSize(10);
  for (int32_t i = 0; i < 10; ++i) {
    steps[i].SetSetupIndex(1);
    steps[i].SetNumberInSquence(i + 1);
  }
  Reset();
  ASSERT_TRUE(CreatePPDBInstance());
  ArmAllocations(0);
  InitPPSequence(&steps);
  const int64_t total = DisarmAllocations();
  ASSERT_GT(total, 1);

  for (int64_t k = 1; k <= total; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(total));
    Reset();
    CString part((out.path() + "/bracket.kvt").c_str());
    SetUnit(0);
    SetMaterial_1(2.0f, 40.0f, 1);
    SetPathNames(part, CString((SourceDir() + "/examples/tables").c_str()),
                 CString((SourceDir() + "/examples/tools.txt").c_str()));
    InitToolInfo(&tools);
    InitMachineInfo(&machines);
    InitSetupInfo(&setups);
    ArmAllocations(k);
    InitPPSequence(&steps);
    DisarmAllocations();
    ASSERT_TRUE(AllocationFailed());

    EXPECT_EQ(GetPPDBInstance()->PPSequence.GetSize(), 0) << "no partial sequence is kept";
    const std::string reason = PPDriverLastError();
    EXPECT_NE(reason.find("bend sequence"), std::string::npos) << reason;
    EXPECT_NE(reason.find("not enough memory"), std::string::npos) << reason;
    EXPECT_NE(reason.find(" of 10)"), std::string::npos) << reason;

    // Other parts loading well do not make the sequence whole.
    InitToolInfo(&tools);
    char buffer[300] = "untouched";
    EXPECT_FALSE(GenerateMachineCodeFile(buffer));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), std::string(kFailed) + "\n" + reason);
    EXPECT_TRUE(Folder().empty()) << "nothing is written";
    EXPECT_STREQ(buffer, "untouched");

    // Loading the steps again makes the job whole.
    InitPPSequence(&steps);
    EXPECT_STREQ(PPDriverLastError(), "");
    EXPECT_TRUE(GenerateMachineCodeFile(buffer));
    EXPECT_EQ(Folder().size(), 1u) << ::testing::PrintToString(messages);
    if (::testing::Test::HasFailure()) break;
  }
}

// The path names are one part: a failure keeps none of the new ones and none
// of the old ones, so no program goes to a folder the host did not give.
TEST_F(AllocationFailure, PathNamesLoadedInPartAreNone) {
  Reset();
  SetPathNames(CString("/a"), CString("/b"), CString("/c"));  // shorter: each new text needs memory
  CString part((out.path() + "/bracket.kvt").c_str());
  CString tables("/new/tables");
  CString toolNames("/new/tools.txt");
  ArmAllocations(2);  // the first text is copied, the second is not
  SetPathNames(std::move(part), std::move(tables), std::move(toolNames));
  DisarmAllocations();
  ASSERT_TRUE(AllocationFailed());
  CPPDB* db = GetPPDBInstance();
  EXPECT_STREQ(db->PartFilePath, "");
  EXPECT_STREQ(db->TableFolder, "");
  EXPECT_STREQ(db->ToolNameFile, "");
  EXPECT_NE(std::string(PPDriverLastError()).find("path names"), std::string::npos) << PPDriverLastError();

  InitToolInfo(&tools);
  InitMachineInfo(&machines);
  InitSetupInfo(&setups);
  InitPPSequence(&steps);
  char buffer[300] = "untouched";
  EXPECT_FALSE(GenerateMachineCodeFile(buffer));
  EXPECT_TRUE(Folder().empty());
}

// Emptied arrays are a whole (empty) job again; the paths, unit and material
// are not touched by DestroyPPDBInstance, so their failures stay.
TEST_F(AllocationFailure, DestroyingTheJobForgetsOnlyTheArraysFailures) {
  Reset();
  SetUnit(0);
  SetMaterial_1(2.0f, 40.0f, 1);
  SetPathNames(CString((out.path() + "/bracket.kvt").c_str()), CString(""), CString(""));
  ArmAllocations(1);
  InitToolInfo(&tools);
  DisarmAllocations();
  ASSERT_TRUE(AllocationFailed());
  char buffer[300] = "";
  EXPECT_FALSE(GenerateMachineCodeFile(buffer));
  DestroyPPDBInstance();
  EXPECT_TRUE(GenerateMachineCodeFile(buffer)) << "an empty job makes no program and is no failure";

  CString part((out.path() + "/other/part.kvt").c_str());
  ArmAllocations(1);
  SetPathNames(std::move(part), CString(""), CString(""));
  DisarmAllocations();
  ASSERT_TRUE(AllocationFailed());
  DestroyPPDBInstance();
  EXPECT_FALSE(GenerateMachineCodeFile(buffer));
  EXPECT_NE(std::string(PPDriverLastError()).find("path names"), std::string::npos) << PPDriverLastError();
  EXPECT_TRUE(Folder().empty());
}

}  // namespace
}  // namespace pp::test
