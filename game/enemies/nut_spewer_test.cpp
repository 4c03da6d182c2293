/*
 * Drives the spewer by hand, one think and one act a frame on a game clock the tests advance, and
 * checks its pace, its supply and its end. The codes helper keeps the non-zero results of act, so
 * a run can be weighed against the supply, a big nut as five and a small one as one. Seeding
 * crt::rand first makes the mix of sizes repeatable, and the checks hold for whatever mix comes
 * out.
 */
#include "game/enemies/nut_spewer.h"

#include <gtest/gtest.h>

#include <string>

#include "game/enemies/enemy_test_support.h"
#include "platform/win32/crt.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::expectStates;

class NutSpewerTest : public EnemyWorld {
 protected:
  NutSpewer& spewer() {
    auto* s = keep(new NutSpewer(10, 10, 1, 1, 0.1f, 0));
    s->setup();
    return *s;
  }
  // The codes of `frames` frames at the frame rate.
  std::vector<int> codes(NutSpewer& s, int frames, double step = 1000.0 / 60) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
      // The clock moves before think, which wants more than 80 ms since the last nut. Think only
      // files the request and act spends it, so both must run in this order for a nut to come out
      // in its own frame.
      gameClocks.gameClock += step;
      s.think(0, 0, gameClocks.gameClock);
      if (const int c = s.act(0, 0, gameClocks.gameClock)) out.push_back(c);
    }
    return out;
  }
};

TEST_F(NutSpewerTest, AnUnseenUntouchableUnitWithFiftyNuts) {
  NutSpewer& s = spewer();
  EXPECT_EQ(s.kind, 66);
  EXPECT_EQ(s.nutsLeft, 50);  // set-up fills the supply
  EXPECT_EQ(s.maxHp, 1000000);
  EXPECT_EQ(s.body->GetType(), b2_staticBody);
  EXPECT_EQ(s.body->GetFixtureList(), nullptr);
  EXPECT_EQ(s.drawable, nullptr);
  EXPECT_FALSE(s.isCounted());
  EXPECT_TRUE(s.getDrops({}).empty());
}

TEST_F(NutSpewerTest, OneNutPer80MsUntilTheSupplyIsSpent) {
  crt::srand(7);
  NutSpewer& s = spewer();
  // At 60 frames a second a nut comes every fifth frame (83 ms).
  const std::vector<int> first = codes(s, 60);
  // Four frames last 66.7 ms and five 83.3 ms, so 60 frames give 60 / 5 = 12 nuts, whether the
  // first comes on frame 1 or on frame 5.
  EXPECT_EQ(first.size(), 12u);
  std::vector<int> all = first;
  // Six frames are 100 ms, enough for at least one nut a round, so the limit of 100 rounds is far
  // more than 50 nuts need.
  for (int i = 0; i < 100 && s.hp > 0; ++i)
    for (int c : codes(s, 6)) all.push_back(c);
  int spent = 0;
  for (int c : all) {
    EXPECT_TRUE(c == NutSpewer::kSmallNutCode || c == NutSpewer::kBigNutCode);
    spent += c == NutSpewer::kBigNutCode ? 5 : 1;
  }
  // A big nut needs five left, so the supply ends on exactly 0 and the sum can't overshoot 50.
  EXPECT_EQ(spent, 50);
  // Ten codes would mean only big nuts, fifty only small ones.
  EXPECT_GE(all.size(), 10u);
  EXPECT_LE(all.size(), 50u);
  EXPECT_EQ(s.hp, -1);  // the kill pass ends it
  EXPECT_TRUE(codes(s, 30).empty());
}

TEST_F(NutSpewerTest, WithFourOrFewerLeftOnlySmallNutsComeOut) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    crt::srand(seed);
    NutSpewer& s = spewer();
    // With four left the size check fails before the random draw, so the seed can't matter. The 60
    // frames have room for twelve nuts, yet four end the supply.
    s.nutsLeft = 4;
    const std::vector<int> out = codes(s, 60);
    ASSERT_EQ(out.size(), 4u);
    for (int c : out) EXPECT_EQ(c, NutSpewer::kSmallNutCode);
  }
}

TEST_F(NutSpewerTest, ItsStatesFollowOneAnotherAsTheTableSays) {
  crt::srand(3);
  NutSpewer& s = spewer();
  int code = -1;
  const auto state = [&]() -> std::string { return s.hp > 0 ? "spewing" : "spent"; };
  const auto frameAfter = [&](double ms) {
    gameClocks.gameClock += ms;
    s.think(0, 0, gameClocks.gameClock);
    code = s.act(0, 0, gameClocks.gameClock);
  };
  int before = 0;
  expectStates(
      state, {
                 {"made", {}, "spewing", [&] { return s.nutsLeft == 50; }},
                 {"a frame past 80 ms", [&] { frameAfter(100); }, "spewing",
                  [&] {
                    // Either size may come first: 50 - 1 = 49 or 50 - 5 = 45.
                    return (code == NutSpewer::kSmallNutCode && s.nutsLeft == 49) ||
                           (code == NutSpewer::kBigNutCode && s.nutsLeft == 45);
                  }},
                 {"a frame within 80 ms of that nut", [&] { before = s.nutsLeft, frameAfter(50); }, "spewing",
                  [&] { return code == 0 && s.nutsLeft == before; }},
                 {"four left", [&] { s.nutsLeft = 4, frameAfter(100); }, "spewing",
                  [&] { return code == NutSpewer::kSmallNutCode && s.nutsLeft == 3; }},
                 {"the last nut", [&] { s.nutsLeft = 1, frameAfter(100); }, "spent",
                  [&] { return code == NutSpewer::kSmallNutCode && s.nutsLeft == 0 && s.hp == -1; }},
                 {"a frame once spent", [&] { frameAfter(100); }, "spent", [&] { return code == 0; }},
             });
}

}  // namespace
