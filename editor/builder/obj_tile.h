// A tile of the older tile scheme, placed as an instance rather than as a
// cell of the tile layers. It is a placed object like any other, told apart
// by its object index; no flow of the editor creates one.
#pragma once

#include "editor/builder/placed_object.h"

namespace morvick {

class objTile : public gm::Object<objTile, objBuilderPlacedObject> {
 public:
  void create() override;
  // Re-pieces once in the draw end of a frame in which it was marked.
  void drawEnd() override;

  bool autotileAtEnd = false;
};

}  // namespace morvick
