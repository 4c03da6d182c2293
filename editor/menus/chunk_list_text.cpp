/*
 * Bounds chunk names before they are fitted, and trims a wrapped name by measuring its height
 * again after every character removed.
 */
#include "editor/menus/chunk_list_text.h"

#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/strings.h"

namespace morvick {

std::string shownName(std::string_view name) {
  // Bytes bound characters from above: a short name is never counted.
  if (name.size() <= kShownNameLimit) return std::string(name);
  return gm::string_copy(name, 1, kShownNameLimit);
}

std::string shortenToFourLines(std::string text) {
  const double limit = gm::string_height("M\nM\nM\nM");
  if (gm::string_height(text) <= limit) return text;
  // The empty check ends the loop even in a font where nothing fits.
  while (!text.empty() && gm::string_height(text) > limit)
    text = gm::string_copy(text, 1, gm::string_length(text) - 1);
  return gm::string_copy(text, 1, gm::string_length(text) - 3) + "...";
}

}  // namespace morvick
