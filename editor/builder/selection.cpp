#include "editor/builder/selection.h"

#include <algorithm>

#include "platform/gamemaker/draw.h"

namespace morvick {

// The hover test, the selection rectangle, the pick and the selected
// object's window come with the selection; until then they take no input.
void builderHandleHoverAsset() {}
void builderHandleMultiSelect() {}
void builderHandleSelectAssetAtMouse() {}
void builderHandleSelectedObject() {}

void builderDrawSelectionRectangle(double x1, double y1, double x2, double y2, double colour) {
  const double savedColour = gm::draw_get_colour(), savedAlpha = gm::draw_get_alpha();
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  constexpr double t = 3;
  gm::draw_set_colour(colour);
  gm::draw_set_alpha(1);
  gm::draw_rectangle(left, top, right - 1, top + t - 1, false);
  gm::draw_rectangle(left, bottom - t, right - 1, bottom - 1, false);
  gm::draw_rectangle(left, top, left + t - 1, bottom - 1, false);
  gm::draw_rectangle(right - t, top, right - 1, bottom - 1, false);
  gm::draw_set_colour(savedColour);
  gm::draw_set_alpha(savedAlpha);
}

}  // namespace morvick
