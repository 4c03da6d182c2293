// The select box of the menu pages and menu messages.
#pragma once

#include <string>
#include <vector>

#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/value.h"

namespace morvick {

// What a dropdown's caller keeps for it: the highlighted row of the open list
// (shared by all its dropdowns, so only one is open at a time), whether the
// mouse is in use, and the colours of its texts.
struct DropdownCaller {
  double dropdownSelection = 0;
  bool usingMouse = false;  // the user works with the mouse rather than the keys
  static inline const double yellowColBright = gm::make_colour_rgb(255, 186, 0);
  static inline const double blueColDark = gm::make_colour_rgb(19, 97, 191);
  double grayCol = gm::make_colour_rgb(125, 125, 125);
};

struct DropdownResult {
  double selectedOption = 0;
  bool selected = false;
  bool open = false;
  bool changedOption = false;  // only in the frame a different row was chosen
};

// One dropdown for one frame: draws the box (and the list while open) and
// handles its mouse and keys. The message look is used when the current
// instance is a menu message. interactive (default true) false: no input and
// no list; disabled (default false): the greyed look; arrowAngle (default
// 270) 270 opens the list below the box, anything else above it.
DropdownResult drawDropdown(DropdownCaller& caller, double x, double y, double width, double textPadding,
                            bool selected, bool open, const std::vector<std::string>& options,
                            double selectedOption, const gm::Value& interactive = {},
                            const gm::Value& disabled = {}, const gm::Value& arrowAngle = {});

}  // namespace morvick
