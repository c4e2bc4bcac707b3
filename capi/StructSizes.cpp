// The sizes of the C interface's structs as this library has them, for the
// hosts that declare them in their own language and check their
// declarations against the library they load.
#include <cstring>
#include <string>

#include "capi/CallFrame.h"
#include "ppdriver/ppdriver_c.h"

namespace {

struct StructSize {
  const char* name;
  uint32_t size;
};

constexpr StructSize kStructSizes[] = {
    {"PPDriverStep", sizeof(PPDriverStep)},
    {"PPDriverTool", sizeof(PPDriverTool)},
    {"PPDriverSetup", sizeof(PPDriverSetup)},
    {"PPDriverMachine", sizeof(PPDriverMachine)},
    {"PPDriverBackGauge", sizeof(PPDriverBackGauge)},
    {"PPDriverRun", sizeof(PPDriverRun)},
    {"PPDriverOutcome", sizeof(PPDriverOutcome)},
    {"PPDriverGenerateOptions", sizeof(PPDriverGenerateOptions)},
};

}  // namespace

using namespace pp::capi;

extern "C" {

PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverStructSize(const char* name, uint32_t* size) {
  constexpr const char* kFunction = "PPDriverStructSize";
  return Call(kFunction, [&] {
    if (name == nullptr) return NullArgument(kFunction, "name");
    if (size == nullptr) return NullArgument(kFunction, "size");
    for (const StructSize& known : kStructSizes) {
      if (std::strcmp(known.name, name) == 0) {
        *size = known.size;
        return PPDRIVER_OK;
      }
    }
    std::string names;
    for (const StructSize& known : kStructSizes) names += std::string(names.empty() ? "" : ", ") + known.name;
    return Fail(PPDRIVER_ERROR_ARGUMENT, std::string(kFunction) + ": name \"" + name +
                                             "\" is no struct of the C interface; they are " + names);
  });
}

}  // extern "C"
