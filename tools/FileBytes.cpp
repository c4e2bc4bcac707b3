#include "FileBytes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace pp::tools {

bool ReadFileBytes(const std::string& path, size_t limit, std::vector<uint8_t>* bytes, std::string* error) {
  bytes->clear();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    *error = "it is a folder, not a file";
    return false;
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = errno != 0 ? std::strerror(errno) : "it cannot be opened";
    return false;
  }
  char chunk[64 * 1024];
  while (in) {
    in.read(chunk, sizeof chunk);
    const auto got = static_cast<size_t>(in.gcount());
    if (got > limit - bytes->size()) {
      *error = "it is longer than " + std::to_string(limit) + " bytes";
      bytes->clear();
      return false;
    }
    bytes->insert(bytes->end(), chunk, chunk + got);
  }
  if (in.bad()) {
    *error = "it cannot be read";
    bytes->clear();
    return false;
  }
  return true;
}

}  // namespace pp::tools
