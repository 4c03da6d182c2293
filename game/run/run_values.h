// Run values that the level's object and enemy words read when a chunk is
// turned into a room; the run rules set them (the run mode itself is
// gameMode, the level number levelNumber).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/core/menu_state.h"

inline int runLoopCount = 0;  // loops of the run through its stages
// A run-wide strength that the boss arenas' shield statues add to the difficulty step.
inline std::int32_t runStrength = 3;
// The level event: start-up and each warp out (ms); the fixed emitters start
// nothing for 2000 ms after it.
inline double levelEventTime = 0;
inline bool runRestored = false;  // the level was restored from a run save
// Level 0 is the hub, not the tutorial: the tutorial-complete flag itself.
inline bool& directStartFlag = hubMusic;
inline bool guaranteedShops = false;
inline int levelKind = 0;  // the theme number in themed levels
inline int shopRestriction = 0;
inline bool hazardSlowdown = false;
inline bool altCharacterPresent = false;
inline bool debugChestsEnabled = false;
// A pickup effect slows the mechanisms of map files (their periods x 1.5).
inline bool slowedMechanisms = false;
// An item effect: when a level's two bonus positions fall together, the
// first bonus room is dropped to make room for the item room.
inline bool itemRoomFlag = false;
// Pickup effect 76: belts made from now on carry at two thirds of their speed.
inline bool beltSlowing = false;
// The level's challenge: 0 none, 1 finesse, 2 death.
inline int levelChallengeKind = 0;

// The bought level of the upgrade with that id in the current mode's list
// (game mode 5 keeps its own); 0 when the list has no such entry.
int upgradeLevel(int id);
// While above 0 the run's scores are not uploaded.
inline int uploadBlockCounter = 0;
// The bosses killed in this run, one entry each.
inline std::vector<int> defeatedBosses;
// The run's item tables (ids 0-929): how often each item was handed out, and
// its flag; the run and campaign saves copy them.
inline std::array<std::int32_t, 930> runItemCounters{};
inline std::array<bool, 930> runItemFlags{};
// The run's rerolls left.
inline std::int32_t rerollCount = 0;
// How far the campaign's runs have progressed (the options hide some rows
// from 6 on).
inline int runProgress = 0;
// The run flag that the start-stage choice reads; the first variant pick of
// a boss-start piece clears it.
inline bool bossStartRunFlag = false;
// Game-clock time of the level's last entry into states 6 or 9.
inline double bossTransitionTime = 0;
// The challenge's loadout replaced the players' weapons; the challenge's end clears it.
inline bool challengeLoadoutFlag = false;
// The level's challenge was kept, and how many the run has kept.
inline bool challengeCompleted = false;
inline std::int32_t challengesCompleted = 0;

// Run-wide switches and values the bullets read.
inline bool slowShotsFlag = false;              // enemy-side shots leave at two thirds of their speed
inline bool wallPassBlocked = false;            // the players' wall-pass flag does nothing
inline bool halvedPowerAttacks = false;         // player-side power attacks deal half
inline std::int32_t runDamageMultiplier = 0;    // g: records asked for it deal x (g + 1)
inline std::int32_t shotCounterDifference = 0;  // the run counter difference the counter item adds (/ 20)
// The special point of game mode 8 in level state 7: shots made near it carry the owner tag.
inline float specialPointX = 0, specialPointY = 0;
// The global view value kind 272 scales by (its default view gives 1).
inline float viewScaleValue = 27.159903f;
