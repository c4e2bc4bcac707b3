// Whole files, for tests that write inputs and read back outputs.
#ifndef PPDRIVER_TESTS_SUPPORT_FILEBYTES_H
#define PPDRIVER_TESTS_SUPPORT_FILEBYTES_H

#include <cstdint>
#include <string>
#include <vector>

namespace pp::test {

// The bytes of the file at `path`; empty when it is missing or unreadable.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
// The same bytes as a text.
std::string ReadFileText(const std::string& path);

// Writes `bytes` to `path`, replacing the file; throws when it cannot.
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace pp::test

#endif
