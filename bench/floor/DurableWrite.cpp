/*
 * Replaces a file through a dot-named temporary in the same folder, so a failure before the rename
 * leaves the target untouched.
 */
#include "DurableWrite.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace bench {

namespace {

bool SyncFolder(const char* folder) {
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}

}  // namespace

bool WriteDurably(const char* folder, const char* name, const void* data, size_t size) {
  char target[4096];
  char temporary[4096];
  // snprintf returns the full length needed, so 4096 or more means a cut-off path.
  if (snprintf(target, sizeof target, "%s/%s", folder, name) >= static_cast<int>(sizeof target) ||
      snprintf(temporary, sizeof temporary, "%s/.%s.floor", folder, name) >= static_cast<int>(sizeof temporary))
    return false;
  const int fd = open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // A short write counts as failure and is not resumed.
  const bool written = write(fd, data, size) == static_cast<ssize_t>(size) && fsync(fd) == 0;
  // close leads so that it runs even after a failed write.
  if (close(fd) != 0 || !written || rename(temporary, target) != 0) {
    unlink(temporary);
    return false;
  }
  return SyncFolder(folder);
}

}  // namespace bench
