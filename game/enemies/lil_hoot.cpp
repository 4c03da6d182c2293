/*
 * Sets up the owl's body and runs its attack as a request handed from one call to the next. think
 * raises actionRequest when enough time has passed since lastStrike; act clears it, stores the new
 * strike time and queues one bolt in pendingEnemyShots. draw leaves the attack alone and keeps the
 * hit tint to the owl's own sprite.
 */
#include "game/enemies/lil_hoot.h"

#include "game/core/game_globals.h"
#include "game/enemies/hit_flash.h"
#include "game/objects/bullet.h"
#include "game/render/drawable.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

LilHoot::LilHoot(float x, float y, float w, float h, float placementValue, std::int16_t level)
    : EnemyUnit(b2_kinematicBody, 100, x, y, level == 1 ? w * 1.15f : w, level == 1 ? h * 1.15f : h,
                {placementValue, double(level)}, level) {
  // The base class was given scaled sizes, but w and h are still the raw arguments, so they are
  // scaled here for the fields and the box below.
  if (level == 1) w *= 1.15f, h *= 1.15f;
  width = w;
  height = h;
  motionFlags = 0x8000;
  angle = -90;
  team = 6;
  aiming = false;
  attackPower = 1000;
  active = true;
  centredOrigin = true;
  unitRank = 2;
  setMaxHp(100, false);
  // Its own box, half its size, in place of the unit's default one.
  clearFixtures();
  if (body) {
    addBox(w / 4, h / 4, 1, 0x81A);
    body->SetAwake(true);
    body->SetSleepingAllowed(false);
  }
  makeDrawable(174, "flyidle");
}

void LilHoot::think(float, float, double clock) {
  if (actionRequest == 0 && clock > lastStrike + 500) actionRequest = kStrike;
}

int LilHoot::act(float, float ty, double clock) {
  const std::int32_t request = actionRequest;
  actionRequest = 0;
  if (request != kStrike) return 0;
  lastStrike = clock;
  // r is 0 to 29, so the bolt starts between 5 left and 24 right of the owl, whatever the target's
  // x.
  const int r = crt::rand() % 30;
  const b2Vec2 from(getPosition().x - 5 + static_cast<float>(r), ty + 20);
  auto ownedBolt = std::make_unique<sBullet>(world, this, kBolt, -1, 0, gameClocks.gameClock);
  // Taken before the move, which leaves ownedBolt empty; the rest of the setup goes through this
  // pointer.
  sBullet* bolt = ownedBolt.get();
  pendingEnemyShots.push_back(std::move(ownedBolt));
  bolt->setPosition(from);
  b2Vec2 d(-0.5f, -1);
  d.Normalize();
  bolt->setVelocity(5 * d);
  bolt->faceVelocity();
  // The bolt falls through the terrain.
  bolt->blockedByTerrain = false;
  playAnimationByName("calllightning");
  return 0;
}

void LilHoot::draw(double clock, int) {
  if (!visible) return;
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  const bool tinted = applyHitFlashTint();
  // Clear a shift left by an earlier draw, but not the flash just set.
  if (!tinted) resetColorShift();
  if (drawable) {
    drawable->update(clock);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, flipped, !aiming, alpha, false, false, false, 0, 0);
  }
  resetColorShift();
  if (common) drawCommon();
}
