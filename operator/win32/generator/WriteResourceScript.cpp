// Writes the Windows resource script of the library: every dialog template
// of resources/DialogTemplate.cpp as a DIALOGEX and the string table of
// resources/StringTable.cpp as a STRINGTABLE. Built for the build machine and
// run at build time, so the template data stays the one source for every
// platform.
//
//   write_resource_script OUTPUT.rc
#include <cstdio>
#include <string>

#include "resources/DialogTemplate.h"
#include "resources/StringTable.h"

namespace {

using pp::resources::ControlKind;
using pp::resources::ControlTemplate;
using pp::resources::DialogRect;
using pp::resources::DialogTemplate;

// `text` as a quoted resource script string: quotes doubled, backslashes and
// line ends escaped.
std::string Quoted(const char* text) {
  std::string quoted = "\"";
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '"') quoted += "\"\"";
    else if (*c == '\\') quoted += "\\\\";
    else if (*c == '\n') quoted += "\\n";
    else quoted += *c;
  }
  return quoted + "\"";
}

std::string Rect(const DialogRect& r) {
  return std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.cx) + ", " + std::to_string(r.cy);
}

std::string Id(int32_t id) { return id == pp::resources::IDC_STATIC ? "IDC_STATIC" : std::to_string(id); }

// `styles` joined with " | ", and NOT WS_VISIBLE for a hidden control.
std::string Styles(std::string styles, bool visible) {
  if (!visible) styles += styles.empty() ? "NOT WS_VISIBLE" : " | NOT WS_VISIBLE";
  return styles.empty() ? std::string() : ", " + styles;
}

// `styles` with WS_TABSTOP joined when the template makes `c` a tab stop.
std::string WithTabStop(const ControlTemplate& c, std::string styles) {
  if (!pp::resources::IsTabStop(c)) return styles;
  return styles.empty() ? "WS_TABSTOP" : styles + " | WS_TABSTOP";
}

std::string ControlLine(const ControlTemplate& c) {
  const std::string place = Id(c.id) + ", " + Rect(c.rect);
  switch (c.kind) {
    case ControlKind::kEdit:
      return "EDITTEXT " + place +
             Styles(WithTabStop(c, std::string("ES_AUTOHSCROLL") + (c.readOnly ? " | ES_READONLY" : "")), c.visible);
    case ControlKind::kButton:
      return "PUSHBUTTON " + Quoted(c.text) + ", " + place + Styles(WithTabStop(c, ""), c.visible);
    case ControlKind::kDefaultButton:
      return "DEFPUSHBUTTON " + Quoted(c.text) + ", " + place + Styles(WithTabStop(c, ""), c.visible);
    case ControlKind::kDropDownList:
      return "COMBOBOX " + place + Styles(WithTabStop(c, "CBS_DROPDOWNLIST | WS_VSCROLL"), c.visible);
    case ControlKind::kStatic:
      return "LTEXT " + Quoted(c.text) + ", " + place + Styles(WithTabStop(c, ""), c.visible);
    case ControlKind::kGroupBox:
      return "GROUPBOX " + Quoted(c.text) + ", " + place + Styles(WithTabStop(c, ""), c.visible);
  }
  return std::string();
}

void WriteDialog(std::FILE* out, const DialogTemplate& d) {
  std::fprintf(out, "%u DIALOGEX 0, 0, %d, %d\n", d.id, d.cx, d.cy);
  std::fprintf(out, "STYLE DS_SETFONT | DS_MODALFRAME | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU\n");
  std::fprintf(out, "CAPTION %s\n", Quoted(d.caption).c_str());
  std::fprintf(out, "FONT %d, %s\n", d.fontPoints, Quoted(d.fontName).c_str());
  std::fprintf(out, "BEGIN\n");
  for (int32_t i = 0; i < d.controlCount; ++i) {
    const ControlTemplate& c = d.controls[i];
    // A label comes just before its control, so that its mnemonic and the
    // reading order of the window agree with the template's tab order.
    if (c.label != nullptr)
      std::fprintf(out, "  LTEXT %s, IDC_STATIC, %s%s\n", Quoted(c.label).c_str(), Rect(c.labelRect).c_str(),
                   Styles("", c.visible).c_str());
    std::fprintf(out, "  %s\n", ControlLine(c).c_str());
  }
  std::fprintf(out, "END\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_resource_script OUTPUT.rc\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out, "// Written at build time from the dialog templates and the string table.\n");
  std::fprintf(out, "#include <windows.h>\n#ifndef IDC_STATIC\n#define IDC_STATIC (-1)\n#endif\n");
  std::fprintf(out, "LANGUAGE LANG_NEUTRAL, SUBLANG_NEUTRAL\n#pragma code_page(1252)\n\n");
  for (size_t i = 0; pp::resources::DialogTemplateAt(i) != nullptr; ++i) WriteDialog(out, *pp::resources::DialogTemplateAt(i));
  std::fprintf(out, "STRINGTABLE\nBEGIN\n");
  for (uint32_t id = 0; id <= 0xFFFFu; ++id)
    if (const char* text = pp::resources::FindString(id)) std::fprintf(out, "  %u, %s\n", id, Quoted(text).c_str());
  std::fprintf(out, "END\n");
  const bool ok = std::fflush(out) == 0 && !std::ferror(out);
  return std::fclose(out) == 0 && ok ? 0 : 1;
}
