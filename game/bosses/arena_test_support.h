// Test fixture of the arena fights: the enemy world with a one-cell arena
// room at the origin, which owns the units put into it.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "game/bosses/church_boss.h"
#include "game/bosses/church_glass.h"
#include "game/enemies/enemy_test_support.h"
#include "game/level/level_services.h"
#include "game/render/drawable.h"

namespace arena_testing {

class ArenaWorld : public enemy_testing::EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    currentLevel.themeNumber = 6;
    arena = new Room();
    arena->column = arena->row = 0;
    arena->width = arena->height = 1;
    roomGrid.show({0, 0, 1, 1, arena});
  }
  void TearDown() override {
    pendingNewUnits.clear();
    roomGrid.clear();
    delete arena;  // and the windows in it
    scytheRemovalSignal = false;
    EnemyWorld::TearDown();
  }
  BossChurch& boss(float x = 15, float y = 5) {
    auto* b = keep(new BossChurch(162, x, y, 3, 3, {}));
    b->setup();
    return *b;
  }
  BossChurchGlass& window(int colour, float x = 15, float y = 15) {
    auto* w = arena->units.push_back(
        std::make_unique<BossChurchGlass>(163, x, y, 2, 2, std::vector<double>{static_cast<double>(colour)}));
    w->setup();
    return *w;
  }
  static std::string name(sObj& o) { return o.drawable ? o.drawable->currentAnimationName() : std::string(); }
  static std::vector<int> kinds(const std::vector<sBullet*>& shots) {
    std::vector<int> out;
    for (const sBullet* s : shots) out.push_back(s->kind);
    return out;
  }
  // Frames of think only, with the drawable advancing.
  template <class U>
  void thinkFor(U& u, b2Vec2 target, double ms) {
    for (double t = 0; t < ms; t += gameClocks.frameStep) {
      gameClocks.gameClock += gameClocks.frameStep;
      if (u.drawable) u.drawable->update(gameClocks.gameClock);
      u.think(target.x, target.y, gameClocks.gameClock);
      seen.insert(name(u));
    }
  }
  bool saw(const std::string& n) const { return seen.count(n) != 0; }
  // A unit marked as dropping nothing leaves no pickup; unmarked, a roll that
  // always gives one leaves exactly one.
  static void expectNoDropWhenMarked(sUnit& u) {
    u.noDrop = true;
    EXPECT_TRUE(u.getDrops({}).empty());
    u.noDrop = false;
    u.variant = 5;
    EXPECT_EQ(u.getDrops({}).size(), 1u);
  }
  // The animations shown since the last clear.
  std::set<std::string> seen;
  Room* arena = nullptr;
};

}  // namespace arena_testing
