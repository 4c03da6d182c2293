/*
 * Maps item numbers to new familiars, a stronger shooter or run-wide settings, and clears a
 * player's familiars again. The familiars list owns the objects while attachedObjects holds plain
 * pointers to the same ones, so both must change together.
 */
#include <algorithm>

#include "game/core/game_globals.h"
#include "game/enemies/familiar.h"
#include "game/enemies/unit_contacts.h"
#include "game/player/player_services.h"
#include "game/render/drawable.h"
#include "game/world/player.h"

void deleteFamiliars(sPlayer& p) {
  // Unlink from attachedObjects before the clear below destroys the familiars, or that list would
  // keep dangling pointers.
  for (Familiar* f : p.familiars) std::erase(p.attachedObjects, static_cast<sObj*>(f));
  p.familiars.clear();
}

void takeFamiliarItem(sPlayer& p, int item) {
  const auto make = [&](std::int16_t type) {
    p.attachedObjects.push_back(p.familiars.push_back(
        std::make_unique<Familiar>(p.world ? p.world : physicsWorld, p.x(), p.y(), 1, 1, 0, type)));
  };
  switch (item) {
    case 29: {
      const auto shields = std::count_if(p.familiars.begin(), p.familiars.end(),
                                         [](const Familiar* f) { return f && f->type == 0; });
      if (shields < 8) make(0);
      break;
    }
    case 30: {
      const auto shooter = std::find_if(p.familiars.begin(), p.familiars.end(),
                                        [](const Familiar* f) { return f && f->type == 1; });
      if (shooter == p.familiars.end()) {
        make(1);
        break;
      }
      // Taken again: the shooter it has grows stronger instead.
      Familiar& f = **shooter;
      ++f.retakeCount;
      // Retakes one to five shorten the delay, from 2000 to 1600 and finally 655.36; the sixth and
      // later leave it there.
      if (f.retakeCount < 6) f.delayA *= 0.8;
      f.applyScale();
      break;
    }
    case 31: make(2); break;
    case 34: make(3); break;
    case 35: make(4); break;
    case 37: make(6); break;
    case 38: make(7); break;
    case 94: make(9); break;
    case 494: ++familiarRateItems; break;
    case 498: batSwoopsStopped = true; break;
    default: break;
  }
}
