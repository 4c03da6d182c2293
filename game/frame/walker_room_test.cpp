// Walking and leaping enemies in a room of the level over stepped world
// updates: what they do is driven by their skeletons and by the contacts
// the level's rules see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/core/sound_system.h"
#include "game/enemies/echo_wheel.h"
#include "game/enemies/gorilla.h"
#include "game/enemies/recording_drawable.h"
#include "game/enemies/rolly.h"
#include "game/frame/enemy_room_harness.h"
#include "game/fx/fx.h"
#include "game/world/world_lists.h"

namespace {

using zarn::testing::EnemyRoom;

class WalkerRoomTest : public EnemyRoom {
 protected:
  Gorilla* gorilla(float x, float y, std::uint16_t level = 0) {
    auto* g = dynamic_cast<Gorilla*>(spawn(21, x, y, level));
    EXPECT_NE(g, nullptr);
    return g;
  }
  static int bodyParts(const sUnit& u) {
    int n = 0;
    for (const b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext()) n += fixtureKind(f) == 1;
    return n;
  }
};

TEST_F(WalkerRoomTest, AGorillaWhoseTargetStaysBeyond15NeverWakesAndKeepsItsParts) {
  Gorilla* g = gorilla(10, 1.0f);
  ASSERT_NE(g, nullptr);
  EXPECT_FLOAT_EQ(g->getPosition().y, 1.1f);  // raised by 0.1 above the placed point
  addPlayer(25.5f, 3);
  frames(1);
  const int parts = bodyParts(*g);
  EXPECT_GT(parts, 0);  // the skeleton's parts
  const b2Vec2 start = g->getPosition();
  frames(600, [&](int) { EXPECT_EQ(bodyParts(*g), parts); });
  EXPECT_FALSE(g->secondVisible);
  EXPECT_FALSE(g->takingOff);
  EXPECT_EQ(g->state, 1);
  EXPECT_NEAR(g->getPosition().x, start.x, 1e-4);
  EXPECT_NEAR(g->getPosition().y, start.y, 1e-4);
  g->hp = 0;  // killed: the parts go and none come back
  frames(30);
  EXPECT_EQ(bodyParts(*g), 0);
}

TEST_F(WalkerRoomTest, ALeapingGorillaLandsOnTheFloorWithItsSoundAndShakeOnce) {
  Gorilla* g = gorilla(10, 1.0f);
  ASSERT_NE(g, nullptr);
  auto* art = enemy_testing::recordArt(*g);
  addPlayer(18, 3);
  g->setActionTime(gameClocks.gameClock - 100000);
  g->lastLandTime = static_cast<float>(gameClocks.gameClock - 1000);
  frames(60, [&](int) {
    if (g->takingOff) art->tracks[0] = 3;  // the take-off runs into the flight
  });
  ASSERT_TRUE(g->secondVisible);
  bool flew = false;
  int landings = 0;
  float furthest = 0;
  frames(240, [&](int) {
    if (g->takingOff) art->tracks[0] = 3;
    if (g->isAirborne()) flew = true;
    furthest = std::max(furthest, g->getPosition().x);
    for (const SoundRequest& r : SoundSystem::queued()) landings += r.index == 115;
    SoundSystem::resetState();
  });
  EXPECT_TRUE(flew);
  EXPECT_GE(landings, 1);
  EXPECT_EQ(g->landingKind, 0);  // the rules read it and reset it
  EXPECT_GT(furthest, 10.5f);    // it leapt towards the player
}

TEST_F(WalkerRoomTest, EachLandingOfALeapingGorillaCountsOnceThoughItsPartsTouchTheFloorAgain) {
  // Its skeleton's parts meet the floor one after another as it lands: the
  // rules see one attachment, one sound, per landing.
  Gorilla* g = gorilla(10, 1.0f);
  ASSERT_NE(g, nullptr);
  auto* art = enemy_testing::recordArt(*g);
  addPlayer(18, 3);
  g->setActionTime(gameClocks.gameClock - 100000);
  g->lastLandTime = static_cast<float>(gameClocks.gameClock - 1000);
  int flights = 0, landings = 0;
  bool wasAirborne = false;
  frames(900, [&](int) {
    if (g->takingOff) art->tracks[0] = 3;
    const bool airborne = g->isAirborne();
    flights += airborne && !wasAirborne;
    wasAirborne = airborne;
    // (Its placement on the floor as it came is an attachment of its own.)
    if (flights > 0)
      for (const SoundRequest& r : SoundSystem::queued()) landings += r.index == 115;
    SoundSystem::resetState();
  });
  EXPECT_GE(flights, 2);
  EXPECT_EQ(landings, flights - (wasAirborne ? 1 : 0));
}

// With its own art, whose parts are solid in flight, a leaping gorilla comes
// down on its foot bar each time: no part meets the floor before it and holds
// it up to slide off the floor's end.
TEST_F(WalkerRoomTest, AGorillaWithItsOwnArtLandsOnItsFootAfterEachLeap) {
  Gorilla* g = gorilla(10, 1.0f);
  ASSERT_NE(g, nullptr);
  addPlayer(18, 3);
  g->setActionTime(gameClocks.gameClock - 100000);
  g->lastLandTime = static_cast<float>(gameClocks.gameClock - 1000);
  const auto made = g->madeNumber;
  int flights = 0, landings = 0;
  bool wasAirborne = false, gone = false;
  float lowest = g->getPosition().y;
  frames(1500, [&](int) {
    // One fallen out of the room is gone with it.
    gone = gone || std::none_of(room->units.begin(), room->units.end(),
                                [&](const sUnit* u) { return u == g && u->madeNumber == made; });
    if (gone) return;
    const bool airborne = g->isAirborne();
    flights += airborne && !wasAirborne;
    wasAirborne = airborne;
    lowest = std::min(lowest, g->getPosition().y);
    if (flights > 0)
      for (const SoundRequest& r : SoundSystem::queued()) landings += r.index == 115;
    SoundSystem::resetState();
  });
  EXPECT_FALSE(gone);
  EXPECT_GE(flights, 3);
  EXPECT_EQ(landings, flights - (wasAirborne ? 1 : 0));
  EXPECT_GT(lowest, 0.5f);  // never below the floor it stands on
}

TEST_F(WalkerRoomTest, ATakeOffWhoseArtNeverReachesTheFlightIsGivenUpAfter10000ms) {
  Gorilla* g = gorilla(10, 1.0f);
  ASSERT_NE(g, nullptr);
  enemy_testing::recordArt(*g);  // its take-off never runs into the flight
  addPlayer(18, 3);
  g->setActionTime(gameClocks.gameClock - 100000);
  g->lastLandTime = static_cast<float>(gameClocks.gameClock - 1000);
  double began = -1;
  frames(90, [&](int) {  // the player counts as a target 500 ms after it came
    if (began < 0 && g->takingOff) began = g->getActionTime();
  });
  ASSERT_GE(began, 0);
  const b2Vec2 start = g->getPosition();
  frames(static_cast<int>((began + 10000 - gameClocks.gameClock) / kFrame) - 1);
  EXPECT_DOUBLE_EQ(g->getActionTime(), began);  // still the first take-off
  frames(3);
  EXPECT_GT(g->getActionTime(), began + 10000);  // given up: the next one began
  EXPECT_EQ(g->state, 1);                        // on the floor all along
  EXPECT_NEAR(g->getPosition().x, start.x, 0.05f);
  EXPECT_NEAR(g->getPosition().y, start.y, 0.05f);
}

TEST_F(WalkerRoomTest, AGorillaAgainstAWallClingsToIt) {
  addBox(14, 6, 0.5f, 6);  // a wall on the right
  Gorilla* g = gorilla(10, 1.0f, 2);
  ASSERT_NE(g, nullptr);
  auto* art = enemy_testing::recordArt(*g);
  addPlayer(20, 3);
  g->setActionTime(gameClocks.gameClock - 100000);
  g->lastLandTime = static_cast<float>(gameClocks.gameClock - 1000);
  bool clung = false;
  frames(300, [&](int) {
    if (g->takingOff) art->tracks[0] = 3;
    if (g->state == 4) clung = true;
  });
  EXPECT_TRUE(clung);
}

// A level-0 Gorilla only leaps; from level 1 it throws from the floor (a
// tell on its second track that runs into the throw) between two leaps. The
// throw is handed to the unit step by a code it does not carry out.
TEST_F(WalkerRoomTest, FromLevelOneAGorillaThrowsFromTheFloorBetweenItsLeaps) {
  const struct {
    std::uint16_t level;
    bool throws;
  } cases[] = {{0, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Gorilla* g = gorilla(10, 1.0f, c.level);
    ASSERT_NE(g, nullptr);
    auto* art = enemy_testing::recordArt(*g);
    if (!player) addPlayer(16, 3);
    player->hp = player->maxHp = 1000000;
    std::string events;  // 'L' a take-off, 'T' a throw
    bool wasTakingOff = false, wasTelling = false;
    int tellFrames = 0;
    const std::size_t shots = enemyShots.size();
    frames(1500, [&](int) {
      if (g->takingOff) art->tracks[0] = 3;  // the take-off runs into the flight
      tellFrames = g->telling ? tellFrames + 1 : 0;
      if (tellFrames == 20) art->tracks[1] = 11;  // the tell runs into the throw
      if (g->takingOff && !wasTakingOff) events += 'L';
      if (wasTelling && !g->telling) {
        events += 'T';
        EXPECT_EQ(g->state, 1);  // on the floor
        EXPECT_TRUE(g->throwDone);
        EXPECT_EQ(g->aimDirection, b2Vec2(0, 1));
      }
      wasTakingOff = g->takingOff;
      wasTelling = g->telling;
    });
    EXPECT_EQ(enemyShots.size(), shots);
    ASSERT_GE(events.size(), 4u) << events;
    for (std::size_t i = 0; i < events.size(); ++i)
      EXPECT_EQ(events[i], c.throws && i % 2 == 1 ? 'T' : 'L') << events;
    g->hp = -1;  // out of the way of the next case
    frames(1);
    g->body->SetEnabled(false);
  }
}

TEST_F(WalkerRoomTest, ARollyKeepsItsBandAndReversesAtAWallWithinOneFrame) {
  // Level 1 rolls at 6 and shoots as it goes; level 2 at 7.
  for (std::uint16_t level : {1, 2}) {
    SCOPED_TRACE(level);
    TearDown();
    SetUp();
    addBox(3, 3, 0.5f, 2);  // a wall on the left
    auto* r = dynamic_cast<Rolly*>(spawn(5, 10, 1.0f, level));
    ASSERT_NE(r, nullptr);
    r->setActionTime(gameClocks.gameClock + 1e6);  // rolling only: no hop in this test
    addPlayer(20, 3);
    player->hp = player->maxHp = 100000000;
    std::vector<float> vx;
    bool sawGround = false;
    frames(400, [&](int) {
      vx.push_back(r->body->GetLinearVelocity().x);
      sawGround = sawGround || r->grounded;
    });
    EXPECT_TRUE(sawGround);  // the rules see its feet on the floor
    EXPECT_FALSE(r->dead);   // it has art to show
    ASSERT_TRUE(r->awake);
    // The frames' velocities as each frame began: the wall stops it within a
    // world update, and the same update turns it back at level + 5.
    const float speed = static_cast<float>(level) + 5;
    int reversals = 0;
    for (std::size_t i = 1; i < vx.size(); ++i) {
      if (vx[i - 1] < -1 && vx[i] > 1) {
        ++reversals;
        EXPECT_NEAR(vx[i], speed, 1e-4) << i;
        continue;
      }
      if (std::abs(vx[i]) < 1) continue;  // before it woke
      EXPECT_GE(std::abs(vx[i]), speed - 0.1f - 1e-4f) << i;
      EXPECT_LE(std::abs(vx[i]), speed + 0.1f + 1e-4f) << i;
    }
    EXPECT_EQ(reversals, 1);  // it met the wall once and came back
    EXPECT_GT(record.back().position.x, 20);
  }
}

TEST_F(WalkerRoomTest, AnEchoWheelBouncesAroundTheRoomAndEvent158StopsItFor4000ms) {
  addBox(15, 20, 15, 0.5f);  // ceiling
  addBox(0, 10, 0.5f, 10);   // walls
  addBox(30, 10, 0.5f, 10);
  auto* w = dynamic_cast<EchoWheel*>(spawn(170, 10, 5));
  ASSERT_NE(w, nullptr);
  addPlayer(20, 10);
  int bounces = 0;
  frames(600, [&](int) {
    for (const SoundRequest& r : SoundSystem::queued()) bounces += r.index == 418;
    SoundSystem::resetState();
    const b2Vec2 at = w->getPosition();
    ASSERT_TRUE(at.x > 0 && at.x < 30 && at.y > 0 && at.y < 20) << at.x << " " << at.y;
  });
  EXPECT_GE(bounces, 3);
  EXPECT_FALSE(w->dead);
  w->onEvent(158);
  frames(1);  // the world steps before the wheel acts on it
  const b2Vec2 stoppedAt = w->getPosition();
  frames(234);  // just under 4000 ms
  EXPECT_NEAR((w->getPosition() - stoppedAt).Length(), 0, 0.05f);
  frames(10);
  EXPECT_GT((w->getPosition() - stoppedAt).Length(), 0.5f);
}

TEST_F(WalkerRoomTest, EveryEchoWheelBounceLeavesAWallSlamAtTheEdgeItTouched) {
  addBox(15, 20, 15, 0.5f);  // ceiling at 19.5
  addBox(0, 10, 0.5f, 10);   // walls at 0.5 and 29.5
  addBox(30, 10, 0.5f, 10);
  auto* w = dynamic_cast<EchoWheel*>(spawn(170, 10, 5));
  ASSERT_NE(w, nullptr);
  addPlayer(20, 10);
  std::set<const sObj*> seen;
  int bounces = 0, slams = 0;
  frames(600, [&](int) {
    for (const SoundRequest& r : SoundSystem::queued()) bounces += r.index == 418;
    SoundSystem::resetState();
    for (sObj* o : worldLists.effectsFront) {
      auto* fx = dynamic_cast<FX*>(o);
      if (!fx || fx->effectId != 267 || !seen.insert(fx).second) continue;
      ++slams;
      // On the side that met terrain (the harness's floor tops out at 1).
      const float x = fx->entry.x, y = fx->entry.y;
      const struct {
        bool near;
        int flags;
      } sides[] = {{x < 1.6f, 0x40000000}, {x > 28.4f, 0x4000}, {y > 18.4f, 0x8000000}, {y < 1.6f, 0}};
      bool matched = false;
      for (const auto& side : sides) matched = matched || (side.near && fx->flags == side.flags);
      EXPECT_TRUE(matched) << x << " " << y << " " << fx->flags;
      EXPECT_EQ(fx->owner, nullptr);  // it stays where the wheel touched
    }
  });
  EXPECT_GE(bounces, 3);
  EXPECT_EQ(slams, bounces);
}

}  // namespace
