// The parallax background behind the chunk and the background mode.
#pragma once

#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"

namespace morvick {

// Draws the layer set of the chunk's theme and phase behind everything else
// while the background mode is the normal one.
class objBackgroundHandler : public gm::Object<objBackgroundHandler> {
 public:
  void draw() override;
};

// Without an argument the next mode (0 normal, 1 black, 2 gray, then 0
// again); stores it and tints the room's "Background" layer for it.
void setBackgroundDrawMode(const gm::Value& mode = {});

}  // namespace morvick
