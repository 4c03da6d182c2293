// The sprite-sheet reader over any bytes: read as a sheet into the frame
// tables, its states entered into a drawable, played and stepped.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/render/sprite_drawable.h"
#include "game/render/sprite_sheet.h"
#include "tools/fuzz-targets/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    std::filesystem::current_path(fuzzing::scratchFolder());
    return true;
  }();
  (void)ready;
  const std::string path = "data/spriteexports/fuzz.xml";
  fuzzing::writeInput(fuzzing::scratchFolder() / path, data, size);
  spriteSheets.sheetDocuments.clear();
  spriteSheets.spriteMap.clear();
  spriteSheets.stateInfoMap.clear();
  {
    spineDraw::SpriteDrawable d(path, "data/spriteexports/fuzz.png", true);
    // A second drawable of the sheet takes the states read by the first.
    spineDraw::SpriteDrawable again(path, "data/spriteexports/fuzz.png", true);
    std::vector<std::string> states;
    for (const auto& [state, entry] : d.stateTable) states.push_back(state);
    double now = 0;
    for (const std::string& state : states) {
      d.playAnimation(state, true);
      again.playAnimation(state, false);
      for (int step = 0; step < 4; ++step) {
        now += 400;
        d.update(now);
        again.update(now);
      }
    }
  }
  spriteSheets.sheetDocuments.clear();
  spriteSheets.spriteMap.clear();
  spriteSheets.stateInfoMap.clear();
  return 0;
}
