#include "game/level/level_services.h"

void buildTileRegistry() {}
void buildChunkCatalogue(int) {}
void rollRandomTables() {}
