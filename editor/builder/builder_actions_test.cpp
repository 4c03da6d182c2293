#include "editor/builder/builder_actions.h"

#include <gtest/gtest.h>

#include "editor/builder/builder_message.h"
#include "editor/builder/builder_test_support.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

class BuilderActions : public testsupport::BuilderFixture {};

TEST_F(BuilderActions, DefaultTypeOfTheChosenAsset) {
  enterBuilder();
  selectedCategory = 3;
  const double record = getAssetPropertiesMap(3, categorySelection.at(std::size_t{3}));
  ASSERT_NE(record, unrecognizedAssetPropertiesMap);
  struct Case {
    const char* name;
    bool type;
    gm::Value allowRandom;  // undefined: no key
    double before, after;
  };
  const Case cases[] = {
      {"no types: kept", false, true, -4, -4},
      {"no types: kept after a choice", false, gm::Value(), 3, 3},
      {"types, random not allowed", true, false, -4, 0},
      {"types, no random key", true, gm::Value(), 2, 0},
      {"types, random allowed", true, true, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm::ds_map_delete(record, "type");
    gm::ds_map_delete(record, "typeAllowRandom");
    if (c.type) gm::ds_map_set(record, "type", gm::Value::array());
    if (!c.allowRandom.isUndefined()) gm::ds_map_set(record, "typeAllowRandom", c.allowRandom);
    builder_->selectedType = c.before;
    builderUseDefaultType();
    EXPECT_EQ(builder_->selectedType, c.after);
  }
}

TEST_F(BuilderActions, ANewAssetTakesItsBrushSettingAndForgetsTheRememberedOptions) {
  enterBuilder();
  selectedCategory = 3;
  const double record = getAssetPropertiesMap(3, categorySelection.at(std::size_t{3}));
  for (const gm::Value& allow : {gm::Value(true), gm::Value(false), gm::Value()}) {
    gm::ds_map_delete(record, "allowBrush");
    if (!allow.isUndefined()) gm::ds_map_set(record, "allowBrush", allow);
    builder_->brushEnabled = !allow.truthy();
    builder_->horDirectionDefault = builder_->altDefault = 1;
    builderResetVariablesWhenSelectedNewAsset();
    EXPECT_EQ(builder_->brushEnabled, allow.truthy());
    EXPECT_EQ(builder_->horDirectionDefault, -4);
    EXPECT_EQ(builder_->altDefault, -4);
  }
}

TEST_F(BuilderActions, SettingsPageAndLoadMenu) {
  enterBuilder();
  selectedCategory = 2;
  gm::keyboard_string = "typed";
  builderOpenSettings();
  EXPECT_EQ(selectedCategory, 7);
  EXPECT_TRUE(builder_->assetMenuOpen);
  EXPECT_EQ(builder_->prevCategorySelection, 2);
  EXPECT_EQ(builder_->prevKeyboardString, "typed");
  EXPECT_TRUE(builder_->drawMenuVerticalLine);
  builder_->prevCategorySelection = 1;
  builderOpenSettings();  // already shown: nothing
  EXPECT_EQ(builder_->prevCategorySelection, 1);
  // The load menu closes the asset menu first.
  static double at[3];
  createLoadMenu = [](double x, double y, double depth) { at[0] = x, at[1] = y, at[2] = depth; };
  builderOpenLoadMenu();
  createLoadMenu = nullptr;
  EXPECT_FALSE(canUseEditor);
  EXPECT_FALSE(canUseAssetMenu);
  EXPECT_FALSE(builder_->assetMenuOpen);
  EXPECT_EQ(selectedCategory, 1);
  EXPECT_EQ(at[0], viewX);
  EXPECT_EQ(at[2], -1001);
  gm::keyboard_string.clear();
}

}  // namespace
}  // namespace morvick
