// The builder room's object: it holds the builder's working state, sets it
// up when the room starts and runs the builder's frame and its alarms.
#pragma once

#include <string>

#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"

namespace morvick {

class objBuilderGlobal : public gm::Object<objBuilderGlobal> {
 public:
  void create() override;
  void cleanUp() override;
  void gameEnd() override;
  void alarm(int index) override;
  void step() override;
  void draw() override;
  void drawEnd() override;

  // Colours of the bars, menus, windows and marks (R + 256 G + 65536 B).
  static constexpr double assetMenuBGCol = 2693400;
  static constexpr double assetMenuBGAlpha = 178.0 / 255;
  static constexpr double errorCol = 3947747;
  static constexpr double errorColDark = 1513380;
  static constexpr double grayColLight = 12171705;
  static constexpr double grayCol = 8224125;
  static constexpr double grayColDark = 3289650;
  static constexpr double selectedTextCol = 4504306;
  static constexpr double buttonCol = 11294022;
  static constexpr double buttonOutlineCol = 7945265;
  static constexpr double greenCol = 1616152;

  // The asset bar and its icons (pixels).
  static constexpr double assetIconWidth = 48;
  double assetIconHeight = 48;
  static constexpr double assetIconCol = 10055969;
  static constexpr double assetIconAlpha = 200.0 / 255;
  static constexpr double assetIconSelectedCol = 2151899;
  static constexpr double assetIconSelectedColDark = 1349822;
  static constexpr double assetIconSelectedColDarker = 877435;
  static constexpr double assetIconSelectedAlpha = 160.0 / 255;
  double barWidth = 100;
  static constexpr double barHeight = 600;
  double barXOffset = 0;
  double barYOffset = 0;
  static constexpr double barTopIconYOffset = 49;
  double barSpaceBetweenIcons = 68;
  bool canClickBarIcon = true;
  bool mouseOnBar = false;

  // The asset menu and dragging an asset from it to a favourites slot.
  bool assetMenuOpen = false;
  bool prevAssetMenuOpen = false;
  double prevCategorySelection = 0;  // the category to go back to from the settings page
  double assetMenuPage = 0;
  bool releasedMouseInAssetMenu = false;
  bool draggingAsset = false;
  double draggingAssetOrigX = 0, draggingAssetOrigY = 0;
  double draggingAssetCategory = 0, draggingAssetCategorySelection = 0;
  double draggingAssetType = -4;
  double draggingAssetFavoriteSlot = -4;
  bool hideBuilderBar = false;
  bool assetMenuPrevCanUseEditor = false;

  // The chunk settings page's text fields and size panel.
  std::string prevKeyboardString;
  double backspaceTimer = 0;
  bool clickedLevelName = false;
  bool drawMenuVerticalLine = true;
  double menuVerticalLineTimer = 0;
  double chunkStartEndSelection = 0;
  double selectedChunkWidth = 0, selectedChunkHeight = 0;
  bool clickedPhaseName = false;

  // The brush menu and the layer bar.
  double brushSize = 1;     // 1 to 10 cells
  double brushDensity = 1;  // 0.1 to 1, the share of free slots a pass fills
  bool brushEnabled = true;
  // [left, right, top, bottom] in pixels of the last brush pass; -1000 each for none.
  gm::Value prevBrushBorders = gm::Value::array({-1000, -1000, -1000, -1000});
  bool brushMenuOpen = false;
  double brushMenuXOffset = 0;
  static constexpr double brushBarWidth = 87, brushBarHeight = 312;
  double brushBarYOffset = 0;
  static constexpr double brushIconYOffset = 241;
  static constexpr double brushMenuIconVerDist = 75;
  bool draggingBrushSizeSlider = false, draggingBrushDensitySlider = false;
  bool brushMenuPrevCanUseEditor = false;
  bool hideBrushMenu = false;
  bool mouseOnBrushMenu = false, mouseOnUndoIcon = false, mouseOnCopyIcon = false;
  bool hideLayerBar = false;

  // Paste, the favourites bar and dragging the view with the middle button.
  bool didPaste = false;
  bool hideFavoritesBar = false;
  double movingScreenDragX = 0, movingScreenDragY = 0;
  double movingScreenDragViewX = 0, movingScreenDragViewY = 0;
  double movingScreenStartViewX = 0, movingScreenStartViewY = 0;

  // The placement cursor and hover.
  bool canDrawSelectedAsset = true;  // cleared for the frame by handlers that take the mouse
  double selectedType = -4;          // -1 a random type per placement, 0 and up the chosen type
  double drawSelectedAssetDespiteControlKeyTimer = 0;
  // This frame's placement preview in chunk pixels; -2000 each when none was drawn.
  double selectedAssetLeft = -2000, selectedAssetRight = -2000;
  double selectedAssetTop = -2000, selectedAssetBottom = -2000;
  double hoverAssetID = -4;
  double hoverAssetTimer = 0;
  static constexpr double hoverAssetCheckFrequency = 5;

  // Selection and multi-selection.
  double selectedObject = 0;  // a placed object is selected (selectedObjectID)
  double selectedObjectID = -4;
  double prevSelectedObjectID = -4;
  bool canSelectAsset = false;
  bool multiSelecting = false;
  double multiSelectStartXRaw = 0, multiSelectStartYRaw = 0;
  double multiSelectStartX = 0, multiSelectStartY = 0;
  double multiSelectPrevRectWidth = 0, multiSelectPrevRectHeight = 0;
  bool selectedMultiAssets = false;
  bool selectedMultiAssetsThroughDuplication = false;
  double multiSelectAssetList = -1;
  double multiSelectAssetOrigCoords = -1;
  double multiSelectBorderLeft = 1000000, multiSelectBorderRight = -1000000;
  double multiSelectBorderTop = 1000000, multiSelectBorderBottom = -1000000;

  // Shift drawing, moving and tiles.
  bool shiftDrawing = false;
  double shiftDrawingStartXRaw = 0, shiftDrawingStartYRaw = 0;
  double shiftDrawingStartX = 0, shiftDrawingStartY = 0;
  bool didShiftDraw = false;
  bool movingObject = false;
  double movingObjectID = -4;
  double movingObjectOrigX = -4, movingObjectOrigY = -4;
  double movingObjectXOffset = -4, movingObjectYOffset = -4;
  bool placingTiles = false;  // a press-drag placing gesture holds the left button
  double positionsToAutotileQueue = -1;
  bool hideStartEndAreas = false;

  // The object options window and the handles.
  double objectOptionsWindowWidth = 0, objectOptionsWindowHeight = 0;
  double initSwitchImage = 1;
  double switchImage = 0;
  double draggingHorStretchDir = 0, draggingVerStretchDir = 0;
  double draggingDiagonalStretchDirHor = 0, draggingDiagonalStretchDirVer = 0;
  bool selectingAnchorPoint = false;
  double anchorPointID = -4;
  double anchorX = 0, anchorY = 0;
  bool canClickAnchor = true;
  double draggingObjectOptionsSliderIndex = -4;
  bool drawingPath = false;
  double drawingPathID = -4;  // the object whose path circle started the drag
  bool mouseOnPathCircle = false;
  bool draggingPeak = false;
  double draggingPeakID = -4;

  // Option values remembered for the next placements; -4 for none.
  gm::Value altDefault = -4, alwaysSpawnDefault = -4, horDirectionDefault = -4, verDirectionDefault = -4;
  gm::Value speedDefault = -4, rotationSpeedDefault = -4, durationDefault = -4, waitTimeDefault = -4;
  gm::Value frequencyDefault = -4, timeOffsetDefault = -4, fourDirectionsDefault = -4;
  gm::Value eightDirectionsDefault = -4, numberDefault = -4, clockwiseDefault = -4, peakDefault = -4;
  gm::Value distanceDefault = -4;

  // Undo, saving, the play-test, backups and the resave-all pass.
  double undoPlacedAssetsList = -1;   // undo actions of the placing gesture in progress
  double undoDeletedAssetsList = -1;  // undo actions of the deleting gesture in progress
  bool playLevelAfterSaving = false;
  bool communicating = false;
  double communicatingTimeoutTimer = 0;
  double backupStartTime = 0;  // ms, the start of the running backup period
  std::string backupLocation;
  std::string resaveTempFileName, resaveBaseFolder, resaveFileName;

  // The tutorial's gates: each lets one action through while it keeps
  // canUseEditor false.
  bool tutorialCanMoveCamera = false;
  bool tutorialCanPlace = false;
  bool tutorialCanPlaceEnemy = false;
  bool tutorialCanPlaceEnemyOnlyShieldFace = false;
  bool tutorialCanPlaceLevelObjectOnlyLava = false;
  bool tutorialCanDelete = false;
  bool tutorialCountTiles = false;
  bool tutorialCountAssets = false;
  bool tutorialCanShiftDraw = false;
  bool tutorialCanMultiSelect = false;
  bool tutorialCanUseBrush = false;
  bool tutorialCanCopyPaste = false;
  bool tutorialCanOpenEnemyMenu = false;
  bool tutorialCanOpenLevelObjectMenu = false;
  bool tutorialCanOpenSettingsMenu = false;
  bool tutorialRegisterLastAsset = false;
  bool tutorialCanSelectPlacedShieldFace = false;
  bool tutorialCanSelectPlacedLava = false;
  bool tutorialCannotUseSettingsMenu = false;
  bool tutorialCanNameChunk = false;
  bool tutorialCanResizeChunk = false;
  bool tutorialCanSelectStartEnd = false;
  bool tutorialCanSelectIntendedDifficulty = false;
  bool tutorialCanPlayChunk = false;
  bool tutorialForcePlayChunkFail = false;
  bool tutorialCanSaveChunk = false;
  bool tutorialMovedMultiAssets = false;

  // Batch thumbnails and music.
  double serverThumbnailTimer = 0;
  std::string serverThumbnailFileName;
  bool transitionedMedley = false;
};

// Which code the builder answers to. Steps that only the builder's own events
// run (its drawing, its per-frame checks) ask for ownCode, so that another
// instance reaching them while the builder is in the room finds no builder.
enum class BuilderReach { room, ownCode };

// The builder object of the room, or nullptr outside the builder room; with
// BuilderReach::ownCode, also nullptr while another instance's code runs. The
// room holds at most one builder, so while its own code runs both answer alike.
objBuilderGlobal* builder(BuilderReach reach = BuilderReach::room);

}  // namespace morvick
