// The parallax background behind the chunk and the background mode.
#pragma once

#include <functional>

#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"

namespace morvick {

// [width, height] of a chunk's thumbnail, set at start-up.
inline gm::Value chunkThumbnailSize;
inline constexpr double kChunkThumbnailWidth = 532, kChunkThumbnailHeight = 298;  // its size at start-up

// Draws the layer set of the chunk's theme and phase behind everything else
// while the background mode is the normal one. For a chunk picture each layer
// is stretched over the whole chunk instead, for a thumbnail over the
// thumbnail.
class objBackgroundHandler : public gm::Object<objBackgroundHandler> {
 public:
  void draw() override;
  bool stretchBackground = false;
  bool stretchBackgroundThumbnail = false;
};

// Hands each layer of the chunk's background to `draw` (sprite, frame, x, y),
// the back layer first; nothing outside the normal background mode.
void forEachBackgroundLayer(const std::function<void(double, double, double, double)>& draw);

// Without an argument the next mode (0 normal, 1 black, 2 gray, then 0
// again); stores it and tints the room's "Background" layer for it.
void setBackgroundDrawMode(const gm::Value& mode = {});

}  // namespace morvick
