/*
 * Checks the orb's cycle of closing, warning, opening and regaining touch damage against the game
 * clock. The tests hit the orb, run it for a stretch of time, and read its state, its animation
 * names and the field fixture that draw leaves on the body. The sync tests run only the host and
 * hand its state lines to a peer, so what changes on the peer comes from the lines. The drawing
 * test records the layer and colour shift that each of the two drawables saw.
 */
#include "game/enemies/megavoid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/render_state.h"

namespace {

using enemy_testing::EnemyWorld;

class MegavoidTest : public EnemyWorld {
 protected:
  Megavoid& megavoid(std::int16_t level = 0, double period = 3000) {
    auto* m = keep(new Megavoid(10, 10, 2, 2, 0.1f, level, period));
    m->setup();
    return *m;
  }
  // The damage is tiny beside the 9999000 hit points, so repeated hits close the field without
  // killing the orb.
  static void hit(Megavoid& m) {
    HitInfo h;
    h.amount = 1000;
    m.damage(h, true, false, false);
  }
  // The field's half width as its fixture stands (0: no field).
  static float fieldSize(const Megavoid& m) {
    for (const b2Fixture* f = m.body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureKind(f) == Megavoid::kFieldKind) {
        const auto* shape = static_cast<const b2PolygonShape*>(f->GetShape());
        float most = 0;
        // The octagon's rightmost corners lie at its half size L, so the largest x is the field's
        // extent.
        for (int i = 0; i < shape->m_count; ++i) most = std::max(most, shape->m_vertices[i].x);
        return most;
      }
    return 0;
  }
};

TEST_F(MegavoidTest, ConstructionByLevel) {
  const struct {
    std::int16_t level;
    double period, expectedPeriod;
    float size;
    std::int64_t touch;
    const char* sheet;
  } cases[] = {{0, 0, 2000, 2, 1000, "idle"},
               {1, 1500, 1500, 2.3f, 2000, "idle"},
               {2, 4000, 4000, 2.645f, 1000, "idle"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Megavoid& m = megavoid(c.level, c.period);
    EXPECT_EQ(m.kind, 107);
    EXPECT_EQ(m.period, c.expectedPeriod);
    EXPECT_NEAR(m.width, c.size, 1e-4);
    EXPECT_EQ(m.attackPower, c.touch);
    EXPECT_EQ(m.maxHp, 9999000);
    EXPECT_TRUE(m.open);
    EXPECT_EQ(m.animationName(), c.sheet);
    EXPECT_EQ(m.voidDrawable->currentAnimationName(), "void");
    EXPECT_EQ(m.voidDrawable->scaleX, 2);
    const b2Fixture* f = m.body->GetFixtureList();
    ASSERT_NE(f, nullptr);
    // setup makes no field although the orb starts open; the field's fixture first appears with a
    // draw.
    EXPECT_EQ(f->GetNext(), nullptr);  // its own box alone
    EXPECT_EQ(fixtureKind(f), 1);
    EXPECT_EQ(fixtureMask(f), 0x81au);
  }
}

TEST_F(MegavoidTest, AHitClosesItAndItReopensAPeriodLaterWithAWarning) {
  Megavoid& m = megavoid(0, 3000);
  // The opening time starts at 0, so to the growth formula the field has long been open and gets
  // its full size at once.
  run(m, {0, 0}, gameClocks.frameStep);
  EXPECT_FLOAT_EQ(fieldSize(m), 4);  // open from creation at full size
  hit(m);
  // Taken right after the hit, since every step below is measured from it.
  const double closed = gameClocks.gameClock;
  EXPECT_FALSE(m.open);
  EXPECT_EQ(m.attackPower, 0);
  EXPECT_EQ(m.syncEvent, 3);
  EXPECT_TRUE(soundQueued(501));
  EXPECT_EQ(m.voidDrawable->currentAnimationName(), "voidoff");
  const struct {
    double at;  // after the hit
    bool open;
    const char* animation;
    float field;
    std::int64_t touch;
  } steps[] = {
      {1900, false, "turnoff", 0, 0},     // closed: no field, no touch damage
      {2020, false, "turnontell", 0, 0},  // the warning a second before
      {3030, true, "turnon", 0.8f, 0},    // open: the field starts at a fifth
      {3270, true, "", 0, 1000},          // touch damage back after 250 ms
      {3520, true, "", 4, 1000},          // the field at full size after 500 ms
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.at);
    // run takes a duration. Working it out from the closing time keeps the frame rounding of one
    // step from adding to the next.
    run(m, {0, 0}, closed + s.at - gameClocks.gameClock);
    EXPECT_EQ(m.open, s.open);
    if (*s.animation) {
      EXPECT_EQ(m.animationName(), s.animation);
    }
    // A field of 0 on an open step means that its size is not checked: at 3270 it is still
    // growing, at a little over 2.
    if (s.field > 0 || !s.open) {
      // The field grows by 4 in 500 ms, or 0.008 per ms, so the tolerance allows for about 19 ms
      // of frame timing.
      EXPECT_NEAR(fieldSize(m), s.field, 0.15f);
    }
    EXPECT_EQ(m.attackPower, s.touch);
  }
  EXPECT_TRUE(soundQueued(503));
  EXPECT_TRUE(soundQueued(500));
}

TEST_F(MegavoidTest, EveryHitWhileClosedRestartsThePeriod) {
  Megavoid& m = megavoid(0, 2000);
  hit(m);
  run(m, {0, 0}, 1500);
  hit(m);  // closed already: only the wait starts again
  const double again = gameClocks.gameClock;
  // By now 3400 ms have passed since the first hit, well over the period of 2000, so a field that
  // is still closed shows that the second hit restarted the wait.
  run(m, {0, 0}, 1900);
  EXPECT_FALSE(m.open);
  run(m, {0, 0}, again + 2020 - gameClocks.gameClock);
  EXPECT_TRUE(m.open);
}

TEST_F(MegavoidTest, TheStateLineCarriesEachEventOnce) {
  Megavoid& host = megavoid(0, 2000);
  Megavoid& peer = megavoid(0, 2000);
  const std::string head = "pse " + std::to_string(host.unitNumber) + " ";
  // Writes one line from the host, checks how it ends and feeds it to the peer. Writing the line
  // also spends the host's event, so each call stands for one exchange.
  const auto send = [&](const std::string& tail) {
    const std::string line = host.writeSync();
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    // readSync is given the line without its opening word and unit number, so that part is cut off
    // first.
    std::string rest = line.substr(head.size());
    char* cursor = rest.data();
    peer.readSync(&cursor);
  };
  hit(host);
  send(" 3 0");
  EXPECT_FALSE(peer.open);
  EXPECT_EQ(peer.attackPower, 0);
  // The event was spent by the line before, so this one carries 0 and leaves the peer as it was.
  send(" 0 0");
  run(host, {0, 0}, 2020);
  send(" 1 0");
  EXPECT_TRUE(peer.open);
  EXPECT_EQ(peer.voidDrawable->currentAnimationName(), "voidon");
  // The touch damage comes back 250 ms after the opening, so 300 ms more is enough for event 2.
  run(host, {0, 0}, 300);
  send(" 2 0");
  EXPECT_EQ(peer.attackPower, 1000);
}

TEST_F(MegavoidTest, FieldAndOrbDrawInTwoBatchesRedWhileItsHitFlashLasts) {
  // Situation -> the red factor both draws saw, and the shift left after.
  const struct {
    const char* name;
    bool flash;
    int shiftBefore;
    float red;
  } cases[] = {
      {"no flash", false, 0, 1}, {"its hit flash", true, 0, 2}, {"a shift already in force", true, 7, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Megavoid& m = megavoid();
    auto art = std::make_unique<enemy_testing::RecordingDrawable>();
    // The orb owns both recorders; these pointers serve only to read them after the draw.
    enemy_testing::RecordingDrawable* field = art.get();
    m.voidDrawable = std::move(art);
    enemy_testing::RecordingDrawable* orb = enemy_testing::recordArt(m);
    if (c.shiftBefore) setColorShift(c.shiftBefore);
    drawPassState.flashActive = c.flash;
    m.draw(gameClocks.gameClock, 1);
    // The flash flag is shared state, so it is cleared before the checks and cannot tint the next
    // case.
    drawPassState.flashActive = 0;
    EXPECT_EQ(field->layers, std::vector<int>{0});
    EXPECT_EQ(orb->layers, std::vector<int>{1});
    EXPECT_EQ(field->shiftRed, std::vector<float>{c.red});
    EXPECT_EQ(orb->shiftRed, std::vector<float>{c.red});
    // The layer has to be back at 0, or whatever is drawn next would land in the orb's batch.
    EXPECT_EQ(spineDraw::quadBatching.drawLayer, 0);
    EXPECT_EQ(drawState.colorMode, c.shiftBefore ? 2 : 0);  // only its own tint is reset
    // The last case leaves its own shift in force on purpose, so the test has to clear it.
    resetColorShift();
  }
}

}  // namespace

// Each reopening gives back the plain touch damage of 1000 at every level
// (the first level's 2000 lasts until the first hit), on the host and on its
// peer's copy, and not only the first time.
TEST_F(MegavoidTest, EveryReopeningGivesBackThePlainTouchDamage) {
  // Level 1 is the telling case: it starts at 2000 on both sides and has to come down to 1000.
  const struct {
    std::int16_t level;
    std::int64_t touch;
  } cases[] = {{0, 1000}, {1, 1000}, {2, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Megavoid& host = megavoid(c.level, 2000);
    Megavoid& peer = megavoid(c.level, 2000);
    const std::string head = "pse " + std::to_string(host.unitNumber) + " ";
    for (int reopening = 0; reopening < 2; ++reopening) {
      hit(host);
      EXPECT_EQ(host.attackPower, 0);
      // Each line is written to spend its event before the next one is set. The peer reads only
      // the last line, with event 2, so that event alone must bring its touch damage to the plain
      // value.
      std::string line = host.writeSync();
      run(host, {0, 0}, 2020);
      line = host.writeSync();  // opened
      run(host, {0, 0}, 300);
      EXPECT_EQ(host.attackPower, c.touch) << reopening;
      line = host.writeSync();
      std::string rest = line.substr(head.size());
      char* cursor = rest.data();
      peer.readSync(&cursor);
      EXPECT_EQ(peer.attackPower, c.touch) << reopening;
    }
  }
}
