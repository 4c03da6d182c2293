// The lab's pieces, offered only in debug mode: the room shells, the main
// backdrop and its flicker, the furniture, the ceiling cables and the sound
// plates.
#include "editor/catalogue/tables/bgfg_table_rows.h"
#include "editor/catalogue/tables/bgfg_tables.h"
#include "editor/catalogue/tables/record_table.h"

namespace morvick {
namespace {

using namespace tables;

// Mask sizes count tiles, while the origin offsets are multiplied by TileW and TileH. The x offset
// is half the width rounded down to whole tiles and the y offset is the full height, so the origin
// lies on the mask's bottom edge: 48 by 10 gives -24 * TileW and -10 * TileH. In this table
// tileLookup 0 comes with tileX and tileY, and -1 comes without them, so the three change
// together.
constexpr Field kLabRoomTop[] = {
    {"id", "LAB_ROOM_TOP"},
    {"name", "Room (top)"},
    {"description", "N/A"},
    {"sprite", 912},
    {"imgIndex", 0},
    {"maskWidth", 48},
    {"maskHeight", 10},
    {"maskOriginXOffset", -24 * TileW},
    {"maskOriginYOffset", -10 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", 0},
    {"tileX", 0},
    {"tileY", 240},
};

// This block starts where the top half ends: that one begins at tileY 240 and is 10 tiles high,
// and 240 + 10 * 16 = 400 at 16 units a tile. A taller top half would need a larger tileY here.
constexpr Field kLabRoomBottom[] = {
    {"id", "LAB_ROOM_BOTTOM"},
    {"name", "Room (bottom)"},
    {"description", "N/A"},
    {"sprite", 522},
    {"imgIndex", 0},
    {"maskWidth", 48},
    {"maskHeight", 10},
    {"maskOriginXOffset", -24 * TileW},
    {"maskOriginYOffset", -10 * TileH},
    {"depth", fromBGTileDepth<200>},
    {"tileLookup", 0},
    {"tileX", 0},
    {"tileY", 400},
};

// The second number matches this piece's own slot in kRecords. Nothing ties the two together, so a
// new slot number has to be written here as well.
constexpr Item kLabRoomTileCantPlaceOverObjects0[] = {Int{1}, Int{126}};
constexpr Item kLabRoomTileCantPlaceOverObjects[] = {list(kLabRoomTileCantPlaceOverObjects0)};
// It points at the same tileX and tileY as the top half of the room but claims one tile there
// instead of 48 by 10. Half of a width of 1 rounds down to 0, which puts the origin at the mask's
// bottom-left corner.
constexpr Field kLabRoomTile[] = {
    {"id", "LAB_ROOM_TILE"},
    {"name", "Room (single tile)"},
    {"description", "N/A"},
    {"sprite", 927},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromBGTileDepth<200>},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", list(kLabRoomTileCantPlaceOverObjects)},
    {"tileLookup", 0},
    {"tileX", 0},
    {"tileY", 240},
};

constexpr Field kLabMain[] = {
    {"id", "LAB_MAIN"},
    {"name", "Main"},
    {"description", "N/A"},
    {"sprite", 864},
    {"imgIndex", 0},
    {"maskWidth", 40},
    {"maskHeight", 13},
    {"maskOriginXOffset", -20 * TileW},
    {"maskOriginYOffset", -13 * TileH},
    {"depth", fromBGTileDepth<100>},
    {"tileLookup", -1},
};

// Mask and offsets equal those of kLabMain, so both cover the same area when placed at the same
// point. The depth argument is 99 against 100, which keeps the overlapping pair from sharing one
// depth.
constexpr Field kLabFlicker[] = {
    {"id", "LAB_FLICKER"},
    {"name", "Flicker"},
    {"description", "N/A"},
    {"sprite", 726},
    {"imgIndex", 0},
    {"maskWidth", 40},
    {"maskHeight", 13},
    {"maskOriginXOffset", -20 * TileW},
    {"maskOriginYOffset", -13 * TileH},
    {"depth", fromBGTileDepth<99>},
    {"tileLookup", -1},
};

constexpr Field kLabBigMonitor[] = {
    {"id", "LAB_BIG_MONITOR"},
    {"name", "Big monitor"},
    {"description", "N/A"},
    {"sprite", 878},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromBGTileDepth<-10>},
    {"tileLookup", -1},
};

// Seven tiles halve to 3, so three columns lie left of the origin and four from it rightwards.
constexpr Field kLabFlatComputers[] = {
    {"id", "LAB_FLAT_COMPUTERS"},
    {"name", "Flat's computers"},
    {"description", "N/A"},
    {"sprite", 863},
    {"imgIndex", 0},
    {"maskWidth", 7},
    {"maskHeight", 6},
    {"maskOriginXOffset", -3 * TileW},
    {"maskOriginYOffset", -6 * TileH},
    {"depth", fromBGTileDepth<-10>},
    {"tileLookup", -1},
};

constexpr Field kLabDoor[] = {
    {"id", "LAB_DOOR"},
    {"name", "Door"},
    {"description", "N/A"},
    {"sprite", 693},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 4},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", fromBGTileDepth<-10>},
    {"tileLookup", -1},
};

// Type rows are read by position: a label, then two pairs of numbers. Each pair ends in the row's
// index, and the second pair starts with the record's own sprite, so a third row would hold 515,
// 2, 885, 2. It takes effect only once it is also added to kLabCcablesType.
constexpr Item kLabCcablesType0[] = {tr("ecCeilingCablesType1"), 515, 0, 885, 0};
constexpr Item kLabCcablesType1[] = {tr("ecCeilingCablesType2"), 515, 1, 885, 1};
constexpr Item kLabCcablesType[] = {list(kLabCcablesType0), list(kLabCcablesType1)};
constexpr Field kLabCcables[] = {
    {"id", "LAB_CCABLES"},
    {"name", tr("ecCeilingCables")},
    {"description", tr("ecCeilingCablesDesc")},
    {"sprite", 885},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", fromTileDepth<-4>},
    {"type", list(kLabCcablesType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Item kLabSoundplatelType0[] = {tr("ecSoundPlateLargeType1"), 524, 0, 229, 0};
constexpr Item kLabSoundplatelType1[] = {tr("ecSoundPlateLargeType2"), 524, 1, 229, 1};
constexpr Item kLabSoundplatelType2[] = {tr("ecSoundPlateLargeType3"), 524, 2, 229, 2};
constexpr Item kLabSoundplatelType3[] = {tr("ecSoundPlateLargeType4"), 524, 3, 229, 3};
constexpr Item kLabSoundplatelType[] = {list(kLabSoundplatelType0), list(kLabSoundplatelType1),
                                        list(kLabSoundplatelType2), list(kLabSoundplatelType3)};
constexpr Field kLabSoundplatel[] = {
    {"id", "LAB_SOUNDPLATEL"},
    {"name", tr("ecSoundPlateLarge")},
    {"description", tr("ecSoundPlateLargeDesc")},
    {"sprite", 229},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-2>},
    {"type", list(kLabSoundplatelType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// The small plate's arrays differ from the large plate's by one letter, so check the numbers when
// copying: these rows carry 660 and 158, the large ones 524 and 229.
constexpr Item kLabSoundplatesType0[] = {tr("ecSoundPlateSmallType1"), 660, 0, 158, 0};
constexpr Item kLabSoundplatesType1[] = {tr("ecSoundPlateSmallType2"), 660, 1, 158, 1};
constexpr Item kLabSoundplatesType2[] = {tr("ecSoundPlateSmallType3"), 660, 2, 158, 2};
constexpr Item kLabSoundplatesType3[] = {tr("ecSoundPlateSmallType4"), 660, 3, 158, 3};
constexpr Item kLabSoundplatesType[] = {list(kLabSoundplatesType0), list(kLabSoundplatesType1),
                                        list(kLabSoundplatesType2), list(kLabSoundplatesType3)};
constexpr Field kLabSoundplates[] = {
    {"id", "LAB_SOUNDPLATES"},
    {"name", tr("ecSoundPlateSmall")},
    {"description", tr("ecSoundPlateSmallDesc")},
    {"sprite", 158},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-2>},
    {"type", list(kLabSoundplatesType)},
    {"typeAllowRandom", 1},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// The slots run from 124 to 134 without gaps. The test repeats the numbers, IDs and key counts in
// this order, so a piece added or moved here has to be changed there too.
constexpr Record kRecords[] = {{124, kLabRoomTop},       {125, kLabRoomBottom}, {126, kLabRoomTile},
                               {127, kLabMain},          {128, kLabFlicker},    {129, kLabBigMonitor},
                               {130, kLabFlatComputers}, {131, kLabDoor},       {132, kLabCcables},
                               {133, kLabSoundplatel},   {134, kLabSoundplates}};

}  // namespace

namespace tables {
// The span views an array with static storage, so it stays valid for the whole run and the caller
// owns nothing. It is the way in for code that can't name kRecords inside the unnamed namespace.
std::span<const Record> labRecords() { return kRecords; }
}  // namespace tables

// It stores from the same array that labRecords exposes, so both give the same records.
void initBGFGTilesLab() { storeRecords(assetCatalogue.BGFGTilePropertiesMap, kRecords); }

}  // namespace morvick
