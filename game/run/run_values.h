// Run values that the level's object and enemy words read when a chunk is
// turned into a room; the run rules set them (the run mode itself is
// gameMode, the level number levelNumber).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/core/menu_state.h"

// Level 0 is the hub, not the tutorial: the tutorial-complete flag itself,
// under the name the level rules use.
inline constexpr bool& directStartFlag = menuFlags.hubMusic;

// The bought level of the upgrade with that id in the current mode's list
// (game mode 5 keeps its own); 0 when the list has no such entry.
int upgradeLevel(int id);

// The run-wide values and switches the run's rules set for the run.
struct RunValues {
  int runLoopCount = 0;  // loops of the run through its stages
  // The level is built as a resumed one: a run continued from its run save,
  // or a co-op partner's level rebuilt after it reconnected.
  bool resumedRun = false;
  bool guaranteedShops = false;
  int shopRestriction = 0;
  bool hazardSlowdown = false;
  bool altCharacterPresent = false;
  bool debugChestsEnabled = false;
  // A pickup effect slows the mechanisms of map files (their periods x 1.5).
  bool slowedMechanisms = false;
  // An item effect: when a level's two bonus positions fall together, the
  // first bonus room is dropped to make room for the item room.
  bool itemRoomFlag = false;
  // Pickup effect 76: belts made from now on carry at two thirds of their speed.
  bool beltSlowing = false;
  // While above 0 the run's scores are not uploaded.
  int uploadBlockCounter = 0;
  // The bosses killed in this run, one entry each.
  std::vector<int> defeatedBosses;
  // The run's item tables (ids 0-929): how often each item was handed out, and
  // its flag; the run and campaign saves copy them.
  std::array<std::int32_t, 930> runItemCounters{};
  std::array<bool, 930> runItemFlags{};
  // The run's rerolls left.
  std::int32_t rerollCount = 0;
  // How far the campaign's runs have progressed (the options hide some rows
  // from 6 on).
  int runProgress = 0;
  // The challenge's loadout replaced the players' weapons; the challenge's end clears it.
  bool challengeLoadoutFlag = false;
  // How many challenges the run has kept.
  std::int32_t challengesCompleted = 0;
};
inline RunValues runValues;

// The current level's values.
struct LevelValues {
  // The level event: start-up and each warp out (ms); the fixed emitters start
  // nothing for 2000 ms after it.
  double levelEventTime = 0;
  int levelKind = 0;  // the theme number in themed levels
  // The level's challenge: 0 none, 1 finesse, 2 death.
  int levelChallengeKind = 0;
  // Game-clock time of the level's last entry into states 6 or 9.
  double bossTransitionTime = 0;
  // The level's challenge was kept.
  bool challengeCompleted = false;
};
inline LevelValues levelValues;

// Run-wide switches and values the bullets read.
struct BulletRules {
  bool slowShotsFlag = false;            // enemy-side shots leave at two thirds of their speed
  bool wallPassBlocked = false;          // the players' wall-pass flag does nothing
  bool halvedPowerAttacks = false;       // player-side power attacks deal half
  std::int32_t runDamageMultiplier = 0;  // g: records asked for it deal x (g + 1)
};
inline BulletRules bulletRules;
