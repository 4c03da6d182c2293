// Spawn entries as the chunk reader makes them, for the level objects' tests.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/level/spawn_entries.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"

namespace objects_testing {
// A chunk object's entry: a rectangle of tiles with its lower left corner at
// (x, y), its corners in the reader's order.
inline SpawnEntry rect(float x, float y, float w, float h) {
  SpawnEntry e;
  e.outline = {{x, y + h}, {x, y}, {x + w, y}, {x + w, y + h}};
  e.isObject = 1;
  return e;
}

// A drawable that remembers the names it was asked to play and the colour
// shift of each of its draws.
class NamedDrawable : public spineDraw::GameDrawable {
 public:
  std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<NamedDrawable>(*this); }
  bool playAnimation(std::string name, bool) override {
    played.push_back(name);
    current = name;
    return true;
  }
  std::string currentAnimationName() override { return current; }
  spineDraw::Vec2 draw(float x, float y, bool centred, bool, bool, float, bool, bool, bool, float,
                       int) override {
    drawCentred.push_back(centred);
    drawShifts.push_back(drawState.colorShift);
    drawTints.push_back(drawState.tintOn);
    drawnAt.emplace_back(x, y);
    return {};
  }
  void setTimeScale(float factor, unsigned) override { timeScale = factor; }
  void setRootValue(float degrees) override { root = degrees; }
  std::vector<std::string> played;
  std::string current;
  std::vector<int> drawShifts;
  std::vector<bool> drawTints, drawCentred;
  std::vector<std::pair<float, float>> drawnAt;
  float timeScale = 0.001f, root = 0;
};
}  // namespace objects_testing
