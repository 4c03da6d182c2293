// What a player takes from the pickups it touches, and the items it holds.
#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/level/shop_offers.h"
#include "game/objects/world_objects.h"
#include "game/player/player_services.h"
#include "game/run/item_effects.h"
#include "game/run/item_pool.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/player.h"
#include "platform/win32/crt.h"

namespace {
// The basic pickups: health 1 and 2, energy 3 and 4, in thousandths; the
// small and the big nut, 5 and 6, go to the run's nuts (a big one is worth
// five small ones, as a nut spewer spends its supply). The banked
// currencies memoria (the gem 7) and potentia (852) ask the draw pass for
// their reward, which rolls the amount and pays it; 853, the currency of
// the third upgrade bank, has no reward of its own and pays nothing.
bool applyBasicPickup(sPlayer& p, int itemId) {
  switch (itemId) {
    case 7: p.effectRequests |= sPlayer::kMemoriaRequest; return true;
    case 852: p.effectRequests |= sPlayer::kPotentiaRequest; return true;
    case 1: p.hp = std::min(p.maxHp, p.hp + 1000); return true;
    case 2: p.hp = std::min(p.maxHp, p.hp + 3000); return true;
    case 3: p.energy = std::min(p.maxEnergy, p.energy + 2000); return true;
    case 4: p.energy = std::min(p.maxEnergy, p.energy + 5000); return true;
    case 5: addCurrency(1); return true;
    case 6: addCurrency(5); return true;
    default: return false;
  }
}
}  // namespace

int sPlayer::rollStartItems(int seed) {
  int fallback = 0;
  for (int tries = 0; tries < 100; ++tries) {
    const int id = itemPool.pickRandom(
        0, static_cast<int>(static_cast<unsigned>(crt::rand()) + static_cast<unsigned>(seed)));
    if (id == 0) continue;
    if (std::find(items.begin(), items.end(), id) == items.end()) return id;
    fallback = id;  // a player who holds every pool item gets one again
  }
  return fallback;
}

void sPlayer::pickUpItem(int itemId) {
  markItemDiscovered(itemId);
  pickUpItem(itemId, itemCategory(itemId), 0, 0, 0);
}

void sPlayer::pickUpItem(int itemId, int category, int, int, int) {
  addItemByCategory(itemId, category);
  applyPickupEffect(itemId);
  recordPeaks();
}

void sPlayer::addItemByCategory(int itemId, int category) {
  items.push_back(itemId);
  // A part arrives switched on, so its cost counts at once.
  if (category == 8) {
    inventory.push_back({itemId, true});
    equipBudgetUsed += itemEquipCost(itemId) - armourDiscount(itemId);
  }
}

void sPlayer::applyItemList(int itemId) {
  if (itemId == 30) return;
  // Its effect also puts it on the list of items seen this run: the item
  // is on both of the player's lists of what it was given.
  applyPickupEffect(itemId);
  items.push_back(itemId);
  ++itemCounts[itemId];
  if (itemCategory(itemId) == 3) setSlotItem(itemId);
}

namespace {
// The newest owned entry of an item: a second copy is switched on its own.
sPlayer::InventoryEntry* newestOwned(std::vector<sPlayer::InventoryEntry>& owned, int itemId) {
  const auto it = std::find_if(owned.rbegin(), owned.rend(),
                               [itemId](const sPlayer::InventoryEntry& e) { return e.id == itemId; });
  return it == owned.rend() ? nullptr : &*it;
}
}  // namespace

// The budget follows the flag: an entry already in the asked state costs
// nothing again.
void sPlayer::activateItem(int itemId) {
  InventoryEntry* e = newestOwned(inventory, itemId);
  if (!e || e->active) return;
  if (itemSwitchBlocked(*this)) {
    queueSound(161);
    return;
  }
  e->active = true;
  equipBudgetUsed += itemEquipCost(itemId) - armourDiscount(itemId);
  applyPickupEffect(itemId);
}

void sPlayer::deactivateItem(int itemId) {
  InventoryEntry* e = newestOwned(inventory, itemId);
  if (!e || !e->active) return;
  if (itemSwitchBlocked(*this)) {
    queueSound(161);
    return;
  }
  e->active = false;
  equipBudgetUsed -= itemEquipCost(itemId) - armourDiscount(itemId);
  removePickupEffect(*this, itemId);
}

void sPlayer::equipAt(double time, int category, int itemId) {
  if (category == 3) {
    setStateId(itemId, time);
  } else if (category >= 4 && category <= 7) {
    equipment[static_cast<std::size_t>(category)] = itemId;
    equipmentCue = time + 900;
  }
}

// The item's own effects belong to the item tables; taking one marks it seen.
void sPlayer::applyPickupEffect(int itemId) {
  if (itemId == 76) runValues.beltSlowing = true;
  takeFamiliarItem(*this, itemId);
  applyRunItemEffect(*this, itemId);
  if (std::find(itemsSeen.begin(), itemsSeen.end(), itemId) == itemsSeen.end()) itemsSeen.push_back(itemId);
}

PickupOutcome sPlayer::collectPickup(Pickup& pickup, bool client, int, int saleKind, int) {
  PickupOutcome outcome{pickup.itemId, 0, 0};
  if (pickup.dead || gameClocks.gameClock < pickup.collectableAt || pickup.reservedForOther(netId))
    return outcome;
  const std::int32_t price = pickup.effectivePrice();
  if (price > 0 && runCounters[4].value() - runMarks.currencyFloor < price) return outcome;
  if (client) {
    // The host decides; the client asks once a second while it waits.
    if (std::find(pendingPickups.begin(), pendingPickups.end(), pickup.pickupId) == pendingPickups.end())
      pendingPickups.push_back(pickup.pickupId);
    pickup.collectableAt = gameClocks.gameClock + 1000;
    outcome.resultCode = 14;
    return outcome;
  }
  if (price > 0) {
    spendCurrency(price);
    // A bought shop item is not offered again: not after a retry, not in
    // the next shop's carried row.
    markOfferBought(pickup.reference());
  }
  return takeDecidedPickup(pickup, saleKind);
}

PickupOutcome sPlayer::takeDecidedPickup(Pickup& pickup, int saleKind) {
  PickupOutcome outcome{pickup.itemId, 0, 0};
  // The pickup's category, fixed when it was built, tells a basic pickup
  // (and a banked currency) from an item.
  if (pickup.category == 0) {
    applyBasicPickup(*this, pickup.itemId);
  } else {
    pickUpItem(pickup.itemId);
    if (!hideItemNoticesOption()) pickupDisplay.show(pickup.itemId, isInBossPiece(), saleKind, nullptr);
  }
  pickup.markDead(gameClocks.gameClock);
  markCampaignPickupTaken(pickup);
  // Equipment answers with its category; anything else taken with 1.
  outcome.resultCode = pickup.category >= 4 && pickup.category <= 7 ? pickup.category : 1;
  return outcome;
}
