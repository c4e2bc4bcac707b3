#include "platform/windows/RegularFileRead.h"

#include <windows.h>

#include <algorithm>

#include "platform/windows/WindowsError.h"

namespace pp::windows {

namespace {

void Say(std::string* reason, std::string text) {
  if (reason != nullptr) *reason = std::move(text);
}

std::string TooLarge(size_t limit) { return "it is larger than " + std::to_string(limit) + " bytes"; }

// Closes the handle however the read ends, exhausted memory included.
struct Closer {
  HANDLE handle;
  ~Closer() { ::CloseHandle(handle); }
};

template <typename Bytes>
bool ReadInto(const std::string& path, size_t limit, Bytes* bytes, std::string* reason) {
  // Backup semantics open a folder too, so that it can be named as one.
  const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Say(reason, WindowsErrorReason(::GetLastError()));
    return false;
  }
  const Closer closer{file};
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    Say(reason, "it is not a regular file");
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(file, &info)) {
    Say(reason, WindowsErrorReason(::GetLastError()));
    return false;
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    Say(reason, "it is a folder, not a file");
    return false;
  }
  const uint64_t size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > limit) {
    Say(reason, TooLarge(limit));
    return false;
  }

  // Room for the file as it is and for the read that finds its end, so
  // that the bytes are not moved while they are read (nor by a reader that
  // wants a little room behind them).
  constexpr size_t kChunk = size_t{1} << 16;
  constexpr size_t kEndProbe = 4096;
  const size_t expected = static_cast<size_t>(size);
  Bytes data;
  data.reserve(expected + kEndProbe);
  size_t used = 0;
  // One byte beyond the limit tells a file that grew past it from one that
  // ends exactly there.
  for (;;) {
    const size_t wanted = used < expected ? std::min(kChunk, expected - used) : kEndProbe;
    const size_t room = std::min<size_t>(wanted, limit + 1 - used);
    data.resize(used + room);
    DWORD got = 0;
    if (!::ReadFile(file, &data[used], static_cast<DWORD>(room), &got, nullptr)) {
      Say(reason, WindowsErrorReason(::GetLastError()));
      return false;
    }
    if (got == 0) break;
    used += got;
    if (used > limit) {
      Say(reason, TooLarge(limit));
      return false;
    }
  }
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

}  // namespace pp::windows
