/*
 * Runs playerFire, playerPower and upgradeShotKind on a real player and reads back what they leave
 * behind: shots, front effects and attack points in worldLists, lines in netSession, queued sounds
 * and the player's own fields. Those lists, the sound queue and the game clock are shared globals,
 * so the fixture empties them and sets the clock to 1000 before a test. The table tests hold many
 * cases in one body and call SetUp by hand at the head of a round, which gives a new world and
 * player. PowerDetails instead lets state carry over from step to step, so its order matters.
 */
#include "game/objects/attack_spawners.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/fx/fx.h"
#include "game/fx/fx_test_support.h"
#include "game/net/net_session.h"
#include "game/objects/objects_test_support.h"
#include "game/objects/world_objects.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
// A facing of kPi means right and 0 means left, so tests that expect a positive x velocity set the
// facing to kPi first.
constexpr float kPi = 3.14159265f;

// A player in a world without gravity, with the stand-in art loaded so that
// the muzzle flashes have drawables whose animation can be read back.
class Spawners : public fx_testing::WithArt {
 protected:
  // Also called by the table loops, so it has to cope with leftovers of an earlier round: shots
  // and player go before the world is replaced, because their bodies belong to the old world.
  void SetUp() override {
    clearLists();
    player.reset();
    world = std::make_unique<b2World>(b2Vec2(0, 0));
    player = std::make_unique<sPlayer>(world.get(), 10, 5, 0.1f, 1, -1, 0);
    player->setNumber(2);  // the owner id of its shots
    gameClocks.gameClock = 1000;
  }
  // Same order as in SetUp: what holds a body goes first, then the world, since destroying a
  // b2World frees its bodies and would leave dangling pointers in shots and player.
  void TearDown() override {
    clearLists();
    player.reset();
    world.reset();
    WithArt::TearDown();
  }
  // Resets just the shared state that these tests read. It leaves the clock alone, which SetUp
  // puts back to 1000.
  static void clearLists() {
    worldLists.playerShots.clear();
    worldLists.effectsFront.clear();
    worldLists.attackPoints.clear();
    netSession.outgoingLines.clear();
    SoundSystem::resetState();
  }
  // The second value of an inventory entry is its active flag. Items given here are active; the
  // "inactive item" case adds its own entry with false.
  void giveItems(const std::vector<int>& items) {
    for (const int id : items) player->inventory.push_back({id, true});
  }
  // Keeps the order in which the shots were added, so comparing with a list checks their order as
  // well as their kinds.
  std::vector<int> shotKinds() const {
    std::vector<int> kinds;
    for (const sBullet* b : worldLists.playerShots) kinds.push_back(b->kind);
    return kinds;
  }
  // The animation the last effect in front plays; "dead" for one without drawable.
  static std::string lastEffectAnimation() {
    // An empty string means that no effect was made, which the power table uses as its expected
    // value for powers without one.
    if (worldLists.effectsFront.empty()) return "";
    sObj* e = worldLists.effectsFront.back();
    return e->drawable ? e->drawable->currentAnimationName() : "dead";
  }
  // The sound indexes in queue order; comparing with an empty list proves that nothing was queued.
  static std::vector<int> queuedSounds() {
    std::vector<int> ids;
    for (const SoundRequest& r : SoundSystem::queued()) ids.push_back(r.index);
    return ids;
  }

  // Declared before the player, so that if both are still set at destruction the player goes first
  // and its body still has a world.
  std::unique_ptr<b2World> world;
  std::unique_ptr<sPlayer> player;
};

// The table covers raised kinds, kinds left alone (36 and 75 at charge 2) and charge 0. A charge
// above 2 acts like 2 for kind 14: charge 3 gives 29.
TEST(UpgradeShotKind, ChargeRaisesTheBeamKindsAndKeepsTheRest) {
  const struct {
    int kind, charge, fired;
  } cases[] = {{14, 0, 14}, {14, 1, 28}, {14, 2, 29}, {17, 1, 87}, {17, 2, 87},
               {18, 1, 86}, {18, 2, 95}, {72, 1, 79}, {72, 2, 88}, {73, 1, 80},
               {73, 2, 89}, {75, 2, 75}, {18, 0, 18}, {36, 2, 36}, {14, 3, 29}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.charge);
    EXPECT_EQ(upgradeShotKind(c.kind, c.charge), c.fired);
  }
}

// A case lists its shots in firing order, with angles and damages at the same positions. Damage
// scales from 1000 for the plain shot: item 17 gives 1200, and item 21 turns the charged 2000 into
// 1600 but leaves an uncharged shot at 1000. With items 16 and 18 together, the five middle shots
// do 300 and the ten on the forks 150. The lifetime is 500 ms times the range, so 200 stands for a
// range of 0.4 and 1000 for 2.
TEST_F(Spawners, ShotListsFollowTheWeaponChargeAndItems) {
  const struct {
    const char* name;
    int weapon, charge;
    std::vector<int> items;
    std::vector<int> kinds;
    std::vector<float> angles;
    std::vector<std::int64_t> damages;
    float lifetime;
    const char* muzzle;
  } cases[] = {
      {"lemon", 14, 0, {}, {14}, {0}, {1000}, 500, "ninalemonring"},
      {"charged lemon", 14, 1, {}, {28}, {0}, {2000}, 500, "ninachargedring"},
      // Kind 29 powers itself up: 3000 x 3 / 2.
      {"fully charged lemon", 14, 2, {}, {29}, {0}, {4500}, 500, "ninachargedring"},
      {"fork beams", 14, 0, {16}, {14, 72, 73}, {0, 30, -30}, {1000, 500, 500}, 500, "ninaforkbeammuzzle"},
      {"star beam", 14, 1, {23}, {28, 76}, {0, 0}, {2000, 1000}, 500, "ninastarbeamchargedmuzzle"},
      {"up and down beams",
       14,
       0,
       {24},
       {14, 75, 77},
       {0, 90, -90},
       {1000, 1000, 1000},
       500,
       "ninastarbeammuzzle"},
      {"scatter over forks",
       14,
       0,
       {16, 18},
       std::vector<int>(15, 18),
       {-20, -10, 0, 10, 20, 10, 20, 30, 40, 50, -50, -40, -30, -20, -10},
       {300, 300, 300, 300, 300, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150},
       200,
       "ninascatterbeammuzzle"},
      {"wave", 14, 0, {17}, {17}, {0}, {1200}, 500, "ninalemonring"},
      {"charged wave", 14, 1, {17}, {87}, {0}, {2400}, 500, "ninachargedring"},
      {"lob", 14, 0, {19}, {14}, {45}, {1000}, 1000, "ninalemonring"},
      {"lob of the down beam",
       14,
       0,
       {24, 19},
       {14, 75, 77},
       {45, 90, 0},
       {1000, 1000, 1000},
       1000,
       "ninastarbeammuzzle"},
      {"heavy charged", 14, 1, {21}, {28}, {0}, {1600}, 500, "ninachargedring"},
      {"heavy uncharged", 14, 0, {21}, {14}, {0}, {1000}, 500, "ninalemonring"},
      {"inactive item", 14, 0, {}, {14}, {0}, {1000}, 500, "ninalemonring"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's own SetUp ran just once, before the loop; without this call items and
    // attackSerial would pile up from case to case.
    SetUp();
    giveItems(c.items);
    // Item 16 would add the two fork shots if it were active, so the single kind 14 expected here
    // shows that the flag is respected.
    if (std::string(c.name) == "inactive item") player->inventory.push_back({16, false});
    playerFire(*player, c.weapon, c.charge);
    // Stops the test on a mismatch, because the loop below indexes playerShots by the length of
    // the expected list and could run past its end.
    ASSERT_EQ(shotKinds(), c.kinds);
    for (std::size_t i = 0; i < c.kinds.size(); ++i) {
      const sBullet& b = *worldLists.playerShots[i];
      SCOPED_TRACE(i);
      EXPECT_FLOAT_EQ(b.angle, c.angles[i]);
      EXPECT_EQ(b.attackPower, c.damages[i]);
      EXPECT_EQ(b.kindDamage, c.damages[i]);
      EXPECT_FLOAT_EQ(b.lifetime, c.lifetime);
      // Expiry is an absolute clock time: 1000 + 500 = 1500 for a plain shot.
      EXPECT_DOUBLE_EQ(b.expiryTime, gameClocks.gameClock + c.lifetime);
      EXPECT_EQ(b.ownerId, 2);
      EXPECT_TRUE(b.motionFlags & 0x10000);  // a player's shot
    }
    // One call counts as one attack however many shots it makes; the fifteen scatter shots also
    // raise the serial by 1.
    EXPECT_EQ(player->attackSerial, 1);
    EXPECT_EQ(player->lastWeaponFired, c.weapon);
    ASSERT_EQ(worldLists.effectsFront.size(), 1u);
    EXPECT_EQ(lastEffectAnimation(), c.muzzle);
    EXPECT_TRUE(static_cast<FX*>(worldLists.effectsFront[0])->attached);
    // One line goes out per shot, and the muzzle flash adds none.
    EXPECT_EQ(netSession.outgoingLines.size(), c.kinds.size());
    clearLists();
  }
}

// The plain speed is 33.75 and item 25 halves it to 16.875. Item 19 tilts the shot by 45 degrees,
// which splits the speed into about 23.86 on both axes.
TEST_F(Spawners, ShotsFlyTheWayThePlayerFacesAtTheirSpeedAndAngle) {
  const struct {
    float facing;
    std::vector<int> items;
    float vx, vy;
  } cases[] = {
      {0, {}, -33.75f, 0},  // facing left, the way the art faces
      {kPi, {}, 33.75f, 0},
      {kPi, {25}, 16.875f, 0},
      {0, {23}, 33.75f, 0},  // the star beam flies backwards
      {kPi, {19}, 33.75f * std::cos(kPi / 4), 33.75f * std::sin(kPi / 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vx);
    SetUp();
    player->facing = c.facing;
    giveItems(c.items);
    playerFire(*player, 14, 0);
    // The last shot is the one an item adds, if it adds any; for item 23 this picks the backward
    // beam and not the normal shot before it.
    const sBullet& b = *worldLists.playerShots.back();
    EXPECT_NEAR(b.velocityX(), c.vx, 1e-3f);
    EXPECT_NEAR(b.velocityY(), c.vy, 1e-3f);
    // The lobbed shot gets ten times the normal gravity. The test world has none and is not
    // stepped, so the velocities above are the launch values.
    if (!c.items.empty() && c.items[0] == 19) {
      EXPECT_FLOAT_EQ(b.body->GetGravityScale(), 10);
    }
    clearLists();
  }
}

// Charge 1 makes both the height and the period of the wave one and a half times as large: -20
// becomes -30 and 0.5 becomes 0.75.
TEST_F(Spawners, WaveShotsCarryTheirWave) {
  const struct {
    int charge, kind;
    float amplitude, period;
  } cases[] = {{0, 17, -20, 0.5f}, {1, 87, -30, 0.75f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SetUp();
    giveItems({17});
    playerFire(*player, 14, c.charge);
    ASSERT_FALSE(worldLists.playerShots.empty());
    const sBullet& b = *worldLists.playerShots[0];
    EXPECT_EQ(b.kind, c.kind);
    EXPECT_TRUE(b.motionFlags & 0x2000);
    EXPECT_FLOAT_EQ(b.cosineAmplitudeY, c.amplitude);
    EXPECT_FLOAT_EQ(b.cosinePeriod, c.period);
    // The wave is measured from the moment of firing, so its origin must be the current clock.
    EXPECT_DOUBLE_EQ(b.motionOrigin, gameClocks.gameClock);
    clearLists();
  }
}

// Weapons that leave a projectile raise attackSerial once, even when weapon 64 makes two bullets.
// For the melee weapons 48 and 30 the serial stays 0, and no shot or front effect appears.
TEST_F(Spawners, SingleProjectileWeaponsAndTheSerialRule) {
  const struct {
    int weapon, charge;
    std::vector<int> kinds;
    int serial;
    std::size_t effects;
  } cases[] = {
      {49, 0, {49}, 1, 0},      // counts as an attack
      {64, 0, {64, 64}, 1, 1},  // the ring bullet and the weapon's own
      {64, 1, {65, 64}, 1, 1}, {150, 0, {150}, 1, 0},
      {48, 0, {}, 0, 0},  // a melee weapon: the input handling counts it
      {30, 0, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weapon * 10 + c.charge);
    SetUp();
    playerFire(*player, c.weapon, c.charge);
    EXPECT_EQ(shotKinds(), c.kinds);
    EXPECT_EQ(player->attackSerial, c.serial);
    EXPECT_EQ(worldLists.effectsFront.size(), c.effects);
    clearLists();
  }
}

// Weapon 0 falls back to currentWeapon. If that is 0 too, the call leaves before it touches the
// counter or lastWeaponFired; with 14 as current weapon the same call fires kind 14.
TEST_F(Spawners, WithoutAWeaponNothingHappens) {
  player->currentWeapon = 0;
  playerFire(*player, 0, 2);
  EXPECT_TRUE(worldLists.playerShots.empty());
  EXPECT_TRUE(worldLists.effectsFront.empty());
  EXPECT_EQ(player->attackCounter, 0);
  EXPECT_EQ(player->lastWeaponFired, 0);
  player->currentWeapon = 14;
  playerFire(*player, 0, 0);
  EXPECT_EQ(shotKinds(), std::vector<int>{14});
}

TEST_F(Spawners, AChargedKunaiVolleyLeavesFiveKunai33MsApartWideningItsSpread) {
  player->facing = kPi;
  // Starts above zero so that the reset to 0 checked below can be seen.
  player->kunaiCounter = 4;
  playerFire(*player, 36, 2);
  ASSERT_EQ(shotKinds(), std::vector<int>(5, 36));
  for (std::size_t i = 0; i < 5; ++i) {
    const sBullet& k = *worldLists.playerShots[i];
    SCOPED_TRACE(i);
    // The delays are 0, 33, 66, 99 and 132 ms. They are added to the 250 ms of life, so the fifth
    // kunai expires at 1000 + 250 + 132 = 1382 and loses no flight time by waiting.
    const double delay = 33.0 * static_cast<double>(i);
    EXPECT_EQ(k.held, i > 0);
    EXPECT_DOUBLE_EQ(k.holdTime, delay);
    EXPECT_DOUBLE_EQ(k.expiryTime, gameClocks.gameClock + 250 + delay);
    // A held kunai keeps its launch velocity in storedVelocity while its body stands still, so the
    // speed is read from there for all but the first.
    const b2Vec2 v = i > 0 ? k.storedVelocity : k.velocity();
    if (i > 0) {
      EXPECT_FLOAT_EQ(k.velocityX(), 0);  // held until its delay is over
    }
    EXPECT_NEAR(v.Length(), 40.5f, 1e-3f);
    EXPECT_GT(v.x, 0);  // facing right
  }
  EXPECT_DOUBLE_EQ(player->kunaiSpread, 1.0);  // 0.2 + 5 x 0.2, capped at 1
  EXPECT_EQ(player->kunaiCounter, 0);
  EXPECT_EQ(player->attackAnimation, 67);
  EXPECT_EQ(lastEffectAnimation(), "kunaiprojectilemuzzle");
  // The second kunai leaves once 33 ms have passed.
  sBullet& second = *worldLists.playerShots[1];
  // The clock and the update step move on together: 20 ms is short of the 33 ms delay, 40 ms is
  // past it.
  gameClocks.gameClock += 20;
  second.update(20);
  EXPECT_TRUE(second.held);
  gameClocks.gameClock += 20;
  second.update(20);
  EXPECT_FALSE(second.held);
  EXPECT_NEAR(second.velocity().Length(), 40.5f, 1e-3f);
}

// Weapon 36 takes the kunai path and weapon 30 the melee path; both must fire the waiting bolt and
// clear pendingRaijin, so that the next attack does not fire it again.
TEST_F(Spawners, APendingRaijinFollowsTheVolleyAndTheMeleeAttack) {
  for (const int weapon : {36, 30}) {
    SCOPED_TRACE(weapon);
    SetUp();
    player->facing = kPi;
    player->weaponDrawable = std::make_unique<spineDraw::GameDrawable>();
    player->pendingRaijin = 185;
    playerFire(*player, weapon, 0);
    // The bolt is added after the volley's kunai, so it is the last shot. The cast gives null if
    // the last shot is of another type.
    auto* bolt = dynamic_cast<RaijinShot*>(worldLists.playerShots.back());
    ASSERT_NE(bolt, nullptr);
    EXPECT_TRUE(bolt->sideways);
    EXPECT_FLOAT_EQ(bolt->velocityX(), 35);
    // The bolt starts 1.5 above the player, who stands at y 5.
    EXPECT_NEAR(bolt->y(), 6.5f, 1e-4f);
    EXPECT_TRUE(bolt->secondPhase);  // its impact has run
    EXPECT_EQ(player->pendingRaijin, 0);
    for (b2Fixture* f = bolt->body->GetFixtureList(); f; f = f->GetNext())
      EXPECT_EQ(fixtureCategory(f) & 0x4u, 0u);  // no longer stopped by enemy shots
    clearLists();
  }
}

// Power 182 sets its timer to 2000. The melee attack comes at 1300, with 700 ms left, and must
// clear both the special move and the timer at once.
TEST_F(Spawners, AMeleeAttackStartsTheAttackAndEndsAPower182Move) {
  player->power182Ready = true;
  playerPower(*player, 182);
  EXPECT_EQ(player->specialMove[0], 7);
  EXPECT_DOUBLE_EQ(player->timerAt(182), gameClocks.gameClock + 1000);
  gameClocks.gameClock += 300;
  playerFire(*player, 31, 0);
  EXPECT_TRUE(player->attacking);
  EXPECT_EQ(player->specialMove[0], 0);
  EXPECT_DOUBLE_EQ(player->timerAt(182), 0);
  EXPECT_EQ(player->moveId, 18);
  EXPECT_EQ(player->animationIndex, 4);
  ASSERT_EQ(worldLists.attackPoints.size(), 1u);
  EXPECT_FLOAT_EQ(worldLists.attackPoints[0].second, 6);
  // The melee attack is announced with the player's number, 2, and not with a shot line.
  EXPECT_EQ(netSession.outgoingLines.back(), "apz 2 0");
  EXPECT_TRUE(worldLists.playerShots.empty());
  // A charged weapon 48 starts the first special move by facing, without gravity.
  player->facing = kPi;
  playerFire(*player, 48, 1);
  EXPECT_EQ(player->specialMove[0], 8);
  EXPECT_FLOAT_EQ(player->body->GetGravityScale(), 0);
  // Two melee attacks have been made by now, yet playerFire has left the serial at 0.
  EXPECT_EQ(player->attackSerial, 0);
}

TEST_F(Spawners, AMeleeAttackRetractsTheLinkAndReleasesItsHold) {
  player->linkOut = true;
  player->linkHold = true;
  player->holdValue = 1;
  player->sideFlag = true;
  player->linkDrawable = std::make_unique<spineDraw::GameDrawable>();
  // Any scale other than 1 would do; it lets the test see that retracting the link sets both axes
  // back to 1.
  player->linkDrawable->scaleX = player->linkDrawable->scaleY = 3;
  playerFire(*player, 33, 0);
  EXPECT_FALSE(player->linkOut);
  EXPECT_FALSE(player->linkHold);
  EXPECT_FLOAT_EQ(player->body->GetGravityScale(), -20);
  EXPECT_FLOAT_EQ(player->linkDrawable->scaleX, 1);
  EXPECT_FLOAT_EQ(player->linkDrawable->scaleY, 1);
}

// Power 181 depends on the weapon in slot 0: with 36 it runs 500 ms and makes no shot, with 30, 35
// or 37 it runs 1000 ms and fires kind 31, 41 or 44 with an intro effect. A timerOffset of -1
// skips the timer check, while 0 expects the timer to equal the current clock.
TEST_F(Spawners, PowersSetTheirTimersSoundsEffectsAndShots) {
  const struct {
    int power, slotWeapon;
    int timerKey;
    double timerOffset;
    std::vector<int> sounds;
    std::vector<int> kinds;
    const char* effect;
    int animation;
  } cases[] = {
      {181, 36, 181, 500, {57}, {}, "", 36},
      {181, 30, 181, 1000, {34}, {31}, "intro", 181},
      {181, 35, 181, 1000, {40}, {41}, "intro", 181},
      {181, 37, 181, 1000, {40}, {44}, "intro", 181},
      {43, 14, 43, -1, {}, {}, "", 67},
      {182, 14, 182, 1000, {64}, {}, "", 182},
      {183, 14, 183, 1000, {}, {}, "", 183},
      {184, 14, 184, 1000, {59}, {}, "", 184},
      {185, 14, 185, 1000, {61}, {185}, "", 185},
      {186, 14, 186, 1000, {67}, {}, "", 186},
      {187, 14, 187, 0, {}, {}, "", 187},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.power * 100 + c.slotWeapon);
    SetUp();
    player->weaponSlots[0] = c.slotWeapon;
    // Needed only by the 182 row, since that power does nothing until it is ready.
    player->power182Ready = true;
    playerPower(*player, c.power);
    EXPECT_EQ(shotKinds(), c.kinds);
    EXPECT_EQ(queuedSounds(), c.sounds);
    EXPECT_EQ(lastEffectAnimation(), c.effect);
    EXPECT_EQ(player->attackAnimation, c.animation);
    if (c.timerOffset >= 0) {
      EXPECT_DOUBLE_EQ(player->timerAt(c.timerKey), gameClocks.gameClock + c.timerOffset);
    }
    clearLists();
  }
}

// One player goes through all the steps and the clock stands still, so later checks build on the
// state that earlier powers left.
TEST_F(Spawners, PowerDetails) {
  playerPower(*player, 182);  // not ready: nothing at all
  EXPECT_EQ(player->attackAnimation, 0);
  EXPECT_TRUE(player->timers.empty());

  player->weaponSlots[0] = 36;
  playerPower(*player, 181);
  EXPECT_TRUE(player->attacking);
  EXPECT_EQ(player->kunaiCounter, 7);
  EXPECT_TRUE(player->powerBytes[0] && player->powerBytes[1]);
  // Power 181 with weapon 36 also stamps the timer of power 43 with the current time.
  EXPECT_DOUBLE_EQ(player->timerAt(43), gameClocks.gameClock);
  EXPECT_EQ(netSession.outgoingLines.back(), "apz 2 0");

  player->powerDrawables[0] = std::make_unique<spineDraw::GameDrawable>();
  // Set to a non-zero value so that power 186 can be seen to clear it.
  player->powerValue = 5;
  playerPower(*player, 186);
  EXPECT_TRUE(player->power186Active && player->power186Byte);
  EXPECT_EQ(player->power186Phase, 2);
  EXPECT_EQ(player->powerValue, 0);
  EXPECT_FLOAT_EQ(player->body->GetGravityScale(), 0);
  // Within 500 ms of power 186 a melee attack starts no special move.
  player->power186Active = false;
  playerFire(*player, 48, 1);
  EXPECT_EQ(player->specialMove[0], 0);

  playerPower(*player, 184);
  EXPECT_TRUE(player->linkOut && player->attacking);
  EXPECT_DOUBLE_EQ(player->linkTime, gameClocks.gameClock);
  // The shield and the summon show as their drawables' intros.
  auto ownedShield = std::make_unique<objects_testing::NamedDrawable>();
  auto ownedSummon = std::make_unique<objects_testing::NamedDrawable>();
  // The plain pointers are taken before ownership moves to the player, and stay valid as long as
  // the player keeps these drawables. Slot 0 holds the shield, slot 1 the summon.
  const objects_testing::NamedDrawable* shield = ownedShield.get();
  const objects_testing::NamedDrawable* summon = ownedSummon.get();
  player->powerDrawables[0] = std::move(ownedShield);
  player->powerDrawables[1] = std::move(ownedSummon);
  playerPower(*player, 183);
  EXPECT_EQ(shield->played, std::vector<std::string>{"echoshellshieldintro"});
  EXPECT_TRUE(summon->played.empty());
  playerPower(*player, 187);
  EXPECT_EQ(summon->played, std::vector<std::string>{"shadowsummonintro"});
  // Still one entry: power 187 played its intro on slot 1 and left the shield alone.
  EXPECT_EQ(shield->played.size(), 1u);

  // Built directly with false for sideways, which gives the falling form: it moves down at 35,
  // whereas the bolts fired by an attack fly sideways at 35.
  auto ownedBolt = std::make_unique<RaijinShot>(world.get(), player.get(), false, gameClocks.gameClock, 2, 0);
  RaijinShot* bolt = ownedBolt.get();
  worldLists.playerShots.push_back(std::move(ownedBolt));
  EXPECT_FALSE(bolt->sideways);
  EXPECT_FLOAT_EQ(bolt->width, 2.05f);
  EXPECT_FLOAT_EQ(bolt->velocityY(), -35);
  EXPECT_NEAR(bolt->y(), 20, 1e-4f);  // it drops from 15 above the player
}

TEST_F(Spawners, ShotsAnnounceThemselvesToThePeer) {
  playerFire(*player, 14, 0);
  ASSERT_EQ(netSession.outgoingLines.size(), 1u);
  const std::string& line = netSession.outgoingLines[0];
  // Finding the text at position 0 makes this a prefix test. The head holds owner 2, position 10
  // and 5, velocity -33.75 and 0 for a player facing left, then kind 14.
  EXPECT_EQ(line.rfind("ap 2.0000 10.0000 5.0000 -33.7500 0.0000 14.0000 99999.0000 ", 0), 0u) << line;
  int fields = 0;
  // Starts after "ap " and adds 1 for a space, so it counts the separators behind the command
  // word; a field added to or dropped from the line changes the 22.
  for (std::size_t i = 3; i < line.size(); ++i) fields += line[i] == ' ';
  EXPECT_EQ(fields, 22);
}

}  // namespace
