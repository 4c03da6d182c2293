// The machines that look like teleporters: the fake one that fires once,
// and the shop teleporter with the icons of the level's shops.
#include "game/core/game_globals.h"
#include "game/level/tile_layout.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_helpers.h"
#include "game/run/run_rules.h"
#include "game/world/world_lists.h"

FakeTeleporter::FakeTeleporter(std::uint32_t flagWord, int machineKind, bool remote, const SpawnEntry& entry)
    : Machine(physicsWorld, static_cast<std::int32_t>(flagWord), machineKind, remote, entry) {
  brokenSkeleton = copyFx(20);
  for (spineDraw::GameDrawable* d : {drawable.get(), brokenSkeleton.get()}) {
    if (!d) continue;
    d->playAnimationIndex(1, false, 0);
    d->scaleX = d->scaleY = 5.7f;
    // The offset is divided by the scale: 1 / 5.7 times 5.7 is one whole unit. Both skeletons get
    // the same size and offset, so the swap in draw does not make the machine jump.
    d->offsetX = 0, d->offsetY = -1 / 5.7f;
  }
  skullSkeleton = copyFx(461);
  if (skullSkeleton) {
    skullSkeleton->scaleX = skullSkeleton->scaleY = 6.0f;
    skullSkeleton->playAnimationIndex(2, false, 0);
  }
  visible = true;
}

FakeTeleporter::~FakeTeleporter() = default;

// Despite its name this call changes state: the first one marks the machine used, stamps fireTime
// and returns true, and every later one returns false, so the caller can act on it just once.
bool FakeTeleporter::isAnimDone() {
  if (used) return false;
  used = true;
  fireTime = gameClocks.gameClock;
  return true;
}

void FakeTeleporter::draw(double clock, int) {
  if ((!visible && !used) || outlinePoints.size() < 3) return;
  resetFadeAlpha();
  const float x = anchor.x, y = anchor.y;
  // Fired at 5000, the machine still shows drawable at 5200 and brokenSkeleton after that.
  spineDraw::GameDrawable* shown = used && clock > fireTime + 200 ? brokenSkeleton.get() : drawable.get();
  // Greyed machines and the skull are faded through the draw's opacity; their size stays.
  if (shown) {
    shown->update(clock);
    shown->draw(x, y, false, false, false, labelState != kLabelOpen ? 0.5f : 1.0f, false, true, false, 0, -1);
  }
  if (skullSkeleton && !runState.unlockFlag && countActiveSkulls() >= 3) {
    skullSkeleton->update(clock);
    skullSkeleton->draw(x, y + 2, false, false, false, 0.8f, false, true, false, 0, -1);
  }
}

// The shop marks are read while the machine is built, so the level's shops must have been marked
// as placed by then.
ShopTeleporter::ShopTeleporter(std::uint32_t flagWord, int machineKind, bool remote, const SpawnEntry& entry)
    : Machine(physicsWorld, static_cast<std::int32_t>(flagWord), machineKind, remote, entry),
      shopIcon(copyFx(456)),
      randomShopIcon(copyFx(456)),
      hasShop(levelMarks.fixedShopPlaced),
      hasRandomShop(levelMarks.chanceShopPlaced) {
  if (shopIcon) shopIcon->playAnimationIndex(1, false, 0), shopIcon->scaleX = shopIcon->scaleY = 7;
  if (randomShopIcon)
    randomShopIcon->playAnimationIndex(2, false, 0), randomShopIcon->scaleX = randomShopIcon->scaleY = 7;
}

ShopTeleporter::~ShopTeleporter() = default;

void ShopTeleporter::draw(double clock, int) {
  if (drawable) {
    // Animation 3 starts when playerAt is set while inRange is still false, 5 when playerAt is -1
    // again while inRange is still true; draw changes neither field.
    if (!inRange && playerAt != -1) drawable->playAnimationIndex(3, false, 0);
    if (inRange && playerAt == -1) drawable->playAnimationIndex(5, false, 0);
  }
  if (outlinePoints.size() < 3) return;
  const float x = anchor.x, y = anchor.y;
  // Set only after the outline check, so the early return cannot leave layer 3 on for the objects
  // drawn next; the last line puts back 0.
  spineDraw::quadBatching.drawLayer = 3;
  if (drawable) {
    drawable->update(clock);
    drawable->draw(x, y + 2, false, false, false, labelState != kLabelOpen ? 0.5f : 1.0f, false, true, false,
                   0, -1);
  }
  const struct {
    bool shown;
    spineDraw::GameDrawable* icon;
    float dx;
  } icons[] = {{hasShop, shopIcon.get(), -1.5f}, {hasRandomShop, randomShopIcon.get(), 1.5f}};
  // Each icon keeps its own side, so the icon of a lone shop stands 1.5 units off centre.
  for (const auto& i : icons) {
    if (!i.shown || !i.icon) continue;
    i.icon->scaleX = i.icon->scaleY = 0.8f;
    i.icon->update(clock);
    i.icon->draw(x + i.dx, y - 1, false, false, false, 1.0f, false, true, false, 0, -1);
  }
  spineDraw::quadBatching.drawLayer = 0;
}
