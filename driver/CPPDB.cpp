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

}  // namespace

CPPDB::CPPDB() : Unit(0), MaterialThickness(0.0f), MaterialTensile(0.0f), MaterialCode(0) {}

CPPDB::~CPPDB() = default;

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
