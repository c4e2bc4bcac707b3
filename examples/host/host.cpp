// A complete host for ppdriver: a one-setup job in millimetres with two
// bends, handed to the library and generated into one program file.
//
//   example_host PART_FILE TABLE_FOLDER TOOL_NAME_FILE
//
// PART_FILE is the part file path (the program is written beside it, named
// after it), TABLE_FOLDER the folder of the material tables f_1 ... f_4 and
// TOOL_NAME_FILE the tool-name conversion file; examples/tables and
// examples/tools.txt fit the tools below. The operator interface is the one
// PPDRIVER_UI names ("auto" when unset: the terminal dialog when run on a
// terminal, the window on a desktop, otherwise the dialog is cancelled). Every event the library reports is printed
// to standard output.
#include <ppdriver/ppdriver.h>

#include <cstdio>

namespace {

void PrintEvent(const PPDriverEvent* event, void* /*context*/) {
  switch (event->kind) {
    case PPDRIVER_EVENT_MESSAGE_BOX:
      std::printf("message box: %s\n", event->text);
      break;
    case PPDRIVER_EVENT_DIALOG_CLOSED:
      std::printf("dialog closed: %d%s%s\n", event->value, event->text[0] != '\0' ? " " : "", event->text);
      break;
    case PPDRIVER_EVENT_PROGRAM_WRITTEN:
      std::printf("program written: %s\n", event->text);
      break;
  }
}

void LoadTools() {
  CArray<CPPTool> tools;

  CPPTool punch;
  punch.SetToolName("P88-R08");  // the name the steps' tool slots use
  punch.SetToolType("Punch");
  punch.SetCategory("1");
  punch.SetAngle(88);
  punch.SetToolHeight(100);
  punch.SetPunchResistance(100);  // allowable force
  tools.Add(punch);

  CPPTool die;
  die.SetToolName("D16-88");
  die.SetToolType("Die");
  die.SetCategory("1V");
  die.SetVWidth(16);  // die opening: width, angle, radius in mm
  die.SetAngle(88);
  die.SetRadius(2.5);
  die.SetToolHeight(60);
  die.SetDieResistance(80);
  tools.Add(die);

  CPPTool holder;
  holder.SetToolName("DH-60");
  holder.SetToolType("Die holder");
  holder.SetCategory("Holder");
  tools.Add(holder);

  InitToolInfo(&tools);  // the library keeps copies; `tools` may go now
}

void LoadMachineAndSetup() {
  CArray<CPPMachine> machines;
  machines.SetSize(1);
  machines[0].SetUserMachineName("Press 1");  // the key a setup refers to
  machines[0].SetMachineName("PB-100/3100");
  machines[0].SetTonnage(100);
  machines[0].SetMinTonnage(2);
  machines[0].SetMaxBendingLength(3100);
  InitMachineInfo(&machines);

  CArray<CPPSetup> setups;
  setups.SetSize(1);
  setups[0].SetSetupIndex(0);
  setups[0].SetSetupName("Flanges");
  setups[0].SetControlType(7);  // "BandR": the only control type that gets program files
  setups[0].SetMachineModel("PB-100/3100");
  setups[0].SetUserMachineName("Press 1");
  setups[0].SetBendingCoefficient(1.0f);
  InitSetupInfo(&setups);

  CArray<CPPBGauge> gauges;  // stored by the library, not read
  InitBkGaugeInfo(&gauges);
}

CPPStepInfo Bend(int number, float angle, float flange) {
  CPPStepInfo step;
  step.SetNumberInSquence(number);
  step.SetSequenceOrder(static_cast<int16_t>(number));
  step.SetSetupIndex(1);  // setup index 0 + 1: steps count their setup from 1
  step.SetBendType(0);    // an air bend; Mode 0, so the bend data are computed
  step.SetCycleNo(1);
  step.SetBendAngle(angle);
  step.SetBendLength(1000.0f, 0);  // unit 0: millimetres
  step.SetStepValue(flange, 0);
  step.SetFlangeLength(flange);
  step.SetRetractStroke(5.0f, 0);
  step.SetBendingSpeed(10.0, 0);  // after SetControlType (default 7)
  step.SetReturnSpeed(80);

  const char tools[6][32] = {"P88-R08", "D16-88", "DH-60"};  // punch, die, die holder
  step.SetToolID(tools);
  const double xx[4] = {flange, flange, 0, 0};  // back gauge, in the job's unit
  const double yy[4] = {0, 0, 0, 0};
  const double zz[4] = {-350, 350, 0, 0};
  step.SetXX(xx);
  step.SetYY(yy);
  step.SetZZ(zz);
  return step;
}

void LoadSequence() {
  CArray<CPPStepInfo> sequence;
  sequence.Add(Bend(1, 90.0f, 120.0f));
  sequence.Add(Bend(2, 135.0f, 40.0f));
  InitPPSequence(&sequence);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: example_host PART_FILE TABLE_FOLDER TOOL_NAME_FILE\n");
    return 2;
  }
  if (PPDriverSetOperatorInterface(nullptr) != 1) {
    std::fprintf(stderr, "example_host: %s\n", PPDriverLastError());
    return 2;
  }
  PPDriverSetEventSink(&PrintEvent, nullptr);
  // What the host product's installer does once; without the key every
  // program name ends in 00.
  if (PPDriverCreateSerialKey() != 1) std::fprintf(stderr, "example_host: no daily serial counter\n");

  if (!CreatePPDBInstance()) {
    std::fprintf(stderr, "example_host: the library has no job database\n");
    return 2;
  }
  SetUnit(0);                        // millimetres; before the material
  SetMaterial_1(2.0f, 40.0f, 1);     // 2 mm cold rolled steel, tensile value 40
  SetPathNames(argv[1], argv[2], argv[3]);
  LoadTools();
  LoadMachineAndSetup();
  LoadSequence();

  char partFile[260] = "";  // the part file path comes back here
  const bool generated = GenerateMachineCodeFile(partFile);
  DestroyPPDBInstance();
  PPDriverSetEventSink(nullptr, nullptr);

  std::printf("generated: %s\npart file: %s\n", generated ? "true" : "false", partFile);
  return generated ? 0 : 1;
}
