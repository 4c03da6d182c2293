// The real play-test, then the two lines spoken only when the game did not
// load the chunk.
#include <span>

#include "editor/tutorial/tutorial_steps.h"

namespace morvick::tutorial_steps {

void addPlaySteps(Steps& out, const Layout& l) {
  out.push_back(secondSpeaker("tutorialPlaySharp1"));
  out.push_back(firstSpeaker("tutorialPlayZidi1"));
  out.push_back(secondSpeaker("tutorialPlaySharp2"));

  gm::Value play = task("tutorialNarratorPlay");
  setAction(play, "onStart", [](objTutorial& t) {
    objBuilderGlobal& b = tutorialBuilder();
    b.hideBuilderBar = false;
    b.tutorialCanPlayChunk = true;
    t.clickedPlayChunk = false;
  });
  // A chunk the game loaded skips the could-not-play lines; the engine reads
  // the amount after this.
  play.setMember("onEnd", gm::Value::method(play, [](gm::Value& self, std::span<gm::Value> args) {
                   const objTutorial& t = tutorialOf(args);
                   tutorialBuilder().tutorialCanPlayChunk = false;
                   if (t.playSuccessful) self.setMember("forwardPhases", 3);
                   return gm::Value();
                 }));
  // Done once the attempt is over: its last message (the game's answer or the
  // refusal) has been dismissed.
  setBarButtonTask(play, &objTutorial::clickedPlayChunk, l.barWidth + 5, l.barButtonArrowY(3, 8));
  play.setMember("atTop", true);
  play.setMember("forwardPhases", 1);
  out.push_back(play);

  out.push_back(secondSpeaker("tutorialCouldNotPlaySharp1"));
  out.push_back(secondSpeaker("tutorialCouldNotPlaySharp2"));
}

}  // namespace morvick::tutorial_steps
