// A scene played headless from script files: the queue's timing, the talk
// that holds it and the exit that ends it, as the world update runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/sound_system.h"
#include "game/core/test_support.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/hud/hud_services.h"
#include "game/objects/machine.h"
#include "game/world/player.h"
#include "game/world/speech_bubble.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"
#include "platform/win32/test_folder.h"

namespace {

class HeadlessScene : public ::testing::Test {
 protected:
  void SetUp() override {
    createWorldLists();
    SoundSystem::resetState();
    sceneScript.reset();
    gameClocks.gameClock = 10000;
    gameClocks.frameStep = 1000.0 / 60;
    std::filesystem::current_path(folder.path());
    std::filesystem::create_directories("data/scripts");
    hero = new sPlayer();
    hero->sceneName = "HERO";
    players.push_back(std::unique_ptr<sPlayer>(hero));
  }
  void TearDown() override {
    std::filesystem::current_path(old);
    sceneScript.reset();
    zarn::testing::clearWorld();
    SoundSystem::resetState();
  }
  static void script(const std::string& name, const std::string& text) {
    std::ofstream("data/scripts/" + name + ".ssc") << text;
  }
  // One frame of the world update's scene step.
  void frame(bool press = false) {
    gameClocks.gameClock += gameClocks.frameStep;
    hero->controls.fields[Controls::kConfirmPressed] = press;
    hero->controls.fields[Controls::kConfirmBefore] = false;
    if (sceneScript.sceneActive) runSceneActions();
  }
  static bool logged(const std::string& line) {
    const auto& m = debugOverlay.messages();
    return std::any_of(m.begin(), m.end(), [&](const DebugMessage& d) { return d.text == line; });
  }

  win32::testing::TestFolder folder;
  std::filesystem::path old = std::filesystem::current_path();
  sPlayer* hero = nullptr;
  platform_testing::Restore<double, double> clocks_{gameClocks.gameClock,
                                                    gameClocks.frameStep};  // as the test found them
};

TEST_F(HeadlessScene, TimesTalkAndTheDryRunExit) {
  script("walk",
         "HERO|move|0|0|idle|3|0|200\n"        // at once; stops 200 ms later
         "HERO|talk|50|0|scene.hello|0|0\n"    // 50 ms in
         "HERO|setvisible|100|0|hide|0|0\n");  // 100 ms after the talk, held by it
  script("other", "HERO|setvisible|0|0|x|1|0\n");
  sceneScript.load("walk");
  sceneScript.load("other");  // ignored: a scene plays
  ASSERT_EQ(sceneScript.sceneCommands.size(), 3u);
  hero->visible = true;
  runSceneActions();  // the frame of the load: the move is due
  EXPECT_TRUE(logged("scene: set actor velocity: 3, 0"));
  EXPECT_FALSE(hero->isBubbleTyping());
  while (gameClocks.gameClock < 10050) frame();
  frame();
  ASSERT_TRUE(hero->isBubbleTyping());
  ASSERT_EQ(sceneTalkers, std::vector<sObj*>{hero});
  const double held = sceneScript.sceneCommands.back().time;
  // The end of the move runs while the bubble is up; the rest waits.
  int talkFrames = 0;
  while (gameClocks.gameClock < 10250) {
    frame();
    ++talkFrames;
  }
  EXPECT_TRUE(logged("scene: set actor velocity: 0, 0"));
  EXPECT_TRUE(hero->visible);
  frame(true);  // the first press reveals the whole text
  ++talkFrames;
  EXPECT_TRUE(hero->isBubbleTyped());
  frame(false);
  ++talkFrames;
  frame(true);  // the second closes it
  ++talkFrames;
  EXPECT_FALSE(hero->isBubbleTyped());
  EXPECT_NEAR(sceneScript.sceneCommands.back().time, held + talkFrames * gameClocks.frameStep, 1e-6);
  while (hero->visible && gameClocks.gameClock < 20000) frame();
  EXPECT_FALSE(hero->visible);
  EXPECT_TRUE(sceneScript.sceneActive);  // the queue just ran dry
  EXPECT_FALSE(sceneTalkers.empty());
  frame();  // one frame later: the "nil" exit
  EXPECT_FALSE(sceneScript.sceneActive);
  EXPECT_TRUE(sceneTalkers.empty());
}

// An actor a scene creates is a machine built as the level's are: it has its
// body and its own scene name, so the scene's next line finds it by name and
// a second create places it rather than making another.
TEST_F(HeadlessScene, ACreatedActorIsFoundByItsNameAfterwards) {
  script("arrive",
         "ZEN|create|0|0|x|10|0\n"
         "ZEN|move|10|0|idle|3|0|200\n"
         "ZEN|create|20|0|x|12|0\n");
  sceneScript.load("arrive");
  for (int n = 0; n < 3 && !sceneScript.sceneCommands.empty(); ++n) frame();
  std::vector<Machine*> zens;
  for (sObj* o : worldLists.looseObjects)
    if (auto* m = dynamic_cast<Machine*>(o); m && m->machineKind == 27) zens.push_back(m);
  ASSERT_EQ(zens.size(), 1u);
  EXPECT_NE(zens[0]->body, nullptr);
  EXPECT_EQ(zens[0]->sceneName, "ZEN");
  EXPECT_EQ(zens[0]->motionFlags, 1);  // a placed object's flag word
  EXPECT_TRUE(logged("scene: set actor velocity: 3, 0"));
  EXPECT_FALSE(logged("scene: failed to find actor for string idle"));
}

TEST_F(HeadlessScene, AMissingScriptPlaysTheFallback) {
  script("fallback", "HERO|setvisible|0|0|x|0|0\nnil|exit|0|0|nil|0|0\n");
  hero->visible = true;
  sceneScript.load("nothing_here");
  ASSERT_TRUE(sceneScript.sceneActive);
  runSceneActions();
  EXPECT_FALSE(hero->visible);
  EXPECT_FALSE(sceneScript.sceneActive);  // the exit and its fade in one frame
}

// A line for an actor the scene does not hold names the actor it looked for.
TEST_F(HeadlessScene, AMissingActorIsNamedInTheOverlay) {
  script("lost", "NOBODY|setanim|0|0|idle|0|0\n");
  sceneScript.load("lost");
  ASSERT_TRUE(sceneScript.sceneActive);
  runSceneActions();
  EXPECT_TRUE(logged("scene: failed to find actor for string NOBODY"));
  EXPECT_FALSE(logged("scene: failed to find actor for string idle"));
}

}  // namespace
