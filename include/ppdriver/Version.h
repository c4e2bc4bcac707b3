/* The version of the library a host has loaded, for the host program.
 *
 * Plain C. The version a host was built against is the one its build found
 * (CMake's find_package(ppdriver 0.1) or `pkg-config --modversion ppdriver`);
 * the one it runs with is what PPDriverVersion returns, e.g. to refuse a
 * library older than the host needs or to name it in a support report.
 */
#ifndef PPDRIVER_VERSION_H
#define PPDRIVER_VERSION_H

#include "Export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The library's version as "MAJOR.MINOR.PATCH", e.g. "0.1.0": a static text,
 * valid for as long as the library is loaded. Never NULL; never fails. */
PPDRIVER_API const char* PPDRIVER_CALL PPDriverVersion(void);

#ifdef __cplusplus
}
#endif

#endif
