/*
 * Finds asset indices by exact, case-sensitive name in one shared table that add_name fills and
 * reset empties; a lookup runs sprites::readNames before it searches, so order matters there.
 */
#include "platform/gamemaker/assets.h"

#include <map>

#include "platform/gamemaker/sprite.h"

namespace gm {

namespace {
std::map<std::string, double, std::less<>>& names() {
  static std::map<std::string, double, std::less<>> table;
  return table;
}
}  // namespace

double asset_get_index(std::string_view name) {
  sprites::readNames();
  const auto it = names().find(name);
  return it == names().end() ? -1 : it->second;
}

namespace assets {
void add_name(std::string name, double index) { names()[std::move(name)] = index; }
void reset() { names().clear(); }
}  // namespace assets

}  // namespace gm
