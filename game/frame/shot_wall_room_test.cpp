// Shots against the walls of a chunk as the editor and the stand-in pieces
// build them: a column of solid tiles, one tile or more thick. A shot that
// may not pass terrain ends at the wall, whichever side fired it, so that
// nothing strikes a player from behind a wall it cannot be seen through.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/frame/chunk_room_harness.h"
#include "game/objects/attack_spawners.h"
#include "game/objects/bullet.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {

class ShotWallRoom : public zarn::testing::ChunkRoom {
 protected:
  // A one-cell chunk with its floor and a wall `thickness` columns thick
  // from column 25 (x 25 on), standing on the floor up to row 10.
  void build(int thickness) {
    std::string chunk = zarn::testing::oneCellChunk();
    for (int c = 25; c < 25 + thickness; ++c)
      for (int r = 10; r <= 22; ++r) chunk += zarn::testing::chunkTile(c, r);
    chunk += R"({"cat": "o", "id": "PLAYERSPAWN", "x": 80, "y": 320}])";
    ASSERT_NO_FATAL_FAILURE(loadRoom("walls.zrlv", chunk));
  }
  static bool listed(const sBullet* shot) {
    for (const auto* list : {&worldLists.playerShots, &enemyShots, &pendingEnemyShots})
      for (const sBullet* s : *list)
        if (s == shot) return true;
    return false;
  }
  // A shot has ended once it is dead: with its art it stays listed until its
  // end animation has been drawn through, without it it goes at once.
  static bool ended(const sBullet* shot) { return !listed(shot) || shot->dead; }
};

TEST_F(ShotWallRoom, AShotEndsAtAChunksWallWhicheverSideFiredIt) {
  constexpr float kWallFace = 25;
  const struct Case {
    const char* name;
    bool enemy;  // an enemy's shot from beyond the wall, else the player's at it
    int thickness;
  } cases[] = {
      {"the player's shot at a wall one tile thick", false, 1},
      {"the player's shot at a wall two tiles thick", false, 2},
      {"an enemy's shot through a wall one tile thick", true, 1},
      {"an enemy's shot through a wall two tiles thick", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(build(c.thickness));
    sPlayer* player = addPlayer(15, 2.6f);
    player->facing = 3.14159265f;  // facing right, toward the wall
    frames(5);
    const std::int64_t hp = player->getHp();
    sBullet* shot = nullptr;
    if (c.enemy) {
      // Fired at the player from the room's far side, level with it.
      auto owned = std::make_unique<sBullet>(physicsWorld, nullptr, 14, -1, 0, gameClocks.gameClock);
      shot = owned.get();
      shot->setPosition(b2Vec2(kWallFace + c.thickness + 2.0f, player->y()));
      shot->setVelocity(b2Vec2(-33.75f, 0));
      shot->faceVelocity();
      pendingEnemyShots.push_back(std::move(owned));
    } else {
      playerFire(*player, 14, 0);
      for (sBullet* s : worldLists.playerShots) shot = s;
    }
    ASSERT_TRUE(shot);
    float nearest = shot->x(), furthest = shot->x();
    for (int i = 0; i < 40 && !ended(shot); ++i) {
      nearest = std::min(nearest, shot->x());
      furthest = std::max(furthest, shot->x());
      frames(1);
    }
    if (c.enemy) {
      EXPECT_GT(nearest, kWallFace - 0.5f) << "the shot flew on through the wall";
      EXPECT_EQ(player->getHp(), hp) << "the player was struck from behind the wall";
    } else {
      EXPECT_LT(furthest, kWallFace + 0.5f) << "the shot flew on through the wall";
    }
    EXPECT_TRUE(ended(shot)) << "the shot is still in flight";
    ChunkRoom::TearDown();
  }
}

}  // namespace
