// Generation throughput: whole programs through the exports, and the bend
// data of one step alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "benddata/CPPBendCalc.h"
#include "benddata/TableFileFormat.h"
#include "driver/CPPDB.h"
#include "ppdriver/Exports.h"
#include "platform/Dialog.h"
#include "platform/DialogOperator.h"
#include "platform/Platform.h"

namespace {

// Confirms every dialog as proposed and keeps message boxes quiet.
class SilentOperator : public pp::OperatorInterface {
 public:
  void ShowMessage(const CString&, uint32_t) override {}
  int RunModal(CDialog& dialog) override {
    pp::DialogOperator op(dialog);
    op.Click(IDOK);
    if (!op.HasEnded()) op.Click(IDCANCEL);
    return 0;
  }
  bool BrowseForFolder(const CString&, const CString&, CString*) override { return false; }
};

std::string MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ppdriver-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// A plausible material: constant springback and neutral-axis factor,
// inner-radius ratio and radius term as small polynomials.
void WriteTables(const std::string& folder) {
  CPPBendTable tables[4] = {};
  tables[0].Kind = 1;
  tables[0].TermCount = 1;
  tables[0].TermCodes[0] = 2;
  tables[0].Coefficients[0] = 2.0f;
  tables[0].Coefficients[1] = -1.0f;
  tables[1].Kind = 1;
  tables[1].Coefficients[0] = 0.4f;
  tables[2].Kind = 1;
  tables[2].TermCount = 1;
  tables[2].TermCodes[0] = 7;
  tables[2].Coefficients[0] = 0.1f;
  tables[2].Coefficients[1] = 0.3f;
  tables[3].Kind = 1;
  tables[3].Coefficients[0] = 0.5f;
  const std::vector<uint8_t> bytes = pp::EncodeTableFile(tables);
  FILE* f = std::fopen((folder + "/f_1").c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

void LoadJob(const std::string& folder, int32_t steps) {
  SetUnit(0);
  SetMaterial_1(2.0f, 40.0f, 1);
  SetPathNames(CString((folder + "/bench.kvt").c_str()), CString(folder.c_str()), CString(""));
  CArray<CPPTool> tools;
  tools.SetSize(2);
  tools[0].SetToolName("P1");
  tools[0].SetPunchResistance(100.0f);
  tools[1].SetToolName("D16");
  tools[1].SetVWidth(16);
  tools[1].SetAngle(88);
  tools[1].SetRadius(3);
  tools[1].SetDieResistance(100.0f);
  CArray<CPPMachine> machines;
  machines.SetSize(1);
  machines[0].SetUserMachineName("PB");
  machines[0].SetTonnage(100);
  machines[0].SetMinTonnage(1);
  machines[0].SetMaxBendingLength(3000);
  CArray<CPPSetup> setups;
  setups.SetSize(1);
  setups[0].SetUserMachineName("PB");
  CArray<CPPStepInfo> sequence;
  sequence.SetSize(steps);
  char ids[6][32] = {"P1", "D16"};
  for (int32_t i = 0; i < steps; ++i) {
    sequence[i].SetSetupIndex(1);
    sequence[i].SetNumberInSquence(i + 1);
    sequence[i].SetBendAngle(90.0f + static_cast<float>(i % 60));
    sequence[i].SetBendLength(1000.0f, 0);
    sequence[i].SetToolID(ids);
  }
  InitToolInfo(&tools);
  InitMachineInfo(&machines);
  InitSetupInfo(&setups);
  InitPPSequence(&sequence);
}

void BM_GenerateProgram(benchmark::State& state) {
  const int32_t steps = static_cast<int32_t>(state.range(0));
  SilentOperator ui;
  pp::SetOperatorInterface(&ui);
  const std::string folder = MakeFolder();
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  WriteTables(folder);
  char buffer[260];
  for (auto _ : state) {
    state.PauseTiming();
    LoadJob(folder, steps);
    state.ResumeTiming();
    if (!GenerateMachineCodeFile(buffer)) state.SkipWithError("generation failed");
  }
  state.SetItemsProcessed(state.iterations() * steps);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  DestroyPPDBInstance();
  pp::SetOperatorInterface(nullptr);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GenerateProgram)->Arg(20)->Arg(32766)->Unit(benchmark::kMillisecond);

// One step's calculation as the writer runs it: a fresh engine that reads the
// material's table file, then the depth and force.
void BM_StepCalculation(benchmark::State& state) {
  const std::string folder = MakeFolder();
  WriteTables(folder);
  BendInput in;
  in.MaterialIndex = 1;
  in.Thickness = 2;
  in.DieVWidth = 16;
  in.DieAngle = 88;
  in.DieRadius = 3;
  in.BendLengthM = 1;
  in.Tensile = 40;
  in.BendAngle = 90;
  MachineInput machine;
  machine.MaxTonnage = 1000;
  machine.MinTonnage = 10;
  machine.MaxBendingLength = 3000;
  machine.PunchResistance = 1000;
  machine.DieResistance = 1000;
  const CString tableFolder(folder.c_str());
  for (auto _ : state) {
    CPPBendCalc engine(tableFolder);
    BendResult result;
    int32_t status = 0;
    engine.CalcBendData(in, machine, &result, &status);
    benchmark::DoNotOptimize(result);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StepCalculation);

}  // namespace
