// Memory of a large generation, each measured in a fresh host process (this
// program started again with PPDRIVER_BENCH_HOST set): the host builds its
// 32,766-step array, hands the job over and generates one program.
//   peak_rss_MiB      the process's peak resident memory, host array included
//   growth_MiB        how far the peak rose during GenerateMachineCodeFile
//   program_MiB       the size of the program file written
// Goals: peak_rss_MiB <= 40, growth_MiB <= program_MiB + 2.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "driver/CPPDB.h"
#include "ppdriver/Exports.h"
#include "platform/Dialog.h"
#include "platform/DialogOperator.h"
#include "platform/Platform.h"

extern char** environ;

namespace {

constexpr int32_t kSteps = 32766;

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

// A value of /proc/self/status in kiB ("VmRSS", "VmHWM").
long StatusKiB(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(name) + ":";
  while (std::getline(status, line))
    if (line.compare(0, prefix.size(), prefix) == 0) return std::stol(line.substr(prefix.size()));
  return -1;
}

// The host: prints "peak growth program" in kiB, or nothing on failure.
void RunHost(const std::string& folder) {
  const std::string examples = std::string(PPDRIVER_SOURCE_DIR) + "/examples";
  SilentOperator ui;
  pp::SetOperatorInterface(&ui);
  SetUnit(0);
  SetMaterial_1(2.0f, 40.0f, 1);
  SetPathNames(CString((folder + "/memory.kvt").c_str()), CString((examples + "/tables").c_str()),
               CString((examples + "/tools.txt").c_str()));
  {
    CArray<CPPTool> tools;
    tools.SetSize(4);
    tools[0].SetToolName("P88-R08");
    tools[0].SetPunchResistance(100.0f);
    tools[1].SetToolName("D16-88");
    tools[1].SetVWidth(16);
    tools[1].SetAngle(88);
    tools[1].SetRadius(3);
    tools[1].SetDieResistance(100.0f);
    tools[2].SetToolName("DH-60");
    tools[3].SetToolName("SP-20");
    CArray<CPPMachine> machines;
    machines.SetSize(1);
    machines[0].SetUserMachineName("PB");
    machines[0].SetTonnage(100);
    machines[0].SetMinTonnage(1);
    machines[0].SetMaxBendingLength(3000);
    CArray<CPPSetup> setups;
    setups.SetSize(1);
    setups[0].SetUserMachineName("PB");
    InitToolInfo(&tools);
    InitMachineInfo(&machines);
    InitSetupInfo(&setups);
  }
  // The host keeps its own array while the library generates.
  CArray<CPPStepInfo> sequence;
  sequence.SetSize(kSteps);
  char ids[6][32] = {"P88-R08", "D16-88", "DH-60", "", "SP-20"};
  for (int32_t i = 0; i < kSteps; ++i) {
    sequence[i].SetSetupIndex(1);
    sequence[i].SetNumberInSquence(i + 1);
    sequence[i].SetBendAngle(90.0f + static_cast<float>(i % 60));
    sequence[i].SetBendLength(200.0f + static_cast<float>(i % 2000), 0);
    sequence[i].SetToolID(ids);
  }
  InitPPSequence(&sequence);

  const long peakBefore = StatusKiB("VmHWM");
  const long before = StatusKiB("VmRSS");
  // Starts the peak afresh at the present size.
  { std::ofstream("/proc/self/clear_refs") << "5"; }
  char buffer[260];
  if (!GenerateMachineCodeFile(buffer)) return;
  const long peakDuring = StatusKiB("VmHWM");
  std::error_code ec;
  const auto program = std::filesystem::file_size(folder + "/memory.PRG", ec);
  if (ec) return;
  std::printf("%ld %ld %ld\n", std::max(peakBefore, peakDuring), peakDuring - before,
              static_cast<long>(program / 1024));
}

// Runs as the host when started with PPDRIVER_BENCH_HOST, before main.
struct HostMode {
  HostMode() {
    const char* folder = std::getenv("PPDRIVER_BENCH_HOST");
    if (folder == nullptr) return;
    setenv("XDG_CONFIG_HOME", folder, 1);
    RunHost(folder);
    std::fflush(stdout);
    _exit(0);
  }
} g_hostMode;

void BM_HostMemory(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "ppdriver-memory-XXXXXX").string();
  const std::string folder = mkdtemp(pattern.data());
  long peak = 0, growth = 0, program = 0;
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) state.SkipWithError("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string setting = "PPDRIVER_BENCH_HOST=" + folder;
    char* const argv[] = {const_cast<char*>("bench_MemoryBench"), nullptr};
    char* const envp[] = {const_cast<char*>(setting.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char text[128] = {};
    size_t got = 0;
    ssize_t n = 0;
    while (got + 1 < sizeof text && (n = read(out[0], text + got, sizeof text - 1 - got)) > 0) got += n;
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    if (spawned != 0 || std::sscanf(text, "%ld %ld %ld", &peak, &growth, &program) != 3) {
      state.SkipWithError("the host process failed");
      break;
    }
  }
  state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
  state.counters["growth_MiB"] = static_cast<double>(growth) / 1024.0;
  state.counters["program_MiB"] = static_cast<double>(program) / 1024.0;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HostMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
