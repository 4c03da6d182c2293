/*
 * Exercises the mace guy on a real Box2D body with a fake skeleton whose boxes sit at known
 * places, so that fixture counts and positions can be worked out by hand. Most tests set a state
 * directly, call think, act or draw once or over many frames, and then read the body's fixture
 * list and the recorded art. The art's track 0 has to agree with the state a test sets, since draw
 * takes the state from the art. The sync test passes a host's state line to a second mace guy and
 * checks that it follows.
 */
#include "game/enemies/mace_guy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "game/core/math_util.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/render/fx_registry.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::RecordingDrawable;
constexpr float kPi = MathUtil::kPi;

// A skeleton with a box for each of the fighter's slots, placed by slot and
// mirrored on request, and the sprite scales it was given.
class SlotBoxes : public RecordingDrawable {
 public:
  // Returns the derived type, so a copy keeps answering with these boxes.
  std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<SlotBoxes>(*this); }
  bool getSlotPolygon(spineDraw::PointList& out, const char* name, bool flipX, bool, float) override {
    static const char* const slots[] = {"Body", "Arm2", "feet", "ShieldBox", "Spike Ball"};
    for (int i = 0; i < 5; ++i) {
      if (std::strcmp(slots[i], name) != 0) continue;
      // Each slot has its own place: slot i is centred at x 0.5 * i and starts at height 0.4 * i,
      // so the ball, slot 4, is at x 2 and spans 1.6 to 2. Mirroring negates the centre alone,
      // which keeps the corners in counter-clockwise order.
      const float x0 = (flipX ? -1.0f : 1.0f) * (0.5f * static_cast<float>(i) + shift), y0 = 0.4f * i;
      out = {{x0 - 0.3f, y0}, {x0 + 0.3f, y0}, {x0 + 0.3f, y0 + 0.4f}, {x0 - 0.3f, y0 + 0.4f}};
      return true;
    }
    return false;
  }
  // Keeps the latest horizontal scale for each bone or sprite name; the vertical one is ignored.
  void setBoneScale(const char* name, float sx, float) override { scales[name] = sx; }
  std::map<std::string, float> scales;
  float shift = 0;  // moves every box, as an animation would
};

class MaceGuyTest : public EnemyWorld {
 protected:
  // setup has to follow construction, because it fills the fixture templates that think and draw
  // build from.
  MaceGuy& mace(std::int16_t level = 0) {
    auto* m = keep(new MaceGuy(10, 10, 5, 5, 0.1f, level));
    m->setup();
    return *m;
  }
  // The recorder goes in after setup, so it holds none of the animations setup played. art only
  // points at it: the mace guy owns it, and the pointer is good until its drawable is replaced.
  MaceGuy& withArt(std::int16_t level, SlotBoxes*& art) {
    MaceGuy& m = mace(level);
    auto boxes = std::make_unique<SlotBoxes>();
    art = boxes.get();
    m.drawable = std::move(boxes);
    art->tracks[0] = MaceGuy::kIdle;
    return m;
  }
  static int count(const MaceGuy& m, int kind) {
    int n = 0;
    for (const b2Fixture* f = m.body->GetFixtureList(); f; f = f->GetNext()) n += fixtureKind(f) == kind;
    return n;
  }
  // Averages the centroids in body coordinates, so the body's own position plays no part. With no
  // fixture of the kind it gives 0. The cast needs polygon shapes, which is what the mace guy
  // builds.
  static float meanX(const MaceGuy& m, int kind) {
    float sum = 0;
    int n = 0;
    for (const b2Fixture* f = m.body->GetFixtureList(); f; f = f->GetNext()) {
      if (fixtureKind(f) != kind) continue;
      sum += static_cast<const b2PolygonShape*>(f->GetShape())->m_centroid.x;
      ++n;
    }
    return n ? sum / static_cast<float>(n) : 0;
  }
};

// Level 3 shows that the art stops changing at 332 while hit points go on rising by 3000 a level.
TEST_F(MaceGuyTest, ConstructionByLevel) {
  const struct {
    std::int16_t level;
    std::int64_t hp, damage;
    int fx;
  } cases[] = {{0, 5000, 1000, 330}, {1, 8000, 2000, 331}, {2, 15000, 2000, 332}, {3, 18000, 2000, 332}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Requests add up in the shared registry, so without this an earlier mace guy could satisfy
    // the check or spoil the one for 329.
    fxRegistry.clearRequested();
    MaceGuy& m = mace(c.level);
    EXPECT_TRUE(fxRegistry.requested[static_cast<std::size_t>(c.fx)]);
    EXPECT_EQ(fxRegistry.requested[329], c.level >= 2);  // the shots' art, loaded ahead
    EXPECT_EQ(m.kind, 32);
    EXPECT_EQ(m.maxHp, c.hp);
    EXPECT_EQ(m.attackPower, c.damage);
    EXPECT_EQ(m.body->GetType(), b2_kinematicBody);
    EXPECT_TRUE(m.anchored);
    EXPECT_GE(m.shieldTime, 1000);
    EXPECT_LT(m.shieldTime, 3000);
    EXPECT_FLOAT_EQ(m.swingTime, 1500);
    EXPECT_TRUE(m.shieldNext);
    EXPECT_DOUBLE_EQ(m.actionInterval, 1000);
    ASSERT_NE(m.drawable, nullptr);
    EXPECT_EQ(m.animState, MaceGuy::kIdle);
    ASSERT_EQ(count(m, MaceGuy::kBodyKind), 1);  // the starting box
    EXPECT_EQ(fixtureMask(m.body->GetFixtureList()), 0xc1au);
    EXPECT_TRUE(m.shieldFixtureDef.isSensor && m.maceFixtureDef.isSensor && m.bodyFixtureDef.isSensor);
  }
}

// Each situation: the state, the move flags, the time since the move began
// and the player; then what think leaves.
TEST_F(MaceGuyTest, StatesAndLifecycle) {
  const struct {
    const char* situation;
    int state;
    bool shieldNext, armed;
    double since;
    float tx;  // on its eye line
    // expected
    int played, request, aimEvent, shieldEvent, shields;
    bool armedAfter, facingRight;
  } cases[] = {
      {"idle, the shield is next: raise it", MaceGuy::kIdle, true, false, 0, 15, 3, 1, 0, 0, 0, true, true},
      {"idle, the mace is next: aim", MaceGuy::kIdle, false, false, 0, 5, 10, 0, 1, 0, 0, true, false},
      {"shield reached its pose: shield up", MaceGuy::kShieldUp, false, true, 0, 15, 0, 0, 0, 1, 1, false,
       false},
      {"shield up long enough, player at 5: strike", MaceGuy::kShieldUp, false, false, 5000, 15, 5, 0, 0, 2,
       0, false, false},
      {"shield up long enough, player at 12.5: holds", MaceGuy::kShieldUp, false, false, 5000, 22.5f, 0, 0, 0,
       0, 1, false, false},
      {"shield up briefly, player at 5: holds", MaceGuy::kShieldUp, false, false, 900, 15, 0, 0, 0, 0, 1,
       false, false},
      {"swing begins: the swing request", MaceGuy::kSwing, false, true, 0, 15, 0, 2, 2, 0, 0, true, false},
      {"swing over: idle", MaceGuy::kSwing, false, false, 1500, 15, 1, 0, 0, 0, 0, false, false},
      {"swing under way: swings on", MaceGuy::kSwing, false, false, 1400, 15, 0, 0, 0, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    SlotBoxes* art = nullptr;
    MaceGuy& m = withArt(0, art);
    // The track and the state are set alike, as they would be after a draw had taken the state
    // from the art.
    art->tracks[0] = c.state;
    m.animState = c.state;
    m.shieldNext = c.shieldNext;
    m.moveArmed = c.armed;
    // Replaces the seeded wait, which differs between units, so that 900 ms is too short and 5000
    // ms is enough.
    m.shieldTime = 1000;
    m.setActionTime(gameClocks.gameClock - c.since);
    // think puts the shield up only while the move is armed. A case that starts later needs it
    // standing already, so that a strike can remove it and a hold can keep it.
    if (c.state == MaceGuy::kShieldUp && !c.armed) m.buildShieldFixture();
    // The player is 2.5 above the body's origin, and think measures the straight distance. For a
    // mace guy at x 10, a player at x 15 is about 5.6 away, and one at 22.5 is about 12.7 away,
    // beyond the limit of 12.
    const float ty = m.getPosition().y + 2.5f;
    m.think(c.tx, ty, gameClocks.gameClock);
    // 0 stands for no animation started by think.
    EXPECT_EQ(art->played.empty() ? 0 : art->played.back(), c.played);
    EXPECT_EQ(m.actionRequest, c.request);
    EXPECT_EQ(m.aimEvent, c.aimEvent);
    EXPECT_EQ(m.shieldEvent, c.shieldEvent);
    EXPECT_EQ(count(m, MaceGuy::kShieldKind), c.shields);
    EXPECT_EQ(m.moveArmed, c.armedAfter);
    // think writes the facing side and the next move only when it leaves idle, so the other states
    // have nothing to compare.
    if (c.state == MaceGuy::kIdle) {
      EXPECT_EQ(m.facingRight, c.facingRight);
      EXPECT_EQ(m.shieldNext, !c.shieldNext);
    }
  }
}

TEST_F(MaceGuyTest, TheAimAndTheActs) {
  SlotBoxes* art = nullptr;
  MaceGuy& m = withArt(0, art);
  m.shieldNext = false;
  const b2Vec2 at = m.getPosition();
  m.think(at.x - 3, at.y + 4, gameClocks.gameClock);  // 3 to the left, 4 up: sin = 0.8
  EXPECT_NEAR(m.angle, std::asin(0.8f), 1e-5);
  EXPECT_FLOAT_EQ(m.targetPoint.x, at.x - 3);
  EXPECT_FLOAT_EQ(m.facing, 0);
  m.think(at.x, at.y, gameClocks.gameClock);  // a target on it gives no aim rather than nothing at all
  // The first think left the state at aim and turned shieldNext over, so the call above did not
  // aim again. Both are put back here to make the next call take the aiming branch with a distance
  // of 0.
  m.animState = MaceGuy::kIdle;
  m.shieldNext = false;
  m.think(at.x, at.y, gameClocks.gameClock);
  EXPECT_FLOAT_EQ(m.angle, 0);
  m.actionRequest = MaceGuy::kShieldRequest;
  // The clock passed in is ahead of the game clock, which shows that act stamps its argument. The
  // swing below uses another lead, so a stamp left from this call would be noticed.
  EXPECT_EQ(m.act(0, 0, gameClocks.gameClock + 5), 0);
  EXPECT_DOUBLE_EQ(m.getActionTime(), gameClocks.gameClock + 5);
  m.moveArmed = true;
  m.actionRequest = MaceGuy::kSwingRequest;
  EXPECT_EQ(m.act(0, 0, gameClocks.gameClock + 7), 113);
  EXPECT_FALSE(m.moveArmed);
  EXPECT_DOUBLE_EQ(m.getActionTime(), gameClocks.gameClock + 7);
  EXPECT_EQ(m.actionRequest, 0);
}

TEST_F(MaceGuyTest, TheFixturesFollowTheSkeletonWithoutLeaking) {
  SlotBoxes* art = nullptr;
  MaceGuy& m = withArt(0, art);
  const std::size_t tags = fixtureTagsInUse();
  for (int i = 0; i < 400; ++i) {
    // The boxes move a little every frame, so fixtures that were kept instead of rebuilt would
    // show in the mean below. The last frame, 399, has a shift of 0.049.
    art->shift = 0.001f * static_cast<float>(i % 50);
    m.draw(gameClocks.gameClock += gameClocks.frameStep, 1);
    ASSERT_EQ(count(m, MaceGuy::kBodyKind), 3) << i;
  }
  EXPECT_LE(fixtureTagsInUse(), tags + 2);                         // the starting box gave way to three parts
  // The three body slots are centred at 0, 0.5 and 1, so their mean is 0.5 plus the last shift.
  EXPECT_NEAR(meanX(m, MaceGuy::kBodyKind), 0.5f + 0.049f, 1e-3);  // where the boxes last were
  m.facing = kPi;                                                  // mirrored with the facing
  m.draw(gameClocks.gameClock += gameClocks.frameStep, 1);
  EXPECT_LT(meanX(m, MaceGuy::kBodyKind), 0);
  // The starting box was not a sensor, so this also shows that it is gone.
  for (const b2Fixture* f = m.body->GetFixtureList(); f; f = f->GetNext()) {
    EXPECT_TRUE(f->IsSensor());
    EXPECT_EQ(fixtureMask(f), 0xc1au);
  }
  m.hp = 0;
  m.dead = true;  // a dead mace guy rebuilds none
  m.draw(gameClocks.gameClock += gameClocks.frameStep, 1);
  // No shield or ball was made in this test, so once the body boxes go the list is empty.
  EXPECT_EQ(m.body->GetFixtureList(), nullptr);
}

TEST_F(MaceGuyTest, TheBallGrowsAsItFliesOutAndIsWhatAimsAtIt) {
  SlotBoxes* art = nullptr;
  MaceGuy& m = withArt(0, art);
  m.facingRight = true;
  // draw would otherwise take the art's idle track as the state and remove the ball instead of
  // building it.
  art->tracks[0] = MaceGuy::kSwing;
  m.animState = MaceGuy::kSwing;
  const b2Vec2 eye = m.getPosition() + m.eyeOffset();
  const struct {
    float progress, scale;
  } steps[] = {{0, 0.75f}, {0.15f, 1.125f}, {0.3f, 1.25f}, {0.9f, 1.25f}};
  // The scale is 1.25 - (1 - p)^2 / 2 with p = progress / 0.3. Progress 0.15 gives p = 0.5 and
  // 1.125, and 0.9 is clamped to p = 1. A count of one after each draw shows that the previous
  // ball was removed.
  for (const auto& s : steps) {
    art->progress = s.progress;
    m.draw(gameClocks.gameClock += gameClocks.frameStep, 1);
    EXPECT_NEAR(art->scales["Mace_0005_Layer-1---6"], s.scale, 1e-5) << s.progress;
    EXPECT_EQ(count(m, MaceGuy::kMaceKind), 1);
  }
  // The ball's box lies mirrored at x -2 (the fifth slot), 1.6 to 2 up.
  EXPECT_NEAR(m.maceCentre.x, -2, 1e-5);
  EXPECT_NEAR(m.maceCentre.y, 1.8f, 1e-5);
  EXPECT_NEAR(m.getCentre().x, eye.x - 2, 1e-4);
  EXPECT_NEAR(m.getCentre().y, eye.y + 1.8f, 1e-4);
  art->tracks[0] = MaceGuy::kIdle;  // back to idle: the ball goes
  m.draw(gameClocks.gameClock += gameClocks.frameStep, 1);
  EXPECT_EQ(count(m, MaceGuy::kMaceKind), 0);
  EXPECT_FLOAT_EQ(art->scales["Mace_0005_Layer-1---6"], 1);
  EXPECT_NEAR(m.getCentre().x, eye.x, 1e-4);
}

TEST_F(MaceGuyTest, EachEventReachesThePeerOnce) {
  SlotBoxes* art = nullptr;
  MaceGuy& host = withArt(0, art);
  art->tracks[0] = MaceGuy::kShieldUp;
  host.body->SetTransform(b2Vec2(12.5f, 7.25f), 0);
  host.facing = kPi;
  host.facingRight = true;
  host.angle = 0.5f;
  host.shieldEvent = 1;
  // Initialisers in one declaration run from left to right, so the first line takes the event and
  // the second finds it spent.
  const std::string first = host.writeSync(), second = host.writeSync();
  // The search starts past the line's opening word and finds the space after the unit number, so
  // the comparison does not depend on that number. The last two values are the aim and shield
  // events.
  EXPECT_EQ(first.substr(first.find(' ', 4) + 1), "12.5000 7.2500 1 4 0.5000 1 0 0 1");
  EXPECT_EQ(second.substr(second.find(' ', 4) + 1), "12.5000 7.2500 1 4 0.5000 1 0 0 0");
  SlotBoxes* peerArt = nullptr;
  MaceGuy& peer = withArt(0, peerArt);
  std::string rest = first.substr(first.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_NEAR(peer.trail.front().x, 12.5f, 1e-3);
  EXPECT_TRUE(peer.facingRight);
  EXPECT_FLOAT_EQ(peer.angle, 0.5f);
  EXPECT_EQ(peerArt->tracks[0], MaceGuy::kShieldUp);
  EXPECT_EQ(count(peer, MaceGuy::kShieldKind), 1);  // the shield is up on the peer
  EXPECT_DOUBLE_EQ(peer.getActionTime(), gameClocks.gameClock);
  // The received event is not left pending, so the peer would not send it on.
  EXPECT_EQ(peer.shieldEvent, 0);
  // The strike takes the shield down there.
  host.shieldEvent = 2;
  std::string strike = host.writeSync();
  rest = strike.substr(strike.find(' ', 4) + 1);
  // Assigning to the string may move its characters, so the cursor is taken again.
  cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peerArt->tracks[0], MaceGuy::kStrike);
  EXPECT_EQ(count(peer, MaceGuy::kShieldKind), 0);
}

// Art whose arm box has collapsed to a line.
class FlatArm : public SlotBoxes {
 public:
  // The four points lie on one line and enclose no area. Box2D cannot make a polygon from them, so
  // the builder has to turn them down.
  bool getSlotPolygon(spineDraw::PointList& out, const char* name, bool flipX, bool flipY, float a) override {
    if (std::strcmp(name, "Arm2") != 0) return SlotBoxes::getSlotPolygon(out, name, flipX, flipY, a);
    out = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    return true;
  }
};

// The body and feet boxes still get their fixtures: one bad slot does not stop the others.
TEST_F(MaceGuyTest, ABoxWithoutAreaMakesNoFixture) {
  MaceGuy& m = mace();
  m.drawable = std::make_unique<FlatArm>();
  m.draw(gameClocks.gameClock += gameClocks.frameStep, 1);
  EXPECT_EQ(count(m, MaceGuy::kBodyKind), 2);
}

}  // namespace
