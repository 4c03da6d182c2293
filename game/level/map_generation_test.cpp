/*
 * Writes small Tiled maps as text, builds rooms from them and checks what the rooms hold and what
 * was logged. The helpers work in a chain: cell numbers become bytes, are optionally compressed,
 * turned into base64, wrapped in a layer and then in a map, which generateMap writes to the test
 * folder and hands to the TileLayout constructor. Reading and building both happen in that
 * constructor, so variant bits, difficulty and global values must be set before it runs. Parsed
 * maps are cached by path, and hazard counters and tile sheets live in globals too, so a test that
 * reuses a path has to clear the cache first.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "game/core/base64.h"
#include "game/level/piece_text.h"
#include "game/level/test_support.h"

using zarn::testing::LevelFolder;

namespace {
// Encodes three bytes into four characters, then pads a rest of one or two bytes with '='. A
// single byte 0x01 gives v = 0x010000, so the alphabet indices are 0 and 16, followed by two '='.
// Empty input gives an empty string.
std::string base64(const std::string& bytes) {
  std::string out;
  std::size_t i = 0;
  // Written as i + 2 < size because size() - 2 would wrap round to a huge unsigned number for
  // inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // Each byte goes through unsigned char first: where char is signed, a byte of 0x80 or more
    // would otherwise extend its sign and set the higher bits of v.
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int k = 18; k >= 0; k -= 6) out += kBase64Alphabet[(v >> k) & 63];
  }
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kBase64Alphabet[(v >> 18) & 63];
    out += kBase64Alphabet[(v >> 12) & 63];
    // With two bytes left, the third character carries the low four bits of the second byte; with
    // one byte left there is nothing to carry, so it is padding.
    out += i + 1 < bytes.size() ? kBase64Alphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Lays out each cell as four bytes, lowest first, whatever the byte order of the host. The flipped
// cell 0x80000003 becomes 03 00 00 80.
std::string cellBytes(const std::vector<std::uint32_t>& cells) {
  std::string b;
  for (std::uint32_t c : cells)
    for (int k = 0; k < 4; ++k) b += static_cast<char>((c >> (8 * k)) & 0xFF);
  return b;
}

// compressBound gives the worst-case size, so the buffer is large enough for input that does not
// shrink. compress then overwrites size with the real length, and the resize cuts off the unused
// zero bytes, which would otherwise be encoded along with the stream.
std::string zlibCompress(const std::string& bytes) {
  uLongf size = compressBound(bytes.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
           bytes.size());
  out.resize(size);
  return out;
}

// A room of one section (30 x 24) with a few cells set.
std::vector<std::uint32_t> roomCells() {
  std::vector<std::uint32_t> cells(30 * 24, 0);
  cells[0] = 1;                          // top left: column 0, row 23
  // Cells run row by row from the top, while room rows count from the bottom: index 695 is file
  // row 23, column 5, which is room row 0.
  cells[30 * 23 + 5] = 3 | 0x80000000u;  // bottom row, flipped
  // Last column of file row 10, which is room row 23 - 10 = 13.
  cells[30 * 10 + 29] = 7;
  return cells;
}

// Builds one layer element. The width and height are written as given and not compared with the
// number of cells, so a test can state a size that does not match the data. Only "zlib" really
// compresses; any other compression name is just put in the attribute over raw bytes, which is
// enough for layers that must be skipped because of that name.
std::string layer(const std::string& name, const std::string& encoding, const std::string& compression,
                  const std::vector<std::uint32_t>& cells, int width = 30, int height = 24) {
  std::string data;
  if (encoding == "xml") {
    data = "  <data>\n";
    // An empty cell is still written, as a tile without a gid, because in this form a cell's place
    // is given only by its position in the sequence.
    for (std::uint32_t c : cells)
      data += c ? "   <tile gid=\"" + std::to_string(c) + "\"/>\n" : "   <tile/>\n";
    data += "  </data>\n";
  } else if (encoding == "csv") {
    // The csv form ignores the cells passed in, since the tests expect such a layer to be skipped.
    data = "  <data encoding=\"csv\">\n1,2,3\n</data>\n";
  } else {
    std::string bytes = cellBytes(cells);
    if (compression == "zlib") bytes = zlibCompress(bytes);
    data = "  <data encoding=\"base64\"" +
           (compression.empty() ? "" : " compression=\"" + compression + "\"") + ">\n   " + base64(bytes) +
           "\n  </data>\n";
  }
  return " <layer id=\"1\" name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\">\n" + data + " </layer>\n";
}

// Wraps the layers and groups in a map of 30 x 24 tiles with one 256-tile sheet starting at id 1.
// The properties argument is a run of finished property elements; when it is empty the whole
// properties block is left out.
std::string map(const std::string& body, const std::string& properties = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"orthogonal\" renderorder=\"right-down\" "
         "width=\"30\" height=\"24\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\" nextlayerid=\"9\" "
         "nextobjectid=\"9\">\n" +
         (properties.empty() ? "" : " <properties>\n" + properties + " </properties>\n") +
         " <tileset firstgid=\"1\" name=\"sheet\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"256\" "
         "columns=\"16\">\n  <image source=\"../../img/jungle tiles.png\" width=\"256\" height=\"256\"/>\n "
         "</tileset>\n" +
         body + "</map>\n";
}

// Writes the text under the given name and builds the room from it at cell (1, 0), with difficulty
// 1. A name whose map is already cached gives the cached map rather than the new text, so use
// another name or clear the cache between two maps.
std::unique_ptr<TileLayout> generateMap(LevelFolder& f, const std::string& text, std::uint32_t variants = 0,
                                        bool client = false, const std::string& name = "tmx/m.tmx") {
  f.folder.write(name, text);
  std::filesystem::create_directories("img");  // the tile sheets' folder
  return std::make_unique<TileLayout>(3, 5, 0, name, "", 0, 1, 1, 1, 0, 1, 0, true, client, 0, variants);
}

// Keeps the order of the list, so a comparison also checks the order in which the quads were made.
std::vector<std::uint32_t> ids(const QuadList& q) {
  std::vector<std::uint32_t> out;
  for (const SpawnEntry& e : q) out.push_back(e.tiledId);
  return out;
}
}  // namespace

TEST(MapFiles, TileLayersInEveryEncodingTilesetsAndProperties) {
  LevelFolder f;
  const auto cells = roomCells();
  for (const auto& [encoding, compression] :
       {std::pair{"xml", ""}, std::pair{"base64", ""}, std::pair{"base64", "zlib"}}) {
    // All three rounds write to the same path. Without this the second and third would be served
    // the first round's parsed map, and the base64 forms would go untested.
    TileArt::clearMapFileCache();
    auto l = generateMap(f, map(layer("Tile Layer 1", encoding, compression, cells)));
    ASSERT_EQ(l->baseLayers.size(), 1u) << encoding << compression;
    const QuadList& q = *l->baseLayers[0].quads;
    // Quads follow file order, cells 0, 329 and 695, with empty cells left out; the flip bit stays
    // in the id.
    EXPECT_EQ(ids(q), (std::vector<std::uint32_t>{1, 7, 3 | 0x80000000u})) << encoding << compression;
    // Column 0, row 23 of the room at cell (1, 0): 30 tiles to the right.
    EXPECT_EQ(q[0].outline[0], (TilePoint{30, 24}));
    // Corner 1 is the bottom left: column 5 + 30 = 35, and row 0 has its lower edge at 0.
    EXPECT_EQ(q[2].outline[1], (TilePoint{35, 0}));
    EXPECT_EQ(q[1].kind, 1);
  }
  auto l = generateMap(f, map(layer("Background", "base64", "zlib", cells)), 0, false, "tmx/b.tmx");
  // The kind comes from the layer's name: the same cells had kind 1 under "Tile Layer 1".
  EXPECT_EQ((*l->baseLayers[0].quads)[0].kind, 402);
  // The leading "../../" of the image source is dropped, so the sheet is known by its path under
  // img/.
  EXPECT_EQ(l->sheetNames, std::vector<std::string>{"img/jungle tiles.png"});
  ASSERT_TRUE(tileArtIndex.tileSheetCache.contains("img/jungle tiles.png"));
  EXPECT_EQ(tileArtIndex.tileSheetCache["img/jungle tiles.png"].columns, 16);

  f.log.clear();
  auto props = generateMap(f, map("", "  <property name=\"mapWidth\" type=\"int\" value=\"2\"/>\n"), 0, false,
                           "tmx/p.tmx");
  EXPECT_EQ(props->properties.mapWidth, 2);
  // A map width alone does not set this flag; the next map, with mapHeight and yEnter, does.
  EXPECT_EQ(props->properties.hasChunkProperties, 0);
  EXPECT_TRUE(f.log.contains("TL Complete. TOTALS:"));
  auto height = generateMap(f,
                            map("",
                                "  <property name=\"mapHeight\" type=\"int\" value=\"3\"/>\n"
                                "  <property name=\"yEnter\" type=\"int\" value=\"1\"/>\n"),
                            0, false, "tmx/cursed.tmx");
  EXPECT_EQ(height->properties.hasChunkProperties, 1);
  EXPECT_EQ(height->properties.yEnter, 1);
  // A second read of a cached path opens nothing and keeps its properties.
  std::filesystem::remove(f.folder / "tmx/cursed.tmx");
  // Built directly, because generateMap would write the file again and the test could no longer
  // tell a cached read from a fresh one.
  auto again =
      std::make_unique<TileLayout>(3, 5, 0, "tmx/cursed.tmx", "", 0, 1, 1, 0, 0, 1, 0, false, false, 0, 0);
  EXPECT_EQ(again->properties.mapHeight, 3);
  EXPECT_EQ(again->roomKind, 17);
  // With the cache emptied the same path has to be opened, and since the file was removed above,
  // that now fails and is logged.
  TileArt::clearMapFileCache();
  f.log.clear();
  auto gone =
      std::make_unique<TileLayout>(3, 5, 0, "tmx/cursed.tmx", "", 0, 1, 1, 0, 0, 1, 0, false, false, 0, 0);
  EXPECT_TRUE(f.log.contains("cannot open file tmx/cursed.tmx"));
}

TEST(MapFiles, LayersTheRoomDoesNotReadAndRegistrations) {
  LevelFolder f;
  const auto cells = roomCells();
  auto l = generateMap(f,
                       map(layer("ot2", "base64", "", cells) + layer("nt2", "base64", "", cells) +
                           layer("FGdetail", "base64", "", cells) + layer("fgx", "base64", "", cells) +
                           layer("F", "base64", "", cells) + layer("bgll1far", "base64", "", cells) +
                           layer("bgll2", "base64", "", cells) + layer("fpll", "base64", "", cells) +
                           layer("tilehd", "base64", "", cells) + layer("mag", "base64", "", cells) +
                           layer("PS4", "base64", "", cells) + layer("gz", "base64", "gzip", cells) +
                           layer("zs", "base64", "zstd", cells) + layer("comma", "csv", "", cells)),
                       0);
  // "ot2" needs bit 13; "nt2" shows without it; the compressed layers of
  // other kinds and the comma-separated one are skipped by name.
  EXPECT_EQ(l->frontLayers.size(), 2u);
  EXPECT_EQ(l->baseLayers.size(), 2u);  // nt2, F
  ASSERT_EQ(l->nearBackgroundLayers.size(), 1u);
  // The group is not simply the digit in the name: bgll2 gets 2, but bgll1far gets 3. The at(0)
  // calls below throw on an empty list, so a missing layer fails the test instead of reading past
  // the end.
  EXPECT_EQ(l->nearBackgroundLayers[0].group, 2);
  EXPECT_EQ(l->farBackgroundLayers.at(0).group, 3);
  EXPECT_EQ(l->foregroundParallaxLayers.at(0).group, 1);
  EXPECT_EQ(l->tilehdLayers.size(), 1u);
  EXPECT_EQ(l->pointLayers.size(), 1u);
  EXPECT_TRUE(f.log.contains("TL layer gz of tmx/m.tmx is compressed with gzip: skipped"));
  EXPECT_TRUE(f.log.contains("TL layer zs of tmx/m.tmx is compressed with zstd: skipped"));
  EXPECT_TRUE(f.log.contains("TL layer comma of tmx/m.tmx is encoded as csv: skipped"));
}

// Each case puts one unreadable layer in front of a good one, and expects both the exact log line
// and an intact second layer.
TEST(MapFiles, LayersWhoseCellsCannotBeReadAreSkippedWithTheReason) {
  const std::string packed = zlibCompress(cellBytes(roomCells()));
  std::string damaged = packed;
  // The low four bits of the first byte name the compression method, and zlib streams use 8 there;
  // the rest of the stream is left as it was.
  damaged[0] = 0x11;  // no zlib header
  // Takes the attributes as raw text with their leading space, which allows forms that layer()
  // cannot write, such as chunks. The name is fixed to L, so every expected log line names the
  // same layer.
  const auto data = [](const std::string& attributes, const std::string& body) {
    return " <layer id=\"1\" name=\"L\" width=\"30\" height=\"24\">\n  <data" + attributes + ">" + body +
           "</data>\n </layer>\n";
  };
  struct Case {
    const char* name;
    std::string layer;
    const char* logged;
  };
  // The zlib chunk case holds an undamaged stream, so it is the chunk element that must cause the
  // refusal, not the data inside it.
  const Case cases[] = {
      {"cut stream",
       data(R"( encoding="base64" compression="zlib")", base64(packed.substr(0, packed.size() / 2))),
       "TL layer L of tmx/m.tmx has a corrupt zlib stream: skipped"},
      {"bad header", data(R"( encoding="base64" compression="zlib")", base64(damaged)),
       "TL layer L of tmx/m.tmx has a corrupt zlib stream: skipped"},
      {"infinite",
       data(R"( encoding="base64" compression="zlib")",
            R"(<chunk x="0" y="0" width="16" height="16">)" + base64(packed) + "</chunk>"),
       "TL layer L of tmx/m.tmx holds the chunks of an infinite map: skipped"},
      {"infinite xml", data("", R"(<chunk x="0" y="0" width="1" height="1"><tile gid="2"/></chunk>)"),
       "TL layer L of tmx/m.tmx holds the chunks of an infinite map: skipped"},
      {"csv", data(R"( encoding="csv")", "1,2,3"), "TL layer L of tmx/m.tmx is encoded as csv: skipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps its log apart, so a line logged by an earlier case cannot
    // satisfy the check.
    LevelFolder f;
    auto l = generateMap(f, map(c.layer + layer("F", "base64", "zlib", roomCells())));
    EXPECT_TRUE(f.log.contains(c.logged));
    // The readable layer beside it is built as before.
    ASSERT_EQ(l->baseLayers.size(), 1u);
    // Three quads for the three cells set in roomCells(). Had the reader given up on the map at
    // the bad layer, there would be none.
    EXPECT_EQ(l->baseLayers[0].quads->size(), 3u);
  }
}

TEST(MapFiles, BadLayerDataIsCutOrRefused) {
  LevelFolder f;
  // More cells than the layer's size, and ids past the sheet range.
  std::vector<std::uint32_t> cells(30 * 24 * 4, 2);
  // 65536 is the first id that no longer fits in 16 bits.
  cells[3] = 0x10000;
  auto l = generateMap(f, map(layer("big", "base64", "zlib", cells) + layer("xml", "xml", "", cells)));
  ASSERT_EQ(l->baseLayers.size(), 2u);
  // 2880 cells are supplied for a layer of 30 x 24 = 720. The surplus is cut and the one bad id
  // dropped, which leaves 719; the xml layer must come to the same number.
  EXPECT_EQ(l->baseLayers[0].quads->size(), 30u * 24 - 1);
  EXPECT_EQ(l->baseLayers[1].quads->size(), 30u * 24 - 1);
  EXPECT_TRUE(f.log.contains("TL tile id 65536 out of range in layer big of tmx/m.tmx"));

  // Not XML, nesting too deep, a size past any phase: the room is built empty.
  struct Case {
    const char* name;
    std::string text;
    const char* logged;
  };
  // The tags are never closed, so the depth limit has to be reported before the parser reaches the
  // end of the text and finds the end tags missing.
  std::string deep = "<map>";
  for (int i = 0; i < 5000; ++i) deep += "<a>";
  // 99999 fits an int and is refused by the size limit, while 99999999999 does not fit 32 bits;
  // both must end in the same message and not in a wrapped number.
  const Case cases[] = {
      {"not xml", "<map><layer name=", "TL map file does not parse: tmx/bad.tmx (expected ' or \")"},
      {"deep", deep, "TL map file nests too deep: tmx/bad.tmx"},
      {"huge", map("", "  <property name=\"mapWidth\" value=\"99999\"/>\n"),
       "TL map file size out of range: tmx/bad.tmx"},
      {"past int", map("", "  <property name=\"mapHeight\" value=\"99999999999\"/>\n"),
       "TL map file size out of range: tmx/bad.tmx"},
  };
  // All cases use the same path with no clearing of the cache, yet each expects its own message,
  // so a refused map must not answer for the next one.
  for (const Case& c : cases) {
    f.log.clear();
    auto bad = generateMap(f, c.text, 0, false, "tmx/bad.tmx");
    EXPECT_TRUE(f.log.contains(c.logged)) << c.name;
    // The constructor carries on after a refused map, and its tile step then reports that nothing
    // was read. This line is expected here.
    EXPECT_TRUE(f.log.contains("ERROR: generateTileData called before readTileData")) << c.name;
    EXPECT_TRUE(bad->baseLayers.empty());
  }
}

TEST(MapFiles, ObjectGroupsAsObjectsEnemiesAndHazards) {
  LevelFolder f;
  // Has to be set before the room is built, because the period is worked out while the objects are
  // made: 2 becomes 3.
  runValues.slowedMechanisms = true;
  const std::string groups =
      " <objectgroup id=\"2\" name=\"collision\">\n"
      "  <object id=\"1\" type=\"NORMAL\" x=\"32\" y=\"48\" width=\"16\" height=\"32\"/>\n"
      "  <object id=\"2\" type=\"POLYGON\" x=\"64\" y=\"64\">\n   <polygon points=\"0,0 32,0 32,-16\"/>\n  "
      "</object>\n"
      "  <object id=\"3\" type=\"LINPLAT\" x=\"0\" y=\"0\" width=\"16\" height=\"16\">\n   <properties>\n"
      "    <property name=\"period\" type=\"int\" value=\"2\"/>\n    <property name=\"movesRight\" "
      "value=\"1\"/>\n"
      "   </properties>\n  </object>\n"
      "  <object id=\"4\" x=\"0\" y=\"0\"/>\n"
      " </objectgroup>\n"
      " <objectgroup id=\"3\" name=\"hazardr\">\n"
      "  <object id=\"5\" type=\"BAT\" x=\"16\" y=\"16\" width=\"16\" height=\"16\"/>\n"
      "  <object id=\"10\" type=\"LINPLAT\" x=\"16\" y=\"16\" width=\"16\" height=\"16\"/>\n </objectgroup>\n"
      " <objectgroup id=\"4\" name=\"hazardr\">\n"
      "  <object id=\"6\" type=\"ROLLY\" x=\"16\" y=\"16\" width=\"16\" height=\"16\"/>\n"
      "  <object id=\"11\" type=\"LINPLAT\" x=\"16\" y=\"16\" width=\"16\" height=\"16\"/>\n </objectgroup>\n"
      " <objectgroup id=\"5\" name=\"e1\">\n"
      "  <object id=\"7\" type=\"SNAKE\" x=\"16\" y=\"16\"/>\n </objectgroup>\n"
      " <objectgroup id=\"6\" name=\"challengewave\">\n"
      "  <object id=\"8\" type=\"BAT\" x=\"16\" y=\"16\"/>\n </objectgroup>\n"
      " <objectgroup id=\"7\" name=\"oc2\">\n"
      "  <object id=\"9\" type=\"NORMAL\" x=\"16\" y=\"16\" width=\"16\" height=\"16\"/>\n </objectgroup>\n";
  auto l = generateMap(f, map(groups));
  // NORMAL, the polygon, LINPLAT and the hazards' LINPLATs (the other words
  // make no object); oc2 needs bit 13.
  ASSERT_EQ(l->objects.size(), 5u);
  // Each hazardr group takes the next number from a counter that lives outside the room, so the
  // two groups get 201 and 202.
  EXPECT_EQ(l->objects[3].channel, 201);
  EXPECT_EQ(l->objects[4].channel, 202);
  EXPECT_EQ(l->objects[0].outline[0], (TilePoint{32, 21}));  // x 2 + 30, top 24 - 3
  // Corner 1 is the bottom left: a height of 32 pixels is 2 tiles, and 21 - 2 = 19.
  EXPECT_EQ(l->objects[0].outline[1], (TilePoint{32, 19}));
  const SpawnEntry& polygon = l->objects[1];
  EXPECT_EQ(polygon.kind, 1);
  // Points are offsets in pixels from the object's position, here tile (4, 4), which is (34, 20)
  // in the room. Tiled counts y downwards, so the offset -16 goes up one tile, to 21.
  EXPECT_EQ(polygon.outline, (std::vector<TilePoint>{{34, 20}, {36, 20}, {36, 21}}));
  EXPECT_EQ(l->objects[2].period, 3.0);  // period 2, slowed
  EXPECT_EQ(l->objects[2].flag, 1);
  // One list for each hazardr group, not one list for both.
  ASSERT_EQ(l->enemySpawns.groups[2].size(), 2u);
  EXPECT_EQ(l->enemySpawns.groups[2][0]->at(0).enemyId, 8);
  EXPECT_EQ(l->enemySpawns.groups[2][1]->at(0).enemyId, 5);
  EXPECT_EQ(levelMarks.hazardLinkCounters[1], 2);
  EXPECT_EQ(l->enemySpawns.main.size(), 1u);
  EXPECT_EQ(l->enemySpawns.groups[0].at(0)->size(), 1u);

  // A co-op client places no enemies but still counts and places the hazard objects.
  TileArt::clearMapFileCache();
  auto client = generateMap(f, map(groups), 0, true);
  EXPECT_TRUE(client->enemySpawns.main.empty());
  EXPECT_TRUE(client->enemySpawns.groups[0].empty());
  ASSERT_EQ(client->objects.size(), 5u);
  EXPECT_EQ(client->objects[4].channel, 204);
  // The counter went on from 2 instead of starting again for the second room, which is why the
  // client's last channel is 204. Building another room in between would shift these numbers.
  EXPECT_EQ(levelMarks.hazardLinkCounters[1], 4);
}

TEST(MapFiles, WhichLayersAndGroupsARoomReads) {
  LevelFolder f;
  const std::vector<std::uint32_t> cells = roomCells();
  // One layer name with the variant bits and difficulty it is tried under. In the table otN needs
  // bit 11 + N and ntN is hidden by that bit; oeN needs bit 19 + N, so oe4tiles stays hidden with
  // bit 22 set. A leading n or "not" likewise turns the bonus names round.
  struct LayerCase {
    const char* name;
    std::uint32_t variants;
    int difficulty;
    bool shown;
  };
  const LayerCase layers[] = {
      {"ot1", 1u << 12, 1, true},
      {"ot1", 0, 1, false},
      {"ot5", 1u << 16, 1, true},
      {"nt3", 1u << 14, 1, false},
      {"nt3", 0, 1, true},
      {"easytiles", 0, 0, true},
      {"FGeasytiles", 0, 1, false},
      {"FGnormaltiles", 0, 1, true},
      {"hardtiles", 0, 2, true},
      {"oe1tilesMag", 1u << 20, 1, true},
      {"oe4tiles", 1u << 22, 1, false},
      {"b1t", 1u << 28, 1, true},
      {"nb1t", 1u << 28, 1, false},
      {"notbonus2tiles", 0, 1, true},
      {"bonus2tiles", 0, 1, false},
      {"Keyboard", 0, 1, true},
      {"Xbox", 0, 1, false},
      {"soulshopdark", 0, 1, false},
      {"XB1", 0, 1, false},
      {"anything", 0, 1, true},
  };
  // Counts on through both tables, so every map gets its own path and no cached one is reused.
  int file = 0;
  for (const LayerCase& c : layers) {
    const std::string name = "tmx/l" + std::to_string(file++) + ".tmx";
    f.folder.write(name, map(layer(c.name, "base64", "", cells)));
    // Built directly because generateMap has no parameter for the difficulty.
    auto l = std::make_unique<TileLayout>(3, 5, 0, name, "", 0, 1, 1, 0, 0, c.difficulty, 0, true, false, 0,
                                          c.variants);
    // The names lead to different lists, so the sum tells whether the layer is shown at all,
    // wherever it ended up.
    const std::size_t lists = l->baseLayers.size() + l->frontLayers.size() + l->pointLayers.size();
    EXPECT_EQ(lists, c.shown ? 1u : 0u) << c.name;
  }

  // Every group holds one NORMAL and one BAT object. The two counts therefore show how the name
  // was taken: 1 and 0 as collision, 0 and 1 as enemies, 0 and 0 as not read.
  struct GroupCase {
    const char* name;
    std::uint32_t variants;
    int difficulty, challenge;
    std::size_t objects, enemies;
  };
  // Names that look alike can follow different rules: oe2 places its enemy with no bit set, while
  // oh2 needs bit 13. "finc" is read under challenge kind 1 and "death" under 2, where "finesse"
  // is not.
  const GroupCase groups[] = {
      {"collision", 0, 1, 0, 1, 0},
      {"Lit Blocks", 0, 1, 0, 1, 0},
      {"oc3", 1u << 14, 1, 0, 1, 0},
      {"oc3", 0, 1, 0, 0, 0},
      {"nc1", 1u << 12, 1, 0, 0, 0},
      {"oe2collision", 1u << 21, 1, 0, 1, 0},
      {"oe3collisionMag", 1u << 22, 1, 0, 1, 0},
      {"normalcollision", 0, 1, 0, 1, 0},
      {"hardcollision", 0, 1, 0, 0, 0},
      {"finc", 0, 1, 1, 1, 0},
      {"nb1c", 0, 1, 0, 1, 0},
      {"bonus2collision", 0, 1, 0, 0, 0},
      {"oe2", 0, 1, 0, 0, 1},
      {"e1", 0, 1, 0, 0, 1},
      {"death", 0, 1, 2, 0, 1},
      {"finesse", 0, 1, 2, 0, 0},
      {"normale", 0, 1, 0, 0, 1},
      {"harde", 0, 1, 0, 0, 0},
      {"b1e", 1u << 28, 1, 0, 0, 1},
      {"oh2", 1u << 13, 1, 0, 0, 1},
      {"oh2", 0, 1, 0, 0, 0},
      {"other", 0, 1, 0, 0, 0},
  };
  for (const GroupCase& c : groups) {
    // A global read during the build, so it is set on every round, including back to 0 after a
    // challenge case.
    levelValues.levelChallengeKind = c.challenge;
    const std::string name = "tmx/g" + std::to_string(file++) + ".tmx";
    f.folder.write(
        name, map(std::string(" <objectgroup id=\"2\" name=\"") + c.name +
                  "\">\n  <object id=\"1\" type=\"NORMAL\" x=\"32\" y=\"48\" width=\"16\" height=\"16\"/>\n"
                  "  <object id=\"2\" type=\"BAT\" x=\"32\" y=\"48\" width=\"16\" height=\"16\"/>\n"
                  " </objectgroup>\n"));
    auto l = std::make_unique<TileLayout>(3, 5, 0, name, "", 0, 1, 1, 0, 0, c.difficulty, 0, true, false, 0,
                                          c.variants);
    EXPECT_EQ(l->objects.size(), c.objects) << c.name;
    EXPECT_EQ(l->enemySpawns.main.size(), c.enemies) << c.name;
  }
}

TEST(MapFiles, TileSetPicturesPolygonsFlagsAndEdgeLayers) {
  LevelFolder f;
  // Only "image" children are pictures; a Windows path keeps its last part,
  // and a path that would leave the sheets' folder is refused.
  const std::string sets =
      " <tileset firstgid=\"300\" name=\"win\" tilewidth=\"16\" tileheight=\"16\">\n"
      "  <tileoffset x=\"0\" y=\"0\"/>\n"
      "  <image source=\"..\\..\\img\\cave.png\" width=\"64\" height=\"32\"/>\n"
      "  <tile id=\"1\"><properties><property name=\"k\" value=\"1\"/></properties></tile>\n"
      " </tileset>\n"
      " <tileset firstgid=\"400\" name=\"out\" tilewidth=\"16\" tileheight=\"16\">\n"
      "  <image source=\"img\\..\" width=\"64\" height=\"32\"/>\n"
      " </tileset>\n";
  // The checks below go by index and rely on objects keeping their file order. The two POLYGON
  // objects differ in their children: one has none, the other has its properties ahead of the
  // polygon.
  const std::string objects =
      " <objectgroup id=\"2\" name=\"collision\">\n"
      "  <object id=\"1\" type=\"LINPLAT\" x=\"0\" y=\"0\" width=\"16\" height=\"16\">\n   <properties>\n"
      "    <property name=\"movesRight\" type=\"bool\" value=\"true\"/>\n   </properties>\n  </object>\n"
      "  <object id=\"2\" type=\"LINPLAT\" x=\"0\" y=\"0\" width=\"16\" height=\"16\">\n   <properties>\n"
      "    <property name=\"horizontal\" type=\"bool\" value=\"false\"/>\n   </properties>\n  </object>\n"
      "  <object id=\"3\" type=\"POLYGON\" x=\"64\" y=\"64\"/>\n"
      "  <object id=\"4\" type=\"POLYGON\" x=\"64\" y=\"64\">\n   <properties>\n"
      "    <property name=\"pairid\" type=\"int\" value=\"4\"/>\n   </properties>\n"
      "   <polygon points=\"0,0 32,0 32,-16\"/>\n  </object>\n"
      "  <object id=\"5\" type=\"ROOMCENTER\" x=\"64\" y=\"64\" width=\"16\" height=\"16\"/>\n"
      " </objectgroup>\n";
  // Every cell is filled, so the layer named "empty" can only come out empty because of its width
  // of 0.
  std::vector<std::uint32_t> cells(30 * 24, 1);
  auto l = generateMap(f, map(sets + layer("empty", "base64", "", cells, 0, 24) +
                              layer("none", "xml", "", {}, 30, 24) + objects));
  EXPECT_EQ(l->sheetNames, (std::vector<std::string>{"img/jungle tiles.png", "img/cave.png"}));
  EXPECT_TRUE(f.log.contains("TL tile set image img\\.. is outside img/ in tmx/m.tmx"));
  // The picture's size in 16-pixel tiles numbers the sheet's ids.
  ASSERT_TRUE(tileArtIndex.tileSheetCache.contains("img/cave.png"));
  const TileSheetEntry& cave = tileArtIndex.tileSheetCache["img/cave.png"];
  // 32 / 16 = 2 rows and 64 / 16 = 4 columns; this tile set has no columns attribute to read them
  // from.
  EXPECT_EQ(std::tie(cave.rows, cave.columns), std::make_tuple(2, 4));
  // A layer of width 0 or without cells draws nothing.
  for (const auto& layer : l->baseLayers) EXPECT_TRUE(layer.quads->empty());

  ASSERT_EQ(l->objects.size(), 5u);
  EXPECT_EQ(l->objects[0].flag, 1);  // Tiled's "true"
  // The text "false" must count as 0, not as set merely because the property is there.
  EXPECT_EQ(l->objects[1].flag, 0);
  // A polygon takes its outline from its first child: none without one, and
  // none when its properties come first.
  EXPECT_TRUE(l->objects[2].outline.empty());
  EXPECT_TRUE(l->objects[3].outline.empty());
  EXPECT_EQ(l->objects[4].tiledId, 10045u);
  EXPECT_EQ(l->properties.cameraLock, 1);  // a room centre locks the camera
}

TEST(MapFiles, InflatedLayersStopAtTheirBuffer) {
  LevelFolder f;
  // 300 x 300 cells: the inflated bytes past 262144 (cell 65536 on) are cut.
  std::vector<std::uint32_t> cells(300 * 300, 0);
  // The last cell inside the limit and the first one beyond it: 262144 bytes / 4 = 65536 cells,
  // numbered 0 to 65535. The full layer would be 360000 bytes.
  cells[65535] = 1;
  cells[65536] = 2;
  auto l = generateMap(f, map(layer("big", "base64", "zlib", cells, 300, 300)));
  ASSERT_EQ(l->baseLayers.size(), 1u);
  // Reaching the limit shortens the layer but does not make it unreadable, so the cell before the
  // cut is still drawn.
  ASSERT_EQ(l->baseLayers[0].quads->size(), 1u);
  EXPECT_EQ((*l->baseLayers[0].quads)[0].tiledId, 1u);
  TileArt::clearMapFileCache();
  auto plain = generateMap(f, map(layer("big", "base64", "", cells, 300, 300)), 0, false, "tmx/p.tmx");
  EXPECT_EQ(plain->baseLayers.at(0).quads->size(), 2u);  // only inflating has the cap
}
