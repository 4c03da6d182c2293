// A stained-glass window of the church boss's arena: dark and passable until
// the boss lights its colour, then one tell and one attack of that colour
// before it goes dark again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/enemies/placed_units.h"

class BossChurchGlass : public PlacedUnit {
 public:
  enum : int { kRed = 0, kBlue = 1, kGreen = 2 };
  // The spawner's arguments: the first is the colour.
  BossChurchGlass(int type, float x, float y, float w, float h, std::vector<double> args);
  ~BossChurchGlass() override;

  void draw(double clock, int flag) override;
  void setup() override;
  std::string writeSync() override;
  void readSync(char** cursor) override;
  int act(float, float, double) override { return 0; }  // takes no actions
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  void stopSound() override;

  // Lights the window when `c` is its colour; any other colour is ignored.
  void activate(int c, double now);

  // The window's state by its state word ("purple", "idle", "attacktell",
  // "attack").
  std::string stateName(const char* word) const;

  int colour = kRed;
  bool lit = false, tellShown = false, attackDone = false;
  double activationTime = -1e9;
  bool& secondDraw = syncFlagB;  // the state line's second draw flag
  // Sent once with the next sync line.
  enum : std::int32_t { kNoSyncEvent = 0, kSyncLit = 1, kSyncDark = 2 };
  std::int32_t syncEvent = kNoSyncEvent, syncValue = 0;

 private:
  void light(double now);
  void darken();
};
