// Generation throughput against its floor: whole programs through the
// exports, each paired in the same iteration with writing the same bytes
// through the library's own file layer (exclusive temporary file, write,
// fsync, rename, folder fsync). The counter `ratio` is the median of the
// per-iteration ratios generation / floor; `floor_ms` the median floor and
// `cpu_ms` the median processor time of the generation alone.
//
// The job uses the shipped material tables and, in the /1 variants, the
// shipped tool-name conversion file, as the command-line host does.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "benddata/CPPBendCalc.h"
#include "driver/CPPDB.h"
#include "ppdriver/Exports.h"
#include "platform/Dialog.h"
#include "platform/DialogOperator.h"
#include "platform/Platform.h"
#include "platform/UserStore.h"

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

// A per-user store in memory, where every key exists: the generation
// without the daily serial counter's file syncs.
class MemoryUserStore : public pp::UserStore {
 public:
  class Key : public pp::UserStoreKey {
   public:
    explicit Key(std::map<std::string, std::string>& values) : m_values(values) {}
    bool Read(const char* name, std::string* data) override {
      const auto found = m_values.find(name);
      if (found == m_values.end()) return false;
      *data = found->second;
      return true;
    }
    pp::Status Write(const char* name, const void* data, size_t size) override {
      m_values[name].assign(static_cast<const char*>(data), size);
      return pp::Status();
    }

   private:
    std::map<std::string, std::string>& m_values;
  };
  std::unique_ptr<pp::UserStoreKey> OpenKey(const CString& path, bool) override {
    return std::make_unique<Key>(m_keys[path.GetString()]);
  }
  pp::Status Lock(const CString&, int32_t, std::unique_ptr<pp::UserStoreLock>* lock) override {
    *lock = std::make_unique<pp::UserStoreLock>();
    return pp::Status();
  }
  pp::Status CreateKey(const CString&) override { return pp::Status(); }
  bool IsWow64() override { return false; }

 private:
  std::map<std::string, std::map<std::string, std::string>> m_keys;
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

// The floor: `bytes` written as the library writes a program.
void WriteFloor(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::unique_ptr<pp::WritableFile> file;
  if (!pp::GetFileSystem().Create(CString(path.c_str()), &file).Ok()) return;
  file->SetLength(bytes.size());
  file->Seek(0, pp::SeekFrom::kBegin);
  file->Write(bytes.data(), bytes.size());
  file->Close();
}

// CPU time of this thread, in seconds.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_GenerationOverFloor(benchmark::State& state) {
  const int32_t steps = static_cast<int32_t>(state.range(0));
  const bool conversionFile = state.range(1) != 0;
  const bool counterInMemory = state.range(2) != 0;
  SilentOperator ui;
  pp::SetOperatorInterface(&ui);
  MemoryUserStore memoryStore;
  if (counterInMemory) pp::SetUserStore(&memoryStore);
  const std::string folder = MakeFolder();
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  const std::string program = folder + "/bench.PRG";
  std::vector<uint8_t> bytes;
  std::vector<double> ratios;
  std::vector<double> floors;
  std::vector<double> cpu;
  char buffer[260];
  for (auto _ : state) {
    LoadJob(folder, steps, conversionFile);
    const double cpuStart = CpuSeconds();
    const auto start = Clock::now();
    if (!GenerateMachineCodeFile(buffer)) state.SkipWithError("generation failed");
    const auto generated = Clock::now();
    cpu.push_back((CpuSeconds() - cpuStart) * 1000.0);
    if (bytes.empty()) {
      std::ifstream in(program, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (bytes.size() != 124u + 144u * (static_cast<size_t>(steps) + 1)) {
        state.SkipWithError("no program of the job's size was written");
        break;
      }
    }
    const auto floorStart = Clock::now();
    WriteFloor(folder + "/floor.PRG", bytes);
    const auto floorEnd = Clock::now();
    const double generation = std::chrono::duration<double>(generated - start).count();
    const double floor = std::chrono::duration<double>(floorEnd - floorStart).count();
    state.SetIterationTime(generation);
    ratios.push_back(generation / floor);
    floors.push_back(floor * 1000.0);
  }
  state.SetItemsProcessed(state.iterations() * steps);
  state.counters["ratio"] = Median(ratios);
  state.counters["floor_ms"] = Median(floors);
  state.counters["cpu_ms"] = Median(cpu);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  DestroyPPDBInstance();
  pp::SetOperatorInterface(nullptr);
  pp::SetUserStore(nullptr);
  std::filesystem::remove_all(folder);
}
// Arguments: steps; conversion file (1) or none (0); the serial counter in
// the real per-user store (0) or in memory (1). Goals: ratio <= 2 at 32,766
// steps, <= 3 at 1,000.
BENCHMARK(BM_GenerationOverFloor)
    ->ArgNames({"steps", "conv", "memstore"})
    ->Args({20, 1, 0})
    ->Args({1000, 0, 0})
    ->Args({1000, 1, 0})
    ->Args({32766, 0, 0})
    ->Args({32766, 1, 0})
    ->Args({1000, 1, 1})
    ->Args({32766, 1, 1})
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
