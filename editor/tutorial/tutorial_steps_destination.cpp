// Giving the placed drill face another destination by dragging its anchor point.
#include "editor/builder/builder_view.h"
#include "editor/builder/placed_object.h"
#include "editor/catalogue/catalogue.h"
#include "editor/tutorial/tutorial_shared.h"
#include "editor/tutorial/tutorial_steps.h"
#include "platform/gamemaker/maths.h"

namespace morvick::tutorial_steps {
namespace {

using tutorial_shared::sameNumber;

// The drill face the previous task placed, or none when it has gone since
// (an undo, a reload): the task then has nothing to point at.
objBuilderPlacedObject* drillFace(const objTutorial& t) {
  return gm::instance<objBuilderPlacedObject>(t.lastAssetID);
}

double centreX(objTutorial& t) {
  const objBuilderPlacedObject* d = drillFace(t);
  if (d == nullptr) return 0;
  return getXInBuilderSurface(d->x + d->maskOriginXOffset +
                              gm::round(d->maskWidth * assetCatalogue.tileWidth / 2)) -
         builderView.viewX;
}

// 4 surface pixels under the mask.
double belowY(objTutorial& t) {
  const objBuilderPlacedObject* d = drillFace(t);
  if (d == nullptr) return 0;
  return getYInBuilderSurface(d->y + d->maskOriginYOffset + d->maskHeight * assetCatalogue.tileHeight) + 4 -
         builderView.viewY;
}

// 16 chunk pixels above the mask.
double aboveY(objTutorial& t) {
  const objBuilderPlacedObject* d = drillFace(t);
  if (d == nullptr) return 0;
  return getYInBuilderSurface(d->y + d->maskOriginYOffset - 16) - builderView.viewY;
}

}  // namespace

void addDestinationSteps(Steps& out, objTutorial& t) {
  out.push_back(secondSpeaker("tutorialDestinationSharp1"));
  out.push_back(firstSpeaker("tutorialDestinationZidi1"));
  out.push_back(secondSpeaker("tutorialDestinationSharp2"));

  gm::Value destination = task("tutorialNarratorChangeDestination");
  setAction(destination, "onStart", [] {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanMoveCamera = true;
    b.tutorialCanSelectPlacedShieldFace = true;
  });
  setAction(destination, "onEnd", [] {
    objBuilderGlobal& b = tutorialBuilder();
    b.tutorialCanMoveCamera = false;
    b.tutorialCanSelectPlacedShieldFace = false;
  });
  // Done once the anchor has been let go at another x. Without the drill face
  // there is nothing left to do, and the checkmark lets the user go on.
  setTest(destination, "checkCompletion", [](objTutorial& t) {
    const objBuilderPlacedObject* d = drillFace(t);
    if (d == nullptr) return true;
    if (sameNumber(d->anchorX, d->x)) return false;
    return !tutorialBuilder().selectingAnchorPoint;
  });
  destination.setMember("arrow", true);
  destination.setMember("arrowsUseFunctions", true);
  const double id = t.id();
  destination.setMember("arrowX", gm::Value::array({positionOf(id, centreX), positionOf(id, centreX)}));
  destination.setMember("arrowY", gm::Value::array({positionOf(id, belowY), positionOf(id, aboveY)}));
  destination.setMember("arrowAngle", gm::Value::array({90, 90}));
  setIndexWhileOpen(destination, [] {
    const objBuilderGlobal& b = tutorialBuilder();
    if (b.selectingAnchorPoint) return -1.0;
    return b.selectedObject > 0.5 ? 1.0 : 0.0;
  });
  out.push_back(destination);
}

}  // namespace morvick::tutorial_steps
