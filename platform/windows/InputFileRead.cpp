/*
 * Reads an input whole into memory, up to a byte limit. Named files go straight to
 * windows::ReadRegularFile. Standard input goes through ReadAll, one template for both the byte
 * vector and the string, which appends chunks until the input ends and leaves the buffer empty on
 * failure.
 */
#include "platform/InputFileRead.h"

#include <windows.h>

#include <algorithm>

#include "platform/windows/RegularFileRead.h"
#include "platform/windows/WindowsError.h"

namespace pp {

namespace {

template <class Buffer>
bool ReadAll(size_t limit, Buffer* out, std::string* reason) {
  out->clear();
  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr || input == INVALID_HANDLE_VALUE) {
    *reason = "there is no standard input";
    return false;
  }
  if (::GetFileType(input) == FILE_TYPE_DISK) {
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileInformationByHandle(input, &info)) {
      if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        *reason = "it is a folder, not a file";
        return false;
      }
      // A file's size is known: one allocation.
      const uint64_t size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
      if (size <= limit) out->reserve(static_cast<size_t>(size));
    }
  }
  char chunk[64 * 1024];
  for (;;) {
    // Asks for at most one byte past the limit, which tells an input of exactly that length from a
    // longer one: with limit 10 and 8 bytes held, room is 3, and a full read makes 11 and is
    // refused.
    const size_t room = std::min(sizeof chunk, limit + 1 - out->size());
    DWORD got = 0;
    if (!::ReadFile(input, chunk, static_cast<DWORD>(room), &got, nullptr)) {
      const DWORD code = ::GetLastError();
      // A pipe whose writer has closed its end reports this error instead of zero bytes, so it is
      // a normal end of input.
      if (code == ERROR_BROKEN_PIPE) return true;
      *reason = WindowsErrorReason(code);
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
  return windows::ReadRegularFile(path, limit, bytes, reason);
}

bool ReadInputFile(const std::string& path, size_t limit, std::string* bytes, std::string* reason) {
  return windows::ReadRegularFile(path, limit, bytes, reason);
}

bool ReadStandardInput(size_t limit, std::vector<uint8_t>* bytes, std::string* reason) {
  return ReadAll(limit, bytes, reason);
}

bool ReadStandardInput(size_t limit, std::string* bytes, std::string* reason) { return ReadAll(limit, bytes, reason); }

}  // namespace pp
