/* The per-user key of the daily serial counter, for the host program.
 *
 * Plain C, called on the host's thread like every other export; it never
 * throws.
 */
#ifndef PPDRIVER_SERIALKEY_H
#define PPDRIVER_SERIALKEY_H

#include <stdint.h>

#include "Export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Creates the per-user key that holds the daily serial counter of the program names when it is
 * missing, as the host product's installer does: "Software\Grendavik\QuarnelixCommon\Default"
 * ("Software\Wow6432Node\..." for a 32-bit process on 64-bit Windows) of the current user; on
 * POSIX a folder of that path below $XDG_CONFIG_HOME (or ~/.config). The library itself only opens
 * this key and never creates it: without it every program name ends in 00 and no serial is kept.
 * Returns 1 when the key exists afterwards, 0 when it cannot be created; PPDriverLastError() then
 * names the place and the system's reason. */
PPDRIVER_API int32_t PPDRIVER_CALL PPDriverCreateSerialKey(void);

#ifdef __cplusplus
}
#endif

#endif
