// The command-line host `ppdriver`.
#include <CLI/CLI.hpp>

#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "input/NearestWord.h"

namespace {

// Every subcommand by the name its Add function gives it, in the order
// `--help` lists them.
struct Command {
  const char* name;
  pp::tools::AddCommand add;
};
const Command kCommands[] = {
    {"run", pp::tools::AddRunCommand},
    {"tables", pp::tools::AddTablesCommand},
    {"dump", pp::tools::AddDumpCommand},
    {"sheet", pp::tools::AddSheetCommand},
};

// The subcommand a command line names first, or null. Only that one is
// built then: every other subcommand with its options and validators would
// be made and destroyed for nothing, which a host that runs a job per
// process pays each time. Any other first word (an option, `help`, a word
// that is no subcommand) gets them all, which its help, its usage message
// or its "did you mean" lists.
const Command* NamedCommand(int argc, char** argv) {
  if (argc < 2) return nullptr;
  for (const Command& command : kCommands) {
    if (std::strcmp(argv[1], command.name) == 0) return &command;
  }
  return nullptr;
}

// The innermost subcommand the command line chose, and the prefix of its
// messages ("ppdriver tables dump").
const CLI::App* Innermost(const CLI::App& app, std::string* prefix) {
  const CLI::App* innermost = &app;
  *prefix = app.get_name();
  for (;;) {
    const auto chosen = innermost->get_subcommands();
    if (chosen.empty()) return innermost;
    innermost = chosen.front();
    *prefix += " " + innermost->get_name();
  }
}

// "a, b or c".
std::string Listed(const std::vector<std::string>& words) {
  std::string text;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += i + 1 == words.size() ? " or " : ", ";
    text += words[i];
  }
  return text;
}

std::vector<std::string> SubcommandNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::App* sub : app.get_subcommands({})) names.push_back(sub->get_name());
  return names;
}

std::vector<std::string> OptionNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    if (!option->nonpositional()) continue;
    const std::string all = option->get_name(false, true);  // "-h,--help": the long name
    names.push_back(all.substr(all.rfind(',') + 1));
  }
  return names;
}

// The message for a command line that could not be understood: it names the
// word that was not understood and what would have been.
std::string UsageMessage(const CLI::App& app, const CLI::Error& error) {
  std::string prefix;
  const CLI::App* command = Innermost(app, &prefix);
  const std::vector<std::string> unknown = app.remaining(true);
  const std::vector<std::string> subcommands = SubcommandNames(*command);
  std::string what;
  if (!unknown.empty() && unknown.front().size() > 1 && unknown.front()[0] == '-') {
    const std::vector<std::string> options = OptionNames(*command);
    what = "unknown option \"" + unknown.front() + "\"; the options are " + Listed(options) +
           pp::DidYouMean(unknown.front(), options);
  } else if (!unknown.empty() && !subcommands.empty() && command->get_subcommands().empty()) {
    what = "unknown subcommand \"" + unknown.front() + "\"; the subcommands are " + Listed(subcommands) +
           pp::DidYouMean(unknown.front(), subcommands);
  } else if (!unknown.empty()) {
    what = "unexpected argument \"" + unknown.front() + "\"";
  } else if (!subcommands.empty() && command->get_subcommands().empty()) {
    what = "a subcommand is required: " + Listed(subcommands);
  } else {
    what = error.what();
  }
  return prefix + ": " + what + "\n" + prefix + ": see " + prefix + " --help\n";
}

// `ppdriver help [SUBCOMMAND...]`: the --help of the command named, or of
// ppdriver itself.
void AddHelpCommand(CLI::App& app, int* status) {
  auto words = std::make_shared<std::vector<std::string>>();
  CLI::App* help = app.add_subcommand("help", "Show the help of ppdriver or of a subcommand (help tables build)");
  help->add_option("subcommand", *words, "The subcommand, and its own subcommand");
  help->callback([&app, help, words, status] {
    const CLI::App* command = &app;
    std::string prefix = app.get_name();
    std::string parent;
    for (const std::string& word : *words) {
      std::vector<std::string> names;
      const CLI::App* next = nullptr;
      for (const CLI::App* sub : command->get_subcommands({})) {
        if (sub == help) continue;
        names.push_back(sub->get_name());
        if (sub->get_name() == word) next = sub;
      }
      if (next == nullptr) {
        const std::string what = names.empty()
                                     ? prefix + " has no subcommands"
                                     : "unknown subcommand \"" + word + "\" of " + prefix + "; the subcommands are " +
                                           Listed(names) + pp::DidYouMean(word, names);
        std::cerr << "ppdriver help: " << what << "\n";
        *status = pp::tools::kExitUsage;
        return;
      }
      command = next;
      parent = prefix;
      prefix += " " + word;
    }
    // As --help shows it; ppdriver's own straight from the formatter, since
    // its help() would show that of the subcommand chosen, help.
    std::cout << (command == &app ? app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal)
                                  : command->help(parent));
    *status = pp::tools::kExitOk;
  });
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("ppdriver: the press-brake post-processor driver's command-line host and tools.", "ppdriver");
  app.set_version_flag("--version", "ppdriver " PPDRIVER_VERSION);
  app.require_subcommand(1);
  // A path such as "/jobs/a.json" is an argument, never a Windows-style option.
  app.allow_windows_style_options(false);
  app.footer(
      "Exit status: 0 done, 2 the command line could not be understood, or an input file is missing, unreadable or "
      "wrong, 3 anything else went wrong; each subcommand's --help lists its own.\n");

  int status = pp::tools::kExitOk;
  if (const Command* named = NamedCommand(argc, argv)) {
    named->add(app, &status);
  } else {
    for (const Command& command : kCommands) command.add(app, &status);
    AddHelpCommand(app, &status);
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e) == 0 ? pp::tools::kExitOk : pp::tools::kExitFailure;
    std::cerr << UsageMessage(app, e);
    return pp::tools::kExitUsage;
  } catch (const std::exception& e) {
    std::cerr << "ppdriver: " << e.what() << "\n";
    return pp::tools::kExitFailure;
  }
  return status;
}
