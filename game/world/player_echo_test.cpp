/*
 * Checks through sPlayer::draw how the echo list reaches the body and its overlays. Each test
 * fills echoPassList, draws, then reads echoCount and echoPasses back from the drawables. Neither
 * Playing nor GameDrawable is a SpriteDrawable, so setPasses writes those fields directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/render/drawable.h"
#include "game/world/player.h"

namespace {

using spineDraw::EchoPass;
using spineDraw::GameDrawable;

// A drawable that says which animation plays on track 0.
class Playing : public GameDrawable {
 public:
  explicit Playing(int animation) : animation_(animation) {}
  // The track is ignored, so every track reports the same animation.
  int currentAnimation(unsigned) override { return animation_; }

 private:
  int animation_;
};

// Each x is its index plus one, so passes(3) holds 1, 2, 3 and a copied pass shows its source
// slot.
std::vector<EchoPass> passes(int n) {
  std::vector<EchoPass> out(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)].x = static_cast<float>(i + 1);
  return out;
}

// The cases sit on both sides of each range edge: 86 and 87, 95 and 96, 120 and 121, 123 and 124.
TEST(PlayerEchoes, TheBodyAlwaysEchoesAndTheOverlaysOnlyWhileItMoves) {
  const struct {
    int animation;
    bool overlaysEcho;
  } cases[] = {{2, true},   {3, true},   {4, true},   {6, true},   {87, true},   {91, true},  {95, true},
               {98, true},  {121, true}, {123, true}, {0, false},  {1, false},   {5, false},  {7, false},
               {86, false}, {96, false}, {97, false}, {99, false}, {120, false}, {124, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.animation);
    sPlayer p;
    p.drawable = std::make_unique<Playing>(c.animation);
    p.overlayDrawables[0] = std::make_unique<GameDrawable>();
    p.overlayDrawables[1] = std::make_unique<GameDrawable>();
    p.overlayDrawables[1]->echoCount = 5;  // last frame's echoes
    p.echoPassList = passes(3);
    p.draw(0, 1);
    EXPECT_EQ(p.drawable->echoCount, 3);
    EXPECT_FLOAT_EQ(p.drawable->echoPasses[2].x, 3);
    for (const auto& overlay : p.overlayDrawables) {
      EXPECT_EQ(overlay->echoCount, c.overlaysEcho ? 3 : 0);
      // Without echoes only the count is reset; the null list skips the copy, so the array is not
      // checked.
      if (c.overlaysEcho) {
        EXPECT_FLOAT_EQ(overlay->echoPasses[1].x, 2);
      }
    }
  }
}

TEST(PlayerEchoes, AnEmptyListEndsTheEchoesAndALongOneIsCutToThirtyTwo) {
  sPlayer p;
  p.drawable = std::make_unique<Playing>(2);
  p.overlayDrawables[0] = std::make_unique<GameDrawable>();
  p.echoPassList = passes(40);
  p.draw(0, 1);
  EXPECT_EQ(p.drawable->echoCount, 32);
  EXPECT_EQ(p.overlayDrawables[0]->echoCount, 32);
  // Of 40 passes the first 32 are kept, so the last slot, 31, holds x 32.
  EXPECT_FLOAT_EQ(p.overlayDrawables[0]->echoPasses[31].x, 32);
  // The same player is drawn again, so the counts must fall from 32 to 0.
  p.echoPassList.clear();
  p.draw(0, 1);
  EXPECT_EQ(p.drawable->echoCount, 0);
  EXPECT_EQ(p.overlayDrawables[0]->echoCount, 0);

  sPlayer bare;  // no drawables: nothing to hand the list to
  bare.echoPassList = passes(2);
  bare.draw(0, 1);
}

}  // namespace
