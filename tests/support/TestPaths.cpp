/*
 * Hands out the paths that the build compiles in as macros, and gives each TempDir a randomly
 * named folder below the build folder that lasts as long as the object.
 */
#include "support/TestPaths.h"

#include <chrono>
#include <filesystem>
#include <random>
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

std::string LibraryJoin(const std::string& folder, const std::string& name) {
#if defined(_WIN32)
  return folder + "\\" + name;
#else
  return folder + "/" + name;
#endif
}

TempDir::TempDir() {
  std::filesystem::path base = std::filesystem::path(PPDRIVER_BINARY_DIR) / "test-tmp";
  std::filesystem::create_directories(base);
  // create_directory makes the folder or reports that it was there already,
  // so two tests never share one.
  static std::mt19937_64 random(std::random_device{}() ^
                                static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  const char* const kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "t-";
    // The remainder 36 matches the 26 letters and 10 digits of kLetters.
    for (int i = 0; i < 8; ++i) name += kLetters[random() % 36];
    std::error_code ec;
    if (std::filesystem::create_directory(base / name, ec)) {
      path_ = (base / name).generic_string();
      return;
    }
    // No error code here means the name was already taken, so another is tried. A real error would
    // only come back, so it ends the loop and leads to the throw.
    if (ec) break;
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  // Passing an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace pp::test
