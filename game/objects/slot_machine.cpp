// The machines with a behaviour of their own: the revive stand, the slot
// machines with their level-wide payout schedule, and the token machine.
#include <cstdio>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/core/text_tables.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/run/item_effects.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "platform/win32/crt.h"

namespace {
// Takes the prepared numbers from the back of the shared list and falls back to the C generator
// once they run out.
int nextSlotRandom() {
  auto& randoms = SlotMachine::slotRandoms;
  if (randoms.empty()) return crt::rand();
  const int r = randoms.back();
  randoms.pop_back();
  return r;
}

void appendCopies(std::vector<int>& list, int item, int count) { list.insert(list.end(), count, item); }

// Rare: either of the item table's special-item flags, or the range 865-880.
bool isRareItem(int id) { return isSpecialItem(id) || (id >= 865 && id <= 880); }

// Character 2 or 3 plays and nobody plays another character.
bool onlyCharacters2and3() {
  return machineRunValues.playsCharacter2or3 && !machineRunValues.playsOtherCharacter;
}
}  // namespace

void SlotMachine::use(sPlayer* player) {
  // A second use during a spin is ignored, so neither the user nor the start time changes.
  if (spinState == kSpinSpinning) return;
  spinState = 2;
  user = player;
  spinTime = gameClocks.gameClock;
}

bool SlotMachine::readyToRoll() {
  if (spinState == kSpinSpinning && gameClocks.gameClock > spinTime) {
    spinState = 1;
    // Restarts the timer at the roll, because readyToPay measures its delay from here: a roll at
    // 5017 can pay once the clock is past 5817.
    spinTime = gameClocks.gameClock;
    return true;
  }
  if (drawable && drawable->currentAnimation(0) == 1 && spinState == kSpinSpinning) spinState = 1;
  return false;
}

void SlotMachine::watchPlayer(float x, float y) {
  if (drawable && drawable->currentAnimation(0) == 6 && spinState == kSpinAsleep &&
      outlinePoints.size() >= 3) {
    // A sleeping machine wakes when the player is less than 6 units from its anchor.
    if ((b2Vec2(x, y) - anchor).Length() < 6) spinState = 1;
  }
  if (drawable) drawable->setTimeScale(0.002f, 0);
}

void SlotMachine::rollReel(bool bonus) {
  // Slot luck shortens the range, so entries beyond the first 450 of summed weight cannot win and
  // those before it become likelier.
  const int range = machineRunValues.slotLuck ? 450 : 1000;
  const int roll = nextSlotRandom() % range;
  const bool skull1 = isSkullActive(1);
  int sum = 0;
  for (const ReelEntry& entry : reelTable) {
    // A skipped entry adds no weight, so the later entries move down to lower rolls.
    if (skull1 && (entry.item == 1 || entry.item == 2)) continue;
    sum += entry.weight;
    // The first entry whose running sum exceeds the roll wins: with weights 100 and 200, roll 99
    // takes the first and rolls 100 to 299 the second.
    if (sum <= roll) continue;
    switch (entry.item) {
      case 1:
      case 3:
      case 5:
      case 851: appendCopies(slotPrizes, entry.item, crt::rand() % 3 + 1); break;
      // Items 2, 4 and 6 are larger stacks of 1, 3 and 5; this one gives 5 to 7 copies of item 1.
      case 2: appendCopies(slotPrizes, 1, crt::rand() % 3 + 5); break;
      case 4: appendCopies(slotPrizes, 3, crt::rand() % 3 + 3); break;
      case 6: appendCopies(slotPrizes, 5, crt::rand() % 5 + 6); break;
      case 9: slotPrizes.push_back(itemPool.pickRandom(1, crt::rand(), true)); break;
      case 10: slotPrizes.push_back(itemPool.pickRandom(2, crt::rand(), true)); break;
      case 11: break;
      case 13: {
        const bool mixed = !onlyCharacters2and3() || isGameMode6to9() || playMode.gameMode == kGameModeSeeded;
        // The pick from 3 needs all three conditions; a bonus roll, an active skull 3 or a party
        // of only characters 2 and 3 outside the listed modes gets 2 instead.
        const bool third = !isSkullActive(3) && !bonus && mixed;
        slotPrizes.push_back(itemPool.pickRandom(third ? 3 : 2, crt::rand(), !third));
        break;
      }
      default: slotPrizes.push_back(entry.item); break;
    }
    return;
  }
  // Reached when the roll lies past the table's total weight; the 0 stands for a blank spin.
  if (slotPrizes.empty()) slotPrizes.push_back(0);
}

void SlotMachine::prepareSchedule() {
  spinNumber = 0;
  while (slotRandoms.size() < 200) slotRandoms.push_back(crt::rand());
  schedule.clear();
  int rare = 0;
  for (int j = 0; j < 100; ++j) {
    // Passing bonus after the first ten spins, or once two rare items are scheduled, keeps picks
    // from 3 out of the rest of the schedule.
    rollReel(j > 9 || rare > 1);
    for (const int item : slotPrizes) {
      schedule.emplace_back(j, item);
      if (isRareItem(item)) ++rare;
    }
    // rollReel appends to this list, so without the clear each spin would also repeat the prizes
    // of the spins before it.
    slotPrizes.clear();
  }
}

void SlotMachine::roll() {
  // The lambda captures nothing, so the schedule, spin number and prize list are shared by all
  // slot machines: a spin on one moves the schedule on for the others.
  const auto take = [] {
    bool found = false;
    for (const auto& [spin, item] : schedule)
      if (spin == spinNumber) slotPrizes.push_back(item), found = true;
    return found;
  };
  bool found = take();
  // Slot luck skips scheduled blanks: if spin 4 is a lone 0 and spin 5 holds a prize, this roll
  // pays spin 5 and the next one starts at 6.
  while (slotPrizes.size() == 1 && slotPrizes[0] == 0 && machineRunValues.slotLuck) {
    slotPrizes.clear();
    ++spinNumber;
    // Past the schedule nothing more comes in: the loop ends there.
    found = take();
    if (!found) break;
  }
  const b2Vec2 at = getPosition();
  queueSoundAt(!slotPrizes.empty() && slotPrizes[0] != 0 ? 576 : 161, at.x, at.y);
  if (!found)
    rollReel(true);
  else
    ++spinNumber;
}

// A blank's 0 also fills the list, so a losing spin passes through the same wait and payout.
bool SlotMachine::readyToPay() const { return !slotPrizes.empty() && gameClocks.gameClock - spinTime > 800; }

void SlotMachine::finishPayout() {
  bool item = false;
  for (const int id : slotPrizes) item = item || (id != 0 && itemCategory(id) != 0);
  slotPrizes.clear();
  // This kind is used up after paying an item with a nonzero category, otherwise with a chance of
  // one in ten; the random number is drawn only in that second case.
  if (machineKind == kMachineSlotTen && (item || crt::rand() % 10 == 0)) used = true;
}

std::string SlotMachine::stateLine() const {
  char line[48];
  // Machine 12 showing animation 3 gives "smst 0012 0003 ", with the trailing space.
  std::snprintf(line, sizeof line, "smst %04d %04d ", machineId,
                drawable ? drawable->currentAnimation(0) : 0);
  return line;
}

Revive::Revive(b2World* world, std::int32_t flagWord, bool fromPeer, std::vector<b2Vec2> outline)
    : Machine(world, flagWord, 14, fromPeer, std::move(outline)) {
  if (drawable) drawable->playAnimation("idle", false);
  visible = true;
}

void Revive::draw(double clock, int) {
  if (!visible) return;
  // The comparison relies on the order of the state values, so the state only moves forward here.
  if (drawable && drawable->currentAnimation(0) == 3 && reviveState < kReviveUsedShown)
    reviveState = kReviveUsedShown;
  if (!drawable) return;
  drawable->update(clock);
  drawable->draw(anchor.x, anchor.y, true, false, false, labelState ? 0.5f : 1.0f, false, false, false, 0, 0);
}

void Revive::use(sPlayer* player) {
  if (drawable) drawable->playAnimation("used", false);
  reviveState = kReviveUsed;
  user = player;
  usedOnce = true;
}

void Revive::drawOffer() {
  inRange = playerAt != -1;
  // The size check also guards the read of the first outline point below.
  if (reviveState == kReviveReady && playerAt != -1 && outlinePoints.size() >= 3)
    drawLabel(anchor.x, outlinePoints[0].y - 1, 0, 1, 0.8f);
  // Cleared after each offer, so the player's presence must be reported again before the next one;
  // inRange keeps the last answer.
  playerAt = -1;
}

TokenMachine::TokenMachine(std::uint32_t flagWord, int machineKind, bool remote, const SpawnEntry& entry)
    : Machine(physicsWorld, static_cast<std::int32_t>(flagWord), machineKind, remote, entry),
      tokensBought(machineRunValues.hubTokens) {
  // The count starts from the hub's tokens and must be set before this call, since the label shows
  // price().
  priceLabel();
}

int TokenMachine::price() const {
  int sum = 0;
  // Each step costs one more after every three tokens: 0, 1, 2 and 3 bought give 2, 4, 6 and 9.
  for (int i = 0; i <= tokensBought; ++i) sum += i / 3 + 2;
  return sum;
}

void TokenMachine::use(sPlayer* player) {
  if (drawable) drawable->playAnimationIndex(2, false, 0);
  // Counted before the label is rebuilt, so it shows the price of the next token.
  ++tokensBought;
  priceLabel();
  user = player;
}

void TokenMachine::priceLabel() { label.setText(crt::wformat(u"#%d -> 1 %ls", price(), textById(197))); }
