/*
 * Checks a large walking enemy without a running game: the tests set its state flags, the global
 * clock and a fake skeleton by hand, then call think, act, draw or onEvent directly. think turns
 * state and time into an actionRequest; act answers that request with a code and often an
 * animation, so tests that need both call them in that order. An animation ends when a test
 * overwrites the fake's track. Waits are tested at their exact length, where nothing happens yet,
 * and again 1 ms later.
 */
#include "game/enemies/tall_bro.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "game/core/test_support.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/level/level_services.h"
#include "platform/testing/restore.h"

namespace {

using enemy_testing::EnemyWorld;

// A skeleton of ten tracks with a small box for every slot the walker asks for.
class WalkerArt : public enemy_testing::RecordingDrawable {
 public:
  std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<WalkerArt>(*this); }
  // Keeps the last number asked of a track in all and the whole sequence in played. Nothing here
  // runs an animation to its end, so a track keeps its number until a test writes another; 0
  // stands for a finished pose.
  bool playAnimationIndex(int number, bool, unsigned track) override {
    if (track < all.size()) all[track] = number;
    played.push_back(number);
    return true;
  }
  int currentAnimation(unsigned track) override { return track < all.size() ? all[track] : 0; }
  // Places the box by the length of the slot's name: six letters give x from 5.5 to 6.5, flipped
  // -6.5 to -5.5. Only the centre is mirrored, which keeps the corners counter-clockwise both
  // ways.
  bool getSlotPolygon(spineDraw::PointList& out, const char* name, bool flipX, bool, float) override {
    const float x0 = (flipX ? -1.0f : 1.0f) * static_cast<float>(std::string(name).size());
    out = {{x0 - 0.5f, 0}, {x0 + 0.5f, 0}, {x0 + 0.5f, 1}, {x0 - 0.5f, 1}};
    return true;
  }
  std::array<int, 10> all{};
};

class TallBroTest : public EnemyWorld {
 protected:
  // The room must be on the grid before a walker is built, since the walker's bounds come from the
  // room it stands in. Column 1 with width 4 spans x 30 to 150, so the default x of 40 lies
  // inside.
  void SetUp() override {
    EnemyWorld::SetUp();
    room = new Room();
    room->column = 1;
    room->width = 4;
    roomGrid.show({1, 0, 4, 1, room});
  }
  // The grid holds the room's address, so it is cleared before the room is deleted.
  void TearDown() override {
    EnemyWorld::TearDown();
    roomGrid.clear();
    delete room;
  }
  // setup runs before the fake is installed, so poses it starts do not show in art. The drawable
  // owns the fake, and art points at the newest walker's; a test with two walkers must save the
  // pointer or finish with the first one before building the second.
  TallBro& walker(bool remote = false, float x = 40) {
    auto* t = keep(new TallBro(x, 5, 30, 50, remote));
    t->setup();
    art = new WalkerArt();
    t->drawable.reset(art);
    return *t;
  }
  static int fixtures(const TallBro& t) {
    int n = 0;
    for (const b2Fixture* f = t.body->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
  }
  Room* room = nullptr;
  WalkerArt* art = nullptr;
};

// Both walkers write to the same log capture, so the first is checked before the second is built.
// The stun threshold is a fifth of the health: 25000 / 5 = 5000.
TEST_F(TallBroTest, ConstructionInAndOutOfARoom) {
  zarn::testing::LogCapture log;
  TallBro& t = walker();
  EXPECT_FALSE(log.contains("ERROR: tallbro has no room to be in!"));
  EXPECT_EQ(t.kind, 156);
  EXPECT_EQ(t.unitRank, 3);  // the unit step runs it in level states 7 and 8 only
  EXPECT_FLOAT_EQ(t.leftBound, 30 + 42);
  EXPECT_FLOAT_EQ(t.rightBound, 150 - 42);
  EXPECT_EQ(t.maxHp, 25000);  // level 1: 20000 x (1 + 0.5 x 1 x 0.5)
  EXPECT_EQ(t.hp, 1);         // filled by the boss sequence
  EXPECT_EQ(t.stunBreak, 5000);
  EXPECT_FLOAT_EQ(t.damageMultipliers.at(150), 0.5f);
  EXPECT_DOUBLE_EQ(t.actionInterval, 1500);
  TallBro& lost = walker(false, -100);
  EXPECT_TRUE(log.contains("ERROR: tallbro has no room to be in!"));
  EXPECT_FLOAT_EQ(lost.leftBound, 0);
  EXPECT_FLOAT_EQ(lost.rightBound, 0);
}

// Kinds 17 to 20 map to legs 0 to 3, so 16 and 21 test both ends of the range. The hit that breaks
// a leg still returns true. Regrowing happens in draw, once more than 2000 ms have passed, and
// gives the leg its count of 3 back.
TEST_F(TallBroTest, TheThirdHitBreaksALegWhichRegrowsAfter2000ms) {
  TallBro& t = walker();
  t.setLegMode(true);
  EXPECT_TRUE(t.hitLeg(17));
  EXPECT_TRUE(t.hitLeg(17));
  EXPECT_EQ(t.legState[0], 2);
  EXPECT_TRUE(t.hitLeg(17));  // the third
  EXPECT_EQ(t.legState[0], 3);
  EXPECT_EQ(art->all[2], 67);
  EXPECT_EQ(t.syncLegEvent[0], 1);
  EXPECT_FALSE(t.hitLeg(17));  // a broken leg takes no hits
  EXPECT_FALSE(t.hitLeg(16));  // the base is no leg
  EXPECT_FALSE(t.hitLeg(21));
  gameClocks.gameClock += 2000;
  t.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(t.legState[0], 3);  // not yet
  gameClocks.gameClock += 1;
  t.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(t.legState[0], 2);
  EXPECT_EQ(t.legHits[0], 3);
  EXPECT_EQ(art->all[2], 69);
}

// The 10 ms gaps put the breaks at 0, 10 and 20 ms, so leg 1 is plainly the oldest. The regrow
// time is far off and draw is not called, so the leg comes back through the third breakLeg itself.
TEST_F(TallBroTest, AThirdLegDownBringsTheEarliestBack) {
  TallBro& t = walker();
  t.setLegMode(true);
  t.breakLeg(1);
  gameClocks.gameClock += 10;
  t.breakLeg(3);
  gameClocks.gameClock += 10;
  t.breakLeg(0);
  EXPECT_EQ(t.legState, (std::array<std::int32_t, 4>{3, 2, 2, 3}));  // leg B, the first down, is back
  TallBro& peer = walker(true);
  peer.setLegMode(true);
  for (int i = 0; i < 3; ++i) peer.hitLeg(18);
  EXPECT_EQ(peer.legState[1], 2);  // a remote walker breaks nothing by itself
}

// The collapse lasts 1066 ms, so 1067 is the first finished reading. Asking uses that reading up:
// a caller that drops the true does not get another for this collapse.
TEST_F(TallBroTest, TheCollapseReportsFinishedOnce) {
  TallBro& t = walker();
  EXPECT_FALSE(t.collapseFinished());
  t.beginCollapse();
  EXPECT_EQ(art->all[0], 37);
  gameClocks.gameClock += 1066;
  EXPECT_FALSE(t.collapseFinished());
  gameClocks.gameClock += 1;
  EXPECT_TRUE(t.collapseFinished());
  EXPECT_FALSE(t.collapseFinished());
  gameClocks.gameClock += 5000;
  EXPECT_FALSE(t.collapseFinished());
}

TEST_F(TallBroTest, TheHitAfterAStunTakesTheBonusNotTheStunningHitItself) {
  TallBro& t = walker();
  // The walker must be engaged to be stunned. With hp equal to its mark no loss counts, so the
  // stun comes from the kind 5 hit alone.
  t.maxHp = t.hp = t.hpMark = 100000;
  t.engaged = true;
  const int stage = currentLevel.levelStage;
  const platform_testing::AtScopeEnd cleanUp([&] { currentLevel.levelStage = stage; });
  currentLevel.levelStage = 8;  // below it the walker takes no damage
  HitInfo hit;
  hit.amount = 100;
  hit.damageKind = 5;
  t.damage(hit, true, true, false);
  EXPECT_TRUE(t.stunned);
  EXPECT_EQ(t.hp, 99900);  // the stunning hit counts only itself
  EXPECT_TRUE(t.hitOnceBonus);
  // The hit and the bonus come off together: 99900 - 100 - 10000 = 89800. Taking the bonus clears
  // its flag.
  t.damage(hit, true, true, false);
  EXPECT_EQ(t.hp, 89800);  // the next one counts 10000 more, once
  EXPECT_FALSE(t.hitOnceBonus);
  t.damage(hit, true, true, false);
  EXPECT_EQ(t.hp, 89700);
}

// Every row builds its own walker, sets the flags directly and makes one call, so no row depends
// on the one before it.
TEST_F(TallBroTest, StatesAsATable) {
  // Situation (state, hit points of 100000, a fifth of them lost since the turn, the stun
  // over, at its bound, an event); then its state after one think (or the event) and the sign.
  enum Shown { kWalk, kEngaged, kStunned, kRecovering };
  const struct {
    const char* situation;
    Shown state;
    std::int64_t hp;
    bool fifthLost, stunOver, atBound;
    int event;  // 0: a think instead
    Shown after;
    bool resting;
    int request;  // -1 one of the four attacks
    int pose;     // track 0, 0 unchanged
  } cases[] = {
      {"walking short of its bound", kWalk, 100000, false, false, false, 0, kWalk, false, 0, 2},
      {"walking at its bound: turns", kWalk, 100000, false, false, true, 0, kEngaged, false, 12, 97},
      {"engaged at 3/4 or more: rests", kEngaged, 75000, false, false, false, 0, kEngaged, true, 0, 2},
      {"engaged below 3/4: attacks", kEngaged, 74999, false, false, false, 0, kEngaged, false, -1, 2},
      {"engaged, an ordinary event: stunned", kEngaged, 90000, false, false, false, 5, kStunned, false, 0,
       23},
      {"engaged, a strong event too early", kEngaged, 90000, false, false, false, 197, kEngaged, false, 0, 2},
      {"engaged, a strong event after a fifth", kEngaged, 90000, true, false, false, 234, kStunned, false, 0,
       23},
      {"stunned, 3000 ms on: recovers", kStunned, 90000, false, true, false, 0, kRecovering, false, 0, 106},
      {"stunned, a fifth lost: recovers", kStunned, 90000, true, false, false, 0, kRecovering, false, 0, 106},
      {"stunned: an event changes nothing", kStunned, 90000, false, false, false, 5, kStunned, false, 0, 2},
      {"recovering: walks again", kRecovering, 90000, false, false, false, 0, kWalk, false, 11, 2},
      {"walking: events are ignored", kWalk, 90000, true, false, false, 5, kWalk, false, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    TallBro& t = walker();
    t.maxHp = 100000;
    t.hp = c.hp;
    // Sets the loss since the mark to exactly stunBreak or to nothing. The exact amount is enough
    // both to let a strong event stun and to end a stun early.
    t.hpMark = c.fifthLost ? c.hp + t.stunBreak : c.hp;
    t.walking = c.state == kWalk;
    // Stunned and recovering are stages within engaged, which falls only with the return to
    // walking.
    t.engaged = c.state != kWalk;
    t.stunned = c.state == kStunned;
    t.recovering = c.state == kRecovering;
    t.stunEnd = c.stunOver ? gameClocks.gameClock - 1 : gameClocks.gameClock + 3000;
    // Puts the last action 100 seconds back so that no wait interferes and health alone decides:
    // 75000 of 100000 is exactly three quarters and rests, 74999 attacks.
    t.setActionTime(gameClocks.gameClock - 100000);
    // A 2 on track 0 is the walk already under way; with 0 there a walking think would start it
    // with 98. A pose of 2 in the table therefore means that the call started nothing on this
    // track.
    art->all[0] = 2;
    if (c.atBound) t.body->SetTransform(b2Vec2(t.rightBound, 5), 0);
    if (c.event)
      t.onEvent(c.event);
    else
      t.think(0, 0, gameClocks.gameClock);
    EXPECT_EQ(t.walking, c.after == kWalk);
    EXPECT_EQ(t.engaged, c.after != kWalk);
    EXPECT_EQ(t.stunned, c.after == kStunned);
    EXPECT_EQ(t.recovering, c.after == kRecovering);
    EXPECT_EQ(t.resting, c.resting);
    if (c.request < 0) {
      EXPECT_TRUE(t.actionRequest == 21 || t.actionRequest == 31 || t.actionRequest == 41 ||
                  t.actionRequest == 51)
          << t.actionRequest;
    } else {
      EXPECT_EQ(t.actionRequest, c.request);
    }
    EXPECT_EQ(art->all[0], c.pose);
  }
}

// Takes one walker through a whole round of walk, turn, rest, attack, stun, recovery and walk. The
// sections build on the state left by those before them, so their order matters.
TEST_F(TallBroTest, StateAndLifecycle) {
  TallBro& t = walker();
  t.maxHp = 100000;
  t.hp = 100000;
  // Walking: the walk starts with the legs off, then at 50 a second to the bound.
  t.think(0, 0, gameClocks.gameClock);
  EXPECT_EQ(art->all[0], 98);
  EXPECT_EQ(t.syncLegMode, 1);
  art->all[0] = 2;
  t.think(0, 0, gameClocks.gameClock);
  EXPECT_FLOAT_EQ(t.body->GetLinearVelocity().x, 50);
  t.body->SetTransform(b2Vec2(t.rightBound, 5), 0);
  t.think(0, 0, gameClocks.gameClock);
  EXPECT_EQ(art->all[0], 97);  // the turn
  EXPECT_TRUE(t.engaged);
  EXPECT_FALSE(t.walking);
  EXPECT_TRUE(t.legsActive);
  EXPECT_FALSE(t.facingRight);
  EXPECT_EQ(t.body->GetLinearVelocity(), b2Vec2(0, 0));
  EXPECT_EQ(t.act(0, 0, gameClocks.gameClock), 164);
  // Above three quarters: resting and ready by turns, no attack.
  for (int i = 0; i < 400; ++i) {
    gameClocks.gameClock += 50;
    t.think(0, 0, gameClocks.gameClock);
    EXPECT_EQ(t.actionRequest, 0) << i;
  }
  // Below: attacks 21, 31, 41 or 51, never the same twice in a row.
  t.hp = 70000;
  int last = 0, attacks = 0;
  for (int i = 0; i < 400 && attacks < 5; ++i) {
    gameClocks.gameClock += 50;
    t.think(0, 0, gameClocks.gameClock);
    if (t.actionRequest == 0) continue;
    EXPECT_TRUE(t.actionRequest == 21 || t.actionRequest == 31 || t.actionRequest == 41 ||
                t.actionRequest == 51)
        << t.actionRequest;
    EXPECT_NE(t.actionRequest, last);
    last = t.actionRequest;
    ++attacks;
    // Clears the request by hand instead of through act, which would open the attack's own steps
    // and change what the next thinks ask for.
    t.actionRequest = 0;
  }
  EXPECT_EQ(attacks, 5);
  // Events: the strong ones stun only after a fifth of its health since the turn.
  t.hpMark = t.hp;
  t.onEvent(197);
  EXPECT_FALSE(t.stunned);
  t.hpMark = t.hp + t.stunBreak;
  t.onEvent(232);
  EXPECT_TRUE(t.stunned);
  EXPECT_EQ(art->all[0], 23);
  EXPECT_TRUE(t.hitOnceBonus);
  // Takes away the loss set up for the strong event; left in place, it would end the stun on the
  // next think, before the 3000 ms could be tested.
  t.hpMark = t.hp;
  t.actionRequest = 0;
  t.think(0, 0, gameClocks.gameClock + 2999);
  EXPECT_TRUE(t.stunned);
  t.think(0, 0, gameClocks.gameClock + 3001);
  EXPECT_TRUE(t.recovering);
  EXPECT_EQ(art->all[0], 106);
  t.think(0, 0, gameClocks.gameClock + 3002);
  EXPECT_TRUE(t.walking);
  EXPECT_FALSE(t.engaged);
  EXPECT_EQ(t.act(0, 0, gameClocks.gameClock + 3002), 165);
  t.onEvent(5);  // not engaged: ignored
  EXPECT_FALSE(t.stunned);
}

// Follows a volley from start to end. For the first row, act on 21 plays pose 10 and clears the
// request, think waits until track 1 is free and then asks for 22, and three acts on 22 return 170
// each. The last one clears the request and the count.
TEST_F(TallBroTest, TheVolleyAttacksRunTheirStepsAndEndOnTheShotPose) {
  // Request, opening pose, the volley's request, its shot pose, the code each step returns,
  // steps per volley and the wait between steps as a share of the action delay.
  const struct {
    int request, opening, volley, shot, code, steps;
    double waitShare;
  } cases[] = {
      {21, 10, 22, 11, 170, 3, 1},
      {31, 31, 32, 32, 166, 3, 1},
      {71, 35, 72, 36, 167, 10, 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    TallBro& t = walker();
    t.engaged = true;
    t.attackReady = false;  // no fresh attack gets in the way
    t.volleySize = c.steps;
    t.actionRequest = c.request;
    EXPECT_EQ(t.act(0, 0, gameClocks.gameClock), 0);
    EXPECT_EQ(art->all[1], c.opening);
    EXPECT_EQ(t.actionRequest, 0);
    t.think(0, 0, gameClocks.gameClock);
    EXPECT_EQ(t.actionRequest, 0);  // the opening pose still plays
    art->all[1] = 0;
    // The wait for the first step counts from here. A share of 0.1 turns a delay of 1500 ms into
    // 150.
    t.setActionTime(gameClocks.gameClock);
    t.think(0, 0, gameClocks.gameClock);
    ASSERT_EQ(t.actionRequest, c.volley);
    const double wait = t.actionDelay() * c.waitShare;
    // An act that comes too early leaves the request standing; the loop's first act relies on
    // that, as no think runs in between.
    EXPECT_EQ(t.act(0, 0, gameClocks.gameClock + wait), 0);  // not yet due
    for (int step = 1; step <= c.steps; ++step) {
      SCOPED_TRACE(step);
      gameClocks.gameClock += wait + 1;
      art->all[1] = 0;
      EXPECT_EQ(t.act(0, 0, gameClocks.gameClock), c.code);
      EXPECT_EQ(art->all[1], c.shot);
      // A step stamps its own time, so the next wait counts from that step and not from the start
      // of the volley.
      EXPECT_DOUBLE_EQ(t.getActionTime(), gameClocks.gameClock);
      EXPECT_EQ(t.actionRequest, step < c.steps ? c.volley : 0);
      EXPECT_EQ(t.volleyCount, step < c.steps ? step : 0);
    }
    EXPECT_FALSE(t.attackARunning || t.attackBRunning || t.attackERunning);
    t.think(0, 0, gameClocks.gameClock);
    EXPECT_NE(t.actionRequest, c.volley);  // the volley is over
  }
}

// Request 51 opens the attack; 52 and 53 follow, each asked for by think more than 1000 ms after
// the act before it.
TEST_F(TallBroTest, TheStompAttackTakesTwoStepsASecondApart) {
  TallBro& t = walker();
  t.engaged = true;
  t.attackReady = false;
  // One attack is already counted: the stomp raises this to 2, the value of attacksPerCycle, and
  // its last step sets it back to 0.
  t.attackCount = 1;
  t.actionRequest = 51;
  EXPECT_EQ(t.act(0, 0, gameClocks.gameClock), 91);  // facing right
  t.think(0, 0, gameClocks.gameClock + 1000);
  EXPECT_EQ(t.actionRequest, 0);
  t.think(0, 0, gameClocks.gameClock + 1001);
  ASSERT_EQ(t.actionRequest, 52);
  gameClocks.gameClock += 1001;
  EXPECT_EQ(t.act(0, 0, gameClocks.gameClock), 95);
  EXPECT_EQ(t.attackCount, 2);
  t.think(0, 0, gameClocks.gameClock + 1001);
  ASSERT_EQ(t.actionRequest, 53);
  t.facingRight = false;
  EXPECT_EQ(t.act(0, 0, gameClocks.gameClock + 1001), 92);
  EXPECT_EQ(t.attackCount, 0);
  EXPECT_FALSE(t.attackDFirst || t.attackDSecond);
  // The aimed shot keeps its height within the target's band.
  t.actionRequest = 41;
  EXPECT_EQ(t.act(0, 500, gameClocks.gameClock), 168);
  EXPECT_NEAR(t.getPosition().y + t.aimOffset.y, 490, 1e-3);
  EXPECT_EQ(t.actionRequest, 0);
}

TEST_F(TallBroTest, TheFixturesFollowTheSkeletonWithoutLeaking) {
  TallBro& t = walker();
  t.draw(gameClocks.gameClock, 1);
  const int n = fixtures(t);
  EXPECT_EQ(n, 1 + 2 + 12);  // pod, base and shield, three slots a leg
  int legs = 0, base = 0, solid = 0;
  for (const b2Fixture* f = t.body->GetFixtureList(); f; f = f->GetNext()) {
    const int k = fixtureKind(f);
    legs += k >= 17 && k <= 20 && f->IsSensor() && fixtureMask(f) == 0xA;
    base += k == 16 && f->IsSensor();
    solid += k == 1 && !f->IsSensor() && fixtureMask(f) == 0xC1A;
  }
  // Packs three counts into one number: 12 leg sensors give 1200, base and shield 20, the solid
  // pod 1. Together they make the 15 fixtures counted above, so there is no other kind among them.
  EXPECT_EQ(legs * 100 + base * 10 + solid, 1221);
  for (int i = 0; i < 300; ++i) {
    gameClocks.gameClock += gameClocks.frameStep;
    t.flipped = i % 2 == 0;
    t.draw(gameClocks.gameClock, 1);
    ASSERT_EQ(fixtures(t), n) << i;
  }
  t.dead = true;
  t.deathTime = gameClocks.gameClock;
  t.draw(gameClocks.gameClock + 10, 1);
  EXPECT_EQ(fixtures(t), 0);  // a dead walker rebuilds none
}

// The points are offsets from the walker's position: (20, 4) lies 2 from (18, 4), and (0, 40) lies
// 10 from (0, 30).
TEST_F(TallBroTest, TheAimPointIsTheNearestOfItsPoints) {
  TallBro& t = walker();
  const b2Vec2 at = t.getPosition();
  EXPECT_EQ(t.getAimPoint(at.x + 20, at.y + 4), at + b2Vec2(18, 4));
  EXPECT_EQ(t.getAimPoint(at.x, at.y + 40), at + b2Vec2(0, 30));
  EXPECT_EQ(t.getAimPoint(at.x + 5000, at.y), at);  // none within 1000
}

TEST_F(TallBroTest, TheStateLineCarriesTracksAndLegEvents) {
  TallBro& host = walker();
  host.setLegMode(true);
  host.syncLegMode = 2;
  for (int i = 0; i < 3; ++i) host.hitLeg(19);
  art->all[1] = 31;
  host.flipped = true;
  const std::string line = host.writeSync();
  // The last six fields are the leg mode 2, the reserved 0 and one event per leg. Kind 19 is leg
  // 2, which gives 0 0 1 0.
  EXPECT_EQ(line.substr(line.size() - 12), " 2 0 0 0 1 0");
  EXPECT_EQ(host.syncLegEvent[2], 0);  // sent once
  // Built as a local walker so that readSync itself has to make it remote. This call also moves
  // art to the peer, so the host's track had to be set earlier.
  TallBro& peer = walker(false);
  WalkerArt* peerArt = art;
  // Drops the first two words, as readSync starts at the fields after them. The copy must outlive
  // cursor, which points into it.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_TRUE(peer.remote);
  EXPECT_TRUE(peer.flipped);
  EXPECT_TRUE(peer.legsActive);
  EXPECT_EQ(peer.legState[2], 3);
  EXPECT_EQ(peerArt->all[1], 31);
  ASSERT_FALSE(peer.trail.empty());
  zarn::testing::LogCapture log;
  std::string shortLine = "1.0 2.0 0 5";
  cursor = shortLine.data();
  peer.readSync(&cursor);
  bool refused = false;
  for (const std::string& l : log.lines()) refused = refused || l.rfind("SYNCERROR: short pse line", 0) == 0;
  EXPECT_TRUE(refused);
}

}  // namespace
