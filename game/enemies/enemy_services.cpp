#include "game/enemies/enemy_services.h"

void resetRunTally() {}
