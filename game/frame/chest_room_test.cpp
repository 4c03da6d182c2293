// A chest in a room as a level builds it from a chunk: a player walks up to
// it, stands against it and shoots it open. A chest hurts nobody: neither
// its body nor what it releases takes a point from the player, and standing
// in one keeps no foe's touch off; nor does a frozen foe overlapping him.
#include <gtest/gtest.h>

#include <string>

#include "game/core/unit_kinds.h"
#include "game/enemies/enemy_pattern.h"
#include "game/frame/chunk_room_harness.h"
#include "game/objects/attack_spawners.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {

class ChestRoom : public zarn::testing::ChunkRoom {
 protected:
  // The first chest the room holds.
  sUnit* chest() const {
    for (sUnit* u : room->units)
      if (u && u->kind == kUnitChest) return u;
    return nullptr;
  }

 private:
  // The death page's killer, which the touches write.
  platform_testing::Restore<std::uint32_t> killer_{runRules.runTally[9].value};
};

TEST_F(ChestRoom, APlayerAgainstAChestAndShootingItOpenLosesNoHealth) {
  // The chunk names of the chests a level places as they are (a wooden
  // chest may come out as a machine instead), each on the floor at x 15.
  for (const char* name : {"CHEST", "DEFGOLDCHEST", "HEALTHCHEST", "PRIMARYCHEST", "BOOMCHEST"}) {
    SCOPED_TRACE(name);
    std::string chunk = zarn::testing::oneCellChunk();
    chunk += std::string(R"({"cat": "e", "id": ")") + name + R"(", "x": 240, "y": 352}])";
    ASSERT_NO_FATAL_FAILURE(loadRoom("chest.zrlv", chunk));
    sUnit* box = chest();
    ASSERT_TRUE(box) << "the room holds no chest";
    const float left = box->x() - 6;
    sPlayer* player = addPlayer(left, 2.6f);
    player->facing = 3.14159265f;  // facing right, toward the chest
    const std::int64_t hp = player->getHp();

    // Walking right past the chest (through it: it blocks no player), then
    // back onto it and standing there for 3 s.
    const auto walk = [&](float speed, int n) {
      for (int i = 0; i < n; ++i) {
        if (player->body) player->body->SetLinearVelocity(b2Vec2(speed, player->body->GetLinearVelocity().y));
        frames(1);
      }
    };
    walk(6, 120);
    EXPECT_GT(player->x(), box->x() + 2) << "the player did not pass the chest";
    walk(-6, 70);
    walk(0, 180);
    EXPECT_NEAR(player->x(), box->x(), 2) << "the player does not stand at the chest";
    EXPECT_EQ(player->getHp(), hp) << "touching the chest hurt the player";
    player->facing = 3.14159265f;

    // Shooting it open from there, and standing in what it released.
    for (int i = 0; i < 600 && !box->dead; ++i) {
      if (i % 15 == 0) playerFire(*player, 14, 0);
      frames(1);
    }
    EXPECT_TRUE(box->dead) << "the shots did not open the chest";
    frames(180);
    EXPECT_EQ(player->getHp(), hp) << "shooting the chest open hurt the player";
    ChunkRoom::TearDown();
  }
}

using zarn::testing::StillFoe;

TEST_F(ChestRoom, AFoeThatTouchesAPlayerStandingInAChestHurtsAtOnceAndIsTheKiller) {
  // A touch that hurts nobody starts no cooldown for the touch that does,
  // and does not name the death page's killer.
  std::string chunk = zarn::testing::oneCellChunk();
  chunk += R"({"cat": "e", "id": "CHEST", "x": 240, "y": 352}])";
  ASSERT_NO_FATAL_FAILURE(loadRoom("chest_and_foe.zrlv", chunk));
  sUnit* box = chest();
  ASSERT_TRUE(box);
  sPlayer* player = addPlayer(box->x(), 2.6f);
  frames(20);  // standing in the chest
  const std::int64_t hp = player->getHp();
  runRules.runTally[9].value = 0;
  auto* foe = new StillFoe(player->x(), player->y());
  room->units.push_back(std::unique_ptr<sUnit>(foe));
  frames(10);
  EXPECT_EQ(player->getHp(), hp - foe->attackPower) << "the foe's touch did not hurt";
  EXPECT_EQ(runRules.runTally[9].value, static_cast<std::uint32_t>(foe->kind)) << "the killer is not the foe";
}

TEST_F(ChestRoom, AFrozenFoeOverlappingThePlayerKeepsNoOtherFoesTouchOff) {
  // A frozen foe's hit deals nothing: its touch starts no cooldown and names
  // no killer, so a foe that touches the player in the same second hurts at
  // once. A frozen foe whose touch slows still gives that touch.
  struct Case {
    const char* name;
    std::int32_t flags;
    bool slows;
  };
  for (const Case& c : {Case{"a frozen foe", 0, false}, Case{"a frozen foe that slows", 0x20, true}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(loadRoom("frozen_foe.zrlv", zarn::testing::floorOnlyChunk()));
    sPlayer* player = addPlayer(15, 2.6f);
    frames(20);  // on the floor
    runRules.runTally[9].value = 0;
    auto* frozen = new StillFoe(player->x(), player->y());
    frozen->attackFlags = c.flags;
    room->units.push_back(std::unique_ptr<sUnit>(frozen));
    frozen->setStatus(2, 60000);
    const std::int64_t hp = player->getHp();
    const double safeBefore = player->hazardSafeUntil;
    frames(10);
    EXPECT_EQ(player->getHp(), hp) << "the frozen foe's touch hurt";
    if (c.slows) {
      EXPECT_EQ(player->status, 1) << "the frozen foe's touch no longer slows";
      ChunkRoom::TearDown();
      continue;
    }
    EXPECT_EQ(player->hazardSafeUntil, safeBefore) << "the frozen foe's touch started the cooldown";
    EXPECT_EQ(runRules.runTally[9].value, 0u) << "the frozen foe was named the killer";

    auto* foe = new StillFoe(player->x(), player->y());
    room->units.push_back(std::unique_ptr<sUnit>(foe));
    frames(10);
    EXPECT_EQ(player->getHp(), hp - foe->attackPower) << "the foe's touch did not hurt at once";
    EXPECT_EQ(runRules.runTally[9].value, static_cast<std::uint32_t>(foe->kind))
        << "the killer is not the foe";
    ChunkRoom::TearDown();
  }
}

}  // namespace
