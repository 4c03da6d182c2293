#include <gtest/gtest.h>

#include "game/level/test_support.h"

using zarn::testing::LevelFolder;

namespace {
// A chunk of one section read and generated in the theme, at the origin.
std::unique_ptr<TileLayout> generate(LevelFolder& f, const std::string& entries, int theme = 5, int width = 1,
                                     int height = 1, const std::string& name = "tmx/c.zrlv") {
  f.folder.write(name, "[{\"chunk-width\": " + std::to_string(width) + ", \"chunk-height\": " +
                           std::to_string(height) + "}" + (entries.empty() ? "" : ", ") + entries + "]");
  currentLevel.themeNumber = theme;
  return std::make_unique<TileLayout>(3, theme, 0, name, "", 0, width, height, 0, 0, 1, 0, true, false, 0, 0);
}

struct Box {
  float left, bottom, right, top;
  std::uint32_t id;
  bool operator==(const Box&) const = default;
};
std::vector<Box> boxes(const TileLayout& l) {
  std::vector<Box> out;
  for (const SpawnEntry& e : l.objects)
    if (e.outline.size() == 4 && (e.tiledId == 0 || e.tiledId == 39 || e.tiledId == 9008))
      out.push_back({e.outline[0].x, e.outline[1].y, e.outline[2].x, e.outline[0].y, e.tiledId});
  return out;
}
const QuadList& base(const TileLayout& l) { return *l.baseLayers.at(0).quads; }
std::string tile(const char* cat, const char* id, int x, int y, const std::string& extra = "") {
  return std::string("{\"cat\": \"") + cat + "\", \"id\": \"" + id + "\", \"x\": " + std::to_string(x) +
         ", \"y\": " + std::to_string(y) + ", \"tX\": 16, \"tY\": 64" + extra + "}";
}
}  // namespace

TEST(ChunkTiles, ThemeOneRowRule) {
  LevelFolder f;
  const std::string s = tile("t", "A", 32, 320, R"(, "coll": "s")");
  auto one = generate(f, s, 1);
  auto five = generate(f, s, 5);
  ASSERT_EQ(boxes(*one).size(), 1u);
  ASSERT_EQ(boxes(*five).size(), 1u);
  // Row 24 - 20 = 4 in theme 1, one higher elsewhere; the tile spans row - 1 to row.
  EXPECT_EQ(boxes(*one)[0], (Box{2, 3, 3, 4, 0}));
  EXPECT_EQ(boxes(*five)[0], (Box{2, 4, 3, 5, 0}));
  EXPECT_EQ(base(*one)[0].outline[0], (TilePoint{2, 4}));
  EXPECT_EQ(base(*five)[0].outline[0], (TilePoint{2, 5}));
  // Tile id: sheet column 16 / 16 + 1, row 64 / 16, no family.
  EXPECT_EQ(base(*five)[0].tiledId, 21u * 4 + 2);
  EXPECT_EQ(base(*one)[0].tiledId, 55u * 4 + 2);

  // The tile groups follow the same rule (and a family's band and offset).
  const std::string group = R"({"cat": "t", "id": "G", "tc": 3, "tXY": {"32,64": [[48, 320]]}})";
  const auto g1 = generate(f, group, 1), g5 = generate(f, group, 5);
  EXPECT_EQ(base(*g1)[0].outline[0].y + 1, base(*g5)[0].outline[0].y);
  EXPECT_EQ(base(*g1)[0].tiledId, 55u * 32 + 55u * 4 + 3u * 1100 + 3);
  EXPECT_EQ(base(*g5)[0].tiledId, 21u * 4 + 3u * 420 + 3);
}

TEST(ChunkTiles, CollisionMergesIntoBoxesAndSlopes) {
  LevelFolder f;
  // Two side by side and one above the left one: a 2 x 1 box, then a 1 x 1 box.
  auto l = generate(f, tile("t", "A", 32, 320, R"(, "coll": "s")") + "," +
                           tile("t", "A", 48, 320, R"(, "coll": "s")") + "," +
                           tile("t", "A", 32, 304, R"(, "coll": "s")"));
  EXPECT_EQ(boxes(*l), (std::vector<Box>{{2, 4, 4, 5, 0}, {2, 5, 3, 6, 0}}));

  // A 3 x 2 block of "h": one solid box and one inset spike box.
  std::string h;
  for (int x : {32, 48, 64})
    for (int y : {320, 304}) h += (h.empty() ? "" : ",") + tile("t", "A", x, y, R"(, "coll": "h")");
  auto spikes = generate(f, h);
  EXPECT_EQ(boxes(*spikes), (std::vector<Box>{{2, 4, 5, 6, 0}, {2.25f, 4.25f, 4.75f, 5.75f, 9008}}));
  EXPECT_EQ(spikes->foregroundQuads, nullptr);  // merged into the base layer by the decor pass' merge

  auto drop = generate(f, tile("t", "A", 32, 320, R"(, "coll": "d")"));
  EXPECT_EQ(boxes(*drop), (std::vector<Box>{{2, 4, 3, 5, 39}}));
  EXPECT_EQ(base(*drop).size(), 2u);

  // A floor slope: a triangle over two solid rows and twelve quads.
  auto slope = generate(f, tile("t", "EC_SOUNDSLOPE", 64, 256, R"(, "coll": "lu")"));
  int triangles = 0;
  for (const SpawnEntry& e : slope->objects)
    if (e.outline.size() == 3) {
      ++triangles;
      EXPECT_EQ(e.outline[2], (TilePoint{7, 10}));  // high at the right
    }
  EXPECT_EQ(triangles, 1);
  EXPECT_EQ(boxes(*slope), (std::vector<Box>{{4, 7, 7, 9, 0}}));
  EXPECT_EQ(base(*slope).size(), 12u);
  // At the right edge: no slope cells, the solid rows clipped; of the twelve
  // quads the four with a tile set lie in the band and are left to the autotiler.
  auto edge = generate(f, tile("t", "EC_SOUNDSLOPE", 28 * 16, 320, R"(, "coll": "lu")"));
  EXPECT_EQ(boxes(*edge), (std::vector<Box>{{28, 3, 30, 5, 0}}));
  EXPECT_EQ(base(*edge).size(), 8u);
  EXPECT_EQ(edge->autotileGrid[30][5], 2);
  EXPECT_EQ(edge->autotileGrid[32][6], 2);
}

TEST(ChunkTiles, GroupsHiddenTilesPerspectiveAndSkippedIds) {
  LevelFolder f;
  auto l = generate(
      f,
      R"({"cat": "t", "id": "G", "tc": 1, "coll": "s", "tXY": {"16,16": [[32, 320]], "16,32": [[64, 320]]}},)"
      R"({"cat": "t", "id": "BT_WALLARMOR", "x": 0, "y": 0, "coll": "s"},)" +
          tile("t", "A", 160, 320, R"(, "coll": "s", "hidden": 1)"));
  const QuadList& q = base(*l);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].kind, 404);
  EXPECT_EQ(q[1].kind, 404);
  // Sheet row 1 gets no collision, row 2 does; the hidden tile draws nothing but collides.
  EXPECT_EQ(boxes(*l), (std::vector<Box>{{4, 4, 5, 5, 0}, {10, 4, 11, 5, 0}}));
  EXPECT_EQ(l->autotileGrid[4][6], 0);  // perspective: edge code 9, no mark

  // The two perspective entries the editor appends above a top-surface tile.
  auto top =
      generate(f, R"({"cat": "t", "id": "EC_CAVEWALL", "x": 160, "y": 320, "tX": 16, "tY": 64, "tc": 1},)"
                  R"({"cat": "t", "id": "EC_CAVEWALL", "x": 160, "y": 304, "tX": 16, "tY": 32, "tc": 1},)"
                  R"({"cat": "t", "id": "EC_CAVEWALL", "x": 160, "y": 288, "tX": 16, "tY": 0, "tc": 1})");
  const QuadList& p = base(*top);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].kind, 1);  // sheet row 4: the top surface itself
  EXPECT_EQ(p[1].kind, 404);
  EXPECT_EQ(p[2].kind, 404);
  EXPECT_EQ(p[2].tiledId, 420u + 2);
  EXPECT_EQ(top->autotileGrid[12][6], 1);  // only the surface tile is marked
  EXPECT_EQ(top->autotileGrid[12][7], 0);
}

TEST(ChunkTiles, DecorPiecesAndBlocks) {
  LevelFolder f;
  auto l = generate(f, R"({"cat": "b", "id": "EC_SPEAKER", "x": 160, "y": 160},)"
                       R"({"cat": "b", "id": "PN_PILLAR", "x": 160, "y": 160, "tc": -1, "tPiece": "M2"},)"
                       R"({"cat": "b", "id": "LEFTHV_BGWALLLIGHT", "x": 160, "y": 160, "tc": -1},)"
                       R"({"cat": "t", "id": "BT_TABLE", "x": 160, "y": 160})");
  std::vector<const SpawnEntry*> decor;
  for (const SpawnEntry& e : l->objects)
    if (e.kind >= 99) decor.push_back(&e);
  ASSERT_EQ(decor.size(), 3u);
  EXPECT_EQ(decor[0]->kind, 136);
  EXPECT_EQ(decor[0]->outline[0], (TilePoint{10, 14.5f}));  // type 0 speaker sits half a tile low
  EXPECT_EQ(decor[1]->kind, 277);
  EXPECT_EQ(decor[1]->param, 4);
  EXPECT_EQ(decor[2]->kind, 258);
  EXPECT_EQ(decor[2]->param, 2);
  // A 4 x 3 table: twelve sheet tiles around its column.
  EXPECT_EQ(base(*l).size(), 12u);
}

TEST(ChunkTiles, RefusedTileIdsAndHugeNumbers) {
  LevelFolder f;
  auto l = generate(
      f, R"({"cat": "t", "id": "A", "x": 16, "y": 16, "tX": 0, "tY": 1048576},)"
         R"({"cat": "t", "id": "A", "x": 1e300, "y": -1e300, "tX": 1e20, "tY": -5},)"
         R"({"cat": "t", "id": "BT_BRICKTOWER", "x": 16, "y": 16, "width": 2000000000},)"
         R"({"cat": "t", "id": "G", "tc": 1, "tXY": {"99999999999,1": [[16, 16]], "x": [[1e30, 2]]}})");
  EXPECT_TRUE(f.log.contains("TL tile id 1376257 out of range in tmx/c.zrlv"));
  // The tower is cut to the room's width.
  EXPECT_LE(base(*l).size(), 3u * 30);
}

TEST(ChunkObjects, RenamesSizesAndPaths) {
  LevelFolder f;
  // Belt and enemy names draw from the generator: start from its first value.
  crt::srand(1);
  auto l = generate(
      f, R"({"cat": "o", "id": "RIGHTBELT", "x": 160, "y": 320},)"
         R"({"cat": "o", "id": "RIGHTLINPLAT", "x": 160, "y": 320, "distance": 32},)"
         R"({"cat": "e", "id": "RIGHTGEYSER", "x": 160, "y": 320},)"
         R"({"cat": "e", "id": "RIGHTTHROWER", "x": 160, "y": 320},)"
         R"({"cat": "o", "id": "WOODCHEST", "x": 160, "y": 320},)"
         R"({"cat": "o", "id": "PATHBLOCK", "x": 160, "y": 320, "number": 2, "offset": 1, "period": 4,)"
         R"( "path": [[32, 32], [48, 32.5], [64, 32]]},)"
         R"({"cat": "o", "id": "GEARPLAT", "x": 160, "y": 320, "rotationSpeed": 0, "alt": 1,)"
         R"( "clockwise": 0, "period": 8, "platforms": 3, "moveAngle": 2})");
  ASSERT_GE(l->objects.size(), 7u);
  EXPECT_EQ(l->objects[0].tiledId, 10007u);
  EXPECT_EQ(l->objects[1].tiledId, 9000u);
  EXPECT_EQ(l->objects[1].flag, 1);
  EXPECT_EQ(l->objects[1].value, 2.0f);
  // Left = column - 1, right = left + width, bottom = row - height; row 25 - 20 = 5.
  EXPECT_EQ(l->objects[1].outline[0], (TilePoint{9, 5}));
  EXPECT_EQ(l->objects[1].outline[2], (TilePoint{10, 4}));
  const SpawnEntry* path[4];
  for (int k = 0; k < 4; ++k) path[k] = &l->objects[2 + static_cast<std::size_t>(k)];
  EXPECT_EQ(path[0]->value, 1.0f);  // offset / period x 4
  EXPECT_EQ(path[1]->value, 1.5f);
  EXPECT_EQ(path[2]->value, 2.0f);
  EXPECT_EQ(path[3]->value, 2.5f);
  EXPECT_EQ(path[1]->outline[0], (TilePoint{2, 22}));
  const SpawnEntry& gear = l->objects[6];
  EXPECT_EQ(gear.tiledId, 10088u);
  EXPECT_EQ(gear.period, 2.0);      // period x 0.25
  EXPECT_EQ(gear.period2, 1000.0);  // no rotation speed: the default period
  EXPECT_EQ(gear.flag2, 1);         // "alt" wins over "clockwise"
  EXPECT_EQ(gear.param, 5);
  EXPECT_TRUE(f.log.contains("TL rotationSpeed 0 in tmx/c.zrlv: default rotation kept"));

  const auto& enemies = l->enemySpawns.main;
  ASSERT_EQ(enemies.size(), 2u);  // "THROWER" is no enemy word
  EXPECT_EQ(enemies[0].enemyId, 71);
  EXPECT_TRUE(enemies[1].enemyId == 49 || enemies[1].enemyId == 50);  // the chest; 180 would be a machine
}

TEST(ChunkObjects, RunStateRulesAndMends) {
  LevelFolder f;
  currentLevel.levelNumber = 0;
  directStartFlag = true;
  auto l = generate(f,
                    R"({"cat": "o", "id": "LEVELTELEPORTER", "x": 160, "y": 320},)"
                    R"({"cat": "e", "id": "WOODCHESTFORCE", "x": 160, "y": 320, "type": 1},)"
                    R"({"cat": "o", "id": "PATHBLOCK", "x": 160, "y": 320, "offset": 3, "period": 0},)"
                    R"({"cat": "e", "id": "TORNADO", "x": 160, "y": 0, "offset": 7})",
                    5, 1, 1, "tmx/cursed.zrlv");
  ASSERT_EQ(l->enemySpawns.main.size(), 2u);
  EXPECT_EQ(l->enemySpawns.main[0].enemyId, 58);  // gold chest, its suffix kept
  EXPECT_EQ(l->enemySpawns.main[0].flag, 1);
  EXPECT_EQ(l->enemySpawns.main[1].paramB, 7.0f);  // a tornado without period: the offset
  EXPECT_EQ(l->enemySpawns.main[1].y, 24.0f);      // row 0 raised to 1, then 25 - 0 / 16
  ASSERT_EQ(l->objects.size(), 1u);                // the teleporters are dropped in a direct start
  EXPECT_EQ(l->objects[0].value, 0.0f);
  EXPECT_TRUE(f.log.contains("TL PATHBLOCK without a period in tmx/cursed.zrlv: offset 0"));
  directStartFlag = false;
  auto start =
      generate(f, R"({"cat": "o", "id": "BONUSTELEPORTER", "x": 160, "y": 320, "type": 1, "width": 3})");
  EXPECT_EQ(start->properties.startX, 10.5f);
  EXPECT_EQ(start->properties.startY, 5.0f);

  f.log.clear();
  currentLevel.themeNumber = 10;
  auto wind = generate(f, "", 10);
  f.folder.write("tmx/w.zrlv", R"([{"chunk-width": 1, "chunk-height": 1, "phase": "FREEFALL"}])");
  auto windy =
      std::make_unique<TileLayout>(3, 10, 0, "tmx/w.zrlv", "", 1, 1, 1, 0, 0, 1, 0, true, false, 0, 0);
  ASSERT_EQ(windy->objects.size(), 1u);
  EXPECT_EQ(windy->objects[0].tiledId, 10110u);
  EXPECT_EQ(windy->upwind, 0);
  EXPECT_EQ(windy->bonusMark, 2);
  EXPECT_TRUE(windy->variantBits & 0x10000000u);
  EXPECT_TRUE(f.log.contains("TL Complete. TOTALS:"));
  EXPECT_EQ(windy->sheetNames, std::vector<std::string>{"img/ZezeziduzTileSheet_plus_lab.png"});
  // The totals count the sheet as skipped and give it no read time; how long
  // the skip took is the machine's own, so only its form is held.
  std::string totals;
  for (const std::string& line : f.log.lines())
    if (line.starts_with("images: ")) totals = line;
  const std::string head = "images: 0 read, 1 skipped, 0.000000 readtime, ", tail = " skiptime";
  ASSERT_TRUE(totals.starts_with(head) && totals.ends_with(tail)) << totals;
  const std::string spent = totals.substr(head.size(), totals.size() - head.size() - tail.size());
  EXPECT_TRUE(spent.size() >= 8 && spent.find_first_not_of("0123456789.") == std::string::npos &&
              spent.find('.') == spent.size() - 7)
      << totals;
}

namespace {
std::vector<std::vector<TilePoint>> triangles(const TileLayout& l) {
  std::vector<std::vector<TilePoint>> out;
  for (const SpawnEntry& e : l.objects)
    if (e.outline.size() == 3) out.push_back(e.outline);
  return out;
}
std::vector<float> quadTops(const QuadList& q) {
  std::vector<float> out;
  for (const SpawnEntry& e : q) out.push_back(e.outline[0].y);
  return out;
}
std::vector<float> quadLefts(const QuadList& q) {
  std::vector<float> out;
  for (const SpawnEntry& e : q) out.push_back(e.outline[0].x);
  return out;
}
}  // namespace

TEST(ChunkTiles, AnEntryWithoutYSitsOnRowZero) {
  LevelFolder f;
  auto l = generate(f, R"({"cat": "t", "id": "A", "x": 32, "tX": 16, "tY": 64, "coll": "s"},)"
                       R"({"cat": "o", "id": "RIGHTLINPLAT", "x": 160},)"
                       R"({"cat": "e", "id": "BAT", "x": 160})");
  // Row 0: the tile spans -1 to 0; its collision cell is row 0 of the grid.
  EXPECT_EQ(base(*l)[0].outline[0], (TilePoint{2, 0}));
  ASSERT_EQ(boxes(*l).size(), 1u);
  EXPECT_EQ(boxes(*l)[0], (Box{2, -1, 3, 0, 0}));
  const auto linear = std::find_if(l->objects.begin(), l->objects.end(),
                                   [](const SpawnEntry& e) { return e.tiledId == 9000; });
  ASSERT_NE(linear, l->objects.end());
  EXPECT_EQ(linear->outline[0].y, 0);  // top = row
  // An enemy's row 0 is raised to 1.
  ASSERT_EQ(l->enemySpawns.main.size(), 1u);
  EXPECT_EQ(l->enemySpawns.main[0].y, 0);  // bottom = row - 1
}

TEST(ChunkTiles, CeilingSlopesAndArches) {
  LevelFolder f;
  struct Case {
    const char *id, *coll;
    Box box;
    std::vector<TilePoint> triangle;
  };
  // Column 10, row 5: "rd" is code 7 (low point at the left), "ld" code 6; the
  // arches sit two rows up and one (left) or two (right) columns back, and the
  // right arch is code 7 whatever its letter.
  const Case cases[] = {
      {"A", "rd", {10, 4, 13, 5, 0}, {{10, 4}, {13, 4}, {10, 3}}},
      {"A", "ld", {10, 4, 13, 5, 0}, {{10, 4}, {13, 4}, {13, 3}}},
      {"PN_ARCHL", "ld", {9, 6, 12, 7, 0}, {{9, 6}, {12, 6}, {12, 5}}},
      {"PN_ARCHR", "ld", {8, 6, 11, 7, 0}, {{8, 6}, {11, 6}, {8, 5}}},
  };
  for (const Case& c : cases) {
    auto l = generate(f, tile("t", c.id, 160, 320, std::string(R"(, "coll": ")") + c.coll + "\""));
    EXPECT_EQ(boxes(*l), std::vector<Box>{c.box}) << c.id << c.coll;
    EXPECT_EQ(triangles(*l), std::vector<std::vector<TilePoint>>{c.triangle}) << c.id << c.coll;
    // Six quads, 3 columns x 2 rows from the entry's own cell down.
    EXPECT_EQ(quadTops(base(*l)), (std::vector<float>{5, 5, 5, 4, 4, 4})) << c.id << c.coll;
  }
  // Too low in the room (row below 2): no collision.
  auto low = generate(f, tile("t", "A", 160, 384, R"(, "coll": "rd")"));
  EXPECT_TRUE(low->objects.empty());
}

TEST(ChunkTiles, BlockShifts) {
  LevelFolder f;
  struct Case {
    const char* id;
    int theme;
    std::vector<float> tops, lefts;
  };
  // Column 10, row 5 (theme 1: row 4), sheet rows drawn top first.
  const Case cases[] = {
      {"PN_STONE_SPIKE", 5, {6, 5, 4}, {10, 10, 10}},                // 1 x 3, a spike: one row down
      {"PN_STONE_SPIKE", 6, {5, 4, 3}, {10, 10, 10}},                // odd rows in theme 6: one more
      {"PN_STONE_SPIKE", 10, {5, 4, 3}, {10, 10, 10}},               // and in theme 10
      {"BT_RAILPOST", 1, {5, 4, 3}, {10, 10, 10}},                   // rails one further down
      {"BT_RAILPOST", 6, {5, 4, 3}, {10, 10, 10}},                   // odd rows and rail: -2
      {"PN_BGWALL_SLOPE_RIGHT", 5, {6, 5, 6, 5}, {9, 9, 10, 10}},    // two columns around the entry
      {"PN_BGWALL_SLOPE_RIGHT", 6, {6, 5, 6, 5}, {10, 10, 11, 11}},  // theme 6: one to the right
      {"PN_BGPILLARFADE", 5, {6, 5, 6, 5}, {8, 8, 9, 9}},            // one to the left
      {"PN_BGPILLARFADE", 6, {6, 5, 6, 5}, {9, 9, 10, 10}},          // theme 6: the two cancel
  };
  for (const Case& c : cases) {
    auto l = generate(f, tile("t", c.id, 160, 320), c.theme);
    const std::vector<float> tops = quadTops(base(*l)), lefts = quadLefts(base(*l));
    EXPECT_EQ(tops, c.tops) << c.id << " theme " << c.theme;
    EXPECT_EQ(lefts, c.lefts) << c.id << " theme " << c.theme;
  }
}

TEST(ChunkObjects, PlatformCountsAndAngles) {
  LevelFolder f;
  struct Case {
    const char* id;
    const char* keys;
    std::int32_t direction;
  };
  // Gears, pendulums and the spike words: "platforms" sets the direction and
  // "moveAngle" adds to it, with or without the other.
  const Case cases[] = {
      {"GEARPLAT", R"("moveAngle": 7)", 7},
      {"GEARPLAT", R"("platforms": 3)", 3},
      {"GEARPLAT", R"("platforms": 3, "moveAngle": 7)", 10},
      {"PENDULUM", R"("moveAngle": 7)", 7},
      {"PENDULUM", R"("platforms": 3)", 3},
      {"PENDULUM", R"("platforms": 3, "moveAngle": 7)", 10},
      {"SPIKEGEAR", R"("moveAngle": 7)", 7},
      {"SPIKEGEAR", R"("platforms": 3)", 3},
      {"SPIKEGEAR", R"("platforms": 3, "moveAngle": 7)", 10},
      {"GEARSPIKE", R"("moveAngle": 7)", 7},
      {"GEARSPIKE", R"("platforms": 3)", 3},
      {"GEARSPIKE", R"("platforms": 3, "moveAngle": 7)", 10},
      {"GEARSPIKE", R"("platforms": -2147483648, "moveAngle": -5)", INT32_MIN},
  };
  for (const Case& c : cases) {
    auto l = generate(
        f, std::string(R"({"cat": "o", "id": ")") + c.id + R"(", "x": 160, "y": 320, )" + c.keys + "}");
    ASSERT_EQ(l->objects.size(), 1u) << c.id << " " << c.keys;
    EXPECT_EQ(l->objects[0].param, c.direction) << c.id << " " << c.keys;
  }
}

TEST(ChunkObjects, EnemyPhase) {
  LevelFolder f;
  struct Case {
    const char* keys;
    float phase;
  };
  const Case cases[] = {
      {R"("offset": 2, "period": 4)", 2.0f},         // offset / period x 4
      {R"("offset": 7)", 7.0f},                      // no period: a tornado takes the offset
      {R"("offset": 1, "period": 1e-40)", 0.0f},     // a denormal period divides into nothing
      {R"("offset": 1e30, "period": 1e-30)", 0.0f},  // a phase beyond the float range
  };
  for (const Case& c : cases) {
    auto l = generate(f, std::string(R"({"cat": "e", "id": "TORNADO", "x": 160, "y": 320, )") + c.keys + "}");
    ASSERT_EQ(l->enemySpawns.main.size(), 1u) << c.keys;
    EXPECT_EQ(l->enemySpawns.main[0].paramB, c.phase) << c.keys;
  }
}

TEST(ChunkObjects, EditorNumbersPrefixesAndWallLasers) {
  LevelFolder f;
  auto l = generate(
      f, R"({"cat": "o", "id": "RIGHTLINPLAT", "x": 160.0, "y": 320.0, "distance": 40.0},)"
         R"({"cat": "o", "id": "RIGHTLINPLAT", "x": 160, "y": 320, "distance": 40},)"
         R"({"cat": "o", "id": "GEARPLAT", "x": 160, "y": 320, "platforms": 2147483647, "moveAngle": 5},)"
         R"({"cat": "o", "id": "PENDULUM", "x": 160, "y": 320, "platforms": 3, "moveAngle": 2},)"
         R"({"cat": "o", "id": "GEARPLAT", "x": 160, "y": 320, "rotationSpeed": 1e-40},)"
         R"({"cat": "o", "id": "PATHBLOCK", "x": 160, "y": 320, "offset": 1, "period": 1e-40},)"
         R"({"cat": "t", "id": "G", "tc": 2147483647, "tXY": {"16,16": [[32, 320]]}},)"
         R"({"cat": "t", "id": "A", "x": 32, "y": 320, "tX": 16, "tY": 16, "tc": 2147483647})");
  ASSERT_EQ(l->objects.size(), 6u);
  // "160.0" is the column of 160; a floating distance is pixels x 0.0625, an integer one / 16.
  EXPECT_EQ(l->objects[0].outline[0], (TilePoint{9, 5}));
  EXPECT_EQ(l->objects[0].value, 2.5f);
  EXPECT_EQ(l->objects[1].value, 2.0f);
  EXPECT_EQ(l->objects[2].param, INT32_MAX);  // "platforms" plus "moveAngle", held in range
  EXPECT_EQ(l->objects[3].tiledId, 10090u);
  EXPECT_EQ(l->objects[3].param, 5);         // pendulums read them too
  EXPECT_EQ(l->objects[4].period2, 1000.0);  // a denormal speed is no speed
  EXPECT_EQ(l->objects[5].value, 0.0f);      // a denormal period is no period
  // The huge families are refused, not wrapped.
  EXPECT_TRUE(f.log.contains("TL tile id 2147483647 out of range in tmx/c.zrlv"));

  auto e = generate(
      f, R"({"cat": "e", "id": "HORPILLGEAR", "x": 160, "y": 320, "movesRight": true},)"
         R"({"cat": "e", "id": "HORPILLGEAR", "x": 160, "y": 320},)"
         R"({"cat": "e", "id": "VERPILLGEAR", "x": 160, "y": 320, "movesDown": true},)"
         R"({"cat": "e", "id": "VERPILLGEAR", "x": 160, "y": 320, "movesDown": 1},)"
         R"({"cat": "e", "id": "VERPILLGEAR", "x": 160, "y": 320, "movesDown": false},)"
         R"({"cat": "o", "id": "UPWALLLASERVER", "x": 160, "y": 320, "movesDown": true, "speed": 3},)"
         R"({"cat": "e", "id": "UPWALLLASERVER", "x": 160, "y": 320, "movesDown": false},)"
         R"({"cat": "e", "id": "RIGHTWALLLASER", "x": 160, "y": 320, "movesRight": true, "distance": 40.0},)"
         R"({"cat": "e", "id": "LEFTWALLLASER", "x": 160, "y": 320, "movesRight": 0},)"
         R"({"cat": "e", "id": "WALLLASER", "x": 160, "y": 320, "movesRight": "yes", "pairID": 7},)"
         R"({"cat": "e", "id": "DOWNWALLLASER", "x": 160, "y": 320, "pairID": 7})");
  struct Want {
    int enemyId, direction, pairID, distance;
    float speed;
  };
  const Want wants[] = {
      {105, 1, 0, 0, 0},     {105, 0, 0, 0, 0},     {105, 3, 0, 0, 0},   {105, 3, 0, 0, 0},
      {105, 2, 0, 0, 0},     {118, 90, 270, 0, 3},  {118, 90, 90, 0, 0}, {118, 0, 0, 2, 0},
      {118, 180, 180, 0, 0}, {118, 270, 180, 0, 0}, {118, 270, 7, 0, 0},
  };
  const auto& spawns = e->enemySpawns.main;
  ASSERT_EQ(spawns.size(), std::size(wants));
  for (std::size_t k = 0; k < spawns.size(); ++k) {
    EXPECT_EQ(spawns[k].enemyId, wants[k].enemyId) << k;
    EXPECT_EQ(spawns[k].intA, wants[k].direction) << k;
    if (wants[k].enemyId != 118) continue;
    EXPECT_EQ(spawns[k].intC, wants[k].pairID) << k;
    EXPECT_EQ(spawns[k].intB, wants[k].distance) << k;
    EXPECT_EQ(spawns[k].paramA, wants[k].speed) << k;
  }
}

TEST(ChunkObjects, AlwaysSpawnedEnemiesKeepTheirDirectionWords) {
  // Every id with a direction word that the editor writes for an enemy placed
  // to spawn always: each must give the enemy its plain id gives, marked.
  struct Case {
    const char* id;
    int enemyId;
    std::uint8_t flag;
  };
  const Case cases[] = {
      {"LEFTTORNADOH", 97, 1},    {"RIGHTTORNADOH", 97, 1},     {"LEFTGEYSER", 70, 1},
      {"RIGHTGEYSER", 71, 1},     {"UPGEYSER", 68, 1},          {"DOWNGEYSER", 69, 1},
      {"LEFTSOUNDGEYSER", 67, 1}, {"RIGHTSOUNDGEYSER", 67, 1},  {"UPSOUNDGEYSER", 67, 1},
      {"DOWNSOUNDGEYSER", 67, 1}, {"LEFTGEARELE", 104, 1},      {"RIGHTGEARELE", 104, 1},
      {"LEFTLASERSNAKE", 117, 0}, {"RIGHTLASERSNAKE", 117, 0},  {"UPLASERSNAKE", 117, 0},
      {"DOWNLASERSNAKE", 117, 0}, {"LEFTPATROLTURRET", 116, 0}, {"RIGHTPATROLTURRET", 116, 0},
      {"UPPATROLTURRET", 116, 0}, {"DOWNPATROLTURRET", 116, 0},
  };
  LevelFolder f;
  for (const Case& c : cases) {
    const std::string plain = c.id, forced = plain + "FORCE";
    auto l = generate(f, R"({"cat": "e", "id": ")" + plain +
                             R"(", "x": 160, "y": 320},)"
                             R"({"cat": "e", "id": ")" +
                             forced + R"(", "x": 160, "y": 320})");
    const auto& spawns = l->enemySpawns.main;
    EXPECT_EQ(spawns.size(), 2u) << forced;
    if (spawns.size() != 2) continue;
    const EnemySpawn &p = spawns[0], &s = spawns[1];
    EXPECT_EQ(p.enemyId, c.enemyId) << plain;
    EXPECT_EQ(s.enemyId, c.enemyId) << forced;
    EXPECT_EQ(s.flag, c.flag) << forced;
    EXPECT_EQ(std::tie(s.x, s.y, s.paramA, s.paramB, s.intA, s.intB, s.intC),
              std::tie(p.x, p.y, p.paramA, p.paramB, p.intA, p.intB, p.intC))
        << forced;
  }
}
