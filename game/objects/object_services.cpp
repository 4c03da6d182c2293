#include "game/objects/object_services.h"

void buildProjectileDirections(void*) {}
void buildMachineDropTables() {}
