// The shot pass: every projectile moves a frame, ends when its time is up,
// splits or repeats as its kind says and is deleted when finished; then the
// pickups are pulled by magnets and removed when picked up. The shot lists
// are walked by index: shots appended during the walk are visited in it.
#include <algorithm>
#include <cmath>

#include "game/bosses/church_boss.h"
#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/shot_kinds.h"
#include "game/core/sound_system.h"
#include "game/frame/game_helpers.h"
#include "game/frame/world_update.h"
#include "game/fx/shatter_effect.h"
#include "game/fx/vfx.h"
#include "game/level/level_services.h"
#include "game/net/net_session.h"
#include "game/objects/fx.h"
#include "game/objects/world_objects.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/world/floating_text.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
constexpr float kStep15 = 0.2617994f;  // 15 degrees

// The player whose number the shot carries as its owner id (a player shot's
// owner id is its player's number on every machine, never the store id).
sPlayer* playerWithIndex(std::int32_t index) {
  // Empty player slots are skipped, and a shot whose number matches no player yields null, so
  // callers test the result or fall back to a default.
  for (sPlayer* p : players)
    if (p && p->index == index) return p;
  return nullptr;
}

int currentAnimation(const sBullet& b) { return b.drawable ? b.drawable->currentAnimation(0) : 0; }
// An expired player shot already in one of these animations is not ended a second time, and a shot
// removed while in one leaves no follow-up at that point.
bool inDeathAnimation(int a) { return a == 4 || a == 3 || a == 86; }

// Shake is added only while the pending amount is below k, so blasts in one frame do not pile up
// without limit. With f and the option at 1 and k = 2, a pending 0 becomes 0 + 2 * 2 = 4; the next
// such blast finds 4 above 2 and adds nothing.
void shakeRule(float k, float f) {
  const auto a = static_cast<float>(pendingScreenShake);
  pendingScreenShake = a + std::max(0.0f, k - a) * k * f * options.screenShakeScale;
}

// Falls off linearly from the camera base: 1 at the base, 0.5 at 15 units, 0 at 30 units and
// beyond, where max keeps it from going negative.
float distanceFactor(b2Vec2 at) { return std::max(0.0f, (30 - b2Distance(cameraState.cameraBase, at)) / 30); }

b2Vec2 bodyPosition(const sObj& o) { return o.body ? o.body->GetPosition() : o.getPosition(); }

std::unique_ptr<sBullet> makeShot(sUnit* owner, int kind, int ownerId) {
  return std::make_unique<sBullet>(physicsWorld, owner, kind, ownerId, 0, gameClocks.gameClock);
}

// The velocity is set before the shot is turned to face it. The expiry is a moment on the game
// clock, not a duration, so callers add the lifetime to the current clock.
void placeShot(sBullet& s, b2Vec2 at, float bodyAngle, b2Vec2 velocity, double expiry, int attackId) {
  if (s.body) s.body->SetTransform(at, bodyAngle);
  s.setVelocity(velocity);
  s.faceVelocity();
  s.expiryTime = expiry;
  s.attackId = attackId;
}

// The new shot is built from the ended one and keeps its owner id. It goes into the separate list,
// so the walk in progress does not visit it. The power rule hands power on only from a powered
// gear shot.
void followUp(sBullet& ended, OwnedList<sBullet>& into, bool powerRule) {
  sBullet* next = into.push_back(makeShot(&ended, ended.followUpKind, ended.ownerId));
  if (powerRule && ended.powered && ended.kind == kShotGear) next->applyPowerLevel(0);
  netSession.queueMessageCopy(next->spawnCommand());
  ended.followUpKind = 0;  // spawned once, however the bullet goes on to end
}

// True in just the one frame whose step passes the moment. With start 1000, delay 100 and a step
// of 16, a clock of 1110 passes (1100 lies between 1094 and 1110), while at 1126 the moment is
// older than 1110 and the shot does not repeat again.
bool repeatsNow(const sBullet& s) {
  const double moment = s.startTime + s.repeatDelay;
  return gameClocks.gameClock > moment && !(moment < gameClocks.gameClock - gameClocks.frameStep) &&
         s.repeatCount > 0;
}

// What the contact pass left on a bullet: its hits of the frame are handled
// (the once-only kinds keep their hit list), and a turned bullet changes side.
void afterContacts(sBullet& s) {
  if (s.hitSomething) s.setHitFlag(false);
  if (s.turnToPlayerSide) {
    s.turnToPlayerSide = false;
    s.motionFlags = static_cast<std::int32_t>((static_cast<std::uint32_t>(s.motionFlags) & ~kEnemySideBit) |
                                              kPlayerSideBit);
  }
}

void removeShot(OwnedList<sBullet>& list, std::size_t i, bool unlink) {
  // Unlinking needs the shot, so it has to come before the erase.
  if (unlink) unlinkHolder(list[i]);
  list.eraseAt(i);
}

void shatterOf(const sBullet& s) {
  if (!s.shatterOnEnd) return;
  // The debris follows the bullet's kind (a fall spike's own, gear for the
  // rest) and flies on with the bullet's last velocity.
  const b2Vec2 at = s.getPosition();
  worldLists.effectsFront.emplace_back<ShatterEffect>(at.x, at.y, s.lastVelX, s.lastVelY, s.kind);
}

// Each shot flies first, then has its contacts settled, then may repeat, end, be removed or split.
// Follow-ups and repeats go to the fresh list, while split children join the walked list directly.
void playerShotPass(OwnedList<sBullet>& fresh) {
  auto& list = worldLists.playerShots;
  for (std::size_t i = 0; i < list.size();) {
    sBullet& s = *list[i];
    const sPlayer* shooter = playerWithIndex(s.ownerId);
    const b2Vec2 from = shooter ? shooter->getPosition() : b2Vec2(0, 0);
    s.flightStep(gameClocks.frameStep, from.x, from.y);
    afterContacts(s);
    // A client makes no copy of its own; elsewhere the copy's spawn command is queued for the
    // session.
    if (s.kind == kShotGearChain && !netSession.isClient() && repeatsNow(s)) {
      sBullet* copy = fresh.push_back(makeShot(&s, 202, s.ownerId));
      if (s.powered) copy->applyPowerLevel(0);
      netSession.queueMessageCopy(copy->spawnCommand());
    }
    if (s.releasePending) {
      s.setLastHitTime(-1, gameClocks.gameClock);
      s.release(false);
    }
    // Read before the expiry test, so the follow-up test further down sees the animation from
    // before this frame's end, not one that die may just have started.
    const int animation = currentAnimation(s);
    // An ended bullet (already dead) does not end again, nor spawn its follow-up twice.
    if (gameClocks.gameClock > static_cast<float>(s.expiryTime) && !inDeathAnimation(animation) && !s.dead) {
      if (s.followUpKind) followUp(s, fresh, true);
      s.die(4);
      s.setVelocity(b2Vec2(0, 0));
      if (s.kind == kShotZap) s.markDead(0);
    }
    if ((animation == 4 || animation == 3) && s.followUpKind && !netSession.isClient()) {
      followUp(s, fresh, true);
    }
    // Being dead is not enough: the shot stays listed until the clock passes its death time.
    if (s.dead && gameClocks.gameClock > static_cast<float>(s.deathTime)) {
      const b2Vec2 at = bodyPosition(s);
      if (s.kind == kShotBomb || s.kind == kShotBomblet || s.kind == kShotHomingFan) {
        queueSoundAt(249, at.x, at.y);
        // The scale sets both blast and shake: a bomb gets size 8.5 * 0.75 = 6.375 and shake
        // strength 1.5, the other two kinds 2.125 and 0.5.
        const float scale = s.kind == kShotBomb ? 0.75f : 0.25f;
        if (options.postEffects != 0)
          spawnExplosionFx(204, true, 8.5f * scale, gameClocks.gameClock, at.x, at.y, false);
        shakeRule(2 * scale, 1);
      }
      if (s.kind == kShotBomb && s.powered) {
        if (sPlayer* owner = playerWithIndex(s.ownerId)) {
          // Five children fan out upward. The sideways part is the sine over a fixed height of 1,
          // so k = 2 gives (0.5, 1), normalized to about (0.45, 0.89). They start two units out at
          // the parent's stored speed.
          for (int k = -2; k <= 2; ++k) {
            const b2Vec2 d = normalize(b2Vec2(std::sin(k * kStep15), 1));
            auto child = makeShot(owner, 151, -1);
            placeShot(*child, at + 2 * d, k * kStep15, s.storedVelocity.Length() * d,
                      gameClocks.gameClock + 3000, s.attackId);
            // The list holds pointers, so the reference s stays valid while the list grows.
            list.push_back(std::move(child));
          }
        }
      }
      s.queueHitSound();
      shatterOf(s);
      if (!inDeathAnimation(currentAnimation(s)) && s.followUpKind) followUp(s, fresh, false);
      removeShot(list, i, true);
      // The index is not advanced, because the erase has already put another shot in this slot.
      continue;
    }
    if (s.kind == kShotStun && s.launched && !s.noSplit) {
      // Cleared before the split, so a shot that stays listed does not split again next frame.
      s.launched = false;
      s.impact();
      sPlayer* owner = playerWithIndex(s.ownerId);
      // Powered gives 24 children at 15 degree steps, a full ring; ending at 11 rather than 12
      // avoids doubling one direction. Plain gives 9, from -60 to 60 degrees around the reverse of
      // the flight, since half a turn is added to each angle.
      const int lo = s.powered ? -12 : -4, hi = s.powered ? 11 : 4;
      const b2Vec2 v = s.storedVelocity;
      const b2Vec2 at = s.getPosition();
      const int level = s.attackId;
      for (int k = lo; k <= hi; ++k) {
        const float a = k * kStep15 + static_cast<float>(M_PI);
        const b2Vec2 d =
            normalize(b2Vec2(v.x * std::cos(a) + v.y * std::sin(a), v.y * std::cos(a) - v.x * std::sin(a)));
        auto child = makeShot(owner, kShotStunFragment, -1);
        placeShot(*child, at + 2 * d, a, v.Length() * d, gameClocks.gameClock + 2000, level);
        list.push_back(std::move(child));
      }
    }
    sBullet& current = *list[i];
    // The pull reaches the units of every room in the block, and enemy shots only when the second
    // flag is set.
    if (current.kind == kShotVoidPull && current.augmentKind != kShotTornado) {
      const b2Vec2 at = current.getPosition();
      for (Room* r : levelRoomState.roomBlock) r->pullUnits(at.x, at.y, current.pullLevel);
      if (current.secondFlag)
        for (sBullet* e : enemyShots) e->pullToward(at.x, at.y, current.pullLevel);
    }
    ++i;
  }
}

// Follows the same order as the player pass, but finds the shooter by unit number and creates no
// follow-up when a shot expires or is removed.
void enemyShotPass(OwnedList<sBullet>& fresh) {
  auto& list = enemyShots;
  // The signal is copied and cleared before the walk, so one signal serves all scythes of this
  // pass, and one raised during the walk waits for the next.
  const bool endKind228 = scytheRemovalSignal;
  scytheRemovalSignal = false;
  for (std::size_t i = 0; i < list.size();) {
    sBullet& s = *list[i];
    b2Vec2 from(0, 0);
    // All rooms are searched for the shooter; if none of their units has the number, the origin is
    // used.
    for (const Room* r : levelRoomState.roomBlock)
      for (const sUnit* u : r->units)
        if (u->unitNumber == s.ownerId) from = u->getPosition();
    s.flightStep(gameClocks.frameStep, from.x, from.y);
    afterContacts(s);
    if (s.releasePending) {
      s.setLastHitTime(-1, gameClocks.gameClock);
      s.release(false);
    }
    if (s.burstPending) {
      s.kindFlags = (static_cast<std::uint32_t>(s.motionFlags) & ~(1u << 17)) | (1u << 16);
      const b2Vec2 at = bodyPosition(s);
      queueSoundAt(138, at.x, at.y);
      worldLists.effectsFront.emplace_back<FX>(physicsWorld, 1, 81, false, nullptr, at);
      if (bossStageTimes.rumbleThreshold != 0) --bossStageTimes.rumbleThreshold;
      shakeRule(2, distanceFactor(at));
      s.burstPending = false;
      if (s.body) {
        // The shot flies back along its path at the same speed, and its first fixture gets a new
        // filter but keeps its group.
        s.body->SetLinearVelocity(-s.body->GetLinearVelocity());
        if (b2Fixture* f = s.body->GetFixtureList()) setFixtureFilter(f, 8, 5, fixtureGroup(f));
      }
    }
    if ((gameClocks.gameClock > static_cast<float>(s.expiryTime) && !s.dead) ||
        (s.kind == kShotScythe && endKind228)) {
      // Only a player's shot is replaced when its time runs out; an enemy
      // shot leaves its follow-up where it strikes.
      s.die(4);
      s.cosineAmplitudeX = s.cosineAmplitudeY = 0;
      s.queueHitSound();
    }
    if (s.dead && gameClocks.gameClock > s.deathTime) {
      static constexpr int kBlasts[] = {235, 236, 237, 163, 252, 250, 243, 273, 274, 244, 245, 151};
      const b2Vec2 at = bodyPosition(s) + b2Vec2(0, s.height);
      if (std::find(std::begin(kBlasts), std::end(kBlasts), s.kind) != std::end(kBlasts)) {
        if (options.postEffects != 0)
          spawnExplosionFx(229, false, 5.0f, gameClocks.gameClock, at.x, at.y, false);
        shakeRule(2, distanceFactor(at));
      }
      // Here the fan has three children instead of five, with a fixed speed of 25 and a fixed
      // damage instead of values taken from the parent.
      if (s.kind == kShotBomb && s.powered) {
        sUnit* owner = findUnitById(s.ownerId);
        const b2Vec2 from = s.getPosition();
        for (int k = -1; k <= 1; ++k) {
          const b2Vec2 d = normalize(b2Vec2(std::sin(k * kStep15), 1));
          auto child = makeShot(owner, 151, -1);
          child->kindDamage = child->attackPower = 1000;
          placeShot(*child, from + 2 * d, k * kStep15, 25 * d, gameClocks.gameClock + 3000, s.attackId);
          list.push_back(std::move(child));
        }
      }
      s.queueHitSound();
      shatterOf(s);
      removeShot(list, i, false);
      continue;
    }
    if (s.kind == kShotGearChain && !netSession.isClient() && repeatsNow(s)) {
      sBullet* copy = fresh.push_back(makeShot(&s, 202, s.ownerId));
      netSession.queueMessageCopy(copy->spawnCommand());
    }
    if (s.kind == kShotStun && s.launched && !s.noSplit) {
      s.launched = false;
      s.impact();
      sUnit* owner = findUnitById(s.ownerId);
      const b2Vec2 v = s.storedVelocity, at = s.getPosition();
      const int level = s.attackId;
      // Sends the three fragments back against the horizontal flight at half its speed. The angles
      // are 150, 180 and 210 degrees, so d points left. With v.x = 10 they start to the left and
      // move left at 5; with v.x = -10 both signs flip and they go right.
      const float side = v.x > 0 ? -1.0f : 1.0f;
      for (int k = -1; k <= 1; ++k) {
        const float a = k * 0.5235988f + static_cast<float>(M_PI);
        const b2Vec2 d(std::cos(a), std::sin(a));
        auto child = makeShot(owner, kShotStunFragment, -1);
        placeShot(*child, at - 2 * side * d, a, 0.5f * v.x * d, gameClocks.gameClock + 2000, level);
        list.push_back(std::move(child));
      }
    }
    sBullet& current = *list[i];
    if (current.kind == kShotBomb) {
      const double age = std::fabs(gameClocks.gameClock - current.startTime);
      double period = options.postEffects != 0 ? 75 : 250;
      if (current.travel.Length() > 0.1f) period /= 4;
      if (!current.powered) period *= 3;
      // The remainder drops when the age passes a multiple of the period, which leaves one trail
      // puff. Powered, moving and with effects on, the period is 75 / 4 = 18.75: at age 20 with a
      // step of 16, the remainder goes from 4 to 1.25.
      if (std::fmod(age - gameClocks.frameStep, period) > std::fmod(age, period)) {
        auto trail = std::make_unique<FX>(physicsWorld, 1, 338, false, nullptr, bodyPosition(current));
        // Turned half round from the shot, with a random tilt of -10 to 10 degrees in tenths.
        trail->angle = current.angle + 180 + static_cast<float>(crt::rand() % 201 - 100) / 10;
        worldLists.effectsFront.push_back(std::move(trail));
      }
    }
    ++i;
  }
}
}  // namespace

// Player shots go first, so a pull acts on enemy shots before they fly. New shots wait in the
// fresh lists until both walks are over and so take their first step in the next pass.
void runShotPass() {
  OwnedList<sBullet> freshPlayer, freshEnemy;
  playerShotPass(freshPlayer);
  enemyShotPass(freshEnemy);
  if (currentLevel.themeNumber == 1 && currentLevel.levelStage == kLevelStageBossDefeated &&
      gameClocks.gameClock > gameClocks.stageClock + 2000 &&
      gameClocks.gameClock > bossStageTimes.sparkTimer + 16) {
    // Restarting the timer here spaces the sparks more than 16 clock units apart.
    bossStageTimes.sparkTimer = gameClocks.gameClock;
    for (sPlayer* p : players)
      if (p) freshPlayer.push_back(makeShot(p, 272, p->index));
  }
  worldLists.playerShots.appendAll(freshPlayer);
  enemyShots.appendAll(freshEnemy);

  auto& pickups = worldLists.pickups;
  // Forces from several magnets add up on one pickup.
  for (std::size_t i = 0; i < pickups.size();) {
    Pickup* pickup = pickups[i];
    for (const sPlayer* p : players) {
      if (!p || !p->magnet || !pickup->body) continue;
      // Only pickups of category 0 with no price are pulled, so goods for sale stay where they
      // are.
      if (itemCategory(pickup->itemId) != 0 || pickup->effectivePrice() != 0) continue;
      const b2Vec2 at = p->getPosition(), from = pickup->getPosition();
      const float d = distance3(at.x, at.y, 0, from.x, from.y, 0);
      if (!(d < 12)) continue;
      const b2Vec2 centre = pickup->body->GetWorldCenter();
      const b2Vec2 toward = at - centre;
      // A pickup exactly at the player has no direction to normalize.
      if (toward.LengthSquared() == 0) continue;
      // The force grows as the pickup nears: 0 at 12 units, 24 at 4, close to 36 at the player.
      // With wake false, a sleeping body is left asleep and does not move.
      pickup->body->ApplyForce((12 - d) * 3 * normalize(toward), centre, false);
    }
    if (pickup->dead && gameClocks.gameClock > static_cast<float>(pickup->deathTime) + pickup->lingerTime) {
      pickups.eraseAt(i);
      continue;
    }
    ++i;
  }
}
