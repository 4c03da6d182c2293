/*
 * Turns a character's weapon boxes into slash effects and damage, and runs the dash shield and the
 * homing aim. Both swing functions read one table of boxes, built on first use, and mirror each
 * box by the side the player faces. A strike asks the physics world which units lie in the box and
 * notes on the player whom it has hit. The end of a dash shield restores the masks that its start
 * saved.
 */
#include "game/player/player_services.h"

#include <algorithm>
#include <array>

#include "game/core/game_globals.h"
#include "game/core/unit_kinds.h"
#include "game/fx/fx.h"
#include "game/level/level_services.h"
#include "game/net/net_session.h"
#include "game/objects/bullet.h"
#include "game/objects/world_objects.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
std::array<std::vector<WeaponHitbox>, 6> hitboxTables;

// The units whose fixtures overlap a box, each once.
class UnitsInBox : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override {
    auto* unit = dynamic_cast<sUnit*>(bodyObject(fixture->GetBody()));
    // The query reports fixtures, so a unit with several in the box comes up several times and the
    // search keeps it single. A unit that reaches the box only with a sensor is not found.
    if (unit && !fixture->IsSensor() && std::find(found.begin(), found.end(), unit) == found.end())
      found.push_back(unit);
    return true;
  }
  std::vector<sUnit*> found;
};

}  // namespace

void buildWeaponHitboxTables() {
  // Each character's plain attack: its skeleton's weapon bone and hit box,
  // with the box our stand-in drawables use in their place.
  hitboxTables[0] = {{"beamSaber", "slashABox", 1.2f, 0.2f, 1.0f, 0.7f}};
  hitboxTables[1] = {{"fist", "punchBox", 0.9f, 0.1f, 0.6f, 0.5f}};
  hitboxTables[2] = {{"beamSaber", "slashABox", 1.2f, 0.2f, 1.0f, 0.7f}};
  hitboxTables[3] = {{"beamSaber", "slashBBox", 1.3f, 0.2f, 1.1f, 0.7f}};
  hitboxTables[4] = {{"claw", "clawBox", 1.0f, 0.0f, 0.8f, 0.6f}};
  hitboxTables[5] = {{"blade", "bladeBox", 1.1f, 0.3f, 0.9f, 0.8f}};
}

const std::vector<WeaponHitbox>& weaponHitboxes(int character) {
  // All entries are filled together, so an empty first one means that nothing is built yet.
  if (hitboxTables[0].empty()) buildWeaponHitboxTables();
  return hitboxTables[character >= 0 && character < 6 ? static_cast<std::size_t>(character) : 0];
}

void showWeaponSwing(sPlayer& p) {
  if (!p.body) return;
  const b2Vec2 at = p.getPosition();
  const float side = p.isFlipped() ? 1.0f : -1.0f;  // flipped: facing right
  for (const WeaponHitbox& box : weaponHitboxes(p.character)) {
    // An effect that follows its owner is drawn at the owner's eye height
    // plus its draw offset, not where it was made: the offset puts it over
    // the box. It goes with the new effects, which the peer is sent.
    auto slash = std::make_unique<FX>(p.body->GetWorld(), 1, kSwingSlashFx, 0, &p,
                                      b2Vec2(at.x + side * box.offsetX, at.y + box.offsetY));
    slash->drawOffsetX = side * box.offsetX;
    // Takes the eye height off again, which the drawing adds: with eyes at 0.5 and a box at 0.2
    // the offset is -0.3, and the slash lands at 0.2.
    slash->drawOffsetY = box.offsetY - p.eyeOffset().y;
    newEffects.push_back(std::move(slash));
  }
}

int strikeWithWeapon(sPlayer& p) {
  if (!p.body || !p.isActive()) return 0;
  const b2Vec2 at = p.getPosition();
  const float side = p.isFlipped() ? 1.0f : -1.0f;  // flipped: facing right
  int hits = 0;
  for (const WeaponHitbox& box : weaponHitboxes(p.character)) {
    const b2Vec2 centre(at.x + side * box.offsetX, at.y + box.offsetY);
    b2AABB area;
    area.lowerBound = centre - b2Vec2(box.halfWidth, box.halfHeight);
    area.upperBound = centre + b2Vec2(box.halfWidth, box.halfHeight);
    UnitsInBox query;
    // Box2D compares bounding boxes here, not exact shapes, so a unit can be struck slightly
    // before its outline meets the box. Character 0 at (0, 0) facing right covers x 0.2 to 2.2 and
    // y -0.5 to 0.9.
    p.body->GetWorld()->QueryAABB(&query, area);
    for (sUnit* unit : query.found) {
      if (unit == &p || unit->kind == kUnitPlayer || dynamic_cast<sBullet*>(unit) || !unit->isActive())
        continue;
      auto& struck = p.attackHitUnits;
      if (std::find(struck.begin(), struck.end(), unit->unitNumber) != struck.end()) continue;
      struck.push_back(unit->unitNumber);  // a hitbox out for several frames hits once
      HitInfo hit = p.makeHit(false);
      hit.source = p.index;
      const std::string report = unit->damage(hit, true, true, false);
      if (!report.empty()) netSession.queueMessage(report);
      ++hits;
    }
  }
  return hits;
}

void sPlayer::startDashShield() {
  // A second start while the shield is up must not save again: the masks are 0 by then, and the
  // end would restore those zeros.
  if (!dashShield && body) {
    dashShieldMasks.clear();
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureKind(f) == 24) {
        dashShieldMasks.push_back(fixtureMask(f));
        setFixtureMask(f, 0);
      }
  }
  dashShield = true;
  dashShieldEvent = 1;
  const b2Vec2 at = getPosition();
  worldLists.attackPoints.emplace_back(at.x, at.y);
}

void sPlayer::endDashShield() {
  if (!dashShield) return;
  dashShield = false;
  dashShieldEvent = 2;
  std::size_t i = 0;
  // Masks go back by position, so the fixtures of kind 24 must come in the same order as when they
  // were saved.
  if (body)
    for (b2Fixture* f = body->GetFixtureList(); f && i < dashShieldMasks.size(); f = f->GetNext())
      if (fixtureKind(f) == 24) setFixtureMask(f, dashShieldMasks[i++]);
  dashShieldMasks.clear();
}

void aimAtNearestTarget(sBullet& shot) {
  const b2Vec2 at = shot.getPosition();
  float nearest = 15;
  const sUnit* target = nullptr;
  for (const Room* room : levelRoomState.roomBlock)
    for (const sUnit* u : room->units) {
      if (u->kind != kUnitBombHive || !u->isActive()) continue;
      const float d = (u->getPosition() - at).Length();
      // The limit shrinks to the best distance so far, so 15 itself still counts and of two
      // equally near hives the later one wins.
      if (d <= nearest) nearest = d, target = u;
    }
  if (!target) return;
  const b2Vec2 centre = target->getPosition();
  shot.auxX = centre.x;
  shot.auxY = centre.y;
}
