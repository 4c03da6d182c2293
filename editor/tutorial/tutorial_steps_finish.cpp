// The closing lines, and the wordless last step whose start leaves for the
// menu room.
#include <span>

#include "editor/tutorial/tutorial_steps.h"
#include "platform/gamemaker/runtime.h"

namespace morvick::tutorial_steps {

// Each line is appended in the order it is spoken, and the wordless step has to stay at the very
// end, since its start leaves the room and nothing after it would be reached.
void addFinishSteps(Steps& out) {
  out.push_back(secondSpeaker("tutorialFinishSharp1"));
  out.push_back(secondSpeaker("tutorialFinishSharp2"));
  out.push_back(firstSpeaker("tutorialFinishZidi1"));
  out.push_back(firstSpeaker("tutorialFinishZidi2"));
  out.push_back(secondSpeaker("tutorialFinishSharp3"));
  out.push_back(secondSpeaker("tutorialFinishSharp4"));
  out.push_back(secondSpeaker("tutorialFinishSharp5"));
  out.push_back(firstSpeaker("tutorialFinishZidi3"));
  out.push_back(secondSpeaker("tutorialFinishSharp6"));
  out.push_back(secondSpeaker("tutorialFinishSharp7"));

  gm::Value last = dialog("", kSecondSpeaker, true);
  // In GameMaker room_goto only schedules the change, so the method still returns and the running
  // event finishes before the room is left.
  last.setMember("onStart", gm::Value::method(last, [](gm::Value&, std::span<gm::Value>) {
                   gm::room_goto(1);
                   return gm::Value();
                 }));
  out.push_back(last);
}

}  // namespace morvick::tutorial_steps
