#include "platform/posix/RegularFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pp::posix {

namespace {

void Say(std::string* reason, std::string text) {
  if (reason != nullptr) *reason = std::move(text);
}

std::string TooLarge(size_t limit) { return "it is larger than " + std::to_string(limit) + " bytes"; }

// Closes the file however the read ends, exhausted memory included.
struct Closer {
  int fd;
  ~Closer() { ::close(fd); }
};

template <typename Bytes>
bool ReadInto(const std::string& path, size_t limit, Bytes* bytes, std::string* reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    Say(reason, std::strerror(errno));
    return false;
  }
  const Closer closer{fd};
  struct stat st;
  bool ok = true;
  if (::fstat(fd, &st) != 0) {
    Say(reason, std::strerror(errno));
    ok = false;
  } else if (S_ISDIR(st.st_mode)) {
    Say(reason, "it is a folder, not a file");
    ok = false;
  } else if (!S_ISREG(st.st_mode)) {
    Say(reason, "it is not a regular file");
    ok = false;
  } else if (static_cast<uint64_t>(st.st_size) > limit) {
    Say(reason, TooLarge(limit));
    ok = false;
  }
  // A regular file never blocks, but reads should wait like ordinary ones.
  const int flags = ok ? ::fcntl(fd, F_GETFL) : 0;
  if (ok && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) {
    Say(reason, std::strerror(errno));
    ok = false;
  }

  // Room for the file as it is and for the read that finds its end, so
  // that the bytes are not moved while they are read (nor by a reader that
  // wants a little room behind them).
  constexpr size_t kChunk = size_t{1} << 16;
  constexpr size_t kEndProbe = 4096;
  const size_t expected = ok ? static_cast<size_t>(st.st_size) : 0;
  Bytes data;
  if (ok) data.reserve(expected + kEndProbe);
  size_t used = 0;
  // One byte beyond the limit tells a file that grew past it from one that
  // ends exactly there.
  while (ok) {
    const size_t wanted = used < expected ? std::min(kChunk, expected - used) : kEndProbe;
    const size_t room = std::min<size_t>(wanted, limit + 1 - used);
    data.resize(used + room);
    const ssize_t n = ::read(fd, &data[used], room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Say(reason, std::strerror(errno));
      ok = false;
      break;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
    if (used > limit) {
      Say(reason, TooLarge(limit));
      ok = false;
    }
  }
  if (!ok) return false;
  data.resize(used);
  *bytes = std::move(data);
  return true;
}

}  // namespace

bool ReadRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>* bytes, std::string* reason) {
  return ReadInto(path, limit, bytes, reason);
}

bool ReadRegularFile(const std::string& path, size_t limit, std::string* bytes, std::string* reason) {
  return ReadInto(path, limit, bytes, reason);
}

}  // namespace pp::posix
