// The material names SetMaterial_2 knows, and the table file each material
// needs. The library takes any other name for cold rolled steel without a
// word (a job of "stainless steel" would get another material's forces), so
// a job names one of the four exactly.
#ifndef PPDRIVER_JOB_MATERIALNAMES_H
#define PPDRIVER_JOB_MATERIALNAMES_H

#include <cstdint>
#include <string>
#include <vector>

namespace pp {

// "Aluminium", "Hot Rolled Steel", "Cold Rolled Steel", "Stainless Steel".
const std::vector<std::string>& MaterialNames();

// The material code the library gives a material name (1 for any other).
int32_t CodeOfMaterialName(const std::string& name);

// Why `name`, shown in a message as `shown`, is no material name the
// library knows: "the material name "stainless steel" is none of ...
// (written exactly so); did you mean "Stainless Steel"?". Empty for a known
// name.
std::string UnknownMaterialName(const std::string& name, const std::string& shown);

// The material number the program creation dialog proposes for a material
// code (control types 2 and 7), which picks the table file f_1 ... f_4; 0
// for a code without one, which reads no table file.
int32_t MaterialNumber(int32_t code);

}  // namespace pp

#endif
