// The world update of a frame and the check for a play request of the chunk
// editor.
#pragma once

void updateWorld();
// Looks for a play request of the editor; true when a test chunk is ready.
bool checkEditorPlayRequest(bool fromMenu);

// The units' drop tables, built once at start-up.
void buildDropTables();
