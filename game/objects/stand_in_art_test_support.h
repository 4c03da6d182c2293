// The effects' stand-in art for the level objects' drawing tests.
#pragma once
#include <filesystem>

#include "game/core/game_globals.h"
#include "game/fx/fx_stand_ins.h"
#include "game/render/drawable.h"
#include "game/render/sprite_sheet.h"
#include "game/render/test_support.h"
#include "game/render/texture_loader.h"
#include "platform/testing/restore.h"

namespace objects_testing {

// The stand-ins written into a render folder of their own and loaded by a
// texture loader on a small context, which the game's loader points at while
// this lives; it stops the loader and forgets the sheets, their states and
// the batches that the drawing left.
class StandInArt {
 public:
  StandInArt() : loader(&game.testPlatform().useContext(64, 32)) {
    textureLoader = &loader;
    writeFxStandIns(std::filesystem::current_path());
  }
  ~StandInArt() {
    loader.stop();
    spineDraw::drawBatches.clear();
    spriteSheets.spriteMap.clear();
    spriteSheets.stateInfoMap.clear();
    spriteSheets.sheetDocuments.clear();
  }
  StandInArt(const StandInArt&) = delete;
  StandInArt& operator=(const StandInArt&) = delete;

  render_testing::RenderFolder game;
  TextureLoader loader;

 private:
  platform_testing::Restore<TextureLoader*> keptLoader_{textureLoader};
};

}  // namespace objects_testing
