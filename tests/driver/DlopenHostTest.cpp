// Loads the built library the way a host does: by path, resolving every
// export by its unmangled name.
#include <dlfcn.h>

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "ppdriver/Exports.h"
#include "ppdriver/OperatorApi.h"
#include "ppdriver/Version.h"
#include "support/TestPaths.h"

namespace {

// Holds one dlopen handle for the length of a scope. Function pointers obtained through Resolve
// are usable only while the object lives, so each test declares it first and keeps it to the end.
class Library {
 public:
  // RTLD_NOW makes an undefined function fail the load here instead of at its first call.
  // RTLD_LOCAL keeps the exports out of the global scope, so they are reached through the handle
  // alone.
  explicit Library(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~Library() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  bool loaded() const { return handle_ != nullptr; }
  template <class F>
  F* Resolve(const char* name) const {
    // F is a function type taken from the headers with decltype, so the compiler checks the calls,
    // but dlsym matches only the name. A missing name gives null, which callers must test before
    // calling.
    return reinterpret_cast<F*>(dlsym(handle_, name));
  }

 private:
  void* handle_;
};

TEST(DlopenHost, EveryExportResolvesAndTheHostOrderRuns) {
  Library lib(pp::test::LibraryPath());
  // Must stop the test here: with glibc a null handle means RTLD_DEFAULT, so dlsym would search
  // the whole process instead of failing.
  ASSERT_TRUE(lib.loaded()) << dlerror();

  auto* getDriverId = lib.Resolve<decltype(GetDriverID)>("GetDriverID");
  auto* create = lib.Resolve<decltype(CreatePPDBInstance)>("CreatePPDBInstance");
  auto* destroy = lib.Resolve<decltype(DestroyPPDBInstance)>("DestroyPPDBInstance");
  auto* initSequence = lib.Resolve<decltype(InitPPSequence)>("InitPPSequence");
  auto* initTools = lib.Resolve<decltype(InitToolInfo)>("InitToolInfo");
  auto* initSetups = lib.Resolve<decltype(InitSetupInfo)>("InitSetupInfo");
  auto* initMachines = lib.Resolve<decltype(InitMachineInfo)>("InitMachineInfo");
  auto* initGauges = lib.Resolve<decltype(InitBkGaugeInfo)>("InitBkGaugeInfo");
  auto* setMaterial1 = lib.Resolve<decltype(SetMaterial_1)>("SetMaterial_1");
  auto* setMaterial2 = lib.Resolve<decltype(SetMaterial_2)>("SetMaterial_2");
  auto* setUnit = lib.Resolve<decltype(SetUnit)>("SetUnit");
  auto* setPaths = lib.Resolve<decltype(SetPathNames)>("SetPathNames");
  auto* generate = lib.Resolve<decltype(GenerateMachineCodeFile)>("GenerateMachineCodeFile");
  auto* chooseInterface = lib.Resolve<decltype(PPDriverSetOperatorInterface)>("PPDriverSetOperatorInterface");
  for (void* p : {reinterpret_cast<void*>(getDriverId), reinterpret_cast<void*>(create),
                  reinterpret_cast<void*>(destroy), reinterpret_cast<void*>(initSequence),
                  reinterpret_cast<void*>(initTools), reinterpret_cast<void*>(initSetups),
                  reinterpret_cast<void*>(initMachines), reinterpret_cast<void*>(initGauges),
                  reinterpret_cast<void*>(setMaterial1), reinterpret_cast<void*>(setMaterial2),
                  reinterpret_cast<void*>(setUnit), reinterpret_cast<void*>(setPaths),
                  reinterpret_cast<void*>(generate), reinterpret_cast<void*>(chooseInterface)}) {
    ASSERT_NE(p, nullptr);
  }

  int32_t id = 0;
  EXPECT_EQ(getDriverId(&id), &id);
  EXPECT_EQ(id, 4);
  pp::test::TempDir dir;
  setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);  // no serial key there: names end in 00
  ASSERT_EQ(chooseInterface("headless"), 1);
  ASSERT_TRUE(create());
  setUnit(0);
  setMaterial1(2.0f, 40.0f, 1);
  // Comes after setMaterial1, so the name has the last word: "Aluminium" replaces code 1 with 3.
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
  // The preset text proves that generate wrote the part path into the buffer itself.
  char buffer[260] = "untouched";
  EXPECT_TRUE(generate(buffer));
  EXPECT_EQ(std::string(buffer), part);
  // A 124-byte header and 144 bytes per step record: three job steps and the closing default step
  // make 124 + 576 = 700 bytes.
  EXPECT_EQ(std::filesystem::file_size(dir.File("part.PRG")), 124u + 144u * 4);
  destroy();
  // The second call meets a database that is already emptied, and create must still succeed after
  // it.
  destroy();
  EXPECT_TRUE(create());
}

TEST(DlopenHost, ReportsTheVersionItWasBuiltAs) {
  Library lib(pp::test::LibraryPath());
  ASSERT_TRUE(lib.loaded()) << dlerror();
  auto* version = lib.Resolve<decltype(PPDriverVersion)>("PPDriverVersion");
  ASSERT_NE(version, nullptr);
  // Compares characters, not pointers: one string lies in the library, the other was compiled into
  // this test.
  EXPECT_STREQ(version(), PPDRIVER_PROJECT_VERSION);
}

}  // namespace
