// Marks what the library lends to its operator interface modules
// (libppdriver-<name>.so): the dialog framework a module drives. These leave
// libppdriver.so under the private version node PPDRIVER_MODULE_0 of
// cmake/ppdriver.map, apart from the host API; hosts must not use them.
#ifndef PPDRIVER_PLATFORM_MODULEEXPORT_H
#define PPDRIVER_PLATFORM_MODULEEXPORT_H

#if defined(_WIN32)
#  if defined(PPDRIVER_BUILDING)
#    define PPDRIVER_MODULE_API __declspec(dllexport)
#  else
#    define PPDRIVER_MODULE_API __declspec(dllimport)
#  endif
#else
#  define PPDRIVER_MODULE_API __attribute__((visibility("default")))
#endif

#endif
