// Reading an input file whole without letting it hang or flood the process.
// The file is opened without waiting (an ordinary open of a FIFO that nobody
// writes to blocks forever), must be a regular file (a pipe, a socket or a
// device such as /dev/zero never ends), and no more than `limit` bytes are
// ever read from it, even when it grows while it is being read.
#ifndef PPDRIVER_PLATFORM_POSIX_REGULARFILEREAD_H
#define PPDRIVER_PLATFORM_POSIX_REGULARFILEREAD_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pp::posix {

// Reads all of `path` into `bytes`. False when it cannot be opened or read,
// is a folder or no regular file, or holds more than `limit` bytes; `reason`
// (when not null) then says why in words that follow the file's name, such as
// "it is larger than 1048576 bytes" or the system's reason.
bool ReadRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>* bytes, std::string* reason);
bool ReadRegularFile(const std::string& path, size_t limit, std::string* bytes, std::string* reason);

}  // namespace pp::posix

#endif
