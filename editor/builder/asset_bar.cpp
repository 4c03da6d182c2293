#include "editor/builder/asset_bar.h"

namespace morvick {

// The bar and the menu come with the asset bar and menu.
void builderDrawBar(double, double) {}
void builderDrawAssetMenu(double, double) {}

}  // namespace morvick
