/*
 * Checks marking and placement apart: makeBonusMarks over a work list of rooms, then
 * placeBonusObjects room by room. The tests share the global levelMarks, whose bonusState carries
 * a teleporter from one placement call to a later one, so the order of calls inside a test
 * matters. The fixture builds rooms that own nothing themselves; it keeps their layouts and cells
 * alive. Random choices are pinned by seeding crt::srand and comparing the stream position or by
 * searching for a seed with the wanted draw.
 */
#include "game/level/bonus_marks.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "platform/win32/crt.h"

namespace {

// A paramA other than 0 makes the chest ineligible for a teleporter, though it can still become
// the upgraded chest.
EnemySpawn chest(int id, float x, float paramA = 0) {
  EnemySpawn e;
  e.enemyId = id;
  e.x = x;
  e.y = 1;
  e.paramA = paramA;
  return e;
}

class BonusMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    levelMarks.bonusState = 0;
    levelMarks.bonusMarksMade = levelMarks.protoWanted = false;
  }
  // Rooms and layouts are held by unique_ptr, so the returned reference and the raw pointers in
  // the cells stay valid when the vectors grow. Clearing cells_ alone takes rooms off the work
  // list without destroying them.
  Room& room(std::vector<EnemySpawn> chests, int mark = 0, int piece = 3, int phaseTag = 1) {
    rooms_.push_back(std::make_unique<Room>());
    layouts_.push_back(std::make_unique<TileLayout>());
    Room& r = *rooms_.back();
    r.layout = layouts_.back().get();
    r.layout->enemySpawns.main = std::move(chests);
    r.layout->bonusMark = mark;
    r.chunkId = piece;
    r.phaseTag = phaseTag;
    cells_.push_back({0, 0, 1, 1, &r});
    return r;
  }
  std::vector<std::unique_ptr<TileLayout>> layouts_;
  std::vector<std::unique_ptr<Room>> rooms_;
  std::vector<RoomCell> cells_;
  // As a member this is constructed before SetUp runs, so it sees the three values before they are
  // overwritten.
  platform_testing::Restore<std::int32_t, bool, bool> kept_{levelMarks.bonusState, levelMarks.bonusMarksMade,
                                                            levelMarks.protoWanted};
};

TEST_F(BonusMarks, ShufflesDrawOncePerPassAndMarkChests) {
  // One candidate: the shuffles draw nothing; the room has two eligible chests.
  Room& only = room({chest(49, 1), chest(50, 2)});
  room({chest(49, 1)}, 0, 3, 0);  // not a phase room
  crt::srand(7);
  const int next = crt::rand();
  crt::srand(7);
  makeBonusMarks(cells_);
  EXPECT_TRUE(levelMarks.bonusMarksMade);
  EXPECT_EQ(only.layout->bonusMark, 2);
  // The next number equals the first one after the seed, which shows that marking consumed no
  // draw.
  EXPECT_EQ(crt::rand(), next);

  // Two candidates: two shuffles without the prototype, three with it.
  for (const bool proto : {false, true}) {
    cells_.clear();
    Room& a = room({chest(49, 1), chest(50, 2, 0.5f)});
    Room& b = room({chest(50, 3, 0.5f)});
    levelMarks.protoWanted = proto;
    crt::srand(11);
    // Shuffling two rooms costs one draw, so this skips as many numbers as the marking should use;
    // the number after them is the expected next one.
    for (int i = 0; i < (proto ? 3 : 2); ++i) crt::rand();
    const int after = crt::rand();
    crt::srand(11);
    makeBonusMarks(cells_);
    EXPECT_EQ(crt::rand(), after) << proto;
    // Only a holds an eligible chest; b's chest is good enough for the upgrade.
    EXPECT_EQ(a.layout->bonusMark, 2);
    EXPECT_EQ(b.layout->bonusMark, 4);
  }
}

TEST_F(BonusMarks, PlacementReplacesTheDrawnChest) {
  Room& r = room({}, 2);
  std::vector<SpawnEntry> objects;
  std::vector<EnemySpawn> enemies = {chest(49, 1), chest(7, 4), chest(50, 5), chest(50, 9, 0.5f)};
  // Find a seed whose draw picks the second eligible chest.
  unsigned seed = 1;
  for (;; ++seed) {
    crt::srand(seed);
    // The ids 49 and 50 with paramA 0 are the two eligible chests, at indices 0 and 2. An odd draw
    // gives 1 modulo 2 and so picks the chest at x 5.
    if (static_cast<unsigned>(crt::rand()) % 2 == 1) break;
  }
  crt::srand(seed);
  placeBonusObjects(r, objects, enemies);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].kind, 8);
  EXPECT_EQ(objects[0].tiledId, 10053u);
  // The outline spans x to x + 2 and y to y + 3 from the chest at (5, 1), giving 5 to 7 and 1 to
  // 4.
  EXPECT_EQ(objects[0].outline, (std::vector<TilePoint>{{7, 1}, {5, 1}, {5, 4}, {7, 4}}));
  ASSERT_EQ(enemies.size(), 3u);
  EXPECT_EQ(enemies[1].enemyId, 7);
  EXPECT_EQ(enemies[2].x, 9);
  EXPECT_EQ(levelMarks.bonusState, 5);
  EXPECT_EQ(r.layout->bonusMark, 5);
}

TEST_F(BonusMarks, APendingTeleporterMovesOn) {
  std::vector<SpawnEntry> objects;
  // The only chest has a parameter, so the marked room cannot place its teleporter and the state
  // becomes 6, pending.
  std::vector<EnemySpawn> none = {chest(49, 1, 0.5f)};
  Room& marked = room({}, 2);
  placeBonusObjects(marked, objects, none);
  EXPECT_EQ(levelMarks.bonusState, 6);
  EXPECT_TRUE(objects.empty());
  // Kind 17 and piece 388 without a chance shop pass it over.
  Room& seventeen = room({});
  seventeen.kind = 17;
  std::vector<EnemySpawn> chests = {chest(49, 2)};
  placeBonusObjects(seventeen, objects, chests);
  Room& shopless388 = room({}, 0, 388);
  placeBonusObjects(shopless388, objects, chests);
  EXPECT_EQ(levelMarks.bonusState, 6);
  // The chest was eligible, so its survival shows that these rooms were passed over and not merely
  // short of a chest.
  EXPECT_EQ(chests.size(), 1u);
  // The next room takes it at its chest, whatever its own mark.
  Room& next = room({});
  placeBonusObjects(next, objects, chests);
  EXPECT_EQ(levelMarks.bonusState, 5);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_TRUE(chests.empty());
}

TEST_F(BonusMarks, PrototypeUpgradeAndChanceShop) {
  std::vector<SpawnEntry> objects;
  std::vector<EnemySpawn> enemies = {chest(50, 3)};
  Room& proto = room({}, 3);
  placeBonusObjects(proto, objects, enemies);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].kind, 9);
  EXPECT_EQ(objects[0].tiledId, 10052u);
  EXPECT_EQ(levelMarks.bonusState, 0);
  // No chest: the prototype teleporter is not carried on.
  Room& bare = room({}, 3);
  placeBonusObjects(bare, objects, enemies);
  EXPECT_EQ(bare.layout->bonusMark, 3);
  EXPECT_EQ(levelMarks.bonusState, 0);

  // The same chest that was refused for a teleporter is accepted for the upgrade and changes its
  // id in place to 58.
  std::vector<EnemySpawn> upgrade = {chest(49, 1, 0.5f)};
  Room& four = room({}, 4);
  placeBonusObjects(four, objects, upgrade);
  EXPECT_EQ(upgrade[0].enemyId, 58);
  EXPECT_EQ(four.layout->bonusMark, 5);

  SpawnEntry shop;
  shop.kind = 19;
  Room& p388 = room({}, 0, 388);
  std::vector<SpawnEntry> shops = {shop, shop};
  placeBonusObjects(p388, shops, enemies);
  EXPECT_EQ(shops.size(), 1u);  // removed without a pending teleporter
  // Setting the pending state by hand lets the one remaining shop entry be turned into the
  // teleporter, with no chest involved.
  levelMarks.bonusState = 6;
  placeBonusObjects(p388, shops, enemies);
  EXPECT_EQ(shops[0].kind, 8);
  EXPECT_EQ(levelMarks.bonusState, 5);
}

}  // namespace
