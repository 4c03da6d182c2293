// Placing lava from the level-object menu.
#include "editor/tutorial/tutorial_steps.h"

namespace morvick::tutorial_steps {

void addLavaSteps(Steps& out, const Layout& l) {
  out.push_back(secondSpeaker("tutorialLavaSharp1"));
  out.push_back(secondSpeaker("tutorialLavaSharp2"));

  gm::Value lava = task("tutorialNarratorPlaceLava");
  setAction(lava, "onStart", [](objTutorial& t) {
    objBuilderGlobal& b = builder();
    b.hideBuilderBar = false;
    b.tutorialCanMoveCamera = true;
    b.tutorialCanPlaceLevelObjectOnlyLava = true;
    b.tutorialCanSelectPlacedLava = true;
    b.tutorialCanOpenLevelObjectMenu = true;
    b.tutorialCountAssets = true;
    b.tutorialRegisterLastAsset = true;
    t.startAssetCount = t.assetCount;
  });
  setAction(lava, "onEnd", [] {
    objBuilderGlobal& b = builder();
    b.tutorialCanMoveCamera = false;
    b.tutorialCanPlaceLevelObjectOnlyLava = false;
    b.tutorialCanSelectPlacedLava = false;
    b.tutorialCanOpenLevelObjectMenu = false;
    b.tutorialCountAssets = false;
    b.tutorialRegisterLastAsset = false;
  });
  setTest(lava, "checkCompletion",
          [](objTutorial& t) { return gm::Value(t.assetCount) > gm::Value(t.startAssetCount); });
  lava.setMember("arrow", true);
  lava.setMember("arrowX", gm::Value::array({l.barWidth + 5, l.assetEntryX(5)}));
  lava.setMember("arrowY", gm::Value::array({l.barIconY(2), l.baseY() + l.assetIconHeight + 71}));
  lava.setMember("arrowAngle", gm::Value::array({180, 90}));
  setIndex(lava, "arrowCondition", [] { return menuArrow(3, 16); });
  out.push_back(lava);
}

}  // namespace morvick::tutorial_steps
