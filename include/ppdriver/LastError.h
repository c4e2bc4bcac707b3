/* The text of the library's most recent failure, for the host program.
 *
 * Plain C, called on the host's thread like every other export; it never
 * fails.
 */
#ifndef PPDRIVER_LASTERROR_H
#define PPDRIVER_LASTERROR_H

#include "Export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The text of the most recent failure: of PPDriverSetOperatorInterface (cleared when it succeeds), of
 * PPDriverCreateSerialKey (the key's place and the system's reason), of a loader or setter that ran
 * out of memory (cleared when that part is loaded again), or why GenerateMachineCodeFile last
 * stopped: on a file error, on a program it could not create (its path, what failed and the
 * system's reason, or why the serial counter or the setup's control type stopped it), on a program
 * in place whose folder could not be synced, or on exhausted memory. "" when there is none; never
 * NULL. The text stays valid until the next call of an export. */
PPDRIVER_API const char* PPDRIVER_CALL PPDriverLastError(void);

#ifdef __cplusplus
}
#endif

#endif
