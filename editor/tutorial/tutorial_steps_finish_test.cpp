// The closing lines and the last step: drawn on one frame, its start runs
// once and leaves for the menu room before the builder draws again.
#include <gtest/gtest.h>

#include <string>

#include "editor/builder/builder_frame.h"
#include "editor/builder/builder_links.h"
#include "editor/common/settings_values.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_steps_test_support.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

constexpr double kLast = 100;

// The tutorial, counting the frames it draws the last step on.
class objCountingTutorial : public gm::Object<objCountingTutorial, objTutorial> {
 public:
  static inline int lastStepDraws = 0;
  void draw() override {
    if (phase == kLast) ++lastStepDraws;
    objTutorial::draw();
  }
};

int builderDraws = 0;

class TutorialFinish : public testsupport::TutorialStepsFixture {
 protected:
  void SetUp() override {
    TutorialStepsFixture::SetUp();
    objCountingTutorial::lastStepDraws = 0;
    builderDraws = 0;
    builderLinks.createTutorial = [](double depth) {
      gm::instance_create_depth<objCountingTutorial>(0, 0, depth);
    };
  }
};

TEST_F(TutorialFinish, TheLastStepIsDrawnOnceItsStartRunsOnceAndTheBuilderIsNotDrawnAgain) {
  editorSettings.gridEnabled = 1;
  editorSettings.advancedMode = 1;
  objTutorial& t = enterScript();
  int starts = 0, ends = 0;
  gm::Value last = t.phases.at(kLast);
  const gm::Value leave = last.member("onStart");
  last.setMember("onStart", gm::Value::method(last, [&starts, leave](gm::Value&, std::span<gm::Value> args) {
                   EXPECT_TRUE(args.empty());
                   ++starts;
                   return leave.call(args);
                 }));
  // An end the last step does not have, counted: nothing may advance past it.
  last.setMember("onEnd", gm::Value::method(last, [&ends](gm::Value&, std::span<gm::Value>) {
                   ++ends;
                   return gm::Value();
                 }));
  last = gm::Value();
  forward(t, kLast - 1 - t.phase);
  ASSERT_TRUE(runner_->step(3)) << runner_->error();
  ASSERT_EQ(t.phase, kLast - 1);
  // A press shows the whole closing line; the next goes on.
  runner_->keyPress(gm::vk_enter);
  ASSERT_TRUE(runner_->step()) << runner_->error();
  ASSERT_EQ(t.phase, kLast - 1);
  builderFrame.builderDrawResizedSurface = [] { ++builderDraws; };
  editorSettings.gridEnabled = 0;
  runner_->keyPress(gm::vk_enter);
  ASSERT_TRUE(runner_->step()) << runner_->error();
  ASSERT_EQ(t.phase, kLast);
  EXPECT_EQ(objCountingTutorial::lastStepDraws, 1);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(builderDraws, 1);
  // The next frame takes the step up: its start leaves; the press of that
  // frame has no step to go to.
  runner_->keyPress(gm::vk_enter);
  ASSERT_TRUE(runner_->step()) << runner_->error();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(objCountingTutorial::lastStepDraws, 1);
  EXPECT_EQ(builderDraws, 1);
  EXPECT_EQ(gm::room(), 1);
  EXPECT_EQ(gm::instance_number<objTutorial>(), 0);
  EXPECT_EQ(gm::instance_number<objBuilderGlobal>(), 0);
  ASSERT_TRUE(runner_->step(3)) << runner_->error();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(builderDraws, 1);
  // What the tutorial saved at its start is back; the typing sound is off.
  EXPECT_EQ(editorSettings.gridEnabled, 1);
  EXPECT_EQ(editorSettings.advancedMode, 1);
  EXPECT_FALSE(gm::audio_is_playing(18));
}

}  // namespace
}  // namespace morvick
