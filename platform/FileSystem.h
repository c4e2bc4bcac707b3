// Files as the library and its tools use them: program files, setup sheets and
// table files written in one go, text files read a line at a time, table files
// read whole.
#ifndef PPDRIVER_PLATFORM_FILESYSTEM_H
#define PPDRIVER_PLATFORM_FILESYSTEM_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ppdriver/CString.h"
#include "platform/Status.h"

namespace pp {

enum class SeekFrom { kBegin, kCurrent };

// A file being written. The bytes reach the file's name only when Close
// succeeds; a file destroyed without a successful Close leaves nothing behind
// and an earlier file of that name as it was. A stream (see CreateOutput)
// takes the bytes as they are written and can neither seek nor set a length.
//
// Each operation's failure names the path, what failed (Status::Call: "set
// length", "seek", "write", and for Close "fsync", "link", "rename", "fsync
// of its folder", "close") and the system's reason. A file that failed takes
// no more operations. A Close that fails after the file was put in place (its
// folder could not be synced) says so (Status::InPlace).
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual Status SetLength(uint64_t length) = 0;  // new bytes read as 0
  virtual Status Seek(int64_t offset, SeekFrom from) = 0;
  virtual Status Write(const void* data, size_t size) = 0;
  // Makes the bytes written so far durable without putting the file in
  // place, so that its caller may wait for something else before it does; a
  // Close that follows with no write between does not sync them again. Fails
  // as Close's sync would ("fsync"). Files that have nothing to sync take it
  // as done.
  virtual Status Sync() { return Status(); }
  virtual Status Close() = 0;
};

// A text file read one line at a time, as it was when it was opened.
class TextReader {
 public:
  virtual ~TextReader() = default;
  // Next line without its line end ("\n" or "\r\n"); false at the end.
  virtual bool ReadLine(CString* line) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Starts writing `path` as a regular file into `*file`. A failure (call
  // "create") names the path and the system's reason when the file cannot be
  // created there; nothing is created or changed then, and `*file` is null.
  // What stands at `path` is only ever replaced whole, never written into: a
  // symbolic link is replaced by the new file (its target is left alone), and
  // a folder, a device, a FIFO or a socket is refused, as is a link to one.
  virtual Status Create(const CString& path, std::unique_ptr<WritableFile>* file) = 0;
  // The same for an output the user named (`-o PATH`), where a character
  // device or a FIFO at `path` itself (/dev/null, a named pipe) is written as
  // a stream instead of being refused, and so is the process's own standard
  // output or error reached through a link (/dev/stdout). A FIFO that no
  // process reads from is refused rather than waited for.
  virtual Status CreateOutput(const CString& path, std::unique_ptr<WritableFile>* file) { return Create(path, file); }
  // Opens a text file of at most `limit` bytes for reading into `*reader`. A
  // failure (call "read", `*reader` null) when it cannot be opened, is no
  // regular file or is larger.
  virtual Status OpenText(const CString& path, size_t limit, std::unique_ptr<TextReader>* reader) = 0;
  // Reads a whole file of at most `limit` bytes. A failure (call "read") when
  // it does not exist, cannot be read, is no regular file (a folder, a pipe, a
  // device) or is larger: its reason says why ("it is larger than N bytes",
  // or the system's reason).
  virtual Status ReadBinary(const CString& path, size_t limit, std::vector<uint8_t>* bytes) = 0;
  virtual bool IsFolder(const CString& path) = 0;
};

}  // namespace pp

#endif
