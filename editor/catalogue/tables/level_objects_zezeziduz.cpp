// The level objects of the sky: the cloud aura, the cloud geyser, the two
// wind launchers and the strike object that sets one off.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/level_object_tables.h"
#include "editor/common/chunk_format.h"

namespace morvick {
namespace {

using namespace tables;
using chunkformat::kCollision;

// The width of 5 is odd, so an offset of -2 tiles leaves two on either side of the origin's
// column. The vertical offset is the full height of 5: at a tile size of 16 the offsets are -32
// and -80.
constexpr Field kCloudAura[] = {
    {"id", "CLOUDAURA"},
    {"name", tr("cloudAura")},
    {"description", tr("cloudAuraDesc")},
    {"sprite", 675},
    {"imgIndex", 0},
    {"maskWidth", 5},
    {"maskHeight", 5},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -5 * TileH},
    {"depth", 110},
};

// The horizontal offset is a plain 0 because no tile size changes it; the vertical one must stay a
// multiple of TileH to follow the size.
constexpr Field kCloudGeyser[] = {
    {"id", "CLOUDGEYSER"},
    {"name", tr("cloudShooter")},
    {"description", tr("cloudShooterDesc")},
    {"sprite", 677},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 10},
    {"fourDirections", 0},
};

// Steps of 100 from 0 to 2000, 21 entries in all. The launcher's timeOffsetDefault of 0 is the
// first of them.
constexpr Item kLauncherTimeOffset[] = {0,    100,  200,  300,  400,  500,  600,  700,  800,  900, 1000,
                                        1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000};

// The anchor stays on the launcher's column, at least a tile above it.
constexpr Field kWindLauncher[] = {
    {"id", "WINDLAUNCHER"},
    {"name", tr("windLauncher")},
    {"description", tr("windLauncherDesc")},
    {"sprite", 679},
    {"spritePreview", 690},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 2},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 10},
    {"stretchableHor", 1},
    {"stretchableHorValues", list(kNotOneTileLong)},
    {"anchorPointType", Int{2}},
    {"anchorPointRestriction", Int{0}},
    {"collisionType", kCollision.solid},
    {"timeOffset", list(kLauncherTimeOffset)},
    {"timeOffsetDefault", 0},
};

// In these four rows the third and fifth entries are both the colour's place in kStrikeTypes, from
// 0 for blue to 3 for yellow, and 681 is the sprite of the strike object itself.
constexpr Item kStrikeBlue[] = {tr("blue"), 399, 0, 681, 0};
constexpr Item kStrikeRed[] = {tr("red"), 399, 1, 681, 1};
constexpr Item kStrikeGreen[] = {tr("green"), 399, 2, 681, 2};
constexpr Item kStrikeYellow[] = {tr("yellow"), 399, 3, 681, 3};
// A colour put in anywhere but at the end shifts the places of those after it, and the numbers
// inside their rows have to shift too.
constexpr Item kStrikeTypes[] = {list(kStrikeBlue), list(kStrikeRed), list(kStrikeGreen),
                                 list(kStrikeYellow)};

constexpr Field kStrikeObject[] = {
    {"id", "HVSTRIKEACT"},
    {"name", tr("windLauncherStrikeObject")},
    {"description", tr("windLauncherStrikeObjectDesc")},
    {"sprite", 681},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 0},
    {"type", list(kStrikeTypes)},
};

// Seven columns: every colour shows the one cursor sprite.
constexpr Item kLauncherBlue[] = {tr("blue"), 694, 0, 685, 0, 691, 0};
// The fourth entry cannot be worked out from the colour's place: blue has 685, red goes on with
// 687. Of the numbers that follow a sprite, just the one after 694 counts up with the colour; the
// other two stay 0.
constexpr Item kLauncherRed[] = {tr("red"), 694, 1, 687, 0, 691, 0};
constexpr Item kLauncherGreen[] = {tr("green"), 694, 2, 688, 0, 691, 0};
constexpr Item kLauncherYellow[] = {tr("yellow"), 694, 3, 689, 0, 691, 0};
// Blue, red, green, yellow, as in kStrikeTypes, so a position means the same colour in both lists.
// Change the two together.
constexpr Item kLauncherTypes[] = {list(kLauncherBlue), list(kLauncherRed), list(kLauncherGreen),
                                   list(kLauncherYellow)};

// Shares its mask, offsets, depth and stretch rows with kWindLauncher, but has a type list where
// that one has timeOffset and its default.
constexpr Field kStrikeLauncher[] = {
    {"id", "WINDLAUNCHERSTRIKE"},
    {"name", tr("activationBasedWindLauncher")},
    {"description", tr("activationBasedWindLauncherDesc")},
    {"sprite", 691},
    {"spritePreview", 691},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 2},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 10},
    {"stretchableHor", 1},
    {"stretchableHorValues", list(kNotOneTileLong)},
    {"anchorPointType", Int{2}},
    {"anchorPointRestriction", Int{0}},
    {"collisionType", kCollision.solid},
    {"type", list(kLauncherTypes)},
};

// These places follow directly on the clock towers' 18 to 22. Two tables must not use the same
// index, since the one that runs later would replace the other's record.
constexpr Record kRecords[] = {
    {23, kCloudAura}, {24, kCloudGeyser}, {25, kWindLauncher}, {26, kStrikeObject}, {27, kStrikeLauncher}};

}  // namespace

// Does not depend on the tables of the lower indexes having run: on an empty array the first store
// grows it to 24 entries, with 0 in the gaps, and the last leaves it at 28.
void initLevelObjectsZezeziduz() { storeRecords(assetCatalogue.levelObjectPropertiesMap, kRecords); }

}  // namespace morvick
