// The six solid-tile tables: slots, IDs, key counts and key order; each
// table alone touches only its slots; the values easily written wrong; the
// lists that one run shares between records and those it keeps apart; values
// read from the tile size and depth at build time; composed descriptions.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "editor/catalogue/tables/table_fixture.h"
#include "editor/catalogue/tables/tile_table_rows.h"
#include "editor/catalogue/tables/tile_tables.h"

namespace morvick {
namespace {

using gm::Value;
using Rows = std::span<const tables::Record> (*)();

// One row per table under test: the build function, the records it is expected to store, and the
// inclusive range of slots it owns. Because last is inclusive, a table covers last - first + 1
// records, so Zezeziduz with 64 and 79 has 16. The test cases walk these rows instead of naming
// the builders one by one.
struct Table {
  const char* name;
  void (*build)();
  Rows rows;
  std::size_t first, last;
  bool sharesLists;  // whether its records hold a list that only a run of the table makes
};
// The ranges must join without gap or overlap from 0 to 120, because they cut kIDs and kKeyCounts
// into the part that belongs to each table. Vadudivi is the one row with false: its records keep
// every list to themselves, which the sharing test below checks by identity.
const Table kTables[] = {
    {"ZozazarOzerev", initTilesZozazarOzerev, tables::zozazarOzerevTileRecords, 0, 19, true},
    {"Vadudivi", initTilesVadudivi, tables::vadudiviTileRecords, 20, 38, false},
    {"Vazazidor", initTilesVazazidor, tables::vazazidorTileRecords, 39, 63, true},
    {"Zezeziduz", initTilesZezeziduz, tables::zezeziduzTileRecords, 64, 79, true},
    {"Revuraza", initTilesRevuraza, tables::revurazaTileRecords, 80, 102, true},
    {"Rovarorev", initTilesRovarorev, tables::rovarorevTileRecords, 103, 120, true},
};

// The position in this array is the tile's index, so an ID inserted in the middle moves every
// later one to a wrong slot. The number comments mark where the next table starts.
const char* const kIDs[] = {
    "BT_GRASS",
    "BT_GRASS_SLOPE_RIGHT",
    "BT_GRASS_SLOPE_LEFT",
    "BT_GRASS_SLOPE_UP_RIGHT",
    "BT_GRASS_SLOPE_UP_LEFT",
    "BT_GRASSSTL",
    "BT_GRASSSTT",
    "BT_GRASSSTB",
    "BT_GRASSRTL",
    "BT_GRASSRTS",
    "BT_DROPG",
    "BT_DROP",
    "BT_DROPB",
    "BT_TEMPLE",
    "BT_TEMPLE_SLOPE_RIGHT",
    "BT_TEMPLE_SLOPE_LEFT",
    "BT_TEMPLE_SLOPE_UP_RIGHT",
    "BT_TEMPLE_SLOPE_UP_LEFT",
    "BT_TANKF",
    "BT_TANKC",
    // 20
    "EC_CAVE",
    "EC_CAVE_SLOPE_RIGHT",
    "EC_CAVE_SLOPE_LEFT",
    "EC_CAVE_SLOPE_UP_RIGHT",
    "EC_CAVE_SLOPE_UP_Left",
    "EC_SOUND",
    "EC_SOUND_SLOPE_RIGHT",
    "EC_SOUND_SLOPE_LEFT",
    "EC_SOUND_SLOPE_UP_RIGHT",
    "EC_SOUND_SLOPE_UP_LEFT",
    "EC_CAVE_DROP",
    "EC_SOUND_DROP",
    "EC_CAVE_SPIKE",
    "EC_SOUND_SPIKE",
    "EC_BOOMBOX",
    "EC_GRAPHBOX",
    "EC_VOLUMEBAR",
    "EC_CYLINDER",
    "EC_VOLUMEBARL",
    // 39
    "CZ_TOWER",
    "CZ_TOWER_SLOPE_RIGHT",
    "CZ_TOWER_SLOPE_LEFT",
    "CZ_TOWER_SLOPE_UP_RIGHT",
    "CZ_TOWER_SLOPE_UP_LEFT",
    "CZ_MECH",
    "CZ_MECH_SLOPE_RIGHT",
    "CZ_MECH_SLOPE_LEFT",
    "CZ_MECH_SLOPE_UP_RIGHT",
    "CZ_MECH_SLOPE_UP_LEFT",
    "CZ_DROP_TOWER",
    "CZ_DROP_MECH",
    "CZ_TOWER_SPIKE",
    "CZ_MECH_SPIKE",
    "CZ_CYLINDER",
    "CZ_CYLINDERFLOOR",
    "CZ_CYLINDERCEILING",
    "CZ_CLOCK",
    "CZ_CLOCKFLOOR",
    "CZ_CLOCKCEILING",
    "CZ_HOURGLASS",
    "CZ_STONEBLOCKL",
    "CZ_STONEBLOCKS",
    "CZ_GLASSBLOCKL",
    "CZ_GLASSBLOCKS",
    // 64
    "HV_DARK",
    "HV_DARK_SLOPE_RIGHT",
    "HV_DARK_SLOPE_LEFT",
    "HV_DARK_SLOPE_UP_RIGHT",
    "HV_DARK_SLOPE_UP_LEFT",
    "HV_LIGHT",
    "HV_LIGHT_SLOPE_RIGHT",
    "HV_LIGHT_SLOPE_LEFT",
    "HV_LIGHT_SLOPE_UP_RIGHT",
    "HV_LIGHT_SLOPE_UP_LEFT",
    "HV_DROP_DARK",
    "HV_DROP_LIGHT",
    "HV_DARK_SPIKE",
    "HV_LIGHT_SPIKE",
    "HV_FANL",
    "HV_FANS",
    // 80
    "PN_STONE",
    "PN_STONE_SLOPE_RIGHT",
    "PN_STONE_SLOPE_LEFT",
    "PN_STONE_SLOPE_UP_RIGHT",
    "PN_STONE_SLOPE_UP_LEFT",
    "PN_METAL",
    "PN_METAL_SLOPE_RIGHT",
    "PN_METAL_SLOPE_LEFT",
    "PN_METAL_SLOPE_UP_RIGHT",
    "PN_METAL_SLOPE_UP_LEFT",
    "PN_DROP_STONE",
    "PN_DROP_METAL",
    "PN_STONE_SPIKE",
    "PN_METAL_SPIKE",
    "PN_ARCHL",
    "PN_ARCHR",
    "PN_STONEBLOCKL",
    "PN_STONEBLOCKS",
    "PN_METALBLOCKL",
    "PN_METALBLOCKS",
    "PN_PILLAR",
    "PN_PILLARF",
    "PN_PILLARC",
    // 103
    "DV_BLUE",
    "DV_BLUE_SLOPE_RIGHT",
    "DV_BLUE_SLOPE_LEFT",
    "DV_BLUE_SLOPE_UP_RIGHT",
    "DV_BLUE_SLOPE_UP_LEFT",
    "DV_GREEN",
    "DV_GREEN_SLOPE_RIGHT",
    "DV_GREEN_SLOPE_LEFT",
    "DV_GREEN_SLOPE_UP_RIGHT",
    "DV_GREEN_SLOPE_UP_LEFT",
    "DV_DROP_BLUE",
    "DV_DROP_GREEN",
    "DV_BLUE_SPIKE",
    "DV_GREEN_SPIKE",
    "DV_FCAPACITORL",
    "DV_FCAPACITORS",
    "DV_CCAPACITORL",
    "DV_CCAPACITORS",
};

// Keys per record, 0 to 120.
const int kKeyCounts[] = {
    18, 18, 18, 18, 18, 16, 15, 16, 14, 14, 18, 18, 18, 18, 18, 18, 18, 18, 15, 15,  // 0
    18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 19, 19, 15, 15, 15, 17, 14,      // 20
    18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 19, 19,                          // 39
    15, 15, 15, 15, 15, 17, 13, 16, 16, 14, 14,                                      // 53
    18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 19, 19, 15, 15,                  // 64
    18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 19, 19, 15, 15, 14, 14, 14, 14,  // 80
    16, 16, 16,                                                                      // 100
    18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 19, 19, 16, 16, 16, 16,          // 103
};
// orderOf cuts subspans out of both arrays, and a subspan past the end is undefined behaviour, so
// a missing entry has to stop the build here rather than show up as a strange test result.
static_assert(std::size(kIDs) == 121 && std::size(kKeyCounts) == 121);

class SolidTiles : public SolidTileTableTest {
 protected:
  // Checks one table's slots against its stretch of the two arrays and returns the order in which
  // its records are made. For Revuraza the stretch starts at 80 and is 102 - 80 + 1 = 23 entries
  // long.
  static std::vector<double> orderOf(const Table& t) {
    return expectSlots(t.first, std::span(kIDs).subspan(t.first, t.last - t.first + 1),
                       std::span(kKeyCounts).subspan(t.first, t.last - t.first + 1), t.rows());
  }
  // Identity tells whether two records hold the very same list. Two lists with equal contents
  // differ here, while gm::array_equals would accept them, so the sharing checks need both.
  static const void* listOf(std::size_t index, const char* key) { return value(index, key).identity(); }
  // A list of [0, index] references.
  static Value refs(std::initializer_list<double> indexes) {
    // Both halves of a pair are made as 64-bit integers, although the indexes arrive as doubles to
    // keep the calls short. refs({53}) gives [[0, 53]], where 0 is the number the tile category is
    // filled under.
    std::vector<Value> out;
    for (double i : indexes)
      out.push_back(Value::array({Value::int64(0), Value::int64(static_cast<std::int64_t>(i))}));
    return Value::array(std::move(out));
  }
};

// Runs the structural checks for every table: slots, IDs and key counts first, then the making
// order, then what the table does when it is built alone. The length is asserted before anything
// else, since the later checks index up to 120.
TEST_F(SolidTiles, SlotsIDsKeyCountsAndTheOrderOfTheirMaking) {
  ASSERT_EQ(assetCatalogue.tilePropertiesMap.arrayLength(), 121u);
  for (const Table& t : kTables) {
    SCOPED_TRACE(t.name);
    const std::vector<double> order = orderOf(t);
    if (t.first == 0) {
      // Made family by family; each lands at its fixed index all the same.
      EXPECT_EQ(order,
                (std::vector<double>{0, 1, 2, 3, 4, 13, 14, 15, 16, 17, 10, 11, 12, 5, 6, 7, 8, 9, 18, 19}));
    } else {
      // The other five tables list their records in ascending index, so the expected order is
      // simply the slot range.
      EXPECT_EQ(order, range(static_cast<double>(t.first), static_cast<double>(t.last)));
    }
    expectTheTenKeysFirst(t.rows());
    // The last argument is true just for Vadudivi, the table whose records hold no list that a run
    // has to make.
    expectOwnSlotsInAnyOrder(t.build, t.rows(), t.first, t.last, !t.sharesLists);
  }
  // Letter for letter: one ID is in mixed case.
  EXPECT_EQ(value(24, "id"), Value("EC_CAVE_SLOPE_UP_Left"));
  // No translation is set for this name, so the text is the key behind two question marks. The key
  // ends in a regular "Left"; the mixed case belongs to the ID alone.
  EXPECT_EQ(value(24, "name"), Value("??ecCaveSlopeUpLeft"));
}

// Pins single values where a neighbour in the table has a similar one, and where a wrong number
// kind or an added key would look harmless. The expected values are written out here by hand, so a
// slip in the rows cannot confirm itself.
TEST_F(SolidTiles, ValuesEasilyWrittenWrong) {
  // Sheet pieces as lists or as single numbers.
  EXPECT_TRUE(gm::array_equals(value(49, "tileY"), Value::array({0, 0, 0, 0, 0, 0})));
  EXPECT_EQ(value(58, "tileX"), Value(240));
  EXPECT_EQ(value(58, "tileY"), Value(64));
  EXPECT_FALSE(value(58, "tileX").isArray());
  EXPECT_EQ(value(60, "tileX"), Value(320));
  EXPECT_EQ(value(61, "tileY"), Value(368));
  EXPECT_EQ(value(7, "tileX"), Value(832));
  EXPECT_EQ(value(7, "tileY"), Value(144));
  // Place conditions are 64-bit integers, 0 included, with the tiles-only probes where the tables say.
  const std::pair<std::size_t, double> conditions[] = {
      {5, 21},  {6, 18},  {7, 21},  {8, 21},  {9, 21},  {18, 20},  {19, 31},  {38, 36},  {54, 21}, {55, 32},
      {57, 21}, {58, 31}, {78, 21}, {94, 29}, {95, 28}, {101, 21}, {102, 32}, {117, 20}, {119, 31}};
  for (const auto& [index, code] : conditions) {
    SCOPED_TRACE(index);
    // The kind needs its own check: the expected code below is built from a double and still
    // compares equal to the stored 64-bit integer, so equality alone would let a plain number
    // through.
    EXPECT_TRUE(value(index, "placeCondition").isInt64());
    EXPECT_EQ(value(index, "placeCondition"), Value(code));
  }
  // The spikes sit at the 13th and 14th slot of every table except the first, which has none: 20 +
  // 12 = 32 and 33, 39 + 12 = 51 and 52, and so on.
  for (std::size_t spike : {32, 33, 51, 52, 76, 77, 92, 93, 115, 116}) {
    SCOPED_TRACE(spike);
    // Presence is asserted first so that the 0 below is known to be a stored 0 and not the result
    // of a key that is missing.
    ASSERT_TRUE(recordHas(tile(spike), "placeCondition"));
    EXPECT_TRUE(value(spike, "placeCondition").isInt64());
    EXPECT_EQ(value(spike, "placeCondition"), Value(0));
    EXPECT_EQ(value(spike, "placeConditionInfo"), Value("tilesOnly"));
    EXPECT_EQ(value(spike, "angleToSolid"), Value(270));
    EXPECT_EQ(value(spike, "collisionType"), Value("h"));
  }
  // These six do have a place condition, checked above, but no info text beside it. They are the
  // exceptions among the records with a nonzero condition in this table.
  for (std::size_t i : {5, 6, 7, 8, 9, 38}) EXPECT_FALSE(recordHas(tile(i), "placeConditionInfo")) << i;
  // A dash is an absent key, not a 0.
  const std::pair<std::size_t, std::vector<const char*>> absent[] = {
      {0, {"tileX", "tileY", "addEntryForEachTile", "autotileSurrounding"}},
      {1, {"spritePreview", "allowBrush", "autotilable", "autotilableWith"}},
      {6, {"collisionType", "selectable", "cantPlaceOverObjects"}},
      {8, {"tileX", "tileY"}},
      {10, {"placeCondition", "angleToSolid", "autotilable"}},
      {20, {"cantPlaceOverObjects"}},
      {32,
       {"selectable", "cantPlaceOverCategories", "autotilableHor", "spritePreview", "addEntryForEachTile"}},
      {37, {"allowBrush", "type"}},
      {38, {"typeAllowRandom", "allowBrush", "placeConditionInfo"}},
      {39, {"cantPlaceOverCategories"}},
      {51, {"selectable", "cantPlaceOverObjects", "autotilableHor"}},
      {53, {"selectable", "allowBrush", "tileX", "tileY", "placeCondition"}},
      {54, {"autotilableVer", "cantPlaceOverObjects"}},
      {59, {"cantPlaceOverObjects", "selectable", "spritePreview"}},
      {60, {"placeCondition", "selectable"}},
      {76, {"selectable", "cantPlaceOverObjects"}},
      {78, {"tileX", "tileY", "selectable", "cantPlaceOverObjects"}},
      {101, {"selectable", "autotilableVer"}},
      {115, {"selectable", "cantPlaceOverObjects"}},
      {117,
       {"selectable", "cantPlaceOverObjects", "spritePreview", "typeAllowRandom", "tileX", "autotilable"}},
  };
  for (const auto& [index, keys] : absent)
    for (const char* key : keys) EXPECT_FALSE(recordHas(tile(index), key)) << index << " " << key;
  // Whole numbers where the tables say so, plain numbers elsewhere.
  EXPECT_TRUE(value(20, "cantPlaceOverCategories").at(std::size_t{0}).isInt64());
  // The inner at(1) is the index half of the first [0, index] pair. The pairs are whole numbers,
  // while lists such as autotilableVer below hold plain ones.
  EXPECT_TRUE(value(0, "autotilableWith").at(std::size_t{0}).at(std::size_t{1}).isInt64());
  EXPECT_TRUE(value(0, "tileLookup").isReal());
  EXPECT_TRUE(value(37, "autotilableVer").at(std::size_t{1}).isReal());
  // Variants: [label, icon sprite, icon frame, sprite, frame], frame k at entry k.
  const std::tuple<std::size_t, std::size_t, double, double> variants[] = {
      {34, 2, 124, 115},  {35, 2, 125, 116},  {36, 6, 126, 117},  {38, 2, 127, 121},
      {117, 6, 342, 477}, {118, 4, 222, 389}, {119, 6, 187, 890}, {120, 4, 565, 474}};
  // For tile 34 the second entry, k = 1, must read [label, 124, 1, 115, 1]: the icon frame and the
  // sprite frame both follow the position, so a swapped or skipped variant fails.
  for (const auto& [index, count, icon, sprite] : variants) {
    SCOPED_TRACE(index);
    const Value types = value(index, "type");
    ASSERT_EQ(types.arrayLength(), count);
    for (std::size_t k = 0; k < count; ++k) {
      const Value entry = types.at(k);
      // The label is compared with itself further down, so that comparison covers the four numbers
      // and the loop only asks that the label is a string. Two labels are checked by text after
      // the loop.
      ASSERT_EQ(entry.arrayLength(), 5u);
      EXPECT_TRUE(entry.at(std::size_t{0}).isString());
      EXPECT_TRUE(
          gm::array_equals(entry, Value::array({entry.at(std::size_t{0}), icon, static_cast<double>(k),
                                                sprite, static_cast<double>(k)})));
    }
  }
  EXPECT_EQ(variant(34, 1).at(std::size_t{0}), Value("??closed"));
  EXPECT_EQ(variant(120, 3).at(std::size_t{0}), Value("??dvCeilingCapacitorSmallType4"));
}

// Sharing is part of what a build promises, so this test looks at list identity as well as
// contents. Note that the holders and the entries differ: spikes 51 and 52 are listed for the
// tower and mech tiles but hold no such list themselves.
TEST_F(SolidTiles, ListsOneRunSharesAndThoseItKeepsApart) {
  // Each shared list: its holders, its references in order.
  const std::tuple<std::vector<std::size_t>, Value> shared[] = {
      {{0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17},
       refs({0, 1, 2, 3, 4, 13, 14, 15, 16, 17, 10, 11, 12})},
      {{39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50},
       refs({39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52})},
      {{60, 61, 62, 63}, refs({60, 61, 62, 63})},
      {{64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75},
       refs({64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77})},
      {{80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91},
       refs({80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93})},
      {{96, 97, 98, 99}, refs({96, 97, 98, 99})},
      {{103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114},
       refs({103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114})},
  };
  std::set<const void*> lists;
  for (const auto& [holders, expected] : shared) {
    SCOPED_TRACE(holders.front());
    // Comparing the contents once per group is enough, because the loop below shows that the other
    // holders have the same list object.
    EXPECT_TRUE(gm::array_equals(value(holders.front(), "cantPlaceOverObjects"), expected));
    for (std::size_t i : holders)
      EXPECT_EQ(listOf(i, "cantPlaceOverObjects"), listOf(holders.front(), "cantPlaceOverObjects")) << i;
    // The insertion fails if an earlier group already put this list in the set, so the seven
    // groups are proven to hold seven different lists.
    EXPECT_TRUE(lists.insert(listOf(holders.front(), "cantPlaceOverObjects")).second);
  }
  // The stones, roots and tanks hold no list.
  for (std::size_t i : {5, 6, 7, 8, 9, 18, 19}) EXPECT_FALSE(recordHas(tile(i), "cantPlaceOverObjects")) << i;
  // Lists of their own: every list of a Vadudivi record, the cylinders' and clocks' and the pillars'.
  std::set<const void*> own;
  for (std::size_t i = 20; i <= 38; ++i)
    for (const char* key : {"cantPlaceOverCategories", "autotilableWith", "autotileSurrounding", "tileX",
                            "tileY", "autotilableHor", "cantPlaceOverObjects", "type"})
      if (value(i, key).isArray()) {
        // One set covers all nineteen records and all eight keys, so a list reused between two
        // records, or between two keys of one record, is caught either way. Values that are not
        // lists are passed over by the condition above.
        EXPECT_TRUE(own.insert(listOf(i, key)).second) << i << " " << key;
      }
  EXPECT_TRUE(gm::array_equals(value(53, "cantPlaceOverObjects"), refs({53})));
  EXPECT_TRUE(gm::array_equals(value(56, "cantPlaceOverObjects"), refs({56})));
  // The three pillar pieces carry the same three references in two keys each. Contents must match,
  // yet the two lists within a record must be different objects, and so must those of different
  // pieces.
  for (std::size_t i = 100; i <= 102; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(gm::array_equals(value(i, "cantPlaceOverObjects"), refs({100, 101, 102})));
    EXPECT_TRUE(gm::array_equals(value(i, "autotilableWithVer"), refs({100, 101, 102})));
    EXPECT_NE(listOf(i, "cantPlaceOverObjects"), listOf(i, "autotilableWithVer"));
    // Tile 100 is the one the others are compared with; comparing it with itself would fail, hence
    // the start at 101.
    if (i > 100) {
      EXPECT_NE(listOf(i, "cantPlaceOverObjects"), listOf(100, "cantPlaceOverObjects"));
    }
  }
  // A rebuild makes new lists; the records of the last build hold them alone.
  const void* before = listOf(0, "cantPlaceOverObjects");
  initCategories();
  EXPECT_NE(listOf(0, "cantPlaceOverObjects"), before);
  EXPECT_EQ(listOf(0, "cantPlaceOverObjects"), listOf(12, "cantPlaceOverObjects"));
}

// Builds the catalogue under four combinations of tile size and tile depth and checks that offsets
// scale and depths shift with them. The globals have to be set before initCategories, since the
// records take them at that moment.
TEST_F(SolidTiles, OffsetsAndDepthsTakeTheGlobalsOfTheBuild) {
  // index, offsets in tiles, depth below the tile layer (or a fixed depth).
  struct Case {
    std::size_t index;
    double x, y;
    double depth;
    // Tells the two readings of depth apart: true means the number is the depth itself, false
    // means it is added to the tile depth of the build.
    bool fixed;
  };
  const Case cases[] = {{0, 0, -1, 0, false},     {5, -2, -2, -1, false},   {6, -1, -1, -1, false},
                        {18, -1, -5, -2, false},  {32, 0, -1, -1, false},   {34, -1, -4, 500, true},
                        {36, 0, -4, 500, true},   {38, -1, -3, 499, true},  {54, -1, -2, 500, true},
                        {58, -1, -1, 500, true},  {60, -1, -4, 600, true},  {78, -1, -4, 500, true},
                        {94, -2, -4, -1, false},  {96, -1, -4, -2, false},  {101, -1, -2, -3, false},
                        {117, -1, -5, -2, false}, {118, -1, -3, -2, false}, {120, -1, -3, -2, false}};
  for (const double size : {16.0, 20.0}) {
    // Two depths are needed: at 500 a fixed 500 and a relative 0 give the same number, and at 1000
    // they part.
    for (const double depth : {1000.0, 500.0}) {
      assetCatalogue.tileWidth = assetCatalogue.tileHeight = size;
      assetCatalogue.tileDepth = depth;
      initCategories();
      for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " at " + std::to_string(int(size)) + "/" +
                     std::to_string(int(depth)));
        EXPECT_EQ(value(c.index, "maskOriginXOffset"), Value(c.x * size));
        EXPECT_EQ(value(c.index, "maskOriginYOffset"), Value(c.y * size));
        // Tile 94 at size 20 and depth 500 gives -40, -80 and 499; tile 34 keeps depth 500 in all
        // four builds.
        EXPECT_EQ(value(c.index, "depth"), Value(c.fixed ? c.depth : depth + c.depth));
      }
    }
  }
  // With the builder's globals; a later change reaches no built record.
  assetCatalogue.tileWidth = assetCatalogue.tileHeight = 16;
  assetCatalogue.tileDepth = 1000;
  initCategories();
  // The change comes after the build on purpose. If a record looked at the globals when read, tile
  // 18 would now show -20 and 8 instead of the -80 and 998 expected below.
  assetCatalogue.tileDepth = 10;
  assetCatalogue.tileHeight = 4;
  EXPECT_EQ(value(18, "maskOriginXOffset"), Value(-16));
  EXPECT_EQ(value(18, "maskOriginYOffset"), Value(-80));
  EXPECT_EQ(value(18, "depth"), Value(998));
  // Puts back the values the records were built with, because assetCatalogue is shared and
  // outlives this test case.
  assetCatalogue.tileHeight = 16;
  assetCatalogue.tileDepth = 1000;
}

// Sets short texts, rebuilds, and reads the composed results. The underscore for "space" makes the
// joint between two texts visible. The translations are in place before the lookups and the
// catalogue are built, because a description is composed from them.
TEST_F(SolidTiles, DescriptionsAreTheTextsOfTheirCodes) {
  translate("assetDescSolid", "Solid.");
  translate("assetDescAutotiles", "Fits.");
  translate("assetDescInFloor", "In floors.");
  translate("assetDescUseCZCylinder", "With cylinders.");
  translate("space", "_");
  initAssetDescriptionLookups();
  initCategories();
  EXPECT_EQ(value(53, "description"), Value("Solid._Fits."));
  EXPECT_EQ(value(54, "description"), Value("In floors._With cylinders."));
  // A single code gives its text without a joiner before or after it.
  EXPECT_EQ(value(59, "description"), Value("Solid."));
  // The third text was not translated above, so it appears as its key behind two question marks
  // and is still joined like the others.
  EXPECT_EQ(value(37, "description"), Value("Solid._Fits._??assetDescUseECSound"));
}

}  // namespace
}  // namespace morvick
