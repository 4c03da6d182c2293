#include "editor/menus/chunk_list_text.h"

#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/strings.h"

namespace morvick {

std::string shortenToFourLines(std::string text) {
  const double limit = gm::string_height("M\nM\nM\nM");
  if (gm::string_height(text) <= limit) return text;
  while (!text.empty() && gm::string_height(text) > limit)
    text = gm::string_copy(text, 1, gm::string_length(text) - 1);
  return gm::string_copy(text, 1, gm::string_length(text) - 3) + "...";
}

}  // namespace morvick
