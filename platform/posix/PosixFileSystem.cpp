#include "platform/posix/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/TextLines.h"
#include "platform/posix/RegularFileRead.h"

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

std::string HiddenName(uint32_t tag) {
  char text[32];
  std::snprintf(text, sizeof text, ".ppd%08x.tmp", static_cast<unsigned>(tag));
  return text;
}

// The hidden name a new file for `name` is given first (FNV-1a of the name).
std::string HiddenNameFor(const std::string& name) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return HiddenName(hash);
}

// Another hidden name, for when the first is taken by a writer at work.
std::string RandomHiddenName() {
  uint32_t tag = 0;
  if (::getrandom(&tag, sizeof tag, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof tag)) {
    static uint32_t counter = 0;
    tag = static_cast<uint32_t>(::getpid()) * 2654435761u + ++counter;
  }
  return HiddenName(tag);
}

// Removes the hidden file `hidden` of `folder` when no writer holds its lock:
// it was left by a process that was killed after linking it and before
// renaming it over its target.
void RemoveAbandoned(int folder, const std::string& hidden) {
  const int fd = ::openat(folder, hidden.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat held, named;
  if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::fstatat(folder, hidden.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
      named.st_ino == held.st_ino)
    ::unlinkat(folder, hidden.c_str(), 0);
  ::close(fd);
}

// Closes a descriptor at the end of its scope unless it was released.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : m_fd(fd) {}
  ~Descriptor() { reset(-1); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }
  void reset(int fd) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
  }
  int release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
  }

 private:
  int m_fd;
};

// Unnamed files can be linked into a folder through /proc/self/fd.
bool CanLinkUnnamedFiles() {
  static const bool available = ::access("/proc/self/fd", X_OK) == 0;
  return available;
}

class PosixWritableFile : public WritableFile {
 public:
  // `hidden` is the name the file already has; empty for an unnamed file.
  PosixWritableFile(CString target, int folder, std::string name, int fd, std::string hidden, bool replacing)
      : m_target(std::move(target)),
        m_folder(folder),
        m_name(std::move(name)),
        m_fd(fd),
        m_hidden(std::move(hidden)),
        m_named(!m_hidden.empty()),
        m_replacing(replacing) {}

  ~PosixWritableFile() override {
    // Unlinked while the lock is held, so nobody takes it for abandoned.
    if (!m_committed && m_named) ::unlinkat(m_folder, m_hidden.c_str(), 0);
    if (m_fd >= 0) ::close(m_fd);
    ::close(m_folder);
  }

  void SetLength(uint64_t length) override {
    Check();
    if (length > static_cast<uint64_t>(INT64_MAX)) {
      errno = EFBIG;
      Fail("cannot set its length");
    }
    if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0) Fail("cannot set its length");
  }

  void Seek(int64_t offset, SeekFrom from) override {
    Check();
    if (::lseek(m_fd, static_cast<off_t>(offset), from == SeekFrom::kBegin ? SEEK_SET : SEEK_CUR) < 0)
      Fail("cannot seek in it");
  }

  void Write(const void* data, size_t size) override {
    Check();
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
      const ssize_t n = ::write(m_fd, bytes, size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail("cannot write it");
      // No error, yet nothing taken: errno holds nothing about this call.
      if (n == 0) Broken("cannot write it: the system took none of the bytes");
      bytes += n;
      size -= static_cast<size_t>(n);
    }
  }

  void Close() override {
    Check();
    if (::fsync(m_fd) != 0) Fail("cannot write it to the disk");
    if (!m_named) Link();
    if (!m_committed) {
      if (::renameat(m_folder, m_hidden.c_str(), m_folder, m_name.c_str()) != 0) Fail("cannot put it in place");
      m_committed = true;
    }
    // The program is in place now; what follows decides whether it is known
    // to survive a power loss.
    const int fd = m_fd;
    m_fd = -1;
    if (::fsync(m_folder) != 0) {
      const int saved = errno;
      ::close(fd);
      errno = saved;
      Fail("the new file is in place, but not known to survive a power loss: its folder cannot be synced");
    }
    if (::close(fd) != 0) Fail("the new file is in place, but not known to survive a power loss: cannot close it");
  }

 private:
  // Gives the unnamed file a name: the target's own when there is no file of
  // that name (then it is in place at once), otherwise a hidden one to rename
  // over the target.
  void Link() {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", m_fd);
    auto link = [&](const std::string& as) {
      return ::linkat(AT_FDCWD, self, m_folder, as.c_str(), AT_SYMLINK_FOLLOW) == 0;
    };
    if (!m_replacing) {
      if (link(m_name)) {
        m_committed = true;
        return;
      }
      if (errno != EEXIST) Fail("cannot put it in place");
      // Someone created the target meanwhile: replace it like any other.
    }
    std::string hidden = HiddenNameFor(m_name);
    for (int attempt = 0; !link(hidden); ++attempt) {
      if (errno != EEXIST || attempt == 16) Fail("cannot put it in place");
      hidden = RandomHiddenName();
    }
    m_hidden.swap(hidden);  // no allocation once the name is taken
    m_named = true;
  }

  void Check() {
    if (m_fd < 0) throw FileError(m_target, "the file is closed");
  }
  [[noreturn]] void Fail(const char* what) { Broken(SystemError(what)); }
  // A failed file takes no more calls.
  [[noreturn]] void Broken(const std::string& what) {
    if (m_fd >= 0) {
      ::close(m_fd);
      m_fd = -1;
    }
    throw FileError(m_target, what);
  }

  CString m_target;
  int m_folder;
  std::string m_name;
  int m_fd;
  std::string m_hidden;
  bool m_named;
  bool m_replacing;
  bool m_committed = false;
};


}  // namespace

std::unique_ptr<WritableFile> PosixFileSystem::Create(const CString& path) {
  const std::string target = path.GetString();
  std::string folderPath, name;
  SplitPath(target, &folderPath, &name);
  if (name.empty()) throw FileError(path, "cannot create it: the path names a folder, not a file");
  Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) throw FileError(path, SystemError("cannot open its folder"));

  struct stat existing;
  const bool replacing = ::fstatat(folder.get(), name.c_str(), &existing, 0) == 0;
  if (replacing) {
    if (S_ISDIR(existing.st_mode)) throw FileError(path, "cannot create it: a folder has that name");
    if (!S_ISREG(existing.st_mode)) throw FileError(path, "cannot replace it: it is not a regular file");
    if (::faccessat(folder.get(), name.c_str(), W_OK, 0) != 0) throw FileError(path, SystemError("cannot replace it"));
  } else if (errno != ENOENT) {
    throw FileError(path, SystemError("cannot create it"));
  }

  const std::string hidden = HiddenNameFor(name);
  RemoveAbandoned(folder.get(), hidden);
  std::string named;  // the name the new file has while it is written; empty: none
  Descriptor file;
  if (CanLinkUnnamedFiles()) file.reset(::openat(folder.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
  // Where unnamed files are not to be had, a hidden name from the start.
  if (file.get() < 0 && (!CanLinkUnnamedFiles() || errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    std::string candidate = hidden;
    for (int attempt = 0; attempt < 16 && file.get() < 0; ++attempt) {
      file.reset(::openat(folder.get(), candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
      if (file.get() >= 0) named.swap(candidate);  // no allocation once the file exists
      else if (errno != EEXIST) break;
      else candidate = RandomHiddenName();
    }
  }
  if (file.get() < 0) throw FileError(path, SystemError("cannot create it"));
  try {
    // Held until the file is in place: tells a writer at work from an abandoned file.
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) throw FileError(path, SystemError("cannot lock it"));
    if (replacing) {
      // Owner and group first: changing them clears the set-id bits.
      if (::fchown(file.get(), existing.st_uid, existing.st_gid) != 0)
        (void)::fchown(file.get(), static_cast<uid_t>(-1), existing.st_gid);
      if (::fchmod(file.get(), existing.st_mode & 07777) != 0)
        throw FileError(path, SystemError("cannot give it the mode of the file it replaces"));
    }
    auto writable = std::make_unique<PosixWritableFile>(path, folder.get(), name, file.get(), named, replacing);
    folder.release();
    file.release();
    return writable;
  } catch (...) {  // a failure or exhausted memory: no named file stays behind
    if (!named.empty()) ::unlinkat(folder.get(), named.c_str(), 0);
    throw;
  }
}

std::unique_ptr<TextReader> PosixFileSystem::OpenText(const CString& path, size_t limit) {
  std::string text;
  if (path.IsEmpty() || !posix::ReadRegularFile(path.GetString(), limit, &text, nullptr)) return nullptr;
  return std::make_unique<TextLines>(std::move(text));
}

bool PosixFileSystem::ReadBinary(const CString& path, size_t limit, std::vector<uint8_t>* bytes, std::string* reason) {
  if (path.IsEmpty()) {
    if (reason != nullptr) *reason = "no file is named";
    return false;
  }
  return posix::ReadRegularFile(path.GetString(), limit, bytes, reason);
}

bool PosixFileSystem::IsFolder(const CString& path) {
  struct stat st;
  return !path.IsEmpty() && ::stat(path.GetString(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace pp
