/*
 * Answers questions about the run from global state: upgrades and their banks, run modifiers, foes
 * met, item classes and random item picks. Upgrade functions choose the campaign or standard list
 * by the game mode at each call. A modifier counts as active in the masks and bonus sums when its
 * level is above 0. meetFoe leaves a recent unlock that takeRecentUnlock reads back for a limited
 * time. The item picks share the crt::rand sequence, so adding, dropping or reordering a draw
 * changes the later ones.
 */
#include "game/run/run_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/sound_system.h"
#include "game/core/unit_kinds.h"
#include "game/net/chunk_service.h"
#include "game/net/net_session.h"
#include "game/run/run_values.h"
#include "game/saves/unlock_save.h"
#include "platform/win32/crt.h"
#include "platform/win32/files.h"

// Searches by the entry's upgrade number, whereas isAvailable and buyUpgrade take a position in
// the list. An upgrade without an entry counts as level 0.
int upgradeLevel(int id) {
  const auto& list =
      playMode.gameMode == kGameModeCampaign ? unlockState.campaignUpgrades : unlockState.standardUpgrades;
  for (const UnlockEntry& e : list)
    if (e.upgrade == id) return e.level;
  return 0;
}

bool ItemPool::isAvailable(int i) const {
  const auto& list =
      playMode.gameMode == kGameModeCampaign ? unlockState.campaignUpgrades : unlockState.standardUpgrades;
  return i >= 0 && static_cast<std::size_t>(i) < list.size() && list[static_cast<std::size_t>(i)].available;
}

// The pointer leads to the live bank, so buyUpgrade's subtraction changes the balance itself.
// Fetch it again after a change of game mode, or the other mode's bank is charged.
Bank* ItemPool::bankOf(int currencyItem) const {
  if (currencyItem == 7)
    return playMode.gameMode == kGameModeCampaign ? &progressBanks.memoriaCampaign
                                                  : &progressBanks.memoriaStandard;
  if (currencyItem == 852)
    return playMode.gameMode == kGameModeCampaign ? &progressBanks.potentiaCampaign
                                                  : &progressBanks.potentiaStandard;
  if (currencyItem == 853)
    return playMode.gameMode == kGameModeCampaign ? &runRules.thirdCountCampaign
                                                  : &runRules.thirdCountStandard;
  return nullptr;
}

bool ItemPool::buyUpgrade(int i) {
  auto& list =
      playMode.gameMode == kGameModeCampaign ? unlockState.campaignUpgrades : unlockState.standardUpgrades;
  UnlockEntry* entry =
      i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)] : nullptr;
  Bank* bank = entry ? bankOf(upgradeCurrency(*entry)) : nullptr;
  // A first purchase costs the entry's price; later ones cost the next level times levelStep. A
  // bought entry at level 2 with a step of 50 costs 150. The 64-bit product is compared with the
  // balance before it is narrowed.
  const std::int64_t cost = entry ? upgradeCost(*entry) : 0;
  if (!entry || !bank || entry->level >= entry->maxLevel || bank->amount < cost) {
    queueSound(161);
    return false;
  }
  bank->amount -= static_cast<std::int32_t>(cost);
  ++entry->level;
  // From here on upgradeCurrency and upgradeCost use the later-level currency and step, so this
  // must come after the bank and cost are worked out.
  entry->bought = true;
  queueSound(221);
  return true;
}

void makeAllSkullsAvailable() {
  for (Skull& s : runMarks.skulls) s.available = true;
}

void applyBossRushSkulls() {
  // Must come first, since it would make the three modifiers excluded below available again. The
  // other modifiers keep their levels.
  makeAllSkullsAvailable();
  for (const std::size_t i : {0u, 6u, 7u}) {
    runMarks.skulls[i].available = false;
    runMarks.skulls[i].level = 0;
  }
}

const Skull& skullOfSet(int i, bool weekly) {
  static const Skull none;
  // The countdown moves only on members of the set, because && skips it for the rest. With members
  // 2, 5 and 9, i = 1 passes 2 and returns modifier 5.
  for (const Skull& s : runMarks.skulls)
    if ((weekly ? s.weeklySet : s.dailySet) && i-- == 0) return s;
  return none;
}

int itemEquipCost(int id) {
  return id >= 0 && static_cast<std::size_t>(id) < itemTables.itemEquipCosts.size()
             ? itemTables.itemEquipCosts[static_cast<std::size_t>(id)]
             : 0;
}

// Looks at the given variant and the later ones, 24 apart: 5 checks 5, 29 and 53, but 29 checks
// only 29 and 53. Ids below 1 or above 72 give false.
bool isAnyVariantUnlocked(int id) {
  for (int v = id; v >= 1 && v <= 72; v += 24)
    if (foeEncounterFlags[static_cast<std::size_t>(v)]) return true;
  return false;
}

namespace {
// The data bank has fewer entries than there are unit classes, so a family
// of foes shares one: the kinds of one creature, then kinds that fight
// alike. Foes 1-14 are the ordinary ones, 15-24 the bosses.
struct FoeFamily {
  int foe;
  std::initializer_list<int> kinds;
};
// foeOfKind takes the first family that lists a kind, so a kind entered in two families would
// count only for the earlier one.
const FoeFamily kFoeFamilies[] = {
    {1, {kUnitRolly, kUnitRollyGiant}},                     // rollies and the giant
    {2, {kUnitOphidian, 7}},                                // ophidians
    {3, {kUnitBat, 11}},                                    // bats
    {4, {12, 99}},                                          // bees and stingers
    {5, {13, 14, kUnitCannon, 98, 103, 109, 116}},          // turrets and cannons
    {6, {18, 19, 20}},                                      // lotus turrets and spawn
    {7, {kUnitGorilla, 22}},                                // gorillas and panthers
    {8, {kUnitDeathSwarm, kUnitSpirit}},                    // spirits and swarms
    {9, {25, 26}},                                          // penguins
    {10, {27}},                                             // creepers
    {11, {kUnitCloudguy, 31, kUnitLakitu}},                 // cloud folk
    {12, {kUnitMaceGuy, kUnitShieldStatue, 96, 111, 112}},  // the church's guards
    {13, {66, kUnitTrapMole, 94, 95, 104, kUnitPillGear}},  // earth and gears
    {14, {100, kUnitVoidOrb, 107, 110, 114, kUnitBouncy, kUnitLaserSnake, 119, 172}},  // void, lasers, drones
    {15, {kUnitRollyBoss}},                                                            // the rolly boss
    {16, {kUnitGorillaBoss, kUnitGorillaBossSecond}},                                  // the gorilla pair
    {17, {kUnitLotusBoss}},                                                            // the lotus
    {18, {149}},                                                                       // the penguin
    {19, {151, kUnitSpiderBoss}},                                                      // creeper and spider
    {20, {kUnitBossZen, 158}},                                                         // zen and echo
    {21, {141, kUnitBossHoot}},                                                        // al and hoot
    {22, {kUnitBossClock}},                                                            // the clock
    {23, {162, 163, 164, kUnitBossCyberShape}},                                        // church and cyber
    {24, {154, 155, kUnitTallBro}},                                                    // the bros
};
}  // namespace

int foeOfKind(int kind) {
  for (const FoeFamily& f : kFoeFamilies)
    if (std::find(f.kinds.begin(), f.kinds.end(), kind) != f.kinds.end()) return f.foe;
  return 0;
}

void meetFoe(int kind, int variant) {
  const int foe = foeOfKind(kind);
  if (foe == 0) return;
  // The variants lie 24 apart, so foe 3 in variant 6 sets flag 51; the highest is 24 + 48 = 72.
  // Variants other than 5 and 6 count as the first.
  const int shown = foe + (variant == 5 ? 24 : variant == 6 ? 48 : 0);
  bool& flag = foeEncounterFlags[static_cast<std::size_t>(shown)];
  if (flag) return;
  flag = true;
  // Keeps the foe number without the variant, so meeting flag 51 for the first time announces foe
  // 3.
  runRules.recentUnlock = foe;
  runRules.recentUnlockTime = gameClocks.gameClock;
}

std::uint64_t skullMask() {
  std::uint64_t mask = 0;
  // Modifiers 0 and 2 active give a mask of 5. The shifted one is 64 bits wide to match the mask.
  for (std::size_t i = 0; i < runMarks.skulls.size(); ++i)
    if (runMarks.skulls[i].level > 0) mask |= std::uint64_t{1} << i;
  return mask;
}
// The mask sits above the ten decimal digits of the roll in a run seed.
std::uint64_t activeSkullMask() { return skullMask() * 10000000000ULL; }
// A set bit keeps a level already chosen, so a seed of the same modifiers
// does not lower them.
void setSkullsFromMask(std::uint64_t mask) {
  for (std::size_t i = 0; i < runMarks.skulls.size(); ++i)
    runMarks.skulls[i].level = (mask >> i) & 1u ? std::max(1, runMarks.skulls[i].level) : 0;
}

void Skull::syncServiceDate(bool weekly) {
  std::int64_t time = 0;
  // Without a server time the previous service date stays as it was.
  if (!getServerTime(time)) return;
  std::tm date = gmtimeCopy(time);
  // The weekly set changes on Wednesdays.
  for (int steps = 0; weekly && date.tm_wday != 3 && steps < 28; ++steps) {
    // Steps of six hours cannot jump over a day, and 28 of them cover a week, so a Wednesday is
    // always reached. Tuesday 10:00 UTC goes back 22 steps to Wednesday 22:00.
    time -= 6 * 3600;
    date = gmtimeCopy(time);
  }
  runCourse.serviceDate = date;
}

void initNumericTables() {
  // The unlock save sets the collected flags after this and the tape list
  // the listed ones.
  for (TapeRecord& t : tapeRecords) t.unlocked = t.listed = false;
}

int difficultyLevel() {
  // Level 3 with modifier 14 at value 2 gives 7. Loops do not count here, while the overload below
  // counts loops but not the modifier.
  int level = currentLevel.levelNumber + 2 * skullValue(14);
  if (isGameMode6to9or11() && level < 2) level = 2;
  return level;
}

int difficultyLevel(bool eight) {
  // With `eight` and one finished loop this gives 10, whatever level is being played.
  int level = (eight ? 8 : currentLevel.levelNumber) + 2 * runValues.runLoopCount;
  if (isGameMode6to9or11() && level < 2) level = 2;
  return level;
}

void reportPlaythrough() {
  if (chunkServiceSetup.onlineChunkMode < kOnlineChunksAll || !runHooks.playthroughReportWriter) return;
  // The token is taken only after the setting and the writer are checked, so a call that cannot
  // report leaves it alone.
  const std::string token = takeServiceToken();
  if (token.empty()) return;
  sendPlaythrough(runHooks.playthroughReportWriter(token));
}

void noteTrackedRecords() {
  // The count runs across the kinds together, so three dated records of one kind are enough.
  int filled = 0;
  for (const auto& kind : runState.dailyRecords)
    for (const auto& record : kind) filled += record[1] != 0 ? 1 : 0;  // a year: the record holds a date
  if (filled >= 3) runState.unlockFlag = true;
}

int itemCategory(int id) {
  // These ranges come before the table and override it: id 200 is category 2 whatever its table
  // entry says. Ids outside the table give 0.
  if (id == 14 || (id >= 47 && id <= 54)) return 3;
  if ((id >= 15 && id <= 46) || (id >= 865 && id <= 880)) return 8;
  if (id >= 150 && id <= 205) return 2;
  return id >= 0 && id < static_cast<int>(itemTables.itemCategoryTable.size())
             ? itemTables.itemCategoryTable[static_cast<std::size_t>(id)]
             : 0;
}
bool isRepro(int id) { return (id >= 429 && id <= 431) || (id >= 434 && id <= 438) || id == 495; }
bool isDataBankPower(int id) {
  return (id >= 150 && id <= 152) || id == 154 || id == 156 || (id >= 158 && id <= 164) || id == 169 ||
         (id >= 175 && id <= 177);
}
// 854 is a bank item here although bankOf has no bank for it, so a true result does not promise a
// bank.
bool isBankItem(int id) { return id == 7 || (id >= 852 && id <= 854); }
// Each of these ids also passes isDataBankPower; keep it so when changing either list.
bool isListedPower(int id) { return (id >= 161 && id <= 164) || id == 169; }

int takeRecentUnlock(bool clear) {
  // At exactly 7000 ms the unlock has expired. The start time of -1e9 keeps a new session from
  // reporting one. Without `clear`, repeated calls return the same foe until the time is up.
  if (!(gameClocks.gameClock - runRules.recentUnlockTime < 7000)) return 0;
  const int id = runRules.recentUnlock;
  if (clear) runRules.recentUnlock = 0;
  return id;
}

int countActiveSkulls() {
  int n = 0;
  for (int i = 0; i < 17; ++i) n += isSkullActive(i) ? 1 : 0;
  return n;
}

int skullWeight() {
  int weight = 0;
  for (int i = 0; i < 17; ++i) {
    // Modifier 12 weighs nothing while the run marks it uncounted. With 5, 12 and 14 active the
    // weight is 3 + 1 + 2 = 6, or 5 when 12 is uncounted.
    if (!isSkullActive(i) || i == 0 || i == 13 || (i == 12 && runState.skull12Uncounted)) continue;
    weight += i == 14 ? 2 : i == 5 ? 3 : 1;
  }
  return weight;
}

namespace {
// Takes a pointer to the bonus member so that the three bonus functions share one loop. A modifier
// adds its bonus once, so level 2 gives no more than level 1.
template <class Field>
int sumOfActive(Field field) {
  int sum = 0;
  for (std::size_t i = 0; i < runMarks.skulls.size(); ++i)
    if (runMarks.skulls[i].level > 0) sum += runMarks.skulls[i].*field;
  return sum;
}
}  // namespace

int skullBonusA() { return sumOfActive(&Skull::bonusA); }
int skullBonusB() { return sumOfActive(&Skull::bonusB); }
int skullBonusC() { return sumOfActive(&Skull::bonusC); }

namespace {
bool listed(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}
}  // namespace

void ItemPool::rollLevelItems(std::vector<int>& result, const std::vector<int>& excluded,
                              const std::vector<int>& second, int count, bool) const {
  std::vector<int> candidates;
  // Repeated ids are dropped, so each candidate has an equal chance. `result` is not consulted:
  // ids already in it can be drawn again unless the caller also excludes them.
  for (const int id : levelItems)
    if (!listed(excluded, id) && !listed(second, id) && !listed(candidates, id)) candidates.push_back(id);
  // Stops early when the candidates run out: a count of 5 with 3 candidates makes 3 draws and
  // appends 3 items.
  for (int i = 0; i < count && !candidates.empty(); ++i) {
    const auto at = static_cast<std::size_t>(crt::rand()) % candidates.size();
    result.push_back(candidates[at]);
    // Removing the drawn id keeps the picks distinct and shrinks the range of the next draw.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

void ItemPool::preRollRun() {
  // Only how far the sequence moves on matters, not the values: 200 table
  // values, then one draw per round of item choices, as a chest's choice.
  for (int i = 0; i < 200 + 100; ++i) crt::rand();
}

int ItemPool::pickPrototype(int pool, const std::vector<int>& notIn,
                            const std::vector<int>& alsoNotIn) const {
  if (pool < 0 || pool > 1) return 0;
  // Repeats in the pool are kept here, unlike in rollLevelItems, so an id listed twice is twice as
  // likely.
  std::vector<int> candidates;
  for (const int id : prototypePools[static_cast<std::size_t>(pool)])
    if (!listed(notIn, id) && !listed(alsoNotIn, id)) candidates.push_back(id);
  // Returning before the draw leaves the random sequence where it was and avoids a remainder by
  // zero.
  if (candidates.empty()) return 0;
  return candidates[static_cast<std::size_t>(crt::rand()) % candidates.size()];
}

int ItemPool::lowestCount(int value) const {
  int best = value;
  std::int32_t least = INT32_MAX;
  for (const int id : levelItems) {
    if (id < 0 || id >= static_cast<int>(collected.size())) continue;
    // The strict comparison keeps the first of equal counts: counts of 2, 1 and 1 choose the
    // second item. `value` also comes back when no id lies within the counters' range.
    if (collected[static_cast<std::size_t>(id)] < least) {
      least = collected[static_cast<std::size_t>(id)];
      best = id;
    }
  }
  return best;
}

// Id 7 already falls under the first 13, so the bank check matters for 852 to 854.
bool isItemPickup(int id) { return id > 0 && !(id <= 13 || id == 97 || isBankItem(id)); }

bool isGameMode4Flagged() { return playMode.gameMode == kGameModeCasual && runState.retryCount > 0; }
