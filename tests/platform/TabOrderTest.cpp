// Where the focus starts and where Tab takes it: the template's tab stops in
// its order, read-only fields included, hidden controls left out. Every
// operator interface moves the focus by this one rule (the native Windows
// dialog by the template's WS_TABSTOP styles, which come from the same rule).
#include <gtest/gtest.h>

#include <vector>

#include "platform/ControlModel.h"
#include "resources/DialogTemplate.h"
#include "support/DialogCases.h"

namespace {

using pp::ControlModel;
using pp::test::dialogcases::TabOrder;

class TabOrderTest : public testing::Test {
 protected:
  void SetUp() override {
    const pp::resources::DialogTemplate* t = pp::resources::FindDialogTemplate(pp::resources::IDD_PROGRAM_CREATION);
    ASSERT_NE(t, nullptr);
    model.Build(*t);
  }
  std::vector<int32_t> Walk(int direction, int32_t from, size_t steps) const {
    std::vector<int32_t> ids;
    for (size_t i = 0; i < steps; ++i) ids.push_back(from = model.NextTabStop(from, direction));
    return ids;
  }
  ControlModel model;
};

TEST_F(TabOrderTest, TheFocusStartsAtTheFirstControlAndTabVisitsEveryTabStopInTemplateOrder) {
  model.FocusFirst();
  EXPECT_EQ(model.Focus(), TabOrder().front());
  std::vector<int32_t> forward(TabOrder().begin() + 1, TabOrder().end());
  forward.push_back(TabOrder().front());  // round to the start
  EXPECT_EQ(Walk(1, model.Focus(), forward.size()), forward);
  const std::vector<int32_t> backward(TabOrder().rbegin(), TabOrder().rend());
  EXPECT_EQ(Walk(-1, TabOrder().front(), backward.size()).back(), TabOrder().front());
  EXPECT_EQ(Walk(-1, 0, 2), (std::vector<int32_t>{2, 1})) << "from no control: the last one first";
  for (int32_t notAStop : {1008, 1019, 1020}) EXPECT_FALSE(model.SetFocus(notAStop)) << notAStop;
}

TEST_F(TabOrderTest, HiddenControlsAreLeftOutAndShownOnesTakePart) {
  model.SetVisible(1005, false);
  EXPECT_EQ(model.NextTabStop(1001, 1), 1080);
  EXPECT_EQ(model.NextTabStop(1080, -1), 1001);
  model.SetVisible(1094, true);  // the hidden material number, a read-only field
  EXPECT_EQ(model.NextTabStop(1084, 1), 1094);
  model.SetVisible(1000, false);
  model.FocusFirst();
  EXPECT_EQ(model.Focus(), 1003);
}

}  // namespace
