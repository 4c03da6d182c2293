// Moving the chunk's start or end to another row.
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/themes.h"
#include "editor/tutorial/tutorial_steps.h"

namespace morvick::tutorial_steps {
namespace {

constexpr double kSelectorsX = 313;

// The settings panel's y as the builder bar stands now.
double liveBaseY() {
  Layout now;
  now.viewHeight = builderView.builderViewHeight;
  now.barYOffset = tutorialBuilder().barYOffset;
  return now.baseY();
}

gm::Value startEndRows() {
  return gm::Value::array({builderSession.startChunkVer, builderSession.endChunkVer});
}

}  // namespace

void addStartAndEndSteps(Steps& out, const Layout& l, objTutorial& t) {
  gm::Value intro = secondSpeaker("tutorialStartEndSharp1");
  setArrow(intro, kSelectorsX, l.baseY() + 299 + 11, 180);
  setArrowAlways(intro);
  out.push_back(intro);

  gm::Value move = task("tutorialNarratorStartEnd");
  setAction(move, "onStart", [](objTutorial& t) {
    objBuilderGlobal& b = tutorialBuilder();
    b.hideBuilderBar = false;
    b.tutorialCanSelectStartEnd = true;
    t.startChunkStartEndPoints = startEndRows();
  });
  setAction(move, "onEnd", [] {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanSelectStartEnd = false;
    b.chunkStartEndSelection = 0;
  });
  // A row moved; a column alone does not count.
  setTest(move, "checkCompletion",
          [](objTutorial& t) { return !gm::array_equals(t.startChunkStartEndPoints, startEndRows()); });
  move.setMember("arrow", true);
  move.setMember("arrowsUseFunctions", true);
  const double id = t.id();
  // At the selectors, at the grid's left edge (start chosen), at its right edge (end chosen).
  move.setMember(
      "arrowX",
      gm::Value::array({positionOf(id, [] { return kSelectorsX; }), positionOf(id, [] { return 25.0; }),
                        positionOf(id, [] { return 31 + chunkHeader.chunkWidth * 17 + 5; })}));
  move.setMember("arrowY", gm::Value::array({positionOf(id, [] { return liveBaseY() + 299 + 11; }),
                                             positionOf(id, [] { return liveBaseY() + 178 + 16; }),
                                             positionOf(id, [] { return liveBaseY() + 178 + 16; })}));
  move.setMember("arrowAngle", gm::Value::array({180, 0, 180}));
  setIndexWhileOpen(move, [] { return tutorialBuilder().chunkStartEndSelection; });
  out.push_back(move);
}

}  // namespace morvick::tutorial_steps
