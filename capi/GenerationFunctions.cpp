// Generating a job through the C interface, and the process-wide choices it
// depends on: the operator interface and the serial counter's key.
//
// The library holds one job database, one operator interface and one set of
// event sinks per process, so a generation and a choice of the operator
// interface take turns under one lock. The job is handed to the library's
// exports in the host's calling order (CreatePPDBInstance, SetUnit, the
// material, SetPathNames, the five loaders, GenerateMachineCodeFile,
// DestroyPPDBInstance) while the outcome sink collects what happens.
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "capi/CallFrame.h"
#include "capi/JobHandle.h"
#include "capi/MessagesToHost.h"
#include "capi/OutcomeCollector.h"
#include "capi/ResultHandle.h"
#include "job/JobChecks.h"
#include "job/JobLimits.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "ppdriver/ppdriver.h"

namespace pp::capi {

namespace {

std::mutex& GenerationLock() {
  static std::mutex lock;
  return lock;
}

// Set while this thread generates: the host's callback runs then, and may
// not generate again or choose another operator interface.
thread_local bool t_generating = false;

PPDriverStatus RefuseWhileGenerating(const char* function) {
  return Fail(PPDRIVER_ERROR_ARGUMENT,
              std::string(function) + ": called from the outcome callback of a generation, which is not done yet");
}

// What must hold before a job is handed over; the job file's reader checks
// the same when it reads one.
bool CheckForGeneration(const Job& job, JobFault* fault) {
  if (!(job.material.thickness > 0)) {
    fault->place = "/material";
    fault->what = "the job has no material: set it with PPDriverJobSetMaterialByCode or ...ByName";
    return false;
  }
  const auto allGiven = [](const std::string&, const char*) { return true; };
  return CheckPaths(job, fault) && CheckReferences(job, allGiven, fault) && CheckTableFile(job, allGiven, fault);
}

// The outcome sink, and with PPDRIVER_GENERATE_MESSAGES_TO_HOST the operator
// interface that leaves the message boxes to the host, for the time of one
// generation; what was in place before is put back.
class GenerationScope {
 public:
  GenerationScope(OutcomeCollector* collector, MessagesToHost* toHost) : m_toHost(toHost != nullptr) {
    GetOutcomeSink(&m_sink, &m_context);
    SetOutcomeSink(&OutcomeCollector::Sink, collector);
    m_inPlace = OperatorInterfaceSetInPlace();
    if (toHost != nullptr) SetOperatorInterface(toHost);
    t_generating = true;
  }
  ~GenerationScope() {
    t_generating = false;
    if (m_toHost) SetOperatorInterface(m_inPlace);
    SetOutcomeSink(m_sink, m_context);
  }
  GenerationScope(const GenerationScope&) = delete;
  GenerationScope& operator=(const GenerationScope&) = delete;

 private:
  bool m_toHost;
  PPDriverEventSink m_sink = nullptr;
  void* m_context = nullptr;
  OperatorInterface* m_inPlace = nullptr;
};

// The job through the exports; false when GenerateMachineCodeFile is.
bool HandOver(Job& job, std::string* partFile) {
  if (!CreatePPDBInstance()) return false;
  SetUnit(job.unit);
  if (job.material.byName) {
    SetMaterial_2(job.material.thickness, job.material.tensile, CString(job.material.name.c_str()));
  } else {
    SetMaterial_1(job.material.thickness, job.material.tensile, job.material.code);
  }
  SetPathNames(CString(job.partFile.c_str()), CString(job.tableFolder.c_str()), CString(job.toolNameFile.c_str()));
  InitPPSequence(&job.steps);
  InitToolInfo(&job.tools);
  InitSetupInfo(&job.setups);
  InitMachineInfo(&job.machines);
  InitBkGaugeInfo(&job.backGauges);
  char buffer[kPartFileBufferSize] = {};
  const bool generated = GenerateMachineCodeFile(buffer);
  DestroyPPDBInstance();
  *partFile = buffer;
  return generated;
}

PPDriverStatus Generate(PPDriverJob* job, const PPDriverGenerateOptions* given, PPDriverResult** result) {
  constexpr const char* kFunction = "PPDriverJobGenerate";
  if (result == nullptr) return NullArgument(kFunction, "result");
  *result = nullptr;
  if (job == nullptr) return NullArgument(kFunction, "job");
  PPDriverGenerateOptions options = {};
  if (given != nullptr) {
    PPDriverStatus status = PPDRIVER_OK;
    if (!SizeAtLeast(kFunction, "options", given->size, PPDRIVER_GENERATE_OPTIONS_SIZE_1, &status)) return status;
    std::memcpy(&options, given, std::min<size_t>(given->size, sizeof options));
    if ((options.flags & ~PPDRIVER_GENERATE_MESSAGES_TO_HOST) != 0)
      return Fail(PPDRIVER_ERROR_ARGUMENT, std::string(kFunction) + ": options->flags holds " +
                                               std::to_string(options.flags) +
                                               ", which are not all PPDRIVER_GENERATE_... flags");
  }
  if (t_generating) return RefuseWhileGenerating(kFunction);
  job->texts.Clear();
  JobFault fault;
  if (!CheckForGeneration(job->job, &fault))
    return Fail(PPDRIVER_ERROR_JOB, std::string(kFunction) + ": " + (fault.place.empty() ? "" : fault.place + ": ") +
                                        fault.what);

  const std::lock_guard<std::mutex> lock(GenerationLock());
  auto made = std::make_unique<PPDriverResult>();
  OperatorInterface& inForce = GetOperatorInterface();
  const bool toHost = (options.flags & PPDRIVER_GENERATE_MESSAGES_TO_HOST) != 0 && WritesMessagesToStandardError(inForce);
  OutcomeCollector collector(made.get(), options.onOutcome, options.context, toHost);
  MessagesToHost messagesToHost(inForce);
  bool generated = false;
  {
    GenerationScope scope(&collector, toHost ? &messagesToHost : nullptr);
    generated = HandOver(job->job, &made->partFile);
    collector.Finish();
  }
  *result = made.release();
  if (generated) return PPDRIVER_OK;
  const std::string why = PPDriverLastError();
  return Fail(PPDRIVER_ERROR_GENERATION,
              std::string(kFunction) + ": the generation failed" + (why.empty() ? "" : ": " + why));
}

}  // namespace

}  // namespace pp::capi

using namespace pp::capi;

extern "C" {

PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGenerate(PPDriverJob* job, const PPDriverGenerateOptions* options,
                                                               PPDriverResult** result) {
  return Call("PPDriverJobGenerate", [&] { return Generate(job, options, result); });
}

PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverChooseOperatorInterface(const char* choice) {
  constexpr const char* kFunction = "PPDriverChooseOperatorInterface";
  return Call(kFunction, [&] {
    if (t_generating) return RefuseWhileGenerating(kFunction);
    const std::lock_guard<std::mutex> lock(GenerationLock());
    if (PPDriverSetOperatorInterface(choice) == 1) return PPDRIVER_OK;
    return Fail(PPDRIVER_ERROR_UNAVAILABLE, PPDriverLastError());
  });
}

PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverOperatorInterfaceName(const char** name) {
  return Call("PPDriverOperatorInterfaceName", [&] {
    if (name == nullptr) return NullArgument("PPDriverOperatorInterfaceName", "name");
    // A callback of this thread's generation, which holds the lock, may ask too.
    std::unique_lock<std::mutex> lock(GenerationLock(), std::defer_lock);
    if (!t_generating) lock.lock();
    *name = pp::GetOperatorInterface().Name();
    return PPDRIVER_OK;
  });
}

PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverCreateSerialCounterKey(void) {
  return Call("PPDriverCreateSerialCounterKey", [&] {
    if (PPDriverCreateSerialKey() == 1) return PPDRIVER_OK;
    return Fail(PPDRIVER_ERROR_UNAVAILABLE, PPDriverLastError());
  });
}

}  // extern "C"
