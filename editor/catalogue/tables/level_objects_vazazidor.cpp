// The level objects of the clock towers: the two gears, the two pendulums and
// the log platform. The builder knows 18 and 19 as gears and 20 and 21 as
// pendulums by their indexes.
#include <array>

#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/level_object_tables.h"

namespace morvick {
namespace {

using namespace tables;

// The order is as written, not sorted: 1 stands fourth, after 9. The gear's own speed of 6 is the
// second entry, so keep it in the list when either changes.
constexpr Item kGearSpeeds[] = {3, 6, 9, 1, 12};
constexpr Item kGearRotationSpeeds[] = {2, 5, 8, 1, 10};
constexpr Item kAllFourPlatforms[] = {1, 1, 1, 1};

// The two gears differ only in their ID and texts.
constexpr std::array<Field, 17> gear(const char* id, const char* name, const char* description) {
  // The 17 in the return type must equal the number of rows: one row more does not fit the array,
  // and one fewer leaves an Item to default, which it cannot do, so both fail to compile. tr() and
  // TileW record a key and a factor here; Item::make() resolves them later, so -4 * TileW becomes
  // -64 at a tile width of 16.
  return {{
      {"id", id},
      {"name", tr(name)},
      {"description", tr(description)},
      {"sprite", 664},
      {"imgIndex", 0},
      {"maskWidth", 8},
      {"maskHeight", 8},
      {"maskOriginXOffset", -4 * TileW},
      {"maskOriginYOffset", -4 * TileH},
      {"depth", 100},
      {"speed", 6},
      {"speedValues", list(kGearSpeeds)},
      {"rotationSpeed", 5},
      {"rotationSpeedValues", list(kGearRotationSpeeds)},
      {"fourPlatforms", list(kAllFourPlatforms)},
      {"fourPlatformsRotationDirection", 1},
      {"anchorPointType", Int{3}},
  }};
}

// A Record holds a span, not the rows, so the array needs a name and static storage. A gear() call
// written straight into kRecords would be a temporary that ends with the initialiser.
constexpr auto kGearPlatform = gear("GEARPLAT", "gearPlatform", "gearPlatformDesc");
constexpr auto kSpikeGear = gear("SPIKEGEAR", "gearSpike", "gearSpikeDesc");

constexpr Item kPendulumRotationSpeeds[] = {3, 5, 7, 1, 9};
// Both arcs carry 664 and 0, the same numbers as the pendulum's sprite and imgIndex rows, so the
// text alone tells them apart.
constexpr Item kFullArc[] = {tr("pendulumPlatformFullArc"), 664, 0};
constexpr Item kHalfArc[] = {tr("pendulumPlatformHalfArc"), 664, 0};
constexpr Item kArcs[] = {list(kFullArc), list(kHalfArc)};

// The platform and the hazard differ only in their ID and texts.
constexpr std::array<Field, 15> pendulum(const char* id, const char* name, const char* description) {
  // As in gear(), the array size must match the row count, here 15.
  return {{
      {"id", id},
      {"name", tr(name)},
      {"description", tr(description)},
      {"sprite", 664},
      {"imgIndex", 0},
      {"maskWidth", 8},
      {"maskHeight", 8},
      {"maskOriginXOffset", -4 * TileW},
      {"maskOriginYOffset", -4 * TileH},
      {"depth", 100},
      {"horDirection", 1},
      {"rotationSpeed", 5},
      {"rotationSpeedValues", list(kPendulumRotationSpeeds)},
      {"alt", list(kArcs)},
      {"altDefault", 0},
  }};
}

constexpr auto kPendulum = pendulum("PENDULUM", "pendulumPlatform", "pendulumPlatformDesc");
constexpr auto kPendulumHazard = pendulum("PENDULUMHAZARD", "pendulumSpike", "pendulumSpikeDesc");

constexpr Item kLogSpeeds[] = {3, 5, 7, 1, 9};
// Nine steps of 500. The record's frequencyDefault of 2000 is one of these values, not a position
// in the list.
constexpr Item kLogFrequency[] = {1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000};

constexpr Field kLogPlatform[] = {
    {"id", "LOGPLAT"},
    {"name", tr("waterfallPlatform")},
    {"description", tr("waterfallPlatformDesc")},
    {"sprite", 674},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 2},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", 100},
    {"speed", 5},
    {"speedValues", list(kLogSpeeds)},
    {"anchorPointType", Int{2}},
    {"anchorPointRestriction", Int{1}},  // the destination always lies below
    {"frequency", list(kLogFrequency)},
    {"frequencyDefault", 2000},
};

// The number in front decides the slot, not the place in this list, so rows can be reordered
// freely but not renumbered.
constexpr Record kRecords[] = {
    {18, kGearPlatform}, {19, kSpikeGear}, {20, kPendulum}, {21, kPendulumHazard}, {22, kLogPlatform}};

}  // namespace

// Texts and offsets are settled during this call, so the language and the tile size must be set
// before it. A later change of either reaches these records when the table runs again.
void initLevelObjectsVazazidor() { storeRecords(assetCatalogue.levelObjectPropertiesMap, kRecords); }

}  // namespace morvick
