// Entering and leaving rooms: the rooms the world update stepped this frame
// are active; one that it stopped stepping is left, its moving objects back
// at their starts and its units parked. Here rather than with the room
// record, since the leave resets objects and units by their classes.
#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/unit_kinds.h"
#include "game/enemies/enemy_services.h"
#include "game/enemies/fallspike.h"
#include "game/enemies/gorilla.h"
#include "game/enemies/lakitu.h"
#include "game/enemies/placed_units.h"
#include "game/enemies/shopkeep.h"
#include "game/enemies/thrower.h"
#include "game/level/level_services.h"
#include "game/objects/blocks.h"
#include "game/objects/moving_platform.h"
#include "game/objects/object_services.h"
#include "game/objects/platforms.h"
#include "game/objects/room_objects.h"
#include "game/render/draw_state.h"

namespace {
// The resets that lists 1 and 5 share.
void resetMover(sObj* o) {
  if (auto* p = dynamic_cast<LinearPlatform*>(o)) {
    p->resetToStart();
  } else if (auto* t = dynamic_cast<TrackPlat*>(o)) {
    t->reset();
  } else if (auto* w = dynamic_cast<WindPlat*>(o)) {
    w->reset();
  }
}

}  // namespace

void Room::parkUnits() {
  for (sUnit* unit : units) {
    if (!unit) continue;
    // A spike keeps its fall as it is.
    if (unit->kind == kUnitFallspike && dynamic_cast<Fallspike*>(unit)) continue;
    if (!unit->active || unit->dead) continue;
    unit->park();
    auto* gorilla = unit->kind == kUnitGorilla ? dynamic_cast<Gorilla*>(unit) : nullptr;
    if (!gorilla) continue;
    gorilla->parkOnFloor(gameClocks.gameClock);
  }
}

void Room::drawLakitus() const {
  drawPassState.drawPhase = 1;
  for (sUnit* unit : units) {
    auto* lakitu = unit && unit->kind == kUnitLakitu ? dynamic_cast<Lakitu*>(unit) : nullptr;
    if (!lakitu) continue;
    // This pass is the rail's: the unit pass that follows draws the body.
    // Left to the alternation, a body culled from that pass would leave the
    // rail drawn every other frame.
    lakitu->drawRailNext = true;
    lakitu->draw(gameClocks.gameClock, 1);
  }
  drawPassState.drawPhase = 0;
}

void Room::drawShopkeepers() const {
  for (sUnit* unit : units)
    if (auto* shop = unit && unit->kind >= kUnitShopkeepFirst && unit->kind <= kUnitShopkeepLast
                         ? dynamic_cast<Shopkeep*>(unit)
                         : nullptr)
      shop->drawBubble(gameClocks.gameClock);
}

void linkUnitsAfterLoad() {
  for (const RoomCell& cell : roomGrid) {
    if (!cell.room) continue;
    for (sUnit* unit : cell.room->units) {
      if (!unit) continue;
      if (unit->kind >= kUnitThrowerFirst && unit->kind <= kUnitThrowerLast) {
        if (auto* thrower = dynamic_cast<Thrower*>(unit)) thrower->computeTarget(true);
      } else if (unit->kind == kUnitFallspike) {
        if (auto* spike = dynamic_cast<Fallspike*>(unit)) spike->storeHome();
      }
    }
  }
}

void attachRidersAfterLoad() {
  for (const RoomCell& cell : roomGrid) {
    if (!cell.room) continue;
    // Launchers and pendulums in list order: a rider nearest a launcher
    // listed first stays with it, and only a moving platform carries.
    std::vector<std::pair<sObj*, b2Vec2>> carriers;
    for (sObj* o : cell.room->objects[0])
      if (o && (o->kind == kObjWindLauncher || o->kind == kObjPendulumPlatform))
        carriers.emplace_back(o, o->getPosition());
    for (sUnit* unit : cell.room->units) {
      if (!unit || (unit->kind != kUnitTornadoMachine && unit->kind != kUnitPillGear)) continue;
      const b2Vec2 at = unit->getPosition();
      for (const auto& [carrier, point] : carriers) {
        if ((point - at).Length() >= 2) continue;
        if (auto* platform = dynamic_cast<MovingPlatform*>(carrier))
          platform->postEvent(unit->unitNumber, false, at.x, at.y);
        break;
      }
    }
  }
}

void LeaveRoom(Room* room) {
  if (!room) return;
  logf("LeaveRoom START %d %d %d %d", room->column, room->row, room->width, room->height);
  for (sObj* o : room->objects[4]) resetMover(o);
  for (sObj* o : room->objects[0]) {
    resetMover(o);
    if (auto* block = dynamic_cast<FaithBlock*>(o)) block->resetToHome();
  }
  room->parkUnits();
  logf("LeaveRoom END %d %d %d %d", room->column, room->row, room->width, room->height);
}

void updateRoomActivity() {
  for (const RoomCell& c : roomGrid) {
    Room* r = c.room;
    if (!r) continue;
    if (r->inBlock) {
      r->active = true;
    } else if (r->active) {
      r->active = false;
      LeaveRoom(r);
    }
    r->inBlock = false;
  }
}
