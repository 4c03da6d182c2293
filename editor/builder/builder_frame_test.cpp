// The builder object's frame: its alarms, step, draw and draw-end events.
#include "editor/builder/builder_frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/placed_object.h"
#include "editor/common/game_link_flags.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

// Log of handler and link calls in the order they happen. It lives at file scope because the frame
// and links tables hold plain function pointers, so the lambdas stored there cannot capture
// anything.
std::vector<std::string> calls;
// The x and y of the four anchored draw handlers, flattened into pairs in call order.
std::vector<double> anchors;

// The stringised field name is the log entry, so an expected list reads like the table itself. The
// lambda captures nothing and so converts to the field's function pointer.
#define RECORD(name) f.name = [] { calls.emplace_back(#name); }
#define RECORD_AT(name)                    \
  f.name = [](double x, double y) {        \
    calls.emplace_back(#name);             \
    anchors.insert(anchors.end(), {x, y}); \
  }

// Builds a table in which every field is a recorder. The table starts out value-initialised with
// null pointers, so a handler added to BuilderFrame needs a line here before an event calls it
// through this table.
BuilderFrame recorders() {
  BuilderFrame f{};
  RECORD(serverGenerateThumbnails);
  RECORD(builderHandleShortcuts);
  RECORD(builderMoveScreen);
  RECORD(builderZoom);
  RECORD(builderHandleHoverAsset);
  RECORD(builderHandleDeleteAssets);
  RECORD(builderHandleMoveAssets);
  RECORD(builderHandleSelectAssetAtMouse);
  RECORD(handleCommunicationResponse);
  RECORD(builderHandleBackups);
  RECORD(handleMusicMedleyMode);
  RECORD(builderDrawResizedSurface);
  RECORD(builderDrawGrid);
  RECORD(builderDrawPlacedObjects);
  RECORD(builderDrawStartEnd);
  RECORD(builderHandleMultiSelect);
  RECORD(builderHandleShiftDrawing);
  RECORD(builderHandleSelectedObject);
  RECORD(builderHandleAnchorPoint);
  RECORD(builderDrawSelectedAsset);
  RECORD(builderDrawFavoritesBar);
  RECORD_AT(builderDrawBar);
  RECORD_AT(builderDrawAssetMenu);
  RECORD_AT(builderDrawBrushMenu);
  RECORD_AT(builderDrawLayerBar);
  RECORD(builderHandleDraggingAssets);
  // The autotiling recorders log their arguments as well, so one entry proves both the order and
  // the cell: x 32, y 48, category 0, selection 5 and a true flag give "autotileTile 32,48,0,5 1".
  f.autotileTile = [](double x, double y, double category, double selection, bool flag) {
    calls.push_back("autotileTile " + gm::string(x) + "," + gm::string(y) + "," + gm::string(category) + "," +
                    gm::string(selection) + (flag ? " 1" : " 0"));
  };
  f.retileSurroundingTiles = [](double x, double y, double category, double selection) {
    calls.push_back("retileSurroundingTiles " + gm::string(x) + "," + gm::string(y) + "," +
                    gm::string(category) + "," + gm::string(selection));
  };
  return f;
}

// Fixture for tests that swap entries of the global handler and link tables. Whatever a test
// replaces there has to be put back in TearDown, as the tables outlive the test.
class BuilderFrameTest : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    calls.clear();
    anchors.clear();
    // The three flags are written as digits after one space, so a save with all of them set ends
    // in " 111".
    builderLinks.saveLevel = [](const std::string& path, bool close, bool second, bool drop) {
      calls.push_back("saveLevel " + path + (close ? " 1" : " 0") + (second ? "1" : "0") +
                      (drop ? "1" : "0"));
    };
  }
  void TearDown() override {
    builderFrame = builderFrameHandlers();
    builderLinks = BuilderLinks{};
    gameLinkFlags.serverThumbnailGenerator = false;
    // The batch mode test switches the draw event off, and the setting would otherwise carry over
    // into the tests after it.
    gm::draw_enable_drawevent(true);
    chunkHeader.levelName.clear();
    BuilderFixture::TearDown();
  }
};

// One runner step has to produce the alarm, the step handlers and the draw handlers in a single
// log, which is then compared as a whole.
TEST_F(BuilderFrameTest, AlarmsThenStepThenDrawInTheirOrder) {
  // The bar sprite's metrics of the stand-in data.
  std::filesystem::create_directories(program_ / "Sprites");
  std::filesystem::copy_file(std::filesystem::path(ZARN_EDITOR_DIR) / "Sprites" / "sprites.txt",
                             program_ / "Sprites" / "sprites.txt");
  gm::sprites::reset();
  gm::Runner& runner = enterBuilder();
  builderFrame = recorders();
  chunkHeader.levelName = "Cave";
  // An alarm set to 1 fires in the next step. The save it triggers therefore has to be the first
  // entry, ahead of the step handlers.
  builder_->alarm_set(0, 1);
  builderView.viewX = -40;
  builderView.viewY = -24;
  builder_->barXOffset = 3;
  builder_->barYOffset = -5;
  builder_->brushMenuXOffset = 7;
  runner.step();
  // serverGenerateThumbnails is absent on purpose: outside the batch mode the step must not call
  // it.
  const std::vector<std::string> expected = {"saveLevel levelpieces/Cave.zrlv 111",
                                             "builderHandleShortcuts",
                                             "builderMoveScreen",
                                             "builderZoom",
                                             "builderHandleHoverAsset",
                                             "builderHandleDeleteAssets",
                                             "builderHandleMoveAssets",
                                             "builderHandleSelectAssetAtMouse",
                                             "handleCommunicationResponse",
                                             "builderHandleBackups",
                                             "handleMusicMedleyMode",
                                             "builderDrawResizedSurface",
                                             "builderDrawGrid",
                                             "builderDrawPlacedObjects",
                                             "builderDrawStartEnd",
                                             "builderHandleMultiSelect",
                                             "builderHandleShiftDrawing",
                                             "builderHandleSelectedObject",
                                             "builderHandleAnchorPoint",
                                             "builderDrawSelectedAsset",
                                             "builderDrawFavoritesBar",
                                             "builderDrawBar",
                                             "builderDrawAssetMenu",
                                             "builderDrawBrushMenu",
                                             "builderDrawLayerBar",
                                             "builderHandleDraggingAssets"};
  EXPECT_EQ(calls, expected);
  // The anchors come from the view, the bar sprite and the offsets.
  const double barX = -40 + 3;
  // View top plus the view height of 720, less the sprite's height, plus its y origin, plus
  // barYOffset, which is -5 here.
  const double barY = -24 + 720 - gm::sprite_get_height(1) + gm::sprite_get_yoffset(1) - 5;
  const double brushY = gm::round(-24 + 720 - builder_->brushBarYOffset);
  // Pairs for the bar, asset menu, brush menu and layer bar. The first two share one anchor.
  // brushMenuXOffset is subtracted from the right edge, so the brush menu sits at -40 + 1280 - 7 =
  // 1233 and the layer bar at 1240.
  const std::vector<double> at = {
      barX, barY, barX, barY, -40 + 1280.0 - 7, brushY, -40 + 1280.0, gm::round(barY - 300)};
  EXPECT_EQ(anchors, at);
  EXPECT_EQ(builder_->brushBarYOffset, (gm::sprite_get_height(1) - 600) / 2);
  // The brush bar's anchor lies above the view's bottom edge, level with the
  // bottom of the 600-pixel asset bar centred on the bar's anchor.
  EXPECT_GT(builder_->brushBarYOffset, 0);
  EXPECT_LT(brushY, -24 + 720);
  // Adding 5 takes barYOffset out again, and 300 is half of the 600-pixel bar. With sprite height
  // h the left side is 996 - h + yoffset and the right side 996 - h / 2, so they meet when the
  // sprite's origin is at half its height.
  EXPECT_EQ(barY + 5 + 300, brushY);
  gm::sprites::reset();
}

TEST_F(BuilderFrameTest, TheBatchModeRunsOnlyTheBatch) {
  gm::Runner& runner = enterBuilder();
  builderFrame = recorders();
  gameLinkFlags.serverThumbnailGenerator = true;
  gm::draw_enable_drawevent(false);
  // A key and a button are held to show that input brings none of the other handlers in. Two steps
  // must log exactly two batch calls.
  runner.keyPress(gm::vk_control);
  runner.mouseDown(gm::mb_left);
  runner.step(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"serverGenerateThumbnails", "serverGenerateThumbnails"}));
}

// Checks values that the events set anew around the handlers. The recorders leave the builder's
// fields alone, so changes seen here come from the events, apart from the one handler replaced
// below.
TEST_F(BuilderFrameTest, PerStepValues) {
  gm::Runner& runner = enterBuilder();
  builderFrame = recorders();
  objBuilderGlobal& b = *builder_;
  // The asset menu's state of the last step, the path flag, the preview bounds.
  b.assetMenuOpen = true;
  b.mouseOnPathCircle = true;
  b.releasedMouseInAssetMenu = false;
  runner.mouseDown(gm::mb_left);
  // This draw handler moves the bound to 16, yet -2000 is expected after the step, so the reset
  // has to come later in the same step than the selected asset's drawing.
  builderFrame.builderDrawSelectedAsset = [] { builder()->selectedAssetLeft = 16; };
  runner.step();
  EXPECT_TRUE(b.prevAssetMenuOpen);
  EXPECT_FALSE(b.mouseOnPathCircle);
  EXPECT_FALSE(b.releasedMouseInAssetMenu);  // the button is still down
  EXPECT_EQ(b.selectedAssetLeft, -2000);
  runner.mouseUp(gm::mb_left);
  runner.step();
  EXPECT_TRUE(b.releasedMouseInAssetMenu);
  // The brush's remembered area lasts as long as a gesture of a brush wider than one cell.
  struct Case {
    const char* name;
    bool brush;
    double size;
    int button;  // held during the step, 0 none
    bool kept;
  };
  // Both conditions are needed: a held button and an enabled brush wider than one cell. Each of
  // the last three rows breaks just one of them.
  const Case cases[] = {
      {"left held, size 3", true, 3, gm::mb_left, true},
      {"right held, size 2", true, 2, gm::mb_right, true},
      {"no button", true, 3, 0, false},
      {"size 1", true, 1, gm::mb_left, false},
      {"brush off", false, 3, gm::mb_left, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b.brushEnabled = c.brush;
    b.brushSize = c.size;
    if (c.button) runner.mouseDown(c.button);
    const gm::Value area = gm::Value::array({0, 48, 0, 48});
    b.prevBrushBorders = area;
    runner.step();
    if (c.button) runner.mouseUp(c.button);
    // A kept area must still be the very array stored above. A forgotten one is replaced by an
    // array filled with -1000, sampled at its first and last element.
    if (c.kept) {
      EXPECT_EQ(b.prevBrushBorders, area);  // the same array, not a copy
    } else {
      EXPECT_EQ(b.prevBrushBorders.at(std::size_t{0}), -1000);
      EXPECT_EQ(b.prevBrushBorders.at(std::size_t{3}), -1000);
    }
    // A step with the button up closes the gesture, so the next case does not start in the middle
    // of this one.
    runner.step();
  }
  const gm::Value none = b.prevBrushBorders;
  runner.step();
  EXPECT_EQ(b.prevBrushBorders, none);  // no new array while there is none to forget
}

// The delay counts from the latest request. The second one comes after 20 steps, so the save is
// due 55 steps after the first and not 35.
TEST_F(BuilderFrameTest, ASaveRunsThirtyFiveStepsAfterTheLastRequest) {
  gm::Runner& runner = enterBuilder();
  chunkHeader.levelName = "Cave";
  builderAttemptSave();
  EXPECT_EQ(builder_->alarm_get(0), 35);
  runner.step(20);
  builderAttemptSave();  // again: the box is replaced and the alarm starts over
  EXPECT_EQ(builder_->alarm_get(0), 35);
  EXPECT_EQ(gm::instance_number<objMessageBox>(), 1);
  // One step short of the delay. If the first request's alarm were still running, it would have
  // fired 15 steps into this stretch.
  runner.step(34);
  EXPECT_TRUE(calls.empty());
  runner.step();
  EXPECT_EQ(calls, std::vector<std::string>{"saveLevel levelpieces/Cave.zrlv 111"});
  // Running past another full delay shows that the alarm does not arm itself again.
  runner.step(40);
  EXPECT_EQ(calls.size(), 1u);
}

// Uses the builder's own handlers, not the recorders. Six cells are queued, and one firing must
// empty the queue and leave the alarm stopped, which reads as -1.
TEST_F(BuilderFrameTest, TheAutotileQueueIsDrainedInOneFiring) {
  gm::Runner& runner = enterBuilder();
  for (int i = 0; i < 6; ++i)
    gm::ds_queue_enqueue(builder_->positionsToAutotileQueue, gm::Value::array({16.0 * i, 32, 0, 0}));
  builder_->alarm_set(1, 1);
  runner.step();
  EXPECT_TRUE(gm::ds_queue_empty(builder_->positionsToAutotileQueue));
  EXPECT_EQ(builder_->alarm_get(1), -1);
}

TEST_F(BuilderFrameTest, TheAutotileAlarmHandsEachCellOnOldestFirst) {
  gm::Runner& runner = enterBuilder();
  builderFrame = recorders();
  for (const gm::Value& cell : {gm::Value::array({32, 48, 0, 5}), gm::Value::array({16, 64, 1, 7})})
    gm::ds_queue_enqueue(builder_->positionsToAutotileQueue, cell);
  builder_->alarm_set(1, 1);
  runner.step();
  // Two cells with two calls each make the first four entries. Each cell is tiled and its
  // surroundings retiled before the next cell is taken.
  const std::vector<std::string> autotiling(calls.begin(), calls.begin() + 4);
  EXPECT_EQ(autotiling,
            (std::vector<std::string>{"autotileTile 32,48,0,5 1", "retileSurroundingTiles 32,48,0,5",
                                      "autotileTile 16,64,1,7 1", "retileSurroundingTiles 16,64,1,7"}));
  EXPECT_EQ(calls.at(4), "builderHandleShortcuts");  // the alarm runs before the step
}

// Runs the end of the pass twice: once with the temporary copy of the open chunk on disk and once
// without it.
TEST_F(BuilderFrameTest, TheResavePassEndsWithTheOpenChunkOrAnEmptyBuilder) {
  gm::Runner& runner = enterBuilder();
  builderLinks.loadLevel = [](const std::string& path, bool close, bool offer) {
    calls.push_back("loadLevel " + path + (close ? " 1" : " 0") + (offer ? "1" : "0"));
    return true;
  };
  // Returns the text of the message box, or an empty string when there is none.
  const auto shown = [] {
    std::string s;
    gm::with<objMessageBox>([&](objMessageBox& box) { s = box.message; });
    return s;
  };
  for (bool copyThere : {true, false}) {
    SCOPED_TRACE(copyThere);
    calls.clear();
    // Gives the builder something to lose. Without a placed object, the emptied builder expected
    // in the second round would prove nothing.
    builderPlaceAsset(64, 64, -1, -1);
    builder_->resaveFileName.clear();  // no chunk (left) to resave
    builder_->resaveTempFileName = "resavetemp/Temp.zrlv";
    if (copyThere) put(data_ / "resavetemp" / "Temp.zrlv", "{}");
    builder_->alarm_set(2, 1);
    runner.step();
    if (copyThere) {
      // The copy is loaded with both flags false, and its file must be gone afterwards.
      EXPECT_EQ(calls, std::vector<std::string>{"loadLevel resavetemp/Temp.zrlv 00"});
      EXPECT_FALSE(std::filesystem::exists(data_ / "resavetemp" / "Temp.zrlv"));
      EXPECT_EQ(shown(), "??resaveAllChunksSuccessful");
    } else {
      EXPECT_TRUE(calls.empty());  // nothing saved, nothing loaded
      EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), 0);
      EXPECT_EQ(shown(), "??resaveAllChunksCouldNotReload");
    }
    EXPECT_EQ(builder_->alarm_get(2), -1);
    // Removes this round's box, so that the next round reads only its own message.
    destroyMessage();
  }
}

// The exception thrown while drawing the picture must stay inside the alarm. Its message goes into
// a file named after the chunk with ".error" appended, and no picture is left.
TEST_F(BuilderFrameTest, ABatchPictureThatFailsLeavesItsErrorBeside) {
  gm::Runner& runner = enterBuilder();
  builderLinks.saveChunkThumbnail = [](const std::string&) { throw gm::RuntimeError("surface lost"); };
  std::filesystem::create_directories(data_ / "serverthumbnails");
  builder_->serverThumbnailFileName = "x.zrlv";
  builder_->alarm_set(3, 1);
  runner.step();
  EXPECT_EQ(slurp(data_ / "serverthumbnails" / "x.zrlv.error"), "surface lost");
  EXPECT_FALSE(std::filesystem::exists(data_ / "serverthumbnails" / "x.zrlv.png"));
  EXPECT_EQ(builder_->serverThumbnailTimer, 9999);
}

TEST_F(BuilderFrameTest, ATimedBackupWaitsForAQuietBuilder) {
  gm::Runner& runner = enterBuilder();
  builderLinks.createBackup = [] { calls.emplace_back("createBackup"); };
  editorSettings.backupFrequency = 1;
  // Unnamed, the period does not run; naming the chunk starts it.
  builder_->backupStartTime = -120000;
  runner.step();
  EXPECT_NEAR(builder_->backupStartTime, gm::current_time(), 1);
  chunkHeader.levelName = "Cave";
  runner.step(3);
  EXPECT_EQ(gm::instance_number<objMessageBox>(), 0);
  struct Case {
    const char* name;
    int button;
    bool box, blocked;
  };
  // Each row sets up one hindrance alone, so a failing row names the condition that did not hold
  // the backup off.
  const Case cases[] = {{"left button held", gm::mb_left, false, false},
                        {"right button held", gm::mb_right, false, false},
                        {"a message box is up", 0, true, false},
                        {"the editor is blocked", 0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    // 61000 milliseconds back is just past the one-minute period, so the backup is due at once and
    // only the hindrance delays it.
    const double due = gm::current_time() - 61000;
    builder_->backupStartTime = due;
    if (c.button) runner.mouseDown(c.button);
    if (c.box) {
      drawMessage(1, "other");
      // Set back to true so that the box alone, and not a blocked editor, is what holds the backup
      // off in this case.
      builderSession.canUseEditor = true;
    }
    if (c.blocked) builderSession.canUseEditor = false;
    runner.step(5);
    EXPECT_EQ(builder_->backupStartTime, due);  // the period kept running
    EXPECT_TRUE(calls.empty());
    if (c.button) runner.mouseUp(c.button);
    if (c.box) destroyMessage();
    builderSession.canUseEditor = true;
    // The first quiet step takes up the overdue backup and restarts the period. Had the wait reset
    // the start time, another full minute would have to pass.
    runner.step();
    EXPECT_NEAR(builder_->backupStartTime, gm::current_time(), 1);
    runner.step(40);  // the box comes to rest before the backup runs
    EXPECT_EQ(calls, std::vector<std::string>{"createBackup"});
    destroyMessage();
  }
  // TearDown does not touch this setting, so the test puts it back itself.
  editorSettings.backupFrequency = 5;
}

}  // namespace
}  // namespace morvick
