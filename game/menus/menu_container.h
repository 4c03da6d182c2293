// The menu container: the open page is the screen state (0 play, 152 and 153
// the loading screen, 159 waiting for the chunk editor).
#pragma once
#include <cstdint>
#include <vector>

class sPlayer;

class MenuContainer {
 public:
  void openPage(int page, int arg1, int arg2);
  void clearElements() {}
  void pollStoreQueries() {}
  // Chooses the player whose pickups the run summary lists.
  void setPickups(const std::vector<sPlayer*>& players) {
    pickupPlayer = players.empty() ? nullptr : players.front();
  }
  sPlayer* pickupPlayer = nullptr;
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
  std::int64_t enteredSeed = 0;  // the number typed for a seeded run
  std::vector<int> openedPages;  // every page opened, in order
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

void buildChallengeNames();
void setDefaultToggleFlags();
void loadMenuPageTextures();
