/*
 * Checks the mole's cycle by running it in a small world and reading its flags, animation, contact
 * mask and pending shots at chosen times. The later tests pass a state line from one mole to
 * another and confirm that an incomplete line changes nothing.
 */
#include "game/enemies/trap_mole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/test_support.h"
#include "game/enemies/enemy_test_support.h"
#include "game/render/drawable.h"

namespace {

using enemy_testing::EnemyWorld;

class TrapMoleTest : public EnemyWorld {
 protected:
  TrapMole& mole() {
    auto* m = keep(new TrapMole(10, 10, 0.75f, 0.75f, 0.1f, 3));
    m->setup();
    // Counts the wait from clock zero, so a mole is ready to rise in the first frame a player is
    // near.
    m->setActionTime(0);
    return *m;
  }
  static std::uint32_t hurtMask(const TrapMole& m) {
    for (const b2Fixture* f = m.body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureKind(f) == 1) return fixtureMask(f);
    // Differs from both the hidden and the exposed mask, so a mole without its kind 1 box fails
    // either check.
    return 0xdead;
  }
};

TEST_F(TrapMoleTest, BuriedUntilAPlayerComesWithinFiveUnits) {
  TrapMole& m = mole();
  EXPECT_EQ(m.kindWord, 0);  // the level is always 0
  EXPECT_EQ(m.maxHp, 100);
  EXPECT_EQ(m.kind, 93);
  EXPECT_EQ(hurtMask(m), 0u);  // buried: nothing touches or hits it
  EXPECT_EQ(m.drawable->currentAnimation(0), 5);
  // 5.5 units away, just outside the limit of 5; the next run stands at 4.5.
  run(m, {15.5f, 10}, 500);
  EXPECT_FALSE(m.surfaced);
  EXPECT_EQ(hurtMask(m), 0u);
  run(m, {14.5f, 10}, gameClocks.frameStep);
  EXPECT_TRUE(m.surfaced);
  EXPECT_EQ(hurtMask(m), 0xc1au);
  EXPECT_EQ(m.drawable->currentAnimation(0), 3);
  EXPECT_TRUE(soundQueued(398));
  EXPECT_EQ(m.syncEvent, 1);
}

TEST_F(TrapMoleTest, RisesTellsFiresSinksAndWaits) {
  TrapMole& m = mole();
  run(m, {12, 10}, gameClocks.frameStep);
  // Kept in a local because sinking overwrites phaseStart, while the times below count from the
  // rise.
  const double rose = m.phaseStart;
  run(m, {30, 30}, 250);  // the player leaves: the mole goes on
  // About halfway through the 500 ms rise the curve gives 1 - 0.25, so y is near 10.75.
  EXPECT_GT(m.y(), 10.5f);
  EXPECT_LT(m.y(), 11.0f);
  const struct {
    double at;
    int animation;
    std::size_t shots;
    std::uint32_t mask;
  } steps[] = {
      {480, 3, 0, 0xc1a},                         // still rising
      {520, 10, 0, 0xc1a},                        // the tell
      {1040, 11, 4, 0xc1a},                       // the shot: four bullets
      {1990, 11, 4, 0xc1a}, {2030, 4, 4, 0xc1a},  // sinking
      {2560, 5, 4, 0},                            // buried again
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.at);
    // Turns a time since the rise into the run still needed from the current clock.
    run(m, {30, 30}, rose + s.at - gameClocks.gameClock);
    EXPECT_EQ(m.animationIndex, s.animation);
    EXPECT_EQ(pendingEnemyShots.size(), s.shots);
    EXPECT_EQ(hurtMask(m), s.mask);
  }
  EXPECT_EQ(m.syncEvent, 2);
  EXPECT_FALSE(m.surfaced || m.sinking || m.fired || m.tellRequested);
  EXPECT_NEAR(m.y(), 10, 1e-3);
  for (std::size_t i = 0; i < 4; ++i) {
    const sBullet* b = pendingEnemyShots[i];
    EXPECT_EQ(b->kind, 220);
    const double a = i * std::numbers::pi / 2;
    EXPECT_NEAR(b->velocity().x, 8 * std::cos(a), 1e-3);
    EXPECT_NEAR(b->velocity().y, 8 * std::sin(a), 1e-3);
  }
  // One muzzle flash for each of the four shots.
  EXPECT_EQ(worldLists.effectsFront.size(), 4u);
  EXPECT_TRUE(soundQueued(399));
  EXPECT_TRUE(soundQueued(401));
  // It waits its delay before it can rise again.
  run(m, {12, 10}, 900);
  // The mole was buried a little after 2500 ms. This run ends near 3460, short of the 1000 ms
  // wait, and the next 200 ms pass it.
  EXPECT_FALSE(m.surfaced);
  run(m, {12, 10}, 200);
  EXPECT_TRUE(m.surfaced);
}

TEST_F(TrapMoleTest, TheStateLineCarriesEachEventOnce) {
  TrapMole& host = mole();
  TrapMole& peer = mole();
  run(host, {12, 10}, gameClocks.frameStep);
  const std::string line = host.writeSync();
  const std::string head = "pse " + std::to_string(host.unitNumber) + " ";
  ASSERT_EQ(line.rfind(head, 0), 0u) << line;
  EXPECT_EQ(line.substr(line.size() - 4), " 1 0") << line;
  EXPECT_EQ(host.writeSync().substr(line.size() - 4), " 0 0");  // sent once
  // readSync() starts behind the "pse" word and the unit number. The copy must stay alive while
  // the cursor points into it.
  std::string rest = line.substr(head.size());
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_TRUE(peer.surfaced);
  EXPECT_EQ(hurtMask(peer), 0xc1au);
  // applySyncFields() plays nothing for event 1, so this animation comes from the common part of
  // the line.
  EXPECT_EQ(peer.drawable->currentAnimation(0), 3);

  run(host, {30, 30}, 2600);
  std::string buried = host.writeSync();
  EXPECT_EQ(buried.substr(buried.size() - 4), " 2 0") << buried;
  rest = buried.substr(head.size());
  cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_FALSE(peer.surfaced);
  EXPECT_EQ(hurtMask(peer), 0u);
  EXPECT_EQ(peer.drawable->currentAnimation(0), 5);
}

TEST_F(TrapMoleTest, AShortStateLineIsIgnored) {
  TrapMole& peer = mole();
  zarn::testing::LogCapture log;
  char line[] = "12.0000 11.0000 0 3 0.0000 0 0 1";  // one class field missing
  char* cursor = line;
  peer.readSync(&cursor);
  // The last token would read as event 1, so a mole still buried shows that the class fields were
  // not applied.
  EXPECT_FALSE(peer.surfaced);
  EXPECT_TRUE(peer.trail.empty());
  EXPECT_TRUE(log.contains("SYNCERROR: short pse line for unit " + std::to_string(peer.unitNumber) +
                           " type 93: 8 of 9 tokens"));
}

}  // namespace
