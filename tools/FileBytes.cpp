#include "FileBytes.h"

#include "platform/posix/RegularFileRead.h"

namespace pp::tools {

bool ReadFileBytes(const std::string& path, size_t limit, std::vector<uint8_t>* bytes, std::string* error) {
  bytes->clear();
  return posix::ReadRegularFile(path, limit, bytes, error);
}

}  // namespace pp::tools
