// The rooftops' solid tiles: the dark and light tilesets with their slopes,
// their drop platforms and spikes, and the two fans.
#include "editor/catalogue/tables/tile_table_rows.h"

#include "editor/catalogue/tables/table_values.h"
#include "editor/catalogue/tables/tile_tables.h"
#include "editor/common/chunk_format.h"

namespace morvick {
namespace {

using namespace tables;
using chunkformat::kCollision;

// Both tilesets with their drop platforms and spikes, which the tilesets and drop platforms may not overlap.
struct ZezeziduzTileRefs;
// As elsewhere in these tables, the second number is a key from this table's kRecords: 64 is the
// dark tile and 77 the light spike.
constexpr Item kZezeziduzTileRefs0[] = {Int{0}, Int{64}};
constexpr Item kZezeziduzTileRefs1[] = {Int{0}, Int{65}};
constexpr Item kZezeziduzTileRefs2[] = {Int{0}, Int{66}};
constexpr Item kZezeziduzTileRefs3[] = {Int{0}, Int{67}};
constexpr Item kZezeziduzTileRefs4[] = {Int{0}, Int{68}};
constexpr Item kZezeziduzTileRefs5[] = {Int{0}, Int{69}};
constexpr Item kZezeziduzTileRefs6[] = {Int{0}, Int{70}};
constexpr Item kZezeziduzTileRefs7[] = {Int{0}, Int{71}};
constexpr Item kZezeziduzTileRefs8[] = {Int{0}, Int{72}};
constexpr Item kZezeziduzTileRefs9[] = {Int{0}, Int{73}};
constexpr Item kZezeziduzTileRefs10[] = {Int{0}, Int{74}};
constexpr Item kZezeziduzTileRefs11[] = {Int{0}, Int{75}};
constexpr Item kZezeziduzTileRefs12[] = {Int{0}, Int{76}};
constexpr Item kZezeziduzTileRefs13[] = {Int{0}, Int{77}};
// Fourteen pairs cover keys 64 to 77. The two fans, 78 and 79, are left out, so the tilesets and
// platforms that carry this list do not name them. A new tileset piece must be added here by hand
// as well as to kRecords.
constexpr Item kZezeziduzTileRefs[] = {
    list(kZezeziduzTileRefs0),  list(kZezeziduzTileRefs1),  list(kZezeziduzTileRefs2),
    list(kZezeziduzTileRefs3),  list(kZezeziduzTileRefs4),  list(kZezeziduzTileRefs5),
    list(kZezeziduzTileRefs6),  list(kZezeziduzTileRefs7),  list(kZezeziduzTileRefs8),
    list(kZezeziduzTileRefs9),  list(kZezeziduzTileRefs10), list(kZezeziduzTileRefs11),
    list(kZezeziduzTileRefs12), list(kZezeziduzTileRefs13)};

// The dark tile joins with itself and its four slopes, keys 64 to 68, and not with the light set.
constexpr Item kHvDarkAutotilableWith0[] = {Int{0}, Int{64}};
constexpr Item kHvDarkAutotilableWith1[] = {Int{0}, Int{65}};
constexpr Item kHvDarkAutotilableWith2[] = {Int{0}, Int{66}};
constexpr Item kHvDarkAutotilableWith3[] = {Int{0}, Int{67}};
constexpr Item kHvDarkAutotilableWith4[] = {Int{0}, Int{68}};
constexpr Item kHvDarkAutotilableWith[] = {list(kHvDarkAutotilableWith0), list(kHvDarkAutotilableWith1),
                                           list(kHvDarkAutotilableWith2), list(kHvDarkAutotilableWith3),
                                           list(kHvDarkAutotilableWith4)};
// tileLookup is 1 here, the same number CZ_TOWER has in its own table, so the value does not
// identify a tileset by itself. Both tilesets share one overlap list, which keeps dark and light
// pieces from being laid over each other as well as over their own kind.
constexpr Field kHvDark[] = {
    {"id", "HV_DARK"},
    {"name", tr("hvDarkTile")},
    {"description", codes<0>},
    {"sprite", 170},
    {"spritePreview", 196},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<ZezeziduzTileRefs>},
    {"collisionType", kCollision.solid},
    {"tileLookup", 1},
    {"autotilable", 1},
    {"autotilableWith", list(kHvDarkAutotilableWith)},
};

// The three positions are (48, 0), (144, 0) and (240, 0), a constant 96 apart. That leaves room
// for a left slope of 48 before each right one.
constexpr Item kHvDarkSlopeRightTileX[] = {48, 144, 240};
constexpr Item kHvDarkSlopeRightTileY[] = {0, 0, 0};
// The base tile's key 64 is repeated as a literal in each dark slope, so a renumbered dark tile
// has to be changed in all of them.
constexpr Item kHvDarkSlopeRightAutotileSurrounding0[] = {Int{0}, Int{64}};
constexpr Item kHvDarkSlopeRightAutotileSurrounding[] = {list(kHvDarkSlopeRightAutotileSurrounding0)};
// With a height of two tiles and an offset of only one, the mask reaches one tile above the origin
// and one below it. The fans at the end of this table instead use an offset equal to their full
// height.
constexpr Field kHvDarkSlopeRight[] = {
    {"id", "HV_DARK_SLOPE_RIGHT"},
    {"name", tr("hvDarkSlopeRight")},
    {"description", codes<2>},
    {"sprite", 172},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<ZezeziduzTileRefs>},
    {"collisionType", kCollision.slopeRight},
    {"tileLookup", 0},
    {"tileX", list(kHvDarkSlopeRightTileX)},
    {"tileY", list(kHvDarkSlopeRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kHvDarkSlopeRightAutotileSurrounding)},
};

// These positions fill the gaps between the right slopes: 0, 96 and 192 against 48, 144 and 240.
constexpr Item kHvDarkSlopeLeftTileX[] = {0, 96, 192};
constexpr Item kHvDarkSlopeLeftTileY[] = {0, 0, 0};
constexpr Item kHvDarkSlopeLeftAutotileSurrounding0[] = {Int{0}, Int{64}};
constexpr Item kHvDarkSlopeLeftAutotileSurrounding[] = {list(kHvDarkSlopeLeftAutotileSurrounding0)};
// Everything that governs placement is the same as for the right slope; the tile positions and the
// collision type have to be changed together if the direction ever changes.
constexpr Field kHvDarkSlopeLeft[] = {
    {"id", "HV_DARK_SLOPE_LEFT"},
    {"name", tr("hvDarkSlopeLeft")},
    {"description", codes<2>},
    {"sprite", 173},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<ZezeziduzTileRefs>},
    {"collisionType", kCollision.slopeLeft},
    {"tileLookup", 0},
    {"tileX", list(kHvDarkSlopeLeftTileX)},
    {"tileY", list(kHvDarkSlopeLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kHvDarkSlopeLeftAutotileSurrounding)},
};

// Same columns as the right slope, with y 64 in place of 0.
constexpr Item kHvDarkSlopeUpRightTileX[] = {48, 144, 240};
constexpr Item kHvDarkSlopeUpRightTileY[] = {64, 64, 64};
constexpr Item kHvDarkSlopeUpRightAutotileSurrounding0[] = {Int{0}, Int{64}};
constexpr Item kHvDarkSlopeUpRightAutotileSurrounding[] = {list(kHvDarkSlopeUpRightAutotileSurrounding0)};
constexpr Field kHvDarkSlopeUpRight[] = {
    {"id", "HV_DARK_SLOPE_UP_RIGHT"},
    {"name", tr("hvDarkSlopeUpRight")},
    {"description", codes<2>},
    {"sprite", 174},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<ZezeziduzTileRefs>},
    {"collisionType", kCollision.slopeUpRight},
    {"tileLookup", 0},
    {"tileX", list(kHvDarkSlopeUpRightTileX)},
    {"tileY", list(kHvDarkSlopeUpRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kHvDarkSlopeUpRightAutotileSurrounding)},
};

// Columns from the left slope and the row from the upper ones give (0, 64), (96, 64) and (192,
// 64).
constexpr Item kHvDarkSlopeUpLeftTileX[] = {0, 96, 192};
constexpr Item kHvDarkSlopeUpLeftTileY[] = {64, 64, 64};
constexpr Item kHvDarkSlopeUpLeftAutotileSurrounding0[] = {Int{0}, Int{64}};
constexpr Item kHvDarkSlopeUpLeftAutotileSurrounding[] = {list(kHvDarkSlopeUpLeftAutotileSurrounding0)};
constexpr Field kHvDarkSlopeUpLeft[] = {
    {"id", "HV_DARK_SLOPE_UP_LEFT"},
    {"name", tr("hvDarkSlopeUpLeft")},
    {"description", codes<2>},
    {"sprite", 175},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<ZezeziduzTileRefs>},
    {"collisionType", kCollision.slopeUpLeft},
    {"tileLookup", 0},
    {"tileX", list(kHvDarkSlopeUpLeftTileX)},
    {"tileY", list(kHvDarkSlopeUpLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kHvDarkSlopeUpLeftAutotileSurrounding)},
};

// Keys 69 to 73 are the light tile and its slopes, five above the dark ones in the same order.
constexpr Item kHvLightAutotilableWith0[] = {Int{0}, Int{69}};
constexpr Item kHvLightAutotilableWith1[] = {Int{0}, Int{70}};
constexpr Item kHvLightAutotilableWith2[] = {Int{0}, Int{71}};
constexpr Item kHvLightAutotilableWith3[] = {Int{0}, Int{72}};
constexpr Item kHvLightAutotilableWith4[] = {Int{0}, Int{73}};
constexpr Item kHvLightAutotilableWith[] = {list(kHvLightAutotilableWith0), list(kHvLightAutotilableWith1),
                                            list(kHvLightAutotilableWith2), list(kHvLightAutotilableWith3),
                                            list(kHvLightAutotilableWith4)};
// The light tile mirrors kHvDark field for field. Its own values are the id, name, both sprites,
// tileLookup 2 and the partner list.
constexpr Field kHvLight[] = {
    {"id", "HV_LIGHT"},
    {"name", tr("hvLightTile")},
    {"description", codes<0>},
    {"sprite", 176},
    {"spritePreview", 197},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<ZezeziduzTileRefs>},
    {"collisionType", kCollision.solid},
    {"tileLookup", 2},
    {"autotilable", 1},
    {"autotilableWith", list(kHvLightAutotilableWith)},
};

// The light art lies 288 to the right of the dark: 48, 144 and 240 become 336, 432 and 528. The
// same shift holds for the other three slopes, and the rows stay the same.
constexpr Item kHvLightSlopeRightTileX[] = {336, 432, 528};
constexpr Item kHvLightSlopeRightTileY[] = {0, 0, 0};
constexpr Item kHvLightSlopeRightAutotileSurrounding0[] = {Int{0}, Int{69}};
constexpr Item kHvLightSlopeRightAutotileSurrounding[] = {list(kHvLightSlopeRightAutotileSurrounding0)};
// Apart from the art shift, the light slopes differ from the dark ones in naming record 69 as
// their surrounding tile. Pointing one at 64 would tie it to the wrong tileset.
constexpr Field kHvLightSlopeRight[] = {
    {"id", "HV_LIGHT_SLOPE_RIGHT"},
    {"name", tr("hvLightSlopeRight")},
    {"description", codes<2>},
    {"sprite", 177},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<ZezeziduzTileRefs>},
    {"collisionType", kCollision.slopeRight},
    {"tileLookup", 0},
    {"tileX", list(kHvLightSlopeRightTileX)},
    {"tileY", list(kHvLightSlopeRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kHvLightSlopeRightAutotileSurrounding)},
};

// Here the 288 shift turns 0, 96 and 192 into 288, 384 and 480, so the light set begins where the
// last dark slope, at 240 and 48 wide, ends.
constexpr Item kHvLightSlopeLeftTileX[] = {288, 384, 480};
constexpr Item kHvLightSlopeLeftTileY[] = {0, 0, 0};
constexpr Item kHvLightSlopeLeftAutotileSurrounding0[] = {Int{0}, Int{69}};
constexpr Item kHvLightSlopeLeftAutotileSurrounding[] = {list(kHvLightSlopeLeftAutotileSurrounding0)};
constexpr Field kHvLightSlopeLeft[] = {
    {"id", "HV_LIGHT_SLOPE_LEFT"},
    {"name", tr("hvLightSlopeLeft")},
    {"description", codes<2>},
    {"sprite", 178},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<ZezeziduzTileRefs>},
    {"collisionType", kCollision.slopeLeft},
    {"tileLookup", 0},
    {"tileX", list(kHvLightSlopeLeftTileX)},
    {"tileY", list(kHvLightSlopeLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kHvLightSlopeLeftAutotileSurrounding)},
};

// The columns are those of the light right slope, and y 64 is the row the dark upper slopes use
// too.
constexpr Item kHvLightSlopeUpRightTileX[] = {336, 432, 528};
constexpr Item kHvLightSlopeUpRightTileY[] = {64, 64, 64};
constexpr Item kHvLightSlopeUpRightAutotileSurrounding0[] = {Int{0}, Int{69}};
constexpr Item kHvLightSlopeUpRightAutotileSurrounding[] = {list(kHvLightSlopeUpRightAutotileSurrounding0)};
constexpr Field kHvLightSlopeUpRight[] = {
    {"id", "HV_LIGHT_SLOPE_UP_RIGHT"},
    {"name", tr("hvLightSlopeUpRight")},
    {"description", codes<2>},
    {"sprite", 179},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<ZezeziduzTileRefs>},
    {"collisionType", kCollision.slopeUpRight},
    {"tileLookup", 0},
    {"tileX", list(kHvLightSlopeUpRightTileX)},
    {"tileY", list(kHvLightSlopeUpRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kHvLightSlopeUpRightAutotileSurrounding)},
};

constexpr Item kHvLightSlopeUpLeftTileX[] = {288, 384, 480};
constexpr Item kHvLightSlopeUpLeftTileY[] = {64, 64, 64};
constexpr Item kHvLightSlopeUpLeftAutotileSurrounding0[] = {Int{0}, Int{69}};
constexpr Item kHvLightSlopeUpLeftAutotileSurrounding[] = {list(kHvLightSlopeUpLeftAutotileSurrounding0)};
// The sprite jumps to 182 although the three slopes before it run 177, 178 and 179, so the number
// must not be filled in by counting on.
constexpr Field kHvLightSlopeUpLeft[] = {
    {"id", "HV_LIGHT_SLOPE_UP_LEFT"},
    {"name", tr("hvLightSlopeUpLeft")},
    {"description", codes<2>},
    {"sprite", 182},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<ZezeziduzTileRefs>},
    {"collisionType", kCollision.slopeUpLeft},
    {"tileLookup", 0},
    {"tileX", list(kHvLightSlopeUpLeftTileX)},
    {"tileY", list(kHvLightSlopeUpLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kHvLightSlopeUpLeftAutotileSurrounding)},
};

// Six entries but only four distinct tiles: the first and last positions, 0 and 48, each appear
// twice. The repeats are needed to keep six entries, as in the other drop platforms, so they
// should not be removed as duplicates.
constexpr Item kHvDropDarkTileX[] = {0, 0, 16, 32, 48, 48};
constexpr Item kHvDropDarkTileY[] = {96, 96, 96, 96, 96, 96};
constexpr Item kHvDropDarkAutotilableHor[] = {1, 2};
// The platform is on the shared list through key 74 and also carries that list, so it names both
// tilesets and its own kind. It has no autotilableWith field and thus no link to the dark tile by
// key.
constexpr Field kHvDropDark[] = {
    {"id", "HV_DROP_DARK"},
    {"name", tr("hvDropPlatformDark")},
    {"description", codes<3>},
    {"sprite", 183},
    {"imgIndex", 2},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<ZezeziduzTileRefs>},
    {"collisionType", kCollision.dropThrough},
    {"tileLookup", 0},
    {"tileX", list(kHvDropDarkTileX)},
    {"tileY", list(kHvDropDarkTileY)},
    {"autotilableHor", list(kHvDropDarkAutotilableHor)},
};

// The dark platform's list moved 64 to the right, repeats included: 0, 0, 16, 32, 48, 48 becomes
// 64, 64, 80, 96, 112, 112.
constexpr Item kHvDropLightTileX[] = {64, 64, 80, 96, 112, 112};
constexpr Item kHvDropLightTileY[] = {96, 96, 96, 96, 96, 96};
constexpr Item kHvDropLightAutotilableHor[] = {1, 2};
constexpr Field kHvDropLight[] = {
    {"id", "HV_DROP_LIGHT"},
    {"name", tr("hvDropPlatformLight")},
    {"description", codes<3>},
    {"sprite", 184},
    {"imgIndex", 2},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<ZezeziduzTileRefs>},
    {"collisionType", kCollision.dropThrough},
    {"tileLookup", 0},
    {"tileX", list(kHvDropLightTileX)},
    {"tileY", list(kHvDropLightTileY)},
    {"autotilableHor", list(kHvDropLightAutotilableHor)},
};

// The row at y 96 carries on from the light platform, whose last tile is at 112: these four go
// from 128 to 176.
constexpr Item kHvDarkSpikeTileX[] = {128, 144, 160, 176};
constexpr Item kHvDarkSpikeTileY[] = {96, 96, 96, 96};
// Spikes are on the tilesets' overlap list but carry none themselves; their row relies on
// placeCondition. The depth argument is -1, unlike the 0 of the tiles they are placed with.
constexpr Field kHvDarkSpike[] = {
    {"id", "HV_DARK_SPIKE"},
    {"name", tr("hvDarkSpike")},
    {"description", codes<4>},
    {"sprite", 186},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"collisionType", kCollision.spikes},
    {"placeCondition", Int{0}},
    {"placeConditionInfo", "tilesOnly"},
    {"angleToSolid", 270},
    {"angleToSolidUseSprites", 1},
    {"tileLookup", 0},
    {"tileX", list(kHvDarkSpikeTileX)},
    {"tileY", list(kHvDarkSpikeTileY)},
};

// Four more tiles on the same row, from 192 to 240, next after the dark spike's 176.
constexpr Item kHvLightSpikeTileX[] = {192, 208, 224, 240};
constexpr Item kHvLightSpikeTileY[] = {96, 96, 96, 96};
constexpr Field kHvLightSpike[] = {
    {"id", "HV_LIGHT_SPIKE"},
    {"name", tr("hvLightSpike")},
    {"description", codes<4>},
    {"sprite", 191},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"collisionType", kCollision.spikes},
    {"placeCondition", Int{0}},
    {"placeConditionInfo", "tilesOnly"},
    {"angleToSolid", 270},
    {"angleToSolidUseSprites", 1},
    {"tileLookup", 0},
    {"tileX", list(kHvLightSpikeTileX)},
    {"tileY", list(kHvLightSpikeTileY)},
};

// Three tiles wide with an x offset of -TileW, the fan has one column on each side of the
// origin's. Its y offset matches the height of four, so the mask ends at the origin. Neither fan
// has an overlap list, and tileLookup -1 goes with having no tileX or tileY.
constexpr Field kHvFanl[] = {
    {"id", "HV_FANL"},
    {"name", tr("hvFanLarge")},
    {"description", codes<7, 36>},
    {"sprite", 193},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", 500},
    {"collisionType", kCollision.solid},
    {"placeCondition", Int{21}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Only two tiles wide but with the same -TileW offset as the large fan, so its columns are the one
// left of the origin and the origin's own, not centred on it. The height is the same four tiles.
constexpr Field kHvFans[] = {
    {"id", "HV_FANS"},
    {"name", tr("hvFanSmall")},
    {"description", codes<7, 36>},
    {"sprite", 194},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", 500},
    {"collisionType", kCollision.solid},
    {"placeCondition", Int{21}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Sixteen records with keys 64 to 79, carrying on from the 63 that ends the clockwork's table. The
// keys written as literals in the lists above refer to these entries and must change along with
// them.
constexpr Record kRecords[] = {{64, kHvDark},
                               {65, kHvDarkSlopeRight},
                               {66, kHvDarkSlopeLeft},
                               {67, kHvDarkSlopeUpRight},
                               {68, kHvDarkSlopeUpLeft},
                               {69, kHvLight},
                               {70, kHvLightSlopeRight},
                               {71, kHvLightSlopeLeft},
                               {72, kHvLightSlopeUpRight},
                               {73, kHvLightSlopeUpLeft},
                               {74, kHvDropDark},
                               {75, kHvDropLight},
                               {76, kHvDarkSpike},
                               {77, kHvLightSpike},
                               {78, kHvFanl},
                               {79, kHvFans}};

}  // namespace

namespace tables {
// Returns a view of the static array, not a copy, so it costs nothing to call and stays valid.
std::span<const Record> zezeziduzTileRecords() { return kRecords; }
}  // namespace tables

// One storing step is enough here, because the rows refer to a single shared list.
void initTilesZezeziduz() {
  // Made before the rows are stored, since the tilesets and platforms refer to it by its tag type.
  // The name keeps it alive to the end of the function; an unnamed temporary would be gone before
  // the next statement.
  const SharedList<ZezeziduzTileRefs> refs(list(kZezeziduzTileRefs));
  // All sixteen records go in at once, the fans included, although they do not use the shared
  // list.
  storeRecords(assetCatalogue.tilePropertiesMap, kRecords);
}

}  // namespace morvick
