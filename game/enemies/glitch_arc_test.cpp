/*
 * Runs glitch arcs against a simulated clock and checks their geometry, cycle timing, shots and
 * sync lines. The fixture builds an arc and sets it up, run moves it through game time, and the
 * shots it sends gather in pendingEnemyShots across the cases of a loop. The last test feeds lines
 * written by one arc to a second one that is never run itself.
 */
#include "game/enemies/glitch_arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "game/enemies/enemy_test_support.h"
#include "game/render/drawable.h"

namespace {

using enemy_testing::EnemyWorld;

class GlitchArcTest : public EnemyWorld {
 protected:
  GlitchArc& arc(std::int32_t angle = 0, std::int32_t count = 3, float speed = 10, std::int32_t distance = 10,
                 std::int32_t amplitude = 2) {
    // The constructor takes distance and amplitude ahead of count and speed, unlike this helper.
    // With the defaults an arc covers 10 units at speed 10, so it travels for 1000 ms.
    auto* a = keep(new GlitchArc(10, 10, 1, 1, 0, angle, distance, amplitude, count, speed));
    a->setup();
    return *a;
  }
};

TEST_F(GlitchArcTest, TheSecondEmitterSitsAlongTheAngle) {
  const struct {
    std::int32_t angle;
    b2Vec2 end;
    // The amplitude of 2 comes out as -2 on the horizontal axes and as 2 otherwise. At 45 degrees
    // the end point stays on the start, (10, 11).
    float sway;
  } cases[] = {
      {0, {20, 11}, -2}, {90, {10, 21}, 2}, {180, {0, 11}, -2}, {270, {10, 1}, 2}, {45, {10, 11}, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    GlitchArc& a = arc(c.angle);
    EXPECT_EQ(a.kind, 135);
    EXPECT_EQ(a.getPosition(), b2Vec2(10, 11));  // a unit above its spawn point
    EXPECT_EQ(a.endPoint, c.end);
    EXPECT_EQ(a.waveAmplitude, c.sway);
    EXPECT_EQ(a.body->GetFixtureList(), nullptr);
    EXPECT_EQ(a.attackPower, 0);
  }
}

TEST_F(GlitchArcTest, OneCycleFadesInSendsItsArcsFadesOutAndRests) {
  GlitchArc& a = arc(0, 3, 10, 10);  // an arc each 100 ms, each 1000 ms on its way
  run(a, {0, 0}, gameClocks.frameStep);
  // phaseStart stays 0 until a frame has begun the phase, so it is read after the first run.
  const double start = a.phaseStart;
  EXPECT_TRUE(a.startVisible);
  EXPECT_FALSE(a.endVisible);
  EXPECT_EQ(a.syncEvent, 1);
  EXPECT_TRUE(soundQueued(535));
  const struct {
    double at;
    int phase;
    bool endVisible;
    std::size_t arcs;
    const char* animation;
  } steps[] = {
      {140, 0, false, 0, ""},
      {160, 0, true, 0, ""},  // the second 150 ms later
      {540, 1, true, 1, ""},  // the arcs begin
      {690, 1, true, 2, ""},
      {750, 1, true, 3, ""},               // one per interval
      {2190, 1, true, 3, ""},              // 500 + 200 + 1000
      {2250, 2, true, 3, "spawneroutro"},  // fade out and rest
      {4190, 2, true, 3, "spawneroutro"},
      {4290, 0, true, 3, ""},  // the next cycle
  };
  // Phase 1 begins near 500 and lasts 1700 ms, so the rest starts near 2200 and the next cycle
  // near 4200. The checks keep at least 10 ms away from these edges because the phase changes on
  // whole frames.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.at);
    run(a, {0, 0}, start + s.at - gameClocks.gameClock);
    EXPECT_EQ(a.phase, s.phase);
    EXPECT_EQ(a.endVisible, s.endVisible);
    EXPECT_EQ(pendingEnemyShots.size(), s.arcs);
    if (*s.animation) {
      EXPECT_EQ(a.animationName(), s.animation);
    }
  }
  EXPECT_TRUE(soundQueued(532));
  EXPECT_EQ(a.attachedSound, 0);  // the loop stopped with the outro
}

TEST_F(GlitchArcTest, ArcsTravelTheirPathAndSwayAcrossIt) {
  const struct {
    std::int32_t angle;
    int kind;
    b2Vec2 velocity;
    float swayX, swayY;
  } cases[] = {{0, 277, {10, 0}, 0, -6.33f},
               {90, 278, {0, 10}, 6.33f, 0},
               {180, 277, {-10, 0}, 0, -6.33f},
               {270, 278, {0, -10}, 6.33f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    // Shots of earlier cases are still in the list, so the new one is counted from here.
    const std::size_t before = pendingEnemyShots.size();
    GlitchArc& a = arc(c.angle, 1, 10, 10, 2);  // 1000 ms on the way: S = 2
    run(a, {0, 0}, 560);
    ASSERT_EQ(pendingEnemyShots.size(), before + 1);
    const sBullet* b = pendingEnemyShots.back();
    EXPECT_EQ(b->kind, c.kind);
    EXPECT_NEAR(b->velocity().x, c.velocity.x, 1e-4);
    EXPECT_NEAR(b->velocity().y, c.velocity.y, 1e-4);
    EXPECT_FLOAT_EQ(b->lifetime, 1000);
    EXPECT_NEAR(b->expiryTime, gameClocks.gameClock + 1000, 2 * gameClocks.frameStep + 1);
    EXPECT_FLOAT_EQ(b->cosinePeriod, 2);
    EXPECT_NEAR(b->cosineAmplitudeX, c.swayX, 1e-4);
    EXPECT_NEAR(b->cosineAmplitudeY, c.swayY, 1e-4);
    EXPECT_EQ(b->peerValuesB[0], 1000);
    // The peer gets the sway in hundredths: -6.33 is expected as -633, give or take 1.
    EXPECT_NEAR(b->peerValuesB[1], c.swayX * 100, 1);
    EXPECT_NEAR(b->peerValuesB[2], c.swayY * 100, 1);
  }
}

// No speed, a speed below 0 or an angle off the four axes would give
// infinite or undefined arc timing: such an arc sends nothing but cycles.
TEST_F(GlitchArcTest, WithoutArcsItStillCycles) {
  const struct {
    std::int32_t angle, count;
    float speed;
    double arcPhase;
    std::int32_t distance = 10;
  } cases[] = {{0, 0, 10, 500 - 100 + 1000},
               {0, 3, 0, 500},
               {90, 3, -5, 500},
               {45, 3, 10, 500 + 200},
               {0, 3, 10, 500 + 200, 0}};  // no distance: no travel to sway over
  // The expected phase is 500 + (count - 1) * interval + travel. With no arcs the middle term is
  // -100, giving 1400; at 45 degrees or with no distance the travel is 0, giving 700; without a
  // positive speed both times are 0, leaving 500.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " " << c.count << " " << c.speed << " " << c.distance);
    const std::size_t before = pendingEnemyShots.size();
    GlitchArc& a = arc(c.angle, c.count, c.speed, c.distance);
    EXPECT_TRUE(std::isfinite(a.arcInterval));
    EXPECT_TRUE(std::isfinite(a.travelTime));
    EXPECT_DOUBLE_EQ(a.arcPhaseLength(), c.arcPhase);
    run(a, {0, 0}, 520);
    EXPECT_EQ(a.phase, 1);
    run(a, {0, 0}, c.arcPhase + 40);
    EXPECT_EQ(a.phase, 2);
    run(a, {0, 0}, 2040);
    EXPECT_EQ(a.phase, 0);
    EXPECT_EQ(pendingEnemyShots.size(), before);
  }
}

TEST_F(GlitchArcTest, ThePeerFollowsTheEmittersAndTheSpawnLineCarriesTheGeometry) {
  GlitchArc& host = arc(90, 0, 10, 12);
  GlitchArc& peer = arc(90, 0, 10, 12);
  const std::string head = "pse " + std::to_string(host.unitNumber) + " ";
  const auto send = [&](const std::string& tail) {
    const std::string line = host.writeSync();
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    // The cursor handed to readSync starts behind the word and the unit number, so both are cut
    // off first.
    std::string rest = line.substr(head.size());
    char* cursor = rest.data();
    peer.readSync(&cursor);
  };
  run(host, {0, 0}, gameClocks.frameStep);
  send(" 1 0");
  EXPECT_TRUE(peer.startVisible);
  EXPECT_FALSE(peer.endVisible);
  run(host, {0, 0}, 200);
  send(" 0 1");
  EXPECT_TRUE(peer.endVisible);
  // With no arcs and a distance of 12 the arc phase lasts 500 - 100 + 1200 = 1600 ms and ends near
  // 2100. The clock is now about 2200 into the cycle, so both emitters report their fade-out.
  run(host, {0, 0}, 2000);
  send(" 2 2");
  EXPECT_EQ(peer.animationName(), "spawneroutro");
  EXPECT_EQ(peer.endDrawable->currentAnimationName(), "spawneroutro");
  std::istringstream words(host.spawnCommand());
  std::vector<std::string> fields;
  for (std::string w; words >> w;) fields.push_back(w);
  ASSERT_GE(fields.size(), 14u);
  EXPECT_EQ(fields[12], "90");
  EXPECT_EQ(fields[13], "12");
}

}  // namespace
