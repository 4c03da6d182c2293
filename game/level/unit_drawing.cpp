// The room's unit draws: chests first, then every other unit, culled by the
// camera's views and flashed after a recent hit.
#include <algorithm>
#include <cmath>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/core/unit_kinds.h"
#include "game/level/level_services.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/render_context.h"
#include "game/world/world_object.h"

namespace {
// Far outside a view: 50 units or more beyond one of its sides.
bool outside(b2Vec2 p, const ViewBox& v) {
  return p.x <= v.left - 50 || p.x >= v.right + 50 || p.y >= v.top + 50 || p.y <= v.bottom - 50;
}

void setEnemyFlash(float a, float b) {
  RenderContext* rc = platform ? platform->getRenderContext() : nullptr;
  if (!rc) return;
  const float value[2] = {a, b};
  rc->setFloatArray("EnemyFlash", value, 2);
}
}  // namespace

double unitFlashValue(const sUnit& u, double clock, bool& flashing) {
  const double base = u.flashBaseDuration * (u.doubleFlash ? 2 : 1);
  const double duration = u.unitRank == 3 ? base : base / 5;
  const double latest = *std::max_element(u.lastHitTime, u.lastHitTime + 4);
  flashing = clock < latest + duration && base > 0;
  return flashing ? 0.5 + 0.5 * std::cos((latest - clock) * 25.132741928100586 / base) : 0;
}

void Room::drawUnits(bool bossOnly, bool lateDraw) const {
  drawUnitPass(true, bossOnly, lateDraw);
  drawUnitPass(false, bossOnly, lateDraw);
}

void Room::drawUnitPass(bool chestsOnly, bool bossOnly, bool lateDraw) const {
  drawPassState.drawPhase = chestsOnly ? 0 : 1;
  for (sUnit* u : units) {
    if (!u || (u->kind == kUnitChest) != chestsOnly || u->lateDraw != lateDraw) continue;
    if (bossOnly && u->unitRank != 3) continue;
    if (u->kind != kUnitTallBro && u->kind != 171 && cameraState.cameraViewMode != 8) {
      const b2Vec2 p = u->getPosition();
      if (outside(p, cameraState.viewBoxes[0]) &&
          (cameraState.viewBoxCount < 2 || outside(p, cameraState.viewBoxes[1])))
        continue;
    }
    bool flashing = false;
    const double value = unitFlashValue(*u, gameClocks.gameClock, flashing);
    // A shield face's flash is softer, and none in its guarded states.
    const bool quiet =
        u->kind == 150 && (u->animationIndex == 80 || u->animationIndex == 69 || u->animationIndex == 26);
    if (flashing && !quiet) {
      if (u->kind == 150)
        setEnemyFlash(static_cast<float>(0.5 + 0.5 * value), 0.5f);
      else
        setEnemyFlash(static_cast<float>(value), 1.0f);
      drawPassState.flashActive = 1;
      u->draw(gameClocks.gameClock, 1);
      setEnemyFlash(0, 0);
      drawPassState.flashActive = 0;
    } else {
      u->draw(gameClocks.gameClock, 1);
    }
    // Frozen: its freeze block, or its ice showing its frozen state. The ice
    // is drawn over the unit (its block follows it), then any overlay of its own.
    if (u->freezeBody || (u->iceDrawable && u->iceDrawable->currentAnimation(0) == 4)) {
      drawPassState.drawPhase = 2;
      u->drawIce();
      u->drawFrozenOverlay();
      drawPassState.drawPhase = 0;
    }
    if (u->afterglowCount != 0 && gameClocks.gameClock <= u->afterglowStart + 500) {
      drawPassState.drawPhase = 2;
      u->drawAfterglow();
      drawPassState.drawPhase = 0;
    }
  }
  drawPassState.drawPhase = 0;
}
