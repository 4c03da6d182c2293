/*
 * Runs the drone without a physics step: frame advances the clock, calls think and then moves the
 * body by the velocity think has set. Tests of timing step through many frames, while tests of
 * single transitions write the state and its start time directly and call think once. Recording
 * art put in place of the drone's own shows which animations were played and what the shaders held
 * during a draw.
 */
#include "game/enemies/dv_patroller.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/platform.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/render/draw_state.h"
#include "game/render/render_context.h"
#include "game/render/test_support.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::RecordingDrawable;

// Art that records the hit-flash value the shaders hold while it draws.
class FlashSeer : public RecordingDrawable {
 public:
  spineDraw::Vec2 draw(float, float, bool, bool, bool, float, bool, bool, bool, float, int) override {
    platform->getRenderContext()->getFloatArray("EnemyFlash", seen, 2);
    return {};
  }
  // Starts at -1, which none of the checks expect, so art that was never drawn cannot pass.
  float seen[2] = {-1, -1};
};

class DVPatrollerTest : public EnemyWorld {
 protected:
  // With the default length and angle the route runs from (10, 10) to (16, 10).
  DVPatroller& patroller(std::int16_t level = 0, float length = 6, std::int32_t angle = 0) {
    auto* d = keep(new DVPatroller(10, 10, 1.5f, 1.5f, 0.1f, level, length, angle));
    d->setup();
    return *d;
  }
  // A frame: think against the target, then the body moves as its velocity says.
  void frame(DVPatroller& d, b2Vec2 target) {
    // The clock moves before think, so think sees the time at the end of the frame, and the body
    // then moves by the new velocity.
    gameClocks.gameClock += gameClocks.frameStep;
    d.think(target.x, target.y, gameClocks.gameClock);
    const b2Vec2 v = d.body->GetLinearVelocity();
    d.body->SetTransform(d.body->GetPosition() + static_cast<float>(gameClocks.frameStep / 1000) * v, 0);
  }
  // About 127 units from the start, far outside the alert range of 7.
  const b2Vec2 kFar{100, 100};
};

TEST_F(DVPatrollerTest, ConstructionAndRouteByAngle) {
  const struct {
    std::int32_t angle;
    b2Vec2 end, direction;
  } cases[] = {{0, {16, 10}, {1, 0}},
               {90, {10, 16}, {0, 1}},
               {180, {4, 10}, {-1, 0}},
               {270, {10, 4}, {0, -1}},
               {45, {10, 10}, {0, 0}}};  // no route
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    DVPatroller& d = patroller(0, 6, c.angle);
    EXPECT_EQ(d.kind, 114);
    EXPECT_EQ(d.body->GetPosition(), b2Vec2(9.5f, 11));  // while the route's ends keep the placed point
    EXPECT_EQ(d.home, b2Vec2(10, 10));
    EXPECT_EQ(d.endPoint, c.end);
    EXPECT_EQ(d.routeVector, c.direction);
    EXPECT_EQ(d.maxHp, 2000);
    EXPECT_EQ(d.attackPower, 1000);
    EXPECT_FLOAT_EQ(d.body->GetGravityScale(), 0);
    int solid = 0, shots = 0;
    for (const b2Fixture* f = d.body->GetFixtureList(); f; f = f->GetNext()) {
      solid += fixtureKind(f) == 1 && fixtureMask(f) == 0x12;
      shots += fixtureKind(f) == 1 && fixtureMask(f) == 0x8;
    }
    // One fixture of each sort gives 11; a missing or doubled one shows up in its own digit.
    EXPECT_EQ(solid * 10 + shots, 11);
    ASSERT_NE(d.radarDrawable, nullptr);
    EXPECT_TRUE(d.radarDrawable->secondBatch);
    EXPECT_FLOAT_EQ(d.radarDrawable->scaleX, 2);
  }
  EXPECT_EQ(patroller(1).maxHp, 5000);
}

TEST_F(DVPatrollerTest, StateAndLifecycle) {
  // Situation, then the next state and its sign (main animation, radar event).
  const struct {
    // state, saved, since and firedAlready are what the drone is given; next, sign and event are
    // what a single think must leave. An empty sign means that no main animation was started.
    const char* situation;
    int state, saved;
    double since;
    bool firedAlready;
    float distance;
    int next;
    const char* sign;
    int event;
  } cases[] = {
      {"waiting 1000 ms, none near", 1, 0, 1001, false, 50, 0, "", 0},
      {"waiting, too soon", 1, 0, 900, false, 50, 1, "", 0},
      {"moving, player at 7", 0, 0, 100, false, 7, 2, "shoottell", 2},
      {"waiting, player at 6", 1, 0, 100, false, 6, 2, "shoottell", 2},
      {"alarm 250 ms, still near", 2, 1, 251, false, 6, 3, "", 0},
      {"alarm, too soon", 2, 1, 200, false, 6, 2, "", 0},
      {"alarm, the player left", 2, 1, 100, false, 7.5f, 1, "idle", 0},
      {"burst, not fired", 3, 0, 0, false, 6, 3, "shoot", 4},
      {"burst fired 250 ms ago, none near", 3, 1, 250, true, 50, 1, "idle", 1},
      {"burst fired 250 ms ago, still near", 3, 0, 250, true, 6, 2, "shoottell", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    DVPatroller& d = patroller();
    // Installed after setup, so the idle animation played there does not count as a sign.
    auto* art = enemy_testing::recordArt(d);
    d.patrolState = c.state;
    d.savedState = c.saved;
    // The start time is set back instead of moving the clock on, so every case runs at the same
    // game time.
    d.stateStart = gameClocks.gameClock - c.since;
    d.fired = c.firedAlready;
    d.lastPulse = gameClocks.gameClock;  // no pulse in this frame
    // Measured from the body, which does not sit on the placed point. That makes the row at 7 a
    // test of the exact edge of the range, which still counts as near.
    const b2Vec2 p = d.getPosition();
    d.think(p.x + c.distance, p.y, gameClocks.gameClock);
    EXPECT_EQ(d.patrolState, c.next);
    EXPECT_EQ(art->current, c.sign);
    // In the last row the end of the burst sets event 1 and the new alarm overwrites it with 2 in
    // the same call, so 2 is what remains.
    EXPECT_EQ(d.radarEvent, c.event);
    EXPECT_EQ(d.attachedSound != 0, c.next == 2 && c.state != 2);  // the siren starts with the alarm
  }
}

TEST_F(DVPatrollerTest, ItEasesInCruisesBrakesAndWaitsAtEachEnd) {
  DVPatroller& d = patroller(0, 6, 0);
  // Starts the speed ramp at the present clock, so the frames below count from zero.
  d.stateStart = gameClocks.gameClock;
  frame(d, kFar);
  for (int i = 0; i < 14; ++i) frame(d, kFar);  // 250 ms in
  EXPECT_NEAR(d.body->GetLinearVelocity().x, 2.5f, 0.1f);
  // That makes about 750 ms, past the 500 ms ramp, so the speed must be exactly the maximum.
  for (int i = 0; i < 30; ++i) frame(d, kFar);
  EXPECT_FLOAT_EQ(d.body->GetLinearVelocity().x, 5);
  // The count ends the loop after 600 frames, so a drone that never stops fails the next check
  // instead of hanging the test.
  int frames = 0;
  while (d.patrolState == 0 && frames++ < 600) frame(d, kFar);
  EXPECT_EQ(d.patrolState, 1);
  EXPECT_TRUE(d.braking);
  EXPECT_GE(d.getPosition().x, 16 - 1e-3f);  // the first leg runs from 9.5 to the end at 16
  EXPECT_FALSE(d.forward);
  EXPECT_EQ(d.body->GetLinearVelocity(), b2Vec2(0, 0));
  // One frame more than a second, because the wait ends only when strictly more than 1000 ms have
  // passed.
  for (int i = 0; i < 61; ++i) frame(d, kFar);
  EXPECT_EQ(d.patrolState, 0);  // after 1000 ms back along the route
  for (int i = 0; i < 5; ++i) frame(d, kFar);
  EXPECT_LT(d.body->GetLinearVelocity().x, 0);
}

TEST_F(DVPatrollerTest, BrakingDoneShortOfTheEndStopsThereAndWaits) {
  DVPatroller& d = patroller(0, 6, 0);
  d.body->SetTransform(b2Vec2(15.9f, 10), 0);  // just short of the end at 16
  d.braking = true;
  // With 400 of the 500 ms used up, the next frame still has a speed of about 0.8. What is left of
  // the braking covers about 0.04 units, less than the 0.1 to the end, so the drone has to stop
  // short.
  d.brakeStart = gameClocks.gameClock - 400;
  frame(d, kFar);
  EXPECT_EQ(d.patrolState, 0);  // still braking, still forward
  EXPECT_GT(d.body->GetLinearVelocity().x, 0);
  for (int i = 0; i < 10; ++i) frame(d, kFar);  // past the 500 ms of braking
  EXPECT_EQ(d.patrolState, 1);
  EXPECT_FALSE(d.forward);
  EXPECT_EQ(d.body->GetLinearVelocity(), b2Vec2(0, 0));
  EXPECT_LT(d.getPosition().x, 16);
}

TEST_F(DVPatrollerTest, BurstsOf8And16OnlyAtLevel1) {
  // Level 2 is here to show that the second ring belongs to level 1 alone and not to all levels
  // above 0.
  for (const std::int16_t level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    DVPatroller& d = patroller(level);
    // fired is still false on a new drone, so the first think in this state fires at once.
    d.patrolState = 3;
    // The shot list is shared and keeps growing through the loop, so each pass counts from its own
    // start.
    const std::size_t before = pendingEnemyShots.size();
    d.think(kFar.x, kFar.y, gameClocks.gameClock);
    const auto shots = shotsSince(before);
    ASSERT_EQ(shots.size(), level == 1 ? 16u : 8u);
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_EQ(shots[i]->kind, 223);
      EXPECT_NEAR(shots[i]->velocity().Length(), 15, 1e-3);
    }
    // Relies on the fast ring being fired first; with eight shots the loop has nothing to do.
    for (std::size_t i = 8; i < shots.size(); ++i) EXPECT_NEAR(shots[i]->velocity().Length(), 10, 1e-3);
    EXPECT_TRUE(soundQueued(526));
  }
}

TEST_F(DVPatrollerTest, AfterTheAlarmItResumesFromRest) {
  // A length of 20 keeps the drone well away from its braking point during the 60 frames, so it is
  // cruising when the alarm comes.
  DVPatroller& d = patroller(0, 20, 0);
  d.stateStart = gameClocks.gameClock;
  for (int i = 0; i < 60; ++i) frame(d, kFar);
  ASSERT_FLOAT_EQ(d.body->GetLinearVelocity().x, 5);
  const b2Vec2 p = d.getPosition();
  // Five units above the drone, inside the alert range of 7.
  frame(d, p + b2Vec2(0, 5));
  EXPECT_EQ(d.patrolState, 2);
  EXPECT_EQ(d.body->GetLinearVelocity(), b2Vec2(0, 0));
  while (d.patrolState != 3) frame(d, d.getPosition() + b2Vec2(0, 5));
  // The target must be out of range now, or the end of the burst would lead straight into another
  // alarm.
  frame(d, kFar);  // the burst, the player gone
  while (d.patrolState == 3) frame(d, kFar);
  EXPECT_EQ(d.patrolState, 0);
  frame(d, kFar);
  // One frame into the ramp the speed is about 0.17; a drone that had kept its old start time
  // would already be at 5.
  EXPECT_LT(d.body->GetLinearVelocity().x, 0.5f);  // from rest again
}

TEST_F(DVPatrollerTest, TheRadarPulsesOnceASecondWhilePatrolling) {
  DVPatroller& d = patroller();
  auto radar = std::make_unique<RecordingDrawable>();
  RecordingDrawable* art = radar.get();
  d.radarDrawable = std::move(radar);
  int pulses = 0;
  for (int i = 0; i < 185; ++i) {  // a little over three seconds
    // Cleared every frame, so a sound queued by one pulse is not counted again in the frames after
    // it.
    SoundSystem::resetState();
    frame(d, kFar);
    pulses += soundQueued(524);
  }
  EXPECT_EQ(pulses, 3);
  EXPECT_EQ(art->current, "radaridlepulse");
}

TEST_F(DVPatrollerTest, TheStateLineCarriesTheRadarEvent) {
  DVPatroller& a = patroller();
  a.body->SetTransform(b2Vec2(4.5f, 3.25f), 0);
  const b2Vec2 p = a.getPosition();
  a.think(p.x + 1, p.y, gameClocks.gameClock);  // the alarm
  const std::string line = a.writeSync();
  EXPECT_NE(line.find(" shoottell "), std::string::npos) << line;
  // The line ends with the two radar fields: 2 for the alarm and 0 for the unused second one.
  EXPECT_EQ(line.substr(line.size() - 4), " 2 0");
  EXPECT_EQ(a.radarEvent, 0);  // sent once
  DVPatroller& b = patroller();
  auto* art = enemy_testing::recordArt(b);
  auto radar = std::make_unique<RecordingDrawable>();
  RecordingDrawable* radarArt = radar.get();
  b.radarDrawable = std::move(radar);
  // Drops the front of the line, up to the first space at or after index 4, before it is handed to
  // readSync. The copy is needed because the reader takes a writable cursor.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  b.readSync(&cursor);
  // Stops here if no position was read, because front() on an empty trail is undefined.
  ASSERT_FALSE(b.trail.empty());
  EXPECT_NEAR(b.trail.front().x, 4.5f, 1e-3);
  EXPECT_EQ(art->current, "shoottell");
  EXPECT_EQ(radarArt->current, "radaralert");
}

TEST_F(DVPatrollerTest, TheHitFlashTintsTheDroneButNotItsRadar) {
  render_testing::RenderFolder render;
  RenderContext& rc = render.testPlatform().useContext();
  DVPatroller& d = patroller();
  // The drone owns both recorders after the resets below; the raw pointers are kept to read what
  // each one saw.
  auto* radar = new FlashSeer();
  auto* main = new FlashSeer();
  d.radarDrawable.reset(radar);
  d.drawable.reset(main);
  const float flash[2] = {0.7f, 1.0f};
  for (const std::uint8_t active : {1, 0}) {
    SCOPED_TRACE(static_cast<int>(active));
    rc.setFloatArray("EnemyFlash", flash, 2);
    drawPassState.flashActive = active;
    d.draw(gameClocks.gameClock, 1);
    // Cleared before the checks, so a failing one does not leave the flash on for later tests.
    drawPassState.flashActive = 0;
    // With the flash active the radar must see zeros while the drone sees the real values. Without
    // it the pause changes nothing, so the radar sees 0.7 and 1 as well.
    EXPECT_FLOAT_EQ(radar->seen[0], active ? 0.0f : 0.7f);
    EXPECT_FLOAT_EQ(radar->seen[1], active ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(main->seen[0], 0.7f);
    EXPECT_FLOAT_EQ(main->seen[1], 1.0f);
    float after[2] = {-1, -1};
    // The values must be back once the draw is over, so that whatever is drawn next still gets the
    // flash.
    ASSERT_TRUE(rc.getFloatArray("EnemyFlash", after, 2));
    EXPECT_FLOAT_EQ(after[0], 0.7f);
    EXPECT_FLOAT_EQ(after[1], 1.0f);
  }
}

}  // namespace
