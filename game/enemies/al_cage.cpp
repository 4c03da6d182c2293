/*
 * Adds a second drawable, the prisoner, to a breakable wall. setup gives both their animations and
 * sizes, and draw paints the prisoner before the body, so the cage lies over it.
 */
#include "game/enemies/al_cage.h"

#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

AlCage::AlCage(float x, float y) : BreakWall(214, x, y, 20000, 0, 366) { prisonerDrawable = copyFx(365); }

void AlCage::setup() {
  if (drawable) {
    playAnimation(1);
    drawable->scaleX = drawable->scaleY = 6.0f;
    drawable->setSkin("standard");
  }
  if (prisonerDrawable) {
    prisonerDrawable->playAnimationIndex(1, false, 0);
    prisonerDrawable->scaleX = prisonerDrawable->scaleY = 1.0f;
    prisonerDrawable->playAnimationIndex(8, false, 1);
  }
}

void AlCage::draw(double clock, int) {
  // The flag makes the skin change happen once, not on each later frame.
  if (!damageStage1 && atOrBelow(3, 4)) {
    damageStage1 = true;
    if (drawable) drawable->setSkin("damage");
  }
  if (prisonerDrawable && active && !dead) {
    prisonerDrawable->update(clock);
    // The prisoner is drawn 1 above the cage's own position.
    const b2Vec2 at = getPosition() + b2Vec2(0, 1);
    prisonerDrawable->draw(at.x, at.y, true, false, false, 1, false, false, false, 0, 0);
  }
  drawBody(clock);
}

void AlCage::stopSound() {
  if (drawable) playAnimation(2);
}
