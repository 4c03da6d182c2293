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

#include "game/core/log.h"
#include "game/net/net_world_fake.h"

// Runs lines through the dispatcher, as received lines take it.
class NetWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::fill(std::begin(netCommandHandlers), std::end(netCommandHandlers), nullptr);
    registerNetCommandHandlers();
    netWorld = &world;
    NetSession::incomingLines.clear();
    NetSession::outgoingLines.clear();
    NetSession::outgoingUnreliable.clear();
    foundRole_ = NetSession::role;
    NetSession::role = 2;
    // The roles a lobby of an earlier test cached would outvote the role set here.
    NetSession::markRolesDirty();
  }
  void TearDown() override {
    netWorld = nullptr;
    netAcknowledgePeer = nullptr;
    netSetPlayerBase = nullptr;
    netPeerHooks = {};
    netLevelSync = {};
    NetSession::syncPhase = 0;
    netTransfer = {};
    netSkeleton = {};
    NetSession::event = 0;
    NetSession::role = foundRole_;  // the role the case found, not one of its own
    NetSession::markRolesDirty();
    NetSession::incomingLines.clear();
    NetSession::outgoingLines.clear();
    NetSession::outgoingUnreliable.clear();
    std::fill(std::begin(netCommandHandlers), std::end(netCommandHandlers), nullptr);
  }
  static void run(std::vector<std::string> lines) {
    NetSession::incomingLines = std::move(lines);
    handleNetCommands();
  }
  FakeWorld world;

 private:
  int foundRole_ = 0;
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
