// What the program creation dialog's operations share about the control
// types: 0 "EX", 2 "Velantour", 7 "BandR".
#ifndef PPDRIVER_DIALOG_CONTROLTYPES_H
#define PPDRIVER_DIALOG_CONTROLTYPES_H

#include <cstdint>

namespace pp::dialog {

// Control types 2 and 7: tool names go through the conversion file, the
// header fields are held to the control's widths, and an inch job shows the
// hardness scaled by kInchHardnessFactor.
inline bool IsVelantourFamily(int32_t controlType) { return controlType == 2 || controlType == 7; }

constexpr double kInchHardnessFactor = 1.446;

}  // namespace pp::dialog

#endif
