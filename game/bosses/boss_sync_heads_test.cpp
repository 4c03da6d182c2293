// Every boss's state line read back by its peer copy: the head the line
// opens with (where the boss is, its facing, its animation and its turn)
// reaches the copy, which then writes the same head fields the host wrote.
#include <gtest/gtest.h>

#include <functional>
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
  // Gives the host the turn its line carries, where the boss sends one.
  std::function<void(sUnit&)> turn;
  // The head fields the copy writes back as the host wrote them: f the
  // facing, a the animation, t the turn.
  const char* echoed;
};

template <class T>
std::function<void(sUnit&)> synced(float value) {
  return [value](sUnit& u) { static_cast<T&>(u).syncedFloat = value; };
}

TEST_F(BossSyncHeads, EachCopyReadsTheHeadItsHostWrote) {
  const auto angle = [](sUnit& u) { u.angle = 30; };
  const std::vector<Boss> bosses = {
      {"al", [] { return new AlBoss(141, 12, 7, 4, 4, {0.1}); }, angle, "fa"},
      {"hoot",
       [] {
         return new BossHoot(159, 12, 7, 4.5f, 4.5f, {0.1, 1});
       },
       synced<BossHoot>(0.25f), "fat"},
      {"church", [] { return new BossChurch(162, 12, 7, 3, 3, {}); }, synced<BossChurch>(0.25f), "fat"},
      {"glass", [] { return new BossChurchGlass(163, 12, 7, 2, 2, {1}); }, synced<BossChurchGlass>(0.25f),
       "fat"},
      {"clock", [] { return new BossClock(12, 7, 3, 3, 0); }, synced<BossClock>(0.25f), "fa"},
      {"echo", [] { return new BossEcho(158, 12, 7, 3, 3, {0.1}); }, angle, "fat"},
      {"fat bro", [] { return new FatBro(155, 12, 7, 8, 8, {}); }, angle, "at"},
      {"gorilla",
       [] {
         return new GorillaBoss(143, 12, 7, 4, 4, {0.1, 0, 0});
       },
       angle, "fat"},
      {"lotus", [] { return new LotusBoss(145, 12, 7, 4.5f, 4.5f, {1}); }, angle, "fat"},
      {"lotus turret",
       [] {
         return new LotusTurret(18, 12, 7, 6, 6, {0.1, 2});
       },
       angle, "fat"},
      {"mini church",
       [] {
         return new MiniChurch(112, 12, 7, 3, 3, {0.1, 0});
       },
       synced<MiniChurch>(0.25f), "fat"},
      {"penguin", [] { return new PenguinBoss(149, 12, 7, 5, 5, {}); }, angle, "fat"},
      {"rolly",
       [] {
         return new RollyBoss(138, 12, 7, 9, 9, {0.1, 0, 1});
       },
       angle, "at"},
      {"zen", [] { return new BossZen(157, 12, 7, 6, 6, {0.1}); }, synced<BossZen>(0.25f), "fat"},
      {"echo wheel", [] { return new EchoWheel(12, 7, 3, 3, 0.1f, 1); }, angle, "fat"},
  };
  for (const Boss& b : bosses) {
    SCOPED_TRACE(b.name);
    sUnit* host = keep(b.make());
    host->setup();
    host->facing = MathUtil::kPi;
    b.turn(*host);
    const std::string line = host->writeSync();
    sUnit* peer = keep(b.make());
    peer->setup();
    peer->facing = 0;
    // The line as the state line's handler hands it on: after the word and the unit id.
    std::string rest = line.substr(line.find(' ', 4) + 1);
    char* cursor = rest.data();
    peer->readSync(&cursor);
    ASSERT_FALSE(peer->trail.empty());
    EXPECT_FLOAT_EQ(peer->trail.front().x, 12);
    EXPECT_FLOAT_EQ(peer->trail.front().y, 7);
    const std::vector<std::string> sent = words(line), back = words(peer->writeSync());
    ASSERT_GE(back.size(), 7u);
    // The fields after the word and the unit id: facing 2, animation 3, turn 4.
    const std::string echoed = b.echoed;
    for (const auto& [letter, place] : {std::pair{'f', 4u}, std::pair{'a', 5u}, std::pair{'t', 6u}}) {
      if (echoed.find(letter) != std::string::npos) {
        EXPECT_EQ(back[place], sent[place]) << letter << " of " << line;
      }
    }
  }
}

}  // namespace
