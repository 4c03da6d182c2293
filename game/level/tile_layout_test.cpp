/*
 * Checks the layout's quad routing, variant rolls and enemy waves, then the sheet and decor tables
 * and the words that name objects and enemies. Most tests open with a LevelFolder and call
 * prepareLayout to give a bare TileLayout its size, origin and quad lists, then call one builder
 * and read back what was appended. Level marks, run values, play mode and the random generator are
 * globals, so tests set the ones they depend on before the call. Random behaviour is checked by
 * reseeding and comparing the next draw, which shows how many draws the code made.
 */
#include "game/level/tile_layout.h"

#include <gtest/gtest.h>

#include "game/level/decor_pieces.h"
#include "game/level/test_support.h"
#include "game/render/fx_registry.h"
#include "game/run/test_support.h"

using zarn::testing::LevelFolder;
using zarn::testing::prepareLayout;

namespace {
// Takes left, top, right, bottom, while addQuad takes top, left, bottom, right; the corners come
// out in the order the rectangle builders store them.
std::vector<TilePoint> outline(float l, float t, float r, float b) {
  return {{l, t}, {l, b}, {r, b}, {r, t}};
}
}  // namespace

TEST(TileQuads, ObjectFormMovesByOriginRoutesByKindAndRefusesDegenerateRectangles) {
  LevelFolder f;
  TileLayout l;
  prepareLayout(l, 1, 1, 30, 24);
  // Top equals bottom, so this is only logged. The size check after the next call proves that
  // nothing was stored.
  l.addQuad(5, 2, 5, 3, 9008u, false);
  EXPECT_TRUE(f.log.contains("WARNING: spurious addQuad call -- top    5.00"));
  l.addQuad(6, 2, 5, 3, 0u, true);
  ASSERT_EQ(l.objects.size(), 1u);
  // The origin (30, 24) is added to left 2, top 6, right 3 and bottom 5.
  EXPECT_EQ(l.objects[0].outline, outline(32, 30, 33, 29));
  EXPECT_EQ(l.objects[0].kind, 39);
  // Kind 3 (9008) without the object flag goes to the foreground list.
  l.addQuad(6, 2, 5, 3, 9008u, false);
  EXPECT_EQ(l.foregroundQuads->size(), 1u);
  l.addQuad(6, 2, 5, 3, 9008u, true);
  EXPECT_EQ(l.objects.size(), 2u);
  // This form leaves the second period at its default 0, unlike the short addLinQuad, which fills
  // in 1000.
  EXPECT_EQ(l.objects[1].period2, 0.0);
  // Without a foreground list the same quad must fall back to the current list rather than vanish.
  l.foregroundQuads = nullptr;
  l.addQuad(6, 2, 5, 3, 9008u, false);
  EXPECT_EQ(l.currentQuads->size(), 1u);
}

TEST(TileQuads, TileFormBandMarksAndRoutes) {
  LevelFolder f;
  TileLayout l;
  // Two sections wide and one high, so the room has 24 rows and row 24 in the cases below is the
  // first one past them.
  prepareLayout(l, 2, 1);
  struct Case {
    int left, bottom, drawType, edge;
    std::size_t current, foreground, background;
    int markColumn, markBits;
  };
  const Case cases[] = {
      {1, 5, 0, 2, 0, 0, 0, 3, 2},    // band tile: marked, drawn by the autotiler
      {1, 6, 0, 0, 1, 0, 0, 3, 0},    // edge code 0: drawn, not marked
      {5, 7, 0, 9, 1, 0, 0, 7, 0},    // code 9 marks nothing
      {5, 8, 402, 1, 0, 0, 1, 7, 1},  // 402 goes to the background list whatever the kind
      {5, 9, 398, 0, 0, 1, 0, 7, 0},
      // Past the room's rows, where no autotile pass reaches: a marked tile is
      // drawn as given and marked in the margin; a perspective extra is left
      // to the autotiler, which draws it from the tile under it.
      {5, 24, 0, 1, 1, 0, 0, 7, 1},
      {6, 24, 0, 9, 0, 0, 0, 8, 0},
      {5, -1, 0, 2, 1, 0, 0, 7, 2},
  };
  // The lists are shared by the cases, so growth is compared and not size. No two cases use the
  // same cell, so a mark cannot be left over from an earlier one.
  for (const Case& c : cases) {
    const std::size_t cur = l.currentQuads->size(), fg = l.foregroundQuads->size(),
                      bg = l.backgroundQuads->size();
    // Integer corners select the drawn-tile form; the tile is one unit square, with its top one
    // above its bottom.
    l.addQuad(c.bottom + 1, c.left, c.bottom, c.left + 1, 5, c.drawType, c.edge);
    EXPECT_EQ(l.currentQuads->size() - cur, c.current) << c.left << "," << c.bottom;
    EXPECT_EQ(l.foregroundQuads->size() - fg, c.foreground) << c.left << "," << c.bottom;
    EXPECT_EQ(l.backgroundQuads->size() - bg, c.background) << c.left << "," << c.bottom;
    // Row -1 is read from cell 1, since the grid keeps two margin cells before row 0.
    EXPECT_EQ(l.autotileGrid[static_cast<std::size_t>(c.markColumn)][static_cast<std::size_t>(c.bottom + 2)],
              c.markBits)
        << c.left << "," << c.bottom;
  }
  // Marks outside the grid are skipped.
  l.addQuad(1, -50, 0, -49, 5, 0, 1);
}

TEST(TileQuads, LinQuadFormsAndPolygons) {
  LevelFolder f;
  TileLayout l;
  prepareLayout(l, 1, 1, 30, 0);
  // The short form, without the second period and second flag; the next call passes both, 7 and
  // true.
  l.addLinQuad(2, 1, 1, 2, 9000, 3, 4, true, 5, 6);
  l.addLinQuad(2, 1, 1, 2, 10088, 3, 4, 7, true, true, 5, 6);
  // Top and bottom are both 1, so the rectangle is refused and the object count stays at two.
  l.addLinQuad(1, 1, 1, 2, 9000, 3, 4, true, 5, 6);
  EXPECT_TRUE(f.log.contains("WARNING: spurious addLinQuad call -- top    1.00"));
  ASSERT_EQ(l.objects.size(), 2u);
  EXPECT_EQ(l.objects[0].period2, 1000.0);
  EXPECT_EQ(l.objects[0].flag2, 0);
  EXPECT_EQ(l.objects[0].kind, 64);
  EXPECT_EQ(l.objects[1].period2, 7.0);
  EXPECT_EQ(l.objects[1].flag2, 1);
  EXPECT_EQ(l.objects[1].channel, 6);
  l.addPolygon({{1, 2}, {3, 4}, {5, 6}}, 60);
  // The points come back unchanged although the layout's origin is 30 in x, because polygons are
  // not shifted.
  EXPECT_EQ(l.objects[2].outline, (std::vector<TilePoint>{{1, 2}, {3, 4}, {5, 6}}));
  EXPECT_EQ(l.objects[2].kind, 60);
}

TEST(TileLayout, UnmergedQuadListsAreFreedWithTheLayout) {
  LevelFolder f;
  auto l = std::make_unique<TileLayout>();
  prepareLayout(*l, 1, 1);
  // Kinds 398 and 402 put a quad in the foreground and the background list. No merge follows, so
  // freeing them is left to the layout.
  l->addQuad(6, 5, 5, 6, 1, 398, 0);
  l->addQuad(6, 5, 5, 6, 1, 402, 0);
  l.reset();  // the sanitizer's leak check holds the rest
}

namespace {
// Gives the draw that follows `skip` earlier ones after seeding. It reseeds the shared generator,
// so a caller must take its own draw in a statement before this call; inside one EXPECT_EQ the
// order of evaluation would not be fixed.
int nextRand(unsigned seed, int skip) {
  crt::srand(seed);
  for (int i = 0; i < skip; ++i) crt::rand();
  return crt::rand();
}
// The caller owns the result. Generation is off, so the constructor rolls or takes the bits and
// reads the tile data, but builds nothing from it.
TileLayout* makeLayout(std::int32_t chunkId, std::int32_t kind, bool client, std::int32_t marker = -1,
                       std::uint32_t word = 0) {
  return new TileLayout(chunkId, 0, 0, "", "", 0, 1, 1, 0, 0, 1, kind, false, client, marker, word);
}
}  // namespace

TEST(TileLayout, VariantRollDrawsOnlyForRoomsThatRoll) {
  LevelFolder f;
  const platform_testing::Restore<bool> tutorialDone{directStartFlag};
  currentLevel.levelNumber = 1;
  directStartFlag = true;
  // Two ways to skip the roll: room kind 10, and a client copy of an ordinary room.
  for (const auto& [kind, client] : {std::pair{10, false}, std::pair{0, true}}) {
    crt::srand(7);
    std::unique_ptr<TileLayout> l(makeLayout(0, kind, client));
    {
      const int drawn = crt::rand();
      // With no draws skipped, a match means that construction left the generator exactly where
      // the seed put it.
      EXPECT_EQ(drawn, nextRand(7, 0));
    }
    EXPECT_EQ(l->variantBits, 0u);
  }
  for (unsigned seed = 1; seed < 40; ++seed) {
    crt::srand(seed);
    std::unique_ptr<TileLayout> l(makeLayout(0, 0, false));
    // Shifts down bits 12 to 14, the three that the tile budget buys.
    const std::uint32_t optional = (l->variantBits >> 12) & 7;
    EXPECT_NE(optional, 0u) << seed;  // G = 1, B = 3: a budget of at least 3
    crt::srand(seed);
    std::unique_ptr<TileLayout> boss(makeLayout(389, 0, false));
    // The four enemy bits start at 20. A budget could often buy several, but chunk 389 stops after
    // one, so exactly one must be set whatever the seed.
    EXPECT_EQ(__builtin_popcount((boss->variantBits >> 20) & 15), 1) << seed;
    EXPECT_TRUE(directStartFlag) << "the boss piece left level 0 the hub";
  }
  // Kind 10 does not roll, so the bits can come only from the given word; marker 0 counts as
  // given, since -1 alone means none.
  std::unique_ptr<TileLayout> fixed(makeLayout(0, 10, false, 0, 0x3000));
  EXPECT_EQ(fixed->variantBits, 0x3000u);
  // This room does roll, and at least one enemy bit would be set; a given word of 0 must still
  // wipe the result.
  std::unique_ptr<TileLayout> kept(makeLayout(0, 0, false, 5, 0));
  EXPECT_EQ(kept->variantBits, 0u);
}

TEST(EnemySpawnList, GroupsAndShuffle) {
  LevelFolder f;
  EnemySpawnList list;
  // Enemy 5's effects: a wave's enemies load theirs when they are queued,
  // one outside a wave does not.
  const auto requested = [](std::initializer_list<int> ids) {
    std::vector<bool> out;
    for (const int id : ids) out.push_back(fxRegistry.requested[static_cast<std::size_t>(id)]);
    return out;
  };
  fxRegistry.clearRequested();
  // Type 2 has no open wave, so the enemy lands in the main list and its effects are not
  // requested.
  list.add(5, 0, 2, 1, 2, 0, 0, 0, 0, 0);
  EXPECT_EQ(list.main.size(), 1u);
  EXPECT_EQ(requested({263, 264, 265}), std::vector<bool>(3, false));
  list.addGroup(3);
  list.add(5, 0, 3, 1, 2, 0, 0, 0, 0, 0);
  // Opening a second wave of the same type closes the first to new enemies: enemy 7 joins the new
  // one and the first keeps its single entry.
  list.addGroup(3);
  list.add(7, 0, 3, 1, 2, 0, 0, 0, 0, 0);
  ASSERT_EQ(list.groups[2].size(), 2u);
  EXPECT_EQ(list.groups[2][0]->size(), 1u);
  EXPECT_EQ(list.groups[2][1]->at(0).enemyId, 7);
  EXPECT_EQ(requested({263, 264, 265}), std::vector<bool>(3, true));

  // No wave, an empty wave, a wave of one: no draw. A wave of three: two.
  crt::srand(3);
  // Only waves of type 3 exist so far, and the shuffle looks at type 1, so it returns at once.
  list.shuffleLastChallengeGroup();
  list.addGroup(1);
  list.shuffleLastChallengeGroup();
  list.add(1, 0, 1, 0, 0, 0, 0, 0, 0, 0);
  list.shuffleLastChallengeGroup();
  {
    const int drawn = crt::rand();
    // Three shuffles have run since seeding, and the next draw must still be the very first of
    // seed 3.
    EXPECT_EQ(drawn, nextRand(3, 0));
  }
  list.add(2, 0, 1, 0, 0, 0, 0, 0, 0, 0);
  list.add(3, 0, 1, 0, 0, 0, 0, 0, 0, 0);
  crt::srand(3);
  list.shuffleLastChallengeGroup();
  {
    const int drawn = crt::rand();
    // Skips two draws, one for the second and one for the third enemy of the wave.
    EXPECT_EQ(drawn, nextRand(3, 2));
  }
}

TEST(TileArt, RegistryTables) {
  LevelFolder f;
  EXPECT_EQ(tileArtIndex.decorSizes.size(), 163u);
  EXPECT_EQ(tileArtIndex.decorKinds.size(), 251u);
  // These themes have no sheet of their own: zero rows and an empty path.
  for (int theme : {0, 2, 3, 4, 12, 13, 15, 16}) {
    EXPECT_EQ(tileArtTables.tileSheetTable[theme].rows, 0);
    EXPECT_TRUE(tileArtTables.tileSheetTable[theme].path.empty());
  }
  EXPECT_EQ(tileArtTables.tileSheetTable[9].path, "img/Revuraza_TileSheet_Combined.png");
  EXPECT_EQ(tileArtTables.tileSheetTable[11].columns, 27);
  for (const char* w : {"BT_INCENSE", "RIGHTBT_INCENSE", "LEFTBT_INCENSE"})
    EXPECT_EQ(tileArtIndex.decorKinds.at(w), 100);
  EXPECT_EQ(tileArtIndex.decorKinds.at("EC_ROCKSFB"), 179);
  EXPECT_EQ(tileArtIndex.decorKinds.at("EC_BOSSBG_FFILLER2B"), 179);
  EXPECT_EQ(tileArtIndex.decorKinds.at("CZ_CLOCKFLOOR"), 219);
  EXPECT_EQ(decorWidth(tileArtIndex.decorSizes.at("LAB_ROOM_TOP")), 48);
  EXPECT_EQ(decorHeight(tileArtIndex.decorSizes.at("LAB_ROOM_TOP")), 10);
  EXPECT_FALSE(tileArtIndex.decorSizes.contains("BT_LAMP"));

  TileLayout l;
  // The offsets need nothing but the column count: 55 * 32 = 1760 for theme 1 and 55 * 15 = 825
  // for theme 10. Family 0, and themes without an entry such as 5, give 0.
  l.sheetColumns = 55;
  EXPECT_EQ(l.familyOffset(1, 0), 0);
  EXPECT_EQ(l.familyOffset(1, 2), 1760);
  EXPECT_EQ(l.familyOffset(5, 3), 0);
  EXPECT_EQ(l.familyOffset(10, 1), 825);
  EXPECT_EQ(l.familyOffset(0, 1), 0);

  // Both marks start at the opposite of the value expected after clearAll, and the cache gets an
  // entry, so the checks cannot pass by default.
  levelMarks.soundTestChestPending = false;
  levelMarks.minibossChestPending = true;
  tileArtIndex.tileSheetCache["img/a.png"] = {};
  TileArt::clearAll();
  EXPECT_TRUE(levelMarks.soundTestChestPending);
  EXPECT_FALSE(levelMarks.minibossChestPending);
  EXPECT_TRUE(tileArtIndex.tileSheetCache.empty());
}

TEST(TileArt, SheetCacheMarksAndSweep) {
  LevelFolder f;
  EXPECT_TRUE(useTileSheet("img/a.png", 4, 4));
  // The first use of a path returns true, a repeat returns false because the sheet is already
  // cached.
  EXPECT_FALSE(useTileSheet("img/a.png", 4, 4));
  useTileSheet("img/b.png", 4, 4);
  // Dropping the use marks and then using only the second sheet leaves the first one unmarked, so
  // the sweep evicts it and keeps the other.
  clearSheetUseMarks();
  useTileSheet("img/b.png", 4, 4);
  evictUnusedSheets();
  EXPECT_FALSE(tileArtIndex.tileSheetCache.contains("img/a.png"));
  EXPECT_TRUE(tileArtIndex.tileSheetCache.contains("img/b.png"));
}

TEST(DecorPieces, FramesByIdAndCode) {
  struct Case {
    const char* id;
    const char* code;
    int frame;
  };
  // The same code can give different frames for different ids: M1 is 1 for HV_BGWALLLEDGEL but 3
  // for CZ_CLOCK, and T1 is 0 for PN_PILLAR but 1 for CZ_CLOCK.
  const Case cases[] = {
      {"HV_BGWALLLEDGEL", "M1", 1}, {"HV_BGWALLLEDGEL", "M0", 3}, {"HV_BGWALLLEDGER", "R2", 5},
      {"HV_BGWALLLEDGER", "L3", 0}, {"CZ_GEARSHAFT", "MX", 0},    {"CZ_GEARSHAFT", "MXQ", 0},
      {"CZ_GEARSHAFT", "HX4", 0},   {"CZ_GEARSHAFT", "HX2", 4},   {"DV_BWALLTRACE", "CL", 20},
      {"EC_LIGHTSTRIP", "VX3", 11}, {"PN_PILLAR", "M2", 4},       {"PN_PILLAR", "Q", 2},
      {"PN_PILLAR", "B0", 1},       {"PN_PILLAR", "T1", 0},       {"PN_PILLAR", "", 0},
      {"CZ_CLOCK", "T1", 1},        {"CZ_CLOCK", "T0", 1},        {"CZ_CLOCK", "M1", 3},
      {"CZ_CLOCK", "ZZ", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(decorPieceFrame(c.id, c.code), c.frame) << c.id << " " << c.code;
  EXPECT_TRUE(isPieceDecor("PN_LIGHTSTIP"));
  // One extra letter must fail, so the id is matched whole and not by its beginning.
  EXPECT_FALSE(isPieceDecor("PN_LIGHTSTIPS"));
}

TEST(ObjectNames, KindsOfTiledIds) {
  // The top bit is a flip flag and must be ignored: the result is the same kind 3 that 9008 has
  // without it.
  EXPECT_EQ(objectKindOf(9008u | 0x80000000u), 3);
  EXPECT_EQ(objectKindOf(12345), 1);
  // Id 0 still has a kind of its own, 39, which is what addQuad stores for a plain box made with
  // 0u.
  EXPECT_EQ(objectKindOf(0), 39);
  EXPECT_EQ(objectKindOf(29), 38);
  EXPECT_EQ(objectKindOf(40), 1);
  EXPECT_EQ(objectKindOf(10044), 396);
  EXPECT_EQ(objectKindOf(10002), 6);
  EXPECT_EQ(objectKindOf(10072), 43);
  EXPECT_EQ(objectKindOf(10111), 87);
}

namespace {
// Places the word in a box from (2, 3) to (4, 5) with distance 7, pair id 11 and boss id 13. The
// values differ, so a test can tell which argument ended up in which field.
void named(TileLayout& l, const char* word, float period = 0, float offset = 0, std::int32_t direction = 0) {
  l.addNamedObject(word, 2, 4, 3, 5, period, 1000, offset, 7, true, true, direction, 11, 13);
}
}  // namespace

TEST(ObjectNames, WordsFormsAndTheirConditions) {
  LevelFolder f;
  TileLayout l;
  prepareLayout(l, 1, 1);
  named(l, "SPIKEWALL");
  // One word makes two objects: a plain box with id 0 and then the spikes, drawn in by a quarter
  // tile on each side.
  ASSERT_EQ(l.objects.size(), 2u);
  EXPECT_EQ(l.objects[0].tiledId, 0u);
  EXPECT_EQ(l.objects[1].tiledId, 9008u);
  EXPECT_EQ(l.objects[1].outline, outline(2.25f, 4.75f, 3.75f, 3.25f));

  struct Case {
    const char* word;
    std::uint32_t id;  // 0xFFFFFFFF: nothing appended
  };
  // Spellings with and without the space are both known, but matching is case sensitive, so the
  // lower-case word adds nothing.
  const Case cases[] = {
      {"ALERT LIGHT", 10030},       {"ALERTLIGHT", 10030},        {"alertlight", 0xFFFFFFFF},
      {"PLATZONE", 0xFFFFFFFF},     {"STRIKEACT", 10083},         {"MINIBOSSGATE", 10074},
      {"CAMPAIGNSHOP", 0xFFFFFFFF}, {"SAVEQUIT", 10048},          {"BOSSLOADGATE", 0xFFFFFFFF},
      {"PLAYERSPAWN", 0xFFFFFFFF},  {"ENDITEMANCHOR", 0xFFFFFFFF}};
  for (const Case& c : cases) {
    l.objects.clear();
    named(l, c.word);
    if (c.id == 0xFFFFFFFF) {
      EXPECT_TRUE(l.objects.empty()) << c.word;
    } else {
      ASSERT_EQ(l.objects.size(), 1u) << c.word;
      EXPECT_EQ(l.objects[0].tiledId, c.id) << c.word;
    }
  }
  // The anchor adds no object but records a point: the middle of the box in x, (2 + 4) / 2 = 3,
  // and its bottom, 3.
  EXPECT_EQ(levelMarks.endItemAnchor, (TilePoint{3, 3}));

  // With another theme, room kind and chunk name, the same words act differently: MINIBOSSGATE
  // turns from 10074 into 10095, and PLAYERSPAWN, which added nothing above, now gives 10073.
  l.objects.clear();
  l.theme = 10;
  l.roomKind = 17;
  l.chunkName = "tmx/zezeziduz/std/hv_bossstart.zrlv";
  named(l, "STRIKEACT");
  named(l, "MINIBOSSGATE");
  named(l, "PLAYERSPAWN");
  named(l, "WINDPLAT", 2500.7f);
  named(l, "ROOMCENTER", 42);
  named(l, "LINPLAT", 9);
  named(l, "TELEPORTER", 5, 6);
  ASSERT_EQ(l.objects.size(), 7u);
  EXPECT_EQ(l.objects[0].kind, 358);
  EXPECT_EQ(l.objects[1].tiledId, 10095u);
  EXPECT_EQ(l.objects[1].kind, 36);
  EXPECT_EQ(l.objects[2].tiledId, 10073u);
  // The period of 2500.7 is cut to a whole number when stored as the integer parameter.
  EXPECT_EQ(l.objects[3].param, 2500);
  EXPECT_EQ(l.objects[4].value, 42.0f);  // the period in place of the distance
  const SpawnEntry& lin = l.objects[5];
  // For a moving platform the distance 7 becomes the value and the boss id 13 the channel.
  EXPECT_EQ(lin.value, 7.0f);
  EXPECT_EQ(lin.period, 9.0);
  EXPECT_EQ(lin.flag, 1);
  EXPECT_EQ(lin.channel, 13);
  const SpawnEntry& timed = l.objects[6];
  // A teleporter keeps the offset 6 as its value instead, and its parameter is the pair id 11.
  EXPECT_EQ(timed.value, 6.0f);
  EXPECT_EQ(timed.period, 5.0);
  EXPECT_EQ(timed.param, 11);
}

TEST(ObjectNames, ShopAndBonusTeleporters) {
  LevelFolder f;
  TileLayout l;
  prepareLayout(l, 1, 1);
  // Three MAYBESHOPs in a row: the third is a shop whenever the first two were not.
  for (unsigned seed = 1; seed < 30; ++seed) {
    crt::srand(seed);
    levelMarks.chanceShopMisses = 0;
    int shops = 0;
    for (int k = 0; k < 3; ++k) {
      l.objects.clear();
      named(l, "MAYBESHOP");
      if (l.objects[0].tiledId == 10050) ++shops;
      // Two misses in a row: the next word must give a shop whatever the draw, so the loop ends
      // after checking it.
      if (k == 1 && shops == 0) {
        l.objects.clear();
        named(l, "MAYBESHOP");
        EXPECT_EQ(l.objects[0].tiledId, 10050u) << seed;
        break;
      }
    }
  }
  playMode.gameMode = 5;
  crt::srand(9);
  levelMarks.chanceShopMisses = 1;
  l.objects.clear();
  named(l, "MAYBESHOP");
  EXPECT_EQ(l.objects[0].tiledId, 10054u);
  // In mode 5 the word becomes 10054 outright: the miss count stays at 1, and the draw compared
  // below shows that the generator was not used.
  EXPECT_EQ(levelMarks.chanceShopMisses, 1);
  {
    const int drawn = crt::rand();
    EXPECT_EQ(drawn, nextRand(9, 0));
  }
  playMode.gameMode = 0;

  l.objects.clear();
  levelMarks.levelHasShop = levelMarks.fixedShopPlaced = false;
  // In a bonus chunk the word gives 10053 and sets the bonus mark; outside one, in room kind 3, it
  // gives 10050, carries the direction 4 as its value and does not count as the level's shop.
  l.properties.isBonusChunk = 1;
  l.sideMark = 2;
  named(l, "BONUSTELEPORTER");
  EXPECT_EQ(l.objects[0].tiledId, 10053u);
  EXPECT_EQ(l.bonusMark, 5);
  l.properties.isBonusChunk = 0;
  l.roomKind = 3;
  named(l, "BONUSTELEPORTER", 0, 0, 4);
  EXPECT_EQ(l.objects[1].tiledId, 10050u);
  EXPECT_EQ(l.objects[1].value, 4.0f);
  EXPECT_FALSE(levelMarks.levelHasShop);
  l.roomKind = 0;
  named(l, "SHOPTELEPORTER");
  EXPECT_TRUE(levelMarks.levelHasShop && levelMarks.fixedShopPlaced);
  // With side mark 0 and an ordinary room the bonus teleporter is left out altogether.
  l.sideMark = 0;
  l.objects.clear();
  named(l, "BONUSTELEPORTER");
  EXPECT_TRUE(l.objects.empty());
}

namespace {
// Group type 0 sends the enemy to the main list, where lastId looks. The box is the one used for
// named objects, placed in cell (1, 2).
void enemy(TileLayout& l, const std::string& word, float period = 0) {
  l.addNamedEnemy(word, 1, 2, 2, 4, 3, 5, 0, period, 6, 7, true, 9, 10, 11, 12, 13);
}
// Returns 0 for an empty list, so an expected id of 0 in the tables means that the word added no
// enemy.
int lastId(const TileLayout& l) { return l.enemySpawns.main.empty() ? 0 : l.enemySpawns.main.back().enemyId; }
}  // namespace

TEST(EnemyNames, WordsToIds) {
  LevelFolder f;
  TileLayout l;
  prepareLayout(l, 1, 1);
  enemy(l, "BATFORCE");
  EXPECT_EQ(lastId(l), 8);
  EXPECT_EQ(l.enemySpawns.main.back().flag, 1);
  EXPECT_EQ(l.enemySpawns.main.back().x, 3.0f);
  const std::size_t before = l.enemySpawns.main.size();
  // FORCE is a suffix and SOUNDGEYSER needs a side in front; neither stands for an enemy alone, so
  // the list must not grow.
  enemy(l, "FORCE");
  enemy(l, "SOUNDGEYSER");
  EXPECT_EQ(l.enemySpawns.main.size(), before);
  enemy(l, "LEFTSOUNDGEYSER");
  EXPECT_EQ(l.enemySpawns.main.back().intA, 0);
  EXPECT_EQ(l.enemySpawns.main.back().intB, 2);
  // The middle of the box, (3 + 5) / 2 = 4, and not its bottom.
  EXPECT_EQ(l.enemySpawns.main.back().y, 4.0f);  // centred
  enemy(l, "UPSOUNDGEYSER");
  EXPECT_EQ(l.enemySpawns.main.back().intA, 2);
  levelValues.levelKind = 6;
  enemy(l, "RIGHTWALLBEAMER");
  EXPECT_EQ(l.enemySpawns.main.back().intA, 1);
  EXPECT_EQ(l.enemySpawns.main.back().intB, 4);
  EXPECT_EQ(l.enemySpawns.main.back().flag, 1);

  struct Case {
    int kind;
    const char* chunk;
    int id;
  };
  // The level kind and the chunk name together pick the boss: kind 10 gives 159 for a plain name,
  // 160 for a boss chunk and 100 for a miniboss. Kind 6 with a plain name and kind 1 with a
  // miniboss give none.
  const Case generic[] = {{1, "a", 157},
                          {5, "a", 158},
                          {7, "a", 164},
                          {10, "a", 159},
                          {10, "x_bosschunk", 160},
                          {10, "hv_bossend", 160},
                          {11, "a", 161},
                          {6, "bosschunk", 162},
                          {5, "miniboss", 95},
                          {6, "miniboss", 112},
                          {7, "miniboss", 119},
                          {10, "miniboss", 100},
                          {11, "miniboss", 102},
                          {6, "a", 0},
                          {1, "miniboss", 0}};
  for (const Case& c : generic) {
    levelValues.levelKind = c.kind;
    l.chunkName = c.chunk;
    l.enemySpawns.main.clear();
    enemy(l, "BOSSGENERIC");
    EXPECT_EQ(lastId(l), c.id) << c.kind << " " << c.chunk;
  }
  l.chunkName = "bosschunk";
  enemy(l, "MEGAVOID", 3000);
  EXPECT_EQ(lastId(l), 163);
  EXPECT_EQ(l.enemySpawns.main.back().intA, 0);

  l.chunkName = "a";
  enemy(l, "ROLLYGIANT");
  // The giant leaves a mark that a miniboss chest is due, and placing the chest below clears it.
  EXPECT_TRUE(levelMarks.minibossChestPending);
  enemy(l, "WOODCHEST");
  EXPECT_EQ(lastId(l), 50);
  EXPECT_FALSE(levelMarks.minibossChestPending);
}

TEST(EnemyNames, DrawsAndLevelRecords) {
  LevelFolder f;
  TileLayout l;
  prepareLayout(l, 1, 1);
  runValues.runLoopCount = 1;
  for (unsigned seed = 1; seed < 200; ++seed) {
    crt::srand(seed);
    enemy(l, "GROUNDFOE");
    // On a later loop the ground foe word must not give enemy 5 for any of these seeds.
    EXPECT_NE(lastId(l), 5) << seed;
  }
  runValues.runLoopCount = 0;
  crt::srand(4);
  enemy(l, "RUSHGOLDCHEST");  // outside mode 10: nothing and no draw
  {
    const int drawn = crt::rand();
    EXPECT_EQ(drawn, nextRand(4, 0));
  }

  currentLevel.levelNumber = 6;
  zarn::testing::setUpgradeLevel(4, 2);
  levelMarks.dallyVariant = 0;
  // Upgrade 4 at level 2 is not enough: the variant stays 0. At level 3 the same word sets it to
  // 2.
  enemy(l, "DALLYCHEST");
  EXPECT_EQ(levelMarks.dallyVariant, 0);
  zarn::testing::setUpgradeLevel(4, 3);
  enemy(l, "DALLYCHEST");
  EXPECT_EQ(levelMarks.dallyVariant, 2);
  // Cell (1, 2) starts at (30, 48) with sections of 30 by 24 tiles; adding the box's middle 3 and
  // bottom 3 gives (33, 51).
  EXPECT_EQ(levelMarks.dallyAnchor, (TilePoint{33, 51}));

  // The permanent cores of level 1 follow the bought upgrades of the
  // current mode's list.
  currentLevel.levelNumber = 1;
  const struct {
    const char* name;
    const char* word;
    int mode, listMode, upgrade, id;
  } cores[] = {
      {"core bought", "PERMCORE", 0, 0, 6, 60},
      {"prime bought", "PERMPRIM", 0, 0, 7, 59},
      {"core bought in the campaign", "PERMCORE", 5, 5, 6, 60},
      {"the campaign's upgrade is not the standard mode's", "PERMCORE", 0, 5, 6, 0},
      {"another upgrade", "PERMPRIM", 0, 0, 6, 0},
  };
  for (const auto& c : cores) {
    SCOPED_TRACE(c.name);
    zarn::testing::clearUpgradeLevels();
    // The upgrade is bought under one mode and the enemy placed under another, since the upgrade
    // list depends on the mode in force. The fourth case buys in mode 5 and plays in mode 0, so no
    // core may appear.
    playMode.gameMode = c.listMode;
    zarn::testing::setUpgradeLevel(c.upgrade, 1);
    playMode.gameMode = c.mode;
    l.enemySpawns.main.clear();
    enemy(l, c.word);
    EXPECT_EQ(lastId(l), c.id);
  }
  playMode.gameMode = 0;
  zarn::testing::clearUpgradeLevels();

  currentLevel.levelNumber = 0;
  enemy(l, "DALLY");
  ASSERT_EQ(levelMarks.dallyPoints.size(), 1u);
  // On level 0 the word records a point, at the same place as the chest's anchor above.
  EXPECT_EQ(levelMarks.dallyPoints[0], (TilePoint{33, 51}));
}
