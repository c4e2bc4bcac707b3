// Choosing the operator interface on Windows: "auto" and "win32" give the
// native windows, built into the library; the terminal and window modules
// of Linux do not exist here.
#include <gtest/gtest.h>

#include <string>

#include "operator/OperatorInterfaceFactory.h"
#include "operator/win32/Win32Interface.h"
#include "platform/NativeServices.h"

namespace pp::test {
namespace {

TEST(WindowsOperatorChoice, AutoAndWin32AreTheNativeWindows) {
  struct Case {
    const char* choice;
    const char* error;  // null: the native interface is made
  };
  const Case cases[] = {
      {"auto", nullptr},
      {"", nullptr},
      {"win32", nullptr},
      {"win32:x", "operator interface \"win32\" takes no argument"},
      {"tty", "unknown operator interface \"tty\"; use auto, headless, script:FILE or win32"},
      {"gui", "unknown operator interface \"gui\"; use auto, headless, script:FILE or win32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    std::unique_ptr<OperatorInterface> ui;
    const std::string error = MakeOperatorInterface(c.choice, &ui).Text().GetString();
    if (c.error == nullptr) {
      ASSERT_NE(ui, nullptr) << error;
      EXPECT_NE(dynamic_cast<Win32Interface*>(ui.get()), nullptr);
    } else {
      EXPECT_EQ(ui, nullptr);
      EXPECT_EQ(error, c.error);
    }
  }
  std::string why;
  EXPECT_FALSE(HasControllingTerminal(&why));
  EXPECT_EQ(why, "Windows has no terminal interface");
}

}  // namespace
}  // namespace pp::test
