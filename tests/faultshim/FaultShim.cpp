// A preloaded library (LD_PRELOAD) that makes one chosen call of a program's
// file writing fail, or kills the program just before it, so that tests can
// fault every call of a real run in turn.
//
// It counts the calls that write files below the folder PPD_FAULT_UNDER, by
// kind:
//   open        an open for writing or creating (mkstemp too), or of a folder
//   write       a write to a regular file
//   fsync       fsync or fdatasync of a regular file
//   foldersync  fsync or fdatasync of a folder
//   rename      rename, renameat, renameat2 and linkat (giving a file its name)
//   close       close of a regular file (a failure comes after the file is
//               closed, as a late write error does)
// PPD_FAULT_KIND and PPD_FAULT_AT (from 1) choose the call; PPD_FAULT_ERRNO is
// ENOSPC, EIO, EACCES or EOPNOTSUPP (the call then fails with it and does
// nothing), ZERO
// (a write takes no bytes and reports no error), KILL (SIGKILL before the
// call) or SWAP (a rename or link succeeds, and then the file PPD_FAULT_SWAP
// is renamed over the name it gave, as another user of the folder could). At exit, and before a kill, the counts go to the
// file PPD_FAULT_LOG as lines "<kind> <count>", then "injected <kind> <path>"
// when the chosen call was reached.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum Kind { kOpen, kWrite, kFsync, kFolderSync, kRename, kClose, kKinds };
const char* const kKindNames[kKinds] = {"open", "write", "fsync", "foldersync", "rename", "close"};

struct Settings {
  std::string under;
  int kind = -1;
  long at = 0;
  int error = 0;  // 0 with `kill`
  bool kill = false;
  bool zero = false;
  bool swap = false;
  std::string swapWith;
  std::string log;
};

// Never destroyed: the log is written at exit, after other statics are gone.
const Settings& Config() {
  static const Settings& settings = *[] {
    Settings* made = new Settings;
    Settings& s = *made;
    if (const char* v = std::getenv("PPD_FAULT_UNDER")) s.under = v;
    if (const char* v = std::getenv("PPD_FAULT_LOG")) s.log = v;
    if (const char* v = std::getenv("PPD_FAULT_KIND"))
      for (int k = 0; k < kKinds; ++k)
        if (std::strcmp(v, kKindNames[k]) == 0) s.kind = k;
    if (const char* v = std::getenv("PPD_FAULT_AT")) s.at = std::atol(v);
    if (const char* v = std::getenv("PPD_FAULT_SWAP")) s.swapWith = v;
    if (const char* v = std::getenv("PPD_FAULT_ERRNO")) {
      const std::string e = v;
      s.error = e == "ENOSPC"       ? ENOSPC
                : e == "EIO"        ? EIO
                : e == "EACCES"     ? EACCES
                : e == "EOPNOTSUPP" ? EOPNOTSUPP
                                    : 0;
      s.kill = e == "KILL";
      s.zero = e == "ZERO";
      s.swap = e == "SWAP";
    }
    return made;
  }();
  return settings;
}

// The library writes on more than one thread: the counts are shared.
std::atomic<long> g_counts[kKinds];
std::string g_injected;  // "<kind> <path>" of the faulted call
thread_local bool g_inside = false;  // our own calls are not counted
bool g_swapNext = false;             // the chosen call gets SWAP

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

std::string FdPath(int fd) {
  char link[64], target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

std::string AtPath(int dirfd, const char* path) {
  if (path == nullptr) return std::string();
  if (path[0] == '/' ) return path;
  if (dirfd == AT_FDCWD) {
    char cwd[4096];
    return ::getcwd(cwd, sizeof cwd) != nullptr ? std::string(cwd) + "/" + path : std::string(path);
  }
  return FdPath(dirfd) + "/" + path;
}

void WriteLog() {
  const Settings& s = Config();
  if (s.log.empty()) return;
  std::FILE* f = std::fopen(s.log.c_str(), "w");
  if (f == nullptr) return;
  for (int k = 0; k < kKinds; ++k) std::fprintf(f, "%s %ld\n", kKindNames[k], g_counts[k].load());
  if (!g_injected.empty()) std::fprintf(f, "injected %s\n", g_injected.c_str());
  std::fclose(f);
}

struct LogAtExit {
  ~LogAtExit() {
    g_inside = true;
    WriteLog();
  }
} g_logAtExit;

// Counts a call of `kind` on `path`; true when it is to fail (errno set).
bool Fault(Kind kind, const std::string& path) {
  const Settings& s = Config();
  if (g_inside || s.under.empty() || path.compare(0, s.under.size(), s.under) != 0) return false;
  const long n = ++g_counts[kind];
  if (kind != s.kind || n != s.at) return false;
  g_inside = true;
  g_injected = std::string(kKindNames[kind]) + " " + path;
  if (s.kill) {
    WriteLog();
    ::kill(::getpid(), SIGKILL);
  }
  g_inside = false;
  g_swapNext = s.swap;
  errno = s.error;
  return s.error != 0 || s.zero;
}

// After a successful rename or link chosen for SWAP: puts the prepared file
// under the name it gave.
int AfterNaming(int result, int toDir, const char* to) {
  if (!g_swapNext || result != 0) return result;
  g_swapNext = false;
  g_inside = true;
  static auto renameNext = Next<int (*)(const char*, const char*)>("rename");
  renameNext(Config().swapWith.c_str(), AtPath(toDir, to).c_str());
  g_inside = false;
  return result;
}

bool IsWriteOpen(int flags) {
  return (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0 || (flags & O_TMPFILE) == O_TMPFILE ||
         (flags & O_DIRECTORY) != 0;
}

bool IsFolder(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegular(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

mode_t ModeArgument(int flags, va_list args) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  if (IsWriteOpen(flags) && Fault(kOpen, AtPath(AT_FDCWD, path))) return -1;
  static auto next = Next<int (*)(const char*, int, ...)>("open");
  return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  if (IsWriteOpen(flags) && Fault(kOpen, AtPath(AT_FDCWD, path))) return -1;
  static auto next = Next<int (*)(const char*, int, ...)>("open64");
  return next(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  if (IsWriteOpen(flags) && Fault(kOpen, AtPath(dirfd, path))) return -1;
  static auto next = Next<int (*)(int, const char*, int, ...)>("openat");
  return next(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  if (IsWriteOpen(flags) && Fault(kOpen, AtPath(dirfd, path))) return -1;
  static auto next = Next<int (*)(int, const char*, int, ...)>("openat64");
  return next(dirfd, path, flags, mode);
}

int mkstemp(char* pattern) {
  if (Fault(kOpen, AtPath(AT_FDCWD, pattern))) return -1;
  static auto next = Next<int (*)(char*)>("mkstemp");
  return next(pattern);
}

int mkostemp(char* pattern, int flags) {
  if (Fault(kOpen, AtPath(AT_FDCWD, pattern))) return -1;
  static auto next = Next<int (*)(char*, int)>("mkostemp");
  return next(pattern, flags);
}

ssize_t write(int fd, const void* data, size_t size) {
  if (!g_inside && IsRegular(fd) && Fault(kWrite, FdPath(fd))) return Config().zero ? 0 : -1;
  static auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
  return next(fd, data, size);
}

int fsync(int fd) {
  if (!g_inside && Fault(IsFolder(fd) ? kFolderSync : kFsync, FdPath(fd))) return -1;
  static auto next = Next<int (*)(int)>("fsync");
  return next(fd);
}

int fdatasync(int fd) {
  if (!g_inside && Fault(IsFolder(fd) ? kFolderSync : kFsync, FdPath(fd))) return -1;
  static auto next = Next<int (*)(int)>("fdatasync");
  return next(fd);
}

int rename(const char* from, const char* to) {
  if (Fault(kRename, AtPath(AT_FDCWD, to))) return -1;
  static auto next = Next<int (*)(const char*, const char*)>("rename");
  return AfterNaming(next(from, to), AT_FDCWD, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  if (Fault(kRename, AtPath(toDir, to))) return -1;
  static auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
  return AfterNaming(next(fromDir, from, toDir, to), toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  if (Fault(kRename, AtPath(toDir, to))) return -1;
  static auto next = Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  return AfterNaming(next(fromDir, from, toDir, to, flags), toDir, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  if (Fault(kRename, AtPath(toDir, to))) return -1;
  static auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
  return AfterNaming(next(fromDir, from, toDir, to, flags), toDir, to);
}

int close(int fd) {
  static auto next = Next<int (*)(int)>("close");
  if (g_inside || !IsRegular(fd)) return next(fd);
  const std::string path = FdPath(fd);
  if (!Fault(kClose, path)) return next(fd);
  const int error = errno;
  next(fd);
  errno = error;
  return -1;
}

}  // extern "C"
