// Files on a POSIX system.
//
// A file is written into a file without a name in its target's folder
// (O_TMPFILE), so a process killed at any moment leaves nothing behind, and
// it gets its name only when Close succeeds, after fsync: the target is
// either the earlier file or the complete new one. A new file is linked under
// the target's name; a file that replaces another is linked under a hidden
// name and renamed over the target. Where the folder's file system has no
// unnamed files, the new file is written under such a hidden name from the
// start. Hidden names are random (".ppd" and 16 hexadecimal digits of the
// system's random source, ".tmp"), created exclusively and never followed
// through a link, so nobody can prepare a file or a link under the name the
// writer will use; and the file renamed into place is checked to be the one
// written, so a file swapped in under the hidden name is never reported as
// written. The writing process holds a lock on its hidden file; a hidden file
// that nobody holds (left by a process killed between linking and renaming)
// is removed the first time a process writes into that folder.
//
// A new file gets the usual 0666 less the umask and belongs to the writing
// process. A file that replaces one of the process's own keeps its mode and
// its group (as far as the process may set it). A file that replaces another
// user's file still belongs to the writing process, never to that user; it
// keeps that file's group only when the process is a member of it, and its
// mode grants nobody more than the old file did: the writing process may read
// and write it, the group keeps its bits (those of everybody else when the
// group is not kept), everybody else keeps the right to read and to execute
// but not to write, and the set-user-ID, set-group-ID and sticky bits go.
#ifndef PPDRIVER_PLATFORM_POSIX_POSIXFILESYSTEM_H
#define PPDRIVER_PLATFORM_POSIX_POSIXFILESYSTEM_H

#include "platform/FileSystem.h"

namespace pp {

class PosixFileSystem : public FileSystem {
 public:
  // A failure when the folder is missing or cannot be written, or when the
  // target exists and is not a regular file this user may write (nor a
  // symbolic link, which is replaced).
  Status Create(const CString& path, std::unique_ptr<WritableFile>* file) override;
  Status CreateOutput(const CString& path, std::unique_ptr<WritableFile>* file) override;
  Status OpenText(const CString& path, size_t limit, std::unique_ptr<TextReader>* reader) override;
  Status ReadBinary(const CString& path, size_t limit, std::vector<uint8_t>* bytes) override;
  bool IsFolder(const CString& path) override;
};

}  // namespace pp

#endif
