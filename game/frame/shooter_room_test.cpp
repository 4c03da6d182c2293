// Stationary shooters and a seeker in a room of the level over stepped world
// updates, made by the level's spawner: their whole cycle, with its timing,
// sounds and shots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "game/core/game_globals.h"
#include "game/enemies/cannon.h"
#include "game/enemies/crystal_shooter.h"
#include "game/enemies/earth_elemental.h"
#include "game/enemies/gear_turret.h"
#include "game/enemies/patrol_turret.h"
#include "game/enemies/trap_mole.h"
#include "game/enemies/void_orb.h"
#include "game/frame/enemy_room_harness.h"
#include "game/fx/fx.h"
#include "game/objects/bullet.h"
#include "game/objects/gate_rules.h"

namespace {

using zarn::testing::EnemyFrame;
using zarn::testing::EnemyRoom;

constexpr double kPi = 3.14159265358979;

// One frame's new bullets of a kind as their headings (degrees, 0 to 360),
// speeds and velocities.
struct Volley {
  double clock = 0;
  std::vector<double> headings, speeds;
  std::vector<b2Vec2> velocities;
};

class ShooterRoomTest : public EnemyRoom {
 protected:
  void SetUp() override {
    EnemyRoom::SetUp();
    gameGlobals.teleportInPending = false;  // the targets count from the first frame
  }
  // Steps n frames, reading each of their new bullets of the kind while it
  // still stands (before the next frame may end it).
  void framesReading(int n, int kind, const std::function<void()>& watch = {}) {
    std::size_t next = record.size();
    const auto readUpTo = [&](std::size_t end) {
      for (; next < end; ++next) {
        const EnemyFrame& f = record[next];
        Volley v{f.clock, {}, {}, {}};
        for (const sBullet* b : f.allShots) {
          if (b->kind != kind) continue;
          const b2Vec2 vel = b->velocity();
          v.headings.push_back(std::fmod(std::atan2(vel.y, vel.x) * 180 / kPi + 360, 360));
          v.speeds.push_back(vel.Length());
          v.velocities.push_back(vel);
        }
        if (!v.headings.empty()) volleys.push_back(v);
      }
    };
    frames(n, [&](int i) {
      readUpTo(static_cast<std::size_t>(i));
      if (watch && i > 0) watch();  // what the last frame left
    });
    readUpTo(record.size());
    if (watch) watch();
  }
  // Takes a case's unit out of play for the next case, without a kill.
  static void standDown(sUnit& u) {
    u.active = u.visible = false;
    if (u.body) u.body->SetEnabled(false);
  }
  // The clocks of the frames that queued the sound.
  std::vector<double> soundClocks(int sound) const {
    std::vector<double> out;
    for (const EnemyFrame& f : record)
      for (const SoundRequest& r : f.sounds)
        if (r.index == sound) out.push_back(f.clock);
    return out;
  }
  // The clock of the first frame from `from` on whose animation index is `index` (-1 when none).
  double firstShown(int index, double from = 0) const {
    for (const EnemyFrame& f : record)
      if (f.clock >= from && f.animationIndex == index) return f.clock;
    return -1;
  }
  std::vector<Volley> volleys;
};

// Buried, it rises when a player comes within 5, tells at 500 ms, fires its
// four axis shots 500 ms later, sinks 2000 ms after it began to rise and
// then waits a second under ground before it can rise again.
TEST_F(ShooterRoomTest, TheTrapMoleRisesTellsFiresFourWaysSinksAndWaits) {
  auto* mole = dynamic_cast<TrapMole*>(spawn(93, 15, 2));
  ASSERT_NE(mole, nullptr);
  addPlayer(8, 2);  // 7 away: out of reach
  player->hp = player->maxHp = 1000000;
  frames(30);
  EXPECT_FALSE(mole->surfaced);
  EXPECT_EQ(record.back().animationIndex, 5);  // buried
  EXPECT_TRUE(soundClocks(398).empty());
  const b2Fixture* box = mole->body->GetFixtureList();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(fixtureMask(box), 0u);  // untouchable
  playerAt = {12, 2};               // within reach
  const double near = gameClocks.gameClock;
  // What each frame left of the mole's cycle.
  struct Step {
    double clock;
    bool surfaced, tellRequested, fired, sinking;
    std::uint32_t mask;
  };
  std::vector<Step> steps;
  framesReading(static_cast<int>(4000 / kFrame), 220, [&] {
    steps.push_back({gameClocks.gameClock, mole->surfaced, mole->tellRequested, mole->fired, mole->sinking,
                     fixtureMask(box)});
  });
  // The first clock from `from` on at which the mole showed the step.
  const auto first = [&](double from, const std::function<bool(const Step&)>& is) {
    for (const Step& st : steps)
      if (st.clock >= from && is(st)) return st.clock;
    return -1.0;
  };
  const double rise = first(near, [](const Step& st) { return st.surfaced; });
  ASSERT_GT(rise, 0);
  EXPECT_LE(rise - near, 2 * kFrame);
  EXPECT_EQ(soundClocks(398).front(), rise);
  EXPECT_EQ(firstShown(3, near), rise);
  EXPECT_EQ(first(rise, [](const Step& st) { return st.mask == 0xc1a; }), rise);  // exposed
  const double tell = first(rise, [](const Step& st) { return st.tellRequested; });
  ASSERT_GT(tell, 0);
  EXPECT_GT(tell - rise, 500);
  EXPECT_LE(tell - rise, 500 + 2 * kFrame);
  const double shot = first(tell, [](const Step& st) { return st.fired; });
  ASSERT_GT(shot, 0);
  EXPECT_GT(shot - tell, 500);
  EXPECT_LE(shot - tell, 500 + 2 * kFrame);
  // One volley of four at speed 8 along the axes, with its sound.
  ASSERT_GE(volleys.size(), 1u);
  EXPECT_NEAR(volleys[0].clock, shot, kFrame);
  std::vector<double> headings = volleys[0].headings;
  std::sort(headings.begin(), headings.end());
  ASSERT_EQ(headings.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(headings[i], 90.0 * static_cast<double>(i), 1) << i;
  for (const double sp : volleys[0].speeds) EXPECT_NEAR(sp, 8, 0.05);
  ASSERT_FALSE(soundClocks(399).empty());
  EXPECT_NEAR(soundClocks(399).front(), volleys[0].clock, kFrame);
  // Sinking 2000 ms after the rise, buried and untouchable 500 ms later.
  const double sink = first(shot, [](const Step& st) { return st.sinking; });
  ASSERT_GT(sink, 0);
  EXPECT_GT(sink - rise, 2000);
  EXPECT_LE(sink - rise, 2000 + 2 * kFrame);
  ASSERT_FALSE(soundClocks(401).empty());
  EXPECT_EQ(soundClocks(401).front(), sink);
  const double buried = first(sink, [](const Step& st) { return !st.surfaced; });
  ASSERT_GT(buried, 0);
  EXPECT_GT(buried - sink, 500);
  EXPECT_LE(buried - sink, 500 + 2 * kFrame);
  EXPECT_EQ(first(buried, [](const Step& st) { return st.mask == 0; }), buried);
  // The player still stands within reach: it rises again only a second later.
  const std::vector<double> rises = soundClocks(398);
  ASSERT_GE(rises.size(), 2u);
  EXPECT_GT(rises[1] - buried, 1000);
  EXPECT_LE(rises[1] - buried, 1000 + 2 * kFrame);
}

// On a steady rhythm it turns its head an eighth of a turn (clockwise here)
// and 500 ms later fires a fan of three 30 degrees apart in the new direction.
TEST_F(ShooterRoomTest, TheGearTurretTurnsAnEighthAndFiresAFanEachBeat) {
  auto* gear = dynamic_cast<GearTurret*>(spawn(103, 15, 8, 0, 1, 0));  // clockwise, facing east
  ASSERT_NE(gear, nullptr);
  ASSERT_EQ(gear->headDirection, 2);
  addPlayer(3, 3);
  player->hp = player->maxHp = 1000000;
  framesReading(static_cast<int>(16000 / kFrame), 223);
  ASSERT_GE(volleys.size(), 9u);
  const std::vector<double> turns = soundClocks(432), fires = soundClocks(235);
  for (std::size_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const Volley& v = volleys[i];
    ASSERT_EQ(v.headings.size(), 3u);
    for (const double s : v.speeds) EXPECT_NEAR(s, 6, 0.05);
    // East, then south-east, south, ... all the way round: 45 degrees less each beat.
    const double centre = std::fmod(360 - 45.0 * static_cast<double>(i + 1) + 720, 360);
    const auto off = [&](double h, double want) { return std::remainder(h - want, 360.0); };
    EXPECT_NEAR(off(v.headings[1], centre), 0, 1);
    EXPECT_NEAR(off(v.headings[0], v.headings[1]), 30, 1);
    EXPECT_NEAR(off(v.headings[2], v.headings[1]), -30, 1);
    // The turn and its tell 500 ms before the volley, with its sounds.
    ASSERT_GT(turns.size(), i);
    ASSERT_GT(fires.size(), i);
    EXPECT_GT(v.clock - turns[i], 500);
    EXPECT_LE(v.clock - turns[i], 500 + 2 * kFrame);
    EXPECT_NEAR(fires[i], v.clock, kFrame);
  }
  EXPECT_EQ(soundClocks(430).size(), 3 * fires.size());  // one for each bullet
  // The next beat waits for the shot to run back into "idle" and 500 ms more.
  EXPECT_GT(turns[1] - fires[0], 500);
}

// Its radar sweeps 80 degrees either side of its facing; a player in the
// beam within 6.5 locks it (tell, loop sound off), 250 ms later six shots
// fan out along the beam, and 250 ms after them it sweeps again. After a
// lock it looks again only once a second has passed.
TEST_F(ShooterRoomTest, ThePatrolTurretLocksOnAPlayerInItsBeamFiresSixAndCoolsDown) {
  auto* patrol = dynamic_cast<PatrolTurret*>(spawn(116, 10, 8, 0, 0, 0, 0));  // facing +x
  ASSERT_NE(patrol, nullptr);
  addPlayer(0, 0);
  player->hp = player->maxHp = 1000000;
  // The radar looks from its pointer at a point 2.5 below the player's
  // middle: that point 4.5 away, 72 degrees up.
  const double aim = 72 * kPi / 180;
  const b2Vec2 at = patrol->getPosition() + patrol->pointerOffset;
  playerAt = {at.x + static_cast<float>(4.5 * std::cos(aim)),
              at.y + static_cast<float>(4.5 * std::sin(aim)) + 2.5f - player->height / 2};
  // The radar's state after each frame: 0 sweeping, 1 locked, 2 cooling down;
  // and where its pointer stood.
  struct Radar {
    double clock;
    int state;
    float pointer;
  };
  std::vector<Radar> states;
  frames(1);
  const double from = gameClocks.gameClock;
  volleys.clear();
  for (int i = 0; i < static_cast<int>(12000 / kFrame); ++i) {
    framesReading(1, 223);
    states.push_back({gameClocks.gameClock, patrol->radarState, patrol->pointerAngle});
  }
  const auto soundsFrom = [&](int sound) {
    std::vector<double> out;
    for (const double c : soundClocks(sound))
      if (c > from) out.push_back(c);
    return out;
  };
  const std::vector<double> locks = soundsFrom(542), shots = soundsFrom(541);
  ASSERT_GE(locks.size(), 2u);
  ASSERT_GE(volleys.size(), 2u);
  ASSERT_GE(shots.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Volley& v = volleys[i];
    EXPECT_GE(v.clock - locks[i], 250);
    EXPECT_LE(v.clock - locks[i], 250 + 2 * kFrame);
    EXPECT_NEAR(shots[i], v.clock, kFrame);
    ASSERT_EQ(v.headings.size(), 6u);
    for (const double sp : v.speeds) EXPECT_NEAR(sp, 25, 0.05);
    // The pointer held still from the lock to the shots; the fan leaves
    // along its world direction (180 - pointer) at +10, +5, 0, -5, -10 and
    // -15 degrees: one more below the beam than above it.
    const auto firing = std::find_if(states.begin(), states.end(),
                                     [&](const Radar& st) { return st.clock >= v.clock - 1e-6; });
    ASSERT_NE(firing, states.end());
    ASSERT_NE(firing, states.begin());
    EXPECT_EQ(firing->state, 2);
    EXPECT_EQ(std::prev(firing)->state, 1);
    const double beam = 180 - firing->pointer;
    const double offsets[] = {10, 5, 0, -5, -10, -15};
    for (std::size_t b = 0; b < 6; ++b)
      EXPECT_NEAR(std::remainder(v.headings[b] - (beam + offsets[b]), 360.0), 0, 0.01) << b;
    // The beam met the player: within its 10 degrees (and the whole-degree rounding).
    EXPECT_LE(std::fabs(std::remainder(beam - 72, 360.0)), 11);
    // Cooling down after the shots, sweeping again 250 ms later.
    const auto cooled = std::find_if(states.begin(), states.end(),
                                     [&](const Radar& st) { return st.clock > v.clock && st.state == 0; });
    ASSERT_NE(cooled, states.end());
    EXPECT_GE(cooled->clock - v.clock, 250);
    EXPECT_LE(cooled->clock - v.clock, 250 + 2 * kFrame);
  }
  EXPECT_GE(locks[1] - locks[0], 1000);
}

// Asleep until a player comes within 15 or it is hurt; then on each beat of
// its level it swings its barrel and hands its shot to the unit step, which
// fires nothing for its codes.
TEST_F(ShooterRoomTest, TheCannonWakesNearOrHurtThenKeepsItsBeatWithoutAShot) {
  const struct {
    std::int16_t level;
    double beat;
  } cases[] = {{0, 2000}, {1, 2000 / 1.35}, {2, 2 * 2000 / 1.7}};
  float x = 8;
  addPlayer(40, 3);
  player->hp = player->maxHp = 1000000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    auto* cannon = dynamic_cast<Cannon*>(spawn(33, x, 3, static_cast<std::uint16_t>(c.level)));
    ASSERT_NE(cannon, nullptr);
    playerAt = {x + 20, 3};  // out of its reach
    std::vector<double> beats;
    const auto watch = [&](int) {
      if (cannon->getActionTime() > 0 && (beats.empty() || beats.back() != cannon->getActionTime()))
        beats.push_back(cannon->getActionTime());
    };
    const std::size_t shotsBefore = enemyShots.size();
    frames(60, watch);
    EXPECT_FALSE(cannon->secondVisible);
    EXPECT_TRUE(beats.empty());
    cannon->hp = cannon->maxHp - 1;  // a hurt cannon wakes wherever the player is
    frames(static_cast<int>(4.5 * c.beat / kFrame), watch);
    EXPECT_TRUE(cannon->secondVisible);
    ASSERT_GE(beats.size(), 4u);
    for (std::size_t i = 1; i < beats.size(); ++i) {
      EXPECT_GT(beats[i] - beats[i - 1], c.beat) << i;
      EXPECT_LE(beats[i] - beats[i - 1], c.beat + kFrame + 1e-6) << i;
    }
    EXPECT_FALSE(cannon->firePending);  // each beat's shot was handed on at once
    EXPECT_EQ(enemyShots.size(), shotsBefore);
    standDown(*cannon);
    x += 2;
  }
  // One that a player walks up to wakes unhurt.
  auto* near = dynamic_cast<Cannon*>(spawn(33, 20, 3));
  ASSERT_NE(near, nullptr);
  playerAt = {36, 3};  // 16 across
  frames(10);
  EXPECT_FALSE(near->secondVisible);
  playerAt = {33, 3};  // 13 across
  frames(10);
  EXPECT_TRUE(near->secondVisible);
  EXPECT_EQ(near->hp, near->maxHp);
}

// A player within 15 (or a hurt) starts its attack; at the throw frame it
// lobs one rock at the player, three a level up, with its sound. A rock
// leaves at 15 up and, across, at what carries it to the player in a flight
// time of (its y - the player's + 30) / 23.52, held within 20 either way;
// the level's two more go 5 slower and 5 faster across.
TEST_F(ShooterRoomTest, TheEarthElementalLobsRocksAtAPlayerInReach) {
  const struct {
    std::int16_t level;
    float x;          // the elemental's
    float playerX;    // where the player stands once the elemental is up
    bool hurt;        // a hurt elemental attacks wherever the player is
    double expectVx;  // the middle rock's speed across, 0 to work it out
    std::vector<double> spread;
  } cases[] = {
      {0, 10, 18, false, 0, {0}},        {1, 10, 18, false, 0, {-5, 0, 5}},
      {0, 2, 28, true, 20, {0}},          // 26 across would want about 22
      {1, 28, 2, true, -20, {-5, 0, 5}},  // and the same leftwards
      {1, 20, 12, false, 0, {-5, 0, 5}},  // near, on its left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " from " << c.x << " at " << c.playerX);
    volleys.clear();
    record.clear();
    auto* rockThrower = dynamic_cast<EarthElemental*>(spawn(94, c.x, 1, static_cast<std::uint16_t>(c.level)));
    ASSERT_NE(rockThrower, nullptr);
    if (!player) addPlayer(0, 0);
    player->hp = player->maxHp = 1000000;
    playerAt = {c.x + (c.playerX > c.x ? 30.0f : -30.0f), 3};  // out of reach
    frames(60);
    EXPECT_EQ(rockThrower->animState, 1);
    EXPECT_TRUE(soundClocks(390).empty());
    if (c.hurt) rockThrower->hp = rockThrower->maxHp - 1;
    playerAt = {c.playerX, 3};
    framesReading(static_cast<int>(4000 / kFrame), 273);
    ASSERT_GE(volleys.size(), 1u);
    const Volley& v = volleys.front();
    ASSERT_EQ(v.velocities.size(), c.spread.size());
    ASSERT_FALSE(soundClocks(390).empty());
    EXPECT_NEAR(soundClocks(390).front(), v.clock, kFrame);
    // It faces the player and throws from half a unit on that side.
    const bool right = c.playerX > c.x;
    EXPECT_EQ(rockThrower->facing, right ? static_cast<float>(kPi) : 0.0f);
    const b2Vec2 at = rockThrower->getPosition();
    const double tx = player->x(), ty = player->y() + player->height / 2;  // the player's middle
    const double flight = (at.y - ty + 30) / 23.52;
    const double vx = c.expectVx != 0 ? c.expectVx : (tx - (at.x + (right ? 0.5 : -0.5))) / flight;
    if (c.expectVx == 0) {
      EXPECT_LT(std::fabs(vx), 20);  // within the cap: the case tests the formula
    }
    std::vector<double> across;
    for (const b2Vec2& vel : v.velocities) {
      EXPECT_NEAR(vel.y, 15, 1e-3);
      across.push_back(vel.x);
    }
    std::sort(across.begin(), across.end());
    for (std::size_t r = 0; r < across.size(); ++r) EXPECT_NEAR(across[r], vx + c.spread[r], 1e-3) << r;
    standDown(*rockThrower);
  }
}

// Woken, it fires its two rings, picks a whole-unit point of its arena and
// marks it, then teleports: it fades out with its sound, is intangible from
// 250 ms, stands at the point and solid again from 750 ms (with the arrival
// sound), and starts its rings again.
TEST_F(ShooterRoomTest, TheCrystalShooterMarksItsPointAndTeleportsThere) {
  CrystalShooter* shooter = wokenCrystalShooter();
  ASSERT_NE(shooter, nullptr);
  // Points another shooter took this round fill the arena's left part: the
  // point must keep 5 away from every one of them.
  platform_testing::Restore<std::vector<b2Vec2>> taken(CrystalShooter::chosenTeleportPoints);
  const float xMin = shooter->spawnArea[0], yMin = shooter->spawnArea[3];
  const int width = static_cast<int>(std::fabs(shooter->spawnArea[2] - xMin));
  const int height = static_cast<int>(std::fabs(shooter->spawnArea[1] - yMin));
  ASSERT_GE(width, 12);
  ASSERT_GE(height, 1);
  const int takenColumns = width / 3;
  for (int x = 0; x <= takenColumns; ++x)
    for (int y = 0; y < height; ++y)
      CrystalShooter::chosenTeleportPoints.emplace_back(xMin + static_cast<float>(x),
                                                        yMin + static_cast<float>(y));
  const std::vector<b2Vec2> takenPoints = CrystalShooter::chosenTeleportPoints;
  struct Seen {
    double clock;
    int state;
    std::uint32_t mask;
    b2Vec2 at;
  };
  std::vector<Seen> seen;
  // Every mark made, once each (by address and make number).
  std::set<std::pair<const sObj*, std::uint64_t>> marksSeen;
  std::vector<b2Vec2> marks;
  const auto step = [&] {
    frames(1);
    seen.push_back({gameClocks.gameClock, shooter->state, fixtureMask(shooter->body->GetFixtureList()),
                    shooter->getPosition()});
    for (const auto* e : worldLists.effectsFront) {
      const auto* fx = dynamic_cast<const FX*>(e);
      if (fx && fx->effectId == 349 && marksSeen.emplace(fx, fx->madeNumber).second)
        marks.push_back(fx->getPosition());
    }
  };
  for (int i = 0; i < static_cast<int>(12000 / kFrame) && soundClocks(404).empty(); ++i) step();
  for (int i = 0; i < static_cast<int>(400 / kFrame); ++i) step();
  const std::vector<double> out = soundClocks(408), in = soundClocks(404);
  ASSERT_EQ(out.size(), 1u);
  ASSERT_FALSE(in.empty());
  // The point: a whole number of units into its arena, marked once before it goes.
  const b2Vec2 target = shooter->teleportTarget;
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_NEAR(marks.front().x, target.x, 1e-4);
  EXPECT_NEAR(marks.front().y, target.y, 1e-4);
  const float intoX = target.x - xMin, intoY = target.y - yMin;
  EXPECT_FLOAT_EQ(intoX, std::round(intoX));
  EXPECT_FLOAT_EQ(intoY, std::round(intoY));
  EXPECT_GE(intoX, 0);
  EXPECT_LT(intoX, static_cast<float>(width));
  EXPECT_GE(intoY, 0);
  EXPECT_LT(intoY, static_cast<float>(height));
  for (const b2Vec2& q : takenPoints) EXPECT_GE(b2Distance(target, q), 5.0f) << q.x << ", " << q.y;
  // The round's points are let go once it has chosen.
  EXPECT_TRUE(CrystalShooter::chosenTeleportPoints.empty());
  // Solid and in place until 250 ms, intangible until 750 ms, then there and solid.
  const double t = out.front();
  for (const Seen& f : seen) {
    if (f.clock < t || f.clock > t + 1000) continue;
    SCOPED_TRACE(f.clock - t);
    EXPECT_EQ(f.state, 3);
    if (f.clock <= t + 250) {
      EXPECT_EQ(f.mask, 0x81au);
    } else if (f.clock > t + 250 + kFrame && f.clock <= t + 750) {
      EXPECT_EQ(f.mask, 0u);
    }
  }
  EXPECT_GT(in.front() - t, 750);
  EXPECT_LE(in.front() - t, 750 + 2 * kFrame);
  EXPECT_EQ(seen.back().at, target);
  EXPECT_EQ(seen.back().mask, 0x81au);
  // After 1000 ms it asks for the first ring again.
  EXPECT_TRUE(shooter->nextState == 1 || shooter->state == 1);
}

// A placed orb keeps still and seeking while its target is out of reach
// (more than 25 across or 12 up); once in reach it opens, its field comes on
// 300 ms later, and it drifts after the player at its step speed until it is
// within half a unit across.
TEST_F(ShooterRoomTest, AVoidOrbSeeksUntilAPlayerIsInReachThenOpensAndDriftsAfterIt) {
  auto* orb = dynamic_cast<VoidOrb*>(spawn(106, 5, 8));
  ASSERT_NE(orb, nullptr);
  addPlayer(0, 0);
  player->hp = player->maxHp = 1000000;
  const float centreBelow = player->height / 2;  // the target is the player's middle
  playerAt = {31, 8 - centreBelow};              // 26 across
  const b2Vec2 start = orb->getPosition();
  frames(60);
  EXPECT_FALSE(orb->found);
  EXPECT_EQ(orb->getPosition(), start);
  EXPECT_EQ(orb->drawable->currentAnimationName(), "seek");
  playerAt = {14, 8 - centreBelow};  // 9 across
  frames(1);
  const double foundAt = gameClocks.gameClock;
  EXPECT_TRUE(orb->found);
  EXPECT_TRUE(orb->voidOn);
  EXPECT_EQ(orb->drawable->currentAnimationName(), "found");
  EXPECT_NE(orb->attachedSound, 0);
  const auto fieldFixtures = [&] {
    int n = 0;
    for (const b2Fixture* f = orb->body->GetFixtureList(); f; f = f->GetNext()) n += fixtureKind(f) == 15;
    return n;
  };
  double fieldAt = -1, stoppedAt = -1;
  float fastest = 0;
  bool facedRight = false;  // facing the way it drifts
  frames(static_cast<int>(6000 / kFrame), [&](int) {
    if (fieldAt < 0 && fieldFixtures() > 0) fieldAt = gameClocks.gameClock;
    fastest = std::max(fastest, orb->velocity().x);
    facedRight |= orb->velocity().x > 0 && orb->facing == static_cast<float>(kPi);
    if (stoppedAt < 0 && std::fabs(orb->getPosition().x - 14) <= 0.5f && orb->velocity().x == 0)
      stoppedAt = gameClocks.gameClock;
  });
  ASSERT_GT(fieldAt, 0);
  EXPECT_GT(fieldAt - foundAt, 300);
  EXPECT_LE(fieldAt - foundAt, 300 + 2 * kFrame);
  EXPECT_EQ(fieldFixtures(), 1);  // added once
  EXPECT_NEAR(fastest, 3, 0.05);  // the step speed, never more
  EXPECT_TRUE(facedRight);
  ASSERT_GT(stoppedAt, 0) << "still at x " << orb->getPosition().x;
  EXPECT_LE(std::fabs(orb->getPosition().x - 14), 0.5f + 3 * static_cast<float>(kFrame / 1000));
}

}  // namespace
