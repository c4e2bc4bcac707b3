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

// Every struct the header lists, by its name.
#define PPDRIVER_STRUCT_SIZE_ENTRY(type, firstSize) {#type, sizeof(type)},
constexpr StructSize kStructSizes[] = {PPDRIVER_C_SIZES(PPDRIVER_STRUCT_SIZE_ENTRY)};
#undef PPDRIVER_STRUCT_SIZE_ENTRY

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
