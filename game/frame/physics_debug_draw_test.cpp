/*
 * Checks the debug draw at two levels: the render state in force while a polygon is drawn, and the
 * pieces a solid polygon is cut into. A watching mesh, handed over through setMesh, records
 * matrices and texture from inside its draw call, while a counting subclass catches the polygons
 * before they reach a mesh. The last test runs a real Box2D world through the same path.
 */
#include "game/frame/physics_debug_draw.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_context.h"
#include "game/render/test_support.h"
#include "game/render/texture_loader.h"
#include "platform/testing/restore.h"

namespace {

std::vector<float> matrixOf(RenderContext* rc, const char* name) {
  std::vector<float> m(16);
  // An unknown name gives an empty vector, which cannot equal the 16 floats a test expects, so a
  // failed read is not mistaken for a matrix of zeros.
  if (!rc->getMatrix(name, m.data())) m.clear();
  return m;
}

// Records what the effect holds at the moment the mesh is drawn.
class WatchingMesh : public Mesh_DX9 {
 public:
  explicit WatchingMesh(RenderContext_DX9* rc) : Mesh_DX9(rc), rc_(rc) {}
  // The state has to be read here, during the call: DrawPolygon resets the colour shift as soon as
  // draw returns, so a look afterwards would find the identity.
  bool draw(const char* pass, int count, int first) override {
    passes.push_back(pass);
    colorShifts.push_back(matrixOf(rc_, "ColorShift"));
    worlds.push_back(matrixOf(rc_, "World"));
    textures.push_back(rc_->namedTexture("samplerTex1"));
    return Mesh_DX9::draw(pass, count, first);
  }
  std::vector<std::string> passes;
  std::vector<std::vector<float>> colorShifts, worlds;
  std::vector<std::shared_ptr<Texture>> textures;

 private:
  RenderContext_DX9* rc_;
};

class DebugDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rc = &game.testPlatform().useContext();
    // drawState_ is built with the fixture, before SetUp runs, so clearing the state here does not
    // lose the values it keeps.
    drawState = {};
    // Filling the shared slot before a DDraw is made keeps the constructor from loading the image
    // file.
    DDraw::texture = rc->createTexture();
  }
  // The slot is static and would otherwise carry this context's texture into the next test.
  void TearDown() override { DDraw::texture.reset(); }
  render_testing::RenderFolder game;
  RenderContext_DX9* rc = nullptr;
  platform_testing::Restore<DrawState> drawState_{drawState};  // the draws' colour shift and blend, as found
};

TEST_F(DebugDrawTest, APolygonIsDrawnRedWithTheDebugTextureAndTheColourShiftIsResetAfter) {
  DDraw draw;
  auto owned = std::make_unique<WatchingMesh>(rc);
  // The raw pointer stays valid because draw owns the mesh until the end of the test.
  WatchingMesh* mesh = owned.get();
  draw.setMesh(std::move(owned));
  // Starts from a shift that is not the identity; otherwise the reset checked at the end could
  // pass without anything having been reset.
  setColorShift(3);
  const std::vector<float> shiftOf3 = matrixOf(rc, "ColorShift");

  const b2Vec2 quad[4] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  draw.DrawPolygon(quad, 4, b2Color(0, 1, 0));

  ASSERT_EQ(mesh->passes.size(), 1u);
  EXPECT_EQ(mesh->passes[0], "CS");  // the default technique of a colour shift
  const std::vector<float> red = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(mesh->colorShifts[0], red);  // whatever colour the world asked for
  const std::vector<float> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_EQ(mesh->worlds[0], identity);
  EXPECT_EQ(mesh->textures[0], DDraw::texture);
  ASSERT_EQ(mesh->vertices().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const Vertex& v = mesh->vertices()[static_cast<std::size_t>(i)];
    EXPECT_EQ(v.x, quad[i].x);
    EXPECT_EQ(v.y, quad[i].y);
    EXPECT_EQ(v.z, 0);
    EXPECT_EQ(v.nz, -1);
    EXPECT_EQ(v.u, 0.5f);
    EXPECT_EQ(v.v, 0.5f);
  }
  // The shift that was active before does not stay on after the shape.
  EXPECT_NE(shiftOf3, identity);
  EXPECT_EQ(matrixOf(rc, "ColorShift"), identity);
  EXPECT_EQ(drawState.colorMode, 0);
  EXPECT_EQ(drawState.colorShift, 0);
}

// Counts the polygons that a solid polygon becomes.
class CountingDraw : public DDraw {
 public:
  void DrawPolygon(const b2Vec2* v, int32 count, const b2Color&) override {
    // Copies the points, since the quad that DrawSolidPolygon passes is a local array gone after
    // each turn of its loop.
    calls.emplace_back(v, v + count);
  }
  std::vector<std::vector<b2Vec2>> calls;
};

TEST_F(DebugDrawTest, SolidPolygonsBecomeQuadsOrFansOfDegenerateQuads) {
  const b2Vec2 p[6] = {{0, 0}, {1, 0}, {2, 1}, {1, 2}, {0, 2}, {-1, 1}};
  struct Case {
    int count;
    std::vector<std::vector<int>> quads;  // vertex indices of each drawn polygon
  };
  // Six points give k = 1 to 4 and so four quads; the doubled first point folds each into a
  // triangle. Two points never enter the loop.
  const Case cases[] = {
      {2, {}},
      {3, {{0, 0, 1, 2}}},
      {4, {{0, 1, 2, 3}}},
      {5, {{0, 0, 1, 2}, {0, 0, 2, 3}, {0, 0, 3, 4}}},
      {6, {{0, 0, 1, 2}, {0, 0, 2, 3}, {0, 0, 3, 4}, {0, 0, 4, 5}}},
  };
  for (const Case& c : cases) {
    // A new draw for each case, so the calls start empty.
    CountingDraw draw;
    draw.DrawSolidPolygon(p, c.count, b2Color(1, 1, 1));
    ASSERT_EQ(draw.calls.size(), c.quads.size()) << c.count;
    for (std::size_t q = 0; q < c.quads.size(); ++q) {
      ASSERT_EQ(draw.calls[q].size(), 4u);
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(draw.calls[q][i].x, p[c.quads[q][i]].x) << c.count << " quad " << q;
        EXPECT_EQ(draw.calls[q][i].y, p[c.quads[q][i]].y) << c.count << " quad " << q;
      }
    }
  }
}

TEST_F(DebugDrawTest, TheWorldDrawsItsShapesThroughTheDebugDraw) {
  b2World world(b2Vec2(0, -9.8f));
  DDraw draw;
  auto owned = std::make_unique<WatchingMesh>(rc);
  WatchingMesh* mesh = owned.get();
  draw.setMesh(std::move(owned));
  // Without this flag the world would skip its shapes and the draw would not be called.
  draw.SetFlags(b2Draw::e_shapeBit);
  world.SetDebugDraw(&draw);
  b2BodyDef def;
  b2Body* body = world.CreateBody(&def);
  b2PolygonShape box;
  box.SetAsBox(1, 1);
  body->CreateFixture(&box, 1);
  b2CircleShape circle;  // circles draw nothing
  circle.m_radius = 1;
  body->CreateFixture(&circle, 1);
  world.DebugDraw();
  // The box's four corners go through as a single quad, hence one pass; a fan would have taken
  // two.
  EXPECT_EQ(mesh->passes.size(), 1u);
}

}  // namespace
