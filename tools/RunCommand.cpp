// `run JOB.json [--ui CHOICE] [--output-folder DIR] [--json] [--all-warnings]`:
// the command-line host.
//
// A host of the library's C interface (ppdriver_c.h): the library reads the
// job file (its job-file reader), the host chooses the operator interface,
// creates the serial counter's key and generates the job. What became of
// every run, which programs were written, which warnings each program's
// steps got and which steps got no ram depth or force, it learns from the
// generation's outcomes, as they happen: each program's line is printed when
// the program is written, and the summary and the exit status come from
// them. The headless and script interfaces leave their message boxes to it
// (PPDRIVER_GENERATE_MESSAGES_TO_HOST), so that it can keep a large job's
// warnings short on standard error.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "HostJob.h"
#include "ProgramFileFields.h"
#include "RunInterruption.h"
#include "RunProgress.h"
#include "RunWarnings.h"
#include "SheetCommand.h"
#include "input/InputFile.h"
#include "platform/EscapedText.h"
#include "ppdriver/ppdriver_c.h"

namespace pp::tools {

namespace {

namespace fs = std::filesystem;

struct RunOptions {
  std::string job;
  std::string ui;
  std::string outputFolder;
  bool allWarnings = false;
  bool sheet = false;
  bool json = false;
};

// Without --all-warnings, standard error shows this many warnings of each
// kind per program, then how many more there were; as many of the library's
// "program created" messages per job, and of the steps without bend data
// per program.
constexpr size_t kWarningsShown = 3;

// The numbers of the library's texts that `run` tells apart (ppdriver_c.h):
// a step's warning box, the box that says a program is created, and why a
// step has no ram depth: its bend angle outside 20..180 degrees.
constexpr int32_t kStepNote = 51023;
constexpr int32_t kProgramCreated = 51008;
constexpr int32_t kAngleOutsideRange = 51034;

// A computed step of a written program that holds no ram depth, and why.
struct StepWithoutBendData {
  int32_t number;  // its NumberInSquence, as the library's warnings name steps
  std::string reason;
};

// A path as a line shows it: whole, its control characters escaped, so that
// it can neither reach the terminal as a command nor forge a line.
std::string ShownPath(const std::string& path) { return EscapedText(path, SIZE_MAX); }

// What became of one run, from the outcomes.
struct RunOutcome {
  bool closed = false;  // its dialog was closed
  int32_t result = 0;   // the dialog's result: 1 confirmed
  int32_t controlId = 0;
  std::string reason;                 // why the operator interface gave it up
  std::vector<std::string> programs;  // files written
  std::vector<std::string> sheets;    // their setup sheets, with --sheet
  WarningCounts warnings;             // of its steps, while its program was written
  std::vector<StepWithoutBendData> withoutBendData;  // computed steps its program holds no ram depth for
};

// The failure the generation stopped on.
struct Failure {
  std::string text;      // what failed: for a file its path, the call and the system's reason
  bool inPlace = false;  // the program file is in place nevertheless
};

// What the outcome callback learns while the library generates.
struct GenerationState {
  PPDriverJob* job;
  const std::vector<JobRun>* runs;
  const std::string* jobName;
  bool allWarnings;
  bool json;
  RunProgress* progress;
  RunInterruption* interruption;
  std::vector<RunOutcome> outcomes;
  Failure failure;
  size_t closed = 0;     // dialogs closed so far
  size_t written = 0;    // programs written so far
  size_t created = 0;    // "program created" messages so far
  size_t stepsDone = 0;  // steps of the programs written so far
  size_t steps = 0;      // of all runs
};

// One line on standard error, written at once, so that it stays whole on a
// terminal that standard output shares.
void Complain(const std::string& line) { std::cerr << "ppdriver run: " + line + "\n"; }

size_t StepCount(const JobRun& run) { return static_cast<size_t>(run.lastStep - run.firstStep + 1); }

std::string DescribeRun(const JobRun& run, size_t number, size_t runs);

// Where the run stands, for the line an interrupt ends it with.
void SetWhereItStops(GenerationState* state, bool writing) {
  const std::vector<JobRun>& runs = *state->runs;
  std::string where;
  if (writing) {
    where = "while the program of " + DescribeRun(runs[state->closed - 1], state->closed, runs.size()) +
            " was being written";
  } else if (state->closed < runs.size()) {
    where = "at " + DescribeRun(runs[state->closed], state->closed + 1, runs.size()) + ", before its program";
  } else {
    where = "after the last run, before the summary";
  }
  state->interruption->SetLastLine("ppdriver run: " + *state->jobName + ": interrupted",
                                   " " + where + "; " + std::to_string(state->written) + " of " +
                                       std::to_string(runs.size()) + " runs wrote their program");
}

PPDriverOutcome OutcomeAt(const PPDriverResult* result, int32_t index) {
  PPDriverOutcome outcome{};
  outcome.size = sizeof outcome;
  PPDriverResultGet(result, index, &outcome);
  return outcome;
}

// Whether the message box at `index` of `result` (left to the host) is passed
// on to standard error. A step's warning box is passed on while one of its
// warnings (they follow it in the result) is among the first few of its kind
// in the program; the "program created" boxes while they are among the first
// few of the job; every other box always.
bool PassOn(const PPDriverResult* result, int32_t index, const PPDriverOutcome& box, GenerationState* state,
            RunOutcome* current) {
  if (state->allWarnings) return true;
  if (box.messageId == kProgramCreated) return state->created++ < kWarningsShown;
  if (box.messageId != kStepNote || current == nullptr) return true;
  int32_t count = 0;
  PPDriverResultCount(result, &count);
  bool passOn = false;
  for (int32_t i = index + 1; i < count; ++i) {
    const PPDriverOutcome warning = OutcomeAt(result, i);
    if (warning.kind != PPDRIVER_OUTCOME_STEP_WARNING) break;
    passOn = passOn || current->warnings.StepsWith(warning.text) < kWarningsShown;
  }
  return passOn;
}

// The bend angle of the step numbered `number` of `run`, as the job holds it.
float BendAngleOf(GenerationState* state, const JobRun& run, int32_t number) {
  for (int32_t i = run.firstStep; i <= run.lastStep; ++i) {
    const PPDriverStep step = StepOf(state->job, i);
    if (step.NumberInSquence == number) return step.BendAngle;
  }
  return 0;
}

// Why the step of `outcome` got no ram depth: the library's words when it said
// them to the operator, its bend angle when that is outside 20..180 degrees.
std::string WhyWithoutBendData(GenerationState* state, size_t run, const RunOutcome& outcome,
                               const PPDriverOutcome& step) {
  if (step.messageId == kAngleOutsideRange)
    return "its bend angle " + FloatText(BendAngleOf(state, (*state->runs)[run], step.step)) +
           " is outside 20 to 180 degrees";
  if (outcome.warnings.Warned(step.step, step.messageId)) return std::string("the library said \"") + step.text + "\"";
  return step.text;
}

void OnOutcome(const PPDriverResult* result, int32_t index, GenerationState* state) {
  const std::vector<JobRun>& runs = *state->runs;
  const PPDriverOutcome o = OutcomeAt(result, index);
  // Outcomes of a run belong to the run whose dialog closed last.
  const size_t run = state->closed > 0 && state->closed <= runs.size() ? state->closed - 1 : runs.size();
  RunOutcome* current = run < runs.size() ? &state->outcomes[run] : nullptr;
  switch (o.kind) {
    case PPDRIVER_OUTCOME_DIALOG_CLOSED:
      if (state->closed < runs.size()) {
        RunOutcome& outcome = state->outcomes[state->closed];
        outcome.closed = true;
        outcome.result = o.value;
        outcome.controlId = o.controlId;
        outcome.reason = o.text;
        state->progress->SetActivity("writing " + DescribeRun(runs[state->closed], state->closed + 1, runs.size()));
      }
      ++state->closed;
      if (state->closed <= runs.size()) SetWhereItStops(state, o.value == 1);
      break;
    case PPDRIVER_OUTCOME_MESSAGE:
      if (o.leftToHost == 1 && PassOn(result, index, o, state, current)) {
        const std::string line = std::string(o.text) + "\n";
        state->progress->Output([&] { std::cerr << line << std::flush; });
      }
      break;
    case PPDRIVER_OUTCOME_STEP_WARNING:
      if (current != nullptr) current->warnings.Add(o.step, o.messageId, o.text);
      break;
    case PPDRIVER_OUTCOME_STEP_WITHOUT_BEND_DATA:
      if (current != nullptr) current->withoutBendData.push_back({o.step, WhyWithoutBendData(state, run, *current, o)});
      break;
    case PPDRIVER_OUTCOME_PROGRAM:
      if (current != nullptr) {
        current->programs.push_back(o.path);
        ++state->written;
        state->stepsDone += StepCount(runs[run]);
        state->progress->SetSteps(state->stepsDone, state->steps);
        // Each program's line as soon as it is written: an interrupted run
        // has the lines of every program it wrote.
        if (!state->json) {
          const std::string line = DescribeRun(runs[run], run + 1, runs.size()) + ": wrote " + ShownPath(o.path) + "\n";
          state->interruption->Guard([&] { state->progress->Output([&] { std::cout << line << std::flush; }); });
        }
        SetWhereItStops(state, false);
      }
      break;
    case PPDRIVER_OUTCOME_FAILURE:
      state->failure.text = o.text;
      state->failure.inPlace = o.value == 1;
      break;
    default:
      break;
  }
}

// The outcome callback. Nothing may leave it by an exception, since the
// library calls it.
void PPDRIVER_CALL KeepOutcome(const PPDriverResult* result, int32_t index, void* context) {
  try {
    OnOutcome(result, index, static_cast<GenerationState*>(context));
  } catch (...) {
  }
}

const char* ControlTypeName(int32_t controlType) {
  switch (controlType) {
    case 0: return " (\"EX\")";
    case 2: return " (\"Velantour\")";
    case 7: return " (\"BandR\")";
    default: return "";
  }
}

// `run 2 of 3 (setup 1 "Return flange", steps 5 to 6)`: steps counted from 1
// in the order of the job file.
std::string DescribeRun(const JobRun& run, size_t number, size_t runs) {
  std::string text = "run " + std::to_string(number) + " of " + std::to_string(runs) + " (setup " +
                     std::to_string(run.setupIndex);
  if (!run.setupName.empty()) text += " \"" + EscapedText(run.setupName) + "\"";
  text += run.firstStep == run.lastStep ? ", step " + std::to_string(run.firstStep + 1)
                                        : ", steps " + std::to_string(run.firstStep + 1) + " to " +
                                              std::to_string(run.lastStep + 1);
  return text + ")";
}

std::string WhyNotConfirmed(const RunOutcome& outcome) {
  if (!outcome.closed) return "its dialog was not shown: the generation stopped before it";
  std::string text = outcome.result == -1 ? "its dialog could not be shown" : "its dialog was not confirmed";
  if (outcome.reason.empty()) return text + (outcome.result == -1 ? "" : ": cancelled");
  text += ": ";
  if (outcome.controlId != 0) text += "control " + std::to_string(outcome.controlId) + ": ";
  return text + outcome.reason;
}

// Why the confirmed `run` has no program; `failure` is what the library said
// of the program it could not create: its path, the call that failed and the
// system's reason.
std::string WhyNotCreated(const JobRun& run, const Failure& failure) {
  if (run.controlType != kControlTypeWritingPrograms)
    return "its program could not be created: its setup has control type " + std::to_string(run.controlType) +
           ControlTypeName(run.controlType) + ", which writes no programs; only control type 7 (\"BandR\") does";
  if (failure.text.empty()) return "its program could not be created";
  // The file is complete and has its name; only its folder could not be synced.
  if (failure.inPlace)
    return "the generation stopped after its program was put in place: " + EscapedText(failure.text, SIZE_MAX);
  return "its program could not be created: " + EscapedText(failure.text, SIZE_MAX);
}

std::string Plural(size_t count, const char* one) {
  return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
}

// `summary: /out/part.PRG: 6 steps; 2 steps "The calculated force ..."`.
std::string Summary(const std::string& program, size_t steps, const RunOutcome& outcome) {
  std::string text = "summary: " + ShownPath(program) + ": " + Plural(steps, "step");
  if (outcome.warnings.kinds().empty()) text += ", no warnings";
  for (const WarningCounts::Kind& kind : outcome.warnings.kinds())
    text += "; " + Plural(kind.steps, "step") + " \"" + kind.text + "\"";
  if (!outcome.withoutBendData.empty())
    text += "; " + Plural(outcome.withoutBendData.size(), "step") + " without a computed ram depth or force";
  return text;
}

// "step 3: the library said "The material is not supported."; step 4: ...", the first
// `most` of them and how many more there are.
std::string StepsAndReasons(const std::vector<StepWithoutBendData>& steps, size_t most) {
  std::string text;
  for (size_t i = 0; i < steps.size() && i < most; ++i)
    text += (i == 0 ? "" : "; ") + ("step " + std::to_string(steps[i].number) + ": " + steps[i].reason);
  if (steps.size() > most)
    text += "; and " + Plural(steps.size() - most, "step") + " more (--json lists every one)";
  return text;
}

// What `--json` writes: every run with its outcome, its program and every
// warning of its steps with its message number, the part file path and the
// exit status.
nlohmann::ordered_json RunReportJson(const std::vector<JobRun>& runs, const std::vector<RunOutcome>& outcomes,
                                     const Failure& failure, const std::string& partFile, int status) {
  using J = nlohmann::ordered_json;
  J list = J::array();
  for (size_t i = 0; i < runs.size(); ++i) {
    const RunOutcome& outcome = outcomes[i];
    J run;
    run["run"] = DescribeRun(runs[i], i + 1, runs.size());
    run["setupIndex"] = runs[i].setupIndex;
    run["firstStep"] = runs[i].firstStep + 1;
    run["lastStep"] = runs[i].lastStep + 1;
    run["steps"] = StepCount(runs[i]);
    run["program"] = outcome.programs.empty() ? J() : J(outcome.programs.front());
    if (outcome.programs.empty())
      run["reason"] = outcome.closed && outcome.result == 1 ? WhyNotCreated(runs[i], failure) : WhyNotConfirmed(outcome);
    run["stepsWithoutBendData"] = outcome.withoutBendData.size();
    J without = J::array();
    for (const StepWithoutBendData& step : outcome.withoutBendData)
      without.push_back({{"stepNumber", step.number}, {"reason", step.reason}});
    run["withoutBendData"] = std::move(without);
    J warnings = J::array();
    for (const WarningCounts::Kind& kind : outcome.warnings.kinds())
      warnings.push_back(
          {{"text", kind.text}, {"code", kind.code}, {"steps", kind.steps}, {"stepNumbers", kind.stepNumbers}});
    run["warnings"] = std::move(warnings);
    if (!outcome.sheets.empty()) run["sheet"] = outcome.sheets.front();
    list.push_back(std::move(run));
  }
  J report;
  report["runs"] = std::move(list);
  report["partFile"] = !partFile.empty() ? J(partFile) : J();
  report["exitStatus"] = status;
  return report;
}

// The part file path with the folder replaced by `folder`. The path is taken
// apart by the platform's rules: on Windows at "\" or "/" and after a drive
// ("C:part.kvt"), elsewhere only at "/" (a "\" is a character of the name).
std::string InFolder(const std::string& folder, const std::string& partFile) {
  return (fs::path(folder) / fs::path(partFile).filename()).lexically_normal().string();
}

std::string FolderOf(const std::string& partFile) {
  const fs::path folder = fs::path(partFile).parent_path();
  return folder.empty() ? "." : folder.string();
}

// The texts of the warnings of each step of `run`, in the order of its steps,
// for its setup sheet: the warnings name steps by their NumberInSquence.
std::vector<std::vector<std::string>> WarningsPerStep(PPDriverJob* job, const JobRun& run,
                                                      const WarningCounts& counts) {
  std::vector<int32_t> numbers;
  for (int32_t i = run.firstStep; i <= run.lastStep; ++i) numbers.push_back(StepOf(job, i).NumberInSquence);
  std::vector<std::vector<std::string>> perStep(StepCount(run));
  for (const WarningCounts::Kind& kind : counts.kinds()) {
    for (int32_t number : kind.stepNumbers) {
      for (size_t i = 0; i < perStep.size(); ++i) {
        if (numbers[i] == number) {
          perStep[i].push_back(kind.text);
          break;
        }
      }
    }
  }
  return perStep;
}

// Generates the job; returns the exit status.
int Generate(const RunOptions& options, PPDriverJob* job, RunProgress& progress, RunInterruption& interruption) {
  const std::string jobName = InputName(options.job);
  const std::vector<JobRun> runs = RunsOf(job);
  GenerationState state{job, &runs, &jobName, options.allWarnings, options.json, &progress, &interruption,
                        std::vector<RunOutcome>(runs.size()), {}};
  for (const JobRun& run : runs) state.steps += StepCount(run);
  progress.SetSteps(0, state.steps);
  progress.SetActivity("generating");
  SetWhereItStops(&state, false);

  PPDriverGenerateOptions generateOptions{};
  generateOptions.size = sizeof generateOptions;
  generateOptions.flags = PPDRIVER_GENERATE_MESSAGES_TO_HOST;
  generateOptions.onOutcome = KeepOutcome;
  generateOptions.context = &state;
  PPDriverResult* made = nullptr;
  const PPDriverStatus status = PPDriverJobGenerate(job, &generateOptions, &made);
  const ResultHandle result(made);
  if (status == PPDRIVER_ERROR_JOB) {
    Complain(jobName + ": " + PPDriverErrorMessage());
    return kExitRunBadInput;
  }
  if (status != PPDRIVER_OK && status != PPDRIVER_ERROR_GENERATION) {
    Complain(PPDriverErrorMessage());
    return kExitFailure;
  }
  const bool generated = status == PPDRIVER_OK;
  const char* handedBack = "";
  PPDriverResultPartFile(result.get(), &handedBack);
  const std::string partFile = handedBack;
  if (!options.allWarnings && state.created > kWarningsShown)
    Complain(jobName + ": " + std::to_string(state.created - kWarningsShown) +
             " more \"The program is created, you can now use Tarvoline to send it to the control.\" "
             "(--all-warnings shows every one)");

  bool allWritten = generated;
  bool withoutBendData = false;
  for (size_t i = 0; i < runs.size(); ++i) {
    const RunOutcome& outcome = state.outcomes[i];
    const std::string run = DescribeRun(runs[i], i + 1, runs.size());
    for (const WarningCounts::Kind& kind : outcome.warnings.kinds()) {
      if (!options.allWarnings && kind.steps > kWarningsShown)
        Complain(jobName + ": " + run + ": " + std::to_string(kind.steps - kWarningsShown) + " more steps with \"" +
                 kind.text + "\" (--all-warnings shows every one)");
    }
    if (!outcome.programs.empty() && !outcome.withoutBendData.empty()) {
      withoutBendData = true;
      Complain(jobName + ": " + run + ": " + Plural(outcome.withoutBendData.size(), "step") +
               " without a computed ram depth or force in " + ShownPath(outcome.programs.front()) +
               "; do not send it to the control: " +
               StepsAndReasons(outcome.withoutBendData, options.allWarnings ? SIZE_MAX : kWarningsShown));
    }
    if (!outcome.programs.empty()) continue;
    allWritten = false;
    if (outcome.closed && outcome.result == 1) {
      Complain(jobName + ": " + run + ": " + WhyNotCreated(runs[i], state.failure));
    } else {
      Complain(jobName + ": " + run + ": " + WhyNotConfirmed(outcome));
    }
  }
  if (!generated)
    Complain(jobName + ": the generation failed" + (state.failure.text.empty() ? "" : ": " + state.failure.text));
  bool sheetsWritten = true;
  if (options.sheet) {
    for (size_t i = 0; i < runs.size(); ++i) {
      RunOutcome& outcome = state.outcomes[i];
      for (const std::string& program : outcome.programs) {
        std::string sheet, error;
        if (WriteSetupSheetFile(program, job, runs[i], InputLabel(options.job),
                                WarningsPerStep(job, runs[i], outcome.warnings), &sheet, &error)) {
          outcome.sheets.push_back(sheet);
          if (!options.json)
            std::cout << DescribeRun(runs[i], i + 1, runs.size()) << ": wrote " << ShownPath(sheet) << "\n";
        } else {
          sheetsWritten = false;
          Complain(jobName + ": the setup sheet of " + ShownPath(program) + " cannot be written: " +
                   EscapedText(error, SIZE_MAX));
        }
      }
    }
  }
  const int exitStatus = !allWritten       ? kExitRunFailed
                         : withoutBendData ? kExitRunWithoutBendData
                         : !sheetsWritten  ? kExitFailure
                                           : kExitOk;
  if (options.json) {
    std::cout << RunReportJson(runs, state.outcomes, state.failure, partFile, exitStatus)
                     .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << "\n";
  } else {
    if (!partFile.empty()) std::cout << "part file: " << ShownPath(partFile) << "\n";
    for (size_t i = 0; i < runs.size(); ++i) {
      for (const std::string& program : state.outcomes[i].programs)
        std::cout << Summary(program, StepCount(runs[i]), state.outcomes[i]) << "\n";
    }
  }
  std::cout.flush();
  return std::cout ? exitStatus : kExitFailure;
}

// The folders `folder` needs that do not exist yet, the deepest first.
std::vector<fs::path> MissingFolders(const fs::path& folder) {
  std::vector<fs::path> missing;
  std::error_code ec;
  for (fs::path f = fs::absolute(folder, ec).lexically_normal(); !f.empty() && !fs::exists(f, ec);
       f = f.parent_path()) {
    missing.push_back(f);
    if (f == f.parent_path()) break;
  }
  return missing;
}

// Says why the operator interface of `options` cannot be used.
void ComplainOfOperatorInterface(const RunOptions& options) {
  const std::string error = PPDriverErrorMessage();
  const char* variable = std::getenv("PPDRIVER_UI");
  const std::string fromEnvironment = variable != nullptr ? variable : "";
  const std::string choice = options.ui.empty() ? fromEnvironment : options.ui;
  // A fault of an operator script is named like one of a job file:
  // "FILE:LINE:COLUMN: what".
  const std::string script = choice.rfind("script:", 0) == 0 ? choice.substr(7) : std::string();
  if (!script.empty() && error.rfind(script + ":", 0) == 0) {
    Complain(error);
    return;
  }
  // Named by what chose it: the option, the variable, or nothing (auto).
  const std::string chosenBy = !options.ui.empty()        ? "--ui " + options.ui + ": "
                               : !fromEnvironment.empty() ? "PPDRIVER_UI=" + fromEnvironment + ": "
                                                          : std::string();
  std::string line = chosenBy + error;
  if (choice.empty() || choice == "auto") line += "; --ui headless confirms every dialog as proposed without an operator";
  Complain(EscapedText(line, SIZE_MAX));
}

// Whether the operator interface in force writes to standard error, where the
// progress line may then be shown: the terminal interface and the window
// have their own screens.
bool InterfaceWritesToStandardError() {
  const char* name = "";
  if (PPDriverOperatorInterfaceName(&name) != PPDRIVER_OK) return false;
  return std::strcmp(name, "headless") == 0 || std::strcmp(name, "script") == 0 || std::strcmp(name, "none") == 0;
}

int RunJob(const RunOptions& options) {
  const std::string jobName = InputName(options.job);
  RunInterruption interruption;
  interruption.SetLastLine("ppdriver run: " + jobName + ": interrupted", " before the generation; no program is written");
  JobHandle job;
  {
    // No operator interface uses the terminal while the job is read.
    RunProgress reading(STDERR_FILENO);
    reading.SetActivity("reading " + jobName);
    std::string message;
    PPDriverStatus status = PPDRIVER_OK;
    if (!LoadJob(options.job, &job, &message, &status)) {
      Complain(message);
      return status == PPDRIVER_ERROR_JOB ? kExitRunBadInput : kExitFailure;
    }
  }
  const char* given = "";
  const char* tableFolder = "";
  const char* toolNameFile = "";
  PPDriverJobGetPaths(job.get(), &given, &tableFolder, &toolNameFile);
  std::string partFile = given;
  const std::string tables = tableFolder;
  const std::string toolNames = toolNameFile;
  if (!options.outputFolder.empty()) partFile = InFolder(options.outputFolder, partFile);
  if (partFile.size() >= 260) {
    Complain("the part file path \"" + EscapedText(partFile, 200) + "\" is longer than 259" +
             " characters, more than the library can hand back");
    return kExitRunBadInput;
  }
  const std::string folder = FolderOf(partFile);
  std::error_code ec;
  if (options.outputFolder.empty() && !fs::is_directory(folder, ec)) {
    Complain(jobName + ": /paths/partFile: the folder \"" + EscapedText(folder, 200) +
             "\" of the part file does not exist; the programs are written there");
    return kExitRunBadInput;
  }
  if (PPDriverJobSetPaths(job.get(), partFile.c_str(), tables.c_str(), toolNames.c_str()) != PPDRIVER_OK) {
    Complain(PPDriverErrorMessage());
    return kExitRunBadInput;
  }
  if (PPDriverChooseOperatorInterface(options.ui.c_str()) != PPDRIVER_OK) {
    ComplainOfOperatorInterface(options);
    return kExitRunBadInput;
  }
  std::vector<fs::path> created;
  if (!options.outputFolder.empty() && !fs::is_directory(folder, ec)) {
    created = MissingFolders(folder);
    fs::create_directories(folder, ec);
    if (ec) {
      Complain("--output-folder " + ShownPath(options.outputFolder) + ": cannot be created: " + ec.message());
      return kExitRunBadInput;
    }
  }
  // The host product's installer creates the counter's key; without it every
  // program name would end in 00.
  if (PPDriverCreateSerialCounterKey() != PPDRIVER_OK) {
    const std::string why = PPDriverErrorMessage();
    Complain("warning: the daily serial counter's key cannot be created; program names end in 00");
    if (!why.empty()) Complain("warning: " + EscapedText(why, SIZE_MAX));
  }
  RunProgress progress(InterfaceWritesToStandardError() ? STDERR_FILENO : -1);
  const int status = Generate(options, job.get(), progress, interruption);
  // A run that wrote nothing leaves no empty output folder of its own behind.
  if (status != kExitOk) {
    for (const fs::path& f : created) {
      if (!fs::remove(f, ec)) break;  // not empty, or not removable
    }
  }
  return status;
}

}  // namespace

void AddRunCommand(CLI::App& app, int* status) {
  auto options = std::make_shared<RunOptions>();
  CLI::App* run = app.add_subcommand("run", "Generate the programs of a job file, as a host does");
  run->footer(
      "Paths in the job file that are not absolute are taken relative to the job file's folder (the current "
      "folder for a job read from standard input, `-`); format: job-file.md of the documentation "
      "(/usr/share/doc/ppdriver/job-file.md from the packages, docs/job-file.md in the sources). Prints each "
      "program file as it is written, the part file path the library hands back and a summary per program: its "
      "steps and how many steps had each kind of warning. Standard error shows the first " +
      std::to_string(kWarningsShown) +
      " warnings of each kind per program and how many more there were. Interrupted (SIGINT, SIGTERM), it ends "
      "at once: the programs written are whole, the one being written is whole or not there, and a last line on "
      "standard error says where it stopped.\n"
      "Exit status: 0 every run's program was written, 1 the generation failed or a run's dialog was not "
      "confirmed (the run and the reason are named), 2 bad input (command line, job file, operator "
      "script, a table file the material needs), 3 anything else went wrong (a setup sheet of --sheet "
      "included), 4 every program was written but "
      "at least one step has no computed ram depth or force (do not send that program to the control; the steps "
      "and the reasons are named), 130 interrupted (SIGINT), 143 asked to end (SIGTERM).\n");
  run->add_option("job", options->job, "The job file (JSON); - reads it from standard input")->required();
  run->add_option("--ui", options->ui,
                  "The operator interface: auto (the default, or what PPDRIVER_UI names), headless, tty, gui, "
                  "script:FILE");
  run->add_option("--output-folder", options->outputFolder,
                  "Write the programs into this folder (created when missing) instead of the part file's folder");
  run->add_flag("--json", options->json,
                "Write one JSON object instead of the lines: every run, its program, its steps and every warning "
                "with the step numbers it names, the part file path and the exit status");
  run->add_flag("--sheet", options->sheet,
                "Write the setup sheet of every program written beside it (same name, extension .html)");
  run->add_flag("--all-warnings", options->allWarnings,
                "Pass every message of the library on to standard error, not only the first " +
                    std::to_string(kWarningsShown) + " warnings of each kind per program");
  run->callback([options, status] { *status = RunJob(*options); });
}

}  // namespace pp::tools
