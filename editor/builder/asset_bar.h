// The builder's asset bar, asset menu, favourites and the drag of an asset
// from the menu onto a favourite slot. Each panel draws and takes its mouse
// input in one call of the builder's draw event.
#pragma once

namespace morvick {

class objBuilderGlobal;

// Art and sounds of these panels (indexes of the editor's data).
inline constexpr double kAssetMenuPanelSprite = 1;  // frames 0-8; origin on its right edge
inline constexpr double kAssetBarSprite = 2;        // 0 advanced, 1 basic mode
inline constexpr double kTallScreenSprite = 3;      // above the panel on 1920 x 1080
inline constexpr double kSaveButtonSprite = 4, kLoadButtonSprite = 5, kSettingsButtonSprite = 8,
                        kPlayButtonSprite = 9;
inline constexpr double kForegroundToggleSprite = 6;  // 0 at rest, 1 hovered
// Only its width counts. Not 7: that one is a catalogue piece's picture.
inline constexpr double kPageButtonSizeSprite = 11;
inline constexpr double kRandomTypeSprite = 10;
inline constexpr double kPageArrowSprite = 12;  // points right
inline constexpr double kFavoritesBarEndSprite = 21, kFavoritesBarBodySprite = 22;
inline constexpr double kClickSound = 5, kRefuseSound = 7, kCloseSound = 11, kMenuOpenSound = 3,
                        kLoadSound = 2;

// The draw colour and alpha of an icon slot: highlighted when lit, else normal.
void setAssetIconFill(const objBuilderGlobal& b, bool lit);

// Where the draw event anchors the bar (and the asset menu), the brush menu
// and the layer bar, from the view as it is now.
struct BuilderPanelAnchors {
  double barX, barY, brushX, brushY, layerX, layerY;
};
BuilderPanelAnchors builderPanelAnchors(const objBuilderGlobal& b);

// The mouse is over the area with which a panel takes the mouse from the
// canvas (each panel's own test, from the anchors it is drawn at).
bool mouseOnFavoritesBar(const objBuilderGlobal& b);
bool mouseOnAssetBar(const objBuilderGlobal& b, double x, double y);
bool mouseOnAssetMenu(const objBuilderGlobal& b, double x, double y);
// Any of the panels that the draw event draws over the canvas after the
// placement cursor, in this frame: they clear the cursor's permission only
// for the next frame, and a click that reaches a panel in the same frame as
// the pointer must not also land on the canvas under it.
bool mouseOnBuilderPanels(const objBuilderGlobal& b);

// The quick bar of the usable favourites at the bottom centre of the view.
void builderDrawFavoritesBar();
// The bar anchored at (x, y): category icons and the save, load, settings and
// play buttons; also the asset menu's panel while it is slid in.
void builderDrawBar(double x, double y);
// The asset menu left of the bar anchored at (x, y): slide, canvas lock,
// palette, types, description and favourites, or the settings page while
// selectedCategory is 7.
void builderDrawAssetMenu(double x, double y);
// The asset menu's row of 14 favourite slots below its description box.
void builderDrawFavorites(double contentX, double panelY, double rowHeight, double slotStepX,
                          double slotStepY);
// The name and description of a palette record under the mouse, wrapped to width.
void drawAssetDescription(double x, double y, bool noAsset, double recordIndex, double categoryRecords,
                          double width);
// A press on a menu icon or a favourite has moved more than 24 pixels away.
bool isDraggingAsset();
// Ends the drag, empties a dragged favourite's slot and draws the dragged icon.
void builderHandleDraggingAssets();

}  // namespace morvick
