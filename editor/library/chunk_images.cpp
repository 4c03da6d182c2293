#include "editor/library/chunk_images.h"

#include <cmath>
#include <string>

#include "editor/builder/background_handler.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/start_end_points.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/common/chunk_names.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/common/settings_values.h"
#include "editor/text/font_choice.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

constexpr double kGridArt = 48;  // one section of the grid pattern
constexpr double kFrame = 5;     // the difficulty frame's width

bool flagOr(const gm::Value& flag, bool absent) { return flag.isUndefined() ? absent : flag.truthy(); }

// Four filled strips of width b along the edges of a w x h picture, in the
// colour c at alpha 1; the colour and alpha in force stay as they were.
void drawFrame(double w, double h, double b, double c) {
  const DrawColourGuard drawColour(c, 1);
  gm::draw_rectangle(0, 0, b - 1, h, false);
  gm::draw_rectangle(w - b, 0, w, h, false);
  gm::draw_rectangle(0, 0, w, b - 1, false);
  gm::draw_rectangle(0, h - b, w, h, false);
}

// What the image changes for its drawing and puts back afterwards, in this order.
struct SavedView {
  const double zoom = builderView.builderViewZoom, x = builderView.viewX, y = builderView.viewY,
               vw = builderView.viewWidth, vh = builderView.viewHeight;
  const double bw = builderView.builderViewWidth, bh = builderView.builderViewHeight;
  double selected = 0;
  bool multi = false;
  const double grid = editorSettings.gridEnabled, mode = editorSettings.backgroundDrawMode;
  const gm::Value layers = assetCatalogue.layerEnabled;

  explicit SavedView(objBuilderGlobal* b) : b_(b) {
    if (b_) {
      selected = b_->selectedObject;
      multi = b_->selectedMultiAssets;
    }
  }
  void restore() const {
    builderView.builderViewZoom = zoom;
    builderView.viewX = x;
    builderView.viewY = y;
    builderView.viewWidth = vw;
    builderView.viewHeight = vh;
    builderView.builderViewWidth = bw;
    builderView.builderViewHeight = bh;
    if (b_) {
      b_->selectedObject = selected;
      b_->selectedMultiAssets = multi;
    }
    editorSettings.gridEnabled = grid;
    editorSettings.backgroundDrawMode = mode;
    assetCatalogue.layerEnabled = layers;
  }

 private:
  objBuilderGlobal* b_;
};

// Runs the background handler's draw with one of its stretch flags set: on
// every instance, or on a temporary one when asked and none exists.
void drawStretchedBackground(bool thumbnail) {
  auto drawOne = [thumbnail](objBackgroundHandler& h) {
    bool& flag = thumbnail ? h.stretchBackgroundThumbnail : h.stretchBackground;
    flag = true;
    gm::with(h, [&](gm::Instance&) { h.draw(); });
    flag = false;
  };
  if (thumbnail && !gm::instance_exists<objBackgroundHandler>()) {
    auto& temporary = gm::instance_create_depth<objBackgroundHandler>(0, 0, 10000000);
    drawOne(temporary);
    gm::instance_destroy(temporary);
    return;
  }
  gm::with<objBackgroundHandler>(drawOne);
}

// The whole chunk drawn into `surface` at one pixel per chunk pixel (a band
// surface takes the rows it holds), as getChunkImageSurface describes.
void drawChunkImage(double surface, bool text, bool grid, bool background) {
  const double w = chunkHeader.chunkWidth * builderSession.sectionWidth * assetCatalogue.tileWidth,
               h = chunkHeader.chunkHeight * builderSession.sectionHeight * assetCatalogue.tileHeight;
  gm::surface_set_target(surface);

  objBuilderGlobal* b = builder();
  const SavedView saved(b);
  builderView.builderViewZoom = 1;
  builderView.viewX = builderView.viewY = 0;
  builderView.viewWidth = builderView.builderViewWidth = w;
  builderView.viewHeight = builderView.builderViewHeight = h;
  if (b) {
    b->selectedObject = 0;
    b->selectedMultiAssets = false;
  }
  editorSettings.gridEnabled = grid ? 1 : 0;
  if (background) editorSettings.backgroundDrawMode = 0;
  assetCatalogue.layerEnabled = gm::Value::array({true, true, true, true, true});

  if (background) drawStretchedBackground(false);
  if (grid) {
    const double gw = gm::sprite_get_width(kGridArt), gh = gm::sprite_get_height(kGridArt);
    if (gw > 0 && gh > 0) {
      for (double i = 0; i < std::ceil(w / gw); ++i)
        for (double j = 0; j < std::ceil(h / gh); ++j) gm::draw_sprite(kGridArt, 0, i * gw, j * gh);
    }
  }
  builderDrawPlacedObjects(true);
  {
    // The markers leave white at alpha 1 behind; the caller's draw state stays.
    const DrawColourGuard drawColour;
    builderDrawStartEnd(true);
  }
  drawFrame(w, h, kFrame, getChunkImageDifficultyBorderColor(chunkHeader.difficulty));
  if (text) {
    drawVersionLabel(builderView.viewX + builderView.builderViewWidth,
                     builderView.viewY + builderView.builderViewHeight);
  }
  saved.restore();
  gm::surface_reset_target();
}

// Tile drawing walks only the cells near one band while it lives.
struct TilesInBand {
  TilesInBand(double top, double bottom) { tileBand = {top, bottom}; }
  ~TilesInBand() { tileBand = {}; }
  TilesInBand(const TilesInBand&) = delete;
  TilesInBand& operator=(const TilesInBand&) = delete;
};

}  // namespace

double getChunkImageDifficultyBorderColor(const gm::Value& difficulty) {
  if (difficulty == gm::Value(0)) return 2420736;  // #00F024
  if (difficulty == gm::Value(1)) return 1555199;  // #FFBA17
  if (difficulty == gm::Value(2)) return 2638847;  // #FF4328
  return 16777215;
}

double getChunkImageSurface(const gm::Value& withVersionText, const gm::Value& withGrid,
                            const gm::Value& withBackground) {
  const bool text = flagOr(withVersionText, false);
  const bool grid = flagOr(withGrid, gm::Value(editorSettings.gridEnabled).truthy());
  const bool background =
      flagOr(withBackground, gm::Value(editorSettings.backgroundDrawMode) == gm::Value(0));
  const double w = chunkHeader.chunkWidth * builderSession.sectionWidth * assetCatalogue.tileWidth,
               h = chunkHeader.chunkHeight * builderSession.sectionHeight * assetCatalogue.tileHeight;
  const double surface = gm::surface_create(w, h);
  drawChunkImage(surface, text, grid, background);
  return surface;
}

ThumbnailPlacement chunkThumbnailPlacement(double w, double h, double tw, double th) {
  // The offset is made whole (ties to even); the bound is not.
  if (gm::Value(w / h) > gm::Value(tw / th)) {
    const double sw = w * (th / h), s = sw / w;
    const double x = gm::round((builderSession.startChunkHor + 0.5) * builderSession.sectionWidth *
                                   assetCatalogue.tileWidth * s -
                               tw / 2);
    return {-std::min(std::max(x, 0.0), sw - tw), 0, sw, th};
  }
  const double sh = h * (tw / w), s = sh / h;
  const double y = gm::round((builderSession.startChunkVer + 0.5) * builderSession.sectionHeight *
                                 assetCatalogue.tileHeight * s -
                             th / 2);
  return {0, -std::min(std::max(y, 0.0), sh - th), tw, sh};
}

void saveChunkThumbnail(const std::string& path, double bandRows) {
  if (path.empty() && !isFileSafeChunkName(chunkHeader.levelName)) {
    gm::show_debug_message("No thumbnail for a chunk name that is no file name: " + chunkHeader.levelName);
    return;
  }
  const std::string target = path.empty() ? "chunkthumbnails/" + chunkHeader.levelName + ".png" : path;
  const double tw = chunkThumbnailSide(0), th = chunkThumbnailSide(1);
  const double w = chunkHeader.chunkWidth * builderSession.sectionWidth * assetCatalogue.tileWidth,
               h = chunkHeader.chunkHeight * builderSession.sectionHeight * assetCatalogue.tileHeight;
  const double thumbnail = gm::surface_create(tw, th);
  gm::surface_set_target(thumbnail);
  drawStretchedBackground(true);
  gm::surface_reset_target();

  // The chunk picture of the largest chunk would take tens of megabytes: it is
  // drawn a band of rows at a time, each band shrunk onto the thumbnail, which
  // gives the pixels of the whole picture shrunk at once. Bands the thumbnail
  // shows nothing of (it is cropped) are not drawn.
  const ThumbnailPlacement at = chunkThumbnailPlacement(w, h, tw, th);
  const double scale = at.height / h;
  const double first = std::max(0.0, std::floor(-at.y / scale) - 2);
  const double last = std::min(h, std::ceil((th - at.y) / scale) + 2);
  // A band holds whole rows: a fraction would leave rows between bands undrawn.
  bandRows = std::floor(bandRows);
  const bool whole = !(bandRows >= 1 && bandRows < h);
  const double picture =
      whole ? getChunkImageSurface(false, false, false) : gm::surface_create_band(w, h, bandRows);
  const auto shrinkOntoThumbnail = [&] {
    gm::surface_set_target(thumbnail);
    gm::draw_surface_stretched(picture, at.x, at.y, at.width, at.height);
    gm::surface_reset_target();
  };
  for (double top = first; !whole && top < last; top += bandRows) {
    gm::surface_set_band(picture, top);
    const TilesInBand tiles(top, top + bandRows);
    drawChunkImage(picture, false, false, false);
    shrinkOntoThumbnail();
  }
  if (whole) shrinkOntoThumbnail();
  gm::surface_free(picture);

  gm::surface_set_target(thumbnail);
  drawFrame(tw, th, kFrame, getChunkImageDifficultyBorderColor(chunkHeader.difficulty));

  // Three clear pixels at each corner: whatever is drawn with zero factors leaves (0, 0, 0, 0).
  gm::gpu_set_blendmode_ext(gm::bm_zero, gm::bm_zero);
  const double r1 = tw - 1, b1 = th - 1;
  const double corners[][4] = {{0, 0, 1, 0},         {0, 0, 0, 1},        {r1 - 1, 0, r1, 0},
                               {r1, 0, r1, 1},       {0, b1, 1, b1},      {0, b1 - 1, 0, b1},
                               {r1 - 1, b1, r1, b1}, {r1, b1 - 1, r1, b1}};
  for (const auto& c : corners) gm::draw_rectangle(c[0], c[1], c[2], c[3], false);
  gm::gpu_set_blendmode(gm::bm_normal);

  gm::surface_save(thumbnail, target);
  gm::surface_reset_target();
  gm::surface_free(thumbnail);
}

void saveChunkToImage() {
  if (!isFileSafeChunkName(chunkHeader.levelName)) {
    gm::show_debug_message("No chunk picture for a chunk name that is no file name: " +
                           chunkHeader.levelName);
    return;
  }
  const double picture = getChunkImageSurface(true);
  const std::string stem =
      "chunkimages/" + (chunkHeader.levelName.empty() ? std::string("Unnamed") : chunkHeader.levelName) + "_";
  double n = 1;
  while (gm::file_exists(stem + gm::string(n) + ".png")) n += 1;
  gm::surface_save(picture, stem + gm::string(n) + ".png");
  gm::surface_free(picture);
}

}  // namespace morvick
