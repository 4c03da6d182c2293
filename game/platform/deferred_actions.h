// Saves asked for by game code are written one frame later by the main loop,
// so that the frame in between shows the saving indicator.
#pragma once

void runDeferredActions();
void addLocalSecondPlayer();
