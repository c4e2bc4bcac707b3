// The program creation dialog's window, built in this process on a private
// X server: every control where the template puts it, of its kind, with
// its label, access and visibility, in the desktop's font, Tab going the
// template's way, and the window following its control model.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "XvfbDisplay.h"
#include "operator/gui/DialogWindow.h"
#include "operator/gui/WxRuntime.h"
#include "platform/Dialog.h"
#include "platform/DialogOperator.h"
#include "resources/DialogTemplate.h"
#include "support/DialogCases.h"

namespace {

using pp::gui::DialogWindow;
using pp::gui::PixelsDown;
using pp::gui::ToPixels;
using pp::resources::ControlKind;
using pp::resources::ControlTemplate;
using pp::resources::IDD_PROGRAM_CREATION;

// Builds the dialog's window inside the test process and compares its native controls with the
// template, matched by index, and with the control model. Suite setup starts the X server and
// points DISPLAY at it before a test's SetUp starts wx and creates a fresh window around that
// test's own dialog and operator. Tests that change the model call ShowModel before reading the
// controls back, because that call carries the model's state into the window.
std::string Text(const wxString& text) { return text.ToStdString(); }

class DialogLayout : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string missing;
    if (!pp::test::XvfbDisplay::Available(&missing)) return;
    display = new pp::test::XvfbDisplay();
    // DISPLAY has to be set before StartWx runs in SetUp, since the toolkit picks its display from
    // it. The final 1 replaces an inherited value, which would otherwise put the windows on the
    // user's own desktop.
    if (display->Start()) ::setenv("DISPLAY", display->Name().c_str(), 1);
  }
  static void TearDownTestSuite() {
    // wx keeps its connection for the process: the server goes with it.
  }

  void SetUp() override {
    std::string missing;
    // Skipping returns from SetUp here, so window stays null and TearDown has nothing to destroy.
    if (!pp::test::XvfbDisplay::Available(&missing)) GTEST_SKIP() << missing << " is not installed";
    std::string why;
    ASSERT_TRUE(pp::gui::StartWx(&why)) << why;
    window = new DialogWindow(nullptr, op);
  }
  void TearDown() override {
    // wx windows are released through Destroy rather than delete, because events for them may
    // still be pending.
    if (window != nullptr) window->Destroy();
  }

  const pp::resources::DialogTemplate& Template() const { return *dialog.GetTemplate(); }
  // Turns a control id into its position in the template, which is also the index ControlWindow
  // takes. An unknown id fails the test but still returns 0, so the caller carries on with the
  // first control.
  size_t IndexOf(int32_t id) const {
    for (int32_t i = 0; i < Template().controlCount; ++i)
      if (Template().controls[i].id == id) return static_cast<size_t>(i);
    ADD_FAILURE() << "no control " << id;
    return 0;
  }

  static pp::test::XvfbDisplay* display;
  // Must be declared before op, which is constructed from it; members are also destroyed in
  // reverse, so op goes first.
  CDialog dialog{IDD_PROGRAM_CREATION};
  pp::DialogOperator op{dialog};
  DialogWindow* window = nullptr;
};

pp::test::XvfbDisplay* DialogLayout::display = nullptr;

TEST_F(DialogLayout, EveryControlStandsWhereTheTemplatePutsItInUnitsOfTheFont) {
  const pp::gui::BaseUnits units = window->Units();
  // Only lower bounds here, as the exact units depend on the installed font.
  EXPECT_GT(units.cx, 3) << "measured from the font";
  EXPECT_GT(units.cy, 8);
  EXPECT_EQ(Text(window->GetTitle()), "Postprocessor Program Creation Dialog:");
  // The template's size covers the client area without the frame. With base units of 6 by 13, 322
  // by 202 dialog units would be 483 by 328 pixels.
  EXPECT_EQ(window->GetClientSize(), wxSize(pp::gui::PixelsAcross(322, units), PixelsDown(202, units)));

  for (int32_t i = 0; i < Template().controlCount; ++i) {
    const ControlTemplate& c = Template().controls[i];
    SCOPED_TRACE(pp::DescribeControl(c).GetString());
    wxWindow* w = window->ControlWindow(static_cast<size_t>(i));
    ASSERT_NE(w, nullptr);
    const pp::gui::PixelRect r = ToPixels(c.rect, units);
    EXPECT_EQ(w->GetPosition(), wxPoint(r.x, r.y));
    // A closed list is a field's height; the template gives it open.
    const int height = c.kind == ControlKind::kDropDownList ? PixelsDown(12, units) : r.height;
    EXPECT_EQ(w->GetSize(), wxSize(r.width, height));
    EXPECT_EQ(w->IsShown(), c.visible);

    // The casts prove the native class of each control. Both button kinds are a wxButton; which
    // one is the default is checked after the loop.
    switch (c.kind) {
      case ControlKind::kEdit: {
        auto* field = dynamic_cast<wxTextCtrl*>(w);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->IsEditable(), !c.readOnly);
        break;
      }
      case ControlKind::kDropDownList: EXPECT_NE(dynamic_cast<wxChoice*>(w), nullptr); break;
      case ControlKind::kButton:
      case ControlKind::kDefaultButton:
        ASSERT_NE(dynamic_cast<wxButton*>(w), nullptr);
        EXPECT_EQ(Text(w->GetLabel()), c.text);
        break;
      case ControlKind::kGroupBox:
        ASSERT_NE(dynamic_cast<wxStaticBox*>(w), nullptr);
        EXPECT_EQ(Text(w->GetLabel()), c.text);
        break;
      case ControlKind::kStatic:
        ASSERT_NE(dynamic_cast<wxStaticText*>(w), nullptr);
        EXPECT_EQ(Text(w->GetLabel()), c.text);
        break;
    }
    wxStaticText* label = window->LabelWindow(static_cast<size_t>(i));
    // A label window must exist exactly when the template gives a label, so a superfluous one
    // fails too.
    ASSERT_EQ(label != nullptr, c.label != nullptr);
    if (label != nullptr) {
      const pp::gui::PixelRect l = ToPixels(c.labelRect, units);
      EXPECT_EQ(label->GetPosition(), wxPoint(l.x, l.y));
      EXPECT_EQ(Text(label->GetLabel()), c.label) << "leading blanks included";
      EXPECT_EQ(label->IsShown(), c.visible);
    }
  }
  EXPECT_EQ(window->GetDefaultItem(), window->ControlWindow(IndexOf(1))) << "Enter presses \"Create...\"";
}

// The same rule as on every interface: the focus starts at the first control
// and Tab goes through the template's tab stops, read-only fields included.
TEST_F(DialogLayout, TheFocusStartsAtTheFirstControlAndTabGoesTheTemplatesWay) {
  std::vector<int32_t> stops;
  // wx tabs through children in the order of this list, so filtering out hidden and unfocusable
  // ones leaves the tab stops. A child that matches no template control adds nothing.
  for (wxWindow* child : window->GetChildren()) {
    if (!child->IsShown() || !child->AcceptsFocusFromKeyboard()) continue;
    for (int32_t i = 0; i < Template().controlCount; ++i)
      if (window->ControlWindow(static_cast<size_t>(i)) == child) stops.push_back(Template().controls[i].id);
  }
  EXPECT_EQ(stops, pp::test::dialogcases::TabOrder());

  dialog.GetControlModel().FocusFirst();
  window->ShowModel();
  EXPECT_EQ(op.Focus(), pp::test::dialogcases::TabOrder().front()) << "the window keeps the focus where it starts";
}

// The template asks for an 8-point font; the desktop's dialogs use a larger
// one, and so does the window, measuring its dialog units in it.
TEST_F(DialogLayout, TheTextIsAsLargeAsTheDesktopsOwnDialogs) {
  const wxFont desktop = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  ASSERT_TRUE(desktop.IsOk());
  // Without this difference the size comparisons below could not tell the desktop's font from the
  // template's.
  ASSERT_GT(desktop.GetFractionalPointSize(), Template().fontPoints) << "a desktop font larger than the template's";
  EXPECT_EQ(window->GetFont().GetFractionalPointSize(), desktop.GetFractionalPointSize());
  EXPECT_EQ(window->ControlWindow(IndexOf(1080))->GetFont().GetFractionalPointSize(),
            desktop.GetFractionalPointSize());
  wxClientDC dc(window);
  dc.SetFont(desktop);
  wxCoord width = 0;
  wxCoord height = 0;
  // The sample is the 52 letters, whose width BaseUnitsOf averages and rounds: 338 pixels would
  // give 6.5, hence 7.
  dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &width, &height);
  const pp::gui::BaseUnits expected = pp::gui::BaseUnitsOf(width, dc.GetCharHeight());
  EXPECT_EQ(window->Units().cx, expected.cx);
  EXPECT_EQ(window->Units().cy, expected.cy);
}

TEST_F(DialogLayout, TheWindowShowsWhatTheModelHolds) {
  pp::ControlModel& model = dialog.GetControlModel();
  model.Find(1080)->text = "ABC";
  model.Find(1009)->entries = {"C.R.S.", "AL1", "AL2", "S.S."};
  // Entries count from zero, so 1 picks "AL1".
  model.Find(1009)->Select(1);
  // One control is hidden and another shown, so both directions of a visibility change are
  // covered.
  model.SetVisible(1005, false);
  model.SetVisible(1094, true);
  window->ShowModel();

  EXPECT_EQ(Text(static_cast<wxTextCtrl*>(window->ControlWindow(IndexOf(1080)))->GetValue()), "ABC");
  auto* list = static_cast<wxChoice*>(window->ControlWindow(IndexOf(1009)));
  // Stops the test on a wrong count, because GetString(3) below needs a fourth entry.
  ASSERT_EQ(list->GetCount(), 4u);
  EXPECT_EQ(Text(list->GetString(3)), "S.S.");
  EXPECT_EQ(list->GetSelection(), 1);
  EXPECT_FALSE(window->ControlWindow(IndexOf(1005))->IsShown());
  EXPECT_TRUE(window->ControlWindow(IndexOf(1094))->IsShown());

  // -1 means no entry; starting from a selected one shows that ShowModel also clears a selection.
  model.Find(1009)->Select(-1);
  window->ShowModel();
  EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
}

TEST_F(DialogLayout, ClosingTheWindowCancelsTheDialog) {
  // Close runs the close handler before it returns, so the operator's result can be read at once.
  window->Close();
  EXPECT_TRUE(op.HasEnded());
  EXPECT_EQ(op.Result(), IDCANCEL);
  EXPECT_EQ(op.LastFailedCheck(), nullptr) << "no data exchange";
}

}  // namespace
