// The platform services in force. Library code asks these; it never calls
// the OS or a screen itself. Tests replace services with their own.
#ifndef PPDRIVER_PLATFORM_PLATFORM_H
#define PPDRIVER_PLATFORM_PLATFORM_H

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/OperatorInterface.h"
#include "platform/UserStore.h"

namespace pp {

Clock& GetClock();
UserStore& GetUserStore();
FileSystem& GetFileSystem();
// The operator interface chosen by the host or by PPDRIVER_UI (default "auto").
OperatorInterface& GetOperatorInterface();

// Replace a service; null puts the default back. The caller keeps ownership.
void SetClock(Clock* clock);
void SetUserStore(UserStore* store);
void SetFileSystem(FileSystem* files);
void SetOperatorInterface(OperatorInterface* ui);

}  // namespace pp

#endif
