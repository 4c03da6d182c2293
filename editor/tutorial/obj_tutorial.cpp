/*
 * Runs the tutorial on top of the builder, which reaches it through the callbacks that
 * linkTutorialToBuilder installs; they create the object and report clicks, counts and play
 * results into its fields. phases holds the scripted steps and phase the index of the current one.
 * Each game step goes to the player-task or the dialog handler, and forwardPhase makes the
 * bounds-checked move to another step. create saves editor settings, roomEnd puts them back, and
 * cleanUp takes the steps apart.
 */
#include "editor/tutorial/obj_tutorial.h"

#include <string>
#include <utility>

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/text/text_fitting.h"
#include "editor/text/translations.h"
#include "editor/tutorial/tutorial_shared.h"
#include "editor/tutorial/tutorial_steps.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/strings.h"

namespace morvick {
namespace {

using namespace tutorial_shared;

constexpr double kStartSound = 0;

// Moves the offset up and down between 0 and arrowOffsetMax. An overshoot is set back to the limit
// before the direction flips, so the bounds hold whatever the speed.
void bobArrow(objTutorial& t) {
  if (t.arrowOffsetIncrease) {
    t.arrowOffset += t.arrowOffsetIncreaseSpeed;
    if (atLeast(t.arrowOffset, t.arrowOffsetMax)) {
      t.arrowOffset = t.arrowOffsetMax;
      t.arrowOffsetIncrease = false;
    }
  } else {
    t.arrowOffset -= t.arrowOffsetIncreaseSpeed;
    if (atMost(t.arrowOffset, 0)) {
      t.arrowOffset = 0;
      t.arrowOffsetIncrease = true;
    }
  }
}

// The first rise has its own speed. Reaching the maximum clears
// placementHintAlphaIncreaseJustStarted, which is not set again here, so later rises use the
// regular amount.
void pulsePlacementHint(objTutorial& t) {
  if (t.placementHintAlphaIncrease) {
    t.placementHintAlpha += t.placementHintAlphaIncreaseJustStarted ? t.placementHintAlphaIncreaseAmountStart
                                                                    : t.placementHintAlphaIncreaseAmount;
    if (atLeast(t.placementHintAlpha, t.placementHintAlphaMax)) {
      t.placementHintAlpha = t.placementHintAlphaMax;
      t.placementHintAlphaIncrease = false;
      t.placementHintAlphaIncreaseJustStarted = false;
    }
  } else {
    t.placementHintAlpha -= t.placementHintAlphaIncreaseAmount;
    if (atMost(t.placementHintAlpha, t.placementHintAlphaMin)) {
      t.placementHintAlpha = t.placementHintAlphaMin;
      t.placementHintAlphaIncrease = true;
    }
  }
}

// Where an advance from the current step would lead.
double advanceTarget(const objTutorial& t, const gm::Value& amount) {
  // An explicit amount wins over the step's forwardPhases, and 1 is the default. At phase 4 with
  // forwardPhases 2, an undefined amount leads to 6 and an amount of -1 to 3.
  if (!amount.isUndefined()) return t.phase + amount.asReal();
  const gm::Value s = t.currentStep();
  return t.phase + (s.hasMember("forwardPhases") ? s.member("forwardPhases").asReal() : 1);
}

bool insideList(const objTutorial& t, double index) {
  return t.phases.isArray() && index >= 0 && index < static_cast<double>(t.phases.arrayLength());
}

}  // namespace

bool tutorialStepFlag(const gm::Value& step, std::string_view member) {
  return step.hasMember(member) && step.member(member).truthy();
}

// The wrapped text replaces the step's own text, so a method given as text is gone after one call.
// The padding comes off both sides: with the 10 that create sets, the width passed on is 20 less
// than the view's. fontBig stays the current font afterwards.
void tutorial_shared::wrapStepText(const objTutorial& t, gm::Value& step, bool textMayBeAMethod) {
  gm::draw_set_font(textState.fontBig);
  const gm::Value given = step.member("text");
  const std::string raw = gm::string(textMayBeAMethod && given.isMethod() ? given() : given);
  step.setMember("text", getTextAuto(raw, builderView.builderViewWidth - 2 * t.textPadding,
                                     tutorialStepFlag(step, "useTextColors")));
}

gm::Value objTutorial::currentStep() const {
  if (!insideList(*this, phase)) return {};
  return phases.at(phase);
}

void objTutorial::create() {
  alarm_set(0, 1);
  soundAlarmTiles = gm::Value::newStruct();
  soundAlarmTiles.setMember("horCount", 15);
  soundAlarmTiles.setMember("verCount", 10);
  phases = tutorialPhaseSource(*this);
  phase = 0;
  prevPhase = -1;
  prevPhaseHelper = -1;
  timer = 0;
  currentTextLength = 0;
  textPadding = 10;
  dialogBoxHeight = 150;
  currentCharacterSprites = gm::Value::newStruct();
  currentCharacterSprites.setMember("left", -4);
  currentCharacterSprites.setMember("right", -4);
  characterSpriteXOffset = gm::Value::array({-150, 100});
  characterSpriteYOffset = gm::Value::array({300, 300});
  prevGridEnabled = editorSettings.gridEnabled;
  oldCameraPos = gm::Value::array({0, 0});
  startChunkSize = gm::Value::array({0, 0});
  startChunkStartEndPoints = gm::Value::array({0, 0});
  gm::with<objBuilderGlobal>([](objBuilderGlobal& b) {
    b.hideBuilderBar = true;
    b.hideBrushMenu = true;
    b.hideLayerBar = true;
    b.hideFavoritesBar = true;
    b.hideStartEndAreas = true;
  });
  oldGridEnabled = editorSettings.gridEnabled;
  // Saved before the next line overwrites it, since roomEnd restores from this copy.
  oldMode = editorSettings.advancedMode;
  editorSettings.advancedMode = 0;
}

// GameMaker runs the Begin Step events of all instances before the Step events, so the builder's
// Step already sees the changed flag. onCheckMark is cleared at once, so one click does this once.
void objTutorial::beginStep() {
  // The click that ends a task on its checkmark must not reach the builder too.
  if (onCheckMark) {
    gm::with<objBuilderGlobal>([](objBuilderGlobal& b) { b.canDrawSelectedAsset = false; });
    onCheckMark = false;
  }
}

void objTutorial::alarm(int index) {
  if (index != 0) return;
  playSFX(kStartSound);
  playSFX(kTypingSound, true);
}

void objTutorial::step() {
  if (tutorialIsPlayerTask())
    tutorialHandlePlayerTask();
  else
    tutorialHandleDialog();
  // prevPhase trails by one extra step so that the handlers can see a change. If one moves phase
  // from 0 to 1, prevPhase ends that step at 0, still differs from phase during the next handler
  // call, and becomes 1 only after it. Copying phase straight into prevPhase would hide the
  // change.
  prevPhase = prevPhaseHelper;
  prevPhaseHelper = phase;
  const gm::Value s = currentStep();
  if (tutorialStepFlag(s, "arrow")) bobArrow(*this);
  if (s.hasMember("showPlacementHintCondition") && s.member("showPlacementHintCondition")(id()).truthy())
    pulsePlacementHint(*this);
}

void objTutorial::roomEnd() {
  editorSettings.advancedMode = oldMode;
  editorSettings.gridEnabled = oldGridEnabled;
}

void objTutorial::cleanUp() {
  if (!phases.isArray()) return;
  for (std::size_t i = 0, n = phases.arrayLength(); i < n; ++i) {
    // A step's methods are bound to the step: emptying it first breaks that
    // circle, so the step and its methods really go.
    gm::Value s = phases.at(i);
    for (const std::string& name : s.memberNames()) s.removeMember(name);
    phases.setAt(i, gm::Value());
  }
}

bool objTutorial::tutorialIsPlayerTask() const { return currentStep().hasMember("checkCompletion"); }

// On a last step without forwardPhases, a call with an undefined amount aims one past the end, so
// it returns before onEnd runs or any state changes.
void objTutorial::forwardPhase(const gm::Value& amount) {
  // Leaving the list would leave the tutorial without a step to run.
  if (!insideList(*this, advanceTarget(*this, amount))) return;
  currentTextLength = 0;
  checkmarkXOffset = 0;
  const gm::Value s = currentStep();
  if (s.hasMember("onEnd")) s.member("onEnd")(id());
  gm::with<objBuilderGlobal>([](objBuilderGlobal& b) {
    if (gm::listFromHandle(b.multiSelectAssetList)) gm::ds_list_clear(b.multiSelectAssetList);
    if (gm::listFromHandle(b.multiSelectAssetOrigCoords)) gm::ds_list_clear(b.multiSelectAssetOrigCoords);
    b.selectedObject = 0;
    b.selectedMultiAssets = false;
    b.selectedMultiAssetsThroughDuplication = false;
  });
  // onEnd may have changed forwardPhases; one that now leads out of the list
  // leaves the tutorial where it is.
  const double next = advanceTarget(*this, amount);
  if (!insideList(*this, next)) return;
  phase = next;
  // Tested after phase has changed, so the typing sound starts for a dialog just entered, not for
  // a task.
  if (!tutorialIsPlayerTask()) playSFX(kTypingSound, true);
}

// The order of these calls is the order of the steps, and phases are plain indices: a
// forwardPhases above 1 counts over whatever follows it. Adding or removing a step inside such a
// stretch changes where the jump lands.
gm::Value tutorialScriptPhases(objTutorial& t) {
  using namespace tutorial_steps;
  const Layout layout = readLayout();
  Steps steps;
  addIntroductionSteps(steps);
  addViewAndFirstTileSteps(steps);
  addShiftDrawAndDeleteSteps(steps);
  addDragSelectSteps(steps);
  addBrushAndCopySteps(steps, layout);
  addBuilderBarSteps(steps, layout);
  addSoundAlarmSteps(steps, layout);
  addDrillFaceSteps(steps, layout);
  addDestinationSteps(steps, t);
  addLavaSteps(steps, layout);
  addSettingsAndChunkNameSteps(steps, layout);
  addChunkSizeSteps(steps, layout);
  addStartAndEndSteps(steps, layout, t);
  addDifficultySteps(steps, layout);
  addPlayFailSteps(steps, layout);
  addGreenZoneSteps(steps, t);
  addPlaySteps(steps, layout);
  addSaveSteps(steps, layout);
  addFinishSteps(steps);
  return gm::Value::array(std::move(steps));
}

void startTutorial() {
  builderSession.tutorial = true;
  themeCatalogue.selectedTheme = 1;
  themeCatalogue.selectedPhase = 0;
  // In GameMaker a room change waits for the end of the current event, so the menu stack below is
  // still cleared before it.
  gm::room_goto(2);
  if (gm::stackFromHandle(mainMenuState.menuPhaseStack)) gm::ds_stack_clear(mainMenuState.menuPhaseStack);
}

// The reporting callbacks go through with, which in GameMaker runs nothing when the object has no
// instance, so the builder can report without first asking whether a tutorial exists.
void linkTutorialToBuilder() {
  BuilderLinks& l = builderLinks;
  l.createTutorial = [](double depth) { gm::instance_create_depth<objTutorial>(0, 0, depth); };
  l.startTutorial = startTutorial;
  l.tutorialExists = [] { return gm::instance_exists<objTutorial>(); };
  l.tutorialClickedPlayChunk = [] {
    gm::with<objTutorial>([](objTutorial& t) { t.clickedPlayChunk = true; });
  };
  l.tutorialClickedSaveChunk = [] {
    gm::with<objTutorial>([](objTutorial& t) { t.clickedSaveChunk = true; });
  };
  l.tutorialCountAsset = [] { gm::with<objTutorial>([](objTutorial& t) { t.assetCount += 1; }); };
  l.tutorialUncountAsset = [] { gm::with<objTutorial>([](objTutorial& t) { t.assetCount -= 1; }); };
  l.tutorialCountTiles = [](double change) {
    gm::with<objTutorial>([&](objTutorial& t) { t.tileCount += change; });
  };
  l.tutorialRegisterLastAsset = [](double id) {
    gm::with<objTutorial>([id](objTutorial& t) { t.lastAssetID = id; });
  };
  l.tutorialPlaySuccessful = [](bool successful) {
    gm::with<objTutorial>([successful](objTutorial& t) { t.playSuccessful = successful; });
  };
}

}  // namespace morvick
