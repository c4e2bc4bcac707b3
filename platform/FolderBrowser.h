// Asking the operator for a folder.
#ifndef PPDRIVER_PLATFORM_FOLDERBROWSER_H
#define PPDRIVER_PLATFORM_FOLDERBROWSER_H

#include "ppdriver/CString.h"

namespace pp {

// Shows the operator interface's folder browser with the instruction `title`,
// starting at `initialFolder`. Returns false when the operator cancels.
// Otherwise returns true with the chosen path in `path`, or with an empty
// `path` when the choice is not an existing folder.
bool BrowseForFolder(const CString& title, const CString& initialFolder, CString* path);

}  // namespace pp

#endif
