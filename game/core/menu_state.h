// The flags and settings that the menu step and its commands keep, which the
// subsystems read and set (the world update sets the editor test run, the
// sound system reads the hub music).
#pragma once
#include <string>

// The menu step's flags, and the delayed next level it starts.
struct MenuFlags {
  bool editorLinkPending = false;  // the next level start opens page 159
  bool editorReport = false;       // a return to the hub reports "quit"
  // The tutorial is complete: level 0 is the hub (not the tutorial) and plays
  // the hub's music, and the main menu offers the tutorial and the editor. The
  // unlock save keeps it; the level designer knows it as the direct start.
  bool hubMusic = false;
  bool editorTestRun = false;
  bool stage14Restart = false;
  bool newGameCounter = false;
  // Kept true by the game main while more than one player takes part.
  bool multiPlayer = false;
  // Set when the quick options page opens during play.
  bool quickOptions = false;
  // The game clock at which a delayed next level starts (0 none).
  double nextLevelTime = 0;
};
inline MenuFlags menuFlags;
// Opens a menu page for the layers below the menus; the program's top sets it.
inline void (*requestMenuPage)(int page) = nullptr;
// The same with the slide-in chosen, and the player the menu is for.
inline void (*requestAnimatedMenuPage)(int page, bool animated) = nullptr;
inline void (*setMenuOwner)(int player) = nullptr;
// Gives a player who changed character a first loadout item that fits it.
inline void (*ensureLoadoutItem)(int player, int character) = nullptr;

// Developer settings: the flags the test commands set.
struct DeveloperSettings {
  bool developerStart = false;
  bool developerLevelFlag = false;
};
inline DeveloperSettings developerSettings;

// Addresses of the pages opened in the store overlay.
struct WebPages {
  const std::string announcements = "https://zarn.invalid/news";
  const std::string forum = "https://zarn.invalid/forum";
  const std::string otherProduct1 = "https://zarn.invalid/store/other1";
  const std::string otherProduct2 = "https://zarn.invalid/store/other2";
  const std::string chatInvite = "https://zarn.invalid/chat";
  const std::string store = "https://zarn.invalid/store";
};
inline const WebPages webPages;
