// The builder's asset bar, asset menu and favourites bar.
#pragma once

namespace morvick {

void builderDrawFavoritesBar();
// The bar anchored at (x, y): category icons and the play, save, load and settings buttons.
void builderDrawBar(double x, double y);
// The open asset menu above the bar anchored at (x, y); the settings page while selectedCategory is 7.
void builderDrawAssetMenu(double x, double y);
// Drops an asset dragged out of the asset menu on a favourites slot.
void builderHandleDraggingAssets();

}  // namespace morvick
