// The online chunk browser (phase 12) inside the large window: the filter
// column with the search bar on the left, the result panel with the sort
// dropdown and the card grid on the right, and the chunk card over them.
#pragma once

namespace morvick {

class objMainMenu;

namespace browse_art {
inline constexpr double kWindow = 957, kDropdownBox = 772, kField = 380, kSearchButton = 962, kPanel = 959,
                        kBarLine = 975, kSeparator = 744, kSpinner = 277;
inline constexpr double kMoveSound = 8, kClickSound = 29;
}  // namespace browse_art

// One frame of the page: lays it out from the window centred on (centreX,
// centreY) under a title band headerHeight high, draws it, takes its input
// and, last, asks for a new first page when a choice or the search changed.
void menuHandleBrowseChunks(objMainMenu& m, double centreX, double centreY, double headerHeight);

}  // namespace morvick
