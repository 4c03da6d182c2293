// Headless fights of the later bosses in one room: the intro, the bar fill,
// a stretch of the fight and the kill through the level's boss states; the
// gorilla pair's revival; the giant snake in ordinary play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/bosses/boss_conventions.h"
#include "game/bosses/echo_boss.h"
#include "game/bosses/lotus_boss.h"
#include "game/bosses/placed_bosses.h"
#include "game/bosses/spider_boss.h"
#include "game/bosses/zen_boss.h"
#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/enemies/echo_wheel.h"
#include "game/enemies/tornado_shot.h"
#include "game/frame/enemy_room_harness.h"
#include "game/objects/world_objects.h"
#include "game/render/drawable.h"

namespace zarn::testing {
namespace {

class LaterBossRoomTest : public BossRoom {
 protected:
  void SetUp() override {
    BossRoom::SetUp();
    BossHoot::perchPoints.clear();
    LotusBoss::fakePoints.clear();
    GorillaBoss::clearLevel();
  }
  void TearDown() override {
    BossHoot::perchPoints.clear();
    LotusBoss::fakePoints.clear();
    GorillaBoss::clearLevel();
    BossRoom::TearDown();
  }
  // The echo boss's chunk: three cells high, so that its arena (19 to 40
  // across, 27 to 46 up from the room's origin) lies well inside it, and walled
  // where the boss clings (its body stands 3 high from its feet and 1.5 to
  // either side), so that a slam or a roll stops at a wall within the room.
  // A chunk's rows count down from its top: row r of these 72 covers 71 - r to
  // 72 - r up from the room's origin.
  void loadEchoArena() {
    constexpr int kRows = 72;
    std::string walls;
    for (int c = 16; c <= 42; ++c)
      walls += chunkTile(c, kRows - 27) + chunkTile(c, kRows - 50);  // floor up to 27, ceiling from 49
    for (int r = kRows - 50; r <= kRows - 27; ++r)
      walls += chunkTile(16, r) + chunkTile(42, r);  // the sides: up to x 17 and from x 42
    loadChunkRoom({{"ECHOBOSS", 20, kRows - 29, ""}}, "bosschunk_echo.zrlv", 1, 2, 3, walls);
  }
  // The owl on its perch in the fight (level state 8) with the player at x;
  // null, with the failure, when it is not.
  BossHoot* owlInItsFight(float playerX) {
    addPlayer(playerX, 3);
    spawn(159, 20, 12);
    auto* owl = dynamic_cast<BossHoot*>(unit);
    if (!owl) {
      ADD_FAILURE() << "id 159 made no owl";
      return nullptr;
    }
    enterArena();
    until(6, 1000);
    until(7, 1000);
    if (currentLevel.levelStage != 8) {
      ADD_FAILURE() << "the owl's fight did not start (level state " << currentLevel.levelStage << ")";
      return nullptr;
    }
    return owl;
  }
};

TEST_F(LaterBossRoomTest, EachBossRunsIntroBarFightAndDefeat) {
  const struct {
    const char* what;
    int id;
    float x, y;
    bool ownIntro;
  } cases[] = {
      {"the owl", 159, 20, 12, true},     {"the echo boss", 158, 20, 3, true},
      {"the penguin", 149, 20, 3, true},  {"the spider", 152, 20, 3, false},
      {"the lotus", 145, 20, 6, true},    {"FatBro", 155, 15, 8, true},
      {"the zen boss", 157, 20, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    currentLevel.levelStage = 0;
    if (!player) addPlayer(5, 3);
    spawn(c.id, c.x, c.y);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->unitRank, 3);
    enterArena();
    const int introFrames = until(6, 1000);
    ASSERT_EQ(currentLevel.levelStage, 7);
    EXPECT_LT(introFrames * kFrame, 8000);  // ended by the boss, not the cut-off
    if (!c.ownIntro) {
      EXPECT_LT(introFrames * kFrame, 1000);
    }
    EXPECT_EQ(unit->introState, 2);
    EXPECT_EQ(unit->hp, 1);  // the bar starts empty
    until(7, 1000);
    ASSERT_EQ(currentLevel.levelStage, 8);
    EXPECT_EQ(unit->hp, unit->maxHp);
    const b2Vec2 start = unit->getPosition();
    std::set<std::string> shown;
    frames(240, [&](int) {
      shown.insert(std::to_string(unit->currentAnimationIndex()) + " " +
                   (unit->drawable ? unit->drawable->currentAnimationName() : ""));
    });
    EXPECT_EQ(currentLevel.levelStage, 8);
    EXPECT_TRUE(shown.size() > 1 || (unit->getPosition() - start).Length() > 0.5f)
        << "the fight goes on: " << shown.size() << " " << *shown.begin();
    unit->hp = 0;
    frames(2);
    EXPECT_EQ(currentLevel.levelStage, 9);
    EXPECT_TRUE(unit->dead);
    room->units.clear();
    unit = nullptr;
    BossHoot::perchPoints.clear();
    LotusBoss::fakePoints.clear();
  }
}

// In its fight the echo boss goes through each of its moves, each with what
// it leaves: the teleport (its sound); the wave summon (two wheels of its
// side's directions, made where a room lies under it when it releases
// them); the ground slam (five rocks over the columns 19 to 42 of its room,
// 45 up, held 1300, 1100, 900, 700 and 500 ms before they fall at 12) or the
// throw (four lobs 15 up, across at what reaches the player in the flight
// time (its y + 1.5 - the player's + 30) / 23.52, 8 and 4 either side); and
// the roll (10 along its side's axis towards the opposite side, with its
// start and end sounds).
TEST_F(LaterBossRoomTest, TheEchoBossTeleportsSummonsSlamsOrThrowsAndRolls) {
  // From its chunk, as a level makes it, in a closed room that holds its
  // arena (the level's room is the current one): it never leaves the room.
  loadEchoArena();
  auto* echo = inItsFight<BossEcho>();
  ASSERT_NE(echo, nullptr);
  echo->invulnerable = true;  // no rage, nothing ends the fight early
  struct Rock {
    const sBullet* shot;
    std::uint64_t made;
    double clock;
    b2Vec2 at, heldVelocity;
    double hold;
    double fell = -1;  // the clock of its first frame in flight
  };
  struct Move {
    int state = 0;
    int sideBefore = 0;  // the side it clung to as the move began
    int wheels = 0;
    int releases = 0;
    bool roomAtRelease = false;  // the room under it as it released the wheels
    std::vector<std::int32_t> waveCodes;
    std::vector<Rock> rocks;
    std::vector<b2Vec2> lobs, lobExpected;
    // Whether it stood in a room as it brought the rocks down, and its origin.
    bool inRoomAtRocks = false;
    b2Vec2 rockRoom{0, 0};
    b2Vec2 roll{0, 0};
    std::set<int> sounds;
  };
  std::vector<Move> moves;
  const auto seen = [&](int state) {
    return std::count_if(moves.begin(), moves.end(), [&](const Move& m) { return m.state == state; }) > 1;
  };
  const auto stillShot = [&](const Rock& r) {
    return std::any_of(enemyShots.begin(), enemyShots.end(),
                       [&](const sBullet* b) { return b == r.shot && b->madeNumber == r.made; });
  };
  for (int i = 0; i < static_cast<int>(90000 / kFrame); ++i) {
    const int sideBefore = echo->side;
    const b2Vec2 before = echo->getPosition();
    frames(1);
    if (moves.empty() || moves.back().state != echo->state) {
      moves.push_back({});
      moves.back().state = echo->state;
      moves.back().sideBefore = sideBefore;
    }
    Move& m = moves.back();
    const EnemyFrame& f = record.back();
    for (sUnit* u : f.newUnits) m.wheels += dynamic_cast<EchoWheel*>(u) != nullptr;
    for (const SoundRequest& r : f.sounds) {
      m.sounds.insert(r.index);
      if (r.index == 413) {  // the release: where it stood as the unit step made the wheels
        ++m.releases;
        m.roomAtRelease = levelRoomState.currentRoom && roomAtPoint(before.x, before.y) != nullptr;
        m.waveCodes = echo->childValues;
      }
    }
    for (const sBullet* b : f.allShots) {
      if (b->kind == 275 && m.rocks.empty())
        if (const Room* r = roomAtPoint(before.x, before.y)) {
          m.inRoomAtRocks = true;
          m.rockRoom.Set(static_cast<float>(r->column) * 30, static_cast<float>(r->row) * 24);
        }
      if (b->kind == 275)
        m.rocks.push_back(
            {b, b->madeNumber, f.clock, b->getPosition(), b->storedVelocity, b->held ? b->holdTime : 0});
      if (b->kind == 273) {
        m.lobs.push_back(b->velocity());
        const double tx = player->x(), ty = player->y() + player->height / 2;  // the player's middle
        const b2Vec2 at = echo->getPosition();
        const double flight = (at.y + 1.5 - ty + 30) / 23.52;
        m.lobExpected.emplace_back(static_cast<float>((tx - at.x) / flight), 15.0f);
      }
    }
    if (m.state == BossEcho::kRoll && m.roll.LengthSquared() == 0) m.roll = echo->rollVelocity;
    for (Move& earlier : moves)
      for (Rock& r : earlier.rocks)
        if (r.fell < 0 && stillShot(r) && r.shot->velocity().LengthSquared() > 0) r.fell = f.clock;
    if (seen(BossEcho::kTeleport) && seen(BossEcho::kWave) && seen(BossEcho::kRoll) &&
        (seen(BossEcho::kSlam) || seen(BossEcho::kThrow)))
      break;
  }
  ASSERT_GE(moves.size(), 2u);
  std::set<int> states;
  int wheelsMade = 0;
  for (std::size_t i = 0; i + 1 < moves.size(); ++i) {  // every move that ended
    const Move& m = moves[i];
    SCOPED_TRACE(::testing::Message()
                 << "move " << i << " state " << m.state << " from side " << m.sideBefore);
    states.insert(m.state);
    switch (m.state) {
      case BossEcho::kTeleport: EXPECT_TRUE(m.sounds.count(425)); break;
      case BossEcho::kWave: {
        ASSERT_EQ(m.releases, 1);
        EXPECT_TRUE(m.roomAtRelease);
        EXPECT_EQ(m.wheels, 2);
        wheelsMade += m.wheels;
        static const std::vector<std::int32_t> kCodes[4] = {{0, 2}, {1, 3}, {0, 1}, {2, 3}};
        EXPECT_EQ(m.waveCodes, kCodes[m.sideBefore & 3]);
        break;
      }
      case BossEcho::kSlam: {
        ASSERT_EQ(m.rocks.size(), 5u);
        EXPECT_TRUE(m.inRoomAtRocks);  // a slam from the ceiling stops at it
        EXPECT_TRUE(m.sounds.count(416));
        std::vector<double> holds;
        std::set<int> buckets;
        for (const Rock& r : m.rocks) {
          EXPECT_EQ(r.clock, m.rocks.front().clock);
          const float column = r.at.x - m.rockRoom.x;
          EXPECT_FLOAT_EQ(column, std::round(column));
          EXPECT_GE(column, 19);
          EXPECT_LE(column, 42);
          buckets.insert((static_cast<int>(std::lround(column)) - 19) / 4);  // one column of each four
          EXPECT_NEAR(r.at.y, m.rockRoom.y + 45, 1e-3);
          EXPECT_NEAR(r.heldVelocity.x, 0, 1e-4);
          EXPECT_NEAR(r.heldVelocity.y, -12, 1e-4);
          holds.push_back(r.hold);
          if (r.fell >= 0) {  // it falls once its hold is over
            EXPECT_GT(r.fell - r.clock, r.hold - kFrame) << r.hold;
            EXPECT_LE(r.fell - r.clock, r.hold + 2 * kFrame) << r.hold;
          }
        }
        EXPECT_EQ(buckets.size(), 5u);
        EXPECT_EQ(holds, (std::vector<double>{1300, 1100, 900, 700, 500}));
        break;
      }
      case BossEcho::kThrow: {
        ASSERT_EQ(m.lobs.size(), 4u);
        EXPECT_TRUE(m.sounds.count(390));
        const float apart[] = {-8, -4, 4, 8};
        for (std::size_t b = 0; b < 4; ++b) {
          EXPECT_NEAR(m.lobs[b].x, m.lobExpected[b].x + apart[b], 1e-2) << b;
          EXPECT_NEAR(m.lobs[b].y, 15, 1e-3) << b;
        }
        break;
      }
      case BossEcho::kRoll: {
        EXPECT_TRUE(m.sounds.count(421));
        EXPECT_TRUE(m.sounds.count(422));
        static const b2Vec2 kRolls[4] = {{10, 0}, {-10, 0}, {0, -10}, {0, 10}};
        EXPECT_NEAR(m.roll.x, kRolls[m.sideBefore & 3].x, 1e-4);
        EXPECT_NEAR(m.roll.y, kRolls[m.sideBefore & 3].y, 1e-4);
        break;
      }
      case 0:
      case BossEcho::kStart: break;  // the fight's first moment
      default: ADD_FAILURE() << "a state it never takes";
    }
  }
  EXPECT_GE(wheelsMade, 2);
  EXPECT_TRUE(states.count(BossEcho::kTeleport));
  EXPECT_TRUE(states.count(BossEcho::kWave));
  EXPECT_TRUE(states.count(BossEcho::kRoll));
  EXPECT_TRUE(states.count(BossEcho::kSlam) || states.count(BossEcho::kThrow));
}

// Its summon and its throw from the sides the cycle reaches least: from the
// ceiling the tell, the exit 500 ms on with the release (wheels of the
// ceiling's directions); from the right wall the tell, then 1000 ms on the
// throw (four lobs 15 up, 4 and 8 either side of the aim) with its sound.
TEST_F(LaterBossRoomTest, TheEchoBossSummonsFromTheCeilingAndThrowsFromTheRightWall) {
  loadEchoArena();
  auto* echo = inItsFight<BossEcho>();
  ASSERT_NE(echo, nullptr);
  echo->invulnerable = true;  // no rage, nothing ends the fight early
  const float left = echo->arena[0], top = echo->arena[1], right = echo->arena[2], bottom = echo->arena[3];
  const struct {
    const char* what;
    int side, state;
    b2Vec2 at;
    const char *tell, *follow;
    double apart;  // from the tell to what follows it
  } cases[] = {
      {"summon on the ceiling",
       BossEcho::kCeiling,
       BossEcho::kWave,
       {(left + right) / 2, top},
       "wavesummonintro",
       "wavesummonexit",
       500},
      {"throw on the right wall",
       BossEcho::kRight,
       BossEcho::kThrow,
       {right, (top + bottom) / 2},
       "throwtellintro",
       "throw",
       1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 600 && !(echo->done && echo->pendingAction == BossEcho::kNone); ++i) frames(1);
    ASSERT_TRUE(echo->done);
    // Where the move begins: on that side, due at once.
    echo->side = c.side;
    echo->body->SetTransform(c.at, 0);
    echo->body->SetLinearVelocity(b2Vec2(0, 0));
    echo->orient();
    echo->nextState = c.state;
    echo->setActionTime(gameClocks.gameClock - 10000);
    echo->stateClock = gameClocks.gameClock - 10000;
    const std::size_t from = record.size();
    for (int i = 0;
         i < 240 && !(echo->state == c.state && echo->done && echo->pendingAction == BossEcho::kNone); ++i)
      frames(1);
    ASSERT_EQ(echo->state, c.state);
    ASSERT_TRUE(echo->done);
    double told = -1, followed = -1;
    int wheels = 0, releases = 0, lobSounds = 0;
    std::vector<b2Vec2> lobs;
    for (std::size_t i = from; i < record.size(); ++i) {
      const EnemyFrame& f = record[i];
      if (told < 0 && f.animation == c.tell) told = f.clock;
      if (followed < 0 && f.animation == c.follow) followed = f.clock;
      for (sUnit* u : f.newUnits) wheels += dynamic_cast<EchoWheel*>(u) != nullptr;
      for (const SoundRequest& r : f.sounds) releases += r.index == 413, lobSounds += r.index == 390;
      for (const sBullet* b : f.allShots)
        if (b->kind == 273) lobs.push_back(b->velocity());
    }
    ASSERT_GE(told, 0);
    ASSERT_GE(followed, 0);
    EXPECT_GE(followed - told, c.apart);
    EXPECT_LE(followed - told, c.apart + 2 * kFrame);
    if (c.state == BossEcho::kWave) {
      EXPECT_EQ(releases, 1);
      EXPECT_EQ(echo->childValues, (std::vector<std::int32_t>{0, 1}));
      EXPECT_EQ(wheels, 2);
      EXPECT_TRUE(lobs.empty());
    } else {
      EXPECT_EQ(releases, 0);
      EXPECT_EQ(lobSounds, 1);
      ASSERT_EQ(lobs.size(), 4u);
      for (std::size_t b = 0; b < 4; ++b) EXPECT_NEAR(lobs[b].y, 15, 1e-3) << b;
      EXPECT_NEAR(lobs[1].x - lobs[0].x, 4, 1e-2);
      EXPECT_NEAR(lobs[2].x - lobs[1].x, 8, 1e-2);
      EXPECT_NEAR(lobs[3].x - lobs[2].x, 4, 1e-2);
    }
  }
}

// In its fight the spider winds up, leaps off the floor, falls back and
// lands; a placed spider then records the head as its strike point, which
// fires nothing.
TEST_F(LaterBossRoomTest, TheSpiderLeapsOffTheFloorFallsBackAndRecordsItsStrikePoint) {
  addPlayer(5, 3);
  player->hp = player->maxHp = 1000000;
  auto* spider = dynamic_cast<SpiderBoss*>(spawn(152, 15, 3));
  ASSERT_NE(spider, nullptr);
  enterArena();
  until(6, 1000);
  until(7, 1000);
  ASSERT_EQ(currentLevel.levelStage, 8);
  spider->invulnerable = true;  // nothing ends the fight early
  // At rest on the floor, it is given the leap among its moves.
  for (int i = 0; i < 600 && !(spider->currentAnimationIndex() == 1 && spider->wall == SpiderBoss::kFloor &&
                               spider->pendingAction == 0);
       ++i)
    frames(1);
  ASSERT_EQ(spider->wall, SpiderBoss::kFloor);
  spider->pendingAction = 2;
  // The leap's steps in order: wind-up 6, in the air 3 (leaving at 20 or more), falling 4, landed 5.
  std::string leap;
  float takeOff = 0;  // the fastest rise while in the air
  const std::size_t shots = enemyShots.size();
  for (int i = 0; i < static_cast<int>(8000 / kFrame) && leap != "6345"; ++i) {
    const int before = spider->currentAnimationIndex();
    frames(1);
    const int now = spider->currentAnimationIndex();
    if (leap == "63") takeOff = std::max(takeOff, spider->velocity().y);
    if (now == before) continue;
    if (now == 6 && leap.empty()) leap = "6";
    if (now == 3 && leap == "6") leap += '3';
    if (now == 4 && leap == "63") leap += '4';
    if (now == 5 && leap == "634") leap += '5';
  }
  EXPECT_EQ(leap, "6345") << "after " << record.size() << " frames, at " << spider->currentAnimationIndex();
  EXPECT_GE(takeOff, 20 - 1.0f);
  EXPECT_EQ(enemyShots.size(), shots);  // the strike fires nothing
}

TEST_F(LaterBossRoomTest, AboveFourABeatenGorillaRevivesWhileItsPartnerStandsAndBothEndTheFight) {
  currentLevel.levelNumber = 5;
  addPlayer(5, 3);
  spawn(143, 14, 6);
  auto* first = dynamic_cast<GorillaBoss*>(unit);
  spawn(144, 28, 6);
  auto* clone = dynamic_cast<GorillaBoss*>(unit);
  ASSERT_TRUE(first && clone);
  ASSERT_EQ(first->partner, clone);
  enterArena();
  until(6, 1000);
  until(7, 1000);
  ASSERT_EQ(currentLevel.levelStage, 8);
  frames(30);
  clone->hp = clone->maxHp / 3;
  first->hp = 0;
  frames(3);
  EXPECT_TRUE(first->isDown());
  EXPECT_FALSE(first->dead);
  EXPECT_EQ(currentLevel.levelStage, 8);  // its partner still stands
  const double down = gameClocks.gameClock;
  while (gameClocks.gameClock < down + 9900) frames(1);
  EXPECT_TRUE(first->isDown());
  const std::int64_t partnerHp = clone->hp;
  frames(20);
  EXPECT_FALSE(first->isDown());
  EXPECT_EQ(first->hp, partnerHp);
  // Both beaten within ten seconds: the fight ends.
  first->hp = 0;
  frames(3);
  clone->hp = 0;
  frames(3);
  EXPECT_EQ(currentLevel.levelStage, 9);
}

// A leap is a held pull: for its time the body crosses from where the
// gorilla stood to where it lands, frame by frame, and stays there.
TEST_F(LaterBossRoomTest, AGorillasLeapGlidesFromWhereItStoodToWhereItLands) {
  addPlayer(5, 3);
  spawn(143, 14, 6);
  auto* first = dynamic_cast<GorillaBoss*>(unit);
  spawn(144, 28, 6);
  ASSERT_NE(first, nullptr);
  enterArena();
  until(6, 1000);
  until(7, 1000);
  ASSERT_EQ(currentLevel.levelStage, 8);
  int leaps = 0;
  b2Vec2 stood = first->getPosition();
  for (int i = 0; i < 3000 && leaps < 2; ++i) {
    const bool wasGliding = first->status == 14;
    if (!wasGliding) stood = first->getPosition();
    frames(1);
    if (first->status != 14 || wasGliding) continue;
    // A leap starts: follow it through the frames it glides.
    ++leaps;
    SCOPED_TRACE(leaps);
    const b2Vec2 from = stood, to = first->pullTo;
    ASSERT_GT((to - from).Length(), 1.0f);
    const b2Vec2 line = to - from;
    float along = -1;
    int gliding = 0;
    while (first->status == 14) {
      const b2Vec2 at = first->getPosition();
      EXPECT_GT(at.Length(), 1.0f) << "at the origin, frame " << gliding;
      // On the line from the stand to the landing, moving on towards the landing.
      const float t = b2Dot(at - from, line) / line.LengthSquared();
      EXPECT_NEAR(b2Cross(at - from, line) / line.Length(), 0.0f, 0.05f) << gliding;
      EXPECT_GE(t, along - 1e-4f) << gliding;
      EXPECT_LE(t, 1 + 1e-4f) << gliding;
      if (gliding == 0) {
        EXPECT_LT((at - from).Length(), 0.05f);
      }
      along = t;
      ++gliding;
      frames(1);
      ASSERT_LT(gliding, 60) << "the leap does not end";
    }
    EXPECT_GE(gliding, 5);  // 125 ms at 60 frames a second
    EXPECT_GT(along, 0.8f);
    EXPECT_LT((first->getPosition() - to).Length(), 0.5f);  // landed where it leapt to
  }
  EXPECT_EQ(leaps, 2);
}

TEST_F(LaterBossRoomTest, TheGiantSnakeSleepsUntilActivatedAndIsFoughtInOrdinaryPlay) {
  addPlayer(5, 3);
  spawn(119, 20, 6, 0, 0, 0, 0, 4);
  auto* snake = dynamic_cast<LaserSnakeGiant*>(unit);
  ASSERT_NE(snake, nullptr);
  EXPECT_EQ(snake->segments.size(), 4u);
  EXPECT_EQ(snake->hp, snake->maxHp);  // full at once, not a boss
  levelRoomState.roomBlock = {room};
  const b2Vec2 start = snake->getPosition();
  frames(60);
  EXPECT_EQ(snake->getPosition(), start);
  snake->activate();
  frames(120);
  EXPECT_EQ(currentLevel.levelStage, 0);
  EXPECT_GT(snake->stepsTaken, 1);
  EXPECT_NE(snake->getPosition(), start);
}

TEST_F(LaterBossRoomTest, TheFallenOwlLandsOnTheFloorWithItsSoundAndLiesStill) {
  BossHoot* owl = owlInItsFight(5);
  ASSERT_NE(owl, nullptr);
  owl->hp = 0;
  frames(2);
  ASSERT_TRUE(owl->dead);
  bool fell = false, landed = false;
  for (int i = 0; i < 400 && !landed; ++i) {
    frames(1);
    fell |= owl->deathFall;
    for (const SoundRequest& r : SoundSystem::queued()) landed |= r.index == 236;
  }
  EXPECT_TRUE(fell);
  ASSERT_TRUE(landed) << "still falling at y " << owl->getPosition().y;
  EXPECT_FALSE(owl->deathFall);
  EXPECT_EQ(owl->drawable->currentAnimationName(), "deathland");
  const b2Vec2 down = owl->getPosition();
  EXPECT_LT(down.y, 6);  // on the floor, not where it died
  frames(60);
  EXPECT_LT((owl->getPosition() - down).Length(), 0.5f);  // no longer driven down
}

TEST_F(LaterBossRoomTest, AFarPlayerDrawsTheOwlsLightningTellThenItsStrikeAtMostEveryFiveSeconds) {
  BossHoot* owl = owlInItsFight(2);  // more than 15 from its perch
  ASSERT_NE(owl, nullptr);
  owl->invulnerable = true;  // nothing ends the fight early
  std::vector<double> tells, strikes;
  // A frame's bolts are read before the next frame, while they still stand.
  const auto read = [&](const EnemyFrame& f) {
    std::vector<b2Vec2> bolts;
    for (sBullet* b : f.allShots)
      if (dynamic_cast<TornadoShot*>(b)) bolts.push_back(b->getPosition());
    if (bolts.empty()) return;
    strikes.push_back(f.clock);
    ASSERT_EQ(bolts.size(), 9u);  // three columns of three
    std::set<float> columns, rows;
    for (const b2Vec2& p : bolts) columns.insert(std::round(p.x)), rows.insert(std::round(p.y * 10));
    EXPECT_EQ(columns.size(), 3u);
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_NEAR(*rows.rbegin() - *rows.begin(), 330, 5);  // 16.5 above and below the target's height
  };
  const std::size_t from = record.size();
  const std::int64_t health = player->hp;
  frames(60 * 13, [&](int i) {
    player->hp = health;  // the strikes it watches must not end the level
    if (static_cast<std::size_t>(i) > from) read(record[static_cast<std::size_t>(i) - 1]);
  });
  read(record.back());
  for (const EnemyFrame& f : record)
    for (const SoundRequest& r : f.sounds)
      if (r.index == 469) tells.push_back(f.clock);
  ASSERT_GE(tells.size(), 2u);
  ASSERT_GE(strikes.size(), 2u);
  for (std::size_t k = 0; k < strikes.size(); ++k) {
    SCOPED_TRACE(k);
    double tell = 0;
    for (double t : tells)
      if (t < strikes[k]) tell = t;
    EXPECT_GE(strikes[k] - tell, 1000);  // the tell's second first
    EXPECT_LE(strikes[k] - tell, 1000 + 3 * kFrame);
    if (k > 0) {
      EXPECT_GT(strikes[k] - strikes[k - 1], 5000);
    }
  }
}

TEST_F(LaterBossRoomTest, EachLaterBossIsBeatenByThePlayersShotsAndLeavesItsCurrency) {
  const struct {
    const char* what;
    int id;
    float x, y;
    bool drops;
  } cases[] = {
      {"the echo boss", 158, 20, 3, true}, {"the penguin", 149, 20, 3, true},
      {"the spider", 152, 20, 3, true},    {"the lotus", 145, 20, 6, true},
      {"FatBro", 155, 15, 8, false},       {"the zen boss", 157, 20, 3, true},
      {"the owl", 159, 20, 8, true},  // its body is a sensor
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    currentLevel.levelStage = 0;
    if (!player) addPlayer(5, 3);
    player->hp = player->maxHp = 100000000;
    spawn(c.id, c.x, c.y);
    ASSERT_NE(unit, nullptr);
    enterArena();
    until(6, 1000);
    until(7, 1000);
    ASSERT_EQ(currentLevel.levelStage, 8);
    frames(30);
    // Near its end, so that the shots that land finish it.
    unit->hp = std::max<std::int64_t>(1, unit->maxHp / 1000);
    const std::int64_t before = unit->hp;
    const std::size_t drops = pickups();
    bool hit = false;
    for (int i = 0; i < 900 && !unit->dead; ++i) {
      if (i % 6 == 0) {
        // Fired from close by at the middle of its shapes, wherever it has gone.
        b2Vec2 at = unit->getPosition();
        if (const b2Fixture* f = unit->body->GetFixtureList()) {
          b2AABB box = f->GetAABB(0);
          for (f = f->GetNext(); f; f = f->GetNext()) box.Combine(f->GetAABB(0));
          at = box.GetCenter();
        }
        const b2Vec2 from = at + b2Vec2(-2, 1);
        sBullet* shot = playerShot(14, 30.0f / (at - from).Length() * (at - from));
        shot->setPosition(from);
      }
      frames(1);
      hit |= unit->hp < before;
    }
    EXPECT_TRUE(hit) << "no shot landed";
    EXPECT_TRUE(unit->dead);
    frames(2);
    EXPECT_EQ(currentLevel.levelStage, 9);
    bool currency = false;
    for (std::size_t k = drops; k < worldLists.pickups.size(); ++k)
      currency |= worldLists.pickups[k]->itemId == kBossCurrencyPickup;
    EXPECT_EQ(currency, c.drops);
    room->units.clear();
    unit = nullptr;
    BossHoot::perchPoints.clear();
    LotusBoss::fakePoints.clear();
  }
}

TEST_F(LaterBossRoomTest, BelowTheirMarksTheBossesChangePhaseInTheFight) {
  addPlayer(5, 3);
  player->hp = player->maxHp = 100000000;
  const auto fightTo8 = [&] {
    enterArena();
    until(6, 1000);
    until(7, 1000);
    ASSERT_EQ(currentLevel.levelStage, 8);
    frames(30);
  };
  const auto clearRoom = [&] {
    room->units.clear();
    unit = nullptr;
    BossHoot::perchPoints.clear();
    currentLevel.levelStage = 0;
  };
  {
    SCOPED_TRACE("the echo boss rages below 60 %");
    spawn(158, 20, 3);
    auto* echo = dynamic_cast<BossEcho*>(unit);
    ASSERT_NE(echo, nullptr);
    fightTo8();
    EXPECT_FALSE(echo->rageActive);
    echo->hp = echo->maxHp / 2;
    for (int i = 0; i < 600 && !echo->rageActive; ++i) frames(1);
    EXPECT_TRUE(echo->rageActive);
    EXPECT_EQ(currentLevel.levelStage, 8);
    clearRoom();
  }
  {
    SCOPED_TRACE("the zen boss goes behind its shield below 60 %");
    spawn(157, 20, 3);
    auto* zen = dynamic_cast<BossZen*>(unit);
    ASSERT_NE(zen, nullptr);
    fightTo8();
    zen->hp = zen->maxHp / 2;
    bool shielded = false;
    for (int i = 0; i < 900 && !shielded; ++i) {
      frames(1);
      shielded = zen->statuePhase && zen->state == 16 && zen->invulnerable;
    }
    EXPECT_TRUE(shielded) << "state " << zen->state;
    clearRoom();
  }
  {
    SCOPED_TRACE("the owl leaves its perch for the next");
    BossHoot::addPerchPoint(25, 14);
    BossHoot::addPerchPoint(28, 16);
    spawn(159, 15, 12);  // its own point is the first perch
    auto* owl = dynamic_cast<BossHoot*>(unit);
    ASSERT_NE(owl, nullptr);
    ASSERT_EQ(BossHoot::perchPoints.size(), 3u);
    fightTo8();
    // The first perch is left at once.
    for (int i = 0; i < 600 && owl->perchIndex == 0; ++i) frames(1);
    ASSERT_EQ(owl->perchIndex, 1);
    EXPECT_NEAR(owl->x(), 25, 1e-3);
    frames(120);
    EXPECT_EQ(owl->perchIndex, 1);  // held while its health is above two thirds
    owl->hp = owl->maxHp / 2;
    bool flew = false;
    for (int i = 0; i < 600 && owl->perchIndex == 1; ++i) {
      frames(1);
      flew |= owl->flying;
    }
    EXPECT_TRUE(flew);
    EXPECT_EQ(owl->perchIndex, 2);
    EXPECT_NEAR(owl->x(), 28, 1e-3);
    EXPECT_NEAR(owl->y(), 16, 1e-3);
    clearRoom();
  }
}

}  // namespace
}  // namespace zarn::testing
