// The enemy of no theme: the boss stand-in, which no palette offers but a
// chunk may name.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/enemy_tables.h"
#include "editor/catalogue/tables/record_table.h"

namespace morvick {
namespace {

using namespace tables;

constexpr Field kBossGeneric[] = {
    {"id", "BOSSGENERIC"},
    {"name", tr("bossGeneric")},
    {"description", tr("bossGenericDesc")},
    {"sprite", 556},
    {"imgIndex", 0},
    {"maskWidth", 1},
    {"maskHeight", 1},
    {"maskOriginXOffset", 0},
    {"maskOriginYOffset", -TileH},
    {"depth", 0},
};

constexpr Record kRecords[] = {{0, kBossGeneric}};

}  // namespace

void initEnemiesGeneral() { storeRecords(assetCatalogue.enemyPropertiesMap, kRecords); }

}  // namespace morvick
