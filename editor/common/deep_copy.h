// Deep copies of maps and lists: every entry marked as a nested map or list
// gets a container of its own in the copy, to any depth.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// Empties `destination`, then fills it with the entries of `source`.
void dsMapCopyFull(double destination, double source);
// Appends the elements of `source` to `destination`, after emptying it when
// `clear` is true or undefined; with a `limit` of 0 or more, only the first
// `limit` elements of `source`.
void dsListCopyFull(double destination, double source, const gm::Value& clear = gm::Value(),
                    double limit = -1);

}  // namespace morvick
