/*
 * Checks a chest from construction to opening: the kind it ends as, its contents, fixtures,
 * register entry, spawn line, timers and drawn outline. The rules under test read globals such as
 * the skulls, game mode, level, players and item pools, so the fixture sets a known state before
 * each test and clears it afterwards. Tables of cases assign those globals before building a
 * chest, because the constructor and setup read them at that moment.
 */
#include "game/enemies/chest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/menu_state.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/fx/fx_stand_ins.h"
#include "game/render/fx_catalogue.h"
#include "game/render/sprite_drawable.h"
#include "game/render/sprite_sheet.h"
#include "game/render/test_support.h"
#include "game/run/item_pool.h"
#include "game/run/run_rules.h"
#include "game/saves/unlock_save.h"
#include "game/world/player.h"
#include "platform/win32/crt.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::recordArt;
using enemy_testing::RecordingDrawable;
using Drops = std::vector<std::int32_t>;

class ChestTest : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    openedChests.clear();
    savedOpenedChests.clear();
    // Tests that leave the level number at 0 need this flag, or setup would return the hub's
    // single 151 whatever the kind.
    menuFlags.hubMusic = true;
    // With one item in each pool the pick is certain: 700 shows that pool 0 was used and 800 that
    // pool 3 was.
    itemPool.pools[0] = {700};
    itemPool.pools[3] = {800};
  }
  void TearDown() override {
    clearSkulls();
    playMode.gameMode = 0;
    menuFlags.hubMusic = false;
    itemPool.pools = {};
    // The players were built on physicsWorld, so they are released before the base class tears
    // down.
    players.clear();
    openedChests.clear();
    savedOpenedChests.clear();
    EnemyWorld::TearDown();
  }
  Chest& chest(std::int32_t kind, std::uint32_t flags = 0x8000, float w = 2, float h = 2,
               std::int32_t id = 49) {
    return *keep(new Chest(10, 5, w, h, 0.1f, flags, kind, id));
  }
  // Builds a new chest on each call, since setup may change the kind of the one it fills. The seed
  // is assigned between construction and setup, the only place where it takes effect.
  Drops contents(std::int32_t kind, std::int32_t seed) {
    Chest& c = chest(kind);
    c.dropSeed = seed;
    c.setup();
    return c.presetDrops;
  }
  void playersOf(const std::vector<int>& characters) {
    for (const int c : characters) {
      auto* p = new sPlayer(physicsWorld, 0, 0, 0.1f, 1, -1, c);
      p->character = c;
      // The players list takes ownership here. Nothing in this helper empties it, so a caller that
      // loops has to clear it between cases.
      players.push_back(std::unique_ptr<sPlayer>(p));
    }
  }
};

// Every chest is asked for at size 3, so a size of 2 in the table proves that the skull 8 swap
// replaced it. Bit n of the skull mask stands for skull n.
TEST_F(ChestTest, TheKindItEndsAsByTheSkullsAndTheRunsCharacters) {
  const struct {
    const char* situation;
    std::int32_t kind;
    std::uint64_t skulls;
    std::vector<int> characters;
    int mode;
    std::int32_t becomes;
    const char* look;
    std::int64_t hp;
    float size;
    int deathSound;
  } cases[] = {
      {"kind 4 is none of the kinds", 4, 0, {}, 0, 3, "aug", 5000, 3, 576},
      {"kinds 5, 9 and 13 alike", 13, 0, {}, 0, 3, "aug", 5000, 3, 576},
      {"a basic chest", 1, 0, {}, 0, 1, "normal", 2000, 3, 576},
      {"a better chest", 2, 0, {}, 0, 2, "better", 5000, 3, 576},
      {"a core chest", 12, 0, {}, 0, 12, "core", 5000, 3, 577},
      {"skull 3 takes the core", 12, 1u << 3, {}, 0, 3, "aug", 5000, 3, 576},
      {"skull 8: core, then aug, becomes a small better chest",
       12,
       1u << 8,
       {},
       0,
       2,
       "better",
       5000,
       2,
       576},
      {"skull 8 on a primary chest", 11, 1u << 8, {}, 0, 2, "better", 5000, 2, 576},
      {"only characters 2 and 3 take the core", 12, 0, {2, 3}, 0, 3, "aug", 5000, 3, 576},
      {"and the primary", 11, 0, {3}, 0, 3, "aug", 5000, 3, 576},
      {"not in a challenge mode", 12, 0, {2}, 6, 12, "core", 5000, 3, 577},
      {"not with another character beside", 11, 0, {2, 0}, 0, 11, "normal", 5000, 3, 576},
      {"the power set chest", 15, 0, {}, 0, 15, "normal", 5000, 3, 576},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    setSkullsFromMask(c.skulls);
    playMode.gameMode = c.mode;
    playersOf(c.characters);
    Chest& x = chest(c.kind, 0x8000, 3, 3);
    // The unit's own kind stays 48 throughout; the chest kind that the table varies is held in
    // chestKind.
    EXPECT_EQ(x.kind, 48);
    EXPECT_EQ(x.chestKind, c.becomes);
    EXPECT_EQ(x.variantName, c.look);
    EXPECT_EQ(x.maxHp, c.hp);
    EXPECT_FLOAT_EQ(x.width, c.size);
    EXPECT_EQ(x.knockOutSound, c.deathSound);
    EXPECT_EQ(x.team, 6);
    players.clear();
  }
}

// The seeds are picked by their last two digits: 170 tests d = 70 and 198 tests d = 98. Rows that
// repeat a seed under a skull show that the blocked item leaves a gap and is not replaced by
// another.
TEST_F(ChestTest, ContentsByKindSeedLevelSkullsAndTheHubFlag) {
  const Drops power = {182, 183, 185, 184, 186, 187, 1, 2};
  const struct {
    const char* situation;
    std::int32_t kind, seed;
    int level;
    std::uint64_t skulls;
    bool hubFlag;
    Drops drops;
  } cases[] = {
      {"the hub with its flag clear", 1, 5, 0, 0, false, {151}},
      {"the hub, any kind", 15, 5, 0, 0, false, {151}},
      {"the hub with its flag set fills as a level", 1, 5, 0, 0, true, {1, 1}},
      {"kind 1, d < 20: two small healths", 1, 5, 3, 0, true, {1, 1}},
      {"kind 1, d < 20 and s mod 10 < 2: armour", 1, 11, 3, 0, true, {851}},
      {"kind 1 health under skull 1: nothing", 1, 5, 3, 1u << 1, true, {}},
      {"kind 1, 20 <= d < 40", 1, 25, 3, 0, true, {5, 5}},
      {"kind 1, 40 <= d < 68: L / 2 + 1 + s mod 3 bolts", 1, 41, 4, 0, true, {5, 5, 5, 5, 5}},
      {"kind 1, 68 <= d < 88", 1, 170, 3, 0, true, {2}},
      {"kind 1, 68 <= d < 88 under skull 1", 1, 170, 3, 1u << 1, true, {}},
      {"kind 1, 88 <= d < 98", 1, 90, 3, 0, true, {6}},
      {"kind 1 at d = 98: a pool item", 1, 198, 3, 0, true, {700}},
      {"and under skull 8 nothing", 1, 198, 3, 1u << 8, true, {}},
      {"kind 2 at d >= 95: a pool item", 2, 95, 3, 0, true, {700}},
      {"kind 2: healths by the seed's low byte, bolts by the next",
       2,
       778,
       2,
       0,
       true,
       {1, 1, 1, 5, 5, 5, 5, 5, 5}},
      {"kind 2 under skull 1: bolts only", 2, 778, 2, 1u << 1, true, {5, 5, 5, 5, 5, 5}},
      {"kind 3 (asked as 4)", 4, 7, 3, 0, true, {700}},
      {"kind 11", 11, 7, 3, 0, true, {11}},
      {"kind 12: pool type 3", 12, 7, 3, 0, true, {800}},
      {"kind 15", 15, 7, 3, 0, true, power},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    setSkullsFromMask(c.skulls);
    currentLevel.levelNumber = c.level;
    menuFlags.hubMusic = c.hubFlag;
    EXPECT_EQ(contents(c.kind, c.seed), c.drops);
  }
}

// The item chests take the unlocked items of the pools the unlock state
// builds: a general item for kind 3, a core part for kind 12.
TEST_F(ChestTest, ItemChestsTakeTheUnlockedItemsOfTheirPools) {
  buildPickupKinds();
  currentLevel.levelNumber = 3;
  const struct {
    const char* situation;
    std::vector<int> unlocked;
    std::int32_t kind;
    Drops drops;
  } cases[] = {
      {"kind 3: a general item", {400, 601, 182}, 3, {400}},
      {"kind 12: a core part", {400, 601, 182}, 12, {601}},
      {"kind 3 with no general item unlocked", {601}, 3, {0}},
      {"kind 12 with no core part unlocked", {400}, 12, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    // Flags left from the previous row would add items to this one, so all are cleared before the
    // row's own are set.
    unlockState.itemPoolFlags.fill(false);
    for (const int id : c.unlocked) unlockState.itemPoolFlags[static_cast<std::size_t>(id)] = true;
    // Unlocking alone changes no pool; the pools follow the flags only once they are rebuilt.
    rebuildItemPool();
    // Each pool ends with at most one item, so the seed 7 cannot affect the pick. An empty pool
    // yields the id 0, which still enters the drop list.
    EXPECT_EQ(contents(c.kind, 7), c.drops);
  }
  unlockState.itemPoolFlags.fill(false);
  itemTables.itemCategoryTable.fill(0);
  rebuildItemPool();
}

TEST_F(ChestTest, ABasicChestAtD98TurnsItsKindButKeepsItsLook) {
  Chest& c = chest(1);
  // 98 is the lowest value of d past the last fixed range, so the roll takes the branch that
  // changes the kind.
  c.dropSeed = 98;
  c.setup();
  EXPECT_EQ(c.chestKind, 3);
  EXPECT_EQ(c.variantName, "normal");
  EXPECT_EQ(c.getDrops({}), Drops{700});
}

TEST_F(ChestTest, LimitingDropsKeepsOnlyTheBasicPickupsInOrder) {
  Chest& c = chest(15);
  c.setup();
  c.limitDropsNow();
  EXPECT_TRUE(c.limitDrops);
  EXPECT_EQ(c.presetDrops, (Drops{1, 2}));
  // A hand-made list shows that 5 is dropped although it is as common as the rest, while 851 stays
  // despite lying outside 1 to 4. The order of the survivors is unchanged.
  c.presetDrops = {5, 851, 4, 700, 3};
  c.limitDropsNow();
  EXPECT_EQ(c.presetDrops, (Drops{851, 4, 3}));
}

// Each hidden flag is tried alone beside 0x8000. The last, 0x80, both hides the chest and adds the
// sensor, hence two fixtures in that row and one in the others.
TEST_F(ChestTest, HiddenChestsAndTheTimeChestsWideSensor) {
  const struct {
    std::uint32_t flags;
    bool visible;
    std::uint32_t mask;
    bool sensor;
  } cases[] = {{0x8000, true, 0xC1B, false},
               {0x48000, false, 0, false},
               {0x88000, false, 0, false},
               {0x8080, false, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    Chest& x = chest(4, c.flags, 4, 2.5f);
    EXPECT_EQ(x.visible, c.visible);
    int fixtures = 0;
    for (b2Fixture* f = x.body->GetFixtureList(); f; f = f->GetNext()) {
      ++fixtures;
      if (f->IsSensor()) {
        EXPECT_EQ(fixtureCategory(f), 0x4000u);
        EXPECT_EQ(fixtureMask(f), 0x2u);
        EXPECT_EQ(fixtureKind(f), -1) << "an inert sensor, not a box that hurts";
        const b2AABB box = f->GetAABB(0);
        // The sensor spans 8 + 5 = 13 widths, so 52 at width 4, and is 2 * 2.5 = 5 high. The
        // tolerance leaves room for the thin skin Box2D keeps around polygons.
        EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 13 * 4, 0.1);
        EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 2 * 2.5, 0.1);
      } else {
        EXPECT_EQ(fixtureCategory(f), 0x1u);
        EXPECT_EQ(fixtureMask(f), c.mask);
      }
    }
    EXPECT_EQ(fixtures, c.sensor ? 2 : 1);
    EXPECT_EQ(x.body->GetType(), b2_staticBody);
  }
}

TEST_F(ChestTest, TheRegisterAndTheSpawnLine) {
  Chest& a = chest(1, 0x8000, 2, 2, 49);
  Chest& b = chest(15, 0x8000, 4, 2.5f, 64);
  ASSERT_EQ(openedChests.size(), 2u);
  EXPECT_EQ(openedChests[0].unitId, a.unitNumber);
  EXPECT_EQ(openedChests[1].unitId, b.unitNumber);
  // The level's load keeps the register as the saved one before play starts:
  // an opened chest is flagged there.
  savedOpenedChests = std::move(openedChests);
  // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly;
  // the check below that it is still empty relies on this.
  openedChests.clear();
  Chest::flagListedId(b.unitNumber);
  Chest::flagListedId(-12345);  // not a chest: nothing happens
  EXPECT_EQ(savedOpenedChests[0].opened, 0);
  EXPECT_EQ(savedOpenedChests[1].opened, 1);
  EXPECT_TRUE(openedChests.empty());
  // 12.345 becomes 1234 in the spawn line because the hundredths are cut off, not rounded. The 64
  // there is the enemy id given at construction, not the chest kind 15.
  b.setPosition(b2Vec2(12.345f, 6.5f));
  EXPECT_EQ(b.spawnCommand(), crt::format("e 1234 650 1 1 64 %d 0 0 0 0 ", b.unitNumber));
}

// Each situation, then the state it leaves and its sign.
TEST_F(ChestTest, PlacedSetUpIdleAndOpened) {
  Chest& c = chest(2);
  RecordingDrawable* art = recordArt(c);
  // Effects are counted from this starting number, so anything already in the shared list does not
  // matter.
  const std::size_t effects = worldLists.effectsFront.size();
  enemy_testing::expectStates(
      [&] {
        // Death is tested first, because an opened chest still has its drops and would otherwise
        // read as idle.
        if (c.dead) return std::string("opened");
        return std::string(c.presetDrops.empty() ? "placed" : "idle");
      },
      {
          {"placed", nullptr, "placed", [&] { return c.hp == 5000; }},
          {"set up with seed 10",
           [&] {
             // Seed 10 gives 10 % 3 + 2 = 3 of item 1, and 10 / 256 + 0 + 2 = 2 of item 5 at the
             // lowest levels.
             c.dropSeed = 10;
             c.setup();
           },
           "idle",
           [&] {
             return c.presetDrops == Drops{1, 1, 1, 5, 5};
           }},
          {"its first draw glints and sparkles", [&] { c.draw(gameClocks.gameClock, 1); }, "idle",
           [&] {
             // The art is drawn one unit above the body's position, so a chest at y = 5 is drawn
             // at 6.
             return art->current == "betterglint" && art->draws == 1 && art->drawnAt.y == 6.0f &&
                    worldLists.effectsFront.size() == effects + 1;
           }},
          {"99 ms on: no new sparkle", [&] { c.draw(gameClocks.gameClock + 99, 1); }, "idle",
           [&] { return worldLists.effectsFront.size() == effects + 1; }},
          {"101 ms on: a sparkle, no glint",
           [&] {
             // Clearing the recorded name makes a glint visible if one starts. The sparkle
             // interval of this kind is 100 ms and must be exceeded, which is why 99 and 101 are
             // tried.
             art->current.clear();
             c.draw(gameClocks.gameClock + 101, 1);
           },
           "idle", [&] { return worldLists.effectsFront.size() == effects + 2 && art->current.empty(); }},
          {"2001 ms on: it glints again", [&] { c.draw(gameClocks.gameClock + 2001, 1); }, "idle",
           [&] { return art->current == "betterglint"; }},
          {"destroyed", [&] { c.markDead(gameClocks.gameClock); }, "opened",
           [&] { return c.getDrops({}).size() == 5; }},
      });
}

// The stand-in chest is drawn over its body: what a player bumps into and
// shoots at is the box that shows, from the foot of the body to its top and
// across its width (a 32nd of a tile is a screen pixel at the default zoom).
TEST_F(ChestTest, TheStandInChestIsDrawnOverItsBody) {
  // Remembers the chest that holds the current art, so that the art can be dropped before the next
  // chest gets its own and again by the callback given to the frames helper.
  Chest* shown = nullptr;
  const render_testing::StandInFrames frames([&] {
    if (shown) shown->drawable.reset();
  });
  writeFxStandIns(std::filesystem::current_path());
  for (const std::int32_t kind : {1, 2}) {
    SCOPED_TRACE(kind);
    Chest& c = chest(kind);
    float left = 1e9f, right = -1e9f, foot = 1e9f, top = -1e9f;
    for (b2Fixture* f = c.body->GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor()) continue;
      const auto* shape = static_cast<const b2PolygonShape*>(f->GetShape());
      for (int i = 0; i < shape->m_count; ++i) {
        // Shape vertices are relative to the body, so they are moved to world space to be compared
        // with the drawn quads.
        const b2Vec2 p = c.body->GetWorldPoint(shape->m_vertices[i]);
        left = std::min(left, p.x), right = std::max(right, p.x);
        foot = std::min(foot, p.y), top = std::max(top, p.y);
      }
    }
    const std::string base = "data/spriteexports/" + fxCatalogueRow(401)->asset;
    auto art = std::make_unique<spineDraw::SpriteDrawable>(base + ".xml", base + ".png", true);
    ASSERT_TRUE(art->playAnimation(c.variantName + "idle", false));
    art->neverCull = true;
    if (shown) shown->drawable.reset();
    c.drawable = std::move(art);
    // With both times far ahead of the clock value 0 used below, neither timer can run out and
    // replace the idle frame.
    c.lastGlintTime = c.lastSparkleTime = 1e12;  // the idle frame, no sparkle
    shown = &c;
    // Marks every vertex with a huge value first. Those still holding it after the draw were not
    // written and are skipped, so old quads cannot widen the outline.
    for (Vertex& v : spineDraw::quadBatching.quadScratch) v.x = v.y = 1e9f;
    c.draw(0, 1);
    float drawnLeft = 1e9f, drawnRight = -1e9f, lowest = 1e9f, highest = -1e9f;
    for (const Vertex& v : spineDraw::quadBatching.quadScratch) {
      if (v.y > 1e8f) continue;
      drawnLeft = std::min(drawnLeft, v.x), drawnRight = std::max(drawnRight, v.x);
      lowest = std::min(lowest, v.y), highest = std::max(highest, v.y);
    }
    ASSERT_LT(lowest, 1e8f) << "nothing drawn";
    // Foot and top may differ by one screen pixel, the sides by two.
    EXPECT_NEAR(lowest, foot, 1.0f / 32);
    EXPECT_NEAR(highest, top, 1.0f / 32);
    EXPECT_NEAR(drawnLeft, left, 1.0f / 16);
    EXPECT_NEAR(drawnRight, right, 1.0f / 16);
  }
}

}  // namespace
