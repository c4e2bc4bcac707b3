/*
 * Lays out a small modal message box entirely in its constructor, with an optional icon and
 * wrapped text in one row and the OK button below. The window owns its child controls and, once
 * set, the sizers, so nothing is deleted here.
 */
#include "operator/gui/MessageWindow.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace pp::gui {

namespace {

// Lines wrap at about this many average characters.
constexpr int kLineCharacters = 70;

}  // namespace

MessageWindow::MessageWindow(wxWindow* owner, const wxString& text, const wxString& title, bool errorIcon)
    : wxDialog(owner, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  if (errorIcon) {
    m_icon = new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_ERROR, wxART_MESSAGE_BOX));
    body->Add(m_icon, wxSizerFlags().Top().Border(wxRIGHT, 2 * GetCharWidth()));
  }
  auto* message = new wxStaticText(this, wxID_ANY, text);
  // Wrapping has to come before the fit below, which takes the window's height from the wrapped
  // lines.
  message->Wrap(kLineCharacters * GetCharWidth());
  body->Add(message, wxSizerFlags(1).CentreVertical());

  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  SetEscapeId(wxID_OK);  // Esc closes the box as OK does

  auto* whole = new wxBoxSizer(wxVERTICAL);
  whole->Add(body, wxSizerFlags(1).Expand().Border(wxALL, 2 * GetCharWidth()));
  whole->Add(ok, wxSizerFlags().Centre().Border(wxLEFT | wxRIGHT | wxBOTTOM, 2 * GetCharWidth()));
  SetSizerAndFit(whole);
  // Centring needs the final size, so it follows the fit.
  Centre(wxBOTH);
  ok->SetFocus();
}

}  // namespace pp::gui
