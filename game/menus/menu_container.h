// The menu container: the open page is the screen state (0 play, 152 and 153
// the loading screen, 159 waiting for the chunk editor).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

class MenuContainer {
 public:
  void openPage(int page, int arg1, int arg2);
  // Deletes the page's elements (with the flag also the saved list).
  void clearElements(int flag = 0) {
    (void)flag;
    ++elementClears;
  }
  void pollStoreQueries() {}
  void setup(int width, int height);
  void step() {}
  static void loadStartData();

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

  int currentPage = 0;
  int elementClears = 0;
  bool rebuildMark = false;               // the menu is rebuilt when it next opens
  std::array<int, 162> selectionIndex{};  // per page
  std::int64_t enteredSeed = 0;           // the number typed for a seeded run
  std::vector<int> openedPages;           // every page opened, in order
  int soundPauseRequest = 0;
};

inline MenuContainer menuContainer;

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
  // Copies the key-name texts into the key-glyph table after a language change.
  static void refreshGlyphNames() { ++glyphNameRefreshes; }
  static inline int glyphNameRefreshes = 0;
};

void buildChallengeNames();
void setDefaultToggleFlags();
void loadMenuPageTextures();
