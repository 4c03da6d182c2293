/*
 * Turns the layers of the selected theme and phase into tiles and hands each tile to a callback.
 * Drawing is one such callback, so the same tiles can be inspected without being drawn. Positions
 * and scales come from shared state: the view and its zoom, the chunk's size, the chosen
 * resolution and the thumbnail size. The mode written by setBackgroundDrawMode is read first, and
 * a mode other than 0 yields no tiles.
 */
#include "editor/builder/background_handler.h"

#include <algorithm>
#include <cmath>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/catalogue/backgrounds.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

constexpr double kWhite = 16777215;
constexpr double kReferenceHeight = 720;  // the window height at which a sprite pixel is 2 window pixels

// Gives 0 for a value that is not an array, is too short or holds no number at i, so a layer entry
// without a factor counts as factor 0.
double number(const gm::Value& v, std::size_t i) {
  return v.isArray() && i < v.arrayLength() && v.at(i).isNumber() ? v.at(i).asReal() : 0;
}

double windowHeight() {
  // Clamped at 0 before the cast, since a negative double has no valid size_t value.
  const auto i = static_cast<std::size_t>(std::max(0.0, editorSettings.selectedResolution));
  const gm::Value size = editorSettings.resolutions.isArray() && i < editorSettings.resolutions.arrayLength()
                             ? editorSettings.resolutions.at(i)
                             : gm::Value();
  return size.isArray() ? number(size, 1) : kReferenceHeight;
}

// How many of start, start + step, ... lie below the limit.
double layerTileCount(double start, double step, double limit) {
  // The step must be above 0 or the loop would not end; the caller skips such layers first. With
  // start 500, step 800 and limit 2400 it counts 500, 1300 and 2100, so 3.
  double n = 0;
  for (double v = start; tolLess(v, limit); v += step) ++n;
  return n;
}

}  // namespace

double chunkThumbnailSide(std::size_t axis) {
  if (builderSession.chunkThumbnailSize.isArray() && builderSession.chunkThumbnailSize.arrayLength() > axis)
    return number(builderSession.chunkThumbnailSize, axis);
  return axis == 0 ? kChunkThumbnailWidth : kChunkThumbnailHeight;
}

void forEachBackgroundTile(bool stretch, bool thumbnail,
                           const std::function<void(const BackgroundTile&)>& visit) {
  if (!tolEq(editorSettings.backgroundDrawMode, 0)) return;
  const gm::Value set = getBackgroundInfoArray(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase);
  const bool vertical =
      getBackgroundUsesVerticalScrolling(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase) > 0.5;
  const bool stretched = stretch || thumbnail;
  const double right = getChunkRight(), bottom = getChunkBottom();
  // Back layer first, so that layer 0 ends up in front.
  for (std::size_t i = set.isArray() ? set.arrayLength() : 0; i-- > 0;) {
    const gm::Value& layer = set.at(i);
    const double sprite = number(layer, 0), image = number(layer, 1), factor = number(layer, 2);
    // The factor slows the layer along the scrolling axis alone; the other axis gets 1 and stays
    // with the view.
    const double px = vertical ? 1 : factor, py = vertical ? factor : 1;
    double x0 = getXInBuilderSurface(builderView.viewX * px),
           y0 = getYInBuilderSurface(builderView.viewY * py);
    const double sw = gm::sprite_get_width(sprite), sh = gm::sprite_get_height(sprite);
    const double xo = gm::sprite_get_xoffset(sprite), yo = gm::sprite_get_yoffset(sprite);
    double s = 0;
    if (stretched) {
      x0 = y0 = 0;
      if (vertical) {
        const double w = thumbnail ? chunkThumbnailSide(0)
                                   : chunkHeader.chunkWidth * builderSession.sectionWidth *
                                         assetCatalogue.tileWidth * builderView.builderViewZoom;
        // The part of one tile right of the sprite's origin fills the whole width.
        s = w / (sw - xo);
      } else {
        const double h = thumbnail ? chunkThumbnailSide(1)
                                   : chunkHeader.chunkHeight * builderSession.sectionHeight *
                                         assetCatalogue.tileHeight * builderView.builderViewZoom;
        s = h / (sh - yo);
      }
    } else {
      // At height 720 and zoom 1 the scale is 2; zoom 2 makes it 1, and a height of 1080 at zoom 1
      // makes it 3.
      s = 2 * (windowHeight() / kReferenceHeight) / builderView.builderViewZoom;
    }
    // A zero divisor above can leave these infinite or NaN. The negated comparisons below also
    // catch NaN, which a plain "<= 0" would let through into the loops.
    const double tw = sw * s, th = sh * s;
    // A sprite without a size would never tile the view.
    if (!(tw > 0) || !(th > 0) || !std::isfinite(tw) || !std::isfinite(th)) continue;
    // Moves on by whole tiles, which keeps the parallax position, until the first tile reaches
    // past the view's edge.
    if (!stretched) {
      while (tolLessEq(x0 + tw, builderView.viewX)) x0 += tw;
      while (tolLessEq(y0 + th, builderView.viewY)) y0 += th;
    }
    const double nx =
        vertical
            ? 1
            : layerTileCount(x0, tw, std::min(x0 + builderView.viewX + builderView.builderViewWidth, right));
    const double ny =
        vertical
            ? layerTileCount(y0, th, std::min(y0 + builderView.viewY + builderView.builderViewHeight, bottom))
            : 1;
    const double lx = x0 + tw * (nx - 1), ly = y0 + th * (ny - 1);
    // Measured in sprite pixels: a last tile at 2100 with scale 2 and the chunk's edge at 2400
    // keeps (2400 - 2100) / 2 = 150 of them.
    const double lw = tolLess(right, lx - xo + tw) ? (right - lx + xo) / s : sw;
    const double lh = tolLess(bottom, ly - yo + th) ? (bottom - ly + yo) / s : sh;
    for (double c = 0; c < nx; ++c) {
      for (double r = 0; r < ny; ++r) {
        BackgroundTile t{sprite, image, x0 + c * tw, y0 + r * th, s, false, 0, 0, sw, sh};
        const bool lastColumn = tolLessEq(nx - 1, c), lastRow = tolLessEq(ny - 1, r);
        // A last tile that ends exactly on the edge keeps its full size and is drawn whole.
        t.cut = !stretched && ((lastColumn && !tolEq(lw, sw)) || (lastRow && !tolEq(lh, sh)));
        if (t.cut) {
          // In a cut tile just the axis that lies in the last column or row is shortened; the
          // other keeps the sprite's size.
          const double pw = tolLess(c, nx - 1) ? sw : lw, ph = tolLess(r, ny - 1) ? sh : lh;
          // Drawing a sprite part ignores the sprite's origin, so the part starts at the origin to
          // land where the whole sprite would.
          t.left = xo, t.top = yo, t.width = pw - xo / s, t.height = ph - yo / s;
        }
        visit(t);
      }
    }
  }
}

void objBackgroundHandler::draw() { builderDrawBackground(stretchBackground, stretchBackgroundThumbnail); }

void builderDrawBackground(bool stretch, bool thumbnail) {
  forEachBackgroundTile(stretch, thumbnail, [](const BackgroundTile& t) {
    if (t.cut) {
      gm::draw_sprite_part_ext(t.sprite, t.image, t.left, t.top, t.width, t.height, t.x, t.y, t.scale,
                               t.scale, kWhite, 1);
    } else {
      gm::draw_sprite_ext(t.sprite, t.image, t.x, t.y, t.scale, t.scale, 0, kWhite, 1);
    }
  });
}

void setBackgroundDrawMode(const gm::Value& mode) {
  // A value that is not a number, such as the default argument, becomes -4, the request for the
  // next mode.
  const double m = mode.isNumber() ? mode.asReal() : -4;
  // The remainder by 3 turns 2 + 1 back into 0.
  editorSettings.backgroundDrawMode = tolEq(m, -4) ? std::fmod(editorSettings.backgroundDrawMode + 1, 3) : m;
  const double element = gm::layer_background_get_id(gm::layer_get_id("Background"));
  if (tolEq(editorSettings.backgroundDrawMode, 1)) gm::layer_background_blend(element, 0);
  if (tolEq(editorSettings.backgroundDrawMode, 2)) gm::layer_background_blend(element, 4934475);
}

}  // namespace morvick
