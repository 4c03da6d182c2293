// What each step's start and end actions set on the builder, and nothing else.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editor/builder/chunk_resize.h"
#include "editor/catalogue/themes.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_steps_test_support.h"

namespace morvick {
namespace {

// Every builder variable a step may set, read and written as a number.
struct Tracked {
  // Also the key in every State map, so the rows of the test must spell it the same way.
  const char* name;
  // Exactly one of the two member pointers is set in each entry. The bool entries leave number
  // null, and the two double entries pass nullptr here. read and write look at flag first and
  // follow number only when flag is null.
  bool objBuilderGlobal::*flag = nullptr;
  double objBuilderGlobal::*number = nullptr;
};

// read and write walk this same list, so whatever is written before an action is also read back
// after it. A builder variable that is not listed is outside the comparison, so a new gate needs
// an entry here as well as in the rows.
const std::vector<Tracked>& tracked() {
  using B = objBuilderGlobal;
  static const std::vector<Tracked> all = {
      {"tutorialCanMoveCamera", &B::tutorialCanMoveCamera},
      {"tutorialCanPlace", &B::tutorialCanPlace},
      {"tutorialCanShiftDraw", &B::tutorialCanShiftDraw},
      {"tutorialCanDelete", &B::tutorialCanDelete},
      {"tutorialCanMultiSelect", &B::tutorialCanMultiSelect},
      {"tutorialMovedMultiAssets", &B::tutorialMovedMultiAssets},
      {"tutorialCanUseBrush", &B::tutorialCanUseBrush},
      {"tutorialCanCopyPaste", &B::tutorialCanCopyPaste},
      {"tutorialCanPlaceEnemy", &B::tutorialCanPlaceEnemy},
      {"tutorialCanPlaceEnemyOnlyShieldFace", &B::tutorialCanPlaceEnemyOnlyShieldFace},
      {"tutorialCanOpenEnemyMenu", &B::tutorialCanOpenEnemyMenu},
      {"tutorialCanSelectPlacedShieldFace", &B::tutorialCanSelectPlacedShieldFace},
      {"tutorialCanPlaceLevelObjectOnlyLava", &B::tutorialCanPlaceLevelObjectOnlyLava},
      {"tutorialCanOpenLevelObjectMenu", &B::tutorialCanOpenLevelObjectMenu},
      {"tutorialCanSelectPlacedLava", &B::tutorialCanSelectPlacedLava},
      {"tutorialCanOpenSettingsMenu", &B::tutorialCanOpenSettingsMenu},
      {"tutorialCannotUseSettingsMenu", &B::tutorialCannotUseSettingsMenu},
      {"tutorialCanNameChunk", &B::tutorialCanNameChunk},
      {"tutorialCanResizeChunk", &B::tutorialCanResizeChunk},
      {"tutorialCanSelectStartEnd", &B::tutorialCanSelectStartEnd},
      {"tutorialCanSelectIntendedDifficulty", &B::tutorialCanSelectIntendedDifficulty},
      {"tutorialCanPlayChunk", &B::tutorialCanPlayChunk},
      {"tutorialForcePlayChunkFail", &B::tutorialForcePlayChunkFail},
      {"tutorialCanSaveChunk", &B::tutorialCanSaveChunk},
      {"tutorialCountTiles", &B::tutorialCountTiles},
      {"tutorialCountAssets", &B::tutorialCountAssets},
      {"tutorialRegisterLastAsset", &B::tutorialRegisterLastAsset},
      {"hideBuilderBar", &B::hideBuilderBar},
      {"hideBrushMenu", &B::hideBrushMenu},
      {"hideLayerBar", &B::hideLayerBar},
      {"hideFavoritesBar", &B::hideFavoritesBar},
      {"hideStartEndAreas", &B::hideStartEndAreas},
      {"didShiftDraw", &B::didShiftDraw},
      {"didPaste", &B::didPaste},
      {"selectedMultiAssets", &B::selectedMultiAssets},
      {"movingObject", &B::movingObject},
      {"assetMenuOpen", &B::assetMenuOpen},
      {"selectedObject", nullptr, &B::selectedObject},
      {"chunkStartEndSelection", nullptr, &B::chunkStartEndSelection},
  };
  return all;
}

using State = std::map<std::string, double>;

// Flags become 1 or 0 so that bools and doubles fit in one map and can be compared with one
// operator. A set tutorialCanPlace and a selectedObject of 1 both read as 1.
State read(const objBuilderGlobal& b) {
  State s;
  for (const Tracked& v : tracked()) s[v.name] = v.flag ? (b.*v.flag ? 1 : 0) : b.*v.number;
  return s;
}

// Puts all tracked variables in one known state. Only 0 and 1 suit the flags: after a 2 every flag
// would read back as 1, and changes(state, 2) would report them all.
void write(objBuilderGlobal& b, double value) {
  for (const Tracked& v : tracked()) {
    if (v.flag) {
      b.*v.flag = value != 0;
    } else {
      b.*v.number = value;
    }
  }
}

// What an action changed, from a state of all `from`.
State changes(const State& after, double from) {
  // Keeps just the variables that differ from the starting value. After write(b, 1) and an action
  // that clears tutorialCanPlace, the result is {tutorialCanPlace: 0}. The exact comparison of
  // doubles holds because the values are plain assigned numbers, not computed ones.
  State out;
  for (const auto& [name, value] : after)
    if (value != from) out[name] = value;
  return out;
}

// Adds nothing to the fixture and only gives the suite its name.
class TutorialGates : public testsupport::TutorialStepsFixture {};

// Runs the start and the end of steps 0 to 99 twice each, once with the tracked variables all 0
// and once all 1, and compares the complete set of changes. An extra write therefore fails just as
// a missing one does, and a step without a row is expected to change nothing beyond the special
// cases listed in the loop. Step 63's end is the exception and is run by itself after the loop.
TEST_F(TutorialGates, EachStepsStartAndEndSetExactlyTheirGates) {
  struct Row {
    // The step's place in the whole script. Adding or removing a step moves all later ones, so the
    // rows after it and the index checks in the loop have to move with it.
    int index;
    State onStart;  // what its start sets, from all false (0)
    State onEnd;    // what its end sets, from all true (1)
  };
  // Start and end need not mirror each other. Step 16 frees the camera and has nothing to clear,
  // so the camera stays free until the end of step 18. Step 58 sets tutorialCannotUseSettingsMenu,
  // which is cleared only by the end of step 70. Step 65 clears a selection its start never set.
  const Row rows[] = {
      {16, {{"tutorialCanMoveCamera", 1}}, {}},
      {18,
       {{"tutorialCanMoveCamera", 1}, {"tutorialCanPlace", 1}, {"tutorialCountTiles", 1}},
       {{"tutorialCanMoveCamera", 0}, {"tutorialCanPlace", 0}, {"tutorialCountTiles", 0}}},
      {23,
       {{"tutorialCanMoveCamera", 1}, {"tutorialCanPlace", 1}, {"tutorialCanShiftDraw", 1}},
       {{"tutorialCanMoveCamera", 0}, {"tutorialCanPlace", 0}, {"tutorialCanShiftDraw", 0}}},
      {26,
       {{"tutorialCanMoveCamera", 1}, {"tutorialCanDelete", 1}, {"tutorialCountTiles", 1}},
       {{"tutorialCanMoveCamera", 0}, {"tutorialCanDelete", 0}, {"tutorialCountTiles", 0}}},
      {30,
       {{"tutorialCanMoveCamera", 1}, {"tutorialCanMultiSelect", 1}, {"tutorialCountTiles", 1}},
       {{"tutorialCanMoveCamera", 0},
        {"tutorialCanMultiSelect", 0},
        {"tutorialCountTiles", 0},
        {"selectedMultiAssets", 0},
        {"selectedObject", 0}}},
      {33,
       {{"tutorialCanMoveCamera", 1}, {"tutorialCanUseBrush", 1}, {"tutorialCountTiles", 1}},
       {{"tutorialCanMoveCamera", 0}, {"tutorialCanUseBrush", 0}, {"tutorialCountTiles", 0}}},
      {36,
       {{"tutorialCanMoveCamera", 1},
        {"tutorialCanMultiSelect", 1},
        {"tutorialCanCopyPaste", 1},
        {"tutorialCountTiles", 1}},
       {{"tutorialCanMoveCamera", 0},
        {"tutorialCanMultiSelect", 0},
        {"tutorialCanCopyPaste", 0},
        {"tutorialCountTiles", 0}}},
      {43,
       {{"tutorialCanMoveCamera", 1}, {"tutorialCanPlaceEnemy", 1}, {"tutorialCountAssets", 1}},
       {{"tutorialCanMoveCamera", 0}, {"tutorialCanPlaceEnemy", 0}, {"tutorialCountAssets", 0}}},
      {46,
       {{"tutorialCanMoveCamera", 1},
        {"tutorialCanPlaceEnemyOnlyShieldFace", 1},
        {"tutorialCanOpenEnemyMenu", 1},
        {"tutorialCountAssets", 1},
        {"tutorialRegisterLastAsset", 1}},
       {{"tutorialCanMoveCamera", 0},
        {"tutorialCanPlaceEnemyOnlyShieldFace", 0},
        {"tutorialCanOpenEnemyMenu", 0},
        {"tutorialCountAssets", 0},
        {"tutorialRegisterLastAsset", 0},
        {"selectedObject", 0},
        {"movingObject", 0}}},
      {50,
       {{"tutorialCanMoveCamera", 1}, {"tutorialCanSelectPlacedShieldFace", 1}},
       {{"tutorialCanMoveCamera", 0}, {"tutorialCanSelectPlacedShieldFace", 0}}},
      {53,
       {{"tutorialCanMoveCamera", 1},
        {"tutorialCanPlaceLevelObjectOnlyLava", 1},
        {"tutorialCanOpenLevelObjectMenu", 1},
        {"tutorialCanSelectPlacedLava", 1},
        {"tutorialCountAssets", 1},
        {"tutorialRegisterLastAsset", 1}},
       {{"tutorialCanMoveCamera", 0},
        {"tutorialCanPlaceLevelObjectOnlyLava", 0},
        {"tutorialCanOpenLevelObjectMenu", 0},
        {"tutorialCanSelectPlacedLava", 0},
        {"tutorialCountAssets", 0},
        {"tutorialRegisterLastAsset", 0}}},
      {58,
       {{"tutorialCanOpenSettingsMenu", 1}, {"tutorialCannotUseSettingsMenu", 1}},
       {{"tutorialCanOpenSettingsMenu", 0}}},
      {60, {{"tutorialCanNameChunk", 1}}, {{"tutorialCanNameChunk", 0}}},
      {62, {{"tutorialCanResizeChunk", 1}}, {{"tutorialCanResizeChunk", 0}}},
      {65,
       {{"tutorialCanSelectStartEnd", 1}},
       {{"tutorialCanSelectStartEnd", 0}, {"chunkStartEndSelection", 0}}},
      {70,
       {{"tutorialCanSelectIntendedDifficulty", 1}},
       {{"tutorialCanSelectIntendedDifficulty", 0}, {"tutorialCannotUseSettingsMenu", 0}}},
      {73,
       {{"tutorialCanPlayChunk", 1}, {"tutorialForcePlayChunkFail", 1}},
       {{"tutorialCanPlayChunk", 0}, {"tutorialForcePlayChunkFail", 0}}},
      {79,
       {{"tutorialCanMoveCamera", 1}, {"tutorialCanPlace", 1}, {"tutorialCanShiftDraw", 1}},
       {{"tutorialCanMoveCamera", 0}, {"tutorialCanPlace", 0}, {"tutorialCanShiftDraw", 0}}},
      {83, {{"tutorialCanPlayChunk", 1}}, {{"tutorialCanPlayChunk", 0}}},
      {89, {{"tutorialCanSaveChunk", 1}}, {{"tutorialCanSaveChunk", 0}}},
  };
  objTutorial& t = enterScript();
  chunkHeader.chunkWidth = chunkHeader.chunkHeight = 3;
  // Holds pointers into rows, which outlives the map. A step missing here is found as end() and
  // gets empty expectations.
  std::map<int, const Row*> byIndex;
  for (const Row& r : rows) byIndex[r.index] = &r;
  // The last step's start leaves the room: its own tests show it.
  for (int index = 0; index < 100; ++index) {
    SCOPED_TRACE("step " + std::to_string(index));
    const gm::Value s = at(t, index);
    // Having a completion check is what marks a task here, and it decides how the start is called
    // below: a task's start gets the tutorial's id, a spoken line's start gets no argument.
    const bool isTask = s.hasMember("checkCompletion");
    const auto row = byIndex.find(index);
    // Besides their gates: the shift-draw task clears didShiftDraw, the brush
    // task shows the brush bar, the copy task clears didPaste, the drag-select
    // task clears tutorialMovedMultiAssets; every task from the drill face on
    // but the destination task shows the builder bar; so does step 41;
    // step 71 closes the menu; step 76 shows the start and end areas.
    State expectedStart = row == byIndex.end() ? State{} : row->second->onStart;
    // These additions go into a copy of the row's start, so the row stays as written. All of them
    // are zeros, because each of these starts clears the variable.
    if (index == 23) expectedStart["didShiftDraw"] = 0;
    if (index == 30) expectedStart["tutorialMovedMultiAssets"] = 0;
    if (index == 33) expectedStart["hideBrushMenu"] = 0;
    if (index == 36) expectedStart["didPaste"] = 0;
    if (index == 41 || (isTask && index >= 46 && index != 50)) expectedStart["hideBuilderBar"] = 0;
    if (index == 71) expectedStart["assetMenuOpen"] = 0;
    if (index == 76) expectedStart["hideStartEndAreas"] = 0;
    // A value an action sets shows as a change from one of the two states
    // only; the start from all true sees only what it clears.
    State startFromFalse, startFromTrue;
    // Zeros can only show from the all-true state and ones only from the all-false state. For step
    // 23 this gives {tutorialCanMoveCamera, tutorialCanPlace, tutorialCanShiftDraw} at 1 in the
    // first map and {didShiftDraw: 0} in the second.
    for (const auto& [name, value] : expectedStart)
      (value == 0 ? startFromTrue : startFromFalse)[name] = value;
    // Everything is overwritten before each run, so nothing left by the previous step or the
    // previous run can pass for a change.
    write(*builder_, 0);
    if (s.hasMember("onStart")) {
      // The action runs with the tutorial as the current instance.
      gm::with(t, [&](gm::Instance&) { isTask ? s.member("onStart")(t.id()) : s.member("onStart")(); });
    }
    EXPECT_EQ(changes(read(*builder_), 0), startFromFalse) << "start, from all false";
    // The same start again from the opposite state, which reveals what it clears.
    write(*builder_, 1);
    if (s.hasMember("onStart")) {
      gm::with(t, [&](gm::Instance&) { isTask ? s.member("onStart")(t.id()) : s.member("onStart")(); });
    }
    EXPECT_EQ(changes(read(*builder_), 1), startFromTrue) << "start, from all true";

    // The ends, from all true: what they clear. None sets anything true.
    write(*builder_, 1);
    // Step 63 is left out because its end grows the chunk, and here it would run twice in the
    // middle of the loop. Unlike the starts, the ends get the tutorial's id whether or not the
    // step is a task.
    if (s.hasMember("onEnd") && index != 63) gm::with(t, [&](gm::Instance&) { s.member("onEnd")(t.id()); });
    EXPECT_EQ(changes(read(*builder_), 1), row == byIndex.end() ? State{} : row->second->onEnd) << "end";
    // From all zeros a cleared variable stays unchanged, so anything reported here would be a gate
    // that the end had switched on.
    write(*builder_, 0);
    if (s.hasMember("onEnd") && index != 63) gm::with(t, [&](gm::Instance&) { s.member("onEnd")(t.id()); });
    EXPECT_EQ(changes(read(*builder_), 0), State{}) << "end, from all false";
  }
  // The error line's end sets no gate either: it only grows the chunk.
  write(*builder_, 0);
  // Run once and after the loop, so that no other step's action meets the grown chunk.
  gm::with(t, [&](gm::Instance&) { at(t, 63).member("onEnd")(t.id()); });
  EXPECT_EQ(changes(read(*builder_), 0), State{});
}

}  // namespace
}  // namespace morvick
