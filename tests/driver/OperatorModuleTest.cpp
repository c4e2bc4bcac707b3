// The operator interface modules as a host gets them: libppdriver.so needs
// only the C and C++ runtime, its modules lie in the folder ppdriver/ beside
// it, and a module that is missing or broken is named with the loader's
// reason, and its dialog is cancelled.
#include <dlfcn.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ppdriver/Exports.h"
#include "ppdriver/OperatorApi.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// The libraries `file` names as NEEDED in its dynamic section.
std::vector<std::string> NeededLibraries(const std::string& file) {
  std::vector<std::string> needed;
  const std::string command = "readelf -d '" + file + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return needed;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    const std::string text(line);
    if (text.find("(NEEDED)") == std::string::npos) continue;
    const size_t open = text.find('[');
    const size_t close = text.find(']', open);
    if (open != std::string::npos && close != std::string::npos) needed.push_back(text.substr(open + 1, close - open - 1));
  }
  pclose(pipe);
  return needed;
}

std::string Stem(const std::string& soname) { return soname.substr(0, soname.find(".so")); }

TEST(OperatorModules, TheCoreNeedsOnlyTheRuntimeAndTheTerminalModuleLiesInItsFolder) {
  if (std::system("command -v readelf >/dev/null 2>&1") != 0) GTEST_SKIP() << "readelf is not installed";
  const std::string library = pp::test::LibraryPath();
  const std::vector<std::string> core = NeededLibraries(library);
  ASSERT_FALSE(core.empty()) << "readelf listed nothing for " << library;
  // The C and C++ runtime; the sanitizers' runtimes in a sanitized build.
  const std::set<std::string> runtime = {"libc", "libm", "libstdc++", "libgcc_s", "ld-linux-x86-64",
                                         "libasan", "libubsan", "liblsan"};
  for (const std::string& name : core) EXPECT_EQ(runtime.count(Stem(name)), 1u) << library << " needs " << name;

  const std::string module = fs::path(library).parent_path().string() + "/ppdriver/libppdriver-tty.so";
  ASSERT_TRUE(fs::exists(module)) << module;
  const std::vector<std::string> moduleNeeds = NeededLibraries(module);
  std::set<std::string> stems;
  for (const std::string& name : moduleNeeds) stems.insert(Stem(name));
  EXPECT_EQ(stems.count("libncursesw"), 1u) << "the wide-character curses";
  EXPECT_EQ(stems.count("libncurses"), 0u) << "not the 8-bit curses";
  EXPECT_EQ(stems.count("libppdriver"), 1u) << "the framework comes from the library";
}

// A copy of libppdriver.so in a folder of its own, loaded the way a host
// loads it, with whatever module files a case puts into its module folder.
class LibraryCopy {
 public:
  LibraryCopy() {
    fs::copy_file(pp::test::LibraryPath(), m_dir.File("libppdriver.so"));
    fs::create_directory(m_dir.File("ppdriver"));
  }
  ~LibraryCopy() {
    if (m_handle != nullptr) dlclose(m_handle);
  }
  std::string Folder() const { return m_dir.path(); }
  std::string File(const std::string& name) const { return m_dir.File(name); }
  // Where the library looks for module `name`.
  std::string Module(const std::string& name) const { return File("ppdriver/libppdriver-" + name + ".so"); }
  bool Load() {
    m_handle = dlopen(File("libppdriver.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    return m_handle != nullptr;
  }
  template <class F>
  F* Resolve(const char* name) const {
    return reinterpret_cast<F*>(dlsym(m_handle, name));
  }

 private:
  pp::test::TempDir m_dir;
  void* m_handle = nullptr;
};

TEST(OperatorModules, AModuleThatIsMissingOrCannotLoadIsNamedWithTheReason) {
  struct Case {
    const char* choice;
    const char* file;     // what lies in the module folder as the module: "" none, "junk", or a library
    std::string message;  // after the module's path
    std::string reason;   // part of the loader's reason
  };
  const Case cases[] = {
      {"tty", "", "\" is not installed", ""},
      {"gui", "", "\" is not installed", ""},
      {"tty", "junk", "\" cannot be loaded: ", "file too short"},
      // A real library, but without the entry point.
      {"gui", "library", "\" cannot be loaded: ", "undefined symbol: PPDriverMakeOperatorInterface"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.choice) + " with " + (c.file[0] != '\0' ? c.file : "nothing");
    LibraryCopy copy;
    const std::string module = copy.Module(c.choice);
    if (std::string(c.file) == "junk") std::ofstream(module) << "x";
    if (std::string(c.file) == "library") fs::copy_file(pp::test::LibraryPath(), module);
    ASSERT_TRUE(copy.Load()) << dlerror();
    auto* choose = copy.Resolve<decltype(PPDriverSetOperatorInterface)>("PPDriverSetOperatorInterface");
    auto* lastError = copy.Resolve<decltype(PPDriverLastError)>("PPDriverLastError");
    ASSERT_NE(choose, nullptr);
    ASSERT_NE(lastError, nullptr);
    EXPECT_EQ(choose(c.choice), 0) << what;
    const std::string error = lastError();
    const std::string expected = "the operator interface module \"" + module + c.message;
    EXPECT_EQ(error.rfind(expected, 0), 0u) << what << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << what << ": " << error;
  }
}

bool Mapped(const std::string& file) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(file) != std::string::npos) return true;
  return false;
}

// A process without a terminal that chooses "auto" never loads the terminal
// module, and with it curses; choosing "tty" loads it, and it says why it
// cannot run.
TEST(OperatorModules, AutoWithoutATerminalLeavesTheTerminalModuleUnloaded) {
  if (std::ifstream("/dev/tty").is_open()) GTEST_SKIP() << "the tests run with a terminal";
  LibraryCopy copy;
  const std::string module = copy.Module("tty");
  fs::copy_file(fs::path(pp::test::LibraryPath()).parent_path() / "ppdriver" / "libppdriver-tty.so", module);
  ASSERT_TRUE(copy.Load()) << dlerror();
  auto* choose = copy.Resolve<decltype(PPDriverSetOperatorInterface)>("PPDriverSetOperatorInterface");
  auto* lastError = copy.Resolve<decltype(PPDriverLastError)>("PPDriverLastError");
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");

  EXPECT_EQ(choose("auto"), 0);
  EXPECT_NE(std::string(lastError()).find("the process has no terminal (/dev/tty: "), std::string::npos) << lastError();
  EXPECT_FALSE(Mapped(module)) << "auto loaded the terminal module";

  EXPECT_EQ(choose("tty"), 0);
  EXPECT_EQ(std::string(lastError()).rfind("the interactive terminal interface \"tty\" cannot run here: ", 0), 0u)
      << lastError();
  EXPECT_TRUE(Mapped(module)) << "tty did not load the terminal module";
}

// One dialog-closed event.
struct Closed {
  int32_t value = 0;
  std::string text;
};

void CollectClosed(const PPDriverEvent* event, void* context) {
  if (event->kind == PPDRIVER_EVENT_DIALOG_CLOSED)
    static_cast<std::vector<Closed>*>(context)->push_back({event->value, event->text});
}

// A host that names a module in PPDRIVER_UI and never chooses itself: the
// module is missing, so the program creation dialog is cancelled with the
// module's name, and nothing is written.
TEST(OperatorModules, AMissingModuleCancelsTheDialogWithItsName) {
  LibraryCopy copy;
  ASSERT_TRUE(copy.Load()) << dlerror();
  auto* create = copy.Resolve<decltype(CreatePPDBInstance)>("CreatePPDBInstance");
  auto* destroy = copy.Resolve<decltype(DestroyPPDBInstance)>("DestroyPPDBInstance");
  auto* initSequence = copy.Resolve<decltype(InitPPSequence)>("InitPPSequence");
  auto* initTools = copy.Resolve<decltype(InitToolInfo)>("InitToolInfo");
  auto* initSetups = copy.Resolve<decltype(InitSetupInfo)>("InitSetupInfo");
  auto* initMachines = copy.Resolve<decltype(InitMachineInfo)>("InitMachineInfo");
  auto* initGauges = copy.Resolve<decltype(InitBkGaugeInfo)>("InitBkGaugeInfo");
  auto* setMaterial1 = copy.Resolve<decltype(SetMaterial_1)>("SetMaterial_1");
  auto* setMaterial2 = copy.Resolve<decltype(SetMaterial_2)>("SetMaterial_2");
  auto* setUnit = copy.Resolve<decltype(SetUnit)>("SetUnit");
  auto* setPaths = copy.Resolve<decltype(SetPathNames)>("SetPathNames");
  auto* generate = copy.Resolve<decltype(GenerateMachineCodeFile)>("GenerateMachineCodeFile");
  auto* setSink = copy.Resolve<decltype(PPDriverSetEventSink)>("PPDriverSetEventSink");
  ASSERT_NE(generate, nullptr);
  ASSERT_NE(setSink, nullptr);

  pp::test::TempDir dir;
  ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  ::setenv("PPDRIVER_UI", "tty", 1);
  std::vector<Closed> closed;
  setSink(&CollectClosed, &closed);
  ASSERT_TRUE(create());
  setUnit(0);
  setMaterial1(2.0f, 40.0f, 1);
  setMaterial2(2.0f, 40.0f, CString("Aluminium"));
  const std::string part = dir.File("part.kvt");
  setPaths(CString(part.c_str()), CString(dir.path().c_str()), CString(dir.File("tools.txt").c_str()));
  CArray<CPPStepInfo> steps;
  steps.SetSize(3);
  for (int32_t i = 0; i < 3; ++i) {
    steps[i].SetSetupIndex(1);
    steps[i].SetMode(1);
  }
  CArray<CPPTool> tools;
  tools.SetSize(2);
  CArray<CPPSetup> setups;
  setups.SetSize(1);
  CArray<CPPMachine> machines;
  machines.SetSize(1);
  CArray<CPPBGauge> gauges;
  gauges.SetSize(1);
  initSequence(&steps);
  initTools(&tools);
  initSetups(&setups);
  initMachines(&machines);
  initGauges(&gauges);
  char buffer[260] = "";
  ::testing::internal::CaptureStderr();
  const bool generated = generate(buffer);
  const std::string err = ::testing::internal::GetCapturedStderr();
  setSink(nullptr, nullptr);
  destroy();
  ::unsetenv("PPDRIVER_UI");

  (void)generated;  // a cancelled dialog is no failure of the generation
  const std::string named = "the operator interface module \"" + copy.Module("tty") + "\" is not installed";
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].value, 2) << "cancelled";
  EXPECT_EQ(closed[0].text, named);
  EXPECT_NE(err.find(named), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir.File("part.PRG")));
}

}  // namespace
