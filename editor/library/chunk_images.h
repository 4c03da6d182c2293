// Pictures of the chunk.
#pragma once

namespace morvick {

// A new surface with the picture of the chunk (with its background when
// asked); the caller frees it.
double getChunkImageSurface(double withBackground);
// Saves the chunk's picture as "chunkimages/<name>_<n>.png", n the first
// number from 1 on that names no file yet.
void saveChunkToImage();

}  // namespace morvick
