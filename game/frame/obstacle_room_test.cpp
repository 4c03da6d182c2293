// The obstacles and traps of a room over stepped world updates: the
// breakable wall's damage skins and its kill, the cage and its prisoner, the
// deadline's chase wall, the falling spike set off by players under it, and
// the bomb hive's bombs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/level_flow.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/enemies/al_cage.h"
#include "game/enemies/bomb_hive.h"
#include "game/enemies/break_wall.h"
#include "game/enemies/fallspike.h"
#include "game/enemies/recording_drawable.h"
#include "game/enemies/splode_wall.h"
#include "game/frame/enemy_room_harness.h"
#include "game/fx/vfx.h"
#include "game/hud/level_timer.h"
#include "game/render/live_mesh.h"
#include "game/run/run_rules.h"

namespace {

using zarn::testing::EnemyRoom;

class ObstacleRoomTest : public EnemyRoom {
 protected:
  void SetUp() override {
    EnemyRoom::SetUp();
    // The sounds it counts start from an empty queue, whatever an earlier
    // test left queued.
    SoundSystem::resetState();
    // A fresh process still waits for the run's first teleport-in, which
    // would hold every unit without a target for the first half second.
    gameGlobals.teleportInPending = false;
  }
  void TearDown() override {
    SoundSystem::resetState();
    EnemyRoom::TearDown();
  }
  static int soundsQueued(int id) {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == id;
    return n;
  }
  // A second player held where it is put (no gravity, nothing moves it).
  sPlayer* addStillPlayer(float x, float y) {
    auto* p = new sPlayer(physicsWorld, x, y, 0.1f, 1, -1, 0);
    p->spawnTime = 0;
    players.push_back(std::unique_ptr<sPlayer>(p));
    buildPlayerBody(*p);
    p->building = false;
    if (p->body) p->body->SetGravityScale(0);
    return p;
  }
  // The set-up's teleport-in flag, and the deadline and timer the obstacles
  // set, as the test found them.
  platform_testing::Restore<bool, bool, BonusTimerDisplay> kept_{
      gameGlobals.teleportInPending, levelRuleRequest.deadlineRequested, bonusTimerDisplay};
};

TEST_F(ObstacleRoomTest, AWallHitFromFullToATenthShowsThreeSkinsOnThreeFramesAndDropsNothing) {
  addPlayer(3, 2);
  auto* wall = dynamic_cast<BreakWall*>(spawn(216, 20, 5));
  ASSERT_NE(wall, nullptr);
  auto* art = enemy_testing::recordArt(*wall);
  frames(2);
  EXPECT_TRUE(art->skins.empty());
  HitInfo hit;
  hit.amount = wall->maxHp * 9 / 10;
  wall->damage(hit, true, true, false);
  ASSERT_LE(wall->hp, wall->maxHp / 10);
  ASSERT_GT(wall->hp, 0);
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    const std::size_t before = art->skins.size();
    frames(1);
    shown.push_back(art->skins.size() > before ? art->skins.back() : "");
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"damage1", "damage2", "damage3", ""}));
  const std::size_t before = pickups();
  wall->hp = 0;
  frames(3);
  EXPECT_TRUE(wall->dead);
  EXPECT_EQ(pickups(), before);
}

TEST_F(ObstacleRoomTest, ACageShowsItsPrisonerUntilItBreaksWithOneDamageSkinAndNoDrops) {
  addPlayer(3, 2);
  auto* cage = dynamic_cast<AlCage*>(spawn(214, 20, 5));
  ASSERT_NE(cage, nullptr);
  EXPECT_EQ(cage->kind, 214);
  auto* art = enemy_testing::recordArt(*cage);
  auto prisoner = std::make_unique<enemy_testing::RecordingDrawable>();
  enemy_testing::RecordingDrawable* inside = prisoner.get();
  cage->prisonerDrawable = std::move(prisoner);
  frames(3);
  EXPECT_EQ(inside->draws, 3);  // once a frame while it stands
  EXPECT_NEAR(inside->drawnAt.y, cage->getPosition().y + 1, 1e-4f);
  EXPECT_NEAR(inside->drawnAt.x, cage->getPosition().x, 1e-4f);
  EXPECT_TRUE(art->skins.empty());
  HitInfo hit;
  hit.amount = cage->maxHp / 4 + 1;
  cage->damage(hit, true, true, false);
  ASSERT_GT(cage->hp, 0);
  frames(3);
  EXPECT_EQ(art->skins, std::vector<std::string>{"damage"});  // once, however long it stays damaged
  const std::size_t before = pickups();
  cage->hp = 0;
  frames(3);
  EXPECT_TRUE(cage->dead);
  EXPECT_EQ(art->tracks[0], 2);  // its breaking
  EXPECT_EQ(pickups(), before);
  const int drawn = inside->draws;
  frames(3);
  EXPECT_EQ(inside->draws, drawn);  // the prisoner is gone with the cage
}

TEST_F(ObstacleRoomTest, TheDeadlineMakesAChaseWallOutsideTheRoomThatKeepsBehindThePlayer) {
  addPlayer(20, 2);
  levelRuleRequest.deadlineRequested = true;
  frames(1);
  EXPECT_FALSE(levelRuleRequest.deadlineRequested);
  EXPECT_EQ(currentLevel.levelStage, 10);
  EXPECT_EQ(bonusTimerDisplay.kind, 4);  // a hidden clock
  EXPECT_EQ(bonusTimerDisplay.remaining, 183000);
  auto* wall = dynamic_cast<SplodeWall*>(worldLists.chaseWall.get());
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->kind, 10);
  for (const sUnit* u : room->units) EXPECT_NE(u, wall);
  // The player is far ahead of the chase's schedule: the wall keeps 13 behind.
  std::vector<double> bursts;
  double last = wall->getActionTime();
  for (int i = 0; i < 120; ++i) {
    frames(1);
    if (wall->getActionTime() != last) {
      bursts.push_back(wall->getActionTime() - last);
      last = wall->getActionTime();
    }
    ASSERT_NEAR(wall->getPosition().x, player->getCentre().x - 13, 1e-3);
  }
  EXPECT_GT(wall->firstDrawTime, 0);  // drawn though in no room's list
  ASSERT_GE(bursts.size(), 10u);
  for (std::size_t i = 1; i < bursts.size(); ++i) {
    EXPECT_GE(bursts[i], 75);
    EXPECT_LE(bursts[i], 150);
  }
  // Late in the clock the schedule leads: 30 x (180000 - 3000 - 3000) / 180000 = 29.
  bonusTimerDisplay.remaining = 3000;
  frames(1);
  EXPECT_NEAR(wall->getPosition().x, 29, 1e-3);
}

// Explosions that the options hide still show in the chase of a run in its
// final zone for the second time: there the blasts behind the players are
// what they run from. The chase begins as the level rules start the
// deadline; the blast is what the frame's explosion batch then draws.
TEST_F(ObstacleRoomTest, TheHiddenExplosionsShowInTheDeadlineChaseOfALateFinalZone) {
  const platform_testing::Restore<bool, int, int> kept{options.hideExplosions, levelFlow.stage15Count,
                                                       currentLevel.levelStage};
  struct Case {
    int finalZoneVisits;
    bool deadline;
    bool shown;
  };
  const Case cases[] = {
      {2, true, true}, {3, true, true}, {1, true, false}, {0, true, false}, {2, false, false},
  };
  addPlayer(20, 2);
  options.hideExplosions = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finalZoneVisits * 10 + c.deadline);
    vfx = VFX();
    explosionLumps.clear();
    currentLevel.levelStage = kLevelStagePlay;
    levelFlow.stage15Count = c.finalZoneVisits;
    levelRuleRequest.deadlineRequested = c.deadline;
    frames(1);
    ASSERT_EQ(currentLevel.levelStage == kLevelStageRumble, c.deadline);
    spawnExplosionFx(0, true, 4, gameClocks.gameClock, player->x() - 5, player->y(), false);
    frames(12);  // the blast's lump comes 126 ms after its flash
    vfx.drawBatch();
    ASSERT_FALSE(explosionLumps.empty());
    vfx.drawExplosionBatch();
    EXPECT_EQ(meshDraws(vfx.batchMesh.get()), c.shown);
  }
}

TEST_F(ObstacleRoomTest, TwoPlayersUnderASpikeSetOffOneFallAndItIsGoneTheFrameAfterItLands) {
  addBox(15, 21.2f, 2, 0.5f);                                 // the ceiling it hangs from, touching it
  auto* spike = dynamic_cast<Fallspike*>(spawn(91, 15, 20));  // drop distance 0
  ASSERT_NE(spike, nullptr);
  spike->storeHome();
  addPlayer(3, 2);
  frames(2);
  ASSERT_TRUE(spike->secondVisible);
  bool touchesCeiling = false;
  forTouchingContacts(spike->body, [&](b2Contact&, b2Fixture&, b2Fixture& other) {
    touchesCeiling |= (fixtureCategory(&other) & 0x10) && other.GetBody() != spike->body;
  });
  EXPECT_TRUE(touchesCeiling);
  float beamBottom = 100;
  for (const b2Fixture* f = spike->body->GetFixtureList(); f; f = f->GetNext())
    if (fixtureKind(f) == 15) beamBottom = f->GetAABB(0).lowerBound.y;
  EXPECT_NEAR(beamBottom, 5, 0.1);  // a 15-unit beam (the ceiling nudged the spike a little)
  frames(5);
  EXPECT_FALSE(spike->falling);
  // Both walk in under it in the same frame, just inside the beam's end.
  addStillPlayer(15, 5.5f);
  playerAt = {15, 5.5f};
  frames(2);
  ASSERT_TRUE(spike->falling);
  EXPECT_EQ(spike->body->GetLinearVelocity(), b2Vec2(0, -10));
  EXPECT_EQ(soundsQueued(414), 1);
  // They step aside; it falls to the floor.
  playerAt = {3, 2};
  players.back()->setPosition(b2Vec2(26, 2));
  int landed = -1;
  for (int i = 0; i < 200 && landed < 0; ++i) {
    frames(1);
    if (spike->dead) landed = i;
  }
  ASSERT_GE(landed, 0);
  EXPECT_TRUE(record.back().listed);
  EXPECT_NEAR(spike->getPosition().y, 1 + 1.6f, 0.5f);  // its tip on the floor, not on the ceiling
  EXPECT_EQ(soundsQueued(414), 1);
  EXPECT_EQ(soundsQueued(575), 1);
  frames(1);
  EXPECT_FALSE(record.back().listed);
}

TEST_F(ObstacleRoomTest, AHiveBombFliesAtADamagedHivesPlayerTicksBurstsAndMarksThePlayer) {
  addPlayer(20, 1.9f);
  auto* hive = dynamic_cast<BombHive*>(spawn(43, 2, 1));
  ASSERT_NE(hive, nullptr);
  ASSERT_EQ(hive->bombs.size(), 1u);
  HiveBomb& bomb = hive->bombs[0];
  frames(60);  // 18 away: too far for an undamaged hive
  EXPECT_FALSE(bomb.launched);
  hive->hp = hive->maxHp - 1;
  double clung = 0, burst = 0;
  std::vector<double> ticks;
  for (int i = 0; i < 600 && bomb.phase != HiveBomb::kSpent; ++i) {
    const bool t1 = bomb.tick1, t2 = bomb.tick2, t3 = bomb.tick3;
    const int phase = bomb.phase;
    frames(1);
    if (bomb.phase == HiveBomb::kClinging && phase != HiveBomb::kClinging) clung = gameClocks.gameClock;
    if (bomb.phase == HiveBomb::kBursting && phase != HiveBomb::kBursting) burst = gameClocks.gameClock;
    if ((bomb.tick1 && !t1) || (bomb.tick2 && !t2) || (bomb.tick3 && !t3))
      ticks.push_back(gameClocks.gameClock - clung);
  }
  ASSERT_EQ(bomb.phase, HiveBomb::kSpent);
  ASSERT_GT(clung, 0);
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_NEAR(ticks[0], 731.5, kFrame);
  EXPECT_NEAR(ticks[1], 1463, kFrame);
  EXPECT_NEAR(ticks[2], 2194.5, kFrame);
  EXPECT_NEAR(burst - clung, 2926, kFrame);
  EXPECT_TRUE(player->hiveFreezeMark);
  // Launched again, it drops once the player is beyond 25 units.
  frames(2);
  ASSERT_TRUE(bomb.launched);
  playerAt = {28.5f, 1.9f};
  frames(1);
  EXPECT_FALSE(bomb.launched);
  EXPECT_EQ(bomb.phase, HiveBomb::kDropped);
}

}  // namespace
