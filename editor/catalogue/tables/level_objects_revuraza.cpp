// The level objects of the temple of light: the faith blocks, the orb strike
// block, the orb blocks and the mirror.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/level_object_tables.h"
#include "editor/common/chunk_format.h"

namespace morvick {
namespace {

using namespace tables;
using chunkformat::kCollision;

// Holds level objects 28 to 33 as constant field tables and stores them in the catalogue's
// properties map through one call at the end. The faith and orb blocks come in a horizontal and a
// vertical form, each with its own type list, sprites and stretch direction, while the strike
// block and the mirror have a fixed size. Solid blocks take their collision value from the chunk
// format's constants instead of spelling it out here.
constexpr Item kFaithHorType1[] = {tr("faithBlockHorizontalType1"), 736, 0, 695, 0, 714, 0};
constexpr Item kFaithHorType2[] = {tr("faithBlockHorizontalType2"), 736, 1, 696, 0, 716, 0};
constexpr Item kFaithHorType3[] = {tr("faithBlockHorizontalType3"), 736, 2, 697, 0, 717, 0};
// Each entry ends in two pairs, the sprite and the preview sprite, each with an image. The first
// entry, with 695 and 714, matches the record's own sprite and spritePreview.
constexpr Item kFaithHorTypes[] = {list(kFaithHorType1), list(kFaithHorType2), list(kFaithHorType3)};

// Only the width stretches: kNotOneTileLong refuses a length of one tile, and the height stays at
// two. The offset of two tiles centres the starting width of four.
constexpr Field kFaithBlockHor[] = {
    {"id", "FAITHBLOCKH"},
    {"name", tr("faithBlockHorizontal")},
    {"description", tr("faithBlockHorizontalDesc")},
    {"sprite", 695},
    {"spritePreview", 714},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 2},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 10},
    {"stretchableHor", 1},
    {"stretchableHorValues", list(kNotOneTileLong)},
    {"collisionType", kCollision.solid},
    {"type", list(kFaithHorTypes)},
};

constexpr Item kFaithVerType1[] = {tr("faithBlockVerticalType1"), 737, 0, 699, 0, 718, 0};
constexpr Item kFaithVerType2[] = {tr("faithBlockVerticalType2"), 737, 1, 700, 0, 720, 0};
constexpr Item kFaithVerType3[] = {tr("faithBlockVerticalType3"), 737, 2, 701, 0, 723, 0};
// The previews 718, 720 and 723 are not evenly spaced, so they cannot be worked out from the type
// number and are listed one by one.
constexpr Item kFaithVerTypes[] = {list(kFaithVerType1), list(kFaithVerType2), list(kFaithVerType3)};

// One tile wide with no horizontal offset, so the mask starts at the position and extends right,
// not centred like the horizontal form. Its four tiles all lie above the position.
constexpr Field kFaithBlockVer[] = {
    {"id", "FAITHBLOCKV"},
    {"name", tr("faithBlockVertical")},
    {"description", tr("faithBlockVerticalDesc")},
    {"sprite", 699},
    {"spritePreview", 718},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 4},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", 10},
    {"stretchableVer", 1},
    {"stretchableVerValues", list(kNotOneTileLong)},
    {"collisionType", kCollision.solid},
    {"type", list(kFaithVerTypes)},
};

// No option and no collision type: the probes pass over it.
constexpr Field kOrbStrikeBlock[] = {
    {"id", "ORBBLOCKS"},
    {"name", tr("orbBlockStrike")},
    {"description", tr("orbBlockStrikeDesc")},
    {"sprite", 702},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 2},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 10},
};

// Red, blue, green: these colours begin with red.
constexpr Item kOrbHorRed[] = {tr("red"), 738, 0, 703, 0, 724, 0};
constexpr Item kOrbHorBlue[] = {tr("blue"), 738, 1, 706, 0, 728, 0};
constexpr Item kOrbHorGreen[] = {tr("green"), 738, 2, 707, 0, 729, 0};
// Type numbers are not the same colours as in the singing caves, whose lists start with blue: the
// second entry is blue here and red there.
constexpr Item kOrbHorTypes[] = {list(kOrbHorRed), list(kOrbHorBlue), list(kOrbHorGreen)};

// Shares mask, depth and stretch rule with the horizontal faith block; the ID, texts, sprites and
// types set it apart.
constexpr Field kOrbBlockHor[] = {
    {"id", "ORBBLOCKH"},
    {"name", tr("orbBlockHorizontal")},
    {"description", tr("orbBlockHorizontalDesc")},
    {"sprite", 703},
    {"spritePreview", 724},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 2},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 10},
    {"stretchableHor", 1},
    {"stretchableHorValues", list(kNotOneTileLong)},
    {"collisionType", kCollision.solid},
    {"type", list(kOrbHorTypes)},
};

constexpr Item kOrbVerRed[] = {tr("red"), 739, 0, 709, 0, 730, 0};
constexpr Item kOrbVerBlue[] = {tr("blue"), 739, 1, 711, 0, 731, 0};
constexpr Item kOrbVerGreen[] = {tr("green"), 739, 2, 712, 0, 733, 0};
// Keeps the order of kOrbHorTypes, so a type number means the same colour in both directions.
constexpr Item kOrbVerTypes[] = {list(kOrbVerRed), list(kOrbVerBlue), list(kOrbVerGreen)};

constexpr Field kOrbBlockVer[] = {
    {"id", "ORBBLOCKV"},
    {"name", tr("orbBlockVertical")},
    {"description", tr("orbBlockVerticalDesc")},
    {"sprite", 709},
    {"spritePreview", 730},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 4},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -4 * TileH},
    {"depth", 10},
    {"stretchableVer", 1},
    {"stretchableVerValues", list(kNotOneTileLong)},
    {"collisionType", kCollision.solid},
    {"type", list(kOrbVerTypes)},
};

// Three tiles wide with an offset of one, the mask has its middle column starting at the position.
// There is no collisionType, as with the strike block.
constexpr Field kMirror[] = {
    {"id", "MIRROR"},
    {"name", tr("mirror")},
    {"description", tr("mirrorDesc")},
    {"sprite", 713},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 3},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -3 * TileH},
    {"depth", 10},
    {"horDirection", 1},
};

// These indexes fill the range 28 to 33 exactly; 34 begins the digital realm's table.
constexpr Record kRecords[] = {{28, kFaithBlockHor}, {29, kFaithBlockVer}, {30, kOrbStrikeBlock},
                               {31, kOrbBlockHor},   {32, kOrbBlockVer},   {33, kMirror}};

}  // namespace

// Touches only its own six elements, so it can run before or after the other tables, but
// indexLevelObjects has to follow.
void initLevelObjectsRevuraza() { storeRecords(assetCatalogue.levelObjectPropertiesMap, kRecords); }

}  // namespace morvick
