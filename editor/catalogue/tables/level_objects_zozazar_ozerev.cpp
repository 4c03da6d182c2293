// The level objects of the burning temple: the belt, the linear platform,
// the wall flame and the lava that four other themes offer too.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/level_object_tables.h"
#include "editor/common/chunk_format.h"

namespace morvick {
namespace {

using namespace tables;
using chunkformat::kCollision;

// The offsets are half of the 4 by 2 mask, negated, so the mask lies centred on the origin: -32
// and -16 at a tile size of 16. A new mask size needs new offsets, as nothing derives one from the
// other.
constexpr Field kBelt[] = {
    {"id", "BELT"},
    {"name", tr("conveyorBelt")},
    {"description", tr("conveyorBeltDesc")},
    {"sprite", 615},
    {"spritePreview", 623},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 2},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", 100},
    {"stretchableHor", 1},
    {"stretchableHorValues", list(kNotOneTileLong)},
    {"horDirection", 0},
    {"horDirectionAllowRandom", 1},
    {"collisionType", kCollision.solid},
};

// Mode 1: only these widths.
constexpr Item kPlatformWidths[] = {1, 2, 4, 6};
// The platform's speed of 6 is the second entry, and 2 comes after 8: the list is not in rising
// order.
constexpr Item kPlatformSpeeds[] = {4, 6, 8, 2, 12};

// The maskWidth of 4 is among the kPlatformWidths and should stay so. Int{1} stores
// anchorPointType as a 64-bit integer, where a bare 1 would become a real.
constexpr Field kLinearPlatform[] = {
    {"id", "LINPLAT"},
    {"name", tr("linearPlatform")},
    {"description", tr("linearPlatformDesc")},
    {"sprite", 618},
    {"spritePreview", 624},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 2},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", 100},
    {"stretchableHor", 1},
    {"stretchableHorValues", list(kPlatformWidths)},
    {"anchorPointType", Int{1}},
    {"speed", 6},
    {"speedValues", list(kPlatformSpeeds)},
    {"collisionType", kCollision.solid},
};

// Several rows share a line here; the record adds its keys from left to right, then line by line.
constexpr Field kFlameWall[] = {
    {"id", "FLAMEWALL"}, {"name", tr("flame")},    {"description", tr("flameDesc")},
    {"sprite", 619},     {"imgIndex", 0},          {"maskWidth", 1},
    {"maskHeight", 1},   {"maskOriginXOffset", 0}, {"maskOriginYOffset", -TileH},
    {"depth", 90},       {"allowBrush", 1},        {"angleToSolid", 270},
};

// Centred across its width but lying wholly above the origin: -2 tiles is half of the width of 4,
// -4 tiles the full height.
constexpr Field kLava[] = {
    {"id", "LAVA"},
    {"name", tr("lava")},
    {"description", tr("lavaDesc")},
    {"sprite", 622},
    {"spritePreview", 625},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 4},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", 100},
    {"stretchableDiagonal", 1},
    {"stretchableDiagonalValues", list(kNotOneTile)},
};

constexpr Record kRecords[] = {{8, kBelt}, {9, kLinearPlatform}, {10, kFlameWall}, {11, kLava}};

}  // namespace

// Each run makes new maps and lists, so an ID read from slots 8 to 11 before a second run no
// longer names the record stored there.
void initLevelObjectsZozazarOzerev() { storeRecords(assetCatalogue.levelObjectPropertiesMap, kRecords); }

}  // namespace morvick
