// The first play-test, which the tutorial refuses whatever the chunk holds,
// so that the next section can explain why.
#include "editor/tutorial/tutorial_steps.h"

namespace morvick::tutorial_steps {

void addPlayFailSteps(Steps& out, const Layout& l) {
  out.push_back(firstSpeaker("tutorialPlayFailZidi1"));

  gm::Value attempt = task("tutorialNarratorPlayFail");
  setAction(attempt, "onStart", [](objTutorial& t) {
    objBuilderGlobal& b = builder();
    b.hideBuilderBar = false;
    b.tutorialCanPlayChunk = true;
    b.tutorialForcePlayChunkFail = true;
    // An attempt made before this task does not count.
    t.clickedPlayChunk = false;
  });
  setAction(attempt, "onEnd", [](objTutorial&) {
    objBuilderGlobal& b = builder();
    b.tutorialCanPlayChunk = false;
    b.tutorialForcePlayChunkFail = false;
  });
  setTest(attempt, "checkCompletion",
          [](objTutorial& t) { return t.clickedPlayChunk && !builderMessageOpen(); });
  attempt.setMember("endUponCompletion", true);
  // The text box at the top keeps the play button in sight.
  attempt.setMember("atTop", true);
  setArrow(attempt, l.barWidth + 5, l.barButtonArrowY(3, 8), 180);
  setArrowUntilDoneOrMessage(attempt);
  out.push_back(attempt);
}

}  // namespace morvick::tutorial_steps
