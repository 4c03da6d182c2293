// The enemies of the singing caves.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/enemy_tables.h"
#include "editor/catalogue/tables/record_table.h"

namespace morvick {
namespace {

using namespace tables;

// Stores the records numbered 8 to 11 in the shared enemy map, from constant field arrays that
// kRecords pairs with their numbers. All of them use depth 10 and set alwaysSpawn, which is 1 for
// SOUNDGEYSER and 0 for the other three.
constexpr Field kSoundGeyser[] = {
    {"id", "SOUNDGEYSER"},
    {"name", tr("soundAlarm")},
    {"description", tr("soundAlarmDesc")},
    {"sprite", 569},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 10},
    {"placeCondition", Int{0}},
    {"alwaysSpawn", 1},
    {"angleToSolid", 270},
};

// A mask 4 tiles wide and high takes half its width and its full height as offsets, hence -2 *
// TileW and -4 * TileH.
constexpr Field kEarthEle[] = {
    {"id", "EARTHELE"},
    {"name", tr("crystalElemental")},
    {"description", tr("crystalElementalDesc")},
    {"sprite", 570},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 4},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", 10},
    {"placeCondition", Int{18}},
    {"alwaysSpawn", 0},
};

// The one record here with an anchor point type and no place condition. Its text keys say
// drillFace while the id says SHIELDFACE, so changing one leaves the other as it was.
constexpr Field kShieldFace[] = {
    {"id", "SHIELDFACE"},
    {"name", tr("drillFace")},
    {"description", tr("drillFaceDesc")},
    {"sprite", 572},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 4},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", 10},
    {"anchorPointType", Int{1}},
    {"anchorPointChangeDirection", -1},
    {"alwaysSpawn", 0},
};

constexpr Field kTrapMole[] = {
    {"id", "TRAPMOLE"},
    {"name", tr("trapMole")},
    {"description", tr("trapMoleDesc")},
    {"sprite", 573},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 10},
    {"placeCondition", Int{18}},
    {"alwaysSpawn", 0},
};

// These numbers share one map with the clock tower's, which begin at 12, so a fifth record here
// cannot simply take the next number.
constexpr Record kRecords[] = {{8, kSoundGeyser}, {9, kEarthEle}, {10, kShieldFace}, {11, kTrapMole}};

}  // namespace

void initEnemiesVadudivi() { storeRecords(assetCatalogue.enemyPropertiesMap, kRecords); }

}  // namespace morvick
