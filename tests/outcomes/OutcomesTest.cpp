// What a generation comes to, as the outcome sink receives it: every run,
// every program written, every step warning and step without bend data,
// every failure, in order and with every field, over real generations.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "jobfile/JobFile.h"
#include "generation/GenerationFixture.h"
#include "platform/DialogOperator.h"
#include "progfile/ProgramFileReader.h"
#include "progfile/TextField.h"
#include "resources/StringTable.h"
#include "support/JobHandOver.h"
#include "support/OutcomeRecorder.h"

namespace pp::test {
namespace {

namespace fs = std::filesystem;
using Outcome = OutcomeRecorder::Event;

constexpr int32_t kBox = PPDRIVER_EVENT_MESSAGE_BOX;
constexpr int32_t kClosed = PPDRIVER_EVENT_DIALOG_CLOSED;
constexpr int32_t kWritten = PPDRIVER_EVENT_PROGRAM_WRITTEN;
constexpr int32_t kRun = PPDRIVER_EVENT_RUN;
constexpr int32_t kWarning = PPDRIVER_EVENT_STEP_WARNING;
constexpr int32_t kWithout = PPDRIVER_EVENT_STEP_WITHOUT_BEND_DATA;
constexpr int32_t kFailure = PPDRIVER_EVENT_FAILURE;

std::string Text(uint32_t id) { return pp::resources::FindString(id); }

progfile::ProgramFile ReadProgram(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  progfile::ProgramFile file;
  CString problem;
  EXPECT_TRUE(progfile::ReadProgramFile(bytes.data(), bytes.size(), &file, &problem)) << path << ": " << problem;
  return file;
}

// The lines of a step's message box below its first, in order.
std::vector<std::string> WarningLines(const std::string& box) {
  std::vector<std::string> lines;
  size_t start = box.find('\n') + 1;
  for (size_t end = box.find('\n', start); end != std::string::npos; end = box.find('\n', start)) {
    lines.push_back(box.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

class Outcomes : public GenerationTest {
 protected:
  // The fields the library leaves empty where a kind gives none.
  static void ExpectNoFileFields(const Outcome& e) {
    EXPECT_EQ(e.path, "");
    EXPECT_EQ(e.call, "");
    EXPECT_EQ(e.reason, "");
    EXPECT_EQ(e.systemError, 0);
  }

  OutcomeRecorder outcomes;
};

// The shipped examples: each run confirmed, its program written with the
// header's names and its counts, each line of each warning box a step
// warning of that step, and each step left without a depth one whose record
// holds none.
TEST_F(Outcomes, TheShippedExamplesComeToTheirRunsProgramsAndWarnings) {
  for (const char* example : {"bracket-mm", "panel-inch"}) {
    SCOPED_TRACE(example);
    outcomes.events.clear();
    Job job;
    ReadJobFile(SourceDir() + "/examples/" + example + ".json", &job);
    job.partFile = dir.File(fs::path(job.partFile).filename().string());
    const std::vector<JobRun> runs = JobRuns(job);
    std::string returned;
    ASSERT_TRUE(GenerateThroughExports(job, &returned));

    const std::vector<Outcome> runEvents = outcomes.OfKind(kRun);
    const std::vector<Outcome> programs = outcomes.OfKind(kWritten);
    ASSERT_EQ(runEvents.size(), runs.size());
    ASSERT_EQ(programs.size(), runs.size());
    int32_t run = -1;  // the run of the events seen so far
    size_t warningsOfBox = 0;
    std::vector<std::string> lines;
    int32_t boxStep = 0;
    for (const Outcome& e : outcomes.events) {
      EXPECT_EQ(e.size, static_cast<int32_t>(sizeof(PPDriverEvent)));
      if (e.kind == kRun) {
        ++run;
        const JobRun& expected = runs[static_cast<size_t>(run)];
        EXPECT_EQ(e.run, run);
        EXPECT_EQ(e.value, PPDRIVER_RUN_CONFIRMED);
        EXPECT_EQ(e.setupIndex, expected.setupIndex);
        EXPECT_EQ(e.firstStep, expected.firstStep);
        EXPECT_EQ(e.lastStep, expected.lastStep);
        EXPECT_EQ(e.operatorInterface, "test");
        EXPECT_EQ(e.text, "");
        EXPECT_EQ(e.controlId, 0);
        continue;
      }
      // A dialog closes before its run's result is told.
      EXPECT_EQ(e.run, e.kind == kClosed ? run + 1 : run) << "kind " << e.kind;
      if (e.kind == kBox && e.text.rfind("Please note: [for step number: ", 0) == 0) {
        EXPECT_EQ(warningsOfBox, lines.size()) << "every line of the box before is a warning";
        lines = WarningLines(e.text);
        boxStep = std::atoi(e.text.c_str() + std::strlen("Please note: [for step number: "));
        warningsOfBox = 0;
      } else if (e.kind == kWarning) {
        ASSERT_LT(warningsOfBox, lines.size()) << "a warning without its line";
        EXPECT_EQ(e.step, boxStep);
        EXPECT_EQ(e.text, lines[warningsOfBox]);
        EXPECT_EQ(e.text, Text(static_cast<uint32_t>(e.messageId)));
        ++warningsOfBox;
      } else if (e.kind == kWithout) {
        const progfile::ProgramFile file = ReadProgram(programs[static_cast<size_t>(run)].path);
        const JobRun& r = runs[static_cast<size_t>(run)];
        bool found = false;
        for (int32_t i = r.firstStep; i <= r.lastStep; ++i) {
          if (job.steps[i].GetNumberInSquence() != e.step) continue;
          found = true;
          EXPECT_EQ(file.steps[static_cast<size_t>(i - r.firstStep)].Y1, 0.0f) << "step " << e.step;
        }
        EXPECT_TRUE(found) << "step " << e.step << " is no step of the run";
      } else if (e.kind == kWritten) {
        const JobRun& r = runs[static_cast<size_t>(run)];
        const progfile::ProgramFile file = ReadProgram(e.path);
        EXPECT_EQ(e.text, e.path);
        EXPECT_EQ(e.steps, r.lastStep - r.firstStep + 1);
        EXPECT_EQ(e.records, e.steps + 1);
        EXPECT_EQ(file.header.StepCount, e.records);
        EXPECT_EQ(e.programName, std::string(progfile::TextFieldValue(file.header.ProgramName)));
        EXPECT_EQ(e.partReference, std::string(progfile::TextFieldValue(file.header.PartReference)));
      }
    }
    EXPECT_EQ(warningsOfBox, lines.size());
    EXPECT_TRUE(outcomes.OfKind(kFailure).empty());
    // The bracket's long return bend asks more than its press has.
    const std::vector<Outcome> warnings = outcomes.OfKind(kWarning);
    if (std::string(example) == "bracket-mm") {
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_EQ(warnings[0].step, 6);
      EXPECT_EQ(warnings[0].messageId, 51020);
    } else {
      EXPECT_TRUE(warnings.empty());
    }
    EXPECT_TRUE(outcomes.OfKind(kWithout).empty());
  }
}

// A job whose steps leave limits of several kinds, with a step whose angle
// and one whose length leave it without a depth: the outcomes come in the
// order of the steps, each right after the step's box, and say which step,
// which text and whether the force was calculated.
TEST_F(Outcomes, StepsWithWarningsOfSeveralKindsAndWithoutBendData) {
  SetPathNames(CString(Part().c_str()), CString((SourceDir() + "/examples/tables").c_str()), CString(""));
  AddTool("D6", 6, 88);  // V/t 3
  AddTool("D16W", 16, 88).SetDieResistance(10.0f);
  machines.SetSize(2);
  machines[1].SetUserMachineName("PB0");  // no maximum bending length
  machines[1].SetTonnage(1000);
  AddSetup(0);
  AddSetup(1).SetUserMachineName("PB0");
  auto die = [](CPPStepInfo& s, const char* name) {
    char ids[6][32] = {"P1"};
    std::strcpy(ids[1], name);
    s.SetToolID(ids);
  };
  AddStep(1, true);                             // 1: within every limit
  die(AddStep(1, true), "D6");                  // 2: V/t below 4
  die(AddStep(1, true), "D16W");                // 3: above the die's allowance
  AddStep(1, true).SetBendAngle(10.0f);         // 4: no depth, a force
  AddStep(1, true).SetBendLength(0.0f, 0);      // 5: nothing calculated
  AddStep(1);                                   // 6: the host's own values
  CPPStepInfo& offCentre = AddStep(2, true);    // 7: V/t below 4, off centre on PB0
  die(offCentre, "D6");
  offCentre.SetOffset(30.0f, 0);
  ASSERT_TRUE(Generate());

  struct Expected {
    int32_t kind;
    int32_t run;
    int32_t step;
    uint32_t messageId;
    int32_t value;
  };
  const Expected expected[] = {
      {kClosed, 0, 0, 0, IDOK},
      {kRun, 0, 0, 0, PPDRIVER_RUN_CONFIRMED},
      {kBox, 0, 0, 0, MB_OK},
      {kWarning, 0, 2, 51017, 0},
      {kBox, 0, 0, 0, MB_OK},
      {kWarning, 0, 3, 51022, 0},
      {kWithout, 0, 4, 51034, 1},
      {kBox, 0, 0, 0, MB_OK},
      {kWarning, 0, 5, 51026, 0},
      {kWithout, 0, 5, 51026, 0},
      {kWritten, 0, 0, 0, 0},
      {kBox, 0, 0, 0, MB_OK},
      {kClosed, 1, 0, 0, IDOK},
      {kRun, 1, 0, 0, PPDRIVER_RUN_CONFIRMED},
      {kBox, 1, 0, 0, MB_OK},
      {kWarning, 1, 7, 51017, 0},
      {kWarning, 1, 7, 51028, 0},
      {kWritten, 1, 0, 0, 0},
      {kBox, 1, 0, 0, MB_OK},
  };
  ASSERT_EQ(outcomes.events.size(), std::size(expected)) << ::testing::PrintToString(outcomes.Kinds());
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Expected& x = expected[i];
    const Outcome& e = outcomes.events[i];
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_EQ(e.kind, x.kind);
    EXPECT_EQ(e.run, x.run);
    EXPECT_EQ(e.step, x.step);
    EXPECT_EQ(e.messageId, static_cast<int32_t>(x.messageId));
    EXPECT_EQ(e.value, static_cast<int32_t>(x.value));
    if (x.messageId != 0) {
      EXPECT_EQ(e.text, Text(x.messageId));
    }
    if (x.kind != kWritten) ExpectNoFileFields(e);
  }
  // Run 0 holds the host's steps 0 to 5, run 1 step 6.
  const std::vector<Outcome> runs = outcomes.OfKind(kRun);
  EXPECT_EQ(runs[0].setupIndex, 0);
  EXPECT_EQ(runs[0].firstStep, 0);
  EXPECT_EQ(runs[0].lastStep, 5);
  EXPECT_EQ(runs[1].setupIndex, 1);
  EXPECT_EQ(runs[1].firstStep, 6);
  EXPECT_EQ(runs[1].lastStep, 6);
  const std::vector<Outcome> programs = outcomes.OfKind(kWritten);
  EXPECT_EQ(programs[0].path, dir.File("bracket.S1P1.PRG"));
  EXPECT_EQ(programs[0].programName, "040900");
  EXPECT_EQ(programs[0].partReference, "BRACKET");
  EXPECT_EQ(programs[0].steps, 6);
  EXPECT_EQ(programs[0].records, 7);
  EXPECT_EQ(programs[1].path, dir.File("bracket.S2P2.PRG"));
  EXPECT_EQ(programs[1].steps, 1);
  EXPECT_EQ(programs[1].records, 2);
  // The records agree: no depth for steps 4 and 5, a force only for step 4.
  const progfile::ProgramFile file = ReadProgram(programs[0].path);
  EXPECT_EQ(file.steps[3].Y1, 0.0f);
  EXPECT_NE(file.steps[3].TonnageValue, 0);
  EXPECT_EQ(file.steps[4].Y1, 0.0f);
  EXPECT_EQ(file.steps[4].TonnageValue, 0);
  EXPECT_LT(file.steps[1].Y1, 0.0f) << "a warning of a limit leaves the depth";
}

// A run cancelled by its operator, one whose dialog the interface gave up,
// and one without its setup, which fails the generation.
TEST_F(Outcomes, CancelledAndRefusedRunsAndTheFailureThatEndsTheGeneration) {
  AddSetup(0);
  AddSetup(1);
  AddStep(1);
  AddStep(1);
  AddStep(2);
  AddStep(7);  // lowered to 6: no setup has it
  ui.AddDialog([](DialogOperator& op) { op.Click(IDCANCEL); });
  ui.AddDialog([](DialogOperator& op) { op.Abandon(1084, "the script gave no hardness"); });
  EventRecorder old;  // a host of the first three kinds, registered beside
  EXPECT_FALSE(Generate());

  const std::vector<Outcome> runs = outcomes.OfKind(kRun);
  ASSERT_EQ(runs.size(), 3u);
  struct Expected {
    int32_t value, controlId, setupIndex, firstStep, lastStep;
    std::string text;
  };
  const std::string noSetup = "No setup has the setup index 6: no program can be created for these steps.";
  const Expected expected[] = {
      {PPDRIVER_RUN_CANCELLED, 0, 0, 0, 1, ""},
      {PPDRIVER_RUN_REFUSED, 1084, 1, 2, 2, "the script gave no hardness"},
      {PPDRIVER_RUN_REFUSED, 0, 6, 3, 3, noSetup},
  };
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[i].run, static_cast<int32_t>(i));
    EXPECT_EQ(runs[i].value, expected[i].value);
    EXPECT_EQ(runs[i].controlId, expected[i].controlId);
    EXPECT_EQ(runs[i].setupIndex, expected[i].setupIndex);
    EXPECT_EQ(runs[i].firstStep, expected[i].firstStep);
    EXPECT_EQ(runs[i].lastStep, expected[i].lastStep);
    EXPECT_EQ(runs[i].text, expected[i].text);
    EXPECT_EQ(runs[i].operatorInterface, "test");
  }
  const std::vector<Outcome> failures = outcomes.OfKind(kFailure);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].run, 2);
  EXPECT_EQ(failures[0].messageId, 51030);
  EXPECT_EQ(failures[0].text, noSetup);
  EXPECT_EQ(failures[0].value, 0);
  ExpectNoFileFields(failures[0]);
  EXPECT_EQ(std::string(PPDriverLastError()), noSetup);
  EXPECT_TRUE(outcomes.OfKind(kWritten).empty());
  EXPECT_EQ(outcomes.Kinds(), (std::vector<int32_t>{kClosed, kRun, kClosed, kRun, kRun, kFailure, kBox}));

  // The host of the first three kinds sees what it always saw.
  std::vector<int32_t> oldKinds;
  for (const auto& e : old.events) oldKinds.push_back(e.kind);
  EXPECT_EQ(oldKinds, (std::vector<int32_t>{kClosed, kClosed, kBox}));
  EXPECT_EQ(old.events[1].controlId, 1084);
  EXPECT_EQ(old.events[1].text, "the script gave no hardness");
  EXPECT_EQ(old.events[2].text, "program created failed !\n" + noSetup);
}

// A program file that cannot be created: the failure names its number, the
// path, the call and the system's reason and error number.
TEST_F(Outcomes, AFileThatCannotBeCreatedIsAFailureWithItsPathCallAndReason) {
  const std::string part = dir.File("missing/bracket.kvt");
  SetPathNames(CString(part.c_str()), CString(""), CString(""));
  AddSetup(0);
  AddStep(1);
  EXPECT_FALSE(Generate());
  const std::vector<Outcome> failures = outcomes.OfKind(kFailure);
  ASSERT_EQ(failures.size(), 1u);
  const Outcome& f = failures[0];
  const std::string program = dir.File("missing/bracket.PRG");
  EXPECT_EQ(f.run, 0);
  EXPECT_EQ(f.messageId, 51006);
  EXPECT_EQ(f.path, program);
  EXPECT_EQ(f.call, "create");
#if defined(_WIN32)
  const std::string what = "cannot create it";
  const std::string reason = "Path not found";
  const int32_t error = 3;  // ERROR_PATH_NOT_FOUND
#else
  const std::string what = "cannot open its folder";
  const std::string reason = "No such file or directory";
  const int32_t error = ENOENT;
#endif
  EXPECT_EQ(f.reason, reason);
  EXPECT_EQ(f.systemError, error);
  EXPECT_EQ(f.value, 0);
  EXPECT_EQ(f.text, program + ": " + what + ": " + reason);
  EXPECT_EQ(std::string(PPDriverLastError()), f.text);
  EXPECT_EQ(outcomes.Kinds(), (std::vector<int32_t>{kClosed, kRun, kBox, kFailure, kBox}));
}

// A serial counter that cannot be locked refuses the run before its dialog.
TEST_F(Outcomes, ASerialCounterThatCannotBeLockedRefusesTheRun) {
  store.CreateKey(kSerialKey);
  store.lockRefusal = "/cfg/Default/.lock: held by another program for more than 5 seconds";
  AddSetup(0);
  AddStep(1);
  EXPECT_FALSE(Generate());
  const std::string busy =
      "The serial counter of the program names could not be locked, so this program is not created: " +
      store.lockRefusal;
  ASSERT_EQ(outcomes.Kinds(), (std::vector<int32_t>{kRun, kFailure, kBox}));
  EXPECT_EQ(outcomes.events[0].value, PPDRIVER_RUN_REFUSED);
  EXPECT_EQ(outcomes.events[0].text, busy);
  EXPECT_EQ(outcomes.events[1].messageId, 51040);
  EXPECT_EQ(outcomes.events[1].text, busy);
  EXPECT_EQ(outcomes.events[1].run, 0);
}

// The fields that came later follow the first four in the order declared,
// without gaps: a host of another language lays the struct out the same way.
TEST(OutcomeLayout, TheLaterFieldsFollowTheFirstWithoutGaps) {
  constexpr size_t kInt = sizeof(int32_t);
  constexpr size_t kText = sizeof(const char*);
  EXPECT_EQ(offsetof(PPDriverEvent, size), offsetof(PPDriverEvent, text) + kText);
  EXPECT_EQ(offsetof(PPDriverEvent, systemError), offsetof(PPDriverEvent, size) + 9 * kInt);
  EXPECT_EQ(offsetof(PPDriverEvent, operatorInterface), offsetof(PPDriverEvent, systemError) + kInt);
  EXPECT_EQ(offsetof(PPDriverEvent, reason), offsetof(PPDriverEvent, operatorInterface) + 5 * kText);
  EXPECT_EQ(sizeof(PPDriverEvent), offsetof(PPDriverEvent, reason) + kText);
}

}  // namespace
}  // namespace pp::test
