#include "game/enemies/enemy_services.h"

void resetRunTally() {}
void EnemyNames() { ++enemyNameFills; }
