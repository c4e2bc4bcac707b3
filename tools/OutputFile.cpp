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
    std::unique_ptr<WritableFile> file;
    Status status = chosen == OutputPath::kNamedByUser ? files.CreateOutput(name, &file) : files.Create(name, &file);
    if (status.Ok()) status = file->Write(bytes.data(), bytes.size());
    if (status.Ok()) status = file->Close();
    if (status.Ok()) return true;
    *error = status.Text().GetString();
  } catch (const std::exception& e) {
    *error = path + ": " + e.what();
  }
  return false;
}

}  // namespace pp::tools
