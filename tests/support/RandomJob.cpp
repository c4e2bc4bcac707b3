/*
 * Fills a job from a single stream of random draws, in a fixed order: material, tools, conversion
 * file, machines, setups, steps. Each draw moves the generator on, so adding, dropping or
 * reordering one changes everything drawn after it, and with it the recorded results. The JSON
 * form is written from values already drawn and takes no draws of its own, so asking for it leaves
 * the sequence as it was.
 */
#include "RandomJob.h"

#include <cstdio>
#include <fstream>

namespace pp::test {

namespace {

// The names of a tool kind: a few of each, and the conversion file's lines
// for some of them.
std::vector<std::string> Names(const char* prefix, int count) {
  std::vector<std::string> names;
  // Numbers go up in sevens from 10: "P" with a count of 3 gives P10, P17, P24. Build relies on
  // the prefix being one letter when it changes the case of a key and when it replaces the letter
  // by C.
  for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(10 + i * 7));
  return names;
}

}  // namespace

// Each case has its own seed, so one can be changed without moving the draws of the others. Both
// units occur, and material code 9 covers a job without tables.
std::vector<RandomCase> RandomCases() {
  return {
      {1, 0, 1, 2500, true, 6},  {2, 1, 3, 1500, true, 6}, {3, 0, 4, 1500, false, 6},
      {4, 1, 5, 1500, false, 6}, {5, 0, 9, 400, true, 6},
      {6, 0, 2, 9000, true, 1},  // one program far larger than the writer's buffers
  };
}

// Takes exactly one draw and counts in steps of the last decimal: Value(0, 2, 1) has scale 10 and
// 20 steps, so it gives 0.0 to 1.9. The range must hold at least one step, since Below divides by
// their number.
float RandomJob::Value(float low, float high, int decimals) {
  int scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const uint32_t steps = static_cast<uint32_t>((high - low) * static_cast<float>(scale));
  return low + static_cast<float>(Below(steps)) / static_cast<float>(scale);
}

void RandomJob::Build(const RandomCase& c, const std::string& folder, const std::string& tableFolder, Job* job,
                      Json* file) {
  const int32_t unit = c.unit;
  const int32_t stepCount = c.steps;
  const int32_t setupCount = c.setups;
  job->unit = unit;
  // The unit picks the range and the decimals, but both branches take one draw, so later draws do
  // not depend on it here.
  job->material.thickness = unit == 1 ? Value(0.03f, 0.25f, 3) : Value(0.8f, 6.0f, 1);
  job->material.tensile = Value(20, 90, 0);
  job->material.code = c.materialCode;
  job->partFile = folder + "/random.kvt";
  job->tableFolder = tableFolder;

  const std::vector<std::string> punches = Names("P", 6);
  const std::vector<std::string> dies = Names("D", 8);
  const std::vector<std::string> holders = Names("H", 3);
  const std::vector<std::string> spacers = Names("S", 3);
  // Appends to the tools the job already holds, so the job should come in empty. The returned
  // reference is used only until the next call, which resizes the array.
  auto addTool = [&](const std::string& name) -> CPPTool& {
    const int32_t i = job->tools.GetSize();
    job->tools.SetSize(i + 1);
    job->tools[i].SetToolName(CString(name.c_str()));
    return job->tools[i];
  };
  for (const std::string& name : punches) {
    CPPTool& t = addTool(name);
    t.SetSectional(Chance(30) ? 1 : 0);
    t.SetPunchResistance(Value(20, 400, 0));
  }
  for (const std::string& name : dies) {
    CPPTool& t = addTool(name);
    t.SetSectional(Chance(30) ? 1 : 0);
    t.SetCategory(Chance(30) ? "2V" : "1V");
    t.SetSmallorLarger(static_cast<int32_t>(Below(3)));
    t.SetVWidth(Value(4, 60, 0));
    t.SetAngle(Value(26, 90, 0));
    t.SetRadius(Value(0.2f, 6, 1));
    t.SetDieResistance(Value(20, 400, 0));
  }
  // Holders and spacers get a name only and take no draws.
  for (const std::string& name : holders) addTool(name);
  for (const std::string& name : spacers) addTool(name);

  if (c.conversionFile) {
    // Set only for a case with a conversion file. Otherwise the job's own value stays, and the
    // JSON below tests it for being empty.
    job->toolNameFile = folder + "/tools.txt";
    // Inside this block `file` is the stream and hides the JSON parameter of the same name. The
    // stream closes at the end of the block, so the file is complete before Build returns.
    std::ofstream file(job->toolNameFile, std::ios::binary);  // "\n" stays one byte on Windows too
    // Starts with a line that holds no key and value pair and a blank line, to have the reader
    // meet both.
    file << "no-separator-line\n\n";
    for (const auto* kind : {&punches, &dies, &holders, &spacers}) {
      for (const std::string& name : *kind) {
        if (Chance(25)) continue;  // not listed: keeps its host name
        std::string key = name;
        if (Chance(40)) key[0] = static_cast<char>(key[0] + ('a' - 'A'));  // keys match without regard to case
        if (Chance(20)) file << key << "\t\n";                             // empty value, skipped
        // P17 can become "  p17", a tab, then "C17  C17S" and a line end of either kind. Several
        // draws share one expression here: since C++17 the operands of << are evaluated from left
        // to right, so the draw for the indent comes before the one for the separator.
        file << (Chance(50) ? "  " : "") << key << (Chance(50) ? "\t" : " ") << "C" << name.substr(1);
        if (Chance(50)) file << "  C" << name.substr(1) << "S";
        file << (Chance(30) ? "\r\n" : "\n");
      }
    }
  }

  const int32_t machineCount = 3;
  job->machines.SetSize(machineCount);
  for (int32_t i = 0; i < machineCount; ++i) {
    CPPMachine& m = job->machines[i];
    m.SetUserMachineName(CString(("PB" + std::to_string(i)).c_str()));
    m.SetTonnage(Value(30, 300, 0));
    m.SetMinTonnage(Value(0, 3, 1));
    m.SetMaxBendingLength(Value(1000, 4000, 0));
    m.SetFrameTightness(Value(0, 0.002f, 4));
  }
  job->setups.SetSize(setupCount);
  for (int32_t i = 0; i < setupCount; ++i) {
    CPPSetup& s = job->setups[i];
    s.SetSetupIndex(i);
    s.SetSetupName(CString(("Setup " + std::to_string(i)).c_str()));
    s.SetControlType(7);
    // Picks one of PB0 to PB2, so a setup always names a machine of this job, while a machine may
    // be left without a setup.
    s.SetUserMachineName(CString(("PB" + std::to_string(Below(machineCount))).c_str()));
    s.SetBendingCoefficient(Value(0, 2, 2));
  }

  job->steps.SetSize(stepCount);
  int32_t setupIndex = 1;
  int32_t runLeft = 0;
  for (int32_t i = 0; i < stepCount; ++i) {
    // Steps come in runs that share a setup. The counter starts at zero, so the first step opens a
    // run.
    if (runLeft == 0) {
      // Steps count setups from 1, while the setups above store their index from 0: with six
      // setups this gives 1 to 6. Two runs in a row may draw the same number and so join into a
      // longer one.
      setupIndex = static_cast<int32_t>(Below(setupCount)) + 1;
      // Four runs in five have 1 to 40 steps, the others 1 to 400.
      runLeft = static_cast<int32_t>(Below(Chance(20) ? 400 : 40)) + 1;
    }
    --runLeft;
    CPPStepInfo& s = job->steps[i];
    s.SetNumberInSquence(i + 1);
    s.SetSetupIndex(setupIndex);
    s.SetMode(Chance(80) ? 0 : 1);
    // Type 3 comes up in 15 of 100 steps, and only the others take the second draw for 0 to 2. The
    // number of draws a step uses therefore varies with their outcome.
    s.SetBendType(Chance(15) ? 3 : static_cast<int32_t>(Below(3)));
    s.SetCycleNo(static_cast<int16_t>(Below(6)));
    s.SetBendAngle(Chance(5) ? Value(0, 20, 1) : Value(20, 180, 1));
    // The lengths in the job's unit, as a job file gives them.
    const float bendLength = unit == 1 ? Value(1, 150, 2) : Value(20, 3500, 1);
    const float stepValue = unit == 1 ? Value(0, 40, 3) : Value(0, 900, 2);
    const float offset = Value(-200, 200, 1);
    const float retractStroke = Value(0, 20, 1);
    const float odc = Value(0, 5, 2);
    const float bendingSpeed = Value(1, 20, 0);
    // The drawn values are kept in locals because these setters also take the unit, and the JSON
    // needs the numbers as they were before that.
    s.SetBendLength(bendLength, unit);
    s.SetStepValue(stepValue, unit);
    s.SetOffset(offset, unit);
    s.SetRetractStroke(retractStroke, unit);
    s.SetODC(odc, unit);
    s.SetBendingSpeed(bendingSpeed, unit);
    s.SetReturnSpeed(static_cast<int16_t>(Below(100)));
    s.SetDwellEndBend(Value(0, 2, 1));
    // Keeps the number within int16_t however many steps a case has; the largest case, with 9000,
    // never wraps.
    s.SetSequenceOrder(static_cast<int16_t>(i % 30000));
    s.SetFlangeLength(Value(0, 500, 1));
    s.SetY1(Value(-50, 0, 2));
    s.SetY2(Value(-50, 0, 2));
    s.SetTonnageValue(Value(0, 200, 1));
    s.SetAuxFunc(Chance(50) ? "000000" : "1010");
    // An initializer list in braces is evaluated in written order, unlike function arguments, so
    // these draws come out the same with every compiler.
    double xx[4] = {Value(-900, 900, 3), Value(-900, 900, 3), 0, 0};
    double yy[4] = {Value(-50, 50, 2), Value(-50, 50, 2), 0, 0};
    double zz[4] = {Value(-1500, 0, 1), Value(0, 1500, 1), 0, 0};
    s.SetXX(xx);
    s.SetYY(yy);
    s.SetZZ(zz);
    // Zero-filled, so a slot that pick leaves alone is an empty string. Slots 3 and 5 are never
    // picked.
    char ids[6][32] = {};
    // `missing` is the chance in percent that the slot stays empty. Of the rest, 3 in 100 get the
    // unknown or first name without a further draw, whichever form is built.
    auto pick = [&](const std::vector<std::string>& names, int slot, uint32_t missing) {
      if (Chance(missing)) return;  // an empty or unknown slot
      // A job file names only tools it has: there the unknown name is the first one.
      const std::string name = Chance(3) ? (file != nullptr ? names.front() : std::string("NOPE"))
                                         : names[Below(static_cast<uint32_t>(names.size()))];
      std::snprintf(ids[slot], sizeof ids[slot], "%s", name.c_str());
    };
    pick(punches, 0, 5);
    pick(dies, 1, 5);
    pick(holders, 2, 30);
    pick(spacers, 4, 50);
    s.SetToolID(ids);
    bool reverse[6] = {Chance(30), Chance(30), Chance(30), false, false, false};
    s.SetTollReverse(reverse);
    // Nothing below takes a draw, so the next step starts from the same generator state with or
    // without the JSON.
    if (file == nullptr) continue;
    // A job file spreads a bump bend over one hit at least.
    if (s.GetBendType() == 3 && s.GetCycleNo() < 1) s.SetCycleNo(1);
    // Values set together with a unit are written as drawn; the others are read back from the
    // step.
    Json step = {{"NumberInSquence", s.GetNumberInSquence()}, {"SetupIndex", s.GetSetupIndex()},
                 {"BendType", s.GetBendType()}, {"StepValue", stepValue}, {"CycleNo", s.GetCycleNo()},
                 {"CoiningFlag", s.GetCoiningFlag()}, {"Mode", s.GetMode()}, {"BendLength", bendLength},
                 {"BendAngle", s.GetBendAngle()}, {"Y1", s.GetY1()}, {"Y2", s.GetY2()},
                 {"XX", xx}, {"YY", yy}, {"ZZ", zz}, {"TonnageValue", s.GetTonnageValue()}, {"ODC", odc},
                 {"RetractStroke", retractStroke}, {"Offset", offset}, {"ToolReverse", reverse},
                 {"BendingSpeed", bendingSpeed}, {"ReturnSpeed", s.GetReturnSpeed()},
                 {"DwellEndBend", s.GetDwellEndBend()}, {"AuxFunc", s.GetAuxFunc().GetString()},
                 {"SequenceOrder", s.GetSequenceOrder()}, {"FlangeLength", s.GetFlangeLength()}};
    // Added one by one so that each slot becomes a string ending at its first zero byte. Empty
    // slots are written too, since the position tells the kind of tool.
    Json slots = Json::array();
    for (const char* slot : ids) slots.push_back(slot);
    step["ToolID"] = std::move(slots);
    (*file)["steps"].push_back(std::move(step));
  }
  if (file == nullptr) return;
  (*file)["unit"] = unit;
  (*file)["material"] = {{"thickness", job->material.thickness}, {"tensile", job->material.tensile},
                         {"code", job->material.code}};
  (*file)["paths"] = {{"partFile", "random.kvt"}, {"tableFolder", job->tableFolder}};
  if (!job->toolNameFile.empty()) (*file)["paths"]["toolNameFile"] = "tools.txt";
  // Written in the job's order and with the same keys for every kind. A field that was not set
  // above for a kind carries what a newly added tool holds.
  for (int32_t i = 0; i < job->tools.GetSize(); ++i) {
    const CPPTool& t = job->tools[i];
    (*file)["tools"].push_back({{"ToolName", t.GetToolName().GetString()}, {"Category", t.GetCategory().GetString()},
                                {"SmallorLarger", t.GetSmallorLarger()}, {"VWidth", t.GetVWidth()},
                                {"Angle", t.GetAngle()}, {"Radius", t.GetRadius()}, {"Sectional", t.GetSectional()},
                                {"PunchResistance", t.GetPunchResistance()},
                                {"DieResistance", t.GetDieResistance()}});
  }
  for (int32_t i = 0; i < job->setups.GetSize(); ++i) {
    const CPPSetup& u = job->setups[i];
    (*file)["setups"].push_back({{"SetupName", u.GetSetupName().GetString()}, {"ControlType", u.GetControlType()},
                                 {"SetupIndex", u.GetSetupIndex()},
                                 {"UserMachineName", u.GetUserMachineName().GetString()},
                                 {"BendingCoefficient", u.GetBendingCoefficient()}});
  }
  for (int32_t i = 0; i < job->machines.GetSize(); ++i) {
    const CPPMachine& m = job->machines[i];
    (*file)["machines"].push_back({{"UserMachineName", m.GetUserMachineName().GetString()},
                                   {"Tonnage", m.GetTonnage()}, {"MinTonnage", m.GetMinTonnage()},
                                   {"FrameTightness", m.GetFrameTightness()},
                                   {"MaxBendingLength", m.GetMaxBendingLength()}});
  }
}

}  // namespace pp::test
