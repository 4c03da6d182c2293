// Placing the drill face from the enemy menu, which the sound-alarm task skips into.
#include "editor/catalogue/catalogue.h"
#include "editor/tutorial/tutorial_shared.h"
#include "editor/tutorial/tutorial_steps.h"
#include "platform/gamemaker/sprite.h"

namespace morvick::tutorial_steps {

using tutorial_shared::atLeast;
using tutorial_shared::atMost;
using tutorial_shared::sameNumber;

// Gives the index into the two-element arrow arrays that setMenuArrows fills: 1 once the bar has
// slid out by the whole offset of sprite 1, 0 while it is fully in and the wanted entry is not the
// selected one, and -1 for no arrow. The -1 covers a bar in mid-slide as well as a closed bar with
// the right entry in hand. For the drill face that entry is 10 of category 2.
double menuArrow(double category, double entry) {
  const objBuilderGlobal& b = tutorialBuilder();
  if (atLeast(b.barXOffset, gm::sprite_get_xoffset(1))) return 1;
  if (atMost(b.barXOffset, 0) &&
      (!sameNumber(assetCatalogue.selectedCategory, category) ||
       !sameNumber(assetCatalogue.categorySelection.at(static_cast<std::size_t>(category)).asReal(), entry)))
    return 0;
  return -1;
}

void setMenuArrows(gm::Value& step, const Layout& l, int barIcon, int column, double category, double entry) {
  step.setMember("arrow", true);
  // The three arrays run in parallel: element 0 is the arrow at the bar's icon, element 1 the one
  // at the entry inside the menu.
  step.setMember("arrowX", gm::Value::array({l.barWidth + 5, l.assetEntryX(column)}));
  step.setMember("arrowY", gm::Value::array({l.barIconY(barIcon), l.baseY() + l.assetIconHeight + 71}));
  step.setMember("arrowAngle", gm::Value::array({180, 90}));
  // Captured by value, because the step calls this long after setMenuArrows has returned.
  setIndex(step, "arrowCondition", [category, entry] { return menuArrow(category, entry); });
}

void addDrillFaceSteps(Steps& out, const Layout& l) {
  gm::Value unseen = dialog("You should not be able to see this!", kFirstSpeaker, false);
  unseen.setMember("forwardPhases", -1);
  out.push_back(unseen);

  out.push_back(secondSpeaker("tutorialDrillFaceSharp1"));

  gm::Value drill = task("tutorialNarratorPlaceDrillFace");
  setAction(drill, "onStart", [](objTutorial& t) {
    objBuilderGlobal& b = tutorialBuilder();
    b.hideBuilderBar = false;
    b.tutorialCanMoveCamera = true;
    b.tutorialCanPlaceEnemyOnlyShieldFace = true;
    b.tutorialCanOpenEnemyMenu = true;
    b.tutorialCountAssets = true;
    b.tutorialRegisterLastAsset = true;
    // The baseline for checkCompletion, taken at the start so that assets placed in earlier steps
    // do not count.
    t.startAssetCount = t.assetCount;
    t.registerTimerBeforeEnemyPlaced = true;
    t.timerBeforeEnemyPlaced = 0;
  });
  // The end also drops the selection and the moving state, which the start never touched: both can
  // be left over from placing the drill face.
  setAction(drill, "onEnd", [](objTutorial& t) {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanMoveCamera = false;
    b.tutorialCanPlaceEnemyOnlyShieldFace = false;
    b.tutorialCanOpenEnemyMenu = false;
    b.tutorialCountAssets = false;
    b.tutorialRegisterLastAsset = false;
    b.selectedObject = 0;
    b.movingObject = false;
    t.registerTimerBeforeEnemyPlaced = false;
  });
  setTest(drill, "checkCompletion", countGrew(&objTutorial::assetCount, &objTutorial::startAssetCount));
  drill.setMember("endUponCompletion", true);
  // The enemies' icon, then the drill face, the third of the enemy row.
  setMenuArrows(drill, l, 1, 2, 2, 10);
  out.push_back(drill);
}

}  // namespace morvick::tutorial_steps
