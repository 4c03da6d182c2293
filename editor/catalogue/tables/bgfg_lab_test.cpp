// The lab's background and foreground table: slots, IDs, key counts and order.
#include <gtest/gtest.h>

#include <vector>

#include "editor/catalogue/tables/bgfg_table_rows.h"
#include "editor/catalogue/tables/bgfg_tables.h"
#include "editor/catalogue/tables/table_fixture.h"

namespace morvick {
namespace {

// Both ends are included: 134 - 124 + 1 = 11, which is also the length of kIDs and of kKeyCounts.
constexpr std::size_t kFirst = 124, kLast = 134;

const char* const kIDs[] = {"LAB_ROOM_TOP", "LAB_ROOM_BOTTOM", "LAB_ROOM_TILE",      "LAB_MAIN",
                            "LAB_FLICKER",  "LAB_BIG_MONITOR", "LAB_FLAT_COMPUTERS", "LAB_DOOR",
                            "LAB_CCABLES",  "LAB_SOUNDPLATEL", "LAB_SOUNDPLATES"};

// Keys per record, 124 to 134.
const int kKeyCounts[] = {13, 13, 15, 11, 11, 11, 11, 11, 14, 14, 14};

using LabTiles = BGFGTableTest;

// The suite is named after the alias, so it reports as LabTiles while sharing the common fixture.
TEST_F(LabTiles, SlotsIDsKeyCountsAndOrder) {
  const std::vector<double> order = expectSlots(kFirst, kIDs, kKeyCounts, tables::labRecords());
  // A wrong order fails without ending the test, because EXPECT_EQ is not fatal, and the two
  // checks below it still run.
  EXPECT_EQ(order, range(124, 134));
  expectTheTenKeysFirst(tables::labRecords());
  expectOwnSlotsInAnyOrder(initBGFGTilesLab, tables::labRecords(), kFirst, kLast);
}

}  // namespace
}  // namespace morvick
