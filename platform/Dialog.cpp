/*
 * Runs a dialog whose outcome lives in two fields, m_ended and m_result. DoModal clears them, lets
 * OnInitDialog load the controls, then hands over to the operator interface, whose actions come
 * back through OnOK, OnCancel and Dispatch. These may call EndDialog, which DoModal reads once the
 * interface returns. A save exchange clears the failed-check record first, and FailCheck fills it.
 */
#include "platform/Dialog.h"

#include "platform/Events.h"
#include "platform/Platform.h"

using pp::resources::ControlKind;

CDialog::CDialog(uint32_t templateId)
    : m_templateId(templateId), m_template(pp::resources::FindDialogTemplate(templateId)) {
  Reset();
}

CDialog::~CDialog() = default;

void CDialog::Reset() {
  // m_items is left alone, so a pointer obtained from GetDlgItem before DoModal still points to a
  // live handle during the run.
  if (m_template != nullptr) m_model.Build(*m_template);
  m_ended = false;
  m_result = -1;
  m_hasFailedCheck = false;
  m_failedCheck = {0, CString()};
  m_abandoned = false;
  m_abandonReason = {0, CString()};
}

int CDialog::DoModal() {
  int result = -1;
  if (m_template != nullptr) {
    Reset();
    if (OnInitDialog()) m_model.FocusFirst();
    // OnInitDialog may already have called EndDialog; the interface is then skipped and that
    // result is still returned.
    if (!m_ended) pp::GetOperatorInterface().RunModal(*this);
    // The dialog's own record decides, so an interface that returns early
    // cannot make an open dialog look confirmed.
    result = m_ended ? m_result : -1;
  }
  if (m_abandoned)
    pp::NotifyEvent(PPDRIVER_EVENT_DIALOG_CLOSED, result, m_abandonReason.controlId, m_abandonReason.text);
  else
    pp::NotifyEvent(PPDRIVER_EVENT_DIALOG_CLOSED, result, 0, CString());
  return result;
}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::OnOK() {
  if (UpdateData(true)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

bool CDialog::UpdateData(bool saveAndValidate) {
  if (saveAndValidate) {
    // Only a save clears the record, so a handler that merely reloads the controls keeps the last
    // failure readable.
    m_hasFailedCheck = false;
    m_failedCheck = {0, CString()};
  }
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return !dx.m_bFailed;
}

// Only marks the end: the calling handler runs on, and a second call replaces the result.
void CDialog::EndDialog(int result) {
  m_ended = true;
  m_result = result;
}

CWnd* CDialog::GetDlgItem(int id) {
  const pp::ControlState* c = m_model.Find(id);
  if (c == nullptr) return nullptr;
  // Reached for known ids only, so unknown ones add no empty map entries. Later calls for the same
  // id return the same handle.
  std::unique_ptr<CWnd>& handle = m_items[id];
  if (!handle) {
    if (c->kind() == ControlKind::kEdit)
      handle = std::make_unique<CEdit>();
    else if (c->kind() == ControlKind::kDropDownList)
      handle = std::make_unique<CComboBox>();
    else
      handle = std::make_unique<CWnd>();
    handle->Attach(this, id);
  }
  return handle.get();
}

void CDialog::DoDataExchange(CDataExchange* dx) {}

void CDialog::FailCheck(int32_t id, const CString& message) {
  // Recorded before the message is shown, so that an interface can name the
  // field the message is about while it shows it.
  m_hasFailedCheck = true;
  m_failedCheck = {id, message};
  m_model.SetFocus(id);
  AfxMessageBox(message);
}

const MessageMapEntry* CDialog::GetMessageMap() const {
  static const MessageMapEntry kNone[] = {END_MESSAGE_MAP_ENTRY};
  return kNone;
}

bool CDialog::Dispatch(DialogEvent event, int32_t id) {
  // The first matching entry with a handler wins; a null map counts as an empty one.
  for (const MessageMapEntry* e = GetMessageMap(); e != nullptr && e->event != kNoEvent; ++e) {
    if (e->event == event && e->controlId == id && e->handler != nullptr) {
      (this->*(e->handler))();
      return true;
    }
  }
  return false;
}
