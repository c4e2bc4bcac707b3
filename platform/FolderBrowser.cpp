/*
 * Passes the operator's choice on after a folder check; `path` stays untouched on cancel and is
 * emptied for an unusable choice.
 */
#include "platform/FolderBrowser.h"

#include "platform/Platform.h"

namespace pp {

bool BrowseForFolder(const CString& title, const CString& initialFolder, CString* path) {
  CString chosen;
  if (!GetOperatorInterface().BrowseForFolder(title, initialFolder, &chosen)) return false;
  if (chosen.IsEmpty() || !GetFileSystem().IsFolder(chosen)) chosen.Empty();
  *path = chosen;
  return true;
}

}  // namespace pp
