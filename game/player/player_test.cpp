#include "game/world/player.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/input_devices.h"
#include "game/core/sound_system.h"
#include "game/core/sound_tables.h"
#include "game/core/test_support.h"
#include "game/fx/fx_stand_ins.h"
#include "game/net/net_session.h"
#include "game/objects/attack_spawners.h"
#include "game/objects/blocks.h"
#include "game/objects/bullet.h"
#include "game/objects/objects_test_support.h"
#include "game/objects/world_objects.h"
#include "game/player/player_services.h"
#include "game/player/player_tuning.h"
#include "game/render/drawable.h"
#include "game/render/fx_catalogue.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/render/sprite_drawable.h"
#include "game/render/sprite_sheet.h"
#include "game/render/test_support.h"
#include "game/render/texture_loader.h"
#include "game/run/item_effects.h"
#include "game/run/machine_run_values.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/world/world_lists.h"
#include "platform/input/scripted_devices.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"
#include "platform/win32/message_box.h"
#include "platform/win32/test_folder.h"

namespace {

constexpr int kChargeLoop = 2, kSlideLoop = 1;

using zarn::testing::eventOf;

class PlayerSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    win32::setHeadless(true);
    zarn::testing::startRecordingSound(dir, {kChargeLoop, kSlideLoop});
    ASSERT_NE(SoundSystem::studio(), nullptr);
  }
  void TearDown() override { SoundSystem::resetState(); }
  std::vector<audio::Call> callsOf(const std::string& action) const {
    std::vector<audio::Call> out;
    for (const auto& c : SoundSystem::studio()->calls())
      if (c.action == action) out.push_back(c);
    return out;
  }

  win32::testing::TestFolder dir;
  zarn::testing::LogCapture log;
  b2World world{b2Vec2(0, -9.8f)};
};

TEST_F(PlayerSounds, TheHurtSoundIsTheOneTheWorldUpdateChose) {
  sPlayer p;
  hurtSound = 220;
  p.playHurtSound();
  hurtSound = 0;
  p.playHurtSound();  // none chosen: nothing plays
  int hurt = 0;
  for (const SoundRequest& r : SoundSystem::queued()) hurt += r.index == 220 ? 1 : 0;
  EXPECT_EQ(hurt, 1);
  EXPECT_EQ(SoundSystem::queued().size(), 1u);
}

TEST_F(PlayerSounds, EachPlayerMovesItsOwnLoopsAndStopsThemWhenDeleted) {
  auto first = std::make_unique<sPlayer>(&world, 8, 12, 0.1f, 1, -1, 0);
  auto second = std::make_unique<sPlayer>(&world, 20, 5, 0.1f, 1, -1, 1);
  const auto charge = first->startLoopSound(kChargeLoop);
  const auto slide = second->startLoopSound(kSlideLoop);
  EXPECT_EQ(SoundSystem::positionalSounds().size(), 2u);

  first->chargeTime = 1500;
  second->setPosition(b2Vec2(21, 6));
  SoundSystem::studio()->clearCalls();
  first->updateLoopSounds();
  second->updateLoopSounds();
  const auto moves = callsOf("set3DAttributes");
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].target, eventOf(kChargeLoop));
  EXPECT_FLOAT_EQ(moves[0].position.x, 8);
  EXPECT_FLOAT_EQ(moves[0].position.y, 12);
  EXPECT_EQ(moves[1].target, eventOf(kSlideLoop));
  EXPECT_FLOAT_EQ(moves[1].position.x, 21);
  EXPECT_FLOAT_EQ(moves[1].position.y, 6);
  const auto params = callsOf("setParameter");
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(params[0].name, "weaponCharge");
  EXPECT_FLOAT_EQ(params[0].value, 1.5f);
  EXPECT_FLOAT_EQ(params[1].value, 0);

  // A stopped loop is no longer moved; the other player's loop is untouched.
  EXPECT_TRUE(first->stopLoopSound(charge));
  EXPECT_FALSE(first->stopLoopSound(slide));  // not its sound
  EXPECT_TRUE(isSoundPlaying(slide));
  SoundSystem::studio()->clearCalls();
  first->updateLoopSounds();
  EXPECT_TRUE(callsOf("set3DAttributes").empty());

  second.reset();
  EXPECT_FALSE(isSoundPlaying(slide));
  EXPECT_TRUE(SoundSystem::positionalSounds().empty());
}

TEST(Player, IsBuiltAsTheFrameAsksAndKeepsItsPlace) {
  b2World world(b2Vec2(0, -9.8f));
  sPlayer p(&world, 8, 12, 0.1f, 1, -1, 4);
  EXPECT_EQ(p.kind, 3);
  EXPECT_EQ(p.character, 4);
  EXPECT_EQ(p.pendingSwapCharacter, 6);
  EXPECT_FLOAT_EQ(p.getPosition().x, 8);
  EXPECT_FLOAT_EQ(p.getPosition().y, 12);
  ASSERT_NE(p.getBody(), nullptr);
  EXPECT_EQ(bodyObject(p.getBody()), &p);
  sPlayer bodiless(nullptr, 3, 4, 0.1f, 1, -1, 0);
  EXPECT_FLOAT_EQ(bodiless.getPosition().x, 3);
  EXPECT_EQ(bodiless.getBody(), nullptr);
}

TEST(Player, TheLowHealthBonusNeedsItsFlagAndAQuarterOfTheHealth) {
  struct Case {
    bool flag;
    std::int64_t hp, maxHp;
    bool raised;
  } cases[] = {{true, 250, 1000, true},
               {true, 251, 1000, false},
               {false, 100, 1000, false},
               {true, 250, 1003, true}};  // 1003 / 4 is 250
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    sPlayer p(nullptr, 0, 0, 0.1f, 1, -1, 0);
    p.setMaxHpRaw(c.maxHp);
    p.setHp(c.hp);
    p.lowHealthBonus = c.flag;
    p.bonusStats = {10, 20, 30, 40};
    p.applyLowHealthBonus();
    p.collectStats();  // the stat line shows the bonus stats
    EXPECT_EQ(p.statLine.bonusStats, c.raised ? (std::array<std::int64_t, 4>{13, 23, 34, 44})
                                              : (std::array<std::int64_t, 4>{10, 20, 30, 40}));
  }
}

// A floor of terrain whose top is y 0, from x -50 to 50, and a player
// standing on it at x 0, built as the game builds one.
class PlayerOnFloor : public ::testing::Test {
 protected:
  void SetUp() override {
    gameClocks.gameClock = 0;
    currentLevel.levelStage = 0;
    currentLevel.levelNumber = 1;
    b2BodyDef def;
    def.position.Set(0, -0.5f);
    floor = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(50, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    addFixture(floor, fixture, -1, 0x10, 0x1 | 0x2);
    player = std::make_unique<sPlayer>(&world, 0, playerTuning.halfHeight + 0.05f, 0.1f, 1, -1, 0);
    player->setup();
    player->setCharacter(0, 0, 0);
    steps(10);
  }
  void TearDown() override {
    player.reset();
    currentLevel.levelStage = 12;
    currentLevel.levelNumber = -1;
  }
  // Frames of 1/60 s: physics, then the player's update with its controls.
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      world.Step(1 / 60.0f, 4, 3);
      gameClocks.gameClock += 1000 / 60.0;
      player->update(gameClocks.gameClock);
      // What is held now was held before in the next frame.
      Controls& c = player->controls;
      for (const auto& [now, before] : {std::pair{0, 1}, {2, 3}, {14, 15}, {16, 17}})
        c.fields[before] = c.fields[now];
    }
  }
  void hold(int field, bool down) { player->controls.fields[field] = down; }

  b2World world{b2Vec2(0, -9.8f)};
  b2Body* floor = nullptr;
  std::unique_ptr<sPlayer> player;
};

TEST_F(PlayerOnFloor, HasItsBodyFeetAndSensorAndStandsStill) {
  std::vector<int> kinds;
  for (const b2Fixture* f = player->getBody()->GetFixtureList(); f; f = f->GetNext())
    kinds.push_back(fixtureKind(f));
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<int>{kPlayerBodyFixture, kPlayerSensorFixture, kPlayerFeetFixture,
                                     kPlayerPushFixture}));
  EXPECT_TRUE(player->onGround);
  EXPECT_TRUE(feetOnGround(*player));
  EXPECT_NEAR(player->y(), playerTuning.halfHeight, 0.05);
  EXPECT_FALSE(player->isRunning());
  EXPECT_EQ(player->animationIndex, kAnimIdle);
  EXPECT_TRUE(player->isFlipped());  // a new player faces right
}

// A drawable that remembers the animation numbers it was asked to play.
class NumberedDrawable : public spineDraw::GameDrawable {
 public:
  std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<NumberedDrawable>(*this); }
  bool playAnimationIndex(int number, bool, unsigned) override {
    played.push_back(number);
    return true;
  }
  std::vector<int> played;
};

// A level start rebuilds its players where they stand: the new drawable
// plays the state they are in (else a player that stays standing shows no
// frame until it moves), and only that once.
TEST_F(PlayerOnFloor, ARebuiltStandingPlayersNewDrawablePlaysItsState) {
  const platform_testing::AtScopeEnd cleanUp([] { fxRegistry.prototypes[424].reset(); });
  fxRegistry.prototypes[424] = std::make_unique<NumberedDrawable>();
  ASSERT_EQ(player->animationIndex, kAnimIdle);
  player->setCharacter(0, 1, 0);
  ASSERT_TRUE(player->drawable);
  const auto& drawable = static_cast<const NumberedDrawable&>(*player->drawable);
  EXPECT_EQ(drawable.played, std::vector<int>{kAnimIdle});
  EXPECT_EQ(player->animationIndex, kAnimIdle);
  steps(10);
  EXPECT_EQ(drawable.played, std::vector<int>{kAnimIdle});
}

// The stand-in figures of the sheet characters (their bodies and the
// overlays and legs drawn with them) stand on the floor: the lowest row of
// the drawn frame lies within a screen pixel (a 32nd of a tile at the
// default zoom) of the floor's top, whatever the state and the facing.
TEST_F(PlayerOnFloor, TheStandInFiguresFeetTouchTheFloor) {
  const render_testing::StandInFrames frames([&] { player->drawable.reset(); });
  writeFxStandIns(std::filesystem::current_path());
  ASSERT_TRUE(player->onGround);
  const float floorTop = 0;
  for (const int fx : {424, 425, 426, 430, 433, 438, 441, 442, 445}) {
    SCOPED_TRACE(fx);
    const std::string base = "data/spriteexports/" + fxCatalogueRow(fx)->asset;
    auto art = std::make_unique<spineDraw::SpriteDrawable>(base + ".xml", base + ".png", true);
    ASSERT_FALSE(spriteSheets.spriteMap[art->objectName].empty());
    const std::string state = spriteSheets.spriteMap[art->objectName].begin()->first;
    ASSERT_TRUE(art->playAnimation(state, false));
    art->neverCull = true;
    auto* sheet = art.get();
    player->drawable = std::move(art);
    for (const bool right : {true, false}) {
      player->facing = right ? 3.14159265f : 0;
      // The figure draws straight away, not batched: its quad is the last one made.
      for (Vertex& v : spineDraw::quadBatching.quadScratch) v.y = 1e9f;
      player->draw(gameClocks.gameClock, 1);
      float lowest = 1e9f;
      for (const Vertex& v : spineDraw::quadBatching.quadScratch) lowest = std::min(lowest, v.y);
      ASSERT_LT(lowest, 1e8f) << "nothing drawn of " << sheet->objectName;
      EXPECT_NEAR(lowest, floorTop, 1.0f / 32) << "standing at " << player->y();
    }
  }
}

// A rebuilt player starts its character afresh: nothing held, full health
// and energy, a body of new fixtures (the old ones' marks are gone).
TEST_F(PlayerOnFloor, AScheduledSwapRebuildsTheCharacterAtTheSwapPointWhenDue) {
  const auto wear = [this] {
    player->items = {400};
    player->hp = 1000, player->energy = 500;
    for (b2Fixture* f = player->body->GetFixtureList(); f; f = f->GetNext()) f->SetFriction(7);
  };
  const auto markedFixtures = [this] {
    int n = 0;
    for (const b2Fixture* f = player->body->GetFixtureList(); f; f = f->GetNext()) n += f->GetFriction() == 7;
    return n;
  };
  player->character = 2;
  wear();
  player->startCharacterSwap(0, 10, 3);
  steps(50);  // about 833 ms: not yet
  EXPECT_EQ(player->character, 2);
  EXPECT_EQ(player->pendingSwapCharacter, 0);
  EXPECT_EQ(player->items, std::vector<int>{400});
  steps(10);
  EXPECT_EQ(player->character, 0);
  EXPECT_EQ(player->builtCharacter, 0);
  EXPECT_TRUE(player->items.empty());
  EXPECT_EQ(player->hp, kPlayerBaseHealth);
  EXPECT_EQ(player->maxHp, kPlayerBaseHealth);
  EXPECT_EQ(player->energy, kPlayerBaseEnergy);
  EXPECT_EQ(player->maxEnergy, kPlayerBaseEnergy);
  ASSERT_NE(player->body->GetFixtureList(), nullptr);
  EXPECT_EQ(markedFixtures(), 0) << "the body kept its old fixtures";
  EXPECT_EQ(player->pendingSwapCharacter, 6);
  EXPECT_NEAR(player->x(), 10, 0.5f);
  wear();
  steps(10);  // once only
  EXPECT_EQ(player->items, std::vector<int>{400});
  EXPECT_GT(markedFixtures(), 0);
}

TEST_F(PlayerOnFloor, AFallBelowTheRoomPullsTheLocalPlayerBackToItsSafePoint) {
  player->returnPoint = b2Vec2(-5, 2);
  player->setPosition(b2Vec2(20, -30));
  player->rescueFall();
  EXPECT_EQ(player->status, 11);  // pulled
  EXPECT_EQ(player->pullTo, b2Vec2(-5, 2));
  player->returnPoint = b2Vec2(7, 2);
  player->rescueFall();  // already pulled: the pull goes on as it was
  EXPECT_EQ(player->pullTo, b2Vec2(-5, 2));

  sPlayer remote(&world, 20, -30, 0.1f, 1, -1, 1);
  remote.local = false;
  remote.rescueFall();
  EXPECT_NE(remote.status, 11);
}

TEST_F(PlayerOnFloor, StandsOnEverySolidCategoryAndFallsThroughOthers) {
  // Plain terrain, a drop-through wall and a room seal (a chunk's terrain
  // boxes are seals) hold the player up; a shot's category does not.
  const struct {
    std::uint32_t category;
    bool holds;
  } cases[] = {{0x10, true}, {0x400, true}, {0x800, true}, {0x8, false}};
  world.SetContactFilter(&worldLists.contactFilter);  // the game's 32-bit filter words
  for (const auto& c : cases) {
    SCOPED_TRACE(c.category);
    setFixtureFilter(floor->GetFixtureList(), c.category, 0xFFFFFFFF, 0);
    player->setPosition(b2Vec2(0, 2));
    player->setVelocity(b2Vec2(0, 0));
    steps(60);
    if (c.holds) {
      EXPECT_TRUE(player->onGround);
      EXPECT_NEAR(player->y(), playerTuning.halfHeight, 0.05);
    } else {
      EXPECT_FALSE(player->onGround);
      EXPECT_LT(player->y(), 0);
    }
  }
}

// The ledges that climb a piece and the ladders between stacked rooms are
// drop-through ledges a standing jump's height apart, counted in whole
// tiles from the tuning: the player jumps up through one that high over its
// floor and stands on it.
TEST_F(PlayerOnFloor, AStandingJumpLandsOnADropThroughLedgeAsHighAsTheJumpClimbs) {
  const platform_testing::Restore<b2World*> keepWorld(physicsWorld);
  physicsWorld = &world;
  world.SetContactListener(&worldLists.contactListener);
  const platform_testing::AtScopeEnd unhook([this] { world.SetContactListener(nullptr); });
  const float top = std::floor(static_cast<float>(jumpHeight(playerTuning)));
  ASSERT_GE(top, 2.0f);
  // The one-way bit that a chunk's ledge entries give their polygon.
  sPolygon ledge(0x40000000, objects_testing::rect(-2, top - 1, 4, 1));
  ASSERT_TRUE(ledge.body);
  hold(16, true);
  steps(90);
  EXPECT_TRUE(player->onGround);
  EXPECT_NEAR(player->y(), top + playerTuning.halfHeight, 0.05f);
}

TEST_F(PlayerOnFloor, APullEndsWithThePlayerAtItsTarget) {
  player->startPull(player->x(), player->y(), 12, 6, false, 0);
  EXPECT_EQ(player->status, 11);
  steps(12);  // 200 ms: still on its way
  EXPECT_NE(player->status, 0);
  EXPECT_NEAR(player->x(), 0, 0.05);
  steps(24);  // past 500 ms: released at the target
  EXPECT_EQ(player->status, 0);
  EXPECT_NEAR(player->x(), 12, 0.05);
  EXPECT_GT(player->y(), 5);
  EXPECT_GT(player->getBody()->GetGravityScale(), 0) << "falls again";
}

TEST_F(PlayerOnFloor, RunsBothWaysFacingItsDirection) {
  hold(Controls::kRight, true);
  steps(30);
  EXPECT_FLOAT_EQ(player->velocity().x, playerTuning.runSpeed);
  EXPECT_NEAR(player->x(), playerTuning.runSpeed * 0.5f, 0.3f);
  EXPECT_TRUE(player->isRunning());
  EXPECT_TRUE(player->isFlipped());  // facing right mirrors the art, which faces left
  hold(Controls::kRight, false);
  hold(Controls::kLeft, true);
  steps(2);
  EXPECT_FLOAT_EQ(player->velocity().x, -playerTuning.runSpeed);
  EXPECT_FALSE(player->isFlipped());
  hold(Controls::kLeft, false);
  steps(2);
  EXPECT_FLOAT_EQ(player->velocity().x, 0);
  EXPECT_FALSE(player->isRunning());
  EXPECT_FALSE(player->isFlipped());  // it keeps facing the way it last moved
  EXPECT_TRUE(player->onGround);
}

TEST_F(PlayerOnFloor, JumpsAboutThreeTilesAndLandsAgain) {
  const float start = player->y();
  hold(16, true);
  steps(1);
  EXPECT_FALSE(player->onGround);
  EXPECT_EQ(player->animationIndex, kAnimJump);
  float top = start;
  for (int i = 0; i < 90; ++i) {
    steps(1);
    top = std::max(top, player->y());
  }
  EXPECT_NEAR(top - start, jumpHeight(playerTuning), 0.35f);
  EXPECT_GT(top - start, 3.0f);
  EXPECT_TRUE(player->onGround);
  EXPECT_NEAR(player->y(), start, 0.05f);
  // Holding the button does not jump again; a new press does.
  steps(5);
  EXPECT_TRUE(player->onGround);
  hold(16, false);
  steps(1);
  hold(16, true);
  steps(1);
  EXPECT_FALSE(player->onGround);
}

TEST_F(PlayerOnFloor, LettingGoOfJumpEarlyCutsTheJumpShort) {
  const float start = player->y();
  hold(16, true);
  steps(3);
  hold(16, false);
  float top = start;
  for (int i = 0; i < 60; ++i) {
    steps(1);
    top = std::max(top, player->y());
  }
  EXPECT_LT(top - start, 1.6f);
}

TEST_F(PlayerOnFloor, AirJumpsComeFromAurasAndFromTheCharacter) {
  const auto jumpPress = [&] {
    hold(16, false);
    steps(1);
    hold(16, true);
    steps(1);
  };
  hold(16, true);
  steps(10);
  const float v0 = player->velocity().y;
  jumpPress();
  EXPECT_LT(player->velocity().y, v0);  // character 0 has no air jump of its own
  player->touchCloudAura(7);            // in the air: one air jump
  EXPECT_EQ(player->airJumpsGranted, 1);
  jumpPress();
  EXPECT_NEAR(player->velocity().y, playerTuning.jumpSpeed, 0.5f);
  EXPECT_EQ(player->airJumpsGranted, 0);
  player->touchCloudAura(7);  // the same aura while the jump stays held grants nothing
  EXPECT_EQ(player->airJumpsGranted, 0);
  player->touchCloudAura(8);
  EXPECT_EQ(player->airJumpsGranted, 1);
  EXPECT_EQ(player->rememberedAura, 8);
  jumpPress();
  EXPECT_EQ(player->airJumpsGranted, 0);

  player->setCharacter(1, 0, 0);  // a character with an air jump of its own
  hold(16, false);
  steps(90);
  ASSERT_TRUE(player->onGround);
  EXPECT_EQ(player->rememberedAura, 0);
  hold(16, true);
  steps(10);
  jumpPress();
  EXPECT_NEAR(player->velocity().y, playerTuning.jumpSpeed, 0.5f);
  EXPECT_EQ(player->extraJumpsLeft, 0);
}

TEST_F(PlayerOnFloor, RidesAMovingPlatformAndFallsNoFasterThanItsCap) {
  b2BodyDef def;
  def.type = b2_kinematicBody;
  def.position.Set(10, 4.5f);
  b2Body* platform = world.CreateBody(&def);
  b2PolygonShape box;
  box.SetAsBox(2, 0.5f);
  b2FixtureDef fixture;
  fixture.shape = &box;
  addFixture(platform, fixture, -1, 0x10, 0x2);
  platform->SetLinearVelocity(b2Vec2(3, 0));
  player->setPosition(b2Vec2(10, 5 + playerTuning.halfHeight + 0.05f));
  steps(30);
  EXPECT_TRUE(player->onGround);
  EXPECT_NEAR(player->velocity().x, 3, 0.01);
  EXPECT_NEAR(player->x() - platform->GetPosition().x, 0, 0.3);

  player->setPosition(b2Vec2(-30, 400));
  steps(240);
  EXPECT_GE(player->velocity().y, -playerTuning.maxFallSpeed - 0.01f);
}

TEST_F(PlayerOnFloor, ItsAttackHitsAUnitInFrontOnceAndNotOneBehind) {
  struct Target : sUnit {
    using sUnit::sUnit;
    void draw(double, int) override {}
    void setup() override {}
  };
  Target front(&world, b2_staticBody, 1.2f, playerTuning.halfHeight, 1, 1);
  Target behind(&world, b2_staticBody, -1.2f, playerTuning.halfHeight, 1, 1);
  for (sUnit* u : {&front, &behind}) u->hp = u->maxHp = 50000;
  buildWeaponHitboxTables();
  ASSERT_FALSE(weaponHitboxes(0).empty());
  EXPECT_STREQ(weaponHitboxes(0)[0].bone, "beamSaber");
  EXPECT_STREQ(weaponHitboxes(0)[0].box, "slashABox");
  EXPECT_EQ(&weaponHitboxes(99), &weaponHitboxes(0));
  const platform_testing::AtScopeEnd cleanUp([] {
    newEffects.clear();
    worldLists.effectsFront.clear();
  });
  player->controls.fields[Controls::kAttack] = true;
  handlePlayerInput(*player);
  EXPECT_TRUE(player->attacking);
  // The swing's slash over the box it strikes, in front: the peer is sent it
  // with the frame's new effects.
  std::vector<std::string> lines;
  worldLists.mergePending(&lines);
  const b2Vec2 at = player->getPosition();
  char slash[64];
  std::snprintf(slash, sizeof slash, "fxc %04d %04d 0001 0007 0000 ", static_cast<int>((at.x + 1.2f) * 100),
                static_cast<int>((at.y + 0.2f) * 100));
  EXPECT_EQ(lines, std::vector<std::string>{slash});
  steps(5);  // the hitbox stays out for several frames
  EXPECT_EQ(front.hp, 50000 - kPlayerAttackPower);
  EXPECT_EQ(behind.hp, 50000);
  steps(30);
  EXPECT_FALSE(player->attacking);
}

TEST_F(PlayerOnFloor, TheFireButtonShootsAimsChargesAndASecondPressSetsOffTheWaitingShot) {
  const auto shots = [] { return worldLists.playerShots.views(); };
  const auto clear = [] {
    worldLists.playerShots.clear();
    worldLists.effectsFront.clear();
  };
  player->currentWeapon = 151;
  hold(Controls::kSlot1, true);
  handlePlayerInput(*player);
  ASSERT_EQ(shots().size(), 1u);
  sBullet* waiting = shots()[0];
  EXPECT_EQ(waiting->kind, 151);
  EXPECT_FALSE(waiting->triggered);
  EXPECT_EQ(playerShooting(*player, 0), 0);  // no new shot: the waiting one goes off
  EXPECT_TRUE(waiting->triggered);
  EXPECT_EQ(shots().size(), 1u);
  clear();

  player->currentWeapon = 14;
  hold(Controls::kUp, true);
  EXPECT_EQ(playerShooting(*player, 0), 1);
  ASSERT_EQ(shots().size(), 1u);
  EXPECT_NEAR(shots()[0]->velocity().x, 0, 1e-3f);  // aimed up
  EXPECT_GT(std::abs(shots()[0]->velocity().y), 1);
  EXPECT_FALSE(shots()[0]->powered);
  hold(Controls::kUp, false);
  clear();
  EXPECT_EQ(playerShooting(*player, 2), 1);
  ASSERT_EQ(shots().size(), 1u);
  EXPECT_TRUE(shots()[0]->powered);
  clear();
}

TEST_F(PlayerOnFloor, HeldFireChargesTheWeaponAndLettingGoFiresItCharged) {
  const auto clear = [] {
    worldLists.playerShots.clear();
    worldLists.effectsFront.clear();
  };
  Controls& c = player->controls;
  const auto frame = [&](bool down) {
    c.fields[Controls::kSlot1] = down;
    handlePlayerInput(*player);
    c.fields[Controls::kSlot1Before] = down;
    gameClocks.gameClock += gameClocks.frameStep;
  };
  player->currentWeapon = 14;
  frame(true);  // the press fires a plain shot
  ASSERT_EQ(worldLists.playerShots.size(), 1u);
  EXPECT_FALSE(worldLists.playerShots[0]->powered);
  EXPECT_EQ(player->chargeTime, 0);
  const int held = static_cast<int>(std::ceil(2000 / gameClocks.frameStep));
  for (int i = 0; i < held; ++i) frame(true);
  EXPECT_DOUBLE_EQ(player->chargeTime,
                   held * gameClocks.frameStep);  // what the loop sounds' "weaponCharge" reads
  frame(false);
  ASSERT_EQ(worldLists.playerShots.size(), 2u);
  EXPECT_TRUE(worldLists.playerShots[1]->powered);
  EXPECT_EQ(worldLists.playerShots[1]->kind, 29);  // the fully charged shot
  EXPECT_EQ(player->chargeTime, 0);
  clear();

  // A short hold lets go of nothing: only its press fired.
  gameClocks.gameClock += 1000;  // past the charged shot's next-shot time
  frame(true);
  for (int i = 0; i < 10; ++i) frame(true);
  frame(false);
  EXPECT_EQ(worldLists.playerShots.size(), 1u);
  EXPECT_EQ(player->chargeTime, 0);
  clear();
}

TEST_F(PlayerOnFloor, TheChargeLevelFollowsTheWeaponsTwoChargeTimes) {
  const platform_testing::AtScopeEnd cleanUp([&] { player->chargeTime = 0; });
  const struct {
    int weapon, augment;
    double held;
    int level;
  } cases[] = {
      {156, 0, 999, 0},    {156, 0, 1000, 1},   {156, 0, 2000, 2}, {156, 176, 1999, 0},
      {156, 176, 2000, 1}, {156, 176, 3000, 2}, {160, 0, 1000, 1}, {160, 0, 3999, 1},
      {160, 0, 4000, 2},   {14, 0, 1999, 0},    {14, 0, 2000, 2},  {0, 0, 9000, 0},
  };
  for (const auto& k : cases) {
    player->currentWeapon = k.weapon;
    player->equippedWeapons = {k.weapon, 0, 0};
    player->equippedAugments = {k.augment, 0, 0};
    player->chargeTime = k.held;
    EXPECT_EQ(weaponChargeLevel(*player), k.level) << k.weapon << " " << k.augment << " " << k.held;
  }
}

TEST_F(PlayerOnFloor, AimedBeamsLieAlongTheirAngleAndKeepTheirPlaceInTheVolley) {
  // The beams' sheet: a drawable that remembers its root value.
  const platform_testing::AtScopeEnd cleanUp([&] {
    worldLists.playerShots.clear();
    worldLists.effectsFront.clear();
    player->inventory.clear();
    fxRegistry.prototypes[83].reset();
  });
  fxRegistry.prototypes[83] = std::make_unique<objects_testing::NamedDrawable>();
  player->inventory.push_back({24, true});  // a beam up and a beam down with each shot
  player->currentWeapon = 14;
  hold(Controls::kUp, true);
  EXPECT_EQ(playerShooting(*player, 0), 3);
  hold(Controls::kUp, false);
  const sBullet *upBeam = nullptr, *downBeam = nullptr;
  for (const sBullet* b : worldLists.playerShots) {
    if (b->kind == 75) upBeam = b;
    if (b->kind == 77) downBeam = b;
  }
  ASSERT_TRUE(upBeam && downBeam);
  // Turned up as a whole: the two beams still leave apart.
  EXPECT_GT((upBeam->velocity() - downBeam->velocity()).Length(), 1.0f);
  for (const sBullet* b : {upBeam, downBeam}) {
    ASSERT_TRUE(b->drawable);
    const float a = -(b->angle + 180);
    EXPECT_FLOAT_EQ(static_cast<const objects_testing::NamedDrawable&>(*b->drawable).root, a) << b->kind;
    EXPECT_NEAR(b->body->GetAngle(), a * 3.14159265f / 180, 1e-4f) << b->kind;
  }
}

// Kunai thrown with the fire button, each a fresh press: while the next
// follows within the rest of the last, the volley widens up to a spread of
// 30 degrees either side; after a longer rest each kunai flies within the
// start's 6 degrees of straight ahead again, however wide the last ones
// flew.
TEST_F(PlayerOnFloor, TheKunaiSpreadWidensWhileThrownAndStartsNarrowAgainAfterARest) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    worldLists.playerShots.clear();
    worldLists.effectsFront.clear();
    netSession.outgoingLines.clear();
  });
  crt::srand(7);
  player->currentWeapon = 36;
  // One kunai a press; its angle from straight ahead, in degrees.
  const auto throwOne = [&] {
    worldLists.playerShots.clear();
    hold(Controls::kSlot1, true);
    handlePlayerInput(*player);
    hold(Controls::kSlot1, false);
    EXPECT_EQ(worldLists.playerShots.size(), 1u);
    if (worldLists.playerShots.empty()) return 0.0;
    const b2Vec2 v = worldLists.playerShots[0]->velocity();
    EXPECT_GT(v.x, 0);  // thrown the way the player faces
    return std::abs(std::atan2(v.y, v.x)) * 180 / 3.14159265358979;
  };
  const int interval = static_cast<int>(std::ceil(sBullet::kindValueA(36) / (1000 / 60.0))) + 1;
  const int rest = static_cast<int>(std::ceil(playerTuning.kunaiSpreadRest / gameClocks.frameStep)) + 1;
  ASSERT_LT(interval * gameClocks.frameStep, playerTuning.kunaiSpreadRest);
  double widest = 0;
  for (int i = 0; i < 12; ++i) {
    const double angle = throwOne();
    // Kunai i flies with the spread the i before it widened it to.
    EXPECT_LE(angle, 30 * std::min(0.2 * (i + 1), 1.0) + 1e-3) << i;
    if (i >= 4) widest = std::max(widest, angle);
    steps(interval);
  }
  EXPECT_GT(widest, 12) << "the spread never widened";
  for (int i = 0; i < 12; ++i) {
    steps(rest);
    EXPECT_LE(throwOne(), 6 + 1e-3) << "the spread kept after a rest, kunai " << i;
  }
}

// Power 186 keeps a melee attack from starting its special moves for the
// second it lasts, every time it is used: once it is over, a charged attack
// of weapon 48 starts the first special move again.
TEST_F(PlayerOnFloor, EachUseOfPower186HoldsOffTheMeleeSpecialMoveOnlyForItsSecond) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    worldLists.attackPoints.clear();
    netSession.outgoingLines.clear();
    SoundSystem::resetState();
  });
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    playerPower(*player, 186);
    EXPECT_TRUE(player->power186Active);
    steps(45);  // 750 ms in: the power still holds
    playerFire(*player, 48, 1);
    EXPECT_EQ(player->specialMove[0], 0);
    steps(20);  // past its second
    EXPECT_FALSE(player->power186Active);
    playerFire(*player, 48, 1);
    EXPECT_EQ(player->specialMove[0], player->facing == 0 ? 7 : 8);
    steps(30);  // the attack over
  }
}

// Scripted keyboards and pads, read by the players' input step.
class PlayerInput : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int p = 0; p < 2; ++p)
      for (int a = 0; a < KeyBindings::kActions; ++a)
        keyBindings.players[p][a] = {kDefaultKeyBindings[a][0], kDefaultKeyBindings[a][1]};
    openPauseMenu = [](sPlayer& p) { pausedBy = &p; };
    gameClocks.gameClock = 10000;
  }
  void TearDown() override {
    game.testPlatform().inputOverride = nullptr;
    players.clear();
    openPauseMenu = nullptr;
    pausedBy = nullptr;
  }
  // Installs the script with one pad connected, then reads the input of
  // script frame 2 (frame 1 gives the pad a previous state).
  void readFrameTwo(const std::string& lines) {
    auto scripted = std::make_unique<input::ScriptedDevices>();
    std::string error;
    ASSERT_TRUE(scripted->loadScript("0 pad 0 connect\n" + lines, error)) << error;
    scripted->update();
    devices = std::make_unique<InputDevices_DirectInput>(std::move(scripted));
    ASSERT_TRUE(devices->scanDevices());
    game.testPlatform().inputOverride = devices.get();
    devices->poll();
    devices->poll();
    readPlayerInput();
  }
  static inline sPlayer* pausedBy = nullptr;
  zarn::testing::CoreFolder game;
  std::unique_ptr<InputDevices_DirectInput> devices;
};

TEST_F(PlayerInput, KeysAndPadButtonsGiveThePlayersActions) {
  struct Case {
    const char* name;
    const char* script;
    int players;  // local players; the input is checked on the last one
    bool left, right, jump, attack, interact, pause;
  };
  const Case cases[] = {
      {"nothing", "", 1, false, false, false, false, false, false},
      {"left arrow", "2 key 203 down", 1, true, false, false, false, false, false},
      {"right arrow", "2 key 205 down", 1, false, true, false, false, false, false},
      {"space jumps", "2 key 57 down", 1, false, false, true, false, false, false},
      {"D attacks", "2 key 32 down", 1, false, false, false, true, false, false},
      {"up interacts", "2 key 200 down", 1, false, false, false, false, true, false},
      {"A, the activate key a prompt shows, interacts", "2 key 30 down", 1, false, false, false, false, true,
       false},
      {"A held since before is no fresh press", "1 key 30 down", 1, false, false, false, false, false, false},
      {"escape pauses", "2 key 1 down", 1, false, false, false, false, false, true},
      {"up held since before is no fresh press", "1 key 200 down", 1, false, false, false, false, false,
       false},
      {"stick left", "2 pad 0 stick left -30000 0", 1, true, false, false, false, false, false},
      {"small stick push is the dead zone", "2 pad 0 stick left 9000 0", 1, false, false, false, false, false,
       false},
      {"pad A jumps", "2 pad 0 A down", 1, false, false, true, false, false, false},
      {"pad X attacks", "2 pad 0 X down", 1, false, false, false, true, false, false},
      {"pad up interacts", "2 pad 0 DpadUp down", 1, false, false, false, false, true, false},
      {"pad B, the activate button, interacts", "2 pad 0 B down", 1, false, false, false, false, true, false},
      {"pad start pauses", "2 pad 0 Start down", 1, false, false, false, false, false, true},
      {"the second of two plays the pad", "2 pad 0 DpadRight down", 2, false, true, false, false, false,
       false},
      {"the second of two does not hear the keys", "2 key 205 down", 2, false, false, false, false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    players.clear();
    for (int i = 0; i < c.players; ++i) players.push_back(std::make_unique<sPlayer>())->setNumber(i);
    pausedBy = nullptr;
    readFrameTwo(std::string(c.script) + "\n");
    const sPlayer& p = *players.back();
    EXPECT_EQ(p.controls[Controls::kLeft], c.left);
    EXPECT_EQ(p.controls[Controls::kRight], c.right);
    EXPECT_EQ(p.controls[16] && !p.controls[17], c.jump);
    EXPECT_EQ(p.attacking, c.attack);
    EXPECT_EQ(p.interactPressed, c.interact);
    EXPECT_EQ(pausedBy == &p, c.pause);
    if (c.players == 2) {
      EXPECT_FALSE(players.front()->controls[Controls::kLeft]);
    }
  }
}

TEST_F(PlayerInput, RemoteAndAbsentPlayersReadNothingAndTheRightStickSteersTheLook) {
  sPlayer remote, absent, local;
  remote.local = false;
  absent.secondVisible = false;
  zarn::testing::showAll(players, &remote, &absent, &local);
  const platform_testing::AtScopeEnd shownOnly([] { players.letGo(); });
  cameraState.lookVelocity.SetZero();
  cameraState.lookHold = false;
  readFrameTwo("2 key 205 down\n2 pad 0 stick right 32767 0\n");
  EXPECT_FALSE(remote.controls[Controls::kRight]);
  EXPECT_FALSE(absent.controls[Controls::kRight]);
  EXPECT_TRUE(local.controls[Controls::kRight]);  // keyboard and the lone pad both
  EXPECT_GT(local.controls.rightStickX, 0.9f);
  local.update(gameClocks.gameClock);  // bodiless: only the look moves
  EXPECT_GT(cameraState.lookVelocity.x, 0.9f);
  cameraState.lookVelocity.SetZero();
}

TEST_F(PlayerInput, TheCycleKeyTurnsTheWeaponListOncePerPressAndTellsThePeer) {
  const platform_testing::Restore keep(netSession.role, netSession.outgoingLines);
  netSession.role = 2;  // a client: its player's lines reach the host
  struct Case {
    const char* name;
    const char* script;
    std::array<std::int32_t, 11> after;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"Tab brings the next weapon to the front", "2 key 15 down", {151, 160, 14}, {"cycl 1 0"}},
      {"Tab held since before does nothing", "1 key 15 down", {14, 151, 160}, {}},
      {"no key does nothing", "", {14, 151, 160}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sPlayer local;
    local.setNumber(1);
    local.weaponSlots = {14, 151, 160};
    zarn::testing::showAll(players, &local);
    const platform_testing::AtScopeEnd shownOnly([] { players.letGo(); });
    netSession.outgoingLines.clear();
    readFrameTwo(std::string(c.script) + "\n");
    EXPECT_EQ(local.weaponSlots, c.after);
    EXPECT_EQ(netSession.outgoingLines, c.sent);
  }
}

TEST(PlayerWeapons, TheCycleTurnsOnlyTheUsedEntriesOfTheWheel) {
  struct Case {
    std::array<std::int32_t, 11> before, next, previous;
  };
  const Case cases[] = {
      {{14, 151, 160}, {151, 160, 14}, {160, 14, 151}},
      {{14}, {14}, {14}},  // one weapon: nothing to turn
      {{}, {}, {}},
      // Only the leading used entries turn: a gap ends them.
      {{14, 151, 0, 160}, {151, 14, 0, 160}, {151, 14, 0, 160}},
      // At most the wheel's eight; entries past it stay.
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
       {2, 3, 4, 5, 6, 7, 8, 1, 9, 10, 11},
       {8, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}},
  };
  for (const Case& c : cases) {
    sPlayer p;
    p.weaponSlots = c.before;
    p.nextWeapon();
    EXPECT_EQ(p.weaponSlots, c.next);
    p.weaponSlots = c.before;
    p.previousWeapon();
    EXPECT_EQ(p.weaponSlots, c.previous);
  }
}

// Hits on a player (in thousandths of a point) and what is left of it.
TEST(PlayerDamage, HitsAsTheRulesReduceThem) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    currentLevel.levelStage = 12;
    currentLevel.levelNumber = -1;
  });
  struct Case {
    const char* name;
    std::int64_t amount;
    std::function<void(sPlayer&)> arrange;
    std::int64_t hpAfter;
    int shown;
  };
  const Case cases[] = {
      {"a plain hit", 5000, [](sPlayer&) {}, 95000, 5},
      {"invulnerable", 5000, [](sPlayer& p) { p.invulnerable = true; }, 100000, 0},
      {"status 9 shields it", 5000, [](sPlayer& p) { p.status = 9; }, 100000, 0},
      {"the boss is beaten (stage 9)", 5000, [](sPlayer&) { currentLevel.levelStage = 9; }, 100000, 0},
      {"half damage, kept in whole points", 5000, [](sPlayer& p) { p.damageReduction = 0.5f; }, 97000, 2},
      {"a curse doubles it", 5000, [](sPlayer& p) { p.doubleDamageTaken = true; }, 90000, 10},
      {"in the hub below half health", 5000,
       [](sPlayer& p) {
         currentLevel.levelNumber = 0;
         p.hp = 40000;
       },
       40000, 5},
      {"a lethal hit", 150000, [](sPlayer&) {}, -50000, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    currentLevel.levelStage = 0;
    currentLevel.levelNumber = 1;
    sPlayer p;
    p.hp = p.maxHp = 100000;  // room for every case's hit
    c.arrange(p);
    p.applyHit(c.amount, true, true, false);
    EXPECT_EQ(p.hp, c.hpAfter);
    EXPECT_EQ(p.shownDamage, c.shown);
    EXPECT_EQ(p.isAlive(), true);  // going down is the frame's: a player at 0 is knocked out there
  }
}

// What a player takes from a pickup it touches, by the pickup's item and state.
// The pickup path gives the run its item effects: a taken item that raises
// the enemies raises them for this player only.
TEST(PlayerPickups, ATakenItemsRunEffectReachesThePlayersRunValues) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    machineRunValues = {};
    itemTables.itemCategoryTable.fill(0);
  });
  buildPickupKinds();
  gameClocks.gameClock = 1000;
  sPlayer taker, other;
  Pickup pickup(nullptr, kItemMoreEnemies, 0, 0);
  EXPECT_EQ(taker.collectPickup(pickup, false, 0, 0, 0).resultCode, 1);
  EXPECT_EQ(taker.extraEnemies, 3);
  EXPECT_EQ(other.extraEnemies, 0);
  taker.pickUpItem(kItemSlotLuck);
  EXPECT_TRUE(machineRunValues.slotLuck);
}

TEST(PlayerPickups, TakesWhatItMayAndPaysForIt) {
  struct Case {
    const char* name;
    int item;
    std::function<void(Pickup&)> arrange;
    bool client;
    int result;  // 0 not taken, 14 the host decides
    std::int64_t hp, energy;
    std::vector<int> items;
    std::int32_t currencyLeft;
  };
  const Case cases[] = {
      {"small health", 1, [](Pickup&) {}, false, 1, 51000, 50000, {}, 20},
      {"big health", 2, [](Pickup&) {}, false, 1, 53000, 50000, {}, 20},
      {"small energy", 3, [](Pickup&) {}, false, 1, 50000, 52000, {}, 20},
      {"big energy", 4, [](Pickup&) {}, false, 1, 50000, 55000, {}, 20},
      {"an item goes to the inventory", 20, [](Pickup&) {}, false, 1, 50000, 50000, {20}, 20},
      // The category the pickup kinds give: a general item is held, the
      // armour drop is a basic pickup.
      {"a general item is held", 400, [](Pickup&) {}, false, 1, 50000, 50000, {400}, 20},
      {"the armour drop is basic", 851, [](Pickup&) {}, false, 1, 50000, 50000, {}, 20},
      {"a priced item is paid for", 160, [](Pickup& p) { p.setPrice(15); }, false, 1, 50000, 50000, {160}, 5},
      {"too dear", 160, [](Pickup& p) { p.setPrice(25); }, false, 0, 50000, 50000, {}, 20},
      {"reserved for the other player",
       1,
       [](Pickup& p) { p.setReservedFor(1); },
       false,
       0,
       50000,
       50000,
       {},
       20},
      {"reserved for this player", 1, [](Pickup& p) { p.setReservedFor(0); }, false, 1, 51000, 50000, {}, 20},
      {"reserved for anyone", 1, [](Pickup& p) { p.setReservedFor(9999); }, false, 1, 51000, 50000, {}, 20},
      {"not collectable yet", 1, [](Pickup& p) { p.collectableAt = 1e9; }, false, 0, 50000, 50000, {}, 20},
      {"already taken", 1, [](Pickup& p) { p.dead = true; }, false, 0, 50000, 50000, {}, 20},
      {"a client asks the host", 1, [](Pickup&) {}, true, 14, 50000, 50000, {}, 20},
  };
  buildPickupKinds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gameClocks.gameClock = 1000;
    runCounters[4].set(20);
    runMarks.currencyFloor = 0;
    sPlayer p;
    p.setNumber(0);
    p.maxHp = p.maxEnergy = 100000;  // so that the pickups' gains are not capped
    p.hp = p.energy = 50000;
    Pickup pickup(nullptr, c.item, 0, 0);
    c.arrange(pickup);
    const bool wasDead = pickup.dead;
    const PickupOutcome out = p.collectPickup(pickup, c.client, 0, 0, 0);
    EXPECT_EQ(out.itemId, c.item);
    EXPECT_EQ(out.resultCode, c.result);
    EXPECT_EQ(p.hp, c.hp);
    EXPECT_EQ(p.energy, c.energy);
    EXPECT_EQ(p.items, c.items);
    EXPECT_EQ(runCounters[4].value(), c.currencyLeft);
    EXPECT_EQ(pickup.dead, wasDead || (c.result != 0 && c.result != 14));
    if (c.client) {
      EXPECT_EQ(p.pendingPickups, std::vector<int>{pickup.pickupId});
    }
  }
  itemTables.itemCategoryTable.fill(0);
  runCounters[4].set(0);
}

// A start item: a pool item the player does not hold, drawn with rand, so the
// rolls move the shared random sequence on.
TEST(PlayerStartItems, RollsAPoolItemThePlayerLacksAndAdvancesRand) {
  const auto saved = itemPool.pools[0];
  const platform_testing::AtScopeEnd cleanUp([&] { itemPool.pools[0] = saved; });
  const struct {
    const char* name;
    std::vector<int> pool, held;
    std::set<int> allowed;
  } cases[] = {
      {"any item of the pool", {400, 401, 402}, {}, {400, 401, 402}},
      {"only the one not held", {400, 401}, {400}, {401}},
      {"all held: one again", {400}, {400}, {400}},
      {"an empty pool: none, after 100 draws", {}, {}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    itemPool.pools[0] = c.pool;
    sPlayer p;
    p.items = c.held;
    crt::srand(7);
    const int id = p.rollStartItems(3);
    EXPECT_TRUE(c.allowed.contains(id)) << id;
    const int next = crt::rand();
    crt::srand(7);
    EXPECT_NE(crt::rand(), next);
  }
  // 100 draws exactly when none fits.
  itemPool.pools[0] = {400};
  sPlayer p;
  p.items = {400};
  crt::srand(11);
  p.rollStartItems(0);
  const int after = crt::rand();
  crt::srand(11);
  for (int i = 0; i < 100; ++i) crt::rand();
  EXPECT_EQ(crt::rand(), after);
}

}  // namespace

namespace {
TEST(PlayerCharacterChange, ThePlayerComesBack3000MsAfterTheLastStart) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    gameClocks.gameClock = 0;
    worldLists.effectsFront.clear();
  });
  sPlayer p;
  p.visible = false;  // teleported out for the change
  EXPECT_FALSE(p.characterChanging());
  p.startCharacterChange(1000);
  EXPECT_TRUE(p.characterChanging());
  gameClocks.gameClock = 3500;
  p.startCharacterChange(3500);  // a second change restarts the wait
  gameClocks.gameClock = 4500;
  p.checkDelayedTeleportIn();
  EXPECT_TRUE(p.characterChanging());
  EXPECT_FALSE(p.visible);
  gameClocks.gameClock = 6501;
  p.checkDelayedTeleportIn();
  EXPECT_FALSE(p.characterChanging());
  EXPECT_TRUE(p.visible);
  EXPECT_EQ(p.delayedTeleportTime, 0);
}
}  // namespace

namespace {
TEST(PlayerMeters, RunDownByTheirRatesAndTheStatusMeterEndsStatusEight) {
  sPlayer p;
  p.meters = {1000, 500, 0, 300};
  p.meterRates = {500, 1000, 1000, 100};
  p.status = 8;
  p.tickMeters(1000);
  EXPECT_EQ(p.meters, (std::array<double, 4>{500, 0, 0, 200}));
  EXPECT_EQ(p.status, 8);
  p.tickMeters(2000);  // not below 0
  EXPECT_EQ(p.meters, (std::array<double, 4>{0, 0, 0, 0}));
  EXPECT_EQ(p.status, 0);
}
}  // namespace
