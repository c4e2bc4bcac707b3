/*
 * Replaces a file through a temporary one in the same directory, once for Windows and once for
 * POSIX. Both versions create the temporary file under an unused name, write in a loop until the
 * bytes are taken, flush, close and only then rename. A failure after creation is reported through
 * `error`, and the temporary file is deleted.
 */
#include "WriteFileAtomically.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pp::tools {

#if defined(_WIN32)

namespace {

std::string SystemReason(DWORD code) {
  char buffer[512];
  DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer,
                             sizeof buffer, nullptr);
  while (n > 0 && (buffer[n - 1] == '\r' || buffer[n - 1] == '\n' || buffer[n - 1] == '.')) --n;
  return n > 0 ? std::string(buffer, n) : "system error " + std::to_string(code);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  std::string temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  // CREATE_NEW refuses an existing name, so a leftover file moves the search on to the next
  // number. Any other error would repeat for each name and ends the loop at once.
  for (unsigned attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = path + "." + std::to_string(::GetCurrentProcessId()) + "." + std::to_string(attempt) + ".tmp";
    file = ::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) {
    *error = "cannot create a file there: " + SystemReason(::GetLastError());
    return false;
  }
  size_t done = 0;
  bool written = true;
  while (written && done < bytes.size()) {
    DWORD n = 0;
    written = ::WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &n, nullptr) && n > 0;
    done += n;
  }
  written = written && ::FlushFileBuffers(file);
  // Read before CloseHandle, which may change the last error.
  DWORD failure = written ? 0 : ::GetLastError();
  const bool closed = ::CloseHandle(file) != FALSE;
  // The handle must be closed first: it was opened with share mode 0, which blocks a rename while
  // it is open.
  if (written && closed &&
      ::MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  // Still 0 after a good write and flush, so the reason comes from the close or the move.
  if (failure == 0) failure = ::GetLastError();
  *error = "cannot write it: " + SystemReason(failure);
  ::DeleteFileA(temporary.c_str());
  return false;
}

#else

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  std::string temporary = path + ".XXXXXX";
  // mkstemp overwrites the X's in place, so `temporary` then holds the real name that the rename
  // and unlink need.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    *error = std::string("cannot create a file there: ") + std::strerror(errno);
    return false;
  }
  // mkstemp makes the file private; a table file is as readable as any other.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  // The first call that fails says why; later ones are not made.
  std::string failure;
  // Call this straight after the failing call, before anything else can change errno.
  auto failed = [&failure](const char* what) { failure = std::string(what) + ": " + std::strerror(errno); };
  size_t done = 0;
  while (failure.empty() && done < bytes.size()) {
    // write may take fewer bytes than asked: with 10 bytes and 4 taken, the next pass offers the 6
    // from offset 4.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed("cannot write it");
    // No error, yet nothing taken: errno says nothing about this call.
    if (n == 0) failure = "cannot write it: the system took none of the bytes";
    if (n > 0) done += static_cast<size_t>(n);
  }
  // Flushing before the rename keeps the final name from pointing at data that has not reached the
  // disk.
  if (failure.empty() && ::fsync(fd) != 0) failed("cannot write it to the disk");
  // Closed even after an earlier failure, so the descriptor does not leak, but the earlier reason
  // is kept.
  if (::close(fd) != 0 && failure.empty()) failed("cannot close it");
  if (failure.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) failed("cannot put it in place");
  if (!failure.empty()) {
    *error = failure;
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

#endif

}  // namespace pp::tools
