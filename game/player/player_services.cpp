#include "game/player/player_services.h"

void buildWeaponHitboxTables() {}
