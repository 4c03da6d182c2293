// The level objects of the digital realm: the arrow platform, the laser
// platforms, the glitch arc, the bolt pair and the moving wall lasers. The
// builder knows 37 as the glitch arc and 38 as the bolt pair by their indexes.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/level_object_tables.h"
#include "editor/common/chunk_format.h"

namespace morvick {
namespace {

using namespace tables;
using chunkformat::kCollision;

// The arrow's direction shows as images 0-3 of the sprite.
constexpr Field kArrowPlatform[] = {
    {"id", "ARROWPLAT"},
    {"name", tr("arrowPlatform")},
    {"description", tr("arrowPlatformDesc")},
    {"sprite", 621},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 100},
    {"collisionType", kCollision.solid},
    {"fourDirections", 0},
    {"fourDirectionsUseSprites", 1},
};

// Shared by the duration and waitTime of both laser platforms and by the bolt pair's duration, so
// a change here reaches all of them. It has no zero, unlike the bolt pair's time offsets.
constexpr Item kHalfSecondsTo5000[] = {500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000};

// Duration and wait time are separate options that draw on the same list, and both start at 1000,
// its second value. The mask is centred and rests on the position, unlike that of the vertical
// platform below.
constexpr Field kLaserPlatformHor[] = {
    {"id", "LASERPLATHOR"},
    {"name", tr("laserPlatformHor")},
    {"description", tr("laserPlatformHorDesc")},
    {"sprite", 940},
    {"spritePreview", 646},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 2},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 100},
    {"stretchableHor", 1},
    {"stretchableHorValues", list(kNotOneTileLong)},
    {"duration", list(kHalfSecondsTo5000)},
    {"durationDefault", 1000},
    {"waitTime", list(kHalfSecondsTo5000)},
    {"waitTimeDefault", 1000},
};

// The mask reaches two tiles below the position.
constexpr Field kLaserPlatformVer[] = {
    {"id", "LASERPLATVER"},
    {"name", tr("laserPlatformVer")},
    {"description", tr("laserPlatformVerDesc")},
    {"sprite", 188},
    {"spritePreview", 676},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 4},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 100},
    {"stretchableVer", 1},
    {"stretchableVerValues", list(kNotOneTileLong)},
    {"duration", list(kHalfSecondsTo5000)},
    {"durationDefault", 1000},
    {"waitTime", list(kHalfSecondsTo5000)},
    {"waitTimeDefault", 1000},
};

// Three presets, then the bounds of the arrows: not sorted.
constexpr Item kSpeeds[] = {3, 5, 9, 1, 12};
// Position gives the items their meaning: a text, a 5 that stands apart, then the run from 1 to
// 15. Further counts belong at the end.
constexpr Item kProjectileCount[] = {
    tr("projectileCount"), 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Y grows downwards, so the negative value lifts the apex: a midpoint at y 200 puts it at 168.
constexpr Item kPeak[] = {708, 0, -32};  // handle sprite, its image, the apex above the midpoint

// The starting speed of 5 is the second preset in kSpeeds and lies within its bounds of 1 and 12.
// Number and peak are whole lists, with no separate default field beside them.
constexpr Field kGlitchArc[] = {
    {"id", "GLITCHARC"},
    {"name", tr("glitchArc")},
    {"description", tr("glitchArcDesc")},
    {"sprite", 951},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 100},
    {"anchorPointType", Int{3}},
    {"speed", 5},
    {"speedValues", list(kSpeeds)},
    {"number", list(kProjectileCount)},
    {"peak", list(kPeak)},
};

// The same steps of 500 as the durations, with a 0 in front for no offset, which makes eleven
// values.
constexpr Item kBoltTimeOffset[] = {0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000};

// The offset default of 1000 is the third value of its list, while the duration default of 1000 is
// the second of its own.
constexpr Field kBoltPair[] = {
    {"id", "BOLTPAIR"},
    {"name", tr("boltPair")},
    {"description", tr("boltPairDesc")},
    {"sprite", 120},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 100},
    {"anchorPointType", Int{3}},
    {"timeOffset", list(kBoltTimeOffset)},
    {"timeOffsetDefault", 1000},
    {"duration", list(kHalfSecondsTo5000)},
    {"durationDefault", 1000},
};

// Moves with verDirection and anchorPointType 1, where the horizontal laser has horDirection and
// 2. Change each pair as one.
constexpr Field kWallLaserVer[] = {
    {"id", "WALLLASERVER"},
    {"name", tr("movingWallLaserVer")},
    {"description", tr("movingWallLaserVerDesc")},
    {"sprite", 378},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 100},
    {"anchorPointType", Int{1}},
    {"speed", 5},
    {"speedValues", list(kSpeeds)},
    {"verDirection", 1},
    {"verDirectionAllowRandom", 0},
};

// Speed, speed list and mask are the same as for the vertical laser, so the two behave alike in
// the editor's speed choice.
constexpr Field kWallLaserHor[] = {
    {"id", "WALLLASERHOR"},
    {"name", tr("movingWallLaserHor")},
    {"description", tr("movingWallLaserHorDesc")},
    {"sprite", 657},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 100},
    {"anchorPointType", Int{2}},
    {"speed", 5},
    {"speedValues", list(kSpeeds)},
    {"horDirection", 1},
    {"horDirectionAllowRandom", 0},
};

// Do not renumber 37 and 38, since the builder recognises those two objects by index and not by
// ID.
constexpr Record kRecords[] = {{34, kArrowPlatform}, {35, kLaserPlatformHor}, {36, kLaserPlatformVer},
                               {37, kGlitchArc},     {38, kBoltPair},         {39, kWallLaserVer},
                               {40, kWallLaserHor}};

}  // namespace

// Fills the last range, 34 to 40. The ID map does not know these records until indexLevelObjects
// has run.
void initLevelObjectsRovarorev() { storeRecords(assetCatalogue.levelObjectPropertiesMap, kRecords); }

}  // namespace morvick
