/*
 * Frees all surfaces held in a map, or draws one by key after having a caller's script refill the
 * map if that handle is dead. The map is the only link between the two sides: the script's return
 * value is ignored, and its work is seen by looking the key up again.
 */
#include "editor/menus/surface_cache.h"

#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/system.h"

namespace morvick {

void freeSurfacesInMap(double map) {
  if (!gm::mapFromHandle(map)) return;
  for (gm::Value key = gm::ds_map_find_first(map); !key.isUndefined(); key = gm::ds_map_find_next(map, key)) {
    const gm::Value surface = gm::ds_map_find_value(map, key);
    // Entries stay until the clear below, so a surface stored under two keys fails surface_exists
    // the second time and is not freed twice.
    if (surface.isNumber() && gm::surface_exists(surface.asReal())) gm::surface_free(surface.asReal());
  }
  gm::ds_map_clear(map);
}

void drawSurfaceFromMapRecreateExt(double map, const gm::MapKey& key, double x, double y, double xscale,
                                   double yscale, double rotation, double colour, double alpha,
                                   const gm::Value& recreateScript) {
  gm::Value surface = gm::ds_map_find_value(map, key);
  if (surface.isUndefined()) return;
  if (!surface.isNumber() || !gm::surface_exists(surface.asReal())) {
    // Nothing to rebuild with: the label stays away rather than ending the editor.
    if (!recreateScript.isMethod()) return;
    gm::script_execute(recreateScript);
    // The handle read before the script ran is dead, so the key must be looked up again.
    surface = gm::ds_map_find_value(map, key);
    // A rebuild that stored no live surface draws nothing.
    if (!surface.isNumber() || !gm::surface_exists(surface.asReal())) return;
  }
  gm::draw_surface_ext(surface.asReal(), x, y, xscale, yscale, rotation, colour, alpha);
}

}  // namespace morvick
