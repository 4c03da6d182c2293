// The level objects of the singing caves: the falling crystal, the appearing
// platforms and their crystal, the path block, the caves' own lava and the
// miniboss spawn area.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/level_object_tables.h"

namespace morvick {
namespace {

using namespace tables;

// Holds level objects 12 to 17 as constant field tables and stores them in the catalogue's
// properties map through one call at the end. The crystal and the appearing platform are linked by
// colour, so their type lists have to keep the same order. Durations and time offsets are lists of
// permitted values with a default beside them, and the areas that stretch both ways share the rule
// that refuses a side of one tile.
constexpr Field kFallSpike[] = {
    {"id", "FALLSPIKE"},
    {"name", tr("fallingCrystal")},
    {"description", tr("fallingCrystalDesc")},
    {"sprite", 626},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 3},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", 10},
    {"placeCondition", Int{30}},
};

// Blue, red, green, yellow: a type number is the same colour on both objects.
constexpr Item kCrystalBlue[] = {tr("blue"), 659, 0, 628, 0};
constexpr Item kCrystalRed[] = {tr("red"), 659, 1, 628, 1};
constexpr Item kCrystalGreen[] = {tr("green"), 659, 2, 628, 2};
constexpr Item kCrystalYellow[] = {tr("yellow"), 659, 3, 628, 3};
// All four colours are images 0 to 3 of sprite 628, whereas the platform has a separate sprite for
// each colour.
constexpr Item kCrystalTypes[] = {list(kCrystalBlue), list(kCrystalRed), list(kCrystalGreen),
                                  list(kCrystalYellow)};

// The record's sprite 628 and image 0 are those of the blue entry, the first type.
constexpr Field kStrikeAct[] = {
    {"id", "STRIKEACT"},
    {"name", tr("appearingPlatformCrystal")},
    {"description", tr("appearingPlatformCrystalDesc")},
    {"sprite", 628},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 10},
    {"type", list(kCrystalTypes)},
};

// Whole steps of 1000 up to 10000; the platform's default of 5000 is the fifth.
constexpr Item kBlockDuration[] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000};
constexpr Item kBlockBlue[] = {tr("blue"), 662, 0, 629, 0, 641, 0};
constexpr Item kBlockRed[] = {tr("red"), 662, 1, 630, 0, 642, 0};
constexpr Item kBlockGreen[] = {tr("green"), 662, 2, 631, 0, 643, 0};
constexpr Item kBlockYellow[] = {tr("yellow"), 662, 3, 632, 0, 645, 0};
// Must follow the order of kCrystalTypes: red is second in both lists, so a red crystal and a red
// platform carry the same type number.
constexpr Item kBlockTypes[] = {list(kBlockBlue), list(kBlockRed), list(kBlockGreen), list(kBlockYellow)};

// Two tiles high but offset by only one, so the mask covers one tile above the position and one
// below it. Blocks offset by their full height lie entirely above.
constexpr Field kStrikeBlock[] = {
    {"id", "STRIKEBLOCK"},
    {"name", tr("appearingPlatform")},
    {"description", tr("appearingPlatformDesc")},
    {"sprite", 629},
    {"spritePreview", 641},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 2},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", 100},
    {"stretchableHor", 1},
    {"stretchableHorValues", list(kNotOneTileLong)},
    {"duration", list(kBlockDuration)},
    {"durationDefault", 5000},
    {"type", list(kBlockTypes)},
};

// Reaches 15000, further than the platform's list; the default of 8000 is the middle of the 15
// values.
constexpr Item kPathDuration[] = {1000, 2000,  3000,  4000,  5000,  6000,  7000, 8000,
                                  9000, 10000, 11000, 12000, 13000, 14000, 15000};
// A text and a separate 5 come before the choices, which run from 1 to 12.
constexpr Item kBlockCount[] = {tr("blockCount"), 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// Steps of 500 from 0 to 12000, 25 values in all. The default is 0, so a new block starts with no
// offset.
constexpr Item kPathTimeOffset[] = {0,    500,  1000,  1500,  2000,  2500,  3000, 3500, 4000,
                                    4500, 5000, 5500,  6000,  6500,  7000,  7500, 8000, 8500,
                                    9000, 9500, 10000, 10500, 11000, 11500, 12000};

// The only object in this table with a path field. The mask is a single tile, and the number list
// is a separate option from the size.
constexpr Field kPathBlock[] = {
    {"id", "PATHBLOCK"},
    {"name", tr("crystalPathBlock")},
    {"description", tr("crystalPathBlockDesc")},
    {"sprite", 638},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 100},
    {"duration", list(kPathDuration)},
    {"durationDefault", 8000},
    {"path", 1},
    {"number", list(kBlockCount)},
    {"timeOffset", list(kPathTimeOffset)},
    {"timeOffsetDefault", 0},
};

// The temple's lava but for its ID and sprites.
constexpr Field kLava[] = {
    {"id", "LAVA_EC"},
    {"name", tr("lava")},
    {"description", tr("lavaDesc")},
    {"sprite", 639},
    {"spritePreview", 653},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 4},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", 100},
    {"stretchableDiagonal", 1},
    {"stretchableDiagonalValues", list(kNotOneTile)},
};

// Behind the caves' other objects, in front of the tiles.
constexpr Field kMinibossSpawn[] = {
    {"id", "EC_MINIBOSSSPAWN"},
    {"name", tr("ecMinibossSpawn")},
    {"description", tr("ecMinibossSpawnDesc")},
    {"sprite", 640},
    {"spritePreview", 656},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 500},
    {"stretchableDiagonal", 1},
    {"stretchableDiagonalValues", list(kNotOneTile)},
};

// Each record needs an ID of its own, as the lava's LAVA_EC shows: when two share one,
// levelObjectIDMap keeps only the later.
constexpr Record kRecords[] = {{12, kFallSpike}, {13, kStrikeAct}, {14, kStrikeBlock},
                               {15, kPathBlock}, {16, kLava},      {17, kMinibossSpawn}};

}  // namespace

// Replaces elements 12 to 17 only; run indexLevelObjects afterwards so that the ID map matches
// them.
void initLevelObjectsVadudivi() { storeRecords(assetCatalogue.levelObjectPropertiesMap, kRecords); }

}  // namespace morvick
