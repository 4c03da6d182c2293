// The enemies' process-wide pieces that start-up makes: the stand-in unit
// and the run tally.
#pragma once
#include <memory>

class UnitStandin {};
inline std::unique_ptr<UnitStandin> unitStandin;

void resetRunTally();

// Fills the enemies' display-name table from the texts of the current language.
void EnemyNames();
inline int enemyNameFills = 0;

#include <vector>

#include "game/world/world_object.h"

// The shopkeepers (kinds 207 to 213) and the shop points they watch.
struct ShopPoint {
  float x = 0, y = 0;
  std::int32_t value = 0;
};
inline std::vector<ShopPoint> shopPoints;

class Shopkeep : public sUnit {
 public:
  using sUnit::sUnit;
  void draw(double, int) override {}
  void setup() override {}
  // The reaction to the first player's distances: 0, 1 or 2 (2 asks for sound 156).
  int react(float dx, float dy);
  // Offers a shop point's item: 0 none, 2 when its value is above the
  // shopkeeper's own point's, else 1.
  int offer(float dx, float dy, std::size_t point);
  void markLevelDone() { levelDone = true; }
  std::size_t ownIndex = 0;  // its own shop point
  bool levelDone = false;
};

// A chest's unit numbers with their flag words.
struct Chest {
  static void flagListedId(int unitNumber);
  static inline std::vector<std::pair<int, int>> listed;
};

// A unit that an echoing enemy spawns (action code 194).
class EchoWheel : public sUnit {
 public:
  EchoWheel(b2World* world, float x, float y, float w, float h, float value, int child)
      : sUnit(world, b2_dynamicBody, x, y, w, h, 0, value), childValue(child) {}
  void draw(double, int) override {}
  void setup() override {}
  int childValue = 0;
};
