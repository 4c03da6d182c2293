/*
 * Keeps the level's clock in milliseconds and draws it with an icon and a panel. The draw also
 * advances the clock, then derives the text and colour from the time left, so the clock moves once
 * per draw call. checkExpired is a separate question that changes the time for the toxin kind. A
 * clock has to be started before it is drawn, and laid out for the screen size.
 */
#include "game/hud/level_timer.h"

#include <algorithm>
#include <cmath>

#include "game/core/log.h"
#include "game/hud/hud_common.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/ui_element.h"
#include "platform/win32/crt.h"

namespace {
constexpr const char* kFailure = "ERROR: cash display draw 2 failed.  exiting :(";
}

void BonusTimerDisplay::layout(int w, int h) {
  screenWidth = w, screenHeight = h;
  const float u = static_cast<float>(h) / 1080, H = static_cast<float>(h);
  // The panel's 30 pixel bottom margin is not scaled, unlike its size: at 1080 high the top is
  // 974, at 2160 it is 1978.
  const float top = H - 30 - 76 * u;
  panelMesh = hudQuad(-3 * u, top, 347 * u, H - 30);
  iconMesh = hudQuad(66 * u, top - 8 * u, 130 * u, top + 56 * u);
  textRect = {std::trunc(169.0 * u), std::trunc(top + 25.0 * u), static_cast<std::int32_t>(200 * u),
              static_cast<std::int32_t>(100 * u)};
  // The flag is static, so it is shared by all instances: the first layout loads the textures and
  // later ones rebuild just the meshes and the text box.
  if (texturesPending) {
    loadTexture(iconTexture, "img/Icons/seq/entropy/entropycluster_imminentrapture.png", nullptr, -1);
    loadTexture(panelTexture, "img/UI/menu_d/hud_cash_panel_longback.png", nullptr, -1);
    texturesPending = false;
  }
}

void BonusTimerDisplay::start(double ms, int k) {
  remaining = ms;
  kind = k;
  toxinExpired = false;
  blinkTimer = 250;
  decided = k == kNone;
  blinkOn = false;
  success = false;
}

// The first finished tick settles the outcome by the time left, and 0 still counts as success. A
// success freezes the clock, while a failure lets it run on down. The blink flips at most once per
// call, every 250 ms.
void BonusTimerDisplay::tick(double s, bool finished) {
  if (!finished) {
    remaining -= s;
    return;
  }
  if (!decided) {
    decided = true;
    success = remaining >= 0;
  } else if (!success) {
    remaining -= s;
  }
  blinkTimer -= static_cast<float>(s);
  if (blinkTimer < 0) {
    blinkTimer += 250;
    blinkOn = !blinkOn;
  }
}

bool BonusTimerDisplay::checkExpired() {
  if (!(remaining < 0)) return false;
  if (kind == kToxin) {
    toxinExpired = true;
    // Adding to the time instead of setting it keeps the overshoot: -20 becomes 9980.
    remaining += 10000;
    return true;
  }
  return kind == kDeadline;
}

void BonusTimerDisplay::setRemaining(int ms) {
  if (ms > 0) remaining = ms;
}

std::u16string BonusTimerDisplay::text() const {
  // 83500 ms reads 1:23. Below zero the division truncates to 0 and the seconds are held at 0, so
  // a clock just run out reads 0:00.
  const int minutes = static_cast<int>(remaining / 60000);
  const int seconds = std::max(0, static_cast<int>(std::fmod(remaining / 1000, 60.0)));
  std::u16string out = crt::wformat(u"%d:%02d%ls", minutes, seconds, success ? u" !!" : u"");
  if (out.size() > 199) out.resize(199);
  return out;
}

BonusTimerDisplay::Look BonusTimerDisplay::look() const {
  // Over the last minute this falls from 255 to 0, taking the colour from white to the kind's own;
  // 30000 ms gives 127.
  int c = std::clamp(static_cast<int>(remaining / 60000 * 255), 0, 255);
  int a = 255;
  if (decided)
    c = blinkOn ? 255 : 0;
  else if (!(remaining > 0))
    a = 255 - static_cast<int>(remaining / -3000 * 255);
  Look out;
  out.alpha = static_cast<int>(a * textEffects.textAlpha * hudOpacityFactor());
  if (kind == kToxin) {
    out = {c, 255, c, out.alpha};
    // In the last 5 seconds the toxin clock turns white for half of each second: 4300 ms is white,
    // 4700 is not.
    if (remaining <= 5000 && std::fmod(remaining, 1000.0) < 500) out.red = out.green = out.blue = 255;
  } else if (decided) {
    out = {255, 255, c, out.alpha};
  } else {
    out = {255, c, c, out.alpha};
  }
  return out;
}

void BonusTimerDisplay::draw(double step, bool finished) {
  if (kind == kNone) return;
  tick(step, finished);
  // The tick has already run, so a hidden clock still counts down.
  if (kind == kHidden || remaining <= -3000) return;
  const std::u16string shown = text();
  const float o = hudOpacityFactor();
  setFadeAlpha(o);
  const Look l = look();
  const float saved = textEffects.uiOffsetY;
  textEffects.uiOffsetY = 0;
  setHudMatrices(screenWidth, screenHeight);
  setFadeAlpha(static_cast<float>(l.alpha) / 255);
  drawHudQuad(panelMesh.get(), panelTexture, kFailure);
  drawHudQuad(iconMesh.get(), iconTexture, kFailure);
  resetFadeAlpha();
  FontSlot& slot = fontSlots.activeFonts[8];
  drawWText(
      shown, slot.plain.get(), slot.outlined.get(), textRect, 0,
      textColour(static_cast<std::uint8_t>(l.red), static_cast<std::uint8_t>(l.green),
                 static_cast<std::uint8_t>(l.blue), static_cast<std::uint8_t>(std::clamp(l.alpha, 0, 255))),
      textColour(32, 32, 32, 255), false);
  textEffects.uiOffsetY = saved;
}
