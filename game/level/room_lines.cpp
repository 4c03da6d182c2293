/*
 * Writes rooms as the text lines that describe them to a co-op client, and tears down the room
 * grid together with the level state that refers to it. Both grid walks skip cells that hold no
 * room.
 */
#include "game/level/room_lines.h"

#include "game/core/log.h"
#include "game/level/level_services.h"
#include "game/level/room_drawing.h"
#include "game/level/room_kinds.h"
#include "platform/win32/crt.h"

std::string Room::setupLine() const {
  // A room without a layout sends its side mark alone. The sum is unsigned, so it wraps instead of
  // overflowing: bits 8 and mark 1 give 9.
  const std::uint32_t bits = layout ? layout->variantBits : 0u;
  const int values[12] = {column,
                          row,
                          width,
                          height,
                          kRoomLineVariantMarker,
                          static_cast<int>(bits + static_cast<std::uint32_t>(sideMark)),
                          kind,
                          theme,
                          chunkId,
                          reserved,
                          difficulty,
                          skeletonIndex};
  std::string line = "r ";
  for (const int v : values) line += crt::format("%4d ", v);
  return line + chunkName;
}

void deleteAllRooms() {
  // The callback sees each entry before its room is freed, so the fields can still be logged and
  // pointers to the room cleared.
  roomGrid.clear([](const RoomCell& cell) {
    Room* room = cell.room;
    if (!room) return;
    logLine(crt::format("ROOMDEL: %d %d %d %d %d %d", room->theme, room->chunkId, cell.column, cell.row,
                        cell.width, cell.height));
    if (levelRoomState.currentRoom == room) levelRoomState.currentRoom = nullptr;
    if (levelRoomState.firstRoom == room) levelRoomState.firstRoom = nullptr;
  });
  // The frame's room lists point into the grid: they go with it.
  levelRoomState.roomBlock.clear();
  levelRoomState.previousRoomBlock.clear();
  levelRoomState.phaseZones.clear();
  roomArt.levelFillerCells.clear();
  levelRoomState.itinerantRoomIndex = 0;
}

void appendRoomLines(std::vector<std::string>& lines) {
  for (const RoomCell& cell : roomGrid)
    if (cell.room && cell.room->chunkId != 2) lines.push_back(cell.room->setupLine());
}
