// Flying enemies and the characters of the hub and the shop in a room of
// the level over stepped world updates, made by the level's spawner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <typeinfo>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/sound_system.h"
#include "game/core/text_tables.h"
#include "game/enemies/bat.h"
#include "game/enemies/bee.h"
#include "game/enemies/chest.h"
#include "game/enemies/cloudguy.h"
#include "game/enemies/dally.h"
#include "game/enemies/death_swarm.h"
#include "game/enemies/familiar.h"
#include "game/enemies/g_node.h"
#include "game/enemies/lakitu.h"
#include "game/enemies/lil_hoot.h"
#include "game/enemies/shield_statue.h"
#include "game/enemies/shopkeep.h"
#include "game/enemies/stinger.h"
#include "game/enemies/tall_drone.h"
#include "game/enemies/unit_contacts.h"
#include "game/frame/enemy_room_harness.h"
#include "game/fx/fx.h"
#include "game/levelgen/enemy_placement.h"
#include "game/net/net_session.h"
#include "game/objects/room_objects.h"
#include "game/objects/world_objects.h"
#include "game/player/player_services.h"
#include "game/render/drawable.h"
#include "game/saves/unlock_save.h"
#include "game/world/object_links.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {

using zarn::testing::EnemyFrame;
using zarn::testing::EnemyRoom;

class FlyerRoomTest : public EnemyRoom {
 protected:
  void SetUp() override {
    EnemyRoom::SetUp();
    // A fresh process still waits for the run's first teleport-in, which
    // would hold every unit without a target for the first half second.
    gameGlobals.teleportInPending = false;
    SoundSystem::resetState();
    // No rail rider placed and no swoop stopped by an earlier case.
    placementValues.giantPlaced = false;
    lakituRailStart = lakituRailEnd = 0;
    batSwoopsStopped = false;
  }
  void TearDown() override {
    SoundSystem::resetState();
    EnemyRoom::TearDown();
  }
  // What the set-up and the flyers change, as the test found it.
  platform_testing::Restore<bool, bool, float, float, bool> flyers_{
      gameGlobals.teleportInPending, placementValues.giantPlaced, lakituRailStart, lakituRailEnd,
      batSwoopsStopped};
  // A player whose aim point (the unit step aims at its middle) is there.
  void playerAimedAt(float x, float y) {
    if (!player) addPlayer(x, y);
    playerAt.Set(x, y - player->height / 2);
  }
  // Takes a case's unit out of play for the next case, without a kill.
  static void standDownTarget(sUnit& u) {
    u.active = u.visible = false;
    if (u.body) u.body->SetEnabled(false);
  }
  static int soundsQueued(int id) {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == id;
    return n;
  }
};

TEST_F(FlyerRoomTest, BothBatIdsMakeTheSameBat) {
  for (const int id : {8, 11}) {
    SCOPED_TRACE(id);
    auto* b = dynamic_cast<Bat*>(spawn(id, 10, 12, 1));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kind, 8);
    EXPECT_EQ(b->kindWord, 1);
    EXPECT_FLOAT_EQ(b->width, 2.5f);
    EXPECT_EQ(b->maxHp, 500);
    EXPECT_EQ(b->animationIndex, Bat::kIdle);
  }
}

TEST_F(FlyerRoomTest, ABatBeyond25AcrossOr12UpNeverWakesOrMoves) {
  auto* b = dynamic_cast<Bat*>(spawn(8, 3, 20, 0));
  ASSERT_NE(b, nullptr);
  const b2Vec2 start = b->getPosition();
  playerAimedAt(28.5f, 20);  // 25.5 across
  frames(120);
  playerAt.Set(20, 7.5f);  // 17 across, 12.5 down
  frames(120);
  EXPECT_FALSE(b->roused);
  EXPECT_EQ(b->wingSound, 0);
  EXPECT_NEAR(b2Distance(b->getPosition(), start), 0, 1e-4);
  playerAt.Set(20, 9);  // 11 down: it wakes and flies
  frames(60);
  EXPECT_TRUE(b->roused);
  EXPECT_GT(b2Distance(b->getPosition(), start), 0.5f);
}

TEST_F(FlyerRoomTest, ASwoopThatMeetsAWallEndsByItsSideSensorOnlyFrom100msOn) {
  // The wall stands in the bat's path above the line of sight.
  const struct {
    float wallX;
    double earliestEnd;  // ms after the launch
  } cases[] = {{7.2f, 100}, {9.5f, 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wallX);
    SoundSystem::resetState();
    auto* b = dynamic_cast<Bat*>(spawn(8, 5, 12, 1));
    ASSERT_NE(b, nullptr);
    b2Body* wall = addBox(c.wallX, 13.7f, 0.2f, 1.5f);
    playerAimedAt(13, 12);
    double launched = 0, ended = 0;
    int bumps = 0;
    frames(150, [&](int) {
      if (!launched && b->swooping) launched = gameClocks.gameClock;
      if (launched && !ended && !b->swooping) {
        ended = gameClocks.gameClock;
        bumps = soundsQueued(115);
      }
    });
    ASSERT_GT(launched, 0);
    ASSERT_GT(ended, 0);
    EXPECT_GE(ended - launched, c.earliestEnd);
    EXPECT_LT(ended - launched, 400);
    EXPECT_EQ(bumps, 1);
    EXPECT_LT(b->getPosition().x, c.wallX);
    physicsWorld->DestroyBody(wall);
    bodies.erase(std::find(bodies.begin(), bodies.end(), wall));
    room->units.letGo();
    delete b;
    record.clear();
  }
}

TEST_F(FlyerRoomTest, ASwoopAlongTheFloorRunsItsFullSecond) {
  // Only the body fixture reaches down to the floor (top at 1).
  auto* b = dynamic_cast<Bat*>(spawn(8, 5, 1.9f, 1));
  ASSERT_NE(b, nullptr);
  playerAimedAt(16, 1.9f);
  double launched = 0, ended = 0;
  frames(150, [&](int) {
    if (!launched && b->swooping) launched = gameClocks.gameClock;
    if (launched && !ended && !b->swooping) ended = gameClocks.gameClock;
  });
  ASSERT_GT(launched, 0);
  ASSERT_GT(ended, 0);
  EXPECT_GE(ended - launched, 1000);
  EXPECT_EQ(soundsQueued(115), 0);
}

// Level 0 never swoops; level 1 swoops at a player level with it, but not
// through a wall it cannot see past.
TEST_F(FlyerRoomTest, OnlyALevel1BatSwoopsAndOnlyAtAPlayerItCanSee) {
  const struct {
    const char* situation;
    std::uint16_t level;
    bool wall, swoops;
  } cases[] = {{"level 1 in the open", 1, false, true},
               {"level 0 in the open", 0, false, false},
               {"level 1 behind a wall", 1, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    auto* b = dynamic_cast<Bat*>(spawn(8, 5, 12, c.level));
    ASSERT_NE(b, nullptr);
    b2Body* wall = c.wall ? addBox(9, 12, 0.2f, 3) : nullptr;
    playerAimedAt(13, 12);
    bool swooped = false;
    frames(150, [&](int) { swooped = swooped || b->windingUp || b->swooping; });
    EXPECT_EQ(swooped, c.swoops);
    if (wall) {
      physicsWorld->DestroyBody(wall);
      bodies.erase(std::find(bodies.begin(), bodies.end(), wall));
    }
    room->units.clear();
    record.clear();
  }
}

TEST_F(FlyerRoomTest, UnderTheItemABatNeitherSwoopsNorHurtsByTouch) {
  batSwoopsStopped = true;
  auto* b = dynamic_cast<Bat*>(spawn(8, 10, 12, 1));
  ASSERT_NE(b, nullptr);
  playerAimedAt(11, 12);
  const std::int64_t hp = player->hp;
  bool swooped = false;
  frames(240, [&](int) {
    swooped = swooped || b->windingUp || b->swooping;
    playerAt = b->getPosition() - b2Vec2(0, player->height / 2);
  });
  EXPECT_FALSE(swooped);
  EXPECT_EQ(player->hp, hp);
}

TEST_F(FlyerRoomTest, ABeeDivesOnlyAtAPlayerBelowWithin2AcrossAndDiesAtTheEnd) {
  const struct {
    float px, py;  // the player's middle
    bool dives;
  } cases[] = {{10.5f, 9, true}, {10, 16.5f, false}, {10, 4.5f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << " " << c.py);
    auto* b = dynamic_cast<Bee*>(spawn(12, 10, 14, 0));
    ASSERT_NE(b, nullptr);
    b->variant = 5;  // its drop roll gives pickup 7 for sure
    worldLists.pickups.clear();
    playerAimedAt(c.px, c.py);
    bool dove = false, listedAfterDeath = false;
    frames(240, [&](int) {
      dove = dove || b->diveReady || b->velocity().Length() > 15;
      listedAfterDeath = b->dead;
    });
    EXPECT_EQ(dove, c.dives);
    EXPECT_EQ(b->dead, c.dives);
    if (c.dives) {
      EXPECT_EQ(b->hp, -1);
      EXPECT_TRUE(listedAfterDeath);
    }
    // Its end leaves its drops.
    const bool dropped = std::any_of(worldLists.pickups.begin(), worldLists.pickups.end(),
                                     [](const Pickup* p) { return p->itemId == 7; });
    EXPECT_EQ(dropped, c.dives);
    room->units.clear();
    record.clear();
  }
}

TEST_F(FlyerRoomTest, AStingerRisesToAPlayerRightAboveThenDashesAndDies) {
  auto* s = dynamic_cast<Stinger*>(spawn(99, 10, 3, 0));
  ASSERT_NE(s, nullptr);
  playerAimedAt(11.5f, 12);  // 1.5 to the side: nothing
  frames(60);
  EXPECT_FALSE(s->triggered);
  playerAt.Set(10.8f, 12 - player->height / 2);
  float highest = 0;
  bool dashed = false;
  frames(200, [&](int) {
    if (!s->dead) highest = std::max(highest, s->getPosition().y);
    dashed = dashed || s->velocity().x == 30;
  });
  EXPECT_TRUE(s->triggered);
  EXPECT_TRUE(dashed);
  EXPECT_NEAR(highest, 12, 0.3f);
  EXPECT_TRUE(s->dead);
}

TEST_F(FlyerRoomTest, ALilHootCallsABoltEvery500msFrom20AboveThePlayer) {
  auto* h = dynamic_cast<LilHoot*>(spawn(100, 8, 14, 0));
  ASSERT_NE(h, nullptr);
  playerAimedAt(20, 3);
  std::vector<float> startHeights;
  frames(181, [&](int i) {
    if (i > 0)
      for (sBullet* b : record[static_cast<std::size_t>(i) - 1].newShots)
        startHeights.push_back(b->getPosition().y);
  });
  std::vector<double> times;
  for (const auto& f : record)
    for (sBullet* b : f.newShots) {
      times.push_back(f.clock);
      EXPECT_EQ(b->kind, LilHoot::kBolt);
    }
  ASSERT_GE(times.size(), 5u);
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 500, kFrame + 1e-6);
  // Seen the frame it was made, each bolt is still where it started.
  ASSERT_GE(startHeights.size(), 5u);
  for (const float y : startHeights) EXPECT_NEAR(y, 3 + 20, 0.2f);
}

// The little owl meets shots and players with a box half its size (a 4 x 4
// owl: 1 either side of its centre); a shot or a player beside that box, even
// where the owl's whole size would reach, passes it by.
TEST_F(FlyerRoomTest, AShotOrATouchBesideTheLilHootsBoxPassesItBy) {
  const b2Vec2 at{15, 12};
  addPlayer(at.x - 11, at.y);
  const struct {
    const char* what;
    b2Vec2 offset;  // of the player from the owl
    bool shoots;    // it fires a shot to the right, else it stands there
    bool meets;
  } cases[] = {
      // The player's body is 0.8 across and 1.8 high, its feet 0.08 lower.
      {"a shot 1.5 above its centre", {-11, 1.5f}, true, false},
      {"a player just above its box", {0, 2.4f}, false, false},
      {"a player just left of its box", {-2, 0}, false, false},
      {"a player on its box", {0, 1.6f}, false, true},
      {"a shot along its centre", {-11, 0}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh owl each case: a shot that meets one kills it.
    auto* h = dynamic_cast<LilHoot*>(spawn(100, at.x, at.y, 0));
    ASSERT_NE(h, nullptr);
    player->hp = player->maxHp = 100000;
    player->hazardSafeUntil = 0;
    const std::int64_t playerBefore = player->hp;
    playerAt = at + c.offset;
    frames(1);
    const std::int64_t owlBefore = h->hp;
    if (c.shoots) playerShot(14, b2Vec2(30, 0));
    // Long enough for the shot to cross the owl, too short for a bolt
    // called from 20 above to fall on the player.
    frames(40);
    if (c.shoots)
      EXPECT_EQ(h->hp < owlBefore, c.meets);
    else
      EXPECT_EQ(player->hp < playerBefore, c.meets);
    standDownTarget(*h);
  }
}

TEST_F(FlyerRoomTest, ATallDroneKeepsItsWayAndALevel0OneIsGoneAt11s) {
  auto* d = dynamic_cast<TallDrone*>(spawn(172, 5, 12, 0));
  ASSERT_NE(d, nullptr);
  const double born = gameClocks.gameClock;
  playerAimedAt(20, 3);
  double deadAt = 0;
  float lastX = d->getPosition().x;
  bool alwaysRight = true;
  frames(60 * 12, [&](int i) {
    // Halfway through, the player crosses to the drone's other side.
    if (i == 120) playerAt.Set(1, 3);
    if (!d->dead) {
      alwaysRight = alwaysRight && d->getPosition().x >= lastX;
      lastX = d->getPosition().x;
    }
    if (d->dead && !deadAt) deadAt = gameClocks.gameClock;
  });
  EXPECT_TRUE(alwaysRight);
  EXPECT_EQ(d->flyDirection, 1);
  ASSERT_GT(deadAt, 0);
  EXPECT_NEAR(deadAt - born, 11000, 2 * kFrame);
}

// A hazard pendulum's swinging piece: a terrain box of type 127 with the hazard flag.
class SwingPiece : public PlacedUnit {
 public:
  SwingPiece(float x, float y) : PlacedUnit(physicsWorld, b2_kinematicBody, 127, x, y, 1, 1, {}, 0) {
    motionFlags = 0x1000000;
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2FixtureDef def;
    def.shape = &box;
    addFixture(body, def, -1, 0x10, 0xFFFFFFEF);
  }
};

TEST_F(FlyerRoomTest, ARailRiderOnePerLevelWakesByTheLockFallsToTwoPendulumStrikesAndItsRailFades) {
  lakituRailEnd = 25;
  auto* l = dynamic_cast<Lakitu*>(spawn(102, 6, 15, 0));
  ASSERT_NE(l, nullptr);
  EXPECT_FLOAT_EQ(lakituRailStart, 6);
  EXPECT_EQ(spawn(102, 12, 15, 0), nullptr);  // one per level
  unit = l;
  playerAimedAt(14, 5);
  frames(200);
  EXPECT_NEAR(l->x(), 6, 1e-3);  // asleep until the lock wakes it
  EXPECT_FLOAT_EQ(l->trackStart, 6);
  EXPECT_FLOAT_EQ(l->trackEnd, 25);
  l->activate();
  frames(200);
  EXPECT_GT(l->x(), 8);
  // A player shot does nothing while it is guarded.
  const std::int64_t full = l->hp;
  SwingPiece swing(40, 40);
  const auto swingInto = [&] {
    swing.body->SetTransform(l->getPosition(), 0);
    frames(3);
    swing.body->SetTransform(b2Vec2(40, 40), 0);
    frames(3);
  };
  // A shot from just beside it, so that it cannot miss the moving rider.
  const auto shootIt = [&] {
    sBullet* shot = playerShot(14, b2Vec2(30, 0));
    shot->setPosition(l->getPosition() - b2Vec2(1.5f, 0));
    frames(6);
  };
  shootIt();
  EXPECT_EQ(l->hp, full);
  EXPECT_TRUE(l->fixedDamage) << "armoured";
  swingInto();
  EXPECT_FALSE(l->fixedDamage);
  EXPECT_FALSE(l->invulnerable);
  EXPECT_EQ(l->hp, full);  // one swing in touch for frames strikes once
  shootIt();
  EXPECT_EQ(full - l->hp, 1000);  // the same shot hurts in full once the armour is gone
  EXPECT_FALSE(l->dead);
  swingInto();
  EXPECT_TRUE(l->dead);
  const double diedAt = l->deathTime;
  bool gone = false;
  double goneAt = 0;
  frames(60 * 16, [&](int) {
    const bool listed = std::find(room->units.begin(), room->units.end(), l) != room->units.end();
    if (!listed && !gone) {
      gone = true;
      goneAt = gameClocks.gameClock;
    }
  });
  ASSERT_TRUE(gone);
  EXPECT_NEAR(goneAt - diedAt, 15000, 2 * kFrame);
}

TEST_F(FlyerRoomTest, ACloudguyDriftsThroughWallsAndPunchesRightBelowAtMostEvery3000ms) {
  for (const int id : {30, 31}) {
    auto* g = dynamic_cast<Cloudguy*>(spawn(id, 30 - 25, 12, 1));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->kind, 30);
    EXPECT_EQ(g->kindWord, id == 31 ? 0 : 1);
    if (id == 30) {
      room->units.erase(g);
    }
  }
  auto* g = dynamic_cast<Cloudguy*>(unit);
  ASSERT_NE(g, nullptr);
  addBox(8, 12, 0.3f, 6);  // a wall between it and the player
  g->hp -= 1;              // hurt: it comes though it cannot see
  playerAimedAt(13, 12);
  frames(300);
  EXPECT_GT(g->x(), 9);
  for (const b2Fixture* f = g->body->GetFixtureList(); f; f = f->GetNext()) EXPECT_TRUE(f->IsSensor());
  // Right below it now: tells come at least 3000 ms apart.
  std::vector<double> tells;
  int previous = g->animationIndex;  // a tell already under way does not count
  frames(60 * 10, [&](int) {
    playerAt.Set(g->x() + 0.5f, g->y() - 6 - player->height / 2);
    if (g->animationIndex == Cloudguy::kTell && previous != Cloudguy::kTell)
      tells.push_back(gameClocks.gameClock);
    previous = g->animationIndex;
  });
  ASSERT_GE(tells.size(), 2u);
  for (std::size_t i = 1; i < tells.size(); ++i) EXPECT_GE(tells[i] - tells[i - 1], 3000);
}

TEST_F(FlyerRoomTest, ADeathSwarmFliesThroughAWallAndClosesInWhereItTouchedThePlayer) {
  auto* s = dynamic_cast<DeathSwarm*>(spawn(9, 4, 12, 0));
  ASSERT_NE(s, nullptr);
  addBox(10, 12, 0.3f, 10);
  playerAimedAt(18, 12);
  b2Vec2 touchedAt{0, 0};
  frames(60 * 6, [&](int) {
    if (s->converging && touchedAt == b2Vec2(0, 0)) touchedAt = s->convergePoint;
  });
  EXPECT_GT(s->x(), 10.5f);  // through the wall
  ASSERT_TRUE(s->converging);
  // The point is the player's position relative to the swarm's body when they met.
  EXPECT_LT(touchedAt.Length(), 5.5f);
  EXPECT_FALSE(s->dead);
  for (const SwarmMember& m : s->members) EXPECT_LE(m.wobble.Length(), 2 + 1e-4);
}

TEST_F(FlyerRoomTest, AShieldStatueLetsShotsThroughUntilItsBossWakesIt) {
  auto* s = dynamic_cast<ShieldStatue*>(spawn(92, 15, 1, 10));
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->width, 3);
  addPlayer(6, 2.5f);
  const std::int64_t full = s->hp;
  playerShot(14, b2Vec2(30, 0));
  frames(40);
  EXPECT_EQ(s->hp, full);
  ASSERT_NE(std::find(ShieldStatue::statues.begin(), ShieldStatue::statues.end(), s),
            ShieldStatue::statues.end());
  s->activate(20, 10);
  playerShot(14, b2Vec2(30, 0));
  frames(40);
  EXPECT_LT(s->hp, full);
}

TEST_F(FlyerRoomTest, ABossNodeDriftsAfterThePlayerAndAStunRunsItsFourSecondsOnce) {
  // Made as its boss makes it: in the boss's world at its offset, 2 x 2.
  auto* n = new GNode(physicsWorld, 8, 10, 2, 2, 0, 1.0f);
  n->setup();
  room->units.push_back(std::unique_ptr<sUnit>(n));
  unit = n;
  playerAimedAt(20, 10);
  frames(90);
  EXPECT_GT(n->x(), 8.5f);
  EXPECT_LE(std::abs(n->velocity().x), 3.0f);
  const std::int64_t full = n->hp;
  playerShot(14, b2Vec2(30, 0));
  frames(30);
  EXPECT_EQ(n->hp, full);
  n->onEvent(159);
  const double stunned = gameClocks.gameClock;
  const b2Vec2 held = n->getPosition();
  frames(120, [&](int) {
    if (gameClocks.gameClock >= stunned + 2000 && gameClocks.gameClock < stunned + 2000 + kFrame)
      n->onEvent(159);
  });
  EXPECT_TRUE(n->stunned);
  EXPECT_DOUBLE_EQ(n->stunTime, stunned);
  EXPECT_NEAR(b2Distance(n->getPosition(), held), 0, 0.05f);
  frames(110);  // 3833 ms in: held
  EXPECT_TRUE(n->stunned);
  frames(15);  // past 4000 ms of the first stun, not of the second event
  EXPECT_FALSE(n->stunned);
  EXPECT_TRUE(n->released);
  EXPECT_TRUE(n->secondVisible);
  EXPECT_FALSE(n->dead);
}

TEST_F(FlyerRoomTest, AChestOpenedByShotsReleasesItsContentsAndIsFlaggedInTheRegister) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    openedChests.clear();
    savedOpenedChests.clear();
  });
  openedChests.clear();
  auto* c = dynamic_cast<Chest*>(spawn(50, 15, 1));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, 48);
  EXPECT_EQ(c->chestKind, 2);
  EXPECT_EQ(c->spawnCommand().rfind(crt::format("e 1500 100 1 1 50 %d ", c->unitNumber), 0), 0u);
  ASSERT_EQ(openedChests.size(), 1u);
  // The level's load keeps the register as the saved one before play starts.
  savedOpenedChests = std::move(openedChests);
  openedChests.clear();
  const std::size_t contents = c->presetDrops.size();
  ASSERT_GT(contents, 0u);
  addPlayer(10, 2.5f);
  frames(10);
  EXPECT_TRUE(c->visible);
  c->hp = 1;
  playerShot(14, b2Vec2(30, 0));
  frames(30);
  EXPECT_TRUE(c->dead);
  EXPECT_FALSE(c->visible);
  EXPECT_EQ(pickups(), contents);
  EXPECT_EQ(savedOpenedChests[0].opened, 1);
  EXPECT_EQ(soundsQueued(576), 1);
}

TEST_F(FlyerRoomTest, FamiliarsComeFromTheItemCodeOutsideTheRoomAndAFetcherChargesFromBolts) {
  const platform_testing::AtScopeEnd cleanUp([&] { deleteFamiliars(*player); });
  addPlayer(10, 2);
  const std::size_t listed = room->units.size();
  player->pickUpItem(35);  // a type-4 shooter
  player->pickUpItem(31);  // a type-2 fetcher
  ASSERT_EQ(player->familiars.size(), 2u);
  EXPECT_EQ(room->units.size(), listed) << "a familiar never joins a room's unit list";
  Familiar* fetcher = player->familiars[1];
  EXPECT_EQ(fetcher->type, 2);
  EXPECT_EQ(fetcher->charge, 0);
  auto ownedBolt = std::make_unique<Pickup>(physicsWorld, 6, fetcher->x(), fetcher->y());
  Pickup* bolt = ownedBolt.get();
  worldLists.pickups.push_back(std::move(ownedBolt));
  frames(30);
  EXPECT_EQ(fetcher->charge, 5);
  EXPECT_TRUE(bolt->dead);
  EXPECT_GE(soundsQueued(217), 1);
}

// The shooters among the familiars fire at a unit in their reach on their
// own beat: the first kind one shot at 10, the fourth kind a fan of three
// at 8, a sound for each shot.
TEST_F(FlyerRoomTest, ShootingFamiliarsFireAtAUnitInReachOnTheirBeat) {
  const platform_testing::AtScopeEnd cleanUp([&] { deleteFamiliars(*player); });
  addPlayer(10, 3);
  player->hp = player->maxHp = 1000000;
  player->pickUpItem(30);  // a type-1 shooter
  player->pickUpItem(35);  // a type-4 shooter
  ASSERT_EQ(player->familiars.size(), 2u);
  const double beat = player->familiars[0]->shotInterval();
  EXPECT_DOUBLE_EQ(beat, 2000);
  EXPECT_DOUBLE_EQ(player->familiars[1]->shotInterval(), 2000);
  // A target close by that no shot wears down.
  auto* target = spawn(14, 13, 3);
  ASSERT_NE(target, nullptr);
  target->maxHp = target->hp = 1000000000;
  target->active = true;
  levelRoomState.roomBlock = {room};
  struct Volley {
    double clock;
    std::vector<float> speeds;
  };
  std::map<int, std::vector<Volley>> volleys;  // by bullet kind
  // By address and make number: a shot made where a freed one stood has its address.
  std::set<std::pair<const sBullet*, std::uint64_t>> known;
  for (const sBullet* b : worldLists.playerShots) known.emplace(b, b->madeNumber);
  int shotSounds = 0;
  const auto read = [&] {
    std::map<int, Volley> now;
    for (sBullet* b : worldLists.playerShots) {
      if (!known.emplace(b, b->madeNumber).second) continue;
      Volley& v = now[b->kind];
      v.clock = gameClocks.gameClock;
      v.speeds.push_back(b->velocity().Length());
    }
    for (auto& [kind, v] : now) volleys[kind].push_back(v);
    for (const SoundRequest& r : SoundSystem::queued()) shotSounds += r.index == 135;
    SoundSystem::resetState();
  };
  frames(static_cast<int>(9000 / kFrame), [&](int) {
    read();
    target->hp = target->maxHp;
  });
  read();
  int bullets = 0;
  for (const int kind : {232, 247}) {
    SCOPED_TRACE(kind);
    const std::vector<Volley>& v = volleys[kind];
    ASSERT_GE(v.size(), 3u);
    for (std::size_t i = 0; i < v.size(); ++i) {
      ASSERT_EQ(v[i].speeds.size(), kind == 232 ? 1u : 3u) << i;
      for (const float s : v[i].speeds) EXPECT_NEAR(s, kind == 232 ? 10 : 8, 0.05) << i;
      bullets += static_cast<int>(v[i].speeds.size());
      if (i > 0) {
        EXPECT_GT(v[i].clock - v[i - 1].clock, beat) << i;
        EXPECT_LE(v[i].clock - v[i - 1].clock, beat + kFrame + 1e-6) << i;
      }
    }
  }
  EXPECT_EQ(shotSounds, bullets);
}

// The HUD's prompt stands in as one that draws nothing.
struct QuietPrompt : ObjectPrompt {
  void draw(float, std::int32_t, std::int32_t, std::int32_t, std::int32_t, float, float) override {}
};

// The big familiar (type 8, which no item makes) needs no sight of its
// target, only a unit level with it (1 up or down at most) and within 20.
// Half a second after it is made and then once each beat it fires its
// kind-242 shot behind the units, 999900 strong, from 28 to its right or 38
// to its left as the target lies, with sound 239 at its owner.
TEST_F(FlyerRoomTest, TheBigFamiliarFiresAtAUnitLevelWithItThroughAWall) {
  const struct {
    float across;  // the target from the familiar
    float up;      // the target's aim point above the familiar's
    bool fires;
  } cases[] = {{6, 0.5f, true}, {-6, -0.9f, true}, {6, 1.5f, false}, {-6, -2, false}};
  addPlayer(10, 3);
  player->hp = player->maxHp = 1000000;
  const platform_testing::AtScopeEnd cleanUp([&] {
    deleteFamiliars(*player);
    worldQueues.delayedEvents.clear();
  });
  addBox(13, 4, 0.25f, 4);  // a wall on the right
  addBox(7, 4, 0.25f, 4);   // and on the left: no line of sight either way
  levelRoomState.roomBlock = {room};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.across << " across, " << c.up << " up");
    deleteFamiliars(*player);
    auto* big = player->familiars.push_back(std::make_unique<Familiar>(physicsWorld, 10, 3, 1, 1, 0, 8));
    player->attachedObjects.push_back(big);
    const double made = gameClocks.gameClock;
    auto* target = spawn(14, 10, 3);
    ASSERT_NE(target, nullptr);
    target->maxHp = target->hp = 1000000000;
    target->active = true;
    const b2Vec2 aimFromBody = target->getAimPoint(10, 3) - target->getPosition();
    struct Shot {
      b2Vec2 at, from;  // where it was made, and where the familiar stood as that frame began
      bool behind;
      std::int64_t damage;
    };
    std::vector<Shot> shots;
    std::vector<double> sounds;
    std::set<std::pair<const sBullet*, std::uint64_t>> known;
    for (const sBullet* b : worldLists.playerShots) known.emplace(b, b->madeNumber);
    b2Vec2 familiarBefore = big->getPosition();
    // The last frame's new shots, by address and make number, while they stand.
    const auto readShots = [&] {
      for (const sBullet* b : worldLists.playerShots)
        if (b->kind == 242 && known.emplace(b, b->madeNumber).second)
          shots.push_back({b->getPosition(), familiarBefore, b->behind, b->attackPower});
    };
    // Each shot leaves a shake of 1 due half a second later, which the end
    // of the update fires and drops once it is due.
    std::vector<DelayedEvent> shakes;
    const auto readShakes = [&] {
      for (const DelayedEvent& e : worldQueues.delayedEvents)
        if (e.kind == 0 && (shakes.empty() || e.dueTime > shakes.back().dueTime)) shakes.push_back(e);
      for (const DelayedEvent& e : worldQueues.delayedEvents)
        EXPECT_LE(gameClocks.gameClock, e.dueTime + kFrame) << "a due event is fired and dropped";
    };
    worldQueues.delayedEvents.clear();
    record.clear();
    frames(static_cast<int>(6000 / kFrame), [&](int) {
      readShakes();
      readShots();
      // The target keeps its place beside the familiar, as the case puts it.
      familiarBefore = big->getPosition();
      const b2Vec2 want = familiarBefore + b2Vec2(c.across, c.up) - aimFromBody;
      target->setPositionXY(want.x, want.y);
      target->setVelocity(b2Vec2(0, 0));
      target->hp = target->maxHp;
      // Its beam is of an enemy-side kind, 80 across, and meets its owner
      // beside it too: the owner is kept standing for the beat.
      player->hp = player->maxHp = 1000000000;
    });
    readShots();
    for (const EnemyFrame& f : record)
      for (const SoundRequest& r : f.sounds)
        if (r.index == 239) {
          sounds.push_back(f.clock);
          EXPECT_NEAR(r.x, playerAt.x, 0.05);
          EXPECT_NEAR(r.y, playerAt.y, 0.05);
        }
    if (!c.fires) {
      EXPECT_TRUE(sounds.empty());
      EXPECT_TRUE(shots.empty());
      EXPECT_TRUE(shakes.empty());
    } else {
      ASSERT_EQ(shakes.size(), sounds.size());
      for (std::size_t i = 0; i < shakes.size(); ++i) {
        EXPECT_NEAR(shakes[i].dueTime - sounds[i], 500, kFrame) << i;
        EXPECT_EQ(shakes[i].amount, 1) << i;
        EXPECT_EQ(shakes[i].sound, 0) << i;
      }
      const double beat = big->actionDelay();
      ASSERT_GE(sounds.size(), 2u);
      EXPECT_GT(sounds.front() - made, 500 + beat);
      EXPECT_LE(sounds.front() - made, 500 + beat + 2 * kFrame);
      for (std::size_t i = 1; i < sounds.size(); ++i) {
        EXPECT_GT(sounds[i] - sounds[i - 1], beat) << i;
        EXPECT_LE(sounds[i] - sounds[i - 1], beat + kFrame + 1e-6) << i;
      }
      EXPECT_EQ(big->flipped, c.across > 0);
      EXPECT_FLOAT_EQ(big->aimOffset.x, c.across > 0 ? 28.0f : -38.0f);
      EXPECT_FLOAT_EQ(big->aimOffset.y, 0.5f);
      EXPECT_EQ(shots.size(), sounds.size());
      for (const Shot& s : shots) {
        EXPECT_TRUE(s.behind);
        EXPECT_EQ(s.damage, 999900);
        EXPECT_NEAR(s.at.x, s.from.x + big->aimOffset.x, 1);
        EXPECT_NEAR(s.at.y, s.from.y + big->aimOffset.y, 1);
      }
    }
    standDownTarget(*target);
  }
}

class ShopRoomTest : public FlyerRoomTest {
 protected:
  void SetUp() override {
    FlyerRoomTest::SetUp();
    shopSpots.clear();
    makeObjectPrompt = [](float, bool, const std::u16string*, float, float) -> std::unique_ptr<ObjectPrompt> {
      return std::make_unique<QuietPrompt>();
    };
    textTable.liveById[609] = u"WELCOME";
    textTable.liveById[615] = u"HUB";
  }
  // The prompt hook, the two texts, the hub flag and the shop's spots, as
  // the test found them.
  platform_testing::Restore<decltype(makeObjectPrompt), std::u16string, std::u16string, bool,
                            std::vector<ShopSpot>>
      shop_{makeObjectPrompt, textTable.liveById[609], textTable.liveById[615], menuFlags.hubMusic,
            shopSpots};
};

TEST_F(ShopRoomTest, AShopkeeperTypesForTheFirstPlayerOnlyWithABlipOnEverySecondCharacter) {
  auto* s = dynamic_cast<Shopkeep*>(spawn(207, 10, 2));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->type(), 0);
  addPlayer(12, 1);
  player->setNumber(1);  // a second player alone gets no greeting
  frames(30);
  EXPECT_EQ(s->talkCount, 0);
  EXPECT_EQ(soundsQueued(156), 0);
  player->setNumber(0);
  frames(30);
  EXPECT_EQ(s->talkCount, 7);
  EXPECT_EQ(soundsQueued(156), 3);  // the 2nd, 4th and 6th
  playerAt.Set(26, 1);              // 16 across: it has left
  frames(2);
  EXPECT_EQ(s->talkCount, 0);
  playerAt.Set(12, 1);
  frames(2);
  EXPECT_EQ(s->talkCount, 1) << "the line starts again";
}

TEST_F(ShopRoomTest, InTheHubTheShopkeeperHopsToTheSpotThePlayerWalksUpTo) {
  currentLevel.levelNumber = 0;
  menuFlags.hubMusic = true;
  EXPECT_EQ(spawn(208, 20, 2), nullptr);  // a spot of type 2 only
  auto* s = dynamic_cast<Shopkeep*>(spawn(207, 10, 2));
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(shopSpots.size(), 2u);
  addPlayer(21, 1);  // 1 across and 1 below the spot, 11 from the keeper
  const std::size_t effects = worldLists.effectsBehind.size();
  frames(2);
  EXPECT_TRUE(s->hopping);
  EXPECT_EQ(soundsQueued(122), 1);
  ASSERT_EQ(worldLists.effectsBehind.size(), effects + 1);
  frames(60);
  EXPECT_FALSE(s->hopping);
  EXPECT_NEAR(s->x(), 20, 1e-4);
  EXPECT_EQ(s->type(), 2);
  EXPECT_EQ(s->ownSpot, 0);
  EXPECT_EQ(s->line, u"HUB");
}

TEST_F(FlyerRoomTest, DallyRevealsTheHiddenChestOnceOutsideTheBossRoomsAndTellsThePeer) {
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.outgoingLines.clear(); });
  const struct {
    int chunk;
    bool revealed;
  } cases[] = {{12, true}, {389, false}, {406, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chunk);
    room->chunkId = c.chunk;
    netSession.outgoingLines.clear();
    SoundSystem::resetState();
    auto* chest = dynamic_cast<Chest*>(spawn(55, 10, 2));
    ASSERT_NE(chest, nullptr);
    Dally* dally = nullptr;
    for (sUnit* u : room->units)
      if (auto* d = dynamic_cast<Dally*>(u)) dally = d;
    ASSERT_NE(dally, nullptr);
    EXPECT_NEAR(dally->y(), 6, 1e-4);
    EXPECT_FALSE(chest->visible);
    if (!player) addPlayer(14, 4);
    player->secondVisible = true;
    player->room = room;
    frames(20);
    EXPECT_TRUE(dally->met);
    EXPECT_EQ(soundsQueued(291), 1);
    EXPECT_FALSE(dally->gone);
    frames(60);
    EXPECT_TRUE(dally->gone);
    EXPECT_EQ(soundsQueued(292), 1);
    EXPECT_EQ(chest->visible, c.revealed);
    EXPECT_EQ(std::count(netSession.outgoingLines.begin(), netSession.outgoingLines.end(), "dtrig"), 1);
    room->units.clear();
    unit = nullptr;
  }
}

// Dally's call reaches the hidden units of every room of the level, not only
// the rooms being stepped, but none in a boss room; with two players who
// qualify each hidden unit is revealed once.
TEST_F(FlyerRoomTest, DallysCallRevealsTheHiddenUnitsOfTheRoomsInPlayOncePerQualifyingPlayer) {
  room->chunkId = 12;
  auto* chest = dynamic_cast<Chest*>(spawn(55, 10, 2));
  ASSERT_NE(chest, nullptr);
  Dally* dally = nullptr;
  for (sUnit* u : room->units)
    if (auto* d = dynamic_cast<Dally*>(u)) dally = d;
  ASSERT_NE(dally, nullptr);
  // Two far rooms of the level, out of play, each with a hidden unit: a plain one and a boss room.
  auto* far = new Room();
  auto* boss = new Room();
  far->chunkId = 30;
  boss->chunkId = 395;
  roomGrid.show({5, 0, 1, 1, far});
  roomGrid.show({7, 0, 1, 1, boss});
  const auto hiddenBat = [&](Room* r) {
    sUnit* bat = spawn(8, 20, 10);
    r->units.push_back(room->units.take(bat));
    bat->motionFlags |= 1 << 18;
    bat->visible = false;
    return bat;
  };
  sUnit* farBat = hiddenBat(far);
  sUnit* bossBat = hiddenBat(boss);
  unit = chest;
  addPlayer(14, 4);
  player->secondVisible = true;
  player->room = room;
  auto* second = new sPlayer(physicsWorld, 16, 4, 0.1f, 1, -1, 0);
  const platform_testing::AtScopeEnd cleanUp([&] {
    players.erase(second);
    for (Room* r : {far, boss}) {
      r->units.clear();
      delete r;
    }
    roomGrid.keepFirst(1);
  });
  second->secondVisible = true;
  second->room = room;
  players.push_back(std::unique_ptr<sPlayer>(second));
  const auto revealsOf = [](const sUnit* u) {
    return std::count_if(linkMap1.begin(), linkMap1.end(), [u](const auto& link) {
      const auto* fx = dynamic_cast<const FX*>(link.first);
      return link.second == u && fx && fx->effectId == 73;
    });
  };
  for (int i = 0; i < 120 && !dally->gone; ++i) frames(1);
  ASSERT_TRUE(dally->gone);
  ASSERT_EQ(std::count(levelRoomState.roomBlock.begin(), levelRoomState.roomBlock.end(), far), 0);
  EXPECT_TRUE(chest->visible);
  EXPECT_EQ(revealsOf(chest), 2);  // once for each of the two players
  EXPECT_FALSE(farBat->visible);
  EXPECT_FALSE(bossBat->visible);
  EXPECT_EQ(revealsOf(farBat), 0);
  EXPECT_EQ(revealsOf(bossBat), 0);
}

}  // namespace
