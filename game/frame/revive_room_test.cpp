// A revive machine in a room stepped headless through the world update: a
// player's use brings its downed partner back once and tells the peer once,
// and the peer's reader of that line finds the same giver.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/frame/chunk_room_harness.h"
#include "game/frame/net_world_binding.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/objects/object_services.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {
class ReviveRoom : public zarn::testing::ChunkRoom {
 protected:
  void SetUp() override {
    // The machines the level load makes number on from the machines every
    // earlier test made; started here, they stay clear of the id given below.
    Machine::machineCounter = 1000;
    ASSERT_NO_FATAL_FAILURE(loadRoom("revive.zrlv", zarn::testing::floorOnlyChunk()));
    revive = worldLists.looseObjects.push_back(std::make_unique<Revive>(
        physicsWorld, 1, false, std::vector<b2Vec2>{{9, 20}, {9, 14}, {11, 14}, {11, 20}}));
    revive->machineId = 9001;
    room->addObject(revive, 1);
    room->addObject(revive, 5);
    // The player numbers differ from the store ids, as in a real session.
    giver = addPlayer(4, 20);
    giver->setNumber(0);
    giver->userId = 76561198000000101LL;
    partner = addPlayer(16, 20);
    partner->setNumber(1);
    partner->userId = 76561198000000202LL;
    frames(2);
    partner->knockOut();
    ASSERT_FALSE(partner->isActive());
  }
  void TearDown() override {
    unbindNetWorld();  // the binding's hooks too, not only the world
    netSession.incomingLines.clear();
    ChunkRoom::TearDown();
  }
  static std::vector<std::string> reviveLines() {
    std::vector<std::string> lines;
    for (const std::string& l : netSession.outgoingLines)
      if (l.rfind("re ", 0) == 0) lines.push_back(l);
    return lines;
  }
  Revive* revive = nullptr;
  sPlayer* giver = nullptr;
  sPlayer* partner = nullptr;
  zarn::testing::NetBindingRestore binding_;  // a case that binds the world leaves the binding as found
  platform_testing::Restore<std::int32_t> machineCounter_{Machine::machineCounter};
};

TEST_F(ReviveRoom, AUseRevivesTheDownedPartnerOnceAndTellsThePeerOnce) {
  const std::int64_t giverHp = giver->getHp();
  revive->use(giver);
  frames(30);
  EXPECT_TRUE(partner->isActive());
  EXPECT_TRUE(giver->isActive());
  // The gift is half of the giver's hit points in whole thousands.
  EXPECT_EQ(partner->getHp(), giverHp / 2000 * 1000);
  EXPECT_EQ(giver->getHp(), giverHp - giverHp / 2000 * 1000);
  const b2Vec2 at = revive->promptPoint();
  char expected[96];
  std::snprintf(expected, sizeof expected, "re 0 %4.4f %4.4f", at.x, at.y);
  EXPECT_EQ(reviveLines(), std::vector<std::string>{expected});
  // Without a new use the machine does nothing more, even with a partner down again.
  partner->knockOut();
  frames(30);
  EXPECT_FALSE(partner->isActive());
  EXPECT_EQ(reviveLines().size(), 1u);
}

TEST_F(ReviveRoom, ThePeerReadsTheLineAndTheSameGiverRevivesItsDownedPartner) {
  revive->use(giver);
  frames(1);
  const std::vector<std::string> lines = reviveLines();
  ASSERT_EQ(lines.size(), 1u);
  // The peer's world: its copy of the partner is still down, away from the machine.
  partner->knockOut();
  partner->setPosition(b2Vec2(20, 18));
  netSession.outgoingLines.clear();
  bindNetWorld();
  netSession.incomingLines.push_back(lines[0]);
  handleNetCommands();
  EXPECT_TRUE(partner->isActive());
  const b2Vec2 at = revive->promptPoint();
  EXPECT_NEAR(partner->getPosition().x, at.x, 0.01f);
  EXPECT_NEAR(partner->getPosition().y, at.y, 0.01f);
}
}  // namespace
