/*
 * Judges a material name by exact comparison, and turns names into codes and codes into table-file
 * numbers. UnknownMaterialName checks a name against the one list that MaterialNames holds and
 * builds its message from that same list, whereas CodeOfMaterialName compares with literals of its
 * own, so a changed name has to be changed in both.
 */
#include "job/MaterialNames.h"

#include <algorithm>
#include <cctype>

namespace pp {

namespace {

// `text` in lower case and without blanks, to tell a name that differs from
// a known one only in those.
std::string Folded(const std::string& text) {
  std::string folded;
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c)))
      folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded;
}

}  // namespace

const std::vector<std::string>& MaterialNames() {
  static const std::vector<std::string> names = {"Aluminium", "Hot Rolled Steel", "Cold Rolled Steel",
                                                 "Stainless Steel"};
  return names;
}

int32_t CodeOfMaterialName(const std::string& name) {
  if (name == "Aluminium") return 3;
  if (name == "Hot Rolled Steel") return 7;
  if (name == "Stainless Steel") return 5;
  // "Cold Rolled Steel" ends here as well, so a 1 does not tell it from an unknown name.
  return 1;
}

std::string UnknownMaterialName(const std::string& name, const std::string& shown) {
  const std::vector<std::string>& names = MaterialNames();
  if (std::find(names.begin(), names.end(), name) != names.end()) return std::string();
  std::string text = "the material name " + shown + " is none of ";
  for (size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + ("\"" + names[i] + "\"");
  text += " (written exactly so)";
  for (const std::string& known : names) {
    // "STAINLESS steel" and "StainlessSteel" both fold to "stainlesssteel", so either brings up
    // "Stainless Steel".
    if (Folded(known) == Folded(name)) text += "; did you mean \"" + known + "\"?";
  }
  return text;
}

int32_t MaterialNumber(int32_t code) {
  switch (code) {
    case 1: case 2: case 7: case 8: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: case 6: return 4;
    default: return 0;
  }
}

}  // namespace pp
