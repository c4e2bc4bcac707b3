// Reading a whole input file into memory.
#ifndef PPDRIVER_TOOLS_FILEBYTES_H
#define PPDRIVER_TOOLS_FILEBYTES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pp::tools {

// Reads every byte of `path` into `bytes`. Refuses (false, with `error`
// saying why) a missing or unreadable file, a folder, anything that is no
// regular file (a pipe, a device) and anything longer than `limit` bytes, so
// that no input can hang the tool or exhaust its memory; nothing beyond the
// limit is read.
bool ReadFileBytes(const std::string& path, size_t limit, std::vector<uint8_t>* bytes, std::string* error);

}  // namespace pp::tools

#endif
