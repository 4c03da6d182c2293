// The menu step of the menu frame and the application commands that menu
// elements carry out.
#pragma once
#include <string>

#include "game/menus/menu_container.h"
#include "game/platform/world_lists.h"

inline bool editorLinkWaiting = false;  // the next level start opens page 159
inline bool editorReport = false;       // a return to the hub reports "quit"
inline bool hubMusic = false;
inline bool editorTestRun = false;
// The player HUD's own rebuild flag: the frame render pass rebuilds the HUD
// and clears it.
inline bool& playerHudRebuild = worldLists.hud.rebuild;
inline bool stage14Restart = false;
inline bool newGameCounter = false;
inline std::string levelChunkName;

// Developer settings: the developer level (3 and up lets a local game leave
// a finished run from the menu), and the flags the test commands set.
inline int developerLevel = 0;
inline bool developerStart = false;
inline bool developerLevelFlag = false;
// The two end flags of a finished run; with either set, leaving it shows the
// credits.
inline bool runEndFlags[2] = {};
// The game clock at which a delayed next level starts (0 none).
inline double nextLevelTime = 0;

// Addresses of the pages opened in the store overlay.
struct WebPages {
  std::string announcements = "https://zarn.invalid/news";
  std::string forum = "https://zarn.invalid/forum";
  std::string otherProduct1 = "https://zarn.invalid/store/other1";
  std::string otherProduct2 = "https://zarn.invalid/store/other2";
  std::string chatInvite = "https://zarn.invalid/chat";
  std::string store = "https://zarn.invalid/store";
};
inline WebPages webPages;

// Reads the input states the main loop polled this frame; it does not poll.
void menuStep();
// Carries out one command of an activated menu element.
void runMenuCommand(int code);
// Ends the run and loads the hub, or with `toTitle` goes back to the title.
void returnToHub(bool toTitle);
void clearMenuCommandLatches();
