#include "game/enemies/nut_spewer.h"

#include "platform/win32/crt.h"

NutSpewer::NutSpewer(float x, float y, float w, float h, float placementValue, std::int16_t level)
    : EnemyUnit(b2_staticBody, 66, x, y, w, h, {placementValue, double(level)}, level) {
  clearFixtures();
  // A hazard unit: nothing hits it and the level's enemy count leaves it out.
  invulnerable = true;
  // Fixed supply, untouched by the run's hit-point scaling.
  maxHp = hp = 1000000;
  if (body) body->SetGravityScale(0);
  nutsLeft = 25;
}

void NutSpewer::setup() { nutsLeft = 50; }

void NutSpewer::think(float, float, double now) {
  if (now > lastSpew + 80 && hp > 0 && nutsLeft > 0) {
    actionRequest = 1;
    lastSpew = now;
  }
}

int NutSpewer::act(float, float, double) {
  if (actionRequest != 1) return 0;
  actionRequest = 0;
  const bool big = nutsLeft >= 5 && crt::rand() % 5 == 0;
  nutsLeft -= big ? 5 : 1;
  if (nutsLeft < 1) hp = -1;
  return big ? kBigNutCode : kSmallNutCode;
}
