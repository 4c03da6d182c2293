#include "editor/builder/builder_message.h"

#include <cmath>

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/text/font_choice.h"
#include "editor/text/text_fitting.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

constexpr double kWhite = 16777215;
constexpr double kFrameEdge = 28, kFrameSide = 29, kFrameCorner = 30;
constexpr double kOpenSound = 19, kButtonSound = 30;

void runScript(const gm::Value& script) {
  if (script.isMethod()) gm::script_execute(script);
}

}  // namespace

void drawMessage(double type, const std::string& message, const gm::Value& script, const gm::Value& noScript,
                 bool playSound) {
  destroyMessage();
  auto& box = gm::instance_create_depth<objMessageBox>(builderView.viewX, builderView.viewY, -1000);
  box.messageType = type;
  box.message = message;
  box.script = script;
  box.noScript = noScript;
  box.playSound = playSound;
  builderSession.canUseEditor = false;
  builderSession.canUseAssetMenu = false;
}

void objMessageBox::create() { alarm_set(0, 1); }

// Laid out once, a step after the opener has filled it in.
void objMessageBox::alarm(int index) {
  if (index != 0) return;
  canStep = true;
  if (playSound) playSFX(kOpenSound);
  gm::draw_set_font(textState.font);
  messageBoxWidth = 480;
  message = getTextAuto(message, messageBoxWidth - 2 * messageSpaceBetweenBorder);
  messageBoxHeight = gm::round((gm::string_height(message) + 2 * messageSpaceBetweenBorder) / 16) * 16;
  // Just out of sight below the view.
  messageY = std::ceil(builderView.builderViewHeight + messageBoxHeight / 2);
}

objMessageBox::Geometry objMessageBox::geometry() const {
  Geometry g;
  g.cx = gm::round(builderView.viewX + builderView.builderViewWidth / 2);
  g.cy = builderView.viewY + messageY;
  g.left = g.cx - gm::round(messageBoxWidth / 2);
  g.right = g.left + messageBoxWidth;
  g.top = g.cy - gm::round(messageBoxHeight / 2);
  g.bottom = g.top + messageBoxHeight;
  g.buttonTop = g.bottom - 16 - buttonHeight;
  if (gm::Value(messageType) == gm::Value(1)) g.buttonLefts = {g.cx - gm::round(buttonWidth / 2)};
  if (gm::Value(messageType) == gm::Value(2)) g.buttonLefts = {g.cx - buttonWidth - 8, g.cx + 8};
  return g;
}

std::vector<std::array<double, 4>> objMessageBox::fillRectangles() const {
  const Geometry g = geometry();
  const double l = g.left, r = g.right, t = g.top, b = g.bottom, y = g.buttonTop;
  std::vector<std::array<double, 4>> rects{{l + 8, t + 16, l + 15, b - 17}, {r - 16, t + 16, r - 9, b - 17}};
  const std::vector<double>& lefts = g.buttonLefts;
  const std::size_t n = lefts.size();
  // Columns between the buttons, and the bands above and below each button.
  for (std::size_t k = 0; k <= n; ++k) {
    const double from = k == 0 ? l + 16 : lefts[k - 1] + buttonWidth;
    const double to = k == n ? r - 17 : lefts[k] - 1;
    rects.push_back({from, t + 8, to, b - 9});
    if (k == n) break;
    rects.push_back({lefts[k], t + 8, lefts[k] + buttonWidth - 1, y - 1});
    rects.push_back({lefts[k], y + buttonHeight, lefts[k] + buttonWidth - 1, b - 9});
  }
  return rects;
}

void objMessageBox::drawEnd() {
  if (!canStep) return;
  const DrawColourGuard drawColour(kWhite, 1);
  // Slides up from below the view and settles in its middle.
  const double target = gm::round(builderView.builderViewHeight / 2);
  const double d = target - messageY;
  messageY += gm::sign(d) * 2 + d * 0.15;
  bool atRest = false;
  if (gm::Value(std::abs(target - messageY) - 2) <= gm::Value(0)) {
    messageY = target;
    atRest = true;
  }
  // Once, when the box has come to rest, so that its text shows while the work runs.
  if (atRest && gm::Value(messageType) == gm::Value(0) && !executedScript) {
    if (script != gm::Value(-4)) runScript(script);
    executedScript = true;
  }
  const Geometry g = geometry();
  const double l = g.left, r = g.right, t = g.top, b = g.bottom;
  // Frame: corners and sides every 8 pixels down both edges, mirrored on the
  // right and flipped at the bottom; edge pieces along the top and bottom.
  const int rows = static_cast<int>(std::lround(messageBoxHeight / 8));
  for (int k = 0; k <= rows; ++k) {
    if (k == 1 || k == rows - 2 || k == rows - 1) continue;
    const double y = t + 8 * k;
    const double piece = k == 0 || k == rows ? kFrameCorner : kFrameSide;
    const double yscale = k == rows ? -1 : 1;
    gm::draw_sprite_ext(piece, 0, l, y, 1, yscale, 0, kWhite, 1);
    gm::draw_sprite_ext(piece, 0, r, y, -1, yscale, 0, kWhite, 1);
  }
  for (double x = l + 16; gm::Value(x) < gm::Value(r - 16); x += 8) {
    gm::draw_sprite(kFrameEdge, 0, x, t);
    gm::draw_sprite_ext(kFrameEdge, 0, x, b, 1, -1, 0, kWhite, 1);
  }
  gm::draw_set_colour(bgCol);
  gm::draw_set_alpha(bgAlpha);
  for (const auto& rect : fillRectangles()) gm::draw_rectangle(rect[0], rect[1], rect[2], rect[3]);
  gm::draw_set_colour(kWhite);
  gm::draw_set_alpha(1);
  gm::draw_set_font(textState.font);
  gm::draw_set_halign(gm::fa_center);
  gm::draw_set_valign(gm::fa_top);
  drawTextCustom(g.cx, t + 16, message);
  gm::draw_set_halign(gm::fa_left);
  const double y = g.buttonTop;
  const std::vector<double>& lefts = g.buttonLefts;
  bool answered = false;  // a box runs at most one of its scripts
  for (std::size_t k = 0; k < lefts.size(); ++k) {
    const double x = lefts[k];
    const bool hovered = mouseInsideSection(x, y, x + buttonWidth - 1, y + buttonHeight - 1);
    gm::draw_set_colour(hovered ? buttonSelectedCol : buttonCol);
    gm::draw_set_alpha(hovered ? buttonSelectedAlpha : buttonAlpha);
    gm::draw_rectangle(x, y, x + buttonWidth - 1, y + buttonHeight - 1);
    const bool confirming = lefts.size() == 1 || k == 0;
    const char* caption = lefts.size() == 1 ? "ok" : confirming ? "yes" : "no";
    gm::draw_set_colour(kWhite);
    gm::draw_set_alpha(1);
    gm::draw_set_halign(gm::fa_center);
    gm::draw_set_valign(gm::fa_middle);
    drawTextCustom(x + gm::round(buttonWidth / 2), y + gm::round(buttonHeight / 2), getTranslation(caption));
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_top);
    const bool clicked = hovered && gm::mouse_check_button_pressed(gm::mb_left);
    const bool pressed = clicked || (confirming && gm::keyboard_check_pressed(gm::vk_enter));
    if (!pressed || answered) continue;
    answered = true;
    // The click is the box's to its release: the builder gets its input back
    // below, and the press or the held button would otherwise reach the chunk
    // under the box, this frame or the next ones.
    if (clicked) gm::mouse_clear(gm::mb_left);
    // Closed first, so that a script may open the next box.
    destroyMessage();
    playSFX(kButtonSound);
    if (confirming) {
      if (script != gm::Value(-4)) {
        gm::show_debug_message("Script: " + gm::string(script));
        runScript(script);
      }
    } else if (noScript != gm::Value(-4)) {
      runScript(noScript);
    }
  }
}

void destroyMessage() {
  gm::with<objMessageBox>([](objMessageBox& box) { gm::instance_destroy(box); });
  // The tutorial gives the input back itself, step by step.
  if (!builderLinks.tutorialExists || !builderLinks.tutorialExists()) builderSession.canUseEditor = true;
  builderSession.canUseAssetMenu = true;
}

}  // namespace morvick
