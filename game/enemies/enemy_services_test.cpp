/*
 * Checks the enemy name table, the run tally and its damage totals, a few unit helpers, and that
 * the enemy fixture starts with clear effect flags. The name tests replace the live text table
 * with made-up texts, call EnemyNames and compare by text number, so no real language data is
 * needed. Tally, level and texts are global, so the tests put back what they change.
 */
#include "game/enemies/enemy_services.h"

#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/core/text_tables.h"
#include "game/enemies/enemy_test_support.h"
#include "game/render/fx_registry.h"
#include "game/run/run_rules.h"
#include "game/world/world_object.h"
#include "platform/testing/restore.h"

namespace {

// The last character is the id itself, which makes each text unique; the letter alone repeats
// every 26 ids, as 98 and 150 both give U.
std::u16string text(int id) {
  return u"T" + std::u16string(1, static_cast<char16_t>(u'A' + id % 26)) + u"#" +
         std::u16string(1, static_cast<char16_t>(id));
}

class EnemyNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = textTable.liveById;
    for (int id = 0; id < kTextIdCount; ++id) textTable.liveById[static_cast<std::size_t>(id)] = text(id);
  }
  // Clears labels as well as values, which resetRunTally would not do.
  void TearDown() override {
    textTable.liveById = saved;
    for (RunTallyRecord& r : runRules.runTally) r = {};
  }
  std::array<std::u16string, kTextIdCount> saved;
};

// The cases take both ends of several ranges, such as 44 and 47, and ids beside or between
// entries, such as 7 and 209, which must keep the fallback text 150.
TEST_F(EnemyNamesTest, TypeIdsTakeTheirTextsOrFixedNames) {
  EnemyNames();
  const struct {
    int typeId;
    std::u16string name;
  } cases[] = {
      {7, text(150)},   {0, text(150)},     {221, text(146)}, {5, text(101)},
      {13, text(106)},  {11, u"ICE FLAPP"}, {22, u"SNEAK"},   {152, u"ARACH, VILE SPIDER"},
      {27, text(114)},  {28, text(114)},    {44, text(120)},  {47, text(120)},
      {67, text(121)},  {71, text(121)},    {143, text(127)}, {184, text(141)},
      {195, text(141)}, {207, text(148)},   {208, text(148)}, {209, text(150)},
      {33, text(118)},  {173, text(139)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(enemyNameTable.enemyDisplayNames[static_cast<std::size_t>(c.typeId)], c.name) << c.typeId;
  const int labels[] = {92, 100, 93, 94, 95, 96, 98, 99, 97};
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(runRules.runTally[i].label, text(labels[i])) << i;
  EXPECT_TRUE(runRules.runTally[9].label.empty());
}

TEST_F(EnemyNamesTest, TheResetKeepsLabelsAndThePeerAndDamageFillValues) {
  const platform_testing::AtScopeEnd cleanUp([&] { currentLevel.levelNumber = -1; });
  EnemyNames();
  // setTallyFromPeer is given no level; record 0 takes it from here, so it must be set before the
  // call.
  currentLevel.levelNumber = 4;
  setTallyFromPeer(11, 12, 13, 14);
  addTallyDamage(5);
  addTallyDamage(7);
  EXPECT_EQ(runRules.runTally[0].value, 4u);
  EXPECT_EQ(runRules.runTally[3].value, 11u);
  EXPECT_EQ(runRules.runTally[4].value, 12u);
  EXPECT_EQ(runRules.runTally[5].value, 13u);
  EXPECT_EQ(runRules.runTally[1].value, 14u);
  EXPECT_EQ(runRules.runTally[7].value, 12u);
  // An exact 12 needs both totals to be 0 when the test begins, so a test that raises them has to
  // reset them on leaving.
  EXPECT_EQ(runDamageA, 12);
  EXPECT_EQ(runDamageB, 12);
  resetRunTally();
  for (const RunTallyRecord& r : runRules.runTally) EXPECT_EQ(r.value, 0u);
  EXPECT_EQ(runDamageA, 0);
  EXPECT_EQ(runDamageB, 0);
  EXPECT_EQ(runRules.runTally[0].label, text(92));
  EXPECT_EQ(runRules.runTally[7].label, text(99));
}

TEST_F(EnemyNamesTest, APartnersHugeDamageTallyHoldsTheTotalsAtTheirRangesEnds) {
  const platform_testing::AtScopeEnd cleanUp([&] { resetRunTally(); });
  resetRunTally();
  addTallyDamage(12);
  addTallyDamage(std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(runDamageA, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(runDamageB, std::numeric_limits<std::int32_t>::max());
  // The total stands at the int32 maximum, so the first minimum brings it to -1, and only the
  // second would pass the lower end and is held there.
  addTallyDamage(std::numeric_limits<std::int32_t>::min());
  addTallyDamage(std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(runDamageA, std::numeric_limits<std::int32_t>::min());
}

class Plain : public sUnit {
 public:
  void draw(double, int) override {}
  void setup() override {}
};

TEST(UnitHelpers, TeamTestAndTheClamp) {
  Plain enemy;
  EXPECT_FALSE(enemy.isTeamTwoOrThree());
  for (const int team : {2, 3}) {
    enemy.team = team;
    EXPECT_TRUE(enemy.isTeamTwoOrThree());
  }
  // The three cases cover b larger, a larger, and both equal.
  EXPECT_EQ(maxFloatInt(-0.5f, 0), 0.0f);
  EXPECT_EQ(maxFloatInt(2.5f, 2), 2.5f);
  EXPECT_EQ(maxFloatInt(3.0f, 3), 3.0f);
}

// An enemy test starts from the registry its program starts with, whatever
// flags an earlier test without art left: a kept or requested flag would hold
// its prototypes past their unload.
class AfterATestThatLeftFlags : public enemy_testing::EnemyWorld {
 protected:
  void SetUp() override {
    // The flags are planted before the base SetUp runs, because that is the step expected to clear
    // them; set afterwards, they would still be there when the test counts.
    fxRegistry.keep[12] = fxRegistry.requested[40] = true;
    EnemyWorld::SetUp();
  }
};

TEST_F(AfterATestThatLeftFlags, TheEnemyWorldStartsWithNoEffectKeptOrRequested) {
  // Counts over the whole arrays, so a flag left at any other index fails the test as well.
  EXPECT_EQ(std::count(fxRegistry.keep.begin(), fxRegistry.keep.end(), true), 0);
  EXPECT_EQ(std::count(fxRegistry.requested.begin(), fxRegistry.requested.end(), true), 0);
}

}  // namespace
