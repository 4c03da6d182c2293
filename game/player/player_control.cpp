// The players' input and their plain platformer control: reading each local
// player's keyboard or controller into its controls, the actions those ask
// for, and the movement step that the player's update runs.
#include <algorithm>
#include <cmath>

#include "game/core/camera.h"
#include "game/core/controls.h"
#include "game/core/game_globals.h"
#include "game/core/input_devices.h"
#include "game/core/math_util.h"
#include "game/core/shot_kinds.h"
#include "game/net/net_player_senders.h"
#include "game/objects/attack_spawners.h"
#include "game/objects/world_objects.h"
#include "game/player/player_services.h"
#include "game/player/player_tuning.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
using MathUtil::kPi;
// The held and held-before flags of the cycle action.
constexpr int kCycleHeld = 37, kCycleBefore = 38;
constexpr int kActivateHeld = 29, kActivateBefore = 30;

void mergePad(Controls& into, const Controls& pad) {
  for (std::size_t i = 0; i < into.fields.size(); ++i) into.fields[i] = into.fields[i] || pad.fields[i];
  into.rightStickX = pad.rightStickX;
  into.rightStickY = pad.rightStickY;
  into.verticalDeflection = pad.verticalDeflection;
  into.horizontalDeflection = pad.horizontalDeflection;
}

// Which devices a local player reads: the first the keyboard, and the first
// controller while it plays alone; with two, the second plays on the first
// controller (and so on).
void readControls(sPlayer& p, int slot, int localCount) {
  p.controls.clear();
  if (slot == 0) {
    std::uint8_t keys[256] = {}, before[256] = {};
    copyKeyboardState(keys, before);
    p.controls.readKeyboard(keys, before, keyBindings, 0);
  }
  const int pad = localCount == 1 ? 0 : slot - 1;
  if (pad < 0 || pad >= controllerCount()) return;
  input::JoystickState now, before;
  copyControllerState(pad, &now, &before);
  Controls padControls;
  padControls.readPad(now, before, keyBindings, slot & 1);
  mergePad(p.controls, padControls);
}

bool pressed(const Controls& c, int now, int before) { return c[now] && !c[before]; }

void releaseCameraLock(sPlayer& p) {
  sPlayer::CameraLock& lock = p.cameraLock;
  const b2Vec2 at = p.getPosition();
  if (std::fabs(at.x - lock.anchor.x) < lock.range.x && std::fabs(at.y - lock.anchor.y) < lock.range.y)
    return;
  lock.anchor = at;
  lock.range.SetZero();
  lock.axis = 0;
}

void stepPlayerCommon(sPlayer& p, double time) {
  // The status timer: a pull or a stun of the player ends here, as a unit's does in its step.
  p.tickStatus();
  // The camera's look offset follows the right stick until action 16 holds it.
  const Controls& c = p.controls;
  if (!cameraState.lookHold)
    cameraState.lookVelocity = 0.75f * cameraState.lookVelocity + b2Vec2(c.rightStickX, c.rightStickY);
  if (c[33] && !c[34]) cameraState.lookHold = true;
  releaseCameraLock(p);
  // A scheduled character swap happens once its time comes: the player is
  // rebuilt as the character at the swap point (the world update then tells
  // the peer with "cc").
  if (p.pendingSwapCharacter != 6 && gameClocks.gameClock >= p.swapTime) {
    const int next = p.pendingSwapCharacter;
    p.character = next;
    p.setCharacter(next, 0, 0);
    p.setPosition(p.swapPoint);
    if (p.grabPending) {
      // A grab ends with the player shown as its new character.
      p.grabPending = false;
      p.grabKind = 6;
      p.setStatus(0, 0);
      p.visible = true;
    }
  }
  // A teleport-out asked for its "out" animation 400 ms after.
  if (p.outAnimationTime > 0 && gameClocks.gameClock >= p.outAnimationTime) {
    p.outAnimationTime = 0;
    if (p.drawable) p.drawable->playAnimation("out", false);
    // Whatever state the player takes next (standing at the next level's
    // start too) plays afresh over the out animation.
    p.animationIndex = -1;
  }
  // A remote player goes where its peer's trail says.
  if (!p.local) p.followTrail(time);
  p.settleMove(gameClocks.gameClock, playerTuning.attackDuration);  // co-op: the move and attack flags
  stepPlayer(p, time);
}

const bool behaviourHooked = (
    playerBehaviour.update = &stepPlayerCommon,
    playerBehaviour.setup =
        [](sPlayer& p) {
          if (p.body && p.body->GetFixtureList() && fixtureKind(p.body->GetFixtureList()) < 0)
            buildPlayerBody(p);
          // A new player faces right, the way levels run, and holds its start weapon.
          if (p.building) p.facing = kPi;
          if (p.weaponSlots[0] == 0) p.weaponSlots[0] = p.currentWeapon = playerTuning.startWeapon;
        },
    true);
}  // namespace

void readPlayerInput() {
  int localCount = 0;
  for (const sPlayer* p : players) localCount += p && p->local && p->secondVisible ? 1 : 0;
  int slot = 0;
  for (sPlayer* p : players) {
    if (!p || !p->local || !p->secondVisible) continue;
    readControls(*p, slot++, localCount);
    handlePlayerInput(*p);
  }
}

void handlePlayerInput(sPlayer& p) {
  const Controls& c = p.controls;
  if (c[Controls::kPausePressed] && openPauseMenu) {
    openPauseMenu(p);
    return;
  }
  if (openPlayMenu && openPlayMenu(p)) return;
  // Interact is a fresh press of up, or of the activate key that the
  // prompts of machines and items show; the level rules use it there.
  p.interactPressed =
      pressed(c, Controls::kUp, Controls::kUpBefore) || pressed(c, kActivateHeld, kActivateBefore);
  if (!p.isActive()) return;
  // The cycle key brings the next weapon of the list to the front, and the
  // peer's copy of this player turns its list the same way.
  if (pressed(c, kCycleHeld, kCycleBefore)) {
    p.nextWeapon();
    sendWeaponCycle(p.index, false);
  }
  if (pressed(c, Controls::kAttack, Controls::kAttackBefore) && !p.attacking &&
      gameClocks.gameClock >= p.attackStart + playerTuning.attackDuration + playerTuning.attackCooldown) {
    p.attacking = p.attackEvent = true;
    p.attackStart = gameClocks.gameClock;
    p.attackSerial = p.nextAttackSerial();
    p.attackHitUnits.clear();
    p.setTimer(67, gameClocks.gameClock);
    showWeaponSwing(p);
  }
  // The first slot button fires the current weapon; a melee weapon starts an
  // attack there, which is counted here. Held on, it charges the weapon, and
  // letting go of a charge fires the weapon again, charged.
  const bool firePressed = pressed(c, Controls::kSlot1, Controls::kSlot1Before);
  int charge = 0;
  if (c[Controls::kSlot1] && c[Controls::kSlot1Before]) {
    p.chargeTime += gameClocks.frameStep;
  } else if (!c[Controls::kSlot1] && c[Controls::kSlot1Before]) {
    charge = weaponChargeLevel(p);
    p.chargeTime = 0;
  } else {
    p.chargeTime = 0;
  }
  if ((firePressed || charge > 0) && gameClocks.gameClock >= p.nextShotTime) {
    const bool wasAttacking = p.attacking;
    const std::int32_t counter = p.attackCounter;
    playerShooting(p, charge);
    if (p.lastWeaponFired != 0)
      p.nextShotTime = gameClocks.gameClock + sBullet::kindValueA(p.lastWeaponFired);
    if (p.attacking && !wasAttacking) {
      if (p.attackCounter == counter) p.attackSerial = p.nextAttackSerial();
      p.attackStart = gameClocks.gameClock;
      p.attackHitUnits.clear();
      showWeaponSwing(p);
    }
  }
}

int weaponChargeLevel(sPlayer& p) {
  const int kind = p.currentWeapon;
  if (kind == 0) return 0;
  const int augment = p.equippedLevel(kind);
  if (p.chargeTime >= sBullet::chargeTime(kind, augment, 1)) return 2;
  if (p.chargeTime >= sBullet::chargeTime(kind, augment, 0)) return 1;
  return 0;
}

namespace {
int shootingCharge = 0;
int shotsMade = 0;

// The beams of the shooting code's volleys (the wave, scatter, fork and star
// beams and their charged kinds).
bool isBeamKind(int kind) { return kind == 17 || kind == 18 || (kind >= 72 && kind <= 96); }

// A fresh shot of the shooting code: only a vertical aim turns it (left and
// right would fold a weapon's spread into one line); charged, it is powered.
void aimFreshShot(sPlayer& p, sBullet& b) {
  ++shotsMade;
  const Controls& c = p.controls;
  const bool up = c[Controls::kUp], down = c[Controls::kDown];
  if (up || down) {
    // Spread step 0: a volley's beams already leave in their own directions,
    // which the aim turns together.
    b.aimByInput(up, down, c[Controls::kLeft], c[Controls::kRight], false, false, false, false, 0);
    // A held shot keeps still and leaves with the aimed velocity.
    if (b.held) {
      b.storedVelocity = b.velocity();
      b.setBodyVelocity(0, 0);
    }
  }
  if (shootingCharge > 0 && !b.powered) b.applyPowerLevel(shootingCharge);
  // A beam's drawable lies along the angle it leaves at.
  if (isBeamKind(b.kind)) b.alignDrawable();
}
}  // namespace

int playerShooting(sPlayer& p, int charge) {
  // A second press sets off the shots that wait for it.
  bool triggered = false;
  for (sBullet* b : worldLists.playerShots) {
    if (!b || b->dead || b->triggered || b->ownerId != p.index) continue;
    if (b->kind != kShotBomb && b->kind != kShotTornado && b->kind != kShotGearOrb) continue;
    b->trigger(p.facing != 0);
    triggered = true;
  }
  if (triggered) return 0;
  shootingCharge = charge;
  shotsMade = 0;
  onFreshShot = &aimFreshShot;
  playerFire(p, 0, charge);
  onFreshShot = nullptr;
  return shotsMade;
}

bool feetOnGround(const sPlayer& p, float* groundVx, float* groundVy) {
  if (!p.body) return false;
  for (const b2ContactEdge* e = p.body->GetContactList(); e; e = e->next) {
    const b2Contact* contact = e->contact;
    if (!contact->IsTouching() || !contact->IsEnabled()) continue;
    const b2Fixture* a = contact->GetFixtureA();
    const b2Fixture* b = contact->GetFixtureB();
    const b2Fixture* own = a->GetBody() == p.body ? a : b;
    const b2Fixture* other = own == a ? b : a;
    if (fixtureKind(own) != kPlayerFeetFixture || other->IsSensor()) continue;
    if (!(fixtureCategory(other) & kPlayerSolidCategories) || !(fixtureMask(other) & 0x2)) continue;
    // A level object's ground speed is the level rules' (its flags say how
    // it carries); plain bodies carry with their own velocity.
    const b2Vec2 v = bodyObject(other->GetBody()) ? p.groundVelocity : other->GetBody()->GetLinearVelocity();
    if (groundVx) *groundVx = v.x;
    if (groundVy) *groundVy = v.y;
    return true;
  }
  return false;
}

void stepPlayer(sPlayer& p, double time) {
  if (!p.body) return;
  const PlayerTuning& t = playerTuning;
  const Controls& c = p.controls;
  if (p.attacking && time >= p.attackStart) {
    strikeWithWeapon(p);
    if (time >= p.attackStart + t.attackDuration) p.attacking = false;
  }
  // The time since the last shot, which every shot zeroes: a volley thrown
  // within the kunai's rest of the one before widens on from it, one after
  // a longer rest starts narrow again.
  p.shotTimer += gameClocks.frameStep;
  if (p.shotTimer >= t.kunaiSpreadRest) p.kunaiSpread = sPlayer::kKunaiSpreadStart;
  // Power 186 holds its state for the second its timer gives it; then a
  // melee attack starts its special moves again.
  if (p.power186Active && time >= p.timerAt(186)) {
    p.power186Active = false;
    p.power186Phase = 0;
  }
  // Remote players follow their peer's trail; dead ones lie still.
  if (!p.local || !p.isActive() || !p.body->IsEnabled()) return;
  float groundVx = 0, groundVy = 0;
  p.onGround = feetOnGround(p, &groundVx, &groundVy);
  p.setGrounded(p.onGround);
  if (p.onGround) {
    p.extraJumpsLeft = p.extraJumps;
    p.rememberedAura = 0;
  }

  // A hit's knock-back and its picture last the hit-stun (status 4): the
  // controls neither steer the player nor replace the picture meanwhile (nor
  // the gravity a shockwave takes away), and whatever state comes after
  // plays afresh over it. Moving ground still carries the stunned player,
  // and a jump pressed during the stun is made once it can be, if still held.
  if (p.status == 4) {
    if (p.stunStart != p.statusStart) {
      p.stunStart = p.statusStart;
      p.stunGroundVx = 0;
    }
    b2Vec2 v = p.body->GetLinearVelocity();
    const float carried = p.onGround ? groundVx : 0;
    v.x += carried - p.stunGroundVx;
    p.stunGroundVx = carried;
    if (p.onGround && v.y <= groundVy) v.y = groundVy;
    v.y = std::max(v.y, -t.maxFallSpeed);
    p.body->SetLinearVelocity(v);
    if (c[16] && !c[17]) p.jumpPressedInStun = true;
    if (!c[16]) p.jumpPressedInStun = false;
    p.jumpHeld = c[16];
    p.animationIndex = -1;
    return;
  }
  const int direction = (c[Controls::kRight] ? 1 : 0) - (c[Controls::kLeft] ? 1 : 0);
  // Angle 0 faces left, the way the art faces; pi faces right.
  if (direction < 0) p.facing = 0;
  if (direction > 0) p.facing = kPi;
  b2Vec2 v = p.body->GetLinearVelocity();
  v.x = static_cast<float>(direction) * t.runSpeed + (p.onGround ? groundVx : 0);

  // A jump pressed in a stun counts as pressed until it is made or let go.
  const bool jumpNow = c[16], jumpBefore = c[17] && !p.jumpPressedInStun;
  bool jumped = false;
  if (jumpNow && !jumpBefore) {
    if (p.onGround) {
      jumped = true;
    } else if (p.airJumpsGranted > 0) {
      --p.airJumpsGranted;
      jumped = true;
    } else if (p.extraJumpsLeft > 0) {
      --p.extraJumpsLeft;
      jumped = true;
    }
  }
  if (jumped || !jumpNow) p.jumpPressedInStun = false;
  if (jumped) {
    v.y = t.jumpSpeed;
    p.onGround = false;
  } else if (p.onGround && v.y <= groundVy) {
    v.y = groundVy;  // ride what the feet stand on
  } else if (!jumpNow && p.jumpHeld && v.y > 0) {
    v.y *= t.jumpCutFactor;
  }
  v.y = std::max(v.y, -t.maxFallSpeed);
  p.body->SetLinearVelocity(v);
  p.body->SetGravityScale(t.gravityScale);
  p.jumpHeld = jumpNow;

  if (p.attacking) {
    p.setAnimationState(kAnimAttack);
  } else if (p.onGround) {
    p.setAnimationState(direction != 0 ? kAnimRun : kAnimIdle);
  } else {
    p.setAnimationState(v.y > 0 ? kAnimJump : kAnimFall);
  }
}
