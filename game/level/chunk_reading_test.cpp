#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <limits>
#include <string>

#include "game/level/piece_text.h"
#include "game/level/test_support.h"
#include "platform/win32/bounded_parse.h"

using zarn::testing::LevelFolder;

namespace {
// Reads a piece as the room generator would, without generating it.
std::unique_ptr<TileLayout> readPiece(std::int32_t chunkId, std::int32_t theme, const std::string& name,
                                      const std::string& data = {}, std::int32_t kind = 0,
                                      bool client = false) {
  return std::make_unique<TileLayout>(chunkId, theme, 7, name, data, 0, 1, 1, 0, 0, 1, kind, false, client, 0,
                                      0);
}

std::string gzip(const std::string& text) {
  z_stream s{};
  deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&s, text.size()) + 32, '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  s.avail_in = static_cast<uInt>(text.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  deflate(&s, Z_FINISH);
  out.resize(out.size() - s.avail_out);
  deflateEnd(&s);
  return out;
}

std::string lastRoomLoadPath(LevelFolder& f) {
  for (const auto& line : f.log.lines())
    if (line.starts_with("ERROR: invalid mapfile suffix for file ")) return line.substr(39);
  return {};
}
}  // namespace

TEST(PieceReading, PathsFromChunkIdsAndThemes) {
  LevelFolder f;
  struct Case {
    std::int32_t chunkId, theme, kind;
    bool client;
    int mode;
    const char* path;
  };
  const Case cases[] = {
      {41, 10, 0, false, 5, "tmx/zezeziduz/std/hq_mmd_hk.zrlv"},
      {41, 10, 0, false, 0, "tmx/zezeziduz/std/hq_hk.zrlv"},
      {389, 10, 0, false, 0, "tmx/zezeziduz/std/hv_bossstart.zrlv"},
      {389, 1, 0, false, 0, "tmx/bt/std/bosschunk.zrlv"},
      {388, 10, 0, false, 0, "tmx/zezeziduz/std/hv_bossload.zrlv"},
      {500, 10, 10, false, 0, "tmx/glory/start.zrlv"},
      {2, 5, 10, false, 0, "tmx/vadudivi/std/start.zrlv"},  // a first room reads the start piece
      {2, 5, 10, true, 0, "tmx/vadudivi/std/filler.tmx"},   // a client copy its own
      {1, 7, 0, false, 0, "tmx/rovarorev/std/start.zrlv"},
  };
  for (const Case& c : cases) {
    f.log.clear();
    playMode.gameMode = c.mode;
    currentLevel.themeNumber = c.theme;
    auto l = readPiece(c.chunkId, c.theme, "", "", c.kind, c.client);
    const std::string wanted = c.path;
    const bool isMap = wanted.ends_with(".tmx");
    EXPECT_TRUE(f.log.contains(isMap ? "cannot open file " + wanted : "oh shit son")) << wanted;
    EXPECT_EQ(l->isChunkFile, isMap ? 0 : 1) << wanted;
  }
  // No special file, or the glory range: the folder alone, refused by its suffix.
  f.log.clear();
  readPiece(402, 1, "");
  EXPECT_EQ(lastRoomLoadPath(f), "tmx/bt/std/");
  EXPECT_TRUE(f.log.contains("roomload: theme:1 cid:402 did:7 name:"));
  f.log.clear();
  readPiece(470, 1, "");
  EXPECT_EQ(lastRoomLoadPath(f), "tmx/glory/");
  // A downloaded chunk without data.
  f.log.clear();
  EXPECT_EQ(readPiece(3, 1, "webfile")->fileName(), "");
  EXPECT_TRUE(f.log.contains("skeletal room gen error: dynamic file data is empty"));
}

TEST(PieceReading, ChunkHeaderAsTheEditorWritesIt) {
  LevelFolder f;
  f.folder.write(
      "tmx/levelpieces/cursed_a.zrlv",
      R"(  {"Data": [{"chunk-width": 2.000000, "chunk-height": 3, "yEnter": 0, "yExit": 2, "xEnter": 1,)"
      R"( "xExit": 1.5, "bonusEligible": 1, "cameraLock": 4, "chunkLength": 5, "param1": 2.0000000000000004,)"
      R"( "param2": -7, "param3": 8, "phase": "BONUS", "name": "a.000000b", "upwind": true,)"
      R"( "largest": 1.797693134862315708145274237317e+308, "third": 0.33333333333333331482961625624739}]})");
  auto l = readPiece(3, 1, "tmx/levelpieces/cursed_a.zrlv");
  EXPECT_EQ(l->fileName(), "tmx/levelpieces/cursed_a.zrlv");
  EXPECT_EQ(l->roomKind, 17);
  const ChunkProperties& p = l->properties;
  EXPECT_EQ(p.mapWidth, 2);
  EXPECT_EQ(p.mapHeight, 3);
  EXPECT_EQ(p.yEnter, 2);
  EXPECT_EQ(p.yExit, 0);
  EXPECT_EQ(p.xExit, 1);
  EXPECT_EQ(p.bonusEligible, 1);
  EXPECT_EQ(p.param1, 2);  // not 20000000004
  EXPECT_EQ(p.param2, -7);
  EXPECT_EQ(p.hasChunkProperties, 1);
  EXPECT_EQ(p.isBonusChunk, 1);
  EXPECT_EQ(l->phaseType(), "BONUS");
  EXPECT_EQ(l->upwind, 1);
  EXPECT_EQ(l->autotileGrid.size(), 64u);
  EXPECT_EQ(l->autotileGrid[0].size(), 76u);
  // The text inside strings keeps its zeros.
  EXPECT_STREQ(l->chunkDocument[0]["name"].GetString(), "a.000000b");
  // The editor's 32-digit doubles read back exactly.
  EXPECT_EQ(l->chunkDocument[0]["largest"].GetDouble(), std::numeric_limits<double>::max());
  EXPECT_EQ(l->chunkDocument[0]["third"].GetDouble(), 1.0 / 3.0);

  // The same chunk gzipped, as the service delivers it.
  const std::string text = win32::testing::TestFolder::read(f.folder / "tmx/levelpieces/cursed_a.zrlv");
  auto web = readPiece(3, 1, "webfile", gzip(text));
  EXPECT_EQ(web->fileName(), "webfile");
  EXPECT_EQ(web->properties.param3, 8);
}

TEST(PieceReading, UpwindPhasesAndClockTowers) {
  LevelFolder f;
  struct Case {
    const char* header;
    int theme;
    std::uint8_t upwind;
  };
  const Case cases[] = {
      {R"("upwind": 1)", 1, 1},         {R"("upwind": 1.0)", 1, 1},
      {R"("upwind": 0)", 1, 0},         {R"("upwind": false)", 1, 0},
      {R"("upwind": "yes")", 1, 0},     {R"("phase": "FREEFALL")", 10, 1},
      {R"("phase": "FREEFALL")", 5, 0}, {R"("phase": "FREEFALL", "upwind": 0)", 10, 0},
  };
  for (const Case& c : cases) {
    currentLevel.themeNumber = c.theme;
    f.folder.write("tmx/c.zrlv", std::string(R"([{"chunk-width": 1, "chunk-height": 1, )") + c.header + "}]");
    EXPECT_EQ(readPiece(3, c.theme, "tmx/c.zrlv")->upwind, c.upwind) << c.header << " theme " << c.theme;
  }
  f.folder.write("tmx/c.zrlv",
                 R"([{"chunk-width": 1, "chunk-height": 4, "phase": "CLOCK_TOWER_LEFT", "yEnter": 1}])");
  auto tower = readPiece(3, 11, "tmx/c.zrlv");
  EXPECT_EQ(tower->properties.yEnter, 0);
  EXPECT_EQ(tower->properties.yExit, 3);
  f.folder.write("tmx/c.zrlv", R"([{"phase": "CLOCK_TOWER_RIGHT"}])");
  readPiece(3, 11, "tmx/c.zrlv");
  EXPECT_TRUE(f.log.contains("BADCLOCKTOWER"));
}

// Bad input of every kind is refused with a log line or read within bounds;
// none of it ends or hangs the game.
TEST(PieceReading, HostileChunksAreRefusedOrBounded) {
  LevelFolder f;
  struct Case {
    const char* name;
    std::string text;
    const char* logged;  // a line the read logs, or empty
    bool readable;       // the document is kept for generation
  };
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  const std::string deepObjects = "[" + [] {
    std::string s;
    for (int i = 0; i < 3000; ++i) s += "{\"a\":";
    s += "1";
    for (int i = 0; i < 3000; ++i) s += "}";
    return s;
  }() + "]";
  const Case cases[] = {
      {"not json", "this is no chunk", "oh shit son2", false},
      {"empty", "", "oh shit son2", false},
      {"not a list", R"({"Data": 5})", "TL chunk file holds no list of entries", false},
      {"empty list", "[]", "TL chunk file holds no list of entries", false},
      {"header not an object", "[5, {}]", "TL chunk file has no header", false},
      {"missing keys", R"([{}, {"cat": "t"}, {"tXY": 3}, 7])", "", true},
      {"huge size", R"([{"chunk-width": 100000, "chunk-height": 100000}])", "TL chunk size out of range",
       false},
      {"negative size", R"([{"chunk-width": -1, "chunk-height": 1}])", "TL chunk size out of range", false},
      {"numbers past int",
       R"([{"chunk-width": 1, "chunk-height": 1, "xEnter": 99999999999, "xExit": -1e30,)"
       R"( "cameraLock": 1e300, "yEnter": -99999999999}])",
       "", true},
      {"deep arrays", deep, "TL chunk file nests too deep", false},
      {"deep objects", deepObjects, "TL chunk file nests too deep", false},
      {"phase not text", R"([{"chunk-width": 1, "chunk-height": 1, "phase": 5}])", "", true},
  };
  for (const Case& c : cases) {
    f.log.clear();
    f.folder.write("tmx/bad.zrlv", c.text);
    auto l = readPiece(3, 5, "tmx/bad.zrlv");
    if (*c.logged) {
      EXPECT_TRUE(f.log.contains(c.logged)) << c.name;
    }
    EXPECT_EQ(!l->fileText.empty(), c.readable) << c.name;
    EXPECT_LE(l->autotileGrid.size(), std::size_t(kMaxChunkSections) * 30 + 4) << c.name;
    l->generateTileData(3, 5, 0, 1, 0, 0, false);
    if (!c.readable) {
      EXPECT_TRUE(f.log.contains("ERROR: generateTileData called before readTileData")) << c.name;
    }
  }
  f.folder.write("tmx/n.zrlv",
                 R"([{"chunk-width": 1, "chunk-height": 1, "xEnter": 99999999999, "xExit": -1e30,)"
                 R"( "cameraLock": 1e300, "yEnter": -99999999999}])");
  const ChunkProperties p = readPiece(3, 5, "tmx/n.zrlv")->properties;
  // Entry and exit cells are bounded to a few chunks around the chunk.
  EXPECT_EQ(p.xEnter, 2 * kMaxChunkSections);
  EXPECT_EQ(p.xExit, -kMaxChunkSections);
  EXPECT_EQ(p.cameraLock, 0);  // past the float range
  EXPECT_EQ(p.yEnter, 2 * kMaxChunkSections);

  // Only the level folder's files are read, whoever names them.
  f.folder.write("secret.zrlv", R"([{"chunk-width": 1, "chunk-height": 1}])");
  for (const char* name : {"secret.zrlv", "tmx/../secret.zrlv", "/etc/passwd.zrlv"}) {
    f.log.clear();
    EXPECT_TRUE(readPiece(3, 5, name)->fileText.empty()) << name;
    EXPECT_TRUE(f.log.contains(std::string("ERROR: map file outside the level folder: ") + name)) << name;
  }

  // A gzip bomb is cut at the text limit; corrupt data ends the output early.
  const std::string bomb = gzip("[" + std::string(kMaxChunkTextBytes + 1000, ' ') + "]");
  std::vector<char> out;
  ASSERT_TRUE(gunzipChunk(bomb, out));
  EXPECT_EQ(out.size(), kMaxChunkTextBytes);
  EXPECT_TRUE(gunzipChunk("not gzip at all", out));
  EXPECT_TRUE(out.empty());
  readPiece(3, 5, "webfile", "not gzip at all");
  EXPECT_TRUE(f.log.contains("oh shit son2"));
}

// The same files the editor's reader refuses: which of two values counts is
// settled nowhere, so the room is not built from either.
TEST(PieceReading, AChunkThatGivesAKeyTwiceIsRefused) {
  LevelFolder f;
  struct Case {
    const char* file;
    const char* logged;
  };
  const Case cases[] = {
      {"repeated_width.zrlv",
       "TL chunk file gives the key \"chunk-width\" twice: tmx/levelpieces/repeated_width.zrlv"},
      {"repeated_data.zrlv",
       "TL chunk file gives the key \"Data\" twice: tmx/levelpieces/repeated_data.zrlv"},
      // The first list alone would make a good room.
      {"repeated_data_first_full.zrlv",
       "TL chunk file gives the key \"Data\" twice: tmx/levelpieces/repeated_data_first_full.zrlv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string text = win32::testing::TestFolder::read(std::filesystem::path(ZARN_SOURCE_DIR) /
                                                              "testdata" / "refused-chunks" / c.file);
    f.folder.write(std::string("tmx/levelpieces/") + c.file, text);
    f.log.clear();
    auto l = readPiece(3, 1, std::string("tmx/levelpieces/") + c.file);
    EXPECT_TRUE(f.log.contains(c.logged));
    EXPECT_TRUE(l->chunkDocument.IsNull());
    EXPECT_EQ(l->properties.mapWidth, 0);
    EXPECT_TRUE(l->autotileGrid.empty());
  }
  // A long key is cut in the log line before the character the cut would split.
  const std::string key = std::string(79, 'k') + "\xC3\xA9";
  f.folder.write("tmx/levelpieces/long_key.zrlv", "[ { \"" + key + "\": 1, \"" + key + "\": 2 } ]");
  f.log.clear();
  auto l = readPiece(3, 1, "tmx/levelpieces/long_key.zrlv");
  EXPECT_TRUE(f.log.contains("TL chunk file gives the key \"" + std::string(79, 'k') +
                             "\" twice: tmx/levelpieces/long_key.zrlv"));
  EXPECT_TRUE(l->chunkDocument.IsNull());
}

TEST(PieceReading, TextRepairsAndNesting) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"[16.000000,-3.000000]", "[16,-3]"},
      {"[2.0000000000000004]", "[2.0000000000000004]"},
      {"[1.000000e5]", "[1.000000e5]"},
      {R"(["7.000000", 7.000000])", R"(["7.000000", 7])"},
      {R"(["a\".000000", 1])", R"(["a\".000000", 1])"},
      {".000000", ".000000"},
  };
  for (const Case& c : cases) {
    std::vector<char> text(c.in.begin(), c.in.end());
    removeWholeFractions(text);
    EXPECT_EQ(std::string(text.begin(), text.end()), c.out) << c.in;
  }
  EXPECT_EQ(jsonNestingDepth(R"([{"a": "[[[["}, [1]])"), 2);
  EXPECT_EQ(xmlNestingDepth("<?xml?><map><a/><b><c x=\"<<\"></c></b><!-- <d><e> --></map>"), 3);
  // A quote inside a declaration hides nothing: the parser ends it at "?>" or ">".
  EXPECT_EQ(xmlNestingDepth("<?pi \"?><m><a><a></a></a></m>\"?>"), 3);
  EXPECT_EQ(xmlNestingDepth("<!DOCTYPE \"><m><a><a></a></a></m>\">"), 3);
  EXPECT_EQ(xmlNestingDepth("<?xml version=\"1.0\"?><!DOCTYPE map><map><a/></map>"), 2);
  EXPECT_EQ(leadingInt("  42abc"), 42);
  EXPECT_EQ(leadingInt("-99999999999"), INT32_MIN);
  EXPECT_EQ(leadingInt("x"), 0);
}

TEST(PieceReading, MapParseTimeIsLoggedOnlyForAParsedMap) {
  LevelFolder f;
  const auto parseLines = [&f] {
    int n = 0;
    for (const auto& line : f.log.lines()) n += line.starts_with("TL BXML: ");
    return n;
  };
  struct Case {
    const char* name;
    const char* text;  // null: no file
    int logged;
  };
  const Case cases[] = {
      {"tmx/missing.tmx", nullptr, 0},
      {"tmx/broken.tmx", "<map><layer name=", 0},
      {"tmx/good.tmx", "<map><properties><property name=\"mapHeight\" value=\"1\"/></properties></map>", 1},
  };
  for (const Case& c : cases) {
    f.log.clear();
    if (c.text) f.folder.write(c.name, c.text);
    readPiece(3, 1, c.name);
    EXPECT_EQ(parseLines(), c.logged) << c.name;
  }
  // Logged right after the parse: before a property makes the map's size refused.
  f.log.clear();
  f.folder.write("tmx/huge.tmx",
                 "<map><properties><property name=\"mapHeight\" value=\"999\"/></properties></map>");
  readPiece(3, 1, "tmx/huge.tmx");
  EXPECT_EQ(parseLines(), 1);
  EXPECT_TRUE(f.log.contains("TL map file size out of range: tmx/huge.tmx"));
}

// The chunk and map readers share one nesting bound: a file at the bound is
// read, one a level deeper is refused with its line.
TEST(PieceReading, ChunkAndMapFilesAtTheNestingBound) {
  LevelFolder f;
  for (const int depth : {win32::kMaxNesting, win32::kMaxNesting + 1}) {
    SCOPED_TRACE(depth);
    const bool deeper = depth > win32::kMaxNesting;
    // The list of entries is one of the levels.
    const std::string chunk = R"([{"chunk-width": 1, "chunk-height": 1}, )" + std::string(depth - 1, '[') +
                              std::string(depth - 1, ']') + "]";
    const std::string chunkName = "tmx/edge" + std::to_string(depth) + ".zrlv";
    f.folder.write(chunkName, chunk);
    f.log.clear();
    EXPECT_EQ(readPiece(3, 5, chunkName)->fileText.empty(), deeper);
    EXPECT_EQ(f.log.contains("TL chunk file nests too deep"), deeper);

    // The map element is one of the levels.
    std::string map = "<map>";
    for (int i = 1; i < depth; ++i) map += "<a>";
    for (int i = 1; i < depth; ++i) map += "</a>";
    map += "</map>";
    const std::string mapName = "tmx/edge" + std::to_string(depth) + ".tmx";
    f.folder.write(mapName, map);
    f.log.clear();
    readPiece(3, 5, mapName);
    EXPECT_EQ(f.log.contains("TL map file nests too deep: " + mapName), deeper);
    EXPECT_EQ(cachedMapFile(mapName) != nullptr, !deeper);
  }
}

// The level fixtures clear the direct start, which is the tutorial-complete
// flag itself: they put it back, so that later tests in any order see the
// flag as they left it.
TEST(LevelFixture, PutsTheTutorialCompleteFlagBack) {
  const platform_testing::Restore<bool> keep{menuFlags.hubMusic};
  for (const bool before : {true, false}) {
    menuFlags.hubMusic = before;
    {
      LevelFolder level;
      EXPECT_FALSE(directStartFlag);
    }
    EXPECT_EQ(menuFlags.hubMusic, before);
  }
}
