/*
 * Reads a named file or standard input whole into a byte vector or a string, up to the caller's
 * limit. Named files go to posix::ReadRegularFile, while both standard input overloads share one
 * template. When standard input is refused or fails, the reason is set and the buffer is left
 * empty.
 */
#include "platform/InputFileRead.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/posix/RegularFileRead.h"

namespace pp {

namespace {

template <class Buffer>
bool ReadAll(size_t limit, Buffer* out, std::string* reason) {
  out->clear();
  struct stat info {};
  // A failed fstat is not an error: the loop below reads without the reservation.
  if (::fstat(STDIN_FILENO, &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      *reason = "it is a folder, not a file";
      return false;
    }
    // A regular file's size is known: one allocation.
    if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= limit)
      out->reserve(static_cast<size_t>(info.st_size));
  }
  char chunk[64 * 1024];
  for (;;) {
    // One byte beyond the limit may be read, which tells a full input from an oversized one: with
    // limit 10 and 10 bytes held, room is 1, and an eleventh byte is refused.
    const size_t room = std::min(sizeof chunk, limit + 1 - out->size());
    const ssize_t got = ::read(STDIN_FILENO, chunk, room);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *reason = std::strerror(errno);
      out->clear();
      return false;
    }
    if (got == 0) return true;
    out->insert(out->end(), chunk, chunk + got);
    if (out->size() > limit) {
      *reason = "it is larger than " + std::to_string(limit) + " bytes";
      out->clear();
      return false;
    }
  }
}

}  // namespace

bool ReadInputFile(const std::string& path, size_t limit, std::vector<uint8_t>* bytes, std::string* reason) {
  return posix::ReadRegularFile(path, limit, bytes, reason);
}

bool ReadInputFile(const std::string& path, size_t limit, std::string* bytes, std::string* reason) {
  return posix::ReadRegularFile(path, limit, bytes, reason);
}

bool ReadStandardInput(size_t limit, std::vector<uint8_t>* bytes, std::string* reason) {
  return ReadAll(limit, bytes, reason);
}

bool ReadStandardInput(size_t limit, std::string* bytes, std::string* reason) { return ReadAll(limit, bytes, reason); }

}  // namespace pp
