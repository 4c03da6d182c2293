// The menu message: a modal window over the menu pages, built from element
// records (texts, buttons, rows of buttons, input fields) that its opener
// hands over. Keys act in its step, the mouse in its draw, through the
// button and input-field widgets.
#pragma once

#include <string>
#include <vector>

#include "editor/menus/dropdown.h"
#include "editor/service/service_menu.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"

namespace morvick {

// canUseMenu, the menu pages' input switch, lives with the service client's
// view of the menu, which the error mapper also locks.

// The kinds of element record ("type").
namespace menu_element {
inline constexpr double text = 0, button = 1, buttonRow = 2, inputField = 3;
inline bool isType(const gm::Value& record, double type) { return record.member("type") == gm::Value(type); }
// Whether a record sets a switch such as "password" or "usesColorTags".
inline bool flag(const gm::Value& record, const char* name) {
  return record.hasMember(name) && record.member(name).truthy();
}
}  // namespace menu_element

class objMenuMessage : public gm::Object<objMenuMessage>, public DropdownCaller {
 public:
  void create() override;
  void alarm(int index) override;
  void step() override;
  void draw() override;
  void drawEnd() override;
  void destroy() override;
  void cleanUp() override;

  // --- Layout constants ------------------------------------------------------------------
  static constexpr double MIN_MENU_WIDTH = 400, SPACE_BETWEEN_ELEMENTS = 16, BG_PADDING_HOR = 48,
                          BG_PADDING_VER = 64, MAX_TEXT_WIDTH = 500, BUTTON_MIN_WIDTH = 56,
                          BUTTON_PADDING_HOR = 16, SPACE_BETWEEN_BUTTONS_HOR = 16, INPUT_FIELD_WIDTH = 300,
                          INPUT_FIELD_TEXT_PADDING_HOR = 8;
  double bgSprite = 835, bgSpriteWidth = 0, bgSpriteHeight = 0;

  // --- Content, laid out once by init() --------------------------------------------------
  double elements = -1;  // list of the element records, top to bottom
  double elementCount = 0;
  gm::Value input = gm::Value::array();         // by element: the typed text of each input field
  gm::Value size = gm::Value::array({0, 0});    // in background tiles: columns, rows
  gm::Value offset = gm::Value::array({0, 0});  // the box's top-left corner from its centre
  double elementHeight = 0;                     // without the paddings
  bool messageHasButtons = false, messageHasButtonsChangeOnAPILoad = false;
  gm::Value hoveringOverButton = gm::Value::array();  // [element][button]: under the mouse last frame

  // --- Input state --------------------------------------------------------------------------
  // One editing state for all the message's fields.
  bool inputDrawLine = true;
  double inputDrawLineTimer = 0, backspaceTimer = 0;
  std::string prevKeyboardString;
  double selection = 0, selectionHor = 0;  // the element, and the button within a row
  bool canDestroy = true;                  // false once a delayed close is armed
  bool destroySelf = false;                // removed at the end of this frame's drawing
  // The loading spinner.
  static constexpr double menuLoadColor = 16777215;
  double menuLoadAngle = 0;

  // The layout pass: measures every element once, in the global font, and
  // writes the wrapped texts and widths into the records.
  void init();
  void selectFirstElement();
  // The texts of the input fields, top to bottom.
  gm::Value getInputArray() const;
  bool checkMessageHasButtons() const;
  bool checkMessageHasButtonsChangeOnAPILoad() const;
  // Moves the keyboard selection to the next (or previous) element that is
  // not a text, wrapping, and restarts the fields' editing state.
  void incrementSelection(bool forward = false);
  // The close that Escape asks for: once, one step later.
  void requestDestroy();
  // Draws one button of element i (button b of a row) and lets the mouse use it.
  void handleButton(double i, double b, const gm::Value& record, bool selected, double x, double y,
                    bool interactive);

  // The element record at position i.
  gm::Value element(double i) const;

 private:
  // A button whose record waits for service requests while one is under way.
  bool blocked(const gm::Value& button) const;
  void activate(const gm::Value& button);
};

// Opens a menu message of these element records (kept, not copied), in place
// of any message on screen, and locks the menu.
void createMenuMessage(const std::vector<gm::Value>& elements = {});
// Marks every open menu message for removal at the end of the frame.
void destroyMenuMessage();

// The ready-made messages. An action left undefined closes the message.
// yes and no actions receive the input array; the OK action none.
void createMenuMessageYesNo(const std::string& text, const gm::Value& yesAction,
                            const gm::Value& noAction = {});
void createMenuMessageOK(const std::string& text, const gm::Value& action = {});
// A wait note: no button, so no key closes it.
void createMenuMessageText(const std::string& text);

// Hands the OK and wait messages to the service client below the menus.
void linkMenuMessagesToService();

// Element records as the openers build them.
gm::Value menuMessageText(const std::string& text);
gm::Value menuMessageButton(const std::string& text, const gm::Value& onClick);
gm::Value menuMessageButtonRow(std::vector<gm::Value> buttons);
// A button of a row: a button record without a type.
gm::Value menuMessageRowButton(const std::string& text, const gm::Value& onClick);
gm::Value menuMessageInputField(const std::string& placeholder, bool password = false);

}  // namespace morvick
