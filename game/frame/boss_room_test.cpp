// Headless boss fights in one room: the level's boss states from the intro
// through the bar fill and the fight to the kill, and a miniboss that takes
// no part in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "game/bosses/al_boss.h"
#include "game/bosses/boss_conventions.h"
#include "game/bosses/church_boss.h"
#include "game/bosses/clock_boss.h"
#include "game/bosses/creeper_boss.h"
#include "game/bosses/cyber_boss.h"
#include "game/bosses/cyber_shape.h"
#include "game/bosses/fat_bro.h"
#include "game/bosses/mini_church.h"
#include "game/bosses/rolly_boss.h"
#include "game/bosses/rolly_giant.h"
#include "game/core/editor_link.h"
#include "game/core/game_globals.h"
#include "game/core/level_flow.h"
#include "game/core/run_globals.h"
#include "game/core/sound_system.h"
#include "game/core/test_support.h"
#include "game/frame/enemy_room_harness.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/render_frame.h"
#include "game/hud/boss_intro.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/test_support.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/objects/gate_rules.h"
#include "game/objects/machine.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "platform/testing/restore.h"
#include "platform/win32/test_folder.h"

namespace zarn::testing {
namespace {

constexpr double kPi = 3.14159265358979;

class BossRoomTest : public BossRoom {
 protected:
  // Each fight starts in theme 17; the level state's guard puts back the
  // theme the test found.
  void SetUp() override {
    currentLevel.themeNumber = 17;
    BossRoom::SetUp();
  }
  // A player walking into a boss chunk marks the level's entry into the intro.
  platform_testing::Restore<double> transition_{levelValues.bossTransitionTime};
  // The cyber boss in its arena of four shape slots and its own, its fight
  // on (the caller clears the slots at its end).
  BossCyber* cyberInItsFight() {
    BossCyber::shapeSlots.clear();
    loadChunkRoom({{"BOSSGENERICB", 6, 12, ""},
                   {"BOSSGENERICB", 24, 12, ""},
                   {"BOSSGENERICB", 6, 18, ""},
                   {"BOSSGENERICB", 24, 18, ""},
                   {"BOSSGENERIC", 15, 18, ""}},
                  "bosschunk_cyber.zrlv", 7);
    return inItsFight<BossCyber>();
  }
  // A boss built from its name in a boss chunk, outside its own theme: the
  // intro, the bar, then worn down and shot until it falls.
  void fightFromChunkWonByShots(const std::string& name, const std::string& file) {
    loadChunkRoom({{name, 20, 18, ""}}, file, 1);
    addPlayer(5, 3);
    player->hp = player->maxHp = 100000000;
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->unitRank, 3);
    enterArena();
    const int introFrames = until(6, 1000);
    ASSERT_EQ(currentLevel.levelStage, 7);
    EXPECT_LT(introFrames * kFrame, 7000);  // ended by its art's chaining, not the cut-off
    EXPECT_EQ(unit->introState, 2);
    until(7, 1000);
    ASSERT_EQ(currentLevel.levelStage, 8);
    frames(30);
    // Worn down to its last hit points, then shot until it falls.
    unit->hp = 1;
    int fired = 0;
    for (int n = 0; n < 600 && currentLevel.levelStage == 8; ++n) {
      frames(1, [&](int) {
        if (n % 10 == 0) {
          ++fired;
          playerShot(14, 4.0f * (unit->getPosition() - player->getPosition()));
        }
      });
    }
    EXPECT_GT(fired, 0);
    EXPECT_EQ(currentLevel.levelStage, 9);
    EXPECT_TRUE(unit->dead);
    EXPECT_LE(unit->hp, 0);
    ASSERT_NE(unit->drawable, nullptr);
    EXPECT_EQ(unit->drawable->currentAnimation(0), 107);
  }
  // From the arena's entry to the kill: the intro, the bar, a second of the
  // fight, then the boss's hit points to 0.
  void fightAndKill() {
    enterArena();
    until(6, 1000);
    ASSERT_EQ(currentLevel.levelStage, 7);
    until(7, 1000);
    ASSERT_EQ(currentLevel.levelStage, 8);
    EXPECT_EQ(unit->hp, unit->maxHp);
    frames(60);
    unit->hp = 0;
    frames(2);
    EXPECT_EQ(currentLevel.levelStage, 9);
    EXPECT_TRUE(unit->dead);
    ASSERT_NE(unit->drawable, nullptr);
    EXPECT_EQ(unit->drawable->currentAnimation(0), 107);  // its defeat
  }
};

TEST_F(BossRoomTest, AfterTheKillDropsCorpseTimeAndRemoval) {
  const struct {
    const char* what;
    int theme, id;
    float x, y;
    bool drops;
    double corpse, drawnFor;
  } cases[] = {
      {"the bat boss", 14, 141, 20, 6, true, 4000, 3000},
      {"the creeper boss", 1, 151, 20, 3, true, 4000, 3000},
      {"the rolly boss: no drops, gone after 2000 ms", 1, 138, 20, 3, false, 2000, 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    currentLevel.themeNumber = c.theme;
    currentLevel.levelStage = 0;
    if (!player) addPlayer(5, 3);
    spawn(c.id, c.x, c.y);
    ASSERT_NE(unit, nullptr);
    const std::size_t drops = pickups();
    fightAndKill();
    EXPECT_EQ(pickups() > drops, c.drops);
    EXPECT_DOUBLE_EQ(unit->lingerTime, c.corpse);
    const double removal = unit->deathTime;
    EXPECT_TRUE(bossDrawn(*unit, removal + std::min(c.drawnFor, c.corpse)));
    EXPECT_FALSE(bossDrawn(*unit, removal + c.drawnFor + 1));
    while (gameClocks.gameClock < removal + c.corpse - 100) frames(1);
    EXPECT_TRUE(record.back().listed);
    frames(12);
    EXPECT_FALSE(record.back().listed);  // taken out of the room and deleted
    unit = nullptr;
    room->units.clear();
  }
}

TEST_F(BossRoomTest, APlayerWalkingIntoTheBossChunkStartsTheFightFrameByFrame) {
  // The arena is a boss chunk's room beside an ordinary one; both gates are open.
  currentLevel.themeNumber = 14;
  room->chunkId = 389;
  auto* entry = new Room();
  const platform_testing::AtScopeEnd cleanUp([&] {
    roomGrid.erase(entry);
    delete entry;
    runState.bossGatesOpened = 0;
  });
  roomGrid.show({-1, 0, 1, 1, entry});
  runState.bossGatesOpened = 2;
  addPlayer(-6, 3);
  player->hp = player->maxHp = 100000000;
  // Hits taken before the fight, in an earlier level or on the way in.
  const platform_testing::Restore<std::int32_t> damage{runDamageA};
  runDamageA = 700;
  auto* bat = dynamic_cast<AlBoss*>(spawn(141, 20, 6));
  ASSERT_NE(bat, nullptr);
  // Its plan for its act is a field of its own.
  planOf = [](const sUnit& u) { return static_cast<const AlBoss&>(u).pendingAction; };
  struct Frame {
    double clock;
    float playerX;
    int levelStage, introState;
    std::int64_t hp;
    bool thought;
    int plan;
    std::size_t newUnits;
    std::vector<int> sounds;
  };
  std::vector<Frame> seen;
  bool shot = false;
  const auto step = [&](int n) {
    frames(n, [&](int) {
      if (playerAt.x < 5) playerAt.x += 0.25f;  // walks in from the left
      // Once the fight is on, one shot at it on cue.
      if (currentLevel.levelStage == 8 && !shot) {
        shot = true;
        playerShot(14, 4.0f * (bat->getPosition() - player->getPosition()));
      }
    });
    const EnemyFrame& f = record.back();
    std::vector<int> sounds;
    for (const SoundRequest& r : f.sounds) sounds.push_back(r.index);
    seen.push_back({gameClocks.gameClock, playerAt.x, currentLevel.levelStage, bat->introState, bat->hp,
                    f.thought, f.actionRequest, f.newUnits.size(), sounds});
  };
  const auto count = [&](int sound, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from; i < to; ++i)
      n += static_cast<int>(std::count(seen[i].sounds.begin(), seen[i].sounds.end(), sound));
    return n;
  };
  while (seen.size() < 2000 && (seen.empty() || seen.back().levelStage < 8)) step(1);
  ASSERT_EQ(seen.back().levelStage, 8);
  // No state of its own while the player is outside; the arena starts the
  // frame after it stood in the boss room, 500 ms ahead.
  std::size_t entered = 0, six = 0, seven = 0;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (!entered && seen[i].playerX > 0) entered = i;
    if (!six && seen[i].levelStage == 6) six = i;
    if (!seven && seen[i].levelStage == 7) seven = i;
  }
  for (std::size_t i = 0; i < entered; ++i) EXPECT_EQ(seen[i].levelStage, 0) << i;
  EXPECT_EQ(six, entered + 1);
  EXPECT_DOUBLE_EQ(levelValues.bossTransitionTime, seen[six].clock + 500);
  // The intro ends through the art's chaining, well before the cut-off.
  EXPECT_LT(seen[seven].clock - seen[six].clock, 8000);
  EXPECT_EQ(seen[seven].introState, 2);
  EXPECT_EQ(seen[seven].hp, 1);  // the bar fills from one hit point
  EXPECT_EQ(seen.back().hp, bat->maxHp);
  // The fight's bonus starts whole: the hits before it do not count.
  EXPECT_EQ(bossFightBonus(), kBossFightBonus);
  // Its think runs in the fight only.
  for (std::size_t i = 0; i < seen.size(); ++i)
    if (seen[i].levelStage < 8) {
      EXPECT_FALSE(seen[i].thought) << i;
    }
  // The intro's roar once, as its intro starts 500 ms into the state; the
  // fight's sting once, on the bar's first frame; the bar's ticks while it fills.
  std::size_t roar = 0;
  for (std::size_t i = 0; i < seen.size() && !roar; ++i)
    if (count(292, i, i + 1)) roar = i;
  EXPECT_EQ(count(292, 0, seen.size()), 1);
  EXPECT_GT(seen[roar].clock, levelValues.bossTransitionTime + 500);
  EXPECT_LE(seen[roar].clock, levelValues.bossTransitionTime + 500 + kFrame);
  EXPECT_EQ(seen[roar].introState, 1);
  EXPECT_EQ(count(258, 0, seen.size()), 1);
  EXPECT_EQ(count(258, seven + 1, seven + 2), 1);  // the first frame in state 7
  EXPECT_GT(count(257, seven, seen.size()), 10);
  EXPECT_EQ(count(257, 0, seven), 0);
  // The fight: the shot lands, and its plan moves on from the chase to a lunge.
  for (int i = 0; i < 120 && bat->hp == bat->maxHp; ++i) step(1);
  EXPECT_LT(bat->hp, bat->maxHp);
  const std::size_t fight = seen.size();
  for (int i = 0; i < 300 && seen.back().plan != AlBoss::kLungeToggle; ++i) step(1);
  EXPECT_TRUE(seen.back().thought);
  EXPECT_EQ(seen.back().plan, AlBoss::kLungeToggle);
  EXPECT_EQ(seen[fight].plan, AlBoss::kChase);
  // It calls no units of its own.
  for (const Frame& f : seen) EXPECT_EQ(f.newUnits, 0u);
  bat->hp = 0;
  step(2);
  EXPECT_EQ(currentLevel.levelStage, 9);
  EXPECT_EQ(bat->drawable->currentAnimation(0), 107);
}

// A run on its second pass through the stages meets its bosses to a music
// of its own, on any later pass another; otherwise the theme's boss track
// plays, in the final zone too. The player stands in the boss piece with
// its gates open, and the arena's music is what the sound system was asked
// for and started.
TEST_F(BossRoomTest, ARunOnALaterPassMeetsItsBossToAMusicOfItsOwn) {
  const platform_testing::Restore<int, int, int, bool> run{
      levelFlow.stage15Count, runValues.runLoopCount, runState.bossGatesOpened, musicHandover.musicYielded};
  const platform_testing::AtScopeEnd quiet([] { SoundSystem::resetState(); });
  musicHandover.musicYielded = false;
  const struct {
    const char* what;
    int theme, finalZoneVisits, passes, track;
  } cases[] = {
      {"an ordinary level's boss", 1, 0, 0, 25},      {"the final zone's first visit", 15, 1, 0, 25},
      {"the final zone visited again", 15, 2, 0, 25}, {"the run's second pass", 1, 0, 1, 33},
      {"the run's third pass", 1, 0, 2, 34},          {"a later pass in the final zone", 15, 1, 4, 34},
  };
  addPlayer(5, 3);
  player->hp = player->maxHp = 100000000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    win32::testing::TestFolder sounds;
    zarn::testing::startRecordingSound(sounds, {}, {25});
    currentLevel.themeNumber = c.theme;
    levelFlow.stage15Count = c.finalZoneVisits;
    runValues.runLoopCount = c.passes;
    currentLevel.levelStage = 0;
    room->chunkId = 389;
    runState.bossGatesOpened = 2;
    spawn(138, 20, 3);
    ASSERT_NE(unit, nullptr);
    levelRoomState.roomBlock = {room};
    for (int n = 0; n < 10 && currentLevel.levelStage != 6; ++n) frames(1);
    ASSERT_EQ(currentLevel.levelStage, 6);
    until(6, 1000);
    ASSERT_EQ(currentLevel.levelStage, 7);
    EXPECT_EQ(SoundSystem::currentMusic(), c.track);
    const auto& calls = SoundSystem::studio()->calls();
    const auto started = std::count_if(calls.begin(), calls.end(), [](const audio::Call& call) {
      return call.action == "start" && call.target == zarn::testing::musicEventOf(25);
    });
    EXPECT_EQ(started, c.track == 25 ? 1 : 0) << "the theme's boss track";
    room->units.clear();
    unit = nullptr;
    SoundSystem::resetState();
  }
}

TEST_F(BossRoomTest, APlayerWalkingIntoTheChurchsBossChunkStartsItsFight) {
  // The church's boss chunk as a level's boss piece, beside an ordinary room; both gates open.
  auto* entry = new Room();
  const platform_testing::AtScopeEnd cleanUp([&] {
    roomGrid.erase(entry);
    roomsBeside.clear();
    delete entry;
    runState.bossGatesOpened = 0;
  });
  roomsBeside = {{-1, 0, 1, 1, entry}};
  loadChunkRoom({{"BOSSGENERIC", 20, 21, ""}}, "bosschunk_church.zrlv", 6);
  auto* church = dynamic_cast<BossChurch*>(unit);
  ASSERT_NE(church, nullptr);
  room->chunkId = 389;
  runState.bossGatesOpened = 2;
  addPlayer(-6, 3);
  player->hp = player->maxHp = 100000000;
  std::vector<int> stages;
  std::vector<float> xs;
  std::vector<std::int64_t> hps;
  while (stages.size() < 2000 && (stages.empty() || stages.back() < 8)) {
    frames(1, [&](int) {
      if (playerAt.x < 5) playerAt.x += 0.25f;
    });
    stages.push_back(currentLevel.levelStage);
    xs.push_back(playerAt.x);
    hps.push_back(church->hp);
  }
  ASSERT_EQ(stages.back(), 8);
  std::size_t entered = 0, six = 0, seven = 0;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    if (!entered && xs[i] > 0) entered = i;
    if (!six && stages[i] == 6) six = i;
    if (!seven && stages[i] == 7) seven = i;
  }
  for (std::size_t i = 0; i < entered; ++i) EXPECT_EQ(stages[i], 0) << i;
  EXPECT_GT(entered, 0u);  // it started outside
  EXPECT_EQ(six, entered + 1);
  EXPECT_GT(seven, six);
  EXPECT_LT(static_cast<double>(seven - six) * kFrame, 8000);  // its own animations end the intro
  EXPECT_EQ(hps[seven], 1);
  EXPECT_EQ(hps.back(), church->maxHp);
}

TEST_F(BossRoomTest, AClientsProcwEndsTheHostsWildFlightOnlyOnceItIsUnderWay) {
  NetBindingRestore binding;  // the binding below, its hooks with it
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.incomingLines.clear(); });
  addPlayer(5, 3);
  auto* rolly = dynamic_cast<RollyBoss*>(spawn(138, 20, 3));
  ASSERT_NE(rolly, nullptr);
  bindNetWorld();
  const std::string line = "procw " + std::to_string(rolly->unitNumber);
  rolly->wild = true;
  rolly->bounceLimit = 6;
  rolly->bounceCount = 0;
  rolly->wildStart = gameClocks.gameClock - 1500;  // within its first 2000 ms: kept
  netSession.incomingLines.push_back(line);
  handleNetCommands();
  EXPECT_EQ(rolly->bounceCount, 0);
  rolly->wildStart = gameClocks.gameClock - 2500;
  netSession.incomingLines.push_back(line);
  handleNetCommands();
  EXPECT_EQ(rolly->bounceCount, rolly->bounceLimit);  // the flight ends at its next step
}

// The item ids of the pickups made since `from`.
std::vector<int> itemsSince(std::size_t from) {
  std::vector<int> out;
  for (std::size_t i = from; i < worldLists.pickups.size(); ++i) out.push_back(worldLists.pickups[i]->itemId);
  return out;
}

TEST_F(BossRoomTest, TheMiniChurchPairIsFoughtInOrdinaryPlayThenTheRewardMachinesShow) {
  // The theme's generic boss twice in a miniboss chunk: a pair of figures.
  // The pairing and the dash points are the level's: none is left for the next test.
  const platform_testing::AtScopeEnd cleanUp([] { MiniChurch::clearLevel(); });
  MiniChurch::clearLevel();
  loadChunkRoom({{"BOSSGENERIC", 10, 16, ""}, {"BOSSGENERIC", 20, 16, ""}}, "miniboss_church.zrlv", 6);
  addPlayer(5, 3);
  // The level's two choice balls: the level's clear deletes them with its own.
  auto* reward = new Machine(physicsWorld, 1, 34, false, {{26, 1}, {24, 1}, {24, 3}, {26, 3}});
  auto* otherBall = new Machine(physicsWorld, 2, 34, false, {{30, 1}, {28, 1}, {28, 3}, {30, 3}});
  for (Machine* ball : {reward, otherBall}) {
    ball->visible = false;
    worldLists.machines.push_back(std::unique_ptr<Machine>(ball));
  }
  const auto ballSounds = [&](std::size_t from) {
    std::size_t n = 0;
    for (std::size_t i = from; i < record.size(); ++i)
      n += static_cast<std::size_t>(std::count_if(record[i].sounds.begin(), record[i].sounds.end(),
                                                  [](const SoundRequest& r) { return r.index == 576; }));
    return n;
  };
  std::vector<MiniChurch*> pair;
  for (sUnit* u : room->units)
    if (auto* m = dynamic_cast<MiniChurch*>(u)) pair.push_back(m);
  ASSERT_EQ(pair.size(), 2u);
  if (!pair[0]->firstOfPair) std::swap(pair[0], pair[1]);
  MiniChurch* first = pair[0];
  MiniChurch* second = pair[1];
  ASSERT_TRUE(first->firstOfPair);
  EXPECT_FALSE(second->firstOfPair);
  EXPECT_EQ(first->partner, second);
  EXPECT_EQ(second->partner, first);
  EXPECT_EQ(first->unitRank, 2);
  // Asleep until woken: untouchable, counting nothing in the tally, firing nothing.
  frames(90);
  for (const MiniChurch* m : pair) {
    EXPECT_EQ(m->mode, MiniChurch::kAsleep);
    EXPECT_TRUE(m->invulnerable);
    EXPECT_EQ(m->tallyValue, 0);
  }
  EXPECT_TRUE(enemyShots.empty());
  lockMinibossGates(1);  // the run rules' mini-boss lock wakes both
  for (const MiniChurch* m : pair) {
    EXPECT_NE(m->mode, MiniChurch::kAsleep);
    EXPECT_FALSE(m->invulnerable);
    EXPECT_EQ(m->tallyValue, 1000);
  }
  levelRoomState.roomBlock = {room};
  // A volley (a ring of five shots) and a dash, no level states.
  std::set<const sBullet*> ring;
  frames(150, [&](int) {
    for (const auto& shots : {&pendingEnemyShots, &enemyShots})
      for (const auto& s : *shots)
        if (s->kind == 225) ring.insert(&*s);
  });
  EXPECT_EQ(currentLevel.levelStage, 0);
  EXPECT_GE(ring.size(), 5u);
  // Damage dealt to one reaches both; the first to fall leaves no reward yet.
  first->applyHit(first->hp / 2, true, true, true);
  EXPECT_EQ(first->hp, second->hp);
  const std::size_t before = worldLists.pickups.size();
  first->hp = 0;
  frames(2);
  EXPECT_TRUE(first->dead);
  EXPECT_EQ(second->partner, nullptr);
  EXPECT_FALSE(reward->visible);
  EXPECT_EQ(ballSounds(0), 0u);
  // Its drops: 3 to 5 of pickup 5, and the first of the pair one pickup 7.
  std::vector<int> items = itemsSince(before);
  const int small = 3 + first->dropSeed % 3;
  EXPECT_EQ(std::count(items.begin(), items.end(), 5), small);
  EXPECT_EQ(std::count(items.begin(), items.end(), 7), 1);
  EXPECT_EQ(items.size(), static_cast<std::size_t>(small + 1));
  const double firstDown = gameClocks.gameClock;
  const std::size_t between = worldLists.pickups.size();
  const std::size_t secondKill = record.size();
  second->hp = 0;
  frames(2);
  EXPECT_TRUE(reward->visible);
  EXPECT_TRUE(otherBall->visible);
  EXPECT_EQ(ballSounds(secondKill), 2u);  // each ball rings once as it shows
  EXPECT_EQ(currentLevel.levelStage, 0);
  items = itemsSince(between);
  EXPECT_EQ(items, std::vector<int>(static_cast<std::size_t>(3 + second->dropSeed % 3), 5));
  // Each stays in the room for its corpse time, then leaves it.
  const auto listed = [&](const sUnit* u) {
    return std::find(room->units.begin(), room->units.end(), u) != room->units.end();
  };
  const double firstCorpse = first->lingerTime, secondCorpse = second->lingerTime;
  EXPECT_GT(firstCorpse, 0);
  while (gameClocks.gameClock < firstDown + firstCorpse - 100) frames(1);
  EXPECT_TRUE(listed(first));
  EXPECT_TRUE(listed(second));
  while (listed(first) && gameClocks.gameClock < firstDown + 10000) frames(1);
  EXPECT_FALSE(listed(first));  // taken out and deleted
  EXPECT_NEAR(gameClocks.gameClock, firstDown + firstCorpse, 2 * kFrame);
  EXPECT_TRUE(listed(second));  // it fell two frames later
  while (listed(second) && gameClocks.gameClock < firstDown + 10000) frames(1);
  EXPECT_FALSE(listed(second));
  EXPECT_NEAR(gameClocks.gameClock, firstDown + secondCorpse + 2 * kFrame, 3 * kFrame);
}

TEST_F(BossRoomTest, TheBatBossIntroBarFightAndDefeat) {
  currentLevel.themeNumber = 14;  // its own theme: boss health and a bar that fills
  addPlayer(5, 3);
  spawn(141, 20, 6);
  ASSERT_NE(unit, nullptr);
  auto* bat = dynamic_cast<AlBoss*>(unit);
  ASSERT_NE(bat, nullptr);
  enterArena();
  const double introStart = gameClocks.gameClock;
  const int introFrames = until(6, 1000);
  EXPECT_EQ(currentLevel.levelStage, 7);
  EXPECT_LT(introFrames * kFrame, 3000);  // ended by the drawable's chain, not the cut-off
  EXPECT_GT(gameClocks.gameClock - introStart, 500);
  EXPECT_EQ(bat->introState, 2);
  EXPECT_EQ(bat->hp, 1);  // the bar starts empty
  until(7, 1000);
  EXPECT_EQ(currentLevel.levelStage, 8);
  EXPECT_EQ(bat->hp, bat->maxHp);
  frames(30);  // the fight: it moves
  EXPECT_EQ(currentLevel.levelStage, 8);
  bat->hp = 0;
  bat->dead = true;
  bat->deathTime = gameClocks.gameClock;
  frames(2);
  EXPECT_EQ(currentLevel.levelStage, 9);
  EXPECT_EQ(bat->drawable->currentAnimation(0), 107);
}

TEST_F(BossRoomTest, TheBatBossFromItsChunkNameIsFoughtOutsideItsThemeWithABatsHitPoints) {
  // Theme 14's test run builds a level of its own, not the test chunk; in
  // another theme the name still makes the bat boss.
  loadChunkRoom({{"ALBOSS", 20, 18, ""}}, "bosschunk_bat.zrlv", 1);
  addPlayer(5, 3);
  auto* bat = dynamic_cast<AlBoss*>(unit);
  ASSERT_NE(bat, nullptr);
  EXPECT_EQ(bat->unitRank, 3);
  EXPECT_EQ(bat->hp, bat->maxHp);  // full from the start: no boss health here
  enterArena();
  until(6, 1000);
  ASSERT_EQ(currentLevel.levelStage, 7);
  EXPECT_EQ(bat->introState, 2);
  until(7, 1000);
  ASSERT_EQ(currentLevel.levelStage, 8);
  frames(30);
  bat->hp = 0;
  frames(2);
  EXPECT_EQ(currentLevel.levelStage, 9);
  EXPECT_TRUE(bat->dead);
  EXPECT_EQ(bat->drawable->currentAnimation(0), 107);
}

TEST_F(BossRoomTest, TheCreeperBossHasNoIntroOfItsOwn) {
  addPlayer(5, 3);
  spawn(151, 20, 3);
  ASSERT_NE(dynamic_cast<CreeperBoss*>(unit), nullptr);
  enterArena();
  const int introFrames = until(6, 1000);
  EXPECT_LT(introFrames * kFrame, 1000);  // over once the music has started
  EXPECT_EQ(unit->hp, 1);
  until(7, 1000);
  EXPECT_EQ(currentLevel.levelStage, 8);
  EXPECT_EQ(unit->hp, unit->maxHp);
}

TEST_F(BossRoomTest, TheCreeperBossFromItsChunkIsWonByPlayerShots) {
  fightFromChunkWonByShots("CREEPERBOSS", "bosschunk_creeper.zrlv");
  EXPECT_NE(dynamic_cast<CreeperBoss*>(unit), nullptr);
}

// Its intro ends by its art's chaining too, well before the cut-off.
TEST_F(BossRoomTest, TheRollyBossFromItsChunkIsWonByPlayerShots) {
  fightFromChunkWonByShots("ROLLYBOSS", "bosschunk_rolly.zrlv");
  EXPECT_NE(dynamic_cast<RollyBoss*>(unit), nullptr);
}

// FatBro's 8 x 8 solid shapes, placed in a boss chunk of two cells with a
// wall down either side, hop among its five points (up to 28 tiles to the
// left of where it is placed and 12 below) through its fight: frame by
// frame none of them sinks into the floor or a wall.
TEST_F(BossRoomTest, FatBroHopsAmongItsPointsInItsChunkClearOfItsWallsAndFloor) {
  std::string walls;
  for (int r = 0; r < 23; ++r) walls += chunkTile(0, r) + chunkTile(59, r);
  loadChunkRoom({{"FATBRO", 50, 6, ""}}, "bosschunk_fatbro.zrlv", 1, 2, 1, walls);
  auto* bro = dynamic_cast<FatBro*>(unit);
  ASSERT_NE(bro, nullptr);
  addPlayer(30, 3);
  player->hp = player->maxHp = 100000000;
  enterArena();
  until(6, 1000);
  until(7, 1000);
  ASSERT_EQ(currentLevel.levelStage, 8);
  // What a player stands on and walls are made of.
  std::vector<const b2Fixture*> terrain;
  for (const b2Body* b = physicsWorld->GetBodyList(); b; b = b->GetNext())
    if (b != bro->body)
      for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        if (!f->IsSensor() && (fixtureCategory(f) & 0x10)) terrain.push_back(f);
  ASSERT_FALSE(terrain.empty());
  std::set<std::pair<int, int>> cells;
  std::string report;
  int frame = 0;
  for (; frame < 3600 && !bro->dead; ++frame) {
    frames(1);
    cells.insert({bro->column, bro->row});
    for (const b2Fixture* f = bro->body->GetFixtureList(); f; f = f->GetNext()) {
      if (fixtureKind(f) != 1) continue;
      for (const b2Fixture* t : terrain) {
        const b2AABB a = f->GetAABB(0), b = t->GetAABB(0);
        const float depth = std::min({a.upperBound.x - b.lowerBound.x, b.upperBound.x - a.lowerBound.x,
                                      a.upperBound.y - b.lowerBound.y, b.upperBound.y - a.lowerBound.y});
        // Resting against a tile is not sinking into it.
        if (depth <= 0.1f || !b2TestOverlap(f->GetShape(), 0, t->GetShape(), 0, f->GetBody()->GetTransform(),
                                            t->GetBody()->GetTransform()))
          continue;
        if (report.size() < 600)
          report += "frame " + std::to_string(frame) + ": at (" + std::to_string(bro->x()) + ", " +
                    std::to_string(bro->y()) + ") a shape sinks " + std::to_string(depth) +
                    " into the tile at (" + std::to_string(b.lowerBound.x) + ", " +
                    std::to_string(b.lowerBound.y) + ")\n";
      }
    }
  }
  EXPECT_FALSE(bro->dead) << "it fell after " << frame << " frames";
  EXPECT_GE(cells.size(), 3u) << "it hopped among too few of its points, at (" << bro->x() << ", " << bro->y()
                              << ") after " << frame << " frames";
  EXPECT_EQ(report, "");
}

TEST_F(BossRoomTest, TheGiantIsAMinibossOutsideTheLevelStates) {
  addPlayer(25, 3);
  spawn(15, 10, 5);
  ASSERT_NE(dynamic_cast<RollyGiant*>(unit), nullptr);
  levelRoomState.roomBlock = {room};
  frames(45);  // the player counts as a target 500 ms after it appears
  EXPECT_EQ(currentLevel.levelStage, 0);
  EXPECT_TRUE(static_cast<RollyGiant*>(unit)->rolling);
}

TEST_F(BossRoomTest, TheChurchBossIntroBarFightDefeatDropsAndRemoval) {
  // The theme's generic boss in a boss chunk.
  loadChunkRoom({{"BOSSGENERIC", 20, 21, ""}}, "bosschunk_church.zrlv", 6);
  addPlayer(5, 3);
  auto* church = dynamic_cast<BossChurch*>(unit);
  ASSERT_NE(church, nullptr);
  enterArena();
  const int introFrames = until(6, 1000);
  EXPECT_EQ(currentLevel.levelStage, 7);
  // Three steps of a second or more, ended by its own animations.
  EXPECT_GT(introFrames * kFrame, 3000);
  EXPECT_LT(introFrames * kFrame, 7500);
  EXPECT_EQ(church->introState, 2);
  EXPECT_EQ(church->hp, 1);
  until(7, 1000);
  EXPECT_EQ(currentLevel.levelStage, 8);
  EXPECT_EQ(church->hp, church->maxHp);
  EXPECT_EQ(church->tallyValue, 1000);
  const std::size_t shotsBefore = enemyShots.size();
  frames(150);  // the first fan volleys
  EXPECT_EQ(church->attackState, BossChurch::kFan);
  EXPECT_GT(enemyShots.size(), shotsBefore);
  const std::size_t dropsBefore = pickups();
  const auto scythes = [&] {
    return std::count_if(enemyShots.begin(), enemyShots.end(),
                         [](const sBullet* b) { return b->kind == 229; });
  };
  const auto scythesBefore = scythes();
  church->hp = 0;
  frames(2);
  EXPECT_EQ(currentLevel.levelStage, 9);
  EXPECT_TRUE(church->dead);
  EXPECT_EQ(church->drawable->currentAnimation(0), 107);
  // The kill runs its death start: the falling scythe is its mark.
  EXPECT_EQ(scythes(), scythesBefore + 1);
  EXPECT_GT(pickups(), dropsBefore);  // its currency
  const double removal = church->deathTime;
  EXPECT_TRUE(bossDrawn(*church, removal + 6000, 6000));
  EXPECT_FALSE(bossDrawn(*church, removal + 6001, 6000));
  // Its corpse time is 7000 ms: then it leaves the room.
  while (gameClocks.gameClock < removal + 6900) frames(1);
  EXPECT_TRUE(record.back().listed);
  frames(12);
  EXPECT_FALSE(record.back().listed);
}

TEST_F(BossRoomTest, TheCatchSignalEndsTheFlyingScythesOnceAndNothingElse) {
  loadChunkRoom({{"BOSSGENERIC", 20, 21, ""}}, "bosschunk_church.zrlv", 6);
  addPlayer(5, 3);
  auto* church = dynamic_cast<BossChurch*>(unit);
  ASSERT_NE(church, nullptr);
  levelRoomState.roomBlock = {room};
  const auto shot = [&](int kind) {
    auto ownedB = std::make_unique<sBullet>(physicsWorld, church, kind, -1, 0, gameClocks.gameClock);
    sBullet* b = ownedB.get();
    b->setPosition(b2Vec2(10, 12));
    b->setVelocity(b2Vec2(1, 0));
    b->expiryTime = gameClocks.gameClock + 60000;
    enemyShots.push_back(std::move(ownedB));
    return b;
  };
  // Still in the list and not ended (an ended shot leaves the list).
  const auto flying = [](const sBullet* b) {
    return std::find(enemyShots.begin(), enemyShots.end(), b) != enemyShots.end() && !b->dead;
  };
  sBullet* scythe = shot(228);
  sBullet* other = shot(226);
  frames(2);
  ASSERT_TRUE(flying(scythe));
  scytheRemovalSignal = true;  // raised by the church's catch at the wall
  frames(1);
  EXPECT_FALSE(scytheRemovalSignal);  // taken by the pass
  EXPECT_FALSE(flying(scythe));
  EXPECT_TRUE(flying(other));
  // A scythe thrown after the catch flies on.
  sBullet* next = shot(228);
  frames(2);
  EXPECT_TRUE(flying(next));
  EXPECT_TRUE(flying(other));
}

// A drawable that remembers the last animation it was told to play.
class ShownName : public spineDraw::GameDrawable {
 public:
  bool playAnimation(std::string n, bool) override {
    name = std::move(n);
    return true;
  }
  std::string name;
};

TEST_F(BossRoomTest, TheEscapeBreaksTheArenasGlassWindowThroughTheLevelsHook) {
  loadChunkRoom({{"BOSSGENERIC", 20, 21, ""}}, "bosschunk_church.zrlv", 6);
  addPlayer(5, 3);
  auto* church = dynamic_cast<BossChurch*>(unit);
  ASSERT_NE(church, nullptr);
  // The arena's glass window: the backdrop piece the population raised to draw order 1.
  auto* window = new IdleDoodad(1u, 123, 0, objectEntry(302, 15, 12));
  auto shown = std::make_unique<ShownName>();
  ShownName* seen = shown.get();
  window->drawable = std::move(shown);
  window->drawOrder = 1;
  room->addObject(window, 2);  // the backdrop list
  const platform_testing::AtScopeEnd cleanUp([&] {
    for (auto& list : room->objects) list.erase(std::remove(list.begin(), list.end(), window), list.end());
    delete window;
  });
  enterArena();
  until(6, 1000);
  until(7, 1000);
  ASSERT_EQ(currentLevel.levelStage, 8);
  frames(30);
  EXPECT_EQ(window->drawOrder, 1);
  church->hp = static_cast<std::int64_t>(0.5 * static_cast<double>(church->maxHp));
  EXPECT_EQ(church->tallyValue, 1000);
  for (int i = 0; i < 600 && !church->escaped; ++i) frames(1);
  ASSERT_TRUE(church->escaped);
  EXPECT_EQ(church->tallyValue, 0);  // out of reach, it counts for nothing
  EXPECT_EQ(window->drawOrder, 2);
  EXPECT_EQ(seen->name, "bossbgglasswindowcol");
}

TEST_F(BossRoomTest, FourClocksWaitForEachOtherAndFallOnlyTogether) {
  // The theme's generic boss four times, numbered by the entries' pair ids.
  std::vector<ChunkEntry> entries;
  for (int i = 0; i < 4; ++i)
    entries.push_back({"BOSSGENERIC", 25, 6 + 4 * i, R"("pairID": )" + std::to_string(i)});
  loadChunkRoom(entries, "bosschunk_clocks.zrlv", 11);
  addPlayer(5, 3);
  std::vector<BossClock*> clocks;
  for (int i = 0; i < 4; ++i) {
    const auto it = std::find_if(room->units.begin(), room->units.end(), [&](sUnit* u) {
      const auto* c = dynamic_cast<BossClock*>(u);
      return c && c->number == i;
    });
    ASSERT_NE(it, room->units.end()) << "clock " << i;
    clocks.push_back(static_cast<BossClock*>(*it));
  }
  ASSERT_EQ(room->units.size(), 4u);
  EXPECT_EQ(clocks[0]->number, 0);
  EXPECT_EQ(clocks[3]->number, 3);
  // One clock's intro runs twenty times slower: the others wait for it.
  clocks[2]->drawable->setTimeScale(0.00005f, 0);  // 0.001 is the normal rate
  enterArena();
  const double introStart = gameClocks.gameClock;
  frames(40);  // the intro starts 500 ms after the entry
  // The others' intros are over; the slow one still plays, so all wait.
  for (int i : {0, 1, 3}) EXPECT_EQ(clocks[static_cast<std::size_t>(i)]->introState, 2);
  EXPECT_EQ(clocks[2]->introState, 1);
  EXPECT_EQ(clocks[2]->drawable->currentAnimation(0), 111);
  EXPECT_EQ(currentLevel.levelStage, 6);
  until(6, 1000);
  EXPECT_EQ(currentLevel.levelStage, 7);
  // Ended by the slow clock's chaining: after its 2000 ms, before the cut-off.
  EXPECT_GT(gameClocks.gameClock - introStart, 1900);
  EXPECT_LT(gameClocks.gameClock - introStart, 4000);
  for (BossClock* c : clocks) EXPECT_EQ(c->introState, 2);
  // Each intro ends with its track back at the normal rate, the slow one's too.
  for (BossClock* c : clocks) EXPECT_FLOAT_EQ(c->drawable->getTimeScale(0), 0.001f) << c->number;
  EXPECT_EQ(clocks[2]->drawable->currentAnimationName(), "idlegear");
  for (BossClock* c : clocks) EXPECT_EQ(c->hp, 1);  // every bar fills from one hit point
  until(7, 1000);
  EXPECT_EQ(currentLevel.levelStage, 8);
  for (BossClock* c : clocks) {
    EXPECT_EQ(c->hp, c->maxHp);  // every bar full at once
    EXPECT_EQ(c->tallyValue, 1000);
  }
  // The bar goes by clock number, whatever the rooms' order.
  {
    std::unique_ptr<sUnit> fourth = room->units.takeAt(3), first = room->units.takeAt(0);
    room->units.insert(room->units.begin(), std::move(fourth));
    room->units.insert(room->units.begin() + 3, std::move(first));
  }
  clocks[0]->hp = clocks[0]->maxHp / 2;
  std::vector<float> health, maxHealth;
  collectBossBars(health, maxHealth);
  ASSERT_EQ(health.size(), 4u);
  EXPECT_EQ(health[0], static_cast<float>(clocks[0]->maxHp / 2));
  EXPECT_EQ(health[3], static_cast<float>(clocks[3]->maxHp));
  clocks[0]->hp = clocks[0]->maxHp;
  const std::size_t shotsBefore = enemyShots.size();
  frames(300);  // a beat of four and a half
  EXPECT_GT(enemyShots.size(), shotsBefore);
  for (int i : {1, 0, 3}) {
    clocks[static_cast<std::size_t>(i)]->hp = 0;
    frames(40);
    EXPECT_EQ(currentLevel.levelStage, 8);
    EXPECT_TRUE(clocks[static_cast<std::size_t>(i)]->broken);
    EXPECT_FALSE(clocks[static_cast<std::size_t>(i)]->dead);  // a broken clock stays
  }
  const std::size_t dropsBefore = pickups();
  clocks[2]->hp = 0;
  frames(40);
  EXPECT_EQ(currentLevel.levelStage, 9);
  EXPECT_EQ(pickups(), dropsBefore);  // the clocks leave nothing
  // The kill goes to the clock broken last, which ends at once.
  EXPECT_EQ(BossClock::findMostRecent(), clocks[2]);
  EXPECT_TRUE(clocks[2]->dead);
  EXPECT_EQ(clocks[2]->drawable->currentAnimation(0), 107);
  for (int i : {0, 1, 3}) EXPECT_FALSE(clocks[static_cast<std::size_t>(i)]->dead);
  // The clocks are of a flagged kind. Clock 0 clears the flags only in a
  // think during the fight with no clock alive; this damage lands between
  // frames, and the level leaves the fight before the units think, so the
  // flags stay: all four stay on the wall past the corpse time, until the
  // level clear.
  const double killed = clocks[2]->deathTime;
  while (gameClocks.gameClock < killed + clocks[2]->lingerTime + 1000) frames(1);
  EXPECT_EQ(room->units.size(), 4u);
  for (BossClock* c : clocks) EXPECT_TRUE(c->isFlaggedKind());
}

TEST_F(BossRoomTest, ABrokenClockKeepsConductingAndItsSentPatternStillSounds) {
  currentLevel.themeNumber = 11;
  addPlayer(5, 3);
  std::vector<BossClock*> clocks;
  for (int i = 0; i < 4; ++i) {
    spawn(161, 25, 18 - 4.0f * static_cast<float>(i), 0, 0, 0, i);
    clocks.push_back(dynamic_cast<BossClock*>(unit));
    ASSERT_NE(clocks.back(), nullptr);
  }
  enterArena();
  until(6, 1000);
  until(7, 1000);
  ASSERT_EQ(currentLevel.levelStage, 8);
  frames(30);
  // Clock 0 breaks: it still runs beats of its own beside the lowest living clock.
  clocks[0]->hp = 0;
  frames(2);
  ASSERT_TRUE(clocks[0]->broken);
  const double beat = clocks[0]->lastBeat;
  frames(400);  // more than a beat of three on level 1 (6000 ms)
  EXPECT_GT(clocks[0]->lastBeat, beat);
  EXPECT_EQ(currentLevel.levelStage, 8);
  // A pattern sent to clock 1 before it broke still tells and sounds, but fires nothing.
  BossClock* c = clocks[1];
  int waited = 0;
  while (c->delayedCode == 0 && waited++ < 800) frames(1);
  ASSERT_NE(c->delayedCode, 0);
  c->hp = 0;
  bool sounded = false;
  int shots = 0;
  for (int i = 0; i < 45; ++i) {
    frames(1);
    for (const SoundRequest& r : SoundSystem::queued())
      sounded |= (r.index == 447 || r.index == 448) && r.x == c->x() && r.y == c->y();
    for (const sBullet* b : record.back().newShots) shots += b->ownerId == c->unitNumber ? 1 : 0;
  }
  EXPECT_TRUE(sounded);
  EXPECT_EQ(shots, 0);
}

TEST_F(BossRoomTest, TheCyberBossCallsItsShapesAndFallsWithItsCurrency) {
  // The theme's generic boss and its two shape slots ("BOSSGENERICB") in a boss chunk.
  const platform_testing::AtScopeEnd cleanUp([&] { BossCyber::shapeSlots.clear(); });
  BossCyber::shapeSlots.clear();
  loadChunkRoom({{"BOSSGENERICB", 6, 12, ""}, {"BOSSGENERICB", 24, 12, ""}, {"BOSSGENERIC", 15, 18, ""}},
                "bosschunk_cyber.zrlv", 7);
  addPlayer(5, 3);
  ASSERT_EQ(room->units.size(), 1u);  // the slots are points, not units
  auto* cyber = dynamic_cast<BossCyber*>(unit);
  ASSERT_NE(cyber, nullptr);
  EXPECT_EQ(BossCyber::shapeSlots.size(), 3u);  // the chunk's two and its own
  enterArena();
  const int introFrames = until(6, 1000);
  EXPECT_EQ(currentLevel.levelStage, 7);
  EXPECT_LT(introFrames * kFrame, 7900);  // its "intro" animation ends it
  until(7, 1000);
  EXPECT_EQ(currentLevel.levelStage, 8);
  EXPECT_EQ(cyber->hp, cyber->maxHp);
  frames(120);
  int shapes = 0;
  for (const sUnit* u : room->units) shapes += u->kind == 166 ? 1 : 0;
  EXPECT_EQ(shapes, 3);  // made at the start and moved into the room
  // The record shows them as the frame's new units, all in one frame of the fight.
  std::size_t made = 0, frame = 0;
  for (std::size_t i = 0; i < record.size(); ++i)
    for (const sUnit* u : record[i].newUnits)
      if (u->kind == 166) {
        ++made;
        frame = frame ? frame : i;
        EXPECT_EQ(i, frame);
      }
  EXPECT_EQ(made, 3u);
  EXPECT_TRUE(record[frame].thought);
  EXPECT_GE(cyber->bossState, BossCyber::kMove);
  const std::size_t dropsBefore = pickups();
  cyber->hp = 0;
  frames(2);
  EXPECT_EQ(currentLevel.levelStage, 9);
  EXPECT_TRUE(cyber->dead);
  EXPECT_EQ(cyber->drawable->currentAnimation(0), 107);
  EXPECT_GT(pickups(), dropsBefore);
  // Drawn for its own 6000 ms after its death, in the room for its corpse time.
  const double removal = cyber->deathTime;
  EXPECT_TRUE(bossDrawn(*cyber, removal + 6000, 6000));
  EXPECT_FALSE(bossDrawn(*cyber, removal + 6001, 6000));
  const double corpse = cyber->lingerTime;
  EXPECT_GT(corpse, 0);
  while (gameClocks.gameClock < removal + corpse - 100) frames(1);
  EXPECT_TRUE(record.back().listed);
  frames(12);
  EXPECT_FALSE(record.back().listed);
}

// In its fight the cyber boss commands its shapes. In a shape attack each
// living shape, 500 ms after the command, sounds 560 where it stands and
// fires its own volley: the cross five bullets 2.5 degrees apart about each
// diagonal at 15, 25 and 5 (60), the sphere twelve at 30-degree steps at 15,
// the triangle five 10 degrees apart about its aim at the player at 15, 25
// and 5, and the cross's bullets do not stop where they strike. In a throw
// it sends the cross, the sphere and the triangle in turn to the free slot
// of its row or column nearest a point above the player.
TEST_F(BossRoomTest, TheCyberBossThrowsItsShapesAndCommandsTheirAttacks) {
  const platform_testing::AtScopeEnd cleanUp([&] { BossCyber::shapeSlots.clear(); });
  auto* cyber = cyberInItsFight();
  ASSERT_NE(cyber, nullptr);
  cyber->invulnerable = true;  // nothing ends the fight or calls the shapes back
  struct Shot {
    int kind;
    double heading, speed;
  };
  struct Volley {
    double clock = -1;  // of its sound
    b2Vec2 soundAt{0, 0}, shapeAt{0, 0}, attackPoint{0, 0};
    std::vector<Shot> shots;
    std::size_t stopping = 0;  // bullets that stop where they strike
  };
  struct Throw {
    ShapeSlot from;
    b2Vec2 aim{0, 0};
    std::vector<ShapeSlot> slots;
    std::map<int, ShapeSlot> sentTo;  // by shape kind
  };
  struct Command {
    int state = 0;
    double commandClock = -1;
    std::map<int, Volley> volleys;  // by shape kind
    std::size_t strayShots = 0;     // bullets of no shape's volley
    std::size_t sounds560 = 0;
    std::vector<Throw> throws;
    std::set<std::string> shown;
  };
  std::vector<Command> commands;
  const auto shapes = [&] {
    std::vector<BossCyberShape*> out;
    for (sUnit* u : room->units)
      if (auto* s = dynamic_cast<BossCyberShape*>(u); s && !s->dead) out.push_back(s);
    return out;
  };
  const auto done = [&](int state) {
    return std::count_if(commands.begin(), commands.end(),
                         [&](const Command& c) { return c.state == state; }) > 1;
  };
  const auto heading = [](b2Vec2 v) { return std::fmod(std::atan2(v.y, v.x) * 180 / kPi + 360, 360); };
  for (int i = 0;
       i < static_cast<int>(120000 / kFrame) && !(done(BossCyber::kShapeAttack) && done(BossCyber::kThrow));
       ++i) {
    // The shield moves are steered away from: the choice after a move goes
    // to the command this test still waits for.
    if (cyber->bossState == BossCyber::kMove && cyber->nextState == BossCyber::kShieldGather)
      cyber->nextState = done(BossCyber::kShapeAttack) ? BossCyber::kThrow : BossCyber::kShapeAttack;
    std::set<sUnit*> movingBefore;
    for (BossCyberShape* s : shapes()) {
      s->invulnerable = true;
      if (s->moving) movingBefore.insert(s);
    }
    const bool commandedBefore = cyber->commandIssued;
    const int stateBefore = cyber->bossState;
    frames(1);
    if (commands.empty() || commands.back().state != cyber->bossState)
      commands.push_back({cyber->bossState, -1, {}, 0, 0, {}, {}});
    Command& c = commands.back();
    c.shown.insert(cyber->drawable->currentAnimationName());
    const bool commanded = cyber->commandIssued && (!commandedBefore || stateBefore != cyber->bossState);
    if (commanded) c.commandClock = gameClocks.gameClock;
    if (commanded && c.state == BossCyber::kThrow) {
      Throw t{cyber->currentSlot, cyber->throwAim, BossCyber::shapeSlots, {}};
      for (BossCyberShape* s : shapes())
        if (s->moving && !movingBefore.count(s)) t.sentTo[s->shapeKind] = s->targetSlot;
      c.throws.push_back(t);
    }
    const std::vector<BossCyberShape*> now = shapes();
    for (const sBullet* b : record.back().allShots) {
      if (b->kind != 219) continue;
      const auto owner = std::find_if(now.begin(), now.end(),
                                      [&](const BossCyberShape* s) { return s->unitNumber == b->ownerId; });
      if (owner == now.end()) {
        c.strayShots += b->ownerId != cyber->unitNumber;
        continue;
      }
      Volley& v = c.volleys[(*owner)->shapeKind];
      v.shapeAt = (*owner)->getPosition();
      v.attackPoint = (*owner)->attackPoint;
      v.shots.push_back({(*owner)->shapeKind, heading(b->velocity()), b->velocity().Length()});
      v.stopping += b->stopOnDeath;
    }
    for (const SoundRequest& r : record.back().sounds) {
      if (r.index != 560) continue;
      ++c.sounds560;
      for (const BossCyberShape* s : now)
        if (std::fabs(s->x() - r.x) < 1e-3f && std::fabs(s->y() - r.y) < 1e-3f) {
          c.volleys[s->shapeKind].clock = gameClocks.gameClock;
          c.volleys[s->shapeKind].soundAt.Set(r.x, r.y);
        }
    }
  }
  ASSERT_EQ(shapes().size(), 3u);
  // The player's middle: the point the boss is given.
  const b2Vec2 target(player->x(), player->y() + player->height / 2);
  // Each volley's bullets as expected, each matched once.
  const auto expectedShots = [&](int kind, b2Vec2 from, b2Vec2 aimAt) {
    std::vector<Shot> out;
    if (kind == BossCyberShape::kSphere) {
      for (int k = 0; k < 12; ++k) out.push_back({kind, 30.0 * k, 15});
    } else if (kind == BossCyberShape::kTriangle) {
      const b2Vec2 d = aimAt - from;
      const double aim = std::atan2(d.y, d.x) * 180 / kPi;
      for (const double speed : {15.0, 25.0, 5.0})
        for (const double turn : {-20.0, -10.0, 0.0, 10.0, 20.0}) out.push_back({kind, aim + turn, speed});
    } else {
      for (const double base : {45.0, 135.0, 225.0, 315.0})
        for (const double speed : {15.0, 25.0, 5.0})
          for (int i = 0; i < 5; ++i) out.push_back({kind, base + (i - 2) * 2.5, speed});
    }
    return out;
  };
  int attacks = 0, throws = 0, sent = 0;
  for (std::size_t i = 0; i + 1 < commands.size(); ++i) {
    const Command& c = commands[i];
    SCOPED_TRACE(::testing::Message() << "command " << i << " state " << c.state);
    if (c.state == BossCyber::kShapeAttack) {
      ++attacks;
      EXPECT_TRUE(c.shown.count("attackcommandintro"));
      EXPECT_EQ(c.strayShots, 0u);
      EXPECT_EQ(c.sounds560, 3u);
      ASSERT_EQ(c.volleys.size(), 3u);
      const std::size_t counts[] = {60, 15, 12};  // by kind: cross, triangle, sphere
      for (const auto& [kind, v] : c.volleys) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(v.shots.size(), counts[kind]);
        if (kind == BossCyberShape::kCross) {
          EXPECT_EQ(v.stopping, 0u);  // the cross's bullets fly on
        }
        EXPECT_GT(v.clock - c.commandClock, 500);
        EXPECT_LE(v.clock - c.commandClock, 500 + 2 * kFrame);
        EXPECT_NEAR(v.soundAt.x, v.shapeAt.x, 1e-3);
        EXPECT_NEAR(v.soundAt.y, v.shapeAt.y, 1e-3);
        EXPECT_NEAR(v.attackPoint.x, target.x, 1e-3);
        EXPECT_NEAR(v.attackPoint.y, target.y, 1e-3);
        std::vector<Shot> left = expectedShots(kind, v.shapeAt, v.attackPoint);
        for (const Shot& s : v.shots) {
          const auto match = std::find_if(left.begin(), left.end(), [&](const Shot& e) {
            return std::fabs(std::remainder(s.heading - e.heading, 360.0)) < 0.05 &&
                   std::fabs(s.speed - e.speed) < 0.05;
          });
          if (match == left.end()) {
            ADD_FAILURE() << "a bullet at " << s.heading << " degrees, speed " << s.speed;
            continue;
          }
          left.erase(match);
        }
        EXPECT_TRUE(left.empty()) << left.size() << " expected bullets not fired";
      }
    } else if (c.state == BossCyber::kThrow) {
      ++throws;
      EXPECT_TRUE(c.shown.count("throwcommandintro"));
      EXPECT_EQ(c.volleys.size(), 0u);
      EXPECT_EQ(c.strayShots, 0u);
      ASSERT_EQ(c.throws.size(), 1u);
      const Throw& t = c.throws.front();
      EXPECT_NEAR(t.aim.x, target.x, 1e-3);
      EXPECT_NEAR(t.aim.y, target.y + 1, 1e-3);
      // Its row and column, without its own slot.
      std::vector<ShapeSlot> candidates;
      for (const ShapeSlot& s : t.slots)
        if ((std::fabs(s.x - t.from.x) < 0.5f || std::fabs(s.y - t.from.y) < 0.5f) && s.index != t.from.index)
          candidates.push_back(s);
      for (const int kind : {BossCyberShape::kCross, BossCyberShape::kSphere, BossCyberShape::kTriangle}) {
        SCOPED_TRACE(kind);
        if (candidates.empty()) {
          EXPECT_FALSE(t.sentTo.count(kind));
          continue;
        }
        const auto nearest = std::min_element(
            candidates.begin(), candidates.end(), [&](const ShapeSlot& a, const ShapeSlot& b) {
              return (b2Vec2(a.x, a.y) - t.aim).Length() < (b2Vec2(b.x, b.y) - t.aim).Length();
            });
        ASSERT_TRUE(t.sentTo.count(kind));
        const ShapeSlot& to = t.sentTo.at(kind);
        EXPECT_EQ(to.index, nearest->index);
        EXPECT_FLOAT_EQ(to.x, nearest->x);
        EXPECT_FLOAT_EQ(to.y, nearest->y);
        candidates.erase(nearest);
        ++sent;
      }
    }
  }
  EXPECT_GE(attacks, 1);
  EXPECT_GE(throws, 1);
  EXPECT_GE(sent, 1);  // a throw that sent a shape
}

// Its shield: once the gather has brought the shapes about it, for six
// seconds it drifts after the player at 5 while each shape orbits (boss x,
// boss y + 1) at 5, at (now - orbit start) x 240 / 1000 + 120 x its kind
// degrees; then every one of them stops where it stands and none is left
// orbiting. The player stands low, so that the orbit carries the shapes
// below the room's height band, where the room's query no longer finds them.
TEST_F(BossRoomTest, TheCyberBossSpinsEveryGatheredShapeAndStopsThemAllAfterSixSeconds) {
  const platform_testing::AtScopeEnd cleanUp([&] { BossCyber::shapeSlots.clear(); });
  auto* cyber = cyberInItsFight();
  ASSERT_NE(cyber, nullptr);
  cyber->invulnerable = true;
  playerAt.Set(15, 3);  // on the floor under the arena's middle
  const auto shapes = [&] {
    std::vector<BossCyberShape*> out;
    for (sUnit* u : room->units)
      if (auto* s = dynamic_cast<BossCyberShape*>(u); s && !s->dead) out.push_back(s);
    return out;
  };
  const float bandFloor = static_cast<float>(room->row * 24) + 1.5f;
  std::vector<BossCyberShape*> gathered;
  double orbitStart = -1, spinStart = -1, spinEnd = -1;
  int spinFrames = 0;
  bool dipped = false;
  for (int i = 0; i < static_cast<int>(40000 / kFrame) && spinEnd < 0; ++i) {
    // The first choice after a move is the shield.
    if (gathered.empty() && cyber->bossState == BossCyber::kMove && cyber->nextState != 0)
      cyber->nextState = BossCyber::kShieldGather;
    for (BossCyberShape* s : shapes()) s->invulnerable = true;
    const int stateBefore = cyber->bossState;
    const b2Vec2 bossBefore = cyber->getPosition();  // where it stands as it thinks
    frames(1);
    if (stateBefore == BossCyber::kShieldGather && cyber->nextState == BossCyber::kShieldSpin) {
      orbitStart = gameClocks.gameClock;  // the gather's end
      gathered = shapes();
      ASSERT_EQ(gathered.size(), 3u);
      for (const BossCyberShape* s : gathered) {
        EXPECT_TRUE(s->orbiting) << s->shapeKind;
        EXPECT_DOUBLE_EQ(s->commandTime, orbitStart) << s->shapeKind;
      }
      continue;
    }
    if (cyber->bossState != BossCyber::kShieldSpin) continue;
    if (spinStart < 0) spinStart = gameClocks.gameClock;
    SCOPED_TRACE(::testing::Message() << "spin frame " << spinFrames);
    if (cyber->nextState == 0) {  // in its six seconds
      ++spinFrames;
      const b2Vec2 target(player->x(), player->y() + player->height / 2);
      // At 5 toward it; about it, a step to either side.
      b2Vec2 drift = target - bossBefore;
      if (drift.Length() > 1) {
        drift.Normalize();
        EXPECT_NEAR(cyber->velocity().Length(), 5, 1e-3);
        EXPECT_GT(b2Dot(cyber->velocity(), drift), 4.9f);
      }
      // Each shape's angle and radius give back one centre for all three,
      // where the boss stood as it placed them (its step moves it on 5 / 60).
      const auto centreOf = [&](const BossCyberShape* s) {
        const double a = ((gameClocks.gameClock - orbitStart) * 240 / 1000 + 120 * s->shapeKind) * kPi / 180;
        return b2Vec2(static_cast<float>(s->x() + 5 * std::sin(a)),
                      static_cast<float>(s->y() - 5 * std::cos(a)));
      };
      const b2Vec2 centre = centreOf(gathered.front());
      EXPECT_LT(b2Distance(centre, bossBefore + b2Vec2(0, 1)), 0.2f);
      for (const BossCyberShape* s : gathered) {
        EXPECT_TRUE(s->orbiting) << s->shapeKind;
        EXPECT_NEAR(centreOf(s).x, centre.x, 1e-3) << s->shapeKind;
        EXPECT_NEAR(centreOf(s).y, centre.y, 1e-3) << s->shapeKind;
        dipped = dipped || s->y() < bandFloor;
      }
    } else {  // its end
      spinEnd = gameClocks.gameClock;
      EXPECT_EQ(cyber->nextState, BossCyber::kMove);
      EXPECT_EQ(cyber->velocity(), b2Vec2(0, 0));
      EXPECT_EQ(cyber->currentSlot.index, 999);
      for (const BossCyberShape* s : gathered) {
        EXPECT_FALSE(s->orbiting) << s->shapeKind;
        EXPECT_EQ(s->currentSlot.index, 999) << s->shapeKind;
        EXPECT_FLOAT_EQ(s->currentSlot.x, s->x()) << s->shapeKind;
        EXPECT_FLOAT_EQ(s->currentSlot.y, s->y()) << s->shapeKind;
      }
      for (const BossCyberShape* s : shapes()) EXPECT_FALSE(s->orbiting) << s->shapeKind;
    }
  }
  ASSERT_GE(spinEnd, 0) << "the spin never ended";
  EXPECT_TRUE(dipped) << "the orbit never left the room's height band";
  EXPECT_GT(spinEnd - spinStart, 6000 - kFrame);
  EXPECT_LE(spinEnd - spinStart, 6000 + kFrame);
  EXPECT_GE(spinFrames * kFrame, 6000 - 2 * kFrame);
  EXPECT_EQ(shapes().size(), 3u);
}

TEST_F(BossRoomTest, TheGiantRollyFallsInOrdinaryPlayAndTheRewardMachinesShow) {
  // One giant a level: the mark goes back however the test ends.
  const platform_testing::Restore placed(placementValues.giantPlaced);
  placementValues.giantPlaced = false;
  loadChunkRoom({{"ROLLYGIANT", 10, 19, ""}}, "miniboss_giant.zrlv");
  addPlayer(25, 3);
  auto* giant = dynamic_cast<RollyGiant*>(unit);
  ASSERT_NE(giant, nullptr);
  EXPECT_EQ(giant->unitRank, 2);
  // The level's clear deletes it with the level's own.
  auto* reward = worldLists.machines.push_back(std::make_unique<Machine>(
      physicsWorld, 1, 34, false, std::vector<b2Vec2>{{28, 1}, {27, 1}, {27, 3}, {28, 3}}));
  reward->visible = false;
  // The kill drops the miniboss reward of its drop seed: 5 + 3 % 6 coins and a pickup 7.
  giant->dropSeed = 3;
  std::vector<int> dropped(8, 5);
  dropped.push_back(7);
  levelRoomState.roomBlock = {room};
  frames(60);  // it wakes for the player on its right and rolls
  EXPECT_EQ(currentLevel.levelStage, 0);
  EXPECT_TRUE(giant->rolling);
  // Rolling, its body spins at 180 degrees a second, drawn in steps of 9.
  const float spun = giant->angle;
  frames(10);
  EXPECT_NEAR(std::fmod(giant->angle - spun + 360, 360.0f), 10 * 180 * kFrame / 1000, 1e-3);
  const std::size_t before = worldLists.pickups.size();
  giant->hp = 0;
  frames(2);
  EXPECT_TRUE(giant->dead);
  EXPECT_TRUE(reward->visible);
  EXPECT_EQ(currentLevel.levelStage, 0);
  EXPECT_EQ(itemsSince(before), dropped);
  // Its kind is a flagged one, which the enemy pass never removes: it stays
  // in the room past its corpse time, with no turns, until the level clear.
  const double down = giant->deathTime, corpse = giant->lingerTime;
  while (gameClocks.gameClock < down + corpse + 500) frames(1);
  EXPECT_TRUE(record.back().listed);
  EXPECT_FALSE(record.back().thought);
  EXPECT_TRUE(giant->dead);
}

TEST_F(BossRoomTest, WithTheSpeedModifierTheArenaGiantsVolleysComeItsFirstTimingValueApart) {
  const platform_testing::Restore placed(placementValues.giantPlaced);
  placementValues.giantPlaced = false;
  // Run modifier 9 speeds every unit up by half; the giant's timing value holds that already.
  const platform_testing::Restore speed(runMarks.skulls[9].level);
  runMarks.skulls[9].level = 1;
  loadChunkRoom({{"ROLLYGIANT", 10, 19, ""}}, "miniboss_giant.zrlv");
  addPlayer(25, 3);
  player->hp = player->maxHp = 100000000;
  auto* giant = dynamic_cast<RollyGiant*>(unit);
  ASSERT_NE(giant, nullptr);
  ASSERT_DOUBLE_EQ(giant->speedFactor, 1.5);
  levelRoomState.roomBlock = {room};
  frames(60);  // it wakes for the player on its right and rolls
  ASSERT_TRUE(giant->rolling);
  // Resting on the stand-in floor it never meets it falling: put it down as its landing does.
  giant->landed = true;
  giant->pendingAction = RollyGiant::kNone;
  lockMinibossGates(1);  // the arena's lock wakes it into its circling
  ASSERT_TRUE(giant->arena);
  std::vector<double> volleys;
  for (int i = 0; i < static_cast<int>(10000 / kFrame); ++i) {
    giant->hp = giant->maxHp;  // the player's touches leave it whole
    frames(1);
    // Read in their frame: a rock is freed when it lands.
    for (const sBullet* b : record.back().allShots)
      if (b->kind == 243) {
        volleys.push_back(record.back().clock);
        break;
      }
  }
  ASSERT_GE(volleys.size(), 3u);
  for (std::size_t i = 1; i < volleys.size(); ++i)
    EXPECT_NEAR(volleys[i] - volleys[i - 1], 3000, kFrame + 1e-6) << i;
  lockMinibossGates(0);
}

}  // namespace
}  // namespace zarn::testing
