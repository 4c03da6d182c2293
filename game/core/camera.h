// The camera that frames the players: the view size the renderer and the
// sound cut-off read.
#pragma once
#include <box2d/b2_math.h>

class Camera {
 public:
  // The view size the renderer frames, in world units.
  static float zoom;
  static float defaultZoom;
};

// The final view centre: the listener of the positional sounds.
inline b2Vec2 cameraPosition{0, 0};
