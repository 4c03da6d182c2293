/*
 * Tests the boss on a simulated clock, mostly by setting its public state by hand or stepping it
 * frame by frame, then checking phases, fixtures, positions and sync fields. The fixture class
 * clears the static point list around each test, because building a host boss appends to it and
 * leftovers would shift the expected indices. The later tests swap in recording art to check the
 * order of skeleton calls and the flash value in force during drawing. Actions, phases and events
 * appear as plain numbers that match the constants in the boss class.
 */
#include "game/bosses/lotus_boss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/bosses/boss_conventions.h"
#include "game/bosses/lotus_plants.h"
#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/render_context.h"
#include "game/render/test_support.h"

namespace {

class LotusBossTest : public enemy_testing::EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    LotusBoss::fakePoints.clear();
    LotusBoss::initialPoint = 0;
  }
  // Also restores reducedBossHealth, a global that one test turns on and that would change the
  // health of bosses built later.
  void TearDown() override {
    LotusBoss::fakePoints.clear();
    LotusBoss::initialPoint = 0;
    reducedBossHealth = false;
    EnemyWorld::TearDown();
  }
  // The single argument is the client flag. A host built here appends (x, y) to the points, so
  // points registered before the call keep the lower indices. The size 4.5 feeds the drawing scale
  // checked below.
  LotusBoss& lotus(float x = 20, float y = 10, bool client = false) {
    auto* b = keep(new LotusBoss(145, x, y, 4.5f, 4.5f, {client ? 1.0 : 0.0}));
    b->setup();
    b->hp = b->maxHp;
    return *b;
  }
  // Think, act and the close step of one frame.
  int frame(LotusBoss& b, double ms, b2Vec2 target = {30, 10}) {
    // The clock moves first and the art is advanced to it, since both think and the close step
    // read the current animation.
    gameClocks.gameClock += ms;
    b.drawable->update(gameClocks.gameClock);
    b.think(target.x, target.y, gameClocks.gameClock);
    // Read between think and act because act clears every action except an opening; afterwards the
    // choice would be lost.
    const int pending = b.pendingAction;
    b.act(target.x, target.y, gameClocks.gameClock);
    b.closeAndTeleport(gameClocks.gameClock);
    return pending;
  }
};

// Index 3 first grows the list to four entries, then index 1 fills one gap, leaving 0 and 2 at the
// origin. The host then appends its own point as index 4, and the client copy picks up that 4 only
// when drawn.
TEST_F(LotusBossTest, PointsRegisteredAsThreeAndOneGiveFourWithZerosInTheGaps) {
  LotusBoss::setFakePoint(3, 7, 8);
  LotusBoss::setFakePoint(1, 5, 6);
  ASSERT_EQ(LotusBoss::fakePoints.size(), 4u);
  EXPECT_EQ(LotusBoss::fakePoints[0], (std::pair<float, float>{0, 0}));
  EXPECT_EQ(LotusBoss::fakePoints[1], (std::pair<float, float>{5, 6}));
  EXPECT_EQ(LotusBoss::fakePoints[2], (std::pair<float, float>{0, 0}));
  EXPECT_EQ(LotusBoss::fakePoints[3], (std::pair<float, float>{7, 8}));
  LotusBoss::setFakePoint(-1, 1, 1);  // a peer's negative index sets nothing
  EXPECT_EQ(LotusBoss::fakePoints.size(), 4u);
  LotusBoss& b = lotus(20, 10);
  ASSERT_EQ(LotusBoss::fakePoints.size(), 5u);  // its own point appended
  EXPECT_EQ(b.spawnPointIndex, 4);
  EXPECT_EQ(LotusBoss::initialPoint, 4);
  LotusBoss& copy = lotus(20, 10, true);
  EXPECT_EQ(LotusBoss::fakePoints.size(), 5u);
  EXPECT_EQ(copy.spawnPointIndex, 0);
  copy.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(copy.spawnPointIndex, 4);  // taken at the first draw
  EXPECT_EQ(LotusBoss::initialPoint, 0);
  // Well beyond the five points in the list, so the first draw must fall back to 0.
  LotusBoss::initialPoint = 99;
  LotusBoss& stray = lotus(20, 10, true);
  stray.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(stray.spawnPointIndex, 0);  // out of range
}

TEST_F(LotusBossTest, ABodyRingedByTwentyLashes) {
  // Selects the 0.75 health factor in place of 0.5, which is why the expected health below
  // multiplies by 0.75.
  reducedBossHealth = true;
  currentLevel.levelNumber = 5;
  LotusBoss& b = lotus();
  const int s = bossDifficulty() + currentLevel.bossStepBonus;
  EXPECT_NEAR(static_cast<double>(b.maxHp), (s * 0.5 * 0.75 + 1) * 15000 * 1.4, 1.0);
  EXPECT_DOUBLE_EQ(b.actionDelay(), 4000 / (s * 0.125 + 1));
  EXPECT_EQ(b.kind, 145);
  EXPECT_EQ(b.attackPower, 1000);
  const b2Fixture* f = b.body->GetFixtureList();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(fixtureMask(f), 0x80Bu);
  EXPECT_EQ(static_cast<const b2PolygonShape*>(f->GetShape())->m_count, 8);
  ASSERT_EQ(b.lashes.size(), 20u);
  for (std::size_t i = 0; i < 20; ++i) {
    const LotusBossLash& l = *b.lashes[i];
    // The same layout in radians: i = 0 is -36 degrees, i = 2 is 0 degrees, so that lash lies at
    // (22, 10).
    const float a = (-36.0f + 18.0f * static_cast<float>(i)) * 3.14159265f / 180;
    EXPECT_NEAR(l.x(), 20 + 2 * std::cos(a), 1e-4);
    EXPECT_NEAR(l.y(), 10 + 2 * std::sin(a), 1e-4);
    EXPECT_EQ(l.kind, 145);
    EXPECT_EQ(l.hp, 1000000);
    // No hit box exists yet, because a boss lash builds its box when it is drawn.
    EXPECT_EQ(l.body->GetFixtureList(), nullptr);
  }
  EXPECT_FLOAT_EQ(b.lashes[0]->drawable->scaleX, 6);
  // At level 5 the sum is 0.625 + 0.5 = 1.125, so this checks the cap: 1 * 2 = 2.
  EXPECT_FLOAT_EQ(b.damageMultipliers[152], std::min(0.125f * 5 + 0.5f, 1.0f) * 2);
  EXPECT_FLOAT_EQ(b.damageMultipliers[150], 0.5f);
  EXPECT_EQ(b.currentAnimationIndex(), 4);
  EXPECT_FLOAT_EQ(b.drawable->scaleX, 1.3f * 4.5f);
  EXPECT_EQ(b.getDrops({}), std::vector<std::int32_t>{852});
}

TEST_F(LotusBossTest, LashTimingAndSizeByFacing) {
  LotusBoss& b = lotus(20, 10);
  // Action 1 is the lash out. Setting it directly skips think, so the test needs no waiting time.
  b.pendingAction = 1;
  b.act(30, 10, gameClocks.gameClock);  // the target straight to the right
  EXPECT_EQ(b.phase, 2);
  EXPECT_EQ(b.syncEvent, 1);
  const LotusBossLash& towards = *b.lashes[2];  // 0 degrees
  const LotusBossLash& away = *b.lashes[12];    // 180 degrees
  // Facing the target gives (1.5 * 1 + 1) * 3 = 7.5; facing away gives (0 + 1) * 3 = 3.
  EXPECT_FLOAT_EQ(towards.drawable->scaleX, 7.5f);
  EXPECT_FLOAT_EQ(away.drawable->scaleX, 3);
  EXPECT_EQ(towards.currentAnimationIndex(), 1);
  // Progress times duration gives the track time back, here the full head start of -0.25.
  EXPECT_NEAR(towards.drawable->getProgress(0) * towards.drawable->getDuration(), -0.25, 1e-3);
}

TEST_F(LotusBossTest, TheCycleLashesExposesRetractsAndTeleports) {
  // Two extra points plus the boss's own make three, so the teleport has somewhere else to go; the
  // boss stands at index 2.
  LotusBoss::setFakePoint(0, 5, 5);
  LotusBoss::setFakePoint(1, 40, 5);
  LotusBoss& b = lotus(20, 10);
  // Animation 1 is neither 2, which would hold off the opening, nor 10 or 11, which belong to it.
  // Both stamps are set to now so that the idle time and the action delay count from here.
  b.playAnimation(1);
  b.animationIndex = 1;
  b.phaseTime = gameClocks.gameClock;
  b.setActionTime(gameClocks.gameClock);
  EXPECT_EQ(frame(b, 1), 10);  // the start order
  int pending = 0;
  double t0 = gameClocks.gameClock;
  // The 6000 ms bound ends the loop if the lash out never comes; it is due after 3500 ms of
  // idling.
  while (pending != 1 && gameClocks.gameClock < t0 + 6000) {
    pending = frame(b, gameClocks.frameStep);
    if (pending == 4) {
      EXPECT_TRUE(b.currentAnimationIndex() == 10 || b.currentAnimationIndex() == 11);
    }
  }
  ASSERT_EQ(pending, 1);
  EXPECT_GE(gameClocks.gameClock - t0, 3500);
  EXPECT_EQ(b.phase, 2);
  // Both later steps are measured from the start of the lashing, not from each other: exposure at
  // 1500 ms and retract at 3000 ms, each allowed one frame of slack because think sees only whole
  // steps.
  t0 = b.lashTime;
  while (pending != 3) pending = frame(b, gameClocks.frameStep);
  EXPECT_NEAR(gameClocks.gameClock - t0, 1500, gameClocks.frameStep);
  EXPECT_TRUE(b.exposed);
  EXPECT_EQ(fixtureMask(b.body->GetFixtureList()) & 2u, 0u);
  while (pending != 2) pending = frame(b, gameClocks.frameStep);
  EXPECT_NEAR(gameClocks.gameClock - t0, 3000, gameClocks.frameStep);
  EXPECT_EQ(b.phase, 3);
  EXPECT_TRUE(b.fadeActive && b.hiddenSoon);
  const double retract = b.phaseTime;
  // Saved before the close step runs, since the teleport overwrites the index.
  const int before = b.spawnPointIndex;
  bool sawInvulnerable = false;
  while (b.phase == 3 && gameClocks.gameClock < retract + 6000) {
    frame(b, gameClocks.frameStep);
    sawInvulnerable |= b.invulnerable;
    // By 2000 ms the fade has passed its 1750 ms end, so it must rest exactly on the lower limit.
    if (b.fadeActive && gameClocks.gameClock > retract + 2000) {
      EXPECT_FLOAT_EQ(b.fade, 0.5f);
    }
  }
  EXPECT_TRUE(sawInvulnerable);  // exposed and closed
  EXPECT_EQ(b.phase, 0);
  EXPECT_GT(gameClocks.gameClock, retract + 3000);
  EXPECT_NE(b.spawnPointIndex, before);
  const auto [px, py] = LotusBoss::fakePoints[static_cast<std::size_t>(b.spawnPointIndex)];
  EXPECT_NEAR(b.x(), px, 1e-4);
  EXPECT_NEAR(b.lashes[2]->x(), px + 2, 1e-4);  // lash 2 sits at 0 degrees
  EXPECT_EQ(b.currentAnimationIndex(), 2);
  EXPECT_FALSE(b.invulnerable);
  EXPECT_NE(fixtureMask(b.body->GetFixtureList()) & 2u, 0u);
  // Event 4, not 5, because the teleport came out of the retracting phase.
  EXPECT_EQ(b.syncEvent, 4);
  EXPECT_EQ(b.syncValues[0], b.spawnPointIndex);
  // The teleport left action 10 pending, but the latch is checked earlier in think and replaces it
  // with 6.
  EXPECT_EQ(frame(b, gameClocks.frameStep), 6);  // the teleport latch
}

TEST_F(LotusBossTest, FlinchesAndASinglePointTeleportsInPlace) {
  LotusBoss& b = lotus(20, 10);
  b.onEvent(152);
  EXPECT_EQ(b.phase, 1);
  EXPECT_DOUBLE_EQ(b.phaseTime, gameClocks.gameClock + 2000);
  EXPECT_EQ(b.currentAnimationIndex(), 24);
  // Phase 2 is lashing, where event 152 must be ignored while 448 still interrupts.
  b.phase = 2;
  b.onEvent(152);  // only while idle
  EXPECT_EQ(b.phase, 2);
  b.onEvent(448);  // in any phase
  EXPECT_EQ(b.phase, 1);
  EXPECT_DOUBLE_EQ(b.phaseTime, gameClocks.gameClock + 3000);
  // Its own point is the only one.
  ASSERT_EQ(LotusBoss::fakePoints.size(), 1u);
  // Sets every condition of the close step by hand: both flags, the retracting phase, a stamp more
  // than 3000 ms old and animation 5. Missing any of the flags, the age or the animation, the call
  // would return early.
  b.hiddenSoon = b.fadeActive = true;
  b.phase = 3;
  b.phaseTime = gameClocks.gameClock - 4000;
  b.playAnimation(5);
  b.closeAndTeleport(gameClocks.gameClock);
  EXPECT_EQ(b.spawnPointIndex, 0);
  EXPECT_NEAR(b.x(), 20, 1e-4);
}

TEST_F(LotusBossTest, WithNoPointsLeftTheTeleportStaysPutAndTheCycleGoesOn) {
  LotusBoss& b = lotus(20, 10);
  LotusBoss::fakePoints.clear();  // emptied under it
  // Kept to show that the lashes stay put as well as the body.
  const b2Vec2 ring = b.lashes[3]->getPosition();
  b.hiddenSoon = b.fadeActive = true;
  b.phase = 3;
  b.phaseTime = gameClocks.gameClock - 4000;
  b.playAnimation(5);
  b.closeAndTeleport(gameClocks.gameClock);
  EXPECT_EQ(b.spawnPointIndex, 0);
  EXPECT_NEAR(b.x(), 20, 1e-4);
  EXPECT_NEAR(b.y(), 10, 1e-4);
  EXPECT_EQ(b.lashes[3]->getPosition(), ring);
  EXPECT_EQ(b.phase, 0);  // back to idle for the next cycle
  EXPECT_FALSE(b.hiddenSoon);
  EXPECT_EQ(b.pendingAction, 10);
  EXPECT_EQ(b.syncEvent, 4);
  // With no points the index is not drawn at random; the boss's current 0 is sent.
  EXPECT_EQ(b.syncValues[0], 0);
  b.draw(gameClocks.gameClock + 17, 1);  // no copies to draw, nothing to index
}

TEST_F(LotusBossTest, TheSyncLineRoundTripsAndAStrayPointMovesNothing) {
  // Index 0 is (5, 5) and the host's own place becomes index 1, so the teleport to 0 moves the
  // peer visibly.
  LotusBoss::setFakePoint(0, 5, 5);
  LotusBoss& host = lotus(20, 10);
  host.syncEvent = 4;
  host.syncValues[0] = 0;
  const std::string line = host.writeSync();
  // The last five numbers are the event and its four values. Writing a second time must give
  // zeros, as the first write consumed them.
  EXPECT_EQ(line.substr(line.size() - 10), " 4 0 0 0 0");
  const std::string again = host.writeSync();
  EXPECT_EQ(again.substr(again.size() - 10), " 0 0 0 0 0");
  LotusBoss& peer = lotus(20, 10, true);
  // Searching from position 4 finds the space after the unit number, so the tag and number are
  // dropped and the text starts at x, where readSync begins.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_NEAR(peer.x(), 5, 1e-4);
  EXPECT_EQ(peer.spawnPointIndex, 0);
  EXPECT_EQ(peer.currentAnimationIndex(), 2);
  // The fields are x, y, facing, animation, angle, two flags, the event and four values: here
  // animation 1 and event 1, the lash out.
  std::string lashes = "5 5 0 1 0 0 0 1 0 0 0 0";
  cursor = lashes.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.phase, 2);
  EXPECT_EQ(peer.lashes[0]->currentAnimationIndex(), 1);
  // Set away from 0 so that the reset by the stray point 17 below can be seen.
  peer.spawnPointIndex = 1;
  std::string stray = "5 5 0 2 0 0 0 4 17 0 0 0";
  cursor = stray.data();
  peer.readSync(&cursor);
  EXPECT_NEAR(peer.x(), 5, 1e-4);  // nothing moved
  EXPECT_EQ(peer.spawnPointIndex, 0);
}

}  // namespace

namespace {

// Art that notes, in order, the bone moves and the outlines asked of it, and
// the hit-flash value in force while it draws.
class NotingArt : public enemy_testing::RecordingDrawable {
 public:
  // Returns the same recording type, so a copy made from this art also takes notes.
  std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<NotingArt>(*this); }
  void setSlotOffset(const char* name, float x, float y) override {
    calls.push_back(std::string("offset ") + name);
    offset = {x, y};
  }
  bool getSlotPolygon(spineDraw::PointList& out, const char* name, bool, bool, float) override {
    calls.push_back(std::string("outline ") + name);
    // A 1 by 0.5 rectangle, a valid shape from which a real fixture can be built.
    out = {{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}};
    return true;
  }
  spineDraw::Vec2 draw(float x, float y, bool placed, bool flipX, bool flipY, float alpha, bool additive,
                       bool batch, bool rotate, float angle, int filter) override {
    // Reads the shader value while the draw is in progress, since the boss puts the old one back
    // afterwards. Without a render context the -1 stays.
    if (auto* rc = platform ? platform->getRenderContext() : nullptr)
      rc->getFloatArray("EnemyFlash", flashSeen, 2);
    return RecordingDrawable::draw(x, y, placed, flipX, flipY, alpha, additive, batch, rotate, angle, filter);
  }
  std::vector<std::string> calls;
  spineDraw::Vec2 offset{-1, -1};
  float flashSeen[2] = {-1, -1};
};

// Counts the fixtures of kind 16, the kind a lash's hit box has, so other fixtures on the body
// don't affect the result.
int hitBoxes(const sUnit& u) {
  int n = 0;
  for (const b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext()) n += fixtureKind(f) == 16;
  return n;
}

TEST_F(LotusBossTest, BothLashKindsMoveBone2BeforeTakingTheirHitBox) {
  const struct {
    const char* what;
    LotusLashUnit* lash;
    int animation;
    const char* slot;
  } cases[] = {
      {"the boss's lash", keep(new LotusBossLash(20, 10, 0)), 2, "outline box"},
      {"the turret's lash", keep(new LotusLash(20, 10, 0)), 1, "outline lashBox"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto art = std::make_unique<NotingArt>();
    // The lash takes ownership of the art; this plain pointer stays valid as long as the lash
    // keeps it.
    NotingArt* seen = art.get();
    c.lash->drawable = std::move(art);
    seen->tracks[0] = c.animation;
    c.lash->draw(gameClocks.gameClock, 1);
    // The exact order is checked because the outline depends on the bone: read before the move,
    // the box would be in the wrong place.
    EXPECT_EQ(seen->calls, (std::vector<std::string>{"offset bone2", c.slot}));
    EXPECT_FLOAT_EQ(seen->offset.x, 1.025f);
    EXPECT_FLOAT_EQ(seen->offset.y, 0.439f);
    EXPECT_EQ(hitBoxes(*c.lash), 1);
    seen->calls.clear();
    seen->tracks[0] = 5;  // swung out (boss) or resting (turret): no hit box, no move
    c.lash->draw(gameClocks.gameClock, 1);
    EXPECT_TRUE(seen->calls.empty());
    EXPECT_EQ(hitBoxes(*c.lash), 0);
  }
}

TEST_F(LotusBossTest, TheFlowerItsCopiesAndItsLashesAreDrawnWithoutTheHitFlash) {
  render_testing::RenderFolder render;
  RenderContext& rc = render.testPlatform().useContext();
  // Gives a point other than the boss's own; without it no pale copy would be drawn.
  LotusBoss::setFakePoint(0, 5, 5);
  LotusBoss& b = lotus(20, 10);
  b.draw(gameClocks.gameClock, 1);  // takes its point
  auto* flower = new NotingArt();
  auto* copy = new NotingArt();
  auto* lash = new NotingArt();
  b.drawable.reset(flower);
  b.paleCopy.reset(copy);
  b.lashes[0]->drawable.reset(lash);
  const float flash[2] = {0.7f, 1.0f};
  rc.setFloatArray("EnemyFlash", flash, 2);
  // Turns the flash on globally for this draw and off straight after, so the state doesn't leak
  // into other tests.
  drawPassState.flashActive = 1;
  b.draw(gameClocks.gameClock + 17, 1);
  drawPassState.flashActive = 0;
  // The shader held 0.7 before the draw, so a 0 here shows that the flash was suppressed, and a -1
  // would mean that the art was never drawn.
  EXPECT_FLOAT_EQ(flower->flashSeen[0], 0.0f);
  EXPECT_FLOAT_EQ(copy->flashSeen[0], 0.0f);
  EXPECT_FLOAT_EQ(lash->flashSeen[0], 0.0f);
  float after[2] = {-1, -1};
  ASSERT_TRUE(rc.getFloatArray("EnemyFlash", after, 2));
  EXPECT_FLOAT_EQ(after[0], 0.7f);  // put back for the next unit
}

}  // namespace
