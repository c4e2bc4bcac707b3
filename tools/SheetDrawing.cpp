#include "SheetDrawing.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "HtmlText.h"
#include "SheetLabels.h"

namespace pp::tools {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The room a side view gets on the printed panel, and the height its labels
// are printed with, in millimetres of paper.
constexpr double kPaperWidth = 110;
constexpr double kPaperHeight = 62;
constexpr double kPaperLetter = 2.5;

// Widths of the strokes (CSS of the sheet) that labels keep clear of, in
// drawing units; a dimension line's half width covers its arrowheads.
constexpr double kThinLine = 0.3;
constexpr double kDimensionLine = 1.2;
constexpr double kScaleBarLine = 0.6;

double Radians(double degrees) { return degrees * kPi / 180.0; }

std::string N(double v) { return DecimalText(v, 2); }
// SVG's y points down.
std::string P(ViewPoint p) { return N(p.x) + "," + N(-p.y); }

ViewPoint Along(ViewPoint from, double dx, double dy, double by) { return {from.x + dx * by, from.y + dy * by}; }

// A value that may be missing (0, negative or not a number) replaced by `fallback`.
double Or(double value, double fallback) { return std::isfinite(value) && value > 0 ? value : fallback; }

// A zig-zag across a line at `at`, running in direction (dx, dy): marks where
// a drawn length is shortened. Its extent becomes an obstacle of `labels`.
std::string BreakMark(ViewPoint at, double dx, double dy, double size, LabelPlacer* labels) {
  const double nx = -dy, ny = dx;
  const ViewPoint a{at.x - dx * size * 0.4 + nx * size, at.y - dy * size * 0.4 + ny * size};
  const ViewPoint b{at.x - dx * size * 0.2 - nx * size * 0.4, at.y - dy * size * 0.2 - ny * size * 0.4};
  const ViewPoint c{at.x + dx * size * 0.2 + nx * size * 0.4, at.y + dy * size * 0.2 + ny * size * 0.4};
  const ViewPoint d{at.x + dx * size * 0.4 - nx * size, at.y + dy * size * 0.4 - ny * size};
  labels->AddBox({at.x - size, at.y - size, at.x + size, at.y + size});
  return "<polyline class=\"break\" points=\"" + P(a) + " " + P(b) + " " + P(c) + " " + P(d) + "\"/>";
}

std::string Line(const char* cls, ViewPoint a, ViewPoint b, const char* extra = "") {
  return std::string("<line class=\"") + cls + "\" x1=\"" + N(a.x) + "\" y1=\"" + N(-a.y) + "\" x2=\"" + N(b.x) +
         "\" y2=\"" + N(-b.y) + "\"" + extra + "/>";
}

// A label centred at `at`; `field` names the program field its number comes from.
std::string Label(const LabelPlacer& labels, const char* field, ViewPoint at, const std::string& text) {
  return std::string("<text data-field=\"") + field + "\" x=\"" + N(at.x) + "\" y=\"" + N(-labels.Baseline(at.y)) +
         "\" font-size=\"" + N(labels.FontSize()) + "\" text-anchor=\"middle\">" + HtmlEscape(text) + "</text>";
}

// Where the parts of one view lie, in drawing units, whatever size its
// labels are.
struct Scene {
  double t, v, dieRadius, dieWidth, dieHeight, grooveDepth;
  double ux, uy;      // along the die's groove wall, down toward the middle
  double cosR, sinR;  // of each flange's rise from the horizontal
  double gaugeX, flange, backFlange, shownGauge, shownBack, shownFront, fingerX;
  double punchRadius, shank, faceTop, punchTop;
  ViewPoint centre, inner, backEnd, frontEnd, tangent;
};

Scene SceneOf(const progfile::StepRecord& step, const StepReadings& readings, const SheetToolGeometry& tools,
              double thickness) {
  Scene sc{};
  sc.t = std::clamp(Or(thickness, 1.0), 0.3, 40.0);
  sc.v = std::clamp(Or(tools.dieVWidth, 8 * sc.t), 2.0, 400.0);
  const double dieAngle = std::clamp(Or(tools.dieAngle, 88.0), 20.0, 175.0);
  sc.dieRadius = std::min(Or(tools.dieRadius, sc.t), sc.v / 3);
  const double punchAngle = std::clamp(Or(tools.punchAngle, 88.0), 10.0, 175.0);
  sc.punchRadius = std::min(Or(tools.punchRadius, sc.t), 3 * sc.t);
  // The included angle between the flanges; 180 is flat.
  const double drawnAngle = DrawnAngle(readings);
  const double angle = std::isfinite(drawnAngle) ? std::clamp(drawnAngle, 1.0, 180.0) : 180.0;
  const double rise = Radians((180.0 - angle) / 2);  // each flange's rise from the horizontal
  sc.gaugeX = std::isfinite(readings.gaugeX1) ? std::fabs(readings.gaugeX1) : 0.0;
  sc.flange = std::fabs(static_cast<double>(step.FlangeLength));
  sc.backFlange = sc.flange > 0 ? sc.flange : sc.gaugeX;
  sc.shownGauge = std::min(sc.gaugeX, kDrawnReach);
  sc.shownBack = std::min(sc.backFlange, kDrawnReach);
  sc.shownFront = std::min(std::max(sc.backFlange, 3 * sc.v), kDrawnReach * 0.5);

  // Die: top face at y = 0, V groove centred on the bend line.
  sc.dieWidth = std::max(3 * sc.v, 40.0);
  sc.dieHeight = std::max(1.6 * sc.v, 30.0);
  sc.grooveDepth = std::min((sc.v / 2) / std::tan(Radians(dieAngle / 2)), sc.dieHeight * 0.8);
  const double edge = std::hypot(sc.v / 2, sc.grooveDepth);
  sc.ux = (sc.v / 2) / edge;
  sc.uy = sc.grooveDepth / edge;

  // Sheet: its lower face rests on the shoulders; the bend line is where its
  // faces meet, below the die's top face by the sag of the flanges.
  const double sag = (sc.v / 2) * std::tan(rise);
  sc.cosR = std::cos(rise);
  sc.sinR = std::sin(rise);
  sc.centre = ViewPoint{0, -sag + (sc.t / 2) / sc.cosR};
  sc.inner = ViewPoint{0, -sag + sc.t / sc.cosR};
  sc.backEnd = Along(sc.centre, sc.cosR, sc.sinR, sc.shownBack);
  sc.frontEnd = Along(sc.centre, -sc.cosR, sc.sinR, sc.shownFront);

  // Punch: tip radius on the sheet's inner face, wedge, then the shank.
  const double half = Radians(punchAngle / 2);
  const double wedge = 28;
  sc.shank = std::min(wedge * std::tan(half), 14.0);
  // The tip's circle touches the sheet's inner face at the bend line; the
  // wedge's faces are tangent to it.
  const double tipCentre = sc.inner.y + sc.punchRadius;
  sc.tangent = ViewPoint{sc.punchRadius * std::cos(half), tipCentre - sc.punchRadius * std::sin(half)};
  sc.faceTop = sc.tangent.y + std::max(sc.shank - sc.tangent.x, 0.0) / std::tan(half);
  sc.punchTop = std::max(sc.faceTop, sc.inner.y + wedge) + 45;

  // Back gauge finger, its face at X1 behind the bend line.
  sc.fingerX = sc.gaugeX > kDrawnReach ? kDrawnReach + 12 : sc.shownGauge;
  return sc;
}

struct DrawnView {
  std::string svg;
  double width;  // of its view box
  double height;
};

DrawnView Draw(const Scene& sc, const StepReadings& readings, const SheetUnits& units, double fontSize) {
  LabelPlacer labels(fontSize);
  const double letter = labels.Height();
  // What a label keeps from what it is put beside: more than the placer's clearance.
  const double room = 0.3 * labels.FontSize();
  // The X1 dimension line, a label's height below the die.
  const double dimY = -sc.dieHeight - letter - 2 * room - kDimensionLine;

  std::ostringstream shapes;
  shapes << "<path class=\"die\" d=\"M" << P({-sc.dieWidth / 2, -sc.dieHeight}) << " L" << P({-sc.dieWidth / 2, 0})
         << " L" << P({-sc.v / 2 - sc.dieRadius, 0}) << " Q" << P({-sc.v / 2, 0}) << " "
         << P({-sc.v / 2 + sc.ux * sc.dieRadius, -sc.uy * sc.dieRadius}) << " L" << P({0, -sc.grooveDepth}) << " L"
         << P({sc.v / 2 - sc.ux * sc.dieRadius, -sc.uy * sc.dieRadius}) << " Q" << P({sc.v / 2, 0}) << " "
         << P({sc.v / 2 + sc.dieRadius, 0}) << " L" << P({sc.dieWidth / 2, 0}) << " L"
         << P({sc.dieWidth / 2, -sc.dieHeight}) << " Z\"/>";
  labels.AddBox({-sc.dieWidth / 2, -sc.dieHeight, sc.dieWidth / 2, 0});

  shapes << "<path class=\"finger\" d=\"M" << P({sc.fingerX, -2}) << " L" << P({sc.fingerX, 22}) << " L"
         << P({sc.fingerX + 14, 22}) << " L" << P({sc.fingerX + 14, 6}) << " L" << P({sc.fingerX + 4, 6}) << " L"
         << P({sc.fingerX + 4, -2}) << " Z\"/>";
  labels.AddBox({sc.fingerX, -2, sc.fingerX + 14, 22});

  const std::string width = " stroke-width=\"" + N(sc.t) + "\"";
  shapes << Line("flat", {-sc.shownFront, -sc.t / 2}, {sc.shownGauge, -sc.t / 2}, width.c_str());
  labels.AddSegment({-sc.shownFront, -sc.t / 2}, {sc.shownGauge, -sc.t / 2}, sc.t / 2);
  shapes << "<polyline class=\"sheet\" points=\"" << P(sc.frontEnd) << " " << P(sc.centre) << " " << P(sc.backEnd)
         << "\"" << width << "/>";
  labels.AddSegment(sc.frontEnd, sc.centre, sc.t / 2);
  labels.AddSegment(sc.centre, sc.backEnd, sc.t / 2);
  if (sc.backFlange > kDrawnReach)
    shapes << BreakMark(Along(sc.backEnd, -sc.cosR, -sc.sinR, 8), sc.cosR, sc.sinR, 5, &labels);

  shapes << "<path class=\"punch\" d=\"M" << P({-sc.tangent.x, sc.tangent.y}) << " A" << N(sc.punchRadius) << ","
         << N(sc.punchRadius) << " 0 0 0 " << P(sc.tangent) << " L" << P({sc.shank, sc.faceTop}) << " L"
         << P({sc.shank, sc.punchTop}) << " L" << P({-sc.shank, sc.punchTop}) << " L" << P({-sc.shank, sc.faceTop})
         << " Z\"/>";
  labels.AddConvex({{0, sc.inner.y},
                    sc.tangent,
                    {sc.shank, sc.faceTop},
                    {sc.shank, sc.punchTop},
                    {-sc.shank, sc.punchTop},
                    {-sc.shank, sc.faceTop},
                    {-sc.tangent.x, sc.tangent.y}});

  // The bend line, the finger's extension line and the X1 dimension below the die.
  const ViewPoint centreTop{0, sc.punchTop + 4}, centreBottom{0, dimY - 4};
  const ViewPoint extTop{sc.fingerX, 2}, extBottom{sc.fingerX, dimY - 4};
  shapes << Line("centre", centreTop, centreBottom) << Line("ext", extTop, extBottom)
         << Line("dim", {0, dimY}, {sc.fingerX, dimY}, " marker-start=\"url(#arrow)\" marker-end=\"url(#arrow)\"");
  labels.AddSegment(centreTop, centreBottom, kThinLine);
  labels.AddSegment(extTop, extBottom, kThinLine);
  labels.AddSegment({0, dimY}, {sc.fingerX, dimY}, kDimensionLine);
  if (sc.gaugeX > kDrawnReach) shapes << BreakMark({sc.fingerX - 20, dimY}, 1, 0, 4, &labels);

  // Labels, each at the first free one of its places.
  std::ostringstream texts;
  const double gap = kDimensionLine + room + letter / 2;
  const std::string x1 = "X1 " + units.Length(readings.gaugeX1, Kept::kGauge);
  const double x1Width = labels.Width(x1);
  const double besideExt = sc.fingerX + kThinLine + room + x1Width / 2;
  texts << Label(labels, "GaugeX1",
                 labels.Place(x1, {{sc.fingerX / 2, dimY + gap},
                                   {besideExt, dimY + gap},
                                   {sc.fingerX / 2, dimY - gap},
                                   {besideExt, dimY - gap}}),
                 x1);

  // The flange's length beside the back flange, on the side away from the
  // punch first, then on the punch's side, then at its end, beside the
  // finger, and higher up until it is free.
  if (sc.flange > 0) {
    const std::string text = "flange " + units.Length(sc.flange, Kept::kWholeMillimetres);
    const double w = labels.Width(text) / 2, h = letter / 2;
    std::vector<ViewPoint> places;
    for (double side : {1.0, -1.0}) {
      // The outward normal of the back flange: below it (side 1) or above it.
      const double nx = side * sc.sinR, ny = -side * sc.cosR;
      const double off = w * std::fabs(nx) + h * std::fabs(ny) + sc.t / 2 + room;
      for (double f : {0.6, 0.75, 0.45, 0.9})
        places.push_back(Along(Along(sc.centre, sc.cosR, sc.sinR, sc.shownBack * f), nx, ny, off));
    }
    places.push_back({sc.backEnd.x + sc.t / 2 + room + w, sc.backEnd.y});
    places.push_back({sc.backEnd.x, sc.backEnd.y + sc.t / 2 + room + h});
    places.push_back({sc.fingerX + 7, 22 + room + h});
    places.push_back({sc.fingerX + 14 + room + w, 10});
    for (double up = h; up < sc.punchTop + 4 * h; up += h)
      places.push_back({sc.backEnd.x + sc.t / 2 + room + w, sc.backEnd.y + up});
    texts << Label(labels, "FlangeLength", labels.Place(text, places), text);
  }

  // The angle in the opening between the flanges, beside the front flange
  // first, then beside the back flange, then above the front flange's end.
  {
    const std::string text = DrawnAngleText(readings);
    const double w = labels.Width(text) / 2, h = letter / 2;
    std::vector<ViewPoint> places;
    for (double side : {-1.0, 1.0}) {
      // Along the flange of this side, offset toward the opening.
      const double dx = side * sc.cosR, dy = sc.sinR;
      const double nx = -side * sc.sinR, ny = sc.cosR;
      const double off = w * std::fabs(nx) + h * std::fabs(ny) + sc.t / 2 + room;
      const double length = side < 0 ? sc.shownFront : sc.shownBack;
      for (double f : {0.5, 0.35, 0.7, 0.9}) places.push_back(Along(Along(sc.centre, dx, dy, length * f), nx, ny, off));
    }
    places.push_back({sc.frontEnd.x, sc.frontEnd.y + sc.t / 2 + room + h});
    places.push_back({sc.frontEnd.x - sc.t / 2 - room - w, sc.frontEnd.y});
    for (double up = h; up < sc.punchTop + 4 * h; up += h)
      places.push_back({sc.frontEnd.x - sc.t / 2 - room - w, sc.frontEnd.y + up});
    texts << Label(labels, readings.perHitOnly ? "HitAngle" : "BendAngle", labels.Place(text, places), text);
  }

  // Scale bar: 50 mm (2 in in an inch sheet), below everything else, with
  // its length after it.
  const ViewBox drawn = labels.Extent();
  const double bar = units.Inch() ? 50.8 : 50.0;
  const std::string barText = units.Length(bar, Kept::kWholeMillimetres);
  const ViewPoint barStart{drawn.left + 2, drawn.bottom - 2 - letter / 2};
  const ViewPoint barEnd{barStart.x + bar, barStart.y};
  shapes << Line("scalebar", barStart, barEnd);
  labels.AddSegment(barStart, barEnd, kScaleBarLine);
  texts << Label(labels, "ScaleBar",
                 labels.Place(barText, {{barEnd.x + kScaleBarLine + room + labels.Width(barText) / 2, barEnd.y}}),
                 barText);

  const ViewBox all = labels.Extent();
  const double margin = 3;
  std::ostringstream svg;
  svg << "<svg class=\"sideview\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << N(all.left - margin) << " "
      << N(-(all.top + margin)) << " " << N(all.right - all.left + 2 * margin) << " "
      << N(all.top - all.bottom + 2 * margin)
      << "\" preserveAspectRatio=\"xMidYMid meet\" role=\"img\" aria-label=\"side view of the bend\">"
      << "<defs><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"5\" refY=\"5\" markerWidth=\"5\" markerHeight=\"5\" "
         "orient=\"auto-start-reverse\"><path d=\"M0,0 L10,5 L0,10 z\" class=\"arrowhead\"/></marker></defs>"
      << shapes.str() << texts.str() << "</svg>";
  return {svg.str(), all.right - all.left + 2 * margin, all.top - all.bottom + 2 * margin};
}

}  // namespace

std::string StepSideView(const progfile::StepRecord& step, const StepReadings& readings, const SheetToolGeometry& tools,
                         double thickness, const SheetUnits& units) {
  const Scene scene = SceneOf(step, readings, tools, thickness);
  // Labels are printed at the same size in every view: the view is drawn
  // with a first guess of the font, then again with the font that the size
  // of that view on paper asks for.
  auto fontFor = [](double width, double height) {
    return std::clamp(kPaperLetter / std::min(kPaperWidth / width, kPaperHeight / height), 4.0, 24.0);
  };
  const double width = scene.fingerX + 14 - std::min({-scene.shownFront, scene.frontEnd.x, -scene.dieWidth / 2});
  const double height = scene.punchTop + scene.dieHeight + 30;
  const DrawnView first = Draw(scene, readings, units, fontFor(width, height));
  return Draw(scene, readings, units, fontFor(first.width, first.height)).svg;
}

}  // namespace pp::tools
