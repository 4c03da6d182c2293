// The temple's solid tiles: the grass and temple tilesets with their slopes,
// the three drop platforms, the grass stones and roots, and the two tanks.
// The records are made in the order of their families, not of their indexes.
#include "editor/catalogue/tables/tile_table_rows.h"

#include "editor/catalogue/tables/table_values.h"
#include "editor/catalogue/tables/tile_tables.h"
#include "editor/common/chunk_format.h"

namespace morvick {
namespace {

using namespace tables;
using chunkformat::kCollision;

// The thirteen terrain pieces (blocks, slopes, drop platforms), which none of them may overlap.
struct TerrainTileRefs;
constexpr Item kTerrainTileRefs0[] = {Int{0}, Int{0}};
constexpr Item kTerrainTileRefs1[] = {Int{0}, Int{1}};
constexpr Item kTerrainTileRefs2[] = {Int{0}, Int{2}};
constexpr Item kTerrainTileRefs3[] = {Int{0}, Int{3}};
constexpr Item kTerrainTileRefs4[] = {Int{0}, Int{4}};
constexpr Item kTerrainTileRefs5[] = {Int{0}, Int{13}};
constexpr Item kTerrainTileRefs6[] = {Int{0}, Int{14}};
constexpr Item kTerrainTileRefs7[] = {Int{0}, Int{15}};
constexpr Item kTerrainTileRefs8[] = {Int{0}, Int{16}};
constexpr Item kTerrainTileRefs9[] = {Int{0}, Int{17}};
constexpr Item kTerrainTileRefs10[] = {Int{0}, Int{10}};
constexpr Item kTerrainTileRefs11[] = {Int{0}, Int{11}};
constexpr Item kTerrainTileRefs12[] = {Int{0}, Int{12}};
constexpr Item kTerrainTileRefs[] = {
    list(kTerrainTileRefs0), list(kTerrainTileRefs1), list(kTerrainTileRefs2),  list(kTerrainTileRefs3),
    list(kTerrainTileRefs4), list(kTerrainTileRefs5), list(kTerrainTileRefs6),  list(kTerrainTileRefs7),
    list(kTerrainTileRefs8), list(kTerrainTileRefs9), list(kTerrainTileRefs10), list(kTerrainTileRefs11),
    list(kTerrainTileRefs12)};

constexpr Item kBtGrassAutotilableWith0[] = {Int{0}, Int{0}};
constexpr Item kBtGrassAutotilableWith1[] = {Int{0}, Int{1}};
constexpr Item kBtGrassAutotilableWith2[] = {Int{0}, Int{2}};
constexpr Item kBtGrassAutotilableWith3[] = {Int{0}, Int{3}};
constexpr Item kBtGrassAutotilableWith4[] = {Int{0}, Int{4}};
constexpr Item kBtGrassAutotilableWith[] = {list(kBtGrassAutotilableWith0), list(kBtGrassAutotilableWith1),
                                            list(kBtGrassAutotilableWith2), list(kBtGrassAutotilableWith3),
                                            list(kBtGrassAutotilableWith4)};
constexpr Field kBtGrass[] = {
    {"id", "BT_GRASS"},
    {"name", tr("btGrassTile")},
    {"description", codes<0>},
    {"sprite", 61},
    {"spritePreview", 90},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<TerrainTileRefs>},
    {"collisionType", kCollision.solid},
    {"tileLookup", 1},
    {"autotilable", 1},
    {"autotilableWith", list(kBtGrassAutotilableWith)},
};

constexpr Item kBtGrassSlopeRightTileX[] = {48, 144, 240};
constexpr Item kBtGrassSlopeRightTileY[] = {464, 464, 464};
constexpr Item kBtGrassSlopeRightAutotileSurrounding0[] = {Int{0}, Int{0}};
constexpr Item kBtGrassSlopeRightAutotileSurrounding[] = {list(kBtGrassSlopeRightAutotileSurrounding0)};
constexpr Field kBtGrassSlopeRight[] = {
    {"id", "BT_GRASS_SLOPE_RIGHT"},
    {"name", tr("btGrassSlopeRight")},
    {"description", codes<2>},
    {"sprite", 62},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<TerrainTileRefs>},
    {"collisionType", kCollision.slopeRight},
    {"tileLookup", 0},
    {"tileX", list(kBtGrassSlopeRightTileX)},
    {"tileY", list(kBtGrassSlopeRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kBtGrassSlopeRightAutotileSurrounding)},
};

constexpr Item kBtGrassSlopeLeftTileX[] = {0, 96, 192};
constexpr Item kBtGrassSlopeLeftTileY[] = {464, 464, 464};
constexpr Item kBtGrassSlopeLeftAutotileSurrounding0[] = {Int{0}, Int{0}};
constexpr Item kBtGrassSlopeLeftAutotileSurrounding[] = {list(kBtGrassSlopeLeftAutotileSurrounding0)};
constexpr Field kBtGrassSlopeLeft[] = {
    {"id", "BT_GRASS_SLOPE_LEFT"},
    {"name", tr("btGrassSlopeLeft")},
    {"description", codes<2>},
    {"sprite", 63},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<TerrainTileRefs>},
    {"collisionType", kCollision.slopeLeft},
    {"tileLookup", 0},
    {"tileX", list(kBtGrassSlopeLeftTileX)},
    {"tileY", list(kBtGrassSlopeLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kBtGrassSlopeLeftAutotileSurrounding)},
};

constexpr Item kBtGrassSlopeUpRightTileX[] = {48, 144, 240};
constexpr Item kBtGrassSlopeUpRightTileY[] = {528, 528, 528};
constexpr Item kBtGrassSlopeUpRightAutotileSurrounding0[] = {Int{0}, Int{0}};
constexpr Item kBtGrassSlopeUpRightAutotileSurrounding[] = {list(kBtGrassSlopeUpRightAutotileSurrounding0)};
constexpr Field kBtGrassSlopeUpRight[] = {
    {"id", "BT_GRASS_SLOPE_UP_RIGHT"},
    {"name", tr("btGrassSlopeUpRight")},
    {"description", codes<2>},
    {"sprite", 66},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<TerrainTileRefs>},
    {"collisionType", kCollision.slopeUpRight},
    {"tileLookup", 0},
    {"tileX", list(kBtGrassSlopeUpRightTileX)},
    {"tileY", list(kBtGrassSlopeUpRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kBtGrassSlopeUpRightAutotileSurrounding)},
};

constexpr Item kBtGrassSlopeUpLeftTileX[] = {0, 96, 192};
constexpr Item kBtGrassSlopeUpLeftTileY[] = {528, 528, 528};
constexpr Item kBtGrassSlopeUpLeftAutotileSurrounding0[] = {Int{0}, Int{0}};
constexpr Item kBtGrassSlopeUpLeftAutotileSurrounding[] = {list(kBtGrassSlopeUpLeftAutotileSurrounding0)};
constexpr Field kBtGrassSlopeUpLeft[] = {
    {"id", "BT_GRASS_SLOPE_UP_LEFT"},
    {"name", tr("btGrassSlopeUpLeft")},
    {"description", codes<2>},
    {"sprite", 67},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<TerrainTileRefs>},
    {"collisionType", kCollision.slopeUpLeft},
    {"tileLookup", 0},
    {"tileX", list(kBtGrassSlopeUpLeftTileX)},
    {"tileY", list(kBtGrassSlopeUpLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kBtGrassSlopeUpLeftAutotileSurrounding)},
};

constexpr Item kBtTempleAutotilableWith0[] = {Int{0}, Int{13}};
constexpr Item kBtTempleAutotilableWith1[] = {Int{0}, Int{14}};
constexpr Item kBtTempleAutotilableWith2[] = {Int{0}, Int{15}};
constexpr Item kBtTempleAutotilableWith3[] = {Int{0}, Int{16}};
constexpr Item kBtTempleAutotilableWith4[] = {Int{0}, Int{17}};
constexpr Item kBtTempleAutotilableWith[] = {list(kBtTempleAutotilableWith0), list(kBtTempleAutotilableWith1),
                                             list(kBtTempleAutotilableWith2), list(kBtTempleAutotilableWith3),
                                             list(kBtTempleAutotilableWith4)};
constexpr Field kBtTemple[] = {
    {"id", "BT_TEMPLE"},
    {"name", tr("btTempleTile")},
    {"description", codes<0>},
    {"sprite", 74},
    {"spritePreview", 91},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<TerrainTileRefs>},
    {"collisionType", kCollision.solid},
    {"tileLookup", 2},
    {"autotilable", 1},
    {"autotilableWith", list(kBtTempleAutotilableWith)},
};

constexpr Item kBtTempleSlopeRightTileX[] = {336, 432, 528};
constexpr Item kBtTempleSlopeRightTileY[] = {464, 464, 464};
constexpr Item kBtTempleSlopeRightAutotileSurrounding0[] = {Int{0}, Int{13}};
constexpr Item kBtTempleSlopeRightAutotileSurrounding[] = {list(kBtTempleSlopeRightAutotileSurrounding0)};
constexpr Field kBtTempleSlopeRight[] = {
    {"id", "BT_TEMPLE_SLOPE_RIGHT"},
    {"name", tr("btTempleSlopeRight")},
    {"description", codes<2>},
    {"sprite", 75},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<TerrainTileRefs>},
    {"collisionType", kCollision.slopeRight},
    {"tileLookup", 0},
    {"tileX", list(kBtTempleSlopeRightTileX)},
    {"tileY", list(kBtTempleSlopeRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kBtTempleSlopeRightAutotileSurrounding)},
};

constexpr Item kBtTempleSlopeLeftTileX[] = {288, 384, 480};
constexpr Item kBtTempleSlopeLeftTileY[] = {464, 464, 464};
constexpr Item kBtTempleSlopeLeftAutotileSurrounding0[] = {Int{0}, Int{13}};
constexpr Item kBtTempleSlopeLeftAutotileSurrounding[] = {list(kBtTempleSlopeLeftAutotileSurrounding0)};
constexpr Field kBtTempleSlopeLeft[] = {
    {"id", "BT_TEMPLE_SLOPE_LEFT"},
    {"name", tr("btTempleSlopeLeft")},
    {"description", codes<2>},
    {"sprite", 76},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<TerrainTileRefs>},
    {"collisionType", kCollision.slopeLeft},
    {"tileLookup", 0},
    {"tileX", list(kBtTempleSlopeLeftTileX)},
    {"tileY", list(kBtTempleSlopeLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kBtTempleSlopeLeftAutotileSurrounding)},
};

constexpr Item kBtTempleSlopeUpRightTileX[] = {336, 432, 528};
constexpr Item kBtTempleSlopeUpRightTileY[] = {528, 528, 528};
constexpr Item kBtTempleSlopeUpRightAutotileSurrounding0[] = {Int{0}, Int{13}};
constexpr Item kBtTempleSlopeUpRightAutotileSurrounding[] = {list(kBtTempleSlopeUpRightAutotileSurrounding0)};
constexpr Field kBtTempleSlopeUpRight[] = {
    {"id", "BT_TEMPLE_SLOPE_UP_RIGHT"},
    {"name", tr("btTempleSlopeUpRight")},
    {"description", codes<2>},
    {"sprite", 78},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<TerrainTileRefs>},
    {"collisionType", kCollision.slopeUpRight},
    {"tileLookup", 0},
    {"tileX", list(kBtTempleSlopeUpRightTileX)},
    {"tileY", list(kBtTempleSlopeUpRightTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kBtTempleSlopeUpRightAutotileSurrounding)},
};

constexpr Item kBtTempleSlopeUpLeftTileX[] = {288, 384, 480};
constexpr Item kBtTempleSlopeUpLeftTileY[] = {528, 528, 528};
constexpr Item kBtTempleSlopeUpLeftAutotileSurrounding0[] = {Int{0}, Int{13}};
constexpr Item kBtTempleSlopeUpLeftAutotileSurrounding[] = {list(kBtTempleSlopeUpLeftAutotileSurrounding0)};
constexpr Field kBtTempleSlopeUpLeft[] = {
    {"id", "BT_TEMPLE_SLOPE_UP_LEFT"},
    {"name", tr("btTempleSlopeUpLeft")},
    {"description", codes<2>},
    {"sprite", 81},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"cantPlaceOverObjects", shared<TerrainTileRefs>},
    {"collisionType", kCollision.slopeUpLeft},
    {"tileLookup", 0},
    {"tileX", list(kBtTempleSlopeUpLeftTileX)},
    {"tileY", list(kBtTempleSlopeUpLeftTileY)},
    {"addEntryForEachTile", 1},
    {"autotileSurrounding", list(kBtTempleSlopeUpLeftAutotileSurrounding)},
};

constexpr Item kBtDropgTileX[] = {288, 288, 304, 320, 336, 336};
constexpr Item kBtDropgTileY[] = {432, 432, 432, 432, 432, 432};
constexpr Item kBtDropgAutotilableHor[] = {1, 2};
constexpr Field kBtDropg[] = {
    {"id", "BT_DROPG"},
    {"name", tr("btDropPlatformGrass")},
    {"description", codes<3>},
    {"sprite", 83},
    {"imgIndex", 2},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<TerrainTileRefs>},
    {"collisionType", kCollision.dropThrough},
    {"tileLookup", 0},
    {"tileX", list(kBtDropgTileX)},
    {"tileY", list(kBtDropgTileY)},
    {"autotilableHor", list(kBtDropgAutotilableHor)},
};

constexpr Item kBtDropTileX[] = {352, 352, 368, 384, 400, 400};
constexpr Item kBtDropTileY[] = {432, 432, 432, 432, 432, 432};
constexpr Item kBtDropAutotilableHor[] = {1, 2};
constexpr Field kBtDrop[] = {
    {"id", "BT_DROP"},
    {"name", tr("btDropPlatformTempleA")},
    {"description", codes<3>},
    {"sprite", 84},
    {"imgIndex", 2},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<TerrainTileRefs>},
    {"collisionType", kCollision.dropThrough},
    {"tileLookup", 0},
    {"tileX", list(kBtDropTileX)},
    {"tileY", list(kBtDropTileY)},
    {"autotilableHor", list(kBtDropAutotilableHor)},
};

constexpr Item kBtDropbTileX[] = {416, 416, 432, 448, 464, 464};
constexpr Item kBtDropbTileY[] = {432, 432, 432, 432, 432, 432};
constexpr Item kBtDropbAutotilableHor[] = {1, 2};
constexpr Field kBtDropb[] = {
    {"id", "BT_DROPB"},
    {"name", tr("btDropPlatformTempleB")},
    {"description", codes<3>},
    {"sprite", 86},
    {"imgIndex", 2},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<0>},
    {"selectable", 0},
    {"allowBrush", 1},
    {"cantPlaceOverObjects", shared<TerrainTileRefs>},
    {"collisionType", kCollision.dropThrough},
    {"tileLookup", 0},
    {"tileX", list(kBtDropbTileX)},
    {"tileY", list(kBtDropbTileY)},
    {"autotilableHor", list(kBtDropbAutotilableHor)},
};

constexpr Field kBtGrassstl[] = {
    {"id", "BT_GRASSSTL"},
    {"name", tr("btGrassStoneLarge")},
    {"description", codes<5, 21>},
    {"sprite", 68},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 2},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"collisionType", kCollision.solid},
    {"placeCondition", Int{21}},
    {"allowBrush", 1},
    {"tileLookup", 0},
    {"tileX", 704},
    {"tileY", 128},
};

constexpr Field kBtGrassstt[] = {
    {"id", "BT_GRASSSTT"},
    {"name", tr("btGrassStoneSmallTop")},
    {"description", codes<5, 21>},
    {"sprite", 69},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 1},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", fromTileDepth<-1>},
    {"placeCondition", Int{18}},
    {"allowBrush", 1},
    {"tileLookup", 0},
    {"tileX", 784},
    {"tileY", 128},
};

constexpr Field kBtGrassstb[] = {
    {"id", "BT_GRASSSTB"},
    {"name", tr("btGrassStoneSmallBottom")},
    {"description", codes<5, 21>},
    {"sprite", 70},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"collisionType", kCollision.solid},
    {"placeCondition", Int{21}},
    {"allowBrush", 1},
    {"tileLookup", 0},
    {"tileX", 832},
    {"tileY", 144},
};

constexpr Field kBtGrassrtl[] = {
    {"id", "BT_GRASSRTL"},
    {"name", tr("btGrassRootsLarge")},
    {"description", codes<5, 21>},
    {"sprite", 72},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"collisionType", kCollision.solid},
    {"placeCondition", Int{21}},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Field kBtGrassrts[] = {
    {"id", "BT_GRASSRTS"},
    {"name", tr("btGrassRootsSmall")},
    {"description", codes<5, 21>},
    {"sprite", 73},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", fromTileDepth<-1>},
    {"collisionType", kCollision.solid},
    {"placeCondition", Int{21}},
    {"allowBrush", 1},
    {"tileLookup", -1},
};

constexpr Field kBtTankf[] = {
    {"id", "BT_TANKF"},
    {"name", tr("btTankFloor")},
    {"description", codes<7, 9, 22>},
    {"sprite", 88},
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
    {"tileLookup", -1},
};

constexpr Field kBtTankc[] = {
    {"id", "BT_TANKC"},
    {"name", tr("btTankCeiling")},
    {"description", codes<7, 13, 22>},
    {"sprite", 89},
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
    {"tileLookup", -1},
};

constexpr Record kRecords[] = {{0, kBtGrass},
                               {1, kBtGrassSlopeRight},
                               {2, kBtGrassSlopeLeft},
                               {3, kBtGrassSlopeUpRight},
                               {4, kBtGrassSlopeUpLeft},
                               {13, kBtTemple},
                               {14, kBtTempleSlopeRight},
                               {15, kBtTempleSlopeLeft},
                               {16, kBtTempleSlopeUpRight},
                               {17, kBtTempleSlopeUpLeft},
                               {10, kBtDropg},
                               {11, kBtDrop},
                               {12, kBtDropb},
                               {5, kBtGrassstl},
                               {6, kBtGrassstt},
                               {7, kBtGrassstb},
                               {8, kBtGrassrtl},
                               {9, kBtGrassrts},
                               {18, kBtTankf},
                               {19, kBtTankc}};

}  // namespace

namespace tables {
std::span<const Record> zozazarOzerevTileRecords() { return kRecords; }
}  // namespace tables

void initTilesZozazarOzerev() {
  const SharedList<TerrainTileRefs> refs(list(kTerrainTileRefs));
  storeRecords(assetCatalogue.tilePropertiesMap, kRecords);
}

}  // namespace morvick
