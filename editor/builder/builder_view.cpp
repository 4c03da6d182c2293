#include "editor/builder/builder_view.h"

#include "platform/gamemaker/window.h"

namespace morvick {

void initCamera(double width, double height, bool reset) {
  if (reset) viewX = viewY = 0;
  if (camera != -4) gm::camera_destroy(camera);
  camera = gm::camera_create_view(viewX, viewY, width, height);
  gm::view_set_camera(0, camera);
}

}  // namespace morvick
