// The material of the program: the job's material code proposes one, and
// the operator may choose another from the list of the control type. The
// material decides the hardness and, for control types 2 and 7, the material
// number of the program header.
#include <cstddef>

#include "dialog/CPPProgramDlg.h"
#include "model/ControlTypes.h"
#include "model/InchFactors.h"

namespace {

// `hardness` of a millimetre job as the dialog shows it for `rules`.
float ShownHardness(float hardness, int32_t unit, const pp::ControlTypeRules& rules) {
  return unit == 1 && rules.showsInchHardness ? static_cast<float>(hardness * pp::kInchHardnessFactor) : hardness;
}

}  // namespace

void CPPProgramDlg::SetMaterialDefaults() {
  const pp::ControlTypeRules& rules = pp::RulesOf(ControlType);
  Thickness = m_job.materialThickness;
  Hardness = m_job.materialTensile;
  for (size_t i = 0; i < rules.materialCount; ++i) {
    const pp::MaterialChoice& m = rules.materials[i];
    bool proposed = false;
    for (int32_t code : m.codes) proposed = proposed || (code != 0 && code == m_job.materialCode);
    if (!proposed) continue;
    Hardness = m.hardness;
    MaterialName = m.name;
    MaterialNumber = m.number;
    break;
  }
  // Shown in the job's unit from the start: an inch job shows inches, and
  // the hardness of its list in inch form.
  if (Unit == 1) {
    Thickness = static_cast<float>(Thickness * pp::kInchesPerMillimetre);
    Hardness = ShownHardness(Hardness, Unit, rules);
  }
}

void CPPProgramDlg::FillMaterialList() {
  const pp::ControlTypeRules& rules = pp::RulesOf(ControlType);
  if (rules.materialCount == 0) return;
  for (size_t i = 0; i < rules.materialCount; ++i)
    MaterialCombo.InsertString(static_cast<int>(i), rules.materials[i].name);
  MaterialCombo.SelectString(-1, MaterialName);
}

void CPPProgramDlg::OnMaterialChange() {
  const pp::ControlTypeRules& rules = pp::RulesOf(ControlType);
  MaterialCombo.GetLBText(MaterialCombo.GetCurSel(), MaterialName);
  for (size_t i = 0; i < rules.materialCount; ++i) {
    const pp::MaterialChoice& m = rules.materials[i];
    if (MaterialName != m.name) continue;
    Hardness = m.hardness;
    MaterialNumber = m.number;
  }
  Hardness = ShownHardness(Hardness, Unit, rules);
  // Every control shows its member again, so edits not yet taken over are
  // replaced by the members' values.
  UpdateData(false);
}
