// Test fixtures of the effects: a game folder holding the stand-in art of the
// whole FX catalogue (written once per test program), a render context that
// draws into memory and a texture loader, so that every row loads.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "game/core/game_globals.h"
#include "game/fx/fx_stand_ins.h"
#include "game/fx/texture_sizes.h"
#include "game/render/fx_registry.h"
#include "game/render/render_context.h"
#include "game/render/spine_drawable.h"
#include "game/render/sprite_sheet.h"
#include "game/render/test_support.h"
#include "game/render/texture_loader.h"

namespace fx_testing {

// Frees every prototype and forgets the keep and requested flags and the
// sheets read, so that each test starts from program start.
inline void resetRegistry() {
  fxRegistry.unloadAll();
  fxRegistry.keep.fill(false);
  fxRegistry.requested.fill(false);
  spriteSheets.sheetDocuments.clear();
  spriteSheets.spriteMap.clear();
  spriteSheets.stateInfoMap.clear();
}

class ArtWorld {
 public:
  ArtWorld() {
    context = &game.testPlatform().useContext(64, 48);
    loader = std::make_unique<TextureLoader>(context);
    textureLoader = loader.get();
    const std::string dims = writeFxStandIns(game.folder.path());
    TextureSizeTable.clear();
    readTextureSizeRecords(dims, TextureSizeTable);
    spineDraw::textureDims = &TextureSizeTable;
    spineDraw::installAtlasTextureHooks();
  }
  ~ArtWorld() {
    resetRegistry();
    spAtlas_setTextureHooks(nullptr, nullptr);
    loader->stop();
    textureLoader = nullptr;
    spineDraw::textureDims = nullptr;
    TextureSizeTable.clear();
  }
  ArtWorld(const ArtWorld&) = delete;
  ArtWorld& operator=(const ArtWorld&) = delete;

  render_testing::RenderFolder game;
  RenderContext_DX9* context = nullptr;
  std::unique_ptr<TextureLoader> loader;
};

// A test with the art world of its program, made for the first test that
// asks and kept until the program ends.
class WithArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!world) world = new ArtWorld();
  }
  static void TearDownTestSuite() {
    delete world;
    world = nullptr;
  }
  // The keep and requested flags a test without art set (the chunk and
  // bullet rooms) would hold this test's prototypes past their unload.
  void SetUp() override { resetRegistry(); }
  void TearDown() override { resetRegistry(); }
  static inline ArtWorld* world = nullptr;
};

}  // namespace fx_testing
