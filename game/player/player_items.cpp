// What the player's items do to it: the starting items of a character, the
// effects switched on and off with an owned item, the peaks a pick-up
// records, and the delayed change a grab starts.
#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/enemies/familiar.h"
#include "game/objects/world_objects.h"
#include "game/player/player_services.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/saves/campaign.h"
#include "game/saves/saves.h"
#include "game/world/player.h"

void giveStartingItems(sPlayer& p, int character) {
  // Character 1 starts with its shooter; the taken list then holds it, which
  // is why a restored item list skips item 30.
  if (character == 1) p.pickUpItem(30);
}

namespace {
// The familiar type an item makes, -1 for none (items 29 and 30 stack).
int familiarTypeOf(int item) {
  switch (item) {
    case 29: return 0;
    case 30: return 1;
    case 31: return 2;
    case 34: return 3;
    case 35: return 4;
    case 37: return 6;
    case 38: return 7;
    case 94: return 9;
    default: return -1;
  }
}
}  // namespace

void dropFamiliarItem(sPlayer& p, int item) {
  const int type = familiarTypeOf(item);
  if (type < 0) return;
  Familiar* f = nullptr;
  for (std::size_t i = p.familiars.size(); i-- > 0 && !f;)
    if (p.familiars[i]->type == type) f = p.familiars[i];
  if (!f) return;
  if (item == 30 && f->retakeCount > 0) {
    // Taking item 30 again strengthened the shooter: undo one step.
    if (f->retakeCount < 6) f->delayA /= 0.8;
    --f->retakeCount;
    f->applyScale();
    return;
  }
  std::erase(p.attachedObjects, static_cast<sObj*>(f));
  p.familiars.erase(f);
}

void removePickupEffect(sPlayer& p, int itemId) { dropFamiliarItem(p, itemId); }

bool itemSwitchBlocked(const sPlayer& p) {
  return !p.isActive() || p.grabPending || p.pendingSwapCharacter != 6;
}

void sPlayer::recordPeaks() const {
  // The stats page shows strength, power and the two stats moved in steps of
  // 20 (speed, then jump); the nuts are the run's currency.
  const auto u = [](std::int64_t v) { return static_cast<std::uint32_t>(std::max<std::int64_t>(0, v)); };
  recordPeakStats(hp, energy, u(stats[3]), u(stats[2]), u(stats[0]), u(stats[1]), u(runCounters[4].value()));
}

void sPlayer::startGrab(int kind, float px, float py) {
  grabKind = kind;
  grabPending = true;
  startCharacterSwap(kind, px, py);
}

void markCampaignPickupTaken(const Pickup& pickup) {
  if (playMode.gameMode != kGameModeCampaign) return;
  // A campaign-map purchase clears its cell.
  const int n = pickup.campaignCell;
  CampaignSlot* slot = n >= 1 ? campaign.current() : nullptr;
  if (slot && n <= slot->mapRecordCount && n <= static_cast<int>(slot->mapRecords.size())) {
    slot->mapRecords[static_cast<std::size_t>(n - 1)].cleared = true;
    slot->itemTaken = true;
    return;
  }
  if (currentLevel.levelNumber >= 1) campaign.markLevelItemTaken(currentLevel.levelNumber, pickup.itemId);
}
