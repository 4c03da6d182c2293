/*
 * Builds the asset catalogue for chosen themes, phases and settings and checks what comes out for
 * the background and foreground tiles: palettes, lookups, placement functions, offsets, depths and
 * texts. The inputs are globals that are read while the catalogue is built, so a test sets them
 * first, calls initCategories and only then reads the records. A changed input shows only after
 * another build, and the tests put back flags such as debug because later builds read them too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "editor/catalogue/asset_ids.h"
#include "editor/catalogue/category_letters.h"
#include "editor/catalogue/tables/bgfg_tables.h"
#include "editor/catalogue/tables/table_fixture.h"

namespace morvick {
namespace {

using gm::Value;

class BGFGTiles : public BGFGTableTest {
 protected:
  static std::string id(std::size_t index) { return value(index, "id").asString(); }
};

TEST_F(BGFGTiles, PalettesFollowThemePhaseAndDebugMode) {
  // The background palettes' sizes in theme order, without boss or lab pieces.
  const std::vector<double> baseSizes = {36, 45, 59, 28, 29, 40};
  struct Case {
    double theme;
    const char* phase;
    bool debugMode;
    std::size_t size;
    std::vector<double> tail;  // the palette's last entries
  };
  // Each size is the base plus what is added: theme 0 has 36 + 21 = 57 in the boss phase, theme 1
  // has 45 + 17 = 62, and theme 3 has 28 + 11 = 39 in debug mode. Themes 3 and 5 have no boss
  // pieces and keep 28 and 40. In the last case debug mode does not change the chosen palette, as
  // the lab's pieces go to theme 3.
  const Case cases[] = {
      {0, "OPEN", false, 36, {10, 11}},
      {0, "BOSS", false, 57, range(40, 60)},
      {1, "BOSS", false, 62, range(107, 123)},
      {2, "BOSS", false, 60, {196}},
      {3, "BOSS", false, 28, {224}},
      {4, "BOSS", false, 43, range(255, 268)},
      {5, "BOSS", false, 40, {288, 289, 281, 282}},
      {3, "OPEN", true, 39, range(124, 134)},
      {0, "BOSS", true, 57, range(40, 60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.theme)) + " \"" + c.phase + "\"" + (c.debugMode ? " debug" : ""));
    // Flag, theme and phase all have to be set before the build, which decides then what to
    // append.
    debug = c.debugMode;
    choose(c.theme, c.phase);
    initCategories();
    const std::vector<double> bg = numbers(getCategoryAssetArray(1));
    ASSERT_EQ(bg.size(), c.size);
    EXPECT_EQ(std::vector<double>(bg.end() - static_cast<long>(c.tail.size()), bg.end()), c.tail);
    // The build selects the first entry of the chosen theme's palette.
    EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{1}), Value(bg.front()));
    ASSERT_EQ(assetCatalogue.themeBGTiles.arrayLength(), 6u);
    for (std::size_t t = 0; t < 6; ++t) {
      // Boss pieces go only to the chosen theme, the lab's to theme 3 whichever theme is chosen.
      // That is why index 3 has its own line: with theme 0 in debug mode it still grows from 28 to
      // 39.
      std::size_t expected = static_cast<double>(t) == c.theme ? c.size : baseSizes[t];
      if (t == 3 && c.debugMode) expected = 39;
      EXPECT_EQ(assetCatalogue.themeBGTiles.at(t).arrayLength(), expected) << t;
      // Within a theme no index occurs twice, over both palettes.
      std::vector<double> all = numbers(assetCatalogue.themeBGTiles.at(t));
      for (double i : numbers(assetCatalogue.themeFGTiles.at(t))) all.push_back(i);
      // A set drops duplicates, so equal sizes mean that no index occurs twice.
      EXPECT_EQ(std::set<double>(all.begin(), all.end()).size(), all.size()) << t;
    }
    // Compared as doubles, an integer and a real entry would look the same, so the stored type is
    // checked apart. Theme 0 covers both a plain palette and one joined with its boss pieces.
    for (const Value& v : assetCatalogue.themeBGTiles.at(std::size_t{0}).elements()) EXPECT_TRUE(v.isInt64());
  }
  debug = false;
  choose(0, "OPEN");
  initCategories();
  EXPECT_EQ(numbers(getCategoryAssetArray(1)).front(), 23);
  const std::vector<double> temple = numbers(assetCatalogue.themeBGTiles.at(std::size_t{0}));
  EXPECT_EQ((std::vector<double>(temple.begin(), temple.begin() + 3)), (std::vector<double>{23, 22, 21}));
  // This flag turns the same query from the background palette to the foreground one. It lives in
  // the shared catalogue, so it is set back straight after.
  assetCatalogue.selectedForegroundTiles = true;
  EXPECT_EQ(numbers(getCategoryAssetArray(1)), (std::vector<double>{7, 6}));
  assetCatalogue.selectedForegroundTiles = false;
  const std::vector<std::vector<double>> foreground = {{7, 6}, {71}, {158, 157}, {}, {254}, {}};
  for (std::size_t t = 0; t < 6; ++t)
    EXPECT_EQ(numbers(assetCatalogue.themeFGTiles.at(t)), foreground[t]) << t;
  // The temple's and the machine's palettes in full, and the temple's with
  // its boss set; the foreground palettes stay in the boss phase.
  const std::vector<double> templeBase = {23, 22, 21, 24, 25, 26, 27, 28, 29, 30, 31, 32,
                                          33, 4,  3,  18, 19, 20, 39, 0,  1,  2,  5,  8,
                                          9,  34, 35, 36, 37, 38, 15, 16, 14, 12, 10, 11};
  // The order is the one in which pieces are offered, and it is not sorted: 272 stands between 269
  // and 270. A comparison of sizes or sets would miss a swap.
  const std::vector<double> machine = {269, 272, 270, 271, 273, 283, 284, 285, 293, 294, 292, 276, 277, 290,
                                       291, 306, 308, 298, 299, 300, 301, 278, 279, 280, 296, 297, 295, 274,
                                       275, 302, 303, 304, 305, 307, 286, 287, 288, 289, 281, 282};
  std::vector<double> templeBoss = templeBase;
  for (double i : range(40, 60)) templeBoss.push_back(i);
  EXPECT_EQ(numbers(assetCatalogue.themeBGTiles.at(std::size_t{0})), templeBase);
  EXPECT_EQ(numbers(assetCatalogue.themeBGTiles.at(std::size_t{5})), machine);
  struct BossCase {
    double theme;
    std::size_t palette;
    std::vector<double> background, foreground;
  };
  // An empty background list means that the background is not compared in that case, not that it
  // should be empty; theme 4 is here for its foreground alone.
  const BossCase bossCases[] = {
      {0, 0, templeBoss, {7, 6}},
      {5, 5, machine, {}},
      {4, 4, {}, {254}},
  };
  for (const BossCase& c : bossCases) {
    SCOPED_TRACE(c.theme);
    choose(c.theme, "BOSS");
    initCategories();
    if (!c.background.empty()) {
      EXPECT_EQ(numbers(assetCatalogue.themeBGTiles.at(c.palette)), c.background);
    }
    EXPECT_EQ(numbers(assetCatalogue.themeFGTiles.at(c.palette)), c.foreground);
    assetCatalogue.selectedForegroundTiles = true;
    EXPECT_EQ(numbers(getCategoryAssetArray(1)), c.foreground);
    assetCatalogue.selectedForegroundTiles = false;
  }
  // Each theme's first background piece is its selection.
  const double first[] = {23, 61, 135, 197, 225, 269};
  for (int t = 0; t < 6; ++t) {
    choose(t, "BOSS");
    // Boss and lab pieces are both appended at the end, so even with both switched on the first
    // entry, and with it the selection, stays the same.
    debug = true;
    initCategories();
    EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{1}), Value(first[t])) << t;
  }
  debug = false;
  // Two builds in the boss phase hold each boss piece once.
  choose(0, "BOSS");
  initCategories();
  // The second build has to start from fresh arrays. If it appended to the first build's palette,
  // there would be 57 + 21 = 78 entries.
  initCategories();
  const std::vector<double> bg = numbers(getCategoryAssetArray(1));
  EXPECT_EQ(bg.size(), 57u);
  EXPECT_EQ(std::set<double>(bg.begin(), bg.end()).size(), 57u);
}

TEST_F(BGFGTiles, AThemeOrPhaseOutsideTheTablesReadsNothingPastThem) {
  // A chunk may name a theme without palettes (some with a boss phase of
  // their own) or a phase past the theme's list: the records and the ID map
  // are built as always, the palettes are empty and nothing is selected.
  for (std::size_t t = 6; t < themeCatalogue.phaseIDs.arrayLength(); ++t)
    choose(static_cast<double>(t), "BOSS");
  // 6 and 9 have a phase list but no palette, 10, -1 and 1e9 are outside the range whose phase
  // lists are read here, and 0.5 is a fraction.
  const double themes[] = {6, 9, 10, -1, 1e9, 0.5};
  for (double theme : themes) {
    SCOPED_TRACE(theme);
    themeCatalogue.selectedTheme = theme;
    // Themes 6 to 9 get the last phase of their own list, the others phase 0. A boss phase found
    // this way must still add nothing, as the table of boss pieces has slots 0 to 5 only.
    themeCatalogue.selectedPhase =
        theme >= 6 && theme < 10 ? themeCatalogue.phaseIDs.at(theme).arrayLength() - 1 : 0;
    initCategories();
    EXPECT_EQ(assetCatalogue.BGFGTilePropertiesMap.arrayLength(), 309u);
    EXPECT_EQ(gm::ds_map_size(assetCatalogue.BGFGTileIDMap), 309);
    // As an index 0.5 is cut to 0, so theme 0's palette is found and the checks for an empty one
    // do not apply.
    if (theme == 0.5) continue;  // read as theme 0
    EXPECT_EQ(getCategoryAssetArray(1).arrayLength(), 0u);
    EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{1}), Value(-4));
  }
  // With no phase word found, theme 0 keeps its 36 base pieces and gets no boss pieces, but its
  // palette is still offered.
  for (double phase : {-1.0, 99.0, 1e12}) {
    themeCatalogue.selectedTheme = 0;
    themeCatalogue.selectedPhase = phase;
    initCategories();
    EXPECT_EQ(getCategoryAssetArray(1).arrayLength(), 36u) << phase;
  }
}

TEST_F(BGFGTiles, TheLookupsByIndexAndByID) {
  EXPECT_EQ(assetCatalogue.BGFGTileCount, 309);
  ASSERT_EQ(assetCatalogue.BGFGTilePropertiesMap.arrayLength(), 309u);
  // The map is keyed by ID, so a size of 309 also shows that no two records share one: a repeated
  // ID would leave it smaller than the array.
  EXPECT_EQ(gm::ds_map_size(assetCatalogue.BGFGTileIDMap), 309);
  EXPECT_EQ(gm::ds_map_size(assetCatalogue.assetProperties.at(std::size_t{1}).asReal()), 309);
  // Many of these sit where one run of records ends and the next begins, such as 60 and 61 or 268
  // and 269, and at both ends, 0 and 308. A record missing or added in between would shift the
  // later ones.
  const std::pair<const char*, double> ids[] = {
      {"BT_STATUE", 0},
      {"BT_BRICKWALL", 23},
      {"LAB_ROOM_TOP", 124},
      {"DV_BWALLLENSE", 308},
      {"BT_CORNERPLATE", 13},
      {"BT_WALLARMOR", 17},
      {"LAB_DOOR", 131},
      {"LAB_SOUNDPLATES", 134},
      {"BT_BOSSBG_ROOFRIGHT", 60},
      {"EC_BGWALL", 61},
      {"CZ_BOSSBG", 196},
      {"HV_RAILSL", 224},
      {"PN_BOSSBG_FILLERFLOOR2", 268},
      {"DV_BGWALL", 269},
  };
  // Checks the way round: from ID to index, from index to record, and from the record back to its
  // ID.
  for (const auto& [name, index] : ids) {
    EXPECT_EQ(gm::ds_map_find_value(assetCatalogue.BGFGTileIDMap, name), Value(index)) << name;
    EXPECT_EQ(getAssetPropertiesMap(1, index), tile(static_cast<std::size_t>(index))) << name;
    EXPECT_EQ(value(static_cast<std::size_t>(index), "id"), Value(name));
  }
  // Neither the two unoffered temple pieces nor, outside debug mode, the lab's are in a palette.
  for (std::size_t t = 0; t < 6; ++t)
    for (const Value* palettes : {&assetCatalogue.themeBGTiles, &assetCatalogue.themeFGTiles})
      for (double i : numbers(palettes->at(t))) {
        EXPECT_NE(i, 13);
        EXPECT_NE(i, 17);
        EXPECT_FALSE(i >= 124 && i <= 134) << i;
      }
}

// The column is the left edge divided by 16 and cut towards zero: 31 is in column 1 and fails the
// even test, 47.9 is in column 2 and passes it. Three functions want an even column and one an odd
// column.
TEST_F(BGFGTiles, ThePlacementFunctionsTestTheLeftEdgesColumn) {
  using Check = double (*)(double, double, double, double);
  const Check even[] = {checkEvenColumnHexagonTwo, checkEvenColumnHexagonOne, checkEvenColumnWallLight};
  struct Case {
    double left;
    bool evenPasses, oddPasses;
  };
  std::vector<Case> cases = {{0, true, false},  {32, true, false},   {16, false, true},  {48, false, true},
                             {31, false, true}, {47.9, true, false}, {-32, true, false}, {-0.5, true, false}};
  // Left of zero the cut goes up towards zero, so -1 to -15 still count as column 0 and pass as
  // even. Rounding down would put them in column -1.
  for (double left = -1; left >= -15; --left) cases.push_back({left, true, false});
  // -16 to -31 are column -1, whose remainder by 2 is -1, neither 0 nor 1, so the even and the odd
  // test both fail. At -32 the remainder is 0 and the even test passes again.
  for (double left = -16; left >= -31; --left) cases.push_back({left, false, false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    // Right, top and bottom change nothing.
    for (const auto& [right, top, bottom] :
         {std::tuple{0.0, 0.0, 0.0}, std::tuple{c.left + 48, -32.0, 0.0}, std::tuple{-1e9, 1e9, 7.5}}) {
      for (Check f : even) EXPECT_EQ(f(c.left, right, top, bottom), c.evenPasses ? 1 : 0);
      EXPECT_EQ(checkOddColumnHexagonThree(c.left, right, top, bottom), c.oddPasses ? 1 : 0);
    }
  }
  // The records carry them as function values, new at every build.
  std::vector<const void*> before;
  // Keeps the identities of the function values before the rebuild, to compare with those made by
  // it.
  for (std::size_t i = 270; i <= 273; ++i) before.push_back(value(i, "placeConditionFunction").identity());
  initCategories();
  // Entry k belongs to record 270 + k, so record 271 holds the odd test. At left edge 0 every
  // result is the opposite, hence the 1 - expected below.
  const double expected[] = {0, 1, 0, 0};  // at left edge 16 only the odd one passes
  for (std::size_t i = 270; i <= 273; ++i) {
    const Value f = value(i, "placeConditionFunction");
    ASSERT_TRUE(f.isMethod()) << i;
    EXPECT_NE(f.identity(), before[i - 270]) << i;
    EXPECT_EQ(f(16.0, 64.0, -32.0, 0.0), Value(expected[i - 270])) << i;
    EXPECT_EQ(f(0.0, 48.0, -32.0, 0.0), Value(1 - expected[i - 270])) << i;
  }
}

TEST_F(BGFGTiles, OffsetsFromSpriteMetricsAreReadWhenTheTableRuns) {
  // Sprite metrics no mask would give, so that no constant passes.
  const auto writeSprites = [&](int extra) {
    std::filesystem::create_directories(program_ / "Sprites");
    std::ofstream table(program_ / "Sprites" / "sprites.txt", std::ios::binary);
    table << "232 1 80 120 " << 40 + extra << " " << 112 + extra << " spr232\n"
          << "233 6 48 118 0 " << 110 + extra << " spr233\n"
          << "234 6 48 117 0 " << 109 + extra << " spr234\n";
    // For these sprites the fourth number is the one used: 100 plus the sprite's own number, so
    // each sprite has a different value. Sprite 287 gets 387, and a boss piece using it must have
    // the Y offset -387.
    for (int s = 287; s <= 314; ++s) table << s << " 1 32 " << 100 + s + extra << " 0 0 spr" << s << "\n";
    // The file must be closed, and so fully written, before the metrics are read from it.
    table.close();
    // Drops the metrics already loaded; otherwise the build could go on using those from before
    // the file was written.
    gm::sprites::reset();
    initCategories();
  };
  const auto check = [&](int extra) {
    EXPECT_EQ(value(0, "maskOriginXOffset"), Value(-40 - extra));
    EXPECT_EQ(value(0, "maskOriginYOffset"), Value(-112 - extra));
    // Stays -16 whatever extra is: this offset is fixed, while the Y offset of the same record
    // follows the sprite.
    EXPECT_EQ(value(1, "maskOriginXOffset"), Value(-16));
    EXPECT_EQ(value(1, "maskOriginYOffset"), Value(-110 - extra));
    EXPECT_EQ(value(2, "maskOriginYOffset"), Value(-109 - extra));
    for (std::size_t i = 40; i <= 60; ++i)
      EXPECT_EQ(value(i, "maskOriginYOffset"), Value(-100 - value(i, "sprite").asReal() - extra)) << i;
  };
  writeSprites(0);
  check(0);
  // With every metric 5 larger, each offset that depends on one has to move by 5, so a value kept
  // from the first build would fail.
  writeSprites(5);
  check(5);
  EXPECT_EQ(value(40, "maskOriginXOffset"), Value(-96));
  // The metrics loaded from the made-up table must not stay for whatever reads sprites next.
  gm::sprites::reset();
}

TEST_F(BGFGTiles, OffsetsAndDepthsFollowTheTileSizeAndTheLayers) {
  struct Case {
    std::size_t index;
    double x, y;  // in tiles
    double depth;
  };
  // Offsets are counted in tiles, so record 12 with -1 and -6 gives -16 and -96 at tile size 16,
  // and -20 and -120 at 20. The depths do not depend on the tile size.
  const Case cases[] = {
      {12, -1, -6, 1050},  {14, -2, -5, 1050},    {23, 0, -1, 1100},     {24, -1, -2, 1100},
      {37, -1, -2, 997},   {38, -1, -2, 997},     {124, -24, -10, 1200}, {125, -24, -10, 1300},
      {126, 0, -1, 1300},  {127, -20, -13, 1200}, {128, -20, -13, 1199}, {129, -1, -4, 1090},
      {130, -3, -6, 1090}, {131, -2, -4, 1090},   {132, -1, -3, 996},    {133, -1, -2, 998},
      {134, 0, -1, 998},   {270, -1, -2, 1098},   {273, -1, -4, 1099},   {274, -1, -3, 989},
      {278, -2, -2, 999},  {308, -2, -4, 999},
  };
  for (const double size : {16.0, 20.0}) {
    // The second size shows that the offsets are computed from the tile size, since a pixel value
    // fixed for 16 would pass the first round and fail this one.
    assetCatalogue.tileWidth = assetCatalogue.tileHeight = size;
    assetCatalogue.bgTileDepth = 1100;
    initCategories();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.index) + " at tile size " + std::to_string(int(size)));
      EXPECT_EQ(value(c.index, "maskOriginXOffset"), Value(c.x * size));
      EXPECT_EQ(value(c.index, "maskOriginYOffset"), Value(c.y * size));
      EXPECT_EQ(value(c.index, "depth"), Value(c.depth));
    }
  }
  // Depths relative to a layer move with it; literal ones stay.
  assetCatalogue.bgTileDepth = 1200;
  initCategories();
  // Record 23 moves with the background layer from 1100 to 1200. Record 24 had the same depth
  // before but stays at 1100, so only a moved layer tells the two apart.
  EXPECT_EQ(value(23, "depth"), Value(1200));
  EXPECT_EQ(value(24, "depth"), Value(1100));
  EXPECT_EQ(value(269, "depth"), Value(1200));
  assetCatalogue.bgTileDepth = 1100;
}

TEST_F(BGFGTiles, ValuesEasilyTypedWrong) {
  // The third entry of the type list is itself a list: a name followed by four numbers. The name
  // has no text in this test and shows as its key after two question marks.
  const Value variant = value(289, "type").at(std::size_t{2});
  ASSERT_EQ(variant.arrayLength(), 5u);
  EXPECT_EQ(variant.at(std::size_t{0}), Value("??dvSmallCapacitorType3"));
  EXPECT_EQ(numbers(Value::array({variant.at(std::size_t{1}), variant.at(std::size_t{2}),
                                  variant.at(std::size_t{3}), variant.at(std::size_t{4})})),
            (std::vector<double>{181, 2, 495, 2}));
  // Two lists with the same four references, each its own.
  const Value family = value(298, "autotilableWithHorVer"), overlap = value(298, "cantPlaceOverObjects");
  // Equal content but separate arrays, down to the pairs inside, so that a change to one list
  // cannot reach the other. Each pair is a category and an index: category 1 with 298, 299, 300
  // and 301.
  EXPECT_TRUE(gm::array_equals(family, overlap));
  EXPECT_NE(family.identity(), overlap.identity());
  ASSERT_EQ(family.arrayLength(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(numbers(family.at(k)), (std::vector<double>{1, 298 + static_cast<double>(k)}));
    EXPECT_NE(family.at(k).identity(), overlap.at(k).identity());
  }
  EXPECT_EQ(value(281, "maskOriginXOffset"), Value(-32));
  EXPECT_EQ(value(281, "maskOriginYOffset"), Value(-112));
  EXPECT_EQ(value(281, "depth"), Value(980));
  EXPECT_EQ(value(291, "depth"), Value(1001));
  EXPECT_EQ(value(269, "depth"), Value(1100));
  EXPECT_FALSE(recordHas(tile(24), "tileLookup"));
  EXPECT_EQ(value(24, "depth"), Value(1100));
  EXPECT_EQ(numbers(value(7, "tileX")), (std::vector<double>{752, 768, 784, 800, 816, 832}));
  // Six copies of 432: the X values step by 16 while the row stays the same.
  EXPECT_EQ(numbers(value(7, "tileY")), std::vector<double>(6, 432));
  // Here tileX is a list of lists, and this reads the second one.
  EXPECT_EQ(numbers(value(17, "tileX").at(std::size_t{1})), (std::vector<double>{448, 464, 480}));
  EXPECT_EQ(numbers(value(37, "tileX")), (std::vector<double>{160, 160, 160, 32, 64, 96, 0, 0, 0}));
  EXPECT_EQ(value(37, "imgIndex"), Value(4));
  EXPECT_EQ(numbers(value(289, "tileX")), (std::vector<double>{128, 160, 192, 224}));
  EXPECT_EQ(value(274, "placeConditionInfo"), Value("tilesOnly"));
  EXPECT_EQ(value(126, "tileY"), Value(240));
  EXPECT_EQ(value(125, "tileY"), Value(400));
  // The condition has to be stored as an integer; a real of the same value would pass a plain
  // comparison.
  EXPECT_TRUE(value(270, "placeCondition").isInt64());
  // Absent keys are absent, not 0.
  for (const char* key : {"allowBrush", "placeCondition", "typeAllowRandom"})
    EXPECT_FALSE(recordHas(tile(288), key));
  EXPECT_FALSE(recordHas(tile(287), "placeCondition"));
  EXPECT_FALSE(recordHas(tile(286), "allowBrush"));
  // How many keys each record holds.
  const std::pair<std::size_t, int> keyCounts[] = {
      {12, 12},  {14, 15},  {23, 18},  {24, 13},  {37, 17},  {38, 16},  {0, 12},   {5, 16},
      {7, 17},   {13, 16},  {17, 17},  {15, 16},  {20, 15},  {25, 18},  {29, 16},  {32, 12},
      {36, 14},  {40, 13},  {41, 11},  {124, 13}, {126, 15}, {127, 11}, {132, 14}, {269, 18},
      {289, 17}, {298, 16}, {300, 15}, {61, 18},  {268, 14},
  };
  for (const auto& [index, keys] : keyCounts) EXPECT_EQ(gm::ds_map_size(tile(index)), keys) << index;
}

TEST_F(BGFGTiles, FixedTextsInEveryLanguageAndCategoryLetters) {
  gm::ds_map_add(textState.strings, "btStatue", "Statue");
  // These two entries are bait: fixed texts are stored as written, so if the build looked them up
  // as keys, the planted text would show instead.
  gm::ds_map_add(textState.strings, "N/A", "not a key");
  gm::ds_map_add(textState.strings, "Top-left LEDs", "not a key either");
  initCategories();
  EXPECT_EQ(value(0, "name"), Value("Statue"));
  EXPECT_EQ(value(41, "name"), Value("Top-left LEDs"));
  EXPECT_EQ(value(41, "description"), Value("Place on top of top-left piece to make it animate"));
  EXPECT_EQ(value(40, "description"), Value("N/A"));
  EXPECT_EQ(value(124, "name"), Value("Room (top)"));
  EXPECT_EQ(value(130, "name"), Value("Flat's computers"));
  EXPECT_EQ(value(124, "description"), Value("N/A"));
  // A key without a text appears as the key itself after two question marks, which also tells
  // looked-up names from fixed ones.
  EXPECT_EQ(value(132, "name"), Value("??ecCeilingCables"));
  EXPECT_EQ(value(132, "description"), Value("??ecCeilingCablesDesc"));
  // A composed description joins the texts of its codes with the space text.
  gm::ds_map_add(textState.strings, "assetDescDeco", "Deco.");
  gm::ds_map_add(textState.strings, "assetDescUseBGTileset", "On the wall.");
  // The description lookups have to be rebuilt after the texts are added and before the records
  // are, or the records would be composed without the new texts.
  initAssetDescriptionLookups();
  initCategories();
  EXPECT_EQ(value(270, "description"), Value("Deco. On the wall."));
  for (std::size_t i = 269; i <= 308; ++i) {
    // In this table the letter is b for records 269 to 273 and for 291, which lies outside that
    // run. Their depths are above 1000, as 291 has 1001, while 308 has 999 and gets m.
    const bool back = (i >= 269 && i <= 273) || i == 291;
    EXPECT_EQ(getCategoryString(1, tile(i)), Value(back ? "b" : "m")) << i;
  }
  EXPECT_EQ(getCategoryString(1, tile(125)), Value("b"));
  EXPECT_EQ(getCategoryString(1, tile(132)), Value("m"));
  // Record 57 gives the third letter, which does not occur among records 269 to 308.
  EXPECT_EQ(getCategoryString(1, tile(57)), Value("f"));
}

}  // namespace
}  // namespace morvick
