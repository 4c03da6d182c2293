#include "game/hud/scene_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/test_support.h"
#include "platform/testing/restore.h"
#include "platform/win32/test_folder.h"

namespace {

class SceneScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    sceneScript.reset();
    gameClocks.gameClock = 10000;
  }
  void TearDown() override {
    sceneScript.reset();
    sceneFade.duration = sceneFade.start = 0;
    sceneFade.fadingOut = sceneFade.fadingIn = sceneFade.returnAfterFadeOut = false;
    gameClocks.gameClock = 0;
  }
  struct Want {
    std::string actor;
    int kind;
    double time;
    std::string argument;
    int x, y, extra;
  };
  void expectQueue(const std::vector<Want>& want) {
    const auto& q = sceneScript.sceneCommands;
    ASSERT_EQ(q.size(), want.size());
    for (std::size_t i = 0; i < q.size(); ++i) {
      EXPECT_EQ(q[i].actor, want[i].actor) << i;
      EXPECT_EQ(q[i].kind, want[i].kind) << i;
      EXPECT_DOUBLE_EQ(q[i].time, want[i].time) << i;
      EXPECT_EQ(q[i].argument, want[i].argument) << i;
      EXPECT_EQ(q[i].x, want[i].x) << i;
      EXPECT_EQ(q[i].y, want[i].y) << i;
      EXPECT_EQ(q[i].extra, want[i].extra) << i;
    }
  }
};

TEST_F(SceneScripts, CommandWords) {
  struct Case {
    const char* word;
    int kind;
  };
  for (const Case c : {Case{"move", 0}, Case{"MoveSlowly", 0}, Case{"setanim", 2}, Case{"talk", 3},
                       Case{"sound", 4}, Case{"stopsound", 5}, Case{"create", 6}, Case{"play", 7},
                       Case{"playfx", 11}, Case{"exit", 8}, Case{"load", 9}, Case{"setvisible", 12},
                       Case{"charswap", 13}, Case{"SwapChar", 13}, Case{"dance", 14}, Case{"", 14}})
    EXPECT_EQ(sceneCommandKind(c.word), c.kind) << c.word;
}

TEST_F(SceneScripts, LinesAsATable) {
  sceneScript.parseScript(
      "// a comment line|move|0|0|a|1|1\r\n"
      "HERO|move|500|0|idle|8|0|1500\r\n"  // the first line: due at once, offset not added
      "\r\n\n"
      "HERO|talk|250|0|hello.key|0|0\n"
      "abcd\n"                                     // under 5 characters
      "HERO|talk|250|0|short|0\n"                  // 6 fields
      "||HERO||setanim|100|1|walk|1|0|7|99|100\n"  // runs of "|"; reference 1; fields past the 8th
      "ZAP|playfx|50|0|teleportout|3|4\n"
      "ZAP|sound|100|0|BEHOLD|0|0\n"  // after the generated set-visible
      "X|exit|3000|0|nil|0|0\n"
      "X|stopsound|10|0|BEHOLD| -12|+3x\n"
      "X|load|0|0|room|0|0\n"
      "ALEXIA|create|0|0|DALLY|0|0\n"
      "DALLY|move|0|40|nil|0|0\n");  // reference beyond the queue: now
  expectQueue({
      {"HERO", 0, 10000, "idle", 8, 0, 1500},
      {"HERO", 3, 10250, "hello.key", 0, 0, 0},
      {"HERO", 2, 10100, "walk", 1, 0, 7},
      {"ZAP", 11, 10150, "teleportout", 3, 4, 0},
      {"ZAP", 12, 10450, "teleportout", 0, 0, 0},
      {"ZAP", 4, 10550, "BEHOLD", 0, 0, 0},
      {"X", 10, 11550, "nil", 0, 0, 0},
      {"X", 8, 13550, "nil", 0, 0, 0},
      {"X", 5, 13560, "BEHOLD", -12, 3, 0},
      {"X", 9, 13560, "room", 0, 0, 0},
      {"ALEXIASCENE", 6, 13560, "DALLY", 0, 0, 0},
      {"DALLYSCENE", 0, 10000, "nil", 0, 0, 0},
  });
  EXPECT_EQ(sceneScript.sceneLoadMode, 1);
}

TEST_F(SceneScripts, TakingDueCommands) {
  sceneScript.sceneActive = true;
  sceneScript.sceneCommands = {{"A", 0, 10000, "idle", 2, 0, 400},
                               {"A", 3, 10000, "hi", 0, 0, 0},
                               {"B", 2, 10000, "walk", 0, 0, 0},
                               {"B", 4, 10600, "BEHOLD", 0, 0, 0}};
  std::vector<SceneCommand> out;
  takeDueSceneCommands(out, false);
  // The talk is the last of its frame; the move's end goes to the front.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].kind, 3);
  ASSERT_EQ(sceneScript.sceneCommands.size(), 3u);
  EXPECT_EQ(sceneScript.sceneCommands[0].kind, 1);
  EXPECT_DOUBLE_EQ(sceneScript.sceneCommands[0].time, 10400);
  EXPECT_EQ(sceneScript.sceneCommands[0].argument, "idle");
  // Paused (a bubble is up): the clock of the rest stands still, only the
  // end of the move runs.
  delayPendingSceneCommands(0.5);
  EXPECT_DOUBLE_EQ(sceneScript.sceneCommands[0].time, 10400);
  EXPECT_DOUBLE_EQ(sceneScript.sceneCommands[1].time, 10500);
  gameClocks.gameClock = 10500;
  out.clear();
  takeDueSceneCommands(out, true);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, 1);
  out.clear();
  takeDueSceneCommands(out, false);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, 2);
  gameClocks.gameClock = 11100;
  out.clear();
  takeDueSceneCommands(out, false);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(sceneScript.sceneActive);
  // One frame after the queue ran dry: the "nil" exit, and the scene ends.
  out.clear();
  takeDueSceneCommands(out, false);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].actor, "nil");
  EXPECT_EQ(out[0].kind, 8);
  EXPECT_EQ(out[0].argument, "nil");
  EXPECT_FALSE(sceneScript.sceneActive);
  // An explicit exit ends it in its frame, with what is left.
  sceneScript.sceneActive = true;
  sceneScript.sceneLoadMode = 1;
  sceneScript.sceneCommands = {{"", 8, 0, "", 0, 0, 0}, {"", 4, 99999, "", 0, 0, 0}};
  out.clear();
  takeDueSceneCommands(out, false);
  EXPECT_FALSE(sceneScript.sceneActive);
  EXPECT_EQ(sceneScript.sceneLoadMode, 0);
  EXPECT_TRUE(sceneScript.sceneCommands.empty());
}

TEST_F(SceneScripts, LoadingFilesAndTheFallback) {
  win32::testing::TestFolder folder;
  const auto old = std::filesystem::current_path();
  const platform_testing::AtScopeEnd cleanUp([&] { std::filesystem::current_path(old); });
  std::filesystem::current_path(folder.path());
  std::filesystem::create_directories("data/scripts");
  std::ofstream("data/scripts/one.ssc") << "A|setanim|0|0|walk|0|0\n";
  std::ofstream("data/scripts/two.ssc") << "B|setanim|0|0|run|0|0\n";
  std::ofstream("data/scripts/fallback.ssc") << "F|exit|0|0|nil|0|0\n";
  sceneScript.load("one");
  EXPECT_TRUE(sceneScript.sceneActive);
  sceneScript.load("two");  // ignored while one plays
  ASSERT_EQ(sceneScript.sceneCommands.size(), 1u);
  EXPECT_EQ(sceneScript.sceneCommands[0].argument, "walk");
  sceneScript.reset();
  sceneScript.load("missing");
  ASSERT_EQ(sceneScript.sceneCommands.size(), 2u);
  EXPECT_EQ(sceneScript.sceneCommands[1].actor, "F");
  sceneScript.reset();
  std::filesystem::remove("data/scripts/fallback.ssc");
  // The child runs the test again in a folder of its own: the logs go
  // where both know.
  const std::filesystem::path logs = std::filesystem::path(ZARN_HUD_FRAMES) / "scene_load_logs";
  std::filesystem::remove_all(logs);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::filesystem::create_directories(logs);
        closeLogs();
        openLogs(logs);
        sceneScript.load("missing");
        std::exit(3);
      },
      ::testing::ExitedWithCode(kFatalErrorStatus), "");
  const auto lines = zarn::testing::logMessages(win32::testing::TestFolder::read(logs / "log.txt"));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ERROR: scene load failed data/scripts/missing.ssc"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Exit game called."), 1);
}

// A scene room's load blacks the screen out until the scene's "play" lifts
// it; a scene that ends without one takes that fade with it, so the next
// scene starts clear. An exit's fade, which returns by itself, runs on.
TEST_F(SceneScripts, TheEndOfASceneLiftsTheFadeThatWaitsForIt) {
  const struct Row {
    const char* name;
    bool returning;
    float nextSceneLevel;
  } rows[] = {
      {"the load's fade that waits for the play", false, -1},
      {"the exit's fade that returns", true, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const platform_testing::AtScopeEnd cleanUp([&] { sceneScript.reset(); });
    sceneScript.sceneActive = true;
    sceneFade.duration = 1000, sceneFade.start = gameClocks.gameClock;
    sceneFade.fadingOut = true, sceneFade.fadingIn = false, sceneFade.returnAfterFadeOut = row.returning;
    std::vector<SceneCommand> due;
    takeDueSceneCommands(due, false);  // the queue ran dry: the scene ends
    ASSERT_FALSE(sceneScript.sceneActive);
    sceneScript.parseScript("ZEN|setanim|0|0|idle|0|0\n");
    sceneScript.sceneActive = true;
    EXPECT_FLOAT_EQ(sceneFade.level(gameClocks.gameClock + 1500), row.nextSceneLevel);
  }
}

TEST_F(SceneScripts, TheFadeLevels) {
  sceneFade.duration = 1000, sceneFade.start = 0;
  sceneFade.fadingOut = true, sceneFade.fadingIn = false, sceneFade.returnAfterFadeOut = true;
  EXPECT_FLOAT_EQ(sceneFade.level(500), 0.5f);
  EXPECT_FLOAT_EQ(sceneFade.level(1500), 1);
  EXPECT_FLOAT_EQ(sceneFade.level(2001), 1);  // beyond twice: now fading in
  EXPECT_TRUE(sceneFade.fadingIn);
  EXPECT_FLOAT_EQ(sceneFade.level(2501), 0.5f);
  EXPECT_FLOAT_EQ(sceneFade.level(3001), 0);  // clear: the fade is over
  EXPECT_FALSE(sceneFade.fadingIn);
  EXPECT_LT(sceneFade.level(3100), 0);
}

}  // namespace
