// Path texts. Windows paths use "\", POSIX paths "/"; either is accepted as a
// separator when a path is taken apart, and the native one is used to join.
#ifndef PPDRIVER_PLATFORM_PATH_H
#define PPDRIVER_PLATFORM_PATH_H

#include "platform/CString.h"

namespace pp::path {

#if defined(_WIN32)
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// Position of the last "\" or "/" in `path`, or -1.
inline int32_t LastSeparator(const CString& path) {
  const int32_t back = path.ReverseFind('\\');
  const int32_t slash = path.ReverseFind('/');
  return back > slash ? back : slash;
}

// `folder` + separator + `name`.
inline CString Join(const CString& folder, const char* name) {
  CString joined(folder);
  joined += kSeparator;
  joined += name;
  return joined;
}

}  // namespace pp::path

#endif
