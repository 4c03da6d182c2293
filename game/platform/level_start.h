// The twelve font slots with their language load and swap, the device
// reset around them, and the start of a level.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/levelgen/level_loading.h"  // tutorialLoaded
#include "game/render/start_splash.h"
#include "game/render/text_font.h"
#include "game/run/loading_start.h"

// The font set's pending reload and swap, and whether the level start has
// placed the players.
struct LevelStartState {
  bool textsReloaded = false;
  bool fontsPending = false;
  // Set by the level start once the players stand in the new level.
  bool playersPlaced = false;
};
inline LevelStartState levelStartState;

void loadLanguageAssets(int language);
void buildFontSet(std::uint32_t baseSize, int language);
void makeFont(int slot, const std::string& file, int size, float scaleX, float scaleY, int outlineWidth,
              int language);
void swapFonts();
void releaseDeviceResources();
void restoreDeviceResources();
void startLevel();
// Marks the tutorial complete or not; the unlock save, which keeps the flag,
// is written when it changes.
void setTutorialComplete(bool complete);
// The level's challenge teleporters take the shared prompt text (a level
// start above the hub).
void showPromptOnChallengeTeleporters();
// Adds the stage of the level just chosen to the run's history; a level 0
// (a new run's hub) starts the history again.
void recordPlayedStage();
