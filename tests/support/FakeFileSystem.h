// An in-memory FileSystem for tests: files are byte strings held by path,
// folders are the paths registered as such and every folder above a file.
// Install it with pp::SetFileSystem(&fake) and put the default back with
// pp::SetFileSystem(nullptr).
#ifndef PPDRIVER_TESTS_SUPPORT_FAKEFILESYSTEM_H
#define PPDRIVER_TESTS_SUPPORT_FAKEFILESYSTEM_H

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace pp::test {

class FakeFileSystem : public FileSystem {
 public:
  void AddFile(const std::string& path, std::vector<uint8_t> bytes);
  void AddTextFile(const std::string& path, const std::string& text);
  void AddFolder(const std::string& path);
  void RemoveFile(const std::string& path);

  bool HasFile(const std::string& path) const;
  // The bytes of a file; empty when there is none.
  std::vector<uint8_t> FileBytes(const std::string& path) const;
  // How often ReadBinary was asked for `path`, found or not.
  int32_t ReadCount(const std::string& path) const;
  // How often OpenText was asked for `path`, found or not.
  int32_t OpenCount(const std::string& path) const;

  Status Create(const CString& path, std::unique_ptr<WritableFile>* file) override;
  Status OpenText(const CString& path, size_t limit, std::unique_ptr<TextReader>* reader) override;
  Status ReadBinary(const CString& path, size_t limit, std::vector<uint8_t>* bytes) override;
  bool IsFolder(const CString& path) override;

 private:
  // The bytes of `path` when it exists and holds at most `limit` bytes.
  Status Find(const CString& path, size_t limit, const std::vector<uint8_t>** bytes) const;

  std::map<std::string, std::vector<uint8_t>> m_files;
  std::set<std::string> m_folders;
  std::map<std::string, int32_t> m_reads;
  std::map<std::string, int32_t> m_opens;
};

}  // namespace pp::test

#endif
