// Where the terminal forms put things: a dialog template's controls scaled
// from dialog units to character cells, message texts broken into lines, and
// the drop-down list's box.
//
// The form takes the whole terminal: the caption on the first row, the key
// hints on the last, and the dialog's controls in between, scaled so that the
// controls' extent fills the space (at most twice the size of an 80 x 24
// terminal, centred beyond that). Rows keep the template's order: every
// distinct control row and group edge gets a row of its own, as near to its
// scaled position as the other rows allow. Labels stand left of their field
// and move further left, or give up the blank before the field, before they
// are cut.
#ifndef PPDRIVER_OPERATOR_TTY_TTYLAYOUT_H
#define PPDRIVER_OPERATOR_TTY_TTYLAYOUT_H

#include <cstdint>
#include <vector>

#include "ppdriver/CString.h"
#include "resources/DialogTemplate.h"

namespace pp::tty {

// The smallest terminal the form is laid out in.
constexpr int32_t kMinColumns = 80;
constexpr int32_t kMinRows = 24;

// Cells from (row, col), `height` rows by `width` columns; empty when
// `width` or `height` is 0.
struct CellRect {
  int32_t row = 0;
  int32_t col = 0;
  int32_t height = 0;
  int32_t width = 0;
};

struct ControlCells {
  // One row for an edit, list, button or static; a group box's frame,
  // both edges included.
  CellRect body;
  CellRect label;     // the label's cells; empty when the control has none
  CString labelText;  // the label as shown, label.width long: the template's blanks in front kept as far as
                      // there is room (they go before any of its words), trailing blanks dropped
};

struct FormLayout {
  bool fits = false;  // the terminal is large enough; otherwise only `rows` and `cols` are set
  int32_t rows = 0;
  int32_t cols = 0;
  int32_t titleRow = 0;
  int32_t hintRow = 0;
  CellRect area;                       // where the controls are
  std::vector<ControlCells> controls;  // one per control of the template, in its order
};

// Lays `dialog` out on a terminal of `rows` x `cols` cells. Hidden controls
// get their place too, so the layout stays the same when one is shown.
FormLayout LayoutForm(const resources::DialogTemplate& dialog, int32_t rows, int32_t cols);

// `text` broken into lines of at most `width` characters: at its line ends,
// then at the last blank that keeps a line within `width`; a word longer than
// `width` is cut. Carriage returns are dropped, tabs become blanks. An empty
// text gives one empty line.
std::vector<CString> WrapText(const CString& text, int32_t width);

// The box (frame included) of an open drop-down list whose closed field is
// `field`: below the field when `entries` rows fit there, otherwise above
// when more fit there, and within the `rows` x `cols` screen. Wide enough for
// `longest` characters plus a marker column, and at least as wide as the
// field.
CellRect PlaceListBox(const CellRect& field, int32_t entries, int32_t longest, int32_t rows, int32_t cols);

}  // namespace pp::tty

#endif
