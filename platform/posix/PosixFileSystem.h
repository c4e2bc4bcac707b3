// Files on a POSIX system. A program file is written to a temporary file in
// its target's folder and renamed over the target only when Close succeeds
// (after fsync), so the target is either the old file or the complete new
// one.
#ifndef PPDRIVER_PLATFORM_POSIX_POSIXFILESYSTEM_H
#define PPDRIVER_PLATFORM_POSIX_POSIXFILESYSTEM_H

#include "platform/FileSystem.h"

namespace pp {

class PosixFileSystem : public FileSystem {
 public:
  // Null when the temporary file cannot be created in the target's folder
  // (missing folder, no access), or when the target exists and is not a
  // regular file this user may write.
  std::unique_ptr<WritableFile> Create(const CString& path) override;
  std::unique_ptr<TextReader> OpenText(const CString& path) override;
  bool ReadBinary(const CString& path, std::vector<uint8_t>* bytes) override;
  bool IsFolder(const CString& path) override;
};

}  // namespace pp

#endif
