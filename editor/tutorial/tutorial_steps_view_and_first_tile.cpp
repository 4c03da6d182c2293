// Moving the view, then placing the first tiles.
#include "editor/builder/builder_view.h"
#include "editor/tutorial/tutorial_shared.h"
#include "editor/tutorial/tutorial_steps.h"
#include "platform/gamemaker/maths.h"

namespace morvick::tutorial_steps {

using tutorial_shared::atLeast;

// Appends three steps in playing order: the camera task, a line from the second speaker, then the
// tile task. The gates opened in an onStart must be closed by an onEnd, or they outlast the
// tutorial step.
void addViewAndFirstTileSteps(Steps& out) {
  gm::Value moveView = task("tutorialNarratorMoveScreen");
  setAction(moveView, "onStart", [](objTutorial& t) {
    tutorialBuilder().tutorialCanMoveCamera = true;
    t.oldCameraPos = gm::Value::array({builderView.viewX, builderView.viewY});
  });
  // Panning stays open into the tile task, which closes it.
  setAction(moveView, "onEnd", [] {});
  // Measures straight from the position saved in onStart, not along the path: 24 across and 24
  // down gives about 33.9 and passes, while panning out and back gives 0.
  setTest(moveView, "checkCompletion", [](objTutorial& t) {
    return atLeast(
        gm::point_distance(t.oldCameraPos.at(std::size_t{0}).asReal(),
                           t.oldCameraPos.at(std::size_t{1}).asReal(), builderView.viewX, builderView.viewY),
        32);
  });
  out.push_back(moveView);

  out.push_back(secondSpeaker("tutorialPlaceTilesSharp1"));

  gm::Value placeTiles = task("tutorialNarratorPlaceTiles");
  setAction(placeTiles, "onStart", [] {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanMoveCamera = true;
    b.tutorialCanPlace = true;
    b.tutorialCountTiles = true;
  });
  setAction(placeTiles, "onEnd", [] {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanMoveCamera = false;
    b.tutorialCanPlace = false;
    b.tutorialCountTiles = false;
  });
  // Both limits must be met, so 30 tiles placed by timer 200 still wait for 300.
  setTest(placeTiles, "checkCompletion",
          [](objTutorial& t) { return atLeast(t.timer, 300) && atLeast(t.tileCount, 30); });
  placeTiles.setMember("endUponCompletion", true);
  out.push_back(placeTiles);
}

}  // namespace morvick::tutorial_steps
