// Every boss's state line read back by its peer copy: the head the line
// opens with (where the boss is, its facing, its animation, its turn and
// its two flags) reaches the copy, which then writes the same head fields
// the host wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/bosses/al_boss.h"
#include "game/bosses/arena_test_support.h"
#include "game/bosses/boss_hoot.h"
#include "game/bosses/church_boss.h"
#include "game/bosses/church_glass.h"
#include "game/bosses/clock_boss.h"
#include "game/bosses/echo_boss.h"
#include "game/bosses/fat_bro.h"
#include "game/bosses/gorilla_boss.h"
#include "game/bosses/lotus_boss.h"
#include "game/bosses/lotus_plants.h"
#include "game/bosses/mini_church.h"
#include "game/bosses/penguin_boss.h"
#include "game/bosses/rolly_boss.h"
#include "game/bosses/zen_boss.h"
#include "game/core/math_util.h"
#include "game/enemies/echo_wheel.h"

namespace {

using BossSyncHeads = arena_testing::ArenaWorld;

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

struct Boss {
  const char* name;
  std::function<sUnit*()> make;
  // The head fields the copy takes and writes back as the host wrote them:
  // f the facing, a the animation, t the turn (the unit's synced float,
  // which every boss sends; a copy without t keeps its own), m and s the
  // unit's mirror and second draw flags, where the line carries them.
  const char* echoed;
  // The turn a boss's line carries before anything turns it.
  const char* startTurn = "0.0000";
};

TEST_F(BossSyncHeads, EachCopyReadsTheHeadItsHostWrote) {
  const std::vector<Boss> bosses = {
      {"al", [] { return new AlBoss(141, 12, 7, 4, 4, {0.1}); }, "fa"},
      {"hoot",
       [] {
         return new BossHoot(159, 12, 7, 4.5f, 4.5f, {0.1, 1});
       },
       "fatms"},
      {"church", [] { return new BossChurch(162, 12, 7, 3, 3, {}); }, "fatms"},
      {"glass", [] { return new BossChurchGlass(163, 12, 7, 2, 2, {1}); }, "fatms"},
      {"clock", [] { return new BossClock(12, 7, 3, 3, 0); }, "fa"},
      {"echo", [] { return new BossEcho(158, 12, 7, 3, 3, {0.1}); }, "fatms"},
      {"fat bro", [] { return new FatBro(155, 12, 7, 8, 8, {}); }, "at"},
      {"gorilla",
       [] {
         return new GorillaBoss(143, 12, 7, 4, 4, {0.1, 0, 0});
       },
       "fat"},
      {"lotus", [] { return new LotusBoss(145, 12, 7, 4.5f, 4.5f, {1}); }, "fats"},
      {"lotus turret",
       [] {
         return new LotusTurret(18, 12, 7, 6, 6, {0.1, 2});
       },
       "fats"},
      {"mini church",
       [] {
         return new MiniChurch(112, 12, 7, 3, 3, {0.1, 0});
       },
       "fatms", "-90.0000"},
      {"penguin", [] { return new PenguinBoss(149, 12, 7, 5, 5, {}); }, "fat"},
      {"rolly",
       [] {
         return new RollyBoss(138, 12, 7, 9, 9, {0.1, 0, 1});
       },
       "atm"},
      {"zen", [] { return new BossZen(157, 12, 7, 6, 6, {0.1}); }, "fatms"},
      {"echo wheel", [] { return new EchoWheel(12, 7, 3, 3, 0.1f, 1); }, "fat"},
  };
  // The fields after the word and the unit id: facing 2, animation 3, turn 4,
  // mirror flag 5 and second draw flag 6.
  constexpr std::size_t kTurn = 6;
  for (const Boss& b : bosses) {
    SCOPED_TRACE(b.name);
    sUnit* host = keep(b.make());
    host->setup();
    ASSERT_GT(words(host->writeSync()).size(), kTurn);
    EXPECT_EQ(words(host->writeSync())[kTurn], b.startTurn);
    host->facing = MathUtil::kPi;
    host->angle = 30;
    host->syncFlagA = host->syncFlagB = true;
    const std::string line = host->writeSync();
    sUnit* peer = keep(b.make());
    peer->setup();
    peer->facing = 0;
    peer->syncFlagA = peer->syncFlagB = false;
    const float ownTurn = peer->angle;
    // The line as the state line's handler hands it on: after the word and the unit id.
    std::string rest = line.substr(line.find(' ', 4) + 1);
    char* cursor = rest.data();
    peer->readSync(&cursor);
    ASSERT_FALSE(peer->trail.empty());
    EXPECT_FLOAT_EQ(peer->trail.front().x, 12);
    EXPECT_FLOAT_EQ(peer->trail.front().y, 7);
    const std::vector<std::string> sent = words(line), back = words(peer->writeSync());
    ASSERT_GT(back.size(), kTurn);
    const std::string echoed = b.echoed;
    EXPECT_EQ(sent[kTurn], "30.0000") << line;
    const auto takes = [&](char letter) { return echoed.find(letter) != std::string::npos; };
    EXPECT_FLOAT_EQ(peer->angle, takes('t') ? 30 : ownTurn);
    EXPECT_EQ(peer->syncFlagA, takes('m'));
    EXPECT_EQ(peer->syncFlagB, takes('s'));
    for (const auto& [letter, place] : std::initializer_list<std::pair<char, std::size_t>>{
             {'f', 4}, {'a', 5}, {'t', kTurn}, {'m', 7}, {'s', 8}}) {
      if (takes(letter)) {
        ASSERT_GT(std::min(sent.size(), back.size()), place) << letter << " of " << line;
        EXPECT_EQ(back[place], sent[place]) << letter << " of " << line;
        if (letter == 'm' || letter == 's') {
          EXPECT_EQ(sent[place], "1") << letter << " of " << line;
        }
      }
    }
  }
}

}  // namespace
