// The upgrade station: its pod opens for a player, its hologram flashes
// when an upgrade is bought.
#include "game/core/sound_system.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"

// Runs a station's pod and hologram animations from state polled on each draw. The constructor
// picks the animation names by machine kind and starts both sprites idle; draw then compares the
// pod's current animation with playerAt to open or close it, and consumes the purchase notice
// shared through stationNotices.
MemoryIndex::MemoryIndex(std::uint32_t flagWord, int machineKind, const SpawnEntry& entry)
    : Machine(physicsWorld, static_cast<std::int32_t>(flagWord), machineKind, false, entry),
      hologram(copyFx(378)),
      isMemory(machineKind == kMachineMemoryIndex) {
  if (hologram) hologram->secondBatch = true;
  if (machineKind == kMachineMemoryIndex || machineKind == kMachineEntropy) {
    const std::string p = machineKind == kMachineEntropy ? "ent" : "";
    upgradePod = p + "upgradepod", idlePod = p + "idlepod";
    upgradeHologram = p + "upgradehologram", idleHologram = p + "idlehologram";
  }
  if (drawable) drawable->playAnimation(idlePod, false);
  if (hologram) hologram->playAnimation(idleHologram, false);
}

MemoryIndex::~MemoryIndex() = default;

void MemoryIndex::draw(double clock, int) {
  const std::string current = drawable ? drawable->currentAnimationName() : std::string();
  // A missing drawable leaves the name empty, so the emptiness test also guards the dereference
  // below.
  if (playerAt == -1 && !current.empty() && current == upgradePod) {
    drawable->playAnimation(idlePod, false);
    if (hologram) hologram->playAnimation(idleHologram, false);
  } else if (!inRange && playerAt != -1 && !current.empty() && current == idlePod) {
    drawable->playAnimation(upgradePod, false);
  }
  bool& bought = isMemory ? stationNotices.upgradeStationNotice : stationNotices.modifierStationNotice;
  if ((machineKind == kMachineMemoryIndex || machineKind == kMachineEntropy) && bought) {
    // Cleared at once so one purchase gives one flash and one sound; a second station of this kind
    // drawn later finds it false.
    bought = false;
    if (hologram) hologram->playAnimation(upgradeHologram, false);
    queueSound(isMemory ? 190 : 191);
  }
  // This follows the animation and notice steps, so a station with under three outline points
  // still consumes its notice.
  if (outlinePoints.size() < 3) return;
  const float x = anchor.x, y = anchor.y + 2.5f;
  for (spineDraw::GameDrawable* d : {drawable.get(), hologram.get()}) {
    if (!d) continue;
    d->update(clock);
    d->draw(x, y, false, false, false, labelState != kLabelOpen ? 0.5f : 1.0f, false, true, false, 0, -1);
  }
}
