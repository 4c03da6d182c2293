/*
 * Draws the start splash, a still image with a logo and text, and the animated loading screen. The
 * loading screen lives in the global loadingScreen: init lays it out and loads its textures,
 * pumpLoadingScreen draws it whenever a redraw is due, beginFinish sets its end time, and
 * isFinished reports when that and the fade-out have passed. begin re-arms it for another run, but
 * only after beginFinish. Times are milliseconds of loadingClockMs, while runners, tips and title
 * follow a slower-stepping animation clock.
 */
#include "game/render/start_splash.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/mesh.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/render/sprite_drawable.h"
#include "game/render/sprite_sheet.h"
#include "game/render/text_font.h"
#include "game/render/texture.h"
#include "game/render/texture_loader.h"

namespace {
// Null until the platform exists and has a context, so callers check it.
RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }

// A quad from (x0, y0) to (x1, y1) with uv from (u0, v0) to (u1, v1).
std::unique_ptr<Mesh> quad(float x0, float y0, float x1, float y1, float u0 = 0, float v0 = 0, float u1 = 1,
                           float v1 = 1) {
  const Vertex v[4] = {{x0, y0, 0, 0, 0, -1, u0, v0},
                       {x0, y1, 0, 0, 0, -1, u0, v1},
                       {x1, y1, 0, 0, 0, -1, u1, v1},
                       {x1, y0, 0, 0, 0, -1, u1, v0}};
  return makeQuadMesh(v);
}

// World alone takes pixels to clip space; the other two matrices are identity. The offset sits in
// row 3. With sx = 2/1920, tx = -1 puts x 0 at the left edge and 1920 at the right, while tx = 0
// puts the origin in the centre. A negative sy makes y grow downwards.
void setMatrices(float sx, float sy, float tx, float ty) {
  RenderContext* rc = context();
  if (!rc) return;
  const Matrix4 identity;
  Matrix4 world = Matrix4::zero();
  world.at(0, 0) = sx, world.at(1, 1) = sy, world.at(2, 2) = 1, world.at(3, 0) = tx, world.at(3, 1) = ty;
  world.at(3, 3) = 1;
  rc->setMatrix("View", identity.data());
  rc->setMatrix("Projection", identity.data());
  rc->setMatrix("World", world.data());
}

// Red, green and blue from 0 to 255, one row per characterIndex; users clamp the index to 0..5.
constexpr std::array<std::array<int, 3>, 6> kColours{
    {{38, 60, 195}, {195, 38, 38}, {126, 147, 196}, {196, 126, 126}, {195, 116, 38}, {145, 38, 195}}};

// Same order as the textures and meshes of loadingScreen: the drawing loop uses one index for
// both.
constexpr const char* kTexturePaths[5] = {
    "data/SpriteExports/ui/loadingbg_zidi.png", "data/SpriteExports/ui/loadingbg_ace.png",
    "data/SpriteExports/ui/ui_bossdrama_motionlinethinset.png",
    "data/SpriteExports/ui/ui_bossdrama_motionlineset.png", "data/SpriteExports/ui/loading_beam.png"};

// Runs on every draw because scroll and sway are built into the vertices. It reads loadingScreen's
// width and height, so those must be set first. k fits a 1920 by 1080 layout into the window: at
// 960 by 540 it is 0.5, giving A 1422 and H 528.
void buildMeshes(double t, bool atInit) {
  const float w = static_cast<float>(loadingScreen.width), h = static_cast<float>(loadingScreen.height);
  const float k = std::min(h / 1080.0f, w / 1920.0f);
  const float A = std::trunc(2844 * k), H = std::trunc(1056 * k);
  auto tr = [](float v) { return std::trunc(v); };
  for (int i = 0; i < 2; ++i)
    loadingScreen.meshes[std::size_t(i)] =
        atInit ? quad(tr(-A / 2), tr(-H / 2), tr(A / 2), tr(H / 2)) : quad(tr(-A / 2), -540, tr(A / 2), 540);
  // The two layers scroll at different speeds by moving u: after one second they have shifted by
  // 2.7 and 1.8 texture widths.
  const float shift2 = static_cast<float>(-2.7 * (t / 1000)), shift3 = static_cast<float>(-1.8 * (t / 1000));
  loadingScreen.meshes[2] =
      quad(tr(-A / 2), tr(-1156 * k / 2), tr(A / 2), tr(1156 * k / 2), shift2, 0, 1 + shift2, 1);
  loadingScreen.meshes[3] =
      quad(tr(-A / 2), tr(-1117 * k / 2), tr(A / 2), tr(1117 * k / 2), shift3, 0, 1 + shift3, 1);
  // Kept in loadingScreen because draw adds it to the runners' x, so they sway with the beam. With
  // A 2844 it reaches about 28 pixels either way.
  loadingScreen.beamWobble = static_cast<float>(std::cos(t / 500) * A * 0.01);
  const float beam = 0.1f * H * 9.951515f;
  loadingScreen.meshes[4] = quad(tr(-beam / 2 + loadingScreen.beamWobble), tr(-0.1f * H),
                                 tr(beam / 2 + loadingScreen.beamWobble), 0);
}

// The y a runner is drawn at so that it stands on the line `y` (pixels below
// the screen's centre). A skeleton's feet are at the point it is drawn at; a
// sprite sheet's screen quad hangs from the negated point, upright, so its
// frame's lowest row is lifted onto the line.
float runnerLine(const spineDraw::GameDrawable& runner, float y, float scale) {
  const auto* sheet = dynamic_cast<const spineDraw::SpriteDrawable*>(&runner);
  if (!sheet || !sheet->currentFrame) return y;
  const SpriteFrame& f = *sheet->currentFrame;
  // One frame pixel is scale / 16 screen pixels. For height 64, no offsets, scale 27 and y 140.4,
  // this gives 108 - 140.4 = -32.4: the quad hangs from 32.4 and its foot lands on 140.4.
  return (static_cast<float>(f.height - f.originY) + sheet->offsetY) * scale * 0.0625f - y;
}

// Works on a copy, so the animation and time scale set here do not touch the prototype. Null means
// no runner, which draw skips.
std::unique_ptr<spineDraw::GameDrawable> runnerFrom(const spineDraw::GameDrawable* prototype) {
  if (!prototype) return nullptr;
  std::unique_ptr<spineDraw::GameDrawable> copy = spineDraw::copyDrawable(*prototype);
  if (!copy) return nullptr;
  copy->setTimeScale(0.002f, 0);
  copy->update(std::floor(loadingClockMs()));
  copy->playAnimationIndex(6, false, 0);
  copy->playAnimation("dash", false);
  return copy;
}
}  // namespace

double loadingClockMs() { return static_cast<double>(FrameClock::nowMs()); }

StartSplash::StartSplash(std::shared_ptr<Texture> image, std::shared_ptr<Texture> logo, int w, int h)
    : image(std::move(image)), logo(std::move(logo)), width(w), height(h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // In a wide window the image is drawn as a square of the window's width, centred, so top and
  // bottom are cut off. At 1920 by 1080, d is 420 and the quad runs from -420 to 1500.
  const float d = w > h ? (fw - fh) / 2 : 0;
  imageQuad = quad(0, -d, fw, fh + d);
  const float margin = 0.05f * fh;
  // The logo keeps its 891 to 417 shape and scales with window height alone; at 1080 it is 356.4
  // by 166.8. The text box sits directly above it with the same width.
  const float lw = 891 * 0.4f * fh / 1080, lh = 417 * 0.4f * fh / 1080;
  logoQuad = quad(fw - margin - lw, fh - margin - lh, fw - margin, fh - margin);
  textX = fw - margin - lw, textY = fh - margin - lh - margin, textWidth = lw, textHeight = margin;
}

StartSplash::~StartSplash() = default;

bool StartSplash::draw() {
  const float sx = 2.0f / static_cast<float>(std::max(width, 1)),
              sy = -2.0f / static_cast<float>(std::max(height, 1));
  bool ok = true;
  const std::string pass = drawTechniqueName();
  setSamplerTexture(0, image);
  setMatrices(sx, sy, -1, 1);
  // The draw call stands before "&& ok", so a failed image does not keep the logo from being
  // tried.
  if (imageQuad) ok = imageQuad->draw(pass.c_str(), -1, 0) && ok;
  setSamplerTexture(0, logo);
  setMatrices(sx, sy, -1, 1);
  if (logoQuad) ok = logoQuad->draw(pass.c_str(), -1, 0) && ok;
  if (!ok) {
    logLine("ERROR: loadsplash draw failed.  exiting :(");
    fatalExit();
  }
  const FontSlot& fonts = fontSlots.activeFonts[2];
  const TextBox box{textX, textY, static_cast<std::int32_t>(textWidth),
                    static_cast<std::int32_t>(textHeight)};
  drawWTextShadowed(loadingScreen.loadingText, fonts.plain.get(), fonts.outlined.get(), box, 6, 0xFFFFFFFFu,
                    0x202020FFu);
  return true;
}

void LoadingScreen::init(int w, int h) {
  width = w;
  height = h;
  started = finishing = false;
  titleX = static_cast<int>(std::floor(0.7 * w));
  titleY = static_cast<int>(std::floor(0.8 * h));
  // Widths are the floored right edge minus the floored left one, so both edges fall on whole
  // pixels. For w 1000 the title starts at 700 and is 200 wide.
  titleWidth = static_cast<int>(std::floor(0.9 * w)) - titleX;
  titleHeight = static_cast<int>(std::floor(0.95 * h)) - titleY;
  counterX = static_cast<int>(std::floor(0.15 * w));
  counterY = static_cast<int>(std::floor(0.83 * h));
  counterWidth = static_cast<int>(std::floor(0.2 * w)) - counterX;
  counterHeight = static_cast<int>(std::floor(0.98 * h)) - counterY;
  if (tips.layout) tips.layout(w, h);
  startTime = lastDrawTime = animationClock = endTime = 0;
  showCounter = false;
  count = 0;
  counterText.clear();
  runnerA.reset();
  runnerB.reset();
  for (auto& m : meshes) m.reset();
  buildMeshes(0, true);
  // A repeated init, for instance with a new size, keeps the textures; release clears the flag so
  // that the next init loads them again.
  if (!texturesLoaded) {
    for (int i = 0; i < 5; ++i) loadTexture(textures[std::size_t(i)], kTexturePaths[i], nullptr, -1);
    texturesLoaded = true;
  }
  const auto& c = kColours[std::size_t(std::clamp(characterIndex, 0, 5))];
  loadingColour = {c[0], c[1], c[2]};
}

// While the screen is still running only the counter changes; runners, character and fade times
// stay. Prototypes are used only when a level is loaded.
void LoadingScreen::begin(const LoadingStart& s) {
  const spineDraw::GameDrawable* a = s.levelLoaded ? s.runnerA : nullptr;
  const spineDraw::GameDrawable* b = s.levelLoaded ? s.runnerB : nullptr;
  if (finishing) {
    if (tips.clear) tips.clear();
    // Clearing started makes the next draw take its own time as the new start.
    started = finishing = false;
    justBegun = true;
    characterIndex = std::clamp(s.character, 0, 5);
    fadeInTime = fadeOutTime = options.fastLoadScreen ? 0 : 500;
    setRunners(a, b);
  }
  setCounter(s.showCounter, s.count);
}

void LoadingScreen::setRunners(const spineDraw::GameDrawable* a, const spineDraw::GameDrawable* b) {
  runnerA = runnerFrom(a);
  runnerB = runnerFrom(b);
}

void LoadingScreen::setCounter(bool show, int n) {
  showCounter = show;
  count = n;
  const std::string digits = std::to_string(n);  // one string: both iterators must come from it
  // An empty text is what hides the counter in draw; a shown 3 reads "x3".
  counterText = show ? u"x" + std::u16string(digits.begin(), digits.end()) : u"";
}

void LoadingScreen::draw(double t) {
  if (!started) {
    startTime = lastDrawTime = animationClock = t;
    started = true;
  }
  buildMeshes(t, false);
  // A frame adds at most 33 ms, so after a 500 ms stall the runners and title go on from where
  // they were instead of jumping.
  animationClock += std::min(t - lastDrawTime, 33.0);
  lastDrawTime = t;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  setMatrices(2.0f / w, -2.0f / h, 0, 0);
  resetColorShift();
  RenderContext* rc = context();
  for (int i = 0; i < 5 && rc; ++i) {
    // Backgrounds 0 and 1 belong to characters 0 and 1; other characters get neither. The beam is
    // drawn only under a runner.
    if ((i == 0 && characterIndex != 0) || (i == 1 && characterIndex != 1)) continue;
    if (i == 4 && !runnerA && !runnerB) continue;
    rc->addNamedTexture("uiNoClampTexture", textures[std::size_t(i)]);
    if (meshes[std::size_t(i)]) meshes[std::size_t(i)]->draw("UI_LinearSample_NoClamp", -1, 0);
  }
  // Marquee: the text and ten full stops, rotated right as time goes.
  std::u16string s = loadingText + u"..........";
  if (s.size() > 63) s.resize(63);
  // Moves one character every 66 ms. The ten stops keep s from being empty, so the modulo is never
  // by zero. With "AB" and a clock of 132, n is 2 and "..AB........" is shown.
  const std::size_t n = static_cast<std::size_t>(std::floor(animationClock / 66)) % s.size();
  const std::u16string shown = s.substr(s.size() - n) + s.substr(0, s.size() - n);
  const FontSlot& pair = fontSlots.activeFonts[5];
  const TextBox title{static_cast<double>(titleX), static_cast<double>(titleY), titleWidth, titleHeight};
  drawWTextShadowed(shown, pair.plain.get(), pair.outlined.get(), title, 0x20, 0xFFFFFFFFu, 0x202020FFu);
  const TextBox counter{static_cast<double>(counterX), static_cast<double>(counterY), counterWidth,
                        counterHeight};
  if (!counterText.empty()) {
    if (pair.outlined) pair.outlined->drawTextW(counterText, counter, 2, 0xFFFFFFFFu);
    if (pair.plain) pair.plain->drawTextW(counterText, counter, 2, 0xFFFFFFFFu);
  }
  const auto& c = kColours[std::size_t(std::clamp(characterIndex, 0, 5))];
  // Set after the texts and reset before the tips, so that only the runners take the character's
  // colour.
  setColorTint(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f, 1.0f);
  setMatrices(2.0f / w, -2.0f / h, 0, 0);
  const float y = 0.13f * h, scale = 0.025f * h;
  if (runnerA) {
    runnerA->update(animationClock);
    // A lone runner stands at 0.24 or 0.2 of the width; two move apart to 0.25 and 0.19.
    runnerA->drawScreen(0.24f * w + (runnerB ? 0.01f * w : 0) + beamWobble, runnerLine(*runnerA, y, scale),
                        scale, scale, false);
  }
  if (runnerB) {
    runnerB->update(animationClock);
    runnerB->drawScreen(0.2f * w - (runnerA ? 0.01f * w : 0) + beamWobble, runnerLine(*runnerB, y, scale),
                        scale, scale, false);
  }
  resetColorTint();
  if (tips.draw) tips.draw(animationClock);
  if (drawOverlay) drawOverlay();
}

void LoadingScreen::beginFinish() {
  // A second call must not push the end time back.
  if (finishing) return;
  finishing = true;
  // Stays up at least 500 ms past the fade-in: started at 1000 with a 500 ms fade, it ends no
  // earlier than 2000.
  endTime = std::max(loadingClockMs(), startTime + fadeInTime + 500);
  // The looping loading-message sound ends with the screen.
  stopSoundsOfIndex(SoundSystem::kLoadingLoopSound);
}

bool LoadingScreen::isFinished() { return finishing && loadingClockMs() > endTime + fadeOutTime; }

void LoadingScreen::release() {
  runnerA.reset();
  runnerB.reset();
  for (auto& m : meshes) m.reset();
  for (auto& t : textures) t.reset();
  texturesLoaded = false;
}

void pumpLoadingScreen() {
  const double now = std::floor(loadingClockMs());
  // Handled before the redraw test, so the tips restart even when this call draws nothing.
  if (loadingScreen.justBegun) {
    if (loadingScreen.tips.restart) loadingScreen.tips.restart(now);
    loadingScreen.justBegun = false;
  }
  if (now < loadingScreen.lastRedraw + loadingScreen.frameInterval || loadingScreen.redrawSuppressed) return;
  // Set before the device check, so a lost device is also asked only once per interval.
  loadingScreen.lastRedraw = now;
  RenderContext* rc = context();
  if (!rc || rc->isDeviceLost()) return;
  rc->clear(1, 0, 0, 0, 0, 1.0f, 0);
  rc->beginScene();
  loadingScreen.draw(now);
  rc->endScene();
  rc->present();
  ++frameRender.renderFrameCounter;
  // Reached only after a frame was presented; calls that return early upload nothing.
  if (textureLoader) textureLoader->uploadFinished();
}
