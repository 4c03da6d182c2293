// The enemies of the rooftops.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/enemy_tables.h"
#include "editor/catalogue/tables/record_table.h"

namespace morvick {
namespace {

using namespace tables;

// Seventeen choices from 0 to 4000 in steps of 250. Both tornado records draw on this one list,
// yet the build gives each record an array of its own.
constexpr Item kTimeOffset[] = {0,    250,  500,  750,  1000, 1250, 1500, 1750, 2000,
                                2250, 2500, 2750, 3000, 3250, 3500, 3750, 4000};

constexpr Field kBoltThrower[] = {
    {"id", "BOLTTHROWER"},
    {"name", tr("boltPatrol")},
    {"description", tr("boltPatrolDesc")},
    {"sprite", 581},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 0},
    {"alwaysSpawn", 0},
};

// The preset of 0 is the first entry of the list, so the two have to stay in step when the list
// changes.
constexpr Field kTornado[] = {
    {"id", "TORNADO"},
    {"name", tr("whirlBot")},
    {"description", tr("whirlBotDesc")},
    {"sprite", 582},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 0},
    {"alwaysSpawn", 0},
    {"timeOffset", list(kTimeOffset)},
    {"timeOffsetDefault", 0},
};

// Same mask as TORNADO, with a direction of -1 that is flagged as not changeable.
constexpr Field kTornadoH[] = {
    {"id", "TORNADOH"},
    {"name", tr("whirlBotHor")},
    {"description", tr("whirlBotHorDesc")},
    {"sprite", 981},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 0},
    {"alwaysSpawn", 0},
    {"horDirection", -1},
    {"horDirectionCannotChange", 1},
    {"timeOffset", list(kTimeOffset)},
    {"timeOffsetDefault", 0},
};

// One tile wide and three high, so the origin moves up only: (0, -48) with 16-pixel tiles.
constexpr Field kStinger[] = {
    {"id", "STINGER"}, {"name", tr("stinger")},  {"description", tr("stingerDesc")},
    {"sprite", 583},   {"imgIndex", 0},          {"maskWidth", 1},
    {"maskHeight", 3}, {"maskOriginXOffset", 0}, {"maskOriginYOffset", -3 * TileH},
    {"depth", 0},      {"alwaysSpawn", 0},
};

// The number is the element of enemyPropertiesMap, and the theme palettes refer to it.
constexpr Record kRecords[] = {{17, kBoltThrower}, {18, kTornado}, {19, kTornadoH}, {20, kStinger}};

}  // namespace

// Has to run before fillCategoryMaps, which reads every index up to enemyCount.
void initEnemiesZezeziduz() { storeRecords(assetCatalogue.enemyPropertiesMap, kRecords); }

}  // namespace morvick
