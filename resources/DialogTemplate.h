// Dialog templates as data: caption, size, font and every control with its
// number, kind, texts, access and position. Every operator interface renders
// a dialog from this data, and the dialog framework builds its control model
// from it.
//
// Positions and sizes are in dialog units (horizontal: 1/4 of the font's
// average character width, vertical: 1/8 of its height), measured from the
// top left corner of the dialog's client area.
#ifndef PPDRIVER_RESOURCES_DIALOGTEMPLATE_H
#define PPDRIVER_RESOURCES_DIALOGTEMPLATE_H

#include <cstddef>
#include <cstdint>

namespace pp::resources {

// Number of the program creation dialog's template.
constexpr uint32_t IDD_PROGRAM_CREATION = 12957;

// Number shared by the controls that the code never addresses (unnamed
// group boxes and texts).
constexpr int32_t IDC_STATIC = -1;

enum class ControlKind : uint8_t {
  kEdit,           // a one-line text field
  kButton,         // a push button
  kDefaultButton,  // the push button that Enter presses
  kDropDownList,   // a combo box whose text is always one of its entries
  kStatic,         // a text shown as it is
  kGroupBox,       // a captioned frame around the controls of one group
};

struct DialogRect {
  int16_t x;
  int16_t y;
  int16_t cx;  // width
  int16_t cy;  // height; for a drop-down list the height with the list open
};

struct ControlTemplate {
  int32_t id;        // control number; IDC_STATIC when the code never addresses it
  ControlKind kind;
  // Caption of a button, static or group box; empty for edits and lists.
  const char* text;
  // The static text shown beside an edit or list (null when it has none),
  // and where that text stands.
  const char* label;
  DialogRect labelRect;
  DialogRect rect;
  bool readOnly;     // an edit the operator cannot change
  bool visible;      // shown when the dialog opens
  // Index into DialogTemplate::groups. A group box carries the group it frames.
  int32_t group;
};

// One region of the form. A framed group has a group box control with the
// same group index; an unframed one has none.
struct DialogGroup {
  const char* caption;  // the group box caption, or null for an unframed group
};

struct DialogTemplate {
  uint32_t id;
  const char* caption;
  int16_t cx;  // client width in dialog units
  int16_t cy;  // client height in dialog units
  const char* fontName;
  int16_t fontPoints;
  // The controls in tab order (the order focus moves in, see IsTabStop),
  // which is also the reading order of the form: group by group, row by row.
  const ControlTemplate* controls;
  int32_t controlCount;
  const DialogGroup* groups;  // in reading order
  int32_t groupCount;
};

// The template stored under `id`, or null when there is none.
const DialogTemplate* FindDialogTemplate(uint32_t id);

// The stored templates by position, 0 first; null past the last one. Lets a
// reader check control numbers before any dialog runs.
const DialogTemplate* DialogTemplateAt(size_t index);

// The control `id` of `dialog`, or null. IDC_STATIC finds nothing.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int32_t id);

// Whether `control` is a tab stop (WS_TABSTOP in the Windows resource): an
// edit, read-only ones included, a drop-down list or a button; a static text
// or a group box is none. The focus starts at the first shown tab stop in
// template order and Tab moves through the shown ones in that order, on
// every operator interface.
bool IsTabStop(const ControlTemplate& control);

}  // namespace pp::resources

#endif
