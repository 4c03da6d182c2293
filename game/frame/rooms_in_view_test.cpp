// The rooms a frame draws: around the players that count and the camera,
// each once, by column and from the top row down.
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/core/camera.h"
#include "game/frame/render_frame.h"
#include "game/frame/world_update.h"
#include "game/hud/hud_services.h"
#include "game/hud/scene_script.h"
#include "game/level/level_services.h"
#include "game/net/net_session.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {

class RoomsInView : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [x, y, kind, chunk] : {std::tuple{0, 0, 0, 1},
                                            {0, 1, 0, 1},
                                            {3, 0, 0, 1},
                                            {8, 0, 0, 393},
                                            {10, 0, 3, 408},
                                            {0, 2, 0, 1},
                                            {-50, -10, 0, 1}}) {
      auto* room = new Room();
      room->column = x, room->row = y, room->kind = kind, room->chunkId = chunk;
      registerRoom(x, y, 1, 1, room, true);
      rooms.push_back(room);
    }
    cameraState.cameraBase = b2Vec2(15, 12);  // cell (0, 0)
    // A frame of an earlier test in the wide room leaves the rows widened.
    worldPass.wideBlockLeft = worldPass.wideBlockRight = false;
    // Each case plays alone, outside a scene, unless it says otherwise.
    netSession.role = 0;
    sceneScript.sceneActive = false;
    sceneScript.sceneLoadMode = 0;
  }
  void TearDown() override {
    players.clear();
    roomGrid.clear();
  }
  // A player standing in the cell's middle, belonging to the room.
  sPlayer* player(int column, int row, Room* room) {
    auto* p = new sPlayer(&world, static_cast<float>(column) * 30 + 15, static_cast<float>(row) * 24 + 12,
                          0.1f, 1, -1, 0);
    p->room = room;
    players.push_back(std::unique_ptr<sPlayer>(p));
    return p;
  }
  b2World world{b2Vec2(0, 0)};
  std::vector<Room*>
      rooms;  // (0, 0), (0, 1), (3, 0), the wide room (8, 0), the shop (10, 0), (0, 2), the scene room
  // The camera, the role, the widened rows and the scene, as the test found them.
  platform_testing::Restore<b2Vec2, int, bool, bool, bool, std::int32_t> kept_{
      cameraState.cameraBase,   netSession.role,         worldPass.wideBlockLeft,
      worldPass.wideBlockRight, sceneScript.sceneActive, sceneScript.sceneLoadMode};
};

TEST_F(RoomsInView, ThePlayersThatCountAndTheCameraSpanTheRooms) {
  Room *a = rooms[0], *above = rooms[1], *b = rooms[2], *wide = rooms[3], *shop = rooms[4];
  // The camera alone: two columns either side, a row above and below.
  EXPECT_EQ(roomsInView(), (std::vector<Room*>{above, a}));
  player(3, 0, b);
  EXPECT_EQ(roomsInView(), (std::vector<Room*>{above, a, b}));
  // A player in a side room does not count, unless it stands outside its
  // room, has none, or is a co-op client's first player in that kind of room.
  players.front()->room = shop;
  players.front()->setPositionXY(10 * 30 + 15, 12);
  EXPECT_EQ(roomsInView(), (std::vector<Room*>{above, a}));
  netSession.role = 2;
  EXPECT_EQ(roomsInView(), (std::vector<Room*>{above, a, b, wide, shop}));
  netSession.role = 0;
  players.front()->room = a;  // at the shop's cell, outside its own room
  EXPECT_EQ(roomsInView(), (std::vector<Room*>{above, a, b, wide, shop}));
  players.front()->room = nullptr;
  EXPECT_EQ(roomsInView(), (std::vector<Room*>{above, a, b, wide, shop}));
  EXPECT_FALSE(worldPass.wideBlockLeft);

  // A player in the wide room widens the rows for good.
  players.front()->room = wide;
  players.front()->setPositionXY(8 * 30 + 15, 12);
  const auto widened = roomsInView();
  EXPECT_TRUE(worldPass.wideBlockLeft && worldPass.wideBlockRight);
  EXPECT_EQ(widened.front(), rooms[5]);  // the room at (0, 2) is two rows above
  players.front()->room = a;
  players.front()->setPositionXY(15, 12);
  EXPECT_EQ(roomsInView().front(), rooms[5]);

  // While a scene plays in the scene room, that room is drawn too.
  sceneScript.sceneActive = true;
  sceneScript.sceneLoadMode = 1;
  EXPECT_EQ(roomsInView().back(), rooms[6]);
}

// A player's copy far off, or at a point that is no number (a peer's line
// can put it there), widens the walk only as far as the grid's rooms reach.
TEST_F(RoomsInView, APlayerFarOffWalksOnlyTheGridsRooms) {
  Room *a = rooms[0], *above = rooms[1], *b = rooms[2], *wide = rooms[3], *shop = rooms[4];
  sPlayer* far = player(0, 0, nullptr);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float x, y;
    std::vector<Room*> expected;
  };
  for (const Case& c :
       {Case{1e30f, -1e30f, {above, a, b, wide, shop}}, Case{-1e30f, 1e30f, {rooms[5], above, a}},
        Case{60.0f, -3.4e8f, {above, a, b}}, Case{nan, nan, {above, a}},
        Case{std::numeric_limits<float>::infinity(), 12.0f, {above, a}}}) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    far->setPositionXY(c.x, c.y);
    EXPECT_EQ(roomsInView(), c.expected);
  }
}

}  // namespace
