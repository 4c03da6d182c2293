// The prefab reader over any file, opened through the runtime's checked path
// as the builder opens it: the copy buffer is refilled whole or left as it
// was, and every entry it holds has one of the two shapes a paste reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/builder/builder_stand_ins.h"
#include "editor/builder/copy_paste.h"
#include "editor/builder/prefabs.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/common/chunk_names.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "tools/fuzz-targets/editor_fuzz_support.h"

namespace {

using namespace morvick;

void prepare() {
  static const bool ready = [] {
    fuzzing::useScratchFolders();
    gm::setConsoleSink([](const std::string&) {});  // the refusal's message box logs headless
    testsupport::prepareBuilderStandIns();
    chunkHeader.levelNameDisallowedCharacters = getLevelNameDisallowedCharacters();
    // The ID lookups the catalogue makes at start-up, empty: every ID is unknown.
    for (double* map : {&assetCatalogue.tileIDMap, &assetCatalogue.BGFGTileIDMap, &assetCatalogue.enemyIDMap,
                        &assetCatalogue.levelObjectIDMap})
      *map = gm::ds_map_create();
    builderSession.copiedAssetList = gm::ds_list_create();
    return true;
  }();
  (void)ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  prepare();
  fuzzing::writeInput(fuzzing::scratchFolder() / "data" / "prefabs" / "fuzz.pfab", data, size);
  clearCopiedAssetList();
  gm::ds_list_add(builderSession.copiedAssetList, gm::Value::array({gm::Value::array({0, 0}), 0}));
  loadPrefab(builderSession.copiedAssetList, "fuzz");
  const gm::List* buffer = gm::listFromHandle(builderSession.copiedAssetList);
  if (!buffer) std::abort();
  for (std::size_t i = 0; i < buffer->size(); ++i) {
    const gm::Value& e = (*buffer)[i];
    if (!e.isArray() || e.arrayLength() < 2) std::abort();
    const bool tile = e.at(std::size_t{0}).isArray();
    if (!tile && (e.arrayLength() < 6 || !gm::mapFromHandle(gm::real(e.at(std::size_t{5}))))) std::abort();
  }
  clearCopiedAssetList();
  return 0;
}
