#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "operator/win32/Win32Interface.h"

#include <cstring>
#include <vector>

#include "platform/DialogOperator.h"
#include "platform/Path.h"

namespace pp {

namespace {

// The dialog windows open on this thread, innermost last: a message box or
// the folder browser belongs to the innermost.
std::vector<HWND>& OpenDialogs() {
  static std::vector<HWND> open;
  return open;
}

HWND InnermostDialog() { return OpenDialogs().empty() ? nullptr : OpenDialogs().back(); }

// The module this code is linked into: the library, or a program linked with
// it statically. Its resources hold the dialog templates.
HMODULE ThisModule() {
  HMODULE module = nullptr;
  ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&InnermostDialog), &module);
  return module;
}

// The program's file name without folder and extension, as message boxes
// of Windows programs are captioned.
CString ProgramName() {
  char path[MAX_PATH] = {};
  const DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  CString name(path, static_cast<int32_t>(n < MAX_PATH ? n : 0));
  name = name.Mid(path::LastSeparator(name) + 1);
  const int32_t dot = name.ReverseFind('.');
  return dot > 0 ? name.Left(dot) : name;
}

CString WindowText(HWND window) {
  const int length = ::GetWindowTextLengthA(window);
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  const int got = ::GetWindowTextA(window, buffer.data(), length + 1);
  return CString(buffer.data(), got > 0 ? got : 0);
}

CString ListEntryText(HWND list, int index) {
  const LRESULT length = ::SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return CString();
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  ::SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  return CString(buffer.data());
}

struct ModalRun {
  explicit ModalRun(CDialog& dialog) : op(dialog) {}
  DialogOperator op;
  // Set while the window is brought in line with the model, so that the
  // notifications this causes are not taken for the operator's actions.
  bool syncing = false;
};

// Brings the window's controls in line with the model. `selectFocused`:
// the focused edit gets its text selected even when it had the focus
// already (after a failed check, so that typing replaces the refused text).
void ShowModel(HWND window, ModalRun& run, bool selectFocused = false) {
  run.syncing = true;
  for (const ControlState& state : run.op.Controls().Controls()) {
    if (state.id() == resources::IDC_STATIC) continue;
    const HWND control = ::GetDlgItem(window, state.id());
    if (control == nullptr) continue;
    if ((::IsWindowVisible(control) != FALSE) != state.visible) ::ShowWindow(control, state.visible ? SW_SHOW : SW_HIDE);
    switch (state.kind()) {
      case resources::ControlKind::kEdit:
        ::SendMessageA(control, EM_LIMITTEXT, static_cast<WPARAM>(state.limit), 0);
        if (WindowText(control) != state.text) ::SetWindowTextA(control, state.text.GetString());
        break;
      case resources::ControlKind::kDropDownList: {
        bool same = ::SendMessageA(control, CB_GETCOUNT, 0, 0) == static_cast<LRESULT>(state.entries.size());
        for (size_t i = 0; same && i < state.entries.size(); ++i)
          same = ListEntryText(control, static_cast<int>(i)) == state.entries[i];
        if (!same) {
          ::SendMessageA(control, CB_RESETCONTENT, 0, 0);
          for (const CString& entry : state.entries)
            ::SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.GetString()));
        }
        if (::SendMessageA(control, CB_GETCURSEL, 0, 0) != state.selection)
          ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(state.selection), 0);
        break;
      }
      default:
        break;
    }
  }
  const int32_t focus = run.op.Focus();
  const HWND focused = ::GetFocus();
  const HWND control = focus != 0 ? ::GetDlgItem(window, focus) : nullptr;
  if (control != nullptr && (focused == nullptr || ::GetDlgCtrlID(focused) != focus)) {
    // As the Tab key does: an edit that gets the focus has its text selected.
    ::SendMessageA(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
  } else if (control != nullptr && selectFocused) {
    const ControlState* state = run.op.Control(focus);
    if (state != nullptr && state->kind() == resources::ControlKind::kEdit) ::SendMessageA(control, EM_SETSEL, 0, -1);
  }
  run.syncing = false;
}

// What the operator did to control `id`, as the model takes it.
void TakeAction(HWND window, ModalRun& run, int id, int code) {
  const ControlState* state = run.op.Control(id);
  if (state == nullptr) return;
  const HWND control = ::GetDlgItem(window, id);
  switch (code) {
    case EN_CHANGE:
      if (state->kind() == resources::ControlKind::kEdit && state->IsEditable() && control != nullptr)
        run.op.TypeText(id, WindowText(control));
      break;
    case EN_SETFOCUS:
    case CBN_SETFOCUS:
      run.op.SetFocus(id);
      return;  // nothing in the model changes but the focus, which is where the window has it
    case CBN_SELCHANGE: {
      const LRESULT index = control != nullptr ? ::SendMessageA(control, CB_GETCURSEL, 0, 0) : CB_ERR;
      if (index != CB_ERR) run.op.SelectEntry(id, static_cast<int32_t>(index));
      break;
    }
    case BN_CLICKED:
      if (!state->IsButton()) return;
      run.op.Click(id);
      break;
    default:
      return;
  }
  if (run.op.HasEnded()) {
    ::EndDialog(window, run.op.Result());
    return;
  }
  // "Create..." refused by a check: its field's text is selected, whether
  // the focus moves there or was there already.
  ShowModel(window, run, code == BN_CLICKED && id == IDOK && run.op.LastFailedCheck() != nullptr);
}

INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ModalRun* run = reinterpret_cast<ModalRun*>(::GetWindowLongPtrA(window, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      run = reinterpret_cast<ModalRun*>(lParam);
      ::SetWindowLongPtrA(window, DWLP_USER, lParam);
      OpenDialogs().push_back(window);
      ShowModel(window, *run);
      return FALSE;  // the focus is set
    case WM_COMMAND:
      // IDOK and IDCANCEL also come from Enter, Escape and the close box.
      if (run != nullptr && !run->syncing) TakeAction(window, *run, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_DESTROY:
      if (!OpenDialogs().empty() && OpenDialogs().back() == window) OpenDialogs().pop_back();
      return FALSE;
    default:
      return FALSE;
  }
}

int CALLBACK BrowserCallback(HWND browser, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED && data != 0)
    ::SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, data);
  return 0;
}

}  // namespace

std::unique_ptr<OperatorInterface> Win32Interface::Create(std::string* why) {
  // A service runs in a window station nobody sees: a dialog there would
  // wait for ever.
  USEROBJECTFLAGS flags = {};
  const HWINSTA station = ::GetProcessWindowStation();
  if (station == nullptr || ::GetDesktopWindow() == nullptr ||
      (::GetUserObjectInformationA(station, UOI_FLAGS, &flags, sizeof flags, nullptr) &&
       (flags.dwFlags & WSF_VISIBLE) == 0)) {
    *why = "this process has no visible desktop to show windows on";
    return nullptr;
  }
  return std::make_unique<Win32Interface>();
}

void Win32Interface::ShowMessage(const CString& text, uint32_t style) {
  ::MessageBoxA(InnermostDialog(), text.GetString(), ProgramName().GetString(), style);
}

int Win32Interface::RunModal(CDialog& dialog) {
  ModalRun run(dialog);
  const INT_PTR result = ::DialogBoxParamA(ThisModule(), MAKEINTRESOURCEA(dialog.GetTemplateId()), nullptr,
                                           &DialogProcedure, reinterpret_cast<LPARAM>(&run));
  if (result == -1 || !run.op.HasEnded()) return -1;
  return run.op.Result();
}

bool Win32Interface::BrowseForFolder(const CString& title, const CString& initialFolder, CString* path) {
  // The browser preselects at most 511 characters of the starting folder.
  char start[512] = {};
  const CString folder = path::WithoutTrailingSeparators(initialFolder);
  std::strncpy(start, folder.GetString(), sizeof start - 1);
  char displayName[MAX_PATH] = {};

  BROWSEINFOA info = {};
  info.hwndOwner = InnermostDialog();
  info.pidlRoot = nullptr;
  info.pszDisplayName = displayName;
  info.lpszTitle = title.GetString();
  info.ulFlags = 0;
  info.lpfn = &BrowserCallback;
  info.lParam = reinterpret_cast<LPARAM>(start);

  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderA(&info);
  bool picked = chosen != nullptr;
  if (picked) {
    char chosenPath[MAX_PATH] = {};
    *path = ::SHGetPathFromIDListA(chosen, chosenPath) ? CString(chosenPath) : CString();
    ::CoTaskMemFree(chosen);
  }
  if (SUCCEEDED(com)) ::CoUninitialize();
  return picked;
}

}  // namespace pp
