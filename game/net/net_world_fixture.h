// The command tests' fixtures: lines run through the dispatcher against the
// small world, and the game's log opened in a folder of the test's own.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/net/net_session_restore.h"
#include "game/net/net_warn_limit.h"
#include "game/net/net_world_fake.h"

// Runs lines through the dispatcher, as received lines take it.
class NetWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::fill(std::begin(netCommandHandlers), std::end(netCommandHandlers), nullptr);
    registerNetCommandHandlers();
    netWorld = &world;
    netSession.incomingLines.clear();
    netSession.outgoingLines.clear();
    netSession.outgoingUnreliable.clear();
    netSession.role = 2;
    // The roles a lobby of an earlier test cached would outvote the role set here.
    netSession.markRolesDirty();
    // Each case sees its own warnings, whatever an earlier one wrote.
    netWarnLimiter.clear();
  }
  // Each call is a moment of its own: the warnings held back for a second
  // after one of their kind are written again.
  static void run(std::vector<std::string> lines) {
    netWarnLimiter.clear();
    netSession.incomingLines = std::move(lines);
    handleNetCommands();
  }
  FakeWorld world;

 private:
  // Declared after the world, so that it ends first and no hook is left
  // pointing at it. Besides the command layer's state, the game's level,
  // mode and clocks that the cases set, and the cached roles that the set-up
  // marks for working out afresh after it set the role: they go back first,
  // then the role, the reverse of the order in which they were changed.
  RestoreAtEnd<netWarnLimiter, netWorld, netAcknowledgePeer, netSetPlayerBase, netPeerHooks, netLevelSync,
               netTransfer, netSkeleton, netCommandHandlers, netPump, gameClocks.realClock,
               sessionMember<&NetSession::peerNamesChanged>, sessionMember<&NetSession::syncPhase>,
               sessionMember<&NetSession::event>, sessionMember<&NetSession::role>,
               sessionMember<&NetSession::network>, sessionMember<&NetSession::incomingLines>,
               sessionMember<&NetSession::outgoingLines>, sessionMember<&NetSession::outgoingLinesB>,
               sessionMember<&NetSession::outgoingReliable>, sessionMember<&NetSession::outgoingUnreliable>,
               stageLoadStatus, playMode.gameMode, currentLevel.levelNumber, gameClocks.gameClock,
               gameClocks.levelStartTime, sessionMember<&NetSession::hostDirty>,
               sessionMember<&NetSession::hostCached>, sessionMember<&NetSession::clientDirty>,
               sessionMember<&NetSession::clientCached>>
      kept_;
};

// The game's log, opened in a folder of the test's own, for the NETWARN lines.
class LoggedNetWorldTest : public NetWorldTest {
 protected:
  void SetUp() override {
    NetWorldTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() /
              ("zarn_net_log_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    closeLogs();
    openLogs(folder_);
  }
  void TearDown() override {
    closeLogs();
    std::filesystem::remove_all(folder_);
    NetWorldTest::TearDown();
  }
  std::string logText() {
    closeLogs();
    std::ifstream in(folder_ / "log.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    openLogs(folder_);
    return text;
  }

 private:
  std::filesystem::path folder_;
};
