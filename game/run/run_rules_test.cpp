#include "game/run/run_rules.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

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

TEST(ItemTable, HoldsFiveHundredTwelveRecordsOfEightyFourBytesAndStartUpClearsTheirHeads) {
  EXPECT_EQ(std::size(itemTable), 512u);
  EXPECT_EQ(sizeof(itemTable[0]), 84u);
  EXPECT_EQ(offsetof(ItemTableEntry, second), 4u);
  itemTable[0] = {7, 99, {5}};
  itemTable[511] = {-3, -4, {6}};
  initNumericTables();
  for (const ItemTableEntry* e : {&itemTable[0], &itemTable[511]}) {
    EXPECT_EQ(e->first, 0);
    EXPECT_EQ(e->second, 0);
  }
  EXPECT_EQ(itemTable[0].rest[0], 5);  // only the two leading fields start cleared
  itemTable[0] = {};
  itemTable[511] = {};
}

TEST(RunModifiers, TheMaskSitsAboveTheTenDigitRollOfASeed) {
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
  const std::uint64_t seed = 1234567890ULL + mask;
  setSkullsFromMask(seed / 10000000000ULL);  // a seed splits back into roll and modifiers
  EXPECT_EQ(activeSkullMask(), mask);
  EXPECT_EQ(seed % 10000000000ULL, 1234567890ULL);
  clearSkulls();
  EXPECT_EQ(activeSkullMask(), 0u);
  EXPECT_EQ(countActiveSkulls(), 0);
}

TEST(RunState, TheUnlockGoesUpWithTheThirdDatedDailyRecordAndStaysUp) {
  runState = RunState{};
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
  runState.dailyRecords[0][1][1] = 0;
  noteTrackedRecords();
  EXPECT_TRUE(runState.unlockFlag);  // nothing lowers it
  runState = RunState{};
}

}  // namespace
