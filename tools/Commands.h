// The subcommands of the command-line host and how they are registered.
//
// Each subcommand lives in its own file and provides one Add function: it
// adds the subcommand and its options to the application and sets a callback
// that, once the command line is parsed, runs the command and stores its exit
// status in `*status`. Main.cpp lists the Add functions.
#ifndef PPDRIVER_TOOLS_COMMANDS_H
#define PPDRIVER_TOOLS_COMMANDS_H

namespace CLI {
class App;
}

namespace pp::tools {

// Exit statuses shared by the subcommands. A command line that cannot be
// understood is bad input like a wrong input file: one status for both, in
// every subcommand.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;       // the command line could not be understood
constexpr int kExitUnreadable = 2;  // an input file is missing, unreadable or too short
constexpr int kExitFailure = 3;     // anything else went wrong

// `run` uses its own statuses: 0 every program written, 1 generation failed
// or a run was not confirmed, 2 bad input (the command line included), 4
// every program written but a step without computed ram depth or force.
constexpr int kExitRunFailed = 1;
constexpr int kExitRunBadInput = 2;
constexpr int kExitRunWithoutBendData = 4;

// `dump` and `tables dump`: the file was shown in full, but it is not a
// well-formed program file or table file.
constexpr int kExitMalformed = 5;

using AddCommand = void (*)(CLI::App& app, int* status);

// `dump FILE.PRG [--json]`: shows a program file's header and step records.
void AddDumpCommand(CLI::App& app, int* status);

// `run JOB.json [--ui ...] [--output-folder DIR] [--json] [--all-warnings]`:
// generates the programs of a job file through the library, as a host does.
void AddRunCommand(CLI::App& app, int* status);

// `sheet FILE.PRG [--job JOB.json] [-o SHEET.html]`: the setup sheet of a
// program file, an HTML page for the operator.
void AddSheetCommand(CLI::App& app, int* status);

// `tables build SOURCE.json -o FILE` and `tables dump FILE [--json]`: material
// table files from and to their readable form.
void AddTablesCommand(CLI::App& app, int* status);

}  // namespace pp::tools

#endif
