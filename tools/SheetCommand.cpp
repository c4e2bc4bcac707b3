// `sheet FILE.PRG [--job JOB.json] [-o SHEET.html]`: the setup sheet of a
// program file, and WriteSetupSheetFile for `run --sheet`.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "input/InputFile.h"
#include "OutputFile.h"
#include "SetupSheet.h"
#include "SheetCommand.h"
#include "SheetJob.h"
#include "platform/EscapedText.h"

namespace pp::tools {

namespace {

namespace fs = std::filesystem;

// Far above the largest program file (StepCount 32767 gives 4,718,572 bytes).
constexpr size_t kLargestProgram = 64u * 1024u * 1024u;

// Filled in by the command line parser. An empty `job` means the sheet is made from the program
// alone, and an empty `output` means the path is derived from the program's.
struct SheetOptions {
  std::string program;
  std::string job;
  std::string output;
};

// SHEET.html beside FILE.PRG: the program's name with its extension replaced
// (a "." in a folder's name, or at the start of the file's, is none; on
// Windows "\" ends a folder as "/" does).
std::string DefaultSheetPath(const std::string& program) {
  fs::path sheet(program);
  if (sheet.has_extension()) {
    // Only the last extension is replaced: "a.b.PRG" gives "a.b.html", while "JOB" and ".PRG" take
    // the other branch and give "JOB.html" and ".PRG.html".
    sheet.replace_extension(".html");
  } else {
    sheet += ".html";
  }
  return sheet.string();
}

// Reads and decodes the program file; false with `error` when it cannot.
bool ReadProgram(const std::string& path, progfile::ProgramFile* program, std::string* fileProblem,
                 std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, kLargestProgram, &bytes, error)) {
    *error = "cannot read " + InputName(path) + ": " + *error;
    return false;
  }
  CString problem;
  if (!progfile::ReadProgramFile(bytes.data(), bytes.size(), program, &problem)) {
    *error = InputName(path) + " is not a program file: " + problem.GetString();
    return false;
  }
  // A file that could be decoded but is not well formed still counts as read. Its problem travels
  // on in `fileProblem`, so the sheet can be made and can show it.
  fileProblem->assign(problem.GetString());
  return true;
}

// Writes the page to `path` ("-": standard output).
bool WritePage(const std::string& path, const std::string& page, OutputPath chosen, std::string* error) {
  if (path == "-") {
    std::cout << page;
    // Flushing first brings a failed write, such as to a full disk, into the stream's state before
    // it is tested.
    std::cout.flush();
    if (!std::cout) *error = "cannot write the sheet to standard output";
    return static_cast<bool>(std::cout);
  }
  return WriteOutputFile(path, page, chosen, error);
}

// The program is read before the job, because the job's run is found by comparing its steps with
// the decoded ones. Each failure returns at once with its own exit status, and nothing is written
// before all input has been accepted.
int RunSheet(const SheetOptions& options) {
  SheetInput input;
  input.programPath = options.program;
  std::string error;
  if (!ReadProgram(options.program, &input.program, &input.fileProblem, &error)) {
    std::cerr << "ppdriver sheet: " << error << "\n";
    return kExitUnreadable;
  }
  if (!options.job.empty()) {
    JobHandle job;
    std::string message;
    PPDriverStatus status = PPDRIVER_OK;
    if (!LoadJob(options.job, &job, &message, &status)) {
      std::cerr << "ppdriver sheet: " << message << "\n";
      // A job that is itself wrong is bad input, like an unreadable program file; any other status
      // counts as a failure of the command.
      return status == PPDRIVER_ERROR_JOB ? kExitUnreadable : kExitFailure;
    }
    const std::vector<JobRun> runs = RunsOf(job.get());
    const JobRun* run = FindRunOfProgram(runs, job.get(), input.program);
    if (run == nullptr) {
      std::cerr << "ppdriver sheet: " << InputName(options.job) << ": no run of the job has the "
                << BendStepCount(input.program) << " steps of " << InputName(options.program)
                << " with their sequence numbers\n";
      return kExitUnreadable;
    }
    input.hasJob = true;
    // The context holds its own strings and vectors, so the page can be rendered after the job
    // handle's block has ended.
    input.job = SheetContextForRun(job.get(), *run, options.job);
  }
  const std::string output = options.output.empty() ? DefaultSheetPath(options.program) : options.output;
  // The writer is told whether the user named the path or it was derived. A derived path ends in
  // ".html", so it can never be the "-" that selects standard output.
  const OutputPath chosen = options.output.empty() ? OutputPath::kBesideAnother : OutputPath::kNamedByUser;
  if (!WritePage(output, RenderSetupSheet(input), chosen, &error)) {
    std::cerr << "ppdriver sheet: " << EscapedText(error, SIZE_MAX) << "\n";
    return kExitFailure;
  }
  // With "-" the page itself went to standard output, and this line would end up behind the HTML.
  if (output != "-") std::cout << "wrote " << InputName(output) << "\n";
  // Reported only after the page is written, so the operator has a sheet even though the exit
  // status marks the file as malformed.
  if (!input.fileProblem.empty()) {
    std::cerr << "ppdriver sheet: " << InputName(options.program)
              << " is not a well-formed program file: " << input.fileProblem << "\n";
    return kExitMalformed;
  }
  return kExitOk;
}

}  // namespace

// Reads the program back from disk, so it must be completely written before this call. The caller
// already knows the run, so no search is needed. A malformed program still gives true, and its
// problem appears only on the page. `sheetPath` is set before writing, so it also names the target
// when the write fails, but it stays untouched when the program cannot be read.
bool WriteSetupSheetFile(const std::string& programPath, PPDriverJob* job, const JobRun& run, const std::string& jobPath,
                         const std::vector<std::vector<std::string>>& warnings, std::string* sheetPath,
                         std::string* error) {
  SheetInput input;
  input.programPath = programPath;
  if (!ReadProgram(programPath, &input.program, &input.fileProblem, error)) return false;
  input.hasJob = true;
  input.job = SheetContextForRun(job, run, jobPath);
  input.warnings = warnings;
  *sheetPath = DefaultSheetPath(programPath);
  return WritePage(*sheetPath, RenderSetupSheet(input), OutputPath::kBesideAnother, error);
}

void AddSheetCommand(CLI::App& app, int* status) {
  // The callback runs during parsing, after this function has returned. It shares ownership of the
  // options for that reason, and the caller must keep `status` valid until parsing is over.
  auto options = std::make_shared<SheetOptions>();
  CLI::App* sheet = app.add_subcommand("sheet", "Write the setup sheet of a program file (.PRG) as an HTML page");
  sheet->footer(
      "Writes one self-contained HTML page for the operator: the header data, the tools to mount, the force per "
      "step and one panel per step with its numbers and a side view to scale. With --job, the drawings use the "
      "job's tool geometry, lengths are in the job's unit and forces are checked against the machine's maximum; "
      "without it, tools are drawn with nominal shapes and the sheet says so.\n"
      "Exit status: 0 written, 2 bad input: the command line could not be understood, the program file or the "
      "job cannot be read or is wrong, the file is shorter than a header, or the job has no run that wrote this "
      "program, 3 the sheet cannot be written, 5 written, but the file is not a well-formed program file (the "
      "sheet says what is wrong).\n");
  sheet->add_option("file", options->program, "The program file (.PRG)")->required();
  sheet->add_option("--job", options->job, "The job file the program was generated from (JSON)");
  sheet->add_option("-o,--output", options->output,
                    "Where to write the page; - for standard output, and a device or FIFO is written as a stream "
                    "(default: FILE with the extension .html)");
  sheet->callback([options, status] { *status = RunSheet(*options); });
}

}  // namespace pp::tools
