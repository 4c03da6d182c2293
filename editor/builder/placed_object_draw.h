// Drawing placed objects on the zoomed builder surface (or into a chunk
// picture): the object's draw handler and outline, the one routine that
// composes every kind of asset, and the instance draws beneath it.
#pragma once

#include "platform/gamemaker/instance.h"

namespace morvick {

class objBuilderPlacedObject;

// The object's user event 0: its highlight fill, itself, and its anchor ghost
// with the link line; objects far outside the view are skipped.
void drawPlacedObjectHandler(objBuilderPlacedObject& o);
// The object's user event 1: a frame two surface pixels wide around its mask box.
void drawPlacedObjectOutline(objBuilderPlacedObject& o);

// Draws o at the room position (drawX, drawY) by the drawing its asset needs
// (linear platform, lava pool, stretched, four-direction, or its sprite with
// the mirror correction and its path and peak handles), then the extra pieces
// of a few enemies and level objects.
void drawBuilderPlacedObject(objBuilderPlacedObject& o, double drawX, double drawY, bool correctFlipX = true,
                             bool correctFlipY = true, bool handlePath = true);

// The instance with its own sprite and drawing variables at a room position
// (its own x and y when left out) mapped onto the builder surface and scaled
// by the zoom.
void drawSelfInBuilderSurface(const gm::Instance& o);
void drawSelfInBuilderSurface(const gm::Instance& o, double x);
void drawSelfInBuilderSurface(const gm::Instance& o, double x, double y);
// The same at its own position, unscaled.
void drawSelf(const gm::Instance& o);

}  // namespace morvick
