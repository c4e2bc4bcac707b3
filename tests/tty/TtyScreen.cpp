/*
 * Turns tests' expectations into polling waits on the terminal. The text and field waits give
 * tmux.WaitFor a condition and `screen` to fill. CursorOn captures for itself, because it must
 * compare that screen with the cursor position.
 */
#include "TtyScreen.h"

namespace pp::test {

bool TtyScreen::ShowsAll(const std::vector<std::string>& texts) {
  return tmux.WaitFor(
      [&](const TmuxSession::Screen& s) {
        for (const std::string& text : texts)
          if (!Contains(s, text)) return false;
        return true;
      },
      &screen);
}

bool TtyScreen::Shows(const std::vector<std::pair<std::string, std::string>>& fields) {
  return tmux.WaitFor(
      [&](const TmuxSession::Screen& s) {
        for (const auto& [label, value] : fields)
          if (FieldAfter(s, label) != value) return false;
        return true;
      },
      &screen);
}

bool TtyScreen::Shows(const std::string& label, const std::string& value) { return Shows({{label, value}}); }

bool TtyScreen::Gone(const std::string& text) {
  // An empty capture also lacks the text, so without the first test an undrawn screen would pass.
  return tmux.WaitFor([&](const TmuxSession::Screen& s) { return !s.empty() && !Contains(s, text); }, &screen);
}

bool TtyScreen::CursorOn(const std::string& label) {
  return Eventually([&] {
    screen = tmux.Capture();
    const int row = RowOf(screen, label);
    const std::pair<int, int> cursor = tmux.Cursor();
    // The row is checked before it indexes `screen`.
    return row >= 0 && cursor.second == row &&
           cursor.first > static_cast<int>(screen[static_cast<size_t>(row)].find(label));
  });
}

}  // namespace pp::test
