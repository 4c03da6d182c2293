#include "game/enemies/laser_snake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "game/core/test_support.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::RecordingDrawable;

class LaserSnakeTest : public EnemyWorld {
 protected:
  LaserSnake& snake(int length = 10, std::int16_t level = 0, int heading = 0, bool remote = false,
                    float x = 10, float y = 10) {
    auto* s = keep(new LaserSnake(x, y, 1, 1, 0.1f, level, heading, length, remote));
    s->setup();
    return *s;
  }
  static std::vector<RecordingDrawable*> recordSegments(LaserSnake& s) {
    std::vector<RecordingDrawable*> out;
    for (auto& seg : s.segments) {
      auto art = std::make_unique<RecordingDrawable>();
      out.push_back(art.get());
      seg->drawable = std::move(art);
    }
    return out;
  }
  static int fixturesOf(const LaserSnake& s, int kind, std::uint32_t mask) {
    int n = 0;
    for (const b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext())
      n += fixtureKind(f) == kind && fixtureMask(f) == mask;
    return n;
  }
  static int offStart(const LaserSnake& s, b2Vec2 start) {
    int n = 0;
    for (const auto& seg : s.segments) n += seg->x != start.x || seg->y != start.y;
    return n;
  }
};

TEST_F(LaserSnakeTest, LengthHealthAndBodyByLevel) {
  const struct {
    int length;
    std::int16_t level;
    bool remote;
    int segments;
    std::int64_t hp;
    float bodyY;
  } cases[] = {
      {3, 0, false, 10, 20000, 10.5f},  // under 10 gives 10
      {10, 0, false, 10, 20000, 10.5f},
      {15, 1, false, 15, 75000, 10.5f},  // 5000 a segment above level 0
      {-4, 0, true, 10, 20000, 10},      // a remote one stays where it is put
      {5000, 0, false, LaserSnake::kMaxSegments, LaserSnake::kMaxSegments * 2000, 10.5f},  // cut back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    zarn::testing::LogCapture log;
    LaserSnake& s = snake(c.length, c.level, 90, c.remote);
    EXPECT_EQ(log.contains("laser snake length 5000 cut to 100"), c.length == 5000);
    EXPECT_EQ(s.kind, 117);
    EXPECT_EQ(static_cast<int>(s.segments.size()), c.segments);
    EXPECT_EQ(s.startSegments, c.segments);
    EXPECT_EQ(s.maxHp, c.hp);
    EXPECT_EQ(s.hp, c.hp);
    EXPECT_FLOAT_EQ(s.body->GetPosition().y, c.bodyY);
    EXPECT_FLOAT_EQ(s.body->GetGravityScale(), 0);
    EXPECT_TRUE(s.centredOrigin);
    EXPECT_EQ(fixturesOf(s, 1, 0x2), c.segments);  // touches players
    EXPECT_EQ(fixturesOf(s, 1, 0x8), c.segments);  // hit by their shots
    EXPECT_EQ(fixturesOf(s, 9, 0x10), 1);          // the head sensor meets terrain
    for (const auto& seg : s.segments) {
      EXPECT_EQ(seg->heading, 90);
      EXPECT_FLOAT_EQ(seg->y, c.bodyY);
    }
    // Every position rule sees the snake at its head.
    EXPECT_EQ(s.getPosition(), b2Vec2(s.segments.front()->x, s.segments.front()->y));
  }
}

TEST_F(LaserSnakeTest, HeadingVectors) {
  EXPECT_EQ(headingVector(2, 0), b2Vec2(2, 0));
  EXPECT_EQ(headingVector(2, 90), b2Vec2(0, 2));
  EXPECT_EQ(headingVector(2, 180), b2Vec2(-2, 0));
  EXPECT_EQ(headingVector(2, 270), b2Vec2(0, -2));
  EXPECT_EQ(headingVector(2, 45), b2Vec2(0, 0));
  EXPECT_EQ(headingVector(2, 360), b2Vec2(0, 0));
}

TEST_F(LaserSnakeTest, StateAndLifecycle) {
  // Situation, then the next state and what shows it (the head's animation).
  const struct {
    const char* situation;
    int state;
    double since;  // ms in that state
    float targetDx;
    int next;
    const char* sign;
    bool stepped;
  } cases[] = {
      {"idle, its time not up", 0, 150, 3, 0, "", false},
      {"idle for 200 ms", 0, 200, 3, 1, "blueheadmovetell", false},
      {"tell for 100 ms", 1, 100, 3, 2, "blueheadmove", true},
      {"tell, too soon", 1, 50, 3, 1, "", false},
      {"move for 100 ms", 2, 100, 3, 0, "blueheadidle", false},
      {"any state, the player beyond 24", 1, 500, 25, 0, "blueheadidle", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    LaserSnake& s = snake(10, 0, 0);
    auto art = recordSegments(s);
    const b2Vec2 head = s.getPosition();
    s.think(head.x + c.targetDx, head.y, gameClocks.gameClock);  // found: the cycle starts
    s.moveState = c.state;
    s.stateStart = gameClocks.gameClock - c.since;
    s.targetLost = false;
    s.think(head.x + c.targetDx, head.y, gameClocks.gameClock);
    EXPECT_EQ(s.moveState, c.next);
    EXPECT_EQ(art[0]->current, c.sign);
    EXPECT_EQ(s.stepsTaken, c.stepped ? 1 : 0);
    EXPECT_EQ(s.targetLost, c.targetDx > 24);
    if (std::string(c.sign) == "blueheadmovetell") {
      EXPECT_EQ(art[1]->current, "bluebodyidle");  // only the head tells
      EXPECT_EQ(art.back()->current, "bluetailidle");
    }
  }
}

TEST_F(LaserSnakeTest, StepsUnfoldTheSegmentsFromTheStartAndOverlapsDrawOnce) {
  LaserSnake& s = snake(10, 0, 0);
  const b2Vec2 start = s.getPosition();
  s.targetAhead = true;
  s.targetX = start.x + 1000;  // never passed: no turn
  for (int k = 1; k <= 14; ++k) {
    s.stepForward(0);
    EXPECT_EQ(offStart(s, start), std::min(k, 10)) << k;
    EXPECT_NEAR(s.getPosition().x, start.x + static_cast<float>(k), 1e-4);
    // Two fixtures a segment and one head sensor, whatever the steps.
    EXPECT_EQ(fixturesOf(s, 1, 0x2) + fixturesOf(s, 1, 0x8), 20);
    EXPECT_EQ(fixturesOf(s, 9, 0x10), 1);
    if (k == 3) {
      auto art = recordSegments(s);
      s.draw(gameClocks.gameClock, 1);
      int draws = 0;
      for (auto* a : art) draws += a->draws;
      EXPECT_EQ(draws, 4);  // three moved segments and one for the seven still at the start
    }
  }
  // The fixtures follow the segments: the head's pair sits at the head.
  const b2Vec2 headLocal = s.getPosition() - s.body->GetPosition();
  const b2AABB box = s.segments.front()->contactFixture->GetAABB(0);
  EXPECT_NEAR((box.lowerBound.x + box.upperBound.x) / 2 - s.body->GetPosition().x, headLocal.x, 1e-3);
}

TEST_F(LaserSnakeTest, DamageShedsTheTailButNeverTheLastSegmentAndSpeedsItUp) {
  LaserSnake& s = snake(12, 1, 0);  // 5000 a segment; base times 50, 50, 100
  const b2Vec2 head = s.getPosition();
  // Situation: hit points left; then segments, colour and idle time.
  const struct {
    std::int64_t hp;
    std::size_t segments;
    const char* colour;
    double idle, tell;
  } cases[] = {
      {60000, 12, "blue", 200, 100},   // whole: the level-0 times
      {45000, 9, "blue", 200, 100},    // 9 > 2 x 12 / 3
      {40000, 8, "yellow", 75, 37.5},  // three quarters of its own base
      {19999, 3, "red", 50, 25},       // 3 <= 12 / 3: half
      {1, 1, "red", 50, 25},           // the last segment stays
      {-20000, 1, "red", 50, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hp);
    s.hp = c.hp;
    SoundSystem::resetState();
    const std::size_t before = s.segments.size();
    s.think(head.x + 3, head.y, gameClocks.gameClock);
    EXPECT_EQ(s.segments.size(), c.segments);
    EXPECT_EQ(s.colour, c.colour);
    EXPECT_DOUBLE_EQ(s.idleTime, c.idle);
    EXPECT_DOUBLE_EQ(s.tellTime, c.tell);
    EXPECT_EQ(soundQueued(544), before != c.segments);
  }
  EXPECT_EQ(fixturesOf(s, 1, 0x2) + fixturesOf(s, 1, 0x8), 2);
}

TEST_F(LaserSnakeTest, BitingItselfSetsItsHitPointsTo0) {
  LaserSnake& s = snake(10, 0, 0);
  s.targetAhead = true;
  s.targetX = 1000, s.targetY = 1000;
  const int path[] = {0, 0, 90, 180, 270};  // right, right, up, left, down onto its own body
  for (int h : path) {
    EXPECT_GT(s.hp, 0) << h;
    s.turnAllowed = false;
    s.stepForward(h);
  }
  EXPECT_EQ(s.hp, 0);
}

TEST_F(LaserSnakeTest, TurnsTowardsTheTargetAwayFromWallsAndBackWhenBoxedIn) {
  // Moving right at (10, 10.5) with the target above; then the heading chosen.
  const struct {
    const char* situation;
    bool wallAbove, wallBelow;
    int heading;
  } cases[] = {
      {"open", false, false, 90},
      {"wall above", true, false, 270},
      {"walls above and below", true, true, 180},  // reverses
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    std::vector<b2Body*> walls;
    if (c.wallAbove) walls.push_back(terrain(10, 11.25f, 2, 0.25f));
    if (c.wallBelow) walls.push_back(terrain(10, 9.75f, 2, 0.25f));
    LaserSnake& s = snake(10, 0, 0);
    s.targetX = 10, s.targetY = 14;
    s.turnAllowed = true;
    s.chooseTurn();
    EXPECT_EQ(s.heading, c.heading);
    EXPECT_EQ(s.segments.front()->heading, c.heading);
    EXPECT_EQ(s.syncTurn, 1);
    EXPECT_EQ(s.syncTurnHeading, c.heading);
    EXPECT_EQ(s.targetAhead, c.heading != 180);  // along y 14 > 10.5; along x 10 > 10 is false
    s.chooseTurn();                              // one turn a step
    EXPECT_EQ(s.heading, c.heading);
    for (b2Body* w : walls) physicsWorld->DestroyBody(w);
  }
}

TEST_F(LaserSnakeTest, PassingTheTargetsLineTurnsIt) {
  LaserSnake& s = snake(10, 0, 0);
  const b2Vec2 head = s.getPosition();
  s.think(head.x + 2.5f, head.y + 5, gameClocks.gameClock);  // found: the target lies ahead along x
  EXPECT_TRUE(s.targetAhead);
  s.stepForward(0);
  s.stepForward(0);
  EXPECT_EQ(s.heading, 0);
  s.stepForward(0);  // x + 3 has passed x + 2.5
  EXPECT_EQ(s.heading, 90);
  LaserSnake& r = snake(10, 0, 0, true);
  r.think(head.x + 2.5f, head.y + 5, gameClocks.gameClock);
  for (int i = 0; i < 3; ++i) r.stepForward(0);
  EXPECT_EQ(r.heading, 0);  // a remote snake makes no turns of its own
}

TEST_F(LaserSnakeTest, TheStateLineCarriesStepsTurnsAndLosses) {
  LaserSnake& host = snake(12, 0, 0);
  LaserSnake& peer = snake(12, 0, 0, true, 10, 10.5f);
  auto peerArt = recordSegments(peer);
  const b2Vec2 head = host.getPosition();
  const auto send = [&]() {
    const std::string line = host.writeSync();
    EXPECT_EQ(host.syncAnimation, "none");
    std::string rest = line.substr(line.find(' ', 4) + 1);
    char* cursor = rest.data();
    peer.readSync(&cursor);
    return line;
  };
  host.think(head.x + 2.5f, head.y + 5, gameClocks.gameClock);
  send();
  EXPECT_TRUE(peer.targetAhead);
  for (int i = 0; i < 3; ++i) {
    host.syncStep = 1, host.syncStepHeading = host.heading;
    host.stepForward(host.heading);
    const std::string line = send();
    // The third step passes the target's line and turns up.
    EXPECT_EQ(line.substr(line.size() - (i == 2 ? 13 : 12)), i == 2 ? " 1 0 1 1 90 0" : " 1 0 0 0 0 0");
  }
  host.playSegmentAnimation("move");
  host.hp = 8 * 2000;
  host.think(host.getPosition().x, host.getPosition().y, gameClocks.gameClock);
  send();
  ASSERT_EQ(peer.segments.size(), host.segments.size());
  for (std::size_t i = 0; i < host.segments.size(); ++i) {
    EXPECT_FLOAT_EQ(peer.segments[i]->x, host.segments[i]->x) << i;
    EXPECT_FLOAT_EQ(peer.segments[i]->y, host.segments[i]->y) << i;
    EXPECT_EQ(peer.segments[i]->heading, host.segments[i]->heading) << i;
  }
  EXPECT_EQ(peer.heading, 90);
  EXPECT_EQ(peer.colour, "yellow");
  EXPECT_DOUBLE_EQ(peer.idleTime, 200);  // the peer's times stay
  EXPECT_EQ(peerArt[0]->current, "blueheadmove");
  // The events go once.
  const std::string quiet = host.writeSync();
  EXPECT_NE(quiet.find(" none "), std::string::npos);
  EXPECT_EQ(quiet.substr(quiet.size() - 12), " 0 0 0 0 0 0");
}

TEST_F(LaserSnakeTest, DropsCoinsByLength) {
  LaserSnake& s = snake(17);
  s.dropSeed = 5;
  const auto drops = s.getDrops({});
  // A roll of the table (which may add nothing), then a coin per four segments plus the seed's share.
  ASSERT_GE(drops.size(), 6u);
  EXPECT_LE(drops.size(), 7u);
  EXPECT_TRUE(std::all_of(drops.end() - 6, drops.end(), [](int id) { return id == 5; }));
}

}  // namespace
