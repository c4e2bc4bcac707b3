// Reading an input file whole without letting it hang or flood the process,
// the Windows form of the POSIX reader: the file must be a file on a disk (a
// pipe, a console or a device such as NUL never ends or never answers), and
// no more than `limit` bytes are ever read from it, even when it grows while
// it is being read.
#ifndef PPDRIVER_PLATFORM_WINDOWS_REGULARFILEREAD_H
#define PPDRIVER_PLATFORM_WINDOWS_REGULARFILEREAD_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pp::windows {

// Reads all of `path` into `bytes`. False when it cannot be opened or read,
// is a folder or no file on a disk, or holds more than `limit` bytes;
// `reason` (when not null) then says why in words that follow the file's
// name, such as "it is larger than 1048576 bytes" or the system's reason.
bool ReadRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>* bytes, std::string* reason);
bool ReadRegularFile(const std::string& path, size_t limit, std::string* bytes, std::string* reason);

}  // namespace pp::windows

#endif
