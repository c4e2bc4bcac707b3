#include "OutputFile.h"

#include <exception>

#if defined(_WIN32)
#include "platform/windows/WindowsFileSystem.h"
#else
#include "platform/posix/PosixFileSystem.h"
#endif

namespace pp::tools {

bool WriteOutputFile(const std::string& path, const std::string& bytes, OutputPath chosen, std::string* error) {
#if defined(_WIN32)
  WindowsFileSystem files;
#else
  PosixFileSystem files;
#endif
  try {
    const CString name(path.c_str());
    std::unique_ptr<WritableFile> file =
        chosen == OutputPath::kNamedByUser ? files.CreateOutput(name) : files.Create(name);
    file->Write(bytes.data(), bytes.size());
    file->Close();
    return true;
  } catch (const FileError& e) {
    *error = e.what();
  } catch (const std::exception& e) {
    *error = path + ": " + e.what();
  }
  return false;
}

}  // namespace pp::tools
