/*
 * Answers questions about the room grid and a room's units, and carries out the unit steps that
 * depend on them. The grid searches go front to back, so where one room is wanted the first match
 * wins. Marker setters share markerPoint and leave their target alone when it fails. Unit steps
 * work on a room's owned list, where a unit that changes rooms must change lists as well, and they
 * take their timing from the shared game clocks.
 */
#include "game/level/room_queries.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/core/log.h"
#include "game/core/unit_kinds.h"
#include "game/level/level_services.h"
#include "game/level/room_kinds.h"
#include "game/world/world_object.h"
#include "platform/win32/crt.h"

namespace {
// Matches are appended and the list is not cleared first, so a caller that wants just these rooms
// passes an empty one.
template <class Test>
void collectRooms(std::vector<Room*>& out, Test test) {
  for (const RoomCell& cell : roomGrid)
    if (cell.room && test(cell.room->chunkId)) out.push_back(cell.room);
}

// Whether the unit's height in the room lies between its floor band and
// its ceiling band.
bool insideRoomHeight(const Room& room, const sUnit& unit) {
  // Both limits are inclusive: in a room one cell high, a unit counts from 1.5 to 21 above the
  // room's lower edge.
  const float d = unit.y() - static_cast<float>(room.row * 24);
  return d >= 1.5f && d <= static_cast<float>(room.height * 24) - 3;
}
}  // namespace

void collectShopRooms(std::vector<Room*>& out) {
  collectRooms(out, [](int id) { return id == 408; });
}
void collectChunk452Rooms(std::vector<Room*>& out) {
  collectRooms(out, [](int id) { return id == 452; });
}
void collectChunk457To460Rooms(std::vector<Room*>& out) {
  collectRooms(out, [](int id) { return id >= 457 && id <= 460; });
}

Room* findRoomOfChunk407() {
  for (const RoomCell& cell : roomGrid)
    if (cell.room && cell.room->chunkId == kLevelEndPiece) return cell.room;
  return nullptr;
}

void deleteAllRoomUnits() {
  for (const RoomCell& cell : roomGrid) {
    if (!cell.room) continue;
    cell.room->units.clear();
  }
}

// On failure the output keeps its old value, which the setters below rely on. Points (2, 0) and
// (6, 2) give (4, 1).
bool markerPoint(const SpawnEntry& marker, TilePoint& out) {
  if (marker.outline.size() < 4) return false;
  out = {(marker.outline[1].x + marker.outline[2].x) / 2, (marker.outline[1].y + marker.outline[2].y) / 2};
  return true;
}

void setFinaleStartX(const SpawnEntry& marker) {
  if (TilePoint p; markerPoint(marker, p)) levelMarks.finaleStartX = p.x;
}
void setFinaleEndX(const SpawnEntry& marker) {
  if (TilePoint p; markerPoint(marker, p)) levelMarks.finaleEndX = p.x;
}

void Room::setRespawnPoint(const SpawnEntry& marker) { markerPoint(marker, startPoint); }
void Room::setCorpsePoint(const SpawnEntry& marker) { markerPoint(marker, checkpoint); }
void Room::setRoomCentre(const SpawnEntry& marker) {
  if (!markerPoint(marker, roomCentre)) return;
  roomCentreValue = marker.value;
  hasRoomCentre = true;
}

// Searches by depth first and falls back to the first piece of the boss sequence, whatever its
// kind or depth. A first room at depth 3 looks for a main path room at depth 5; a side room at
// depth 1 looks for one at depth 2.
Room* Room::nextBossRoom() const {
  if ((chunkId >= 387 && chunkId <= 406) || phaseName.find("zezeziduz/f_boss") != std::string::npos)
    return nullptr;
  int wantedDepth = 0;
  bool skipBossPieces = false;
  if (kind == kRoomMainPath || kind == kRoomFirst) {
    wantedDepth = depth + 2;
    skipBossPieces = true;
  } else if (kind == kRoomSidePath || kind == kRoomBonus || kind == kRoomSidePathC ||
             kind == kRoomSidePathD) {
    wantedDepth = depth + 1;
  } else {
    return nullptr;
  }
  for (const RoomCell& cell : roomGrid) {
    const Room* r = cell.room;
    if (!r || r->kind != kRoomMainPath || r->depth != wantedDepth) continue;
    // Rooms on the main path pass over these pieces even at the right depth; side rooms accept
    // them.
    if (skipBossPieces && r->chunkId >= 388 && r->chunkId <= 406) continue;
    return cell.room;
  }
  for (const RoomCell& cell : roomGrid)
    if (cell.room && cell.room->chunkId == kBossSequenceFirstPiece) return cell.room;
  return nullptr;
}

bool Room::isClearOfEnemies() const {
  for (const sUnit* unit : units) {
    if (!unit || !unit->active || unit->dead) continue;
    const int t = unit->kind;
    // Units of these kinds, and those of rank 3, don't keep a room from being clear.
    if ((t >= 67 && t <= 90) || t == 48 || t == 91 || t == 107 || t == 108 || t == 118 || t == 135 ||
        t == 137 || unit->unitRank == 3)
      continue;
    if (!insideRoomHeight(*this, *unit)) continue;
    // With a camera zone set, a unit must also stand within its bounds, edges included, to count.
    if (cameraZone.set) {
      const float x = unit->x(), y = unit->y();
      if (x < cameraZone.minX || x > cameraZone.maxX || y < cameraZone.minY || y > cameraZone.maxY) continue;
    }
    return false;
  }
  return true;
}

// Unlike the room collectors, this empties the list first. The camera zone plays no part here.
void Room::collectUnitsOfKind(std::vector<sUnit*>* out, int type) const {
  if (!out) return;
  out->clear();
  for (sUnit* unit : units)
    if (unit && unit->active && !unit->dead && unit->kind == type && insideRoomHeight(*this, *unit))
      out->push_back(unit);
}

void Room::registerTrackPlatform(sObj* platform, std::int32_t trackId, std::int32_t node, b2Vec2 point) {
  TrackGroup& group = trackGroups[trackId];
  group.members.push_back(platform);
  // A node two members name keeps the first one's point.
  group.nodes.emplace(node, point);
}

namespace {
// Rounds down rather than towards zero, so that x = -0.5 falls in column -1 and not in column 0.
Room* roomOfCell(float x, float y) {
  return getRoom(static_cast<int>(std::floor(x / 30)), static_cast<int>(std::floor(y / 24)));
}
}  // namespace

void Room::returnItinerantUnits() {
  const float left = static_cast<float>(column) * 30, right = static_cast<float>(column + width) * 30;
  const float bottom = static_cast<float>(row) * 24, top = static_cast<float>(row + height) * 24;
  // The index moves on only when the unit stays in this list; after a takeAt the next unit already
  // sits at the same index.
  for (std::size_t i = 0; i < units.size();) {
    sUnit* u = units[i];
    const b2Vec2 p = u ? u->getPosition() : b2Vec2(0, 0);
    Room* strayedInto = u ? roomOfCell(p.x, p.y) : nullptr;
    const bool outside = p.x < left || p.x > right || p.y < bottom || p.y > top;
    // A unit on the room's edge is still inside, and one that has left the grid's rooms altogether
    // is left where it is.
    if (!u || u->stayInPlace || !outside || !strayedInto || u->kind == kUnitRollyGiant) {
      ++i;
      continue;
    }
    u->park();
    u->setPosition(b2Vec2(u->spawnX, u->spawnY));
    const b2Vec2 home = u->getPosition();
    logLine(crt::format("ITINERANT ENEMY: type %d, x %d, y %d", u->kind, static_cast<int>(home.x),
                        static_cast<int>(home.y)));
    Room* homeRoom = roomOfCell(u->spawnX, u->spawnY);
    // When home is this room or the one strayed into, the unit is put back at its spawn point but
    // stays in this room's list.
    if (homeRoom && homeRoom != strayedInto && homeRoom != this) {
      homeRoom->units.push_back(units.takeAt(i));
    } else {
      ++i;
    }
  }
}

void Room::pullUnits(float x, float y, int level) {
  // The reach is 5, 7.5 or 10 for levels 0, 1 and 2, and higher levels count as 2. It serves as
  // the speed per second, and twice the reach is the range.
  const float reach = 5 + 2.5f * static_cast<float>(std::min(level, 2));
  const float step = reach * static_cast<float>(gameClocks.frameStep / 1000);
  for (sUnit* u : units) {
    if (!u || !u->pullable) continue;
    b2Vec2 to(x - u->x(), y - u->y());
    const float d = to.Length();
    if (d > 2 * reach) continue;
    // A unit right at the point has no direction, and scaling by 1 / d would divide by zero.
    if (d >= 1.1920929e-7f) to *= 1 / d;
    u->setPosition(u->getPosition() + step * to);
  }
}

void triggerLinkedUnits(sUnit* origin) {
  if (!origin) return;
  std::vector<std::pair<sUnit*, int>> reached;
  reached.reserve(100);
  reached.emplace_back(origin, 0);
  for (int pass = 0; pass < 3; ++pass) {
    // The count is taken before the pass, because the list grows while it is walked; indices also
    // survive its reallocation.
    const std::size_t listed = reached.size();
    for (std::size_t i = 0; i < listed; ++i) {
      if (reached[i].second != pass) continue;
      for (sUnit* linked : reached[i].first->links) {
        // Listed again when two units of this pass link it.
        const bool nearer = std::any_of(reached.begin(), reached.end(),
                                        [&](const auto& r) { return r.first == linked && r.second <= pass; });
        if (linked && !nearer) reached.emplace_back(linked, pass + 1);
      }
    }
  }
  // Theme 2 overrides the fast trigger. With a step of 250 and the clock at 1000, a chain is set
  // off at 1000, 1250, 1500 and 1750.
  const double step = currentLevel.themeNumber == 2 ? 20 : origin->fastTrigger ? 100 : 250;
  for (const auto& [unit, distance] : reached)
    unit->triggerTimes.push_back(gameClocks.gameClock + distance * step);
  origin->triggered = true;
}
