// The machine's background and foreground pieces: the wall backdrop and the
// pieces that stand on it, cubes and hexagons, floor, wall and ceiling
// details, palms, rails, the capacitor, spikes and the wall traces.
#include <cmath>

#include "editor/catalogue/tables/bgfg_table_rows.h"
#include "editor/catalogue/tables/bgfg_tables.h"
#include "editor/catalogue/tables/record_table.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

using namespace tables;

// The remainder of the left edge's tile column over 2: -1, 0 or 1. The column
// is the truncated quotient, so a negative odd column gives -1.
double columnParity(double left) { return gm::mod_(gm::div_(left, assetCatalogue.tileWidth), 2); }
// Takes the absolute value so that both odd remainders, 1 and -1, are refused. With a tile width
// of 16, a left edge of 64 is column 4 and passes, 80 is column 5 and fails, and -8 truncates to
// column 0 and passes.
bool evenColumn(double left) { return std::abs(columnParity(left)) <= gm::kEpsilon; }

// A new function value for the record, called with the four edges of a mask box.
template <double (*Check)(double, double, double, double)>
gm::Value placementFunction() {
  // Check is a template argument rather than a captured pointer, so the lambda holds no state and
  // each check gets its own instantiation. The lambda's first parameter is unnamed because the
  // checks need nothing from it.
  return gm::Value::method(gm::Value(), [](gm::Value&, std::span<gm::Value> box) {
    // A missing edge reads as 0 instead of indexing past the span. A call without arguments
    // therefore tests column 0, which the even checks accept and the odd check refuses; arguments
    // after the fourth are ignored.
    const auto edge = [&](std::size_t i) { return i < box.size() ? box[i].asReal() : 0.0; };
    return gm::Value(Check(edge(0), edge(1), edge(2), edge(3)));
  });
}
// These four constants are function pointers, not values. The tables below are constexpr, so they
// can hold the address of a maker, while the gm::Value itself is built at run time when the maker
// is called. The checks named here are defined near the end of the source, outside the unnamed
// namespace.
constexpr auto checkEvenColumnHexagonTwoValue = placementFunction<checkEvenColumnHexagonTwo>;
constexpr auto checkOddColumnHexagonThreeValue = placementFunction<checkOddColumnHexagonThree>;
constexpr auto checkEvenColumnHexagonOneValue = placementFunction<checkEvenColumnHexagonOne>;
constexpr auto checkEvenColumnWallLightValue = placementFunction<checkEvenColumnWallLight>;

// The second number is a slot in kRecords, and 269 is this piece's own, so the backdrop may not be
// laid over another copy of itself. Slot numbers are written out by hand in these lists; moving a
// record to another slot means changing the lists that name it.
constexpr Item kDvBgwallCantPlaceOverObjects0[] = {Int{1}, Int{269}};
constexpr Item kDvBgwallCantPlaceOverObjects[] = {list(kDvBgwallCantPlaceOverObjects0)};
// The same pair as above in a separate array, because it answers a different question: which
// neighbours the wall joins with, here just its own kind.
constexpr Item kDvBgwallAutotilableWith0[] = {Int{1}, Int{269}};
constexpr Item kDvBgwallAutotilableWith[] = {list(kDvBgwallAutotilableWith0)};
// Unlike the other records here, this one has a separate preview sprite, is marked as a background
// tile and is switched off for selection. A vertical offset of minus one tile against a height of
// one puts the mask's bottom edge at the origin. That relation, offset equal to minus the height,
// holds for the records that follow too, so the two fields must be changed together.
constexpr Field kDvBgwall[] = {
    {"id", "DV_BGWALL"},
    {"name", tr("dvBackgroundWallTile")},
    {"description", codes<1>},
    {"sprite", 889},
    {"spritePreview", 973},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<0>},
    {"allowBrush", 1},
    {"selectable", 0},
    {"cantPlaceOverObjects", list(kDvBgwallCantPlaceOverObjects)},
    {"tileLookup", 3},
    {"autotilable", 1},
    {"autotilableWith", list(kDvBgwallAutotilableWith)},
    {"isBackgroundTile", 1},
};

// Ties the placement condition to slot 269, the wall backdrop. The other wall hexagons and the
// wall light repeat the pair in arrays of their own, so a new slot for the backdrop touches each
// of them.
constexpr Item kDvBgwallhex2PlaceConditionInfo0[] = {Int{1}, Int{269}};
constexpr Item kDvBgwallhex2PlaceConditionInfo[] = {list(kDvBgwallhex2PlaceConditionInfo0)};
// Variant rows in this table have five items: a translated label, a number that is constant within
// the list, a frame, the sprite and the frame again. The fourth item repeats the record's own
// sprite, 649 here, and the third and fifth equal the row's position, so reordering rows means
// renumbering both.
constexpr Item kDvBgwallhex2Type0[] = {tr("dvBackgroundWallHexagonTwoType1"), 0, 0, 649, 0};
constexpr Item kDvBgwallhex2Type1[] = {tr("dvBackgroundWallHexagonTwoType2"), 0, 1, 649, 1};
constexpr Item kDvBgwallhex2Type2[] = {tr("dvBackgroundWallHexagonTwoType3"), 0, 2, 649, 2};
constexpr Item kDvBgwallhex2Type[] = {list(kDvBgwallhex2Type0), list(kDvBgwallhex2Type1),
                                      list(kDvBgwallhex2Type2)};
// The mask starts one tile left of the origin, and the column check looks at that left edge, not
// at the origin. With the origin in column 5 the edge is in column 4 and the check passes; with
// the origin in column 4 it fails. Depth offset -2 sets the piece apart from the wall's 0, since
// the two share tiles.
constexpr Field kDvBgwallhex2[] = {
    {"id", "DV_BGWALLHEX2"},
    {"name", tr("dvBackgroundWallHexagonTwo")},
    {"description", codes<5, 19>},
    {"sprite", 649},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<-2>},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kDvBgwallhex2PlaceConditionInfo)},
    {"placeConditionFunction", checkEvenColumnHexagonTwoValue},
    {"type", list(kDvBgwallhex2Type)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvBgwallhex3PlaceConditionInfo0[] = {Int{1}, Int{269}};
constexpr Item kDvBgwallhex3PlaceConditionInfo[] = {list(kDvBgwallhex3PlaceConditionInfo0)};
constexpr Item kDvBgwallhex3Type0[] = {tr("dvBackgroundWallHexagonThreeType1"), 771, 0, 374, 0};
constexpr Item kDvBgwallhex3Type1[] = {tr("dvBackgroundWallHexagonThreeType2"), 771, 1, 374, 1};
constexpr Item kDvBgwallhex3Type2[] = {tr("dvBackgroundWallHexagonThreeType3"), 771, 2, 374, 2};
constexpr Item kDvBgwallhex3Type[] = {list(kDvBgwallhex3Type0), list(kDvBgwallhex3Type1),
                                      list(kDvBgwallhex3Type2)};
// Shares the 3 by 2 mask, the offsets and the depth of the previous hexagon but takes the
// odd-column check. A left edge in column 5 is accepted here and refused there, so from column 0
// rightwards the two kinds never compete for the same left column.
constexpr Field kDvBgwallhex3[] = {
    {"id", "DV_BGWALLHEX3"},
    {"name", tr("dvBackgroundWallHexagonThree")},
    {"description", codes<5, 19>},
    {"sprite", 374},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<-2>},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kDvBgwallhex3PlaceConditionInfo)},
    {"placeConditionFunction", checkOddColumnHexagonThreeValue},
    {"type", list(kDvBgwallhex3Type)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvBgwallhex1PlaceConditionInfo0[] = {Int{1}, Int{269}};
constexpr Item kDvBgwallhex1PlaceConditionInfo[] = {list(kDvBgwallhex1PlaceConditionInfo0)};
constexpr Item kDvBgwallhex1Type0[] = {tr("dvBackgroundWallHexagonOneType1"), 732, 0, 922, 0};
constexpr Item kDvBgwallhex1Type1[] = {tr("dvBackgroundWallHexagonOneType2"), 732, 1, 922, 1};
constexpr Item kDvBgwallhex1Type2[] = {tr("dvBackgroundWallHexagonOneType3"), 732, 2, 922, 2};
constexpr Item kDvBgwallhex1Type[] = {list(kDvBgwallhex1Type0), list(kDvBgwallhex1Type1),
                                      list(kDvBgwallhex1Type2)};
// Smaller than the other two hexagons, 2 by 1 tiles, and back to an even-column check. An origin
// in column 3 gives a left edge in column 2 and passes.
constexpr Field kDvBgwallhex1[] = {
    {"id", "DV_BGWALLHEX1"},
    {"name", tr("dvBackgroundWallHexagonOne")},
    {"description", codes<5, 19>},
    {"sprite", 922},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<-2>},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kDvBgwallhex1PlaceConditionInfo)},
    {"placeConditionFunction", checkEvenColumnHexagonOneValue},
    {"type", list(kDvBgwallhex1Type)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvBgwalllightPlaceConditionInfo0[] = {Int{1}, Int{269}};
constexpr Item kDvBgwalllightPlaceConditionInfo[] = {list(kDvBgwalllightPlaceConditionInfo0)};
// Uses the general direction keys up and down instead of labels of its own, as some rail and trace
// variants below do with left and right. Changing such a translation changes the label in each
// record that uses the key.
constexpr Item kDvBgwalllightType0[] = {tr("up"), 654, 0, 64, 0};
constexpr Item kDvBgwalllightType1[] = {tr("down"), 654, 1, 64, 1};
constexpr Item kDvBgwalllightType[] = {list(kDvBgwalllightType0), list(kDvBgwalllightType1)};
// Depth offset -1 lies between the wall's 0 and the hexagons' -2, so the light has a fixed place
// in the drawing order where these pieces overlap. Random variants are allowed, so either
// direction may be drawn.
constexpr Field kDvBgwalllight[] = {
    {"id", "DV_BGWALLLIGHT"},
    {"name", tr("dvBackgroundWallLight")},
    {"description", codes<5, 19>},
    {"sprite", 64},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromBGTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kDvBgwalllightPlaceConditionInfo)},
    {"placeConditionFunction", checkEvenColumnWallLightValue},
    {"type", list(kDvBgwalllightType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvCubesbType0[] = {tr("dvCubesBackType1"), 131, 0, 967, 0};
constexpr Item kDvCubesbType1[] = {tr("dvCubesBackType2"), 131, 1, 967, 1};
constexpr Item kDvCubesbType[] = {list(kDvCubesbType0), list(kDvCubesbType1)};
// From here on depth counts from the tile depth instead of the background tile depth, and the
// condition's info is the text tilesOnly in place of an object list. The key can thus hold a list
// or a string, and some later records leave it out, so a reader of it has to tell the three cases
// apart.
constexpr Field kDvCubesb[] = {
    {"id", "DV_CUBESB"},
    {"name", tr("dvCubesBack")},
    {"description", codes<5, 9, 49>},
    {"sprite", 967},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-11>},
    {"allowBrush", 1},
    {"placeCondition", Int{18}},
    {"placeConditionInfo", "tilesOnly"},
    {"type", list(kDvCubesbType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvCubesfType0[] = {tr("dvCubesFrontType1"), 747, 0, 806, 0};
constexpr Item kDvCubesfType1[] = {tr("dvCubesFrontType2"), 747, 1, 806, 1};
constexpr Item kDvCubesfType[] = {list(kDvCubesfType0), list(kDvCubesfType1)};
// One tile lower than the back cubes, 2 against 3, with the vertical offset shortened to match.
// Depth offset -10 against -11 keeps the two kinds from tying where their masks overlap, and the
// condition is 21 where the back piece has 18.
constexpr Field kDvCubesf[] = {
    {"id", "DV_CUBESF"},
    {"name", tr("dvCubesFront")},
    {"description", codes<5, 10, 49>},
    {"sprite", 806},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-10>},
    {"allowBrush", 1},
    {"placeCondition", Int{21}},
    {"placeConditionInfo", "tilesOnly"},
    {"type", list(kDvCubesfType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvHexbType0[] = {tr("dvHexagonBackType1"), 974, 0, 208, 0};
constexpr Item kDvHexbType1[] = {tr("dvHexagonBackType2"), 974, 1, 208, 1};
constexpr Item kDvHexbType[] = {list(kDvHexbType0), list(kDvHexbType1)};
// Follows the back cubes in depth offset and condition, but its mask is 2 tiles high, not 3. The
// description list ends in 48 where that of the cubes ends in 49.
constexpr Field kDvHexb[] = {
    {"id", "DV_HEXB"},
    {"name", tr("dvHexagonBack")},
    {"description", codes<5, 9, 48>},
    {"sprite", 208},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-11>},
    {"allowBrush", 1},
    {"placeCondition", Int{18}},
    {"placeConditionInfo", "tilesOnly"},
    {"type", list(kDvHexbType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvHexfType0[] = {tr("dvHexagonFrontType1"), 435, 0, 303, 0};
constexpr Item kDvHexfType1[] = {tr("dvHexagonFrontType2"), 435, 1, 303, 1};
constexpr Item kDvHexfType[] = {list(kDvHexfType0), list(kDvHexfType1)};
// Matches the front cubes in mask, offsets, depth and condition, so a change to how front pieces
// are placed belongs in both records.
constexpr Field kDvHexf[] = {
    {"id", "DV_HEXF"},
    {"name", tr("dvHexagonFront")},
    {"description", codes<5, 10, 48>},
    {"sprite", 303},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-10>},
    {"allowBrush", 1},
    {"placeCondition", Int{21}},
    {"placeConditionInfo", "tilesOnly"},
    {"type", list(kDvHexfType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

// Four tiles wide, so the mask starts two tiles left of the origin and runs from -2 to +2 around
// it. There is no type list, which leaves sprite 734 at index 0 as the one look of the piece.
constexpr Field kDvGfloordetaill[] = {
    {"id", "DV_GFLOORDETAILL"},
    {"name", tr("dvGreenFloorDetailLarge")},
    {"description", codes<5, 9, 49>},
    {"sprite", 734},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 2},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{20}},
    {"placeConditionInfo", "tilesOnly"},
    {"tileLookup", -1},
};

// Half the large detail in width and in height, hence offsets of one tile each way, and at depth
// offset -2 where the large one has -1.
constexpr Field kDvGfloordetailb[] = {
    {"id", "DV_GFLOORDETAILB"},
    {"name", tr("dvGreenFloorDetailBack")},
    {"description", codes<5, 9, 49>},
    {"sprite", 698},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-2>},
    {"allowBrush", 1},
    {"placeCondition", Int{18}},
    {"placeConditionInfo", "tilesOnly"},
    {"tileLookup", -1},
};

// Mask and depth are the back detail's, so condition 20 is what places it differently; the large
// detail uses 20 as well, while the back one has 18.
constexpr Field kDvGfloordetailf[] = {
    {"id", "DV_GFLOORDETAILF"},
    {"name", tr("dvGreenFloorDetailFront")},
    {"description", codes<5, 10, 49>},
    {"sprite", 598},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-2>},
    {"allowBrush", 1},
    {"placeCondition", Int{20}},
    {"placeConditionInfo", "tilesOnly"},
    {"tileLookup", -1},
};

constexpr Item kDvPalmlType0[] = {tr("dvPalmTreeLargeType1"), 925, 0, 883, 0};
constexpr Item kDvPalmlType1[] = {tr("dvPalmTreeLargeType2"), 925, 1, 883, 1};
constexpr Item kDvPalmlType[] = {list(kDvPalmlType0), list(kDvPalmlType1)};
// The mask is 3 tiles wide but starts 2 tiles left of the origin, where the other three-wide
// pieces in this table start 1 tile left. It covers -2 to +1 around the origin instead of -1 to
// +2, so the horizontal offset cannot be derived from the width.
constexpr Field kDvPalml[] = {
    {"id", "DV_PALML"},
    {"name", tr("dvPalmTreeLarge")},
    {"description", codes<5, 9>},
    {"sprite", 883},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 7},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -7 * TileH},
    {"depth", fromTileDepth<-20>},
    {"allowBrush", 1},
    {"placeCondition", Int{18}},
    {"type", list(kDvPalmlType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvPalmsType0[] = {tr("dvPalmTreeSmallType1"), 612, 0, 40, 0};
constexpr Item kDvPalmsType1[] = {tr("dvPalmTreeSmallType2"), 612, 1, 40, 1};
constexpr Item kDvPalmsType[] = {list(kDvPalmsType0), list(kDvPalmsType1)};
// Shares depth offset -20 and condition 18 with the large palm. Like it, this record leaves out
// placeConditionInfo, so the tilesOnly limit that the cubes attach to the same condition is not
// asked for here.
constexpr Field kDvPalms[] = {
    {"id", "DV_PALMS"},
    {"name", tr("dvPalmTreeSmall")},
    {"description", codes<5, 9>},
    {"sprite", 40},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromTileDepth<-20>},
    {"allowBrush", 1},
    {"placeCondition", Int{18}},
    {"type", list(kDvPalmsType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

// Blue twin of the large green floor detail: same mask, offsets, depth and condition, with its own
// name and sprite and 48 for the last description code. The twins are written out in full, so a
// placement change to one does not reach the other.
constexpr Field kDvBfloordetaill[] = {
    {"id", "DV_BFLOORDETAILL"},
    {"name", tr("dvBlueFloorDetailLarge")},
    {"description", codes<5, 9, 48>},
    {"sprite", 346},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 2},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{20}},
    {"placeConditionInfo", "tilesOnly"},
    {"tileLookup", -1},
};

// Placement equals that of the green back detail, condition 18 included; sprite 667 in place of
// 698 gives it its own picture.
constexpr Field kDvBfloordetailb[] = {
    {"id", "DV_BFLOORDETAILB"},
    {"name", tr("dvBlueFloorDetailBack")},
    {"description", codes<5, 9, 48>},
    {"sprite", 667},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-2>},
    {"allowBrush", 1},
    {"placeCondition", Int{18}},
    {"placeConditionInfo", "tilesOnly"},
    {"tileLookup", -1},
};

// Has the back detail's mask and depth offset, so the two can cover the same two tiles at equal
// depth. Condition 20 and description code 10 tell it from the back piece's 18 and 9.
constexpr Field kDvBfloordetailf[] = {
    {"id", "DV_BFLOORDETAILF"},
    {"name", tr("dvBlueFloorDetailFront")},
    {"description", codes<5, 10, 48>},
    {"sprite", 901},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-2>},
    {"allowBrush", 1},
    {"placeCondition", Int{20}},
    {"placeConditionInfo", "tilesOnly"},
    {"tileLookup", -1},
};

// The three rows are positions in a rail, so their order fixes what a variant number means: 0 is
// left, 1 is middle and 2 is right.
constexpr Item kDvRailpostType0[] = {tr("left"), 792, 0, 715, 0};
constexpr Item kDvRailpostType1[] = {tr("middle"), 792, 1, 715, 1};
constexpr Item kDvRailpostType2[] = {tr("right"), 792, 2, 715, 2};
constexpr Item kDvRailpostType[] = {list(kDvRailpostType0), list(kDvRailpostType1), list(kDvRailpostType2)};
// Neither random variants nor brushing are switched on. The variant is a position, and a random
// pick could put a right end on the left of a rail. A width of one tile needs no horizontal
// offset.
constexpr Field kDvRailpost[] = {
    {"id", "DV_RAILPOST"},
    {"name", tr("dvRailPost")},
    {"description", codes<5, 9>},
    {"sprite", 715},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"type", list(kDvRailpostType)},
    {"placeCondition", Int{19}},
    {"tileLookup", -1},
};

constexpr Item kDvRailmType0[] = {tr("dvRailMiddleType1"), 281, 0, 487, 0};
constexpr Item kDvRailmType1[] = {tr("dvRailMiddleType2"), 281, 1, 487, 1};
constexpr Item kDvRailmType[] = {list(kDvRailmType0), list(kDvRailmType1)};
// Unlike the post it may be brushed and draws its variants at random, since its two rows are
// numbered looks and not positions. It has no placeCondition. Height and depth offset equal the
// post's, so the parts of a rail line up.
constexpr Field kDvRailm[] = {
    {"id", "DV_RAILM"},
    {"name", tr("dvRailMiddle")},
    {"description", codes<6>},
    {"sprite", 487},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"type", list(kDvRailmType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Right comes first here, so variant 0 is right and 1 is left, the reverse of the order in the
// post's and the wall traces' lists. Code that picks a side by number cannot treat these lists
// alike.
constexpr Item kDvRailslType0[] = {tr("right"), 921, 0, 673, 0};
constexpr Item kDvRailslType1[] = {tr("left"), 921, 1, 673, 1};
constexpr Item kDvRailslType[] = {list(kDvRailslType0), list(kDvRailslType1)};
// Leaves out random variants, brushing and a placeCondition. Height and depth offset match the
// straight rail parts, while the width of 3 makes the mask run from one tile left of the origin to
// two tiles right of it.
constexpr Field kDvRailsl[] = {
    {"id", "DV_RAILSL"},
    {"name", tr("dvRailSlope")},
    {"description", codes<6>},
    {"sprite", 673},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"type", list(kDvRailslType)},
    {"tileLookup", -1},
};

// Four rows, with the two coordinate lists below running parallel to them; a fifth variant would
// need a fifth entry in both.
constexpr Item kDvScapacitorType0[] = {tr("dvSmallCapacitorType1"), 181, 0, 495, 0};
constexpr Item kDvScapacitorType1[] = {tr("dvSmallCapacitorType2"), 181, 1, 495, 1};
constexpr Item kDvScapacitorType2[] = {tr("dvSmallCapacitorType3"), 181, 2, 495, 2};
constexpr Item kDvScapacitorType3[] = {tr("dvSmallCapacitorType4"), 181, 3, 495, 3};
constexpr Item kDvScapacitorType[] = {list(kDvScapacitorType0), list(kDvScapacitorType1),
                                      list(kDvScapacitorType2), list(kDvScapacitorType3)};
// One x for each variant in steps of 32, paired with the y at the same index: variant 0 belongs to
// (128, 96) and variant 2 to (192, 96).
constexpr Item kDvScapacitorTileX[] = {128, 160, 192, 224};
constexpr Item kDvScapacitorTileY[] = {96, 96, 96, 96};
// The one record in this table with tileLookup 0, and so the one with tileX and tileY. They hold
// lists rather than single numbers because the position on the sheet depends on the variant.
constexpr Field kDvScapacitor[] = {
    {"id", "DV_SCAPACITOR"},
    {"name", tr("dvSmallCapacitor")},
    {"description", codes<5, 9>},
    {"sprite", 495},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromTileDepth<-18>},
    {"allowBrush", 1},
    {"placeCondition", Int{18}},
    {"type", list(kDvScapacitorType)},
    {"typeAllowRandom", 1},
    {"tileLookup", 0},
    {"tileX", list(kDvScapacitorTileX)},
    {"tileY", list(kDvScapacitorTileY)},
};

constexpr Item kDvFloorspikeType0[] = {tr("dvFloorSpikeType1"), 963, 0, 590, 0};
constexpr Item kDvFloorspikeType1[] = {tr("dvFloorSpikeType2"), 963, 1, 590, 1};
constexpr Item kDvFloorspikeType2[] = {tr("dvFloorSpikeType3"), 963, 2, 590, 2};
constexpr Item kDvFloorspikeType[] = {list(kDvFloorspikeType0), list(kDvFloorspikeType1),
                                      list(kDvFloorspikeType2)};
// Depth offset -19 falls between the capacitor's -18 and the palms' -20, so these three kinds of
// tall piece do not tie with one another where they overlap.
constexpr Field kDvFloorspike[] = {
    {"id", "DV_FLOORSPIKE"},
    {"name", tr("dvFloorSpike")},
    {"description", codes<5, 9, 48>},
    {"sprite", 590},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromTileDepth<-19>},
    {"allowBrush", 1},
    {"placeCondition", Int{18}},
    {"type", list(kDvFloorspikeType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvCeilingspikeType0[] = {tr("dvCeilingSpikeType1"), 892, 0, 886, 0};
constexpr Item kDvCeilingspikeType1[] = {tr("dvCeilingSpikeType2"), 892, 1, 886, 1};
constexpr Item kDvCeilingspikeType2[] = {tr("dvCeilingSpikeType3"), 892, 2, 886, 2};
constexpr Item kDvCeilingspikeType[] = {list(kDvCeilingspikeType0), list(kDvCeilingspikeType1),
                                        list(kDvCeilingspikeType2)};
// Mask and offsets are those of the floor spike, so the origin is at the bottom of the mask here
// too, not at its upper end. Depth offset 1 is the sole positive one in this table and puts the
// piece on the other side of the tile depth from the floor spike's -19.
constexpr Field kDvCeilingspike[] = {
    {"id", "DV_CEILINGSPIKE"},
    {"name", tr("dvCeilingSpike")},
    {"description", codes<5, 13, 48>},
    {"sprite", 886},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromTileDepth<1>},
    {"allowBrush", 1},
    {"placeCondition", Int{31}},
    {"type", list(kDvCeilingspikeType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvBceilingdetailType0[] = {tr("dvBlueCeilingDetailType1"), 82, 0, 895, 0};
constexpr Item kDvBceilingdetailType1[] = {tr("dvBlueCeilingDetailType2"), 82, 1, 895, 1};
constexpr Item kDvBceilingdetailType2[] = {tr("dvBlueCeilingDetailType3"), 82, 2, 895, 2};
constexpr Item kDvBceilingdetailType[] = {list(kDvBceilingdetailType0), list(kDvBceilingdetailType1),
                                          list(kDvBceilingdetailType2)};
// Takes condition 31 like the ceiling spike, but its mask is a single tile high and its depth
// offset is -3, the value that the side details of the walls use as well.
constexpr Field kDvBceilingdetail[] = {
    {"id", "DV_BCEILINGDETAIL"},
    {"name", tr("dvBlueCeilingDetail")},
    {"description", codes<5, 14, 48>},
    {"sprite", 895},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-3>},
    {"allowBrush", 1},
    {"placeCondition", Int{31}},
    {"type", list(kDvBceilingdetailType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvBwalldetaillType0[] = {tr("dvBlueWallDetailLeftType1"), 253, 0, 546, 0};
constexpr Item kDvBwalldetaillType1[] = {tr("dvBlueWallDetailLeftType2"), 253, 1, 546, 1};
constexpr Item kDvBwalldetaillType2[] = {tr("dvBlueWallDetailLeftType3"), 253, 2, 546, 2};
constexpr Item kDvBwalldetaillType[] = {list(kDvBwalldetaillType0), list(kDvBwalldetaillType1),
                                        list(kDvBwalldetaillType2)};
// Condition 45 goes with the left piece and 44 with the right one, in both colours. Mask, offsets
// and depth are the same on both sides, so nothing else in the placement fields would reveal that
// the two numbers had been swapped.
constexpr Field kDvBwalldetaill[] = {
    {"id", "DV_BWALLDETAILL"},
    {"name", tr("dvBlueWallDetailLeft")},
    {"description", codes<5, 12, 48>},
    {"sprite", 546},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"allowBrush", 1},
    {"placeCondition", Int{45}},
    {"type", list(kDvBwalldetaillType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvBwalldetailrType0[] = {tr("dvBlueWallDetailRightType1"), 503, 0, 905, 0};
constexpr Item kDvBwalldetailrType1[] = {tr("dvBlueWallDetailRightType2"), 503, 1, 905, 1};
constexpr Item kDvBwalldetailrType2[] = {tr("dvBlueWallDetailRightType3"), 503, 2, 905, 2};
constexpr Item kDvBwalldetailrType[] = {list(kDvBwalldetailrType0), list(kDvBwalldetailrType1),
                                        list(kDvBwalldetailrType2)};
// The right side is not a mirrored use of the left record: it has its own sprite and its own three
// variant rows. With no horizontal offset, the one-tile width covers the origin's own column, two
// tiles high.
constexpr Field kDvBwalldetailr[] = {
    {"id", "DV_BWALLDETAILR"},
    {"name", tr("dvBlueWallDetailRight")},
    {"description", codes<5, 12, 48>},
    {"sprite", 905},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"allowBrush", 1},
    {"placeCondition", Int{44}},
    {"type", list(kDvBwalldetailrType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvGceilingdetailType0[] = {tr("dvGreenCeilingDetailType1"), 577, 0, 261, 0};
constexpr Item kDvGceilingdetailType1[] = {tr("dvGreenCeilingDetailType2"), 577, 1, 261, 1};
constexpr Item kDvGceilingdetailType2[] = {tr("dvGreenCeilingDetailType3"), 577, 2, 261, 2};
constexpr Item kDvGceilingdetailType[] = {list(kDvGceilingdetailType0), list(kDvGceilingdetailType1),
                                          list(kDvGceilingdetailType2)};
// Green counterpart of the blue ceiling detail with equal placement fields: condition 31, a 2 by 1
// mask and depth offset -3. The last description code is 49 instead of 48.
constexpr Field kDvGceilingdetail[] = {
    {"id", "DV_GCEILINGDETAIL"},
    {"name", tr("dvGreenCeilingDetail")},
    {"description", codes<5, 14, 49>},
    {"sprite", 261},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-3>},
    {"allowBrush", 1},
    {"placeCondition", Int{31}},
    {"type", list(kDvGceilingdetailType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvGwalldetaillType0[] = {tr("dvGreenWallDetailLeftType1"), 251, 0, 935, 0};
constexpr Item kDvGwalldetaillType1[] = {tr("dvGreenWallDetailLeftType2"), 251, 1, 935, 1};
constexpr Item kDvGwalldetaillType2[] = {tr("dvGreenWallDetailLeftType3"), 251, 2, 935, 2};
constexpr Item kDvGwalldetaillType[] = {list(kDvGwalldetaillType0), list(kDvGwalldetaillType1),
                                        list(kDvGwalldetaillType2)};
// Equal to the blue left detail in mask, offsets, depth and condition, so the two records ask for
// the same kind of place and differ in text and pictures.
constexpr Field kDvGwalldetaill[] = {
    {"id", "DV_GWALLDETAILL"},
    {"name", tr("dvGreenWallDetailLeft")},
    {"description", codes<5, 12, 49>},
    {"sprite", 935},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"allowBrush", 1},
    {"placeCondition", Int{45}},
    {"type", list(kDvGwalldetaillType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvGwalldetailrType0[] = {tr("dvGreenWallDetailRightType1"), 812, 0, 249, 0};
constexpr Item kDvGwalldetailrType1[] = {tr("dvGreenWallDetailRightType2"), 812, 1, 249, 1};
constexpr Item kDvGwalldetailrType2[] = {tr("dvGreenWallDetailRightType3"), 812, 2, 249, 2};
constexpr Item kDvGwalldetailrType[] = {list(kDvGwalldetailrType0), list(kDvGwalldetailrType1),
                                        list(kDvGwalldetailrType2)};
// Completes the side details of the walls, slots 293, 294, 296 and 297. The green ceiling detail
// at 295 sits between the colour pairs, so a loop over 293 to 297 also meets a record with a
// two-tile width and another condition.
constexpr Field kDvGwalldetailr[] = {
    {"id", "DV_GWALLDETAILR"},
    {"name", tr("dvGreenWallDetailRight")},
    {"description", codes<5, 12, 49>},
    {"sprite", 249},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"allowBrush", 1},
    {"placeCondition", Int{44}},
    {"type", list(kDvGwalldetailrType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

// This pair differs between the colours, 0 and 4 here against 0 and 2 for green. The floor, wall
// and ceiling pieces have no such key and take part in the joining through the With list.
constexpr Item kDvBwalltraceAutotilableHorVer[] = {0, 4};
// The family is the four blue traces, slots 298 to 301, with this piece's own slot included. The
// floor, wall and ceiling records repeat the list in the same order; a slot missing from one of
// them would make the joining one-sided.
constexpr Item kDvBwalltraceAutotilableWithHorVer0[] = {Int{1}, Int{298}};
constexpr Item kDvBwalltraceAutotilableWithHorVer1[] = {Int{1}, Int{299}};
constexpr Item kDvBwalltraceAutotilableWithHorVer2[] = {Int{1}, Int{300}};
constexpr Item kDvBwalltraceAutotilableWithHorVer3[] = {Int{1}, Int{301}};
constexpr Item kDvBwalltraceAutotilableWithHorVer[] = {
    list(kDvBwalltraceAutotilableWithHorVer0), list(kDvBwalltraceAutotilableWithHorVer1),
    list(kDvBwalltraceAutotilableWithHorVer2), list(kDvBwalltraceAutotilableWithHorVer3)};
// The same four slots as the joining list, for the opposite purpose: pieces that join side by side
// may not be stacked on one another. Both lists have to grow together when the family gains a
// member.
constexpr Item kDvBwalltraceCantPlaceOverObjects0[] = {Int{1}, Int{298}};
constexpr Item kDvBwalltraceCantPlaceOverObjects1[] = {Int{1}, Int{299}};
constexpr Item kDvBwalltraceCantPlaceOverObjects2[] = {Int{1}, Int{300}};
constexpr Item kDvBwalltraceCantPlaceOverObjects3[] = {Int{1}, Int{301}};
constexpr Item kDvBwalltraceCantPlaceOverObjects[] = {
    list(kDvBwalltraceCantPlaceOverObjects0), list(kDvBwalltraceCantPlaceOverObjects1),
    list(kDvBwalltraceCantPlaceOverObjects2), list(kDvBwalltraceCantPlaceOverObjects3)};
// The member of the blue family that may be brushed; the floor, wall and ceiling pieces lack
// allowBrush. Its mask is a single tile, so it claims just the tile it is placed on.
constexpr Field kDvBwalltrace[] = {
    {"id", "DV_BWALLTRACE"},
    {"name", tr("dvBlueWallTrace")},
    {"description", codes<5, 8, 18, 48>},
    {"sprite", 363},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{37}},
    {"autotilableHorVer", list(kDvBwalltraceAutotilableHorVer)},
    {"autotilableWithHorVer", list(kDvBwalltraceAutotilableWithHorVer)},
    {"cantPlaceOverObjects", list(kDvBwalltraceCantPlaceOverObjects)},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Spelled out afresh and not shared with the main trace, so an edit to the family has to be
// repeated here. Slot 299 in the second row is this piece itself.
constexpr Item kDvBwalltracefAutotilableWithHorVer0[] = {Int{1}, Int{298}};
constexpr Item kDvBwalltracefAutotilableWithHorVer1[] = {Int{1}, Int{299}};
constexpr Item kDvBwalltracefAutotilableWithHorVer2[] = {Int{1}, Int{300}};
constexpr Item kDvBwalltracefAutotilableWithHorVer3[] = {Int{1}, Int{301}};
constexpr Item kDvBwalltracefAutotilableWithHorVer[] = {
    list(kDvBwalltracefAutotilableWithHorVer0), list(kDvBwalltracefAutotilableWithHorVer1),
    list(kDvBwalltracefAutotilableWithHorVer2), list(kDvBwalltracefAutotilableWithHorVer3)};
constexpr Item kDvBwalltracefCantPlaceOverObjects0[] = {Int{1}, Int{298}};
constexpr Item kDvBwalltracefCantPlaceOverObjects1[] = {Int{1}, Int{299}};
constexpr Item kDvBwalltracefCantPlaceOverObjects2[] = {Int{1}, Int{300}};
constexpr Item kDvBwalltracefCantPlaceOverObjects3[] = {Int{1}, Int{301}};
constexpr Item kDvBwalltracefCantPlaceOverObjects[] = {
    list(kDvBwalltracefCantPlaceOverObjects0), list(kDvBwalltracefCantPlaceOverObjects1),
    list(kDvBwalltracefCantPlaceOverObjects2), list(kDvBwalltracefCantPlaceOverObjects3)};
// Mask, offsets and depth equal the main trace's, so the two meet on the same one-tile grid.
// Condition 22 in place of 37 is what ties this piece to a different kind of spot.
constexpr Field kDvBwalltracef[] = {
    {"id", "DV_BWALLTRACEF"},
    {"name", tr("dvBlueWallTraceFloor")},
    {"description", codes<5, 10, 50>},
    {"sprite", 508},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{22}},
    {"autotilableWithHorVer", list(kDvBwalltracefAutotilableWithHorVer)},
    {"cantPlaceOverObjects", list(kDvBwalltracefCantPlaceOverObjects)},
    {"tileLookup", -1},
};

// Left is 0 and right is 1, the reverse of the rail slope. The side is not left to chance: the
// record carries no typeAllowRandom.
constexpr Item kDvBwalltracewType0[] = {tr("left"), 956, 0, 180, 0};
constexpr Item kDvBwalltracewType1[] = {tr("right"), 956, 1, 180, 1};
constexpr Item kDvBwalltracewType[] = {list(kDvBwalltracewType0), list(kDvBwalltracewType1)};
constexpr Item kDvBwalltracewAutotilableWithHorVer0[] = {Int{1}, Int{298}};
constexpr Item kDvBwalltracewAutotilableWithHorVer1[] = {Int{1}, Int{299}};
constexpr Item kDvBwalltracewAutotilableWithHorVer2[] = {Int{1}, Int{300}};
constexpr Item kDvBwalltracewAutotilableWithHorVer3[] = {Int{1}, Int{301}};
constexpr Item kDvBwalltracewAutotilableWithHorVer[] = {
    list(kDvBwalltracewAutotilableWithHorVer0), list(kDvBwalltracewAutotilableWithHorVer1),
    list(kDvBwalltracewAutotilableWithHorVer2), list(kDvBwalltracewAutotilableWithHorVer3)};
constexpr Item kDvBwalltracewCantPlaceOverObjects0[] = {Int{1}, Int{298}};
constexpr Item kDvBwalltracewCantPlaceOverObjects1[] = {Int{1}, Int{299}};
constexpr Item kDvBwalltracewCantPlaceOverObjects2[] = {Int{1}, Int{300}};
constexpr Item kDvBwalltracewCantPlaceOverObjects3[] = {Int{1}, Int{301}};
constexpr Item kDvBwalltracewCantPlaceOverObjects[] = {
    list(kDvBwalltracewCantPlaceOverObjects0), list(kDvBwalltracewCantPlaceOverObjects1),
    list(kDvBwalltracewCantPlaceOverObjects2), list(kDvBwalltracewCantPlaceOverObjects3)};
// The one blue trace with variants. Its condition is 49 while the green wall piece has 43,
// although the floor and ceiling pieces use the same numbers in both colours, 22 and 32.
constexpr Field kDvBwalltracew[] = {
    {"id", "DV_BWALLTRACEW"},
    {"name", tr("dvBlueWallTraceWall")},
    {"description", codes<5, 12, 50>},
    {"sprite", 180},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{49}},
    {"type", list(kDvBwalltracewType)},
    {"autotilableWithHorVer", list(kDvBwalltracewAutotilableWithHorVer)},
    {"cantPlaceOverObjects", list(kDvBwalltracewCantPlaceOverObjects)},
    {"tileLookup", -1},
};

constexpr Item kDvBwalltracecAutotilableWithHorVer0[] = {Int{1}, Int{298}};
constexpr Item kDvBwalltracecAutotilableWithHorVer1[] = {Int{1}, Int{299}};
constexpr Item kDvBwalltracecAutotilableWithHorVer2[] = {Int{1}, Int{300}};
constexpr Item kDvBwalltracecAutotilableWithHorVer3[] = {Int{1}, Int{301}};
constexpr Item kDvBwalltracecAutotilableWithHorVer[] = {
    list(kDvBwalltracecAutotilableWithHorVer0), list(kDvBwalltracecAutotilableWithHorVer1),
    list(kDvBwalltracecAutotilableWithHorVer2), list(kDvBwalltracecAutotilableWithHorVer3)};
constexpr Item kDvBwalltracecCantPlaceOverObjects0[] = {Int{1}, Int{298}};
constexpr Item kDvBwalltracecCantPlaceOverObjects1[] = {Int{1}, Int{299}};
constexpr Item kDvBwalltracecCantPlaceOverObjects2[] = {Int{1}, Int{300}};
constexpr Item kDvBwalltracecCantPlaceOverObjects3[] = {Int{1}, Int{301}};
constexpr Item kDvBwalltracecCantPlaceOverObjects[] = {
    list(kDvBwalltracecCantPlaceOverObjects0), list(kDvBwalltracecCantPlaceOverObjects1),
    list(kDvBwalltracecCantPlaceOverObjects2), list(kDvBwalltracecCantPlaceOverObjects3)};
// Closes the blue family with condition 32. The ceiling details use 31, so the number cannot be
// copied from them.
constexpr Field kDvBwalltracec[] = {
    {"id", "DV_BWALLTRACEC"},
    {"name", tr("dvBlueWallTraceCeiling")},
    {"description", codes<5, 14, 50>},
    {"sprite", 57},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{32}},
    {"autotilableWithHorVer", list(kDvBwalltracecAutotilableWithHorVer)},
    {"cantPlaceOverObjects", list(kDvBwalltracecCantPlaceOverObjects)},
    {"tileLookup", -1},
};

// Goes with a piece of 2 by 2 tiles, where the blue list with 4 goes with a piece of one tile, so
// neither the pair nor the mask can be taken over from the other colour.
constexpr Item kDvGwalltraceAutotilableHorVer[] = {0, 2};
// The green family is slots 302 to 305. Neither colour's lists name the other's slots, so through
// these lists blue and green traces neither join nor block each other.
constexpr Item kDvGwalltraceAutotilableWithHorVer0[] = {Int{1}, Int{302}};
constexpr Item kDvGwalltraceAutotilableWithHorVer1[] = {Int{1}, Int{303}};
constexpr Item kDvGwalltraceAutotilableWithHorVer2[] = {Int{1}, Int{304}};
constexpr Item kDvGwalltraceAutotilableWithHorVer3[] = {Int{1}, Int{305}};
constexpr Item kDvGwalltraceAutotilableWithHorVer[] = {
    list(kDvGwalltraceAutotilableWithHorVer0), list(kDvGwalltraceAutotilableWithHorVer1),
    list(kDvGwalltraceAutotilableWithHorVer2), list(kDvGwalltraceAutotilableWithHorVer3)};
constexpr Item kDvGwalltraceCantPlaceOverObjects0[] = {Int{1}, Int{302}};
constexpr Item kDvGwalltraceCantPlaceOverObjects1[] = {Int{1}, Int{303}};
constexpr Item kDvGwalltraceCantPlaceOverObjects2[] = {Int{1}, Int{304}};
constexpr Item kDvGwalltraceCantPlaceOverObjects3[] = {Int{1}, Int{305}};
constexpr Item kDvGwalltraceCantPlaceOverObjects[] = {
    list(kDvGwalltraceCantPlaceOverObjects0), list(kDvGwalltraceCantPlaceOverObjects1),
    list(kDvGwalltraceCantPlaceOverObjects2), list(kDvGwalltraceCantPlaceOverObjects3)};
// Two tiles square where the blue trace is one, so the offsets are -1 and -2 tiles and each piece
// takes up four tiles. Condition, depth offset and brushing are the same as for blue.
constexpr Field kDvGwalltrace[] = {
    {"id", "DV_GWALLTRACE"},
    {"name", tr("dvGreenWallTrace")},
    {"description", codes<5, 8, 18, 49>},
    {"sprite", 873},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{37}},
    {"autotilableHorVer", list(kDvGwalltraceAutotilableHorVer)},
    {"autotilableWithHorVer", list(kDvGwalltraceAutotilableWithHorVer)},
    {"cantPlaceOverObjects", list(kDvGwalltraceCantPlaceOverObjects)},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kDvGwalltracefAutotilableWithHorVer0[] = {Int{1}, Int{302}};
constexpr Item kDvGwalltracefAutotilableWithHorVer1[] = {Int{1}, Int{303}};
constexpr Item kDvGwalltracefAutotilableWithHorVer2[] = {Int{1}, Int{304}};
constexpr Item kDvGwalltracefAutotilableWithHorVer3[] = {Int{1}, Int{305}};
constexpr Item kDvGwalltracefAutotilableWithHorVer[] = {
    list(kDvGwalltracefAutotilableWithHorVer0), list(kDvGwalltracefAutotilableWithHorVer1),
    list(kDvGwalltracefAutotilableWithHorVer2), list(kDvGwalltracefAutotilableWithHorVer3)};
constexpr Item kDvGwalltracefCantPlaceOverObjects0[] = {Int{1}, Int{302}};
constexpr Item kDvGwalltracefCantPlaceOverObjects1[] = {Int{1}, Int{303}};
constexpr Item kDvGwalltracefCantPlaceOverObjects2[] = {Int{1}, Int{304}};
constexpr Item kDvGwalltracefCantPlaceOverObjects3[] = {Int{1}, Int{305}};
constexpr Item kDvGwalltracefCantPlaceOverObjects[] = {
    list(kDvGwalltracefCantPlaceOverObjects0), list(kDvGwalltracefCantPlaceOverObjects1),
    list(kDvGwalltracefCantPlaceOverObjects2), list(kDvGwalltracefCantPlaceOverObjects3)};
// Four tiles high, twice the other green traces, so the vertical offset grows to -4 tiles and the
// mask still ends at the origin. With the neighbours' offset of -2 tiles, a mask of this height
// would reach two tiles below it.
constexpr Field kDvGwalltracef[] = {
    {"id", "DV_GWALLTRACEF"},
    {"name", tr("dvGreenWallTraceFloor")},
    {"description", codes<5, 10, 51>},
    {"sprite", 759},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{22}},
    {"autotilableWithHorVer", list(kDvGwalltracefAutotilableWithHorVer)},
    {"cantPlaceOverObjects", list(kDvGwalltracefCantPlaceOverObjects)},
    {"tileLookup", -1},
};

constexpr Item kDvGwalltracewType0[] = {tr("left"), 781, 0, 909, 0};
constexpr Item kDvGwalltracewType1[] = {tr("right"), 781, 1, 909, 1};
constexpr Item kDvGwalltracewType[] = {list(kDvGwalltracewType0), list(kDvGwalltracewType1)};
constexpr Item kDvGwalltracewAutotilableWithHorVer0[] = {Int{1}, Int{302}};
constexpr Item kDvGwalltracewAutotilableWithHorVer1[] = {Int{1}, Int{303}};
constexpr Item kDvGwalltracewAutotilableWithHorVer2[] = {Int{1}, Int{304}};
constexpr Item kDvGwalltracewAutotilableWithHorVer3[] = {Int{1}, Int{305}};
constexpr Item kDvGwalltracewAutotilableWithHorVer[] = {
    list(kDvGwalltracewAutotilableWithHorVer0), list(kDvGwalltracewAutotilableWithHorVer1),
    list(kDvGwalltracewAutotilableWithHorVer2), list(kDvGwalltracewAutotilableWithHorVer3)};
constexpr Item kDvGwalltracewCantPlaceOverObjects0[] = {Int{1}, Int{302}};
constexpr Item kDvGwalltracewCantPlaceOverObjects1[] = {Int{1}, Int{303}};
constexpr Item kDvGwalltracewCantPlaceOverObjects2[] = {Int{1}, Int{304}};
constexpr Item kDvGwalltracewCantPlaceOverObjects3[] = {Int{1}, Int{305}};
constexpr Item kDvGwalltracewCantPlaceOverObjects[] = {
    list(kDvGwalltracewCantPlaceOverObjects0), list(kDvGwalltracewCantPlaceOverObjects1),
    list(kDvGwalltracewCantPlaceOverObjects2), list(kDvGwalltracewCantPlaceOverObjects3)};
// Carries condition 43, not the 49 of the blue wall piece. The variant keys and their order do
// match the blue ones, so number 0 means left in both colours.
constexpr Field kDvGwalltracew[] = {
    {"id", "DV_GWALLTRACEW"},
    {"name", tr("dvGreenWallTraceWall")},
    {"description", codes<5, 12, 51>},
    {"sprite", 909},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{43}},
    {"type", list(kDvGwalltracewType)},
    {"autotilableWithHorVer", list(kDvGwalltracewAutotilableWithHorVer)},
    {"cantPlaceOverObjects", list(kDvGwalltracewCantPlaceOverObjects)},
    {"tileLookup", -1},
};

constexpr Item kDvGwalltracecAutotilableWithHorVer0[] = {Int{1}, Int{302}};
constexpr Item kDvGwalltracecAutotilableWithHorVer1[] = {Int{1}, Int{303}};
constexpr Item kDvGwalltracecAutotilableWithHorVer2[] = {Int{1}, Int{304}};
constexpr Item kDvGwalltracecAutotilableWithHorVer3[] = {Int{1}, Int{305}};
constexpr Item kDvGwalltracecAutotilableWithHorVer[] = {
    list(kDvGwalltracecAutotilableWithHorVer0), list(kDvGwalltracecAutotilableWithHorVer1),
    list(kDvGwalltracecAutotilableWithHorVer2), list(kDvGwalltracecAutotilableWithHorVer3)};
constexpr Item kDvGwalltracecCantPlaceOverObjects0[] = {Int{1}, Int{302}};
constexpr Item kDvGwalltracecCantPlaceOverObjects1[] = {Int{1}, Int{303}};
constexpr Item kDvGwalltracecCantPlaceOverObjects2[] = {Int{1}, Int{304}};
constexpr Item kDvGwalltracecCantPlaceOverObjects3[] = {Int{1}, Int{305}};
constexpr Item kDvGwalltracecCantPlaceOverObjects[] = {
    list(kDvGwalltracecCantPlaceOverObjects0), list(kDvGwalltracecCantPlaceOverObjects1),
    list(kDvGwalltracecCantPlaceOverObjects2), list(kDvGwalltracecCantPlaceOverObjects3)};
// Back to a mask of 2 by 2 tiles after the taller floor piece, with the blue ceiling trace's
// condition 32. Without a type list it has a single picture, unlike the wall piece before it.
constexpr Field kDvGwalltracec[] = {
    {"id", "DV_GWALLTRACEC"},
    {"name", tr("dvGreenWallTraceCeiling")},
    {"description", codes<5, 14, 51>},
    {"sprite", 130},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"placeCondition", Int{32}},
    {"autotilableWithHorVer", list(kDvGwalltracecAutotilableWithHorVer)},
    {"cantPlaceOverObjects", list(kDvGwalltracecCantPlaceOverObjects)},
    {"tileLookup", -1},
};

// Four variants where the side and ceiling details have three, so the frame numbers run from 0 to
// 3.
constexpr Item kDvBwalldetailType0[] = {tr("dvBlueWallDetailType1"), 985, 0, 161, 0};
constexpr Item kDvBwalldetailType1[] = {tr("dvBlueWallDetailType2"), 985, 1, 161, 1};
constexpr Item kDvBwalldetailType2[] = {tr("dvBlueWallDetailType3"), 985, 2, 161, 2};
constexpr Item kDvBwalldetailType3[] = {tr("dvBlueWallDetailType4"), 985, 3, 161, 3};
constexpr Item kDvBwalldetailType[] = {list(kDvBwalldetailType0), list(kDvBwalldetailType1),
                                       list(kDvBwalldetailType2), list(kDvBwalldetailType3)};
// Shares condition 37 with the two main traces but has depth offset -1 against their -2, so a
// trace and a detail on the same tiles do not tie. Slot 306 is absent from the traces' blocking
// lists, which means those lists do not keep the two apart.
constexpr Field kDvBwalldetail[] = {
    {"id", "DV_BWALLDETAIL"},
    {"name", tr("dvBlueWallDetail")},
    {"description", codes<5, 18, 48>},
    {"sprite", 161},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{37}},
    {"type", list(kDvBwalldetailType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvGwalldetailType0[] = {tr("dvGreenWallDetailType1"), 538, 0, 312, 0};
constexpr Item kDvGwalldetailType1[] = {tr("dvGreenWallDetailType2"), 538, 1, 312, 1};
constexpr Item kDvGwalldetailType2[] = {tr("dvGreenWallDetailType3"), 538, 2, 312, 2};
constexpr Item kDvGwalldetailType3[] = {tr("dvGreenWallDetailType4"), 538, 3, 312, 3};
constexpr Item kDvGwalldetailType[] = {list(kDvGwalldetailType0), list(kDvGwalldetailType1),
                                       list(kDvGwalldetailType2), list(kDvGwalldetailType3)};
// Repeats the blue detail's mask, offsets, depth and condition. Neither record has
// cantPlaceOverObjects, so the table itself puts no ban on laying one detail over another.
constexpr Field kDvGwalldetail[] = {
    {"id", "DV_GWALLDETAIL"},
    {"name", tr("dvGreenWallDetail")},
    {"description", codes<5, 18, 49>},
    {"sprite", 312},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{37}},
    {"type", list(kDvGwalldetailType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kDvBwalllenseType0[] = {tr("dvBlueWallLenseType1"), 620, 0, 509, 0};
constexpr Item kDvBwalllenseType1[] = {tr("dvBlueWallLenseType2"), 620, 1, 509, 1};
constexpr Item kDvBwalllenseType[] = {list(kDvBwalllenseType0), list(kDvBwalllenseType1)};
// Twice the wall details in both directions: 4 by 4 tiles, starting two tiles left of the origin
// and four tiles above it, sixteen tiles in all. It has no green counterpart in this table.
constexpr Field kDvBwalllense[] = {
    {"id", "DV_BWALLLENSE"},
    {"name", tr("dvBlueWallLense")},
    {"description", codes<5, 18, 48>},
    {"sprite", 509},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 4},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{37}},
    {"type", list(kDvBwalllenseType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

// Binds slot numbers to field arrays, forty rows from 269 to 308 without a gap. The field arrays
// do not contain their own slot as a key, so this is where 269 and the trace slots 298 to 305 in
// the lists above get their meaning. Shifting a row without editing those lists would point them
// at another piece.
constexpr Record kRecords[] = {
    {269, kDvBgwall},        {270, kDvBgwallhex2},    {271, kDvBgwallhex3},     {272, kDvBgwallhex1},
    {273, kDvBgwalllight},   {274, kDvCubesb},        {275, kDvCubesf},         {276, kDvHexb},
    {277, kDvHexf},          {278, kDvGfloordetaill}, {279, kDvGfloordetailb},  {280, kDvGfloordetailf},
    {281, kDvPalml},         {282, kDvPalms},         {283, kDvBfloordetaill},  {284, kDvBfloordetailb},
    {285, kDvBfloordetailf}, {286, kDvRailpost},      {287, kDvRailm},          {288, kDvRailsl},
    {289, kDvScapacitor},    {290, kDvFloorspike},    {291, kDvCeilingspike},   {292, kDvBceilingdetail},
    {293, kDvBwalldetaill},  {294, kDvBwalldetailr},  {295, kDvGceilingdetail}, {296, kDvGwalldetaill},
    {297, kDvGwalldetailr},  {298, kDvBwalltrace},    {299, kDvBwalltracef},    {300, kDvBwalltracew},
    {301, kDvBwalltracec},   {302, kDvGwalltrace},    {303, kDvGwalltracef},    {304, kDvGwalltracew},
    {305, kDvGwalltracec},   {306, kDvBwalldetail},   {307, kDvGwalldetail},    {308, kDvBwalllense}};

}  // namespace

// The three unnamed edges are there because placementFunction takes a check of four doubles; just
// the left edge counts. Standing outside the unnamed namespace, the check can also be called
// directly, without a gm::Value around it.
double checkEvenColumnHexagonTwo(double left, double, double, double) { return evenColumn(left); }
// Compares the remainder with +1 and not its absolute value. Column 3 leaves 1 and passes, column
// 4 leaves 0 and fails, and column -3 leaves -1, which is 2 away from the target, and fails as
// well. Since evenColumn also refuses column -3, this is not the same as negating evenColumn.
double checkOddColumnHexagonThree(double left, double, double, double) {
  return std::abs(columnParity(left) - 1) <= gm::kEpsilon;
}
// Gives the same answer as the first hexagon's check. Being a separate function, it lets the rule
// for one record change without touching the other.
double checkEvenColumnHexagonOne(double left, double, double, double) { return evenColumn(left); }
// The light is two tiles wide, so even left columns place neighbours edge to edge: columns 4 and 6
// pass, while 5, which would overlap both, fails.
double checkEvenColumnWallLight(double left, double, double, double) { return evenColumn(left); }

namespace tables {
// The span views a constant with static storage, so it stays valid for the whole run, and the rows
// can be read without calling the init function first.
std::span<const Record> rovarorevRecords() { return kRecords; }
}  // namespace tables

// Hands the same rows to storeRecords with the shared catalogue's map as the target, so a caller
// that needs these slots in the map has to run it first. The column checks are not evaluated here:
// they read the catalogue's tile width when they are called, so they follow the size in force at
// that moment.
void initBGFGTilesRovarorev() { storeRecords(assetCatalogue.BGFGTilePropertiesMap, kRecords); }

}  // namespace morvick
