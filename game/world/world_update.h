// The world update of a frame and the check for a play request of the chunk
// editor.
#pragma once
#include <cstdint>
#include <vector>

void updateWorld();
// Looks for a play request of the editor; true when a test chunk is ready.
bool checkEditorPlayRequest(bool fromMenu);

// Starts a test run from the platform's pending test chunk or the chunk
// selected in the menu's test-chunk list; nothing without either.
void startTestChunkRun();
inline bool testChunkFromList = false;  // the test run came from the menu list

// Handles of the positional sounds the world started; a return to the hub
// stops them.
inline std::vector<std::int32_t> worldSoundHandles;

// The units' drop tables, built once at start-up.
void buildDropTables();
