// The spire's solid tiles: the stone and metal tilesets with their slopes,
// their drop platforms and spikes, the arch pieces, the four blocks and the
// pillar's shaft, foot and cap.
#include "editor/catalogue/tables/tile_table_rows.h"

#include "editor/catalogue/tables/table_values.h"
#include "editor/catalogue/tables/tile_tables.h"
#include "editor/common/chunk_format.h"

namespace morvick {
namespace {

using namespace tables;
using chunkformat::kCollision;

// Both tilesets with their drop platforms and spikes, which the tilesets and drop platforms may not overlap.
struct RevurazaTileRefs;
// A reference is a pair of 64-bit integers: 0, the number of the tile category, then the tile's
// index. Each pair is a named constant of its own because the outer array takes it through list().
constexpr Item kRevurazaTileRefs0[] = {Int{0}, Int{80}};
constexpr Item kRevurazaTileRefs1[] = {Int{0}, Int{81}};
constexpr Item kRevurazaTileRefs2[] = {Int{0}, Int{82}};
constexpr Item kRevurazaTileRefs3[] = {Int{0}, Int{83}};
constexpr Item kRevurazaTileRefs4[] = {Int{0}, Int{84}};
constexpr Item kRevurazaTileRefs5[] = {Int{0}, Int{85}};
constexpr Item kRevurazaTileRefs6[] = {Int{0}, Int{86}};
constexpr Item kRevurazaTileRefs7[] = {Int{0}, Int{87}};
constexpr Item kRevurazaTileRefs8[] = {Int{0}, Int{88}};
constexpr Item kRevurazaTileRefs9[] = {Int{0}, Int{89}};
constexpr Item kRevurazaTileRefs10[] = {Int{0}, Int{90}};
constexpr Item kRevurazaTileRefs11[] = {Int{0}, Int{91}};
constexpr Item kRevurazaTileRefs12[] = {Int{0}, Int{92}};
constexpr Item kRevurazaTileRefs13[] = {Int{0}, Int{93}};
// Covers 80 to 93 without a gap. Tiles 80 to 91 name this list through shared<RevurazaTileRefs>;
// the spikes 92 and 93 are listed but do not name it. A new tile in either tileset has to be added
// here as well as in kRecords.
constexpr Item kRevurazaTileRefs[] = {
    list(kRevurazaTileRefs0),  list(kRevurazaTileRefs1), list(kRevurazaTileRefs2),  list(kRevurazaTileRefs3),
    list(kRevurazaTileRefs4),  list(kRevurazaTileRefs5), list(kRevurazaTileRefs6),  list(kRevurazaTileRefs7),
    list(kRevurazaTileRefs8),  list(kRevurazaTileRefs9), list(kRevurazaTileRefs10), list(kRevurazaTileRefs11),
    list(kRevurazaTileRefs12), list(kRevurazaTileRefs13)};

// The four blocks, which none of them may overlap.
struct BlockTileRefs;
constexpr Item kBlockTileRefs0[] = {Int{0}, Int{96}};
constexpr Item kBlockTileRefs1[] = {Int{0}, Int{97}};
constexpr Item kBlockTileRefs2[] = {Int{0}, Int{98}};
constexpr Item kBlockTileRefs3[] = {Int{0}, Int{99}};
// Stone and metal blocks are in one list, so a stone block is barred from a metal one just as from
// its own kind. The arches at 94 and 95 belong to neither this list nor the one above.
constexpr Item kBlockTileRefs[] = {list(kBlockTileRefs0), list(kBlockTileRefs1), list(kBlockTileRefs2),
                                   list(kBlockTileRefs3)};

constexpr Item kPnStoneAutotilableWith0[] = {Int{0}, Int{80}};
constexpr Item kPnStoneAutotilableWith1[] = {Int{0}, Int{81}};
constexpr Item kPnStoneAutotilableWith2[] = {Int{0}, Int{82}};
constexpr Item kPnStoneAutotilableWith3[] = {Int{0}, Int{83}};
constexpr Item kPnStoneAutotilableWith4[] = {Int{0}, Int{84}};
// The stone square joins with its own tileset only: itself and its four slopes, 80 to 84. The drop
// platform and the metal tiles are left out.
constexpr Item kPnStoneAutotilableWith[] = {list(kPnStoneAutotilableWith0), list(kPnStoneAutotilableWith1),
                                            list(kPnStoneAutotilableWith2), list(kPnStoneAutotilableWith3),
                                            list(kPnStoneAutotilableWith4)};
// The square tile of the stone set. It gives a nonzero tileLookup and no sheet positions; in this
// table, records with tileLookup 0 bring tileX and tileY, and those with -1 bring neither. Its 18
// keys are counted in the test's kKeyCounts, so a key added or dropped here must be matched there.
constexpr Field kPnStone[] = {
    {"id", "PN_STONE"},
    {"name", tr("pnStoneTile")},
    {"description", codes<0>},
    {"sprite", 199},
    {"spritePreview", 230},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<RevurazaTileRefs>},
    {"collisionType", kCollision.solid},
    {"tileLookup", 1},
    {"autotilable", 1},
    {"autotilableWith", list(kPnStoneAutotilableWith)},
};

// Three positions for the same shape, 96 apart. At a tile size of 16 a slope is 3 * 16 = 48 wide,
// so 96 is the width of a left and right pair, and the right slope takes the second half of each.
// tileX and tileY are read side by side and need the same length.
constexpr Item kPnStoneSlopeRightTileX[] = {48, 144, 240};
constexpr Item kPnStoneSlopeRightTileY[] = {0, 0, 0};
constexpr Item kPnStoneSlopeRightAutotileSurrounding0[] = {Int{0}, Int{80}};
// The surroundings refer to the square tile 80 alone. It is still a list of pairs, [[0, 80]], even
// with a single entry.
constexpr Item kPnStoneSlopeRightAutotileSurrounding[] = {list(kPnStoneSlopeRightAutotileSurrounding0)};
// The mask is 3 by 2 tiles, but the vertical offset is one tile, as for the square tile, not the
// full height. The offset is stored as a multiple of the tile height and turned into a number at
// build time: -16 at size 16, -20 at size 20.
constexpr Field kPnStoneSlopeRight[] = {
    {"id", "PN_STONE_SLOPE_RIGHT"},
    {"name", tr("pnStoneSlopeRight")},
    {"description", codes<2>},
    {"sprite", 200},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<RevurazaTileRefs>},
    {"collisionType", kCollision.slopeRight},
    {"tileLookup", 0},
    {"tileX", list(kPnStoneSlopeRightTileX)},
    {"tileY", list(kPnStoneSlopeRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kPnStoneSlopeRightAutotileSurrounding)},
};

// The left slopes start 48 before the right ones, at the first half of each pair: 0 beside 48, 96
// beside 144, 192 beside 240.
constexpr Item kPnStoneSlopeLeftTileX[] = {0, 96, 192};
constexpr Item kPnStoneSlopeLeftTileY[] = {0, 0, 0};
constexpr Item kPnStoneSlopeLeftAutotileSurrounding0[] = {Int{0}, Int{80}};
constexpr Item kPnStoneSlopeLeftAutotileSurrounding[] = {list(kPnStoneSlopeLeftAutotileSurrounding0)};
constexpr Field kPnStoneSlopeLeft[] = {
    {"id", "PN_STONE_SLOPE_LEFT"},
    {"name", tr("pnStoneSlopeLeft")},
    {"description", codes<2>},
    {"sprite", 201},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<RevurazaTileRefs>},
    {"collisionType", kCollision.slopeLeft},
    {"tileLookup", 0},
    {"tileX", list(kPnStoneSlopeLeftTileX)},
    {"tileY", list(kPnStoneSlopeLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kPnStoneSlopeLeftAutotileSurrounding)},
};

// Same columns as kPnStoneSlopeRightTileX, in the lower row at 64. The columns and rows of the
// four slopes therefore have to change together if the sheet moves.
constexpr Item kPnStoneSlopeUpRightTileX[] = {48, 144, 240};
constexpr Item kPnStoneSlopeUpRightTileY[] = {64, 64, 64};
constexpr Item kPnStoneSlopeUpRightAutotileSurrounding0[] = {Int{0}, Int{80}};
constexpr Item kPnStoneSlopeUpRightAutotileSurrounding[] = {list(kPnStoneSlopeUpRightAutotileSurrounding0)};
constexpr Field kPnStoneSlopeUpRight[] = {
    {"id", "PN_STONE_SLOPE_UP_RIGHT"},
    {"name", tr("pnStoneSlopeUpRight")},
    {"description", codes<2>},
    {"sprite", 202},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<RevurazaTileRefs>},
    {"collisionType", kCollision.slopeUpRight},
    {"tileLookup", 0},
    {"tileX", list(kPnStoneSlopeUpRightTileX)},
    {"tileY", list(kPnStoneSlopeUpRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kPnStoneSlopeUpRightAutotileSurrounding)},
};

// Combines the columns of the left slope with the row at 64. At size 16 this row is 2 * 16 = 32
// high and ends at 96, where the drop platforms and spikes begin.
constexpr Item kPnStoneSlopeUpLeftTileX[] = {0, 96, 192};
constexpr Item kPnStoneSlopeUpLeftTileY[] = {64, 64, 64};
constexpr Item kPnStoneSlopeUpLeftAutotileSurrounding0[] = {Int{0}, Int{80}};
constexpr Item kPnStoneSlopeUpLeftAutotileSurrounding[] = {list(kPnStoneSlopeUpLeftAutotileSurrounding0)};
// Last of the four stone slopes. They differ in ID, name, sprite, collision type and sheet
// positions; a change to another key, such as the shared list or the depth, most likely belongs in
// all four.
constexpr Field kPnStoneSlopeUpLeft[] = {
    {"id", "PN_STONE_SLOPE_UP_LEFT"},
    {"name", tr("pnStoneSlopeUpLeft")},
    {"description", codes<2>},
    {"sprite", 203},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<RevurazaTileRefs>},
    {"collisionType", kCollision.slopeUpLeft},
    {"tileLookup", 0},
    {"tileX", list(kPnStoneSlopeUpLeftTileX)},
    {"tileY", list(kPnStoneSlopeUpLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kPnStoneSlopeUpLeftAutotileSurrounding)},
};

constexpr Item kPnMetalAutotilableWith0[] = {Int{0}, Int{85}};
constexpr Item kPnMetalAutotilableWith1[] = {Int{0}, Int{86}};
constexpr Item kPnMetalAutotilableWith2[] = {Int{0}, Int{87}};
constexpr Item kPnMetalAutotilableWith3[] = {Int{0}, Int{88}};
constexpr Item kPnMetalAutotilableWith4[] = {Int{0}, Int{89}};
// The metal counterpart covers 85 to 89. The two sets have no index in common, so stone and metal
// do not join with each other.
constexpr Item kPnMetalAutotilableWith[] = {list(kPnMetalAutotilableWith0), list(kPnMetalAutotilableWith1),
                                            list(kPnMetalAutotilableWith2), list(kPnMetalAutotilableWith3),
                                            list(kPnMetalAutotilableWith4)};
// Follows kPnStone key for key. What differs is the ID, name, sprite, preview, the tileLookup of 2
// and the set it joins with.
constexpr Field kPnMetal[] = {
    {"id", "PN_METAL"},
    {"name", tr("pnMetalTile")},
    {"description", codes<0>},
    {"sprite", 205},
    {"spritePreview", 231},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<RevurazaTileRefs>},
    {"collisionType", kCollision.solid},
    {"tileLookup", 2},
    {"autotilable", 1},
    {"autotilableWith", list(kPnMetalAutotilableWith)},
};

// The metal slopes lie 288 to the right of the stone ones: 48 + 288 = 336, 144 + 288 = 432, 240 +
// 288 = 528. That is where the stone part ends, at 240 + 48.
constexpr Item kPnMetalSlopeRightTileX[] = {336, 432, 528};
constexpr Item kPnMetalSlopeRightTileY[] = {0, 0, 0};
constexpr Item kPnMetalSlopeRightAutotileSurrounding0[] = {Int{0}, Int{85}};
constexpr Item kPnMetalSlopeRightAutotileSurrounding[] = {list(kPnMetalSlopeRightAutotileSurrounding0)};
// The sprite numbers of the metal slopes are 206, 209, 210 and 212. They have gaps, unlike the
// stone ones at 200 to 203, so they cannot be worked out by adding to the previous record.
constexpr Field kPnMetalSlopeRight[] = {
    {"id", "PN_METAL_SLOPE_RIGHT"},
    {"name", tr("pnMetalSlopeRight")},
    {"description", codes<2>},
    {"sprite", 206},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<RevurazaTileRefs>},
    {"collisionType", kCollision.slopeRight},
    {"tileLookup", 0},
    {"tileX", list(kPnMetalSlopeRightTileX)},
    {"tileY", list(kPnMetalSlopeRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kPnMetalSlopeRightAutotileSurrounding)},
};

// The stone left slopes shifted by the same 288, which gives 288, 384 and 480.
constexpr Item kPnMetalSlopeLeftTileX[] = {288, 384, 480};
constexpr Item kPnMetalSlopeLeftTileY[] = {0, 0, 0};
constexpr Item kPnMetalSlopeLeftAutotileSurrounding0[] = {Int{0}, Int{85}};
constexpr Item kPnMetalSlopeLeftAutotileSurrounding[] = {list(kPnMetalSlopeLeftAutotileSurrounding0)};
constexpr Field kPnMetalSlopeLeft[] = {
    {"id", "PN_METAL_SLOPE_LEFT"},
    {"name", tr("pnMetalSlopeLeft")},
    {"description", codes<2>},
    {"sprite", 209},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<RevurazaTileRefs>},
    {"collisionType", kCollision.slopeLeft},
    {"tileLookup", 0},
    {"tileX", list(kPnMetalSlopeLeftTileX)},
    {"tileY", list(kPnMetalSlopeLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kPnMetalSlopeLeftAutotileSurrounding)},
};

// Columns of the metal right slope, row 64 as for the stone slopes of this shape.
constexpr Item kPnMetalSlopeUpRightTileX[] = {336, 432, 528};
constexpr Item kPnMetalSlopeUpRightTileY[] = {64, 64, 64};
constexpr Item kPnMetalSlopeUpRightAutotileSurrounding0[] = {Int{0}, Int{85}};
constexpr Item kPnMetalSlopeUpRightAutotileSurrounding[] = {list(kPnMetalSlopeUpRightAutotileSurrounding0)};
constexpr Field kPnMetalSlopeUpRight[] = {
    {"id", "PN_METAL_SLOPE_UP_RIGHT"},
    {"name", tr("pnMetalSlopeUpRight")},
    {"description", codes<2>},
    {"sprite", 210},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<RevurazaTileRefs>},
    {"collisionType", kCollision.slopeUpRight},
    {"tileLookup", 0},
    {"tileX", list(kPnMetalSlopeUpRightTileX)},
    {"tileY", list(kPnMetalSlopeUpRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kPnMetalSlopeUpRightAutotileSurrounding)},
};

// Columns of the metal left slope in the row at 64. The surroundings below refer to 85, the metal
// square; 80 here would tie this slope to the stone set.
constexpr Item kPnMetalSlopeUpLeftTileX[] = {288, 384, 480};
constexpr Item kPnMetalSlopeUpLeftTileY[] = {64, 64, 64};
constexpr Item kPnMetalSlopeUpLeftAutotileSurrounding0[] = {Int{0}, Int{85}};
constexpr Item kPnMetalSlopeUpLeftAutotileSurrounding[] = {list(kPnMetalSlopeUpLeftAutotileSurrounding0)};
constexpr Field kPnMetalSlopeUpLeft[] = {
    {"id", "PN_METAL_SLOPE_UP_LEFT"},
    {"name", tr("pnMetalSlopeUpLeft")},
    {"description", codes<2>},
    {"sprite", 212},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<RevurazaTileRefs>},
    {"collisionType", kCollision.slopeUpLeft},
    {"tileLookup", 0},
    {"tileX", list(kPnMetalSlopeUpLeftTileX)},
    {"tileY", list(kPnMetalSlopeUpLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kPnMetalSlopeUpLeftAutotileSurrounding)},
};

// Six entries over four different positions: the first and last are doubled, so entries 0 and 1
// both read 0, and entries 4 and 5 both read 48. The repeats are intended entries, and removing
// them would shift the ones that follow.
constexpr Item kPnDropStoneTileX[] = {0, 0, 16, 32, 48, 48};
constexpr Item kPnDropStoneTileY[] = {96, 96, 96, 96, 96, 96};
constexpr Item kPnDropStoneAutotilableHor[] = {1, 2};
// The platform is listed in the shared list and also holds it, so it may not overlap the tilesets,
// the other platform or the spikes. Its imgIndex is 2, where the other records up to the pillar
// use 0.
constexpr Field kPnDropStone[] = {
    {"id", "PN_DROP_STONE"},
    {"name", tr("pnDropPlatformStone")},
    {"description", codes<3>},
    {"sprite", 213},
    {"imgIndex", 2},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<RevurazaTileRefs>},
    {"collisionType", kCollision.dropThrough},
    {"tileLookup", 0},
    {"tileX", list(kPnDropStoneTileX)},
    {"tileY", list(kPnDropStoneTileY)},
    {"autotilableHor", list(kPnDropStoneAutotilableHor)},
};

// The stone platform's positions plus 64, in the same row, with the same doubled ends.
constexpr Item kPnDropMetalTileX[] = {64, 64, 80, 96, 112, 112};
constexpr Item kPnDropMetalTileY[] = {96, 96, 96, 96, 96, 96};
constexpr Item kPnDropMetalAutotilableHor[] = {1, 2};
constexpr Field kPnDropMetal[] = {
    {"id", "PN_DROP_METAL"},
    {"name", tr("pnDropPlatformMetal")},
    {"description", codes<3>},
    {"sprite", 214},
    {"imgIndex", 2},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<RevurazaTileRefs>},
    {"collisionType", kCollision.dropThrough},
    {"tileLookup", 0},
    {"tileX", list(kPnDropMetalTileX)},
    {"tileY", list(kPnDropMetalTileY)},
    {"autotilableHor", list(kPnDropMetalAutotilableHor)},
};

// Four positions, 16 apart, that continue the row after the metal platform, whose last piece is at
// 112.
constexpr Item kPnStoneSpikeTileX[] = {128, 144, 160, 176};
constexpr Item kPnStoneSpikeTileY[] = {96, 96, 96, 96};
// Stored one below the tile depth, 999 when that is 1000; GameMaker draws lower depths in front,
// so a spike shows over a solid tile. The record names no objects it may not be placed over, so
// the bar between spikes and tiles is written on the tiles' side alone.
constexpr Field kPnStoneSpike[] = {
    {"id", "PN_STONE_SPIKE"},
    {"name", tr("pnStoneSpike")},
    {"description", codes<4>},
    {"sprite", 216},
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
    {"tileX", list(kPnStoneSpikeTileX)},
    {"tileY", list(kPnStoneSpikeTileY)},
};

// The stone spike's positions plus 64; the last piece is at 240.
constexpr Item kPnMetalSpikeTileX[] = {192, 208, 224, 240};
constexpr Item kPnMetalSpikeTileY[] = {96, 96, 96, 96};
// placeCondition is written out as a 64-bit 0, as for the stone spike. It has to stay: a missing
// key and a stored 0 are different things here, and the tests check that the key exists.
constexpr Field kPnMetalSpike[] = {
    {"id", "PN_METAL_SPIKE"},
    {"name", tr("pnMetalSpike")},
    {"description", codes<4>},
    {"sprite", 217},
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
    {"tileX", list(kPnMetalSpikeTileX)},
    {"tileY", list(kPnMetalSpikeTileY)},
};

// A 4 by 4 piece. The offsets of -2 and -4 tiles are half its width and its full height, which
// comes to -32 and -64 at a tile size of 16. It has a place condition but no cantPlaceOverObjects,
// so neither shared list is needed to store it.
constexpr Field kPnArchl[] = {
    {"id", "PN_ARCHL"},
    {"name", tr("pnArchLeft")},
    {"description", codes<7, 11, 43>},
    {"sprite", 218},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 4},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromTileDepth<-1>},
    {"collisionType", kCollision.solid},
    {"placeCondition", Int{29}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Mirrors the left arch with the same mask, offsets and depth. Only ID, name, sprite and the place
// condition differ, 28 here against 29 there, so the two conditions must not be swapped.
constexpr Field kPnArchr[] = {
    {"id", "PN_ARCHR"},
    {"name", tr("pnArchRight")},
    {"description", codes<7, 11, 43>},
    {"sprite", 219},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 4},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromTileDepth<-1>},
    {"collisionType", kCollision.solid},
    {"placeCondition", Int{28}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// The first record that needs the list of BlockTileRefs, which is why the build below splits its
// records just before this one. The vertical offset repeats the mask height of 4; the two have to
// be changed together.
constexpr Field kPnStoneblockl[] = {
    {"id", "PN_STONEBLOCKL"},
    {"name", tr("pnStoneBlockLarge")},
    {"description", codes<7, 43>},
    {"sprite", 220},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromTileDepth<-2>},
    {"collisionType", kCollision.solid},
    {"cantPlaceOverObjects", shared<BlockTileRefs>},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// The small block keeps the width and horizontal offset of the large one and halves the height, so
// both maskHeight and the vertical offset go from 4 to 2.
constexpr Field kPnStoneblocks[] = {
    {"id", "PN_STONEBLOCKS"},
    {"name", tr("pnStoneBlockSmall")},
    {"description", codes<7, 43>},
    {"sprite", 221},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"collisionType", kCollision.solid},
    {"cantPlaceOverObjects", shared<BlockTileRefs>},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Same shape as the large stone block. The second description code is 44 instead of 43, and the
// list it may not overlap is the one it shares with the stone blocks.
constexpr Field kPnMetalblockl[] = {
    {"id", "PN_METALBLOCKL"},
    {"name", tr("pnMetalBlockLarge")},
    {"description", codes<7, 44>},
    {"sprite", 223},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromTileDepth<-2>},
    {"collisionType", kCollision.solid},
    {"cantPlaceOverObjects", shared<BlockTileRefs>},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Combines the small stone block's measures with the metal description codes. It is the last
// holder of the blocks' list; the pillar records that follow carry lists of their own.
constexpr Field kPnMetalblocks[] = {
    {"id", "PN_METALBLOCKS"},
    {"name", tr("pnMetalBlockSmall")},
    {"description", codes<7, 44>},
    {"sprite", 224},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"collisionType", kCollision.solid},
    {"cantPlaceOverObjects", shared<BlockTileRefs>},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kPnPillarAutotilableVer[] = {0, 5};
constexpr Item kPnPillarAutotilableWithVer0[] = {Int{0}, Int{100}};
constexpr Item kPnPillarAutotilableWithVer1[] = {Int{0}, Int{101}};
constexpr Item kPnPillarAutotilableWithVer2[] = {Int{0}, Int{102}};
// The shaft, foot and cap, 100 to 102, each name all three here, themselves included. A fourth
// pillar piece would have to be added to this list in all three records.
constexpr Item kPnPillarAutotilableWithVer[] = {list(kPnPillarAutotilableWithVer0),
                                                list(kPnPillarAutotilableWithVer1),
                                                list(kPnPillarAutotilableWithVer2)};
constexpr Item kPnPillarCantPlaceOverObjects0[] = {Int{0}, Int{100}};
constexpr Item kPnPillarCantPlaceOverObjects1[] = {Int{0}, Int{101}};
constexpr Item kPnPillarCantPlaceOverObjects2[] = {Int{0}, Int{102}};
// Has the same contents as the list before it but stays separate, since the tests require the two
// keys of a pillar piece to hold different list objects, and different ones from piece to piece.
// Replacing these by a shared list would break that.
constexpr Item kPnPillarCantPlaceOverObjects[] = {list(kPnPillarCantPlaceOverObjects0),
                                                  list(kPnPillarCantPlaceOverObjects1),
                                                  list(kPnPillarCantPlaceOverObjects2)};
// The shaft is one tile high and is the only piece of the three with autotilableVer and
// selectable. It has no place condition, unlike its two ends.
constexpr Field kPnPillar[] = {
    {"id", "PN_PILLAR"},
    {"name", tr("pnPillar")},
    {"description", codes<7, 8>},
    {"sprite", 225},
    {"imgIndex", 5},
    {"maskWidth", 3},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-2>},
    {"collisionType", kCollision.solid},
    {"selectable", 0},
    {"tileLookup", -1},
    {"autotilableVer", list(kPnPillarAutotilableVer)},
    {"autotilableWithVer", list(kPnPillarAutotilableWithVer)},
    {"cantPlaceOverObjects", list(kPnPillarCantPlaceOverObjects)},
};

constexpr Item kPnPillarfAutotilableWithVer0[] = {Int{0}, Int{100}};
constexpr Item kPnPillarfAutotilableWithVer1[] = {Int{0}, Int{101}};
constexpr Item kPnPillarfAutotilableWithVer2[] = {Int{0}, Int{102}};
// The foot's own copy of the three references, equal to the shaft's in content.
constexpr Item kPnPillarfAutotilableWithVer[] = {list(kPnPillarfAutotilableWithVer0),
                                                 list(kPnPillarfAutotilableWithVer1),
                                                 list(kPnPillarfAutotilableWithVer2)};
constexpr Item kPnPillarfCantPlaceOverObjects0[] = {Int{0}, Int{100}};
constexpr Item kPnPillarfCantPlaceOverObjects1[] = {Int{0}, Int{101}};
constexpr Item kPnPillarfCantPlaceOverObjects2[] = {Int{0}, Int{102}};
// Includes 101 itself, so one foot may not overlap another, besides the shaft and the cap.
constexpr Item kPnPillarfCantPlaceOverObjects[] = {list(kPnPillarfCantPlaceOverObjects0),
                                                   list(kPnPillarfCantPlaceOverObjects1),
                                                   list(kPnPillarfCantPlaceOverObjects2)};
// Lies one depth below the shaft, 997 against 998 at a tile depth of 1000, and so is drawn in
// front of it. The mask is two tiles high, and the vertical offset matches that height.
constexpr Field kPnPillarf[] = {
    {"id", "PN_PILLARF"},
    {"name", tr("pnPillarFloor")},
    {"description", codes<10, 45>},
    {"sprite", 227},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"collisionType", kCollision.solid},
    {"tileLookup", -1},
    {"placeCondition", Int{21}},
    {"placeConditionInfo", "tilesOnly"},
    {"autotilableWithVer", list(kPnPillarfAutotilableWithVer)},
    {"cantPlaceOverObjects", list(kPnPillarfCantPlaceOverObjects)},
};

constexpr Item kPnPillarcAutotilableWithVer0[] = {Int{0}, Int{100}};
constexpr Item kPnPillarcAutotilableWithVer1[] = {Int{0}, Int{101}};
constexpr Item kPnPillarcAutotilableWithVer2[] = {Int{0}, Int{102}};
// The cap's copy; as with the foot, the index order 100, 101, 102 is the one the tests compare
// with.
constexpr Item kPnPillarcAutotilableWithVer[] = {list(kPnPillarcAutotilableWithVer0),
                                                 list(kPnPillarcAutotilableWithVer1),
                                                 list(kPnPillarcAutotilableWithVer2)};
constexpr Item kPnPillarcCantPlaceOverObjects0[] = {Int{0}, Int{100}};
constexpr Item kPnPillarcCantPlaceOverObjects1[] = {Int{0}, Int{101}};
constexpr Item kPnPillarcCantPlaceOverObjects2[] = {Int{0}, Int{102}};
constexpr Item kPnPillarcCantPlaceOverObjects[] = {list(kPnPillarcCantPlaceOverObjects0),
                                                   list(kPnPillarcCantPlaceOverObjects1),
                                                   list(kPnPillarcCantPlaceOverObjects2)};
// Measures, offsets and depth are those of the foot, including the negative vertical offset. The
// place condition, 32 instead of 21, and the first description code, 14 instead of 10, set it
// apart, along with ID, name and sprite.
constexpr Field kPnPillarc[] = {
    {"id", "PN_PILLARC"},
    {"name", tr("pnPillarCeiling")},
    {"description", codes<14, 45>},
    {"sprite", 228},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"collisionType", kCollision.solid},
    {"tileLookup", -1},
    {"placeCondition", Int{32}},
    {"placeConditionInfo", "tilesOnly"},
    {"autotilableWithVer", list(kPnPillarcAutotilableWithVer)},
    {"cantPlaceOverObjects", list(kPnPillarcCantPlaceOverObjects)},
};

// The number in front is the slot in tilePropertiesMap, but the position in this array matters
// too. Entry 16 must be the first record that uses the blocks' list, tile 96. A record inserted
// before it moves that point, and the count of 16 in initTilesRevuraza must move with it.
constexpr Record kRecords[] = {{80, kPnStone},
                               {81, kPnStoneSlopeRight},
                               {82, kPnStoneSlopeLeft},
                               {83, kPnStoneSlopeUpRight},
                               {84, kPnStoneSlopeUpLeft},
                               {85, kPnMetal},
                               {86, kPnMetalSlopeRight},
                               {87, kPnMetalSlopeLeft},
                               {88, kPnMetalSlopeUpRight},
                               {89, kPnMetalSlopeUpLeft},
                               {90, kPnDropStone},
                               {91, kPnDropMetal},
                               {92, kPnStoneSpike},
                               {93, kPnMetalSpike},
                               {94, kPnArchl},
                               {95, kPnArchr},
                               {96, kPnStoneblockl},
                               {97, kPnStoneblocks},
                               {98, kPnMetalblockl},
                               {99, kPnMetalblocks},
                               {100, kPnPillar},
                               {101, kPnPillarf},
                               {102, kPnPillarc}};

}  // namespace

namespace tables {
// Hands out the same array the build stores from, so the rows the tests compare with cannot drift
// from it. The array has static storage, so the view stays valid after the call.
std::span<const Record> revurazaTileRecords() { return kRecords; }
}  // namespace tables

// Stores the 23 records in two steps, with the two shared lists made in between as they are
// needed. Each run makes its lists anew, so records of a later build do not hold those of an
// earlier one.
void initTilesRevuraza() {
  // Has to exist before the first store, because tiles 80 to 91 refer to it by its tag. All twelve
  // then hold this one list, not copies.
  const SharedList<RevurazaTileRefs> refs(list(kRevurazaTileRefs));
  const std::span<const Record> records(kRecords);
  // The first 16 entries are tiles 80 to 95: the tilesets, platforms, spikes and arches. None of
  // them names BlockTileRefs. With 17 here, tile 96 would be stored before its list is made.
  storeRecords(assetCatalogue.tilePropertiesMap, records.first(16));
  // The blocks' list is made only once the records before them are.
  const SharedList<BlockTileRefs> blocks(list(kBlockTileRefs));
  // The remaining seven entries are tiles 96 to 102. The four blocks take the list made just
  // above; the three pillar pieces need no shared list.
  storeRecords(assetCatalogue.tilePropertiesMap, records.subspan(16));
}

}  // namespace morvick
