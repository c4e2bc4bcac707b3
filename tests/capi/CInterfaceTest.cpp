// The C interface (ppdriver_c.h) as a host uses it, through libppdriver.so
// and its job-file reader module: records set through the classes' setters,
// every kind of bad input refused with what and where, job files refused
// with the messages of `ppdriver run`, a generation's outcomes as data, the
// message boxes a host takes upon itself, threads taking turns, and structs
// of other versions.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ppdriver/ppdriver.h"
#include "ppdriver/ppdriver_c.h"

namespace {

namespace fs = std::filesystem;

// Lets a unique_ptr own the C handle, so a test that an ASSERT ends early still destroys its job.
// The deleter is not called for a null pointer, as after a failed create.
struct JobDeleter {
  void operator()(PPDriverJob* job) const { PPDriverJobDestroy(job); }
};
using Job = std::unique_ptr<PPDriverJob, JobDeleter>;
// Does the same for results. A failed generation can hand one back too, so a result is wrapped
// before the test looks at its outcomes.
struct ResultDeleter {
  void operator()(PPDriverResult* result) const { PPDriverResultDestroy(result); }
};
using Result = std::unique_ptr<PPDriverResult, ResultDeleter>;

const std::string kSource = PPDRIVER_SOURCE_DIR;

// A scratch folder of the test, removed with it; the serial counter's store
// below it, so that no test touches the user's.
class Scratch {
 public:
  // mkdtemp writes the final name over the X's, so the template has to be a writable array.
  // XDG_CONFIG_HOME belongs to the whole process and stays set after the folder is gone, so each
  // test that generates programs makes its own Scratch first.
  Scratch() {
    char name[] = "/tmp/ppdriver-capi-XXXXXX";
    m_path = ::mkdtemp(name);
    fs::create_directories(m_path + "/config");
    ::setenv("XDG_CONFIG_HOME", (m_path + "/config").c_str(), 1);
  }
  ~Scratch() {
    std::error_code ec;
    // The overload with an error code reports a failed removal through ec; the other one would
    // throw out of the destructor and end the test program.
    fs::remove_all(m_path, ec);
  }
  std::string File(const std::string& name) const { return m_path + "/" + name; }
  std::string Write(const std::string& name, const std::string& text) const {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is handed out. Binary mode keeps the bytes exactly as given, among them the
    // invalid UTF-8 of one job file.
    std::ofstream(File(name), std::ios::binary) << text;
    return File(name);
  }

 private:
  std::string m_path;
};

// Uses EXPECT because ASSERT returns without a value and so compiles only in functions returning
// void. After a failure the caller gets an empty Job.
Job NewJob() {
  PPDriverJob* job = nullptr;
  EXPECT_EQ(PPDriverJobCreate(&job), PPDRIVER_OK);
  return Job(job);
}

Job LoadExample(const std::string& name) {
  PPDriverJob* job = nullptr;
  EXPECT_EQ(PPDriverJobLoadFile((kSource + "/examples/" + name).c_str(), &job), PPDRIVER_OK) << PPDriverErrorMessage();
  return Job(job);
}

// The job's programs go to `folder` (made), named after its part file.
void WriteInto(PPDriverJob* job, const std::string& folder) {
  // The ASSERTs below leave only this helper, not the test that called it; a failure is recorded
  // and the test goes on with the job's old paths.
  fs::create_directories(folder);
  const char* part = nullptr;
  const char* tables = nullptr;
  const char* names = nullptr;
  ASSERT_EQ(PPDriverJobGetPaths(job, &part, &tables, &names), PPDRIVER_OK);
  // Only the folder changes: bracket.kvt of the example becomes out/bracket.kvt, and the names of
  // the generated programs follow from it.
  const std::string moved = (fs::path(folder) / fs::path(part).filename()).string();
  // The two other paths are copied before PPDriverJobSetPaths replaces all three, so its arguments
  // do not depend on how long the texts handed out by the job live.
  const std::string t = tables, n = names;
  ASSERT_EQ(PPDriverJobSetPaths(job, moved.c_str(), t.c_str(), n.c_str()), PPDRIVER_OK) << PPDriverErrorMessage();
}

PPDriverOutcome OutcomeAt(const PPDriverResult* result, int32_t index) {
  PPDriverOutcome outcome{};
  // The size goes in before the call, since the library goes by it to know how much of the struct
  // it may fill. The same holds for the other structs of this interface.
  outcome.size = sizeof outcome;
  EXPECT_EQ(PPDriverResultGet(result, index, &outcome), PPDRIVER_OK) << PPDriverErrorMessage();
  return outcome;
}

std::vector<PPDriverOutcome> Outcomes(const PPDriverResult* result) {
  int32_t count = 0;
  EXPECT_EQ(PPDriverResultCount(result, &count), PPDRIVER_OK);
  std::vector<PPDriverOutcome> outcomes;
  for (int32_t i = 0; i < count; ++i) outcomes.push_back(OutcomeAt(result, i));
  return outcomes;
}

// The size is set first here as well, because PPDriverStepDefaults fills the struct up to it. The
// lengths it leaves as NaN mean "keep the class's default" when the step is added.
PPDriverStep DefaultStep() {
  PPDriverStep step{};
  step.size = sizeof step;
  EXPECT_EQ(PPDriverStepDefaults(&step), PPDRIVER_OK);
  return step;
}

PPDriverStep StepAt(PPDriverJob* job, int32_t index) {
  PPDriverStep step{};
  step.size = sizeof step;
  EXPECT_EQ(PPDriverJobGetStep(job, index, &step), PPDRIVER_OK) << PPDriverErrorMessage();
  return step;
}

void GenerateHeadless() { ASSERT_EQ(PPDriverChooseOperatorInterface("headless"), PPDRIVER_OK) << PPDriverErrorMessage(); }

// Lengths in the job's unit go through the unit-converting setters; NaN keeps
// a default; the texts are the library's 8-bit texts, in UTF-8.
TEST(CInterface, RecordsAreSetThroughTheClassesSettersWithTheJobsUnit) {
  const Job job = NewJob();
  // Unit 1 is inch. It has to be set before PPDriverJobAddStep, which converts the lengths as it
  // takes the step over.
  ASSERT_EQ(PPDriverJobSetUnit(job.get(), 1), PPDRIVER_OK);
  PPDriverStep step = DefaultStep();
  EXPECT_TRUE(std::isnan(step.ODC));
  EXPECT_TRUE(std::isnan(step.BendingSpeed));
  EXPECT_EQ(step.ControlType, 7);
  EXPECT_STREQ(step.AuxFunc, "000000");
  step.StepValue = 1.2345f;
  step.BendLength = 1.0f;
  step.RetractStroke = 5.67f;
  step.SetUpName = "Biegung \xC3\x84";  // "Biegung Ä"
  // 31 characters is the longest tool name taken; the next test shows 32 refused. The step holds
  // only a pointer, so the string must outlive the call that adds the step.
  const std::string longName(31, 'x');
  // The literal is split because a hex escape takes every hex digit that follows: written in one
  // piece, B and C would become part of the escape.
  step.ToolID[0] = "\xC3\x84" "BC";  // "ÄBC"
  step.ToolID[4] = longName.c_str();
  ASSERT_EQ(PPDriverJobAddStep(job.get(), &step), PPDRIVER_OK) << PPDriverErrorMessage();

  // What the class's own setters make of the same values in an inch job.
  CPPStepInfo expected;
  // The second argument is the same unit as the job's. Both sides go through the same conversion,
  // so the floats can be compared exactly.
  expected.SetStepValue(1.2345f, 1);
  expected.SetBendLength(1.0f, 1);
  expected.SetRetractStroke(5.67f, 1);
  const PPDriverStep back = StepAt(job.get(), 0);
  EXPECT_EQ(back.StepValue, expected.GetStepValue());
  // 1 inch is 25.4 mm, and the field keeps 25.
  EXPECT_EQ(back.BendLength, 25);  // whole millimetres
  EXPECT_EQ(back.BendLength, expected.GetBendLength());
  EXPECT_EQ(back.RetractStroke, expected.GetRetractStroke());
  EXPECT_EQ(back.ODC, 251);  // the defaults, whatever the unit
  EXPECT_EQ(back.BendingSpeed, 8);
  EXPECT_STREQ(back.SetUpName, "Biegung \xC3\x84");
  EXPECT_STREQ(back.ToolID[0], "\xC3\x84" "BC");
  EXPECT_STREQ(back.ToolID[1], "");
  EXPECT_STREQ(back.ToolID[4], longName.c_str());
  EXPECT_FLOAT_EQ(back.DwellEndBend, 0.2f);

  // The material as given, converted by the library only when it generates.
  ASSERT_EQ(PPDriverJobSetMaterialByName(job.get(), 0.08f, 40, "Stainless Steel"), PPDRIVER_OK);
  float thickness = 0;
  int32_t code = 0;
  const char* name = nullptr;
  // The null pointer stands for the tensile value, which is not wanted here. The thickness comes
  // back as 0.08, still in inches, and the name has been turned into code 5.
  ASSERT_EQ(PPDriverJobGetMaterial(job.get(), &thickness, nullptr, &code, &name), PPDRIVER_OK);
  EXPECT_EQ(thickness, 0.08f);
  EXPECT_EQ(code, 5);
  EXPECT_STREQ(name, "Stainless Steel");
}

// One case of bad input: the call, what it must return, a part of the
// message it must leave, and the steps the job must hold afterwards.
struct BadInput {
  const char* what;
  std::function<PPDriverStatus(PPDriverJob*)> call;
  PPDriverStatus status;
  std::string message;
};

// Starts from valid defaults and lets `change` spoil a single field, so a refusal can come from
// that field alone. Texts that `change` points to must live until this returns.
PPDriverStatus AddStep(PPDriverJob* job, const std::function<void(PPDriverStep&)>& change) {
  PPDriverStep step = DefaultStep();
  change(step);
  return PPDriverJobAddStep(job, &step);
}

TEST(CInterface, BadInputIsRefusedWithTheArgumentOrThePlaceAndNothingIsHalfDone) {
  const std::string tooLong(300, 'p');
  const std::string tooLongName(32, 'x');
  // The values lie just past a limit or break one rule. \xC3 alone opens a two-byte UTF-8
  // character that never ends, and \xC4\x80 is valid UTF-8 for U+0100, one past the last Latin-1
  // character, so the two text errors have different messages. Lambdas that capture by reference
  // use the long strings above, which outlive the loop.
  const std::vector<BadInput> cases = {
      {"no job to make", [](PPDriverJob*) { return PPDriverJobCreate(nullptr); }, PPDRIVER_ERROR_ARGUMENT,
       "PPDriverJobCreate: job is NULL"},
      {"no job", [](PPDriverJob*) { return PPDriverJobSetUnit(nullptr, 0); }, PPDRIVER_ERROR_ARGUMENT,
       "PPDriverJobSetUnit: job is NULL"},
      {"unit", [](PPDriverJob* j) { return PPDriverJobSetUnit(j, 2); }, PPDRIVER_ERROR_ARGUMENT, "unit is 2"},
      {"thickness", [](PPDriverJob* j) { return PPDriverJobSetMaterialByCode(j, 0, 40, 1); }, PPDRIVER_ERROR_ARGUMENT,
       "the thickness must be more than 0"},
      {"tensile", [](PPDriverJob* j) { return PPDriverJobSetMaterialByCode(j, 2, std::nanf(""), 1); },
       PPDRIVER_ERROR_ARGUMENT, "tensile is not a finite number"},
      {"material name", [](PPDriverJob* j) { return PPDriverJobSetMaterialByName(j, 2, 40, "stainless steel"); },
       PPDRIVER_ERROR_ARGUMENT, "; did you mean \"Stainless Steel\"?"},
      {"no UTF-8", [](PPDriverJob* j) { return PPDriverJobSetMaterialByName(j, 2, 40, "Alu\xC3"); },
       PPDRIVER_ERROR_TEXT, "PPDriverJobSetMaterialByName: name is no valid UTF-8"},
      {"no part file", [](PPDriverJob* j) { return PPDriverJobSetPaths(j, nullptr, "t", "n"); },
       PPDRIVER_ERROR_ARGUMENT, "partFile is NULL"},
      {"long part file", [&](PPDriverJob* j) { return PPDriverJobSetPaths(j, tooLong.c_str(), "", ""); },
       PPDRIVER_ERROR_ARGUMENT, "is longer than 259 bytes, more than the library can hand back"},
      {"no step", [](PPDriverJob* j) { return PPDriverJobAddStep(j, nullptr); }, PPDRIVER_ERROR_ARGUMENT,
       "PPDriverJobAddStep: step is NULL"},
      {"small size", [](PPDriverJob* j) { return AddStep(j, [](PPDriverStep& s) { s.size = 8; }); },
       PPDRIVER_ERROR_ARGUMENT, "step->size is 8, less than the first version's"},
      {"length", [](PPDriverJob* j) { return AddStep(j, [](PPDriverStep& s) { s.BendLength = 40000; }); },
       PPDRIVER_ERROR_ARGUMENT, "step.BendLength: 40000 mm is outside the field's range of -32767..32767 mm"},
      {"flag", [](PPDriverJob* j) { return AddStep(j, [](PPDriverStep& s) { s.ToolReverse[1] = 2; }); },
       PPDRIVER_ERROR_ARGUMENT, "step.ToolReverse[1]: 2 is neither 0 nor 1"},
      {"tool name",
       [&](PPDriverJob* j) { return AddStep(j, [&](PPDriverStep& s) { s.ToolID[2] = tooLongName.c_str(); }); },
       PPDRIVER_ERROR_ARGUMENT, "step.ToolID[2] is longer than 31 characters"},
      {"beyond Latin-1",
       [](PPDriverJob* j) { return AddStep(j, [](PPDriverStep& s) { s.SetUpName = "\xC4\x80"; }); },
       PPDRIVER_ERROR_TEXT, "step.SetUpName holds the character U+0100, which an 8-bit text cannot hold"},
      {"not finite", [](PPDriverJob* j) { return AddStep(j, [](PPDriverStep& s) { s.BendAngle = INFINITY; }); },
       PPDRIVER_ERROR_ARGUMENT, "step.BendAngle is not a finite number"},
      {"back gauge", [](PPDriverJob* j) { return AddStep(j, [](PPDriverStep& s) { s.XX[2] = 2e5; }); },
       PPDRIVER_ERROR_ARGUMENT, "step.XX[2]: 200000 is outside -100000..100000"},
      {"tool profile",
       [](PPDriverJob* j) {
         PPDriverTool tool{};
         tool.size = sizeof tool;
         PPDriverToolDefaults(&tool);
         // The message counts the profile's numbers in one row, two to a point: [3][1] is 3 * 2 +
         // 1 = 7.
         tool.Profile[3][1] = NAN;
         return PPDriverJobAddTool(j, &tool);
       },
       PPDRIVER_ERROR_ARGUMENT, "PPDriverJobAddTool: tool.Profile[7] is not a finite number"},
      {"index",
       [](PPDriverJob* j) {
         // The loop below gives each job exactly one step, hence the range 0..0 in the expected
         // message.
         PPDriverStep step = DefaultStep();
         return PPDriverJobGetStep(j, 5, &step);
       },
       PPDRIVER_ERROR_ARGUMENT, "PPDriverJobGetStep: index 5 is outside 0..0 (the job has 1)"},
      {"record kind",
       [](PPDriverJob* j) {
         int32_t count = 0;
         return PPDriverJobCount(j, 9, &count);
       },
       PPDRIVER_ERROR_ARGUMENT, "record is 9"},
      {"options",
       [](PPDriverJob* j) {
         PPDriverGenerateOptions options{};
         options.size = 4;
         PPDriverResult* result = nullptr;
         return PPDriverJobGenerate(j, &options, &result);
       },
       PPDRIVER_ERROR_ARGUMENT, "options->size is 4"},
      {"flags",
       [](PPDriverJob* j) {
         PPDriverGenerateOptions options{};
         options.size = sizeof options;
         // The bit 8 is none of the flags the library knows, and it is refused instead of being
         // ignored.
         options.flags = 8;
         PPDriverResult* result = nullptr;
         return PPDriverJobGenerate(j, &options, &result);
       },
       PPDRIVER_ERROR_ARGUMENT, "options->flags holds 8"},
      {"no result",
       [](PPDriverJob*) {
         PPDriverOutcome outcome{};
         outcome.size = sizeof outcome;
         return PPDriverResultGet(nullptr, 0, &outcome);
       },
       PPDRIVER_ERROR_ARGUMENT, "PPDriverResultGet: result is NULL"},
      {"no job file",
       [](PPDriverJob*) {
         PPDriverJob* job = nullptr;
         return PPDriverJobLoadFile("/nonexistent/job.json", &job);
       },
       PPDRIVER_ERROR_JOB, "/nonexistent/job.json: cannot be read"},
  };
  for (const BadInput& c : cases) {
    const Job job = NewJob();
    // Each case gets a fresh job with one good step. A refused call that had added or dropped a
    // step would show in the count below.
    ASSERT_EQ(AddStep(job.get(), [](PPDriverStep&) {}), PPDRIVER_OK);
    EXPECT_EQ(c.call(job.get()), c.status) << c.what;
    // The message is read before the next call into the library, because a successful call clears
    // it.
    EXPECT_NE(std::string(PPDriverErrorMessage()).find(c.message), std::string::npos)
        << c.what << ": " << PPDriverErrorMessage();
    int32_t steps = 0;
    ASSERT_EQ(PPDriverJobCount(job.get(), PPDRIVER_RECORD_STEP, &steps), PPDRIVER_OK);
    EXPECT_EQ(steps, 1) << c.what;
    EXPECT_STREQ(PPDriverErrorMessage(), "");  // the successful call cleared it
  }
  // The unit converts the steps' lengths when they are added: it is set first.
  const Job job = NewJob();
  ASSERT_EQ(AddStep(job.get(), [](PPDriverStep&) {}), PPDRIVER_OK);
  // The same call with the same value succeeds on an empty job, so the step already added is the
  // only reason for the refusal.
  EXPECT_EQ(PPDriverJobSetUnit(job.get(), 1), PPDRIVER_ERROR_ARGUMENT);
  EXPECT_NE(std::string(PPDriverErrorMessage()).find("set the unit before the first step"), std::string::npos);
}

// What the records must agree on is checked before anything is written, as
// the job-file reader checks a job file.
TEST(CInterface, AJobWhoseRecordsDoNotAgreeIsNotGenerated) {
  Scratch scratch;
  const Job job = NewJob();
  ASSERT_EQ(PPDriverJobSetMaterialByCode(job.get(), 2, 40, 9), PPDRIVER_OK);
  ASSERT_EQ(PPDriverJobSetPaths(job.get(), scratch.File("part.kvt").c_str(), nullptr, nullptr), PPDRIVER_OK);
  PPDriverResult* result = nullptr;
  // Null options are allowed and stand for the defaults. A job refused by this check makes no
  // result, unlike a generation that fails midway, so the pointer stays null.
  EXPECT_EQ(PPDriverJobGenerate(job.get(), nullptr, &result), PPDRIVER_ERROR_JOB);
  EXPECT_STREQ(PPDriverErrorMessage(), "PPDriverJobGenerate: /steps: the job has no steps, so no program can come of it");
  EXPECT_EQ(result, nullptr);
  // A step counts setups from 1, while a setup's own SetupIndex counts from 0: 3 asks for the
  // setup with index 2, and this job has no setups at all.
  ASSERT_EQ(AddStep(job.get(), [](PPDriverStep& s) { s.SetupIndex = 3; }), PPDRIVER_OK);
  EXPECT_EQ(PPDriverJobGenerate(job.get(), nullptr, &result), PPDRIVER_ERROR_JOB);
  EXPECT_STREQ(PPDriverErrorMessage(),
               "PPDriverJobGenerate: /steps/0/SetupIndex: the step's SetupIndex 3 names no setup: it belongs to the "
               "setup whose SetupIndex is 2, and /setups has none");
  // The serial counter keeps its store in this folder, so its being empty shows that no number was
  // used up for the refused jobs.
  EXPECT_TRUE(fs::is_empty(scratch.File("config")));
}

// "ppdriver run: " and what the C interface says of the same job file.
std::string RunSays(const std::string& job) {
  // The order of the redirections matters: standard error is first joined to the pipe, then
  // standard output alone is thrown away. The other way round both would go to /dev/null and
  // nothing would be read.
  const std::string command = std::string(PPDRIVER_CLI_PATH) + " run '" + job + "' --ui headless 2>&1 >/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string said;
  char buffer[4096];
  // The output is taken in pieces until fread returns 0 at the end of the pipe, so its length is
  // not limited by the buffer.
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) said.append(buffer, got);
  ::pclose(pipe);
  return said;
}

TEST(CInterface, AJobFileIsRefusedWithTheMessageOfPpdriverRun) {
  if (std::string(PPDRIVER_CLI_PATH).empty()) GTEST_SKIP() << "the command-line host is not built";
  Scratch scratch;
  const std::string bracket = kSource + "/examples/bracket-mm.json";
  std::ifstream in(bracket);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // One fault each: broken JSON, an unknown field name, a table folder that does not exist,
  // invalid UTF-8 and a missing file. They are refused at different stages of reading, and each
  // stage has to give the same message through both ways in.
  const std::vector<std::string> faults = {
      scratch.Write("not-json.json", "{\"unit\": 0,\n  \"material\" {}}"),
      scratch.Write("field.json", "{\"unit\": 0, \"material\": {\"thickness\": 2, \"code\": 1}, \"paths\": "
                                  "{\"partFile\": \"p.kvt\"}, \"steps\": [{\"StepVal\": 1}]}"),
      scratch.Write("tables.json", "{\"unit\": 0, \"material\": {\"thickness\": 2, \"code\": 1}, \"paths\": "
                                   "{\"partFile\": \"p.kvt\", \"tableFolder\": \"missing\"}}"),
      scratch.Write("bad-utf8.json", "{\"unit\": 0, \"description\": \"\xFF\"}"),
      scratch.File("absent.json"),
  };
  for (const std::string& job : faults) {
    PPDriverJob* loaded = nullptr;
    EXPECT_EQ(PPDriverJobLoadFile(job.c_str(), &loaded), PPDRIVER_ERROR_JOB) << job;
    EXPECT_EQ(loaded, nullptr);
    // The texts must be equal to the last character; the program adds only its prefix and a
    // newline. It runs as a process of its own, so it cannot disturb the message held here.
    EXPECT_EQ("ppdriver run: " + std::string(PPDriverErrorMessage()) + "\n", RunSays(job)) << job;
  }
}

// The bracket example (two runs on two setups), generated headless into a
// folder of the test: every outcome in its order, each handed to the
// callback as it comes.
TEST(CInterface, AGenerationsOutcomesComeInTheirOrderAsData) {
  Scratch scratch;
  GenerateHeadless();
  const Job job = LoadExample("bracket-mm.json");
  // Without this the programs would be written beside the part file that the example names.
  WriteInto(job.get(), scratch.File("out"));
  int32_t runs = 0;
  ASSERT_EQ(PPDriverJobRunCount(job.get(), &runs), PPDRIVER_OK);
  ASSERT_EQ(runs, 2);
  PPDriverRun second{};
  second.size = sizeof second;
  ASSERT_EQ(PPDriverJobGetRun(job.get(), 1, &second), PPDRIVER_OK);
  // Steps and runs are counted from 0 here: the first run has steps 0 to 3, the second 4 and 5.
  EXPECT_EQ(second.firstStep, 4);
  EXPECT_EQ(second.lastStep, 5);
  EXPECT_EQ(second.setupIndex, 1);
  EXPECT_EQ(second.setup, 1);

  struct Heard {
    std::vector<int32_t> indices;
    std::vector<int32_t> kinds;
  } heard;
  PPDriverGenerateOptions options{};
  options.size = sizeof options;
  options.context = &heard;
  // A lambda without captures converts to the C function pointer the options need, so its state
  // travels through `context`, and `heard` must live until the generation returns. The result can
  // already be read inside the callback, up to the outcome just announced.
  options.onOutcome = [](const PPDriverResult* result, int32_t index, void* context) {
    auto* h = static_cast<Heard*>(context);
    h->indices.push_back(index);
    h->kinds.push_back(OutcomeAt(result, index).kind);
  };
  PPDriverResult* made = nullptr;
  ASSERT_EQ(PPDriverJobGenerate(job.get(), &options, &made), PPDRIVER_OK) << PPDriverErrorMessage();
  const Result result(made);
  const std::vector<PPDriverOutcome> o = Outcomes(result.get());

  std::vector<int32_t> kinds;
  for (const PPDriverOutcome& outcome : o) kinds.push_back(outcome.kind);
  enum : int32_t {
    M = PPDRIVER_OUTCOME_MESSAGE,
    D = PPDRIVER_OUTCOME_DIALOG_CLOSED,
    P = PPDRIVER_OUTCOME_PROGRAM,
    R = PPDRIVER_OUTCOME_RUN,
    W = PPDRIVER_OUTCOME_STEP_WARNING,
  };
  // Run 2's last step asks more force than its press has.
  EXPECT_EQ(kinds, (std::vector<int32_t>{D, R, P, M, D, R, M, W, P, M}));
  EXPECT_EQ(heard.kinds, kinds);
  for (size_t i = 0; i < heard.indices.size(); ++i) EXPECT_EQ(heard.indices[i], static_cast<int32_t>(i));
  // An ASSERT, since the checks below index up to o[7] and would read past the end of a shorter
  // list.
  ASSERT_EQ(o.size(), 10u);

  EXPECT_EQ(o[1].value, PPDRIVER_RUN_CONFIRMED);
  EXPECT_EQ(o[1].run, 0);
  EXPECT_EQ(o[1].lastStep, 3);
  EXPECT_STREQ(o[1].operatorInterface, "headless");
  EXPECT_EQ(o[2].run, 0);
  EXPECT_EQ(std::string(o[2].path), scratch.File("out/bracket.S1P1.PRG"));
  EXPECT_EQ(o[2].steps, 4);
  // The four steps give five records, and the file size follows: 124 + 144 * 5 = 844 bytes.
  EXPECT_EQ(o[2].records, 5);
  EXPECT_EQ(fs::file_size(o[2].path), 124u + 144u * 5u);
  EXPECT_EQ(o[3].messageId, 51008);  // "The program is created ..."
  EXPECT_EQ(o[3].leftToHost, 0);
  EXPECT_EQ(o[5].setupIndex, 1);
  EXPECT_EQ(o[5].firstStep, 4);
  // The step's warning box, with its number, and its one line right after it.
  EXPECT_EQ(o[6].messageId, 51023);
  // An outcome's step is a number counted from 1, unlike firstStep and lastStep: step 6 is the one
  // at index 5, the last of run 2.
  EXPECT_EQ(o[6].step, 6);
  EXPECT_EQ(o[6].run, 1);
  EXPECT_EQ(o[7].messageId, 51020);
  EXPECT_EQ(o[7].step, 6);
  EXPECT_STREQ(o[7].text, "The calculated force is greater than machine maximum tonnage");
  EXPECT_NE(std::string(o[6].text).find(o[7].text), std::string::npos);
  const char* partFile = nullptr;
  ASSERT_EQ(PPDriverResultPartFile(result.get(), &partFile), PPDRIVER_OK);
  EXPECT_EQ(std::string(partFile), scratch.File("out/bracket.kvt"));

  // The job stays as it was and is generated again alike.
  PPDriverResult* again = nullptr;
  ASSERT_EQ(PPDriverJobGenerate(job.get(), nullptr, &again), PPDRIVER_OK) << PPDriverErrorMessage();
  // The temporary Result lives until the end of this statement, so the outcomes are counted before
  // it is destroyed.
  EXPECT_EQ(Outcomes(Result(again).get()).size(), o.size());
}

// A run the library refuses ends the generation; the result holds what came
// before and the failure.
TEST(CInterface, AFailedGenerationHandsBackItsOutcomesAndTheFailure) {
  Scratch scratch;
  GenerateHeadless();
  const Job job = NewJob();
  ASSERT_EQ(PPDriverJobSetMaterialByCode(job.get(), 2, 40, 9), PPDRIVER_OK);
  ASSERT_EQ(PPDriverJobSetPaths(job.get(), scratch.File("part.kvt").c_str(), nullptr, nullptr), PPDRIVER_OK);
  PPDriverSetup setup{};
  setup.size = sizeof setup;
  ASSERT_EQ(PPDriverSetupDefaults(&setup), PPDRIVER_OK);
  setup.ControlType = 0;  // writes no programs
  setup.UserMachineName = "M";
  ASSERT_EQ(PPDriverJobAddSetup(job.get(), &setup), PPDRIVER_OK);
  auto machine = std::make_unique<PPDriverMachine>();
  machine->size = sizeof *machine;
  ASSERT_EQ(PPDriverMachineDefaults(machine.get()), PPDRIVER_OK);
  // The setup and the machine carry the same name, and the step's SetupIndex 1 names the first
  // setup, so the records agree. The job passes the check before the generation and fails only in
  // its run.
  machine->UserMachineName = "M";
  ASSERT_EQ(PPDriverJobAddMachine(job.get(), machine.get()), PPDRIVER_OK);
  ASSERT_EQ(AddStep(job.get(), [](PPDriverStep& s) { s.SetupIndex = 1; }), PPDRIVER_OK);

  PPDriverResult* made = nullptr;
  EXPECT_EQ(PPDriverJobGenerate(job.get(), nullptr, &made), PPDRIVER_ERROR_GENERATION);
  const Result result(made);
  ASSERT_NE(result, nullptr);
  // rfind with position 0 tests whether the message starts with this text; what follows is the
  // reason and is left open.
  EXPECT_EQ(std::string(PPDriverErrorMessage()).rfind("PPDriverJobGenerate: the generation failed: ", 0), 0u)
      << PPDriverErrorMessage();
  const std::vector<PPDriverOutcome> o = Outcomes(result.get());
  ASSERT_FALSE(o.empty());
  // The failure is searched for by its kind, so other outcomes may stand before or after it.
  const auto failure = std::find_if(o.begin(), o.end(), [](const PPDriverOutcome& x) {
    return x.kind == PPDRIVER_OUTCOME_FAILURE;
  });
  ASSERT_NE(failure, o.end());
  EXPECT_EQ(failure->messageId, 51035);
  EXPECT_EQ(failure->run, 0);
  EXPECT_FALSE(fs::exists(scratch.File("part.PRG")));
}

// Standard error while `generate` runs.
std::string StandardErrorOf(const std::function<void()>& generate) {
  // Text still buffered goes to the real standard error before descriptor 2 is turned to the file,
  // so it is not counted as output of `generate`.
  std::fflush(stderr);
  char name[] = "/tmp/ppdriver-capi-stderr-XXXXXX";
  const int file = ::mkstemp(name);
  const int saved = ::dup(2);
  ::dup2(file, 2);
  generate();
  // Flushed while descriptor 2 still leads to the file; after it is put back, the last text would
  // go to the terminal and be missing from the result.
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  // Opened by name for a reading position of its own at the start, and before the file is unlinked
  // below.
  std::ifstream in(name);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ::close(file);
  ::unlink(name);
  return text;
}

TEST(CInterface, AHostMayTakeTheHeadlessMessageBoxesUponItself) {
  Scratch scratch;
  GenerateHeadless();
  const Job job = LoadExample("bracket-mm.json");
  WriteInto(job.get(), scratch.File("out"));
  for (const bool toHost : {true, false}) {
    PPDriverGenerateOptions options{};
    options.size = sizeof options;
    options.flags = toHost ? PPDRIVER_GENERATE_MESSAGES_TO_HOST : 0u;
    PPDriverResult* made = nullptr;
    const std::string written = StandardErrorOf([&] {
      ASSERT_EQ(PPDriverJobGenerate(job.get(), &options, &made), PPDRIVER_OK) << PPDriverErrorMessage();
    });
    const Result result(made);
    size_t boxes = 0;
    for (const PPDriverOutcome& o : Outcomes(result.get())) {
      if (o.kind != PPDRIVER_OUTCOME_MESSAGE) continue;
      ++boxes;
      EXPECT_EQ(o.leftToHost, toHost ? 1 : 0);
      // With the boxes left to the host their text must be absent from standard error, otherwise
      // it must be there: "not found" has to equal toHost in both passes.
      EXPECT_EQ(written.find(o.text) == std::string::npos, toHost) << written;
    }
    EXPECT_EQ(boxes, 3u);
  }
}

// Generations of several threads take turns; a callback cannot generate
// again, since its generation holds the library.
TEST(CInterface, GenerationsOfSeveralThreadsTakeTurns) {
  Scratch scratch;
  GenerateHeadless();
  std::vector<std::thread> threads;
  // Starts as an error, so a thread that returns early because its job did not load counts as
  // failed.
  std::vector<PPDriverStatus> statuses(4, PPDRIVER_ERROR_INTERNAL);
  for (size_t t = 0; t < statuses.size(); ++t) {
    const std::string folder = scratch.File("thread-" + std::to_string(t));
    // The index and the folder are captured by value, since both change or end with the loop's
    // pass. The rest is by reference and outlives the join below; each thread writes only its own
    // element of `statuses`.
    threads.emplace_back([&, t, folder] {
      PPDriverJob* job = nullptr;
      if (PPDriverJobLoadFile((kSource + "/examples/panel-inch.json").c_str(), &job) != PPDRIVER_OK) return;
      const Job owned(job);
      WriteInto(job, folder);
      PPDriverResult* result = nullptr;
      statuses[t] = PPDriverJobGenerate(job, nullptr, &result);
      PPDriverResultDestroy(result);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t t = 0; t < statuses.size(); ++t) {
    EXPECT_EQ(statuses[t], PPDRIVER_OK) << t;
    EXPECT_FALSE(fs::is_empty(scratch.File("thread-" + std::to_string(t)))) << t;
  }

  const Job job = LoadExample("panel-inch.json");
  WriteInto(job.get(), scratch.File("out"));
  struct Again {
    PPDriverJob* job;
    PPDriverStatus status = PPDRIVER_OK;
    std::string message;
  } again{job.get(), PPDRIVER_OK, std::string()};
  PPDriverGenerateOptions options{};
  options.size = sizeof options;
  options.context = &again;
  options.onOutcome = [](const PPDriverResult*, int32_t, void* context) {
    auto* a = static_cast<Again*>(context);
    PPDriverResult* inner = nullptr;
    // Refused with an error instead of waiting, since waiting for its own generation would never
    // end. The callback runs for each outcome, and the last refusal is the one kept.
    a->status = PPDriverJobGenerate(a->job, nullptr, &inner);
    // Copied at once, because the outer generation succeeds and clears the message before the test
    // could read it.
    a->message = PPDriverErrorMessage();
  };
  PPDriverResult* made = nullptr;
  ASSERT_EQ(PPDriverJobGenerate(job.get(), &options, &made), PPDRIVER_OK);
  PPDriverResultDestroy(made);
  EXPECT_EQ(again.status, PPDRIVER_ERROR_ARGUMENT);
  EXPECT_NE(again.message.find("called from the outcome callback of a generation"), std::string::npos);
}

// The operator interface is the process's: a choice that cannot be used
// leaves the one in force, which is named.
TEST(CInterface, TheOperatorInterfaceInForceIsNamedAndAChoiceThatFailsSaysWhy) {
  GenerateHeadless();
  const char* name = nullptr;
  ASSERT_EQ(PPDriverOperatorInterfaceName(&name), PPDRIVER_OK);
  EXPECT_STREQ(name, "headless");
  EXPECT_EQ(PPDriverChooseOperatorInterface("bogus"), PPDRIVER_ERROR_UNAVAILABLE);
  EXPECT_NE(std::string(PPDriverErrorMessage()).find("bogus"), std::string::npos) << PPDriverErrorMessage();
  // Asked again after the failed choice, to show that the headless interface is still in force.
  ASSERT_EQ(PPDriverOperatorInterfaceName(&name), PPDRIVER_OK);
  EXPECT_STREQ(name, "headless");
  EXPECT_EQ(PPDriverOperatorInterfaceName(nullptr), PPDRIVER_ERROR_ARGUMENT);
}

// A struct of a later version (a larger size) gives the fields this library
// knows; one of the first version's size takes what fits; a smaller one is
// refused. Fields beyond the size keep their defaults.
TEST(CInterface, StructsOfAnotherVersionAreTakenByTheirSize) {
  const Job job = NewJob();
  struct Later {
    PPDriverStep step;
    double fieldOfALaterVersion;
  } later{};
  // The size covers the whole of Later. The step is its first member, so its address is that of
  // the larger struct, as with a host built against a later header.
  later.step.size = sizeof later;
  ASSERT_EQ(PPDriverStepDefaults(&later.step), PPDRIVER_OK);
  later.fieldOfALaterVersion = 12.5;
  later.step.NumberInSquence = 7;
  ASSERT_EQ(PPDriverJobAddStep(job.get(), &later.step), PPDRIVER_OK) << PPDriverErrorMessage();
  EXPECT_EQ(later.fieldOfALaterVersion, 12.5);  // the defaults filled only what the library knows

  PPDriverStep first{};
  // The library fills only this many bytes and leaves the size as the caller set it.
  first.size = PPDRIVER_STEP_SIZE_1;
  ASSERT_EQ(PPDriverJobGetStep(job.get(), 0, &first), PPDRIVER_OK);
  EXPECT_EQ(first.NumberInSquence, 7);
  EXPECT_EQ(first.size, PPDRIVER_STEP_SIZE_1);

  PPDriverRun run{};
  run.size = 4;
  EXPECT_EQ(PPDriverJobGetRun(job.get(), 0, &run), PPDRIVER_ERROR_ARGUMENT);
  EXPECT_NE(std::string(PPDriverErrorMessage()).find("run->size is 4, less than the first version's 24"),
            std::string::npos);
}

}  // namespace
