// The green zones: the floor cells under the start and end areas that must
// hold tiles before the chunk can be played. The task's arrow leads to the
// start side's floor first, then to the end side's, from the edge or corner
// of the view when the floor is off screen.
#include <span>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/start_end_points.h"
#include "editor/catalogue/catalogue.h"
#include "editor/tutorial/tutorial_shared.h"
#include "editor/tutorial/tutorial_steps.h"
#include "platform/gamemaker/maths.h"

namespace morvick::tutorial_steps {
namespace {

using tutorial_shared::atLeast;
using tutorial_shared::atMost;

// In view pixels and never multiplied by the zoom, so an arrow on an edge stands 5 pixels in at
// any zoom.
constexpr double kInset = 5;

// Strict beyond the tolerance: values that atMost or atLeast takes as equal are neither greater
// nor less. A floor at 200 in a view ending at 200.000005 counts as on the edge, not inside.
bool greater(double a, double b) { return !atMost(a, b); }
bool less(double a, double b) { return !atLeast(a, b); }

// The floor row's middle under the area in that section row, in room pixels.
double floorRowY(double sectionRow) {
  // With sections 24 tiles high, tiles of 16 and zoom 1, section row 1 gives 384 + 80 + 112 + 8 =
  // 584. The half tile is rounded separately from the rest, so 2.5 adds 2.
  const double z = builderView.builderViewZoom;
  return getYInBuilderSurface(sectionRow * builderSession.sectionHeight * assetCatalogue.tileHeight) +
         (builderSession.sectionHeight / 4 - 1) * assetCatalogue.tileHeight * z +
         (builderSession.sectionHeight / 4 + 1) * assetCatalogue.tileHeight * z +
         gm::round(assetCatalogue.tileHeight * z / 2);
}
// The inner edge of the floor, which is two tiles wide: 32 from the chunk's left, or 1440 - 32 =
// 1408 on the right of a chunk 1440 wide.
double startFloorX() { return getXInBuilderSurface(getChunkLeft() + assetCatalogue.tileWidth * 2); }
double endFloorX() { return getXInBuilderSurface(getChunkRight() - assetCatalogue.tileWidth * 2); }

// An undefined side asks about both floors together, -1 about the start's alone.
bool floorsFilled(const gm::Value& side) {
  bool filled = false;
  withBuilder([&](objBuilderGlobal&) { filled = checkStartEndPointPlacedTiles(side); });
  return filled;
}

// Which of the twelve arrows shows, -1 for none.
double greenZoneArrow() {
  if (floorsFilled(gm::Value())) return -1;
  // Both floors full has already returned, so a full start floor here means that the end's is the
  // one lacking. With neither full, the start comes first.
  const bool endSide = floorsFilled(gm::Value(-1));
  const double px = endSide ? endFloorX() : startFloorX();
  const double py = floorRowY(endSide ? builderSession.endChunkVer : builderSession.startChunkVer);
  // Each side tests only the view edge it can leave by: the left for the start, the right for the
  // end. A start floor beyond the right edge still counts as across.
  const bool across =
      endSide ? less(px, builderView.viewX + builderView.builderViewWidth) : greater(px, builderView.viewX);
  const bool upDown =
      greater(py, builderView.viewY) && less(py, builderView.viewY + builderView.builderViewHeight);
  // Read only when the row is out of view, where it tells past the bottom from past the top.
  const bool below = greater(py, builderView.viewY);
  double index;
  if (across && upDown)
    index = 0;
  else if (upDown)
    index = 1;
  else if (across)
    index = below ? 3 : 2;
  else
    index = below ? 5 : 4;
  // An end floor at (1408, 584) in a 1280 x 500 view is off to the right and below: 6 + 5 = 11.
  return (endSide ? 6 : 0) + index;
}

// Anchors are relative to the view and computed on each call, so the arrows follow the camera and
// the zoom.
double startAnchorX() { return startFloorX() - builderView.viewX + kInset; }
double endAnchorX() { return endFloorX() - builderView.viewX - kInset; }
double startAnchorY() { return floorRowY(builderSession.startChunkVer) - builderView.viewY; }
double endAnchorY() { return floorRowY(builderSession.endChunkVer) - builderView.viewY; }
double nearInset() { return kInset; }
double rightInset() { return builderView.builderViewWidth - kInset; }
double bottomInset() { return builderView.builderViewHeight - kInset; }

void chooseSolidTile() {
  assetCatalogue.selectedCategory = 0;
  assetCatalogue.categorySelection.setAt(std::size_t{0}, 20);
}

}  // namespace

void addGreenZoneSteps(Steps& out, objTutorial& t) {
  out.push_back(firstSpeaker("tutorialGreenZonesZidi1"));
  out.push_back(secondSpeaker("tutorialGreenZonesSharp1"));

  gm::Value clear = secondSpeaker("tutorialGreenZonesSharp2");
  clear.setMember("useTextColors", true);
  setAction(clear, "onStart", [] {
    withBuilder([](objBuilderGlobal& b) {
      // Shown first: the hidden areas clear nothing.
      b.hideStartEndAreas = false;
      builderDrawStartEnd(false, true);
    });
    chooseSolidTile();
  });
  out.push_back(clear);

  out.push_back(firstSpeaker("tutorialGreenZonesZidi2"));
  out.push_back(secondSpeaker("tutorialGreenZonesSharp3"));

  gm::Value fill = task("tutorialNarratorGreenZones");
  setAction(fill, "onStart", [] {
    withBuilder([](objBuilderGlobal& b) {
      b.hideBuilderBar = false;
      b.tutorialCanMoveCamera = true;
      b.tutorialCanPlace = true;
      b.tutorialCanShiftDraw = true;
    });
    // Chosen again, since another tile may have been picked after the clearing line.
    chooseSolidTile();
  });
  setAction(fill, "onEnd", [] {
    withBuilder([](objBuilderGlobal& b) {
      b.tutorialCanMoveCamera = false;
      b.tutorialCanPlace = false;
      b.tutorialCanShiftDraw = false;
    });
  });
  // Reads the floors afresh each time, so removing a floor tile makes the task incomplete again.
  setTest(fill, "checkCompletion", [] { return floorsFilled(gm::Value()); });
  fill.setMember("arrow", true);
  fill.setMember("arrowsUseFunctions", true);
  const double id = t.id();
  // The twelve entries here, in arrowY and in arrowAngle share greenZoneArrow's numbering: 0 to 5
  // for the start side, 6 to 11 for the end. Within a side they are the floor itself, the side
  // edge, top, bottom, top corner and bottom corner. Reordering one array means reordering all
  // three and the index logic.
  fill.setMember(
      "arrowX",
      gm::Value::array({positionOf(id, startAnchorX), positionOf(id, nearInset), positionOf(id, startAnchorX),
                        positionOf(id, startAnchorX), positionOf(id, nearInset), positionOf(id, nearInset),
                        positionOf(id, endAnchorX), positionOf(id, rightInset), positionOf(id, endAnchorX),
                        positionOf(id, endAnchorX), positionOf(id, rightInset), positionOf(id, rightInset)}));
  fill.setMember("arrowY",
                 gm::Value::array(
                     {positionOf(id, startAnchorY), positionOf(id, startAnchorY), positionOf(id, nearInset),
                      positionOf(id, bottomInset), positionOf(id, nearInset), positionOf(id, bottomInset),
                      positionOf(id, endAnchorY), positionOf(id, endAnchorY), positionOf(id, nearInset),
                      positionOf(id, bottomInset), positionOf(id, nearInset), positionOf(id, bottomInset)}));
  fill.setMember("arrowAngle", gm::Value::array({180, 180, 90, 270, 135, 225, 0, 0, 90, 270, 45, 315}));
  setIndex(fill, "arrowCondition", [] { return greenZoneArrow(); });
  out.push_back(fill);
}

}  // namespace morvick::tutorial_steps
