/*
 * Gathers the elements of an array or list into one text and shows it in a single message box,
 * line by line or as JSON. For JSON the caller's list is lent to a temporary map, which has to
 * give it back before it is destroyed.
 */
#include "editor/common/debug_print.h"

#include <string>

#include "platform/gamemaker/dialogs.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/json.h"

namespace morvick {

void printArray(const gm::Value& array) {
  std::string text;
  // A value that is no array has length 0 here, so the number 5 shows an empty box.
  const std::size_t n = array.arrayLength();
  for (std::size_t i = 0; i < n; ++i) {
    text += gm::string(array.at(i));
    text += '\n';
  }
  gm::show_message(gm::Value(std::move(text)));
}

void printDsList(double list) {
  std::string text;
  const double n = gm::ds_list_size(list);
  for (double i = 0; i < n; ++i) {
    text += gm::string(gm::ds_list_find_value(list, i));
    text += '\n';
  }
  gm::show_message(gm::Value(std::move(text)));
}

void printDsListAsJSON(double list) {
  const double wrapper = gm::ds_map_create();
  std::string text;
  try {
    gm::ds_map_add_list(wrapper, "Contents", list);
    text = gm::json_encode(wrapper);
  } catch (...) {
    // The encoder may throw while the wrapper still holds the list, so the entry is taken out on
    // this path too before the exception goes on.
    gm::ds_map_delete(wrapper, "Contents");
    gm::ds_map_destroy(wrapper);
    throw;
  }
  // Deleting the entry hands the list back, so destroying the wrapper leaves it alive.
  gm::ds_map_delete(wrapper, "Contents");
  gm::ds_map_destroy(wrapper);
  gm::show_message(gm::Value(std::move(text)));
}

}  // namespace morvick
