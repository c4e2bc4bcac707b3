#include "model/ControlTypes.h"

namespace pp {

namespace {

// The lists in their order on screen.
constexpr MaterialChoice kExMaterials[] = {
    {"Mild", 32, 0, {1, 2, 7, 8}},
    {"Stainless", 80, 0, {5, 6, 0, 0}},
    {"Aluminium", 15, 0, {3, 4, 0, 0}},
};

constexpr MaterialChoice kVelantourMaterials[] = {
    {"C.R.S.", 40, 1, {1, 2, 7, 8}},
    {"AL1", 33, 2, {3, 0, 0, 0}},
    {"AL2", 40, 3, {4, 0, 0, 0}},
    {"S.S.", 60, 4, {5, 6, 0, 0}},
};

constexpr size_t kExCount = sizeof kExMaterials / sizeof kExMaterials[0];
constexpr size_t kVelantourCount = sizeof kVelantourMaterials / sizeof kVelantourMaterials[0];

// code, name, writes, converts, widths (program name, part reference, die), cuts, hardness (mm, inch),
// inch hardness shown, frame, speed as given, materials
constexpr ControlTypeRules kKnown[] = {
    {0, "EX", false, false, 50, 50, 50, false, 1000, 1000, false, true, true, kExMaterials, kExCount},
    {2, "Velantour", false, true, 6, 13, 6, true, 1000, 1446, true, false, false, kVelantourMaterials,
     kVelantourCount},
    {7, "BandR", true, true, 6, 13, 6, true, 1000, 1446, true, false, false, kVelantourMaterials, kVelantourCount},
};

constexpr ControlTypeRules kUnknown = {-1, nullptr, false, false, 0, 0, 0, false, 0, 0, false, true, false,
                                       nullptr, 0};
static_assert(!kUnknown.takesSpeedAsGiven && kUnknown.correctsFrame, "a type the library does not know");

}  // namespace

const ControlTypeRules& RulesOf(int32_t controlType) {
  for (const ControlTypeRules& rules : kKnown)
    if (rules.code == controlType) return rules;
  return kUnknown;
}

}  // namespace pp
