// How a familiar hands its turn to its art, and how the lightning owl's hit
// flash reaches its draw.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/familiar.h"
#include "game/enemies/lil_hoot.h"
#include "game/enemies/recording_drawable.h"
#include "game/render/draw_state.h"
#include "game/render/render_state.h"
#include "platform/testing/restore.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::RecordingDrawable;
using enemy_testing::TurnRecorder;

constexpr float kPi = 3.14159265f;

class DrawTurnAndFlash : public EnemyWorld {
 protected:
  // The unit owns the recorder; the returned pointer is valid until the unit's drawable is
  // replaced or the unit goes.
  template <class U>
  TurnRecorder* record(U& unit) {
    auto art = std::make_unique<TurnRecorder>();
    TurnRecorder* raw = art.get();
    raw->tracks[0] = 1;
    unit.drawable = std::move(art);
    return raw;
  }
};

TEST_F(DrawTurnAndFlash, AFamiliarShieldIsTurnedByItsAngleInRadians) {
  // The sign of the angle is kept, so -180 gives -pi and not pi. Type 4 must draw without a turn
  // even though its angle is 90.
  const struct {
    std::int16_t type;
    float angle;
    bool turned;
    float radians;
  } cases[] = {{0, 90, true, kPi / 2}, {0, -180, true, -kPi}, {0, 45, true, kPi / 4}, {4, 90, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type * 1000 + c.angle);
    auto* f = keep(new Familiar(physicsWorld, 10, 10, 1, 1, 0, c.type));
    TurnRecorder* art = record(*f);
    f->angle = c.angle;
    f->draw(gameClocks.gameClock, 1);
    // Stops here unless there was exactly one draw, because the next checks read entry 0.
    ASSERT_EQ(art->angles.size(), 1u);
    EXPECT_EQ(art->turned[0], c.turned);
    EXPECT_NEAR(art->angles[0], c.radians, 1e-5f);
  }
}

TEST_F(DrawTurnAndFlash, TheOwlShowsItsHitFlashAndOtherwiseDrawsWithoutAShift) {
  // Red is 2 while the flash is on and 1 otherwise. The middle row leaves a shift behind before
  // the draw, and the owl must still come out at 1.
  const struct {
    bool flash, staleShift;
    float red;
  } cases[] = {{true, false, 2}, {false, true, 1}, {false, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flash * 10 + c.staleShift);
    // Both guards act at the end of each pass of the loop, so neither the flash flag nor a colour
    // shift reaches the next case.
    const platform_testing::Restore keepFlash(drawPassState.flashActive);
    const platform_testing::AtScopeEnd clearShift([] { resetColorShift(); });
    auto* h = keep(new LilHoot(10, 10, 4, 4, 0.1f, 0));
    h->setup();
    // The recorder goes in after setup, so nothing setup does to the unit's art ends up in the
    // record.
    RecordingDrawable* art = enemy_testing::recordArt(*h);
    // A shift left by an earlier draw must not colour the owl.
    if (c.staleShift) setColorShift(7);
    drawPassState.flashActive = c.flash;
    h->draw(gameClocks.gameClock, 1);
    // Comparing with a one-element list also demands that the owl was drawn once and not twice.
    EXPECT_EQ(art->shiftRed, std::vector<float>{c.red});
    EXPECT_EQ(drawState.colorMode, 0);
  }
}

}  // namespace
