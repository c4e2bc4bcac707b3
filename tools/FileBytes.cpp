/*
 * Reads a whole file or standard input into a string or a byte vector, up to a size limit. Both
 * public readers go through one template, which sends the path "-" to a chunked loop over standard
 * input and other paths to the platform's reader for regular files. The loop lets one byte past
 * the limit in, which is how it tells input of exactly the limit from input that is too long. When
 * it fails, the buffer is left empty and the error text gives the reason.
 */
#include "FileBytes.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/windows/RegularFileRead.h"
#include "platform/windows/WindowsError.h"
#else
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/RegularFileRead.h"
#endif

#include <algorithm>
#include <cstdint>

#include "platform/EscapedText.h"

namespace pp::tools {

namespace {

std::string TooLarge(size_t limit) { return "it is larger than " + std::to_string(limit) + " bytes"; }

#ifdef _WIN32
namespace platform = pp::windows;

// Reads standard input to its end into `out` (a std::string or a byte
// vector), one byte beyond `limit` at most. A pipe whose writer has gone
// ends like a file.
template <class Buffer>
bool ReadStandardInput(size_t limit, Buffer* out, std::string* error) {
  out->clear();
  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr || input == INVALID_HANDLE_VALUE) {
    *error = "there is no standard input";
    return false;
  }
  if (::GetFileType(input) == FILE_TYPE_DISK) {
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileInformationByHandle(input, &info)) {
      if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        *error = "it is a folder, not a file";
        return false;
      }
      // A file's size is known: one allocation.
      const uint64_t size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
      // The size only saves reallocations and refuses nothing: a larger file skips the reservation
      // and is turned down by the loop below.
      if (size <= limit) out->reserve(static_cast<size_t>(size));
    }
  }
  char chunk[64 * 1024];
  for (;;) {
    // With a limit of 10 and 10 bytes held, room is 1: one more byte makes 11 and fails, while the
    // end of input succeeds. Room stays above 0 because the loop returns as soon as the limit is
    // passed. The limit must be below SIZE_MAX, or limit + 1 wraps to 0.
    const size_t room = std::min(sizeof chunk, limit + 1 - out->size());
    DWORD got = 0;
    if (!::ReadFile(input, chunk, static_cast<DWORD>(room), &got, nullptr)) {
      const DWORD code = ::GetLastError();
      if (code == ERROR_BROKEN_PIPE) return true;
      *error = WindowsErrorReason(code);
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
#else
namespace platform = pp::posix;

// Reads standard input to its end into `out` (a std::string or a byte
// vector), one byte beyond `limit` at most.
template <class Buffer>
bool ReadStandardInput(size_t limit, Buffer* out, std::string* error) {
  out->clear();
  struct stat info {};
  // A failed fstat is no error here, since the reads below report their own.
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
    // A signal arrived before any data did; nothing was lost, so the read is repeated.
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
#endif

template <class Buffer>
bool ReadPath(const std::string& path, size_t limit, Buffer* out, std::string* error) {
  // A file that is really named "-" can still be reached as "./-".
  if (path == "-") return ReadStandardInput(limit, out, error);
  out->clear();
  return platform::ReadRegularFile(path, limit, out, error);
}

}  // namespace

// The escaped form is for messages; InputLabel gives the path unchanged.
std::string InputName(const std::string& path) { return EscapedText(InputLabel(path), SIZE_MAX); }

std::string InputLabel(const std::string& path) { return path == "-" ? "standard input" : path; }

bool ReadFileBytes(const std::string& path, size_t limit, std::vector<uint8_t>* bytes, std::string* error) {
  return ReadPath(path, limit, bytes, error);
}

bool ReadFileText(const std::string& path, size_t limit, std::string* text, std::string* error) {
  return ReadPath(path, limit, text, error);
}

}  // namespace pp::tools
