// The state the main loop keeps between frames, which the subsystems read
// and set (the menus read the level transition's start, the world update
// marks the run finished).
#pragma once
#include <cstdint>

// The screen transition the loop plays between pages.
struct ScreenTransition {
  double start = 0;
  bool active = false;
  bool actionPending = false;
};

// What the loop is asked to do next and the stages it is in: the screen
// transition, pop-ups, challenge checks and the run start request.
struct LoopRequests {
  // The game main's level-start stage: 0 or 1 while no level start is under way.
  int levelStartStage = 0;
  ScreenTransition screenTransition;
  int pendingPopup = 0;
  bool skipRender = false;
  bool postLoadingPopupRequested = false;
  int challengeCheckState = 1;
  // Today's entries on the two daily boards: the daily machine's and, in
  // weeklyEntryState, the hard daily machine's (kind 55). The weekly
  // machines have no entry state: a weekly run may be played again.
  int dailyEntryState = 0, weeklyEntryState = 0;
  bool runStartRequested = false;
  int requestedRunMode = 0;
  double levelTransitionTime = 0;
  bool focusNow = false, focusBefore = false;
  double lastEditorCheck = 0;
  bool levelUpdateRequested = false;
};
inline LoopRequests loopRequests;

// What the loop keeps of the run it starts and ends.
struct LoopRunRecord {
  std::int64_t baseSeed = 0;
  bool runFinished = false;  // the world update marked the run won
  int deathCounter = 0;
  // The kind of the machine that started the run (kind 60 keeps the seed of
  // a two-player run as it is).
  int startingMachineKind = 0;
  bool twoPlayerFlag = false;
  // The two end flags of a finished run; with either set, leaving it shows the
  // credits.
  bool runEndFlags[2] = {};
};
inline LoopRunRecord loopRunRecord;
