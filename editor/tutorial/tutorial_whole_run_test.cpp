// The whole tutorial, from the main menu's button to the menu again, driven
// as a user would: each frame acts on the step that is current, with a
// budget of frames per step, and the game's part played through its answer
// file. Then the saved chunk is loaded back in a new chunk's builder.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/chunk_resize.h"
#include "editor/builder/delete_assets.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/start_end_points.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/chunkfile/chunk_writer.h"
#include "editor/common/settings_values.h"
#include "editor/library/chunk_library.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_steps_test_support.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {
namespace fs = std::filesystem;

// Goes from the first room to the menu room.
class objToMenu : public gm::Object<objToMenu> {
 public:
  void step() override { gm::room_goto(1); }
};

constexpr long kFramesPerStep = 1000;

struct RunPlan {
  bool gameAnswers;    // "loadsuccess", or no answer at all
  bool moveSelection;  // the drag selection moved, or deleted
  double width, height;
  const char* name;
};

class TutorialWholeRun : public testsupport::TutorialStepsFixture {
 protected:
  void TearDown() override {
    chunkHeader.levelName.clear();
    if (gm::stackFromHandle(mainMenuState.menuPhaseStack)) gm::ds_stack_destroy(mainMenuState.menuPhaseStack);
    mainMenuState.menuPhaseStack = -1;
    TutorialStepsFixture::TearDown();
  }
  // The drill face selected with a click, its options window's destination
  // button, then a click three tiles to its right sets the anchor there.
  void chooseAnchor() {
    auto* face = gm::instance<objBuilderPlacedObject>(drill_);
    ASSERT_NE(face, nullptr);
    const double column = face->x / assetCatalogue.tileWidth, row = face->y / assetCatalogue.tileHeight;
    builder_->hoverAssetID = -4;
    pointAt(column, row);
    frames(static_cast<long>(builder_->hoverAssetCheckFrequency) + 1);
    ASSERT_EQ(builder_->hoverAssetID, drill_);
    runner_->mouseDown(gm::mb_left);
    frames();
    runner_->mouseUp(gm::mb_left);
    frames(20);
    ASSERT_GT(builder_->objectOptionsWindowWidth, 0);
    // Far from the chunk's top the window stands above the face (a click
    // below it would miss the window and let the face go); the button is
    // sought up its middle, since where it stands depends on the rows it offers.
    const double zoom = builderView.builderViewZoom, height = builder_->objectOptionsWindowHeight;
    const double x = (face->x + face->maskOriginXOffset + face->maskWidth * 8 - builderView.viewX) * zoom;
    const double top = (face->y + face->maskOriginYOffset - builderView.viewY) * zoom;
    ASSERT_GT(top - height, 0);
    for (double y = top - 24; y > top - height - 40 && !builder_->selectingAnchorPoint; y -= 6) clickAt(x, y);
    ASSERT_TRUE(builder_->selectingAnchorPoint);
    pointAt(column + 3, row);
    frames(2);
    runner_->mouseDown(gm::mb_left);
    frames();
    runner_->mouseUp(gm::mb_left);
  }
  static const objMessageBox* box() { return gm::instance_find<objMessageBox>(0); }
  static bool arrowShown(objTutorial& t) {
    bool shown = false;
    gm::with(t, [&](gm::Instance&) { shown = t.currentStep().member("arrowCondition")(t.id()).truthy(); });
    return shown;
  }
  // The floor cells under the start and end areas, as the builder's cursor
  // would fill them.
  void fillFloors() {
    gm::Value areas[2];
    asBuilder(
        [&] { areas[0] = getStartPointNoBuildCoordinates(), areas[1] = getEndPointNoBuildCoordinates(); });
    for (const gm::Value& r : areas) {
      const double row = r.at(std::size_t{3}).asReal() / assetCatalogue.tileHeight + 2;
      for (double x = r.at(std::size_t{0}).asReal(); x < r.at(std::size_t{2}).asReal();
           x += assetCatalogue.tileWidth)
        placeTile(x / assetCatalogue.tileWidth, row);
    }
  }
  // What the user does once, when a task's start actions have run.
  void act(objTutorial& t, const RunPlan& run) {
    const int k = static_cast<int>(t.phase);
    switch (k) {
      case 16:
        // Panning down with the arrow key.
        runner_->keyDown(gm::vk_down);
        frames(30);
        runner_->keyUp(gm::vk_down);
        break;
      case 18:
        for (int i = 0; i < 30; ++i) placeTile(2 + i % 15, 4 + i / 15);
        break;
      case 23:
        assetCatalogue.selectedCategory = 0;
        assetCatalogue.categorySelection.setAt(std::size_t{0}, 20);
        runner_->mouseMove(410, 300);
        runner_->keyDown(gm::vk_shift);
        frames();
        runner_->mouseDown(gm::mb_left);
        frames();
        runner_->mouseMove(470, 300);
        frames();
        runner_->mouseUp(gm::mb_left);
        runner_->keyUp(gm::vk_shift);
        break;
      case 26:
        for (int i = 0; i < 25; ++i) asBuilder([&] { deleteTile(2 + i % 15, 4 + i / 15, false); });
        break;
      case 30:
        // The five tiles the delete task left in row 5, selected with a
        // ctrl-drag, then deleted with the key or dragged three rows down.
        drag(gm::vk_control, 11, 4, 17, 6);
        ASSERT_TRUE(builder_->selectedMultiAssets);
        if (run.moveSelection) {
          drag(0, 14, 5, 14, 8);
        } else {
          runner_->keyPress(static_cast<int>(kDeleteKey));
          frames(2);
        }
        break;
      case 33: placeTile(20, 10); break;
      case 36:
        // The brush task's tile selected, copied and pasted with the brush
        // bar's icons, and dropped two rows lower.
        drag(gm::vk_control, 19, 9, 21, 11);
        ASSERT_TRUE(builder_->selectedMultiAssets);
        clickAt(1238, 455);
        clickAt(1238, 380);
        ASSERT_TRUE(builder_->didPaste);
        pointAt(20, 13);
        frames(2);
        runner_->mouseDown(gm::mb_left);
        frames();
        runner_->mouseUp(gm::mb_left);
        break;
      case 43:
        assetCatalogue.selectedCategory = 2;
        placeAsset(400, 32, 2, 8);
        break;
      case 46: drill_ = placeAsset(320, 320, 2, 10); break;
      case 50: chooseAnchor(); break;
      case 53: placeAsset(64, 320, 3, 16); break;
      case 58: clickAt(48, t.currentStep().member("arrowY").asReal()); break;
      case 60:
        // The name field, then the name typed.
        clickAt(200, t.currentStep().member("arrowY").asReal());
        frames();
        for (const char c : std::string(run.name)) {
          const int key = c == ' ' ? gm::vk_space : std::toupper(static_cast<unsigned char>(c));
          runner_->keyDown(key);
          runner_->typeText(std::string(1, c));
          frames();
          runner_->keyUp(key);
          frames();
        }
        break;
      case 62:
        asBuilder([&] {
          objBuilderGlobal* b = gm::instance_find<objBuilderGlobal>(0);
          b->selectedChunkWidth = run.width;
          b->selectedChunkHeight = run.height;
          resizeChunk();
        });
        break;
      case 65:
        // The start selector, then the grid's cell in column 0, row 1.
        clickAt(253, 309);
        ASSERT_EQ(builder_->chunkStartEndSelection, 1);
        clickAt(37, 186 + 17);
        break;
      case 70: clickAt(29 + 97 * 2 + 48, 425); break;
      case 79: fillFloors(); break;
      default: break;
    }
  }
  // Once the play line begins, every task before it has done its part of
  // the chunk and given back its gates; only the moved-selection flag stays
  // (the paste's drop sets it too), and only the bars the tutorial has shown
  // are shown.
  void checkBuilderBeforeThePlay(const RunPlan& run) {
    EXPECT_EQ(chunkHeader.levelName, run.name);
    EXPECT_EQ(chunkHeader.difficulty, 2);
    EXPECT_EQ(chunkHeader.chunkWidth, 2);
    EXPECT_EQ(chunkHeader.chunkHeight, run.height);
    const objBuilderGlobal& b = *builder_;
    for (bool gate : {b.tutorialCanMoveCamera,
                      b.tutorialCanPlace,
                      b.tutorialCanShiftDraw,
                      b.tutorialCanDelete,
                      b.tutorialCanMultiSelect,
                      b.tutorialCanUseBrush,
                      b.tutorialCanCopyPaste,
                      b.tutorialCanPlaceEnemy,
                      b.tutorialCanPlaceEnemyOnlyShieldFace,
                      b.tutorialCanOpenEnemyMenu,
                      b.tutorialCanSelectPlacedShieldFace,
                      b.tutorialCanPlaceLevelObjectOnlyLava,
                      b.tutorialCanOpenLevelObjectMenu,
                      b.tutorialCanSelectPlacedLava,
                      b.tutorialCanOpenSettingsMenu,
                      b.tutorialCannotUseSettingsMenu,
                      b.tutorialCanNameChunk,
                      b.tutorialCanResizeChunk,
                      b.tutorialCanSelectStartEnd,
                      b.tutorialCanSelectIntendedDifficulty,
                      b.tutorialCanPlayChunk,
                      b.tutorialForcePlayChunkFail,
                      b.tutorialCanSaveChunk,
                      b.tutorialCountTiles,
                      b.tutorialCountAssets,
                      b.tutorialRegisterLastAsset})
      EXPECT_FALSE(gate);
    EXPECT_TRUE(b.tutorialMovedMultiAssets);
    EXPECT_FALSE(b.hideBuilderBar);
    EXPECT_FALSE(b.hideBrushMenu);
    EXPECT_TRUE(b.hideLayerBar);
    EXPECT_TRUE(b.hideFavoritesBar);
    EXPECT_TRUE(b.hideStartEndAreas);
    EXPECT_FALSE(b.assetMenuOpen);
    EXPECT_FALSE(builderSession.canUseEditor);
  }

  // Hovers the checkmark for a frame, then clicks it.
  void clickCheckmark(objTutorial& t) {
    runner_->mouseMove(builderView.builderViewWidth - t.checkmarkXOffset + 2,
                       std::round(builderView.builderViewHeight / 2));
    frames();
    runner_->mouseDown(gm::mb_left);
    frames();
    runner_->mouseUp(gm::mb_left);
  }

  // The run from the main menu's button to the menu room again.
  void runTutorial(const RunPlan& run) {
    fs::create_directories(data_ / "settings");
    put(data_ / "settings" / "Settings.ini", "[Settings]\nAdvancedMode=1\nGrid=1\n");
    put(data_ / "settings" / "Checks.ini", "[Checks]\nFirstTimeEditor=0\n");
    const std::string settings = slurp(data_ / "settings" / "Settings.ini");
    const std::string checks = slurp(data_ / "settings" / "Checks.ini");
    editorSettings.advancedMode = 1;
    editorSettings.gridEnabled = 1;
    chunkHeader.difficulty = 1;
    linkChunkFilesToBuilder();
    linkLibraryToBuilder();
    builderSession.chunkThumbnailSize = gm::Value::array({53, 29});
    mainMenuState.menuPhaseStack = gm::ds_stack_create();
    gm::room_clear_instances();
    gm::room_add_instance<objToMenu>(0);
    gm::room_add_instance<objMainMenu>(1);
    gm::room_add_instance<objBuilderGlobal>(2);
    gm::room_add_instance<testsupport::objCameraFollowsView>(2);
    runner_ = std::make_unique<gm::Runner>();
    runner_->start();
    gm::window_set_size(1280, 720);
    initCamera(1280, 720, false);
    frames(2);
    ASSERT_EQ(gm::room(), 1);
    objMainMenu* menu = gm::instance_find<objMainMenu>(0);
    ASSERT_NE(menu, nullptr);
    gm::with(*menu, [menu](gm::Instance&) { menu->menuSelectButton(phase::mainMenu, 4); });
    frames();
    ASSERT_EQ(gm::room(), 2);
    builder_ = gm::instance_find<objBuilderGlobal>(0);
    ASSERT_NE(builder_, nullptr);

    const double checkmarkIn = gm::sprite_get_width(99) + 5;
    std::set<int> acted;
    bool requestShown = false;
    long stepBegan = runner_->frame();
    for (long turn = 0; turn < 20000; ++turn) {
      objTutorial* t = gm::instance_find<objTutorial>(0);
      if (t == nullptr) break;
      const int k = static_cast<int>(t->phase);
      if (visited_.empty() || visited_.back() != k) {
        visited_.push_back(k);
        stepBegan = runner_->frame();
        if (k == 71) {
          frames(2);
          checkBuilderBeforeThePlay(run);
        }
      }
      SCOPED_TRACE("step " + std::to_string(k));
      // A stuck step fails by its index, counted in frames however many an
      // action takes.
      ASSERT_LT(runner_->frame() - stepBegan, kFramesPerStep) << "step " << k << " did not end";
      // The game's part: it answers a request once it is written.
      const bool request = fs::exists(data_ / "communication" / "ed_play.comm");
      if (request && !requestShown) {
        requests_.emplace_back(k, slurp(data_ / "communication" / "ed_play.comm"));
        if (run.gameAnswers) put(data_ / "communication" / "game_playresponse.comm", "loadsuccess");
      }
      requestShown = request;
      if (!t->tutorialIsPlayerTask()) {
        // Enter, Space or a click, by turns; the clearing step goes by itself.
        if (t->currentStep().hasMember("clearChunk")) {
          frames();
        } else if (k % 3 == 2) {
          runner_->mouseMove(640, 200);
          runner_->mouseDown(gm::mb_left);
          frames();
          runner_->mouseUp(gm::mb_left);
          frames();
        } else {
          runner_->keyPress(k % 3 == 0 ? gm::vk_enter : gm::vk_space);
          frames();
        }
        continue;
      }
      if (t->prevPhase != t->phase) {
        frames();
        continue;
      }
      // A message with a button is confirmed with Enter.
      if (const objMessageBox* b = box(); b != nullptr) {
        if (b->messageType == 1 && b->canStep) runner_->keyPress(gm::vk_enter);
        frames();
        continue;
      }
      if (acted.insert(k).second) {
        act(*t, run);
        frames();
        continue;
      }
      // The play and save tasks: their bar button, once their arrow shows it.
      if ((k == 73 || k == 83) ? !t->clickedPlayChunk : k == 89 && !t->clickedSaveChunk) {
        if (arrowShown(*t)) {
          clickAt(48, t->currentStep().member("arrowY").asReal());
        }
        frames();
        continue;
      }
      if (t->completedTask && t->checkmarkXOffset >= checkmarkIn - 0.5) {
        clickCheckmark(*t);
        continue;
      }
      frames();
    }
    frames(2);
    // The menu room, the tutorial and the builder gone, with no sound left.
    EXPECT_EQ(gm::room(), 1);
    const objMainMenu* endMenu = gm::instance_find<objMainMenu>(0);
    ASSERT_NE(endMenu, nullptr);
    EXPECT_EQ(endMenu->menuPhase, phase::mainMenu);
    EXPECT_EQ(gm::instance_number<objTutorial>(), 0);
    EXPECT_EQ(gm::instance_number<objBuilderGlobal>(), 0);
    EXPECT_FALSE(gm::audio_is_playing(18));
    EXPECT_EQ(editorSettings.advancedMode, 1);
    EXPECT_EQ(editorSettings.gridEnabled, 1);
    EXPECT_TRUE(builderSession.tutorial);
    EXPECT_EQ(slurp(data_ / "settings" / "Settings.ini"), settings);
    EXPECT_EQ(slurp(data_ / "settings" / "Checks.ini"), checks);
  }

  // The visited steps as text, "a-b" for a run of consecutive steps.
  static std::string ranges(const std::vector<int>& steps) {
    std::string out;
    for (std::size_t i = 0; i < steps.size();) {
      std::size_t j = i;
      while (j + 1 < steps.size() && steps[j + 1] == steps[j] + 1) ++j;
      out += std::to_string(steps[i]) + (j > i ? "-" + std::to_string(steps[j]) : "") + " ";
      i = j + 1;
    }
    return out;
  }

  // A new chunk from the wizard opens the builder without the tutorial;
  // the saved chunk loads there with what the tutorial gave it.
  void loadSavedChunk(const RunPlan& run, double savedWidth, double savedHeight) {
    objMainMenu* menu = gm::instance_find<objMainMenu>(0);
    ASSERT_NE(menu, nullptr);
    menu->changeMenuPhase(1);
    frames();
    menu->chunkCreationSelectedSection = 5;
    runner_->keyPress(gm::vk_enter);
    frames(3);
    ASSERT_EQ(gm::room(), 2);
    builder_ = gm::instance_find<objBuilderGlobal>(0);
    ASSERT_NE(builder_, nullptr);
    EXPECT_FALSE(builderSession.tutorial);
    EXPECT_EQ(gm::instance_number<objTutorial>(), 0);
    chunkHeader.levelName.clear();
    chunkHeader.difficulty = 1;
    builderSession.startChunkVer = 0;
    bool loaded = false;
    asBuilder([&] { loaded = loadLevel("levelpieces/" + std::string(run.name) + ".zrlv"); });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(chunkHeader.levelName, run.name);
    EXPECT_EQ(chunkHeader.chunkWidth, savedWidth);
    EXPECT_EQ(chunkHeader.chunkHeight, savedHeight);
    EXPECT_EQ(builderSession.startChunkVer, 1);
    EXPECT_EQ(chunkHeader.difficulty, 2);
    bool drillWithAnchor = false, lava = false;
    gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& p) {
      if (p.category == 2 && p.categorySelection == 10 && p.anchorX != -1000 && p.anchorX != p.x)
        drillWithAnchor = true;
      if (p.category == 3 && p.categorySelection == 16) lava = true;
    });
    EXPECT_TRUE(drillWithAnchor);
    EXPECT_TRUE(lava);
    asBuilder([] { EXPECT_TRUE(checkStartEndPointPlacedTiles()); });
  }

  double drill_ = -4;
  std::vector<int> visited_;
  std::vector<std::pair<int, std::string>> requests_;
};

TEST_F(TutorialWholeRun, OneSectionWideThePlayLoadsTheChunk) {
  const RunPlan run{true, false, 1, 3, "Whole run"};
  runTutorial(run);
  if (HasFatalFailure()) return;
  EXPECT_EQ(ranges(visited_), "0-43 45-83 86-100 ");
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].first, 83);
  EXPECT_EQ(requests_[0].second, "levelpieces/Whole run.zrlv\r\nVADUDIVI");
  EXPECT_TRUE(fs::exists(data_ / "levelpieces" / "Whole run.zrlv"));
  EXPECT_TRUE(fs::exists(data_ / "chunkthumbnails" / "Whole run.png"));
  loadSavedChunk(run, 2, 3);
}

TEST_F(TutorialWholeRun, TwoByTwoTheGameNeverAnswers) {
  const RunPlan run{false, true, 2, 2, "Second run"};
  runTutorial(run);
  if (HasFatalFailure()) return;
  EXPECT_EQ(ranges(visited_), "0-43 45-62 64-100 ");
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].first, 83);
  EXPECT_EQ(requests_[0].second, "levelpieces/Second run.zrlv\r\nVADUDIVI");
  EXPECT_TRUE(fs::exists(data_ / "levelpieces" / "Second run.zrlv"));
  EXPECT_TRUE(fs::exists(data_ / "chunkthumbnails" / "Second run.png"));
  loadSavedChunk(run, 2, 2);
}

}  // namespace
}  // namespace morvick
