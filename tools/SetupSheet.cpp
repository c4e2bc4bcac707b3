/*
 * Builds the setup sheet as one HTML string, written front to back into a stream: header data,
 * tools to mount, a force chart and one panel per bend step. Numbers pass through one SheetUnits
 * object, which the job's unit sets up, and each step's record is first turned into readings that
 * its value table and its side view share. Small helpers return finished HTML fragments, so text
 * has to be escaped before it reaches them. BendStepCount fixes how many records count as steps,
 * and the chart and the panels both run to that number. Without a job the same page is built with
 * fewer columns and explanatory notes.
 */
#include "SetupSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "HtmlText.h"
#include "SheetDrawing.h"
#include "SheetReadings.h"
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
h3 { font-size: 11pt; margin: 0 0 1.5mm 0; white-space: nowrap; }
table { border-collapse: collapse; }
th, td { text-align: left; padding: 0.4mm 2mm 0.4mm 0; vertical-align: top; white-space: nowrap; }
th { font-weight: 600; color: #333; }
td.num { text-align: right; font-variant-numeric: tabular-nums; }
.note { background: #fff6d6; border: 0.3mm solid #c9a300; padding: 1.5mm 2mm; margin: 2mm 0; }
.problem { background: #fde2e1; border: 0.3mm solid #b3261e; padding: 1.5mm 2mm; margin: 2mm 0; }
.header-block { display: flex; flex-wrap: wrap; align-items: flex-start; gap: 0 10mm; }
.tools td, .tools th { border-bottom: 0.2mm solid #ccc; padding-right: 4mm; }
.step { break-inside: avoid; page-break-inside: avoid; border: 0.3mm solid #777; border-radius: 1.5mm;
        padding: 2mm 3mm; margin: 0 0 3mm 0; display: grid; grid-template-columns: max-content 1fr; gap: 0 4mm; }
.step.flagged { border: 0.8mm solid #b3261e; background: #fff3f2; }
.step .values th { font-weight: normal; color: #444; }
.step .values td { font-weight: 600; }
.step .warnings { grid-column: 1 / -1; }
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
svg text { font-family: "DejaVu Sans", Arial, sans-serif; fill: #111; }
.chart svg { width: 100%; height: 55mm; }
.chart .bar { fill: #1f5fbf; }
.chart .bar.over { fill: #b3261e; }
.chart .limit { stroke: #b3261e; stroke-width: 1; stroke-dasharray: 5 3; }
.chart text { font-size: 9px; }
.chart .axis { stroke: #333; stroke-width: 0.6; }
@media print { .step { margin-bottom: 2mm; } }
)CSS";

// These three bytes are the UTF-8 form of U+2009, which matches the charset the page declares. It
// stands between a number and its unit.
constexpr const char* kThinSpace = "\xE2\x80\x89";

template <size_t N>
std::string Text(const progfile::TextField<N>& field, char pad = progfile::kTextPad) {
  // The length is passed on explicitly, so the copy does not depend on finding a terminator.
  // Fields that are filled with another character, such as AuxFunc, need their own `pad` from the
  // caller.
  const CString value = progfile::TextFieldValue(field, pad);
  return std::string(value.GetString(), static_cast<size_t>(value.GetLength()));
}

// A reversal mark of the header in words: the punch's and the die holder's
// are "0" normal and "1" reversed, a 2V die's "L" normal and "S" reversed;
// a 0 byte means there is no tool.
std::string MountedAs(char mark) {
  switch (mark) {
    case '\0': return "none";
    case '0': case 'L': return "normal";
    case '1': case 'S': return "reversed";
    default: return std::string("mark \"") + mark + "\"";
  }
}

// A tool name for the control: "0" (or nothing) when the run names no such tool.
std::string ToolForControl(const std::string& name) { return name.empty() || name == "0" ? "none" : name; }

// The value goes into the markup as it is, so callers pass text that is already escaped, or plain
// numbers. A non-empty `extraClass` is added after `num`, so "text" gives the class list "num
// text".
std::string Cell(const std::string& field, const std::string& escapedValue, const char* extraClass = "") {
  return "<td class=\"num" + std::string(*extraClass ? " " : "") + extraClass + "\" data-field=\"" + field + "\">" +
         escapedValue + "</td>";
}

std::string Row(const std::string& label, const std::string& cells) {
  return "<tr><th>" + label + "</th>" + cells + "</tr>";
}

// The force the file holds, in tonnes: the control's unit is a tenth of one.
double ForceTonnes(int16_t tonnageValue) { return tonnageValue / 10.0; }

// A step the library was to compute (Mode 0, or not known) whose depth and
// force are both 0 has no computed bend data.
bool LacksBendData(const progfile::StepRecord& r, const SheetInput& in, size_t i) {
  // The size test has to come before the index, because `modes` may hold fewer entries than the
  // program has steps. A step without an entry counts as computed.
  const bool computed = !in.hasJob || i >= in.job.modes.size() || in.job.modes[i] == 0;
  return computed && r.Y1 == 0 && r.Y2 == 0 && r.TonnageValue == 0;
}

// The generation limits a force over the machine's maximum to the maximum, so
// a step at the maximum asked at least that much.
bool AtMachineMaximum(const progfile::StepRecord& r, const SheetInput& in) {
  // Half of a stored tenth is allowed for rounding. With a maximum of 100 t the threshold is
  // 99.95, so a stored 1000 (100.0 t) counts as at the maximum and a stored 999 (99.9 t) does not.
  // A maximum of 0 means none is known, and then no step is marked.
  return in.hasJob && in.job.machineTonnage > 0 && ForceTonnes(r.TonnageValue) >= in.job.machineTonnage - 0.05;
}

// The distance between the force axis's ticks: 1, 2 or 5 times a power of
// ten, so that about four of them cover `top`.
double TickStep(double top) {
  // `top` must be above 0 for the logarithm to be finite; ForceChart passes at least 1.08. For
  // 108, raw is 27 and power is 10: 10 and 20 are too small, so the step is 50.
  const double raw = top / 4;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw) return m * power;
  // Reached when raw lies above 5 times the power. For a top of 240, raw is 60 and even 50 falls
  // short, so the step becomes 100.
  return 10 * power;
}

// Draws the chart in fixed SVG units and leaves the scaling to the style sheet. The scale covers
// both the largest step force and the machine's maximum, so the limit line stays inside the plot
// even when the steps need far less.
std::string ForceChart(const SheetInput& in, size_t steps) {
  if (steps == 0) return "";
  const auto& records = in.program.steps;
  double maxForce = 0;
  for (size_t i = 0; i < steps; ++i) maxForce = std::max(maxForce, ForceTonnes(records[i].TonnageValue));
  const double limit = in.hasJob ? in.job.machineTonnage : 0;
  // The floor of 1 t keeps the scale above zero when every force is 0, which TickStep and the
  // divisions below rely on. The factor leaves 8 % of room above the highest bar or limit line.
  const double wanted = std::max({maxForce, limit, 1.0}) * 1.08;
  const double tick = TickStep(wanted);
  // The axis ends on a whole tick: 108 with ticks of 50 needs 3 of them, so the scale runs to 150.
  // The tiny subtraction keeps a quotient that rounding has pushed just above a whole number from
  // adding an empty tick.
  const int ticks = static_cast<int>(std::ceil(wanted / tick - 1e-9));
  const double scaleTop = tick * ticks;
  const double width = 600, height = 220, left = 46, bottom = 28, top = 24;
  // The plot area is 544 by 168 units, with its base line at y = 192.
  const double plotW = width - left - 10, plotH = height - bottom - top;
  const double slot = plotW / static_cast<double>(steps);
  // A bar fills 70 % of its slot but is at most 40 wide. Ten steps give slots of 54.4 and bars of
  // 38.08; five steps give slots of 108.8, where the cap applies.
  const double barW = std::min(slot * 0.7, 40.0);
  std::ostringstream svg;
  svg << "<svg viewBox=\"0 0 " << width << " " << height << "\" role=\"img\" aria-label=\"force per step\">";
  svg << "<line class=\"axis\" x1=\"" << left << "\" y1=\"" << top << "\" x2=\"" << left << "\" y2=\""
      << height - bottom << "\"/><line class=\"axis\" x1=\"" << left << "\" y1=\"" << height - bottom << "\" x2=\""
      << width - 10 << "\" y2=\"" << height - bottom << "\"/>";
  for (int i = 0; i <= ticks; ++i) {
    // SVG's y grows downwards, so heights are subtracted from the base line. Tick 0 lands at 192
    // and the last tick at 24, the top of the plot.
    const double y = height - bottom - plotH * i / ticks;
    svg << "<text x=\"" << left - 4 << "\" y=\"" << DecimalText(y + 3, 1) << "\" text-anchor=\"end\">"
        << DecimalText(tick * i, 3) << "</text>";
  }
  svg << "<text x=\"" << left - 4 << "\" y=\"" << top - 12 << "\" text-anchor=\"end\">t</text>";
  for (size_t i = 0; i < steps; ++i) {
    const double force = ForceTonnes(records[i].TonnageValue);
    // The stored force is signed, and a rectangle may not have a negative height, so a negative
    // force is drawn as an empty bar. The title below still shows the stored value. On a scale to
    // 150, a force of 100 t is 112 units high and starts at y = 80.
    const double h = std::max(force, 0.0) / scaleTop * plotH;
    // Half of the slot's unused width goes on the left, which centres the bar. The step number
    // below is centred on the same point.
    const double x = left + slot * static_cast<double>(i) + (slot - barW) / 2;
    const bool over = AtMachineMaximum(records[i], in);
    svg << "<rect class=\"bar" << (over ? " over" : "") << "\" data-step=\"" << i + 1 << "\" x=\""
        << DecimalText(x, 2) << "\" y=\"" << DecimalText(height - bottom - h, 2) << "\" width=\""
        << DecimalText(barW, 2) << "\" height=\"" << DecimalText(h, 2) << "\"><title>step " << i + 1 << ": "
        << DecimalText(force, 1) << " t</title></rect>";
    svg << "<text x=\"" << DecimalText(x + barW / 2, 2) << "\" y=\"" << height - bottom + 12
        << "\" text-anchor=\"middle\">" << i + 1 << "</text>";
  }
  // A limit of 0 would put the line on the base line, so it is left out and the note below the
  // chart takes its place.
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

// Wraps one value so that it can be found by its field name even when a cell holds several. The
// text must already be escaped, as for Cell.
std::string Value(const char* field, const std::string& escaped) {
  return std::string("<span data-field=\"") + field + "\">" + escaped + "</span>";
}

// The values of an axis pair in one cell: "-350 / 350".
std::string Pair(const char* field1, const std::string& value1, const char* field2, const std::string& value2) {
  return "<td class=\"num\">" + Value(field1, value1) + " / " + Value(field2, value2) + "</td>";
}

// The angle the part gets, and for several hits how many of which angle:
// "90°", "90° in 3 hits (150° each)"; without the job "150° per hit (3 hits)".
std::string AngleValue(const StepReadings& r) {
  const std::string hits = Value("CycleNo", std::to_string(r.hits));
  const std::string each = Value("HitAngle", HtmlEscape(HitAngleText(r)));
  const std::string angle = Value("BendAngle", HtmlEscape(FinalAngleText(r)));
  // ReadingsOf decides both flags. When neither is set, the angle stands alone and the hit texts
  // built above go unused.
  if (r.bumpInHits) return angle + " in " + hits + " hits (" + each + " each)";
  if (r.perHitOnly) return each + " per hit (" + hits + " hits)";
  return angle;
}

// The header's thickness and hardness: the numbers the dialog showed, and
// what the program holds where that differs.
std::string MaterialRows(const SheetInput& in, const SheetUnits& units, double thickness) {
  const progfile::ProgramHeader& h = in.program.header;
  const std::string unit = std::string(kThinSpace) + units.Name();
  const std::string kept = units.Number(thickness, Kept::kThickness);
  // The conditional mixes a member with a temporary, so its result is a copy, and binding it to
  // the const reference keeps that copy alive until the function returns.
  const std::string& shown = in.hasJob ? in.job.dialogThickness : std::string();
  std::string rows;
  // The two texts are compared as numbers, so "2" and "2.0" count as equal and give a single row.
  // An empty dialog text, as without a job, also gives the single row.
  if (!shown.empty() && std::strtod(shown.c_str(), nullptr) != std::strtod(kept.c_str(), nullptr)) {
    rows += Row("Thickness in the program", Cell("Thickness", HtmlEscape(kept + unit)));
    rows += Row("Thickness in the dialog", Cell("DialogThickness", HtmlEscape(shown + unit)));
  } else {
    rows += Row("Thickness", Cell("Thickness", HtmlEscape(kept + unit)));
  }
  rows += Row("Hardness", Cell("HardnessValue", units.Hardness(h.HardnessValue)));
  // An inch sheet also lists the number exactly as the header holds it, beside the one that
  // units.Hardness returns.
  if (units.Inch())
    rows += Row("Hardness in the program", Cell("ProgramHardness", std::to_string(h.HardnessValue)));
  return rows;
}

}  // namespace

// Looks at the last record only, so a default record in the middle still counts as a step. A file
// with 4 records whose last is all zero gives 3; if any one of the tested fields is set, it gives
// 4.
size_t BendStepCount(const progfile::ProgramFile& program) {
  size_t count = program.steps.size();
  // An empty program has no last record, and calling back() on it would be undefined.
  if (count > 0) {
    const progfile::StepRecord& last = program.steps.back();
    // The record every program closes with: a step in its default state.
    if (last.SequenceOrder == 0 && last.BendAngle == 0 && last.BendLength == 0 && last.Y1 == 0 &&
        last.TonnageValue == 0)
      --count;
  }
  return count;
}

// Reads `in` and returns the whole page without touching any file. The per-step vectors of the job
// and the warnings are matched to the program's records by index and may be shorter than `steps`,
// so each of them is checked against its own size before it is used.
std::string RenderSetupSheet(const SheetInput& in) {
  const progfile::ProgramHeader& h = in.program.header;
  // Unit 0 stands for millimetres, which is what a sheet without a job uses.
  const SheetUnits units(in.hasJob ? in.job.unit : 0);
  const size_t steps = BendStepCount(in.program);
  // The thickness comes straight from the file and may be NaN or infinite. It is replaced by 0
  // here, so that neither the material rows nor the side views have to calculate with such a
  // value.
  const double thickness = std::isfinite(h.Thickness) ? h.Thickness : 0;
  const std::string programName = Text(h.ProgramName);

  std::ostringstream page;
  page << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
       << "<meta name=\"generator\" content=\"ppdriver sheet\">"
       << "<title>Setup sheet " << HtmlEscapeLatin1(programName) << "</title><style>" << kStyle
       << "</style></head><body><main>\n";

  // Header block.
  char date[16];
  // Each part is padded to two digits, so month 3, day 7 and year 5 give "03/07/05". Longer values
  // are cut to fit the buffer, and snprintf ends the text in either case.
  std::snprintf(date, sizeof date, "%02u/%02u/%02u", h.Month, h.Day, h.Year);
  // Texts held as 8-bit characters, such as the program's names, go through HtmlEscapeLatin1,
  // because a lone byte above 0x7F is not valid in a UTF-8 page. Paths and the sheet's own UTF-8
  // texts go through HtmlEscape.
  page << "<section id=\"header\"><h1>Setup sheet <span data-field=\"ProgramName\">"
       << HtmlEscapeLatin1(programName) << "</span></h1>";
  page << "<p>Program file <code data-field=\"path\">" << HtmlEscape(in.programPath) << "</code></p>";
  page << "<div class=\"header-block\"><table><tbody>"
       << Row("Part reference", Cell("PartReference", HtmlEscapeLatin1(Text(h.PartReference)), "text"))
       << Row("Material", Cell("MaterialName", HtmlEscapeLatin1(Text(h.MaterialName)), "text"))
       << MaterialRows(in, units, thickness) << "</tbody></table><table><tbody>"
       << Row("Created (m/d/y)", Cell("CreationDate", date))
       << Row("Steps", Cell("BendSteps", std::to_string(steps)))
       << Row("Records in the file", Cell("StepCount", std::to_string(h.StepCount)));
  if (in.hasJob) {
    page << Row("Setup", Cell("SetupName", HtmlEscapeLatin1(in.job.setupName), "text"))
         << Row("Machine", Cell("MachineName", HtmlEscapeLatin1(in.job.machineName), "text"))
         << Row("Maximum force", Cell("MachineTonnage", DecimalText(in.job.machineTonnage, 1) + kThinSpace + "t"));
  }
  page << "</tbody></table></div>";
  if (!in.fileProblem.empty())
    page << "<p class=\"problem\" id=\"file-problem\">This file is not well formed: " << HtmlEscape(in.fileProblem)
         << "</p>";
  if (in.hasJob) {
    page << "<p class=\"note\" id=\"source\">Drawn with the tools and machine of the job <code>"
         << HtmlEscape(in.job.jobPath) << "</code>; lengths in " << (units.Inch() ? "inches" : "millimetres")
         << ", forces in tonnes. The back gauge's X1 and X2 are the finger's distance from the bend line.</p>";
  } else {
    // A hexadecimal escape runs on over every hex digit that follows it. The degree sign's bytes
    // therefore need a character such as a space or a comma after them, here and in the geometry
    // texts below.
    page << "<p class=\"note\" id=\"source\">Drawn from the program file alone: the tools are shown with nominal "
            "shapes (a die opening of 8 sheet thicknesses, 88\xC2\xB0 tools, radii of one thickness), not their "
            "real geometry, the machine's maximum force is not known, and a bend in several hits shows the angle "
            "of each hit, since only the job tells a bump bend. Give the job with --job for all three. "
            "Lengths in millimetres, forces in tonnes.</p>";
  }
  page << "</section>\n";

  // Tools block: the names for the control, and the job's tools behind them.
  page << "<section id=\"tools\"><h2>Tools to mount</h2><table class=\"tools\"><thead><tr><th>Tool</th>"
          "<th>For the control</th><th>Mounted</th>";
  if (in.hasJob) page << "<th>Host's tool</th><th>Geometry</th>";
  page << "</tr></thead><tbody>";
  // The table has one row per kind of tool, so the job's names and geometry are taken from its
  // first step; the panels use each step's own tools. The pointer stays null when the job lists no
  // steps, and the cells are then empty.
  const SheetToolGeometry* first = in.hasJob && !in.job.steps.empty() ? &in.job.steps.front() : nullptr;
  struct ToolRow {
    const char* kind;
    const char* field;
    std::string name;
    const char* markField;
    char mark;
  };
  // The empty mark field of the spacer means that it has no mounting direction, so its third cell
  // stays blank.
  const ToolRow rows[] = {
      {"Punch", "ConvPunchName", Text(h.ConvPunchName), "PunchRev", h.PunchRev},
      {"Die", "ConvDieName", Text(h.ConvDieName), "DieRev", h.DieRev},
      {"Die holder", "ConvHolderName", Text(h.ConvHolderName), "HolderRev", h.HolderRev},
      {"Spacer", "ConvSpacerName", Text(h.ConvSpacerName), "", '\0'},
  };
  for (const ToolRow& row : rows) {
    // A tool the run does not use is mounted neither way.
    const std::string name = ToolForControl(row.name);
    page << "<tr><th>" << row.kind << "</th><td class=\"text\" data-field=\"" << row.field << "\">"
         << HtmlEscapeLatin1(name) << "</td><td";
    // The cell's opening tag was left unfinished above, and both branches close it. Without a tool
    // the mark is ignored, so an unused punch shows "none" even if its mark is "0".
    if (*row.markField)
      page << " data-field=\"" << row.markField << "\">" << (name == "none" ? "none" : MountedAs(row.mark));
    else
      page << ">";
    page << "</td>";
    // These two cells match the two extra headings written for a job. The holder and the spacer
    // get them empty, which keeps the columns in line.
    if (in.hasJob) {
      std::string host, geometry;
      // `kind` is a plain character pointer. Making a string of it compares the letters and not
      // the addresses.
      if (first != nullptr && std::string(row.kind) == "Punch") {
        host = first->punchName;
        geometry = DecimalText(first->punchAngle, 2) + "\xC2\xB0, radius " +
                   units.Length(first->punchRadius, Kept::kAsComputed);
      } else if (first != nullptr && std::string(row.kind) == "Die") {
        host = first->dieName;
        geometry = "V " + units.Length(first->dieVWidth, Kept::kAsComputed) + ", " +
                   DecimalText(first->dieAngle, 2) + "\xC2\xB0, radius " +
                   units.Length(first->dieRadius, Kept::kAsComputed);
      }
      page << "<td>" << HtmlEscapeLatin1(host) << "</td><td>" << HtmlEscape(geometry) << "</td>";
    }
    page << "</tr>";
  }
  page << "</tbody></table></section>\n";

  page << ForceChart(in, steps) << "\n";

  // One panel per bend step.
  page << "<section id=\"steps\"><h2>Steps</h2>\n";
  const std::string u = std::string(", ") + units.Name();
  for (size_t i = 0; i < steps; ++i) {
    const progfile::StepRecord& r = in.program.steps[i];
    // A step the job does not cover gets default geometry, with empty names and all sizes 0, and
    // an unknown bend type. The drawing is still made from those.
    const bool known = in.hasJob && i < in.job.steps.size();
    const SheetToolGeometry tools = known ? in.job.steps[i] : SheetToolGeometry{};
    const StepReadings readings =
        ReadingsOf(r, known && i < in.job.bendTypes.size() ? in.job.bendTypes[i] : kBendTypeUnknown);
    std::vector<std::string> flags;  // HTML
    if (AtMachineMaximum(r, in))
      flags.push_back("The force of " + Value("TonnageValue", DecimalText(ForceTonnes(r.TonnageValue), 1)) +
                      " t reaches the machine's maximum of " +
                      Value("MachineTonnage", DecimalText(in.job.machineTonnage, 1)) +
                      " t (the generation limits a larger force to the maximum).");
    if (LacksBendData(r, in, i)) flags.push_back("No depth or force was computed for this step.");
    // These are plain texts, unlike `flags`, which already holds HTML, so they are escaped only
    // when the list is written. With no entry for the step the list is empty.
    std::vector<std::string> warnings = i < in.warnings.size() ? in.warnings[i] : std::vector<std::string>();
    const bool flagged = !flags.empty() || !warnings.empty();

    // The index attribute counts from 0, as the vectors do, while the number in the title counts
    // from 1.
    page << "<article class=\"step" << (flagged ? " flagged" : "") << "\" data-index=\"" << i << "\">";
    page << "<div><h3>Step <span data-field=\"StepNumber\">" << i + 1 << "</span>";
    // The job's own number is shown as well, since it need not equal the step's position in this
    // program.
    if (in.hasJob && i < in.job.stepNumbers.size())
      page << " <small>(job step <span data-field=\"JobStep\">" << in.job.stepNumbers[i] << "</span>)</small>";
    page << "</h3><table class=\"values\"><tbody>";
    // The X gauge positions and the ram depths come from `readings`, while the Y and Z gauge
    // positions are taken directly from the record. The side view below gets the same readings, so
    // the table and the drawing start from the same values.
    page << Row("Sequence", Cell("SequenceOrder", std::to_string(r.SequenceOrder)))
         << Row("Angle", "<td class=\"num\">" + AngleValue(readings) + "</td>")
         << Row("Bend length" + u, Cell("BendLength", units.Number(r.BendLength, Kept::kWholeMillimetres)))
         << Row("Flange length" + u,
                Cell("FlangeLength", units.Number(static_cast<double>(r.FlangeLength), Kept::kWholeMillimetres)))
         << Row("Back gauge X1 / X2" + u, Pair("GaugeX1", units.Number(readings.gaugeX1, Kept::kGauge), "GaugeX2",
                                               units.Number(readings.gaugeX2, Kept::kGauge)))
         << Row("Back gauge Y1 / Y2" + u, Pair("GaugeY1", units.Number(r.GaugeY1, Kept::kGauge), "GaugeY2",
                                               units.Number(r.GaugeY2, Kept::kGauge)))
         << Row("Back gauge Z1 / Z2" + u, Pair("GaugeZ1", units.Number(r.GaugeZ1, Kept::kGauge), "GaugeZ2",
                                               units.Number(r.GaugeZ2, Kept::kGauge)))
         << Row("Ram depth Y1 / Y2" + u, Pair("Y1", units.Number(readings.ramDepth1, Kept::kAsComputed), "Y2",
                                              units.Number(readings.ramDepth2, Kept::kAsComputed)))
         << Row("Force, t", Cell("TonnageValue", DecimalText(ForceTonnes(r.TonnageValue), 1)))
         << Row(std::string("Bending speed, ") + units.SpeedName(), Cell("BendingSpeed", units.Speed(r.BendingSpeed)))
         << Row("Return speed", Cell("ReturnSpeed", std::to_string(r.ReturnSpeed)))
         << Row("Hits", Cell("CycleNo", std::to_string(r.CycleNo)))
         << Row("Auxiliary functions",
                Cell("AuxFunc", HtmlEscapeLatin1(Text(r.AuxFunc, progfile::record::kAuxFuncPad)), "text"));
    page << "</tbody></table></div><div class=\"drawing\">" << StepSideView(r, readings, tools, thickness, units)
         << "</div>";
    if (flagged) {
      page << "<ul class=\"warnings\">";
      for (const std::string& f : flags) page << "<li>" << f << "</li>";
      // The library's own words, as the operator saw them.
      for (const std::string& w : warnings) page << "<li data-field=\"Warning\">" << HtmlEscapeLatin1(w) << "</li>";
      page << "</ul>";
    }
    page << "</article>\n";
  }
  page << "</section></main></body></html>\n";
  return page.str();
}

}  // namespace pp::tools
