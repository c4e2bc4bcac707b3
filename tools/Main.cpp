// The command-line host `ppdriver`.
#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

#include "Commands.h"

namespace {

// Every subcommand, in the order `--help` lists them.
const pp::tools::AddCommand kCommands[] = {
    pp::tools::AddRunCommand,
    pp::tools::AddTablesCommand,
    pp::tools::AddDumpCommand,
    pp::tools::AddSheetCommand,
};

}  // namespace

int pp::tools::UsageStatus(const CLI::App& app) {
  for (const CLI::App* command : app.get_subcommands()) {
    if (command->get_name() == "run") return kExitRunBadInput;
  }
  return kExitUsage;
}

int main(int argc, char** argv) {
  CLI::App app("ppdriver: the press-brake post-processor driver's command-line host and tools.", "ppdriver");
  app.set_version_flag("--version", "ppdriver " PPDRIVER_VERSION);
  app.require_subcommand(1);
  // A path such as "/jobs/a.json" is an argument, never a Windows-style option.
  app.allow_windows_style_options(false);
  app.footer(
      "Exit status: 0 done, 1 the command line could not be understood, "
      "2 an input file is missing, unreadable or wrong, 3 anything else went wrong; "
      "`run` has its own (see ppdriver run --help).\n");

  int status = pp::tools::kExitOk;
  for (pp::tools::AddCommand add : kCommands) add(app, &status);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? pp::tools::kExitOk : pp::tools::UsageStatus(app);
  } catch (const std::exception& e) {
    std::cerr << "ppdriver: " << e.what() << "\n";
    return pp::tools::kExitFailure;
  }
  return status;
}
