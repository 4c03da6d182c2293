// The level set-up lines of the objects the host made: units (with the lotus
// boss's spawn points), pickups and machines, and the client's line buffer.
#include <cmath>
#include <cstdint>

#include "game/bosses/bosses.h"
#include "game/core/unit_kinds.h"
#include "game/level/level_services.h"
#include "game/levelgen/level_loading.h"
#include "game/net/net_world.h"
#include "game/objects/object_services.h"
#include "game/objects/world_objects.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
void appendLine(std::vector<std::string>& lines, std::string line) {
  // A class that announces nothing to a peer writes no line.
  if (!line.empty()) lines.push_back(std::move(line));
}

// Truncated toward zero, and defined for any float.
int hundredths(float v) {
  const double scaled = static_cast<double>(v) * 100;
  if (!(scaled == scaled)) return 0;
  if (scaled <= -2147483648.0) return INT32_MIN;
  if (scaled >= 2147483647.0) return INT32_MAX;
  return static_cast<int>(std::trunc(scaled));
}

bool announcedMachineKind(int k) {
  return (k >= 1 && k <= 5) || k == 7 || k == 14 || (k >= 16 && k <= 19) || k == 31 || (k >= 34 && k <= 38) ||
         k == 46 || k == 49 || k == 50;
}
}  // namespace

void writeUnitLines(std::vector<std::string>& lines) {
  for (const RoomCell& c : roomGrid) {
    if (!c.room) continue;
    for (sUnit* u : c.room->units) {
      if (!u || u->dead) continue;
      appendLine(lines, u->spawnCommand());
      if (u->kind == kUnitLotusBoss)
        if (const auto* lotus = dynamic_cast<const LotusBoss*>(u))
          lines.push_back(crt::format("lbscp %d", lotus->spawnPointIndex));
    }
  }
  for (std::size_t i = 0; i < LotusBoss::fakePoints.size(); ++i) {
    const auto [x, y] = LotusBoss::fakePoints[i];
    lines.push_back(
        crt::format("e %d %d 1 1 %d 0 0 %d ", hundredths(x), hundredths(y), 146, static_cast<int>(i)));
  }
}

void writePickupLines(std::vector<std::string>& lines, const std::vector<Pickup*>& pickups) {
  for (Pickup* p : pickups)
    if (p) appendLine(lines, p->spawnCommand());
}

void writeMachineLines(std::vector<std::string>& lines) {
  // The chunks' machines are filed among the machines, the ones the level
  // load adds (the shop's slots, the revive machines) among the loose objects.
  for (const auto* list : {&worldLists.machines, &worldLists.looseObjects})
    for (sObj* o : *list) {
      if (!o || o->kind != kObjMachine) continue;
      auto* m = dynamic_cast<Machine*>(o);
      if (m && announcedMachineKind(m->machineKind)) appendLine(lines, m->spawnCommand());
    }
}

void resetReceivedSetupLines() {
  // The pieces of a skeleton the last session was sending would count
  // toward the next session's level.
  netSkeleton = {};
}
