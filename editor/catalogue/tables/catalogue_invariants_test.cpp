// What every record of the catalogue keeps, whichever table made it. Each
// check walks all four categories, so a new table is checked as it lands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/catalogue/asset_ids.h"
#include "editor/catalogue/tables/catalogue_fixture.h"
#include "editor/common/string_helpers.h"
#include "platform/gamemaker/sprite.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;

class CatalogueInvariants : public CatalogueTest {
 protected:
  // Calls f(category, index, record) for every record of the catalogue.
  static void forEachRecord(const std::function<void(int, std::size_t, double)>& f) {
    for (int c = 0; c < 4; ++c)
      for (std::size_t i = 0; i < records(c).arrayLength(); ++i) {
        SCOPED_TRACE(std::to_string(c) + "/" + std::to_string(i) + " " +
                     gm::string(recordValue(record(c, i), "id")));
        f(c, i, record(c, i));
      }
  }
  static std::vector<std::string> keys(double record) {
    std::vector<std::string> out;
    for (Value k = gm::ds_map_find_first(record); !k.isUndefined(); k = gm::ds_map_find_next(record, k))
      out.push_back(k.asString());
    return out;
  }
  static bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
  }
  static bool startsWith(const std::string& s, const std::string& start) { return s.rfind(start, 0) == 0; }
};

TEST_F(CatalogueInvariants, TheTenKeysAndOneIDPerRecord) {
  std::set<std::string> ids;
  forEachRecord([&](int, std::size_t, double r) {
    for (const char* key : {"id", "name", "description", "sprite", "imgIndex", "maskWidth", "maskHeight",
                            "maskOriginXOffset", "maskOriginYOffset", "depth"})
      EXPECT_TRUE(recordHas(r, key)) << key;
    ASSERT_TRUE(recordValue(r, "id").isString());
    EXPECT_TRUE(ids.insert(recordValue(r, "id").asString()).second) << "a second record with this id";
  });
}

TEST_F(CatalogueInvariants, IDsResolveUnambiguously) {
  // The assets whose ID takes a word from their rotation.
  const std::set<std::pair<int, std::size_t>> angleAssets = {{2, 6}, {2, 8}, {2, 27}, {2, 30}, {3, 10}};
  forEachRecord([&](int c, std::size_t i, double r) {
    const std::string id = recordValue(r, "id").asString();
    // 1: no word that resolving would strip.
    for (const char* word : {"LEFT", "RIGHT", "UP", "DOWN"}) EXPECT_FALSE(startsWith(id, word)) << word;
    EXPECT_FALSE(endsWith(id, "FORCE"));
    // 2: at most one direction key, none on an angle asset.
    int directions = 0;
    for (const char* key : {"horDirection", "verDirection", "fourDirections"})
      directions += recordHas(r, key);
    EXPECT_LE(directions, angleAssets.count({c, i}) ? 0 : 1);
    // 3: the chain's suffixes come off only after "FORCE".
    if (startsWith(id, "CZ_CHAIN")) {
      EXPECT_FALSE(endsWith(id, "TOP"));
      EXPECT_FALSE(endsWith(id, "BOT"));
    }
    if (c == 1 && i == 151) {
      EXPECT_FALSE(recordHas(r, "alwaysSpawn"));
    }
    // 4: the boss gate's ID replaces everything built before it.
    if (c == 3 && i == 2) {
      EXPECT_EQ(directions, 0);
      EXPECT_FALSE(recordHas(r, "alwaysSpawn"));
    }
    // 5: the gate IDs other than the record's own are no record's.
    for (const char* gate : {"BOSSDEFGATE", "MINIBOSSGATE", "MINIBOSSDEFGATE"}) EXPECT_NE(id, gate);
  });
}

TEST_F(CatalogueInvariants, PresetsAreAmongTheirChoices) {
  forEachRecord([&](int, std::size_t, double r) {
    for (const std::string& key : keys(r)) {
      if (!endsWith(key, "Default")) continue;
      SCOPED_TRACE(key);
      const std::string option = key.substr(0, key.size() - 7);
      const Value preset = recordValue(r, key.c_str());
      if (option == "alt") {
        // An index, read only where the alternatives are.
        if (recordHas(r, "alt")) {
          EXPECT_LT(preset.asReal(), recordValue(r, "alt").arrayLength());
        }
        continue;
      }
      ASSERT_TRUE(recordHas(r, option.c_str()));
      const Value values = recordValue(r, option.c_str());
      ASSERT_TRUE(values.isArray());
      if (values.arrayLength() == 0) {
        EXPECT_EQ(preset, Value(0));  // the window builds the offered values itself
      } else {
        bool found = false;
        for (const Value& v : values.elements()) found = found || v == preset;
        EXPECT_TRUE(found) << gm::string(preset);
      }
    }
    if (recordHas(r, "number")) {
      // [label, preset, choice, ...]: the preset is one of the choices.
      const Value number = recordValue(r, "number");
      ASSERT_GE(number.arrayLength(), 3u);
      EXPECT_TRUE(number.at(std::size_t{0}).isString());
      bool found = false;
      for (std::size_t k = 2; k < number.arrayLength(); ++k)
        found = found || number.at(k) == number.at(std::size_t{1});
      EXPECT_TRUE(found);
    }
  });
}

TEST_F(CatalogueInvariants, EveryIDAnAssetCanBeSavedUnderResolvesToIt) {
  forEachRecord([&](int c, std::size_t i, double r) {
    PlacedAsset a;
    a.category = c;
    a.categorySelection = static_cast<double>(i);
    std::vector<PlacedAsset> forms = {a};
    // Multiplies the forms by each value of an option that the record has.
    const auto vary = [&](bool present, auto set, std::initializer_list<double> values) {
      if (!present) return;
      std::vector<PlacedAsset> out;
      for (const PlacedAsset& f : forms)
        for (double v : values) {
          PlacedAsset g = f;
          set(g, v);
          out.push_back(g);
        }
      forms = out;
    };
    vary(recordHas(r, "horDirection"), [](PlacedAsset& g, double v) { g.horDirection = v; }, {1, -1, 0});
    vary(recordHas(r, "verDirection"), [](PlacedAsset& g, double v) { g.verDirection = v; }, {1, -1});
    vary(recordHas(r, "fourDirections"), [](PlacedAsset& g, double v) { g.fourDirections = v; },
         {0, 90, 180, 270});
    const double turn = recordHas(r, "angleToSolid") ? recordValue(r, "angleToSolid").asReal() : 0;
    vary(recordHas(r, "angleToSolid"), [turn](PlacedAsset& g, double v) { g.image_angle = v + turn; },
         {0, 90, 180, 270});
    vary(recordHas(r, "alwaysSpawn"), [](PlacedAsset& g, double v) { g.alwaysSpawn = v > 0; }, {0, 1});
    vary(c == 1, [](PlacedAsset& g, double v) { g.image_index = v; }, {0, 1, 2});
    vary(c == 3, [](PlacedAsset& g, double v) { g.type = v; }, {0, 1, 2, 3});
    for (const double mode : {0.0, 1.0}) {
      editorSettings.advancedMode = mode;
      for (const PlacedAsset& f : forms) {
        const std::string id = getAssetID(f);
        EXPECT_EQ(getSelectionFromAssetID(c, id), static_cast<double>(i)) << id;
      }
    }
  });
  editorSettings.advancedMode = 0;
  const std::tuple<int, const char*, double> ids[] = {
      {2, "UPGEYSERFORCE", 6},
      {2, "LEFTTORNADOHFORCE", 19},
      {2, "RIGHTTORNADOH", 19},
      {2, "DOWNPATROLTURRET", 30},
      {2, "LEFTLASERSNAKEFORCE", 31},
      {2, "BOSSGENERIC", 0},
      {2, "RIGHTBELT", -1},
      {2, "NOSUCHENEMY", -1},
      {2, "UPLEFTLASERSNAKE", -1},
      {1, "RIGHTBT_BENCH", 5},
      {1, "LEFTBT_CORNERPLATE", 13},
      {1, "BT_BENCH", 5},
      {3, "BOSSGATE", 2},
      {3, "BOSSDEFGATE", 2},
      {3, "MINIBOSSGATE", 2},
      {3, "MINIBOSSDEFGATE", 2},
      {3, "DOWNFLAMEWALL", 10},
      {3, "LEFTPENDULUMHAZARD", 21},
      {3, "UPCLOUDGEYSER", 24},
      {3, "DOWNARROWPLAT", 34},
      {3, "UPWALLLASERVER", 39},
      {3, "MIRROR", 33},
      {3, "BOSSGATEFORCE", 2},
      {3, "FORCEWALL", -1},
      {3, "CAMZONE", -1},
      {2, "BOSSGATE", -1},
  };
  for (const auto& [category, id, index] : ids) EXPECT_EQ(getSelectionFromAssetID(category, id), index) << id;
  const double unknown = getAssetPropertiesMap(2, getSelectionFromAssetID(2, "NOSUCHENEMY"));
  EXPECT_EQ(recordValue(unknown, "id"), Value("UNRECOGNIZED_ASSET"));
}

TEST_F(CatalogueInvariants, TilesCarryTheirThemesPrefixAndReferToRecords) {
  struct Range {
    int category;
    std::size_t first, last;
    const char* prefix;
  };
  const Range ranges[] = {{0, 0, 19, "BT_"},    {0, 20, 38, "EC_"},   {0, 39, 63, "CZ_"},
                          {0, 64, 79, "HV_"},   {0, 80, 102, "PN_"},  {0, 103, 120, "DV_"},
                          {1, 0, 60, "BT_"},    {1, 61, 123, "EC_"},  {1, 124, 134, "LAB_"},
                          {1, 135, 196, "CZ_"}, {1, 197, 224, "HV_"}, {1, 225, 268, "PN_"},
                          {1, 269, 308, "DV_"}};
  ASSERT_EQ(records(0).arrayLength(), 121u);
  ASSERT_EQ(records(1).arrayLength(), 309u);
  for (const Range& r : ranges)
    for (std::size_t i = r.first; i <= r.last; ++i)
      EXPECT_TRUE(startsWith(recordValue(record(r.category, i), "id").asString(), r.prefix))
          << r.category << "/" << i;
  // Every asset reference is a [category, index] pair of a record the
  // catalogue holds; solid tiles refer to solid tiles only.
  forEachRecord([&](int c, std::size_t, double r) {
    if (c > 1) return;
    for (const char* key :
         {"cantPlaceOverObjects", "autotilableWith", "autotileSurrounding", "autotilableWithVer",
          "autotilableWithHor", "autotilableWithHorVer", "placeConditionInfo"}) {
      const Value refs = recordValue(r, key);
      if (!refs.isArray()) continue;
      SCOPED_TRACE(key);
      EXPECT_GT(refs.arrayLength(), 0u);
      for (const Value& ref : refs.elements()) {
        ASSERT_EQ(ref.arrayLength(), 2u);
        const Value category = ref.at(std::size_t{0}), index = ref.at(std::size_t{1});
        EXPECT_TRUE(category.isInt64() && index.isInt64());
        ASSERT_TRUE(category == Value(0) || category == Value(c));
        EXPECT_LT(index.asReal(), count(static_cast<int>(category.asReal())));
      }
    }
  });
}

TEST_F(CatalogueInvariants, SolidTilesCollideByTheirID) {
  // The collision of the chunk file follows the ID: the slope kinds by the
  // ID's ending, drop platforms, spikes, and solid for the rest.
  const std::pair<const char*, const char*> endings[] = {{"_SLOPE_RIGHT", "ru"},
                                                         {"_SLOPE_LEFT", "lu"},
                                                         {"_SLOPE_UP_RIGHT", "rd"},
                                                         {"_SLOPE_UP_LEFT", "ld"},
                                                         {"_SLOPE_UP_Left", "ld"}};
  forEachRecord([&](int c, std::size_t, double r) {
    if (c != 0) return;
    const std::string id = recordValue(r, "id").asString();
    std::string expected = id.find("DROP") != std::string::npos ? "d" : endsWith(id, "SPIKE") ? "h" : "s";
    for (const auto& [ending, kind] : endings)
      if (endsWith(id, ending)) expected = kind;
    // The small stone's top piece alone has no collision.
    if (id == "BT_GRASSSTT") {
      EXPECT_FALSE(recordHas(r, "collisionType"));
    } else {
      EXPECT_EQ(recordValue(r, "collisionType"), Value(expected));
    }
  });
  // IDs of other kinds find no solid tile.
  for (const char* id : {"PN_BOSSBG_FILLERTOP", "RIGHTBELT", "BT_BENCH"})
    EXPECT_EQ(getSelectionFromAssetID(0, id), -1) << id;
}

TEST_F(CatalogueInvariants, EveryBackgroundTableIsBuiltWhole) {
  // A stand-in record would hold the ten keys alone.
  ASSERT_EQ(records(1).arrayLength(), 309u);
  forEachRecord([](int c, std::size_t, double r) {
    if (c == 1) {
      EXPECT_GT(gm::ds_map_size(r), 10);
    }
  });
}

TEST_F(CatalogueInvariants, TheCatalogueIsComplete) {
  // 121 solid tiles, 309 background and foreground tiles, 32 enemies and 41 level objects.
  const std::size_t expected[] = {121, 309, 32, 41};
  const double counts[] = {assetCatalogue.tileCount, assetCatalogue.BGFGTileCount, assetCatalogue.enemyCount,
                           assetCatalogue.levelObjectCount};
  std::map<std::string, std::vector<std::string>> owners;
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    ASSERT_EQ(records(c).arrayLength(), expected[c]);
    EXPECT_EQ(counts[c], static_cast<double>(expected[c]));
    EXPECT_EQ(gm::ds_map_size(idMap(c)), static_cast<double>(expected[c]));
    for (std::size_t i = 0; i < expected[c]; ++i) {
      const Value id = recordValue(record(c, i), "id");
      ASSERT_TRUE(id.isString()) << i;
      EXPECT_EQ(gm::ds_map_find_value(idMap(c), id), Value(static_cast<double>(i))) << id.asString();
      owners[id.asString()].push_back(std::to_string(c) + "/" + std::to_string(i));
    }
  }
  EXPECT_EQ(owners.size(), 503u);
  for (const auto& [id, places] : owners) {
    std::string all;
    for (const std::string& p : places) all += " " + p;
    EXPECT_EQ(places.size(), 1u) << id << " is held by" << all;
  }
}

TEST_F(CatalogueInvariants, RebuildsOverEveryThemeAndPhaseLeaveNoOldRecord) {
  const platform_testing::AtScopeEnd cleanUp([&] { debug = false; });
  const std::size_t live = gm::liveMapCount();
  for (int round = 0; round < 300; ++round) {
    const std::size_t theme = static_cast<std::size_t>(round) % themeCatalogue.phaseIDs.arrayLength();
    const std::size_t phases = themeCatalogue.phaseIDs.at(theme).arrayLength();
    themeCatalogue.selectedTheme = static_cast<double>(theme);
    themeCatalogue.selectedPhase =
        phases ? static_cast<double>((static_cast<std::size_t>(round) / 7) % phases) : 0;
    debug = round % 3 == 0;
    initCategories();
    ASSERT_EQ(gm::liveMapCount(), live) << "round " << round;
  }
}

// The catalogue over the stand-in data the build makes for the editor.
class CatalogueOnStandInData : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    const std::filesystem::path editor = ZARN_EDITOR_DIR;
    std::filesystem::create_directories(program_ / "Sprites");
    std::filesystem::copy_file(editor / "Sprites" / "sprites.txt", program_ / "Sprites" / "sprites.txt");
    gm::sprites::reset();
    std::ifstream file(editor / "Misc" / "Translations.txt", std::ios::binary);
    ASSERT_TRUE(file) << "no stand-in translation file under " << editor;
    std::string line;
    while (std::getline(file, line)) {
      const Value pair = languageFileGetLineData(line + "\n", 0);
      if (pair.isArray()) gm::ds_map_add(textState.strings, pair.at(std::size_t{0}), pair.at(std::size_t{1}));
    }
    initAssetDescriptionLookups();
    initCategories();
  }
  void TearDown() override {
    gm::sprites::reset();
    CatalogueTest::TearDown();
  }
  // Calls f on every string inside a value, arrays walked through.
  static void forEachText(const Value& v, const std::function<void(const std::string&)>& f) {
    if (v.isString()) f(v.asString());
    if (v.isArray())
      for (const Value& e : v.elements()) forEachText(e, f);
  }
  static void expectFrame(const Value& sprite, const Value& frame) {
    ASSERT_TRUE(sprite.isNumber() && frame.isNumber()) << gm::string(sprite) << " " << gm::string(frame);
    EXPECT_TRUE(gm::sprite_exists(sprite.asReal())) << "sprite " << gm::string(sprite);
    EXPECT_GT(gm::sprite_get_number(sprite.asReal()), frame.asReal())
        << "sprite " << gm::string(sprite) << " frame " << gm::string(frame);
  }
};

TEST_F(CatalogueOnStandInData, EveryTextIsTranslated) {
  EXPECT_EQ(assetCatalogue.enemyPropertiesMap.arrayLength(), 32u);
  EXPECT_EQ(assetCatalogue.levelObjectPropertiesMap.arrayLength(), 41u);
  for (int c = 0; c < 4; ++c)
    for (std::size_t i = 0; i < records(c).arrayLength(); ++i) {
      const double r = record(c, i);
      for (Value k = gm::ds_map_find_first(r); !k.isUndefined(); k = gm::ds_map_find_next(r, k))
        forEachText(gm::ds_map_find_value(r, k), [&](const std::string& text) {
          EXPECT_FALSE(text.rfind("??", 0) == 0) << c << "/" << i << " " << k.asString() << ": " << text;
        });
    }
}

// Every message the builder, the chunk files and the chunk library show, and
// the captions of the message box's buttons, has a stand-in text.
TEST_F(CatalogueOnStandInData, EveryBuilderMessageHasAText) {
  std::set<std::string> keys = {"ok", "yes", "no"};
  const std::string call = "getTranslation(\"";
  for (const char* folder : {"editor/builder", "editor/chunkfile", "editor/library"}) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(ZARN_SOURCE_DIR) / folder)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".cpp" || name.ends_with("_test.cpp")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string source = text.str();
      for (std::size_t at = source.find(call); at != std::string::npos; at = source.find(call, at + 1)) {
        const std::size_t start = at + call.size(), end = source.find('"', start);
        keys.insert(source.substr(start, end - start));
      }
    }
  }
  // The answers to a play-test are looked up by the key the answer gives.
  for (const char* key : {"playSuccessful", "playFileNotFound", "playCannotCopyFile", "cantCommunicate"})
    keys.insert(key);
  EXPECT_GT(keys.size(), 10u);
  for (const std::string& key : keys) EXPECT_TRUE(gm::ds_map_exists(textState.strings, key)) << key;
}

TEST_F(CatalogueOnStandInData, OffsetsReadFromTheStandInSprites) {
  const double statue = record(1, 0), tree = record(1, 1), roof = record(1, 57);
  EXPECT_EQ(recordValue(statue, "maskOriginXOffset"), Value(-40));
  EXPECT_EQ(recordValue(statue, "maskOriginYOffset"), Value(-112));
  EXPECT_EQ(recordValue(tree, "maskOriginYOffset"), Value(-gm::sprite_get_yoffset(233)));
  EXPECT_EQ(recordValue(roof, "maskOriginYOffset"), Value(-gm::sprite_get_height(310)));
  EXPECT_NE(recordValue(roof, "maskOriginYOffset"), Value(-4 * 16));
}

TEST_F(CatalogueOnStandInData, EverySpriteARecordNamesHasItsFrames) {
  for (int c = 0; c < 4; ++c)
    for (std::size_t i = 0; i < records(c).arrayLength(); ++i) {
      SCOPED_TRACE(std::to_string(c) + "/" + std::to_string(i));
      const double r = record(c, i);
      expectFrame(recordValue(r, "sprite"), recordValue(r, "imgIndex"));
      if (recordHas(r, "spritePreview"))
        expectFrame(recordValue(r, "spritePreview"), recordValue(r, "imgIndex"));
      // Variants: [name, icon sprite, icon frame, sprite, frame(, preview sprite, preview frame)].
      if (recordHas(r, "type"))
        for (const Value& variant : recordValue(r, "type").elements())
          for (std::size_t k = 1; k + 1 < variant.arrayLength(); k += 2)
            expectFrame(variant.at(k), variant.at(k + 1));
      // Alternatives: [name, sprite, frame]; the peak handle: [sprite, frame, preset].
      if (recordHas(r, "alt"))
        for (const Value& alt : recordValue(r, "alt").elements())
          expectFrame(alt.at(std::size_t{1}), alt.at(std::size_t{2}));
      // Pieces chosen by their neighbours: three pieces of k frames in every variant's sprite.
      for (const char* key : {"autotilableVer", "autotilableHor"}) {
        if (!recordHas(r, key)) continue;
        // Blending into a neighbour asset adds two pieces.
        const double pieces = recordHas(r, "autotilableHorTransitionInto") ? 5 : 3;
        const double last = pieces * recordValue(r, key).at(std::size_t{1}).asReal() - 1;
        if (!recordHas(r, "type")) {
          expectFrame(recordValue(r, "sprite"), last);
        } else {
          for (const Value& variant : recordValue(r, "type").elements())
            expectFrame(variant.at(std::size_t{3}), last);
        }
      }
      // One picture per direction (right, up, left, down), or per side a spike turns to.
      if (recordHas(r, "fourDirectionsUseSprites")) expectFrame(recordValue(r, "sprite"), 3);
      if (recordHas(r, "angleToSolidUseSprites")) expectFrame(recordValue(r, "sprite"), 3);
      // The bolt pair shows image 1 of its sprite or of its sideways one by where its anchor lies.
      if (c == 3 && i == 38) {
        expectFrame(recordValue(r, "sprite"), 1);
        expectFrame(888, 1);
      }
      // A solid tile's sheet pieces per frame: one frame for each.
      if (c == 0 && recordValue(r, "tileX").isArray())
        expectFrame(recordValue(r, "sprite"), static_cast<double>(recordValue(r, "tileX").arrayLength()) - 1);
      // Strip pieces chosen by their four sides: fifteen pieces of k variants.
      if (recordHas(r, "autotilableHorVer"))
        expectFrame(recordValue(r, "sprite"),
                    15 * recordValue(r, "autotilableHorVer").at(std::size_t{1}).asReal() - 1);
      if (recordHas(r, "peak")) {
        const Value peak = recordValue(r, "peak");
        expectFrame(peak.at(std::size_t{0}), peak.at(std::size_t{1}));
      }
    }
}

TEST_F(CatalogueOnStandInData, TheWallSheetsHoldEveryPieceTheAutotilerChooses) {
  // Pieces of 32 x 32 at x 0 to 224 and y 0 to 192 and 288, each of four
  // quarters, for the background walls of the cave, the tower, the rooftops
  // and the spire.
  for (std::size_t wall : {61, 135, 197, 225}) {
    const double sheet = recordValue(record(1, wall), "sprite").asReal();
    EXPECT_GE(gm::sprite_get_width(sheet), 224 + 2 * assetCatalogue.tileWidth) << wall;
    EXPECT_GE(gm::sprite_get_height(sheet), 288 + 2 * assetCatalogue.tileHeight) << wall;
  }
  // The same for the tilesets of the solid tiles.
  for (std::size_t i = 0; i < records(0).arrayLength(); ++i) {
    if (!recordHas(record(0, i), "autotilable")) continue;
    const double sheet = recordValue(record(0, i), "sprite").asReal();
    EXPECT_GE(gm::sprite_get_width(sheet), 224 + 2 * assetCatalogue.tileWidth) << i;
    EXPECT_GE(gm::sprite_get_height(sheet), 288 + 2 * assetCatalogue.tileHeight) << i;
  }
  // The light strip's sheet: fifteen pieces of four variants.
  EXPECT_EQ(gm::sprite_get_number(recordValue(record(1, 103), "sprite").asReal()), 60);
}

}  // namespace
}  // namespace morvick
