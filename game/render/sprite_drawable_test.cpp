/*
 * Writes small sprite sheets as XML, loads them through the real reader and checks states, timing,
 * quad corners, batching, draw passes and weapon outlines. A case builds a drawable from its
 * sheet, moves it with explicit clock times and reads the result from its fields, the shared maps,
 * the global batches or the device's draw count. The sheet maps are global and a sheet already
 * read is not parsed again, so the fixture clears them around each case. Cases that count quads
 * set neverCull, which keeps the small view from dropping them.
 */
#include "game/render/sprite_drawable.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

#include "game/core/game_globals.h"
#include "game/core/test_support.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_state.h"
#include "game/render/sprite_sheet.h"
#include "game/render/test_support.h"
#include "game/render/texture_loader.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"
#include "platform/win32/files.h"

namespace {

using render_testing::RenderFolder;
using spineDraw::EchoPass;
using spineDraw::SpriteDrawable;

// Builds one frame element. Its name carries the data: in "coin_spin_12_loop_0003.png" the state
// is spin at 12 fps, it loops, and this is frame 3. The rate and the loop word may be left out.
std::string sub(const std::string& name, int x, int y, int w, int h) {
  return "<SubTexture name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"/>";
}

class Sheets : public ::testing::Test {
 protected:
  void SetUp() override {
    rc = &game.testPlatform().useContext(64, 32);
    loader = std::make_unique<TextureLoader>(rc);
    textureLoader = loader.get();
    // Several cases write a sheet named m with different frames; a document kept from an earlier
    // case would be used in place of the new file.
    spriteSheets.spriteMap.clear();
    spriteSheets.stateInfoMap.clear();
    spriteSheets.sheetDocuments.clear();
    std::filesystem::create_directories("data/spriteexports");
  }
  void TearDown() override {
    loader->stop();
    textureLoader = nullptr;
    spriteSheets.spriteMap.clear();
    spriteSheets.stateInfoMap.clear();
    spriteSheets.sheetDocuments.clear();
  }
  // Writes the sheet and a white picture beside it. The root attributes are pasted straight behind
  // the tag name, so they have to begin with a space.
  std::string sheet(const std::string& name, const std::string& body,
                    const std::string& rootAttributes = "") {
    const std::string path = "data/spriteexports/" + name + ".xml";
    EXPECT_TRUE(
        win32::writeTextFile(path, "<TextureAtlas" + rootAttributes + ">" + body + "</TextureAtlas>"));
    raster::save_png(raster::Image(4, 4, 0xFFFFFFFFu), "data/spriteexports/" + name + ".png");
    return path;
  }
  RenderFolder game;
  RenderContext_DX9* rc = nullptr;
  std::unique_ptr<TextureLoader> loader;
};

TEST_F(Sheets, FrameNamesGiveStatesRatesAndLoops) {
  std::string body;
  // The frames are written from 7 down to 0, so that file order and number order give different
  // answers below.
  for (int i = 7; i >= 0; --i) body += sub("bat_fly_000" + std::to_string(i) + ".png", i * 8, 0, 8, 8);
  body += sub("coin_spin_12_loop_0003.png", 0, 8, 4, 4) + sub("coin_hop_12_0003.png", 0, 8, 4, 4) +
          sub("coin_rest_0001.png", 0, 8, 4, 4);
  SpriteDrawable d(sheet("bat", body, " fps=\"15\""), "data/spriteexports/bat.png", true);
  EXPECT_EQ(d.objectName, "bat");
  ASSERT_EQ(spriteSheets.spriteMap["bat"]["fly"].size(), 8u);
  EXPECT_EQ(spriteSheets.spriteMap["bat"]["fly"][0].frameNumber, 7);  // file order
  // The highest number seen counts, although frame 0 comes last in the file.
  EXPECT_EQ(spriteSheets.stateInfoMap["bat"]["fly"].maxFrame, 7);
  EXPECT_EQ(spriteSheets.stateInfoMap["bat"]["fly"].fps, 15);
  // Every frame names the sheet's first object.
  EXPECT_TRUE(spriteSheets.stateInfoMap["bat"]["spin"].loop);
  // A rate in the name wins over the sheet's 15, which the states without one, fly and rest, fall
  // back to.
  EXPECT_EQ(spriteSheets.stateInfoMap["bat"]["spin"].fps, 12);
  EXPECT_FALSE(spriteSheets.stateInfoMap["bat"]["hop"].loop);
  EXPECT_EQ(spriteSheets.stateInfoMap["bat"]["rest"].fps, 15);
  EXPECT_TRUE(d.stateMode);
  EXPECT_TRUE(d.stateTable.count("fly"));
  // A second drawable of the same sheet enters the same states without parsing again.
  SpriteDrawable again("data/spriteexports/bat.xml", "data/spriteexports/bat.png", true);
  // Both drawables use the same path, so one document is kept.
  EXPECT_EQ(spriteSheets.sheetDocuments.size(), 1u);
  EXPECT_TRUE(again.stateTable.count("spin"));
}

TEST_F(Sheets, CoordinatesMapToPowersOfTwoAndBadNamesStopTheRead) {
  struct Case {
    int w, h;
    float uRight, vBottom;
  };
  // The expected values imply a texture of 128 by 64 for the 64-pixel frame, 64 by 64 for 32
  // pixels and 32 by 32 for 20. A width that is already a power of two thus takes the next one,
  // while a height of 64 stays.
  const Case cases[] = {{64, 64, 0.5f, 1.0f}, {32, 32, 0.5f, 0.5f}, {20, 20, 20 / 32.0f, 20 / 32.0f}};
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    const std::string name = "s" + std::to_string(k++);
    SpriteDrawable d(sheet(name, sub(name + "_a_0000.png", 0, 0, c.w, c.h)), "none.png", true);
    const SpriteFrame& f = spriteSheets.spriteMap[name]["a"][0];
    EXPECT_FLOAT_EQ(f.uRight, c.uRight);
    EXPECT_FLOAT_EQ(f.vBottom, c.vBottom);
  }
  zarn::testing::LogCapture log;
  // The second name has too few parts and ends the read after the first frame was stored but
  // before the rates were. State "a" therefore has frames and a table entry, yet fails at the
  // second lookup of startState.
  SpriteDrawable bad(sheet("bad", sub("bad_a_0000.png", 0, 0, 4, 4) + sub("bad_b.png", 0, 0, 4, 4)),
                     "none.png", true);
  EXPECT_TRUE(log.contains("ERROR: sprite name tokenizer error (<4)"));
  EXPECT_FALSE(spriteSheets.stateInfoMap.count("bad"));
  EXPECT_FALSE(bad.playAnimation("a", false));
  EXPECT_TRUE(log.contains("ERROR: SPRITE LOOKUP FAILED - no framemap"));
}

// The parser recurses per element: a sheet nested past the bound is refused
// with a line naming it, one at the bound is read.
TEST_F(Sheets, ASheetNestedPastTheBoundIsRefusedUnparsed) {
  // 64 is the last depth allowed and 65 the first refused. At 200000 the refusal has to come
  // before any recursion, which would use up the stack.
  for (const int depth : {64, 65, 200000}) {
    SCOPED_TRACE(depth);
    // Each turn writes the same path, so the kept document must go or the new depth would not be
    // read.
    spriteSheets.spriteMap.clear();
    spriteSheets.sheetDocuments.clear();
    // The sheet's root and the innermost frame are two of the levels.
    const int wrappers = depth - 2;
    // This frame sits directly under the root, so finding it shows whether the sheet as a whole
    // was read or refused.
    std::string body = sub("deep_a_0000.png", 0, 0, 4, 4);
    for (int i = 0; i < wrappers; ++i) body += "<g>";
    body += sub("deep_b_0000.png", 0, 0, 4, 4);
    for (int i = 0; i < wrappers; ++i) body += "</g>";
    zarn::testing::LogCapture log;
    SpriteDrawable d(sheet("deep", body), "none.png", true);
    const bool refused = log.contains(
        "ERROR: sprite sheet not read: data/spriteexports/deep.xml: nests deeper than 64 levels");
    EXPECT_EQ(refused, depth > 64);
    // On a refused sheet the square brackets create empty entries, which gives the size of 0.
    EXPECT_EQ(spriteSheets.spriteMap["deep"]["a"].size(), depth > 64 ? 0u : 1u);
  }
}

// Numbers past any real one are held at a bound: a cast or a sum of them
// would leave the whole-number range.
TEST_F(Sheets, NumbersPastAnyRealOneAreHeldAtABound) {
  // A 31-digit number, far past the range of int.
  const std::string huge = "2" + std::string(30, '2');
  for (const std::string& rate : {huge, std::string("nan"), "-" + huge}) {
    SCOPED_TRACE(rate);
    spriteSheets.spriteMap.clear();
    spriteSheets.stateInfoMap.clear();
    spriteSheets.sheetDocuments.clear();
    SpriteDrawable d(
        sheet("big",
              "<SubTexture name=\"big_a_0000.png\" x=\"" + huge + "\" y=\"-" + huge + "\" width=\"" + huge +
                  "\" height=\"4\"/>" + sub("big_b_" + huge + ".png", 0, 0, 4, 4),
              " fps=\"" + rate + "\""),
        "none.png", true);
    const SpriteFrame& f = spriteSheets.spriteMap["big"]["a"].at(0);
    // The bound is 1 << 24, or 16777216, with the sign kept.
    EXPECT_EQ(f.x, 1 << 24);
    EXPECT_EQ(f.y, -(1 << 24));
    EXPECT_EQ(f.width, 1 << 24);
    EXPECT_EQ(spriteSheets.spriteMap["big"]["b"].at(0).frameNumber, 1 << 24);
    // "nan" has no side to be held at and gives the default rate of 20; the other two end at the
    // negative and the positive bound.
    EXPECT_EQ(d.frameRate, rate == "nan" ? 20 : rate[0] == '-' ? -(1 << 24) : 1 << 24);
  }
}

TEST_F(Sheets, StatesLoopHoldAndFollowOnTheGameClock) {
  std::string body;
  for (int i = 0; i < 10; ++i) body += sub("m_walk_20_loop_000" + std::to_string(i) + ".png", i * 4, 0, 4, 4);
  for (int i = 0; i < 2; ++i) body += sub("m_jump_20_000" + std::to_string(i) + ".png", i * 4, 4, 4, 4);
  for (int i = 0; i < 2; ++i) body += sub("m_land_20_000" + std::to_string(i) + ".png", i * 4, 8, 4, 4);
  SpriteDrawable d(sheet("m", body), "none.png", false);
  // The sheet was read without filling the state table, so the chain is given by hand: jump leads
  // to land, and land holds.
  d.addState("walk", "", true);
  d.addState("jump", "land", false);
  d.addState("land", "hold", false);
  ASSERT_TRUE(d.playAnimation("walk", false));
  d.update(1000);
  // 1234 ms of a 500 ms walk is two turns and 234 ms, and 234 / 50 rounds down to frame 4.
  d.update(2234);
  EXPECT_NEAR(d.elapsedMs, 234, 1e-3);
  EXPECT_EQ(d.currentFrame->frameNumber, 4);
  ASSERT_TRUE(d.playAnimation("jump", false));
  d.update(2340);  // the jump lasts 100 ms: land follows
  EXPECT_EQ(d.currentState, "land");
  // The landing began at 0, so 260 ms pass its 100 ms end. The time is set to 100, whose index 2
  // is past the list, so the last frame shows.
  d.update(2600);
  EXPECT_EQ(d.elapsedMs, d.durationMs);  // held
  EXPECT_EQ(d.currentFrame->frameNumber, 1);
  EXPECT_FALSE(d.playAnimation("swim", false));
  d.addState("predestroy", "destroy", false);
  d.stateMode = true;
  // Number 4 is not in the numbered table; the call is turned into the exit state. It becomes
  // current even though startState finds no frames.
  d.playAnimationIndex(4, false, 0);  // the sheet has no frames for it
  EXPECT_EQ(d.currentState, "predestroy");
  // A copy starts the prototype's state from its first frame.
  d.playAnimation("walk", false);
  d.update(2700);
  SpriteDrawable copy(d);
  EXPECT_EQ(copy.currentState, "walk");
  EXPECT_EQ(copy.elapsedMs, 0);
  EXPECT_EQ(copy.currentFrame->frameNumber, 0);
}

// A sheet's looping state loops under every number that plays it; a state
// that does not loop holds its last frame.
TEST_F(Sheets, EveryNumberOfALoopingStateLoops) {
  std::string body;
  for (int i = 0; i < 10; ++i) body += sub("n_walk_20_loop_000" + std::to_string(i) + ".png", i * 4, 0, 4, 4);
  for (int i = 0; i < 2; ++i) body += sub("n_jump_20_000" + std::to_string(i) + ".png", i * 4, 4, 4, 4);
  SpriteDrawable d(sheet("n", body), "none.png", false);
  // All three are added as not looping, so the loops seen below can only come from applySheetLoops
  // reading the sheet.
  d.addAnimation(5, "walk", 0, false);
  d.addAnimation(6, "walk", 0, false);
  d.addAnimation(7, "jump", 0, false);
  d.applySheetLoops();
  for (const auto& [number, loops] : {std::pair{5, true}, {6, true}, {7, false}}) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(d.playAnimationIndex(number, false, 0));
    d.update(1000);
    // Two and a half lengths: the 500 ms walk goes from 1250 to 250, while the 100 ms jump stops
    // at 100.
    d.update(1000 + d.durationMs * 2.5);
    EXPECT_EQ(d.currentAnimation(0), number);
    if (loops) {
      EXPECT_NEAR(d.elapsedMs, d.durationMs * 0.5, 1e-3);  // wrapped, not held at the end
    } else {
      EXPECT_EQ(d.elapsedMs, d.durationMs);
    }
    // Zero means no clock yet, so the next number's first update adds no time.
    d.lastUpdateMs = 0;
  }
}

// A clock that jumps by any amount, or to a time no clock reaches, wraps a
// looping state at once into its length, and the next frame goes on from there.
TEST_F(Sheets, ALoopWrapsAnyJumpOfTheClockAtOnce) {
  std::string body;
  for (int i = 0; i < 10; ++i) body += sub("m_walk_20_loop_000" + std::to_string(i) + ".png", i * 4, 0, 4, 4);
  const double inf = std::numeric_limits<double>::infinity();
  // The pairs cover large finite steps, a difference of 2e308 that overflows to infinity, and
  // infinite clocks. Starting at minus infinity even the first step is infinity minus infinity, a
  // NaN, which update turns into 0.
  for (const auto& [from, to] : {std::pair{1000.0, 1e15},
                                 {1000.0, 1e300},
                                 {1000.0, 1e308},
                                 {-1e308, 1e308},
                                 {1000.0, inf},
                                 {-inf, 1000.0}}) {
    SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
    SpriteDrawable d(sheet("m", body), "none.png", false);
    d.addState("walk", "", true);
    ASSERT_TRUE(d.playAnimation("walk", false));
    d.update(from);
    d.update(to);
    EXPECT_GE(d.elapsedMs, 0);
    EXPECT_LE(d.elapsedMs, d.durationMs);
    ASSERT_NE(d.currentFrame, nullptr);
    EXPECT_LE(d.currentFrame->frameNumber, 9);
  }
  // Beyond the turns a frame takes, the wrap lands where the turns would.
  SpriteDrawable d(sheet("m", body), "none.png", false);
  d.addState("walk", "", true);
  ASSERT_TRUE(d.playAnimation("walk", false));
  d.update(1000);
  d.update(1000 + 1000 * 500 + 234);  // a thousand turns of the 500 ms walk and 234 ms
  // 0.001f is slightly more than 0.001, and over 500234 ms that adds about 0.02 ms. The expected
  // time is built from the same factor, or the tolerance of 1e-6 would fail.
  double turns = static_cast<double>(0.001f) * 1000 * (1000 * 500 + 234);
  while (turns > 500) turns -= 500;
  EXPECT_NEAR(d.elapsedMs, turns, 1e-6);
  EXPECT_EQ(d.currentFrame->frameNumber, 4);
}

TEST_F(Sheets, ANumberedEntryOnANamedSheetFollowsItsOwnChain) {
  std::string body;
  for (int i = 0; i < 2; ++i) body += sub("m_idle_20_loop_000" + std::to_string(i) + ".png", i * 4, 0, 4, 4);
  for (int i = 0; i < 2; ++i) body += sub("m_laugh_20_000" + std::to_string(i) + ".png", i * 4, 4, 4, 4);
  SpriteDrawable d(sheet("m", body), "none.png", false);
  d.addState("idle", "", true);
  d.addState("laugh", "idle", false);
  // The number's follower is 1, while the named state's is idle. Both play the same frames, so the
  // current number tells which chain was taken.
  d.addAnimation(111, "laugh", 1, false);
  d.addAnimation(1, "idle", 0, true);
  ASSERT_TRUE(d.playAnimation("idle", false));
  d.update(1000);
  ASSERT_TRUE(d.playAnimationIndex(111, false, 0));
  d.update(1050);
  EXPECT_EQ(d.currentAnimation(0), 111);
  // 150 ms have passed since the laugh began at 1000, which is past its 100 ms.
  d.update(1150);  // the laugh lasts 100 ms: number 1 follows
  EXPECT_EQ(d.currentAnimation(0), 1);
  // A named state played again follows the named chain.
  ASSERT_TRUE(d.playAnimation("laugh", false));
  d.update(1300);
  EXPECT_EQ(d.currentState, "idle");
}

TEST_F(Sheets, QuadsUseWholeHalvesSixteenthsAndTurnAboutTheMiddle) {
  const platform_testing::AtScopeEnd cleanUp([&] { spineDraw::drawBatches.clear(); });
  // The odd width shows the whole-number half: 33 / 2 is 16 pixels, one unit to each side.
  SpriteDrawable d(sheet("q", sub("q_a_0000.png", 0, 0, 33, 16)), "none.png", true);
  ASSERT_TRUE(d.playAnimation("a", false));
  d.neverCull = true;
  d.draw(0, 0, false, false, false, 1, false, true, false, 0, 0);
  // The reference stays good across the draws below because clearing the list leaves its map entry
  // in place, and the next quad lands in the same batch.
  auto& batch = spineDraw::drawBatches.begin()->second;
  ASSERT_EQ(batch.size(), 4u);
  EXPECT_FLOAT_EQ(batch[0].x, -16 * 0.0625f);
  EXPECT_FLOAT_EQ(batch[2].x, 16 * 0.0625f);
  EXPECT_FLOAT_EQ(batch[1].y, 1.0f);
  batch.clear();
  d.setRootRotation(90);
  d.draw(0, 0, false, false, false, 1, false, true, false, 0, 0);
  // Turned about the point half its height above the foot: the foot corner goes sideways.
  EXPECT_NEAR(batch[0].x, -0.5f, 1e-5);
  // The foot corner (-1, 0) is (-1, -0.5) from the middle. A quarter turn makes that (-0.5, 1),
  // and adding the middle's 0.5 gives y 1.5.
  EXPECT_NEAR(batch[0].y, 0.5f + 1.0f, 1e-5);
  batch.clear();
  d.setRootRotation(0);
  d.draw(0, 0, false, false, true, 1, false, true, false, 0, 0);
  EXPECT_FLOAT_EQ(batch[1].y, -1.0f);  // hangs below the anchor
}

// A frame's origin hangs that many of its pixels below the draw point, and a
// turned frame still turns about its own middle.
TEST_F(Sheets, AnOriginHangsTheFrameBelowItsDrawPoint) {
  const platform_testing::AtScopeEnd cleanUp([&] { spineDraw::drawBatches.clear(); });
  SpriteDrawable d(sheet("o",
                         "<SubTexture name=\"o_a_0000.png\" x=\"0\" y=\"0\" width=\"16\" "
                         "height=\"16\" originY=\"48\"/>"),
                   "none.png", true);
  ASSERT_TRUE(d.playAnimation("a", false));
  d.neverCull = true;
  d.draw(0, 4, false, false, false, 1, false, true, false, 0, 0);
  auto& batch = spineDraw::drawBatches.begin()->second;
  ASSERT_EQ(batch.size(), 4u);
  // The foot is 48 pixels, or 3 units, below the draw point at 4, and the head 16 pixels higher.
  EXPECT_FLOAT_EQ(batch[0].y, 1.0f);
  EXPECT_FLOAT_EQ(batch[1].y, 2.0f);
  batch.clear();
  d.setRootRotation(180);
  d.draw(0, 4, false, false, false, 1, false, true, false, 0, 0);
  EXPECT_NEAR(batch[0].y, 2.0f, 1e-5);  // the foot corner turned over the middle at 1.5
  EXPECT_NEAR(batch[1].y, 1.0f, 1e-5);
}

TEST_F(Sheets, TheSecondBatchFlushesInALaterLayer) {
  const platform_testing::AtScopeEnd cleanUp([&] { spineDraw::drawBatches.clear(); });
  SpriteDrawable d(sheet("b", sub("b_a_0000.png", 0, 0, 16, 16)), "none.png", true);
  ASSERT_TRUE(d.playAnimation("a", false));
  d.neverCull = true;
  struct Case {
    bool second;
    std::uint8_t drawLayer, layer;
  };
  // The second batch raises the layer to at least 1 and leaves a higher one alone, so a sprite
  // drawn in layer 2 stays there either way.
  for (const Case c : {Case{false, 0, 0}, Case{true, 0, 1}, Case{true, 2, 2}, Case{false, 2, 2}}) {
    spineDraw::drawBatches.clear();
    d.secondBatch = c.second;
    spineDraw::quadBatching.drawLayer = c.drawLayer;
    d.draw(0, 0, false, false, false, 1, false, true, false, 0, 0);
    // The layer is shared by all drawing, so it goes back to 0 before the ASSERT can leave the
    // case.
    spineDraw::quadBatching.drawLayer = 0;
    ASSERT_EQ(spineDraw::drawBatches.size(), 1u);
    EXPECT_EQ(spineDraw::drawBatches.begin()->first.layer, c.layer) << c.second << int(c.drawLayer);
  }
}

TEST_F(Sheets, DrawPassesRepeatTheQuadsOncePerPassAndLeaveNoTint) {
  SpriteDrawable d(sheet("p", sub("p_a_0000.png", 0, 0, 16, 16)), "none.png", true);
  ASSERT_TRUE(d.playAnimation("a", false));
  d.neverCull = true;
  // More records than the 32 a drawable holds, to show that the surplus is dropped.
  std::array<EchoPass, 40> passes{};
  passes[0].kind = 1;  // a tint
  passes[0].value1 = passes[0].value2 = passes[0].value3 = passes[0].value4 = passes[0].value5 = 0.5f;
  passes[1].kind = 2;  // a colour shift
  passes[1].value1 = 7;
  passes[2].fadeAlpha = 0.25f;
  // Without passes the quad is still drawn once in the ordinary way, so a count of 0 gives one
  // draw, not none.
  struct Case {
    int given, count, draws;
  } cases[] = {{3, 3, 3}, {0, 0, 1}, {40, 32, 32}};
  rc->beginScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    d.setDrawPasses(passes.data(), c.given);
    EXPECT_EQ(d.echoCount, c.count);
    const int before = rc->device()->drawCount();
    // Batching is off in this call, so the quads reach the device at once and the draw count shows
    // them.
    d.draw(0, 0, false, false, false, 1, false, false, false, 0, 0);
    EXPECT_EQ(rc->device()->drawCount() - before, c.draws);
    // The first two passes change the shared tint and colour shift, which have to be back to
    // neutral for whatever is drawn next.
    EXPECT_FALSE(drawState.tintOn);
    EXPECT_EQ(drawState.colorShift, 0);
  }
  rc->endScene();
  EXPECT_EQ(d.echoPasses[1].kind, 2);  // a count of 0 keeps the records
}

TEST_F(Sheets, WeaponShapesFollowTheFrameAndFlip) {
  // Fills the outline table, which reading a sheet does not do; without it getSlotPolygon finds no
  // outline for the object.
  buildWeaponShapes();
  SpriteDrawable d(sheet("ace2", sub("ace2_swordweapon1_0000.png", 0, 0, 64, 64)), "none.png", true);
  ASSERT_TRUE(d.playAnimation("swordweapon1", false));
  spineDraw::PointList points;
  ASSERT_TRUE(d.getSlotPolygon(points, "", true, false, 0));
  ASSERT_EQ(points.size(), 6u);
  // The first outline point is (27, 68) in pixels. It is centred by taking off 32, divided by 16
  // and mirrored, giving (0.3125, 4.25).
  EXPECT_FLOAT_EQ(points[0].x, -(27 - 32) / 16.0f);
  EXPECT_FLOAT_EQ(points[0].y, 68 / 16.0f);
  // Outlines exist for states that this sheet has no frames for, so the table does not depend on
  // what was loaded.
  EXPECT_EQ(spriteSheets.weaponShapes["ace2"]["hammerweaponcharged"].size(), 6u);
}

}  // namespace
