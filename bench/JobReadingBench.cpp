// Reading a large job file as `ppdriver run` does (parse, duplicate-key and
// place tracking, every field through its setter, the reference checks),
// against a floor measured in the same run: a plain parse of the same bytes
// by the JSON library, without any checks.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "JobFile.h"
#include "benddata/TableFileFormat.h"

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
  pp::tools::Job job;
  pp::tools::ReadJobFile(path, &job);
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

}  // namespace
