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
// building it against the same floor).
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

void BM_RunOverFloorProcess(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "ppdriver-bench-XXXXXX").string();
  const fs::path folder = mkdtemp(pattern.data());
  const std::string job = MakeJob(folder);
  const fs::path output = folder / "out";
  const fs::path floorOutput = folder / "floor-out";
  const fs::path floorCounter = folder / "floor-counter";
  fs::create_directories(output);
  fs::create_directories(floorOutput);
  fs::create_directories(floorCounter);
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  const char* host = std::getenv("PPDRIVER_BENCH_HOST");
  const std::vector<std::string> run = {host != nullptr && host[0] != '\0' ? host : PPDRIVER_CLI, "run", job, "--ui", "headless", "--output-folder",
                                        output.string()};
  // A first run creates the counter's key and gives the floor its bytes.
  fs::path program;
  if (bench::RunQuietly(run)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(output))
      if (entry.path().extension() == ".PRG") program = entry.path();
  }
  if (program.empty()) {
    state.SkipWithError("ppdriver run wrote no program");
    fs::remove_all(folder);
    return;
  }
  const fs::path bytes = folder / "program.bytes";
  fs::copy_file(program, bytes);
  std::vector<double> ratios;
  std::vector<double> runs;
  std::vector<double> floors;
  int64_t pair = 0;
  bool failed = false;
  for (auto _ : state) {
    const std::string serial = std::to_string(pair % 100);
    const std::vector<std::string> floorProcess = {FLOOR_PROCESS, bytes.string(), floorOutput.string(),
                                                   program.filename().string(), floorCounter.string(), serial};
    const bool floorFirst = pair++ % 2 == 1;
    double floor = 0;
    auto runFloor = [&] {
      const auto start = Clock::now();
      failed |= !bench::RunQuietly(floorProcess);
      floor = std::chrono::duration<double>(Clock::now() - start).count();
    };
    if (floorFirst) runFloor();
    const auto start = Clock::now();
    failed |= !bench::RunQuietly(run);
    const double whole = std::chrono::duration<double>(Clock::now() - start).count();
    if (!floorFirst) runFloor();
    if (failed) {
      state.SkipWithError("ppdriver run or the floor process failed");
      break;
    }
    state.SetIterationTime(whole);
    ratios.push_back(whole / floor);
    runs.push_back(whole * 1000.0);
    floors.push_back(floor * 1000.0);
  }
  state.counters["ratio"] = bench::Median(ratios);
  state.counters["run_ms"] = bench::Median(runs);
  state.counters["floor_ms"] = bench::Median(floors);
  state.counters["pairs"] = static_cast<double>(ratios.size());
  fs::remove_all(folder);
}
// Goal: ratio <= 1.5 (docs/performance.md).
BENCHMARK(BM_RunOverFloorProcess)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
