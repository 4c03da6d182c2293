// The boss classes as level population makes them, with the point lists
// that their placements register; their fights belong to the bosses' own
// code, which grows from here.
#pragma once
#include <vector>

#include "game/bosses/boss_hoot.h"
#include "game/bosses/echo_boss.h"
#include "game/bosses/fat_bro.h"
#include "game/bosses/gorilla_boss.h"
#include "game/bosses/laser_snake_giant.h"
#include "game/bosses/lotus_plants.h"
#include "game/bosses/penguin_boss.h"
#include "game/bosses/spider_boss.h"
#include "game/enemies/placed_units.h"
