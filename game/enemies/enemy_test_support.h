// Test fixture of the enemy classes: the stand-in art of every FX id, a
// fresh physics world and the world's lists, a clock, terrain boxes, and the
// shots and effects the unit made, deleted after each test.
#pragma once
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/fx/fx_test_support.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/run/run_values.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace enemy_testing {

// One row of a state table: what happens, the state it leads to, and what
// shows that it did.
struct StateRow {
  const char* event;
  std::function<void()> happen;
  const char* next;
  std::function<bool()> sign;
};

// Plays the rows in order, checking each one's next state and its sign.
inline void expectStates(const std::function<std::string()>& state, const std::vector<StateRow>& rows) {
  for (const StateRow& r : rows) {
    SCOPED_TRACE(r.event);
    if (r.happen) r.happen();
    EXPECT_EQ(state(), r.next);
    EXPECT_TRUE(r.sign());
  }
}

class EnemyWorld : public fx_testing::WithArt {
 protected:
  void SetUp() override {
    fx_testing::WithArt::SetUp();
    createWorldLists();
    saved_.emplace(gameClocks.gameClock, currentLevel.levelNumber, gameClocks.frameStep,
                   runValues.runLoopCount);
    gameClocks.gameClock = 10000;
    currentLevel.levelNumber = 1;
    gameClocks.frameStep = 1000.0 / 60;
    // A unit's strength reads the run's passes with the level: a first pass.
    runValues.runLoopCount = 0;
  }
  void TearDown() override {
    pendingEnemyShots.clear();
    worldLists.effectsFront.clear();
    newEffects.clear();
    for (sObj* o : owned) delete o;
    owned.clear();
    SoundSystem::resetState();
    saved_.reset();
    fx_testing::WithArt::TearDown();
  }
  template <class T>
  T* keep(T* unit) {
    owned.push_back(unit);
    return unit;
  }
  // A solid terrain box (category 0x10).
  b2Body* terrain(float cx, float cy, float hw, float hh) {
    b2BodyDef def;
    def.position.Set(cx, cy);
    b2Body* body = physicsWorld->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(hw, hh);
    b2FixtureDef fixture;
    fixture.shape = &box;
    addFixture(body, fixture, -1, 0x10, 0xFFFFFFFF);
    return body;
  }
  // Moves the clock on by `ms` in frames, advancing the unit's drawable and
  // running think and act against the target each frame.
  template <class U>
  void run(U& u, b2Vec2 target, double ms) {
    for (double t = 0; t < ms; t += gameClocks.frameStep) {
      gameClocks.gameClock += gameClocks.frameStep;
      u.draw(gameClocks.gameClock, 1);
      u.think(target.x, target.y, gameClocks.gameClock);
      u.act(target.x, target.y, gameClocks.gameClock);
    }
  }
  std::vector<sBullet*> shotsSince(std::size_t from) const {
    return {pendingEnemyShots.begin() + static_cast<std::ptrdiff_t>(from), pendingEnemyShots.end()};
  }
  bool soundQueued(int id) const {
    for (const SoundRequest& r : SoundSystem::queued())
      if (r.index == id) return true;
    return false;
  }
  std::vector<sObj*> owned;
  // Kills and hits queue screen shake that only a rendered frame takes up;
  // these frames render none, so it would shake the next test's first frame.
  platform_testing::Restore<double> shake_{pendingScreenShake};

 private:
  // The clock, level, frame step and run passes as the test found them.
  std::optional<platform_testing::Restore<double, int, double, int>> saved_;
};

// The miniboss reward of a unit made fresh by `make` for each case: for its
// drop seed, 5 + seed % 6 coins (pickup 5), none when its drops are limited,
// then always one pickup 7.
inline void expectMinibossDrops(const std::function<sUnit&()>& make) {
  const struct {
    std::int32_t seed;
    bool limited;
    std::size_t coins;
  } cases[] = {{0, false, 5}, {5, false, 10}, {11, false, 10}, {-3, false, 2}, {4, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    sUnit& u = make();
    u.dropSeed = c.seed;
    u.limitDrops = c.limited;
    std::vector<std::int32_t> expected(c.coins, 5);
    expected.push_back(7);
    EXPECT_EQ(u.getDrops({}), expected);
  }
}

}  // namespace enemy_testing
