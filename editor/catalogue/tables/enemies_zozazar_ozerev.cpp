// The enemies of the burning temple.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/enemy_tables.h"
#include "editor/catalogue/tables/record_table.h"

namespace morvick {
namespace {

using namespace tables;

// The mask origin sits half the width, rounded down, to the left and the full height up, as in the
// other records of this table: 2 by 3 tiles gives (-16, -48) with 16-pixel tiles. Int stores the
// condition as a 64-bit integer, where bare numbers become reals.
constexpr Field kSnake[] = {
    {"id", "SNAKE"},
    {"name", tr("snake")},
    {"description", tr("snakeDesc")},
    {"sprite", 558},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", 0},
    {"placeCondition", Int{18}},
    {"alwaysSpawn", 0},
};

// No placeCondition key at all, which differs from the value 0 that GEYSER holds.
constexpr Field kBat[] = {
    {"id", "BAT"},
    {"name", tr("bat")},
    {"description", tr("batDesc")},
    {"sprite", 559},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 0},
    {"alwaysSpawn", 0},
};

constexpr Field kRolly[] = {
    {"id", "ROLLY"},
    {"name", tr("rolly")},
    {"description", tr("rollyDesc")},
    {"sprite", 560},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", 0},
    {"placeCondition", Int{38}},
    {"alwaysSpawn", 0},
};

constexpr Field kTurret[] = {
    {"id", "TURRET"},
    {"name", tr("turret")},
    {"description", tr("turretDesc")},
    {"sprite", 562},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 0},
    {"placeCondition", Int{39}},
    {"alwaysSpawn", 0},
};

constexpr Field kBee[] = {
    {"id", "BEE"},
    {"name", tr("bee")},
    {"description", tr("beeDesc")},
    {"sprite", 564},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 0},
    {"alwaysSpawn", 0},
};

// Has to keep 2000 among its entries, since that is the record's preset.
constexpr Item kGeyserFrequency[] = {1000, 1500, 2000, 2500, 3000, 3500, 4000};

// Alone in this table with depth 10 and alwaysSpawn 1. Its timeOffset key is present with an array
// of length 0, so a reader can't treat it as missing.
constexpr Field kGeyser[] = {
    {"id", "GEYSER"},
    {"name", tr("fireShooter")},
    {"description", tr("fireShooterDesc")},
    {"sprite", 567},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 10},
    {"placeCondition", Int{0}},
    {"placeConditionInfo", "tilesOnly"},
    {"alwaysSpawn", 1},
    {"frequency", list(kGeyserFrequency)},
    {"frequencyDefault", 2000},
    // The options window offers the multiples of 100 below the frequency instead.
    {"timeOffset", emptyList()},
    {"timeOffsetDefault", 0},
    {"angleToSolid", 270},
};

// Holds the ten common keys only, so reading alwaysSpawn here gives undefined and not 0.
constexpr Field kRollyGiant[] = {
    {"id", "ROLLYGIANT"},
    {"name", tr("giantRolly")},
    {"description", tr("giantRollyDesc")},
    {"sprite", 568},
    {"imgIndex", 0},
    {"maskWidth", 6},
    {"maskHeight", 6},
    {"maskOriginXOffset", -3 * TileW},
    {"maskOriginYOffset", -6 * TileH},
    {"depth", 0},
};

// Record 2 also stands in the palettes of themes 1, 2 and 3, and record 7 enters the palette of
// theme 0 only in the "CHASE" phase. Renumbering either one changes those palettes too.
constexpr Record kRecords[] = {
    {1, kSnake}, {2, kBat}, {3, kRolly}, {4, kTurret}, {5, kBee}, {6, kGeyser}, {7, kRollyGiant},
};

}  // namespace

// Fills elements 1 to 7 and leaves the others alone.
void initEnemiesZozazarOzerev() { storeRecords(assetCatalogue.enemyPropertiesMap, kRecords); }

}  // namespace morvick
