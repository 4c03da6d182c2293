// The skeleton atlas reader over any bytes: read as an atlas of a folder,
// each page given a texture by the hooks, its regions looked up by name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/spine/spine.h"

namespace {
int pages = 0;
void createPage(spAtlasPage* page, const char*) {
  ++pages;
  page->width = 256;
  page->height = 128;
  page->rendererObject = page;
}
void disposePage(spAtlasPage* page) {
  --pages;
  page->rendererObject = nullptr;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    spAtlas_setTextureHooks(createPage, disposePage);
    return true;
  }();
  (void)ready;
  spAtlas* atlas = spAtlas_create(reinterpret_cast<const char*>(data), static_cast<int>(size), "fuzz");
  if (!atlas) {
    // A refused atlas gives back every page it made.
    if (pages != 0 || spAtlas_lastError().empty()) std::abort();
    return 0;
  }
  for (const char* name : {"torso", "head", "arm", "leg", "helmet", "", "a"}) spAtlas_findRegion(atlas, name);
  spAtlas_dispose(atlas);
  if (pages != 0) std::abort();
  return 0;
}
