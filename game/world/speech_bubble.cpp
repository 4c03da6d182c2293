/*
 * Runs a speech bubble from its fade-in to its disappearance, all timed by the game clock. Setting
 * a text resets the reveal and builds the quads for its length; each draw then works out the
 * opacity, draws the balloon, reveals at most one more character, and adds the dismiss glyph once
 * the text is out. The shared fade alpha and floating text opacity are changed during a draw and
 * put back before it ends.
 */
#include "game/world/speech_bubble.h"

#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/options.h"
#include "game/render/render_helpers.h"
#include "game/render/ui_element.h"
#include "platform/d3d9/device.h"

namespace {

constexpr int kDismissAction = 12;

std::unique_ptr<Mesh> worldQuad(float x0, float y0, float x1, float y1) {
  // v runs down the texture while y runs up the world.
  const float corners[4][4] = {{x0, y0, 0, 1}, {x0, y1, 0, 0}, {x1, y1, 1, 0}, {x1, y0, 1, 1}};
  Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].x = corners[i][0], v[i].y = corners[i][1], v[i].z = 0;
    v[i].nx = 0, v[i].ny = 0, v[i].nz = -1;
    v[i].u = corners[i][2], v[i].v = corners[i][3];
  }
  return makeQuadMesh(v);
}

void drawOrEnd(Mesh* mesh) {
  // Without a render context there is no quad to draw.
  if (!mesh) return;
  if (!drawMesh(mesh, "")) {
    logLine("ERROR: Health draw 1 failed.  exiting :(");
    fatalExit();
  }
}

// The first player's glyph of the dismiss action on the device in use.
std::shared_ptr<Texture> dismissGlyph() {
  // Any nonzero option counts as device 1. Its glyphs follow the 256 of device 0, so code 5 on
  // device 1 is entry 261.
  const int device = inputDeviceOption(0) != 0 ? 1 : 0;
  const int code = keyBindings.code(0, kDismissAction, device);
  const int limit = device == 0 ? 256 : static_cast<int>(uiTextures.keyGlyphs.size()) - 256;
  if (code < 0 || code >= limit) return nullptr;
  return uiTextures.keyGlyphs[static_cast<std::size_t>(code + 256 * device)];
}

}  // namespace

// The flag is set before loading, so the files are asked for once, however many bubbles are made.
void loadSpeechBubbleTextures() {
  if (speechBubbleArt.speechBubbleTexturesLoaded) return;
  speechBubbleArt.speechBubbleTexturesLoaded = true;
  loadTexture(speechBubbleArt.speechBubbleSmall, "img/UI/speechbubbletemp_small_2.png", nullptr, -1);
  loadTexture(speechBubbleArt.speechBubbleBig, "img/UI/speechbubbletemp_big_2.png", nullptr, -1);
}

SpeechBubble::SpeechBubble(const std::u16string& t) {
  // White, font 0, and no rise or fade of its own.
  text.fontKind = 1;
  text.red = text.green = text.blue = 255;
  text.duration = 1000;
  text.startTime = gameClocks.gameClock;
  text.endTime = gameClocks.gameClock + 1000;
  text.mayExpire = false;
  setText(t);
  loadSpeechBubbleTextures();
}

SpeechBubble::~SpeechBubble() = default;

// Also reopens a bubble that was closing or hidden. The length counts UTF-16 units; 74 still take
// the small balloon and 75 the big one.
void SpeechBubble::setText(const std::u16string& t) {
  text.text = t;
  shownAt = lastReveal = gameClocks.gameClock;
  revealed = 0;
  total = static_cast<std::int32_t>(t.size());
  visible = true;
  closing = false;
  closedAt = 0;
  buildQuads(total > kSmallLimit);
}

void SpeechBubble::buildQuads(bool bigBalloon) {
  bubbleQuad.reset();
  iconQuad.reset();
  big = bigBalloon;
  bubbleQuad = worldQuad(-3.5f, 0, 3.5f, big ? kBigHeight : kSmallHeight);
  iconQuad = worldQuad(3.0f, -0.5f, 4.0f, 0.5f);
}

// The fade-in is tested first, so it wins over closing: 50 ms after the text was set the opacity
// is 0.25. Outside both fades the caller's alpha is used unchanged.
float SpeechBubble::opacityAt(double now, float alpha) const {
  if (now < shownAt + 200) return static_cast<float>(std::clamp((now - shownAt) / 200, 0.0, 1.0));
  if (closing && now > closedAt) return 1 - static_cast<float>(std::clamp((now - closedAt) / 500, 0.0, 1.0));
  return alpha;
}

void SpeechBubble::draw(float alpha, float x, float y) {
  if (!visible) return;
  const double now = gameClocks.gameClock;
  const float a = opacityAt(now, alpha);
  setFadeAlpha(a);
  floatingTextOpacity = a;

  setSamplerTexture(0, nullptr);
  const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, 0, 1};
  setShaderMatrix("World", world);
  setSamplerTexture(0, big ? speechBubbleArt.speechBubbleBig : speechBubbleArt.speechBubbleSmall);
  drawOrEnd(bubbleQuad.get());

  // One character per draw at most, so a slow frame rate slows the reveal instead of skipping
  // letters. The count comes to rest at total + 1, which is why a finished text is tested with >=.
  if (now > lastReveal + 30 && revealed <= total) {
    ++revealed;
    lastReveal = now;
  }
  // The bubble is already fully faded 500 ms after closedAt; it stops drawing once 3000 ms have
  // passed.
  if (closing && now > closedAt + 3000) visible = closing = false;
  if (revealed >= total) {
    setSamplerTexture(0, dismissGlyph());
    drawOrEnd(iconQuad.get());
  }
  resetFadeAlpha();

  // The text box sits at a different height in each balloon.
  text.setBox(x - 2.995, y + 5 - (big ? 2.75 : 3.35), 383, 128);
  text.x = x, text.y = y + 6;
  // The text is drawn after the fade alpha was reset, so floatingTextOpacity must keep the
  // bubble's opacity until this call is done.
  if (revealed > 0) text.draw(1, revealed, now);
  floatingTextOpacity = 1.0f;
}
