// One unit's frame on the machine that simulates it: appearance, wake,
// status, motion pattern, target choice, think and act, and the action code
// its act returned.
#include <algorithm>
#include <cmath>

#include "game/bosses/bosses.h"
#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/core/unit_kinds.h"
#include "game/enemies/echo_wheel.h"
#include "game/enemies/enemy_services.h"
#include "game/frame/world_update.h"
#include "game/fx/vfx.h"
#include "game/hud/level_timer.h"
#include "game/level/level_services.h"
#include "game/net/net_session.h"
#include "game/objects/fx.h"
#include "game/objects/world_objects.h"
#include "game/render/draw_state.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
void sharedSound(int id, const sUnit& u) { queueSharedSound(SoundRequest(id, u.x(), u.y()), true); }

// `at` places the shot; otherwise it keeps its own start, moved by `moved`.
void enemyShot(sUnit& u, int kind, b2Vec2 velocity, double expiry = 0, const b2Vec2* at = nullptr,
               b2Vec2 moved = b2Vec2(0, 0)) {
  // The raw pointer stays good after the move into `enemyShots`, since moving a unique_ptr hands
  // over ownership without moving the shot itself.
  auto ownedShot = std::make_unique<sBullet>(physicsWorld, &u, kind, -1, 0, gameClocks.gameClock);
  sBullet* shot = ownedShot.get();
  // A given `at` wins over `moved`; with neither, the shot stays where its constructor put it.
  if (at)
    shot->setPosition(*at);
  else if (moved.x != 0 || moved.y != 0)
    shot->setPosition(shot->getPosition() + moved);
  shot->setVelocity(velocity);
  shot->faceVelocity();
  if (expiry > 0) shot->expiryTime = expiry;
  enemyShots.push_back(std::move(ownedShot));
  // The spawn command is built last, once position, velocity and expiry are final.
  netSession.queueMessageCopy(shot->spawnCommand());
}

// Lets several units that wake while the queue still holds sound 230 share one request.
bool sound230Queued() {
  for (const SoundRequest& r : SoundSystem::queued())
    if (r.index == 230) return true;
  return false;
}

// Each shot leaves from its own start, the unit's muzzle, moved 2.5 out along its way.
void fanShots(sUnit& u, std::initializer_list<int> steps, int offset, float speed) {
  // One sound for the whole fan, however many shots it has.
  sharedSound(233, u);
  const float f = u.facingFlag ? 1.0f : -1.0f;
  for (const int v : steps) {
    // Each step is 15 degrees, and the facing mirrors only x. With offset 3, the steps -1, 0 and 1
    // give 30, 45 and 60 degrees above the way the unit faces.
    const double a = (v + offset) * M_PI / 12;
    const b2Vec2 d(static_cast<float>(f * std::cos(a)), static_cast<float>(std::sin(a)));
    enemyShot(u, 256, speed * d, 0, nullptr, 2.5f * d);
  }
}

void reveal(sUnit& u) {
  auto* effect = worldLists.effectsFront.emplace_back<FX>(physicsWorld, 1, 73, false, &u, u.getPosition());
  linkMap1[effect] = &u;
  u.visible = true;
  if (u.body)
    for (b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext()) setFixtureMask(f, 0xFFFFFFFF);
}
}  // namespace

// Must run outside a physics step, because Box2D does not allow SetEnabled while the world is
// locked. Clearing `waiting` is what keeps unitStep from waking the same unit again on the next
// frame.
void wakeWaitingUnit(sUnit& u) {
  if (u.body) {
    u.body->SetEnabled(true);
    u.body->SetAwake(true);
  }
  u.waiting = false;
  auto* effect =
      worldLists.effectsFront.emplace_back<FX>(physicsWorld, 0x4000, 73, false, &u, u.getPosition());
  linkMap1[effect] = &u;
  if (!sound230Queued()) queueSound(230);
}

// The guards come first, and each early return skips all that follows it. Past them the order is
// status, pattern motion, target and aim, per-kind changes to the aim or triggers, then think and
// act. The code that act returns picks the shots, sounds or spawns below.
void unitStep(sUnit& u, double levelTime) {
  if (u.dead) {
    u.setVelocity(0, 0);
    return;
  }
  // A unit woken here goes on with its step in the same frame if the guards below let it.
  if (u.waiting && gameClocks.gameClock > u.spawnTime) wakeWaitingUnit(u);
  // A flagged unit knocked out at zero hit points stays in play and keeps
  // its turns (a broken clock still conducts the others' beats).
  const bool downButKept = !u.active && u.persistsAtZero && u.hp <= 0 && u.isFlaggedKind();
  if ((!u.active && !downButKept) || u.dead || u.waiting || gameClocks.gameClock < u.spawnTime) return;
  if (u.unitRank == 3 && currentLevel.levelStage != kLevelStageBossHealthFill &&
      currentLevel.levelStage != kLevelStageBossFight)
    return;
  // Every step wakes the body, also once the unit has noticed a player: a
  // room the players left parks its units, and a body parked in mid-air that
  // nothing woke would hang there when they come back.
  u.started = true;
  if (u.body) u.body->SetAwake(true);
  // During the health fill a rank 3 unit gets this far and no further: it is marked started and
  // its body is awake for physics, but it neither moves by pattern nor acts.
  if (u.unitRank == 3 && currentLevel.levelStage != kLevelStageBossFight) return;
  u.tickStatus();
  // The status is read after its tick, so a change made there counts in this same frame.
  if ((u.status == 2 || u.status == 3) && u.kind != kUnitGorillaBoss) return;
  u.applyPatternMotion(levelTime, gameClocks.frameStep / 1000);

  sPlayer* target = nullptr;
  b2Vec2 aim(0, 0);
  float best = 100000;
  for (sPlayer* p : players) {
    // A player is no target in the first 500 ms after spawning. If nobody qualifies, `target`
    // stays null and the unit neither thinks nor acts.
    if (!p || !p->isAlive() || !(gameClocks.gameClock - p->spawnTime >= 500)) continue;
    if (b2Distance(u.getPosition(), p->getPosition()) < best) {
      target = p;
      aim.Set(p->x(), p->y() + p->height / 2);
      best = b2Distance(u.getPosition(), aim);
    }
  }
  if (target && (u.kind == kUnitBat || u.kind == kUnitDeathSwarm) && target->alternateLook) aim.y -= 2;
  const b2Vec2 at = u.getPosition();
  // This runs without a target too, but needs a room at the boss's position, whose unit list it
  // hands over.
  if (u.kind == kUnitLotusBoss)
    if (auto* lotus = dynamic_cast<LotusBoss*>(&u))
      if (Room* room = roomAtPoint(at.x, at.y)) lotus->roomStep(room->units);
  // Set before think so that it can use the noise in this frame. With several points in range and
  // sight, the last in the list wins; the offset is relative to the unit.
  if (u.kind == kUnitBat && u.kindWord >= 2 && !u.noiseDeaf) {
    for (const auto& [nx, ny] : worldLists.attackPoints)
      if (b2Distance(b2Vec2(nx, ny), at) <= 12 && u.canSee(nx, ny)) {
        u.noiseFlag = true;
        u.noiseOffset = b2Vec2(nx, ny) - at;
      }
  }
  // Either an attack point or a player noise within 12 units and in sight is enough. Nothing here
  // clears the trigger.
  if (u.kind == kUnitGeyser) {
    for (const auto& [nx, ny] : worldLists.attackPoints)
      if (b2Distance(b2Vec2(nx, ny), at) <= 12 && u.canSee(nx, ny)) u.triggered = true;
    for (const b2Vec2& n : worldQueues.playerNoises)
      if (b2Distance(n, at) <= 12 && u.canSee(n.x, n.y)) u.triggered = true;
  }
  if (u.kind == kUnitSplodeWall && target) {
    // The chase wall keeps 13 units behind the nearest player, and never
    // falls behind the chase's schedule over the deadline clock.
    const auto& r = runState;
    // The schedule starts 3000 ms into the 180000 ms clock; before that the max holds it at the
    // start. From 0 to 200 with 87000 ms remaining, it is 90000 / 180000 of the way, at 100. A
    // player aimed at x 90 would put the wall at 77, so the schedule's 100 is taken.
    const double scheduled = r.chaseStartX + (r.chaseEndX - r.chaseStartX) *
                                                 std::max(0.0, 180000 - bonusTimerDisplay.remaining - 3000) /
                                                 180000;
    aim.x = static_cast<float>(std::max<double>(aim.x - 13, scheduled));
  }
  int code = 0;
  if (target && currentLevel.levelStage != kLevelStageRunStart) {
    u.think(aim.x, aim.y, gameClocks.gameClock);
    // The optional hook sits between the two calls, so it sees what think decided before act uses
    // it.
    if (afterUnitThink) afterUnitThink(u);
    code = u.act(aim.x, aim.y, gameClocks.gameClock);
  }
  // Clearing the flag makes one request give one sound, even in a frame without a target.
  if (u.sharedSoundRequest) {
    u.sharedSoundRequest = false;
    queueSharedSound(SoundRequest(329), true);
  }
  switch (code) {
    case 16: {
      for (int i = 0; i < 15; ++i) {
        const b2Vec2 d = aim - u.aimOffset - (u.body ? u.body->GetPosition() : at);
        // A zero distance is divided by 1 instead, which leaves only the jitter.
        const float len = d.Length() > 0 ? d.Length() : 1;
        // Each jitter is -0.25 to 0.25. For an aim straight to the right the shot's x speed is 3
        // to 5, while its y speed comes from the jitter alone, -1 to 1.
        const float jx = static_cast<float>(crt::rand() % 11 - 5) / 20,
                    jy = static_cast<float>(crt::rand() % 11 - 5) / 20;
        enemyShot(u, 221, b2Vec2((jx + d.x / len) * 4, jy * 4));
        sharedSound(231, u);
        sharedSound(232, u);
      }
      break;
    }
    case 28: sharedSound(291, u); break;
    case 29: {
      sharedSound(292, u);
      // Each qualifying player reveals the marked units of the rooms in play but the boss rooms.
      for (const sPlayer* p : players) {
        if (!p || !p->isAlive() || !p->secondVisible || !p->room) continue;
        for (const Room* r : levelRoomState.roomBlock) {
          if (!r || (r->chunkId >= 389 && r->chunkId <= 406)) continue;
          for (sUnit* other : r->units)
            if (other && (other->motionFlags & (1 << 18))) reveal(*other);
        }
      }
      // Sent once per trigger, also when no unit was revealed.
      netSession.queueMessage("dtrig");
      break;
    }
    case 124:
    case 125: {
      auto ownedPickup = std::make_unique<Pickup>(physicsWorld, code == 125 ? 6 : 5, at.x, at.y);
      Pickup* pickup = ownedPickup.get();
      pickup->collectableAt = gameClocks.gameClock + 500;
      const b2Vec2 v = pickup->velocity();
      // Keeps the velocity the pickup was made with but narrows and steepens it: (5, 10) becomes
      // (4, 14). This comes before the spawn command is built.
      pickup->setVelocity(b2Vec2(v.x * 0.8f, v.y * 1.4f));
      worldLists.pickups.push_back(std::move(ownedPickup));
      netSession.queueMessage(pickup->spawnCommand());
      sharedSound(116, u);
      break;
    }
    case 177: {
      // Adds 0 to 2 in tenths to the unit's own smoke size. The puff lands within 1 unit sideways
      // and 3 to 5 above the unit.
      const float size = static_cast<float>(crt::rand() % 21) / 10 + u.smokeSize;
      const float dx = static_cast<float>(crt::rand() % 11 - 5) / 5,
                  dy = static_cast<float>(crt::rand() % 11 - 5) / 5 + 4;
      vfx.addSmoke(at.x + dx, at.y + dy, size, 0);
      addScreenShake(u.smokeSize * 0.25f);
      break;
    }
    case 178:
      // One motionless shot on each listed point; an empty list still plays the sound.
      for (const b2Vec2& p : u.pointList) enemyShot(u, 243, b2Vec2(0, 0), 0, &p);
      sharedSound(236, u);
      break;
    case 179:
    case 180:
    case 181: {
      if (code == 181) {
        queueSound(160);
        addScreenShake(10);
      }
      sharedSound(233, u);
      // Five shots 45 degrees apart cover a half circle at speed 16: towards positive y for 179,
      // negative y for 180 and 181. They run from (16, 0) through (0, 16) or (0, -16) to (-16, 0).
      const float sign = code == 179 ? 1.0f : -1.0f;
      for (int i = 0; i <= 4; ++i) {
        const double a = i * M_PI / 4;
        enemyShot(u, 256,
                  b2Vec2(static_cast<float>(16 * std::cos(a)), static_cast<float>(16 * sign * std::sin(a))),
                  gameClocks.gameClock + 2500);
      }
      break;
    }
    case 182: fanShots(u, {-1, 0, 1}, 0, 6); break;
    case 183: fanShots(u, {-1, 0, 1}, 3, 9); break;
    // Angles -15, 15, 45, 75 and 105 degrees, so the last shot leans back behind the unit.
    case 184: fanShots(u, {-1, 1, 3, 5, 7}, 0, 12); break;
    case 188:
      queueSound(160);
      addScreenShake(5);
      break;
    case 194: {
      if (!levelRoomState.currentRoom || !roomAtPoint(at.x, at.y) || u.childCount <= 0) break;
      for (int i = 0; i < u.childCount; ++i) {
        // `childCount` decides how many wheels appear; a value list shorter than that is filled up
        // with 0.
        const int value = static_cast<std::size_t>(i) < u.childValues.size()
                              ? u.childValues[static_cast<std::size_t>(i)]
                              : 0;
        const b2Vec2 p = at + u.aimOffset;
        // The wheels wait in the pending list, so no room's unit list grows during this step.
        pendingNewUnits.push_back(
            std::make_unique<EchoWheel>(p.x, p.y, 2, 2, 0.1f, static_cast<std::int16_t>(value)));
      }
      break;
    }
    default: break;
  }
}
