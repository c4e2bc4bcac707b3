// TEMPORARY: the file-service switch of the platform layer, for linking the
// benddata tests before the platform's own services are in the library.
// Remove this file once platform/ defines GetFileSystem and SetFileSystem.
#include "platform/Platform.h"

namespace pp {

namespace {

// The service in force when no test installed one: it holds no files.
class NoFiles : public FileSystem {
 public:
  std::unique_ptr<WritableFile> Create(const CString&) override { return nullptr; }
  std::unique_ptr<TextReader> OpenText(const CString&) override { return nullptr; }
  bool ReadBinary(const CString&, std::vector<uint8_t>*) override { return false; }
  bool IsFolder(const CString&) override { return false; }
};

NoFiles g_noFiles;
FileSystem* g_files = nullptr;

}  // namespace

FileSystem& GetFileSystem() { return g_files != nullptr ? *g_files : g_noFiles; }
void SetFileSystem(FileSystem* files) { g_files = files; }

}  // namespace pp
