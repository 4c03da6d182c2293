/*
 * Marks rooms for bonus objects and later turns a chest in a marked room into the object.
 * makeBonusMarks writes a number into the layouts of up to three rooms; placeBonusObjects acts on
 * it one room at a time and sets it to 5 when done. levelMarks.bonusState holds 6 while a failed
 * placement of mark 2 waits for a later room, so the order of rooms matters.
 */
#include "game/level/bonus_marks.h"

#include <algorithm>
#include <bit>

#include "game/core/level_request.h"
#include "game/level/level_services.h"
#include "game/level/room_kinds.h"
#include "game/level/spawn_entries.h"
#include "game/render/start_splash.h"
#include "platform/win32/crt.h"

namespace {
void shuffleRooms(std::vector<Room*>& rooms) {
  // Takes one draw fewer than there are rooms; index i swaps with one of 0 to i, itself included.
  for (std::size_t i = 1; i < rooms.size(); ++i)
    std::swap(rooms[i], rooms[static_cast<std::size_t>(crt::rand()) % (i + 1)]);
}

template <class Test>
bool roomHas(const Room& room, Test test) {
  if (!room.layout) return false;
  return std::any_of(room.layout->enemySpawns.main.begin(), room.layout->enemySpawns.main.end(), test);
}

// One pass: the first room (in shuffled order) not skipped that has a
// matching chest gets the mark.
template <class Test>
void markFirst(std::vector<Room*>& rooms, std::int32_t mark, std::initializer_list<std::int32_t> skip,
               Test test) {
  shuffleRooms(rooms);
  for (Room* room : rooms) {
    if (!room->layout) continue;
    if (std::find(skip.begin(), skip.end(), room->layout->bonusMark) != skip.end()) continue;
    if (!roomHas(*room, test)) continue;
    room->layout->bonusMark = mark;
    return;
  }
}

// The chest reached by counting down a draw over the matching chests; the
// end when there is none.
template <class Test>
std::vector<EnemySpawn>::iterator drawChest(std::vector<EnemySpawn>& entries, Test test) {
  const auto n = static_cast<unsigned>(std::count_if(entries.begin(), entries.end(), test));
  if (n == 0) return entries.end();
  // No draw is spent when nothing matches. With three matches and r 1, the loop passes the first
  // and returns the second.
  unsigned r = static_cast<unsigned>(crt::rand()) % n;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (!test(*it)) continue;
    if (r == 0) return it;
    --r;
  }
  return entries.end();
}
}  // namespace

bool isEligibleChest(const EnemySpawn& e) { return isAnyChest(e) && e.paramA == 0.0f; }
bool isAnyChest(const EnemySpawn& e) { return e.enemyId == 49 || e.enemyId == 50; }

SpawnEntry teleporterEntry(const EnemySpawn& chest, std::int32_t kind) {
  SpawnEntry e;
  // The origin fields hold the float's bits, not its rounded value: 1.0 is stored as 1065353216.
  e.origin[0] = std::bit_cast<std::int32_t>(chest.x);
  e.origin[1] = std::bit_cast<std::int32_t>(chest.y);
  e.outline = {
      {chest.x + 2, chest.y}, {chest.x, chest.y}, {chest.x, chest.y + 3}, {chest.x + 2, chest.y + 3}};
  e.tiledId = kind == 8 ? 10053u : 10052u;
  e.kind = kind;
  e.isObject = 1;
  return e;
}

void makeBonusMarks(const std::vector<RoomCell>& workList) {
  levelMarks.bonusMarksMade = true;
  std::vector<Room*> candidates;
  for (const RoomCell& cell : workList) {
    pumpLoadingScreen();
    if (cell.room && cell.room->phaseTag == 1) candidates.push_back(cell.room);
  }
  // Mark 2 has first choice; the later passes skip rooms marked before them so that they do not
  // overwrite those marks.
  markFirst(candidates, 2, {}, isEligibleChest);
  if (levelMarks.protoWanted) markFirst(candidates, 3, {2}, isEligibleChest);
  markFirst(candidates, 4, {2, 3}, isAnyChest);
}

void placeBonusObjects(Room& room, std::vector<SpawnEntry>& objectEntries,
                       std::vector<EnemySpawn>& enemyEntries) {
  if (!room.layout) return;
  std::int32_t& mark = room.layout->bonusMark;
  if ((mark == 2 || levelMarks.bonusState == 6) && room.chunkId != kBossSequenceSecondPiece &&
      room.kind != kRoomCursed) {
    const auto chest = drawChest(enemyEntries, isEligibleChest);
    if (chest != enemyEntries.end()) {
      objectEntries.push_back(teleporterEntry(*chest, 8));
      // Erased only after teleporterEntry has read the chest, since erase invalidates the
      // iterator.
      enemyEntries.erase(chest);
      levelMarks.bonusState = 5;
      // mark refers to the layout's own field, so 5 stops the steps below, also when a waiting
      // placement lands in a room marked 3 or 4.
      mark = 5;
    }
    if (mark != 5) levelMarks.bonusState = 6;
  }
  if (mark == 3) {
    const auto chest = drawChest(enemyEntries, isEligibleChest);
    if (chest != enemyEntries.end()) {
      objectEntries.push_back(teleporterEntry(*chest, 9));
      enemyEntries.erase(chest);
      mark = 5;
    }
  }
  if (mark == 4) {
    const auto chest = drawChest(enemyEntries, isAnyChest);
    if (chest != enemyEntries.end()) {
      chest->enemyId = 58;
      mark = 5;
    }
  }
  // This room is barred from the first chest swap above. A placement still waiting turns its shop
  // entry into kind 8 instead; otherwise the entry is removed.
  if (room.chunkId == kBossSequenceSecondPiece) {
    const auto shop = std::find_if(objectEntries.begin(), objectEntries.end(),
                                   [](const SpawnEntry& e) { return e.kind == kEntryMaybeShop; });
    if (shop != objectEntries.end()) {
      if (levelMarks.bonusState == 6) {
        shop->kind = 8;
        levelMarks.bonusState = 5;
      } else {
        objectEntries.erase(shop);
      }
    }
  }
}
