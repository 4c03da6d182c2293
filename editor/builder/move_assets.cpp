#include "editor/builder/move_assets.h"

namespace morvick {

// Comes with moving assets; until then nothing is dragged.
void builderHandleMoveAssets() {}

}  // namespace morvick
