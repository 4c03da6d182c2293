// The menu message's drawing: the box tiled around the view's centre, then
// its elements top to bottom, each button and field through its widget.
#include <cmath>

#include "editor/builder/builder_view.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/menus/menu_message.h"
#include "editor/menus/menu_support.h"
#include "editor/menus/menu_widgets.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/text/font_choice.h"
#include "editor/text/markup_text.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

using V = gm::Value;
namespace el = menu_element;

constexpr double kTopSprite = 942, kBottomSprite = 872, kSpinnerSprite = 277;

using menu_element::flag;

// Corners, edges and the middle of a sheet of three by three tiles.
double tileFrame(double c, double r, double columns, double rows) {
  // The first column is tested before the last, so a box one tile wide uses the left-hand tiles.
  // In a box of 4 by 3, tile c = 3, r = 1 gives column 2 and row 1, hence frame 5.
  const double column = c == 0 ? 0 : c == columns - 1 ? 2 : 1;
  const double row = r == 0 ? 0 : r == rows - 1 ? 2 : 1;
  return row * 3 + column;
}

}  // namespace

void objMenuMessage::draw() {
  const DrawColourGuard drawColour(gm::c_white, 1);
  // An odd view size would otherwise put the centre on a half pixel.
  const double cx = gm::round(builderView.viewX + builderView.builderViewWidth / 2),
               cy = gm::round(builderView.viewY + builderView.builderViewHeight / 2);
  // Only the first of two messages (one replacing the other) darkens the menu.
  if (gm::instance_find<objMenuMessage>(0) == this) gm::draw_sprite(menu_art::kBackdropSprite, 0, cx, cy);
  // The size counts tiles, while the offset is already in pixels.
  const double columns = size.at(std::size_t{0}).asReal(), rows = size.at(std::size_t{1}).asReal();
  const double x0 = cx + offset.at(std::size_t{0}).asReal(), y0 = cy + offset.at(std::size_t{1}).asReal();
  const double yEnd = y0 + bgSpriteHeight * rows;
  for (double c = 0; c < columns; ++c)
    for (double r = 0; r < rows; ++r)
      gm::draw_sprite(bgSprite, tileFrame(c, r, columns, rows), x0 + c * bgSpriteWidth,
                      y0 + r * bgSpriteHeight);
  gm::draw_sprite(kTopSprite, 0, cx, y0 + 14);
  gm::draw_sprite(kBottomSprite, 0, cx, yEnd - 14);

  // The box is centred on the same point, so the padding and the spare part of the last tiles are
  // shared evenly above and below. With the centre at 360 and elements 200 high, the first one
  // starts at 260.
  double y = gm::round(cy - elementHeight / 2);
  gm::draw_set_halign(gm::fa_center);
  gm::draw_set_font(textState.font);
  // While a request runs, one button with the switch makes every button and field of the message
  // inert, including those without it.
  const bool interactive = !(messageHasButtonsChangeOnAPILoad && gm::instance_exists<objAPICommunicator>());
  const double buttonHeight = gm::sprite_get_height(menu_widget_art::kButton);
  // A click action runs within this loop and may end the instance, hence the check before each
  // further element.
  for (double i = 0; i < elementCount && alive(); ++i) {
    const V e = element(i);
    // Read anew per element: a click above moves the selection for those below.
    const bool selected = selection == i;
    const V type = e.member("type");
    if (type == V(el::text)) {
      gm::draw_set_colour(gm::c_white);
      gm::draw_set_valign(gm::fa_top);
      const std::string& text = e.member("text").asString();
      if (flag(e, "usesColorTags")) {
        drawTextColors(cx, y, text);
      } else {
        drawTextCustom(cx, y, text);
      }
      gm::draw_set_colour(gm::c_white);
      // Each step down must match the height init() added for that kind of element, or the content
      // would drift away from the centre of the box.
      y += e.member("textHeight").asReal();
    } else if (type == V(el::button)) {
      handleButton(i, 0, e, selected, cx - gm::round(e.member("buttonWidth").asReal() / 2), y, interactive);
      y += buttonHeight;
    } else if (type == V(el::buttonRow)) {
      const V buttons = e.member("buttons");
      // A row of 56 and 80 pixels is 152 wide with its gap: the first button starts 76 left of the
      // centre, the second 76 - 56 - 16 = 4 left of it.
      double x = cx - gm::round(e.member("totalButtonWidth").asReal() / 2);
      for (std::size_t b = 0, n = buttons.arrayLength(); b < n; ++b) {
        const V& button = buttons.at(b);
        handleButton(i, static_cast<double>(b), button, selected && selectionHor == static_cast<double>(b), x,
                     y, interactive);
        x += button.member("buttonWidth").asReal() + SPACE_BETWEEN_BUTTONS_HOR;
      }
      y += buttonHeight;
    } else if (type == V(el::inputField)) {
      // The room for the typed text leaves out both paddings and the cursor bar: with a bar 4
      // pixels wide, 300 - 16 - 4 = 280.
      const double limit = INPUT_FIELD_WIDTH - INPUT_FIELD_TEXT_PADDING_HOR * 2 - gm::string_width("|");
      const InputFieldState r = drawInputField(
          cx - gm::round(INPUT_FIELD_WIDTH / 2), y, INPUT_FIELD_WIDTH, limit, INPUT_FIELD_TEXT_PADDING_HOR,
          selected, input.at(i).asString(), e.member("text").asString(), prevKeyboardString, backspaceTimer,
          flag(e, "password"), inputDrawLine, inputDrawLineTimer, interactive, V(), V());
      // The results are stored before the loop goes on, because the next field is handed the same
      // editing state. Only the typed text has a slot of its own per element.
      input.setAt(static_cast<std::size_t>(i), r.str);
      prevKeyboardString = r.prevKeyboardString;
      backspaceTimer = r.backspaceTimer;
      inputDrawLine = r.drawVerticalLine;
      inputDrawLineTimer = r.verticalLineTimer;
      if (r.selected) selection = i;
      y += gm::sprite_get_height(menu_widget_art::kInputField);
    }
    y += SPACE_BETWEEN_ELEMENTS;
  }
  gm::draw_set_halign(gm::fa_left);
}

void objMenuMessage::handleButton(double i, double b, const V& record, bool selected, double x, double y,
                                  bool interactive) {
  // The spinner stands in the middle of the button's measured area, so the layout doesn't move.
  // Returning here skips the widget, which leaves the button without a click or a selection change
  // and its hover entry as it was.
  if (blocked(record)) {
    const double h = gm::sprite_get_height(menu_widget_art::kButton);
    gm::draw_sprite_ext(kSpinnerSprite, 0, x + std::ceil(record.member("buttonWidth").asReal() / 2),
                        y + std::ceil(h / 2), 1, 1, menuLoadAngle, menuLoadColor, 1);
    return;
  }
  // The press reads the fields as they stand at the click.
  V context = V::newStruct();
  // The action carries the record and the instance's id rather than a pointer to the message. The
  // id is looked up at the press, and if the message is gone by then, nothing is called.
  context.setMember("element", record);
  context.setMember("inst", id());
  const V action = gm::method(context, [](V& self, std::span<V>) {
    if (auto* m = gm::instance<objMenuMessage>(self.member("inst")))
      self.member("element").member("onClick")(m->getInputArray());
    return V();
  });
  // A missing colour, or one that is not a number, ends up as style 0.
  const V style = record.hasMember("color") ? record.member("color") : V(0);
  const V row = hoveringOverButton.at(i);
  // The widget reports the hover only after it has drawn, so the highlight works from last frame's
  // entry. The length check covers a row shorter than b.
  const bool wasHovering = b < static_cast<double>(row.arrayLength()) && row.at(b).truthy();
  const MenuButtonResult r =
      drawMenuMessageButton(x, y, record.member("text").asString(), gm::draw_get_font(), BUTTON_MIN_WIDTH,
                            BUTTON_PADDING_HOR, selected, flag(record, "usesColorTags"), action,
                            style.isNumber() ? style.asReal() : 0, wasHovering || selected, interactive);
  V inner = row;
  inner.setAt(static_cast<std::size_t>(b), r.hover);
  // Stored for the next frame's call, which reads it back as wasHovering.
  hoveringOverButton.setAt(static_cast<std::size_t>(i), std::move(inner));
  if (r.selected) {
    selection = i;
    // Both parts move together, so that the keyboard goes on from the button the mouse chose. A
    // button outside a row passes b = 0, which also clears the position left by a row.
    selectionHor = b;
  }
}

}  // namespace morvick
