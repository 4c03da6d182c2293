// The spire's background and foreground table: slots, IDs letter for letter
// and key counts, the fixed boss-room texts, the pieces that hide background
// tiles, variant frames, the strips and pillars, and the fillers' sheet pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/catalogue/category_letters.h"
#include "editor/catalogue/tables/bgfg_table_rows.h"
#include "editor/catalogue/tables/bgfg_tables.h"
#include "editor/catalogue/tables/table_fixture.h"

namespace morvick {
namespace {

using gm::Value;

// Checks the 44 records of slots 225 to 268 from two sides: as the static rows that
// revurazaRecords returns, and as entries of the catalogue read back through fixture helpers such
// as value, text and variant. The literal arrays that follow are parallel to the slots, so index i
// stands for slot 225 + i. The first test settles slots, IDs and row order, and the later ones
// probe texts, placement and the links between records. Both bounds are inclusive, hence the <= in
// the loops.
constexpr std::size_t kFirst = 225, kLast = 268;

// Position decides the slot: PN_BGWALL at index 0 is slot 225 and PN_BOSSBG_BG at index 30 is slot
// 255. A line inserted here shifts the expected ID of the slots after it, so kKeyCounts has to
// change with it.
const char* const kIDs[] = {
    "PN_BGWALL",
    "PN_BGWALL_SLOPE_RIGHT",
    "PN_BGWALL_SLOPE_LEFT",
    "PN_BGWALL_SLOPE_UP_RIGHT",
    "PN_BGWALL_SLOPE_UP_LEFT",
    "PN_BGWINDOWL",
    "PN_BGWINDOWS",
    "PN_FLOORCRACKL",
    "PN_FLOORCRACKSB",
    "PN_FLOORCRACKSF",
    "PN_FLOORRUBYF",
    "PN_FLOORRUBYB",
    "PN_CEILINGRUBY",
    "PN_CEILINGARCH",
    "PN_WALLCRACKL",
    "PN_WALLCRACKR",
    "PN_STONEPLATE",
    "PN_METALPLATEL",
    "PN_METALPLATES",
    "PN_LIGHTSTIP",
    "PN_LIGHTSTIPS",
    "PN_LIGHTSTIPW",
    "PN_BGPILLAR",
    "PN_BGPILLARF",
    "PN_BGPILLARC",
    "PN_BGPILLARFADE",
    "PN_RAILPOST",
    "PN_RAILM",
    "PN_RAILSL",
    "PN_FLOORARCH",
    "PN_BOSSBG_BG",
    "PN_BOSSBG_TOPLEFT",
    "PN_BOSSBG_TOPRIGHT",
    "PN_BOSSBG_BOTTOMLEFT",
    "PN_BOSSBG_BOTTOMRIGHT",
    "PN_BOSSBG_FLOORLEFT",
    "PN_BOSSBG_FLOORRIGHT",
    "PN_BOSSBG_FILLERTOP",
    "PN_BOSSBG_FILLERLEFT",
    "PN_BOSSBG_FILLERRIGHT",
    "PN_BOSSBG_FILLERBOTTOM1",
    "PN_BOSSBG_FILLERBOTTOM2",
    "PN_BOSSBG_FILLERFLOOR1",
    "PN_BOSSBG_FILLERFLOOR2",
};

// Keys per record, 225 to 268.
const int kKeyCounts[] = {18, 18, 18, 18, 18, 15, 15, 13, 13, 13, 14, 14, 13, 13, 15,
                          15, 15, 15, 15, 16, 15, 15, 14, 13, 12, 16, 13, 14, 12, 12,
                          12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 14, 14, 14, 14};

// Starts at slot 255, not at kFirst, so the index is i - 255: slot 268 reads index 13, the last of
// fourteen.
const char* const kBossRoomNames[] = {
    "Background",        "Top-left",          "Top-right",        "Bottom-left",      "Bottom-right",
    "Floor (left)",      "Floor (right)",     "Filler (top)",     "Filler (left)",    "Filler (right)",
    "Filler (bottom 1)", "Filler (bottom 2)", "Filler (floor 1)", "Filler (floor 2)",
};

using RevurazaTiles = BGFGTableTest;

TEST_F(RevurazaTiles, SlotsIDsKeyCountsAndOrder) {
  // expectSlots hands back the slots in row order. Comparing them with 225 to 268 fails on a gap,
  // a duplicate or two swapped rows.
  const std::vector<double> order = expectSlots(kFirst, kIDs, kKeyCounts, tables::revurazaRecords());
  EXPECT_EQ(order, range(225, 268));
  expectTheTenKeysFirst(tables::revurazaRecords());
  expectOwnSlotsInAnyOrder(initBGFGTilesRevuraza, tables::revurazaRecords(), kFirst, kLast);
}

TEST_F(RevurazaTiles, FixedTextsInEveryLanguage) {
  // These translations are bait, registered before initCategories runs: a boss-room text that went
  // through the lookup would come out as "looked up".
  for (const char* fixed : {"Background", "Top-left", "Filler (floor 2)", "N/A"})
    translate(fixed, "looked up");
  translate("pnRailPost", "Post");
  initCategories();
  for (std::size_t i = 255; i <= 268; ++i) {
    EXPECT_EQ(value(i, "name"), Value(kBossRoomNames[i - 255])) << i;
    EXPECT_EQ(value(i, "description"), Value("N/A")) << i;
  }
  EXPECT_EQ(text(251, "name"), "Post");
  EXPECT_EQ(text(225, "name"), "??pnBackgroundWallTile");
}

TEST_F(RevurazaTiles, OffsetsDepthsAndLetters) {
  const Placement cases[] = {{225, 0, -1, 1100},    {226, 0, -2, 1100},  {230, -2, -5, 1101},
                             {231, -1, -4, 1099},   {232, -2, -2, 999},  {235, -1, -2, 997},
                             {236, -1, -2, 998},    {244, -1, -1, 998},  {254, -1, -3, 900},
                             {255, -12, -18, 2100}, {258, -5, -8, 1200}, {260, -5, -5, 999},
                             {263, -2, -1, 1200},   {268, -1, -6, 999}};
  expectPlacementsAtTwoTileSizes(cases, [](double size) {
    // Rebuilds the offset from the record's own height at the size in force: a height of 5 at a
    // size of 16 must give -80.
    for (std::size_t i = kFirst; i <= kLast; ++i)
      EXPECT_EQ(value(i, "maskOriginYOffset"), Value(-value(i, "maskHeight").asReal() * size)) << i;
  });
  for (std::size_t i = kFirst; i <= kLast; ++i) {
    // The floor pieces 260, 261, 267 and 268 are left out of the boss-room ranges and must get
    // "m".
    const bool back = i <= 231 || (i >= 255 && i <= 259) || (i >= 262 && i <= 266);
    EXPECT_EQ(getCategoryString(1, tile(i)), Value(back ? "b" : "m")) << i;
  }
}

TEST_F(RevurazaTiles, HiddenTilesVariantsStripsPillarsAndFillers) {
  for (std::size_t i = kFirst; i <= kLast; ++i) {
    const bool hides = i == 230 || i == 231 || i >= 255;
    EXPECT_EQ(recordHas(tile(i), "hideBGTilesAbove"), hides) << i;
    // Works in both directions: a record with tileLookup 0 must have tileX, and a record with
    // another value must not.
    EXPECT_EQ(recordHas(tile(i), "tileX"), value(i, "tileLookup") == Value(0)) << i;
  }
  expectVariantsShowTheirPlace(kFirst, kLast);
  // Plates and wall cracks: three variants drawn at random; ruby floors two, the first by default.
  for (std::size_t i = 239; i <= 243; ++i) {
    EXPECT_EQ(value(i, "type").arrayLength(), 3u) << i;
    EXPECT_EQ(value(i, "typeAllowRandom"), Value(1)) << i;
  }
  for (std::size_t i : {235, 236}) {
    EXPECT_EQ(value(i, "type").arrayLength(), 2u) << i;
    EXPECT_FALSE(recordHas(tile(i), "typeAllowRandom")) << i;
  }
  EXPECT_EQ(variant(236, 1).at(std::size_t{1}), Value(531));
  EXPECT_EQ(variant(251, 1).at(std::size_t{0}), Value("??middle"));
  EXPECT_EQ(variant(253, 0).at(std::size_t{0}), Value("??right"));
  // The strips' and the pillars' families.
  EXPECT_EQ(numbers(value(244, "autotilableHor")), (std::vector<double>{0, 2}));
  EXPECT_EQ(numbers(value(247, "autotilableVer")), (std::vector<double>{0, 3}));
  for (std::size_t i = 244; i <= 246; ++i) {
    // Compares contents, so the two keys may hold separate arrays.
    EXPECT_TRUE(gm::array_equals(value(i, "autotilableWithHor"), value(i, "cantPlaceOverObjects"))) << i;
    EXPECT_EQ(value(i, "autotilableWithHor").arrayLength(), 3u) << i;
  }
  for (std::size_t i = 247; i <= 250; ++i) {
    const Value family = value(i, "autotilableWithVer");
    // Has to be an ASSERT, since the loop below indexes four entries and must not run on a shorter
    // list.
    ASSERT_EQ(family.arrayLength(), 4u) << i;
    for (std::size_t k = 0; k < 4; ++k)
      EXPECT_EQ(numbers(family.at(k)), (std::vector<double>{1, 247 + static_cast<double>(k)})) << i;
  }
  EXPECT_EQ(value(250, "tileX"), Value(320));
  EXPECT_EQ(value(250, "tileY"), Value(96));
  EXPECT_EQ(numbers(value(230, "placeConditionInfo").at(std::size_t{0})), (std::vector<double>{1, 225}));
  // Checks the stored type, not the number: the condition must be a 64-bit integer rather than a
  // real.
  EXPECT_TRUE(value(230, "placeCondition").isInt64());
  // The wall's family and the slopes' sheet pieces.
  EXPECT_EQ(value(225, "cantPlaceOverObjects").arrayLength(), 5u);
  EXPECT_EQ(value(225, "spritePreview"), Value(527));
  // The slopes form a 2 by 2 block with steps of 32: slot 226 is at (288, 96), slot 229 at (256,
  // 128).
  const double slopeX[] = {288, 256, 288, 256}, slopeY[] = {96, 96, 128, 128};
  for (std::size_t i = 226; i <= 229; ++i) {
    EXPECT_EQ(value(i, "tileX"), Value(slopeX[i - 226])) << i;
    EXPECT_EQ(value(i, "tileY"), Value(slopeY[i - 226])) << i;
  }
  // The four fillers drawn from the sheet, side by side on one row.
  const double fillerX[] = {352, 368, 400, 416};
  for (std::size_t i = 265; i <= 268; ++i) {
    EXPECT_EQ(value(i, "tileLookup"), Value(0)) << i;
    EXPECT_EQ(value(i, "tileX"), Value(fillerX[i - 265])) << i;
    EXPECT_EQ(value(i, "tileY"), Value(96)) << i;
  }
  for (std::size_t i = 262; i <= 264; ++i) EXPECT_EQ(value(i, "tileLookup"), Value(-1)) << i;
}

}  // namespace
}  // namespace morvick
