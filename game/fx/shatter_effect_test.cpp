/*
 * Checks the debris effect by stepping a fake game clock and looking at its pieces after chosen
 * times. The fixture fixes the clock, the frame step and the random seed, and runTo() plays the
 * frames. A recording drawable takes the place of the art where the fade during drawing matters.
 */
#include "game/fx/shatter_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/core/platform.h"
#include "game/fx/fx_test_support.h"
#include "game/render/drawable.h"
#include "game/render/render_context.h"
#include "platform/win32/crt.h"

namespace {

class Shatter : public fx_testing::WithArt {
 protected:
  void SetUp() override {
    gameClocks.gameClock = 5000;
    gameClocks.frameStep = 10;
    // A fixed seed makes the jitter the same on every run.
    crt::srand(3);
  }
  // Advances the clock before each draw, in steps equal to frameStep, so movement and time agree.
  // The limit counts from the spawn, so later calls continue where the last one ended.
  static void runTo(ShatterEffect& s, double until) {
    while (gameClocks.gameClock < s.spawnTime + until) s.draw(gameClocks.gameClock += 10, 1);
  }
};

// A piece's art that notes the fade of the render context it is drawn with.
class FadeWitness : public spineDraw::GameDrawable {
 public:
  // Keeps a reference to the caller's vector, which must outlive the drawables.
  explicit FadeWitness(std::vector<float>& seen) : seen_(seen) {}
  spineDraw::Vec2 draw(float, float, bool, bool, bool, float, bool, bool, bool, float, int) override {
    seen_.push_back(currentFade());
    return {};
  }
  // Returns -1 without a render context, a value no real fade has.
  static float currentFade() {
    float v = -1;
    if (RenderContext* rc = platform ? platform->getRenderContext() : nullptr) rc->getFloat("fadeAlpha", v);
    return v;
  }

 private:
  std::vector<float>& seen_;
};

TEST_F(Shatter, GearsFanUpwardsFallAndFadeOutIn750Milliseconds) {
  ShatterEffect s(5, 2.0f, 3.0f, 0.0f, 0.0f);
  EXPECT_EQ(s.impulseY, -10);  // no impulse: the pieces are thrown up
  ASSERT_EQ(s.pieces.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const ShatterPiece& p = s.pieces[i];
    ASSERT_NE(p.effect->drawable, nullptr);
    EXPECT_EQ(p.effect->effectId, 225);
    EXPECT_EQ(p.effect->drawable->currentAnimationName(), "gear" + std::to_string(i + 1));
    // The upward impulse turned by 135 to 225 degrees: up-right to up-left,
    // with 7 degrees of jitter and 10 % of speed spread.
    const double a = std::atan2(p.vy, p.vx) * 180 / std::numbers::pi;
    // Gears have as many variants as pieces, so the index i is also the variant.
    const double fan = 135 + 90.0 * static_cast<double>(i) / 7;
    // The default impulse points to -90 degrees, hence the shift: the fan of 135 to 225 becomes 45
    // to 135.
    EXPECT_NEAR(a, fan - 90, 7.01);
    EXPECT_NEAR(std::hypot(p.vx, p.vy), 10, 1.01);
    EXPECT_GT(p.vy, 0);
  }
  EXPECT_EQ(s.spawnCommand(), "");
  // (time, alpha of the fade, alive)
  struct Expect {
    double at;
    float alpha;
    bool dead;
  };
  const Expect expect[] = {
      {100, 1, false}, {500, 1, false}, {630, 0.48f, false}, {750, 0, false}, {760, 0, true}};
  const float vy0 = s.pieces[0].vy;
  std::vector<float> fades;  // what the pieces are drawn with, one a piece and draw
  // Swapped in only now, because the checks above need the real art's animation names.
  for (ShatterPiece& p : s.pieces) p.effect->drawable = std::make_unique<FadeWitness>(fades);
  for (const Expect& e : expect) {
    // Emptied for each row, so that the last eight entries come from the final draw of this run,
    // one per gear.
    fades.clear();
    runTo(s, e.at);
    SCOPED_TRACE(e.at);
    ASSERT_GE(fades.size(), 8u);
    for (std::size_t i = fades.size() - 8; i < fades.size(); ++i) EXPECT_NEAR(fades[i], e.alpha, 1e-4);
    EXPECT_EQ(FadeWitness::currentFade(), 1) << "the fade is put back after the pieces";
    EXPECT_EQ(s.dead, e.dead);
    if (!e.dead) {
      // Each 10 ms step takes 0.45 off vy, so after 500 ms it is 22.5 lower.
      EXPECT_NEAR(s.pieces[0].vy, vy0 - 45 * e.at / 1000, 1e-3);  // gravity 45
    }
  }
  EXPECT_TRUE(s.pieces.empty());
  EXPECT_EQ(s.lingerTime, 0);
}

TEST_F(Shatter, KindsPickTheirDebris) {
  struct Case {
    int kind;
    std::size_t pieces;
    int fxId;
    const char* firstFrames[4];
    double lifetime;
  };
  // The statue rows show the frame number wrapping after three variants. Kind 99 takes the
  // fallback of three pieces, and its empty names skip the animation check.
  const Case cases[] = {
      {0, 5, 225, {"crystal1", "crystal2", "crystal3", "crystal4"}, 750},
      {13, 6, 225, {"fallspike1", "fallspike2", "fallspike3", "fallspike4"}, 750},
      {19, 9, 225, {"ninastatue1", "ninastatue2", "ninastatue3", "ninastatue1"}, 750},
      {20, 9, 225, {"ninastatueorb1", "ninastatueorb2", "ninastatueorb3", "ninastatueorb1"}, 750},
      {22, 40, 123, {"shardbig1", "shardbig2", "shardbig3", "shardbig4"}, 2000},
      {26, 8, 123, {"shardblue1", "shardblue2", "shardblue3", "shardblue4"}, 2000},
      {99, 3, 225, {"", "", "", ""}, 750},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ShatterEffect s(c.kind, 0.0f, 0.0f, 0.0f, 5.0f);
    ASSERT_EQ(s.pieces.size(), c.pieces);
    EXPECT_EQ(s.lifetime, c.lifetime);
    // Lifetime 2000 marks the shard kinds, which also fall with the weaker gravity.
    EXPECT_EQ(s.gravityY, c.lifetime == 2000 ? -25 : -45);
    for (std::size_t i = 0; i < std::min<std::size_t>(4, c.pieces); ++i) {
      EXPECT_EQ(s.pieces[i].effect->effectId, c.fxId);
      EXPECT_EQ(s.pieces[i].effect->pieceFlag, c.fxId == 123);
      if (*c.firstFrames[i]) {
        EXPECT_EQ(s.pieces[i].effect->drawable->currentAnimationName(), c.firstFrames[i]);
      }
    }
  }
  // Units break by their kind.
  EXPECT_EQ(ShatterEffect(0.0f, 0.0f, 0.0f, 0.0f, 275).debrisKind, 13);
  // The argument types choose the constructor: four floats and then an int mean a unit kind, while
  // a leading int means a debris kind.
  EXPECT_EQ(ShatterEffect(0.0f, 0.0f, 0.0f, 0.0f, 171).debrisKind, 0);
  EXPECT_EQ(ShatterEffect(0.0f, 0.0f, 0.0f, 0.0f, 225).debrisKind, 0);
  // A unit kind without an entry of its own breaks into gears.
  EXPECT_EQ(ShatterEffect(0.0f, 0.0f, 0.0f, 0.0f, 40).debrisKind, 5);
}

TEST_F(Shatter, BigShardsLandTwentyOneBelowAndStopTheRest) {
  ShatterEffect s(22, 0.0f, 0.0f, 0.0f, 0.0f);
  // Stops before the 2000 ms lifetime, after which the pieces would be gone. It is long enough for
  // a landing: thrown up at 45 degrees with speed 10, a shard needs about 1.6 seconds to drop 21
  // units below its start.
  runTo(s, 1900);
  bool landed = false;
  for (const ShatterPiece& p : s.pieces) {
    EXPECT_GE(p.y, p.startY - 21 - 1e-3);
    EXPECT_LE(std::abs(p.x - p.startX), 21 + 1e-3);
    // One landed shard is enough, since the first landing ends gravity for the rest and some may
    // still be in the air.
    landed = landed || std::abs(p.y - (p.startY - 21)) < 1e-3;
  }
  EXPECT_TRUE(landed);
  // Gravity starts at -25 for shards, and landing is what sets it to zero.
  EXPECT_EQ(s.gravityY, 0);
}

}  // namespace
