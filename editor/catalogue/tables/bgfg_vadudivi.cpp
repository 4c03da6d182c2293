// The cave's background and foreground pieces: the background wall with its
// slopes and the invisible wall, crystals, the speaker and rails, the wall's
// decorations, crystal cracks and rocks, plates, sound details and cables, the
// light strips, the foreground crystal and the boss room's backdrop.
#include "editor/catalogue/tables/bgfg_table_rows.h"

#include "editor/catalogue/tables/bgfg_tables.h"

namespace morvick {
namespace {

using namespace tables;

// Objects are named by pairs of category and index. Category 1 is this background and foreground
// table, so {1, 61} is the wall itself and {1, 123} the invisible wall at the end of kRecords. The
// indexes are plain literals: moving a record to another slot means changing each pair that names
// it.
constexpr Item kEcBgwallCantPlaceOverObjects0[] = {Int{1}, Int{61}};
constexpr Item kEcBgwallCantPlaceOverObjects1[] = {Int{1}, Int{123}};
// Inner lists come first because a constexpr initialiser can only name arrays declared above it.
// The same order, pairs, then the list of pairs, then the record, holds for the nested lists
// below.
constexpr Item kEcBgwallCantPlaceOverObjects[] = {list(kEcBgwallCantPlaceOverObjects0),
                                                  list(kEcBgwallCantPlaceOverObjects1)};
// The same two pairs as above under another key. The slopes, 62 to 65, are in neither list; they
// refer to the wall from their own side through autotileSurrounding.
constexpr Item kEcBgwallAutotilableWith0[] = {Int{1}, Int{61}};
constexpr Item kEcBgwallAutotilableWith1[] = {Int{1}, Int{123}};
constexpr Item kEcBgwallAutotilableWith[] = {list(kEcBgwallAutotilableWith0),
                                             list(kEcBgwallAutotilableWith1)};
// The fields up to depth have the same order in each record of this table, with spritePreview as
// an extra that only this one has. The mask is counted in tiles and its offsets in multiples of
// TileW and TileH. The depth can't be a number in a constexpr row, because it depends on
// assetCatalogue.bgTileDepth; fromBGTileDepth<0> is a function that reads it when called.
constexpr Field kEcBgwall[] = {
    {"id", "EC_BGWALL"},
    {"name", tr("ecBackgroundWallTile")},
    {"description", codes<1>},
    {"sprite", 344},
    {"spritePreview", 379},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", list(kEcBgwallCantPlaceOverObjects)},
    {"tileLookup", 3},
    {"autotilable", 1},
    {"autotilableWith", list(kEcBgwallAutotilableWith)},
    {"isBackgroundTile", 1},
};

// A slope names the wall and the invisible wall as the pieces around it, not itself or the other
// slopes.
constexpr Item kEcBgwallSlopeRightAutotileSurrounding0[] = {Int{1}, Int{61}};
constexpr Item kEcBgwallSlopeRightAutotileSurrounding1[] = {Int{1}, Int{123}};
constexpr Item kEcBgwallSlopeRightAutotileSurrounding[] = {list(kEcBgwallSlopeRightAutotileSurrounding0),
                                                           list(kEcBgwallSlopeRightAutotileSurrounding1)};
// The mask offsets follow one rule in this table: X is minus half the width, rounded down, and Y
// is minus the whole height. Here 2 by 2 tiles give -TileW and -2 * TileH, so the box has one
// column on each side of the origin and its bottom edge on it. A changed mask size needs both
// offsets worked out again.
constexpr Field kEcBgwallSlopeRight[] = {
    {"id", "EC_BGWALL_SLOPE_RIGHT"},
    {"name", tr("ecBackgroundWallSlopeRight")},
    {"description", codes<2>},
    {"sprite", 345},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<0>},
    {"selectable", 0},
    {"tileLookup", 0},
    {"tileX", 288},
    {"tileY", 64},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kEcBgwallSlopeRightAutotileSurrounding)},
    {"isBackgroundTile", 1},
};

// Each slope has its own copy of the two pairs, so a change to the wall's index has to be made in
// all four copies.
constexpr Item kEcBgwallSlopeLeftAutotileSurrounding0[] = {Int{1}, Int{61}};
constexpr Item kEcBgwallSlopeLeftAutotileSurrounding1[] = {Int{1}, Int{123}};
constexpr Item kEcBgwallSlopeLeftAutotileSurrounding[] = {list(kEcBgwallSlopeLeftAutotileSurrounding0),
                                                          list(kEcBgwallSlopeLeftAutotileSurrounding1)};
// The four slopes share tileX 288 and step down by 32 in tileY: 64, 96, 128, 160. With a mask two
// tiles high that is 16 to a tile row, so the tile blocks of neighbouring slopes do not overlap.
constexpr Field kEcBgwallSlopeLeft[] = {
    {"id", "EC_BGWALL_SLOPE_LEFT"},
    {"name", tr("ecBackgroundWallSlopeLeft")},
    {"description", codes<2>},
    {"sprite", 348},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<0>},
    {"selectable", 0},
    {"tileLookup", 0},
    {"tileX", 288},
    {"tileY", 96},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kEcBgwallSlopeLeftAutotileSurrounding)},
    {"isBackgroundTile", 1},
};

constexpr Item kEcBgwallSlopeUpRightAutotileSurrounding0[] = {Int{1}, Int{61}};
constexpr Item kEcBgwallSlopeUpRightAutotileSurrounding1[] = {Int{1}, Int{123}};
constexpr Item kEcBgwallSlopeUpRightAutotileSurrounding[] = {list(kEcBgwallSlopeUpRightAutotileSurrounding0),
                                                             list(kEcBgwallSlopeUpRightAutotileSurrounding1)};
// Third of the four tile blocks, at tileY 128. Like the other slopes it has selectable 0 and no
// allowBrush key, while the wall at slot 61 has selectable 0 together with allowBrush 1.
constexpr Field kEcBgwallSlopeUpRight[] = {
    {"id", "EC_BGWALL_SLOPE_UP_RIGHT"},
    {"name", tr("ecBackgroundWallSlopeUpRight")},
    {"description", codes<2>},
    {"sprite", 349},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<0>},
    {"selectable", 0},
    {"tileLookup", 0},
    {"tileX", 288},
    {"tileY", 128},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kEcBgwallSlopeUpRightAutotileSurrounding)},
    {"isBackgroundTile", 1},
};

constexpr Item kEcBgwallSlopeUpLeftAutotileSurrounding0[] = {Int{1}, Int{61}};
constexpr Item kEcBgwallSlopeUpLeftAutotileSurrounding1[] = {Int{1}, Int{123}};
constexpr Item kEcBgwallSlopeUpLeftAutotileSurrounding[] = {list(kEcBgwallSlopeUpLeftAutotileSurrounding0),
                                                            list(kEcBgwallSlopeUpLeftAutotileSurrounding1)};
// Last of the four tile blocks, at tileY 160. Slots 61 to 65 and 123 are the ones that carry
// isBackgroundTile; the decorations on the wall do not have the key, even those with a depth taken
// from the background layer.
constexpr Field kEcBgwallSlopeUpLeft[] = {
    {"id", "EC_BGWALL_SLOPE_UP_LEFT"},
    {"name", tr("ecBackgroundWallSlopeUpLeft")},
    {"description", codes<2>},
    {"sprite", 350},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<0>},
    {"selectable", 0},
    {"tileLookup", 0},
    {"tileX", 288},
    {"tileY", 160},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kEcBgwallSlopeUpLeftAutotileSurrounding)},
    {"isBackgroundTile", 1},
};

// A type row is a name, then two pairs of a sprite and an image index. In each type list of this
// table the first pair keeps one sprite and counts the rows from 0, here 381 with 0 and 1. The
// second pair of row 0 repeats the record's own sprite and imgIndex, here 351 and 0, so the two
// places have to be changed together.
constexpr Item kEcCrystalsType0[] = {tr("blue"), 381, 0, 351, 0};
constexpr Item kEcCrystalsType1[] = {tr("red"), 381, 1, 354, 0};
constexpr Item kEcCrystalsType[] = {list(kEcCrystalsType0), list(kEcCrystalsType1)};
// The depth is the fixed number 100, not an offset from a layer, so it does not move when the
// layer depths change. tileLookup is -1 and there are no tileX and tileY; in this table those two
// keys go only with a tileLookup of 0.
constexpr Field kEcCrystals[] = {
    {"id", "EC_CRYSTALS"},
    {"name", tr("ecCrystalSmall")},
    {"description", codes<5, 9, 25>},
    {"sprite", 351},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 100},
    {"placeCondition", Int{19}},
    {"type", list(kEcCrystalsType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Blue and red have sprites of their own, 355 and 356, each with image 0. Other lists below keep
// one sprite and change the image index instead.
constexpr Item kEcCrystalmType0[] = {tr("blue"), 383, 0, 355, 0};
constexpr Item kEcCrystalmType1[] = {tr("red"), 383, 1, 356, 0};
constexpr Item kEcCrystalmType[] = {list(kEcCrystalmType0), list(kEcCrystalmType1)};
// Three tiles wide, half of it rounded down is one, so the offset is -TileW and the box covers the
// origin's column and one on each side.
constexpr Field kEcCrystalm[] = {
    {"id", "EC_CRYSTALM"},
    {"name", tr("ecCrystalMedium")},
    {"description", codes<5, 9, 25>},
    {"sprite", 355},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 100},
    {"placeCondition", Int{19}},
    {"type", list(kEcCrystalmType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Row order matters: the first row is the one that matches the record's sprite, 357, so swapping
// blue and red would break that match.
constexpr Item kEcCrystallType0[] = {tr("blue"), 384, 0, 357, 0};
constexpr Item kEcCrystallType1[] = {tr("red"), 384, 1, 358, 0};
constexpr Item kEcCrystallType[] = {list(kEcCrystallType0), list(kEcCrystallType1)};
// With an even width the origin lies between two columns: 4 tiles give -2 * TileW, two columns to
// the left and two to the right.
constexpr Field kEcCrystall[] = {
    {"id", "EC_CRYSTALL"},
    {"name", tr("ecCrystalLarge")},
    {"description", codes<5, 9, 25>},
    {"sprite", 357},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 3},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", 100},
    {"placeCondition", Int{19}},
    {"type", list(kEcCrystallType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// The third value, 0 then 1, is the row's place in the list. A row put in between means
// renumbering the ones after it.
constexpr Item kEcCrystalcsType0[] = {tr("blue"), 385, 0, 361, 0};
constexpr Item kEcCrystalcsType1[] = {tr("red"), 385, 1, 362, 0};
constexpr Item kEcCrystalcsType[] = {list(kEcCrystalcsType0), list(kEcCrystalcsType1)};
// The ceiling crystals use place condition 31 where the floor crystals use 19. Their mask still
// ends at the origin: height 2 gives -2 * TileH, so the box hangs above the origin, not below it.
constexpr Field kEcCrystalcs[] = {
    {"id", "EC_CRYSTALCS"},
    {"name", tr("ecCrystalCeilingSmall")},
    {"description", codes<5, 13, 25>},
    {"sprite", 361},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 100},
    {"placeCondition", Int{31}},
    {"type", list(kEcCrystalcsType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// The second sprites, 364 and 367, are not consecutive, so they can't be worked out from the row
// number and have to be written out.
constexpr Item kEcCrystalcmType0[] = {tr("blue"), 386, 0, 364, 0};
constexpr Item kEcCrystalcmType1[] = {tr("red"), 386, 1, 367, 0};
constexpr Item kEcCrystalcmType[] = {list(kEcCrystalcmType0), list(kEcCrystalcmType1)};
// Differs from the small ceiling crystal in sprite, types and width: 2 tiles instead of 1, which
// moves the X offset from 0 to -TileW.
constexpr Field kEcCrystalcm[] = {
    {"id", "EC_CRYSTALCM"},
    {"name", tr("ecCrystalCeilingMedium")},
    {"description", codes<5, 13, 25>},
    {"sprite", 364},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 100},
    {"placeCondition", Int{31}},
    {"type", list(kEcCrystalcmType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Three rows, each with its own second sprite: 369, 372 and 373. The tile lists below have one
// entry for each of these rows, in the same order.
constexpr Item kEcSpeakerType0[] = {tr("ecSpeakerType1"), 387, 0, 369, 0};
constexpr Item kEcSpeakerType1[] = {tr("ecSpeakerType2"), 387, 1, 372, 0};
constexpr Item kEcSpeakerType2[] = {tr("ecSpeakerType3"), 387, 2, 373, 0};
constexpr Item kEcSpeakerType[] = {list(kEcSpeakerType0), list(kEcSpeakerType1), list(kEcSpeakerType2)};
// One tile position per type. The steps of 48 match the mask width of 3 tiles at 16 each, so the
// three speakers lie side by side in one row, tileY being 0 for each. A fourth type would need a
// fourth entry in both lists.
constexpr Item kEcSpeakerTileX[] = {192, 240, 288};
constexpr Item kEcSpeakerTileY[] = {0, 0, 0};
// Here tileLookup is 0 and the tile position is given, as lists because it depends on the type.
// The slopes have the same keys with plain numbers, since they have no types.
constexpr Field kEcSpeaker[] = {
    {"id", "EC_SPEAKER"},
    {"name", tr("ecSpeaker")},
    {"description", codes<5, 9, 25>},
    {"sprite", 369},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", 100},
    {"placeCondition", Int{19}},
    {"type", list(kEcSpeakerType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", 0},
    {"tileX", list(kEcSpeakerTileX)},
    {"tileY", list(kEcSpeakerTileY)},
};

// Left and right share sprite 375 and differ only in the image index, 0 and 1.
constexpr Item kEcRailsType0[] = {tr("right"), 388, 0, 375, 0};
constexpr Item kEcRailsType1[] = {tr("left"), 388, 1, 375, 1};
constexpr Item kEcRailsType[] = {list(kEcRailsType0), list(kEcRailsType1)};
// The types are directions, and there is no typeAllowRandom key, unlike the crystals and the
// speaker. allowBrush is missing too. A record holds just the keys written here, so adding one
// with the value 0 would still change its key count.
constexpr Field kEcRails[] = {
    {"id", "EC_RAILS"},
    {"name", tr("ecRailSide")},
    {"description", codes<5, 9>},
    {"sprite", 375},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 1010},
    {"placeCondition", Int{18}},
    {"type", list(kEcRailsType)},
    {"tileLookup", -1},
};

// The middle rail has neither a type nor a place condition, and it is the only one of the three
// rails with allowBrush. It shares the fixed depth 1010 with the side and slope rails, so the
// three have to be changed together to stay on one level.
constexpr Field kEcRailm[] = {
    {"id", "EC_RAILM"},
    {"name", tr("ecRailMiddle")},
    {"description", codes<6>},
    {"sprite", 376},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 1010},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcRailslType0[] = {tr("right"), 390, 0, 377, 0};
constexpr Item kEcRailslType1[] = {tr("left"), 390, 1, 377, 1};
constexpr Item kEcRailslType[] = {list(kEcRailslType0), list(kEcRailslType1)};
// Keeps the two directions of the side rail but has no place condition. The mask is 3 tiles wide
// and one high, so the box covers one column on each side of the origin's.
constexpr Field kEcRailsl[] = {
    {"id", "EC_RAILSL"},
    {"name", tr("ecRailSlope")},
    {"description", codes<6>},
    {"sprite", 377},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", 1010},
    {"type", list(kEcRailslType)},
    {"tileLookup", -1},
};

// Extra data for the place condition, again a list of category and index pairs. It names only the
// wall at 61; the invisible wall at 123, listed with the wall elsewhere, is not in it.
constexpr Item kEcBgwallgemsPlaceConditionInfo0[] = {Int{1}, Int{61}};
constexpr Item kEcBgwallgemsPlaceConditionInfo[] = {list(kEcBgwallgemsPlaceConditionInfo0)};
// The four variants are images 0 to 3 of one sprite, so the image index equals the row number in
// both sprite pairs: 454 and 550 with 0, 1, 2, 3.
constexpr Item kEcBgwallgemsType0[] = {tr("ecBackgroundWallGemsType1"), 454, 0, 550, 0};
constexpr Item kEcBgwallgemsType1[] = {tr("ecBackgroundWallGemsType2"), 454, 1, 550, 1};
constexpr Item kEcBgwallgemsType2[] = {tr("ecBackgroundWallGemsType3"), 454, 2, 550, 2};
constexpr Item kEcBgwallgemsType3[] = {tr("ecBackgroundWallGemsType4"), 454, 3, 550, 3};
constexpr Item kEcBgwallgemsType[] = {list(kEcBgwallgemsType0), list(kEcBgwallgemsType1),
                                      list(kEcBgwallgemsType2), list(kEcBgwallgemsType3)};
// The depth is two below the background layer's. In GameMaker a lower depth is drawn in front, so
// the gems cover the wall, which sits at offset 0. The wall decorations are stacked by this
// offset: crystals at -1, gems and plates at -2, the detail at -3.
constexpr Field kEcBgwallgems[] = {
    {"id", "EC_BGWALLGEMS"},
    {"name", tr("ecBackgroundWallGems")},
    {"description", codes<5, 19>},
    {"sprite", 550},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<-2>},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kEcBgwallgemsPlaceConditionInfo)},
    {"type", list(kEcBgwallgemsType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Six variants, images 0 to 5 of sprite 933. The list below has to name each row, since a row that
// is declared but not listed does not reach the record.
constexpr Item kEcBgwallconnlType0[] = {tr("ecBackgroundWallConnectionLargeType1"), 163, 0, 933, 0};
constexpr Item kEcBgwallconnlType1[] = {tr("ecBackgroundWallConnectionLargeType2"), 163, 1, 933, 1};
constexpr Item kEcBgwallconnlType2[] = {tr("ecBackgroundWallConnectionLargeType3"), 163, 2, 933, 2};
constexpr Item kEcBgwallconnlType3[] = {tr("ecBackgroundWallConnectionLargeType4"), 163, 3, 933, 3};
constexpr Item kEcBgwallconnlType4[] = {tr("ecBackgroundWallConnectionLargeType5"), 163, 4, 933, 4};
constexpr Item kEcBgwallconnlType5[] = {tr("ecBackgroundWallConnectionLargeType6"), 163, 5, 933, 5};
constexpr Item kEcBgwallconnlType[] = {list(kEcBgwallconnlType0), list(kEcBgwallconnlType1),
                                       list(kEcBgwallconnlType2), list(kEcBgwallconnlType3),
                                       list(kEcBgwallconnlType4), list(kEcBgwallconnlType5)};
// The depth counts from the tile layer and not from the background layer as it does for the gems,
// and there is no placeConditionInfo. With neither typeAllowRandom nor allowBrush, the record ends
// up with 13 keys.
constexpr Field kEcBgwallconnl[] = {
    {"id", "EC_BGWALLCONNL"},
    {"name", tr("ecBackgroundWallConnectionLarge")},
    {"description", codes<5, 9, 19>},
    {"sprite", 933},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{18}},
    {"type", list(kEcBgwallconnlType)},
    {"tileLookup", -1},
};

// The same six-row layout as the large connection, with sprites 916 and 945. The translation keys
// count from 1 while the images count from 0, so Type1 goes with image 0 and Type6 with image 5.
constexpr Item kEcBgwallconnsType0[] = {tr("ecBackgroundWallConnectionSmallType1"), 916, 0, 945, 0};
constexpr Item kEcBgwallconnsType1[] = {tr("ecBackgroundWallConnectionSmallType2"), 916, 1, 945, 1};
constexpr Item kEcBgwallconnsType2[] = {tr("ecBackgroundWallConnectionSmallType3"), 916, 2, 945, 2};
constexpr Item kEcBgwallconnsType3[] = {tr("ecBackgroundWallConnectionSmallType4"), 916, 3, 945, 3};
constexpr Item kEcBgwallconnsType4[] = {tr("ecBackgroundWallConnectionSmallType5"), 916, 4, 945, 4};
constexpr Item kEcBgwallconnsType5[] = {tr("ecBackgroundWallConnectionSmallType6"), 916, 5, 945, 5};
constexpr Item kEcBgwallconnsType[] = {list(kEcBgwallconnsType0), list(kEcBgwallconnsType1),
                                       list(kEcBgwallconnsType2), list(kEcBgwallconnsType3),
                                       list(kEcBgwallconnsType4), list(kEcBgwallconnsType5)};
// Mask of 2 by 3 tiles against 3 by 4 for the large connection. Both widths halve to one, so the X
// offset is -TileW in both, and only the Y offset follows the height.
constexpr Field kEcBgwallconns[] = {
    {"id", "EC_BGWALLCONNS"},
    {"name", tr("ecBackgroundWallConnectionSmall")},
    {"description", codes<5, 9, 19>},
    {"sprite", 945},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{18}},
    {"type", list(kEcBgwallconnsType)},
    {"tileLookup", -1},
};

// A list with a single pair still needs both levels: the key holds a list of pairs, not a bare
// pair.
constexpr Item kEcBgwallcrystalupPlaceConditionInfo0[] = {Int{1}, Int{61}};
constexpr Item kEcBgwallcrystalupPlaceConditionInfo[] = {list(kEcBgwallcrystalupPlaceConditionInfo0)};
// One image and no types, so neither type nor typeAllowRandom appears. At one below the background
// layer it is drawn over the wall but behind the gems and plates at -2.
constexpr Field kEcBgwallcrystalup[] = {
    {"id", "EC_BGWALLCRYSTALUP"},
    {"name", tr("ecBackgroundWallCrystalUp")},
    {"description", codes<5, 19>},
    {"sprite", 727},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<-1>},
    {"placeCondition", Int{52}},
    {"placeConditionInfo", list(kEcBgwallcrystalupPlaceConditionInfo)},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcBgwallcrystaldownPlaceConditionInfo0[] = {Int{1}, Int{61}};
constexpr Item kEcBgwallcrystaldownPlaceConditionInfo[] = {list(kEcBgwallcrystaldownPlaceConditionInfo0)};
// Same as the upward crystal except for the ID, name and sprite: the place condition 52, the mask
// and the depth agree. The direction is a record of its own here, not a type as with the rails, so
// a shared setting has to be changed in both.
constexpr Field kEcBgwallcrystaldown[] = {
    {"id", "EC_BGWALLCRYSTALDOWN"},
    {"name", tr("ecBackgroundWallCrystalDown")},
    {"description", codes<5, 19>},
    {"sprite", 870},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<-1>},
    {"placeCondition", Int{52}},
    {"placeConditionInfo", list(kEcBgwallcrystaldownPlaceConditionInfo)},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// A separate copy of the pair for the wall at 61. The gems, the two wall crystals, this detail and
// the plate each have one.
constexpr Item kEcBgwalldetailPlaceConditionInfo0[] = {Int{1}, Int{61}};
constexpr Item kEcBgwalldetailPlaceConditionInfo[] = {list(kEcBgwalldetailPlaceConditionInfo0)};
constexpr Item kEcBgwalldetailType0[] = {tr("ecBackgroundWallDetailType1"), 443, 0, 856, 0};
constexpr Item kEcBgwalldetailType1[] = {tr("ecBackgroundWallDetailType2"), 443, 1, 856, 1};
constexpr Item kEcBgwalldetailType2[] = {tr("ecBackgroundWallDetailType3"), 443, 2, 856, 2};
constexpr Item kEcBgwalldetailType[] = {list(kEcBgwalldetailType0), list(kEcBgwalldetailType1),
                                        list(kEcBgwalldetailType2)};
// The foremost of the wall decorations at -3, drawn over the gems and plates at -2. The mask is 5
// tiles high, so the Y offset is -5 * TileH.
constexpr Field kEcBgwalldetail[] = {
    {"id", "EC_BGWALLDETAIL"},
    {"name", tr("ecBackgroundWallDetail")},
    {"description", codes<5, 19>},
    {"sprite", 856},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 5},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -5 * TileH},
    {"depth", fromBGTileDepth<-3>},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kEcBgwalldetailPlaceConditionInfo)},
    {"type", list(kEcBgwalldetailType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcBgwallplatePlaceConditionInfo0[] = {Int{1}, Int{61}};
constexpr Item kEcBgwallplatePlaceConditionInfo[] = {list(kEcBgwallplatePlaceConditionInfo0)};
constexpr Item kEcBgwallplateType0[] = {tr("ecBackgroundWallPlateType1"), 879, 0, 148, 0};
constexpr Item kEcBgwallplateType1[] = {tr("ecBackgroundWallPlateType2"), 879, 1, 148, 1};
constexpr Item kEcBgwallplateType2[] = {tr("ecBackgroundWallPlateType3"), 879, 2, 148, 2};
constexpr Item kEcBgwallplateType[] = {list(kEcBgwallplateType0), list(kEcBgwallplateType1),
                                       list(kEcBgwallplateType2)};
// Shares place condition 53, its info and the depth offset -2 with the gems. Pieces of the two
// kinds that overlap therefore have equal depths, and the depth alone does not decide which one is
// in front.
constexpr Field kEcBgwallplate[] = {
    {"id", "EC_BGWALLPLATE"},
    {"name", tr("ecBackgroundWallPlate")},
    {"description", codes<5, 19>},
    {"sprite", 148},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<-2>},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kEcBgwallplatePlaceConditionInfo)},
    {"type", list(kEcBgwallplateType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// From here on the cracks and rocks keep one sprite per record and pick the variant by image
// index, not by a sprite for each variant as the blue and red crystals do.
constexpr Item kEcCrystalcrackflType0[] = {tr("ecCrystalCrackFloorLargeType1"), 719, 0, 636, 0};
constexpr Item kEcCrystalcrackflType1[] = {tr("ecCrystalCrackFloorLargeType2"), 719, 1, 636, 1};
constexpr Item kEcCrystalcrackflType[] = {list(kEcCrystalcrackflType0), list(kEcCrystalcrackflType1)};
// The cracks take their depth from the tile layer, one below it, so they are drawn in front of
// whatever sits at the tile depth itself. The mask is 4 by 3 tiles, hence the offsets -2 * TileW
// and -3 * TileH.
constexpr Field kEcCrystalcrackfl[] = {
    {"id", "EC_CRYSTALCRACKFL"},
    {"name", tr("ecCrystalCrackFloorLarge")},
    {"description", codes<5, 9, 25>},
    {"sprite", 636},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 3},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{21}},
    {"type", list(kEcCrystalcrackflType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcCrystalcrackfbType0[] = {tr("ecCrystalCrackFloorBackType1"), 869, 0, 953, 0};
constexpr Item kEcCrystalcrackfbType1[] = {tr("ecCrystalCrackFloorBackType2"), 869, 1, 953, 1};
constexpr Item kEcCrystalcrackfbType[] = {list(kEcCrystalcrackfbType0), list(kEcCrystalcrackfbType1)};
// The back crack uses place condition 18 and is one tile high; the front one below uses 21 and is
// two high. Both have the same depth, so back and front differ by condition and mask, not by
// drawing order.
constexpr Field kEcCrystalcrackfb[] = {
    {"id", "EC_CRYSTALCRACKFB"},
    {"name", tr("ecCrystalCrackFloorBack")},
    {"description", codes<5, 9, 25>},
    {"sprite", 953},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{18}},
    {"type", list(kEcCrystalcrackfbType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcCrystalcrackffType0[] = {tr("ecCrystalCrackFloorFrontType1"), 6, 0, 162, 0};
constexpr Item kEcCrystalcrackffType1[] = {tr("ecCrystalCrackFloorFrontType2"), 6, 1, 162, 1};
constexpr Item kEcCrystalcrackffType[] = {list(kEcCrystalcrackffType0), list(kEcCrystalcrackffType1)};
// Shares place condition 21 with the large floor crack, though that one has a mask of 4 by 3 tiles
// and this one 2 by 2.
constexpr Field kEcCrystalcrackff[] = {
    {"id", "EC_CRYSTALCRACKFF"},
    {"name", tr("ecCrystalCrackFloorFront")},
    {"description", codes<5, 10, 25>},
    {"sprite", 162},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{21}},
    {"type", list(kEcCrystalcrackffType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcCrystalcrackcType0[] = {tr("ecCrystalCrackCeilingType1"), 887, 0, 616, 0};
constexpr Item kEcCrystalcrackcType1[] = {tr("ecCrystalCrackCeilingType2"), 887, 1, 616, 1};
constexpr Item kEcCrystalcrackcType[] = {list(kEcCrystalcrackcType0), list(kEcCrystalcrackcType1)};
// The ceiling crack has place condition 32, while the small and medium ceiling crystals have 31.
// The mask offsets keep to the common rule, so the box ends at the origin here as well.
constexpr Field kEcCrystalcrackc[] = {
    {"id", "EC_CRYSTALCRACKC"},
    {"name", tr("ecCrystalCrackCeiling")},
    {"description", codes<5, 14, 25>},
    {"sprite", 616},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{32}},
    {"type", list(kEcCrystalcrackcType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Left and right wall pieces are separate records with their own sprites, each with its own two
// variants. The type rows only pick the variant, not the side.
constexpr Item kEcCrystalcrackwlType0[] = {tr("ecCrystalCrackWallLeftType1"), 545, 0, 347, 0};
constexpr Item kEcCrystalcrackwlType1[] = {tr("ecCrystalCrackWallLeftType2"), 545, 1, 347, 1};
constexpr Item kEcCrystalcrackwlType[] = {list(kEcCrystalcrackwlType0), list(kEcCrystalcrackwlType1)};
// Place condition 45 goes with the left wall records and 44 with the right ones, for the cracks
// here and for the rocks and sound details below. Copying a record from one side to the other
// means changing this number as well as the sprites and keys.
constexpr Field kEcCrystalcrackwl[] = {
    {"id", "EC_CRYSTALCRACKWL"},
    {"name", tr("ecCrystalCrackWallLeft")},
    {"description", codes<5, 12, 25>},
    {"sprite", 347},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{45}},
    {"type", list(kEcCrystalcrackwlType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcCrystalcrackwrType0[] = {tr("ecCrystalCrackWallRightType1"), 931, 0, 915, 0};
constexpr Item kEcCrystalcrackwrType1[] = {tr("ecCrystalCrackWallRightType2"), 931, 1, 915, 1};
constexpr Item kEcCrystalcrackwrType[] = {list(kEcCrystalcrackwrType0), list(kEcCrystalcrackwrType1)};
// The right-hand partner of the record above: place condition 44 in place of 45, with the same
// mask of 1 by 2 tiles and the same depth. With a width of one, half rounds down to zero and the X
// offset is 0.
constexpr Field kEcCrystalcrackwr[] = {
    {"id", "EC_CRYSTALCRACKWR"},
    {"name", tr("ecCrystalCrackWallRight")},
    {"description", codes<5, 12, 25>},
    {"sprite", 915},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{44}},
    {"type", list(kEcCrystalcrackwrType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Three variants for each of the rocks, images 0 to 2, where each crack has two.
constexpr Item kEcRocksfbType0[] = {tr("ecRocksFloorBackType1"), 968, 0, 156, 0};
constexpr Item kEcRocksfbType1[] = {tr("ecRocksFloorBackType2"), 968, 1, 156, 1};
constexpr Item kEcRocksfbType2[] = {tr("ecRocksFloorBackType3"), 968, 2, 156, 2};
constexpr Item kEcRocksfbType[] = {list(kEcRocksfbType0), list(kEcRocksfbType1), list(kEcRocksfbType2)};
// Same place condition, 18, and same depth offset, -1, as the back floor crack, with a mask of 3
// by 2 tiles.
constexpr Field kEcRocksfb[] = {
    {"id", "EC_ROCKSFB"},
    {"name", tr("ecRocksFloorBack")},
    {"description", codes<5, 9, 25>},
    {"sprite", 156},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{18}},
    {"type", list(kEcRocksfbType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcRocksffType0[] = {tr("ecRocksFloorFrontType1"), 77, 0, 911, 0};
constexpr Item kEcRocksffType1[] = {tr("ecRocksFloorFrontType2"), 77, 1, 911, 1};
constexpr Item kEcRocksffType2[] = {tr("ecRocksFloorFrontType3"), 77, 2, 911, 2};
constexpr Item kEcRocksffType[] = {list(kEcRocksffType0), list(kEcRocksffType1), list(kEcRocksffType2)};
// The front rocks are 4 tiles high against 2 for the back ones and use place condition 23. Only
// the Y offset follows, -4 * TileH; the width stays 3 and the X offset -TileW.
constexpr Field kEcRocksff[] = {
    {"id", "EC_ROCKSFF"},
    {"name", tr("ecRocksFloorFront")},
    {"description", codes<5, 10, 25>},
    {"sprite", 911},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{23}},
    {"type", list(kEcRocksffType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcRockscType0[] = {tr("ecRocksCeilingType1"), 71, 0, 46, 0};
constexpr Item kEcRockscType1[] = {tr("ecRocksCeilingType2"), 71, 1, 46, 1};
constexpr Item kEcRockscType2[] = {tr("ecRocksCeilingType3"), 71, 2, 46, 2};
constexpr Item kEcRockscType[] = {list(kEcRockscType0), list(kEcRockscType1), list(kEcRockscType2)};
// Place condition 33, where the ceiling crack has 32; the mask is 3 tiles high here and 2 there.
constexpr Field kEcRocksc[] = {
    {"id", "EC_ROCKSC"},
    {"name", tr("ecRocksCeiling")},
    {"description", codes<5, 14, 25>},
    {"sprite", 46},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{33}},
    {"type", list(kEcRockscType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcRockswlType0[] = {tr("ecRocksWallLeftType1"), 192, 0, 874, 0};
constexpr Item kEcRockswlType1[] = {tr("ecRocksWallLeftType2"), 192, 1, 874, 1};
constexpr Item kEcRockswlType2[] = {tr("ecRocksWallLeftType3"), 192, 2, 874, 2};
constexpr Item kEcRockswlType[] = {list(kEcRockswlType0), list(kEcRockswlType1), list(kEcRockswlType2)};
// The wall rocks are 3 tiles wide while the wall cracks are one, so the X offset is -TileW and not
// 0. The place condition, 45, is the same in spite of the wider mask.
constexpr Field kEcRockswl[] = {
    {"id", "EC_ROCKSWL"},
    {"name", tr("ecRocksWallLeft")},
    {"description", codes<5, 12, 25>},
    {"sprite", 874},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{45}},
    {"type", list(kEcRockswlType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcRockswrType0[] = {tr("ecRocksWallRightType1"), 896, 0, 903, 0};
constexpr Item kEcRockswrType1[] = {tr("ecRocksWallRightType2"), 896, 1, 903, 1};
constexpr Item kEcRockswrType2[] = {tr("ecRocksWallRightType3"), 896, 2, 903, 2};
constexpr Item kEcRockswrType[] = {list(kEcRockswrType0), list(kEcRockswrType1), list(kEcRockswrType2)};
// Mirrors the left wall rocks with place condition 44 and sprites 896 and 903. Mask, offsets and
// depth are the same, so a change to one side usually belongs in the other too.
constexpr Field kEcRockswr[] = {
    {"id", "EC_ROCKSWR"},
    {"name", tr("ecRocksWallRight")},
    {"description", codes<5, 12, 25>},
    {"sprite", 903},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{44}},
    {"type", list(kEcRockswrType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Five variants, images 0 to 4; the small plate below has four.
constexpr Item kEcCaveplatelType0[] = {tr("ecCavePlateLargeType1"), 949, 0, 838, 0};
constexpr Item kEcCaveplatelType1[] = {tr("ecCavePlateLargeType2"), 949, 1, 838, 1};
constexpr Item kEcCaveplatelType2[] = {tr("ecCavePlateLargeType3"), 949, 2, 838, 2};
constexpr Item kEcCaveplatelType3[] = {tr("ecCavePlateLargeType4"), 949, 3, 838, 3};
constexpr Item kEcCaveplatelType4[] = {tr("ecCavePlateLargeType5"), 949, 4, 838, 4};
constexpr Item kEcCaveplatelType[] = {list(kEcCaveplatelType0), list(kEcCaveplatelType1),
                                      list(kEcCaveplatelType2), list(kEcCaveplatelType3),
                                      list(kEcCaveplatelType4)};
// The plates lie two below the tile depth and so are drawn in front of the cracks and rocks at -1.
// The large and small cave plates and sound plates all use place condition 37 and this depth.
constexpr Field kEcCaveplatel[] = {
    {"id", "EC_CAVEPLATEL"},
    {"name", tr("ecCavePlateLarge")},
    {"description", codes<5, 18, 25>},
    {"sprite", 838},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{37}},
    {"type", list(kEcCaveplatelType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcCaveplatesType0[] = {tr("ecCavePlateSmallType1"), 27, 0, 977, 0};
constexpr Item kEcCaveplatesType1[] = {tr("ecCavePlateSmallType2"), 27, 1, 977, 1};
constexpr Item kEcCaveplatesType2[] = {tr("ecCavePlateSmallType3"), 27, 2, 977, 2};
constexpr Item kEcCaveplatesType3[] = {tr("ecCavePlateSmallType4"), 27, 3, 977, 3};
constexpr Item kEcCaveplatesType[] = {list(kEcCaveplatesType0), list(kEcCaveplatesType1),
                                      list(kEcCaveplatesType2), list(kEcCaveplatesType3)};
// A single tile, so the X offset is 0 and the Y offset -TileH. Apart from the mask, the sprites
// and one variant fewer, it has the values of the large plate.
constexpr Field kEcCaveplates[] = {
    {"id", "EC_CAVEPLATES"},
    {"name", tr("ecCavePlateSmall")},
    {"description", codes<5, 18, 25>},
    {"sprite", 977},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{37}},
    {"type", list(kEcCaveplatesType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcSoundfloordetaillType0[] = {tr("ecSoundFloorDetailLargeType1"), 928, 0, 627, 0};
constexpr Item kEcSoundfloordetaillType1[] = {tr("ecSoundFloorDetailLargeType2"), 928, 1, 627, 1};
constexpr Item kEcSoundfloordetaillType[] = {list(kEcSoundfloordetaillType0),
                                             list(kEcSoundfloordetaillType1)};
// Has typeAllowRandom but no allowBrush, which makes 14 keys; the small floor detail has
// allowBrush and its tile positions on top. At 4 tiles wide the box has two columns on each side
// of the origin.
constexpr Field kEcSoundfloordetaill[] = {
    {"id", "EC_SOUNDFLOORDETAILL"},
    {"name", tr("ecSoundFloorDetailLarge")},
    {"description", codes<5, 9, 26>},
    {"sprite", 627},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 2},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{20}},
    {"type", list(kEcSoundfloordetaillType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kEcSoundfloordetailsType0[] = {tr("ecSoundFloorDetailSmallType1"), 917, 0, 655, 0};
constexpr Item kEcSoundfloordetailsType1[] = {tr("ecSoundFloorDetailSmallType2"), 917, 1, 655, 1};
constexpr Item kEcSoundfloordetailsType[] = {list(kEcSoundfloordetailsType0),
                                             list(kEcSoundfloordetailsType1)};
// One tile position per type, in the order of the type rows. The X is the same for both, and the Y
// steps by 32, two rows of 16, which fits the mask height of 2 tiles.
constexpr Item kEcSoundfloordetailsTileX[] = {320, 320};
constexpr Item kEcSoundfloordetailsTileY[] = {64, 96};
// Unlike the large floor detail it has tileLookup 0, so the positions must be given. The entries
// pair up by place: type 0 is at (320, 64) and type 1 at (320, 96).
constexpr Field kEcSoundfloordetails[] = {
    {"id", "EC_SOUNDFLOORDETAILS"},
    {"name", tr("ecSoundFloorDetailSmall")},
    {"description", codes<5, 9, 26>},
    {"sprite", 655},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{20}},
    {"type", list(kEcSoundfloordetailsType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", 0},
    {"tileX", list(kEcSoundfloordetailsTileX)},
    {"tileY", list(kEcSoundfloordetailsTileY)},
};

constexpr Item kEcSoundwalldetaillType0[] = {tr("ecSoundWallDetailLeftType1"), 591, 0, 948, 0};
constexpr Item kEcSoundwalldetaillType1[] = {tr("ecSoundWallDetailLeftType2"), 591, 1, 948, 1};
constexpr Item kEcSoundwalldetaillType[] = {list(kEcSoundwalldetaillType0), list(kEcSoundwalldetaillType1)};
// Place condition 45 for the left side again, with a mask of 2 by 2 tiles where the crack has 1 by
// 2 and the rocks 3 by 3.
constexpr Field kEcSoundwalldetaill[] = {
    {"id", "EC_SOUNDWALLDETAILL"},
    {"name", tr("ecSoundWallDetailLeft")},
    {"description", codes<5, 12, 26>},
    {"sprite", 948},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{45}},
    {"type", list(kEcSoundwalldetaillType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcSoundwalldetailrType0[] = {tr("ecSoundWallDetailRightType1"), 437, 0, 961, 0};
constexpr Item kEcSoundwalldetailrType1[] = {tr("ecSoundWallDetailRightType2"), 437, 1, 961, 1};
constexpr Item kEcSoundwalldetailrType[] = {list(kEcSoundwalldetailrType0), list(kEcSoundwalldetailrType1)};
// The right-hand counterpart with place condition 44. It agrees with the left one in mask, depth
// and brush setting, and differs in ID, name, sprites and condition.
constexpr Field kEcSoundwalldetailr[] = {
    {"id", "EC_SOUNDWALLDETAILR"},
    {"name", tr("ecSoundWallDetailRight")},
    {"description", codes<5, 12, 26>},
    {"sprite", 961},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{44}},
    {"type", list(kEcSoundwalldetailrType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcCcablesType0[] = {tr("ecCeilingCablesType1"), 515, 0, 885, 0};
constexpr Item kEcCcablesType1[] = {tr("ecCeilingCablesType2"), 515, 1, 885, 1};
constexpr Item kEcCcablesType[] = {list(kEcCcablesType0), list(kEcCcablesType1)};
// At four below the tile depth this is the foremost of the pieces placed relative to the tile
// layer here: it is drawn over the light strips at -3, the plates at -2 and the cracks at -1.
constexpr Field kEcCcables[] = {
    {"id", "EC_CCABLES"},
    {"name", tr("ecCeilingCables")},
    {"description", codes<5, 14, 26>},
    {"sprite", 885},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-4>},
    {"placeCondition", Int{32}},
    {"type", list(kEcCcablesType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Four variants on one sprite, one fewer than the large cave plate has.
constexpr Item kEcSoundplatelType0[] = {tr("ecSoundPlateLargeType1"), 524, 0, 229, 0};
constexpr Item kEcSoundplatelType1[] = {tr("ecSoundPlateLargeType2"), 524, 1, 229, 1};
constexpr Item kEcSoundplatelType2[] = {tr("ecSoundPlateLargeType3"), 524, 2, 229, 2};
constexpr Item kEcSoundplatelType3[] = {tr("ecSoundPlateLargeType4"), 524, 3, 229, 3};
constexpr Item kEcSoundplatelType[] = {list(kEcSoundplatelType0), list(kEcSoundplatelType1),
                                       list(kEcSoundplatelType2), list(kEcSoundplatelType3)};
// Same mask, depth and place condition as the large cave plate; the sprites, the texts and the
// description codes differ.
constexpr Field kEcSoundplatel[] = {
    {"id", "EC_SOUNDPLATEL"},
    {"name", tr("ecSoundPlateLarge")},
    {"description", codes<5, 18, 26>},
    {"sprite", 229},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{37}},
    {"type", list(kEcSoundplatelType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kEcSoundplatesType0[] = {tr("ecSoundPlateSmallType1"), 660, 0, 158, 0};
constexpr Item kEcSoundplatesType1[] = {tr("ecSoundPlateSmallType2"), 660, 1, 158, 1};
constexpr Item kEcSoundplatesType2[] = {tr("ecSoundPlateSmallType3"), 660, 2, 158, 2};
constexpr Item kEcSoundplatesType3[] = {tr("ecSoundPlateSmallType4"), 660, 3, 158, 3};
constexpr Item kEcSoundplatesType[] = {list(kEcSoundplatesType0), list(kEcSoundplatesType1),
                                       list(kEcSoundplatesType2), list(kEcSoundplatesType3)};
// The single-tile version, with the same four-variant layout as the small cave plate. Each row's
// image index is its place in the list, so the rows can't be reordered without renumbering.
constexpr Field kEcSoundplates[] = {
    {"id", "EC_SOUNDPLATES"},
    {"name", tr("ecSoundPlateSmall")},
    {"description", codes<5, 18, 26>},
    {"sprite", 158},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{37}},
    {"type", list(kEcSoundplatesType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Of the four light strips only this one has autotilableHorVer. The other three have just
// autotilableWithHorVer, which names the strips they go with.
constexpr Item kEcLightstripAutotilableHorVer[] = {0, 4};
// The four strips by index: 103 is this one, 104 the floor, 106 the ceiling and 105 the wall
// strip. The ceiling comes before the wall, and 106 before 105, just as in kRecords. Each of the
// four records repeats the list in this order.
constexpr Item kEcLightstripAutotilableWithHorVer0[] = {Int{1}, Int{103}};
constexpr Item kEcLightstripAutotilableWithHorVer1[] = {Int{1}, Int{104}};
constexpr Item kEcLightstripAutotilableWithHorVer2[] = {Int{1}, Int{106}};
constexpr Item kEcLightstripAutotilableWithHorVer3[] = {Int{1}, Int{105}};
constexpr Item kEcLightstripAutotilableWithHorVer[] = {
    list(kEcLightstripAutotilableWithHorVer0), list(kEcLightstripAutotilableWithHorVer1),
    list(kEcLightstripAutotilableWithHorVer2), list(kEcLightstripAutotilableWithHorVer3)};
// The same four pairs again, the strip itself included. The two keys are kept as separate lists,
// so a new strip would have to be added to both, in each of the four records.
constexpr Item kEcLightstripCantPlaceOverObjects0[] = {Int{1}, Int{103}};
constexpr Item kEcLightstripCantPlaceOverObjects1[] = {Int{1}, Int{104}};
constexpr Item kEcLightstripCantPlaceOverObjects2[] = {Int{1}, Int{106}};
constexpr Item kEcLightstripCantPlaceOverObjects3[] = {Int{1}, Int{105}};
constexpr Item kEcLightstripCantPlaceOverObjects[] = {
    list(kEcLightstripCantPlaceOverObjects0), list(kEcLightstripCantPlaceOverObjects1),
    list(kEcLightstripCantPlaceOverObjects2), list(kEcLightstripCantPlaceOverObjects3)};
// One tile in size and with allowBrush, which the floor, ceiling and wall strips lack. At three
// below the tile depth the strips are drawn in front of the plates at -2, and the four share this
// depth so that joined pieces lie on one level.
constexpr Field kEcLightstrip[] = {
    {"id", "EC_LIGHTSTRIP"},
    {"name", tr("ecLightStrip")},
    {"description", codes<5, 8, 18, 26>},
    {"sprite", 547},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-3>},
    {"placeCondition", Int{37}},
    {"autotilableHorVer", list(kEcLightstripAutotilableHorVer)},
    {"autotilableWithHorVer", list(kEcLightstripAutotilableWithHorVer)},
    {"cantPlaceOverObjects", list(kEcLightstripCantPlaceOverObjects)},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Here the strip names itself second, as 104, after the plain strip. The list is the same in each
// strip, so its order does not depend on the record that holds it.
constexpr Item kEcLightstripfAutotilableWithHorVer0[] = {Int{1}, Int{103}};
constexpr Item kEcLightstripfAutotilableWithHorVer1[] = {Int{1}, Int{104}};
constexpr Item kEcLightstripfAutotilableWithHorVer2[] = {Int{1}, Int{106}};
constexpr Item kEcLightstripfAutotilableWithHorVer3[] = {Int{1}, Int{105}};
constexpr Item kEcLightstripfAutotilableWithHorVer[] = {
    list(kEcLightstripfAutotilableWithHorVer0), list(kEcLightstripfAutotilableWithHorVer1),
    list(kEcLightstripfAutotilableWithHorVer2), list(kEcLightstripfAutotilableWithHorVer3)};
constexpr Item kEcLightstripfCantPlaceOverObjects0[] = {Int{1}, Int{103}};
constexpr Item kEcLightstripfCantPlaceOverObjects1[] = {Int{1}, Int{104}};
constexpr Item kEcLightstripfCantPlaceOverObjects2[] = {Int{1}, Int{106}};
constexpr Item kEcLightstripfCantPlaceOverObjects3[] = {Int{1}, Int{105}};
constexpr Item kEcLightstripfCantPlaceOverObjects[] = {
    list(kEcLightstripfCantPlaceOverObjects0), list(kEcLightstripfCantPlaceOverObjects1),
    list(kEcLightstripfCantPlaceOverObjects2), list(kEcLightstripfCantPlaceOverObjects3)};
// The end piece for the floor: 4 tiles high and one wide, hence the offsets 0 and -4 * TileH. It
// has no type and no autotilableHorVer.
constexpr Field kEcLightstripf[] = {
    {"id", "EC_LIGHTSTRIPF"},
    {"name", tr("ecLightStripFloor")},
    {"description", codes<5, 10, 28>},
    {"sprite", 85},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 4},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromTileDepth<-3>},
    {"placeCondition", Int{22}},
    {"autotilableWithHorVer", list(kEcLightstripfAutotilableWithHorVer)},
    {"cantPlaceOverObjects", list(kEcLightstripfCantPlaceOverObjects)},
    {"tileLookup", -1},
};

// Index 106, the third pair, is this record. It stands before the wall strip in the list although
// its index is higher.
constexpr Item kEcLightstripcAutotilableWithHorVer0[] = {Int{1}, Int{103}};
constexpr Item kEcLightstripcAutotilableWithHorVer1[] = {Int{1}, Int{104}};
constexpr Item kEcLightstripcAutotilableWithHorVer2[] = {Int{1}, Int{106}};
constexpr Item kEcLightstripcAutotilableWithHorVer3[] = {Int{1}, Int{105}};
constexpr Item kEcLightstripcAutotilableWithHorVer[] = {
    list(kEcLightstripcAutotilableWithHorVer0), list(kEcLightstripcAutotilableWithHorVer1),
    list(kEcLightstripcAutotilableWithHorVer2), list(kEcLightstripcAutotilableWithHorVer3)};
constexpr Item kEcLightstripcCantPlaceOverObjects0[] = {Int{1}, Int{103}};
constexpr Item kEcLightstripcCantPlaceOverObjects1[] = {Int{1}, Int{104}};
constexpr Item kEcLightstripcCantPlaceOverObjects2[] = {Int{1}, Int{106}};
constexpr Item kEcLightstripcCantPlaceOverObjects3[] = {Int{1}, Int{105}};
constexpr Item kEcLightstripcCantPlaceOverObjects[] = {
    list(kEcLightstripcCantPlaceOverObjects0), list(kEcLightstripcCantPlaceOverObjects1),
    list(kEcLightstripcCantPlaceOverObjects2), list(kEcLightstripcCantPlaceOverObjects3)};
// Two tiles high where the floor strip has four, and with place condition 32, which the ceiling
// crack and the ceiling cables use too.
constexpr Field kEcLightstripc[] = {
    {"id", "EC_LIGHTSTRIPC"},
    {"name", tr("ecLightStripCeiling")},
    {"description", codes<5, 14, 28>},
    {"sprite", 680},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"placeCondition", Int{32}},
    {"autotilableWithHorVer", list(kEcLightstripcAutotilableWithHorVer)},
    {"cantPlaceOverObjects", list(kEcLightstripcCantPlaceOverObjects)},
    {"tileLookup", -1},
};

// Left comes first here, as image 0, while the rails start with right. The image index belongs to
// the direction's picture, so the order can't be copied from one list to the other.
constexpr Item kEcLightstripwType0[] = {tr("left"), 910, 0, 644, 0};
constexpr Item kEcLightstripwType1[] = {tr("right"), 910, 1, 644, 1};
constexpr Item kEcLightstripwType[] = {list(kEcLightstripwType0), list(kEcLightstripwType1)};
// The same four pairs once more; this record is the last of them, 105.
constexpr Item kEcLightstripwAutotilableWithHorVer0[] = {Int{1}, Int{103}};
constexpr Item kEcLightstripwAutotilableWithHorVer1[] = {Int{1}, Int{104}};
constexpr Item kEcLightstripwAutotilableWithHorVer2[] = {Int{1}, Int{106}};
constexpr Item kEcLightstripwAutotilableWithHorVer3[] = {Int{1}, Int{105}};
constexpr Item kEcLightstripwAutotilableWithHorVer[] = {
    list(kEcLightstripwAutotilableWithHorVer0), list(kEcLightstripwAutotilableWithHorVer1),
    list(kEcLightstripwAutotilableWithHorVer2), list(kEcLightstripwAutotilableWithHorVer3)};
constexpr Item kEcLightstripwCantPlaceOverObjects0[] = {Int{1}, Int{103}};
constexpr Item kEcLightstripwCantPlaceOverObjects1[] = {Int{1}, Int{104}};
constexpr Item kEcLightstripwCantPlaceOverObjects2[] = {Int{1}, Int{106}};
constexpr Item kEcLightstripwCantPlaceOverObjects3[] = {Int{1}, Int{105}};
constexpr Item kEcLightstripwCantPlaceOverObjects[] = {
    list(kEcLightstripwCantPlaceOverObjects0), list(kEcLightstripwCantPlaceOverObjects1),
    list(kEcLightstripwCantPlaceOverObjects2), list(kEcLightstripwCantPlaceOverObjects3)};
// One record serves both walls, with the side as its type and a single place condition, 43. The
// cracks, rocks and sound details have a record for each side instead, with 45 and 44. There is no
// typeAllowRandom, as with the other records whose types are left and right.
constexpr Field kEcLightstripw[] = {
    {"id", "EC_LIGHTSTRIPW"},
    {"name", tr("ecLightStripWall")},
    {"description", codes<5, 12, 28>},
    {"sprite", 644},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-3>},
    {"placeCondition", Int{43}},
    {"type", list(kEcLightstripwType)},
    {"autotilableWithHorVer", list(kEcLightstripwAutotilableWithHorVer)},
    {"cantPlaceOverObjects", list(kEcLightstripwCantPlaceOverObjects)},
    {"tileLookup", -1},
};

// Two sprites of their own again, 549 and 551, each with image 0, as with the blue and red
// crystals further up.
constexpr Item kEcCrystalfgType0[] = {tr("blue"), 552, 0, 549, 0};
constexpr Item kEcCrystalfgType1[] = {tr("red"), 552, 1, 551, 0};
constexpr Item kEcCrystalfgType[] = {list(kEcCrystalfgType0), list(kEcCrystalfgType1)};
// The only negative fixed depth in the table: -100 against 100 for the crystals at 66 to 70. As
// lower depths are drawn in front, this one covers them. Its slot is 71, next to those crystals,
// although its row comes much later in kRecords.
constexpr Field kEcCrystalfg[] = {
    {"id", "EC_CRYSTALFG"},
    {"name", tr("ecCrystalFG")},
    {"description", codes<5, 10, 25>},
    {"sprite", 549},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", -100},
    {"placeCondition", Int{21}},
    {"type", list(kEcCrystalfgType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// The boss room pieces have plain English names and N/A as description instead of translation
// keys, and neither a place condition nor allowBrush. A depth of 100 above the background layer's
// puts them behind the background wall. The mask of 12 by 12 tiles gives offsets of -6 * TileW and
// -12 * TileH.
constexpr Field kEcBossbgTl[] = {
    {"id", "EC_BOSSBG_TL"},
    {"name", "Top-left"},
    {"description", "N/A"},
    {"sprite", 983},
    {"imgIndex", 0},
    {"maskWidth", 12},
    {"maskHeight", 12},
    {"maskOriginXOffset", -6 * TileW},
    {"maskOriginYOffset", -12 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", -1},
};

// As high as the top corners, 12 tiles, and one column wide, so it lines up with them when placed
// at the same height.
constexpr Field kEcBossbgCfiller1[] = {
    {"id", "EC_BOSSBG_CFILLER1"},
    {"name", "Ceiling filler (1)"},
    {"description", "N/A"},
    {"sprite", 894},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 12},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -12 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", -1},
};

// The two-column version of the ceiling filler. With an even width the origin lies between its
// columns, while the one-column filler starts at the origin.
constexpr Field kEcBossbgCfiller2[] = {
    {"id", "EC_BOSSBG_CFILLER2"},
    {"name", "Ceiling filler (2)"},
    {"description", "N/A"},
    {"sprite", 195},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 12},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -12 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", -1},
};

// Same mask, offsets and depth as the top-left corner; only the ID, name and sprite differ.
constexpr Field kEcBossbgTr[] = {
    {"id", "EC_BOSSBG_TR"},
    {"name", "Top-right"},
    {"description", "N/A"},
    {"sprite", 134},
    {"imgIndex", 0},
    {"maskWidth", 12},
    {"maskHeight", 12},
    {"maskOriginXOffset", -6 * TileW},
    {"maskOriginYOffset", -12 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", -1},
};

// Eleven tiles wide: half rounded down is 5, so the box has five columns on each side of the
// origin's. This and the first right filler are the only boss room pieces with tileLookup 0 and a
// tile position.
constexpr Field kEcBossbgLfiller1[] = {
    {"id", "EC_BOSSBG_LFILLER1"},
    {"name", "Left filler (1)"},
    {"description", "N/A"},
    {"sprite", 756},
    {"imgIndex", 0},
    {"maskWidth", 11},
    {"maskHeight", 1},
    {"maskOriginXOffset", -5 * TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", 0},
    {"tileX", 0},
    {"tileY", 288},
};

// Two rows high and without a tile position, so tileLookup is -1 here, while the one-row filler
// above has 0.
constexpr Field kEcBossbgLfiller2[] = {
    {"id", "EC_BOSSBG_LFILLER2"},
    {"name", "Left filler (2)"},
    {"description", "N/A"},
    {"sprite", 409},
    {"imgIndex", 0},
    {"maskWidth", 11},
    {"maskHeight", 2},
    {"maskOriginXOffset", -5 * TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", -1},
};

// Its tile strip starts at (0, 304), 16 below the left filler's at (0, 288). The mask is one tile
// high, so the two strips lie directly under each other without overlapping.
constexpr Field kEcBossbgRfiller1[] = {
    {"id", "EC_BOSSBG_RFILLER1"},
    {"name", "Right filler (1)"},
    {"description", "N/A"},
    {"sprite", 151},
    {"imgIndex", 0},
    {"maskWidth", 11},
    {"maskHeight", 1},
    {"maskOriginXOffset", -5 * TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", 0},
    {"tileX", 0},
    {"tileY", 304},
};

// Matches the second left filler in mask and depth, so both sides can be filled in the same steps
// of two rows.
constexpr Field kEcBossbgRfiller2[] = {
    {"id", "EC_BOSSBG_RFILLER2"},
    {"name", "Right filler (2)"},
    {"description", "N/A"},
    {"sprite", 500},
    {"imgIndex", 0},
    {"maskWidth", 11},
    {"maskHeight", 2},
    {"maskOriginXOffset", -5 * TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", -1},
};

// The bottom corners are split into an upper and a lower piece because the two have different
// depths: this one keeps 100 like the top of the room, the lower one has 50.
constexpr Field kEcBossbgBlt[] = {
    {"id", "EC_BOSSBG_BLT"},
    {"name", "Bottom-left (top)"},
    {"description", "N/A"},
    {"sprite", 932},
    {"imgIndex", 0},
    {"maskWidth", 12},
    {"maskHeight", 5},
    {"maskOriginXOffset", -6 * TileW},
    {"maskOriginYOffset", -5 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", -1},
};

// At 50 it is drawn in front of the upper piece at 100 but still behind the background wall at 0.
// The other lower pieces, the floor fillers and the bottom-right corner, use 10.
constexpr Field kEcBossbgBlb[] = {
    {"id", "EC_BOSSBG_BLB"},
    {"name", "Bottom-left (bottom)"},
    {"description", "N/A"},
    {"sprite", 147},
    {"imgIndex", 0},
    {"maskWidth", 12},
    {"maskHeight", 8},
    {"maskOriginXOffset", -6 * TileW},
    {"maskOriginYOffset", -8 * TileH},
    {"depth", fromBGTileDepth<50>},
    {"tileLookup", -1},
};

// Four tiles high and at depth 100, while its lower partner is 8 high at depth 10. Where the two
// overlap, the lower one covers this one.
constexpr Field kEcBossbgFfiller1t[] = {
    {"id", "EC_BOSSBG_FFILLER1T"},
    {"name", "Floor filler 1 (top)"},
    {"description", "N/A"},
    {"sprite", 852},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 4},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", -1},
};

// Offset 10 puts it in front of the other boss room layers, 50 and 100, and still behind the
// background wall.
constexpr Field kEcBossbgFfiller1b[] = {
    {"id", "EC_BOSSBG_FFILLER1B"},
    {"name", "Floor filler 1 (bottom)"},
    {"description", "N/A"},
    {"sprite", 334},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 8},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -8 * TileH},
    {"depth", fromBGTileDepth<10>},
    {"tileLookup", -1},
};

// The two-column version of the upper floor filler: the X offset becomes -TileW, and height and
// depth stay the same.
constexpr Field kEcBossbgFfiller2t[] = {
    {"id", "EC_BOSSBG_FFILLER2T"},
    {"name", "Floor filler 2 (top)"},
    {"description", "N/A"},
    {"sprite", 215},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", -1},
};

// Same height and depth as the one-column lower filler, so the two widths can stand side by side
// on one level.
constexpr Field kEcBossbgFfiller2b[] = {
    {"id", "EC_BOSSBG_FFILLER2B"},
    {"name", "Floor filler 2 (bottom)"},
    {"description", "N/A"},
    {"sprite", 353},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 8},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -8 * TileH},
    {"depth", fromBGTileDepth<10>},
    {"tileLookup", -1},
};

// Same mask as the upper bottom-left piece, 12 by 5 tiles, and the same depth of 100.
constexpr Field kEcBossbgBrt[] = {
    {"id", "EC_BOSSBG_BRT"},
    {"name", "Bottom-right (top)"},
    {"description", "N/A"},
    {"sprite", 743},
    {"imgIndex", 0},
    {"maskWidth", 12},
    {"maskHeight", 5},
    {"maskOriginXOffset", -6 * TileW},
    {"maskOriginYOffset", -5 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", -1},
};

// Not a mirror of the bottom-left piece: it is 11 tiles high instead of 8 and has depth 10 instead
// of 50. The Y offset follows the height, -11 * TileH.
constexpr Field kEcBossbgBrb[] = {
    {"id", "EC_BOSSBG_BRB"},
    {"name", "Bottom-right (bottom)"},
    {"description", "N/A"},
    {"sprite", 360},
    {"imgIndex", 0},
    {"maskWidth", 12},
    {"maskHeight", 11},
    {"maskOriginXOffset", -6 * TileW},
    {"maskOriginYOffset", -11 * TileH},
    {"depth", fromBGTileDepth<10>},
    {"tileLookup", -1},
};

// The same two objects as for the visible wall, the wall at 61 and this record itself at 123. The
// ban is therefore mutual: each of the two names both.
constexpr Item kEcBgwallinvisCantPlaceOverObjects0[] = {Int{1}, Int{61}};
constexpr Item kEcBgwallinvisCantPlaceOverObjects1[] = {Int{1}, Int{123}};
constexpr Item kEcBgwallinvisCantPlaceOverObjects[] = {list(kEcBgwallinvisCantPlaceOverObjects0),
                                                       list(kEcBgwallinvisCantPlaceOverObjects1)};
// The visible wall has these pairs under autotilableWith; here, as with the slopes, they are under
// autotileSurrounding.
constexpr Item kEcBgwallinvisAutotileSurrounding0[] = {Int{1}, Int{61}};
constexpr Item kEcBgwallinvisAutotileSurrounding1[] = {Int{1}, Int{123}};
constexpr Item kEcBgwallinvisAutotileSurrounding[] = {list(kEcBgwallinvisAutotileSurrounding0),
                                                      list(kEcBgwallinvisAutotileSurrounding1)};
// Combines keys of the wall and of the slopes: cantPlaceOverObjects and allowBrush as in the wall,
// addEntryForEachTile and autotileSurrounding as in the slopes. It is the only record here with
// hidden, and its name and description are plain English text.
constexpr Field kEcBgwallinvis[] = {
    {"id", "EC_BGWALLINVIS"},
    {"name", "Invisible background wall"},
    {"description", "Use to make background wall tile properly"},
    {"sprite", 866},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", list(kEcBgwallinvisCantPlaceOverObjects)},
    {"tileLookup", -1},
    {"hidden", 1},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kEcBgwallinvisAutotileSurrounding)},
    {"isBackgroundTile", 1},
};

// The number in front of each row is the slot, and it alone decides where the record goes, so the
// rows need not rise: 106 stands before 105, and 71 comes after both. The 63 rows cover 61 to 123
// without a gap or a repeat. A new index must stay in that range, because 60 and 124 belong to the
// neighbouring tables.
constexpr Record kRecords[] = {{61, kEcBgwall},
                               {62, kEcBgwallSlopeRight},
                               {63, kEcBgwallSlopeLeft},
                               {64, kEcBgwallSlopeUpRight},
                               {65, kEcBgwallSlopeUpLeft},
                               {66, kEcCrystals},
                               {67, kEcCrystalm},
                               {68, kEcCrystall},
                               {69, kEcCrystalcs},
                               {70, kEcCrystalcm},
                               {72, kEcSpeaker},
                               {73, kEcRails},
                               {74, kEcRailm},
                               {75, kEcRailsl},
                               {76, kEcBgwallgems},
                               {77, kEcBgwallconnl},
                               {78, kEcBgwallconns},
                               {79, kEcBgwallcrystalup},
                               {80, kEcBgwallcrystaldown},
                               {81, kEcBgwalldetail},
                               {82, kEcBgwallplate},
                               {83, kEcCrystalcrackfl},
                               {84, kEcCrystalcrackfb},
                               {85, kEcCrystalcrackff},
                               {86, kEcCrystalcrackc},
                               {87, kEcCrystalcrackwl},
                               {88, kEcCrystalcrackwr},
                               {89, kEcRocksfb},
                               {90, kEcRocksff},
                               {91, kEcRocksc},
                               {92, kEcRockswl},
                               {93, kEcRockswr},
                               {94, kEcCaveplatel},
                               {95, kEcCaveplates},
                               {96, kEcSoundfloordetaill},
                               {97, kEcSoundfloordetails},
                               {98, kEcSoundwalldetaill},
                               {99, kEcSoundwalldetailr},
                               {100, kEcCcables},
                               {101, kEcSoundplatel},
                               {102, kEcSoundplates},
                               {103, kEcLightstrip},
                               {104, kEcLightstripf},
                               {106, kEcLightstripc},
                               {105, kEcLightstripw},
                               {71, kEcCrystalfg},
                               {107, kEcBossbgTl},
                               {108, kEcBossbgCfiller1},
                               {109, kEcBossbgCfiller2},
                               {110, kEcBossbgTr},
                               {111, kEcBossbgLfiller1},
                               {112, kEcBossbgLfiller2},
                               {113, kEcBossbgRfiller1},
                               {114, kEcBossbgRfiller2},
                               {115, kEcBossbgBlt},
                               {116, kEcBossbgBlb},
                               {117, kEcBossbgFfiller1t},
                               {118, kEcBossbgFfiller1b},
                               {119, kEcBossbgFfiller2t},
                               {120, kEcBossbgFfiller2b},
                               {121, kEcBossbgBrt},
                               {122, kEcBossbgBrb},
                               {123, kEcBgwallinvis}};

}  // namespace

namespace tables {
// Gives a view of the static array, valid for the whole run and in row order, not slot order. It
// is the same array that the init function stores, so a test that compares the two can't work from
// an outdated copy.
std::span<const Record> vadudiviRecords() { return kRecords; }
}  // namespace tables

// assetCatalogue.bgTileDepth has to be set before this runs, since the depth functions in the rows
// read it while the records are built; a later change does not reach records already stored.
void initBGFGTilesVadudivi() { storeRecords(assetCatalogue.BGFGTilePropertiesMap, kRecords); }

}  // namespace morvick
