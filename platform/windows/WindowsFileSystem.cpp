#include "platform/windows/WindowsFileSystem.h"

#include <windows.h>

#include <cstdio>
#include <string>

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

class WindowsWritableFile : public WritableFile {
 public:
  WindowsWritableFile(CString target, std::string temporary, HANDLE file, bool markedForDeletion)
      : m_target(std::move(target)), m_temporary(std::move(temporary)), m_file(file),
        m_markedForDeletion(markedForDeletion) {}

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
      Fail("cannot set the file length");
  }

  void Seek(int64_t offset, SeekFrom from) override {
    Check();
    LARGE_INTEGER by;
    by.QuadPart = offset;
    if (!::SetFilePointerEx(m_file, by, nullptr, from == SeekFrom::kBegin ? FILE_BEGIN : FILE_CURRENT))
      Fail("cannot seek");
  }

  void Write(const void* data, size_t size) override {
    Check();
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
      const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
      DWORD written = 0;
      if (!::WriteFile(m_file, bytes, chunk, &written, nullptr) || written == 0) Fail("cannot write");
      bytes += written;
      size -= written;
    }
  }

  void Close() override {
    Check();
    if (!::FlushFileBuffers(m_file)) Fail("cannot flush");
    if (m_markedForDeletion && !SetDeleteOnClose(m_file, false)) Fail("cannot keep the file");
    const HANDLE file = m_file;
    m_file = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(file)) Fail("cannot close");
    if (!::MoveFileExA(m_temporary.c_str(), m_target.GetString(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      Fail("cannot replace");
    m_committed = true;
  }

 private:
  void Check() {
    if (m_file == INVALID_HANDLE_VALUE) throw FileError(m_target, "file is closed");
  }
  [[noreturn]] void Fail(const char* what) { throw FileError(m_target, WindowsErrorText(what, ::GetLastError())); }

  CString m_target;
  std::string m_temporary;
  HANDLE m_file;
  bool m_markedForDeletion;
  bool m_committed = false;
};

class WindowsTextReader : public TextReader {
 public:
  explicit WindowsTextReader(std::FILE* file) : m_file(file) {}
  ~WindowsTextReader() override { std::fclose(m_file); }

  bool ReadLine(CString* line) override {
    std::string text;
    int c;
    bool any = false;
    while ((c = std::getc(m_file)) != EOF) {
      any = true;
      if (c == '\n') break;
      text.push_back(static_cast<char>(c));
    }
    if (!any) return false;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    *line = CString(text.data(), static_cast<int32_t>(text.size()));
    return true;
  }

 private:
  std::FILE* m_file;
};

}  // namespace

std::unique_ptr<WritableFile> WindowsFileSystem::Create(const CString& path) {
  const std::string target = path.GetString();
  CheckLength(path, target);
  const size_t separator = target.find_last_of("\\/");
  const std::string folder = separator == std::string::npos ? std::string() : target.substr(0, separator + 1);
  const std::string name = separator == std::string::npos ? target : target.substr(separator + 1);
  if (name.empty()) return nullptr;
  const DWORD attributes = ::GetFileAttributesA(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
    return nullptr;
  // A unique hidden name beside the target; CREATE_NEW never takes over a
  // file that is already there.
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char unique[40];
    std::snprintf(unique, sizeof unique, "~pp%lx.%x.tmp", static_cast<unsigned long>(::GetCurrentProcessId()),
                  ++counter);
    const std::string temporary = folder + unique;
    CheckLength(path, temporary);
    const HANDLE file = ::CreateFileA(temporary.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      const bool marked = SetDeleteOnClose(file, true);
      return std::make_unique<WindowsWritableFile>(path, temporary, file, marked);
    }
    if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) return nullptr;
  }
  return nullptr;
}

std::unique_ptr<TextReader> WindowsFileSystem::OpenText(const CString& path) {
  if (path.IsEmpty() || IsFolder(path)) return nullptr;
  std::FILE* file = std::fopen(path.GetString(), "rb");
  if (file == nullptr) return nullptr;
  return std::make_unique<WindowsTextReader>(file);
}

bool WindowsFileSystem::ReadBinary(const CString& path, std::vector<uint8_t>* bytes) {
  const HANDLE file = ::CreateFileA(path.GetString(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::vector<uint8_t> data;
  uint8_t buffer[65536];
  bool ok = true;
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    data.insert(data.end(), buffer, buffer + got);
  }
  ::CloseHandle(file);
  if (ok) *bytes = std::move(data);
  return ok;
}

bool WindowsFileSystem::IsFolder(const CString& path) {
  if (path.IsEmpty()) return false;
  const DWORD attributes = ::GetFileAttributesA(path.GetString());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace pp
