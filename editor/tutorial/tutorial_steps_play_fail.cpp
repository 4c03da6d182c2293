// The line that leads to the first play-test, then that play-test, which the
// tutorial refuses whatever the chunk holds, so that the next section can
// explain why.
#include "editor/tutorial/tutorial_shared.h"
#include "editor/tutorial/tutorial_steps.h"

namespace morvick::tutorial_steps {

using tutorial_shared::atMost;

void addPlayFailSteps(Steps& out, const Layout& l) {
  gm::Value lead = secondSpeaker("tutorialPlayFailSharp1");
  setAction(lead, "onStart", [] { tutorialBuilder().assetMenuOpen = false; });
  setArrow(lead, l.barWidth + 5, l.barButtonArrowY(3, 8), 180);
  // Once the bar has slid back.
  setTest(lead, "arrowCondition", [] { return atMost(tutorialBuilder().barXOffset, 0); });
  out.push_back(lead);
  out.push_back(firstSpeaker("tutorialPlayFailZidi1"));

  gm::Value attempt = task("tutorialNarratorPlayFail");
  setAction(attempt, "onStart", [](objTutorial& t) {
    objBuilderGlobal& b = tutorialBuilder();
    b.hideBuilderBar = false;
    b.tutorialCanPlayChunk = true;
    b.tutorialForcePlayChunkFail = true;
    // An attempt made before this task does not count.
    t.clickedPlayChunk = false;
  });
  setAction(attempt, "onEnd", [](objTutorial&) {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanPlayChunk = false;
    b.tutorialForcePlayChunkFail = false;
  });
  setBarButtonTask(attempt, &objTutorial::clickedPlayChunk, l.barWidth + 5, l.barButtonArrowY(3, 8));
  // The text box at the top keeps the play button in sight.
  attempt.setMember("atTop", true);
  out.push_back(attempt);
}

}  // namespace morvick::tutorial_steps
