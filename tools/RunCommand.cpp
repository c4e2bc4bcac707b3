// `run JOB.json [--ui CHOICE] [--output-folder DIR] [--json] [--all-warnings]`:
// the command-line host.
//
// Reads a job file, builds the job's records through their exported
// constructors and setters, and drives the library in the host's calling
// order: CreatePPDBInstance, SetUnit, SetMaterial_1 or SetMaterial_2,
// SetPathNames, the five loaders, GenerateMachineCodeFile,
// DestroyPPDBInstance. The library's events say which dialogs were confirmed,
// which program files were written and which warnings each program's steps
// got; a summary per program and the exit status come from them.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BendWarnings.h"
#include "SheetCommand.h"
#include "Commands.h"
#include "input/InputFile.h"
#include "jobfile/JobFile.h"
#include "input/JsonInput.h"
#include "ProgramFileFields.h"
#include "RunInterruption.h"
#include "RunProgress.h"
#include "StderrCapture.h"
#include "progfile/ProgramFileReader.h"
#include "platform/EscapedText.h"
#include "ppdriver/ppdriver.h"

namespace pp::tools {

namespace {

namespace fs = std::filesystem;

// Size of the buffer GenerateMachineCodeFile hands the part file path back in.
constexpr size_t kPartFileBufferSize = 260;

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

// The library's message for each program it created.
constexpr const char kProgramCreated[] =
    "The program is created, you can now use Tarvoline to send it to the control.";

// A computed step of a written program that holds no ram depth, and why.
struct StepWithoutBendData {
  int32_t number;  // its NumberInSquence, as the library's warnings name steps
  std::string reason;
};

// A path as a line shows it: whole, its control characters escaped, so that
// it can neither reach the terminal as a command nor forge a line.
std::string ShownPath(const std::string& path) { return EscapedText(path, SIZE_MAX); }

// What became of one run, from the events.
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

// A message box in the order shown, and whether its text is passed on.
struct ShownMessage {
  std::string text;
  bool passOn;
};

// What the event sink learns while the library generates.
struct GenerationState {
  const std::vector<JobRun>* runs;
  const std::string* jobName;
  bool allWarnings;
  bool json;
  RunProgress* progress;
  RunInterruption* interruption;
  std::vector<RunOutcome> outcomes;
  std::vector<ShownMessage> messages;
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

void OnEvent(const PPDriverEvent& event, GenerationState* state) {
  const std::vector<JobRun>& runs = *state->runs;
  const std::string text = event.text != nullptr ? event.text : "";
  // Message boxes and written files belong to the run whose dialog closed last.
  RunOutcome* current = state->closed > 0 && state->closed <= runs.size() ? &state->outcomes[state->closed - 1] : nullptr;
  switch (event.kind) {
    case PPDRIVER_EVENT_DIALOG_CLOSED:
      if (state->closed < runs.size()) {
        RunOutcome& outcome = state->outcomes[state->closed];
        outcome.closed = true;
        outcome.result = event.value;
        outcome.controlId = event.controlId;
        outcome.reason = text;
        state->progress->SetActivity("writing " + DescribeRun(runs[state->closed], state->closed + 1, runs.size()));
      }
      ++state->closed;
      if (state->closed <= runs.size()) SetWhereItStops(state, event.value == 1);
      break;
    case PPDRIVER_EVENT_MESSAGE_BOX: {
      BendWarning warning;
      bool passOn = true;
      if (current != nullptr && ParseBendWarning(text, &warning)) {
        const std::vector<size_t> before = current->warnings.Add(warning);
        passOn = state->allWarnings;
        for (size_t seen : before) passOn = passOn || seen < kWarningsShown;
      } else if (text == kProgramCreated) {
        passOn = state->allWarnings || state->created < kWarningsShown;
        ++state->created;
      }
      state->messages.push_back({text, passOn});
      break;
    }
    case PPDRIVER_EVENT_PROGRAM_WRITTEN:
      if (current != nullptr) {
        current->programs.push_back(text);
        ++state->written;
        state->stepsDone += StepCount(runs[state->closed - 1]);
        state->progress->SetSteps(state->stepsDone, state->steps);
        // Each program's line as soon as it is written: an interrupted run
        // has the lines of every program it wrote.
        if (!state->json) {
          const std::string line =
              DescribeRun(runs[state->closed - 1], state->closed, runs.size()) + ": wrote " + ShownPath(text) + "\n";
          state->interruption->Guard([&] { state->progress->Output([&] { std::cout << line << std::flush; }); });
        }
        SetWhereItStops(state, false);
      }
      break;
    default:
      break;
  }
}

// The event sink. Nothing may leave it by an exception, since the library
// calls it.
void PPDRIVER_CALL KeepEvent(const PPDriverEvent* event, void* context) {
  try {
    OnEvent(*event, static_cast<GenerationState*>(context));
  } catch (...) {
  }
}

// What the operator interface wrote to standard error during the generation,
// without the message boxes that are not passed on. The headless and script
// interfaces write each message box as its text and a line end, in the order
// of the events; everything between them (a dialog given up, ...) is kept.
// Should a text not be found, the rest is passed on whole.
std::string PassedOn(const std::string& written, const std::vector<ShownMessage>& messages) {
  std::string out;
  size_t at = 0;
  for (const ShownMessage& message : messages) {
    const std::string line = message.text + "\n";
    const size_t found = written.find(line, at);
    if (found == std::string::npos) break;
    out.append(written, at, found - at);
    if (message.passOn) out += line;
    at = found + line.size();
  }
  out.append(written, at, std::string::npos);
  return out;
}

// Whether the chosen operator interface writes the message boxes to standard
// error (headless and script do; the terminal interface shows them itself).
bool MessagesGoToStandardError(const std::string& ui) {
  std::string choice = ui;
  if (choice.empty()) {
    const char* variable = std::getenv("PPDRIVER_UI");
    choice = variable != nullptr ? variable : "";
  }
  if (choice.empty() || choice == "auto") return ::isatty(STDIN_FILENO) != 1 || ::isatty(STDOUT_FILENO) != 1;
  return choice == "headless" || choice.rfind("script:", 0) == 0;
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

// Why the confirmed `run` has no program; `libraryReason` is what the library
// said of the program it could not create (PPDriverLastError): its path, the
// call that failed and the system's reason.
std::string WhyNotCreated(const JobRun& run, const std::string& libraryReason) {
  if (run.controlType != kControlTypeWritingPrograms)
    return "its program could not be created: its setup has control type " + std::to_string(run.controlType) +
           ControlTypeName(run.controlType) + ", which writes no programs; only control type 7 (\"BandR\") does";
  if (libraryReason.empty()) return "its program could not be created";
  // The file is complete and has its name; only its folder could not be synced.
  if (libraryReason.find(": the new file is in place") != std::string::npos)
    return "the generation stopped after its program was put in place: " + EscapedText(libraryReason, SIZE_MAX);
  return "its program could not be created: " + EscapedText(libraryReason, SIZE_MAX);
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

// Far above the largest program file (32,767 records).
constexpr size_t kLargestProgram = 8u * 1024u * 1024u;

// The computed steps (Mode 0) of `run` whose record in the written program
// holds no ram depth, each with the reason: the library stores the depth as a
// negative Y1 and leaves 0 where it computed none, after one of the warnings
// that stop a calculation ("The material is not supported.") or, without a
// word, for a bend angle outside 20..180 degrees. Steps with the host's own
// values do not count. Falls back on the warnings when the file cannot be
// read back.
std::vector<StepWithoutBendData> StepsWithoutBendData(const Job& job, const JobRun& run, const std::string& program,
                                                      const WarningCounts& warnings) {
  std::map<int32_t, std::string> stopped;  // by step number, the warning that stopped it
  for (const WarningCounts::Kind& kind : warnings.kinds()) {
    if (!LeavesNoBendData(kind.text)) continue;
    for (int32_t number : kind.stepNumbers) stopped.emplace(number, "the library said \"" + kind.text + "\"");
  }
  std::vector<StepWithoutBendData> without;
  std::vector<uint8_t> bytes;
  std::string error;
  progfile::ProgramFile file;
  if (!ReadFileBytes(program, kLargestProgram, &bytes, &error) ||
      !progfile::ReadProgramFile(bytes.data(), bytes.size(), &file, nullptr)) {
    for (const auto& [number, reason] : stopped) without.push_back({number, reason});
    return without;
  }
  const size_t steps = std::min(StepCount(run), file.steps.size());
  for (size_t i = 0; i < steps; ++i) {
    const CPPStepInfo& step = job.steps[run.firstStep + static_cast<int32_t>(i)];
    if (step.GetMode() != 0 || file.steps[i].Y1 != 0) continue;
    const int32_t number = step.GetNumberInSquence();
    const auto warned = stopped.find(number);
    const float angle = step.GetBendAngle();
    std::string reason = warned != stopped.end() ? warned->second
                         : !(angle >= 20 && angle <= 180)
                             ? "its bend angle " + FloatText(angle) + " is outside 20 to 180 degrees"
                             : "the library computed none";
    without.push_back({number, std::move(reason)});
  }
  return without;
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
// warning of its steps, the part file path and the exit status.
nlohmann::ordered_json RunReportJson(const std::vector<JobRun>& runs, const std::vector<RunOutcome>& outcomes,
                                     const std::string& libraryReason, const char* partFile, int status) {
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
      run["reason"] = outcome.closed && outcome.result == 1 ? WhyNotCreated(runs[i], libraryReason)
                                                            : WhyNotConfirmed(outcome);
    run["stepsWithoutBendData"] = outcome.withoutBendData.size();
    J without = J::array();
    for (const StepWithoutBendData& step : outcome.withoutBendData)
      without.push_back({{"stepNumber", step.number}, {"reason", step.reason}});
    run["withoutBendData"] = std::move(without);
    J warnings = J::array();
    for (const WarningCounts::Kind& kind : outcome.warnings.kinds())
      warnings.push_back({{"text", kind.text}, {"steps", kind.steps}, {"stepNumbers", kind.stepNumbers}});
    run["warnings"] = std::move(warnings);
    if (!outcome.sheets.empty()) run["sheet"] = outcome.sheets.front();
    list.push_back(std::move(run));
  }
  J report;
  report["runs"] = std::move(list);
  report["partFile"] = partFile[0] != '\0' ? J(partFile) : J();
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
std::vector<std::vector<std::string>> WarningsPerStep(const Job& job, const JobRun& run, const WarningCounts& counts) {
  std::vector<std::vector<std::string>> perStep(StepCount(run));
  for (const WarningCounts::Kind& kind : counts.kinds()) {
    for (int32_t number : kind.stepNumbers) {
      for (size_t i = 0; i < perStep.size(); ++i) {
        if (job.steps[run.firstStep + static_cast<int32_t>(i)].GetNumberInSquence() == number) {
          perStep[i].push_back(kind.text);
          break;
        }
      }
    }
  }
  return perStep;
}

// Drives the library with the job; returns the exit status.
int Generate(const RunOptions& options, Job& job, RunProgress& progress, RunInterruption& interruption) {
  const std::string jobName = InputName(options.job);
  const std::vector<JobRun> runs = JobRuns(job);
  GenerationState state{&runs, &jobName, options.allWarnings, options.json, &progress, &interruption,
                        std::vector<RunOutcome>(runs.size()), {}};
  for (const JobRun& run : runs) state.steps += StepCount(run);
  progress.SetSteps(0, state.steps);
  progress.SetActivity("generating");
  SetWhereItStops(&state, false);

  // The library's own texts on standard error are held back and passed on
  // filtered once it is done, so that a large job's warnings do not flood it.
  std::optional<StderrCapture> capture;
  if (!options.allWarnings && MessagesGoToStandardError(options.ui)) capture.emplace();

  PPDriverSetEventSink(KeepEvent, &state);
  if (!CreatePPDBInstance()) {
    PPDriverSetEventSink(nullptr, nullptr);
    capture.reset();
    Complain("the library cannot create its job database");
    return kExitFailure;
  }
  SetUnit(job.unit);
  if (job.material.byName) {
    SetMaterial_2(job.material.thickness, job.material.tensile, CString(job.material.name.c_str()));
  } else {
    SetMaterial_1(job.material.thickness, job.material.tensile, job.material.code);
  }
  SetPathNames(CString(job.partFile.c_str()), CString(job.tableFolder.c_str()), CString(job.toolNameFile.c_str()));
  InitPPSequence(&job.steps);
  InitToolInfo(&job.tools);
  InitSetupInfo(&job.setups);
  InitMachineInfo(&job.machines);
  InitBkGaugeInfo(&job.backGauges);
  char partFile[kPartFileBufferSize] = {};
  const bool generated = GenerateMachineCodeFile(partFile);
  // Why the generation stopped at a program it could not create.
  const std::string libraryReason = generated ? std::string() : PPDriverLastError();
  DestroyPPDBInstance();
  PPDriverSetEventSink(nullptr, nullptr);
  if (capture) {
    std::cerr << PassedOn(capture->Release(), state.messages);
    if (state.created > kWarningsShown)
      Complain(jobName + ": " + std::to_string(state.created - kWarningsShown) + " more \"" + kProgramCreated +
               "\" (--all-warnings shows every one)");
  }

  for (size_t i = 0; i < runs.size(); ++i) {
    RunOutcome& outcome = state.outcomes[i];
    if (!outcome.programs.empty())
      outcome.withoutBendData = StepsWithoutBendData(job, runs[i], outcome.programs.front(), outcome.warnings);
  }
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
      Complain(jobName + ": " + run + ": " + WhyNotCreated(runs[i], libraryReason));
    } else {
      Complain(jobName + ": " + run + ": " + WhyNotConfirmed(outcome));
    }
  }
  if (!generated) Complain(jobName + ": the generation failed" + (libraryReason.empty() ? "" : ": " + libraryReason));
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
  const int status = !allWritten         ? kExitRunFailed
                     : withoutBendData   ? kExitRunWithoutBendData
                     : !sheetsWritten    ? kExitFailure
                                         : kExitOk;
  if (options.json) {
    std::cout << RunReportJson(runs, state.outcomes, libraryReason, partFile, status)
                     .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << "\n";
  } else {
    if (partFile[0] != '\0') std::cout << "part file: " << ShownPath(partFile) << "\n";
    for (size_t i = 0; i < runs.size(); ++i) {
      for (const std::string& program : state.outcomes[i].programs)
        std::cout << Summary(program, StepCount(runs[i]), state.outcomes[i]) << "\n";
    }
  }
  std::cout.flush();
  return std::cout ? status : kExitFailure;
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

int RunJob(const RunOptions& options) {
  const std::string jobName = InputName(options.job);
  RunInterruption interruption;
  interruption.SetLastLine("ppdriver run: " + jobName + ": interrupted", " before the generation; no program is written");
  RunProgress progress(MessagesGoToStandardError(options.ui) ? STDERR_FILENO : -1);
  progress.SetActivity("reading " + jobName);
  Job job;
  try {
    ReadJobFile(options.job, &job);
  } catch (const InputError& e) {
    Complain(DescribeInputError(jobName, e));
    return kExitRunBadInput;
  }
  if (!options.outputFolder.empty()) job.partFile = InFolder(options.outputFolder, job.partFile);
  if (job.partFile.size() >= kPartFileBufferSize) {
    Complain("the part file path \"" + EscapedText(job.partFile, 200) + "\" is longer than " +
             std::to_string(kPartFileBufferSize - 1) +
             " characters, more than the library can hand back");
    return kExitRunBadInput;
  }
  const std::string folder = FolderOf(job.partFile);
  std::error_code ec;
  if (options.outputFolder.empty() && !fs::is_directory(folder, ec)) {
    Complain(jobName + ": /paths/partFile: the folder \"" + EscapedText(folder, 200) +
             "\" of the part file does not exist; the programs are written there");
    return kExitRunBadInput;
  }
  if (PPDriverSetOperatorInterface(options.ui.c_str()) != 1) {
    const std::string error = PPDriverLastError();
    const char* variable = std::getenv("PPDRIVER_UI");
    const std::string fromEnvironment = variable != nullptr ? variable : "";
    const std::string choice = options.ui.empty() ? fromEnvironment : options.ui;
    // A fault of an operator script is named like one of a job file:
    // "FILE:LINE:COLUMN: what".
    const std::string script = choice.rfind("script:", 0) == 0 ? choice.substr(7) : std::string();
    if (!script.empty() && error.rfind(script + ":", 0) == 0) {
      Complain(error);
    } else {
      // Named by what chose it: the option, the variable, or nothing (auto).
      const std::string chosenBy = !options.ui.empty()      ? "--ui " + options.ui + ": "
                                   : !fromEnvironment.empty() ? "PPDRIVER_UI=" + fromEnvironment + ": "
                                                              : std::string();
      std::string line = chosenBy + error;
      if (choice.empty() || choice == "auto")
        line += "; --ui headless confirms every dialog as proposed without an operator";
      Complain(EscapedText(line, SIZE_MAX));
    }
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
  if (PPDriverCreateSerialKey() != 1)
    Complain("warning: the daily serial counter's key cannot be created; program names end in 00");
  const int status = Generate(options, job, progress, interruption);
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
