#include "game/enemies/hit_flash.h"

#include "game/render/draw_state.h"

bool applyHitFlashTint() {
  if (!drawPassState.flashActive || drawState.colorMode == DrawState::kColorShift) return false;
  setColorShift(14);  // red doubled, green and blue halved
  return true;
}
