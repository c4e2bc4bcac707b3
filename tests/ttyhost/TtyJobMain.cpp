// tty_job: a host that generates a real job on an interactive operator
// interface, the terminal one unless told otherwise. It loads a one-setup
// BandR job in millimetres through the exports (three computed bends with
// punch P88, die D12 and holder H1, sheet 2 mm cold rolled steel), selects
// the interface and runs GenerateMachineCodeFile, so the operator works the
// real program creation dialog.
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

CPPTool Tool(const char* name, const char* category) {
  CPPTool tool;
  tool.SetToolName(name);
  tool.SetCategory(category);
  return tool;
}

void LoadJob(const Options& options) {
  CreatePPDBInstance();
  SetUnit(0);
  SetMaterial_1(2.0f, 40.0f, 1);
  SetPathNames(CString(options.part.c_str()), CString(options.tables.c_str()), CString(options.tools.c_str()));

  CArray<CPPTool> tools;
  CPPTool punch = Tool("P88", "Punch");
  punch.SetAngle(88);
  punch.SetRadius(0.8);
  punch.SetToolHeight(100);
  punch.SetPunchResistance(100.0f);
  tools.Add(punch);
  CPPTool die = Tool("D12", "1V");
  die.SetVWidth(16);
  die.SetAngle(88);
  die.SetRadius(3);
  die.SetToolHeight(60);
  die.SetDieResistance(100.0f);
  tools.Add(die);
  tools.Add(Tool("H1", "Holder"));
  InitToolInfo(&tools);

  CArray<CPPMachine> machines;
  machines.SetSize(1);
  machines[0].SetUserMachineName("PB-100 cell 2");
  machines[0].SetMachineName("PB-100");
  machines[0].SetTonnage(100);
  machines[0].SetMinTonnage(1);
  machines[0].SetMaxBendingLength(3000);
  InitMachineInfo(&machines);

  CArray<CPPSetup> setups;
  setups.SetSize(1);
  setups[0].SetSetupIndex(0);
  setups[0].SetSetupName("Setup 1");
  setups[0].SetControlType(7);
  setups[0].SetMachineModel("PB-100");
  setups[0].SetUserMachineName("PB-100 cell 2");
  InitSetupInfo(&setups);

  CArray<CPPBGauge> gauges;
  gauges.SetSize(1);
  gauges[0].SetNum(1);
  gauges[0].SetNumberOfAxis(2);
  InitBkGaugeInfo(&gauges);

  const float angles[] = {90.0f, 120.0f, 135.0f};
  const double gaugeX[] = {150.0, 80.5, 42.25};
  CArray<CPPStepInfo> sequence;
  char ids[6][32] = {"P88", "D12", "H1"};
  for (int i = 0; i < 3; ++i) {
    CPPStepInfo step;
    step.SetNumberInSquence(i + 1);
    step.SetSetupIndex(1);  // the host counts setups from 1
    step.SetMode(0);        // bend data computed from the tables
    step.SetBendAngle(angles[i]);
    step.SetBendLength(1000.0f, 0);
    step.SetToolID(ids);
    const double xx[4] = {gaugeX[i], gaugeX[i], 0, 0};
    const double yy[4] = {5.0, 5.0, 0, 0};
    const double zz[4] = {-400.0, 400.0, 0, 0};
    step.SetXX(xx);
    step.SetYY(yy);
    step.SetZZ(zz);
    sequence.Add(step);
  }
  InitPPSequence(&sequence);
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
  LoadJob(options);

  char buffer[300] = "";
  const bool created = GenerateMachineCodeFile(buffer);
  PPDriverSetEventSink(nullptr, nullptr);
  DestroyPPDBInstance();

  for (const std::string& line : events.lines) std::printf("%s\n", line.c_str());
  std::printf("result: %s\nreturned path: %s\n", created ? "true" : "false", buffer);
  std::fflush(stdout);
  return created ? 0 : 1;
}
