/*
 * Draws small overlays on top of the game picture: a black screen fade, a dark backing for text,
 * the welcome message with its countdown, and markers for signals in the world. The init and
 * layout methods prepare sizes, quads and textures, and the draw methods then run once those
 * exist. Sizes and times come from the shared screenState and gameClocks. The quad drawers set
 * shader values that outlive the call, so they reset the fade alpha afterwards, and quads whose
 * render context has ended are rebuilt before use.
 */
#include "game/hud/screen_overlays.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/loop_state.h"
#include "game/core/text_tables.h"
#include "game/hud/hud_common.h"
#include "game/render/draw_state.h"
#include "game/render/live_mesh.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/render/text_font.h"
#include "game/render/ui_element.h"
#include "platform/win32/crt.h"

// ---- ScreenFade

void ScreenFade::init(int w, int h) {
  screenWidth = w, screenHeight = h;
  quad = hudQuad(-10, -10, static_cast<float>(w + 10), static_cast<float>(h + 10));
  loadTexture(black, "img/black.dds", nullptr, -1);
}

// The rise is scaled by the target, so it takes the same time from zero to whatever level is
// asked: with target 1 and a 16 ms step the level gains 0.064, with target 0.5 it gains 0.032.
void ScreenFade::draw(float target, bool immediate) {
  if (meshOfEndedContext(quad.get()))
    quad = hudQuad(-10, -10, static_cast<float>(screenWidth + 10), static_cast<float>(screenHeight + 10));
  setHudMatrices(screenWidth, screenHeight, false);
  const auto s = static_cast<float>(gameClocks.frameStep);
  if (level <= target)
    level = std::min(level + target * 4 * s / 1000, target);
  else
    level = std::max(level - 4 * s / 1000, 0.0f);
  // Comes after the easing so that it overrides whatever that step produced.
  if (immediate) level = target;
  setSamplerTexture(0, black);
  // The flag is copied because it is cleared below: one request tints one draw, and the tint must
  // be undone for that same draw.
  const bool tinted = flash;
  if (tinted) setColorTint(1, 1, 1, 1, 2);
  setFadeAlpha(level);
  drawHudMesh(quad.get(), "", "ERROR: FQ display failed.  exiting :(");
  resetFadeAlpha();
  if (tinted) {
    flash = false;
    resetColorTint();
  }
}

// ---- TextBacking

void TextBacking::layout() {
  screenWidth = screenState.screenWidth, screenHeight = screenState.screenHeight;
  quad = hudQuad(-1, 1, 1, -1);
  // A repeated layout, for example after a size change, keeps the texture it has; release()
  // empties the pointer, so the next layout loads it again.
  if (!black) loadTexture(black, "img/black.dds", nullptr, -1);
}

void TextBacking::draw(double x, double y, std::int32_t width, std::int32_t height) {
  // Both sizes are divisors below, and they stay zero until layout() has run.
  if (screenWidth <= 0 || screenHeight <= 0) return;
  if (meshOfEndedContext(quad.get())) quad = hudQuad(-1, 1, 1, -1);
  const double W = screenWidth, H = screenHeight;
  // The quad spans 2 clip units, as the whole screen does, so its scale is simply the fraction of
  // the screen to cover. With W = 1000, x = 105 and width = 190, hw is 0.2 and cx is 200, which
  // moves the centre to -0.6; the quad then covers -0.8 to -0.4, that is pixels 100 to 300.
  const double hw = (width + 10) / W, hh = (height + 10) / H;
  const double cx = x - 5 + (width + 10) / 2.0, cy = y - 5 + (height + 10) / 2.0;
  const Matrix4 identity;
  Matrix4 world = Matrix4::multiply(
      Matrix4::scaling(static_cast<float>(hw), static_cast<float>(hh), 1),
      Matrix4::translation(static_cast<float>(2 * cx / W - 1), static_cast<float>(1 - 2 * cy / H), 0));
  // World already maps straight to clip space, so view and projection must add nothing.
  setShaderMatrix("View", identity.data());
  setShaderMatrix("Projection", identity.data());
  setShaderMatrix("World", world.data());
  setFadeAlpha(0.5f);
  setSamplerTexture(0, black);
  drawHudMesh(quad.get(), "", "ERROR: cash display draw 1 failed.  exiting :(");
  resetFadeAlpha();
}

void TextBacking::release() {
  quad.reset();
  black.reset();
}

// ---- WelcomePanel

void WelcomePanel::layout() {
  screenWidth = screenState.screenWidth, screenHeight = screenState.screenHeight;
  const double W = screenWidth, H = screenHeight;
  // Both edges are truncated to whole pixels before the width is taken. At 1920 by 1080 the box
  // starts at (1248, 432) and measures 480 by 432.
  const double x = std::trunc(0.65 * W), y = std::trunc(0.4 * H);
  messageRect = {x, y, static_cast<std::int32_t>(std::trunc(0.9 * W) - x),
                 static_cast<std::int32_t>(std::trunc(0.8 * H) - y)};
}

// Each part is what the larger unit leaves over: 90061 seconds gives 1 day, 1 hour, 1 minute and 1
// second.
std::u16string WelcomePanel::message(std::int64_t s) {
  // Truncating division: once the date has passed every part counts below zero.
  const std::int64_t days = s / 86400, hours = (s % 86400) / 3600, minutes = (s % 3600) / 60,
                     seconds = s % 60;
  std::u16string out =
      crt::wformat(u"%ls\n%ls\n\n%ls\n%2d %ls\n%2d %ls\n%2d %ls\n%2d %ls", textByKeyCopy("menu_main_welcome"),
                   textByKeyCopy("menu_main_eadesc"), textByKeyCopy("menu_main_nextupdate"), days,
                   textByKeyCopy("menu_main_days"), hours, textByKeyCopy("menu_main_hours"), minutes,
                   textByKeyCopy("menu_main_minutes"), seconds, textByKeyCopy("menu_main_seconds"));
  // The countdown stands last in the text, so overlong translations lose it first.
  if (out.size() > 699) out.resize(699);
  return out;
}

void WelcomePanel::draw() {
  const double W = screenWidth, H = screenHeight;
  const double vx = std::trunc(0.8 * W), vy = std::trunc(0.92 * H);
  versionRect = {vx, vy, static_cast<std::int32_t>(std::trunc(0.95 * W) - vx),
                 static_cast<std::int32_t>(std::trunc(0.97 * H) - vy)};
  setShaderFloat("fadeToPerc", 10.1f);
  setShaderFloat("flipFade", 0);
  drawState.ftw = false;  // the colour shifts that follow are recorded as set
  // Calling an empty std::function throws, hence the test before the call.
  const std::int64_t current = welcomePanelClock.now
                                   ? welcomePanelClock.now()
                                   : std::chrono::duration_cast<std::chrono::seconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count();
  const std::u16string text = message(kTarget - current);
  const auto alpha = static_cast<std::uint8_t>(std::clamp(std::trunc(transitionFade() * 255), 0.0f, 255.0f));
  const std::uint32_t colour = textColour(255, 255, 255, alpha), shadow = textColour(32, 32, 32, 255);
  FontSlot& slot = fontSlots.activeFonts[0];
  drawWText(text, slot.plain.get(), slot.outlined.get(), messageRect, kTextCentre, colour, shadow, false);
  const std::string version = versionText();
  drawText(version.c_str(), slot.plain.get(), slot.outlined.get(), versionRect, kTextRight | kTextBottom,
           colour, shadow, false);
}

float transitionFade() {
  const double e = gameClocks.realClock - loopRequests.screenTransition.start;
  // The distance from the midpoint at 750 ms gives a symmetric dip: 250 ms yields (500 - 250) *
  // 0.002 = 0.5, and so does 1250 ms. Far from the transition the clamp holds the result at 1.
  return static_cast<float>(std::clamp((std::fabs(750 - e) - 250) * 0.002, 0.0, 1.0));
}

// ---- Lore categories

void loadLoreCategories() {
  // The numbers are slots in loreCategoryIcons and must agree with the order of loreCategoryNames;
  // the order of the rows only decides which load is requested first.
  static constexpr std::pair<int, const char*> kIcons[] = {{0, "img/Icons/heartcontainer.dds"},
                                                           {4, "img/Icons/weapons/n-buster.dds"},
                                                           {5, "img/Icons/nova.dds"},
                                                           {2, "img/Icons/fam_dragon.dds"},
                                                           {3, "img/Icons/cursebrilliance.dds"},
                                                           {1, "img/Icons/cores/mobibody.dds"},
                                                           {6, "img/Icons/enemies/enemy_bat.dds"},
                                                           {7, "img/Icons/enemies/boss_lotus.dds"}};
  for (const auto& [index, file] : kIcons)
    loadTexture(loreCategories.loreCategoryIcons[static_cast<std::size_t>(index)], file, nullptr, -1);
}

// ---- SignalDisplay

void SignalDisplay::layout() {
  loadTexture(arrow, "img/Icons/signals/indicator.dds", nullptr, -1);
  // The kinds' icons are ours: one picture per kind beside the arrow.
  for (std::size_t k = 0; k < icons.size(); ++k)
    loadTexture(icons[k], crt::format("img/Icons/signals/signal_%d.dds", static_cast<int>(k)), nullptr, -1);
  buildQuads(screenState.screenHeight);
}

void SignalDisplay::buildQuads(int h) {
  // Remembered so that draw() can rebuild the quads at the same size in a new context.
  quadHeight = h;
  // These are half sizes in pixels around the origin, so the arrow turns about its own centre. At
  // height 1080 the arrow is 180 pixels across and the icon 108.
  const float a = static_cast<float>(h) / 12, i = static_cast<float>(h) / 20;
  arrowQuad = hudQuad(-a, -a, a, a);
  iconQuad = hudQuad(-i, -i, i, i);
}

void SignalDisplay::add(float x, float y, unsigned kind) {
  // The kind later indexes the eight icons without another check.
  if (kind > 7) return;
  signals.push_back({static_cast<std::int32_t>(kind), x, y, gameClocks.gameClock});
}

SignalDisplay::Placement SignalDisplay::place(const Signal& s, double now) {
  const double W = screenState.screenWidth, H = screenState.screenHeight;
  const double age = now - s.time;
  double m = 0;
  // A new signal hops once: the lift is 0 at age 0, 1 world unit at 125 ms and 0 again at 250 ms.
  if (age < 250) {
    const double q = std::fabs(125 - age) / 125;
    m = 1 - q * q;
  }
  // The position is relative to the camera, and the fourth component of 0 keeps the matrix's
  // translation row out of the product.
  const float p[4] = {s.x - camera.getX() - 0.75f, static_cast<float>(s.y + m + 0.5 - camera.getY()),
                      -camera.eyeDistance, 0};
  float r[4] = {};
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 4; ++k) r[c] += p[k] * worldCamera.worldViewProjection.at(k, c);
  const double pw = r[3] != 0 ? r[3] : 1;
  double A = ((r[0] + 1) / 2 * W / pw + W / 2) / W;
  double B = (H - ((r[1] + 1) / 2 * H / pw + H / 2)) / H;
  Placement out;
  out.angle = -90;
  if (!(A >= 0 && A <= 1 && B >= 0 && B <= 1)) {
    double dx = 0.5 - A, dy = 0.5 - B;
    const double len = std::hypot(dx, dy);
    if (len >= std::ldexp(1.0, -23)) dx /= len, dy /= len;
    // acos covers only 0 to 180 degrees, so the sign of dy picks the other half. A signal off to
    // the right ends at 360, below at 450, to the left at 180 and above at 270, the same turn as
    // the -90 used on screen.
    double angle = std::acos(std::clamp(dx, -1.0, 1.0)) * 180 / std::numbers::pi;
    if (dy < 0) angle = 360 - angle;
    out.angle = static_cast<float>(angle + 180);
    // Runs after the angle is known, since that needs the true position. A signal at (1.4, 0.5) is
    // drawn at (0.95, 0.5).
    auto edge = [](double v) { return v < 0 ? 0.05 : v > 1 ? 0.95 : std::clamp(v, 0.05, 0.95); };
    A = edge(A), B = edge(B);
  }
  out.a = static_cast<float>(A), out.b = static_cast<float>(B);
  // Age 2500 gives 0.5. The floor at 0 matters because draw() places a signal once more before
  // removing it as expired.
  out.opacity = static_cast<float>(age < 250    ? age / 250
                                   : age < 2000 ? 1
                                                : std::max(0.0, (3000 - age) / 1000));
  return out;
}

void SignalDisplay::draw() {
  if (meshOfEndedContext(arrowQuad.get()) || meshOfEndedContext(iconQuad.get())) buildQuads(quadHeight);
  const double now = gameClocks.gameClock;
  const float W = static_cast<float>(std::max(screenState.screenWidth, 1)),
              H = static_cast<float>(std::max(screenState.screenHeight, 1));
  for (const Signal& s : signals) {
    const Placement at = place(s, now);
    // Turns pixels into clip units; the negative y is there because pixels count downwards and
    // clip space upwards.
    const Matrix4 scale = Matrix4::scaling(2 / W, -2 / H, 1);
    const Matrix4 move = Matrix4::translation(2 * at.a - 1, 1 - 2 * at.b, 0);
    // The turn comes first, while units are still square pixels; after the unequal scaling it
    // would skew the arrow on a screen that is not square.
    const Matrix4 turned = Matrix4::multiply(
        Matrix4::multiply(Matrix4::rotationZ(at.angle * std::numbers::pi_v<float> / 180), scale), move);
    // Stays in force for both the arrow and the icon, until the reset at the end of the pass.
    if (s.kind == 5) setColorShift(1);
    setShaderMatrix("World", turned.data());
    setSamplerTexture(0, arrow);
    setShaderFloat("fadeAlpha", at.opacity * 0.6f);
    drawHudMesh(arrowQuad.get(), "", "ERROR: sigdisplay failed.  exiting :(");
    // Leaves out the rotation, so the icon stays upright whichever way the arrow points.
    const Matrix4 plain = Matrix4::multiply(scale, move);
    setShaderMatrix("World", plain.data());
    setShaderFloat("fadeAlpha", at.opacity * 0.85f);
    setSamplerTexture(0, icons[static_cast<std::size_t>(s.kind)]);
    drawHudMesh(iconQuad.get(), "", "ERROR: sigdisplay failed.  exiting :(");
    resetColorShift();
    resetFadeAlpha();
  }
  // Waits until the loop is over, as erasing would invalidate its iterators. A signal aged exactly
  // 3000 ms is kept for one more call.
  std::erase_if(signals, [now](const Signal& s) { return now > s.time + kLifetime; });
}
