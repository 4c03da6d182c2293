/*
 * Plays the tutorial frame by frame with player tasks built as engine structs, and checks when a
 * task starts, when it counts as done and when it gives way to the next step. The tasks' handlers
 * write to a log and read their answer through a pointer, so a test changes the outcome between
 * frames by flipping a bool. After stepping the runner, the tests read the tutorial object, the
 * log and the played sounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/catalogue/catalogue.h"
#include "editor/common/number_helpers.h"
#include "editor/common/settings_values.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_test_support.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

using testsupport::dialogStep;
using testsupport::fn;

class TutorialTask : public testsupport::TutorialFixture {
 protected:
  // A task whose test gives what *done says; its calls go to the log.
  gm::Value task(const bool* done, const char* name = "task") {
    // The pointer is followed at each call, so the bool must outlive the frames that are run. The
    // name is copied into the handlers, since they are called after this function has returned.
    gm::Value s = gm::Value::newStruct();
    s.setMember("text", "Do it");
    const std::string n = name;
    s.setMember("onStart", fn(s, [this, n](std::span<gm::Value> args) {
                  EXPECT_EQ(args.size(), 1u);
                  log.push_back(n + " start");
                }));
    s.setMember("checkCompletion",
                gm::Value::method(s, [this, done, n](gm::Value&, std::span<gm::Value> args) {
                  EXPECT_EQ(args.size(), 1u);
                  log.push_back(n + " test");
                  return gm::Value(*done);
                }));
    return s;
  }
  static gm::Value whenTrue(gm::Value s, const char* member, const bool* flag) {
    s.setMember(member,
                gm::Value::method(s, [flag](gm::Value&, std::span<gm::Value>) { return gm::Value(*flag); }));
    return s;
  }
  std::size_t doneSounds() const {
    std::size_t n = 0;
    for (const std::string& p : played())
      if (p.rfind("23@", 0) == 0) ++n;
    return n;
  }
};

TEST_F(TutorialTask, TheFirstFrameStartsThenTestsAndCanLeaveAtOnce) {
  const bool yes = true, no = false;
  gm::Value first = task(&yes, "first");
  first.setMember("endUponCompletion", true);
  objTutorial& t = enterTutorial({first, task(&no, "second")});
  runner_->step();
  EXPECT_EQ(log, (std::vector<std::string>{"first start", "first test"}));
  EXPECT_EQ(t.phase, 1);
  // A task with endUponCompletion leaves on the branch that neither plays the sound nor sets
  // completedTask.
  EXPECT_EQ(doneSounds(), 0u);
  EXPECT_FALSE(t.completedTask);
  runner_->step();
  EXPECT_EQ(log.back(), "second test");
}

TEST_F(TutorialTask, DoneSlidesTheCheckmarkInWithASoundAndNotDoneSlidesItOut) {
  bool done = true;
  const bool yes = true;
  // The first step begins on two frames; a task entered from a handler's
  // advance begins on one.
  gm::Value leaver = task(&yes, "leaver");
  leaver.setMember("endUponCompletion", true);
  objTutorial& t = enterTutorial({leaver, task(&done), dialogStep()});
  runner_->step();
  // Clearing here, after the leaver's frame, leaves just the second task's sounds to be counted.
  gm::audio::clearRecord();
  const double in = gm::sprite_get_width(99) + 5;
  double expected = 0;
  std::vector<double> offsets, wanted;
  for (int i = 0; i < 12; ++i) {
    if (i == 6) done = false;
    if (i == 9) done = true;
    runner_->step();
    // The same ease is applied frame by frame from 0, so the offsets can be compared exactly.
    expected = ease(expected, done ? in : 0, 0.2, 3);
    offsets.push_back(t.checkmarkXOffset);
    wanted.push_back(expected);
    EXPECT_EQ(t.completedTask, done);
  }
  EXPECT_EQ(offsets, wanted);
  // done is true for frames 0 to 5, false for 6 to 8 and true from 9, which makes two changes to
  // done.
  EXPECT_EQ(doneSounds(), 2u);  // each change to done
  EXPECT_EQ(t.phase, 1);        // waiting for the checkmark
}

TEST_F(TutorialTask, ForcedAndConditionedEndsAndTheStepsOwnAmount) {
  struct Case {
    const char* name;
    bool done, endUponCompletion, force, condition;
    double to;
  };
  const Case cases[] = {
      {"done ends the task", true, true, false, false, 2},
      {"forced, not done", false, false, true, false, 2},
      {"condition: one on", false, false, false, true, 1},
      {"nothing yet", false, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool yes = true;
    gm::Value s = task(&c.done);
    // With an amount of 2, the phase reached tells the two ways on apart: a completed or forced
    // task goes to 2, while the condition goes to 1.
    s.setMember("forwardPhases", 2);
    if (c.endUponCompletion) s.setMember("endUponCompletion", true);
    if (c.force) s = whenTrue(s, "checkCompletionForce", &yes);
    if (c.condition) s = whenTrue(s, "nextPhaseCondition", &yes);
    objTutorial& t = enterTutorial({s, dialogStep(), dialogStep()});
    runner_->step();
    EXPECT_EQ(t.phase, c.to);
  }
}

TEST_F(TutorialTask, TheTimerAndTheGridOfTheTasksFirstFrame) {
  const bool no = false;
  editorSettings.gridEnabled = 1;
  objTutorial& t = enterTutorial({dialogStep(), task(&no)});
  runner_->step(2);
  // The dialogue step has turned the grid off; the task brings back the value kept from before.
  EXPECT_EQ(editorSettings.gridEnabled, 0);
  forward(t);
  runner_->step();
  EXPECT_EQ(t.timer, 0);
  EXPECT_EQ(editorSettings.gridEnabled, 1);
  // Only the first frame sets the grid.
  editorSettings.gridEnabled = 0;
  runner_->step(5);  // the click's second begin frame, then four more
  EXPECT_EQ(editorSettings.gridEnabled, 1);
  editorSettings.gridEnabled = 0;
  runner_->step(3);
  EXPECT_EQ(editorSettings.gridEnabled, 0);
  // The second begin frame put the timer back to 0, the four frames after it made 4, and these
  // three make 7.
  EXPECT_EQ(t.timer, 7);
}

TEST_F(TutorialTask, TheEnemyIdleCounterRunsOnlyOnTheEnemyPageBeforeAPlacement) {
  const bool no = false;
  objTutorial& t = enterTutorial({task(&no)});
  runner_->step(3);
  EXPECT_EQ(t.timerBeforeEnemyPlaced, 0);  // switched off
  t.registerTimerBeforeEnemyPlaced = true;
  assetCatalogue.selectedCategory = 2;
  // Equal counts mean nothing has been placed since the start, so each frame on page 2 adds one.
  t.startAssetCount = t.assetCount = 1;
  runner_->step(4);
  EXPECT_EQ(t.timerBeforeEnemyPlaced, 4);
  t.assetCount = 2;
  runner_->step();
  EXPECT_EQ(t.timerBeforeEnemyPlaced, 0);
  t.assetCount = 1;
  // These two frames raise the counter first, so the 0 below shows a reset by the page change.
  runner_->step(2);
  assetCatalogue.selectedCategory = 3;
  runner_->step();
  EXPECT_EQ(t.timerBeforeEnemyPlaced, 0);
  assetCatalogue.selectedCategory = 2;
  runner_->step(2);
  t.registerTimerBeforeEnemyPlaced = false;
  assetCatalogue.selectedCategory = 0;
  runner_->step(2);
  // Leaving page 2 would reset the counter if it were switched on; switched off, it stays at 2.
  EXPECT_EQ(t.timerBeforeEnemyPlaced, 2);
  assetCatalogue.selectedCategory = 0;
}

}  // namespace
}  // namespace morvick
