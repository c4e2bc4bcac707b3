// GenerateMachineCodeFile as the host calls it: creates the programs of the
// job loaded into the database and copies the part file path, at most 260
// bytes with its terminator, into `buffer`.
//
// Declared weak here while the library that the tool is built against may
// not export it yet: its address is then null and `run` says so.
#ifndef PPDRIVER_TOOLS_GENERATEEXPORT_H
#define PPDRIVER_TOOLS_GENERATEEXPORT_H

#include "ppdriver/ppdriver.h"

extern "C" PPDRIVER_API bool PPDRIVER_CALL GenerateMachineCodeFile(char* buffer) __attribute__((weak));

namespace pp::tools {

// Size of the buffer GenerateMachineCodeFile fills.
constexpr size_t kPartFileBufferSize = 260;

}  // namespace pp::tools

#endif
