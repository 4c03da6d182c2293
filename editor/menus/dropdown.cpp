/*
 * Draws a dropdown box and, while it is open, its list, and handles mouse and keyboard in the same
 * call. The open and selected states come in as arguments and go back in the result, so the caller
 * must pass them in again next time; the highlighted row lives in the caller's dropdownSelection
 * between calls. The box takes its input before the list is drawn, so a list opened by a click
 * appears at once. Outside clicks and arrow keys are handled last, and the drawing state is then
 * restored.
 */
#include "editor/menus/dropdown.h"

#include <algorithm>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound.h"
#include "editor/common/number_helpers.h"
#include "editor/menus/menu_message.h"
#include "editor/text/font_choice.h"
#include "editor/text/text_fitting.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

using V = gm::Value;

// One look of the dropdown; drawDropdown picks between two, depending on whether a menu message is
// drawing it.
struct Style {
  double box, disabledBox, arrow, arrowButton, row, selector;  // -1: not drawn
  double text, focusedText, disabledText;
  double arrowOffset;
};

constexpr double kArrowMargin = 4, kSelectorInset = 5, kChooseSound = 29;

void drawPiece(double sprite, double frame, double x, double y, double xscale = 1, double angle = 0) {
  gm::draw_sprite_ext(sprite, frame, x, y, xscale, 1, angle, gm::c_white, 1);
}

// Left cap, stretched middle and right cap.
void drawThreeSlice(double sprite, double left, double middle, double right, double x, double y, double width,
                    double capWidth) {
  drawPiece(sprite, left, x, y);
  drawPiece(sprite, right, x + width - capWidth, y);
  drawPiece(sprite, middle, x + capWidth, y, width - 2 * capWidth);
}

}  // namespace

DropdownResult drawDropdown(DropdownCaller& caller, double x, double y, double width, double textPadding,
                            bool selected, bool open, const std::vector<std::string>& options,
                            double selectedOption, const gm::Value& interactiveArg,
                            const gm::Value& disabledArg, const gm::Value& arrowAngleArg) {
  // Left undefined, the dropdown is interactive, enabled and opens downwards. Disabled changes
  // only the looks; it is interactive that decides whether input is taken.
  const bool interactive = interactiveArg.isUndefined() || interactiveArg.truthy();
  const bool disabled = !disabledArg.isUndefined() && disabledArg.truthy();
  const double arrowAngle = arrowAngleArg.isUndefined() ? 270 : arrowAngleArg.asReal();
  // Saved here and put back at the end, so the function must not return early in between.
  const double colour = gm::draw_get_colour(), alpha = gm::draw_get_alpha();
  const double halign = gm::draw_get_halign(), valign = gm::draw_get_valign();
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
  const bool message = gm::self<objMenuMessage>() != nullptr;
  const Style style =
      message
          ? Style{770, 859, 937, -1, 185, -1, 0, caller.blueColDark, gm::make_colour_rgb(100, 100, 100), 0}
          : Style{772, 817, 606, 746, 226, 368, gm::c_white, caller.yellowColBright, caller.grayCol, 1};
  DropdownResult r{selectedOption, selected, open, false};
  const auto n = static_cast<double>(options.size());
  // An index outside the list, such as -1, shows an empty box instead of reading past the options.
  const auto optionText = [&](double i) -> std::string {
    return i >= 0 && i < n ? options[static_cast<std::size_t>(i)] : std::string();
  };

  const double box = disabled ? style.disabledBox : style.box;
  const double boxHeight = gm::sprite_get_height(box), capWidth = gm::sprite_get_width(box);
  const double x2 = x + width - 1, y2 = y + boxHeight - 1, centreY = gm::floor(y + boxHeight / 2);
  drawThreeSlice(box, 0, 1, 2, x, y, width, capWidth);

  const double arrowHeight = gm::sprite_get_height(style.arrowButton >= 0 ? style.arrowButton : style.arrow);
  const double arrowX = gm::floor(x2 - arrowHeight / 2 - kArrowMargin);
  // Uses the open state from before this call's input, so the arrow turns one call after the list
  // opens. A downward list turns it from 270 to 90.
  const double shownAngle = r.open ? wrapAngle(arrowAngle - 180) : arrowAngle;
  if (style.arrowButton >= 0) drawPiece(style.arrowButton, disabled ? 1 : 0, arrowX, centreY);
  drawPiece(style.arrow, 0, arrowX + style.arrowOffset, centreY, 1, shownAngle);

  bool overBox = false, toggled = false;
  if (interactive) {
    overBox = mouseInsideSection(x, y, x2, y2);
    // Enter only opens the box; once the list is open, Enter belongs to the rows. A click on the
    // box works both ways.
    if ((overBox && gm::mouse_check_button_pressed(gm::mb_left)) ||
        (r.selected && !r.open && gm::keyboard_check_pressed(gm::vk_enter))) {
      playSFX(kChooseSound);
      r.selected = true;
      // The highlight starts on the current option each time the box is toggled.
      caller.dropdownSelection = r.selectedOption;
      r.open = !r.open;
      toggled = true;
    }
  }

  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  gm::draw_set_colour(disabled ? style.disabledText : (r.selected ? style.focusedText : style.text));
  drawTextCustom(
      x + textPadding, centreY,
      getTextShortened(optionText(r.selectedOption), true, width - textPadding - (arrowHeight + 8)));

  bool overList = false;
  if (interactive && r.open) {
    const double row = style.row;
    const double rowHeight = gm::sprite_get_height(row), rowCapWidth = gm::sprite_get_width(row);
    // A downward list begins on the box's last pixel row. Any other angle puts it above: four rows
    // of 30 over a box at 400 start at 280.
    const double listTop = V(arrowAngle) == V(270) ? y2 : y - n * rowHeight;
    double listWidth = width;
    // The list widens to its longest option, so it can be wider than the box but never narrower.
    for (const std::string& o : options)
      listWidth = std::max(listWidth, gm::string_width(o) + 2 * textPadding);
    const double selectorWidth = style.selector >= 0 ? gm::sprite_get_width(style.selector) : 0;
    const bool enter = gm::keyboard_check_pressed(gm::vk_enter),
               click = gm::mouse_check_button_pressed(gm::mb_left);
    for (double i = 0; i < n; ++i) {
      const double rowY = listTop + i * rowHeight, rowCentreY = gm::round(rowY + rowHeight / 2);
      const bool over = mouseInsideSection(x, rowY, x + listWidth - 1, rowY + rowHeight - 1);
      if (over) {
        overList = true;
        // Without the mouse in use, a resting pointer still highlights its row but does not take
        // the selection from the keyboard.
        if (caller.usingMouse) caller.dropdownSelection = i;
      }
      const bool highlighted = over || V(caller.dropdownSelection) == V(i);
      // A one-row list uses the first row's pieces.
      const double base = i == 0 ? 4 : (i == n - 1 ? 8 : 0);
      drawPiece(row, base, x, rowY);
      drawPiece(row, base + 3, x + listWidth - rowCapWidth, rowY);
      drawPiece(row, base + (highlighted ? 2 : 1), x + rowCapWidth, rowY, listWidth - 2 * rowCapWidth);
      const bool bar = style.selector >= 0 && highlighted;
      if (bar) {
        drawPiece(style.selector, 0, x + kSelectorInset, rowCentreY);
        drawPiece(style.selector, 2, x + listWidth - selectorWidth - kSelectorInset, rowCentreY);
        drawPiece(style.selector, 1, x + kSelectorInset + selectorWidth, rowCentreY,
                  listWidth - 2 * selectorWidth - 2 * kSelectorInset);
      }
      gm::draw_set_colour(bar ? gm::make_colour_rgb(12, 32, 41) : style.text);
      drawTextCustom(x + textPadding, rowCentreY, options[static_cast<std::size_t>(i)]);
      // The Enter that opened the list does not also choose from it.
      if ((over && click) || (V(caller.dropdownSelection) == V(i) && enter && !toggled)) {
        // Compared with the option passed in, so choosing the current one again closes the list
        // without reporting a change. The loop goes on, and the remaining rows are still drawn in
        // this call.
        r.changedOption = V(i) != V(selectedOption);
        playSFX(kChooseSound);
        r.selectedOption = i;
        r.open = false;
      }
    }
  }

  // The click that opened the list was over the box, so it does not close it again here.
  if (interactive && gm::mouse_check_button_pressed(gm::mb_left) && !overBox && !overList) {
    r.selected = false;
    r.open = false;
  }
  // Runs after the rows are drawn, so a moved highlight shows on the next call. The selection
  // wraps: with four options, up from 0 gives 3 and down from 3 gives 0. An empty list is kept out
  // because the wrap divides by n.
  if (interactive && r.open && r.selected && n > 0) {
    if (gm::keyboard_check_pressed(gm::vk_up)) {
      caller.dropdownSelection -= 1;
      if (V(caller.dropdownSelection) < V(0)) caller.dropdownSelection = n - 1;
    } else if (gm::keyboard_check_pressed(gm::vk_down)) {
      caller.dropdownSelection = gm::mod_(caller.dropdownSelection + 1, n);
    }
  }

  gm::draw_set_colour(colour);
  gm::draw_set_alpha(alpha);
  gm::draw_set_halign(halign);
  gm::draw_set_valign(valign);
  return r;
}

}  // namespace morvick
