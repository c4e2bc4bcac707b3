/*
 * Checks that the built-in template of dialog 12957 is consistent in its control numbers, groups
 * and geometry. Items() flattens the template into named rectangles, a control and its label as
 * separate entries, and the layout tests compare these with the client area, with one another and
 * with the group boxes.
 */
#include "resources/DialogTemplate.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using pp::resources::ControlKind;
using pp::resources::ControlTemplate;
using pp::resources::DialogRect;
using pp::resources::DialogTemplate;

// A drop-down list takes one row on the form; its height counts the open list.
DialogRect OnForm(const ControlTemplate& c) {
  DialogRect r = c.rect;
  if (c.kind == ControlKind::kDropDownList) r.cy = 12;
  return r;
}

// Strict comparisons let rectangles touch: one at x 0 with width 10 and one at x 10 do not
// overlap, as 10 < 10 is false.
bool Overlap(const DialogRect& a, const DialogRect& b) {
  return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

// Edges may coincide, so a rectangle is inside itself.
bool Inside(const DialogRect& inner, const DialogRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
         inner.y + inner.cy <= outer.y + outer.cy;
}

std::string Name(const ControlTemplate& c) { return std::to_string(c.id) + " " + (c.label ? c.label : c.text); }

class ProgramDialogTemplate : public ::testing::Test {
 protected:
  ProgramDialogTemplate() : dialog(*pp::resources::FindDialogTemplate(12957)) {}

  // Every control and every label, as they occupy the form.
  struct Item {
    std::string name;
    DialogRect rect;
    // Shared by a control and its label, so both are tested against the group of the same control.
    const ControlTemplate* control;
  };
  std::vector<Item> Items() const {
    std::vector<Item> items;
    for (int32_t i = 0; i < dialog.controlCount; ++i) {
      const ControlTemplate& c = dialog.controls[i];
      items.push_back({Name(c), OnForm(c), &c});
      if (c.label != nullptr) items.push_back({"label of " + Name(c), c.labelRect, &c});
    }
    return items;
  }

  // A reference, since a test compares its address with that of the first template.
  const DialogTemplate& dialog;
};

TEST_F(ProgramDialogTemplate, NumbersAreUniqueAndGroupsExist) {
  EXPECT_EQ(pp::resources::DialogTemplateAt(0), &dialog);
  EXPECT_EQ(pp::resources::FindDialogTemplate(1), nullptr);
  std::set<int32_t> ids;
  std::vector<int> frames(static_cast<size_t>(dialog.groupCount), 0);
  for (int32_t i = 0; i < dialog.controlCount; ++i) {
    const ControlTemplate& c = dialog.controls[i];
    if (c.id != pp::resources::IDC_STATIC) {
      EXPECT_TRUE(ids.insert(c.id).second) << "twice: " << c.id;
    }
    // These stop the test before group is used as an index into frames and groups.
    ASSERT_GE(c.group, 0);
    ASSERT_LT(c.group, dialog.groupCount);
    if (c.kind == ControlKind::kGroupBox) {
      ++frames[static_cast<size_t>(c.group)];
      EXPECT_STREQ(c.text, dialog.groups[c.group].caption);
    }
  }
  // A group with a caption needs one box, a group without a caption needs none.
  for (int32_t g = 0; g < dialog.groupCount; ++g)
    EXPECT_EQ(frames[static_cast<size_t>(g)], dialog.groups[g].caption != nullptr ? 1 : 0) << "group " << g;
  // Static controls may share this number, so a lookup by it has no single answer and gives null.
  EXPECT_EQ(pp::resources::FindControl(dialog, pp::resources::IDC_STATIC), nullptr);
}

TEST_F(ProgramDialogTemplate, LayoutFitsWithoutOverlaps) {
  const DialogRect client = {0, 0, dialog.cx, dialog.cy};
  const std::vector<Item> items = Items();
  for (const Item& item : items) EXPECT_TRUE(Inside(item.rect, client)) << item.name;
  for (size_t i = 0; i < items.size(); ++i) {
    for (size_t j = i + 1; j < items.size(); ++j) {
      // A box is meant to surround controls, so pairs with one are left to the test of the group
      // boxes.
      const bool frame = items[i].control->kind == ControlKind::kGroupBox ||
                         items[j].control->kind == ControlKind::kGroupBox;
      if (!frame) {
        EXPECT_FALSE(Overlap(items[i].rect, items[j].rect)) << items[i].name << " / " << items[j].name;
      }
    }
  }
}

TEST_F(ProgramDialogTemplate, GroupBoxesFrameExactlyTheirGroup) {
  for (int32_t b = 0; b < dialog.controlCount; ++b) {
    const ControlTemplate& box = dialog.controls[b];
    if (box.kind != ControlKind::kGroupBox) continue;
    for (const Item& item : Items()) {
      // Comparing the control pointer skips the box and also a label it may have.
      if (item.control == &box) continue;
      if (item.control->group == box.group) {
        EXPECT_TRUE(Inside(item.rect, box.rect)) << item.name << " outside \"" << box.text << "\"";
      } else {
        EXPECT_FALSE(Overlap(item.rect, box.rect)) << item.name << " inside \"" << box.text << "\"";
      }
    }
  }
}

}  // namespace
