// Saving the chunk under the name the user gave it: the one task that opens
// the save button.
#include "editor/tutorial/tutorial_steps.h"

namespace morvick::tutorial_steps {

void addSaveSteps(Steps& out, const Layout& l) {
  const double saveY = l.barButtonArrowY(0, 8);
  out.push_back(secondSpeaker("tutorialSaveSharp1"));
  out.push_back(firstSpeaker("tutorialSaveZidi1"));

  gm::Value point = secondSpeaker("tutorialSaveSharp2");
  setArrow(point, l.barWidth + 5, saveY, 180);
  setArrowAlways(point);
  out.push_back(point);

  gm::Value save = task("tutorialNarratorSave");
  setAction(save, "onStart", [](objTutorial& t) {
    objBuilderGlobal& b = tutorialBuilder();
    b.hideBuilderBar = false;
    b.tutorialCanSaveChunk = true;
    t.clickedSaveChunk = false;
  });
  setAction(save, "onEnd", [](objTutorial&) { tutorialBuilder().tutorialCanSaveChunk = false; });
  // The save's message closes once the file is written.
  setBarButtonTask(save, &objTutorial::clickedSaveChunk, l.barWidth + 5, saveY);
  out.push_back(save);
}

}  // namespace morvick::tutorial_steps
