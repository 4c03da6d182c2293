// The machine's solid tiles: the blue and green tilesets with their slopes,
// their drop platforms and spikes, and the four capacitors.
#include "editor/catalogue/tables/tile_table_rows.h"

#include "editor/catalogue/tables/table_values.h"
#include "editor/catalogue/tables/tile_tables.h"
#include "editor/common/chunk_format.h"

namespace morvick {
namespace {

using namespace tables;
using chunkformat::kCollision;

// Both tilesets with their slopes and drop platforms, which none of them may overlap.
struct RovarorevTileRefs;
// The second number of each pair is a key from kRecords. The twelve rows run from 103 to 114
// without a gap: blue tile 103 and its slopes 104 to 107, green tile 108 and its slopes 109 to
// 112, then the drop platforms 113 and 114. The ids are written out by hand, so renumbering a
// record means changing its row here too.
constexpr Item kRovarorevTileRefs0[] = {Int{0}, Int{103}};
constexpr Item kRovarorevTileRefs1[] = {Int{0}, Int{104}};
constexpr Item kRovarorevTileRefs2[] = {Int{0}, Int{105}};
constexpr Item kRovarorevTileRefs3[] = {Int{0}, Int{106}};
constexpr Item kRovarorevTileRefs4[] = {Int{0}, Int{107}};
constexpr Item kRovarorevTileRefs5[] = {Int{0}, Int{108}};
constexpr Item kRovarorevTileRefs6[] = {Int{0}, Int{109}};
constexpr Item kRovarorevTileRefs7[] = {Int{0}, Int{110}};
constexpr Item kRovarorevTileRefs8[] = {Int{0}, Int{111}};
constexpr Item kRovarorevTileRefs9[] = {Int{0}, Int{112}};
constexpr Item kRovarorevTileRefs10[] = {Int{0}, Int{113}};
constexpr Item kRovarorevTileRefs11[] = {Int{0}, Int{114}};
// Gathers the twelve pairs into one list of lists. The records named here are the same twelve
// whose cantPlaceOverObjects field uses this list, so the restriction is mutual. Spikes (115, 116)
// and capacitors (117 to 120) are neither listed nor carry the field. A new tile that should join
// needs both a row here and the field in its own record.
constexpr Item kRovarorevTileRefs[] = {
    list(kRovarorevTileRefs0), list(kRovarorevTileRefs1),  list(kRovarorevTileRefs2),
    list(kRovarorevTileRefs3), list(kRovarorevTileRefs4),  list(kRovarorevTileRefs5),
    list(kRovarorevTileRefs6), list(kRovarorevTileRefs7),  list(kRovarorevTileRefs8),
    list(kRovarorevTileRefs9), list(kRovarorevTileRefs10), list(kRovarorevTileRefs11)};

// The pair holds 103, the key of DV_BLUE itself, so the blue tileset names its own id as its
// autotiling partner and does not name green (108).
constexpr Item kDvBlueAutotilableWith0[] = {Int{0}, Int{103}};
// The extra level of nesting makes this a list of pairs, even with a single pair in it. Another
// partner would be added as a second inner array, declared above this line because the initializer
// refers to it by name.
constexpr Item kDvBlueAutotilableWith[] = {list(kDvBlueAutotilableWith0)};
// A one-by-one tile whose vertical offset of minus one tile cancels its height, so the mask ends
// at the origin row. It has tileLookup 1 and no tileX or tileY, unlike the records below with
// tileLookup 0, which spell out their tile coordinates.
constexpr Field kDvBlue[] = {
    {"id", "DV_BLUE"},
    {"name", tr("dvBlueTile")},
    {"description", codes<0>},
    {"sprite", 80},
    {"spritePreview", 875},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<RovarorevTileRefs>},
    {"collisionType", kCollision.solid},
    {"tileLookup", 1},
    {"autotilable", 1},
    {"autotilableWith", list(kDvBlueAutotilableWith)},
};

// Left edges of three variants, 96 apart. Each slope is three tiles wide, or 48 at 16 per tile, so
// every second block of 48 belongs to the left-facing slope, whose list starts at 0.
constexpr Item kDvBlueSlopeRightTileX[] = {48, 144, 240};
// Pairs with the x list by position, so both need the same number of entries. Variant 1, for
// example, is read as x 144, y 0.
constexpr Item kDvBlueSlopeRightTileY[] = {0, 0, 0};
// Refers to the full blue tile, 103, rather than to this slope's own id, 104. The other three blue
// slopes use the same pair.
constexpr Item kDvBlueSlopeRightAutotileSurrounding0[] = {Int{0}, Int{103}};
constexpr Item kDvBlueSlopeRightAutotileSurrounding[] = {list(kDvBlueSlopeRightAutotileSurrounding0)};
// The mask is three by two tiles but the vertical offset is just one tile, so it reaches from one
// tile before the origin to one tile past it. The slopes in this table omit allowBrush and set
// addEntryForEachTile, with three tile positions apiece.
constexpr Field kDvBlueSlopeRight[] = {
    {"id", "DV_BLUE_SLOPE_RIGHT"},
    {"name", tr("dvBlueSlopeRight")},
    {"description", codes<2>},
    {"sprite", 271},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<RovarorevTileRefs>},
    {"collisionType", kCollision.slopeRight},
    {"tileLookup", 0},
    {"tileX", list(kDvBlueSlopeRightTileX)},
    {"tileY", list(kDvBlueSlopeRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kDvBlueSlopeRightAutotileSurrounding)},
};

// Fills the gaps left by the right-facing list: 0, 96 and 192 here against 48, 144 and 240 there.
// Together the two cover x 0 to 288 in blocks of 48.
constexpr Item kDvBlueSlopeLeftTileX[] = {0, 96, 192};
constexpr Item kDvBlueSlopeLeftTileY[] = {0, 0, 0};
constexpr Item kDvBlueSlopeLeftAutotileSurrounding0[] = {Int{0}, Int{103}};
constexpr Item kDvBlueSlopeLeftAutotileSurrounding[] = {list(kDvBlueSlopeLeftAutotileSurrounding0)};
// Matches the right-facing slope in mask, offsets and depth. What differs is the naming, the
// sprite, the tile columns and the collision type, so a change to the shape of one usually has to
// be made in both.
constexpr Field kDvBlueSlopeLeft[] = {
    {"id", "DV_BLUE_SLOPE_LEFT"},
    {"name", tr("dvBlueSlopeLeft")},
    {"description", codes<2>},
    {"sprite", 740},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<RovarorevTileRefs>},
    {"collisionType", kCollision.slopeLeft},
    {"tileLookup", 0},
    {"tileX", list(kDvBlueSlopeLeftTileX)},
    {"tileY", list(kDvBlueSlopeLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kDvBlueSlopeLeftAutotileSurrounding)},
};

// Same columns as the right-facing floor slope; the row in the y list is what selects different
// artwork.
constexpr Item kDvBlueSlopeUpRightTileX[] = {48, 144, 240};
// At 16 per tile the two-tile-high blocks in this row span y 64 to 96. They end exactly where the
// drop platform and spike row begins, at y 96.
constexpr Item kDvBlueSlopeUpRightTileY[] = {64, 64, 64};
constexpr Item kDvBlueSlopeUpRightAutotileSurrounding0[] = {Int{0}, Int{103}};
constexpr Item kDvBlueSlopeUpRightAutotileSurrounding[] = {list(kDvBlueSlopeUpRightAutotileSurrounding0)};
// Keeps the three-by-two mask and the minus one tile offset of the slopes above, so it too extends
// one tile past the origin. The up variant is expressed through slopeUpRight and the tile row, not
// through a different offset.
constexpr Field kDvBlueSlopeUpRight[] = {
    {"id", "DV_BLUE_SLOPE_UP_RIGHT"},
    {"name", tr("dvBlueSlopeUpRight")},
    {"description", codes<2>},
    {"sprite", 259},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<RovarorevTileRefs>},
    {"collisionType", kCollision.slopeUpRight},
    {"tileLookup", 0},
    {"tileX", list(kDvBlueSlopeUpRightTileX)},
    {"tileY", list(kDvBlueSlopeUpRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kDvBlueSlopeUpRightAutotileSurrounding)},
};

// Shares its columns with DV_BLUE_SLOPE_LEFT and its row, y 64, with DV_BLUE_SLOPE_UP_RIGHT.
constexpr Item kDvBlueSlopeUpLeftTileX[] = {0, 96, 192};
constexpr Item kDvBlueSlopeUpLeftTileY[] = {64, 64, 64};
constexpr Item kDvBlueSlopeUpLeftAutotileSurrounding0[] = {Int{0}, Int{103}};
constexpr Item kDvBlueSlopeUpLeftAutotileSurrounding[] = {list(kDvBlueSlopeUpLeftAutotileSurrounding0)};
// Last of the four blue slopes. Its collision type has to agree with the artwork picked by tileX
// and tileY, since the two are set independently.
constexpr Field kDvBlueSlopeUpLeft[] = {
    {"id", "DV_BLUE_SLOPE_UP_LEFT"},
    {"name", tr("dvBlueSlopeUpLeft")},
    {"description", codes<2>},
    {"sprite", 327},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<RovarorevTileRefs>},
    {"collisionType", kCollision.slopeUpLeft},
    {"tileLookup", 0},
    {"tileX", list(kDvBlueSlopeUpLeftTileX)},
    {"tileY", list(kDvBlueSlopeUpLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kDvBlueSlopeUpLeftAutotileSurrounding)},
};

// Mirrors the blue tile's self-reference with 108, the key of DV_GREEN. When copying a blue record
// to make a green one, this id has to change from 103 to 108.
constexpr Item kDvGreenAutotilableWith0[] = {Int{0}, Int{108}};
constexpr Item kDvGreenAutotilableWith[] = {list(kDvGreenAutotilableWith0)};
// Has the same fields as DV_BLUE, with its own sprite, preview and name. Its tileLookup is 2 where
// blue has 1, so the two tilesets do not share a lookup value.
constexpr Field kDvGreen[] = {
    {"id", "DV_GREEN"},
    {"name", tr("dvGreenTile")},
    {"description", codes<0>},
    {"sprite", 416},
    {"spritePreview", 604},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<RovarorevTileRefs>},
    {"collisionType", kCollision.solid},
    {"tileLookup", 2},
    {"autotilable", 1},
    {"autotilableWith", list(kDvGreenAutotilableWith)},
};

// The green columns are the blue ones moved right by 288, the width of the six blue blocks: 48
// becomes 336, 144 becomes 432 and 240 becomes 528.
constexpr Item kDvGreenSlopeRightTileX[] = {336, 432, 528};
constexpr Item kDvGreenSlopeRightTileY[] = {0, 0, 0};
// Green slopes refer to the green tile, 108, so they are tied to their own tileset and not to the
// blue one.
constexpr Item kDvGreenSlopeRightAutotileSurrounding0[] = {Int{0}, Int{108}};
constexpr Item kDvGreenSlopeRightAutotileSurrounding[] = {list(kDvGreenSlopeRightAutotileSurrounding0)};
// Apart from sprite, names, columns and surrounding tile, this equals DV_BLUE_SLOPE_RIGHT,
// including the slopeRight collision type.
constexpr Field kDvGreenSlopeRight[] = {
    {"id", "DV_GREEN_SLOPE_RIGHT"},
    {"name", tr("dvGreenSlopeRight")},
    {"description", codes<2>},
    {"sprite", 307},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<RovarorevTileRefs>},
    {"collisionType", kCollision.slopeRight},
    {"tileLookup", 0},
    {"tileX", list(kDvGreenSlopeRightTileX)},
    {"tileY", list(kDvGreenSlopeRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kDvGreenSlopeRightAutotileSurrounding)},
};

// The blue left-facing columns plus 288, so green starts at 288, exactly where the last blue block
// (240 plus 48) ends.
constexpr Item kDvGreenSlopeLeftTileX[] = {288, 384, 480};
constexpr Item kDvGreenSlopeLeftTileY[] = {0, 0, 0};
constexpr Item kDvGreenSlopeLeftAutotileSurrounding0[] = {Int{0}, Int{108}};
constexpr Item kDvGreenSlopeLeftAutotileSurrounding[] = {list(kDvGreenSlopeLeftAutotileSurrounding0)};
constexpr Field kDvGreenSlopeLeft[] = {
    {"id", "DV_GREEN_SLOPE_LEFT"},
    {"name", tr("dvGreenSlopeLeft")},
    {"description", codes<2>},
    {"sprite", 790},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<RovarorevTileRefs>},
    {"collisionType", kCollision.slopeLeft},
    {"tileLookup", 0},
    {"tileX", list(kDvGreenSlopeLeftTileX)},
    {"tileY", list(kDvGreenSlopeLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kDvGreenSlopeLeftAutotileSurrounding)},
};

// Columns of the green right-facing floor slope, used again here with y 64 in place of y 0.
constexpr Item kDvGreenSlopeUpRightTileX[] = {336, 432, 528};
constexpr Item kDvGreenSlopeUpRightTileY[] = {64, 64, 64};
constexpr Item kDvGreenSlopeUpRightAutotileSurrounding0[] = {Int{0}, Int{108}};
constexpr Item kDvGreenSlopeUpRightAutotileSurrounding[] = {list(kDvGreenSlopeUpRightAutotileSurrounding0)};
constexpr Field kDvGreenSlopeUpRight[] = {
    {"id", "DV_GREEN_SLOPE_UP_RIGHT"},
    {"name", tr("dvGreenSlopeUpRight")},
    {"description", codes<2>},
    {"sprite", 971},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<RovarorevTileRefs>},
    {"collisionType", kCollision.slopeUpRight},
    {"tileLookup", 0},
    {"tileX", list(kDvGreenSlopeUpRightTileX)},
    {"tileY", list(kDvGreenSlopeUpRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kDvGreenSlopeUpRightAutotileSurrounding)},
};

// Columns of the green left-facing floor slope; combined with y 64 they complete the green blocks,
// which span x 288 to 576.
constexpr Item kDvGreenSlopeUpLeftTileX[] = {288, 384, 480};
constexpr Item kDvGreenSlopeUpLeftTileY[] = {64, 64, 64};
constexpr Item kDvGreenSlopeUpLeftAutotileSurrounding0[] = {Int{0}, Int{108}};
constexpr Item kDvGreenSlopeUpLeftAutotileSurrounding[] = {list(kDvGreenSlopeUpLeftAutotileSurrounding0)};
constexpr Field kDvGreenSlopeUpLeft[] = {
    {"id", "DV_GREEN_SLOPE_UP_LEFT"},
    {"name", tr("dvGreenSlopeUpLeft")},
    {"description", codes<2>},
    {"sprite", 761},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<RovarorevTileRefs>},
    {"collisionType", kCollision.slopeUpLeft},
    {"tileLookup", 0},
    {"tileX", list(kDvGreenSlopeUpLeftTileX)},
    {"tileY", list(kDvGreenSlopeUpLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kDvGreenSlopeUpLeftAutotileSurrounding)},
};

// Six positions but four distinct tiles, since the first and last are each repeated. Dropping the
// repeats would shift the later entries: counted from zero, entry 2 is x 16 now but would become x
// 32.
constexpr Item kDvDropBlueTileX[] = {0, 0, 16, 32, 48, 48};
constexpr Item kDvDropBlueTileY[] = {96, 96, 96, 96, 96, 96};
// The drop platforms carry this horizontal list in place of the autotilable and autotilableWith
// fields of the full tilesets. Blue and green hold the same pair.
constexpr Item kDvDropBlueAutotilableHor[] = {1, 2};
// Included in the shared overlap list as 113, so it cannot share a cell with the tilesets, slopes
// or the other drop platform. Its imgIndex is 2, while the other records, except the green
// platform, use 0.
constexpr Field kDvDropBlue[] = {
    {"id", "DV_DROP_BLUE"},
    {"name", tr("dvDropPlatformBlue")},
    {"description", codes<3>},
    {"sprite", 752},
    {"imgIndex", 2},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<RovarorevTileRefs>},
    {"collisionType", kCollision.dropThrough},
    {"tileLookup", 0},
    {"tileX", list(kDvDropBlueTileX)},
    {"tileY", list(kDvDropBlueTileY)},
    {"autotilableHor", list(kDvDropBlueAutotilableHor)},
};

// The blue positions moved right by 64, with the same repeats at both ends, so entry 2 is x 80
// here against x 16 for blue.
constexpr Item kDvDropGreenTileX[] = {64, 64, 80, 96, 112, 112};
constexpr Item kDvDropGreenTileY[] = {96, 96, 96, 96, 96, 96};
constexpr Item kDvDropGreenAutotilableHor[] = {1, 2};
constexpr Field kDvDropGreen[] = {
    {"id", "DV_DROP_GREEN"},
    {"name", tr("dvDropPlatformGreen")},
    {"description", codes<3>},
    {"sprite", 336},
    {"imgIndex", 2},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<RovarorevTileRefs>},
    {"collisionType", kCollision.dropThrough},
    {"tileLookup", 0},
    {"tileX", list(kDvDropGreenTileX)},
    {"tileY", list(kDvDropGreenTileY)},
    {"autotilableHor", list(kDvDropGreenAutotilableHor)},
};

// Four tiles side by side, from x 256 up to 320 at 16 per tile, on the same y 96 row as the drop
// platforms.
constexpr Item kDvBlueSpikeTileX[] = {256, 272, 288, 304};
constexpr Item kDvBlueSpikeTileY[] = {96, 96, 96, 96};
// Unlike the tiles above, spikes have neither selectable nor cantPlaceOverObjects. They rely on
// placeCondition and placeConditionInfo instead, and use tile depth -1 where the tilesets, slopes
// and platforms use 0.
constexpr Field kDvBlueSpike[] = {
    {"id", "DV_BLUE_SPIKE"},
    {"name", tr("dvBlueSpike")},
    {"description", codes<4>},
    {"sprite", 980},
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
    {"tileX", list(kDvBlueSpikeTileX)},
    {"tileY", list(kDvBlueSpikeTileY)},
};

// Starts at 320, right after the last blue spike (304 plus 16), so each entry is the blue one plus
// 64.
constexpr Item kDvGreenSpikeTileX[] = {320, 336, 352, 368};
constexpr Item kDvGreenSpikeTileY[] = {96, 96, 96, 96};
// The sprite value 103 is unrelated to the record key 103, which is DV_BLUE. Sprites and tile ids
// are separate numberings, so a search for one can turn up the other.
constexpr Field kDvGreenSpike[] = {
    {"id", "DV_GREEN_SPIKE"},
    {"name", tr("dvGreenSpike")},
    {"description", codes<4>},
    {"sprite", 103},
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
    {"tileX", list(kDvGreenSpikeTileX)},
    {"tileY", list(kDvGreenSpikeTileY)},
};

// Each row is a label followed by two pairs of sprite and index. The second sprite, 477, is the
// record's own, and both indices are the same in a row. Labels count from one and indices from
// zero, so Type4 carries index 3 in both places.
constexpr Item kDvFcapacitorlType0[] = {tr("dvFloorCapacitorLargeType1"), 342, 0, 477, 0};
constexpr Item kDvFcapacitorlType1[] = {tr("dvFloorCapacitorLargeType2"), 342, 1, 477, 1};
constexpr Item kDvFcapacitorlType2[] = {tr("dvFloorCapacitorLargeType3"), 342, 2, 477, 2};
constexpr Item kDvFcapacitorlType3[] = {tr("dvFloorCapacitorLargeType4"), 342, 3, 477, 3};
constexpr Item kDvFcapacitorlType4[] = {tr("dvFloorCapacitorLargeType5"), 342, 4, 477, 4};
constexpr Item kDvFcapacitorlType5[] = {tr("dvFloorCapacitorLargeType6"), 342, 5, 477, 5};
// Row order follows the index, so row 0 agrees with the record's default sprite 477 and imgIndex
// 0. A new variant needs its own row array above and an entry here.
constexpr Item kDvFcapacitorlType[] = {list(kDvFcapacitorlType0), list(kDvFcapacitorlType1),
                                       list(kDvFcapacitorlType2), list(kDvFcapacitorlType3),
                                       list(kDvFcapacitorlType4), list(kDvFcapacitorlType5)};
// The mask is three by five tiles. With offsets of minus one and minus five tiles it runs from one
// tile left of the origin to two tiles right of it, and its height ends at the origin. Changing
// maskHeight means changing the factor in maskOriginYOffset as well.
constexpr Field kDvFcapacitorl[] = {
    {"id", "DV_FCAPACITORL"},
    {"name", tr("dvFloorCapacitorLarge")},
    {"description", codes<7, 9>},
    {"sprite", 477},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 5},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -5 * TileH},
    {"depth", fromTileDepth<-2>},
    {"collisionType", kCollision.solid},
    {"placeCondition", Int{20}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"type", list(kDvFcapacitorlType)},
    {"tileLookup", -1},
};

// Uses the same row layout as the large floor capacitor but with four variants, indices 0 to 3.
// The 389 in each row must stay equal to the record's sprite field.
constexpr Item kDvFcapacitorsType0[] = {tr("dvFloorCapacitorSmallType1"), 222, 0, 389, 0};
constexpr Item kDvFcapacitorsType1[] = {tr("dvFloorCapacitorSmallType2"), 222, 1, 389, 1};
constexpr Item kDvFcapacitorsType2[] = {tr("dvFloorCapacitorSmallType3"), 222, 2, 389, 2};
constexpr Item kDvFcapacitorsType3[] = {tr("dvFloorCapacitorSmallType4"), 222, 3, 389, 3};
constexpr Item kDvFcapacitorsType[] = {list(kDvFcapacitorsType0), list(kDvFcapacitorsType1),
                                       list(kDvFcapacitorsType2), list(kDvFcapacitorsType3)};
// The small version is three tiles high, so its vertical offset is minus three tiles, keeping the
// end of the mask at the origin just as in the large one.
constexpr Field kDvFcapacitors[] = {
    {"id", "DV_FCAPACITORS"},
    {"name", tr("dvFloorCapacitorSmall")},
    {"description", codes<7, 9>},
    {"sprite", 389},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-2>},
    {"collisionType", kCollision.solid},
    {"placeCondition", Int{20}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"type", list(kDvFcapacitorsType)},
    {"tileLookup", -1},
};

// Six variants, as for the large floor capacitor, with 890 matching this record's sprite.
constexpr Item kDvCcapacitorlType0[] = {tr("dvCeilingCapacitorLargeType1"), 187, 0, 890, 0};
constexpr Item kDvCcapacitorlType1[] = {tr("dvCeilingCapacitorLargeType2"), 187, 1, 890, 1};
constexpr Item kDvCcapacitorlType2[] = {tr("dvCeilingCapacitorLargeType3"), 187, 2, 890, 2};
constexpr Item kDvCcapacitorlType3[] = {tr("dvCeilingCapacitorLargeType4"), 187, 3, 890, 3};
constexpr Item kDvCcapacitorlType4[] = {tr("dvCeilingCapacitorLargeType5"), 187, 4, 890, 4};
constexpr Item kDvCcapacitorlType5[] = {tr("dvCeilingCapacitorLargeType6"), 187, 5, 890, 5};
constexpr Item kDvCcapacitorlType[] = {list(kDvCcapacitorlType0), list(kDvCcapacitorlType1),
                                       list(kDvCcapacitorlType2), list(kDvCcapacitorlType3),
                                       list(kDvCcapacitorlType4), list(kDvCcapacitorlType5)};
// Size and offsets equal those of the large floor capacitor. The ceiling behaviour is set apart by
// placeCondition 31 instead of 20 and by the second description code, 13 instead of 9.
constexpr Field kDvCcapacitorl[] = {
    {"id", "DV_CCAPACITORL"},
    {"name", tr("dvCeilingCapacitorLarge")},
    {"description", codes<7, 13>},
    {"sprite", 890},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 5},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -5 * TileH},
    {"depth", fromTileDepth<-2>},
    {"collisionType", kCollision.solid},
    {"placeCondition", Int{31}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"type", list(kDvCcapacitorlType)},
    {"tileLookup", -1},
};

// Four variants, as for the small floor capacitor, with 474 matching this record's sprite.
constexpr Item kDvCcapacitorsType0[] = {tr("dvCeilingCapacitorSmallType1"), 565, 0, 474, 0};
constexpr Item kDvCcapacitorsType1[] = {tr("dvCeilingCapacitorSmallType2"), 565, 1, 474, 1};
constexpr Item kDvCcapacitorsType2[] = {tr("dvCeilingCapacitorSmallType3"), 565, 2, 474, 2};
constexpr Item kDvCcapacitorsType3[] = {tr("dvCeilingCapacitorSmallType4"), 565, 3, 474, 3};
constexpr Item kDvCcapacitorsType[] = {list(kDvCcapacitorsType0), list(kDvCcapacitorsType1),
                                       list(kDvCcapacitorsType2), list(kDvCcapacitorsType3)};
// Pairs the three-by-three mask of the small floor capacitor with the placeCondition and
// description codes of the large ceiling one.
constexpr Field kDvCcapacitors[] = {
    {"id", "DV_CCAPACITORS"},
    {"name", tr("dvCeilingCapacitorSmall")},
    {"description", codes<7, 13>},
    {"sprite", 474},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-2>},
    {"collisionType", kCollision.solid},
    {"placeCondition", Int{31}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"type", list(kDvCcapacitorsType)},
    {"tileLookup", -1},
};

// Ties each tile id to its field table. The keys 103 to 120 are unique and consecutive, and the
// reference pairs above repeat some of them as plain numbers that the compiler does not check
// against this table. Moving a record to another key without updating those pairs would leave them
// pointing at a different tile.
constexpr Record kRecords[] = {{103, kDvBlue},
                               {104, kDvBlueSlopeRight},
                               {105, kDvBlueSlopeLeft},
                               {106, kDvBlueSlopeUpRight},
                               {107, kDvBlueSlopeUpLeft},
                               {108, kDvGreen},
                               {109, kDvGreenSlopeRight},
                               {110, kDvGreenSlopeLeft},
                               {111, kDvGreenSlopeUpRight},
                               {112, kDvGreenSlopeUpLeft},
                               {113, kDvDropBlue},
                               {114, kDvDropGreen},
                               {115, kDvBlueSpike},
                               {116, kDvGreenSpike},
                               {117, kDvFcapacitorl},
                               {118, kDvFcapacitors},
                               {119, kDvCcapacitorl},
                               {120, kDvCcapacitors}};

}  // namespace

namespace tables {
// Returns a view over the constant array, not a copy. The array has static storage, so the span
// stays valid for the whole run, and the caller sees the same rows that initTilesRovarorev stores.
std::span<const Record> rovarorevTileRecords() { return kRecords; }
}  // namespace tables

// Writes the eighteen records into the tile properties map of the shared assetCatalogue.
void initTilesRovarorev() {
  // The tag type links this list to the shared<RovarorevTileRefs> fields in the records. It must
  // be set up before storeRecords handles those fields. It is a named local so that it lives until
  // the function returns; an unnamed temporary would be destroyed at the end of this statement.
  const SharedList<RovarorevTileRefs> refs(list(kRovarorevTileRefs));
  storeRecords(assetCatalogue.tilePropertiesMap, kRecords);
}

}  // namespace morvick
