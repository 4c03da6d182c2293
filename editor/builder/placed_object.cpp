#include "editor/builder/placed_object.h"

#include "editor/builder/builder_start.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"

namespace morvick {

void objBuilderPlacedObject::step() {
  if (propertiesMap != -4) return;
  propertiesMap = getAssetPropertiesMap(category, categorySelection);
  hasAnchor = recordHas(propertiesMap, "anchorPointType");
  hasHorDirection = recordHas(propertiesMap, "horDirection");
  hasVerDirection = recordHas(propertiesMap, "verDirection");
  hasPath = recordHas(propertiesMap, "path");
}

void objBuilderPlacedObject::cleanUp() {
  dsListDestroySafe(path);
  dsMapDestroySafe(unrecognizedDataMap);
}

// The layers, their modes and the hover mark come with the placed objects'
// drawing; until then each object is drawn plainly over its cells.
void builderDrawPlacedObjects() {
  gm::List* order = gm::listFromHandle(depthList);
  if (!order) return;
  for (std::size_t i = 0; i < order->size(); ++i) {
    const gm::Value entry = (*order)[i];
    if (!entry.isArray() || entry.arrayLength() < 1) continue;
    auto* o = gm::instance<objBuilderPlacedObject>(entry.at(std::size_t{0}));
    if (!o || o->sprite_index < 0) continue;
    gm::draw_sprite_ext(o->sprite_index, o->image_index, o->x + o->drawXOffset, o->y + o->drawYOffset,
                        o->image_xscale, o->image_yscale, o->image_angle, 16777215, 1);
  }
}

void depthListAddAsset(double instance, double depth) {
  gm::List* order = gm::listFromHandle(depthList);
  auto* added = gm::instance<objBuilderPlacedObject>(instance);
  if (!order || !added) return;
  auto depthOf = [&](std::size_t i) -> gm::Instance* {
    const gm::Value entry = (*order)[i];
    return entry.isArray() && entry.arrayLength() > 0 ? gm::instance(entry.at(std::size_t{0})) : nullptr;
  };
  std::size_t at = 0;
  const std::size_t n = order->size();
  while (at < n) {
    gm::Instance* o = depthOf(at);
    if (!o || !(gm::Value(o->depth) < gm::Value(depth))) break;
    ++at;
  }
  while (at < n) {
    gm::Instance* o = depthOf(at);
    if (!o || gm::Value(o->depth) > gm::Value(depth) || gm::Value(o->y) > gm::Value(added->y)) break;
    ++at;
  }
  gm::ds_list_insert(depthList, static_cast<double>(at), gm::Value::array({instance, depth}));
}

void findBuilderPlacedObjectRectangleList(double x1, double y1, double x2, double y2, double list) {
  if (!gm::listFromHandle(list)) return;
  gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) {
    const double left = o.x + o.maskOriginXOffset, top = o.y + o.maskOriginYOffset;
    const double right = left + o.maskWidth * tileWidth, bottom = top + o.maskHeight * tileHeight;
    if (left < x2 && right > x1 && top < y2 && bottom > y1) gm::ds_list_add(list, o.id());
  });
}

}  // namespace morvick
