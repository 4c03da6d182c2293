// The saves' records filled from the running game and put back into it: a
// player's details, the run save and the campaign slots. They are made here,
// in the player's layer, which sees the players, the run's state and the
// stage state together.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/math_util.h"
#include "game/core/stage_records.h"
#include "game/enemies/familiar.h"
#include "game/level/level_services.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/saves/campaign.h"
#include "game/saves/player_details.h"
#include "game/saves/run_save.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {

constexpr std::uint64_t kLevelSeedDigits = 10'000'000'000ULL;

std::uint64_t playTimeOf(double clock) {
  if (!(clock > 0)) return 0;
  if (clock >= 1.8e19) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(clock);
}

void restoreSeed(std::uint64_t seed) {
  runCourse.runSeed = static_cast<std::int64_t>(seed);
  runCourse.rolledSeed = seed % kLevelSeedDigits;
  setSkullsFromMask(seed / kLevelSeedDigits);
}

void addPlayersUpTo(OwnedList<sPlayer>& list, int count) {
  while (static_cast<int>(list.size()) < count) {
    auto p = std::make_unique<sPlayer>(physicsWorld, 8, 12, 0.1f, 1, -1, 0);
    p->setup();
    p->building = false;
    list.push_back(std::move(p));
  }
}

void markCharacterPresent(int character) {
  if (character == 2 || character == 3) {
    runRules.runParty.character2or3 = true;
  } else {
    runRules.runParty.otherCharacter = true;
  }
  if (character == 5) runRules.runParty.character5 = true;
  if (character == 4) runRules.runParty.character4 = true;
}

// The players that are not local leave the list (it owns them); the i-th
// local player is rebuilt as record i's character (0 without one) and then
// takes record i.
void placeRecords(OwnedList<sPlayer>& list, const std::vector<PlayerDetails>& records, bool skipDefaults,
                  PlayerDetails::Variant variant) {
  list.eraseIf([](const sPlayer* p) { return !p || !p->isLocal(); });
  for (std::size_t i = 0; i < list.size(); ++i) {
    sPlayer& p = *list[i];
    const int character = i < records.size() ? records[i].character : 0;
    p.character = character;
    p.setCharacter(character, 1, skipDefaults ? 1 : 0);
    markCharacterPresent(character);
  }
  for (std::size_t i = 0; i < list.size() && i < records.size(); ++i) records[i].applyTo(*list[i], variant);
}

// The statistics block of a resumed run: 2 with two players, else by the
// first player's character.
void setSoloCharacterValue(ListView<sPlayer> list) {
  if (playMode.runPlayerCount == 2) {
    saveRecords.statisticsBlock = 2;
    return;
  }
  const int character = list.empty() || !list.front() ? -1 : list.front()->character;
  saveRecords.statisticsBlock = character == 1 ? 1 : character == 5 ? 3 : character == 4 ? 4 : 0;
}

bool validSavedSlot(int slot) { return slot >= 0 && slot <= 2; }

// The reading filter of a player block asks the item table. The table knows
// categories 2, 3 and 8 so far; an item it does not know reads as a general
// item (1), so that a continued run keeps it.
int savedItemCategory(int id) {
  const int category = itemCategory(id);
  return category == 0 ? 1 : category;
}
int rerollsOfOldCampaigns() { return upgradeLevel(15); }
// The saves sit below the run's tables: these hooks let their readers ask.
[[maybe_unused]] const bool saveHooksSet =
    (playerDetailsItemCategory = savedItemCategory, campaignRerollDefault = rerollsOfOldCampaigns, true);

}  // namespace

PlayerDetails PlayerDetails::fromPlayer(const sPlayer& p, Form form) {
  PlayerDetails d;
  d.character = p.character;
  d.takenItems.assign(p.items.begin(), p.items.end());
  for (const sPlayer::InventoryEntry& e : p.inventory) d.ownedItems.push_back({e.id, e.active});
  std::copy(p.powerList.begin(), p.powerList.end(), d.powers.begin());
  // Character 4 keeps its weapons in slots; past its last slot the slot
  // list gives the last one again.
  if (p.character == 4)
    for (std::size_t i = 1; i < d.powers.size(); ++i) d.powers[i] = p.slotItem(i);
  d.stats.values = p.statBonus;
  d.firstSlotItem = p.slotItem(0);
  if (form != Form::Run) return d;
  d.health = p.hp;
  d.energy = p.energy;
  d.armour = p.shield;
  for (const Familiar* f : p.familiars) {
    if (!f) continue;
    if (f->type == 2 || f->type == 9) {
      d.familiarCharges.push_back({f->maxCharge, f->charge, f->used});
    } else if (f->type == 6) {
      d.familiarUsed.push_back(f->used);
    }
  }
  return d;
}

void PlayerDetails::applyTo(sPlayer& p, Variant variant) const {
  const bool run = variant == Variant::Run;
  // What the character's defaults already gave (character 1's item 30): the
  // record holds those too, and taking them again would own them twice.
  std::vector<int> givenByDefaults;
  for (const sPlayer::InventoryEntry& e : p.inventory) givenByDefaults.push_back(e.id);
  if (p.character == 4 && variant != Variant::CampaignCoop) {
    if (p.slotItems.size() < 8) p.slotItems.resize(8, 0);
    p.slotItems[0] = firstSlotItem;
    p.powerList[0] = powers[0];
    for (std::size_t i = 1; i < 8; ++i) p.slotItems[i] = powers[i];
  } else {
    p.applyItemList(firstSlotItem);
    std::copy(powers.begin(), powers.end(), p.powerList.begin());
  }
  for (const std::int32_t id : takenItems) {
    // An instant item's effect was spent when it was first taken.
    if (!isInstantItem(id)) p.applyPickupEffect(id);
    // What taking it does but its effect again (that ran above, or for an
    // instant item not at all): the item, then the peaks it may raise.
    const int category = itemCategory(id);
    p.addItemByCategory(id, category);
    p.recordPeaks();
    p.equipAt(0.0, category, id);
  }
  for (const OwnedItem& item : ownedItems) {
    const auto given = std::find(givenByDefaults.begin(), givenByDefaults.end(), item.id);
    if (given != givenByDefaults.end()) {
      givenByDefaults.erase(given);
    } else {
      p.pickUpItem(item.id, itemCategory(item.id), 0, 0, 0);
    }
    p.deactivateItem(item.id);
    if (item.active) p.activateItem(item.id);
  }
  p.maxHp = std::max<std::int64_t>(addSaturated(p.maxHp, stats.values[0]), run ? 0 : 1000);
  p.hp = std::min(p.hp, p.maxHp);
  p.maxEnergy = std::max<std::int64_t>(addSaturated(p.maxEnergy, stats.values[1]), 0);
  p.energy = std::min(p.energy, p.maxEnergy);
  for (std::size_t i = 0; i < p.bonusStats.size(); ++i)
    p.bonusStats[i] = addSaturated(p.bonusStats[i], stats.values[i + 2]);
  if (!run)
    p.bonusCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(p.bonusCounter) +
                                               static_cast<std::uint32_t>(stats.values[6]));
  p.hp = health <= p.maxHp ? health : p.maxHp;
  p.energy = energy <= p.maxEnergy ? energy : p.maxEnergy;
  p.shield = armour;
  p.statBonus = stats.values;
  if (!run) return;
  std::size_t usedIndex = 0, chargeIndex = 0;
  for (Familiar* f : p.familiars) {
    if (!f) continue;
    if (f->type == 6) {
      if (usedIndex < familiarUsed.size() && familiarUsed[usedIndex]) {
        f->used = true;
        f->visible = false;
      }
      ++usedIndex;
    } else if (f->type == 2 || f->type == 9) {
      if (chargeIndex < familiarCharges.size()) {
        const FamiliarCharge& c = familiarCharges[chargeIndex];
        f->charge = c.charge;
        f->maxCharge = c.maxCharge;
        if (c.used) {
          f->used = true;
          f->visible = false;
        }
      }
      ++chargeIndex;
    }
  }
}

void RunSave::capture(ListView<sPlayer> list) {
  RunSaveRecord& r = record;
  r.currency = firstCounterValue();
  r.secondCounter = secondCounterValue();
  r.seed = static_cast<std::uint64_t>(runCourse.runSeed);
  r.playTime = playTimeOf(gameClocks.runClock);
  r.players.clear();
  for (const sPlayer* p : list)
    if (p && p->isLocal()) r.players.push_back(PlayerDetails::fromPlayer(*p, PlayerDetails::Form::Run));
  r.playerCount = static_cast<std::int32_t>(r.players.size());
  if (r.playerCount != playMode.runPlayerCount) logLine("SAVEWARNING: playerCount != numPlayers");
  r.stageHistory = runStages.stageHistory;
  for (std::size_t i = 0; i < r.stageChoices.size(); ++i)
    r.stageChoices[i] = {runStages.stageRecords[i].stageId, runStages.stageRecords[i].theme};
  r.itemCounters = runValues.runItemCounters;
  r.itemFlags = runValues.runItemFlags;
  r.modeValue = runState.retryCount;
  r.gameMode = playMode.gameMode;
  r.pending = true;
}

void RunSave::apply(OwnedList<sPlayer>& list) {
  const RunSaveRecord& r = record;
  restoreFirstCounter(r.currency);
  restoreSecondCounter(r.secondCounter);
  restoreSeed(r.seed);
  gameClocks.runClock = static_cast<double>(r.playTime);
  playMode.runPlayerCount = r.playerCount;
  addPlayersUpTo(list, playMode.runPlayerCount);
  placeRecords(list, r.players, false, PlayerDetails::Variant::Run);
  setSoloCharacterValue(list);
  currentLevel.levelNumber = static_cast<int>(r.stageHistory.size()) - 1;
  runStages.stageHistory = r.stageHistory;
  stageUses.clear();
  for (const std::int32_t stage : runStages.stageHistory) ++stageUses[stage];
  for (std::size_t i = 0; i < r.stageChoices.size(); ++i) {
    runStages.stageRecords[i].stageId = r.stageChoices[i].stage;
    runStages.stageRecords[i].theme = r.stageChoices[i].theme;
  }
  runValues.runItemCounters = r.itemCounters;
  runValues.runItemFlags = r.itemFlags;
  runState.retryCount = r.modeValue;
  playMode.gameMode = r.gameMode;
  record.pending = false;
}

void Campaign::startNewInSlot() {
  CampaignSlot* s = current();
  if (!s) return;
  s->currency = 5 * upgradeLevel(2);
  s->rerolls = upgradeLevel(15);
  // A new campaign's second counter starts empty.
  s->secondCounter = 0;
  s->seed = 3;
  s->playTime = 0;
  s->itemCounters.fill(0);
  s->itemFlags.fill(false);
  s->playerCount = 0;
  s->playersToCreate = 0;
  s->itemTaken = false;
  s->players.clear();
}

void Campaign::captureRun(ListView<sPlayer> list) {
  if (!validSavedSlot(currentSlot)) {
    logf("MAJOR CAMPAIGN ERROR: AC is %d", currentSlot);
    return;
  }
  CampaignSlot& s = slots[static_cast<std::size_t>(currentSlot)];
  s.currency = firstCounterValue();
  s.secondCounter = secondCounterValue();
  s.seed = static_cast<std::uint64_t>(runCourse.runSeed);
  s.playTime = playTimeOf(gameClocks.runClock);
  s.rerolls = runValues.rerollCount;
  std::vector<PlayerDetails> captured;
  for (const sPlayer* p : list)
    if (p) captured.push_back(PlayerDetails::fromPlayer(*p, PlayerDetails::Form::Campaign));
  switch (s.players.size()) {
    case 0:
    case 1: s.players = std::move(captured); break;
    case 2:
      // A solo run of a two-player campaign keeps the partner's record.
      if (captured.size() == 1) {
        s.players[0] = std::move(captured[0]);
      } else if (captured.size() == 2) {
        s.players = std::move(captured);
      }
      break;
    default: logLine("CAMPAIGNERROR: campaign playerdetails > 2"); break;
  }
  s.playerCount = static_cast<std::int32_t>(s.players.size());
  if (s.playerCount != playMode.runPlayerCount) logLine("SAVEWARNING: playerCount != numPlayers");
  s.itemCounters = runValues.runItemCounters;
  s.itemFlags = runValues.runItemFlags;
  s.gameMode = playMode.gameMode;
  slotsHeld = true;
  slotFileMask |= 1 << currentSlot;
}

void Campaign::restoreCounters() {
  const CampaignSlot* s = current();
  if (!s) return;
  restoreFirstCounter(s->currency);
  restoreSecondCounter(s->secondCounter);
  runValues.rerollCount = s->rerolls;
}

void Campaign::resume(OwnedList<sPlayer>& list) {
  const CampaignSlot* s = current();
  if (!s) return;
  restoreSecondCounter(s->secondCounter);
  restoreSeed(s->seed);
  runValues.rerollCount = s->rerolls;
  gameClocks.runClock = static_cast<double>(s->playTime);
  // A new campaign stores 0 players to create: the run still has its first.
  playMode.runPlayerCount = std::clamp(s->playersToCreate, 1, 2);
  addPlayersUpTo(list, playMode.runPlayerCount);
  placeRecords(list, s->players, true, PlayerDetails::Variant::CampaignResume);
  setSoloCharacterValue(list);
  currentLevel.levelNumber = 0;
  restoreFirstCounter(s->currency);
  campaignMap.rebuildFrom(*s);
  runValues.runItemCounters = s->itemCounters;
  runValues.runItemFlags = s->itemFlags;
  runState.retryCount = 0;
  playMode.gameMode = s->gameMode;
  slotsHeld = false;
}

void Campaign::applyToPlayers(ListView<sPlayer> list) {
  const CampaignSlot* s = current();
  if (!s || list.size() < 2) return;
  for (std::size_t i = 1; i < list.size(); ++i) {
    sPlayer& p = *list[i];
    const int character = i < s->players.size() ? s->players[i].character : 0;
    p.character = character;
    p.setCharacter(character, 1, 1);
  }
  for (std::size_t i = 1; i < list.size() && i < s->players.size(); ++i)
    s->players[i].applyTo(*list[i], PlayerDetails::Variant::CampaignCoop);
}
