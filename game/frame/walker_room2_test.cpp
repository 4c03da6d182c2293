// Crawling, coiled and hovering enemies in a room of the level over stepped
// world updates: the level's spawner makes them and the level's rules see
// their contacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/core/sound_system.h"
#include "game/enemies/bouncy.h"
#include "game/enemies/dv_patroller.h"
#include "game/enemies/laser_snake.h"
#include "game/enemies/ophidian.h"
#include "game/enemies/pill_gear.h"
#include "game/enemies/recording_drawable.h"
#include "game/enemies/shield_face.h"
#include "game/enemies/spirit.h"
#include "game/enemies/tall_bro.h"
#include "game/frame/enemy_room_harness.h"
#include "game/hud/hud_services.h"
#include "game/net/net_session.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {

using zarn::testing::EnemyRoom;

// A walker's skeleton: the pod up top, base and shield under it, and the
// slots of legs A to D standing apart from left to right.
class WalkerArt : public enemy_testing::RecordingDrawable {
 public:
  std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<WalkerArt>(*this); }
  bool playAnimationIndex(int number, bool, unsigned track) override {
    if (track < all.size()) all[track] = number;
    return true;
  }
  int currentAnimation(unsigned track) override { return track < all.size() ? all[track] : 0; }
  bool getSlotPolygon(spineDraw::PointList& out, const char* name, bool, bool, float) override {
    const std::string slot(name);
    float x = 0, y0 = 0, y1 = 2;
    if (slot == "pod") {
      y0 = 4, y1 = 6;
    } else if (slot == "base" || slot == "Shield") {
      y0 = 3, y1 = 4;
    } else {
      x = -6 + 4 * static_cast<float>(slot.back() - 'A');
    }
    out = {{x - 0.5f, y0}, {x + 0.5f, y0}, {x + 0.5f, y1}, {x - 0.5f, y1}};
    return true;
  }
  std::array<int, 10> all{};
};

class WalkerRoom2Test : public EnemyRoom {
 protected:
  void SetUp() override {
    EnemyRoom::SetUp();
    // A pending teleport-in left by an earlier test would move the player.
    gameGlobals.teleportInPending = false;
  }
  static int offStart(const LaserSnake& s, b2Vec2 start) {
    int n = 0;
    for (const auto& seg : s.segments)
      n += std::abs(seg->x - start.x) > 1e-3f || std::abs(seg->y - start.y) > 1e-3f;
    return n;
  }
};

TEST_F(WalkerRoom2Test, ALaserSnakeUnfoldsStepByStepAndShedsItsTailToTheLastSegment) {
  // Length 3 from the chunk gives 10; heading right.
  auto* s = dynamic_cast<LaserSnake*>(spawn(117, 5, 3, 0, 0, 0, 0, 3));
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->segments.size(), 10u);
  const b2Vec2 start = s->getPosition();
  EXPECT_FLOAT_EQ(start.y, 3.5f);
  addPlayer(27, 3.5f);  // far ahead along its line: no turn on the way
  player->hp = player->maxHp = 1000000;
  int steps = 0;
  frames(450, [&](int) {
    if (s->stepsTaken <= 15) {
      EXPECT_EQ(offStart(*s, start), std::min(s->stepsTaken, 10)) << s->stepsTaken;
    }
    steps = s->stepsTaken;
  });
  EXPECT_GE(steps, 15);               // a step each 400 ms
  EXPECT_LT(s->getPosition().x, 27);  // not yet past the player's line
  EXPECT_EQ(s->heading, 0);
  // Shot down to a sliver: the tail goes, the last segment stays.
  playerAt = s->getPosition() + b2Vec2(3, 0);
  s->hp = 2000;
  frames(2);
  EXPECT_EQ(s->segments.size(), 1u);
  EXPECT_EQ(s->colour, "red");
  EXPECT_FALSE(s->dead);
}

TEST_F(WalkerRoom2Test, ALaserSnakeBoxedInAtACorridorsEndReversesAndBitesItself) {
  addBox(8, 6.25f, 4, 0.25f);    // the corridor's roof, 6.0 to 6.5
  addBox(8, 4.75f, 4, 0.25f);    // its floor, 4.5 to 5.0
  addBox(12.3f, 5.5f, 0.5f, 1);  // its end, from 11.8
  auto* s = dynamic_cast<LaserSnake*>(spawn(117, 5, 5, 0, 0, 0, 0, 10));
  ASSERT_NE(s, nullptr);
  addPlayer(20, 5.5f);  // beyond the end, level with it
  player->hp = player->maxHp = 1000000;
  int reversedAt = -1;
  bool bitten = false;
  frames(600, [&](int frame) {
    if (!record.empty() && !record.back().listed) return;  // killed and gone
    if (reversedAt < 0 && s->heading == 180) reversedAt = frame;
    bitten = bitten || (!record.empty() && record.back().hp == 0);
  });
  ASSERT_GE(reversedAt, 0);  // both sides blocked: back the way it came
  EXPECT_TRUE(bitten);       // into its own body: hit points 0
  EXPECT_LT(record[static_cast<std::size_t>(reversedAt)].position.x, 11.5f);
  EXPECT_FALSE(record.back().listed);  // dead and taken away
}

TEST_F(WalkerRoom2Test, ALevel1OphidianSpitsFiveTowardsANearPlayerAndFourUpwardsAsItDies) {
  auto* o = dynamic_cast<Ophidian*>(spawn(6, 10, 1, 1));
  ASSERT_NE(o, nullptr);
  addPlayer(14, 2);
  player->hp = player->maxHp = 1000000;
  std::vector<int> fan;
  frames(400, [&](int) {
    if (fan.empty() && !record.empty())
      for (sBullet* b : record.back().newShots) fan.push_back(b->kind);
  });
  ASSERT_EQ(fan.size(), 5u);
  EXPECT_EQ(fan.front(), 255);
  EXPECT_FLOAT_EQ(o->facing, std::numbers::pi_v<float>);  // towards the player on its right
  o->hp = 0;
  frames(3);
  int last = 0;
  for (const auto& f : record)
    for (sBullet* b : f.newShots) last += b->kind == 243;
  EXPECT_EQ(last, 4);
}

TEST_F(WalkerRoom2Test, AHurtOphidianAttacksFromAfarOnlyWhenItSeesThePlayer) {
  for (const bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "behind a wall" : "in sight");
    if (wall) addBox(16, 6, 0.5f, 5);
    auto* o = dynamic_cast<Ophidian*>(spawn(6, 8, 1));
    ASSERT_NE(o, nullptr);
    if (!player) addPlayer(27, 2);  // 19 away: beyond the 10 of a whole one
    player->hp = player->maxHp = 1000000;
    record.clear();
    frames(200);
    std::size_t shots = 0;
    for (const auto& f : record) shots += f.newShots.size();
    EXPECT_EQ(shots, 0u);  // whole: not at this distance
    o->hp -= 1;
    record.clear();
    frames(300);
    shots = 0;
    for (const auto& f : record) shots += f.newShots.size();
    if (wall) {
      EXPECT_EQ(shots, 0u);
    } else {
      EXPECT_GE(shots, 3u);  // a fan of three every 3000 ms
      EXPECT_EQ(shots % 3, 0u);
    }
    o->hp = 0;
    frames(2);
  }
}

TEST_F(WalkerRoom2Test, ALevel10OphidianNeverTurnsOrAttacks) {
  auto* o = dynamic_cast<Ophidian*>(spawn(7, 10, 1, 2));
  ASSERT_NE(o, nullptr);
  addPlayer(13, 2);
  player->hp = player->maxHp = 1000000;
  const std::int64_t playerHp = player->hp;
  o->hp -= 1;
  frames(300);
  std::size_t shots = 0;
  for (const auto& f : record) shots += f.newShots.size();
  EXPECT_EQ(shots, 0u);
  EXPECT_FLOAT_EQ(o->facing, 0);
  EXPECT_EQ(record.back().animation, "idle");
  EXPECT_EQ(player->hp, playerHp);
}

TEST_F(WalkerRoom2Test, APatrollerBurstsEvery500msWhileAPlayerStaysNearAndThenPatrolsFromRest) {
  for (const std::uint16_t level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    auto* d = dynamic_cast<DVPatroller*>(spawn(114, 10, 3, level, 8, 0, 0));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->endPoint, b2Vec2(18, 3));
    if (!player) addPlayer(13, 4);
    playerAt = {13, 4};
    player->hp = player->maxHp = 100000000;
    record.clear();
    frames(240);  // four seconds near (units first think half a second in)
    std::vector<double> bursts;
    for (const auto& f : record) {
      if (f.newShots.empty()) continue;
      bursts.push_back(f.clock);
      EXPECT_EQ(f.newShots.size(), level == 1 ? 16u : 8u);
    }
    ASSERT_GE(bursts.size(), 5u);
    // 250 ms of alarm and 250 of burst, each ending on the first frame past it.
    for (std::size_t i = 1; i < bursts.size(); ++i) {
      EXPECT_GE(bursts[i] - bursts[i - 1], 500 - 1e-6) << i;
      EXPECT_LE(bursts[i] - bursts[i - 1], 500 + 3 * kFrame + 1e-6) << i;
    }
    playerAt = {28, 20};  // gone
    std::vector<float> speeds;
    frames(40, [&](int) { speeds.push_back(d->body->GetLinearVelocity().Length()); });
    EXPECT_EQ(d->patrolState, 0);
    const auto firstMoving = std::find_if(speeds.begin(), speeds.end(), [](float v) { return v > 0; });
    ASSERT_NE(firstMoving, speeds.end());
    EXPECT_LT(*firstMoving, 0.5f);  // from rest, not at its old speed
    EXPECT_GT(speeds.back(), *firstMoving);
    d->hp = 0;
    frames(2);
  }
}

TEST_F(WalkerRoom2Test, ABouncyRunsAndBouncesOffTheFloorWhileAPlayerIsNearThenSleeps) {
  auto* b = dynamic_cast<Bouncy*>(spawn(115, 10, 3));
  ASSERT_NE(b, nullptr);
  addPlayer(20, 3);
  player->hp = player->maxHp = 100000000;
  int bounces = 0;
  float highest = 0, peakSpeed = 0, firstRun = 0;
  // Two seconds: it runs away from the player first, 10 of its 24 in that time.
  frames(120, [&](int) {
    for (const SoundRequest& r : SoundSystem::queued()) bounces += r.index == 547;
    SoundSystem::resetState();
    highest = std::max(highest, b->getPosition().y);
    peakSpeed = std::max(peakSpeed, b->body->GetLinearVelocity().y);
    if (firstRun == 0) firstRun = b->body->GetLinearVelocity().x;
  });
  EXPECT_LT(firstRun, 0);  // away from the player on its right
  EXPECT_FALSE(b->asleep);
  EXPECT_GE(bounces, 2);  // every landing
  EXPECT_NEAR(peakSpeed, 38, 1e-3);
  EXPECT_GT(highest, 6);  // far above the floor at 1
  playerAt = {29, 22};    // out of its 24 x 15
  frames(30);
  EXPECT_TRUE(b->asleep);
  EXPECT_EQ(b->body->GetLinearVelocity(), b2Vec2(0, 0));
}

TEST_F(WalkerRoom2Test, ABlockedPillGearStillArrivesAfterItsTravelTimeAndASecond) {
  auto* g = dynamic_cast<PillGear*>(spawn(105, 10, 3, 0, 5, 0, 1));  // 5 to the right at 5 a second
  ASSERT_NE(g, nullptr);
  addPlayer(25, 10);
  double outAt = -1, arrivedAt = -1;
  b2Vec2 arrivedOn(0, 0);
  bool homeNext = false;
  frames(200, [&](int) {
    if (arrivedAt >= 0) return;
    if (outAt < 0 && g->outbound && !g->paused) outAt = gameClocks.gameClock;
    if (outAt >= 0 && g->paused) {
      arrivedAt = gameClocks.gameClock;
      arrivedOn = g->getPosition();
      homeNext = !g->outbound;
      return;
    }
    if (outAt >= 0) g->body->SetTransform(g->home, 0);  // held at its start
  });
  ASSERT_GE(outAt, 0);
  ASSERT_GE(arrivedAt, 0);
  // Its pause began 1000 ms before it set out; the trip takes 1000 ms more.
  EXPECT_NEAR(arrivedAt - (outAt - 1000), 2000, 2 * kFrame + 1);
  EXPECT_EQ(arrivedOn, b2Vec2(15, 3));  // placed on the end point
  EXPECT_TRUE(homeNext);
}

TEST_F(WalkerRoom2Test, ATallWalkerActsOnlyInLevelStates7And8) {
  auto* t = dynamic_cast<TallBro*>(spawn(156, 15, 2));
  ASSERT_NE(t, nullptr);
  auto* art = new WalkerArt();
  t->drawable.reset(art);
  addPlayer(5, 3);
  player->hp = player->maxHp = 100000000;
  for (const int stage : {0, 5, 9}) {
    currentLevel.levelStage = stage;
    frames(90);
    EXPECT_EQ(art->all[0], 0) << stage;  // never set walking
  }
  currentLevel.levelStage = 7;
  frames(90);
  EXPECT_EQ(art->all[0], 98);  // the walk begins, legs off
  EXPECT_FALSE(t->legsActive);
  art->all[0] = 3;
  currentLevel.levelStage = 8;
  frames(90);
  EXPECT_EQ(art->all[0], 98);
}

TEST_F(WalkerRoom2Test, TheThirdPlayerShotOnATallWalkersLegBreaksItAndItGrowsBack) {
  auto* t = dynamic_cast<TallBro*>(spawn(156, 15, 2));
  ASSERT_NE(t, nullptr);
  t->drawable.reset(new WalkerArt());
  t->setLegMode(true);  // standing, as after its turn
  addPlayer(3, 3);
  player->hp = player->maxHp = 100000000;
  frames(2);
  const auto shoot = [&]() {
    playerShot(14, b2Vec2(30, 0));
    frames(30);
  };
  shoot();
  shoot();
  EXPECT_EQ(t->legHits[0], 1);
  EXPECT_EQ(t->legState[0], 2);
  shoot();
  EXPECT_EQ(t->legState[0], 3);  // leg A, the one in the way, broke
  EXPECT_EQ(t->legHits[1], 3);   // the shots went no further
  const double broke = t->legBrokenTime[0];
  const auto parts = [&]() {
    int n = 0;
    for (const b2Fixture* f = t->body->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
  };
  EXPECT_EQ(parts(), 15);  // pod, base, shield and three slots a leg, rebuilt every frame
  int steady = -1;
  frames(150, [&](int) {
    EXPECT_EQ(parts(), 15);
    if (steady < 0)
      steady = static_cast<int>(
          std::count_if(t->legState.begin(), t->legState.end(), [](int s) { return s == 2; }));
    if (t->legState[0] == 3) {
      EXPECT_LE(gameClocks.gameClock - broke, 2000 + kFrame + 1e-6);
    }
  });
  EXPECT_EQ(t->legState[0], 2);  // grown back after 2000 ms
  EXPECT_EQ(steady, 3);
  t->dead = true;  // a boss's end is the world's to stage: once dead, its parts go and none come back
  t->deathTime = gameClocks.gameClock;
  frames(5);
  EXPECT_EQ(parts(), 0);
}

TEST_F(WalkerRoom2Test, ATallWalkersCollapseWhileItsHealthFillsFinishesOnce) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    netSession.role = 0;
    bossIntroOverlay.shownThisLevel = false;
    worldLists.hud.bossBar.exiting = false;
  });
  auto* t = dynamic_cast<TallBro*>(spawn(156, 15, 2));
  ASSERT_NE(t, nullptr);
  auto* art = new WalkerArt();
  t->drawable.reset(art);
  addPlayer(5, 3);
  player->hp = player->maxHp = 100000000;
  frames(2);            // in the room's unit list and the block of rooms that runs
  netSession.role = 1;  // the host tells its peer
  bossIntroOverlay.active = false;
  bossIntroOverlay.shownThisLevel = true;  // the overlay has run
  currentLevel.levelStage = 7;
  gameClocks.stageClock = gameClocks.gameClock;
  netSession.outgoingLines.clear();
  int collapses = 0, dismissals = 0;
  double dismissedAt = -1, collapseAt = -1;
  frames(400, [&](int) {
    if (t->collapsing && t->collapseStart != collapseAt) {
      ++collapses;
      collapseAt = t->collapseStart;
      EXPECT_EQ(art->all[0], 37);
      EXPECT_GE(t->hp, t->maxHp / 4);  // as its health rose past a quarter
    }
    if (worldLists.hud.bossBar.exiting && worldLists.hud.bossBar.exitStart != dismissedAt) {
      ++dismissals;
      dismissedAt = worldLists.hud.bossBar.exitStart;
    }
  });
  EXPECT_EQ(currentLevel.levelStage, 8);  // filled
  EXPECT_EQ(collapses, 1);
  EXPECT_EQ(dismissals, 1);
  EXPECT_EQ(std::count(netSession.outgoingLines.begin(), netSession.outgoingLines.end(), "trighp"), 1);
}

TEST_F(WalkerRoom2Test, AShieldFacePacesBetweenTurnsAndAnswersAShotWithAFan) {
  // Level 1, walking time 5 tenths: half a second each way.
  auto* f = dynamic_cast<ShieldFace*>(spawn(96, 10, 3, 1, 0, 5));
  ASSERT_NE(f, nullptr);
  EXPECT_DOUBLE_EQ(f->moveTime, 500);
  addPlayer(20, 3);
  player->hp = player->maxHp = 1000000;
  std::vector<float> speeds;
  frames(180, [&](int) { speeds.push_back(f->body->GetLinearVelocity().x); });
  // Both ways, with stops between.
  EXPECT_NE(std::find(speeds.begin(), speeds.end(), 10.0f), speeds.end());
  EXPECT_NE(std::find(speeds.begin(), speeds.end(), -10.0f), speeds.end());
  EXPECT_NE(std::find(speeds.begin(), speeds.end(), 0.0f), speeds.end());
  // A player shot into its back (it walks away, shield first) brings one
  // fan of five shots.
  bool fired = false;
  int fanShots = 0;
  frames(120, [&](int) {
    if (!fired && f->body->GetLinearVelocity().x < 0) {
      fired = true;
      playerShot(14, 4.0f * (f->getPosition() - player->getPosition()));
    }
    if (!record.empty())
      for (sBullet* b : record.back().newShots) fanShots += b->kind == ShieldFace::kShotKind;
  });
  EXPECT_LT(f->hp, f->maxHp);
  EXPECT_EQ(fanShots, 5);
}

TEST_F(WalkerRoom2Test, ASpiritsVineGrowsASegmentEach80msAlongTheFloorAndStopsAtItsEnd) {
  // The floor runs from x 0 to 30: a spirit at 6 facing right has room for
  // every segment; one at 20 starts its vine at 22 and runs out of floor
  // past 30.
  const struct {
    std::uint16_t level;
    float at;
    std::size_t grounded;
  } cases[] = {{0, 6, 9}, {1, 6, 13}, {2, 6, 16}, {2, 20, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " at " << c.at);
    TearDown();
    SetUp();
    auto* s = dynamic_cast<Spirit*>(spawn(23, c.at, 1.5f, c.level));
    ASSERT_NE(s, nullptr);
    addPlayer(c.at + 9, 2);
    player->hp = player->maxHp = 100000000;
    // Segments are told apart by their columns, one each: a withered
    // segment's address may come back for a later one.
    std::vector<double> madeAt;  // when each segment first stood on the floor
    std::set<int> seenColumns, groundedColumns;
    frames(600, [&](int) {
      if (!s->vines.empty()) s->setActionTime(gameClocks.gameClock + 1e9);  // one attack only
      for (SpiritVine* v : s->vines) {
        const int column = static_cast<int>(std::lround(v->getPosition().x));
        if (seenColumns.insert(column).second) madeAt.push_back(gameClocks.gameClock);
        if (v->groundFound) groundedColumns.insert(column);
      }
    });
    ASSERT_GE(madeAt.size(), c.grounded);
    EXPECT_EQ(groundedColumns.size(), c.grounded);
    // Each segment comes 80 ms after the one before it, to within a frame.
    for (std::size_t i = 1; i < c.grounded; ++i)
      EXPECT_NEAR(madeAt[i] - madeAt[i - 1], 80, kFrame + 1e-6) << i;
    for (int x : groundedColumns) EXPECT_LE(x, 30);
  }
}

TEST_F(WalkerRoom2Test, ASpiritsThornHurtsAPlayerItGrowsUnder) {
  auto* s = dynamic_cast<Spirit*>(spawn(23, 6, 1.5f, 0));
  ASSERT_NE(s, nullptr);
  addPlayer(12, 1.8f);
  player->hp = player->maxHp = 100000000;
  int grewUnder = -1;  // the frame a grounded segment first stood under the player
  std::int64_t hpBefore = 0;
  frames(600, [&](int i) {
    if (grewUnder >= 0) return;
    for (const SpiritVine* v : s->vines)
      if (std::fabs(v->getPosition().x - 12) < 0.5f && v->groundFound) {
        grewUnder = i;
        hpBefore = player->hp;
      }
  });
  ASSERT_GE(grewUnder, 0);
  const auto at = static_cast<std::size_t>(grewUnder);
  ASSERT_LT(at + 20, record.size());
  EXPECT_LT(record[at + 20].playerHp, hpBefore);             // within a third of a second
  EXPECT_GT(std::fabs(record[at + 20].position.x - 12), 3);  // the thorn, not the spirit's own body
}

}  // namespace
