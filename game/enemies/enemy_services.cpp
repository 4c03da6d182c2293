/*
 * Fills the enemy name table and the run tally's labels from the current texts, keeps the tally's
 * damage totals, and answers small questions for the enemy classes about the players and mini-boss
 * drops. The tally lives in runRules and is shared: EnemyNames writes only its labels, while
 * resetRunTally, setTallyFromPeer and addTallyDamage deal with its values, so the two sides can
 * run in either order.
 */
#include "game/enemies/enemy_services.h"

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/text_tables.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"

namespace {
// Type ids and their names: a text number, or a fixed name shown in every language.
struct NameEntry {
  int first, last;
  int text;
  const char16_t* fixed;
};
// Ranges include both ends, so {44, 47, 120} names four ids. A non-null fixed name wins over the
// text number, and no id may exceed 221, the name table's last index.
constexpr NameEntry kNames[] = {
    {5, 5, 101, nullptr},     {6, 6, 102, nullptr},      {8, 8, 103, nullptr},
    {9, 9, 104, nullptr},     {11, 11, 0, u"ICE FLAPP"}, {12, 12, 105, nullptr},
    {13, 13, 106, nullptr},   {18, 18, 107, nullptr},    {20, 20, 108, nullptr},
    {21, 21, 109, nullptr},   {22, 22, 0, u"SNEAK"},     {23, 23, 111, nullptr},
    {24, 24, 112, nullptr},   {25, 25, 113, nullptr},    {27, 28, 114, nullptr},
    {30, 30, 116, nullptr},   {32, 32, 117, nullptr},    {33, 33, 118, nullptr},
    {43, 43, 119, nullptr},   {44, 47, 120, nullptr},    {67, 71, 121, nullptr},
    {138, 138, 122, nullptr}, {139, 139, 123, nullptr},  {140, 140, 124, nullptr},
    {141, 141, 125, nullptr}, {142, 142, 126, nullptr},  {143, 144, 127, nullptr},
    {145, 145, 129, nullptr}, {148, 148, 0, u"NOP"},     {149, 149, 131, nullptr},
    {150, 150, 132, nullptr}, {151, 151, 0, u"SPLODE"},  {152, 152, 0, u"ARACH, VILE SPIDER"},
    {153, 153, 0, u"KUR"},    {154, 154, 0, u"ENLIL"},   {155, 155, 137, nullptr},
    {156, 156, 138, nullptr}, {173, 173, 139, nullptr},  {180, 180, 149, nullptr},
    {184, 184, 141, nullptr}, {189, 189, 140, nullptr},  {195, 195, 141, nullptr},
    {197, 197, 142, nullptr}, {201, 201, 143, nullptr},  {207, 208, 148, nullptr},
    {219, 219, 144, nullptr}, {220, 220, 145, nullptr},  {221, 221, 146, nullptr},
};
constexpr int kTallyLabels[9] = {92, 100, 93, 94, 95, 96, 98, 99, 97};
}  // namespace

void resetRunTally() {
  for (RunTallyRecord& r : runRules.runTally) r.value = 0;
  runDamageA = runDamageB = 0;
}

void EnemyNames() {
  for (std::size_t i = 0; i < 9; ++i) runRules.runTally[i].label = textById(kTallyLabels[i]);
  runRules.runTally[9].label.clear();
  // Every id gets the fallback text first; the loop then overwrites the listed ones, so this fill
  // has to come before it.
  enemyNameTable.enemyDisplayNames.fill(textById(150));
  for (const NameEntry& e : kNames)
    for (int id = e.first; id <= e.last; ++id)
      enemyNameTable.enemyDisplayNames[static_cast<std::size_t>(id)] =
          e.fixed ? std::u16string(e.fixed) : textById(e.text);
}

void setTallyFromPeer(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  RunResult::storeFinal(a, b, c, d);
}

void addTallyDamage(std::int32_t n) {
  // Amounts add up: 5 and then 7 leave 12 here and in both totals.
  runRules.runTally[7].value += static_cast<std::uint32_t>(n);
  // A partner's tally line carries whatever amount it likes.
  addHeld(runDamageA, n);
  addHeld(runDamageB, n);
  // Also into the counters a local player's hits add to, from which the
  // run's end fills the tally.
  for (auto& counter : runStatistics.damageTaken) counter += n;
}

// The comparison is done in float, so a large b is rounded first; when a is not a number the test
// fails and b is returned.
float maxFloatInt(float a, std::int32_t b) {
  const auto fb = static_cast<float>(b);
  return a > fb ? a : fb;
}

bool specialCharacterFlag() {
  for (const sPlayer* p : players)
    if (p && (p->character == 2 || p->character == 3)) return true;
  return false;
}

// One player with another character settles it as false. With no players at all, special is never
// set and the answer is false too.
bool onlySpecialCharacters() {
  bool special = false;
  for (const sPlayer* p : players) {
    if (!p) continue;
    if (p->character != 2 && p->character != 3) return false;
    special = true;
  }
  return special;
}

std::vector<std::int32_t> miniBossPickups(const sUnit& unit) {
  std::vector<std::int32_t> out;
  // Seed 11 gives 5 + 5 = 10 pickups. A negative seed has a remainder of zero or below, so -3
  // gives 2, and the lowest possible count is 0, which keeps the cast to an unsigned size in
  // range.
  if (!unit.limitDrops) out.assign(static_cast<std::size_t>(5 + unit.dropSeed % 6), 5);
  out.push_back(7);
  return out;
}
