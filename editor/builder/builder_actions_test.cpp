/*
 * Runs the builder's commands on a fixture builder and checks the state they leave. The table
 * tests reuse one builder for all their rows, so each row first resets what the previous one may
 * have changed. For play and save, the visible results are joined into one string, so a single
 * comparison also catches an effect that should not have happened. Counters stand in for the
 * tutorial hooks and show which commands reported an attempt.
 */
#include "editor/builder/builder_actions.h"

#include <gtest/gtest.h>

#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/placed_object.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

class BuilderActions : public testsupport::BuilderFixture {};

TEST_F(BuilderActions, DefaultTypeOfTheChosenAsset) {
  enterBuilder();
  assetCatalogue.selectedCategory = 3;
  const double record = getAssetPropertiesMap(3, assetCatalogue.categorySelection.at(std::size_t{3}));
  // If the lookup fell back to the unrecognized asset's map, the rows below would edit that map
  // instead of the chosen asset's record.
  ASSERT_NE(record, assetCatalogue.unrecognizedAssetPropertiesMap);
  struct Case {
    const char* name;
    bool type;
    gm::Value allowRandom;  // undefined: no key
    double before, after;
  };
  // The starting values differ from the expected ones wherever a write is due: 2 must become 0 for
  // the first type, or -1 for a random one. In the rows without types, -4 and 3 must both survive.
  const Case cases[] = {
      {"no types: kept", false, true, -4, -4},
      {"no types: kept after a choice", false, gm::Value(), 3, 3},
      {"types, random not allowed", true, false, -4, 0},
      {"types, no random key", true, gm::Value(), 2, 0},
      {"types, random allowed", true, true, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both keys go first because the record outlives the row: the third row stores typeAllowRandom
    // as false, and the fourth needs it absent.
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
  assetCatalogue.selectedCategory = 3;
  const double record = getAssetPropertiesMap(3, assetCatalogue.categorySelection.at(std::size_t{3}));
  for (const gm::Value& allow : {gm::Value(true), gm::Value(false), gm::Value()}) {
    gm::ds_map_delete(record, "allowBrush");
    if (!allow.isUndefined()) gm::ds_map_set(record, "allowBrush", allow);
    // Starts from the opposite of the expected value, so a command that wrote nothing would fail.
    // With allowBrush true, for example, brushEnabled begins as false.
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
  assetCatalogue.selectedCategory = 2;
  gm::keyboard_string = "typed";
  builderOpenSettings();
  EXPECT_EQ(assetCatalogue.selectedCategory, 7);
  EXPECT_TRUE(builder_->assetMenuOpen);
  EXPECT_EQ(builder_->prevCategorySelection, 2);
  EXPECT_EQ(builder_->prevKeyboardString, "typed");
  EXPECT_TRUE(builder_->drawMenuVerticalLine);
  // The 1 differs from both the earlier 2 and the page's own 7, so a second call that did not
  // return early would show up as 7. It is also the category the load menu must restore below.
  builder_->prevCategorySelection = 1;
  builderOpenSettings();  // already shown: nothing
  EXPECT_EQ(builder_->prevCategorySelection, 1);
  // The load menu closes the asset menu first.
  static double at[3];
  // The hook is a plain function pointer, so the lambda can capture nothing and writes to a static
  // array instead.
  createLoadMenu = [](double x, double y, double depth) { at[0] = x, at[1] = y, at[2] = depth; };
  builderOpenLoadMenu();
  // The pointer is shared by the whole program. Left set, it would still be called by later tests
  // that open the load menu.
  createLoadMenu = nullptr;
  EXPECT_FALSE(builderSession.canUseEditor);
  EXPECT_FALSE(builderSession.canUseAssetMenu);
  EXPECT_FALSE(builder_->assetMenuOpen);
  EXPECT_EQ(assetCatalogue.selectedCategory, 1);
  EXPECT_EQ(at[0], builderView.viewX);
  EXPECT_EQ(at[2], -1001);
  gm::keyboard_string.clear();
}

// Kept at namespace scope so that the hooks can count without capturing anything.
int clickedPlay = 0, clickedSave = 0;

// Play and save from a builder with a named chunk whose floors are placed.
class PlayAndSave : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    clickedPlay = clickedSave = 0;
    builderLinks.tutorialClickedPlayChunk = [] { ++clickedPlay; };
    builderLinks.tutorialClickedSaveChunk = [] { ++clickedSave; };
  }
  // The links, the chunk name and the themes are globals that outlive the fixture, so they are put
  // back here before the base class tears down.
  void TearDown() override {
    builderLinks = BuilderLinks{};
    chunkHeader.levelName.clear();
    initThemes();
    BuilderFixture::TearDown();
  }
  // The message shown, the armed alarm, the sounds and the play flag.
  std::string effects() const {
    std::string s;
    auto add = [&s](const std::string& e) { s += (s.empty() ? "" : " ") + e; };
    // Visits every message box, so a second one left open would add its own text and fail the
    // comparison.
    gm::with<objMessageBox>(
        [&](objMessageBox& box) { add(gm::string(box.messageType) + ":" + box.message); });
    if (builder_->alarm_get(0) > 0) add("alarm0:" + gm::string(builder_->alarm_get(0)));
    for (const auto& call : gm::audio::record())
      if (call.function == "audio_play_sound") add("sfx:" + gm::string(call.args[0]));
    if (builder_->playLevelAfterSaving) add("play");
    return s;
  }
  static void placeObject(double selection, double type) {
    auto& o = gm::instance_create_depth<objBuilderPlacedObject>(0, 0, 0);
    o.category = 3;
    o.categorySelection = selection;
    o._type = type;
    depthListAddAsset(o.id(), 0);
  }
};

TEST_F(PlayAndSave, RefusalsAndTheirMessagesChangeNothingElse) {
  enterBuilder();
  struct Case {
    const char* name;
    const char* levelName;
    bool floors, forceFail, bonus;
    int objects;  // 0 none, 1 two teleporters of type 0 and a chest of type 1, 2 the three needed
    bool play;
    const char* effects;
  };
  const Case cases[] = {
      {"save without a name", "", true, false, false, 0, false, "1:??enterNameBeforeSaving"},
      {"save", "Cave", false, false, false, 0, false, "0:??savingChunk alarm0:35 sfx:21"},
      {"a blank name is a name", " ", false, false, false, 0, false, "0:??savingChunk alarm0:35 sfx:21"},
      {"play without a name", "", false, true, true, 0, true, "1:??enterNameBeforePlaying"},
      {"play without the floors", "Cave", false, false, false, 0, true, "1:??tilesInGreenArea"},
      {"play forced to fail", "Cave", true, true, false, 0, true, "1:??tilesInGreenArea"},
      {"play", "Cave", true, false, false, 0, true, "0:??savingChunk alarm0:35 sfx:12 play"},
      {"bonus without its objects", "Cave", false, false, true, 0, true, "1:??needStartEndBonusTeleporters"},
      {"bonus with the wrong teleporters", "Cave", false, false, true, 1, true,
       "1:??needStartEndBonusTeleporters"},
      {"bonus, forced to fail", "Cave", false, true, true, 2, true, "1:??tilesInGreenArea"},
      {"bonus", "Cave", false, false, true, 2, true, "0:??savingChunk alarm0:35 sfx:12 play"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything effects() reads is cleared here, otherwise a refusal following an accepted play
    // would still show the old alarm, sound and flag.
    destroyMessage();
    clearLevel();
    builder_->alarm_set(0, 0);
    builder_->playLevelAfterSaving = false;
    gm::audio::clearRecord();
    clickedPlay = clickedSave = 0;
    chunkHeader.levelName = c.levelName;
    if (c.floors) testsupport::putStartEndFloors();
    builder_->tutorialForcePlayChunkFail = c.forceFail;
    // Rebuilds the themes before the bonus phase is set, so that a bonus row such as the fourth
    // does not turn the next row's chunk into a bonus one.
    initThemes();
    if (c.bonus) {
      themeCatalogue.phaseIDs.setAt(0, gm::Value::array({"OPEN", "BONUS"}));
      themeCatalogue.selectedPhase = 1;
    }
    // Each pair is a selection and a type. Selection 1 is a teleporter and 0 the chest, so the
    // last set has teleporters of types 1 and 0, while the middle one has type 0 twice.
    const double sets[3][3][2] = {{}, {{1, 0}, {1, 0}, {0, 1}}, {{0, 1}, {1, 1}, {1, 0}}};
    // The first set is all zeros, not empty: looping over it would place three objects of
    // selection 0 and type 0.
    if (c.objects > 0)
      for (const auto& o : sets[c.objects]) placeObject(o[0], o[1]);
    if (c.play) {
      builderAttemptPlay();
    } else {
      builderAttemptSave();
    }
    EXPECT_EQ(effects(), c.effects);
    // Play is counted even when refused. A refused play expects no save, an accepted one expects
    // exactly one, and a direct save counts with or without a name.
    EXPECT_EQ(clickedPlay, c.play ? 1 : 0);
    // An accepted play goes through the save.
    EXPECT_EQ(clickedSave, !c.play || std::string(c.effects).ends_with("play") ? 1 : 0);
  }
  builder_->tutorialForcePlayChunkFail = false;
}

}  // namespace
}  // namespace morvick
