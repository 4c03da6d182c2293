// The chunk's intended difficulty, after which the settings panel is free
// again.
#include "editor/catalogue/themes.h"
#include "editor/tutorial/tutorial_shared.h"
#include "editor/tutorial/tutorial_steps.h"

namespace morvick::tutorial_steps {

using tutorial_shared::sameNumber;

namespace {
// The opening line and the task both place their arrow at this x and at the y worked out from
// baseY(), so the arrow stays put from one to the other while its height follows the layout.
constexpr double kDifficultyX = 324;
}  // namespace

void addDifficultySteps(Steps& out, const Layout& l) {
  const double difficultyY = l.baseY() + 409 + 16;

  gm::Value intro = secondSpeaker("tutorialDifficultySharp1");
  setArrow(intro, kDifficultyX, difficultyY, 180);
  setArrowAlways(intro);
  out.push_back(intro);
  out.push_back(secondSpeaker("tutorialDifficultySharp2"));
  out.push_back(firstSpeaker("tutorialDifficultyZidi1"));
  out.push_back(secondSpeaker("tutorialDifficultySharp3"));

  gm::Value choose = task("tutorialNarratorDifficulty");
  setAction(choose, "onStart", [] {
    objBuilderGlobal& b = tutorialBuilder();
    b.hideBuilderBar = false;
    b.tutorialCanSelectIntendedDifficulty = true;
  });
  // Besides closing its own gate, this end lifts the lock on the settings panel. The lock spans
  // several steps: the task that opens the panel sets tutorialCannotUseSettingsMenu at its start
  // and leaves it set at its end, so without this line the panel would stay locked after the
  // tutorial has moved on.
  setAction(choose, "onEnd", [] {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanSelectIntendedDifficulty = false;
    b.tutorialCannotUseSettingsMenu = false;
  });
  // Anything but normal.
  setTest(choose, "checkCompletion", [] { return !sameNumber(chunkHeader.difficulty, 1); });
  setArrow(choose, kDifficultyX, difficultyY, 180);
  setArrowWhileOpen(choose);
  out.push_back(choose);
}

}  // namespace morvick::tutorial_steps
