// The camera that frames the players: the view size the renderer and the
// sound cut-off read.
#pragma once

class Camera {
 public:
  // The view size the renderer frames, in world units.
  static float zoom;
  static float defaultZoom;
};
