/*
 * Turns Box2D contacts into game effects by walking what currently touches a player or unit,
 * instead of reacting to contact events. The unit rules first check the kind and leave others
 * alone, so they can be handed units of different kinds. Most gather a result during the walk and
 * act on it afterwards, which makes several contacts count as one hit, landing or bounce. Where a
 * touch lasts longer than one call, state kept on the unit or its direction of movement stops it
 * from counting again. The familiar's rule compares boxes, as pickups make no contact with it.
 */
#include "game/enemies/unit_contacts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/core/unit_kinds.h"
#include "game/enemies/bat.h"
#include "game/enemies/bouncy.h"
#include "game/enemies/death_swarm.h"
#include "game/enemies/echo_wheel.h"
#include "game/enemies/fallspike.h"
#include "game/enemies/familiar.h"
#include "game/enemies/gorilla.h"
#include "game/enemies/lakitu.h"
#include "game/enemies/laser_snake.h"
#include "game/enemies/tall_bro.h"
#include "game/fx/fx.h"
#include "game/fx/shatter_effect.h"
#include "game/objects/bullet.h"
#include "game/objects/platform_rules.h"
#include "game/objects/world_objects.h"
#include "game/render/draw_state.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
// The player's solid body meets only terrain; its body sensor (kind 2) is
// what meets units, beside the body and the feet.
constexpr int kBodyFixture = 1, kBodySensor = 2, kFootFixture = 3;

// Returns the unit whose touch may hurt the player through this pair of fixtures, or null. The
// tests run from the fixtures to the object behind them and then to the unit's state, so a contact
// that fails leaves the caller free to try the next one.
sUnit* hurtingUnit(sPlayer& p, const b2Fixture& own, const b2Fixture& other) {
  const int k = fixtureKind(&own);
  if ((k != kBodyFixture && k != kBodySensor && k != kFootFixture) || !(fixtureCategory(&other) & 0x1))
    return nullptr;
  sObj* o = bodyObject(other.GetBody());
  if (!o || o == &p || dynamic_cast<sPlayer*>(o) || dynamic_cast<sBullet*>(o)) return nullptr;
  auto* u = dynamic_cast<sUnit*>(o);
  // A unit is harmless until the clock reaches its spawnTime, and only team 6 hurts by touch.
  if (!u || !u->isActive() || u->isWaiting() || gameClocks.gameClock < u->spawnTime || u->team != 6)
    return nullptr;
  if (u->kind == kUnitBat && batSwoopsStopped) return nullptr;
  // A unit whose touch carries no damage (a chest, a breakable wall) neither
  // starts the cooldown that would keep a foe's touch off nor is the killer.
  if (u->attackPower <= 0) return nullptr;
  // Nor does a frozen foe, whose hit deals nothing, unless it still slows the
  // player: that touch is a hit and keeps its place (and its draws).
  if (u->status == 2 && !(u->attackFlags & 0x20)) return nullptr;
  return u;
}
}  // namespace

// Acts on each enabled contact rather than the first, so touching several of these units sets off
// every one. A body without a unit behind it gives a null cast and is passed over.
void throwerTouchRule(sPlayer& p) {
  if (!p.body) return;
  forTouchingContacts(p.body, [&](b2Contact& c, b2Fixture&, b2Fixture& other) {
    if (!c.IsEnabled()) return;
    auto* u = dynamic_cast<sUnit*>(bodyObject(other.GetBody()));
    if (u && u->kind >= kUnitThrowerFirst && u->kind <= kUnitThrowerLast) u->triggered = true;
    // The swarm's creatures close in where it touched the player.
    if (auto* swarm = u && u->kind == kUnitDeathSwarm ? dynamic_cast<DeathSwarm*>(u) : nullptr)
      swarm->convergeOn(p.getPosition());
  });
}

void touchDamageRule(sPlayer& p) {
  if (!p.isActive() || !p.body) return;
  sUnit* hit = nullptr;
  forTouchingContacts(p.body, [&](b2Contact& c, b2Fixture& own, b2Fixture& other) {
    // The first contact that qualifies decides who hits; later ones are not looked at.
    if (!hit && c.IsEnabled()) hit = hurtingUnit(p, own, other);
  });
  if (!hit || p.isInvulnerable() || gameClocks.gameClock < p.hazardSafeUntil) return;
  // Read before damage() so that the killer is named by comparing health before and after the hit.
  const std::int64_t hp = p.hp;
  p.damage(hit->makeHit(false), true, true, false);
  nameKillerIfHurt(hp, p.hp, hit->kind);
  // The pause starts even if the hit took no health. With a grace of 500 and a hit at clock 10000,
  // touches are ignored up to 10500, where the strict comparison lets the next one through.
  p.hazardSafeUntil = gameClocks.gameClock + hazardRules.hazardGraceMs;
}

void fallspikeTriggerRule(sPlayer& p) {
  if (!p.body) return;
  forTouchingContacts(p.body, [&](b2Contact& c, b2Fixture&, b2Fixture& other) {
    // Kind 15 is the part of the spike that notices the player; the landing rule below ignores it
    // for that reason.
    if (!c.IsEnabled() || fixtureKind(&other) != 15) return;
    if (auto* spike = dynamic_cast<Fallspike*>(bodyObject(other.GetBody()));
        spike && spike->kind == kUnitFallspike)
      spike->triggered = true;
  });
}

void fallspikeContactRule(sUnit& unit) {
  auto* spike = unit.kind == kUnitFallspike ? dynamic_cast<Fallspike*>(&unit) : nullptr;
  if (!spike || !spike->falling || spike->dead || !spike->body) return;
  // What touched the spike when it began to fall is passed over only until it
  // lets go: touching again later ends the fall like any other contact.
  std::vector<const b2Fixture*> stillTouching;
  // Disabled contacts count here, unlike in the landing walk: a fixture that still touches stays
  // on the list even while its contact is switched off.
  forTouchingContacts(spike->body, [&](b2Contact&, b2Fixture&, b2Fixture& other) {
    if (spike->touchedAtFall(&other)) stillTouching.push_back(&other);
  });
  spike->fallContacts = std::move(stillTouching);
  bool landed = false;
  forTouchingContacts(spike->body, [&](b2Contact& c, b2Fixture& own, b2Fixture& other) {
    // Without the kind 15 test, the part that notices players would end the fall before the spike
    // itself reached anything.
    if (landed || !c.IsEnabled() || fixtureKind(&own) == 15 || spike->touchedAtFall(&other)) return;
    if (!(fixtureCategory(&other) & (0x10 | 0x800 | 0x2 | 0x1))) return;
    // Shots have contact rules of their own.
    if (dynamic_cast<sBullet*>(bodyObject(other.GetBody()))) return;
    landed = true;
  });
  // Landing waits for the end of the walk, so the spike breaks once however many fixtures it met.
  if (!landed) return;
  spike->land();
  const b2Vec2 at = spike->getPosition();
  // It breaks where it lands: its debris bursts upwards.
  newEffects.emplace_back<ShatterEffect>(kDebrisFallSpike, at.x, at.y, 0.0f, -10.0f);
  queueSoundAt(575, at.x, at.y);
}

void gorillaContactRule(sUnit& unit) {
  auto* g = unit.kind == kUnitGorilla ? dynamic_cast<Gorilla*>(&unit) : nullptr;
  if (!g || g->unitRank == 3 || !g->body || g->dead) return;
  forTouchingContacts(g->body, [&](b2Contact& c, b2Fixture& own, b2Fixture& other) {
    // Asked again for each contact, because cling() on an earlier one may have ended the flight.
    if (!c.IsEnabled() || !g->isAirborne()) return;
    const std::uint32_t category = fixtureCategory(&other);
    const sObj* o = bodyObject(other.GetBody());
    if (o && o->kind == kObjPhaseBlock) return;
    const bool falling = g->body->GetLinearVelocity().y <= 0;
    const int k = fixtureKind(&own);
    const bool ground = (category & (0x10 | 0x800)) != 0;
    // Category 0x400 holds the gorilla only by its feet and only while it is not moving up, so it
    // can jump through from below. The ground categories count for the other fixtures too.
    if (!ground && !(k == 3 && falling && (category & 0x400))) return;
    b2WorldManifold m;
    c.GetWorldManifold(&m);
    // The normal as seen from the gorilla towards what it touches.
    const b2Vec2 n = c.GetFixtureA() == &own ? m.normal : -m.normal;
    if (k == 10)
      g->cling(Gorilla::kOnLeftWall, false);
    else if (k == 11)
      g->cling(Gorilla::kOnRightWall, false);
    else if (k == 9 && b2Abs(n.x) < 0.2f && n.y > 0.8f)
      g->cling(Gorilla::kOnCeiling, false);
    else if (k == 3 && b2Abs(n.y) > b2Abs(n.x))
      g->cling(Gorilla::kOnFloor, false);
  });
  if (g->landingKind < 1 || g->landingKind > 3) return;
  const b2Vec2 at = g->getPosition();
  queueSoundAt(115, at.x, at.y);
  addScreenShake(g->landingKind == 1 ? 4.0 : g->landingKind == 2 ? 2.68 : 1.6);
  // Cleared so that one landing gives one sound and one shake.
  g->landingKind = 0;
}

void groundContactRule(sUnit& unit) {
  if (!unit.body || unit.dead) return;
  bool feet = false, touching = false;
  for (const b2Fixture* f = unit.body->GetFixtureList(); f; f = f->GetNext())
    feet = feet || fixtureKind(f) == 3;
  // A unit without a foot fixture keeps whatever grounded state it has; with one, the state is set
  // on each call, including back to false.
  if (!feet) return;
  forTouchingContacts(unit.body, [&](b2Contact& c, b2Fixture& own, b2Fixture& other) {
    if (c.IsEnabled() && fixtureKind(&own) == 3 && (fixtureCategory(&other) & (0x10 | 0x400)))
      touching = true;
  });
  unit.setGrounded(touching);
}

void batContactRule(sUnit& unit) {
  auto* bat = unit.kind == kUnitBat ? dynamic_cast<Bat*>(&unit) : nullptr;
  if (!bat || !bat->swooping || !bat->body || bat->dead) return;
  bool ended = false;
  forTouchingContacts(bat->body, [&](b2Contact& c, b2Fixture& own, b2Fixture& other) {
    // Tests touching, not enabled, so a contact that has been disabled still ends a swoop.
    if (ended || !c.IsTouching() || !(fixtureCategory(&other) & 0x10)) return;
    const int k = fixtureKind(&own);
    // endSwoop() learns whether a side fixture hit and may refuse; the walk then goes on to the
    // next contact.
    ended = bat->endSwoop(k == Bat::kSideLeft || k == Bat::kSideRight);
  });
  if (!ended) return;
  const b2Vec2 at = bat->getPosition();
  queueSoundAt(115, at.x, at.y);
}

void lakituContactRule(sUnit& unit) {
  auto* rider = unit.kind == kUnitLakitu ? dynamic_cast<Lakitu*>(&unit) : nullptr;
  if (!rider || !rider->body || rider->dead || rider->hp < 0) return;
  bool struck = false;
  forTouchingContacts(rider->body, [&](b2Contact& c, b2Fixture& own, b2Fixture& other) {
    // Only the rider's sensor fixtures can be struck, and here too a disabled contact counts.
    if (struck || !c.IsTouching() || !own.IsSensor() || !(fixtureCategory(&other) & 0x10)) return;
    const sObj* o = bodyObject(other.GetBody());
    struck =
        o && o->kind == kObjPendulumPlatform && (static_cast<std::uint32_t>(o->motionFlags) & 0x1000000u);
  });
  // A swing stays in touch for several frames: it strikes once as it meets the rider.
  if (struck && !rider->pendulumTouching) rider->strike();
  // Stored when nothing touches as well, so the next swing is seen as a new one.
  rider->pendulumTouching = struck;
}

void echoWheelContactRule(sUnit& unit) {
  auto* w = unit.kind == kUnitEchoWheel ? dynamic_cast<EchoWheel*>(&unit) : nullptr;
  if (!w || !w->body || w->dead) return;
  // -1 means no hit; 0 to 3 are left, right, top and bottom, and also pick the row of kSlam.
  int side = -1;
  forTouchingContacts(w->body, [&](b2Contact& c, b2Fixture& own, b2Fixture& other) {
    if (side >= 0 || !c.IsEnabled() || !(fixtureCategory(&other) & 0x10)) return;
    // A side counts only when the wheel moves towards it. After the bounce the old contact may
    // last a few frames, and a wheel already moving right at 3 must not strike the left wall
    // again.
    const b2Vec2 v = w->body->GetLinearVelocity();
    switch (fixtureKind(&own)) {
      case 10: side = v.x <= 0 ? 0 : -1; break;
      case 11: side = v.x >= 0 ? 1 : -1; break;
      case 9: side = v.y > 0 ? 2 : -1; break;
      case 3: side = v.y < 0 ? 3 : -1; break;
      default: break;
    }
  });
  if (side < 0) return;
  // Taken before bounceRandom(), so the sound and the slam belong to the place of impact.
  const b2Vec2 at = w->getPosition();
  addScreenShake(w->height);
  queueSoundAt(261, at.x, at.y);
  w->bounceRandom(side);
  // The slam stays where the wheel touched (no owner: it would follow the wheel),
  // turned to face away from the wall it hit.
  static constexpr struct {
    float dx, dy;
    int flags;
  } kSlam[] = {{-0.5f, 0, 0x40000000}, {0.5f, 0, 0x4000}, {0, 0.5f, 0x8000000}, {0, -0.5f, 0}};
  const auto& e = kSlam[side];
  // The offsets are fractions of the size: a wheel 2 wide at (10, 5) that hits on its right puts
  // the slam at (11, 5).
  const b2Vec2 edge = at + b2Vec2(e.dx * w->width, e.dy * w->height);
  worldLists.effectsFront.emplace_back<FX>(w->world, e.flags, 267, 0, nullptr, edge);
}

void laserSnakeContactRule(sUnit& unit) {
  auto* s = unit.kind == kUnitLaserSnake ? dynamic_cast<LaserSnake*>(&unit) : nullptr;
  if (!s || !s->body || s->dead) return;
  bool blocked = false;
  forTouchingContacts(s->body, [&](b2Contact& c, b2Fixture& own, b2Fixture& other) {
    blocked = blocked || (c.IsEnabled() && fixtureKind(&own) == 9 && (fixtureCategory(&other) & 0x10));
  });
  // One turn per call, even when the kind 9 fixture meets several pieces of terrain.
  if (blocked) s->chooseTurn();
}

void bouncyContactRule(sUnit& unit) {
  auto* b = unit.kind == kUnitBouncy ? dynamic_cast<Bouncy*>(&unit) : nullptr;
  // While it moves up it is leaving the ground: its feet may still touch, and a second bounce must
  // not start.
  if (!b || !b->body || b->dead || b->body->GetLinearVelocity().y > 0) return;
  bool landed = false;
  forTouchingContacts(b->body, [&](b2Contact& c, b2Fixture& own, b2Fixture& other) {
    landed =
        landed || (c.IsEnabled() && fixtureKind(&own) == 3 && (fixtureCategory(&other) & (0x10 | 0x400)));
  });
  if (landed) b->bounce();
}

void tallBroContactRule(sUnit& unit) {
  auto* t = unit.kind == kUnitTallBro ? dynamic_cast<TallBro*>(&unit) : nullptr;
  if (!t || !t->body || t->dead) return;
  // The shots on the legs in this call replace legTouches afterwards. A shot that stays in contact
  // therefore hurts once, while one that leaves and returns counts again.
  std::vector<const void*> touching;
  std::vector<std::pair<sBullet*, int>> hits;
  forTouchingContacts(t->body, [&](b2Contact& c, b2Fixture& own, b2Fixture& other) {
    const int k = fixtureKind(&own);
    auto* shot = dynamic_cast<sBullet*>(bodyObject(other.GetBody()));
    if (!c.IsEnabled() || k < 17 || k > 20 || !shot || shot->dead || !shot->isPlayerSide()) return;
    touching.push_back(shot);
    const bool seen = std::find(t->legTouches.begin(), t->legTouches.end(), shot) != t->legTouches.end();
    // A shot across two legs, say 17 and 18, is credited to whichever contact comes first.
    const bool twice = std::any_of(hits.begin(), hits.end(), [&](const auto& h) { return h.first == shot; });
    if (!seen && !twice) hits.emplace_back(shot, k);
  });
  // Replaced only after the walk, which still compares against the shots of the previous call.
  t->legTouches = std::move(touching);
  // Hits are applied outside the walk. A shot ends only if hitLeg() accepts it and it does not
  // pierce; otherwise it flies on.
  for (const auto& [shot, k] : hits)
    if (t->hitLeg(k) && !shot->pierces) shot->expire(false);
}

void familiarChargeRule(Familiar& f) {
  if ((f.type != 2 && f.type != 9) || f.charge >= f.maxCharge || !f.body) return;
  const b2Fixture* own = f.body->GetFixtureList();
  if (!own) return;
  // Pickups meet only what their own filter lets through, so the touch is
  // the pickup's box (1 x 1) overlapping the familiar's.
  b2AABB box = own->GetAABB(0);
  // Growing the box by half a pickup lets the overlap be tested with the pickup's centre alone. A
  // box from 2 to 3 becomes 1.5 to 3.5, so a pickup centred at 3.4 touches.
  box.lowerBound -= b2Vec2(0.5f, 0.5f);
  box.upperBound += b2Vec2(0.5f, 0.5f);
  for (Pickup* pickup : worldLists.pickups) {
    // Fullness is tested again for each pickup, so those left over once the charge is full stay in
    // the world.
    if (!pickup || pickup->dead || f.charge >= f.maxCharge) continue;
    const int id = pickup->itemId;
    int amount = 0;
    // Each type takes its own two items, the second worth more. Other ids give 0 and are left
    // lying.
    if (f.type == 2) amount = id == 5 ? 1 : id == 6 ? 5 : 0;
    if (f.type == 9) amount = id == 1 ? 1 : id == 2 ? 3 : 0;
    if (!amount) continue;
    const b2Vec2 p = pickup->getPosition();
    if (p.x < box.lowerBound.x || p.x > box.upperBound.x || p.y < box.lowerBound.y || p.y > box.upperBound.y)
      continue;
    // The pickup is used up whole, even when less charge is missing than it gives.
    pickup->markDead(gameClocks.gameClock);
    // Chosen before addCharge(), so the animation follows the ready state from before this pickup.
    f.playAnimation(f.ready ? 27 : 3);
    f.addCharge(amount);
    const b2Vec2 at = f.getPosition();
    queueSoundAt(f.type == 2 ? 217 : 213, at.x, at.y);
  }
}
