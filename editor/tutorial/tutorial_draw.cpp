// What the tutorial draws over the builder: placement hints, the arrow, the
// speaker or the task's checkmark, the text box and the clearing flash.
#include <cstddef>
#include <string>

#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/common/number_helpers.h"
#include "editor/text/font_choice.h"
#include "editor/text/markup_text.h"
#include "editor/text/translations.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_shared.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"

namespace morvick {
namespace {

using namespace tutorial_shared;

constexpr double kArrowSprite = 918;
constexpr double kHighlightAlpha = 0.3;

// Marks the step's cells in green. Each entry of placementHintPositions is an [x, y] pair for the
// cell's lower-left corner; a member that is not an array draws nothing.
void drawPlacementHints(const objTutorial& t, const gm::Value& s) {
  gm::draw_set_colour(gm::make_colour_rgb(24, 169, 24));
  gm::draw_set_alpha(t.placementHintAlpha);
  const objBuilderGlobal* b = builder();
  const gm::Value cells = s.member("placementHintPositions");
  for (std::size_t i = 0, n = cells.isArray() ? cells.arrayLength() : 0; i < n; ++i) {
    const gm::Value& cell = cells.at(i);
    const double x = cell.at(std::size_t{0}).asReal(), y = cell.at(std::size_t{1}).asReal();
    // The centre decides whether the preview covers a cell, with its left and top edges counted in
    // and its right and bottom ones out. With 16-pixel tiles, the cell at (32, 48) has its centre
    // at (40, 40).
    const double cx = x + gm::round(assetCatalogue.tileWidth / 2),
                 cy = y - gm::round(assetCatalogue.tileHeight / 2);
    // The preview of the asset at the cursor shows there already.
    if (b && b->selectedAssetLeft <= cx && cx < b->selectedAssetRight && b->selectedAssetTop <= cy &&
        cy < b->selectedAssetBottom)
      continue;
    // The cell grows upwards from sy. At zoom 1 with 16-pixel tiles it fills columns sx to sx + 15
    // and rows sy - 17 to sy.
    const double sx = getXInBuilderSurface(x), sy = getYInBuilderSurface(y);
    gm::draw_rectangle(sx, sy, sx + assetCatalogue.tileWidth * builderView.builderViewZoom - 1,
                       sy - assetCatalogue.tileHeight * builderView.builderViewZoom - 1);
  }
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
}

void drawArrow(const objTutorial& t, const gm::Value& s) {
  const gm::Value id = t.id();
  const bool several = s.member("arrowX").isArray();
  const bool useFunctions = tutorialStepFlag(s, "arrowsUseFunctions");
  const gm::Value shown = s.member("arrowCondition")(id);
  gm::Value x, y, angle;
  if (several) {
    // With several arrows the condition returns an index into the parallel arrays, so 0 is a valid
    // choice and a negative number means no arrow. The index must lie within arrowX, arrowY and
    // arrowAngle.
    if (!(shown >= gm::Value(0))) return;
    const auto i = static_cast<std::size_t>(shown.asReal());
    x = s.member("arrowX").at(i);
    y = s.member("arrowY").at(i);
    angle = s.member("arrowAngle").at(i);
  } else {
    if (!shown.truthy()) return;
    x = s.member("arrowX");
    y = s.member("arrowY");
    angle = s.member("arrowAngle");
  }
  if (useFunctions) {
    x = x(id);
    y = y(id);
  }
  // Positions are relative to the view's corner, so the arrow keeps its place on screen as the
  // view moves.
  double ax = builderView.viewX + x.asReal(), ay = builderView.viewY + y.asReal();
  const double a = angle.asReal();
  // Bobbing moves the arrow back against the way it points.
  if (angle == gm::Value(0))
    ax -= t.arrowOffset;
  else if (angle == gm::Value(90))
    ay += t.arrowOffset;
  else if (angle == gm::Value(180))
    ax += t.arrowOffset;
  else if (angle == gm::Value(270))
    ay -= t.arrowOffset;
  else {
    // lengthdir_y is negative for an arrow pointing up, so subtracting it moves the arrow down: at
    // 45 degrees an offset of 6 changes x by about -4.24 and y by about +4.24.
    ax -= gm::lengthdir_x(t.arrowOffset, a);
    ay -= gm::lengthdir_y(t.arrowOffset, a);
  }
  gm::draw_sprite_ext(kArrowSprite, 0, ax, ay, 1, 1, a, gm::c_white, 1);
}

void drawTextBox(objTutorial& t, const gm::Value& s) {
  const bool atTop = tutorialStepFlag(s, "atTop");
  const double left = builderView.viewX, right = builderView.viewX + builderView.builderViewWidth - 1;
  const double top =
      atTop ? builderView.viewY : builderView.viewY + builderView.builderViewHeight - t.dialogBoxHeight;
  // Rectangle corners are inclusive, hence the - 1: a view 240 high with a box 150 high gets rows
  // 90 to 239 at the bottom.
  const double bottom = atTop ? builderView.viewY + t.dialogBoxHeight - 1
                              : builderView.viewY + builderView.builderViewHeight - 1;
  gm::Value section = gm::Value::newStruct();
  section.setMember("left", left);
  section.setMember("top", top);
  section.setMember("right", right);
  section.setMember("bottom", bottom);
  // A task's box lets the builder under it show through while the mouse is there.
  const bool mouseOver = t.tutorialIsPlayerTask() && mouseInsideSectionStruct(section) > 0.5;
  gm::draw_set_colour(gm::c_black);
  gm::draw_set_alpha(mouseOver ? 0.5 : 0.8);
  gm::draw_rectangle(left, top, right, bottom);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(mouseOver ? 0.5 : 1);
  gm::draw_set_font(textState.fontBig);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  // string_copy counts from 1, and a length of 0 gives no text. The length counts characters of
  // the raw text, tags included.
  const std::string shown = gm::string_copy(gm::string(s.member("text")), 1, t.currentTextLength);
  if (tutorialStepFlag(s, "useTextColors"))
    drawTextColors(left + t.textPadding, top + t.textPadding, shown);
  else
    drawTextCustom(left + t.textPadding, top + t.textPadding, shown);
}

}  // namespace

void objTutorial::draw() {
  const DrawColourGuard drawColour(gm::c_white, 1);
  // Read once for the event: a click on the checkmark can change the phase halfway through, and
  // the text box is still given the step that the event began with.
  const gm::Value s = currentStep();
  if (s.hasMember("showPlacementHintCondition") && s.member("showPlacementHintCondition")(id()).truthy())
    drawPlacementHints(*this, s);
  if (tutorialStepFlag(s, "arrow")) drawArrow(*this, s);
  if (tutorialIsPlayerTask())
    tutorialDrawPlayerTask();
  else
    tutorialDrawDialog();
  drawTextBox(*this, s);
  // Drawn last, so the flash also covers the text box. At an alpha of 0 it leaves no trace.
  gm::draw_set_alpha(clearChunkAlpha);
  gm::draw_set_colour(gm::c_white);
  gm::draw_rectangle(builderView.viewX, builderView.viewY, builderView.viewX + builderView.builderViewWidth,
                     builderView.viewY + builderView.builderViewHeight);
}

void objTutorial::tutorialDrawDialog() {
  const gm::Value s = currentStep();
  // Only the speaker of this step shows; the right one faces left.
  if (!s.member("onRight").truthy()) {
    // A value of -4 means that this side has no picture.
    const gm::Value sprite = currentCharacterSprites.member("left");
    if (sprite == gm::Value(-4)) return;
    gm::draw_sprite(sprite.asReal(), 0,
                    builderView.viewX + characterSpriteXOffset.at(std::size_t{0}).asReal(),
                    builderView.viewY + builderView.builderViewHeight +
                        characterSpriteYOffset.at(std::size_t{0}).asReal());
    return;
  }
  const gm::Value sprite = currentCharacterSprites.member("right");
  if (sprite == gm::Value(-4)) return;
  // The x scale of -1 mirrors the picture about its origin, and x is measured from the view's last
  // column: view x 30, width 320 and offset 100 give 449.
  gm::draw_sprite_ext(
      sprite.asReal(), 0,
      builderView.viewX + builderView.builderViewWidth - 1 +
          characterSpriteXOffset.at(std::size_t{1}).asReal(),
      builderView.viewY + builderView.builderViewHeight + characterSpriteYOffset.at(std::size_t{1}).asReal(),
      -1, 1, 0, gm::c_white, 1);
}

void objTutorial::tutorialDrawPlayerTask() {
  // checkmarkXOffset is how far the mark has come in from the view's right edge; at 0 it is out of
  // sight and cannot be clicked.
  if (!(checkmarkXOffset > 0)) return;
  const double x = builderView.viewX + builderView.builderViewWidth - checkmarkXOffset;
  const double y = gm::round(builderView.viewY + builderView.builderViewHeight / 2);
  gm::draw_sprite(kCheckmarkSprite, 0, x, y);
  if (!completedTask) return;
  const double top = y - gm::sprite_get_yoffset(kCheckmarkSprite);
  if (!mouseInsideSection(x, top, x + gm::sprite_get_width(kCheckmarkSprite) - 1,
                          top + gm::sprite_get_height(kCheckmarkSprite) - 1))
    return;
  // Set by a mere hover, ahead of a press, so that the builder can already tell on its next step
  // that the mouse is on the mark.
  onCheckMark = true;
  gm::draw_sprite_ext(kCheckmarkSprite, 1, x, y, 1, 1, 0, gm::c_white, kHighlightAlpha);
  // The press counts on the frame the button goes down, so holding it does not end the next task
  // as well.
  if (gm::mouse_check_button_pressed(gm::mb_left)) forwardPhase();
}

}  // namespace morvick
