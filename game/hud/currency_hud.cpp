#include "game/hud/currency_hud.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/hud/hud_common.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/text_font.h"
#include "game/render/ui_element.h"
#include "game/saves/saves.h"
#include "platform/win32/crt.h"

namespace {
constexpr const char* kFailure = "ERROR: cash display draw 2 failed.  exiting :(";

TextBox rect(double x, double y, double w, double h) {
  return {std::trunc(x), std::trunc(y), static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
}
}  // namespace

// The panels hang from the bottom-left corner, so only the height places them.
void CurrencyHud::layout(int /*width*/, int h) {
  flashStart = 0;
  const double u = h / 1080.0, H = h;
  auto row = [&](Row& r, TextBox& text, int index) {
    const double top = H - 30 - 76 * u * index;
    r.panel = hudQuad(static_cast<float>(-3 * u), static_cast<float>(top), static_cast<float>(247 * u),
                      static_cast<float>(top + 76 * u));
    r.icon = hudQuad(static_cast<float>(66 * u), static_cast<float>(top - 8 * u), static_cast<float>(130 * u),
                     static_cast<float>(top + 56 * u));
    text = rect(169 * u, top + 25 * u, 200 * u, 100 * u);
  };
  row(nutsRow, nutsRect, 2);
  row(tokensRow, tokensRect, 3);
  row(potentiaRow, potentiaRect, 4);
  row(memoriaRow, memoriaRect, 5);
  const double longTop = H - 30 - 76 * u;
  longQuad = hudQuad(static_cast<float>(300 * u), static_cast<float>(longTop), static_cast<float>(650 * u),
                     static_cast<float>(H - 30));
  timeRect = rect(469 * u, longTop + 25 * u, 200 * u, 24 * u);
  // The score has no place of its own: it stands centred in a row above the
  // memoria row.
  scoreRect = rect(-3 * u, H - 30 - 456 * u + 25 * u, 250 * u, 76 * u);
  if (!loaded) {
    loaded = true;
    loadTexture(nutIcon, "img/UI/player/seq/hud_icon_nut.png", nullptr, -1);
    loadTexture(memoriaIcon, "img/UI/player/seq/hud_icon_memoria.png", nullptr, -1);
    loadTexture(potentiaIcon, "img/Icons/seq/potentia.png", nullptr, -1);
    loadTexture(tokenIcon, "img/Icons/seq/token.png", nullptr, -1);
    loadTexture(fullPanel, "img/UI/menu_d/hud_cash_panel_full.png", nullptr, -1);
    loadTexture(longPanel, "img/UI/menu_d/hud_cash_panel_long.png", nullptr, -1);
  }
}

void CurrencyHud::relayout() {
  for (Row* r : {&nutsRow, &tokensRow, &potentiaRow, &memoriaRow}) *r = {};
  longQuad.reset();
  layout(screenState.screenWidth, screenState.screenHeight);
}

std::u16string CurrencyHud::timeText(std::int32_t s) { return crt::wformat(u"%d:%02d", s / 60, s % 60); }

bool CurrencyHud::bankRowsShown(std::int32_t mode, double now) const {
  return mode == 2 || (mode == 1 && now <= flashStart + shownLength);
}

float CurrencyHud::bankRowsFade(std::int32_t mode, double now) const {
  if (mode != 1) return 1;
  const double s = flashStart;
  if (now <= s + fadeLength) return static_cast<float>(std::min(now - s, fadeLength) / fadeLength);
  if (now >= s + shownLength - fadeLength)
    return static_cast<float>(1 - std::min(now - s - (shownLength - fadeLength), fadeLength) / fadeLength);
  return 1;
}

void CurrencyHud::draw(std::int32_t nuts, std::int32_t mode, std::int32_t memoria, bool showTime,
                       std::int32_t runSeconds) {
  if (!loaded) return;
  const double now = gameClocks.gameClock;
  const float o = hudOpacityFactor();
  setFadeAlpha(o);
  const int b = static_cast<int>(static_cast<float>(static_cast<int>(textEffects.textAlpha * 255)) * o);
  const float f = bankRowsFade(mode, now);
  const bool banks = bankRowsShown(mode, now);
  drawHudQuad(nutsRow.panel.get(), fullPanel, kFailure);
  if (banks) {
    if (mode == 1) setFadeAlpha(f * o);
    drawHudQuad(memoriaRow.panel.get(), fullPanel, kFailure);
    drawHudQuad(potentiaRow.panel.get(), fullPanel, kFailure);
    drawHudQuad(memoriaRow.icon.get(), memoriaIcon, kFailure);
    drawHudQuad(potentiaRow.icon.get(), potentiaIcon, kFailure);
    setFadeAlpha(o);
  }
  drawHudQuad(nutsRow.icon.get(), nutIcon, kFailure);
  drawHudQuad(tokensRow.panel.get(), fullPanel, kFailure);
  drawHudQuad(tokensRow.icon.get(), tokenIcon, kFailure);
  if (showTime) drawHudQuad(longQuad.get(), longPanel, kFailure);

  const auto alpha = [](int a) { return static_cast<std::uint8_t>(std::clamp(a, 0, 255)); };
  const std::uint32_t dark = textColour(32, 32, 32, 255);
  FontSlot& numbers = fontSlots.activeFonts[8];
  auto put = [&](const std::u16string& text, const TextBox& box, int a, std::uint32_t shadow) {
    drawWText(text, numbers.plain.get(), numbers.outlined.get(), box, 0, textColour(255, 255, 255, alpha(a)),
              shadow, false);
  };
  put(crt::wformat(u"%02d", nuts), nutsRect, b, textColour(0, 0, 0, alpha(b)));
  if (isGameMode6to9or11()) {
    FontSlot& big = fontSlots.activeFonts[5];
    drawWText(crt::wformat(u"%05d", score), big.plain.get(), big.outlined.get(), scoreRect, kTextCentre,
              textColour(255, 255, 255, alpha(b)), dark, false);
  }
  if (banks) {
    const int m = static_cast<int>(static_cast<float>(b) * f * o);
    put(crt::wformat(u"%02d", memoria), memoriaRect, m, textColour(0, 0, 0, alpha(m)));
    put(crt::wformat(u"%02d", getPotentia()), potentiaRect, m, textColour(0, 0, 0, alpha(m)));
  }
  put(crt::wformat(u"%02d", tokens), tokensRect, b, dark);
  if (showTime) put(timeText(runSeconds), timeRect, b, dark);
  resetFadeAlpha();
}
