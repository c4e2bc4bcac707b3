#include "platform/posix/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace pp {

namespace {

std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// The folder part of `path` as the OS reads it ("/" separates), and the name.
void SplitPath(const std::string& path, std::string* folder, std::string* name) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    *folder = ".";
    *name = path;
  } else {
    *folder = slash == 0 ? "/" : path.substr(0, slash);
    *name = path.substr(slash + 1);
  }
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

class PosixWritableFile : public WritableFile {
 public:
  PosixWritableFile(CString target, std::string folder, std::string temporary, int fd)
      : m_target(std::move(target)), m_folder(std::move(folder)), m_temporary(std::move(temporary)), m_fd(fd) {}

  ~PosixWritableFile() override {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_committed) ::unlink(m_temporary.c_str());
  }

  void SetLength(uint64_t length) override {
    Check();
    if (length > static_cast<uint64_t>(INT64_MAX) || ::ftruncate(m_fd, static_cast<off_t>(length)) != 0)
      Fail("cannot set the file length");
  }

  void Seek(int64_t offset, SeekFrom from) override {
    Check();
    if (::lseek(m_fd, static_cast<off_t>(offset), from == SeekFrom::kBegin ? SEEK_SET : SEEK_CUR) < 0)
      Fail("cannot seek");
  }

  void Write(const void* data, size_t size) override {
    Check();
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
      const ssize_t n = ::write(m_fd, bytes, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) Fail("cannot write");
      bytes += n;
      size -= static_cast<size_t>(n);
    }
  }

  void Close() override {
    Check();
    const int fd = m_fd;
    m_fd = -1;
    if (::fsync(fd) != 0) {
      const int saved = errno;
      ::close(fd);
      errno = saved;
      Fail("cannot flush");
    }
    if (::close(fd) != 0) Fail("cannot close");
    if (::rename(m_temporary.c_str(), m_target.GetString()) != 0) Fail("cannot replace");
    m_committed = true;
    SyncFolder(m_folder);
  }

 private:
  void Check() {
    if (m_fd < 0) throw FileError(m_target, "file is closed");
  }
  [[noreturn]] void Fail(const char* what) { throw FileError(m_target, SystemError(what)); }

  CString m_target;
  std::string m_folder;
  std::string m_temporary;
  int m_fd;
  bool m_committed = false;
};

class PosixTextReader : public TextReader {
 public:
  explicit PosixTextReader(std::FILE* file) : m_file(file) {}
  ~PosixTextReader() override { std::fclose(m_file); }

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

std::unique_ptr<WritableFile> PosixFileSystem::Create(const CString& path) {
  const std::string target = path.GetString();
  std::string folder, name;
  SplitPath(target, &folder, &name);
  if (name.empty()) return nullptr;
  struct stat st;
  if (::stat(target.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || ::access(target.c_str(), W_OK) != 0))
    return nullptr;
  // A unique hidden name beside the target; O_EXCL never takes over a file
  // that is already there.
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temporary = folder + "/." + name + "." + std::to_string(::getpid()) + "." +
                                  std::to_string(++counter) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      try {
        return std::make_unique<PosixWritableFile>(path, folder, temporary, fd);
      } catch (...) {  // out of memory: no temporary stays behind
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
      }
    }
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

std::unique_ptr<TextReader> PosixFileSystem::OpenText(const CString& path) {
  if (IsFolder(path)) return nullptr;
  std::FILE* file = std::fopen(path.GetString(), "rb");
  if (file == nullptr) return nullptr;
  return std::make_unique<PosixTextReader>(file);
}

bool PosixFileSystem::ReadBinary(const CString& path, std::vector<uint8_t>* bytes) {
  const int fd = ::open(path.GetString(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::vector<uint8_t> data;
  uint8_t buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;  // also a folder
    if (n <= 0) break;
    data.insert(data.end(), buffer, buffer + n);
  }
  ::close(fd);
  if (ok) *bytes = std::move(data);
  return ok;
}

bool PosixFileSystem::IsFolder(const CString& path) {
  struct stat st;
  return !path.IsEmpty() && ::stat(path.GetString(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace pp
