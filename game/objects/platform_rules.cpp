/*
 * Applies what players and their shots touch to the platforms, hazards and phase blocks of the
 * level. applyPlatformContacts walks one player's touching contacts, handing surfaces under the
 * feet to stand and noting hazards, and deals damage and the lava pull after the walk. The other
 * two entry points query the physics world by box instead: one ends moving arrow platforms at
 * walls, the other finds phase blocks that have no contacts with a shot.
 */
#include "game/objects/platform_rules.h"

#include <algorithm>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/core/unit_kinds.h"
#include "game/fx/fx.h"
#include "game/fx/vfx.h"
#include "game/level/level_services.h"
#include "game/objects/blocks.h"
#include "game/objects/platforms.h"
#include "game/objects/world_objects.h"
#include "game/run/item_effects.h"
#include "game/run/run_rules.h"
#include "game/world/floating_text.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
// The tag kinds of the player's fixtures that the rules look at: its solid
// body and its feet.
constexpr std::int32_t kBodyFixture = 1, kFeetFixture = 3;

// The kinds whose riders are reported through postEvent; 127 is the kind PendulumPlatform gives
// itself.
bool isCarrier(int type) { return type == 127 || type == 183 || type == 134 || type == 124; }

// Handles one object under the player's feet. The feet can have several contacts with the same
// object, so done lets each object act once per walk; otherwise rider records would be added
// twice.
void stand(sPlayer& p, sObj& o, std::vector<sObj*>& done) {
  if (std::find(done.begin(), done.end(), &o) != done.end()) return;
  done.push_back(&o);
  const auto flags = static_cast<std::uint32_t>(o.motionFlags);
  if (flags & (0x100 | 0x200)) {
    const auto* belt = dynamic_cast<const Belt*>(&o);
    const float speed = belt ? belt->speed : 1.0f;
    // 0x100 pushes left and wins if both bits are set. A belt of speed 2 with 0x100 gives -6, and
    // an object that is no Belt counts as speed 1.
    p.groundVelocity.Set((flags & 0x100 ? -1.0f : 1.0f) * 3.0f * speed, 0);
  }
  // The velocity is assigned, not added: a moving body's own speed replaces the belt's, and with
  // several objects underfoot the last one visited decides.
  if (flags & 0x10) p.groundVelocity.x = o.velocityX();
  if (flags & 0x20) p.groundVelocity.y = o.velocityY();
  const b2Vec2 at = p.getPosition();
  const auto id = static_cast<std::int32_t>(p.netId);
  auto* platform = dynamic_cast<MovingPlatform*>(&o);
  if (platform && isCarrier(o.kind)) {
    o.touchingPlayerId = id;
    o.touchingPlayerCharacter = p.character;
    platform->postEvent(id, true, at.x, at.y);
    if (o.kind == kObjPendulumPlatform) {
      sPlayer::CameraLock& lock = p.cameraLock;
      lock.locked = lock.held = true;
      lock.axis = platform->cameraLockAxis();
      lock.range = platform->cameraLockRange();
      lock.anchor = platform->cameraLockAnchor();
    }
  } else if (platform && (o.kind == kObjGearPlatform || o.kind == kObjLogPlatform)) {
    // These kinds take their riders from a shared list, so the record has to name the platform by
    // its gearId.
    o.touchingPlayerId = id;
    o.touchingPlayerCharacter = p.character;
    RiderEvent r;
    r.riderId = id;
    r.platformId = platform->gearId;
    r.position = at;
    r.isPlayer = true;
    carryLists[0].push_back(r);
  } else if (o.kind == kObjWindPlat) {
    o.touchingPlayerId = id;
    o.touchingPlayerCharacter = p.character;
    // Wind platforms post under one class-wide key instead of an event on the platform itself.
    MovingPlatform::postRiderEvent(WindPlat::kRiderKey, id, true, at.x, at.y);
  } else if (auto* track = o.kind == kObjTrackPlat ? dynamic_cast<TrackPlat*>(&o) : nullptr) {
    // riders belongs to the platform and can still hold the player from an earlier call, which
    // done does not cover.
    if (std::find(track->riders.begin(), track->riders.end(), &p) == track->riders.end())
      track->riders.push_back(&p);
  }
}

// Deals at most one hazard hit per grace time. After a hit at clock 5000 the next can land at
// 6000, whichever hazard deals it, because the player holds a single hazardSafeUntil.
void hurt(sPlayer& p, std::int32_t hazardKind) {
  if (!p.isActive() || p.isInvulnerable() || gameClocks.gameClock < p.hazardSafeUntil) return;
  HitInfo hit;
  hit.amount = hazardRules.hazardDamage * hazardFactor();
  // Taken before the damage, so that the killer is judged by comparing the hit points on both
  // sides of it.
  const std::int64_t hp = p.hp;
  p.damage(hit, true, true, false);
  nameKillerIfHurt(hp, p.hp, hazardKind);
  p.hazardSafeUntil = gameClocks.gameClock + hazardRules.hazardGraceMs;
}

// Pulls the player from where it is to its returnPoint. This has no grace time, so it happens even
// when the lava's damage is held back.
void leaveLava(sPlayer& p) {
  const b2Vec2 at = p.getPosition();
  p.startPull(at.x, at.y, p.returnPoint.x, p.returnPoint.y, false, 0);
  const int fx = currentLevel.themeNumber == 2 || currentLevel.themeNumber == 3 ? 258 : 256;
  worldLists.effectsFront.emplace_back<FX>(physicsWorld, currentLevel.themeNumber == 5 ? 0x4000 : 1, fx, 0,
                                           nullptr, at);
  queueSound(120);
}

// A solid wall of another body: what stops an arrow platform on its way.
class WallAhead : public b2QueryCallback {
 public:
  explicit WallAhead(const b2Body* own) : ownBody(own) {}
  // Returning false ends the Box2D query, so it stops at the first wall.
  bool ReportFixture(b2Fixture* f) override {
    // Mask bit 0x2 is the players' category: a block that currently lets players through, such as
    // a path block with mask 0, is no wall.
    if (f->GetBody() != ownBody && !f->IsSensor() && (fixtureCategory(f) & 0x10) && (fixtureMask(f) & 0x2))
      found = true;
    return !found;
  }
  bool found = false;
  const b2Body* ownBody;
};

// The phase blocks a shot's fixture overlaps; a block that nothing
// collides with has no contacts to find it by.
class PhaseBlocksUnder : public b2QueryCallback {
 public:
  explicit PhaseBlocksUnder(const b2Fixture* shot) : shotFixture(shot) {}
  // The query matches bounding boxes only, so the shapes themselves are tested before a block
  // counts. It returns true throughout to collect every block, and the kind check comes first
  // because the cast below relies on it.
  bool ReportFixture(b2Fixture* f) override {
    sObj* o = bodyObject(f->GetBody());
    if (!o || o->kind != kObjPhaseBlock) return true;
    const b2Body* a = shotFixture->GetBody();
    const b2Body* b = f->GetBody();
    if (b2TestOverlap(shotFixture->GetShape(), 0, f->GetShape(), 0, a->GetTransform(), b->GetTransform()))
      if (std::find(blocks.begin(), blocks.end(), o) == blocks.end())
        blocks.push_back(static_cast<PhaseBlock*>(o));
    return true;
  }
  const b2Fixture* shotFixture;
  std::vector<PhaseBlock*> blocks;
};
}  // namespace

void applyPlatformContacts(sPlayer& p) {
  // Cleared before anything else, so a player who has left a belt or platform does not keep its
  // speed.
  p.groundVelocity.SetZero();
  if (!p.body) return;
  std::vector<sObj*> stoodOn;
  // Collected over all contacts and acted on after the walk, so several hazard fixtures still make
  // one hit. The first hazard met gives the kind, and it is named before lava when both are
  // touched.
  bool hazard = false, lava = false;
  std::int32_t hazardKind = 0;
  forTouchingContacts(p.body, [&](b2Contact& contact, b2Fixture& own, b2Fixture& other) {
    sObj* o = bodyObject(other.GetBody());
    if (!o) return;
    const std::int32_t kind = fixtureKind(&own);
    // Any fixture of the player can trigger a lift, not just the feet; the lift is told which of
    // its fixtures was touched.
    if (o->kind == kObjDonutLift) {
      if (auto* lift = dynamic_cast<DonutLift*>(o)) lift->trigger(other);
    }
    // A player who is down or gone is neither hurt nor pulled out.
    if (p.isActive() && (kind == kBodyFixture || kind == kFeetFixture) &&
        (static_cast<std::uint32_t>(o->motionFlags) & 0x1000000)) {
      if (o->kind == kObjLava) {
        lava = true;
      } else if (!hazard) {
        hazard = true;
        hazardKind = o->kind;
      }
    }
    // Standing: the feet on a solid platform surface (floors of one-way
    // platforms included, so that their riders are carried too).
    if (kind == kFeetFixture && contact.IsEnabled() && !other.IsSensor() &&
        (fixtureCategory(&other) & (0x10 | 0x400)))
      stand(p, *o, stoodOn);
  });
  // Lava hurts the local player only (a peer's copy is hurt on its own
  // machine) but pulls every player out.
  if (hazard || (lava && p.local)) hurt(p, hazard ? hazardKind : kObjLava);
  // Follows the damage and uses the returnPoint of an earlier call, since the update below is
  // skipped while lava or a hazard is touched.
  if (lava) leaveLava(p);
  // Where the lava sends a player back to: the last place it stood safely.
  if (!lava && !hazard && p.grounded) p.returnPoint = p.getPosition();
}

void probeArrowPlatforms(const std::vector<Room*>& rooms) {
  for (const Room* room : rooms) {
    if (!room) continue;
    for (sObj* o : room->objects[0]) {
      auto* arrow = o && o->kind == kObjArrowPlatform ? dynamic_cast<ArrowPlatform*>(o) : nullptr;
      if (!arrow || !arrow->body || arrow->state != ArrowPlatform::kMoving) continue;
      const b2Vec2 p = arrow->getPosition();
      const float x = p.x + arrow->centreX, y = p.y + arrow->bottom;
      // The platform's own body is left out, as its fixtures could lie in the box and count as a
      // wall.
      WallAhead query(arrow->body);
      b2AABB box;
      // For a bottom edge at y = 10 the box spans 10.2 to 11.8 and reaches 0.8 to either side; the
      // explosion and sound at y + 1 are at its middle.
      box.lowerBound.Set(x - 0.8f, y + 0.2f);
      box.upperBound.Set(x + 0.8f, y + 1.8f);
      arrow->body->GetWorld()->QueryAABB(&query, box);
      if (!query.found) continue;
      arrow->vanish();
      spawnExplosionFx(229, false, 4.0f, gameClocks.gameClock, x, y + 1, false);
      queueSoundAt(229, x, y + 1);
    }
  }
}

void solidifyShotPhaseBlocks() {
  for (sBullet* shot : worldLists.playerShots) {
    if (!shot || !shot->body) continue;
    for (b2Fixture* f = shot->body->GetFixtureList(); f; f = f->GetNext()) {
      // Only fixtures of the shot category 0x8 count, so other fixtures on the same body leave the
      // blocks alone.
      if (!(fixtureCategory(f) & 0x8)) continue;
      PhaseBlocksUnder query(f);
      shot->body->GetWorld()->QueryAABB(&query, f->GetAABB(0));
      // Done after the query has returned, so no block changes while the world is still being
      // searched. Duplicates are removed per fixture, so a shot with two such fixtures may call
      // solidify twice on one block.
      for (PhaseBlock* block : query.blocks) block->solidify();
    }
  }
}
