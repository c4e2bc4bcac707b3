// The shared library exports the host API under the version node PPDRIVER_0
// (the five records whole, nothing of the library's internal namespace), the
// C interface under PPDRIVER_C_0 (every function ppdriver_c.h declares and
// nothing else) and, under the private node PPDRIVER_MODULE_0, exactly the
// framework classes its operator interface modules use.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "support/TestPaths.h"

namespace {

// The demangled names of the library's defined dynamic symbols, by version
// node ("" for a symbol without one).
std::map<std::string, std::set<std::string>> ExportedNames(const std::string& library) {
  std::map<std::string, std::set<std::string>> names;
  const std::string command = "nm -DC --with-symbol-versions --defined-only '" + library + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return names;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // "<address> <type> <name>"
    const size_t type = text.find(' ');
    if (type == std::string::npos || type + 3 > text.size()) continue;
    if (text[type + 1] == 'A') continue;  // the version nodes themselves
    std::string name = text.substr(type + 3);
    std::string node;
    const size_t at = name.rfind('@');
    if (at != std::string::npos && at > 0) {
      node = name.substr(at + 1);
      name = name.substr(0, name[at - 1] == '@' ? at - 1 : at);
    }
    names[node].insert(name);
  }
  pclose(pipe);
  return names;
}

// The functions a public header declares: "PPDRIVER_CALL Name(".
std::set<std::string> DeclaredFunctions(const std::string& header) {
  std::ifstream in(header);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  const std::regex declaration("PPDRIVER_CALL (PPDriver[A-Za-z]+)\\(");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  return names;
}

TEST(ExportedSymbols, RecordsAreExportedAndInternalsAreNot) {
  if (std::system("command -v nm >/dev/null 2>&1") != 0) GTEST_SKIP() << "nm is not installed";
  const std::string library = pp::test::LibraryPath();
  ASSERT_EQ(library.find('\''), std::string::npos) << "cannot quote " << library;
  std::map<std::string, std::set<std::string>> nodes = ExportedNames(library);
  ASSERT_FALSE(nodes.empty()) << "nm listed nothing for " << library;
  const std::set<std::string> names = nodes["PPDRIVER_0"];
  const std::set<std::string> lent = nodes["PPDRIVER_MODULE_0"];
  const std::set<std::string> cInterface = nodes["PPDRIVER_C_0"];
  nodes.erase("PPDRIVER_0");
  nodes.erase("PPDRIVER_MODULE_0");
  nodes.erase("PPDRIVER_C_0");
  for (const auto& [node, symbols] : nodes)
    for (const std::string& symbol : symbols) ADD_FAILURE() << symbol << " is exported under node \"" << node << "\"";

  for (const char* record : {"CPPStepInfo", "CPPTool", "CPPMachine", "CPPBGauge", "CPPSetup"}) {
    const std::string r(record);
    for (const std::string& member : {r + "::" + r + "()", r + "::" + r + "(" + r + " const&)",
                                      r + "::operator=(" + r + " const&)", r + "::~" + r + "()"}) {
      EXPECT_EQ(names.count(member), 1u) << member;
    }
  }
  const char* samples[] = {
      "TruncateDecimals(float, int)",
      "CPPStepInfo::SetTollReverse(bool const*)",
      "CPPStepInfo::GetToolReverse(bool*) const",
      "CPPStepInfo::SetToolID(char const (*) [32])",
      "CPPStepInfo::GetRayID(int*) const",
      "CPPStepInfo::SetBendingSpeed(double, int)",
      "CPPStepInfo::SetBendingDepth(float)",
      "CPPStepInfo::GetNumberInSquence() const",
      "CPPStepInfo::SetAuxFunc(CString)",
      "CPPTool::GetProfile(double (*) [2]) const",
      "CPPTool::GetSmallorLarger() const",
      "CPPTool::SetFlag4Die(int)",
      "CPPMachine::GetNumLowerBeamPoint(int*) const",
      "CPPMachine::SetUpBeamProfile(double const (*) [64][3])",
      "CPPMachine::SetclampAtCerter(bool)",
      "CPPMachine::GetSignifcantSpan() const",
      "CPPMachine::GetUserMachineName() const",
      "CPPBGauge::SetFingerHLeft(int)",
      "CPPBGauge::GetFingerHRight() const",
      "CPPSetup::GetUserMachineName() const",
      "CPPSetup::SetBendingCoefficient(float)",
  };
  for (const char* sample : samples) EXPECT_EQ(names.count(sample), 1u) << sample;

  // The C interface: exactly the functions of its header, by their plain names.
  const std::set<std::string> declared = DeclaredFunctions(pp::test::SourceDir() + "/include/ppdriver/ppdriver_c.h");
  EXPECT_GE(declared.size(), 30u);
  EXPECT_EQ(cInterface, declared);
  for (const std::string& name : declared) EXPECT_EQ(names.count(name), 0u) << name << " is under PPDRIVER_0";

  const std::regex internal("(^|[^A-Za-z0-9_])pp::");
  for (const std::string& name : names) EXPECT_FALSE(std::regex_search(name, internal)) << name;

  // What the modules may use, and nothing more: one more class or function
  // lent to the modules is added here on purpose, never by accident.
  const char* const lendable[] = {
      "pp::DialogOperator::", "pp::ControlModel::", "pp::ControlState::",
      "pp::Describe(pp::ActionStatus)", "pp::DescribeControl(pp::resources::ControlTemplate const&)",
      "typeinfo for CDialog", "typeinfo name for CDialog",
  };
  for (const std::string& name : lent) {
    bool listed = false;
    for (const char* prefix : lendable) listed = listed || name.rfind(prefix, 0) == 0;
    EXPECT_TRUE(listed) << name << " is lent to the modules but not listed";
  }
  // What libppdriver-tty.so needs of the framework.
  for (const char* needed : {"pp::DialogOperator::Click(int)", "pp::DialogOperator::TypeText(int, CString const&)",
                             "pp::ControlModel::Find(int) const", "pp::ControlState::IsButton() const"}) {
    EXPECT_EQ(lent.count(needed), 1u) << needed;
  }
}

}  // namespace
