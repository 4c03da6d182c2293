// The builder room's object: it sets up the chunk's working state when the
// room starts and runs the builder's handlers every step.
#pragma once

#include <string>

#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"

namespace morvick {

class objBuilderGlobal : public gm::Object<objBuilderGlobal> {
 public:
  void create() override;
  void step() override;
  void cleanUp() override;

  // Editing state.
  bool movingObject = false;          // placed assets are being dragged
  bool selectingAnchorPoint = false;  // an anchor point is being chosen
  double selectedObject = 0;          // one placed object is selected (selectedObjectID)
  double selectedObjectID = -4;
  bool selectedMultiAssets = false;  // a multi-selection exists
  bool multiSelecting = false;       // a selection rectangle is being dragged
  // The tutorial lets these through while canUseEditor is false.
  bool tutorialCanCopyPaste = false;
  bool tutorialCanMoveCamera = false;
  bool tutorialForcePlayChunkFail = false;
  // The placement preview, drawn while either holds.
  bool canDrawSelectedAsset = true;
  double drawSelectedAssetDespiteControlKeyTimer = 0;
  bool brushEnabled = true;
  bool brushMenuOpen = false;
  double brushSize = 1;
  double selectedType = -4;  // -1 a random type per placement, 0 and up the chosen type
  bool transitionedMedley = false;
  bool playLevelAfterSaving = false;

  // Panning with the middle button (see builderMoveScreen).
  double movingScreenDragX = 0, movingScreenDragY = 0;
  double movingScreenDragViewX = 0, movingScreenDragViewY = 0;
  double movingScreenStartViewX = 0, movingScreenStartViewY = 0;

  // The asset menu and its chunk settings page.
  bool assetMenuOpen = false;
  double prevCategorySelection = 0;
  bool clickedLevelName = false, clickedPhaseName = false;
  std::string prevKeyboardString;
  double backspaceTimer = 0, menuVerticalLineTimer = 0;
  bool drawMenuVerticalLine = false;

  // The object options window.
  double objectOptionsWindowWidth = 32, objectOptionsWindowHeight = 32;
  double draggingHorStretchDir = 0, draggingDiagonalStretchDirHor = 0, draggingDiagonalStretchDirVer = 0;
  double initSwitchImage = 1;
  double draggingObjectOptionsSliderIndex = -4;
  // Option values remembered for the next placements; -4 for none.
  double horDirectionDefault = -4, altDefault = -4;
};

}  // namespace morvick
