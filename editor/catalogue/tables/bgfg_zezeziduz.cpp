// The rooftops' background and foreground pieces: the background wall,
// the pieces placed on it (ledges, their slope, the pillar and the light), the
// dark and light ledges and windows with their slopes and wall pieces, vents,
// the wall connection, antennas, the stripe, pipes and the rails.
#include "editor/catalogue/tables/bgfg_table_rows.h"

#include "editor/catalogue/tables/bgfg_tables.h"

namespace morvick {
namespace {

using namespace tables;

// The second number of a pair is a record id from kRecords at the end, so 197 here is the wall
// itself. The ids are typed by hand and nothing ties them to kRecords at compile time: if a
// record's number changes, every pair holding the old number has to change with it. The first
// number is 1 in each pair of these tables.
constexpr Item kHvBgwallCantPlaceOverObjects0[] = {Int{1}, Int{197}};
// Nested lists are built from the inside out, since an initializer can only name arrays already
// declared above it. A further pair needs its own numbered array and one more list() entry here;
// an array left out of this outer list has no effect.
constexpr Item kHvBgwallCantPlaceOverObjects[] = {list(kHvBgwallCantPlaceOverObjects0)};
// The wall names itself as its autotile partner. The ledges and windows below do the opposite:
// their partner lists leave out their own id and name only other pieces of the same set.
constexpr Item kHvBgwallAutotilableWith0[] = {Int{1}, Int{197}};
constexpr Item kHvBgwallAutotilableWith[] = {list(kHvBgwallAutotilableWith0)};
// Records 198 to 202 name this wall, 197, in their placeConditionInfo, while the wall has no
// placeCondition of its own. Its depth offset is 0; the pieces that go on it use -1 for the light,
// -2 for the pillar and -3 for the ledges, so the wall shares its offset with none of them.
constexpr Field kHvBgwall[] = {
    {"id", "HV_BGWALL"},
    {"name", tr("hvBackgroundWallTile")},
    {"description", codes<1>},
    {"sprite", 430},
    {"spritePreview", 468},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", list(kHvBgwallCantPlaceOverObjects)},
    {"tileLookup", 3},
    {"autotilable", 1},
    {"autotilableWith", list(kHvBgwallAutotilableWith)},
    {"isBackgroundTile", 1},
};

// For the pieces on the background wall, placeConditionInfo is a list of pairs. The dark and light
// pieces further down put the string "tilesOnly" in the same field. The shape goes with
// placeCondition: 52 and 53 come with a list, 37 and 43 with the string, so change the two fields
// together.
constexpr Item kHvBgwallledgelPlaceConditionInfo0[] = {Int{1}, Int{197}};
constexpr Item kHvBgwallledgelPlaceConditionInfo[] = {list(kHvBgwallledgelPlaceConditionInfo0)};
constexpr Item kHvBgwallledgelAutotilableHor[] = {0, 4};
// Horizontal joins are recorded from both sides. This ledge names the slope, 200, and the slope's
// list names 198 and 199 back. The left and right ledges don't name each other. If only one side
// is edited, the two tables disagree on whether the pieces join.
constexpr Item kHvBgwallledgelAutotilableWithHor0[] = {Int{1}, Int{200}};
constexpr Item kHvBgwallledgelAutotilableWithHor[] = {list(kHvBgwallledgelAutotilableWithHor0)};
// The left ledge, right ledge and slope, 198 to 200, carry the same exclusion list, each including
// its own id, so the rule holds whichever piece was placed first. The pillar, 201, and the light,
// 202, are not in it, so this list does not keep a ledge off them.
constexpr Item kHvBgwallledgelCantPlaceOverObjects0[] = {Int{1}, Int{198}};
constexpr Item kHvBgwallledgelCantPlaceOverObjects1[] = {Int{1}, Int{199}};
constexpr Item kHvBgwallledgelCantPlaceOverObjects2[] = {Int{1}, Int{200}};
constexpr Item kHvBgwallledgelCantPlaceOverObjects[] = {list(kHvBgwallledgelCantPlaceOverObjects0),
                                                        list(kHvBgwallledgelCantPlaceOverObjects1),
                                                        list(kHvBgwallledgelCantPlaceOverObjects2)};
// The mask is counted in tiles and its offsets are written to match, since nothing computes them.
// The y offset is minus the height times TileH; the x offset is 0 for a width of 1 and -TileW for
// a width of 2 or 3. Here 2 by 1 gives -TileW and -TileH, and the pillar's 3 by 2 gives -TileW and
// -2 * TileH. A new maskHeight therefore needs a new maskOriginYOffset.
constexpr Field kHvBgwallledgel[] = {
    {"id", "HV_BGWALLLEDGEL"},
    {"name", tr("hvBackgroundWallLedgeLeftWall")},
    {"description", codes<5, 8, 19>},
    {"sprite", 431},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<-3>},
    {"placeCondition", Int{52}},
    {"placeConditionInfo", list(kHvBgwallledgelPlaceConditionInfo)},
    {"autotilableHor", list(kHvBgwallledgelAutotilableHor)},
    {"autotilableWithHor", list(kHvBgwallledgelAutotilableWithHor)},
    {"cantPlaceOverObjects", list(kHvBgwallledgelCantPlaceOverObjects)},
    {"tileLookup", -1},
};

constexpr Item kHvBgwallledgerPlaceConditionInfo0[] = {Int{1}, Int{197}};
constexpr Item kHvBgwallledgerPlaceConditionInfo[] = {list(kHvBgwallledgerPlaceConditionInfo0)};
constexpr Item kHvBgwallledgerAutotilableHor[] = {0, 4};
constexpr Item kHvBgwallledgerAutotilableWithHor0[] = {Int{1}, Int{200}};
constexpr Item kHvBgwallledgerAutotilableWithHor[] = {list(kHvBgwallledgerAutotilableWithHor0)};
constexpr Item kHvBgwallledgerCantPlaceOverObjects0[] = {Int{1}, Int{198}};
constexpr Item kHvBgwallledgerCantPlaceOverObjects1[] = {Int{1}, Int{199}};
constexpr Item kHvBgwallledgerCantPlaceOverObjects2[] = {Int{1}, Int{200}};
constexpr Item kHvBgwallledgerCantPlaceOverObjects[] = {list(kHvBgwallledgerCantPlaceOverObjects0),
                                                        list(kHvBgwallledgerCantPlaceOverObjects1),
                                                        list(kHvBgwallledgerCantPlaceOverObjects2)};
// Apart from id, name and sprite, this holds the same values as the left ledge. The side is a
// separate record here, not a type within one record as with the slope's "down" and "up", so a
// rule changed for one ledge must be changed in the other by hand.
constexpr Field kHvBgwallledger[] = {
    {"id", "HV_BGWALLLEDGER"},
    {"name", tr("hvBackgroundWallLedgeRightWall")},
    {"description", codes<5, 8, 19>},
    {"sprite", 432},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<-3>},
    {"placeCondition", Int{52}},
    {"placeConditionInfo", list(kHvBgwallledgerPlaceConditionInfo)},
    {"autotilableHor", list(kHvBgwallledgerAutotilableHor)},
    {"autotilableWithHor", list(kHvBgwallledgerAutotilableWithHor)},
    {"cantPlaceOverObjects", list(kHvBgwallledgerCantPlaceOverObjects)},
    {"tileLookup", -1},
};

constexpr Item kHvBgwallledgeslPlaceConditionInfo0[] = {Int{1}, Int{197}};
constexpr Item kHvBgwallledgeslPlaceConditionInfo[] = {list(kHvBgwallledgeslPlaceConditionInfo0)};
// The slope can join either ledge, so it names both, where each ledge names the slope alone. It
// has no autotilableHor of its own; its variants are given by the type list instead.
constexpr Item kHvBgwallledgeslAutotilableWithHor0[] = {Int{1}, Int{198}};
constexpr Item kHvBgwallledgeslAutotilableWithHor1[] = {Int{1}, Int{199}};
constexpr Item kHvBgwallledgeslAutotilableWithHor[] = {list(kHvBgwallledgeslAutotilableWithHor0),
                                                       list(kHvBgwallledgeslAutotilableWithHor1)};
constexpr Item kHvBgwallledgeslCantPlaceOverObjects0[] = {Int{1}, Int{198}};
constexpr Item kHvBgwallledgeslCantPlaceOverObjects1[] = {Int{1}, Int{199}};
constexpr Item kHvBgwallledgeslCantPlaceOverObjects2[] = {Int{1}, Int{200}};
constexpr Item kHvBgwallledgeslCantPlaceOverObjects[] = {list(kHvBgwallledgeslCantPlaceOverObjects0),
                                                         list(kHvBgwallledgeslCantPlaceOverObjects1),
                                                         list(kHvBgwallledgeslCantPlaceOverObjects2)};
// A type row is a label followed by two pairs of sprite number and index. The second sprite
// repeats the table's own "sprite", 433 here, and both indices equal the row's position in the
// type list: "up" is row 1, so it holds 469, 1 and 433, 1. The other type lists keep this pattern,
// so moving a row means renumbering it, and changing "sprite" means changing its rows too.
constexpr Item kHvBgwallledgeslType0[] = {tr("down"), 469, 0, 433, 0};
constexpr Item kHvBgwallledgeslType1[] = {tr("up"), 469, 1, 433, 1};
constexpr Item kHvBgwallledgeslType[] = {list(kHvBgwallledgeslType0), list(kHvBgwallledgeslType1)};
// These coordinates run parallel to the type list, one entry per type at the same position: "down"
// is 528, 96 and "up" is 544, 96. A third type would need a row in the type list and an entry in
// both tileX and tileY.
constexpr Item kHvBgwallledgeslTileX[] = {528, 544};
constexpr Item kHvBgwallledgeslTileY[] = {96, 96};
// A tileLookup of 0 comes with tileX and tileY, as here, and the tables with -1 give neither. The
// background wall is the exception, with 3 and no coordinates. When adding or removing
// coordinates, set tileLookup to match.
constexpr Field kHvBgwallledgesl[] = {
    {"id", "HV_BGWALLLEDGESL"},
    {"name", tr("hvBackgroundWallLedgeSlope")},
    {"description", codes<5, 38>},
    {"sprite", 433},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<-3>},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kHvBgwallledgeslPlaceConditionInfo)},
    {"autotilableWithHor", list(kHvBgwallledgeslAutotilableWithHor)},
    {"cantPlaceOverObjects", list(kHvBgwallledgeslCantPlaceOverObjects)},
    {"type", list(kHvBgwallledgeslType)},
    {"tileLookup", 0},
    {"tileX", list(kHvBgwallledgeslTileX)},
    {"tileY", list(kHvBgwallledgeslTileY)},
};

constexpr Item kHvBgwallpillarPlaceConditionInfo0[] = {Int{1}, Int{197}};
constexpr Item kHvBgwallpillarPlaceConditionInfo[] = {list(kHvBgwallpillarPlaceConditionInfo0)};
// The pillar excludes only other pillars. Neither it nor the ledges name each other, so these
// lists let both occupy the same stretch of wall, and their different depth offsets, -2 against
// -3, keep them from sharing one layer.
constexpr Item kHvBgwallpillarCantPlaceOverObjects0[] = {Int{1}, Int{201}};
constexpr Item kHvBgwallpillarCantPlaceOverObjects[] = {list(kHvBgwallpillarCantPlaceOverObjects0)};
// This is the one piece that autotiles vertically. It has no partner list, so unlike the ledges it
// names no other record to join with.
constexpr Item kHvBgwallpillarAutotilableVer[] = {0, 2};
constexpr Field kHvBgwallpillar[] = {
    {"id", "HV_BGWALLPILLAR"},
    {"name", tr("hvBackgroundWallPillar")},
    {"description", codes<5, 8, 19>},
    {"sprite", 436},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<-2>},
    {"placeCondition", Int{52}},
    {"placeConditionInfo", list(kHvBgwallpillarPlaceConditionInfo)},
    {"cantPlaceOverObjects", list(kHvBgwallpillarCantPlaceOverObjects)},
    {"autotilableVer", list(kHvBgwallpillarAutotilableVer)},
    {"tileLookup", -1},
};

constexpr Item kHvBgwalllightPlaceConditionInfo0[] = {Int{1}, Int{197}};
constexpr Item kHvBgwalllightPlaceConditionInfo[] = {list(kHvBgwalllightPlaceConditionInfo0)};
// Direction is described by fourDirections and fourDirectionsUseSprites instead of a type list, in
// this table alone. There is no cantPlaceOverObjects either: what limits the light here is its
// placeCondition with the background wall, 197, as the info.
constexpr Field kHvBgwalllight[] = {
    {"id", "HV_BGWALLLIGHT"},
    {"name", tr("hvBackgroundWallLight")},
    {"description", codes<5, 19>},
    {"sprite", 438},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromBGTileDepth<-1>},
    {"placeCondition", Int{53}},
    {"placeConditionInfo", list(kHvBgwalllightPlaceConditionInfo)},
    {"fourDirections", 90},
    {"fourDirectionsUseSprites", 1},
    {"tileLookup", -1},
};

constexpr Item kHvDledgeAutotilableHor[] = {0, 3};
// The dark pieces form a closed set in which each names the other two: the ledge, 203, lists 204
// and 205; the slope, 204, lists 203 and 205; the wall piece, 205, lists 203 and 204. No light id
// appears, so dark and light ledges are not declared as partners even where they stand side by
// side.
constexpr Item kHvDledgeAutotilableWithHor0[] = {Int{1}, Int{204}};
constexpr Item kHvDledgeAutotilableWithHor1[] = {Int{1}, Int{205}};
constexpr Item kHvDledgeAutotilableWithHor[] = {list(kHvDledgeAutotilableWithHor0),
                                                list(kHvDledgeAutotilableWithHor1)};
// Exclusion reaches further than joining: the list covers the dark pieces 203 to 205 and the light
// ones 206 to 208, and those six tables repeat it in full. A further ledge piece would have to be
// added to each of these lists as well as carrying the whole list itself.
constexpr Item kHvDledgeCantPlaceOverObjects0[] = {Int{1}, Int{203}};
constexpr Item kHvDledgeCantPlaceOverObjects1[] = {Int{1}, Int{204}};
constexpr Item kHvDledgeCantPlaceOverObjects2[] = {Int{1}, Int{205}};
constexpr Item kHvDledgeCantPlaceOverObjects3[] = {Int{1}, Int{206}};
constexpr Item kHvDledgeCantPlaceOverObjects4[] = {Int{1}, Int{207}};
constexpr Item kHvDledgeCantPlaceOverObjects5[] = {Int{1}, Int{208}};
constexpr Item kHvDledgeCantPlaceOverObjects[] = {
    list(kHvDledgeCantPlaceOverObjects0), list(kHvDledgeCantPlaceOverObjects1),
    list(kHvDledgeCantPlaceOverObjects2), list(kHvDledgeCantPlaceOverObjects3),
    list(kHvDledgeCantPlaceOverObjects4), list(kHvDledgeCantPlaceOverObjects5)};
// From here depth comes from fromTileDepth, not fromBGTileDepth as for the pieces on the
// background wall. Within the dark set only this flat ledge has allowBrush and autotilableHor; the
// slope and wall piece have types instead. Description code 8 appears in the tables that have
// autotilableHor or autotilableVer and in no others, so the two belong together in an edit.
constexpr Field kHvDledge[] = {
    {"id", "HV_DLEDGE"},
    {"name", tr("hvDarkLedge")},
    {"description", codes<5, 8, 18, 36>},
    {"sprite", 439},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-3>},
    {"placeCondition", Int{37}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"autotilableHor", list(kHvDledgeAutotilableHor)},
    {"autotilableWithHor", list(kHvDledgeAutotilableWithHor)},
    {"cantPlaceOverObjects", list(kHvDledgeCantPlaceOverObjects)},
    {"tileLookup", -1},
};

constexpr Item kHvDledgeslAutotilableWithHor0[] = {Int{1}, Int{203}};
constexpr Item kHvDledgeslAutotilableWithHor1[] = {Int{1}, Int{205}};
constexpr Item kHvDledgeslAutotilableWithHor[] = {list(kHvDledgeslAutotilableWithHor0),
                                                  list(kHvDledgeslAutotilableWithHor1)};
constexpr Item kHvDledgeslCantPlaceOverObjects0[] = {Int{1}, Int{203}};
constexpr Item kHvDledgeslCantPlaceOverObjects1[] = {Int{1}, Int{204}};
constexpr Item kHvDledgeslCantPlaceOverObjects2[] = {Int{1}, Int{205}};
constexpr Item kHvDledgeslCantPlaceOverObjects3[] = {Int{1}, Int{206}};
constexpr Item kHvDledgeslCantPlaceOverObjects4[] = {Int{1}, Int{207}};
constexpr Item kHvDledgeslCantPlaceOverObjects5[] = {Int{1}, Int{208}};
constexpr Item kHvDledgeslCantPlaceOverObjects[] = {
    list(kHvDledgeslCantPlaceOverObjects0), list(kHvDledgeslCantPlaceOverObjects1),
    list(kHvDledgeslCantPlaceOverObjects2), list(kHvDledgeslCantPlaceOverObjects3),
    list(kHvDledgeslCantPlaceOverObjects4), list(kHvDledgeslCantPlaceOverObjects5)};
// The index is the only thing that separates the two directions: "down" is image 0 of both sprites
// and "up" is image 1. Swapping the labels without the indices would attach each name to the other
// picture.
constexpr Item kHvDledgeslType0[] = {tr("down"), 471, 0, 440, 0};
constexpr Item kHvDledgeslType1[] = {tr("up"), 471, 1, 440, 1};
constexpr Item kHvDledgeslType[] = {list(kHvDledgeslType0), list(kHvDledgeslType1)};
// Having types does not require coordinates. This slope has two types but a tileLookup of -1 and
// no tileX or tileY, unlike the background wall's slope, so that table can't simply be copied over
// this one.
constexpr Field kHvDledgesl[] = {
    {"id", "HV_DLEDGESL"},
    {"name", tr("hvDarkLedgeSlope")},
    {"description", codes<5, 18, 39>},
    {"sprite", 440},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"placeCondition", Int{37}},
    {"placeConditionInfo", "tilesOnly"},
    {"autotilableWithHor", list(kHvDledgeslAutotilableWithHor)},
    {"cantPlaceOverObjects", list(kHvDledgeslCantPlaceOverObjects)},
    {"type", list(kHvDledgeslType)},
    {"tileLookup", -1},
};

// Type 0 is "right" and type 1 is "left" here, while the rail post further down starts with
// "left". A type index therefore means nothing without its own table, and code that picks a
// direction by number can't share one order between them.
constexpr Item kHvDledgewType0[] = {tr("right"), 473, 0, 441, 0};
constexpr Item kHvDledgewType1[] = {tr("left"), 473, 1, 441, 1};
constexpr Item kHvDledgewType[] = {list(kHvDledgewType0), list(kHvDledgewType1)};
constexpr Item kHvDledgewAutotilableWithHor0[] = {Int{1}, Int{203}};
constexpr Item kHvDledgewAutotilableWithHor1[] = {Int{1}, Int{204}};
constexpr Item kHvDledgewAutotilableWithHor[] = {list(kHvDledgewAutotilableWithHor0),
                                                 list(kHvDledgewAutotilableWithHor1)};
constexpr Item kHvDledgewCantPlaceOverObjects0[] = {Int{1}, Int{203}};
constexpr Item kHvDledgewCantPlaceOverObjects1[] = {Int{1}, Int{204}};
constexpr Item kHvDledgewCantPlaceOverObjects2[] = {Int{1}, Int{205}};
constexpr Item kHvDledgewCantPlaceOverObjects3[] = {Int{1}, Int{206}};
constexpr Item kHvDledgewCantPlaceOverObjects4[] = {Int{1}, Int{207}};
constexpr Item kHvDledgewCantPlaceOverObjects5[] = {Int{1}, Int{208}};
constexpr Item kHvDledgewCantPlaceOverObjects[] = {
    list(kHvDledgewCantPlaceOverObjects0), list(kHvDledgewCantPlaceOverObjects1),
    list(kHvDledgewCantPlaceOverObjects2), list(kHvDledgewCantPlaceOverObjects3),
    list(kHvDledgewCantPlaceOverObjects4), list(kHvDledgewCantPlaceOverObjects5)};
// The dark wall piece takes 464 and 480 on row 128, and the light one follows at 496 and 512 on
// the same row. A third dark type can't just continue the 16 step, because 496 is already the
// light piece's "right".
constexpr Item kHvDledgewTileX[] = {464, 480};
constexpr Item kHvDledgewTileY[] = {128, 128};
// The wall pieces of both ledges and both windows use placeCondition 43 with description code 12,
// where the flat pieces and slopes in those sets use 37 with code 18. The description and the rule
// are separate fields, so changing one leaves the other as it was.
constexpr Field kHvDledgew[] = {
    {"id", "HV_DLEDGEW"},
    {"name", tr("hvDarkLedgeWall")},
    {"description", codes<5, 12, 39>},
    {"sprite", 441},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-3>},
    {"placeCondition", Int{43}},
    {"placeConditionInfo", "tilesOnly"},
    {"type", list(kHvDledgewType)},
    {"autotilableWithHor", list(kHvDledgewAutotilableWithHor)},
    {"cantPlaceOverObjects", list(kHvDledgewCantPlaceOverObjects)},
    {"tileLookup", 0},
    {"tileX", list(kHvDledgewTileX)},
    {"tileY", list(kHvDledgewTileY)},
};

constexpr Item kHvLledgeAutotilableHor[] = {0, 3};
// The light set mirrors the dark one with each partner id raised by 3: the dark ledge's 204 and
// 205 become 207 and 208. That is a quick check when copying a change across, since a dark id left
// in this list would declare a join between the two colours.
constexpr Item kHvLledgeAutotilableWithHor0[] = {Int{1}, Int{207}};
constexpr Item kHvLledgeAutotilableWithHor1[] = {Int{1}, Int{208}};
constexpr Item kHvLledgeAutotilableWithHor[] = {list(kHvLledgeAutotilableWithHor0),
                                                list(kHvLledgeAutotilableWithHor1)};
// The shift by 3 does not apply to exclusion. The light pieces list the same six ids as the dark
// ones, 203 to 208, which is what keeps the colours from being placed over each other in either
// order.
constexpr Item kHvLledgeCantPlaceOverObjects0[] = {Int{1}, Int{203}};
constexpr Item kHvLledgeCantPlaceOverObjects1[] = {Int{1}, Int{204}};
constexpr Item kHvLledgeCantPlaceOverObjects2[] = {Int{1}, Int{205}};
constexpr Item kHvLledgeCantPlaceOverObjects3[] = {Int{1}, Int{206}};
constexpr Item kHvLledgeCantPlaceOverObjects4[] = {Int{1}, Int{207}};
constexpr Item kHvLledgeCantPlaceOverObjects5[] = {Int{1}, Int{208}};
constexpr Item kHvLledgeCantPlaceOverObjects[] = {
    list(kHvLledgeCantPlaceOverObjects0), list(kHvLledgeCantPlaceOverObjects1),
    list(kHvLledgeCantPlaceOverObjects2), list(kHvLledgeCantPlaceOverObjects3),
    list(kHvLledgeCantPlaceOverObjects4), list(kHvLledgeCantPlaceOverObjects5)};
// Compared with the dark ledge, only the id, name, sprite, partner list and last description code
// differ, 37 here against 36. Rules changed in one table normally need the same change in the
// other for the two colours to behave alike.
constexpr Field kHvLledge[] = {
    {"id", "HV_LLEDGE"},
    {"name", tr("hvLightLedge")},
    {"description", codes<5, 8, 18, 37>},
    {"sprite", 442},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-3>},
    {"placeCondition", Int{37}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"autotilableHor", list(kHvLledgeAutotilableHor)},
    {"autotilableWithHor", list(kHvLledgeAutotilableWithHor)},
    {"cantPlaceOverObjects", list(kHvLledgeCantPlaceOverObjects)},
    {"tileLookup", -1},
};

constexpr Item kHvLledgeslAutotilableWithHor0[] = {Int{1}, Int{206}};
constexpr Item kHvLledgeslAutotilableWithHor1[] = {Int{1}, Int{208}};
constexpr Item kHvLledgeslAutotilableWithHor[] = {list(kHvLledgeslAutotilableWithHor0),
                                                  list(kHvLledgeslAutotilableWithHor1)};
constexpr Item kHvLledgeslCantPlaceOverObjects0[] = {Int{1}, Int{203}};
constexpr Item kHvLledgeslCantPlaceOverObjects1[] = {Int{1}, Int{204}};
constexpr Item kHvLledgeslCantPlaceOverObjects2[] = {Int{1}, Int{205}};
constexpr Item kHvLledgeslCantPlaceOverObjects3[] = {Int{1}, Int{206}};
constexpr Item kHvLledgeslCantPlaceOverObjects4[] = {Int{1}, Int{207}};
constexpr Item kHvLledgeslCantPlaceOverObjects5[] = {Int{1}, Int{208}};
constexpr Item kHvLledgeslCantPlaceOverObjects[] = {
    list(kHvLledgeslCantPlaceOverObjects0), list(kHvLledgeslCantPlaceOverObjects1),
    list(kHvLledgeslCantPlaceOverObjects2), list(kHvLledgeslCantPlaceOverObjects3),
    list(kHvLledgeslCantPlaceOverObjects4), list(kHvLledgeslCantPlaceOverObjects5)};
constexpr Item kHvLledgeslType0[] = {tr("down"), 476, 0, 444, 0};
constexpr Item kHvLledgeslType1[] = {tr("up"), 476, 1, 444, 1};
constexpr Item kHvLledgeslType[] = {list(kHvLledgeslType0), list(kHvLledgeslType1)};
// Description code 40 is shared with the light wall piece below, just as 39 is shared by the dark
// slope and dark wall piece. The flat ledges use 37 and 36 in its place.
constexpr Field kHvLledgesl[] = {
    {"id", "HV_LLEDGESL"},
    {"name", tr("hvLightLedgeSlope")},
    {"description", codes<5, 18, 40>},
    {"sprite", 444},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-3>},
    {"placeCondition", Int{37}},
    {"placeConditionInfo", "tilesOnly"},
    {"autotilableWithHor", list(kHvLledgeslAutotilableWithHor)},
    {"cantPlaceOverObjects", list(kHvLledgeslCantPlaceOverObjects)},
    {"type", list(kHvLledgeslType)},
    {"tileLookup", -1},
};

constexpr Item kHvLledgewType0[] = {tr("right"), 479, 0, 445, 0};
constexpr Item kHvLledgewType1[] = {tr("left"), 479, 1, 445, 1};
constexpr Item kHvLledgewType[] = {list(kHvLledgewType0), list(kHvLledgewType1)};
// The wall piece names the light ledge, 206, and the light slope, 207, and both of them name 208
// in return, which completes the light set.
constexpr Item kHvLledgewAutotilableWithHor0[] = {Int{1}, Int{206}};
constexpr Item kHvLledgewAutotilableWithHor1[] = {Int{1}, Int{207}};
constexpr Item kHvLledgewAutotilableWithHor[] = {list(kHvLledgewAutotilableWithHor0),
                                                 list(kHvLledgewAutotilableWithHor1)};
constexpr Item kHvLledgewCantPlaceOverObjects0[] = {Int{1}, Int{203}};
constexpr Item kHvLledgewCantPlaceOverObjects1[] = {Int{1}, Int{204}};
constexpr Item kHvLledgewCantPlaceOverObjects2[] = {Int{1}, Int{205}};
constexpr Item kHvLledgewCantPlaceOverObjects3[] = {Int{1}, Int{206}};
constexpr Item kHvLledgewCantPlaceOverObjects4[] = {Int{1}, Int{207}};
constexpr Item kHvLledgewCantPlaceOverObjects5[] = {Int{1}, Int{208}};
constexpr Item kHvLledgewCantPlaceOverObjects[] = {
    list(kHvLledgewCantPlaceOverObjects0), list(kHvLledgewCantPlaceOverObjects1),
    list(kHvLledgewCantPlaceOverObjects2), list(kHvLledgewCantPlaceOverObjects3),
    list(kHvLledgewCantPlaceOverObjects4), list(kHvLledgewCantPlaceOverObjects5)};
constexpr Item kHvLledgewTileX[] = {496, 512};
constexpr Item kHvLledgewTileY[] = {128, 128};
constexpr Field kHvLledgew[] = {
    {"id", "HV_LLEDGEW"},
    {"name", tr("hvLightLedgeWall")},
    {"description", codes<5, 12, 40>},
    {"sprite", 445},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-3>},
    {"placeCondition", Int{43}},
    {"placeConditionInfo", "tilesOnly"},
    {"type", list(kHvLledgewType)},
    {"autotilableWithHor", list(kHvLledgewAutotilableWithHor)},
    {"cantPlaceOverObjects", list(kHvLledgewCantPlaceOverObjects)},
    {"tileLookup", 0},
    {"tileX", list(kHvLledgewTileX)},
    {"tileY", list(kHvLledgewTileY)},
};

constexpr Item kHvDwinAutotilableHor[] = {0, 2};
// Windows join in pairs, as there is no window slope: the dark window, 209, and its wall piece,
// 210, name each other, and the light ones, 211 and 212, do the same.
constexpr Item kHvDwinAutotilableWithHor0[] = {Int{1}, Int{210}};
constexpr Item kHvDwinAutotilableWithHor[] = {list(kHvDwinAutotilableWithHor0)};
// The four window pieces exclude one another across both colours. Ledge ids are not in this list
// and window ids are not in the ledges' lists, so neither rule keeps a ledge and a window apart;
// their depth offsets differ instead, -1 here and -3 for the ledges.
constexpr Item kHvDwinCantPlaceOverObjects0[] = {Int{1}, Int{209}};
constexpr Item kHvDwinCantPlaceOverObjects1[] = {Int{1}, Int{210}};
constexpr Item kHvDwinCantPlaceOverObjects2[] = {Int{1}, Int{211}};
constexpr Item kHvDwinCantPlaceOverObjects3[] = {Int{1}, Int{212}};
constexpr Item kHvDwinCantPlaceOverObjects[] = {
    list(kHvDwinCantPlaceOverObjects0), list(kHvDwinCantPlaceOverObjects1),
    list(kHvDwinCantPlaceOverObjects2), list(kHvDwinCantPlaceOverObjects3)};
constexpr Field kHvDwin[] = {
    {"id", "HV_DWIN"},
    {"name", tr("hvDarkWindow")},
    {"description", codes<5, 8, 18, 36>},
    {"sprite", 446},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{37}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"autotilableHor", list(kHvDwinAutotilableHor)},
    {"autotilableWithHor", list(kHvDwinAutotilableWithHor)},
    {"cantPlaceOverObjects", list(kHvDwinCantPlaceOverObjects)},
    {"tileLookup", -1},
};

constexpr Item kHvDwinwType0[] = {tr("right"), 480, 0, 447, 0};
constexpr Item kHvDwinwType1[] = {tr("left"), 480, 1, 447, 1};
constexpr Item kHvDwinwType[] = {list(kHvDwinwType0), list(kHvDwinwType1)};
constexpr Item kHvDwinwAutotilableWithHor0[] = {Int{1}, Int{209}};
constexpr Item kHvDwinwAutotilableWithHor[] = {list(kHvDwinwAutotilableWithHor0)};
constexpr Item kHvDwinwCantPlaceOverObjects0[] = {Int{1}, Int{209}};
constexpr Item kHvDwinwCantPlaceOverObjects1[] = {Int{1}, Int{210}};
constexpr Item kHvDwinwCantPlaceOverObjects2[] = {Int{1}, Int{211}};
constexpr Item kHvDwinwCantPlaceOverObjects3[] = {Int{1}, Int{212}};
constexpr Item kHvDwinwCantPlaceOverObjects[] = {
    list(kHvDwinwCantPlaceOverObjects0), list(kHvDwinwCantPlaceOverObjects1),
    list(kHvDwinwCantPlaceOverObjects2), list(kHvDwinwCantPlaceOverObjects3)};
// Unlike the ledge wall pieces, this one has no coordinates for its two types and keeps tileLookup
// at -1. Its mask matches the flat window's, 2 by 3 tiles with a y offset of -3 * TileH, so a
// change of size has to be made in both tables.
constexpr Field kHvDwinw[] = {
    {"id", "HV_DWINW"},
    {"name", tr("hvDarkWindowWall")},
    {"description", codes<5, 12, 41>},
    {"sprite", 447},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{43}},
    {"placeConditionInfo", "tilesOnly"},
    {"type", list(kHvDwinwType)},
    {"autotilableWithHor", list(kHvDwinwAutotilableWithHor)},
    {"cantPlaceOverObjects", list(kHvDwinwCantPlaceOverObjects)},
    {"tileLookup", -1},
};

constexpr Item kHvLwinAutotilableHor[] = {0, 2};
constexpr Item kHvLwinAutotilableWithHor0[] = {Int{1}, Int{212}};
constexpr Item kHvLwinAutotilableWithHor[] = {list(kHvLwinAutotilableWithHor0)};
// As with the ledges, the light windows repeat the dark windows' list unchanged, while their
// partner ids are raised by 2: 210 becomes 212 for the window and 209 becomes 211 for its wall
// piece.
constexpr Item kHvLwinCantPlaceOverObjects0[] = {Int{1}, Int{209}};
constexpr Item kHvLwinCantPlaceOverObjects1[] = {Int{1}, Int{210}};
constexpr Item kHvLwinCantPlaceOverObjects2[] = {Int{1}, Int{211}};
constexpr Item kHvLwinCantPlaceOverObjects3[] = {Int{1}, Int{212}};
constexpr Item kHvLwinCantPlaceOverObjects[] = {
    list(kHvLwinCantPlaceOverObjects0), list(kHvLwinCantPlaceOverObjects1),
    list(kHvLwinCantPlaceOverObjects2), list(kHvLwinCantPlaceOverObjects3)};
constexpr Field kHvLwin[] = {
    {"id", "HV_LWIN"},
    {"name", tr("hvLightWindow")},
    {"description", codes<5, 8, 18, 37>},
    {"sprite", 448},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{37}},
    {"placeConditionInfo", "tilesOnly"},
    {"allowBrush", 1},
    {"autotilableHor", list(kHvLwinAutotilableHor)},
    {"autotilableWithHor", list(kHvLwinAutotilableWithHor)},
    {"cantPlaceOverObjects", list(kHvLwinCantPlaceOverObjects)},
    {"tileLookup", -1},
};

constexpr Item kHvLwinwType0[] = {tr("right"), 481, 0, 449, 0};
constexpr Item kHvLwinwType1[] = {tr("left"), 481, 1, 449, 1};
constexpr Item kHvLwinwType[] = {list(kHvLwinwType0), list(kHvLwinwType1)};
constexpr Item kHvLwinwAutotilableWithHor0[] = {Int{1}, Int{211}};
constexpr Item kHvLwinwAutotilableWithHor[] = {list(kHvLwinwAutotilableWithHor0)};
constexpr Item kHvLwinwCantPlaceOverObjects0[] = {Int{1}, Int{209}};
constexpr Item kHvLwinwCantPlaceOverObjects1[] = {Int{1}, Int{210}};
constexpr Item kHvLwinwCantPlaceOverObjects2[] = {Int{1}, Int{211}};
constexpr Item kHvLwinwCantPlaceOverObjects3[] = {Int{1}, Int{212}};
constexpr Item kHvLwinwCantPlaceOverObjects[] = {
    list(kHvLwinwCantPlaceOverObjects0), list(kHvLwinwCantPlaceOverObjects1),
    list(kHvLwinwCantPlaceOverObjects2), list(kHvLwinwCantPlaceOverObjects3)};
constexpr Field kHvLwinw[] = {
    {"id", "HV_LWINW"},
    {"name", tr("hvLightWindowWall")},
    {"description", codes<5, 12, 42>},
    {"sprite", 449},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{43}},
    {"placeConditionInfo", "tilesOnly"},
    {"type", list(kHvLwinwType)},
    {"autotilableWithHor", list(kHvLwinwAutotilableWithHor)},
    {"cantPlaceOverObjects", list(kHvLwinwCantPlaceOverObjects)},
    {"tileLookup", -1},
};

// From this table on, the pieces have no partner or exclusion lists, and no pair names an id above
// 212, so records 213 to 224 can be renumbered without touching any pair. The large vent takes its
// depth from fromTileDepth, whereas the small and medium vents use a plain 100.
constexpr Field kHvVentl[] = {
    {"id", "HV_VENTL"},
    {"name", tr("hvVentLarge")},
    {"description", codes<5, 9, 36>},
    {"sprite", 450},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{20}},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// The depth is a bare 100, not derived from the tile depth. The antennas, the small and medium
// vents and both pipes use the same number, so depth alone gives no order among these pieces where
// they overlap.
constexpr Field kHvWallconnect[] = {
    {"id", "HV_WALLCONNECT"},
    {"name", tr("hvWallConnection")},
    {"description", codes<5, 9>},
    {"sprite", 451},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 100},
    {"placeCondition", Int{19}},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// With a mask 6 tiles high the y offset is -6 * TileH; the small antenna's 4 gives -4 * TileH. The
// x offset stays at one tile for their width of 3 and does not grow with it.
constexpr Field kHvAntennal[] = {
    {"id", "HV_ANTENNAL"},
    {"name", tr("hvAntennaLarge")},
    {"description", codes<5, 9, 36>},
    {"sprite", 452},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 6},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -6 * TileH},
    {"depth", 100},
    {"placeCondition", Int{19}},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Field kHvAntennas[] = {
    {"id", "HV_ANTENNAS"},
    {"name", tr("hvAntennaSmall")},
    {"description", codes<5, 9, 36>},
    {"sprite", 455},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", 100},
    {"placeCondition", Int{19}},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// The labels are numbered looks, not directions, which is why a random pick makes sense for them.
// Only the stripe and the middle rail set typeAllowRandom; the types that name a direction or a
// side leave it out.
constexpr Item kHvStripeType0[] = {tr("hvStripeType1"), 482, 0, 457, 0};
constexpr Item kHvStripeType1[] = {tr("hvStripeType2"), 482, 1, 457, 1};
constexpr Item kHvStripeType2[] = {tr("hvStripeType3"), 482, 2, 457, 2};
constexpr Item kHvStripeType[] = {list(kHvStripeType0), list(kHvStripeType1), list(kHvStripeType2)};
constexpr Field kHvStripe[] = {
    {"id", "HV_STRIPE"},
    {"name", tr("hvStripe")},
    {"description", codes<5, 9>},
    {"sprite", 457},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{20}},
    {"allowBrush", 1},
    {"type", list(kHvStripeType)},
    {"typeAllowRandom", 1},
    {"tileLookup", -1},
};

constexpr Field kHvVents[] = {
    {"id", "HV_VENTS"},
    {"name", tr("hvVentSmall")},
    {"description", codes<5, 9, 37>},
    {"sprite", 458},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", 100},
    {"placeCondition", Int{18}},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// The medium vent and medium pipes pair placeCondition 21 with description code 10, and the small
// vent and small pipes pair 18 with code 9. A vent and a pipe of the same size thus follow the
// same rule.
constexpr Field kHvVentm[] = {
    {"id", "HV_VENTM"},
    {"name", tr("hvVentMedium")},
    {"description", codes<5, 10, 37>},
    {"sprite", 459},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 100},
    {"placeCondition", Int{21}},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// With no type list there is just one place to look up, so tileX and tileY are single numbers,
// here 160 and 160. Giving the pipes types would mean turning both into lists with one entry per
// type, as the rails have.
constexpr Field kHvPipess[] = {
    {"id", "HV_PIPESS"},
    {"name", tr("hvPipesSmall")},
    {"description", codes<5, 9, 37>},
    {"sprite", 460},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", 100},
    {"placeCondition", Int{18}},
    {"allowBrush", 1},
    {"tileLookup", 0},
    {"tileX", 160},
    {"tileY", 160},
};

constexpr Field kHvPipesm[] = {
    {"id", "HV_PIPESM"},
    {"name", tr("hvPipesMedium")},
    {"description", codes<5, 10, 37>},
    {"sprite", 461},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 100},
    {"placeCondition", Int{21}},
    {"allowBrush", 1},
    {"tileLookup", 0},
    {"tileX", 224},
    {"tileY", 144},
};

constexpr Item kHvRailpostType0[] = {tr("left"), 483, 0, 463, 0};
constexpr Item kHvRailpostType1[] = {tr("middle"), 483, 1, 463, 1};
constexpr Item kHvRailpostType2[] = {tr("right"), 483, 2, 463, 2};
constexpr Item kHvRailpostType[] = {list(kHvRailpostType0), list(kHvRailpostType1), list(kHvRailpostType2)};
// The rail pieces lie one after another on row 176: the post at 160, 176 and 192, the middle at
// 208 and 224, the slope at 240 and 288. A fourth post type at 208 would land on the middle rail's
// first type.
constexpr Item kHvRailpostTileX[] = {160, 176, 192};
constexpr Item kHvRailpostTileY[] = {176, 176, 176};
constexpr Field kHvRailpost[] = {
    {"id", "HV_RAILPOST"},
    {"name", tr("hvRailPost")},
    {"description", codes<5, 9>},
    {"sprite", 463},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"type", list(kHvRailpostType)},
    {"placeCondition", Int{19}},
    {"tileLookup", 0},
    {"tileX", list(kHvRailpostTileX)},
    {"tileY", list(kHvRailpostTileY)},
};

constexpr Item kHvRailmType0[] = {tr("hvRailMiddleType1"), 484, 0, 464, 0};
constexpr Item kHvRailmType1[] = {tr("hvRailMiddleType2"), 484, 1, 464, 1};
constexpr Item kHvRailmType[] = {list(kHvRailmType0), list(kHvRailmType1)};
constexpr Item kHvRailmTileX[] = {208, 224};
constexpr Item kHvRailmTileY[] = {176, 176};
// The middle rail and the rail slope have no placeCondition, while the post has 19, and their
// description holds code 6 alone. Of the rail pieces only this one sets allowBrush and
// typeAllowRandom.
constexpr Field kHvRailm[] = {
    {"id", "HV_RAILM"},
    {"name", tr("hvRailMiddle")},
    {"description", codes<6>},
    {"sprite", 464},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"type", list(kHvRailmType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", 0},
    {"tileX", list(kHvRailmTileX)},
    {"tileY", list(kHvRailmTileY)},
};

constexpr Item kHvRailslType0[] = {tr("right"), 485, 0, 466, 0};
constexpr Item kHvRailslType1[] = {tr("left"), 485, 1, 466, 1};
constexpr Item kHvRailslType[] = {list(kHvRailslType0), list(kHvRailslType1)};
// The step is 48 here, not the 16 between the other rails' types, because the slope's mask is 3
// tiles wide: 3 times 16 is 48, so "left" starts at 288, right after the "right" picture that
// starts at 240.
constexpr Item kHvRailslTileX[] = {240, 288};
constexpr Item kHvRailslTileY[] = {176, 176};
constexpr Field kHvRailsl[] = {
    {"id", "HV_RAILSL"},
    {"name", tr("hvRailSlope")},
    {"description", codes<6>},
    {"sprite", 466},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"type", list(kHvRailslType)},
    {"tileLookup", 0},
    {"tileX", list(kHvRailslTileX)},
    {"tileY", list(kHvRailslTileY)},
};

// This is where the ids used in the pairs get their meaning. They run without a gap from 197 to
// 224, so removing a record or inserting one in the middle and renumbering would leave pairs
// pointing at the wrong piece. A table that is defined above but not listed here is neither
// returned nor stored by the functions below.
constexpr Record kRecords[] = {
    {197, kHvBgwall},       {198, kHvBgwallledgel}, {199, kHvBgwallledger}, {200, kHvBgwallledgesl},
    {201, kHvBgwallpillar}, {202, kHvBgwalllight},  {203, kHvDledge},       {204, kHvDledgesl},
    {205, kHvDledgew},      {206, kHvLledge},       {207, kHvLledgesl},     {208, kHvLledgew},
    {209, kHvDwin},         {210, kHvDwinw},        {211, kHvLwin},         {212, kHvLwinw},
    {213, kHvVentl},        {214, kHvWallconnect},  {215, kHvAntennal},     {216, kHvAntennas},
    {217, kHvStripe},       {218, kHvVents},        {219, kHvVentm},        {220, kHvPipess},
    {221, kHvPipesm},       {222, kHvRailpost},     {223, kHvRailm},        {224, kHvRailsl}};

}  // namespace

namespace tables {
// kRecords has internal linkage through the unnamed namespace, so other source files reach the
// records through this function. The span owns nothing, but it stays valid for the whole run
// because the array has static storage, and its const elements keep callers from editing the
// tables.
std::span<const Record> zezeziduzRecords() { return kRecords; }
}  // namespace tables

// Copies of the rules live in two places once this has run, in the sense that the catalogue map is
// filled from the same kRecords that zezeziduzRecords returns, so an edit to a table reaches both.
// The function must run before anything looks these ids up in BGFGTilePropertiesMap, and
// assetCatalogue must already be constructed when it does.
void initBGFGTilesZezeziduz() { storeRecords(assetCatalogue.BGFGTilePropertiesMap, kRecords); }

}  // namespace morvick
