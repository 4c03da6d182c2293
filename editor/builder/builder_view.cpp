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

constexpr double kFrameMicroseconds = 1000000.0 / 60;

bool held(int a, int b) { return gm::keyboard_check(a) || gm::keyboard_check(b); }

void applyZoom(double newZoom, std::optional<double> pivotX, std::optional<double> pivotY) {
  const double oldZoom = builderViewZoom;
  builderViewZoom = newZoom;
  const double px = pivotX ? *pivotX : gm::mouse_x();
  const double py = pivotY ? *pivotY : gm::mouse_y();
  if (gm::Value(oldZoom) == gm::Value(builderViewZoom)) return;
  // The settings keep the index valid where it is read.
  const gm::Value& size = editorSettings.resolutions.at(editorSettings.selectedResolution);
  initCamera(size.at(std::size_t{0}).asReal(), size.at(std::size_t{1}).asReal(), false);
  allowedPixelsOutsideChunk = assetCatalogue.tileWidth * 4 * (2 / builderViewZoom);
  // The chunk point under the pivot as drawn at the old zoom.
  builderViewZoom = oldZoom;
  const double chunkX = getXInResizedSurface(px), chunkY = getYInResizedSurface(py);
  builderViewZoom = newZoom;
  const double offsetX = chunkX - viewX, offsetY = chunkY - viewY;
  viewX = chunkX - offsetX * (oldZoom / builderViewZoom);
  viewY = chunkY - offsetY * (oldZoom / builderViewZoom);
  builderStayWithinViewBorders();
}

}  // namespace

void initCamera(double width, double height, bool reset) {
  if (camera != -4) gm::camera_destroy(camera);
  camera = gm::camera_create_view(0, 0, width, height, 0, -4, 0, 0, 9999, 9999);
  gm::view_set_camera(0, camera);
  builderViewWidth = width;
  builderViewHeight = height;
  viewWidth = builderViewWidth / builderViewZoom;
  viewHeight = builderViewHeight / builderViewZoom;
  if (reset) viewX = viewY = 0;
}

double getXInBuilderSurface(double x) { return x * builderViewZoom - viewX * (builderViewZoom - 1); }
double getYInBuilderSurface(double y) { return y * builderViewZoom - viewY * (builderViewZoom - 1); }
double getXInResizedSurface(double x) { return (x + viewX * (builderViewZoom - 1)) / builderViewZoom; }
double getYInResizedSurface(double y) { return (y + viewY * (builderViewZoom - 1)) / builderViewZoom; }

double getChunkLeft() { return 0; }
double getChunkTop() { return 0; }
double getChunkRight() {
  return chunkHeader.chunkWidth * builderSession.sectionWidth * assetCatalogue.tileWidth;
}
double getChunkBottom() {
  return chunkHeader.chunkHeight * builderSession.sectionHeight * assetCatalogue.tileHeight;
}

bool mouseInsideSection(double left, double top, double right, double bottom) {
  const gm::Value mx = gm::mouse_x(), my = gm::mouse_y();
  return mx >= gm::Value(left) && my >= gm::Value(top) && mx <= gm::Value(right) && my <= gm::Value(bottom);
}

void builderMoveScreen() {
  objBuilderGlobal* self = builder(BuilderReach::ownCode);
  if (!self) return;
  if (!builderSession.canUseEditor && !self->selectingAnchorPoint && !self->tutorialCanMoveCamera) return;
  const bool left = held(gm::vk_left, 'A'), right = held(gm::vk_right, 'D');
  const bool up = held(gm::vk_up, 'W'), down = held(gm::vk_down, 'S');
  if (!gm::mouse_check_button(gm::mb_middle)) {
    const double speed = (gm::keyboard_check(gm::vk_shift) ? 15 : 7) * (2 / builderViewZoom) *
                         (gm::delta_time() / kFrameMicroseconds);
    if (left) viewX -= speed;
    if (right) viewX += speed;
    if (up) viewY -= speed;
    if (down) viewY += speed;
  }
  bool dragged = false;
  if (gm::mouse_check_button_pressed(gm::mb_middle)) {
    self->movingScreenDragX = getXInResizedSurface(gm::mouse_x());
    self->movingScreenDragY = getYInResizedSurface(gm::mouse_y());
    self->movingScreenDragViewX = getXInResizedSurface(viewX);
    self->movingScreenDragViewY = getYInResizedSurface(viewY);
    self->movingScreenStartViewX = viewX;
    self->movingScreenStartViewY = viewY;
  }
  if (gm::mouse_check_button(gm::mb_middle)) {
    const double mouseX = getXInResizedSurface(gm::mouse_x()), mouseY = getYInResizedSurface(gm::mouse_y());
    const double targetX = self->movingScreenDragViewX - (mouseX - self->movingScreenDragX) / builderViewZoom;
    const double targetY = self->movingScreenDragViewY - (mouseY - self->movingScreenDragY) / builderViewZoom;
    viewX = gm::round(getXInBuilderSurface(targetX));
    viewY = gm::round(getYInBuilderSurface(targetY));
    dragged = true;
    self->canDrawSelectedAsset = false;
  }
  builderStayWithinViewBorders();
  if (dragged) {
    self->movingScreenDragViewX = getXInResizedSurface(viewX);
    self->movingScreenDragViewY = getYInResizedSurface(viewY);
  }
}

void builderStayWithinViewBorders() {
  const double left = -allowedPixelsOutsideChunk, top = -allowedPixelsOutsideChunk;
  const double right = chunkHeader.chunkWidth * builderSession.sectionWidth * assetCatalogue.tileWidth +
                       allowedPixelsOutsideChunk;
  const double bottom = chunkHeader.chunkHeight * builderSession.sectionHeight * assetCatalogue.tileHeight +
                        allowedPixelsOutsideChunk;
  // The lower limit wins when the chunk and its margins are smaller than the view.
  viewX = std::max(std::min(viewX, right - viewWidth), left);
  viewY = std::max(std::min(viewY, bottom - viewHeight), top);
}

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
  if (step != 0) builderApplyZoom(std::clamp(builderViewZoom + step * 0.5, 1.0, 3.0));
}

void builderApplyZoom(double newZoom) { applyZoom(newZoom, std::nullopt, std::nullopt); }
void builderApplyZoom(double newZoom, double pivotX) { applyZoom(newZoom, pivotX, std::nullopt); }
void builderApplyZoom(double newZoom, double pivotX, double pivotY) { applyZoom(newZoom, pivotX, pivotY); }

}  // namespace morvick
