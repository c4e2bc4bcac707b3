// The library's headers with <windows.h> before or after them: both units
// compile (their static_asserts check that the constants agree with Win32's)
// and reach the library's own LoadString, SetWindowText and GetWindowText.
// The string table resource of the module holds the same texts.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "WindowsHeaderUse.h"
#include "resources/StringTable.h"

namespace pp::test {
namespace {

TEST(WindowsHeader, TheRenamedMembersWorkWhicheverHeaderComesFirst) {
  const HeaderUse first = UseWithWindowsHeaderFirst(resources::IDS_PROGRAM_FAILED);
  const HeaderUse after = UseWithWindowsHeaderAfter(resources::IDS_PROGRAM_FAILED);
  for (const HeaderUse* use : {&first, &after}) {
    EXPECT_TRUE(use->loaded);
    EXPECT_EQ(std::string(use->text.GetString()), "program created failed !");
    EXPECT_TRUE(use->shown);
    EXPECT_TRUE(use->comboError);
  }
  EXPECT_EQ(std::string(first.controlText.GetString()), "FIRST");
  EXPECT_EQ(std::string(after.controlText.GetString()), "AFTER");
  EXPECT_FALSE(UseWithWindowsHeaderFirst(1).loaded);
}

TEST(WindowsHeader, TheStringTableResourceHoldsTheLibrarysTexts) {
  int found = 0;
  for (uint32_t id = 51000; id < 51100; ++id) {
    const char* text = resources::FindString(id);
    char loaded[512] = {};
    const int length = ::LoadStringA(::GetModuleHandleA(nullptr), id, loaded, sizeof loaded);
    if (text == nullptr) {
      EXPECT_EQ(length, 0) << id;
      continue;
    }
    ++found;
    EXPECT_EQ(std::string(loaded, length > 0 ? length : 0), text) << id;
  }
  EXPECT_GE(found, 14);
}

}  // namespace
}  // namespace pp::test
