// Building shots: the kind table, the body and its fixtures, and the look,
// for a player's and an enemy's kinds, then their removal.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "game/core/game_globals.h"
#include "game/objects/bullet.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {

class Shooter : public sUnit {
 public:
  Shooter(b2World* w, float x, float y) : sUnit(w, b2_dynamicBody, x, y, 1, 1) {}
  void draw(double, int) override {}
  void setup() override {}
};

struct Scene {
  Scene() {
    gameClocks.gameClock = 10000;
    ensureBulletStandIn();
    baseDirectionTable();
    world.SetContactFilter(&worldLists.contactFilter);
  }
  b2World world{b2Vec2(0, -20)};
  Shooter enemy{&world, 0, 0};
  sPlayer player{&world, 4, 0, 0.1f, 1, -1, 0};
};

// 32 shots of one kind made and deleted per iteration.
void BM_BuildBullets(benchmark::State& state, bool byPlayer) {
  Scene scene;
  const int kind = static_cast<int>(state.range(0));
  sUnit* owner = byPlayer ? static_cast<sUnit*>(&scene.player) : &scene.enemy;
  std::vector<sBullet*> shots;
  shots.reserve(32);
  for (auto _ : state) {
    for (int i = 0; i < 32; ++i)
      shots.push_back(new sBullet(&scene.world, owner, kind, -1, 0, gameClocks.gameClock));
    for (sBullet* b : shots) delete b;
    shots.clear();
    worldLists.attackPoints.clear();
    scene.world.Step(0, 1, 1);  // as play does: empties the broad phase's move buffer
  }
  state.SetItemsProcessed(state.iterations() * 32);
}

void BM_PlayerBullets(benchmark::State& state) { BM_BuildBullets(state, true); }
void BM_EnemyBullets(benchmark::State& state) { BM_BuildBullets(state, false); }

}  // namespace

// Player kinds: a plain shot, a charged shot, a beam, the tornado, a spear.
BENCHMARK(BM_PlayerBullets)->Arg(14)->Arg(28)->Arg(152)->Arg(156)->Arg(41);
// Enemy kinds: a plain shot, a homer, a riding platform, a bodiless kind.
BENCHMARK(BM_EnemyBullets)->Arg(223)->Arg(236)->Arg(171)->Arg(30);
BENCHMARK_MAIN();
