// A job that could not be loaded whole. The loaders have no result and must
// not throw into the host, so a failure is remembered here instead: the part
// concerned is left empty, PPDriverLastError says what failed, and the next
// generation refuses to run until the part is loaded again.
#ifndef PPDRIVER_DRIVER_JOBLOADFAILURE_H
#define PPDRIVER_DRIVER_JOBLOADFAILURE_H

#include <cstdint>

namespace pp {

enum class JobPart { Sequence, Tools, Setups, Machines, BackGauges, PathNames, Unit, Material };

// Remembers that loading `part` failed after `copied` of `count` elements
// (both ignored when `count` is negative) because of `reason`, and makes the
// text the last error. Needs no memory.
void RememberLoadFailure(JobPart part, const char* reason, int32_t copied, int32_t count);
// `part` was loaded whole: its failure, if any, is forgotten (and is no
// longer the last error).
void ForgetLoadFailure(JobPart part);
// The text of the first part whose loading failed; null when every part was
// loaded whole (or emptied since).
const char* PendingLoadFailure();

}  // namespace pp

#endif
