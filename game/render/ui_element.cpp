/*
 * Draws the flat parts of the interface: text labels, textured elements that fade between looks,
 * and the black bars of wide screens. Geometry is built ahead as pixel-space quads by screenQuad
 * and sent through drawMesh, which picks the technique. A label caches its wrapped text and an
 * element keeps its current and previous look, so drawing also updates state. Textures, matrices
 * and fade alpha are shared render state, set just before the draws that use them.
 */
#include "game/render/ui_element.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/text_helpers.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/text_font.h"

namespace {
Vertex corner(float x, float y, float u, float v) {
  Vertex out;
  out.x = x;
  out.y = y;
  out.nz = -1;
  out.u = u;
  out.v = v;
  return out;
}

std::u16string cut(std::u16string_view text, std::size_t limit) {
  // The limit counts UTF-16 units, not bytes or glyphs.
  return std::u16string(text.substr(0, std::min(text.size(), limit)));
}
}  // namespace

std::unique_ptr<Mesh> screenQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                                 float v1) {
  // The corners run top left, bottom left, bottom right, top right. Passing u0 greater than u1
  // mirrors the picture.
  const Vertex quad[4] = {corner(x0, y0, u0, v0), corner(x0, y1, u0, v1), corner(x1, y1, u1, v1),
                          corner(x1, y0, u1, v0)};
  return makeQuadMesh(quad);
}

bool drawMesh(Mesh* mesh, const char* technique) {
  // A missing mesh and a failed draw both give false, so callers that treat failure as fatal also
  // test the mesh pointer.
  if (!mesh) return false;
  if (technique && *technique) return mesh->draw(technique, -1, 0);
  return mesh->draw(drawTechniqueName().c_str(), -1, 0);
}

int labelTextSize(int fontSlot, int screenHeight) {
  int units = 16;
  switch (fontSlot) {
    case 1:
    case 6:
    case 8:
    case 10:
    case 11: units = 13; break;
    case 3: units = 56; break;
    case 5: units = 22; break;
    case 7: units = 48; break;
    default: break;
  }
  // The units are pixels at a screen height of 1080, and the result is cut to a whole number: slot
  // 5 at height 720 gives 22 * 720 / 1080 = 14.67, so 14.
  return static_cast<int>(static_cast<float>(units) * static_cast<float>(screenHeight) / 1080.0f);
}

// ---- TextLabel

void TextLabel::init(float bx, float by, float bw, float bh, const char* labelName, std::u16string_view t,
                     std::u16string_view s) {
  *this = TextLabel{};
  if (labelName) name = std::string(labelName).substr(0, 31);
  text = cut(t, kTextChars);
  suffix = cut(s, kTextChars);
  display = cut(text + suffix, kDisplayChars);
  boxWidth = bw;
  boxHeight = bh;
  x = std::trunc(bx);
  y = std::trunc(by);
  // Both edges are cut to whole pixels and the size is their difference. With bx 10.6 and bw 20.6
  // the edges are 10 and 31, so the width is 21 and not 20; labels that share an edge still meet.
  width = static_cast<std::int32_t>(std::trunc(bx + bw) - x);
  height = static_cast<std::int32_t>(std::trunc(by + bh) - y);
}

void TextLabel::centreOn(float cx, float cy, float bw, float bh) {
  boxWidth = bw;
  boxHeight = bh;
  // The edges follow the same rule as in init: centre 100 and width 25 give 87 and 112. The text
  // stays as it was.
  x = std::trunc(cx - bw / 2);
  y = std::trunc(cy - bh / 2);
  width = static_cast<std::int32_t>(std::trunc(cx + bw / 2) - x);
  height = static_cast<std::int32_t>(std::trunc(cy + bh / 2) - y);
}

void TextLabel::setFontByStyle(int style) {
  static constexpr int kSlots[] = {1, 0, 6, 5, 7, 3};
  // A style outside 0 to 5 leaves the font unchanged.
  if (style >= 0 && style < 6) font = kSlots[style];
}

void TextLabel::setDisplay(std::u16string_view t) { display = cut(t, kDisplayChars); }

std::array<std::uint8_t, 3> TextLabel::colour(bool highlighted, bool forceWhite) const {
  // Later choices override earlier ones. The colour flags beat forceWhite, and red comes before
  // bronze, green, grey and white. A highlighted red label is thus (255, 127, 127) even with
  // forceWhite, while grey ignores the highlight.
  std::array<std::uint8_t, 3> c =
      highlighted ? std::array<std::uint8_t, 3>{255, 255, 140} : std::array<std::uint8_t, 3>{176, 226, 249};
  if (forceWhite) c = {255, 255, 255};
  if (red)
    c = highlighted ? std::array<std::uint8_t, 3>{255, 127, 127} : std::array<std::uint8_t, 3>{255, 0, 0};
  else if (bronze)
    c = highlighted ? std::array<std::uint8_t, 3>{210, 150, 180} : std::array<std::uint8_t, 3>{170, 108, 57};
  else if (green)
    c = highlighted ? std::array<std::uint8_t, 3>{127, 255, 127} : std::array<std::uint8_t, 3>{127, 200, 80};
  else if (grey)
    c = {80, 80, 80};
  else if (white && !highlighted)
    c = {255, 255, 255};
  return c;
}

void TextLabel::draw(bool highlighted, int alignOverride, bool forceWhite) const {
  const auto c = colour(highlighted, forceWhite);
  const auto alpha =
      static_cast<std::uint8_t>(std::clamp(std::trunc(textEffects.textAlpha * 255.0f), 0.0f, 255.0f));
  const int size = labelTextSize(font, screenState.screenHeight);
  const int wrapWidth = static_cast<int>(std::trunc(boxWidth));
  // Wrapping is repeated when the size, width or text changes. The font slot is not compared,
  // since wrapText is given nothing but these three.
  if (size != wrappedSize_ || wrapWidth != wrappedWidth_ || display != wrappedFrom_) {
    // The wrap's output holds 2500 characters: a longer text is cut first,
    // and what the wrap adds is cut again.
    wrappedFrom_ = display;
    wrapped_ =
        wrapText(std::u16string_view(display).substr(0, std::min(display.size(), kWrapChars - 1)),
                 static_cast<unsigned>(std::max(size, 0)), static_cast<unsigned>(std::max(wrapWidth, 0)));
    if (wrapped_.size() > kWrapChars - 1) wrapped_.resize(kWrapChars - 1);
    wrappedSize_ = size;
    wrappedWidth_ = wrapWidth;
  }
  const FontSlot& slot = fontSlots.activeFonts[static_cast<std::size_t>(std::clamp(font, 0, 11))];
  // Without a plain face there is nothing to draw with; the wrapped text is already up to date by
  // then.
  if (!slot.plain) return;
  // The text moves down by 7/22 of its size, so a size of 22 shifts it by 7 pixels.
  TextBox box{x, y + std::trunc(textEffects.uiOffsetY) + size * 7.0 / 22.0, width, height};
  drawWText(wrapped_, slot.plain.get(), noShadow ? nullptr : slot.outlined.get(), box,
            alignOverride ? alignOverride : flags, textColour(c[0], c[1], c[2], alpha),
            noShadow ? 0u : textColour(0, 0, 0, alpha), false);
}

// ---- UIElement

UIElement::UIElement(int m, int k, int i, int owner, bool centreColumn, std::uint32_t n, float ex, float ey,
                     float w, float h, std::shared_ptr<Texture> t0, std::shared_ptr<Texture> t1,
                     std::shared_ptr<Texture> t2)
    : mode(m),
      kind(k),
      textures{std::move(t0), std::move(t1), std::move(t2)},
      index(i),
      ownerId(owner),
      stateTime(static_cast<float>(gameClocks.gameClock)),
      x(ex),
      y(ey),
      width(w),
      height(h) {
  // buildMesh reads x, y, width and height, so it has to follow the initialiser list.
  buildMesh(centreColumn, n);
}

UIElement::~UIElement() = default;

void UIElement::buildMesh(bool centreColumn, std::uint32_t n) {
  mesh.reset();
  pieces = n;
  // With centreColumn both sides of a piece use u = 0.5, which stretches the middle column of the
  // texture across it.
  const float c = centreColumn ? 0.5f : 0.0f;
  if (n <= 1) {
    const float count = static_cast<float>(n);
    mesh = screenQuad(std::floor(x), std::floor(y), std::ceil(x + width * count), std::ceil(y + height), c, 0,
                      count - c, 1);
    return;
  }
  std::vector<Vertex> v;
  v.reserve(4 * n);
  for (std::uint32_t i = 1; i <= n; ++i) {
    // Left edges round down and right edges up, so neighbours overlap instead of leaving a gap.
    // With x 0 and width 10.5, two pieces cover 0 to 11 and 10 to 21.
    const float x0 = std::floor(x + static_cast<float>(i - 1) * width),
                x1 = std::ceil(x + static_cast<float>(i) * width);
    const float y0 = std::floor(y), y1 = std::ceil(y + height);
    v.push_back(corner(x0, y0, c, 0));
    v.push_back(corner(x0, y1, c, 1));
    v.push_back(corner(x1, y1, 1 - c, 1));
    v.push_back(corner(x1, y0, 1 - c, 0));
  }
  mesh = makeMesh(v.data(), static_cast<int>(v.size()));
}

void UIElement::setState(double time, int newState) {
  // Asking for the current look must not restart its timer, or calling this every frame would keep
  // a fade from ending.
  if (newState == state) return;
  previousState = state;
  // Leaving the dimmed look for normal goes through selected first. If the caller asks for normal
  // again, the state then moves from selected to normal, and that change fades.
  state = state == kLookDimmed && newState == kLookNormal ? kLookSelected : newState;
  stateTime = static_cast<float>(time);
}

void UIElement::draw(double time, int iconIndex, bool noFade) {
  if (uiDrawRecording.recordDraws) drawn.clear();
  std::shared_ptr<Texture> texture;
  const bool iconKind = kind >= 29 && kind <= 37;
  const char* technique = "";
  std::string chosen;
  if (iconKind) {
    if (iconIndex == 0) return;
    // Kinds 29 to 33 take their picture from the shared icon table by iconIndex; 34 to 37 use the
    // element's own textures by state. Index 0 draws nothing for either group.
    if (kind <= 33) {
      if (iconIndex > 0 && static_cast<std::size_t>(iconIndex) < uiTextures.itemIcons.size())
        texture = uiTextures.itemIcons[static_cast<std::size_t>(iconIndex)];
    } else {
      texture = textures[static_cast<std::size_t>(std::clamp(state, 0, 2))];
    }
    setSamplerTexture(0, texture);
  } else {
    texture = textures[static_cast<std::size_t>(std::clamp(state, 0, 2))];
    if (!texture) return;
    // The choice of sampler goes with the technique: slot 0 with the default one, slot 1 with the
    // linear-sampling ones.
    if (mode == kDisplayNoLinearSampling) {
      setSamplerTexture(0, texture);
    } else {
      setSamplerTexture(1, texture);
      technique = drawState.colorMode == DrawState::kColorShift ? "UI_LinearSample_CS" : "UI_LinearSample";
    }
  }
  if (!drawMesh(mesh.get(), technique) && mesh) {
    logLine("ERROR: UIelement draw failed.  exiting :(");
    fatalExit();
  }
  if (uiDrawRecording.recordDraws) drawn.push_back({state, 1.0f});
  if (previousState == state) return;
  // With noFade the limit lies 10 before the change, so the test below ends the transition on the
  // first draw at or after it.
  const double d = noFade ? -10.0 : 500.0;
  if (time > stateTime + d) {
    previousState = state;
    return;
  }
  // The dimmed look is not faded out; the new one simply replaces it.
  if (previousState == kLookDimmed) return;
  // The new look is already drawn in full and the old one goes over it with falling alpha: 125
  // after the change it is (500 - 125) / 500 = 0.75.
  const float alpha = static_cast<float>((d - (time - stateTime)) / d);
  setFadeAlpha(alpha);
  setSamplerTexture(1, textures[static_cast<std::size_t>(std::clamp(previousState, 0, 2))]);
  if (!drawMesh(mesh.get(), "UI_LinearSample") && mesh) {
    logLine("ERROR: UIelement draw failed.  exiting :(");
    fatalExit();
  }
  // Fade alpha is shared, so leaving it set would make later draws translucent.
  resetFadeAlpha();
  if (uiDrawRecording.recordDraws) drawn.push_back({previousState, alpha});
}

// The four unnamed parameters are accepted and ignored.
PaddedUIElement::PaddedUIElement(int m, int k, int i, int owner, int, std::uint32_t, std::uint32_t, int,
                                 float ex, float ey, float w, float h, std::shared_ptr<Texture> t0,
                                 std::shared_ptr<Texture> t1, std::shared_ptr<Texture> t2)
    : UIElement(m, k, i, owner, false, 1, ex, ey, w, h, std::move(t0), std::move(t1), std::move(t2)) {
  // The inset is 0 texels: the whole texture shows.
  mesh = screenQuad(std::floor(x), std::floor(y), std::ceil(x + width), std::ceil(y + height), 0, 0, 1, 1);
}

UITextElement::UITextElement(std::u16string_view t, float ex, float ey, float w, float h)
    : UIElement(kDisplayOrdinary, 53, 0, 0, false, 1, ex, ey, w, h, nullptr, nullptr, nullptr) {
  label.init(ex, ey, w, h, nullptr, t, {});
}

// The label replaces the textured drawing altogether, so time, icon index and fading have no
// effect.
void UITextElement::draw(double, int, bool) { label.draw(false, 0, false); }

// ---- BlackBars

void BlackBars::init() {
  left_.reset();
  right_.reset();
  texture_.reset();
  loadTexture(texture_, "img/UI/black.dds");
  layout(screenState.screenWidth, screenState.screenHeight);
}

void BlackBars::layout(int w, int h) {
  width_ = w;
  height_ = h;
  enabled_ = false;
  barWidth_ = 0;
  // Screens up to 2:1 get no bars. Old quads may remain, but draw tests enabled_ first.
  if (h <= 0 || w <= 2 * h) return;
  enabled_ = true;
  left_.reset();
  right_.reset();
  // c is the screen's width in units where the height is 9, and what exceeds 16 is split between
  // the sides. For 2560 x 1080, c is 21.33 and each bar is 320 wide, leaving 1920 in the middle.
  const float c = static_cast<float>(w) / static_cast<float>(h) * 9.0f;
  barWidth_ = (c - 16.0f) * 0.5f / c * static_cast<float>(w);
  const float top = static_cast<float>(-h - 10), bottom = static_cast<float>(h + 10);
  // The left bar is mirrored, so both bars have u = 0 at their inner edge. The outer edges reach
  // 10 pixels past the screen.
  left_ = screenQuad(-10, top, barWidth_, bottom, 1, 0, 0, 1);
  right_ = screenQuad(static_cast<float>(w) - barWidth_, top, static_cast<float>(w + 10), bottom, 0, 0, 1, 1);
}

void BlackBars::draw() {
  if (!enabled_ || width_ <= 0 || height_ <= 0) return;
  Matrix4 identity;
  // This maps x from 0..width to -1..1. y is scaled but not shifted, so y = 0 falls in the middle
  // of the screen, which is why the bars run from above -height to below +height.
  Matrix4 world = Matrix4::multiply(
      Matrix4::scaling(2.0f / static_cast<float>(width_), -2.0f / static_cast<float>(height_), 1),
      Matrix4::translation(-1, 0, 0));
  setShaderMatrix("View", identity.data());
  setShaderMatrix("Projection", identity.data());
  setShaderMatrix("World", world.data());
  setSamplerTexture(0, texture_);
  if (left_) drawMesh(left_.get(), "");
  if (right_) drawMesh(right_.get(), "");
}
