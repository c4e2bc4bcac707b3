// The command-line host generating the shipped examples while one call of its
// file writing fails (ENOSPC, EIO, EACCES) or the process is killed just
// before it, for every such call in turn: the folder keeps complete programs or
// the earlier file untouched and no temporary, the serial counter's values stay
// whole and never go back, and a failed program is named with its path and the
// system's reason. A long generation killed at random moments keeps the same
// promise.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using pp::test::ProcessResult;

const char* const kKinds[] = {"open", "write", "fsync", "foldersync", "rename"};

// A sanitized host runs many times slower: there each call fails with one
// error only, and the long generation is left to the plain build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
const std::vector<const char*> kErrors = {"ENOSPC"};
#else
constexpr bool kSanitized = false;
const std::vector<const char*> kErrors = {"ENOSPC", "EIO", "EACCES"};
#endif
const char* const kCounterKey = "config/Software/Grendavik/QuarnelixCommon/Default";

struct Fault {
  std::string kind;
  long at = 0;
  std::string error;  // ENOSPC, EIO, EACCES or KILL
};

// Every regular file below `folder`, by name relative to it.
using Files = std::map<std::string, std::vector<uint8_t>>;

Files FilesIn(const fs::path& folder) {
  Files files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = pp::test::ReadFileBytes(entry.path());
  return files;
}

void PutFiles(const fs::path& folder, const Files& files) {
  fs::remove_all(folder);
  for (const auto& [name, bytes] : files) {
    fs::create_directories((folder / name).parent_path());
    pp::test::WriteFileBytes((folder / name).string(), bytes);
  }
}

// A stored value: 1 to 3 digits, then zero bytes, 3 bytes in all.
bool WellFormed(const std::vector<uint8_t>& value) {
  size_t digits = 0;
  while (digits < value.size() && value[digits] >= '0' && value[digits] <= '9') ++digits;
  if (value.size() != 3 || digits == 0) return false;
  for (size_t i = digits; i < value.size(); ++i)
    if (value[i] != 0) return false;
  return true;
}

int Number(const std::vector<uint8_t>& value) { return std::atoi(std::string(value.begin(), value.end()).c_str()); }

// The same program but for its 6-byte program name at the start.
bool SameButTheName(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  return a.size() == b.size() && a.size() > 6 && std::equal(a.begin() + 6, a.end(), b.begin() + 6);
}

bool IsHidden(const std::string& name) { return !name.empty() && fs::path(name).filename().string()[0] == '.'; }

// The counter's lock file belongs to the store; every other hidden file of
// its folder is a temporary.
bool IsCounterTemporary(const std::string& name) { return IsHidden(name) && name != ".lock"; }

size_t CounterValues(const std::map<std::string, std::vector<uint8_t>>& files) {
  size_t values = 0;
  for (const auto& entry : files) values += IsHidden(entry.first) ? 0 : 1;
  return values;
}

std::string ErrorText(const std::string& error) {
  return std::strerror(error == "ENOSPC" ? ENOSPC : error == "EIO" ? EIO : EACCES);
}

// A fresh folder in memory (/dev/shm) where there is one: these tests sync
// files thousands of times, which costs nothing there and is the same file
// layer's work. Elsewhere a folder of the build. Removed by the destructor.
class ScratchDir {
 public:
  ScratchDir() {
    char pattern[] = "/dev/shm/ppdriver-faults-XXXXXX";
    if (::access("/dev/shm", W_OK) == 0 && ::mkdtemp(pattern) != nullptr) {
      path_ = pattern;
    } else {
      fallback_ = std::make_unique<pp::test::TempDir>();
      path_ = fallback_->path();
    }
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!fallback_) fs::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::unique_ptr<pp::test::TempDir> fallback_;
  std::string path_;
};

// A work folder with the job's programs and the serial counter as an earlier
// run left them, restored before every faulted run.
class WriteFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  }

  fs::path Out() const { return fs::path(work.path()) / "out"; }
  fs::path Key() const { return fs::path(work.path()) / kCounterKey; }

  // Faults calls below `under` of the work folder (all of it when empty).
  std::vector<std::string> Environment(const Fault& fault, const std::string& under) const {
    std::vector<std::string> env = {"XDG_CONFIG_HOME=" + work.File("config"), "PPDRIVER_UI=",
                                    "LD_PRELOAD=" PPDRIVER_FAULT_SHIM_PATH,
                                    "PPD_FAULT_UNDER=" + (fs::path(work.path()) / under).string(),
                                    "PPD_FAULT_LOG=" + log.File("log"), "PPD_FAULT_KIND=" + fault.kind,
                                    "PPD_FAULT_AT=" + std::to_string(fault.at), "PPD_FAULT_ERRNO=" + fault.error};
    // A sanitized host has its runtime first; the shim before it is fine.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? std::string(asan) + ":" : "") +
                  "verify_asan_link_order=0");
    return env;
  }

  std::vector<std::string> Args() const {
    return {"run", job, "--ui", "headless", "--output-folder", Out().string()};
  }

  ProcessResult Run(const Fault& fault, const std::string& under = std::string()) {
    fs::remove(log.File("log"));
    return pp::test::RunProcess(pp::test::CliPath(), Args(), Environment(fault, under));
  }

  // The calls of each kind a run makes, and what it reached: "<kind> <path>".
  std::map<std::string, long> Counts(std::string* injected = nullptr) const {
    std::map<std::string, long> counts;
    std::ifstream in(log.File("log"));
    std::string word, rest;
    while (in >> word && std::getline(in >> std::ws, rest)) {
      if (word == "injected") {
        if (injected != nullptr) *injected = rest;
      } else {
        counts[word] = std::stol(rest);
      }
    }
    return counts;
  }

  // Runs `example` once to lay down the earlier programs and counter, then
  // once more (counting its calls) to learn what a complete run writes.
  void Prepare(const std::string& example) {
    job = pp::test::SourceDir() + "/examples/" + example;
    const ProcessResult first = Run({});
    ASSERT_EQ(first.status, 0) << first.err;
    earlierPrograms = FilesIn(Out());
    earlierCounter = FilesIn(Key());
    ASSERT_FALSE(earlierPrograms.empty());
    ASSERT_EQ(CounterValues(earlierCounter), 3u);
    // Each counting run starts from the earlier state and writes the same new files.
    for (const std::string under : {"out", "config"}) {
      Restore();
      const ProcessResult counted = Run({}, under);
      ASSERT_EQ(counted.status, 0) << counted.err;
      counts[under] = Counts();
      for (const char* kind : kKinds) ASSERT_GT(counts[under][kind], 0) << under << ": no " << kind << " calls seen";
      if (!newPrograms.empty()) {
        EXPECT_EQ(FilesIn(Out()), newPrograms) << "the runs do not repeat";
      }
      newPrograms = FilesIn(Out());
      newCounter = FilesIn(Key());
    }
    for (const auto& [name, bytes] : newPrograms) ASSERT_NE(bytes, earlierPrograms[name]) << name;
  }

  void Restore() {
    PutFiles(Out(), earlierPrograms);
    PutFiles(Key(), earlierCounter);
  }

  // Every program is the earlier file or the complete new one, and every
  // counter value a whole one from the earlier to the new: never torn, never
  // gone back. (A run that stops early has used up the serials of the
  // programs it got to.) Hidden files (temporaries) are counted, not checked.
  //
  // A program whose counter could not be locked or stored is not created, and
  // the runs after it go on with the serials that are left: with
  // `storeFailed` a program may differ from the new one in its program name
  // only.
  void ExpectWholeFiles(const std::string& context, size_t* hiddenPrograms, size_t* hiddenCounter,
                        bool storeFailed = false) {
    *hiddenPrograms = 0;
    *hiddenCounter = 0;
    for (const auto& [name, bytes] : FilesIn(Out())) {
      if (IsHidden(name)) {
        ++*hiddenPrograms;
        continue;
      }
      ASSERT_TRUE(earlierPrograms.count(name)) << context << ": unexpected file " << name;
      const bool whole = bytes == earlierPrograms[name] || bytes == newPrograms[name] ||
                         (storeFailed && SameButTheName(bytes, newPrograms[name]));
      EXPECT_TRUE(whole) << context << ": " << name << " is torn";
    }
    for (const auto& [name, _] : earlierPrograms) EXPECT_TRUE(fs::exists(Out() / name)) << context << ": lost " << name;
    for (const auto& [name, bytes] : FilesIn(Key())) {
      if (IsHidden(name)) {
        if (IsCounterTemporary(name)) ++*hiddenCounter;
        continue;
      }
      ASSERT_TRUE(earlierCounter.count(name)) << context << ": unexpected value " << name;
      const bool whole = WellFormed(bytes) && Number(bytes) >= Number(earlierCounter[name]) &&
                         Number(bytes) <= Number(newCounter[name]);
      EXPECT_TRUE(whole) << context << ": value " << name << " \"" << std::string(bytes.begin(), bytes.end())
                         << "\", earlier \"" << std::string(earlierCounter[name].begin(), earlierCounter[name].end())
                         << "\"";
    }
  }

  // Fails every call of every kind below `under` ("out": the programs,
  // "config": the serial counter) with ENOSPC, EIO and EACCES in turn.
  void FailEveryCall(const std::string& under) {
    std::map<std::string, int> injected;
    const bool store = under == "config";
    for (const char* kind : kKinds) {
      for (long at = 1; at <= counts[under][kind]; ++at) {
        for (const char* error : kErrors) {
          const Fault fault{kind, at, error};
          const std::string context = std::string(kind) + " #" + std::to_string(at) + " " + error;
          Restore();
          const ProcessResult r = Run(fault, under);
          std::string where;
          Counts(&where);
          ASSERT_FALSE(where.empty()) << context << ": the call was not reached";
          ++injected[kind];
          size_t hiddenPrograms = 0, hiddenCounter = 0;
          ExpectWholeFiles(context, &hiddenPrograms, &hiddenCounter, store);
          EXPECT_EQ(hiddenPrograms, 0u) << context << ": a temporary is left beside the programs";
          EXPECT_EQ(hiddenCounter, 0u) << context << ": a temporary is left beside the counter";
          if (store) {
            // A counter that could not be locked or stored is named with the reason.
            // (A lock file that cannot be opened for writing is locked read-only.)
            if (r.status == 0) continue;
            EXPECT_NE(r.err.find(Key().string()), std::string::npos) << context << "\n" << r.err;
            EXPECT_NE(r.err.find(ErrorText(error)), std::string::npos) << context << "\n" << r.err;
            continue;
          }

          // A program failed: the run says which, where and why. A program
          // in place whose folder could not be synced is not called failed:
          // the operator is told that it is written but not known to last.
          EXPECT_EQ(r.status, 1) << context << "\n" << r.err;
          std::smatch m;
          const std::string opening = std::string(kind) == "foldersync"
                                          ? "The generation stops here: the program is written, but the disk did not "
                                            "confirm that it keeps it. Check the disk before the program goes to the "
                                            "control."
                                          : "program created failed !";
          const std::regex named(opening + "\n(" + Out().string() + "/[^\n:]+\\.PRG): ([^\n]*)");
          ASSERT_TRUE(std::regex_search(r.err, m, named)) << context << "\n" << r.err;
          EXPECT_EQ(r.err.find(std::string(kind) == "foldersync" ? "program created failed !" : "The generation stops"),
                    std::string::npos)
              << context << "\n" << r.err;
          const std::string program = fs::path(m[1].str()).filename().string();
          EXPECT_NE(m[2].str().find(ErrorText(error)), std::string::npos) << context << "\n" << r.err;
          const std::vector<uint8_t> bytes = pp::test::ReadFileBytes(m[1].str());
          // The run's own line says what is true of it, with the library's reason.
          const std::string reason = m[1].str() + ": " + m[2].str();
          if (std::string(kind) == "foldersync") {
            EXPECT_NE(m[2].str().find("in place, but not known to survive a power loss"), std::string::npos) << r.err;
            EXPECT_EQ(bytes, newPrograms[program]) << context;
            EXPECT_NE(r.err.find("): the generation stopped after its program was put in place: " + reason + "\n"),
                      std::string::npos)
                << context << "\n" << r.err;
          } else {
            EXPECT_EQ(bytes, earlierPrograms[program]) << context << ": the failed program replaced the earlier one";
            EXPECT_NE(r.err.find("): its program could not be created: " + reason + "\n"), std::string::npos)
                << context << "\n" << r.err;
          }
        }
      }
    }
    std::cout << "[ faults   ] " << job << ", " << under << ": injected";
    for (const auto& [kind, n] : injected) std::cout << " " << kind << " " << n;
    std::cout << " faults (each call x";
    for (const char* error : kErrors) std::cout << " " << error;
    std::cout << ")\n";
  }

  // Kills the run just before every call in turn; where that left a hidden
  // file, runs it again.
  void KillBeforeEveryCall() {
    int kills = 0;
    size_t counterTemporaries = 0, programTemporaries = 0;
    std::map<std::string, long> all;
    for (const auto& [under, byKind] : counts)
      for (const auto& [kind, n] : byKind) all[kind] += n;
    for (const char* kind : kKinds) {
      for (long at = 1; at <= all[kind]; ++at) {
        const std::string context = std::string("kill before ") + kind + " #" + std::to_string(at);
        Restore();
        const ProcessResult r = Run({kind, at, "KILL"});
        ASSERT_EQ(r.status, 128 + SIGKILL) << context << "\n" << r.err;
        ++kills;
        size_t hiddenPrograms = 0, hiddenCounter = 0;
        ExpectWholeFiles(context, &hiddenPrograms, &hiddenCounter);
        counterTemporaries += hiddenCounter;
        // A counter value too is a temporary only between linking and
        // renaming it. The counter is stored on a thread of its own while the
        // program is made, so the kill before a call of the program may come
        // in that moment, not only the one before the counter's rename; but
        // the program is put in place (and its folder synced) only after the
        // store, so never a folder sync.
        if (hiddenCounter > 0) {
          EXPECT_NE(std::string(kind), "foldersync") << context << ": a counter temporary is left";
        }
        programTemporaries += hiddenPrograms;
        // Only between naming a new file and renaming it over the earlier one
        // does a hidden file remain, and it is a complete program.
        for (const auto& [name, bytes] : FilesIn(Out())) {
          if (!IsHidden(name)) continue;
          EXPECT_EQ(std::string(kind), "rename") << context << ": " << name;
          bool complete = false;
          for (const auto& [_, program] : newPrograms) complete = complete || bytes == program;
          EXPECT_TRUE(complete) << context << ": " << name << " is no complete program";
        }
        if (hiddenPrograms == 0 && hiddenCounter == 0) continue;
        // The next run clears the complete program left under its hidden
        // name, and the counter's temporary.
        const ProcessResult again = Run({});
        EXPECT_EQ(again.status, 0) << context << "\n" << again.err;
        size_t counterLeft = 0;
        for (const auto& [name, _] : FilesIn(Key())) counterLeft += IsCounterTemporary(name) ? 1 : 0;
        EXPECT_EQ(counterLeft, 0u) << context << ": a counter temporary outlived the next run";
        if (hiddenPrograms == 0) continue;
        const Files after = FilesIn(Out());
        EXPECT_EQ(after.size(), earlierPrograms.size()) << context << ": a temporary outlived the next run";
        for (const auto& [name, bytes] : after) EXPECT_EQ(bytes.size(), newPrograms[name].size()) << context << name;
      }
    }
    std::cout << "[ faults   ] " << job << ": killed " << kills << " times; left behind: " << programTemporaries
              << " complete programs under their hidden name (cleared by the next run), " << counterTemporaries
              << " counter values under their temporary name\n";
  }

  ScratchDir work;
  pp::test::TempDir log;
  std::string job;
  std::map<std::string, std::map<std::string, long>> counts;  // by folder, then kind
  Files earlierPrograms, earlierCounter, newPrograms, newCounter;
};

TEST_F(WriteFaults, EveryFailedProgramCallOfTheBracketExample) {
  Prepare("bracket-mm.json");
  FailEveryCall("out");
}

TEST_F(WriteFaults, EveryFailedProgramCallOfThePanelExample) {
  Prepare("panel-inch.json");
  FailEveryCall("out");
}

TEST_F(WriteFaults, EveryFailedCounterCallOfTheBracketExample) {
  Prepare("bracket-mm.json");
  FailEveryCall("config");
}

TEST_F(WriteFaults, EveryFailedCounterCallOfThePanelExample) {
  Prepare("panel-inch.json");
  FailEveryCall("config");
}

TEST_F(WriteFaults, AKillBeforeEveryCallOfTheBracketExample) {
  Prepare("bracket-mm.json");
  KillBeforeEveryCall();
}

TEST_F(WriteFaults, AKillBeforeEveryCallOfThePanelExample) {
  Prepare("panel-inch.json");
  KillBeforeEveryCall();
}

// A write that takes no bytes and reports no error is named as such, not
// with whatever errno held before.
TEST_F(WriteFaults, AWriteThatTakesNothingIsNamedAsSuch) {
  Prepare("bracket-mm.json");
  Restore();
  const ProcessResult r = Run({"write", 1, "ZERO"}, "out");
  EXPECT_EQ(r.status, 1) << r.err;
  const std::string program = (Out() / "bracket.S1P1.PRG").string();
  EXPECT_NE(r.err.find("program created failed !\n" + program + ": cannot write it: the system took none of the bytes"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(FilesIn(Out()), earlierPrograms);

  // The same for a value of the serial counter: no program is created.
  Restore();
  const ProcessResult store = Run({"write", 1, "ZERO"}, "config");
  EXPECT_EQ(store.status, 1) << store.err;
  EXPECT_NE(store.err.find((Key() / "Serial Number").string() + ": the system took none of the bytes"),
            std::string::npos)
      << store.err;
  EXPECT_EQ(FilesIn(Out()), earlierPrograms);
  EXPECT_EQ(FilesIn(Key()), earlierCounter);
}

// A folder whose file system has no unnamed files: the program is written
// under its short hidden name instead, and nothing of it stays beside the
// programs.
TEST_F(WriteFaults, WithoutUnnamedFilesTheHiddenNameIsUsed) {
  Prepare("bracket-mm.json");
  int unnamed = 0;
  for (long at = 1; at <= counts["out"]["open"]; ++at) {
    Restore();
    const ProcessResult r = Run({"open", at, "EOPNOTSUPP"}, "out");
    std::string where;
    Counts(&where);
    if (where.size() < 2 || where.compare(where.size() - 2, 2, "/.") != 0) continue;  // not the unnamed file's open
    ++unnamed;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(FilesIn(Out()), newPrograms) << "open #" << at;
  }
  EXPECT_EQ(unnamed, 2) << "one unnamed file per program";
}

// Whoever may write in the output folder puts a file of their own under the
// hidden name of a program between its link and its rename, as a fast
// attacker of a world-writable folder could: that file is never reported as
// written, nor left at the program's name.
TEST_F(WriteFaults, AFileSwappedInUnderTheHiddenNameIsNeverTakenForTheProgram) {
  Prepare("bracket-mm.json");
  const std::string intruder = work.File("intruder");
  const std::vector<uint8_t> forged = {'f', 'o', 'r', 'g', 'e', 'd'};
  // Each program replaces an earlier one: a link under its hidden name, then
  // the rename over the program; the links are the odd calls.
  for (long at = 1; at <= counts["out"]["rename"]; at += 2) {
    SCOPED_TRACE("swapped after rename #" + std::to_string(at));
    Restore();
    pp::test::WriteFileBytes(intruder, forged);
    std::vector<std::string> env = Environment({"rename", at, "SWAP"}, "out");
    env.push_back("PPD_FAULT_SWAP=" + intruder);
    fs::remove(log.File("log"));
    const ProcessResult r = pp::test::RunProcess(pp::test::CliPath(), Args(), env);
    std::string where;
    Counts(&where);
    ASSERT_NE(where.find("/.ppd"), std::string::npos) << "the swap did not hit a hidden name: " << where;
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("another file was put under its hidden name before it was renamed"), std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(intruder)) << "the intruder's file was not used";
    for (const auto& [name, bytes] : FilesIn(Out())) {
      EXPECT_NE(bytes, forged) << name << " is the intruder's file";
      EXPECT_FALSE(IsHidden(name)) << name;
    }
  }
}

// The tool's own files, a table file of `tables build` and a setup sheet of
// `sheet`, are written by the library's file layer: a failed call is named
// with the system's reason, and the earlier file stays (or, after the rename,
// the new one is in place and the message says so), without a temporary; a
// writer killed on the way leaves no temporary either.
TEST_F(WriteFaults, TheToolsOwnFilesNameTheRealCondition) {
  fs::create_directories(Out());
  // A program to draw the sheet of, made where no fault reaches.
  const ProcessResult made = pp::test::RunProcess(
      pp::test::CliPath(),
      {"run", pp::test::SourceDir() + "/examples/bracket-mm.json", "--ui", "headless", "--output-folder", work.File("made")},
      {"XDG_CONFIG_HOME=" + work.File("config"), "PPDRIVER_UI="});
  ASSERT_EQ(made.status, 0) << made.err;
  fs::copy_file(work.File("made/bracket.S1P1.PRG"), Out() / "bracket.S1P1.PRG");
  struct Writer {
    const char* command;
    std::vector<std::string> args;
    std::string target;
  };
  const Writer writers[] = {
      {"tables build",
       {"tables", "build", pp::test::SourceDir() + "/examples/tables/src/f_1.json", "-o", (Out() / "f_1").string()},
       (Out() / "f_1").string()},
      {"sheet", {"sheet", (Out() / "bracket.S1P1.PRG").string()}, (Out() / "bracket.S1P1.html").string()},
  };
  struct Case {
    Fault fault;
    std::string says;  // empty: killed, nothing is said
    bool inPlace;      // the new file took the target's place before the failure
  };
  const Case cases[] = {
      {{"open", 1, "EACCES"}, "cannot open its folder: Permission denied", false},
      {{"open", 2, "EACCES"}, "cannot create it: Permission denied", false},
      {{"write", 1, "ENOSPC"}, "cannot write it: No space left on device", false},
      {{"write", 1, "ZERO"}, "cannot write it: the system took none of the bytes", false},
      {{"fsync", 1, "EIO"}, "cannot write it to the disk: Input/output error", false},
      {{"rename", 1, "EACCES"}, "cannot put it in place: Permission denied", false},
      {{"rename", 2, "EIO"}, "cannot put it in place: Input/output error", false},
      {{"foldersync", 1, "EIO"},
       "the new file is in place, but not known to survive a power loss: its folder cannot be synced: Input/output "
       "error",
       true},
      // Killed while the file has no name yet: nothing of it stays.
      {{"write", 1, "KILL"}, "", false},
      {{"fsync", 1, "KILL"}, "", false},
  };
  for (const Writer& w : writers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w.command) + ": " + c.fault.kind + " #" + std::to_string(c.fault.at) + " " +
                   c.fault.error);
      std::ofstream(w.target) << "earlier file";
      const size_t files = FilesIn(Out()).size();
      fs::remove(log.File("log"));
      const ProcessResult r = pp::test::RunProcess(pp::test::CliPath(), w.args, Environment(c.fault, "out"));
      std::string where;
      Counts(&where);
      EXPECT_FALSE(where.empty()) << "the call was not reached";
      if (c.says.empty()) {
        EXPECT_EQ(r.status, 128 + SIGKILL) << r.err;
      } else {
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_EQ(r.err, "ppdriver " + std::string(w.command) + ": " + w.target + ": " + c.says + "\n");
      }
      EXPECT_EQ(FilesIn(Out()).size(), files) << "a temporary is left";
      EXPECT_EQ(pp::test::ReadFileText(w.target) == "earlier file", !c.inPlace);
    }
  }
}

// A 32,766-step program, killed at random moments of its generation, five
// times: the folder holds the earlier program or the complete new one, and
// nothing else but, in the moment between naming the new file and renaming
// it into place, that complete program under its hidden name.
TEST_F(WriteFaults, ALongGenerationKilledAtRandomMoments) {
  if (kSanitized) GTEST_SKIP() << "a sanitized host takes about a minute for this job; the plain build runs it";
  std::string steps;
  for (int i = 1; i <= 32766; ++i) {
    if (i > 1) steps += ",";
    steps += R"({"NumberInSquence": )" + std::to_string(i) +
             R"(, "SetupIndex": 1, "Mode": 1, "BendAngle": 90, "BendLength": 500, "ToolID": ["P1", "D16"]})";
  }
  fs::create_directories(work.File("tables"));
  job = work.File("long.json");
  std::ofstream(job) << R"({"unit": 0, "material": {"thickness": 2.0, "tensile": 40, "code": 1},
    "paths": {"partFile": "long.kvt", "tableFolder": "tables", "toolNameFile": ""},
    "tools": [{"ToolName": "P1"}, {"ToolName": "D16", "VWidth": 16}],
    "setups": [{"SetupName": "A", "SetupIndex": 0, "UserMachineName": "M"}],
    "machines": [{"UserMachineName": "M", "Tonnage": 100, "MaxBendingLength": 3000}],
    "steps": [)" << steps << "]}";

  const std::vector<std::string> env = {"XDG_CONFIG_HOME=" + work.File("config"), "PPDRIVER_UI="};
  const auto start = std::chrono::steady_clock::now();
  const ProcessResult first = pp::test::RunProcess(pp::test::CliPath(), Args(), env);
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(first.status, 0) << first.err;
  const std::vector<uint8_t> earlier = pp::test::ReadFileBytes((Out() / "long.PRG").string());
  ASSERT_EQ(earlier.size(), 124u + 144u * 32767u);

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long long> moment(0, std::chrono::duration_cast<std::chrono::microseconds>(took).count());
  int replaced = 0;
  for (int run = 0; run < 5; ++run) {
    const long long after = moment(random);
    SCOPED_TRACE("killed after " + std::to_string(after) + " us");
    const int pid = pp::test::StartProcess(pp::test::CliPath(), Args(), env);
    std::this_thread::sleep_for(std::chrono::microseconds(after));
    ::kill(pid, SIGKILL);
    pp::test::WaitForProcess(pid);
    for (const auto& [name, bytes] : FilesIn(Out())) {
      // The program name carries the serial, so a new program differs from the earlier one there only.
      EXPECT_TRUE(name == "long.PRG" || IsHidden(name)) << name;
      EXPECT_TRUE(bytes == earlier || SameButTheName(bytes, earlier)) << name << " is no complete program";
      if (name == "long.PRG" && bytes != earlier) ++replaced;
    }
    EXPECT_TRUE(fs::exists(Out() / "long.PRG"));
    pp::test::WriteFileBytes((Out() / "long.PRG").string(), earlier);
  }
  std::cout << "[ faults   ] 32,766 steps, " << pp::test::CliPath() << " killed 5 times at random, " << replaced
            << " after the new program was in place\n";
}

}  // namespace
