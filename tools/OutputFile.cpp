/*
 * Writes a whole byte string to a path through the native file layer, turning a failed status or a
 * thrown exception into false with a message.
 */
#include "OutputFile.h"

#include <exception>

#include "platform/NativeServices.h"

namespace pp::tools {

bool WriteOutputFile(const std::string& path, const std::string& bytes, OutputPath chosen, std::string* error) {
  FileSystem& files = NativeFileSystem();
  try {
    const CString name(path.c_str());
    std::unique_ptr<WritableFile> file;
    Status status = chosen == OutputPath::kNamedByUser ? files.CreateOutput(name, &file) : files.Create(name, &file);
    if (status.Ok()) status = file->Write(bytes.data(), bytes.size());
    // Close is checked like the write, so a failure there also returns false.
    if (status.Ok()) status = file->Close();
    if (status.Ok()) return true;
    *error = status.Text().GetString();
  } catch (const std::exception& e) {
    *error = path + ": " + e.what();
  }
  return false;
}

}  // namespace pp::tools
