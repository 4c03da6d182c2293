/*
 * Drives the tutorial controller through simulated frames and checks what it leaves in the
 * builder, the editor settings and the audio record. Many of the tests enter with a short list of
 * hand-made steps, press keys or advance between frames, and compare what was logged with frame
 * numbers; others use the script's own steps to cover starting and leaving. Room 1 is the menu
 * room and room 2 the builder room. Settings, theme, session and menu stack are globals that
 * outlive a room, so a test sets them to values the tutorial must change and then checks both the
 * takeover and the return.
 */
#include "editor/tutorial/obj_tutorial.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_test_support.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/tutorial/tutorial_test_support.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/input.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using testsupport::dialogStep;
using testsupport::fn;
using testsupport::taskStep;

class TutorialTest : public testsupport::TutorialFixture {
 protected:
  // What every way into the tutorial leaves: the builder room in theme 1,
  // phase 0, with the tutorial holding the input and the builder's bars hidden.
  static void expectTutorialStarted() {
    EXPECT_EQ(gm::room(), 2);
    EXPECT_EQ(gm::instance_number<objTutorial>(), 1);
    EXPECT_EQ(themeCatalogue.selectedTheme, 1);
    EXPECT_EQ(themeCatalogue.selectedPhase, 0);
    EXPECT_FALSE(builderSession.canUseEditor);
    EXPECT_EQ(editorSettings.advancedMode, 0);
    const objBuilderGlobal* b = gm::instance_find<objBuilderGlobal>(0);
    // An ASSERT leaves only this helper, not the test that called it: with no builder the bar
    // checks below are skipped, the failure is recorded and the caller goes on.
    ASSERT_NE(b, nullptr);
    for (bool hidden :
         {b->hideBuilderBar, b->hideBrushMenu, b->hideLayerBar, b->hideFavoritesBar, b->hideStartEndAreas})
      EXPECT_TRUE(hidden);
  }
};

// Goes from the first room to the menu room.
class objToMenu : public gm::Object<objToMenu> {
 public:
  // The room changes at the end of the frame, so a runner started in room 0 needs one frame to
  // reach the menu room and a second before the menu has had a frame of its own.
  void step() override { gm::room_goto(1); }
};

// The builder reports to the tutorial through its links, and two flags on the builder gate the
// asset reports. Of the three placements the first has neither flag and is not counted, the second
// raises assetCount to 1, and the third raises it to 2 and is also the one kept in lastAssetID.
TEST_F(TutorialTest, TheBuilderTellsTheTutorialWhatTheUserDid) {
  objTutorial& t = enterTutorial({dialogStep()});
  EXPECT_EQ(t.depth, builder_->depth - 10);
  EXPECT_FALSE(builderSession.canUseEditor);
  // Refused or not, the attempts are told.
  builderAttemptPlay();
  builderAttemptSave();
  EXPECT_TRUE(t.clickedPlayChunk);
  EXPECT_TRUE(t.clickedSaveChunk);
  // A message box closing leaves the input to the tutorial.
  destroyMessage();
  EXPECT_FALSE(builderSession.canUseEditor);
  EXPECT_TRUE(builderSession.canUseAssetMenu);
  // Placed assets are counted and the last one kept, as the gates say.
  double last = -4;
  gm::with(*builder_, [&](gm::Instance&) {
    builderPlaceAsset(0, 0, -1, -1);
    builder_->tutorialCountAssets = true;
    builderPlaceAsset(16, 0, -1, -1);
    builder_->tutorialRegisterLastAsset = true;
    last = builderPlaceAsset(32, 0, -1, -1);
  });
  EXPECT_EQ(t.assetCount, 2);
  EXPECT_EQ(t.lastAssetID, last);
}

// The shared_ptr works as a probe for the steps' lifetime. Its only strong reference moves into
// the step's onEnd, and the test drops its own handle to the step, so from then on the weak_ptr
// stays alive only as long as the tutorial's list does.
TEST_F(TutorialTest, CreationTakesOverTheBuilderAndTheRoomsEndGivesItBack) {
  editorSettings.gridEnabled = 1;
  editorSettings.advancedMode = 1;
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> watch = alive;
  gm::Value held = dialogStep();
  held.setMember("onEnd", fn(held, [alive = std::move(alive)](std::span<gm::Value>) {}));
  objTutorial& t = enterTutorial({held, dialogStep()});
  held = gm::Value();
  EXPECT_TRUE(builderSession.tutorial);
  EXPECT_EQ(t.phase, 0);
  EXPECT_EQ(t.prevPhase, -1);
  EXPECT_EQ(t.prevPhaseHelper, -1);
  EXPECT_EQ(t.alarm_get(0), 1);
  EXPECT_EQ(t.soundAlarmTiles.member("horCount"), gm::Value(15));
  EXPECT_EQ(t.soundAlarmTiles.member("verCount"), gm::Value(10));
  EXPECT_EQ(t.currentCharacterSprites.member("left"), gm::Value(-4));
  EXPECT_EQ(t.currentCharacterSprites.member("right"), gm::Value(-4));
  EXPECT_TRUE(gm::array_equals(t.characterSpriteXOffset, gm::Value::array({-150, 100})));
  EXPECT_TRUE(gm::array_equals(t.characterSpriteYOffset, gm::Value::array({300, 300})));
  EXPECT_TRUE(gm::array_equals(t.startChunkSize, gm::Value::array({0, 0})));
  EXPECT_EQ(t.prevGridEnabled, 1);
  EXPECT_EQ(t.oldGridEnabled, 1);
  EXPECT_EQ(t.oldMode, 1);
  EXPECT_EQ(editorSettings.advancedMode, 0);
  EXPECT_FALSE(builderSession.canUseEditor);
  for (bool hidden : {builder_->hideBuilderBar, builder_->hideBrushMenu, builder_->hideLayerBar,
                      builder_->hideFavoritesBar, builder_->hideStartEndAreas})
    EXPECT_TRUE(hidden);
  // The steps switch the grid off; leaving the room early puts both back and
  // lets the steps go.
  editorSettings.gridEnabled = 0;
  // Three frames take the first step past its start, which covers two frames, so the room is left
  // from a step that is merely running and not from one that ends the tutorial itself.
  runner_->step(3);
  EXPECT_FALSE(watch.expired());
  gm::room_goto(1);
  runner_->step();
  EXPECT_EQ(gm::instance_number<objTutorial>(), 0);
  EXPECT_EQ(editorSettings.gridEnabled, 1);
  EXPECT_EQ(editorSettings.advancedMode, 1);
  EXPECT_TRUE(watch.expired());
}

TEST_F(TutorialTest, TheScriptsLastStepEndsTheTutorialInTheMenuRoom) {
  // The stack's id lives in a global. The scope guard destroys the stack and puts back -1 even
  // when an ASSERT returns early, so no later test sees a stale id.
  const platform_testing::AtScopeEnd cleanUp([&] {
    gm::ds_stack_destroy(mainMenuState.menuPhaseStack);
    mainMenuState.menuPhaseStack = -1;
  });
  editorSettings.gridEnabled = 1;
  editorSettings.advancedMode = 1;
  mainMenuState.menuPhaseStack = gm::ds_stack_create();
  // The stack must hold something beforehand, or the check that startTutorial empties it would
  // pass without any clearing. It is checked before the next frame because the clearing is done by
  // the call itself, not by the room change.
  gm::ds_stack_push(mainMenuState.menuPhaseStack, 5);
  // Leave from the menu room, as the main menu's button does.
  gm::Runner& runner = enterBuilder();
  gm::room_goto(1);
  runner.step();
  startTutorial();
  EXPECT_TRUE(gm::ds_stack_empty(mainMenuState.menuPhaseStack));
  runner.step();
  ASSERT_EQ(gm::room(), 2);
  objTutorial* t = gm::instance_find<objTutorial>(0);
  ASSERT_NE(t, nullptr);
  // With 101 steps the last index is 100, so advancing by 100 from phase 0 lands exactly on the
  // last step; 101 would lead out of the list and be ignored.
  ASSERT_EQ(t->phases.arrayLength(), 101u);
  EXPECT_EQ(t->phases.at(std::size_t{100}).member("sprite"), gm::Value(950));
  EXPECT_EQ(themeCatalogue.selectedTheme, 1);
  EXPECT_EQ(themeCatalogue.selectedPhase, 0);
  EXPECT_EQ(editorSettings.advancedMode, 0);
  // The grid is switched off by hand, as a dialog's start would do, so that the 1 expected at the
  // end can only come from the tutorial putting the old value back.
  editorSettings.gridEnabled = 0;
  // The last step's start goes to the menu room at the end of its first frame.
  forward(*t, 100);
  runner.step();
  EXPECT_EQ(gm::room(), 1);
  EXPECT_EQ(gm::instance_number<objTutorial>(), 0);
  EXPECT_EQ(editorSettings.gridEnabled, 1);
  EXPECT_EQ(editorSettings.advancedMode, 1);
}

TEST_F(TutorialTest, TheMainMenusButtonStartsItAndItsEndOpensTheMainMenu) {
  // The runner goes first, so the room's instances are gone before the menu stack they may use is
  // destroyed.
  const platform_testing::AtScopeEnd cleanUp([&] {
    runner_.reset();
    gm::ds_stack_destroy(mainMenuState.menuPhaseStack);
    mainMenuState.menuPhaseStack = -1;
  });
  editorSettings.gridEnabled = 1;
  editorSettings.advancedMode = 1;
  // Neither value matches what the tutorial selects, so theme 1 and phase 0 in
  // expectTutorialStarted show that the start really set them.
  themeCatalogue.selectedTheme = 3;
  themeCatalogue.selectedPhase = 2;
  mainMenuState.menuPhaseStack = gm::ds_stack_create();
  // The script's own list, its last step holding something the test watches.
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> watch = alive;
  // The phase source stays in a global after the room ends, so it must not own the watched pointer
  // itself. It shares a holder instead, and its first call moves the pointer out into the last
  // step's method. After that only the step keeps it alive, and the watch can expire while the
  // source still exists.
  auto handed = std::make_shared<std::shared_ptr<int>>(std::move(alive));
  tutorialPhaseSource = [handed](objTutorial& t) {
    gm::Value list = tutorialScriptPhases(t);
    gm::Value last = list.at(list.arrayLength() - 1);
    last.setMember("watched", fn(last, [held = std::move(*handed)](std::span<gm::Value>) {}));
    return list;
  };
  gm::room_clear_instances();
  gm::room_add_instance<objToMenu>(0);
  gm::room_add_instance<objMainMenu>(1);
  gm::room_add_instance<objBuilderGlobal>(2);
  gm::room_add_instance<testsupport::objCameraFollowsView>(2);
  runner_ = std::make_unique<gm::Runner>();
  runner_->start();
  gm::window_set_size(1280, 720);
  initCamera(1280, 720, false);
  runner_->step(2);
  ASSERT_EQ(gm::room(), 1);
  objMainMenu* menu = gm::instance_find<objMainMenu>(0);
  ASSERT_NE(menu, nullptr);
  gm::ds_stack_push(mainMenuState.menuPhaseStack, phase::settings);
  // The button's handler runs with the menu as the calling instance, as it would from the menu's
  // own event.
  gm::with(*menu, [menu](gm::Instance&) { menu->menuSelectButton(phase::mainMenu, 4); });
  ASSERT_TRUE(runner_->step()) << runner_->error();
  expectTutorialStarted();
  EXPECT_FALSE(watch.expired());
  // The last step's start goes back to the menu room: the builder's state is
  // put back, the steps go and the menu opens on its main page.
  editorSettings.gridEnabled = 0;
  objTutorial* t = gm::instance_find<objTutorial>(0);
  ASSERT_NE(t, nullptr);
  // From phase 0 an amount of the list's length less one reaches the last index whatever the
  // length is.
  forward(*t, t->phases.arrayLength() - 1.0);
  // The first frame runs the last step's start and ends in the menu room; the second gives the new
  // menu a frame before its page is checked.
  ASSERT_TRUE(runner_->step(2)) << runner_->error();
  EXPECT_EQ(gm::room(), 1);
  EXPECT_EQ(gm::instance_number<objTutorial>(), 0);
  EXPECT_EQ(editorSettings.gridEnabled, 1);
  EXPECT_EQ(editorSettings.advancedMode, 1);
  EXPECT_TRUE(watch.expired());
  menu = gm::instance_find<objMainMenu>(0);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->menuPhase, phase::mainMenu);
}

TEST_F(TutorialTest, TheFirstStartOffersYesStartsTheTutorial) {
  editorSettings.firstTimeEditor = true;
  editorSettings.advancedMode = 1;
  themeCatalogue.selectedTheme = 3;
  themeCatalogue.selectedPhase = 2;
  gm::Runner& runner = enterBuilder();
  const objMessageBox* box = gm::instance_find<objMessageBox>(0);
  ASSERT_NE(box, nullptr);
  // The box's script is what its yes answer runs. The test calls it directly and closes the box
  // itself afterwards, so no click has to be placed.
  gm::Value yes = box->script;
  yes();
  gm::ini_open("settings/Checks.ini");
  // The default is 1, so a missing file or key fails the check too; only a 0 that was written
  // passes.
  EXPECT_EQ(gm::ini_read_real("Checks", "FirstTimeEditor", 1), 0);
  gm::ini_close();
  destroyMessage();
  runner.step();
  expectTutorialStarted();
  EXPECT_EQ(gm::instance_number<objMessageBox>(), 0);  // no second offer
}

// The tutorial with each event it gets, the sounds its alarm starts and the
// texts its draw event draws noted in one list.
class objRecordingTutorial : public gm::Object<objRecordingTutorial, objTutorial> {
 public:
  // Static because the room creates the instance without arguments. It has to point at a live list
  // before the first event arrives, since the overrides write through it unchecked.
  static inline std::vector<std::string>* out = nullptr;
  void beginStep() override {
    out->push_back("begin step");
    objTutorial::beginStep();
  }
  void alarm(int index) override {
    out->push_back("alarm " + std::to_string(index));
    // The audio record covers the whole run, so only the calls added after this size belong to the
    // alarm. The third argument of audio_play_sound is its loop flag.
    const std::size_t before = gm::audio::record().size();
    objTutorial::alarm(index);
    const auto& calls = gm::audio::record();
    for (std::size_t i = before; i < calls.size(); ++i)
      if (calls[i].function == "audio_play_sound")
        out->push_back("sound " + gm::string(calls[i].args.at(0)) +
                       (calls[i].args.at(2).truthy() ? " loop" : ""));
  }
  void step() override {
    out->push_back("step");
    objTutorial::step();
  }
  void draw() override {
    out->push_back("draw");
    // The observer is set for the parent's draw alone and removed right after, so text that other
    // instances draw in the same frame stays out of the list.
    gm::graphics::setTextObserver([](const gm::graphics::DrawnText& d) { out->push_back("text " + d.text); });
    objTutorial::draw();
    gm::graphics::setTextObserver({});
  }
};

// Fixes the order of events within a frame. The start alarm was set to 1 on creation, so it rings
// on the first frame, between begin step and step. The typewriter adds one character before each
// draw, hence "H" and then "Hi"; the second start on frame 2 does not reset the typed length.
TEST_F(TutorialTest, AFrameRunsBeginStepThenTheStartAlarmThenStepThenDraw) {
  std::vector<std::string> order;
  objRecordingTutorial::out = &order;
  // The builder creates the tutorial through this link, so replacing it puts the recording
  // subclass in the room. It has to happen before enterTutorial.
  builderLinks.createTutorial = [](double depth) {
    gm::instance_create_depth<objRecordingTutorial>(0, 0, depth);
  };
  gm::Value s = dialogStep();
  s.setMember("onStart", fn(s, [&order](std::span<gm::Value>) { order.push_back("onStart"); }));
  objTutorial& t = enterTutorial({s});
  EXPECT_EQ(t.object_index(), objRecordingTutorial::index());
  order.clear();
  runner_->step();
  EXPECT_EQ(order, (std::vector<std::string>{"begin step", "alarm 0", "sound 0", "sound 18 loop", "step",
                                             "onStart", "draw", "text H"}));
  order.clear();
  runner_->step(2);
  // The first step begins again on frame 2; the alarm has rung once.
  EXPECT_EQ(order, (std::vector<std::string>{"begin step", "step", "onStart", "draw", "text Hi", "begin step",
                                             "step", "draw", "text Hi"}));
  // The instance and the step's onStart both refer to the local list, so the runner is torn down
  // while the list still exists, and only then is the pointer cleared.
  runner_.reset();
  objRecordingTutorial::out = nullptr;
}

// A step is new while phase differs from prevPhase, which lags two step events behind. On entry
// prevPhase is -1 for frames f+1 and f+2 and becomes 0 for f+3, so step 0 starts twice.
TEST_F(TutorialTest, StartActionsRunOnTheFramesTheStepIsNew) {
  // Step 1 moves on from inside its own start actions, as a handler does.
  gm::Value moving = logged(dialogStep(), 1);
  // The logging onStart is fetched before it is replaced and is captured by value, so the new
  // handler can still call it.
  const gm::Value logStart = moving.member("onStart");
  bool moved = false;
  moving.setMember("onStart", fn(moving, [&, logStart](std::span<gm::Value>) {
                     logStart();
                     if (moved) return;
                     moved = true;
                     objTutorial* t = gm::instance_find<objTutorial>(0);
                     t->forwardPhase();
                   }));
  objTutorial& t = enterTutorial({logged(dialogStep(), 0), moving, logged(taskStep(), 2)});
  const long f = runner_->frame();
  runner_->step(3);
  // Sound 0, then the looping typing sound, on the first frame only.
  EXPECT_EQ(played(),
            (std::vector<std::string>{"0@" + std::to_string(f + 1), "18+loop@" + std::to_string(f + 1)}));
  EXPECT_EQ(log, (std::vector<std::string>{std::to_string(0) + "@" + std::to_string(f + 1),
                                           std::to_string(0) + "@" + std::to_string(f + 2)}));
  // An advance outside the step event (the checkmark's click) is new on two frames.
  log.clear();
  forward(t);
  // Before this prevPhase and its helper are both 0. On f+4 step 1 starts and moves to 2, leaving
  // prevPhase 0 and the helper 2. On f+5 step 2 differs from 0 and starts; afterwards prevPhase is
  // 2, so f+6 starts nothing.
  runner_->step(3);
  // Step 1 moved on in its first start: step 2 is new on one frame only.
  EXPECT_EQ(log, (std::vector<std::string>{"1@" + std::to_string(f + 4), "2@" + std::to_string(f + 5)}));
  EXPECT_EQ(t.phase, 2);
}

TEST_F(TutorialTest, AConfirmOnTheFrameTheLastStepStartsIsIgnored) {
  int ends = 0;
  // The script's last step can only be made with the controller at hand, so the list comes from a
  // function that receives it.
  objTutorial& t = enterTutorialWith([&ends](objTutorial& self) {
    gm::Value last = testsupport::lastScriptStep(self);
    last.setMember("onEnd", fn(last, [&ends](std::span<gm::Value>) { ++ends; }));
    return gm::Value::array({dialogStep(), last});
  });
  // Two frames type both characters, so the Enter on the third finds the text complete and moves
  // on. One press earlier would only have completed the text.
  runner_->step(2);  // "Hi" typed out
  runner_->keyPress(gm::vk_enter);
  ASSERT_TRUE(runner_->step()) << runner_->error();
  ASSERT_EQ(t.phase, 1);
  gm::audio::clearRecord();
  // The last step's start leaves for the menu room; the confirm of that frame
  // has nowhere to go.
  runner_->keyPress(gm::vk_enter);
  ASSERT_TRUE(runner_->step()) << runner_->error();
  // From index 1 of a two-step list an advance would reach 2, outside the list. It is refused
  // before onEnd runs and before any sound starts.
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(played().empty());
  ASSERT_TRUE(runner_->step()) << runner_->error();
  EXPECT_EQ(gm::room(), 1);
  EXPECT_EQ(gm::instance_number<objTutorial>(), 0);
}

// The target is worked out twice: once to decide whether the step may be left, then again after
// onEnd, which may have changed forwardPhases. In "onEnd decides" 1 + 1 = 2 is allowed, onEnd sets
// 3 and the step goes to 4. In "onEnd leading out" 3 + 1 = 4 is allowed, onEnd runs and sets 5,
// and 8 lies outside the five steps, so phase stays 3.
TEST_F(TutorialTest, ForwardPhaseMovesByTheStepsOwnAmount) {
  struct Case {
    const char* name;
    double from;
    std::optional<double> forwardPhases;
    gm::Value amount;
    std::optional<double> setInOnEnd;
    double to;
  };
  const Case cases[] = {
      {"one on", 1, {}, {}, {}, 2},
      {"skips one", 1, 2, {}, {}, 3},
      {"goes back", 2, -1, {}, {}, 1},
      {"the amount wins", 1, 2, 1, {}, 2},
      {"onEnd decides", 1, {}, {}, 3, 4},
      {"the last step stays", 4, {}, {}, {}, 4},
      {"not before the first", 0, -1, {}, {}, 0},
      {"onEnd leading out", 3, {}, {}, 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> ends;
    std::vector<gm::Value> steps = {dialogStep(), dialogStep(), dialogStep(), dialogStep(), taskStep()};
    gm::Value& s = steps[static_cast<std::size_t>(c.from)];
    if (c.forwardPhases) s.setMember("forwardPhases", *c.forwardPhases);
    const std::optional<double> set = c.setInOnEnd;
    s.setMember("onEnd", gm::Value::method(s, [&ends, set](gm::Value& self, std::span<gm::Value> args) {
                  ends.push_back(gm::string(args[0]));
                  if (set) self.setMember("forwardPhases", *set);
                  return gm::Value();
                }));
    objTutorial& t = enterTutorial(steps);
    // The phase is set directly and no frame runs, so the start alarm has not rung and played()
    // holds only what the advance itself started. The values set below are all nonzero, true or
    // filled, so each reset shows.
    t.phase = c.from;
    t.currentTextLength = 7;
    t.checkmarkXOffset = 12;
    builder_->selectedObject = 1;
    builder_->selectedMultiAssets = true;
    builder_->selectedMultiAssetsThroughDuplication = true;
    gm::ds_list_add(builder_->multiSelectAssetList, 1);
    gm::ds_list_add(builder_->multiSelectAssetOrigCoords, 1);
    forward(t, c.amount);
    EXPECT_EQ(t.phase, c.to);
    // A step counts as left once its onEnd ran, even when the new amount then leads nowhere and
    // the phase does not change.
    const bool left = c.to != c.from || c.setInOnEnd;
    EXPECT_EQ(ends.size(), left ? 1u : 0u);
    if (left) {
      EXPECT_EQ(ends[0], gm::string(t.id()));
    }
    if (c.to == c.from) {
      // Nothing played; the leaving step ran its onEnd only when its first
      // amount led somewhere.
      EXPECT_TRUE(played().empty());
      // When the first amount already leads out, nothing is touched: the typed length and the
      // selection keep their values.
      if (!left) {
        EXPECT_EQ(t.currentTextLength, 7);
        EXPECT_EQ(builder_->selectedObject, 1);
      }
      continue;
    }
    // The typing sound starts only for a dialog.
    EXPECT_EQ(played().size(), c.to == 4 ? 0u : 1u);
    EXPECT_EQ(t.currentTextLength, 0);
    EXPECT_EQ(t.checkmarkXOffset, 0);
    EXPECT_EQ(builder_->selectedObject, 0);
    EXPECT_FALSE(builder_->selectedMultiAssets);
    EXPECT_FALSE(builder_->selectedMultiAssetsThroughDuplication);
    EXPECT_EQ(gm::ds_list_size(builder_->multiSelectAssetList), 0);
    EXPECT_EQ(gm::ds_list_size(builder_->multiSelectAssetOrigCoords), 0);
    runner_.reset();
  }
}

// Steps are compared by phase at frame time only. Going 0, 1, 0 between two frames plays the
// typing sound twice, once per dialog entered, but no start of step 1 is logged; step 0 then
// starts on the usual two frames.
TEST_F(TutorialTest, AStepGoneBackToBeginsAgain) {
  gm::Value back = logged(dialogStep(), 1);
  back.setMember("forwardPhases", -1);
  objTutorial& t = enterTutorial({logged(dialogStep(), 0), back});
  runner_->step(2);
  forward(t);
  runner_->step(2);
  log.clear();
  forward(t);
  gm::audio::clearRecord();
  const long f = runner_->frame();
  forward(t, 1);  // and on again, by the amount
  forward(t);
  EXPECT_EQ(played().size(), 2u);
  runner_->step(2);
  EXPECT_EQ(t.phase, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"0@" + std::to_string(f + 1), "0@" + std::to_string(f + 2)}));
}

TEST_F(TutorialTest, TheArrowBobsAndTheHintPulsesOnlyWhileTheStepShowsThem) {
  bool showHint = true;
  gm::Value s = dialogStep();
  s.setMember("arrow", true);
  s.setMember("arrowX", 0);
  s.setMember("arrowY", 0);
  s.setMember("arrowAngle", 0);
  // The condition is false throughout, yet the offsets below still move: it does not hold the bob.
  s.setMember("arrowCondition", gm::Value::method(s, [](gm::Value&, std::span<gm::Value>) { return false; }));
  s.setMember("placementHintPositions", gm::Value::array());
  s.setMember("showPlacementHintCondition",
              gm::Value::method(s, [&showHint](gm::Value&, std::span<gm::Value> args) {
                EXPECT_EQ(args.size(), 1u);
                return gm::Value(showHint);
              }));
  gm::Value quiet = dialogStep();
  quiet.setMember("arrow", false);
  objTutorial& t = enterTutorial({s, quiet});
  builderFrame = testsupport::quietBuilderFrame();
  std::vector<double> offsets, alphas;
  // 180 frames cover the hint's whole first cycle: 90 frames up (90 x 0.005 = 0.45), 80 down (80 x
  // 0.0025 = 0.2) to index 169, and the turn upward after it. Unlike the arrow, the hint is not
  // reset by the second start, so it rises without a break from index 0.
  for (int i = 0; i < 180; ++i) {
    ASSERT_TRUE(runner_->step()) << runner_->error();
    offsets.push_back(t.arrowOffset);
    alphas.push_back(t.placementHintAlpha);
  }
  // The first step begins again on the second frame: from there 0.5 a frame
  // up to 10 in 20 frames, down to 0 in 20, and again.
  EXPECT_DOUBLE_EQ(offsets[0], 0.5);
  EXPECT_DOUBLE_EQ(offsets[1], 0.5);
  EXPECT_DOUBLE_EQ(offsets[20], 10);
  EXPECT_DOUBLE_EQ(offsets[21], 9.5);
  EXPECT_DOUBLE_EQ(offsets[40], 0);
  EXPECT_DOUBLE_EQ(offsets[41], 0.5);
  // The hint's first rise is 0.005 a frame to 0.45, then it swings down to 0.25 by 0.0025.
  EXPECT_NEAR(alphas[0], 0.005, 1e-9);
  EXPECT_DOUBLE_EQ(alphas[89], 0.45);
  EXPECT_NEAR(alphas[90], 0.4475, 1e-9);
  EXPECT_DOUBLE_EQ(alphas[169], 0.25);
  EXPECT_NEAR(alphas[170], 0.2525, 1e-9);
  // A false condition holds the pulse; a step without an arrow holds the bob.
  showHint = false;
  const double alpha = t.placementHintAlpha;
  runner_->step(5);
  EXPECT_EQ(t.placementHintAlpha, alpha);
  forward(t);
  // A dialog's start sets arrowOffset to 0, and after an advance between frames it runs on two
  // frames. The 3.5 must be written after both, or the second would wipe it.
  runner_->step(2);
  t.arrowOffset = 3.5;
  runner_->step(5);
  EXPECT_EQ(t.arrowOffset, 3.5);
}

// The hover flag is good for one begin step: the first call uses it to block the builder's drawing
// and clears it, so the second call leaves canDrawSelectedAsset as it finds it.
TEST_F(TutorialTest, AHoverOnTheCheckmarkKeepsTheNextClickFromTheBuilder) {
  objTutorial& t = enterTutorial({dialogStep()});
  builder_->canDrawSelectedAsset = true;
  t.onCheckMark = true;
  gm::with(t, [&](gm::Instance&) { t.beginStep(); });
  EXPECT_FALSE(builder_->canDrawSelectedAsset);
  EXPECT_FALSE(t.onCheckMark);
  builder_->canDrawSelectedAsset = true;
  gm::with(t, [&](gm::Instance&) { t.beginStep(); });
  EXPECT_TRUE(builder_->canDrawSelectedAsset);
}

// Presence of checkCompletion decides, not its value: a 0 there still makes a task, while
// endUponCompletion alone leaves the step a dialog.
TEST_F(TutorialTest, AStepIsATaskExactlyWhenItHasACompletionTest) {
  gm::Value dialogWithTaskMembers = dialogStep();
  dialogWithTaskMembers.setMember("endUponCompletion", true);
  gm::Value bareTask = gm::Value::newStruct();
  bareTask.setMember("checkCompletion", 0);
  objTutorial& t = enterTutorial({dialogWithTaskMembers, bareTask});
  EXPECT_FALSE(t.tutorialIsPlayerTask());
  t.phase = 1;
  EXPECT_TRUE(t.tutorialIsPlayerTask());
}

}  // namespace
}  // namespace morvick
