/*
 * Checks the tornado's whirls, its aiming and its end. The shots are built directly and not
 * launched by the machine, which serves only as the owner that gives them a world and the enemy
 * side. Ending takes two steps: die starts the closing animation and takes players off the
 * fixtures, and draw marks the shot dead once the first whirl has played out. The tests therefore
 * have to keep drawing after die.
 */
#include "game/enemies/tornado_shot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/tornado_machine.h"
#include "game/render/drawable.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::expectStates;

class TornadoShotTest : public EnemyWorld {
 protected:
  // The owner is made at the first call and shared by the later shots of the same test.
  TornadoShot& shot(int variant = 0, bool horizontal = false) {
    if (!owner) owner = keep(new TornadoMachine(10, 10, 3, 2, 0.1f, 0x8000, 1, 0));
    return *keep(new TornadoShot(owner, horizontal, gameClocks.gameClock, -1, variant));
  }
  TornadoMachine* owner = nullptr;
};

TEST_F(TornadoShotTest, TheColumnHasNineWhirlsOrThreeForTheVoidVariant) {
  const struct {
    int variant;
    int whirls;
    const char* first;
    const char* outro;
  } cases[] = {{0, 9, "start", "predestroy"}, {1, 3, "whirlvoidintro", "whirlvoidoutro"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    TornadoShot& s = shot(c.variant);
    EXPECT_EQ(s.kind, 175);
    EXPECT_EQ(s.whirlCount, c.whirls);
    for (int i = 0; i < TornadoShot::kMaxWhirls; ++i) {
      const auto& w = s.whirls[static_cast<std::size_t>(i)];
      // Checks both ways: the whirls in use exist, and the slots beyond the count stay null.
      ASSERT_EQ(w != nullptr, i < c.whirls) << i;
      if (w) {
        EXPECT_EQ(w->currentAnimationName(), c.first);
      }
    }
    EXPECT_TRUE(s.animated);
    EXPECT_TRUE(s.isEnemySide());
    EXPECT_TRUE(soundQueued(459));
    s.die(4);
    for (int i = 0; i < c.whirls; ++i)
      EXPECT_EQ(s.whirls[static_cast<std::size_t>(i)]->currentAnimationName(), c.outro);
    for (const b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext())
      EXPECT_EQ(fixtureMask(f) & 0x2u, 0u);
    EXPECT_TRUE(soundQueued(460));
  }
}

TEST_F(TornadoShotTest, ItEndsOnceItsFirstWhirlHasPlayedOut) {
  TornadoShot& s = shot();
  for (int i = 0; i < 30; ++i) {
    gameClocks.gameClock += gameClocks.frameStep;
    s.draw(gameClocks.gameClock, 1);
  }
  // The opening animation does not count as played out, so drawing alone leaves the shot alive.
  EXPECT_FALSE(s.dead);
  s.die(4);
  // The closing animations need many frames; the cap ends the loop if the shot never dies.
  for (int i = 0; i < 600 && !s.dead; ++i) {
    gameClocks.gameClock += gameClocks.frameStep;
    s.draw(gameClocks.gameClock, 1);
  }
  EXPECT_TRUE(s.dead);
  EXPECT_EQ(s.whirls[0]->currentAnimationName(), "destroy");
}

TEST_F(TornadoShotTest, AnAimedShotLiesAlongItsDirection) {
  // Rows with two directions pin the order of choice: diagonals win over straight ones, and
  // down-left wins over up-right. At 45 degrees the drift is about 1.41 on each axis and the shift
  // about 8.49.
  const struct {
    bool up, down, left, upRight, downLeft;
    float degrees;
  } cases[] = {{true, false, false, false, false, 90},
               {false, false, false, true, true, 225},
               {false, false, true, false, false, 180},
               {false, true, false, true, false, 45},
               {false, false, false, false, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    TornadoShot& s = shot();
    // Read before aiming, because aimByInput itself moves the body.
    const b2Vec2 from = s.getPosition();
    s.aimByInput(c.up, c.down, c.left, false, false, c.upRight, c.downLeft, false, 0);
    const double r = c.degrees * M_PI / 180;
    EXPECT_FALSE(s.animated);
    EXPECT_NEAR(s.drift.x, 2 * std::cos(r), 1e-4);
    EXPECT_NEAR(s.drift.y, 2 * std::sin(r), 1e-4);
    EXPECT_NEAR(s.getPosition().x - from.x, 12 * std::cos(r), 1e-3);
    EXPECT_NEAR(s.getPosition().y - from.y, 12 * std::sin(r), 1e-3);
  }
}

TEST_F(TornadoShotTest, ItsStatesFollowOneAnotherAsTheTableSays) {
  TornadoShot& s = shot();
  // Death is tested first, since a shot that has died by ending can still carry animation index 4.
  const auto state = [&]() -> std::string {
    if (s.dead) return "gone";
    return s.animationIndex == 4 ? "ending" : "whirling";
  };
  // Counts the requests instead of asking whether there is one, so that a second end sound would
  // show.
  const auto endSounds = [] {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == 460;
    return n;
  };
  const auto meetsPlayers = [&] {
    bool any = false;
    for (const b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext())
      any |= (fixtureMask(f) & 0x2u) != 0;
    return any;
  };
  const auto drawFor = [&](int frames) {
    for (int i = 0; i < frames && !s.dead; ++i) {
      gameClocks.gameClock += gameClocks.frameStep;
      s.draw(gameClocks.gameClock, 1);
    }
  };
  // Its flight gives it a fixture that meets players; the end takes players off it.
  b2CircleShape round;
  round.m_radius = 1;
  b2FixtureDef def;
  def.shape = &round;
  def.isSensor = true;
  // The mask 0x3 includes the players' bit 0x2, and the end must leave 0x1. Being a circle, this
  // fixture is not taken for the column's eight-cornered sensor.
  addFixture(s.body, def, -1, 0x4, 0x3);
  // The second stop changes nothing: die returns at once when its argument equals the current
  // animation index, so the sound count stays at 1.
  expectStates(
      state,
      {
          {"made",
           {},
           "whirling",
           [&] {
             return s.whirls[0]->currentAnimationName() == "start" && meetsPlayers() && soundQueued(459);
           }},
          {"half a second of draws", [&] { drawFor(30); }, "whirling", [&] { return endSounds() == 0; }},
          {"its machine stops it", [&] { s.die(4); }, "ending",
           [&] {
             // Whirl 8 is the last of the nine, so this shows that the end reaches the whole
             // column.
             return s.whirls[8]->currentAnimationName() == "predestroy" && !meetsPlayers() &&
                    endSounds() == 1;
           }},
          {"stopped once more", [&] { s.die(4); }, "ending", [&] { return endSounds() == 1; }},
          {"its first whirl plays out", [&] { drawFor(600); }, "gone",
           [&] { return s.whirls[0]->currentAnimationName() == "destroy"; }},
      });
}

}  // namespace
