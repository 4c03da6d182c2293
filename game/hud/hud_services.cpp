/*
 * Sets a unit's flash end time, stored as given without clamping.
 */
#include "game/hud/hud_services.h"

#include "game/world/world_object.h"

void setFlashUntil(sUnit& unit, double time) { unit.flashUntil = time; }
