#include "FileBytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/posix/RegularFileRead.h"

namespace pp::tools {

namespace {

std::string TooLarge(size_t limit) { return "it is larger than " + std::to_string(limit) + " bytes"; }

// Reads standard input to its end into `out` (a std::string or a byte
// vector), one byte beyond `limit` at most.
template <class Buffer>
bool ReadStandardInput(size_t limit, Buffer* out, std::string* error) {
  out->clear();
  struct stat info {};
  if (::fstat(STDIN_FILENO, &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      *error = "it is a folder, not a file";
      return false;
    }
    // A regular file's size is known: one allocation.
    if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= limit)
      out->reserve(static_cast<size_t>(info.st_size));
  }
  char chunk[64 * 1024];
  for (;;) {
    const size_t room = std::min(sizeof chunk, limit + 1 - out->size());
    const ssize_t got = ::read(STDIN_FILENO, chunk, room);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *error = std::strerror(errno);
      out->clear();
      return false;
    }
    if (got == 0) return true;
    out->insert(out->end(), chunk, chunk + got);
    if (out->size() > limit) {
      *error = TooLarge(limit);
      out->clear();
      return false;
    }
  }
}

template <class Buffer>
bool ReadPath(const std::string& path, size_t limit, Buffer* out, std::string* error) {
  if (path == "-") return ReadStandardInput(limit, out, error);
  out->clear();
  return posix::ReadRegularFile(path, limit, out, error);
}

}  // namespace

std::string InputName(const std::string& path) { return path == "-" ? "standard input" : path; }

bool ReadFileBytes(const std::string& path, size_t limit, std::vector<uint8_t>* bytes, std::string* error) {
  return ReadPath(path, limit, bytes, error);
}

bool ReadFileText(const std::string& path, size_t limit, std::string* text, std::string* error) {
  return ReadPath(path, limit, text, error);
}

}  // namespace pp::tools
