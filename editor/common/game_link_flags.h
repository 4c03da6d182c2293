// The game link's flags that every layer reads: the sound stays silent while
// either is set, and the batch thumbnail mode changes drawing and errors.
#pragma once

namespace morvick {

struct GameLinkFlags {
  bool serverThumbnailGenerator = false;
  bool mutedByGame = false;
};
inline GameLinkFlags gameLinkFlags;

}  // namespace morvick
