/*
 * Drives the shortcuts through whole runner steps instead of calling the handler, so that key
 * states and the builder's own step take part. A table gives each row a setup, keys or a wheel
 * turn, and the expected effects as one line of text. Every row starts from the same reset state,
 * and the effects are read as differences from it, so the reset, the readers and the expected
 * texts have to be changed together. A second test follows two settings into their file and then
 * the exit answer into the menu room.
 */
#include "editor/builder/builder_shortcuts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_frame.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/copy_paste.h"
#include "editor/builder/undo.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/system.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

// Kept outside the class so that the hooks, lambdas without a capture, can count in them.
int loadMenus = 0, pictures = 0;

// Holds the common starting state, the replaced hooks and the reader that turns the builder's
// state into text.
class BuilderShortcuts : public testsupport::BuilderFixture {
 protected:
  // The shortcuts turn the grid and the background mode, and the rows set the zoom.
  platform_testing::Restore<double, double, double> view_{
      editorSettings.gridEnabled, editorSettings.backgroundDrawMode, builderView.builderViewZoom};
  void SetUp() override {
    BuilderFixture::SetUp();
    gm::setConsoleSink([](const std::string&) {});  // the sounds are not bundled
    loadMenus = pictures = 0;
    // Counts instead of opening the menu, so a row can tell that it was asked for without the menu
    // taking over the input.
    createLoadMenu = [](double, double, double) { ++loadMenus; };
    saveChunkToImageCall = [] { ++pictures; };
    // The placement cursor (its sounds and its timer) has tests of its own.
    builderFrame.builderDrawSelectedAsset = [] {};
  }
  void TearDown() override {
    createLoadMenu = nullptr;
    saveChunkToImageCall = nullptr;
    // Puts the regular frame handlers back in place of the emptied drawing of the selected asset.
    builderFrame = builderFrameHandlers();
    editorSettings.advancedMode = 0;
    chunkHeader.levelName.clear();
    BuilderFixture::TearDown();
    // Comes last, so that whatever the base class prints while it cleans up is still swallowed.
    gm::setConsoleSink({});
  }

  // The builder as each row starts from.
  void reset() {
    // The box of the last row goes first, because a question turns the editor's input off; the
    // flags are set after it and hold whatever its removal did.
    destroyMessage();
    builderSession.canUseEditor = builderSession.canUseAssetMenu = true;
    editorSettings.advancedMode = 0;
    chunkHeader.levelName = "Chunk";
    testsupport::putStartEndFloors();
    objBuilderGlobal& b = *builder_;
    b.movingObject = b.selectingAnchorPoint = b.selectedMultiAssets = b.multiSelecting = false;
    b.selectedObject = 0;
    b.tutorialCanCopyPaste = false;
    b.brushEnabled = true;
    b.brushMenuOpen = false;
    b.brushSize = 5;
    b.drawSelectedAssetDespiteControlKeyTimer = 0;
    // A save leaves alarm 0 counting. Cleared here, it neither goes off in a later row nor shows
    // up in that row's effects.
    b.alarm_set(0, 0);
    b.selectedType = -4;
    assetCatalogue.selectedCategory = 0;
    editorSettings.gridEnabled = 1;
    editorSettings.backgroundDrawMode = 0;
    builderView.builderViewZoom = 2;
    assetCatalogue.layerEnabled = gm::Value::array({1, 1, 1, 1, 1});
    gm::ds_list_clear(builderSession.undoStack);
    // Undoing it takes it off the stack without a known action to reverse, so an empty stack
    // afterwards is the sign that undo ran.
    addListToUndoStack(dsListCreateValues({gm::Value::array({99, -1})}));  // an entry of an unknown kind
    gm::ds_list_clear(builderSession.copiedAssetList);
    // A single marker in the copy buffer. A copy in these rows clears the list and finds no real
    // object to add, so an empty list shows that copying took place.
    gm::ds_list_add(builderSession.copiedAssetList, 1);
    loadMenus = pictures = 0;
  }
  // What the step did, in a fixed order.
  std::string effects() const {
    // Writes one word for each thing that differs from the reset state. The order of the checks is
    // the order in the expected texts, so a new check in the middle changes where its word must
    // stand in a row.
    const objBuilderGlobal& b = *builder_;
    std::string s;
    auto add = [&s](const std::string& e) { s += (s.empty() ? "" : " ") + e; };
    gm::with<objMessageBox>([&](objMessageBox& box) { add("msg:" + box.message); });
    if (b.alarm_get(0) > 0) add("alarm0:" + gm::string(b.alarm_get(0)));
    for (int i = 0; i < loadMenus; ++i) add("loadMenu");
    // Category 7 is the settings page. A row that starts there must not report it as opened.
    if (assetCatalogue.selectedCategory == 7 && categoryBefore_ != 7) add("settings");
    if (gm::ds_list_empty(builderSession.copiedAssetList)) add("copy");
    if (gm::ds_list_empty(builderSession.undoStack)) add("undo");
    // Sounds appear in the order they were played; the record is emptied just before the step, so
    // those of the setup are left out.
    for (const auto& call : gm::audio::record())
      if (call.function == "audio_play_sound") add("sfx:" + gm::string(call.args[0]));
    for (int i = 0; i < pictures; ++i) add("picture");
    // Reports the state and not a change: a row that starts with the menu open expects the word as
    // well.
    if (b.brushMenuOpen) add("brushMenu");
    if (editorSettings.gridEnabled != 1) add("grid:" + gm::string(editorSettings.gridEnabled));
    if (editorSettings.backgroundDrawMode != 0) add("bg:" + gm::string(editorSettings.backgroundDrawMode));
    // Compared with the zoom after the row's setup, so a row that begins at 1.5 reports only what
    // the key did.
    if (builderView.builderViewZoom != zoomBefore_) add("zoom:" + gm::string(builderView.builderViewZoom));
    if (b.brushSize != 5) add("brush:" + gm::string(b.brushSize));
    if (b.drawSelectedAssetDespiteControlKeyTimer > 0)
      add("preview:" + gm::string(b.drawSelectedAssetDespiteControlKeyTimer));
    std::string layers;
    // One digit for each layer, the first layer leftmost: 11011 means that the third is off.
    for (const gm::Value& l : assetCatalogue.layerEnabled.elements()) layers += l.truthy() ? "1" : "0";
    if (layers != "11111") add("layers:" + layers);
    if (assetCatalogue.selectedCategory != categoryBefore_ && assetCatalogue.selectedCategory != 7)
      add("category:" + gm::string(assetCatalogue.selectedCategory));
    if (b.selectedType != -4) add("type:" + gm::string(b.selectedType));
    // Tells play from a plain save, which shows the same message and sets the same alarm.
    if (b.playLevelAfterSaving) add("play");
    return s;
  }
  // Taken after a row's setup and before its keys, so that changes made by the setup do not count
  // as effects.
  double categoryBefore_ = 0, zoomBefore_ = 2;
};

TEST_F(BuilderShortcuts, OneTable) {
  gm::Runner& runner = enterBuilder();
  // Category 2's chosen asset has types, without the random one.
  const double enemy = getAssetPropertiesMap(2, assetCatalogue.categorySelection.at(std::size_t{2}));
  // Gives the record one type, so switching to category 2 also chooses type 0 and the row expects
  // "category:2 type:0". The row that switches to category 0 expects no type.
  gm::ds_map_set(enemy, "type", gm::Value::array({0}));
  gm::ds_map_set(enemy, "typeAllowRandom", false);
  const int ctrl = gm::vk_control, shift = gm::vk_shift;
  using Setup = std::function<void(objBuilderGlobal&)>;
  const Setup none = [](objBuilderGlobal&) {};
  // Turns off the editor's input only; rows with it show which shortcuts work regardless, such as
  // save, load and play.
  const Setup blocked = [](objBuilderGlobal&) { builderSession.canUseEditor = false; };
  const Setup moving = [](objBuilderGlobal& b) { b.movingObject = true; };
  const Setup advanced = [](objBuilderGlobal&) { editorSettings.advancedMode = 1; };
  // One case of the table; the wheel is 1 for up, -1 for down and 0 for none.
  struct Row {
    const char* name;
    Setup setup;
    std::vector<int> keys;  // held from this step on; the last one goes down in it
    int wheel;
    const char* effects;
  };
  const Row rows[] = {
      {"Esc asks to leave", none, {gm::vk_escape}, 0, "msg:??exitEditor"},
      {"Esc with an object selected",
       [](objBuilderGlobal& b) { b.selectedObject = 1; },
       {gm::vk_escape},
       0,
       ""},
      {"Esc with a multi-selection",
       [](objBuilderGlobal& b) { b.selectedMultiAssets = true; },
       {gm::vk_escape},
       0,
       ""},
      {"Esc while dragging", moving, {gm::vk_escape}, 0, ""},
      {"Esc while choosing an anchor point",
       [](objBuilderGlobal& b) { b.selectingAnchorPoint = true; },
       {gm::vk_escape},
       0,
       ""},
      {"Esc replaces a shown message",
       [](objBuilderGlobal&) { drawMessage(1, "other"); },
       {gm::vk_escape},
       0,
       "msg:??exitEditor sfx:19"},  // the shown box sounds as it appears
      {"Esc while the exit question is shown",
       [](objBuilderGlobal&) { drawMessage(2, "??exitEditor"); },
       {gm::vk_escape},
       0,
       "msg:??exitEditor sfx:19"},  // the shown box sounds as it appears
      {"Ctrl+S saves", none, {ctrl, 'S'}, 0, "msg:??savingChunk alarm0:35 sfx:21"},
      {"Ctrl+S without a name",
       [](objBuilderGlobal&) { chunkHeader.levelName.clear(); },
       {ctrl, 'S'},
       0,
       "msg:??enterNameBeforeSaving"},
      {"Ctrl+S while the left button is held", none, {ctrl, -gm::mb_left, 'S'}, 0, ""},
      {"Ctrl+S without the editor's input", blocked, {ctrl, 'S'}, 0, "msg:??savingChunk alarm0:35 sfx:21"},
      {"Ctrl+Shift+S", none, {ctrl, shift, 'S'}, 0, "msg:??savingChunk alarm0:35 sfx:21"},
      {"Ctrl+S while dragging", moving, {ctrl, 'S'}, 0, ""},
      {"Ctrl+O", blocked, {ctrl, 'O'}, 0, "loadMenu"},
      {"Ctrl+O while dragging", moving, {ctrl, 'O'}, 0, ""},
      {"Ctrl+M while dragging", moving, {ctrl, 'M'}, 0, ""},
      {"Ctrl+M", none, {ctrl, 'M'}, 0, "settings"},
      {"Ctrl+M without the editor's input", blocked, {ctrl, 'M'}, 0, ""},
      {"Ctrl+P", blocked, {ctrl, 'P'}, 0, "msg:??savingChunk alarm0:35 sfx:12 play"},
      {"Ctrl+P while dragging", moving, {ctrl, 'P'}, 0, ""},
      {"Ctrl+C with one object selected",
       [](objBuilderGlobal& b) { b.selectedObject = 1; },
       {ctrl, 'C'},
       0,
       "copy sfx:20"},
      {"Ctrl+C with nothing selected", none, {ctrl, 'C'}, 0, "sfx:20"},
      {"Ctrl+C in the tutorial's copy step",
       [](objBuilderGlobal& b) {
         // With the input off, the debug combination for prefabs cannot match even though Shift is
         // held, so the keys reach the plain copy, which the tutorial flag allows.
         builderSession.canUseEditor = false;
         b.tutorialCanCopyPaste = true;
         b.selectedMultiAssets = true;
       },
       {ctrl, shift, 'C'},
       0,
       "copy sfx:20"},
      {"Ctrl+C without the editor's input", blocked, {ctrl, 'C'}, 0, ""},
      {"Ctrl+V", none, {ctrl, 'V'}, 0, "sfx:1"},
      {"Ctrl+V in the tutorial's paste step",
       [](objBuilderGlobal& b) {
         // The same way round the prefab loader: Shift is held, the input is off, and the plain
         // paste answers.
         builderSession.canUseEditor = false;
         b.tutorialCanCopyPaste = true;
       },
       {ctrl, shift, 'V'},
       0,
       "sfx:1"},
      {"Ctrl+V without the editor's input", blocked, {ctrl, 'V'}, 0, ""},
      // "copy" here only says that the buffer is empty: nothing is pasted, the sound still plays.
      {"Ctrl+V with an empty copy buffer",
       [](objBuilderGlobal&) { gm::ds_list_clear(builderSession.copiedAssetList); },
       {ctrl, 'V'},
       0,
       "copy sfx:1"},
      {"Ctrl+V while a rectangle is dragged",
       [](objBuilderGlobal& b) { b.multiSelecting = true; },
       {ctrl, 'V'},
       0,
       ""},
      {"Ctrl+Z", none, {ctrl, 'Z'}, 0, "undo sfx:33"},
      {"Ctrl+Z while dragging", moving, {ctrl, 'Z'}, 0, ""},
      {"Ctrl+Z without the editor's input", blocked, {ctrl, 'Z'}, 0, ""},
      {"Ctrl+Z with an empty undo stack",
       [](objBuilderGlobal&) { gm::ds_list_clear(builderSession.undoStack); },
       {ctrl, 'Z'},
       0,
       "undo sfx:33"},
      {"Ctrl+B", none, {ctrl, 'B'}, 0, "brushMenu"},
      {"Ctrl+B while it is shown",
       [](objBuilderGlobal& b) { b.brushMenuOpen = true; },
       {ctrl, 'B'},
       0,
       "brushMenu"},
      {"Ctrl+B without the editor's input", blocked, {ctrl, 'B'}, 0, ""},
      {"Ctrl+B while dragging", moving, {ctrl, 'B'}, 0, ""},
      {"F9", none, {gm::vk_f9}, 0, "picture"},
      {"Ctrl+Shift+F9", none, {ctrl, shift, gm::vk_f9}, 0, "picture"},
      {"F9 while dragging", moving, {gm::vk_f9}, 0, ""},
      {"F9 without the editor's input", blocked, {gm::vk_f9}, 0, ""},
      {"Ctrl+G", none, {ctrl, 'G'}, 0, "grid:0"},
      {"Ctrl+G without the editor's input", blocked, {ctrl, 'G'}, 0, ""},
      {"Ctrl+L", none, {ctrl, 'L'}, 0, "bg:1"},
      {"Ctrl+L without the editor's input", blocked, {ctrl, 'L'}, 0, ""},
      {"Z at zoom 2", none, {'Z'}, 0, "zoom:1"},
      {"Z at zoom 1.5", [](objBuilderGlobal&) { builderView.builderViewZoom = 1.5; }, {'Z'}, 0, "zoom:2"},
      {"Z at zoom 3", [](objBuilderGlobal&) { builderView.builderViewZoom = 3; }, {'Z'}, 0, "zoom:2"},
      {"Z at zoom 1", [](objBuilderGlobal&) { builderView.builderViewZoom = 1; }, {'Z'}, 0, "zoom:2"},
      {"Z at zoom 2.5", [](objBuilderGlobal&) { builderView.builderViewZoom = 2.5; }, {'Z'}, 0, "zoom:2"},
      {"Z at zoom 2 within the tolerance",
       [](objBuilderGlobal&) { builderView.builderViewZoom = 2.000001; },
       {'Z'},
       0,
       "zoom:1"},
      {"Z without the editor's input", blocked, {'Z'}, 0, ""},
      {"Ctrl+Z never zooms", none, {ctrl, 'Z'}, 0, "undo sfx:33"},
      {"Ctrl+wheel up", advanced, {ctrl}, 1, "brush:6 preview:60"},
      {"Ctrl+wheel up at 10",
       [](objBuilderGlobal& b) { editorSettings.advancedMode = 1, b.brushSize = 10; },
       {ctrl},
       1,
       "brush:10 preview:60"},
      {"Ctrl+wheel down at 1",
       [](objBuilderGlobal& b) { editorSettings.advancedMode = 1, b.brushSize = 1; },
       {ctrl},
       -1,
       "brush:1 preview:60"},
      {"Ctrl+wheel in the basic mode", none, {ctrl}, 1, ""},
      {"Ctrl+wheel while dragging",
       [](objBuilderGlobal& b) { editorSettings.advancedMode = 1, b.movingObject = true; },
       {ctrl},
       1,
       ""},
      {"Ctrl+wheel without the editor's input",
       [](objBuilderGlobal&) { editorSettings.advancedMode = 1, builderSession.canUseEditor = false; },
       {ctrl},
       1,
       ""},
      {"Ctrl+wheel for an asset without a brush",
       [](objBuilderGlobal& b) { editorSettings.advancedMode = 1, b.brushEnabled = false; },
       {ctrl},
       1,
       ""},
      {"Ctrl+Shift+3 in the advanced mode", advanced, {ctrl, shift, '3'}, 0, "layers:11011"},
      {"Ctrl+Shift+5 in the advanced mode", advanced, {ctrl, shift, '5'}, 0, "layers:11110"},
      {"Ctrl+Shift+3 without the editor's input",
       [](objBuilderGlobal&) { editorSettings.advancedMode = 1, builderSession.canUseEditor = false; },
       {ctrl, shift, '3'},
       0,
       ""},
      {"Ctrl+3 without the editor's input", blocked, {ctrl, '3'}, 0, ""},
      {"Ctrl+Shift+3 in the basic mode", none, {ctrl, shift, '3'}, 0, "category:2 type:0"},
      {"Ctrl+Shift+1 and 2 in one step", advanced, {ctrl, shift, '2', '1'}, 0, "layers:01111"},
      {"Ctrl+1 on category 0", none, {ctrl, '1'}, 0, ""},
      {"Ctrl+5", none, {ctrl, '5'}, 0, ""},
      {"Ctrl+1 from the settings page",
       [](objBuilderGlobal&) { assetCatalogue.selectedCategory = 7; },
       {ctrl, '1'},
       0,
       "category:0"},
      {"Ctrl+S and Ctrl+O together", none, {ctrl, 'O', 'S'}, 0, "msg:??savingChunk alarm0:35 sfx:21"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The order counts: the common state first, then the row's own changes, then the values to
    // compare with, and the keys last.
    reset();
    r.setup(*builder_);
    categoryBefore_ = assetCatalogue.selectedCategory;
    zoomBefore_ = builderView.builderViewZoom;
    // Not part of the reset, so it is cleared here; otherwise the row after Ctrl+P would report
    // play too.
    builder_->playLevelAfterSaving = false;
    // A negative number stands for a mouse button: -gm::mb_left holds the left button down. All of
    // them go down before the step and so are new in it.
    for (int k : r.keys) k < 0 ? runner.mouseDown(-k) : runner.keyDown(k);
    if (r.wheel) runner.wheel(r.wheel);
    // Drops the sounds of the setup and of the step that ended the previous row.
    gm::audio::clearRecord();
    // Exactly one step, since a key counts as pressed only in the first one.
    runner.step();
    EXPECT_EQ(effects(), r.effects);
    for (int k : r.keys) k < 0 ? runner.mouseUp(-k) : runner.keyUp(k);
    // Lets the runner see the keys released. Without this step a key used by two rows in a row,
    // such as S, might not count as newly pressed in the second.
    runner.step();
  }
}

TEST_F(BuilderShortcuts, TheExitAnswerGoesBackToTheMenusAndTheSettingsAreWritten) {
  gm::Runner& runner = enterBuilder();
  reset();
  // Stays down over both presses and is let go before Escape, so the settings and the exit
  // question do not mix.
  runner.keyDown(gm::vk_control);
  runner.keyPress('G');
  runner.step(2);
  runner.keyPress('L');
  runner.step(2);
  runner.keyUp(gm::vk_control);
  runner.step();
  // Reads the file itself and not the variables, to see that the shortcuts stored what they
  // switched.
  gm::ini_open("settings/Settings.ini");
  // The reset leaves the grid at 1 and the background mode at 0, so one press of each gives 0 and
  // 1. The fallback of -1 matches neither, so a missing key fails.
  EXPECT_EQ(gm::ini_read_real("Settings", "Grid", -1), 0);
  EXPECT_EQ(gm::ini_read_real("Settings", "BackgroundMode", -1), 1);
  gm::ini_close();

  runner.keyPress(gm::vk_escape);
  runner.step();
  objMessageBox* box = gm::instance_find<objMessageBox>(0);
  ASSERT_NE(box, nullptr);
  // The question comes as type 2, the type the shortcut passes along with the callback.
  EXPECT_EQ(box->messageType, 2);
  // While it is shown, both the editor and the asset menu are without input.
  EXPECT_FALSE(builderSession.canUseEditor);
  EXPECT_FALSE(builderSession.canUseAssetMenu);
  // Emptied here so that a stopped sound found below must come from the answer or the step after
  // it.
  gm::audio::clearRecord();
  // Runs the stored callback directly, in place of a click on the confirming button.
  gm::script_execute(box->script);
  // room_goto only asks for the change; the new room is current after the runner has gone on a
  // step.
  runner.step();
  EXPECT_EQ(gm::room(), 1);
  bool stopped = false;
  // Searches the whole record, because other sounds may be stopped in the same step and their
  // order is of no interest. The 18 has to match the loop sound in the shortcuts, as the room 1
  // above has to match the menu room.
  for (const auto& call : gm::audio::record())
    stopped |= call.function == "audio_stop_sound" && call.args[0] == gm::Value(18);
  EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace morvick
