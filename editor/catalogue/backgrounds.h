// The parallax backgrounds behind the builder: per theme its layer sets, and
// which set and scrolling direction a phase uses.
#pragma once

#include "editor/catalogue/themes.h"
#include "platform/gamemaker/value.h"

namespace morvick {

// The table of layer sets is themeCatalogue.backgroundInfo (themes.h).

// Builds the table afresh (new arrays for every entry).
void initBackgrounds();
// The layer set of the theme and phase, shared with the table.
gm::Value getBackgroundInfoArray(double theme, double phase);
// 1 when the background of the theme and phase scrolls vertically, else 0.
double getBackgroundUsesVerticalScrolling(double theme, double phase);

}  // namespace morvick
