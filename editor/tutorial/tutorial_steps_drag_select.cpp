// Selecting several tiles with a dragged rectangle, then deleting or moving them.
#include "editor/tutorial/tutorial_steps.h"

namespace morvick::tutorial_steps {

void addDragSelectSteps(Steps& out) {
  out.push_back(firstSpeaker("tutorialDragSelectZidi1"));
  out.push_back(secondSpeaker("tutorialDragSelectSharp1"));
  out.push_back(secondSpeaker("tutorialDragSelectSharp2"));

  gm::Value dragSelect = task("tutorialNarratorDragSelect");
  dragSelect.setMember("useTextColors", true);
  setAction(dragSelect, "onStart", [](objTutorial& t) {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanMoveCamera = true;
    b.tutorialCanMultiSelect = true;
    b.tutorialCountTiles = true;
    b.tutorialMovedMultiAssets = false;
    t.startTileCount = t.tileCount;
  });
  setAction(dragSelect, "onEnd", [] {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanMoveCamera = false;
    b.tutorialCanMultiSelect = false;
    b.tutorialCountTiles = false;
    b.selectedMultiAssets = false;
    b.selectedObject = 0;
  });
  // Only tiles are counted: deleting a selection of other assets does not do.
  setTest(dragSelect, "checkCompletion", [](objTutorial& t) {
    if (gm::Value(t.tileCount) < gm::Value(t.startTileCount)) return true;
    return tutorialBuilder().tutorialMovedMultiAssets;
  });
  out.push_back(dragSelect);
}

}  // namespace morvick::tutorial_steps
