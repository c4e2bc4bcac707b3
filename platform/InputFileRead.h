// Reading an input of the host's (a job file, a table source, a program to
// show) whole, from a file or from standard input, without letting it hang
// or flood the process: no more than `limit` bytes are ever read. Each OS
// folder implements these (platform/posix/InputFileRead.cpp, ...).
#ifndef PPDRIVER_PLATFORM_INPUTFILEREAD_H
#define PPDRIVER_PLATFORM_INPUTFILEREAD_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pp {

// Reads all of the regular file `path` into `bytes`, as the OS variant's
// ReadRegularFile does (platform/posix/RegularFileRead.h): false when it
// cannot be opened or read, is a folder or no regular file, or holds more
// than `limit` bytes, with `reason` saying why in words that follow the
// file's name.
bool ReadInputFile(const std::string& path, size_t limit, std::vector<uint8_t>* bytes, std::string* reason);
bool ReadInputFile(const std::string& path, size_t limit, std::string* bytes, std::string* reason);

// Reads standard input to its end into `bytes`, one byte beyond `limit` at
// most; it may be a pipe (one whose writer has gone ends like a file). False
// with `reason` when it is a folder, cannot be read or holds more than
// `limit` bytes.
bool ReadStandardInput(size_t limit, std::vector<uint8_t>* bytes, std::string* reason);
bool ReadStandardInput(size_t limit, std::string* bytes, std::string* reason);

}  // namespace pp

#endif
