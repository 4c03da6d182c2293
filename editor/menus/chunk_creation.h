// The new-chunk wizard page (menu phase 1) and its sections. Each section
// draws itself and takes its own input in one call, in the page's fixed
// order; the choices go straight into the global chunk settings that the
// builder reads when it starts.
#pragma once

namespace morvick {

class objMainMenu;

// The page inside the older large window, from the window's centre (x, y).
void menuHandleChunkCreation(objMainMenu& m, double x, double y);

// The sections, from the page origin (x0, y0); the create button takes the
// window's centre x instead.
void chunkCreationHandleName(objMainMenu& m, double x0, double y0);
void chunkCreationHandleThemePreview(objMainMenu& m, double x0, double y0);
void chunkCreationHandleTheme(objMainMenu& m, double x0, double y0);
void chunkCreationHandlePhase(objMainMenu& m, double x0, double y0);
void chunkCreationHandleSize(objMainMenu& m, double x0, double y0);
void chunkCreationHandleDifficulty(objMainMenu& m, double x0, double y0);
void chunkCreationHandleCreateButton(objMainMenu& m, double cx, double y0);

// The grid-style blocks of the first wizard: no page shows them.
void chunkCreationHandleThemeOld(objMainMenu& m, double x0, double y0);
void chunkCreationHandlePhaseOld(objMainMenu& m, double x0, double y0);
void chunkCreationHandleDifficultyOld(objMainMenu& m, double x0, double y0);

}  // namespace morvick
