/*
 * Holds the table of dialog scripts with their expected results, and the helpers for running them.
 * A test takes a case from Cases(), carries out its steps, using TabsFromTo to find how far away a
 * control is, and then has ExpectOutcome check the program file. Where the proposed name is
 * expected the table holds kProposed, which Expected swaps for the name the test knows.
 */
#include "support/DialogCases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "progfile/ProgramFileReader.h"
#include "progfile/TextField.h"
#include "support/FileBytes.h"

namespace pp::test::dialogcases {

// Compared by its content, so it must not equal a real program name. It cannot, as a name holds at
// most six characters.
const char* const kProposed = "(the proposed program name)";

namespace {

constexpr int32_t kProgramName = 1080;
constexpr int32_t kHardness = 1084;
constexpr int32_t kMaterial = 1009;
// Cases() copies this string on its first call, so that call must come after this file's static
// objects are set up.
const std::string kCreated = "The program is created, you can now use Tarvoline to send it to the control.";

Action TypeInto(int32_t control, const std::string& text) { return {Action::Kind::kTypeInto, control, text, 0}; }
Action TypeHere(const std::string& text) { return {Action::Kind::kTypeHere, 0, text, 0}; }
Action Choose(int32_t control, int32_t entry, const std::string& text) {
  return {Action::Kind::kChoose, control, text, entry};
}
Action Create() { return {Action::Kind::kCreate, 0, "", 0}; }
Action Cancel() { return {Action::Kind::kCancel, 0, "", 0}; }

}  // namespace

const std::vector<Case>& Cases() {
  // Built on the first call and kept until the program ends, so references into it stay valid. A
  // step lists action, messages, shown texts and focus; the last four values of a case are whether
  // a program is written, its name, hardness and material.
  static const std::vector<Case> cases = {
      {"CreateAsProposed", {{Create(), {kCreated}, {}, 0}}, true, kProposed, 40, "C.R.S."},
      // The seventh character does not go in.
      {"AProgramNameStopsAtItsLimit",
       {{TypeInto(kProgramName, "CH-0001"), {}, {{kProgramName, "CH-000"}}, kProgramName},
        {Create(), {kCreated}, {}, 0}},
       true,
       "CH-000",
       40,
       "C.R.S."},
      // "Create..." from the field that is then refused: it keeps the focus,
      // with its text selected, so what is typed next replaces it.
      {"ARefusedFieldKeepsTheFocusWithItsTextSelected",
       {{TypeInto(kHardness, "1001"), {}, {{kHardness, "1001"}}, kHardness},
        {Create(), {"Enter a number between 1 and 1000."}, {}, kHardness},
        {TypeHere("45"), {}, {{kHardness, "45"}}, kHardness},
        {Create(), {kCreated}, {}, 0}},
       true,
       kProposed,
       45,
       "C.R.S."},
      // Choosing a material puts every field back to the dialog's values.
      {"AMaterialPutsTheProposedValuesBack",
       {{TypeInto(kProgramName, "XYZ"), {}, {{kProgramName, "XYZ"}}, kProgramName},
        {Choose(kMaterial, 1, "AL1"), {}, {{kMaterial, "AL1"}, {kHardness, "33"}, {kProgramName, kProposed}},
         kMaterial},
        {Create(), {kCreated}, {}, 0}},
       true,
       kProposed,
       33,
       "AL1"},
      {"CancelWritesNothing",
       {{TypeInto(kProgramName, "CANCEL"), {}, {{kProgramName, "CANCEL"}}, kProgramName}, {Cancel(), {}, {}, 0}},
       false,
       "",
       0,
       ""},
  };
  return cases;
}

const std::vector<int32_t>& TabOrder() {
  // The order is not numeric (1003 comes before 1002) and must not be sorted, since TabsFromTo
  // counts positions in it.
  static const std::vector<int32_t> order = {1000, 1003, 1002, 1001, 1005, 1080, 1081, 1089, 1100,
                                             1082, 1009, 1084, 1085, 1011, 1110, 1086, 1012, 1109,
                                             1087, 1013, 1111, 1088, 1014, 1,    2};
  return order;
}

int TabsFromTo(int32_t from, int32_t to) {
  const std::vector<int32_t>& order = TabOrder();
  int at = -1;
  int target = -1;
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] == from) at = static_cast<int>(i);
    if (order[i] == to) target = static_cast<int>(i);
  }
  if (at < 0 || target < 0) throw std::invalid_argument("a control that takes no focus");
  const int n = static_cast<int>(order.size());
  // Tab only goes forward, so a control further back is reached by going round. From 1009
  // (position 10) to 1080 (position 5) the difference is -5, which stays -5 after % 25; adding 25
  // makes it 20 presses. Equal controls give 0.
  return ((target - at) % n + n) % n;
}

std::string Expected(const std::string& text, const std::string& proposed) {
  return text == kProposed ? proposed : text;
}

std::vector<std::string> Messages(const Case& c) {
  std::vector<std::string> messages;
  for (const Step& step : c.steps) messages.insert(messages.end(), step.messages.begin(), step.messages.end());
  return messages;
}

void ExpectOutcome(const Case& c, const std::string& program, const std::string& proposed) {
  if (!c.created) {
    // The test has to start with no file at this path, or one left from before would fail here.
    EXPECT_FALSE(std::filesystem::exists(program)) << program;
    return;
  }
  const std::vector<uint8_t> bytes = ReadFileBytes(program);
  progfile::ProgramFile file;
  CString problem;
  // ASSERT returns from this function only, so the calling test goes on after a failure here.
  ASSERT_TRUE(progfile::ReadProgramFile(bytes.data(), bytes.size(), &file, &problem)) << program;
  // A true result needs only a whole header, so the empty text is what shows that size and
  // StepCount agree.
  EXPECT_TRUE(problem.IsEmpty()) << problem.GetString();
  EXPECT_EQ(progfile::TextFieldValue(file.header.ProgramName).GetString(), Expected(c.programName, proposed));
  EXPECT_EQ(file.header.HardnessValue, c.hardness);
  EXPECT_EQ(progfile::TextFieldValue(file.header.MaterialName).GetString(), c.material);
  ASSERT_EQ(file.steps.size(), 4u) << "three bends and the closing default step";
  for (size_t i = 0; i < 3; ++i) EXPECT_LT(file.steps[i].Y1, 0.0f) << "step " << i + 1 << " has its depth";
}

}  // namespace pp::test::dialogcases
