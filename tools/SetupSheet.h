// The setup sheet of a program file: one self-contained HTML page (inline CSS
// and SVG, nothing fetched, no scripts) that shows the operator at the press
// brake what to mount and, step by step, where the back gauge stands, the
// angle, the flange, the depth and the force, each step with a side view to
// scale. What each part shows: docs/setup-sheet.md.
#ifndef PPDRIVER_TOOLS_SETUPSHEET_H
#define PPDRIVER_TOOLS_SETUPSHEET_H

#include <cstdint>
#include <string>
#include <vector>

#include "progfile/ProgramFileReader.h"

namespace pp::tools {

// The geometry of the tools that make one step, in millimetres and degrees.
struct SheetToolGeometry {
  std::string punchName;  // the host's names (8-bit texts), empty when unknown
  std::string dieName;
  double dieVWidth = 0;
  double dieAngle = 0;
  double dieRadius = 0;
  double punchAngle = 0;
  double punchRadius = 0;
};

// What a job adds to the program file: the tools and the machine of the run
// that wrote the program.
struct SheetJobContext {
  std::string jobPath;
  int32_t unit = 0;  // 1 inch: lengths are shown in inches; otherwise millimetres
  std::string setupName;    // 8-bit texts
  std::string machineName;
  double machineTonnage = 0;  // the machine's maximum force, t
  // One entry per bend step of the program (the file's records but the
  // closing one), in file order.
  std::vector<SheetToolGeometry> steps;
  std::vector<int32_t> stepNumbers;  // the job's step numbers (1-based), for the panels' titles
  std::vector<int32_t> modes;        // the steps' Mode: 0 computed by the library
  std::vector<int32_t> bendTypes;    // the steps' BendType: 3 a bump bend in CycleNo hits
  // The thickness as the program creation dialog showed it (in the job's
  // unit, six significant digits), which the writer cuts for the program.
  std::string dialogThickness;
};

struct SheetInput {
  std::string programPath;  // as given; shown on the sheet
  progfile::ProgramFile program;
  std::string fileProblem;  // what is wrong with the file's size, empty when nothing
  bool hasJob = false;
  SheetJobContext job;
  // The warnings the generation gave per bend step (index as in job.steps),
  // when the sheet is written by `run`; empty otherwise.
  std::vector<std::vector<std::string>> warnings;
};

// The page, UTF-8.
std::string RenderSetupSheet(const SheetInput& input);

// The number of records of `program` that are bend steps: all but the
// closing default record every program ends with, when it is there.
size_t BendStepCount(const progfile::ProgramFile& program);

}  // namespace pp::tools

#endif
