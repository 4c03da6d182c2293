#include <vector>

#include "game/core/text_tables.h"
#include "game/fx/fx.h"
#include "game/net/net_session.h"
#include "game/objects/world_objects.h"
#include "game/run/run_counters.h"
#include "game/run/run_values.h"
#include "game/world/floating_text.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
// The pool a reroll draws from: the one the pickup's category is offered
// from, so that an item stays an item and a power a power.
const std::vector<int>* rerollPool(int category) {
  switch (category) {
    case 0: return &itemPool.pools[4];  // the basic pickups
    case 1: return &itemPool.pools[0];
    case 2: return &itemPool.pools[2];
    case 4:
    case 5:
    case 6:
    case 7: return &itemPool.pools[3];
    case 9: return &itemPool.prototypePools[0];
    case 10: return &itemPool.prototypePools[1];
    default: return nullptr;
  }
}
}  // namespace

void Pickup::reroll(int kind, bool announce, std::int32_t newValue) {
  itemId = kind;
  category = itemCategory(kind);
  if (!announce) value = newValue;
  if (announce)
    netPump.requests.levelOutbox.push_back(crt::format("reroll %d %d %d", pickupId, kind, newValue));
  const b2Vec2 at = getPosition();
  worldLists.effectsFront.emplace_back<FX>(physicsWorld, 1, 349, 0, nullptr, at.x, at.y);
  addWorldFloatingText(textByKey("hlp_rerollused"), at.x, at.y + 1, 2000);
}

void Pickup::rerollRandom() {
  const std::vector<int>* pool = rerollPool(category);
  int kind = itemId;
  if (pool && !pool->empty())
    for (int draw = 0; draw < 101; ++draw) {
      kind = (*pool)[static_cast<std::size_t>(crt::rand()) % pool->size()];
      if (kind != itemId) break;
    }
  reroll(kind, true, value);
}

bool Pickup::useFreeReroll() {
  if (freeRerolls <= 0) return false;
  --freeRerolls;
  return true;
}

bool canPayForReroll(const Pickup& pickup) { return pickup.freeRerolls > 0 || runValues.rerollCount > 0; }

bool payForReroll(Pickup& pickup) {
  if (pickup.useFreeReroll()) return true;
  if (runValues.rerollCount <= 0) return false;
  --runValues.rerollCount;
  // The run's third counter is what the resync writes for the rerolls.
  runCounters[2].set(runValues.rerollCount);
  return true;
}
