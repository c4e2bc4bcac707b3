// Finding, loading and starting the operator interface modules
// (ppdriver/libppdriver-<name>.so below the library's folder; contract in
// operator/OperatorModule.h).
#ifndef PPDRIVER_OPERATOR_OPERATORMODULELOADER_H
#define PPDRIVER_OPERATOR_OPERATORMODULELOADER_H

#include <memory>
#include <string>

#include "operator/OperatorModule.h"
#include "platform/OperatorInterface.h"
#include "platform/Status.h"

namespace pp {

// The file module `name` is loaded from: ppdriver/libppdriver-<name>.so in
// the folder of the library itself (on Windows ppdriver-<name>.dll beside
// the DLL).
std::string OperatorModulePath(const std::string& name);

// Makes the interface of module `name` with `argument` into `*ui`. A
// failure says why in one line: that the module is not installed, its path
// and the system's reason when it cannot be loaded, the module's own reason
// when its interface cannot run here.
Status MakeModuleInterface(const std::string& name, const std::string& argument,
                           std::unique_ptr<OperatorInterface>* ui);

// Makes module `name` part of the program itself: MakeModuleInterface then
// calls `entry` instead of loading a file. For programs that link a module's
// code statically (tests); a null `entry` removes it again.
void SetBuiltInOperatorModule(const std::string& name, OperatorModuleEntry entry);

}  // namespace pp

#endif
