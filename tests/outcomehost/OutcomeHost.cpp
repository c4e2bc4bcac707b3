// outcome_host JOB OUTPUT_FOLDER: a host of the outcome sink for the tests
// that run it under the fault shim. It reads the job file, writes the
// programs into OUTPUT_FOLDER, confirms every dialog headlessly and prints
// every event of the outcome sink on standard output, one JSON object a line.
// Its exit status is 0 when the generation succeeded, 1 when it failed, 2
// when the job cannot be read.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "jobfile/JobFile.h"
#include "ppdriver/ppdriver.h"
#include "support/JobHandOver.h"

namespace {

void Print(const PPDriverEvent* e, void*) {
  const nlohmann::json line = {
      {"kind", e->kind},           {"value", e->value},
      {"controlId", e->controlId}, {"text", e->text},
      {"run", e->run},             {"setupIndex", e->setupIndex},
      {"firstStep", e->firstStep}, {"lastStep", e->lastStep},
      {"step", e->step},           {"messageId", e->messageId},
      {"steps", e->steps},         {"records", e->records},
      {"systemError", e->systemError}, {"operatorInterface", e->operatorInterface},
      {"path", e->path},           {"programName", e->programName},
      {"partReference", e->partReference}, {"call", e->call},
      {"reason", e->reason}};
  std::cout << line.dump() << "\n" << std::flush;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: outcome_host JOB OUTPUT_FOLDER\n");
    return 2;
  }
  pp::Job job;
  try {
    pp::ReadJobFile(argv[1], &job);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  job.partFile = (std::filesystem::path(argv[2]) / std::filesystem::path(job.partFile).filename()).string();
  PPDriverSetOperatorInterface("headless");
  PPDriverCreateSerialKey();
  PPDriverSetOutcomeSink(&Print, nullptr);
  std::string returned;
  const bool generated = pp::test::GenerateThroughExports(job, &returned);
  PPDriverSetOutcomeSink(nullptr, nullptr);
  return generated ? 0 : 1;
}
