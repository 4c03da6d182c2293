// Labels rendered once into surfaces kept in a map, and drawn from there.
#pragma once

#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/value.h"

namespace morvick {

// Frees every surface of the map that still exists, then empties the map
// (a handle that names no map is left alone).
void freeSurfacesInMap(double map);
// Draws the surface stored under key. When that surface has been lost the
// recreate script (a function of no arguments that refills the whole map)
// runs first; a key that is missing, before or after, draws nothing.
void drawSurfaceFromMapRecreateExt(double map, const gm::MapKey& key, double x, double y, double xscale,
                                   double yscale, double rotation, double colour, double alpha,
                                   const gm::Value& recreateScript);

}  // namespace morvick
