/*
 * Estimates how much room a text takes and finds a place for it among obstacles kept as boxes,
 * convex polygons and thick segments. Placing a label builds its box at each candidate centre,
 * grows it by a clearance and tests it against all three lists; the chosen box then joins the list
 * of boxes. Results therefore depend on call order: shapes and lines must be registered before the
 * labels that have to avoid them, and the extent covers only what has been added so far.
 */
#include "SheetLabels.h"

#include <algorithm>

namespace pp::tools {

namespace {

// DejaVu Sans: ascent and descent of its line box, in ems.
constexpr double kAscent = 0.928;
constexpr double kDescent = 0.236;
// Room kept free around a label, in ems.
constexpr double kClearance = 0.15;

// The advance width of a character in ems; wider than any glyph of DejaVu
// Sans for a character not listed.
double Advance(unsigned codePoint) {
  static const double kLowerWidth[] = {0.613, 0.635, 0.550, 0.635, 0.615, 0.352, 0.635, 0.634, 0.278,
                                       0.278, 0.579, 0.278, 0.974, 0.634, 0.612, 0.635, 0.635, 0.411,
                                       0.521, 0.392, 0.634, 0.592, 0.818, 0.592, 0.592, 0.525};
  if (codePoint < 128) {
    const char c = static_cast<char>(codePoint);
    if (c >= '0' && c <= '9') return 0.636;
    if (c >= 'a' && c <= 'z') return kLowerWidth[c - 'a'];
    if (c >= 'A' && c <= 'Z') return c == 'M' ? 0.863 : c == 'W' ? 0.989 : 0.79;
    switch (c) {
      case ' ': case '.': case ',': return 0.318;
      case '-': return 0.361;
      case '(': case ')': return 0.390;
      case '/': return 0.337;
      default: return 1.0;
    }
  }
  if (codePoint == 0x2009) return 0.2;  // thin space
  if (codePoint == 0xB0) return 0.5;    // degree sign
  return 1.0;
}

// Whether the segment from `a` to `b` meets `box` (Liang-Barsky clipping).
bool Meets(ViewPoint a, ViewPoint b, const ViewBox& box) {
  // t0 and t1 bound the part of the segment, as fractions of its length, that is still inside the
  // box. From (0,0) to (10,0) against a box with x from 4 to 6 around y = 0, they end at 0.4 and
  // 0.6, so the two meet.
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x - box.left, box.right - a.x, a.y - box.bottom, box.top - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side, so there is no crossing to compute, and dividing
    // would be by zero: it is either outside for good or not limited by this side.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool Overlap(const ViewBox& a, const ViewBox& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Whether the convex polygon `corners` and `box` overlap: no axis of either
// separates them.
bool Overlap(const std::vector<ViewPoint>& corners, const ViewBox& box) {
  const ViewPoint boxCorners[] = {{box.left, box.bottom}, {box.right, box.bottom}, {box.right, box.top},
                                  {box.left, box.top}};
  // Projects both shapes on the axis and looks for a gap; touching counts as separated. The axis
  // needs no unit length, since both projections scale alike.
  auto separates = [&](double ax, double ay) {
    double lo1 = 1e300, hi1 = -1e300, lo2 = 1e300, hi2 = -1e300;
    for (const ViewPoint& p : corners) {
      lo1 = std::min(lo1, p.x * ax + p.y * ay);
      hi1 = std::max(hi1, p.x * ax + p.y * ay);
    }
    for (const ViewPoint& p : boxCorners) {
      lo2 = std::min(lo2, p.x * ax + p.y * ay);
      hi2 = std::max(hi2, p.x * ax + p.y * ay);
    }
    return hi1 <= lo2 || hi2 <= lo1;
  };
  if (separates(1, 0) || separates(0, 1)) return false;
  // The modulo closes the outline from the last corner to the first. Neighbouring corners must
  // differ: an edge of length zero gives the axis (0,0), on which everything projects to 0 and
  // seems separated.
  for (size_t i = 0; i < corners.size(); ++i) {
    const ViewPoint& a = corners[i];
    const ViewPoint& b = corners[(i + 1) % corners.size()];
    if (separates(-(b.y - a.y), b.x - a.x)) return false;
  }
  return true;
}

ViewBox Grown(const ViewBox& box, double by) {
  return {box.left - by, box.bottom - by, box.right + by, box.top + by};
}

}  // namespace

double LabelPlacer::Width(const std::string& text) const {
  double ems = 0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    unsigned codePoint = c;
    size_t length = 1;
    // The lead byte tells the sequence length. The bytes E2 80 89 give 0x2009, the thin space, and
    // C2 B0 gives 0xB0, the degree sign. A sequence cut off by the end of the text falls through
    // and counts its lead byte as one character, so no read passes the end.
    if (c >= 0xE0 && i + 2 < text.size()) {
      codePoint = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                  (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
      length = 3;
    } else if (c >= 0xC0 && i + 1 < text.size()) {
      codePoint = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      length = 2;
    }
    ems += Advance(codePoint);
    i += length;
  }
  return ems * m_fontSize;
}

double LabelPlacer::Height() const { return (kAscent + kDescent) * m_fontSize; }

double LabelPlacer::Baseline(double centreY) const { return centreY - (kAscent - kDescent) / 2 * m_fontSize; }

void LabelPlacer::AddBox(const ViewBox& box) { m_boxes.push_back(box); }

void LabelPlacer::AddConvex(const std::vector<ViewPoint>& corners) { m_convex.push_back(corners); }

void LabelPlacer::AddSegment(ViewPoint a, ViewPoint b, double halfWidth) { m_segments.push_back({a, b, halfWidth}); }

ViewBox LabelPlacer::BoxAt(const std::string& text, ViewPoint centre) const {
  const double w = Width(text) / 2, h = Height() / 2;
  return {centre.x - w, centre.y - h, centre.x + w, centre.y + h};
}

bool LabelPlacer::Free(const ViewBox& box) const {
  const double clearance = kClearance * m_fontSize;
  const ViewBox around = Grown(box, clearance);
  for (const ViewBox& other : m_boxes)
    if (Overlap(around, other)) return false;
  for (const std::vector<ViewPoint>& shape : m_convex)
    if (Overlap(shape, around)) return false;
  // A segment is tested as a bare line, so its half width is added to the box instead. At font
  // size 10 the clearance is 1.5, and a half width of 1.2 makes the box grow by 2.7.
  for (const Segment& s : m_segments)
    if (Meets(s.a, s.b, Grown(around, s.halfWidth))) return false;
  return true;
}

ViewPoint LabelPlacer::Place(const std::string& text, const std::vector<ViewPoint>& centres) {
  // `centres` must not be empty. Its order is the order of preference, and the last entry is used
  // even if it is covered.
  ViewPoint chosen = centres.back();
  for (const ViewPoint& c : centres) {
    if (Free(BoxAt(text, c))) {
      chosen = c;
      break;
    }
  }
  m_boxes.push_back(BoxAt(text, chosen));
  return chosen;
}

ViewBox LabelPlacer::Extent() const {
  // Starts inside out so that the first point sets all four sides; with nothing registered it
  // stays that way.
  ViewBox e{1e300, 1e300, -1e300, -1e300};
  auto take = [&e](double x, double y) {
    e.left = std::min(e.left, x);
    e.right = std::max(e.right, x);
    e.bottom = std::min(e.bottom, y);
    e.top = std::max(e.top, y);
  };
  for (const ViewBox& b : m_boxes) {
    take(b.left, b.bottom);
    take(b.right, b.top);
  }
  for (const std::vector<ViewPoint>& shape : m_convex)
    for (const ViewPoint& p : shape) take(p.x, p.y);
  for (const Segment& s : m_segments) {
    // Padding both ends by the half width in x and y covers the stroke in whatever direction it
    // runs.
    take(s.a.x - s.halfWidth, s.a.y - s.halfWidth);
    take(s.a.x + s.halfWidth, s.a.y + s.halfWidth);
    take(s.b.x - s.halfWidth, s.b.y - s.halfWidth);
    take(s.b.x + s.halfWidth, s.b.y + s.halfWidth);
  }
  return e;
}

}  // namespace pp::tools
