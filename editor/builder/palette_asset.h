// Small readers for the builder's placing code: the palette's chosen asset
// and the numbers and elements of its record.
#pragma once

#include <cstddef>

#include "platform/gamemaker/value.h"

namespace morvick {

// The index chosen in the category's palette (entry category of
// categorySelection), or -1 when there is none.
double paletteSelection(double category);
// The record of the palette's chosen asset (the placeholder for none).
double chosenAssetRecord();
// The record's number under key, 0 for anything else.
double recordNumber(double record, const char* key);
// Whether the record offers a random variant ("typeAllowRandom" true).
bool recordAllowsRandom(double record);
// The type a fresh choice of the record starts with: -1 (random) or 0 when it
// has a "type" list, else -4.
double recordDefaultType(double record);
// Element i of an array value, undefined past its end or for a non-array.
gm::Value arrayElement(const gm::Value& array, std::size_t i);

}  // namespace morvick
