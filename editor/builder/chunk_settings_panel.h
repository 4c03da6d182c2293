// The chunk settings page of the asset menu: the chunk's name, size,
// intended difficulty, and the upward-wind switch or the custom phase's name.
#pragma once

namespace morvick {

// Draws and handles the page inside the asset menu panel whose top-left
// corner is (left, top); leaves the draw colour and alpha as it found them.
void builderDrawSettingsMenu(double left, double top);

// The rows, each drawing itself and taking its own input in one call. The
// name and the phase-name fields share the builder's caret and backspace state.
void builderDrawLevelName(double panelY, double rowHeight, double contentX);
void builderDrawChunkSize(double panelX, double panelY, double rowHeight, double contentX);
void builderDrawIntendedDifficulty(double panelX, double panelY, double rowHeight, double contentX);
void builderDrawUsesUpwardWind(double panelX, double panelY, double rowHeight, double contentX);
void builderDrawPhaseName(double panelY, double rowHeight, double contentX);

}  // namespace morvick
