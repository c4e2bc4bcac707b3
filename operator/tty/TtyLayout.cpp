#include "operator/tty/TtyLayout.h"

#include <algorithm>
#include <cstring>

namespace pp::tty {

using resources::ControlKind;
using resources::ControlTemplate;
using resources::DialogTemplate;

namespace {

// The form grows with the terminal up to twice the smallest form.
constexpr int32_t kMaxAreaColumns = 2 * kMinColumns;
constexpr int32_t kMaxAreaRows = 2 * (kMinRows - 2);
// Control rows whose centres lie this close (in dialog units) share a row.
constexpr int32_t kSameRowUnits = 3;
// A one-line control is at most this high; a drop-down list's height counts
// its open list, which the row does not.
constexpr int32_t kLineUnits = 14;

// a * b / c rounded half up, for non-negative a and b and positive c.
int32_t ScaleRounded(int32_t a, int32_t b, int32_t c) {
  return static_cast<int32_t>((2 * static_cast<int64_t>(a) * b + c) / (2 * static_cast<int64_t>(c)));
}

int32_t LineCentre(const ControlTemplate& c) { return c.rect.y + std::min<int32_t>(c.rect.cy, kLineUnits) / 2; }

// A place in the template's vertical order that needs a row of its own: a
// control's row or a group box's top or bottom edge.
struct RowKey {
  int32_t units;
  bool edge;
  int32_t control;  // index into the template's controls
  bool bottom;      // the bottom edge of a group box
};

// Cells already taken while labels are placed.
enum Taken : uint8_t { kFree = 0, kFrame = 1, kUsed = 2 };

class Grid {
 public:
  Grid(int32_t rows, int32_t cols) : m_rows(rows), m_cols(cols), m_cells(static_cast<size_t>(rows * cols), kFree) {}
  Taken At(int32_t row, int32_t col) const {
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols) return kUsed;
    return static_cast<Taken>(m_cells[static_cast<size_t>(row * m_cols + col)]);
  }
  void Mark(const CellRect& r, Taken how) {
    for (int32_t row = r.row; row < r.row + r.height; ++row)
      for (int32_t col = r.col; col < r.col + r.width; ++col)
        if (row >= 0 && row < m_rows && col >= 0 && col < m_cols)
          m_cells[static_cast<size_t>(row * m_cols + col)] = how;
  }
  void MarkFrame(const CellRect& r) {
    Mark({r.row, r.col, 1, r.width}, kFrame);
    Mark({r.row + r.height - 1, r.col, 1, r.width}, kFrame);
    Mark({r.row, r.col, r.height, 1}, kFrame);
    Mark({r.row, r.col + r.width - 1, r.height, 1}, kFrame);
  }

 private:
  int32_t m_rows;
  int32_t m_cols;
  std::vector<uint8_t> m_cells;
};

// Rows for the sorted keys: each group of keys that share a row gets the row
// nearest its scaled place that keeps every row below the one before. False
// when there are more such groups than rows.
bool AssignRows(std::vector<RowKey>& keys, int32_t areaRows, std::vector<int32_t>* rowOfKey) {
  std::stable_sort(keys.begin(), keys.end(), [](const RowKey& a, const RowKey& b) {
    if (a.units != b.units) return a.units < b.units;
    return a.edge && !b.edge;
  });
  // Group the keys: edges with edges of the same place, control rows with
  // control rows that lie close together.
  std::vector<int32_t> groupOfKey(keys.size());
  std::vector<int32_t> groupUnits;
  std::vector<bool> groupIsEdge;
  for (size_t i = 0; i < keys.size(); ++i) {
    const RowKey& k = keys[i];
    const bool joins = !groupUnits.empty() && groupIsEdge.back() == k.edge &&
                       (k.edge ? k.units == groupUnits.back() : k.units - groupUnits.back() <= kSameRowUnits);
    if (!joins) {
      groupUnits.push_back(k.units);
      groupIsEdge.push_back(k.edge);
    }
    groupOfKey[i] = static_cast<int32_t>(groupUnits.size()) - 1;
  }
  const int32_t groups = static_cast<int32_t>(groupUnits.size());
  if (groups > areaRows) return false;
  const int32_t first = groupUnits.front();
  const int32_t span = std::max(1, groupUnits.back() - first);
  std::vector<int32_t> row(static_cast<size_t>(groups));
  for (int32_t g = 0; g < groups; ++g) {
    row[g] = ScaleRounded(groupUnits[g] - first, areaRows - 1, span);
    if (g > 0 && row[g] <= row[g - 1]) row[g] = row[g - 1] + 1;
  }
  for (int32_t g = groups - 1; g >= 0; --g) {
    const int32_t ceiling = g == groups - 1 ? areaRows - 1 : row[g + 1] - 1;
    if (row[g] > ceiling) row[g] = ceiling;
  }
  rowOfKey->resize(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) (*rowOfKey)[i] = row[static_cast<size_t>(groupOfKey[i])];
  return true;
}

// The label of a control as the template has it, blanks in front included
// (they move its words right, towards the field), without trailing blanks.
CString LabelText(const ControlTemplate& c) {
  CString text(c.label != nullptr ? c.label : "");
  text.TrimRight();
  return text;
}

// Its words alone: what must fit.
int32_t LabelWordsLength(const ControlTemplate& c) {
  CString text = LabelText(c);
  text.TrimLeft();
  return text.GetLength();
}

// Where scaling leaves a label that stands left of its field too little room
// between its group's frame and the field (on the smallest terminals), the
// field moves right, and with it every field of that group that starts in
// the same column, so the column stays aligned: the label then keeps a blank
// off the frame and one before the field. A field gives up no more than it
// can spare. True when a field moved.
bool KeepLabelsOffFrames(const DialogTemplate& dialog, const Grid& grid, FormLayout* layout) {
  const int32_t n = dialog.controlCount;
  bool moved = false;
  for (int32_t i = 0; i < n; ++i) {
    const ControlTemplate& c = dialog.controls[i];
    if (c.kind == ControlKind::kGroupBox || c.label == nullptr || c.labelRect.x >= c.rect.x) continue;
    const int32_t length = LabelWordsLength(c);
    if (length == 0) continue;
    const CellRect field = layout->controls[static_cast<size_t>(i)].body;
    int32_t frameCol = -1;
    for (int32_t col = field.col - 1; col >= 0; --col) {
      const Taken taken = grid.At(field.row, col);
      if (taken == kFree) continue;
      if (taken == kFrame) frameCol = col;
      break;
    }
    if (frameCol < 0) continue;
    // frame, blank, label, blank, field
    const int32_t shortBy = frameCol + 2 + length + 1 - field.col;
    if (shortBy <= 0) continue;
    // The group whose left edge is that frame, on this row.
    const CellRect* group = nullptr;
    for (int32_t g = 0; g < n; ++g) {
      const CellRect& box = layout->controls[static_cast<size_t>(g)].body;
      if (dialog.controls[g].kind == ControlKind::kGroupBox && box.col == frameCol && field.row > box.row &&
          field.row < box.row + box.height)
        group = &box;
    }
    if (group == nullptr) continue;
    std::vector<CellRect*> column;
    bool spare = true;
    for (int32_t j = 0; j < n; ++j) {
      CellRect& body = layout->controls[static_cast<size_t>(j)].body;
      if (dialog.controls[j].kind == ControlKind::kGroupBox || body.col != field.col || body.row <= group->row ||
          body.row >= group->row + group->height)
        continue;
      spare = spare && body.width > shortBy;
      column.push_back(&body);
    }
    if (!spare) continue;
    for (CellRect* body : column) {
      body->col += shortBy;
      body->width -= shortBy;
    }
    moved = true;
  }
  return moved;
}

}  // namespace

FormLayout LayoutForm(const DialogTemplate& dialog, int32_t rows, int32_t cols) {
  FormLayout layout;
  layout.rows = rows;
  layout.cols = cols;
  if (rows < kMinRows || cols < kMinColumns || dialog.controlCount <= 0) return layout;

  const int32_t n = dialog.controlCount;
  layout.titleRow = 0;
  layout.hintRow = rows - 1;
  const int32_t freeRows = rows - 2;
  layout.area.height = std::min(freeRows, kMaxAreaRows);
  layout.area.width = std::min(cols, kMaxAreaColumns);
  layout.area.row = 1 + (freeRows - layout.area.height) / 2;
  layout.area.col = (cols - layout.area.width) / 2;
  const CellRect& area = layout.area;

  // Horizontal scale: the controls' extent, labels included, fills the width.
  int32_t minX = dialog.controls[0].rect.x;
  int32_t maxX = minX;
  for (int32_t i = 0; i < n; ++i) {
    const ControlTemplate& c = dialog.controls[i];
    minX = std::min<int32_t>(minX, c.rect.x);
    maxX = std::max<int32_t>(maxX, c.rect.x + c.rect.cx);
    if (c.label != nullptr) {
      minX = std::min<int32_t>(minX, c.labelRect.x);
      maxX = std::max<int32_t>(maxX, c.labelRect.x + c.labelRect.cx);
    }
  }
  const int32_t spanX = std::max(1, maxX - minX);
  auto column = [&](int32_t units) {
    return area.col + ScaleRounded(std::max(0, units - minX), area.width - 1, spanX);
  };

  // Vertical order.
  std::vector<RowKey> keys;
  for (int32_t i = 0; i < n; ++i) {
    const ControlTemplate& c = dialog.controls[i];
    if (c.kind == ControlKind::kGroupBox) {
      keys.push_back({c.rect.y, true, i, false});
      keys.push_back({c.rect.y + c.rect.cy, true, i, true});
    } else {
      keys.push_back({LineCentre(c), false, i, false});
    }
  }
  std::vector<int32_t> rowOfKey;
  if (!AssignRows(keys, area.height, &rowOfKey)) return layout;

  layout.controls.resize(static_cast<size_t>(n));
  std::vector<int32_t> topRow(static_cast<size_t>(n)), bottomRow(static_cast<size_t>(n));
  for (size_t k = 0; k < keys.size(); ++k) {
    const size_t i = static_cast<size_t>(keys[k].control);
    (keys[k].bottom ? bottomRow : topRow)[i] = area.row + rowOfKey[k];
  }

  for (int32_t i = 0; i < n; ++i) {
    const ControlTemplate& c = dialog.controls[i];
    CellRect& body = layout.controls[static_cast<size_t>(i)].body;
    body.col = column(c.rect.x);
    body.row = topRow[static_cast<size_t>(i)];
    const int32_t right = column(c.rect.x + c.rect.cx);
    if (c.kind == ControlKind::kGroupBox) {
      body.height = bottomRow[static_cast<size_t>(i)] - body.row + 1;
      body.width = right - body.col + 1;
      continue;
    }
    body.height = 1;
    body.width = std::max(1, right - body.col);
    if (c.kind == ControlKind::kButton || c.kind == ControlKind::kDefaultButton) {
      // Room for "[caption]"; a button that grows stays within the area.
      const int32_t need = static_cast<int32_t>(std::strlen(c.text)) + 2;
      if (body.width < need) body.width = std::min(need, area.width);
      if (body.col + body.width > area.col + area.width) body.col = area.col + area.width - body.width;
    }
  }
  auto markBodies = [&](Grid& grid) {
    for (int32_t i = 0; i < n; ++i) {
      const CellRect& body = layout.controls[static_cast<size_t>(i)].body;
      if (dialog.controls[i].kind == ControlKind::kGroupBox) {
        grid.MarkFrame(body);
      } else {
        grid.Mark(body, kUsed);
      }
    }
  };
  Grid grid(rows, cols);
  markBodies(grid);
  if (KeepLabelsOffFrames(dialog, grid, &layout)) {
    grid = Grid(rows, cols);
    markBodies(grid);
  }

  for (int32_t i = 0; i < n; ++i) {
    const ControlTemplate& c = dialog.controls[i];
    if (c.label == nullptr) continue;
    ControlCells& cells = layout.controls[static_cast<size_t>(i)];
    const CString text = LabelText(c);
    const int32_t length = text.GetLength();
    const int32_t words = LabelWordsLength(c);
    if (words == 0) continue;
    const int32_t row = cells.body.row;
    const int32_t fieldCol = cells.body.col;
    const int32_t wanted = column(c.labelRect.x);
    int32_t start = wanted;
    int32_t width = 0;
    if (c.labelRect.x < c.rect.x) {
      // Left of its field: end one blank before the field, keep one blank
      // off a frame when there is room, and move left as far as the nearest
      // frame (touching it) or control (one blank off).
      int32_t leftBound = area.col;
      bool besideFrame = false;
      for (int32_t col = fieldCol - 1; col >= area.col; --col) {
        const Taken taken = grid.At(row, col);
        if (taken != kFree) {
          besideFrame = taken == kFrame;
          leftBound = col + (besideFrame ? 1 : 2);
          break;
        }
      }
      int32_t end = fieldCol - 1;
      const int32_t offFrame = besideFrame ? leftBound + 1 : leftBound;
      start = std::min(wanted, end - length);
      if (start < offFrame) {
        // Short of room: blanks in front give way first, then the blank off
        // the frame, then the blank before the field.
        start = offFrame;
        if (end - start < words) start = leftBound;
        if (end - start < words) end = fieldCol;
      }
      width = std::clamp(end - start, 0, length);
    } else {
      while (width < length && start + width < area.col + area.width && grid.At(row, start + width) == kFree) ++width;
    }
    // Short of room, the label loses blanks in front before any of its words.
    const int32_t blanks = length - words;
    const int32_t dropped = std::min(blanks, std::max(0, length - width));
    cells.labelText = text.Mid(dropped).Left(width);
    width = cells.labelText.GetLength();
    cells.label = {row, start, width > 0 ? 1 : 0, width};
    grid.Mark(cells.label, kUsed);
  }
  layout.fits = true;
  return layout;
}

std::vector<CString> WrapText(const CString& text, int32_t width) {
  if (width < 1) width = 1;
  std::vector<CString> lines;
  CString line;
  auto finish = [&](CString rest) {
    while (rest.GetLength() > width) {
      int32_t cut = -1;
      for (int32_t i = width; i > 0; --i) {
        if (rest.GetAt(i) == ' ') {
          cut = i;
          break;
        }
      }
      if (cut > 0) {
        lines.push_back(rest.Left(cut));
        rest = rest.Mid(cut + 1);
      } else {
        lines.push_back(rest.Left(width));
        rest = rest.Mid(width);
      }
    }
    lines.push_back(rest);
  };
  for (int32_t i = 0; i < text.GetLength(); ++i) {
    const char ch = text.GetAt(i);
    if (ch == '\n') {
      finish(line);
      line.Empty();
    } else if (ch == '\t') {
      line += ' ';
    } else if (ch != '\r') {
      line += ch;
    }
  }
  finish(line);
  return lines;
}

CellRect PlaceListBox(const CellRect& field, int32_t entries, int32_t longest, int32_t rows, int32_t cols) {
  CellRect box;
  const int32_t wanted = std::max(entries, 1) + 2;
  const int32_t below = rows - (field.row + 1);
  const int32_t above = field.row;
  if (wanted <= below || below >= above) {
    box.row = field.row + 1;
    box.height = std::min(wanted, below);
  } else {
    box.height = std::min(wanted, above);
    box.row = field.row - box.height;
  }
  box.width = std::min(std::max(field.width, longest + 4), cols);
  box.col = std::clamp(field.col, 0, cols - box.width);
  return box;
}

}  // namespace pp::tty
