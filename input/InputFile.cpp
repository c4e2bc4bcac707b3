/*
 * Byte and text reads share one template that picks standard input or a file; "-" is tested there
 * and again in InputLabel, so both must agree.
 */
#include "input/InputFile.h"

#include "platform/EscapedText.h"
#include "platform/InputFileRead.h"

namespace pp {

namespace {

template <class Buffer>
bool ReadPath(const std::string& path, size_t limit, Buffer* out, std::string* error) {
  // Only the exact text "-" matches: "./-" still reads a file of that name.
  if (path == "-") return ReadStandardInput(limit, out, error);
  out->clear();
  return ReadInputFile(path, limit, out, error);
}

}  // namespace

// SIZE_MAX as the length limit keeps a long path uncut.
std::string InputName(const std::string& path) { return EscapedText(InputLabel(path), SIZE_MAX); }

std::string InputLabel(const std::string& path) { return path == "-" ? "standard input" : path; }

bool ReadFileBytes(const std::string& path, size_t limit, std::vector<uint8_t>* bytes, std::string* error) {
  return ReadPath(path, limit, bytes, error);
}

bool ReadFileText(const std::string& path, size_t limit, std::string* text, std::string* error) {
  return ReadPath(path, limit, text, error);
}

}  // namespace pp
