// Golden pictures of the pass families on a 16 x 16 target.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/d3d9/effect.h"
#include "platform/d3d9/test_util.h"
#include "platform/raster/raster.h"

namespace d3d9 {
namespace {

using raster::rgba;
using testing::near;

// Whether two pictures of one size hold the same pixels; the first that
// differs is named.
::testing::AssertionResult samePixels(const raster::Image& got, const raster::Image& want) {
  if (got.width() != want.width() || got.height() != want.height())
    return ::testing::AssertionFailure()
           << got.width() << "x" << got.height() << " against " << want.width() << "x" << want.height();
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x)
      if (got.row(y)[x] != want.row(y)[x])
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": " << std::hex << got.row(y)[x]
                                             << " against " << want.row(y)[x];
  return ::testing::AssertionSuccess();
}

class PassTest : public testing::Scene {
 protected:
  std::unique_ptr<Texture> solid(raster::Pixel p, Format f = Format::a8r8g8b8) {
    return testing::makeTexture(*device_, 1, 1, {p}, f);
  }
  void bind(const char* name, const Texture* t) { effect_->setTexture(name, t); }
};

TEST_F(PassTest, NormalCoversPixelsByCentreAndFadesByNormalAndFadeAlpha) {
  clear(rgba(0, 0, 0, 255));
  auto tex = testing::makeTexture(*device_, 2, 1, {rgba(255, 0, 0), rgba(0, 255, 0)});
  bind("samplerTex1", tex.get());
  quad(0, 2, 2, 6, 4);  // pixels 2..5 x 2..3, left half red, right half green
  EXPECT_EQ(at(1, 2), rgba(0, 0, 0, 255));
  EXPECT_EQ(at(2, 2), rgba(255, 0, 0, 255));
  EXPECT_EQ(at(3, 3), rgba(255, 0, 0, 255));
  EXPECT_EQ(at(4, 2), rgba(0, 255, 0, 255));
  EXPECT_EQ(at(5, 3), rgba(0, 255, 0, 255));
  EXPECT_EQ(at(6, 2), rgba(0, 0, 0, 255));
  EXPECT_EQ(at(2, 4), rgba(0, 0, 0, 255));

  // alpha = 1 x (1 - 0.5) x 0.5 = 0.25 over black
  effect_->setFloat("fadeAlpha", 0.5f);
  quad(0, 8, 8, 10, 10, 0.5f);
  EXPECT_TRUE(near(at(8, 8), rgba(64, 0, 0, 255)));
}

TEST_F(PassTest, NullTextureDrawsWhiteAndAlphaTestDiscards) {
  clear(rgba(0, 0, 0, 0));
  quad(0, 0, 0, 4, 4);
  EXPECT_EQ(at(0, 0), rgba(255, 255, 255, 255));
  effect_->setBool("ATSHADER", true);
  quad(0, 4, 0, 8, 4, 0.6f);  // alpha 0.4: discarded
  EXPECT_EQ(at(5, 1), rgba(0, 0, 0, 0));
  quad(0, 8, 0, 12, 4, 0.4f);  // alpha 0.6: drawn
  EXPECT_NE(at(9, 1), rgba(0, 0, 0, 0));
}

TEST_F(PassTest, TintSaturatesThenMovesTowardsTheTintColour) {
  auto tex = solid(rgba(255, 0, 0));
  bind("samplerTex1", tex.get());
  struct Case {
    float fcv[4], sat;
    raster::Pixel want;
  } cases[] = {
      {{0, 0, 0, 0}, 1, rgba(255, 0, 0)},        // reset tint: unchanged
      {{0, 0, 1, 0.5f}, 1, rgba(128, 0, 128)},   // half way to blue
      {{0, 0, 0, 0}, 0, rgba(76, 76, 76)},       // saturation 0: luma grey
      {{0, 1, 0, -0.5f}, 1, rgba(255, 128, 0)},  // negative: brighten by 0.5 of green
  };
  for (const Case& c : cases) {
    clear(rgba(0, 0, 0, 255));
    effect_->setFloatArray("FCV", c.fcv, 4);
    effect_->setFloat("FCVSat", c.sat);
    fullScreen(1);
    EXPECT_TRUE(near(at(7, 7), c.want)) << c.fcv[3] << " " << c.sat;
  }
}

TEST_F(PassTest, ColourShiftMultipliesTheRowVector) {
  auto tex = solid(rgba(200, 50, 10));
  bind("samplerTex1", tex.get());
  const float swapRedGreen[16] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  effect_->setMatrix("ColorShift", swapRedGreen);
  fullScreen(2);
  EXPECT_EQ(at(3, 3), rgba(50, 200, 10));
  const float hitFlash[16] = {2, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1};
  effect_->setMatrix("ColorShift", hitFlash);
  fullScreen(5);  // CS_EF is CS
  EXPECT_TRUE(near(at(3, 3), rgba(255, 25, 5)));
}

TEST_F(PassTest, HealthBarDrawsOnlyBetweenPointThreeAndThePercentage) {
  clear(rgba(0, 0, 0, 255));
  effect_->setFloat("HealthBarPerc", 0.5f);
  fullScreen(12);
  // Row j has v = j / 16 (D3D samples at whole pixel coordinates): rows 5 to 8 lie in [0.3, 0.5].
  for (int y = 0; y < kSize; ++y)
    EXPECT_EQ(at(0, y), y >= 5 && y <= 8 ? rgba(255, 255, 255) : rgba(0, 0, 0)) << y;
}

// A pool 4 by 4 on the quad its owner lays, a margin of 6 each side scaled by
// 15/16 (here the 16 pixels, uv 0 to 1; row j and column i sample j / 16 and
// i / 16): the pool's 3 by 3 pixels in the middle take the texture, the
// margin keeps what was there.
TEST_F(PassTest, LavaColoursThePoolAndLeavesItsMargin) {
  auto tex = solid(rgba(200, 50, 10));
  bind("samplerTex1", tex.get());
  clear(rgba(0, 0, 0, 255));
  effect_->setFloat("maxWidth", 4), effect_->setFloat("maxHeight", 4), effect_->setFloat("waveAmp", 0);
  fullScreen(56);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool pool = x >= 7 && x <= 9 && y >= 7 && y <= 9;
      EXPECT_EQ(at(x, y), pool ? rgba(200, 50, 10) : rgba(0, 0, 0)) << x << ", " << y;
    }
}

TEST_F(PassTest, FontColoursAnAlphaPageWithTheTint) {
  clear(rgba(0, 0, 0, 255));
  auto page = testing::makeTexture(*device_, 2, 1, {rgba(0, 0, 0, 255), rgba(0, 0, 0, 0)}, Format::a8);
  bind("samplerTex1", page.get());
  const float fcv[4] = {1, 0.5f, 0, 1};
  effect_->setFloatArray("FCV", fcv, 4);
  effect_->setFloat("fadeAlpha", 1);
  fullScreen(55);
  EXPECT_TRUE(near(at(2, 2), rgba(255, 128, 0)));
  EXPECT_EQ(at(12, 2), rgba(0, 0, 0));
}

TEST_F(PassTest, AddPassesAddTheSource) {
  auto tex = solid(rgba(50, 50, 50));
  bind("samplerTex1", tex.get());
  for (int pass : {6, 9}) {
    clear(rgba(100, 0, 0, 255));
    fullScreen(pass);
    EXPECT_EQ(at(1, 1), rgba(150, 50, 50)) << pass;
  }
  auto ui = solid(rgba(50, 50, 50));
  bind("samplerTex2", ui.get());
  clear(rgba(100, 0, 0, 255));
  fullScreen(62);  // UI_Add
  EXPECT_EQ(at(1, 1), rgba(150, 50, 50));
}

TEST_F(PassTest, BloomBrightPassBlursAcrossThenDown) {
  // One bright column (x = 8) in the source, threshold 0.5, soften 1.8, nine taps a texel apart.
  std::vector<raster::Pixel> px(kSize * kSize, rgba(0, 0, 0));
  for (int y = 0; y < kSize; ++y) px[std::size_t(y * kSize + 8)] = rgba(255, 255, 255);
  auto src = testing::makeTexture(*device_, kSize, kSize, px);
  bind("blurTexture", src.get());
  effect_->setFloat("bloomThreshold", 0.5f);
  effect_->setFloat("bloomSoften", 1.8f);
  effect_->setFloat("bloomRadius", 1.0f / kSize);
  fullScreen(20);
  // (1 - 0.5) x 1.8 / 9 = 0.1 for every column within four of the bright one.
  EXPECT_TRUE(near(at(4, 3), rgba(26, 26, 26)));
  EXPECT_TRUE(near(at(12, 3), rgba(26, 26, 26)));
  EXPECT_EQ(at(3, 3), rgba(0, 0, 0));
  EXPECT_EQ(at(13, 3), rgba(0, 0, 0));

  // Second stage: one bright row blurred vertically.
  std::vector<raster::Pixel> row(kSize * kSize, rgba(0, 0, 0));
  for (int x = 0; x < kSize; ++x) row[std::size_t(8 * kSize + x)] = rgba(90, 180, 0);
  auto src2 = testing::makeTexture(*device_, kSize, kSize, row);
  bind("blurTexture", src2.get());
  fullScreen(21);
  EXPECT_TRUE(near(at(5, 4), rgba(10, 20, 0)));
  EXPECT_EQ(at(5, 3), rgba(0, 0, 0));
  fullScreen(22);  // Bloom2b is Bloom2
  EXPECT_TRUE(near(at(5, 12), rgba(10, 20, 0)));
}

TEST_F(PassTest, ANegativeThresholdLetsEverythingThroughButLiftsNoBlack) {
  // The glow's bright pass (threshold -0.2, soften 2.6): black stays black, a grey is only softened.
  std::vector<raster::Pixel> px(kSize * kSize, rgba(0, 0, 0));
  for (int y = 0; y < kSize; ++y) px[std::size_t(y * kSize + 8)] = rgba(90, 90, 90);
  auto src = testing::makeTexture(*device_, kSize, kSize, px);
  bind("blurTexture", src.get());
  effect_->setFloat("bloomThreshold", -0.2f);
  effect_->setFloat("bloomSoften", 2.6f);
  effect_->setFloat("bloomRadius", 1.0f / kSize);
  fullScreen(20);
  EXPECT_EQ(at(1, 3), rgba(0, 0, 0));
  EXPECT_TRUE(near(at(8, 3), rgba(26, 26, 26)));  // 90 x 2.6 / 9
}

TEST_F(PassTest, FinalizeAddsBloomAndGlowToTheScene) {
  auto scene = solid(rgba(51, 51, 51)), bloom = solid(rgba(102, 0, 102)), glow = solid(rgba(0, 25, 0));
  bind("sceneTexture", scene.get());
  bind("blurTexture", bloom.get());
  bind("blurTexture2", glow.get());
  effect_->setFloat("bloomAlpha", 0.5f);
  effect_->setFloat("bloomAlpha2", 1);
  fullScreen(19);
  EXPECT_TRUE(near(at(9, 9), rgba(102, 76, 102)));
}

TEST_F(PassTest, DistortShiftsTheSceneByTheMap) {
  std::vector<raster::Pixel> px(kSize * kSize, rgba(0, 0, 0));
  for (int y = 0; y < kSize; ++y) px[std::size_t(y * kSize + 8)] = rgba(255, 255, 255);
  auto scene = testing::makeTexture(*device_, kSize, kSize, px);
  bind("sceneTexture", scene.get());
  auto none = solid(rgba(128, 128, 255));
  bind("distortTexture", none.get());
  fullScreen(23);
  EXPECT_TRUE(near(at(8, 5), rgba(255, 255, 255), 3));
  EXPECT_TRUE(near(at(7, 5), rgba(0, 0, 0), 3));
  // Red 1.0: sample 0.025 further right (0.4 texel): column 7 shows 40 % of the bright column.
  auto right = solid(rgba(255, 128, 255));
  bind("distortTexture", right.get());
  fullScreen(23);
  EXPECT_TRUE(near(at(7, 5), rgba(102, 102, 102), 3));
  EXPECT_TRUE(near(at(8, 5), rgba(153, 153, 153), 3));
}

TEST_F(PassTest, SideWipeBlackensFromTheLeft) {
  auto src = solid(rgba(10, 200, 30));
  bind("samplerTex1p", src.get());
  auto blackColumns = [&] {
    int n = 0;
    while (n < kSize && at(n, 4) == rgba(0, 0, 0)) ++n;
    for (int x = n; x < kSize; ++x) EXPECT_EQ(at(x, 4), rgba(10, 200, 30)) << x;
    return n;
  };
  effect_->setInt("SideWipeIn", 1);
  effect_->setFloat("SideWipePerc", 0.25f);
  fullScreen(14);
  EXPECT_EQ(blackColumns(), 4);
  effect_->setInt("SideWipeIn", 0);
  effect_->setInt("SideWipeOut", 1);
  effect_->setFloat("SideWipePerc", 2.5f);
  fullScreen(14);
  EXPECT_EQ(blackColumns(), 8);
  effect_->setInt("SideWipeOut", 0);
  fullScreen(14);
  EXPECT_EQ(blackColumns(), 0);
}

TEST_F(PassTest, ParametersReachThePassOnlyWhenCommitted) {
  clear(rgba(0, 0, 0, 255));
  auto tex = solid(rgba(255, 255, 255));
  bind("samplerTex1", tex.get());
  VertexBuffer vb(4);
  IndexBuffer ib(6);
  Vertex* v = vb.lock();
  v[0] = {0, 0, 0, 0, 0, -1, 0, 0}, v[1] = {0, 16, 0, 0, 0, -1, 0, 1};
  v[2] = {16, 16, 0, 0, 0, -1, 1, 1}, v[3] = {16, 0, 0, 0, 0, -1, 1, 0};
  vb.unlock();
  const std::uint16_t idx[6] = {0, 1, 2, 2, 3, 0};
  std::copy_n(idx, 6, ib.lock());
  ib.unlock();
  device_->setStreamSource(&vb);
  device_->setIndices(&ib);
  effect_->begin();
  effect_->beginPass(0);
  effect_->setFloat("fadeAlpha", 0);  // not committed yet: still drawn at full alpha
  device_->drawIndexedTriangleList(0, 0, 4, 0, 2);
  EXPECT_EQ(at(0, 0), rgba(255, 255, 255));
  clear(rgba(0, 0, 0, 255));
  effect_->commitChanges();
  device_->drawIndexedTriangleList(0, 0, 4, 0, 2);
  EXPECT_EQ(at(0, 0), rgba(0, 0, 0));
  effect_->endPass();
  effect_->end();
}

TEST_F(PassTest, DestroyedTextureIsUnboundNotDangling) {
  clear(rgba(0, 0, 0, 255));
  auto tex = solid(rgba(255, 0, 0));
  bind("samplerTex1", tex.get());
  tex.reset();
  EXPECT_EQ(effect_->getTexture("samplerTex1"), nullptr);
  fullScreen(0);
  EXPECT_EQ(at(0, 0), rgba(255, 255, 255));
}

// A render target nothing has drawn into is transparent, and a Normal copy of it leaves the pixels as
// they were (the device skips that draw); once anything reaches it, the copy shows it. X8 targets start
// opaque black.
TEST_F(PassTest, ACopyOfAnUntouchedTargetLeavesThePixelsAndAfterwardsShowsWhatReachedIt) {
  auto red = solid(rgba(255, 0, 0));
  enum class Then { nothing, clear, draw };
  const struct Case {
    const char* what;
    Format format;
    Then then;
    raster::Pixel want;
  } cases[] = {
      {"untouched", Format::a8r8g8b8, Then::nothing, rgba(10, 20, 30)},
      {"untouched X8", Format::x8r8g8b8, Then::nothing, rgba(0, 0, 0)},
      {"cleared", Format::a8r8g8b8, Then::clear, rgba(0, 0, 255)},
      {"drawn into", Format::a8r8g8b8, Then::draw, rgba(255, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto source = device_->createTexture(kSize, kSize, 1, c.format, kUsageRenderTarget);
    device_->setRenderTarget(source->surface());
    if (c.then == Then::clear) clear(rgba(0, 0, 255, 255));
    if (c.then == Then::draw) {
      bind("samplerTex1", red.get());
      fullScreen(0);
    }
    device_->setRenderTarget(target_->surface());
    clear(rgba(10, 20, 30, 255));
    bind("samplerTex1", source.get());
    fullScreen(0);
    EXPECT_EQ(at(0, 0), c.want);
    EXPECT_EQ(at(kSize - 1, kSize - 1), c.want);
  }
}

// A cleared target is known to be one colour until something is drawn into it: the blur and distortion
// passes over it then see what was drawn. Half the source is drawn red over a blue clear.
TEST_F(PassTest, PassesOverAClearedTargetSeeWhatWasDrawnIntoItSince) {
  auto red = solid(rgba(255, 0, 0));
  auto source = device_->createTexture(kSize, kSize, 1, Format::a8r8g8b8, kUsageRenderTarget);
  auto map = device_->createTexture(kSize, kSize, 1, Format::a8r8g8b8, kUsageRenderTarget);
  device_->setRenderTarget(map->surface());
  clear(rgba(128, 128, 255, 255));
  device_->setRenderTarget(source->surface());
  clear(rgba(0, 0, 255, 255));
  bind("samplerTex1", red.get());
  quad(0, 0, 0, kSize / 2, kSize);
  device_->setRenderTarget(target_->surface());
  effect_->setFloat("bloomThreshold", 0);
  effect_->setFloat("bloomRadius", 0);
  effect_->setFloat("bloomSoften", 1);
  for (const int pass : {20, 21, 23}) {
    SCOPED_TRACE(pass);
    clear(rgba(0, 0, 0, 255));
    bind("blurTexture", source.get());
    bind("sceneTexture", source.get());
    bind("distortTexture", map.get());
    fullScreen(pass);
    EXPECT_TRUE(near(at(1, 8), rgba(255, 0, 0)));
    EXPECT_TRUE(near(at(kSize - 2, 8), rgba(0, 0, 255)));
  }
  // Cleared again, it is blue throughout.
  device_->setRenderTarget(source->surface());
  clear(rgba(0, 0, 255, 255));
  device_->setRenderTarget(target_->surface());
  fullScreen(23);
  EXPECT_TRUE(near(at(1, 8), rgba(0, 0, 255)));
  EXPECT_EQ(source->image().at(1, 8), rgba(0, 0, 255));
}

// The blurs of a source of one colour fill what they cover with one colour, and a target they leave
// that colour throughout is known to be so for the next pass and the next frame. Each case runs its
// steps twice: over a cleared source (known to be one colour) and over a copy of its pixels written
// through a lock (not known to be), which must give the same pixels at every step.
TEST_F(PassTest, BlursOfOneColourGiveThePixelsOfTheirPrograms) {
  enum class Step { blurSource, blurFirst, clearFirstBlue, redIntoSource, redIntoFirst };
  const struct Case {
    const char* what;
    std::vector<Step> steps;
    int width;  // of the first stage's quad
  } cases[] = {
      {"a frame, then the same frame again",
       {Step::blurSource, Step::blurFirst, Step::blurSource, Step::blurFirst},
       kSize},
      {"the first stage over part of its target", {Step::blurSource, Step::blurFirst}, kSize / 2},
      {"over a target cleared to another colour",
       {Step::clearFirstBlue, Step::blurSource, Step::blurFirst},
       kSize},
      {"part over a target cleared to another colour",
       {Step::blurSource, Step::blurFirst, Step::clearFirstBlue, Step::blurSource, Step::blurFirst},
       kSize / 2},
      {"the source drawn into between frames",
       {Step::blurSource, Step::blurFirst, Step::redIntoSource, Step::blurSource, Step::blurFirst},
       kSize},
      {"the first stage's target drawn into between frames",
       {Step::blurSource, Step::blurFirst, Step::redIntoFirst, Step::blurFirst, Step::blurSource,
        Step::redIntoFirst, Step::blurSource, Step::blurFirst},
       kSize},
  };
  auto red = solid(rgba(255, 0, 0));
  effect_->setFloat("bloomThreshold", -0.2f);
  effect_->setFloat("bloomSoften", 2.6f);
  effect_->setFloat("bloomRadius", 1.0f / kSize);
  auto renderTarget = [&] {
    return device_->createTexture(kSize, kSize, 1, Format::a8r8g8b8, kUsageRenderTarget);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct World {
      std::unique_ptr<Texture> source, first, second;
    };
    std::vector<World> worlds(2);
    for (World& w : worlds) w.first = renderTarget(), w.second = renderTarget();
    worlds[0].source = renderTarget();
    device_->setRenderTarget(worlds[0].source->surface());
    clear(rgba(90, 40, 200, 255));
    auto copyOfSource = [&] {
      const raster::Image& im = worlds[0].source->image();
      worlds[1].source = testing::makeTexture(*device_, kSize, kSize, {im.data(), im.data() + kSize * kSize});
    };
    copyOfSource();
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
      SCOPED_TRACE(k);
      for (std::size_t i = 0; i < worlds.size(); ++i) {
        World& w = worlds[i];
        switch (c.steps[k]) {
          case Step::blurSource:
            device_->setRenderTarget(w.first->surface());
            bind("blurTexture", w.source.get());
            quad(20, 0, 0, float(c.width), kSize);
            break;
          case Step::blurFirst:
            device_->setRenderTarget(w.second->surface());
            bind("blurTexture", w.first.get());
            fullScreen(21);
            break;
          case Step::clearFirstBlue:
            device_->setRenderTarget(w.first->surface());
            clear(rgba(0, 0, 255, 255));
            break;
          case Step::redIntoSource:
            if (i == 0) {
              device_->setRenderTarget(w.source->surface());
              bind("samplerTex1", red.get());
              quad(0, 3, 3, 6, 6);
              copyOfSource();
            }
            break;
          case Step::redIntoFirst:
            device_->setRenderTarget(w.first->surface());
            bind("samplerTex1", red.get());
            quad(0, 0, 5, kSize, 9);
            break;
        }
      }
      EXPECT_EQ(worlds[0].first->image(), worlds[1].first->image());
      EXPECT_EQ(worlds[0].second->image(), worlds[1].second->image());
    }
    bind("blurTexture", nullptr);
  }
  device_->setRenderTarget(target_->surface());
}

// Quads that the Normal passes hand to the image blit must come out as their triangles would.
TEST(PassQuadTest, BlittedQuadsMatchTheirTriangles) {
  raster::Image sprite(8, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      sprite.row(y)[x] = rgba(std::uint8_t(x * 30), std::uint8_t(y * 60), 90, std::uint8_t(40 + x * 25));
  struct Case {
    float x, y, w, h, u0, v0, u1, v1, nx;
  } cases[] = {
      {2.5f, 3.5f, 8, 4, 0, 0, 1, 1, 0},             // D3D whole pixels: centres on texel edges
      {2, 3, 8, 4, 0, 0, 1, 1, 0},                   // centres on texel middles
      {2.25f, 3.75f, 8, 4, 0, 0, 1, 1, 0.5f},        // sub-pixel offset, faded
      {1.5f, 1.5f, 4, 2, 0.25f, 0.5f, 0.75f, 1, 0},  // a part of the texture
      {-3.5f, -1.5f, 8, 4, 0, 0, 1, 1, 0},           // clipped at the top left
      {28.5f, 17.5f, 8, 4, 0, 0, 1, 1, 0},           // clipped at the bottom right
      {4.5f, 4.5f, 16, 8, 0, 0, 1, 1, 0},            // scaled: not a blit
      {4.1f, 4.5f, 8, 4, 0, 0, 1, 1, 0},             // off the 1/256 grid: drawn where it snaps to
      {10.50003f, 5.49998f, 8, 4, 0, 0, 1, 1, 0},    // a rounding step off whole pixels, as projected
      {3.4999f, 6.5001f, 8, 4, 0, 0, 1, 1, 0},       // further off: snaps elsewhere, or not a blit
  };
  for (const int pass : {0, 6}) {
    for (const Case& c : cases) {
      const float x1 = c.x + c.w, y1 = c.y + c.h;
      const raster::Color col{1, 1, 1, 1};
      const std::vector<raster::Vertex> v = {{c.x, c.y, c.u0, c.v0, col, c.nx},
                                             {c.x, y1, c.u0, c.v1, col, c.nx},
                                             {x1, y1, c.u1, c.v1, col, c.nx},
                                             {x1, c.y, c.u1, c.v0, col, c.nx}};
      const std::vector<std::uint16_t> idx = {0, 1, 2, 2, 3, 0};
      raster::Image got(32, 20, rgba(20, 40, 60, 200)), want = got;
      raster::Target gt(got), wt(want);
      Uniforms u;
      u.fadeAlpha = 0.75f;
      PassInput in{&gt, v, idx, &u, {}, {}};
      in.tex.fill(&sprite);
      passSamplers(pass, in.sampler);
      runPass(pass, in);
      std::vector<raster::Vertex> faded = v;
      for (raster::Vertex& f : faded) f.color.a = (1 - f.nx) * u.fadeAlpha;
      raster::draw_indexed(
          wt, faded, idx,
          raster::DrawState{&sprite, {}, pass == 6 ? raster::Blend::additive() : raster::Blend::normal()});
      ASSERT_TRUE(samePixels(got, want)) << "pass " << pass << " quad at " << c.x << "," << c.y;
    }
  }
}

// The full-screen passes run as row loops; each must give its per-pixel program's very pixels, and the
// Normal passes (0, and 6 which keeps the rasteriser's path) their triangles' pixels. Odd,
// non-power-of-two sizes, sources of the target's size and of others, the game's grid of cells and
// a sheared quad (v changing along a row), random pixels (alpha too) and parameters, clamped and
// wrapped sampling, a faded copy (tinted vertices, not a texel row), and sources of one colour. The
// interface passes (61 to 64) sample linearly, with normal.x fading the sheared quad's corners. The
// distortion pass reads its map from the random source, so its displacements reach a few texels either way.
TEST(PassRowTest, FullScreenPassesMatchTheirPerPixelPrograms) {
  constexpr int kW = 97, kH = 61;
  std::mt19937 rng(20261219);
  auto randomImage = [&](int w, int h) {
    raster::Image img(w, h);
    std::uniform_int_distribution<std::uint32_t> px;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.row(y)[x] = px(rng);
    return img;
  };
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  // Flat blocks of colours, black ones at the same places in every image of a round: the row forms take
  // a run of equal texels, an opaque one or a black one as it is, and the block colours bring every byte
  // value of every channel through that.
  auto blockImage = [](int w, int h, int size, int seed) {
    raster::Image img(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int bx = x / size, by = y / size, j = bx + 64 * by + 1000 * seed;
        const auto byte = [&](int k) { return std::uint32_t(j * k + seed * 89) & 255u; };
        const std::uint32_t alpha = j % 2 ? 255u : byte(29);
        img.row(y)[x] = (bx * 3 + by * 5) % 3 == 0 ? (bx + by) % 2 ? 0xff000000u : 0u
                                                   : byte(1) | byte(7) << 8 | byte(13) << 16 | alpha << 24;
      }
    return img;
  };
  // D3D pixel positions to the rasteriser's (centres half a pixel on), uv following the screen.
  auto vertex = [](float x, float y, float u, float v) {
    return raster::Vertex{x + 0.5f, y + 0.5f, u, v, {1, 1, 1, 1}, 0, 0};
  };
  struct Mesh {
    std::vector<raster::Vertex> v;
    std::vector<std::uint16_t> idx;
  };
  auto addQuad = [](Mesh& m, raster::Vertex a, raster::Vertex b, raster::Vertex c, raster::Vertex d) {
    const auto base = std::uint16_t(m.v.size());
    m.v.insert(m.v.end(), {a, b, c, d});
    for (const int k : {0, 1, 2, 2, 3, 0}) m.idx.push_back(std::uint16_t(base + k));
  };
  Mesh grid, sheared;
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 16; ++j) {
      const float x0 = float(i * kW / 16), y0 = float(j * kH / 16), x1 = float((i + 1) * kW / 16),
                  y1 = float((j + 1) * kH / 16);
      addQuad(grid, vertex(x0, y0, x0 / kW, y0 / kH), vertex(x0, y1, x0 / kW, y1 / kH),
              vertex(x1, y1, x1 / kW, y1 / kH), vertex(x1, y0, x1 / kW, y0 / kH));
    }
  addQuad(sheared, vertex(-3.25f, 2.5f, -0.1f, 0), vertex(5, 70, 0, 1.2f), vertex(101, 55.75f, 1, 0.9f),
          vertex(90, -4, 1.1f, -0.3f));
  for (std::size_t k = 0; k < sheared.v.size(); ++k) sheared.v[k].nx = 0.3f * float(k);  // fading corners

  // Sources of the target's size, smaller, larger, a single texel, and the target itself (a program
  // reading what it writes).
  const std::pair<int, int> sourceSizes[] = {{kW, kH}, {53, 37}, {131, 77}, {1, 1}, {0, 0}};
  constexpr int kRandomRounds = 20, kRounds = 30;
  int compared = 0;
  for (int round = 0; round < kRounds; ++round) {
    const auto [sw, sh] = sourceSizes[std::size_t(round) % std::size(sourceSizes)];
    const bool ownTarget = sw == 0;
    // Every third round the source is one colour and said to be (the device knows a cleared target
    // so), which the row forms take without reading it.
    const bool uniformSource = round % 3 == 1 && !ownTarget;
    // ... and every third another round the second source (the glow) is.
    const bool uniformGlow = round % 3 == 2 && !ownTarget;
    const bool blocky = round >= kRandomRounds;
    // Small blocks for the blurs' taps, the scene's larger ones for the distortion's runs of eight.
    const int block = 2 + round % 4, sceneBlock = 10 + 7 * (round % 4);
    auto image = [&](int w, int h, int seed) {
      return blocky ? blockImage(w, h, seed == 2 ? sceneBlock : block, seed) : randomImage(w, h);
    };
    const raster::Image src = uniformSource ? raster::Image(sw, sh, randomImage(1, 1).at(0, 0))
                                            : image(sw, sh, 0),
                        src2 = uniformGlow ? raster::Image(sw, sh, randomImage(1, 1).at(0, 0))
                                           : image(sw, sh, 1),
                        scene = image(round % 3 == 0 ? 40 : kW, kH, 2), start = randomImage(kW, kH);
    Uniforms u;
    // Half a texel puts taps on texel edges, where rounding decides the texel pixel by pixel.
    const float radii[] = {0.0026249997f, 1.0f / kW, 0, uniform(-0.05f, 0.05f), 0.5f / kW};
    u.bloomRadius = radii[round / 4 % 5];
    const float thresholds[] = {0.27f, -0.2f, uniform(-1.2f, 1.2f)};
    u.bloomThreshold = thresholds[round % 3];
    u.bloomSoften = round % 2 ? 2.6f : uniform(0, 5);
    u.bloomAlpha = uniform(-0.5f, 1.5f), u.bloomAlpha2 = uniform(0, 1.5f);
    u.fadeAlpha = round % 4 == 3 ? 0.6f : 1.0f;
    for (float& m : u.colorShift) m = uniform(-0.5f, 1.5f);
    const SamplerState copySampler{Filter::point, round % 2 ? Address::wrap : Address::clamp};
    for (const Mesh* mesh : {&grid, &sheared}) {
      for (const int pass : {19, 20, 21, 22, 23, 0, 6, 61, 62, 63, 64}) {
        for (const bool clipped : {false, true}) {
          raster::Image got = start, want = start;
          auto run = [&](raster::Image& into, void (*program)(int, const PassInput&)) {
            raster::Target t(into);
            if (clipped) t.set_clip({7, 3, 61, 45});
            PassInput in{&t, mesh->v, mesh->idx, &u, {}, {}};
            in.tex.fill(ownTarget ? &into : &src);
            in.tex[std::size_t(TextureSlot::sceneTexture)] = &scene;
            if (!ownTarget) in.tex[std::size_t(TextureSlot::blurTexture2)] = &src2;
            for (int k = 0; uniformSource && k < kTextureSlots; ++k)
              if (in.tex[std::size_t(k)] == &src)
                in.uniform |= 1u << k, in.uniformValue[std::size_t(k)] = src.at(0, 0);
            if (uniformGlow) {
              const auto glow = std::size_t(TextureSlot::blurTexture2);
              in.uniform |= 1u << glow, in.uniformValue[glow] = src2.at(0, 0);
            }
            in.sampler[0] = copySampler;
            in.sampler[1] = {Filter::linear, copySampler.address};
            program(pass, in);
          };
          run(got, runPass);
          run(want, runPassPerPixel);
          ++compared;
          ASSERT_TRUE(samePixels(got, want))
              << "pass " << pass << " round " << round << (mesh == &grid ? " grid" : " sheared")
              << (clipped ? " clipped" : "");
        }
      }
    }
  }
  EXPECT_EQ(compared, kRounds * 2 * 11 * 2);
}

// Draws one after another over one target, as a frame's passes come: each must give its own triangles'
// pixels, whether it draws the triangles of the draw before, a part of them, as many others, the same
// with a corner a snapping step away, or the same inside another clip.
TEST(PassRowTest, EachDrawOfASequenceCoversItsOwnTriangles) {
  constexpr int kW = 67, kH = 45;
  std::mt19937 rng(20261231);
  std::uniform_int_distribution<std::uint32_t> px;
  raster::Image src(kW, kH), start(kW, kH);
  for (raster::Image* im : {&src, &start})
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) im->row(y)[x] = px(rng);
  std::vector<raster::Vertex> grid;
  std::vector<std::uint16_t> all;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      const auto base = std::uint16_t(grid.size());
      for (const auto& [cx, cy] : {std::pair{i, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j}}) {
        const float x = float(cx * kW / 8), y = float(cy * kH / 8);
        grid.push_back({x + 0.5f, y + 0.5f, x / kW, y / kH, {1, 1, 1, 1}, 0, 0});
      }
      for (const int k : {0, 1, 2, 2, 3, 0}) all.push_back(std::uint16_t(base + k));
    }
  std::vector<raster::Vertex> moved = grid;
  moved[std::size_t(4 * 27 + 2)].x += 1.0f / 256;  // a shared corner inside the grid, one step right
  const std::vector<std::uint16_t> half(all.begin(), all.begin() + std::ptrdiff_t(all.size() / 2)),
      otherHalf(all.begin() + std::ptrdiff_t(all.size() / 2), all.end());
  const raster::RectI whole{0, 0, kW, kH}, part{5, 4, 50, 30};
  const struct Draw {
    const char* what;
    const std::vector<raster::Vertex>& v;
    const std::vector<std::uint16_t>& idx;
    raster::RectI clip;
  } draws[] = {
      {"the grid", grid, all, whole},
      {"half its triangles", grid, half, whole},
      {"the other half", grid, otherHalf, whole},
      {"the grid again", grid, all, whole},
      {"a corner moved", moved, all, whole},
      {"the grid again", grid, all, whole},
      {"inside a clip", grid, all, part},
      {"the grid again", grid, all, whole},
  };
  Uniforms u;
  u.bloomRadius = 1.0f / kW, u.bloomThreshold = 0.27f, u.bloomSoften = 2.6f;
  u.bloomAlpha = 0.8f, u.bloomAlpha2 = 0.4f;
  for (const int pass : {19, 20, 21, 23}) {
    for (const Draw& d : draws) {
      SCOPED_TRACE(::testing::Message() << "pass " << pass << ", " << d.what);
      raster::Image got = start, want = start;
      auto run = [&](raster::Image& into, void (*program)(int, const PassInput&)) {
        raster::Target t(into);
        t.set_clip(d.clip);
        PassInput in{&t, d.v, d.idx, &u, {}, {}};
        in.tex.fill(&src);
        program(pass, in);
      };
      run(got, runPass);
      run(want, runPassPerPixel);
      ASSERT_EQ(got, want);
    }
  }
}

// A scene a few texels narrower or wider than the screen: the distortion's lanes then step back or skip a
// texel here and there, in any lane of eight. Maps of one colour (said to be so, or not) and of blocks.
TEST(PassRowTest, DistortionOfASceneOfAnotherWidthMatchesItsProgram) {
  constexpr int kW = 97, kH = 21;
  std::mt19937 rng(20261231);
  std::uniform_int_distribution<std::uint32_t> px;
  const raster::Vertex a{0, 0, 0, 0, {1, 1, 1, 1}, 0, 0}, b{0, kH, 0, 1, {1, 1, 1, 1}, 0, 0},
      c{kW, kH, 1, 1, {1, 1, 1, 1}, 0, 0}, d{kW, 0, 1, 0, {1, 1, 1, 1}, 0, 0};
  const std::vector<raster::Vertex> v = {a, b, c, d};
  const std::vector<std::uint16_t> idx = {0, 1, 2, 2, 3, 0};
  int compared = 0;
  for (const int sceneWidth : {96, 95, 93, 98, 101, 89}) {
    raster::Image scene(sceneWidth, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < sceneWidth; ++x) scene.row(y)[x] = px(rng);
    const raster::Pixel still = rgba(128, 128, 0, 255), pushed = rgba(140, 120, 0, 255);
    raster::Image flatMap(kW, kH, pushed), blocks(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) blocks.row(y)[x] = (x / 24 + y / 7) % 2 ? still : pushed;
    struct Map {
      const raster::Image* image;
      bool said;  // the device knows it is one colour
    } maps[] = {{&flatMap, true}, {&flatMap, false}, {&blocks, false}};
    for (const Map& m : maps) {
      raster::Image got(kW, kH, 0), want(kW, kH, 0);
      auto run = [&](raster::Image& into, void (*program)(int, const PassInput&)) {
        raster::Target t(into);
        Uniforms u;
        PassInput in{&t, v, idx, &u, {}, {}};
        in.tex.fill(m.image);
        in.tex[std::size_t(TextureSlot::sceneTexture)] = &scene;
        if (m.said) {
          in.uniform |= 1u << unsigned(TextureSlot::distortTexture);
          in.uniformValue[std::size_t(TextureSlot::distortTexture)] = pushed;
        }
        program(23, in);
      };
      run(got, runPass);
      run(want, runPassPerPixel);
      ++compared;
      ASSERT_TRUE(samePixels(got, want)) << "scene " << sceneWidth << " wide, map " << (&m - maps);
    }
  }
  EXPECT_EQ(compared, 6 * 3);
}

// A distortion over a map of one colour reuses a row's sampling columns from the row drawn before it:
// draws of one target in turn, each whole or clipped so that a group of eight lanes holds only some
// pixels, over scenes of other widths, must each match the per-pixel program, so that nothing a draw
// keeps is taken by a later draw with fewer lanes or another scene.
TEST(PassRowTest, OneColourDistortionsInTurnTakeNoColumnsOfAnotherDraw) {
  constexpr int kW = 97, kH = 9;
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::uint32_t> px;
  const raster::Vertex a{0, 0, 0, 0, {1, 1, 1, 1}, 0, 0}, b{0, kH, 0, 1, {1, 1, 1, 1}, 0, 0},
      c{kW, kH, 1, 1, {1, 1, 1, 1}, 0, 0}, d{kW, 0, 1, 0, {1, 1, 1, 1}, 0, 0};
  const std::vector<raster::Vertex> v = {a, b, c, d};
  const std::vector<std::uint16_t> idx = {0, 1, 2, 2, 3, 0};
  for (const int sceneWidth : {40, 97, 60}) {
    raster::Image scene(sceneWidth, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < sceneWidth; ++x) scene.row(y)[x] = px(rng);
    const raster::Pixel one = rgba(140, 120, 0, 255), two = rgba(120, 133, 0, 255);
    const struct Step {
      raster::Pixel map;
      int clipW;
    } steps[] = {{one, kW}, {two, 43}, {two, kW}, {one, 91}, {one, kW}};
    for (const Step& s : steps) {
      raster::Image flatMap(kW, kH, s.map);
      raster::Image got(kW, kH, 0), want(kW, kH, 0);
      auto run = [&](raster::Image& into, void (*program)(int, const PassInput&)) {
        raster::Target t(into);
        t.set_clip({0, 0, s.clipW, kH});
        Uniforms u;
        PassInput in{&t, v, idx, &u, {}, {}};
        in.tex.fill(&flatMap);
        in.tex[std::size_t(TextureSlot::sceneTexture)] = &scene;
        in.uniform |= 1u << unsigned(TextureSlot::distortTexture);
        in.uniformValue[std::size_t(TextureSlot::distortTexture)] = s.map;
        program(23, in);
      };
      run(got, runPass);
      run(want, runPassPerPixel);
      EXPECT_TRUE(samePixels(got, want)) << "scene " << sceneWidth << " wide, draw " << (&s - steps);
    }
  }
}

// The interface passes draw scaled images (the title's is shown 3.2 times its size); their chunk loop
// takes rows of one colour and pairs of equal rows as they are. Against the per-pixel program: images
// of one colour, of colours changing down or across, of blocks with clear texels, of random texels and
// of a picture on a plain ground (rows of one colour next to rows that are not),
// each shown at its size on texel centres and off them, scaled up, scaled up unevenly and shrunk, over
// its edges and well past them (clamped and wrapped), upright and sheared, with fading corners.
TEST(PassUiTest, ScaledImagesMatchTheirPerPixelProgram) {
  constexpr int kW = 150, kH = 90, kIw = 25, kIh = 15;
  std::mt19937 rng(20261231);
  auto image = [&](int kind) {
    raster::Image img(kIw, kIh);
    std::uniform_int_distribution<std::uint32_t> px;
    const raster::Pixel one = px(rng);
    for (int y = 0; y < kIh; ++y)
      for (int x = 0; x < kIw; ++x) {
        raster::Pixel& p = img.row(y)[x];
        switch (kind) {
          case 0: p = one; break;
          case 1: p = rgba(std::uint8_t(y * 17), std::uint8_t(200 - y * 9), 90, std::uint8_t(255 - y)); break;
          case 2: p = rgba(std::uint8_t(x * 10), 40, std::uint8_t(250 - x * 7), std::uint8_t(128 + x)); break;
          case 3:
            p = (x / 3 + y / 2) % 3 == 0 ? 0u
                                         : rgba(std::uint8_t(x / 3 * 40), std::uint8_t(y / 2 * 30), 7, 255);
            break;
          case 4: p = px(rng); break;
          default: p = x >= 8 && x < 18 && y >= 5 && y < 11 ? px(rng) : one; break;
        }
      }
    return img;
  };
  struct Case {
    float x, y, scaleX, scaleY, u0, v0, u1, v1;
    bool shear;
  } cases[] = {
      {10, 6, 1, 1, 0, 0, 1, 1, false},               // its size, pixel centres on texel centres
      {10.5f, 6.5f, 1, 1, 0, 0, 1, 1, false},         // its size, centres between texels
      {3, 2, 3.2f, 3.2f, 0, 0, 1, 1, false},          // the title's scale
      {-7.3f, 4.1f, 2, 3, 0, 0, 1, 1, false},         // up, unevenly, off the left edge
      {20.2f, 10.7f, 0.5f, 0.6f, 0, 0, 1, 1, false},  // shrunk
      {5, 5, 4, 4, -0.4f, -0.3f, 1.5f, 1.2f, false},  // well past the image's edges
      {1, 1, 5.5f, 5.5f, 0.2f, 0.1f, 0.7f, 0.9f, false},
      {8, 3, 3.2f, 3.2f, 0, 0, 1, 1, true},  // sheared: v changes along a row
  };
  int compared = 0;
  for (int kind = 0; kind < 6; ++kind) {
    const raster::Image src = image(kind), start = image(4);
    for (const Case& c : cases) {
      const float x1 = c.x + float(kIw) * c.scaleX, y1 = c.y + float(kIh) * c.scaleY,
                  shift = c.shear ? 9.0f : 0.0f;
      const raster::Color white{1, 1, 1, 1};
      const std::vector<raster::Vertex> v = {{c.x, c.y, c.u0, c.v0, white, 0},
                                             {c.x + shift, y1, c.u0, c.v1, white, 0.25f},
                                             {x1 + shift, y1, c.u1, c.v1, white, 0.5f},
                                             {x1, c.y, c.u1, c.v0, white, 0}};
      const std::vector<std::uint16_t> idx = {0, 1, 2, 2, 3, 0};
      for (const int pass : {61, 62, 63, 64}) {
        for (const Address address : {Address::clamp, Address::wrap}) {
          raster::Image got(kW, kH), want(kW, kH);
          for (raster::Image* into : {&got, &want})
            for (int y = 0; y < kH; ++y)
              for (int x = 0; x < kW; ++x) into->row(y)[x] = start.at(x % kIw, y % kIh);
          Uniforms u;
          u.fadeAlpha = pass == 62 ? 0.7f : 1.0f;
          for (int k = 0; k < 16; ++k)
            u.colorShift[std::size_t(k)] = 0.1f * float(k % 5) - 0.05f * float(k / 5);
          auto run = [&](raster::Image& into, void (*program)(int, const PassInput&)) {
            raster::Target t(into);
            PassInput in{&t, v, idx, &u, {}, {}};
            in.tex.fill(&src);
            in.sampler[1] = {Filter::linear, address};
            program(pass, in);
          };
          run(got, runPass);
          run(want, runPassPerPixel);
          ++compared;
          ASSERT_TRUE(samePixels(got, want))
              << "pass " << pass << " image " << kind << " quad at " << c.x << "," << c.y << " x" << c.scaleX
              << (address == Address::wrap ? " wrapped" : " clamped");
        }
      }
    }
  }
  EXPECT_EQ(compared, 6 * int(std::size(cases)) * 4 * 2);
}

}  // namespace
}  // namespace d3d9
