#include "game/render/background_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/core/menu_state.h"
#include "game/core/stage_records.h"
#include "game/core/test_support.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_state.h"
#include "game/render/test_support.h"
#include "game/render/texture.h"
#include "platform/testing/restore.h"

using zarn::testing::LogCapture;

namespace {
struct Fixture {
  Fixture() {
    f.testPlatform().useContext();
    screenState.screenWidth = 1920;
    screenState.screenHeight = 1080;
    currentLevel.levelNumber = 2;
    menuFlags.editorTestRun = false;
    gameClocks.realClock = 0;
    renderFlags = {};
    playMode.campaignLevelIndex = 0;
    currentLevel.levelStage = 12;
    gameClocks.stageClock = 0;
    gameClocks.gameClock = 0;
    runStages.stageRecords[0] = {};
  }
  // Gives every layer a texture, as the loader does for files that exist.
  void giveTextures(BackgroundSet& bg) {
    for (auto& set : bg.sets)
      for (auto& layer : set.layers) layer.texture = platform->getRenderContext()->createTexture();
  }
  render_testing::RenderFolder f;
  LogCapture log;
};

std::vector<BackgroundRegion> regions() {
  return {{0, 0, 100, 50, "open"}, {100, 0, 200, 50, "temple"}, {200, 0, 300, 50, "deep"}};
}

// What a layer's draw handed the effect when its mesh drew: the offsets of
// the "World" matrix (x is the scroll times the layer's scale) and the fade.
struct LayerDraw {
  int set = -1, layer = -1;
  float x = 0, v = 0, alpha = 1;
};
using LayerDraws = std::vector<LayerDraw>;

// A layer's mesh that notes the effect's state as it draws, then draws.
class WatchedMesh : public Mesh_DX9 {
 public:
  WatchedMesh(RenderContext* rc, int set, int layer, std::shared_ptr<LayerDraws> out)
      : Mesh_DX9(rc), rc_(rc), set_(set), layer_(layer), out_(std::move(out)) {}
  bool draw(const char* pass, int count, int first) override {
    float world[16] = {};
    float alpha = -1;
    EXPECT_TRUE(rc_->getMatrix("World", world));
    EXPECT_TRUE(rc_->getFloat("fadeAlpha", alpha));
    out_->push_back({set_, layer_, world[12], world[13], alpha});
    return Mesh_DX9::draw(pass, count, first);
  }

 private:
  RenderContext* rc_;
  int set_, layer_;
  std::shared_ptr<LayerDraws> out_;
};

// Puts a watched copy in place of every layer's mesh; the draws go into the
// list it gives.
std::shared_ptr<LayerDraws> watchLayers(BackgroundSet& bg) {
  auto out = std::make_shared<LayerDraws>();
  RenderContext* rc = platform->getRenderContext();
  for (std::size_t k = 0; k < bg.sets.size(); ++k)
    for (std::size_t i = 0; i < bg.sets[k].layers.size(); ++i) {
      std::unique_ptr<Mesh>& mesh = bg.sets[k].layers[i].mesh;
      const auto* old = dynamic_cast<const Mesh_DX9*>(mesh.get());
      if (!old) continue;
      auto watched = std::make_unique<WatchedMesh>(rc, static_cast<int>(k), static_cast<int>(i), out);
      const std::span<const Vertex> corners = old->vertices();
      if (Vertex* v = watched->lockVertices(static_cast<int>(corners.size()), old->quadIndices())) {
        std::copy(corners.begin(), corners.end(), v);
        watched->unlockVertices();
      }
      mesh = std::move(watched);
    }
  return out;
}
}  // namespace

TEST(Backgrounds, FileFormatSetsLayersAndRegions) {
  Fixture fx;
  fx.f.folder.write("data/bg/vadudivi.bg",
                    "// a comment line\n"
                    "p|0|OPEN|v|0\r\n"
                    "p|0|Nowhere|s|0\n"
                    "p|0|Temple|x|0\n"
                    "p|0|short\n"
                    "\n"
                    "L|1|5|x|img/a.png|512|256|0.5|7|1.5\n"
                    "L|9|5|x|img/b.png|512|256|1|0|0\n"
                    "150|x|img/c.png||256|128|2|2|0\r\n"
                    "L|0|150|x\n");
  BackgroundSet bg;
  const auto r = regions();
  bg.load(5, &r);
  ASSERT_EQ(bg.sets.size(), 3u);
  EXPECT_EQ(bg.sets[0].phaseName, "open");
  EXPECT_EQ(bg.sets[0].mode, 1);
  EXPECT_EQ(bg.sets[0].maxX, 100);  // the first set takes the first region
  EXPECT_EQ(bg.sets[1].mode, 2);
  EXPECT_EQ(bg.sets[1].maxX, 999999);
  EXPECT_TRUE(fx.log.contains("BGWARN: BG data file doesn't have phase name match in phaselist, nowhere"));
  EXPECT_EQ(bg.sets[2].minX, 100);
  EXPECT_EQ(bg.sets[2].index, 2);
  ASSERT_EQ(bg.sets[1].layers.size(), 1u);
  const BackgroundLayer& a = bg.sets[1].layers[0];
  EXPECT_EQ(a.depth, 15);
  EXPECT_EQ(a.wrapMode, 0);  // 7 is no wrap mode
  EXPECT_EQ(a.extra, 1.5f);
  EXPECT_FALSE(a.front);
  // A set index the file never made: left out with a warning.
  EXPECT_TRUE(fx.log.contains("BGWARN: BG layer line names set 9, which the file does not have"));
  // A first-set line attaches to set 0 of a file with sets; n above 100 is a front layer.
  ASSERT_EQ(bg.sets[0].layers.size(), 2u);
  const BackgroundLayer& c = bg.sets[0].layers[0];
  EXPECT_TRUE(c.front);
  EXPECT_EQ(c.width, 256);
  EXPECT_EQ(c.depth, 60);
  EXPECT_TRUE(bg.sets[0].layers[1].front);
  EXPECT_TRUE(bg.sets[0].layers[1].texturePath.empty());
  EXPECT_TRUE(fx.log.contains("FSBGERROR: FSBG display load failed. layer tex IS NULL. file img/a.png."));
  EXPECT_EQ(bg.sets[0].deepestDepth, 60);
  for (const char* line : {"BGLOAD: clearing old bg 5", "BGLOAD: filecheck", "BGLOAD: filefound",
                           "BGLOAD: lineproc", "BGLOAD: deletebuf"})
    EXPECT_TRUE(fx.log.contains(line)) << line;
}

TEST(Backgrounds, FilesByIdCatchAllSetAndTitleDroplets) {
  const platform_testing::AtScopeEnd cleanUp([&] { BackgroundSet::makeTitleDroplet = nullptr; });
  Fixture fx;
  EXPECT_EQ(BackgroundSet::fileOf(14), BackgroundSet::fileOf(1));
  EXPECT_EQ(BackgroundSet::fileOf(15), "data/bg/zezeziduz_title.bg");
  EXPECT_EQ(BackgroundSet::fileOf(8), "");
  BackgroundSet bg;
  bg.load(8, nullptr);
  EXPECT_TRUE(fx.log.contains("WARNING: no bg file found. using defaults"));
  EXPECT_TRUE(bg.sets.empty());

  struct Droplet : BackgroundExtra {
    void draw(double, float, float) override {}
  };
  std::vector<float> ys;
  BackgroundSet::makeTitleDroplet = [&](int, int, int kind, float,
                                        float y) -> std::unique_ptr<BackgroundExtra> {
    EXPECT_EQ(kind, 11);
    ys.push_back(y);
    return std::make_unique<Droplet>();
  };
  playMode.campaignLevelIndex = 1;
  bg.load(12, nullptr);  // without its file the title background has no droplets either
  EXPECT_TRUE(bg.extras.empty());
  EXPECT_TRUE(ys.empty());

  fx.f.folder.write("data/bg/zezeziduz_title.bg", "150|x|img/c.png|256|128|2|1|0\n");
  bg.load(15, nullptr);
  EXPECT_EQ(bg.backgroundId, 12);
  ASSERT_EQ(bg.sets.size(), 1u);
  EXPECT_EQ(bg.sets[0].maxX, 99999);
  EXPECT_TRUE(bg.sets[0].layers[0].front);
  EXPECT_EQ(bg.sets[0].layers[0].depth, 60);
  EXPECT_TRUE(bg.extras.empty());  // only id 12 itself adds droplets
  bg.load(12, nullptr);
  EXPECT_EQ(ys, (std::vector<float>{135, 405, 675, 945, -405, -135}));
  EXPECT_EQ(bg.extras.size(), 6u);
}

TEST(Backgrounds, QuadsFollowTheWidestLayerAndTheBackgroundsShapes) {
  Fixture fx;
  BackgroundSet bg;
  bg.referenceWidth = 1920;
  bg.parseLine("1|x|a.png|1920|1080|1|0|0");
  bg.parseLine("1|x|b.png|960|540|2|0|0");
  bg.buildMeshes();
  EXPECT_EQ(bg.scale, 1.0f);
  // Three texture widths of the widest layer, centred; the top follows each height.
  const auto& q = bg.sets[0].layers[1].quad;
  ASSERT_EQ(q.size(), 4u);
  EXPECT_EQ(q[0].x, -1920);
  EXPECT_EQ(q[2].x, 3840);
  EXPECT_EQ(q[0].y, 540);
  EXPECT_EQ(q[1].y, 1080);
  EXPECT_EQ(q[0].u, -1);
  EXPECT_EQ(q[3].u, 2);
  EXPECT_NE(bg.sets[0].layers[1].mesh, nullptr);

  BackgroundSet six;
  six.backgroundId = 6;
  six.referenceWidth = 1920;
  for (int k = 0; k < 4; ++k) six.parseLine("p|0|x|v|0");
  for (int k = 0; k < 9; ++k) six.parseLine("L|0|1|x|a.png|1920|1080|1|0|0");
  six.parseLine("L|3|1|x|a.png|1920|1080|1|0|0");
  six.buildMeshes();
  EXPECT_EQ(six.sets[0].layers[1].quad[3].u, 2 * 2.857143f);
  EXPECT_EQ(six.sets[0].layers[5].quad[1].y, 1080 * 1.3333334f);
  EXPECT_EQ(six.sets[0].layers[0].quad[0].y, 0);
  EXPECT_TRUE(six.sets[0].layers[8].quad.empty());  // the shapes give it none
  EXPECT_EQ(six.sets[0].layers[8].mesh, nullptr);
  EXPECT_EQ(six.sets[3].layers[0].quad[0].v, -1);  // vertically tiled
  EXPECT_EQ(six.sets[3].layers[0].quad[0].x, 0);

  BackgroundSet five;
  five.backgroundId = 5;
  five.referenceWidth = 1920;
  for (int k = 0; k < 3; ++k) five.parseLine("1|x|a.png|1920|1080|1|0|0");
  five.buildMeshes();
  const BackgroundLayer& animated = five.sets[0].layers[2];
  EXPECT_TRUE(animated.animated);
  ASSERT_EQ(animated.frameQuads.size(), 5u);
  EXPECT_EQ(animated.frameQuads[0].size(), 24u);
  EXPECT_FLOAT_EQ(animated.frameQuads[1][0].u, 1 * 324.0f / 1024);  // cell 4
  EXPECT_FLOAT_EQ(animated.frameQuads[1][0].v, 364.0f / 1024);
}

TEST(Backgrounds, SetIndicesOutsideTheFileChangeNoSet) {
  Fixture fx;
  const platform_testing::Restore progress(musicProgress.levelProgress, musicProgress.levelProgressChanged);
  BackgroundSet bg;
  for (int k = 0; k < 2; ++k) bg.parseLine("p|0|x|v|0");
  bg.parseLine("L|0|1|x|a.png|1920|1080|1|0|0");
  const int outside[] = {-1, 2, INT_MIN, INT_MAX};
  for (const int index : outside) bg.parseLine("L|" + std::to_string(index) + "|1|x|b.png|1920|1080|1|0|0");
  bg.buildMeshes();
  fx.giveTextures(bg);
  const auto draws = watchLayers(bg);
  for (const int index : outside) {
    SCOPED_TRACE(index);
    bg.drawSet(index, 0, 0, false, 0);
    EXPECT_TRUE(draws->empty());
  }
  bg.drawSet(0, 0, 0, false, 0);  // the file's own set draws its one layer
  EXPECT_EQ(draws->size(), 1u);
  ASSERT_EQ(bg.sets.size(), 2u);
  EXPECT_EQ(bg.sets[0].layers.size(), 1u);
  EXPECT_TRUE(bg.sets[1].layers.empty());
  const auto lines = fx.log.lines();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.starts_with("BGWARN: BG layer line names set "); }),
      4);
}

TEST(Backgrounds, DrawPicksSetsScrollsAndCountsFailures) {
  Fixture fx;
  fx.f.folder.write("data/bg/vazazidor.bg",
                    "p|0|open|v|0\np|0|temple|v|0\np|0|deep|v|0\np|0|over|v|0\n"
                    "L|0|1|x|a.png|1920|1080|2|0|0\n"
                    "L|1|1|x|a.png|1920|1080|2|0|0\n"
                    "L|1|1|x|a.png|1920|1080|2|0|0\n"
                    "L|2|1|x|a.png|1920|1080|2|0|0\n"
                    "L|3|150|x|a.png|1920|1080|2|0|0\n");
  auto r = regions();
  r.push_back({150, 0, 250, 50, "over"});
  BackgroundSet bg;
  bg.load(11, &r);
  fx.giveTextures(bg);
  ASSERT_EQ(bg.sets.size(), 4u);
  const auto draws = watchLayers(bg);
  const auto drawAt = [&](float x, float y, bool front) -> const LayerDraws& {
    draws->clear();
    bg.draw(nullptr, nullptr, x, y, front);
    return *draws;
  };
  // In the "deep" and "over" regions, set 3 is drawn alone (its layer is a front one).
  ASSERT_EQ(drawAt(220, 10, true).size(), 1u);
  EXPECT_EQ(draws->at(0).set, 3);
  EXPECT_TRUE(drawAt(220, 10, false).empty());
  // Outside every region: the nearest set, offset by its minimum x.
  ASSERT_EQ(drawAt(120, 80, false).size(), 2u);
  EXPECT_EQ(draws->at(0).set, 1);
  // Depth 60: a scroll period of 2 every 60 world units (the layer's scale is
  // 1); layer 1 of id 11 pulses.
  gameClocks.realClock = 1000;
  const float x5 = drawAt(105, 10, false).at(0).x;
  EXPECT_EQ(draws->at(1).alpha, 0.0f);
  EXPECT_NEAR(drawAt(135, 10, false).at(0).x, x5 - 1.0f, 1e-4);
  const float x10 = drawAt(10, 10, false).at(0).x;
  EXPECT_NEAR(drawAt(70, 10, false).at(0).x, x10, 1e-4);
  gameClocks.realClock = 2000;
  EXPECT_EQ(drawAt(115, 10, false).at(1).alpha, 1.0f);
  EXPECT_EQ(bg.highestSetDrawn, 3);

  // A layer without a mesh fails three times and is then left out.
  bg.sets[2].layers[0].mesh.reset();
  for (int k = 0; k < 5; ++k) bg.draw(nullptr, nullptr, 270, 10, false);
  EXPECT_EQ(bg.sets[2].layers[0].failures, 3);
  int failures = 0;
  for (const auto& line : fx.log.lines())
    failures += line == "ERROR: FSBG display draw 1 failed. marking a failure.";
  EXPECT_EQ(failures, 3);
}

namespace {
// A background of the id with the sets and layers (each given its texture
// and mesh): layer lines "L|set|1|x|a.png|1920|height|depth|0|0".
BackgroundSet shapedBackground(int id, int sets, int layers, float height, float depth = 2) {
  BackgroundSet bg;
  bg.backgroundId = id;
  bg.referenceWidth = 1920;
  for (int k = 0; k < sets; ++k) bg.parseLine("p|0|x|v|0");
  for (int k = 0; k < sets; ++k)
    for (int i = 0; i < layers; ++i) {
      char line[96];
      std::snprintf(line, sizeof line, "L|%d|1|x|a.png|1920|%.9g|%.9g|0|0", k, height, depth);
      bg.parseLine(line);
    }
  bg.finishDepths();
  bg.buildMeshes();
  for (auto& set : bg.sets)
    for (auto& layer : set.layers) layer.texture = platform->getRenderContext()->createTexture();
  return bg;
}

// Draws one set and gives what the layer's draw handed the effect (set and
// layer -1 when it did not draw).
LayerDraw drawnLayer(BackgroundSet& bg, int set, int layer, float x, float y) {
  const auto draws = watchLayers(bg);
  bg.drawSet(set, x, y, false, 0);
  for (const LayerDraw& d : *draws)
    if (d.set == set && d.layer == layer) return d;
  return {};
}
}  // namespace

TEST(Backgrounds, VerticalMotionsOfTheTitleAndThemeBackgrounds) {
  Fixture fx;
  // Height 360: one vertical period q = 2.
  struct Case {
    const char* what;
    int id, sets, set, layer;
    double clock;
    float y, v;
  };
  const Case cases[] = {
      {"title layer 9 scrolls with the real clock", 12, 1, 0, 9, 4500, 0, 0.5f},
      {"and wraps within one period of 1.5", 12, 1, 0, 9, 27000, 0, -0.5f},
      {"title layer 3 stops after 90 s", 12, 1, 0, 3, 100000, 0, 1.5f - 90000.0f / 810000 * 2},
      {"title layer 3 later still", 12, 1, 0, 3, 200000, 0, 1.5f - 90000.0f / 810000 * 2},
      {"id 6 set 0 layer 5 falls with the clock", 6, 5, 0, 5, 1000, 0, 1.47f},
      {"id 6 set 3 scrolls with the camera height", 6, 5, 3, 2, 0, 120, 0.5f},
      {"id 7 set 2 layer 1 scrolls with the camera height", 7, 3, 2, 1, 0, 1050, 0.5f},
      {"id 10 set 1 layer 3 scrolls with Y", 10, 5, 1, 3, 0, 150, 1.5f - 150.0f / 2100 * 2},
      {"id 10 set 1 layer 1 leans without wrapping", 10, 5, 1, 1, 0, 150, 1 - 135.0f / 3500 * 1.8666667f},
      {"id 10 set 4 layer 16 runs with the real clock", 10, 5, 4, 16, 450, 0, 1},
  };
  for (const Case& c : cases) {
    BackgroundSet bg = shapedBackground(c.id, c.sets, 18, 360);
    gameClocks.realClock = c.clock;
    const LayerDraw d = drawnLayer(bg, c.set, c.layer, 0, c.y);
    ASSERT_EQ(d.layer, c.layer) << c.what;
    EXPECT_NEAR(d.v, c.v, 1e-5) << c.what;
  }
  // Id 7's scrolling layer also moves sideways by 12e: e = 0.5 q = 1, so t = -12 of depth 60,
  // s = -0.4, times the layer's scale of 3 (1080 / 360).
  BackgroundSet seven = shapedBackground(7, 3, 2, 360);
  EXPECT_NEAR(drawnLayer(seven, 2, 1, 0, 1050).x, -1.2f, 1e-5);
}

TEST(Backgrounds, StageLightFadesAndTheColourShiftFollowTheLevelStage) {
  Fixture fx;
  BackgroundSet bg = shapedBackground(10, 5, 18, 360);
  gameClocks.gameClock = 5000;
  gameClocks.stageClock = 4000;
  struct Case {
    int stage;
    float alpha;
  };
  for (const Case c : {Case{7, 0.4f}, Case{9, 0.6f}, Case{3, 0.0f}}) {
    currentLevel.levelStage = c.stage;
    EXPECT_NEAR(drawnLayer(bg, 4, 15, 0, 0).alpha, c.alpha, 1e-6) << c.stage;
  }
  float m[16];
  auto* rc = platform->getRenderContext();
  currentLevel.levelStage = 7;
  applyBackgroundColourShift();
  ASSERT_TRUE(rc->getMatrix("ColorShift", m));
  EXPECT_EQ(m[0], 1.0f);  // stage 14 only
  runStages.stageRecords[0].stageId = 14;
  applyBackgroundColourShift();
  ASSERT_TRUE(rc->getMatrix("ColorShift", m));
  EXPECT_NEAR(m[0], 0.75f, 1e-6);  // halfway through the 2 s fade
  EXPECT_EQ(drawState.colorMode, 0);
}

TEST(Backgrounds, DegenerateLayerHeightsWrapInOneStep) {
  Fixture fx;
  // Id 6 set 0 layer 5 at 1000 ms: v = 1.47 below its base 1.8.
  gameClocks.realClock = 1000;
  for (const float height : {36.0f, 0.36f, 1e-6f, 1e-30f}) {
    BackgroundSet bg = shapedBackground(6, 1, 6, height);
    const float q = 2 * height / 360;
    const float v = drawnLayer(bg, 0, 5, 0, 0).v;
    EXPECT_LE(v, 1.8f) << height;
    EXPECT_GE(v, 1.8f - q - 1e-6f) << height;
    if (height == 36.0f) {
      EXPECT_NEAR(v, 1.67f, 1e-5);  // stepped as before: 1.47 + 0.2
    }
  }
}

TEST(Backgrounds, BlankCrlfLinesAddNothingAndShortFrontLinesStayFront) {
  Fixture fx;
  fx.f.folder.write("data/bg/arctech.bg", "\r\n1|x|img/a.png|1920|1080|1|0|0\r\n\r\n150|x\r\n");
  BackgroundSet bg;
  bg.load(3, nullptr);
  ASSERT_EQ(bg.sets.size(), 1u);
  ASSERT_EQ(bg.sets[0].layers.size(), 2u);
  EXPECT_FALSE(bg.sets[0].layers[0].front);
  EXPECT_TRUE(bg.sets[0].layers[1].front);  // marked although it ends before its texture
  EXPECT_TRUE(bg.sets[0].layers[1].texturePath.empty());
}
