/*
 * Holds the program creation dialog as constant tables and answers lookups on them. Field and
 * Captioned build the control entries, kTemplates ties controls and groups to a dialog number, and
 * the Find functions search these arrays from the front. A caller normally gets a template by
 * number or position first, then passes it to FindControl. The returned pointers refer to static
 * data, so they stay valid for the whole run and must not be freed. The order of the control
 * entries matters, because it is also the tab order.
 */
#include "resources/DialogTemplate.h"

namespace pp::resources {

namespace {

// Stands in for the label rectangle of a control that has no label, so a renderer should test
// `label` for null instead of drawing at 0, 0.
constexpr DialogRect kNoRect = {0, 0, 0, 0};

// The groups of the program creation dialog, in reading order.
enum ProgramGroup : int32_t { kHeader, kBasic, kMaterial, kTools, kButtons };

// Indexed by ProgramGroup, so entries must stay in the enum's order; inserting a group in one
// place only would shift the captions of those after it.
constexpr DialogGroup kProgramGroups[] = {
    {nullptr},  // setup, control, machine and file: no frame
    {"Basic"},
    {"Material"},
    {"Convert Quarnelix tools names to Velantour tools names"},
    {nullptr},  // "Create..." and "Cancel"
};

// Short names that keep the table rows readable. The read-only and visible flags are neighbouring
// bools, so swapping them in a row would still compile.
constexpr ControlKind kEdit = ControlKind::kEdit;
constexpr bool kReadOnly = true;
constexpr bool kEditable = false;
constexpr bool kShown = true;
constexpr bool kHidden = false;

// An edit (or list) with its label, if any, to the left on the same row.
constexpr ControlTemplate Field(int32_t id, ControlKind kind, const char* label, int16_t labelX,
                                int16_t labelWidth, DialogRect rect, bool readOnly, bool visible,
                                int32_t group) {
  // The label sits 2 units below the top of its control, which centres 8-unit text beside a
  // 12-unit edit: Program Name has its edit at y 64 and its label at y 66. The cast is needed
  // because y + 2 is an int, which braces refuse to narrow. With a null label, labelX and
  // labelWidth are ignored, hence the zeros in those rows.
  const DialogRect labelRect =
      label == nullptr ? kNoRect : DialogRect{labelX, static_cast<int16_t>(rect.y + 2), labelWidth, 8};
  return ControlTemplate{id, kind, "", label, labelRect, rect, readOnly, visible, group};
}

// A control that is its own text: button, static or group box. Such controls
// take no typing, so the read-only flag stays false.
constexpr ControlTemplate Captioned(int32_t id, ControlKind kind, const char* text, DialogRect rect,
                                    bool visible, int32_t group) {
  // The caption goes into `text` and `label` stays null, the reverse of Field, so a renderer can
  // tell a control's own text from a text beside it.
  return ControlTemplate{id, kind, text, nullptr, kNoRect, rect, false, visible, group};
}

// Program creation dialog, 322 x 202 dialog units.
constexpr ControlTemplate kProgramControls[] = {
    // Header rows.
    Field(1000, kEdit, "Setup Name", 7, 50, {60, 6, 95, 12}, kReadOnly, kShown, kHeader),
    Field(1003, kEdit, "Control Type", 165, 48, {215, 6, 100, 12}, kReadOnly, kShown, kHeader),
    Field(1002, kEdit, "Machine Model", 7, 50, {60, 21, 95, 12}, kReadOnly, kShown, kHeader),
    Field(1001, kEdit, "File Name", 7, 50, {60, 36, 233, 12}, kReadOnly, kShown, kHeader),
    Captioned(1005, ControlKind::kButton, "...", {297, 36, 18, 12}, kShown, kHeader),

    // "Basic": the program's identity.
    Captioned(IDC_STATIC, ControlKind::kGroupBox, "Basic", {7, 52, 152, 76}, kShown, kBasic),
    Field(1080, kEdit, "Program Name", 13, 60, {76, 64, 76, 12}, kEditable, kShown, kBasic),
    Field(1081, kEdit, "Part Reference", 13, 60, {76, 80, 76, 12}, kEditable, kShown, kBasic),
    Field(1089, kEdit, "Total Steps", 13, 60, {76, 96, 76, 12}, kReadOnly, kShown, kBasic),
    Field(1100, kEdit, "Date of Creation", 13, 60, {76, 112, 76, 12}, kReadOnly, kShown, kBasic),

    // "Material": thickness, material and hardness; the material's name and
    // number are kept in hidden fields.
    Captioned(IDC_STATIC, ControlKind::kGroupBox, "Material", {165, 52, 150, 76}, kShown, kMaterial),
    Field(1082, kEdit, "Thickness", 171, 60, {234, 64, 75, 12}, kReadOnly, kShown, kMaterial),
    Field(1009, ControlKind::kDropDownList, "Material Name", 171, 60, {234, 80, 75, 60}, kEditable, kShown,
          kMaterial),
    Field(1084, kEdit, "            Hardness", 171, 60, {234, 96, 75, 12}, kEditable, kShown, kMaterial),
    Captioned(1008, ControlKind::kStatic, "Material Number", {171, 114, 60, 8}, kHidden, kMaterial),
    Field(1094, kEdit, nullptr, 0, 0, {234, 112, 30, 12}, kReadOnly, kHidden, kMaterial),
    Field(1083, kEdit, nullptr, 0, 0, {268, 112, 41, 12}, kReadOnly, kHidden, kMaterial),

    // Tool rows: name --> converted name, and the reversal mark.
    Captioned(1019, ControlKind::kGroupBox, "Convert Quarnelix tools names to Velantour tools names",
              {7, 131, 250, 67}, kShown, kTools),
    Field(1085, kEdit, "Punch Name", 13, 57, {72, 143, 56, 12}, kReadOnly, kShown, kTools),
    Captioned(1020, ControlKind::kStatic, "-->", {131, 145, 14, 8}, kShown, kTools),
    Field(1011, kEdit, nullptr, 0, 0, {148, 143, 52, 12}, kEditable, kShown, kTools),
    Field(1110, kEdit, "Rev", 205, 14, {220, 143, 30, 12}, kReadOnly, kShown, kTools),
    Field(1086, kEdit, "Die Name", 13, 57, {72, 156, 56, 12}, kReadOnly, kShown, kTools),
    Field(1012, kEdit, nullptr, 0, 0, {148, 156, 52, 12}, kEditable, kShown, kTools),
    Field(1109, kEdit, "Rev", 205, 14, {220, 156, 30, 12}, kReadOnly, kShown, kTools),
    Field(1087, kEdit, "Die Holder Name", 13, 57, {72, 169, 56, 12}, kReadOnly, kShown, kTools),
    Field(1013, kEdit, nullptr, 0, 0, {148, 169, 52, 12}, kEditable, kShown, kTools),
    Field(1111, kEdit, "Rev", 205, 14, {220, 169, 30, 12}, kReadOnly, kShown, kTools),
    Field(1088, kEdit, "Spacer Name", 13, 57, {72, 182, 56, 12}, kReadOnly, kShown, kTools),
    Field(1014, kEdit, nullptr, 0, 0, {148, 182, 52, 12}, kEditable, kShown, kTools),

    Captioned(1, ControlKind::kDefaultButton, "Create...", {265, 162, 50, 14}, kShown, kButtons),
    Captioned(2, ControlKind::kButton, "Cancel", {265, 182, 50, 14}, kShown, kButtons),
};

// The counts are computed from the arrays, so adding a control or group row needs no change here.
constexpr DialogTemplate kTemplates[] = {
    {IDD_PROGRAM_CREATION, "Postprocessor Program Creation Dialog:", 322, 202, "MS Sans Serif", 8,
     kProgramControls, static_cast<int32_t>(sizeof kProgramControls / sizeof kProgramControls[0]),
     kProgramGroups, static_cast<int32_t>(sizeof kProgramGroups / sizeof kProgramGroups[0])},
};

}  // namespace

const DialogTemplate* FindDialogTemplate(uint32_t id) {
  // The loop variable must be a reference: its address is returned, and a copy would be gone once
  // the function ends.
  for (const DialogTemplate& t : kTemplates)
    if (t.id == id) return &t;
  return nullptr;
}

const DialogTemplate* DialogTemplateAt(size_t index) {
  // With one template stored, index 0 returns it and index 1 returns null, so a caller can count
  // up from 0 until it gets null.
  return index < sizeof kTemplates / sizeof kTemplates[0] ? &kTemplates[index] : nullptr;
}

const ControlTemplate* FindControl(const DialogTemplate& dialog, int32_t id) {
  // The Basic and Material group boxes share this number, so a search would return just the first
  // of them. The tools group box has its own number, 1019, and can be found.
  if (id == IDC_STATIC) return nullptr;
  // Returns the first match, so apart from IDC_STATIC a number should appear only once within a
  // dialog; a repeated one would hide the later control.
  for (int32_t i = 0; i < dialog.controlCount; ++i)
    if (dialog.controls[i].id == id) return &dialog.controls[i];
  return nullptr;
}

bool IsTabStop(const ControlTemplate& control) {
  // Looks at the kind alone. The hidden edits 1094 and 1083 also give true, so code that moves the
  // focus must check `visible` as well. Read-only edits count too, which makes Setup Name (1000)
  // the first stop of the program creation dialog.
  return control.kind == ControlKind::kEdit || control.kind == ControlKind::kDropDownList ||
         control.kind == ControlKind::kButton || control.kind == ControlKind::kDefaultButton;
}

}  // namespace pp::resources
