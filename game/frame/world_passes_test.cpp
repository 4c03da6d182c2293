// The passes of the world update one by one: the unit step, the first player
// pass, the familiars, the object section, the end of the update, the scene
// actions and the run start machines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/bosses/bosses.h"
#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/machine_kinds.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/core/test_support.h"
#include "game/core/text_tables.h"
#include "game/enemies/familiar.h"
#include "game/enemies/recording_drawable.h"
#include "game/enemies/shopkeep.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/player_draw.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/fx/fx.h"
#include "game/fx/vfx.h"
#include "game/hud/hud_services.h"
#include "game/level/level_services.h"
#include "game/level/room_kinds.h"
#include "game/levelgen/machine_rules.h"
#include "game/menus/menu_container.h"
#include "game/net/chunk_service.h"
#include "game/net/net_session.h"
#include "game/objects/fx.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/objects/world_objects.h"
#include "game/run/run_rules.h"
#include "game/run/test_support.h"
#include "game/world/machine_request.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"
#include "platform/win32/test_folder.h"

namespace {

// A unit that records what it was asked to think about and acts with a code.
class Actor : public sUnit {
 public:
  using sUnit::sUnit;
  void draw(double, int) override {}
  void setup() override { ++setups; }
  void think(float x, float y, double) override {
    ++thoughts;
    target.Set(x, y);
  }
  int act(float, float, double) override { return code; }
  int code = 0, thoughts = 0, setups = 0;
  b2Vec2 target{0, 0};
};

class Lotus : public LotusBoss {
 public:
  // A client's copy: it registers no lotus point of its own.
  Lotus(b2World*, b2BodyType, float x, float y, float w, float h) : LotusBoss(145, x, y, w, h, {1.0}) {
    unitRank = 0;  // stepped outside the boss states
  }
  void roomStep(OwnedList<sUnit>& units) override { handed = &units; }
  OwnedList<sUnit>* handed = nullptr;
};

class Pet : public Familiar {
 public:
  using Familiar::Familiar;
  int act(float, float, double) override { return code; }
  int code = 0;
};

int countQueued(int sound) {
  int n = 0;
  for (const SoundRequest& r : SoundSystem::queued()) n += r.index == sound;
  return n;
}

bool sent(const std::string& line) {
  const auto& lines = netSession.outgoingLines;
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class PassesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live.emplace(1, 10000);
    SoundSystem::resetState();
    gameClocks.runStartClock = 0;
    gameClocks.levelStartTime = 10000;
    worldPass.anyPlayerAlive = true;
    netSession.role = 0;
    gameGlobals.teleportInPending = false;
    room.column = 0, room.row = 0, room.width = 2, room.height = 2;
    room.chunkId = 1;
    roomGrid.clear();
    roomGrid.show({0, 0, 2, 2, &room});
    levelRoomState.roomBlock = {&room};
  }
  void TearDown() override {
    zarn::testing::clearWorld();
    SoundSystem::resetState();
  }
  std::optional<zarn::testing::LiveLevel> live;
  // What the set-up and the cases set beyond the live level, as the test
  // found it.
  platform_testing::Restore<double, double, double, bool, int, int, int, sUnit*> kept_{
      gameClocks.stageClock,     gameClocks.runStartClock,
      gameClocks.levelStartTime, worldPass.anyPlayerAlive,
      netSession.role,           runState.bossGatesOpened,
      playMode.gameMode,         worldPass.standaloneTrigger};
  // A present player at a run machine, in the co-op role, on the menu page
  // the run machines answer on and with no confirmation asked; it puts the
  // role, the page and the setting back and clears the machine request.
  struct RunMachineScene {
    RunMachineScene(PassesTest& test, int role) : machine(180, 51) {
      test.addPlayer(5, 5)->secondVisible = true;
      netSession.role = role;
      menuContainer.currentPage = 3;
      options.confirmSetting = 0;
    }
    ~RunMachineScene() { machineRequest.clear(); }
    RunMachineScene(const RunMachineScene&) = delete;
    RunMachineScene& operator=(const RunMachineScene&) = delete;
    platform_testing::Restore<int, int, int> kept{netSession.role, menuContainer.currentPage,
                                                  options.confirmSetting};
    Machine machine;
  };
  sPlayer* addPlayer(float x, float y, double spawnTime = 0) {
    auto* p = new sPlayer();
    p->storedX = x, p->storedY = y;
    p->height = 2;
    p->spawnTime = spawnTime;
    p->setNumber(static_cast<int>(players.size()));
    players.push_back(std::unique_ptr<sPlayer>(p));
    return p;
  }
  // A unit of the room, at (x, y); the room deletes it.
  template <class T = Actor>
  T* addUnit(float x, float y, b2World* world = nullptr) {
    auto* u = new T(world, b2_dynamicBody, x, y, 1, 1);
    u->centredOrigin = true;
    room.units.push_back(std::unique_ptr<sUnit>(u));
    return u;
  }
  Room room;
};

TEST_F(PassesTest, AUnitStepsOnlyWhenItsTimeAndStageAllowIt) {
  struct Case {
    const char* name;
    int rank;
    int stage;
    double spawnIn;  // ms from now
    bool thinks;
    bool started;
    bool statusRuns;
  };
  const Case cases[] = {
      {"an ordinary unit", 0, 0, -1, true, true, true},
      {"its spawn time lies ahead", 0, 0, 100, false, false, false},
      {"stage 11: no thinking", 0, 11, -1, false, true, true},
      {"a boss before its fight is frozen", 3, 0, -1, false, false, false},
      {"a boss in stage 7 only wakes", 3, 7, -1, false, true, false},
      {"a boss in stage 8 fights", 3, 8, -1, true, true, true},
  };
  addPlayer(5, 5);
  for (const Case& c : cases) {
    currentLevel.levelStage = c.stage;
    Actor* u = addUnit(8, 5);
    u->unitRank = c.rank;
    u->spawnTime = gameClocks.gameClock + c.spawnIn;
    u->status = 3, u->statusStart = 0, u->statusDuration = 1;  // a stun that is over
    unitStep(*u, 0);
    EXPECT_EQ(u->thoughts, c.thinks ? 1 : 0) << c.name;
    EXPECT_EQ(u->started, c.started) << c.name;
    EXPECT_EQ(u->status, c.statusRuns ? 0 : 3) << c.name;
  }
}

TEST_F(PassesTest, AWaitingUnitShowsUpTheFrameAfterItsSpawnTime) {
  addPlayer(5, 5);
  Actor* u = addUnit(8, 5);
  u->waiting = true;
  u->spawnTime = gameClocks.gameClock + 100;
  unitStep(*u, 0);
  EXPECT_TRUE(worldLists.effectsFront.empty());
  EXPECT_EQ(u->thoughts, 0);
  gameClocks.gameClock += 101;
  unitStep(*u, 0);
  ASSERT_EQ(worldLists.effectsFront.size(), 1u);
  EXPECT_EQ(linkMap1[worldLists.effectsFront[0]], u);  // the effect follows the unit
  EXPECT_EQ(countQueued(230), 1);
  EXPECT_FALSE(u->waiting);
  EXPECT_EQ(u->thoughts, 1);
  // A second unit appearing while sound 230 waits in the queue adds no second one.
  Actor* v = addUnit(9, 5);
  v->waiting = true;
  v->spawnTime = gameClocks.gameClock - 1;
  unitStep(*v, 0);
  EXPECT_EQ(countQueued(230), 1);
}

TEST_F(PassesTest, TheTargetIsTheNearestPlayerThatJoinedLongEnoughAgo) {
  addPlayer(9, 5, gameClocks.gameClock - 100);  // near, but joined 100 ms ago
  addPlayer(20, 5, gameClocks.gameClock - 600);
  addPlayer(-30, 5, gameClocks.gameClock - 600);
  Actor* u = addUnit(8, 5);
  unitStep(*u, 0);
  EXPECT_EQ(u->target, b2Vec2(20, 6));  // the player's x, y + half its height
  players[1]->dead = true;
  unitStep(*u, 0);
  EXPECT_EQ(u->target, b2Vec2(-30, 6));
}

TEST_F(PassesTest, InStage11UnitsMoveButNeverThink) {
  addPlayer(5, 5);
  currentLevel.levelStage = 11;
  Actor* u = addUnit(8, 5, physicsWorld);
  u->motionFlags = 0x1000;  // cosine motion along x
  u->cosineAmplitudeX = 3;
  unitStep(*u, 0);
  EXPECT_EQ(u->thoughts, 0);
  EXPECT_FLOAT_EQ(u->velocityX(), 3);
}

TEST_F(PassesTest, ActionCodesOfTheUnitStep) {
  struct Case {
    const char* name;
    int code;
    int enemyShots;
    int sound;  // a sound it queues, 0 none
  };
  const Case cases[] = {
      {"code 18 is not the step's", 18, 0, 0},  {"code 28: a shared sound", 28, 0, 291},
      {"code 16: a volley of 15", 16, 15, 231}, {"code 182: a fan of three", 182, 3, 233},
      {"code 184: a fan of five", 184, 5, 233}, {"code 195 does nothing", 195, 0, 0},
  };
  addPlayer(5, 5);
  for (const Case& c : cases) {
    SoundSystem::resetState();
    Actor* u = addUnit(8, 5);
    u->code = c.code;
    unitStep(*u, 0);
    EXPECT_EQ(enemyShots.size(), static_cast<std::size_t>(c.enemyShots)) << c.name;
    if (c.sound) {
      EXPECT_GT(countQueued(c.sound), 0) << c.name;
    } else {
      EXPECT_TRUE(SoundSystem::queued().empty()) << c.name;
    }
    enemyShots.clear();
  }
}

// A fan's shots leave from their own start (the unit's muzzle, here 2 across
// and 2 up), 2.5 out along their way, to the side the facing flag gives.
TEST_F(PassesTest, FanShotsLeaveFromTheMuzzle) {
  struct Case {
    int code;
    bool facingFlag;
    std::vector<int> steps;  // the shots' angles, in twelfths of a half turn
    float speed;
  };
  const Case cases[] = {
      {182, true, {-1, 0, 1}, 6}, {183, false, {2, 3, 4}, 9}, {184, true, {-1, 1, 3, 5, 7}, 12}};
  addPlayer(5, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Actor* u = addUnit(8, 5);
    u->code = c.code;
    u->facingFlag = c.facingFlag;
    u->aimOffset.Set(2, 2);
    unitStep(*u, 0);
    ASSERT_EQ(enemyShots.size(), c.steps.size());
    const float f = c.facingFlag ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const double a = c.steps[i] * M_PI / 12;
      const b2Vec2 d(static_cast<float>(f * std::cos(a)), static_cast<float>(std::sin(a)));
      const b2Vec2 expected = u->getPosition() + b2Vec2(2, 2) + 2.5f * d;
      const b2Vec2 at = enemyShots[i]->getPosition();
      EXPECT_NEAR(at.x, expected.x, 1e-4) << i;
      EXPECT_NEAR(at.y, expected.y, 1e-4) << i;
      EXPECT_NEAR(enemyShots[i]->velocity().x, c.speed * d.x, 1e-4) << i;
    }
    enemyShots.clear();
  }
}

// Each qualifying player reveals every marked unit of the rooms in play once more; rooms out of
// play and the boss rooms keep theirs hidden.
TEST_F(PassesTest, ARevealShowsTheMarkedUnitsOfTheRoomsInPlayOncePerQualifyingPlayer) {
  const struct {
    const char* name;
    int qualifying, seeing;  // players with a room that see the marked units, and those that do not
  } cases[] = {
      {"nobody qualifies", 0, 1},
      {"one player", 1, 1},
      {"two players", 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Room far, boss;
    far.column = 10, far.width = 2, far.height = 2, far.chunkId = 1;
    boss.column = 2, boss.width = 2, boss.height = 2, boss.chunkId = 390;
    roomGrid.clear();
    for (const RoomCell& c :
         {RoomCell{0, 0, 2, 2, &room}, RoomCell{2, 0, 2, 2, &boss}, RoomCell{10, 0, 2, 2, &far}})
      roomGrid.show(c);
    levelRoomState.roomBlock = {&room, &boss};
    const platform_testing::AtScopeEnd restore([&] {
      players.clear();
      worldLists.effectsFront.clear();
      linkMap1.clear();
      netSession.outgoingLines.clear();
      room.units.clear();
      roomGrid.clear();
      roomGrid.show({0, 0, 2, 2, &room});
      levelRoomState.roomBlock = {&room};
    });
    for (int i = 0; i < c.qualifying + c.seeing; ++i) {
      sPlayer* p = addPlayer(5, 5);
      p->secondVisible = i < c.qualifying;
      p->room = &room;
    }
    Actor* caller = addUnit(8, 5);
    caller->code = 29;
    Actor* hidden = addUnit(12, 5, physicsWorld);
    hidden->motionFlags = 1 << 18;
    hidden->visible = false;
    setFixtureMask(hidden->body->GetFixtureList(), 0);
    Actor* plain = addUnit(14, 5);  // not marked
    plain->visible = false;
    auto* outOfPlay = new Actor(nullptr, b2_dynamicBody, 305, 5, 1, 1);
    auto* inBossRoom = new Actor(nullptr, b2_dynamicBody, 65, 5, 1, 1);
    for (Actor* u : {outOfPlay, inBossRoom}) {
      u->motionFlags = 1 << 18;
      u->visible = false;
    }
    far.units.push_back(std::unique_ptr<sUnit>(outOfPlay));  // the rooms delete them
    boss.units.push_back(std::unique_ptr<sUnit>(inBossRoom));
    unitStep(*caller, 0);
    std::map<const sObj*, int> effects;
    for (const auto& [effect, followed] : linkMap1) ++effects[followed];
    EXPECT_EQ(effects[hidden], c.qualifying);
    EXPECT_EQ(hidden->visible, c.qualifying > 0);
    EXPECT_EQ(fixtureMask(hidden->body->GetFixtureList()), c.qualifying > 0 ? 0xFFFFFFFFu : 0u);
    EXPECT_EQ(effects[plain] + effects[outOfPlay] + effects[inBossRoom], 0);
    EXPECT_FALSE(plain->visible || outOfPlay->visible || inBossRoom->visible);
    EXPECT_TRUE(sent("dtrig"));
  }
}

TEST_F(PassesTest, TheLotusTakesTheUnitsOfTheRoomAtItsCell) {
  addPlayer(5, 5);
  auto* lotus = addUnit<Lotus>(8, 5);
  lotus->kind = 145;
  unitStep(*lotus, 0);
  EXPECT_EQ(lotus->handed, &room.units);
  auto* outside = new Lotus(nullptr, b2_dynamicBody, 500, 5, 1, 1);
  outside->kind = 145;
  unitStep(*outside, 0);
  EXPECT_EQ(outside->handed, nullptr);  // no room covers its cell
  delete outside;
}

TEST_F(PassesTest, PlayersGoDownWithoutHitAndArmourPointsOrWhenForced) {
  struct Case {
    const char* name;
    std::int64_t hp, armour;
    bool client, forced, saveItem;
    bool down;
  };
  const Case cases[] = {
      {"no hit points, no armour", 0, 0, false, false, false, true},
      {"armour points left", 0, 1, false, false, false, false},
      {"hit points left", 1000, 0, false, false, false, false},
      {"a client waits for the host", 0, 0, true, false, false, false},
      {"forced down on a client", 5000, 2, true, true, false, true},
      {"a saving item is used instead", 0, 0, false, false, true, false},
  };
  for (const Case& c : cases) {
    netSession.role = c.client ? 2 : 0;
    netSession.outgoingLines.clear();
    sPlayer* p = addPlayer(5, 5);
    p->hp = c.hp;
    p->shield = c.armour;
    p->forcedDown = c.forced;
    p->saveItem = c.saveItem;
    runFirstPlayerPass(false);
    EXPECT_EQ(!p->active, c.down) << c.name;
    EXPECT_EQ(sent("kp 0"), c.down && !c.client) << c.name;
    players.clear();
  }
}

// The voice cue a character's own code leaves is spoken by the pass, unless
// the voices are muted on the options page; either way it is used up.
TEST_F(PassesTest, APlayersVoiceCueIsSpokenUnlessTheVoicesAreMuted) {
  const platform_testing::Restore<Options, int> kept{options, chunkServiceSetup.onlineChunkMode};
  for (const bool muted : {true, false}) {
    SCOPED_TRACE(muted);
    // As the advanced page changes it: stepped, then confirmed.
    if ((options.applied[35] != 0) != muted) {
      options.adjust(35, 1);
      options.apply();
    }
    SoundSystem::resetState();
    sPlayer* p = addPlayer(5, 5);
    p->local = true;
    p->character = 1;
    p->hp = p->maxHp = 5000;
    p->voiceCue = 3;
    runFirstPlayerPass(false);
    int spoken = 0;
    for (const SoundRequest& r : SoundSystem::queued()) spoken += r.index == 92 ? 1 : 0;
    EXPECT_EQ(spoken, muted ? 0 : 1);
    EXPECT_EQ(p->voiceCue, 0);
    players.clear();
  }
}

// A hit of the expired level timer shows on the player: its draw that frame
// puts the hit effect behind it, on it. In the rumbling stage the hit
// sounds its own hurt sound and shows no effect.
TEST_F(PassesTest, AnExpiredTimersHitShowsItsEffectOnThePlayerOutsideTheRumblingStage) {
  const platform_testing::Restore<int, int> kept{currentLevel.levelStage, hurtSound};
  for (const int stage : {kLevelStagePlay, kLevelStageRumble}) {
    SCOPED_TRACE(stage);
    currentLevel.levelStage = stage;
    sPlayer* p = addPlayer(5, 5);
    p->local = true;
    p->hp = p->maxHp = 5000;
    runFirstPlayerPass(true);
    ASSERT_EQ(p->hp, 4000);
    drawPlayers(true);
    const FX* hitEffect = nullptr;
    for (sObj* o : worldLists.effectsBehind)
      if (auto* fx = dynamic_cast<FX*>(o); fx && fx->effectId == 388 && fx->owner == p) hitEffect = fx;
    EXPECT_EQ(hitEffect != nullptr, stage != kLevelStageRumble);
    worldLists.effectsBehind.clear();
    linkMap1.clear();
    players.clear();
  }
}

// A keeper that stands at a shop point offers the others: the first player
// near another point sends it there with a flash at that point. Every keeper
// that hops does, the one of enemy id 213 too; the red one stays, and so
// does a keeper killed in an earlier frame.
TEST_F(PassesTest, AShopkeeperHopsToTheShopPointThePlayerStandsAtWithAFlashThere) {
  const platform_testing::Restore<std::vector<ShopSpot>> spots{shopSpots};
  struct Case {
    const char* name;
    std::int16_t type;
    bool deadBefore;
    bool hops;
  };
  const Case cases[] = {{"the keeper", kShopkeepKeeper, false, true},
                        {"enemy id 213", kShopkeepAl, false, true},
                        {"the red one", kShopkeepRed, false, false},
                        {"a keeper killed before", kShopkeepKeeper, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shopSpots.clear();
    addShopSpot(10, 10, kShopkeepKeeper);  // where the keeper stands
    addShopSpot(20, 10, kShopkeepSpotTwo);
    auto* shop = new Shopkeep(10, 10, 2, 2, 0.1f, c.type);
    shop->setup();
    if (c.deadBefore) {
      shop->markDead(gameClocks.gameClock);
      shop->lingerTime = 60000;  // still lying there this frame
    }
    room.units.push_back(std::unique_ptr<sUnit>(shop));
    addPlayer(20, 10);
    gameClocks.gameClock += 100;
    runEnemyPass();
    const FX* flash = nullptr;
    for (sObj* o : worldLists.effectsBehind)
      if (auto* fx = dynamic_cast<FX*>(o); fx && fx->effectId == 74) flash = fx;
    EXPECT_EQ(shop->hopping, c.hops);
    ASSERT_EQ(flash != nullptr, c.hops);
    if (flash) {
      EXPECT_FLOAT_EQ(flash->entry.x, 20);
      EXPECT_FLOAT_EQ(flash->entry.y, 9.5f);
    }
    worldLists.effectsBehind.clear();
    room.units.clear();
    players.clear();
  }
}

TEST_F(PassesTest, ABossPieceStartsTheEncounterOnceItsGatesAreOpen) {
  struct Case {
    const char* name;
    int gates, runMode, stage;
    bool client;
    int stageAfter;
    const char* line;
  };
  const Case cases[] = {
      {"one gate is not enough", 1, 0, 0, false, 0, ""},
      {"one gate in run mode 10", 1, 10, 0, false, 6, "gs 6 10500.0000"},
      {"two gates", 2, 0, 4, false, 6, "gs 6 10500.0000"},
      {"not from stage 5", 2, 0, 5, false, 5, ""},
      {"a client asks the host", 2, 0, 0, true, 0, "gsr 6"},
  };
  room.chunkId = 390;
  for (const Case& c : cases) {
    netSession.role = c.client ? 2 : 0;
    netSession.outgoingLines.clear();
    runState.bossGatesOpened = c.gates;
    playMode.gameMode = c.runMode;
    currentLevel.levelStage = c.stage;
    sPlayer* p = addPlayer(5, 5);
    p->room = &room;  // already inside: the second frame in the piece
    runFirstPlayerPass(false);
    EXPECT_EQ(currentLevel.levelStage, c.stageAfter) << c.name;
    if (*c.line) {
      EXPECT_TRUE(sent(c.line)) << c.name;
    } else {
      EXPECT_TRUE(netSession.outgoingLines.empty()) << c.name;
    }
    players.clear();
  }
}

// The first player's room bends the music as the player is in it: a raised
// room lifts its pitch a step a frame, a prototype room sets it wobbling
// below its rest (the real clock stands at 0), any other lets it back.
TEST_F(PassesTest, TheFirstPlayersRoomBendsTheMusicsPitch) {
  win32::testing::TestFolder dir;
  // The engine goes before the folder its banks are in.
  const platform_testing::AtScopeEnd silence([] { SoundSystem::resetState(); });
  zarn::testing::startRecordingSound(dir, {}, {2});
  SoundSystem::playMusic(2);
  ASSERT_NE(SoundSystem::musicInstance(), audio::InstanceId{});
  sPlayer* p = addPlayer(5, 5);
  p->room = &room;
  struct Phase {
    int kind;
    std::vector<float> pitches;  // the "pitch" the music is given, frame by frame
  };
  const Phase phases[] = {
      {kRoomSidePathD, {3, 6, 9, 10, 10}}, {kRoomPrototype, {7, 4, 1, -2, -2.5f, -2.5f}}, {1, {0, 0}}};
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.kind);
    room.kind = phase.kind;
    for (const float expected : phase.pitches) {
      runFirstPlayerPass(false);
      SoundSystem::update(0, 0, 100);  // 3 a frame at 100 ms
      float pitch = 99;
      ASSERT_EQ(SoundSystem::studio()->parameter(SoundSystem::musicInstance(), "pitch", pitch),
                audio::Result::Ok);
      EXPECT_FLOAT_EQ(pitch, expected);
    }
  }
}

TEST_F(PassesTest, QueuedTextsStackUpwardsAndTheRunStartTeleportsIn) {
  sPlayer* p = addPlayer(5, 5);
  p->queuedTexts = {{"a", u"", false, 1}, {"b", u"", false, 1}, {"c", u"", false, 1}};
  gameGlobals.teleportInPending = true;
  runFirstPlayerPass(false);
  ASSERT_EQ(pendingUnitTexts.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(pendingUnitTexts[i].y, 5 + 1 + 1 + 0.5f * static_cast<float>(i), 1e-4) << i;
  EXPECT_TRUE(p->queuedTexts.empty());
  EXPECT_GE(countQueued(118), 1);  // the teleport-in sound of a level
  EXPECT_FALSE(gameGlobals.teleportInPending);
}

// Hiding damage numbers hides numbers only: a reroll's notice, a refusal,
// a player's queued words and a partner's messages still show.
// Hiding damage numbers empties the world's hiding path; the partner's
// messages and gains go to the world's text list directly and stay.
TEST_F(PassesTest, HiddenDamageNumbersLeaveThePartnersMessagesOnly) {
  const platform_testing::Restore<std::array<double, Options::kOptionIds>> keptOptions{options.applied};
  options.applied[11] = 1;
  SpawnEntry podBox;
  podBox.outline = {{10, 3}, {10, 0}, {14, 0}, {14, 3}};
  struct Case {
    const char* name;
    std::function<void(sPlayer&)> show;
    const char16_t* shown;  // the text left in the world, or null for none
  };
  const Case cases[] = {
      {"a reroll's notice",
       [](sPlayer&) {
         Pickup pickup(physicsWorld, 9, 5, 5);
         pickup.reroll(10, false, 0);
       },
       nullptr},
      {"a pod's refusal of the character the player has",
       [&](sPlayer& p) {
         b2World zoneWorld(b2Vec2(0, 0));
         Machine zoneOwner(&zoneWorld, 1, 16, false, {{10, 3}, {10, 0}, {14, 0}, {14, 3}});
         Charsel pod(1, 41, podBox);
         p.character = 0;
         p.interactPressed = true;
         touchMachine(p, pod, *zoneOwner.getBody()->GetFixtureList());
       },
       nullptr},
      {"a queued world text",
       [](sPlayer& p) {
         p.queuedTexts = {{"", u"words", true, 0}};
         runFirstPlayerPass(false);
       },
       nullptr},
      {"a partner's hit number",
       [](sPlayer& p) {
         GameNetPlayer view(&p);
         gameNetWorld().addFloatingNumber(view, "12");
       },
       nullptr},
      {"a partner's message", [](sPlayer&) { gameNetWorld().addTextAt(5, 5, u"words", 7, 10000); }, u"words"},
      {"a partner's gain", [](sPlayer&) { gameNetWorld().addFloatingText(5, 5, u"+5 words"); }, u"+5 words"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    players.clear();
    worldLists.worldTexts.clear();
    c.show(*addPlayer(5, 5));
    if (c.shown == nullptr) {
      EXPECT_TRUE(worldLists.worldTexts.entries.empty());
    } else {
      ASSERT_EQ(worldLists.worldTexts.entries.size(), 1u);
      EXPECT_EQ(worldLists.worldTexts.entries[0].text->text, c.shown);
    }
  }
}

TEST_F(PassesTest, AttackFamiliarsReachTheirRange) {
  struct Case {
    const char* name;
    int type;
    float distance;
    int kind;
    bool shoots;
  };
  const Case cases[] = {
      {"type 4 within 8", 4, 7.5f, 7, true},
      {"type 4 beyond 8", 4, 9, 7, false},
      {"type 4, kind 150, within 14", 4, 13, 150, true},
      {"type 1 within 20", 1, 19, 7, true},
      {"type 1 beyond 20", 1, 21, 7, false},
      {"type 1, kind 150, within 26", 1, 25, 150, true},
  };
  sPlayer* owner = addPlayer(0, 10);
  owner->room = &room;
  for (const Case& c : cases) {
    // Each case's pet replaces the last; the player frees it.
    owner->familiars.clear();
    Pet& pet = *owner->familiars.emplace_back<Pet>(nullptr, b2_dynamicBody, 0, 10, 1, 1);
    pet.type = static_cast<std::int16_t>(c.type);
    pet.code = 18;
    Actor* prey = addUnit(c.distance, 10);
    prey->kind = c.kind;
    runFamiliars(*owner);
    EXPECT_EQ(worldLists.playerShots.size(), c.shoots ? 1u : 0u) << c.name;
    if (c.shoots) {
      EXPECT_EQ(worldLists.playerShots[0]->kind, 232) << c.name;
    }
    worldLists.playerShots.clear();
    room.units.erase(prey);
  }
}

// A shooting familiar turns toward what it fires at: its art is drawn with
// the root turned by the shot's direction (the art rests pointing up, so a
// shot to the right leaves it at -90 degrees).
TEST_F(PassesTest, AShootingFamiliarIsDrawnTurnedTowardItsShot) {
  struct Case {
    const char* name;
    float preyX, preyY;
    float root;
  };
  const Case cases[] = {
      {"prey above", 0, 16, 0},
      {"prey to the right", 6, 10, -90},
      {"prey to the left", -6, 10, 90},
      {"prey below", 0, 4, -180},
  };
  sPlayer* owner = addPlayer(0, 10);
  owner->room = &room;
  const platform_testing::AtScopeEnd cleanUp([&] { owner->familiars.clear(); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner->familiars.clear();
    Pet& pet = *owner->familiars.emplace_back<Pet>(nullptr, b2_dynamicBody, 0, 10, 1, 1);
    pet.type = 1;
    pet.code = 18;
    auto art = std::make_unique<enemy_testing::RecordingDrawable>();
    enemy_testing::RecordingDrawable* drawn = art.get();
    pet.drawable = std::move(art);
    Actor* prey = addUnit(c.preyX, c.preyY);
    runFamiliars(*owner);
    ASSERT_EQ(worldLists.playerShots.size(), 1u);
    pet.draw(gameClocks.gameClock, 0);
    EXPECT_EQ(drawn->draws, 1);
    EXPECT_NEAR(drawn->rootRotation, c.root, 0.5f);
    worldLists.playerShots.clear();
    room.units.erase(prey);
  }
}

// A familiar locked on its prey chases it (and comes back) only in the
// stages in which the familiars fight; in the others it drifts as it was.
TEST_F(PassesTest, ALockedFamiliarHuntsOnlyInTheStagesOfTheFight) {
  const platform_testing::Restore<int> stage{currentLevel.levelStage};
  struct Case {
    int stage;
    bool steers;
  };
  sPlayer* owner = addPlayer(0, 10);
  owner->room = &room;
  Actor* prey = addUnit(5, 10);
  prey->unitNumber = 77;
  // A pet with a body of its own, which goes before its world.
  b2World world(b2Vec2(0, 0));
  const platform_testing::AtScopeEnd cleanUp([&] { owner->familiars.clear(); });
  for (const Case& c :
       {Case{kLevelStagePlay, true}, Case{kLevelStageBossFight, true}, Case{kLevelStageGateCountdown, false},
        Case{kLevelStageBossIntro, false}, Case{kLevelStageBossHealthFill, false}}) {
    SCOPED_TRACE(c.stage);
    owner->familiars.clear();
    Pet& pet = *owner->familiars.emplace_back<Pet>(&world, b2_dynamicBody, 0, 10, 1, 1);
    pet.type = 3;
    pet.locked = pet.hunting = true;
    pet.targetId = 77;
    pet.setVelocity(b2Vec2(0, 1));
    currentLevel.levelStage = c.stage;
    runFamiliars(*owner);
    if (c.steers)
      EXPECT_GT(pet.velocity().x, 0) << "steered toward its prey";
    else
      EXPECT_EQ(pet.velocity(), b2Vec2(0, 1));
  }
}

TEST_F(PassesTest, AFamiliarFanSpreadsByLevel) {
  const std::vector<std::vector<float>> angles = {{-30, 0, 30}, {-30, -10, 10, 30}, {-30, -15, 0, 15, 30}};
  sPlayer* owner = addPlayer(0, 10);
  owner->room = &room;
  addUnit(10, 10);
  for (int level = 0; level < 3; ++level) {
    owner->familiars.clear();
    Pet& pet = *owner->familiars.emplace_back<Pet>(nullptr, b2_dynamicBody, 0, 10, 1, 1);
    pet.type = 1;
    pet.retakeCount = level;
    pet.code = 19;
    runFamiliars(*owner);
    const auto& want = angles[static_cast<std::size_t>(level)];
    ASSERT_EQ(worldLists.playerShots.size(), want.size()) << level;
    for (std::size_t i = 0; i < want.size(); ++i) {
      const b2Vec2 v = worldLists.playerShots[i]->velocity();
      EXPECT_EQ(worldLists.playerShots[i]->kind, 247);
      EXPECT_NEAR(std::atan2(v.y, v.x) * 180 / M_PI, want[i], 1e-3) << level << " " << i;
      EXPECT_NEAR(v.Length(), 8, 1e-4);
    }
    worldLists.playerShots.clear();
  }
}

// Item 494, taken twice in the run, speeds up every familiar that acts by the
// run's bonus: the guard launches 1.6 times as often and a returning
// hunter is home from three units out, not from one and a half.
TEST_F(PassesTest, TheRunsSpeedItemHastensTheGuardAndTheReturningHunter) {
  const platform_testing::Restore<std::int32_t> keptCount{familiarRateItems};
  sPlayer* owner = addPlayer(0, 10);
  owner->room = &room;
  const platform_testing::AtScopeEnd cleanUp([&] { owner->familiars.clear(); });
  owner->pickUpItem(494, 0, 0, 0, 0);
  owner->pickUpItem(494, 0, 0, 0, 0);
  const double now = gameClocks.gameClock;
  Pet& guard = *owner->familiars.emplace_back<Pet>(nullptr, b2_dynamicBody, 0, 10, 1, 1);
  guard.type = 7;
  guard.setActionTime(now - 1);
  Pet& hunter = *owner->familiars.emplace_back<Pet>(nullptr, b2_dynamicBody, 2.5f, 10, 1, 1);
  hunter.type = 3;
  hunter.locked = true;
  hunter.targetId = 99;  // its prey is gone
  runFamiliars(*owner);
  EXPECT_DOUBLE_EQ(guard.getActionTime(), now + 2000 / 1.6);
  EXPECT_FALSE(hunter.locked) << "home within 1.5 x (1 + 0.5 x 2)";
  EXPECT_DOUBLE_EQ(hunter.getActionTime(), now + 1000);
}

TEST_F(PassesTest, AHealerFamiliarWaitsForItsOwnerToBeLow) {
  sPlayer* owner = addPlayer(0, 10);
  owner->maxHp = 1000;
  Pet pet(nullptr, b2_dynamicBody, 0, 10, 1, 1);
  pet.type = 9;
  pet.charge = pet.maxCharge = 4;
  const platform_testing::AtScopeEnd letGo([&] { owner->familiars.letGo(); });
  zarn::testing::showAll(owner->familiars, &pet);
  owner->hp = 260;  // above a quarter
  runFamiliars(*owner);
  EXPECT_FALSE(pet.released);
  owner->hp = 250;
  runFamiliars(*owner);
  EXPECT_TRUE(pet.released);
  EXPECT_EQ(countQueued(240), 1);
}

TEST_F(PassesTest, WithoutALivingPlayerTheObjectSectionOnlyMarksItsRooms) {
  addPlayer(5, 5);
  Actor* u = addUnit(8, 5);
  worldPass.anyPlayerAlive = false;
  runObjectSection();
  EXPECT_TRUE(room.inBlock);
  EXPECT_EQ(u->thoughts, 0);
  worldPass.anyPlayerAlive = true;
  runObjectSection();
  EXPECT_EQ(u->thoughts, 1);
  // The standalone trigger is stepped by the end of the update, not here.
  worldPass.standaloneTrigger = u;
  runObjectSection();
  EXPECT_EQ(u->thoughts, 1);
}

TEST_F(PassesTest, TheEndOfTheUpdatePlacesSummonsAndFiresDelayedEvents) {
  auto* summoned = new Actor(nullptr, b2_dynamicBody, 10, 10, 1, 1);
  auto* chest = new Actor(nullptr, b2_dynamicBody, 12, 10, 1, 1);
  chest->kind = 48;
  auto* lost = new Actor(nullptr, b2_dynamicBody, 500, 10, 1, 1);
  zarn::testing::ownAll(pendingNewUnits, summoned, chest, lost);
  worldQueues.delayedEvents = {{1, gameClocks.gameClock - 1, 0, 0, 0, 40},
                               {1, gameClocks.gameClock - 1, 3, 4, 0, 41},
                               {1, gameClocks.gameClock + 100, 0, 0, 0, 42}};
  worldQueues.roomSpawnRequest = {true, 1, 2};
  netSession.role = 2;
  runEndOfUpdate();
  EXPECT_EQ(room.units.views(), (std::vector<sUnit*>{summoned, chest}));
  EXPECT_TRUE(pendingNewUnits.empty());
  EXPECT_TRUE(summoned->noReward);
  EXPECT_FALSE(chest->noReward);  // a chest keeps its rewards
  EXPECT_EQ(summoned->setups, 1);
  EXPECT_EQ(summoned->cosineAmplitudeY, -3);
  const auto& q = SoundSystem::queued();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].index, 40);
  EXPECT_FALSE(q[0].positional);  // exactly (0, 0): no position
  EXPECT_TRUE(q[1].positional);
  ASSERT_EQ(worldQueues.delayedEvents.size(), 1u);
  EXPECT_EQ(worldQueues.delayedEvents[0].sound, 42);
  // A client drops the request unserved (its host sends the groups in).
  EXPECT_FALSE(worldQueues.roomSpawnRequest.set);
  EXPECT_EQ(room.units.size(), 2u);
  worldQueues.roomSpawnRequest = {true, 1, 2};
  netSession.role = 0;
  runEndOfUpdate();
  EXPECT_FALSE(worldQueues.roomSpawnRequest.set);
}

TEST_F(PassesTest, APitFallOfTheLocalPlayerTellsThePeerOnce) {
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.outgoingLines.clear(); });
  sPlayer* p = addPlayer(5, -100);
  p->local = true;
  p->inLevel = true;
  p->room = &room;
  netSession.role = 1;
  netSession.outgoingLines.clear();
  runEndOfUpdate();
  netSession.role = 0;
  const auto falls = std::count_if(netSession.outgoingLines.begin(), netSession.outgoingLines.end(),
                                   [](const std::string& l) { return l.starts_with("tf "); });
  EXPECT_EQ(falls, 1);
}

TEST_F(PassesTest, TalkHoldsTheSceneUntilTheBubbleIsClosed) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    sceneScript.sceneCommands = {{"", 8, gameClocks.gameClock, "", 0, 0}};  // the exit empties the talkers
    runSceneActions();
    sceneScript.sceneActive = false;
  });
  sPlayer* first = addPlayer(5, 5);
  first->sceneName = "HERO";
  sceneScript.sceneActive = true;
  sceneScript.sceneLoadMode = 0;
  sceneScript.sceneCommands = {{"HERO", 3, gameClocks.gameClock, "some.key", 0, 0},
                               {"HERO", 12, gameClocks.gameClock + 100, "", 0, 0}};
  runSceneActions();
  ASSERT_TRUE(first->isBubbleTyping());
  const auto press = [&](bool on) {
    first->controls.fields[Controls::kConfirmPressed] = on;
    first->controls.fields[Controls::kConfirmBefore] = false;
  };
  // Three frames of talk: the next action moves later by the time talked.
  gameClocks.gameClock += gameClocks.frameStep;
  runSceneActions();
  press(true);
  gameClocks.gameClock += gameClocks.frameStep;
  runSceneActions();  // the first press completes the text
  EXPECT_TRUE(first->isBubbleTyped());
  gameClocks.gameClock += gameClocks.frameStep;
  runSceneActions();  // the second closes it
  EXPECT_FALSE(first->isBubbleTyped());
  press(false);
  EXPECT_NEAR(sceneScript.sceneCommands[0].time, 10000 + 100 + 3 * gameClocks.frameStep, 1e-6);
  gameClocks.gameClock = sceneScript.sceneCommands[0].time;
  runSceneActions();
  EXPECT_FALSE(first->visible);  // the held action came due
}

TEST_F(PassesTest, CreateActionsMoveExistingActorsAndTheCameraOnlyLocks) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    room.objects[0].clear();
    camera.unlock();
  });
  sceneScript.sceneLoadMode = 0;
  camera.unlock();
  sPlayer* first = addPlayer(5, 5);
  first->sceneName = "ANCHOR";
  sceneScript.sceneCommands = {{"DALLYSCENE", 6, gameClocks.gameClock, "ANCHOR", 1, 2}};
  runSceneActions();
  ASSERT_EQ(worldLists.looseObjects.size(), 1u);
  sObj* dally = worldLists.looseObjects[0];
  EXPECT_EQ(dally->getPosition(), b2Vec2(6, 7));  // the point is relative to the anchor
  EXPECT_EQ(dally->sceneName, "DALLYSCENE");
  EXPECT_EQ(room.objects[0], (std::vector<sObj*>{dally}));
  dally->visible = false;
  sceneScript.sceneCommands = {{"DALLYSCENE", 6, gameClocks.gameClock, "ANCHOR", 20, 3},
                               {"CAMERA", 13, gameClocks.gameClock, "ANCHOR", 7, 8},
                               {"NOBODY", 2, gameClocks.gameClock, "walk", 0, 0}};
  runSceneActions();
  EXPECT_EQ(worldLists.looseObjects.size(), 1u);  // found, not made again
  EXPECT_TRUE(dally->visible);
  EXPECT_TRUE(cameraState.lockActive);
  EXPECT_EQ(cameraState.lockPosition, b2Vec2(7, 8));  // the camera's point is not the anchor's
  EXPECT_EQ(first->swapTime, 0);                      // and nobody swaps
  const auto lines = zarn::testing::debugLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "scene: failed to find actor for string NOBODY"),
            lines.end());
}

// A swap action changes the first player into the first character at its
// point, as any character swap does: it is no grab, which would hide the
// player's own character on its panel until the swap and clear its status.
TEST_F(PassesTest, ASwapActionSwapsTheFirstPlayerWithoutAGrab) {
  sceneScript.sceneLoadMode = 0;
  sPlayer* first = addPlayer(5, 5);
  first->sceneName = "HERO";
  sceneScript.sceneCommands = {{"HERO", kSceneCharacterSwap, gameClocks.gameClock, "HERO", 2, 1}};
  runSceneActions();
  EXPECT_EQ(first->pendingSwapCharacter, 0);
  EXPECT_EQ(first->swapPoint, b2Vec2(7, 6));  // the point is relative to the anchor
  EXPECT_NEAR(first->swapTime, gameClocks.gameClock + 933.33, 1e-6);
  EXPECT_FALSE(first->grabPending);
  EXPECT_EQ(first->grabKind, 6);
}

// A character the level placed stands among its machines: a scene finds it
// by its name, moves it, and its end stops it.
TEST_F(PassesTest, AScenesMoveAndEndReachALevelPlacedCharacter) {
  b2World world(b2Vec2(0, 0));
  const platform_testing::Restore<b2World*> keptWorld{physicsWorld};
  physicsWorld = &world;
  // The machine goes before its world.
  const platform_testing::AtScopeEnd cleanUp([&] { worldLists.machines.clear(); });
  sceneScript.sceneLoadMode = 0;
  SpawnEntry entry;
  entry.isObject = 1;
  entry.outline = {{8, 7}, {8, 5}, {12, 5}, {12, 7}};
  Machine* alexia = worldLists.machines.push_back(makeMachine(1, 24, false, entry));
  alexia->sceneName = "ALEXIASCENE";
  ASSERT_NE(alexia->getBody(), nullptr);
  sceneScript.sceneCommands = {{"ALEXIASCENE", kSceneMove, gameClocks.gameClock, "", 3, 0}};
  runSceneActions();
  EXPECT_EQ(alexia->getBody()->GetLinearVelocity(), b2Vec2(3, 0));
  sceneScript.sceneCommands = {{"", kSceneExit, gameClocks.gameClock, "", 0, 0}};
  runSceneActions();
  EXPECT_EQ(alexia->getBody()->GetLinearVelocity(), b2Vec2(0, 0));
  const auto lines = zarn::testing::debugLines();
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "scene: failed to find actor for string ALEXIASCENE"),
            lines.end());
}

TEST(RunStart, DateSeedsWrapIn32Bits) {
  struct Case {
    int day, month, year, kind;
    std::int64_t seed;
  };
  // ((day x 100 + month) x 10000 + year) x 1000 + C, wrapped to 32 bits.
  const Case cases[] = {
      {1, 0, 126, 54, 1000126000LL + 85374408},
      {1, 0, 126, 55, 1000126000LL + 85374508},
      {2, 5, 126, 57, 2050126000LL + 85374708},
      {19, 11, 126, 54, static_cast<std::int32_t>(static_cast<std::uint32_t>(19110126000ULL) + 85374408u)},
  };
  for (const Case& c : cases) {
    std::tm date{};
    date.tm_mday = c.day, date.tm_mon = c.month, date.tm_year = c.year;
    EXPECT_EQ(dateSeed(date, c.kind), c.seed) << c.day << " " << c.kind;
  }
  std::tm date{};
  date.tm_mday = 7, date.tm_mon = 3, date.tm_year = 126;
  EXPECT_EQ(dateSeed(date, 55) - dateSeed(date, 54), 100);  // two dailies of one day
}

TEST_F(PassesTest, AHostStartsARunOnlyOnceItsPeerIsReady) {
  platform_testing::Restore kept(netSession.peers, netSession.hostUserId, textTable.liveById[535],
                                 pendingUnitTexts, currentLevel.levelTransition);
  RunMachineScene scene(*this, 1);
  Machine& machine = scene.machine;
  textTable.liveById[535] = u"not ready";
  netSession.hostUserId = 1;
  for (int status : {9, 8, 1}) {
    SCOPED_TRACE(status);
    netSession.peers = {NetPeer{}, NetPeer{}};
    netSession.peers[0].userId = 1;  // the host's own entry never counts
    netSession.peers[1].userId = 2;
    netSession.peers[1].status = status;
    pendingUnitTexts.clear();
    machineRequest.set(&machine, 1, 2);
    runMachineRequest();
    if (status != 1) {
      ASSERT_EQ(pendingUnitTexts.size(), 1u);
      EXPECT_EQ(pendingUnitTexts[0].text, u"not ready");
      EXPECT_EQ(machineRequest.machine, nullptr);
    } else {
      EXPECT_TRUE(pendingUnitTexts.empty());
      EXPECT_EQ(machineRequest.machine, &machine);  // on to the party's readiness
    }
  }
}

// A used machine still in view bursts on the next object section (sound 204
// and its explosions) and is gone; one not used stays. A slot machine that
// pays out an item is used up: the host tells its peers so, and it bursts
// the section after.
TEST_F(PassesTest, AUsedMachineBurstsAndIsGoneAndAUsedUpSlotMachineSaysSo) {
  const platform_testing::Restore<std::vector<int>, std::vector<std::string>, int> kept{
      slotPrizes, netSession.outgoingLines, options.postEffects};
  const zarn::testing::PickupKindsGuard categories;
  options.postEffects = 2;
  if (vfx.effects) std::fill(vfx.effects->begin(), vfx.effects->end(), VfxEntry{});
  addPlayer(5, 5);
  Machine fresh(180, 19), health(180, 19);
  health.used = true;
  room.objects[0] = {&fresh, &health};
  runObjectSection();
  EXPECT_FALSE(health.visible);
  EXPECT_TRUE(fresh.visible);
  EXPECT_EQ(countQueued(204), 1);
  ASSERT_TRUE(vfx.effects);
  EXPECT_GE(std::count_if(vfx.effects->begin(), vfx.effects->end(),
                          [](const VfxEntry& e) { return e.sound == 229 || e.sound == 204; }),
            1)
      << "its explosions";
  runObjectSection();
  EXPECT_EQ(countQueued(204), 1) << "a machine bursts once";

  SlotMachine slot(kMachineSlotTen);
  slot.machineId = 31;
  slot.spinTime = gameClocks.gameClock - 1000;
  itemTables.itemCategoryTable[40] = 1;
  slotPrizes = {40};
  netSession.outgoingLines.clear();
  room.objects[0] = {&slot};
  runObjectSection();
  EXPECT_TRUE(slot.used);
  EXPECT_TRUE(sent("amaxo 31"));
  EXPECT_TRUE(slot.visible) << "the payout and the burst are sections apart";
  runObjectSection();
  EXPECT_FALSE(slot.visible);
  EXPECT_EQ(countQueued(204), 2);
  room.objects[0].clear();
}

// A client that has just joined is in the session state the co-op world runs
// in (9): its first use of a run machine makes it ready, the next one not.
TEST_F(PassesTest, AJoinedClientsFirstUseOfARunMachineMakesItReady) {
  platform_testing::Restore kept(netSession.syncPhase, netSession.outgoingLines, pendingUnitTexts,
                                 textTable.liveById[540], textTable.liveById[541]);
  RunMachineScene scene(*this, 2);
  Machine& machine = scene.machine;
  textTable.liveById[540] = u"ready";
  textTable.liveById[541] = u"not ready";
  netSession.syncPhase = 9;
  struct Step {
    const char* line;
    int phase;
    std::u16string text;
  };
  const Step steps[] = {{"r 0 1 0", 1, u"ready"}, {"r 0 0 0", 9, u"not ready"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.line);
    netSession.outgoingLines.clear();
    pendingUnitTexts.clear();
    machineRequest.set(&machine, 1, 2);
    runMachineRequest();
    EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{s.line});
    EXPECT_EQ(netSession.syncPhase, s.phase);
    ASSERT_EQ(pendingUnitTexts.size(), 1u);
    EXPECT_EQ(pendingUnitTexts[0].text, s.text);
    EXPECT_EQ(machineRequest.machine, nullptr);
  }
}

TEST_F(PassesTest, APartyRunStartedFromPageZeroStartsTheNextFrame) {
  const platform_testing::Restore<int, int, bool> kept{menuContainer.currentPage, options.confirmSetting,
                                                       currentLevel.levelTransition};
  addPlayer(5, 5);
  Machine machine(180, 51);
  const platform_testing::AtScopeEnd unrequested([] { machineRequest.clear(); });  // before the machine goes
  machineRequest.set(&machine, 1, 2);
  menuContainer.currentPage = 0;
  options.confirmSetting = 0;
  currentLevel.levelTransition = false;
  runMachineRequest();
  EXPECT_EQ(machineRequest.machine, &machine);  // made ready, not started
  EXPECT_FALSE(currentLevel.levelTransition);
  runMachineRequest();
  EXPECT_EQ(machineRequest.machine, nullptr);
  EXPECT_TRUE(currentLevel.levelTransition);
  EXPECT_EQ(playMode.gameMode, 0);
}

}  // namespace
