#include "platform/posix/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#include "platform/TextLines.h"
#include "platform/posix/RegularFileRead.h"

namespace pp {

namespace {

// Ends an operation of this file layer: `what` could not be done to `path`
// in `call`, for `reason`. Caught where the operation returns its status.
[[noreturn]] void Throw(const CString& path, const std::string& what, const char* call, const std::string& reason,
                        int error = 0) {
  throw StatusError{Status::FileFailure(path, what, call, reason, error)};
}

// The same for the system's reason: `error`, errno's value.
[[noreturn]] void ThrowSystem(const CString& path, const char* what, const char* call, int error) {
  Throw(path, what, call, std::strerror(error), error);
}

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

// A hidden name: ".ppd", 16 hexadecimal digits, ".tmp", and the terminator.
constexpr size_t kHiddenNameSize = 4 + 16 + 4 + 1;
using HiddenName = char[kHiddenNameSize];

// A fresh hidden name from the system's random source, into `name` (no
// allocation: it is also made once a file has a name that must not stay).
// False when the system has no random bytes to give.
bool MakeHiddenName(HiddenName name) {
  uint64_t random = 0;
  size_t got = 0;
  while (got < sizeof random) {
    const ssize_t n = ::getrandom(reinterpret_cast<char*>(&random) + got, sizeof random - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  std::snprintf(name, kHiddenNameSize, ".ppd%016llx.tmp", static_cast<unsigned long long>(random));
  return true;
}

// Whether `name` is a hidden name of this layer: the random ones, and the
// shorter ones of eight digits that earlier versions derived from the target.
bool IsHiddenName(const char* name) {
  const size_t length = std::strlen(name);
  if ((length != 4 + 16 + 4 && length != 4 + 8 + 4) || std::strncmp(name, ".ppd", 4) != 0 ||
      std::strcmp(name + length - 4, ".tmp") != 0)
    return false;
  for (size_t i = 4; i < length - 4; ++i)
    if (std::strchr("0123456789abcdef", name[i]) == nullptr) return false;
  return true;
}

// Removes the hidden file `hidden` of `folder` when no writer holds its lock:
// it was left by a process that was killed after linking it and before
// renaming it over its target.
void RemoveAbandoned(int folder, const char* hidden) {
  const int fd = ::openat(folder, hidden, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat held, named;
  if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::fstatat(folder, hidden, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
      named.st_ino == held.st_ino)
    ::unlinkat(folder, hidden, 0);
  ::close(fd);
}

// A folder as this process has seen it: its device, inode and time of
// birth, which tells it from a later folder that gets the same inode; where
// the file system keeps no time of birth it is 0.
struct FolderIdentity {
  dev_t device;
  ino_t inode;
  int64_t bornSeconds;
  uint32_t bornNanoseconds;
  bool operator==(const FolderIdentity& other) const {
    return device == other.device && inode == other.inode && bornSeconds == other.bornSeconds &&
           bornNanoseconds == other.bornNanoseconds;
  }
};

bool IdentifyFolder(int folder, FolderIdentity* identity) {
  struct statx st;
  if (::statx(folder, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &st) != 0) return false;
  identity->device = makedev(st.stx_dev_major, st.stx_dev_minor);
  identity->inode = st.stx_ino;
  const bool born = (st.stx_mask & STATX_BTIME) != 0;
  identity->bornSeconds = born ? st.stx_btime.tv_sec : 0;
  identity->bornNanoseconds = born ? st.stx_btime.tv_nsec : 0;
  return true;
}

// Looks for abandoned hidden files in `folder` the first time this process
// writes there; a folder the process has looked in stays clear of them but
// for its own writers at work, whose files it never removes (they hold their
// locks). Only the last few folders are remembered.
void RemoveAbandonedOnce(int folder) {
  FolderIdentity identity;
  if (!IdentifyFolder(folder, &identity)) return;
  constexpr size_t kFoldersKept = 64;
  static std::mutex mutex;
  static FolderIdentity seen[kFoldersKept];
  static size_t count = 0;
  {
    std::lock_guard<std::mutex> lock(mutex);
    for (size_t i = 0; i < count && i < kFoldersKept; ++i) {
      if (seen[i] == identity) return;
    }
    seen[count++ % kFoldersKept] = identity;
  }
  // A copy of the folder's descriptor to list it with; the folder is only
  // ever reached by name relative to it, so the position they share is free.
  const int listed = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (listed < 0) return;
  DIR* entries = ::fdopendir(listed);
  if (entries == nullptr) {
    ::close(listed);
    return;
  }
  while (const struct dirent* entry = ::readdir(entries)) {
    if (IsHiddenName(entry->d_name)) RemoveAbandoned(folder, entry->d_name);
  }
  ::closedir(entries);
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

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// What a file of this kind is called in a message.
const char* KindName(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

// Whether the process belongs to group `group` by its own groups (not by
// the privilege to give a file any group).
bool IsMemberOf(gid_t group) {
  if (::getegid() == group) return true;
  gid_t groups[256];
  const int count = ::getgroups(256, groups);
  for (int i = 0; i < count; ++i)
    if (groups[i] == group) return true;
  return false;
}

// Gives the new file `fd` the owner, group and mode the replaced file `old`
// leaves it (see the header); a failure when the mode cannot be set.
void TakeOverFrom(const CString& path, int fd, const struct stat& old) {
  const bool own = old.st_uid == ::geteuid();
  // The group first: changing it clears the set-id bits.
  const bool groupKept = (own || IsMemberOf(old.st_gid)) && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
  const mode_t was = old.st_mode & 07777;
  mode_t mode = 0;
  if (own && groupKept) {
    mode = was;
  } else {
    const mode_t others = was & 0007;
    const mode_t group = groupKept ? was & 0070 : (was & 0070) & (others << 3);
    mode = (was & 0700) | group | others;
    if (!own) mode = (mode | 0600) & ~static_cast<mode_t>(groupKept ? 0002 : 0022);
  }
  if (::fchmod(fd, mode) != 0) ThrowSystem(path, "cannot give it the mode of the file it replaces", "create", errno);
}

// Writes all `size` bytes to `fd`: 0 when done, the system's errno when it
// refuses, -1 when it takes none of the bytes without an error (errno then
// holds nothing about the call).
int WriteWhole(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return -1;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

constexpr const char kNoneTaken[] = "the system took none of the bytes";

class PosixWritableFile : public WritableFile {
 public:
  // `hidden` is the name the file already has; empty for an unnamed file.
  PosixWritableFile(CString target, int folder, std::string name, int fd, const char* hidden, bool replacing)
      : m_target(std::move(target)),
        m_folder(folder),
        m_name(std::move(name)),
        m_fd(fd),
        m_named(hidden[0] != '\0'),
        m_replacing(replacing) {
    std::memcpy(m_hidden, hidden, kHiddenNameSize);
  }

  ~PosixWritableFile() override {
    // Unlinked while the lock is held, so nobody takes it for abandoned.
    if (!m_committed && m_named) ::unlinkat(m_folder, m_hidden, 0);
    if (m_fd >= 0) ::close(m_fd);
    ::close(m_folder);
  }

  Status SetLength(uint64_t length) override {
    return Attempt([&] {
      Check("set length");
      if (length > static_cast<uint64_t>(INT64_MAX)) {
        errno = EFBIG;
        Fail("cannot set its length", "set length");
      }
      if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0) Fail("cannot set its length", "set length");
    });
  }

  Status Seek(int64_t offset, SeekFrom from) override {
    return Attempt([&] {
      Check("seek");
      if (::lseek(m_fd, static_cast<off_t>(offset), from == SeekFrom::kBegin ? SEEK_SET : SEEK_CUR) < 0)
        Fail("cannot seek in it", "seek");
    });
  }

  Status Write(const void* data, size_t size) override {
    return Attempt([&] {
      Check("write");
      const int error = WriteWhole(m_fd, data, size);
      if (error > 0) {
        errno = error;
        Fail("cannot write it", "write");
      }
      if (error < 0) Broken("cannot write it", "write", kNoneTaken, 0);
      m_synced = false;
      StartWriteBack(size);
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
  // Gives the unnamed file a name: the target's own when there is no file of
  // that name (then it is in place at once), otherwise a hidden one to rename
  // over the target.
  void Link() {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", m_fd);
    auto link = [&](const char* as) { return ::linkat(AT_FDCWD, self, m_folder, as, AT_SYMLINK_FOLLOW) == 0; };
    if (!m_replacing) {
      if (link(m_name.c_str())) {
        m_committed = true;
        return;
      }
      if (errno != EEXIST) Fail("cannot put it in place", "link");
      // Someone created the target meanwhile: replace it like any other.
    }
    for (int attempt = 0;; ++attempt) {
      if (!MakeHiddenName(m_hidden)) Fail("cannot make a name for it", "link");
      if (link(m_hidden)) break;
      if (errno != EEXIST || attempt == 16) Fail("cannot put it in place", "link");
    }
    m_named = true;
  }

  // Takes the file just renamed into place away again when it is not the
  // one written (`written`), as long as it still stands there.
  void RemoveForeign(const struct stat& written) {
    struct stat placed;
    if (::fstatat(m_folder, m_name.c_str(), &placed, AT_SYMLINK_NOFOLLOW) == 0 && !SameFile(written, placed))
      ::unlinkat(m_folder, m_name.c_str(), 0);
  }

  // A large file's bytes start on their way to the disk as soon as they are
  // written, while the caller makes the next ones: the sync at the close then
  // waits only for the last of them. Only a hint (the close's fsync decides
  // what is on the disk), so its failure is none of the file's.
  void StartWriteBack(size_t size) {
#ifdef SYNC_FILE_RANGE_WRITE
    constexpr size_t kWriteBackFrom = 256 * 1024;
    if (size >= kWriteBackFrom) ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)size;
#endif
  }

  void SyncBytes() {
    if (m_synced) return;
    if (::fsync(m_fd) != 0) Fail("cannot write it to the disk", "fsync");
    m_synced = true;
  }

  // Close: the file synced, named, in place and its folder synced.
  void Commit() {
    Check("close");
    SyncBytes();
    if (!m_named) Link();
    if (!m_committed) {
      if (::renameat(m_folder, m_hidden, m_folder, m_name.c_str()) != 0) Fail("cannot put it in place", "rename");
      m_committed = true;
      // Between linking the hidden name and renaming it, whoever may write
      // in the folder could have put a file of their own under that name.
      struct stat written, placed;
      if (::fstat(m_fd, &written) != 0 || ::fstatat(m_folder, m_name.c_str(), &placed, AT_SYMLINK_NOFOLLOW) != 0 ||
          !SameFile(written, placed)) {
        RemoveForeign(written);
        Broken("cannot put it in place", "rename",
               "another file was put under its hidden name before it was renamed; that file is not left at its name",
               0);
      }
    }
    // The program is in place now; what follows decides whether it is known
    // to survive a power loss.
    const int fd = m_fd;
    m_fd = -1;
    constexpr const char* kInPlace = "the new file is in place, but not known to survive a power loss";
    if (::fsync(m_folder) != 0) {
      const int saved = errno;
      ::close(fd);
      InPlace(std::string(kInPlace) + ": its folder cannot be synced", "fsync of its folder", saved);
    }
    if (::close(fd) != 0) InPlace(std::string(kInPlace) + ": cannot close it", "close", errno);
  }

  void Check(const char* call) {
    if (m_fd < 0) Throw(m_target, "the file is closed", call, "");
  }
  [[noreturn]] void Fail(const char* what, const char* call) {
    const int error = errno;
    Broken(what, call, std::strerror(error), error);
  }
  // A failed file takes no more calls.
  [[noreturn]] void Broken(const char* what, const char* call, const std::string& reason, int error) {
    if (m_fd >= 0) {
      ::close(m_fd);
      m_fd = -1;
    }
    Throw(m_target, what, call, reason, error);
  }
  // A failure after the file was put in place.
  [[noreturn]] void InPlace(const std::string& what, const char* call, int error) {
    throw StatusError{Status::FileFailure(m_target, what, call, std::strerror(error), error).MarkedInPlace()};
  }

  CString m_target;
  int m_folder;
  std::string m_name;
  int m_fd;
  HiddenName m_hidden;
  bool m_named;
  bool m_replacing;
  bool m_committed = false;
  bool m_synced = false;  // nothing written since the last sync
};

// A character device or a FIFO the user named, or the process's standard
// output or error: the bytes go out as they are written.
class PosixStream : public WritableFile {
 public:
  PosixStream(CString target, int fd) : m_target(std::move(target)), m_fd(fd) {}
  ~PosixStream() override {
    if (m_fd >= 0) ::close(m_fd);
  }

  Status SetLength(uint64_t) override {
    return Status::FileFailure(m_target, "cannot set its length", "set length", "it is a stream", 0);
  }
  Status Seek(int64_t, SeekFrom) override {
    return Status::FileFailure(m_target, "cannot seek in it", "seek", "it is a stream", 0);
  }

  Status Write(const void* data, size_t size) override {
    if (m_fd < 0) return Status::FileFailure(m_target, "the file is closed", "write", "", 0);
    const int error = WriteWhole(m_fd, data, size);
    if (error > 0) return Fail("write", std::strerror(error), error);
    if (error < 0) return Fail("write", kNoneTaken, 0);
    return Status();
  }

  Status Close() override {
    if (m_fd < 0) return Status::FileFailure(m_target, "the file is closed", "close", "", 0);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
      const int error = errno;
      return Fail("close", std::strerror(error), error);
    }
    return Status();
  }

 private:
  Status Fail(const char* call, const std::string& reason, int error) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    return Status::FileFailure(m_target, "cannot write to it", call, reason, error);
  }

  CString m_target;
  int m_fd;
};

// Opens the character device or FIFO `name` of `folder` as a stream; never
// waits for a reader of a FIFO, and never follows a link put there meanwhile.
std::unique_ptr<WritableFile> OpenStream(const CString& path, int folder, const std::string& name) {
  Descriptor fd(::openat(folder, name.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0 && errno == ENXIO) Throw(path, "cannot write to it", "create", "it is a FIFO that no process reads");
  if (fd.get() < 0) ThrowSystem(path, "cannot write to it", "create", errno);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) ThrowSystem(path, "cannot write to it", "create", errno);
  if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode))
    Throw(path, "cannot write to it", "create", "it was replaced while it was opened");
  // Opened without waiting; written like any stream, waiting while it is full.
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
    ThrowSystem(path, "cannot write to it", "create", errno);
  auto stream = std::make_unique<PosixStream>(path, fd.get());
  fd.release();
  return stream;
}

// The process's standard output or error when the link `name` of `folder`
// leads there; null otherwise.
std::unique_ptr<WritableFile> OwnStreamBehind(const CString& path, int folder, const std::string& name) {
  struct stat target;
  if (::fstatat(folder, name.c_str(), &target, 0) != 0) return nullptr;
  for (int stream : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat own;
    if (::fstat(stream, &own) != 0 || !SameFile(own, target)) continue;
    Descriptor fd(::fcntl(stream, F_DUPFD_CLOEXEC, 3));
    if (fd.get() < 0) ThrowSystem(path, "cannot write to it", "create", errno);
    auto writable = std::make_unique<PosixStream>(path, fd.get());
    fd.release();
    return writable;
  }
  return nullptr;
}

std::unique_ptr<WritableFile> Open(const CString& path, bool streams) {
  const std::string target = path.GetString();
  std::string folderPath, name;
  SplitPath(target, &folderPath, &name);
  if (name.empty()) Throw(path, "cannot create it", "create", "the path names a folder, not a file");
  Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) ThrowSystem(path, "cannot open its folder", "create", errno);

  struct stat existing;
  bool replacing = false;  // a regular file of that name is replaced
  if (::fstatat(folder.get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(existing.st_mode)) Throw(path, "cannot create it", "create", "a folder has that name");
    if (S_ISLNK(existing.st_mode)) {
      if (streams) {
        if (std::unique_ptr<WritableFile> own = OwnStreamBehind(path, folder.get(), name)) return own;
      }
      // The link is replaced, never written through; a link to something that
      // is no regular file is left alone.
      struct stat behind;
      if (::fstatat(folder.get(), name.c_str(), &behind, 0) == 0 && !S_ISREG(behind.st_mode))
        Throw(path, "cannot replace it", "create",
              std::string("it is a symbolic link to ") + KindName(behind.st_mode) + ", not to a regular file");
    } else if (!S_ISREG(existing.st_mode)) {
      if (streams && (S_ISCHR(existing.st_mode) || S_ISFIFO(existing.st_mode)))
        return OpenStream(path, folder.get(), name);
      Throw(path, "cannot replace it", "create", std::string("it is ") + KindName(existing.st_mode) + ", not a regular file");
    } else {
      if (::faccessat(folder.get(), name.c_str(), W_OK, 0) != 0)
        ThrowSystem(path, "cannot replace it", "create", errno);
      replacing = true;
    }
  } else if (errno != ENOENT) {
    ThrowSystem(path, "cannot create it", "create", errno);
  }

  RemoveAbandonedOnce(folder.get());
  HiddenName named = "";  // the name the new file has while it is written; empty: none
  Descriptor file;
  if (CanLinkUnnamedFiles()) file.reset(::openat(folder.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
  // Where unnamed files are not to be had, a hidden name from the start.
  if (file.get() < 0 && (!CanLinkUnnamedFiles() || errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    HiddenName candidate;
    for (int attempt = 0; attempt < 16 && file.get() < 0; ++attempt) {
      if (!MakeHiddenName(candidate)) ThrowSystem(path, "cannot make a name for it", "create", errno);
      file.reset(::openat(folder.get(), candidate, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
      if (file.get() >= 0) {
        std::memcpy(named, candidate, kHiddenNameSize);
      } else if (errno != EEXIST) {
        break;
      }
    }
  }
  if (file.get() < 0) ThrowSystem(path, "cannot create it", "create", errno);
  try {
    // Held until the file is in place: tells a writer at work from an abandoned file.
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) ThrowSystem(path, "cannot lock it", "create", errno);
    if (named[0] != '\0') {
      // Taken for abandoned before the lock was held: removed, perhaps replaced.
      struct stat own, now;
      if (::fstat(file.get(), &own) != 0 || ::fstatat(folder.get(), named, &now, AT_SYMLINK_NOFOLLOW) != 0 ||
          !SameFile(own, now)) {
        named[0] = '\0';
        Throw(path, "cannot create it", "create", "its hidden file was removed while it was being created");
      }
    }
    if (replacing) TakeOverFrom(path, file.get(), existing);
    auto writable = std::make_unique<PosixWritableFile>(path, folder.get(), name, file.get(), named, replacing);
    folder.release();
    file.release();
    return writable;
  } catch (...) {  // a failure or exhausted memory: no named file stays behind
    if (named[0] != '\0') ::unlinkat(folder.get(), named, 0);
    throw;
  }
}

// Reads `path` whole into `bytes` (a string or a byte vector).
template <class Bytes>
Status ReadWhole(const CString& path, size_t limit, Bytes* bytes) {
  std::string reason;
  if (path.IsEmpty()) {
    reason = "no file is named";
  } else if (posix::ReadRegularFile(path.GetString(), limit, bytes, &reason)) {
    return Status();
  }
  return Status::FileFailure(path, "cannot read it", "read", reason, 0);
}

}  // namespace

Status PosixFileSystem::Create(const CString& path, std::unique_ptr<WritableFile>* file) {
  file->reset();
  return Attempt([&] { *file = Open(path, false); });
}

Status PosixFileSystem::CreateOutput(const CString& path, std::unique_ptr<WritableFile>* file) {
  file->reset();
  return Attempt([&] { *file = Open(path, true); });
}

Status PosixFileSystem::OpenText(const CString& path, size_t limit, std::unique_ptr<TextReader>* reader) {
  reader->reset();
  std::string text;
  const Status read = ReadWhole(path, limit, &text);
  if (read.Ok()) *reader = std::make_unique<TextLines>(std::move(text));
  return read;
}

Status PosixFileSystem::ReadBinary(const CString& path, size_t limit, std::vector<uint8_t>* bytes) {
  return ReadWhole(path, limit, bytes);
}

bool PosixFileSystem::IsFolder(const CString& path) {
  struct stat st;
  return !path.IsEmpty() && ::stat(path.GetString(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace pp
