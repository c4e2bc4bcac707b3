// Modal dialogs on a template, with a control model, a two-way data
// exchange and a message map.
//
// A dialog class derives from CDialog, names its template, binds and
// transfers its members in DoDataExchange, and lists its handlers in
// GetMessageMap:
//
//   class CPPProgramDlg : public CDialog {
//    public:
//     CPPProgramDlg() : CDialog(12957) {}
//    protected:
//     void DoDataExchange(CDataExchange* dx) override {
//       DDX_Control(dx, 1009, MaterialCombo);
//       DDX_Text(dx, 1080, ProgramName);
//       DDV_MaxChars(dx, ProgramName, 6);
//     }
//     const MessageMapEntry* GetMessageMap() const override {
//       static const MessageMapEntry kMap[] = {
//           ON_BN_CLICKED(1005, CPPProgramDlg::OnChooseFolder),
//           ON_CBN_SELCHANGE(1009, CPPProgramDlg::OnMaterialChange),
//           END_MESSAGE_MAP_ENTRY,
//       };
//       return kMap;
//     }
//     void OnChooseFolder();
//     void OnMaterialChange();
//   };
//
// DoModal builds the control model, runs OnInitDialog and hands the dialog to
// the operator interface in force, which changes the model and presses
// buttons through pp::DialogOperator (platform/DialogOperator.h) until the
// dialog ends.
#ifndef PPDRIVER_PLATFORM_DIALOG_H
#define PPDRIVER_PLATFORM_DIALOG_H

#include <cstdint>
#include <map>
#include <memory>

#include "ppdriver/CString.h"
#include "platform/ControlModel.h"
#include "platform/Controls.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "platform/ModuleExport.h"
#include "resources/DialogTemplate.h"

namespace pp {
class DialogOperator;

// A check of the data exchange that failed: the control it concerned and
// the message that was shown.
struct FailedCheck {
  int32_t controlId;
  CString text;
};
}  // namespace pp

struct MessageMapEntry;

// What the operator did to a control, as the message map tells it apart.
enum DialogEvent : uint8_t {
  kNoEvent = 0,       // ends a message map
  kButtonClicked,     // a button (other than IDOK and IDCANCEL) was pressed
  kSelectionChanged,  // the operator chose an entry of a drop-down list
};

// Visible to the operator interface modules for its type information only
// (what a module built with the sanitizers checks its dialogs against).
class PPDRIVER_MODULE_API CDialog {
 public:
  // A handler in the message map: a member function of the derived dialog,
  // cast with static_cast<CDialog::Handler>(&Derived::Function).
  using Handler = void (CDialog::*)();

  // A dialog on template `templateId` (resources/DialogTemplate.h), without
  // a parent window. The control model is ready at once, so the data exchange
  // may run before DoModal; DoModal starts it afresh.
  explicit CDialog(uint32_t templateId);
  virtual ~CDialog();
  CDialog(const CDialog&) = delete;
  CDialog& operator=(const CDialog&) = delete;

  // Runs the dialog modally: builds the control model from the template,
  // calls OnInitDialog (when it returns true the focus goes to the first
  // control that can take it), then lets the operator interface run the
  // dialog until it ends. Returns the value given to EndDialog: IDOK,
  // IDCANCEL, or -1 when the template does not exist or the interface left
  // the dialog open. Afterwards the host's event sink hears
  // PPDRIVER_EVENT_DIALOG_CLOSED with that result.
  int DoModal();

  // Base: UpdateData(false), that is the members into the controls; returns
  // true.
  virtual bool OnInitDialog();
  // "Create..." / OK (control 1). Base: if UpdateData(true) passes, ends the
  // dialog with IDOK; otherwise it stays open.
  virtual void OnOK();
  // "Cancel" (control 2). Base: ends the dialog with IDCANCEL, no transfer.
  virtual void OnCancel();

  // Runs DoDataExchange. false (load): members into controls; never fails.
  // true (save and validate): controls into members with the checks; the
  // first failing check shows its message, puts the focus on its control and
  // skips the rest of the exchange, and UpdateData returns false.
  bool UpdateData(bool saveAndValidate = true);
  // Ends the modal run with `result`; the operator interface returns.
  void EndDialog(int result);

  // A handle for control `id` (a CEdit for an edit, a CComboBox for a
  // drop-down list, a CWnd otherwise), owned by the dialog; null when the
  // template has no such control.
  CWnd* GetDlgItem(int id);

  // Why the operator interface gave the dialog up (and the control
  // concerned), when it did; null otherwise. Meaningful once DoModal returned.
  const pp::FailedCheck* AbandonReason() const { return m_abandoned ? &m_abandonReason : nullptr; }

  uint32_t GetTemplateId() const { return m_templateId; }
  // The template, or null when `templateId` names none.
  const pp::resources::DialogTemplate* GetTemplate() const { return m_template; }
  // The controls' state, which the data exchange and the operator side use.
  pp::ControlModel& GetControlModel() { return m_model; }
  const pp::ControlModel& GetControlModel() const { return m_model; }

 protected:
  // The transfers and checks between members and controls, in order. Base:
  // nothing.
  virtual void DoDataExchange(CDataExchange* dx);
  // Keeps the dialog open as a failed check does, for a reason the dialog
  // finds itself (in OnOK, say): records control `id` and `message` as the
  // last failed check, puts the focus on `id` and shows `message`. The
  // operator interfaces then select the control's text, as after any failed
  // check.
  void FailCheck(int32_t id, const CString& message);
  // The handlers, ended by END_MESSAGE_MAP_ENTRY. Base: none. Clicks on
  // IDOK and IDCANCEL always go to OnOK and OnCancel.
  virtual const MessageMapEntry* GetMessageMap() const;

 private:
  friend class pp::DialogOperator;
  friend class CDataExchange;

  void Reset();
  // Runs the handler of the message map for (`event`, `id`); false when there is none.
  bool Dispatch(DialogEvent event, int32_t id);

  uint32_t m_templateId;
  const pp::resources::DialogTemplate* m_template;
  pp::ControlModel m_model;
  std::map<int, std::unique_ptr<CWnd>> m_items;  // handles given out by GetDlgItem
  bool m_ended = false;
  int m_result = -1;
  bool m_hasFailedCheck = false;  // the last save exchange failed
  pp::FailedCheck m_failedCheck = {0, CString()};
  bool m_abandoned = false;  // the operator interface gave the dialog up
  pp::FailedCheck m_abandonReason = {0, CString()};
};

struct MessageMapEntry {
  DialogEvent event;
  int32_t controlId;
  CDialog::Handler handler;
};

// Message map entries: a click on button `id`, a selection change in list
// `id`, and the end of the map.
#define ON_BN_CLICKED(id, memberFunction) \
  { kButtonClicked, (id), static_cast<CDialog::Handler>(&memberFunction) }
#define ON_CBN_SELCHANGE(id, memberFunction) \
  { kSelectionChanged, (id), static_cast<CDialog::Handler>(&memberFunction) }
#define END_MESSAGE_MAP_ENTRY \
  { kNoEvent, 0, nullptr }

#endif
