#include <string>
#include <string_view>
#include <vector>

#include "editor/builder/asset_bar.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/text/font_choice.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

// Byte offsets of the ends of the text's first 1, 2, ... characters (UTF-8).
void characterEnds(std::string_view text, std::vector<std::size_t>& ends) {
  ends.clear();
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    i = std::min(text.size(), i + length);
    ends.push_back(i);
  }
}

// The description's part on the title's row: its characters up to the first
// one that makes it wider than the budget, cut back to the last space before
// that character when there is one. Widths grow with the prefix, so the first
// overflowing character is found by halving.
std::size_t firstRowBytes(std::string_view description, double budget, std::vector<std::size_t>& ends) {
  characterEnds(description, ends);
  std::size_t low = 0, high = ends.size();  // the first overflowing character lies in [low, high)
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    if (gm::string_width(description.substr(0, ends[mid])) > budget) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  if (low == ends.size()) return description.size();  // everything fits
  const std::size_t overflowEnd = ends[low];
  const std::size_t before = low == 0 ? 0 : ends[low - 1];  // the characters before the overflowing one
  const std::size_t space = before == 0 ? std::string_view::npos : description.rfind(' ', before - 1);
  return space == std::string_view::npos ? overflowEnd : space + 1;
}

}  // namespace

void drawAssetDescription(double x, double y, bool noAsset, double recordIndex, double categoryRecords,
                          double width) {
  const DrawColourGuard drawColour;
  // Kept between calls so that a frame allocates nothing once they have grown.
  static std::string name, description, title;
  static std::vector<std::size_t> ends;
  name.clear();
  description.clear();
  if (!noAsset && gm::mapFromHandle(categoryRecords)) {
    const gm::Value record = gm::ds_map_find_value(categoryRecords, recordIndex);
    if (record.isNumber()) {
      const gm::Value n = gm::ds_map_find_value(record.asReal(), "name");
      const gm::Value d = gm::ds_map_find_value(record.asReal(), "description");
      if (n.isString()) name = n.asString();
      if (d.isString()) description = d.asString();
    }
  }
  objBuilderGlobal* b = builder();
  if (b && !name.empty() && !description.empty()) {
    gm::draw_set_alpha(1);
    gm::draw_set_font(textState.font);
    title.assign(name).append(": ");
    const double titleWidth = gm::string_width(title);
    const std::size_t split = firstRowBytes(description, width - titleWidth, ends);
    const std::string_view text = description;
    gm::draw_set_colour(b->selectedTextCol);
    drawTextCustom(x, y, title);
    gm::draw_set_colour(gm::c_white);
    drawTextCustom(x + titleWidth, y, text.substr(0, split));
    gm::draw_text_ext(x, y + gm::string_height(title), text.substr(split), -1, width);
  }
}

}  // namespace morvick
