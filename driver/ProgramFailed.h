// "program created failed !": how a generation that stops on a failure tells
// the operator and the host.
#ifndef PPDRIVER_DRIVER_PROGRAMFAILED_H
#define PPDRIVER_DRIVER_PROGRAMFAILED_H

namespace pp {

// Shows 51010 with the stop icon, the only box that has it, with `detail`
// (why, when known: a file with the system's reason, the serial counter,
// memory) as its second line, and makes `detail` what PPDriverLastError
// returns. Never throws: when even the box cannot be made, the host still
// learns of the failure from the export's result.
void ShowProgramFailed(const char* detail) noexcept;

}  // namespace pp

#endif
