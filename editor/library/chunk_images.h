// Pictures of the chunk: the full-size chunk image, the thumbnail made from
// it, and the numbered chunk pictures of F9.
#pragma once

#include <string>

#include "platform/gamemaker/value.h"

namespace morvick {

// A new surface of the whole chunk at one pixel per chunk pixel, drawn by the
// builder's own drawing without its selection, zones and marks, framed in the
// difficulty's colour. An undefined flag takes its default: no version text,
// the grid as gridEnabled, the background in the normal background mode. Every
// view, selection, layer and setting value it changes is back when it returns;
// the caller frees the surface.
double getChunkImageSurface(const gm::Value& withVersionText = {}, const gm::Value& withGrid = {},
                            const gm::Value& withBackground = {});
// The frame colour of a difficulty: green, orange, red for 0, 1, 2, else white.
double getChunkImageDifficultyBorderColor(const gm::Value& difficulty);

// Where a w x h chunk image goes in a tw x th thumbnail: stretched to
// width x height with its top-left corner at (x, y), so that it covers the
// thumbnail with the start section as near the middle as the chunk allows.
struct ThumbnailPlacement {
  double x, y, width, height;
};
ThumbnailPlacement chunkThumbnailPlacement(double w, double h, double tw, double th);

// The chunk's thumbnail (chunkThumbnailSize) as a PNG at path: the part of the
// chunk around its start section over the theme's background, framed, with
// cut corners. The empty path is "chunkthumbnails/" + the chunk's name + ".png";
// a chunk name that would lead out of that folder writes nothing. The chunk
// picture it shrinks is drawn bandRows rows at a time (whole when it has no
// more rows), with the pixels the whole picture gives.
inline constexpr double kThumbnailBandRows = 512;
void saveChunkThumbnail(const std::string& path = "", double bandRows = kThumbnailBandRows);
// The whole chunk with the version text as "chunkimages/<name>_<n>.png", n the
// first number from 1 on that names no file yet ("Unnamed" for no name).
void saveChunkToImage();

}  // namespace morvick
