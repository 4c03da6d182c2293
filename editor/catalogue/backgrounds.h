// The parallax backgrounds behind the builder: per theme its layer sets, and
// which set and scrolling direction a phase uses.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// By theme 0-5: an array of layer sets (set 0 the default), except theme 2,
// whose entry is its one layer set itself. A layer set lists its layers from
// front to back, each [sprite, image index, parallax factor].
inline gm::Value backgroundInfo;

// Builds the table afresh (new arrays for every entry).
void initBackgrounds();
// The layer set of the theme and phase, shared with the table.
gm::Value getBackgroundInfoArray(double theme, double phase);
// 1 when the background of the theme and phase scrolls vertically, else 0.
double getBackgroundUsesVerticalScrolling(double theme, double phase);

}  // namespace morvick
