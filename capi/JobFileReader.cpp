#include "capi/JobFileReader.h"

#include <mutex>

#include "operator/OperatorModuleLoader.h"
#include "platform/SharedModule.h"

namespace pp::capi {

namespace {

std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}

JobFileReaderEntry& BuiltIn() {
#if defined(PPDRIVER_JOB_READER_BUILT_IN)
  static JobFileReaderEntry entry = &PPDriverReadJobFile;
#else
  static JobFileReaderEntry entry = nullptr;
#endif
  return entry;
}

// The module's entry point, loaded once; null with `why` when the module
// cannot be loaded (and tried again at the next call).
JobFileReaderEntry FindReader(std::string* why) {
  const std::lock_guard<std::mutex> lock(Guard());
  if (BuiltIn() != nullptr) return BuiltIn();
  static JobFileReaderEntry loaded = nullptr;
  if (loaded != nullptr) return loaded;
  // Installed where the operator interface modules are, by the same rule.
  const std::string path = OperatorModulePath("jobfile");
  if (!ModuleFileExists(path)) {
    *why = "the job-file reader module \"" + path + "\" is not installed";
    return nullptr;
  }
  void* module = nullptr;
  void* entry = nullptr;
  Status opened = LoadSharedModule(path, &module);
  if (opened.Ok()) opened = SharedModuleSymbol(module, kJobFileReaderEntry, &entry);
  if (!opened.Ok()) {
    *why = "the job-file reader module \"" + path + "\" cannot be loaded: " + opened.Text().GetString();
    return nullptr;
  }
  loaded = reinterpret_cast<JobFileReaderEntry>(entry);
  return loaded;
}

}  // namespace

PPDriverStatus ReadJobFileThroughReader(const char* path, Job* job, std::string* message) {
  const JobFileReaderEntry read = FindReader(message);
  if (read == nullptr) return PPDRIVER_ERROR_UNAVAILABLE;
  return read(path, job, message);
}

void SetBuiltInJobFileReader(JobFileReaderEntry entry) {
  const std::lock_guard<std::mutex> lock(Guard());
  BuiltIn() = entry;
}

}  // namespace pp::capi
