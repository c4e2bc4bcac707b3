// Generation throughput against its floor: whole programs through the
// exports, with the daily serial counter's key in place as every host that
// keeps the serial has it (`ppdriver run` creates it), each generation paired
// with its floor in the same iteration, in turn first and second. The floor
// writes the same durable outcome the fewest way: the program's bytes and the
// counter's changed value, each a new file written in one call, synced,
// renamed into place and its folder synced (bench/floor/DurableWrite.h), four
// syncs in all as the generation has. The counter `ratio` is the median of the
// per-iteration ratios generation / floor; `floor_ms` the median floor and
// `cpu_ms` the median processor time of the generation alone (all its
// threads), `thread_cpu_ms` that of the thread that calls it.
//
// The job uses the shipped material tables and, in the /1 variants, the
// shipped tool-name conversion file, as the command-line host does.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "benddata/CPPBendCalc.h"
#include "driver/CPPDB.h"
#include "floor/DurableWrite.h"
#include "platform/Dialog.h"
#include "platform/DialogOperator.h"
#include "platform/Platform.h"
#include "ppdriver/Exports.h"
#include "ppdriver/SerialKey.h"
#include "support/Median.h"

namespace {

using Clock = std::chrono::steady_clock;

// Confirms every dialog as proposed and keeps message boxes quiet.
class SilentOperator : public pp::OperatorInterface {
 public:
  const char* Name() const override { return "test"; }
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

std::string Examples() { return std::string(PPDRIVER_SOURCE_DIR) + "/examples"; }

// One setup, one machine, the shipped tools; every step calculated, angles
// and lengths varying. Without the conversion file the tools carry names
// that fit the program header as they are.
void LoadJob(const std::string& folder, int32_t steps, bool conversionFile) {
  const char* names[4] = {"P88-R08", "D16-88", "DH-60", "SP-20"};
  if (!conversionFile) {
    names[0] = "P88";
    names[1] = "D16";
    names[2] = "H60";
    names[3] = "SP20";
  }
  SetUnit(0);
  SetMaterial_1(2.0f, 40.0f, 1);
  SetPathNames(CString((folder + "/bench.kvt").c_str()), CString((Examples() + "/tables").c_str()),
               CString(conversionFile ? (Examples() + "/tools.txt").c_str() : ""));
  CArray<CPPTool> tools;
  tools.SetSize(4);
  tools[0].SetToolName(names[0]);
  tools[0].SetPunchResistance(100.0f);
  tools[1].SetToolName(names[1]);
  tools[1].SetVWidth(16);
  tools[1].SetAngle(88);
  tools[1].SetRadius(3);
  tools[1].SetDieResistance(100.0f);
  tools[2].SetToolName(names[2]);
  tools[3].SetToolName(names[3]);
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
  char ids[6][32] = {};
  for (int slot : {0, 1, 2}) std::strcpy(ids[slot], names[slot]);
  std::strcpy(ids[4], names[3]);
  for (int32_t i = 0; i < steps; ++i) {
    sequence[i].SetSetupIndex(1);
    sequence[i].SetNumberInSquence(i + 1);
    sequence[i].SetBendAngle(90.0f + static_cast<float>(i % 60));
    sequence[i].SetBendLength(200.0f + static_cast<float>(i % 2000), 0);
    sequence[i].SetToolID(ids);
  }
  InitToolInfo(&tools);
  InitMachineInfo(&machines);
  InitSetupInfo(&setups);
  InitPPSequence(&sequence);
}

// The floor: `bytes` as the program and `serial` as the counter's one
// changed value, each put in place durably.
bool WriteFloor(const std::string& folder, const std::vector<uint8_t>& bytes, const std::string& counterFolder,
                int serial) {
  const char value[3] = {static_cast<char>('0' + serial / 10), static_cast<char>('0' + serial % 10), 0};
  return bench::WriteDurably(folder.c_str(), "floor.PRG", bytes.data(), bytes.size()) &&
         bench::WriteDurably(counterFolder.c_str(), "Serial Number", value, sizeof value);
}

// CPU time of `clock` (this thread's, or the whole process's), in seconds.
double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_GenerationOverFloor(benchmark::State& state) {
  const int32_t steps = static_cast<int32_t>(state.range(0));
  const bool conversionFile = state.range(1) != 0;
  SilentOperator ui;
  pp::SetOperatorInterface(&ui);
  const std::string folder = MakeFolder();
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  const std::string counterFolder = folder + "/floor-counter";
  std::filesystem::create_directory(counterFolder);
  const std::string program = folder + "/bench.PRG";
  char buffer[260];
  std::vector<uint8_t> bytes;
  if (PPDriverCreateSerialKey() == 1) {
    // A first generation gives the floor its bytes and the day its counter,
    // so that every measured one changes only the serial, as most do.
    LoadJob(folder, steps, conversionFile);
    if (GenerateMachineCodeFile(buffer)) {
      std::ifstream in(program, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  if (bytes.size() != 124u + 144u * (static_cast<size_t>(steps) + 1))
    state.SkipWithError("no counter key, or no program of the job's size was written");
  std::vector<double> ratios;
  std::vector<double> floors;
  std::vector<double> cpu;
  std::vector<double> threadCpu;
  int64_t pair = 0;
  bool failed = false;
  for (auto _ : state) {
    LoadJob(folder, steps, conversionFile);
    const bool floorFirst = pair % 2 == 1;
    const int serial = static_cast<int>(pair++ % 100);
    double floor = 0;
    auto runFloor = [&] {
      const auto floorStart = Clock::now();
      failed |= !WriteFloor(folder, bytes, counterFolder, serial);
      floor = std::chrono::duration<double>(Clock::now() - floorStart).count();
    };
    if (floorFirst) runFloor();
    // The floor never runs during the generation: the process's CPU time
    // then is the generation's, on all its threads.
    const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double threadCpuStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const auto start = Clock::now();
    failed |= !GenerateMachineCodeFile(buffer);
    const auto generated = Clock::now();
    threadCpu.push_back((CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadCpuStart) * 1000.0);
    cpu.push_back((CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) * 1000.0);
    if (!floorFirst) runFloor();
    if (failed) {
      state.SkipWithError("generation or floor failed");
      break;
    }
    const double generation = std::chrono::duration<double>(generated - start).count();
    state.SetIterationTime(generation);
    ratios.push_back(generation / floor);
    floors.push_back(floor * 1000.0);
  }
  state.SetItemsProcessed(state.iterations() * steps);
  state.counters["ratio"] = bench::Median(ratios);
  state.counters["floor_ms"] = bench::Median(floors);
  state.counters["cpu_ms"] = bench::Median(cpu);
  state.counters["thread_cpu_ms"] = bench::Median(threadCpu);
  state.counters["pairs"] = static_cast<double>(ratios.size());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  DestroyPPDBInstance();
  pp::SetOperatorInterface(nullptr);
  std::filesystem::remove_all(folder);
}
// Arguments: steps; conversion file (1) or none (0). Goals: ratio <= 1.25 at
// 32,766 and 1,000 steps, <= 1.15 at 20 (docs/performance.md). Each runs at
// least 10 pairs.
BENCHMARK(BM_GenerationOverFloor)
    ->ArgNames({"steps", "conv"})
    ->ArgsProduct({{20, 1000, 32766}, {0, 1}})
    ->MinTime(0.5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One step's calculation on an engine that already holds the material.
void BM_StepCalculation(benchmark::State& state) {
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
  CPPBendCalc engine(CString((Examples() + "/tables").c_str()));
  for (auto _ : state) {
    BendResult result;
    int32_t status = 0;
    engine.CalcBendData(in, machine, &result, &status);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_StepCalculation);

}  // namespace
