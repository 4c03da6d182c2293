/*
 * Calls the overlay draw twice at one clock time, first disabled and then enabled, and reads the
 * font's recorded draws to tell expiry apart from drawing.
 */
#include "game/render/debug_overlay_draw.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/core/game_globals.h"
#include "game/render/text_font.h"
#include "platform/testing/restore.h"

namespace {

TEST(DebugOverlayDraw, DropsExpiredMessagesAndDrawsOnlyWhenEnabled) {
  // The font slot, recording flag and clock are globals, so they are reset even when an ASSERT
  // leaves the test early.
  const platform_testing::AtScopeEnd cleanUp([&] {
    fontSlots.activeFonts[0] = {};
    fontDrawRecording.recordDraws = false;
    gameClocks.gameClock = 0;
  });
  fontDrawRecording.recordDraws = true;
  fontSlots.activeFonts[0].plain = std::make_unique<TextFont>("m", 17, 1, 1, 0, 0);
  DebugOverlay overlay;
  overlay.init();
  gameClocks.gameClock = 1000;
  overlay.addMessage("gone", 0);
  overlay.addMessage("hello", 1000);
  gameClocks.gameClock = 6001;
  drawDebugOverlay(overlay);
  EXPECT_EQ(overlay.text(), "hello\n");
  // The disabled call has already dropped "gone", yet nothing reached the font.
  EXPECT_TRUE(fontSlots.activeFonts[0].plain->draws.empty());
  overlay.enabled = true;
  drawDebugOverlay(overlay);
  ASSERT_EQ(fontSlots.activeFonts[0].plain->draws.size(), 1u);
  EXPECT_EQ(fontSlots.activeFonts[0].plain->draws[0].text, u"hello\n");
  EXPECT_EQ(fontSlots.activeFonts[0].plain->draws[0].colour, 0xFFFFFFFFu);
}

}  // namespace
