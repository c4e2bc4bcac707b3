// How a generation that stops on a failure tells the operator and the host:
// the one place where the library's failures become what they read.
#ifndef PPDRIVER_DRIVER_PROGRAMFAILED_H
#define PPDRIVER_DRIVER_PROGRAMFAILED_H

#include "platform/Status.h"

namespace pp {

// Makes the failure's text what PPDriverLastError returns, sends the failure
// outcome, and shows the operator a message box: "program created failed !"
// (51010) with the stop icon, the only box that has it, with the text as its
// second line; for a program that is in place but not known to survive a
// power loss, a box that says so (51043) instead, since the program was
// written. Never throws: when even the box cannot be made, the host still
// learns of the failure from the export's result.
void ReportFailure(const Status& failure) noexcept;

}  // namespace pp

#endif
