#include "platform/Platform.h"

#include <vector>

#include "platform/NativeServices.h"
#include "operator/OperatorInterfaceFactory.h"

namespace pp {

namespace {

Clock* g_clock = nullptr;
UserStore* g_store = nullptr;
FileSystem* g_files = nullptr;
OperatorInterface* g_ui = nullptr;

std::unique_ptr<OperatorInterface>& Selected() {
  static std::unique_ptr<OperatorInterface> selected;
  return selected;
}

// Interfaces that were replaced while the library runs.
std::vector<std::unique_ptr<OperatorInterface>>& Retired() {
  static std::vector<std::unique_ptr<OperatorInterface>> retired;
  return retired;
}

}  // namespace

Clock& GetClock() { return g_clock != nullptr ? *g_clock : NativeClock(); }
UserStore& GetUserStore() { return g_store != nullptr ? *g_store : NativeUserStore(); }
FileSystem& GetFileSystem() { return g_files != nullptr ? *g_files : NativeFileSystem(); }

OperatorInterface& GetOperatorInterface() {
  if (g_ui != nullptr) return *g_ui;
  std::unique_ptr<OperatorInterface>& selected = Selected();
  if (!selected) selected = MakeOperatorInterfaceFromEnvironment();
  return *selected;
}

void SetClock(Clock* clock) { g_clock = clock; }
void SetUserStore(UserStore* store) { g_store = store; }
void SetFileSystem(FileSystem* files) { g_files = files; }
void SetOperatorInterface(OperatorInterface* ui) { g_ui = ui; }
OperatorInterface* OperatorInterfaceSetInPlace() { return g_ui; }

void SelectOperatorInterface(std::unique_ptr<OperatorInterface> ui) {
  std::unique_ptr<OperatorInterface>& selected = Selected();
  if (selected) Retired().push_back(std::move(selected));
  selected = std::move(ui);
}

}  // namespace pp
