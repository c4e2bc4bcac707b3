#include "platform/posix/PosixUserStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/posix/RegularFileRead.h"

namespace pp {

namespace {


// A key part or value name that stays inside its folder.
bool IsSafeName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

bool IsFolderPath(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Six random letters and digits for a temporary name.
std::string RandomTag() {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[6] = {};
  if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    static unsigned counter = 0;
    const unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter;
    for (size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(seed >> (4 * i));
  }
  std::string tag;
  for (unsigned char c : random) tag.push_back(kChars[c % (sizeof kChars - 1)]);
  return tag;
}

// Writes all `size` bytes. False when a write fails (errno says why) or
// takes nothing without an error (`tookNone` is then set: errno says nothing).
bool WriteAll(int fd, const char* data, size_t size, bool* tookNone) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      *tookNone = true;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Flushes the folder's entries, so a rename in it survives a crash.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return synced;
}

// The failure at `path` for errno's value: "`path`: the system's text".
Status Failed(const std::string& path, const char* call) {
  const int saved = errno;
  return Status::FileFailure(path.c_str(), "", call, std::strerror(saved), saved);
}

// Whether the regular file `path` holds exactly these bytes. Such a value is
// already stored for good (every store syncs it), so it need not be written.
bool HoldsExactly(const std::string& path, const void* data, size_t size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(size);
  if (same && size > 0) {
    std::vector<char> bytes(size);
    same = ::pread(fd, bytes.data(), size, 0) == static_cast<ssize_t>(size) &&
           std::memcmp(bytes.data(), data, size) == 0;
  }
  ::close(fd);
  return same;
}

// The lock files this process holds, by path: dialogs of one process take
// turns on one thread, so a second holder shares the lock instead of
// waiting for itself.
struct HeldLockFile {
  int fd;
  int holders;
};
std::mutex g_lockMutex;
std::map<std::string, HeldLockFile> g_heldLocks;

class PosixLock : public UserStoreLock {
 public:
  explicit PosixLock(std::string path) : m_path(std::move(path)) {}
  ~PosixLock() override {
    if (!m_holding) return;
    std::lock_guard<std::mutex> guard(g_lockMutex);
    const auto held = g_heldLocks.find(m_path);
    if (held == g_heldLocks.end() || --held->second.holders > 0) return;
    ::close(held->second.fd);  // lets go of the lock
    g_heldLocks.erase(held);
  }

  // Set once the lock is counted in g_heldLocks.
  bool m_holding = false;

 private:
  std::string m_path;
};

// Whether `name` is that of a value's temporary: ".VALUE.XXXXXX", six
// letters or digits after the value's name.
bool IsTemporaryName(const char* name) {
  const size_t length = std::strlen(name);
  if (length < 9 || name[0] != '.' || name[length - 7] != '.') return false;
  for (size_t i = length - 6; i < length; ++i) {
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

// Removes what a process killed between naming a value's new file and
// renaming it into place left in `folder`. Only a holder of the key's lock
// calls this, so no other process is storing there at the time.
void RemoveAbandonedTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    struct stat st;
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// Opens (creating it when needed) and locks the file `path`, trying until
// `timeoutMs` have passed. The first holder in this process also clears the
// key's folder of abandoned temporaries.
Status TakeLock(const std::string& path, int32_t timeoutMs, std::unique_ptr<UserStoreLock>* lock) {
  auto holder = std::make_unique<PosixLock>(path);
  std::lock_guard<std::mutex> guard(g_lockMutex);
  const auto held = g_heldLocks.find(path);
  if (held != g_heldLocks.end()) {
    ++held->second.holders;
    holder->m_holding = true;
    *lock = std::move(holder);
    return Status();
  }
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    // A lock file the user may only read still locks. When there is none,
    // the first refusal is the reason: the folder does not let it be made.
    const int refused = errno;
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) errno = refused;
  }
  if (fd < 0) return Failed(path, "open");
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      const Status failed = Failed(path, "flock");
      ::close(fd);
      return failed;
    }
    if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(timeoutMs)) {
      const int32_t seconds = (timeoutMs + 999) / 1000;
      ::close(fd);
      return Status::FileFailure(path.c_str(), "", "flock",
                                 "held by another program for more than " + std::to_string(seconds) +
                                     (seconds == 1 ? " second" : " seconds"),
                                 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  try {
    g_heldLocks.emplace(path, HeldLockFile{fd, 1});
  } catch (...) {
    ::close(fd);
    throw;
  }
  holder->m_holding = true;
  RemoveAbandonedTemporaries(path.substr(0, path.rfind('/')));
  *lock = std::move(holder);
  return Status();
}

class PosixKey : public UserStoreKey {
 public:
  explicit PosixKey(std::string folder) : m_folder(std::move(folder)) {}

  bool Read(const char* name, std::string* data) override {
    if (name == nullptr || !IsSafeName(name)) return false;
    return posix::ReadRegularFile(m_folder + "/" + name, kUserStoreValueLimit, data, nullptr);
  }

  // Writes the bytes into a new file of the key's folder and renames it over
  // the value, so a reader sees the old bytes or the new ones, never a mix.
  // The new file has no name while it is written (O_TMPFILE), so a process
  // killed while storing leaves nothing behind; it is linked under a hidden
  // temporary name just before the rename. (Where the file system has no
  // unnamed files, it carries that name from the start.) The bytes are synced
  // before the rename and the folder after it, so a value once stored is never
  // lost or turned back by a crash. A value that already holds the bytes is
  // left alone: a store of unchanged values costs no sync.
  Status Write(const char* name, const void* data, size_t size) override {
    if (name == nullptr || !IsSafeName(name) || (data == nullptr && size > 0))
      return Status::FileFailure(m_folder.c_str(), "", "write", "not a value name", 0);
    const std::string target = m_folder + "/" + name;
    if (HoldsExactly(target, data, size)) return Status();
    // The temporary name (a mkstemp pattern until the file has one).
    std::string temporary = m_folder + "/." + name + ".XXXXXX";
    int fd = ::open(m_folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    const bool unnamed = fd >= 0;
    if (!unnamed && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) fd = ::mkstemp(temporary.data());
    if (fd < 0) return Failed(target, "create");
    bool named = !unnamed;
    int error = 0;
    bool tookNone = false;
    if (!WriteAll(fd, static_cast<const char*>(data), size, &tookNone) || ::fsync(fd) != 0) error = errno;
    if (error == 0 && !tookNone && unnamed) {
      char self[64];
      std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
      for (int attempt = 0; attempt < 16 && !named; ++attempt) {
        temporary = m_folder + "/." + name + "." + RandomTag();
        if (::linkat(AT_FDCWD, self, AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) named = true;
        else if (errno != EEXIST) break;
      }
      if (!named) error = errno;
    }
    if (::close(fd) != 0 && error == 0 && !tookNone) error = errno;
    if (error == 0 && !tookNone && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (tookNone) {
      if (named) ::unlink(temporary.c_str());
      return Status::FileFailure(target.c_str(), "", "write", "the system took none of the bytes", 0);
    }
    if (error != 0) {
      if (named) ::unlink(temporary.c_str());
      errno = error;
      return Failed(target, "write");
    }
    if (!SyncFolder(m_folder)) return Failed(m_folder, "fsync of its folder");
    return Status();
  }

 private:
  std::string m_folder;
};

}  // namespace

PosixUserStore::PosixUserStore(std::string root) : m_root(std::move(root)) {}

std::string PosixUserStore::RootFromEnvironment() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return config;
  // A relative HOME would put the store below whatever folder the process
  // runs in: it is ignored, as a relative XDG_CONFIG_HOME is.
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config";
  return std::string();
}

bool PosixUserStore::KeyFolder(const CString& path, std::string* folder, std::string* why) const {
  std::string result = m_root.empty() ? RootFromEnvironment() : m_root;
  if (result.empty()) {
    if (why != nullptr) *why = "the per-user store has no folder: neither XDG_CONFIG_HOME nor HOME is an absolute path";
    return false;
  }
  const std::string text = path.GetString();
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\\', start);
    const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!IsSafeName(part)) {
      if (why != nullptr) *why = std::string(path.GetString()) + ": no key path of the per-user store";
      return false;
    }
    result += "/" + part;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  *folder = std::move(result);
  return true;
}

std::unique_ptr<UserStoreKey> PosixUserStore::OpenKey(const CString& path, bool forWrite) {
  std::string folder;
  if (!KeyFolder(path, &folder) || !IsFolderPath(folder)) return nullptr;
  if (::access(folder.c_str(), (forWrite ? W_OK : R_OK) | X_OK) != 0) return nullptr;
  return std::make_unique<PosixKey>(std::move(folder));
}

Status PosixUserStore::Lock(const CString& path, int32_t timeoutMs, std::unique_ptr<UserStoreLock>* lock) {
  lock->reset();
  std::string folder;
  if (!KeyFolder(path, &folder) || !IsFolderPath(folder)) return Status();
  return TakeLock(folder + "/" + kLockFileName, timeoutMs, lock);
}

Status PosixUserStore::CreateKey(const CString& path) {
  std::string folder, why;
  if (!KeyFolder(path, &folder, &why)) return Status::Failure(why.c_str());
  // Every level from the first "/" after the root's own start.
  for (size_t at = folder.find('/', 1); ; at = folder.find('/', at + 1)) {
    const std::string level = folder.substr(0, at);
    if (!level.empty() && ::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) {
      const int error = errno;
      return Status::FileFailure(level.c_str(), "cannot be created", "mkdir", std::strerror(error), error);
    }
    if (at == std::string::npos) break;
  }
  if (!IsFolderPath(folder))
    return Status::FileFailure(folder.c_str(), "cannot be created", "mkdir", "something that is no folder has that name", 0);
  return Status();
}

}  // namespace pp
