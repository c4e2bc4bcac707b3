#include "OutputFile.h"

#include <exception>

#include "platform/NativeServices.h"

namespace pp::tools {

bool WriteOutputFile(const std::string& path, const std::string& bytes, OutputPath chosen, std::string* error) {
  FileSystem& files = NativeFileSystem();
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
