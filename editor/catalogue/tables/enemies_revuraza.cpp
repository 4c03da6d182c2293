// The enemies of the spire.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/enemy_tables.h"
#include "editor/catalogue/tables/record_table.h"
#include "editor/common/chunk_format.h"

namespace morvick {
namespace {

using namespace tables;
using chunkformat::kCollision;

constexpr Item kMegaVoidOrbDuration[] = {2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000,
                                         6500, 7000, 7500, 8000, 8500, 9000, 9500, 10000};
// Shared by the wall and the floor spawner, so a change here alters the choices of both. Their
// preset, 3000, has to stay among the values.
constexpr Item kSpawnerFrequency[] = {500,  1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000,
                                      5500, 6000, 6500, 7000, 7500, 8000, 8500, 9000, 9500, 10000};
constexpr Item kBeamerFrequency[] = {1000, 1500, 2000, 2500, 3000, 3500, 4000};

constexpr Field kVoidOrb[] = {
    {"id", "VOIDORB"}, {"name", tr("voidOrb")},  {"description", tr("voidOrbDesc")},
    {"sprite", 584},   {"imgIndex", 0},          {"maskWidth", 1},
    {"maskHeight", 1}, {"maskOriginXOffset", 0}, {"maskOriginYOffset", -TileH},
    {"depth", 0},
};

// The mask offsets follow from the mask size: the horizontal one is half the width in tiles,
// rounded down, and the vertical one is the full height, both negated. Here 2 by 2 gives -TileW
// and -2 * TileH; a width of 1 gives 0 and a width of 3 still gives -TileW. Resize the mask and
// both offsets need working out again.
constexpr Field kMegaVoidOrb[] = {
    {"id", "MEGAVOIDORB"},
    {"name", tr("megaVoidOrb")},
    {"description", tr("megaVoidOrbDesc")},
    {"sprite", 586},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 0},
    {"duration", list(kMegaVoidOrbDuration)},
    {"durationDefault", 4000},
};

constexpr Field kVoidOrbSpawnerWall[] = {
    {"id", "VOIDORBSPAWNERW"},
    {"name", tr("voidOrbSpawnerWall")},
    {"description", tr("voidOrbSpawnerWallDesc")},
    {"sprite", 587},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", 0},
    {"collisionType", kCollision.solid},
    {"horDirection", -1},
    {"frequency", list(kSpawnerFrequency)},
    {"frequencyDefault", 3000},
    {"placeCondition", Int{24}},
    {"placeConditionInfo", "tilesOnly"},
};

// Differs from the wall spawner in more than its mask: the place condition is 18 instead of 24,
// and there is no horDirection.
constexpr Field kVoidOrbSpawnerFloor[] = {
    {"id", "VOIDORBSPAWNERF"},
    {"name", tr("voidOrbSpawnerFloor")},
    {"description", tr("voidOrbSpawnerFloorDesc")},
    {"sprite", 588},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", 0},
    {"collisionType", kCollision.solid},
    {"frequency", list(kSpawnerFrequency)},
    {"frequencyDefault", 3000},
    {"placeCondition", Int{18}},
    {"placeConditionInfo", "tilesOnly"},
};

constexpr Field kSunburst[] = {
    {"id", "SUNBURST"},
    {"name", tr("sunburstSphere")},
    {"description", tr("sunburstSphereDesc")},
    {"sprite", 589},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 0},
    {"placeCondition", Int{39}},
};

// The id and the text keys are unrelated words here, so a search for the displayed name leads to
// holyElemental and not to ACOLYTE.
constexpr Field kAcolyte[] = {
    {"id", "ACOLYTE"},
    {"name", tr("holyElemental")},
    {"description", tr("holyElementalDesc")},
    {"sprite", 592},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", 0},
    {"placeCondition", Int{18}},
};

constexpr Field kWallBeamer[] = {
    {"id", "WALLBEAMER"},
    {"name", tr("wallBeamer")},
    {"description", tr("wallBeamerDesc")},
    {"sprite", 593},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 10},
    {"placeCondition", Int{0}},
    {"frequency", list(kBeamerFrequency)},
    {"frequencyDefault", 2000},
    // The options window offers the multiples of 100 below the frequency instead.
    {"timeOffset", emptyList()},
    {"timeOffsetDefault", 0},
    {"angleToSolid", 270},
};

// The numbers are written out and do not come from the order of the rows, so rows can be moved but
// a number must not be reused.
constexpr Record kRecords[] = {
    {21, kVoidOrb},  {22, kMegaVoidOrb}, {23, kVoidOrbSpawnerWall}, {24, kVoidOrbSpawnerFloor},
    {25, kSunburst}, {26, kAcolyte},     {27, kWallBeamer},
};

}  // namespace

void initEnemiesRevuraza() { storeRecords(assetCatalogue.enemyPropertiesMap, kRecords); }

}  // namespace morvick
