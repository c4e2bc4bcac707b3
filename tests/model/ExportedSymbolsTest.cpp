// The shared library exports the five records whole and nothing of the
// library's internal namespace.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>

#include "support/TestPaths.h"

namespace {

// The demangled names of the library's defined dynamic symbols.
std::set<std::string> ExportedNames(const std::string& library) {
  std::set<std::string> names;
  const std::string command = "nm -DC --defined-only '" + library + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return names;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // "<address> <type> <name>"
    const size_t type = text.find(' ');
    if (type == std::string::npos || type + 3 > text.size()) continue;
    names.insert(text.substr(type + 3));
  }
  pclose(pipe);
  return names;
}

TEST(ExportedSymbols, RecordsAreExportedAndInternalsAreNot) {
  if (std::system("command -v nm >/dev/null 2>&1") != 0) GTEST_SKIP() << "nm is not installed";
  const std::string library = pp::test::LibraryPath();
  ASSERT_EQ(library.find('\''), std::string::npos) << "cannot quote " << library;
  const std::set<std::string> names = ExportedNames(library);
  ASSERT_FALSE(names.empty()) << "nm listed nothing for " << library;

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

  const std::regex internal("(^|[^A-Za-z0-9_])pp::");
  for (const std::string& name : names) EXPECT_FALSE(std::regex_search(name, internal)) << name;
}

}  // namespace
