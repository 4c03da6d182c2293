// Deleting one placed object with everything that depends on it.
#pragma once

#include <vector>

#include "platform/gamemaker/value.h"

namespace morvick {

// Takes the placed object out of the builder grid, its tile cells, the draw
// order and the hidden background tiles, retiles around it, destroys it, and
// then deletes in turn every object around it whose place condition no
// longer holds (none while a multi-selection is being moved). Returns the
// undo action [1, id, x, y, category, categorySelection, options map], or an
// empty array for -4 or an instance that does not exist. The dependants'
// actions go, in deletion order, to `dependants` when given; otherwise their
// options maps are freed.
gm::Value builderDeleteAsset(double instance, std::vector<gm::Value>* dependants = nullptr);

// builderDeleteAsset whose actions go to the end of an undo list: the
// object's own first (an empty array included), then its dependants', so
// that undoing in list order brings the object back before what stood on it.
void builderDeleteAssetInto(double list, double instance);

// Frees what an undo action owns (the options map of a deletion's snapshot).
void freeUndoAction(const gm::Value& action);

}  // namespace morvick
