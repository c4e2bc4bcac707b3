/*
 * Checks the geometry of the terminal form without a terminal. LayoutForm turns the program
 * creation template and a screen size into cell rectangles, which a parameterized test verifies
 * control by control: a grid of cell owners catches overlaps, and a second pass compares groups,
 * label spacing and row order with the template. The remaining tests cover how the form grows, the
 * smallest size that fits, the wrapping of message text and the placing of drop-down lists.
 */
#include "operator/tty/TtyLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/DialogTemplate.h"

namespace {

using pp::resources::ControlKind;
using pp::resources::ControlTemplate;
using pp::resources::DialogTemplate;
using pp::tty::CellRect;
using pp::tty::FormLayout;
using pp::tty::LayoutForm;

const DialogTemplate& ProgramDialog() {
  const DialogTemplate* t = pp::resources::FindDialogTemplate(pp::resources::IDD_PROGRAM_CREATION);
  EXPECT_NE(t, nullptr);
  return *t;
}

// Compares exclusive ends, row + height and col + width, so a rectangle that touches the outer
// edge from within still counts as inside.
bool Inside(const CellRect& inner, const CellRect& outer) {
  return inner.row >= outer.row && inner.col >= outer.col && inner.row + inner.height <= outer.row + outer.height &&
         inner.col + inner.width <= outer.col + outer.width;
}

// Who took each cell: every body, label and frame edge must have its own.
class Cells {
 public:
  // One string per cell, row after row; an empty string marks a free cell, so the names given to
  // Take must not be empty.
  Cells(int32_t rows, int32_t cols) : m_cols(cols), m_owner(static_cast<size_t>(rows * cols)) {}
  void Take(const CellRect& r, const std::string& who) {
    for (int32_t row = r.row; row < r.row + r.height; ++row) {
      for (int32_t col = r.col; col < r.col + r.width; ++col) {
        std::string& owner = m_owner[static_cast<size_t>(row * m_cols + col)];
        EXPECT_TRUE(owner.empty()) << who << " and " << owner << " share row " << row << ", column " << col;
        owner = who;
      }
    }
  }
  // The side columns leave out the first and last row, because the corners already belong to the
  // horizontal edges and would be reported as shared. A frame 5 wide and 3 high takes 5 + 5 + 1 +
  // 1 = 12 cells. The interior stays free for the controls of the group.
  void TakeFrame(const CellRect& r, const std::string& who) {
    Take({r.row, r.col, 1, r.width}, who);
    Take({r.row + r.height - 1, r.col, 1, r.width}, who);
    Take({r.row + 1, r.col, r.height - 2, 1}, who);
    Take({r.row + 1, r.col + r.width - 1, r.height - 2, 1}, who);
  }

 private:
  int32_t m_cols;
  std::vector<std::string> m_owner;
};

std::string Name(const ControlTemplate& c, int32_t index) {
  return "control " + std::to_string(c.id) + " (#" + std::to_string(index) + ")";
}

class ProgramDialogLayout : public testing::TestWithParam<std::pair<int32_t, int32_t>> {};

// Every control in its place on the screen, in its group, in the template's
// row order, with nothing drawn over anything else and every label whole.
TEST_P(ProgramDialogLayout, EveryControlHasItsOwnCellsInsideItsGroup) {
  // The parameter gives columns first, as in 80x24, while LayoutForm and Cells take rows first.
  const auto [cols, rows] = GetParam();
  const DialogTemplate& t = ProgramDialog();
  const FormLayout layout = LayoutForm(t, rows, cols);
  ASSERT_TRUE(layout.fits);
  ASSERT_EQ(layout.controls.size(), static_cast<size_t>(t.controlCount));
  EXPECT_EQ(layout.titleRow, 0);
  EXPECT_EQ(layout.hintRow, rows - 1);
  // The title has row 0 and the hint the last row, which leaves rows 1 to 22 of a 24-row terminal
  // for the form.
  const CellRect between = {1, 0, rows - 2, cols};
  EXPECT_TRUE(Inside(layout.area, between));

  Cells cells(rows, cols);
  for (int32_t i = 0; i < t.controlCount; ++i) {
    const ControlTemplate& c = t.controls[i];
    const pp::tty::ControlCells& placed = layout.controls[static_cast<size_t>(i)];
    EXPECT_TRUE(Inside(placed.body, layout.area)) << Name(c, i);
    EXPECT_GT(placed.body.width, 0) << Name(c, i);
    if (c.kind == ControlKind::kGroupBox) {
      cells.TakeFrame(placed.body, Name(c, i));
      continue;
    }
    EXPECT_EQ(placed.body.height, 1) << Name(c, i);
    cells.Take(placed.body, Name(c, i));
    if (c.kind == ControlKind::kButton || c.kind == ControlKind::kDefaultButton) {
      EXPECT_GE(placed.body.width, static_cast<int32_t>(std::string(c.text).size()) + 2) << Name(c, i);
    }
    if (c.label != nullptr) {
      // Every label whole; the blanks in front of "            Hardness" move
      // its words right, as they do in the Windows dialog, as far as there is
      // room (all of them from 132 columns on).
      CString label(c.label);
      label.Trim();
      // Only the left side of the placed text is trimmed, so a blank added after the words would
      // fail the comparison. The difference in length is the number of leading blanks that were
      // kept.
      CString words = placed.labelText;
      words.TrimLeft();
      EXPECT_EQ(words, label) << Name(c, i);
      const int32_t blanks = static_cast<int32_t>(std::string(c.label).find_first_not_of(' '));
      const int32_t kept = placed.labelText.GetLength() - words.GetLength();
      if (blanks > 0) {
        EXPECT_GT(kept, 0) << Name(c, i);
      }
      EXPECT_LE(kept, blanks) << Name(c, i);
      if (cols >= 132) {
        EXPECT_EQ(kept, blanks) << Name(c, i);
      }
      EXPECT_EQ(placed.label.width, placed.labelText.GetLength()) << Name(c, i);
      EXPECT_EQ(placed.label.row, placed.body.row) << Name(c, i);
      EXPECT_LE(placed.label.col + placed.label.width, placed.body.col) << Name(c, i);
      cells.Take(placed.label, Name(c, i) + " label");
    }
  }

  for (int32_t i = 0; i < t.controlCount; ++i) {
    const ControlTemplate& c = t.controls[i];
    if (c.kind == ControlKind::kGroupBox) continue;
    // Inside the frame of its group, when the group has one.
    for (int32_t g = 0; g < t.controlCount; ++g) {
      const ControlTemplate& box = t.controls[g];
      if (box.kind != ControlKind::kGroupBox || box.group != c.group) continue;
      CellRect inside = layout.controls[static_cast<size_t>(g)].body;
      // Taking one cell off each side leaves the interior, so a body that lies on the frame itself
      // fails here.
      inside = {inside.row + 1, inside.col + 1, inside.height - 2, inside.width - 2};
      EXPECT_TRUE(Inside(layout.controls[static_cast<size_t>(i)].body, inside)) << Name(c, i);
      // A label left of its field keeps a blank off the frame and one before the field.
      const pp::tty::ControlCells& placed = layout.controls[static_cast<size_t>(i)];
      // Stricter than the first pass, which lets a label end right where its field begins. A label
      // placed left of its field in the template must leave at least one free cell on both sides.
      if (c.label != nullptr && c.labelRect.x < c.rect.x && placed.label.width > 0) {
        EXPECT_GE(placed.label.col, inside.col + 1) << Name(c, i) << " label touches its frame";
        EXPECT_LT(placed.label.col + placed.label.width, placed.body.col) << Name(c, i) << " label touches its field";
      }
    }
    // Rows keep the template's order.
    for (int32_t j = 0; j < t.controlCount; ++j) {
      const ControlTemplate& d = t.controls[j];
      // Controls whose template y differs by 4 or less count as one row and are not compared. With
      // c at y 100, a d at 104 is skipped, while one at 105 must stand on a lower screen row.
      if (d.kind == ControlKind::kGroupBox || d.rect.y <= c.rect.y + 4) continue;
      EXPECT_LT(layout.controls[static_cast<size_t>(i)].body.row, layout.controls[static_cast<size_t>(j)].body.row)
          << Name(c, i) << " stands above " << Name(d, j);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TerminalSizes, ProgramDialogLayout,
                         testing::Values(std::make_pair(80, 24), std::make_pair(81, 25), std::make_pair(100, 30),
                                         std::make_pair(132, 43), std::make_pair(200, 60), std::make_pair(400, 120)),
                         [](const testing::TestParamInfo<std::pair<int32_t, int32_t>>& info) {
                           // Test names may hold only letters, digits and underscores, so the size
                           // is joined with an x, as in 80x24.
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST(FormLayout, GrowsWithTheTerminalUpToTwiceTheSmallestForm) {
  const DialogTemplate& t = ProgramDialog();
  const FormLayout small = LayoutForm(t, 24, 80);
  const FormLayout large = LayoutForm(t, 43, 132);
  const FormLayout huge = LayoutForm(t, 120, 400);
  ASSERT_TRUE(small.fits && large.fits && huge.fits);
  // The smallest form is 80 x 22, the 24 rows less title and hint. At 132 x 43 the form fills the
  // width and 41 rows; at 400 x 120 it stops at twice the smallest, 160 x 44, and is centred with
  // 120 columns to its left.
  EXPECT_EQ(small.area.width, 80);
  EXPECT_EQ(large.area.width, 132);
  EXPECT_EQ(large.area.height, 41);
  EXPECT_EQ(huge.area.width, 160);
  EXPECT_EQ(huge.area.height, 44);
  EXPECT_EQ(huge.area.col, (400 - 160) / 2);
  // The file name field (the widest) grows with the width.
  const size_t file = 3;
  // The index depends on the template's order; this stops the test if another control ever takes
  // that place.
  ASSERT_EQ(t.controls[file].id, 1001);
  EXPECT_GT(large.controls[file].body.width, small.controls[file].body.width + 20);
}

TEST(FormLayout, ATerminalBelow80x24DoesNotFit) {
  const DialogTemplate& t = ProgramDialog();
  // One column short, then one row short: each dimension alone is enough to refuse the form.
  EXPECT_FALSE(LayoutForm(t, 24, 79).fits);
  EXPECT_FALSE(LayoutForm(t, 23, 80).fits);
  EXPECT_FALSE(LayoutForm(t, 0, 0).fits);
}

struct WrapCase {
  const char* text;
  int32_t width;
  std::vector<std::string> lines;
};

TEST(WrapText, BreaksAtLineEndsThenBlanksThenInsideLongWords) {
  const WrapCase cases[] = {
      {"", 10, {""}},
      {"Folder name chosen is not valid.", 40, {"Folder name chosen is not valid."}},
      {"Please note: [for step number: 2]\nThe die is too narrow.\n",
       40,
       {"Please note: [for step number: 2]", "The die is too narrow.", ""}},
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 3, {"one", "two", "thr", "ee"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"line\r\nnext\tword", 20, {"line", "next word"}},
  };
  // A line may fill the width exactly: "one two" is 7 characters at width 7. At width 3, "three"
  // has no blank to break at and is cut into "thr" and "ee". A final line end yields an empty last
  // line, a carriage return with its line feed is a single break, and a tab becomes a blank.
  for (const WrapCase& c : cases) {
    const std::vector<CString> lines = pp::tty::WrapText(c.text, c.width);
    std::vector<std::string> got;
    for (const CString& line : lines) {
      got.emplace_back(line.GetString());
      EXPECT_LE(line.GetLength(), c.width) << c.text;
    }
    EXPECT_EQ(got, c.lines) << '"' << c.text << "\" at width " << c.width;
  }
}

TEST(PlaceListBox, OpensBelowTheFieldOrAboveWhenThereIsNoRoomBelow) {
  const CellRect field = {10, 60, 1, 18};
  // Four entries and the two frame rows make the height of 6. The box takes the field's width of
  // 18, which is more than the text width of 6 needs.
  const CellRect below = pp::tty::PlaceListBox(field, 4, 6, 24, 80);
  EXPECT_EQ(below.row, 11);
  EXPECT_EQ(below.height, 6);
  EXPECT_EQ(below.col, 60);
  EXPECT_EQ(below.width, 18);

  // Only rows 22 and 23 lie below this field, too few for 6, so the box covers rows 15 to 20 above
  // it. Text 12 wide gives a box of 16, which from column 70 would end at 86; it starts at 64
  // instead.
  const CellRect nearBottom = {21, 70, 1, 8};
  const CellRect above = pp::tty::PlaceListBox(nearBottom, 4, 12, 24, 80);
  EXPECT_EQ(above.row + above.height, 21);
  EXPECT_EQ(above.height, 6);
  EXPECT_EQ(above.width, 16);
  EXPECT_EQ(above.col + above.width, 80);  // moved left to stay on the screen

  // Fifty entries cannot fit, so the box is cut to the 13 rows from 11 to 23.
  const CellRect many = pp::tty::PlaceListBox(field, 50, 6, 24, 80);
  EXPECT_EQ(many.row, 11);
  EXPECT_EQ(many.row + many.height, 24);  // as many rows as there are below
}

}  // namespace
