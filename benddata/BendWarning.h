// The operator's note about the limits a step left.
#ifndef PPDRIVER_BENDDATA_BENDWARNING_H
#define PPDRIVER_BENDDATA_BENDWARNING_H

#include <cstdint>

#include "ppdriver/CString.h"

namespace pp {

constexpr int32_t kBendWarningSlots = 16;

// "Please note: [for step number: N]" and a line break, then the text of each
// slot's status that has one, each followed by a line break, in slot order.
// Empty when no slot holds a status with a text: nothing is to be shown.
CString BendWarningText(int32_t stepNumber, const int32_t statuses[kBendWarningSlots]);

}  // namespace pp

#endif
