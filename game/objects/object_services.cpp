#include "game/objects/object_services.h"

#include <algorithm>

#include "game/core/game_globals.h"
#include "game/level/level_services.h"
#include "game/objects/room_objects.h"
#include "game/run/run_rules.h"
#include "game/saves/saves.h"

void buildProjectileDirections(void*) {}
void buildMachineDropTables() {}
