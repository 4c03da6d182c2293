// The menu container: the open page is the screen state (0 play, 152 and 153
// the loading screen, 159 waiting for the chunk editor).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/core/game_globals.h"

class sPlayer;

// An element of a menu page as the menu step sees it: its kind (48 a text
// field, 56 and 60 elements of the binding pages, 71 one that activates
// silently), the action it binds and the command it carries out.
struct MenuElement {
  int kind = 0;
  int action = 0;
  int command = 0;
  std::u16string text;  // a text field's text
  // The two description lines the version overlay shows for the focused element.
  std::u16string description[2];
  std::size_t maxLength = 20;
  // A text field takes letters, digits and the space; Backspace removes the
  // last character. False when the key was refused.
  bool offerKey(int scanCode, bool shift);
  // The elements' shared textures: the menu panel tabs and the icon overlays.
  static void loadTabTextures() {}
  static void loadIconOverlays() {}
};

class ChoiceBall;

class MenuContainer {
 public:
  // The rebuild flag makes an already current page build again; the second
  // flag remembers the page as the previous one.
  void openPage(int page, int arg1, int arg2);
  // Draws the open page; 1, 2 or 3 ask for a sound (the page's pending
  // sound request, taken by the draw).
  int draw(double /*realClock*/, int /*flag*/) { return std::exchange(soundRequest, 0); }
  int soundRequest = 0;
  // Deletes the page's elements (with the flag also the saved list).
  void clearElements(int flag = 0) {
    (void)flag;
    ++elementClears;
  }
  void pollStoreQueries() {}
  // Chooses the player whose pickups the run summary lists.
  void setPickups(const std::vector<sPlayer*>& players) {
    pickupPlayer = players.empty() ? nullptr : players.front();
  }
  sPlayer* pickupPlayer = nullptr;
  void setup(int width, int height);
  void step() {}
  MenuElement* focusedElement() {
    return focused >= 0 && focused < static_cast<int>(elements.size()) ? &elements[focused] : nullptr;
  }
  // Activates the focused element: its command number, 0 for none.
  int activateSelected(MenuElement* element) { return element ? element->command : 0; }
  void rebuildOptionsPage() { ++optionsRebuilds; }
  void refreshPage() { refreshRequested = false; }
  static void loadStartData();
  // The menu's timer runs while its start + duration lies after the real clock.
  bool timerActive() const;
  double timerStart = 0, timerDuration = 0;

  // The leaderboard query of the challenge checks.
  struct Query {
    int kind = 0, zero = 0, twoPlayers = 0, day = 0, month = 0, year = 0;
  };
  struct QueryResult {
    int status = 0;
    int entries = 0;
  };
  void sendQuery(const Query& q, int, int) {
    query = q;
    queryBusy = false;
  }
  Query query;
  QueryResult* queryResult = nullptr;
  bool queryBusy = false;

  // Prepares the run that a run machine starts.
  void prepareRun(bool coop) { preparedRuns += coop ? 2 : 1; }
  int preparedRuns = 0;
  // Starts the leaderboard lookup of the daily run.
  void startDailyLookup() { ++dailyLookups; }
  int dailyLookups = 0;

  int currentPage = 0;
  double pageChangeTime = 0;  // real clock when the page was last opened (overlays slide in from it)
  // The page's boxes of the focused element's two description lines.
  std::array<ScreenRegion, 2> descriptionBoxes{};
  int elementClears = 0;
  bool rebuildMark = false;               // the menu is rebuilt when it next opens
  std::array<int, 162> selectionIndex{};  // per page
  std::int64_t enteredSeed = 0;           // the number typed for a seeded run
  std::vector<int> openedPages;           // every page opened, in order
  int soundPauseRequest = 0;
  int previousPage = 0;

  std::vector<MenuElement> elements;  // of the current page
  int focused = -1;
  bool refreshRequested = false;  // the page asks to be refreshed
  // The binding pages (16, 17): waiting for a key, for which player and from
  // which device (-1 the keyboard, else the controller's index).
  bool waitingForKey = false;
  int bindingPlayer = 0;
  int bindingController = -1;
  double bindTime = 0;  // real clock of the last accepted binding
  int optionsRebuilds = 0;
  // The title page (22), the intro page's counter (23) and the credits' skip
  // request (59, 60).
  bool titleStarted = false;
  double titleStartTime = 0;
  int introCounter = 0;
  bool creditsSkip = false;
  bool quickSeedRequest = false;  // becomes a seeded run
  // Choices of the lists: the lobby to join, the scene script to test, the
  // player and slots of a weapon swap, the player whose bindings are edited.
  int lobbyChoice = 0;
  std::string sceneChoice;
  int swapPlayer = 0, swapSlotA = 0, swapSlotB = 0;
  int editedPlayer = 0;
  // The choice machine the page shows, and the option and player chosen.
  ChoiceBall* shownChoice = nullptr;
  int choiceOption = 0, choicePlayer = 0;
};

inline MenuContainer menuContainer;

// The menu's list of test chunks and its selected entry.
struct TestChunkList {
  std::vector<std::string> entries;
  std::size_t selected = 0;
  // The selected entry's text; empty when the selection lies past the end.
  std::string selectedText() const { return selected < entries.size() ? entries[selected] : std::string(); }
};
inline TestChunkList testChunkList;

// Set by the commands that start a level; opening page 0 turns it into the
// level start of the next world frame.
inline bool newLevelPending = false;

class LoadingTips {
 public:
  // Reads "data/tip.bin" for the language; ends the game when it cannot.
  static void load(int language);
  static inline std::vector<int> counts;
};

class KeybindElement {
 public:
  // Loads the key-binding glyph images.
  static void loadGlyphs() {}
  // Reloads the controller button images under "img/Keys/".
  static void loadButtonImages() { ++buttonImageLoads; }
  static inline int buttonImageLoads = 0;
  // Copies the key-name texts into the key-glyph table after a language change.
  static void refreshGlyphNames() { ++glyphNameRefreshes; }
  static inline int glyphNameRefreshes = 0;
};

void buildChallengeNames();
void setDefaultToggleFlags();
void loadMenuPageTextures();
