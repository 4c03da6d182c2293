// The cave's background and foreground table: its slots and IDs, the rules its
// offsets, depths and letters follow over all 63 records, its palettes, its
// texts and the values that are easily typed wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "editor/catalogue/category_letters.h"
#include "editor/catalogue/tables/bgfg_table_rows.h"
#include "editor/catalogue/tables/bgfg_tables.h"
#include "editor/catalogue/tables/record_table.h"
#include "editor/catalogue/tables/table_fixture.h"

namespace morvick {
namespace {

using gm::Value;

// Runs the catalogue build and compares the stored records of slots 61 to 123 with values written
// out here or worked out from a rule. The source rows come from tables::vadudiviRecords(), while
// value, text, variant and tile read what the build stored. Tile size, layer depths, translations
// and the chosen phase flow into the records during the build, so a test sets them first, calls
// initCategories, and only then looks. Both ends are inclusive, which makes 63 records.
constexpr std::size_t kFirst = 61, kLast = 123;

// Entry n belongs to slot 61 + n: EC_SPEAKER is entry 11 and so slot 72. Adding or dropping an
// entry shifts all later ones against their slots and their key counts.
const char* const kIDs[] = {
    "EC_BGWALL",
    "EC_BGWALL_SLOPE_RIGHT",
    "EC_BGWALL_SLOPE_LEFT",
    "EC_BGWALL_SLOPE_UP_RIGHT",
    "EC_BGWALL_SLOPE_UP_LEFT",
    "EC_CRYSTALS",
    "EC_CRYSTALM",
    "EC_CRYSTALL",
    "EC_CRYSTALCS",
    "EC_CRYSTALCM",
    "EC_CRYSTALFG",
    "EC_SPEAKER",
    "EC_RAILS",
    "EC_RAILM",
    "EC_RAILSL",
    "EC_BGWALLGEMS",
    "EC_BGWALLCONNL",
    "EC_BGWALLCONNS",
    "EC_BGWALLCRYSTALUP",
    "EC_BGWALLCRYSTALDOWN",
    "EC_BGWALLDETAIL",
    "EC_BGWALLPLATE",
    "EC_CRYSTALCRACKFL",
    "EC_CRYSTALCRACKFB",
    "EC_CRYSTALCRACKFF",
    "EC_CRYSTALCRACKC",
    "EC_CRYSTALCRACKWL",
    "EC_CRYSTALCRACKWR",
    "EC_ROCKSFB",
    "EC_ROCKSFF",
    "EC_ROCKSC",
    "EC_ROCKSWL",
    "EC_ROCKSWR",
    "EC_CAVEPLATEL",
    "EC_CAVEPLATES",
    "EC_SOUNDFLOORDETAILL",
    "EC_SOUNDFLOORDETAILS",
    "EC_SOUNDWALLDETAILL",
    "EC_SOUNDWALLDETAILR",
    "EC_CCABLES",
    "EC_SOUNDPLATEL",
    "EC_SOUNDPLATES",
    "EC_LIGHTSTRIP",
    "EC_LIGHTSTRIPF",
    "EC_LIGHTSTRIPW",
    "EC_LIGHTSTRIPC",
    "EC_BOSSBG_TL",
    "EC_BOSSBG_CFILLER1",
    "EC_BOSSBG_CFILLER2",
    "EC_BOSSBG_TR",
    "EC_BOSSBG_LFILLER1",
    "EC_BOSSBG_LFILLER2",
    "EC_BOSSBG_RFILLER1",
    "EC_BOSSBG_RFILLER2",
    "EC_BOSSBG_BLT",
    "EC_BOSSBG_BLB",
    "EC_BOSSBG_FFILLER1T",
    "EC_BOSSBG_FFILLER1B",
    "EC_BOSSBG_FFILLER2T",
    "EC_BOSSBG_FFILLER2B",
    "EC_BOSSBG_BRT",
    "EC_BOSSBG_BRB",
    "EC_BGWALLINVIS",
};

// Keys per record, 61 to 123.
const int kKeyCounts[] = {18, 17, 17, 17, 17, 15, 15, 15, 15, 15, 15, 17, 13, 12, 12, 16, 13, 13, 14, 14, 16,
                          16, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 14, 17, 15, 15, 15, 15, 15,
                          16, 14, 15, 14, 11, 11, 11, 11, 13, 11, 13, 11, 11, 11, 11, 11, 11, 11, 11, 11, 18};

// Indexed by slot minus 107, so slot 113 takes entry 6, "Right filler (1)". Slot 123 has a text of
// its own and is not in this list.
const char* const kBossRoomNames[] = {
    "Top-left",
    "Ceiling filler (1)",
    "Ceiling filler (2)",
    "Top-right",
    "Left filler (1)",
    "Left filler (2)",
    "Right filler (1)",
    "Right filler (2)",
    "Bottom-left (top)",
    "Bottom-left (bottom)",
    "Floor filler 1 (top)",
    "Floor filler 1 (bottom)",
    "Floor filler 2 (top)",
    "Floor filler 2 (bottom)",
    "Bottom-right (top)",
    "Bottom-right (bottom)",
};

// Each record's depth: relative to one of the two layers, or a plain number.
enum class Layer { Tiles, Background, None };
// Keeps a depth as a rule instead of a number, so that it can be checked under several layer
// depths: {Tiles, -4} is 996 when tileDepth is 1000 and 496 when it is 500.
struct Depth {
  Layer layer;
  // An offset from the layer's depth, or the whole depth when the layer is None.
  double n;
};
// Finds the rule of a slot by trying groups that do not overlap, so their order has no effect on
// the result. Only the default at the end depends on all the others having been tried.
Depth depthForm(std::size_t i) {
  const auto in = [i](std::initializer_list<std::size_t> set) {
    for (std::size_t k : set)
      if (k == i) return true;
    return false;
  };
  // Both ends count: between(61, 65) covers five slots.
  const auto between = [i](std::size_t a, std::size_t b) { return i >= a && i <= b; };
  if (between(61, 65) || i == 123) return {Layer::Background, 0};
  if (between(66, 70) || i == 72) return {Layer::None, 100};
  if (i == 71) return {Layer::None, -100};
  if (between(73, 75)) return {Layer::None, 1010};
  if (in({79, 80})) return {Layer::Background, -1};
  if (in({76, 82})) return {Layer::Background, -2};
  if (i == 81) return {Layer::Background, -3};
  // 94, 95 and 100 are left out of these runs because they have offsets of their own below, -2 and
  // -4.
  if (between(83, 93) || between(96, 99)) return {Layer::Tiles, -1};
  if (in({77, 78, 94, 95, 101, 102})) return {Layer::Tiles, -2};
  if (between(103, 106)) return {Layer::Tiles, -3};
  if (i == 100) return {Layer::Tiles, -4};
  if (i == 116) return {Layer::Background, 50};
  if (in({118, 120, 122})) return {Layer::Background, 10};
  // Reached by 107 to 115, 117, 119 and 121, which get 1200 at a background depth of 1100. A slot
  // forgotten in the groups above would land here too and be held to the wrong rule.
  return {Layer::Background, 100};  // the rest of the boss room
}

using VadudiviTiles = BGFGTableTest;

// Checks where the records go and in which order they are made, then that a repeated build leaves
// nothing behind.
TEST_F(VadudiviTiles, SlotsIDsAndTheOrderOfDefinition) {
  ASSERT_EQ(assetCatalogue.BGFGTilePropertiesMap.arrayLength(), 309u);
  // The wall end of the strips after the ceiling end, the foreground crystal after both.
  const std::vector<double> order = expectSlots(kFirst, kIDs, kKeyCounts, tables::vadudiviRecords());
  // The slots in order of creation: 61 to 70, 72 to 104, then 106, 105 and 71, then 107 to 123.
  // That is 10 + 33 + 3 + 17 = 63, so each slot occurs once.
  std::vector<double> expected = range(61, 70);
  for (double i : range(72, 104)) expected.push_back(i);
  for (double i : {106.0, 105.0, 71.0}) expected.push_back(i);
  for (double i : range(107, 123)) expected.push_back(i);
  EXPECT_EQ(order, expected);

  expectOwnSlotsInAnyOrder(initBGFGTilesVadudivi, tables::vadudiviRecords(), kFirst, kLast);

  // A second build replaces the records and keeps no map of the first.
  const std::size_t live = gm::liveMapCount();
  initCategories();
  // Equality catches both maps left over from the first build and maps missing from the second.
  EXPECT_EQ(gm::liveMapCount(), live);
}

// Looks at the source rows for the order of keys and at the stored records for their presence.
TEST_F(VadudiviTiles, TheOrderOfTheKeys) {
  // The counts are checked with the slots; a key given twice would count once in the record.
  expectTheTenKeysFirst(tables::vadudiviRecords());
  for (const tables::Record& r : tables::vadudiviRecords()) {
    SCOPED_TRACE(r.index);
    // The comparison holds in both directions: slot 61 must have spritePreview as its fifth key,
    // and no other row may have it there.
    EXPECT_EQ(std::string(r.fields[4].key) == "spritePreview", r.index == 61);
    EXPECT_EQ(recordHas(tile(r.index), "spritePreview"), r.index == 61);
    EXPECT_TRUE(recordHas(tile(r.index), "tileLookup"));
  }
  EXPECT_EQ(value(61, "spritePreview"), Value(379));
}

// Rebuilds the catalogue under three sets of globals and works out the offsets and depths afresh
// each time. A number typed in for a tile size of 16 would pass the first round and fail at 20.
TEST_F(VadudiviTiles, OffsetsDepthsAndLettersFollowTheirRules) {
  struct Globals {
    double size, tiles, background;
  };
  // The values depthForm can yield with layer depths of 1000 and 1100. They hold for those two
  // depths only, hence the condition further down.
  const std::set<double> depthsAtStart = {1200, 1150, 1110, 1100, 1099, 1098, 1097,
                                          1010, 999,  998,  997,  996,  100,  -100};
  // The last set moves the two layers by different amounts, so a depth tied to the wrong layer
  // shows: slot 83 must become 499 and slot 61 must become 2000.
  for (const Globals g : {Globals{16, 1000, 1100}, Globals{20, 1000, 1100}, Globals{24, 500, 2000}}) {
    assetCatalogue.tileWidth = assetCatalogue.tileHeight = g.size;
    assetCatalogue.tileDepth = g.tiles;
    assetCatalogue.bgTileDepth = g.background;
    // Needed in each round, because the records keep the numbers of the build that made them.
    initCategories();
    for (std::size_t i = kFirst; i <= kLast; ++i) {
      SCOPED_TRACE(std::to_string(i) + " at tile size " + std::to_string(int(g.size)));
      const double w = value(i, "maskWidth").asReal(), h = value(i, "maskHeight").asReal();
      // Half the width is rounded down before it is multiplied: a width of 3 at tile size 16 gives
      // -16, not -24.
      EXPECT_EQ(value(i, "maskOriginXOffset"), Value(-std::floor(w / 2) * g.size));
      EXPECT_EQ(value(i, "maskOriginYOffset"), Value(-h * g.size));
      const Depth d = depthForm(i);
      // With no layer the base is 0, so slots 66 to 75 keep their depth whatever the globals are.
      const double base = d.layer == Layer::Tiles ? g.tiles : d.layer == Layer::Background ? g.background : 0;
      EXPECT_EQ(value(i, "depth"), Value(base + d.n));
      if (g.tiles == 1000 && g.background == 1100) {
        EXPECT_TRUE(depthsAtStart.count(value(i, "depth").asReal()));
      }
    }
  }
  assetCatalogue.tileWidth = assetCatalogue.tileHeight = 16;
  assetCatalogue.tileDepth = 1000;
  assetCatalogue.bgTileDepth = 1100;
  // Back to the starting sizes before the fixed numbers below, which are right for 16 only: -96 is
  // six tiles, half of the width, and -192 is twelve tiles of height.
  initCategories();
  EXPECT_EQ(value(107, "maskOriginXOffset"), Value(-96));
  EXPECT_EQ(value(107, "maskOriginYOffset"), Value(-192));
  EXPECT_EQ(value(111, "maskOriginXOffset"), Value(-80));
  EXPECT_EQ(value(61, "maskOriginXOffset"), Value(0));
  EXPECT_EQ(value(61, "maskOriginYOffset"), Value(-16));
  int backs = 0;
  for (std::size_t i = kFirst; i <= kLast; ++i) {
    // Written out by slot rather than derived from the depth. At the starting depths the middle
    // records lie at 100 or from 996 to 999, those at the back at 1010 or more, and slot 71 at
    // -100.
    const bool middle = (i >= 66 && i <= 70) || i == 72 || i == 77 || i == 78 || (i >= 83 && i <= 106);
    const char* letter = i == 71 ? "f" : middle ? "m" : "b";
    EXPECT_EQ(getCategoryString(1, tile(i)), Value(letter)) << i;
    backs += std::string(letter) == "b";
  }
  // 63 records less 32 middle ones and the one in front.
  EXPECT_EQ(backs, 30);
}

// Checks which slots are offered in each phase, in which order, and as which number type.
TEST_F(VadudiviTiles, PalettesByPhase) {
  // All slots from 61 to 106 except 71, in palette order, which is not the order of the slots: 79
  // and 80 come before 76, and the crystals from 66 on stand near the end.
  const std::vector<double> background = {61,  62,  63,  64,  65,  79,  80, 76, 81, 82, 77, 78, 83, 84, 85,
                                          86,  87,  88,  89,  90,  91,  92, 93, 94, 95, 96, 97, 98, 99, 100,
                                          101, 102, 103, 104, 105, 106, 66, 67, 68, 69, 70, 72, 73, 74, 75};
  // MINIBOSS contains the word BOSS but must not bring in the boss room, so the phase has to match
  // as a whole.
  for (const char* phase : {"BOSS", "MINIBOSS", "", "OPEN"}) {
    SCOPED_TRACE(std::string("\"") + phase + "\"");
    choose(1, phase);
    initCategories();
    std::vector<double> expected = background;
    // The boss phase appends 107 to 123, so the invisible wall in 123 is also offered in that
    // phase only.
    if (std::string(phase) == "BOSS")
      for (double i : range(107, 123)) expected.push_back(i);
    EXPECT_EQ(numbers(assetCatalogue.themeBGTiles.at(std::size_t{1})), expected);
    EXPECT_EQ(numbers(getCategoryAssetArray(1)), expected);
    EXPECT_EQ(numbers(assetCatalogue.themeFGTiles.at(std::size_t{1})), std::vector<double>{71});
    // numbers gives plain doubles, so the comparisons above cannot see whether the slots are
    // stored as 64-bit integers.
    for (const Value* p : {&assetCatalogue.themeBGTiles, &assetCatalogue.themeFGTiles})
      for (const Value& v : p->at(std::size_t{1}).elements()) EXPECT_TRUE(v.isInt64());
    EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{1}), Value(61));
    assetCatalogue.selectedForegroundTiles = true;
    EXPECT_EQ(numbers(getCategoryAssetArray(1)), std::vector<double>{71});
    // Reset for the next phase, whose first look at getCategoryAssetArray expects the background
    // list.
    assetCatalogue.selectedForegroundTiles = false;
  }
}

// Separates texts that are fixed in the table from those looked up by key, and shows when a new
// translation takes effect.
TEST_F(VadudiviTiles, FixedTextsTranslatedTextsAndDescriptions) {
  // Fixed texts are never looked up, even where a key of their spelling exists.
  for (const char* fixed : {"Top-left", "Bottom-right (bottom)", "N/A", "Invisible background wall",
                            "Use to make background wall tile properly"})
    translate(fixed, "looked up");
  translate("ecCrystalSmall", "Small crystal");
  translate("red", "red one");
  translate("ecSpeakerType2", "second speaker");
  const std::pair<const char*, const char*> pieces[] = {
      {"assetDescBGTileset", "Wall."},  {"assetDescDeco", "Deco."},
      {"assetDescFloor", "Floor."},     {"assetDescInFloor", "In floor."},
      {"assetDescInWall", "In wall."},  {"assetDescUseECCave", "Cave."},
      {"assetDescAutotiles", "Fits."},  {"assetDescInAnySolid", "Solid."},
      {"assetDescUseECSound", "Sound."}};
  for (auto [key, words] : pieces) translate(key, words);
  // The description pieces have to be read before the records are built from them. The same order
  // is kept after the change of language below.
  initAssetDescriptionLookups();
  initCategories();
  for (std::size_t i = 107; i <= 122; ++i) {
    EXPECT_EQ(value(i, "name"), Value(kBossRoomNames[i - 107])) << i;
    EXPECT_EQ(value(i, "description"), Value("N/A")) << i;
  }
  EXPECT_EQ(text(123, "name"), "Invisible background wall");
  EXPECT_EQ(text(123, "description"), "Use to make background wall tile properly");
  EXPECT_EQ(text(66, "name"), "Small crystal");
  // No translation was given for this key, so the name is the key behind two question marks.
  EXPECT_EQ(text(71, "name"), "??ecCrystalFG");
  // A label whose key is missing shows the key, the others their texts.
  for (std::size_t i = 66; i <= 71; ++i) {
    EXPECT_EQ(variant(i, 0).at(std::size_t{0}), Value("??blue")) << i;
    EXPECT_EQ(variant(i, 1).at(std::size_t{0}), Value("red one")) << i;
  }
  EXPECT_EQ(variant(72, 1).at(std::size_t{0}), Value("second speaker"));
  EXPECT_EQ(variant(72, 2).at(std::size_t{0}), Value("??ecSpeakerType3"));
  // Descriptions: the codes' texts joined by the space text.
  EXPECT_EQ(text(61, "description"), "Wall.");
  for (std::size_t i : {83, 84, 89}) EXPECT_EQ(text(i, "description"), "Deco. Floor. Cave.") << i;
  for (std::size_t i : {85, 90}) EXPECT_EQ(text(i, "description"), "Deco. In floor. Cave.") << i;
  EXPECT_EQ(text(103, "description"), "Deco. Fits. Solid. Sound.");
  EXPECT_EQ(text(87, "description"), text(93, "description"));

  // A change of language reaches the records at the next build only.
  translate("ecCrystalSmall", "Kleiner Kristall");
  translate("red", "rot");
  translate("assetDescFloor", "Boden.");
  translate("Top-left", "Oben links");
  initAssetDescriptionLookups();
  // The new texts and even the refreshed description pieces are in place here, yet the records
  // still hold the old strings until initCategories runs.
  EXPECT_EQ(text(66, "name"), "Small crystal");
  EXPECT_EQ(text(84, "description"), "Deco. Floor. Cave.");
  initCategories();
  EXPECT_EQ(text(66, "name"), "Kleiner Kristall");
  EXPECT_EQ(variant(67, 1).at(std::size_t{0}), Value("rot"));
  EXPECT_EQ(text(84, "description"), "Deco. Boden. Cave.");
  // Still the fixed text, although "Oben links" was registered for that very spelling.
  EXPECT_EQ(text(107, "name"), "Top-left");
}

// Pins single values that no general rule covers.
TEST_F(VadudiviTiles, ValuesEasilyTypedWrong) {
  EXPECT_EQ(value(123, "hidden"), Value(1));
  EXPECT_EQ(value(123, "tileLookup"), Value(-1));
  EXPECT_EQ(value(61, "tileLookup"), Value(3));
  // Variants whose frames are their positions and whose sprite is the record's.
  struct Family {
    // A run of slots, both ends included, whose records have the same number of variants.
    std::size_t first, last, variants;
  };
  for (const Family f :
       {Family{83, 88, 2}, Family{89, 93, 3}, Family{76, 76, 4}, Family{77, 78, 6}, Family{81, 82, 3},
        Family{94, 94, 5}, Family{95, 95, 4}, Family{96, 100, 2}, Family{101, 102, 4}})
    for (std::size_t i = f.first; i <= f.last; ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(value(i, "type").arrayLength(), f.variants);
      for (std::size_t k = 0; k < f.variants; ++k) {
        const Value v = variant(i, k);
        ASSERT_EQ(v.arrayLength(), 5u);
        // Members 2 and 4 are the frames of the icon and of the placed sprite. In these families
        // both equal k, and member 3 repeats the record's own sprite.
        EXPECT_EQ(v.at(std::size_t{2}), Value(static_cast<double>(k)));
        EXPECT_EQ(v.at(std::size_t{3}), value(i, "sprite"));
        EXPECT_EQ(v.at(std::size_t{4}), Value(static_cast<double>(k)));
        EXPECT_EQ(v.at(std::size_t{1}), variant(i, 0).at(std::size_t{1}));
      }
    }
  EXPECT_EQ(numbers(Value::array({variant(91, 2).at(std::size_t{3}), variant(91, 2).at(std::size_t{4})})),
            (std::vector<double>{46, 2}));
  // The speaker: three sprites, one icon; its sheet pieces one per variant.
  ASSERT_EQ(value(72, "type").arrayLength(), 3u);
  // Each speaker has its own sprite, so the last member stays 0 while the frame of the shared icon
  // counts 0, 1, 2.
  const double speakers[] = {369, 372, 373};
  for (std::size_t k = 0; k < 3; ++k) {
    const Value v = variant(72, k);
    EXPECT_EQ(v.at(std::size_t{1}), Value(387));
    EXPECT_EQ(v.at(std::size_t{2}), Value(static_cast<double>(k)));
    EXPECT_EQ(v.at(std::size_t{3}), Value(speakers[k]));
    EXPECT_EQ(v.at(std::size_t{4}), Value(0));
  }
  EXPECT_EQ(numbers(value(72, "tileX")), (std::vector<double>{192, 240, 288}));
  EXPECT_EQ(numbers(value(72, "tileY")), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(value(72, "tileLookup"), Value(0));
  EXPECT_EQ(numbers(value(97, "tileX")), (std::vector<double>{320, 320}));
  EXPECT_EQ(numbers(value(97, "tileY")), (std::vector<double>{64, 96}));
  // The rails face right in frame 0 and left in frame 1 of one sprite.
  EXPECT_EQ(numbers(Value::array({variant(73, 1).at(std::size_t{3}), variant(73, 1).at(std::size_t{4})})),
            (std::vector<double>{375, 1}));
  // A missing key is checked with recordHas, since a key stored as 0 would not be the same record.
  EXPECT_FALSE(recordHas(tile(73), "typeAllowRandom"));
  EXPECT_FALSE(recordHas(tile(96), "allowBrush"));
  // The three pieces the lab shares with the cave.
  const std::pair<std::size_t, std::size_t> shared[] = {{100, 132}, {101, 133}, {102, 134}};
  // The pieces have square masks, so one number serves for width and height. The depths are 1000 -
  // 4, 1000 - 2 and 1000 - 2.
  const double sprites[] = {885, 229, 158}, masks[] = {3, 2, 1}, depths[] = {996, 998, 998};
  for (std::size_t k = 0; k < 3; ++k) {
    const auto [cave, lab] = shared[k];
    SCOPED_TRACE(cave);
    EXPECT_EQ(value(cave, "sprite"), Value(sprites[k]));
    EXPECT_EQ(value(cave, "maskWidth"), Value(masks[k]));
    EXPECT_EQ(value(cave, "maskHeight"), Value(masks[k]));
    EXPECT_EQ(value(cave, "depth"), Value(depths[k]));
    EXPECT_TRUE(gm::array_equals(value(cave, "type"), value(lab, "type")));
  }
  // The light strip: four variants per piece, plain numbers.
  const Value horVer = value(103, "autotilableHorVer");
  EXPECT_EQ(numbers(horVer), (std::vector<double>{0, 4}));
  for (const Value& v : horVer.elements()) EXPECT_FALSE(v.isInt64());
  // The ceiling end (106) stands before the wall end (105) in these lists, as it does in the order
  // of creation.
  const std::vector<double> strip = {103, 104, 106, 105};
  for (std::size_t i = 103; i <= 106; ++i)
    for (const char* key : {"autotilableWithHorVer", "cantPlaceOverObjects"}) {
      SCOPED_TRACE(std::to_string(i) + " " + key);
      const Value refs = value(i, key);
      ASSERT_EQ(refs.arrayLength(), 4u);
      for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(numbers(refs.at(k)), (std::vector<double>{1, strip[k]}));
    }
  // The lists have equal contents but must be two arrays, so that changing one cannot change the
  // other.
  EXPECT_NE(value(103, "autotilableWithHorVer").identity(), value(103, "cantPlaceOverObjects").identity());
  EXPECT_FALSE(recordHas(tile(105), "typeAllowRandom"));
  EXPECT_EQ(numbers(Value::array({variant(105, 1).at(std::size_t{2}), variant(105, 1).at(std::size_t{4})})),
            (std::vector<double>{1, 1}));
  // References and place conditions are 64-bit integers.
  for (std::size_t i = kFirst; i <= kLast; ++i) {
    SCOPED_TRACE(i);
    if (recordHas(tile(i), "placeCondition")) {
      EXPECT_TRUE(value(i, "placeCondition").isInt64());
    }
    for (const char* key : {"cantPlaceOverObjects", "autotilableWith", "autotileSurrounding",
                            "placeConditionInfo", "autotilableWithHorVer"}) {
      // Few records have all five keys; a missing one is skipped, not counted as a failure.
      if (!recordHas(tile(i), key)) continue;
      for (const Value& ref : value(i, key).elements())
        for (const Value& member : ref.elements()) EXPECT_TRUE(member.isInt64()) << key;
    }
  }
  // The wall's family and the slopes' sheet pieces.
  for (std::size_t i : {61, 123})
    EXPECT_EQ(numbers(value(i, "cantPlaceOverObjects").at(std::size_t{1})), (std::vector<double>{1, 123}));
  EXPECT_EQ(numbers(value(61, "autotilableWith").at(std::size_t{0})), (std::vector<double>{1, 61}));
  const double slopeRows[] = {64, 96, 128, 160};
  for (std::size_t i = 62; i <= 65; ++i) {
    EXPECT_EQ(value(i, "tileX"), Value(288));
    // The rows are 32 pixels apart, two tiles of 16: slot 64 takes entry 2, which is 128.
    EXPECT_EQ(value(i, "tileY"), Value(slopeRows[i - 62]));
    EXPECT_EQ(numbers(value(i, "autotileSurrounding").at(std::size_t{0})), (std::vector<double>{1, 61}));
  }
  EXPECT_EQ(numbers(value(76, "placeConditionInfo").at(std::size_t{0})), (std::vector<double>{1, 61}));
  // The two wall fillers drawn from the sheet.
  EXPECT_EQ(value(111, "tileY"), Value(288));
  // One tile of 16 below slot 111.
  EXPECT_EQ(value(113, "tileY"), Value(304));
  EXPECT_EQ(value(113, "tileX"), Value(0));
  EXPECT_EQ(value(113, "tileLookup"), Value(0));
  EXPECT_EQ(value(122, "maskHeight"), Value(11));
  EXPECT_EQ(value(116, "maskHeight"), Value(8));
}

}  // namespace
}  // namespace morvick
