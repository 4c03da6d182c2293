#include "game/bosses/placed_bosses.h"

#include "game/bosses/bosses.h"

#include <algorithm>

void LotusBoss::shareTarget(LotusTurret& turret) {
  if (turret.tier() < 2) return;
  const std::size_t n = std::min<std::size_t>(turret.children.size(), 20);
  for (std::size_t i = 0; i < n; ++i)
    if (turret.children[i]) turret.children[i]->targetRef = turret.targetRef;
}

void LotusBoss::setFakePoint(int index, float x, float y) {
  if (index >= 500) {
    fakePoints.emplace_back(x, y);
    return;
  }
  // A negative index from a peer sets nothing.
  if (index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  if (fakePoints.size() <= i) fakePoints.resize(i + 1, {0.0f, 0.0f});
  fakePoints[i] = {x, y};
}
