/*
 * Checks the boss and its shapes by running their real think and draw code in a small arena. The
 * fixture makes the units, and live advances clock, art, thinking and physics one frame at a time;
 * many tests set bossState and stateClock by hand to enter a state at the moment of interest.
 * Slots, clocks, pending shots and the shield's centre are shared by the whole process, so the
 * fixture clears slots and centre around each test, and shots are counted from the list's earlier
 * size.
 */
#include "game/bosses/cyber_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <set>
#include <string>

#include "game/bosses/arena_test_support.h"
#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/enemies/recording_drawable.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/render_context.h"
#include "game/render/test_support.h"
#include "platform/testing/restore.h"

namespace {

using arena_testing::ArenaWorld;

// Art that records the hit-flash value and the colour shift in force while it draws.
class FlashSeer : public enemy_testing::RecordingDrawable {
 public:
  spineDraw::Vec2 draw(float, float, bool, bool, bool, float, bool, bool, bool, float, int) override {
    platform->getRenderContext()->getFloatArray("EnemyFlash", seen, 2);
    shift = drawState.colorShift;
    return {};
  }
  // -1 stands for a drawable that was not drawn, so a skipped draw fails the checks instead of
  // passing as zero.
  float seen[2] = {-1, -1};
  int shift = -1;
};

class CyberBossTest : public ArenaWorld {
 protected:
  void SetUp() override {
    ArenaWorld::SetUp();
    // The slot list is static and each boss adds to it, so leftovers from an earlier test would
    // change the indexes and the free slots.
    BossCyber::shapeSlots.clear();
  }
  void TearDown() override {
    BossCyber::shapeSlots.clear();
    absorbShieldCentre.Set(-9999, -9999);
    ArenaWorld::TearDown();
  }
  // Each call registers one more slot at its position, so a test making several bosses grows the
  // list. setup and the full hp are given by hand, as no level does it here.
  BossCyber& cyber(float x = 15, float y = 5) {
    auto* b = keep(new BossCyber(164, x, y, 3, 3, {}));
    b->setup();
    b->hp = b->maxHp;
    return *b;
  }
  // The argument is not the shapeKind: 0 gives the cross, 1 the sphere and 2 the triangle, while
  // the kinds are numbered 0, 2 and 1.
  BossCyberShape& shape(int argument, float x = 10, float y = 10) {
    auto* s = arena->units.push_back(std::make_unique<BossCyberShape>(
        166, x, y, 0, 0, std::vector<double>{static_cast<double>(argument)}));
    s->setup();
    return *s;
  }
  // Three fresh shapes gathered by a boss at (15, 8), half a second into
  // its shield spin (the caller checks the spin was reached).
  BossCyber& spinningCyber() {
    // Units of an earlier call are removed, so a test can call this in a loop and still find three
    // shapes.
    arena->units.clear();
    for (const int a : {0, 1, 2}) shape(a, 15, 6);
    BossCyber& b = cyber(15, 8);
    b.bossState = BossCyber::kShieldGather;
    b.readyToSwitch = false;
    b.stateClock = gameClocks.gameClock - 1001;  // its command is due
    // Bounded at 5000 ms, so that a gather that does not finish ends the loop and fails the
    // caller's check instead of running on.
    for (double waited = 0; b.bossState != BossCyber::kShieldSpin && waited < 5000;
         waited += gameClocks.frameStep)
      live(b, {15, 8}, gameClocks.frameStep);
    if (b.bossState == BossCyber::kShieldSpin) live(b, {15, 8}, 500);
    return b;
  }
  // Treats each arena unit as a shape without checking its type, so the arena must hold nothing
  // but shapes. -1 is the hp absorbShapes sets.
  void expectEveryShapeAbsorbed(const BossCyber& b) {
    for (const sUnit* u : arena->units)
      EXPECT_EQ(u->hp, -1) << static_cast<const BossCyberShape*>(u)->shapeKind;
    EXPECT_TRUE(b.crossPower);
    EXPECT_TRUE(b.trianglePower);
    EXPECT_TRUE(b.spherePower);
  }
  // Moves the spawned shapes into the arena, as the world update does.
  void adoptSpawned() {
    while (!pendingNewUnits.empty()) arena->units.push_back(pendingNewUnits.takeAt(0))->setup();
  }
  template <class U>
  void live(U& u, b2Vec2 target, double ms) {
    for (double t = 0; t < ms; t += gameClocks.frameStep) {
      gameClocks.gameClock += gameClocks.frameStep;
      if (u.drawable) u.drawable->update(gameClocks.gameClock);
      u.think(target.x, target.y, gameClocks.gameClock);
      for (sUnit* s : arena->units) s->think(target.x, target.y, gameClocks.gameClock);
      // Names are collected after each think, because a short tell animation could be gone by the
      // end of the run.
      seen.insert(name(u));
      // Physics comes last in the frame, so a velocity set by this frame's think moves the body
      // before the next one. The game clock counts milliseconds and Box2D seconds, hence the
      // division by 1000.
      physicsWorld->Step(static_cast<float>(gameClocks.frameStep / 1000), 8, 3);
    }
  }
};

TEST_F(CyberBossTest, ABossOnTwoBoxesThatAddsItsOwnSlot) {
  // A slot registered first shows that the boss takes the next number, 1, and does not simply
  // start at 0.
  BossCyber::registerShapeSlot(5, 5);
  BossCyber& b = cyber();
  EXPECT_EQ(b.kind, 164);
  EXPECT_EQ(b.unitRank, 3);
  EXPECT_EQ(b.maxHp, bossHealthAmount(30000, bossLevel()));
  EXPECT_EQ(b.lingerTime, 7000);
  ASSERT_EQ(BossCyber::shapeSlots.size(), 2u);
  EXPECT_EQ(b.currentSlot.index, 1);
  EXPECT_EQ(b.currentSlot.x, 15);
  int solids = 0, sensors = 0;
  for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
    EXPECT_EQ(fixtureKind(f), 1);
    if (!f->IsSensor() && fixtureMask(f) == 8 && fixtureGroup(f) == -6) ++solids;
    if (f->IsSensor() && fixtureMask(f) == 2) ++sensors;
  }
  EXPECT_EQ(solids, 1);
  EXPECT_EQ(sensors, 1);
  EXPECT_EQ(b.getDrops({}), std::vector<std::int32_t>{852});
  EXPECT_EQ(b.floatDrawable->currentAnimationName(), "floatfx");
  EXPECT_TRUE(b.startIntro());
  EXPECT_FALSE(b.startIntro());
  EXPECT_TRUE(soundQueued(552));
  EXPECT_FALSE(b.introFinished());
  double waited = 0;
  // Only the clock and the art advance here, without a think, so the intro has to end through its
  // animation names.
  while (!b.introFinished() && waited < 8000) {
    gameClocks.gameClock += gameClocks.frameStep;
    waited += gameClocks.frameStep;
    b.drawable->update(gameClocks.gameClock);
  }
  EXPECT_LT(waited, 8000);  // ended by the drawable's own chain
}

TEST_F(CyberBossTest, ShapesByArgumentAndTheirVolleys) {
  // Argument 7 is outside the three used elsewhere and still gives a triangle, with the same 15
  // bullets as argument 2.
  const struct {
    int argument, kind;
    const char* name;
    std::size_t bullets;
  } cases[] = {{0, 0, "cross", 60}, {1, 2, "sphere", 12}, {2, 1, "triangle", 15}, {7, 1, "triangle", 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BossCyberShape& s = shape(c.argument);
    EXPECT_EQ(s.kind, 166);
    EXPECT_EQ(s.shapeKind, c.kind);
    EXPECT_EQ(s.maxHp, bossHealthAmount(30000, bossDifficulty()));
    EXPECT_EQ(s.hp, s.maxHp);
    EXPECT_EQ(s.width, 2);
    EXPECT_EQ(name(s), std::string(c.name) + "idle");
    EXPECT_EQ(fixtureMask(s.body->GetFixtureList()), 10u);
    s.attackAt(20, 10);
    EXPECT_TRUE(s.attacking);
    EXPECT_TRUE(soundQueued(558));
    // Shots of earlier cases stay in the pending list, so the volley is what was added past this
    // size. Nothing is fired at 400 ms and all of it by 600.
    const std::size_t before = pendingEnemyShots.size();
    thinkFor(s, {20, 10}, 400);
    EXPECT_EQ(pendingEnemyShots.size(), before);
    thinkFor(s, {20, 10}, 200);
    const auto shots = shotsSince(before);
    ASSERT_EQ(shots.size(), c.bullets);
    std::set<int> speeds;
    for (const sBullet* b : shots) {
      EXPECT_EQ(b->kind, 219);
      speeds.insert(static_cast<int>(std::lround(b->velocity().Length())));
      if (c.kind == 0) {
        EXPECT_FALSE(b->stopOnDeath);  // the cross's bullets fly on
      }
    }
    const std::set<int> expected = c.kind == 2 ? std::set<int>{15} : std::set<int>{5, 15, 25};
    EXPECT_EQ(speeds, expected);
    EXPECT_TRUE(soundQueued(560));
    EXPECT_FALSE(s.attacking);
  }
}

TEST_F(CyberBossTest, AShapeWithoutADropLeavesNoPickup) { expectNoDropWhenMarked(shape(0)); }

TEST_F(CyberBossTest, AShapeGlidesToItsSlotAfterHalfASecond) {
  BossCyberShape& s = shape(0, 10, 10);
  s.moveTo({20, 10, 3, false});
  EXPECT_EQ(name(s), "crossmove");
  thinkFor(s, {0, 0}, 400);
  EXPECT_EQ(s.velocity(), b2Vec2(0, 0));
  double waited = 0;
  while (s.moving && waited < 3000) {
    thinkFor(s, {0, 0}, gameClocks.frameStep);
    // The glide is a body velocity, so physics has to step between the thinks for the shape to
    // advance.
    physicsWorld->Step(static_cast<float>(gameClocks.frameStep / 1000), 8, 3);
    waited += gameClocks.frameStep;
  }
  EXPECT_FALSE(s.moving);
  EXPECT_EQ(s.getPosition(), b2Vec2(20, 10));
  EXPECT_EQ(s.currentSlot.index, 3);
  EXPECT_EQ(name(s), "crossidle");
}

TEST_F(CyberBossTest, ItSpawnsThreeShapesThenMovesAndCommands) {
  // These take indexes 0 and 1, the slot below 2 and the boss's own place 3, which leaves three
  // free slots for four movers.
  for (const float x : {5.0f, 25.0f}) BossCyber::registerShapeSlot(x, 5);
  BossCyber::registerShapeSlot(15, 15);
  BossCyber& b = cyber(15, 5);
  // One think spawns the shapes, but they wait in pendingNewUnits; adoptSpawned has to move them
  // to the arena before the boss can find them in its room.
  live(b, {20, 5}, gameClocks.frameStep);
  ASSERT_EQ(pendingNewUnits.size(), 3u);
  std::set<int> kinds;
  for (sUnit* u : pendingNewUnits) kinds.insert(static_cast<BossCyberShape*>(u)->shapeKind);
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
  adoptSpawned();
  EXPECT_EQ(b.nextState, BossCyber::kMove);
  seen.clear();
  live(b, {20, 5}, 1100);
  EXPECT_TRUE(saw("movetellintro") || saw("movetell"));
  EXPECT_TRUE(b.moving);
  EXPECT_NE(b.targetSlot.index, b.currentSlot.index);
  // Three free slots: the boss takes one, the cross and the sphere the
  // others, and the triangle finds none.
  std::set<int> sent;
  for (sUnit* u : arena->units)
    if (static_cast<BossCyberShape*>(u)->moving) sent.insert(static_cast<BossCyberShape*>(u)->shapeKind);
  EXPECT_EQ(sent, (std::set<int>{BossCyberShape::kCross, BossCyberShape::kSphere}));
  live(b, {20, 5}, 3000);
  EXPECT_FALSE(b.moving);
  // The pick is random and the switch comes a think later, so the test accepts either a chosen
  // command or a move state already left behind.
  EXPECT_TRUE(b.nextState == 2 || b.nextState == 3 || b.nextState == 5 || b.bossState != 1);
}

TEST_F(CyberBossTest, WithNoFreeSlotItStaysInItsOwn) {
  BossCyber& b = cyber(15, 5);  // its own slot is the only one
  live(b, {20, 5}, gameClocks.frameStep);
  adoptSpawned();
  ASSERT_EQ(b.nextState, BossCyber::kMove);
  live(b, {20, 5}, 1100);
  // It still counts as moving while it waits out the command; the zero distance then makes it
  // arrive at once.
  ASSERT_TRUE(b.moving);
  EXPECT_EQ(b.targetSlot.index, b.currentSlot.index);
  live(b, {20, 5}, 3000);
  EXPECT_NEAR(b.x(), 15, 0.1f);
  EXPECT_NEAR(b.y(), 5, 0.5f);
}

TEST_F(CyberBossTest, TheChooserFollowsTheShapesAndThePowers) {
  const struct {
    const char* what;
    int from;
    bool shapes, cross, triangle;
    std::set<int> next;
  } cases[] = {
      {"shapes alive", 1, true, false, false, {2, 3, 5}},
      {"no shapes, no powers: it only moves", 1, false, false, false, {1}},
      {"no shapes, both powers", 1, false, true, true, {7, 9}},
      {"the gather leads to the spin", 3, true, false, false, {4}},
      {"an attack leads back to moving", 2, true, false, false, {1}},
      {"markers lead back to moving", 9, false, false, true, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    arena->units.clear();
    if (c.shapes) shape(0);
    BossCyber& b = cyber();
    b.crossPower = c.cross;
    b.trianglePower = c.triangle;
    std::set<int> seenNext;
    int repeats = 0, last = -1;
    for (int i = 0; i < 60; ++i) {
      b.bossState = c.from;
      b.chooseNextState();
      seenNext.insert(b.nextState);
      // lastChoice is written from the move state alone, so repeats are counted there only. With
      // no powers nextState is kMove each time, while the roll behind it still alternates.
      if (b.lastChoice == last && c.from == 1) ++repeats;
      last = b.lastChoice;
      EXPECT_TRUE(b.readyToSwitch);
    }
    EXPECT_EQ(seenNext, c.next);
    EXPECT_EQ(repeats, 0);  // never the same pick twice in a row
  }
}

TEST_F(CyberBossTest, At35PercentItAbsorbsTheLivingShapes) {
  const struct {
    const char* what;
    std::vector<int> alive;
    bool cross, triangle, sphere;
  } cases[] = {
      {"all three", {0, 1, 2}, true, true, true},
      {"the sphere only", {1}, false, false, true},
      {"none left", {}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    arena->units.clear();
    // At (15, 6) the shapes already stand on the recall's home point, one above the boss at (15,
    // 5).
    for (const int a : c.alive) shape(a, 15, 6);
    BossCyber& b = cyber(15, 5);
    b.bossState = BossCyber::kMove;
    b.hp = static_cast<std::int64_t>(0.36 * static_cast<double>(b.maxHp));
    live(b, {20, 5}, gameClocks.frameStep);
    EXPECT_FALSE(b.recallDone);
    // The cast truncates, so hp lands on the limit or just below it, and the comparison, which
    // includes equality, holds. With 0.36 it stays above.
    b.hp = static_cast<std::int64_t>(0.35 * static_cast<double>(b.maxHp));
    live(b, {20, 5}, 3000);
    EXPECT_TRUE(b.recallDone);
    EXPECT_FALSE(b.recalling);
    EXPECT_EQ(b.crossPower, c.cross);
    EXPECT_EQ(b.trianglePower, c.triangle);
    EXPECT_EQ(b.spherePower, c.sphere);
    for (sUnit* u : arena->units) EXPECT_EQ(u->hp, -1);
    int shields = 0;
    for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureKind(f) == 16 && fixtureMask(f) == 8) ++shields;
    // The ring fixture comes with the sphere alone, which also decides whether the centre follows
    // the boss or stays parked.
    EXPECT_EQ(shields, c.sphere ? 1 : 0);
    EXPECT_EQ(absorbShieldCentre.x, c.sphere ? b.x() : -9999);
  }
}

TEST_F(CyberBossTest, InTheWeeklyModesHealthFillShotsMadeInsideItsShieldCarryTheOwnerTag) {
  // Puts mode and stage back when the test ends, also after a failed assertion.
  const platform_testing::Restore kept(playMode.gameMode, currentLevel.levelStage);
  const struct {
    const char* what;
    bool sphere;
    int mode, stage;
    float dx;  // the shot's place beside the boss
    bool tagged;
  } cases[] = {
      {"inside the shield", true, kGameModeWeekly, 7, 4, true},
      {"outside it", true, kGameModeWeekly, 7, 9, false},
      {"without the shield", false, kGameModeWeekly, 7, 0, false},
      {"in the fight", true, kGameModeWeekly, 8, 0, false},
      {"in another mode", true, kGameModeDaily, 7, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BossCyber& b = cyber(15, 5);
    b.spherePower = c.sphere;
    live(b, {20, 5}, gameClocks.frameStep);  // its think places the shield's centre
    playMode.gameMode = c.mode;
    currentLevel.levelStage = c.stage;
    // The shooter stands dx beside the first boss; 4 falls inside the shield's area and 9 outside
    // it. Mode and stage are set before the shot is made, since the tag is checked straight after
    // construction.
    BossCyber& shooter = cyber(15 + c.dx, 5);
    const sBullet shot(physicsWorld, &shooter, 225, -1, 0, gameClocks.gameClock);
    EXPECT_EQ(shot.ownerTag, c.tagged);
    currentLevel.levelStage = 0;
    absorbShieldCentre.Set(-9999, -9999);
  }
}

// The recall mid-spin calls home the shapes it holds, also one the orbit has
// carried below the room's height band, and absorbs each once it is home.
TEST_F(CyberBossTest, TheRecallMidSpinAbsorbsAShapeTheOrbitCarriedLow) {
  BossCyber& b = spinningCyber();
  ASSERT_EQ(b.bossState, BossCyber::kShieldSpin);
  ASSERT_EQ(b.shapes.size(), 3u);
  BossCyberShape* low = b.shapes.front();
  low->setPositionXY(15, 1);  // under the room's floor band
  std::vector<sUnit*> listed;
  arena->collectUnitsOfKind(&listed, 166);
  // Confirms the setup: a plain refreshShapes would find two shapes here and forget the third.
  ASSERT_EQ(listed.size(), 2u) << "the room's query misses the low shape";
  b.hp = static_cast<std::int64_t>(0.35 * static_cast<double>(b.maxHp));
  live(b, {15, 8}, gameClocks.frameStep);
  ASSERT_TRUE(b.recalling);
  EXPECT_TRUE(low->moving);
  EXPECT_EQ(low->targetSlot.index, 999);
  live(b, {15, 8}, 3000);
  EXPECT_FALSE(b.recalling);
  expectEveryShapeAbsorbed(b);
}

// A shape whose gather point is below home, left far under the room's height
// band when the recall comes, climbs back through it: the recall waits for it
// while the others are already home, and absorbs it once it arrives.
TEST_F(CyberBossTest, TheRecallWaitsForAShapeClimbingBackFromBelowTheBand) {
  // These two have gather points below home. The cross gathers 6 above the boss while home is 1
  // above, so it would come down instead of climbing.
  for (const int kind : {BossCyberShape::kTriangle, BossCyberShape::kSphere}) {
    SCOPED_TRACE(kind);
    BossCyber& b = spinningCyber();
    ASSERT_EQ(b.bossState, BossCyber::kShieldSpin);
    const auto held = std::find_if(b.shapes.begin(), b.shapes.end(),
                                   [&](const BossCyberShape* s) { return s->shapeKind == kind; });
    ASSERT_NE(held, b.shapes.end());
    BossCyberShape* low = *held;
    // On its glide line home, 19 under it: it arrives by climbing, not at once.
    const b2Vec2 home = b.getPosition() + b2Vec2(0, 1);
    b2Vec2 way = home - b2Vec2(low->currentSlot.x, low->currentSlot.y);
    ASSERT_GT(way.y, 0) << "its gather point lies below home";
    way.Normalize();
    // The factor makes start.y equal -10 however the line slants: with home.y at 9, start lies 19
    // lower. The shape is still under way when the others have arrived.
    const b2Vec2 start = home - (home.y + 10) / way.y * way;
    low->setPositionXY(start.x, start.y);
    b.hp = static_cast<std::int64_t>(0.35 * static_cast<double>(b.maxHp));
    live(b, {15, 8}, gameClocks.frameStep);
    ASSERT_TRUE(b.recalling);
    ASSERT_TRUE(low->moving);
    // The others are home once their wait is over; the low one is not.
    live(b, {15, 8}, 600);
    for (const sUnit* u : arena->units) {
      const auto* s = static_cast<const BossCyberShape*>(u);
      if (s != low) {
        EXPECT_FALSE(s->moving) << s->shapeKind;
      }
    }
    EXPECT_TRUE(low->moving);
    EXPECT_TRUE(b.recalling);
    EXPECT_GT(low->hp, 0);
    live(b, {15, 8}, 3000);
    EXPECT_FALSE(b.recalling);
    EXPECT_FALSE(low->moving);
    EXPECT_NEAR(low->y(), home.y, 1e-3);
    expectEveryShapeAbsorbed(b);
  }
}

// A held shape freed in the spin and another unit made at its address, of
// another kind or a new shape, is not taken for the one the gather held: it
// is dropped and left where it stands.
TEST_F(CyberBossTest, AUnitMadeWhereAHeldShapeStoodIsNotTakenForIt) {
  for (const bool newShape : {false, true}) {
    SCOPED_TRACE(newShape ? "a new shape" : "a unit of another kind");
    BossCyber& b = spinningCyber();
    ASSERT_EQ(b.bossState, BossCyber::kShieldSpin);
    ASSERT_EQ(b.shapes.size(), 3u);
    // The cross is freed and another unit is made in the very storage it had,
    // standing in the room's list where the cross was.
    const auto listed = std::find_if(arena->units.begin(), arena->units.end(), [](const sUnit* u) {
      return static_cast<const BossCyberShape*>(u)->shapeKind == BossCyberShape::kCross;
    });
    ASSERT_NE(listed, arena->units.end());
    auto* cross = static_cast<BossCyberShape*>(*listed);
    const auto at = listed - arena->units.begin();
    // Taken out and released, so that the destructor can run without the storage being given back;
    // the next object needs exactly this address.
    void* storage = arena->units.take(cross).release();
    cross->~BossCyberShape();
    // The two cases reach different tests in dropLostShapes: the new shape has the right kind and
    // differs by madeNumber, the other unit already differs by kind.
    sUnit* planted = newShape ? static_cast<sUnit*>(new (storage) BossCyberShape(166, 5, 10, 0, 0, {0}))
                              : new (storage) PlacedUnit(48, 5, 10, 2, 2, {});
    // The list shows the planted unit where the shape was; the test frees it.
    arena->units.insert(arena->units.begin() + at, std::unique_ptr<sUnit>(planted));
    // The list must let go of the unit before it is destroyed by hand, or it would delete it a
    // second time. The storage came from an ordinary new and is returned last.
    const platform_testing::AtScopeEnd freeIt([&] {
      static_cast<void>(arena->units.take(planted).release());
      planted->~sUnit();
      ::operator delete(storage);
    });
    // With a different address a check by pointer alone would pass too, and the test would prove
    // nothing.
    ASSERT_EQ(static_cast<void*>(planted), storage);
    live(b, {15, 8}, 200);
    EXPECT_EQ(b.shapes.size(), 2u);
    EXPECT_EQ(std::count(b.shapes.begin(), b.shapes.end(), storage), 0);
    EXPECT_NEAR(planted->x(), 5, 1e-3);
    EXPECT_NEAR(planted->y(), 10, 1e-3);
    for (const BossCyberShape* s : b.shapes) {
      EXPECT_TRUE(s->orbiting) << s->shapeKind;
      EXPECT_NEAR(b2Distance(s->getPosition(), b.getPosition() + b2Vec2(0, 1)), 5, 1e-3) << s->shapeKind;
    }
  }
}

// A shape killed in the shield's spin and removed after its corpse time is
// left alone: the others orbit on and are stopped at the spin's end.
TEST_F(CyberBossTest, AShapeRemovedInTheSpinIsLeftOutOfItAndTheOthersStop) {
  for (const int a : {0, 1, 2}) shape(a, 15, 6);
  BossCyber& b = cyber(15, 8);
  b.bossState = BossCyber::kShieldGather;
  b.readyToSwitch = false;
  b.stateClock = gameClocks.gameClock - 1001;  // its command is due
  for (double waited = 0; b.bossState != BossCyber::kShieldSpin && waited < 5000;
       waited += gameClocks.frameStep)
    live(b, {15, 8}, gameClocks.frameStep);
  ASSERT_EQ(b.bossState, BossCyber::kShieldSpin);
  ASSERT_EQ(b.shapes.size(), 3u);
  live(b, {15, 8}, 500);
  // The world frees a dead unit once its corpse time is over.
  const auto cross = std::find_if(arena->units.begin(), arena->units.end(), [](const sUnit* u) {
    return static_cast<const BossCyberShape*>(u)->shapeKind == BossCyberShape::kCross;
  });
  ASSERT_NE(cross, arena->units.end());
  // Frees the shape at once, while the boss goes on holding its pointer until its next think.
  arena->units.erase(cross);
  live(b, {15, 8}, 1000);
  EXPECT_EQ(b.shapes.size(), 2u);
  for (const sUnit* u : arena->units) {
    const auto* s = static_cast<const BossCyberShape*>(u);
    EXPECT_TRUE(s->orbiting) << s->shapeKind;
    EXPECT_NEAR(b2Distance(s->getPosition(), b.getPosition() + b2Vec2(0, 1)), 5, 1e-3) << s->shapeKind;
  }
  // 500, 1000 and 5000 ms add up to 6500, past the spin's 6000, so stopOrbit has run by now.
  live(b, {15, 8}, 5000);
  EXPECT_NE(b.bossState, BossCyber::kShieldSpin);
  for (const sUnit* u : arena->units) EXPECT_FALSE(static_cast<const BossCyberShape*>(u)->orbiting);
}

TEST_F(CyberBossTest, ATeleportsSecondSoundIsDueASecondLaterOnTheRealClock) {
  shape(0, 15, 6);
  BossCyber& b = cyber(15, 5);
  b.bossState = BossCyber::kMove;
  const double kept = gameClocks.realClock;
  const platform_testing::AtScopeEnd cleanUp([&] { gameClocks.realClock = kept; });
  gameClocks.realClock = 500;  // the real clock runs apart from the game's
  b.hp = static_cast<std::int64_t>(0.35 * static_cast<double>(b.maxHp));
  live(b, {20, 5}, gameClocks.frameStep);  // the recall sends the shape home with a teleport
  ASSERT_TRUE(b.recallDone);
  const auto& delayed = SoundSystem::delayed();
  const auto second = std::find_if(delayed.begin(), delayed.end(),
                                   [](const DelayedSoundRequest& d) { return d.request.index == 554; });
  ASSERT_NE(second, delayed.end());
  // The real clock was set to 500, so the sound is due at 500 + 1000 = 1500, however far the game
  // clock has run.
  EXPECT_DOUBLE_EQ(second->dueTime, 1500);
  EXPECT_TRUE(second->request.positional);
}

TEST_F(CyberBossTest, MarkersFireTwoToFourSecondsAfterTheCommand) {
  // Six slots away from the boss, at x 5, 9 and so on to 25, so that five markers find places with
  // one to spare. The second case's boss adds a slot in the same place as the first boss's, which
  // freeSlots leaves out by its coordinates.
  for (int i = 0; i < 6; ++i) BossCyber::registerShapeSlot(5.0f + 4.0f * static_cast<float>(i), 18);
  const struct {
    int state;
    // Four fans of five for a cross marker, one fan of five for a triangle.
    std::size_t perMarker;
  } cases[] = {{BossCyber::kCrossMarkers, 20}, {BossCyber::kTriangleMarkers, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    BossCyber& b = cyber(15, 5);
    b.bossState = c.state;
    b.stateClock = gameClocks.gameClock;
    b.readyToSwitch = false;
    const double start = gameClocks.gameClock;
    const std::size_t before = pendingEnemyShots.size();
    live(b, {20, 5}, gameClocks.frameStep);
    ASSERT_EQ(b.markers.size(), 5u);
    std::vector<double> fired;
    std::size_t count = before;
    while (!b.markers.empty() && gameClocks.gameClock < start + 5000) {
      live(b, {20, 5}, gameClocks.frameStep);
      if (pendingEnemyShots.size() != count) {
        EXPECT_EQ(pendingEnemyShots.size() - count, c.perMarker);
        fired.push_back(gameClocks.gameClock - start);
        count = pendingEnemyShots.size();
      }
    }
    ASSERT_EQ(fired.size(), 5u);
    // n runs from 0 to 4, so the markers go off at 2000, 2500, 3000, 3500 and 4000 ms; the 40 ms
    // leave room for whole frames.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(fired[i], 2000 + 500.0 * static_cast<double>(i), 40);
    for (const sBullet* s : shotsSince(before)) {
      EXPECT_EQ(s->kind, 219);
      if (c.state == BossCyber::kCrossMarkers) {
        EXPECT_FALSE(s->stopOnDeath);  // the cross's fly on
      }
    }
  }
}

TEST_F(CyberBossTest, ItsDeathDropsTheMarkersAndBreaksTheShield) {
  BossCyber& b = cyber();
  b.spherePower = true;
  b.markers.push_back({1, 1, 0, gameClocks.gameClock, nullptr});
  b.beginDeath();
  EXPECT_EQ(name(b), "deathintro");
  // stopSound, not beginDeath, clears the markers and stamps the break time.
  b.stopSound();
  EXPECT_TRUE(b.markers.empty());
  EXPECT_EQ(b.shieldBreakTime, gameClocks.gameClock);
}

TEST_F(CyberBossTest, TheCommonSyncLineRoundTrips) {
  BossCyber& host = cyber(12, 5);
  BossCyber& peer = cyber(3, 5);
  host.facing = 3.14159265f;
  const std::string line = host.writeSync();
  EXPECT_EQ(line.rfind("pse " + std::to_string(host.unitNumber) + " 12.0000 ", 0), 0u) << line;
  // The search starts after the four characters of "pse ", finds the blank behind the unit number
  // and keeps what follows: "pse 7 12.0000 ..." becomes "12.0000 ...", which is where readSync
  // begins.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.facing, host.facing);
}

TEST_F(CyberBossTest, AShortSyncLineReadsAbsentFieldsAsZeroAndNothingPastItsEnd) {
  BossCyber& peer = cyber(3, 5);
  // Set to something other than zero, so that a field left untouched would show.
  peer.facing = 3.14159265f;
  peer.angle = 30;
  peer.syncFlagA = peer.syncFlagB = true;
  std::string line = "12";
  const std::size_t end = line.size();
  line.push_back('\0');
  // Plausible fields placed behind the terminator: a reader that ran past the end would pick up 5
  // for y and the later values instead of zeros.
  line += " 5 1 0 5 45.0 1 1";
  char* cursor = line.data();
  peer.readSync(&cursor);
  EXPECT_LE(cursor, line.data() + end);
  EXPECT_EQ(peer.facing, 0);
  EXPECT_EQ(peer.angle, 0);
  EXPECT_FALSE(peer.syncFlagA);
  EXPECT_FALSE(peer.syncFlagB);
  ASSERT_FALSE(peer.trail.empty());
  EXPECT_NEAR(peer.trail.front().x, 12, 1e-3);
  EXPECT_NEAR(peer.trail.front().y, 0, 1e-3);  // the absent y reads as 0
}

TEST_F(CyberBossTest, AShapesSyncLineRoundTrips) {
  BossCyberShape& host = shape(1, 12, 5);
  BossCyberShape& peer = shape(1, 3, 5);
  host.facing = 3.14159265f;
  const std::string line = host.writeSync();
  EXPECT_EQ(line.rfind("pse " + std::to_string(host.unitNumber) + " 12.0000 ", 0), 0u) << line;
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.facing, host.facing);
  ASSERT_FALSE(peer.trail.empty());
  EXPECT_NEAR(peer.trail.front().x, 12, 1e-3);  // the peer follows it there
}

}  // namespace

namespace {
TEST_F(CyberBossTest, TheShieldNeverFlashesAndTheFlashEndsBeforeTheMarkers) {
  render_testing::RenderFolder render;
  RenderContext& rc = render.testPlatform().useContext();
  BossCyber& b = cyber();
  b.introState = 2;
  b.spherePower = true;
  b.shieldGainTime = gameClocks.gameClock - 1000;
  // The boss owns these after the resets below; the raw pointers are kept to read what each one
  // saw and stay valid while the boss keeps its drawables.
  auto* shield = new FlashSeer();
  auto* body = new FlashSeer();
  auto* marker = new FlashSeer();
  b.shieldDrawable.reset(shield);
  b.drawable.reset(body);
  CyberMarker m;
  m.fireTime = gameClocks.gameClock + 5000;
  m.drawable.reset(marker);
  b.markers.push_back(std::move(m));
  b.flashUntil = gameClocks.gameClock + 100;  // hit just now
  // 0.7 is a mark set by the test: the body must see it, the shield must see 0, and it must be
  // back once draw returns.
  const float flash[2] = {0.7f, 1.0f};
  rc.setFloatArray("EnemyFlash", flash, 2);
  drawPassState.flashActive = 1;
  b.draw(gameClocks.gameClock, 1);
  drawPassState.flashActive = 0;
  EXPECT_FLOAT_EQ(shield->seen[0], 0.0f);
  EXPECT_FLOAT_EQ(body->seen[0], 0.7f);
  EXPECT_EQ(body->shift, 11);  // the grey of the hit flash
  EXPECT_EQ(marker->shift, 0);
  float after[2] = {-1, -1};
  ASSERT_TRUE(rc.getFloatArray("EnemyFlash", after, 2));
  EXPECT_FLOAT_EQ(after[0], 0.7f);
  EXPECT_FALSE(drawState.tintOn);
}
}  // namespace
