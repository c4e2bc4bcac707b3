// The file layer on its own, so that a program can use it without the
// rest of the native services (the command-line host writes its setup
// sheets and table files through it).
#include "platform/NativeServices.h"
#include "platform/posix/PosixFileSystem.h"

namespace pp {

FileSystem& NativeFileSystem() {
  static PosixFileSystem files;
  return files;
}

}  // namespace pp
