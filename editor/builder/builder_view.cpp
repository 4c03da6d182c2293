/*
 * Moves and zooms the builder's view over the chunk and converts between chunk positions and
 * positions on the zoomed picture. The shared state is builderView: its view position is the chunk
 * point that stays put under zoom, and its view size is the camera's size divided by the zoom.
 * Keys, dragging and zooming all change the position first and then pass it through
 * builderStayWithinViewBorders, which relies on the view size and margin already matching the
 * current zoom.
 */
#include "editor/builder/builder_view.h"

#include <algorithm>
#include <optional>

#include "editor/builder/builder_start.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/window.h"

namespace morvick {
namespace {

// One frame at 60 per second, about 16667, in the microseconds that delta_time reports.
constexpr double kFrameMicroseconds = 1000000.0 / 60;

bool held(int a, int b) { return gm::keyboard_check(a) || gm::keyboard_check(b); }

// Changes the zoom while keeping the chunk point under the pivot in place; a missing pivot
// coordinate is taken from the mouse. From zoom 2 to 1 with viewX 0 and the pivot at 200, the
// chunk point is 200 / 2 = 100 and the new viewX is 100 - 100 * (2 / 1) = -100, so the pivot still
// shows 100.
void applyZoom(double newZoom, std::optional<double> pivotX, std::optional<double> pivotY) {
  const double oldZoom = builderView.builderViewZoom;
  builderView.builderViewZoom = newZoom;
  const double px = pivotX ? *pivotX : gm::mouse_x();
  const double py = pivotY ? *pivotY : gm::mouse_y();
  // Zooming further at either limit ends here, without making a new camera.
  if (gm::Value(oldZoom) == gm::Value(builderView.builderViewZoom)) return;
  // The settings keep the index valid where it is read.
  const gm::Value& size = editorSettings.resolutions.at(editorSettings.selectedResolution);
  // Needs the new zoom already stored, because initCamera derives the view size from it. That size
  // and the margin below are what the final clamp uses.
  initCamera(size.at(std::size_t{0}).asReal(), size.at(std::size_t{1}).asReal(), false);
  builderView.allowedPixelsOutsideChunk = assetCatalogue.tileWidth * 4 * (2 / builderView.builderViewZoom);
  // The chunk point under the pivot as drawn at the old zoom.
  builderView.builderViewZoom = oldZoom;
  const double chunkX = getXInResizedSurface(px), chunkY = getYInResizedSurface(py);
  builderView.builderViewZoom = newZoom;
  const double offsetX = chunkX - builderView.viewX, offsetY = chunkY - builderView.viewY;
  builderView.viewX = chunkX - offsetX * (oldZoom / builderView.builderViewZoom);
  builderView.viewY = chunkY - offsetY * (oldZoom / builderView.builderViewZoom);
  builderStayWithinViewBorders();
}

}  // namespace

// Replaces the camera, freeing the old one unless the handle is -4, for none. The camera keeps the
// full width while viewWidth is the part of the chunk it shows: 1280 at zoom 2 gives 640. Without
// reset the view position is kept, which applyZoom depends on.
void initCamera(double width, double height, bool reset) {
  if (builderView.camera != -4) gm::camera_destroy(builderView.camera);
  builderView.camera = gm::camera_create_view(0, 0, width, height, 0, -4, 0, 0, 9999, 9999);
  gm::view_set_camera(0, builderView.camera);
  builderView.builderViewWidth = width;
  builderView.builderViewHeight = height;
  builderView.viewWidth = builderView.builderViewWidth / builderView.builderViewZoom;
  builderView.viewHeight = builderView.builderViewHeight / builderView.builderViewZoom;
  if (reset) builderView.viewX = builderView.viewY = 0;
}

// Scales around the view's corner, which maps to itself. At zoom 2 with viewX 100, chunk position
// 130 becomes 260 - 100 = 160, twice as far from the corner.
double getXInBuilderSurface(double x) {
  return x * builderView.builderViewZoom - builderView.viewX * (builderView.builderViewZoom - 1);
}
double getYInBuilderSurface(double y) {
  return y * builderView.builderViewZoom - builderView.viewY * (builderView.builderViewZoom - 1);
}
// The exact inverse of getXInBuilderSurface: at zoom 2 with viewX 100, 160 becomes (160 + 100) / 2
// = 130. Both use the current view position and zoom, so a result goes stale once either changes.
double getXInResizedSurface(double x) {
  return (x + builderView.viewX * (builderView.builderViewZoom - 1)) / builderView.builderViewZoom;
}
double getYInResizedSurface(double y) {
  return (y + builderView.viewY * (builderView.builderViewZoom - 1)) / builderView.builderViewZoom;
}

double getChunkLeft() { return 0; }
double getChunkTop() { return 0; }
// A chunk four sections wide ends at 4 * 30 * 16 = 1920 pixels.
double getChunkRight() {
  return chunkHeader.chunkWidth * builderSession.sectionWidth * assetCatalogue.tileWidth;
}
double getChunkBottom() {
  return chunkHeader.chunkHeight * builderSession.sectionHeight * assetCatalogue.tileHeight;
}

// All four edges count as inside, so areas that share an edge both match a mouse on it.
bool mouseInsideSection(double left, double top, double right, double bottom) {
  const gm::Value mx = gm::mouse_x(), my = gm::mouse_y();
  return mx >= gm::Value(left) && my >= gm::Value(top) && mx <= gm::Value(right) && my <= gm::Value(bottom);
}

void builderMoveScreen() {
  objBuilderGlobal* self = builder(BuilderReach::ownCode);
  if (!self) return;
  // With the editor blocked, the view can still move while an anchor point is being picked or when
  // the tutorial allows it.
  if (!builderSession.canUseEditor && !self->selectingAnchorPoint && !self->tutorialCanMoveCamera) return;
  const bool left = held(gm::vk_left, 'A'), right = held(gm::vk_right, 'D');
  const bool up = held(gm::vk_up, 'W'), down = held(gm::vk_down, 'S');
  if (!gm::mouse_check_button(gm::mb_middle)) {
    // Scaling by the frame time keeps the speed steady when frames run long. At zoom 2 and 60
    // frames per second a frame moves 7 pixels, or 15 with shift; zoom 1 doubles both.
    const double speed = (gm::keyboard_check(gm::vk_shift) ? 15 : 7) * (2 / builderView.builderViewZoom) *
                         (gm::delta_time() / kFrameMicroseconds);
    if (left) builderView.viewX -= speed;
    if (right) builderView.viewX += speed;
    if (up) builderView.viewY -= speed;
    if (down) builderView.viewY += speed;
  }
  bool dragged = false;
  // Records the chunk point that was grabbed. The press frame also runs the drag block below,
  // where the pointer has not yet moved from that point.
  if (gm::mouse_check_button_pressed(gm::mb_middle)) {
    self->movingScreenDragX = getXInResizedSurface(gm::mouse_x());
    self->movingScreenDragY = getYInResizedSurface(gm::mouse_y());
    self->movingScreenDragViewX = getXInResizedSurface(builderView.viewX);
    self->movingScreenDragViewY = getYInResizedSurface(builderView.viewY);
    self->movingScreenStartViewX = builderView.viewX;
    self->movingScreenStartViewY = builderView.viewY;
  }
  if (gm::mouse_check_button(gm::mb_middle)) {
    const double mouseX = getXInResizedSurface(gm::mouse_x()), mouseY = getYInResizedSurface(gm::mouse_y());
    const double targetX =
        self->movingScreenDragViewX - (mouseX - self->movingScreenDragX) / builderView.builderViewZoom;
    const double targetY =
        self->movingScreenDragViewY - (mouseY - self->movingScreenDragY) / builderView.builderViewZoom;
    // Since the drag's view position equals viewX, this works out to viewX minus the pointer's
    // distance from the grabbed point: grabbed at 300 and now over 310, the view moves 10 to the
    // left.
    builderView.viewX = gm::round(getXInBuilderSurface(targetX));
    builderView.viewY = gm::round(getYInBuilderSurface(targetY));
    dragged = true;
    self->canDrawSelectedAsset = false;
  }
  builderStayWithinViewBorders();
  if (dragged) {
    // Taken after the clamp, so the next frame starts from where the view really is. A leftover
    // difference would be multiplied by the zoom and make the view jump at the border.
    self->movingScreenDragViewX = getXInResizedSurface(builderView.viewX);
    self->movingScreenDragViewY = getYInResizedSurface(builderView.viewY);
  }
}

void builderStayWithinViewBorders() {
  const double left = -builderView.allowedPixelsOutsideChunk, top = -builderView.allowedPixelsOutsideChunk;
  const double right = chunkHeader.chunkWidth * builderSession.sectionWidth * assetCatalogue.tileWidth +
                       builderView.allowedPixelsOutsideChunk;
  const double bottom = chunkHeader.chunkHeight * builderSession.sectionHeight * assetCatalogue.tileHeight +
                        builderView.allowedPixelsOutsideChunk;
  // The lower limit wins when the chunk and its margins are smaller than the view.
  builderView.viewX = std::max(std::min(builderView.viewX, right - builderView.viewWidth), left);
  builderView.viewY = std::max(std::min(builderView.viewY, bottom - builderView.viewHeight), top);
}

// The wheel zooms only without control, and the two keys only with it. Steps are 0.5 between 1 and
// 3, so a step up from 3 gives 3 again and applyZoom leaves the view alone.
void builderZoom() {
  if (!builderSession.canUseEditor) return;
  const bool ctrl = gm::keyboard_check(gm::vk_control);
  double step = 0;
  if (gm::mouse_wheel_up() && !ctrl) {
    step = 1;
  } else if (gm::mouse_wheel_down() && !ctrl) {
    step = -1;
  } else if (ctrl && gm::keyboard_check_pressed(187)) {
    step = 1;
  } else if (ctrl && gm::keyboard_check_pressed(189)) {
    step = -1;
  }
  if (step != 0) builderApplyZoom(std::clamp(builderView.builderViewZoom + step * 0.5, 1.0, 3.0));
}

void builderApplyZoom(double newZoom) { applyZoom(newZoom, std::nullopt, std::nullopt); }
// Only the horizontal pivot is fixed here; the vertical one still follows the mouse.
void builderApplyZoom(double newZoom, double pivotX) { applyZoom(newZoom, pivotX, std::nullopt); }
void builderApplyZoom(double newZoom, double pivotX, double pivotY) { applyZoom(newZoom, pivotX, pivotY); }

}  // namespace morvick
