// The enemies of the clock tower.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/enemy_tables.h"
#include "editor/catalogue/tables/record_table.h"

namespace morvick {
namespace {

using namespace tables;

// Stores the records numbered 12 to 16 in the shared enemy map, through the same pairing of number
// and constant field array. All use depth 10 and an alwaysSpawn of 0; they differ mainly in how
// direction is given, by horDirection, eightDirections, an anchor point type or a list.
constexpr Field kGearEle[] = {
    {"id", "GEARELE"},
    {"name", tr("gearElemental")},
    {"description", tr("gearElementalDesc")},
    {"sprite", 574},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 4},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", 10},
    {"placeCondition", Int{18}},
    {"alwaysSpawn", 0},
    {"horDirection", -1},
    {"horDirectionAllowRandom", 0},
};

constexpr Item kClockwise[] = {0, 1};

constexpr Field kGearTurret[] = {
    {"id", "GEARTURRET"},
    {"name", tr("clockTurret")},
    {"description", tr("clockTurretDesc")},
    {"sprite", 575},
    {"spritePreview", 580},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", 10},
    {"alwaysSpawn", 0},
    {"eightDirections", 180},
    {"clockwise", list(kClockwise)},
};

// Shares sprite 576 with VERPILLGEAR, so the two are told apart by id and fields alone. The
// vertical mask offset is one tile for a mask two tiles high, half the height, where LAKITU with
// the same height uses the full -2 * TileH. Copying the offsets from another record would shift
// the mask by a tile.
constexpr Field kHorPillGear[] = {
    {"id", "HORPILLGEAR"},
    {"name", tr("gearRollyHor")},
    {"description", tr("gearRollyHorDesc")},
    {"sprite", 576},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", 10},
    {"placeCondition", Int{35}},
    {"alwaysSpawn", 0},
    {"anchorPointType", Int{1}},
    {"anchorPointChangeDirection", 1},
};

// The values repeat, so it is the position of each of the four that counts; sorting them or
// dropping duplicates would lose what the list says.
constexpr Item kVerPillGearWalls[] = {1, 1, 0, 0};

// Unlike its horizontal twin it has anchor point type 2, place condition 24 and directionToWall,
// and no anchorPointChangeDirection.
constexpr Field kVerPillGear[] = {
    {"id", "VERPILLGEAR"},
    {"name", tr("gearRollyVer")},
    {"description", tr("gearRollyVerDesc")},
    {"sprite", 576},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", 10},
    {"placeCondition", Int{24}},
    {"alwaysSpawn", 0},
    {"anchorPointType", Int{2}},
    {"directionToWall", list(kVerPillGearWalls)},
};

constexpr Field kLakitu[] = {
    {"id", "LAKITU"},
    {"name", tr("gearDumper")},
    {"description", tr("gearDumperDesc")},
    {"sprite", 579},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 10},
    {"alwaysSpawn", 0},
};

constexpr Record kRecords[] = {
    {12, kGearEle}, {13, kGearTurret}, {14, kHorPillGear}, {15, kVerPillGear}, {16, kLakitu},
};

}  // namespace

void initEnemiesVazazidor() { storeRecords(assetCatalogue.enemyPropertiesMap, kRecords); }

}  // namespace morvick
