/*
 * Runs the effects object against a small 24 by 24 back buffer and a game clock set by hand. Some
 * tests compare the drawn pixels with golden pictures, others look at the entries, the explosion
 * lumps and the batch mesh directly. Time passes only when a test moves gameClocks.gameClock, or
 * when an effect is queued with a negative delay to make it older. The fixture resets the shared
 * globals that the draws leave behind.
 */
#include "game/fx/vfx.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/level_flow.h"
#include "game/core/options.h"
#include "game/fx/screen_quad.h"
#include "game/render/live_mesh.h"
#include "game/render/render_state.h"
#include "game/render/test_support.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {

constexpr int kSide = 24;

// Sets up a context with an open scene for each test. rc must point at the context in use when the
// test ends, because TearDown closes the scene through it.
class Distortions : public ::testing::Test {
 protected:
  void SetUp() override {
    rc = &game.testPlatform().useContext(kSide, kSide);
    FullscreenQuad::create();
    gameClocks.gameClock = 10000;
    // Each queued entry takes the next crt::rand value, and that value goes to the shader. A fixed
    // seed makes the golden pictures repeatable, but only while effects are queued in the same
    // order.
    crt::srand(7);
    // World units are pixels of the back buffer, y up.
    Matrix4 projection = Matrix4::zero();
    // Maps 0 to 24 onto -1 to 1 on both axes: 12 gives 12 * 2 / 24 - 1 = 0, the middle. The offset
    // sits in row 3, as fits row vectors.
    projection.at(0, 0) = 2.0f / kSide, projection.at(1, 1) = 2.0f / kSide, projection.at(2, 2) = 1;
    projection.at(3, 0) = -1, projection.at(3, 1) = -1, projection.at(3, 3) = 1;
    rc->setMatrix("View", Matrix4().data());
    rc->setMatrix("Projection", projection.data());
    rc->clear(1, 0, 0, 0, 0, 1, 0);
    rc->beginScene();
  }
  void TearDown() override {
    rc->endScene();
    fullscreenQuadMesh.reset();
    explosionLumps.clear();
    // The list holds plain pointers to VFX objects local to the tests, which are gone by now.
    frameRender.distortionObjects.clear();
    options.effectsLevel = 2;
    options.hideExplosions = false;
  }
  const raster::Image& picture() { return *rc->device()->backBuffer()->image(); }
  // Compares the back buffer with a small golden picture of the source tree;
  // ZARN_WRITE_GOLDENS=1 writes it instead.
  void expectGolden(const std::string& name) {
    const std::filesystem::path path =
        std::filesystem::path(ZARN_SOURCE_DIR) / "testdata/fx" / (name + ".png");
    if (std::getenv("ZARN_WRITE_GOLDENS")) {
      ASSERT_TRUE(raster::save_png(picture(), path));
      return;
    }
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels gives red, green, blue and alpha bytes whatever the file holds, which
    // the stride of 4 below relies on.
    stbi_uc* golden = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(golden, nullptr) << path;
    ASSERT_EQ(w, kSide);
    ASSERT_EQ(h, kSide);
    int differing = 0, drawn = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const raster::Pixel p = picture().at(x, y);
        const stbi_uc* g = golden + (y * kSide + x) * 4;
        const int d = std::max({std::abs(raster::red(p) - g[0]), std::abs(raster::green(p) - g[1]),
                                std::abs(raster::blue(p) - g[2]), std::abs(raster::alpha(p) - g[3])});
        // Differences of up to 2 in a channel pass, so small rounding changes do not fail the
        // picture.
        if (d > 2) ++differing;
        // Counted so that an empty drawing cannot pass against an equally empty golden.
        if (raster::red(p) || raster::green(p) || raster::blue(p)) ++drawn;
      }
    stbi_image_free(golden);
    EXPECT_EQ(differing, 0) << name;
    EXPECT_GT(drawn, 0) << name << " drew nothing";
  }
  render_testing::RenderFolder game;
  RenderContext_DX9* rc = nullptr;
};

TEST_F(Distortions, TheQuadCoversItsSquare) {
  drawQuad(12, 12, 4, 4, "Normal");
  int covered = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const bool white = raster::red(picture().at(x, y)) == 255;
      covered += white;
      // A size of 4 is half the side: around 12 the square runs from 8 up to but not including 16,
      // which gives 8 * 8 = 64 pixels.
      EXPECT_EQ(white, x >= 8 && x < 16 && y >= 8 && y < 16) << x << "," << y;
    }
  EXPECT_EQ(covered, 64);
}

TEST_F(Distortions, EachKindDrawsItsTechniqueAtItsAge) {
  struct Case {
    int kind;
    double age;
  };
  const Case cases[] = {{28, 300}, {29, 300}, {30, 700}, {31, 400}, {32, 600}, {33, 500}, {35, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    rc->clear(1, 0, 0, 0, 0, 1, 0);
    VFX v;
    // The delay is negative to give the wanted age in the first frame. Kind 35 ages at double
    // speed, so its 300 needs a delay of only -150.
    v.addDistortion(c.kind, 12, 12, -c.age / (c.kind == 35 ? 2 : 1), 0, 10);
    v.drawBatch();
    expectGolden("distortion_" + std::to_string(c.kind));
  }
  rc->clear(1, 0, 0, 0, 0, 1, 0);
  VFX rings;
  rings.addShockwave(12, 12, -200, 4);
  // Shockwaves live in their own ring, which drawBatch does not draw, so the distortion pass is
  // called directly.
  rings.drawDistortion();
  expectGolden("distortion_24");
  rc->clear(1, 0, 0, 0, 0, 1, 0);
  VFX blasts;
  blasts.addExplosion(229, 12, 12, 10, -400);
  // For an explosion this only fills explosionLumps; the pixels come from drawExplosionBatch
  // below.
  blasts.drawBatch();
  ASSERT_EQ(explosionLumps.size(), 1u);
  blasts.drawExplosionBatch();
  expectGolden("distortion_27");
}

TEST_F(Distortions, EffectsLiveByKindAndSoundWhenTheyShow) {
  // (time after queueing, live explosion lumps, live other effects) for a big
  // explosion with its ring queued at 10000 without delay.
  VFX v;
  v.addBigExplosion(3, 4, true, 204, 8.5f, 0);
  const VfxEntry& flash = (*v.effects)[0];
  const VfxEntry& blast = (*v.effects)[1];
  const VfxEntry& ring = (*v.rings)[0];
  EXPECT_EQ(flash.kind, 28);
  EXPECT_FLOAT_EQ(flash.size, 8.5f * 1.2047244f);
  EXPECT_FLOAT_EQ(blast.start, 10000 + 125.98425f);
  EXPECT_FLOAT_EQ(ring.size, 4.25f);
  EXPECT_FLOAT_EQ(ring.start, 10000 + 275.59055f);
  struct Expect {
    double at;
    std::size_t lumps;
    bool blastStarted;
  };
  // The blast starts at about 10125.98 and lives 1200 ms. At 125 it is still to come, at 126 its
  // age is about 0.02, at 1325 about 1199.02, and at 1326 about 1200.02, which is past the limit.
  // The flag stays set after the blast has ended.
  const Expect expect[] = {{0, 0, false}, {125, 0, false}, {126, 1, true}, {1325, 1, true}, {1326, 0, true}};
  for (const Expect& e : expect) {
    SCOPED_TRACE(e.at);
    gameClocks.gameClock = 10000 + e.at;
    explosionLumps.clear();
    v.drawBatch();
    EXPECT_EQ(explosionLumps.size(), e.lumps);
    EXPECT_EQ(blast.started, e.blastStarted);  // its sound goes with its first live frame
  }
  EXPECT_TRUE(flash.started);  // no sound, but started the same way
  // Smoke lives 2000 ms, the charge 1000 ms of game clock (its age runs double).
  VFX w;
  gameClocks.gameClock = 20000;
  w.addSmoke(0, 0, 1, 0);
  w.addDistortion(35, 0, 0, 0, 0, 1);
  // 999 ms doubled is 1998, just under the limit of 2000. In the late case below, 1000 ms doubled
  // reaches the limit and the effect is skipped, so its sound is never queued.
  gameClocks.gameClock = 20999;
  w.drawBatch();
  EXPECT_TRUE((*w.effects)[1].started);
  VFX late;
  gameClocks.gameClock = 20000;
  late.addDistortion(35, 0, 0, 0, 77, 1);
  gameClocks.gameClock = 21000;
  late.drawBatch();
  EXPECT_FALSE((*late.effects)[0].started);  // past its life before it was ever drawn
}

TEST_F(Distortions, RingsOverwriteTheirOldestEntries) {
  VFX v;
  // One more than the 350 slots: the last effect, with x 350, lands on slot 0 while slot 1 still
  // holds the second. The shockwaves below do the same with 21 entries in 20 slots.
  for (int i = 0; i < 351; ++i) v.addDistortion(30, static_cast<float>(i), 0, 0, 0, 1);
  EXPECT_EQ((*v.effects)[0].x, 350);
  EXPECT_EQ((*v.effects)[1].x, 1);
  EXPECT_EQ(v.nextEffect, 1);
  for (int i = 0; i < 21; ++i) v.addShockwave(static_cast<float>(i), 0, 0, 1);
  EXPECT_EQ((*v.rings)[0].x, 20);
  EXPECT_EQ(v.nextRing, 1);
  // A fresh object over the global one takes its queues.
  VFX fresh;
  fresh.nextEffect = 0;
  // The x of 0 below shows that the array itself was replaced, not just the index set back.
  v = VFX{};
  EXPECT_EQ(v.nextEffect, 0);
  EXPECT_EQ((*v.effects)[0].x, 0);
}

TEST_F(Distortions, SwitchedOffEffectsWaitSilentlyWhileLive) {
  // TearDown does not reset these two values, so the test guards them itself.
  const platform_testing::Restore<int, int> flow{levelFlow.stage15Count, currentLevel.levelStage};
  VFX v;
  v.addExplosion(229, 0, 0, 6, 0);
  options.effectsLevel = 0;
  gameClocks.gameClock += 100;
  v.drawBatch();
  EXPECT_TRUE(explosionLumps.empty());
  EXPECT_FALSE((*v.effects)[0].started);
  EXPECT_TRUE(frameRender.distortionObjects.empty());
  options.effectsLevel = 1;
  v.drawBatch();
  EXPECT_TRUE((*v.effects)[0].started);
  ASSERT_EQ(frameRender.distortionObjects.size(), 1u);
  EXPECT_EQ(frameRender.distortionObjects[0], &v);
  // Hidden explosions keep their lumps out of the batch.
  options.hideExplosions = true;
  v.drawExplosionBatch();
  // The hidden case returns before a mesh is made, so a null mesh shows that nothing was batched.
  EXPECT_EQ(v.batchMesh, nullptr);
  levelFlow.stage15Count = 2, currentLevel.levelStage = kLevelStageRumble;
  v.drawExplosionBatch();
  ASSERT_NE(v.batchMesh, nullptr);
  const auto vertices = static_cast<Mesh_DX9&>(*v.batchMesh).vertices();
  ASSERT_EQ(vertices.size(), 4u);
  // The explosion is centred on 0, 0 with a half side of 6, so its corners lie at -6 and 6. The
  // age of 100 comes from the clock step above.
  EXPECT_FLOAT_EQ(vertices[0].x, -6);
  EXPECT_FLOAT_EQ(vertices[2].y, 6);
  EXPECT_FLOAT_EQ(vertices[1].nx, (*v.effects)[0].random);
  EXPECT_FLOAT_EQ(vertices[1].ny, 100);
  EXPECT_FLOAT_EQ(vertices[3].u, 1);
}

// The game's one VFX keeps its batch mesh for the whole run; a context made
// again after the one that made the mesh ended gets a new mesh of its own.
TEST_F(Distortions, TheExplosionBatchDrawsWithTheContextThatFollowsItsOwn) {
  VFX v;
  v.addExplosion(229, 0, 0, 6, 0);
  gameClocks.gameClock += 100;
  v.drawBatch();
  v.drawExplosionBatch();
  ASSERT_TRUE(meshDraws(v.batchMesh.get()));
  rc->endScene();
  // rc is set to the new context and its scene opened, so the draw below and TearDown both use the
  // live one.
  rc = &game.testPlatform().useContext(kSide, kSide);
  rc->beginScene();
  EXPECT_FALSE(meshDraws(v.batchMesh.get()));
  const int draws = rc->device()->drawCount();
  // No new drawBatch is needed, as the lump from the first one is still in the list.
  v.drawExplosionBatch();
  EXPECT_TRUE(meshDraws(v.batchMesh.get()));
  EXPECT_EQ(rc->device()->drawCount(), draws + 1);
}

}  // namespace
