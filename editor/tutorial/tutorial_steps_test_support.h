// Test support: the builder room with the tutorial's own steps, at a given
// window size, with the stand-in data's sprite sizes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editor/builder/builder_view.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_test_support.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/sprite.h"

namespace morvick::testsupport {

class TutorialStepsFixture : public TutorialFixture {
 protected:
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
    tutorial = true;
    selectedTheme = 1;
    selectedPhase = 0;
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
  // The step at a place counted from 1.
  static gm::Value at(const objTutorial& t, int place) {
    return t.phases.at(static_cast<std::size_t>(place - 1));
  }
  // A method of the step, called as the tutorial calls it.
  gm::Value call(objTutorial& t, int place, const char* member) {
    gm::Value out;
    gm::with(t, [&](gm::Instance&) { out = at(t, place).member(member)(t.id()); });
    return out;
  }
  // Makes the step at the place current, as an advance outside the step event
  // (the checkmark's click) does, and runs the two frames on which its start
  // actions run.
  void goTo(objTutorial& t, int place) {
    forward(t, place - 1 - t.phase);
    ASSERT_TRUE(runner_->step(2)) << runner_->error();
  }
};

}  // namespace morvick::testsupport
