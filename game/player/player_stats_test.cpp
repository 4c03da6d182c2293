/*
 * Checks that the stat line is a snapshot which collectStats refreshes, and that a change to a
 * value of the status line is reported once. The tests share the global run counters 2, 4 and 5,
 * so each sets them before use and returns them to 0 at its end.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "game/run/run_counters.h"
#include "game/world/player.h"

namespace {

TEST(PlayerStatLine, CollectStatsTakesTheCountersHealthEnergyStatsAndWeapons) {
  runCounters[4].set(120);
  runCounters[5].set(7);
  runCounters[2].set(3);
  sPlayer p;
  p.hp = 4000, p.maxHp = 9000, p.energy = 2500, p.maxEnergy = 6000;
  p.stats = {1, 2, 3, 4};
  p.bonusStats = {5, 6, 7, 8};
  // Slots 0 and 3 with a gap between them, so copying just the leading used entries would not
  // pass.
  p.weaponSlots[0] = 14, p.weaponSlots[3] = 160;
  p.collectStats(false);
  const sPlayer::StatLine& s = p.statLine;
  // The line holds counters 4, 5 and 2 in that order, not by rising number.
  EXPECT_EQ(s.counters, (std::array<std::int32_t, 3>{120, 7, 3}));
  EXPECT_EQ(s.hp, 4000);
  EXPECT_EQ(s.maxHp, 9000);
  EXPECT_EQ(s.energy, 2500);
  EXPECT_EQ(s.maxEnergy, 6000);
  EXPECT_EQ(s.stats, (std::array<std::int32_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(s.bonusStats, (std::array<std::int64_t, 4>{5, 6, 7, 8}));
  EXPECT_EQ(s.weapons, p.weaponSlots);

  p.hp = 1000;  // the line stays as taken until the next refresh
  EXPECT_EQ(p.statLine.hp, 4000);
  p.collectStats();
  EXPECT_EQ(p.statLine.hp, 1000);
  for (const int i : {2, 4, 5}) runCounters[static_cast<std::size_t>(i)].set(0);
}

TEST(PlayerStatus, EachValueOfTheStatusLineAndAResendReportAChangeOnce) {
  const struct {
    const char* name;
    std::function<void(sPlayer&)> change;
  } cases[] = {
      {"hit points", [](sPlayer& p) { p.hp -= 1000; }},
      {"energy", [](sPlayer& p) { p.energy -= 1000; }},
      {"maximum hit points", [](sPlayer& p) { p.maxHp += 1000; }},
      {"maximum energy", [](sPlayer& p) { p.maxEnergy += 1000; }},
      {"armour points", [](sPlayer& p) { p.shield += 1; }},
      {"first currency", [](sPlayer&) { runCounters[4].add(5); }},
      {"second currency", [](sPlayer&) { runCounters[5].add(1); }},
      {"rerolls", [](sPlayer&) { runCounters[2].add(1); }},
      {"resend", [](sPlayer& p) { p.resendStatus = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int i : {2, 4, 5}) runCounters[static_cast<std::size_t>(i)].set(10);
    sPlayer p;
    p.statusChanged();  // takes the first copies
    EXPECT_FALSE(p.statsChanged());
    c.change(p);
    EXPECT_TRUE(p.statsChanged());
    EXPECT_FALSE(p.statusChanged());  // the new values are the copies now
    // The report has to use up the resend request, or the same request would count as a change
    // again.
    EXPECT_FALSE(p.resendStatus);
  }
  for (const int i : {2, 4, 5}) runCounters[static_cast<std::size_t>(i)].set(0);
}

}  // namespace
