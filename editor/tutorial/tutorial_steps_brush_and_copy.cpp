// Placing with the brush, then copying and pasting a selection.
#include "editor/builder/copy_paste.h"
#include "editor/tutorial/tutorial_shared.h"
#include "editor/tutorial/tutorial_steps.h"
#include "platform/gamemaker/ds.h"

namespace morvick::tutorial_steps {

using tutorial_shared::atMost;
using tutorial_shared::sameNumber;

// Adds two tasks, each after two lines of dialog. Both are completed by a grown tile count, and
// each takes its own start count, so tiles from the first don't count for the second.
void addBrushAndCopySteps(Steps& out, const Layout& l) {
  // 5 pixels left of a brush bar that ends at the view's right edge: 1280 - 80 - 5 = 1195.
  const double x = l.viewWidth - l.brushBarWidth - 5;
  const double y = l.brushIconY();

  out.push_back(firstSpeaker("tutorialBrushZidi1"));
  out.push_back(secondSpeaker("tutorialBrushSharp1"));

  gm::Value brush = task("tutorialNarratorBrush");
  setAction(brush, "onStart", [](objTutorial& t) {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanMoveCamera = true;
    // From here on the brush bar stays shown.
    b.hideBrushMenu = false;
    b.tutorialCountTiles = true;
    b.tutorialCanUseBrush = true;
    // Taken at the start so that only tiles added during this task complete it.
    t.startTileCount = t.tileCount;
  });
  setAction(brush, "onEnd", [] {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanMoveCamera = false;
    b.tutorialCountTiles = false;
    b.tutorialCanUseBrush = false;
  });
  setTest(brush, "checkCompletion", countGrew(&objTutorial::tileCount, &objTutorial::startTileCount));
  brush.setMember("atTop", true);
  setArrow(brush, x, y, 0);
  // At the brush icon while the menu is shut and the brush still at its smallest.
  setTest(brush, "arrowCondition", [] {
    const objBuilderGlobal& b = tutorialBuilder();
    // Both comparisons are the runtime's tolerant ones, so a tiny remainder in the sliding offset
    // doesn't keep the arrow hidden.
    return atMost(b.brushMenuXOffset, 0) && sameNumber(b.brushSize, 1);
  });
  out.push_back(brush);

  out.push_back(secondSpeaker("tutorialCopySharp1"));
  out.push_back(firstSpeaker("tutorialCopyZidi1"));

  gm::Value copy = task("tutorialNarratorCopy");
  setAction(copy, "onStart", [](objTutorial& t) {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanMoveCamera = true;
    b.tutorialCanMultiSelect = true;
    b.tutorialCanCopyPaste = true;
    // Cleared because a paste made earlier would otherwise hide the arrows from the start.
    b.didPaste = false;
    b.tutorialCountTiles = true;
    t.startTileCount = t.tileCount;
  });
  setAction(copy, "onEnd", [] {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanMoveCamera = false;
    b.tutorialCountTiles = false;
    b.tutorialCanMultiSelect = false;
    b.tutorialCanCopyPaste = false;
  });
  // The growing count completes the task, not didPaste, which only steers the arrow.
  setTest(copy, "checkCompletion", countGrew(&objTutorial::tileCount, &objTutorial::startTileCount));
  copy.setMember("atTop", true);
  copy.setMember("arrow", true);
  copy.setMember("arrowX", gm::Value::array({x, x}));
  // Entry 0 is the copy icon and entry 1 the paste icon, one step higher: with y 900 and a
  // distance of 60 they lie at 780 and 720.
  copy.setMember("arrowY",
                 gm::Value::array({y - 2 * l.brushMenuIconVerDist, y - 3 * l.brushMenuIconVerDist}));
  copy.setMember("arrowAngle", gm::Value::array({0, 0}));
  // No arrow without a selection or once pasted; the copy icon first, then paste.
  setIndex(copy, "arrowCondition", [] {
    const objBuilderGlobal& b = tutorialBuilder();
    // The returns are all written as doubles because a lambda without a stated return type needs
    // them to agree.
    if (!b.selectedMultiAssets || b.didPaste) return -1.0;
    return gm::ds_list_empty(builderSession.copiedAssetList) ? 0.0 : 1.0;
  });
  out.push_back(copy);
}

}  // namespace morvick::tutorial_steps
