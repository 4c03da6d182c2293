// Shots against the walls and floors of a chunk as the editor and the
// stand-in pieces build them: solid tiles, one tile or more thick. A shot
// that may not pass terrain ends at the wall, whichever side fired it, so
// that nothing strikes a player from behind a wall it cannot be seen
// through, and a foe's shot fired down ends on the floor's top instead of
// flying on inside the ground.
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
  // The top of the first solid terrain straight below a point, as a ray
  // down from it meets it.
  static float groundBelow(b2Vec2 from) {
    struct Ray : b2RayCastCallback {
      float top = -1000;
      float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2&, float fraction) override {
        if (f->IsSensor() || !(fixtureCategory(f) & 0x10) || dynamic_cast<sUnit*>(bodyObject(f->GetBody())))
          return -1;
        top = point.y;
        return fraction;
      }
    } ray;
    physicsWorld->RayCast(&ray, from, from - b2Vec2(0, 100));
    return ray.top;
  }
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

// The shots the catalogue's foes fire, sent down into a floor six tiles
// thick: those the ground blocks end on its top, whatever their foot (the
// bolts' feet are sensors); those that pass terrain fly on into it: the
// level-one snake's fan, and a bolt whose block its shooter lifted (the
// lightning of the small owl).
TEST_F(ShotWallRoom, AFoesShotEndsOnTheFloorsTopUnlessItsKindPassesTerrain) {
  const struct Case {
    const char* name;
    int kind;
    bool passes;
    bool liftBlock = false;  // the shooter clears the shot's terrain block after firing it
  } cases[] = {
      {"a turret's pellet", 218, false},
      {"a turret's ring pellet", 219, false},
      {"a trap mole's pellet", 220, false},
      {"a bolt thrower's, gear turret's, patroller's bolt", 223, false},
      {"a lakitu's bolt", 226, false},
      {"a snake's or bee's spit", 239, false},
      {"a snake's death fan", 243, false},
      {"a geyser's spout", 257, false},
      {"a sound alarm's shot", 261, false},
      {"a wall beamer's shot", 263, false},
      {"an earth elemental's rock", 273, false},
      {"a gear elemental's gear", 274, false},
      {"an acolyte's shot", 276, false},
      {"a level-one snake's fan", 255, true},
      {"a bolt whose terrain block was lifted", 223, true, true},
  };
  std::string chunk = zarn::testing::oneCellChunk();
  for (int c = 0; c < 30; ++c)
    for (int r = 18; r <= 22; ++r) chunk += zarn::testing::chunkTile(c, r);
  chunk += R"({"cat": "o", "id": "PLAYERSPAWN", "x": 80, "y": 160}])";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(loadRoom("floor.zrlv", chunk));
    addPlayer(3, 12);  // far from the shot's road
    frames(2);
    const float floorTop = groundBelow(b2Vec2(20, 20));
    ASSERT_GT(floorTop, 5.0f) << "no floor six tiles thick";
    // Fired by a foe (the stand-in owner is one) from three units above the
    // floor, down and to the right.
    auto owned = std::make_unique<sBullet>(physicsWorld, nullptr, c.kind, -1, 0, gameClocks.gameClock);
    sBullet* shot = owned.get();
    ASSERT_TRUE(shot->isEnemySide());
    if (c.liftBlock) shot->blockedByTerrain = false;
    shot->setPosition(b2Vec2(15, floorTop + 3));
    shot->setVelocity(b2Vec2(7, -7));
    shot->faceVelocity();
    pendingEnemyShots.push_back(std::move(owned));
    float deepest = shot->y();
    for (int i = 0; i < 90 && !ended(shot); ++i) {
      frames(1);
      if (!ended(shot)) deepest = std::min(deepest, shot->y());
    }
    if (c.passes) {
      EXPECT_LT(deepest, floorTop - 1) << "the shot stopped at the floor";
    } else {
      EXPECT_GT(deepest, floorTop - 0.25f) << "the shot flew on inside the ground";
      EXPECT_TRUE(ended(shot)) << "the shot is still in flight at " << shot->x() << " " << shot->y();
    }
    ChunkRoom::TearDown();
  }
}

}  // namespace
