// A unit that includes <windows.h> before the library's headers, as a
// Windows host often does. Its macros rename LoadString, SetWindowText and
// GetWindowText to their A forms, and it defines MB_OK, IDOK, SW_SHOW,
// CB_ERR as macros of its own.
#include <windows.h>

#include "ppdriver/ppdriver.h"
#include "platform/Dialog.h"
#include "WindowsHeaderUse.h"

static_assert(MB_OK == 0 && MB_ICONHAND == 0x10 && IDOK == 1 && IDCANCEL == 2, "message box values");
static_assert(SW_HIDE == 0 && SW_SHOW == 5 && CB_ERR == -1, "control values");

namespace pp::test {

HeaderUse UseWithWindowsHeaderFirst(uint32_t stringId) {
  HeaderUse use;
  use.loaded = use.text.LoadString(stringId);
  CDialog dialog(12957);
  CWnd* edit = dialog.GetDlgItem(1080);
  edit->SetWindowText("FIRST");
  edit->GetWindowText(use.controlText);
  use.shown = edit->ShowWindow(SW_HIDE);
  use.comboError = static_cast<CComboBox*>(dialog.GetDlgItem(1009))->GetCurSel() == CB_ERR;
  return use;
}

}  // namespace pp::test
