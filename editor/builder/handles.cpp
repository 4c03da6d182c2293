#include "editor/builder/handles.h"

#include "editor/builder/builder_start.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"

namespace morvick {

// Choosing among the candidates comes with the handles; until then the
// object keeps its own position as its anchor, so that the builder is never
// left waiting for a choice it cannot make.
void builderHandleAnchorPoint() {
  objBuilderGlobal* b = gm::self<objBuilderGlobal>();
  if (!b || !b->selectingAnchorPoint) return;
  if (auto* o = gm::instance<objBuilderPlacedObject>(b->anchorPointID)) {
    o->anchorX = o->x;
    o->anchorY = o->y;
  }
  b->selectingAnchorPoint = false;
  b->anchorPointID = -4;
  canUseEditor = true;
}

}  // namespace morvick
