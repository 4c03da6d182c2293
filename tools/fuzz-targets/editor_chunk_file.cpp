// The builder's chunk-file readers over any file, opened through the
// runtime's checked path as the builder opens it: the chunk is read or
// refused, the grids never outgrow the largest chunk a phase allows, and a
// chunk that was read saves to a file that reads again. The header scan and
// the name decoder read the same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_stand_ins.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/chunkfile/chunk_properties.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/chunkfile/chunk_writer.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/window.h"
#include "tools/fuzz-targets/editor_fuzz_support.h"

namespace {

using namespace morvick;

// The builder room with its object, on placeholder records, as the builder's tests set it up.
gm::Runner& builderRoom() {
  static gm::Runner* runner = [] {
    fuzzing::useScratchFolders();
    gm::setConsoleSink([](const std::string&) {});  // no sprites, sounds or fonts here
    testsupport::prepareBuilderStandIns();
    gm::room_clear_instances();
    gm::room_add_instance<objBuilderGlobal>(0);
    auto* r = new gm::Runner();
    r->start();
    gm::window_set_size(1280, 720);
    initCamera(1280, 720, false);
    gm::draw_enable_drawevent(false);
    return r;
  }();
  return *runner;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gm::Runner& runner = builderRoom();
  fuzzing::writeInput(fuzzing::scratchFolder() / "data" / "levelpieces" / "fuzz.zrlv", data, size);
  const bool closeMessage = size > 0 && (data[0] & 1);
  const bool read = loadLevel("levelpieces/fuzz.zrlv", closeMessage, false);
  const gm::Grid* grid = gm::gridFromHandle(builderView.builderGrid);
  if (!grid || grid->width() > 10 * builderSession.sectionWidth + 9 ||
      grid->height() > 10 * builderSession.sectionHeight + 9)
    std::abort();
  if (read) {
    runner.step();  // the placed objects' first step and deferred work
    if (!saveLevel("levelpieces/saved.zrlv", false) || !loadLevel("levelpieces/saved.zrlv", false))
      std::abort();
  }
  chunkGetProperties("levelpieces/fuzz.zrlv",
                     gm::Value::array({"name", "theme", "phase", "difficulty", "author", "authorIcon", "x"}));
  const double names = getLevelDataMap("levelpieces/fuzz.zrlv");
  if (names != -4) gm::ds_map_destroy(names);
  clearLevel(false);
  destroyMessage();
  runner.step();  // the removed objects go
  return 0;
}
