// The enemies inside the machine.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/enemy_tables.h"
#include "editor/catalogue/tables/record_table.h"

namespace morvick {
namespace {

using namespace tables;

// Stores the records numbered 28 to 31 in the shared enemy map, each a constant array of fields
// that kRecords pairs with its number. All four spell out alwaysSpawn as 0 and keep depth 0, while
// placement is described by a place condition or, for the patroller, by an anchor point type.
constexpr Field kBouncy[] = {
    {"id", "BOUNCY"},
    {"name", tr("bouncy")},
    {"description", tr("bouncyDesc")},
    {"sprite", 427},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 0},
    {"placeCondition", Int{39}},
    {"alwaysSpawn", 0},
};

constexpr Field kPatroller[] = {
    {"id", "DVPATROLLER"},
    {"name", tr("patroller")},
    {"description", tr("patrollerDesc")},
    {"sprite", 663},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 0},
    {"anchorPointType", Int{3}},
    {"anchorPointChangeDirection", -1},
    {"alwaysSpawn", 0},
};

// Place condition 0 goes together with a 1 by 1 mask and an angleToSolid of 270, the same trio
// that WALLBEAMER and SOUNDGEYSER carry.
constexpr Field kPatrolTurret[] = {
    {"id", "PATROLTURRET"},
    {"name", tr("patrolTurret")},
    {"description", tr("patrolTurretDesc")},
    {"sprite", 65},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 0},
    {"placeCondition", Int{0}},
    {"alwaysSpawn", 0},
    {"angleToSolid", 270},
};

// The row's label, the preset, then the counts offered (the preset among them).
constexpr Item kBodyCount[] = {tr("bodyCount"), 5, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Its number list is not a plain list of choices like the frequency lists: entry 0 is a label and
// entry 1 the preset, so choices start at entry 2. As they run from 2 to 15, entry 5 is the count
// 5. The preview also has a sprite of its own, 946 against 976.
constexpr Field kLaserSnake[] = {
    {"id", "LASERSNAKE"},
    {"name", tr("laserSnake")},
    {"description", tr("laserSnakeDesc")},
    {"sprite", 976},
    {"spritePreview", 946},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 0},
    {"placeCondition", Int{39}},
    {"alwaysSpawn", 0},
    {"fourDirections", 180},
    {"number", list(kBodyCount)},
};

constexpr Record kRecords[] = {{28, kBouncy}, {29, kPatroller}, {30, kPatrolTurret}, {31, kLaserSnake}};

}  // namespace

void initEnemiesRovarorev() { storeRecords(assetCatalogue.enemyPropertiesMap, kRecords); }

}  // namespace morvick
