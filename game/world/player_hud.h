// The HUD pieces that the world lists hold: the player HUD and the list of
// texts shown at world positions. They are declared here, beside the lists;
// the HUD's code (game/hud) builds and clears them.
#pragma once
#include <array>
#include <string>
#include <vector>

class sPlayer;

class PlayerHud {
 public:
  // Deletes the HUD elements, resets the per-player indices to -1 and
  // clears the rebuild flag.
  void clear();
  // Builds one panel per player of the list for the screen size.
  void setup(int screenWidth, int screenHeight, const std::vector<sPlayer*>& players);
  // Draws the players' panels; the highlight index changes nothing drawn.
  void drawPlayer(int screenWidth, int screenHeight, std::vector<sPlayer*> players, int highlightIndex,
                  int coopMode, double now);
  int draws = 0;  // panels drawn, for checks

  struct Panel {
    int playerIndex = -1;
    int x = 0, y = 0;
  };
  std::vector<Panel> panels;
  // The panel of each player index, -1 for none.
  std::array<int, 4> panelOfPlayer{-1, -1, -1, -1};
  bool visible = true;
  bool rebuild = false;  // set by the menu commands
};

class FloatingTextList {
 public:
  // The icons shown beside floating numbers.
  static void loadIcons() {}
  struct Entry {
    std::u16string text;
    float x = 0, y = 0;
    double endTime = 0;
  };
  // Deletes the texts whose end time has passed.
  void removeExpired(double now) {
    std::erase_if(texts, [now](const Entry& e) { return now > e.endTime; });
  }
  std::vector<Entry> texts;
};
