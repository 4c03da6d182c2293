/*
 * Checks the run rules by setting up global run state, calling the rule under test and comparing
 * the state it leaves. Most tests walk a table of cases that puts values on both sides of each
 * limit. The rules work on process-wide objects such as runMarks, playMode, unlockState and
 * chunkService, so a test sets what it depends on and clears or restores it afterwards, often
 * through a scope guard that also runs when an assertion ends the test early.
 */
#include "game/run/run_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/core/game_globals.h"
#include "game/net/chunk_service.h"
#include "game/run/run_values.h"
#include "game/saves/unlock_save.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {

// The chunk service as the run's end sees it: every request recorded and
// answered at once.
class RecordingService : public ChunkTransport {
 public:
  // The reply is filled in before the call returns, so a report sent by endRun is already finished
  // when the test looks at the service state.
  bool post(const std::string& address, const std::vector<std::string>&, const std::string& body,
            std::string& reply) override {
    posts->push_back({address, body});
    reply = "{}";
    return true;
  }
  bool get(const std::string&, std::string&) override { return false; }
  // The list is shared because the service itself is moved into chunkService. The test keeps its
  // own pointer and can still read what was posted.
  std::shared_ptr<std::vector<std::pair<std::string, std::string>>> posts =
      std::make_shared<std::vector<std::pair<std::string, std::string>>>();
};

TEST(RunEnd, AnOnlineChunkRunReportsItsPlaythroughWithTheQuerysToken) {
  auto service = std::make_unique<RecordingService>();
  // Taken before the move on the next line, which leaves `service` null.
  const auto posts = service->posts;
  auto savedTransport = std::exchange(chunkService.chunkTransport, std::move(service));
  applyChunkServiceSettings({});  // as start-up does without a settings file
  const int savedMode = chunkServiceSetup.onlineChunkMode;
  const auto savedWriter = runHooks.playthroughReportWriter;
  // The ASSERT_EQ below returns from the test on failure, so the service, the mode and the writer
  // are restored by a guard and not by lines at the end.
  const platform_testing::AtScopeEnd cleanUp([&] {
    chunkService.serviceBusy = chunkService.serviceState = 0;
    chunkService.serviceToken.clear();
    chunkServiceSetup.onlineChunkMode = savedMode;
    runHooks.playthroughReportWriter = savedWriter;
    chunkService.chunkTransport = std::move(savedTransport);
  });
  // The body repeats the token it was given, so the check on the body shows that the token reached
  // the writer before it was cleared.
  runHooks.playthroughReportWriter = [](const std::string& token) { return "report of " + token; };

  struct Case {
    const char* name;
    int mode;
    const char* token;
    bool writer;
    bool sent;
  };
  // A report needs three things at once: a mode of 2 or more, a token and a writer. Modes 0 and 1
  // fail on the mode alone, and the last two rows drop the token and the writer in turn.
  const Case cases[] = {
      {"online chunks without the filter", 2, "tok-1", true, true},
      {"a higher setting", 3, "tok-2", true, true},
      {"the setting with the filter", 1, "tok-3", true, false},
      {"online chunks off", 0, "tok-4", true, false},
      {"no query answered", 2, "", true, false},
      {"no report writer", 2, "tok-5", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    posts->clear();
    // A sent report leaves serviceState at 4, which would otherwise carry over into the next case.
    chunkService.serviceBusy = chunkService.serviceState = 0;
    chunkServiceSetup.onlineChunkMode = c.mode;
    chunkService.serviceToken = c.token;
    const auto writer = runHooks.playthroughReportWriter;
    if (!c.writer) runHooks.playthroughReportWriter = nullptr;
    // Statistic 1 keeps counting from case to case, so the check compares it with its value just
    // before the run ended. It must rise by one even where no report goes out.
    const int won = getStat(1, saveRecords.statisticsBlock);
    endRun(0);
    runHooks.playthroughReportWriter = writer;
    EXPECT_EQ(getStat(1, saveRecords.statisticsBlock), won + 1) << "the run ended";
    if (c.sent) {
      // This one has to stop the test: front() on an empty list below would be undefined.
      ASSERT_EQ(posts->size(), 1u);
      EXPECT_TRUE(posts->front().first.ends_with("/chunk/playthrough")) << posts->front().first;
      EXPECT_EQ(posts->front().second, std::string("report of ") + c.token);
      EXPECT_EQ(chunkService.serviceState, 4);
      EXPECT_TRUE(chunkService.serviceToken.empty()) << "the token is used once";
    } else {
      EXPECT_TRUE(posts->empty());
    }
  }
}

// The ids sit on both sides of each change of category: 13 and 14, 46 and 47, 54 and 55, 149 and
// 150, 205 and 206, 880 and 881. An id of -1 falls back to category 0 and is neither a bank item
// nor a listed power.
TEST(ItemTable, CategoriesAndKindsByItemId) {
  const struct {
    int id, category;
    bool bank, listedPower;
  } cases[] = {
      {1, 0, false, false},   {7, 0, true, false},    {13, 0, false, false},  {14, 3, false, false},
      {15, 8, false, false},  {46, 8, false, false},  {47, 3, false, false},  {54, 3, false, false},
      {55, 0, false, false},  {149, 0, false, false}, {150, 2, false, false}, {161, 2, false, true},
      {164, 2, false, true},  {165, 2, false, false}, {169, 2, false, true},  {205, 2, false, false},
      {206, 0, false, false}, {852, 0, true, false},  {854, 0, true, false},  {855, 0, false, false},
      {865, 8, false, false}, {880, 8, false, false}, {881, 0, false, false}, {-1, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(itemCategory(c.id), c.category);
    EXPECT_EQ(isBankItem(c.id), c.bank);
    EXPECT_EQ(isListedPower(c.id), c.listedPower);
  }
}

// The equip costs and the categories read an id's own entry inside their
// tables and nothing for one outside, however far.
TEST(ItemTable, IdsOutsideTheTablesReadNothing) {
  const auto saved = itemTables.itemEquipCosts;
  const platform_testing::AtScopeEnd restore([&] { itemTables.itemEquipCosts = saved; });
  // The first and last entries get known values, so a read that is off by one at either end shows
  // up. The -5 expected for id 26 comes from the table as it stands.
  itemTables.itemEquipCosts.front() = 4;
  itemTables.itemEquipCosts.back() = 6;
  // Taken from the array's own type, so the edge cases follow the table if its size changes.
  constexpr int kLast = static_cast<int>(std::tuple_size_v<decltype(itemTables.itemEquipCosts)>) - 1;
  const struct {
    int id, equipCost;
  } cases[] = {
      {0, 4}, {26, -5}, {kLast, 6}, {kLast + 1, 0}, {-1, 0}, {INT_MIN, 0}, {INT_MAX, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(itemEquipCost(c.id), c.equipCost);
    if (c.id < 0 || c.id > kLast) {
      EXPECT_EQ(itemCategory(c.id), 0);
    }
  }
}

TEST(TapeRecords, StartUpClearsTheirFlagsAndKeepsTheirTexts) {
  const platform_testing::Restore tapes(tapeRecords);
  // Both entries start with `unlocked` set, and entry 0 also with `listed`, so the false values
  // below can only come from the call.
  tapeRecords[0] = {true, true, u"First", u"One", "scene0", 0};
  tapeRecords[511] = {true, false, u"Last", u"", "scene511", 511};
  initNumericTables();
  for (const std::size_t n : {0u, 511u}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(tapeRecords[n].unlocked);
    EXPECT_FALSE(tapeRecords[n].listed);
  }
  EXPECT_EQ(tapeRecords[0].name, u"First");
  EXPECT_EQ(tapeRecords[511].scene, "scene511");
}

TEST(RunModifiers, TheMaskSitsAboveTheTenDigitRollOfASeed) {
  // The binary literal sets bits 0, 2 and 16, which is 1 + 4 + 65536 = 65541. Bits 17 and 40
  // belong to no modifier and have to be dropped, or the count and the mask below would be off.
  setSkullsFromMask(0b1'0000'0000'0000'0101ULL | (1ULL << 17) | (1ULL << 40));
  EXPECT_TRUE(isSkullActive(0));
  EXPECT_FALSE(isSkullActive(1));
  EXPECT_TRUE(isSkullActive(2));
  EXPECT_TRUE(isSkullActive(16));
  EXPECT_FALSE(isSkullActive(17));  // only the 17 modifiers
  EXPECT_FALSE(isSkullActive(-1));
  EXPECT_EQ(countActiveSkulls(), 3);
  const std::uint64_t mask = activeSkullMask();
  EXPECT_EQ(mask, 65541ULL * 10000000000ULL);
  // The seed becomes 655411234567890: the mask 65541 followed by the ten digits 1234567890.
  // activeSkullMask returns the mask already multiplied by ten to the tenth, while
  // setSkullsFromMask takes it unscaled, hence the division below.
  const std::uint64_t seed = 1234567890ULL + mask;
  setSkullsFromMask(seed / 10000000000ULL);  // a seed splits back into roll and modifiers
  EXPECT_EQ(activeSkullMask(), mask);
  EXPECT_EQ(seed % 10000000000ULL, 1234567890ULL);
  clearSkulls();
  EXPECT_EQ(activeSkullMask(), 0u);
  EXPECT_EQ(countActiveSkulls(), 0);
}

TEST(RunModifiers, TheLevelsChosenOnThePageAreTheActiveModifiers) {
  clearSkulls();
  // The page and the co-op partner change only the levels.
  runMarks.skulls[3].level = 2;
  // Writing the level is enough to switch a modifier on; there is no second flag to keep in step.
  runMarks.skulls[14].level = 1;
  EXPECT_TRUE(isSkullActive(3));
  EXPECT_TRUE(isSkullActive(14));
  EXPECT_FALSE(isSkullActive(4));
  EXPECT_EQ(activeSkullMask(), ((1ULL << 3) | (1ULL << 14)) * 10000000000ULL);
  // A mask switches its modifiers on at level 1 or more, keeps a chosen level
  // and turns the rest off.
  setSkullsFromMask((1ULL << 3) | (1ULL << 5));
  EXPECT_EQ(runMarks.skulls[3].level, 2);
  EXPECT_EQ(runMarks.skulls[5].level, 1);
  EXPECT_EQ(runMarks.skulls[14].level, 0);
  EXPECT_FALSE(isSkullActive(14));
  runMarks.skulls[5].level = 0;  // lowered on the page
  EXPECT_FALSE(isSkullActive(5));
  // skullMask gives the plain bits, here 8, without the factor that activeSkullMask applies for
  // seeds.
  EXPECT_EQ(skullMask(), 1ULL << 3);
  clearSkulls();
  EXPECT_EQ(runMarks.skulls[3].level, 0);
}

// A modifier number outside the seventeen is never active and has no level.
TEST(RunModifiers, NumbersOutsideTheModifiersAreNeverActive) {
  const auto saved = runMarks.skulls;
  const platform_testing::AtScopeEnd restore([&] { runMarks.skulls = saved; });
  // With each level at 3, an index wrongly pulled back to the nearest entry would read 3 and not
  // the expected 0.
  for (Skull& s : runMarks.skulls) s.level = 3;
  constexpr int kLast = static_cast<int>(std::tuple_size_v<decltype(runMarks.skulls)>) - 1;
  const struct {
    int index;
    bool active;
  } cases[] = {{0, true}, {kLast, true}, {kLast + 1, false}, {-1, false}, {INT_MIN, false}, {INT_MAX, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(isSkullActive(c.index), c.active);
    EXPECT_EQ(skullValue(c.index), c.active ? 3 : 0);
  }
}

TEST(RunModifiers, ModifierFourteenAddsTwiceItsLevelToTheDifficultyStep) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    playMode.gameMode = 0;
    currentLevel.levelNumber = 0;
  });
  // In mode 0, level 3 with the modifier at 2 gives 3 + 2 x 2 = 7. The mode 6 rows fit a lower
  // limit of 2 applied after the modifier: level 0 with the modifier at 1 gives 0 + 2 = 2, and
  // level 1 with it at 2 gives 1 + 4 = 5. With the limit applied first they would be 4 and 6.
  const struct {
    int mode, level, skull14, step, coopStep;
  } cases[] = {
      {0, 3, 0, 3, 3}, {0, 3, 1, 5, 3}, {0, 3, 2, 7, 3}, {6, 0, 0, 2, 2}, {6, 0, 1, 2, 2}, {6, 1, 2, 5, 2},
  };
  runValues.runLoopCount = 0;  // the other form adds two a loop
  for (const auto& c : cases) {
    playMode.gameMode = c.mode;
    currentLevel.levelNumber = c.level;
    clearSkulls();
    runMarks.skulls[14].level = c.skull14;
    EXPECT_EQ(difficultyLevel(), c.step) << c.mode << " " << c.level << " " << c.skull14;
    // The other form counts the run's loops, not the modifier.
    EXPECT_EQ(difficultyLevel(false), c.coopStep) << c.mode << " " << c.level << " " << c.skull14;
  }
  clearSkulls();
}

TEST(Upgrades, TheLevelIsTheBoughtEntryOfTheCurrentModesList) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    playMode.gameMode = 0;
    unlockState.standardUpgrades.clear();
    unlockState.campaignUpgrades.clear();
  });
  // Each pair is an upgrade id and its bought level. The two lists share no id, so an answer from
  // the wrong list shows up: id 7 must give 0 in mode 0 and 2 in mode 5, while mode 3 reads the
  // standard list like mode 0.
  unlockState.standardUpgrades = {{19, 1}, {4, 3}};
  unlockState.campaignUpgrades = {{7, 2}};
  const struct {
    int mode, id, level;
  } cases[] = {
      {0, 19, 1}, {0, 4, 3}, {0, 7, 0}, {5, 7, 2}, {5, 19, 0}, {3, 4, 3}, {0, 99, 0}, {0, -1, 0},
  };
  for (const auto& c : cases) {
    playMode.gameMode = c.mode;
    EXPECT_EQ(upgradeLevel(c.id), c.level) << c.mode << " " << c.id;
  }
}

TEST(RunState, TheUnlockGoesUpWithTheThirdDatedDailyRecordAndStaysUp) {
  const platform_testing::AtScopeEnd cleanUp([&] { runState = RunState{}; });
  runState = RunState{};
  // The last index picks the part of the date: 1 is the year, and only a record with a year
  // counts. The first call therefore sees one dated record, although two have been written to.
  runState.dailyRecords[0][0][1] = 126;
  runState.dailyRecords[1][0][0] = 40;  // a day without a year holds no date
  noteTrackedRecords();
  EXPECT_FALSE(runState.unlockFlag);
  runState.dailyRecords[1][0][1] = 126;
  noteTrackedRecords();
  EXPECT_FALSE(runState.unlockFlag);  // two of four
  runState.dailyRecords[0][1][1] = 125;
  noteTrackedRecords();
  EXPECT_TRUE(runState.unlockFlag);
  // This takes the count back to two dated records, below the three that raised the flag.
  runState.dailyRecords[0][1][1] = 0;
  noteTrackedRecords();
  EXPECT_TRUE(runState.unlockFlag);  // nothing lowers it
}

TEST(Upgrades, EachCurrencyPaysFromTheCurrentModesBank) {
  const platform_testing::AtScopeEnd cleanUp([&] { playMode.gameMode = 0; });
  const struct {
    int mode, currency;
    Bank* bank;
  } cases[] = {{0, 7, &progressBanks.memoriaStandard},
               {5, 7, &progressBanks.memoriaCampaign},
               {0, 852, &progressBanks.potentiaStandard},
               {5, 852, &progressBanks.potentiaCampaign},
               {0, 853, &runRules.thirdCountStandard},
               {5, 853, &runRules.thirdCountCampaign},
               {0, 854, nullptr},
               {0, 1, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " item " << c.currency);
    playMode.gameMode = c.mode;
    // The pointers are compared, so the purchase must draw on the bank object itself and not on
    // one that happens to hold the same amount.
    EXPECT_EQ(itemPool.bankOf(c.currency), c.bank);
    if (!c.bank) continue;
    auto& list = c.mode == 5 ? unlockState.campaignUpgrades : unlockState.standardUpgrades;
    UnlockEntry entry;
    entry.currencyItem = c.currency;
    entry.price = 5;
    // A cap of 2 leaves room for another level, so the second purchase is refused for the 1 left
    // in the bank and not for the cap.
    entry.maxLevel = 2;
    entry.levelStep = 3;
    list = {entry};
    c.bank->amount = 6;
    // The argument is the position in the current mode's list, not an upgrade id. 6 less the price
    // of 5 leaves 1.
    EXPECT_TRUE(itemPool.buyUpgrade(0));
    EXPECT_EQ(c.bank->amount, 1);
    EXPECT_EQ(list[0].level, 1);
    EXPECT_FALSE(itemPool.buyUpgrade(0)) << "the next level costs more than is left";
    *c.bank = {};
    list.clear();
  }
}

TEST(RunModifiers, TheActiveValueIsTheLevelOfAnActiveModifier) {
  clearSkulls();
  runMarks.skulls[0].level = 1;
  runMarks.skulls[16].level = 2;
  // Indices 0 and 16 are the two ends of the modifiers, 5 is a valid one that is off, and 17, -1
  // and 99 lie outside; the last four all give 0.
  const struct { int index, value; } cases[] = {{0, 1}, {16, 2}, {5, 0}, {17, 0}, {-1, 0}, {99, 0}};
  for (const auto& c : cases) EXPECT_EQ(skullActiveValue(c.index), c.value) << c.index;
  clearSkulls();
}

TEST(RunModifiers, TheBonusesAreTheSumsOfTheActiveModifiersValues) {
  buildSkullTable();
  EXPECT_EQ(skullBonusA(), 0);
  runMarks.skulls[2].level = 1;
  runMarks.skulls[5].level = 2;
  runMarks.skulls[0].level = 1;
  runMarks.skulls[9].bonusB = 7;  // off: not counted
  runMarks.skulls[2].bonusC = 4;
  // The level only decides whether a modifier counts and does not scale its bonus: modifier 5 at
  // level 2 still adds 30 once, so the sum is 10 + 30 + 0 = 40.
  EXPECT_EQ(skullBonusA(), runMarks.skulls[2].bonusA + runMarks.skulls[5].bonusA + runMarks.skulls[0].bonusA);
  EXPECT_EQ(skullBonusA(), 40) << "the stand-in table: 10 per point of weight, 5 weighs 3, 0 nothing";
  EXPECT_EQ(skullBonusB(), 40);
  // Modifier 2 now brings the 4 written above and modifier 5 its 30.
  EXPECT_EQ(skullBonusC(), 34);
  clearSkulls();
  EXPECT_EQ(skullBonusB(), 0);
  // Built again because the test wrote its own bonuses into entries 2 and 9.
  buildSkullTable();
}

TEST(ItemPoolRun, ThePreRollDrawsTwoHundredValuesThenAHundredRoundsOfChoices) {
  const auto savedPool = itemPool.pools[0];
  const platform_testing::AtScopeEnd cleanUp([&] { itemPool.pools[0] = savedPool; });
  itemPool.pools[0] = {400, 401, 402};
  crt::srand(77);
  // Draws 301 to 303 of the same seed are the reference. If the pre-roll takes one draw more or
  // less than 200 + 100, the three values read after it are shifted. What it chose with those
  // draws is not checked.
  std::vector<int> expected;
  for (int i = 0; i < 303; ++i) expected.push_back(crt::rand());
  crt::srand(77);
  itemPool.preRollRun();
  const std::vector<int> next = {crt::rand(), crt::rand(), crt::rand()};
  EXPECT_EQ(next, std::vector<int>(expected.begin() + 300, expected.end()))
      << "the run's rand sequence moved on by 300 draws";
}

}  // namespace
