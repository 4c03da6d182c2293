// The clock tower's background and foreground table: slots and IDs, key
// counts, the boss backdrop's offset from its sprite, the examples the table
// gives, fixed texts, the IDs that carry words, palettes and variant rules.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/catalogue/asset_ids.h"
#include "editor/catalogue/category_letters.h"
#include "editor/catalogue/tables/bgfg_table_rows.h"
#include "editor/catalogue/tables/bgfg_tables.h"
#include "editor/catalogue/tables/table_fixture.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

using gm::Value;

// Both bounds are inclusive, so the range covers 62 slots. The two arrays that follow hold one
// entry per slot in the same order: position n belongs to slot 135 + n, so position 15,
// CZ_CLOCKPOINTER, is slot 150. An entry added or dropped in one array shifts every slot after it.
constexpr std::size_t kFirst = 135, kLast = 196;

const char* const kIDs[] = {
    "CZ_BGWALL",
    "CZ_BGWALL_SLOPE_RIGHT",
    "CZ_BGWALL_SLOPE_LEFT",
    "CZ_BGWALL_SLOPE_UP_RIGHT",
    "CZ_BGWALL_SLOPE_UP_LEFT",
    "CZ_BGWALLPLATEL",
    "CZ_BGWALLPLATES",
    "CZ_BGGEARL",
    "CZ_BGGEARS",
    "CZ_STONEPLATEL",
    "CZ_STONEPLATES",
    "CZ_MECHPLATEL",
    "CZ_MECHPLATES",
    "CZ_FLOORGEARF",
    "CZ_FLOORGEARB",
    "CZ_CLOCKPOINTER",
    "CZ_CHAIN",
    "CZ_CHAINWEIGHT",
    "CZ_RAILS_L",
    "CZ_RAILS_S",
    "CZ_RAILM",
    "CZ_RAILSL",
    "CZ_FGCLOCKPOINTER",
    "CZ_FGGEAR",
    "CZ_BGWALLTOWER",
    "CZ_TOWERWALLPILLAR",
    "CZ_TOWERWALLPILLARF",
    "CZ_TOWERWALLPILLARC",
    "CZ_BGWALLARCH",
    "CZ_BGWALLCONNL",
    "CZ_BGWALLCONNS",
    "CZ_BGWALLDETAIL",
    "CZ_TOWERFLOORCR",
    "CZ_TOWERFLOORCRB",
    "CZ_TOWERFLOORCRF",
    "CZ_GEARSHAFT",
    "CZ_GEARSHAFTF",
    "CZ_GEARSHAFTW",
    "CZ_GEARSHAFTC",
    "CZ_MECHFLOORDETAILL",
    "CZ_MECHFLOORDETAILS",
    "CZ_MECHWALLDETAILL",
    "CZ_MECHWALLDETAILR",
    "CZ_MECHCEILINGDETAIL",
    "CZ_MECHFLOORGEARF",
    "CZ_MECHFLOORGEARB",
    "CZ_MECHPLATEDARKL",
    "CZ_MECHPLATEDARKS",
    "CZ_MECHPLATEG",
    "CZ_TOWERWALLDETAILL",
    "CZ_TOWERWALLDETAILR",
    "CZ_TOWERCEILINGDETAIL",
    "CZ_TOWERMECHFLOORDETAILF",
    "CZ_TOWERMECHFLOORDETAILB",
    "CZ_TOWERMECHLEDGEDETAIL",
    "CZ_TOWERMECHWALLDETAILL",
    "CZ_TOWERMECHWALLDETAILR",
    "CZ_TOWERMECHCEILINGDETAIL",
    "CZ_TOWERMECHCORNERDETAIL",
    "CZ_TOWERCEILINGGEAR",
    "CZ_TOWERWALLGEAR",
    "CZ_BOSSBG",
};

// Keys per record, 135 to 196.
const int kKeyCounts[] = {18, 17, 17, 17, 17, 16, 18, 14, 14, 15, 17, 15, 15, 13, 13, 13, 15, 12, 12, 13, 14,
                          14, 13, 13, 18, 18, 16, 16, 17, 15, 15, 18, 18, 18, 18, 16, 14, 15, 14, 18, 16, 18,
                          18, 18, 14, 14, 17, 17, 15, 18, 18, 18, 16, 16, 14, 16, 16, 16, 14, 14, 15, 11};

using VazazidorTiles = BGFGTableTest;

TEST_F(VazazidorTiles, SlotsIDsKeyCountsAndTheOrderOfDefinition) {
  // The two foreground pieces and the boss backdrop come last.
  const std::vector<double> order = expectSlots(kFirst, kIDs, kKeyCounts, tables::vazazidorRecords());
  // The 22 slots up to 156, the 37 from 159 to 195 and the last three make up all 62. Comparing
  // vectors checks sequence as well as content, so 157 before 158 would fail.
  std::vector<double> expected = range(135, 156);
  for (double i : range(159, 195)) expected.push_back(i);
  for (double i : {158.0, 157.0, 196.0}) expected.push_back(i);
  EXPECT_EQ(order, expected);
  expectOwnSlotsInAnyOrder(initBGFGTilesVazazidor, tables::vazazidorRecords(), kFirst, kLast);
}

// The height varies while the tile size varies independently, so an offset worked out from tiles
// cannot match by chance. The x offset does follow the tile size: nine tiles, which is -144 at 16
// and -180 at 20.
TEST_F(VazazidorTiles, TheBossBackdropTakesItsHeightFromItsSprite) {
  // A height that no multiple of the tile height gives, and then another one.
  for (const int height : {409, 333}) {
    std::filesystem::create_directories(program_ / "Sprites");
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // the sprites are reset. Opening it truncates the file, so the second height replaces the
    // first.
    std::ofstream(program_ / "Sprites" / "sprites.txt", std::ios::binary)
        << "415 1 288 " << height << " 0 0 spr415\n";
    gm::sprites::reset();
    for (const double size : {16.0, 20.0}) {
      assetCatalogue.tileWidth = assetCatalogue.tileHeight = size;
      assetCatalogue.bgTileDepth = 1100;
      initCategories();
      EXPECT_EQ(value(196, "maskOriginXOffset"), Value(-9 * size));
      EXPECT_EQ(value(196, "maskOriginYOffset"), Value(-height));
      // Twenty-five tiles would give 400 or 500, and neither equals 409 or 333.
      EXPECT_NE(value(196, "maskOriginYOffset"), Value(-25 * size));
      EXPECT_EQ(value(196, "depth"), Value(1200));
    }
  }
  // The backdrop lies 100 behind the background tile depth, so moving that layer from 1100 to 1500
  // moves it from 1200 to 1600.
  assetCatalogue.bgTileDepth = 1500;
  initCategories();
  EXPECT_EQ(value(196, "depth"), Value(1600));
  // Sprite state is global, so the made-up sprite 415 must not stay behind for the tests that run
  // next.
  gm::sprites::reset();
}

TEST_F(VazazidorTiles, OffsetsAndDepthsOfTheExamplesAndTheRules) {
  // Each case gives the slot, the x and y offsets in whole tiles, and the depth. Slot 142 with -2
  // and -4 therefore means -32 and -64 at a tile size of 16.
  const Placement cases[] = {
      {135, 0, -1, 1100}, {142, -2, -4, 1098}, {158, -2, -3, -100}, {157, -1, -5, -100}, {150, -1, -6, 1005},
      {151, 0, -2, 1090}, {153, 0, -5, 1001},  {159, 0, -2, 1100},  {160, -1, -1, 990},  {163, -2, -4, 1100},
      {170, -1, -2, 991}, {167, -2, -3, 998},  {181, -1, -2, 995},  {189, -1, -3, 999},  {194, 0, -1, 997},
      {164, -1, -4, 997}, {140, -1, -2, 1099},
  };
  expectPlacementsAtTwoTileSizes(cases, [](double size) {
    // Every offset but the backdrop's: minus whole tiles, the y one the mask's height.
    for (std::size_t i = kFirst; i < kLast; ++i) {
      SCOPED_TRACE(i);
      const double x = value(i, "maskOriginXOffset").asReal() / size;
      EXPECT_EQ(x, std::floor(x));
      EXPECT_LE(x, 0);
      // This ties the y offset to the record's own mask height, whatever that is. A height that is
      // wrong in both places passes here, and only the example cases pin actual numbers.
      EXPECT_EQ(value(i, "maskOriginYOffset"), Value(-value(i, "maskHeight").asReal() * size));
    }
  });
  // Depths relative to a layer move with it; the foreground's stay.
  assetCatalogue.tileDepth = 2000;
  // The layers get different shifts so that a depth tied to the wrong one shows. Slot 150 keeps
  // its 5 above the tile depth (1005 becomes 2005), while slot 135 equals the background depth.
  assetCatalogue.bgTileDepth = 3000;
  initCategories();
  EXPECT_EQ(value(135, "depth"), Value(3000));
  EXPECT_EQ(value(150, "depth"), Value(2005));
  EXPECT_EQ(value(157, "depth"), Value(-100));
  // The limits 1000 and 0 used for the letters hold only for these layer depths, so they are put
  // back and the table is built again before the loop.
  assetCatalogue.tileDepth = 1000;
  assetCatalogue.bgTileDepth = 1100;
  initCategories();
  for (std::size_t i = kFirst; i <= kLast; ++i) {
    const double d = value(i, "depth").asReal();
    // A depth of exactly 1000 still counts as "b". Slot 150 at 1005 gives "b", slot 170 at 991
    // gives "m", and slot 157 at -100 gives "f".
    const char* letter = d >= 1000 ? "b" : d > 0 ? "m" : "f";
    EXPECT_EQ(getCategoryString(1, tile(i)), Value(letter)) << i;
    EXPECT_EQ(std::string(letter) == "f", i == 157 || i == 158) << i;
  }
}

TEST_F(VazazidorTiles, FixedTextsAndTheIDsThatCarryWords) {
  // The fixed texts are themselves registered as translation keys here. If the table looked them
  // up, the record would show "looked up" instead of the text.
  translate("Boss background", "looked up");
  translate("N/A", "looked up");
  translate("czChainWeight", "Weight");
  initCategories();
  EXPECT_EQ(text(196, "name"), "Boss background");
  EXPECT_EQ(text(196, "description"), "N/A");
  EXPECT_EQ(text(152, "name"), "Weight");
  EXPECT_EQ(text(151, "name"), "??czChain");
  // Words may stand before or after the base ID, and every form leads to the same slot. The near
  // matches matter too: CZ_CHAINWEIGHT must not be taken for CZ_CHAIN plus a word, nor the
  // foreground pointer for the background one.
  const std::pair<const char*, double> ids[] = {
      {"CZ_CHAINTOP", 151},         {"CZ_CHAINBOT", 151},           {"CZ_CHAIN", 151},
      {"CZ_CHAINWEIGHT", 152},      {"UPCZ_CLOCKPOINTER", 150},     {"DOWNCZ_CLOCKPOINTER", 150},
      {"UPCZ_FGCLOCKPOINTER", 157}, {"DOWNCZ_FGCLOCKPOINTER", 157}, {"CZ_CLOCKPOINTER", 150},
  };
  for (const auto& [id, index] : ids) EXPECT_EQ(getSelectionFromAssetID(1, id), index) << id;
  for (std::size_t i : {150, 157}) EXPECT_EQ(value(i, "verDirection"), Value(-1)) << i;
}

TEST_F(VazazidorTiles, Palettes) {
  // These are the 59 slots other than 157, 158 and 196, each once. The order is the palette's own
  // and not numeric: 163, for instance, stands between 139 and 140.
  const std::vector<double> background = {
      135, 136, 137, 138, 139, 163, 140, 141, 166, 142, 143, 151, 152, 164, 165, 159, 167, 169, 168, 184,
      185, 186, 160, 161, 162, 148, 149, 195, 194, 187, 188, 189, 190, 191, 192, 193, 144, 145, 174, 175,
      176, 177, 178, 179, 180, 183, 146, 147, 181, 182, 150, 170, 171, 172, 173, 153, 154, 155, 156,
  };
  // "MINIBOSS" contains "BOSS", so this also shows that the phase is compared whole and not
  // searched for a part.
  for (const char* phase : {"BOSS", "MINIBOSS", ""}) {
    SCOPED_TRACE(phase);
    choose(2, phase);
    initCategories();
    // A fresh copy for each phase keeps the 196 added for "BOSS" out of the passes that follow.
    std::vector<double> expected = background;
    if (std::string(phase) == "BOSS") expected.push_back(196);
    EXPECT_EQ(numbers(assetCatalogue.themeBGTiles.at(std::size_t{2})), expected);
    EXPECT_EQ(numbers(assetCatalogue.themeFGTiles.at(std::size_t{2})), (std::vector<double>{158, 157}));
    EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{1}), Value(135));
  }
}

TEST_F(VazazidorTiles, VariantsSheetPiecesAndAutotilingValues) {
  expectVariantsShowTheirPlace(kFirst, kLast);
  int withVariants = 0;
  for (std::size_t i = kFirst; i <= kLast; ++i) {
    if (!recordHas(tile(i), "type")) {
      EXPECT_FALSE(recordHas(tile(i), "typeAllowRandom")) << i;
      continue;
    }
    ++withVariants;
    // Sheet pieces per variant where they are lists.
    if (value(i, "tileX").isArray() && !recordHas(tile(i), "autotilableVer")) {
      EXPECT_EQ(value(i, "tileX").arrayLength(), value(i, "type").arrayLength()) << i;
    }
  }
  // The exact count keeps the loop from passing merely because records lost their variants and
  // were skipped.
  EXPECT_EQ(withVariants, 34);
  // The sheet pieces are there exactly where the tile class is 0.
  for (std::size_t i = kFirst; i <= kLast; ++i)
    EXPECT_EQ(recordHas(tile(i), "tileX"), value(i, "tileLookup") == Value(0)) << i;
  // With class 3 this slot has no tileX, by the rule just checked.
  EXPECT_EQ(value(135, "tileLookup"), Value(3));
  EXPECT_EQ(value(135, "spritePreview"), Value(418));
  EXPECT_EQ(numbers(value(163, "tileX")), (std::vector<double>{0, 368}));
  EXPECT_EQ(numbers(value(163, "tileY")), (std::vector<double>{128, 96}));
  EXPECT_EQ(variant(163, 1).at(std::size_t{0}), Value("??right"));
  EXPECT_EQ(value(136, "tileX"), Value(352));
  EXPECT_EQ(value(136, "tileY"), Value(208));
  EXPECT_EQ(numbers(value(159, "tileX")), (std::vector<double>{0, 0, 48, 48, 96, 144, 192, 192, 240, 240}));
  // The parentheses matter: this is ten entries of 400, one for each tileX, where braces would
  // make a list of two numbers.
  EXPECT_EQ(numbers(value(159, "tileY")), std::vector<double>(10, 400));
  EXPECT_EQ(value(159, "imgIndex"), Value(4));
  EXPECT_EQ(numbers(value(159, "autotilableHor")), (std::vector<double>{0, 2}));
  EXPECT_EQ(numbers(value(160, "tileX")),
            (std::vector<double>{0, 0, 0, 0, 32, 64, 96, 128, 160, 160, 160, 160}));
  EXPECT_EQ(value(160, "imgIndex"), Value(4));
  EXPECT_EQ(numbers(value(160, "autotilableVer")), (std::vector<double>{0, 4}));
  EXPECT_EQ(numbers(value(151, "autotilableVer")), (std::vector<double>{0, 1}));
  EXPECT_EQ(numbers(value(170, "autotilableHorVer")), (std::vector<double>{0, 4}));
  EXPECT_EQ(value(161, "tileX"), Value(192));
  EXPECT_EQ(value(162, "tileX"), Value(224));
  EXPECT_EQ(numbers(value(167, "tileX")), (std::vector<double>{192, 256}));
  EXPECT_EQ(numbers(value(168, "tileY")), (std::vector<double>{240, 256}));
  EXPECT_EQ(numbers(value(169, "tileY")), (std::vector<double>{272, 304}));
  EXPECT_EQ(numbers(value(156, "tileX")), (std::vector<double>{128, 80}));
  EXPECT_EQ(value(155, "tileX"), Value(64));
  EXPECT_EQ(numbers(value(164, "tileX")), (std::vector<double>{0, 48, 96, 144, 192, 240}));
  EXPECT_EQ(numbers(value(165, "tileY")), std::vector<double>(6, 352));
  // "tilesOnly" where the probes look at tiles only, references elsewhere.
  for (std::size_t i : {160, 161, 162, 167, 174, 184, 195})
    EXPECT_EQ(value(i, "placeConditionInfo"), Value("tilesOnly")) << i;
  // A reference is a pair whose second number is the slot, so the first one here points at slot
  // 135.
  for (std::size_t i : {140, 141, 142, 143, 159, 166})
    EXPECT_EQ(numbers(value(i, "placeConditionInfo").at(std::size_t{0})), (std::vector<double>{1, 135})) << i;
  EXPECT_TRUE(value(140, "placeCondition").isInt64());
  // The gear shaft family names itself in one order in both lists.
  for (std::size_t i = 170; i <= 173; ++i)
    for (const char* key : {"autotilableWithHorVer", "cantPlaceOverObjects"}) {
      const Value refs = value(i, key);
      // A fatal check, because the loop that follows reads four entries and would run past the end
      // of a shorter list.
      ASSERT_EQ(refs.arrayLength(), 4u);
      // Slot 173 comes before 172, so the order cannot be produced by counting up from 170.
      const double order[] = {170, 171, 173, 172};
      for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(numbers(refs.at(k)), (std::vector<double>{1, order[k]}));
    }
  EXPECT_EQ(numbers(value(160, "autotilableWithVer").at(std::size_t{1})), (std::vector<double>{1, 162}));
  EXPECT_EQ(value(135, "autotilableWith").arrayLength(), 6u);
  EXPECT_EQ(numbers(value(159, "autotilableHorTransitionInto").at(std::size_t{0})),
            (std::vector<double>{1, 135}));
  for (std::size_t i : {151, 152}) EXPECT_EQ(value(i, "cantPlaceOverObjects").arrayLength(), 2u) << i;
  for (std::size_t i : {135, 136, 137, 138, 139, 151}) EXPECT_EQ(value(i, "selectable"), Value(0)) << i;
}

}  // namespace
}  // namespace morvick
