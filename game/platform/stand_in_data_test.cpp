// The installed stand-in data set holds what the drawing layers load: the
// effect's pass list and a skeleton rig whose page size is in dims.bin; and
// our own scenes with their texts; the texts of every item kind, foe variant
// and run modifier; the tile sheets and backgrounds the levels draw.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/text_helpers.h"
#include "game/core/text_tables.h"
#include "game/hud/scene_script.h"
#include "game/level/theme_sheets.h"
#include "game/level/tile_layout.h"
#include "game/levelgen/test_support.h"
#include "game/player/player_tuning.h"
#include "game/render/background_set.h"
#include "game/render/ui_element.h"
#include "game/run/item_data.h"
#include "game/run/item_kinds.h"
#include "game/run/item_texts.h"
#include "game/run/run_icons.h"
#include "platform/d3d9/device.h"
#include "platform/d3d9/dxt.h"
#include "platform/d3d9/effect.h"
#include "platform/raster/image.h"
#include "platform/spine/spine.h"
#include "platform/testing/restore.h"
#include "tools/data_gen/level_chunks.h"

namespace {

const std::filesystem::path kGame = ZARN_GAME_DIR;

TEST(StandInData, EffectFileLoads) {
  auto device = d3d9::Device::create({16, 16, d3d9::WindowMode::windowed, nullptr});
  ASSERT_TRUE(device);
  std::string reason;
  EXPECT_TRUE(d3d9::Effect::load(*device, kGame / "shaders/hlsl/effect_dx9.fx", &reason)) << reason;
}

TEST(StandInData, SkeletonRigLoadsAndItsPageIsInTheSizeTable) {
  const std::string folder = (kGame / "data/SpineExports/boxman").string();
  spAtlas* atlas = spAtlas_createFromFile((folder + "/skeleton.atlas").c_str());
  ASSERT_NE(atlas, nullptr);
  spSkeletonJson* json = spSkeletonJson_create(atlas);
  spSkeletonData* data = spSkeletonJson_readSkeletonDataFile(json, (folder + "/skeleton.json").c_str());
  ASSERT_NE(data, nullptr);
  EXPECT_NE(spSkeletonData_findBone(data, "bone21"), nullptr);
  spSkeletonData_dispose(data);
  spSkeletonJson_dispose(json);
  spAtlas_dispose(atlas);

  std::ifstream dims(kGame / "data/dims.bin");
  std::stringstream text;
  text << dims.rdbuf();
  EXPECT_NE(text.str().find("data/SpineExports/boxman/boxman.png\n"), std::string::npos);
}

// Our own scenes parse into commands that end in an exit, and every text a
// talk shows is in the English table.
TEST(StandInData, TheScenesParseAndTheirTalksHaveTexts) {
  std::ifstream table(kGame / "data/txt.bin", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
  TextTable texts;
  parseTextTable(bytes, 0, texts);
  for (const char* name : {"fallback", "sample_sharp", "tutorial_mini"}) {
    SCOPED_TRACE(name);
    std::ifstream in(kGame / "data/scripts" / (std::string(name) + ".ssc"));
    ASSERT_TRUE(in) << "not generated";
    std::stringstream script;
    script << in.rdbuf();
    sceneScript.reset();
    sceneScript.parseScript(script.str());
    const std::vector<SceneCommand> commands = sceneScript.sceneCommands;
    sceneScript.reset();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().kind, sceneCommandKind("exit"));
    int talks = 0;
    for (const SceneCommand& c : commands) {
      if (c.kind != sceneCommandKind("talk")) continue;
      ++talks;
      const auto text = texts.pendingByKey.find(c.argument);
      EXPECT_TRUE(text != texts.pendingByKey.end() && !text->second.empty()) << c.argument;
    }
    EXPECT_EQ(talks, std::string(name) == "fallback" ? 0 : 2);
  }
}

std::string generated(const char* name) {
  std::ifstream in(kGame / name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::optional<raster::Image> generatedPicture(const std::string& name) {
  const std::string bytes = generated(name.c_str());
  const auto span = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  if (!name.ends_with(".dds")) return raster::decode_image(span);
  const auto info = d3d9::parseDds(span);
  if (!info) return std::nullopt;
  return d3d9::decodeCompressed(info->format, info->width, info->height, span.subspan(info->dataOffset));
}

// The texels a texture of `used` texels is padded to: the next power of two.
int paddedTexels(int used) {
  int n = 1;
  while (n < used) n *= 2;
  return n;
}

TEST(StandInData, EveryItemKindFoeAndModifierHasItsTexts) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    for (Skull& s : runMarks.skulls) s = Skull{};
  });
  const std::string items = generated("data/c.bin");
  std::map<int, ItemText> itemRecords, foeRecords;
  parseItemTexts(items, 0, false, itemRecords);
  parseItemTexts(items, 0, true, foeRecords);
  for (const ItemKindRange& r : kItemKindRanges)
    for (int id = r.first; id <= r.last; ++id) {
      const auto it = itemRecords.find(id);
      ASSERT_TRUE(it != itemRecords.end()) << id;
      EXPECT_FALSE(it->second.name.empty() || it->second.description.empty() || it->second.lore.empty())
          << id;
    }
  for (int foe = 1; foe <= kFoeTextCount; ++foe) EXPECT_TRUE(foeRecords.contains(foe)) << foe;
  parseSkullTexts(generated("data/sku.bin"), 0);
  for (const Skull& s : runMarks.skulls) {
    EXPECT_TRUE(s.infoLoaded);
    EXPECT_FALSE(s.name.empty() || s.description.empty());
  }
}

TEST(StandInData, EveryRunIconTheLoadersAskForIsThere) {
  for (const ItemKindRange& r : kItemKindRanges)
    for (int id = r.first; id <= r.last; ++id)
      EXPECT_TRUE(std::filesystem::exists(kGame / itemIconPath(id))) << id;
  for (int slot = 0; slot < 20; ++slot)
    EXPECT_TRUE(std::filesystem::exists(kGame / memoryIconPath(slot))) << slot;
  for (int i = 0; i < 17; ++i) EXPECT_TRUE(std::filesystem::exists(kGame / skullIconPath(i))) << i;
  for (const char* container : kItemRingContainers)
    EXPECT_TRUE(std::filesystem::exists(kGame / container)) << container;
  for (int foe = 1; foe <= 24; ++foe) EXPECT_TRUE(std::filesystem::exists(kGame / foeIconPath(foe))) << foe;
}

// Every item id a menu can show has its texts in the installed table: each
// pickup kind, the empty slot, the set bonuses, a new player's weapon and the
// end shop's rewards.
TEST(StandInData, EveryItemTheMenusShowHasItsTexts) {
  std::map<int, ItemText> records;
  parseItemTexts(generated("data/c.bin"), 0, false, records);
  std::vector<int> ids = {kEmptyItem, playerTuning.startWeapon};
  for (int k = 0; k < kSetBonusCount; ++k) ids.push_back(kFirstSetBonus + k);
  for (const auto& rewards : kStandInEndShopRewards)
    ids.insert(ids.end(), std::begin(rewards), std::end(rewards));
  for (const StandInItemRange& r : kStandInItemData)
    for (int id = r.first; id <= r.last; ++id) ids.push_back(id);
  for (const ItemKindRange& r : kItemKindRanges)
    for (int id = r.first; id <= r.last; ++id) ids.push_back(id);
  for (const int id : ids) {
    const auto it = records.find(id);
    ASSERT_TRUE(it != records.end()) << "item " << id << " has no record";
    EXPECT_FALSE(it->second.name.empty() || it->second.description.empty()) << id;
  }
}

// Every tape of the list has its title and description in the English table.
TEST(StandInData, EveryTapeHasItsTexts) {
  TextTable texts;
  parseTextTable(generated("data/txt.bin"), 0, texts);
  for (const StandInTape& tape : kStandInTapes)
    for (const char* key : {tape.titleKey, tape.descriptionKey}) {
      const auto text = texts.pendingByKey.find(key);
      EXPECT_TRUE(text != texts.pendingByKey.end() && !text->second.empty()) << key;
    }
}

// The machines whose label is named by key show a text of the table: the
// vote stand at a tested chunk's end, the co-op set-up, the hub's upgrade
// stations, the choice ball and the contemplation stand (without one the label reads "ERRSTR").
TEST(StandInData, TheMachinesLabelledByKeyHaveTheirTexts) {
  TextTable texts;
  parseTextTable(generated("data/txt.bin"), 0, texts);
  for (const char* key : {"machine_endtestchunk", "machine_coopsetup", "machine_memoryindexpopup",
                          "machine_entropypopup", "machine_choiceballpopup", "machine_contemplatepopup"}) {
    const auto text = texts.pendingByKey.find(key);
    EXPECT_TRUE(text != texts.pendingByKey.end() && !text->second.empty()) << key;
  }
}

// The level banner's guardian lines and the pause page's end-run button are
// written out for a person: not the one word a key without a written text
// falls back to (its name after the prefix); an area line is its theme's
// name, which may be one word. At 720 pixels each of the banner's lines
// keeps to its box, as the banner wraps it (its box 237 pixels wide, 16 to a
// character): a guardian's name after the level word, the level's number (up
// to two digits), a line break and two blanks on the two lines of the name
// box; the area line and the tutorial's two lines alone on at most the two
// lines the area box holds, and on one from 768 pixels up.
TEST(StandInData, TheLevelBannersStageLinesAndTheEndRunButtonAreWrittenOut) {
  TextTable texts;
  parseTextTable(generated("data/txt.bin"), 0, texts);
  constexpr unsigned kBox = 396 * 720 * 9 / 10 / 1080, kTallBox = 396 * 768 * 9 / 10 / 1080, kCharacter = 16;
  enum Line { kAny, kGuardian, kAlone };
  const struct Case {
    const char* key;
    Line line;
  } cases[] = {
      {"odbosszen", kGuardian},
      {"odbossecho", kGuardian},
      {"odbosshoot", kGuardian},
      {"odbossclock", kGuardian},
      {"odbosschurch", kGuardian},
      {"odbosscyber", kGuardian},
      {"scsstationthegateway", kGuardian},
      {"scsdeepstation", kGuardian},
      {"odbtemple", kAlone},
      {"odvadudivi", kAlone},
      {"odhighvault", kAlone},
      {"odvazazidor", kAlone},
      {"odpenumbra", kAlone},
      {"odrovarorev", kAlone},
      {"scsgetsrs", kAlone},
      {"scsnotoveryet", kAlone},
      {"scsorientation", kAlone},
      {"scsjourneyrise", kAlone},
      {"msendrun", kAny},
  };
  const auto level = texts.pendingByKey.find("scslevel");
  ASSERT_TRUE(level != texts.pendingByKey.end());
  const auto breaks = [](const std::u16string& s) { return std::ranges::count(s, u'\n'); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto text = texts.pendingByKey.find(c.key);
    ASSERT_TRUE(text != texts.pendingByKey.end());
    if (c.line != kAlone) {
      EXPECT_NE(text->second.find(u' '), std::u16string::npos);
    }
    if (c.line == kAlone) {
      EXPECT_LE(breaks(wrapText(text->second, kCharacter, kBox)), 1) << "wraps";
      EXPECT_EQ(breaks(wrapText(text->second, kCharacter, kTallBox)), 0) << "wraps at 768 pixels";
    }
    if (c.line == kGuardian)
      for (const int n : {1, 9, 10, 19}) {
        const std::string number = std::to_string(n);
        const std::u16string line =
            level->second + u" " + std::u16string(number.begin(), number.end()) + u"\n  " + text->second;
        EXPECT_EQ(breaks(wrapText(line, kCharacter, kBox)), 1) << "wraps behind level " << n;
      }
  }
}

}  // namespace

// The pause page's panel texts read as the panels lay them out: the line
// under a panel's title stays on one line of its narrow box and the wider
// ones on two, at both screen heights (a label wraps after its box width
// over its font size, less one, characters).
TEST(StandInData, ThePausePagesPanelTextsFitTheirBoxes) {
  TextTable texts;
  parseTextTable(generated("data/txt.bin"), 0, texts);
  const struct Case {
    const char* key;
    float box;  // width at 1080 pixels
    int font;
    std::size_t lines;
  } cases[] = {
      {"menu_ui_powers", 152, 8, 1},    {"menu_ui_powerdesc", 152, 10, 1},
      {"menu_ui_aceweapon", 152, 8, 1}, {"menu_ui_aceweapondesc", 152, 10, 1},
      {"menu_ui_fusions", 248, 8, 1},   {"menu_ui_fusiondesc", 248, 10, 2},
      {"menu_ui_techs", 248, 8, 1},     {"menu_ui_techdesc", 248, 10, 2},
      {"menu_ui_reserve", 248, 8, 1},   {"menu_ui_reserve_desc", 496, 10, 2},
  };
  for (const int height : {720, 1080})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(height));
      const auto text = texts.pendingByKey.find(c.key);
      ASSERT_TRUE(text != texts.pendingByKey.end());
      const auto width = static_cast<unsigned>(std::trunc(c.box * static_cast<float>(height) / 1080));
      const std::u16string wrapped = wrapText(text->second + (c.font == 8 ? u":" : u""),
                                              static_cast<unsigned>(labelTextSize(c.font, height)), width);
      EXPECT_LE(static_cast<std::size_t>(std::count(wrapped.begin(), wrapped.end(), u'\n')) + 1, c.lines);
    }
}

// The stand-in faces set a line one em high, four fifths of it above the
// baseline: a text stands in its box where its size leaves room for it (the
// pause page's headings over their holders), and its glyphs keep their widths.
TEST(StandInData, TheFacesLinesAreOneEmHigh) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  const platform_testing::AtScopeEnd done([&] { FT_Done_FreeType(library); });
  for (const char* file :
       {"Mont-Bold.ttf", "Mont-Heavy.ttf", "Mont-Regular.ttf", "SourceHanSans-Medium.ttc"}) {
    SCOPED_TRACE(file);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, (kGame / file).string().c_str(), 0, &face), 0);
    const platform_testing::AtScopeEnd close([&] { FT_Done_Face(face); });
    EXPECT_EQ(face->height, face->units_per_EM);
    EXPECT_EQ(face->ascender, face->units_per_EM * 4 / 5);
    // At the pause headings' size on a 1080-line screen (25 points at 96
    // dots per inch, as the atlases are built).
    ASSERT_EQ(FT_Set_Char_Size(face, 0, 25 * 64, 96, 96), 0);
    const double em = 25.0 * 96 / 72;
    EXPECT_NEAR(face->size->metrics.height / 64.0, em, 1.0);
    EXPECT_NEAR(face->size->metrics.ascender / 64.0, 0.8 * em, 1.0);
  }
}

// Every theme's tile sheet is a picture of the proportions the tile geometry
// reads (cells of 24 texels in a texture padded to powers of two), and every
// background file the loader names lists layers whose pictures are there.
TEST(StandInData, EveryTileSheetAndBackgroundTheLevelsDrawIsThere) {
  for (const ThemeSheet& s : kThemeSheets) {
    SCOPED_TRACE(s.path);
    const auto sheet = generatedPicture(s.path);
    ASSERT_TRUE(sheet);
    const int w = paddedTexels(s.columns * 24), h = paddedTexels(s.rows * 24);
    EXPECT_EQ(static_cast<long>(sheet->width()) * h, static_cast<long>(sheet->height()) * w);
  }
  for (const int id : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15}) {
    SCOPED_TRACE(id);
    const std::string text = generated(BackgroundSet::fileOf(id).c_str());
    int layers = 0;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find('\n', at), text.size());
      const std::string line = text.substr(at, end - at);
      at = end + 1;
      if (line.empty() || line[0] == '/' || line[0] == 'p') continue;
      // n|x|picture|width|height|depth|wrap|extra
      const std::size_t third = line.find('|', line.find('|') + 1) + 1;
      EXPECT_TRUE(std::filesystem::exists(kGame / line.substr(third, line.find('|', third) - third))) << line;
      ++layers;
    }
    EXPECT_GE(layers, 1);
  }
}

// A drop-through ledge is drawn as its own sheet tile over the row above its
// cell and the sheet tile under that one over the cell, whose top is where a
// body lands on it: the pieces' ledge (the third of their four tiles) shows as a
// thin board at the top of its cell, with nothing drawn above it and the
// cell's lower part open, not as a block two rows tall.
TEST(StandInData, ALedgeIsDrawnAsAThinBoardWhereABodyLandsOnIt) {
  constexpr int kColumn = kStandInTileColumn + 2, kRow = kStandInTileRow;
  for (const ThemeSheet& s : kThemeSheets) {
    SCOPED_TRACE(s.path);
    const auto sheet = generatedPicture(s.path);
    ASSERT_TRUE(sheet);
    const int w = paddedTexels(s.columns * 24);
    // The tile's inner 16 of its 24 texels, at the scale the picture is drawn.
    const double texel = static_cast<double>(sheet->width()) / w;
    // Rows of the tile (from its top) whose pixels are mostly opaque.
    const auto opaqueRows = [&](int column, int row) {
      std::vector<bool> rows;
      const int left = static_cast<int>((column * 24 + 4) * texel),
                top = static_cast<int>((row * 24 + 4) * texel);
      const int size = static_cast<int>(16 * texel);
      for (int y = top; y < top + size; ++y) {
        int opaque = 0;
        for (int x = left; x < left + size; ++x) opaque += raster::alpha(sheet->at(x, y)) >= 128;
        rows.push_back(opaque * 2 > size);
      }
      return rows;
    };
    const std::vector<bool> above = opaqueRows(kColumn, kRow), cell = opaqueRows(kColumn, kRow + 1);
    EXPECT_EQ(std::count(above.begin(), above.end(), true), 0);
    ASSERT_FALSE(cell.empty());
    EXPECT_TRUE(cell.front()) << "the board's top is the cell's";
    const auto board = std::count(cell.begin(), cell.end(), true);
    EXPECT_GE(board * 8, static_cast<long>(cell.size()));  // at least 2 of 16
    EXPECT_LE(board * 2, static_cast<long>(cell.size()));  // at most half the cell
  }
}

// A floor as the editor writes it: the top piece of a run in an autotile
// family, with the two tiles it brings along above it. The game makes the
// top piece and the lower of the two solid and leaves the upper one open, so
// the stand-in sheet draws ground up to the top of that solid and nothing
// solid above it: a body that comes to rest on the floor stands on the top
// of the drawn ground rather than sunk into it. The families the editor
// writes (floors in 1 and 2, back walls in 3) are checked in every sheet,
// their bands reaching past the sheet's listed rows included, as long as
// they lie inside its padded texture, where the game reads them; the fourth
// wherever the texture holds its band.
TEST(StandInData, AFloorAsTheEditorWritesItIsDrawnUpToWhereABodyStandsOnIt) {
  // Each level folder resets the level's state and the case sets the theme.
  const zarn::testing::LevelStateRestore levelState;
  int checked = 0;
  for (const ThemeSheet& s : kThemeSheets) {
    const auto sheet = generatedPicture(s.path);
    ASSERT_TRUE(sheet) << s.path;
    const double texel = static_cast<double>(sheet->width()) / paddedTexels(s.columns * 24);
    // The share of a sheet cell's inner texels that are mostly opaque, of
    // the whole cell or of its top texel row.
    const auto opaque = [&](std::uint32_t id, bool topRowOnly) {
      const int n = static_cast<int>(id) - 1;
      const int left = static_cast<int>(((n % s.columns) * 24 + 4) * texel),
                top = static_cast<int>(((n / s.columns) * 24 + 4) * texel),
                size = static_cast<int>(16 * texel);
      int count = 0, all = 0;
      for (int y = top; y < top + (topRowOnly ? 1 : size); ++y)
        for (int x = left; x < left + size; ++x, ++all) count += raster::alpha(sheet->at(x, y)) >= 128;
      return static_cast<double>(count) / all;
    };
    const int offset = s.theme == 1 ? 32 : s.theme == 10 ? 15 : s.theme == 11 ? 10 : 0;
    // The sheet rows the game's texture holds: its padded height in cells.
    const int textureRows = paddedTexels(s.rows * 24) / 24;
    for (int family = 1; family <= 4; ++family) {
      const bool inTexture = offset + 20 * family + 20 <= textureRows;
      if (family <= 3) {
        EXPECT_TRUE(inTexture) << s.path << " family " << family;
      }
      if (!inTexture) continue;
      for (const int pieceY : {64, 80, 288, 304}) {
        SCOPED_TRACE(::testing::Message()
                     << s.path << " theme " << s.theme << " family " << family << " piece row " << pieceY);
        zarn::testing::LevelFolder f;
        // A key of the tile group: the sheet piece at (16, y).
        const auto piece = [](int y) { return "\"16," + std::to_string(y) + "\": "; };
        f.folder.write("tmx/floor.zrlv",
                       R"({ "Data": [ { "chunk-width": 1.0, "chunk-height": 1.0, "theme": "T" }, { "tc": )" +
                           std::to_string(family) + R"(.0, "cat": "t", "tXY": { )" + piece(pieceY) +
                           "[ [ 160.0, 320.0 ] ], " + piece(pieceY - 32) + "[ [ 160.0, 304.0 ] ], " +
                           piece(pieceY - 64) +
                           R"([ [ 160.0, 288.0 ] ] }, "id": "HV_DARK", "coll": "s" } ] })");
        currentLevel.themeNumber = s.theme;
        const TileLayout l(3, s.theme, 0, "tmx/floor.zrlv", "", 0, 1, 1, 0, 0, 1, 0, true, false, 0, 0);
        float solidTop = -1;
        int boxes = 0;
        for (const SpawnEntry& e : l.objects)
          if (e.outline.size() == 4 && e.tiledId == 0) solidTop = e.outline[0].y, ++boxes;
        ASSERT_EQ(boxes, 1);
        ASSERT_FALSE(l.baseLayers.empty());
        const QuadList& quads = *l.baseLayers.at(0).quads;
        ASSERT_EQ(quads.size(), 3u);
        int surfaces = 0;
        for (const SpawnEntry& q : quads) {
          const float top = q.outline[0].y;
          if (top > solidTop) {
            EXPECT_LE(opaque(q.tiledId, false), 0.3)
                << "a solid-looking tile above the floor's top, at " << top;
          } else if (top == solidTop) {
            EXPECT_GE(opaque(q.tiledId, false), 0.95) << "the tile the floor's top is on is not ground";
            EXPECT_GE(opaque(q.tiledId, true), 0.95);
            ++surfaces;
          }
        }
        EXPECT_EQ(surfaces, 1);
        ++checked;
      }
    }
  }
  EXPECT_GE(checked, 20);
}

// A floor slope as the editor writes it: one entry whose three by four sheet
// tiles the game draws over the slope's cells, from where the theme's first
// two slope pieces lie (the top of the sheet, or in the fire temple rows 29
// to 32), the first rising to the right ("lu", three columns from the left
// edge) and the next one to the left ("ru"). The row over the ramp stays
// clear, the ramp's row is ground under a diagonal that rises the slope's
// way, and the rows below are ground.
TEST(StandInData, AFloorSlopeAsTheEditorWritesItShowsItsRamp) {
  const zarn::testing::LevelStateRestore levelState;
  for (const ThemeSheet& s : kThemeSheets) {
    const auto sheet = generatedPicture(s.path);
    ASSERT_TRUE(sheet) << s.path;
    const double texel = static_cast<double>(sheet->width()) / paddedTexels(s.columns * 24);
    // The share of mostly opaque texels in a sheet tile's inner 16 columns,
    // over its whole height or only its lower or upper half.
    enum Span { kWhole, kLower, kUpper };
    const auto opaque = [&](std::uint32_t id, Span part) {
      const int n = static_cast<int>(id) - 1;
      const int left = static_cast<int>(((n % s.columns) * 24 + 4) * texel),
                top = static_cast<int>(((n / s.columns) * 24 + 4) * texel),
                size = static_cast<int>(16 * texel);
      const int y0 = part == kLower ? top + size / 2 : top, y1 = part == kUpper ? top + size / 2 : top + size;
      int count = 0, all = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = left; x < left + size; ++x, ++all) count += raster::alpha(sheet->at(x, y)) >= 128;
      return static_cast<double>(count) / all;
    };
    const int tileY = s.theme == 1 ? 464 : 0;
    for (const auto& [coll, tileX, risesRight] : {std::tuple{"lu", 0, true}, std::tuple{"ru", 48, false}}) {
      SCOPED_TRACE(::testing::Message() << s.path << " theme " << s.theme << " slope " << coll);
      zarn::testing::LevelFolder f;
      f.folder.write(
          "tmx/slope.zrlv",
          R"({ "Data": [ { "chunk-width": 1.0, "chunk-height": 1.0, "theme": "T" }, { "cat": "t", "id": "SLOPE", "x": 160.0, "y": 288.0, "tX": )" +
              std::to_string(tileX) + R"(.0, "tY": )" + std::to_string(tileY) + R"(.0, "coll": ")" + coll +
              R"(" } ] })");
      currentLevel.themeNumber = s.theme;
      const TileLayout l(3, s.theme, 0, "tmx/slope.zrlv", "", 0, 1, 1, 0, 0, 1, 0, true, false, 0, 0);
      ASSERT_FALSE(l.baseLayers.empty());
      const QuadList& quads = *l.baseLayers.at(0).quads;
      ASSERT_EQ(quads.size(), 12u);
      // The quads by the sheet row and the column (0 to 2) of their tile.
      std::uint32_t tile[4][3] = {};
      for (const SpawnEntry& q : quads) {
        const int n = static_cast<int>(q.tiledId) - 1, row = n / s.columns - tileY / 16,
                  column = n % s.columns - tileX / 16;
        ASSERT_TRUE(row >= 0 && row < 4 && column >= 0 && column < 3) << q.tiledId;
        tile[row][column] = q.tiledId;
      }
      for (int i = 0; i < 3; ++i) {
        EXPECT_LE(opaque(tile[0][i], kWhole), 0.3) << "over the ramp, column " << i;
        EXPECT_GE(opaque(tile[2][i], kWhole), 0.95) << "under the ramp, column " << i;
        EXPECT_GE(opaque(tile[3][i], kWhole), 0.95) << "under the ramp, column " << i;
      }
      // The ramp: the low end's tile mostly clear, the high end's mostly
      // ground, each lower half fuller than its upper half.
      const int low = risesRight ? 0 : 2, high = 2 - low;
      EXPECT_LE(opaque(tile[1][low], kWhole), 0.3);
      EXPECT_GE(opaque(tile[1][high], kWhole), 0.7);
      EXPECT_GT(opaque(tile[1][1], kLower), opaque(tile[1][1], kUpper) + 0.3);
      EXPECT_GT(opaque(tile[1][1], kWhole), opaque(tile[1][low], kWhole) + 0.2);
      EXPECT_GT(opaque(tile[1][high], kWhole), opaque(tile[1][1], kWhole) + 0.2);
    }
  }
}

// A stand-in piece read back: its size in tiles, which of its cells hold a
// solid tile or a drop-through ledge, and its other entries (category, word,
// column and row from the top, as the editor writes them).
struct PieceEntry {
  std::string cat, id;
  int column = 0, row = 0;
};
struct Piece {
  int columns = 0, rows = 0;
  std::vector<char> cells;  // 's' solid, 'd' drop-through, 0 open
  std::vector<PieceEntry> entries;
  char at(int c, int r) const {
    if (c < 0 || r < 0 || c >= columns || r >= rows) return 0;
    return cells[static_cast<std::size_t>(r * columns + c)];
  }
  std::vector<PieceEntry> named(const std::string& id) const {
    std::vector<PieceEntry> out;
    for (const PieceEntry& e : entries)
      if (e.id == id) out.push_back(e);
    return out;
  }
};
// Every piece file of the game's pieces folder, by its path in the game's folder.
std::vector<std::string> allPieces() {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  for (const auto& file : fs::recursive_directory_iterator(kGame / "tmx"))
    if (file.path().extension() == ".zrlv") out.push_back(fs::relative(file.path(), kGame).string());
  return out;
}
std::optional<Piece> readPiece(const std::string& rel) {
  rapidjson::Document doc;
  const std::string text = generated(rel.c_str());
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError() || !doc.IsArray() || doc.Empty() || !doc[0].IsObject()) return std::nullopt;
  Piece p;
  p.columns = doc[0]["chunk-width"].GetInt() * 30;
  p.rows = doc[0]["chunk-height"].GetInt() * 24;
  p.cells.assign(static_cast<std::size_t>(p.columns * p.rows), 0);
  const auto mark = [&](int x, int y, const rapidjson::Value& e) {
    const int c = x / 16, r = y / 16;
    if (!e.HasMember("coll") || e["cat"].GetString() != std::string("t")) return;
    if (c >= 0 && r >= 0 && c < p.columns && r < p.rows)
      p.cells[static_cast<std::size_t>(r * p.columns + c)] = e["coll"].GetString()[0];
  };
  for (rapidjson::SizeType i = 1; i < doc.Size(); ++i) {
    const rapidjson::Value& e = doc[i];
    if (e.HasMember("tXY")) {
      for (const auto& group : e["tXY"].GetObject())
        for (const auto& xy : group.value.GetArray()) mark(xy[0].GetInt(), xy[1].GetInt(), e);
      continue;
    }
    if (e["cat"].GetString() == std::string("t")) {
      mark(e["x"].GetInt(), e["y"].GetInt(), e);
      continue;
    }
    p.entries.push_back(
        {e["cat"].GetString(), e["id"].GetString(), e["x"].GetInt() / 16, e["y"].GetInt() / 16});
  }
  return p;
}

// Every theme a stage or the options can start a level in (and the
// tutorial) has the pieces its levels read by name from the theme's folder:
// the start with the players' spawn on its floor, the boss sequence and the
// end with its stage selectors standing on the floor, and nothing there that
// ends the level at a touch. The stages of themes 8 and 9
// have no phase list, so their levels are only these pieces, and the boss
// sequence's rooms hold the level's walkers, each on a floor.
TEST(StandInData, EveryStagesThemeHasThePiecesItsLevelsLoadByName) {
  const struct {
    int theme;
    const char* folder;
    const char* bossPrefix;
  } themes[] = {{1, "bt", ""},       {5, "vadudivi", ""},  {6, "revuraza", ""},      {7, "rovarorev", ""},
                {8, "dustria", ""},  {9, "watergrav", ""}, {10, "zezeziduz", "hv_"}, {11, "vazazidor", ""},
                {14, "tutorial", ""}};
  // The first solid row under an entry's column from its row down, -1 when none.
  const auto floorUnder = [](const Piece& p, const PieceEntry& e, int from) {
    for (int r = from; r < p.rows; ++r)
      if (p.at(e.column, r) == 's') return r;
    return -1;
  };
  for (const auto& t : themes) {
    SCOPED_TRACE(t.theme);
    const std::string std = std::string("tmx/") + t.folder + "/std/";
    const auto start = readPiece(std + "start.zrlv");
    ASSERT_TRUE(start);
    // The players appear standing: the game puts the middle of a body at
    // the foot of the spawn marker's one-tile box (rows from the top), so
    // the body's foot lies on or just over the floor's top, never in it.
    const auto standsOnTheFloor = [&](const Piece& p, const char* name) {
      SCOPED_TRACE(name);
      const auto spawns = p.named("PLAYERSPAWN");
      ASSERT_EQ(spawns.size(), 1u);
      const int floor = floorUnder(p, spawns[0], spawns[0].row);
      ASSERT_GE(floor, 0);
      const double feet = spawns[0].row + 1 + playerTuning.halfHeight;
      EXPECT_LE(feet, floor);
      EXPECT_LT(floor - feet, 1.0);
    };
    standsOnTheFloor(*start, "start");
    if (*t.bossPrefix)
      for (const char* hub : {"hq_hk.zrlv", "hq_mmd_hk.zrlv"}) {
        const auto piece = readPiece(std + hub);
        ASSERT_TRUE(piece) << hub;
        standsOnTheFloor(*piece, hub);
        // The challenge machines stand on the hub's floor (their boxes two
        // rows high) on the way from where the players appear to the run's
        // machine; the boss rush and the seeded run, whose pages would stop a
        // player on that way, stand behind the spawn. All are far enough
        // apart that a player stands at one at a time. The campaign's hub
        // holds none of those: each would start a run that leaves the
        // campaign. Both hubs hold the two upgrade stations, which open
        // their pages only when used: behind the spawn in the standard hub,
        // on the way in the campaign's.
        const bool campaign = std::string(hub) == "hq_mmd_hk.zrlv";
        const auto spawn = piece->named("PLAYERSPAWN"), run = piece->named("VISIBLELEVELTELEPORTER");
        ASSERT_EQ(spawn.size(), 1u);
        ASSERT_EQ(run.size(), 1u);
        std::vector<int> columns{spawn[0].column};
        const struct {
          const char* word;
          bool onTheWay, inCampaign;
        } machineWords[] = {{"DAILYCHALLENGE", true, false},  {"DAILYCHALLENGEHARD", true, false},
                            {"WEEKLYCHALLENGE", true, false}, {"WEEKLYCHALLENGEHARD", true, false},
                            {"BOSSRUSH", false, false},       {"SEED", false, false},
                            {"PERMMACHINE", false, true},     {"ENTROPYMACHINE", false, true}};
        for (const auto& [word, standardOnTheWay, inCampaign] : machineWords) {
          SCOPED_TRACE(word);
          const auto machines = piece->named(word);
          if (campaign && !inCampaign) {
            EXPECT_TRUE(machines.empty());
            continue;
          }
          const bool onTheWay = campaign || standardOnTheWay;
          ASSERT_EQ(machines.size(), 1u);
          EXPECT_EQ(floorUnder(*piece, machines[0], machines[0].row), machines[0].row + 2);
          if (onTheWay) {
            EXPECT_GT(machines[0].column, spawn[0].column);
            EXPECT_LT(machines[0].column + 3, run[0].column);
          } else {
            EXPECT_LT(machines[0].column + 3, spawn[0].column);
          }
          columns.push_back(machines[0].column);
        }
        std::sort(columns.begin(), columns.end());
        for (std::size_t i = 1; i < columns.size(); ++i) EXPECT_GE(columns[i] - columns[i - 1], 6);
      }

    const auto end = readPiece(std + "endchunk.zrlv");
    ASSERT_TRUE(end);
    const auto selectors = end->named("NEXTLEVELTELEPORTER");
    EXPECT_EQ(selectors.size(), 3u);
    for (const PieceEntry& s : selectors) EXPECT_EQ(floorUnder(*end, s, s.row), s.row + 1);
    // A pad ends the level at a touch and is never drawn: a player running
    // on past the selectors would leave unawares, without choosing a stage.
    EXPECT_TRUE(end->named("LEVELTELEPORTER").empty());

    const bool noPhases = t.theme == 8 || t.theme == 9;
    for (const std::string& name :
         {std::string(t.bossPrefix) + "bosspreload.zrlv", std::string(t.bossPrefix) + "bossload.zrlv",
          std::string("bosschunk.zrlv")}) {
      SCOPED_TRACE(name);
      const auto room = readPiece(std + name);
      ASSERT_TRUE(room);
      EXPECT_GT(room->columns, 0);
      const auto walkers = room->named("ROLLY");
      EXPECT_EQ(walkers.size(), noPhases ? 1u : 0u);
      for (const PieceEntry& w : walkers) EXPECT_EQ(floorUnder(*room, w, w.row), w.row + 1);
    }
  }
}

// A level's bonus teleporter stands in place of a plain chest of a marked
// room, or of a following one: every bonus room, every phase piece of the
// themed stages and the boss sequence of the stages without phases hold two
// wooden chests (one in ten opens as another kind that the teleporter cannot
// replace), each where the teleporter (two columns wide, three rows high,
// standing where the chest stood) meets no ledge or wall; and a generated
// first level of every stage with phase pieces places it. A level without
// phase rooms has no room that draws the mark, and places one only for a
// bonus side room: never does a level end with its teleporter pending.
TEST(StandInData, EveryRoomABonusTeleporterMayBeGivenToHoldsChests) {
  namespace fs = std::filesystem;
  std::size_t pieces = 0;
  for (const auto& theme : fs::directory_iterator(kGame / "tmx")) {
    if (!theme.is_directory() || theme.path().filename() == "tutorial") continue;
    for (const auto& folder : fs::directory_iterator(theme.path())) {
      if (!folder.is_directory()) continue;
      const std::string name = folder.path().filename().string();
      // The boss phase is the boss's own room; the std folder holds the
      // named pieces, of which only the stages without phases need chests.
      if (name == "f_boss") continue;
      const bool noPhases = !fs::exists(theme.path() / "phaselist");
      for (const auto& file : fs::directory_iterator(folder.path())) {
        const std::string base = file.path().filename().string();
        if (name == "std" && !(noPhases && base.starts_with("boss"))) continue;
        const std::string rel = fs::relative(file.path(), kGame).string();
        SCOPED_TRACE(rel);
        const auto piece = readPiece(rel);
        ASSERT_TRUE(piece);
        const auto chests = piece->named("WOODCHEST");
        EXPECT_GE(chests.size(), 2u);
        for (const PieceEntry& c : chests) {
          SCOPED_TRACE(c.column);
          EXPECT_EQ(piece->at(c.column, c.row + 1), 's');  // on the floor
          for (int x = c.column; x < c.column + 2; ++x)
            for (int y = c.row - 2; y <= c.row; ++y) EXPECT_EQ(piece->at(x, y), 0) << x << "," << y;
        }
        ++pieces;
      }
    }
  }
  EXPECT_GT(pieces, 100u);

  zarn::testing::FirstLevels levels;
  int withPhaseRooms = 0;
  for (int stage = 0; stage < 8; ++stage)
    for (const std::int64_t seed : {3, 58}) {
      SCOPED_TRACE(::testing::Message() << "stage " << stage << " seed " << seed);
      levels.level.log.clear();
      levels.load(stage, seed);
      const bool phaseRooms = std::any_of(roomGrid.begin(), roomGrid.end(),
                                          [](const RoomCell& c) { return c.room && c.room->phaseTag == 1; });
      withPhaseRooms += phaseRooms ? 1 : 0;
      if (phaseRooms)
        EXPECT_EQ(levelMarks.bonusState, 5);
      else
        EXPECT_NE(levelMarks.bonusState, 6);
      EXPECT_FALSE(levels.level.log.contains("BONUS PLACEMENT FAILED"));
    }
  EXPECT_EQ(withPhaseRooms, 12);  // the six stages with phase pieces, two seeds each
}

// The rooms of a themed stage's levels hold its own kinds of foe, those that
// fire among them, and not only the walker every stand-in piece once had:
// over a few generated first levels of each stage with phase pieces, the
// units placed include one of the stage's kinds that shoot.
TEST(StandInData, TheFirstLevelsOfEveryThemedStageMeetFoesThatShoot) {
  const struct Case {
    int stage;
    std::set<int> shooters;  // enemy kinds of the stage that fire shots
  } cases[] = {
      {0, {13, 6}},     // the temple's turret and snake
      {1, {96, 94}},    // the caves' shield face and earth elemental
      {2, {98, 99}},    // the rooftops' bolt thrower and stinger
      {3, {103}},       // the clock tower's gear turret
      {4, {111, 109}},  // the spire's acolyte and sun burst
      {5, {116, 117}},  // the machine's patrol turret and laser snake
  };
  zarn::testing::FirstLevels levels;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stage " << c.stage);
    std::set<int> kinds;
    for (const std::int64_t seed : {3, 58, 101}) {
      levels.load(c.stage, seed);
      for (const RoomCell& cell : roomGrid)
        for (const sUnit* u : cell.room->units) kinds.insert(u->kind);
    }
    std::string placed;
    for (const int k : kinds) placed += " " + std::to_string(k);
    bool shoots = false;
    for (const int k : c.shooters) shoots = shoots || kinds.count(k) > 0;
    EXPECT_TRUE(shoots) << "units placed:" << placed;
  }
}

// A piece whose exit is higher than its entry is climbed on drop-through
// ledges, and a room above is reached on a ladder of them: no ledge is
// higher above the one below it (or above the entry floor) than a standing
// jump climbs, by the player's tuning, and the exit's floor is in reach of
// the top ledge below it.
TEST(StandInData, TheLedgesOfEveryClimbingPieceAreInReachOfAJump) {
  const int climb = static_cast<int>(jumpHeight(playerTuning));
  ASSERT_GE(climb, 1);
  std::size_t climbs = 0;
  for (const std::string& rel : allPieces()) {
    const auto piece = readPiece(rel);
    ASSERT_TRUE(piece) << rel;
    std::vector<int> rows;
    for (int r = 0; r < piece->rows; ++r)
      for (int c = 0; c < piece->columns; ++c)
        if (piece->at(c, r) == 'd') rows.push_back(r);
    if (rows.empty()) continue;
    SCOPED_TRACE(rel);
    ++climbs;
    // A climbing piece enters on its bottom section, whose floor starts 21
    // rows into it; the exit's floor is the top section's, if higher.
    const int entryFloor = piece->rows - 3;
    const int exitFloor = piece->rows > 24 ? 21 : entryFloor;
    rows.push_back(entryFloor);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i] - rows[i - 1], climb) << rows[i];
    // The exit's floor: the highest ledge at or below it is within a jump.
    const auto below = std::lower_bound(rows.begin(), rows.end(), exitFloor);
    ASSERT_NE(below, rows.end());
    if (*below != exitFloor) {
      EXPECT_LE(*below - exitFloor, climb);
    }
  }
  EXPECT_GT(climbs, 10u);
}

// The units of a piece that climbs from its bottom section (its chests and
// its walker) stand clear of the foot of its ledges, where a player jumps
// for the first ones: none on the entry floor under a ledge of that section.
TEST(StandInData, NoUnitOfAClimbingPieceStandsUnderItsLedges) {
  std::size_t climbs = 0;
  for (const std::string& rel : allPieces()) {
    const auto piece = readPiece(rel);
    ASSERT_TRUE(piece) << rel;
    if (piece->rows <= 24) continue;
    const int entryFloor = piece->rows - 3;
    std::vector<bool> underLedge(static_cast<std::size_t>(piece->columns), false);
    bool climbing = false;
    for (int r = entryFloor - 24 + 3; r < entryFloor; ++r)
      for (int c = 0; c < piece->columns; ++c)
        if (piece->at(c, r) == 'd') underLedge[static_cast<std::size_t>(c)] = climbing = true;
    if (!climbing) continue;
    SCOPED_TRACE(rel);
    ++climbs;
    for (const PieceEntry& e : piece->entries) {
      if (e.cat != "e" || e.row != entryFloor - 1) continue;
      for (int c = e.column; c <= e.column + 1 && c < piece->columns; ++c)
        EXPECT_FALSE(underLedge[static_cast<std::size_t>(c)]) << e.id << " at column " << e.column;
    }
  }
  EXPECT_GT(climbs, 5u);
}

// The pictures a person reads a name or a key from are drawn, not one flat
// colour: the title, the menu's logo, the glyphs of the keys the game binds
// and of the pad's two face buttons.
// The loading screen shows its character's backdrop through the motion
// lines drawn over the whole screen, and its beam is a soft light, not a slab.
TEST(StandInData, TheLoadingScreensLinesLetItsBackdropThrough) {
  const auto opaqueShare = [](const raster::Image& picture) {
    std::size_t n = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) n += raster::alpha(picture.at(x, y)) >= 128;
    return static_cast<double>(n) / (static_cast<double>(picture.width()) * picture.height());
  };
  const struct Case {
    const char* path;
    double lowest, highest;  // the share of opaque pixels
  } cases[] = {
      {"data/SpriteExports/ui/loadingbg_zidi.png", 1, 1},
      {"data/SpriteExports/ui/loadingbg_ace.png", 1, 1},
      {"data/SpriteExports/ui/ui_bossdrama_motionlineset.png", 0, 0.1},
      {"data/SpriteExports/ui/ui_bossdrama_motionlinethinset.png", 0, 0.1},
      {"data/SpriteExports/ui/loading_beam.png", 0, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto picture = generatedPicture(c.path);
    ASSERT_TRUE(picture);
    const double share = opaqueShare(*picture);
    EXPECT_GE(share, c.lowest);
    EXPECT_LE(share, c.highest);
  }
}

// A prompt's key cap is read over the bright world at a tile or so across:
// its name is drawn in dark strokes a good share of the cap wide, not in
// hairlines that the glow around the cap turns grey.
TEST(StandInData, AKeyCapsNameIsDrawnInBoldDarkStrokes) {
  for (const char* name : {"A", "Z", "Q", "Space", "Esc", "Tab", "Arrow_Up", "Arrow_Left", "Question", "Ctrl",
                           "Shift", "Caps_Lock", "Home", "Backspace"}) {
    SCOPED_TRACE(name);
    const auto cap = generatedPicture(std::string("img/Keys/Keyboard_White_") + name + ".dds");
    ASSERT_TRUE(cap);
    const int w = cap->width(), h = cap->height();
    const auto ink = [&](int x, int y) {
      const raster::Pixel p = cap->at(x, y);
      return raster::red(p) + raster::green(p) + raster::blue(p) < 3 * 64;
    };
    // Inside the rim: the narrowest run of ink along a row or a column.
    const int rim = w / 10;
    int thinnest = w, inked = 0;
    const auto runs = [&](int n, const auto& at) {
      for (int line = rim; line < n - rim; ++line)
        for (int i = rim, run = 0; i <= n - rim; ++i) {
          if (i < n - rim && at(line, i)) {
            ++run, ++inked;
          } else if (run > 0) {
            thinnest = std::min(thinnest, run);
            run = 0;
          }
        }
    };
    runs(h, [&](int y, int x) { return ink(x, y); });
    runs(w, [&](int x, int y) { return ink(x, y); });
    EXPECT_GT(inked, 0);
    EXPECT_GE(thinnest * 64, w * 3) << "strokes of " << thinnest << " in a cap of " << w;
  }
}

TEST(StandInData, NamedPicturesShowTheirMarks) {
  const struct Case {
    std::string path;
    bool square;  // drawn as a square the screen's width across
  } cases[] = {{"img/Zarn_start.png", true},
               {"img/UI/menu_d/menu_logo.png", false},
               {"img/Keys/Keyboard_White_Space.dds", false},
               {"img/Keys/Keyboard_White_Z.dds", false},
               {"img/Keys/Keyboard_White_Esc.dds", false},
               {"img/Keys/Keyboard_White_Enter.dds", false},
               {"img/Keys/Keyboard_White_Arrow_Up.dds", false},
               {"img/Keys/Keyboard_White_Question.dds", false},
               {"img/Keys/360_A.dds", false},
               {"img/Keys/360_B.dds", false},
               {"img/Icons/seq/like.png", true},
               {"img/Icons/seq/dislike.png", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto picture = generatedPicture(c.path);
    ASSERT_TRUE(picture);
    if (c.square) {
      EXPECT_EQ(picture->width(), picture->height());
    }
    // The most common colour is the ground; the marks on it (more than a
    // frame round a flat fill) must cover a fair share of the picture.
    std::map<raster::Pixel, int> counts;
    for (const raster::Pixel p : picture->pixels()) ++counts[p];
    const int total = picture->width() * picture->height();
    int most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    EXPECT_GE(counts.size(), 2u);
    EXPECT_GE(total - most, total / 10);
  }
}

// A lava pool's pass lays this picture over the pool, from a sixteenth to
// fifteen sixteenths of it: without it the pool shows the blank white a
// missing texture samples as.
TEST(StandInData, TheLavaPoolsColourIsThere) {
  const auto lava = generatedPicture("img/lava4.png");
  ASSERT_TRUE(lava);
  const int w = lava->width(), h = lava->height();
  for (int y = h / 16; y < h - h / 16; ++y)
    for (int x = w / 16; x < w - w / 16; ++x) {
      const raster::Pixel p = lava->at(x, y);
      EXPECT_EQ(raster::alpha(p), 255) << x << ", " << y;
      EXPECT_GT(raster::red(p), raster::blue(p) + 100) << x << ", " << y;  // a hot colour, not white
    }
}

// The vote stand's two pictures say what its two keys do: the dislike hand
// is the like hand turned over.
TEST(StandInData, TheVoteStandShowsAThumbUpAndAThumbDown) {
  const auto like = generatedPicture("img/Icons/seq/like.png");
  const auto dislike = generatedPicture("img/Icons/seq/dislike.png");
  ASSERT_TRUE(like && dislike);
  ASSERT_EQ(like->width(), dislike->width());
  ASSERT_EQ(like->height(), dislike->height());
  const int w = like->width(), h = like->height();
  const auto white = [](raster::Pixel p) {
    return raster::red(p) > 240 && raster::green(p) > 240 && raster::blue(p) > 240;
  };
  int top = 0, bottom = 0, mismatched = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool ink = white(like->at(x, y));
      if (ink != white(dislike->at(x, h - 1 - y))) ++mismatched;
      if (ink && y < h / 4) ++top;
      if (ink && y >= 3 * h / 4) ++bottom;
    }
  EXPECT_EQ(mismatched, 0);
  // The thumb alone reaches the top, the hand's full width lies below it.
  EXPECT_GT(top, 0);
  EXPECT_LT(top, bottom);
}

// The menus' pictures carry the texts drawn on them: the chosen button or card is the
// bright one, each button's text (white, or yellow when chosen) reads on it,
// and the pause page's dark grey notes read on their plate.
namespace {
// Relative luminance of a colour and the contrast of two luminances.
double luminance(int r, int g, int b) {
  const auto channel = [](int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}
double luminance(raster::Pixel p) { return luminance(raster::red(p), raster::green(p), raster::blue(p)); }
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }
}  // namespace

TEST(StandInData, TheMenusChosenButtonAndSmallNotesStandOut) {
  const double white = luminance(255, 255, 255), chosenText = luminance(255, 255, 140),
               note = luminance(80, 80, 80);
  const auto centre = [](const std::string& path) {
    const auto picture = generatedPicture(path);
    EXPECT_TRUE(picture) << path;
    return picture ? luminance(picture->at(picture->width() / 2, picture->height() / 2)) : 0.0;
  };
  for (const char* name : {"bg_menu_menubutton", "menu_menubutton_long", "menu_menubutton_longer"}) {
    SCOPED_TRACE(name);
    const std::string base = std::string("img/UI/menu_d/") + name;
    const double plain = centre(base + ".png"), chosen = centre(base + "_selected.png");
    EXPECT_GE(contrast(chosen, plain), 2.0);
    EXPECT_GT(chosen, plain);
    EXPECT_GE(contrast(white, plain), 4.5);
    EXPECT_GE(contrast(chosenText, chosen), 3.0);
  }
  const std::pair<const char*, const char*> cards[] = {
      {"menu_power_primary_unlit", "menu_power_primary_lit"},
      {"menu_power_power_unlit", "menu_power_power_selected"},
      {"menu_power_fusion_unlit", "menu_power_fusion_lit"}};
  for (const auto& [rest, lit] : cards) {
    SCOPED_TRACE(lit);
    const double plain = centre(std::string("img/UI/menu_d/") + rest + ".png"),
                 chosen = centre(std::string("img/UI/menu_d/") + lit + ".png");
    EXPECT_GE(contrast(chosen, plain), 2.0);
    EXPECT_GT(chosen, plain);
  }
  // Small texts on the pictures they are drawn over, at a point of the text
  // given as a share of the picture: the page backdrop panel spans 1629 by
  // 1024 units round the centre of a 1920 by 1080 screen.
  const auto onPanel = [](double x, double y) { return std::pair{(x - 145.5) / 1629, (y - 28) / 1024}; };
  const struct Text {
    const char* what;
    const char* path;
    std::pair<double, double> at;
    double text;
  } texts[] = {
      {"a power row's note", "img/UI/menu_d/menu_zidi_power_shadow.png", {0.5, 0.5}, note},
      {"the reserve title", "img/UI/menu_d/menu_bg_panel.png", onPanel(1330, 530), white},
      {"a page's white text", "img/UI/menu_d/menu_bg_panel.png", onPanel(960, 540), white},
      {"a mode's description", "img/UI/menu/menu_panel.dds", {0.5, 0.5}, white},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(t.what);
    const auto picture = generatedPicture(t.path);
    ASSERT_TRUE(picture) << t.path;
    const raster::Pixel p = picture->at(static_cast<int>(t.at.first * picture->width()),
                                        static_cast<int>(t.at.second * picture->height()));
    EXPECT_GE(contrast(t.text, luminance(p)), 4.5);
  }
}

// The pause page's core and augment holders and the cards on them: a fresh
// run shows one empty augment card on its holder, which must read as a slot
// on a plate (a light rim round a dark middle that white counts read on, the
// card's rim apart from the plate), and a chosen card is the bright one.
TEST(StandInData, ThePauseHoldersAndTheirCardsReadAsSlotsOnAPlate) {
  const double white = luminance(255, 255, 255);
  const auto picture = [](const std::string& name) {
    auto p = generatedPicture("img/UI/menu_d/" + name + ".png");
    EXPECT_TRUE(p) << name;
    return p;
  };
  const auto middle = [](const raster::Image& p) { return luminance(p.at(p.width() / 2, p.height() / 2)); };
  const auto rim = [](const raster::Image& p) { return luminance(p.at(0, p.height() / 2)); };
  const std::pair<const char*, std::vector<std::pair<const char*, const char*>>> holders[] = {
      {"menu_aug_holder_box", {{"menu_aug_unlit", "menu_aug_lit"}}},
      {"menu_core_holder_box",
       {{"menu_core_unlit_uneq", "menu_core_lit_uneq"}, {"menu_core_unlit_eq", "menu_core_lit_eq"}}}};
  for (const auto& [holderName, cards] : holders) {
    SCOPED_TRACE(holderName);
    const auto holder = picture(holderName);
    ASSERT_TRUE(holder);
    EXPECT_GE(contrast(rim(*holder), middle(*holder)), 3.0);
    EXPECT_GE(contrast(white, middle(*holder)), 4.5);
    for (const auto& [restName, litName] : cards) {
      SCOPED_TRACE(restName);
      const auto rest = picture(restName), lit = picture(litName);
      ASSERT_TRUE(rest && lit);
      EXPECT_GE(contrast(rim(*rest), middle(*rest)), 1.8);
      EXPECT_GE(contrast(rim(*rest), middle(*holder)), 3.0);
      EXPECT_GE(contrast(white, middle(*rest)), 4.5);
      EXPECT_GT(middle(*lit), middle(*rest));
      EXPECT_GE(contrast(middle(*lit), middle(*rest)), 2.0);
    }
  }
}

// What the vending machines pay out says what it is: the pickups' names, and
// icons that differ and carry a mark (a letter and a number) rather than one
// flat colour; and the machines' labels give the price a use costs.
TEST(StandInData, TheMachinesAndThePickupsTheyPaySayWhatTheyAre) {
  std::map<int, ItemText> records;
  parseItemTexts(generated("data/c.bin"), 0, false, records);
  const std::map<int, std::u16string> names = {
      {1, u"Small health"}, {3, u"Small energy"}, {5, u"Small bolt"}};
  for (const auto& [id, name] : names) {
    ASSERT_TRUE(records.contains(id)) << id;
    EXPECT_EQ(records[id].name, name) << id;
  }
  std::vector<raster::Image> icons;
  for (const int id : {1, 2, 3, 5, 406}) {
    SCOPED_TRACE(id);
    const auto icon = generatedPicture(itemIconPath(id));
    ASSERT_TRUE(icon && !icon->empty());
    std::vector<raster::Pixel> colours(icon->pixels().begin(), icon->pixels().end());
    std::sort(colours.begin(), colours.end());
    EXPECT_GE(std::unique(colours.begin(), colours.end()) - colours.begin(), 3) << "a flat square";
    for (const raster::Image& other : icons) EXPECT_FALSE(other == *icon) << "looks like another item";
    icons.push_back(*icon);
  }
  const platform_testing::Restore<TextTable> texts{textTable};
  registerTextKeys();
  parseTextTable(generated("data/txt.bin"), 0, textTable);
  commitTextTables();
  EXPECT_EQ(textById(240), u"Health machine (3 nuts)");
  EXPECT_EQ(textById(242), u"Energy machine (1 nut)");
}

// An options switch is drawn as its "off" picture, with the "on" picture over
// it while the option is on: each carries a mark in its own shape (not only
// a colour of its own), so that a person reads which one is showing.
TEST(StandInData, TheSwitchesOnAndOffPicturesCarryMarksOfTheirOwnShape) {
  const auto on = generatedPicture("img/UI/toggle_pressed.dds");
  const auto off = generatedPicture("img/UI/toggle_active.dds");
  ASSERT_TRUE(on && off);
  ASSERT_EQ(on->width(), off->width());
  ASSERT_EQ(on->height(), off->height());
  const int w = on->width(), h = on->height(), total = w * h;
  // The mark: the pixels that stand out from the picture's most common colour.
  const auto mark = [&](const raster::Image& picture) {
    std::map<raster::Pixel, int> counts;
    for (const raster::Pixel p : picture.pixels()) ++counts[p];
    const auto ground =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
    const double groundLight = luminance(ground->first);
    std::vector<bool> inked(static_cast<std::size_t>(total));
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (contrast(luminance(picture.at(x, y)), groundLight) >= 3.0) {
          inked[static_cast<std::size_t>(y * w + x)] = true;
          ++n;
        }
    return std::pair{inked, n};
  };
  const auto [onMark, onInk] = mark(*on);
  const auto [offMark, offInk] = mark(*off);
  EXPECT_GE(onInk, total / 10) << "the on picture shows no mark";
  EXPECT_GE(offInk, total / 10) << "the off picture shows no mark";
  int differing = 0;
  for (int i = 0; i < total; ++i)
    differing += onMark[static_cast<std::size_t>(i)] != offMark[static_cast<std::size_t>(i)];
  EXPECT_GE(differing, total / 10) << "the two marks have one shape";
}
