// The character pods: their idle, arrival and leaving animations and sounds.
#include "game/core/game_globals.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"

// Picks the clip names from the machine kind, then starts the off clip. A stasis pod has
// "ninaloop" as its off, activate and loop name alike, so it begins in the loop at once.
Charsel::Charsel(std::uint32_t flagWord, int machineKind, const SpawnEntry& entry)
    : Machine(physicsWorld, static_cast<std::int32_t>(flagWord), machineKind, false, entry) {
  // Only a stasis pod asks for an overlay. For other kinds the pointer is left as it was, hence
  // the null checks wherever it is used.
  if (machineKind == kMachineStasisPod) overlay = copyFx(459);
  if (drawable) drawable->scaleX = drawable->scaleY = 1.0f;
  if (machineKind == kMachineFirstPod)
    offName = "ninaoff", activateName = "ninaactivate", loopName = "ninaloop",
    deactivateName = "ninadeactivate";
  if (machineKind == kMachineSecondPod)
    offName = "aceoff", activateName = "aceactivate", loopName = "aceloop", deactivateName = "acedeactivate";
  if (machineKind == kMachineStasisPod) {
    offName = activateName = loopName = "ninaloop";
    deactivateName = "ninadeactivate";
    name = "STASISPOD";
    getFx(231);
    getFx(347);
  }
  if (drawable) drawable->playAnimation(offName, false);
  if (overlay) overlay->playAnimation("loop", false);
}

Charsel::~Charsel() = default;

void Charsel::setActive(bool on, double time) {
  // A repeated call with the same state leaves availableChanged at the time of the last real
  // change.
  if (on == available) return;
  available = on;
  availableChanged = time;
}

void Charsel::use(sPlayer*) {
  // startAttachedSound stops the old sound first.
  startAttachedSound(346);
}

void Charsel::draw(double clock, int) {
  // The toggle flips on each call and the rest runs on every second one, so animation updates,
  // sounds and drawing all happen at half the rate of the calls.
  const bool working = !toggle;
  toggle = !toggle;
  if (!working) return;
  const std::string current = drawable ? drawable->currentAnimationName() : std::string();
  if (machineKind == kMachineStasisPod) {
    // Starting "outro" takes the overlay off "loop", so this fires once after the base clip has
    // left "ninaloop".
    if (current != "ninaloop" && overlay && overlay->currentAnimationName() == "loop")
      overlay->playAnimation("outro", false);
  } else if (playerAt == -1 && !current.empty() && (current == activateName || current == loopName)) {
    // The non-empty name tested above proves that drawable exists. Once the leaving clip is
    // current the test fails, so clip and sound start once per departure.
    drawable->playAnimation(deactivateName, false);
    startAttachedSound(345);
  } else if (!inRange && playerAt != -1 && (current == offName || current == deactivateName)) {
    if (drawable) drawable->playAnimation(activateName, false);
    startAttachedSound(344);
  }
  if (outlinePoints.size() < 3) return;
  const b2Vec2 at = anchor + b2Vec2(0, 3.5f);
  const float alpha = labelState != kLabelOpen ? 0.5f : 1.0f;
  // The layer is shared by all quad drawing and goes back to 0 below. The early returns come
  // before this line, so none of them leaves it at 3.
  spineDraw::quadBatching.drawLayer = 3;
  if (drawable) {
    drawable->update(clock);
    drawable->draw(at.x, at.y, false, false, false, alpha, false, true, false, 0, -1);
  }
  if (overlay) {
    overlay->update(clock);
    overlay->draw(at.x, at.y, false, false, false, 1.0f, false, true, false, 0, -1);
  }
  spineDraw::quadBatching.drawLayer = 0;
}
