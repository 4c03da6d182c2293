// The temple's background and foreground pieces: walls and pillars, standing
// decorations, wall hangings, poles and pipes, wall holes and plates, temple
// pipes and rails, and the boss room's backdrop.
#include "editor/catalogue/tables/bgfg_table_rows.h"
#include "editor/catalogue/tables/bgfg_tables.h"
#include "editor/catalogue/tables/record_table.h"

namespace morvick {
namespace {

using namespace tables;

// Defines 61 asset records as compile-time constants and stores them in the shared BGFG property
// map when initBGFGTilesZozazarOzerev runs. A record is a Field array of keys and values; a list
// inside it is a separate Item array, declared earlier and tied in with list(), from the innermost
// row outwards. kRecords then gives each Field array its slot, and it is this slot, not the place
// in the file, that pairs such as {1, 23} refer to. Keys are optional, so a record holds just
// those that apply to it.
constexpr Item kBtBrickwallCantPlaceOverObjects0[] = {Int{1}, Int{23}};
// The pair {1, 23} is BT_BRICKWALL itself, 23 being its slot in kRecords. The same pair stands
// under autotilableWith, so the wall joins up with its own kind and is barred from lying over it.
// Moving the wall to another slot means changing both pairs here and the placeConditionInfo pairs
// of the two brick wall holes.
constexpr Item kBtBrickwallCantPlaceOverObjects[] = {list(kBtBrickwallCantPlaceOverObjects0)};
constexpr Item kBtBrickwallAutotilableWith0[] = {Int{1}, Int{23}};
constexpr Item kBtBrickwallAutotilableWith[] = {list(kBtBrickwallAutotilableWith0)};
// The depth is the background tile depth with no shift; the brick wall holes use the same base
// with -1, which draws them in front, as a lower depth is nearer the viewer. tileLookup is 3, so
// there is no tileX or tileY: in this table those two appear exactly where tileLookup is 0.
// selectable 0 appears on the six records that carry an autotile key and on no others.
constexpr Field kBtBrickwall[] = {
    {"id", "BT_BRICKWALL"},
    {"name", tr("btBrickWallTile")},
    {"description", codes<1>},
    {"sprite", 264},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<0>},
    {"tileLookup", 3},
    {"spritePreview", 315},
    {"allowBrush", 1},
    {"selectable", 0},
    {"cantPlaceOverObjects", list(kBtBrickwallCantPlaceOverObjects)},
    {"autotilable", 1},
    {"autotilableWith", list(kBtBrickwallAutotilableWith)},
    {"isBackgroundTile", 1},
};

constexpr Item kBtBricktowerStretchableHorValues[] = {0, 1};
// Shows the usual offset rule: the left edge moves by half the width in whole tiles, rounded down,
// and the top edge by the full height. A 2 by 2 box gives -TileW and -2 * TileH, which is -16 and
// -32 with tiles of 16. Width 1 gives 0, width 5 gives -2 * TileW and width 13 gives -6 * TileW.
// Offsets read from a sprite do not follow the box. This is also the one record with no tileLookup
// key.
constexpr Field kBtBricktower[] = {
    {"id", "BT_BRICKTOWER"},
    {"name", tr("btBrickWallTower")},
    {"description", codes<5, 19>},
    {"sprite", 267},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 1100},
    {"spritePreview", 316},
    {"stretchableHor", 1},
    {"stretchableHorValues", list(kBtBricktowerStretchableHorValues)},
};

// A type row is a name and four numbers. The last two are a sprite and its frame: the first row
// repeats the record's own sprite 246 and imgIndex 0, and the next rows step the frame to 1, 2 and
// 3. The two numbers before them step the same way through 319. Rows are counted from 0, and where
// a record has per-variant tileX and tileY lists they count the same way, so inserting a row in
// the middle shifts the variants after it.
constexpr Item kBtTemplewallType0[] = {tr("btTempleWallType1"), 319, 0, 246, 0};
constexpr Item kBtTemplewallType1[] = {tr("btTempleWallType2"), 319, 1, 246, 1};
constexpr Item kBtTemplewallType2[] = {tr("btTempleWallType3"), 319, 2, 246, 2};
constexpr Item kBtTemplewallType3[] = {tr("btTempleWallType4"), 319, 3, 246, 3};
constexpr Item kBtTemplewallType[] = {list(kBtTemplewallType0), list(kBtTemplewallType1),
                                      list(kBtTemplewallType2), list(kBtTemplewallType3)};
// With width 5 the box reaches from two tiles left of the point to three tiles right of it. Depth
// 1050 lies between the brick tower at 1100 and the banners at 1010, so the tower is drawn behind
// this wall and the banners in front.
constexpr Field kBtTemplewall[] = {
    {"id", "BT_TEMPLEWALL"},
    {"name", tr("btTempleWall")},
    {"description", codes<6>},
    {"sprite", 246},
    {"imgIndex", 0},
    {"maskWidth", 5},
    {"maskHeight", 5},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -5 * TileH},
    {"depth", 1050},
    {"tileLookup", -1},
    {"allowBrush", 1},
    {"type", list(kBtTemplewallType)},
    {"typeAllowRandom", 1},
    {"altDefault", 0},
};

// Shares depth 1050 with the temple wall, so depth alone does not decide which of the two is on
// top. It has a single look, hence no type list and none of the keys that go with one.
constexpr Field kBtLaserwall[] = {
    {"id", "BT_LASERWALL"},
    {"name", tr("btLaserWall")},
    {"description", codes<6>},
    {"sprite", 244},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 6},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -6 * TileH},
    {"depth", 1050},
    {"tileLookup", -1},
    {"allowBrush", 1},
};

// Both offsets come from the origin of sprite 232, not from the 5 by 7 box, so the box rule does
// not apply. The template argument repeats the sprite field: change all three together, or the box
// is placed by the origin of another sprite.
constexpr Field kBtStatue[] = {
    {"id", "BT_STATUE"},
    {"name", tr("btStatue")},
    {"description", codes<5, 9>},
    {"sprite", 232},
    {"imgIndex", 0},
    {"maskWidth", 5},
    {"maskHeight", 7},
    {"maskOriginXOffset", minusSpriteXOrigin<232>},
    {"maskOriginYOffset", minusSpriteYOrigin<232>},
    {"depth", 100},
    {"tileLookup", -1},
    {"placeCondition", Int{18}},
};

constexpr Item kBtTreeGreenType0[] = {tr("btGreenTreeType1"), 317, 0, 233, 0};
constexpr Item kBtTreeGreenType1[] = {tr("btGreenTreeType2"), 317, 1, 233, 1};
constexpr Item kBtTreeGreenType2[] = {tr("btGreenTreeType3"), 317, 2, 233, 2};
constexpr Item kBtTreeGreenType3[] = {tr("btGreenTreeType1Temple"), 317, 3, 233, 3};
constexpr Item kBtTreeGreenType4[] = {tr("btGreenTreeType2Temple"), 317, 4, 233, 4};
constexpr Item kBtTreeGreenType5[] = {tr("btGreenTreeType3Temple"), 317, 5, 233, 5};
// Six variants in two runs of three: frames 0 to 2 have the plain names and frames 3 to 5 the same
// names with Temple added. The frame equals the row number, so this order has to follow the frames
// of sprites 233 and 317.
constexpr Item kBtTreeGreenType[] = {list(kBtTreeGreenType0), list(kBtTreeGreenType1),
                                     list(kBtTreeGreenType2), list(kBtTreeGreenType3),
                                     list(kBtTreeGreenType4), list(kBtTreeGreenType5)};
// The offsets are mixed: x follows the box rule, where width 3 halves to one tile, but y comes
// from the origin of sprite 233. A change of maskHeight therefore does not move the top edge.
constexpr Field kBtTreeGreen[] = {
    {"id", "BT_TREE_GREEN"},
    {"name", tr("btGreenTree")},
    {"description", codes<5, 9>},
    {"sprite", 233},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 7},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", minusSpriteYOrigin<233>},
    {"depth", 100},
    {"tileLookup", -1},
    {"placeCondition", Int{18}},
    {"type", list(kBtTreeGreenType)},
    {"typeAllowRandom", 1},
    {"altDefault", 0},
};

constexpr Item kBtTreePinkType0[] = {tr("btPinkTreeType1"), 318, 0, 234, 0};
constexpr Item kBtTreePinkType1[] = {tr("btPinkTreeType2"), 318, 1, 234, 1};
constexpr Item kBtTreePinkType2[] = {tr("btPinkTreeType3"), 318, 2, 234, 2};
constexpr Item kBtTreePinkType3[] = {tr("btPinkTreeType1Temple"), 318, 3, 234, 3};
constexpr Item kBtTreePinkType4[] = {tr("btPinkTreeType2Temple"), 318, 4, 234, 4};
constexpr Item kBtTreePinkType5[] = {tr("btPinkTreeType3Temple"), 318, 5, 234, 5};
// Matches the green tree row for row, with 318 in place of 317 and 234 in place of 233, so variant
// 4 is the second Temple tree in both.
constexpr Item kBtTreePinkType[] = {list(kBtTreePinkType0), list(kBtTreePinkType1), list(kBtTreePinkType2),
                                    list(kBtTreePinkType3), list(kBtTreePinkType4), list(kBtTreePinkType5)};
// Box, depth, placeCondition and variant keys equal those of the green tree. The y origin is read
// from sprite 234, so an argument left at 233 would compile and quietly place this box by the
// other tree.
constexpr Field kBtTreePink[] = {
    {"id", "BT_TREE_PINK"},
    {"name", tr("btPinkTree")},
    {"description", codes<5, 9>},
    {"sprite", 234},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 7},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", minusSpriteYOrigin<234>},
    {"depth", 100},
    {"tileLookup", -1},
    {"placeCondition", Int{18}},
    {"type", list(kBtTreePinkType)},
    {"typeAllowRandom", 1},
    {"altDefault", 0},
};

// The y offset is one tile although the box is two high, so the box is centred on the point: with
// tiles of 16 it spans -16 to 16 both ways. The wall eye does the same. The other boxes whose y
// offset is given in tiles use their full height and stand on the point.
constexpr Field kBtFlowerball[] = {
    {"id", "BT_FLOWERBALL"},
    {"name", tr("btFlowerBall")},
    {"description", codes<6>},
    {"sprite", 235},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", 100},
    {"tileLookup", 0},
    {"tileX", 272},
    {"tileY", 0},
};

// Centred on its point like the flower ball. The 37 is a condition number, shared with the corner
// plate and the wall armor, and not the slot 37 found in the pillar's pairs. Conditions and pairs
// are wrapped in Int while sizes and sprites are bare numbers; keep the wrapper, as it decides the
// type of the value and not just its look.
constexpr Field kBtWalleye[] = {
    {"id", "BT_WALLEYE"},
    {"name", tr("btWallEye")},
    {"description", codes<5, 18, 22>},
    {"sprite", 237},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", 100},
    {"tileLookup", -1},
    {"allowBrush", 1},
    {"placeCondition", Int{37}},
};

// One look means one sheet position, so tileX and tileY are plain numbers and not lists. The bench
// starts the column at x 800: two tiles of 16 take it from y 336 to 368, where the corner plate
// begins, and that one ends at 384, where the table begins.
constexpr Field kBtBench[] = {
    {"id", "BT_BENCH"},
    {"name", tr("btBench")},
    {"description", codes<5, 9>},
    {"sprite", 238},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 100},
    {"tileLookup", 0},
    {"placeCondition", Int{18}},
    {"horDirection", 1},
    {"horDirectionAllowRandom", 0},
    {"tileX", 800},
    {"tileY", 336},
};

// A box one tile wide needs no shift to the left, so the x offset is 0 and only the three rows of
// height count. The lamp shares condition 18 with the statue, the trees and the bench.
constexpr Field kBtLamp[] = {
    {"id", "BT_LAMP"}, {"name", tr("btLamp")},   {"description", codes<5, 9>},
    {"sprite", 239},   {"imgIndex", 0},          {"maskWidth", 1},
    {"maskHeight", 3}, {"maskOriginXOffset", 0}, {"maskOriginYOffset", -3 * TileH},
    {"depth", 100},    {"tileLookup", -1},       {"placeCondition", Int{18}},
};

// Has the same direction keys as the bench but tileLookup -1, so a direction does not depend on
// having a sheet position. The random choice of direction is switched off in both.
constexpr Field kBtIncense[] = {
    {"id", "BT_INCENSE"},
    {"name", tr("btIncense")},
    {"description", codes<5, 9>},
    {"sprite", 241},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 100},
    {"tileLookup", -1},
    {"placeCondition", Int{18}},
    {"horDirection", 1},
    {"horDirectionAllowRandom", 0},
};

// Depth 1010 keeps the banners in front of the temple and laser walls at 1050 and behind the
// standing decorations at 100. There is no placeCondition, and allowBrush is set.
constexpr Field kBtBannerSmall[] = {
    {"id", "BT_BANNER_SMALL"},
    {"name", tr("btBannerSmall")},
    {"description", codes<6>},
    {"sprite", 242},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 5},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -5 * TileH},
    {"depth", 1010},
    {"tileLookup", -1},
    {"allowBrush", 1},
};

// Differs from the small banner in its box as well as its sprite: width 2 moves the left edge one
// tile, and the top offset grows from five to seven tiles with maskHeight. The depth is the same,
// so two overlapping banners are not ordered by it.
constexpr Field kBtBannerLarge[] = {
    {"id", "BT_BANNER_LARGE"},
    {"name", tr("btBannerLarge")},
    {"description", codes<6>},
    {"sprite", 243},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 7},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -7 * TileH},
    {"depth", 1010},
    {"tileLookup", -1},
    {"allowBrush", 1},
};

// horDirection is -1 here, against 1 on the bench and the incense, so this piece starts out facing
// the other way. Its description is a text key of its own, as on the wall armor, and not a set of
// codes.
constexpr Field kBtCornerplate[] = {
    {"id", "BT_CORNERPLATE"},
    {"name", tr("btCornerPlate")},
    {"description", tr("btCornerPlateDesc")},
    {"sprite", 245},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 100},
    {"tileLookup", 0},
    {"placeCondition", Int{37}},
    {"horDirection", -1},
    {"horDirectionAllowRandom", 0},
    {"tileX", 800},
    {"tileY", 368},
};

constexpr Item kBtWoodenpoleType0[] = {tr("btWoodenPoleType1"), 320, 0, 247, 0};
constexpr Item kBtWoodenpoleType1[] = {tr("btWoodenPoleType2"), 320, 1, 247, 1};
constexpr Item kBtWoodenpoleType2[] = {tr("btWoodenPoleType3"), 320, 2, 247, 2};
constexpr Item kBtWoodenpoleType3[] = {tr("btWoodenPoleType4"), 320, 3, 247, 3};
constexpr Item kBtWoodenpoleType4[] = {tr("btWoodenPoleType5"), 320, 4, 247, 4};
constexpr Item kBtWoodenpoleType5[] = {tr("btWoodenPoleType6"), 320, 5, 247, 5};
constexpr Item kBtWoodenpoleType6[] = {tr("btWoodenPoleType7"), 320, 6, 247, 6};
constexpr Item kBtWoodenpoleType7[] = {tr("btWoodenPoleType8"), 320, 7, 247, 7};
constexpr Item kBtWoodenpoleType8[] = {tr("btWoodenPoleType9"), 320, 8, 247, 8};
constexpr Item kBtWoodenpoleType[] = {
    list(kBtWoodenpoleType0), list(kBtWoodenpoleType1), list(kBtWoodenpoleType2),
    list(kBtWoodenpoleType3), list(kBtWoodenpoleType4), list(kBtWoodenpoleType5),
    list(kBtWoodenpoleType6), list(kBtWoodenpoleType7), list(kBtWoodenpoleType8)};
// Entry n belongs to type row n. Variant 3 is frame 3 of sprite 247 and sits at x 512 + 3 * 16 =
// 560, y 96. The type, tileX and tileY lists must all keep nine entries, so a tenth pole needs one
// in each, even though the y values are equal.
constexpr Item kBtWoodenpoleTileX[] = {512, 528, 544, 560, 576, 592, 608, 624, 640};
constexpr Item kBtWoodenpoleTileY[] = {96, 96, 96, 96, 96, 96, 96, 96, 96};
// Nine variants can be picked, but there is no typeAllowRandom key, unlike the temple wall. Depth
// 1050 puts the poles level with the temple and laser walls.
constexpr Field kBtWoodenpole[] = {
    {"id", "BT_WOODENPOLE"},
    {"name", tr("btWoodenPole")},
    {"description", codes<5, 23>},
    {"sprite", 247},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 1050},
    {"tileLookup", 0},
    {"allowBrush", 1},
    {"type", list(kBtWoodenpoleType)},
    {"tileX", list(kBtWoodenpoleTileX)},
    {"tileY", list(kBtWoodenpoleTileY)},
    {"altDefault", 0},
};

constexpr Item kBtMetalpoleType0[] = {tr("btMetalPoleType1"), 321, 0, 250, 0};
constexpr Item kBtMetalpoleType1[] = {tr("btMetalPoleType2"), 321, 1, 250, 1};
constexpr Item kBtMetalpoleType2[] = {tr("btMetalPoleType3"), 321, 2, 250, 2};
constexpr Item kBtMetalpoleType3[] = {tr("btMetalPoleType4"), 321, 3, 250, 3};
constexpr Item kBtMetalpoleType4[] = {tr("btMetalPoleType5"), 321, 4, 250, 4};
constexpr Item kBtMetalpoleType5[] = {tr("btMetalPoleType6"), 321, 5, 250, 5};
constexpr Item kBtMetalpoleType6[] = {tr("btMetalPoleType7"), 321, 6, 250, 6};
constexpr Item kBtMetalpoleType7[] = {tr("btMetalPoleType8"), 321, 7, 250, 7};
constexpr Item kBtMetalpoleType8[] = {tr("btMetalPoleType9"), 321, 8, 250, 8};
constexpr Item kBtMetalpoleType[] = {
    list(kBtMetalpoleType0), list(kBtMetalpoleType1), list(kBtMetalpoleType2),
    list(kBtMetalpoleType3), list(kBtMetalpoleType4), list(kBtMetalpoleType5),
    list(kBtMetalpoleType6), list(kBtMetalpoleType7), list(kBtMetalpoleType8)};
// Uses the same sheet row as the wooden poles, y 96. Those end at 640 + 16 = 656 and these start
// at 704, so the two runs do not meet. Variant 8 is at 704 + 8 * 16 = 832.
constexpr Item kBtMetalpoleTileX[] = {704, 720, 736, 752, 768, 784, 800, 816, 832};
constexpr Item kBtMetalpoleTileY[] = {96, 96, 96, 96, 96, 96, 96, 96, 96};
// Apart from ID, name, sprite, type rows and sheet columns this equals the wooden pole, so a
// change in behaviour meant for both has to be made twice.
constexpr Field kBtMetalpole[] = {
    {"id", "BT_METALPOLE"},
    {"name", tr("btMetalPole")},
    {"description", codes<5, 23>},
    {"sprite", 250},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 1050},
    {"tileLookup", 0},
    {"allowBrush", 1},
    {"type", list(kBtMetalpoleType)},
    {"tileX", list(kBtMetalpoleTileX)},
    {"tileY", list(kBtMetalpoleTileY)},
    {"altDefault", 0},
};

constexpr Item kBtWallarmorType0[] = {tr("left"), 323, 0, 252, 1};
constexpr Item kBtWallarmorType1[] = {tr("right"), 323, 1, 254, 1};
// Here the variant changes the sprite, 252 or 254, while the frame stays at 1 in both rows. That
// frame agrees with imgIndex 1 on the record and with the middle one of three sheet pieces, so all
// of these move together if a piece is added.
constexpr Item kBtWallarmorType[] = {list(kBtWallarmorType0), list(kBtWallarmorType1)};
constexpr Item kBtWallarmorTileX0[] = {400, 416, 432};
constexpr Item kBtWallarmorTileX1[] = {448, 464, 480};
// The lists are nested: the outer index is the variant and the inner one the piece. Variant 1,
// piece 2 is x 480, y 0. tileY must have the same shape, two lists of three, even though all its
// values are 0 here.
constexpr Item kBtWallarmorTileX[] = {list(kBtWallarmorTileX0), list(kBtWallarmorTileX1)};
constexpr Item kBtWallarmorTileY0[] = {0, 0, 0};
constexpr Item kBtWallarmorTileY1[] = {0, 0, 0};
constexpr Item kBtWallarmorTileY[] = {list(kBtWallarmorTileY0), list(kBtWallarmorTileY1)};
constexpr Item kBtWallarmorAutotilableVer[] = {0, 1};
// The vertical autotile key goes with the three pieces per side. The record has a placeCondition,
// which the otherwise similar metal pipes do not, and like them it has no allowBrush.
constexpr Field kBtWallarmor[] = {
    {"id", "BT_WALLARMOR"},
    {"name", tr("btWallArmor")},
    {"description", tr("btWallArmorDesc")},
    {"sprite", 252},
    {"imgIndex", 1},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 50},
    {"tileLookup", 0},
    {"selectable", 0},
    {"placeCondition", Int{37}},
    {"type", list(kBtWallarmorType)},
    {"tileX", list(kBtWallarmorTileX)},
    {"tileY", list(kBtWallarmorTileY)},
    {"autotilableVer", list(kBtWallarmorAutotilableVer)},
};

constexpr Item kBtMetalpipeVerType0[] = {tr("left"), 324, 0, 256, 1};
constexpr Item kBtMetalpipeVerType1[] = {tr("right"), 324, 1, 257, 1};
constexpr Item kBtMetalpipeVerType[] = {list(kBtMetalpipeVerType0), list(kBtMetalpipeVerType1)};
constexpr Item kBtMetalpipeVerTileX0[] = {400, 416, 432};
constexpr Item kBtMetalpipeVerTileX1[] = {400, 416, 432};
// Both sides use the same three columns, and the row tells them apart: left is at y 64 and right
// at y 96. The two equal inner lists still have to stand separately, because the outer index needs
// one list for each variant. Variant 1, piece 0 is x 400, y 96.
constexpr Item kBtMetalpipeVerTileX[] = {list(kBtMetalpipeVerTileX0), list(kBtMetalpipeVerTileX1)};
constexpr Item kBtMetalpipeVerTileY0[] = {64, 64, 64};
constexpr Item kBtMetalpipeVerTileY1[] = {96, 96, 96};
constexpr Item kBtMetalpipeVerTileY[] = {list(kBtMetalpipeVerTileY0), list(kBtMetalpipeVerTileY1)};
constexpr Item kBtMetalpipeVerAutotilableVer[] = {0, 1};
// Sprite 256 with frame 1 repeats the end of the first type row, so left is the look the record
// itself describes. If the variants are reordered, sprite has to follow the new first row.
constexpr Field kBtMetalpipeVer[] = {
    {"id", "BT_METALPIPE_VER"},
    {"name", tr("btMetalPipeVer")},
    {"description", codes<5, 11>},
    {"sprite", 256},
    {"imgIndex", 1},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 50},
    {"tileLookup", 0},
    {"selectable", 0},
    {"type", list(kBtMetalpipeVerType)},
    {"tileX", list(kBtMetalpipeVerTileX)},
    {"tileY", list(kBtMetalpipeVerTileY)},
    {"autotilableVer", list(kBtMetalpipeVerAutotilableVer)},
};

constexpr Item kBtMetalpipeHorType0[] = {tr("top"), 325, 0, 258, 1};
constexpr Item kBtMetalpipeHorType1[] = {tr("bottom"), 325, 1, 260, 1};
// The sprites are 258 and 260, not neighbours, so a variant's sprite cannot be worked out by
// adding its index to the first one; it has to be read from the row.
constexpr Item kBtMetalpipeHorType[] = {list(kBtMetalpipeHorType0), list(kBtMetalpipeHorType1)};
constexpr Item kBtMetalpipeHorTileX0[] = {448, 464, 480};
constexpr Item kBtMetalpipeHorTileX1[] = {448, 464, 480};
// Continues to the right of the vertical pipes: their pieces end at 432 + 16 = 448, where these
// begin. Top is at y 64 and bottom at y 96, the same two rows.
constexpr Item kBtMetalpipeHorTileX[] = {list(kBtMetalpipeHorTileX0), list(kBtMetalpipeHorTileX1)};
constexpr Item kBtMetalpipeHorTileY0[] = {64, 64, 64};
constexpr Item kBtMetalpipeHorTileY1[] = {96, 96, 96};
constexpr Item kBtMetalpipeHorTileY[] = {list(kBtMetalpipeHorTileY0), list(kBtMetalpipeHorTileY1)};
constexpr Item kBtMetalpipeHorAutotilableHor[] = {0, 1};
// Mirrors the vertical pipe record, but the autotile key is autotilableHor. Copying one record to
// the other without changing that key would make the pieces join along the wrong axis.
constexpr Field kBtMetalpipeHor[] = {
    {"id", "BT_METALPIPE_HOR"},
    {"name", tr("btMetalPipeHor")},
    {"description", codes<5, 15>},
    {"sprite", 258},
    {"imgIndex", 1},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 50},
    {"tileLookup", 0},
    {"selectable", 0},
    {"type", list(kBtMetalpipeHorType)},
    {"tileX", list(kBtMetalpipeHorTileX)},
    {"tileY", list(kBtMetalpipeHorTileY)},
    {"autotilableHor", list(kBtMetalpipeHorAutotilableHor)},
};

constexpr Item kBtFloorholeType0[] = {tr("btFloorDecorationType1"), 326, 0, 263, 0};
constexpr Item kBtFloorholeType1[] = {tr("btFloorDecorationType2"), 326, 1, 263, 1};
constexpr Item kBtFloorholeType2[] = {tr("btFloorDecorationType3"), 326, 2, 263, 2};
constexpr Item kBtFloorholeType[] = {list(kBtFloorholeType0), list(kBtFloorholeType1),
                                     list(kBtFloorholeType2)};
// Depth 999 is one step in front of 1000, the line at which the test for slots 197 to 224 changes
// from class m to class b. Raising it by one would put the piece on the other side of that line.
constexpr Field kBtFloorhole[] = {
    {"id", "BT_FLOORHOLE"},
    {"name", tr("btFloorDecoration")},
    {"description", codes<5, 9, 22>},
    {"sprite", 263},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", 999},
    {"allowBrush", 1},
    {"placeCondition", Int{18}},
    {"type", list(kBtFloorholeType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kBtBrickwallholelPlaceConditionInfo0[] = {Int{1}, Int{23}};
// The pair names slot 23, the brick wall. placeConditionInfo goes with placeCondition 53: nine
// records in this table have that condition, and exactly those nine have the extra list. Setting
// one of the two keys without the other would break the pattern.
constexpr Item kBtBrickwallholelPlaceConditionInfo[] = {list(kBtBrickwallholelPlaceConditionInfo0)};
constexpr Item kBtBrickwallholelType0[] = {tr("btBrickWallDecorationLargeType1"), 328, 0, 265, 0};
constexpr Item kBtBrickwallholelType1[] = {tr("btBrickWallDecorationLargeType2"), 328, 1, 265, 1};
constexpr Item kBtBrickwallholelType[] = {list(kBtBrickwallholelType0), list(kBtBrickwallholelType1)};
// The depth is one step in front of the background tile depth that the brick wall uses unshifted.
// At the same depth, nothing in these values would put the hole on top of the wall.
constexpr Field kBtBrickwallholel[] = {
    {"id", "BT_BRICKWALLHOLEL"},
    {"name", tr("btBrickWallDecorationLarge")},
    {"description", codes<5, 19>},
    {"sprite", 265},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kBtBrickwallholelPlaceConditionInfo)},
    {"type", list(kBtBrickwallholelType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kBtBrickwallholePlaceConditionInfo0[] = {Int{1}, Int{23}};
// Repeats the pair of the large hole in an array of its own, so a new slot for the brick wall has
// to be entered here as well.
constexpr Item kBtBrickwallholePlaceConditionInfo[] = {list(kBtBrickwallholePlaceConditionInfo0)};
constexpr Item kBtBrickwallholeType0[] = {tr("btBrickWallDecorationSmallType1"), 329, 0, 266, 0};
constexpr Item kBtBrickwallholeType1[] = {tr("btBrickWallDecorationSmallType2"), 329, 1, 266, 1};
constexpr Item kBtBrickwallholeType2[] = {tr("btBrickWallDecorationSmallType3"), 329, 2, 266, 2};
constexpr Item kBtBrickwallholeType3[] = {tr("btBrickWallDecorationSmallType4"), 329, 3, 266, 3};
constexpr Item kBtBrickwallholeType[] = {list(kBtBrickwallholeType0), list(kBtBrickwallholeType1),
                                         list(kBtBrickwallholeType2), list(kBtBrickwallholeType3)};
// One tile square, so the x offset drops to 0 where the large hole has -TileW. It offers four
// variants against two there, while depth, condition and description codes are the same.
constexpr Field kBtBrickwallhole[] = {
    {"id", "BT_BRICKWALLHOLE"},
    {"name", tr("btBrickWallDecorationSmall")},
    {"description", codes<5, 19>},
    {"sprite", 266},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kBtBrickwallholePlaceConditionInfo)},
    {"type", list(kBtBrickwallholeType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kBtGrasswalldecolPlaceConditionInfo0[] = {Int{0}, Int{0}};
// The first number is 0, where the pairs that point into this table have 1, so {0, 0} must not be
// read as slot 0, BT_STATUE. The depth fits this: it is based on fromTileDepth and not on
// fromBGTileDepth as with the brick wall holes.
constexpr Item kBtGrasswalldecolPlaceConditionInfo[] = {list(kBtGrasswalldecolPlaceConditionInfo0)};
constexpr Item kBtGrasswalldecolType0[] = {tr("btGrassWallDecorationLargeType1"), 330, 0, 268, 0};
constexpr Item kBtGrasswalldecolType1[] = {tr("btGrassWallDecorationLargeType2"), 330, 1, 268, 1};
constexpr Item kBtGrasswalldecolType2[] = {tr("btGrassWallDecorationLargeType3"), 330, 2, 268, 2};
constexpr Item kBtGrasswalldecolType[] = {list(kBtGrasswalldecolType0), list(kBtGrasswalldecolType1),
                                          list(kBtGrasswalldecolType2)};
// The pieces are two tiles wide but stand 48 apart, not 32, so a position cannot be worked out
// from maskWidth. Variant 2 is at 704 + 2 * 48 = 800, y 256.
constexpr Item kBtGrasswalldecolTileX[] = {704, 752, 800};
constexpr Item kBtGrasswalldecolTileY[] = {256, 256, 256};
// With -1 on the tile depth this is drawn one step in front of the tiles. typeAllowRandom and the
// three sheet entries go together: any variant that can be drawn at random needs its own tileX and
// tileY.
constexpr Field kBtGrasswalldecol[] = {
    {"id", "BT_GRASSWALLDECOL"},
    {"name", tr("btGrassWallDecorationLarge")},
    {"description", codes<5, 18, 21>},
    {"sprite", 268},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kBtGrasswalldecolPlaceConditionInfo)},
    {"type", list(kBtGrasswalldecolType)},
    {"typeAllowRandom", 1},
    {"tileLookup", 0},
    {"tileX", list(kBtGrasswalldecolTileX)},
    {"tileY", list(kBtGrasswalldecolTileY)},
};

constexpr Item kBtGrasswalldecosPlaceConditionInfo0[] = {Int{0}, Int{0}};
constexpr Item kBtGrasswalldecosPlaceConditionInfo[] = {list(kBtGrasswalldecosPlaceConditionInfo0)};
constexpr Item kBtGrasswalldecosType0[] = {tr("btGrassWallDecorationSmallType1"), 331, 0, 270, 0};
constexpr Item kBtGrasswalldecosType1[] = {tr("btGrassWallDecorationSmallType2"), 331, 1, 270, 1};
constexpr Item kBtGrasswalldecosType2[] = {tr("btGrassWallDecorationSmallType3"), 331, 2, 270, 2};
constexpr Item kBtGrasswalldecosType[] = {list(kBtGrasswalldecosType0), list(kBtGrasswalldecosType1),
                                          list(kBtGrasswalldecosType2)};
// The small pieces are one tile wide and 32 apart, so here too there is a tile between neighbours.
// Their row, y 304, lies 48 below that of the large ones at 256.
constexpr Item kBtGrasswalldecosTileX[] = {704, 736, 768};
constexpr Item kBtGrasswalldecosTileY[] = {304, 304, 304};
// Keeps the pair, depth and condition of the large decoration and changes the box: one tile
// square, x offset 0, y offset one tile. Its pair is a separate array, so an edit to one does not
// reach the other.
constexpr Field kBtGrasswalldecos[] = {
    {"id", "BT_GRASSWALLDECOS"},
    {"name", tr("btGrassWallDecorationSmall")},
    {"description", codes<5, 18, 21>},
    {"sprite", 270},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kBtGrasswalldecosPlaceConditionInfo)},
    {"type", list(kBtGrasswalldecosType)},
    {"typeAllowRandom", 1},
    {"tileLookup", 0},
    {"tileX", list(kBtGrasswalldecosTileX)},
    {"tileY", list(kBtGrasswalldecosTileY)},
};

constexpr Item kBtTemplewallplatelPlaceConditionInfo0[] = {Int{0}, Int{13}};
// The 13 follows a first number of 0, so it is not slot 13 of this table, the corner plate. The
// same pair is written out again for the small plate and for the horizontal, vertical and corner
// pipes; a change of target has to be made in all five places.
constexpr Item kBtTemplewallplatelPlaceConditionInfo[] = {list(kBtTemplewallplatelPlaceConditionInfo0)};
constexpr Item kBtTemplewallplatelType0[] = {tr("btTempleWallPlateLargeType1"), 332, 0, 272, 0};
constexpr Item kBtTemplewallplatelType1[] = {tr("btTempleWallPlateLargeType2"), 332, 1, 272, 1};
constexpr Item kBtTemplewallplatelType2[] = {tr("btTempleWallPlateLargeType3"), 332, 2, 272, 2};
constexpr Item kBtTemplewallplatelType[] = {list(kBtTemplewallplatelType0), list(kBtTemplewallplatelType1),
                                            list(kBtTemplewallplatelType2)};
// tileLookup is -1, so unlike the grass decorations the plates have no sheet coordinates, and a
// new variant needs just a type row and its frames in sprites 272 and 332.
constexpr Field kBtTemplewallplatel[] = {
    {"id", "BT_TEMPLEWALLPLATEL"},
    {"name", tr("btTempleWallPlateLarge")},
    {"description", codes<5, 18, 22>},
    {"sprite", 272},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kBtTemplewallplatelPlaceConditionInfo)},
    {"type", list(kBtTemplewallplatelType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kBtTemplewallplatesPlaceConditionInfo0[] = {Int{0}, Int{13}};
constexpr Item kBtTemplewallplatesPlaceConditionInfo[] = {list(kBtTemplewallplatesPlaceConditionInfo0)};
constexpr Item kBtTemplewallplatesType0[] = {tr("btTempleWallPlateSmallType1"), 333, 0, 273, 0};
constexpr Item kBtTemplewallplatesType1[] = {tr("btTempleWallPlateSmallType2"), 333, 1, 273, 1};
constexpr Item kBtTemplewallplatesType2[] = {tr("btTempleWallPlateSmallType3"), 333, 2, 273, 2};
constexpr Item kBtTemplewallplatesType[] = {list(kBtTemplewallplatesType0), list(kBtTemplewallplatesType1),
                                            list(kBtTemplewallplatesType2)};
// Differs from the large plate only in its ID, name, box with offsets, sprite and type rows. The
// frames again equal the row numbers, 0 to 2, in sprites 273 and 333.
constexpr Field kBtTemplewallplates[] = {
    {"id", "BT_TEMPLEWALLPLATES"},
    {"name", tr("btTempleWallPlateSmall")},
    {"description", codes<5, 18, 22>},
    {"sprite", 273},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kBtTemplewallplatesPlaceConditionInfo)},
    {"type", list(kBtTemplewallplatesType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kBtPipehPlaceConditionInfo0[] = {Int{0}, Int{13}};
constexpr Item kBtPipehPlaceConditionInfo[] = {list(kBtPipehPlaceConditionInfo0)};
constexpr Item kBtPipehType0[] = {tr("btTemplePipeHorType1"), 335, 0, 274, 0};
constexpr Item kBtPipehType1[] = {tr("btTemplePipeHorType2"), 335, 1, 274, 1};
constexpr Item kBtPipehType2[] = {tr("btTemplePipeHorType3"), 335, 2, 274, 2};
constexpr Item kBtPipehType3[] = {tr("btTemplePipeHorType4"), 335, 3, 274, 3};
constexpr Item kBtPipehType4[] = {tr("btTemplePipeHorType5"), 335, 4, 274, 4};
constexpr Item kBtPipehType[] = {list(kBtPipehType0), list(kBtPipehType1), list(kBtPipehType2),
                                 list(kBtPipehType3), list(kBtPipehType4)};
// The box is 2 by 2 although the pipe runs sideways, so the vertical and corner pieces can share
// the same size and offsets. Five rows cover frames 0 to 4 of sprite 274.
constexpr Field kBtPipeh[] = {
    {"id", "BT_PIPEH"},
    {"name", tr("btTemplePipeHor")},
    {"description", codes<5, 18, 22>},
    {"sprite", 274},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kBtPipehPlaceConditionInfo)},
    {"type", list(kBtPipehType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kBtPipevPlaceConditionInfo0[] = {Int{0}, Int{13}};
constexpr Item kBtPipevPlaceConditionInfo[] = {list(kBtPipevPlaceConditionInfo0)};
constexpr Item kBtPipevType0[] = {tr("btTemplePipeVerType1"), 337, 0, 275, 0};
constexpr Item kBtPipevType1[] = {tr("btTemplePipeVerType2"), 337, 1, 275, 1};
constexpr Item kBtPipevType2[] = {tr("btTemplePipeVerType3"), 337, 2, 275, 2};
constexpr Item kBtPipevType3[] = {tr("btTemplePipeVerType4"), 337, 3, 275, 3};
constexpr Item kBtPipevType4[] = {tr("btTemplePipeVerType5"), 337, 4, 275, 4};
constexpr Item kBtPipevType[] = {list(kBtPipevType0), list(kBtPipevType1), list(kBtPipevType2),
                                 list(kBtPipevType3), list(kBtPipevType4)};
// Equal to the horizontal pipe but for ID, name, sprite and type rows. The number before the frame
// goes from 335 there to 337 here, so these numbers do not simply count up by one.
constexpr Field kBtPipev[] = {
    {"id", "BT_PIPEV"},
    {"name", tr("btTemplePipeVer")},
    {"description", codes<5, 18, 22>},
    {"sprite", 275},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kBtPipevPlaceConditionInfo)},
    {"type", list(kBtPipevType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Item kBtPipecPlaceConditionInfo0[] = {Int{0}, Int{13}};
constexpr Item kBtPipecPlaceConditionInfo[] = {list(kBtPipecPlaceConditionInfo0)};
constexpr Item kBtPipecType0[] = {tr("btTemplePipeCornerType1"), 338, 0, 276, 0};
constexpr Item kBtPipecType1[] = {tr("btTemplePipeCornerType2"), 338, 1, 276, 1};
constexpr Item kBtPipecType2[] = {tr("btTemplePipeCornerType3"), 338, 2, 276, 2};
constexpr Item kBtPipecType3[] = {tr("btTemplePipeCornerType4"), 338, 3, 276, 3};
// Four corners, frames 0 to 3, where the straight pipes have five variants. A variant index kept
// from a straight pipe can therefore be out of range here: index 4 has no row.
constexpr Item kBtPipecType[] = {list(kBtPipecType0), list(kBtPipecType1), list(kBtPipecType2),
                                 list(kBtPipecType3)};
constexpr Field kBtPipec[] = {
    {"id", "BT_PIPEC"},
    {"name", tr("btTemplePipeCorner")},
    {"description", codes<5, 18, 22>},
    {"sprite", 276},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"allowBrush", 1},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kBtPipecPlaceConditionInfo)},
    {"type", list(kBtPipecType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

// Three tiles high with one look, so the top offset is -3 * TileH and there is no type list. Its
// condition 22 needs no placeConditionInfo, unlike the 53 of the straight and corner pipes.
constexpr Field kBtPipef[] = {
    {"id", "BT_PIPEF"},
    {"name", tr("btTemplePipeFloor")},
    {"description", codes<5, 10, 22>},
    {"sprite", 278},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{22}},
    {"tileLookup", -1},
};

// The box still lies wholly above the point, as with the floor pieces, even though this belongs to
// the ceiling. It is the one temple pipe with tileLookup 0, and so the one that needs tileX and
// tileY.
constexpr Field kBtPipecl[] = {
    {"id", "BT_PIPECL"},
    {"name", tr("btTemplePipeCeiling")},
    {"description", codes<5, 14, 22>},
    {"sprite", 279},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{32}},
    {"tileLookup", 0},
    {"tileX", 288},
    {"tileY", 384},
};

constexpr Item kBtRailpostType0[] = {tr("left"), 339, 0, 280, 0};
constexpr Item kBtRailpostType1[] = {tr("middle"), 339, 1, 280, 1};
constexpr Item kBtRailpostType2[] = {tr("right"), 339, 2, 280, 2};
constexpr Item kBtRailpostType[] = {list(kBtRailpostType0), list(kBtRailpostType1), list(kBtRailpostType2)};
// Posts and middle rails share the row y 352 and take turns every 32: post 480, rail 512, post
// 544, rail 576, post 608. Entry 1, the middle post, is x 544.
constexpr Item kBtRailpostTileX[] = {480, 544, 608};
constexpr Item kBtRailpostTileY[] = {352, 352, 352};
// The shift of -2 puts the rails one step in front of plates and pipes at -1 and one behind the
// pillars at -3. There is no random choice, since the variants are the left, middle and right
// positions.
constexpr Field kBtRailpost[] = {
    {"id", "BT_RAILPOST"},
    {"name", tr("btRailPost")},
    {"description", codes<5, 9>},
    {"sprite", 280},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"type", list(kBtRailpostType)},
    {"placeCondition", Int{19}},
    {"tileLookup", 0},
    {"tileX", list(kBtRailpostTileX)},
    {"tileY", list(kBtRailpostTileY)},
};

constexpr Item kBtRailmType0[] = {tr("btRailMiddleType1"), 340, 0, 282, 0};
constexpr Item kBtRailmType1[] = {tr("btRailMiddleType2"), 340, 1, 282, 1};
constexpr Item kBtRailmType[] = {list(kBtRailmType0), list(kBtRailmType1)};
// These are the gaps in the post list: 512 lies between the posts at 480 and 544, and 576 between
// those at 544 and 608.
constexpr Item kBtRailmTileX[] = {512, 576};
constexpr Item kBtRailmTileY[] = {352, 352};
// Has no placeCondition, while the posts have 19, and it allows both brush and random choice,
// which the posts do not. The two variants are plain alternatives and not positions.
constexpr Field kBtRailm[] = {
    {"id", "BT_RAILM"},
    {"name", tr("btRailMiddle")},
    {"description", codes<6>},
    {"sprite", 282},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"type", list(kBtRailmType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", 0},
    {"tileX", list(kBtRailmTileX)},
    {"tileY", list(kBtRailmTileY)},
};

constexpr Item kBtRailslType0[] = {tr("right"), 341, 0, 283, 0};
constexpr Item kBtRailslType1[] = {tr("left"), 341, 1, 283, 1};
// Right comes first here, whereas the rail posts start with left. The sheet lists follow that
// order: variant 0, right, is x 560 and variant 1, left, is x 496. Sorting the names alone would
// swap the pictures.
constexpr Item kBtRailslType[] = {list(kBtRailslType0), list(kBtRailslType1)};
constexpr Item kBtRailslTileX[] = {560, 496};
constexpr Item kBtRailslTileY[] = {400, 400};
// Width 3 halves to one tile, so the box covers one tile left of the point and two from the point
// on, and stands three high. Unlike the middle rail it has no allowBrush.
constexpr Field kBtRailsl[] = {
    {"id", "BT_RAILSL"},
    {"name", tr("btRailSlope")},
    {"description", codes<6>},
    {"sprite", 283},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-2>},
    {"type", list(kBtRailslType)},
    {"tileLookup", 0},
    {"tileX", list(kBtRailslTileX)},
    {"tileY", list(kBtRailslTileY)},
};

// A flat list of nine pieces in three runs of three, as there are no variants: 160 three times,
// then 32, 64 and 96, then 0 three times. imgIndex 4 is the fifth entry, x 64, the centre of the
// middle run. The repeated values must stay, or the entries after them move to other indexes.
constexpr Item kBtPillarTileX[] = {160, 160, 160, 32, 64, 96, 0, 0, 0};
constexpr Item kBtPillarTileY[] = {432, 432, 432, 432, 432, 432, 432, 432, 432};
constexpr Item kBtPillarAutotilableVer[] = {0, 3};
constexpr Item kBtPillarAutotilableWithVer0[] = {Int{1}, Int{37}};
constexpr Item kBtPillarAutotilableWithVer1[] = {Int{1}, Int{38}};
// Slots 37 and 38 are the pillar and its connection, so a pillar joins with both. The two pairs
// are written four times over, in two lists here and two in the connection, which makes eight
// pairs to change if either slot moves.
constexpr Item kBtPillarAutotilableWithVer[] = {list(kBtPillarAutotilableWithVer0),
                                                list(kBtPillarAutotilableWithVer1)};
constexpr Item kBtPillarCantPlaceOverObjects0[] = {Int{1}, Int{37}};
constexpr Item kBtPillarCantPlaceOverObjects1[] = {Int{1}, Int{38}};
constexpr Item kBtPillarCantPlaceOverObjects[] = {list(kBtPillarCantPlaceOverObjects0),
                                                  list(kBtPillarCantPlaceOverObjects1)};
// The shift of -3 is the nearest of those based on fromTileDepth in this table, so pillars are
// drawn in front of rails, plates and pipes. autotilableVer is {0, 3} here, against {0, 1} on the
// records with three pieces per side.
constexpr Field kBtPillar[] = {
    {"id", "BT_PILLAR"},
    {"name", tr("btPillar")},
    {"description", codes<5, 8, 9, 22>},
    {"sprite", 284},
    {"imgIndex", 4},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"tileLookup", 0},
    {"selectable", 0},
    {"tileX", list(kBtPillarTileX)},
    {"tileY", list(kBtPillarTileY)},
    {"autotilableVer", list(kBtPillarAutotilableVer)},
    {"autotilableWithVer", list(kBtPillarAutotilableWithVer)},
    {"cantPlaceOverObjects", list(kBtPillarCantPlaceOverObjects)},
};

constexpr Item kBtPillarconnAutotilableWithVer0[] = {Int{1}, Int{37}};
constexpr Item kBtPillarconnAutotilableWithVer1[] = {Int{1}, Int{38}};
constexpr Item kBtPillarconnAutotilableWithVer[] = {list(kBtPillarconnAutotilableWithVer0),
                                                    list(kBtPillarconnAutotilableWithVer1)};
constexpr Item kBtPillarconnCantPlaceOverObjects0[] = {Int{1}, Int{37}};
constexpr Item kBtPillarconnCantPlaceOverObjects1[] = {Int{1}, Int{38}};
// Bars the connection from lying over a pillar or another connection. The pillar lists the same
// two slots, so the rule holds whichever of them is placed first.
constexpr Item kBtPillarconnCantPlaceOverObjects[] = {list(kBtPillarconnCantPlaceOverObjects0),
                                                      list(kBtPillarconnCantPlaceOverObjects1)};
// Has autotilableWithVer but no autotilableVer: it counts as a neighbour without having runs of
// pieces to choose from. Its single piece at x 128 fills the gap in the pillar's row, between 96
// and 160 at y 432.
constexpr Field kBtPillarconn[] = {
    {"id", "BT_PILLARCONN"},
    {"name", tr("btPillarConnection")},
    {"description", codes<5, 8, 24>},
    {"sprite", 285},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"tileLookup", 0},
    {"selectable", 0},
    {"tileX", 128},
    {"tileY", 432},
    {"autotilableWithVer", list(kBtPillarconnAutotilableWithVer)},
    {"cantPlaceOverObjects", list(kBtPillarconnCantPlaceOverObjects)},
};

constexpr Item kBtCherryleavesType0[] = {tr("btCherryLeavesType1"), 343, 0, 286, 0};
constexpr Item kBtCherryleavesType1[] = {tr("btCherryLeavesType2"), 343, 1, 286, 1};
constexpr Item kBtCherryleavesType2[] = {tr("btCherryLeavesType3"), 343, 2, 286, 2};
constexpr Item kBtCherryleavesType[] = {list(kBtCherryleavesType0), list(kBtCherryleavesType1),
                                        list(kBtCherryleavesType2)};
// Three pieces two tiles wide, set edge to edge at a step of 32, unlike the grass decorations with
// their gaps. Variant 2 is at 576 + 2 * 32 = 640, y 464.
constexpr Item kBtCherryleavesTileX[] = {576, 608, 640};
constexpr Item kBtCherryleavesTileY[] = {464, 464, 464};
// Depth 990 is a fixed number and does not follow the tile depth, so it has to be looked at
// separately if that base is changed. Its condition is 20, not the 18 of most standing pieces.
constexpr Field kBtCherryleaves[] = {
    {"id", "BT_CHERRYLEAVES"},
    {"name", tr("btCherryLeaves")},
    {"description", codes<5, 9>},
    {"sprite", 286},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 990},
    {"tileLookup", 0},
    {"placeCondition", Int{20}},
    {"allowBrush", 1},
    {"type", list(kBtCherryleavesType)},
    {"typeAllowRandom", 1},
    {"tileX", list(kBtCherryleavesTileX)},
    {"tileY", list(kBtCherryleavesTileY)},
};

// Depth -100 draws the table in front of the other standing decorations, which are at 100. Slots 6
// and 7 go to the table and the flower, although both are declared after slot 39.
constexpr Field kBtTable[] = {
    {"id", "BT_TABLE"},
    {"name", tr("btTable")},
    {"description", codes<5, 9>},
    {"sprite", 543},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", -100},
    {"tileLookup", 0},
    {"placeCondition", Int{18}},
    {"tileX", 800},
    {"tileY", 384},
};

constexpr Item kBtFlowerType0[] = {tr("btFlowerType1"), 548, 0, 544, 0};
constexpr Item kBtFlowerType1[] = {tr("btFlowerType2"), 548, 1, 544, 1};
constexpr Item kBtFlowerType2[] = {tr("btFlowerType3"), 548, 2, 544, 2};
constexpr Item kBtFlowerType3[] = {tr("btFlowerType4"), 548, 3, 544, 3};
constexpr Item kBtFlowerType4[] = {tr("btFlowerType5"), 548, 4, 544, 4};
constexpr Item kBtFlowerType5[] = {tr("btFlowerType6"), 548, 5, 544, 5};
constexpr Item kBtFlowerType[] = {list(kBtFlowerType0), list(kBtFlowerType1), list(kBtFlowerType2),
                                  list(kBtFlowerType3), list(kBtFlowerType4), list(kBtFlowerType5)};
// Six one-tile pieces at a step of 16, one for each type row. Variant 5 is at 752 + 5 * 16 = 832,
// y 432.
constexpr Item kBtFlowerTileX[] = {752, 768, 784, 800, 816, 832};
constexpr Item kBtFlowerTileY[] = {432, 432, 432, 432, 432, 432};
// Shares depth -100 with the table, so a flower overlapping a table is not ordered by depth.
constexpr Field kBtFlower[] = {
    {"id", "BT_FLOWER"},
    {"name", tr("btFlower")},
    {"description", codes<5, 9, 21>},
    {"sprite", 544},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", -100},
    {"tileLookup", 0},
    {"placeCondition", Int{18}},
    {"allowBrush", 1},
    {"type", list(kBtFlowerType)},
    {"typeAllowRandom", 1},
    {"tileX", list(kBtFlowerTileX)},
    {"tileY", list(kBtFlowerTileY)},
};

// The boss room texts are plain strings, not tr() keys, so they read the same in every language.
// The y offset comes from the height of sprite 287 and not from maskHeight; its argument has to
// match the sprite field, as in the other boss room records. The sheet block starts at 0, 560, and
// eight rows of 16 end at 688, where the bottom pieces begin.
constexpr Field kBtBossbgTopleft[] = {
    {"id", "BT_BOSSBG_TOPLEFT"},
    {"name", "Top-left"},
    {"description", "N/A"},
    {"sprite", 287},
    {"imgIndex", 0},
    {"maskWidth", 13},
    {"maskHeight", 8},
    {"maskOriginXOffset", -6 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<287>},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", 0},
    {"tileX", 0},
    {"tileY", 560},
};

// Depth argument 99 against 100 on the backdrop puts the lights one step in front of the piece
// they lie on. With equal values nothing here would keep them visible. They have tileLookup -1,
// while the backdrop piece below has a sheet position.
constexpr Field kBtBossbgTopleftleds[] = {
    {"id", "BT_BOSSBG_TOPLEFTLEDS"},
    {"name", "Top-left LEDs"},
    {"description", "Place on top of top-left piece to make it animate"},
    {"sprite", 288},
    {"imgIndex", 0},
    {"maskWidth", 6},
    {"maskHeight", 4},
    {"maskOriginXOffset", -3 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<288>},
    {"depth", fromBGTileDepth<99>},
    {"tileLookup", -1},
};

// The sheet block starts at x 224, and thirteen tiles of 16 end at 224 + 208 = 432, where the
// filler pieces begin. Box and depth equal those of the top-left piece.
constexpr Field kBtBossbgTopright[] = {
    {"id", "BT_BOSSBG_TOPRIGHT"},
    {"name", "Top-right"},
    {"description", "N/A"},
    {"sprite", 289},
    {"imgIndex", 0},
    {"maskWidth", 13},
    {"maskHeight", 8},
    {"maskOriginXOffset", -6 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<289>},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", 0},
    {"tileX", 224},
    {"tileY", 560},
};

// Same 6 by 4 box as the lights on the left. The sprite is 292, three on from the 289 it covers,
// while on the left the lights follow directly after their piece, so sprite numbers cannot be
// derived from one another.
constexpr Field kBtBossbgToprightleds[] = {
    {"id", "BT_BOSSBG_TOPRIGHTLEDS"},
    {"name", "Top-right LEDs"},
    {"description", "Place on top of top-right piece to make it animate"},
    {"sprite", 292},
    {"imgIndex", 0},
    {"maskWidth", 6},
    {"maskHeight", 4},
    {"maskOriginXOffset", -3 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<292>},
    {"depth", fromBGTileDepth<99>},
    {"tileLookup", -1},
};

// The bottom row of the sheet starts at y 688, right under the eight rows of the top pieces. Nine
// tiles of 16 make 144, the x at which the bottom-middle piece starts.
constexpr Field kBtBossbgBottomleft[] = {
    {"id", "BT_BOSSBG_BOTTOMLEFT"},
    {"name", "Bottom-left"},
    {"description", "N/A"},
    {"sprite", 293},
    {"imgIndex", 0},
    {"maskWidth", 9},
    {"maskHeight", 7},
    {"maskOriginXOffset", -4 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<293>},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", 0},
    {"tileX", 0},
    {"tileY", 688},
};

// Eight tiles wide, so the left edge moves by four tiles, the same as for the nine-wide piece
// below it, since 9 / 2 is rounded down. The lights and the piece therefore share a left edge when
// placed on the same point.
constexpr Field kBtBossbgBottomleftleds[] = {
    {"id", "BT_BOSSBG_BOTTOMLEFTLEDS"},
    {"name", "Bottom-left LEDs"},
    {"description", "Place on top of bottom-left piece to make it animate"},
    {"sprite", 294},
    {"imgIndex", 0},
    {"maskWidth", 8},
    {"maskHeight", 2},
    {"maskOriginXOffset", -4 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<294>},
    {"depth", fromBGTileDepth<99>},
    {"tileLookup", -1},
};

// Starts at x 144 = 9 * 16. It is eight tiles high while its neighbours on both sides are seven,
// so the three bottom pieces do not share one box height.
constexpr Field kBtBossbgBottommiddle[] = {
    {"id", "BT_BOSSBG_BOTTOMMIDDLE"},
    {"name", "Bottom-middle"},
    {"description", "N/A"},
    {"sprite", 296},
    {"imgIndex", 0},
    {"maskWidth", 9},
    {"maskHeight", 8},
    {"maskOriginXOffset", -4 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<296>},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", 0},
    {"tileX", 144},
    {"tileY", 688},
};

// Plays the part for the bottom-middle piece that the lights play for the other four: argument 99
// puts it one step in front of the backdrop at 100.
constexpr Field kBtBossbgBuddha[] = {
    {"id", "BT_BOSSBG_BUDDHA"},
    {"name", "Buddha"},
    {"description", "Place on top of bottom-middle piece to make it animate"},
    {"sprite", 297},
    {"imgIndex", 0},
    {"maskWidth", 5},
    {"maskHeight", 4},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<297>},
    {"depth", fromBGTileDepth<99>},
    {"tileLookup", -1},
};

// Starts at x 288 = 18 * 16 and ends at 288 + 144 = 432, so the three bottom pieces fill the sheet
// from 0 up to the filler pieces.
constexpr Field kBtBossbgBottomright[] = {
    {"id", "BT_BOSSBG_BOTTOMRIGHT"},
    {"name", "Bottom-right"},
    {"description", "N/A"},
    {"sprite", 298},
    {"imgIndex", 0},
    {"maskWidth", 9},
    {"maskHeight", 7},
    {"maskOriginXOffset", -4 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<298>},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", 0},
    {"tileX", 288},
    {"tileY", 688},
};

// Five tiles wide where the bottom-left lights are eight, so this is no mirror image of them, and
// its left edge moves by two tiles and not four.
constexpr Field kBtBossbgBottomrightleds[] = {
    {"id", "BT_BOSSBG_BOTTOMRIGHTLEDS"},
    {"name", "Bottom-right LEDs"},
    {"description", "Place on top of bottom-right piece to make it animate"},
    {"sprite", 299},
    {"imgIndex", 0},
    {"maskWidth", 5},
    {"maskHeight", 2},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<299>},
    {"depth", fromBGTileDepth<99>},
    {"tileLookup", -1},
};

// The filler pieces start at x 432, where both the top-right and bottom-right blocks end. This one
// is one tile wide, so the second floor filler begins at 448.
constexpr Field kBtBossbgFillerfloor1[] = {
    {"id", "BT_BOSSBG_FILLERFLOOR1"},
    {"name", "Filler floor (1)"},
    {"description", "N/A"},
    {"sprite", 300},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 7},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", minusSpriteHeight<300>},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", 0},
    {"tileX", 432},
    {"tileY", 560},
};

// The two-wide form of the floor filler. Its seven rows end at 560 + 7 * 16 = 672, which is where
// the side fillers start.
constexpr Field kBtBossbgFillerfloor2[] = {
    {"id", "BT_BOSSBG_FILLERFLOOR2"},
    {"name", "Filler floor (2)"},
    {"description", "N/A"},
    {"sprite", 301},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 7},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", minusSpriteHeight<301>},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", 0},
    {"tileX", 448},
    {"tileY", 560},
};

// The four side fillers are stacked at x 432 with heights 1, 2, 1 and 2. Starting from y 672 this
// gives 688, 720 and 736 for the next three, so a change of height in one moves the sheet rows of
// those after it.
constexpr Field kBtBossbgFillerleft1[] = {
    {"id", "BT_BOSSBG_FILLERLEFT1"},
    {"name", "Filler left (1)"},
    {"description", "N/A"},
    {"sprite", 302},
    {"imgIndex", 0},
    {"maskWidth", 8},
    {"maskHeight", 1},
    {"maskOriginXOffset", -4 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<302>},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", 0},
    {"tileX", 432},
    {"tileY", 672},
};

constexpr Field kBtBossbgFillerleft2[] = {
    {"id", "BT_BOSSBG_FILLERLEFT2"},
    {"name", "Filler left (2)"},
    {"description", "N/A"},
    {"sprite", 305},
    {"imgIndex", 0},
    {"maskWidth", 8},
    {"maskHeight", 2},
    {"maskOriginXOffset", -4 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<305>},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", 0},
    {"tileX", 432},
    {"tileY", 688},
};

// Starts at 688 + 2 * 16 = 720, below the second left filler. The sprite is 306, next to the 305
// of that filler, while the second right one skips to 308.
constexpr Field kBtBossbgFillerright1[] = {
    {"id", "BT_BOSSBG_FILLERRIGHT1"},
    {"name", "Filler right (1)"},
    {"description", "N/A"},
    {"sprite", 306},
    {"imgIndex", 0},
    {"maskWidth", 8},
    {"maskHeight", 1},
    {"maskOriginXOffset", -4 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<306>},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", 0},
    {"tileX", 432},
    {"tileY", 720},
};

constexpr Field kBtBossbgFillerright2[] = {
    {"id", "BT_BOSSBG_FILLERRIGHT2"},
    {"name", "Filler right (2)"},
    {"description", "N/A"},
    {"sprite", 308},
    {"imgIndex", 0},
    {"maskWidth", 8},
    {"maskHeight", 2},
    {"maskOriginXOffset", -4 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<308>},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", 0},
    {"tileX", 432},
    {"tileY", 736},
};

// The only boss room record whose depth is based on fromTileDepth: -1 puts it in front of the
// tiles, while the backdrop pieces are set from the background tile depth.
constexpr Field kBtBossbgForeground[] = {
    {"id", "BT_BOSSBG_FOREGROUND"},
    {"name", "Foreground"},
    {"description", "N/A"},
    {"sprite", 309},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", minusSpriteHeight<309>},
    {"depth", fromTileDepth<-1>},
    {"tileLookup", -1},
};

// Roof pieces use the fixed depth -10 and so do not move when a tile depth base changes. With
// tileLookup -1 they have no sheet coordinates.
constexpr Field kBtBossbgRoofleft[] = {
    {"id", "BT_BOSSBG_ROOFLEFT"},
    {"name", "Roof left"},
    {"description", "N/A"},
    {"sprite", 310},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 4},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<310>},
    {"depth", -10},
    {"tileLookup", -1},
};

// One tile wide, so the x offset is 0; the two-wide form below moves by one tile. Both are four
// high like the roof ends, so a middle section of any width from one tile up can be made from
// them.
constexpr Field kBtBossbgRoofmiddle1[] = {
    {"id", "BT_BOSSBG_ROOFMIDDLE1"},
    {"name", "Roof middle (1)"},
    {"description", "N/A"},
    {"sprite", 311},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 4},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", minusSpriteHeight<311>},
    {"depth", -10},
    {"tileLookup", -1},
};

constexpr Field kBtBossbgRoofmiddle2[] = {
    {"id", "BT_BOSSBG_ROOFMIDDLE2"},
    {"name", "Roof middle (2)"},
    {"description", "N/A"},
    {"sprite", 313},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", minusSpriteHeight<313>},
    {"depth", -10},
    {"tileLookup", -1},
};

// Box, offsets and depth match the left roof end, so the two ends line up when placed at the same
// height, provided sprites 310 and 314 are equally high.
constexpr Field kBtBossbgRoofright[] = {
    {"id", "BT_BOSSBG_ROOFRIGHT"},
    {"name", "Roof right"},
    {"description", "N/A"},
    {"sprite", 314},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 4},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", minusSpriteHeight<314>},
    {"depth", -10},
    {"tileLookup", -1},
};

// The number before each name is the slot, and the rows are not in slot order: 23 and 24 come
// first, 22 stands before 21, and 6 and 7 follow 39. Together the rows use each slot from 0 to 60
// once. A new row needs an unused number, and renumbering an old one also means changing the pairs
// that hold 23, 37 or 38.
constexpr Record kRecords[] = {{23, kBtBrickwall},
                               {24, kBtBricktower},
                               {14, kBtTemplewall},
                               {12, kBtLaserwall},
                               {0, kBtStatue},
                               {1, kBtTreeGreen},
                               {2, kBtTreePink},
                               {3, kBtFlowerball},
                               {4, kBtWalleye},
                               {5, kBtBench},
                               {8, kBtLamp},
                               {9, kBtIncense},
                               {10, kBtBannerSmall},
                               {11, kBtBannerLarge},
                               {13, kBtCornerplate},
                               {15, kBtWoodenpole},
                               {16, kBtMetalpole},
                               {17, kBtWallarmor},
                               {18, kBtMetalpipeVer},
                               {19, kBtMetalpipeHor},
                               {20, kBtFloorhole},
                               {22, kBtBrickwallholel},
                               {21, kBtBrickwallhole},
                               {25, kBtGrasswalldecol},
                               {26, kBtGrasswalldecos},
                               {27, kBtTemplewallplatel},
                               {28, kBtTemplewallplates},
                               {29, kBtPipeh},
                               {30, kBtPipev},
                               {31, kBtPipec},
                               {32, kBtPipef},
                               {33, kBtPipecl},
                               {34, kBtRailpost},
                               {35, kBtRailm},
                               {36, kBtRailsl},
                               {37, kBtPillar},
                               {38, kBtPillarconn},
                               {39, kBtCherryleaves},
                               {6, kBtTable},
                               {7, kBtFlower},
                               {40, kBtBossbgTopleft},
                               {41, kBtBossbgTopleftleds},
                               {42, kBtBossbgTopright},
                               {43, kBtBossbgToprightleds},
                               {44, kBtBossbgBottomleft},
                               {45, kBtBossbgBottomleftleds},
                               {46, kBtBossbgBottommiddle},
                               {47, kBtBossbgBuddha},
                               {48, kBtBossbgBottomright},
                               {49, kBtBossbgBottomrightleds},
                               {50, kBtBossbgFillerfloor1},
                               {51, kBtBossbgFillerfloor2},
                               {52, kBtBossbgFillerleft1},
                               {53, kBtBossbgFillerleft2},
                               {54, kBtBossbgFillerright1},
                               {55, kBtBossbgFillerright2},
                               {56, kBtBossbgForeground},
                               {57, kBtBossbgRoofleft},
                               {58, kBtBossbgRoofmiddle1},
                               {59, kBtBossbgRoofmiddle2},
                               {60, kBtBossbgRoofright}};

}  // namespace

namespace tables {
// Returns a view and not a copy. kRecords has static storage, so the span stays valid for the
// whole run. The array is private to its unnamed namespace, and this function is how callers
// elsewhere can look at the rows without storing them.
std::span<const Record> zozazarOzerevRecords() { return kRecords; }
}  // namespace tables

// Writes to the shared assetCatalogue, so the records can be looked up there only after this has
// run. The rows carry their own slot numbers, so their order in kRecords does not decide where
// they land.
void initBGFGTilesZozazarOzerev() { storeRecords(assetCatalogue.BGFGTilePropertiesMap, kRecords); }

}  // namespace morvick
