// Reading a large job file as `ppdriver run` does (parse, duplicate-key and
// place tracking, every field through its setter, the reference checks),
// against a floor measured in the same run: a plain parse of the same bytes
// by the JSON library, without any checks.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "jobfile/JobFile.h"
#include "benddata/TableFileFormat.h"
#include "support/Median.h"
#include "support/QuietProcess.h"

namespace {

// As many steps as one program holds.
constexpr int kSteps = 32766;

// A job of `steps` steps in one setup, each step with the fields a planning
// host fills (about 530 bytes of JSON each, 17 MB in all).
std::string LargeJob(const std::string& folder, int steps) {
  std::ostringstream job;
  job << R"({"description": "many steps", "unit": 0, "material": {"thickness": 2.0, "tensile": 40, "code": 1},)"
      << R"("paths": {"partFile": "big.kvt", "tableFolder": ")" << folder << R"("},"steps": [)";
  for (int i = 0; i < steps; ++i) {
    if (i > 0) job << ", ";
    job << R"({"NumberInSquence": )" << i + 1
        << R"(, "SetUpName": "Outer flanges", "SetupIndex": 1, "BendType": 0, "ControlType": 7, )"
        << R"("StepValue": 120.0, "CycleNo": 1, "BendLength": 1000, "BendAngle": 90, "XX": [120.0, 120.0], )"
        << R"("YY": [0, 0], "ZZ": [-350.0, 350.0], "RetractStroke": 5.0, "BendingSpeed": 10, "ReturnSpeed": 80, )"
        << R"("DwellEndBend": 0.2, "ToolID": ["P88S-SEC", "D16-88", "DH-60", "", "SP-20"], )"
        << R"("ToolReverse": [false, false, false, false, false], "RayID": [101, 102, 103, 0, 105, 0], )"
        << R"("AuxFunc": "000000", "SequenceOrder": )" << i + 1 << R"(, "FlangeLength": 120.0})";
  }
  job << R"(], "tools": [{"ToolName": "P88S-SEC", "PunchResistance": 100}, {"ToolName": "D16-88", "VWidth": 16},)"
      << R"({"ToolName": "DH-60"}, {"ToolName": "SP-20"}],)"
      << R"("setups": [{"SetupName": "Outer flanges", "SetupIndex": 0, "UserMachineName": "M"}],)"
      << R"("machines": [{"UserMachineName": "M", "Tonnage": 100, "MinTonnage": 1, "MaxBendingLength": 3000}]})";
  return job.str();
}

struct Fixture {
  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ppdriver-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    const CPPBendTable tables[4] = {};
    const std::vector<uint8_t> table = pp::EncodeTableFile(tables);
    std::ofstream(folder + "/f_1", std::ios::binary).write(reinterpret_cast<const char*>(table.data()),
                                                          static_cast<std::streamsize>(table.size()));
    text = LargeJob(folder, kSteps);
    path = folder + "/big.json";
    std::ofstream(path, std::ios::binary) << text;
  }
  ~Fixture() { std::filesystem::remove_all(folder); }

  std::string folder;
  std::string text;
  std::string path;
};

Fixture& Job() {
  static Fixture fixture;
  return fixture;
}

// The floor: the same file read and parsed by the JSON library alone.
void ParseFloor(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  benchmark::DoNotOptimize(nlohmann::json::parse(text));
}

void ReadJob(const std::string& path) {
  pp::Job job;
  pp::ReadJobFile(path, &job);
  benchmark::DoNotOptimize(job.steps.GetSize());
}

double PeakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ParseFloor(benchmark::State& state) {
  const std::string& path = Job().path;
  for (auto _ : state) ParseFloor(path);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Job().text.size()));
}
BENCHMARK(BM_ParseFloor)->Unit(benchmark::kMillisecond);

void BM_ReadJobFile(benchmark::State& state) {
  const std::string& path = Job().path;
  for (auto _ : state) ReadJob(path);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Job().text.size()));
  state.counters["peak_rss_MiB"] = PeakRssMiB();
}
BENCHMARK(BM_ReadJobFile)->Unit(benchmark::kMillisecond);

// Both in turn in each iteration: `ratio` is the reader's time over the
// floor's, the figure the goal is set in (see docs/performance.md).
void BM_ReadJobFileOverFloor(benchmark::State& state) {
  const std::string& path = Job().path;
  using Clock = std::chrono::steady_clock;
  Clock::duration floor{};
  Clock::duration reader{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    ParseFloor(path);
    const Clock::time_point middle = Clock::now();
    ReadJob(path);
    const Clock::time_point end = Clock::now();
    floor += middle - start;
    reader += end - middle;
  }
  state.counters["ratio"] = std::chrono::duration<double>(reader).count() / std::chrono::duration<double>(floor).count();
}
BENCHMARK(BM_ReadJobFileOverFloor)->Unit(benchmark::kMillisecond);

#ifdef PPDRIVER_CLI
// The whole of `ppdriver run` on a job that is written out: a copy of the
// shipped example's first setup, its steps repeated to 32,766 (bend lengths
// varying), with the shipped tables and tool-name file.
struct RunFixture {
  RunFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ppdriver-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    const std::string examples = std::string(PPDRIVER_SOURCE_DIR) + "/examples";
    std::ifstream in(examples + "/bracket-mm.json");
    nlohmann::ordered_json job = nlohmann::ordered_json::parse(in);
    job["paths"]["tableFolder"] = examples + "/tables";
    job["paths"]["toolNameFile"] = examples + "/tools.txt";
    job["paths"]["partFile"] = "big.kvt";
    nlohmann::ordered_json first = nlohmann::ordered_json::array();
    for (const auto& step : job["steps"]) {
      if (step["SetupIndex"] == 1) first.push_back(step);
    }
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    for (int i = 0; i < kSteps; ++i) {
      nlohmann::ordered_json step = first[static_cast<size_t>(i) % first.size()];
      step["NumberInSquence"] = i + 1;
      step["SequenceOrder"] = i + 1;
      step["BendLength"] = 200 + (i % 50) * 10;
      steps.push_back(std::move(step));
    }
    job["steps"] = std::move(steps);
    path = folder + "/big.json";
    std::ofstream(path, std::ios::binary) << job.dump();
    output = folder + "/out";
  }
  ~RunFixture() { std::filesystem::remove_all(folder); }

  std::string folder;
  std::string path;
  std::string output;
};

RunFixture& RunJob() {
  static RunFixture fixture;
  return fixture;
}

// Runs `ppdriver run` on the job; its peak resident memory in MiB, or -1
// when it did not end with status 0. The peak is taken by /usr/bin/time:
// a process started from this one would count this process's own memory in
// its peak (the kernel keeps the largest resident size across an exec).
double RunWholeProcess(const RunFixture& job) {
  const std::string peakFile = job.folder + "/peak";
  if (!bench::RunQuietly({"/usr/bin/time", "-f", "%M", "-o", peakFile, PPDRIVER_CLI, "run", job.path, "--ui",
                          "headless", "--output-folder", job.output}))
    return -1;
  double kib = -1;
  std::ifstream(peakFile) >> kib;
  return kib < 0 ? -1 : kib / 1024.0;
}

// `ppdriver run` of the 32,766-step job, whole process (start, reading the
// job, generating and writing the program, the summary), paired in each
// iteration with the floor: the JSON library's plain parse of the same job
// file in this process. `ratio` is the median of the per-iteration ratios,
// `run_ms` and `floor_ms` the medians, `peak_rss_MiB` the run's largest peak.
void BM_RunLargeJobOverFloor(benchmark::State& state) {
  const RunFixture& job = RunJob();
  using Clock = std::chrono::steady_clock;
  std::vector<double> ratios;
  std::vector<double> runs;
  std::vector<double> floors;
  double peak = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const double rss = RunWholeProcess(job);
    const Clock::time_point middle = Clock::now();
    ParseFloor(job.path);
    const Clock::time_point end = Clock::now();
    if (rss < 0) {
      state.SkipWithError("ppdriver run failed");
      break;
    }
    peak = std::max(peak, rss);
    const double run = std::chrono::duration<double>(middle - start).count();
    const double floor = std::chrono::duration<double>(end - middle).count();
    ratios.push_back(run / floor);
    runs.push_back(run * 1000.0);
    floors.push_back(floor * 1000.0);
  }
  state.counters["ratio"] = bench::Median(ratios);
  state.counters["run_ms"] = bench::Median(runs);
  state.counters["floor_ms"] = bench::Median(floors);
  state.counters["peak_rss_MiB"] = peak;
}
BENCHMARK(BM_RunLargeJobOverFloor)->Iterations(5)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
