// A cage that holds a creature and is broken to free it: the breakable
// wall's design with its own art, one damage skin, the prisoner drawn inside
// while the cage stands, and its breaking played when it is killed.
#pragma once
#include <memory>

#include "game/enemies/break_wall.h"

class AlCage : public BreakWall {
 public:
  AlCage(float x, float y);
  void draw(double clock, int flag) override;
  void setup() override;
  // The kill pass's last call on the cage: it plays its breaking.
  void stopSound() override;

  std::unique_ptr<spineDraw::GameDrawable> prisonerDrawable;
};
