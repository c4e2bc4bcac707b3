// The tool slots of a step: which slot names which tool, and the name a slot
// holds.
#ifndef PPDRIVER_MODEL_TOOLSLOTS_H
#define PPDRIVER_MODEL_TOOLSLOTS_H

#include <cstring>

#include "model/StepInPlace.h"
#include "ppdriver/CPPStepInfo.h"
#include "ppdriver/CString.h"

namespace pp {

constexpr int kPunchSlot = 0;
constexpr int kDieSlot = 1;
constexpr int kHolderSlot = 2;
constexpr int kSpacerSlot = 4;

// The name in slot `slot` of `ids`, up to its terminator or the end of the
// slot (a host's slot need not hold a terminator).
inline CString SlotName(const char (&ids)[6][32], int slot) {
  return CString(ids[slot], static_cast<int32_t>(strnlen(ids[slot], sizeof ids[slot])));
}

inline CString SlotName(const CPPStepInfo& step, int slot) { return SlotName(StepInPlace::ToolIDs(step), slot); }

}  // namespace pp

#endif
