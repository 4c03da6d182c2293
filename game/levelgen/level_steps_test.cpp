// The steps around the generator: the effect refresh's pace, the players at
// a run's start, the start point of a level-start object.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "game/core/game_globals.h"
#include "game/fx/fx_test_support.h"
#include "game/level/level_services.h"
#include "game/level/spawn_entries.h"
#include "game/levelgen/level_loading.h"
#include "game/net/net_session_restore.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {

// A stand-in prototype that tells when the registry lets it go.
class MarkedPrototype : public spineDraw::GameDrawable {
 public:
  explicit MarkedPrototype(bool& gone) : gone_(gone) { gone_ = false; }
  ~MarkedPrototype() override { gone_ = true; }

 private:
  bool& gone_;
};

class RefreshLevelFx : public fx_testing::WithArt {
 protected:
  void TearDown() override {
    clearSkulls();
    WithArt::TearDown();
  }
  // A stand-in in a base effect's slot (one each level uses) and in another
  // effect's slot, to see the refresh unload them.
  void plant() {
    fxRegistry.prototypes[kBase] = std::make_unique<MarkedPrototype>(baseGone);
    fxRegistry.prototypes[kOther] = std::make_unique<MarkedPrototype>(otherGone);
  }
  // Unloaded, and the base effect loaded again from its art.
  bool refreshed() const {
    return baseGone && otherGone && fxRegistry.prototypes[kBase] && !fxRegistry.prototypes[kOther];
  }
  bool untouched() const { return !baseGone && !otherGone; }

  static constexpr std::size_t kBase = 46, kOther = 100;
  bool baseGone = false, otherGone = false;

 private:
  platform_testing::Restore<int, int> kept_{runLoadState.fxRefreshCalls, currentLevel.levelNumber};
};

TEST_F(RefreshLevelFx, TheEffectsAreReloadedOnlyAtTheHubOrWithTheSwapModifierEveryTwentyFirstCall) {
  clearSkulls();
  runLoadState.fxRefreshCalls = 0;
  currentLevel.levelNumber = 3;
  plant();
  for (int i = 0; i < 60; ++i) refreshLevelFx();
  EXPECT_TRUE(untouched());
  // Back at the hub the counter has long passed 20: the next call refreshes,
  // then twenty calls wait again.
  currentLevel.levelNumber = 0;
  refreshLevelFx();
  EXPECT_TRUE(refreshed());
  plant();
  for (int i = 0; i < 20; ++i) refreshLevelFx();
  EXPECT_TRUE(untouched());
  refreshLevelFx();
  EXPECT_TRUE(refreshed());
  // The swap modifier refreshes in a run's levels too.
  currentLevel.levelNumber = 4;
  setSkullsFromMask(1u << 13);
  plant();
  for (int i = 0; i < 20; ++i) refreshLevelFx();
  EXPECT_TRUE(untouched());
  refreshLevelFx();
  EXPECT_TRUE(refreshed());
}

TEST(SetLevelStartPoint, TakesTheMidpointOfTheSecondAndThirdPoints) {
  const platform_testing::AtScopeEnd cleanUp([&] { levelLoad = {}; });
  levelLoad = {};
  SpawnEntry entry;
  entry.outline = {{0, 0}, {4, 2}, {8, 6}};
  setLevelStartPoint(entry);  // three points: no start
  EXPECT_FALSE(levelLoad.explicitStart);
  entry.outline.push_back({0, 6});
  setLevelStartPoint(entry);
  EXPECT_TRUE(levelLoad.explicitStart);
  EXPECT_FLOAT_EQ(levelLoad.startX, 6);
  EXPECT_FLOAT_EQ(levelLoad.startY, 4);
}

class PrepareRunPlayers : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      auto* p = new sPlayer(&world, 30, 40, 0.1f, 1, -1, 2);
      p->setNumber(i);
      p->character = 2;
      players.push_back(std::unique_ptr<sPlayer>(p));
    }
    worldLists.firstPlayer = players[0];
    // A level loaded by an earlier test leaves its start point set, which
    // would move every rebuilt player there.
    playerStart.playerStartSet = false;
    runValues.resumedRun = directStartFlag = runState.retryFlag = runLoadState.campaignPlayersPrepared =
        false;
    playMode.gameMode = 0;
    runLoadState.pendingCurrency = 0;
    for (int& c : levelDesigner.startCharacters) c = -1;
  }
  void TearDown() override {
    players.clear();
    worldLists.firstPlayer = nullptr;
    worldLists.hud.clear();
  }
  platform_testing::Restore<bool, b2Vec2> start_{playerStart.playerStartSet, playerStart.playerStartPoint};
  platform_testing::Restore<bool, bool, bool, bool, int, int, std::int32_t, MaskedCounter> run_{
      runValues.resumedRun,
      directStartFlag,
      runState.retryFlag,
      runLoadState.campaignPlayersPrepared,
      playMode.gameMode,
      currentLevel.levelNumber,
      runLoadState.pendingCurrency,
      runCounters[4]};
  RestoreAtEnd<levelDesigner.startCharacters> characters_;
  b2World world{b2Vec2(0, -9.8f)};
};

TEST_F(PrepareRunPlayers, PlacesThePlayersAtTheHub) {
  const platform_testing::Restore<std::array<std::uint8_t, 44>, std::array<std::uint8_t, 44>> blocks{
      runRules.runCounterBlock, levelSnapshots.runBlock};
  runRules.runCounterBlock.fill(7);
  levelSnapshots.runBlock.fill(9);
  currentLevel.levelNumber = 0;
  prepareRunPlayers();
  // The run counters' block and the copy a retry would restore start again from zero.
  EXPECT_EQ(runRules.runCounterBlock, (std::array<std::uint8_t, 44>{}));
  EXPECT_EQ(levelSnapshots.runBlock, (std::array<std::uint8_t, 44>{}));
  EXPECT_EQ(players[0]->getPosition(), b2Vec2(10.5f, 23.5f));
  EXPECT_EQ(players[1]->getPosition(), b2Vec2(12.5f, 23.5f));
  EXPECT_EQ(players[2]->getPosition(), b2Vec2(12.5f, 23.5f));
  EXPECT_GE(runStart.runNumber[0], 0);
  EXPECT_LT(runStart.runNumber[0], 10000);
  EXPECT_EQ(runStart.runNumber[0], runStart.runNumber[1]);
  EXPECT_TRUE(worldLists.hud.built);

  directStartFlag = true;
  prepareRunPlayers();
  for (sPlayer* p : players) EXPECT_EQ(p->getPosition(), b2Vec2(63, 49.5f));
}

TEST_F(PrepareRunPlayers, GivesTheFirstTwoTheirHeldCharactersAndPaysThePendingCurrency) {
  currentLevel.levelNumber = 1;
  levelDesigner.startCharacters[0] = 4;  // slot 1 holds none: the player keeps its own
  levelDesigner.startCharacters[2] = 5;  // the third player is not one of the first two
  runLoadState.pendingCurrency = 25;
  const std::int32_t before = runCounters[4].value();
  prepareRunPlayers();
  EXPECT_EQ(players[0]->character, 4);
  EXPECT_EQ(players[0]->builtCharacter, 4);
  EXPECT_EQ(players[1]->character, 2);
  EXPECT_EQ(players[2]->character, 2);
  EXPECT_EQ(players[2]->builtCharacter, 2);
  EXPECT_EQ(runCounters[4].value(), before + 25);
  EXPECT_EQ(runLoadState.pendingCurrency, 0);
  // The players keep the places they had outside the hub.
  EXPECT_EQ(players[0]->getPosition(), b2Vec2(30, 40));
}

TEST_F(PrepareRunPlayers, LeavesRestoredRetriedLaterAndRepeatedCampaignLevelsAlone) {
  struct Case {
    const char* name;
    int level, mode;
    bool restored, retried, campaignPrepared;
  };
  for (const Case& c :
       {Case{"restored run", 1, 0, true, false, false}, Case{"retried level", 1, 0, false, true, false},
        Case{"level 2", 2, 0, false, false, false},
        Case{"campaign after its start", 1, 5, false, false, true}}) {
    SCOPED_TRACE(c.name);
    currentLevel.levelNumber = c.level;
    playMode.gameMode = c.mode;
    runValues.resumedRun = c.restored;
    runState.retryFlag = c.retried;
    runLoadState.campaignPlayersPrepared = c.campaignPrepared;
    levelDesigner.startCharacters[0] = 4;
    runLoadState.pendingCurrency = 7;
    prepareRunPlayers();
    EXPECT_EQ(players[0]->character, 2);
    EXPECT_EQ(runLoadState.pendingCurrency, 7);
  }
  runValues.resumedRun = runState.retryFlag = false;
  // The campaign prepares once after it starts.
  playMode.gameMode = 5;
  currentLevel.levelNumber = 1;
  runLoadState.campaignPlayersPrepared = false;
  prepareRunPlayers();
  EXPECT_EQ(players[0]->character, 4);
  EXPECT_TRUE(runLoadState.campaignPlayersPrepared);
}

}  // namespace
