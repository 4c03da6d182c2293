// With the builder locked, each tutorial gate alone lets its own action
// through, and without it the action does nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/copy_paste.h"
#include "editor/builder/delete_assets.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_steps_test_support.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

using testsupport::dialogStep;

// The stand-in sprites place the builder bar as the editor shows it.
class TutorialGateEffects : public testsupport::TutorialStepsFixture {
 public:
  gm::Runner& runner() { return *runner_; }
  objBuilderGlobal& builder() { return *builder_; }
  // The settings page open in full at the view's corner, as the settings
  // task leaves it; locked unless told otherwise.
  void openSettingsPage(bool locked = true) {
    // Setting the state directly keeps the gates that guard the way to this page out of the rows
    // that test its controls.
    builder_->hideBuilderBar = false;
    builder_->assetMenuOpen = true;
    // This overwrites whatever the row set before, so the row about the lock itself passes its own
    // value in.
    builder_->tutorialCannotUseSettingsMenu = locked;
    assetCatalogue.selectedCategory = 7;
    builder_->barXOffset = gm::sprite_get_xoffset(1);
    frames(2);
  }
  // The pointer rests on the cell for a frame before the button goes down, and the frame after the
  // release lets the builder see it up again.
  void press(int button, double column, double row) {
    pointAt(column, row);
    frames();
    runner_->mouseDown(button);
    frames(2);
    runner_->mouseUp(button);
    frames();
  }
  bool tileAt(double column, double row) { return tileGridCell(builderView.tileGrid, column, row).isArray(); }
  // No menu is opened: the entry goes into the page's own slot, so choose(2, 10) makes entry 10
  // current on page 2.
  static void choose(double category, double entry) {
    assetCatalogue.selectedCategory = category;
    assetCatalogue.categorySelection.setAt(static_cast<std::size_t>(category), entry);
  }
  static double placedObjects() { return gm::instance_number<objBuilderPlacedObject>(); }
  // Three tiles in row 10 drag-selected with tutorialCanMultiSelect on, which
  // is then put back as it was; false when nothing was selected.
  bool selectRow() {
    // The tiles fill columns 10 to 12 of row 10, and the control-drag from (9, 9) to (13, 11)
    // leaves a margin of one cell round them. The gate goes back before the return, so what the
    // row does next meets the value under test.
    const bool gate = builder_->tutorialCanMultiSelect;
    for (double c = 10; c <= 12; ++c) placeTile(c, 10);
    builder_->tutorialCanMultiSelect = true;
    drag(gm::vk_control, 9, 9, 13, 11);
    builder_->tutorialCanMultiSelect = gate;
    // A row that finds nothing selected shows nothing either way.
    EXPECT_TRUE(builder_->selectedMultiAssets) << "no selection to act on";
    return builder_->selectedMultiAssets;
  }
};

// Each row runs twice, with its gate on and then off, and its effect must return the same value as
// the gate. False is the passing answer in the second turn, so a setup that quietly failed would
// pass there too; the first turn, on the same setup, shows that the action can work.
TEST_F(TutorialGateEffects, EachGateAloneOpensItsActionAndNothingOpensItWithoutIt) {
  using B = objBuilderGlobal;
  // The pointer to member lets one loop set any of these gates. Rows may share a flag to test
  // separate uses of it, as the three tutorialCanMultiSelect rows do.
  struct Row {
    const char* gate;
    bool B::*flag;
    std::function<bool(TutorialGateEffects&, objTutorial&)> effect;
  };
  const std::vector<Row> rows = {
      {"tutorialCanMoveCamera", &B::tutorialCanMoveCamera,
       [](TutorialGateEffects& f, objTutorial&) {
         // From 0, a move downwards shows as a positive viewY whatever an earlier turn left
         // behind.
         builderView.viewY = 0;
         f.runner().keyDown(gm::vk_down);
         f.frames(5);
         f.runner().keyUp(gm::vk_down);
         f.frames();
         return builderView.viewY > 0;
       }},
      {"tutorialCanPlace", &B::tutorialCanPlace,
       [](TutorialGateEffects& f, objTutorial&) {
         choose(0, 20);
         f.press(gm::mb_left, 10, 10);
         return f.tileAt(10, 10);
       }},
      {"tutorialCanDelete", &B::tutorialCanDelete,
       [](TutorialGateEffects& f, objTutorial&) {
         choose(0, 20);
         // The helper lays the tile although tutorialCanPlace is not on for this row, so the right
         // press is the gated act.
         f.placeTile(10, 10);
         f.press(gm::mb_right, 10, 10);
         return !f.tileAt(10, 10);
       }},
      {"tutorialCanShiftDraw", &B::tutorialCanShiftDraw,
       [](TutorialGateEffects& f, objTutorial&) {
         choose(0, 20);
         // Column 12 is neither the start nor the end of the drag, so a tile there shows that the
         // line between was filled.
         f.drag(gm::vk_shift, 10, 10, 14, 10);
         return f.builder().didShiftDraw && f.tileAt(12, 10);
       }},
      {"tutorialCanMultiSelect", &B::tutorialCanMultiSelect,
       [](TutorialGateEffects& f, objTutorial&) {
         for (double c = 10; c <= 12; ++c) f.placeTile(c, 10);
         f.drag(gm::vk_control, 9, 9, 13, 11);
         return f.builder().selectedMultiAssets;
       }},
      // Moving and deleting a selection made while the gate was on, with the
      // gate as the row sets it.
      {"tutorialCanMultiSelect (moving)", &B::tutorialCanMultiSelect,
       [](TutorialGateEffects& f, objTutorial&) {
         if (!f.selectRow()) return false;
         // No key is held. The drag takes the middle tile four rows down, so the tile at (10, 10)
         // must arrive at (10, 14) and leave its old cell empty.
         f.drag(0, 11, 10, 11, 14);
         return f.tileAt(10, 14) && !f.tileAt(10, 10) && f.builder().tutorialMovedMultiAssets;
       }},
      {"tutorialCanMultiSelect (deleting)", &B::tutorialCanMultiSelect,
       [](TutorialGateEffects& f, objTutorial&) {
         if (!f.selectRow()) return false;
         f.runner().keyPress(static_cast<int>(kDeleteKey));
         f.frames(2);
         return !f.tileAt(10, 10) && !f.tileAt(11, 10) && !f.tileAt(12, 10);
       }},
      {"tutorialCanPlaceEnemy", &B::tutorialCanPlaceEnemy,
       [](TutorialGateEffects& f, objTutorial&) {
         choose(2, 2);
         f.press(gm::mb_left, 10, 6);
         return placedObjects() == 1;
       }},
      {"tutorialCanPlaceEnemyOnlyShieldFace", &B::tutorialCanPlaceEnemyOnlyShieldFace,
       [](TutorialGateEffects& f, objTutorial&) {
         // Another enemy stays refused.
         choose(2, 2);
         // The refused press comes first, while the count is still 0; entry 10 must then bring it
         // to exactly 1.
         f.press(gm::mb_left, 6, 6);
         if (placedObjects() != 0) return false;
         choose(2, 10);
         f.press(gm::mb_left, 10, 6);
         return placedObjects() == 1;
       }},
      {"tutorialCanPlaceLevelObjectOnlyLava", &B::tutorialCanPlaceLevelObjectOnlyLava,
       [](TutorialGateEffects& f, objTutorial&) {
         // Another level object of the theme stays refused.
         const gm::Value palette = getCategoryAssetArray(3);
         double other = -1;
         for (std::size_t i = 0; i < palette.arrayLength() && other < 0; ++i)
           if (palette.at(i).asReal() != 16) other = palette.at(i).asReal();
         // With no entry but 16, the refusal below would be tried with -1 and prove nothing, so
         // that case is reported.
         EXPECT_GE(other, 0) << "the theme has no other level object";
         choose(3, other);
         f.press(gm::mb_left, 4, 12);
         if (placedObjects() != 0) return false;
         choose(3, 16);
         f.press(gm::mb_left, 10, 12);
         return placedObjects() == 1;
       }},
      // A selected lava's bottom-right handle dragged two tiles out each way.
      {"tutorialCanPlaceLevelObjectOnlyLava (stretching)", &B::tutorialCanPlaceLevelObjectOnlyLava,
       [](TutorialGateEffects& f, objTutorial&) {
         auto* lava = gm::instance<objBuilderPlacedObject>(f.placeAsset(160, 192, 3, 16));
         if (lava == nullptr) return false;
         // Selecting by hand avoids the click that tutorialCanSelectPlacedLava guards, which is
         // another row's subject.
         f.builder().selectedObject = 1;
         f.builder().selectedObjectID = lava->id();
         const double width = lava->maskWidth, height = lava->maskHeight;
         // The inset puts the pointer a little inside the corner, on the handle: 5.5 rounded to 6
         // pixels at zoom 1, and 11 at other zooms.
         const double zoom = builderView.builderViewZoom, inset = gm::round(11 * (zoom == 1 ? 0.5 : 1));
         // Mask sizes count tiles of 16 units. With the left edge at 160, a width of 2, the view
         // at 0 and zoom 2, this gives (160 + 32) * 2 - 11 = 373.
         const double x = (lava->x + lava->maskOriginXOffset + width * 16 - builderView.viewX) * zoom - inset;
         const double y =
             (lava->y + lava->maskOriginYOffset + height * 16 - builderView.viewY) * zoom - inset;
         f.runner().mouseMove(x, y);
         f.frames();
         f.runner().mouseDown(gm::mb_left);
         f.frames();
         // At zoom 1 the pointer moves 36 pixels from a spot 6 inside the corner, so it ends 30
         // beyond it, within the second tile out.
         f.runner().mouseMove(x + 32 * zoom + 4, y + 32 * zoom + 4);
         f.frames(2);
         f.runner().mouseUp(gm::mb_left);
         f.frames();
         return lava->maskWidth > width && lava->maskHeight > height;
       }},
      {"tutorialCountTiles", &B::tutorialCountTiles,
       [](TutorialGateEffects& f, objTutorial& t) {
         f.placeTile(10, 10);
         f.placeTile(11, 10);
         // Two tiles laid and one deleted leave 1, so the count must go down as well as up.
         f.asBuilder([] { deleteTile(10, 10, false); });
         return t.tileCount == 1;
       }},
      {"tutorialCountAssets", &B::tutorialCountAssets,
       [](TutorialGateEffects& f, objTutorial& t) {
         // Positions are given in units, 16 to a tile: 160, 96 is column 10, row 6.
         f.placeAsset(160, 96, 2, 8);
         return t.assetCount == 1;
       }},
      {"tutorialRegisterLastAsset", &B::tutorialRegisterLastAsset,
       [](TutorialGateEffects& f, objTutorial& t) {
         const double id = f.placeAsset(160, 96, 2, 8);
         // -4 is the engine's value for no instance and also what lastAssetID starts as, so a
         // failed placement would otherwise look registered.
         return id != -4 && t.lastAssetID == id;
       }},
      {"tutorialCanSelectPlacedShieldFace", &B::tutorialCanSelectPlacedShieldFace,
       [](TutorialGateEffects& f, objTutorial&) {
         const double id = f.placeAsset(160, 96, 2, 10);
         f.builder().hoverAssetID = -4;
         f.pointAt(10, 6);
         // The wait is one frame longer than hoverAssetCheckFrequency, so a hover check falls
         // within it wherever the interval stood.
         f.frames(static_cast<long>(f.builder().hoverAssetCheckFrequency) + 1);
         if (id == -4 || f.builder().hoverAssetID != id) return false;
         // A click selects it.
         f.runner().mouseDown(gm::mb_left);
         f.frames();
         f.runner().mouseUp(gm::mb_left);
         f.frames();
         if (f.builder().selectedObjectID != id || f.builder().selectedObject < 0.5) return false;
         // Its options window opens over it.
         f.builder().objectOptionsWindowWidth = 0;
         f.frames(20);
         if (!(f.builder().objectOptionsWindowWidth > 0)) return false;
         // The window's destination button starts choosing the anchor. Near
         // the chunk's top the window hangs below the face; the button is
         // sought down its middle, since where it stands depends on the rows
         // the face offers.
         auto* face = gm::instance<objBuilderPlacedObject>(id);
         const double zoom = builderView.builderViewZoom, height = f.builder().objectOptionsWindowHeight;
         // maskWidth * 8 is half the mask's width in units, so x is the middle of the face on
         // screen.
         const double x =
             (face->x + face->maskOriginXOffset + face->maskWidth * 8 - builderView.viewX) * zoom;
         const double bottom =
             (face->y + face->maskOriginYOffset + face->maskHeight * 16 - builderView.viewY) * zoom;
         // Each try clicks 10 pixels further down until one starts the anchor choice or the
         // window's height is used up. A frame follows each change of the mouse, so press and
         // release are seen apart.
         for (double y = bottom + 24; y < bottom + height && !f.builder().selectingAnchorPoint; y += 10) {
           f.runner().mouseMove(x, y);
           f.frames();
           f.runner().mouseDown(gm::mb_left);
           f.frames();
           f.runner().mouseUp(gm::mb_left);
           f.frames();
         }
         if (!f.builder().selectingAnchorPoint) return false;
         // Then a click three tiles to the right sets it there.
         f.pointAt(13, 6);
         f.frames(2);
         f.runner().mouseDown(gm::mb_left);
         f.frames();
         f.runner().mouseUp(gm::mb_left);
         f.frames();
         return !f.builder().selectingAnchorPoint && face->anchorX != face->x;
       }},
      {"tutorialCanUseBrush", &B::tutorialCanUseBrush,
       [](TutorialGateEffects& f, objTutorial&) {
         choose(0, 20);
         f.builder().brushSize = 2;
         f.press(gm::mb_left, 10, 10);
         double tiles = 0;
         // The 5 by 5 search finds the block whichever side of the pointer the brush reaches to.
         // Size 2 must give 2 x 2 = 4 tiles, so a single tile fails too.
         for (double c = 8; c <= 12; ++c)
           for (double r = 8; r <= 12; ++r) tiles += f.tileAt(c, r) ? 1 : 0;
         return tiles == 4;
       }},
      {"tutorialCanCopyPaste", &B::tutorialCanCopyPaste,
       [](TutorialGateEffects& f, objTutorial&) {
         // Sounds of earlier turns are dropped, or an old copy sound would count for this one.
         gm::audio::clearRecord();
         f.runner().keyDown(gm::vk_control);
         f.frames();
         f.runner().keyPress('C');
         f.frames(2);
         f.runner().keyUp(gm::vk_control);
         f.frames();
         // Copying is heard, selection or not.
         for (const std::string& p : played())
           if (p.rfind("20@", 0) == 0) return true;
         return false;
       }},
      // The brush bar's copy icon and then its paste icon, on a selection.
      {"tutorialCanCopyPaste (icons)", &B::tutorialCanCopyPaste,
       [](TutorialGateEffects& f, objTutorial&) {
         // The copied list belongs to the session and can outlast a turn, so it is emptied before
         // and after. The result of copying is read before the second emptying.
         gm::ds_list_clear(builderSession.copiedAssetList);
         f.builder().didPaste = false;
         if (!f.selectRow()) return false;
         f.builder().hideBrushMenu = false;
         f.clickAt(1238, 455);
         const bool copied = !gm::ds_list_empty(builderSession.copiedAssetList);
         f.clickAt(1238, 380);
         gm::ds_list_clear(builderSession.copiedAssetList);
         return copied && f.builder().didPaste;
       }},
      {"tutorialCanSelectPlacedLava", &B::tutorialCanSelectPlacedLava,
       [](TutorialGateEffects& f, objTutorial&) {
         const double id = f.placeAsset(160, 192, 3, 16);
         const objBuilderPlacedObject* lava = gm::instance<objBuilderPlacedObject>(id);
         if (lava == nullptr) return false;
         // The start position is noted first, since the drag from column 10 to 14 shows as a
         // changed x.
         const double before = lava->x;
         f.builder().selectedObject = 0;
         f.pointAt(10, 12);
         f.frames();
         f.runner().mouseDown(gm::mb_left);
         f.frames();
         f.pointAt(14, 12);
         f.frames(2);
         f.runner().mouseUp(gm::mb_left);
         f.frames(2);
         return lava->x != before;
       }},
      // The bar's icons and its buttons, at 1280 x 720: enemies, level
      // objects; save, settings and play at its foot.
      {"tutorialCanOpenEnemyMenu", &B::tutorialCanOpenEnemyMenu,
       [](TutorialGateEffects& f, objTutorial&) {
         f.builder().hideBuilderBar = false;
         // The first click chooses the page, the second opens its menu.
         f.clickAt(48, 177);
         f.clickAt(48, 177);
         return f.builder().assetMenuOpen && assetCatalogue.selectedCategory == 2;
       }},
      {"tutorialCanOpenLevelObjectMenu", &B::tutorialCanOpenLevelObjectMenu,
       [](TutorialGateEffects& f, objTutorial&) {
         f.builder().hideBuilderBar = false;
         f.clickAt(48, 245);
         f.clickAt(48, 245);
         return f.builder().assetMenuOpen && assetCatalogue.selectedCategory == 3;
       }},
      {"tutorialCanSaveChunk", &B::tutorialCanSaveChunk,
       [](TutorialGateEffects& f, objTutorial& t) {
         f.builder().hideBuilderBar = false;
         f.clickAt(48, 408);
         return t.clickedSaveChunk;
       }},
      {"tutorialCanOpenSettingsMenu", &B::tutorialCanOpenSettingsMenu,
       [](TutorialGateEffects& f, objTutorial&) {
         f.builder().hideBuilderBar = false;
         f.clickAt(48, 544);
         return f.builder().assetMenuOpen && assetCatalogue.selectedCategory == 7;
       }},
      {"tutorialCanPlayChunk", &B::tutorialCanPlayChunk,
       [](TutorialGateEffects& f, objTutorial& t) {
         f.builder().hideBuilderBar = false;
         f.clickAt(48, 612);
         return t.clickedPlayChunk;
       }},
      {"tutorialForcePlayChunkFail", &B::tutorialForcePlayChunkFail,
       [](TutorialGateEffects& f, objTutorial&) {
         // This gate works by refusing. The chunk has a name and its start and end floors, and the
         // exact message is compared, so a refusal on other grounds does not pass.
         chunkHeader.levelName = "Gate";
         testsupport::putStartEndFloors();
         f.asBuilder([] { builderAttemptPlay(); });
         const objMessageBox* box = gm::instance_find<objMessageBox>(0);
         const bool refused = box != nullptr && box->message == "??tilesInGreenArea";
         // The header is shared between turns, so the name is taken out again.
         chunkHeader.levelName.clear();
         return refused;
       }},
      // The settings page's controls, at 1280 x 720, with the page locked:
      // the name field, the size grid's cell 4 x 3, the start selector, "hard".
      {"tutorialCanNameChunk", &B::tutorialCanNameChunk,
       [](TutorialGateEffects& f, objTutorial&) {
         f.openSettingsPage();
         f.clickAt(100, 91);
         return f.builder().clickedLevelName;
       }},
      {"tutorialCanResizeChunk", &B::tutorialCanResizeChunk,
       [](TutorialGateEffects& f, objTutorial&) {
         chunkHeader.chunkWidth = 5;
         chunkHeader.chunkHeight = 3;
         f.openSettingsPage();
         // Cells are 17 pixels apart and counted from 0, so the click lands at (88, 220). The
         // chunk was set to 5 x 3 above, so cell 4 x 3 asks for a change, and a message box is the
         // sign that it was accepted.
         f.clickAt(37 + 17 * 3, 186 + 17 * 2);
         return gm::instance_find<objMessageBox>(0) != nullptr;
       }},
      {"tutorialCanSelectStartEnd", &B::tutorialCanSelectStartEnd,
       [](TutorialGateEffects& f, objTutorial&) {
         f.openSettingsPage();
         f.builder().chunkStartEndSelection = 0;
         f.clickAt(253, 309);
         return f.builder().chunkStartEndSelection == 1;
       }},
      {"tutorialCanSelectIntendedDifficulty", &B::tutorialCanSelectIntendedDifficulty,
       [](TutorialGateEffects& f, objTutorial&) {
         chunkHeader.difficulty = 1;
         f.openSettingsPage();
         // The choices are 97 pixels apart, so x is 271, about the middle of the third, which
         // stands for difficulty 2.
         f.clickAt(29 + 97 * 2 + 48, 425);
         return chunkHeader.difficulty == 2;
       }},
      // The lock's sense is the other way: on, the page ignores a click.
      {"tutorialCannotUseSettingsMenu", &B::tutorialCannotUseSettingsMenu,
       [](TutorialGateEffects& f, objTutorial&) {
         chunkHeader.difficulty = 1;
         // The loop has already put the value under test here, and it is read back because
         // openSettingsPage writes the field again. Unlocked, the click sets difficulty 2 and the
         // row returns false, as the off turn expects.
         const bool locked = f.builder().tutorialCannotUseSettingsMenu;
         f.openSettingsPage(locked);
         f.clickAt(29 + 97 * 2 + 48, 425);
         return chunkHeader.difficulty == 1;
       }},
  };
  for (const Row& r : rows) {
    for (const bool on : {true, false}) {
      SCOPED_TRACE(std::string(r.gate) + (on ? " on" : " off"));
      themeCatalogue.selectedTheme = 1;
      themeCatalogue.selectedPhase = 0;
      objTutorial& t = enterTutorial({dialogStep()});
      // A first step begins on two frames, so the gate is changed once they are past and not
      // between them.
      frames(2);
      // The off turns mean something only while the builder is locked, so the test stops if it is
      // not.
      ASSERT_FALSE(builderSession.canUseEditor);
      builder_->*r.flag = on;
      EXPECT_EQ(r.effect(*this, t), on);
    }
  }
}

}  // namespace
}  // namespace morvick
