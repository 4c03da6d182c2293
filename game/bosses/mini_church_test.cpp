/*
 * Tests MiniChurch in a simulated enemy world: pairing, shared damage, stun, the shoot and dash
 * cycle, sync lines and drops. Figures register themselves in a static pending slot and point
 * list, so the fixture empties both around each test. Tests build figures, wake them where needed,
 * then call think directly or let play run whole frames. The sync tests pass a written line to
 * another figure's readSync.
 */
#include "game/bosses/mini_church.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/core/game_globals.h"
#include "game/enemies/enemy_test_support.h"
#include "game/render/drawable.h"

namespace {

class MiniChurchTest : public enemy_testing::EnemyWorld {
 protected:
  // The pending slot and the points are static and outlive a test. Without this clear a first
  // figure could pair with one left from an earlier test, and point indices would not start at 0.
  void SetUp() override {
    EnemyWorld::SetUp();
    MiniChurch::clearLevel();
  }
  void TearDown() override {
    EnemyWorld::TearDown();
    MiniChurch::clearLevel();
  }
  MiniChurch& figure(float x, float y, bool big = false) {
    auto* f = keep(new MiniChurch(112, x, y, 3, 3, {0.1, big ? 1.0 : 0.0}));
    f->setup();
    return *f;
  }
  static std::string name(sObj& o) { return o.drawable ? o.drawable->currentAnimationName() : std::string(); }
  // Frames of think and act for the figures.
  void play(std::initializer_list<MiniChurch*> figures, double ms) {
    // Time is in milliseconds, and a duration of one frameStep runs exactly one frame. The clock
    // moves first and the sprite updates before think, so decisions see this frame's time and
    // animation.
    for (double t = 0; t < ms; t += gameClocks.frameStep) {
      gameClocks.gameClock += gameClocks.frameStep;
      for (MiniChurch* f : figures) {
        if (f->drawable) f->drawable->update(gameClocks.gameClock);
        f->think(0, 0, gameClocks.gameClock);
        f->act(0, 0, gameClocks.gameClock);
      }
      physicsWorld->Step(static_cast<float>(gameClocks.frameStep / 1000), 8, 3);
    }
  }
};

TEST_F(MiniChurchTest, FiguresPairUpInTheOrderTheyAreMade) {
  MiniChurch& a = figure(5, 5);
  EXPECT_EQ(MiniChurch::pendingFigure, &a);
  EXPECT_TRUE(a.firstOfPair);
  MiniChurch& b = figure(15, 5, true);
  EXPECT_EQ(MiniChurch::pendingFigure, nullptr);
  EXPECT_EQ(a.partner, &b);
  EXPECT_EQ(b.partner, &a);
  EXPECT_FALSE(b.firstOfPair);
  // An odd figure waits alone and fights unpaired.
  MiniChurch& c = figure(25, 5);
  EXPECT_EQ(MiniChurch::pendingFigure, &c);
  EXPECT_EQ(c.partner, nullptr);
  EXPECT_EQ(a.kind, 112);
  EXPECT_EQ(a.unitRank, 2);
  EXPECT_EQ(a.maxHp, 50000);
  EXPECT_EQ(a.hp, 50000);
  EXPECT_EQ(b.maxHp, 53000);
  EXPECT_FLOAT_EQ(b.width, 3 * 1.15f);
  EXPECT_EQ(a.knockOutSound, 477);
  EXPECT_TRUE(a.invulnerable);  // asleep
  EXPECT_EQ(name(a), "idle");
  ASSERT_EQ(MiniChurch::fakePoints.size(), 3u);
  EXPECT_EQ(b.currentPoint.index, 1);
  MiniChurch::flagLeftPoints();
  // The mean x is (5 + 15 + 25) / 3 = 15. The point at 5 is left of it; the one at 15 lies on the
  // mean and does not count as left.
  EXPECT_TRUE(MiniChurch::fakePoints[0].left);
  EXPECT_FALSE(MiniChurch::fakePoints[1].left);
}

TEST_F(MiniChurchTest, TheLevelClearAndADeletedFigureEmptyThePendingSlot) {
  {
    // Built without setup, because the constructor alone takes the slot. The destructor has to
    // give it back, or the next figure would pair with freed memory.
    auto* lone = new MiniChurch(112, 5, 5, 3, 3, {0.1, 0});
    EXPECT_EQ(MiniChurch::pendingFigure, lone);
    delete lone;
  }
  EXPECT_EQ(MiniChurch::pendingFigure, nullptr);
  MiniChurch& a = figure(5, 5);
  // Figure a is still alive but no longer waiting, so b below must not take it as partner.
  MiniChurch::clearLevel();
  EXPECT_EQ(MiniChurch::pendingFigure, nullptr);
  EXPECT_TRUE(MiniChurch::fakePoints.empty());
  // The next level's first figure starts a pair of its own.
  MiniChurch& b = figure(15, 5);
  EXPECT_EQ(b.partner, nullptr);
  EXPECT_EQ(a.partner, nullptr);
  EXPECT_EQ(MiniChurch::pendingFigure, &b);
  // A paired figure that is deleted leaves its partner alone.
  MiniChurch& c = figure(25, 5);
  ASSERT_EQ(b.partner, &c);
  // c was kept last, so this drops the fixture's pointer to it before the delete by hand.
  owned.pop_back();
  delete &c;
  EXPECT_EQ(b.partner, nullptr);
}

TEST_F(MiniChurchTest, DamageReachesThePartnerOnceWithoutEcho) {
  MiniChurch& a = figure(5, 5);
  MiniChurch& b = figure(15, 5);
  a.activate();
  b.activate();
  // One hit takes both from 50000 to 49000. If the partner passed its share back, a would lose it
  // twice and stand at 48000.
  a.applyHit(1000, true, true, true);
  EXPECT_EQ(a.hp, 49000);
  EXPECT_EQ(b.hp, 49000);
  b.applyHit(500, true, false, true);  // no propagation flag: its own only
  EXPECT_EQ(a.hp, 49000);
  EXPECT_EQ(b.hp, 48500);
  b.stopSound();  // b dies: the pair comes apart
  EXPECT_EQ(a.partner, nullptr);
  a.applyHit(100, true, true, true);
  EXPECT_EQ(b.hp, 48500);
}

TEST_F(MiniChurchTest, ItsRingShotStunsItForTwoSeconds) {
  // Status 3 is the stun and 225 the ring shot's kind. The stun replaces status 0 and 4 but leaves
  // 12 alone, and kind 226 changes nothing.
  const struct {
    const char* what;
    int statusBefore, event;
    int statusAfter;
  } cases[] = {
      {"its ring shot", 0, 225, 3}, {"another kind", 0, 226, 0},        {"already stunned", 3, 225, 3},
      {"status 4 too", 4, 225, 3},  {"status 12 is kept", 12, 225, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MiniChurch& f = figure(5, 5);
    f.activate();
    f.status = c.statusBefore;
    f.statusStart = 0;
    f.setBodyVelocity(3, 0);
    f.onEvent(c.event);
    EXPECT_EQ(f.status, c.statusAfter);
    if (c.statusAfter == 3 && c.statusBefore != 3) {
      EXPECT_EQ(f.statusStart, gameClocks.gameClock);
      EXPECT_EQ(f.statusDuration, 2000);
      EXPECT_EQ(f.stunDrawable->currentAnimationName(), "stunfx");
    }
    if (c.statusBefore == 0 && c.event == 225) {
      EXPECT_EQ(f.velocity(), b2Vec2(0, 0));
      // A stunned figure does nothing.
      const std::size_t shots = pendingEnemyShots.size();
      play({&f}, 1000);
      EXPECT_EQ(pendingEnemyShots.size(), shots);
    }
  }
}

TEST_F(MiniChurchTest, WokenItTellsFiresARingThenDashesAlongARowOrColumn) {
  MiniChurch::addFakePoint(15, 5);   // same row: a candidate
  MiniChurch::addFakePoint(20, 20);  // neither row nor column
  MiniChurch& f = figure(5, 5);
  ASSERT_EQ(f.currentPoint.index, 2);
  MiniChurch::flagLeftPoints();
  // currentPoint is a copy made before the left flags were set, so it is taken again. The mean x
  // is 40 / 3, about 13.3, and the figure at 5 is left of it.
  f.currentPoint = MiniChurch::fakePoints[2];
  f.activate();
  EXPECT_EQ(f.mode, MiniChurch::kShoot);
  EXPECT_FALSE(f.invulnerable);
  EXPECT_EQ(f.tallyValue, 1000);
  EXPECT_EQ(f.syncEvent, 1);
  // The shoot clock is 1500 ms ahead: the tell 100 ms after it, the ring at 500.
  play({&f}, 1650);
  EXPECT_EQ(name(f), "shoottell");
  const std::size_t shots = pendingEnemyShots.size();
  // This reaches 2050 ms after waking, past the ring at 1500 + 500 = 2000.
  play({&f}, 400);
  const auto ring = shotsSince(shots);
  ASSERT_EQ(ring.size(), 5u);
  for (const sBullet* s : ring) {
    EXPECT_EQ(s->kind, 225);
    EXPECT_NEAR(s->velocity().x, 15, 1e-3);  // from a left point, to the right
  }
  EXPECT_TRUE(soundQueued(482));
  EXPECT_EQ(f.mode, MiniChurch::kDash);
  play({&f}, 1100);
  EXPECT_TRUE(f.dashing);
  EXPECT_EQ(f.targetPoint.index, 0);
  EXPECT_EQ(name(f), "dashforwardtell");
  EXPECT_TRUE(soundQueued(481));
  play({&f}, 1500);
  EXPECT_FALSE(f.dashing);
  EXPECT_EQ(f.currentPoint.index, 0);
  EXPECT_NEAR(f.x(), 15, 1e-4);
  EXPECT_TRUE(soundQueued(480));
  EXPECT_EQ(f.mode, MiniChurch::kShoot);
}

TEST_F(MiniChurchTest, WithNoPointInLineItKeepsItsTargetAndTwoNeverShareOne) {
  MiniChurch& lone = figure(5, 5);
  MiniChurch::addFakePoint(30, 30);
  lone.partner = nullptr;
  MiniChurch::pendingFigure = nullptr;
  lone.mode = MiniChurch::kDash;
  lone.setActionTime(0);
  play({&lone}, gameClocks.frameStep);
  EXPECT_TRUE(lone.dashing);
  EXPECT_EQ(lone.targetPoint.index, lone.currentPoint.index);
  // Two figures at (5, 5) and (5, 15) with two shared points in line.
  MiniChurch::clearLevel();
  MiniChurch& a = figure(5, 5);
  MiniChurch& b = figure(5, 15);
  MiniChurch::addFakePoint(5, 25);
  // Figure a has points 1 and 2 in line, b has 0 and 2, so they can clash on point 2. With
  // independent even picks that would happen one time in four, so twenty rounds make it hard to
  // miss.
  for (int round = 0; round < 20; ++round) {
    a.dashing = b.dashing = false;
    a.currentPoint = MiniChurch::fakePoints[0];
    b.currentPoint = MiniChurch::fakePoints[1];
    a.mode = b.mode = MiniChurch::kDash;
    a.setActionTime(0);
    b.setActionTime(0);
    // think alone picks the target and sets dashing. a goes first, so b has to avoid the target a
    // has just taken.
    a.think(0, 0, gameClocks.gameClock);
    b.think(0, 0, gameClocks.gameClock);
    ASSERT_TRUE(a.dashing && b.dashing);
    EXPECT_NE(a.targetPoint.index, b.targetPoint.index);
  }
}

// With no point in line its dash targets the point it stands on: there is
// no way to go, so it arrives at once and shoots again.
TEST_F(MiniChurchTest, ADashToThePointItStandsOnArrivesWhereItStands) {
  MiniChurch& lone = figure(5, 5);
  MiniChurch::addFakePoint(30, 30);
  lone.partner = nullptr;
  MiniChurch::pendingFigure = nullptr;
  lone.mode = MiniChurch::kDash;
  lone.setActionTime(0);
  play({&lone}, gameClocks.frameStep);
  ASSERT_TRUE(lone.dashing);
  ASSERT_EQ(lone.targetPoint.index, lone.currentPoint.index);
  const MiniChurch::DashPoint stand = lone.currentPoint;
  // The frame cap turns a dash that never arrives into a failed check instead of an endless loop.
  for (int i = 0; i < 60 && lone.dashing; ++i) play({&lone}, gameClocks.frameStep);
  EXPECT_FALSE(lone.dashing);
  EXPECT_EQ(lone.mode, MiniChurch::kShoot);
  EXPECT_NEAR(lone.x(), stand.x, 1e-4);
  EXPECT_NEAR(lone.y(), stand.y, 1e-4);
  EXPECT_TRUE(soundQueued(480));
}

TEST_F(MiniChurchTest, ThePeerReplaysTheWaking) {
  MiniChurch& host = figure(12, 5);
  MiniChurch& peer = figure(3, 5);
  host.activate();
  const std::string line = host.writeSync();
  // The line ends with the event and its value; 1 is the waking. Writing resets the event, so the
  // second line below ends in 0 0.
  EXPECT_EQ(line.substr(line.size() - 4), " 1 0");
  EXPECT_NE(line.find(" idle -90.0000 0 0 "), std::string::npos) << line;
  EXPECT_EQ(host.syncEvent, 0);
  // readSync takes a cursor past the head of the line. rest must outlive the call, because the
  // cursor points into its buffer.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.mode, MiniChurch::kShoot);
  EXPECT_FALSE(peer.invulnerable);
  EXPECT_EQ(peer.tallyValue, 1000);
  EXPECT_DOUBLE_EQ(peer.getActionTime(), gameClocks.gameClock + 2000);
  const std::string again = host.writeSync();
  EXPECT_EQ(again.substr(again.size() - 4), " 0 0");
}

TEST_F(MiniChurchTest, AShortSyncLineReadsAbsentFieldsAsZeroAndNothingPastItsEnd) {
  MiniChurch& peer = figure(3, 5);
  const auto modeBefore = peer.mode;
  // Both flags start true, so the absent fields have to write false over them to pass.
  peer.mirrored = true;
  peer.secondDraw = true;
  std::string line = "12 5 1";
  const std::size_t end = line.size();
  // The zero byte ends the line for the reader. Reading on past it would wake the figure, which
  // the mode check below would show.
  line.push_back('\0');
  line += " idle 0 1 1 1 0";  // the waking event, past the end
  char* cursor = line.data();
  peer.readSync(&cursor);
  EXPECT_LE(cursor, line.data() + end);
  EXPECT_FLOAT_EQ(peer.facing, 3.14159265f);
  EXPECT_FALSE(peer.mirrored);
  EXPECT_FALSE(peer.secondDraw);
  EXPECT_EQ(peer.mode, modeBefore);  // not woken
  ASSERT_FALSE(peer.trail.empty());
  EXPECT_NEAR(peer.trail.front().x, 12, 1e-3);
}
TEST_F(MiniChurchTest, ItsDropsAreThreeToFiveFivesAndTheFirstAddsASeven) {
  MiniChurch& a = figure(5, 5);
  MiniChurch& b = figure(15, 5);
  const auto countOf = [](const std::vector<std::int32_t>& d, int id) {
    return static_cast<int>(std::count(d.begin(), d.end(), id));
  };
  // The remainder is 0 to 2: a seed of 7 gives 3 + 1 = 4 pieces.
  EXPECT_EQ(countOf(a.getDrops({}), 5), 3 + a.dropSeed % 3);
  EXPECT_EQ(countOf(a.getDrops({}), 7), 1);
  EXPECT_EQ(countOf(b.getDrops({}), 7), 0);
  a.limitDrops = true;
  EXPECT_TRUE(a.getDrops({}).empty());
}

}  // namespace
