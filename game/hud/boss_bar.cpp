/*
 * Draws one health bar per boss down the right edge of the screen and throws them off it on exit.
 * setup gives each bar a slot of the height and builds its three quads in screen pixels, with an
 * entry for its health. Each draw takes in the current health, then lays a yellow and a red fill
 * over the middle quads, the yellow one trailing behind losses. setup must come before draw.
 */
#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/hud/hud_common.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/ui_element.h"
#include "game/world/player_hud.h"

namespace {
std::shared_ptr<Texture> barBottom, barMiddle, barTop, notchRed, notchYellow;

Vertex corner(float x, float y, float u, float v) {
  Vertex out;
  out.x = x, out.y = y, out.nz = -1, out.u = u, out.v = v;
  return out;
}

// Bottom-left, top-left, top-right, bottom-right; v0 at the top edge.
std::unique_ptr<Mesh> piece(float left, float right, float top, float bottom, float u0, float u1, float vTop,
                            float vBottom) {
  const Vertex v[4] = {corner(left, bottom, u0, vBottom), corner(left, top, u0, vTop),
                       corner(right, top, u1, vTop), corner(right, bottom, u1, vBottom)};
  return makeQuadMesh(v);
}

void drawPiece(Mesh* mesh, const std::shared_ptr<Texture>& texture) {
  if (!mesh) return;
  setSamplerTexture(0, texture);
  // A refused piece is logged; the others are still drawn.
  if (!drawMesh(mesh, "")) logLine("ERROR: bb draw failed. :(");
}
}  // namespace

void BossHealthBar::loadTextures() {
  loadTexture(barBottom, "img/UI/boss/bossBar_bot.png", nullptr, -1);
  loadTexture(barMiddle, "img/UI/boss/bossBar_mid.png", nullptr, -1);
  loadTexture(barTop, "img/UI/boss/bossBar_top_2.png", nullptr, -1);
  loadTexture(notchRed, "img/UI/boss/bossBar_notch_red.png", nullptr, -1);
  loadTexture(notchYellow, "img/UI/boss/bossBar_notch_yellow.png", nullptr, -1);
  texturesLoaded = true;
}

void BossHealthBar::releaseTextures() {
  barBottom.reset(), barMiddle.reset(), barTop.reset(), notchRed.reset(), notchYellow.reset();
  texturesLoaded = false;
}

// With resetExit false, a running exit keeps its flag, angle and offsets while the bars themselves
// go.
void BossHealthBar::clear(bool resetExit) {
  bottomPieces.clear();
  middlePieces.clear();
  topPieces.clear();
  entries.clear();
  active = false;
  if (resetExit) {
    exiting = false;
    angle = offsetX = offsetY = 0;
  }
}

void BossHealthBar::setup(std::uint32_t W, std::uint32_t H, std::uint32_t n,
                          const std::vector<float>& maxHealth) {
  clear(true);
  if (!texturesLoaded) loadTextures();
  screenWidth = W, screenHeight = H, count = n;
  // No bars: clear has left the object inactive, and the divisions by n are avoided.
  if (n == 0) return;
  const double k = H / 1080.0, m = (17 / (n * 1.2)) * 44;
  const float left = static_cast<float>(std::floor(W - 20 - 88 * k)),
              right = static_cast<float>(std::ceil(W - 20.0));
  for (std::uint32_t i = 0; i < n; ++i) {
    // The bottom edge lies half the bar's height below the middle of its slot. One bar at 1080
    // lines: 396.2 + 540 gives y0 = 936, then y1 = 808, y2 = 184, y3 = 143. Each piece starts at
    // the truncated edge of the one before, so no gap opens.
    const double y0 = std::trunc((169 + m) * k * 0.5 + H / (2 * n) + H * i / n);
    const double y1 = std::trunc(y0 - 128 * k), y2 = std::trunc(y1 - m * k), y3 = std::trunc(y2 - 41 * k);
    bottomPieces.push_back(
        piece(left, right, static_cast<float>(y1), static_cast<float>(y0), 0, 0.78125f, 0, 0.515625f));
    middlePieces.push_back(
        piece(left, right, static_cast<float>(y2), static_cast<float>(y1), 0.0416667f, 0.71875f, 0.7f, 0.3f));
    topPieces.push_back(piece(left, right, static_cast<float>(y3), static_cast<float>(y2), 0.015625f,
                              0.71875f, 0.0625f, 0.75f));
    // Overwritten on each pass, so the middle of the last bar is the pivot for all of them.
    centreX = left + std::fabs(right - left) / 2;
    centreY = static_cast<float>(static_cast<int>(y2) + (static_cast<int>(y1) - static_cast<int>(y2)) / 2);
  }
  for (std::uint32_t i = 0; i < n; ++i) entries.push_back({i < maxHealth.size() ? maxHealth[i] : 0, 0, 0, 0});
  lastDrawTime = gameClocks.gameClock;
  active = true;
}

void BossHealthBar::setMatrices(std::uint32_t W, std::uint32_t H) {
  const float w = static_cast<float>(std::max(W, 1u)), h = static_cast<float>(std::max(H, 1u));
  Matrix4 P = Matrix4::zero();
  P.at(0, 0) = 2 / w;
  P.at(1, 1) = -2 / h;
  P.at(2, 2) = 1;
  // The screen is 2 units wide here, so offsetX and offsetY count in half pixels but uiOffsetY in
  // whole ones. A positive offsetY raises the bars, a positive uiOffsetY lowers them.
  P.at(3, 0) = -1 + offsetX / w;
  P.at(3, 1) = 1 + offsetY / h - 2 * textEffects.uiOffsetY / h;
  P.at(3, 3) = 1;
  // Rows (cos, -sin) and (sin, cos): a growing angle turns the bar counter-clockwise.
  Matrix4 R;
  R.at(0, 0) = std::cos(angle), R.at(0, 1) = -std::sin(angle);
  R.at(1, 0) = std::sin(angle), R.at(1, 1) = std::cos(angle);
  const Matrix4 world =
      Matrix4::multiply(Matrix4::multiply(Matrix4::multiply(Matrix4::translation(-centreX, -centreY, 0), R),
                                          Matrix4::translation(centreX, centreY, 0)),
                        P);
  const Matrix4 identity;
  setShaderMatrix("View", identity.data());
  setShaderMatrix("Projection", identity.data());
  setShaderMatrix("World", world.data());
}

void BossHealthBar::draw(const std::vector<float>& health) {
  if (middlePieces.size() < health.size()) return;
  const double now = gameClocks.gameClock;
  if (exiting) {
    const double t = now - exitStart;
    if (t > 3000) return;
    // With the half pixels of setMatrices, the bars are 1750 pixels left and 577.5 down after one
    // second, turned by 10 radians.
    offsetX = static_cast<float>(-3.5 * t);
    offsetY = static_cast<float>(-1.155 * t);
    angle = static_cast<float>(t / 100);
  }
  setMatrices(screenWidth, screenHeight);
  for (std::size_t i = 0; i < health.size() && i < entries.size(); ++i) {
    if (health[i] != entries[i].targetHealth) entries[i].lastChange = now;
    entries[i].targetHealth = health[i];
  }
  for (std::size_t i = 0; i < bottomPieces.size(); ++i) {
    drawPiece(bottomPieces[i].get(), barBottom);
    drawPiece(topPieces[i].get(), barTop);
    drawPiece(middlePieces[i].get(), barMiddle);
  }
  drawState.hb = true;
  for (std::size_t i = 0; i < entries.size() && i < middlePieces.size(); ++i) {
    BossBarEntry& e = entries[i];
    // Yellow waits 500 ms after the last change, then closes the gap in proportion to the frame
    // time, by at least 1 health per 500 ms so that it arrives. From 100 towards 50, a 50 ms frame
    // gives 95. A rise skips the wait and jumps to the target, as on the first draw after setup.
    if (now > e.lastChange + 500 || e.targetHealth > e.shownHealth)
      e.shownHealth =
          std::max(e.targetHealth,
                   static_cast<float>(e.shownHealth - (now - lastDrawTime) / 500 *
                                                          std::max(e.shownHealth - e.targetHealth, 1.0f)));
    const float maxHealth = e.maxHealth != 0 ? e.maxHealth : 1;
    // The middle quads run from v 0.3 at the bottom to 0.7 at the top, and the fill uses the same
    // range: half health is 0.5.
    setShaderFloat("HealthBarPerc", 0.3f + 0.4f * e.shownHealth / maxHealth);
    drawPiece(middlePieces[i].get(), notchYellow);
    setShaderFloat("HealthBarPerc", 0.3f + 0.4f * e.targetHealth / maxHealth);
    drawPiece(middlePieces[i].get(), notchRed);
  }
  drawState.hb = false;
  lastDrawTime = now;
}
