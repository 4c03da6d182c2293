// Placing lava from the level-object menu.
#include "editor/tutorial/tutorial_steps.h"

namespace morvick::tutorial_steps {

// Opens what the lava task needs in onStart, shuts it in onEnd, and tells completion from a count
// taken in between.
void addLavaSteps(Steps& out, const Layout& l) {
  out.push_back(secondSpeaker("tutorialLavaSharp1"));
  out.push_back(secondSpeaker("tutorialLavaSharp2"));

  gm::Value lava = task("tutorialNarratorPlaceLava");
  setAction(lava, "onStart", [](objTutorial& t) {
    objBuilderGlobal& b = tutorialBuilder();
    b.hideBuilderBar = false;
    b.tutorialCanMoveCamera = true;
    b.tutorialCanPlaceLevelObjectOnlyLava = true;
    b.tutorialCanSelectPlacedLava = true;
    b.tutorialCanOpenLevelObjectMenu = true;
    b.tutorialCountAssets = true;
    b.tutorialRegisterLastAsset = true;
    // Objects counted earlier must not finish the task, so growth is measured from here: starting
    // at 6, the test passes at 7.
    t.startAssetCount = t.assetCount;
  });
  // Undoes the gates onStart opened, so the next step starts without them; hideBuilderBar is left
  // as it is, which keeps the bar in view.
  setAction(lava, "onEnd", [] {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanMoveCamera = false;
    b.tutorialCanPlaceLevelObjectOnlyLava = false;
    b.tutorialCanSelectPlacedLava = false;
    b.tutorialCanOpenLevelObjectMenu = false;
    b.tutorialCountAssets = false;
    b.tutorialRegisterLastAsset = false;
  });
  setTest(lava, "checkCompletion", countGrew(&objTutorial::assetCount, &objTutorial::startAssetCount));
  // The level objects' icon, then the lava, the sixth of their row.
  setMenuArrows(lava, l, 2, 5, 3, 16);
  out.push_back(lava);
}

}  // namespace morvick::tutorial_steps
