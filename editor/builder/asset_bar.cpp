#include "editor/builder/asset_bar.h"

namespace morvick {

// The bars, the menu and their clicks come with the asset bar and menu.
void builderDrawFavoritesBar() {}
void builderDrawBar(double, double) {}
void builderDrawAssetMenu(double, double) {}
void builderHandleDraggingAssets() {}

}  // namespace morvick
