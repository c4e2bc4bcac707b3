// The 20-step `ppdriver run` as a whole process (start, reading the job,
// generating and writing the program with its serial, the summary) against
// its floor, a process that writes the same two files the same durable way
// and nothing else (bench/floor/FloorProcess.cpp). Each iteration runs both,
// in turn first and second; `ratio` is the median of the per-iteration ratios
// run / floor, `run_ms` and `floor_ms` the medians.
//
// The job is the millimetre example's first setup, its four steps repeated to
// 20, with the shipped tables and tool-name file; the counter's key is in
// place below a folder of its own (XDG_CONFIG_HOME). PPDRIVER_BENCH_HOST, when
// set, names another build of the host to run instead (to compare ways of
// building it against the same floor). BM_LeanHostOverFloorProcess pairs the
// leanest C host of the library (bench/hosts/LeanHost.c) with the same floor.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Median.h"
#include "support/QuietProcess.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The 20-step job in `folder`, its paths absolute; the path of its file.
std::string MakeJob(const fs::path& folder) {
  const fs::path examples = fs::path(PPDRIVER_SOURCE_DIR) / "examples";
  nlohmann::json job = nlohmann::json::parse(std::ifstream(examples / "bracket-mm.json"));
  std::vector<nlohmann::json> first;
  for (const nlohmann::json& step : job["steps"])
    if (step["SetupIndex"] == 1) first.push_back(step);
  nlohmann::json steps = nlohmann::json::array();
  for (int i = 0; i < 20; ++i) {
    nlohmann::json step = first[static_cast<size_t>(i) % first.size()];
    step["NumberInSquence"] = i + 1;
    step["SequenceOrder"] = i + 1;
    steps.push_back(step);
  }
  job["steps"] = steps;
  job["paths"] = {{"partFile", (folder / "job20.kvt").string()},
                  {"tableFolder", (examples / "tables").string()},
                  {"toolNameFile", (examples / "tools.txt").string()}};
  const fs::path path = folder / "job20.json";
  std::ofstream(path) << job.dump();
  return path.string();
}

// What a benchmark of a process against the floor process needs: a folder
// of its own with the job, the counter's key in place below it, and the
// bytes of the program a first run wrote, which the floor writes.
class ProcessBench {
 public:
  ProcessBench() {
    std::string pattern = (fs::temp_directory_path() / "ppdriver-bench-XXXXXX").string();
    m_folder = mkdtemp(pattern.data());
    m_job = MakeJob(m_folder);
    for (const char* sub : {"out", "floor-out", "floor-counter", "lean-out"}) fs::create_directories(m_folder / sub);
    setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
  }
  ~ProcessBench() { fs::remove_all(m_folder); }
  ProcessBench(const ProcessBench&) = delete;
  ProcessBench& operator=(const ProcessBench&) = delete;

  const std::string& Job() const { return m_job; }
  fs::path Folder(const char* sub) const { return m_folder / sub; }

  // `ppdriver run` on the job with its programs in out/.
  std::vector<std::string> Run() const {
    const char* host = std::getenv("PPDRIVER_BENCH_HOST");
    return {host != nullptr && host[0] != '\0' ? host : PPDRIVER_CLI, "run", m_job, "--ui", "headless",
            "--output-folder", Folder("out").string()};
  }

  // A first run creates the counter's key and gives the floor its bytes;
  // false when it wrote no program.
  bool Prepare() {
    if (bench::RunQuietly(Run())) {
      for (const fs::directory_entry& entry : fs::directory_iterator(Folder("out")))
        if (entry.path().extension() == ".PRG") m_program = entry.path();
    }
    if (m_program.empty()) return false;
    fs::copy_file(m_program, m_folder / "program.bytes");
    return true;
  }

  // The floor process for iteration `pair`: the program's bytes and a
  // changing serial, put in place the same durable way.
  std::vector<std::string> Floor(int64_t pair) const {
    return {FLOOR_PROCESS, (m_folder / "program.bytes").string(), Folder("floor-out").string(),
            m_program.filename().string(), Folder("floor-counter").string(), std::to_string(pair % 100)};
  }

 private:
  fs::path m_folder;
  std::string m_job;
  fs::path m_program;
};

// Runs `process` and the floor process in every iteration, in turn first and
// second; `ratio` is the median of the per-iteration ratios process / floor,
// `process_ms` and `floor_ms` the medians.
void MeasureAgainstFloor(benchmark::State& state, ProcessBench& bench, const std::vector<std::string>& process,
                         const char* processName) {
  std::vector<double> ratios;
  std::vector<double> times;
  std::vector<double> floors;
  int64_t pair = 0;
  bool failed = false;
  for (auto _ : state) {
    const std::vector<std::string> floorProcess = bench.Floor(pair);
    const bool floorFirst = pair++ % 2 == 1;
    double floor = 0;
    auto runFloor = [&] {
      const auto start = Clock::now();
      failed |= !bench::RunQuietly(floorProcess);
      floor = std::chrono::duration<double>(Clock::now() - start).count();
    };
    if (floorFirst) runFloor();
    const auto start = Clock::now();
    failed |= !bench::RunQuietly(process);
    const double whole = std::chrono::duration<double>(Clock::now() - start).count();
    if (!floorFirst) runFloor();
    if (failed) {
      state.SkipWithError((std::string(processName) + " or the floor process failed").c_str());
      break;
    }
    state.SetIterationTime(whole);
    ratios.push_back(whole / floor);
    times.push_back(whole * 1000.0);
    floors.push_back(floor * 1000.0);
  }
  state.counters["ratio"] = bench::Median(ratios);
  state.counters[std::string(processName) + "_ms"] = bench::Median(times);
  state.counters["floor_ms"] = bench::Median(floors);
  state.counters["pairs"] = static_cast<double>(ratios.size());
}

void BM_RunOverFloorProcess(benchmark::State& state) {
  ProcessBench bench;
  if (!bench.Prepare()) {
    state.SkipWithError("ppdriver run wrote no program");
    return;
  }
  MeasureAgainstFloor(state, bench, bench.Run(), "run");
}
// Goal: ratio <= 1.5 (docs/performance.md).
BENCHMARK(BM_RunOverFloorProcess)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

// The leanest host of the library (bench/hosts/LeanHost.c) on the same job:
// what every host pays, against which `ppdriver run` shows what the
// command-line host adds.
void BM_LeanHostOverFloorProcess(benchmark::State& state) {
  ProcessBench bench;
  if (!bench.Prepare()) {
    state.SkipWithError("ppdriver run wrote no program");
    return;
  }
  MeasureAgainstFloor(state, bench, {LEAN_HOST, bench.Job(), bench.Folder("lean-out").string()}, "host");
}
BENCHMARK(BM_LeanHostOverFloorProcess)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
