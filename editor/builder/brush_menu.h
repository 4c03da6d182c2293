// The builder's brush menu and layer bar.
#pragma once

namespace morvick {

// Art and sounds of the brush menu and the layer bar (indexes of the editor's data).
inline constexpr double kBrushPanelSprite = 13;  // 0 advanced, 1 basic; origin at the bar/panel seam
inline constexpr double kBrushIconSprite = 14, kUndoIconSprite = 15, kCopyIconSprite = 16,
                        kPasteIconSprite = 17;
inline constexpr double kBrushKnobSprite = 18;
inline constexpr double kLayerBarSprite = 467, kLayerIconsSprite = 833;
// The open, refusal, close and click sounds are the asset bar's.
inline constexpr double kUndoSound = 33, kCopySound = 20, kPasteSound = 1, kSliderSound = 36;

class objBuilderGlobal;

// The mouse is over the brush bar or its panel's area (x, y as below).
bool mouseOnBrushMenu(const objBuilderGlobal& b, double x, double y);
// The mouse is over the layer bar (advanced mode only; x, y as below).
bool mouseOnLayerBar(const objBuilderGlobal& b, double x, double y);

// The brush menu whose bar has its right edge at x and its bottom edge at y:
// brush icon, undo, copy and paste, and the panel with size and density.
void builderDrawBrushMenu(double x, double y);
// The five layer switches of a bar whose top-right corner is (x, y), advanced mode only.
void builderDrawLayerBar(double x, double y);

}  // namespace morvick
