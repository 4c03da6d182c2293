// The level's deadline: a hidden clock of 183000 ms and the chase wall that
// pursues the players across the room the chase began in.
#pragma once

// Starts the hidden clock, enters level state 10 and makes the chase wall
// at the left edge of the first player's room, at that player's height.
void enterDeadlineState();
// Per frame: the one-shot request (never on a co-op client, which follows
// its host) enters the deadline state.
void runDeadlineRules();
