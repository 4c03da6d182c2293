// The host's start of a run from a run machine tells the client which level
// data to wait for: the new level's line goes on the skeleton queue with the
// next skeleton serial, as the level exit's line does.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/objects/machine.h"
#include "game/objects/object_services.h"
#include "game/render/drawable.h"
#include "game/render/start_splash.h"
#include "game/run/run_rules.h"
#include "game/world/machine_request.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {

std::vector<std::string> newLevelLines(const std::vector<std::string>& queue) {
  std::vector<std::string> found;
  for (const std::string& l : queue)
    if (l.rfind("rh ", 0) == 0) found.push_back(l);
  return found;
}

class RunStartLine : public ::testing::Test {
 protected:
  void SetUp() override {
    live.emplace(0, 10000);
    SoundSystem::resetState();
    gameGlobals.teleportInPending = false;
    // The host and its present partner, whose peer record is ready.
    for (int i = 0; i < 2; ++i) {
      auto* p = new sPlayer();
      p->setNumber(i);
      p->secondVisible = true;
      players.push_back(std::unique_ptr<sPlayer>(p));
    }
    netSession.role = 1;
    netSession.hostUserId = 1;
    netSession.peers = {NetPeer{}, NetPeer{}};
    netSession.peers[0].userId = 1;
    netSession.peers[1].userId = 2;
    netSession.peers[1].status = 1;
    netSession.skeletonSerial = 700;
    menuContainer.currentPage = 3;
    options.confirmSetting = 0;
    currentLevel.levelTransition = false;
  }
  void TearDown() override {
    machineRequest.clear();
    netSession.outgoingLinesB.clear();
    zarn::testing::clearWorld();
    SoundSystem::resetState();
  }
  std::optional<zarn::testing::LiveLevel> live;
  platform_testing::Restore<double> stageClock_{
      gameClocks.stageClock};  // the run start moves the stage's clock
  platform_testing::Restore<std::vector<NetPeer>, std::uint64_t, std::int32_t, int, int, int, bool,
                            std::int64_t, std::int32_t, std::int32_t>
      kept{netSession.peers,
           netSession.hostUserId,
           netSession.skeletonSerial,
           netSession.syncPhase,
           menuContainer.currentPage,
           options.confirmSetting,
           currentLevel.levelTransition,
           runCourse.runSeed,
           playMode.gameMode,
           currentLevel.levelNumber};
};

TEST_F(RunStartLine, TheHostsRunStartSendsTheNextSkeletonSerialOnTheSkeletonQueue) {
  Machine machine(180, 53);  // a run that needs no party page
  machineRequest.set(&machine, 1, 2);
  for (int i = 0; i < 3 && machineRequest.machine; ++i) runMachineRequest();
  ASSERT_EQ(machineRequest.machine, nullptr);
  EXPECT_TRUE(newLevelLines(netSession.outgoingLines).empty());
  const std::vector<std::string> lines = newLevelLines(netSession.outgoingLinesB);
  ASSERT_EQ(lines.size(), 1u);
  const std::string expected = "rh 0 1 " + std::to_string(playMode.gameMode) + " " +
                               std::to_string(currentLevel.levelNumber) + " 701 ";
  EXPECT_EQ(lines[0].substr(0, expected.size()), expected);
  EXPECT_EQ(netSession.skeletonSerial, 701);
}

// The host's loading screen of a run started from a run machine shows the
// party: both players running, the first player's background and colour,
// and for a run of retries how many it has.
TEST_F(RunStartLine, TheHostsLoadingScreenShowsThePartyAndARetryRunsCount) {
  platform_testing::Restore<bool, bool, bool, int, bool, int, std::u16string, int> screen{
      loadingScreen.finishing,      loadingScreen.started,     loadingScreen.justBegun,
      loadingScreen.characterIndex, loadingScreen.showCounter, loadingScreen.count,
      loadingScreen.counterText,    runState.retryCount};
  const platform_testing::AtScopeEnd noRunners([] { loadingScreen.setRunners(nullptr, nullptr); });
  const platform_testing::Restore<sPlayer*> first{worldLists.firstPlayer};
  players[0]->character = 3;
  players[1]->character = 1;
  for (sPlayer* p : players) p->drawable = std::make_unique<spineDraw::GameDrawable>();
  worldLists.firstPlayer = players[0];
  struct Case {
    const char* name;
    int kind;
    std::u16string counter;
  };
  const Case cases[] = {{"a run of retries", kMachineCasualTeleporter, u"x2"}, {"a run without", 53, u""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    currentLevel.levelNumber = 0;
    currentLevel.levelTransition = false;
    loadingScreen.finishing = true;  // the hub's loading screen is over
    loadingScreen.setRunners(nullptr, nullptr);
    loadingScreen.characterIndex = 0;
    Machine machine(180, c.kind);
    machineRequest.set(&machine, 1, 2);
    for (int i = 0; i < 3 && machineRequest.machine; ++i) runMachineRequest();
    ASSERT_EQ(machineRequest.machine, nullptr);
    EXPECT_EQ(menuContainer.currentPage, 153);
    EXPECT_EQ(loadingScreen.characterIndex, 3);
    EXPECT_NE(loadingScreen.runnerA, nullptr);
    EXPECT_NE(loadingScreen.runnerB, nullptr);
    EXPECT_EQ(loadingScreen.counterText, c.counter);
  }
}
}  // namespace
