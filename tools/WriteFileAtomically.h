// Replacing a file whole: the new bytes go to a temporary file beside it,
// are flushed to the disk and then renamed over the old file, so a failure
// leaves the old file (or none) and never a half-written one.
#ifndef PPDRIVER_TOOLS_WRITEFILEATOMICALLY_H
#define PPDRIVER_TOOLS_WRITEFILEATOMICALLY_H

#include <cstdint>
#include <string>
#include <vector>

namespace pp::tools {

// False with `error` saying what failed and the system's reason. The new
// file is as readable as any new file of the user (not private).
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

}  // namespace pp::tools

#endif
