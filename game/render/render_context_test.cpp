#include "game/render/render_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "game/core/test_support.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/mesh.h"
#include "game/render/post_process.h"
#include "game/render/render_state.h"
#include "game/render/test_support.h"
#include "game/render/texture.h"
#include "platform/d3d9/device.h"
#include "platform/d3d9/effect.h"
#include "platform/raster/color.h"
#include "platform/testing/restore.h"
#include "platform/win32/files.h"
#include "platform/win32/message_box.h"

namespace {

using render_testing::RenderFolder;
using zarn::testing::LogCapture;

class Context : public ::testing::Test {
 protected:
  void SetUp() override {
    rc = &game.testPlatform().useContext(16, 8);
    ASSERT_NE(rc->device(), nullptr);
    drawState = {};
  }
  void TearDown() override { drawState = {}; }
  raster::Pixel backPixel(int x, int y) { return rc->device()->backBuffer()->image()->at(x, y); }
  // A quad over the whole 16 x 8 back buffer, in pixels.
  std::unique_ptr<Mesh> screenQuad() {
    std::unique_ptr<Mesh> m = rc->createMesh();
    Vertex* v = m->lockVertices(4, true);
    v[0] = {0, 0, 0, 0, 0, -1, 0, 0};
    v[1] = {0, 8, 0, 0, 0, -1, 0, 1};
    v[2] = {16, 8, 0, 0, 0, -1, 1, 1};
    v[3] = {16, 0, 0, 0, 0, -1, 1, 0};
    m->unlockVertices();
    setScreenMatrices(16, 8);
    return m;
  }
  RenderFolder game;
  LogCapture log;
  RenderContext_DX9* rc = nullptr;
};

TEST_F(Context, ClearRoundsEachComponentAndBracketsItsOwnScene) {
  struct Case {
    float c;
    std::uint8_t byte;
  };
  for (const Case& c : {Case{1.0f, 255}, Case{0.5f, 128}, Case{-0.2f, 0}, Case{2.0f, 255}, Case{0.0f, 0}}) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(rc->clear(1, c.c, 0, 0, 1, 1, 0), 0);
    EXPECT_EQ(raster::red(backPixel(3, 3)), c.byte);
    EXPECT_FALSE(rc->sceneActive());
    EXPECT_FALSE(rc->device()->inScene());
  }
  rc->beginScene();
  rc->clear(1, 0, 0.5f, 0, 1, 1, 0);
  EXPECT_TRUE(rc->sceneActive());
  rc->endScene();
  EXPECT_EQ(raster::green(backPixel(0, 0)), 128);
  EXPECT_TRUE(log.lines().empty());
  rc->endScene();
  EXPECT_TRUE(log.contains("WARNING: Scene already ended!"));
}

TEST_F(Context, PassesFallBackToTheDrawStateAndThenToNormal) {
  drawState.colorMode = 1;
  drawState.extraEffect = drawState.additive = true;
  EXPECT_EQ(rc->findPass("NoSuchPass"), *d3d9::passIndex("FCV_EF_Add"));
  EXPECT_EQ(rc->findPass("Font"), 55);
  EXPECT_TRUE(log.lines().empty());
  drawState = {};
  EXPECT_EQ(rc->findPass(""), 0);  // the default of the plain state is Normal
  for (const char* unnamed : {"26", "34"}) EXPECT_EQ(rc->findPass(unnamed), 0);
}

TEST_F(Context, DrawsSelectTheirPassOnceAndBindPendingTexturesAtTheNextDraw) {
  auto quad = screenQuad();
  std::shared_ptr<Texture> t = rc->createTexture();
  ASSERT_TRUE(t->create(1, 1, 0, kFormatA8R8G8B8));
  std::uint8_t* p = t->lock(0);
  p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 255;  // red, as B G R A
  t->unlock(0);
  rc->clear(1, 0, 0, 0, 1, 1, 0);
  rc->beginScene();
  rc->addNamedTexture("samplerTex1", t);  // not loaded yet: bound as null, drawn white
  quad->draw("Normal", -1, 0);
  EXPECT_EQ(rc->effect()->getTexture("samplerTex1"), nullptr);
  EXPECT_EQ(rc->currentPass(), 0);
  t->markLoaded();
  rc->addNamedTexture("samplerTex1", t);
  const int draws = rc->device()->drawCount();
  quad->draw("Normal", -1, 0);
  EXPECT_EQ(rc->device()->drawCount(), draws + 1);
  EXPECT_EQ(rc->effect()->getTexture("samplerTex1"), static_cast<Texture_DX9&>(*t).deviceTexture());
  rc->endScene();
  EXPECT_EQ(backPixel(5, 5), raster::rgba(255, 0, 0));
  EXPECT_TRUE(rc->present());
  EXPECT_EQ(rc->device()->presentedFrame().at(5, 5), raster::rgba(255, 0, 0));
}

TEST_F(Context, ARequestedResetResetsTheDeviceThoughItIsNotLost) {
  EXPECT_FALSE(rc->isDeviceLost());
  rc->requestReset();
  EXPECT_TRUE(rc->isDeviceLost());
  EXPECT_TRUE(rc->readyForReset());
  screenState.screenWidth = 20, screenState.screenHeight = 10;
  rc->onDeviceLost();
  EXPECT_TRUE(rc->resetDevice());
  rc->onDeviceReset();
  EXPECT_FALSE(rc->isDeviceLost());
  EXPECT_EQ(rc->device()->backBuffer()->width(), 20);
  screenState.screenWidth = 1280, screenState.screenHeight = 800;
  // A lost device: present fails and the loss is seen until the reset.
  rc->device()->loseDevice();
  EXPECT_FALSE(rc->present());
  EXPECT_TRUE(rc->isDeviceLost());
  EXPECT_FALSE(rc->readyForReset());
  rc->device()->allowReset();
  EXPECT_TRUE(rc->readyForReset());
}

TEST_F(Context, RenderTargetsSurviveAResetAndTheBackBufferComesBack) {
  std::unique_ptr<RenderTarget> target = rc->createRenderTarget();
  ASSERT_TRUE(target->create(16, 8, kFormatA8R8G8B8));
  EXPECT_TRUE(target->getTexture()->isLoaded());
  EXPECT_EQ(target->getTexture()->lock(0), nullptr);  // render targets are not locked
  ASSERT_TRUE(rc->setRenderTarget(target.get()));
  EXPECT_EQ(rc->getRenderTarget(), target.get());
  rc->clear(1, 0, 1, 0, 1, 1, 0);
  const auto* tex = static_cast<Texture_DX9&>(*target->getTexture()).deviceTexture();
  EXPECT_EQ(tex->image(0).at(1, 1), raster::rgba(0, 255, 0));
  ASSERT_TRUE(rc->setRenderTarget(nullptr));
  EXPECT_EQ(rc->device()->renderTarget(), rc->device()->backBuffer());
  rc->onDeviceLost();
  EXPECT_TRUE(rc->resetDevice());
  rc->onDeviceReset();
  EXPECT_TRUE(rc->setRenderTarget(target.get()));
  rc->setRenderTarget(nullptr);
}

// On a device with a depth-stencil surface of its own, a target made while
// another is bound gets one of its size, and a reset makes it again under the
// same rule: while a target is bound, and never where none is.
TEST_F(Context, AResetMakesATargetsDepthStencilAgainAsItsCreationDid) {
  std::unique_ptr<d3d9::DepthStencil> deviceDepth = rc->device()->createDepthStencil(160, 90);
  ASSERT_EQ(rc->device()->setDepthStencil(deviceDepth->surface()), d3d9::Result::ok);
  const platform_testing::AtScopeEnd unbind([&] {
    rc->setRenderTarget(nullptr);
    rc->device()->setDepthStencil(nullptr);
  });
  std::unique_ptr<RenderTarget> bound = rc->createRenderTarget();
  ASSERT_TRUE(bound->create(16, 8, kFormatA8R8G8B8));
  auto* boundTarget = static_cast<RenderTarget_DX9*>(bound.get());
  EXPECT_EQ(boundTarget->depthStencilSurface(), nullptr);  // nothing bound while it was made
  ASSERT_TRUE(rc->setRenderTarget(bound.get()));
  std::unique_ptr<RenderTarget> made = rc->createRenderTarget();
  ASSERT_TRUE(made->create(32, 24, kFormatA8R8G8B8));
  auto* madeTarget = static_cast<RenderTarget_DX9*>(made.get());
  ASSERT_NE(madeTarget->depthStencilSurface(), nullptr);
  EXPECT_EQ(madeTarget->depthStencilSurface()->width(), 32);
  madeTarget->onDeviceLost();
  madeTarget->onDeviceReset();  // still bound over the device's depth-stencil
  ASSERT_NE(madeTarget->depthStencilSurface(), nullptr);
  EXPECT_EQ(madeTarget->depthStencilSurface()->width(), 32);
  EXPECT_EQ(madeTarget->depthStencilSurface()->height(), 24);
  boundTarget->onDeviceLost();
  boundTarget->onDeviceReset();
  ASSERT_NE(boundTarget->depthStencilSurface(), nullptr);  // a target is bound now
  EXPECT_EQ(boundTarget->depthStencilSurface()->width(), 16);
  ASSERT_TRUE(rc->setRenderTarget(nullptr));
  madeTarget->onDeviceLost();
  madeTarget->onDeviceReset();
  EXPECT_EQ(madeTarget->depthStencilSurface(), nullptr);  // none bound: none made
}

TEST_F(Context, TexturesOfADeadContextStayValidAndEmpty) {
  std::shared_ptr<Texture> t = rc->createTexture();
  ASSERT_TRUE(t->create(4, 4, -1, kFormatA8R8G8B8));
  EXPECT_NE(t->lock(0), nullptr);
  t->unlock(0);
  game.testPlatform().useContext();  // the old context goes
  t->markLoaded();
  int w = -1, h = -1;
  t->getSize(w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(t->lock(0), nullptr);
}

// A static's mesh can outlive the context that made it: it must not reach
// for the dead context, and a mesh of the next context still draws.
TEST_F(Context, MeshesOfADeadContextKeepTheirBuffersAndDrawNothing) {
  std::unique_ptr<Mesh> kept = screenQuad();
  auto* keptMesh = static_cast<Mesh_DX9*>(kept.get());
  EXPECT_TRUE(keptMesh->attached());
  { std::unique_ptr<Mesh> gone = rc->createMesh(); }  // a mesh freed first leaves the context alone
  RenderContext_DX9& next = game.testPlatform().useContext(16, 8);
  EXPECT_FALSE(keptMesh->attached());
  EXPECT_EQ(keptMesh->vertexCount(), 4);
  next.beginScene();
  const int draws = next.device()->drawCount();
  EXPECT_TRUE(kept->draw("Normal", -1, 0));
  EXPECT_EQ(next.device()->drawCount(), draws);
  std::unique_ptr<Mesh> fresh = next.createMesh();
  ASSERT_NE(fresh->lockVertices(4, true), nullptr);
  fresh->unlockVertices();
  EXPECT_TRUE(fresh->draw("Normal", -1, 0));
  EXPECT_EQ(next.device()->drawCount(), draws + 1);
  next.endScene();
  kept.reset();  // freed after its context: nothing to leave
}

// A drawable's pool hands out the same meshes frame after frame while its
// context lives, and makes them again of the next context once it ends.
TEST_F(Context, ADrawablesPoolKeepsItsMeshesAndRemakesThemAfterAContextChange) {
  const platform_testing::Restore<int> frame(frameRender.renderFrameCounter);
  spineDraw::GameDrawable drawable;
  frameRender.renderFrameCounter = 1;
  Mesh* first = drawable.nextVertexBuffer();
  Mesh* second = drawable.nextVertexBuffer();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  frameRender.renderFrameCounter = 2;
  EXPECT_EQ(drawable.nextVertexBuffer(), first);
  EXPECT_EQ(drawable.nextVertexBuffer(), second);
  EXPECT_EQ(drawable.vertexBuffers.size(), 2u);

  game.testPlatform().useContext(16, 8);  // the old context goes
  EXPECT_FALSE(drawable.vertexBuffers[0]->attached());
  frameRender.renderFrameCounter = 3;
  Mesh* remade = drawable.nextVertexBuffer();
  ASSERT_NE(remade, nullptr);
  EXPECT_TRUE(remade->attached());
  EXPECT_TRUE(drawable.nextVertexBuffer()->attached());
  EXPECT_EQ(drawable.vertexBuffers.size(), 2u);
  frameRender.renderFrameCounter = 4;
  EXPECT_EQ(drawable.nextVertexBuffer(), remade);
}

TEST_F(Context, MeshBuffersGrowAndDrawTheTrianglesAsked) {
  Mesh_DX9 mesh(rc);
  EXPECT_EQ(mesh.lockVertices(6, true), nullptr);
  EXPECT_EQ(mesh.vertexCount(), 0);
  ASSERT_NE(mesh.lockVertices(8, true), nullptr);
  mesh.unlockVertices();
  EXPECT_EQ(mesh.indices(), (std::vector<std::uint16_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
  ASSERT_NE(mesh.lockIndices(600), nullptr);
  std::uint16_t* first = nullptr;
  mesh.unlockIndices();
  first = mesh.lockIndices(300);
  mesh.unlockIndices();
  EXPECT_EQ(mesh.lockIndices(300), first);  // kept
  mesh.unlockIndices();
  EXPECT_EQ(mesh.indexCount(), 300);
  // More than the last lock asked for makes a new buffer, though the old one
  // held that many.
  EXPECT_NE(mesh.lockIndices(450), first);
  mesh.unlockIndices();
  EXPECT_EQ(mesh.indexCount(), 450);
  ASSERT_NE(mesh.lockIndices(12), nullptr);
  mesh.unlockIndices();
  rc->beginScene();
  const int draws = rc->device()->drawCount();
  EXPECT_TRUE(mesh.draw("Normal", -1, 2));
  EXPECT_EQ(rc->device()->drawCount(), draws + 1);
  EXPECT_TRUE(mesh.draw("Normal", -1, 4));  // nothing left to draw
  EXPECT_EQ(rc->device()->drawCount(), draws + 1);
  rc->endScene();
}

TEST(DeviceStart, AnEffectThatFailsShowsItsMessagesOrTheMissingFileBox) {
  const platform_testing::AtScopeEnd cleanUp([&] { win32::clearShownMessageBoxes(); });
  RenderFolder game;
  LogCapture log;
  win32::setHeadless(true);
  win32::clearShownMessageBoxes();
  // A file that was read but is wrong: its messages are logged and shown.
  ASSERT_TRUE(win32::writeTextFile(RenderContext_DX9::kEffectPath, "not an effect\n"));
  RenderContext_DX9 bad;
  EXPECT_FALSE(bad.initDevice(nullptr, 16, 8, 0));
  auto boxes = win32::shownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "D3D Error");
  EXPECT_NE(boxes[0].text.find("effect_dx9.fx"), std::string::npos);
  EXPECT_TRUE(log.contains(boxes[0].text));
  // No file at all: the fixed box.
  win32::clearShownMessageBoxes();
  std::filesystem::remove(RenderContext_DX9::kEffectPath);
  RenderContext_DX9 missing;
  EXPECT_FALSE(missing.initDevice(nullptr, 16, 8, 0));
  boxes = win32::shownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "D3D Error");
  EXPECT_EQ(boxes[0].text,
            "ERROR'D -- shader file not found or shader compilation failed. Maybe try running as admin?");
  EXPECT_EQ(missing.device(), nullptr);
}

TEST(Matrix4, RotationsTranslationsAndProducts) {
  const Matrix4 r = Matrix4::rotationZ(std::numbers::pi_v<float> / 2);
  const float v[4] = {1, 0, 0, 1};
  float out[4] = {};
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 4; ++k) out[c] += v[k] * r.at(k, c);
  EXPECT_NEAR(out[0], 0, 1e-6);
  EXPECT_NEAR(out[1], -1, 1e-6);
  EXPECT_NEAR(out[3], 1, 1e-6);
  const Matrix4 t = Matrix4::multiply(Matrix4::scaling(2, 3, 1), Matrix4::translation(5, 6, 7));
  EXPECT_EQ(t.at(0, 0), 2);
  EXPECT_EQ(t.at(3, 0), 5);
  EXPECT_EQ(t.at(3, 2), 7);
  Matrix4 m;
  m.rotateZ(0.5f);
  EXPECT_FLOAT_EQ(m.at(0, 0), std::cos(0.5f));
  EXPECT_EQ(Matrix4::zero().at(3, 3), 0);
}

}  // namespace
