/*
 * Runs a timed overlay that introduces a boss with moving layers, sprites and two lines of text.
 * layout resets the state and loads the textures, start then picks sprites and text ids for a boss
 * kind, and switchOn sets the clock going once per level. drawIfActive drives each frame through
 * draw, which rebuilds the layers, starts the exit at 3000 ms or on a skip, and switches the
 * overlay off once 250 ms more have passed.
 */
#include "game/hud/boss_intro.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/core/text_tables.h"
#include "game/render/draw_state.h"
#include "game/render/fx_registry.h"
#include "game/render/post_process.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/render/sprite_drawable.h"
#include "game/render/text_font.h"
#include "game/render/ui_element.h"
#include "platform/win32/crt.h"

namespace {

struct BossRow {
  int kind, fx;
  const char* animation;  // null: by index 30
  int name, title;
};

constexpr BossRow kBosses[] = {
    {157, 346, nullptr, 300, 310},           {158, 350, "introsleep", 301, 311},
    {159, 174, "introlaugh", 302, 312},      {161, 352, "idlegear", 303, 313},
    {162, 355, "introwingslaugh", 304, 314}, {164, 356, "throwcommand", 305, 315},
};

constexpr const char* kLayerTextures[5] = {
    "data/SpriteExports/ui/ui_bossdrama_gradientoverlay.png",
    "data/SpriteExports/ui/ui_bossdrama_panel.png",
    "data/SpriteExports/ui/ui_bossdrama_namehighlight.png",
    "data/SpriteExports/ui/ui_bossdrama_motionlineset.png",
    "data/SpriteExports/ui/ui_bossdrama_motionlinethinset.png",
};

float whole(double v) { return static_cast<float>(std::trunc(v)); }

// Only x is shifted: with tx = W / 2, x 0 falls on the middle of the screen; with 0, on its left
// edge.
void setWorld(float tx) {
  const float w = static_cast<float>(std::max(bossIntroOverlay.screenWidth, 1));
  const float h = static_cast<float>(std::max(bossIntroOverlay.screenHeight, 1));
  // Row vectors: x' = 2 (x + tx) / W - 1, y' = -2y / H.
  const float m[16] = {2 / w, 0, 0, 0, 0, -2 / h, 0, 0, 0, 0, 1, 0, 2 * tx / w - 1, 0, 0, 1};
  setShaderMatrix("World", m);
}

// The name or title, one character at a time, each with its own jitter.
void drawJitteredLine(const std::u16string& text, double x, double y, double boxW, double boxH, int slot,
                      double advance, double afterM, double afterI) {
  const double h = bossIntroOverlay.screenHeight;
  FontSlot& fonts = fontSlots.activeFonts[static_cast<std::size_t>(slot)];
  for (char16_t c : text) {
    // The remainder is 0 to 100, so the shift is at most 1 pixel either way at 1080 lines. Both
    // fonts share the box, which keeps the outline on its letter.
    const double jx = h * ((crt::rand() % 101) - 50) / 50 / 1080;
    const double jy = h * ((crt::rand() % 101) - 50) / 50 / 1080;
    const TextBox box{x + jx, y + jy, static_cast<std::int32_t>(boxW), static_cast<std::int32_t>(boxH)};
    const std::u16string one(1, c);
    drawWText(one, fonts.outlined.get(), nullptr, box, kTextMiddle, textColour(198, 2, 99, 255), 0, false);
    drawWText(one, fonts.plain.get(), nullptr, box, kTextMiddle, textColour(255, 255, 255, 255), 0, false);
    x += advance + (c == u'M' ? afterM : c == u'I' ? -afterI : 0);
  }
}

void finish() {
  bossIntroOverlay.active = false;
  postProcess.bloomIntensity = 1.0f;
}

}  // namespace

void BossIntroOverlay::layout() {
  screenWidth = screenState.screenWidth, screenHeight = screenState.screenHeight;
  // Clears shownThisLevel and, below, the text ids, so start must follow a layout.
  active = shownThisLevel = skipRequested = exiting = false;
  exitTime = 0;
  nameTextId = subtitleTextId = 0;
  updateLayers(introClock);
  if (!texturesLoaded) {
    texturesLoaded = true;
    for (std::size_t i = 0; i < textures.size(); ++i)
      loadTexture(textures[i], kLayerTextures[i], nullptr, -1);
    loadTexture(black, "img/black.dds", nullptr, -1);
  }
}

void BossIntroOverlay::start(int type) {
  bossDrawable.reset();
  eyesDrawable.reset();
  nameTextId = subtitleTextId = 0;
  const BossRow* row = nullptr;
  for (const BossRow& r : kBosses)
    if (r.kind == type) row = &r;
  if (row) {
    bossDrawable = copyFx(row->fx);
    if (bossDrawable) {
      if (row->animation)
        bossDrawable->playAnimation(row->animation, false);
      else
        bossDrawable->playAnimationIndex(30, false, 0);
    }
    // This kind is two copies of one effect, drawn at the same place with different animations.
    if (type == 161) {
      eyesDrawable = copyFx(352);
      if (eyesDrawable) eyesDrawable->playAnimation("idleeyes1", false);
    }
    nameTextId = row->name;
    subtitleTextId = row->title;
  } else {
    nameTextId = 122;
  }
  // Kept from one start to the next; a copy that failed is tried again.
  if (!panelFx) {
    panelFx = copyFx(423);
    if (panelFx) panelFx->playAnimation("panelfx", false);
  }
}

bool BossIntroOverlay::switchOn(int theme) {
  if (active || shownThisLevel) return false;
  introClock = gameClocks.realClock;
  introStart = static_cast<float>(gameClocks.realClock);
  active = shownThisLevel = true;
  exiting = skipRequested = false;
  exitTime = 0;
  queueSound(startSound(theme));
  return true;
}

void BossIntroOverlay::updateLayers(double now) {
  introClock = now;
  const double t = elapsed();
  const double W = screenWidth, H = screenHeight;
  const double k = std::min(H / 1080, W / 1920), w = 2844 * k;
  layers[0] = screenQuad(whole(-w / 2), -540, whole(w / 2), 540, 0, 0, 1, 1);

  // Eases the panel left by under a pixel between 1300 and 1400 ms: at 1350, s is 0.75.
  const double s = t < 1300 ? 0 : t < 1400 ? 1 - std::pow(1 - (t - 1300) / 100, 2) : 1;
  const float o = static_cast<float>(-0.86041665 * s);
  layers[1] = screenQuad(whole(0.13958333 * w / 2) + o, -540, whole(w / 2) + o, 540, 0, 0, 1, 1);

  // The distance of the stripe's right end from the left edge: 0 at 382 ms, W at 632. Leaving
  // starts 132 ms after exitTime, so the overlay ends before the stripe is fully out.
  const double v = exiting ? W - std::min(std::max(now - (exitTime + 132), 0.0), 250.0) / 250 * W
                           : std::min((t - 132 - 250) / 250, 1.0) * W;
  layers[2] = screenQuad(whole(v - W / 2 - 0.95 * W), whole(-0.072 * H), whole(v - W / 2), whole(0.018 * H),
                         0, 0, 1, 1);

  const auto lines = [&](double height, double speed) {
    // Scrolls by speed texture widths a second; u leaves 0 to 1, hence the no-clamp pass in draw.
    const auto u0 = static_cast<float>(-speed * now / 1000);
    return screenQuad(whole(-w / 2), whole(-height / 2), whole(w / 2), whole(height / 2), u0, 0, u0 + 1, 1);
  };
  layers[3] = lines(1117 * k, 1.8);
  layers[4] = lines(1156 * k, 2.7);
}

void BossIntroOverlay::draw(double now) {
  // introClock still holds the previous frame here. The exit normally ends the overlay first; this
  // catches a long gap: a frame jumping from 1000 to 5000 ms starts the exit, and the next one
  // stops here without a fade.
  if (elapsed() >= 4750) {
    finish();
    return;
  }
  double t = elapsed();
  // Grows past 1 on purpose: alpha and bloom clamp it, while the sprites below use it up to 2, at
  // 500 ms.
  double p = t / 250;
  if (t > 4500) p = std::clamp(1 - (t - 4500) / 250, 0.0, 1.0);
  updateLayers(now);
  if (exiting) {
    p = std::max(1 - (now - exitTime) / 250, 0.0);
    if (now - exitTime > 250) {
      finish();
      return;
    }
  }
  const auto alpha = static_cast<float>(exiting ? p : std::min(p, 1.0));
  setFadeAlpha(alpha);
  postProcess.bloomIntensity = static_cast<float>(std::max(1 - p, 0.0));

  const double W = screenWidth, H = screenHeight;
  setWorld(static_cast<float>(W / 2));
  for (const std::size_t i : {0u, 1u, 3u, 4u, 2u}) {
    if (i == 1 || i == 2) {
      // The linear-sampled interface pass reads the second sampler.
      setSamplerTexture(1, textures[i]);
      drawMesh(layers[i].get(), "UI_LinearSample");
    } else {
      setEffectTexture("uiNoClampTexture", textures[i]);
      drawMesh(layers[i].get(), "UI_LinearSample_NoClamp");
    }
  }
  setEffectTexture("uiNoClampTexture", nullptr);

  setWorld(0);
  setShaderFloat("fadeAlpha", 1);
  if (panelFx) {
    panelFx->update(now);
    drawPassState.spriteTechniqueOverride = "UI_LinearSample";
    {
      const spineDraw::UiSpritePass uiPass;
      panelFx->drawScreen(static_cast<float>(0.7 * W), static_cast<float>(0.5 * H), 16.15625f,
                          static_cast<float>(H / 62.4), false);
    }
    drawPassState.spriteTechniqueOverride.clear();
  }
  // Distance from the resting place in screen widths: at 125 ms p is 0.5 and b is 0.75 squared,
  // which puts the sprite at 1.3125 W. It rests from 500 ms and leaves at an even speed.
  const double b = exiting ? 1 - p : std::pow(1 - std::min(p / 2, 1.0), 2);
  const bool swapGreenBlue = currentLevel.themeNumber == 5;
  for (auto* sprite : {bossDrawable.get(), eyesDrawable.get()}) {
    if (!sprite) continue;
    if (swapGreenBlue) setCustomColorShift({1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1});
    sprite->update(now);
    sprite->drawScreen(static_cast<float>((b + 0.75) * W), static_cast<float>(0.25 * H),
                       static_cast<float>(H / 16), static_cast<float>(H / 16), false);
    if (swapGreenBlue) resetColorShift();
  }

  // Read again, since updateLayers has moved introClock to this frame.
  t = elapsed();
  if (!exiting && (skipRequested || t >= 3000)) {
    exiting = true;
    exitTime = introClock;
  }

  // Goes from 0 to W in the 250 ms after from, and back on exit. At 0 the name's box ends at the
  // left edge, out of sight; at W it starts at 0.1 W.
  const auto slide = [&](double from) {
    return exiting ? W - std::min(std::max(now - exitTime, 0.0), 250.0) / 250 * W
                   : std::min((t - from) / 250, 1.0) * W;
  };
  const std::u16string name = nameTextId > 0 ? textById(nameTextId) : std::u16string();
  const std::u16string title = subtitleTextId > 0 ? textById(subtitleTextId) : std::u16string();
  drawJitteredLine(name, slide(250) - 0.9 * W, 0.3 * H, 0.9 * W, 0.4 * H, 4, 0.04 * W, 0.025 * W, 0.01 * W);
  drawJitteredLine(title, slide(750) - 0.85 * W + 3, 0.3 * H + 3, 0.85 * W, 0.55 * H, 6, 0.015 * W, 0.01 * W,
                   0.005 * W);
}

// Returns true also for the frame in which draw ends the overlay.
bool BossIntroOverlay::drawIfActive() {
  if (!active) return false;
  draw(gameClocks.realClock);
  return true;
}

// Restores the bloom too, which draw holds down while the overlay shows. Sprites and text ids
// stay.
void BossIntroOverlay::clearForLevel() {
  active = shownThisLevel = false;
  postProcess.bloomIntensity = 1.0f;
}

// The textures return only with the next layout, panelFx with the next start.
void BossIntroOverlay::release() {
  for (auto& l : layers) l.reset();
  for (auto& t : textures) t.reset();
  black.reset();
  texturesLoaded = false;
  bossDrawable.reset(), eyesDrawable.reset(), panelFx.reset();
}
