// A chest in a room as a level builds it from a chunk: a player walks up to
// it, stands against it and shoots it open. A chest hurts nobody: neither
// its body nor what it releases takes a point from the player.
#include <gtest/gtest.h>

#include <string>

#include "game/core/unit_kinds.h"
#include "game/frame/chunk_room_harness.h"
#include "game/objects/attack_spawners.h"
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

}  // namespace
