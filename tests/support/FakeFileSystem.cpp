/*
 * Keeps whole files as byte vectors in one map, which the writers, the readers and the folder test
 * share. A writer collects bytes in its own buffer and stores them in the map on Close, so the map
 * shows the old contents, or no file, until then. Both read paths count the request first, then go
 * through `Find` for the existence and size checks, and hand out a copy. A later change to the
 * fake therefore does not disturb a reader already open.
 */
#include "support/FakeFileSystem.h"

#include <algorithm>
#include <cstring>

namespace pp::test {

namespace {

// Bytes written to a file reach the fake's files only on Close.
class MemoryFile : public WritableFile {
 public:
  MemoryFile(std::map<std::string, std::vector<uint8_t>>* files, std::string path)
      : m_files(files), m_path(std::move(path)) {}

  Status SetLength(uint64_t length) override {
    m_bytes.resize(static_cast<size_t>(length), 0);
    return Status();
  }

  Status Seek(int64_t offset, SeekFrom from) override {
    // Every origin other than kBegin counts from the current position.
    const int64_t base = from == SeekFrom::kBegin ? 0 : static_cast<int64_t>(m_position);
    if (base + offset < 0)
      return Status::FileFailure(m_path.c_str(), "cannot seek in it", "seek", "before the start of the file", 0);
    // The position may lie past the end; the file grows only when something is written there.
    m_position = static_cast<size_t>(base + offset);
    return Status();
  }

  Status Write(const void* data, size_t size) override {
    // Fills any gap left by a seek with zeros: two bytes written at position 10 of an empty file
    // make it 12 bytes long, the first ten zero.
    if (m_position + size > m_bytes.size()) m_bytes.resize(m_position + size, 0);
    // An empty write may come with a null pointer, which memcpy must not be given even for size 0.
    if (size != 0) std::memcpy(m_bytes.data() + m_position, data, size);
    m_position += size;
    return Status();
  }

  Status Close() override {
    if (m_files != nullptr) (*m_files)[m_path] = m_bytes;
    // Makes a second Close do nothing, so it cannot overwrite what has since been stored at the
    // path. A file destroyed without Close leaves no trace in the map.
    m_files = nullptr;
    return Status();
  }

 private:
  std::map<std::string, std::vector<uint8_t>>* m_files;
  std::string m_path;
  std::vector<uint8_t> m_bytes;
  size_t m_position = 0;
};

class MemoryText : public TextReader {
 public:
  explicit MemoryText(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

  bool ReadLine(CString* line) override {
    // Bytes after the last newline still form a line, but a final newline adds no empty one:
    // "a\r\nb" and "a\r\nb\n" both give "a", then "b".
    if (m_position >= m_bytes.size()) return false;
    size_t end = m_position;
    while (end < m_bytes.size() && m_bytes[end] != '\n') ++end;
    size_t stop = end;
    // Drops one carriage return at most. The comparison with `m_position` keeps an empty line from
    // looking at the byte before its start.
    if (stop > m_position && m_bytes[stop - 1] == '\r') --stop;
    *line = CString(reinterpret_cast<const char*>(m_bytes.data() + m_position), static_cast<int32_t>(stop - m_position));
    m_position = end < m_bytes.size() ? end + 1 : end;
    return true;
  }

 private:
  std::vector<uint8_t> m_bytes;
  size_t m_position = 0;
};

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

void FakeFileSystem::AddFile(const std::string& path, std::vector<uint8_t> bytes) { m_files[path] = std::move(bytes); }

void FakeFileSystem::AddTextFile(const std::string& path, const std::string& text) {
  AddFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Give the path without a trailing separator, because `IsFolder` strips those before it looks the
// name up.
void FakeFileSystem::AddFolder(const std::string& path) { m_folders.insert(path); }

void FakeFileSystem::RemoveFile(const std::string& path) { m_files.erase(path); }

bool FakeFileSystem::HasFile(const std::string& path) const { return m_files.count(path) != 0; }

std::vector<uint8_t> FakeFileSystem::FileBytes(const std::string& path) const {
  const auto found = m_files.find(path);
  return found == m_files.end() ? std::vector<uint8_t>() : found->second;
}

int32_t FakeFileSystem::ReadCount(const std::string& path) const {
  const auto found = m_reads.find(path);
  return found == m_reads.end() ? 0 : found->second;
}

int32_t FakeFileSystem::OpenCount(const std::string& path) const {
  const auto found = m_opens.find(path);
  return found == m_opens.end() ? 0 : found->second;
}

Status FakeFileSystem::Create(const CString& path, std::unique_ptr<WritableFile>* file) {
  *file = std::make_unique<MemoryFile>(&m_files, path.GetString());
  return Status();
}

// On success `*bytes` points into the map, so it holds only until that file is replaced or
// removed; both callers copy from it at once. A file of exactly `limit` bytes passes.
Status FakeFileSystem::Find(const CString& path, size_t limit, const std::vector<uint8_t>** bytes) const {
  const auto found = m_files.find(path.GetString());
  if (found == m_files.end()) return Status::FileFailure(path, "cannot read it", "read", "No such file or directory", 2);
  if (found->second.size() > limit)
    return Status::FileFailure(path, "cannot read it", "read", "it is larger than " + std::to_string(limit) + " bytes",
                               0);
  *bytes = &found->second;
  return Status();
}

Status FakeFileSystem::OpenText(const CString& path, size_t limit, std::unique_ptr<TextReader>* reader) {
  ++m_opens[path.GetString()];
  // Leaves the caller with a null reader when the lookup fails, rather than one from an earlier
  // call.
  reader->reset();
  const std::vector<uint8_t>* bytes = nullptr;
  const Status found = Find(path, limit, &bytes);
  if (found.Ok()) *reader = std::make_unique<MemoryText>(*bytes);
  return found;
}

Status FakeFileSystem::ReadBinary(const CString& path, size_t limit, std::vector<uint8_t>* bytes) {
  ++m_reads[path.GetString()];
  const std::vector<uint8_t>* found = nullptr;
  const Status status = Find(path, limit, &found);
  // On failure the caller's vector keeps its former contents.
  if (status.Ok()) *bytes = *found;
  return status;
}

bool FakeFileSystem::IsFolder(const CString& path) {
  std::string folder = path.GetString();
  while (folder.size() > 1 && IsSeparator(folder.back())) folder.pop_back();
  if (m_folders.count(folder) != 0) return true;
  // A file makes every folder above it exist. With "C:\jobs" the file "C:\jobs\a.txt" matches,
  // while "C:\jobs2\a.txt" has the same prefix but no separator after it.
  return std::any_of(m_files.begin(), m_files.end(), [&folder](const auto& file) {
    const std::string& name = file.first;
    return name.size() > folder.size() + 1 && name.compare(0, folder.size(), folder) == 0 &&
           IsSeparator(name[folder.size()]);
  });
}

}  // namespace pp::test
