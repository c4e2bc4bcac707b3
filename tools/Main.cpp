// The command-line host `ppdriver`.
#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

#include "Commands.h"

namespace {

// Every subcommand, in the order `--help` lists them.
const pp::tools::AddCommand kCommands[] = {
    pp::tools::AddDumpCommand,
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("ppdriver: the press-brake post-processor driver's command-line host and tools.", "ppdriver");
  app.set_version_flag("--version", "ppdriver " PPDRIVER_VERSION);
  app.require_subcommand(1);
  app.footer(
      "Exit status: 0 done, 1 the command line could not be understood, "
      "2 an input file is missing, unreadable or too short, 3 anything else went wrong.\n");

  int status = pp::tools::kExitOk;
  for (pp::tools::AddCommand add : kCommands) add(app, &status);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? pp::tools::kExitOk : pp::tools::kExitUsage;
  } catch (const std::exception& e) {
    std::cerr << "ppdriver: " << e.what() << "\n";
    return pp::tools::kExitFailure;
  }
  return status;
}
