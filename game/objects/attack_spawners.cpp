/*
 * Turns a player's attack or power into shots, effects and network lines. playerFire builds a list
 * of ShotSpecs, which active items extend and reshape, and gives it to fireShots; with an empty
 * list the weapon decides between a kunai volley, a melee attack and a single shot. playerPower
 * handles the powers by number, through timers and flags on the player and, for some, a shot.
 * Shots go into worldLists.playerShots, which owns them, and their spawn commands are queued for
 * the session. meleeAttack reads the state that powers 182, 184 and 186 leave, and ends or
 * respects it.
 */
#include "game/objects/attack_spawners.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/fx/fx.h"
#include "game/net/net_session.h"
#include "game/objects/world_objects.h"
#include "game/render/drawable.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
constexpr float kShotSpeed = 33.75f;
constexpr int kShotSheet = 83, kSaberSheet = 228;

b2World* worldOf(const sPlayer& p) { return p.body ? p.body->GetWorld() : physicsWorld; }

bool inRange(int v, int low, int high) { return v >= low && v <= high; }
// The melee weapons (the kunai 36 throws instead).
bool isMelee(int weapon) {
  return (inRange(weapon, 30, 46) && weapon != 36) || weapon == 48 || weapon == 50 || weapon == 51;
}

// Appends a player's bullet and tells the peer.
sBullet* addShot(sPlayer& p, std::unique_ptr<sBullet> made) {
  // The hook runs first and the spawn command is built afterwards, so a change to the shot must be
  // made before this call or in the hook to be there when the command is built.
  if (onFreshShot) onFreshShot(p, *made);
  sBullet* bullet = worldLists.playerShots.push_back(std::move(made));
  netSession.queueMessageCopy(bullet->spawnCommand());
  return bullet;
}

// An effect of a sheet on the player's hand, in front; without a drawable it
// is dead at once and the world removes it.
void attachedEffect(sPlayer& p, int fxId, b2Vec2 at, const char* animation) {
  auto fx = std::make_unique<FX>(worldOf(p), 1, fxId, 0, &p, at);
  fx->playAnimationByName(animation);
  fx->attached = true;
  worldLists.effectsFront.push_back(std::move(fx));
}

void setGravityScale(sPlayer& p, float scale) {
  if (p.body) p.body->SetGravityScale(scale);
}

void startAttack(sPlayer& p, int charge) {
  p.attacking = p.attackEvent = true;
  char line[48];
  std::snprintf(line, sizeof line, "apz %d %d", p.index, charge);
  netSession.queueMessageCopy(line);
  worldLists.attackPoints.emplace_back(p.x(), p.y() + 1);
}

// The sideways Raijin bolt that follows an attack while one is pending.
void fireRaijin(sPlayer& p, b2Vec2 at) {
  auto ownedBolt = std::make_unique<RaijinShot>(worldOf(p), &p, true, gameClocks.gameClock, p.index, 1);
  RaijinShot* bolt = ownedBolt.get();
  worldLists.playerShots.push_back(std::move(ownedBolt));
  bolt->setVelocity(b2Vec2(p.facing != 0 ? 35.0f : -35.0f, 0));
  bolt->impact();
  bolt->setPosition(at);
  netSession.queueMessageCopy(bolt->spawnCommand());
  // Clearing the pending value makes this one bolt per pending Raijin.
  p.setPendingRaijin(0);
}

void fireShots(sPlayer& p, const std::vector<ShotSpec>& shots, const std::string& muzzle, int charge) {
  const bool scatter = p.hasActiveItem(18), lob = p.hasActiveItem(19),
             heavy = p.hasActiveItem(21) && charge != 0;
  sBullet* last = nullptr;
  for (ShotSpec s : shots) {
    auto made = std::make_unique<sBullet>(worldOf(p), &p, upgradeShotKind(s.kind, charge), p.index, charge,
                                          gameClocks.gameClock);
    sBullet* b = made.get();
    // Degrees, with 0 straight ahead and 90 up: speed 33.75 at 30 gives about (29.2, 16.9), and
    // facing 0 turns x to -29.2.
    const double a = s.angle * std::numbers::pi / 180;
    b2Vec2 v(static_cast<float>(s.speed * std::cos(a)), static_cast<float>(s.speed * std::sin(a)));
    if (p.facing == 0) v.x = -v.x;
    b->setBodyVelocity(v.x, v.y);
    b->angle = s.angle;
    if (heavy) {
      b->motionFlags |= 0x4;
      s.damage *= 0.8f;
    }
    // The product is cut to a whole number: a power of 5 at damage 0.5 becomes 2.
    b->kindDamage = b->attackPower =
        static_cast<std::int64_t>(static_cast<double>(b->attackPower) * s.damage);
    const auto life = static_cast<float>(s.range * 500);
    // Range 1 is a life of 500 ms and range 0.4 one of 200. The expiry moves by the difference to
    // the lifetime the shot had, so the start it counts from is kept.
    b->expiryTime += life - b->lifetime;
    b->lifetime = life;
    b->flipped = !b->flipped;
    if (scatter) {
      b->orientScatter();
      b->scatter = true;
    }
    if (lob && b->body) b->body->SetGravityScale(10);
    addShot(p, std::move(made));
    last = b;
  }
  if (last) attachedEffect(p, kShotSheet, last->getPosition(), muzzle.c_str());
}

void kunaiVolley(sPlayer& p, int charge) {
  const int n = charge <= 0 ? 1 : charge == 1 ? 3 : 5;
  for (int i = 0; i < n; ++i) {
    auto made = std::make_unique<sBullet>(worldOf(p), &p, 36, p.index, 0, gameClocks.gameClock);
    sBullet* b = made.get();
    const double speed = b2Vec2(b->startVelX, b->startVelY).Length();
    // A whole number of degrees from -30 to 30, scaled by kunaiSpread: 20 degrees at a spread of
    // 0.5 make 10.
    const double spread = (crt::rand() % 61 - 30) * std::numbers::pi / 180 * p.kunaiSpread;
    // Facing is measured as an angle here; facing 0 gives -1, which throws to negative x as
    // fireShots does.
    const double d = std::fabs(p.facing) >= std::numbers::pi / 2 ? 1 : -1;
    b->setBodyVelocity(static_cast<float>(speed * d * std::cos(spread)),
                       static_cast<float>(speed * std::sin(spread)));
    // No spread gives 180 degrees and a spread of 30 gives 210, whichever way the player faces.
    b->angle = static_cast<float>((spread + std::numbers::pi) / std::numbers::pi * 180);
    // Each kunai leaves 33 ms after the one before.
    if (i > 0) b->hold(i * 33.0, true);
    addShot(p, std::move(made));
    p.kunaiSpread = std::min(p.kunaiSpread + p.kunaiSpreadStep, p.kunaiSpreadMax);
  }
  p.kunaiCounter = 0;
  attachedEffect(p, kShotSheet, p.getPosition(), "kunaiprojectilemuzzle");
  p.attackAnimation = 67;
  if (p.pendingRaijin != 0) fireRaijin(p, p.getPosition() + b2Vec2(0, 1.5f));
}

void meleeAttack(sPlayer& p, int weapon, int charge) {
  // An attack pulls back the link that power 184 put out and removes its fixtures.
  if (p.linkOut) {
    p.removeKind15Fixtures();
    p.linkOut = false;
    p.linkTime = 0;
    p.resetLinkScale();
    if (p.linkDrawable) p.linkDrawable->playAnimation("dolomitelinkfxretract", false);
  }
  if (p.linkHold) {
    p.linkHold = false;
    // holdValue -1 gives no gravity, 0 gives 10 and 1 gives 20; sideFlag turns the sign round.
    setGravityScale(p, p.holdValue == -1 ? 0 : (p.holdValue + 1) * 10 * (p.sideFlag ? -1.0f : 1.0f));
    p.resetLinkScale();
  }
  startAttack(p, charge);
  p.attackAnimation = 67;
  // An attack ends the special move of power 182 and the one under way.
  if (p.specialMove[0] != 0 || p.timerAt(182) > gameClocks.gameClock + 500) {
    // playerPower sets timer 182 to now + 1000, so the test against now + 500 holds for the first
    // 500 ms of the power.
    p.setTimer(182, 0);
    if (p.specialMove[0] != 0) {
      p.removeKind15Fixtures();
      p.specialMove[0] = 0;
      p.specialMoveTime[0] = 0;
      p.moveValue = p.savedMoveValue;
    }
    p.setAnimationState(4);
    p.moveId = 18;
  }
  // While power 186 is on, the attack has been announced but gets no weapon move, and a pending
  // Raijin stays pending.
  if (p.power186Active || p.timerAt(186) > gameClocks.gameClock + 500) return;
  const int side = p.facing == 0 ? 7 : 8;
  if (weapon == 32 && !p.onGround) {
    p.airAttack = true;
    p.specialMove[1] = 0;
    p.specialMoveTime[0] = p.specialMoveTime[1] = 0;
  } else if (weapon == 50 && charge > 0) {
    // Weapon 50 takes slot 1, which the cancelling above doesn't look at; weapon 48 takes slot 0,
    // so a later attack ends its move.
    p.specialMove[1] = side;
    p.specialMoveTime[1] = gameClocks.gameClock;
    setGravityScale(p, 0);
  } else if (weapon == 48 && charge > 0) {
    p.specialMove[0] = side;
    p.specialMoveTime[0] = gameClocks.gameClock;
    setGravityScale(p, 0);
  }
  if (p.pendingRaijin != 0) {
    const b2Vec2 at = p.body ? p.body->GetWorldPoint(p.body->GetLocalCenter() + b2Vec2(0, 1.5f))
                             : p.getPosition() + b2Vec2(0, 1.5f);
    fireRaijin(p, at);
  }
}
}  // namespace

// fireShots passes the kind left after the items have reshaped the list. Charge 1 turns 14 into 28
// and charge 2 or more into 29, 17 becomes 87 at either level, and a kind without a charged form
// comes back as it is.
int upgradeShotKind(int kind, int charge) {
  if (charge <= 0) return kind;
  const bool full = charge >= 2;
  switch (kind) {
    case 14: return full ? 29 : 28;
    case 17: return 87;
    case 18: return full ? 95 : 86;
    case 72: return full ? 88 : 79;
    case 73: return full ? 89 : 80;
    default: return kind;
  }
}

void playerFire(sPlayer& p, int weapon, int charge) {
  if (weapon == 0) weapon = p.currentWeapon;
  if (weapon == 0) return;
  // Melee weapons count their attack in the input handling (36 and 49 count here).
  const bool counted = !(inRange(weapon, 30, 46) || inRange(weapon, 48, 51)) || weapon == 36 || weapon == 49;
  // Weapon 14 or 47 gets a new serial here, 35 or 50 doesn't.
  if (counted) p.attackSerial = p.nextAttackSerial();
  p.lastWeaponFired = weapon;
  p.shotTimer = 0;
  const bool charged = charge >= 1;
  std::vector<ShotSpec> shots;
  std::string muzzle;
  if (weapon == 14) {
    // The fields are speed, angle in degrees, kind, damage factor and range factor.
    shots.push_back({kShotSpeed, 0, 14, 1.0f, 1.0});
    muzzle = charged ? "ninachargedring" : "ninalemonring";
    p.lemonCounter = 0;
  }
  if (weapon == 64) {
    sBullet* b = addShot(p, std::make_unique<sBullet>(worldOf(p), &p, charge == 0 ? 64 : 65, p.index, charge,
                                                      gameClocks.gameClock));
    // The ring shows like the muzzle flashes do.
    attachedEffect(p, kShotSheet, b->getPosition(), charged ? "ninachargedring" : "ninalemonring");
  }
  // Beam items add their shots...
  if (p.hasActiveItem(23)) {
    // The negative speed at angle 0 sends this one out behind the player.
    shots.push_back({-kShotSpeed, 0, 76, 1.0f, 1.0});
    muzzle = charged ? "ninastarbeamchargedmuzzle" : "ninastarbeammuzzle";
  }
  if (p.hasActiveItem(24)) {
    shots.push_back({kShotSpeed, 90, 75, 1.0f, 1.0});
    shots.push_back({kShotSpeed, -90, 77, 1.0f, 1.0});
    muzzle = charged ? "ninastarbeamchargedmuzzle" : "ninastarbeammuzzle";
  }
  if (p.hasActiveItem(16)) {
    shots.push_back({kShotSpeed, 30, 72, 0.5f, 1.0});
    shots.push_back({kShotSpeed, -30, 73, 0.5f, 1.0});
    muzzle = charged ? "ninaforkbeamchargedmuzzle" : "ninaforkbeammuzzle";
  }
  // ...and the others reshape the list.
  if (p.hasActiveItem(18)) {
    std::vector<ShotSpec> spread;
    // Each shot becomes five, at -20, -10, 0, 10 and 20 degrees from its own angle. One shot of
    // damage 1 makes five of 0.3, and they go to a second list because the loop is still reading
    // the first.
    for (const ShotSpec& s : shots)
      for (int i = -2; i <= 2; ++i)
        spread.push_back(
            {s.speed, s.angle + 10.0f * static_cast<float>(i), 18, s.damage * 0.3f, s.range * 0.4});
    shots = std::move(spread);
    muzzle = charged ? "ninascatterbeamchargedmuzzle" : "ninascatterbeammuzzle";
  }
  // Runs after item 18, so scattered shots change from kind 18 to 17 and their 0.3 damage becomes
  // 0.36.
  if (p.hasActiveItem(17))
    for (ShotSpec& s : shots) s = {s.speed, s.angle, 17, s.damage * 1.2f, s.range};
  if (p.hasActiveItem(19))
    for (ShotSpec& s : shots) {
      // Halves the distance to straight up: 0 becomes 45, 30 becomes 60 and -90 becomes 0.
      s.angle = 90 - (90 - s.angle) * 0.5f;
      s.range *= 2;
    }
  if (p.hasActiveItem(25))
    for (ShotSpec& s : shots) s.speed *= 0.5f;
  if (p.hasActiveItem(26))
    for (ShotSpec& s : shots) {
      s.damage *= 0.75f;
      // Each shot draws its own whole number from -10 to 10 degrees.
      s.angle += static_cast<float>(crt::rand() % 21 - 10);
    }
  // A beam item fills the list with any weapon, so its shots then take the place of the volley or
  // melee attack.
  if (!shots.empty()) {
    fireShots(p, shots, muzzle, charge);
  } else if (weapon == 36) {
    kunaiVolley(p, charge);
  } else if (isMelee(weapon)) {
    meleeAttack(p, weapon, charge);
  } else if (weapon == 176) {
    // The freeze wave is a class of its own; a peer builds a plain bullet of it.
    addShot(p, std::make_unique<FreezeWave>(worldOf(p), &p, p.index, gameClocks.gameClock));
  } else if (weapon != 14) {
    addShot(p, std::make_unique<sBullet>(worldOf(p), &p, weapon, p.index, charge, gameClocks.gameClock));
  }
}

void playerPower(sPlayer& p, int power) {
  // Power 182 uses up its ready flag below, so it can't start again until the flag is set anew.
  if (power == 182 && !p.power182Ready) return;
  const double now = gameClocks.gameClock;
  const b2Vec2 at = p.getPosition();
  switch (power) {
    case 181:
      p.attackAnimation = power;
      if (p.weaponSlots[0] == 36) {
        startAttack(p, 0);
        p.powerBytes[0] = p.powerBytes[1] = true;
        p.attackAnimation = 36;
        p.setTimer(181, now + 500);
        p.setTimer(43, now);
        p.kunaiCounter += 7;
        queueSoundAt(57, at.x, at.y);
      } else {
        attachedEffect(p, kSaberSheet, at, "intro");
        p.setTimer(181, now + 1000);
        // Slot 0 picks the saber's kind: 35 gives 41, 37 gives 44 and the rest 31. The shot goes
        // straight into the list, so onFreshShot isn't called for it.
        const int kind = p.weaponSlots[0] == 35 ? 41 : p.weaponSlots[0] == 37 ? 44 : 31;
        auto ownedSaber = std::make_unique<sBullet>(worldOf(p), &p, kind, p.index, 0, now);
        sBullet* saber = ownedSaber.get();
        worldLists.playerShots.push_back(std::move(ownedSaber));
        p.powerTime = now;
        p.powerBytes[0] = p.powerBytes[1] = true;
        netSession.queueMessageCopy(saber->spawnCommand());
      }
      break;
    case 43:
      startAttack(p, 0);
      p.attackAnimation = 67;
      break;
    case 182:
      p.attackAnimation = power;
      p.power182Ready = false;
      p.powerValue = 0;
      p.setTimer(182, now + 1000);
      p.specialMove[0] = p.facing == 0 ? 7 : 8;
      p.specialMoveTime[0] = now;
      setGravityScale(p, 0);
      queueSoundAt(64, at.x, at.y);
      break;
    case 183:
      p.attackAnimation = power;
      p.setTimer(183, now + 1000);
      p.startShield();
      break;
    case 184:
      p.attackAnimation = power;
      p.setTimer(184, now + 1000);
      p.attacking = p.linkOut = true;
      p.linkTime = now;
      p.resetLinkScale();
      queueSoundAt(59, at.x, at.y);
      break;
    case 185: {
      p.attackAnimation = power;
      p.setTimer(185, now + 1000);
      // Unlike the bolt in fireRaijin, this one is given no velocity or position here, and
      // pendingRaijin is left alone.
      auto ownedBolt = std::make_unique<RaijinShot>(worldOf(p), &p, false, now, p.index, 0);
      RaijinShot* bolt = ownedBolt.get();
      worldLists.playerShots.push_back(std::move(ownedBolt));
      netSession.queueMessageCopy(bolt->spawnCommand());
      break;
    }
    case 186:
      p.attackAnimation = power;
      queueSoundAt(67, at.x, at.y);
      p.powerValue = 0;
      p.setTimer(186, now + 1000);
      p.power186Active = true;
      p.power186Time = now;
      p.power186Phase = 2;
      setGravityScale(p, 0);
      p.power186Byte = true;
      if (p.powerDrawables[0] && p.powerDrawables[1]) {
        p.powerDrawables[0]->playAnimation("blinkstrikefxappear", false);
        p.powerDrawables[1]->playAnimation("dash", false);
      }
      break;
    case 187:
      p.attackAnimation = power;
      // This timer is set to now, not a second ahead as for 182 to 186.
      p.setTimer(187, now);
      p.startSummon();
      break;
    default: break;
  }
}
