// rand_s, the C runtime's face of the system's random source, is declared
// only when this comes before the first header of the C runtime.
#define _CRT_RAND_S
#include <stdlib.h>

#include "platform/windows/WindowsFileSystem.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/TextLines.h"
#include "platform/windows/RegularFileRead.h"
#include "platform/windows/WindowsError.h"

namespace pp {

namespace {

void CheckLength(const CString& shown, const std::string& path) {
  if (path.size() > static_cast<size_t>(kLongestWindowsPath))
    throw FileError(shown, "the path is longer than " + std::to_string(kLongestWindowsPath) +
                               " characters, which Windows cannot open");
}

// Marks or unmarks an open file for deletion when its last handle closes.
bool SetDeleteOnClose(HANDLE file, bool remove) {
  FILE_DISPOSITION_INFO info;
  info.DeleteFile = remove ? TRUE : FALSE;
  return ::SetFileInformationByHandle(file, FileDispositionInfo, &info, sizeof info) != FALSE;
}

// Writes all `size` bytes; false (GetLastError says why) when the system
// refuses or takes none.
bool WriteWhole(HANDLE file, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!::WriteFile(file, bytes, chunk, &written, nullptr) || written == 0) return false;
    bytes += written;
    size -= written;
  }
  return true;
}

class WindowsWritableFile : public WritableFile {
 public:
  // `attributes`: what the finished file is given (the replaced file's, or
  // FILE_ATTRIBUTE_NORMAL), in place of the temporary's own.
  WindowsWritableFile(CString target, std::string temporary, HANDLE file, bool markedForDeletion, DWORD attributes)
      : m_target(std::move(target)), m_temporary(std::move(temporary)), m_file(file),
        m_markedForDeletion(markedForDeletion), m_attributes(attributes) {}

  ~WindowsWritableFile() override {
    if (m_file != INVALID_HANDLE_VALUE) ::CloseHandle(m_file);
    if (!m_committed) ::DeleteFileA(m_temporary.c_str());
  }

  void SetLength(uint64_t length) override {
    Check();
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(length);
    LARGE_INTEGER was;
    const LARGE_INTEGER zero = {};
    if (length > static_cast<uint64_t>(INT64_MAX) || !::SetFilePointerEx(m_file, zero, &was, FILE_CURRENT) ||
        !::SetFilePointerEx(m_file, at, nullptr, FILE_BEGIN) || !::SetEndOfFile(m_file) ||
        !::SetFilePointerEx(m_file, was, nullptr, FILE_BEGIN))
      Fail("cannot set its length");
  }

  void Seek(int64_t offset, SeekFrom from) override {
    Check();
    LARGE_INTEGER by;
    by.QuadPart = offset;
    if (!::SetFilePointerEx(m_file, by, nullptr, from == SeekFrom::kBegin ? FILE_BEGIN : FILE_CURRENT))
      Fail("cannot seek in it");
  }

  void Write(const void* data, size_t size) override {
    Check();
    if (!WriteWhole(m_file, data, size)) Fail("cannot write it");
  }

  void Close() override {
    Check();
    FILE_BASIC_INFO basic = {};  // times of 0 stay as they are
    basic.FileAttributes = m_attributes;
    if (!::SetFileInformationByHandle(m_file, FileBasicInfo, &basic, sizeof basic)) Fail("cannot set its attributes");
    if (!::FlushFileBuffers(m_file)) Fail("cannot write it to the disk");
    if (m_markedForDeletion && !SetDeleteOnClose(m_file, false)) Fail("cannot keep it");
    const HANDLE file = m_file;
    m_file = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(file)) Fail("cannot close it");
    if (!::MoveFileExA(m_temporary.c_str(), m_target.GetString(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      Fail("cannot put it in place");
    m_committed = true;
  }

 private:
  void Check() {
    if (m_file == INVALID_HANDLE_VALUE) throw FileError(m_target, "the file is closed");
  }
  // A failed file takes no more calls.
  [[noreturn]] void Fail(const char* what) {
    const DWORD code = ::GetLastError();
    if (m_file != INVALID_HANDLE_VALUE) {
      ::CloseHandle(m_file);
      m_file = INVALID_HANDLE_VALUE;
    }
    throw FileError(m_target, WindowsErrorText(what, code));
  }

  CString m_target;
  std::string m_temporary;
  HANDLE m_file;
  bool m_markedForDeletion;
  DWORD m_attributes;
  bool m_committed = false;
};

// A device or pipe the user named: the bytes go out as they are written.
class WindowsStream : public WritableFile {
 public:
  WindowsStream(CString target, HANDLE handle) : m_target(std::move(target)), m_handle(handle) {}
  ~WindowsStream() override {
    if (m_handle != INVALID_HANDLE_VALUE) ::CloseHandle(m_handle);
  }

  void SetLength(uint64_t) override { throw FileError(m_target, "cannot set its length: it is a stream"); }
  void Seek(int64_t, SeekFrom) override { throw FileError(m_target, "cannot seek in it: it is a stream"); }

  void Write(const void* data, size_t size) override {
    if (m_handle == INVALID_HANDLE_VALUE) throw FileError(m_target, "the file is closed");
    if (!WriteWhole(m_handle, data, size)) Fail("cannot write to it");
  }

  void Close() override {
    if (m_handle == INVALID_HANDLE_VALUE) throw FileError(m_target, "the file is closed");
    const HANDLE handle = m_handle;
    m_handle = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(handle)) Fail("cannot write to it");
  }

 private:
  [[noreturn]] void Fail(const char* what) {
    const DWORD code = ::GetLastError();
    if (m_handle != INVALID_HANDLE_VALUE) ::CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
    throw FileError(m_target, WindowsErrorText(what, code));
  }

  CString m_target;
  HANDLE m_handle;
};

}  // namespace

std::unique_ptr<WritableFile> WindowsFileSystem::Create(const CString& path) {
  const std::string target = path.GetString();
  CheckLength(path, target);
  const size_t separator = target.find_last_of("\\/");
  const std::string folder = separator == std::string::npos ? std::string() : target.substr(0, separator + 1);
  const std::string name = separator == std::string::npos ? target : target.substr(separator + 1);
  if (name.empty()) throw FileError(path, "cannot create it: the path names a folder, not a file");
  DWORD attributes = ::GetFileAttributesA(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    attributes = FILE_ATTRIBUTE_NORMAL;
  } else {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) throw FileError(path, "cannot create it: a folder has that name");
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) throw FileError(path, "cannot replace it: it is read-only");
    attributes &= FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
  }
  // A random hidden name beside the target, which nobody can prepare a file
  // under; CREATE_NEW never takes over a file that is already there.
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned int high = 0, low = 0;
    if (rand_s(&high) != 0 || rand_s(&low) != 0)
      throw FileError(path, "cannot create it: the system gives no random name for its temporary file");
    char unique[40];
    std::snprintf(unique, sizeof unique, "~pp%08x%08x.tmp", high, low);
    const std::string temporary = folder + unique;
    CheckLength(path, temporary);
    const HANDLE file = ::CreateFileA(temporary.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      const bool marked = SetDeleteOnClose(file, true);
      try {
        return std::make_unique<WindowsWritableFile>(path, temporary, file, marked, attributes);
      } catch (...) {  // exhausted memory: the marked temporary goes with its handle
        ::CloseHandle(file);
        if (!marked) ::DeleteFileA(temporary.c_str());
        throw;
      }
    }
    const DWORD code = ::GetLastError();
    if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS)
      throw FileError(path, WindowsErrorText("cannot create it", code));
  }
  throw FileError(path, "cannot create it: no free name for its temporary file in its folder");
}

std::unique_ptr<WritableFile> WindowsFileSystem::CreateOutput(const CString& path) {
  const std::string target = path.GetString();
  CheckLength(path, target);
  // A device (NUL, CON, COM1) or a pipe is opened where it is; a file on a
  // disk is written like any other.
  const HANDLE stream = ::CreateFileA(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (stream != INVALID_HANDLE_VALUE) {
    if (::GetFileType(stream) != FILE_TYPE_DISK) {
      try {
        return std::make_unique<WindowsStream>(path, stream);
      } catch (...) {
        ::CloseHandle(stream);
        throw;
      }
    }
    ::CloseHandle(stream);
  }
  return Create(path);
}

std::unique_ptr<TextReader> WindowsFileSystem::OpenText(const CString& path, size_t limit) {
  std::string text;
  if (path.IsEmpty() || !windows::ReadRegularFile(path.GetString(), limit, &text, nullptr)) return nullptr;
  return std::make_unique<TextLines>(std::move(text));
}

bool WindowsFileSystem::ReadBinary(const CString& path, size_t limit, std::vector<uint8_t>* bytes,
                                   std::string* reason) {
  if (path.IsEmpty()) {
    if (reason != nullptr) *reason = "no file is named";
    return false;
  }
  return windows::ReadRegularFile(path.GetString(), limit, bytes, reason);
}

bool WindowsFileSystem::IsFolder(const CString& path) {
  if (path.IsEmpty()) return false;
  const DWORD attributes = ::GetFileAttributesA(path.GetString());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace pp
