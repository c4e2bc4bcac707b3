// tty_job: a host that generates a real job on an interactive operator
// interface, the terminal one unless told otherwise. It loads the job of the
// shared dialog cases (tests/support/DialogCaseJob.h: a one-setup BandR job
// in millimetres, three computed bends with punch P88, die D12 and holder
// H1, sheet 2 mm cold rolled steel) through the exports, selects the
// interface and runs GenerateMachineCodeFile, so the operator works the real
// program creation dialog.
//
//   tty_job --part PATH --tables DIR --tools FILE [--ui CHOICE]
//
// CHOICE is the operator interface ("tty" when not given), e.g. "gui".
// PATH is the part file (programs go beside it), DIR the folder of the
// material tables f_1 ... f_4, FILE the tool-name conversion file. The daily
// serial counter lives below $XDG_CONFIG_HOME.
//
// Once generation has ended and the terminal is restored, it prints
//   message box: TEXT       one line per message box shown, in order
//   program written: PATH   one line per program file written
//   dialog closed: RESULT   one line per dialog closed (1 confirmed, 2 cancelled)
//   result: true|false      what GenerateMachineCodeFile returned
//   returned path: TEXT     the part file path it handed back (empty: none)
// and exits 0 on true, 1 on false, 2 when it cannot run. An interface other
// than the terminal leaves standard output free: each event's line is then
// printed as it happens.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ppdriver/ppdriver.h"
#include "support/DialogCaseJob.h"

namespace {

struct Options {
  std::string part;
  std::string tables;
  std::string tools;
  std::string ui = "tty";
};

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    if (arg == "--part") {
      options->part = argv[++i];
    } else if (arg == "--tables") {
      options->tables = argv[++i];
    } else if (arg == "--tools") {
      options->tools = argv[++i];
    } else if (arg == "--ui") {
      options->ui = argv[++i];
    } else {
      return false;
    }
  }
  return !options->part.empty();
}

struct Events {
  std::vector<std::string> lines;
  bool printAtOnce = false;
};

// One line per event; the terminal belongs to the dialogs until generation ends.
void Collect(const PPDriverEvent* event, void* context) {
  auto* events = static_cast<Events*>(context);
  std::vector<std::string>* lines = &events->lines;
  std::string text = event->text;
  for (char& c : text)
    if (c == '\n') c = '|';
  if (event->kind == PPDRIVER_EVENT_MESSAGE_BOX) lines->push_back("message box: " + text);
  if (event->kind == PPDRIVER_EVENT_PROGRAM_WRITTEN) lines->push_back("program written: " + text);
  if (event->kind == PPDRIVER_EVENT_DIALOG_CLOSED) lines->push_back("dialog closed: " + std::to_string(event->value));
  if (events->printAtOnce && !lines->empty()) {
    for (const std::string& line : *lines) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    lines->clear();
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr, "usage: tty_job --part PATH --tables DIR --tools FILE [--ui CHOICE]\n");
    return 2;
  }
  if (PPDriverSetOperatorInterface(options.ui.c_str()) != 1) {
    std::fprintf(stderr, "tty_job: %s\n", PPDriverLastError());
    return 2;
  }
  Events events;
  events.printAtOnce = options.ui != "tty";
  PPDriverSetEventSink(&Collect, &events);
  pp::test::LoadDialogCaseJob(options.part, options.tables, options.tools);

  char buffer[300] = "";
  const bool created = GenerateMachineCodeFile(buffer);
  PPDriverSetEventSink(nullptr, nullptr);
  DestroyPPDBInstance();

  for (const std::string& line : events.lines) std::printf("%s\n", line.c_str());
  std::printf("result: %s\nreturned path: %s\n", created ? "true" : "false", buffer);
  std::fflush(stdout);
  return created ? 0 : 1;
}
