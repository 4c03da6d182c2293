#include "game/level/room_lines.h"

#include <gtest/gtest.h>

#include "game/level/level_services.h"
#include "game/level/test_support.h"

namespace {

Room* addRoom(int x, int y, int chunkId, int theme = 5) {
  auto* room = new Room();
  room->column = x;
  room->row = y;
  room->chunkId = chunkId;
  room->theme = theme;
  room->chunkName = "notDynamicChunk";
  roomGrid.own({x, y, 1, 1, room});
  return room;
}

TEST(RoomLines, LineOfOneRoom) {
  zarn::testing::LevelFolder level;
  Room* room = addRoom(3, -1, 17);
  room->difficulty = 1;
  room->skeletonIndex = 2;
  EXPECT_EQ(room->setupLine(),
            "r    3   -1    1    1    1    0    0    5   17    0    1    2 notDynamicChunk");
  room->sideMark = 1;
  room->reserved = 4;
  room->kind = 10;
  TileLayout layout;
  layout.variantBits = 8;
  room->layout = &layout;
  EXPECT_EQ(room->setupLine(),
            "r    3   -1    1    1    1    9   10    5   17    4    1    2 notDynamicChunk");
  room->layout = nullptr;
  deleteAllRooms();
}

TEST(RoomLines, FillerRoomsWriteNoLineAndTeardownLogsEveryRoom) {
  zarn::testing::LevelFolder level;
  std::vector<std::string> lines;
  addRoom(0, 0, 2);
  appendRoomLines(lines);
  EXPECT_TRUE(lines.empty());
  addRoom(1, 0, 3, 1);
  addRoom(2, 0, 2);
  currentRoom = roomGrid[1].room;
  appendRoomLines(lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 12), "r    1    0 ");
  phaseZones.emplace_back();
  itinerantRoomIndex = 2;  // the itinerant step was part-way through the grid
  level.log.clear();
  deleteAllRooms();
  EXPECT_EQ(itinerantRoomIndex, 0u);
  std::vector<std::string> deleted;
  for (const std::string& l : level.log.lines())
    if (l.rfind("ROOMDEL", 0) == 0) deleted.push_back(l);
  EXPECT_EQ(deleted, (std::vector<std::string>{"ROOMDEL: 5 2 0 0 1 1", "ROOMDEL: 1 3 1 0 1 1",
                                               "ROOMDEL: 5 2 2 0 1 1"}));
  EXPECT_TRUE(roomGrid.empty());
  EXPECT_TRUE(phaseZones.empty());
  EXPECT_EQ(currentRoom, nullptr);
  level.log.clear();
  deleteAllRooms();  // an empty grid logs nothing
  EXPECT_TRUE(level.log.lines().empty());
}

}  // namespace
