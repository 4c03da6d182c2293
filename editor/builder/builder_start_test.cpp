/*
 * Checks what a builder start leaves in the globals, by running the real room instead of calling
 * the initialiser directly. Each test sets the inputs first (theme, chunk size, zoom, profile,
 * background mode), then calls enterBuilder, which steps the runner into the builder room, and
 * reads the globals afterwards. Tests that enter more than once reset the runner in between, so
 * that the builder's clean-up runs before the next start.
 */
#include "editor/builder/builder_start.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/builder/background_handler.h"
#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/copy_paste.h"
#include "editor/builder/undo.h"
#include "editor/catalogue/backgrounds.h"
#include "editor/catalogue/basic_mode_options.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/favorites.h"
#include "editor/catalogue/themes.h"
#include "editor/common/local_profile.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/strings.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

class BuilderStart : public testsupport::BuilderFixture {};

// The layers, the foreground flag and the tile depth get values a start must not leave behind, so
// the checks fail if the start skips them.
TEST_F(BuilderStart, AnEmptyChunkOpensInTheBuilderRoom) {
  themeCatalogue.selectedTheme = 3;
  themeCatalogue.selectedPhase = 1;  // "ASCENT"
  chunkHeader.chunkWidth = 4;
  chunkHeader.chunkHeight = 2;
  localProfile.profileName = "Ada";
  localProfile.profileIcon = 7;
  assetCatalogue.layerEnabled = gm::Value::array({false, false, false, false, false});
  assetCatalogue.selectedForegroundTiles = true;
  assetCatalogue.tileDepth = 5;
  enterBuilder();
  EXPECT_EQ(gm::instance_number(objBackgroundHandler::index()), 1);
  EXPECT_EQ(assetCatalogue.tileDepth, 1000);
  EXPECT_EQ(assetCatalogue.bgTileDepth, 1100);
  // A section measures 16 * 30 = 480 by 16 * 24 = 384 pixels.
  EXPECT_EQ(assetCatalogue.tileWidth * builderSession.sectionWidth, 480);
  EXPECT_EQ(assetCatalogue.tileHeight * builderSession.sectionHeight, 384);
  EXPECT_EQ(builderSession.startChunkHor, 0);
  EXPECT_EQ(builderSession.startChunkVer, 0);
  EXPECT_EQ(builderSession.endChunkHor, 3);
  EXPECT_EQ(builderSession.endChunkVer, 1);
  EXPECT_TRUE(builderSession.canUseEditor);
  EXPECT_TRUE(builderSession.canUseAssetMenu);
  EXPECT_FALSE(assetCatalogue.selectedForegroundTiles);
  for (std::size_t layer = 0; layer < 5; ++layer)
    EXPECT_TRUE(assetCatalogue.layerEnabled.at(layer).truthy()) << layer;
  EXPECT_EQ(gm::ds_map_size(assetCatalogue.basicModeAllowedOptions), 11);
  EXPECT_EQ(chunkHeader.chunkAuthorName, "Ada");
  EXPECT_EQ(chunkHeader.chunkAuthorIcon, 7);
  // The grids reach nine cells past the chunk's own tiles: 4 * 30 + 9 = 129 wide and 2 * 24 + 9 =
  // 57 high.
  EXPECT_EQ(gm::gridFromHandle(builderView.builderGrid)->width(), 4u * 30 + 9);
  EXPECT_EQ(gm::gridFromHandle(builderView.tileGrid)->height(), 2u * 24 + 9);
  for (double list : {builderSession.depthList, builderSession.undoStack, builderSession.copiedAssetList})
    EXPECT_TRUE(gm::ds_list_empty(list));
  EXPECT_EQ(builderSession.undoStackSize, 20);
  EXPECT_EQ(gm::ds_map_size(builderSession.assetsInDifferentCategory), 4);
  const gm::Value moved =
      gm::ds_map_find_value(builderSession.assetsInDifferentCategory, "PN_BOSSBG_FILLERFLOOR2");
  // Joins the category number and the letter, so one comparison covers both elements of the entry.
  EXPECT_EQ(gm::string(moved.at(std::size_t{0})) + moved.at(std::size_t{1}).asString(), "1t");
  EXPECT_FALSE(gm::ds_map_exists(builderSession.assetsInDifferentCategory, "PN_BOSSBG_FILLERFLOOR3"));
  EXPECT_EQ(themeCatalogue.backgroundInfo.arrayLength(), 6u);
  EXPECT_EQ(favoriteSlots.favorites.arrayLength(), 14u);
  // The fixture sets zoom 2, which gives a margin of 16 * 4 * (2 / 2) = 64.
  EXPECT_EQ(builderView.viewX, -64);
  EXPECT_EQ(builderView.viewY, -64);
  EXPECT_EQ(gm::camera_get_view_x(builderView.camera), -64);  // the camera followed at the first end step
  localProfile.profileName.clear();
  localProfile.profileIcon = 0;
}

// The zoom has to be set before enterBuilder, since both the camera and the start read it. The
// margin is 128 / zoom, so zoom 3 gives about 42.67, which also shows that the division is not cut
// to a whole number.
TEST_F(BuilderStart, TheMarginFollowsTheZoom) {
  for (auto [zoom, margin] : {std::pair{2.0, 64.0}, std::pair{1.0, 128.0}, std::pair{3.0, 128.0 / 3}}) {
    builderView.builderViewZoom = zoom;
    enterBuilder();
    EXPECT_DOUBLE_EQ(builderView.allowedPixelsOutsideChunk, margin);
    EXPECT_DOUBLE_EQ(builderView.viewX, -margin);
    EXPECT_DOUBLE_EQ(builderView.viewY, -margin);
    // enterBuilder builds its new runner before the assignment drops the old one, so without this
    // reset two would exist at once.
    runner_.reset();
  }
}

// Dirties the state a session can change, ends the room and starts again; none of the changes may
// survive the second start.
TEST_F(BuilderStart, ASecondStartStartsAfresh) {
  // Runs at scope end, so the name is cleared even when the ASSERT below leaves the test early.
  const platform_testing::AtScopeEnd cleanUp([&] { localProfile.profileName.clear(); });
  localProfile.profileName = "first";
  enterBuilder();
  gm::ds_list_add(builderSession.depthList, 1);
  assetCatalogue.layerEnabled.setAt(2, 0);
  builderView.viewX = 500;
  const double record = getAssetPropertiesMap(3, 0);
  // A lookup that fell back to the shared record for unrecognised assets would put the marker in a
  // map that is not the asset's own, and the last check would prove nothing.
  ASSERT_NE(record, assetCatalogue.unrecognizedAssetPropertiesMap);
  gm::ds_map_add(record, "marker", 1);
  runner_.reset();  // the room ends: the builder's clean-up frees the undo stack and the copy buffer
  localProfile.profileName = "second";
  enterBuilder();
  for (double list : {builderSession.depthList, builderSession.undoStack, builderSession.copiedAssetList})
    EXPECT_TRUE(gm::ds_list_empty(list));
  EXPECT_TRUE(assetCatalogue.layerEnabled.at(std::size_t{2}).truthy());
  EXPECT_EQ(builderView.viewX, -64);
  EXPECT_EQ(chunkHeader.chunkAuthorName, "second");
  EXPECT_FALSE(recordHas(getAssetPropertiesMap(3, 0), "marker"));
}

// Each case gives the chunk's size and the sections expected once the defaults, first section to
// last, have been adjusted for the theme, the phase and the phase data.
TEST_F(BuilderStart, StartAndEndSectionsAreAdjusted) {
  struct Case {
    const char* name;
    double theme, phase, width, height;
    const char* phaseData;
    double startHor, startVer, endHor, endVer;
  };
  // In the fixed case the chunk is 5 x 3: endX -1 becomes 5 - 1 = 4 and endY -3 becomes 3 - 3 = 0,
  // while the absent startY gives 0. The last case has a startX but no fixedStartEnd, so it keeps
  // the defaults.
  const Case cases[] = {
      {"plain", 0, 0, 4, 3, "{}", 0, 0, 3, 2},
      {"Revuraza climb", 4, 3, 2, 5, "{}", 0, 4, 0, 0},
      {"Zezeziduz freefall", 3, 2, 3, 4, "{}", 1, 0, 1, 3},
      {"forbidden first row", 2, 1, 3, 3, "{}", 0, 1, 2, 2},
      {"fixed by the phase data, negatives from the far edge", 0, 1, 5, 3,
       R"({"BURNING_TEMPLE": {"CHASE": {"fixedStartEnd": 1, "startX": 2, "endX": -1, "endY": -3}}})", 2, 0, 4,
       0},
      {"phase data not fixed", 0, 1, 5, 3, R"({"BURNING_TEMPLE": {"CHASE": {"startX": 2}}})", 0, 0, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    themeCatalogue.selectedTheme = c.theme;
    themeCatalogue.selectedPhase = c.phase;
    chunkHeader.chunkWidth = c.width;
    chunkHeader.chunkHeight = c.height;
    themeCatalogue.debugPhaseDataMap = gm::json_decode(c.phaseData);
    enterBuilder();
    EXPECT_EQ(builderSession.startChunkHor, c.startHor);
    EXPECT_EQ(builderSession.startChunkVer, c.startVer);
    EXPECT_EQ(builderSession.endChunkHor, c.endHor);
    EXPECT_EQ(builderSession.endChunkVer, c.endVer);
    runner_.reset();
    // The decoded map belongs to the test. It is freed only after the runner has ended, and the
    // handle goes back to -1 so that no later start reads a destroyed map.
    gm::ds_map_destroy(themeCatalogue.debugPhaseDataMap);
    themeCatalogue.debugPhaseDataMap = -1;
  }
}

TEST_F(BuilderStart, TheBackgroundModeIsAppliedAgain) {
  const double element = gm::layer_background_get_id(gm::layer_get_id("Background"));
  for (auto [mode, blend] : {std::pair{1.0, 0.0}, std::pair{2.0, 4934475.0}}) {
    // White is the result of neither mode, so the blend checked below must come from the start.
    // Mode 2 expects 4934475, which is 75 in each colour channel.
    gm::layer_background_blend(element, 16777215);
    editorSettings.backgroundDrawMode = mode;
    enterBuilder();
    EXPECT_EQ(editorSettings.backgroundDrawMode, mode);
    EXPECT_EQ(gm::layer_background_get_blend(element), blend);
    runner_.reset();
  }
  // From mode 2 the call without an argument lands on 0, which also leaves the setting at 0 for
  // the tests that follow.
  setBackgroundDrawMode();
  EXPECT_EQ(editorSettings.backgroundDrawMode, 0);
}

}  // namespace
}  // namespace morvick
