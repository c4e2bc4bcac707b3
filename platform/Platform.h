// The platform services in force. Library code asks these; it never calls
// the OS or a screen itself. Tests replace services with their own.
#ifndef PPDRIVER_PLATFORM_PLATFORM_H
#define PPDRIVER_PLATFORM_PLATFORM_H

#include <memory>

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/OperatorInterface.h"
#include "platform/UserStore.h"

namespace pp {

Clock& GetClock();
UserStore& GetUserStore();
FileSystem& GetFileSystem();
// The operator interface in force: the one a test set, else the one the host
// selected, else the default's, made at the first use. Without a default
// there is nobody to ask: every dialog is given up.
OperatorInterface& GetOperatorInterface();

// Makes the operator interface for a host that selected none.
using OperatorInterfaceMaker = std::unique_ptr<OperatorInterface> (*)();
// The default the operator room installs (operator/OperatorInterfaceFactory.h:
// the interface PPDRIVER_UI names); null removes it.
void SetDefaultOperatorInterface(OperatorInterfaceMaker maker);

// Replace a service; null puts the default back. The caller keeps ownership.
// An operator interface set here takes precedence over the selected one.
void SetClock(Clock* clock);
void SetUserStore(UserStore* store);
void SetFileSystem(FileSystem* files);
void SetOperatorInterface(OperatorInterface* ui);
// The operator interface set with SetOperatorInterface; null when none is.
OperatorInterface* OperatorInterfaceSetInPlace();

// Makes `ui` the selected operator interface (the host's choice); null
// asks the default again at the next use. An interface replaced here
// stays alive until the library unloads, since a dialog may still be using it.
void SelectOperatorInterface(std::unique_ptr<OperatorInterface> ui);

}  // namespace pp

#endif
