/*
 * Runs the room passes against one room registered in the grid and checks the state they leave
 * behind. Frames are imitated by setting the room's stepped flag and running the activity update,
 * and leaves are counted from the log. The other tests call a pass directly on hand-built units
 * and objects, whose fields are first set away from their reset values so that a change shows. The
 * clock, the physics world, the room grid and the carry lists are globals shared with the passes,
 * so each is put back or emptied afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/test_support.h"
#include "game/enemies/enemy_services.h"
#include "game/enemies/fallspike.h"
#include "game/enemies/gorilla.h"
#include "game/enemies/lakitu.h"
#include "game/enemies/placed_units.h"
#include "game/enemies/recording_drawable.h"
#include "game/enemies/shopkeep.h"
#include "game/enemies/thrower.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/levelgen/test_support.h"
#include "game/objects/blocks.h"
#include "game/objects/object_services.h"
#include "game/objects/platforms.h"
#include "game/objects/room_objects.h"
#include "game/render/draw_state.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {

class LeavingRooms : public ::testing::Test {
 protected:
  void SetUp() override {
    room = new Room();
    room->column = 3, room->row = -2, room->width = 2, room->height = 1;
    roomGrid.own({3, -2, 2, 1, room});
    // Tests look for this exact value where a pass stamps the time, as in lastLandTime,
    // disappearStart and lastBubbleDraw.
    gameClocks.gameClock = 4000;
  }
  void TearDown() override { roomGrid.clear(); }
  int leaves() {
    int n = 0;
    // Compares the whole line, so the four numbers must match the column, row, width and height
    // given in SetUp.
    for (const std::string& l : level.log.lines()) n += l == "LeaveRoom START 3 -2 2 1";
    return n;
  }
  // One frame of the world update: the room stepped or not.
  void frame(bool stepped) {
    // Set anew each frame because updateRoomActivity clears the flag at the end of its pass.
    room->inBlock = stepped;
    updateRoomActivity();
  }
  // Built before SetUp runs, so it sees the clock as it was before 4000 is written.
  platform_testing::Restore<double> clock_{gameClocks.gameClock};
  zarn::testing::LevelFolder level;
  Room* room = nullptr;
};

TEST_F(LeavingRooms, ARoomIsLeftOnceInTheFirstFrameItIsNotStepped) {
  frame(true);
  frame(true);
  EXPECT_TRUE(room->active);
  EXPECT_EQ(leaves(), 0);
  frame(false);
  EXPECT_FALSE(room->active);
  EXPECT_EQ(leaves(), 1);
  EXPECT_TRUE(level.log.contains("LeaveRoom END 3 -2 2 1"));
  // The room is already inactive here, so neither branch of the update runs and the count stays at
  // 1.
  frame(false);
  EXPECT_EQ(leaves(), 1);
  EXPECT_FALSE(room->inBlock);
}

TEST_F(LeavingRooms, UnitsAreParkedAndObjectsGoBackToTheirStarts) {
  auto* spike = new Fallspike(5, 5, 1, 1, 0.1f, 0, 0);
  // An inactive unit would be skipped anyway; being active, the spike is passed over for its kind
  // alone.
  spike->active = true;
  spike->falling = true;
  spike->restored = true;
  auto* gorilla = new Gorilla(nullptr, 10, 5, 4, 4, 0.1f, 0x8000, 0);
  gorilla->telling = true;
  gorilla->state = gorilla->nextState = 2;
  auto* dead = new Gorilla(nullptr, 12, 5, 4, 4, 0.1f, 0x8000, 0);
  dead->dead = true;
  zarn::testing::ownAll(room->units, spike, gorilla, dead);
  SpawnEntry e;
  e.outline = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  b2World world(b2Vec2(0, 0));
  b2World* const savedWorld = physicsWorld;
  // Declared after the world and before the objects: at scope end the objects go first, then the
  // pointer is put back, and the local world is destroyed last.
  const platform_testing::AtScopeEnd cleanUp([&] { physicsWorld = savedWorld; });
  physicsWorld = &world;
  LinearPlatform platform(0, e);
  platform.body->SetTransform(b2Vec2(3, 0), 0);
  platform.body->SetLinearVelocity(b2Vec2(2, 0));
  platform.started = true;
  platform.state = 1;
  platform.cycleStart = 900;
  SpawnEntry track = e;
  track.value = 2;  // its start node
  TrackPlat rider(1, false, track);
  rider.node = 5;
  rider.started = true;
  rider.body->SetTransform(b2Vec2(7, 7), 0);
  SpawnEntry third = e;
  third.param = 2;
  // Both blocks get the same reset but end differently: the first asks to appear at its home,
  // while the solid one with param 2 asks to disappear, stamped with the clock.
  FaithBlock shown(0, e), fadingOut(0, third);
  shown.appearRequested = false;
  shown.motionOrigin = 30;
  ASSERT_TRUE(shown.body);
  shown.body->SetTransform(b2Vec2(40, 40), 0.5f);
  fadingOut.solid = true;
  // List numbers count from 1: 5 is objects[4] and 1 is objects[0], the two lists LeaveRoom walks.
  room->addObject(&platform, 5);
  room->addObject(&rider, 1);
  room->addObject(&shown, 1);
  room->addObject(&fadingOut, 1);
  LeaveRoom(room);
  // The objects are locals of this test, so the room must drop their pointers before they go out
  // of scope.
  room->objects[0].clear();
  room->objects[4].clear();

  EXPECT_TRUE(spike->restored);  // a spike is not parked: it falls on
  EXPECT_TRUE(spike->falling);
  EXPECT_FLOAT_EQ(gorilla->lastLandTime, 4000);
  EXPECT_EQ(gorilla->state, 1);
  EXPECT_EQ(gorilla->nextState, 1);
  EXPECT_EQ(gorilla->lastSurface, 1);
  EXPECT_FALSE(gorilla->telling);
  // Zero only when both bits, 0x800 and 0x010, are gone from the mask.
  EXPECT_EQ(gorilla->bodyFixtureDef.filter.maskBits & 0x810, 0);  // parked on the floor: its body dropped
  EXPECT_FALSE(gorilla->dead);             // no drawable: its state waits, it does not die
  EXPECT_FLOAT_EQ(dead->lastLandTime, 0);  // a dead unit is not parked
  EXPECT_EQ(platform.body->GetPosition(), b2Vec2(0, 0));
  EXPECT_EQ(platform.body->GetLinearVelocity(), b2Vec2(0, 0));
  EXPECT_FALSE(platform.started);
  EXPECT_EQ(platform.state, 4);
  EXPECT_EQ(platform.cycleStart, 0);
  EXPECT_EQ(rider.node, 2);
  EXPECT_FALSE(rider.started);
  EXPECT_EQ(rider.body->GetPosition(), rider.startPosition);
  EXPECT_EQ(shown.motionOrigin, 0);
  EXPECT_TRUE(shown.appearRequested);
  ASSERT_TRUE(shown.body);
  EXPECT_EQ(shown.body->GetPosition(), shown.home);
  EXPECT_TRUE(fadingOut.disappearRequested);
  EXPECT_DOUBLE_EQ(fadingOut.disappearStart, 4000);
}

TEST_F(LeavingRooms, LakitusHaveTheirOwnPassAndShopkeepersTheirOverlays) {
  auto* lakitu = new Lakitu(10, 5, 3, 3, 0.1f, 0, false);
  auto* other = new Gorilla(nullptr, 12, 5, 4, 4, 0.1f, 0x8000, 0);
  auto* shop = new Shopkeep(14, 5, 2, 2, 0.1f, 7);
  // drawShopkeepers tests the kind range before it casts, so the class alone would not get the
  // bubble drawn.
  shop->kind = 209;
  zarn::testing::ownAll(room->units, other, lakitu, shop);
  lakitu->visible = true;
  // The flag has to start true, or finding it false after the pass would not show that a draw
  // flipped it.
  ASSERT_TRUE(lakitu->drawRailNext);
  room->drawLakitus();
  EXPECT_FALSE(lakitu->drawRailNext);  // drawn once more: its next draw is the other half
  EXPECT_EQ(drawPassState.drawPhase, 0);
  room->drawShopkeepers();
  EXPECT_DOUBLE_EQ(shop->lastBubbleDraw, 4000);
}

// Each frame the rail is drawn by the Lakitus' own pass and the body by the
// unit pass after it, also when the body is culled from the unit pass while
// the rail crosses the view.
TEST_F(LeavingRooms, EveryFrameDrawsALakitusRailOnceAndItsBodyWhenInView) {
  const platform_testing::Restore<float, float, ViewBox, int, int> kept{
      lakituRailStart, lakituRailEnd, cameraState.viewBoxes[0], cameraState.viewBoxCount,
      cameraState.cameraViewMode};
  // The rail's length sets the tile count expected below: 90 - 5 = 85.
  lakituRailStart = 5, lakituRailEnd = 90;
  cameraState.viewBoxCount = 1;
  cameraState.cameraViewMode = 0;
  const struct {
    const char* name;
    // In the second case the view spans x from 60 to 100: the body at 10 is outside, while the
    // rail, ending at 90, still reaches in.
    ViewBox view;  // top, left, bottom, right
    int bodies;    // body draws per frame
  } cases[] = {
      {"the body in view", {20, -10, -10, 30}, 1},
      {"the body 50 left of the view, the rail across it", {20, 60, -10, 100}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cameraState.viewBoxes[0] = c.view;
    auto* lakitu = new Lakitu(10, 5, 3, 3, 0.1f, 0, false);
    // Drops the previous case's Lakitu, which would otherwise be drawn along with the new one.
    room->units.clear();
    zarn::testing::ownAll(room->units, lakitu);
    lakitu->visible = true;
    auto rail = std::make_unique<enemy_testing::RecordingDrawable>();
    auto body = std::make_unique<enemy_testing::RecordingDrawable>();
    // Taken before the moves below, which leave both unique_ptrs empty.
    enemy_testing::RecordingDrawable *railArt = rail.get(), *bodyArt = body.get();
    lakitu->tileDrawable = std::move(rail);
    lakitu->drawable = std::move(body);
    // One frame could not reveal a rail drawn every other frame; repeated frames do.
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(frame);
      railArt->draws = bodyArt->draws = 0;
      // In the order of the frame's unit step.
      room->drawLakitus();
      // Must follow drawLakitus, whose draw leaves drawRailNext false, so that this pass draws the
      // body.
      room->drawUnits(false, false);
      EXPECT_EQ(railArt->draws, 85);  // one tile per whole unit of the rail
      EXPECT_EQ(bodyArt->draws, c.bodies);
    }
  }
}

TEST_F(LeavingRooms, AfterLoadingThrowersAimSpikesKeepHomeAndRidersJoinTheirPlatforms) {
  auto* thrower = new Thrower(10, 5, 1, 1, 0.1f, 0, 2, 0, 0, 0);
  auto* spike = new Fallspike(20, 8, 1, 1, 0.1f, 0, 0);
  spike->setPosition(b2Vec2(22, 8));  // moved after it was made: the load takes its home again
  zarn::testing::ownAll(room->units, thrower, spike);
  // Finds the units through roomGrid. The thrower's target drops from y 5 to 5 - 15 = -10, and the
  // spike's home from 8 to 8 - 15 = -7.
  linkUnitsAfterLoad();
  EXPECT_EQ(thrower->target, b2Vec2(10, -10));  // 15 down, no wall on the way
  EXPECT_EQ(spike->home, b2Vec2(22, -7));       // 15 below it

  b2World world(b2Vec2(0, 0));
  b2World* const savedWorld = physicsWorld;
  // Also runs when an ASSERT ends the test early, so the room keeps no pointers to local platforms
  // and physicsWorld none to the local world.
  const platform_testing::AtScopeEnd cleanUp([&] {
    carryLists[1].clear();
    room->objects[0].clear();
    physicsWorld = savedWorld;
  });
  physicsWorld = &world;
  carryLists[1].clear();
  PendulumPlatform pendulum(1, zarn::testing::objectEntry(363, 40, 5));
  room->addObject(&pendulum, 1);
  const b2Vec2 at = pendulum.getPosition();
  // Both units are level with the pendulum, so the distance is the x offset: 1.5 is under the
  // limit of 2 and joins, 2.5 does not.
  auto* near = new PlacedUnit(105, at.x + 1.5f, at.y, 1, 1, {});
  auto* far = new PlacedUnit(97, at.x + 2.5f, at.y, 1, 1, {});
  room->units.push_back(std::unique_ptr<sUnit>(near));
  room->units.push_back(std::unique_ptr<sUnit>(far));
  attachRidersAfterLoad();
  ASSERT_EQ(carryLists[1].size(), 1u);
  EXPECT_EQ(carryLists[1][0].riderId, near->unitNumber);
  EXPECT_EQ(carryLists[1][0].platformId, pendulum.platformId);
  // A launcher listed before the pendulum takes the rider near both.
  carryLists[1].clear();
  // Where a launcher stands from its entry's corner, to put one on the pendulum.
  const b2Vec2 offset = WindLauncher(1, zarn::testing::objectEntry(357, 0, 0)).getPosition();
  // An entry at 0, 0 puts the launcher at offset, so a corner at the pendulum's position minus
  // offset lands it on the pendulum.
  WindLauncher launcher(1, zarn::testing::objectEntry(357, at.x - offset.x, at.y - offset.y));
  EXPECT_EQ(launcher.kind, 124);
  EXPECT_LT((launcher.getPosition() - near->getPosition()).Length(), 2);
  // Goes in front because the first carrier within reach wins.
  room->objects[0].insert(room->objects[0].begin(), &launcher);
  attachRidersAfterLoad();
  // Still one entry: the search breaks at the launcher, so the pendulum gets no event for the same
  // rider.
  ASSERT_EQ(carryLists[1].size(), 1u);
  EXPECT_EQ(carryLists[1][0].platformId, launcher.platformId);
}

}  // namespace
