// The run's values that the object model reads as well as the run's rules:
// the run modifiers, the masked run counters, the achievement unlock and the
// run's flags and tallies that units and kills change, the run's course and
// state, and the boss fight's times. Skull::syncServiceDate is made by the
// run's rules, beside the service date it sets.
#pragma once
#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

class Texture;

struct Skull {
  // Sets the service date from the server time; the weekly set steps back in
  // 6-hour units to a Wednesday. Without a server time the date stays.
  static void syncServiceDate(bool weekly);
  std::u16string name, description;  // 64 and 512 characters
  bool infoLoaded = false;
  // The modifier's level on the run-modifier page (0 to its maximum).
  int level = 0, maxLevel = 2;
  // Percent bonuses for memoria, potentia and world modules while active.
  int bonusA = 0, bonusB = 0, bonusC = 0;
  std::shared_ptr<Texture> icon;  // empty until loaded
  // Whether the run set-up pages offer it, and its daily and weekly sets.
  bool available = true, dailySet = false, weeklySet = false;
};
// Whether modifier i (0-16) is active: its level is above 0.
bool isSkullActive(int index);
// Every modifier's level to 0.
void clearSkulls();
// The value of a run modifier: its level, 0 for one that is off.
int skullValue(int index);

// A run counter kept as a random base and base + value, so that its plain
// value never stands in memory. Both words wrap modulo 2^32, so the value
// reads back exactly whatever the base.
class MaskedCounter {
 public:
  // Restarts the counter at `value` on a new base below 10000 from the C
  // runtime generator.
  void set(std::int32_t value);
  void add(std::int32_t amount) { masked_ += static_cast<std::uint32_t>(amount); }
  std::int32_t value() const { return static_cast<std::int32_t>(masked_ - base_); }
  std::uint32_t base() const { return base_; }

 private:
  std::uint32_t base_ = 0;
  std::uint32_t masked_ = 0;
};

// The six run counters (the fifth and sixth hold the run's currency).
extern std::array<MaskedCounter, 6> runCounters;

// Unlocks an achievement ("ACH_..."): false in game mode 4, for a null id,
// or without the store's achievements object.
bool unlockAchievement(const char* id, int argument);

// The run's modifiers and the flags, drop rules and currency floors that
// units and kills change.
struct RunMarks {
  // The 17 run modifiers' records.
  std::array<Skull, 17> skulls;
  // Cleared by events of the run; the achievement checks of the run's end and
  // of kills read them. The start-up and every run reset raise both.
  bool achievementConditionFlags[2] = {true, true};
  // A curse item: bosses built while it is set get boosted hit points.
  bool tougherEnemiesCurse = false;
  // While set, drops of pickups 1, 2 and 97 become none.
  bool noHealthDrops = false;
  // Game mode 5: a set entry suppresses the drop of that pickup id.
  std::array<std::uint8_t, 1024> collectedPickups{};
  // The floors the run's two currency counters do not go below, and the total spent.
  std::int32_t currencyFloor = 0, secondCurrencyFloor = 0, currencySpentTotal = 0;
};
inline RunMarks runMarks;

// The run's damage statistics, in whole points (the currency spent and
// refunded counts in the block's statistics records).
struct RunStatistics {
  std::int64_t damageTaken[3] = {};
  std::int64_t damageDealt = 0;
  std::int64_t largestHit = 0;
};
inline RunStatistics runStatistics;
// The damage the players took in this level and in the whole run, in whole
// points: the boss-fight bonus and the partner's bonus line read them.
inline std::int32_t runDamageA = 0, runDamageB = 0;
// What hits stamp on the level rules: a timer that a hit of damage kind 28
// raises to 0 when negative.
struct LevelRulesStamps {
  double levelRulesTimer = 0;
};
inline LevelRulesStamps levelRulesStamps;

// The run's seeds and stage, the requests that move it on and the service
// date its daily sets count from.
struct RunCourse {
  std::int64_t runSeed = 0;
  // The level seed, the run seed's low ten decimal digits: the seed
  // generator's roll, an entered seed's or a restored run's.
  std::uint64_t rolledSeed = 0;
  // The run's stage number (the level's theme: 10 the hub, 14 the tutorial) and the level restart
  // and bonus-level requests.
  int runStageNumber = 0;
  bool levelRestartRequested = false;
  bool bonusLevelRequested = false;
  std::tm serviceDate{};
};
inline RunCourse runCourse;

// Where the warp-out's two points stand before a warp sets them.
inline constexpr float kWarpPointStart = 15.0f;

// The run state the world update reads and writes.
struct RunState {
  // The retries a run of mode 4 has left: its game over plays the level
  // again while it is above 0, and each retried level's load takes one.
  int retryCount = 0;
  std::int64_t runCode = 0;
  bool coop = false;
  int bossGatesOpened = 0;  // in this level
  bool movementFlag = false;
  bool warpPending = false;
  double warpStart = 0;
  // Start-up and the run reset give both points kWarpPointStart.
  float warpX = kWarpPointStart, warpY = kWarpPointStart;            // the target point
  float warpPointX = kWarpPointStart, warpPointY = kWarpPointStart;  // where the warp is
  bool warpPointSet = false;
  int killCounter = 0;
  bool noBasicDrops = false;
  int runCounter = 0;
  int dailyRecords[2][2][2] = {};  // [kind][co-op] = {day of year, year}
  bool retryFlag = false;
  int retryLevel = 0;  // the level whose fall set the retry flag
  int unlockNotice = 0;
  // The chase of the deadline state runs over the room it began in.
  float chaseStartX = 0, chaseEndX = 0;
  int potentiaBase = 0;           // the level from which potentia rewards grow
  int worldModules = 0;           // collected in this run
  bool skull12Uncounted = false;  // the run flag under which modifier 12 weighs nothing
  // The run-wide unlock: while it is clear the fake teleporter shows the
  // skull warning over three active modifiers, and the first two
  // characters' pods give their alternates when it is set.
  bool unlockFlag = false;
};
inline RunState runState;

// The boss sequence's times and counts.
struct BossStageTimes {
  // The stage-10 rumble's threshold.
  int rumbleThreshold = 0;
  // When the boss fight began: the movement achievement counts its minute
  // from it, a player hit in the level-8 fight restarts it, and in stage 10
  // it is the rumble's time.
  double bossFightStart = 0;
  // The finale sparks' timer.
  double sparkTimer = 0;
  // The game clock of the bar fill's last tick.
  double fillTickTime = 0;
};
inline BossStageTimes bossStageTimes;
