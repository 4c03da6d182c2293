/*
 * Turns the overlay's kept messages into one string, drawn in pixels rather than world units in
 * the panel's box.
 */
#include "game/render/debug_overlay_draw.h"

#include <cstdint>

#include "game/render/draw_state.h"
#include "game/render/render_helpers.h"
#include "game/render/text_font.h"

void drawDebugOverlay(DebugOverlay& overlay) {
  overlay.expireMessages();
  // Expiry comes before this return so that a switched-off overlay still sheds its old messages.
  if (!overlay.enabled) return;
  setFadeAlpha(0.5f);
  setFadeAlpha(1.0f);
  const TextBox box{static_cast<double>(overlay.panel.left), static_cast<double>(overlay.panel.top),
                    static_cast<std::int32_t>(overlay.panel.width),
                    static_cast<std::int32_t>(overlay.panel.height)};
  drawText(overlay.text().c_str(), fontSlots.activeFonts[0].plain.get(),
           fontSlots.activeFonts[0].outlined.get(), box, 0x18, 0xFFFFFFFFu, 0x202020FFu, false);
}
