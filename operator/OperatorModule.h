// A loadable operator interface: a shared module installed in the library's
// folder ppdriver/ below its own (libppdriver-<name>.so, e.g.
// <libdir>/ppdriver/libppdriver-tty.so, libppdriver-gui.so) that
// the library loads only when that interface is chosen, so a host never gets
// ncurses or a GUI toolkit in its process unless it asks for them.
//
// A module exports one function with C linkage under the name
// kOperatorModuleEntry, of the type OperatorModuleEntry (mark it
// PPDRIVER_MODULE_ENTRY). The module and the library are built together from
// one tree by one compiler, so C++ types cross this boundary; the module
// reaches the dialog framework through the symbols the library lends its
// modules (declarations marked PPDRIVER_MODULE_API, listed under the private
// version node PPDRIVER_MODULE_0 of cmake/ppdriver.map). A module is built
// with ppdriver_add_operator_module (cmake/OperatorModule.cmake), which also
// makes a static variant for test programs; those call
// SetBuiltInOperatorModule (operator/OperatorModuleLoader.h).
#ifndef PPDRIVER_OPERATOR_OPERATORMODULE_H
#define PPDRIVER_OPERATOR_OPERATORMODULE_H

#include <string>

#include "platform/OperatorInterface.h"

namespace pp {

// Makes the module's interface. `argument` is the text after "name:" (empty
// when none). Returns an interface the caller owns (deleted through its
// virtual destructor), or null with `reason` set to one line saying why the
// interface cannot run here (e.g. no display, no terminal).
using OperatorModuleEntry = OperatorInterface* (*)(const char* argument, std::string* reason);

constexpr const char* kOperatorModuleEntry = "PPDriverMakeOperatorInterface";

}  // namespace pp

// Marks a module's entry point, the one symbol a module exports. The entry
// point must not let an exception out.
#if defined(_WIN32)
#  define PPDRIVER_MODULE_ENTRY __declspec(dllexport)
#else
#  define PPDRIVER_MODULE_ENTRY __attribute__((visibility("default")))
#endif

#endif
