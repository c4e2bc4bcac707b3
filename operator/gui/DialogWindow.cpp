/*
 * Lays out a dialog template as wx controls and keeps them in step with the control model behind
 * m_dialog. The constructor creates and binds the controls and shows the model once; Run opens the
 * window afterwards. A click or list choice goes through Guarded to m_dialog and then to
 * AfterAction, which ends the modal loop or shows the model again, while typing writes back only
 * its own field. m_showing marks changes the window makes itself, and m_failure carries an
 * exception past the event loop to Run.
 */
#include "operator/gui/DialogWindow.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "operator/gui/CompactStyle.h"
#include "operator/gui/WxText.h"

namespace pp::gui {

using resources::ControlKind;
using resources::ControlTemplate;

namespace {

// A closed drop-down list is as high as a one-line field; the template's
// height is that of the open list.
constexpr int kClosedListHeight = 12;

// A one-line field. A read-only one has the window's background, so it reads
// as information rather than input; it takes the focus as every field does
// (its text can be selected and copied), but no typing.
class Field : public wxTextCtrl {
 public:
  Field(wxWindow* parent, const wxPoint& at, const wxSize& size, bool readOnly)
      : wxTextCtrl(parent, wxID_ANY, wxString(), at, size, readOnly ? wxTE_READONLY : 0) {
    if (readOnly) SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  }
};

}  // namespace

wxFont DialogFont(const resources::DialogTemplate& t) {
  // The desktop's own dialogs use its default font: a template drawn for a
  // smaller one would show its text smaller than theirs.
  const wxFont desktop = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // Strictly larger: for a template of 8 points a 9 point desktop font is taken, while an 8 point
  // one leaves the template's own face in use.
  if (desktop.IsOk() && desktop.GetFractionalPointSize() > t.fontPoints) return desktop;
  wxFont font(wxFontInfo(t.fontPoints).FaceName(wxString::FromUTF8(t.fontName)));
  if (!font.IsOk()) font = wxFont(wxFontInfo(t.fontPoints).Family(wxFONTFAMILY_SWISS));
  return font;
}

DialogWindow::DialogWindow(wxWindow* parent, DialogOperator& dialog)
    : wxDialog(parent, wxID_ANY, FromLatin1(dialog.Template().caption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_dialog(dialog) {
  // ShowModel walks m_items, which Build fills, so the order matters.
  Build();
  ShowModel();
}

void DialogWindow::Build() {
  const resources::DialogTemplate& t = m_dialog.Template();
  UseCompactStyle(this);
  // Set before the measuring below, which reads it back with GetFont; the layout would otherwise
  // be made for another font.
  SetFont(DialogFont(t));
  {
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    wxCoord width = 0;
    wxCoord height = 0;
    // A width of 390 pixels gives 390 / 26 = 15, then (15 + 1) / 2 = 8 pixels for the average
    // letter (7.5 rounded up).
    dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &width, &height);
    m_units = BaseUnitsOf(width, dc.GetCharHeight());
  }
  SetClientSize(PixelsAcross(t.cx, m_units), PixelsDown(t.cy, m_units));

  // A height of -1 keeps the template's; another value replaces it, in dialog units. With a line
  // height of 16, the 12 units of a closed list become 12 * 16 / 8 = 24 pixels.
  const auto place = [this](const resources::DialogRect& r, int height) {
    const PixelRect p = ToPixels(r, m_units);
    return std::make_pair(wxPoint(p.x, p.y), wxSize(p.width, height >= 0 ? PixelsDown(height, m_units) : p.height));
  };
  // Creation order is wx's Tab order, and ControlWindow and LabelWindow index m_items by template
  // position, so the template's order must be kept and no control left out.
  for (int32_t i = 0; i < t.controlCount; ++i) {
    const ControlTemplate& c = t.controls[i];
    Item item{c.id, &c, nullptr, nullptr};
    if (c.label != nullptr) {
      const auto [at, size] = place(c.labelRect, -1);
      item.label = new wxStaticText(this, wxID_ANY, FromLatin1(c.label), at, size, wxST_NO_AUTORESIZE);
    }
    const auto [at, size] = place(c.rect, c.kind == ControlKind::kDropDownList ? kClosedListHeight : -1);
    switch (c.kind) {
      case ControlKind::kEdit: item.window = new Field(this, at, size, c.readOnly); break;
      case ControlKind::kDropDownList: item.window = new wxChoice(this, wxID_ANY, at, size); break;
      case ControlKind::kButton:
      case ControlKind::kDefaultButton: {
        auto* button = new wxButton(this, wxID_ANY, FromLatin1(c.text), at, size);
        if (c.kind == ControlKind::kDefaultButton) button->SetDefault();
        item.window = button;
        break;
      }
      case ControlKind::kStatic:
        item.window = new wxStaticText(this, wxID_ANY, FromLatin1(c.text), at, size, wxST_NO_AUTORESIZE);
        break;
      case ControlKind::kGroupBox: item.window = new wxStaticBox(this, wxID_ANY, FromLatin1(c.text), at, size); break;
    }
    m_items.push_back(item);
  }
  for (Item& item : m_items) Bind(item);

  // Qualified with wxDialog because the private Bind(Item&) hides the event binding of the base
  // class.
  wxDialog::Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      Guarded([this] { Cancel(); });
    } else if ((event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) && ListHasFocus()) {
      // Enter on a list presses the default button, as in every field and
      // in a Windows dialog; Space and Alt-Down open the list.
      Guarded([this] { PressDefault(); });
    } else {
      // Passes every other key on; without it the controls would get no typing.
      event.Skip();
    }
  });
  // The event is not skipped, so wx does not close the window itself: it closes through
  // AfterAction, once the dialog has ended.
  wxDialog::Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Guarded([this] { Cancel(); }); });
}

void DialogWindow::Bind(Item& item) {
  if (item.id == resources::IDC_STATIC) return;
  // The handlers capture copies of the id and the window pointer, not the item, so they do not
  // depend on where m_items stores it.
  const int32_t id = item.id;
  wxWindow* window = item.window;
  window->Bind(wxEVT_SET_FOCUS, [this, id](wxFocusEvent& event) {
    event.Skip();
    // Focus moves made by ShowFocus are not reported back, nor is a focus the model already has.
    if (!m_showing && m_dialog.Focus() != id) Guarded([this, id] { m_dialog.SetFocus(id); });
  });
  switch (item.source->kind) {
    case ControlKind::kEdit:
      window->Bind(wxEVT_TEXT, [this, id, window](wxCommandEvent&) {
        if (m_showing) return;
        Guarded([this, id, window] {
          auto* field = static_cast<wxTextCtrl*>(window);
          m_dialog.TypeText(id, ToLatin1(field->GetValue()));
          // The model keeps what fits the input limit.
          if (const ControlState* c = m_dialog.Control(id)) {
            const wxString kept = FromLatin1(c->text);
            // Compared first because rewriting puts the caret at the end; text the model kept
            // whole leaves the caret where the operator is typing.
            if (kept != field->GetValue()) {
              const ShowingScope showing(m_showing);
              field->ChangeValue(kept);
              field->SetInsertionPointEnd();
            }
          }
        });
      });
      break;
    case ControlKind::kDropDownList:
      window->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent& event) {
        if (m_showing) return;
        Guarded([this, id, &event] {
          m_dialog.SelectEntry(id, event.GetSelection());
          AfterAction();
        });
      });
      break;
    case ControlKind::kButton:
    case ControlKind::kDefaultButton:
      window->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) {
        Guarded([this, id] {
          m_dialog.Click(id);
          // Only "Create..." that left the dialog open with a failed check counts. It has to be
          // set before AfterAction, whose ShowModel leads to ShowFocus, where the flag is used and
          // cleared.
          m_selectFailed = id == IDOK && !m_dialog.HasEnded() && m_dialog.LastFailedCheck() != nullptr;
          AfterAction();
        });
      });
      break;
    default: break;
  }
}

void DialogWindow::ShowModel() {
  // ShowFocus opens a second scope inside this one; it puts back the saved true, so feedback stays
  // off until this scope ends too.
  const ShowingScope showing(m_showing);
  for (Item& item : m_items) {
    const ControlState* c = item.id == resources::IDC_STATIC ? nullptr : m_dialog.Control(item.id);
    if (c == nullptr) continue;  // the model changes nothing of an unnamed control
    item.window->Show(c->visible);
    if (item.label != nullptr) item.label->Show(c->visible);
    const wxString text = FromLatin1(c->text);
    switch (c->kind()) {
      case ControlKind::kEdit: {
        auto* field = static_cast<wxTextCtrl*>(item.window);
        // Rewriting an unchanged text would lose the operator's caret and selection.
        if (field->GetValue() != text) field->ChangeValue(text);
        // For wx a maximum of 0 means no limit, so a model limit of 0 or less lifts it.
        field->SetMaxLength(c->limit > 0 ? static_cast<unsigned long>(c->limit) : 0);
        break;
      }
      case ControlKind::kDropDownList: {
        auto* list = static_cast<wxChoice*>(item.window);
        // The list is refilled only when its count or an entry differs. Clear drops the selection,
        // which is why it is set below in either case.
        bool same = list->GetCount() == c->entries.size();
        for (unsigned i = 0; same && i < list->GetCount(); ++i) same = list->GetString(i) == FromLatin1(c->entries[i]);
        if (!same) {
          list->Clear();
          for (const CString& entry : c->entries) list->Append(FromLatin1(entry));
        }
        list->SetSelection(c->selection >= 0 ? c->selection : wxNOT_FOUND);
        break;
      }
      default:
        if (item.window->GetLabel() != text) item.window->SetLabel(text);
        break;
    }
  }
  // Comes last, after the controls have been shown or hidden, since a hidden window cannot take
  // the focus.
  ShowFocus();
}

void DialogWindow::ShowFocus() {
  const ShowingScope showing(m_showing);
  const int32_t focus = m_dialog.SettleFocus();
  for (Item& item : m_items) {
    if (item.id != focus || item.id == resources::IDC_STATIC) continue;
    if (wxWindow::FindFocus() != item.window) item.window->SetFocus();
    // A field whose check failed has its text selected, so typing replaces it.
    if (m_selectFailed && item.source->kind == ControlKind::kEdit) static_cast<wxTextCtrl*>(item.window)->SelectAll();
  }
  // Good for one showing only, so a later change of focus does not select text again.
  m_selectFailed = false;
}

void DialogWindow::AfterAction() {
  if (m_dialog.HasEnded()) {
    // EndModal is valid only inside ShowModal; outside it the ended dialog is left for Run to
    // report.
    if (IsModal()) EndModal(m_dialog.Result());
    return;
  }
  ShowModel();
}

bool DialogWindow::ListHasFocus() const {
  const wxWindow* focused = wxWindow::FindFocus();
  for (const Item& item : m_items)
    if (item.source->kind == ControlKind::kDropDownList && focused != nullptr &&
        (focused == item.window || item.window->IsDescendant(const_cast<wxWindow*>(focused))))
      return true;
  return false;
}

// Takes the first default button the model shows and stops there; with none shown, Enter on a list
// does nothing.
void DialogWindow::PressDefault() {
  for (const Item& item : m_items) {
    const ControlState* c = item.id == resources::IDC_STATIC ? nullptr : m_dialog.Control(item.id);
    if (c == nullptr || c->kind() != ControlKind::kDefaultButton || !c->visible) continue;
    m_dialog.Click(item.id);
    m_selectFailed = item.id == IDOK && !m_dialog.HasEnded() && m_dialog.LastFailedCheck() != nullptr;
    AfterAction();
    return;
  }
}

void DialogWindow::Cancel() {
  // A Cancel press that cannot be carried out still has to close the window, so the dialog is
  // abandoned. If the press is carried out but the dialog stays open, AfterAction shows the model
  // and the window remains.
  if (m_dialog.Click(IDCANCEL) != ActionStatus::kDone) m_dialog.Abandon(0, "the dialog window was closed");
  AfterAction();
}

// An exception must not unwind through GTK's C event loop, so it is held here until Run throws it
// again. From then on further events are ignored, which keeps the first exception and leaves the
// model alone while the window closes.
template <class Action>
void DialogWindow::Guarded(Action action) {
  if (m_failure) return;
  try {
    action();
  } catch (...) {
    m_failure = std::current_exception();
    if (IsModal()) EndModal(IDCANCEL);
  }
}

int DialogWindow::Run() {
  CentreOnScreen();
  // The focus was put on its control before the window is shown (ShowModel),
  // so the operator's first key already goes there.
  ShowModal();
  // Tested before the abandoning below, so a dialog whose handler threw is left as it was and the
  // caller gets the exception.
  if (m_failure) std::rethrow_exception(m_failure);
  // The modal loop can end without the dialog having ended; abandoning gives it a result to
  // return.
  if (!m_dialog.HasEnded()) m_dialog.Abandon(0, "the dialog window was closed");
  return m_dialog.Result();
}

}  // namespace pp::gui
