// Runs of steps, one dialog each, and what the host gets back.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "generation/GenerationFixture.h"
#include "progfile/ProgramFileReader.h"
#include "platform/DialogOperator.h"
#include "platform/Platform.h"
#include "support/OutcomeRecorder.h"

namespace pp::test {
namespace {

namespace fs = std::filesystem;

class GenerationDriverTest : public GenerationTest {
 protected:
  std::vector<std::string> FileNamesProposed() const {
    std::vector<std::string> names;
    for (const auto& run : proposed) names.push_back(run);
    return names;
  }
  // Records the file name each dialog proposes, then confirms it.
  void ConfirmRecordingNames(int dialogs) {
    for (int i = 0; i < dialogs; ++i) {
      ui.AddDialog([this](DialogOperator& op) {
        proposed.push_back(op.Control(1001)->text.GetString());
        op.Click(IDOK);
      });
    }
  }
  std::vector<std::string> proposed;
};

TEST_F(GenerationDriverTest, RunsFollowNeighbouringSetupIndices) {
  struct Case {
    std::vector<int32_t> hostIndices;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {{1, 1, 2, 2, 2}, {"bracket.S1P1.PRG", "bracket.S2P2.PRG"}},
      {{1, 2, 1}, {"bracket.S1P1.PRG", "bracket.S2P2.PRG", "bracket.S1P3.PRG"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.size());
    setups.RemoveAll();
    steps.RemoveAll();
    proposed.clear();
    AddSetup(0);
    AddSetup(1);
    for (int32_t index : c.hostIndices) AddStep(index);
    ConfirmRecordingNames(static_cast<int>(c.files.size()));
    ASSERT_TRUE(Generate());
    ASSERT_EQ(proposed.size(), c.files.size());
    for (size_t i = 0; i < c.files.size(); ++i) {
      EXPECT_EQ(proposed[i], dir.File(c.files[i]));
      EXPECT_TRUE(fs::exists(dir.File(c.files[i])));
    }
    // The lowered indices stay in the database.
    const CPPDB* db = GetPPDBInstance();
    for (int32_t i = 0; i < db->PPSequence.GetSize(); ++i)
      EXPECT_EQ(db->PPSequence[i].GetSetupIndex(), c.hostIndices[i] - 1);
  }
  // Records: two steps plus the default one, then three plus one.
  EXPECT_EQ(fs::file_size(dir.File("bracket.S2P2.PRG")), 124u + 144u * 2);
}

// The programs carry calculated depths and forces and a bump bend's angle,
// while the database's steps keep the host's values.
TEST_F(GenerationDriverTest, TheDatabaseKeepsTheHostsStepValues) {
  SetMaterial_1(2.0f, 40.0f, 9);  // no material row: calculated without table files
  AddSetup(0);
  AddSetup(1);
  CPPStepInfo& bump = AddStep(1, /*computed=*/true);
  bump.SetBendType(3);
  bump.SetCycleNo(3);
  bump.SetStepValue(10.0f, 0);
  AddStep(1, /*computed=*/true).SetY1(-1.5f);
  AddStep(2, /*computed=*/true).SetTonnageValue(12.0f);
  ASSERT_TRUE(Generate());
  const CPPDB* db = GetPPDBInstance();
  ASSERT_EQ(db->PPSequence.GetSize(), steps.GetSize());
  for (int32_t i = 0; i < steps.GetSize(); ++i) {
    SCOPED_TRACE(i);
    const CPPStepInfo& kept = db->PPSequence[i];
    EXPECT_EQ(kept.GetBendAngle(), steps[i].GetBendAngle());
    EXPECT_EQ(kept.GetY1(), steps[i].GetY1());
    EXPECT_EQ(kept.GetY2(), steps[i].GetY2());
    EXPECT_EQ(kept.GetTonnageValue(), steps[i].GetTonnageValue());
    EXPECT_EQ(kept.GetStepValue(), steps[i].GetStepValue());
  }
  // What the records got instead: the first program's bump bend angle and
  // the calculated depth of its second step.
  const std::vector<uint8_t> bytes = ReadFileBytes(dir.File("bracket.S1P1.PRG"));
  pp::progfile::ProgramFile file;
  CString problem;
  ASSERT_TRUE(pp::progfile::ReadProgramFile(bytes.data(), bytes.size(), &file, &problem));
  ASSERT_EQ(file.steps.size(), 3u);
  EXPECT_FLOAT_EQ(file.steps[0].BendAngle, 150.0f);  // 180 - (180 - 90) / 3
  EXPECT_LT(file.steps[1].Y1, -1.5f);
}

TEST_F(GenerationDriverTest, EmptySequenceShowsNothingAndSucceeds) {
  AddSetup(0);
  EXPECT_TRUE(Generate());
  EXPECT_TRUE(ui.dialogs.empty());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_STREQ(buffer, "untouched");
}

TEST_F(GenerationDriverTest, CancelSkipsARunSilently) {
  AddSetup(0);
  AddSetup(1);
  AddStep(1);
  AddStep(2);
  ui.AddDialog([](DialogOperator& op) { op.Click(IDCANCEL); });
  ConfirmRecordingNames(1);
  ASSERT_TRUE(Generate());
  EXPECT_EQ(proposed, std::vector<std::string>{dir.File("bracket.S2P2.PRG")});
  EXPECT_FALSE(fs::exists(dir.File("bracket.S1P1.PRG")));
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<std::string>{"The program is created, you can now use Tarvoline to send it to the control."});
}

TEST_F(GenerationDriverTest, AFailingCreationStopsTheLoop) {
  AddSetup(0, /*controlType=*/2);
  AddSetup(1);
  AddStep(1);
  AddStep(2);
  AddStep(2);
  EXPECT_FALSE(Generate());
  EXPECT_EQ(ui.dialogs.size(), 1u);
  // The steps of the run never reached are lowered all the same.
  const CPPDB* db = GetPPDBInstance();
  ASSERT_EQ(db->PPSequence.GetSize(), 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(db->PPSequence[i].GetSetupIndex(), i == 0 ? 0 : 1) << i;
  const std::string why = "This setup's control type 2 writes no programs: only control type 7 (BandR) does.";
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"program created failed !\n" + why});
  EXPECT_EQ(std::string(PPDriverLastError()), why);
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A folder chosen with the folder button stays the job's, even when that
// dialog is then cancelled: the next dialog starts there. The host gets back
// the part file path of the folder chosen last.
TEST_F(GenerationDriverTest, AChosenFolderIsWhereTheNextDialogStartsAndComesBackToTheHost) {
  const std::string first = dir.File("first");
  const std::string last = dir.File("last");
  fs::create_directory(first);
  fs::create_directory(last);
  AddSetup(0);
  AddSetup(1);
  AddStep(1);
  AddStep(2);
  ui.AddDialog([](DialogOperator& op) {
    op.Click(1005);
    op.Click(IDCANCEL);
  });
  ui.AddDialog([this](DialogOperator& op) {
    proposed.push_back(op.Control(1001)->text.GetString());
    op.Click(1005);
    op.Click(IDOK);
  });
  ui.AddBrowseAnswer(first);
  ui.AddBrowseAnswer(last);
  ASSERT_TRUE(Generate());
  EXPECT_EQ(proposed, std::vector<std::string>{LibraryJoin(first, "bracket.S2P2.PRG")});
  EXPECT_EQ(std::string(buffer), LibraryJoin(last, "bracket.kvt"));
  EXPECT_TRUE(fs::exists(last + "/bracket.S2P2.PRG"));
  EXPECT_EQ(GetPPDBInstance()->PartFilePath, LibraryJoin(last, "bracket.kvt").c_str());
}

TEST_F(GenerationDriverTest, AnEmptyPartPathComesBackEmpty) {
  const fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  SetPathNames(CString(""), CString(""), CString(""));
  AddSetup(0);
  AddStep(1);
  ASSERT_TRUE(Generate());
  EXPECT_STREQ(buffer, "");
  EXPECT_TRUE(fs::exists(dir.File(".PRG")));
  fs::current_path(previous);
}

TEST_F(GenerationDriverTest, APathTooLongForTheBufferIsNotCut) {
  std::string folder = dir.path();
  while (folder.size() < 300) {
    folder += "/" + std::string(60, 'f');
    fs::create_directory(folder);
  }
  const std::string part = folder + "/bracket.kvt";
  SetPathNames(CString(part.c_str()), CString(""), CString(""));
  AddSetup(0);
  AddStep(1);
#if defined(_WIN32)
  // Windows cannot open so long a path: the program fails with the reason
  // and the whole path, and the host's buffer is left alone.
  EXPECT_FALSE(Generate());
  EXPECT_FALSE(fs::exists(folder + "/bracket.PRG"));
  EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Open file fails!", "program created failed !\n" + folder +
                                                          "/bracket.PRG: the path is longer than 259 characters, "
                                                          "which Windows cannot open"}));
#else
  ASSERT_TRUE(Generate());
  EXPECT_STREQ(buffer, "");
  EXPECT_TRUE(fs::exists(folder + "/bracket.PRG"));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_NE(ui.messages[1].text.find("259"), std::string::npos) << ui.messages[1].text;
#endif
}

TEST_F(GenerationDriverTest, ARunWithoutItsSetupIsRefused) {
  AddSetup(0);
  AddStep(2);  // lowered to 1: no setup has it
  EXPECT_FALSE(Generate());
  EXPECT_TRUE(ui.dialogs.empty());
  const std::string why = "No setup has the setup index 1: no program can be created for these steps.";
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"program created failed !\n" + why});
  EXPECT_EQ(std::string(PPDriverLastError()), why);
}

// The least setup index a host can give, lowered by one, wraps around to
// the greatest as 32-bit arithmetic does (never an overflow): no setup has it.
TEST_F(GenerationDriverTest, TheLeastSetupIndexWrapsAroundWhenLowered) {
  AddSetup(0);
  AddStep(INT32_MIN);
  EXPECT_FALSE(Generate());
  EXPECT_TRUE(ui.dialogs.empty());
  const std::vector<std::string> texts = ui.MessageTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("setup index 2147483647"), std::string::npos) << texts[0];
}

TEST_F(GenerationDriverTest, ARunBeyondSixteenBitRecordsIsRefused) {
  AddSetup(0);
  steps.SetSize(32767);
  for (int32_t i = 0; i < steps.GetSize(); ++i) steps[i].SetSetupIndex(1);
  EXPECT_FALSE(Generate());
  EXPECT_TRUE(ui.dialogs.empty());
  EXPECT_TRUE(fs::is_empty(dir.path()));
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"program created failed !\nThese steps are too many for one "
                                                        "program: a program holds at most 32766 bend steps."});
}

// A file system whose files fail at their `failing`-th write (counted from 1)
// and every write after it.
class FailingWrites : public FileSystem {
 public:
  explicit FailingWrites(FileSystem& real, int failing = 1) : real_(real), failing_(failing) {}
  Status Create(const CString& path, std::unique_ptr<WritableFile>* file) override {
    const Status created = real_.Create(path, file);
    if (created.Ok()) *file = std::make_unique<Failing>(std::move(*file), path, failing_);
    return created;
  }
  Status OpenText(const CString& path, size_t limit, std::unique_ptr<TextReader>* reader) override {
    return real_.OpenText(path, limit, reader);
  }
  Status ReadBinary(const CString& path, size_t limit, std::vector<uint8_t>* bytes) override {
    return real_.ReadBinary(path, limit, bytes);
  }
  bool IsFolder(const CString& path) override { return real_.IsFolder(path); }

 private:
  class Failing : public WritableFile {
   public:
    Failing(std::unique_ptr<WritableFile> inner, CString path, int failing)
        : inner_(std::move(inner)), path_(path), failing_(failing) {}
    Status SetLength(uint64_t length) override { return inner_->SetLength(length); }
    Status Seek(int64_t offset, SeekFrom from) override { return inner_->Seek(offset, from); }
    Status Write(const void* data, size_t size) override {
      if (++writes_ < failing_) return inner_->Write(data, size);
      return Status::FileFailure(path_, "cannot write it", "write", "No space left on device", 28);
    }
    Status Sync() override { return inner_->Sync(); }
    Status Close() override { return inner_->Close(); }

   private:
    std::unique_ptr<WritableFile> inner_;
    CString path_;
    int failing_;
    int writes_ = 0;
  };
  FileSystem& real_;
  int failing_;
};

TEST_F(GenerationDriverTest, AFailedWriteLeavesTheEarlierFileAsItWas) {
  const std::string target = dir.File("bracket.PRG");
  { std::ofstream(target) << "earlier program"; }
  FailingWrites failing(GetFileSystem());
  platform.Use(failing);
  AddSetup(0);
  AddStep(1);
  EXPECT_FALSE(Generate());
  const std::vector<std::string> texts = ui.MessageTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().rfind("program created failed !\n", 0), 0u) << texts.back();
  EXPECT_NE(texts.back().find("No space left on device"), std::string::npos);
  EXPECT_EQ(ReadFileText(target), "earlier program");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  EXPECT_TRUE(Written().empty());
}

// A program of three pieces (4,095 records with the header, 4,096, and the
// rest) whose file fails at the write of one of them: the operator sees the
// warnings of the steps up to the end of that piece, as they would have been
// shown before it was written, then the failure, and no program is left. The
// pieces after the first are written while the next is being made.
TEST_F(GenerationDriverTest, AFailedPieceShowsTheWarningsOfTheStepsUpToItThenTheFailure) {
  struct Case {
    int failingWrite;
    size_t warnedSteps;
  };
  const Case cases[] = {{1, 4095}, {2, 8191}, {3, 9000}};
  machines[0].SetTonnage(1);  // every calculated step warns of its force
  AddSetup(0);
  for (int i = 0; i < 9000; ++i) AddStep(1, true);
  FileSystem& real = GetFileSystem();
  for (const Case& c : cases) {
    SCOPED_TRACE("piece " + std::to_string(c.failingWrite));
    ui.messages.clear();
    OutcomeRecorder outcomes;
    FailingWrites failing(real, c.failingWrite);
    platform.Use(failing);
    ui.AddDialog([](DialogOperator& op) { op.Click(IDOK); });
    EXPECT_FALSE(Generate());
    ASSERT_EQ(ui.messages.size(), c.warnedSteps + 1);
    for (size_t i = 0; i < c.warnedSteps; ++i)
      ASSERT_EQ(ui.messages[i].text.rfind("Please note: [for step number: " + std::to_string(i + 1) + "]", 0), 0u)
          << ui.messages[i].text;
    EXPECT_EQ(ui.messages.back().text.rfind("program created failed !\n", 0), 0u) << ui.messages.back().text;
    EXPECT_NE(ui.messages.back().text.find("No space left on device"), std::string::npos);
    EXPECT_EQ(outcomes.OfKind(PPDRIVER_EVENT_STEP_WARNING).size(), c.warnedSteps) << "the host hears of the same steps";
    EXPECT_TRUE(Written().empty());
    EXPECT_TRUE(fs::is_empty(dir.path()));
    platform.Use(real);
  }
}

// A serial counter that cannot be locked (for the proposal, or when
// "Create..." is pressed) or stored fails the generation: one box, the stop
// icon with the counter's reason as its second line, false for the host and
// the same reason from PPDriverLastError. Never a run that looks cancelled.
TEST_F(GenerationDriverTest, ASerialCounterThatCannotBeLockedOrStoredFailsTheGeneration) {
  const std::string refusal = "/cfg/Default/.lock: held by another program for more than 5 seconds";
  const std::string busy =
      "The serial counter of the program names could not be locked, so this program is not created: " + refusal;
  const std::string full = "/cfg/Default/Serial Number: No space left on device";
  const std::string notStored =
      "The serial counter of the program names could not be stored, so this program is not created: " + full;
  enum class When { kProposal, kCreate, kStore };
  struct Case {
    const char* what;
    When when;
    size_t dialogs;
    std::string reason;
  };
  const Case cases[] = {
      {"locked while the name is proposed", When::kProposal, 0, busy},
      {"locked when Create... is pressed", When::kCreate, 1, busy},
      {"the store fails", When::kStore, 1, notStored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setups.SetSize(0);
    steps.SetSize(0);
    ui.messages.clear();
    ui.dialogs.clear();
    events.events.clear();
    store.CreateKey(kSerialKey);
    store.lockRefusal = c.when == When::kProposal ? refusal : "";
    store.failValue = c.when == When::kStore ? "Serial Number" : "";
    store.failReason = c.when == When::kStore ? full : "";
    if (c.dialogs > 0) {
      ui.AddDialog([&](DialogOperator& op) {
        if (c.when == When::kCreate) store.lockRefusal = refusal;
        op.Click(IDOK);
      });
    }
    AddSetup(0);
    AddSetup(1);
    AddStep(1, true);
    AddStep(2);
    machines[0].SetTonnage(1);  // the calculated step warns of its force
    OutcomeRecorder outcomes;
    EXPECT_FALSE(Generate());
    ASSERT_EQ(ui.messages.size(), 1u) << "one failure, one box: no step's warning";
    EXPECT_TRUE(outcomes.OfKind(PPDRIVER_EVENT_STEP_WARNING).empty());
    EXPECT_EQ(ui.messages[0].text, "program created failed !\n" + c.reason);
    EXPECT_EQ(ui.messages[0].style, 0x10u) << "the stop icon";
    EXPECT_EQ(PPDriverLastError(), c.reason);
    EXPECT_EQ(ui.dialogs.size(), c.dialogs) << "no further run is tried";
    for (const auto& closed : events.OfKind(PPDRIVER_EVENT_DIALOG_CLOSED)) EXPECT_EQ(closed.value, 1);
    EXPECT_TRUE(Written().empty());
    EXPECT_STREQ(buffer, "untouched");
    store.lockRefusal.clear();
    store.failValue.clear();
    store.failReason.clear();
    machines[0].SetTonnage(1000);
  }
}

// The serial is stored on a thread of its own while the program is made, but
// the program goes in place only once the serial is stored, and its steps'
// warnings are shown only then: a crash never leaves a program whose serial
// the counter could hand out again.
TEST_F(GenerationDriverTest, TheProgramGoesInPlaceOnlyAfterItsSerialIsStored) {
  store.CreateKey(kSerialKey);
  const std::string target = dir.File("bracket.PRG");
  std::vector<std::string> seenWhileStoring;
  size_t boxesWhileStoring = 99;
  store.beforeWrite = [&](const std::string& name) {
    // Time for a writer that did not wait to put the program in place.
    if (name == "Serial Number") std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (fs::exists(target)) seenWhileStoring.push_back(name);
    if (name == "Serial Number") boxesWhileStoring = ui.messages.size();
  };
  ui.AddDialog([](DialogOperator& op) { op.Click(IDOK); });
  AddSetup(0);
  AddStep(1, true);
  machines[0].SetTonnage(1);
  ASSERT_TRUE(Generate());
  EXPECT_TRUE(seenWhileStoring.empty()) << "the program stood in place while " << seenWhileStoring.front()
                                        << " was stored";
  EXPECT_EQ(boxesWhileStoring, 0u) << "no box before the serial is stored";
  EXPECT_EQ(Written(), std::vector<std::string>{target});
  std::string serial;
  ASSERT_TRUE(store.Get(kSerialKey, "Serial Number", &serial));
  EXPECT_EQ(serial, std::string("1\0\0", 3));
  ASSERT_GE(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages.front().text.rfind("Please note: [for step number: 1]", 0), 0u) << ui.messages.front().text;
  store.beforeWrite = nullptr;
}

}  // namespace
}  // namespace pp::test
