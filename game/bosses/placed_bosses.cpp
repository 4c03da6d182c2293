#include "game/bosses/placed_bosses.h"

#include "game/bosses/bosses.h"

#include <algorithm>
