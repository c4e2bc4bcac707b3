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

bool IsTabStop(const ControlState& c) {
  if (!c.visible || c.id() == resources::IDC_STATIC) return false;
  if (c.kind() == ControlKind::kEdit) return !c.source->readOnly;
  return c.kind() == ControlKind::kDropDownList || c.IsButton();
}

bool IsField(const ControlState& c) { return c.kind() == ControlKind::kEdit || c.kind() == ControlKind::kDropDownList; }

// A one-line field. A read-only one has the window's background, so it reads
// as information rather than input; its text can be selected with the
// mouse, but Tab passes it by.
class Field : public wxTextCtrl {
 public:
  Field(wxWindow* parent, const wxPoint& at, const wxSize& size, bool readOnly)
      : wxTextCtrl(parent, wxID_ANY, wxString(), at, size, readOnly ? wxTE_READONLY : 0), m_readOnly(readOnly) {
    if (readOnly) SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  }
  bool AcceptsFocusFromKeyboard() const override { return !m_readOnly && wxTextCtrl::AcceptsFocusFromKeyboard(); }

 private:
  bool m_readOnly;
};

// The dialog's font: the template's face at its size. A face the desktop
// lacks is replaced by its nearest match at the same size.
wxFont TemplateFont(const resources::DialogTemplate& t) {
  wxFont font(wxFontInfo(t.fontPoints).FaceName(wxString::FromUTF8(t.fontName)));
  if (!font.IsOk()) font = wxFont(wxFontInfo(t.fontPoints).Family(wxFONTFAMILY_SWISS));
  return font;
}

}  // namespace

int32_t UsableFocus(const ControlModel& model, int32_t from) {
  const std::vector<ControlState>& controls = model.Controls();
  const int32_t n = static_cast<int32_t>(controls.size());
  int32_t at = -1;
  for (int32_t i = 0; i < n; ++i)
    if (controls[static_cast<size_t>(i)].id() == from && from != resources::IDC_STATIC) at = i;
  // From `from` itself (or the top) onwards, wrapping round: first a field
  // or list, failing that any control that takes the focus.
  for (int pass = 0; pass < 2; ++pass) {
    for (int32_t step = 0; step < n; ++step) {
      const ControlState& c = controls[static_cast<size_t>(((at < 0 ? 0 : at) + step) % n)];
      if (IsTabStop(c) && (pass == 1 || IsField(c))) return c.id();
    }
  }
  return 0;
}

DialogWindow::DialogWindow(wxWindow* parent, DialogOperator& dialog)
    : wxDialog(parent, wxID_ANY, FromLatin1(dialog.Template().caption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_dialog(dialog) {
  Build();
  ShowModel();
}

void DialogWindow::Build() {
  const resources::DialogTemplate& t = m_dialog.Template();
  UseCompactStyle(this);
  SetFont(TemplateFont(t));
  {
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &width, &height);
    m_units = BaseUnitsOf(width, dc.GetCharHeight());
  }
  SetClientSize(PixelsAcross(t.cx, m_units), PixelsDown(t.cy, m_units));

  const auto place = [this](const resources::DialogRect& r, int height) {
    const PixelRect p = ToPixels(r, m_units);
    return std::make_pair(wxPoint(p.x, p.y), wxSize(p.width, height >= 0 ? PixelsDown(height, m_units) : p.height));
  };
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

  wxDialog::Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE)
      Guarded([this] { Cancel(); });
    else
      event.Skip();
  });
  wxDialog::Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Guarded([this] { Cancel(); }); });
}

void DialogWindow::Bind(Item& item) {
  if (item.id == resources::IDC_STATIC) return;
  const int32_t id = item.id;
  wxWindow* window = item.window;
  window->Bind(wxEVT_SET_FOCUS, [this, id](wxFocusEvent& event) {
    event.Skip();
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
          m_selectFailed = !m_dialog.HasEnded() && m_dialog.LastFailedCheck() != nullptr;
          AfterAction();
        });
      });
      break;
    default: break;
  }
}

void DialogWindow::ShowModel() {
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
        if (field->GetValue() != text) field->ChangeValue(text);
        field->SetMaxLength(c->limit > 0 ? static_cast<unsigned long>(c->limit) : 0);
        break;
      }
      case ControlKind::kDropDownList: {
        auto* list = static_cast<wxChoice*>(item.window);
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
  ShowFocus();
}

void DialogWindow::ShowFocus() {
  const ShowingScope showing(m_showing);
  const ControlModel& model = m_dialog.Controls();
  int32_t focus = model.Focus();
  const ControlState* c = model.Find(focus);
  if (c == nullptr || !IsTabStop(*c)) {
    focus = UsableFocus(model, focus);
    if (focus != 0) m_dialog.SetFocus(focus);
  }
  for (Item& item : m_items) {
    if (item.id != focus || item.id == resources::IDC_STATIC) continue;
    if (wxWindow::FindFocus() != item.window) item.window->SetFocus();
    // A field whose check failed has its text selected, so typing replaces it.
    if (m_selectFailed && item.source->kind == ControlKind::kEdit) static_cast<wxTextCtrl*>(item.window)->SelectAll();
  }
  m_selectFailed = false;
}

void DialogWindow::AfterAction() {
  if (m_dialog.HasEnded()) {
    if (IsModal()) EndModal(m_dialog.Result());
    return;
  }
  ShowModel();
}

void DialogWindow::Cancel() {
  if (m_dialog.Click(IDCANCEL) != ActionStatus::kDone) m_dialog.Abandon(0, "the dialog window was closed");
  AfterAction();
}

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
  if (m_failure) std::rethrow_exception(m_failure);
  if (!m_dialog.HasEnded()) m_dialog.Abandon(0, "the dialog window was closed");
  return m_dialog.Result();
}

}  // namespace pp::gui
