// The HUD pieces that the world lists hold: the player HUD and the list of
// texts shown at world positions.
#pragma once

class PlayerHud {
 public:
  // Deletes the HUD elements and resets the per-player indices.
  void clear() { ++clears; }
  int clears = 0;
};

class FloatingTextList {
 public:
  // The icons shown beside floating numbers.
  static void loadIcons() {}
};
