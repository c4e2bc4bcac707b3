// A program in a tmux terminal together with the screen the tests last read
// from it, and the waits for what its form shows. Test fixtures derive from
// it next to testing::Test; after every wait `screen` holds the last screen
// read, for the checks and the failure messages.
#ifndef PPDRIVER_TESTS_TTY_TTYSCREEN_H
#define PPDRIVER_TESTS_TTY_TTYSCREEN_H

#include <string>
#include <utility>
#include <vector>

#include "TmuxSession.h"

namespace pp::test {

class TtyScreen {
 public:
  // Waits for a screen with all of `texts`: a screen is drawn in parts.
  bool ShowsAll(const std::vector<std::string>& texts);
  // Waits until every label shows its value (the word right of the label).
  bool Shows(const std::vector<std::pair<std::string, std::string>>& fields);
  bool Shows(const std::string& label, const std::string& value);
  // Waits for a drawn screen without `text`.
  bool Gone(const std::string& text);
  // Waits for the cursor on the row of `label`, right of it.
  bool CursorOn(const std::string& label);

  TmuxSession tmux;
  TmuxSession::Screen screen;
};

}  // namespace pp::test

#endif
