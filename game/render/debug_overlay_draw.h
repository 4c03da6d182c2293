// Draws the debug overlay's messages with the first font slot; the messages
// themselves are kept by the log (game/core/log.h).
#pragma once
#include "game/core/log.h"

// Drops the expired messages, then draws the rest on their panel when the
// overlay is enabled.
void drawDebugOverlay(DebugOverlay& overlay);
