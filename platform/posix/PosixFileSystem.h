// Files on a POSIX system.
//
// A program file is written into a file without a name in its target's folder
// (O_TMPFILE), so a process killed at any moment leaves nothing behind, and
// it gets its name only when Close succeeds, after fsync: the target is
// either the earlier file or the complete new one. A new file is linked under
// the target's name; a file that replaces another is linked under a short
// hidden name and renamed over the target. Where the folder's file system has
// no unnamed files, the new file is written under that short hidden name from
// the start. The hidden name is derived from the target's name and is only a
// few characters long, so every legal target name keeps room for it; the
// writing process holds a lock on it, and a hidden file that nobody holds (left
// by a process killed between linking and renaming) is removed the next time
// that program is written.
//
// The new file gets the mode, owner and group of the file it replaces, as far
// as the process may set them; a new file the usual 0666 less the umask.
#ifndef PPDRIVER_PLATFORM_POSIX_POSIXFILESYSTEM_H
#define PPDRIVER_PLATFORM_POSIX_POSIXFILESYSTEM_H

#include "platform/FileSystem.h"

namespace pp {

class PosixFileSystem : public FileSystem {
 public:
  // Throws FileError when the folder is missing or cannot be written, or
  // when the target exists and is not a regular file this user may write.
  std::unique_ptr<WritableFile> Create(const CString& path) override;
  std::unique_ptr<TextReader> OpenText(const CString& path, size_t limit) override;
  bool ReadBinary(const CString& path, size_t limit, std::vector<uint8_t>* bytes, std::string* reason) override;
  bool IsFolder(const CString& path) override;
};

}  // namespace pp

#endif
