/*
 * Exercises Machine together with SlotMachine, TokenMachine and Revive: how they are built, used,
 * paid out, labelled, linked, networked and drawn. Much of the behaviour hangs on the kind number,
 * so many tests are tables of kind, input and expected result. MachineTest owns the Box2D world
 * and resets shared globals, while MachineLook adds prompts that write their draw arguments into a
 * global list. A frame has a fixed order: playerAt is set, draw picks animation and colours, then
 * drawOffer shows the label, stores the player's presence in inRange and sets playerAt back to -1.
 * Random results are pinned by filling randoms or slotRandoms, and times by setting or passing the
 * clock.
 */
#include "game/objects/machine.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "game/core/game_globals.h"
#include "game/core/level_flow.h"
#include "game/core/options.h"
#include "game/core/test_support.h"
#include "game/core/text_tables.h"
#include "game/fx/fx_stand_ins.h"
#include "game/objects/object_services.h"
#include "game/objects/objects_test_support.h"
#include "game/objects/room_objects.h"
#include "game/objects/stand_in_art_test_support.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_catalogue.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/render/sprite_drawable.h"
#include "game/render/sprite_sheet.h"
#include "game/render/test_support.h"
#include "game/render/texture_loader.h"
#include "game/render/world_label.h"
#include "game/run/item_pool.h"
#include "game/run/run_rules.h"
#include "game/saves/unlock_save.h"
#include "game/world/player.h"
#include "game/world/speech_bubble.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {
using objects_testing::NamedDrawable;
using objects_testing::rect;

// The shared outline spans x 23 to 27 and y 11 to 17. Its low corner (23, 11) is the anchor that
// the expected positions below are counted from, and its middle is at x 25.
const std::vector<b2Vec2> kBox = {{27, 11}, {23, 11}, {23, 17}, {27, 17}};

class MachineTest : public ::testing::Test {
 protected:
  // These globals feed the prices, limits and rolls under test, so a value left behind would
  // change later results. For example, a left-over gameMode of 5 would raise the upper bound of
  // the stage count from 3 to 10.
  void TearDown() override {
    pairedMachines.clear();
    machineRunValues = {};
    setSkullsFromMask(0);
    playMode.gameMode = 0;
  }
  b2World world{b2Vec2(0, -9.8f)};
};

TEST_F(MachineTest, SensorFixturesByKindAndTheKindTwoReplacement) {
  // Kind 2 is replaced while the machine is built: it reports machineKind 1 and carries label text
  // 240.
  Machine vending(&world, 1, 2, false, kBox);
  EXPECT_EQ(vending.machineKind, 1);
  EXPECT_EQ(vending.label.text, textById(240));
  // Kind 40 differs in its filter: mask 0xFFFFFFFE drops category bit 0, and in Box2D two fixtures
  // that share a negative group such as -1 do not collide, whatever their masks say. Kinds 21 and
  // 27 are kinematic, so a velocity can move them while forces do not.
  const struct {
    int kind;
    std::uint32_t mask;
    std::int16_t group;
    b2BodyType type;
  } cases[] = {{1, 0xFFFFFFFF, 0, b2_staticBody},
               {40, 0xFFFFFFFE, -1, b2_staticBody},
               {21, 0xFFFFFFFF, 0, b2_kinematicBody},
               {27, 0xFFFFFFFF, 0, b2_kinematicBody},
               {63, 0xFFFFFFFF, 0, b2_staticBody}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Machine m(&world, 0, c.kind, false, kBox);
    ASSERT_NE(m.getBody(), nullptr);
    const b2Fixture* f = m.getBody()->GetFixtureList();
    ASSERT_NE(f, nullptr);
    // A sensor reports overlaps without blocking, so a player can walk into the machine's box.
    EXPECT_TRUE(f->IsSensor());
    EXPECT_EQ(fixtureCategory(f), 0x2000u);
    EXPECT_EQ(fixtureMask(f), c.mask);
    EXPECT_EQ(fixtureGroup(f), c.group);
    EXPECT_EQ(m.getBody()->GetType(), c.type);
    // The object's kind is 180 for these machines; machineKind is what tells them apart.
    EXPECT_EQ(m.kind, 180);
  }
  // The revive stand's outline sits one unit lower.
  Machine revive(&world, 0, 14, false, kBox);
  const auto* shape = static_cast<const b2PolygonShape*>(revive.getBody()->GetFixtureList()->GetShape());
  // The vertices can be read as world positions because the body sits at the origin. The top of
  // kBox, 17, becomes 16.
  float top = -1e9f;
  for (int i = 0; i < shape->m_count; ++i) top = std::max(top, shape->m_vertices[i].y);
  EXPECT_FLOAT_EQ(top, 16);
}

TEST_F(MachineTest, LocalMachinesCountTheirIdsAndPeerMachinesShareOne) {
  Machine first(&world, 0, 1, false, kBox), second(&world, 0, 1, false, kBox);
  // A peer machine takes the fixed id 9999999 and does not advance the counter, which is why the
  // third local machine follows the second directly.
  Machine peer(&world, 0, 1, true, kBox);
  EXPECT_EQ(second.machineId, first.machineId + 1);
  EXPECT_EQ(peer.machineId, 9999999);
  Machine third(&world, 0, 1, false, kBox);
  EXPECT_EQ(third.machineId, second.machineId + 1);
}

TEST_F(MachineTest, SpawnLineListsTheOutlineBoxOrTheFixedBoxWithAWarning) {
  zarn::testing::LogCapture log;
  Machine four(&world, 0, 5, false, kBox);
  // The line gives low x, high x, low y, high y and kind in columns eight wide, then the machine
  // id.
  EXPECT_EQ(four.spawnCommand(),
            "om       23       27       11       17        5 " + crt::format("%8d ", four.machineId) +
                "       0        0        0        0        0        0        0        0 ");
  // Three points still give their own bounds, cut to whole numbers: x 1.5 to 4.7 becomes 1 and 4,
  // and y 2.2 to 8.6 becomes 2 and 8.
  Machine three(&world, 0, 5, false, {{1.5f, 2.9f}, {4.7f, 2.2f}, {3.2f, 8.6f}});
  EXPECT_TRUE(three.spawnCommand().starts_with("om        1        4        2        8        5 "));
  // Two points are too few for a box, so the line carries the fixed 2 2 2 3 and not the points'
  // own bounds of 1 and 2.
  Machine two(&world, 0, 5, false, {{1, 1}, {2, 2}});
  EXPECT_TRUE(two.spawnCommand().starts_with("om        2        2        2        3        5 "));
  EXPECT_TRUE(log.contains("WARNING: bad machine vertices detected at 0.00 0.00"));
}

TEST_F(MachineTest, OutlinesWithoutTheirPointsBuildAndPairNothing) {
  // A polygon needs at least three points that span an area. The last outline has three points on
  // one line, so it ends without a body like the shorter ones.
  for (const std::vector<b2Vec2>& outline :
       {std::vector<b2Vec2>{}, {{3, 4}}, {{3, 4}, {5, 4}}, {{0, 0}, {1, 0}, {2, 0}}}) {
    SCOPED_TRACE(outline.size());
    for (int kind : {36, 41, 63}) {
      Machine m(&world, 0, kind, false, outline);
      EXPECT_EQ(m.getBody(), nullptr);  // no polygon: no body
      EXPECT_FALSE(m.hasSecondPartner);
      // Two points are enough to give the quads a width; with one point or none they have no
      // width.
      EXPECT_EQ(m.quads[0][2] > m.quads[0][0], outline.size() >= 2);  // the vote quads laid out
      // The results of these two calls are not compared. They are made because both work from an
      // outline whose points may be missing.
      m.promptPoint();
      m.spawnCommand();
    }
  }
  EXPECT_TRUE(pairedMachines.empty());  // a machine leaves the pair list when it goes
  // A chunk entry that is no chunk object keeps its outline but gets no body.
  SpawnEntry plain = rect(2, 3, 4, 2);
  plain.isObject = 0;
  Machine m(&world, 0, 1, false, plain);
  EXPECT_EQ(m.getBody(), nullptr);
  EXPECT_EQ(m.outlinePoints.size(), 4u);
}

TEST_F(MachineTest, PairedTeleportersLinkEachSideToSideZeroOnly) {
  // A machine's own point lies on the lower edge of its box, half way along: a gives (2, 0), b
  // gives (12, 0) and c gives (22, 5).
  SpawnEntry a = rect(0, 0, 4, 2), b = rect(10, 0, 4, 2), c = rect(20, 5, 4, 2);
  a.param = 0, b.param = 1, c.param = 2;
  // Linking has to work backwards as well, since side 0 is built before its partners and can learn
  // their points only when they arrive.
  Machine side0(&world, 0, 36, false, a), side1(&world, 0, 36, false, b), side2(&world, 0, 36, false, c);
  // This one also has side 1 but is of another kind, so it must neither find a partner nor replace
  // side1 as the partner of side0.
  Machine otherKind(&world, 0, 37, false, b);
  EXPECT_EQ(side0.ownPoint, b2Vec2(2, 0));
  EXPECT_EQ(side0.partnerPoint, side1.ownPoint);
  EXPECT_TRUE(side0.hasSecondPartner);
  EXPECT_EQ(side0.secondPartnerPoint, side2.ownPoint);
  EXPECT_EQ(side1.partnerPoint, side0.ownPoint);
  EXPECT_EQ(side2.partnerPoint, side0.ownPoint);
  EXPECT_FALSE(side1.hasSecondPartner);
  EXPECT_FALSE(side2.hasSecondPartner);
  EXPECT_EQ(otherKind.partnerPoint, b2Vec2(0, 0));
  // With two partners known, side 0 warps to the second one.
  EXPECT_EQ(side0.warpPoint(), side2.ownPoint);
  EXPECT_EQ(side1.warpPoint(), side0.ownPoint);
  // Points are sent in hundredths, so (2, 0), (12, 0) and (22, 5) end the line as 200 0 1200 0
  // 2200 500.
  EXPECT_TRUE(side0.spawnCommand().ends_with("     200        0     1200        0     2200      500 "));
}

TEST_F(MachineTest, PairLimitByGameMode) {
  // A side between 1 and the mode's bound gives itself, and one outside gives 1. The bound is 3 in
  // mode 0, so 4 gives 1, and 10 in mode 5, so 11 gives 1.
  const struct {
    int side, mode, expected;
  } cases[] = {{0, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 1}, {10, 5, 10}, {11, 5, 1}, {-1, 5, 1}};
  for (const auto& c : cases) {
    playMode.gameMode = c.mode;
    Machine m(180, 36);
    m.pairSide = c.side;
    EXPECT_EQ(m.pairLimit(), c.expected) << c.side << " " << c.mode;
  }
}

// A stage selector numbered past the stages offered leads to the last one;
// only a number below 1 leads to the first.
TEST_F(MachineTest, TheStageCountIsHeldToTheStagesOfTheMode) {
  // A number that is too high is held at the bound here, unlike in pairLimit: 4 in mode 0 gives 3,
  // where pairLimit gives 1.
  const struct {
    int number, mode, expected;
  } cases[] = {{0, 0, 1}, {-2, 0, 1},  {1, 0, 1},   {3, 0, 3}, {4, 0, 3}, {8, 0, 3},
               {9, 5, 9}, {10, 5, 10}, {11, 5, 10}, {4, 5, 4}, {0, 5, 1}};
  for (const auto& c : cases) {
    playMode.gameMode = c.mode;
    Machine selector(180, 49);
    selector.pairSide = c.number;
    EXPECT_EQ(selector.stageCount(), c.expected) << c.number << " " << c.mode;
  }
}

// The use that first succeeds with every random number r.
int firstSuccess(b2World& world, int kind, int r) {
  Machine m(&world, 0, kind, false, kBox);
  // nextRandom takes its numbers from this list, so filling it with r pins the rolls.
  m.randoms.assign(200, r);
  for (int use = 1; use <= 30; ++use) {
    m.use(nullptr);
    if (m.used) return use;
  }
  // Zero means that none of the 30 uses succeeded, which the table expects for kind 1 with r 1.
  return 0;
}

TEST_F(MachineTest, UsesSucceedByAttemptsAndTheRandomNumber) {
  // The rows fit a remainder test of r by a number n that depends on kind and attempts, after a
  // minimum number of uses. Kind 1 with r 0 still waits for the third use. With r 2 it waits for
  // the tenth, where 2 % 2 is 0, while r 1 leaves 1 there and does not succeed.
  const struct {
    int kind, r, expected;
  } cases[] = {
      {1, 0, 3}, {1, 5, 3},  {1, 1, 0},  {1, 2, 10},  // from the tenth use n = 2
      {3, 4, 5}, {7, 7, 5},  {7, 6, 8},  {4, 5, 10},  // kind 4 from the tenth use: n = 5
      {4, 8, 3}, {14, 1, 1}, {63, 1, 1}, {16, 1, 1}, {19, 3, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(firstSuccess(world, c.kind, c.r), c.expected) << c.kind << " " << c.r;
  Machine shop(&world, 0, 13, false, kBox);
  shop.use(nullptr);
  EXPECT_EQ(shop.attempts, 0);  // no roll for kinds without a success roll
  EXPECT_FALSE(shop.used);
}

TEST_F(MachineTest, TheVoteStandThanksInColourKindFourAndShowsItsThumb) {
  // A failed ASSERT leaves the test function early, so the globals are cleared by a scope guard
  // and not by lines at the end.
  const platform_testing::AtScopeEnd cleanUp([&] {
    worldLists.worldTexts.clear();
    fxRegistry.prototypes[380].reset();
  });
  // The stand's thumb is made from this prototype, so it has to be registered before the stand is
  // used.
  fxRegistry.prototypes[380] = std::make_unique<NamedDrawable>();
  worldLists.worldTexts.clear();
  sPlayer voter(&world, 20, 11, 1, 0, 0, 0);
  Machine stand(&world, 0, 63, false, kBox);
  stand.use(&voter);
  ASSERT_TRUE(stand.used);
  ASSERT_EQ(worldLists.worldTexts.entries.size(), 1u);
  const FloatingText& t = *worldLists.worldTexts.entries[0].text;
  EXPECT_EQ(t.text, textByKey("maker_votesent"));
  EXPECT_EQ((std::array<int, 3>{t.red, t.green, t.blue}), (std::array<int, 3>{246, 255, 112}));  // kind 4
  EXPECT_EQ(t.fontKind, 2);                                                                      // style 2
  EXPECT_DOUBLE_EQ(t.duration, 2000);
  ASSERT_TRUE(stand.iconDrawable);
  EXPECT_EQ(static_cast<NamedDrawable&>(*stand.iconDrawable).played, std::vector<std::string>{"thumbsup"});
}

TEST_F(MachineTest, TheListedKindsStandAtUnitScaleAndTheFakeTeleporterWearsItsBlankSkin) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    for (const int fx : {13, 371, 457, 378}) fxRegistry.prototypes[static_cast<std::size_t>(fx)].reset();
  });
  struct Skinned : NamedDrawable {
    // clone has to return a Skinned: the machine holds a copy of the prototype, and the cast at
    // the end of the test reads the copy's skin field.
    std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<Skinned>(*this); }
    void setSkin(const char* name) override { skin = name; }
    std::string skin;
  };
  for (const int fx : {13, 371, 457, 378}) {
    auto prototype = std::make_unique<Skinned>();
    // The prototypes start at scale 3, so a result of 1 shows that the machine set the scale and a
    // result of 3 that it left it alone. Kind 48 multiplies instead: 3 * 1.33 = 3.99.
    prototype->scaleX = prototype->scaleY = 3;
    fxRegistry.prototypes[static_cast<std::size_t>(fx)] = std::move(prototype);
  }
  struct Case {
    int kind;
    float scale;
  };
  for (const Case c : {Case{1, 1}, Case{10, 1}, Case{39, 1}, Case{49, 1}, Case{61, 1}, Case{3, 3}, Case{6, 3},
                       Case{48, 3 * 1.33f}}) {
    SCOPED_TRACE(c.kind);
    Machine m(&world, 0, c.kind, false, kBox);
    ASSERT_TRUE(m.drawable);
    EXPECT_FLOAT_EQ(m.drawable->scaleX, c.scale);
    EXPECT_FLOAT_EQ(m.drawable->scaleY, c.scale);
    EXPECT_EQ(static_cast<Skinned&>(*m.drawable).skin, c.kind == 39 ? "blank" : "");
  }
}

TEST_F(MachineTest, RandomsRunOutIntoTheLibraryGenerator) {
  Machine m(&world, 0, 1, false, kBox);
  // Numbers are taken from the back of the list, hence the reversed copy.
  std::vector<int> rolled(m.randoms.rbegin(), m.randoms.rend());
  ASSERT_EQ(rolled.size(), 200u);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(m.nextRandom(), rolled[static_cast<std::size_t>(i)]);
  // Once the 200 numbers are gone, the next comes from the crt generator. Seeding with 77 twice
  // makes the expected number and the machine's number the same first one of the sequence.
  crt::srand(77);
  const int expected = crt::rand();
  crt::srand(77);
  EXPECT_EQ(m.nextRandom(), expected);
}

TEST_F(MachineTest, VendingPayoutsByKindAndRoll) {
  // Slot prizes and nuts are looked up separately by kind and roll. For kind 1 a roll of 10 gives
  // the single prize 406 and three 1s as nuts, while 99 gives five 5s and two 1s. Kind 5 pays
  // through neither call.
  const struct {
    int kind, r;
    std::vector<int> slot, nuts;
  } cases[] = {
      {1, 10, {406}, {1, 1, 1}},     {1, 35, {1, 1, 1}, {1, 1, 1, 1}},
      {1, 55, {1, 1, 1}, {1, 1, 1}}, {1, 99, {5, 5, 5, 5, 5}, {1, 1}},
      {3, 19, {408}, {3, 3, 3}},     {3, 60, {5, 5, 5, 5, 5}, {3, 3}},
      {7, 40, {406}, {5, 5, 5}},     {7, 55, {5, 5, 5, 5, 5}, {5, 5, 5}},
      {4, 70, {5, 5, 5, 5, 5}, {}},  {5, 10, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.r);
    Machine m(&world, 0, c.kind, false, kBox);
    // One number serves each of the two payouts. The later call with a null list has nowhere to
    // put a payout and must simply return.
    m.randoms = {c.r, c.r};
    std::vector<int> slot, nuts;
    m.rollSlotPayout(slot);
    m.rollNutPayout(&nuts);
    m.rollNutPayout(nullptr);
    EXPECT_EQ(slot, c.slot);
    EXPECT_EQ(nuts, c.nuts);
  }
}

// The pool payouts take the unlocked items of the pools the unlock state
// builds: a general item from pool 1, a power from pool 2.
TEST_F(MachineTest, PoolPayoutsTakeTheUnlockedItemsOfTheirPools) {
  const platform_testing::AtScopeEnd cleanUp([&] { itemPool.pools = {}; });
  buildPickupKinds();
  unlockState.itemPoolFlags[400] = unlockState.itemPoolFlags[182] = true;
  // The unlock flags reach the pools through this rebuild, so it has to come after they are set.
  rebuildItemPool();
  // The roll picks the reel entry, and the entry's pool supplies the item. With 400 and 182
  // unlocked, roll 100 must give 400 and roll 300 must give 182.
  const struct {
    const char* payout;
    int roll;
    std::vector<int> prizes;
  } reels[] = {{"reel entry 9: pool 1", 100, {400}}, {"reel entry 10: pool 2", 300, {182}}};
  for (const auto& c : reels) {
    SCOPED_TRACE(c.payout);
    slotPrizes.clear();
    // The list holds one number, so the reel's first roll is the one under test.
    SlotMachine::slotRandoms = {c.roll};
    SlotMachine::rollReel(false);
    EXPECT_EQ(slotPrizes, c.prizes);
  }
  slotPrizes.clear();
  Machine vending(&world, 0, 4, false, kBox);
  vending.randoms = {10};
  std::vector<int> slot;
  vending.rollSlotPayout(slot);
  EXPECT_EQ(slot, std::vector<int>{400});
  // Flags and categories are cleared and the pools built again from them, so that later tests do
  // not find items 400 and 182 unlocked.
  unlockState.itemPoolFlags.fill(false);
  itemTables.itemCategoryTable.fill(0);
  rebuildItemPool();
}

// A client marks a machine the host smashed as broken: like a disabled one
// it takes no more uses (nor payments) there.
TEST_F(MachineTest, AMachineBrokenOpenTakesNoMoreUses) {
  for (const int kind : {1, 3, 7}) {
    SCOPED_TRACE(kind);
    Machine vending(&world, 0, kind, false, kBox);
    // Checked first, so that the refusal after breakOpen can be put down to the breaking.
    ASSERT_TRUE(vending.isUsable());
    ASSERT_TRUE(vending.breakOpen());
    EXPECT_FALSE(vending.isUsable());
  }
}

TEST_F(MachineTest, OnlyFreshVendingMachinesCanBeDisabled) {
  Machine vending(&world, 0, 7, false, kBox), slot(&world, 0, 5, false, kBox);
  EXPECT_TRUE(vending.disable());
  EXPECT_FALSE(vending.isUsable());
  // A second disable returns false, as do a slot machine and a vending machine already used. The
  // return value therefore tells whether this call disabled the machine.
  EXPECT_FALSE(vending.disable());
  EXPECT_FALSE(slot.disable());
  Machine used(&world, 0, 1, false, kBox);
  used.used = true;
  EXPECT_FALSE(used.disable());
}

TEST_F(MachineTest, NetStateRefusesTheDirectSwitchBetweenOneAndTwo) {
  zarn::testing::LogCapture log;
  Machine entrance(&world, 0, 54, false, kBox);
  entrance.setNetState(1);
  EXPECT_EQ(entrance.netState, 1);
  EXPECT_EQ(entrance.label.text, crt::wformat(u"%ls\n(%ls)", textById(263), textById(333)));
  // Going from 1 straight to 2 is refused with a logged warning and leaves the state at 1.
  entrance.setNetState(2);
  EXPECT_EQ(entrance.netState, 1);
  EXPECT_TRUE(log.contains("NETWARN: machineset from host->client without de-networking"));
  // State 0 takes the bracketed second line off the label again.
  entrance.setNetState(0);
  EXPECT_EQ(entrance.netState, 0);
  EXPECT_EQ(entrance.label.text, textById(263));
  Machine plain(&world, 0, 1, false, kBox);
  plain.setNetState(1);
  EXPECT_EQ(plain.netState, 0);  // other kinds ignore it
}

TEST_F(MachineTest, LabelsOfChallengeKindsAndStageIcons) {
  const platform_testing::AtScopeEnd cleanUp([&] { currentLevel.levelNumber = -1; });
  Machine daily(&world, 0, 54, false, kBox);
  EXPECT_EQ(daily.labelState, 2);
  const std::u16string before = daily.label.text;
  // labelState moves to 3, but the text must not change with it.
  daily.refreshLabel(3);
  EXPECT_EQ(daily.labelState, 3);
  EXPECT_EQ(daily.label.text, before);
  Machine coop(&world, 0, 61, false, kBox);
  // Kind 61 ends in state 0 when asked for 2, and kind 60 starts at 0, whereas kind 54 starts at
  // 2.
  coop.refreshLabel(2);
  EXPECT_EQ(coop.labelState, 0);
  Machine seed(&world, 0, 60, false, kBox);
  EXPECT_EQ(seed.name, "SEED RACER");
  EXPECT_EQ(seed.labelState, 0);
  Machine stage(&world, 0, 49, false, kBox);
  // Level 1 keeps the selector on its stage labels; at level 8 the label comes from the final zone
  // texts instead.
  currentLevel.levelNumber = 1;
  // The second argument picks the icon slot, 0 or 1, and the first picks the stage shown there.
  stage.setStageIcons(2, 0);
  EXPECT_EQ(stage.label.text, u"NOBOSS");
  EXPECT_EQ(stage.iconNames[0], "stageiconunknownoff");
  stage.setStageIcons(5, 1);
  EXPECT_EQ(stage.iconNames[1], "stageiconechobeastoff");
}

TEST_F(MachineTest, PromptsOpenAndCloseWithTheirTexts) {
  SpawnEntry e = rect(0, 0, 4, 2);
  e.param = 1;
  Machine shop(&world, 0, 35, false, e);
  EXPECT_FALSE(shop.promptOpen);
  shop.openPrompt();
  EXPECT_TRUE(shop.promptOpen);
  EXPECT_EQ(shop.label.text, u"PAY 5 NUTS TO UNLOCK?");
  // Set by hand so that closePrompt has something to clear: closing must drop the player's
  // presence as well as the pay question.
  shop.inRange = true;
  shop.closePrompt();
  EXPECT_FALSE(shop.promptOpen);
  EXPECT_FALSE(shop.inRange);
  EXPECT_EQ(shop.label.text, textById(258));
}

TEST_F(MachineTest, SlotReelPaysEverySpinWithLuckAndNothingAbove700Without) {
  slotPrizes.clear();
  // The pool entries stand for plain items here, so that every win shows.
  const auto table = SlotMachine::reelTable;
  const platform_testing::AtScopeEnd cleanUp([&] { SlotMachine::reelTable = table; });
  // Entries 0 to 2 become items 901, 902 and 903, and the guard above puts the saved table back.
  for (int i = 0; i < 3; ++i) SlotMachine::reelTable[static_cast<std::size_t>(i)].item = 901 + i;
  machineRunValues.slotLuck = true;
  // Steps of 7 sample 143 rolls from 0 to 994, and with luck each of them must win. A 0 as the
  // first prize would mean a loss.
  for (int r = 0; r < 1000; r += 7) {
    SlotMachine::slotRandoms = {r};
    SlotMachine::rollReel(false);
    ASSERT_FALSE(slotPrizes.empty());
    EXPECT_NE(slotPrizes[0], 0) << r;
    slotPrizes.clear();
  }
  machineRunValues.slotLuck = false;
  // Without luck a roll below 700 wins. Mask 2 sets skull 1 and lowers that bound to 600, so 699
  // wins with no skulls and loses with the mask.
  const struct {
    std::uint64_t skulls;
    int roll;
    bool empty;
  } cases[] = {{0, 699, false}, {0, 700, true}, {0, 999, true},
               {2, 599, false}, {2, 600, true}, {2, 699, true}};
  for (const auto& c : cases) {
    setSkullsFromMask(c.skulls);
    SlotMachine::slotRandoms = {c.roll};
    SlotMachine::rollReel(false);
    // A loss is recorded as a single 0 and not as an empty list, so the comparison is with {0}.
    EXPECT_EQ(slotPrizes == std::vector<int>{0}, c.empty) << c.skulls << " " << c.roll;
    // With skull 1 the small health items never win.
    if (c.skulls) {
      EXPECT_EQ(std::count(slotPrizes.begin(), slotPrizes.end(), 1), 0);
    }
    slotPrizes.clear();
  }
}

TEST_F(MachineTest, SlotSpinsTakeTheScheduleAndSyncTheirState) {
  const platform_testing::AtScopeEnd cleanUp([&] { gameClocks.gameClock = 0; });
  slotPrizes.clear();
  // Leaves spinNumber at 0 and the schedule filled, so it has to run before the first roll, which
  // reads both.
  SlotMachine::prepareSchedule();
  EXPECT_EQ(SlotMachine::spinNumber, 0);
  EXPECT_FALSE(SlotMachine::schedule.empty());
  SlotMachine slot(&world, 4, kBox);
  EXPECT_TRUE(slot.isUsable());
  gameClocks.gameClock = 100;
  slot.use(nullptr);
  EXPECT_FALSE(slot.isUsable());
  EXPECT_FALSE(slot.readyToRoll());  // not past the spin time yet
  // The spin time is compared strictly: a use at 100 is not ready at 100 but is at 101.
  gameClocks.gameClock = 101;
  ASSERT_TRUE(slot.readyToRoll());
  slot.roll();
  EXPECT_EQ(SlotMachine::spinNumber, 1);
  std::vector<int> first;
  // The schedule pairs a spin number with an item, and a spin may have more than one entry. The
  // roll must hand out those of spin 0 in schedule order.
  for (const auto& [spin, item] : SlotMachine::schedule)
    if (spin == 0) first.push_back(item);
  EXPECT_EQ(slotPrizes, first);
  EXPECT_FALSE(slot.readyToPay());
  // The roll came at 101, so this is 801 ms later and payment may begin. finishPayout then empties
  // the prize list, and the state line ends in 0000.
  gameClocks.gameClock = 902;
  EXPECT_TRUE(slot.readyToPay());
  slot.finishPayout();
  EXPECT_TRUE(slotPrizes.empty());
  EXPECT_EQ(slot.stateLine(), crt::format("smst %04d %04d ", slot.machineId, 0));
}

TEST_F(MachineTest, TokenPriceGrowsWithEveryToken) {
  // The price starts at 2 and its step widens from 2 to 3 to 4, so it cannot be written as one
  // factor times the count.
  const int prices[] = {2, 4, 6, 9, 12, 15, 19};
  TokenMachine token(0, 8, false, rect(0, 0, 4, 2));
  for (int bought = 0; bought < 7; ++bought) {
    EXPECT_EQ(token.tokensBought, bought);
    EXPECT_EQ(token.price(), prices[bought]);
    // A use counts one more token even with no player given.
    token.use(nullptr);
  }
  // A new machine takes its count from hubTokens, so 3 tokens lead to prices[3], which is 9.
  machineRunValues.hubTokens = 3;
  TokenMachine hub(0, 8, false, rect(0, 0, 4, 2));
  EXPECT_EQ(hub.price(), 9);
  EXPECT_EQ(hub.label.text, crt::wformat(u"#%d -> 1 %ls", 9, textById(197)));
}

TEST_F(MachineTest, ReviveReportsItsUseOnce) {
  Revive revive(&world, 0, false, kBox);
  EXPECT_EQ(revive.machineKind, 14);
  EXPECT_FALSE(revive.isAnimDone());
  revive.use(nullptr);
  EXPECT_EQ(revive.reviveState, 2);
  // The first query reports the finished use and clears the report, so whoever asks first must act
  // on it.
  EXPECT_TRUE(revive.isAnimDone());
  EXPECT_FALSE(revive.isAnimDone());
  // The stand is drawn between its top corners, half seen while labelled.
  auto* art = new NamedDrawable();
  revive.drawable.reset(art);
  for (const int label : {0, 1}) {
    revive.labelState = label;
    revive.draw(1000, 1);
  }
  ASSERT_EQ(art->drawnAt.size(), 2u);
  // Both corners have x 23, so the expected spot is (23, 11).
  EXPECT_FLOAT_EQ(art->drawnAt[0].first, (kBox[1].x + kBox[2].x) / 2);
  EXPECT_FLOAT_EQ(art->drawnAt[0].second, kBox[1].y);
  EXPECT_EQ(art->drawAlphas, (std::vector<float>{1.0f, 0.5f}));
}

TEST_F(MachineTest, OfferRemembersThePlayerForOneFrame) {
  Machine m(&world, 0, 1, false, kBox);
  m.playerAt = 0;
  // drawOffer copies the player's presence into inRange and then sets playerAt to -1. As nobody
  // enters the player again, the second call finds -1 and clears inRange.
  m.drawOffer();
  EXPECT_TRUE(m.inRange);
  EXPECT_EQ(m.playerAt, -1);
  m.drawOffer();
  EXPECT_FALSE(m.inRange);
}

TEST_F(MachineTest, TheHardChallengesNameTheFirstThreeModifiersOfTheirSet) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    options.language = 0;
    for (Skull& k : runMarks.skulls) k = Skull{};
  });
  // The marks are cleared first, so that just the modifiers marked below can appear in a label.
  for (Skull& k : runMarks.skulls) k.dailySet = k.weeklySet = false;
  runMarks.skulls[1].name = u"ONE", runMarks.skulls[4].name = u"FOUR", runMarks.skulls[9].name = u"NINE",
  runMarks.skulls[12].name = u"TWELVE";
  runMarks.skulls[1].dailySet = runMarks.skulls[4].dailySet = true;
  {
    Machine daily(&world, 0, 55, false, kBox);
    daily.refreshLabel(0);
    EXPECT_EQ(daily.label.text, textById(268));  // two marked: the title alone
  }
  runMarks.skulls[9].dailySet = runMarks.skulls[12].dailySet = true;  // four marked: the first three count
  runMarks.skulls[4].weeklySet = runMarks.skulls[9].weeklySet = runMarks.skulls[12].weeklySet = true;
  // Both are built after the marks are set, because the constructor already writes the modifiers
  // into the label.
  Machine daily(&world, 0, 55, false, kBox), weekly(&world, 0, 57, false, kBox);
  daily.refreshLabel(0);
  // Text 273 stands before the first name and text 274 before the last. Skull 12 is marked too,
  // but 1, 4 and 9 come before it and fill the three places.
  EXPECT_EQ(daily.label.text,
            crt::wformat(u"%ls\n(%ls ONE, FOUR, %ls NINE)", textById(268), textById(273), textById(274)));
  EXPECT_EQ(weekly.label.text,
            crt::wformat(u"%ls\n(%ls FOUR, NINE, %ls TWELVE)", textById(269), textById(273),
                         textById(274)));  // built so by the constructor
  // In language 8 the joining texts are dropped, and names and commas remain.
  options.language = 8;
  weekly.refreshLabel(0);
  EXPECT_EQ(weekly.label.text, crt::wformat(u"%ls\n(FOUR, NINE, TWELVE)", textById(269)));
  // Leaving a networked state gives the daily line again.
  daily.setNetState(1);
  EXPECT_EQ(daily.label.text, crt::wformat(u"%ls\n(%ls)", textById(268), textById(333)));
  // Language 8 is still set, so the restored line has the short form without texts 273 and 274.
  daily.setNetState(0);
  EXPECT_EQ(daily.label.text, crt::wformat(u"%ls\n(ONE, FOUR, NINE)", textById(268)));
}

TEST_F(MachineTest, APositionIsTheBodysPlusTheAnchorBothWays) {
  Machine m(&world, 0, 1, false, kBox), bodiless(nullptr, 0, 1, false, kBox);
  ASSERT_TRUE(m.getBody());
  ASSERT_FALSE(bodiless.getBody());
  EXPECT_EQ(m.getPosition(), b2Vec2(23, 11));  // the body stays at the origin
  // The body is turned first because setPosition must move it without setting the angle back to 0.
  m.getBody()->SetTransform(b2Vec2(0, 0), 0.5f);
  // With no body there is just the anchor to hold the position, yet both machines must answer
  // alike.
  for (Machine* x : {&m, &bodiless}) {
    x->setPosition(b2Vec2(40, 2));
    EXPECT_EQ(x->getPosition(), b2Vec2(40, 2));
  }
  EXPECT_FLOAT_EQ(m.getBody()->GetAngle(), 0.5f);
}

// A label prompt that notes its draws.
struct PromptDraw {
  float scale;
  int mode, player, button;
  float x, y;
  std::u16string text;
  float boxOffset;
  bool style1;
  float labelAlpha;  // the global label factor at the draw
};
// NotingPrompt::draw fills this list and SetUp clears it. Tests that loop clear it again for each
// case, so that its size counts the draws of one case.
std::vector<PromptDraw> promptDraws;
// Where each prompt was made.
std::vector<std::pair<float, float>> promptsMadeAt;
class NotingPrompt : public ObjectPrompt {
 public:
  NotingPrompt(float box, bool style1, std::u16string t) : box(box), style1(style1), text(std::move(t)) {}
  // Some arguments land in fields of another name: fade in scale, type in mode and variant in
  // button. The unnamed integer is dropped. worldLabelAlpha is read during the draw because the
  // machine puts it back afterwards.
  void draw(float fade, std::int32_t type, std::int32_t player, std::int32_t variant, std::int32_t, float x,
            float y) override {
    promptDraws.push_back({fade, type, player, variant, x, y, text, box, style1, worldLabelAlpha});
  }
  float box;
  bool style1;
  std::u16string text;
};

class MachineLook : public MachineTest {
 protected:
  void SetUp() override {
    promptDraws.clear();
    promptsMadeAt.clear();
    // Machines get their label prompts through this hook, so replacing it shows where a prompt was
    // made and what it drew. A null text becomes an empty string.
    makeObjectPrompt = [](float box, bool style1, const std::u16string* text, float x,
                          float y) -> std::unique_ptr<ObjectPrompt> {
      promptsMadeAt.emplace_back(x, y);
      return std::make_unique<NotingPrompt>(box, style1, text ? *text : std::u16string());
    };
    resetColorShift();
    resetColorTint();
  }
  void TearDown() override {
    makeObjectPrompt = nullptr;
    currentLevel.levelNumber = -1;
    // The override takes the place of the base TearDown, which must still run to reset the shared
    // globals.
    MachineTest::TearDown();
  }
  static NamedDrawable& look(Machine& m) {
    // This replaces the drawable the machine was built with. The returned reference is valid while
    // the machine keeps the new one.
    m.drawable = std::make_unique<NamedDrawable>();
    return static_cast<NamedDrawable&>(*m.drawable);
  }
};

TEST_F(MachineLook, EachKindDrawsUnderItsColourMatrixAndLeavesItReset) {
  struct Case {
    int kind, stageType, labelState;
    bool promptOpen;
    int shift;
  };
  // Kind 1 gets shift 11 when labelled and 0 when not, and kind 35 gets 11 with its prompt open.
  // Kind 49 goes by stageType: 5 gives 1, 11 gives 3 and 7 gives 0.
  for (const Case c : {Case{6, 1, 0, false, 11}, Case{1, 1, 1, false, 11}, Case{35, 1, 0, true, 11},
                       Case{53, 1, 0, false, 1}, Case{54, 1, 0, false, 1}, Case{49, 5, 0, false, 1},
                       Case{55, 1, 0, false, 2}, Case{58, 1, 0, false, 2}, Case{61, 1, 0, false, 2},
                       Case{3, 1, 0, false, 5}, Case{52, 1, 0, false, 5}, Case{60, 1, 0, false, 5},
                       Case{56, 1, 0, false, 3}, Case{49, 11, 0, false, 3}, Case{57, 1, 0, false, 13},
                       Case{49, 7, 0, false, 0}, Case{1, 1, 0, false, 0}}) {
    SCOPED_TRACE(c.kind);
    Machine m(&world, 0, c.kind, false, kBox);
    m.stageType = c.stageType;
    m.labelState = c.labelState;
    m.promptOpen = c.promptOpen;
    NamedDrawable& d = look(m);
    m.draw(0, 1);
    ASSERT_EQ(d.drawShifts.size(), 1u);
    EXPECT_EQ(d.drawShifts[0], c.shift);
    // Half strength follows labelState alone: kind 35 with an open prompt but label state 0 is
    // drawn in full.
    EXPECT_EQ(d.drawAlphas[0], c.labelState != 0 ? 0.5f : 1.0f);
    EXPECT_EQ(drawState.colorShift, 0);
  }
}

// From level 8 on, the stage selector tells which final zone lies ahead:
// the label the standing player is shown follows how many times the run has
// entered the final zone.
TEST_F(MachineLook, TheFinalStageSelectorsLabelFollowsTheRunsFinalZoneEntries) {
  // Puts the entry count and the live texts back when the test ends, since both are globals.
  const platform_testing::Restore<int, decltype(textTable.liveById)> kept{levelFlow.stage15Count,
                                                                          textTable.liveById};
  textTable.liveById[282] = u"FIRST FINALE";
  textTable.liveById[283] = u"SECOND FINALE";
  textTable.liveById[284] = u"LAST FINALE";
  currentLevel.levelNumber = 8;
  // The count picks text 282, 283 or 284. Counts of 2 and 5 share the last one.
  const struct {
    int entries;
    const char16_t* label;
  } cases[] = {{0, u"FIRST FINALE"}, {1, u"SECOND FINALE"}, {2, u"LAST FINALE"}, {5, u"LAST FINALE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    levelFlow.stage15Count = c.entries;
    promptDraws.clear();
    Machine stage(&world, 0, 49, false, kBox);
    stage.setStageIcons(5, 0);
    stage.playerAt = 0;
    stage.drawOffer();
    ASSERT_EQ(promptDraws.size(), 1u);
    EXPECT_EQ(promptDraws[0].text, c.label);
  }
}

TEST_F(MachineLook, TheDrawableStandsAboveTheAnchorByKind) {
  // The anchor of kBox is (23, 11).
  struct Case {
    int kind;
    float x, y;
  };
  // Measured from the anchor, kind 1 stands 2 higher, kind 10 stands 3 higher and kind 29 a
  // quarter lower. Kinds 63 and 21 also move to the middle of the box at x 25.
  for (const Case c :
       {Case{10, 23, 14}, Case{54, 23, 14}, Case{1, 23, 13}, Case{46, 23, 13}, Case{24, 23, 12.75f},
        Case{27, 23, 14.5f}, Case{29, 23, 10.75f}, Case{63, 25, 15}, Case{21, 25, 12}, Case{32, 23, 11}}) {
    SCOPED_TRACE(c.kind);
    Machine m(&world, 0, c.kind, false, kBox);
    NamedDrawable& d = look(m);
    m.draw(0, 1);
    ASSERT_EQ(d.drawnAt.size(), 1u);
    EXPECT_FLOAT_EQ(d.drawnAt[0].first, c.x);
    EXPECT_FLOAT_EQ(d.drawnAt[0].second, c.y);
  }
  Machine hidden(&world, 0, 1, false, kBox);
  NamedDrawable& d = look(hidden);
  hidden.visible = false;
  hidden.draw(0, 1);
  EXPECT_TRUE(d.drawnAt.empty());
}

// The stand-in art of the machines that draw their picture above their box
// stands on the box's foot (the floor of the chunk that places them), with
// the label's marker above the floor, over the picture.
TEST_F(MachineLook, StandInMachinePicturesStandOnTheFloorUnderTheirLabel) {
  const objects_testing::StandInArt standIns;
  const float floor = 4;
  const std::vector<b2Vec2> onFloor = {{10, 8}, {10, floor}, {13, floor}, {13, 8}};
  const auto sheet = [](int fx) {
    const std::string base = "data/spriteexports/" + fxCatalogueRow(fx)->asset;
    auto art = std::make_unique<spineDraw::SpriteDrawable>(base + ".xml", base + ".png", true);
    // The first animation in the sheet is played, whatever its name, so that there is a picture to
    // measure.
    EXPECT_TRUE(art->playAnimation(spriteSheets.spriteMap[art->objectName].begin()->first, false));
    // The test sets up no camera, so culling is turned off to let the quads reach the batches.
    art->neverCull = true;
    return art;
  };
  // Finds the lowest vertex in the collected batches and then empties them, so that one machine's
  // quads do not count for the next.
  const auto lowest = [] {
    float y = 1e9f;
    for (const auto& [key, quads] : spineDraw::drawBatches)
      for (const Vertex& v : quads) y = std::min(y, v.y);
    spineDraw::drawBatches.clear();
    return y;
  };
  const struct {
    int kind, fx;
  } cases[] = {{49, 13}, {51, 13}, {59, 13}, {10, 378}, {13, 14}, {35, 14},
               {37, 15}, {38, 16}, {1, 371}, {5, 25},   {7, 374}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Machine m(&world, 0, c.kind, false, onFloor);
    ASSERT_FLOAT_EQ(m.anchor.y, floor);
    m.drawable = sheet(c.fx);
    // The stage selector also draws an icon, which must not reach below the floor either.
    if (c.kind == 49) m.iconDrawable = sheet(379);
    m.draw(0, 1);
    EXPECT_FLOAT_EQ(lowest(), floor);
    promptDraws.clear();
    m.playerAt = 0;
    m.drawOffer();
    // A kind without a label makes no prompt, so there is no marker height to check.
    if (m.hasLabel) {
      ASSERT_EQ(promptDraws.size(), 1u);
      EXPECT_GE(promptDraws[0].y + promptDraws[0].boxOffset, floor);
    }
  }
}

// The stand-in vote stand at a chunk test's end, with its thumbs-up shown,
// is a desk from the floor (its box's foot) up to its like and dislike
// icons, as wide as the two: the icons rest on it.
TEST_F(MachineLook, TheStandInVoteStandReachesFromTheFloorUpToItsIcons) {
  const objects_testing::StandInArt standIns;
  const auto sheet = [](const std::string& state) {
    const std::string base = "data/spriteexports/" + fxCatalogueRow(380)->asset;
    auto art = std::make_unique<spineDraw::SpriteDrawable>(base + ".xml", base + ".png", true);
    EXPECT_TRUE(art->playAnimation(state, false)) << state;
    art->neverCull = true;
    return art;
  };
  Machine m(&world, 0, 63, false, kBox);    // the floor at y 11
  ASSERT_GT(m.quads[0][2], m.quads[0][0]);  // its vote quads laid out
  m.drawable = sheet("idle");
  m.iconDrawable = sheet("thumbsup");
  m.draw(0, 1);
  // The bounds start inside out, so the first vertex replaces all four.
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  for (const auto& [key, quads] : spineDraw::drawBatches)
    for (const Vertex& v : quads) {
      left = std::min(left, v.x), right = std::max(right, v.x);
      bottom = std::min(bottom, v.y), top = std::max(top, v.y);
    }
  EXPECT_FLOAT_EQ(bottom, 11);
  // Entries 0, 1 and 2 of a quad are its left x, lower y and right x. The desk must therefore end
  // where the icons begin and run from the first quad's left side to the second quad's right.
  EXPECT_FLOAT_EQ(top, m.quads[0][1]);
  EXPECT_FLOAT_EQ(left, m.quads[0][0]);
  EXPECT_FLOAT_EQ(right, m.quads[1][2]);
}

TEST_F(MachineLook, TheLightUpTintTurnsFromRedToGreenOverASecond) {
  Machine m(&world, 0, 31, false, kBox);
  look(m);
  std::vector<std::array<float, 5>> tints;
  m.draw(0, 1);
  EXPECT_FALSE(drawState.tintOn);  // reset after the draw
  // Clears the recorded tints, draws once and tells whether the tint was on during that draw.
  // Reading drawState afterwards would not do, as the tint is reset by then.
  const auto tintAt = [&](double clock) {
    auto& d = static_cast<NamedDrawable&>(*m.drawable);
    d.drawTints.clear();
    m.draw(clock, 1);
    return d.drawTints.empty() ? false : bool(d.drawTints[0]);
  };
  EXPECT_TRUE(tintAt(0));
  m.activated = true;
  m.eventTime = 1000;
  // Half way: red and green meet at 0.65.
  struct Probe : NamedDrawable {
    // The record in drawTints tells just whether a tint was on, so the probe copies the colour
    // values while the draw is running.
    spineDraw::Vec2 draw(float, float, bool, bool, bool, float, bool, bool, bool, float, int) override {
      tint = drawState.tint;
      return {};
    }
    std::array<float, 5> tint{};
  };
  m.drawable = std::make_unique<Probe>();
  // Half of the 1000 ms has passed: red falls from 1 to 0.3 and green rises from 0.3 to 1, so both
  // are at 0.65.
  m.draw(1500, 1);
  auto t = static_cast<Probe&>(*m.drawable).tint;
  EXPECT_FLOAT_EQ(t[0], 0.65f);
  EXPECT_FLOAT_EQ(t[1], 0.65f);
  EXPECT_FLOAT_EQ(t[4], 2);
  // At 1500 ms after the event the colours are held at their end values and do not run on past
  // them.
  m.draw(2500, 1);
  t = static_cast<Probe&>(*m.drawable).tint;
  EXPECT_FLOAT_EQ(t[0], 0.3f);
  EXPECT_FLOAT_EQ(t[1], 1);
}

TEST_F(MachineLook, StoryCharactersWalkWithTheirVelocityAndFaceWhereTheyGo) {
  const platform_testing::AtScopeEnd cleanUp([&] { gameClocks.frameStep = 17; });
  // With this step a velocity of -2000 moves the body by -2000 * 1000 / 1000 / 1000 = -2. The draw
  // itself moves it; the world is not stepped.
  gameClocks.frameStep = 1000;
  Machine m(&world, 0, 24, false, kBox);
  look(m);
  ASSERT_TRUE(m.getBody());
  m.getBody()->SetLinearVelocity(b2Vec2(-2000, 0));
  const float x0 = m.getBody()->GetPosition().x;
  m.draw(0, 1);
  EXPECT_FLOAT_EQ(m.getBody()->GetPosition().x, x0 - 2);  // velocity x frame step / 1000 / 1000
  EXPECT_TRUE(m.flipped);
  m.getBody()->SetLinearVelocity(b2Vec2(5, 0));
  m.draw(0, 1);
  EXPECT_FALSE(m.flipped);
  // The zen character faces the other way, in both directions.
  Machine zen(&world, 0, 27, false, kBox);
  look(zen);
  zen.getBody()->SetLinearVelocity(b2Vec2(-1, 0));
  zen.draw(0, 1);
  EXPECT_FALSE(zen.flipped);
  zen.getBody()->SetLinearVelocity(b2Vec2(1, 0));
  zen.draw(0, 1);
  EXPECT_TRUE(zen.flipped);
  zen.draw(0, 1);
  EXPECT_TRUE(zen.flipped);  // still moving right
  zen.getBody()->SetLinearVelocity(b2Vec2(-1, 0));
  zen.draw(0, 1);
  EXPECT_FALSE(zen.flipped);
}

TEST_F(MachineLook, TheLeaderboardsPlayTheirLeavingAnimationOnlyOnceAPlayerHasLeft) {
  struct Indexed : NamedDrawable {
    bool playAnimationIndex(int number, bool, unsigned) override {
      indices.push_back(number);
      return true;
    }
    // The reported animation stays at 1 whatever is played, so the recorded calls follow from the
    // player coming and going.
    int currentAnimation(unsigned) override { return index; }
    int index = 1;
    std::vector<int> indices;
  };
  for (const int kind : {47, 48}) {
    SCOPED_TRACE(kind);
    Machine m(&world, 0, kind, false, kBox);
    auto owned = std::make_unique<Indexed>();
    Indexed& d = *owned;
    m.drawable = std::move(owned);
    m.draw(0, 1);  // fresh, nobody there
    EXPECT_TRUE(d.indices.empty());
    // playerAt is 0 while inRange is still false, which makes the next draw an arrival. drawOffer
    // then sets inRange and resets playerAt, so the draw after it is a leaving. The second offer
    // clears inRange, and nothing more is played.
    m.playerAt = 0;
    m.draw(0, 1);  // arriving
    EXPECT_EQ(d.indices, std::vector<int>{3});
    m.drawOffer();  // the frame ends with the player there
    m.draw(0, 1);   // ... and the next one without
    EXPECT_EQ(d.indices, (std::vector<int>{3, 26}));
    m.drawOffer();
    m.draw(0, 1);  // gone for a while: nothing more
    EXPECT_EQ(d.indices, (std::vector<int>{3, 26}));
  }
}

TEST_F(MachineLook, TheLabelIsAWorldPromptDrawnWhereTheKindSaysForTheStandingPlayer) {
  struct Case {
    int kind;
    float x, y;
    int mode;
  };
  // Kind 1 has its label 1 below the anchor and kind 41 right on it. Kinds 34 and 63 use the
  // middle of the box at x 25, with 63 at the top, y 17, and in mode 7.
  for (const Case c : {Case{1, 23, 10, 0}, Case{41, 23, 11, 0}, Case{34, 25, 13, 0}, Case{63, 25, 17, 7},
                       Case{36, 23, 10, 0}}) {
    SCOPED_TRACE(c.kind);
    promptDraws.clear();
    Machine m(&world, 0, c.kind, false, kBox);
    m.drawOffer();  // nobody there: nothing drawn
    EXPECT_TRUE(promptDraws.empty());
    m.playerAt = 1;
    m.drawOffer();
    ASSERT_EQ(promptDraws.size(), 1u);
    const PromptDraw& d = promptDraws[0];
    EXPECT_FLOAT_EQ(d.x, c.x);
    EXPECT_FLOAT_EQ(d.y, c.y);
    EXPECT_EQ(d.mode, c.mode);
    EXPECT_EQ(d.player, 1);
    EXPECT_EQ(d.button, 6);
    EXPECT_FLOAT_EQ(d.scale, 0.9f);
    EXPECT_EQ(d.text, m.label.text);
    EXPECT_FLOAT_EQ(d.boxOffset, m.label.boxOffset);
    EXPECT_EQ(m.playerAt, -1);
  }
  // A new text makes a new prompt.
  promptDraws.clear();
  Machine m(&world, 0, 1, false, kBox);
  m.playerAt = 0;
  m.drawOffer();
  // A prompt keeps the text it was made with, so the new words show up only if the machine makes
  // another prompt.
  m.label.setText(u"SOLD OUT");
  m.playerAt = 0;
  m.drawOffer();
  ASSERT_EQ(promptDraws.size(), 2u);
  EXPECT_EQ(promptDraws[1].text, u"SOLD OUT");
  // No label, or a story character in the hub before the run: nothing.
  promptDraws.clear();
  Machine none(&world, 0, 12, false, kBox);
  none.playerAt = 0;
  none.drawOffer();
  // In the hub, level 0, the offer for a story character draws no label and does not reset
  // playerAt.
  currentLevel.levelNumber = 0;
  Machine story(&world, 0, 25, false, kBox);
  story.playerAt = 0;
  story.drawOffer();
  EXPECT_TRUE(promptDraws.empty());
  EXPECT_EQ(story.playerAt, 0);  // left for the scene
}

TEST_F(MachineLook, ANetworkedLabelIsMadeAgainAboveTheMachine) {
  Machine teleporter(&world, 0, 51, false, kBox);
  // setNetState makes the prompt at once, at the anchor's height of 11 plus 3.5. The later offer
  // uses that same prompt, so the count of prompts made stays at 1.
  teleporter.setNetState(1);
  ASSERT_EQ(promptsMadeAt.size(), 1u);
  EXPECT_FLOAT_EQ(promptsMadeAt[0].first, 23);
  EXPECT_FLOAT_EQ(promptsMadeAt[0].second, 11 + 3.5f);
  // Drawn where the kind draws it, with the text the state gave it, and not made again.
  teleporter.playerAt = 0;
  teleporter.drawOffer();
  ASSERT_EQ(promptDraws.size(), 1u);
  EXPECT_EQ(promptDraws[0].text, textById(334));
  EXPECT_FLOAT_EQ(promptDraws[0].boxOffset, 1.5f);
  EXPECT_EQ(promptsMadeAt.size(), 1u);
}

TEST_F(MachineLook, TheTeleportersLabelFadesWithTheArrivalAndLeavingAnimations) {
  struct Anim : NamedDrawable {
    int currentAnimation(unsigned) override { return index; }
    float getProgress(unsigned) override { return progress; }
    float getDuration() override { return duration; }
    // Index 3 is the arrival and 5 the leaving. With duration 0 the progress counts as a fraction,
    // so 0.5 means half way.
    int index = 3;
    float progress = 0.5f, duration = 0;
  };
  Machine m(&world, 0, 35, false, kBox);
  auto anim = std::make_unique<Anim>();
  Anim& a = *anim;
  m.drawable = std::move(anim);
  m.playerAt = 0;
  m.drawOffer();
  a.index = 5;
  m.playerAt = 0;
  m.drawOffer();
  a.index = 1;
  m.playerAt = 0;
  m.drawOffer();
  // A sheet's progress is its time into the animation: halfway, then long
  // past the end of a 400 ms arrival, whose label then stays shown.
  a.index = 3, a.duration = 400;
  // 200 of 400 ms is half way and gives 0.75, as the fraction 0.5 did. 5000 ms is held at the end
  // of the arrival and gives 1.
  for (const float ms : {200.0f, 5000.0f}) {
    a.progress = ms;
    m.playerAt = 0;
    m.drawOffer();
  }
  ASSERT_EQ(promptDraws.size(), 5u);
  // Through the global label factor, restored after each draw.
  EXPECT_FLOAT_EQ(promptDraws[0].labelAlpha, 0.75f);
  EXPECT_FLOAT_EQ(promptDraws[1].labelAlpha, 0.25f);
  EXPECT_FLOAT_EQ(promptDraws[2].labelAlpha, 1);
  EXPECT_FLOAT_EQ(promptDraws[3].labelAlpha, 0.75f);
  EXPECT_FLOAT_EQ(promptDraws[4].labelAlpha, 1);
  // The fade must not touch the scale argument, which stays at 0.9 throughout.
  for (const PromptDraw& d : promptDraws) EXPECT_FLOAT_EQ(d.scale, 0.9f);
  EXPECT_FLOAT_EQ(worldLabelAlpha, 1);
}

TEST_F(MachineLook, LabelsTakeTheStyleTheirKindGives) {
  // The style is handed to makeObjectPrompt when the prompt is made, so one offer per kind is
  // enough to read it.
  for (const auto& [kind, style1] : {std::pair{1, false}, std::pair{34, true}, std::pair{36, true},
                                     std::pair{41, false}, std::pair{9, true}}) {
    SCOPED_TRACE(kind);
    promptDraws.clear();
    Machine m(&world, 0, kind, false, kBox);
    m.playerAt = 0;
    m.drawOffer();
    ASSERT_EQ(promptDraws.size(), 1u);
    EXPECT_EQ(promptDraws[0].style1, style1);
  }
}

TEST_F(MachineLook, TheSpeechBubbleStandsAboveTheMachineByKind) {
  // The anchor of kBox is (23, 11); the bubble's text stands 6 above where it is drawn.
  struct Case {
    int kind;
    float y;
  };
  // Kind 1 gives 11 + 3 = 14. The story kinds add their own drawing offset: 25 gives 11 + 1.75 + 3
  // = 15.75, and 29 gives 11 - 0.25 + 3 = 13.75.
  for (const Case c : {Case{1, 14}, Case{25, 15.75f}, Case{27, 17.5f}, Case{29, 13.75f}}) {
    SCOPED_TRACE(c.kind);
    Machine m(&world, 0, c.kind, false, kBox);
    SpeechBubble& bubble = m.say(u"hello");
    bubble.visible = true;
    m.drawOffer();
    EXPECT_FLOAT_EQ(bubble.text.x, 23);
    EXPECT_FLOAT_EQ(bubble.text.y, c.y + 6);
  }
  // A story character in the hub before the run still speaks; the stasis pod does not.
  currentLevel.levelNumber = 0;
  Machine story(&world, 0, 24, false, kBox);
  SpeechBubble& said = story.say(u"hi");
  said.visible = true;
  // The label is skipped at level 0, but the bubble must still be placed, at 11 + 1.75 + 3 + 6 =
  // 21.75.
  story.drawOffer();
  EXPECT_FLOAT_EQ(said.text.y, 11 + 1.75f + 3 + 6);
  Machine pod(&world, 0, 45, false, kBox);
  SpeechBubble& silent = pod.say(u"hi");
  silent.visible = true;
  pod.drawOffer();
  // An x of 0 shows that the bubble was not placed, since a placed one would stand at the anchor's
  // 23.
  EXPECT_FLOAT_EQ(silent.text.x, 0);
}

}  // namespace
