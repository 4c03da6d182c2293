#include "game/objects/object_services.h"

#include <algorithm>

#include "game/core/game_globals.h"
#include "game/level/level_services.h"
#include "game/objects/room_objects.h"
#include "game/run/run_rules.h"
#include "game/saves/saves.h"
#include "game/world/world_lists.h"

// The bullets' direction table is built by baseDirectionTable later in the start-up.
void buildProjectileDirections(void*) {}

std::vector<Machine*> levelMachines() {
  std::vector<Machine*> out;
  for (const auto* list : {&worldLists.machines, &worldLists.looseObjects})
    for (sObj* o : *list)
      if (auto* m = dynamic_cast<Machine*>(o)) out.push_back(m);
  for (const auto& list : levelObjectLists)
    for (const auto& m : list)
      if (m) out.push_back(m.get());
  return out;
}
// The drop tables are built by buildDropTables, called just before this.
void buildMachineDropTables() {}
