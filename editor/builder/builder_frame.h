// The builder's frame: the handlers that the builder object's step and draw
// events (and its autotiling alarm) run, in their order. The events call every handler through this
// table, so that the order is kept in one place.
#pragma once

namespace morvick {

struct BuilderFrame {
  // The step, in this order (the batch mode runs only the first).
  void (*serverGenerateThumbnails)();
  void (*builderHandleShortcuts)();
  void (*builderMoveScreen)();
  void (*builderZoom)();
  void (*builderHandleHoverAsset)();
  void (*builderHandleDeleteAssets)();
  void (*builderHandleMoveAssets)();
  void (*builderHandleSelectAssetAtMouse)();
  void (*handleCommunicationResponse)();
  void (*builderHandleBackups)();
  void (*handleMusicMedleyMode)();
  // The draw, in this order; the bars and menus get their anchors.
  void (*builderDrawResizedSurface)();
  void (*builderDrawGrid)();
  void (*builderDrawPlacedObjects)();
  void (*builderDrawStartEnd)();
  void (*builderHandleMultiSelect)();
  void (*builderHandleShiftDrawing)();
  void (*builderHandleSelectedObject)();
  void (*builderHandleAnchorPoint)();
  void (*builderDrawSelectedAsset)();
  void (*builderDrawFavoritesBar)();
  void (*builderDrawBar)(double x, double y);
  void (*builderDrawAssetMenu)(double x, double y);
  void (*builderDrawBrushMenu)(double x, double y);
  void (*builderDrawLayerBar)(double x, double y);
  void (*builderHandleDraggingAssets)();
  // Alarm 1, for each queued cell, oldest first.
  void (*autotileTile)(double x, double y, double category, double categorySelection, bool flag);
  void (*retileSurroundingTiles)(double x, double y, double category, double categorySelection);
};

// The builder's own handlers.
BuilderFrame builderFrameHandlers();
inline BuilderFrame builderFrame = builderFrameHandlers();

}  // namespace morvick
