// The temple's background and foreground table: slots, IDs and key counts,
// and where the pipes and rails list their tile lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/catalogue/tables/bgfg_table_rows.h"
#include "editor/catalogue/tables/bgfg_tables.h"
#include "editor/catalogue/tables/table_fixture.h"

namespace morvick {
namespace {

// With a start of zero, the position in kIDs and kKeyCounts is also the index the second test
// uses, so 29 is BT_PIPEH in both.
constexpr std::size_t kFirst = 0;

// Position carries meaning here: entry n pairs with entry n of kKeyCounts, and both arrays hold 61
// entries. Inserting an ID in the middle shifts the later ones, so the counts and the indices 29
// to 36 below must move with it.
const char* const kIDs[] = {
    "BT_STATUE",
    "BT_TREE_GREEN",
    "BT_TREE_PINK",
    "BT_FLOWERBALL",
    "BT_WALLEYE",
    "BT_BENCH",
    "BT_TABLE",
    "BT_FLOWER",
    "BT_LAMP",
    "BT_INCENSE",
    "BT_BANNER_SMALL",
    "BT_BANNER_LARGE",
    "BT_LASERWALL",
    "BT_CORNERPLATE",
    "BT_TEMPLEWALL",
    "BT_WOODENPOLE",
    "BT_METALPOLE",
    "BT_WALLARMOR",
    "BT_METALPIPE_VER",
    "BT_METALPIPE_HOR",
    "BT_FLOORHOLE",
    "BT_BRICKWALLHOLE",
    "BT_BRICKWALLHOLEL",
    "BT_BRICKWALL",
    "BT_BRICKTOWER",
    "BT_GRASSWALLDECOL",
    "BT_GRASSWALLDECOS",
    "BT_TEMPLEWALLPLATEL",
    "BT_TEMPLEWALLPLATES",
    "BT_PIPEH",
    "BT_PIPEV",
    "BT_PIPEC",
    "BT_PIPEF",
    "BT_PIPECL",
    "BT_RAILPOST",
    "BT_RAILM",
    "BT_RAILSL",
    "BT_PILLAR",
    "BT_PILLARCONN",
    "BT_CHERRYLEAVES",
    "BT_BOSSBG_TOPLEFT",
    "BT_BOSSBG_TOPLEFTLEDS",
    "BT_BOSSBG_TOPRIGHT",
    "BT_BOSSBG_TOPRIGHTLEDS",
    "BT_BOSSBG_BOTTOMLEFT",
    "BT_BOSSBG_BOTTOMLEFTLEDS",
    "BT_BOSSBG_BOTTOMMIDDLE",
    "BT_BOSSBG_BUDDHA",
    "BT_BOSSBG_BOTTOMRIGHT",
    "BT_BOSSBG_BOTTOMRIGHTLEDS",
    "BT_BOSSBG_FILLERFLOOR1",
    "BT_BOSSBG_FILLERFLOOR2",
    "BT_BOSSBG_FILLERLEFT1",
    "BT_BOSSBG_FILLERLEFT2",
    "BT_BOSSBG_FILLERRIGHT1",
    "BT_BOSSBG_FILLERRIGHT2",
    "BT_BOSSBG_FOREGROUND",
    "BT_BOSSBG_ROOFLEFT",
    "BT_BOSSBG_ROOFMIDDLE1",
    "BT_BOSSBG_ROOFMIDDLE2",
    "BT_BOSSBG_ROOFRIGHT",
};

// Keys per record, 0 to 60.
const int kKeyCounts[] = {12, 15, 15, 13, 13, 16, 14, 17, 12, 14, 12, 12, 12, 16, 15, 16, 16, 17, 16, 16, 15,
                          16, 16, 18, 13, 18, 18, 16, 16, 16, 16, 16, 12, 14, 15, 16, 14, 17, 16, 17, 13, 11,
                          13, 11, 13, 11, 13, 11, 13, 11, 13, 13, 13, 13, 13, 13, 11, 11, 11, 11, 11};

using ZozazarOzerevTiles = BGFGTableTest;

TEST_F(ZozazarOzerevTiles, SlotsIDsKeyCountsAndOrder) {
  std::vector<double> order = expectSlots(kFirst, kIDs, kKeyCounts, tables::zozazarOzerevRecords());
  // Sorting discards the sequence in which the slots gave their order values, so the comparison
  // asks only which values occur. A value used twice or left out would still fail it.
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, range(0, 60));
  expectTheTenKeysFirst(tables::zozazarOzerevRecords());
}

// Key order is under test as well as key presence, because vectors compare element by element.
// Slots 29 to 32 end with tileLookup, while 33 to 36 follow it with tileX and tileY.
TEST_F(ZozazarOzerevTiles, PipesListTheirLookupLastAndSheetPiecesBeforeTheirPlace) {
  using Keys = std::vector<std::string>;
  // Shared by slots 29 to 31. These six keys plus the ten leading ones give the 16 that kKeyCounts
  // holds for each of them.
  const Keys pipe = {"allowBrush", "placeCondition",  "placeConditionInfo",
                     "type",       "typeAllowRandom", "tileLookup"};
  // The lists must agree with kKeyCounts: slot 32 has two keys here and a count of 12, slot 34 has
  // five and a count of 15. Adding a key to one of these records means changing both places.
  const std::pair<std::size_t, Keys> cases[] = {
      {29, pipe},
      {30, pipe},
      {31, pipe},
      {32, {"placeCondition", "tileLookup"}},
      {33, {"placeCondition", "tileLookup", "tileX", "tileY"}},
      {34, {"type", "placeCondition", "tileLookup", "tileX", "tileY"}},
      {35, {"type", "typeAllowRandom", "allowBrush", "tileLookup", "tileX", "tileY"}},
      {36, {"type", "tileLookup", "tileX", "tileY"}},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, and the streamed index tells which slot
  // failed.
  for (const auto& [index, keys] : cases)
    EXPECT_EQ(keysAfterDepth(tables::zozazarOzerevRecords(), index), keys) << index;
}

}  // namespace
}  // namespace morvick
