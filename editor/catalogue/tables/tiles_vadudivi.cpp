// The factory's solid tiles: the cave and sound tilesets with their slopes,
// their drop platforms and spikes, the boxes, volume bars and the cylinder.
#include "editor/catalogue/tables/tile_table_rows.h"

#include "editor/catalogue/tables/table_values.h"
#include "editor/catalogue/tables/tile_tables.h"
#include "editor/common/chunk_format.h"

namespace morvick {
namespace {

using namespace tables;
using chunkformat::kCollision;

// Builds the fixed property rows for nineteen tile objects, numbered 20 to 38, and copies them
// into the shared catalogue on request. Each object is a Field array of key and value pairs, and
// the small Item arrays above it hold its list values, which the fields point at through list().
// kRecords ties each Field array to its object number, and both functions at the end read that one
// table. Object numbers are also written inside some of the lists, so the numbering in kRecords
// and these lists must change together.
constexpr Item kEcCaveCantPlaceOverCategories[] = {Int{0}};
// The second number of each pair is an object number from kRecords: 20 is the cave tile itself and
// 21 to 24 are its four slopes. The leading 0 is the same in every pair. Renumbering a cave record
// without editing these pairs would leave the cave tile naming a different object.
constexpr Item kEcCaveAutotilableWith0[] = {Int{0}, Int{20}};
constexpr Item kEcCaveAutotilableWith1[] = {Int{0}, Int{21}};
constexpr Item kEcCaveAutotilableWith2[] = {Int{0}, Int{22}};
constexpr Item kEcCaveAutotilableWith3[] = {Int{0}, Int{23}};
constexpr Item kEcCaveAutotilableWith4[] = {Int{0}, Int{24}};
// This list covers the cave family only; the sound tiles (25 to 29), the drop platforms and the
// spikes are not in it. A new cave piece that should be named here needs its own pair array above
// and an entry in this list.
constexpr Item kEcCaveAutotilableWith[] = {list(kEcCaveAutotilableWith0), list(kEcCaveAutotilableWith1),
                                           list(kEcCaveAutotilableWith2), list(kEcCaveAutotilableWith3),
                                           list(kEcCaveAutotilableWith4)};
// Everything here is constexpr, so tr() and codes must yield compile-time values. The row
// therefore cannot hold text that depends on a language chosen while the program runs. Unlike the
// slopes, this record has no tileX or tileY; it carries a nonzero tileLookup instead, 1 for cave
// and 2 for sound, together with the autotilable flag.
constexpr Field kEcCave[] = {
    {"id", "EC_CAVE"},
    {"name", tr("ecCaveTile")},
    {"description", codes<0>},
    {"sprite", 92},
    {"spritePreview", 122},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverCategories", list(kEcCaveCantPlaceOverCategories)},
    {"collisionType", kCollision.solid},
    {"tileLookup", 1},
    {"autotilable", 1},
    {"autotilableWith", list(kEcCaveAutotilableWith)},
};

constexpr Item kEcCaveSlopeRightCantPlaceOverCategories[] = {Int{0}};
// tileX and tileY are parallel lists: entry i of one belongs with entry i of the other. Here they
// give (48, 0), (144, 96) and (240, 128), three variants of the same slope. Adding or removing a
// variant means editing both lists at the same index, or the later pairs shift.
constexpr Item kEcCaveSlopeRightTileX[] = {48, 144, 240};
constexpr Item kEcCaveSlopeRightTileY[] = {0, 96, 128};
// Points back at object 20, the plain cave tile. The link runs both ways: the cave tile lists this
// slope as 21 in its autotilableWith, and the slope names the cave tile here. All four cave slopes
// use the same pair.
constexpr Item kEcCaveSlopeRightAutotileSurrounding0[] = {Int{0}, Int{20}};
constexpr Item kEcCaveSlopeRightAutotileSurrounding[] = {list(kEcCaveSlopeRightAutotileSurrounding0)};
// With the mask sizes read in tiles, a slope is 3 wide and 2 high but is offset by only one TileH.
// Its mask then runs from one tile above the origin to one tile below it. The boxes further down
// differ: their offset equals their full height. The addEntryForEachTile flag is set on the eight
// slope records and on no other record here.
constexpr Field kEcCaveSlopeRight[] = {
    {"id", "EC_CAVE_SLOPE_RIGHT"},
    {"name", tr("ecCaveSlopeRight")},
    {"description", codes<2>},
    {"sprite", 93},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverCategories", list(kEcCaveSlopeRightCantPlaceOverCategories)},
    {"collisionType", kCollision.slopeRight},
    {"tileLookup", 0},
    {"tileX", list(kEcCaveSlopeRightTileX)},
    {"tileY", list(kEcCaveSlopeRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kEcCaveSlopeRightAutotileSurrounding)},
};

constexpr Item kEcCaveSlopeLeftCantPlaceOverCategories[] = {Int{0}};
// Each x is 48 less than the matching x of the right slope: 48, 144, 240 become 0, 96, 192. The y
// list is identical, so the left and right variants sit side by side in the tileset. Moving one of
// them means checking the other.
constexpr Item kEcCaveSlopeLeftTileX[] = {0, 96, 192};
constexpr Item kEcCaveSlopeLeftTileY[] = {0, 96, 128};
constexpr Item kEcCaveSlopeLeftAutotileSurrounding0[] = {Int{0}, Int{20}};
constexpr Item kEcCaveSlopeLeftAutotileSurrounding[] = {list(kEcCaveSlopeLeftAutotileSurrounding0)};
// Differs from the right slope in its texts, sprite, collision type and tileX values; mask, depth
// and flags are the same. The collision type is a separate field from the artwork, so swapping
// tile positions alone does not change the direction of the slope's collision.
constexpr Field kEcCaveSlopeLeft[] = {
    {"id", "EC_CAVE_SLOPE_LEFT"},
    {"name", tr("ecCaveSlopeLeft")},
    {"description", codes<2>},
    {"sprite", 95},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverCategories", list(kEcCaveSlopeLeftCantPlaceOverCategories)},
    {"collisionType", kCollision.slopeLeft},
    {"tileLookup", 0},
    {"tileX", list(kEcCaveSlopeLeftTileX)},
    {"tileY", list(kEcCaveSlopeLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kEcCaveSlopeLeftAutotileSurrounding)},
};

constexpr Item kEcCaveSlopeUpRightCantPlaceOverCategories[] = {Int{0}};
constexpr Item kEcCaveSlopeUpRightTileX[] = {48, 144, 240};
// Each y is 64 more than the matching y of the slopes above: 0, 96, 128 become 64, 160, 192. The x
// values are those of kEcCaveSlopeRightTileX, so the up slopes lie in the same columns, lower in
// the tileset.
constexpr Item kEcCaveSlopeUpRightTileY[] = {64, 160, 192};
constexpr Item kEcCaveSlopeUpRightAutotileSurrounding0[] = {Int{0}, Int{20}};
constexpr Item kEcCaveSlopeUpRightAutotileSurrounding[] = {list(kEcCaveSlopeUpRightAutotileSurrounding0)};
constexpr Field kEcCaveSlopeUpRight[] = {
    {"id", "EC_CAVE_SLOPE_UP_RIGHT"},
    {"name", tr("ecCaveSlopeUpRight")},
    {"description", codes<2>},
    {"sprite", 96},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverCategories", list(kEcCaveSlopeUpRightCantPlaceOverCategories)},
    {"collisionType", kCollision.slopeUpRight},
    {"tileLookup", 0},
    {"tileX", list(kEcCaveSlopeUpRightTileX)},
    {"tileY", list(kEcCaveSlopeUpRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kEcCaveSlopeUpRightAutotileSurrounding)},
};

constexpr Item kEcCaveSlopeUpLeftCantPlaceOverCategories[] = {Int{0}};
// Combines both shifts: the x values of the left slope with the y values of the up slopes. The
// first variant is therefore at (0, 64), against (48, 0) for the first right slope.
constexpr Item kEcCaveSlopeUpLeftTileX[] = {0, 96, 192};
constexpr Item kEcCaveSlopeUpLeftTileY[] = {64, 160, 192};
constexpr Item kEcCaveSlopeUpLeftAutotileSurrounding0[] = {Int{0}, Int{20}};
constexpr Item kEcCaveSlopeUpLeftAutotileSurrounding[] = {list(kEcCaveSlopeUpLeftAutotileSurrounding0)};
constexpr Field kEcCaveSlopeUpLeft[] = {
    {"id", "EC_CAVE_SLOPE_UP_Left"},
    {"name", tr("ecCaveSlopeUpLeft")},
    {"description", codes<2>},
    {"sprite", 97},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverCategories", list(kEcCaveSlopeUpLeftCantPlaceOverCategories)},
    {"collisionType", kCollision.slopeUpLeft},
    {"tileLookup", 0},
    {"tileX", list(kEcCaveSlopeUpLeftTileX)},
    {"tileY", list(kEcCaveSlopeUpLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kEcCaveSlopeUpLeftAutotileSurrounding)},
};

constexpr Item kEcSoundCantPlaceOverCategories[] = {Int{0}};
// Same scheme as the cave list, with the sound tile at 25 and its slopes at 26 to 29. The two
// families do not name each other, so neither autotilableWith list mixes cave and sound pieces.
constexpr Item kEcSoundAutotilableWith0[] = {Int{0}, Int{25}};
constexpr Item kEcSoundAutotilableWith1[] = {Int{0}, Int{26}};
constexpr Item kEcSoundAutotilableWith2[] = {Int{0}, Int{27}};
constexpr Item kEcSoundAutotilableWith3[] = {Int{0}, Int{28}};
constexpr Item kEcSoundAutotilableWith4[] = {Int{0}, Int{29}};
constexpr Item kEcSoundAutotilableWith[] = {list(kEcSoundAutotilableWith0), list(kEcSoundAutotilableWith1),
                                            list(kEcSoundAutotilableWith2), list(kEcSoundAutotilableWith3),
                                            list(kEcSoundAutotilableWith4)};
// Matches the cave tile field for field apart from its texts, sprites, tileLookup value and
// autotilableWith list. A change to the shared behaviour of base tiles has to be made in both
// records, as no common row is shared between them.
constexpr Field kEcSound[] = {
    {"id", "EC_SOUND"},
    {"name", tr("ecSoundTile")},
    {"description", codes<0>},
    {"sprite", 98},
    {"spritePreview", 123},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverCategories", list(kEcSoundCantPlaceOverCategories)},
    {"collisionType", kCollision.solid},
    {"tileLookup", 2},
    {"autotilable", 1},
    {"autotilableWith", list(kEcSoundAutotilableWith)},
};

constexpr Item kEcSoundSlopeRightCantPlaceOverCategories[] = {Int{0}};
// The pairs are (144, 0), (48, 192) and (144, 192). Unlike the cave slopes, the first and third
// entries share an x value and differ only in y, so the x list alone does not tell the variants
// apart.
constexpr Item kEcSoundSlopeRightTileX[] = {144, 48, 144};
constexpr Item kEcSoundSlopeRightTileY[] = {0, 192, 192};
// Names object 25, the plain sound tile, where the cave slopes name 20. When a slope record is
// copied from one family to the other, this number has to be changed along with the sprite and
// tile positions.
constexpr Item kEcSoundSlopeRightAutotileSurrounding0[] = {Int{0}, Int{25}};
constexpr Item kEcSoundSlopeRightAutotileSurrounding[] = {list(kEcSoundSlopeRightAutotileSurrounding0)};
constexpr Field kEcSoundSlopeRight[] = {
    {"id", "EC_SOUND_SLOPE_RIGHT"},
    {"name", tr("ecSoundSlopeRight")},
    {"description", codes<2>},
    {"sprite", 104},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverCategories", list(kEcSoundSlopeRightCantPlaceOverCategories)},
    {"collisionType", kCollision.slopeRight},
    {"tileLookup", 0},
    {"tileX", list(kEcSoundSlopeRightTileX)},
    {"tileY", list(kEcSoundSlopeRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kEcSoundSlopeRightAutotileSurrounding)},
};

constexpr Item kEcSoundSlopeLeftCantPlaceOverCategories[] = {Int{0}};
// The 48 step between left and right holds for the sound set too: 144, 48, 144 become 96, 0, 96,
// with the y list unchanged.
constexpr Item kEcSoundSlopeLeftTileX[] = {96, 0, 96};
constexpr Item kEcSoundSlopeLeftTileY[] = {0, 192, 192};
constexpr Item kEcSoundSlopeLeftAutotileSurrounding0[] = {Int{0}, Int{25}};
constexpr Item kEcSoundSlopeLeftAutotileSurrounding[] = {list(kEcSoundSlopeLeftAutotileSurrounding0)};
constexpr Field kEcSoundSlopeLeft[] = {
    {"id", "EC_SOUND_SLOPE_LEFT"},
    {"name", tr("ecSoundSlopeLeft")},
    {"description", codes<2>},
    {"sprite", 105},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverCategories", list(kEcSoundSlopeLeftCantPlaceOverCategories)},
    {"collisionType", kCollision.slopeLeft},
    {"tileLookup", 0},
    {"tileX", list(kEcSoundSlopeLeftTileX)},
    {"tileY", list(kEcSoundSlopeLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kEcSoundSlopeLeftAutotileSurrounding)},
};

constexpr Item kEcSoundSlopeUpRightCantPlaceOverCategories[] = {Int{0}};
constexpr Item kEcSoundSlopeUpRightTileX[] = {144, 48, 144};
// The 64 step down to the up slopes also holds here: 0, 192, 192 become 64, 256, 256, with the x
// values of the right slope.
constexpr Item kEcSoundSlopeUpRightTileY[] = {64, 256, 256};
constexpr Item kEcSoundSlopeUpRightAutotileSurrounding0[] = {Int{0}, Int{25}};
constexpr Item kEcSoundSlopeUpRightAutotileSurrounding[] = {list(kEcSoundSlopeUpRightAutotileSurrounding0)};
constexpr Field kEcSoundSlopeUpRight[] = {
    {"id", "EC_SOUND_SLOPE_UP_RIGHT"},
    {"name", tr("ecSoundSlopeUpRight")},
    {"description", codes<2>},
    {"sprite", 107},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverCategories", list(kEcSoundSlopeUpRightCantPlaceOverCategories)},
    {"collisionType", kCollision.slopeUpRight},
    {"tileLookup", 0},
    {"tileX", list(kEcSoundSlopeUpRightTileX)},
    {"tileY", list(kEcSoundSlopeUpRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kEcSoundSlopeUpRightAutotileSurrounding)},
};

constexpr Item kEcSoundSlopeUpLeftCantPlaceOverCategories[] = {Int{0}};
// Left columns with up rows, giving (96, 64), (0, 256) and (96, 256).
constexpr Item kEcSoundSlopeUpLeftTileX[] = {96, 0, 96};
constexpr Item kEcSoundSlopeUpLeftTileY[] = {64, 256, 256};
constexpr Item kEcSoundSlopeUpLeftAutotileSurrounding0[] = {Int{0}, Int{25}};
constexpr Item kEcSoundSlopeUpLeftAutotileSurrounding[] = {list(kEcSoundSlopeUpLeftAutotileSurrounding0)};
constexpr Field kEcSoundSlopeUpLeft[] = {
    {"id", "EC_SOUND_SLOPE_UP_LEFT"},
    {"name", tr("ecSoundSlopeUpLeft")},
    {"description", codes<2>},
    {"sprite", 108},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverCategories", list(kEcSoundSlopeUpLeftCantPlaceOverCategories)},
    {"collisionType", kCollision.slopeUpLeft},
    {"tileLookup", 0},
    {"tileX", list(kEcSoundSlopeUpLeftTileX)},
    {"tileY", list(kEcSoundSlopeUpLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kEcSoundSlopeUpLeftAutotileSurrounding)},
};

constexpr Item kEcCaveDropCantPlaceOverCategories[] = {Int{0}};
// Six positions in one row at y 64, with x rising by 16 from 192 to 272. The sound platform uses
// the same six columns at y 96, so only the row separates the two sets.
constexpr Item kEcCaveDropTileX[] = {192, 208, 224, 240, 256, 272};
constexpr Item kEcCaveDropTileY[] = {64, 64, 64, 64, 64, 64};
constexpr Item kEcCaveDropAutotilableHor[] = {1, 2};
// Uses the dropThrough collision type in place of solid, and has autotilableHor where the cave
// tile has autotilable and autotilableWith. It is a single tile in mask size, and it keeps the
// category restriction, the brush flag and the selectable value of the base tiles.
constexpr Field kEcCaveDrop[] = {
    {"id", "EC_CAVE_DROP"},
    {"name", tr("ecDropPlatformCave")},
    {"description", codes<3>},
    {"sprite", 109},
    {"imgIndex", 2},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverCategories", list(kEcCaveDropCantPlaceOverCategories)},
    {"collisionType", kCollision.dropThrough},
    {"tileLookup", 0},
    {"tileX", list(kEcCaveDropTileX)},
    {"tileY", list(kEcCaveDropTileY)},
    {"autotilableHor", list(kEcCaveDropAutotilableHor)},
};

constexpr Item kEcSoundDropCantPlaceOverCategories[] = {Int{0}};
constexpr Item kEcSoundDropTileX[] = {192, 208, 224, 240, 256, 272};
constexpr Item kEcSoundDropTileY[] = {96, 96, 96, 96, 96, 96};
// Holds the same two values as the cave platform's list. Both platforms have six tile positions in
// the same order, so a change to the order of one tile list should be weighed against this list as
// well.
constexpr Item kEcSoundDropAutotilableHor[] = {1, 2};
constexpr Field kEcSoundDrop[] = {
    {"id", "EC_SOUND_DROP"},
    {"name", tr("ecDropPlatformSound")},
    {"description", codes<3>},
    {"sprite", 111},
    {"imgIndex", 2},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverCategories", list(kEcSoundDropCantPlaceOverCategories)},
    {"collisionType", kCollision.dropThrough},
    {"tileLookup", 0},
    {"tileX", list(kEcSoundDropTileX)},
    {"tileY", list(kEcSoundDropTileY)},
    {"autotilableHor", list(kEcSoundDropAutotilableHor)},
};

// Four positions at y 224, x 192 to 240 in steps of 16. The sound spikes continue the same row
// from x 256, so there is no room to extend the cave list to the right without taking a sound
// position.
constexpr Item kEcCaveSpikeTileX[] = {192, 208, 224, 240};
constexpr Item kEcCaveSpikeTileY[] = {224, 224, 224, 224};
// Spikes use a placeCondition with its placeConditionInfo text where the tiles above use
// cantPlaceOverCategories. Their depth comes from fromTileDepth<-1> instead of fromTileDepth<0>,
// so they do not share a layer value with the ground tiles. There is no selectable field, whereas
// the base tiles, slopes and drop platforms set it to 0.
constexpr Field kEcCaveSpike[] = {
    {"id", "EC_CAVE_SPIKE"},
    {"name", tr("ecCaveSpike")},
    {"description", codes<4>},
    {"sprite", 112},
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
    {"tileX", list(kEcCaveSpikeTileX)},
    {"tileY", list(kEcCaveSpikeTileY)},
};

constexpr Item kEcSoundSpikeTileX[] = {256, 272, 288, 304};
constexpr Item kEcSoundSpikeTileY[] = {224, 224, 224, 224};
// Shares its placement rule, angle settings and depth with the cave spikes; only the texts, sprite
// and tile positions differ.
constexpr Field kEcSoundSpike[] = {
    {"id", "EC_SOUND_SPIKE"},
    {"name", tr("ecSoundSpike")},
    {"description", codes<4>},
    {"sprite", 114},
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
    {"tileX", list(kEcSoundSpikeTileX)},
    {"tileY", list(kEcSoundSpikeTileY)},
};

// In each type row the fourth value repeats the record's own sprite, here 115, and the third and
// fifth values both equal the row's position in the type list. The row for "closed" is second, so
// it carries 1 in both places. Changing the sprite field means changing the fourth value in every
// row, and inserting a row in the middle means renumbering those after it.
constexpr Item kEcBoomboxType0[] = {tr("open"), 124, 0, 115, 0};
constexpr Item kEcBoomboxType1[] = {tr("closed"), 124, 1, 115, 1};
constexpr Item kEcBoomboxType[] = {list(kEcBoomboxType0), list(kEcBoomboxType1)};
// The Y offset is the full mask height, -4 * TileH for a height of 4, so the mask ends level with
// the origin. The X offset of -TileW on a width of 3 puts the origin in the middle column. If the
// mask height changes, the offset has to follow. Objects with a type list, such as this one, have
// tileLookup -1 and no tile positions.
constexpr Field kEcBoombox[] = {
    {"id", "EC_BOOMBOX"},
    {"name", tr("ecBoombox")},
    {"description", codes<7, 26>},
    {"sprite", 115},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", 500},
    {"collisionType", kCollision.solid},
    {"type", list(kEcBoomboxType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Follows the boombox row layout, with 116 as the record's sprite in the fourth place.
constexpr Item kEcGraphboxType0[] = {tr("ecGraphBoxType1"), 125, 0, 116, 0};
constexpr Item kEcGraphboxType1[] = {tr("ecGraphBoxType2"), 125, 1, 116, 1};
constexpr Item kEcGraphboxType[] = {list(kEcGraphboxType0), list(kEcGraphboxType1)};
constexpr Field kEcGraphbox[] = {
    {"id", "EC_GRAPHBOX"},
    {"name", tr("ecGraphBox")},
    {"description", codes<7, 26>},
    {"sprite", 116},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", 500},
    {"collisionType", kCollision.solid},
    {"type", list(kEcGraphboxType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcVolumebarType0[] = {tr("ecVolumeBarType1"), 126, 0, 117, 0};
constexpr Item kEcVolumebarType1[] = {tr("ecVolumeBarType2"), 126, 1, 117, 1};
constexpr Item kEcVolumebarType2[] = {tr("ecVolumeBarType3"), 126, 2, 117, 2};
constexpr Item kEcVolumebarType3[] = {tr("ecVolumeBarType4"), 126, 3, 117, 3};
constexpr Item kEcVolumebarType4[] = {tr("ecVolumeBarType5"), 126, 4, 117, 4};
constexpr Item kEcVolumebarType5[] = {tr("ecVolumeBarType6"), 126, 5, 117, 5};
// Order matters, since each row carries its own position as its third and fifth values, 0 to 5
// here. A seventh type would go at the end with 6 in both places and also needs its entry in this
// list.
constexpr Item kEcVolumebarType[] = {list(kEcVolumebarType0), list(kEcVolumebarType1),
                                     list(kEcVolumebarType2), list(kEcVolumebarType3),
                                     list(kEcVolumebarType4), list(kEcVolumebarType5)};
// One tile wide, so the X offset is 0; the -TileW used by the boxes would move the mask a whole
// column to the left of the origin. The height and Y offset match those of the boxes.
constexpr Field kEcVolumebar[] = {
    {"id", "EC_VOLUMEBAR"},
    {"name", tr("ecVolumeBar")},
    {"description", codes<7, 26>},
    {"sprite", 117},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 4},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", 500},
    {"collisionType", kCollision.solid},
    {"type", list(kEcVolumebarType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Six slots cover only four distinct positions: slots 0 and 1 are both (0, 96), and slots 4 and 5
// are both (48, 144). Dropping a repeated entry would shift the index of every slot after it.
constexpr Item kEcCylinderTileX[] = {0, 0, 0, 48, 48, 48};
constexpr Item kEcCylinderTileY[] = {96, 96, 144, 96, 144, 144};
constexpr Item kEcCylinderAutotilableVer[] = {0, 2};
// 37 is the cylinder's own number in kRecords, so the object it lists as not to be placed over is
// itself. Moving the cylinder to another number means changing this value too.
constexpr Item kEcCylinderCantPlaceOverObjects0[] = {Int{0}, Int{37}};
constexpr Item kEcCylinderCantPlaceOverObjects[] = {list(kEcCylinderCantPlaceOverObjects0)};
// Combines traits of two groups: it has depth 500 and a fully raised mask like the boxes, but
// takes its look from tile positions with tileLookup 0 like the slopes and platforms. It has no
// type list and no brush flag.
constexpr Field kEcCylinder[] = {
    {"id", "EC_CYLINDER"},
    {"name", tr("ecCylinder")},
    {"description", codes<7, 8, 26>},
    {"sprite", 118},
    {"imgIndex", 4},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 500},
    {"collisionType", kCollision.solid},
    {"selectable", 0},
    {"tileLookup", 0},
    {"tileX", list(kEcCylinderTileX)},
    {"tileY", list(kEcCylinderTileY)},
    {"autotilableVer", list(kEcCylinderAutotilableVer)},
    {"cantPlaceOverObjects", list(kEcCylinderCantPlaceOverObjects)},
};

constexpr Item kEcVolumebarlType0[] = {tr("ecVolumeBarLargeType1"), 127, 0, 121, 0};
constexpr Item kEcVolumebarlType1[] = {tr("ecVolumeBarLargeType2"), 127, 1, 121, 1};
constexpr Item kEcVolumebarlType[] = {list(kEcVolumebarlType0), list(kEcVolumebarlType1)};
// Its depth is 499, one below the 500 of the boxes, the small volume bar and the cylinder, so it
// does not tie with them when ordered by depth. It is the only object here with a type list that
// sets neither typeAllowRandom nor allowBrush, and it has a placeCondition of its own.
constexpr Field kEcVolumebarl[] = {
    {"id", "EC_VOLUMEBARL"},
    {"name", tr("ecVolumeBarLarge")},
    {"description", codes<16, 27>},
    {"sprite", 121},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", 499},
    {"collisionType", kCollision.solid},
    {"placeCondition", Int{36}},
    {"type", list(kEcVolumebarlType)},
    {"tileLookup", -1},
};

// The numbers are the keys that the autotilableWith, autotileSurrounding and cantPlaceOverObjects
// lists above refer to. A Field array that is not entered here reaches neither of the functions
// below, so a new object needs both its arrays and a row in this table with an unused number.
constexpr Record kRecords[] = {{20, kEcCave},
                               {21, kEcCaveSlopeRight},
                               {22, kEcCaveSlopeLeft},
                               {23, kEcCaveSlopeUpRight},
                               {24, kEcCaveSlopeUpLeft},
                               {25, kEcSound},
                               {26, kEcSoundSlopeRight},
                               {27, kEcSoundSlopeLeft},
                               {28, kEcSoundSlopeUpRight},
                               {29, kEcSoundSlopeUpLeft},
                               {30, kEcCaveDrop},
                               {31, kEcSoundDrop},
                               {32, kEcCaveSpike},
                               {33, kEcSoundSpike},
                               {34, kEcBoombox},
                               {35, kEcGraphbox},
                               {36, kEcVolumebar},
                               {37, kEcCylinder},
                               {38, kEcVolumebarl}};

}  // namespace

namespace tables {
// Gives direct access to the rows without touching the catalogue. The span does not own its data,
// but kRecords has static storage, so the span stays valid for the whole run of the program.
std::span<const Record> vadudiviTileRecords() { return kRecords; }
}  // namespace tables

// Hands the whole table to storeRecords, with the catalogue's tile property map as the
// destination. Within this code, nothing is put into that map until this call runs, so whatever
// looks up objects 20 to 38 there has to come after it.
void initTilesVadudivi() { storeRecords(assetCatalogue.tilePropertiesMap, kRecords); }

}  // namespace morvick
