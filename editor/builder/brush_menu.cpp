/*
 * Draws the brush bar with its icons and the panel beside it, and handles their mouse input in the
 * same pass. One call per frame of builderDrawBrushMenu first treats the icons, then moves the
 * panel's offset, then runs the sliders through sliderRow. State that must last between frames
 * lives in the builder object. While the panel is open the shared canUseEditor is held at false,
 * and closing the panel gives back the remembered value.
 */
#include "editor/builder/brush_menu.h"

#include <cmath>
#include <string>

#include "editor/builder/asset_bar.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/copy_paste.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/undo.h"
#include "editor/catalogue/sound.h"
#include "editor/common/settings_values.h"
#include "editor/text/font_choice.h"
#include "editor/text/text_fitting.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

// A handle without a list behind it counts as empty, so the list call is not reached with it.
bool listEmpty(double list) { return !gm::listFromHandle(list) || gm::ds_list_empty(list); }

// Points at the builder's own value and drag flag, so a drag lasts between frames although this
// struct is built anew for each call. With percent set the value moves in tenths, otherwise in
// whole numbers.
struct Slider {
  double* value;
  bool* dragging;
  double minimum, maximum;
  bool percent;
};

// One slider row: label, knob, drag and value text.
void sliderRow(objBuilderGlobal& b, const Slider& s, const char* label, double tx, double rowTop) {
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  gm::draw_set_font(textState.fontBig);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
  drawTextCustom(tx + 10, rowTop + 16, getTranslation(label));
  gm::draw_set_valign(gm::fa_top);
  const double sx = tx, sy = rowTop + 72;
  // Pixels per unit on a track of 269. For a range of 1 to 10 that is about 29.9, so value 4 puts
  // the knob about 90 pixels from the left end.
  const double step = 269 / (s.maximum - s.minimum);
  const double kx = gm::round(sx + (*s.value - s.minimum) * step);
  const double knobLeft = kx - gm::sprite_get_xoffset(kBrushKnobSprite);
  const double knobTop = sy - gm::sprite_get_height(kBrushKnobSprite);
  const bool hovered =
      mouseInsideSection(knobLeft, knobTop, knobLeft + gm::sprite_get_width(kBrushKnobSprite) - 1, sy - 1);
  gm::draw_sprite_ext(kBrushKnobSprite, 0, kx, sy, 1, 1, 0,
                      *s.dragging || hovered ? b.assetIconSelectedColDark : b.assetIconCol, 1);
  if (hovered && gm::mouse_check_button_pressed(gm::mb_left)) *s.dragging = true;
  // A drag goes on while the button is held, even when the mouse has left the knob.
  if (*s.dragging) {
    const double old = *s.value;
    // Turns the mouse position back into value units. For a range of 0.1 to 1, 100 pixels are
    // about 0.33, which gives 0.43 and rounds to 0.4; past either end the clamp holds the value.
    const double offset = (gm::mouse_x() - sx) / step;
    *s.value = s.percent ? gm::clamp(gm::round((s.minimum + offset) * 10) / 10, s.minimum, s.maximum)
                         : gm::clamp(gm::round(s.minimum + offset), s.minimum, s.maximum);
    // Sounds once per step, not in each frame of the drag.
    if (!gm::numbersEqual(*s.value, old)) playSFX(kSliderSound);
    // Checked after the update, so the position at release still counts.
    if (!gm::mouse_check_button(gm::mb_left)) *s.dragging = false;
  }
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
  gm::draw_set_valign(gm::fa_middle);
  // Kept between frames so that the value text allocates nothing once grown.
  static std::string text;
  // Rounded again because tenths have no exact binary form.
  text = s.percent ? gm::string(gm::round(*s.value * 100)) + "%" : gm::string(*s.value);
  drawTextCustom(sx + 269 + 24, sy + 5 - gm::round((5 + gm::sprite_get_height(kBrushKnobSprite)) / 2), text);
  gm::draw_set_valign(gm::fa_top);
}

}  // namespace

// The point (x, y) is the bar's bottom right corner. The panel's area beside the bar counts even
// when the panel is closed, since brushMenuOpen is not looked at.
bool mouseOnBrushMenu(const objBuilderGlobal& b, double x, double y) {
  if (b.hideBrushMenu) return false;
  const double mw = gm::sprite_get_width(kBrushPanelSprite) - b.brushBarWidth;
  const double py = y - gm::sprite_get_yoffset(kBrushPanelSprite);
  return mouseInsideSection(x - b.brushBarWidth + 1, y - b.brushBarHeight + 1, x, y) ||
         mouseInsideSection(x + 1, py, x + mw, py + gm::sprite_get_height(kBrushPanelSprite) - 1);
}

void builderDrawBrushMenu(double x, double y) {
  objBuilderGlobal* b = builder();
  if (!b || b->hideBrushMenu) return;
  // The colour and alpha are changed many times below and put back at the end, so the caller's
  // drawing goes on with its own.
  const double savedColour = gm::draw_get_colour(), savedAlpha = gm::draw_get_alpha();
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
  const bool advanced = gm::Value(editorSettings.advancedMode).truthy();
  const double x1 = x - b->brushBarWidth + 1, y1 = y - b->brushBarHeight + 1;
  const double cx = x1 + gm::round((x - x1) / 2) + 1;
  const double ix = cx - gm::round(gm::sprite_get_width(kBrushIconSprite) / 2);
  gm::draw_sprite(kBrushPanelSprite, advanced ? 0 : 1, x, y);
  // Covers the bar alone; the panel's area is handled further down.
  b->mouseOnBrushMenu = mouseInsideSection(x1, y1, x, y);
  if (b->mouseOnBrushMenu) b->canDrawSelectedAsset = false;
  const bool pressed = gm::mouse_check_button_pressed(gm::mb_left);
  const bool assetMenuBusy = b->assetMenuOpen || b->prevAssetMenuOpen;

  // The brush icon.
  const double brushTop = y1 + b->brushIconYOffset;
  // ix was centred for the brush icon, and the other icons share this left edge.
  const auto inside = [&](double sprite, double top) {
    return mouseInsideSection(ix, top, ix + gm::sprite_get_width(sprite) - 1,
                              top + gm::sprite_get_height(sprite) - 1);
  };
  // Already includes the mouse being over the icon. The second case matters while the panel is
  // open, because canUseEditor is then false.
  const bool brushUsable =
      inside(kBrushIconSprite, brushTop) &&
      (builderSession.canUseEditor ||
       (b->brushMenuOpen && builderSession.canUseAssetMenu && !b->tutorialCanCopyPaste) ||
       b->tutorialCanUseBrush);
  const bool brushActive = brushUsable && b->brushEnabled;
  const bool brushLit = brushActive || b->brushMenuOpen;
  const double brushAlpha = brushLit ? b->assetIconSelectedAlpha : b->assetIconAlpha;
  gm::draw_sprite_ext(kBrushIconSprite, 0, ix, brushTop, 1, 1, 0,
                      brushLit ? b->assetIconSelectedCol : b->assetIconCol, brushAlpha);
  if (!b->brushEnabled)
    gm::draw_sprite_ext(kBrushIconSprite, 1, ix, brushTop, 1, 1, 0, gm::c_white, brushAlpha);
  // With the brush disabled a click just plays the refusing sound and the panel stays closed.
  if (brushUsable && pressed && !assetMenuBusy && !b->movingObject) {
    if (brushActive) {
      b->brushMenuOpen = true;
      playSFX(kMenuOpenSound);
    } else {
      playSFX(kRefuseSound);
    }
  }

  // Undo, copy and paste, stacked above it.
  const bool panelClause = b->brushMenuOpen && builderSession.canUseAssetMenu;
  const bool copyPermission =
      builderSession.canUseEditor || (panelClause && !b->tutorialCanUseBrush) || b->tutorialCanCopyPaste;
  // available says whether there is something to act on, permission whether the icon may be used
  // at present. A click with permission but nothing to act on is refused with a sound; without
  // permission it does nothing.
  struct Icon {
    double sprite;
    bool available, permission;
    double sound;
    bool* hoveredFlag;
    void (*action)();
  };
  // All conditions are read before an action runs, so a copy made in this frame makes the paste
  // icon available in the next one.
  const Icon icons[3] = {
      {kUndoIconSprite, !listEmpty(builderSession.undoStack) && !b->movingObject,
       builderSession.canUseEditor || (panelClause && !b->tutorialCanUseBrush && !b->tutorialCanCopyPaste),
       kUndoSound, &b->mouseOnUndoIcon, [] { undoLastAction(); }},
      {kCopyIconSprite, b->selectedObject != 0 || b->selectedMultiAssets, copyPermission, kCopySound,
       &b->mouseOnCopyIcon, [] { copySelectedAssets(); }},
      {kPasteIconSprite, !listEmpty(builderSession.copiedAssetList) && !b->movingObject && !b->multiSelecting,
       copyPermission, kPasteSound, nullptr, [] { pasteCopiedAssets(); }},
  };
  double top = brushTop;
  for (const Icon& icon : icons) {
    // Each icon goes one step higher, so undo is nearest the brush icon and paste is at the top.
    top -= b->brushMenuIconVerDist;
    const bool usable = inside(icon.sprite, top) && icon.permission;
    const bool hovered = usable && icon.available;
    // The paste icon has no flag to set.
    if (icon.hoveredFlag) *icon.hoveredFlag = hovered;
    const double colour = !icon.available ? b->grayCol : hovered ? b->assetIconSelectedCol : b->assetIconCol;
    gm::draw_sprite_ext(icon.sprite, 0, ix, top, 1, 1, 0, colour,
                        hovered ? b->assetIconSelectedAlpha : b->assetIconAlpha);
    if (usable && pressed && !assetMenuBusy) {
      if (hovered) {
        icon.action();
        playSFX(icon.sound);
      } else {
        playSFX(kRefuseSound);
      }
    }
  }

  // The panel.
  const double mw = gm::sprite_get_width(kBrushPanelSprite) - b->brushBarWidth;
  const double py = y - gm::sprite_get_yoffset(kBrushPanelSprite);
  const double target = b->brushMenuOpen ? mw : 0;
  // Moves a fifth of the remaining way plus 2 pixels: with 100 left it goes 22, leaving 78. At the
  // target both terms are 0.
  b->brushMenuXOffset += (target - b->brushMenuXOffset) * 0.2 + gm::sign(target - b->brushMenuXOffset) * 2;
  // Near the end the fixed 2 pixels would overshoot and swing to and fro, so a rest of 2 or less
  // snaps to the target.
  if (gm::Value(std::abs(target - b->brushMenuXOffset) - 2) <= gm::Value(0)) b->brushMenuXOffset = target;
  if (b->brushMenuOpen ||
      mouseInsideSection(x + 1, py, x + mw, py + gm::sprite_get_height(kBrushPanelSprite) - 1))
    b->canDrawSelectedAsset = false;
  // Also runs while a closed panel is still sliding back.
  if (gm::Value(b->brushMenuXOffset) > gm::Value(0)) {
    // Entered once per opening, as it clears the flag it tests. If the editor was not usable
    // before, nothing is remembered and closing does not enable it.
    if (b->brushMenuOpen && builderSession.canUseEditor) {
      b->brushMenuPrevCanUseEditor = true;
      builderSession.canUseEditor = false;
    }
    const gm::Value mx = gm::mouse_x(), my = gm::mouse_y();
    // Closes on a press left of the bar, above or below the bar within its columns, or above the
    // panel's top.
    if (b->brushMenuOpen && pressed &&
        (mx < gm::Value(x1) || (mx < gm::Value(x + 1) && (my < gm::Value(y1) || my > gm::Value(y))) ||
         my < gm::Value(py))) {
      b->brushMenuOpen = false;
      builderSession.canUseEditor = b->brushMenuPrevCanUseEditor;
      playSFX(kCloseSound);
    }
    const double tx = x1 + 121;
    // Without the advanced mode the size row takes the lower place, where the density row
    // otherwise stands.
    const double sizeTop = advanced ? py + 171 : py + 281;
    sliderRow(*b, {&b->brushSize, &b->draggingBrushSizeSlider, 1, 10, false}, "brushSize", tx, sizeTop);
    if (advanced)
      sliderRow(*b, {&b->brushDensity, &b->draggingBrushDensitySlider, 0.1, 1.0, true}, "brushDensity", tx,
                py + 281);
    gm::draw_set_font(textState.font);
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_bottom);
    drawTextAuto(tx, sizeTop - 24, getTranslation("shiftDrawing"), 340);
    gm::draw_set_valign(gm::fa_top);
  }
  // Forgets the remembered value once the panel is closed, so that it cannot carry over into the
  // next opening.
  if (!b->brushMenuOpen) b->brushMenuPrevCanUseEditor = false;
  gm::draw_set_colour(savedColour);
  gm::draw_set_alpha(savedAlpha);
}

}  // namespace morvick
