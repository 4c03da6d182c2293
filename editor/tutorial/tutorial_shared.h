// What the tutorial's own source files share: asset numbers, the runtime's
// tolerant comparisons of numbers and the wrap of a step's text.
#pragma once

#include "editor/tutorial/obj_tutorial.h"
#include "platform/gamemaker/value.h"

namespace morvick::tutorial_shared {

inline constexpr double kTypingSound = 18;
inline constexpr double kCheckmarkSprite = 99;

inline bool atLeast(double a, double b) { return gm::Value(a) >= gm::Value(b); }
inline bool atMost(double a, double b) { return gm::Value(a) <= gm::Value(b); }
inline bool sameNumber(double a, double b) { return gm::Value(a) == gm::Value(b); }

// On a step's first frame: its text wrapped to the band, measured in the
// band's font, replaces the text in the record. A dialog's text may be a
// method that gives it.
void wrapStepText(const objTutorial& t, gm::Value& step, bool textMayBeAMethod);

}  // namespace morvick::tutorial_shared
