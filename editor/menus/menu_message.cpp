/*
 * Opens, measures and closes the modal message. Opening marks the messages on screen for removal,
 * creates the new object, locks the menu through canUseMenu, fills the element list and then runs
 * init(), which measures the records and writes the results back into them for draw() to read.
 * Closing takes one of two routes: the destroySelf flag, acted on in drawEnd(), or the alarm that
 * requestDestroy() arms. Both lead to destroy(), which gives the menu back once no other message
 * is left.
 */
#include "editor/menus/menu_message.h"

#include <algorithm>
#include <cmath>

#include "editor/menus/menu_pages.h"
#include "editor/menus/menu_widgets.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/service/service_links.h"
#include "editor/text/text_fitting.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

using V = gm::Value;
namespace el = menu_element;

using el::flag;
using el::isType;

// The button's width for its caption in the current font.
double buttonWidthOf(const objMenuMessage& m, const V& button) {
  // The padding counts on both sides: a caption 30 pixels wide gives 30 + 32 = 62, while one of 20
  // gives 52 and is raised to the minimum of 56.
  return std::max(gm::string_width(button.member("text").asString()) + 2 * m.BUTTON_PADDING_HOR,
                  m.BUTTON_MIN_WIDTH);
}

// Texts and fields get no row from init(), so a slot that is out of range or holds no array starts
// as an empty row. The changed row is then stored back into the table.
void setHover(V& table, double i, double b, bool hover) {
  const auto row = static_cast<std::size_t>(i);
  V inner = row < table.arrayLength() && table.at(row).isArray() ? table.at(row) : V::array();
  inner.setAt(static_cast<std::size_t>(b), hover);
  table.setAt(row, std::move(inner));
}

// The action a preset gives a button left without one.
V closingAction() {
  return gm::method(V(), [](V&, std::span<V>) {
    destroyMenuMessage();
    return V();
  });
}

}  // namespace

// --- Life ----------------------------------------------------------------------------------------

void objMenuMessage::create() {
  bgSprite = 835;
  bgSpriteWidth = gm::sprite_get_width(bgSprite);
  bgSpriteHeight = gm::sprite_get_height(bgSprite);
  elements = gm::ds_list_create();
  prevKeyboardString = gm::keyboard_string;
}

void objMenuMessage::alarm(int index) {
  if (index == 0) gm::instance_destroy(*this);
}

void objMenuMessage::drawEnd() {
  // The flag waits for this point because button actions run inside draw(), which still has
  // elements to go through after the click.
  if (destroySelf) gm::instance_destroy(*this);
}

void objMenuMessage::destroy() {
  // The one being destroyed still counts: a replacement keeps the menu locked.
  if (gm::instance_number<objMenuMessage>() > 1) return;
  canUseMenu = true;
  gm::with<objMainMenu>([](objMainMenu& m) { m.drawingMessageEnterPassword = false; });
}

// A list is a handle that nothing frees by itself. GameMaker also runs the clean-up event where an
// instance goes without its destroy event, as at a room change.
void objMenuMessage::cleanUp() { gm::ds_list_destroy(elements); }

void objMenuMessage::requestDestroy() {
  if (!canDestroy) return;
  // Cleared before the alarm is armed, so a repeated request returns early instead of setting the
  // countdown back to 1.
  canDestroy = false;
  alarm_set(0, 1);
}

V objMenuMessage::element(double i) const { return gm::ds_list_find_value(elements, i); }

// --- Layout ----------------------------------------------------------------------------------------

void objMenuMessage::init() {
  elementCount = gm::ds_list_size(elements);
  selectFirstElement();
  // One slot per element, not per field, so that an element's position serves as the index here
  // and in draw().
  input = V::array(std::vector<V>(static_cast<std::size_t>(elementCount), V("")));
  // String widths depend on the current font. draw() sets the same one, which keeps these
  // measurements valid there.
  gm::draw_set_font(textState.font);
  double width = 0, height = 0;
  for (double i = 0; i < elementCount; ++i) {
    V e = element(i);
    if (isType(e, el::text)) {
      // A text asks for 500 pixels at most, but it may get more: beside a button row 620 wide, the
      // second pass wraps it at 620.
      width = std::max(width, std::min(gm::string_width(e.member("text").asString()), MAX_TEXT_WIDTH));
    } else if (isType(e, el::button)) {
      const double w = buttonWidthOf(*this, e);
      e.setMember("buttonWidth", w);
      width = std::max(width, w);
      setHover(hoveringOverButton, i, 0, false);
    } else if (isType(e, el::buttonRow)) {
      const V buttons = e.member("buttons");
      const double n = static_cast<double>(buttons.arrayLength());
      double total = 0;
      for (double j = 0; j < n; ++j) {
        V button = buttons.at(j);
        const double w = buttonWidthOf(*this, button);
        button.setMember("buttonWidth", w);
        // Gaps lie between buttons, with none after the last: widths of 56 and 80 give 56 + 16 +
        // 80 = 152.
        total += w + (j != n - 1 ? SPACE_BETWEEN_BUTTONS_HOR : 0);
        setHover(hoveringOverButton, i, j, false);
      }
      e.setMember("totalButtonWidth", total);
      width = std::max(width, total);
    } else if (isType(e, el::inputField)) {
      width = std::max(width, INPUT_FIELD_WIDTH);
    }
  }
  width = std::max(width, MIN_MENU_WIDTH);
  // Heights need a second pass, because a text's line count depends on the final width, known only
  // after all elements have been measured.
  for (double i = 0; i < elementCount; ++i) {
    V e = element(i);
    if (isType(e, el::text)) {
      const std::string wrapped = getTextAuto(e.member("text").asString(), width, flag(e, "usesColorTags"));
      e.setMember("text", wrapped);
      const double h = gm::string_height(wrapped);
      e.setMember("textHeight", h);
      height += h;
    } else if (isType(e, el::button) || isType(e, el::buttonRow)) {
      height += gm::sprite_get_height(menu_widget_art::kButton);
    } else if (isType(e, el::inputField)) {
      height += gm::sprite_get_height(menu_widget_art::kInputField);
    }
    // Three elements have two gaps between them, 32 pixels in all.
    if (i != elementCount - 1) height += SPACE_BETWEEN_ELEMENTS;
  }
  // Kept before the padding is added, since draw() uses it to place the first element.
  elementHeight = height;
  width += BG_PADDING_HOR;
  height += BG_PADDING_VER;
  // Without its tile sprite there is nothing to tile.
  const double columns = bgSpriteWidth > 0 ? std::ceil(width / bgSpriteWidth) : 0;
  const double rows = bgSpriteHeight > 0 ? std::ceil(height / bgSpriteHeight) : 0;
  // Whole tiles can make the box larger than its content: a width of 548 with tiles 64 wide takes
  // 9 columns, which puts the left edge 288 pixels left of the centre.
  size = V::array({columns, rows});
  offset = V::array({-columns * bgSpriteWidth / 2, -rows * bgSpriteHeight / 2});
  messageHasButtons = checkMessageHasButtons();
  messageHasButtonsChangeOnAPILoad = checkMessageHasButtonsChangeOnAPILoad();
}

void objMenuMessage::selectFirstElement() {
  // Stays 0 when the message holds nothing but texts or is empty. The loop relies on elementCount,
  // so init() counts the list first.
  selection = 0;
  for (double i = 0; i < elementCount; ++i) {
    if (isType(element(i), el::text)) continue;
    selection = i;
    return;
  }
}

// Leaves out the slots of other elements: text, field, button, field gives two entries out of four
// slots, and an action finds the second field at index 1.
V objMenuMessage::getInputArray() const {
  V result = V::array();
  for (double i = 0; i < elementCount; ++i)
    if (isType(element(i), el::inputField)) result.push(input.at(i));
  return result;
}

bool objMenuMessage::checkMessageHasButtons() const {
  for (double i = 0; i < elementCount; ++i) {
    const V e = element(i);
    if (isType(e, el::button) || isType(e, el::buttonRow)) return true;
  }
  return false;
}

// Within a row the switch is looked for on each button, not on the row's own record. One hit is
// enough for draw() to hold back the whole message during a service request.
bool objMenuMessage::checkMessageHasButtonsChangeOnAPILoad() const {
  for (double i = 0; i < elementCount; ++i) {
    const V e = element(i);
    if (isType(e, el::button) && flag(e, "changeOnAPILoad")) return true;
    if (!isType(e, el::buttonRow)) continue;
    const V buttons = e.member("buttons");
    for (const V& button : buttons.elements())
      if (flag(button, "changeOnAPILoad")) return true;
  }
  return false;
}

// --- Opening and closing --------------------------------------------------------------------------------

void createMenuMessage(const std::vector<V>& records) {
  // Has to come before the new instance exists, or the new message would be marked for removal
  // too.
  destroyMenuMessage();
  // In GameMaker a lower depth is drawn later, so the message lies in front of instances at depth
  // 0.
  auto& m = gm::instance_create_depth<objMenuMessage>(0, 0, -10);
  canUseMenu = false;
  for (const V& r : records) gm::ds_list_add(m.elements, r);
  // Runs once the list is full, as it sizes the input slots and the box from the records found
  // there.
  m.init();
}

void destroyMenuMessage() {
  gm::with<objMenuMessage>([](objMenuMessage& m) { m.destroySelf = true; });
}

// --- Element records and the ready-made messages ---------------------------------------------------

V menuMessageText(const std::string& text) {
  V e = V::newStruct();
  e.setMember("type", el::text);
  e.setMember("text", text);
  return e;
}

V menuMessageRowButton(const std::string& text, const V& onClick) {
  V e = V::newStruct();
  e.setMember("text", text);
  e.setMember("onClick", onClick);
  return e;
}

V menuMessageButton(const std::string& text, const V& onClick) {
  V e = menuMessageRowButton(text, onClick);
  e.setMember("type", el::button);
  return e;
}

V menuMessageButtonRow(std::vector<V> buttons) {
  V e = V::newStruct();
  e.setMember("type", el::buttonRow);
  e.setMember("buttons", V::array(std::move(buttons)));
  return e;
}

V menuMessageInputField(const std::string& placeholder, bool password) {
  V e = V::newStruct();
  e.setMember("type", el::inputField);
  e.setMember("text", placeholder);
  // Left out rather than set to false: flag() reads a missing switch as off.
  if (password) e.setMember("password", true);
  return e;
}

void createMenuMessageYesNo(const std::string& text, const V& yesAction, const V& noAction) {
  // A given action replaces the closing one altogether, so it must close the message itself if
  // that is wanted.
  const V no = noAction.isUndefined() ? closingAction() : noAction;
  createMenuMessage(
      {menuMessageText(text), menuMessageButtonRow({menuMessageRowButton(getTranslation("yes"), yesAction),
                                                    menuMessageRowButton(getTranslation("no"), no)})});
}

void createMenuMessageOK(const std::string& text, const V& action) {
  V onClick = closingAction();
  if (!action.isUndefined()) {
    // The given action hears no argument and decides itself whether to close.
    onClick = gm::method(V(), [action](V&, std::span<V>) {
      gm::script_execute(action);
      return V();
    });
  }
  createMenuMessage({menuMessageText(text), menuMessageButton(getTranslation("ok"), onClick)});
}

void createMenuMessageText(const std::string& text) { createMenuMessage({menuMessageText(text)}); }

void linkMenuMessagesToService() {
  // The lambda fills in the default action: default arguments are not part of a function's type,
  // so the function itself would still ask for two.
  serviceLinks.createMenuMessageOK = [](const std::string& text) { createMenuMessageOK(text); };
  serviceLinks.createMenuMessageText = createMenuMessageText;
  linkMenuPagesToService();
}

}  // namespace morvick
