// Labels of a side view put where they cover no drawn shape, no line and no
// other label: every shape and line drawn is registered with its extent, and
// each label takes the first of its candidate places that is free. Text
// widths are estimated from the advance widths of DejaVu Sans, the sheet's
// font, with a margin.
#ifndef PPDRIVER_TOOLS_SHEETLABELS_H
#define PPDRIVER_TOOLS_SHEETLABELS_H

#include <string>
#include <vector>

namespace pp::tools {

// Drawing coordinates: millimetres with y up.
struct ViewPoint {
  double x;
  double y;
};

struct ViewBox {
  double left;
  double bottom;
  double right;
  double top;
};

class LabelPlacer {
 public:
  explicit LabelPlacer(double fontSize) : m_fontSize(fontSize) {}

  double FontSize() const { return m_fontSize; }
  // The estimated width and height of `text` (UTF-8) in this font size.
  double Width(const std::string& text) const;
  double Height() const;

  // A filled shape, by its bounding box, or a convex one by its corners.
  void AddBox(const ViewBox& box);
  void AddConvex(const std::vector<ViewPoint>& corners);
  // A line or stroke from `a` to `b`, `halfWidth` to each side.
  void AddSegment(ViewPoint a, ViewPoint b, double halfWidth);

  // Takes the first of `centres` where `text`, centred there, is free (the
  // last one when none is) and makes its box an obstacle for the labels
  // that follow; returns that centre.
  ViewPoint Place(const std::string& text, const std::vector<ViewPoint>& centres);

  // The baseline of a text whose box is centred at height `centreY`.
  double Baseline(double centreY) const;

  // Everything registered, labels included.
  ViewBox Extent() const;

 private:
  struct Segment {
    ViewPoint a;
    ViewPoint b;
    double halfWidth;
  };
  ViewBox BoxAt(const std::string& text, ViewPoint centre) const;
  bool Free(const ViewBox& box) const;

  double m_fontSize;
  std::vector<ViewBox> m_boxes;
  std::vector<std::vector<ViewPoint>> m_convex;
  std::vector<Segment> m_segments;
};

}  // namespace pp::tools

#endif
