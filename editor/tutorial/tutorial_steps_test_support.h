// Test support: the builder room with the tutorial's own steps, at a given
// window size, with the stand-in data's sprite sizes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_test_support.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/sprite.h"

namespace morvick::testsupport {

class TutorialStepsFixture : public TutorialFixture {
 protected:
  void TearDown() override {
    chunkHeader.levelName.clear();
    TutorialFixture::TearDown();
  }
  void SetUp() override {
    TutorialFixture::SetUp();
    // The builder bar's and the buttons' sprites place the arrows.
    std::filesystem::create_directories(program_ / "Sprites");
    std::filesystem::copy_file(std::filesystem::path(ZARN_EDITOR_DIR) / "Sprites" / "sprites.txt",
                               program_ / "Sprites" / "sprites.txt");
    gm::sprites::reset();
  }
  // The builder room with the script's steps, the window at width x height,
  // before the tutorial's first frame.
  objTutorial& enterScript(double width = 1280, double height = 720) {
    tutorialPhaseSource = tutorialScriptPhases;
    builderSession.tutorial = true;
    themeCatalogue.selectedTheme = 1;
    themeCatalogue.selectedPhase = 0;
    runner_.reset();
    runner_ = std::make_unique<gm::Runner>();
    runner_->start();
    gm::window_set_size(width, height);
    initCamera(width, height, false);
    runner_->step();
    EXPECT_EQ(gm::room(), 2);
    builder_ = gm::instance_find<objBuilderGlobal>(0);
    objTutorial* t = gm::instance_find<objTutorial>(0);
    EXPECT_NE(t, nullptr);
    return *t;
  }
  // The step at an index of the list (from 0, as the tutorial's phase counts).
  static gm::Value at(const objTutorial& t, double index) {
    return t.phases.at(static_cast<std::size_t>(index));
  }
  // A method of the step, called as the tutorial calls it.
  gm::Value call(objTutorial& t, double index, const char* member) {
    gm::Value out;
    gm::with(t, [&](gm::Instance&) { out = at(t, index).member(member)(t.id()); });
    return out;
  }
  // Makes the step at the index current, as an advance outside the step event
  // (the checkmark's click) does, and runs the two frames on which its start
  // actions run.
  void goTo(objTutorial& t, double index) {
    forward(t, index - t.phase);
    ASSERT_TRUE(runner_->step(2)) << runner_->error();
  }

 public:
  // Public, for tables of cases that act through the fixture.
  bool done(objTutorial& t, double index) { return call(t, index, "checkCompletion").truthy(); }
  bool arrow(objTutorial& t, double index) { return call(t, index, "arrowCondition").truthy(); }
  void asBuilder(const std::function<void()>& fn) {
    gm::with(*builder_, [&](gm::Instance&) { fn(); });
  }
  // A tile of entry 20 at the cell, counted while the builder counts.
  void placeTile(double column, double row) {
    asBuilder([&] {
      builderPlaceTile(column * assetCatalogue.tileWidth, row * assetCatalogue.tileHeight, 0, 20,
                       getAssetPropertiesMap(0, 20));
    });
  }
  // The placed object's id, or below 0 when nothing was placed.
  double placeAsset(double x, double y, double category, double entry) {
    double id = -4;
    asBuilder([&] { id = builderPlaceAsset(x, y, category, entry); });
    return id;
  }
  void frames(long n = 1) { ASSERT_TRUE(runner_->step(n)) << runner_->error(); }
  // A left click at a window position, a frame for each part of it.
  void clickAt(double x, double y) {
    runner_->mouseMove(x, y);
    frames();
    runner_->mouseDown(gm::mb_left);
    frames();
    runner_->mouseUp(gm::mb_left);
    frames();
  }
  // The pointer where the builder's cursor covers the cell (column, row).
  void pointAt(double column, double row) {
    runner_->mouseMove(
        (column * assetCatalogue.tileWidth + assetCatalogue.tileWidth / 2 - builderView.viewX) *
            builderView.builderViewZoom,
        (row * assetCatalogue.tileHeight - assetCatalogue.tileHeight / 2 - builderView.viewY) *
            builderView.builderViewZoom);
  }
  // A left drag from one cell to another through the cell halfway, with a key
  // held when one is given.
  void drag(int key, double c0, double r0, double c1, double r1) {
    pointAt(c0, r0);
    if (key != 0) runner_->keyDown(key);
    frames();
    runner_->mouseDown(gm::mb_left);
    frames();
    pointAt((c0 + c1) / 2, (r0 + r1) / 2);
    frames();
    pointAt(c1, r1);
    frames();
    runner_->mouseUp(gm::mb_left);
    if (key != 0) runner_->keyUp(key);
    frames(2);
  }
  // From the settings task with the button clicked, the frames until the
  // menu has slid open and the task has moved on by itself.
  void waitForTheSettingsMenu(objTutorial& t) {
    for (int frame = 0; frame < 200 && t.phase == 58; ++frame) frames();
    ASSERT_EQ(t.phase, 59);
  }
};

}  // namespace morvick::testsupport
