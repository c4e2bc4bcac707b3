// What each control type decides, in one table: its name, which programs it
// takes, the widths and ranges the program creation dialog holds its fields
// to, its list of materials, whether its tool names go through the
// conversion file, and what the bend data and the step record assume of it.
// The codes are the setup's and the step's ControlType: 0 "EX",
// 2 "Velantour", 7 "BandR"; any other code is a type the library does not
// know, with no name, no limits and no materials.
#ifndef PPDRIVER_MODEL_CONTROLTYPES_H
#define PPDRIVER_MODEL_CONTROLTYPES_H

#include <cstddef>
#include <cstdint>

namespace pp {

// A material of a control type's list.
struct MaterialChoice {
  const char* name;  // the list entry
  float hardness;    // as a millimetre job shows it
  int16_t number;    // the program header's material number; 0: none
  int32_t codes[4];  // the job's material codes that propose it; 0 ends
};

struct ControlTypeRules {
  int32_t code;
  const char* name;         // as the dialog shows it; null for a type the library does not know
  bool writesPrograms;      // a program file is written for it (only BandR)
  bool convertsToolNames;   // the tool names go through the conversion file
  // The widths the dialog holds the program name, the part reference and
  // (in its second check) the converted die name to; 0: no limit.
  int32_t programNameWidth;
  int32_t partReferenceWidth;
  int32_t convertedDieWidth;
  // Proposed names that are longer than the widths are cut to fit, and
  // marked with "~".
  bool cutsProposals;
  // The hardness the dialog accepts: 1 to this many; 0: any.
  float hardnessLimit;
  float hardnessLimitInch;  // in an inch job
  // An inch job shows the hardness times kInchHardnessFactor.
  bool showsInchHardness;
  // The ram depth is corrected for the frame's deflection.
  bool correctsFrame;
  // The step's bending speed is taken as the host gives it, neither
  // converted from inches nor rounded.
  bool takesSpeedAsGiven;
  const MaterialChoice* materials;
  size_t materialCount;
};

// The rules of `controlType`; for a code the library does not know, a row
// with no name, no limits and no materials.
const ControlTypeRules& RulesOf(int32_t controlType);

}  // namespace pp

#endif
