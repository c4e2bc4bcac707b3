// A unit that includes <windows.h> after the library's headers: the members
// were declared under their own names, and the calls below are renamed by
// the macros to the A forms.
#include "ppdriver/ppdriver.h"
#include "platform/Dialog.h"
#include "WindowsHeaderUse.h"

#include <windows.h>

static_assert(MB_OK == 0 && MB_ICONHAND == 0x10 && IDOK == 1 && IDCANCEL == 2, "message box values");
static_assert(SW_HIDE == 0 && SW_SHOW == 5 && CB_ERR == -1, "control values");

namespace pp::test {

HeaderUse UseWithWindowsHeaderAfter(uint32_t stringId) {
  HeaderUse use;
  use.loaded = use.text.LoadString(stringId);
  CDialog dialog(12957);
  CWnd* edit = dialog.GetDlgItem(1080);
  edit->SetWindowText("AFTER");
  edit->GetWindowText(use.controlText);
  use.shown = edit->ShowWindow(SW_HIDE);
  use.comboError = static_cast<CComboBox*>(dialog.GetDlgItem(1009))->GetCurSel() == CB_ERR;
  return use;
}

}  // namespace pp::test
