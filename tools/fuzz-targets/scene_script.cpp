// The scene script reader over any bytes, then the queue drained frame by
// frame as the world update takes it: every script ends with an exit.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/core/game_globals.h"
#include "game/hud/scene_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sceneScript.reset();
  gameClocks.gameClock = 1000;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto zero = text.find('\0'); zero != std::string_view::npos) text = text.substr(0, zero);
  sceneScript.parseScript(text);
  sceneScript.sceneActive = true;
  std::vector<SceneCommand> due;
  for (int frame = 0; frame < 2000 && sceneScript.sceneActive; ++frame) {
    due.clear();
    // Every other frame as if a bubble were up.
    if (frame % 2) delayPendingSceneCommands(0.016);
    takeDueSceneCommands(due, frame % 2 == 1);
    gameClocks.gameClock += 1e6;  // far enough that every command comes due
  }
  sceneScript.reset();
  return 0;
}
