// The older load page (menu phase 3): the user's chunks in two columns of
// theme pictures and names, loaded by a click or Enter.
#pragma once

namespace morvick {

class objMainMenu;

// The page from its centre x and the large window's y.
void menuHandleLoadChunkOld(objMainMenu& m, double x, double y);

}  // namespace morvick
