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

// Ends an operation of this file layer: `what` could not be done to `path`
// in `call`, for `reason`. Caught where the operation returns its status.
[[noreturn]] void Throw(const CString& path, const std::string& what, const char* call, const std::string& reason,
                        DWORD error = 0) {
  throw StatusError{Status::FileFailure(path, what, call, reason, static_cast<int32_t>(error))};
}

void CheckLength(const CString& shown, const std::string& path) {
  if (path.size() > static_cast<size_t>(kLongestWindowsPath))
    Throw(shown, "", "create",
          "the path is longer than " + std::to_string(kLongestWindowsPath) + " characters, which Windows cannot open");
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

  Status SetLength(uint64_t length) override {
    return Attempt([&] { ResizeTo(length); });
  }

  Status Seek(int64_t offset, SeekFrom from) override {
    return Attempt([&] {
      Check("seek");
      LARGE_INTEGER by;
      by.QuadPart = offset;
      if (!::SetFilePointerEx(m_file, by, nullptr, from == SeekFrom::kBegin ? FILE_BEGIN : FILE_CURRENT))
        Fail("cannot seek in it", "seek");
    });
  }

  Status Write(const void* data, size_t size) override {
    return Attempt([&] {
      Check("write");
      if (!WriteWhole(m_file, data, size)) Fail("cannot write it", "write");
      m_synced = false;
    });
  }

  Status Sync() override {
    return Attempt([&] {
      Check("fsync");
      SyncBytes();
    });
  }

  Status Close() override { return Attempt([&] { Commit(); }); }

 private:
  void ResizeTo(uint64_t length) {
    Check("set length");
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(length);
    LARGE_INTEGER was;
    const LARGE_INTEGER zero = {};
    if (length > static_cast<uint64_t>(INT64_MAX) || !::SetFilePointerEx(m_file, zero, &was, FILE_CURRENT) ||
        !::SetFilePointerEx(m_file, at, nullptr, FILE_BEGIN) || !::SetEndOfFile(m_file) ||
        !::SetFilePointerEx(m_file, was, nullptr, FILE_BEGIN))
      Fail("cannot set its length", "set length");
  }

  // The file's attributes set and its bytes flushed to the disk.
  void SyncBytes() {
    if (m_synced) return;
    FILE_BASIC_INFO basic = {};  // times of 0 stay as they are
    basic.FileAttributes = m_attributes;
    if (!::SetFileInformationByHandle(m_file, FileBasicInfo, &basic, sizeof basic))
      Fail("cannot set its attributes", "SetFileInformationByHandle");
    if (!::FlushFileBuffers(m_file)) Fail("cannot write it to the disk", "FlushFileBuffers");
    m_synced = true;
  }

  // Close: the file flushed, closed and moved into place.
  void Commit() {
    Check("close");
    SyncBytes();
    if (m_markedForDeletion && !SetDeleteOnClose(m_file, false)) Fail("cannot keep it", "SetFileInformationByHandle");
    const HANDLE file = m_file;
    m_file = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(file)) Fail("cannot close it", "close");
    if (!::MoveFileExA(m_temporary.c_str(), m_target.GetString(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      Fail("cannot put it in place", "rename");
    m_committed = true;
  }

  void Check(const char* call) {
    if (m_file == INVALID_HANDLE_VALUE) Throw(m_target, "the file is closed", call, "");
  }
  // A failed file takes no more calls.
  [[noreturn]] void Fail(const char* what, const char* call) {
    const DWORD code = ::GetLastError();
    if (m_file != INVALID_HANDLE_VALUE) {
      ::CloseHandle(m_file);
      m_file = INVALID_HANDLE_VALUE;
    }
    Throw(m_target, what, call, WindowsErrorReason(code), code);
  }

  CString m_target;
  std::string m_temporary;
  HANDLE m_file;
  bool m_markedForDeletion;
  DWORD m_attributes;
  bool m_committed = false;
  bool m_synced = false;  // nothing written since the last flush
};

// A device or pipe the user named: the bytes go out as they are written.
class WindowsStream : public WritableFile {
 public:
  WindowsStream(CString target, HANDLE handle) : m_target(std::move(target)), m_handle(handle) {}
  ~WindowsStream() override {
    if (m_handle != INVALID_HANDLE_VALUE) ::CloseHandle(m_handle);
  }

  Status SetLength(uint64_t) override {
    return Status::FileFailure(m_target, "cannot set its length", "set length", "it is a stream", 0);
  }
  Status Seek(int64_t, SeekFrom) override {
    return Status::FileFailure(m_target, "cannot seek in it", "seek", "it is a stream", 0);
  }

  Status Write(const void* data, size_t size) override {
    if (m_handle == INVALID_HANDLE_VALUE) return Status::FileFailure(m_target, "the file is closed", "write", "", 0);
    if (!WriteWhole(m_handle, data, size)) return Fail("write");
    return Status();
  }

  Status Close() override {
    if (m_handle == INVALID_HANDLE_VALUE) return Status::FileFailure(m_target, "the file is closed", "close", "", 0);
    const HANDLE handle = m_handle;
    m_handle = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(handle)) return Fail("close");
    return Status();
  }

 private:
  Status Fail(const char* call) {
    const DWORD code = ::GetLastError();
    if (m_handle != INVALID_HANDLE_VALUE) ::CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
    return Status::FileFailure(m_target, "cannot write to it", call, WindowsErrorReason(code),
                               static_cast<int32_t>(code));
  }

  CString m_target;
  HANDLE m_handle;
};

}  // namespace

namespace {

std::unique_ptr<WritableFile> Open(const CString& path) {
  const std::string target = path.GetString();
  CheckLength(path, target);
  const size_t separator = target.find_last_of("\\/");
  const std::string folder = separator == std::string::npos ? std::string() : target.substr(0, separator + 1);
  const std::string name = separator == std::string::npos ? target : target.substr(separator + 1);
  if (name.empty()) Throw(path, "cannot create it", "create", "the path names a folder, not a file");
  DWORD attributes = ::GetFileAttributesA(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    attributes = FILE_ATTRIBUTE_NORMAL;
  } else {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) Throw(path, "cannot create it", "create", "a folder has that name");
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) Throw(path, "cannot replace it", "create", "it is read-only");
    attributes &= FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
  }
  // A random hidden name beside the target, which nobody can prepare a file
  // under; CREATE_NEW never takes over a file that is already there.
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned int high = 0, low = 0;
    if (rand_s(&high) != 0 || rand_s(&low) != 0)
      Throw(path, "cannot create it", "create", "the system gives no random name for its temporary file");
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
      Throw(path, "cannot create it", "create", WindowsErrorReason(code), code);
  }
  Throw(path, "cannot create it", "create", "no free name for its temporary file in its folder");
}

// A device or a pipe at `path` as a stream; null for anything else.
std::unique_ptr<WritableFile> OpenStream(const CString& path) {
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
  return nullptr;
}

// Reads `path` whole into `bytes` (a string or a byte vector).
template <class Bytes>
Status ReadWhole(const CString& path, size_t limit, Bytes* bytes) {
  std::string reason;
  if (path.IsEmpty()) {
    reason = "no file is named";
  } else if (windows::ReadRegularFile(path.GetString(), limit, bytes, &reason)) {
    return Status();
  }
  return Status::FileFailure(path, "cannot read it", "read", reason, 0);
}

}  // namespace

Status WindowsFileSystem::Create(const CString& path, std::unique_ptr<WritableFile>* file) {
  file->reset();
  return Attempt([&] { *file = Open(path); });
}

Status WindowsFileSystem::CreateOutput(const CString& path, std::unique_ptr<WritableFile>* file) {
  file->reset();
  return Attempt([&] {
    *file = OpenStream(path);
    if (!*file) *file = Open(path);
  });
}

Status WindowsFileSystem::OpenText(const CString& path, size_t limit, std::unique_ptr<TextReader>* reader) {
  reader->reset();
  std::string text;
  const Status read = ReadWhole(path, limit, &text);
  if (read.Ok()) *reader = std::make_unique<TextLines>(std::move(text));
  return read;
}

Status WindowsFileSystem::ReadBinary(const CString& path, size_t limit, std::vector<uint8_t>* bytes) {
  return ReadWhole(path, limit, bytes);
}

bool WindowsFileSystem::IsFolder(const CString& path) {
  if (path.IsEmpty()) return false;
  const DWORD attributes = ::GetFileAttributesA(path.GetString());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace pp
