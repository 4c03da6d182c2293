// The chunk's intended difficulty, after which the settings panel is free
// again; then the line that leads to the first play.
#include "editor/catalogue/themes.h"
#include "editor/tutorial/tutorial_shared.h"
#include "editor/tutorial/tutorial_steps.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick::tutorial_steps {

using tutorial_shared::atMost;
using tutorial_shared::sameNumber;

namespace {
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
    objBuilderGlobal& b = builder();
    b.hideBuilderBar = false;
    b.tutorialCanSelectIntendedDifficulty = true;
  });
  setAction(choose, "onEnd", [] {
    objBuilderGlobal& b = builder();
    b.tutorialCanSelectIntendedDifficulty = false;
    b.tutorialCannotUseSettingsMenu = false;
  });
  // Anything but normal.
  setTest(choose, "checkCompletion", [] { return !sameNumber(difficulty, 1); });
  setArrow(choose, kDifficultyX, difficultyY, 180);
  setArrowWhileOpen(choose);
  out.push_back(choose);

  const double playY =
      l.firstButtonY() + (gm::sprite_get_height(4) + 20) * 3 + gm::round(gm::sprite_get_height(8) / 2);
  gm::Value playFail = secondSpeaker("tutorialPlayFailSharp1");
  playFail.setMember("onStart", gm::Value::method(playFail, [](gm::Value&, std::span<gm::Value>) {
                       builder().assetMenuOpen = false;
                       return gm::Value();
                     }));
  setArrow(playFail, l.barWidth + 5, playY, 180);
  // Once the bar has slid back.
  setTest(playFail, "arrowCondition", [] { return atMost(builder().barXOffset, 0); });
  out.push_back(playFail);
}

}  // namespace morvick::tutorial_steps
