// The clockwork's solid tiles: the tower and mechanical tilesets with their
// slopes, drop platforms and spikes, the gear cylinder and the tall clock
// with their floor and ceiling pieces, the hourglass and the four blocks.
#include "editor/catalogue/tables/tile_table_rows.h"

#include "editor/catalogue/tables/table_values.h"
#include "editor/catalogue/tables/tile_tables.h"
#include "editor/common/chunk_format.h"

namespace morvick {
namespace {

using namespace tables;
using chunkformat::kCollision;

// Both tilesets with their drop platforms and spikes, which the tilesets and drop platforms may not overlap.
struct VazazidorTileRefs;
// The second number in each pair is a key from kRecords at the end of the table: 39 is the tower
// tile and 52, the last one here, is the mechanical spike. The first number is 0 throughout. Keys
// are wrapped in Int while sizes and coordinates are plain numbers, so a new pair should keep that
// form.
constexpr Item kVazazidorTileRefs0[] = {Int{0}, Int{39}};
constexpr Item kVazazidorTileRefs1[] = {Int{0}, Int{40}};
constexpr Item kVazazidorTileRefs2[] = {Int{0}, Int{41}};
constexpr Item kVazazidorTileRefs3[] = {Int{0}, Int{42}};
constexpr Item kVazazidorTileRefs4[] = {Int{0}, Int{43}};
constexpr Item kVazazidorTileRefs5[] = {Int{0}, Int{44}};
constexpr Item kVazazidorTileRefs6[] = {Int{0}, Int{45}};
constexpr Item kVazazidorTileRefs7[] = {Int{0}, Int{46}};
constexpr Item kVazazidorTileRefs8[] = {Int{0}, Int{47}};
constexpr Item kVazazidorTileRefs9[] = {Int{0}, Int{48}};
constexpr Item kVazazidorTileRefs10[] = {Int{0}, Int{49}};
constexpr Item kVazazidorTileRefs11[] = {Int{0}, Int{50}};
constexpr Item kVazazidorTileRefs12[] = {Int{0}, Int{51}};
constexpr Item kVazazidorTileRefs13[] = {Int{0}, Int{52}};
// The list covers keys 39 to 52 without a gap. A new tileset piece needs a pair here as well as a
// record, or the rows that use shared<VazazidorTileRefs> will not name it. The struct above is
// only declared, never given members here: it is the type that ties those rows to this list. The
// cylinder, clock, hourglass and blocks are left out on purpose of the list, which is about the
// tilesets alone.
constexpr Item kVazazidorTileRefs[] = {
    list(kVazazidorTileRefs0),  list(kVazazidorTileRefs1),  list(kVazazidorTileRefs2),
    list(kVazazidorTileRefs3),  list(kVazazidorTileRefs4),  list(kVazazidorTileRefs5),
    list(kVazazidorTileRefs6),  list(kVazazidorTileRefs7),  list(kVazazidorTileRefs8),
    list(kVazazidorTileRefs9),  list(kVazazidorTileRefs10), list(kVazazidorTileRefs11),
    list(kVazazidorTileRefs12), list(kVazazidorTileRefs13)};

// The four blocks, which none of them may overlap.
struct BlockTileRefs;
// Keys 60 to 63 are the large stone, small stone, large glass and small glass block, in that
// order.
constexpr Item kBlockTileRefs0[] = {Int{0}, Int{60}};
constexpr Item kBlockTileRefs1[] = {Int{0}, Int{61}};
constexpr Item kBlockTileRefs2[] = {Int{0}, Int{62}};
constexpr Item kBlockTileRefs3[] = {Int{0}, Int{63}};
// Because all four blocks carry this one list, each of them also names itself: CZ_STONEBLOCKL is
// record 60, and 60 is the first pair. The hourglass, record 59, is not in it, so no
// cantPlaceOverObjects entry in this table pairs it with a block.
constexpr Item kBlockTileRefs[] = {list(kBlockTileRefs0), list(kBlockTileRefs1), list(kBlockTileRefs2),
                                   list(kBlockTileRefs3)};

// Keys 39 to 43 are the tower tile itself and its four slopes. The mechanical set (44 to 48) and
// the drop platforms (49 and 50) are absent, so the tower tile names only its own family as
// autotile partners.
constexpr Item kCzTowerAutotilableWith0[] = {Int{0}, Int{39}};
constexpr Item kCzTowerAutotilableWith1[] = {Int{0}, Int{40}};
constexpr Item kCzTowerAutotilableWith2[] = {Int{0}, Int{41}};
constexpr Item kCzTowerAutotilableWith3[] = {Int{0}, Int{42}};
constexpr Item kCzTowerAutotilableWith4[] = {Int{0}, Int{43}};
constexpr Item kCzTowerAutotilableWith[] = {list(kCzTowerAutotilableWith0), list(kCzTowerAutotilableWith1),
                                            list(kCzTowerAutotilableWith2), list(kCzTowerAutotilableWith3),
                                            list(kCzTowerAutotilableWith4)};
// With tileLookup 1 the row carries no tileX or tileY, whereas the rows with tileLookup 0 spell
// out their positions. The overlap list holds the tower tile's own key and the mechanical pieces
// alike, so only autotilableWith tells the two families apart.
constexpr Field kCzTower[] = {
    {"id", "CZ_TOWER"},
    {"name", tr("czTowerTile")},
    {"description", codes<0>},
    {"sprite", 128},
    {"spritePreview", 168},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<VazazidorTileRefs>},
    {"collisionType", kCollision.solid},
    {"tileLookup", 1},
    {"autotilable", 1},
    {"autotilableWith", list(kCzTowerAutotilableWith)},
};

// tileX and tileY pair up by index, giving the three positions (48, 0), (224, 96) and (320, 96).
// Keep both lists the same length and in the same order, or an x ends up beside the wrong y.
constexpr Item kCzTowerSlopeRightTileX[] = {48, 224, 320};
constexpr Item kCzTowerSlopeRightTileY[] = {0, 96, 96};
// Only the base tile, record 39, is named here, not the other slopes. The key is a literal, so
// renumbering the tower tile in kRecords means changing it in all four tower slopes too.
constexpr Item kCzTowerSlopeRightAutotileSurrounding0[] = {Int{0}, Int{39}};
constexpr Item kCzTowerSlopeRightAutotileSurrounding[] = {list(kCzTowerSlopeRightAutotileSurrounding0)};
// The mask is two tiles high but its y offset is a single tile up, so measured from the origin it
// runs from -TileH to +TileH. The two-high clock and cylinder pieces further down use -2 * TileH
// instead and end at the origin. Unlike the tower tile, the slopes have no allowBrush field.
constexpr Field kCzTowerSlopeRight[] = {
    {"id", "CZ_TOWER_SLOPE_RIGHT"},
    {"name", tr("czTowerSlopeRight")},
    {"description", codes<2>},
    {"sprite", 129},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<VazazidorTileRefs>},
    {"collisionType", kCollision.slopeRight},
    {"tileLookup", 0},
    {"tileX", list(kCzTowerSlopeRightTileX)},
    {"tileY", list(kCzTowerSlopeRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kCzTowerSlopeRightAutotileSurrounding)},
};

// Each x is 48 less than its partner in the right slope: 48 becomes 0, 224 becomes 176 and 320
// becomes 272, with the same y values. The 48 equals three steps of 16, the spacing of the drop
// platform tiles, which fits a mask three tiles wide.
constexpr Item kCzTowerSlopeLeftTileX[] = {0, 176, 272};
constexpr Item kCzTowerSlopeLeftTileY[] = {0, 96, 96};
constexpr Item kCzTowerSlopeLeftAutotileSurrounding0[] = {Int{0}, Int{39}};
constexpr Item kCzTowerSlopeLeftAutotileSurrounding[] = {list(kCzTowerSlopeLeftAutotileSurrounding0)};
// Apart from id, name, sprite, tile positions and collision type, this row repeats
// kCzTowerSlopeRight. A change to mask, depth or overlap list in one slope usually belongs in all
// four, since nothing here derives one from another.
constexpr Field kCzTowerSlopeLeft[] = {
    {"id", "CZ_TOWER_SLOPE_LEFT"},
    {"name", tr("czTowerSlopeLeft")},
    {"description", codes<2>},
    {"sprite", 132},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<VazazidorTileRefs>},
    {"collisionType", kCollision.slopeLeft},
    {"tileLookup", 0},
    {"tileX", list(kCzTowerSlopeLeftTileX)},
    {"tileY", list(kCzTowerSlopeLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kCzTowerSlopeLeftAutotileSurrounding)},
};

// The x values are those of kCzTowerSlopeRight and each y is 64 more: 0 becomes 64 and 96 becomes
// 160.
constexpr Item kCzTowerSlopeUpRightTileX[] = {48, 224, 320};
constexpr Item kCzTowerSlopeUpRightTileY[] = {64, 160, 160};
constexpr Item kCzTowerSlopeUpRightAutotileSurrounding0[] = {Int{0}, Int{39}};
constexpr Item kCzTowerSlopeUpRightAutotileSurrounding[] = {list(kCzTowerSlopeUpRightAutotileSurrounding0)};
// Mask size and origin offset stay the same as for the plain right slope, so the two occupy the
// same cells around their origin. The collision type is what separates their shape, and it has to
// agree with the tile positions chosen above.
constexpr Field kCzTowerSlopeUpRight[] = {
    {"id", "CZ_TOWER_SLOPE_UP_RIGHT"},
    {"name", tr("czTowerSlopeUpRight")},
    {"description", codes<2>},
    {"sprite", 135},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<VazazidorTileRefs>},
    {"collisionType", kCollision.slopeUpRight},
    {"tileLookup", 0},
    {"tileX", list(kCzTowerSlopeUpRightTileX)},
    {"tileY", list(kCzTowerSlopeUpRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kCzTowerSlopeUpRightAutotileSurrounding)},
};

// Both shifts apply here: starting from the right slope's (224, 96), 48 less in x and 64 more in y
// gives (176, 160), the second position in these lists.
constexpr Item kCzTowerSlopeUpLeftTileX[] = {0, 176, 272};
constexpr Item kCzTowerSlopeUpLeftTileY[] = {64, 160, 160};
constexpr Item kCzTowerSlopeUpLeftAutotileSurrounding0[] = {Int{0}, Int{39}};
constexpr Item kCzTowerSlopeUpLeftAutotileSurrounding[] = {list(kCzTowerSlopeUpLeftAutotileSurrounding0)};
// Sprite numbers cannot be worked out from one slope to the next: the four tower slopes use 129,
// 132, 135 and 136, so each has to be set by hand.
constexpr Field kCzTowerSlopeUpLeft[] = {
    {"id", "CZ_TOWER_SLOPE_UP_LEFT"},
    {"name", tr("czTowerSlopeUpLeft")},
    {"description", codes<2>},
    {"sprite", 136},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<VazazidorTileRefs>},
    {"collisionType", kCollision.slopeUpLeft},
    {"tileLookup", 0},
    {"tileX", list(kCzTowerSlopeUpLeftTileX)},
    {"tileY", list(kCzTowerSlopeUpLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kCzTowerSlopeUpLeftAutotileSurrounding)},
};

// These are the mechanical tile and its four slopes, keys 44 to 48, each five above its tower
// counterpart because both sets are listed in the same order in kRecords.
constexpr Item kCzMechAutotilableWith0[] = {Int{0}, Int{44}};
constexpr Item kCzMechAutotilableWith1[] = {Int{0}, Int{45}};
constexpr Item kCzMechAutotilableWith2[] = {Int{0}, Int{46}};
constexpr Item kCzMechAutotilableWith3[] = {Int{0}, Int{47}};
constexpr Item kCzMechAutotilableWith4[] = {Int{0}, Int{48}};
constexpr Item kCzMechAutotilableWith[] = {list(kCzMechAutotilableWith0), list(kCzMechAutotilableWith1),
                                           list(kCzMechAutotilableWith2), list(kCzMechAutotilableWith3),
                                           list(kCzMechAutotilableWith4)};
// The fields match those of kCzTower except for id, name, the two sprites, tileLookup 2 and the
// list of partners. Since the overlap list is the shared one, a mechanical tile names the tower
// pieces as forbidden ground just as the tower tile names the mechanical ones.
constexpr Field kCzMech[] = {
    {"id", "CZ_MECH"},
    {"name", tr("czMechanicalTile")},
    {"description", codes<0>},
    {"sprite", 137},
    {"spritePreview", 169},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<VazazidorTileRefs>},
    {"collisionType", kCollision.solid},
    {"tileLookup", 2},
    {"autotilable", 1},
    {"autotilableWith", list(kCzMechAutotilableWith)},
};

// Read in pairs these are (144, 0), (48, 192) and (144, 192). The x values do not rise, and 144
// occurs twice, but the y values differ, so the entries are three separate positions and neither
// 144 may be dropped as a duplicate.
constexpr Item kCzMechSlopeRightTileX[] = {144, 48, 144};
constexpr Item kCzMechSlopeRightTileY[] = {0, 192, 192};
// Record 44 is the mechanical base tile, taking the place that 39 has in the tower slopes.
constexpr Item kCzMechSlopeRightAutotileSurrounding0[] = {Int{0}, Int{44}};
constexpr Item kCzMechSlopeRightAutotileSurrounding[] = {list(kCzMechSlopeRightAutotileSurrounding0)};
// Placement fields equal those of the tower's right slope, including the offset of one tile for a
// mask two tiles high. The tower and mechanical slopes differ in their art and in the base tile
// they name as surroundings.
constexpr Field kCzMechSlopeRight[] = {
    {"id", "CZ_MECH_SLOPE_RIGHT"},
    {"name", tr("czMechanicalSlopeRight")},
    {"description", codes<2>},
    {"sprite", 142},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<VazazidorTileRefs>},
    {"collisionType", kCollision.slopeRight},
    {"tileLookup", 0},
    {"tileX", list(kCzMechSlopeRightTileX)},
    {"tileY", list(kCzMechSlopeRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kCzMechSlopeRightAutotileSurrounding)},
};

// The offset of 48 between left and right holds for this set too: 144, 48, 144 becomes 96, 0, 96,
// while the y values stay as they are.
constexpr Item kCzMechSlopeLeftTileX[] = {96, 0, 96};
constexpr Item kCzMechSlopeLeftTileY[] = {0, 192, 192};
constexpr Item kCzMechSlopeLeftAutotileSurrounding0[] = {Int{0}, Int{44}};
constexpr Item kCzMechSlopeLeftAutotileSurrounding[] = {list(kCzMechSlopeLeftAutotileSurrounding0)};
constexpr Field kCzMechSlopeLeft[] = {
    {"id", "CZ_MECH_SLOPE_LEFT"},
    {"name", tr("czMechanicalSlopeLeft")},
    {"description", codes<2>},
    {"sprite", 143},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<VazazidorTileRefs>},
    {"collisionType", kCollision.slopeLeft},
    {"tileLookup", 0},
    {"tileX", list(kCzMechSlopeLeftTileX)},
    {"tileY", list(kCzMechSlopeLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kCzMechSlopeLeftAutotileSurrounding)},
};

// Adding 64 to the y values of the mechanical right slope gives 64, 256 and 256, and the x values
// carry over unchanged.
constexpr Item kCzMechSlopeUpRightTileX[] = {144, 48, 144};
constexpr Item kCzMechSlopeUpRightTileY[] = {64, 256, 256};
constexpr Item kCzMechSlopeUpRightAutotileSurrounding0[] = {Int{0}, Int{44}};
constexpr Item kCzMechSlopeUpRightAutotileSurrounding[] = {list(kCzMechSlopeUpRightAutotileSurrounding0)};
constexpr Field kCzMechSlopeUpRight[] = {
    {"id", "CZ_MECH_SLOPE_UP_RIGHT"},
    {"name", tr("czMechanicalSlopeUpRight")},
    {"description", codes<2>},
    {"sprite", 144},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<VazazidorTileRefs>},
    {"collisionType", kCollision.slopeUpRight},
    {"tileLookup", 0},
    {"tileX", list(kCzMechSlopeUpRightTileX)},
    {"tileY", list(kCzMechSlopeUpRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kCzMechSlopeUpRightAutotileSurrounding)},
};

// Paired up, the positions are (96, 64), (0, 256) and (96, 256): the left slope's x values with
// the upper slopes' y values.
constexpr Item kCzMechSlopeUpLeftTileX[] = {96, 0, 96};
constexpr Item kCzMechSlopeUpLeftTileY[] = {64, 256, 256};
constexpr Item kCzMechSlopeUpLeftAutotileSurrounding0[] = {Int{0}, Int{44}};
constexpr Item kCzMechSlopeUpLeftAutotileSurrounding[] = {list(kCzMechSlopeUpLeftAutotileSurrounding0)};
// This is the last of the five mechanical pieces that autotile together. A further one would need
// its key in kCzMechAutotilableWith and in kVazazidorTileRefs as well as a record.
constexpr Field kCzMechSlopeUpLeft[] = {
    {"id", "CZ_MECH_SLOPE_UP_LEFT"},
    {"name", tr("czMechanicalSlopeUpLeft")},
    {"description", codes<2>},
    {"sprite", 145},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<VazazidorTileRefs>},
    {"collisionType", kCollision.slopeUpLeft},
    {"tileLookup", 0},
    {"tileX", list(kCzMechSlopeUpLeftTileX)},
    {"tileY", list(kCzMechSlopeUpLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kCzMechSlopeUpLeftAutotileSurrounding)},
};

// Six tiles stand side by side, 16 apart, from 192 to 272. The y list repeats 0 six times so that
// each x has a y at the same index.
constexpr Item kCzDropTowerTileX[] = {192, 208, 224, 240, 256, 272};
constexpr Item kCzDropTowerTileY[] = {0, 0, 0, 0, 0, 0};
// The drop platforms use autotilableHor in place of the autotilable and autotilableWith fields of
// the tilesets, and so name no other record as a partner.
constexpr Item kCzDropTowerAutotilableHor[] = {1, 2};
// Drop platforms take the same overlap list as the tilesets, which includes their own keys 49 and
// 50. They are one tile in size and have allowBrush set, as the base tiles do, but their collision
// type is dropThrough rather than solid.
constexpr Field kCzDropTower[] = {
    {"id", "CZ_DROP_TOWER"},
    {"name", tr("czDropPlatformTower")},
    {"description", codes<3>},
    {"sprite", 146},
    {"imgIndex", 2},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<VazazidorTileRefs>},
    {"collisionType", kCollision.dropThrough},
    {"tileLookup", 0},
    {"tileX", list(kCzDropTowerTileX)},
    {"tileY", list(kCzDropTowerTileY)},
    {"autotilableHor", list(kCzDropTowerAutotilableHor)},
};

// The columns are the same as for the tower platform; only the row moves, from y 0 to y 32.
constexpr Item kCzDropMechTileX[] = {192, 208, 224, 240, 256, 272};
constexpr Item kCzDropMechTileY[] = {32, 32, 32, 32, 32, 32};
constexpr Item kCzDropMechAutotilableHor[] = {1, 2};
constexpr Field kCzDropMech[] = {
    {"id", "CZ_DROP_MECH"},
    {"name", tr("czDropPlatformMechanical")},
    {"description", codes<3>},
    {"sprite", 149},
    {"imgIndex", 2},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<VazazidorTileRefs>},
    {"collisionType", kCollision.dropThrough},
    {"tileLookup", 0},
    {"tileX", list(kCzDropMechTileX)},
    {"tileY", list(kCzDropMechTileY)},
    {"autotilableHor", list(kCzDropMechAutotilableHor)},
};

// Four positions run from 192 to 240 in steps of 16, all at y 192.
constexpr Item kCzTowerSpikeTileX[] = {192, 208, 224, 240};
constexpr Item kCzTowerSpikeTileY[] = {192, 192, 192, 192};
// The spike has no cantPlaceOverObjects field of its own, although its key 51 is in the list the
// tilesets carry. What limits its placement in this row is placeCondition. Its depth argument is
// -1 where the tilesets and platforms use 0, so it is not on their layer, and it lacks their
// selectable field.
constexpr Field kCzTowerSpike[] = {
    {"id", "CZ_TOWER_SPIKE"},
    {"name", tr("czTowerSpike")},
    {"description", codes<4>},
    {"sprite", 150},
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
    {"tileX", list(kCzTowerSpikeTileX)},
    {"tileY", list(kCzTowerSpikeTileY)},
};

// The row at y 192 continues where the tower spike stops: its last x is 240, and this list goes on
// from 256 to 304.
constexpr Item kCzMechSpikeTileX[] = {256, 272, 288, 304};
constexpr Item kCzMechSpikeTileY[] = {192, 192, 192, 192};
constexpr Field kCzMechSpike[] = {
    {"id", "CZ_MECH_SPIKE"},
    {"name", tr("czMechanicalSpike")},
    {"description", codes<4>},
    {"sprite", 152},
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
    {"tileX", list(kCzMechSpikeTileX)},
    {"tileY", list(kCzMechSpikeTileY)},
};

constexpr Item kCzCylinderAutotilableVer[] = {0, 2};
// The partners are the floor piece (54) and the ceiling piece (55). The cylinder's own key 53 is
// not among them; it appears in the overlap list below instead.
constexpr Item kCzCylinderAutotilableWithVer0[] = {Int{0}, Int{54}};
constexpr Item kCzCylinderAutotilableWithVer1[] = {Int{0}, Int{55}};
constexpr Item kCzCylinderAutotilableWithVer[] = {list(kCzCylinderAutotilableWithVer0),
                                                  list(kCzCylinderAutotilableWithVer1)};
// A single pair, naming the cylinder itself. The floor and ceiling pieces are not on the list, so
// this field does not bar the cylinder from overlapping them.
constexpr Item kCzCylinderCantPlaceOverObjects0[] = {Int{0}, Int{53}};
constexpr Item kCzCylinderCantPlaceOverObjects[] = {list(kCzCylinderCantPlaceOverObjects0)};
// An x offset of -TileW with a width of three puts one column on each side of the origin's own,
// where the slopes start at the origin with offset 0. The depth is a plain 500 here, not a
// fromTileDepth value, so a change to the tile layers does not move it.
constexpr Field kCzCylinder[] = {
    {"id", "CZ_CYLINDER"},
    {"name", tr("czGearCylinder")},
    {"description", codes<7, 8>},
    {"sprite", 153},
    {"imgIndex", 4},
    {"maskWidth", 3},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", 500},
    {"collisionType", kCollision.solid},
    {"tileLookup", -1},
    {"autotilableVer", list(kCzCylinderAutotilableVer)},
    {"autotilableWithVer", list(kCzCylinderAutotilableWithVer)},
    {"cantPlaceOverObjects", list(kCzCylinderCantPlaceOverObjects)},
};

// The three cylinder pieces name each other in a ring: 53 lists 54 and 55, 54 lists 53 and 55, and
// 55 lists 53 and 54. Adding or renumbering a piece therefore means editing all three lists.
constexpr Item kCzCylinderfloorAutotilableWithVer0[] = {Int{0}, Int{53}};
constexpr Item kCzCylinderfloorAutotilableWithVer1[] = {Int{0}, Int{55}};
constexpr Item kCzCylinderfloorAutotilableWithVer[] = {list(kCzCylinderfloorAutotilableWithVer0),
                                                       list(kCzCylinderfloorAutotilableWithVer1)};
// Unlike the cylinder body, this end piece has no autotilableVer and no overlap list, but it does
// have a placeCondition. The y offset is -2 * TileH for a mask two tiles high, so the mask ends
// level with the origin.
constexpr Field kCzCylinderfloor[] = {
    {"id", "CZ_CYLINDERFLOOR"},
    {"name", tr("czGearCylinderFloor")},
    {"description", codes<10, 31>},
    {"sprite", 155},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 500},
    {"collisionType", kCollision.solid},
    {"tileLookup", -1},
    {"placeCondition", Int{21}},
    {"placeConditionInfo", "tilesOnly"},
    {"autotilableWithVer", list(kCzCylinderfloorAutotilableWithVer)},
};

constexpr Item kCzCylinderceilingAutotilableWithVer0[] = {Int{0}, Int{53}};
constexpr Item kCzCylinderceilingAutotilableWithVer1[] = {Int{0}, Int{54}};
constexpr Item kCzCylinderceilingAutotilableWithVer[] = {list(kCzCylinderceilingAutotilableWithVer0),
                                                         list(kCzCylinderceilingAutotilableWithVer1)};
// Mask and offsets equal those of the floor piece; the placeCondition differs, 32 here against 21
// there, so the two rows are not interchangeable.
constexpr Field kCzCylinderceiling[] = {
    {"id", "CZ_CYLINDERCEILING"},
    {"name", tr("czGearCylinderCeiling")},
    {"description", codes<14, 31>},
    {"sprite", 159},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 500},
    {"collisionType", kCollision.solid},
    {"tileLookup", -1},
    {"placeCondition", Int{32}},
    {"placeConditionInfo", "tilesOnly"},
    {"autotilableWithVer", list(kCzCylinderceilingAutotilableWithVer)},
};

constexpr Item kCzClockAutotilableVer[] = {0, 2};
// The clock follows the cylinder's pattern with keys three higher: body 56, floor 57, ceiling 58,
// each naming the other two.
constexpr Item kCzClockAutotilableWithVer0[] = {Int{0}, Int{57}};
constexpr Item kCzClockAutotilableWithVer1[] = {Int{0}, Int{58}};
constexpr Item kCzClockAutotilableWithVer[] = {list(kCzClockAutotilableWithVer0),
                                               list(kCzClockAutotilableWithVer1)};
// As with the cylinder, only the body's own key is listed, so the rule concerns one clock body
// over another.
constexpr Item kCzClockCantPlaceOverObjects0[] = {Int{0}, Int{56}};
constexpr Item kCzClockCantPlaceOverObjects[] = {list(kCzClockCantPlaceOverObjects0)};
// The body is two tiles high where the cylinder's is one, and the y offset grows with it to -2 *
// TileH. Changing maskHeight without the offset would move the mask's lower edge away from the
// origin.
constexpr Field kCzClock[] = {
    {"id", "CZ_CLOCK"},
    {"name", tr("czTallClock")},
    {"description", codes<7, 8>},
    {"sprite", 160},
    {"imgIndex", 4},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 500},
    {"collisionType", kCollision.solid},
    {"tileLookup", -1},
    {"autotilableVer", list(kCzClockAutotilableVer)},
    {"autotilableWithVer", list(kCzClockAutotilableWithVer)},
    {"cantPlaceOverObjects", list(kCzClockCantPlaceOverObjects)},
};

constexpr Item kCzClockfloorAutotilableWithVer0[] = {Int{0}, Int{56}};
constexpr Item kCzClockfloorAutotilableWithVer1[] = {Int{0}, Int{58}};
constexpr Item kCzClockfloorAutotilableWithVer[] = {list(kCzClockfloorAutotilableWithVer0),
                                                    list(kCzClockfloorAutotilableWithVer1)};
// Its placement fields match the cylinder's floor piece, down to placeCondition 21. The sprite,
// texts and partner keys are what make it belong to the clock.
constexpr Field kCzClockfloor[] = {
    {"id", "CZ_CLOCKFLOOR"},
    {"name", tr("czTallClockFloor")},
    {"description", codes<10, 32>},
    {"sprite", 164},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 500},
    {"collisionType", kCollision.solid},
    {"tileLookup", -1},
    {"placeCondition", Int{21}},
    {"placeConditionInfo", "tilesOnly"},
    {"autotilableWithVer", list(kCzClockfloorAutotilableWithVer)},
};

constexpr Item kCzClockceilingAutotilableWithVer0[] = {Int{0}, Int{56}};
constexpr Item kCzClockceilingAutotilableWithVer1[] = {Int{0}, Int{57}};
constexpr Item kCzClockceilingAutotilableWithVer[] = {list(kCzClockceilingAutotilableWithVer0),
                                                      list(kCzClockceilingAutotilableWithVer1)};
// This ceiling piece is one tile high, against two for the cylinder's, so its offset is a single
// -TileH and its placeCondition is 31 instead of 32. It is also the one clock or cylinder piece
// with tileLookup 0, and it therefore gives a tile position, as plain numbers since there is just
// one.
constexpr Field kCzClockceiling[] = {
    {"id", "CZ_CLOCKCEILING"},
    {"name", tr("czTallClockCeiling")},
    {"description", codes<14, 32>},
    {"sprite", 165},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", 500},
    {"collisionType", kCollision.solid},
    {"tileLookup", 0},
    {"tileX", 240},
    {"tileY", 64},
    {"placeCondition", Int{31}},
    {"placeConditionInfo", "tilesOnly"},
    {"autotilableWithVer", list(kCzClockceilingAutotilableWithVer)},
};

// The tallest mask in the table: five tiles, with -5 * TileH to keep its lower edge at the origin.
// The row has neither a placeCondition nor an overlap list, and its key 59 appears in neither
// shared list.
constexpr Field kCzHourglass[] = {
    {"id", "CZ_HOURGLASS"},
    {"name", tr("czHourglass")},
    {"description", codes<7>},
    {"sprite", 167},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 5},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -5 * TileH},
    {"depth", 500},
    {"collisionType", kCollision.solid},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// The overlap list comes through shared<BlockTileRefs>, which is why initTilesVazazidor stores
// this row and the three after it in a separate step. Depth is 600, where the cylinder, clock and
// hourglass have 500.
constexpr Field kCzStoneblockl[] = {
    {"id", "CZ_STONEBLOCKL"},
    {"name", tr("czStoneBlockLarge")},
    {"description", codes<7, 29>},
    {"sprite", 860},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", 600},
    {"collisionType", kCollision.solid},
    {"cantPlaceOverObjects", shared<BlockTileRefs>},
    {"allowBrush", 1},
    {"tileLookup", 0},
    {"tileX", 320},
    {"tileY", 368},
};

// Half the height of the large block, so the offset drops from -4 to -2 tiles. Its tile position
// is 48 further right on the same row: 368 against 320.
constexpr Field kCzStoneblocks[] = {
    {"id", "CZ_STONEBLOCKS"},
    {"name", tr("czStoneBlockSmall")},
    {"description", codes<7, 29>},
    {"sprite", 49},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 600},
    {"collisionType", kCollision.solid},
    {"cantPlaceOverObjects", shared<BlockTileRefs>},
    {"allowBrush", 1},
    {"tileLookup", 0},
    {"tileX", 368},
    {"tileY", 368},
};

// The glass blocks have the masks of the stone ones but tileLookup -1, and like the other rows
// with -1 they give no tileX or tileY.
constexpr Field kCzGlassblockl[] = {
    {"id", "CZ_GLASSBLOCKL"},
    {"name", tr("czGlassBlockLarge")},
    {"description", codes<7, 30>},
    {"sprite", 472},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 4},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", 600},
    {"collisionType", kCollision.solid},
    {"cantPlaceOverObjects", shared<BlockTileRefs>},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Record 63 is the last one in the table and the last pair in kBlockTileRefs.
constexpr Field kCzGlassblocks[] = {
    {"id", "CZ_GLASSBLOCKS"},
    {"name", tr("czGlassBlockSmall")},
    {"description", codes<7, 30>},
    {"sprite", 113},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 600},
    {"collisionType", kCollision.solid},
    {"cantPlaceOverObjects", shared<BlockTileRefs>},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

// Order matters as well as the keys. The 25 records run from 39 to 63, and initTilesVazazidor
// splits them by position, so the four blocks must stay at the end. Inserting a record before them
// means raising the 21 used there; the keys written in the lists above must also keep matching
// these.
constexpr Record kRecords[] = {{39, kCzTower},
                               {40, kCzTowerSlopeRight},
                               {41, kCzTowerSlopeLeft},
                               {42, kCzTowerSlopeUpRight},
                               {43, kCzTowerSlopeUpLeft},
                               {44, kCzMech},
                               {45, kCzMechSlopeRight},
                               {46, kCzMechSlopeLeft},
                               {47, kCzMechSlopeUpRight},
                               {48, kCzMechSlopeUpLeft},
                               {49, kCzDropTower},
                               {50, kCzDropMech},
                               {51, kCzTowerSpike},
                               {52, kCzMechSpike},
                               {53, kCzCylinder},
                               {54, kCzCylinderfloor},
                               {55, kCzCylinderceiling},
                               {56, kCzClock},
                               {57, kCzClockfloor},
                               {58, kCzClockceiling},
                               {59, kCzHourglass},
                               {60, kCzStoneblockl},
                               {61, kCzStoneblocks},
                               {62, kCzGlassblockl},
                               {63, kCzGlassblocks}};

}  // namespace

namespace tables {
// The span points at a constexpr array with static storage, so it stays valid after the call.
// kRecords sits in an unnamed namespace, which makes this function the way for other files to read
// it.
std::span<const Record> vazazidorTileRecords() { return kRecords; }
}  // namespace tables

// Fills the shared tile map in two steps because the rows rely on two different shared lists, each
// made just before the first rows that refer to it.
void initTilesVazazidor() {
  // The list must exist before the rows that name shared<VazazidorTileRefs> are stored. Being a
  // named local, it also lives until the function returns, not just for this statement.
  const SharedList<VazazidorTileRefs> refs(list(kVazazidorTileRefs));
  const std::span<const Record> records(kRecords);
  // The first 21 records are keys 39 to 59, from the tower tile to the hourglass. None of them
  // refers to BlockTileRefs, so they can be stored before that list is made.
  storeRecords(assetCatalogue.tilePropertiesMap, records.first(21));
  // The blocks' list is made only once the records before them are.
  const SharedList<BlockTileRefs> blocks(list(kBlockTileRefs));
  // From index 21 on, the remaining four records are the blocks, keys 60 to 63. The start has to
  // equal the count passed to first() above, or records would be skipped or stored twice.
  storeRecords(assetCatalogue.tilePropertiesMap, records.subspan(21));
}

}  // namespace morvick
