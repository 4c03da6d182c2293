// The state the main loop keeps between frames, which the subsystems read
// and set (the menus read the level transition's start, the world update
// marks the run finished).
#pragma once
// The game main's level-start stage: 0 or 1 while no level start is under way.
inline int levelStartStage = 0;
#include <cstdint>

// Screen transition, pop-ups, challenge checks and the run start request
// kept by the loop.
struct ScreenTransition {
  double start = 0;
  bool active = false;
  bool actionPending = false;
};
inline ScreenTransition screenTransition;
inline int pendingPopup = 0;
inline bool skipRender = false;
inline bool postLoadingPopupRequested = false;
inline int challengeCheckState = 1;
inline int dailyEntryState = 0, weeklyEntryState = 0;
inline bool runStartRequested = false;
inline int requestedRunMode = 0;
inline double levelTransitionTime = 0;
inline bool focusNow = false, focusBefore = false;
inline double lastEditorCheck = 0;
inline bool levelUpdateRequested = false;
inline std::int64_t baseSeed = 0;
inline bool runFinished = false;  // the world update marked the run won
inline int deathCounter = 0;
// The kind of the machine that started the run (kind 60 keeps the seed of
// a two-player run as it is).
inline int startingMachineKind = 0;

// What a lost run leaves for the run summary.
struct RunResultFigures {
  std::int32_t memoria = 0;
  int level = 0;
  int pieces = 0;
  std::int32_t score = 0;
  int seconds = 0;  // run clock, whole seconds
};
inline RunResultFigures runResultFigures;

// The stored dates (year, day of the year) of the last daily and weekly
// runs, single-player and two-player.
struct RunDate {
  int year = -1, yearDay = -1;
};
inline RunDate lastDaily[2], lastWeekly[2];
inline bool twoPlayerFlag = false;
