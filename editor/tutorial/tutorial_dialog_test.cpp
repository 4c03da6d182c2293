/*
 * Plays dialog steps through the runner frame by frame and checks the typed text, the presses that
 * finish or leave a step, the hidden grid, text given as a method and the clearing step. Each test
 * builds its steps as structs, hands them to enterTutorial and reads the state back from the
 * tutorial it returns. Sounds and clearing are counted from a start frame, which must be noted
 * before the first step that is to count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/builder/builder_place_asset.h"
#include "editor/builder/placed_object.h"
#include "editor/common/settings_values.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_test_support.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

using testsupport::dialogStep;
using testsupport::fn;
using testsupport::taskStep;

class TutorialDialog : public testsupport::TutorialFixture {
 protected:
  static gm::Value says(const char* text, double sprite = 505, bool onRight = false) {
    gm::Value s = dialogStep();
    s.setMember("text", text);
    s.setMember("sprite", sprite);
    s.setMember("onRight", onRight);
    return s;
  }
  // Frames on which the typing sound was stopped, counted from the tutorial's first.
  std::vector<long> typingStops(long first) const {
    // The result is 1-based: a stop on frame first itself gives 1. Stops recorded before first do
    // not count.
    std::vector<long> out;
    const auto& calls = gm::audio::record();
    for (std::size_t i = 0; i < calls.size(); ++i) {
      const gm::audio::Call& c = calls[i];
      // A stop right before the sound starts again is the restart's own.
      const bool restart = i + 1 < calls.size() && calls[i + 1].function == "audio_play_sound";
      if (c.function == "audio_stop_sound" && c.args.at(0) == gm::Value(18) && c.frame >= first && !restart)
        out.push_back(c.frame - first + 1);
    }
    return out;
  }
};

TEST_F(TutorialDialog, TheTypewriterShowsACharacterAFrameAndAColourTagAtOnce) {
  // The tag [$=red] is 7 of the 11 characters. With tags on, the length goes from 2 straight to
  // 11, so the cd behind the tag comes with it; with tags off, the same text takes 11 frames. Each
  // list ends with the full length twice, to show that it stays there.
  struct Case {
    const char* text;
    bool colourTags;
    std::vector<double> lengths;  // after each frame
  };
  const Case cases[] = {
      {"ab[$=red]cd", true, {1, 2, 11, 11}},
      {"ab[$=red]cd", false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11}},
      {"", false, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.colourTags ? " with tags" : ""));
    gm::Value s = says(c.text);
    s.setMember("useTextColors", c.colourTags);
    objTutorial& t = enterTutorial({s});
    const long first = runner_->frame() + 1;
    std::vector<double> lengths;
    for (std::size_t i = 0; i < c.lengths.size(); ++i) {
      runner_->step();
      lengths.push_back(t.currentTextLength);
    }
    EXPECT_EQ(lengths, c.lengths);
    // The sound stops from the frame the whole text shows.
    const std::vector<long> stops = typingStops(first);
    ASSERT_FALSE(stops.empty());
    // The last two lengths are equal, so the list size less one is the frame that first shows the
    // whole text: 3 for {1, 2, 11, 11}, and 1 for the empty text.
    EXPECT_EQ(stops.front(), static_cast<long>(c.lengths.size()) - 1);
  }
}

TEST_F(TutorialDialog, APressFirstShowsTheWholeTextThenMovesOn) {
  struct Case {
    const char* name;
    void (*press)(gm::Runner&);
  };
  const Case cases[] = {
      {"Enter", [](gm::Runner& r) { r.keyPress(gm::vk_enter); }},
      {"Space", [](gm::Runner& r) { r.keyPress(gm::vk_space); }},
      {"left button",
       [](gm::Runner& r) {
         r.mouseDown(gm::mb_left);
         // The button is let go within the three steps that follow, so the second press is a new
         // one and not the first still held.
         r.mouseUp(gm::mb_left, r.frame() + 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    objTutorial& t = enterTutorial({says("A long line of text"), says("Next")});
    runner_->step(2);
    c.press(*runner_);
    const long pressed = runner_->frame() + 1;
    runner_->step(3);
    EXPECT_EQ(t.phase, 0);
    EXPECT_EQ(t.currentTextLength, 19);
    EXPECT_EQ(typingStops(pressed).front(), 1);
    c.press(*runner_);
    runner_->step(2);
    EXPECT_EQ(t.phase, 1);
  }
  // A key held down counts on the frame it goes down only.
  objTutorial& t = enterTutorial({says("ab"), says("A long line of text"), says("Next")});
  // Three frames type ab in full, so Enter moves on at once. The 30 frames after it would let a
  // repeating key complete the 19 characters and reach phase 2.
  runner_->step(3);
  runner_->keyDown(gm::vk_enter);
  runner_->step(30);
  EXPECT_EQ(t.phase, 1);
}

TEST_F(TutorialDialog, DialogsHideTheGridAndTheNextTaskGivesItBack) {
  editorSettings.gridEnabled = 1;
  objTutorial& t =
      enterTutorial({says("a", 505, false), says("b", 950, true), says("c", 505, false), taskStep()});
  runner_->step();
  EXPECT_EQ(editorSettings.gridEnabled, 0);
  EXPECT_EQ(t.prevGridEnabled, 1);
  EXPECT_EQ(t.currentCharacterSprites.member("left"), gm::Value(505));
  EXPECT_EQ(t.currentCharacterSprites.member("right"), gm::Value(-4));
  // The second dialog begins with the grid already at 0. Saving that value again would lose the 1,
  // and the task would have nothing to give back.
  forward(t);
  runner_->step();
  // Only the speaker's side changes; the grid stays off and remembered.
  EXPECT_EQ(t.prevGridEnabled, 1);
  EXPECT_EQ(t.currentCharacterSprites.member("left"), gm::Value(505));
  EXPECT_EQ(t.currentCharacterSprites.member("right"), gm::Value(950));
  forward(t);
  runner_->step();
  EXPECT_EQ(t.currentCharacterSprites.member("left"), gm::Value(505));
  EXPECT_EQ(t.currentCharacterSprites.member("right"), gm::Value(950));
  EXPECT_EQ(editorSettings.gridEnabled, 0);
  forward(t);
  runner_->step();
  EXPECT_EQ(editorSettings.gridEnabled, 1);
}

TEST_F(TutorialDialog, ATextMethodIsCalledOnceAndTheStepKeepsItsText) {
  int calls = 0;
  gm::Value s = says("");
  s.setMember("text", gm::Value::method(s, [&calls](gm::Value&, std::span<gm::Value> args) {
                EXPECT_TRUE(args.empty());
                ++calls;
                return gm::Value("From a method");
              }));
  bool started = false;
  s.setMember("onStart", fn(s, [&started](std::span<gm::Value> args) {
                EXPECT_TRUE(args.empty());
                started = true;
              }));
  gm::Value back = says("x");
  back.setMember("forwardPhases", -1);
  objTutorial& t = enterTutorial({s, back});
  runner_->step(3);
  EXPECT_TRUE(started);
  EXPECT_EQ(calls, 1);
  // The returned string has replaced the method in the stored step, so beginning the step again
  // finds plain text and calls stays at 1.
  EXPECT_EQ(t.phases.at(std::size_t{0}).member("text"), gm::Value("From a method"));
  forward(t);
  runner_->step(2);
  forward(t);  // back to the first step, which begins again
  runner_->step(15);
  EXPECT_EQ(t.phase, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(t.currentTextLength, 13);
}

TEST_F(TutorialDialog, AClearingStepClearsBehindTheFlashAndEndsByItself) {
  gm::Value s = says("Clearing");
  s.setMember("clearChunk", true);
  long first = 0;
  std::vector<long> cleared;
  // first is captured by reference and gets its real value further down, before the frame on which
  // this handler runs. The placed objects must already be gone by then.
  s.setMember("onClearChunk", fn(s, [&](std::span<gm::Value> args) {
                EXPECT_EQ(args.size(), 1u);
                EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), 0);
                cleared.push_back(runner_->frame() - first + 1);
              }));
  // Entered from a handler's advance, so that it begins on one frame.
  gm::Value leaver = taskStep(true);
  leaver.setMember("endUponCompletion", true);
  objTutorial& t = enterTutorial({leaver, s, says("After")});
  runner_->step();
  gm::with(*builder_, [](gm::Instance&) { builderPlaceAsset(0, 0, -1, -1); });
  ASSERT_GT(gm::instance_number<objBuilderPlacedObject>(), 0);
  first = runner_->frame() + 1;
  // Presses do nothing here, not even show the text.
  for (long f = 1; f <= 39; f += 3) runner_->keyPress(f % 2 ? gm::vk_enter : gm::vk_space, first + f);
  runner_->mouseDown(gm::mb_left, first + 5);
  runner_->step(3);
  // Enter was pressed on the second of these frames. Had it counted, the 8 letters of Clearing
  // would show instead of 3.
  EXPECT_EQ(t.currentTextLength, 3);
  runner_->step(16);
  EXPECT_TRUE(cleared.empty());
  runner_->step();
  EXPECT_EQ(cleared, std::vector<long>{20});
  EXPECT_DOUBLE_EQ(t.clearChunkAlpha, 1);
  // The chunk is cleared on frame 20, at the flash's peak. Nineteen more make 39 with the step
  // still on, and frame 40 moves to phase 2, though the last key press was on frame 38.
  runner_->step(19);
  EXPECT_EQ(t.phase, 1);
  runner_->step();
  EXPECT_EQ(t.phase, 2);
  EXPECT_EQ(cleared.size(), 1u);
}

}  // namespace
}  // namespace morvick
