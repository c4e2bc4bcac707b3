// Large seeded random jobs over many setups, tools, angles and step kinds:
// the golden tests' jobs, which the cross-build comparison generates with
// both the Linux and the Windows build. Only the raw output of the standard
// generator is used (its sequence is fixed by the standard), never a
// distribution, and the conversion file is written byte for byte, so every
// standard library on every platform builds the same job.
#ifndef PPDRIVER_TESTS_SUPPORT_RANDOMJOB_H
#define PPDRIVER_TESTS_SUPPORT_RANDOMJOB_H

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "job/Job.h"

namespace pp::test {

struct RandomCase {
  uint32_t seed;
  int32_t unit;
  int32_t materialCode;  // 1, 2, 7, 8: f_1; 3: f_2; 4: f_3; 5, 6: f_4; others: no tables
  int32_t steps;
  bool conversionFile;
  int32_t setups;  // 1 makes the whole job one program
};

// The recorded cases: 16,400 steps in all.
std::vector<RandomCase> RandomCases();

class RandomJob {
 public:
  explicit RandomJob(uint32_t seed) : m_random(seed) {}

  using Json = nlohmann::ordered_json;

  // Fills `job` for `c`: the part file and the conversion file (when the
  // case has one) in `folder`, the tables of `tableFolder`. With `file`,
  // also the job as a job file gives it (the same draws), in a form a job
  // file may have: a tool slot the golden job leaves unknown names the
  // kind's first tool, and a bump bend has one hit at least; the part file
  // random.kvt and the conversion file tools.txt are named relative to the
  // job file, which belongs in `folder`.
  void Build(const RandomCase& c, const std::string& folder, const std::string& tableFolder, Job* job,
             Json* file = nullptr);

 private:
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(m_random() % n); }
  bool Chance(uint32_t percent) { return Below(100) < percent; }
  // A value in [low, high) with `decimals` decimals.
  float Value(float low, float high, int decimals);

  std::mt19937 m_random;
};

}  // namespace pp::test

#endif
