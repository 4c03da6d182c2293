/*
 * Builds and draws the pieces that menu pages are made of: text rows, buttons, switches, key rows,
 * titles and backgrounds. Constructors turn positions, usually scaled from a 1080-line layout,
 * into meshes and TextLabels, and the draw methods bind textures and submit them. The base element
 * also lays itself out while drawing, when needsLayout is set or a parent moves it. Textures are
 * shared between elements of a kind: the first constructor loads them and releaseElementTextures
 * drops them all together. Selection passes through setSelected, whose state and start time the
 * buttons read when they draw. Key names, glyphs and the prompt area sit in shared globals that
 * must be filled before rows and prompts can show them.
 */
#include "game/menus/menu_element.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/core/stage_records.h"
#include "game/hud/hud_common.h"
#include "game/objects/room_objects.h"
#include "game/render/background_set.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/live_mesh.h"
#include "game/render/mesh.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/text_font.h"
#include "game/saves/saves.h"
#include "platform/win32/crt.h"

namespace {
// A set of textures that is loaded once and then addressed by position in the list given to load.
// The draw methods use fixed positions, so the order of the paths is part of the contract.
struct Family {
  bool loaded = false;
  std::vector<std::shared_ptr<Texture>> textures;
  void load(std::initializer_list<const char*> paths) {
    if (loaded) return;
    // The flag is set before any file is read, so a texture that fails to load is not tried again
    // until release clears the flag. Until then a second call returns at once, even with a
    // different list.
    loaded = true;
    textures.resize(paths.size());
    std::size_t i = 0;
    for (const char* p : paths) loadTexture(textures[i++], p);
  }
  // An index past the end, or a call before load, gives a null pointer, so drawing after a release
  // never reads outside the vector.
  std::shared_ptr<Texture> at(std::size_t i) const { return i < textures.size() ? textures[i] : nullptr; }
  void release() {
    loaded = false;
    textures.clear();
  }
};
Family subheaderTextures, titleTextures, dropletTextures, orrelTextures, banetTextures, backgroundTextures,
    markerTextures;
// Shared by all marker icons. loadMarkerIcons builds it again when the mesh it holds can no longer
// be drawn.
std::unique_ptr<Mesh> markerQuad;
// Shared by all switch rows and held outside a Family, so each of the two is checked and loaded
// separately.
std::shared_ptr<Texture> togglePressed, toggleActive;

// For parts a menu can do without for a frame: a null mesh is skipped silently, and a failed draw
// is logged and drawing goes on.
void drawOrLog(Mesh* mesh, const char* technique, const char* failure) {
  if (mesh && !drawMesh(mesh, technique)) logLine(failure);
}

// The strict counterpart of drawOrLog: a null mesh is still skipped silently, but a mesh that
// fails to draw logs the message and calls fatalExit.
void drawOrExit(Mesh* mesh, const char* technique, const char* failure) {
  if (mesh && !drawMesh(mesh, technique)) {
    logLine(failure);
    fatalExit();
  }
}

// Null while no platform exists, so callers test the result before using it.
RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }
}  // namespace

// Elements that outlive this call keep their meshes but find no textures in their Family. Clearing
// each loaded flag is what lets the next loadTextures call, normally from a constructor, read the
// files again.
void releaseElementTextures() {
  for (Family* f : {&subheaderTextures, &titleTextures, &dropletTextures, &orrelTextures, &banetTextures,
                    &backgroundTextures, &markerTextures})
    f->release();
  markerQuad.reset();
  togglePressed.reset();
  toggleActive.reset();
  uiTextures.keyGlyphs = {};
  uiTextures.questionGlyph.reset();
}

// ---- marker icons over players

void loadMarkerIcons() {
  markerTextures.load({"img/Icons/no.dds", "img/Icons/blueprint.dds"});
  // 3 x 3 world units about the origin, mirrored across.
  if (!meshDraws(markerQuad.get())) markerQuad = screenQuad(-1.5f, -1.5f, 1.5f, 1.5f, 1, 0, 0, 1);
}

// The world matrix holds just a translation, and the quad reaches 1.5 units either side of the
// origin, so a mark at mx = 10 spans 8.5 to 11.5. Style 0 takes the first icon and any other value
// the second, while the 0.8 fade applies to style 1 alone. The World matrix is left changed, so
// the next draw has to set its own.
void drawMarkerIcon(float mx, float my, int style) {
  Matrix4 world;
  world.at(3, 0) = mx;
  world.at(3, 1) = my;
  setShaderMatrix("World", world.data());
  setSamplerTexture(0, markerTextures.at(style == 0 ? 0 : 1));
  if (style == 1) setFadeAlpha(0.8f);
  const bool drawn = drawMesh(markerQuad.get(), "");
  // The fade is put back before the result is looked at, so a failed draw cannot leave later draws
  // translucent.
  if (style == 1) resetFadeAlpha();
  // A mark that cannot be drawn is missing from one frame: that is no
  // reason to end the player's run.
  if (!drawn) logLine("ERROR: nodisplay failed.  exiting :(");
}

// ---- LampElement

void LampElement::switchLampOn(int j) {
  // There are four lamps, 0 to 3, and any other index is ignored. Switching on a lamp that is
  // already lit restarts its onTime.
  if (j < 0 || j > 3) return;
  Lamp& lamp = lamps[static_cast<std::size_t>(j)];
  lamp.on = true;
  lamp.onTime = static_cast<float>(gameClocks.realClock);
}

void LampElement::switchLampOff(int j) {
  if (j < 0 || j > 3) return;
  Lamp& lamp = lamps[static_cast<std::size_t>(j)];
  // Unlike switching on, a repeated switch-off changes nothing, so offTime keeps the moment the
  // lamp really went out.
  if (!lamp.on) return;
  lamp.on = false;
  lamp.offTime = static_cast<float>(gameClocks.realClock);
}

// ---- MenuElement

MenuElement::MenuElement(float ex, float ey, float w, float h, int m, int k, int i)
    : UIElement(m, k, i, 10, false, 1, ex, ey, w, h, nullptr, nullptr, nullptr), value(i) {}

// The textured form, and the one constructor here that makes a glow quad.
MenuElement::MenuElement(int m, int k, int i, int target, int act, float ex, float ey, float w, float h,
                         std::shared_ptr<Texture> t0, std::shared_ptr<Texture> t1,
                         std::shared_ptr<Texture> t2)
    : UIElement(m, k, i, 10, false, 1, ex, ey, w, h, std::move(t0), std::move(t1), std::move(t2)),
      action(act),
      targetPage(target) {
  // The glow quad has the element's centre and twice its size: with ex = 100 and w = 40 the
  // element spans 100 to 140 and the glow 80 to 160.
  glowMesh = screenQuad(ex - w / 2, ey - h / 2, ex + 3 * w / 2, ey + 3 * h / 2, 0, 0, 1, 1);
}

MenuElement::MenuElement(int m, int k, int i, const char* name, std::u16string_view text,
                         std::u16string_view suffix, int target, int act, float ex, float ey, float w,
                         float h)
    : UIElement(m, k, i, 10, false, 1, ex, ey, w, h, nullptr, nullptr, nullptr),
      action(act),
      targetPage(target) {
  makeLabel(name, text, suffix, ex, ey, w, h);
}

// A text element that hangs from another one. The parent is held by plain pointer and followed on
// each draw, so it must outlive this element.
MenuElement::MenuElement(float ex, float ey, float w, float h, int m, int k, int i, const char* name,
                         std::u16string_view text, std::u16string_view suffix, MenuElement* onParent, int act)
    : UIElement(m, k, i, 10, false, 1, ex, ey, w, h, nullptr, nullptr, nullptr),
      action(act),
      parent(onParent) {
  // This first position leaves out the parent's anchor bone. draw adds it through screenPosition
  // and moves the label every frame, so the value here is a starting point.
  const Point p = parent ? parent->screenPosition() : Point{0, 0};
  makeLabel(name, text, suffix, p.x + ex, p.y + ey, w, h);
  // The horizontal alignment bits are cleared before centring is set, because draw places this
  // label by its centre.
  label->flags = (label->flags & ~(kTextRight | kTextLeft)) | kTextCentre | kTextMiddle;
}

// Takes ownership of an animated drawable. The scale is stored on the drawable itself, as draw
// passes it back to drawScreen each frame, and animation 1 starts straight away. A null drawable
// is accepted and leaves an element that falls through to the quad path in draw.
MenuElement::MenuElement(float ex, float ey, float w, float h, float scaleX, float scaleY, int m, int k,
                         int i, int target, std::unique_ptr<GameDrawable> d, int act)
    : UIElement(m, k, i, 10, false, 1, ex, ey, w, h, nullptr, nullptr, nullptr),
      action(act),
      drawable(std::move(d)),
      targetPage(target) {
  if (drawable) {
    drawable->scaleX = scaleX;
    drawable->scaleY = scaleY;
    drawable->playAnimationIndex(1, false, 0);
  }
}

// Defined here, where the types held by unique_ptr are complete, as their deletion requires.
MenuElement::~MenuElement() = default;

// Replaces any label the element already had, so flags, font and colours set on the old one are
// lost and must be set again.
void MenuElement::makeLabel(const char* name, std::u16string_view text, std::u16string_view suffix, float lx,
                            float ly, float lw, float lh) {
  label = std::make_unique<TextLabel>();
  label->init(lx, ly, lw, lh, name, text, suffix);
}

// This and the text setters below do nothing on an element without a label, so callers need not
// know which form they hold.
void MenuElement::centreTextVertically() {
  if (label) label->flags |= kTextMiddle;
}
// The colour setters switch on their own flag without clearing the others, so calling two of them
// leaves both flags set.
void MenuElement::setTextRed() {
  if (label) label->red = true;
}
void MenuElement::setTextBronze() {
  if (label) label->bronze = true;
}
void MenuElement::setTextGreen() {
  if (label) label->green = true;
}
void MenuElement::setTextGrey() {
  if (label) label->grey = true;
}

void MenuElement::setText(std::u16string_view text) {
  if (label) label->setDisplay(text);
}

// Where the drawable's Anchor bone is, in the drawable's own units, with y negated to turn the
// upward axis of the skeleton into the downward axis of the screen. Callers multiply by 128 to get
// pixels. Without a drawable the offset is zero, and children hang from the plain position.
MenuElement::Point MenuElement::anchorOffset() const {
  if (!drawable) return {0, 0};
  const spineDraw::Vec2 a = drawable->getBonePosition("Anchor", false, false);
  return {a.x, -a.y};
}

// Walks up the chain of parents, adding each anchor on the way. With a parent at (100, 50), an
// anchor offset of (0.5, -0.25) and a child at (10, 0), the result is (100 + 64 + 10, 50 - 32 + 0)
// = (174, 18). The chain must not loop back on itself, or the recursion would not end.
MenuElement::Point MenuElement::screenPosition() const {
  if (!parent) return {x, y};
  const Point p = parent->screenPosition();
  const Point a = parent->anchorOffset();
  return {p.x + 128 * a.x + x, p.y + 128 * a.y + y};
}

// Records the new look and when it began, keeping the old one in previousState. Every call
// restarts stateTime, even when the look does not change.
void MenuElement::setSelected(bool selected, bool instant) {
  previousState = state;
  state = selected ? kLookSelected : kLookDimmed;
  // An instant change is dated 1000 back on the clock, so effects timed from stateTime see their
  // opening stretch as already over, such as the 250 ramp in OrrelButton::highlightScale.
  stateTime = static_cast<float>(gameClocks.realClock - (instant ? 1000.0 : 0.0));
  // Frozen animations still let the state above change. Otherwise the selected look plays index 2,
  // or 6 in the alternate set, and the dimmed look 4 or 5.
  if (drawable && !animationsFrozen)
    drawable->playAnimationIndexIfNew(selected ? (altAnimations ? 6 : 2) : (altAnimations ? 5 : 4), false);
}

// Elements made without a glow quad draw nothing here, and the texture comes from the caller on
// each call.
void MenuElement::drawGlow(const std::shared_ptr<Texture>& texture) {
  if (mode == kDisplayHidden || !glowMesh) return;
  // The linear-sampled interface pass reads the second sampler.
  setSamplerTexture(1, texture);
  drawOrExit(glowMesh.get(), "UI_LinearSample", "ERROR: UIelement draw failed.  exiting :(");
}

// Edges are rounded outward to whole pixels, so the quad never shrinks: qx = 10.4 with qw = 20
// gives 10 to 31. The texture coordinates stop 0.005 short of the borders to keep sampling off the
// outermost edge.
void MenuElement::rebuildQuad(float qx, float qy, float qw, float qh) {
  mesh = screenQuad(std::floor(qx), std::floor(qy), std::ceil(qx + qw), std::ceil(qy + qh), 0.005f, 0.005f,
                    0.995f, 0.995f);
}

// Makes a parallelogram by moving the top edge right and the bottom edge left by s, or the reverse
// for a negative k. With a width of 200 and k = 0.25, s is 2.5 pixels. The corners run top left,
// bottom left, bottom right, top right, and all four arrays must keep that order.
void MenuElement::rebuildSlantedQuad(float k) {
  const float s = width * 0.05f * k;
  const float x0 = std::floor(x), x1 = std::ceil(x + width), y0 = std::floor(y), y1 = std::ceil(y + height);
  Vertex v[4];
  const float xs[4] = {x0 + s, x0 - s, x1 - s, x1 + s}, ys[4] = {y0, y1, y1, y0};
  const float us[4] = {0.005f, 0.005f, 0.995f, 0.995f}, vs[4] = {0.005f, 0.995f, 0.995f, 0.005f};
  for (int i = 0; i < 4; ++i) {
    v[i].x = xs[i];
    v[i].y = ys[i];
    v[i].nz = -1;
    v[i].u = us[i];
    v[i].v = vs[i];
  }
  mesh = makeQuadMesh(v);
}

// Takes exactly one of three paths: a label wins over a drawable, and a drawable over the textured
// quad. An element with a label therefore never shows its other parts through this method.
void MenuElement::draw(double time) {
  if (!visible || mode == kDisplayHidden) return;
  if (label) {
    // A parent's anchor can move with its animation, so the position is worked out each frame. It
    // is taken as the label's centre, whereas a free-standing label has x and y as its top left
    // corner and needs the half sizes added.
    if (parent) {
      const Point p = screenPosition();
      label->centreOn(p.x, p.y, width, height);
    } else if (needsLayout) {
      label->centreOn(x + width / 2, y + height / 2, width, height);
      needsLayout = false;
    }
    const bool white = kind == kMenuKindUnselectable || kind == kMenuKindInfoPane || kind == kMenuKindLamps ||
                       kind == kMenuKindMultiRow;
    // Labels with a parent and typed text are drawn in the selected look whatever their state.
    label->draw(state == kLookSelected || parent != nullptr || kind == kMenuKindTypedText, 0, white);
    return;
  }
  if (drawable) {
    // The pose is advanced before drawing. Children read this drawable's anchor bone, so drawing
    // the parent ahead of them lets them follow the pose of the current frame.
    drawable->update(time);
    const Point p = parent ? screenPosition() : Point{x, y};
    drawable->drawScreen(p.x, p.y, drawable->scaleX, drawable->scaleY, false);
    return;
  }
  // The quad is centred on the parent's anchor and rebuilt every frame to follow it; the element's
  // own x and y take no part. A parent without a drawable does not lead here, and such a child is
  // laid out like a free-standing element.
  if (parent && parent->drawable) {
    const Point p = parent->screenPosition();
    const Point a = parent->anchorOffset();
    const float sx = p.x + 128 * a.x, sy = p.y + 128 * a.y;
    rebuildQuad(sx - width / 2, sy - height / 2, width, height);
  } else if (needsLayout) {
    rebuildQuad(x, y, width, height);
    // The plain quad is replaced by a slanted one unless keepRectangular is set. A slant of 0
    // means the default 0.25, so it does not give upright sides; keepRectangular does.
    if (!keepRectangular) rebuildSlantedQuad(slant != 0 ? slant : 0.25f);
    needsLayout = false;
  }
  UIElement::draw(time, 0, false);
}

// ---- MenuSubheader

void MenuSubheader::loadTextures() { subheaderTextures.load({"img/UI/menu/menu_panel_tab.dds"}); }

// The base receives an x moved 10 units to the right to inset the text, and x and y are then set
// back to the panel's corner. All sizes scale with screen height: at h = 720 the 350 by 40 panel
// becomes about 233 by 27 pixels.
MenuSubheader::MenuSubheader(std::u16string_view text, float sx, float sy, std::uint32_t h)
    : MenuElement(kDisplayOrdinary, kMenuKindUnselectable, 0, "", text, {}, 0, 0, sx + 10 * (h / 1080.0f), sy,
                  550 * (h / 1080.0f), 40 * (h / 1080.0f)) {
  loadTextures();
  const float k = h / 1080.0f;
  x = sx;
  y = sy;
  // The last two numbers limit the quad to the upper left part of the texture.
  mesh = screenQuad(sx, sy, sx + 350 * k, sy + 40 * k, 0, 0, 0.6875f, 0.625f);
}

void MenuSubheader::draw(double) {
  if (!visible || mode == kDisplayHidden) return;
  setSamplerTexture(0, subheaderTextures.at(0));
  drawOrLog(mesh.get(), "", "ERROR: cb draw failed. :(");
  if (label) label->draw(false, kTextMiddle, false);
}

// ---- MenuTitle

void MenuTitle::loadTextures() {
  titleTextures.load({"img/UI/menu/menu_header.png", "img/UI/menu/menu_middle.png"});
}

// The base is given an empty rectangle just to create the label, and the real box is then derived
// from the centre point. At h = 1080 and scale 1 the middle is 732 wide with a cap of 61 on each
// side, 854 in all, while width counts the middle alone.
MenuTitle::MenuTitle(std::u16string_view text, float cx, float cy, std::uint32_t h, float scale)
    : MenuElement(kDisplayOrdinary, kMenuKindUnselectable, 0, "", text, {}, 0, 0, 0, 0, 0, 0) {
  loadTextures();
  const float k = h / 1080.0f;
  const float w = 732 * k * scale, bh = 128 * k * scale;
  x = cx - w / 2;
  y = cy - bh / 2;
  width = w;
  height = bh;
  label->centreOn(cx, cy, w, bh);
  label->font = 5;
  const float m = 732 * k * scale, o = 61 * k * scale, half = 53 * k * scale;
  leftCap = screenQuad(cx - m / 2 - o, cy - half, cx - m / 2, cy + half, 0.01f, 0.99f, 0.99f, 0.01f);
  middle = screenQuad(cx - m / 2, cy - half, cx + m / 2, cy + half, 0.01f, 0.99f, 0.99f, 0.01f);
  // The horizontal texture coordinates run backwards, so the one cap picture serves both ends,
  // mirrored on the right.
  rightCap = screenQuad(cx + m / 2, cy - half, cx + m / 2 + o, cy + half, 0.99f, 0.99f, 0.01f, 0.01f);
}

void MenuTitle::draw(double) {
  if (!visible || mode == kDisplayHidden) return;
  // Both caps are drawn while their shared texture is bound, and the middle follows after the
  // second texture is set.
  setSamplerTexture(1, titleTextures.at(0));
  drawOrLog(leftCap.get(), "UI_LinearSample", "ERROR: mt draw failed. :(");
  drawOrLog(rightCap.get(), "UI_LinearSample", "ERROR: mt draw failed. :(");
  setSamplerTexture(1, titleTextures.at(1));
  drawOrLog(middle.get(), "UI_LinearSample", "ERROR: mt draw failed. :(");
  if (label) label->draw(false, kTextCentre | kTextMiddle, false);
}

// ---- MultiElement

MultiElement::MultiElement(float ex, float ey, float w, float h, int m, int, int i,
                           const std::vector<std::u16string>& texts, const std::vector<float>& fractions,
                           int count, bool emph)
    : MenuElement(ex, ey, w, h, m, kMenuKindMultiRow, i), emphasised(emph) {
  action = 0;
  targetPage = 0;
  // The count decides how many columns exist. A negative or zero count makes none and leaves the
  // label null; a column with no fraction gets zero width and one with no text stays empty.
  const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
  if (n == 0) return;
  float cx = ex, sum = 0;
  for (std::size_t c = 0; c < n; ++c) {
    const float f = c < fractions.size() ? fractions[c] : 0.0f;
    const std::u16string text = c < texts.size() ? texts[c] : std::u16string();
    auto l = std::make_unique<TextLabel>();
    l->init(cx, ey, f * w, h, nullptr, text, {});
    // The first column becomes the inherited label, so base helpers such as setText and the colour
    // setters affect that column alone.
    if (c == 0)
      label = std::move(l);
    else
      extraLabels.push_back(std::move(l));
    // Each column starts where the last one ended: with ex = 100, w = 400 and fractions 0.5, 0.3
    // and 0.2 they begin at 100, 300 and 420.
    cx += f * w;
    sum += f;
  }
  // The tolerance absorbs float rounding. A wrong sum is only reported, and the columns stay as
  // laid out, short of the row's width or past it.
  if (std::fabs(sum - 1.0f) > 1e-4f) logLine("WARNING: MultiElement sizes do not sum to 1");
}

// The first column is highlighted only in an emphasised row. The others always are, take the first
// label's flags, and ask for white when the row is not emphasised.
void MultiElement::draw(double) {
  if (!visible || mode == kDisplayHidden) return;
  if (label) label->draw(emphasised, 0, false);
  for (auto& l : extraLabels) l->draw(true, label ? label->flags : 0, !emphasised);
}

void MultiElement::drawHighlighted(double) {
  if (!visible || mode == kDisplayHidden) return;
  if (label) label->draw(true, 0, false);
  for (auto& l : extraLabels) l->draw(true, 0, false);
}

// ---- TitleDroplets

void TitleDroplets::loadTextures() {
  dropletTextures.load({"img/Menu/droplets2.dds", "img/Menu/droplets3.dds"});
}

// Builds one wide band that drawShifted later slides sideways. The layer count carries a second
// meaning: above 10 it selects the alternate look and the remainder is the real count, so 13 means
// alternate with 3 layers, and 0 is raised to 1.
TitleDroplets::TitleDroplets(std::uint32_t w, std::uint32_t h, std::uint32_t n, float ex, float ey)
    : MenuElement(kDisplayOrdinary, kMenuKindUnselectable, 0, nullptr, {}, {}, 0, 0, ex, ey, 0, 0),
      screenH(h),
      screenW(w) {
  loadTextures();
  layers = n == 0 ? 1 : n;
  if (layers > 10) {
    alternate = true;
    layers %= 10;
  }
  const float H = static_cast<float>(h);
  // The band gets thinner as layers are added: at h = 1080 two ordinary layers give 512 / 2 = 256
  // pixels. The max guards the division, because a count such as 20 leaves a remainder of 0.
  const float s = (alternate ? H : 512.0f) / static_cast<float>(std::max(layers, 1u)) * H / 1080.0f;
  const float halfH = alternate ? s / 4.6f : s / 2, halfW = 2.5f * 860.0f * H / 1080.0f;
  Vertex v[4];
  const float xs[4] = {ex - halfW, ex - halfW, ex + halfW, ex + halfW},
              ys[4] = {ey - halfH, ey + halfH, ey + halfH, ey - halfH};
  // Five repeats of the texture cover the full width of 5 * 860 pixels at h = 1080, so one repeat
  // is 860 wide. drawShifted relies on that figure for its loop.
  const float us[4] = {-2, -2, 3, 3}, vs[4] = {0, 1, 1, 0};
  for (int i = 0; i < 4; ++i) {
    v[i].x = xs[i];
    v[i].y = ys[i];
    v[i].nx = 0.5f;
    v[i].nz = -1;
    v[i].u = us[i];
    v[i].v = vs[i];
  }
  mesh = makeQuadMesh(v);
}

namespace {
// A droplet band among a level background's extras: the camera's height
// shifts it as the background scrolls.
class BackgroundDroplets : public BackgroundExtra {
 public:
  // Negative sizes are raised to 0 before the conversion to unsigned, where they would become
  // huge. A zero width or height then makes drawShifted return without drawing.
  BackgroundDroplets(int width, int height, int layers, float x, float y)
      : droplets(static_cast<std::uint32_t>(std::max(width, 0)),
                 static_cast<std::uint32_t>(std::max(height, 0)),
                 static_cast<std::uint32_t>(std::max(layers, 0)), x, y) {}
  void draw(double clock, float, float cameraY) override { droplets.drawShifted(clock, cameraY); }
  TitleDroplets droplets;
};
}  // namespace

// Gives BackgroundSet a maker function for droplet bands, so it can create them through the
// BackgroundExtra interface. The caller of the maker owns the result.
void TitleDroplets::installBackgroundMaker() {
  BackgroundSet::makeTitleDroplet = [](int width, int height, int layers, float x,
                                       float y) -> std::unique_ptr<BackgroundExtra> {
    return std::make_unique<BackgroundDroplets>(width, height, layers, x, y);
  };
}

// The time one full sideways loop takes, in the units of the clock passed to draw. More layers
// loop faster: two ordinary layers give 600 / 1.2 = 500. The 0.2 keeps the divisor above zero even
// with no layers.
double TitleDroplets::period() const {
  const double t = 600.0 / (layers * 0.5 + 0.2);
  return alternate ? t / 3 : t;
}

void TitleDroplets::drawShifted(double time, double shift) {
  if (!visible || mode == kDisplayHidden || screenW == 0 || screenH == 0) return;
  const double T = period();
  double dy = 0;
  // The alternate band runs the other way and also shifts vertically with the camera, repeating
  // every 24 units: a shift of 30 leaves 6 and gives dy = -0.25.
  if (alternate) {
    time = -time;
    dy = -std::fmod(shift, 24.0) / 24.0;
  }
  double phase = std::fmod(time, T);
  // fmod keeps the sign of its first argument, so the negated time yields a negative phase. Adding
  // T brings it into range: -100 with T = 500 becomes 400.
  if (phase < 0) phase += T;
  const double W = screenW, H = screenH;
  // Over one period the band travels 860 * H / 1080 pixels, exactly one texture repeat, so the
  // jump back to the start cannot be seen. At 1920 by 1080, tx runs from -1 to about -0.104.
  const double tx = 2 * phase / T / (W / 860.0 / H * 1080.0) - 1;
  // Turns pixels into clip space, with y negated because pixel rows count downward.
  const Matrix4 scale = Matrix4::scaling(static_cast<float>(2 / W), static_cast<float>(-2 / H), 1);
  Matrix4 world =
      Matrix4::multiply(scale, Matrix4::translation(static_cast<float>(tx), static_cast<float>(1 + dy), 0));
  setShaderMatrix("World", world.data());
  if (alternate) {
    setFadeAlpha(0.13f);
  } else if (RenderContext* rc = context()) {
    // The ordinary band ends the current scene and begins a new one before drawing, so it must be
    // called while a scene is open.
    rc->endScene();
    rc->beginScene();
  }
  setSamplerTexture(0, dropletTextures.at(alternate ? 1 : 0));
  drawOrLog(mesh.get(), "Normal_Add", "ERROR: cb draw failed. :(");
  if (alternate) resetFadeAlpha();
  // Puts back the plain mapping from pixels to clip space, without the band's offset, for whatever
  // is drawn next in pixel coordinates.
  world = Matrix4::multiply(scale, Matrix4::translation(-1, 1, 0));
  setShaderMatrix("World", world.data());
}

// ---- BoolElement

void BoolElement::loadTextures() {
  // Each texture is tested by itself, so one that is still empty is tried again when the next
  // switch row is built.
  if (!togglePressed) loadTexture(togglePressed, "img/UI/toggle_pressed.dds");
  if (!toggleActive) loadTexture(toggleActive, "img/UI/toggle_active.dds");
}

// Turns on the flag for every slot that BoolElement treats as a switch and leaves other slots
// alone. The list repeats kSwitches in the BoolElement constructor, and the two must be kept in
// step.
void setDefaultToggleFlags() {
  for (int slot : {4, 5, 6, 10, 11, 12, 19, 20, 21, 24, 25, 26, 28, 29, 30, 31, 33, 35, 36, 63, 64, 65})
    toggleFlags[static_cast<std::size_t>(slot)] = 1;
}

// The on/off value of a switch slot, read by the switch rows when they are built.
bool optionSwitchValue(int slot);

BoolElement::BoolElement(float ex, float ey, float w, float h, int m, int optionSlot,
                         std::u16string_view text)
    : MenuElement(ex, ey, w, h, m, kMenuKindSwitchRow, optionSlot) {
  value = optionSlot;
  loadTextures();
  makeLabel(nullptr, text, {}, ex, ey, 0.4f * w, h);
  // The name is aligned right in the first 40% of the row, so it ends just before the switch,
  // which is centred at 48.5%.
  label->flags = (label->flags & ~(kTextCentre | kTextLeft)) | kTextRight;
  // The switch is square and limited by the row's height as well as its width: a row of 600 by 40
  // gives min(300, 38) = 38.
  switchSide = std::min(0.5f * w, 0.95f * h);
  const float cx = ex + 0.485f * w, cy = ey + 0.5f * h, s = switchSide / 2;
  switchQuad = screenQuad(cx - s, cy - s, cx + s, cy + s, 0, 0, 1, 1);
  static constexpr int kSwitches[] = {4,  5,  6,  10, 11, 12, 19, 20, 21, 24, 25,
                                      26, 28, 29, 30, 31, 33, 35, 36, 63, 64, 65};
  // The option is read once, here. A later change to it does not show until isOn is set or the row
  // is rebuilt, and slots outside the list never ask for a value.
  if (std::find(std::begin(kSwitches), std::end(kSwitches), optionSlot) != std::end(kSwitches))
    isOn = optionSwitchValue(optionSlot);
}

void BoolElement::drawWith(bool highlighted) {
  if (!visible || mode == kDisplayHidden) return;
  if (label) label->draw(highlighted, 0, false);
  // toggleActive is the base picture and is drawn in both states; togglePressed is laid over it
  // when the switch is on, so the order of the two draws matters.
  setSamplerTexture(0, toggleActive);
  drawOrExit(switchQuad.get(), "", "ERROR: bool block failed.  exiting :(");
  if (isOn) {
    setSamplerTexture(0, togglePressed);
    drawOrExit(switchQuad.get(), "", "ERROR: bool block failed.  exiting :(");
  }
}
void BoolElement::draw(double) { drawWith(false); }
void BoolElement::drawHighlighted(double) { drawWith(true); }

// ---- DualElement

DualElement::DualElement(float ex, float ey, float w, float h, int m, int k, int v,
                         std::u16string_view nameText, std::u16string_view valueText, int target, int act,
                         float valueAt)
    : MenuElement(ex, ey, w, h, m, k, v) {
  value = v;
  targetPage = target;
  action = act;
  // Only the narrow name is cut to 255 characters; the text on display is passed on whole.
  const std::string nameCopy = crt::narrow(nameText).substr(0, 255);
  makeLabel(nameCopy.c_str(), nameText, {}, ex, ey, 0.4f * w, h);
  label->flags = (label->flags & ~(kTextCentre | kTextLeft)) | kTextRight;
  valueLabel = std::make_unique<TextLabel>();
  const std::string valueCopy = crt::narrow(valueText).substr(0, 255);
  // valueAt places the value column as a fraction of the row's width: with ex = 100, w = 500 and
  // valueAt = 0.5 it starts at 350 and is 200 wide.
  valueLabel->init(ex + valueAt * w, ey, 0.4f * w, h, valueCopy.c_str(), valueText, {});
}

// Covers both labels, because the base version would move the name alone and leave the value at
// another height.
void DualElement::centreTextVertically() {
  if (label) label->flags |= kTextMiddle;
  if (valueLabel) valueLabel->flags |= kTextMiddle;
}

void DualElement::draw(double) {
  if (!visible || mode == kDisplayHidden) return;
  if (label) label->draw(false, 0, kind == kMenuKindUnselectable);
  if (valueLabel) valueLabel->draw(false, 0, kind == kMenuKindUnselectable);
}

// Highlighting applies to the name alone; the value keeps its normal look in both draw methods.
void DualElement::drawHighlighted(double) {
  if (!visible || mode == kDisplayHidden) return;
  if (label) label->draw(true, 0, kind == kMenuKindUnselectable);
  if (valueLabel) valueLabel->draw(false, 0, kind == kMenuKindUnselectable);
}

// ---- OrrelButton

void OrrelButton::loadTextures() {
  // draw picks these by position: 0, 2 and 4 are the plain left, right and middle pieces, the
  // entry after each is its lit form, and 6 is the moving highlight.
  orrelTextures.load({"img/UI/cbutton/btn_left.png", "img/UI/cbutton/btn_active_left.png",
                      "img/UI/cbutton/btn_right.png", "img/UI/cbutton/btn_active_right.png",
                      "img/UI/cbutton/btn_middle.png", "img/UI/cbutton/btn_active_middle.png",
                      "img/UI/cbutton/ui_buttonhighlight.png"});
}

// A button that is not selectable becomes an unselectable kind as well as disabled, so both its
// handling and its colour differ. An out-of-range type is clamped to the nearest of the four.
OrrelButton::OrrelButton(std::u16string_view text, float cx, float cy, int type, std::uint32_t h,
                         bool selectable, int target, int act, float scale)
    : MenuElement(kDisplayOrdinary, selectable ? kMenuKindButton : kMenuKindUnselectable, 0, nullptr, text,
                  {}, target, act, 0, 0, 0, 0),
      centreX(cx) {
  disabled = !selectable;
  loadTextures();
  const float k = h / 1080.0f;
  static constexpr float kBody[] = {450, 632, 732, 264}, kMiddle[] = {380, 432, 732, 240};
  const int t = std::clamp(type, 0, 3);
  width = kBody[t] * scale * k;
  height = 128 * scale * k;
  x = cx - width / 2;
  y = cy - height / 2;
  label->init(x, y, width, height, nullptr, text, {});
  middleWidth = (t == 3 ? kMiddle[t] : kMiddle[t] * scale) * k;
  // The factor turns the cap's 26 by 86 proportions into a height of 128, the same as the
  // button's: 86 * 1.4883721 is 128, and the cap comes out about 38.7 wide at h = 1080 and scale
  // 1.
  capWidth = 26 * 1.4883721f * scale * k;
  const float c = 86 * 1.4883721f * scale * k, m = middleWidth, a = capWidth;
  leftCap = screenQuad(cx - m / 2 - a, cy - c / 2, cx - m / 2, cy + c / 2, 0.01f, 0.01f, 0.99f, 0.99f);
  middle = screenQuad(cx - m / 2, cy - c / 2, cx + m / 2, cy + c / 2, 0.01f, 0.01f, 0.99f, 0.99f);
  rightCap = screenQuad(cx + m / 2, cy - c / 2, cx + m / 2 + a, cy + c / 2, 0.01f, 0.01f, 0.99f, 0.99f);
  // Built around x = 0, unlike the other pieces, so that draw can stretch it about its own centre
  // and then move it to centreX. Its y is already final.
  highlight = screenQuad(-m / 2 - a, cy - c / 2, m / 2 + a, cy + c / 2, 0.01f, 0.01f, 0.99f, 0.99f);
}

// The horizontal stretch t after selection. It starts at 2.0, drops to about 1.64 at t = 250 as
// the ramp takes away 0.3, and then swings between 1.3 and 1.7 once every 2000.
float OrrelButton::highlightScale(double t) {
  return static_cast<float>(0.2 * std::cos(std::numbers::pi * t / 1000.0) + 1.8 -
                            0.3 * std::clamp(t, 0.0, 250.0) / 250.0);
}

void OrrelButton::draw(double) {
  if (!visible || mode == kDisplayHidden) return;
  const bool stage17 = currentStageId() == 17;
  if (disabled) setColorShift(11);
  // Applied after the disabled shift, so on stage 17 this is the last one set before the pieces
  // are drawn.
  if (stage17) setColorShift(7);
  const bool lit = state == kLookSelected;
  setSamplerTexture(1, orrelTextures.at(lit ? 1 : 0));
  drawMesh(leftCap.get(), "UI_LinearSample");
  setSamplerTexture(1, orrelTextures.at(lit ? 3 : 2));
  drawMesh(rightCap.get(), "UI_LinearSample");
  setSamplerTexture(1, orrelTextures.at(lit ? 5 : 4));
  drawMesh(middle.get(), "UI_LinearSample");
  if (label) label->draw(lit, 6, false);
  if (lit) {
    const float f = highlightScale(gameClocks.realClock - stateTime);
    setSamplerTexture(1, orrelTextures.at(6));
    float old[16];
    RenderContext* rc = context();
    // Without a context or a readable World matrix the highlight is left out, and the rest of the
    // button still shows.
    if (rc && rc->getMatrix("World", old)) {
      Matrix4 before;
      std::copy(old, old + 16, before.m.begin());
      // The order matters: stretch about x = 0 first, then move to the button, then apply the
      // mapping that was already in place.
      const Matrix4 world = Matrix4::multiply(
          Matrix4::multiply(Matrix4::scaling(f, 1, 1), Matrix4::translation(centreX, 0, 0)), before);
      rc->setMatrix("World", world.data());
      drawMesh(highlight.get(), "UI_Add");
      // The saved matrix is put back so that later elements are not stretched or moved as well.
      rc->setMatrix("World", old);
    }
  }
  if (disabled || stage17) setColorShift(0);
}

// ---- BanetButton

void BanetButton::loadTextures() {
  // Plain and selected pictures alternate for each type, since draw computes the index as type *
  // 2, plus 1 when lit: a lit type 1 uses entry 3.
  banetTextures.load(
      {"img/UI/menu_d/bg_menu_menubutton.png", "img/UI/menu_d/bg_menu_menubutton_selected.png",
       "img/UI/menu_d/menu_menubutton_long.png", "img/UI/menu_d/menu_menubutton_long_selected.png",
       "img/UI/menu_d/menu_menubutton_longer.png", "img/UI/menu_d/menu_menubutton_longer_selected.png"});
}

BanetButton::BanetButton(std::u16string_view text, float cx, float cy, int t, std::uint32_t h,
                         bool selectable, int target, int act, float scale)
    : MenuElement(kDisplayOrdinary, selectable ? kMenuKindButton : kMenuKindUnselectable, 0, nullptr, text,
                  {}, target, act, 0, 0, 0, 0),
      type(std::clamp(t, 0, 2)) {
  disabled = !selectable;
  loadTextures();
  const float s = h * scale / 1080.0f, u = h / 1080.0f;
  // These are the distances from the given centre back to the text box's corner, so the box is not
  // centred on that point. For type 0 at h = 1080 and scale 1, cx = 500 puts the text box at 455
  // while the background spans 365 to 635.
  static constexpr float kDx[] = {45, 50, 80}, kDy[] = {58, 56, 56};
  x = cx - kDx[type] * s;
  y = cy - kDy[type] * s;
  width = (type == 0 ? 450 : 750) * s;
  height = 128 * s;
  label->init(x, y, width, height, nullptr, text, {});
  label->font = 9;
  label->white = true;
  label->noShadow = true;
  static constexpr float kW[] = {270, 424, 534}, kH[] = {81, 86, 86};
  background = screenQuad(cx - kW[type] * u / 2, cy - kH[type] * u / 2, cx + kW[type] * u / 2,
                          cy + kH[type] * u / 2, 0, 0, 1, 1);
}

void BanetButton::draw(double) {
  if (!visible || mode == kDisplayHidden) return;
  const bool stage17 = currentStageId() == 17;
  if (disabled) setColorShift(11);
  if (stage17) setColorShift(7);
  const bool lit = state == kLookSelected;
  setSamplerTexture(1, banetTextures.at(static_cast<std::size_t>(type * 2 + (lit ? 1 : 0))));
  if (lit) setColorTint(1, 1, 1, 0.5f, 2);
  drawMesh(background.get(), "UI_LinearSample");
  // Runs for unlit buttons too, so the tint is at its default before the label is drawn.
  resetColorTint();
  if (label) label->draw(lit, 4, false);
  if (disabled || stage17) setColorShift(0);
}

// ---- MenuBackground

void MenuBackground::loadTextures() {
  backgroundTextures.load({"img/UI/menu_d/menu_bg_panel.png", "img/UI/menu_d/menu_bg_fx.png"});
}

// Without a fade-in the start is dated 500 back, twice the fade's length, so the band is opaque
// from the first frame.
MenuBackground::MenuBackground(float cx, float cy, std::uint32_t h, bool fadeIn)
    : MenuElement(0, 0, 0, 0, kDisplayOrdinary, kMenuKindUnselectable, 0),
      fadeStart(gameClocks.realClock - (fadeIn ? 0.0 : 500.0)) {
  value = 0;
  loadTextures();
  const float k = h / 1080.0f;
  width = 1380 * k;
  height = 860 * k;
  x = cx - width / 2;
  y = cy - height / 2;
  mesh.reset();
  const float W = static_cast<float>(screenState.screenWidth), H = static_cast<float>(h);
  // The band reaches one screen width beyond each side, and its texture repeats three times, once
  // per screen width.
  band = screenQuad(-W, 0, 2 * W, H, -1, 0, 2, 1);
  panel = screenQuad(cx - 1629 * k / 2, cy - 1024 * k / 2, cx + 1629 * k / 2, cy + 1024 * k / 2, 0, 0, 1, 1);
}

// Rises in a straight line over 250 on the clock and then stays at 1: 125 after the start gives
// 0.5.
float MenuBackground::bandAlpha() const {
  return static_cast<float>(std::min((gameClocks.realClock - fadeStart) / 250.0, 1.0));
}

void MenuBackground::draw(double) {
  if (!visible || mode == kDisplayHidden) return;
  setFadeAlpha(bandAlpha());
  // The vertical interface offset is zeroed while the band is drawn, so the band stays in place,
  // and is restored before the panel, which moves with the page.
  const float offset = textEffects.uiOffsetY;
  textEffects.uiOffsetY = 0;
  setSamplerTexture(1, backgroundTextures.at(1));
  drawOrLog(band.get(), "UI_LinearSample", "ERROR: mt draw failed. :(");
  resetFadeAlpha();
  textEffects.uiOffsetY = offset;
  setSamplerTexture(1, backgroundTextures.at(0));
  drawOrLog(panel.get(), "UI_LinearSample", "ERROR: mt draw failed. :(");
}

// ---- KeybindElement

void KeybindElement::loadBindingNames() {
  // The order of these keys is the action index that KeybindElement and promptText use. Index 16
  // is valid but has an empty name. The names are kept until this runs again, as the constructor
  // calls it only while the loaded flag is unset.
  static constexpr const char* kKeys[] = {"kbsmoveup",     "kbsmovedown", "kbsmoveleft", "kbsmoveright",
                                          "kbsprimaryatk", "kbsjump",     "kbspower1",   "kbspower2",
                                          "kbspower3",     "kbsdash",     "kbsactivate", "kbscycle",
                                          "kbsaccept",     "kbsback",     "kbspause",    "kbspower4"};
  for (std::size_t i = 0; i < 16; ++i) bindingPrompts.bindingNames[i] = textByKey(kKeys[i]).substr(0, 255);
  bindingPrompts.bindingNames[16].clear();
  bindingPrompts.bindingNamesLoaded = true;
}

// Pad pictures share the keyGlyphs array with the keyboard, starting at 256. Slots 8, 9 and 14 are
// left as they are.
void KeybindElement::releasePadGlyphs() {
  for (int s = 0; s < 24; ++s)
    if (s != 8 && s != 9 && s != 14) uiTextures.keyGlyphs[static_cast<std::size_t>(256 + s)].reset();
}

void KeybindElement::loadPadGlyphs() {
  // Releasing first means that an unknown style leaves the released slots empty, and padGlyph then
  // answers with the question mark instead of a picture from the old style.
  releasePadGlyphs();
  const int style = buttonGlyphStyleOption();
  if (style < 0 || style > 3) return;
  struct Row {
    int slot;
    const char* names[4];
  };
  // The four names follow the style number, so a new style needs a column in every row. A null
  // name loads nothing and leaves the slot as it was.
  static constexpr Row kRows[] = {
      {0, {"360_A.dds", "PS4_Cross.dds", "Switch_B.dds", "XboxOne_A.dds"}},
      {1, {"360_B.dds", "PS4_Circle.dds", "Switch_A.dds", "XboxOne_B.dds"}},
      {2, {"360_X.dds", "PS4_Square.dds", "Switch_Y.dds", "XboxOne_X.dds"}},
      {3, {"360_Y.dds", "PS4_Triangle.dds", "Switch_X.dds", "XboxOne_Y.dds"}},
      {4, {"360_LB.png", "PS4_L1.dds", "Switch_L.dds", "XboxOne_LB.dds"}},
      {5, {"360_RB.png", "PS4_R1.dds", "Switch_R.dds", "XboxOne_RB.dds"}},
      {6, {"360_Back.dds", "PS4_Share.dds", "Switch_Minus.dds", "XboxOne_Windows.dds"}},
      {7, {"360_Start.dds", "PS4_Options.dds", "Switch_Plus.dds", "XboxOne_Menu.dds"}},
      {8, {nullptr, nullptr, "Switch_SL.dds", nullptr}},
      {9, {nullptr, nullptr, "Switch_SR.dds", nullptr}},
      {14, {nullptr, nullptr, "Switch_Stick.dds", nullptr}},
      {18, {"360_LT.png", "PS4_L2.dds", "Switch_ZL.dds", "XboxOne_LT.dds"}},
      {19, {"360_RT.png", "PS4_R2.dds", "Switch_ZR.dds", "XboxOne_RT.dds"}},
      {20, {"360_Dpad_Up.dds", "PS4_Dpad_Up.dds", "Switch_Dpad_Up.dds", "XboxOne_Dpad_Up.dds"}},
      {21, {"360_Dpad_Left.dds", "PS4_Dpad_Left.dds", "Switch_Dpad_Left.dds", "XboxOne_Dpad_Left.dds"}},
      {22, {"360_Dpad_Down.dds", "PS4_Dpad_Down.dds", "Switch_Dpad_Down.dds", "XboxOne_Dpad_Down.dds"}},
      {23, {"360_Dpad_Right.dds", "PS4_Dpad_Right.dds", "Switch_Dpad_Right.dds", "XboxOne_Dpad_Right.dds"}},
  };
  for (const Row& r : kRows)
    if (const char* n = r.names[style])
      loadTexture(uiTextures.keyGlyphs[static_cast<std::size_t>(256 + r.slot)], std::string("img/Keys/") + n);
}

void KeybindElement::loadKeyGlyphs() {
  loadPadGlyphs();
  loadTexture(uiTextures.questionGlyph, "img/Keys/Keyboard_White_Question.dds");
  // Entries 264 and 265 are pad slots 8 and 9, which have pictures in style 2 alone. Other styles
  // get the question mark, so this has to come after it is loaded.
  if (buttonGlyphStyleOption() != 2)
    uiTextures.keyGlyphs[264] = uiTextures.keyGlyphs[265] = uiTextures.questionGlyph;
  struct Key {
    int code;
    const char* name;
  };
  // The codes are the same ones appendKeyChar reads, for example 16 for Q and 14 for Backspace. A
  // code missing from this table has no picture of its own and falls back in keyGlyph.
  static constexpr Key kKeys[] = {
      {1, "Esc"},
      {2, "1"},
      {3, "2"},
      {4, "3"},
      {5, "4"},
      {6, "5"},
      {7, "6"},
      {8, "7"},
      {9, "8"},
      {10, "9"},
      {11, "0"},
      {12, "Minus"},
      {14, "Backspace"},
      {15, "Tab"},
      {16, "Q"},
      {17, "W"},
      {18, "E"},
      {19, "R"},
      {20, "T"},
      {21, "Y"},
      {22, "U"},
      {23, "I"},
      {24, "O"},
      {25, "P"},
      {26, "Bracket_Left"},
      {27, "Bracket_Right"},
      {28, "Enter"},
      {29, "Ctrl"},
      {30, "A"},
      {31, "S"},
      {32, "D"},
      {33, "F"},
      {34, "G"},
      {35, "H"},
      {36, "J"},
      {37, "K"},
      {38, "L"},
      {39, "Semicolon"},
      {42, "Shift"},
      {43, "Slash"},
      {44, "Z"},
      {45, "X"},
      {46, "C"},
      {47, "V"},
      {48, "B"},
      {49, "N"},
      {50, "M"},
      {55, "Asterisk"},
      {56, "Alt"},
      {57, "Space"},
      {58, "Caps_Lock"},
      {199, "Home"},
      {200, "Arrow_Up"},
      {203, "Arrow_Left"},
      {205, "Arrow_Right"},
      {207, "End"},
      {208, "Arrow_Down"},
      {210, "Insert"},
      {211, "Del"},
      {255, "Question"},
  };
  for (const Key& k : kKeys)
    loadTexture(uiTextures.keyGlyphs[static_cast<std::size_t>(k.code)],
                std::string("img/Keys/Keyboard_White_") + k.name + ".dds");
  static constexpr const char* kIcons[] = {"img/Icons/seq/getitemnina.png",
                                           "img/Icons/seq/getitemace.png",
                                           "img/Icons/seq/memoryindex_salvager.png",
                                           "img/Icons/seq/memory/memoryindex_itemreroll.png",
                                           "img/Icons/seq/like.png",
                                           "img/Icons/seq/dislike.png"};
  // The loop is bounded by promptPictures, so if that array grows, kIcons needs a path for each
  // new entry.
  for (std::size_t i = 0; i < uiTextures.promptPictures.size(); ++i)
    loadTexture(uiTextures.promptPictures[i], kIcons[i]);
  // The world's tutorial prompts show the first player's button for their
  // action on the device in use, the question mark when it has no glyph.
  buttonIconTable = [](std::int32_t action) { return actionGlyph(0, action, true); };
}

// The range check keeps a key code out of the pad entries that begin at 256. A code that is out of
// range or has no picture gives the question mark, which is itself null until loadKeyGlyphs has
// run.
std::shared_ptr<Texture> KeybindElement::keyGlyph(int code) {
  if (code >= 0 && code <= 255 && uiTextures.keyGlyphs[static_cast<std::size_t>(code)])
    return uiTextures.keyGlyphs[static_cast<std::size_t>(code)];
  return uiTextures.questionGlyph;
}

// Pad codes 0 to 23 map to entries 256 to 279, so code 3 reads entry 259. The fallback is the same
// as for keys.
std::shared_ptr<Texture> KeybindElement::padGlyph(int code) {
  if (code >= 0 && code <= 23 && uiTextures.keyGlyphs[static_cast<std::size_t>(256 + code)])
    return uiTextures.keyGlyphs[static_cast<std::size_t>(256 + code)];
  return uiTextures.questionGlyph;
}

KeybindElement::KeybindElement(float ex, float ey, float w, float h, int m, int k, int actionIdx, int key,
                               int pad, int target, int act)
    : MenuElement(ex, ey, w, h, m, k, actionIdx), actionIndex(actionIdx), keyCode(key), padCode(pad) {
  // The names must be loaded before the label below copies one in. An action index outside 0 to 16
  // gives an empty label.
  if (!bindingPrompts.bindingNamesLoaded) loadBindingNames();
  targetPage = target;
  action = act;
  makeLabel("KeyField",
            actionIdx >= 0 && actionIdx < 17
                ? bindingPrompts.bindingNames[static_cast<std::size_t>(actionIdx)]
                : u"",
            {}, ex, ey, 0.5f * w, h);
  const float cy = ey + 0.5f * h;
  // Squares are given by their left edge and centred on the row's height.
  auto square = [&](float left, float side) {
    return screenQuad(left, cy - side / 2, left + side, cy + side / 2, 0.01f, 0.01f, 0.99f, 0.99f);
  };
  smallKey = square(ex + 0.6f * w, 0.07f * w);
  smallPad = square(ex + 0.8f * w, 0.1f * w);
  // The large squares are laid out to meet without overlapping: with w = 1000 the key covers 550
  // to 750 and the pad 750 to 950. Sides depend on the width alone, so a large glyph can be taller
  // than its row.
  largeKey = square(ex + 0.55f * w, 0.2f * w);
  largePad = square(ex + 0.75f * w, 0.2f * w);
}

void KeybindElement::drawKeyGlyph(bool large) {
  setSamplerTexture(0, keyGlyph(keyCode));
  drawOrExit(large ? largeKey.get() : smallKey.get(), "", "ERROR: drawKB display draw failed.  exiting :(");
}

void KeybindElement::drawPadGlyph(bool large) {
  setSamplerTexture(0, padGlyph(padCode));
  drawOrExit(large ? largePad.get() : smallPad.get(), "", "ERROR: drawKB display draw failed.  exiting :(");
}

void KeybindElement::draw(double) {
  if (!visible || mode == kDisplayHidden) return;
  if (label) label->draw(false, 0, false);
  drawKeyGlyph(false);
  drawPadGlyph(false);
}

void KeybindElement::drawHighlighted(double) {
  if (!visible || mode == kDisplayHidden) return;
  if (label) label->draw(true, 0, false);
  drawKeyGlyph(true);
  drawPadGlyph(true);
}

// Puts the action's name between two fixed lines of text. An unknown action leaves the middle line
// blank, and the whole is cut to 199 characters.
std::u16string KeybindElement::promptText(int actionIdx) {
  const std::u16string name = actionIdx >= 0 && actionIdx < 17
                                  ? bindingPrompts.bindingNames[static_cast<std::size_t>(actionIdx)]
                                  : std::u16string();
  std::u16string text = crt::wformat(u"%ls\n%ls\n%ls", textByKey("kbsset"), name, textByKey("kbskey"));
  if (text.size() > 199) text.resize(199);
  return text;
}

void KeybindElement::drawPrompt(int actionIdx, double time) {
  const FontSlot& slot = fontSlots.activeFonts[7];
  // Without a loaded font in this slot there is nothing to draw with, so the prompt is skipped.
  if (!slot.plain) return;
  const auto alpha = static_cast<std::uint8_t>(std::clamp(textEffects.textAlpha * 255.0f, 0.0f, 255.0f));
  // The text pulses between white and a pale yellow: the blue part swings from 255 down to about
  // 153 and back every 6283 or so on the clock. The clamp above keeps alpha within a byte even if
  // textAlpha leaves 0 to 1.
  const auto blue = static_cast<std::uint8_t>(std::trunc((0.2 * std::cos(time / 1000.0) + 0.8) * 255.0));
  const TextBox box{bindingPrompts.bindingPromptArea.x, bindingPrompts.bindingPromptArea.y,
                    bindingPrompts.bindingPromptArea.width, bindingPrompts.bindingPromptArea.height};
  drawWText(promptText(actionIdx), slot.plain.get(), slot.outlined.get(), box, kTextCentre,
            textColour(255, 255, blue, alpha), textColour(32, 32, 32, alpha), false);
}

// Must be called again when the screen size changes, as drawPrompt uses the stored box. Width and
// height are differences of truncated edges, so the box ends on whole pixels: 1920 by 1080 gives x
// 384, y 410, width 1152 and height 216.
void setBindingPromptArea(int w, int h) {
  bindingPrompts.bindingPromptArea.x = std::trunc(0.2 * w);
  bindingPrompts.bindingPromptArea.y = std::trunc(0.38 * h);
  bindingPrompts.bindingPromptArea.width =
      static_cast<int>(std::trunc(0.8 * w) - bindingPrompts.bindingPromptArea.x);
  bindingPrompts.bindingPromptArea.height =
      static_cast<int>(std::trunc(0.58 * h) - bindingPrompts.bindingPromptArea.y);
}

// Applies one key press to a text field and tells whether the key was used. At the limit every key
// is refused except 14, which deletes, so a full field can still be corrected. Deleting from an
// empty text changes nothing but still counts as used.
bool appendKeyChar(std::string& text, int key, bool shift, std::size_t limit) {
  if (text.size() >= limit && key != 14) return false;
  if (key == 14) {
    if (!text.empty()) text.pop_back();
    return true;
  }
  // Each string lists the characters of consecutive key codes, so the code minus the first of its
  // range is the index: key 5 gives index 3, which is 4, or $ with shift. Shift affects the digits
  // 1 to 9 and keys 12 and 13; letters stay in lower case.
  static constexpr std::string_view kDigits = "123456789", kShifted = "!@#$%^&*(", kRow1 = "qwertyuiop",
                                    kRow2 = "asdfghjkl", kRow3 = "zxcvbnm";
  char c = 0;
  if (key >= 2 && key <= 10)
    c = (shift ? kShifted : kDigits)[static_cast<std::size_t>(key - 2)];
  else if (key == 11)
    c = '0';
  else if (key == 12)
    c = shift ? '_' : '-';
  else if (key == 13)
    c = shift ? '+' : '=';
  else if (key >= 16 && key <= 25)
    c = kRow1[static_cast<std::size_t>(key - 16)];
  else if (key >= 30 && key <= 38)
    c = kRow2[static_cast<std::size_t>(key - 30)];
  else if (key >= 44 && key <= 50)
    c = kRow3[static_cast<std::size_t>(key - 44)];
  else if (key == 52)
    c = '.';
  // c is still 0 when no range matched, so an unmapped key leaves the text untouched and is
  // reported as unused.
  if (!c) return false;
  text.push_back(c);
  return true;
}
