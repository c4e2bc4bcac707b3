#include "SetupSheet.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "HtmlText.h"
#include "SheetDrawing.h"
#include "SheetUnits.h"
#include "progfile/TextField.h"

namespace pp::tools {

namespace {

// The page's look: A4 portrait, step panels that are not split across pages.
constexpr const char* kStyle = R"CSS(
@page { size: A4 portrait; margin: 12mm; }
* { box-sizing: border-box; }
body { font-family: "DejaVu Sans", Arial, Helvetica, sans-serif; font-size: 10pt; color: #111; margin: 0; }
main { max-width: 186mm; margin: 0 auto; padding: 4mm 0; }
h1 { font-size: 16pt; margin: 0 0 2mm 0; }
h2 { font-size: 12pt; margin: 4mm 0 2mm 0; border-bottom: 0.4mm solid #333; }
h3 { font-size: 11pt; margin: 0 0 1.5mm 0; }
table { border-collapse: collapse; }
th, td { text-align: left; padding: 0.4mm 2mm 0.4mm 0; vertical-align: top; }
th { font-weight: 600; color: #333; }
td.num { text-align: right; font-variant-numeric: tabular-nums; }
.note { background: #fff6d6; border: 0.3mm solid #c9a300; padding: 1.5mm 2mm; margin: 2mm 0; }
.problem { background: #fde2e1; border: 0.3mm solid #b3261e; padding: 1.5mm 2mm; margin: 2mm 0; }
.header-block { display: grid; grid-template-columns: 1fr 1fr; gap: 0 6mm; }
.tools td, .tools th { border-bottom: 0.2mm solid #ccc; padding-right: 4mm; }
.step { break-inside: avoid; page-break-inside: avoid; border: 0.3mm solid #777; border-radius: 1.5mm;
        padding: 2mm 3mm; margin: 0 0 3mm 0; display: grid; grid-template-columns: 74mm 1fr; gap: 3mm; }
.step.flagged { border: 0.8mm solid #b3261e; background: #fff3f2; }
.step .values th { font-weight: normal; color: #444; }
.step .values td { font-weight: 600; }
.warnings { color: #b3261e; font-weight: 600; margin: 1mm 0 0 0; padding-left: 4mm; }
svg.sideview { width: 100%; height: 62mm; }
svg .die { fill: #d9dde3; stroke: #333; stroke-width: 0.6; }
svg .punch { fill: #c7d3e6; stroke: #333; stroke-width: 0.6; }
svg .finger { fill: #f0c27b; stroke: #333; stroke-width: 0.6; }
svg .sheet { fill: none; stroke: #1f5fbf; stroke-linejoin: round; }
svg .flat { stroke: #1f5fbf; stroke-opacity: 0.25; stroke-dasharray: 4 3; }
svg .centre { stroke: #777; stroke-width: 0.35; stroke-dasharray: 6 2 1 2; }
svg .ext { stroke: #555; stroke-width: 0.3; }
svg .dim { stroke: #111; stroke-width: 0.4; }
svg .arrowhead { fill: #111; }
svg .break { fill: none; stroke: #111; stroke-width: 0.6; }
svg .scalebar { stroke: #111; stroke-width: 1.2; }
svg text { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 5px; fill: #111; }
svg .dimtext { font-size: 5.5px; }
.chart svg { width: 100%; height: 55mm; }
.chart .bar { fill: #1f5fbf; }
.chart .bar.over { fill: #b3261e; }
.chart .limit { stroke: #b3261e; stroke-width: 1; stroke-dasharray: 5 3; }
.chart text { font-size: 9px; fill: #111; }
.chart .axis { stroke: #333; stroke-width: 0.6; }
@media print { .step { margin-bottom: 2mm; } }
)CSS";

template <size_t N>
std::string Text(const progfile::TextField<N>& field, char pad = progfile::kTextPad) {
  const CString value = progfile::TextFieldValue(field, pad);
  return std::string(value.GetString(), static_cast<size_t>(value.GetLength()));
}

std::string Mark(char c) { return c == '\0' ? std::string("none") : std::string(1, c); }

std::string Cell(const std::string& field, const std::string& escapedValue, const char* extraClass = "") {
  return "<td class=\"num" + std::string(*extraClass ? " " : "") + extraClass + "\" data-field=\"" + field + "\">" +
         escapedValue + "</td>";
}

std::string Row(const char* label, const std::string& cells) {
  return std::string("<tr><th>") + label + "</th>" + cells + "</tr>";
}

// The force the file holds, in tonnes: the control's unit is a tenth of one.
double ForceTonnes(int16_t tonnageValue) { return tonnageValue / 10.0; }

// A step the library was to compute (Mode 0, or not known) whose depth and
// force are both 0 has no computed bend data.
bool LacksBendData(const progfile::StepRecord& r, const SheetInput& in, size_t i) {
  const bool computed = !in.hasJob || i >= in.job.modes.size() || in.job.modes[i] == 0;
  return computed && r.Y1 == 0 && r.Y2 == 0 && r.TonnageValue == 0;
}

// The generation limits a force over the machine's maximum to the maximum, so
// a step at the maximum asked at least that much.
bool AtMachineMaximum(const progfile::StepRecord& r, const SheetInput& in) {
  return in.hasJob && in.job.machineTonnage > 0 && ForceTonnes(r.TonnageValue) >= in.job.machineTonnage - 0.05;
}

std::string ForceChart(const SheetInput& in, size_t steps) {
  if (steps == 0) return "";
  const auto& records = in.program.steps;
  double maxForce = 0;
  for (size_t i = 0; i < steps; ++i) maxForce = std::max(maxForce, ForceTonnes(records[i].TonnageValue));
  const double limit = in.hasJob ? in.job.machineTonnage : 0;
  const double scaleTop = std::max({maxForce, limit, 1.0}) * 1.12;
  const double width = 600, height = 220, left = 46, bottom = 28, top = 12;
  const double plotW = width - left - 10, plotH = height - bottom - top;
  const double slot = plotW / static_cast<double>(steps);
  const double barW = std::min(slot * 0.7, 40.0);
  std::ostringstream svg;
  svg << "<svg viewBox=\"0 0 " << width << " " << height << "\" role=\"img\" aria-label=\"force per step\">";
  svg << "<line class=\"axis\" x1=\"" << left << "\" y1=\"" << top << "\" x2=\"" << left << "\" y2=\""
      << height - bottom << "\"/><line class=\"axis\" x1=\"" << left << "\" y1=\"" << height - bottom << "\" x2=\""
      << width - 10 << "\" y2=\"" << height - bottom << "\"/>";
  for (int tick = 0; tick <= 4; ++tick) {
    const double value = scaleTop * tick / 4;
    const double y = height - bottom - plotH * tick / 4;
    svg << "<text x=\"" << left - 4 << "\" y=\"" << DecimalText(y + 3, 1) << "\" text-anchor=\"end\">"
        << DecimalText(value, 1) << "</text>";
  }
  svg << "<text x=\"4\" y=\"10\">t</text>";
  for (size_t i = 0; i < steps; ++i) {
    const double force = ForceTonnes(records[i].TonnageValue);
    const double h = std::max(force, 0.0) / scaleTop * plotH;
    const double x = left + slot * static_cast<double>(i) + (slot - barW) / 2;
    const bool over = AtMachineMaximum(records[i], in);
    svg << "<rect class=\"bar" << (over ? " over" : "") << "\" data-step=\"" << i + 1 << "\" x=\""
        << DecimalText(x, 2) << "\" y=\"" << DecimalText(height - bottom - h, 2) << "\" width=\""
        << DecimalText(barW, 2) << "\" height=\"" << DecimalText(h, 2) << "\"><title>step " << i + 1 << ": "
        << DecimalText(force, 1) << " t</title></rect>";
    svg << "<text x=\"" << DecimalText(x + barW / 2, 2) << "\" y=\"" << height - bottom + 12
        << "\" text-anchor=\"middle\">" << i + 1 << "</text>";
  }
  if (limit > 0) {
    const double y = height - bottom - limit / scaleTop * plotH;
    svg << "<line class=\"limit\" x1=\"" << left << "\" y1=\"" << DecimalText(y, 2) << "\" x2=\"" << width - 10
        << "\" y2=\"" << DecimalText(y, 2) << "\"/><text x=\"" << width - 12 << "\" y=\"" << DecimalText(y - 3, 2)
        << "\" text-anchor=\"end\">machine maximum " << DecimalText(limit, 1) << " t</text>";
  }
  svg << "</svg>";
  std::ostringstream out;
  out << "<section class=\"chart\" id=\"force-chart\"><h2>Force per step</h2>" << svg.str();
  if (limit <= 0) out << "<p class=\"note\">The machine's maximum force is not known without the job.</p>";
  out << "</section>";
  return out.str();
}

}  // namespace

size_t BendStepCount(const progfile::ProgramFile& program) {
  size_t count = program.steps.size();
  if (count > 0) {
    const progfile::StepRecord& last = program.steps.back();
    // The record every program closes with: a step in its default state.
    if (last.SequenceOrder == 0 && last.BendAngle == 0 && last.BendLength == 0 && last.Y1 == 0 &&
        last.TonnageValue == 0)
      --count;
  }
  return count;
}

std::string RenderSetupSheet(const SheetInput& in) {
  const progfile::ProgramHeader& h = in.program.header;
  const SheetUnits units(in.hasJob ? in.job.unit : 0);
  const size_t steps = BendStepCount(in.program);
  const double thickness = std::isfinite(h.Thickness) ? h.Thickness : 0;
  const std::string programName = Text(h.ProgramName);

  std::ostringstream page;
  page << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
       << "<meta name=\"generator\" content=\"ppdriver sheet\">"
       << "<title>Setup sheet " << HtmlEscapeLatin1(programName) << "</title><style>" << kStyle
       << "</style></head><body><main>\n";

  // Header block.
  char date[16];
  std::snprintf(date, sizeof date, "%02u/%02u/%02u", h.Month, h.Day, h.Year);
  page << "<section id=\"header\"><h1>Setup sheet <span data-field=\"ProgramName\">"
       << HtmlEscapeLatin1(programName) << "</span></h1>";
  page << "<p>Program file <code data-field=\"path\">" << HtmlEscape(in.programPath) << "</code></p>";
  page << "<div class=\"header-block\"><table><tbody>"
       << Row("Part reference", Cell("PartReference", HtmlEscapeLatin1(Text(h.PartReference)), "text"))
       << Row("Material", Cell("MaterialName", HtmlEscapeLatin1(Text(h.MaterialName)), "text"))
       << Row("Thickness", Cell("Thickness", HtmlEscape(units.Length(thickness))))
       << Row("Hardness", Cell("HardnessValue", std::to_string(h.HardnessValue)))
       << "</tbody></table><table><tbody>"
       << Row("Created (m/d/y)", Cell("CreationDate", date))
       << Row("Steps", Cell("BendSteps", std::to_string(steps)))
       << Row("Records in the file", Cell("StepCount", std::to_string(h.StepCount)));
  if (in.hasJob) {
    page << Row("Setup", Cell("SetupName", HtmlEscapeLatin1(in.job.setupName), "text"))
         << Row("Machine", Cell("MachineName", HtmlEscapeLatin1(in.job.machineName), "text"))
         << Row("Maximum force", Cell("MachineTonnage", DecimalText(in.job.machineTonnage, 1) + "\xE2\x80\x89t"));
  }
  page << "</tbody></table></div>";
  if (!in.fileProblem.empty())
    page << "<p class=\"problem\" id=\"file-problem\">This file is not well formed: " << HtmlEscape(in.fileProblem)
         << "</p>";
  if (in.hasJob) {
    page << "<p class=\"note\" id=\"source\">Drawn with the tools and machine of the job <code>"
         << HtmlEscape(in.job.jobPath) << "</code>; lengths in " << (in.job.unit == 1 ? "inches" : "millimetres")
         << ", forces in tonnes.</p>";
  } else {
    page << "<p class=\"note\" id=\"source\">Drawn from the program file alone: the tools are shown with nominal "
            "shapes (a die opening of 8 sheet thicknesses, 88\xC2\xB0 tools, radii of one thickness), not their "
            "real geometry, and the machine's maximum force is not known. Give the job with --job for both. "
            "Lengths in millimetres, forces in tonnes.</p>";
  }
  page << "</section>\n";

  // Tools block: the names for the control, and the job's tools behind them.
  page << "<section id=\"tools\"><h2>Tools to mount</h2><table class=\"tools\"><thead><tr><th>Tool</th>"
          "<th>Name for the control</th><th>Reversal mark</th>";
  if (in.hasJob) page << "<th>Host's tool</th><th>Geometry</th>";
  page << "</tr></thead><tbody>";
  const SheetToolGeometry* first = in.hasJob && !in.job.steps.empty() ? &in.job.steps.front() : nullptr;
  struct ToolRow {
    const char* kind;
    const char* field;
    std::string name;
    std::string mark;
    const char* markField;
  };
  const ToolRow rows[] = {
      {"Punch", "ConvPunchName", Text(h.ConvPunchName), Mark(h.PunchRev), "PunchRev"},
      {"Die", "ConvDieName", Text(h.ConvDieName), Mark(h.DieRev), "DieRev"},
      {"Die holder", "ConvHolderName", Text(h.ConvHolderName), Mark(h.HolderRev), "HolderRev"},
      {"Spacer", "ConvSpacerName", Text(h.ConvSpacerName), "", ""},
  };
  for (const ToolRow& row : rows) {
    page << "<tr><th>" << row.kind << "</th><td class=\"text\" data-field=\"" << row.field << "\">"
         << HtmlEscapeLatin1(row.name) << "</td><td";
    if (*row.markField) page << " data-field=\"" << row.markField << "\"";
    page << ">" << HtmlEscapeLatin1(row.mark) << "</td>";
    if (in.hasJob) {
      std::string host, geometry;
      if (first != nullptr && std::string(row.kind) == "Punch") {
        host = first->punchName;
        geometry = DecimalText(first->punchAngle, 1) + "\xC2\xB0, radius " + units.Length(first->punchRadius);
      } else if (first != nullptr && std::string(row.kind) == "Die") {
        host = first->dieName;
        geometry = "V " + units.Length(first->dieVWidth) + ", " + DecimalText(first->dieAngle, 1) +
                   "\xC2\xB0, radius " + units.Length(first->dieRadius);
      }
      page << "<td>" << HtmlEscapeLatin1(host) << "</td><td>" << HtmlEscape(geometry) << "</td>";
    }
    page << "</tr>";
  }
  page << "</tbody></table></section>\n";

  page << ForceChart(in, steps) << "\n";

  // One panel per bend step.
  page << "<section id=\"steps\"><h2>Steps</h2>\n";
  const SheetToolGeometry nominal = NominalGeometry(thickness);
  for (size_t i = 0; i < steps; ++i) {
    const progfile::StepRecord& r = in.program.steps[i];
    const SheetToolGeometry& tools = in.hasJob && i < in.job.steps.size() ? in.job.steps[i] : nominal;
    std::vector<std::string> flags;
    if (AtMachineMaximum(r, in))
      flags.push_back("The force of " + DecimalText(ForceTonnes(r.TonnageValue), 1) +
                      " t reaches the machine's maximum of " + DecimalText(in.job.machineTonnage, 1) +
                      " t (the generation limits a larger force to the maximum).");
    if (LacksBendData(r, in, i)) flags.push_back("No depth or force was computed for this step.");
    std::vector<std::string> warnings = i < in.warnings.size() ? in.warnings[i] : std::vector<std::string>();
    const bool flagged = !flags.empty() || !warnings.empty();

    page << "<article class=\"step" << (flagged ? " flagged" : "") << "\" data-index=\"" << i << "\">";
    page << "<div><h3>Step " << i + 1;
    if (in.hasJob && i < in.job.stepNumbers.size()) page << " <small>(job step " << in.job.stepNumbers[i] << ")</small>";
    page << "</h3><table class=\"values\"><tbody>";
    const std::string u = units.Name();
    page << Row("Sequence", Cell("SequenceOrder", std::to_string(r.SequenceOrder)))
         << Row("Angle", Cell("BendAngle", DecimalText(r.BendAngle, 2) + "\xC2\xB0"))
         << Row(("Bend length, " + u).c_str(), Cell("BendLength", units.Number(r.BendLength)))
         << Row(("Flange length, " + u).c_str(), Cell("FlangeLength", units.Number(static_cast<double>(r.FlangeLength))))
         << Row(("Back gauge X1 / X2, " + u).c_str(),
                Cell("GaugeX1", units.Number(r.GaugeX1)) + Cell("GaugeX2", units.Number(r.GaugeX2)))
         << Row(("Back gauge Y1 / Y2, " + u).c_str(),
                Cell("GaugeY1", units.Number(r.GaugeY1)) + Cell("GaugeY2", units.Number(r.GaugeY2)))
         << Row(("Back gauge Z1 / Z2, " + u).c_str(),
                Cell("GaugeZ1", units.Number(r.GaugeZ1)) + Cell("GaugeZ2", units.Number(r.GaugeZ2)))
         << Row(("Ram depth Y1 / Y2, " + u).c_str(), Cell("Y1", units.Number(r.Y1)) + Cell("Y2", units.Number(r.Y2)))
         << Row("Force, t", Cell("TonnageValue", DecimalText(ForceTonnes(r.TonnageValue), 1)))
         << Row("Speed bend / return", Cell("BendingSpeed", std::to_string(r.BendingSpeed)) +
                                           Cell("ReturnSpeed", std::to_string(r.ReturnSpeed)))
         << Row("Hits", Cell("CycleNo", std::to_string(r.CycleNo)))
         << Row("Auxiliary functions", Cell("AuxFunc", HtmlEscapeLatin1(Text(r.AuxFunc, progfile::record::kAuxFuncPad)), "text"));
    page << "</tbody></table>";
    if (flagged) {
      page << "<ul class=\"warnings\">";
      for (const std::string& f : flags) page << "<li>" << HtmlEscape(f) << "</li>";
      for (const std::string& w : warnings) page << "<li>" << HtmlEscapeLatin1(w) << "</li>";
      page << "</ul>";
    }
    page << "</div><div class=\"drawing\">" << StepSideView(r, tools, thickness, units) << "</div></article>\n";
  }
  page << "</section></main></body></html>\n";
  return page.str();
}

}  // namespace pp::tools
