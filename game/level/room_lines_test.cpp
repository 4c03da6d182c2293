/*
 * Checks the text line of a room and the teardown of the grid, including who frees which room. The
 * tests put rooms into the shared grid, read the log that LevelFolder captures, and clear the log
 * before the step they measure, so that earlier lines don't count.
 */
#include "game/level/room_lines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/level/level_services.h"
#include "game/level/test_support.h"

namespace {

// The grid owns the new room, so the returned pointer is good only until the room is erased or the
// grid cleared.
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
  // The fifth number is the constant variant marker, and the sixth is 0 because the room has
  // neither a layout nor a side mark.
  EXPECT_EQ(room->setupLine(),
            "r    3   -1    1    1    1    0    0    5   17    0    1    2 notDynamicChunk");
  room->sideMark = 1;
  room->reserved = 4;
  room->kind = 10;
  TileLayout layout;
  layout.variantBits = 8;
  room->layout = &layout;
  // The sixth number is now variant bits 8 plus side mark 1.
  EXPECT_EQ(room->setupLine(),
            "r    3   -1    1    1    1    9   10    5   17    4    1    2 notDynamicChunk");
  // The layout is a local of this test, so the room lets go of it before the teardown frees the
  // room.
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
  levelRoomState.currentRoom = roomGrid[1].room;
  appendRoomLines(lines);
  ASSERT_EQ(lines.size(), 1u);
  // Two characters for "r " and five for each padded number make 12.
  EXPECT_EQ(lines[0].substr(0, 12), "r    1    0 ");
  levelRoomState.phaseZones.emplace_back();
  levelRoomState.itinerantRoomIndex = 2;  // the itinerant step was part-way through the grid
  level.log.clear();
  deleteAllRooms();
  EXPECT_EQ(levelRoomState.itinerantRoomIndex, 0u);
  std::vector<std::string> deleted;
  for (const std::string& l : level.log.lines())
    if (l.rfind("ROOMDEL", 0) == 0) deleted.push_back(l);
  EXPECT_EQ(deleted, (std::vector<std::string>{"ROOMDEL: 5 2 0 0 1 1", "ROOMDEL: 1 3 1 0 1 1",
                                               "ROOMDEL: 5 2 2 0 1 1"}));
  EXPECT_TRUE(roomGrid.empty());
  EXPECT_TRUE(levelRoomState.phaseZones.empty());
  EXPECT_EQ(levelRoomState.currentRoom, nullptr);
  level.log.clear();
  deleteAllRooms();  // an empty grid logs nothing
  EXPECT_TRUE(level.log.lines().empty());
}

// The grid frees each room it owns once and never one it only shows: one
// erased goes at once, one taken out goes to its taker, and the clear frees
// the rest front to back, each after its entry was seen.
TEST(RoomLines, TheGridFreesTheRoomsItOwnsAndNoneItShows) {
  zarn::testing::LevelFolder level;
  Room shown;
  shown.chunkId = 9;
  addRoom(0, 0, 1);
  roomGrid.show({1, 0, 1, 1, &shown});
  addRoom(2, 0, 3);
  addRoom(3, 0, 4);
  addRoom(4, 0, 5);
  level.log.clear();
  // Index 3 is the room of piece 4. It leaves the grid alive, so no release line for it may appear
  // below.
  const std::unique_ptr<Room> taken = roomGrid.takeAt(3);
  roomGrid.erase(roomGrid[2].room);
  // No ownership is handed over, yet the entry does leave the grid, which is why the room is shown
  // again next and is then seen last.
  EXPECT_EQ(roomGrid.takeAt(1), nullptr);  // shown: its maker keeps it
  roomGrid.show({1, 0, 1, 1, &shown});
  std::vector<int> seen;
  roomGrid.clear([&](const RoomCell& c) { seen.push_back(c.room->chunkId); });
  EXPECT_TRUE(roomGrid.empty());
  EXPECT_EQ(seen, (std::vector<int>{1, 5, 9}));
  std::vector<std::string> freed;
  for (const std::string& l : level.log.lines())
    if (l.rfind("ROOMREL:", 0) == 0) freed.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
  // Piece 3 is freed first, by the erase, then 1 and 5 by the clear. Piece 4 is still held by its
  // taker and 9 is a local.
  EXPECT_EQ(freed, (std::vector<std::string>{"ROOMREL: 5 3 2 0 1 1", "ROOMREL: 5 1 0 0 1 1",
                                             "ROOMREL: 5 5 4 0 1 1"}));
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->chunkId, 4);
}

}  // namespace
