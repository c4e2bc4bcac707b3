/*
 * Hands out the clock, user store, file system and operator interface in force. A getter prefers
 * the pointer its setter stored; otherwise it falls back to the native service or, for the
 * operator interface, to the owned selection, made at first use and then kept. Pointers given to
 * the setters are borrowed and must stay valid until replaced, while selected interfaces are owned
 * here.
 */
#include "platform/Platform.h"

#include <cstdio>
#include <vector>

#include "platform/DialogOperator.h"
#include "platform/NativeServices.h"

namespace pp {

namespace {

Clock* g_clock = nullptr;
UserStore* g_store = nullptr;
FileSystem* g_files = nullptr;
OperatorInterface* g_ui = nullptr;
OperatorInterfaceMaker g_default = nullptr;

// Nobody to ask, where no default is installed: every dialog is given up,
// every message goes to standard error.
class Nobody : public OperatorInterface {
 public:
  const char* Name() const override { return "none"; }
  void ShowMessage(const CString& text, uint32_t) override {
    std::fprintf(stderr, "%s\n", text.GetString());
    std::fflush(stderr);
  }
  int RunModal(CDialog& dialog) override {
    DialogOperator op(dialog);
    op.Abandon(0, "no operator interface is installed");
    return op.Result();
  }
  bool BrowseForFolder(const CString&, const CString&, CString*) override { return false; }
};

std::unique_ptr<OperatorInterface>& Selected() {
  // Built at the first call, so code that runs during another file's static initialisation finds
  // it ready.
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
  if (!selected) {
    // There may be no maker, or it may return null; Nobody then fills the slot, so the dereference
    // below always has an object.
    if (g_default != nullptr) selected = g_default();
    if (!selected) selected = std::make_unique<Nobody>();
  }
  return *selected;
}

// An interface already made from the earlier default stays in force until SelectOperatorInterface
// replaces it.
void SetDefaultOperatorInterface(OperatorInterfaceMaker maker) { g_default = maker; }

void SetClock(Clock* clock) { g_clock = clock; }
void SetUserStore(UserStore* store) { g_store = store; }
void SetFileSystem(FileSystem* files) { g_files = files; }
void SetOperatorInterface(OperatorInterface* ui) { g_ui = ui; }
OperatorInterface* OperatorInterfaceSetInPlace() { return g_ui; }

void SelectOperatorInterface(std::unique_ptr<OperatorInterface> ui) {
  std::unique_ptr<OperatorInterface>& selected = Selected();
  // Only the owning pointer moves, so references that GetOperatorInterface gave out still point to
  // the same object.
  if (selected) Retired().push_back(std::move(selected));
  selected = std::move(ui);
}

}  // namespace pp
