#include "FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pp::tools {

namespace {

// Reads `fd` to its end into `out` (a std::string or a byte vector).
template <class Buffer>
bool ReadAll(int fd, size_t limit, Buffer* out, std::string* error) {
  out->clear();
  struct stat info {};
  if (::fstat(fd, &info) == 0) {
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
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *error = std::strerror(errno);
      out->clear();
      return false;
    }
    if (got == 0) return true;
    if (static_cast<size_t>(got) > limit - out->size()) {
      *error = "it is longer than " + std::to_string(limit) + " bytes";
      out->clear();
      return false;
    }
    out->insert(out->end(), chunk, chunk + got);
  }
}

template <class Buffer>
bool ReadPath(const std::string& path, size_t limit, Buffer* out, std::string* error) {
  if (path == "-") return ReadAll(STDIN_FILENO, limit, out, error);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = std::strerror(errno);
    out->clear();
    return false;
  }
  const bool read = ReadAll(fd, limit, out, error);
  ::close(fd);
  return read;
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
