// A player task: the user does something in the builder, the step tests it.
#include <string>

#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound.h"
#include "editor/common/number_helpers.h"
#include "editor/common/settings_values.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_shared.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"

namespace morvick {
namespace {

using namespace tutorial_shared;

constexpr double kDoneSound = 23;
constexpr double kEnemyCategory = 2;

}  // namespace

// Runs the task's frame in order: begin, completion test, forced end, conditional end, enemy
// counter.
void objTutorial::tutorialHandlePlayerTask() {
  // The step of this frame, even once a test below has moved on.
  gm::Value s = currentStep();
  timer += 1;
  if (stepBegins()) {
    wrapStepText(*this, s, false);
    arrowOffset = 0;
    arrowOffsetIncrease = true;
    // An instruction shows whole at once.
    currentTextLength = gm::string_length(gm::string(s.member("text")));
    completedTask = false;
    checkmarkXOffset = 0;
    // The increment above comes first, so the task's first frame ends at 0 and not 1.
    timer = 0;
    placementHintAlpha = 0;
    placementHintAlphaIncrease = true;
    placementHintAlphaIncreaseJustStarted = true;
    // The grid is set on begin frames alone, so a later change by the user stays.
    editorSettings.gridEnabled = prevGridEnabled;
    s.member("onStart")(id());
  }
  if (s.member("checkCompletion")(id()).truthy()) {
    if (tutorialStepFlag(s, "endUponCompletion")) {
      forwardPhase();
    } else {
      // completedTask still holds the last frame's answer here, so the sound plays on the change
      // to done and not on each done frame.
      if (!completedTask) playSFX(kDoneSound);
      completedTask = true;
      checkmarkXOffset = ease(checkmarkXOffset, gm::sprite_get_width(kCheckmarkSprite) + 5, 0.2, 3);
    }
  } else {
    completedTask = false;
    checkmarkXOffset = ease(checkmarkXOffset, 0, 0.2, 3);
  }
  if (s.hasMember("checkCompletionForce") && s.member("checkCompletionForce")(id()).truthy()) forwardPhase();
  // The 1 moves a single step on; the call without an argument goes by the step's own
  // forwardPhases.
  if (s.hasMember("nextPhaseCondition") && s.member("nextPhaseCondition")(id()).truthy()) forwardPhase(1);
  // While the switch is off the counter keeps its value; it is neither raised nor cleared.
  if (registerTimerBeforeEnemyPlaced) {
    if (sameNumber(assetCatalogue.selectedCategory, kEnemyCategory) && atMost(assetCount, startAssetCount))
      timerBeforeEnemyPlaced += 1;
    else
      timerBeforeEnemyPlaced = 0;
  }
}

}  // namespace morvick
