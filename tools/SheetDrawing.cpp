#include "SheetDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "HtmlText.h"

namespace pp::tools {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) { return degrees * kPi / 180.0; }

// Drawing coordinates are millimetres with y up; SVG's y points down.
struct Point {
  double x;
  double y;
};

std::string N(double v) { return DecimalText(v, 2); }
std::string P(Point p) { return N(p.x) + "," + N(-p.y); }

// A value that may be missing (0, negative or not a number) replaced by `fallback`.
double Or(double value, double fallback) { return std::isfinite(value) && value > 0 ? value : fallback; }

// A zig-zag across a line at `at`, running in direction (dx, dy): marks where
// a drawn length is shortened.
std::string BreakMark(Point at, double dx, double dy, double size) {
  const double nx = -dy, ny = dx;
  Point a{at.x - dx * size * 0.4 + nx * size, at.y - dy * size * 0.4 + ny * size};
  Point b{at.x - dx * size * 0.2 - nx * size * 0.4, at.y - dy * size * 0.2 - ny * size * 0.4};
  Point c{at.x + dx * size * 0.2 + nx * size * 0.4, at.y + dy * size * 0.2 + ny * size * 0.4};
  Point d{at.x + dx * size * 0.4 - nx * size, at.y + dy * size * 0.4 - ny * size};
  return "<polyline class=\"break\" points=\"" + P(a) + " " + P(b) + " " + P(c) + " " + P(d) + "\"/>";
}

}  // namespace

SheetToolGeometry NominalGeometry(double thickness) {
  const double t = Or(thickness, 1.0);
  SheetToolGeometry g;
  g.dieVWidth = 8 * t;
  g.dieAngle = 88;
  g.dieRadius = t;
  g.punchAngle = 88;
  g.punchRadius = t;
  return g;
}

std::string StepSideView(const progfile::StepRecord& step, const SheetToolGeometry& tools, double thickness,
                         const SheetUnits& units) {
  const SheetToolGeometry nominal = NominalGeometry(thickness);
  const double t = std::clamp(Or(thickness, 1.0), 0.3, 40.0);
  const double v = std::clamp(Or(tools.dieVWidth, nominal.dieVWidth), 2.0, 400.0);
  const double dieAngle = std::clamp(Or(tools.dieAngle, nominal.dieAngle), 20.0, 175.0);
  const double dieRadius = std::min(Or(tools.dieRadius, nominal.dieRadius), v / 3);
  const double punchAngle = std::clamp(Or(tools.punchAngle, nominal.punchAngle), 10.0, 175.0);
  const double punchRadius = std::min(Or(tools.punchRadius, nominal.punchRadius), 3 * t);
  // The included angle between the flanges; 180 is flat.
  const double angle = std::isfinite(step.BendAngle) ? std::clamp(static_cast<double>(step.BendAngle), 1.0, 180.0) : 180.0;
  const double rise = Radians((180.0 - angle) / 2);  // each flange's rise from the horizontal
  const double gaugeX = std::fabs(std::isfinite(step.GaugeX1) ? step.GaugeX1 : 0.0f);
  const double flange = std::fabs(static_cast<double>(step.FlangeLength));
  const double backFlange = flange > 0 ? flange : gaugeX;
  const double shownGauge = std::min(gaugeX, kDrawnReach);
  const double shownBack = std::min(backFlange, kDrawnReach);
  const double shownFront = std::min(std::max(backFlange, 3 * v), kDrawnReach * 0.5);

  // Die: top face at y = 0, V groove centred on the bend line.
  const double dieWidth = std::max(3 * v, 40.0);
  const double dieHeight = std::max(1.6 * v, 30.0);
  const double grooveDepth = std::min((v / 2) / std::tan(Radians(dieAngle / 2)), dieHeight * 0.8);
  const double edge = std::hypot(v / 2, grooveDepth);
  const double ux = (v / 2) / edge, uy = grooveDepth / edge;  // along the groove wall, down toward the middle
  std::ostringstream die;
  die << "<path class=\"die\" d=\"M" << P({-dieWidth / 2, -dieHeight}) << " L" << P({-dieWidth / 2, 0}) << " L"
      << P({-v / 2 - dieRadius, 0}) << " Q" << P({-v / 2, 0}) << " "
      << P({-v / 2 + ux * dieRadius, -uy * dieRadius}) << " L" << P({0, -grooveDepth}) << " L"
      << P({v / 2 - ux * dieRadius, -uy * dieRadius}) << " Q" << P({v / 2, 0}) << " " << P({v / 2 + dieRadius, 0})
      << " L" << P({dieWidth / 2, 0}) << " L" << P({dieWidth / 2, -dieHeight}) << " Z\"/>";

  // Sheet: its lower face rests on the shoulders; the bend line is where its
  // faces meet, below the die's top face by the sag of the flanges.
  const double sag = (v / 2) * std::tan(rise);
  const double cosR = std::cos(rise), sinR = std::sin(rise);
  const Point centre{0, -sag + (t / 2) / cosR};
  const Point inner{0, -sag + t / cosR};
  const Point backEnd{centre.x + shownBack * cosR, centre.y + shownBack * sinR};
  const Point frontEnd{centre.x - shownFront * cosR, centre.y + shownFront * sinR};
  std::ostringstream sheet;
  sheet << "<line class=\"flat\" x1=\"" << N(-shownFront) << "\" y1=\"" << N(-t / 2) << "\" x2=\"" << N(shownGauge)
        << "\" y2=\"" << N(-t / 2) << "\" stroke-width=\"" << N(t) << "\"/>";
  sheet << "<polyline class=\"sheet\" points=\"" << P(frontEnd) << " " << P(centre) << " " << P(backEnd)
        << "\" stroke-width=\"" << N(t) << "\"/>";
  if (backFlange > kDrawnReach) sheet << BreakMark({backEnd.x - 8 * cosR, backEnd.y - 8 * sinR}, cosR, sinR, 5);

  // Punch: tip radius on the sheet's inner face, wedge, then the shank.
  const double half = Radians(punchAngle / 2);
  const double wedge = 28;
  const double shank = std::min(wedge * std::tan(half), 14.0);
  // The tip's circle touches the sheet's inner face at the bend line; the
  // wedge's faces are tangent to it.
  const double tipCentre = inner.y + punchRadius;
  const Point tangent{punchRadius * std::cos(half), tipCentre - punchRadius * std::sin(half)};
  const double faceTop = tangent.y + std::max(shank - tangent.x, 0.0) / std::tan(half);
  const double punchTop = std::max(faceTop, inner.y + wedge) + 45;
  std::ostringstream punch;
  punch << "<path class=\"punch\" d=\"M" << P({-tangent.x, tangent.y}) << " A" << N(punchRadius) << ","
        << N(punchRadius) << " 0 0 0 " << P(tangent) << " L" << P({shank, faceTop}) << " L" << P({shank, punchTop})
        << " L" << P({-shank, punchTop}) << " L" << P({-shank, faceTop}) << " Z\"/>";

  // Back gauge finger, its face at X behind the bend line.
  const double fingerX = gaugeX > kDrawnReach ? kDrawnReach + 12 : shownGauge;
  std::ostringstream gauge;
  gauge << "<path class=\"finger\" d=\"M" << P({fingerX, -2}) << " L" << P({fingerX, 22}) << " L"
        << P({fingerX + 14, 22}) << " L" << P({fingerX + 14, 6}) << " L" << P({fingerX + 4, 6}) << " L"
        << P({fingerX + 4, -2}) << " Z\"/>";

  // Dimension lines: X below the die, the flange along the back flange.
  const double dimY = -dieHeight - 10;
  std::ostringstream dims;
  dims << "<line class=\"centre\" x1=\"0\" y1=\"" << N(-(punchTop + 4)) << "\" x2=\"0\" y2=\"" << N(-dimY + 4)
       << "\"/>";
  dims << "<line class=\"ext\" x1=\"" << N(fingerX) << "\" y1=\"" << N(2) << "\" x2=\"" << N(fingerX) << "\" y2=\""
       << N(-dimY + 4) << "\"/>";
  dims << "<line class=\"dim\" x1=\"0\" y1=\"" << N(-dimY) << "\" x2=\"" << N(fingerX) << "\" y2=\"" << N(-dimY)
       << "\" marker-start=\"url(#arrow)\" marker-end=\"url(#arrow)\"/>";
  if (gaugeX > kDrawnReach) dims << BreakMark({fingerX - 20, dimY}, 1, 0, 4);
  dims << "<text class=\"dimtext\" x=\"" << N(fingerX / 2) << "\" y=\"" << N(-dimY - 2.5)
       << "\" text-anchor=\"middle\">X1 " << HtmlEscape(units.Length(gaugeX)) << "</text>";
  const double off = 9;
  const Point f0{centre.x - sinR * off, centre.y + cosR * off};
  const Point f1{backEnd.x - sinR * off, backEnd.y + cosR * off};
  dims << "<line class=\"dim\" x1=\"" << N(f0.x) << "\" y1=\"" << N(-f0.y) << "\" x2=\"" << N(f1.x) << "\" y2=\""
       << N(-f1.y) << "\" marker-start=\"url(#arrow)\" marker-end=\"url(#arrow)\"/>";
  const Point fm{(f0.x + f1.x) / 2 - sinR * 3, (f0.y + f1.y) / 2 + cosR * 3};
  dims << "<text class=\"dimtext\" x=\"" << N(fm.x) << "\" y=\"" << N(-fm.y) << "\" text-anchor=\"middle\" transform=\"rotate("
       << N(-(90 - angle / 2)) << " " << N(fm.x) << " " << N(-fm.y) << ")\">flange "
       << HtmlEscape(units.Length(backFlange)) << "</text>";
  dims << "<text class=\"label\" x=\"" << N(-v / 2 - 2) << "\" y=\"" << N(grooveDepth * 0.3 + 6) << "\" text-anchor=\"end\">V "
       << HtmlEscape(units.Length(v)) << "</text>";
  dims << "<text class=\"label\" x=\"" << N(-shank - 3) << "\" y=\"" << N(-(inner.y + 34)) << "\" text-anchor=\"end\">"
       << HtmlEscape(DecimalText(angle, 1)) << "\xC2\xB0</text>";

  // Scale bar: 50 mm (2 in in an inch sheet), whatever the size of the view.
  const double bar = std::string(units.Name()) == "in" ? 50.8 : 50.0;
  const double left = std::min(-shownFront - 12, frontEnd.x - 12);
  const double right = std::max(fingerX + 30, backEnd.x + 12);
  const double top = std::max({punchTop, backEnd.y + 12, frontEnd.y + 12});
  const double bottom = dimY - 14;
  std::ostringstream scale;
  scale << "<line class=\"scalebar\" x1=\"" << N(left + 4) << "\" y1=\"" << N(-bottom - 4) << "\" x2=\""
        << N(left + 4 + bar) << "\" y2=\"" << N(-bottom - 4) << "\"/><text class=\"label\" x=\"" << N(left + 4)
        << "\" y=\"" << N(-bottom - 7) << "\">" << HtmlEscape(units.Length(bar)) << "</text>";

  std::ostringstream svg;
  svg << "<svg class=\"sideview\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << N(left) << " " << N(-(top + 8))
      << " " << N(right - left) << " " << N(top + 8 - bottom)
      << "\" preserveAspectRatio=\"xMidYMid meet\" role=\"img\" aria-label=\"side view of the bend\">"
      << "<defs><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"5\" refY=\"5\" markerWidth=\"5\" markerHeight=\"5\" "
         "orient=\"auto-start-reverse\"><path d=\"M0,0 L10,5 L0,10 z\" class=\"arrowhead\"/></marker></defs>"
      << die.str() << gauge.str() << sheet.str() << punch.str() << dims.str() << scale.str() << "</svg>";
  return svg.str();
}

}  // namespace pp::tools
