// The tutorial: its object drives the builder through the tutorial's steps.
//
// A step is a struct of named members, each optional unless its kind needs
// it; a step with "checkCompletion" is a player task, any other a dialog.
// Its methods are bound to the step itself; those that take an argument get
// the controller's instance id.
#pragma once

#include <functional>
#include <string_view>

#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"

namespace morvick {

class objTutorial : public gm::Object<objTutorial> {
 public:
  void create() override;
  void beginStep() override;
  void alarm(int index) override;
  void step() override;
  void draw() override;
  void roomEnd() override;
  void cleanUp() override;

  // The current step asks the user to do something in the builder.
  bool tutorialIsPlayerTask() const;
  // Leaves the current step for the one its forwardPhases names (1 when it
  // has none), or for the one amount places on. An advance that would leave
  // the list is ignored.
  void forwardPhase(const gm::Value& amount = {});
  void tutorialHandleDialog();
  void tutorialHandlePlayerTask();
  // The speaker's portrait of a dialog step.
  void tutorialDrawDialog();
  // The checkmark of a task, sliding in once it is done; a click on it ends the task.
  void tutorialDrawPlayerTask();

  // The step at index phase (undefined when there is none).
  gm::Value currentStep() const;
  // The frame on which the current step's start actions run.
  bool stepBegins() const { return phase != prevPhase; }

  gm::Value soundAlarmTiles;  // {horCount, verCount}
  gm::Value phases;           // the steps, in order
  double phase = 0;
  double prevPhase = -1;        // phase at the end of the step event two frames back
  double prevPhaseHelper = -1;  // phase at the end of the last step event
  double timer = 0;
  double currentTextLength = 0;
  double textPadding = 10;
  double dialogBoxHeight = 150;
  gm::Value currentCharacterSprites;  // {left, right}, -4 for none
  gm::Value characterSpriteXOffset;
  gm::Value characterSpriteYOffset;
  bool completedTask = false;
  double checkmarkXOffset = 0;
  bool onCheckMark = false;
  double arrowOffset = 0;
  static constexpr double arrowOffsetMax = 10;
  static constexpr double arrowOffsetIncreaseSpeed = 0.5;
  bool arrowOffsetIncrease = true;
  double timerBeforeEnemyPlaced = 0;
  bool registerTimerBeforeEnemyPlaced = false;
  double clearChunkAlpha = 0;
  bool clearChunkAlphaIncrease = true;
  static constexpr double placementHintAlphaIncreaseAmountStart = 0.005;
  static constexpr double placementHintAlphaIncreaseAmount = 0.0025;
  static constexpr double placementHintAlphaMin = 0.25;
  static constexpr double placementHintAlphaMax = 0.45;
  double placementHintAlpha = 0;
  bool placementHintAlphaIncrease = true;
  bool placementHintAlphaIncreaseJustStarted = true;
  double prevGridEnabled = 0;
  gm::Value oldCameraPos;
  double startTileCount = 0;
  double tileCount = 0;  // tiles placed less tiles deleted while a step counts them
  double startAssetCount = 0;
  double assetCount = 0;
  double lastAssetID = -4;
  gm::Value startChunkSize;
  gm::Value startChunkStartEndPoints;
  bool clickedPlayChunk = false;
  bool playSuccessful = false;
  bool clickedSaveChunk = false;
  double oldGridEnabled = 0;
  double oldMode = 0;
};

// The step has the member and it is true.
bool tutorialStepFlag(const gm::Value& step, std::string_view member);

// The tutorial's 101 steps as its script makes them when the controller is
// created, from the introduction to the last step, which goes back to the
// menu room.
gm::Value tutorialScriptPhases(objTutorial& tutorial);
// What the controller's creation calls for its steps; tests give their own.
inline std::function<gm::Value(objTutorial&)> tutorialPhaseSource = tutorialScriptPhases;

// Sets the tutorial going: theme 1, phase 0, the builder room anew.
void startTutorial();

// Gives the builder its links to the tutorial object.
void linkTutorialToBuilder();

}  // namespace morvick
