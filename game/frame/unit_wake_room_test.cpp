// The wake of the enemies that notice a player or start a beam, and their
// bodies: the unit step wakes a parked body whether or not the unit has
// noticed a player, so nothing a room parked hangs where it stood.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/enemies/cannon.h"
#include "game/enemies/cloudguy.h"
#include "game/enemies/fallspike.h"
#include "game/enemies/gorilla.h"
#include "game/enemies/panther.h"
#include "game/enemies/shield_face.h"
#include "game/enemies/spirit.h"
#include "game/enemies/thrower.h"
#include "game/frame/enemy_room_harness.h"

namespace {

using zarn::testing::EnemyRoom;

class UnitWakeRoomTest : public EnemyRoom {};

// Each class in its own room from the level's spawner, a player first out of
// its notice and then within it (the spike and the thrower wake by their own
// delay). Parked (as a room the players leave parks its units), its body is
// woken by its next step, before and after it noticed the player.
TEST_F(UnitWakeRoomTest, TheStepWakesAParkedBodyBeforeAndAfterTheUnitNoticedAPlayer) {
  struct Case {
    const char* name;
    int id;
    b2Vec2 at, far, near;
    std::function<void()> scenery;  // what the unit needs around it
    bool byItsDelay;                // wakes one action delay after its action time
  };
  const Case cases[] = {
      {"cannon", 33, {10, 3}, {27, 3}, {23, 3}, {}, false},
      {"panther", 22, {10, 1}, {19, 1.5f}, {16.5f, 1.5f}, {}, false},
      {"gorilla", 21, {10, 1}, {26, 3}, {22, 3}, {}, false},
      {"spirit", 23, {10, 1.5f}, {25, 1.5f}, {22, 1.5f}, {}, false},
      {"shield face", 96, {4, 1.5f}, {29.5f, 1.5f}, {26, 1.5f}, {}, false},
      {"cloud guy", 30, {10, 4}, {24, 4}, {19, 4}, {}, false},
      {"thrower", 87, {15, 5}, {3, 12}, {3, 12}, {}, true},
      {"spike", 91, {15, 20}, {3, 2}, {3, 2}, [this] { addBox(15, 21.2f, 2, 0.5f); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.scenery) c.scenery();
    sUnit* u = spawn(c.id, c.at.x, c.at.y);
    ASSERT_NE(u, nullptr);
    ASSERT_NE(u->body, nullptr);
    if (auto* spike = dynamic_cast<Fallspike*>(u)) spike->storeHome();
    if (auto* thrower = dynamic_cast<Thrower*>(u)) thrower->computeTarget(false);
    if (c.byItsDelay) u->setActionTime(gameClocks.gameClock);
    if (!player) addPlayer(c.far.x, c.far.y);
    playerAt = c.far;
    frames(1);
    EXPECT_FALSE(u->secondVisible);
    u->park();
    ASSERT_FALSE(u->body->IsAwake());
    frames(1);
    // A thrower's body is fixed in the wall: nothing wakes it.
    const bool fixed = u->body->GetType() == b2_staticBody;
    EXPECT_EQ(fixed, c.id == 87);
    EXPECT_EQ(u->body->IsAwake(), !fixed) << "the step wakes a sleeping unit's body";
    playerAt = c.near;
    for (int i = 0; i < 600 && !u->secondVisible; ++i) frames(1);
    ASSERT_TRUE(u->secondVisible) << "it never woke";
    u->park();
    frames(1);
    EXPECT_EQ(u->body->IsAwake(), !fixed) << "the step left a woken unit's parked body asleep";
    u->active = u->visible = false;
    u->body->SetEnabled(false);
  }
}

// A panther that noticed the player and was parked by its room in the middle
// of a leap lands once the room is stepped again; it does not hang there.
TEST_F(UnitWakeRoomTest, AWokenPantherParkedInMidLeapLandsWhenItsRoomIsSteppedAgain) {
  sUnit* u = spawn(22, 10, 1);
  ASSERT_NE(u, nullptr);
  ASSERT_NE(u->body, nullptr);
  addPlayer(15, 1.5f);
  for (int i = 0; i < 600 && !u->secondVisible; ++i) frames(1);
  ASSERT_TRUE(u->secondVisible) << "it never noticed the player";
  const float ground = u->body->GetPosition().y;
  for (int i = 0; i < 600 && u->body->GetPosition().y < ground + 1; ++i) frames(1);
  ASSERT_GE(u->body->GetPosition().y, ground + 1) << "it never leapt";
  room->parkUnits();
  ASSERT_FALSE(u->body->IsAwake());
  frames(330);
  EXPECT_LT(u->body->GetPosition().y, ground + 0.2f) << "the parked panther hung in the air";
}

}  // namespace
