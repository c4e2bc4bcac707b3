// `dump FILE.PRG [--json]`: shows what a program file holds.
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "input/InputFile.h"
#include "ProgramFileJson.h"
#include "ProgramFileText.h"
#include "progfile/ProgramFileReader.h"

namespace pp::tools {

namespace {

// Far above the largest program file (StepCount 32767 gives 4,718,572 bytes),
// small enough that a wrong file or a device cannot exhaust memory.
constexpr size_t kLargestInput = 64u * 1024u * 1024u;

struct DumpOptions {
  std::string path;
  bool json = false;
};

int RunDump(const DumpOptions& options) {
  const std::string name = InputName(options.path);
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadFileBytes(options.path, kLargestInput, &bytes, &error)) {
    std::cerr << "ppdriver dump: cannot read " << name << ": " << error << "\n";
    return kExitUnreadable;
  }
  progfile::ProgramFile file;
  CString problem;
  if (!progfile::ReadProgramFile(bytes.data(), bytes.size(), &file, &problem)) {
    std::cerr << "ppdriver dump: " << name << " is not a program file: " << problem.GetString() << "\n";
    return kExitUnreadable;
  }
  std::vector<std::string> problems;
  if (!problem.IsEmpty()) problems.emplace_back(problem.GetString());

  if (options.json) {
    // JSON holds the name as it is; its own escapes keep it one value.
    std::cout << ProgramFileJson(InputLabel(options.path), bytes.size(), file, problems)
                     .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << "\n";
  } else {
    WriteProgramFileText(std::cout, name, bytes.size(), file, problems);
  }
  std::cout.flush();
  if (!std::cout) return kExitFailure;
  // Everything the file holds was shown; a problem still makes it no
  // program to send to a control.
  return problems.empty() ? kExitOk : kExitMalformed;
}

}  // namespace

void AddDumpCommand(CLI::App& app, int* status) {
  auto options = std::make_shared<DumpOptions>();
  CLI::App* dump = app.add_subcommand("dump", "Show what a program file (.PRG) holds");
  dump->footer(
      "Shows every header field by name and the step records as a table. A file size that does not "
      "agree with StepCount is reported as a problem, and the whole records present are shown.\n"
      "Exit status: 0 shown, 2 the command line could not be understood or the file cannot be read or "
      "is shorter than a header, 3 standard output cannot be written, 5 shown, but the file is not a "
      "well-formed program file (the problems are listed).\n");
  dump->add_option("file", options->path, "The program file (.PRG); - reads standard input")->required();
  dump->add_flag("--json", options->json, "Write JSON: an object with \"header\", \"steps\" and \"problems\"");
  dump->callback([options, status] { *status = RunDump(*options); });
}

}  // namespace pp::tools
