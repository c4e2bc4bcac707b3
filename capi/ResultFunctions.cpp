// The result functions of the C interface: the outcomes of a generation
// read back.
#include <cstring>
#include <string>

#include "capi/CallFrame.h"
#include "capi/ResultHandle.h"

namespace pp::capi {

// The texts in `out` are borrowed from this Outcome's strings, so they hold only while it lives
// unchanged. An empty string gives a pointer to "", not null.
void Outcome::Fill(PPDriverOutcome* out) const {
  // PPDriverResultGet copies the struct out byte by byte, so padding and fields not set below need
  // a defined value too.
  std::memset(static_cast<void*>(out), 0, sizeof *out);
  out->size = sizeof *out;
  out->kind = kind;
  out->run = run;
  out->value = value;
  out->controlId = controlId;
  out->setupIndex = setupIndex;
  out->firstStep = firstStep;
  out->lastStep = lastStep;
  out->step = step;
  out->messageId = messageId;
  out->steps = steps;
  out->records = records;
  out->systemError = systemError;
  out->leftToHost = leftToHost;
  out->text = text.c_str();
  out->operatorInterface = operatorInterface.c_str();
  out->path = path.c_str();
  out->programName = programName.c_str();
  out->partReference = partReference.c_str();
  out->call = call.c_str();
  out->reason = reason.c_str();
  out->reserved = "";
}

}  // namespace pp::capi

using namespace pp::capi;

extern "C" {

PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverResultCount(const PPDriverResult* result, int32_t* count) {
  return Call("PPDriverResultCount", [&] {
    if (result == nullptr) return NullArgument("PPDriverResultCount", "result");
    if (count == nullptr) return NullArgument("PPDriverResultCount", "count");
    *count = static_cast<int32_t>(result->outcomes.size());
    return PPDRIVER_OK;
  });
}

PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverResultGet(const PPDriverResult* result, int32_t index,
                                                             PPDriverOutcome* outcome) {
  constexpr const char* kFunction = "PPDriverResultGet";
  return Call(kFunction, [&] {
    if (result == nullptr) return NullArgument(kFunction, "result");
    if (outcome == nullptr) return NullArgument(kFunction, "outcome");
    PPDriverStatus status = PPDRIVER_OK;
    // The caller states its struct's size in the struct itself, so it is read and checked before
    // anything is written.
    if (!SizeAtLeast(kFunction, "outcome", outcome->size, PPDRIVER_OUTCOME_SIZE_1, &status)) return status;
    const int32_t count = static_cast<int32_t>(result->outcomes.size());
    // An empty result has count 0 and so refuses index 0 as well.
    if (index < 0 || index >= count)
      return Fail(PPDRIVER_ERROR_ARGUMENT, std::string(kFunction) + ": index " + std::to_string(index) +
                                               " is outside 0.." + std::to_string(count - 1) + " (the result has " +
                                               std::to_string(count) + ")");
    // Filled in full here, then copied only as far as the caller's struct reaches. If the
    // library's struct had 160 bytes and the caller's 120, the first 120 would be copied; a larger
    // struct keeps its tail untouched.
    PPDriverOutcome whole;
    result->outcomes[static_cast<size_t>(index)].Fill(&whole);
    const uint32_t size = outcome->size;
    std::memcpy(static_cast<void*>(outcome), &whole, std::min<size_t>(size, sizeof whole));
    // The copy overwrote the size with the library's; the caller's own is put back so that the
    // struct can be passed again.
    outcome->size = size;
    return PPDRIVER_OK;
  });
}

PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverResultPartFile(const PPDriverResult* result, const char** path) {
  return Call("PPDriverResultPartFile", [&] {
    if (result == nullptr) return NullArgument("PPDriverResultPartFile", "result");
    if (path == nullptr) return NullArgument("PPDriverResultPartFile", "path");
    *path = result->partFile.c_str();
    return PPDRIVER_OK;
  });
}

// Ends the life of every text that PPDriverResultGet and PPDriverResultPartFile handed out for
// this result. A null result is accepted, since delete ignores it.
PPDRIVER_API void PPDRIVER_CALL PPDriverResultDestroy(PPDriverResult* result) {
  SetThreadMessage("");
  delete result;
}

}  // extern "C"
