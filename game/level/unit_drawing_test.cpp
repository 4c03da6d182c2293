/*
 * Drives Room::drawUnits and unitFlashValue against units that record their draws instead of
 * rendering, and checks order, culling, draw phase, hit flash and ice. The camera, the clock and
 * drawPassState are globals: the fixture sets the view and the clock before each test, and the
 * recorders read the pass state inside their draw calls, because the pass resets it before
 * returning. Units are locals of the test bodies, shown to the room's list and let go again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/core/test_support.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/net/net_session_restore.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/render_context.h"
#include "game/render/test_support.h"
#include "game/world/world_object.h"
#include "platform/testing/restore.h"

namespace {

// A unit that records the order of its draws and the phase they saw.
class Recorded : public sUnit {
 public:
  // The log belongs to the test and is shared by its units, so one vector holds the draw order
  // across them.
  Recorded(int type, float x, float y, std::vector<int>* log)
      : sUnit(nullptr, b2_staticBody, x, y, 1, 1), log(log) {
    // The pass reads kind to split chests from the rest and to exempt some units from culling, and
    // the log shows it.
    kind = type;
  }
  void draw(double, int) override {
    log->push_back(kind);
    phases.push_back(drawPassState.drawPhase);
  }
  void setup() override {}
  void drawAfterglow() override { ++afterglows; }
  void drawFrozenOverlay() override {
    ++frozenOverlays;
    // Read here because drawPhase is back at 0 by the time drawUnits returns.
    overlayPhase = drawPassState.drawPhase;
  }
  std::vector<int>* log;
  std::vector<int> phases;
  // -1 is no phase the pass sets, so an overlay that was never drawn shows up.
  int afterglows = 0, frozenOverlays = 0, overlayPhase = -1;
};

class UnitDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // With the margin of 50, a unit is drawn for x between -50 and 80 and y between -50 and 70,
    // limits excluded.
    cameraState.viewBoxes[0] = {20, 0, 0, 30};  // top, left, bottom, right
    cameraState.viewBoxCount = 1;
    // Any mode but 8 leaves culling on.
    cameraState.cameraViewMode = 0;
    gameClocks.gameClock = 10000;
  }
  void TearDown() override { room.units.letGo(); }
  zarn::testing::LevelFolder level;
  Room room;
  std::vector<int> drawn;
  // The view boxes, the view mode and the clock as the test found them.
  RestoreAtEnd<cameraState.viewBoxes, cameraState.viewBoxCount, cameraState.cameraViewMode,
               gameClocks.gameClock>
      kept_;
};

TEST_F(UnitDrawing, ChestsComeFirstAndFarUnitsAreCulled) {
  // near lies just inside the left limit, while far lies exactly on it and counts as outside. Kind
  // 156 is exempt from culling, so it is drawn even at -500.
  Recorded enemy(5, 10, 10, &drawn), chest(48, 12, 10, &drawn), near(6, -49.9f, 10, &drawn),
      far(7, -50, 10, &drawn), wall(156, -500, 10, &drawn), late(8, 10, 10, &drawn);
  late.lateDraw = true;
  // The enemy is listed before the chest, so a chest drawn first proves that there are two passes
  // over the list.
  zarn::testing::showAll(room.units, &enemy, &chest, &near, &far, &wall, &late);
  room.drawUnits(false, false);
  EXPECT_EQ(drawn, (std::vector<int>{48, 5, 6, 156}));
  EXPECT_EQ(chest.phases, std::vector<int>{0});
  EXPECT_EQ(enemy.phases, std::vector<int>{1});
  EXPECT_EQ(drawPassState.drawPhase, 0);
  // A second view that holds the far unit draws it.
  cameraState.viewBoxes[1] = {20, -80, 0, -40};
  // The second box is ignored while the count is below 2. With it, x from -130 to 10 is also
  // visible, which takes in far at -50.
  cameraState.viewBoxCount = 2;
  drawn.clear();
  room.drawUnits(false, false);
  EXPECT_EQ(drawn, (std::vector<int>{48, 5, 6, 7, 156}));
  // The late pass and the boss filter.
  drawn.clear();
  room.drawUnits(false, true);
  EXPECT_EQ(drawn, std::vector<int>{8});
  // Rank 3 is what the boss filter lets through; the chest and the wall are dropped too.
  enemy.unitRank = 3;
  drawn.clear();
  room.drawUnits(true, false);
  EXPECT_EQ(drawn, std::vector<int>{5});
  // An afterglow draws for 500 ms after its start.
  enemy.afterglowCount = 1;
  // 9600 + 500 = 10100 is not yet past at clock 10000, so this start draws; 9400 + 500 = 9900 is
  // past, so the count stays at 1.
  enemy.afterglowStart = 9600;
  room.drawUnits(true, false);
  enemy.afterglowStart = 9400;
  room.drawUnits(true, false);
  EXPECT_EQ(enemy.afterglows, 1);
}

// An ice drawable that shows one state.
class IceState : public spineDraw::GameDrawable {
 public:
  explicit IceState(int s) : state(s) {}
  int currentAnimation(unsigned) override { return state; }
  int state;
};

// Without a freeze block, only animation 4 of the ice marks a unit as frozen: no ice and state 3
// both leave the overlay undrawn. The unit at -500 also shows that mode 8 skips the culling test.
TEST_F(UnitDrawing, CameraModeEightDrawsEveryUnitAndIceInStateFourCountsAsFrozen) {
  Recorded far(7, -500, 10, &drawn);
  zarn::testing::showAll(room.units, &far);
  room.drawUnits(false, false);
  EXPECT_TRUE(drawn.empty());
  cameraState.cameraViewMode = 8;
  room.drawUnits(false, false);
  EXPECT_EQ(drawn, std::vector<int>{7});
  EXPECT_EQ(far.frozenOverlays, 0);
  far.iceDrawable = std::make_unique<IceState>(3);
  room.drawUnits(false, false);
  EXPECT_EQ(far.frozenOverlays, 0);
  far.iceDrawable = std::make_unique<IceState>(4);
  room.drawUnits(false, false);
  EXPECT_EQ(far.frozenOverlays, 1);
}

TEST_F(UnitDrawing, HitFlashes) {
  Recorded unit(5, 10, 10, &drawn);
  bool flashing = false;
  // Durations: 100 ms for an enemy of base 500, 500 for a boss, twice with the double flag.
  struct Case {
    int rank;
    bool twice;
    double lastsMs;
  };
  // The test sets no base here and relies on the unit starting with 500. Rank 0 gets a fifth of
  // it, 500 / 5 = 100, and the double flag doubles the base first, 1000 / 5 = 200.
  for (const Case c : {Case{0, false, 100}, Case{3, false, 500}, Case{0, true, 200}, Case{3, true, 1000}}) {
    unit.unitRank = c.rank;
    unit.doubleFlash = c.twice;
    // Any of the four slots will do, as the latest hit counts. One millisecond before the end
    // still flashes; at the exact end, 9900 + 100 = 10000, the strict comparison turns it off.
    unit.lastHitTime[2] = 10000 - c.lastsMs + 1;
    unitFlashValue(unit, gameClocks.gameClock, flashing);
    EXPECT_TRUE(flashing) << c.lastsMs;
    unit.lastHitTime[2] = 10000 - c.lastsMs;
    unitFlashValue(unit, gameClocks.gameClock, flashing);
    EXPECT_FALSE(flashing) << c.lastsMs;
  }
  // A boss of base 800: 1 at the hit, 0.5 after 50 ms, 0 after 100, 1 again after 200.
  unit.unitRank = 3;
  unit.doubleFlash = false;
  unit.flashBaseDuration = 800;
  unit.lastHitTime[2] = 10000;
  // The cosine runs through four cycles in one base duration, so a base of 800 gives a period of
  // 200 ms.
  for (const auto& [after, value] : {std::pair{0.0, 1.0}, {50.0, 0.5}, {100.0, 0.0}, {200.0, 1.0}})
    EXPECT_NEAR(unitFlashValue(unit, 10000 + after, flashing), value, 1e-6) << after;
  unitFlashValue(unit, 10800, flashing);
  EXPECT_FALSE(flashing);
}

// A unit that records the flash the shaders see while it draws.
class FlashProbe : public sUnit {
 public:
  FlashProbe(int type, float x, float y) : sUnit(nullptr, b2_staticBody, x, y, 1, 1) { kind = type; }
  void draw(double, int) override {
    // Read during the draw, since the pass puts the array back to zero straight after it.
    platform->getRenderContext()->getFloatArray("EnemyFlash", seen, 2);
    seenActive = drawPassState.flashActive;
  }
  void setup() override {}
  float seen[2] = {-1, -1};
  int seenActive = -1;
};

TEST_F(UnitDrawing, TheShadersSeeTheFlashOnlyWhileAFlashingUnitDraws) {
  // Declared first, so it runs last, and also when an ASSERT leaves the body early.
  const platform_testing::AtScopeEnd cleanUp([&] { room.units.letGo(); });
  render_testing::RenderFolder render;
  // setEnemyFlash does nothing without a render context, so the probe would have no flash to read.
  render.testPlatform().useContext();
  // A boss of base 800 hit 50 ms ago: flash value 0.5.
  const struct {
    int type, animation;
    double hitAgo;
    // At 50 ms the value is 0.5; a shield face gets 0.5 + 0.5 * 0.5 = 0.75 at strength 0.5. Cases
    // without a flash set nothing, so their zeros are what the flashed cases before them left
    // behind.
    float a, b;
    int active;
  } cases[] = {
      {5, 0, 50, 0.5f, 1.0f, 1},     // an enemy: the value, full strength
      {150, 0, 50, 0.75f, 0.5f, 1},  // a shield face: softer
      {150, 80, 50, 0, 0, 0},        // guarded states: none
      {150, 69, 50, 0, 0, 0},       {150, 26, 50, 0, 0, 0}, {5, 0, 900, 0, 0, 0},  // the flash is over
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.animation << " " << c.hitAgo);
    FlashProbe unit(c.type, 10, 10);
    // Rank 3 keeps the full 800 ms, so a hit 900 ms ago is over.
    unit.unitRank = 3;
    unit.flashBaseDuration = 800;
    unit.animationIndex = c.animation;
    unit.lastHitTime[0] = gameClocks.gameClock - c.hitAgo;
    zarn::testing::showAll(room.units, &unit);
    room.drawUnits(false, false);
    EXPECT_NEAR(unit.seen[0], c.a, 1e-5);
    EXPECT_NEAR(unit.seen[1], c.b, 1e-5);
    EXPECT_EQ(unit.seenActive, c.active);
    // Starts at -1 so that the zeros below must come from the context.
    float after[2] = {-1, -1};
    ASSERT_TRUE(platform->getRenderContext()->getFloatArray("EnemyFlash", after, 2));
    EXPECT_EQ(after[0], 0);
    EXPECT_EQ(after[1], 0);
    EXPECT_EQ(drawPassState.flashActive, 0);
  }
}

TEST_F(UnitDrawing, AFreezeBlockDrawsTheFrozenOverlayInPhaseTwo) {
  b2World world(b2Vec2(0, 0));
  Recorded unit(5, 10, 10, &drawn);
  b2BodyDef def;
  unit.freezeBody = world.CreateBody(&def);
  zarn::testing::showAll(room.units, &unit);
  room.drawUnits(false, false);
  EXPECT_EQ(unit.frozenOverlays, 1);
  EXPECT_EQ(unit.overlayPhase, 2);
  EXPECT_EQ(drawPassState.drawPhase, 0);
  unit.freezeBody = nullptr;  // the world goes first
  // With neither a block nor an ice drawable the unit is no longer frozen, and the count stays at
  // 1.
  room.drawUnits(false, false);
  EXPECT_EQ(unit.frozenOverlays, 1);
}

// A unit with the game's own frozen overlay, and an ice sprite that records its draws.
class PlainUnit : public sUnit {
 public:
  PlainUnit(float x, float y) : sUnit(nullptr, b2_staticBody, x, y, 1, 1) { kind = 5; }
  void draw(double, int) override {}
  void setup() override {}
};

class DrawnIce : public spineDraw::GameDrawable {
 public:
  // Not state 4, so the freeze block alone decides whether the unit is frozen.
  int currentAnimation(unsigned) override { return 1; }
  spineDraw::Vec2 draw(float x, float, bool, bool, bool, float a, bool, bool, bool, float, int) override {
    xs.push_back(x);
    alpha = a;
    return {};
  }
  // One entry for each draw, so comparing the whole list also checks that the ice was drawn just
  // once.
  std::vector<float> xs;
  float alpha = 0;
};

TEST_F(UnitDrawing, AFrozenUnitsIceIsDrawnAtItAndItsBlockFollowsIt) {
  b2World world(b2Vec2(0, 0));
  for (const bool frozen : {true, false}) {
    SCOPED_TRACE(frozen ? "frozen" : "not frozen");
    PlainUnit unit(10, 10);
    auto ice = std::make_unique<DrawnIce>();
    // The unit takes over the ice below; this pointer stays good as long as the unit keeps it.
    DrawnIce* drawnIce = ice.get();
    unit.iceDrawable = std::move(ice);
    // The clock lies 100 ms into the freeze and 1900 ms before its end, where full alpha is
    // expected.
    unit.freezeStart = gameClocks.gameClock - 100;
    unit.freezeEnd = gameClocks.gameClock + 1900;
    b2BodyDef def;
    def.type = b2_kinematicBody;
    // Made at the origin, so its position afterwards tells whether the draw moved it to the unit.
    b2Body* block = world.CreateBody(&def);
    // Declared after the unit, so it runs while the unit still exists, and clears the unit's
    // pointer before the body is destroyed.
    const platform_testing::AtScopeEnd unfreeze([&] {
      unit.freezeBody = nullptr;
      world.DestroyBody(block);
      room.units.letGo();
    });
    if (frozen) unit.freezeBody = block;
    zarn::testing::showAll(room.units, &unit);
    room.drawUnits(false, false);
    if (frozen) {
      EXPECT_EQ(drawnIce->xs, std::vector<float>{10});
      EXPECT_EQ(drawnIce->alpha, 1.0f);
      EXPECT_EQ(block->GetPosition(), unit.getPosition());
    } else {
      EXPECT_TRUE(drawnIce->xs.empty());
      EXPECT_EQ(block->GetPosition(), b2Vec2(0, 0));
    }
  }
}

}  // namespace
