// Placing a sound alarm (an enemy) next to the block the builder bar steps built.
#include "editor/catalogue/catalogue.h"
#include "editor/tutorial/tutorial_shared.h"
#include "editor/tutorial/tutorial_steps.h"

namespace morvick::tutorial_steps {
namespace {

using tutorial_shared::atLeast;
using tutorial_shared::sameNumber;

constexpr double kEnemyCategory = 2;

// Hints on a row two tiles above the block and one on its bottom edge, then on
// a column left of it and one on its right edge, written by place so that a
// second start rewrites them.
void fillHints(gm::Value& step, const objTutorial& t) {
  gm::Value hints = step.member("placementHintPositions");
  const Block b = soundAlarmBlock(t);
  std::size_t i = 0;
  for (double x = b.x1; x < b.x2; x += assetCatalogue.tileWidth) {
    hints.setAt(i++, gm::Value::array({x, b.y1 - 2 * assetCatalogue.tileHeight}));
    hints.setAt(i++, gm::Value::array({x, b.y2}));
  }
  for (double y = b.y1; y < b.y2; y += assetCatalogue.tileHeight) {
    hints.setAt(i++, gm::Value::array({b.x1 - assetCatalogue.tileWidth, y}));
    hints.setAt(i++, gm::Value::array({b.x2, y}));
  }
  step.setMember("placementHintPositions", hints);
}

}  // namespace

void addSoundAlarmSteps(Steps& out, const Layout& l) {
  gm::Value alarm = task("tutorialNarratorPlaceSoundAlarm");
  alarm.setMember("onStart", gm::Value::method(alarm, [](gm::Value& self, std::span<gm::Value> args) {
                    objTutorial& t = tutorialOf(args);
                    withBuilder([](objBuilderGlobal& b) {
                      b.tutorialCanMoveCamera = true;
                      b.tutorialCanPlaceEnemy = true;
                      b.tutorialCountAssets = true;
                    });
                    t.startAssetCount = t.assetCount;
                    t.registerTimerBeforeEnemyPlaced = true;
                    t.timerBeforeEnemyPlaced = 0;
                    fillHints(self, t);
                    return gm::Value();
                  }));
  setAction(alarm, "onEnd", [](objTutorial& t) {
    withBuilder([](objBuilderGlobal& b) {
      b.tutorialCanMoveCamera = false;
      b.tutorialCanPlaceEnemy = false;
      b.tutorialCountAssets = false;
    });
    t.registerTimerBeforeEnemyPlaced = false;
  });
  setTest(alarm, "checkCompletion", countGrew(&objTutorial::assetCount, &objTutorial::startAssetCount));
  // A sixth object moves on without the checkmark.
  setTest(alarm, "checkCompletionForce",
          [](objTutorial& t) { return gm::Value(t.assetCount) > gm::Value(t.startAssetCount + 5); });
  setArrow(alarm, l.barWidth + 5, l.barIconY(1), 180);
  setTest(alarm, "arrowCondition",
          [] { return !sameNumber(assetCatalogue.selectedCategory, kEnemyCategory); });
  alarm.setMember("placementHintPositions", gm::Value::array());
  setTest(alarm, "showPlacementHintCondition",
          [](objTutorial& t) { return atLeast(t.timerBeforeEnemyPlaced, 240); });
  // The next step is not in the flow: every way out of this task skips it.
  alarm.setMember("forwardPhases", 2);
  out.push_back(alarm);
}

}  // namespace morvick::tutorial_steps
