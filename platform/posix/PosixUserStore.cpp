#include "platform/posix/PosixUserStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/posix/RegularFileRead.h"

namespace pp {

namespace {


// A key part or value name that stays inside its folder.
bool IsSafeName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

bool IsFolderPath(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Flushes the folder's entries, so a rename in it survives a crash.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

class PosixKey : public UserStoreKey {
 public:
  explicit PosixKey(std::string folder) : m_folder(std::move(folder)) {}

  bool Read(const char* name, std::string* data) override {
    if (name == nullptr || !IsSafeName(name)) return false;
    return posix::ReadRegularFile(m_folder + "/" + name, kUserStoreValueLimit, data, nullptr);
  }

  // Writes a temporary file next to the value and renames it over the value,
  // so a reader sees the old bytes or the new ones, never a mix.
  bool Write(const char* name, const void* data, size_t size) override {
    if (name == nullptr || !IsSafeName(name) || (data == nullptr && size > 0)) return false;
    std::string temporary = m_folder + "/." + name + ".XXXXXX";
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    temporary = pattern.data();
    bool ok = WriteAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), (m_folder + "/" + name).c_str()) == 0;
    if (!ok) {
      ::unlink(temporary.c_str());
      return false;
    }
    SyncFolder(m_folder);
    return true;
  }

 private:
  std::string m_folder;
};

}  // namespace

PosixUserStore::PosixUserStore(std::string root) : m_root(std::move(root)) {}

std::string PosixUserStore::RootFromEnvironment() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return config;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config";
  return std::string();
}

bool PosixUserStore::KeyFolder(const CString& path, std::string* folder) const {
  std::string result = m_root.empty() ? RootFromEnvironment() : m_root;
  if (result.empty()) return false;
  const std::string text = path.GetString();
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\\', start);
    const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!IsSafeName(part)) return false;
    result += "/" + part;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  *folder = std::move(result);
  return true;
}

std::unique_ptr<UserStoreKey> PosixUserStore::OpenKey(const CString& path, bool forWrite) {
  std::string folder;
  if (!KeyFolder(path, &folder) || !IsFolderPath(folder)) return nullptr;
  if (::access(folder.c_str(), (forWrite ? W_OK : R_OK) | X_OK) != 0) return nullptr;
  return std::make_unique<PosixKey>(std::move(folder));
}

bool PosixUserStore::CreateKey(const CString& path) {
  std::string folder;
  if (!KeyFolder(path, &folder)) return false;
  // Every level from the first "/" after the root's own start.
  for (size_t at = folder.find('/', 1); ; at = folder.find('/', at + 1)) {
    const std::string level = folder.substr(0, at);
    if (!level.empty() && ::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (at == std::string::npos) break;
  }
  return IsFolderPath(folder);
}

}  // namespace pp
