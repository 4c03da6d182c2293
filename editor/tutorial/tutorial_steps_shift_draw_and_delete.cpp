// Drawing with shift held, then deleting tiles.
#include "editor/tutorial/tutorial_shared.h"
#include "editor/tutorial/tutorial_steps.h"

namespace morvick::tutorial_steps {

using tutorial_shared::atLeast;
using tutorial_shared::atMost;

// Appends the lines and the two tasks that teach drawing with shift and deleting tiles, in the
// order they are played. Each task's start action opens the builder gates it needs and resets what
// its completion test reads; its end action closes the same gates, so that the lines between tasks
// leave the builder locked.
void addShiftDrawAndDeleteSteps(Steps& out) {
  out.push_back(secondSpeaker("tutorialShiftDrawSharp1"));
  out.push_back(firstSpeaker("tutorialShiftDrawZidi1"));
  out.push_back(secondSpeaker("tutorialShiftDrawSharp2"));
  gm::Value colours = secondSpeaker("tutorialShiftDrawSharp3");
  colours.setMember("useTextColors", true);
  out.push_back(colours);

  gm::Value shiftDraw = task("tutorialNarratorShiftDraw");
  setAction(shiftDraw, "onStart", [] {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanMoveCamera = true;
    b.tutorialCanPlace = true;
    b.tutorialCanShiftDraw = true;
    // Cleared so that a shift draw made earlier cannot finish the task.
    b.didShiftDraw = false;
  });
  setAction(shiftDraw, "onEnd", [] {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanMoveCamera = false;
    b.tutorialCanPlace = false;
    b.tutorialCanShiftDraw = false;
  });
  setTest(shiftDraw, "checkCompletion", [] { return tutorialBuilder().didShiftDraw; });
  out.push_back(shiftDraw);

  out.push_back(secondSpeaker("tutorialDeleteTilesSharp1"));
  out.push_back(firstSpeaker("tutorialDeleteTilesZidi1"));

  gm::Value deleteTiles = task("tutorialNarratorDeleteTiles");
  setAction(deleteTiles, "onStart", [](objTutorial& t) {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanMoveCamera = true;
    b.tutorialCanDelete = true;
    b.tutorialCountTiles = true;
    // The baseline for the completion test, which measures tiles lost since this moment.
    t.startTileCount = t.tileCount;
  });
  setAction(deleteTiles, "onEnd", [] {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanMoveCamera = false;
    b.tutorialCanDelete = false;
    b.tutorialCountTiles = false;
  });
  // 25 deleted tiles are always enough; 16 once the task has run 300 frames.
  setTest(deleteTiles, "checkCompletion", [](objTutorial& t) {
    // Starting from 40 tiles, 15 or fewer end the task at any time; from frame 300 on, 24 are few
    // enough, but 25 are not.
    return (atLeast(t.timer, 300) && gm::Value(t.tileCount) < gm::Value(t.startTileCount - 15)) ||
           atMost(t.tileCount, t.startTileCount - 25);
  });
  deleteTiles.setMember("endUponCompletion", true);
  out.push_back(deleteTiles);
}

}  // namespace morvick::tutorial_steps
