// The clock tower's background and foreground pieces: the background wall
// with its slopes, tower and arch, the wall's plates, gears and details, stone
// and mechanical plates, gears, clock pointers, the chain and rails, tower
// pillars, crumbling floors and gear shafts, mechanical and tower details, the
// two foreground pieces and the boss room's backdrop.
#include "editor/catalogue/tables/bgfg_table_rows.h"

#include "editor/catalogue/tables/bgfg_tables.h"

namespace morvick {
namespace {

using namespace tables;

// Holds the clock tower's records, slots 135 to 196, as constant data and stores them in the
// catalogue. Lists are built from the inside out: reference pairs, then the array of pairs, then
// the field that names it through list. kRecords ties each field array to its slot, and both the
// accessor and the init function read that one array. TileW, TileH, the depth helpers, tr and
// codes get their values when a record is stored, so a change of tile size, layer depth or
// language reaches the records at the next build only.
constexpr Item kCzBgwallCantPlaceOverObjects0[] = {Int{1}, Int{135}};
// A reference is a pair of 1 and a slot, both written as Int so that they are stored as 64-bit
// integers. A bare number, such as the sprite below, is stored as a plain one, so dropping the Int
// changes the type even though the value looks the same.
constexpr Item kCzBgwallCantPlaceOverObjects[] = {list(kCzBgwallCantPlaceOverObjects0)};
// The wall lists itself first, then its four slopes (136 to 139) and the arch (163). Each of those
// five names slot 135 in its own autotileSurrounding, so the link is written at both ends, and
// moving one of them to another slot means changing this list as well as kRecords.
constexpr Item kCzBgwallAutotilableWith0[] = {Int{1}, Int{135}};
constexpr Item kCzBgwallAutotilableWith1[] = {Int{1}, Int{136}};
constexpr Item kCzBgwallAutotilableWith2[] = {Int{1}, Int{137}};
constexpr Item kCzBgwallAutotilableWith3[] = {Int{1}, Int{138}};
constexpr Item kCzBgwallAutotilableWith4[] = {Int{1}, Int{139}};
constexpr Item kCzBgwallAutotilableWith5[] = {Int{1}, Int{163}};
constexpr Item kCzBgwallAutotilableWith[] = {
    list(kCzBgwallAutotilableWith0), list(kCzBgwallAutotilableWith1), list(kCzBgwallAutotilableWith2),
    list(kCzBgwallAutotilableWith3), list(kCzBgwallAutotilableWith4), list(kCzBgwallAutotilableWith5)};
// Starts with the keys that open each record of this table in the same order: id, name,
// description, sprite, imgIndex, the mask's size and offsets, depth. The wall alone slips
// spritePreview in as the fifth key, and it alone has a tileLookup of 3.
constexpr Field kCzBgwall[] = {
    {"id", "CZ_BGWALL"},
    {"name", tr("czBackgroundWallTile")},
    {"description", codes<1>},
    {"sprite", 391},
    {"spritePreview", 418},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<0>},
    {"tileLookup", 3},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", list(kCzBgwallCantPlaceOverObjects)},
    {"autotilable", 1},
    {"autotilableWith", list(kCzBgwallAutotilableWith)},
    {"isBackgroundTile", 1},
};

// Points at the plain wall. Each slope has a list of its own, so a change to one leaves the other
// three as they are.
constexpr Item kCzBgwallSlopeRightAutotileSurrounding0[] = {Int{1}, Int{135}};
constexpr Item kCzBgwallSlopeRightAutotileSurrounding[] = {list(kCzBgwallSlopeRightAutotileSurrounding0)};
// The offsets follow from the mask: X is minus half the width, rounded down to whole tiles, and Y
// is minus the full height. Two by two tiles at a tile size of 16 gives -16 and -32. The one
// record that departs from this is the boss backdrop, in its Y offset. A new mask size therefore
// needs new offsets too.
constexpr Field kCzBgwallSlopeRight[] = {
    {"id", "CZ_BGWALL_SLOPE_RIGHT"},
    {"name", tr("czBackgroundWallSlopeRight")},
    {"description", codes<2>},
    {"sprite", 392},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<0>},
    {"tileLookup", 0},
    {"selectable", 0},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kCzBgwallSlopeRightAutotileSurrounding)},
    {"isBackgroundTile", 1},
    {"tileX", 352},
    {"tileY", 208},
};

constexpr Item kCzBgwallSlopeLeftAutotileSurrounding0[] = {Int{1}, Int{135}};
constexpr Item kCzBgwallSlopeLeftAutotileSurrounding[] = {list(kCzBgwallSlopeLeftAutotileSurrounding0)};
// The four slopes fill one block of the sheet from (320, 208): left slopes in the left column,
// right ones 32 pixels further on, and the two up slopes 32 lower. Sheet positions are plain
// pixels and, unlike the offsets, do not grow with the tile size.
constexpr Field kCzBgwallSlopeLeft[] = {
    {"id", "CZ_BGWALL_SLOPE_LEFT"},
    {"name", tr("czBackgroundWallSlopeLeft")},
    {"description", codes<2>},
    {"sprite", 393},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<0>},
    {"tileLookup", 0},
    {"selectable", 0},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kCzBgwallSlopeLeftAutotileSurrounding)},
    {"isBackgroundTile", 1},
    {"tileX", 320},
    {"tileY", 208},
};

constexpr Item kCzBgwallSlopeUpRightAutotileSurrounding0[] = {Int{1}, Int{135}};
constexpr Item kCzBgwallSlopeUpRightAutotileSurrounding[] = {list(kCzBgwallSlopeUpRightAutotileSurrounding0)};
// The wall, its slopes and the chain have selectable written as 0; the other records leave the key
// out. A key that is left out is missing from the stored record, which is not the same as a key
// holding some default, so add or drop one with care.
constexpr Field kCzBgwallSlopeUpRight[] = {
    {"id", "CZ_BGWALL_SLOPE_UP_RIGHT"},
    {"name", tr("czBackgroundWallSlopeUpRight")},
    {"description", codes<2>},
    {"sprite", 394},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<0>},
    {"tileLookup", 0},
    {"selectable", 0},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kCzBgwallSlopeUpRightAutotileSurrounding)},
    {"isBackgroundTile", 1},
    {"tileX", 352},
    {"tileY", 240},
};

constexpr Item kCzBgwallSlopeUpLeftAutotileSurrounding0[] = {Int{1}, Int{135}};
constexpr Item kCzBgwallSlopeUpLeftAutotileSurrounding[] = {list(kCzBgwallSlopeUpLeftAutotileSurrounding0)};
// addEntryForEachTile, autotileSurrounding and isBackgroundTile come together in the slopes and
// the arch, while the plain wall has only the last of them.
constexpr Field kCzBgwallSlopeUpLeft[] = {
    {"id", "CZ_BGWALL_SLOPE_UP_LEFT"},
    {"name", tr("czBackgroundWallSlopeUpLeft")},
    {"description", codes<2>},
    {"sprite", 395},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<0>},
    {"tileLookup", 0},
    {"selectable", 0},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kCzBgwallSlopeUpLeftAutotileSurrounding)},
    {"isBackgroundTile", 1},
    {"tileX", 320},
    {"tileY", 240},
};

// placeConditionInfo takes two forms in this table: a list of reference pairs, as here, or the
// bare text tilesOnly. Place condition 53 goes with the list form throughout, and the pair names
// the wall in slot 135.
constexpr Item kCzBgwallplatelPlaceConditionInfo0[] = {Int{1}, Int{135}};
constexpr Item kCzBgwallplatelPlaceConditionInfo[] = {list(kCzBgwallplatelPlaceConditionInfo0)};
// The depth is one below the wall's, 1099 when the background depth is 1100, so a plate does not
// share a depth with the wall it is placed on. The background gears go one step further, to 1098.
constexpr Field kCzBgwallplatel[] = {
    {"id", "CZ_BGWALLPLATEL"},
    {"name", tr("czBackgroundWallPlateLarge")},
    {"description", codes<5, 19>},
    {"sprite", 396},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<-1>},
    {"tileLookup", 0},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kCzBgwallplatelPlaceConditionInfo)},
    {"tileX", 0},
    {"tileY", 96},
};

constexpr Item kCzBgwallplatesPlaceConditionInfo0[] = {Int{1}, Int{135}};
constexpr Item kCzBgwallplatesPlaceConditionInfo[] = {list(kCzBgwallplatesPlaceConditionInfo0)};
// The members of a variant are its label, the icon sprite, the icon's frame, the sprite to place
// and that sprite's frame. Both frames equal the variant's position, so variant 1 takes frame 1 of
// icon 419 and frame 1 of sprite 397. The placed sprite repeats the record's sprite field, and the
// two have to be changed together.
constexpr Item kCzBgwallplatesType0[] = {tr("czBackgroundWallPlateSmallType1"), 419, 0, 397, 0};
constexpr Item kCzBgwallplatesType1[] = {tr("czBackgroundWallPlateSmallType2"), 419, 1, 397, 1};
constexpr Item kCzBgwallplatesType[] = {list(kCzBgwallplatesType0), list(kCzBgwallplatesType1)};
// One sheet position per variant, matched by index: variant 1 is at (32, 112), one tile of 16
// below variant 0. A new variant needs an entry in type, tileX and tileY alike.
constexpr Item kCzBgwallplatesTileX[] = {32, 32};
constexpr Item kCzBgwallplatesTileY[] = {96, 112};
// Begins at x 32, just where the large plate's 32 pixels end in the same row of the sheet. A width
// of one tile gives an X offset of 0, since half a tile rounds down to nothing.
constexpr Field kCzBgwallplates[] = {
    {"id", "CZ_BGWALLPLATES"},
    {"name", tr("czBackgroundWallPlateSmall")},
    {"description", codes<5, 19>},
    {"sprite", 397},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<-1>},
    {"tileLookup", 0},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kCzBgwallplatesPlaceConditionInfo)},
    {"typeAllowRandom", 1},
    {"type", list(kCzBgwallplatesType)},
    {"tileX", list(kCzBgwallplatesTileX)},
    {"tileY", list(kCzBgwallplatesTileY)},
};

constexpr Item kCzBggearlPlaceConditionInfo0[] = {Int{1}, Int{135}};
constexpr Item kCzBggearlPlaceConditionInfo[] = {list(kCzBggearlPlaceConditionInfo0)};
// tileLookup is -1 in the records without tileX and tileY and 0 in those that have them, the wall
// with its 3 being the exception. Moving a piece onto the sheet means changing all three keys
// together.
constexpr Field kCzBggearl[] = {
    {"id", "CZ_BGGEARL"},
    {"name", tr("czBackgroundGearLarge")},
    {"description", codes<5, 19>},
    {"sprite", 398},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 4},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromBGTileDepth<-2>},
    {"tileLookup", -1},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kCzBggearlPlaceConditionInfo)},
};

constexpr Item kCzBggearsPlaceConditionInfo0[] = {Int{1}, Int{135}};
constexpr Item kCzBggearsPlaceConditionInfo[] = {list(kCzBggearsPlaceConditionInfo0)};
// Two tiles of width need an X offset of one tile, where the large gear's four need two. A copied
// record with only maskWidth changed would keep an offset that no longer fits.
constexpr Field kCzBggears[] = {
    {"id", "CZ_BGGEARS"},
    {"name", tr("czBackgroundGearSmall")},
    {"description", codes<5, 19>},
    {"sprite", 400},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<-2>},
    {"tileLookup", -1},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kCzBggearsPlaceConditionInfo)},
};

// The icon (420) and the placed sprite (401) are two sprites whose frames run in step, so a frame
// added to one needs its partner in the other.
constexpr Item kCzStoneplatelType0[] = {tr("czStonePlateLargeType1"), 420, 0, 401, 0};
constexpr Item kCzStoneplatelType1[] = {tr("czStonePlateLargeType2"), 420, 1, 401, 1};
constexpr Item kCzStoneplatelType[] = {list(kCzStoneplatelType0), list(kCzStoneplatelType1)};
// The depth counts from the tile layer here, not from the background: 995 when tileDepth is 1000.
// The stone and mechanical plates, light or dark, small to giant, all use this -5 and so share one
// depth.
constexpr Field kCzStoneplatel[] = {
    {"id", "CZ_STONEPLATEL"},
    {"name", tr("czStonePlateLarge")},
    {"description", codes<5, 18, 29>},
    {"sprite", 401},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-5>},
    {"tileLookup", -1},
    {"allowBrush", 1},
    {"placeCondition", Int{37}},
    {"typeAllowRandom", 1},
    {"type", list(kCzStoneplatelType)},
};

constexpr Item kCzStoneplatesType0[] = {tr("czStonePlateSmallType1"), 422, 0, 402, 0};
constexpr Item kCzStoneplatesType1[] = {tr("czStonePlateSmallType2"), 422, 1, 402, 1};
constexpr Item kCzStoneplatesType[] = {list(kCzStoneplatesType0), list(kCzStoneplatesType1)};
// Both at x 48, right after the column of the small wall plates, and again 16 pixels apart.
constexpr Item kCzStoneplatesTileX[] = {48, 48};
constexpr Item kCzStoneplatesTileY[] = {96, 112};
// The small stone plate has sheet positions while the large one has none, so the size of a piece
// does not tell how its image is found.
constexpr Field kCzStoneplates[] = {
    {"id", "CZ_STONEPLATES"},
    {"name", tr("czStonePlateSmall")},
    {"description", codes<5, 18, 29>},
    {"sprite", 402},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-5>},
    {"tileLookup", 0},
    {"allowBrush", 1},
    {"placeCondition", Int{37}},
    {"typeAllowRandom", 1},
    {"type", list(kCzStoneplatesType)},
    {"tileX", list(kCzStoneplatesTileX)},
    {"tileY", list(kCzStoneplatesTileY)},
};

constexpr Item kCzMechplatelType0[] = {tr("czMechanicalPlateLargeType1"), 423, 0, 403, 0};
constexpr Item kCzMechplatelType1[] = {tr("czMechanicalPlateLargeType2"), 423, 1, 403, 1};
constexpr Item kCzMechplatelType[] = {list(kCzMechplatelType0), list(kCzMechplatelType1)};
// Differs from the large stone plate in its texts, codes and sprites only. Place condition 37
// stands here without placeConditionInfo; the tower wall pillar uses the same number together with
// tilesOnly, so the two keys have to be looked at as a pair.
constexpr Field kCzMechplatel[] = {
    {"id", "CZ_MECHPLATEL"},
    {"name", tr("czMechanicalPlateLarge")},
    {"description", codes<5, 18, 30>},
    {"sprite", 403},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-5>},
    {"tileLookup", -1},
    {"allowBrush", 1},
    {"placeCondition", Int{37}},
    {"typeAllowRandom", 1},
    {"type", list(kCzMechplatelType)},
};

// tr takes a key, not a text. A key without a translation does not stop the build: the label
// becomes two question marks followed by the key, so a misspelt key is found by reading the stored
// text.
constexpr Item kCzMechplatesType0[] = {tr("czMechanicalPlateSmallType1"), 424, 0, 404, 0};
constexpr Item kCzMechplatesType1[] = {tr("czMechanicalPlateSmallType2"), 424, 1, 404, 1};
constexpr Item kCzMechplatesType[] = {list(kCzMechplatesType0), list(kCzMechplatesType1)};
// The texts of the codes are joined in the order written, with the space text between them, so the
// order of the numbers is the order of the parts in the description.
constexpr Field kCzMechplates[] = {
    {"id", "CZ_MECHPLATES"},
    {"name", tr("czMechanicalPlateSmall")},
    {"description", codes<5, 18, 30>},
    {"sprite", 404},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-5>},
    {"tileLookup", -1},
    {"allowBrush", 1},
    {"placeCondition", Int{37}},
    {"typeAllowRandom", 1},
    {"type", list(kCzMechplatesType)},
};

// The front gear is two tiles high and the back gear one, so their Y offsets are -32 and -16 at a
// tile size of 16. Both have a depth of 997 when tileDepth is 1000.
constexpr Field kCzFloorgearf[] = {
    {"id", "CZ_FLOORGEARF"},
    {"name", tr("czTowerFloorGearFront")},
    {"description", codes<5, 10, 29>},
    {"sprite", 405},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"tileLookup", -1},
    {"allowBrush", 1},
    {"placeCondition", Int{21}},
};

// Floor pieces that come as a front and a back record follow one pattern: the back one has code 9
// and place condition 18, the front one code 10 and place condition 21 or 23.
constexpr Field kCzFloorgearb[] = {
    {"id", "CZ_FLOORGEARB"},
    {"name", tr("czTowerFloorGearBack")},
    {"description", codes<5, 9, 29>},
    {"sprite", 406},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-3>},
    {"tileLookup", -1},
    {"allowBrush", 1},
    {"placeCondition", Int{18}},
};

// The offset is positive, so the pointer's depth of 1005 lies between the tile layer at 1000 and
// the background wall at 1100. verDirection occurs in the two clock pointers alone, -1 in both,
// and neither of them has a place condition.
constexpr Field kCzClockpointer[] = {
    {"id", "CZ_CLOCKPOINTER"},
    {"name", tr("czClockPointer")},
    {"description", codes<5, 30>},
    {"sprite", 407},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 6},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -6 * TileH},
    {"depth", fromTileDepth<5>},
    {"tileLookup", -1},
    {"verDirection", -1},
    {"allowBrush", 1},
};

// Plain numbers and not Int: this pair does not refer to a slot, and Int is kept for references
// and place conditions.
constexpr Item kCzChainAutotilableVer[] = {0, 1};
// 151 is the chain itself and 152 its weight. The weight's record repeats both pairs, so the ban
// is the same whichever of the two is placed second. A further chain piece would have to be added
// to both lists.
constexpr Item kCzChainCantPlaceOverObjects0[] = {Int{1}, Int{151}};
constexpr Item kCzChainCantPlaceOverObjects1[] = {Int{1}, Int{152}};
constexpr Item kCzChainCantPlaceOverObjects[] = {list(kCzChainCantPlaceOverObjects0),
                                                 list(kCzChainCantPlaceOverObjects1)};
// Ten below the background depth, 1090 for 1100, is the lowest depth counted from that layer in
// this table. The chain shares it with its weight.
constexpr Field kCzChain[] = {
    {"id", "CZ_CHAIN"},
    {"name", tr("czChain")},
    {"description", codes<5, 8>},
    {"sprite", 408},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<-10>},
    {"tileLookup", -1},
    {"selectable", 0},
    {"allowBrush", 1},
    {"autotilableVer", list(kCzChainAutotilableVer)},
    {"cantPlaceOverObjects", list(kCzChainCantPlaceOverObjects)},
};

constexpr Item kCzChainweightCantPlaceOverObjects0[] = {Int{1}, Int{151}};
constexpr Item kCzChainweightCantPlaceOverObjects1[] = {Int{1}, Int{152}};
constexpr Item kCzChainweightCantPlaceOverObjects[] = {list(kCzChainweightCantPlaceOverObjects0),
                                                       list(kCzChainweightCantPlaceOverObjects1)};
// A width of three tiles has no middle on the tile grid: half of 3 rounds down to 1, which gives
// an X offset of -16 at a tile size of 16, not -24.
constexpr Field kCzChainweight[] = {
    {"id", "CZ_CHAINWEIGHT"},
    {"name", tr("czChainWeight")},
    {"description", codes<5, 33>},
    {"sprite", 410},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromBGTileDepth<-10>},
    {"tileLookup", -1},
    {"cantPlaceOverObjects", list(kCzChainweightCantPlaceOverObjects)},
};

// The four rail records lie one above the tile depth, 1001 for 1000. This one has a single image
// and no type list, unlike the small side rail below.
constexpr Field kCzRailsL[] = {
    {"id", "CZ_RAILS_L"},
    {"name", tr("czRailSideLarge")},
    {"description", codes<5, 9>},
    {"sprite", 411},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 5},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -5 * TileH},
    {"depth", fromTileDepth<1>},
    {"tileLookup", -1},
    {"placeCondition", Int{19}},
};

// Right is variant 0 here and in the sloped rail, while the arch, the gear shaft's wall end and
// the tower's ledge, corner and wall gear pieces put left first. The frames go with the labels, so
// swapping the labels alone would name each side wrongly.
constexpr Item kCzRailsSType0[] = {tr("right"), 428, 0, 412, 0};
constexpr Item kCzRailsSType1[] = {tr("left"), 428, 1, 412, 1};
constexpr Item kCzRailsSType[] = {list(kCzRailsSType0), list(kCzRailsSType1)};
// Has no typeAllowRandom. None of the records whose variants are left and right carries that key.
constexpr Field kCzRailsS[] = {
    {"id", "CZ_RAILS_S"},
    {"name", tr("czRailSideSmall")},
    {"description", codes<5, 9>},
    {"sprite", 412},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 3},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<1>},
    {"tileLookup", -1},
    {"placeCondition", Int{19}},
    {"type", list(kCzRailsSType)},
};

// One image, so tileX and tileY are single numbers. Records with variants, and the tower wall and
// pillar with their autotiling, give lists instead.
constexpr Field kCzRailm[] = {
    {"id", "CZ_RAILM"},
    {"name", tr("czRailMiddle")},
    {"description", codes<6>},
    {"sprite", 413},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<1>},
    {"tileLookup", 0},
    {"allowBrush", 1},
    {"tileX", 64},
    {"tileY", 96},
};

constexpr Item kCzRailslType0[] = {tr("right"), 429, 0, 414, 0};
constexpr Item kCzRailslType1[] = {tr("left"), 429, 1, 414, 1};
constexpr Item kCzRailslType[] = {list(kCzRailslType0), list(kCzRailslType1)};
// Ordered by label, not by place on the sheet: right is at x 128 and left at x 80. Each is three
// tiles of 16 wide, so the left one ends where the right one begins.
constexpr Item kCzRailslTileX[] = {128, 80};
constexpr Item kCzRailslTileY[] = {96, 96};
// The slopes follow the middle rail on the sheet: that one takes x 64 to 80, these two the next 96
// pixels.
constexpr Field kCzRailsl[] = {
    {"id", "CZ_RAILSL"},
    {"name", tr("czRailSlope")},
    {"description", codes<6>},
    {"sprite", 414},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<1>},
    {"tileLookup", 0},
    {"type", list(kCzRailslType)},
    {"tileX", list(kCzRailslTileX)},
    {"tileY", list(kCzRailslTileY)},
};

constexpr Item kCzBgwalltowerPlaceConditionInfo0[] = {Int{1}, Int{135}};
constexpr Item kCzBgwalltowerPlaceConditionInfo[] = {list(kCzBgwalltowerPlaceConditionInfo0)};
// Here the pair belongs to the horizontal key; the chain and the pillar have a vertical one, the
// gear shaft one for both directions.
constexpr Item kCzBgwalltowerAutotilableHor[] = {0, 2};
// Names the plain wall again, in an array separate from the one for the place condition, so that
// either key can change without the other.
constexpr Item kCzBgwalltowerAutotilableHorTransitionInto0[] = {Int{1}, Int{135}};
constexpr Item kCzBgwalltowerAutotilableHorTransitionInto[] = {
    list(kCzBgwalltowerAutotilableHorTransitionInto0)};
// Ten positions, though the record has no type list. Among them 0, 48, 192 and 240 stand twice, 96
// and 144 once. The repeats hold the later entries at their index, so removing one would shift all
// that follow.
constexpr Item kCzBgwalltowerTileX[] = {0, 0, 48, 48, 96, 144, 192, 192, 240, 240};
constexpr Item kCzBgwalltowerTileY[] = {400, 400, 400, 400, 400, 400, 400, 400, 400, 400};
// imgIndex is 4 here and in the pillar, and 0 in the other records. Entry 4 of the positions is x
// 96, the first of the two that stand once.
constexpr Field kCzBgwalltower[] = {
    {"id", "CZ_BGWALLTOWER"},
    {"name", tr("czBackgroundWallTower")},
    {"description", codes<5, 19>},
    {"sprite", 462},
    {"imgIndex", 4},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<0>},
    {"tileLookup", 0},
    {"placeCondition", Int{52}},
    {"placeConditionInfo", list(kCzBgwalltowerPlaceConditionInfo)},
    {"allowBrush", 1},
    {"autotilableHor", list(kCzBgwalltowerAutotilableHor)},
    {"autotilableHorTransitionInto", list(kCzBgwalltowerAutotilableHorTransitionInto)},
    {"tileX", list(kCzBgwalltowerTileX)},
    {"tileY", list(kCzBgwalltowerTileY)},
};

constexpr Item kCzTowerwallpillarAutotilableVer[] = {0, 4};
// Names the floor and ceiling ends but not the pillar itself. Each of the three records lists the
// other two: 160 has 161 and 162, 161 has 160 and 162, 162 has 160 and 161. The gear shaft's lists
// differ in this and include their own slot.
constexpr Item kCzTowerwallpillarAutotilableWithVer0[] = {Int{1}, Int{161}};
constexpr Item kCzTowerwallpillarAutotilableWithVer1[] = {Int{1}, Int{162}};
constexpr Item kCzTowerwallpillarAutotilableWithVer[] = {list(kCzTowerwallpillarAutotilableWithVer0),
                                                         list(kCzTowerwallpillarAutotilableWithVer1)};
// Twelve entries for six images that are 32 pixels apart: x 0 and x 160 stand four times each, 32
// to 128 once. Entry 4, the number in imgIndex, is x 32.
constexpr Item kCzTowerwallpillarTileX[] = {0, 0, 0, 0, 32, 64, 96, 128, 160, 160, 160, 160};
constexpr Item kCzTowerwallpillarTileY[] = {432, 432, 432, 432, 432, 432, 432, 432, 432, 432, 432, 432};
// Ten below the tile depth, 990 for 1000, is the lowest depth counted from the tile layer in this
// table. The gear shaft comes next at 991.
constexpr Field kCzTowerwallpillar[] = {
    {"id", "CZ_TOWERWALLPILLAR"},
    {"name", tr("czTowerWallPillar")},
    {"description", codes<5, 18, 29>},
    {"sprite", 774},
    {"imgIndex", 4},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-10>},
    {"tileLookup", 0},
    {"placeCondition", Int{37}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"autotilableVer", list(kCzTowerwallpillarAutotilableVer)},
    {"autotilableWithVer", list(kCzTowerwallpillarAutotilableWithVer)},
    {"tileX", list(kCzTowerwallpillarTileX)},
    {"tileY", list(kCzTowerwallpillarTileY)},
};

constexpr Item kCzTowerwallpillarfAutotilableWithVer0[] = {Int{1}, Int{160}};
constexpr Item kCzTowerwallpillarfAutotilableWithVer1[] = {Int{1}, Int{162}};
constexpr Item kCzTowerwallpillarfAutotilableWithVer[] = {list(kCzTowerwallpillarfAutotilableWithVer0),
                                                          list(kCzTowerwallpillarfAutotilableWithVer1)};
// The ends have the list of partners but neither the autotilableVer nor the allowBrush of the
// pillar between them. This one is three tiles high and the ceiling end two, so the Y offset
// cannot be copied from one to the other.
constexpr Field kCzTowerwallpillarf[] = {
    {"id", "CZ_TOWERWALLPILLARF"},
    {"name", tr("czTowerWallPillarFloor")},
    {"description", codes<5, 10, 34>},
    {"sprite", 858},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-10>},
    {"tileLookup", 0},
    {"placeCondition", Int{22}},
    {"placeConditionInfo", "tilesOnly"},
    {"autotilableWithVer", list(kCzTowerwallpillarfAutotilableWithVer)},
    {"tileX", 192},
    {"tileY", 432},
};

constexpr Item kCzTowerwallpillarcAutotilableWithVer0[] = {Int{1}, Int{160}};
constexpr Item kCzTowerwallpillarcAutotilableWithVer1[] = {Int{1}, Int{161}};
constexpr Item kCzTowerwallpillarcAutotilableWithVer[] = {list(kCzTowerwallpillarcAutotilableWithVer0),
                                                          list(kCzTowerwallpillarcAutotilableWithVer1)};
// Starts at x 224, where the floor end's 32 pixels from x 192 finish. Both begin on the pillar's
// own row, y 432.
constexpr Field kCzTowerwallpillarc[] = {
    {"id", "CZ_TOWERWALLPILLARC"},
    {"name", tr("czTowerWallPillarCeiling")},
    {"description", codes<5, 14, 34>},
    {"sprite", 198},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-10>},
    {"tileLookup", 0},
    {"placeCondition", Int{32}},
    {"placeConditionInfo", "tilesOnly"},
    {"autotilableWithVer", list(kCzTowerwallpillarcAutotilableWithVer)},
    {"tileX", 224},
    {"tileY", 432},
};

constexpr Item kCzBgwallarchAutotileSurrounding0[] = {Int{1}, Int{135}};
constexpr Item kCzBgwallarchAutotileSurrounding[] = {list(kCzBgwallarchAutotileSurrounding0)};
constexpr Item kCzBgwallarchType0[] = {tr("left"), 426, 0, 929, 0};
constexpr Item kCzBgwallarchType1[] = {tr("right"), 426, 1, 929, 1};
constexpr Item kCzBgwallarchType[] = {list(kCzBgwallarchType0), list(kCzBgwallarchType1)};
// The two sides are far apart on the sheet, left at (0, 128) and right at (368, 96), so neither
// follows from the other by a fixed step as in most lists here.
constexpr Item kCzBgwallarchTileX[] = {0, 368};
constexpr Item kCzBgwallarchTileY[] = {128, 96};
// Part of the wall although its slot is far from the slopes': it has the wall's depth, and the
// wall lists it as 163. Unlike the slopes it has variants and no selectable key. Four by four
// tiles at 16 give offsets of -32 and -64.
constexpr Field kCzBgwallarch[] = {
    {"id", "CZ_BGWALLARCH"},
    {"name", tr("czBackgroundWallArch")},
    {"description", codes<5, 19>},
    {"sprite", 929},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 4},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromBGTileDepth<0>},
    {"tileLookup", 0},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kCzBgwallarchAutotileSurrounding)},
    {"isBackgroundTile", 1},
    {"type", list(kCzBgwallarchType)},
    {"tileX", list(kCzBgwallarchTileX)},
    {"tileY", list(kCzBgwallarchTileY)},
};

// The label keys count from 1 and the frames from 0: Type1 goes with frame 0, Type6 with frame 5.
constexpr Item kCzBgwallconnlType0[] = {tr("czBackgroundWallConnectionLargeType1"), 877, 0, 944, 0};
constexpr Item kCzBgwallconnlType1[] = {tr("czBackgroundWallConnectionLargeType2"), 877, 1, 944, 1};
constexpr Item kCzBgwallconnlType2[] = {tr("czBackgroundWallConnectionLargeType3"), 877, 2, 944, 2};
constexpr Item kCzBgwallconnlType3[] = {tr("czBackgroundWallConnectionLargeType4"), 877, 3, 944, 3};
constexpr Item kCzBgwallconnlType4[] = {tr("czBackgroundWallConnectionLargeType5"), 877, 4, 944, 4};
constexpr Item kCzBgwallconnlType5[] = {tr("czBackgroundWallConnectionLargeType6"), 877, 5, 944, 5};
constexpr Item kCzBgwallconnlType[] = {list(kCzBgwallconnlType0), list(kCzBgwallconnlType1),
                                       list(kCzBgwallconnlType2), list(kCzBgwallconnlType3),
                                       list(kCzBgwallconnlType4), list(kCzBgwallconnlType5)};
// The step is 48, three tiles of 16 as in the mask, so variant 5 is at 5 * 48 = 240.
constexpr Item kCzBgwallconnlTileX[] = {0, 48, 96, 144, 192, 240};
constexpr Item kCzBgwallconnlTileY[] = {288, 288, 288, 288, 288, 288};
// Four tiles high from y 288, the images end at y 352, where the row of the small connections
// starts. The variants are numbered looks and not sides, yet typeAllowRandom is absent here and in
// the small connections.
constexpr Field kCzBgwallconnl[] = {
    {"id", "CZ_BGWALLCONNL"},
    {"name", tr("czBackgroundWallConnectionLarge")},
    {"description", codes<5, 9, 19>},
    {"sprite", 944},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromTileDepth<-3>},
    {"tileLookup", 0},
    {"placeCondition", Int{18}},
    {"type", list(kCzBgwallconnlType)},
    {"tileX", list(kCzBgwallconnlTileX)},
    {"tileY", list(kCzBgwallconnlTileY)},
};

constexpr Item kCzBgwallconnsType0[] = {tr("czBackgroundWallConnectionSmallType1"), 804, 0, 778, 0};
constexpr Item kCzBgwallconnsType1[] = {tr("czBackgroundWallConnectionSmallType2"), 804, 1, 778, 1};
constexpr Item kCzBgwallconnsType2[] = {tr("czBackgroundWallConnectionSmallType3"), 804, 2, 778, 2};
constexpr Item kCzBgwallconnsType3[] = {tr("czBackgroundWallConnectionSmallType4"), 804, 3, 778, 3};
constexpr Item kCzBgwallconnsType4[] = {tr("czBackgroundWallConnectionSmallType5"), 804, 4, 778, 4};
constexpr Item kCzBgwallconnsType5[] = {tr("czBackgroundWallConnectionSmallType6"), 804, 5, 778, 5};
constexpr Item kCzBgwallconnsType[] = {list(kCzBgwallconnsType0), list(kCzBgwallconnsType1),
                                       list(kCzBgwallconnsType2), list(kCzBgwallconnsType3),
                                       list(kCzBgwallconnsType4), list(kCzBgwallconnsType5)};
// Two tiles per variant, so 32 pixels apart; the last one takes x 160 to 192.
constexpr Item kCzBgwallconnsTileX[] = {0, 32, 64, 96, 128, 160};
constexpr Item kCzBgwallconnsTileY[] = {352, 352, 352, 352, 352, 352};
// In spite of the name, the depth counts from the tile layer, 997 for 1000, as it does for the
// large connections. Moving the background layer does not move these two records.
constexpr Field kCzBgwallconns[] = {
    {"id", "CZ_BGWALLCONNS"},
    {"name", tr("czBackgroundWallConnectionSmall")},
    {"description", codes<5, 9, 19>},
    {"sprite", 778},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-3>},
    {"tileLookup", 0},
    {"placeCondition", Int{18}},
    {"type", list(kCzBgwallconnsType)},
    {"tileX", list(kCzBgwallconnsTileX)},
    {"tileY", list(kCzBgwallconnsTileY)},
};

constexpr Item kCzBgwalldetailPlaceConditionInfo0[] = {Int{1}, Int{135}};
constexpr Item kCzBgwalldetailPlaceConditionInfo[] = {list(kCzBgwalldetailPlaceConditionInfo0)};
constexpr Item kCzBgwalldetailType0[] = {tr("czBackgroundWallDetailType1"), 671, 0, 521, 0};
constexpr Item kCzBgwalldetailType1[] = {tr("czBackgroundWallDetailType2"), 671, 1, 521, 1};
constexpr Item kCzBgwalldetailType2[] = {tr("czBackgroundWallDetailType3"), 671, 2, 521, 2};
constexpr Item kCzBgwalldetailType[] = {list(kCzBgwalldetailType0), list(kCzBgwalldetailType1),
                                        list(kCzBgwalldetailType2)};
// The step of 32 matches the mask's two tiles, and three tiles of height take the images from y
// 240 to 288, where the large connections begin.
constexpr Item kCzBgwalldetailTileX[] = {192, 224, 256};
constexpr Item kCzBgwalldetailTileY[] = {240, 240, 240};
// Tied to the wall in the same way as the wall plates: place condition 53, the pair for slot 135
// and a depth one below the wall. The keys after tileLookup come in no fixed order across the
// table, as the place of allowBrush here shows.
constexpr Field kCzBgwalldetail[] = {
    {"id", "CZ_BGWALLDETAIL"},
    {"name", tr("czBackgroundWallDetail")},
    {"description", codes<5, 19>},
    {"sprite", 521},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromBGTileDepth<-1>},
    {"tileLookup", 0},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kCzBgwalldetailPlaceConditionInfo)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"type", list(kCzBgwalldetailType)},
    {"tileX", list(kCzBgwalldetailTileX)},
    {"tileY", list(kCzBgwalldetailTileY)},
};

constexpr Item kCzTowerfloorcrType0[] = {tr("czTowerFloorCrumbleType1"), 899, 0, 189, 0};
constexpr Item kCzTowerfloorcrType1[] = {tr("czTowerFloorCrumbleType2"), 899, 1, 189, 1};
constexpr Item kCzTowerfloorcrType[] = {list(kCzTowerfloorcrType0), list(kCzTowerfloorcrType1)};
// The images are four tiles wide, hence 64 pixels apart. The first starts at x 192, where the last
// small connection ends in the same row.
constexpr Item kCzTowerfloorcrTileX[] = {192, 256};
constexpr Item kCzTowerfloorcrTileY[] = {352, 352};
// Sprite numbers and slots are separate counts: sprite 189 here is not slot 189, which is the
// ledge detail. Slots appear as the second number of a reference pair and as the first member of a
// row in kRecords.
constexpr Field kCzTowerfloorcr[] = {
    {"id", "CZ_TOWERFLOORCR"},
    {"name", tr("czTowerFloorCrumble")},
    {"description", codes<5, 10, 29>},
    {"sprite", 189},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 3},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", 0},
    {"placeCondition", Int{21}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"typeAllowRandom", 1},
    {"type", list(kCzTowerfloorcrType)},
    {"tileX", list(kCzTowerfloorcrTileX)},
    {"tileY", list(kCzTowerfloorcrTileY)},
};

constexpr Item kCzTowerfloorcrbType0[] = {tr("czTowerFloorCrumbleBackType1"), 557, 0, 902, 0};
constexpr Item kCzTowerfloorcrbType1[] = {tr("czTowerFloorCrumbleBackType2"), 557, 1, 902, 1};
constexpr Item kCzTowerfloorcrbType[] = {list(kCzTowerfloorcrbType0), list(kCzTowerfloorcrbType1)};
constexpr Item kCzTowerfloorcrbTileX[] = {288, 288};
// Stacked at one x rather than side by side. The images are one tile high, so the step is 16.
constexpr Item kCzTowerfloorcrbTileY[] = {240, 256};
// tilesOnly is a text where the wall pieces have a list of pairs, so code that walks
// placeConditionInfo has to know which of the two it holds.
constexpr Field kCzTowerfloorcrb[] = {
    {"id", "CZ_TOWERFLOORCRB"},
    {"name", tr("czTowerFloorCrumbleBack")},
    {"description", codes<5, 9, 29>},
    {"sprite", 902},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", 0},
    {"placeCondition", Int{18}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"typeAllowRandom", 1},
    {"type", list(kCzTowerfloorcrbType)},
    {"tileX", list(kCzTowerfloorcrbTileX)},
    {"tileY", list(kCzTowerfloorcrbTileY)},
};

constexpr Item kCzTowerfloorcrfType0[] = {tr("czTowerFloorCrumbleFrontType1"), 722, 0, 682, 0};
constexpr Item kCzTowerfloorcrfType1[] = {tr("czTowerFloorCrumbleFrontType2"), 722, 1, 682, 1};
constexpr Item kCzTowerfloorcrfType[] = {list(kCzTowerfloorcrfType0), list(kCzTowerfloorcrfType1)};
constexpr Item kCzTowerfloorcrfTileX[] = {288, 288};
// Carries on the column at x 288: the back pieces end at y 272, and these two take 32 pixels each
// down to y 336.
constexpr Item kCzTowerfloorcrfTileY[] = {272, 304};
// The three crumbling floor records share a depth of 998 when tileDepth is 1000. This one also has
// the large one's place condition, 21, whereas the back one has 18.
constexpr Field kCzTowerfloorcrf[] = {
    {"id", "CZ_TOWERFLOORCRF"},
    {"name", tr("czTowerFloorCrumbleFront")},
    {"description", codes<5, 10, 29>},
    {"sprite", 682},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", 0},
    {"placeCondition", Int{21}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"typeAllowRandom", 1},
    {"type", list(kCzTowerfloorcrfType)},
    {"tileX", list(kCzTowerfloorcrfTileX)},
    {"tileY", list(kCzTowerfloorcrfTileY)},
};

constexpr Item kCzGearshaftAutotilableHorVer[] = {0, 4};
// The order is shaft, floor end, ceiling end, wall end, so 173 comes before 172. It is the same in
// both lists of all four shaft records, and the cave's light strips follow it too (103, 104, 106,
// 105). A list is stored in the order written, so sorting the pairs by slot would change the
// record.
constexpr Item kCzGearshaftAutotilableWithHorVer0[] = {Int{1}, Int{170}};
constexpr Item kCzGearshaftAutotilableWithHorVer1[] = {Int{1}, Int{171}};
constexpr Item kCzGearshaftAutotilableWithHorVer2[] = {Int{1}, Int{173}};
constexpr Item kCzGearshaftAutotilableWithHorVer3[] = {Int{1}, Int{172}};
constexpr Item kCzGearshaftAutotilableWithHorVer[] = {
    list(kCzGearshaftAutotilableWithHorVer0), list(kCzGearshaftAutotilableWithHorVer1),
    list(kCzGearshaftAutotilableWithHorVer2), list(kCzGearshaftAutotilableWithHorVer3)};
// The same four pairs as above in arrays of their own, so that one key can change without the
// other. The shaft is barred from all four pieces, itself included.
constexpr Item kCzGearshaftCantPlaceOverObjects0[] = {Int{1}, Int{170}};
constexpr Item kCzGearshaftCantPlaceOverObjects1[] = {Int{1}, Int{171}};
constexpr Item kCzGearshaftCantPlaceOverObjects2[] = {Int{1}, Int{173}};
constexpr Item kCzGearshaftCantPlaceOverObjects3[] = {Int{1}, Int{172}};
constexpr Item kCzGearshaftCantPlaceOverObjects[] = {
    list(kCzGearshaftCantPlaceOverObjects0), list(kCzGearshaftCantPlaceOverObjects1),
    list(kCzGearshaftCantPlaceOverObjects2), list(kCzGearshaftCantPlaceOverObjects3)};
// Of the four shaft records this one alone has autotilableHorVer and allowBrush. All four share
// the depth, 991 for a tile depth of 1000.
constexpr Field kCzGearshaft[] = {
    {"id", "CZ_GEARSHAFT"},
    {"name", tr("czGearShaft")},
    {"description", codes<5, 8, 18, 30>},
    {"sprite", 603},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-9>},
    {"tileLookup", -1},
    {"placeCondition", Int{37}},
    {"autotilableHorVer", list(kCzGearshaftAutotilableHorVer)},
    {"autotilableWithHorVer", list(kCzGearshaftAutotilableWithHorVer)},
    {"cantPlaceOverObjects", list(kCzGearshaftCantPlaceOverObjects)},
    {"allowBrush", 1},
};

constexpr Item kCzGearshaftfAutotilableWithHorVer0[] = {Int{1}, Int{170}};
constexpr Item kCzGearshaftfAutotilableWithHorVer1[] = {Int{1}, Int{171}};
constexpr Item kCzGearshaftfAutotilableWithHorVer2[] = {Int{1}, Int{173}};
constexpr Item kCzGearshaftfAutotilableWithHorVer3[] = {Int{1}, Int{172}};
constexpr Item kCzGearshaftfAutotilableWithHorVer[] = {
    list(kCzGearshaftfAutotilableWithHorVer0), list(kCzGearshaftfAutotilableWithHorVer1),
    list(kCzGearshaftfAutotilableWithHorVer2), list(kCzGearshaftfAutotilableWithHorVer3)};
constexpr Item kCzGearshaftfCantPlaceOverObjects0[] = {Int{1}, Int{170}};
constexpr Item kCzGearshaftfCantPlaceOverObjects1[] = {Int{1}, Int{171}};
constexpr Item kCzGearshaftfCantPlaceOverObjects2[] = {Int{1}, Int{173}};
constexpr Item kCzGearshaftfCantPlaceOverObjects3[] = {Int{1}, Int{172}};
constexpr Item kCzGearshaftfCantPlaceOverObjects[] = {
    list(kCzGearshaftfCantPlaceOverObjects0), list(kCzGearshaftfCantPlaceOverObjects1),
    list(kCzGearshaftfCantPlaceOverObjects2), list(kCzGearshaftfCantPlaceOverObjects3)};
// The pairs are written out again under this record's name and not shared with the shaft. A fifth
// shaft piece would therefore need a pair in both lists of each existing record, besides two full
// lists of its own.
constexpr Field kCzGearshaftf[] = {
    {"id", "CZ_GEARSHAFTF"},
    {"name", tr("czGearShaftFloor")},
    {"description", codes<5, 10, 35>},
    {"sprite", 658},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-9>},
    {"tileLookup", -1},
    {"placeCondition", Int{22}},
    {"autotilableWithHorVer", list(kCzGearshaftfAutotilableWithHorVer)},
    {"cantPlaceOverObjects", list(kCzGearshaftfCantPlaceOverObjects)},
};

constexpr Item kCzGearshaftwAutotilableWithHorVer0[] = {Int{1}, Int{170}};
constexpr Item kCzGearshaftwAutotilableWithHorVer1[] = {Int{1}, Int{171}};
constexpr Item kCzGearshaftwAutotilableWithHorVer2[] = {Int{1}, Int{173}};
constexpr Item kCzGearshaftwAutotilableWithHorVer3[] = {Int{1}, Int{172}};
constexpr Item kCzGearshaftwAutotilableWithHorVer[] = {
    list(kCzGearshaftwAutotilableWithHorVer0), list(kCzGearshaftwAutotilableWithHorVer1),
    list(kCzGearshaftwAutotilableWithHorVer2), list(kCzGearshaftwAutotilableWithHorVer3)};
constexpr Item kCzGearshaftwCantPlaceOverObjects0[] = {Int{1}, Int{170}};
constexpr Item kCzGearshaftwCantPlaceOverObjects1[] = {Int{1}, Int{171}};
constexpr Item kCzGearshaftwCantPlaceOverObjects2[] = {Int{1}, Int{173}};
constexpr Item kCzGearshaftwCantPlaceOverObjects3[] = {Int{1}, Int{172}};
constexpr Item kCzGearshaftwCantPlaceOverObjects[] = {
    list(kCzGearshaftwCantPlaceOverObjects0), list(kCzGearshaftwCantPlaceOverObjects1),
    list(kCzGearshaftwCantPlaceOverObjects2), list(kCzGearshaftwCantPlaceOverObjects3)};
// The floor and ceiling ends have one image each; the wall end has one per side, with left as
// frame 0 of both the icon and the placed sprite.
constexpr Item kCzGearshaftwType0[] = {tr("left"), 964, 0, 955, 0};
constexpr Item kCzGearshaftwType1[] = {tr("right"), 964, 1, 955, 1};
constexpr Item kCzGearshaftwType[] = {list(kCzGearshaftwType0), list(kCzGearshaftwType1)};
// Place condition 43 stands in the two records that hold both walls as variants, this one and the
// tower wall gear. Wall details that are split into a left and a right record have 45 and 44
// instead.
constexpr Field kCzGearshaftw[] = {
    {"id", "CZ_GEARSHAFTW"},
    {"name", tr("czGearShaftWall")},
    {"description", codes<5, 12, 35>},
    {"sprite", 955},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-9>},
    {"tileLookup", -1},
    {"placeCondition", Int{43}},
    {"autotilableWithHorVer", list(kCzGearshaftwAutotilableWithHorVer)},
    {"cantPlaceOverObjects", list(kCzGearshaftwCantPlaceOverObjects)},
    {"type", list(kCzGearshaftwType)},
};

constexpr Item kCzGearshaftcAutotilableWithHorVer0[] = {Int{1}, Int{170}};
constexpr Item kCzGearshaftcAutotilableWithHorVer1[] = {Int{1}, Int{171}};
constexpr Item kCzGearshaftcAutotilableWithHorVer2[] = {Int{1}, Int{173}};
constexpr Item kCzGearshaftcAutotilableWithHorVer3[] = {Int{1}, Int{172}};
constexpr Item kCzGearshaftcAutotilableWithHorVer[] = {
    list(kCzGearshaftcAutotilableWithHorVer0), list(kCzGearshaftcAutotilableWithHorVer1),
    list(kCzGearshaftcAutotilableWithHorVer2), list(kCzGearshaftcAutotilableWithHorVer3)};
constexpr Item kCzGearshaftcCantPlaceOverObjects0[] = {Int{1}, Int{170}};
constexpr Item kCzGearshaftcCantPlaceOverObjects1[] = {Int{1}, Int{171}};
constexpr Item kCzGearshaftcCantPlaceOverObjects2[] = {Int{1}, Int{173}};
constexpr Item kCzGearshaftcCantPlaceOverObjects3[] = {Int{1}, Int{172}};
constexpr Item kCzGearshaftcCantPlaceOverObjects[] = {
    list(kCzGearshaftcCantPlaceOverObjects0), list(kCzGearshaftcCantPlaceOverObjects1),
    list(kCzGearshaftcCantPlaceOverObjects2), list(kCzGearshaftcCantPlaceOverObjects3)};
// Two tiles high like the shaft itself, against three for the floor end. Place condition 32 is the
// one the pillar's ceiling end has as well.
constexpr Field kCzGearshaftc[] = {
    {"id", "CZ_GEARSHAFTC"},
    {"name", tr("czGearShaftCeiling")},
    {"description", codes<5, 14, 35>},
    {"sprite", 704},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-9>},
    {"tileLookup", -1},
    {"placeCondition", Int{32}},
    {"autotilableWithHorVer", list(kCzGearshaftcAutotilableWithHorVer)},
    {"cantPlaceOverObjects", list(kCzGearshaftcCantPlaceOverObjects)},
};

constexpr Item kCzMechfloordetaillType0[] = {tr("czMechanicalFloorDetailLargeType1"), 371, 0, 79, 0};
constexpr Item kCzMechfloordetaillType1[] = {tr("czMechanicalFloorDetailLargeType2"), 371, 1, 79, 1};
constexpr Item kCzMechfloordetaillType[] = {list(kCzMechfloordetaillType0), list(kCzMechfloordetaillType1)};
constexpr Item kCzMechfloordetaillTileX[] = {320, 320};
// The images are two tiles high, so the step is 32. Their four tiles of width reach from x 320 to
// 384, where the column of wall and ceiling details starts.
constexpr Item kCzMechfloordetaillTileY[] = {272, 304};
// Place condition 20 occurs in this record alone. The narrow floor detail that follows has 21, so
// the number cannot be carried over between the two sizes.
constexpr Field kCzMechfloordetaill[] = {
    {"id", "CZ_MECHFLOORDETAILL"},
    {"name", tr("czMechanicalFloorDetailLarge")},
    {"description", codes<5, 9, 30>},
    {"sprite", 79},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 2},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", 0},
    {"placeCondition", Int{20}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"typeAllowRandom", 1},
    {"type", list(kCzMechfloordetaillType)},
    {"tileX", list(kCzMechfloordetaillTileX)},
    {"tileY", list(kCzMechfloordetaillTileY)},
};

constexpr Item kCzMechfloordetailsType0[] = {tr("czMechanicalFloorDetailSmallType1"), 882, 0, 710, 0};
constexpr Item kCzMechfloordetailsType1[] = {tr("czMechanicalFloorDetailSmallType2"), 882, 1, 710, 1};
constexpr Item kCzMechfloordetailsType[] = {list(kCzMechfloordetailsType0), list(kCzMechfloordetailsType1)};
// One tile wide and three high, which gives offsets of 0 and -48 at a tile size of 16. Unlike the
// large floor detail it has no sheet positions, hence the -1 in tileLookup.
constexpr Field kCzMechfloordetails[] = {
    {"id", "CZ_MECHFLOORDETAILS"},
    {"name", tr("czMechanicalFloorDetailSmall")},
    {"description", codes<5, 9, 30>},
    {"sprite", 710},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 3},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", -1},
    {"placeCondition", Int{21}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"typeAllowRandom", 1},
    {"type", list(kCzMechfloordetailsType)},
};

constexpr Item kCzMechwalldetaillType0[] = {tr("czMechanicalWallDetailLeftType1"), 58, 0, 920, 0};
constexpr Item kCzMechwalldetaillType1[] = {tr("czMechanicalWallDetailLeftType2"), 58, 1, 920, 1};
constexpr Item kCzMechwalldetaillType[] = {list(kCzMechwalldetaillType0), list(kCzMechwalldetaillType1)};
constexpr Item kCzMechwalldetaillTileX[] = {384, 384};
// The column at x 384 holds six images of 32 pixels each: the ceiling details from y 160, the left
// wall from 224 and the right wall from 288, ending at 352.
constexpr Item kCzMechwalldetaillTileY[] = {224, 256};
// Left has place condition 45 and right has 44, in this pair and in the two tower pairs further
// down. The higher number belongs to the left side, which is easily typed the wrong way round.
constexpr Field kCzMechwalldetaill[] = {
    {"id", "CZ_MECHWALLDETAILL"},
    {"name", tr("czMechanicalWallDetailLeft")},
    {"description", codes<5, 12, 30>},
    {"sprite", 920},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", 0},
    {"placeCondition", Int{45}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"typeAllowRandom", 1},
    {"type", list(kCzMechwalldetaillType)},
    {"tileX", list(kCzMechwalldetaillTileX)},
    {"tileY", list(kCzMechwalldetaillTileY)},
};

constexpr Item kCzMechwalldetailrType0[] = {tr("czMechanicalWallDetailRightType1"), 291, 0, 133, 0};
constexpr Item kCzMechwalldetailrType1[] = {tr("czMechanicalWallDetailRightType2"), 291, 1, 133, 1};
constexpr Item kCzMechwalldetailrType[] = {list(kCzMechwalldetailrType0), list(kCzMechwalldetailrType1)};
constexpr Item kCzMechwalldetailrTileX[] = {384, 384};
constexpr Item kCzMechwalldetailrTileY[] = {288, 320};
// Repeats the left record with its own texts, sprites, icon and positions, and with 44 as place
// condition. Whatever else changes in one of the two has to be changed in the other to keep them a
// pair.
constexpr Field kCzMechwalldetailr[] = {
    {"id", "CZ_MECHWALLDETAILR"},
    {"name", tr("czMechanicalWallDetailRight")},
    {"description", codes<5, 12, 30>},
    {"sprite", 133},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", 0},
    {"placeCondition", Int{44}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"typeAllowRandom", 1},
    {"type", list(kCzMechwalldetailrType)},
    {"tileX", list(kCzMechwalldetailrTileX)},
    {"tileY", list(kCzMechwalldetailrTileY)},
};

constexpr Item kCzMechceilingdetailType0[] = {tr("czMechanicalCeilingDetailType1"), 926, 0, 893, 0};
constexpr Item kCzMechceilingdetailType1[] = {tr("czMechanicalCeilingDetailType2"), 926, 1, 893, 1};
constexpr Item kCzMechceilingdetailType[] = {list(kCzMechceilingdetailType0),
                                             list(kCzMechceilingdetailType1)};
constexpr Item kCzMechceilingdetailTileX[] = {384, 384};
constexpr Item kCzMechceilingdetailTileY[] = {160, 192};
// Code 14 and place condition 32 go together here as they do in the ceiling ends of the pillar and
// the gear shaft.
constexpr Field kCzMechceilingdetail[] = {
    {"id", "CZ_MECHCEILINGDETAIL"},
    {"name", tr("czMechanicalCeilingDetail")},
    {"description", codes<5, 14, 30>},
    {"sprite", 893},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", 0},
    {"placeCondition", Int{32}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"typeAllowRandom", 1},
    {"type", list(kCzMechceilingdetailType)},
    {"tileX", list(kCzMechceilingdetailTileX)},
    {"tileY", list(kCzMechceilingdetailTileY)},
};

// Has the mask, depth and place condition of the tower's front gear in slot 148. The differences
// are its texts and sprite, code 30 in place of 29, and the added tilesOnly.
constexpr Field kCzMechfloorgearf[] = {
    {"id", "CZ_MECHFLOORGEARF"},
    {"name", tr("czMechanicalFloorGearFront")},
    {"description", codes<5, 10, 30>},
    {"sprite", 87},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"tileLookup", -1},
    {"placeCondition", Int{21}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
};

// Stands to the back gear in slot 149 as the front one above does to slot 148, with tilesOnly
// added here too.
constexpr Field kCzMechfloorgearb[] = {
    {"id", "CZ_MECHFLOORGEARB"},
    {"name", tr("czMechanicalFloorGearBack")},
    {"description", codes<5, 9, 30>},
    {"sprite", 478},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-3>},
    {"tileLookup", -1},
    {"placeCondition", Int{18}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
};

constexpr Item kCzMechplatedarklType0[] = {tr("czMechanicalDarkPlateLargeType1"), 530, 0, 867, 0};
constexpr Item kCzMechplatedarklType1[] = {tr("czMechanicalDarkPlateLargeType2"), 530, 1, 867, 1};
constexpr Item kCzMechplatedarklType[] = {list(kCzMechplatedarklType0), list(kCzMechplatedarklType1)};
// Side by side, 32 pixels each, from x 320 to 384. They lie directly below the large floor
// details, which end at y 336.
constexpr Item kCzMechplatedarklTileX[] = {320, 352};
constexpr Item kCzMechplatedarklTileY[] = {336, 336};
// Both dark plates come from the sheet, while the light mechanical plates in 146 and 147 have no
// positions and a tileLookup of -1. Depth and place condition are the same for dark and light.
constexpr Field kCzMechplatedarkl[] = {
    {"id", "CZ_MECHPLATEDARKL"},
    {"name", tr("czMechanicalDarkPlateLarge")},
    {"description", codes<5, 18, 30>},
    {"sprite", 867},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-5>},
    {"tileLookup", 0},
    {"allowBrush", 1},
    {"placeCondition", Int{37}},
    {"typeAllowRandom", 1},
    {"type", list(kCzMechplatedarklType)},
    {"tileX", list(kCzMechplatedarklTileX)},
    {"tileY", list(kCzMechplatedarklTileY)},
};

constexpr Item kCzMechplatedarksType0[] = {tr("czMechanicalDarkPlateSmallType1"), 563, 0, 876, 0};
constexpr Item kCzMechplatedarksType1[] = {tr("czMechanicalDarkPlateSmallType2"), 563, 1, 876, 1};
constexpr Item kCzMechplatedarksType[] = {list(kCzMechplatedarksType0), list(kCzMechplatedarksType1)};
// One tile each, so 16 apart, filling x 288 to 320 just before the large dark plates in the same
// row.
constexpr Item kCzMechplatedarksTileX[] = {288, 304};
constexpr Item kCzMechplatedarksTileY[] = {336, 336};
constexpr Field kCzMechplatedarks[] = {
    {"id", "CZ_MECHPLATEDARKS"},
    {"name", tr("czMechanicalDarkPlateSmall")},
    {"description", codes<5, 18, 30>},
    {"sprite", 876},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-5>},
    {"tileLookup", 0},
    {"allowBrush", 1},
    {"placeCondition", Int{37}},
    {"typeAllowRandom", 1},
    {"type", list(kCzMechplatedarksType)},
    {"tileX", list(kCzMechplatedarksTileX)},
    {"tileY", list(kCzMechplatedarksTileY)},
};

constexpr Item kCzMechplategType0[] = {tr("czMechanicalPlateGiantType1"), 919, 0, 140, 0};
constexpr Item kCzMechplategType1[] = {tr("czMechanicalPlateGiantType2"), 919, 1, 140, 1};
constexpr Item kCzMechplategType2[] = {tr("czMechanicalPlateGiantType3"), 919, 2, 140, 2};
constexpr Item kCzMechplategType3[] = {tr("czMechanicalPlateGiantType4"), 919, 3, 140, 3};
// The number of variants is the length of this list; no other field states it. Without sheet
// positions there is no second list to keep in step when one is added.
constexpr Item kCzMechplategType[] = {list(kCzMechplategType0), list(kCzMechplategType1),
                                      list(kCzMechplategType2), list(kCzMechplategType3)};
// Three tiles each way, so X moves by one tile after rounding down and Y by three: -16 and -48 at
// a tile size of 16. The greater size does not change the depth, which stays that of the other
// plates.
constexpr Field kCzMechplateg[] = {
    {"id", "CZ_MECHPLATEG"},
    {"name", tr("czMechanicalPlateGiant")},
    {"description", codes<5, 18, 30>},
    {"sprite", 140},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-5>},
    {"tileLookup", -1},
    {"allowBrush", 1},
    {"placeCondition", Int{37}},
    {"typeAllowRandom", 1},
    {"type", list(kCzMechplategType)},
};

constexpr Item kCzTowerwalldetaillType0[] = {tr("czTowerWallDetailLeftType1"), 601, 0, 762, 0};
constexpr Item kCzTowerwalldetaillType1[] = {tr("czTowerWallDetailLeftType2"), 601, 1, 762, 1};
constexpr Item kCzTowerwalldetaillType[] = {list(kCzTowerwalldetaillType0), list(kCzTowerwalldetaillType1)};
// One tile of width each: 0 and 16 here, 32 and 48 for the right wall, all at y 448. That is the
// row below the pillar's images, which start at 432 and are one tile high.
constexpr Item kCzTowerwalldetaillTileX[] = {0, 16};
constexpr Item kCzTowerwalldetaillTileY[] = {448, 448};
// Built like the mechanical wall detail in slot 176 but one tile wide, so its X offset is 0. Code
// 29 stands where the mechanical pieces have 30.
constexpr Field kCzTowerwalldetaill[] = {
    {"id", "CZ_TOWERWALLDETAILL"},
    {"name", tr("czTowerWallDetailLeft")},
    {"description", codes<5, 12, 29>},
    {"sprite", 762},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", 0},
    {"placeCondition", Int{45}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"typeAllowRandom", 1},
    {"type", list(kCzTowerwalldetaillType)},
    {"tileX", list(kCzTowerwalldetaillTileX)},
    {"tileY", list(kCzTowerwalldetaillTileY)},
};

constexpr Item kCzTowerwalldetailrType0[] = {tr("czTowerWallDetailRightType1"), 171, 0, 954, 0};
constexpr Item kCzTowerwalldetailrType1[] = {tr("czTowerWallDetailRightType2"), 171, 1, 954, 1};
constexpr Item kCzTowerwalldetailrType[] = {list(kCzTowerwalldetailrType0), list(kCzTowerwalldetailrType1)};
constexpr Item kCzTowerwalldetailrTileX[] = {32, 48};
constexpr Item kCzTowerwalldetailrTileY[] = {448, 448};
// With a width of one tile the X offset is 0 for both walls, so the side shows in the sprite, the
// texts and the place condition but not in the offsets.
constexpr Field kCzTowerwalldetailr[] = {
    {"id", "CZ_TOWERWALLDETAILR"},
    {"name", tr("czTowerWallDetailRight")},
    {"description", codes<5, 12, 29>},
    {"sprite", 954},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", 0},
    {"placeCondition", Int{44}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"typeAllowRandom", 1},
    {"type", list(kCzTowerwalldetailrType)},
    {"tileX", list(kCzTowerwalldetailrTileX)},
    {"tileY", list(kCzTowerwalldetailrTileY)},
};

constexpr Item kCzTowerceilingdetailType0[] = {tr("czTowerCeilingDetailType1"), 295, 0, 605, 0};
constexpr Item kCzTowerceilingdetailType1[] = {tr("czTowerCeilingDetailType2"), 295, 1, 605, 1};
constexpr Item kCzTowerceilingdetailType[] = {list(kCzTowerceilingdetailType0),
                                              list(kCzTowerceilingdetailType1)};
// Follows the pillar's ceiling end on the row at y 432: that one takes x 224 to 256, these two
// reach on to 320.
constexpr Item kCzTowerceilingdetailTileX[] = {256, 288};
constexpr Item kCzTowerceilingdetailTileY[] = {432, 432};
// Has the mask, depth and place condition of the mechanical ceiling detail in slot 178; texts,
// sprites, positions and the last code set it apart.
constexpr Field kCzTowerceilingdetail[] = {
    {"id", "CZ_TOWERCEILINGDETAIL"},
    {"name", tr("czTowerCeilingDetail")},
    {"description", codes<5, 14, 29>},
    {"sprite", 605},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", 0},
    {"placeCondition", Int{32}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"typeAllowRandom", 1},
    {"type", list(kCzTowerceilingdetailType)},
    {"tileX", list(kCzTowerceilingdetailTileX)},
    {"tileY", list(kCzTowerceilingdetailTileY)},
};

constexpr Item kCzTowermechfloordetailfType0[] = {tr("czTowerMechFloorDetailFrontType1"), 705, 0, 240, 0};
constexpr Item kCzTowermechfloordetailfType1[] = {tr("czTowerMechFloorDetailFrontType2"), 705, 1, 240, 1};
constexpr Item kCzTowermechfloordetailfType[] = {list(kCzTowermechfloordetailfType0),
                                                 list(kCzTowermechfloordetailfType1)};
// The one record with place condition 23; the other front pieces have 21. It is four tiles high,
// which makes the Y offset -64 at a tile size of 16.
constexpr Field kCzTowermechfloordetailf[] = {
    {"id", "CZ_TOWERMECHFLOORDETAILF"},
    {"name", tr("czTowerMechFloorDetailFront")},
    {"description", codes<5, 10, 29>},
    {"sprite", 240},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", -1},
    {"placeCondition", Int{23}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"typeAllowRandom", 1},
    {"type", list(kCzTowermechfloordetailfType)},
};

constexpr Item kCzTowermechfloordetailbType0[] = {tr("czTowerMechFloorDetailBackType1"), 106, 0, 255, 0};
constexpr Item kCzTowermechfloordetailbType1[] = {tr("czTowerMechFloorDetailBackType2"), 106, 1, 255, 1};
constexpr Item kCzTowermechfloordetailbType[] = {list(kCzTowermechfloordetailbType0),
                                                 list(kCzTowermechfloordetailbType1)};
// Half as high as the front piece, and with the 18 that back pieces have whether they are one or
// two tiles high.
constexpr Field kCzTowermechfloordetailb[] = {
    {"id", "CZ_TOWERMECHFLOORDETAILB"},
    {"name", tr("czTowerMechFloorDetailBack")},
    {"description", codes<5, 9, 29>},
    {"sprite", 255},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", -1},
    {"placeCondition", Int{18}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"typeAllowRandom", 1},
    {"type", list(kCzTowermechfloordetailbType)},
};

constexpr Item kCzTowermechledgedetailType0[] = {tr("left"), 907, 0, 861, 0};
constexpr Item kCzTowermechledgedetailType1[] = {tr("right"), 907, 1, 861, 1};
constexpr Item kCzTowermechledgedetailType[] = {list(kCzTowermechledgedetailType0),
                                                list(kCzTowermechledgedetailType1)};
// One below the tile depth, 999 for 1000, a step that no other record in this table uses. As the
// variants are sides, there is neither typeAllowRandom nor allowBrush.
constexpr Field kCzTowermechledgedetail[] = {
    {"id", "CZ_TOWERMECHLEDGEDETAIL"},
    {"name", tr("czTowerMechLedgeDetail")},
    {"description", codes<5, 10, 29>},
    {"sprite", 861},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-1>},
    {"tileLookup", -1},
    {"placeCondition", Int{21}},
    {"placeConditionInfo", "tilesOnly"},
    {"type", list(kCzTowermechledgedetailType)},
};

constexpr Item kCzTowermechwalldetaillType0[] = {tr("czTowerMechWallDetailLeftType1"), 561, 0, 434, 0};
constexpr Item kCzTowermechwalldetaillType1[] = {tr("czTowerMechWallDetailLeftType2"), 561, 1, 434, 1};
constexpr Item kCzTowermechwalldetaillType[] = {list(kCzTowermechwalldetaillType0),
                                                list(kCzTowermechwalldetaillType1)};
// Three by three tiles, larger than the other wall details, but at the same depth of 998 for a
// tile depth of 1000 and with the same place condition for the left side.
constexpr Field kCzTowermechwalldetaill[] = {
    {"id", "CZ_TOWERMECHWALLDETAILL"},
    {"name", tr("czTowerMechWallDetailLeft")},
    {"description", codes<5, 12, 29>},
    {"sprite", 434},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", -1},
    {"placeCondition", Int{45}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"typeAllowRandom", 1},
    {"type", list(kCzTowermechwalldetaillType)},
};

constexpr Item kCzTowermechwalldetailrType0[] = {tr("czTowerMechWallDetailRightType1"), 934, 0, 7, 0};
constexpr Item kCzTowermechwalldetailrType1[] = {tr("czTowerMechWallDetailRightType2"), 934, 1, 7, 1};
constexpr Item kCzTowermechwalldetailrType[] = {list(kCzTowermechwalldetailrType0),
                                                list(kCzTowermechwalldetailrType1)};
// The 7 is an ordinary sprite number. It stands in the sprite field and again as the fourth member
// of both variants, and the three must agree.
constexpr Field kCzTowermechwalldetailr[] = {
    {"id", "CZ_TOWERMECHWALLDETAILR"},
    {"name", tr("czTowerMechWallDetailRight")},
    {"description", codes<5, 12, 29>},
    {"sprite", 7},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", -1},
    {"placeCondition", Int{44}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"typeAllowRandom", 1},
    {"type", list(kCzTowermechwalldetailrType)},
};

constexpr Item kCzTowermechceilingdetailType0[] = {tr("czTowerMechCeilingDetailType1"), 470, 0, 684, 0};
constexpr Item kCzTowermechceilingdetailType1[] = {tr("czTowerMechCeilingDetailType2"), 470, 1, 684, 1};
constexpr Item kCzTowermechceilingdetailType[] = {list(kCzTowermechceilingdetailType0),
                                                  list(kCzTowermechceilingdetailType1)};
// For ceiling pieces the place condition goes with the width of the mask: 31 for the gear of one
// tile, 32 for those two tiles wide, 33 for this one with three. Widening such a piece therefore
// touches the condition as well as the offsets.
constexpr Field kCzTowermechceilingdetail[] = {
    {"id", "CZ_TOWERMECHCEILINGDETAIL"},
    {"name", tr("czTowerMechCeilingDetail")},
    {"description", codes<5, 14, 29>},
    {"sprite", 684},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", -1},
    {"placeCondition", Int{33}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"typeAllowRandom", 1},
    {"type", list(kCzTowermechceilingdetailType)},
};

constexpr Item kCzTowermechcornerdetailType0[] = {tr("left"), 898, 0, 969, 0};
constexpr Item kCzTowermechcornerdetailType1[] = {tr("right"), 898, 1, 969, 1};
constexpr Item kCzTowermechcornerdetailType[] = {list(kCzTowermechcornerdetailType0),
                                                 list(kCzTowermechcornerdetailType1)};
// Counts as a ceiling piece, with code 14 and the 32 that goes with a width of two tiles. Its
// variants are the two corners, so it has no typeAllowRandom.
constexpr Field kCzTowermechcornerdetail[] = {
    {"id", "CZ_TOWERMECHCORNERDETAIL"},
    {"name", tr("czTowerMechCornerDetail")},
    {"description", codes<5, 14, 29>},
    {"sprite", 969},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"tileLookup", -1},
    {"placeCondition", Int{32}},
    {"placeConditionInfo", "tilesOnly"},
    {"type", list(kCzTowermechcornerdetailType)},
};

// The smallest ceiling piece and the one record with place condition 31. Its depth is that of the
// floor gears, 997 for a tile depth of 1000, one below the ceiling details.
constexpr Field kCzTowerceilinggear[] = {
    {"id", "CZ_TOWERCEILINGGEAR"},
    {"name", tr("czTowerCeilingGear")},
    {"description", codes<5, 14, 29>},
    {"sprite", 854},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-3>},
    {"tileLookup", -1},
    {"placeCondition", Int{31}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
};

constexpr Item kCzTowerwallgearType0[] = {tr("left"), 692, 0, 366, 0};
constexpr Item kCzTowerwallgearType1[] = {tr("right"), 692, 1, 366, 1};
constexpr Item kCzTowerwallgearType[] = {list(kCzTowerwallgearType0), list(kCzTowerwallgearType1)};
// The one record with left and right variants that still has allowBrush. It covers both walls,
// hence place condition 43 and not the 44 or 45 of a single side.
constexpr Field kCzTowerwallgear[] = {
    {"id", "CZ_TOWERWALLGEAR"},
    {"name", tr("czTowerWallGear")},
    {"description", codes<5, 12, 29>},
    {"sprite", 366},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-3>},
    {"tileLookup", -1},
    {"placeCondition", Int{43}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"type", list(kCzTowerwallgearType)},
};

// The depth is a bare -100 and not counted from a layer, so it stays the same when the layer
// depths change. Place condition 36 occurs in this record alone.
constexpr Field kCzFggear[] = {
    {"id", "CZ_FGGEAR"},
    {"name", tr("czForegroundGear")},
    {"description", codes<5, 18, 30>},
    {"sprite", 554},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 3},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", -100},
    {"tileLookup", -1},
    {"allowBrush", 1},
    {"placeCondition", Int{36}},
};

// Five tiles high, one less than the clock pointer in slot 150, so its Y offset is -80 at a tile
// size of 16 where the other has -96.
constexpr Field kCzFgclockpointer[] = {
    {"id", "CZ_FGCLOCKPOINTER"},
    {"name", tr("czForegroundClockPointer")},
    {"description", codes<5, 18, 30>},
    {"sprite", 553},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 5},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -5 * TileH},
    {"depth", -100},
    {"tileLookup", -1},
    {"verDirection", -1},
    {"allowBrush", 1},
};

// Name and description are bare texts without tr or codes, so they stay the same in any language.
// The Y offset comes from the height of sprite 415 and not from the 25 tiles of the mask; the
// number repeats the sprite field, and both must change together. X keeps to the usual rule, half
// of 18 tiles. The depth is 1200 for a background depth of 1100.
constexpr Field kCzBossbg[] = {
    {"id", "CZ_BOSSBG"},
    {"name", "Boss background"},
    {"description", "N/A"},
    {"sprite", 415},
    {"imgIndex", 0},
    {"maskWidth", 18},
    {"maskHeight", 25},
    {"maskOriginXOffset", -9 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<415>},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", -1},
};

// The rows stand in the order in which the records are made, which is not the order of the slots:
// 156 is followed by 159, and the foreground pieces come after 195, first the gear in 158 and then
// the clock pointer in 157, with the backdrop last. The number in each row decides where a record
// goes, so the position in this list must not be used as a slot. All 62 slots from 135 to 196
// occur once; a number given twice would leave another slot without its record.
constexpr Record kRecords[] = {{135, kCzBgwall},
                               {136, kCzBgwallSlopeRight},
                               {137, kCzBgwallSlopeLeft},
                               {138, kCzBgwallSlopeUpRight},
                               {139, kCzBgwallSlopeUpLeft},
                               {140, kCzBgwallplatel},
                               {141, kCzBgwallplates},
                               {142, kCzBggearl},
                               {143, kCzBggears},
                               {144, kCzStoneplatel},
                               {145, kCzStoneplates},
                               {146, kCzMechplatel},
                               {147, kCzMechplates},
                               {148, kCzFloorgearf},
                               {149, kCzFloorgearb},
                               {150, kCzClockpointer},
                               {151, kCzChain},
                               {152, kCzChainweight},
                               {153, kCzRailsL},
                               {154, kCzRailsS},
                               {155, kCzRailm},
                               {156, kCzRailsl},
                               {159, kCzBgwalltower},
                               {160, kCzTowerwallpillar},
                               {161, kCzTowerwallpillarf},
                               {162, kCzTowerwallpillarc},
                               {163, kCzBgwallarch},
                               {164, kCzBgwallconnl},
                               {165, kCzBgwallconns},
                               {166, kCzBgwalldetail},
                               {167, kCzTowerfloorcr},
                               {168, kCzTowerfloorcrb},
                               {169, kCzTowerfloorcrf},
                               {170, kCzGearshaft},
                               {171, kCzGearshaftf},
                               {172, kCzGearshaftw},
                               {173, kCzGearshaftc},
                               {174, kCzMechfloordetaill},
                               {175, kCzMechfloordetails},
                               {176, kCzMechwalldetaill},
                               {177, kCzMechwalldetailr},
                               {178, kCzMechceilingdetail},
                               {179, kCzMechfloorgearf},
                               {180, kCzMechfloorgearb},
                               {181, kCzMechplatedarkl},
                               {182, kCzMechplatedarks},
                               {183, kCzMechplateg},
                               {184, kCzTowerwalldetaill},
                               {185, kCzTowerwalldetailr},
                               {186, kCzTowerceilingdetail},
                               {187, kCzTowermechfloordetailf},
                               {188, kCzTowermechfloordetailb},
                               {189, kCzTowermechledgedetail},
                               {190, kCzTowermechwalldetaill},
                               {191, kCzTowermechwalldetailr},
                               {192, kCzTowermechceilingdetail},
                               {193, kCzTowermechcornerdetail},
                               {194, kCzTowerceilinggear},
                               {195, kCzTowerwallgear},
                               {158, kCzFggear},
                               {157, kCzFgclockpointer},
                               {196, kCzBossbg}};

}  // namespace

namespace tables {
// Gives a view and not a copy. kRecords lives as long as the program, so the span stays valid
// after the call and needs no build to have run first.
std::span<const Record> vazazidorRecords() { return kRecords; }
}  // namespace tables

// Writes each row to its slot in the shared catalogue, working out tile sizes, depths and texts as
// they are at that moment. Whatever those values depend on, translations and description pieces
// included, has to be set before this runs; changes made afterwards are not seen until it runs
// again.
void initBGFGTilesVazazidor() { storeRecords(assetCatalogue.BGFGTilePropertiesMap, kRecords); }

}  // namespace morvick
