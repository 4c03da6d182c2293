// The level objects of no theme: the chest, the bonus teleporter, the boss
// gate and its trigger, and the four markers that no palette offers but a
// chunk may name.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/level_object_tables.h"

namespace morvick {
namespace {

using namespace tables;

// Holds level objects 0 to 7 as constant field tables and copies them into the catalogue on
// request. Option lists stand in arrays of their own, which the field tables refer to through
// list. kRecords ties each field table to its index, and the one function at the end passes those
// pairs to storeRecords. Nothing reaches the catalogue until that function is called.
constexpr Item kChestType1[] = {tr("chestType1"), 610, 0, 594, 0};
constexpr Item kChestType2[] = {tr("chestType2"), 610, 1, 596, 0};
// The last pair of an entry is a sprite and its image. The first entry's pair, 594 and 0, repeats
// the sprite and imgIndex of the chest record, so change them together.
constexpr Item kChestTypes[] = {list(kChestType1), list(kChestType2)};

// Mask sizes count tiles while the offsets are in pixels, hence the factors TileW and TileH. Three
// tiles wide with an offset of one tile, the mask runs from one tile left of the position to two
// tiles right.
constexpr Field kWoodChest[] = {
    {"id", "WOODCHEST"},
    {"name", tr("chest")},
    {"description", tr("chestDesc")},
    {"sprite", 594},
    {"imgIndex", 0},
    {"maskWidth", 3},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 100},
    {"type", list(kChestTypes)},
    {"typeAllowRandom", 0},
    {"placeCondition", Int{18}},
    {"bonusTeleporter", 1},
};

constexpr Item kTeleporterType1[] = {tr("bonusTeleporterType1"), 611, 0, 599, 0};
constexpr Item kTeleporterType2[] = {tr("bonusTeleporterType2"), 611, 1, 599, 0};
// Both types show sprite 599, image 0; they differ in their text and in the image of 611.
constexpr Item kTeleporterTypes[] = {list(kTeleporterType1), list(kTeleporterType2)};

constexpr Field kBonusTeleporter[] = {
    {"id", "BONUSTELEPORTER"},
    {"name", tr("bonusTeleporter")},
    {"description", tr("bonusTeleporterDesc")},
    {"sprite", 599},
    {"imgIndex", 0},
    {"maskWidth", 4},
    {"maskHeight", 6},
    {"maskOriginXOffset", -2 * TileW},
    {"maskOriginYOffset", -6 * TileH},
    {"depth", -10},
    {"type", list(kTeleporterTypes)},
    {"typeAllowRandom", 0},
    {"placeCondition", Int{18}},
};

// The type also picks the ID a placed gate is saved under.
constexpr Item kGateType1[] = {tr("bossGateType1"), 613, 0, 600, 0};
constexpr Item kGateType2[] = {tr("bossGateType2"), 613, 1, 600, 0};
constexpr Item kGateType3[] = {tr("bossGateType3"), 613, 2, 600, 0};
constexpr Item kGateType4[] = {tr("bossGateType4"), 613, 3, 600, 0};
// The order matters, because the type decides the saved ID: swapping two entries would give a type
// number another gate's meaning.
constexpr Item kGateTypes[] = {list(kGateType1), list(kGateType2), list(kGateType3), list(kGateType4)};

// The depth is a function because tileDepth is not a compile-time constant. The unary plus turns
// the lambda into a plain function pointer, which a constexpr table can hold. With a tileDepth of
// 100 it returns 99, and a lower depth is nearer the viewer.
constexpr Field kBossGate[] = {
    {"id", "BOSSGATE"},
    {"name", tr("bossGate")},
    {"description", tr("bossGateDesc")},
    {"sprite", 600},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 6},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -6 * TileH},
    {"depth", +[] { return gm::Value(assetCatalogue.tileDepth - 1); }},  // just in front of the solid tiles
    {"type", list(kGateTypes)},
    {"typeAllowRandom", 0},
};

// The starting size of 2 by 2 tiles satisfies kNotOneTile, which refuses a width or height of one.
constexpr Field kGateTrigger[] = {
    {"id", "GATETRIGGER"},
    {"name", tr("bossGateTrigger")},
    {"description", tr("bossGateTriggerDesc")},
    {"sprite", 602},
    {"spritePreview", 614},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 0},
    {"stretchableDiagonal", 1},
    {"stretchableDiagonalValues", list(kNotOneTile)},
};

// Steps of 2 from 20 to 60; the default of 40 is the middle one of the 21 values.
constexpr Item kRoomCenterDuration[] = {20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40,
                                        42, 44, 46, 48, 50, 52, 54, 56, 58, 60};

constexpr Field kRoomCenter[] = {
    {"id", "ROOMCENTER"},
    {"name", tr("roomCenter")},
    {"description", tr("roomCenterDesc")},
    {"sprite", 607},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 0},
    {"duration", list(kRoomCenterDuration)},
    {"durationDefault", 40},
};

constexpr Field kPlayerSpawn[] = {
    {"id", "PLAYERSPAWN"},
    {"name", tr("playerSpawnObject")},
    {"description", tr("playerSpawnObjectDesc")},
    {"sprite", 608},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 0},
};

// Eight tiles wide and centred on the position by the offset of four. Without a stretch field the
// table offers no other size.
constexpr Field kInvisibleBarrier[] = {
    {"id", "INVISBARRIER"},
    {"name", tr("invisibleBarrier")},
    {"description", tr("invisibleBarrierDesc")},
    {"sprite", 609},
    {"imgIndex", 0},
    {"maskWidth", 8},
    {"maskHeight", 1},
    {"maskOriginXOffset", -4 * TileW},
    {"maskOriginYOffset", -TileH},
    {"depth", 0},
};

constexpr Item kCameraZoneDistance[] = {0, 1, 2, 3, 4, 5, 6};

// Its texts are the same in every language.
constexpr Field kCameraZone[] = {
    {"id", "CAMERAZONE"},
    {"name", "Camera zone"},
    {"description", "Locks the camera in a certain position"},
    {"sprite", 100},
    {"spritePreview", 865},
    {"imgIndex", 0},
    {"maskWidth", 2},
    {"maskHeight", 2},
    {"maskOriginXOffset", -TileW},
    {"maskOriginYOffset", -2 * TileH},
    {"depth", 0},
    {"stretchableDiagonal", 1},
    {"stretchableDiagonalValues", list(kNotOneTile)},
    {"distance", list(kCameraZoneDistance)},
    {"distanceDefault", 2},
};

// The index is written out with each record, so it does not depend on the row's place here. Index
// 8 already belongs to the next table.
constexpr Record kRecords[] = {{0, kWoodChest},        {1, kBonusTeleporter}, {2, kBossGate},
                               {3, kGateTrigger},      {4, kRoomCenter},      {5, kPlayerSpawn},
                               {6, kInvisibleBarrier}, {7, kCameraZone}};

}  // namespace

// Must run before indexLevelObjects, which builds the ID map from the stored records.
void initLevelObjectsGeneral() { storeRecords(assetCatalogue.levelObjectPropertiesMap, kRecords); }

}  // namespace morvick
