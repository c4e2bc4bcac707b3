/*
 * Moves whole files in binary mode, so line endings and other bytes pass through unchanged on
 * every platform.
 */
#include "support/FileBytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pp::test {

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check that follows also catches errors that appear only
  // then, such as a full disk.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace pp::test
