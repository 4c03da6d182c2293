// The camera over rooms built from chunk files the way a level builds them:
// a chunk's camera zone frames the view while the player stands in it, and a
// room-centre marker fits an arena's view to its point and width.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/camera.h"
#include "game/frame/chunk_room_harness.h"
#include "game/level/room_kinds.h"

namespace {

constexpr float kBaseZoom = 27.159903f;

class CameraRoom : public zarn::testing::ChunkRoom {
 protected:
  // The world update and the camera's step, as each rendered frame runs them.
  void cameraFrames(int n) {
    for (int i = 0; i < n; ++i) {
      gameClocks.gameClock += gameClocks.frameStep;
      updateWorld();
      camera.update(gameClocks.frameStep, worldLists.players, levelRoomState.firstRoom);
    }
  }
  // A player that the view cuts to at once, standing on the floor at x.
  void playerAt(float x) {
    cameraState.snapFlag = true;
    if (!player)
      player = addPlayer(x, 2);
    else
      player->setPositionXY(x, 2);
  }
  sPlayer* player = nullptr;
};

// A two-cell chunk (60 x 24 units) with a camera zone over most of it: its
// box is 40 tiles wide and 10 high, its left edge at tile 18, and 2 tiles of
// margin.
std::string zonedChunk() {
  std::string chunk = zarn::testing::chunkOfCells(2, 1);
  chunk +=
      R"({"cat": "o", "id": "CAMERAZONE", "x": 288, "y": 320, "width": 40, "height": 10, "distance": 32})";
  return chunk + "]";
}

TEST_F(CameraRoom, AChunksCameraZoneFramesTheViewWhileThePlayerStandsInIt) {
  ASSERT_NO_FATAL_FAILURE(loadRoom("zoned.zrlv", zonedChunk()));
  const Room::CameraZone& zone = room->cameraZone;
  ASSERT_TRUE(zone.set);
  // The zone's box where the chunk puts it, in world units.
  EXPECT_NEAR(zone.minX, 18, 1.5f);
  EXPECT_NEAR(zone.maxX - zone.minX, 40, 1e-3);
  EXPECT_FLOAT_EQ(zone.margin, 2);
  ASSERT_GT(zone.extent, kBaseZoom);  // so that the forced zoom shows

  const struct Case {
    const char* name;
    float playerX;
    bool inside;
  } cases[] = {
      {"inside the zone", 45, true},
      {"left of it", 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera.zoom = camera.defaultZoom = kBaseZoom;
    playerAt(c.playerX);
    cameraFrames(240);
    const float atX = player->getPosition().x;
    if (c.inside) {
      ASSERT_GE(atX, zone.minX);
      ASSERT_LE(atX, zone.maxX);
      EXPECT_NEAR(cameraState.cameraBase.x, zone.centreX, 1e-3);
      EXPECT_NEAR(cameraState.cameraBase.y, zone.centreY, 1e-3);
      EXPECT_NEAR(camera.zoom, zone.extent, 1e-3);
    } else {
      // The room's left edge holds the view, which stays on the player's
      // side of the room at the base zoom.
      EXPECT_LT(cameraState.cameraBase.x, zone.minX);
      EXPECT_GE(cameraState.cameraBase.x, 13 - 1e-3);
      EXPECT_NEAR(camera.zoom, kBaseZoom, 1e-3);
    }
  }
}

TEST_F(CameraRoom, ALevelsRoomsCarryTheTagTheRoomRulesAskFor) {
  ASSERT_NO_FATAL_FAILURE(loadRoom("zoned.zrlv", zonedChunk()));
  ASSERT_EQ(levelRoomState.firstRoom, room);
  EXPECT_EQ(room->creatorTag, kCreatorHost);
}

// An arena (a chunk whose path says "cursed") of two cells with a
// room-centre marker of width 60 at about (30, 10).
std::string arenaChunk() {
  std::string chunk = zarn::testing::chunkOfCells(2, 1);
  chunk += R"({"cat": "o", "id": "ROOMCENTER", "x": 464, "y": 224, "period": 60})";
  return chunk + "]";
}

TEST_F(CameraRoom, AnArenasRoomCentreFitsTheViewToItsPointAndWidth) {
  ASSERT_NO_FATAL_FAILURE(loadRoom("cursed_arena.zrlv", arenaChunk()));
  ASSERT_EQ(room->kind, kRoomCursed);
  ASSERT_TRUE(room->hasRoomCentre);
  EXPECT_FLOAT_EQ(room->roomCentreValue, 60);
  EXPECT_NEAR(room->roomCentre.x, 30, 1.5f);
  playerAt(40);  // within half the width of the point
  cameraFrames(240);
  // The arena's point, half a unit up and right.
  EXPECT_NEAR(cameraState.cameraBase.x, room->roomCentre.x + 0.5f, 1e-3);
  EXPECT_NEAR(cameraState.cameraBase.y, room->roomCentre.y + 0.5f, 1e-3);
  // The width fits the view: 60 / 40 of the base zoom, for the screen's shape.
  const float aspect =
      static_cast<float>(screenState.screenWidth) / static_cast<float>(screenState.screenHeight);
  EXPECT_NEAR(camera.zoom, 60.0f / 40 * kBaseZoom * 1.7777778f / std::min(1.7777778f, aspect), 1e-3);
}

}  // namespace
