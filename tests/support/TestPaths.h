// Where the tests find the source tree, the build and the built programs.
#ifndef PPDRIVER_TESTS_SUPPORT_TESTPATHS_H
#define PPDRIVER_TESTS_SUPPORT_TESTPATHS_H

#include <string>

namespace pp::test {

std::string SourceDir();
std::string BinaryDir();
// Full path of the built shared library.
std::string LibraryPath();
// Full path of the built command-line host; empty when it is not built.
std::string CliPath();

// `folder` and `name` joined as the library joins a chosen folder and a file
// name: with "\" on Windows, "/" elsewhere.
std::string LibraryJoin(const std::string& folder, const std::string& name);

// A fresh empty folder under the build's temporary area, removed by the destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace pp::test

#endif
