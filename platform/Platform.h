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
// The operator interface chosen by the host or by PPDRIVER_UI (default
// "auto"). Chosen from PPDRIVER_UI at the first use when the host chose
// none; when that text names no usable interface, the error goes to standard
// error and every dialog is given up as Cancel.
OperatorInterface& GetOperatorInterface();

// Replace a service; null puts the default back. The caller keeps ownership.
// An operator interface set here takes precedence over the selected one.
void SetClock(Clock* clock);
void SetUserStore(UserStore* store);
void SetFileSystem(FileSystem* files);
void SetOperatorInterface(OperatorInterface* ui);
// The operator interface set with SetOperatorInterface; null when none is.
OperatorInterface* OperatorInterfaceSetInPlace();

// Makes `ui` the selected operator interface (the host's choice); null
// chooses again from PPDRIVER_UI at the next use. An interface replaced here
// stays alive until the library unloads, since a dialog may still be using it.
void SelectOperatorInterface(std::unique_ptr<OperatorInterface> ui);

}  // namespace pp

#endif
