/*
 * Clears the colour of the bound render target and puts the shared draw state back to no colour
 * shift, through the platform's render context.
 */
#include "game/render/render_state.h"

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/render/draw_state.h"
#include "game/render/render_context.h"
#include "platform/d3d9/types.h"

namespace {
RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }
}  // namespace

void clearTarget(bool neutral) {
  RenderContext* rc = context();
  if (!rc) return;
  if (neutral)
    rc->clear(1, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 0);
  else
    rc->clear(1, 0, 0, 0, 0, 1.0f, 0);
}

void resetColorShift() {
  drawState.shiftMatrix = d3d9::identityMatrix();
  // The draw state is reset even without a context; only the effect parameter is then left alone.
  if (RenderContext* rc = context()) rc->setMatrix("ColorShift", drawState.shiftMatrix.data());
  drawState.colorShift = 0;
  drawState.colorMode = DrawState::kColorNormal;
}
