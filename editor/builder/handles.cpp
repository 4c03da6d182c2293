#include "editor/builder/handles.h"

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_draw.h"
#include "editor/catalogue/catalogue.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"

namespace morvick {

// Stretching by the handles comes with the handles; until then the selected
// object shows none and keeps its size.
void builderHandleHorizontalStretching() {}
void builderHandleVerticalStretching() {}
void builderHandleDiagonalStretching() {}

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

// Adding, moving and removing path points with the mouse come with the
// handles; until then the path is shown.
void builderHandlePath(objBuilderPlacedObject& o) {
  if (o.propertiesMap == gm::noone || !builderInstance()) return;
  if (!recordHas(o.propertiesMap, "path") || !recordValue(o.propertiesMap, "path").truthy()) return;
  const gm::List* points = gm::listFromHandle(o.path);
  if (!points) return;
  for (std::size_t i = 0; i < points->size(); ++i) {
    const gm::Value& p = (*points)[i];
    if (!p.isArray() || p.arrayLength() < 2 || !p.at(std::size_t{0}).isNumber() ||
        !p.at(std::size_t{1}).isNumber())
      continue;
    drawSelfInBuilderSurface(o, p.at(std::size_t{0}).asReal(), p.at(std::size_t{1}).asReal());
  }
}

// Dragging the peak comes with the handles; until then its height is shown.
void builderHandlePeak(objBuilderPlacedObject& o) {
  if (o.propertiesMap == gm::noone || !builderInstance() || !recordHas(o.propertiesMap, "peak")) return;
  if (!o.peak.isNumber()) return;
  const double left = o.x + o.maskOriginXOffset, right = left + o.maskWidth * tileWidth;
  const double top = o.y + o.maskOriginYOffset - o.peak.asReal();
  const double colour = gm::draw_get_colour(), alpha = gm::draw_get_alpha();
  gm::draw_set_colour(16777215);
  gm::draw_set_alpha(1);
  gm::draw_rectangle(getXInBuilderSurface(left), getYInBuilderSurface(top) - 1,
                     getXInBuilderSurface(right) - 1, getYInBuilderSurface(top), false);
  gm::draw_set_colour(colour);
  gm::draw_set_alpha(alpha);
}

}  // namespace morvick
