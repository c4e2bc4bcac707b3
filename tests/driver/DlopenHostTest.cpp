// Loads the built library the way a host does: by path, resolving every
// export by its unmangled name.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include "driver/Exports.h"
#include "support/TestPaths.h"

namespace {

class Library {
 public:
  explicit Library(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~Library() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  bool loaded() const { return handle_ != nullptr; }
  template <class F>
  F* Resolve(const char* name) const {
    return reinterpret_cast<F*>(dlsym(handle_, name));
  }

 private:
  void* handle_;
};

TEST(DlopenHost, EveryExportResolvesAndTheHostOrderRuns) {
  Library lib(pp::test::LibraryPath());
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
  for (void* p : {reinterpret_cast<void*>(getDriverId), reinterpret_cast<void*>(create),
                  reinterpret_cast<void*>(destroy), reinterpret_cast<void*>(initSequence),
                  reinterpret_cast<void*>(initTools), reinterpret_cast<void*>(initSetups),
                  reinterpret_cast<void*>(initMachines), reinterpret_cast<void*>(initGauges),
                  reinterpret_cast<void*>(setMaterial1), reinterpret_cast<void*>(setMaterial2),
                  reinterpret_cast<void*>(setUnit), reinterpret_cast<void*>(setPaths)}) {
    ASSERT_NE(p, nullptr);
  }

  int32_t id = 0;
  EXPECT_EQ(getDriverId(&id), &id);
  EXPECT_EQ(id, 4);
  ASSERT_TRUE(create());
  setUnit(0);
  setMaterial1(2.0f, 40.0f, 1);
  setMaterial2(2.0f, 40.0f, CString("Aluminium"));
  setPaths(CString("/tmp/part.kvt"), CString("/tmp"), CString("/tmp/tools.txt"));

  CArray<CPPStepInfo> steps;
  steps.SetSize(3);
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
  destroy();
  destroy();
  EXPECT_TRUE(create());
}

}  // namespace
