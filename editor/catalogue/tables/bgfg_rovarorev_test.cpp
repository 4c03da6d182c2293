// The machine's background and foreground table: slots, IDs, key counts and
// the order of the keys after the depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/catalogue/tables/bgfg_table_rows.h"
#include "editor/catalogue/tables/bgfg_tables.h"
#include "editor/catalogue/tables/table_fixture.h"

namespace morvick {
namespace {

// Both ends are inclusive, so the range holds 308 - 269 + 1 = 40 slots. kIDs and kKeyCounts run
// parallel to it: entry 0 of each belongs to slot 269 and entry 39 to slot 308.
constexpr std::size_t kFirst = 269, kLast = 308;

const char* const kIDs[] = {
    "DV_BGWALL",        "DV_BGWALLHEX2",     "DV_BGWALLHEX3",   "DV_BGWALLHEX1",     "DV_BGWALLLIGHT",
    "DV_CUBESB",        "DV_CUBESF",         "DV_HEXB",         "DV_HEXF",           "DV_GFLOORDETAILL",
    "DV_GFLOORDETAILB", "DV_GFLOORDETAILF",  "DV_PALML",        "DV_PALMS",          "DV_BFLOORDETAILL",
    "DV_BFLOORDETAILB", "DV_BFLOORDETAILF",  "DV_RAILPOST",     "DV_RAILM",          "DV_RAILSL",
    "DV_SCAPACITOR",    "DV_FLOORSPIKE",     "DV_CEILINGSPIKE", "DV_BCEILINGDETAIL", "DV_BWALLDETAILL",
    "DV_BWALLDETAILR",  "DV_GCEILINGDETAIL", "DV_GWALLDETAILL", "DV_GWALLDETAILR",   "DV_BWALLTRACE",
    "DV_BWALLTRACEF",   "DV_BWALLTRACEW",    "DV_BWALLTRACEC",  "DV_GWALLTRACE",     "DV_GWALLTRACEF",
    "DV_GWALLTRACEW",   "DV_GWALLTRACEC",    "DV_BWALLDETAIL",  "DV_GWALLDETAIL",    "DV_BWALLLENSE",
};

// Keys per record, 269 to 308.
const int kKeyCounts[] = {18, 17, 17, 17, 17, 16, 16, 16, 16, 14, 14, 14, 15, 15, 14, 14, 14, 13, 14, 12,
                          17, 15, 15, 15, 15, 15, 15, 15, 15, 16, 14, 15, 14, 16, 14, 15, 14, 15, 15, 15};

using RovarorevTiles = BGFGTableTest;

TEST_F(RovarorevTiles, SlotsIDsKeyCountsAndOrder) {
  std::vector<double> order = expectSlots(kFirst, kIDs, kKeyCounts, tables::rovarorevRecords());
  // Sorting drops the row order, so the comparison checks that each slot from 269 to 308 turns up
  // exactly once: a gap, a repeat or an index outside the range makes the two lists differ.
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, range(269, 308));
  expectTheTenKeysFirst(tables::rovarorevRecords());
}

// The lists here tie in with kKeyCounts: slot 281 counts 15 keys and lists five after the depth,
// which leaves ten up to and including it. A key added to a record has to be entered in both
// places.
TEST_F(RovarorevTiles, KeysAfterTheDepthInTheirOrder) {
  using Keys = std::vector<std::string>;
  const Keys placed = {"allowBrush", "placeCondition", "type", "typeAllowRandom", "tileLookup"};
  const Keys onSolid = {"allowBrush", "placeCondition", "placeConditionInfo", "tileLookup"};
  const Keys traceMiddle = {"placeCondition", "autotilableWithHorVer", "cantPlaceOverObjects", "tileLookup"};
  const Keys traceHead = {"placeCondition",       "autotilableHorVer", "autotilableWithHorVer",
                          "cantPlaceOverObjects", "allowBrush",        "tileLookup"};
  const Keys traceTyped = {"placeCondition", "type", "autotilableWithHorVer", "cantPlaceOverObjects",
                           "tileLookup"};
  // Indexed by the slot itself, hence 309 entries, of which the first 269 stay empty and are not
  // compared. A slot missed by the assignments below keeps an empty list and fails if its record
  // has keys after the depth.
  std::vector<Keys> expected(kLast + 1);
  expected[269] = {"allowBrush",  "selectable",      "cantPlaceOverObjects", "tileLookup",
                   "autotilable", "autotilableWith", "isBackgroundTile"};
  // These four have placeConditionFunction on top of the keys of 274 to 277, hence 17 keys against
  // 16.
  for (std::size_t i = 270; i <= 273; ++i)
    expected[i] = {"allowBrush", "placeCondition",  "placeConditionInfo", "placeConditionFunction",
                   "type",       "typeAllowRandom", "tileLookup"};
  for (std::size_t i = 274; i <= 277; ++i)
    expected[i] = {"allowBrush", "placeCondition",  "placeConditionInfo",
                   "type",       "typeAllowRandom", "tileLookup"};
  for (std::size_t i : {278, 279, 280, 283, 284, 285}) expected[i] = onSolid;
  for (std::size_t i : {281, 282, 290, 291, 292, 293, 294, 295, 296, 297, 306, 307, 308})
    expected[i] = placed;
  expected[286] = {"type", "placeCondition", "tileLookup"};
  expected[287] = {"type", "typeAllowRandom", "allowBrush", "tileLookup"};
  expected[288] = {"type", "tileLookup"};
  expected[289] = {"allowBrush", "placeCondition", "type", "typeAllowRandom", "tileLookup", "tileX", "tileY"};
  // Slots 298 to 301 and 302 to 305 follow the same pattern of four: head, middle, typed, middle.
  for (std::size_t i : {298, 302}) expected[i] = traceHead;
  for (std::size_t i : {299, 301, 303, 305}) expected[i] = traceMiddle;
  for (std::size_t i : {300, 304}) expected[i] = traceTyped;
  for (std::size_t i = kFirst; i <= kLast; ++i)
    EXPECT_EQ(keysAfterDepth(tables::rovarorevRecords(), i), expected[i]) << i;
}

}  // namespace
}  // namespace morvick
