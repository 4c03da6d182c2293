// The menu step of the menu frame and the application commands that menu
// elements carry out.
#pragma once
#include <string>

#include "game/core/menu_state.h"
#include "game/menus/menu_container.h"
#include "game/world/world_lists.h"

// The player HUD's own rebuild flag: the frame render pass rebuilds the HUD
// and clears it.
inline bool& playerHudRebuild = worldLists.hud.rebuildRequested;

// Reads the input states the main loop polled this frame; it does not poll.
void menuStep();
// Carries out one command of an activated menu element of page `fromPage`.
void runMenuCommand(int code, int fromPage);
// A command given outside a menu choice comes from the page that is up.
void runMenuCommand(int code);
// The menu's new game: the saved run is dropped and the next level starts.
void startNewGameFromMenu();
// Ends the run and loads the hub, or with `toTitle` goes back to the title.
void returnToHub(bool toTitle);
void clearMenuCommandLatches();
// Set by the first single-player set-up (command 15), which alone restarts
// the daily and weekly checks: once a process.
extern bool singlePlayerSetUp;

// The menu harness of headless runs: one line a frame with the page, the
// selected element, the command the menu step ran, the page it led to and
// the sounds it queued. Empty path: no record.
bool openMenuRecord(const std::string& path);
void recordMenuFrame();
void closeMenuRecord();
