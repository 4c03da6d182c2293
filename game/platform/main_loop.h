// The main frame loop and its time step.
#pragma once
#include <cstdint>
#include <functional>

#include "game/core/loop_state.h"

// The frame step for a clock reading `nowMs`: advances the last frame stamp
// and the frame counter and spends the freeze budget.
double computeFrameStep(double nowMs, bool runModifier4, int level, bool coop);

// One step of the daily and weekly challenge checks.
void challengeChecks();

// The base seed of a daily (8) or weekly (9) run for a service date.
std::int64_t challengeSeed(int mode, int dayOfMonth, int monthIndex, int yearsSince1900);

// Runs frames until quit is requested; `frameLimit` > 0 ends it after that
// many frames. `afterFrame` is given the number of each frame run (from 1)
// once it has been presented.
void runMainLoop(int frameLimit, const std::function<void(int)>& afterFrame = {});
void runFrame();

// Once a frame: a left lobby becomes notice 9, and the network and session
// code's notice opens its page once and is cleared.
void showNetworkNotice();
// A lost run's end, two seconds after every player is down: the figures of
// the summary, then page 88 after an editor test run, else 34 for a co-op
// client and 32 otherwise.
void endRunLost();
// A won run's end: the summary lists the first player's augments, on page 35
// for a co-op client and 33 otherwise.
void endRunWon();

// Rebuilds the run's party flags from the players.
void setRunPartyFromPlayers();
