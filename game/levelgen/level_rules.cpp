// The level rules of a frame, as far as they are built: what players' contacts
// do to platforms, lifts, hazards and phase blocks, players at machines and
// their use, with the end of an editor test at the chunk's end machine.
#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "game/core/controls.h"
#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/core/text_tables.h"
#include "game/core/unit_kinds.h"
#include "game/enemies/familiar.h"
#include "game/enemies/unit_contacts.h"
#include "game/level/level_services.h"
#include "game/levelgen/deadline_rules.h"
#include "game/levelgen/level_passes.h"
#include "game/levelgen/level_rules_hazards.h"
#include "game/levelgen/machine_rules.h"
#include "game/net/net_player_senders.h"
#include "game/net/net_session.h"
#include "game/objects/bullet_rules.h"
#include "game/objects/gate_rules.h"
#include "game/objects/object_services.h"
#include "game/objects/platform_rules.h"
#include "game/objects/room_objects.h"
#include "game/objects/world_objects.h"
#include "game/player/player_services.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/machine_request.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
// The objects whose fixtures the player's body sensor touches, with the
// touched fixture; every object once per contact.
template <class F>
void forObjectsTouched(sPlayer& p, F&& f) {
  forTouchingContacts(p.body, [&](b2Contact&, b2Fixture& own, b2Fixture& other) {
    if (fixtureKind(&own) != kPlayerSensorFixture) return;
    if (sObj* o = bodyObject(other.GetBody())) f(*o, other);
  });
}
}  // namespace

bool touchPickup(sPlayer& p, Pickup& pickup, bool energyFlag) {
  // Co-op: a client asks the host for it; the host's take removes its group's others.
  const bool wasPending =
      std::find(p.pendingPickups.begin(), p.pendingPickups.end(), pickup.pickupId) != p.pendingPickups.end();
  const PickupOutcome got = p.collectPickup(pickup, netSession.isClient(), 0, pickup.saleKind, 0);
  if (got.resultCode == 14) {
    if (sendPickupClaim(got.resultCode, pickup.saleKind, p.index, pickup.pickupId,
                        p.slotChoiceFor(pickup.itemId), energyFlag))
      return true;
    // No claim went out, so no answer settles the take: an entry left
    // waiting would apply whatever the host later sells here.
    if (!wasPending) std::erase(p.pendingPickups, pickup.pickupId);
    // Sales of kinds 3 and 4 are the host's alone: the client is told so
    // and has taken nothing.
    if (pickup.saleKind == 3 || pickup.saleKind == 4) {
      setNoticeText(textById(586));
      queueSound(161);
    }
    return false;
  }
  if (got.resultCode != 0) removeTakenPickupGroup(pickup.pickupId, pickup.group);
  return got.resultCode != 0;
}

bool rerollTouchedPickup(Pickup& pickup) {
  // With nothing to pay the button has no reroll to offer (its prompt shows none).
  if (!canPayForReroll(pickup)) return false;
  // The host owns the pickups: a client only asks, and hears back "reroll".
  if (netSession.isClient()) {
    sendRerollRequest(pickup.pickupId);
    return true;
  }
  payForReroll(pickup);
  pickup.rerollRandom();
  return true;
}

void touchPickupRule(sPlayer& p, Pickup& pickup, bool& rerollAsked) {
  if (!p.local) return;
  // A basic pickup is taken on touch; an item waits for the player's choice.
  if (!pickup.isItem()) {
    touchPickup(p, pickup, false);
    return;
  }
  if (pickup.dead) return;
  pickup.promptPlayer = p.index;
  if (rerollAsked) {
    rerollAsked = false;
    if (rerollTouchedPickup(pickup)) return;
  }
  // A press that takes nothing (too early, not paid for, another player's) is
  // left for whatever else it may use, such as an item beside this one.
  if (p.interactPressed && gameClocks.gameClock >= pickup.collectableAt && touchPickup(p, pickup, false))
    p.interactPressed = false;
}

void updateLevelRules() {
  for (sPlayer* p : players)
    if (p) applyPlatformContacts(*p);
  std::vector<Room*> rooms;
  for (const RoomCell& c : roomGrid)
    if (c.room) rooms.push_back(c.room);
  probeArrowPlatforms(rooms);
  solidifyShotPhaseBlocks();
  // Before the bullets' own contacts, which would end a shot at an activator unstruck.
  runHazardShots();
  runBulletContacts();
  for (Room* room : rooms)
    for (sUnit* unit : room->units)
      if (unit) {
        fallspikeContactRule(*unit);
        gorillaContactRule(*unit);
        batContactRule(*unit);
        lakituContactRule(*unit);
        groundContactRule(*unit);
        echoWheelContactRule(*unit);
        laserSnakeContactRule(*unit);
        bouncyContactRule(*unit);
        tallBroContactRule(*unit);
        chaserContactRule(*unit);
      }
  activatebossgate();
  runDeadlineRules();
  placeTeleportArrivals();
  // An item's prompt shows for the frames it is touched: the touches below set it again.
  for (Pickup* pickup : worldLists.pickups)
    if (pickup) pickup->promptPlayer = -1;
  for (sPlayer* pp : players) {
    if (!pp || !pp->isActive()) continue;
    sPlayer& p = *pp;
    touchBarriers(p);
    touchDamageRule(p);
    touchCloudAuras(p);
    attackObjectRule(p);
    throwerTouchRule(p);
    fallspikeTriggerRule(p);
    for (Familiar* f : p.familiars)
      if (f) familiarChargeRule(*f);
    // One reroll per press of the power-2 button, on the first item touched.
    bool rerollAsked = p.local && p.controls[Controls::kSlot2] && !p.controls[Controls::kSlot2Before];
    forObjectsTouched(p, [&](sObj& o, const b2Fixture& touched) {
      if (auto* pickup = dynamic_cast<Pickup*>(&o)) {
        touchPickupRule(p, *pickup, rerollAsked);
        return;
      }
      if (o.kind == kObjTeleporter && (fixtureCategory(&touched) & 0x200)) {
        auto* pad = dynamic_cast<Teleporter*>(&o);
        if (!pad) return;
        // The wide ring opens the pad; the pad itself sends.
        pad->playerAt = p.index;
        if (fixtureKind(&touched) == 1) teleporterRule(p, *pad);
        return;
      }
      if (o.kind == kObjReflector && (fixtureCategory(&touched) & 0x2000)) {
        touchReflector(p, o);
        return;
      }
      auto* machine = fixtureCategory(&touched) & 0x2000 ? dynamic_cast<Machine*>(&o) : nullptr;
      if (machine) touchMachine(p, *machine, touched);
    });
  }
}

void requestRunStart(Machine& m) {
  if (m.machineKind < kMachineLevelTeleporter || m.machineKind > kMachineSeed || machineRequest.machine)
    return;
  const b2Vec2 at = m.getPosition();
  machineRequest.set(&m, at.x, at.y);
}
