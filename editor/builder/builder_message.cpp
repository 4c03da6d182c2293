#include "editor/builder/builder_message.h"

#include <cmath>

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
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

double colour(double r, double g, double b) { return r + g * 256 + b * 65536; }

}  // namespace

void drawMessage(double type, const std::string& message, const gm::Value& script, const gm::Value& noScript,
                 bool playSound) {
  destroyMessage();
  auto& box = gm::instance_create_depth<objMessageBox>(viewX, viewY, -1000);
  box.messageType = type;
  box.message = message;
  box.script = script;
  box.noScript = noScript;
  box.playSound = playSound;
  canUseEditor = false;
  canUseAssetMenu = false;
}

void objMessageBox::create() { alarm_set(0, 1); }

// Laid out once, a step after the opener has filled it in.
void objMessageBox::alarm(int index) {
  if (index != 0) return;
  canStep = true;
  gm::draw_set_font(font);
  messageBoxWidth = 480;
  message = getTextAuto(message, messageBoxWidth - 2 * messageSpaceBetweenBorder);
  messageBoxHeight = gm::round((gm::string_height(message) + 2 * messageSpaceBetweenBorder) / 16) * 16;
  messageY = std::ceil(builderViewHeight + messageBoxHeight / 2);
}

std::vector<double> objMessageBox::buttonLefts() const {
  const double cx = gm::round(viewX + builderViewWidth / 2);
  if (gm::Value(messageType) == gm::Value(1)) return {cx - gm::round(buttonWidth / 2)};
  if (gm::Value(messageType) == gm::Value(2)) return {cx - buttonWidth - 8, cx + 8};
  return {};
}

double objMessageBox::buttonTop() const {
  const double top = viewY + messageY - gm::round(messageBoxHeight / 2);
  return top + messageBoxHeight - 16 - buttonHeight;
}

void objMessageBox::drawEnd() {
  if (!canStep) return;
  const double oldColour = gm::draw_get_colour(), oldAlpha = gm::draw_get_alpha();
  // Slides up from below the view and settles in its middle.
  const double target = gm::round(builderViewHeight / 2);
  const double d = target - messageY;
  messageY += gm::sign(d) * 2 + d * 0.15;
  if (gm::Value(std::abs(target - messageY) - 2) <= gm::Value(0)) messageY = target;
  if (gm::Value(messageType) == gm::Value(0) && !executedScript) {
    if (script != gm::Value(-4) && script.isMethod()) script();
    executedScript = true;
  }
  const double cx = gm::round(viewX + builderViewWidth / 2), cy = viewY + messageY;
  const double left = cx - gm::round(messageBoxWidth / 2), top = cy - gm::round(messageBoxHeight / 2);
  gm::draw_set_colour(colour(24, 25, 41));
  gm::draw_set_alpha(178.0 / 255);
  gm::draw_rectangle(left, top, left + messageBoxWidth - 1, top + messageBoxHeight - 1);
  gm::draw_set_colour(kWhite);
  gm::draw_set_alpha(1);
  gm::draw_set_font(font);
  gm::draw_set_halign(gm::fa_center);
  gm::draw_set_valign(gm::fa_top);
  drawTextCustom(cx, top + 16, message);
  gm::draw_set_halign(gm::fa_left);
  const double y = buttonTop();
  const std::vector<double> lefts = buttonLefts();
  bool answered = false;  // a box runs at most one of its scripts
  for (std::size_t k = 0; k < lefts.size(); ++k) {
    const double b = lefts[k];
    const bool hovered = mouseInsideSection(b, y, b + buttonWidth - 1, y + buttonHeight - 1);
    gm::draw_set_colour(hovered ? colour(219, 213, 32) : colour(33, 113, 153));
    gm::draw_set_alpha(hovered ? 160.0 / 255 : 200.0 / 255);
    gm::draw_rectangle(b, y, b + buttonWidth - 1, y + buttonHeight - 1);
    const bool confirming = lefts.size() == 1 || k == 0;
    const char* caption = lefts.size() == 1 ? "ok" : confirming ? "yes" : "no";
    gm::draw_set_colour(kWhite);
    gm::draw_set_alpha(1);
    gm::draw_set_halign(gm::fa_center);
    gm::draw_set_valign(gm::fa_middle);
    drawTextCustom(b + gm::round(buttonWidth / 2), y + gm::round(buttonHeight / 2), getTranslation(caption));
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_top);
    const bool pressed = (hovered && gm::mouse_check_button_pressed(gm::mb_left)) ||
                         (confirming && gm::keyboard_check_pressed(gm::vk_enter));
    if (!pressed || answered) continue;
    answered = true;
    // Closed first, so that a script may open the next box.
    destroyMessage();
    if (confirming) {
      if (script != gm::Value(-4)) {
        gm::show_debug_message("Script: " + gm::string(script));
        if (script.isMethod()) script();
      }
    } else if (noScript != gm::Value(-4) && noScript.isMethod()) {
      noScript();
    }
  }
  gm::draw_set_colour(oldColour);
  gm::draw_set_alpha(oldAlpha);
}

void destroyMessage() {
  gm::with<objMessageBox>([](objMessageBox& box) { gm::instance_destroy(box); });
  // The tutorial gives the input back itself, step by step.
  if (!builderLinks.tutorialExists || !builderLinks.tutorialExists()) canUseEditor = true;
  canUseAssetMenu = true;
}

}  // namespace morvick
