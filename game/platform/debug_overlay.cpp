// The debug overlay's drawing, which needs the fonts of the level start.
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/platform/level_start.h"
#include "game/render/render_helpers.h"
#include "game/render/text_font.h"
#include "game/world/draw_helpers.h"

void DebugOverlay::draw() {
  expireMessages();
  if (!enabled) return;
  setFadeAlpha(0.5f);
  setFadeAlpha(1.0f);
  const TextBox box{static_cast<double>(panel.left), static_cast<double>(panel.top),
                    static_cast<std::int32_t>(panel.width), static_cast<std::int32_t>(panel.height)};
  drawText(text_.c_str(), activeFonts[0].plain.get(), activeFonts[0].outlined.get(), box, 0x18, 0xFFFFFFFFu,
           0x202020FFu, false);
}
