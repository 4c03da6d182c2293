// Names of the editor's project assets, for code that looks an asset up by
// its name (colour tags name colours this way).
#pragma once

#include <string>
#include <string_view>

namespace gm {

// The index of the asset of that name, -1 when no asset bears it.
double asset_get_index(std::string_view name);

namespace assets {
// Gives an asset its name; a later name replaces an earlier one of the same text.
void add_name(std::string name, double index);
// Forgets every name.
void reset();
}  // namespace assets

}  // namespace gm
