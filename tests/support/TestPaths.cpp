#include "support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace pp::test {

std::string SourceDir() { return PPDRIVER_SOURCE_DIR; }
std::string BinaryDir() { return PPDRIVER_BINARY_DIR; }
std::string LibraryPath() { return PPDRIVER_LIBRARY_PATH; }
std::string CliPath() {
#ifdef PPDRIVER_CLI_PATH
  return PPDRIVER_CLI_PATH;
#else
  return std::string();
#endif
}

TempDir::TempDir() {
  std::filesystem::path base = std::filesystem::path(PPDRIVER_BINARY_DIR) / "test-tmp";
  std::filesystem::create_directories(base);
  std::string pattern = (base / "t-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace pp::test
