// The menu message's keys: moving between its elements and the buttons of a
// row, Enter on the selected button, Escape, and the spinner's turn.
#include <cmath>

#include "editor/catalogue/sound.h"
#include "editor/common/number_helpers.h"
#include "editor/menus/menu_message.h"
#include "editor/menus/menu_support.h"
#include "editor/service/obj_api_communicator.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

using V = gm::Value;
using namespace menu_art;

using menu_element::isType;
bool pressed(double key) { return gm::keyboard_check_pressed(key); }

}  // namespace

bool objMenuMessage::blocked(const V& button) const {
  return button.hasMember("changeOnAPILoad") && button.member("changeOnAPILoad").truthy() &&
         gm::instance_exists<objAPICommunicator>();
}

void objMenuMessage::activate(const V& button) {
  if (blocked(button)) return;
  playSFX(kConfirmSound);
  button.member("onClick")(getInputArray());
}

void objMenuMessage::step() {
  const bool locked = messageHasButtonsChangeOnAPILoad && gm::instance_exists<objAPICommunicator>();
  // Without elements there is nothing to move to or press.
  if (!locked && elementCount > 0) {
    if (pressed(gm::vk_down) || pressed(gm::vk_tab)) {
      playSFX(kMoveSound);
      incrementSelection(true);
    } else if (pressed(gm::vk_up)) {
      playSFX(kMoveSound);
      incrementSelection(false);
    }
    // A move and an Enter of one step act on the element moved to.
    const V current = element(selection);
    if (isType(current, menu_element::button)) {
      if (pressed(gm::vk_enter)) activate(current);
    } else if (isType(current, menu_element::buttonRow)) {
      const V buttons = current.member("buttons");
      const auto n = static_cast<double>(buttons.arrayLength());
      // A row without buttons takes no keys.
      if (n > 0) {
        if (pressed(gm::vk_enter)) {
          if (selectionHor >= 0 && selectionHor < n) activate(buttons.at(selectionHor));
        } else if (pressed(gm::vk_right)) {
          playSFX(kMoveSound);
          selectionHor = std::fmod(selectionHor + 1, n);
        } else if (pressed(gm::vk_left)) {
          playSFX(kMoveSound);
          if (--selectionHor < 0) selectionHor += n;
        }
      }
    } else if (pressed(gm::vk_enter)) {
      // From a field: the next button that can be pressed, wrapping; of a
      // row only its first button counts.
      for (double k = selection; k < selection + elementCount; ++k) {
        const V e = element(std::fmod(k, elementCount));
        V button;
        if (isType(e, menu_element::button)) {
          button = e;
        } else if (isType(e, menu_element::buttonRow) && e.member("buttons").arrayLength() > 0) {
          button = e.member("buttons").at(std::size_t{0});
        }
        if (button.isUndefined() || blocked(button)) continue;
        activate(button);
        break;
      }
    }
  }
  // Escape counts while the keys are locked too.
  if (messageHasButtons && gm::keyboard_check(gm::vk_escape)) {
    playSFX(kBackSound);
    requestDestroy();
  }
  menuLoadAngle = wrapAngle(menuLoadAngle - 5);
}

void objMenuMessage::incrementSelection(bool forward) {
  inputDrawLineTimer = 0;
  backspaceTimer = 0;
  prevKeyboardString = gm::keyboard_string;
  if (elementCount > 0) {
    // Texts are passed over; a whole round without anything else ends where it began.
    const double start = selection;
    for (double n = 0; n < elementCount; ++n) {
      if (forward) {
        selection = std::fmod(selection + 1, elementCount);
      } else if (--selection < 0) {
        selection += elementCount;
      }
      if (!isType(element(selection), menu_element::text) || selection == start) break;
    }
  }
  selectionHor = 0;
  inputDrawLine = elementCount > 0 && isType(element(selection), menu_element::text);
}

}  // namespace morvick
