// `run JOB.json [--ui CHOICE] [--output-folder DIR]`: the command-line host.
//
// Reads a job file, builds the job's records through their exported
// constructors and setters, and drives the library in the host's calling
// order: CreatePPDBInstance, SetUnit, SetMaterial_1 or SetMaterial_2,
// SetPathNames, the five loaders, GenerateMachineCodeFile,
// DestroyPPDBInstance. The library's events say which dialogs were confirmed
// and which program files were written.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "JobFile.h"
#include "JsonInput.h"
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
};

struct RunEvent {
  int32_t kind;
  int32_t value;
  int32_t controlId;
  std::string text;
};

// The event sink: keeps a copy of every event. Nothing may leave it by an
// exception, since the library calls it.
void PPDRIVER_CALL KeepEvent(const PPDriverEvent* event, void* context) {
  try {
    static_cast<std::vector<RunEvent>*>(context)->push_back(
        {event->kind, event->value, event->controlId, event->text != nullptr ? event->text : ""});
  } catch (...) {
  }
}

// What became of one run, from the events.
struct RunOutcome {
  bool closed = false;  // its dialog was closed
  int32_t result = 0;   // the dialog's result: 1 confirmed
  int32_t controlId = 0;
  std::string reason;                 // why the operator interface gave it up
  std::vector<std::string> programs;  // files written
};

std::vector<RunOutcome> Outcomes(const std::vector<RunEvent>& events, size_t runs) {
  std::vector<RunOutcome> outcomes(runs);
  size_t closed = 0;
  for (const RunEvent& e : events) {
    if (e.kind == PPDRIVER_EVENT_DIALOG_CLOSED) {
      if (closed < runs) outcomes[closed] = {true, e.value, e.controlId, e.text, {}};
      ++closed;
    } else if (e.kind == PPDRIVER_EVENT_PROGRAM_WRITTEN && closed > 0 && closed <= runs) {
      outcomes[closed - 1].programs.push_back(e.text);
    }
  }
  return outcomes;
}

// `run 2 of 3 (setup 1 "Return flange", steps 5 to 6)`: steps counted from 1
// in the order of the job file.
std::string DescribeRun(const JobRun& run, size_t number, size_t runs) {
  std::string text = "run " + std::to_string(number) + " of " + std::to_string(runs) + " (setup " +
                     std::to_string(run.setupIndex);
  if (!run.setupName.empty()) text += " \"" + run.setupName + "\"";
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

// The part file path with the folder replaced by `folder`.
std::string InFolder(const std::string& folder, const std::string& partFile) {
  const size_t slash = partFile.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? partFile : partFile.substr(slash + 1);
  return (fs::path(folder) / name).lexically_normal().string();
}

std::string FolderOf(const std::string& partFile) {
  const size_t slash = partFile.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : partFile.substr(0, slash);
}

// Drives the library with the job; returns the exit status.
int Generate(const RunOptions& options, Job& job) {
  const std::vector<JobRun> runs = JobRuns(job);
  std::vector<RunEvent> events;
  PPDriverSetEventSink(KeepEvent, &events);
  if (!CreatePPDBInstance()) {
    PPDriverSetEventSink(nullptr, nullptr);
    std::cerr << "ppdriver run: the library cannot create its job database\n";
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
  DestroyPPDBInstance();
  PPDriverSetEventSink(nullptr, nullptr);

  const std::vector<RunOutcome> outcomes = Outcomes(events, runs.size());
  bool allWritten = generated;
  for (size_t i = 0; i < runs.size(); ++i) {
    const std::string run = DescribeRun(runs[i], i + 1, runs.size());
    for (const std::string& program : outcomes[i].programs) std::cout << run << ": wrote " << program << "\n";
    if (!outcomes[i].programs.empty()) continue;
    allWritten = false;
    if (outcomes[i].closed && outcomes[i].result == 1) {
      std::cerr << "ppdriver run: " << options.job << ": " << run << ": its program could not be created\n";
    } else {
      std::cerr << "ppdriver run: " << options.job << ": " << run << ": " << WhyNotConfirmed(outcomes[i]) << "\n";
    }
  }
  if (partFile[0] != '\0') std::cout << "part file: " << partFile << "\n";
  if (!generated) std::cerr << "ppdriver run: " << options.job << ": the generation failed\n";
  std::cout.flush();
  if (!std::cout) return kExitFailure;
  return allWritten ? kExitOk : kExitRunFailed;
}

int RunJob(const RunOptions& options) {
  Job job;
  try {
    ReadJobFile(options.job, &job);
  } catch (const InputError& e) {
    std::cerr << "ppdriver run: " << DescribeInputError(options.job, e) << "\n";
    return kExitRunBadInput;
  }
  if (!options.outputFolder.empty()) job.partFile = InFolder(options.outputFolder, job.partFile);
  if (job.partFile.size() >= kPartFileBufferSize) {
    std::cerr << "ppdriver run: the part file path \"" << job.partFile << "\" is longer than "
              << kPartFileBufferSize - 1 << " characters, more than the library can hand back\n";
    return kExitRunBadInput;
  }
  const std::string folder = FolderOf(job.partFile);
  std::error_code ec;
  if (options.outputFolder.empty() && !fs::is_directory(folder, ec)) {
    std::cerr << "ppdriver run: " << options.job << ": /paths/partFile: the folder \"" << folder
              << "\" of the part file does not exist; the programs are written there\n";
    return kExitRunBadInput;
  }
  if (PPDriverSetOperatorInterface(options.ui.c_str()) != 1) {
    const std::string chosen = options.ui.empty() ? "PPDRIVER_UI" : "--ui " + options.ui;
    std::cerr << "ppdriver run: " << chosen << ": " << PPDriverLastError() << "\n";
    return kExitRunBadInput;
  }
  if (!options.outputFolder.empty() && !fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) {
      std::cerr << "ppdriver run: --output-folder " << options.outputFolder << ": cannot be created: "
                << ec.message() << "\n";
      return kExitRunBadInput;
    }
  }
  // The host product's installer creates the counter's key; without it every
  // program name would end in 00.
  if (PPDriverCreateSerialKey() != 1)
    std::cerr << "ppdriver run: warning: the daily serial counter's key cannot be created; program names end in 00\n";
  return Generate(options, job);
}

}  // namespace

void AddRunCommand(CLI::App& app, int* status) {
  auto options = std::make_shared<RunOptions>();
  CLI::App* run = app.add_subcommand("run", "Generate the programs of a job file, as a host does");
  run->footer(
      "Paths in the job file that are not absolute are taken relative to the job file's folder (format: "
      "docs/job-file.md). Prints each program file written and the part file path the library hands back.\n"
      "Exit status: 0 every run's program was written, 1 the generation failed or a run's dialog was not "
      "confirmed (the run and the reason are named), 2 bad input (command line, job file, operator "
      "script), 3 anything else went wrong.\n");
  run->add_option("job", options->job, "The job file (JSON)")->required();
  run->add_option("--ui", options->ui,
                  "The operator interface: auto (the default, or what PPDRIVER_UI names), headless, tty, gui, "
                  "script:FILE");
  run->add_option("--output-folder", options->outputFolder,
                  "Write the programs into this folder (created when missing) instead of the part file's folder");
  run->callback([options, status] { *status = RunJob(*options); });
}

}  // namespace pp::tools
