/*
 * Wraps the runtime's maps, lists, grids and files for common chores: destroying or deleting
 * without raising, writing a text file, converting between arrays and lists, and testing grid
 * bounds. The destroy and delete helpers all go through guarded. The functions that create a map
 * or list return a new handle, which the caller has to destroy.
 */
#include "editor/common/ds_helpers.h"

#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/files.h"

namespace morvick {
namespace {

// Only gm::RuntimeError is swallowed; other exceptions, such as std::bad_alloc, still reach the
// caller.
template <class F>
void guarded(F&& call) {
  try {
    call();
  } catch (const gm::RuntimeError&) {
    // A dead or absent handle is the normal case here, not a fault.
  }
}

}  // namespace

void dsStackDestroySafe(const gm::Value& stack) {
  guarded([&] { gm::ds_stack_destroy(stack); });
}
void dsMapDestroySafe(const gm::Value& map) {
  guarded([&] { gm::ds_map_destroy(map); });
}
void dsListDestroySafe(const gm::Value& list) {
  guarded([&] { gm::ds_list_destroy(list); });
}
void dsGridDestroySafe(const gm::Value& grid) {
  guarded([&] { gm::ds_grid_destroy(grid); });
}
void fileDeleteSafe(const gm::Value& path) {
  // The conversion to text sits inside the guard, so a RuntimeError from it is swallowed as well.
  guarded([&] { gm::file_delete(path.asString()); });
}

bool writeTextFile(const std::string& path, std::string_view text) {
  const double file = gm::file_text_open_write(path);
  if (file < 0) return false;
  gm::file_text_write_string(file, text);
  // Success depends on closing too, so false can also come after the file was opened and its old
  // contents were replaced.
  return gm::file_text_close(file);
}

double dsMapCreateKeys(std::span<const gm::Value> pairs) {
  double map = gm::ds_map_create();
  for (const gm::Value& pair : pairs) {
    const gm::Value& value = pair.at(std::size_t{1});
    // Adding leaves an existing key alone, so of two pairs with the same key the first one wins.
    gm::ds_map_add(map, pair.at(std::size_t{0}), value);
  }
  return map;
}

double dsListCreateValues(std::span<const gm::Value> values) {
  double list = gm::ds_list_create();
  // Handles are added without a mark, so a map or list among the values is not owned by the new
  // list.
  for (const gm::Value& v : values) gm::ds_list_add(list, v);
  return list;
}

gm::Value createArrayFromDsList(double list) {
  const auto n = static_cast<std::size_t>(gm::ds_list_size(list));
  std::vector<gm::Value> elements(n);
  for (std::size_t k = 0; k < n; ++k) elements[k] = gm::ds_list_find_value(list, static_cast<double>(k));
  return gm::Value::array(std::move(elements));
}

double createDsListFromArray(const gm::Value& array) {
  double list = gm::ds_list_create();
  // A value that is no array has length 0, which gives an empty list.
  const std::size_t n = array.arrayLength();
  for (std::size_t k = 0; k < n; ++k) gm::ds_list_add(list, array.at(k));
  return list;
}

bool dsGridHasCell(double grid, double column, double row) {
  // A handle that names no grid gives null and so false. In a grid 3 wide, column 2 passes and
  // column 3 does not.
  const gm::Grid* g = gm::gridFromHandle(grid);
  return g && column >= 0 && row >= 0 && column < static_cast<double>(g->width()) &&
         row < static_cast<double>(g->height());
}

}  // namespace morvick
