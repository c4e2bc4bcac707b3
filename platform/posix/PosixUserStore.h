// The per-user store as a folder tree. HKEY_CURRENT_USER is a root folder
// ($XDG_CONFIG_HOME, or $HOME/.config when that is unset or not absolute;
// a HOME that is not absolute gives none either); each
// "\"-separated part of a key path is one folder level below it, and each
// value is a file of that folder, named as the value and holding exactly the
// value's bytes. A key's lock is the hidden file ".lock" of its folder.
#ifndef PPDRIVER_PLATFORM_POSIX_POSIXUSERSTORE_H
#define PPDRIVER_PLATFORM_POSIX_POSIXUSERSTORE_H

#include <memory>
#include <string>

#include "platform/UserStore.h"

namespace pp {

class PosixUserStore : public UserStore {
 public:
  static constexpr const char* kLockFileName = ".lock";

  // `root` is the folder of HKEY_CURRENT_USER; empty: found from the
  // environment at each OpenKey / CreateKey.
  explicit PosixUserStore(std::string root = std::string());

  // Refuses a key path with an empty part, a part "." or "..", or a part
  // containing "/" (so no key reaches outside the root), and a key that is
  // not an existing folder or does not grant the access asked.
  std::unique_ptr<UserStoreKey> OpenKey(const CString& path, bool forWrite) override;
  // The lock is the file kLockFileName of the key's folder (created when
  // missing), locked with flock.
  Status Lock(const CString& path, int32_t timeoutMs, std::unique_ptr<UserStoreLock>* lock) override;
  // Creates the folders of `path` (mode 0700) below the root.
  Status CreateKey(const CString& path) override;
  bool IsWow64() override { return false; }

  // The root taken from the environment; empty when neither XDG_CONFIG_HOME
  // nor HOME is an absolute path.
  static std::string RootFromEnvironment();

 private:
  // The folder of key `path`; false when the path is refused or there is no
  // root, with `why` (when given) saying which.
  bool KeyFolder(const CString& path, std::string* folder, std::string* why = nullptr) const;

  std::string m_root;
};

}  // namespace pp

#endif
