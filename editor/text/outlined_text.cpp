/*
 * Outlined text is made by drawing the same text at shifted places in the outline colour and once
 * more on top in the text colour. Labels use this to fill one surface each, which can then be
 * filed in a map under their text. Font, colour, alignment and draw target are shared drawing
 * state, so the order in which they are set, used and put back matters.
 */
#include "editor/text/outlined_text.h"

#include <cmath>
#include <string>

#include "editor/common/number_helpers.h"
#include "editor/text/font_choice.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/surface.h"

namespace morvick {
std::vector<std::pair<double, double>> outlineOffsets(double distance, double count) {
  std::vector<std::pair<double, double>> offsets;
  const double step = 360 / count;
  // Compared as gm::Value, a sum that ends a rounding error short of 360 counts as having reached
  // it, so no extra copy lands on the first.
  for (double a = 0; gm::Value(a) < gm::Value(360); a += step) {
    offsets.emplace_back(polarX(distance, a), polarY(distance, a));
    // A negative or NaN step would never bring the angle up to 360. A count of 0 gives an infinite
    // step, which the loop condition ends.
    if (!(step > 0)) break;
  }
  return offsets;
}

void drawTextOutline(double x, double y, std::string_view text, double outlineColour, double distance,
                     double count) {
  const double colour = gm::draw_get_colour();
  gm::draw_set_colour(std::trunc(outlineColour));
  // The copies go first so that the text itself covers them where they overlap.
  for (const auto& [dx, dy] : outlineOffsets(distance, count)) drawTextCustom(x + dx, y + dy, text);
  gm::draw_set_colour(colour);
  drawTextCustom(x, y, text);
}

// With outline 1 and size 37 the centre is 19.5, rounded to 20, where 1 plus the rounded half 18
// would give 19. The end alignment gives 38.
double labelAnchor(double align, double outlineWidth, double size) {
  // The whole sum is rounded: rounding the half size alone lands a pixel off
  // for odd outline widths.
  if (gm::Value(align) == gm::Value(1)) return gm::round(outlineWidth + size / 2);
  if (gm::Value(align) == gm::Value(2)) return size + outlineWidth;
  return outlineWidth;
}

gm::Value createOutlinedTextSurfaces(const gm::Value& texts, double outlineWidth, double outlineQuality,
                                     double labelFont, double textColour, double outlineColour, double halign,
                                     double valign) {
  const std::size_t n = texts.arrayLength();
  gm::Value result = gm::Value::array(std::vector<gm::Value>(n, gm::Value(0)));
  const double colour = gm::draw_get_color();
  const double previousFont = gm::draw_get_font();
  gm::draw_set_font(labelFont);
  gm::draw_set_halign(halign);
  gm::draw_set_valign(valign);
  const double margin = outlineWidth * 2;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string t = gm::string(texts.at(i));
    const double noted = gm::draw_get_font();
    // The font may change to suit this text, so it is chosen before measuring and kept until the
    // label is drawn; otherwise size and drawing would disagree.
    setFontAuto(noted, t);
    const double w = gm::string_width(t);
    const double h = gm::string_height(t);
    const double surfaceWidth = w + margin;
    const double surfaceHeight = h + margin;
    const double ax = labelAnchor(halign, outlineWidth, w);
    const double ay = labelAnchor(valign, outlineWidth, h);
    const double surface = gm::surface_create(surfaceWidth, surfaceHeight);
    gm::surface_set_target(surface);
    // drawTextOutline takes the colour in force for the top copy, so the text colour is set before
    // each call.
    gm::draw_set_colour(textColour);
    drawTextOutline(ax, ay, t, outlineColour, outlineWidth, outlineQuality);
    gm::surface_reset_target();
    // Back to the label font, so that one text's font does not carry over to the next.
    gm::draw_set_font(noted);
    result.setAt(i, surface);
  }
  gm::draw_set_font(previousFont);
  gm::draw_set_halign(0);
  gm::draw_set_valign(0);
  gm::draw_set_colour(colour);
  return result;
}

void saveOutlinedTextSurfaces(const gm::Value& texts, double surfaceMap, double outlineWidth,
                              double outlineQuality, double labelFont, double textColour,
                              double outlineColour, double halign, double valign) {
  const gm::Value surfaces = createOutlinedTextSurfaces(texts, outlineWidth, outlineQuality, labelFont,
                                                        textColour, outlineColour, halign, valign);
  for (std::size_t i = 0; i < surfaces.arrayLength(); ++i) {
    const std::string t = gm::string(texts.at(i));
    if (!gm::ds_map_exists(surfaceMap, t)) {
      gm::ds_map_add(surfaceMap, t, surfaces.at(i));
    } else {
      // This also covers a text repeated within the same call, since every surface is made before
      // the first is filed. Surfaces in the map stay alive until someone frees them.
      gm::surface_free(surfaces.at(i).asReal());
    }
  }
}

}  // namespace morvick
