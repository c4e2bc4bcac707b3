#include "driver/CPPDB.h"

#include <new>

namespace {

CPPDB* g_instance = nullptr;

// Releases the database when the library is unloaded (or the process ends).
struct InstanceReleaser {
  ~InstanceReleaser() {
    delete g_instance;
    g_instance = nullptr;
  }
} g_releaser;

template <class T, class Key>
bool FindFirst(const CArray<T>& items, T& out, const CString& key, Key keyOf) {
  for (int32_t i = 0; i < items.GetSize(); ++i) {
    if ((items[i].*keyOf)() == key) {
      out = items[i];
      return true;
    }
  }
  return false;
}

}  // namespace

CPPDB::CPPDB() : Unit(0), MaterialThickness(0.0f), MaterialTensile(0.0f), MaterialCode(0) {}

CPPDB::~CPPDB() = default;

bool CPPDB::FindTool(CPPTool& out, CString key) const {
  return FindFirst(ToolInfo, out, key, &CPPTool::GetToolName);
}

bool CPPDB::FindMachine(CPPMachine& out, CString key) const {
  return FindFirst(MachineInfo, out, key, &CPPMachine::GetUserMachineName);
}

CPPDB* GetPPDBInstance() {
  if (g_instance == nullptr) g_instance = new (std::nothrow) CPPDB();
  return g_instance;
}

namespace pp::testing {

bool HasPPDBInstance() { return g_instance != nullptr; }

void ResetPPDBInstance() {
  delete g_instance;
  g_instance = nullptr;
}

}  // namespace pp::testing
