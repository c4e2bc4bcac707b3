// The job functions of the C interface: making, loading and filling a job,
// and reading it back.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "capi/CallFrame.h"
#include "capi/JobFileReader.h"
#include "capi/JobHandle.h"
#include "capi/RecordFields.h"
#include "input/Latin1Text.h"
#include "job/JobLimits.h"
#include "job/MaterialNames.h"
#include "platform/EscapedText.h"
#include "ppdriver/ppdriver_c.h"

namespace pp::capi {

namespace {

// The five kinds of records: their structs, classes, lists in the job and
// limits.
template <class S>
struct Kind;

// The primary template is only declared, so Defaults, Add or Get called with a struct that has no
// specialization here does not compile. A new kind of record needs one, together with the
// DefaultsToC, RecordFromC and RecordToC the three templates call.
template <>
struct Kind<PPDriverStep> {
  using Record = CPPStepInfo;
  // The smallest size field accepted from a host. It has to stay at the first version's size when
  // fields are appended to the struct, or hosts built with the shorter struct would be refused.
  static constexpr size_t kFirstSize = PPDRIVER_STEP_SIZE_1;
  static constexpr size_t kMost = kMostSteps;
  // Names the argument in the messages for NULL and for a short size, and prefixes the field in
  // Add's fault message, as in "step.".
  static constexpr const char* kName = "step";
  // A reference into the job, so that Add appends to the job's own list and not to a copy.
  static CArray<Record>& List(Job& job) { return job.steps; }
};
template <>
struct Kind<PPDriverTool> {
  using Record = CPPTool;
  static constexpr size_t kFirstSize = PPDRIVER_TOOL_SIZE_1;
  static constexpr size_t kMost = kMostTools;
  static constexpr const char* kName = "tool";
  static CArray<Record>& List(Job& job) { return job.tools; }
};
template <>
struct Kind<PPDriverSetup> {
  using Record = CPPSetup;
  static constexpr size_t kFirstSize = PPDRIVER_SETUP_SIZE_1;
  static constexpr size_t kMost = kMostSetups;
  static constexpr const char* kName = "setup";
  static CArray<Record>& List(Job& job) { return job.setups; }
};
template <>
struct Kind<PPDriverMachine> {
  using Record = CPPMachine;
  static constexpr size_t kFirstSize = PPDRIVER_MACHINE_SIZE_1;
  static constexpr size_t kMost = kMostMachines;
  static constexpr const char* kName = "machine";
  static CArray<Record>& List(Job& job) { return job.machines; }
};
template <>
struct Kind<PPDriverBackGauge> {
  using Record = CPPBGauge;
  static constexpr size_t kFirstSize = PPDRIVER_BACK_GAUGE_SIZE_1;
  static constexpr size_t kMost = kMostBackGauges;
  // "gauge" and not "back gauge", because messages name the argument as the functions' parameter
  // is spelled.
  static constexpr const char* kName = "gauge";
  static CArray<Record>& List(Job& job) { return job.backGauges; }
};

// The first `size` bytes of `from` over `to` (a whole struct), the size
// field as `to` has it: what the host's struct of an older or newer version
// holds of the library's.
template <class S>
void CopyFirst(const S& from, uint32_t size, S* to) {
  // The copied bytes can cover the size field too. Without restoring it, a host that said 80 would
  // find the library's size there after Defaults or Get, and its next call would claim more bytes
  // than its struct has.
  const uint32_t keep = to->size;
  // The smaller of the two sizes bounds both the read and the write. If the library's struct had
  // 96 bytes, a host size of 80 would copy 80, and a host size of 120 would copy 96 and leave the
  // last 24 of the target alone. S must stay a plain struct, since its bytes are copied without
  // any constructor or assignment.
  std::memcpy(static_cast<void*>(to), static_cast<const void*>(&from), std::min<size_t>(size, sizeof(S)));
  to->size = keep;
}

// Fills a host's struct with the library's defaults. The host sets the size field before the call;
// it is the one field read, and the others may still be uninitialised.
template <class S>
PPDriverStatus Defaults(const char* function, S* record) {
  return Call(function, [&] {
    if (record == nullptr) return NullArgument(function, Kind<S>::kName);
    PPDriverStatus status = PPDRIVER_OK;
    if (!SizeAtLeast(function, Kind<S>::kName, record->size, Kind<S>::kFirstSize, &status)) return status;
    // The defaults are made in a whole struct of the library's and then copied up to the host's
    // size. Written straight into the struct of an older host, they would run past its end.
    auto defaults = std::make_unique<S>();
    DefaultsToC(defaults.get());
    CopyFirst(*defaults, record->size, record);
    return PPDRIVER_OK;
  });
}

// Appends one record in three stages: the host's struct is laid over a full set of defaults, the
// result is converted to the library's class with the job's unit, and the converted record goes
// into the list. The unit therefore has to be right before the call.
template <class S>
PPDriverStatus Add(const char* function, PPDriverJob* job, const S* given) {
  return Call(function, [&] {
    if (job == nullptr) return NullArgument(function, "job");
    if (given == nullptr) return NullArgument(function, Kind<S>::kName);
    PPDriverStatus status = PPDRIVER_OK;
    if (!SizeAtLeast(function, Kind<S>::kName, given->size, Kind<S>::kFirstSize, &status)) return status;
    job->texts.Clear();
    CArray<typename Kind<S>::Record>& list = Kind<S>::List(job->job);
    // The test comes before the append, so a list one short of the limit still takes a record and
    // a full one refuses it.
    if (static_cast<size_t>(list.GetSize()) >= Kind<S>::kMost)
      return Fail(PPDRIVER_ERROR_ARGUMENT, std::string(function) + ": the job holds " +
                                               std::to_string(Kind<S>::kMost) + " of them already, as many as a "
                                               "job may hold");
    // Fields beyond the host's size keep their defaults.
    auto in = std::make_unique<S>();
    // The defaults must come first: CopyFirst then replaces just the part the host's struct has.
    // In the other order they would wipe out what the host gave.
    DefaultsToC(in.get());
    CopyFirst(*given, given->size, in.get());
    auto record = std::make_unique<typename Kind<S>::Record>();
    FieldFault fault;
    // The fault brings its own status and a text that continues after the dot, so the message
    // reads as the function, the kind, a dot and then the fault's text.
    if (!RecordFromC(*in, job->job.unit, record.get(), &fault))
      return Fail(fault.status, std::string(function) + ": " + Kind<S>::kName + "." + fault.what);
    // Reached only when every check and the conversion have succeeded, so a refused record leaves
    // the list as it was.
    list.Add(*record);
    return PPDRIVER_OK;
  });
}

// Reads one record back, the reverse of Add. The job is not const because the texts the struct
// points to are kept in job->texts. That store is cleared by the next read or change that gets
// past its first checks, so a host that needs a text longer copies it.
template <class S>
PPDriverStatus Get(const char* function, PPDriverJob* job, int32_t index, S* out) {
  return Call(function, [&] {
    if (job == nullptr) return NullArgument(function, "job");
    if (out == nullptr) return NullArgument(function, Kind<S>::kName);
    PPDriverStatus status = PPDRIVER_OK;
    if (!SizeAtLeast(function, Kind<S>::kName, out->size, Kind<S>::kFirstSize, &status)) return status;
    job->texts.Clear();
    CArray<typename Kind<S>::Record>& list = Kind<S>::List(job->job);
    // Covers the empty list as well: with no records, even index 0 is refused, and list[index]
    // below is never reached with a bad index.
    if (index < 0 || index >= list.GetSize())
      return Fail(PPDRIVER_ERROR_ARGUMENT, std::string(function) + ": index " + std::to_string(index) +
                                               " is outside 0.." + std::to_string(list.GetSize() - 1) + " (the job has " +
                                               std::to_string(list.GetSize()) + ")");
    // RecordToC fills a whole struct, which a shorter one from an older host could not hold, so it
    // goes through a temporary.
    auto whole = std::make_unique<S>();
    RecordToC(list[index], whole.get(), &job->texts);
    CopyFirst(*whole, out->size, out);
    return PPDRIVER_OK;
  });
}

// A thickness as SetMaterial_1/_2 take it: more than 0, as a job file has it.
PPDriverStatus CheckMaterial(const char* function, PPDriverJob* job, float thickness, float tensile) {
  if (job == nullptr) return NullArgument(function, "job");
  // Written as a negated comparison so that NaN is refused too: NaN > 0 is false, whereas a test
  // for thickness <= 0 would let it through. Infinity is more than 0 and needs the second test.
  if (!(thickness > 0) || !std::isfinite(thickness))
    return Fail(PPDRIVER_ERROR_ARGUMENT, std::string(function) + ": thickness is " + std::to_string(thickness) +
                                             "; the thickness must be more than 0");
  // Only NaN and the infinities are refused; a tensile of 0 or below passes.
  if (!std::isfinite(tensile))
    return Fail(PPDRIVER_ERROR_ARGUMENT, std::string(function) + ": tensile is not a finite number");
  return PPDRIVER_OK;
}

// A path of the job: the file system's bytes as they are, NULL for none.
std::string PathOf(const char* path) { return path != nullptr ? std::string(path) : std::string(); }

}  // namespace

}  // namespace pp::capi

using namespace pp::capi;

extern "C" {

// Does not run through Call, which would clear the very message the host is asking for. The
// pointer is to the calling thread's own message, which the next call on that thread replaces, and
// a failure on another thread is not seen here.
PPDRIVER_API const char* PPDRIVER_CALL PPDriverErrorMessage(void) { return ThreadMessage(); }

// The new job belongs to the host, which gives it back with PPDriverJobDestroy. The host's pointer
// is set to null before anything is allocated, so it never keeps an old value when the call fails.
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobCreate(PPDriverJob** job) {
  return Call("PPDriverJobCreate", [&] {
    if (job == nullptr) return NullArgument("PPDriverJobCreate", "job");
    *job = nullptr;
    auto made = std::make_unique<PPDriverJob>();
    // Stands until one of the two material functions replaces the whole material.
    made->job.material.code = 1;
    *job = made.release();
    return PPDRIVER_OK;
  });
}

// Returns no status, so it clears the message itself instead of using Call. NULL is allowed, as
// deleting a null pointer does nothing. The texts handed out by the job's Get functions are held
// in the job and go with it.
PPDRIVER_API void PPDRIVER_CALL PPDriverJobDestroy(PPDriverJob* job) {
  SetThreadMessage("");
  delete job;
}

PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobLoadFile(const char* path, PPDriverJob** job) {
  return Call("PPDriverJobLoadFile", [&] {
    if (job == nullptr) return NullArgument("PPDriverJobLoadFile", "job");
    *job = nullptr;
    if (path == nullptr) return NullArgument("PPDriverJobLoadFile", "path");
    auto made = std::make_unique<PPDriverJob>();
    made->fromFile = true;
    std::string message;
    // The reader fills a job the host has not seen yet. On failure `made` deletes it, however much
    // was read, and the host's pointer stays null.
    const PPDriverStatus status = ReadJobFileThroughReader(path, &made->job, &message);
    // The reader's message is passed on as it is, without the function's name in front as in the
    // other messages here.
    if (status != PPDRIVER_OK) return Fail(status, message);
    *job = made.release();
    return PPDRIVER_OK;
  });
}

PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobSetUnit(PPDriverJob* job, int32_t unit) {
  return Call("PPDriverJobSetUnit", [&] {
    if (job == nullptr) return NullArgument("PPDriverJobSetUnit", "job");
    job->texts.Clear();
    if (unit != 0 && unit != 1)
      return Fail(PPDRIVER_ERROR_ARGUMENT,
                  "PPDriverJobSetUnit: unit is " + std::to_string(unit) + "; it is 0 (millimetre) or 1 (inch)");
    // Setting the same unit again is allowed. With three steps and unit 0, a call with 0 succeeds
    // and a call with 1 is refused. Only steps hold the unit fast; the other lists are not looked
    // at.
    if (job->job.steps.GetSize() > 0 && unit != job->job.unit)
      return Fail(PPDRIVER_ERROR_ARGUMENT,
                  "PPDriverJobSetUnit: the job has steps, whose lengths were converted with its unit " +
                      std::to_string(job->job.unit) + "; set the unit before the first step");
    job->job.unit = unit;
    return PPDRIVER_OK;
  });
}

// The code is stored without a check, unlike a name, which has to be a known one.
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobSetMaterialByCode(PPDriverJob* job, float thickness,
                                                                        float tensile, int32_t code) {
  return Call("PPDriverJobSetMaterialByCode", [&] {
    const PPDriverStatus status = CheckMaterial("PPDriverJobSetMaterialByCode", job, thickness, tensile);
    if (status != PPDRIVER_OK) return status;
    job->texts.Clear();
    // The whole material is replaced, so a name from an earlier PPDriverJobSetMaterialByName is
    // gone and byName is false, which makes HandOver choose SetMaterial_1.
    job->job.material = pp::JobMaterial{thickness, tensile, false, code, std::string()};
    return PPDRIVER_OK;
  });
}

// The host's name is UTF-8, while the job keeps Latin-1. The name is converted first and looked up
// in its converted form, and the job's material changes only when both succeed.
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobSetMaterialByName(PPDriverJob* job, float thickness,
                                                                        float tensile, const char* name) {
  constexpr const char* kFunction = "PPDriverJobSetMaterialByName";
  return Call(kFunction, [&] {
    const PPDriverStatus status = CheckMaterial(kFunction, job, thickness, tensile);
    if (status != PPDRIVER_OK) return status;
    if (name == nullptr) return NullArgument(kFunction, "name");
    job->texts.Clear();
    std::string raw;
    char32_t bad = 0;
    if (!pp::Utf8ToLatin1(name, &raw, &bad))
      return Fail(PPDRIVER_ERROR_TEXT, std::string(kFunction) + ": name " + pp::WhyNoLatin1(bad));
    // An empty answer means the name is known. The lookup takes the Latin-1 form; the second
    // argument is the host's own spelling, escaped and quoted for the message.
    const std::string unknown = pp::UnknownMaterialName(raw, "\"" + pp::EscapedText(name) + "\"");
    if (!unknown.empty()) return Fail(PPDRIVER_ERROR_ARGUMENT, std::string(kFunction) + ": " + unknown);
    job->job.material = pp::JobMaterial{thickness, tensile, true, pp::CodeOfMaterialName(raw), raw};
    return PPDRIVER_OK;
  });
}

PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobSetPaths(PPDriverJob* job, const char* partFile,
                                                               const char* tableFolder, const char* toolNameFile) {
  constexpr const char* kFunction = "PPDriverJobSetPaths";
  return Call(kFunction, [&] {
    if (job == nullptr) return NullArgument(kFunction, "job");
    if (partFile == nullptr || partFile[0] == '\0')
      return Fail(PPDRIVER_ERROR_ARGUMENT, std::string(kFunction) + ": partFile is " +
                                               (partFile == nullptr ? "NULL" : "empty") +
                                               "; the programs are named after the part file");
    job->texts.Clear();
    // The buffer size counts the terminating zero, so a path of kPartFileBufferSize - 1 bytes is
    // the longest accepted. HandOver gives GenerateMachineCodeFile a buffer of this size to write
    // the part file into.
    if (std::strlen(partFile) >= pp::kPartFileBufferSize)
      return Fail(PPDRIVER_ERROR_ARGUMENT, std::string(kFunction) + ": partFile \"" + pp::EscapedText(partFile, 200) +
                                               "\" is longer than " + std::to_string(pp::kPartFileBufferSize - 1) +
                                               " bytes, more than the library can hand back");
    job->job.partFile = partFile;
    // NULL means no path, not "leave as it is": a folder or tool name file set earlier is emptied.
    job->job.tableFolder = PathOf(tableFolder);
    job->job.toolNameFile = PathOf(toolNameFile);
    return PPDRIVER_OK;
  });
}

// In these five functions the type of the argument picks the Kind; the name is passed along for
// the messages.
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverStepDefaults(PPDriverStep* step) {
  return Defaults("PPDriverStepDefaults", step);
}
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverToolDefaults(PPDriverTool* tool) {
  return Defaults("PPDriverToolDefaults", tool);
}
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverSetupDefaults(PPDriverSetup* setup) {
  return Defaults("PPDriverSetupDefaults", setup);
}
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverMachineDefaults(PPDriverMachine* machine) {
  return Defaults("PPDriverMachineDefaults", machine);
}
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverBackGaugeDefaults(PPDriverBackGauge* gauge) {
  return Defaults("PPDriverBackGaugeDefaults", gauge);
}

// The record is converted into the job during the call, so the host may reuse its struct for the
// next one.
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobAddStep(PPDriverJob* job, const PPDriverStep* step) {
  return Add("PPDriverJobAddStep", job, step);
}
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobAddTool(PPDriverJob* job, const PPDriverTool* tool) {
  return Add("PPDriverJobAddTool", job, tool);
}
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobAddSetup(PPDriverJob* job, const PPDriverSetup* setup) {
  return Add("PPDriverJobAddSetup", job, setup);
}
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobAddMachine(PPDriverJob* job, const PPDriverMachine* machine) {
  return Add("PPDriverJobAddMachine", job, machine);
}
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobAddBackGauge(PPDriverJob* job, const PPDriverBackGauge* gauge) {
  return Add("PPDriverJobAddBackGauge", job, gauge);
}

PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetUnit(const PPDriverJob* job, int32_t* unit) {
  return Call("PPDriverJobGetUnit", [&] {
    if (job == nullptr) return NullArgument("PPDriverJobGetUnit", "job");
    if (unit == nullptr) return NullArgument("PPDriverJobGetUnit", "unit");
    *unit = job->job.unit;
    return PPDRIVER_OK;
  });
}

// Each of the four outputs may be NULL when the host does not want it; only the job is required.
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetMaterial(PPDriverJob* job, float* thickness, float* tensile,
                                                                  int32_t* code, const char** name) {
  return Call("PPDriverJobGetMaterial", [&] {
    if (job == nullptr) return NullArgument("PPDriverJobGetMaterial", "job");
    job->texts.Clear();
    const pp::JobMaterial& material = job->job.material;
    if (thickness != nullptr) *thickness = material.thickness;
    if (tensile != nullptr) *tensile = material.tensile;
    // For a material given by name the code is worked out from the name again, so the stored code
    // is used only for a material given by code.
    if (code != nullptr) *code = material.byName ? pp::CodeOfMaterialName(material.name) : material.code;
    // NULL tells the host that the material was given by code. A name goes back as UTF-8, the form
    // in which it came in.
    if (name != nullptr) *name = material.byName ? job->texts.Keep(pp::Latin1ToUtf8(material.name)) : nullptr;
    return PPDRIVER_OK;
  });
}

PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetPaths(PPDriverJob* job, const char** partFile,
                                                               const char** tableFolder, const char** toolNameFile) {
  return Call("PPDriverJobGetPaths", [&] {
    if (job == nullptr) return NullArgument("PPDriverJobGetPaths", "job");
    // Cleared once before the three texts are kept, so that all three pointers are good together
    // after the call.
    job->texts.Clear();
    if (partFile != nullptr) *partFile = job->texts.Keep(job->job.partFile);
    if (tableFolder != nullptr) *tableFolder = job->texts.Keep(job->job.tableFolder);
    if (toolNameFile != nullptr) *toolNameFile = job->texts.Keep(job->job.toolNameFile);
    return PPDRIVER_OK;
  });
}

PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobCount(const PPDriverJob* job, int32_t record, int32_t* count) {
  return Call("PPDriverJobCount", [&] {
    if (job == nullptr) return NullArgument("PPDriverJobCount", "job");
    if (count == nullptr) return NullArgument("PPDriverJobCount", "count");
    const pp::Job& j = job->job;
    switch (record) {
      case PPDRIVER_RECORD_STEP: *count = j.steps.GetSize(); break;
      case PPDRIVER_RECORD_TOOL: *count = j.tools.GetSize(); break;
      case PPDRIVER_RECORD_SETUP: *count = j.setups.GetSize(); break;
      case PPDRIVER_RECORD_MACHINE: *count = j.machines.GetSize(); break;
      case PPDRIVER_RECORD_BACK_GAUGE: *count = j.backGauges.GetSize(); break;
      // An unknown record kind leaves the host's count untouched.
      default:
        return Fail(PPDRIVER_ERROR_ARGUMENT, "PPDriverJobCount: record is " + std::to_string(record) +
                                                 "; it is one of PPDRIVER_RECORD_STEP (1) to "
                                                 "PPDRIVER_RECORD_BACK_GAUGE (5)");
    }
    return PPDRIVER_OK;
  });
}

// Runs are not stored in the job: they are worked out from it at each call, so a count taken
// before the job was changed may no longer fit PPDriverJobGetRun.
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobRunCount(const PPDriverJob* job, int32_t* count) {
  return Call("PPDriverJobRunCount", [&] {
    if (job == nullptr) return NullArgument("PPDriverJobRunCount", "job");
    if (count == nullptr) return NullArgument("PPDriverJobRunCount", "count");
    *count = static_cast<int32_t>(pp::JobRuns(job->job).size());
    return PPDRIVER_OK;
  });
}

PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetRun(const PPDriverJob* job, int32_t index, PPDriverRun* run) {
  constexpr const char* kFunction = "PPDriverJobGetRun";
  return Call(kFunction, [&] {
    if (job == nullptr) return NullArgument(kFunction, "job");
    if (run == nullptr) return NullArgument(kFunction, "run");
    PPDriverStatus status = PPDRIVER_OK;
    if (!SizeAtLeast(kFunction, "run", run->size, PPDRIVER_RUN_SIZE_1, &status)) return status;
    // The index check and the lookup use this one list, so they cannot disagree.
    const std::vector<pp::JobRun> runs = pp::JobRuns(job->job);
    const int32_t count = static_cast<int32_t>(runs.size());
    if (index < 0 || index >= count)
      return Fail(PPDRIVER_ERROR_ARGUMENT, std::string(kFunction) + ": index " + std::to_string(index) +
                                               " is outside 0.." + std::to_string(count - 1) + " (the job has " +
                                               std::to_string(count) + " runs)");
    const pp::JobRun& r = runs[static_cast<size_t>(index)];
    const CPPSetup* setup = pp::FindSetup(job->job, r.setupIndex);
    PPDriverRun whole = {};
    whole.size = sizeof whole;
    whole.firstStep = r.firstStep;
    whole.lastStep = r.lastStep;
    whole.setupIndex = r.setupIndex;
    // The distance from the first setup gives the zero-based position PPDriverJobGetSetup takes:
    // the third setup gives 2. With no setup found it is -1, and setups[0] is then not touched,
    // which matters when the list is empty.
    whole.setup = setup != nullptr ? static_cast<int32_t>(setup - &job->job.setups[0]) : -1;
    CopyFirst(whole, run->size, run);
    return PPDRIVER_OK;
  });
}

// The index counts from 0 in the order of the list, up to one less than PPDriverJobCount gives for
// the kind. As with the defaults, the host sets the struct's size first.
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetStep(PPDriverJob* job, int32_t index, PPDriverStep* step) {
  return Get("PPDriverJobGetStep", job, index, step);
}
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetTool(PPDriverJob* job, int32_t index, PPDriverTool* tool) {
  return Get("PPDriverJobGetTool", job, index, tool);
}
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetSetup(PPDriverJob* job, int32_t index, PPDriverSetup* setup) {
  return Get("PPDriverJobGetSetup", job, index, setup);
}
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetMachine(PPDriverJob* job, int32_t index,
                                                                 PPDriverMachine* machine) {
  return Get("PPDriverJobGetMachine", job, index, machine);
}
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetBackGauge(PPDriverJob* job, int32_t index,
                                                                   PPDriverBackGauge* gauge) {
  return Get("PPDriverJobGetBackGauge", job, index, gauge);
}

}  // extern "C"
