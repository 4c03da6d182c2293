// What the lotus boss's lashes and the great lotus turret's lashes share: a
// rooted whip unit with no fixture of its own until its hit box is taken from
// a skeleton slot; the owner moves it and plays its animations.
#pragma once
#include <cstdint>

#include "game/enemies/placed_units.h"

class LotusLashUnit : public PlacedUnit {
 public:
  // How one kind of lash looks and hits.
  struct Kind {
    int type;
    int attackPower;
    int fxId;
    float scale;
    int animation;
    const char* hitSlot;
    std::uint32_t hitMask;
  };
  LotusLashUnit(const Kind& kind, float x, float y, float degrees);
  void setup() override {}  // nothing to set up after construction
  b2Vec2 direction{1, 0};
  // Removes the kind-16 hit box and, with `build`, takes it again from the
  // lash's slot.
  void rebuildHitBox(bool build);

 protected:
  // The drawable advanced to the clock and drawn where the body stands.
  void drawAtBody(double now);

 private:
  const char* hitSlot;
  std::uint32_t hitMask;
};
