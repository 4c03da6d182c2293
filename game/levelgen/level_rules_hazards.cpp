/*
 * Turns contacts and attack boxes into effects on activators, faith blocks, bolt posts, mirrors
 * and cloud auras. Shots and aura touches work from the contacts the last physics step left, while
 * a player's attack queries the world for what its weapon boxes cover. Shots and attacks both end
 * in strikeActivator, which signals the room and queues a line for the peers;
 * receiveActivatorStrike is the other end of that line and finds the room by the point it carries.
 */
#include "game/levelgen/level_rules_hazards.h"

#include <algorithm>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/shot_kinds.h"
#include "game/core/unit_kinds.h"
#include "game/level/level_services.h"
#include "game/levelgen/room_object_pass.h"
#include "game/net/net_session.h"
#include "game/objects/bullet.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/player/player_services.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
// The activators and faith blocks whose fixtures an area overlaps. One
// switched off by its channel takes no contacts, so no attack reaches it.
class StruckObjects : public b2QueryCallback {
 public:
  // Returning true makes the query go on to the next fixture. The search in found keeps an object
  // with several fixtures, or one under several weapon boxes, to a single strike.
  bool ReportFixture(b2Fixture* f) override {
    sObj* o = bodyObject(f->GetBody());
    if (o && (o->kind == kObjStrikeActivator || o->kind == kObjFaithBlock) && o->switchActive &&
        std::find(found.begin(), found.end(), o) == found.end())
      found.push_back(o);
    return true;
  }
  std::vector<sObj*> found;
};

void shotRules(sBullet& b) {
  if (b.dead || b.held || !b.body) return;
  sObj* struck = nullptr;
  BoltPair* post = nullptr;
  Reflector* mirror = nullptr;
  forTouchingContacts(b.body, [&](b2Contact& c, b2Fixture& own, b2Fixture& other) {
    if (!c.IsEnabled()) return;
    sObj* o = bodyObject(other.GetBody());
    if (!o) return;
    if (o->kind == kObjStrikeActivator && !other.IsSensor() && !struck) struck = o;
    if (o->kind == kObjReflector && (fixtureCategory(&own) & 0xC) && fixtureCategory(&other) == 0x10 &&
        !mirror)
      mirror = dynamic_cast<Reflector*>(o);
    if (o->kind == kObjBoltPair && (fixtureCategory(&own) & 0x8) &&
        (b.kind == kShotClearWave || b.kind == kShotSummonClearWave) && !post)
      post = dynamic_cast<BoltPair*>(o);
  });
  // No return here: a shot that turns a post off still goes on to the mirror and activator below.
  if (post) post->turnOff();
  if (mirror) {
    if (b.isKindSetA()) {
      // The turning kinds end at the mirror and turn it.
      b.expire(true);
      mirror->requestTurn();
      return;
    }
    const b2Vec2 v = b.velocity();
    const b2Vec2 n = mirror->hitSide(v.x, v.y) ? mirror->normal : -mirror->normal;
    b.reflect(n.x, n.y, mirror->reflectorId);
  }
  if (!struck) return;
  // The shot ends whether or not the activator takes the strike, so one that is cooling down still
  // stops shots.
  b.expire(false);
  strikeActivator(struck);
}
}  // namespace

void strikeActivator(sObj* object) {
  auto* activator =
      object && object->kind == kObjStrikeActivator ? dynamic_cast<StrikeActivator*>(object) : nullptr;
  if (!activator || !activator->hit()) return;
  const b2Vec2 at = activator->getPosition();
  Room* room = roomAt(at.x, at.y);
  if (!room) return;
  // Read after hit(), so an orb sends the index it has once struck; the other variant sends its
  // group.
  const bool orb = activator->variant == 1;
  const std::int32_t value = orb ? activator->index : activator->group;
  room->signalStrikeGroup(value, orb);
  netSession.queueStateString(crt::format("sact %4.4f %4.4f %d %d", at.x, at.y, value, orb ? 1 : 0));
}

void attackObjectRule(sPlayer& p) {
  if (!p.attacking || !p.body || gameClocks.gameClock < p.attackStart ||
      p.objectStrikeAttack == p.attackStart)
    return;
  const b2Vec2 at = p.getPosition();
  const float side = p.isFlipped() ? 1.0f : -1.0f;  // flipped: facing right
  StruckObjects query;
  for (const WeaponHitbox& box : weaponHitboxes(p.character)) {
    // Only x is mirrored: for a player at x 10, an offset of 1.5 puts the centre at 11.5 facing
    // right and at 8.5 facing left.
    const b2Vec2 centre(at.x + side * box.offsetX, at.y + box.offsetY);
    b2AABB area;
    area.lowerBound = centre - b2Vec2(box.halfWidth, box.halfHeight);
    area.upperBound = centre + b2Vec2(box.halfWidth, box.halfHeight);
    p.body->GetWorld()->QueryAABB(&query, area);
  }
  // An attack that reaches nothing is not marked, so it is tried again on later frames. Once
  // something is found, its attackStart is kept in objectStrikeAttack and shuts out the rest of
  // that attack.
  if (query.found.empty()) return;
  p.objectStrikeAttack = p.attackStart;
  bool faith = false;
  for (sObj* o : query.found) {
    if (o->kind == kObjStrikeActivator)
      strikeActivator(o);
    else
      faith = true;
  }
  if (!faith) return;
  // Advanced first, so the room is turned by the value this strike gives and not by the one before
  // it.
  advanceFaithValue(p, gameClocks.gameClock, kFaithRevealMs);
  faithReveal.faithRevealActive = true;
  faithReveal.faithRevealEnd = gameClocks.gameClock + kFaithRevealMs;
  if (p.faithValue == -1) return;
  if (Room* room = roomAt(at.x, at.y)) room->cycleFaithBlocks(p.faithValue);
}

void touchReflector(sPlayer& player, sObj& object) {
  auto* mirror = dynamic_cast<Reflector*>(&object);
  if (!mirror) return;
  mirror->touchingPlayerId = static_cast<std::int32_t>(player.netId);
  mirror->touchingPlayerCharacter = player.character;
  if (player.local && player.interactPressed) mirror->requestTurn();
}

void touchCloudAuras(sPlayer& player) {
  std::vector<std::int32_t> touched;
  forTouchingContacts(player.body, [&](b2Contact&, b2Fixture& own, b2Fixture& other) {
    if (fixtureKind(&own) != 2 || !(fixtureCategory(&other) & 0x10000)) return;
    auto* aura = dynamic_cast<CloudAura*>(bodyObject(other.GetBody()));
    if (!aura) return;
    aura->touchingPlayerId = static_cast<std::int32_t>(player.netId);
    aura->touchingPlayerCharacter = player.character;
    touched.push_back(aura->auraId);
  });
  for (const std::int32_t id : touched) player.touchCloudAura(id);
}

void runHazardShots() {
  for (auto* list : {&worldLists.playerShots, &enemyShots})
    for (std::size_t i = 0; i < list->size(); ++i)
      if (sBullet* b = (*list)[i]) shotRules(*b);
}

// Does not go through strikeActivator: no activator here is asked whether it takes the hit, and
// that function's line is not queued back to the peers.
void receiveActivatorStrike(float x, float y, std::int32_t value, bool orb) {
  Room* room = roomAt(x, y);
  if (!room) return;
  if (orb)
    room->relayActivatorStrike(value);
  else
    room->signalStrikeGroup(value, false);
}

void receiveProtoSync(std::int32_t first, std::int32_t second, std::int32_t bonusKind,
                      std::int32_t difference) {
  const ProtoOffer o = checkedProtoOffer(first, second, bonusKind, difference);
  // The second item is passed first: an offer of 12 and 30 puts 30 at a screen's top and 12 in its
  // middle.
  setProtoScreenOffers(o.second, o.first, o.difference, o.bonusKind);
}
