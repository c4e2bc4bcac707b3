/*
 * Checks which control of the program creation dialog gets the keyboard focus at the terminal. The
 * fixture builds a fresh control model from the dialog template before each test; the tests then
 * ask NextTabStop or UsableFocus about a control id, hiding or showing controls first where the
 * case needs it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ControlModel.h"
#include "operator/tty/TtyForm.h"
#include "resources/DialogTemplate.h"

namespace {

using pp::ControlModel;
using pp::tty::NextTabStop;
using pp::tty::UsableFocus;

class ProgramDialogFocus : public testing::Test {
 protected:
  void SetUp() override {
    const pp::resources::DialogTemplate* t = pp::resources::FindDialogTemplate(pp::resources::IDD_PROGRAM_CREATION);
    ASSERT_NE(t, nullptr);
    model.Build(*t);
  }
  // Each returned id becomes the next start, so the list holds where the focus lands, not where it
  // began. A start of 0 enters the order at its first or last stop, depending on the direction.
  std::vector<int32_t> Walk(int direction, int32_t from, size_t steps) {
    std::vector<int32_t> ids;
    for (size_t i = 0; i < steps; ++i) ids.push_back(from = NextTabStop(model, from, direction));
    return ids;
  }
  ControlModel model;
};

TEST_F(ProgramDialogFocus, TabVisitsTheEditableControlsInTemplateOrderAndWraps) {
  const std::vector<int32_t> forward = {1005, 1080, 1081, 1009, 1084, 1011, 1012, 1013, 1014, 1, 2, 1005};
  EXPECT_EQ(Walk(1, 0, forward.size()), forward);
  const std::vector<int32_t> backward = {2, 1, 1014, 1013, 1012, 1011, 1084, 1009, 1081, 1080, 1005, 2};
  EXPECT_EQ(Walk(-1, 0, backward.size()), backward);
  // From a read-only field the next one on is taken.
  EXPECT_EQ(NextTabStop(model, 1089, 1), 1009);
  EXPECT_EQ(NextTabStop(model, 1089, -1), 1081);
}

TEST_F(ProgramDialogFocus, HiddenControlsAreSkipped) {
  // 1005 is the first stop, so the wrap forward from 2 and the step back from 1080 both have to
  // pass over it.
  model.SetVisible(1005, false);
  model.SetVisible(1094, true);  // a shown read-only field still takes no focus
  EXPECT_EQ(NextTabStop(model, 2, 1), 1080);
  EXPECT_EQ(NextTabStop(model, 1080, -1), 2);
  EXPECT_EQ(NextTabStop(model, 1084, 1), 1011);
}

TEST_F(ProgramDialogFocus, FocusOnAReadOnlyFieldMovesToTheNextField) {
  EXPECT_EQ(UsableFocus(model, 1000), 1080);  // not to the "..." button before it
  EXPECT_EQ(UsableFocus(model, 0), 1080);
  EXPECT_EQ(UsableFocus(model, 1089), 1009);
  EXPECT_EQ(UsableFocus(model, 1088), 1014);
  EXPECT_EQ(UsableFocus(model, 1084), 1084);
}

}  // namespace
