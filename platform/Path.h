// Path texts. Windows paths use "\", POSIX paths "/"; either is accepted as a
// separator when a path is taken apart, and the native one is used to join.
#ifndef PPDRIVER_PLATFORM_PATH_H
#define PPDRIVER_PLATFORM_PATH_H

#include "ppdriver/CString.h"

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

// `path` without the separators it ends with, as a folder browser names a
// folder: "/tmp/out/" gives "/tmp/out". A root keeps its separator: "/" and
// a drive root such as "C:/" stay as they are.
inline CString WithoutTrailingSeparators(const CString& path) {
  int32_t length = path.GetLength();
  while (length > 1 && (path.GetAt(length - 1) == '\\' || path.GetAt(length - 1) == '/') &&
         path.GetAt(length - 2) != ':')
    --length;
  return path.Left(length);
}

}  // namespace pp::path

#endif
