// Text with an outline of shifted copies, and labels pre-rendered that way
// into surfaces of their own.
#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gamemaker/value.h"

namespace morvick {

// Where the outline copies go: `count` directions spread evenly around the
// circle from angle 0 (counter-clockwise, y pointing down), `distance` away.
// A count that gives no positive step (0, negative, not a number) gives the
// copy at angle 0 alone.
std::vector<std::pair<double, double>> outlineOffsets(double distance, double count);
// The text drawn once per offset in the outline colour, then once at (x, y)
// in the caller's colour, all through drawTextCustom.
void drawTextOutline(double x, double y, std::string_view text, double outlineColour, double distance,
                     double count);

// Where a label of that size (width or height) is drawn inside its surface
// for an alignment (0 start, 1 centre, 2 end, anything else as 0); halves of
// a centre round to the even pixel.
double labelAnchor(double align, double outlineWidth, double size);

// One new surface per text, each the measured text plus outlineWidth on every
// side, the text drawn outlined inside it with the alignment given. The font
// and colour are the caller's afterwards; the alignments are left and top.
gm::Value createOutlinedTextSurfaces(const gm::Value& texts, double outlineWidth, double outlineQuality,
                                     double labelFont, double textColour, double outlineColour,
                                     double halign = 0, double valign = 0);
// The same surfaces filed in the map under their texts; a text the map holds
// already keeps its surface and the new one is freed.
void saveOutlinedTextSurfaces(const gm::Value& texts, double surfaceMap, double outlineWidth,
                              double outlineQuality, double labelFont, double textColour,
                              double outlineColour, double halign = 0, double valign = 0);

}  // namespace morvick
