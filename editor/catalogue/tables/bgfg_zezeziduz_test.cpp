// The rooftops' background and foreground table: slots, IDs and key counts,
// the examples it gives, the twin ledges, the wall light's four directions,
// sheet pieces as numbers or per variant, and the IDs that carry words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/catalogue/asset_ids.h"
#include "editor/catalogue/category_letters.h"
#include "editor/catalogue/tables/bgfg_table_rows.h"
#include "editor/catalogue/tables/bgfg_tables.h"
#include "editor/catalogue/tables/table_fixture.h"

namespace morvick {
namespace {

using gm::Value;

// Checks the records in slots 197 to 224 by reading stored values back by slot and key. kIDs and
// kKeyCounts run in parallel: entry n of each belongs to slot 197 + n, so entry 5 is
// HV_BGWALLLIGHT in slot 202 with 15 keys. The first test pins slots, IDs, key counts and order;
// the later ones use bare slot numbers and so lean on that layout. Inserting or moving a record
// means changing both arrays and those numbers together.
constexpr std::size_t kFirst = 197, kLast = 224;

const char* const kIDs[] = {
    "HV_BGWALL",      "HV_BGWALLLEDGEL", "HV_BGWALLLEDGER", "HV_BGWALLLEDGESL", "HV_BGWALLPILLAR",
    "HV_BGWALLLIGHT", "HV_DLEDGE",       "HV_DLEDGESL",     "HV_DLEDGEW",       "HV_LLEDGE",
    "HV_LLEDGESL",    "HV_LLEDGEW",      "HV_DWIN",         "HV_DWINW",         "HV_LWIN",
    "HV_LWINW",       "HV_VENTL",        "HV_WALLCONNECT",  "HV_ANTENNAL",      "HV_ANTENNAS",
    "HV_STRIPE",      "HV_VENTS",        "HV_VENTM",        "HV_PIPESS",        "HV_PIPESM",
    "HV_RAILPOST",    "HV_RAILM",        "HV_RAILSL",
};

// Keys per record, 197 to 224.
const int kKeyCounts[] = {18, 16, 16, 18, 15, 15, 17, 16, 18, 17, 16, 18, 17, 16,
                          17, 16, 13, 13, 13, 13, 15, 13, 13, 15, 15, 15, 16, 14};

using ZezeziduzTiles = BGFGTableTest;

// The rows must also be listed in slot order, since the order that comes back has to equal 197 to
// 224 exactly.
TEST_F(ZezeziduzTiles, SlotsIDsKeyCountsAndOrder) {
  const std::vector<double> order = expectSlots(kFirst, kIDs, kKeyCounts, tables::zezeziduzRecords());
  EXPECT_EQ(order, range(197, 224));
  expectTheTenKeysFirst(tables::zezeziduzRecords());
  expectOwnSlotsInAnyOrder(initBGFGTilesZezeziduz, tables::zezeziduzRecords(), kFirst, kLast);
}

TEST_F(ZezeziduzTiles, ExamplesAndTheOffsetRule) {
  // Each case is a slot, its x and y offset in tiles, and its depth: {215, -1, -6, 100} starts one
  // tile left of the point and six above it. Checking at two tile sizes catches an offset written
  // as a fixed pixel count.
  const Placement cases[] = {{197, 0, -1, 1100},  {215, -1, -6, 100}, {198, -1, -1, 1097},
                             {203, 0, -1, 997},   {224, -1, -2, 998}, {201, -1, -2, 1098},
                             {202, -1, -2, 1099}, {209, -1, -3, 999}};
  expectPlacementsAtTwoTileSizes(cases, [](double size) {
    // One-tile-wide boxes start at the point, wider ones a tile to its left; all stand on it.
    for (std::size_t i = kFirst; i <= kLast; ++i) {
      const double w = value(i, "maskWidth").asReal(), h = value(i, "maskHeight").asReal();
      EXPECT_EQ(value(i, "maskOriginXOffset"), Value(w == 1 ? 0 : -size)) << i;
      EXPECT_EQ(value(i, "maskOriginYOffset"), Value(-h * size)) << i;
    }
  });
  for (std::size_t i = kFirst; i <= kLast; ++i) {
    const double d = value(i, "depth").asReal();
    // Depth 1000 is the dividing line: slot 201 at 1098 gives b, slot 203 at 997 gives m.
    EXPECT_EQ(getCategoryString(1, tile(i)), Value(d >= 1000 ? "b" : "m")) << i;
  }
}

TEST_F(ZezeziduzTiles, TwinLedgesTheLightAndSheetPieces) {
  // The two wall ledges differ only in their ID, name and sprite.
  for (Value k = gm::ds_map_find_first(tile(198)); !k.isUndefined(); k = gm::ds_map_find_next(tile(198), k)) {
    const std::string key = k.asString();
    const bool differs = !same(value(198, key.c_str()), value(199, key.c_str()));
    // This works both ways: id, name and sprite must differ, and the other keys must match. Only
    // the keys of 198 are walked, so an extra key on 199 would show in the key counts, where both
    // have 16.
    EXPECT_EQ(differs, key == "id" || key == "name" || key == "sprite") << key;
  }
  EXPECT_EQ(value(198, "sprite"), Value(431));
  EXPECT_EQ(value(199, "sprite"), Value(432));
  EXPECT_EQ(value(202, "fourDirections"), Value(90));
  EXPECT_EQ(value(202, "fourDirectionsUseSprites"), Value(1));
  EXPECT_EQ(value(202, "sprite"), Value(438));
  // Single numbers on the pipes, one piece per variant elsewhere.
  EXPECT_EQ(value(220, "tileX"), Value(160));
  EXPECT_EQ(value(220, "tileY"), Value(160));
  EXPECT_EQ(value(221, "tileX"), Value(224));
  EXPECT_EQ(value(221, "tileY"), Value(144));
  for (std::size_t i : {200, 205, 208, 222, 223, 224}) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(value(i, "tileX").isArray());
    EXPECT_EQ(value(i, "tileX").arrayLength(), value(i, "type").arrayLength());
    EXPECT_EQ(value(i, "tileY").arrayLength(), value(i, "type").arrayLength());
  }
  EXPECT_EQ(value(222, "tileX").at(std::size_t{2}), Value(192));
  EXPECT_EQ(value(222, "tileY").at(std::size_t{2}), Value(176));
  EXPECT_EQ(numbers(value(224, "tileX")), (std::vector<double>{240, 288}));
  EXPECT_EQ(numbers(value(200, "tileX")), (std::vector<double>{528, 544}));
  // tileX exists exactly where tileLookup is 0; slot 197, with tileLookup 3, must go without it.
  for (std::size_t i = kFirst; i <= kLast; ++i)
    EXPECT_EQ(recordHas(tile(i), "tileX"), value(i, "tileLookup") == Value(0)) << i;
  expectVariantsShowTheirPlace(kFirst, kLast);
  EXPECT_EQ(variant(200, 1).at(std::size_t{0}), Value("??up"));
  EXPECT_EQ(variant(222, 1).at(std::size_t{0}), Value("??middle"));
  // The ledge family, all six in each list; the windows, all four.
  for (std::size_t i = 203; i <= 208; ++i)
    EXPECT_EQ(numbers(Value::array({value(i, "cantPlaceOverObjects").at(std::size_t{5}).at(std::size_t{1})})),
              std::vector<double>{208})
        << i;
  for (std::size_t i = 209; i <= 212; ++i) EXPECT_EQ(value(i, "cantPlaceOverObjects").arrayLength(), 4u) << i;
  EXPECT_EQ(value(203, "placeConditionInfo"), Value("tilesOnly"));
  EXPECT_EQ(numbers(value(198, "placeConditionInfo").at(std::size_t{0})), (std::vector<double>{1, 197}));
  // numbers() turns everything into doubles, so the integer type of the slot number needs its own
  // check.
  EXPECT_TRUE(value(198, "placeConditionInfo").at(std::size_t{0}).at(std::size_t{1}).isInt64());
  EXPECT_EQ(numbers(value(203, "autotilableHor")), (std::vector<double>{0, 3}));
  EXPECT_EQ(numbers(value(201, "autotilableVer")), (std::vector<double>{0, 2}));
  EXPECT_FALSE(recordHas(tile(223), "placeCondition"));
  EXPECT_FALSE(recordHas(tile(224), "allowBrush"));
  EXPECT_EQ(value(197, "spritePreview"), Value(468));
  EXPECT_EQ(value(197, "tileLookup"), Value(3));
}

TEST_F(ZezeziduzTiles, TextsAndIDsWithWords) {
  translate("hvStripe", "Stripe");
  initCategories();
  EXPECT_EQ(text(217, "name"), "Stripe");
  EXPECT_EQ(text(218, "name"), "??hvVentSmall");
  // The direction word stands before the ID, and all four forms must lead back to the one slot
  // 202.
  for (const char* id :
       {"RIGHTHV_BGWALLLIGHT", "LEFTHV_BGWALLLIGHT", "UPHV_BGWALLLIGHT", "DOWNHV_BGWALLLIGHT"})
    EXPECT_EQ(getSelectionFromAssetID(1, id), 202) << id;
  EXPECT_EQ(numbers(assetCatalogue.themeFGTiles.at(std::size_t{3})), std::vector<double>{});
  // The background list has room for all 28 slots, although some of them fall in the m class by
  // depth.
  EXPECT_EQ(numbers(assetCatalogue.themeBGTiles.at(std::size_t{3})).size(), 28u);
}

}  // namespace
}  // namespace morvick
