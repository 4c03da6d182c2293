#include "editor/library/chunk_images.h"

#include <string>

#include "editor/builder/builder_start.h"
#include "editor/catalogue/themes.h"
#include "editor/common/chunk_names.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/surface.h"

namespace morvick {
// The drawing of the chunk's layers comes with the builder canvas; until
// then the picture is the chunk's size in the empty background colour.
double getChunkImageSurface(double /*withBackground*/) {
  const double surface =
      gm::surface_create(chunkWidth * sectionWidth * tileWidth, chunkHeight * sectionHeight * tileHeight);
  gm::surface_set_target(surface);
  gm::draw_clear(0);
  gm::surface_reset_target();
  return surface;
}

void saveChunkToImage() {
  const double surface = getChunkImageSurface(1);
  const std::string stem = "chunkimages/" + fileSafeName(levelName) + "_";
  double n = 1;
  while (gm::file_exists(stem + gm::string(n) + ".png")) n += 1;
  gm::surface_save(surface, stem + gm::string(n) + ".png");
  gm::surface_free(surface);
}

}  // namespace morvick
