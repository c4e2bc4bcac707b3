// The material of the program: the job's material code proposes one, and
// the operator may choose another from the list of the control type. The
// material decides the hardness and, for control types 2 and 7, the material
// number of the program header.
#include <cstddef>

#include "dialog/CPPProgramDlg.h"
#include "dialog/ControlTypes.h"
#include "driver/CPPDB.h"

namespace {

using pp::dialog::IsVelantourFamily;
using pp::dialog::kInchHardnessFactor;

struct Material {
  const char* name;  // the list entry
  float hardness;    // millimetre job
  int16_t number;    // 0: the header carries no number for it
  int32_t codes[4];  // the job's material codes that propose it; 0 ends
};

// The lists in their order on screen.
constexpr Material kExMaterials[] = {
    {"Mild", 32, 0, {1, 2, 7, 8}},
    {"Stainless", 80, 0, {5, 6, 0, 0}},
    {"Aluminium", 15, 0, {3, 4, 0, 0}},
};

constexpr Material kVelantourMaterials[] = {
    {"C.R.S.", 40, 1, {1, 2, 7, 8}},
    {"AL1", 33, 2, {3, 0, 0, 0}},
    {"AL2", 40, 3, {4, 0, 0, 0}},
    {"S.S.", 60, 4, {5, 6, 0, 0}},
};

struct MaterialList {
  const Material* first;
  size_t count;
};

// The list of `controlType`; empty for a type without one.
MaterialList MaterialsOf(int32_t controlType) {
  if (controlType == 0) return {kExMaterials, sizeof kExMaterials / sizeof kExMaterials[0]};
  if (IsVelantourFamily(controlType))
    return {kVelantourMaterials, sizeof kVelantourMaterials / sizeof kVelantourMaterials[0]};
  return {nullptr, 0};
}

}  // namespace

void CPPProgramDlg::SetMaterialDefaults() {
  Thickness = Database->MaterialThickness;
  Hardness = Database->MaterialTensile;
  const MaterialList list = MaterialsOf(ControlType);
  for (size_t i = 0; i < list.count; ++i) {
    const Material& m = list.first[i];
    for (int32_t code : m.codes) {
      if (code == 0 || code != Database->MaterialCode) continue;
      Hardness = m.hardness;
      MaterialName = m.name;
      if (IsVelantourFamily(ControlType)) MaterialNumber = m.number;
      return;
    }
  }
}

void CPPProgramDlg::FillMaterialList() {
  const MaterialList list = MaterialsOf(ControlType);
  if (list.count == 0) return;
  for (size_t i = 0; i < list.count; ++i) MaterialCombo.InsertString(static_cast<int>(i), list.first[i].name);
  MaterialCombo.SelectString(-1, MaterialName);
}

void CPPProgramDlg::OnMaterialChange() {
  MaterialCombo.GetLBText(MaterialCombo.GetCurSel(), MaterialName);
  const MaterialList list = MaterialsOf(ControlType);
  for (size_t i = 0; i < list.count; ++i) {
    const Material& m = list.first[i];
    if (MaterialName != m.name) continue;
    Hardness = m.hardness;
    if (IsVelantourFamily(ControlType)) MaterialNumber = m.number;
  }
  if (IsVelantourFamily(ControlType) && Unit == 1) Hardness = static_cast<float>(Hardness * kInchHardnessFactor);
  // Every control shows its member again, so edits not yet taken over are
  // replaced by the members' values.
  UpdateData(false);
}
