// The parallax background behind the chunk and the background mode.
#pragma once

#include <cstddef>
#include <functional>

#include "editor/builder/builder_start.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"
#include "platform/raster/image.h"

namespace morvick {

inline constexpr double kChunkThumbnailWidth = 532, kChunkThumbnailHeight = 298;  // its size at start-up
// The largest picture the chunk lists load as a thumbnail, from a chunk folder or
// from the service: twice the thumbnail's size each way, and a file no bigger than
// such a picture stored without compression.
inline constexpr raster::ImageLimit kThumbnailLimit{
    2 * int(kChunkThumbnailWidth), 2 * int(kChunkThumbnailHeight),
    std::size_t(4 * kChunkThumbnailWidth * kChunkThumbnailHeight), std::size_t(8) << 20};
// One side of the thumbnail (axis 0 its width, 1 its height); the start-up
// size while chunkThumbnailSize does not hold it.
double chunkThumbnailSide(std::size_t axis);

// Draws the layer set of the chunk's theme and phase, back layer first, while
// the background mode is the normal one. Each layer is one row of tiles (one
// column in the vertical phases) from the tile that covers the view's edge,
// cut at the chunk's edge. For a chunk picture (stretchBackground) or a
// thumbnail (stretchBackgroundThumbnail) it starts at (0, 0) and scales each
// layer to the chunk's or the thumbnail's height (width when vertical).
class objBackgroundHandler : public gm::Object<objBackgroundHandler> {
 public:
  void draw() override;
  bool stretchBackground = false;
  bool stretchBackgroundThumbnail = false;
};

// One tile of a background layer: the sprite drawn at (x, y) at the scale,
// whole, or when cut only the part (left, top, width, height) of it.
struct BackgroundTile {
  double sprite, image, x, y, scale;
  bool cut;
  double left, top, width, height;
};
// Every tile the handler draws for its flags, in drawing order.
void forEachBackgroundTile(bool stretch, bool thumbnail,
                           const std::function<void(const BackgroundTile&)>& visit);

// The handler's drawing for its flags (both off: the builder's view).
void builderDrawBackground(bool stretch, bool thumbnail);

// Without an argument (or with -4) the next mode (0 normal, 1 black, 2 gray,
// then 0 again), else the mode given; tints the room's "Background" layer
// black for 1 and dark gray for 2, and leaves it for any other mode.
void setBackgroundDrawMode(const gm::Value& mode = {});

}  // namespace morvick
