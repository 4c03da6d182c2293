/*
 * Cuts the ties to an object that is going away, so that no follower, holder or partner keeps a
 * pointer to it. Listeners run first, while both maps and the unit's partner links are still
 * intact. Entries where the object is itself the holder stay until unlinkHolder is called.
 */
#include "game/world/object_links.h"

#include "game/core/game_globals.h"
#include "game/core/unit_kinds.h"
#include "game/world/world_object.h"

void unlinkObject(sObj* object) {
  for (auto* listener : unlinkListeners) listener(object);
  for (auto it = linkMap1.begin(); it != linkMap1.end();) {
    if (it->second == object) {
      if (it->first && it->first->followRef) it->first->followRef = nullptr;
      it = linkMap1.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = linkMap2.begin(); it != linkMap2.end();) {
    if (it->second == object) {
      if (it->first) it->first->heldRef = nullptr;
      it = linkMap2.erase(it);
    } else {
      ++it;
    }
  }
  // A released unit that goes away frees its releaser to let out the next.
  if (object && object->kind == kUnitVoidOrb)
    if (auto* unit = dynamic_cast<sUnit*>(object); unit && unit->partnerRef) {
      sUnit* partner = unit->partnerRef;
      // The partner is freed only if its current target has this unit's number; one that already
      // targets another unit keeps its target and release time.
      if (partner->targetRef && partner->targetRef->unitNumber == unit->unitNumber) {
        partner->targetRef = nullptr;
        partner->lastReleaseTime = gameClocks.gameClock;
      }
    }
  // A releaser that goes first leaves its unit without one.
  if (auto* unit = dynamic_cast<sUnit*>(object);
      unit && unit->targetRef && unit->targetRef->partnerRef == unit)
    unit->targetRef->partnerRef = nullptr;
}

void unlinkHolder(sObj* object) { linkMap2.erase(object); }
