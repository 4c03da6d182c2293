// The spire's background and foreground pieces: the background wall and its
// slopes, windows, floor and wall cracks, ruby floors and ceilings, plates,
// light strips, the background pillar, rails, the floor arch and the boss
// room's backdrop, corners, floors and fillers.
#include "editor/catalogue/tables/bgfg_table_rows.h"

#include "editor/catalogue/tables/bgfg_tables.h"

namespace morvick {
namespace {

using namespace tables;

// The second number of each pair matches a slot in kRecords: 225 is the wall and 226 to 229 are
// its four slopes. All five pieces list all five slots, themselves included, so the rule reads the
// same whichever piece is already there. A sixth piece in the group would need a row in each of
// these lists.
constexpr Item kPnBgwallCantPlaceOverObjects0[] = {Int{1}, Int{225}};
constexpr Item kPnBgwallCantPlaceOverObjects1[] = {Int{1}, Int{226}};
constexpr Item kPnBgwallCantPlaceOverObjects2[] = {Int{1}, Int{227}};
constexpr Item kPnBgwallCantPlaceOverObjects3[] = {Int{1}, Int{228}};
constexpr Item kPnBgwallCantPlaceOverObjects4[] = {Int{1}, Int{229}};
constexpr Item kPnBgwallCantPlaceOverObjects[] = {
    list(kPnBgwallCantPlaceOverObjects0), list(kPnBgwallCantPlaceOverObjects1),
    list(kPnBgwallCantPlaceOverObjects2), list(kPnBgwallCantPlaceOverObjects3),
    list(kPnBgwallCantPlaceOverObjects4)};
// The same five slots appear again under another key. The two lists are separate arrays, so taking
// a slot out of one leaves the other rule as it was.
constexpr Item kPnBgwallAutotilableWith0[] = {Int{1}, Int{225}};
constexpr Item kPnBgwallAutotilableWith1[] = {Int{1}, Int{226}};
constexpr Item kPnBgwallAutotilableWith2[] = {Int{1}, Int{227}};
constexpr Item kPnBgwallAutotilableWith3[] = {Int{1}, Int{228}};
constexpr Item kPnBgwallAutotilableWith4[] = {Int{1}, Int{229}};
constexpr Item kPnBgwallAutotilableWith[] = {list(kPnBgwallAutotilableWith0), list(kPnBgwallAutotilableWith1),
                                             list(kPnBgwallAutotilableWith2), list(kPnBgwallAutotilableWith3),
                                             list(kPnBgwallAutotilableWith4)};
// This is the one record with autotilable set and the one with tileLookup 3, and it gives no tileX
// or tileY, unlike the slopes with their fixed tile block. spritePreview stands between sprite and
// imgIndex, so eleven keys run up to depth here where the other records have ten. Code that relies
// on key positions would read this record wrongly.
constexpr Field kPnBgwall[] = {
    {"id", "PN_BGWALL"},
    {"name", tr("pnBackgroundWallTile")},
    {"description", codes<1>},
    {"sprite", 486},
    {"spritePreview", 527},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", list(kPnBgwallCantPlaceOverObjects)},
    {"tileLookup", 3},
    {"autotilable", 1},
    {"autotilableWith", list(kPnBgwallAutotilableWith)},
    {"isBackgroundTile", 1},
};

// These rows repeat the wall's list rather than share it. When the group changes, edit all five
// copies together, or one piece will allow an overlap that its neighbour forbids.
constexpr Item kPnBgwallSlopeRightCantPlaceOverObjects0[] = {Int{1}, Int{225}};
constexpr Item kPnBgwallSlopeRightCantPlaceOverObjects1[] = {Int{1}, Int{226}};
constexpr Item kPnBgwallSlopeRightCantPlaceOverObjects2[] = {Int{1}, Int{227}};
constexpr Item kPnBgwallSlopeRightCantPlaceOverObjects3[] = {Int{1}, Int{228}};
constexpr Item kPnBgwallSlopeRightCantPlaceOverObjects4[] = {Int{1}, Int{229}};
constexpr Item kPnBgwallSlopeRightCantPlaceOverObjects[] = {
    list(kPnBgwallSlopeRightCantPlaceOverObjects0), list(kPnBgwallSlopeRightCantPlaceOverObjects1),
    list(kPnBgwallSlopeRightCantPlaceOverObjects2), list(kPnBgwallSlopeRightCantPlaceOverObjects3),
    list(kPnBgwallSlopeRightCantPlaceOverObjects4)};
// Only the wall's slot 225 is listed, not the whole group: the wall is the piece marked
// autotilable, while the slopes have fixed tiles.
constexpr Item kPnBgwallSlopeRightAutotileSurrounding0[] = {Int{1}, Int{225}};
constexpr Item kPnBgwallSlopeRightAutotileSurrounding[] = {list(kPnBgwallSlopeRightAutotileSurrounding0)};
// The x offset is 0 although the mask is two tiles wide, so the origin is the bottom-left corner.
// Other two-wide pieces in this table use -TileW, so an offset copied from one of them would shift
// the slope a whole tile to the left. Only the four slopes set addEntryForEachTile, and each has a
// mask of 2 * 2 = 4 tiles.
constexpr Field kPnBgwallSlopeRight[] = {
    {"id", "PN_BGWALL_SLOPE_RIGHT"},
    {"name", tr("pnBackgroundWallSlopeRight")},
    {"description", codes<2>},
    {"sprite", 488},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", list(kPnBgwallSlopeRightCantPlaceOverObjects)},
    {"tileLookup", 0},
    {"tileX", 288},
    {"tileY", 96},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kPnBgwallSlopeRightAutotileSurrounding)},
    {"isBackgroundTile", 1},
};

// The group rule again, here for slot 227. The piece's own number is the third row, and it must
// stay in the list for the piece to be covered against itself.
constexpr Item kPnBgwallSlopeLeftCantPlaceOverObjects0[] = {Int{1}, Int{225}};
constexpr Item kPnBgwallSlopeLeftCantPlaceOverObjects1[] = {Int{1}, Int{226}};
constexpr Item kPnBgwallSlopeLeftCantPlaceOverObjects2[] = {Int{1}, Int{227}};
constexpr Item kPnBgwallSlopeLeftCantPlaceOverObjects3[] = {Int{1}, Int{228}};
constexpr Item kPnBgwallSlopeLeftCantPlaceOverObjects4[] = {Int{1}, Int{229}};
constexpr Item kPnBgwallSlopeLeftCantPlaceOverObjects[] = {
    list(kPnBgwallSlopeLeftCantPlaceOverObjects0), list(kPnBgwallSlopeLeftCantPlaceOverObjects1),
    list(kPnBgwallSlopeLeftCantPlaceOverObjects2), list(kPnBgwallSlopeLeftCantPlaceOverObjects3),
    list(kPnBgwallSlopeLeftCantPlaceOverObjects4)};
constexpr Item kPnBgwallSlopeLeftAutotileSurrounding0[] = {Int{1}, Int{225}};
constexpr Item kPnBgwallSlopeLeftAutotileSurrounding[] = {list(kPnBgwallSlopeLeftAutotileSurrounding0)};
// Its tile block starts at 256, 32 units left of the right slope's 288 in the same row. That is
// two tiles at 16 units each, so the two blocks touch without overlapping.
constexpr Field kPnBgwallSlopeLeft[] = {
    {"id", "PN_BGWALL_SLOPE_LEFT"},
    {"name", tr("pnBackgroundWallSlopeLeft")},
    {"description", codes<2>},
    {"sprite", 489},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", list(kPnBgwallSlopeLeftCantPlaceOverObjects)},
    {"tileLookup", 0},
    {"tileX", 256},
    {"tileY", 96},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kPnBgwallSlopeLeftAutotileSurrounding)},
    {"isBackgroundTile", 1},
};

// Slot 228 is this piece itself, and the other four rows are the rest of the wall group.
constexpr Item kPnBgwallSlopeUpRightCantPlaceOverObjects0[] = {Int{1}, Int{225}};
constexpr Item kPnBgwallSlopeUpRightCantPlaceOverObjects1[] = {Int{1}, Int{226}};
constexpr Item kPnBgwallSlopeUpRightCantPlaceOverObjects2[] = {Int{1}, Int{227}};
constexpr Item kPnBgwallSlopeUpRightCantPlaceOverObjects3[] = {Int{1}, Int{228}};
constexpr Item kPnBgwallSlopeUpRightCantPlaceOverObjects4[] = {Int{1}, Int{229}};
constexpr Item kPnBgwallSlopeUpRightCantPlaceOverObjects[] = {
    list(kPnBgwallSlopeUpRightCantPlaceOverObjects0), list(kPnBgwallSlopeUpRightCantPlaceOverObjects1),
    list(kPnBgwallSlopeUpRightCantPlaceOverObjects2), list(kPnBgwallSlopeUpRightCantPlaceOverObjects3),
    list(kPnBgwallSlopeUpRightCantPlaceOverObjects4)};
// The list is a single pair wrapped in an outer array. Keep both levels even for one entry, since
// the longer slot lists have the same shape.
constexpr Item kPnBgwallSlopeUpRightAutotileSurrounding0[] = {Int{1}, Int{225}};
constexpr Item kPnBgwallSlopeUpRightAutotileSurrounding[] = {list(kPnBgwallSlopeUpRightAutotileSurrounding0)};
// The upward slopes use the next row of blocks: tileX stays at the right slope's 288 while tileY
// goes from 96 to 128, again two tiles of 16.
constexpr Field kPnBgwallSlopeUpRight[] = {
    {"id", "PN_BGWALL_SLOPE_UP_RIGHT"},
    {"name", tr("pnBackgroundWallSlopeUpRight")},
    {"description", codes<2>},
    {"sprite", 490},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", list(kPnBgwallSlopeUpRightCantPlaceOverObjects)},
    {"tileLookup", 0},
    {"tileX", 288},
    {"tileY", 128},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kPnBgwallSlopeUpRightAutotileSurrounding)},
    {"isBackgroundTile", 1},
};

// This is the last of the five copies of the group list. Slot 225 occurs in 13 rows of this file,
// counting the autotile and placement lists, so renumbering the wall means changing every one of
// them.
constexpr Item kPnBgwallSlopeUpLeftCantPlaceOverObjects0[] = {Int{1}, Int{225}};
constexpr Item kPnBgwallSlopeUpLeftCantPlaceOverObjects1[] = {Int{1}, Int{226}};
constexpr Item kPnBgwallSlopeUpLeftCantPlaceOverObjects2[] = {Int{1}, Int{227}};
constexpr Item kPnBgwallSlopeUpLeftCantPlaceOverObjects3[] = {Int{1}, Int{228}};
constexpr Item kPnBgwallSlopeUpLeftCantPlaceOverObjects4[] = {Int{1}, Int{229}};
constexpr Item kPnBgwallSlopeUpLeftCantPlaceOverObjects[] = {
    list(kPnBgwallSlopeUpLeftCantPlaceOverObjects0), list(kPnBgwallSlopeUpLeftCantPlaceOverObjects1),
    list(kPnBgwallSlopeUpLeftCantPlaceOverObjects2), list(kPnBgwallSlopeUpLeftCantPlaceOverObjects3),
    list(kPnBgwallSlopeUpLeftCantPlaceOverObjects4)};
constexpr Item kPnBgwallSlopeUpLeftAutotileSurrounding0[] = {Int{1}, Int{225}};
constexpr Item kPnBgwallSlopeUpLeftAutotileSurrounding[] = {list(kPnBgwallSlopeUpLeftAutotileSurrounding0)};
// With this block the four slopes fill a square from 256 to 320 across and from 96 to 160 down.
// Moving one block alone would make it overlap a neighbour or leave the square.
constexpr Field kPnBgwallSlopeUpLeft[] = {
    {"id", "PN_BGWALL_SLOPE_UP_LEFT"},
    {"name", tr("pnBackgroundWallSlopeUpLeft")},
    {"description", codes<2>},
    {"sprite", 491},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", list(kPnBgwallSlopeUpLeftCantPlaceOverObjects)},
    {"tileLookup", 0},
    {"tileX", 256},
    {"tileY", 128},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kPnBgwallSlopeUpLeftAutotileSurrounding)},
    {"isBackgroundTile", 1},
};

// The window names only the plain wall, 225, and not the slopes 226 to 229. placeConditionInfo
// supplies the slot for the placeCondition beside it and appears in this table only with
// conditions 52 and 53.
constexpr Item kPnBgwindowlPlaceConditionInfo0[] = {Int{1}, Int{225}};
constexpr Item kPnBgwindowlPlaceConditionInfo[] = {list(kPnBgwindowlPlaceConditionInfo0)};
// Five tiles halve to 2, so the mask reaches two columns left of the origin and two to the right
// of the origin's own column. The depth argument is 1, while the wall uses 0 and the small window
// -1, so the two windows sit on opposite sides of the wall's depth.
constexpr Field kPnBgwindowl[] = {
    {"id", "PN_BGWINDOWL"},
    {"name", tr("pnBackgroundWindowLarge")},
    {"description", codes<5, 19>},
    {"sprite", 492},
    {"imgIndex", 0},
    {"maskWidth", 5},
    {"maskHeight", 5},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -5 * TileH},
    {"depth", fromBGTileDepth<1>},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kPnBgwindowlPlaceConditionInfo)},
    {"allowBrush", 1},
    {"hideBGTilesAbove", 1},
    {"tileLookup", -1},
};

// This is a separate copy of the large window's list. If windows are to accept another wall piece,
// both copies need the new pair.
constexpr Item kPnBgwindowsPlaceConditionInfo0[] = {Int{1}, Int{225}};
constexpr Item kPnBgwindowsPlaceConditionInfo[] = {list(kPnBgwindowsPlaceConditionInfo0)};
// Its mask is 3 by 4 against the large window's 5 by 5, so both offsets differ as well: one tile
// across and four up. The placement rule and hideBGTilesAbove are the same for both windows.
constexpr Field kPnBgwindows[] = {
    {"id", "PN_BGWINDOWS"},
    {"name", tr("pnBackgroundWindowSmall")},
    {"description", codes<5, 19>},
    {"sprite", 493},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromBGTileDepth<-1>},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kPnBgwindowsPlaceConditionInfo)},
    {"allowBrush", 1},
    {"hideBGTilesAbove", 1},
    {"tileLookup", -1},
};

// Unlike the wall pieces, the cracks take their depth from fromTileDepth rather than
// fromBGTileDepth. The arguments belong to different helpers, so a -1 here and the small window's
// -1 can't be compared as bare numbers.
constexpr Field kPnFloorcrackl[] = {
    {"id", "PN_FLOORCRACKL"},
    {"name", tr("pnStoneFloorCrackLarge")},
    {"description", codes<5, 9, 43>},
    {"sprite", 494},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 2},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{20}},
    {"tileLookup", -1},
};

// The back and front small cracks have equal masks, offsets and depth arguments. What separates
// them is the sprite, the description codes and the placeCondition, 18 here and 20 for the front,
// so copying one record over the other has to change all of these along with the ID and name.
constexpr Field kPnFloorcracksb[] = {
    {"id", "PN_FLOORCRACKSB"},
    {"name", tr("pnStoneFloorCrackSmallBack")},
    {"description", codes<5, 9, 43>},
    {"sprite", 496},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{18}},
    {"tileLookup", -1},
};

// Condition 20 is also the large crack's. Conditions are plain numbers repeated in each record, so
// changing the value in one record leaves the others alone.
constexpr Field kPnFloorcracksf[] = {
    {"id", "PN_FLOORCRACKSF"},
    {"name", tr("pnStoneFloorCrackSmallFront")},
    {"description", codes<5, 10, 43>},
    {"sprite", 497},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{20}},
    {"tileLookup", -1},
};

// Each row holds a label and two number pairs, matched by position. The last pair starts with 498,
// the sprite of the record below, and both pairs end in the row index, so swapping two rows
// without their numbers would put the labels on the wrong images.
constexpr Item kPnFloorrubyfType0[] = {tr("pnFloorRubyFrontType1"), 529, 0, 498, 0};
constexpr Item kPnFloorrubyfType1[] = {tr("pnFloorRubyFrontType2"), 529, 1, 498, 1};
constexpr Item kPnFloorrubyfType[] = {list(kPnFloorrubyfType0), list(kPnFloorrubyfType1)};
// The type list has two entries but no typeAllowRandom, unlike the wall cracks and plates further
// down. The depth argument is -3 where the back ruby has -2, so front and back pieces at one spot
// do not share a depth.
constexpr Field kPnFloorrubyf[] = {
    {"id", "PN_FLOORRUBYF"},
    {"name", tr("pnFloorRubyFront")},
    {"description", codes<5, 10>},
    {"sprite", 498},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"allowBrush", 1},
    {"placeCondition", Int{21}},
    {"type", list(kPnFloorrubyfType)},
    {"tileLookup", -1},
};

// The rows follow the front ruby's layout with their own numbers, 531 and 499. The list and the
// record's sprite have to change together, because 499 is written in both places.
constexpr Item kPnFloorrubybType0[] = {tr("pnFloorRubyBackType1"), 531, 0, 499, 0};
constexpr Item kPnFloorrubybType1[] = {tr("pnFloorRubyBackType2"), 531, 1, 499, 1};
constexpr Item kPnFloorrubybType[] = {list(kPnFloorrubybType0), list(kPnFloorrubybType1)};
// The pair of values that makes this the back piece is depth argument -2 with condition 18. The
// front piece has -3 with 21.
constexpr Field kPnFloorrubyb[] = {
    {"id", "PN_FLOORRUBYB"},
    {"name", tr("pnFloorRubyBack")},
    {"description", codes<5, 9>},
    {"sprite", 499},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"allowBrush", 1},
    {"placeCondition", Int{18}},
    {"type", list(kPnFloorrubybType)},
    {"tileLookup", -1},
};

// Although the piece belongs to a ceiling, its y offset is still the negative full height, so the
// origin stays on the mask's bottom edge. The mask therefore reaches two tiles up from the origin,
// as it does for a floor piece of the same height.
constexpr Field kPnCeilingruby[] = {
    {"id", "PN_CEILINGRUBY"},
    {"name", tr("pnCeilingRuby")},
    {"description", codes<5, 14, 44>},
    {"sprite", 501},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{32}},
    {"tileLookup", -1},
};

// Everything that affects placement equals the ceiling ruby: mask 3 by 2, depth argument -1 and
// condition 32. A change to how ceiling pieces are placed belongs in both records.
constexpr Field kPnCeilingarch[] = {
    {"id", "PN_CEILINGARCH"},
    {"name", tr("pnCeilingArch")},
    {"description", codes<5, 14, 43>},
    {"sprite", 502},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{32}},
    {"tileLookup", -1},
};

// Three rows give the indexes 0, 1 and 2. The index is typed twice in each row and is not derived
// from the position in kPnWallcracklType, so inserting a row in the middle means renumbering the
// ones after it.
constexpr Item kPnWallcracklType0[] = {tr("pnStoneWallCrackLeftType1"), 532, 0, 504, 0};
constexpr Item kPnWallcracklType1[] = {tr("pnStoneWallCrackLeftType2"), 532, 1, 504, 1};
constexpr Item kPnWallcracklType2[] = {tr("pnStoneWallCrackLeftType3"), 532, 2, 504, 2};
constexpr Item kPnWallcracklType[] = {list(kPnWallcracklType0), list(kPnWallcracklType1),
                                      list(kPnWallcracklType2)};
// The left crack uses condition 45 and the right one 44, so the numbers run opposite to the order
// of the records. Width 1 gives an x offset of 0, and the two tiles of height give -2 * TileH.
constexpr Field kPnWallcrackl[] = {
    {"id", "PN_WALLCRACKL"},
    {"name", tr("pnStoneWallCrackLeft")},
    {"description", codes<5, 12, 43>},
    {"sprite", 504},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{45}},
    {"type", list(kPnWallcracklType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

// These rows use 533 and 506, while the left crack's use 532 and 504. The labels are also
// separate, so each side can be translated on its own.
constexpr Item kPnWallcrackrType0[] = {tr("pnStoneWallCrackRightType1"), 533, 0, 506, 0};
constexpr Item kPnWallcrackrType1[] = {tr("pnStoneWallCrackRightType2"), 533, 1, 506, 1};
constexpr Item kPnWallcrackrType2[] = {tr("pnStoneWallCrackRightType3"), 533, 2, 506, 2};
constexpr Item kPnWallcrackrType[] = {list(kPnWallcrackrType0), list(kPnWallcrackrType1),
                                      list(kPnWallcrackrType2)};
// Mask, offsets and depth match the left crack, which leaves condition 44 as the difference in
// placement. Mirroring a change from the left record must not carry its 45 along.
constexpr Field kPnWallcrackr[] = {
    {"id", "PN_WALLCRACKR"},
    {"name", tr("pnStoneWallCrackRight")},
    {"description", codes<5, 12, 43>},
    {"sprite", 506},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{44}},
    {"type", list(kPnWallcrackrType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

// The first pair starts with 534 in all three rows and the second with the record's sprite, 507. A
// row that named another sprite would no longer agree with the image the record itself gives.
constexpr Item kPnStoneplateType0[] = {tr("pnStonePlateType1"), 534, 0, 507, 0};
constexpr Item kPnStoneplateType1[] = {tr("pnStonePlateType2"), 534, 1, 507, 1};
constexpr Item kPnStoneplateType2[] = {tr("pnStonePlateType3"), 534, 2, 507, 2};
constexpr Item kPnStoneplateType[] = {list(kPnStoneplateType0), list(kPnStoneplateType1),
                                      list(kPnStoneplateType2)};
// Condition 37 is shared by the stone plate, both metal plates, the light strip and its slope.
// typeAllowRandom is set because the three types are variants of one plate rather than directions.
constexpr Field kPnStoneplate[] = {
    {"id", "PN_STONEPLATE"},
    {"name", tr("pnStonePlate")},
    {"description", codes<5, 18, 43>},
    {"sprite", 507},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{37}},
    {"type", list(kPnStoneplateType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

// The large metal plate has its own three rows, built on 535 and 510. They can't be shared with
// the small plate, whose rows name a different sprite.
constexpr Item kPnMetalplatelType0[] = {tr("pnMetalPlateLargeType1"), 535, 0, 510, 0};
constexpr Item kPnMetalplatelType1[] = {tr("pnMetalPlateLargeType2"), 535, 1, 510, 1};
constexpr Item kPnMetalplatelType2[] = {tr("pnMetalPlateLargeType3"), 535, 2, 510, 2};
constexpr Item kPnMetalplatelType[] = {list(kPnMetalplatelType0), list(kPnMetalplatelType1),
                                       list(kPnMetalplatelType2)};
// Its mask, depth and condition are the stone plate's, so the two take the same space. They differ
// in their images, labels and the last description code, 44 instead of 43.
constexpr Field kPnMetalplatel[] = {
    {"id", "PN_METALPLATEL"},
    {"name", tr("pnMetalPlateLarge")},
    {"description", codes<5, 18, 44>},
    {"sprite", 510},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{37}},
    {"type", list(kPnMetalplatelType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

// These rows belong to the one-tile plate and carry 536 and 511. The array names differ from the
// large plate's only in the letter before Type, which is easy to miss when editing.
constexpr Item kPnMetalplatesType0[] = {tr("pnMetalPlateSmallType1"), 536, 0, 511, 0};
constexpr Item kPnMetalplatesType1[] = {tr("pnMetalPlateSmallType2"), 536, 1, 511, 1};
constexpr Item kPnMetalplatesType2[] = {tr("pnMetalPlateSmallType3"), 536, 2, 511, 2};
constexpr Item kPnMetalplatesType[] = {list(kPnMetalplatesType0), list(kPnMetalplatesType1),
                                       list(kPnMetalplatesType2)};
// One tile each way gives offsets of 0 and -TileH, so the origin is the bottom-left corner.
// Copying the large plate's -TileW would place the mask entirely to the left of the origin.
constexpr Field kPnMetalplates[] = {
    {"id", "PN_METALPLATES"},
    {"name", tr("pnMetalPlateSmall")},
    {"description", codes<5, 18, 44>},
    {"sprite", 511},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{37}},
    {"type", list(kPnMetalplatesType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

// This pair is given only to the straight strip. The slope and wall strips have no autotilableHor
// and only name the pieces they join with.
constexpr Item kPnLightstipAutotilableHor[] = {0, 2};
// Slots 244 to 246 are the straight strip, its slope and its wall end. All three pieces list all
// three slots, so a join is declared from both sides. Leaving a slot out of one list would make
// the relation one-sided.
constexpr Item kPnLightstipAutotilableWithHor0[] = {Int{1}, Int{244}};
constexpr Item kPnLightstipAutotilableWithHor1[] = {Int{1}, Int{245}};
constexpr Item kPnLightstipAutotilableWithHor2[] = {Int{1}, Int{246}};
constexpr Item kPnLightstipAutotilableWithHor[] = {list(kPnLightstipAutotilableWithHor0),
                                                   list(kPnLightstipAutotilableWithHor1),
                                                   list(kPnLightstipAutotilableWithHor2)};
// The slots are the same as in the join list above, so pieces that connect side by side may still
// not lie on top of each other. Each key needs its own list, even while the numbers agree.
constexpr Item kPnLightstipCantPlaceOverObjects0[] = {Int{1}, Int{244}};
constexpr Item kPnLightstipCantPlaceOverObjects1[] = {Int{1}, Int{245}};
constexpr Item kPnLightstipCantPlaceOverObjects2[] = {Int{1}, Int{246}};
constexpr Item kPnLightstipCantPlaceOverObjects[] = {list(kPnLightstipCantPlaceOverObjects0),
                                                     list(kPnLightstipCantPlaceOverObjects1),
                                                     list(kPnLightstipCantPlaceOverObjects2)};
// Only the straight strip can be brushed, and it is two tiles wide, so a run of them advances by
// two tiles a piece. Neither the slope nor the wall strip sets allowBrush.
constexpr Field kPnLightstip[] = {
    {"id", "PN_LIGHTSTIP"},
    {"name", tr("pnLightStrip")},
    {"description", codes<5, 8, 18, 44>},
    {"sprite", 512},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-2>},
    {"allowBrush", 1},
    {"placeCondition", Int{37}},
    {"autotilableHor", list(kPnLightstipAutotilableHor)},
    {"autotilableWithHor", list(kPnLightstipAutotilableWithHor)},
    {"cantPlaceOverObjects", list(kPnLightstipCantPlaceOverObjects)},
    {"tileLookup", -1},
};

// Right is type 0 and left is type 1. The rail post further down starts with left, so an index
// can't be carried from one piece to the other. The labels are general words, not strings of this
// piece alone, and rewording them would change the other pieces that use them.
constexpr Item kPnLightstipsType0[] = {tr("right"), 537, 0, 513, 0};
constexpr Item kPnLightstipsType1[] = {tr("left"), 537, 1, 513, 1};
constexpr Item kPnLightstipsType[] = {list(kPnLightstipsType0), list(kPnLightstipsType1)};
// The sloped strip names the whole strip group, its own slot 245 included, as the straight strip
// does.
constexpr Item kPnLightstipsAutotilableWithHor0[] = {Int{1}, Int{244}};
constexpr Item kPnLightstipsAutotilableWithHor1[] = {Int{1}, Int{245}};
constexpr Item kPnLightstipsAutotilableWithHor2[] = {Int{1}, Int{246}};
constexpr Item kPnLightstipsAutotilableWithHor[] = {list(kPnLightstipsAutotilableWithHor0),
                                                    list(kPnLightstipsAutotilableWithHor1),
                                                    list(kPnLightstipsAutotilableWithHor2)};
// The overlap rule is repeated here so that it also holds when the slope is the piece being
// placed.
constexpr Item kPnLightstipsCantPlaceOverObjects0[] = {Int{1}, Int{244}};
constexpr Item kPnLightstipsCantPlaceOverObjects1[] = {Int{1}, Int{245}};
constexpr Item kPnLightstipsCantPlaceOverObjects2[] = {Int{1}, Int{246}};
constexpr Item kPnLightstipsCantPlaceOverObjects[] = {list(kPnLightstipsCantPlaceOverObjects0),
                                                      list(kPnLightstipsCantPlaceOverObjects1),
                                                      list(kPnLightstipsCantPlaceOverObjects2)};
// The slope is one tile wide and two high, the straight strip two wide and one high, so the
// offsets swap roles: 0 across and -2 * TileH up. No typeAllowRandom is set, because the types are
// directions that a random pick would mix up.
constexpr Field kPnLightstips[] = {
    {"id", "PN_LIGHTSTIPS"},
    {"name", tr("pnLightStripSlope")},
    {"description", codes<5, 18, 46>},
    {"sprite", 513},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{37}},
    {"type", list(kPnLightstipsType)},
    {"autotilableWithHor", list(kPnLightstipsAutotilableWithHor)},
    {"cantPlaceOverObjects", list(kPnLightstipsCantPlaceOverObjects)},
    {"tileLookup", -1},
};

// The order is right, then left, as for the sloped strip, so an index means the same side in both.
// These rows carry 539 and 514.
constexpr Item kPnLightstipwType0[] = {tr("right"), 539, 0, 514, 0};
constexpr Item kPnLightstipwType1[] = {tr("left"), 539, 1, 514, 1};
constexpr Item kPnLightstipwType[] = {list(kPnLightstipwType0), list(kPnLightstipwType1)};
// This list completes the group: 244, 245 and 246 each name one another. A fourth strip would need
// a row in six arrays, three for joining and three for overlap.
constexpr Item kPnLightstipwAutotilableWithHor0[] = {Int{1}, Int{244}};
constexpr Item kPnLightstipwAutotilableWithHor1[] = {Int{1}, Int{245}};
constexpr Item kPnLightstipwAutotilableWithHor2[] = {Int{1}, Int{246}};
constexpr Item kPnLightstipwAutotilableWithHor[] = {list(kPnLightstipwAutotilableWithHor0),
                                                    list(kPnLightstipwAutotilableWithHor1),
                                                    list(kPnLightstipwAutotilableWithHor2)};
constexpr Item kPnLightstipwCantPlaceOverObjects0[] = {Int{1}, Int{244}};
constexpr Item kPnLightstipwCantPlaceOverObjects1[] = {Int{1}, Int{245}};
constexpr Item kPnLightstipwCantPlaceOverObjects2[] = {Int{1}, Int{246}};
constexpr Item kPnLightstipwCantPlaceOverObjects[] = {list(kPnLightstipwCantPlaceOverObjects0),
                                                      list(kPnLightstipwCantPlaceOverObjects1),
                                                      list(kPnLightstipwCantPlaceOverObjects2)};
// The mask is the straight strip's, 2 by 1, but the condition is 43 instead of 37. Here too the
// types are directions and there is no typeAllowRandom.
constexpr Field kPnLightstipw[] = {
    {"id", "PN_LIGHTSTIPW"},
    {"name", tr("pnLightStripWall")},
    {"description", codes<5, 12, 46>},
    {"sprite", 514},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{43}},
    {"type", list(kPnLightstipwType)},
    {"autotilableWithHor", list(kPnLightstipwAutotilableWithHor)},
    {"cantPlaceOverObjects", list(kPnLightstipwCantPlaceOverObjects)},
    {"tileLookup", -1},
};

// Of the four pillar pieces only the shaft has this pair, as only the straight strip has its
// counterpart for horizontal joins.
constexpr Item kPnBgpillarAutotilableVer[] = {0, 3};
// Slots 247 to 250 are the shaft, floor piece, ceiling piece and fade. Each of them lists all
// four, so any two can be matched from either side. The key ends in Ver where the light strips use
// Hor, and the two must not be mixed.
constexpr Item kPnBgpillarAutotilableWithVer0[] = {Int{1}, Int{247}};
constexpr Item kPnBgpillarAutotilableWithVer1[] = {Int{1}, Int{248}};
constexpr Item kPnBgpillarAutotilableWithVer2[] = {Int{1}, Int{249}};
constexpr Item kPnBgpillarAutotilableWithVer3[] = {Int{1}, Int{250}};
constexpr Item kPnBgpillarAutotilableWithVer[] = {
    list(kPnBgpillarAutotilableWithVer0), list(kPnBgpillarAutotilableWithVer1),
    list(kPnBgpillarAutotilableWithVer2), list(kPnBgpillarAutotilableWithVer3)};
// The shaft has neither a placeCondition nor a cantPlaceOverObjects list, so its record sets no
// placement limit of its own. It is also the only pillar piece with allowBrush, and its height of
// two tiles is the step from one piece to the next.
constexpr Field kPnBgpillar[] = {
    {"id", "PN_BGPILLAR"},
    {"name", tr("pnBackgroundPillar")},
    {"description", codes<5, 8>},
    {"sprite", 516},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"allowBrush", 1},
    {"autotilableVer", list(kPnBgpillarAutotilableVer)},
    {"autotilableWithVer", list(kPnBgpillarAutotilableWithVer)},
    {"tileLookup", -1},
};

// This is the floor piece's copy of the pillar group. Its own slot, 248, is among the rows.
constexpr Item kPnBgpillarfAutotilableWithVer0[] = {Int{1}, Int{247}};
constexpr Item kPnBgpillarfAutotilableWithVer1[] = {Int{1}, Int{248}};
constexpr Item kPnBgpillarfAutotilableWithVer2[] = {Int{1}, Int{249}};
constexpr Item kPnBgpillarfAutotilableWithVer3[] = {Int{1}, Int{250}};
constexpr Item kPnBgpillarfAutotilableWithVer[] = {
    list(kPnBgpillarfAutotilableWithVer0), list(kPnBgpillarfAutotilableWithVer1),
    list(kPnBgpillarfAutotilableWithVer2), list(kPnBgpillarfAutotilableWithVer3)};
// Condition 18 is what ties this piece to its place, and the small back crack and the back ruby
// use the same number. Mask, offsets and depth equal the shaft's, so the two line up when stacked:
// the shaft's origin goes 2 * TileH above this one's.
constexpr Field kPnBgpillarf[] = {
    {"id", "PN_BGPILLARF"},
    {"name", tr("pnBackgroundPillarFloor")},
    {"description", codes<5, 9, 47>},
    {"sprite", 517},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{18}},
    {"autotilableWithVer", list(kPnBgpillarfAutotilableWithVer)},
    {"tileLookup", -1},
};

// The ceiling piece repeats the group once more. If a pillar piece is added, this list is one of
// four that need its slot.
constexpr Item kPnBgpillarcAutotilableWithVer0[] = {Int{1}, Int{247}};
constexpr Item kPnBgpillarcAutotilableWithVer1[] = {Int{1}, Int{248}};
constexpr Item kPnBgpillarcAutotilableWithVer2[] = {Int{1}, Int{249}};
constexpr Item kPnBgpillarcAutotilableWithVer3[] = {Int{1}, Int{250}};
constexpr Item kPnBgpillarcAutotilableWithVer[] = {
    list(kPnBgpillarcAutotilableWithVer0), list(kPnBgpillarcAutotilableWithVer1),
    list(kPnBgpillarcAutotilableWithVer2), list(kPnBgpillarcAutotilableWithVer3)};
// Unlike the floor piece it carries no placeCondition, so the record alone does not hold it to a
// ceiling.
constexpr Field kPnBgpillarc[] = {
    {"id", "PN_BGPILLARC"},
    {"name", tr("pnBackgroundPillarCeiling")},
    {"description", codes<5, 47>},
    {"sprite", 518},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"autotilableWithVer", list(kPnBgpillarcAutotilableWithVer)},
    {"tileLookup", -1},
};

// As with the windows, only the plain wall's slot is named and not its slopes. The condition that
// goes with it is 52, though, where the windows use 53.
constexpr Item kPnBgpillarfadePlaceConditionInfo0[] = {Int{1}, Int{225}};
constexpr Item kPnBgpillarfadePlaceConditionInfo[] = {list(kPnBgpillarfadePlaceConditionInfo0)};
// The placement list above names the wall while this one names the pillar group. They have the
// same shape, so swapping them would still compile.
constexpr Item kPnBgpillarfadeAutotilableWithVer0[] = {Int{1}, Int{247}};
constexpr Item kPnBgpillarfadeAutotilableWithVer1[] = {Int{1}, Int{248}};
constexpr Item kPnBgpillarfadeAutotilableWithVer2[] = {Int{1}, Int{249}};
constexpr Item kPnBgpillarfadeAutotilableWithVer3[] = {Int{1}, Int{250}};
constexpr Item kPnBgpillarfadeAutotilableWithVer[] = {
    list(kPnBgpillarfadeAutotilableWithVer0), list(kPnBgpillarfadeAutotilableWithVer1),
    list(kPnBgpillarfadeAutotilableWithVer2), list(kPnBgpillarfadeAutotilableWithVer3)};
// This is the one pillar piece that takes fixed tiles: tileLookup is 0, with a block at 320, 96.
// That is directly right of the slopes' square, which ends at 256 + 4 * 16 = 320. Two tiles of
// width bring the block to 352, where the first bottom filler begins.
constexpr Field kPnBgpillarfade[] = {
    {"id", "PN_BGPILLARFADE"},
    {"name", tr("pnBackgroundPillarFade")},
    {"description", codes<5, 47, 20>},
    {"sprite", 519},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{52}},
    {"placeConditionInfo", list(kPnBgpillarfadePlaceConditionInfo)},
    {"autotilableWithVer", list(kPnBgpillarfadeAutotilableWithVer)},
    {"tileLookup", 0},
    {"tileX", 320},
    {"tileY", 96},
};

// The order is left, middle, right, numbered 0 to 2. The middle post is therefore index 1, and a
// piece with only two sides would not have the same meaning for that index.
constexpr Item kPnRailpostType0[] = {tr("left"), 540, 0, 520, 0};
constexpr Item kPnRailpostType1[] = {tr("middle"), 540, 1, 520, 1};
constexpr Item kPnRailpostType2[] = {tr("right"), 540, 2, 520, 2};
constexpr Item kPnRailpostType[] = {list(kPnRailpostType0), list(kPnRailpostType1), list(kPnRailpostType2)};
// The post has a condition, 19, while the middle rail and the sloped rail have none. It has no
// allowBrush or typeAllowRandom, since its types are positions along a rail.
constexpr Field kPnRailpost[] = {
    {"id", "PN_RAILPOST"},
    {"name", tr("pnRailPost")},
    {"description", codes<5, 9>},
    {"sprite", 520},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"type", list(kPnRailpostType)},
    {"placeCondition", Int{19}},
    {"tileLookup", -1},
};

// These two types are variants of the same section, not sides, which is why the record below can
// allow a random one.
constexpr Item kPnRailmType0[] = {tr("pnRailMiddleType1"), 541, 0, 523, 0};
constexpr Item kPnRailmType1[] = {tr("pnRailMiddleType2"), 541, 1, 523, 1};
constexpr Item kPnRailmType[] = {list(kPnRailmType0), list(kPnRailmType1)};
// Mask, offsets and depth equal the post's, so rails and posts line up in one row. At one tile
// wide and with allowBrush set, a brushed run can have any whole number of tiles.
constexpr Field kPnRailm[] = {
    {"id", "PN_RAILM"},
    {"name", tr("pnRailMiddle")},
    {"description", codes<6>},
    {"sprite", 523},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"type", list(kPnRailmType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Right comes first, as with the light strips and unlike the posts. The rows hold 542 and 525.
constexpr Item kPnRailslType0[] = {tr("right"), 542, 0, 525, 0};
constexpr Item kPnRailslType1[] = {tr("left"), 542, 1, 525, 1};
constexpr Item kPnRailslType[] = {list(kPnRailslType0), list(kPnRailslType1)};
// Three tiles halve to one, so the origin is in the middle column with a column on each side. The
// height and depth argument stay those of the other rail pieces, 2 and -3.
constexpr Field kPnRailsl[] = {
    {"id", "PN_RAILSL"},
    {"name", tr("pnRailSlope")},
    {"description", codes<6>},
    {"sprite", 525},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"type", list(kPnRailslType)},
    {"tileLookup", -1},
};

// The depth argument is -100, while the other fromTileDepth pieces in this table stay between -3
// and -1. That keeps the arch well clear of them in depth, and it also leaves room for new pieces
// in between.
constexpr Field kPnFloorarch[] = {
    {"id", "PN_FLOORARCH"},
    {"name", tr("pnFloorArch")},
    {"description", codes<5, 10, 43>},
    {"sprite", 555},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-100>},
    {"placeCondition", Int{22}},
    {"tileLookup", -1},
};

// This piece sets the size that the boss room's parts add up to, 24 by 18 tiles. Its depth
// argument is 1000 against 100 for the corners, so it does not share a depth with what is laid
// over it. The name and description are literal text, not tr or codes, so they bypass the
// translation keys.
constexpr Field kPnBossbgBg[] = {
    {"id", "PN_BOSSBG_BG"},
    {"name", "Background"},
    {"description", "N/A"},
    {"sprite", 721},
    {"imgIndex", 0},
    {"maskWidth", 24},
    {"maskHeight", 18},
    {"maskOriginXOffset", -12 * TileW},
    {"maskOriginYOffset", -18 * TileH},
    {"depth", fromBGTileDepth<1000>},
    {"hideBGTilesAbove", 1},
    {"tileLookup", -1},
};

// Two top corners of 12 tiles make the backdrop's full width of 24. Their 10 rows and the 8 of a
// bottom corner make its height of 18.
constexpr Field kPnBossbgTopleft[] = {
    {"id", "PN_BOSSBG_TOPLEFT"},
    {"name", "Top-left"},
    {"description", "N/A"},
    {"sprite", 382},
    {"imgIndex", 0},
    {"maskWidth", 12},
    {"maskHeight", 10},
    {"maskOriginXOffset", -6 * TileW},
    {"maskOriginYOffset", -10 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"hideBGTilesAbove", 1},
    {"tileLookup", -1},
};

// The right corner has the same mask and offsets as the left, so for a seamless pair its origin
// goes 12 * TileW further right at the same height.
constexpr Field kPnBossbgTopright[] = {
    {"id", "PN_BOSSBG_TOPRIGHT"},
    {"name", "Top-right"},
    {"description", "N/A"},
    {"sprite", 939},
    {"imgIndex", 0},
    {"maskWidth", 12},
    {"maskHeight", 10},
    {"maskOriginXOffset", -6 * TileW},
    {"maskOriginYOffset", -10 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"hideBGTilesAbove", 1},
    {"tileLookup", -1},
};

// A bottom corner is 11 wide, so two of them cover 22 of the 24 columns and leave two open. Eleven
// halves to 5, so five columns lie left of the origin and six from it onwards.
constexpr Field kPnBossbgBottomleft[] = {
    {"id", "PN_BOSSBG_BOTTOMLEFT"},
    {"name", "Bottom-left"},
    {"description", "N/A"},
    {"sprite", 661},
    {"imgIndex", 0},
    {"maskWidth", 11},
    {"maskHeight", 8},
    {"maskOriginXOffset", -5 * TileW},
    {"maskOriginYOffset", -8 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"hideBGTilesAbove", 1},
    {"tileLookup", -1},
};

// Because the width is odd, the origin is not in the exact middle. It uses the same -5 as the left
// corner rather than a mirrored value, so the distance between the two origins equals the distance
// between the two masks.
constexpr Field kPnBossbgBottomright[] = {
    {"id", "PN_BOSSBG_BOTTOMRIGHT"},
    {"name", "Bottom-right"},
    {"description", "N/A"},
    {"sprite", 984},
    {"imgIndex", 0},
    {"maskWidth", 11},
    {"maskHeight", 8},
    {"maskOriginXOffset", -5 * TileW},
    {"maskOriginYOffset", -8 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"hideBGTilesAbove", 1},
    {"tileLookup", -1},
};

// The floor uses fromTileDepth where the corners use fromBGTileDepth, so it is placed among the
// tile pieces and not with the backdrop. At 11 wide, two floor halves leave the same two columns
// open as the bottom corners.
constexpr Field kPnBossbgFloorleft[] = {
    {"id", "PN_BOSSBG_FLOORLEFT"},
    {"name", "Floor (left)"},
    {"description", "N/A"},
    {"sprite", 978},
    {"imgIndex", 0},
    {"maskWidth", 11},
    {"maskHeight", 5},
    {"maskOriginXOffset", -5 * TileW},
    {"maskOriginYOffset", -5 * TileH},
    {"depth", fromTileDepth<-1>},
    {"hideBGTilesAbove", 1},
    {"tileLookup", -1},
};

// It repeats the left half's size, offsets and depth with another sprite. Resizing one half alone
// would break the shared floor line or the two-column gap.
constexpr Field kPnBossbgFloorright[] = {
    {"id", "PN_BOSSBG_FLOORRIGHT"},
    {"name", "Floor (right)"},
    {"description", "N/A"},
    {"sprite", 763},
    {"imgIndex", 0},
    {"maskWidth", 11},
    {"maskHeight", 5},
    {"maskOriginXOffset", -5 * TileW},
    {"maskOriginYOffset", -5 * TileH},
    {"depth", fromTileDepth<-1>},
    {"hideBGTilesAbove", 1},
    {"tileLookup", -1},
};

// The top corners already add up to the full 24 columns, so this one-tile column is extra width
// for a larger room. It has no allowBrush, and neither do the other boss room pieces.
constexpr Field kPnBossbgFillertop[] = {
    {"id", "PN_BOSSBG_FILLERTOP"},
    {"name", "Filler (top)"},
    {"description", "N/A"},
    {"sprite", 20},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"hideBGTilesAbove", 1},
    {"tileLookup", -1},
};

// One tile high and four wide, it adds height in single rows. Four halves to 2, so the origin sits
// between the second and third columns.
constexpr Field kPnBossbgFillerleft[] = {
    {"id", "PN_BOSSBG_FILLERLEFT"},
    {"name", "Filler (left)"},
    {"description", "N/A"},
    {"sprite", 871},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 1},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<100>},
    {"hideBGTilesAbove", 1},
    {"tileLookup", -1},
};

// It has the left filler's mask and offsets, so a row added on one side can be matched on the
// other with origins at the same height.
constexpr Field kPnBossbgFillerright[] = {
    {"id", "PN_BOSSBG_FILLERRIGHT"},
    {"name", "Filler (right)"},
    {"description", "N/A"},
    {"sprite", 290},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 1},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<100>},
    {"hideBGTilesAbove", 1},
    {"tileLookup", -1},
};

// The fixed-tile fillers lie side by side at tileY 96. This one starts at 352, where the pillar
// fade ends, and takes one tile: 352 + 16 = 368, the next filler's tileX. A wider block here would
// run into that one.
constexpr Field kPnBossbgFillerbottom1[] = {
    {"id", "PN_BOSSBG_FILLERBOTTOM1"},
    {"name", "Filler (bottom 1)"},
    {"description", "N/A"},
    {"sprite", 566},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"hideBGTilesAbove", 1},
    {"tileLookup", 0},
    {"tileX", 352},
    {"tileY", 96},
};

// At two tiles wide it matches the two columns left between the bottom corners, though it is only
// 2 of their 8 rows high. Its block runs from 368 to 368 + 2 * 16 = 400.
constexpr Field kPnBossbgFillerbottom2[] = {
    {"id", "PN_BOSSBG_FILLERBOTTOM2"},
    {"name", "Filler (bottom 2)"},
    {"description", "N/A"},
    {"sprite", 51},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"hideBGTilesAbove", 1},
    {"tileLookup", 0},
    {"tileX", 368},
    {"tileY", 96},
};

// Five tiles high like the floor halves, it lengthens the floor by one column. Its block starts at
// 400 and ends at 416.
constexpr Field kPnBossbgFillerfloor1[] = {
    {"id", "PN_BOSSBG_FILLERFLOOR1"},
    {"name", "Filler (floor 1)"},
    {"description", "N/A"},
    {"sprite", 958},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 5},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -5 * TileH},
    {"depth", fromTileDepth<-1>},
    {"hideBGTilesAbove", 1},
    {"tileLookup", 0},
    {"tileX", 400},
    {"tileY", 96},
};

// Two tiles wide, it matches the gap between the floor halves, but at 6 rows it is one taller than
// they are, so with equal origins it stands a tile above them. The block goes from 416 to 448
// across and from 96 to 96 + 6 * 16 = 192 down.
constexpr Field kPnBossbgFillerfloor2[] = {
    {"id", "PN_BOSSBG_FILLERFLOOR2"},
    {"name", "Filler (floor 2)"},
    {"description", "N/A"},
    {"sprite", 670},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 6},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -6 * TileH},
    {"depth", fromTileDepth<-1>},
    {"hideBGTilesAbove", 1},
    {"tileLookup", 0},
    {"tileX", 416},
    {"tileY", 96},
};

// Slots run from 225 to 268 without gaps and don't overlap the lab's 124 to 134. The numbers here
// are repeated by hand in the pair lists above, and the compiler does not compare them: moving a
// wall, light strip or pillar piece to another slot without editing those lists would leave them
// naming a different piece.
constexpr Record kRecords[] = {{225, kPnBgwall},
                               {226, kPnBgwallSlopeRight},
                               {227, kPnBgwallSlopeLeft},
                               {228, kPnBgwallSlopeUpRight},
                               {229, kPnBgwallSlopeUpLeft},
                               {230, kPnBgwindowl},
                               {231, kPnBgwindows},
                               {232, kPnFloorcrackl},
                               {233, kPnFloorcracksb},
                               {234, kPnFloorcracksf},
                               {235, kPnFloorrubyf},
                               {236, kPnFloorrubyb},
                               {237, kPnCeilingruby},
                               {238, kPnCeilingarch},
                               {239, kPnWallcrackl},
                               {240, kPnWallcrackr},
                               {241, kPnStoneplate},
                               {242, kPnMetalplatel},
                               {243, kPnMetalplates},
                               {244, kPnLightstip},
                               {245, kPnLightstips},
                               {246, kPnLightstipw},
                               {247, kPnBgpillar},
                               {248, kPnBgpillarf},
                               {249, kPnBgpillarc},
                               {250, kPnBgpillarfade},
                               {251, kPnRailpost},
                               {252, kPnRailm},
                               {253, kPnRailsl},
                               {254, kPnFloorarch},
                               {255, kPnBossbgBg},
                               {256, kPnBossbgTopleft},
                               {257, kPnBossbgTopright},
                               {258, kPnBossbgBottomleft},
                               {259, kPnBossbgBottomright},
                               {260, kPnBossbgFloorleft},
                               {261, kPnBossbgFloorright},
                               {262, kPnBossbgFillertop},
                               {263, kPnBossbgFillerleft},
                               {264, kPnBossbgFillerright},
                               {265, kPnBossbgFillerbottom1},
                               {266, kPnBossbgFillerbottom2},
                               {267, kPnBossbgFillerfloor1},
                               {268, kPnBossbgFillerfloor2}};

}  // namespace

namespace tables {
// The lab's table also has an array called kRecords. Each is in its own unnamed namespace, so this
// function returns the one from this file, and putting both tables into one source file would make
// the names clash. The array is static, so the span outlives the call.
std::span<const Record> revurazaRecords() { return kRecords; }
}  // namespace tables

// This writes into the shared assetCatalogue, in the same map the lab's table goes to. The two
// tables have no slot in common, so neither call depends on the other having run first.
void initBGFGTilesRevuraza() { storeRecords(assetCatalogue.BGFGTilePropertiesMap, kRecords); }

}  // namespace morvick
