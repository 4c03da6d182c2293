#include "game/objects/bullet_rules.h"

#include <vector>

#include "game/core/shot_kinds.h"
#include "game/core/unit_kinds.h"
#include "game/net/net_player_senders.h"
#include "game/net/net_session.h"
#include "game/objects/bullet.h"
#include "game/objects/machine.h"
#include "game/objects/platform_rules.h"
#include "game/objects/world_objects.h"
#include "game/run/machine_run_values.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
constexpr std::uint32_t kSolidCategories = 0x10 | 0x400 | 0x800;
constexpr int kPlayerSensorKind = 2;  // the player's body sensor
constexpr int kBodyKind = 1;          // a unit's body, solid or (a flyer's) a sensor
constexpr int kShotFootKind = 3;      // a shot's terrain fixture
constexpr int kShieldKind = 16;       // a unit's raised shield, in the way of a player's shots
constexpr int kMaceFighterKind = 32;  // the foes whose shield stops them: the mace fighter's
constexpr int kShieldFaceKind = 96;   // raised one, and the walking shield's front

// What a contact joins, seen from the bullet.
struct Touch {
  b2Fixture* own;
  b2Fixture* other;
  sObj* object;
};

// A player's void shot (kind 156) smashes the vending machines it touches:
// each one disabled drops its nut payout (and, under slot luck, its slot
// payout) at its prompt point. The host owns
// the pickups and the machines: it announces each pickup and then the
// break, and a client leaves the smash to the host's lines, or its own
// pickups would be ones the host never heard of.
void smashVendingMachine(const sBullet& b, sObj* object) {
  if (b.kind != kShotVoidPull || !b.isPlayerSide() || !object || object->kind != kObjMachine) return;
  if (netSession.isClient()) return;
  auto* machine = dynamic_cast<Machine*>(object);
  if (!machine || !machine->disable()) return;
  std::vector<int> items;
  machine->rollNutPayout(&items);
  // The slot-luck item makes a smash pay the machine's slot prize too.
  if (machineRunValues.slotLuck) machine->rollSlotPayout(items);
  const b2Vec2 at = machine->promptPoint();
  for (const int id : items) {
    auto* pickup = worldLists.pickups.emplace_back<Pickup>(physicsWorld, id, at.x, at.y);
    if (netSession.isHost()) netSession.queueMessage(pickup->spawnCommand());
  }
  sendMachineBroken(machine->machineId);
}

std::vector<Touch> touchesOf(sBullet& b) {
  std::vector<Touch> out;
  forTouchingContacts(b.body, [&](b2Contact& c, b2Fixture& own, b2Fixture& other) {
    if (c.IsEnabled()) out.push_back({&own, &other, bodyObject(other.GetBody())});
  });
  return out;
}
}  // namespace

void bulletContactRule(sBullet& b) {
  if (b.dead || b.held) return;
  // Gather first: striking may end the bullet and change its contacts.
  const std::vector<Touch> touches = touchesOf(b);
  // A player's shot that meets the mace fighter's raised shield or the
  // walking shield's front ends there, whatever else of the foe it reaches in
  // the same step: the shield stands before it. Other foes' sensors of that
  // fixture kind (a tall walker's base, a lash's hit box) are no shield and
  // let shots through to their own rules.
  if (b.isPlayerSide())
    for (const Touch& t : touches) {
      const auto* unit = dynamic_cast<const sUnit*>(t.object);
      if (unit && (unit->kind == kMaceFighterKind || unit->kind == kShieldFaceKind) && unit->isActive() &&
          t.other->IsSensor() && fixtureKind(t.other) == kShieldKind && (fixtureMask(t.other) & 0x8)) {
        b.expire(false);
        if (b.dead) return;
      }
    }
  for (const Touch& t : touches) {
    if (b.dead) return;
    smashVendingMachine(b, t.object);
    auto* unit = dynamic_cast<sUnit*>(t.object);
    // A shot meets terrain through a solid fixture of its own, or through its
    // foot while terrain blocks it: some kinds' feet are sensors so that the
    // ground does not push them aside, and still end them where they touch it.
    const bool ownMeetsTerrain =
        !t.own->IsSensor() || (fixtureKind(t.own) == kShotFootKind && b.blockedByTerrain);
    const bool terrain =
        ownMeetsTerrain && !t.other->IsSensor() && (fixtureCategory(t.other) & kSolidCategories);
    if (auto* other = dynamic_cast<sBullet*>(t.object)) {
      // A shot's solid box (the wave mortar's) is terrain to the others.
      if (terrain) {
        b.expire(false);
        continue;
      }
      if (b.clearsBullets && !other->dead && (other->isPlayerSide() != b.isPlayerSide())) other->expire(true);
      continue;
    }
    // Units are struck through their solid fixtures and their body, also when
    // that is a sensor; players through their body sensor. A unit's other
    // sensors (its edges, beams and strike boxes) take no hits.
    const int otherKind = fixtureKind(t.other);
    const bool hurtFixture = !t.other->IsSensor() || otherKind == kBodyKind ||
                             (dynamic_cast<sPlayer*>(unit) && otherKind == kPlayerSensorKind);
    if (t.own->IsSensor() && unit && unit != &b && unit->isActive() && hurtFixture) {
      // The slow orbs change their look while something stays in them.
      if (b.kind == kShotSlowOrb || b.kind == kShotSlowOrbLong) b.touchingId = unit->unitNumber;
      if (b.inHitList(unit->unitNumber)) continue;
      // A player just hurt is safe from a foe's next shot for the same moment
      // as from its next touch or hazard: a piercing shot strikes again every
      // frame it overlaps, and would take a whole health bar before the
      // player could step out of it. The shot passes a safe player by.
      auto* player = b.isPlayerSide() ? nullptr : dynamic_cast<sPlayer*>(unit);
      if (player && gameClocks.gameClock < player->hazardSafeUntil) continue;
      b.recordHit(unit->unitNumber);
      const std::int64_t standing = unit->hp + unit->shield;  // what a hit takes from
      const HitInfo record = b.makeDamage(HitInfo{}, false);
      const std::int64_t hp = unit->hp;
      const std::string report = unit->damage(record, b.isLocal, true, false);
      if (!report.empty()) netSession.queueMessage(report);
      if (player) nameKillerIfHurt(hp, unit->hp, b.shooterKind);
      if (player && player->hp + player->shield < standing)
        player->hazardSafeUntil = gameClocks.gameClock + hazardRules.hazardGraceMs;
      const bool killed = unit->hp <= 0;
      if (!b.pierces && !(b.passThroughKills && killed)) b.expire(false);
      continue;
    }
    if (terrain && !unit) b.expire(false);
  }
}

void runBulletContacts() {
  for (auto* list : {&worldLists.playerShots, &enemyShots})
    for (std::size_t i = 0; i < list->size(); ++i)
      if (sBullet* b = (*list)[i]) bulletContactRule(*b);
}
