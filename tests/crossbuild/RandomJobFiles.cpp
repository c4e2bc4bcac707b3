// random_job_files: the golden tests' random jobs (support/RandomJob.h,
// 16,400 steps) as job files, for the hosts that read job files (`ppdriver
// run`, the C example host): OUTPUT_FOLDER/seed-N/job.json with its
// tool-name conversion file, the tables of TABLE_FOLDER. A job file names
// only the tools it has, so these are the jobs' job-file form
// (RandomJob::Build). Prints each job file's path.
//
//   random_job_files OUTPUT_FOLDER TABLE_FOLDER
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RandomJob.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 3) {
    std::fprintf(stderr, "usage: random_job_files OUTPUT_FOLDER TABLE_FOLDER\n");
    return 2;
  }
  for (const pp::test::RandomCase& c : pp::test::RandomCases()) {
    const fs::path folder = fs::path(argv[1]) / ("seed-" + std::to_string(c.seed));
    std::error_code ec;
    fs::create_directories(folder, ec);
    pp::Job job;
    pp::test::RandomJob::Json file;
    try {
      pp::test::RandomJob(c.seed).Build(c, folder.string(), argv[2], &job, &file);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "random_job_files: seed %u: %s\n", c.seed, error.what());
      return 2;
    }
    const fs::path path = folder / "job.json";
    std::ofstream out(path, std::ios::binary);
    out << file.dump(1) << "\n";
    if (!out.flush()) {
      std::fprintf(stderr, "random_job_files: cannot write %s\n", path.string().c_str());
      return 2;
    }
    std::printf("%s\n", path.string().c_str());
  }
  return 0;
}
