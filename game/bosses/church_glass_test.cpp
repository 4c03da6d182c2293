/*
 * Drives windows through the game clock and checks what each colour shows, fires and sends. The
 * tests build windows with the ArenaWorld helpers, step them with thinkFor where time matters, and
 * read the results from the window's public state and the shared world lists. The sync test
 * carries lines from a host window to a peer by hand.
 */
#include "game/bosses/church_glass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/bosses/arena_test_support.h"
#include "game/bosses/boss_conventions.h"
#include "game/enemies/void_orb.h"
#include "game/fx/shatter_effect.h"

namespace {

using arena_testing::ArenaWorld;

class ChurchGlassTest : public ArenaWorld {};

TEST_F(ChurchGlassTest, EachColourHasItsBarAndStartsDarkAndPassable) {
  // The points tell the shapes apart: (2.5, 2.5) lies on the blue bar and its mirror (-2.5, 2.5)
  // does not, which fixes the direction of the slant. For red, x = 1 is beyond the half width of
  // 0.5.
  const struct {
    int colour;
    b2Vec2 inside, outside;
    const char* dark;
  } cases[] = {
      {0, {0, 3.5f}, {1, 0}, "stainedglassredpurple"},
      {1, {2.5f, 2.5f}, {-2.5f, 2.5f}, "stainedglassbluepurple"},
      {2, {1.9f, -1.9f}, {0, 2.5f}, "stainedglassgreenpurple"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    BossChurchGlass& w = window(c.colour, 15, 15);
    EXPECT_EQ(w.kind, 163);
    EXPECT_EQ(w.unitRank, 0);
    EXPECT_EQ(w.maxHp, bossHealthAmount(10000, bossDifficulty()));
    EXPECT_EQ(w.hp, w.maxHp);  // full at once, not a boss bar
    EXPECT_DOUBLE_EQ(w.actionDelay(), (w.dropSeed % 400 + 800) * 2.5);
    EXPECT_EQ(w.body->GetType(), b2_kinematicBody);
    EXPECT_FALSE(w.body->IsSleepingAllowed());
    const b2Fixture* f = w.body->GetFixtureList();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetNext(), nullptr);
    EXPECT_EQ(fixtureKind(f), 1);
    EXPECT_EQ(fixtureMask(f), 0u);
    EXPECT_TRUE(f->TestPoint(w.body->GetPosition() + c.inside));
    EXPECT_FALSE(f->TestPoint(w.body->GetPosition() + c.outside));
    EXPECT_EQ(name(w), c.dark);
  }
}

TEST_F(ChurchGlassTest, OneLightingGivesOneTellAndOneAttackOfItsColour) {
  // Red fires at 4 heights to 2 sides, blue from 4 points in 4 directions, and green sends an orb
  // instead of shots. Sound 0 skips the check: red's 519 is attached, not queued.
  const struct {
    int colour;
    int kind;
    std::size_t count;
    float speed;
    int sound;
  } cases[] = {
      {0, 256, 8, 5, 0},
      {1, 279, 16, 15, 515},
      {2, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    BossChurchGlass& w = window(c.colour);
    const std::string word = c.colour == 0 ? "red" : c.colour == 1 ? "blue" : "green";
    // Another colour's lighting is ignored.
    w.activate((c.colour + 1) % 3, gameClocks.gameClock);
    EXPECT_FALSE(w.lit);
    EXPECT_EQ(w.syncEvent, 0);
    w.activate(c.colour, gameClocks.gameClock);
    EXPECT_TRUE(w.lit);
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(fixtureMask(w.body->GetFixtureList()), 2074u);
    EXPECT_EQ(name(w), "stainedglass" + word + "idle");
    EXPECT_TRUE(soundQueued(520));
    EXPECT_EQ(w.syncEvent, 1);
    // The pending lists may already hold entries from earlier colours, so later checks compare
    // with these counts.
    const std::size_t shots = pendingEnemyShots.size(), units = pendingNewUnits.size();
    seen.clear();
    // 1050 passes the tell at 1000 but not the attack at 1250; the next 250 brings the total to
    // 1300 and passes it.
    thinkFor(w, {5, 5}, 1050);
    EXPECT_TRUE(saw("stainedglass" + word + "attacktell"));
    EXPECT_EQ(pendingEnemyShots.size(), shots);
    thinkFor(w, {5, 5}, 250);
    EXPECT_TRUE(w.attackDone);
    const auto fired = shotsSince(shots);
    ASSERT_EQ(fired.size(), c.count);
    int right = 0;
    for (const sBullet* s : fired) {
      EXPECT_EQ(s->kind, c.kind);
      EXPECT_NEAR(s->velocity().Length(), c.speed, 1e-3);
      if (s->velocity().x > 0.1f) ++right;
    }
    // Half of the eight red shots must fly right; the speed check alone would pass with all of
    // them on one side.
    if (c.colour == 0) {
      EXPECT_EQ(right, 4);
    }
    if (c.sound) {
      EXPECT_TRUE(soundQueued(c.sound));
    }
    if (c.colour == 2) {
      ASSERT_EQ(pendingNewUnits.size(), units + 1);
      auto* orb = dynamic_cast<VoidOrb*>(pendingNewUnits.back());
      ASSERT_NE(orb, nullptr);
      EXPECT_TRUE(orb->launched);
      EXPECT_LT(orb->flashUntil, gameClocks.gameClock);  // no hit flash
    }
    // The rest of the lit time brings no second attack; then it goes dark.
    thinkFor(w, {5, 5}, 1800);
    // 1050 + 250 + 1800 = 3100, just past the 3000 of lit time and short of the 3500 or so at
    // which red or blue would fire again.
    EXPECT_EQ(pendingEnemyShots.size(), shots + c.count);
    EXPECT_EQ(pendingNewUnits.size(), units + (c.colour == 2 ? 1 : 0));
    EXPECT_FALSE(w.lit);
    EXPECT_FALSE(w.visible);
    EXPECT_EQ(fixtureMask(w.body->GetFixtureList()), 0u);
    EXPECT_EQ(name(w), "stainedglass" + word + "purple");
    // No line was written since the lighting, so the darkening has replaced the unsent kSyncLit.
    EXPECT_EQ(w.syncEvent, 2);
  }
}

TEST_F(ChurchGlassTest, AWindowWithoutADropLeavesNoPickup) { expectNoDropWhenMarked(window(0)); }

TEST_F(ChurchGlassTest, ABrokenWindowLeavesShardsOfItsColour) {
  for (const int colour : {0, 1, 2}) {
    BossChurchGlass& w = window(colour);
    const std::size_t before = worldLists.effectsFront.size();
    w.stopSound();
    ASSERT_EQ(worldLists.effectsFront.size(), before + 1);
    auto* shards = dynamic_cast<ShatterEffect*>(worldLists.effectsFront.back());
    ASSERT_NE(shards, nullptr);
    EXPECT_EQ(shards->debrisKind, 25 + colour);
  }
}

TEST_F(ChurchGlassTest, ThePeerReplaysTheLightingAndTheDarkening) {
  BossChurchGlass& host = window(1, 12, 15);
  BossChurchGlass& peer = window(1, 0, 15);
  const auto send = [&] {
    // Searching from index 4 skips "pse ", so the space found is the one after the unit number:
    // "pse 7 12.0000 ..." becomes "12.0000 ...", which is where readSync begins.
    const std::string line = host.writeSync();
    std::string rest = line.substr(line.find(' ', 4) + 1);
    char* cursor = rest.data();
    peer.readSync(&cursor);
    return line;
  };
  host.activate(1, gameClocks.gameClock);
  const std::string lit = send();
  EXPECT_NE(lit.find(" stainedglassblueidle "), std::string::npos) << lit;
  EXPECT_EQ(lit.substr(lit.size() - 4), " 1 0");
  EXPECT_EQ(host.syncEvent, 0);  // sent once
  EXPECT_TRUE(peer.lit);
  EXPECT_EQ(fixtureMask(peer.body->GetFixtureList()), 2074u);
  EXPECT_EQ(name(peer), "stainedglassblueidle");
  const std::string again = send();
  EXPECT_EQ(again.substr(again.size() - 4), " 0 0");
  // Only the host is passed to thinkFor, so the peer's darkening has to come from the line sent
  // next.
  thinkFor(host, {5, 5}, 3100);
  EXPECT_EQ(host.syncEvent, 2);
  send();
  EXPECT_FALSE(peer.lit);
  EXPECT_FALSE(peer.visible);
  EXPECT_EQ(fixtureMask(peer.body->GetFixtureList()), 0u);
  // Every dark frame tells the darkening again.
  thinkFor(host, {5, 5}, 20);
  EXPECT_EQ(host.syncEvent, 2);
  // A short line reads its missing fields as 0.
  std::string shortLine = "1.0 2.0 0";
  char* cursor = shortLine.data();
  peer.readSync(&cursor);
  // Event 0 calls neither light nor darken, so the peer stays dark as the last full line left it.
  EXPECT_FALSE(peer.lit);
}

// A dark window plays its dark loop on: the frames of the dark state go by
// rather than starting again at every dark frame.
TEST_F(ChurchGlassTest, ADarkWindowsLoopGoesOn) {
  BossChurchGlass& w = window(0);
  thinkFor(w, {5, 5}, 3100);  // past its lighting: dark
  ASSERT_FALSE(w.lit);
  ASSERT_EQ(name(w), "stainedglassredpurple");
  ASSERT_TRUE(w.drawable);
  // What a frame shows: the time into the dark state after the step.
  float furthest = 0;
  for (int frame = 0; frame < 12; ++frame) {
    thinkFor(w, {5, 5}, gameClocks.frameStep);
    // A restart on every frame would hold this at 0. The maximum is kept so that a loop wrapping
    // round on the last frame does not hide earlier progress.
    furthest = std::max(furthest, w.drawable->getProgress(0));
  }
  EXPECT_GT(furthest, 0.0f);
  EXPECT_EQ(name(w), "stainedglassredpurple");
}

}  // namespace
