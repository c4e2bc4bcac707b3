// Files on Windows. A program file is written to a temporary file of a
// random name in its target's folder, flushed (FlushFileBuffers) and moved over the target
// (MoveFileEx, REPLACE_EXISTING | WRITE_THROUGH) only when Close succeeds, so
// the target is either the old file or the complete new one. Files are read
// through the bounded reader of RegularFileRead.h. The temporary
// is marked for deletion while it is written, so the system removes it even
// when the process dies before Close.
#ifndef PPDRIVER_PLATFORM_WINDOWS_WINDOWSFILESYSTEM_H
#define PPDRIVER_PLATFORM_WINDOWS_WINDOWSFILESYSTEM_H

#include "platform/FileSystem.h"

namespace pp {

class WindowsFileSystem : public FileSystem {
 public:
  // A failure when the temporary file cannot be created in the target's
  // folder, or when the target exists and is a folder or read-only; a path
  // that does not fit MAX_PATH is one that says so, never a cut path. A
  // replaced file's attributes (archive, hidden, ...) pass to the new one.
  Status Create(const CString& path, std::unique_ptr<WritableFile>* file) override;
  // A device (NUL, CON) or a pipe at `path` is written as a stream; anything
  // else as Create writes it.
  Status CreateOutput(const CString& path, std::unique_ptr<WritableFile>* file) override;
  Status OpenText(const CString& path, size_t limit, std::unique_ptr<TextReader>* reader) override;
  Status ReadBinary(const CString& path, size_t limit, std::vector<uint8_t>* bytes) override;
  bool IsFolder(const CString& path) override;
};

// The longest path, in characters, that the file functions take.
constexpr int32_t kLongestWindowsPath = 259;

}  // namespace pp

#endif
