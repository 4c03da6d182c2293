#include "game/render/spine_drawable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/core/game_globals.h"
#include "game/core/test_support.h"
#include "game/render/test_support.h"
#include "game/render/texture.h"
#include "game/render/texture_loader.h"
#include "platform/spine/stand_in_rig.h"
#include "platform/testing/restore.h"

namespace {

using render_testing::RenderFolder;
using spineDraw::SpineDrawable;

class Skeletons : public ::testing::Test {
 protected:
  void SetUp() override {
    rc = &game.testPlatform().useContext(64, 32);
    loader = std::make_unique<TextureLoader>(rc);
    textureLoader = loader.get();
    // The hooks must be in place before the atlas is created, because reading the atlas is what
    // creates its pages' textures. They go through textureLoader, so that is set first.
    spineDraw::installAtlasTextureHooks();
    rig = spine::writeStandInRig("rig", "man");
    spAtlas* atlas = spAtlas_createFromFile(rig.atlasPath.c_str());
    ASSERT_TRUE(atlas);
    spSkeletonJson* reader = spSkeletonJson_create(atlas);
    spSkeletonData* data = spSkeletonJson_readSkeletonDataFile(reader, rig.jsonPath.c_str());
    ASSERT_TRUE(data);
    prototype = std::make_unique<SpineDrawable>(data, spAnimationStateData_create(data), atlas, reader, 3);
    // The arguments are number, name, following number and loop: attack (5) plays once and hands
    // over to idle (1), while 1 and 7 loop.
    prototype->addAnimation(1, "idle", 0, true);
    prototype->addAnimation(5, "attack", 1, false);
    prototype->addAnimation(7, "walk", 0, true);
    spineDraw::skeletonEventFeed.skeletonEvents.clear();
  }
  void TearDown() override {
    // The prototype goes first, while the hooks and the loader that served its page textures are
    // still there.
    prototype.reset();
    spAtlas_setTextureHooks(nullptr, nullptr);
    loader->stop();
    textureLoader = nullptr;
  }
  RenderFolder game;
  RenderContext_DX9* rc = nullptr;
  std::unique_ptr<TextureLoader> loader;
  spine::StandInRig rig;
  std::unique_ptr<SpineDrawable> prototype;
  // The feed as the test found it: the cases fill it and set its owner.
  platform_testing::Restore<spineDraw::SkeletonEventFeed> feed_{spineDraw::skeletonEventFeed};
};

TEST_F(Skeletons, TracksCopiesAndTheDestroyNumber) {
  // Tracks 0 to 5 exist, so 6 is the first index past them. Its factor stays 0, and asking for the
  // scale of track 7 answers with track 0's.
  EXPECT_EQ(prototype->trackCount, 6u);
  EXPECT_FLOAT_EQ(prototype->getTimeScale(5), 0.001f);
  EXPECT_FLOAT_EQ(prototype->timeFactors[6], 0.0f);
  EXPECT_FLOAT_EQ(prototype->getTimeScale(7), prototype->getTimeScale(0));
  SpineDrawable copy(*prototype);
  EXPECT_EQ(copy.currentAnimation(0), 2);
  EXPECT_FALSE(copy.playAnimationIndex(9, false, 0));  // not in the table
  EXPECT_FALSE(copy.playAnimationIndex(1, false, 6));  // past the tracks
  // Number 86 is accepted although the fixture never adds it, and from then on update returns
  // true.
  EXPECT_TRUE(copy.playAnimationIndex(86, false, 0));
  EXPECT_TRUE(copy.update(100));
  // A drawable without skeleton data must refuse each call instead of following its null pointers,
  // and gives a zero bone position.
  SpineDrawable hollow(nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_TRUE(hollow.isHollow());
  EXPECT_FALSE(hollow.update(10));
  EXPECT_FALSE(hollow.playAnimationIndex(1, false, 0));
  const spineDraw::Vec2 zero = hollow.getBonePosition("root", false, false);
  EXPECT_EQ(zero.x, 0);
}

// A copy holds its skeleton's atlas, and with it the pages' textures, after
// the prototype it was made from is gone; the last holder frees them.
TEST_F(Skeletons, AtlasPageTexturesLiveWhileACopyDoes) {
  while (loader->loadingCount > 0) loader->uploadFinished();
  ASSERT_TRUE(prototype->assets && !prototype->assets->atlas->pages.empty());
  const spAtlasPage* page = prototype->assets->atlas->pages.front().get();
  // A weak pointer watches the texture without holding it, so expired() tells whether the
  // drawables have let go.
  const std::weak_ptr<Texture> texture = spineDraw::pageTexture(page);
  ASSERT_FALSE(texture.expired());
  auto copy = std::make_unique<SpineDrawable>(*prototype);
  prototype.reset();
  EXPECT_FALSE(texture.expired());
  ASSERT_TRUE(copy->assets);
  // The copy's page leads to the very same texture object, not to one loaded again.
  EXPECT_EQ(spineDraw::pageTexture(copy->assets->atlas->pages.front().get()), texture.lock());
  copy.reset();
  EXPECT_TRUE(texture.expired());
}

TEST_F(Skeletons, AnimatesAcrossFramesFollowsNextAndReportsEvents) {
  SpineDrawable d(*prototype);
  ASSERT_TRUE(d.playAnimationIndex(7, false, 0));  // walk: "stomp" at 0.4 s
  spineDraw::skeletonEventFeed.eventContextX = 10;
  double t = 1000;
  // The first update only sets the clock's start. The 30 steps of 16 ms below then make 0.48 s of
  // progress, not 1.48 s.
  d.update(t);
  // Samples the place of each bone and one term of its matrix, so that a turn in place also counts
  // as movement.
  auto pose = [&d] {
    std::vector<float> p;
    for (int i = 0; i < d.skeleton->bonesCount; ++i)
      p.insert(p.end(),
               {d.skeleton->bones[i]->worldX, d.skeleton->bones[i]->worldY, d.skeleton->bones[i]->m00});
    return p;
  };
  const std::vector<float> start = pose();
  for (int i = 0; i < 30; ++i) d.update(t += 16);
  EXPECT_NEAR(d.getProgress(0), 0.48f, 1e-3);
  int stomps = 0;
  // The run to 0.48 s crosses the event at 0.4 s once. Each matching entry adds 1, so a repeated
  // report would show as 2.
  for (const auto& e : spineDraw::skeletonEventFeed.skeletonEvents)
    stomps += e.kind == 2 && e.y == 0 && !e.flipped;
  EXPECT_EQ(stomps, 1);
  EXPECT_NE(pose(), start);  // the walk moves the rig
  // A non-looping animation starts its next one when it ends.
  ASSERT_TRUE(d.playAnimationIndex(5, false, 0));
  const float duration = d.getDuration();
  ASSERT_GT(duration, 0);
  // The duration is in seconds and the clock in milliseconds. The 20 ms extra carry the time past
  // the end, and the table's follower, number 1, takes over.
  d.update(t += duration * 1000 + 20);
  d.update(t += 16);
  EXPECT_EQ(d.currentAnimation(0), 1);
  d.holdLastFrame();
  const float before = d.getProgress(0);
  // Progress falls although the clock moves on 100 ms, so holdLastFrame does not freeze the time
  // read just before.
  d.update(t += 100);
  EXPECT_LT(d.getProgress(0), before);
}

TEST_F(Skeletons, SkinsComposeWithTheFirstWinning) {
  SpineDrawable d(*prototype);
  const char* ab[] = {"A", "B"};
  d.setSkins(2, ab);
  const spSlot* torso = spSkeleton_findSlot(d.skeleton, "torso");
  ASSERT_TRUE(torso && torso->attachment);
  // Kept as a string of its own, because the second setSkins puts another attachment in the slot.
  const std::string first = static_cast<const spRegionAttachment*>(torso->attachment)->path;
  const char* ba[] = {"B", "A"};
  d.setSkins(2, ba);
  const std::string second = static_cast<const spRegionAttachment*>(torso->attachment)->path;
  EXPECT_NE(first, second);
  EXPECT_EQ(first, "torsoA");
}

TEST_F(Skeletons, DrawingGivesOneQuadPerRegionAndWeaponsFilterOut) {
  // The batches are global, so they are emptied even when an ASSERT leaves the case early.
  const platform_testing::AtScopeEnd cleanUp([&] { spineDraw::drawBatches.clear(); });
  SpineDrawable d(*prototype);
  d.neverCull = true;
  d.playAnimationIndex(1, false, 0);
  d.update(1000);
  d.update(1016);
  spineDraw::drawBatches.clear();
  d.draw(0, 0, true, false, false, 1, false, true, false, 0, 0);
  std::size_t all = 0;
  // Clearing each list while counting keeps the map's keys but lets the next draw count from zero.
  // The last argument of draw picks the slots: 0 all, 1 without weapons, 2 weapons alone.
  for (auto& [k, v] : spineDraw::drawBatches) all += v.size(), v.clear();
  d.draw(0, 0, true, false, false, 1, false, true, false, 0, 1);
  std::size_t noWeapons = 0;
  for (auto& [k, v] : spineDraw::drawBatches) noWeapons += v.size(), v.clear();
  d.draw(0, 0, true, false, false, 1, false, true, false, 0, 2);
  std::size_t weapons = 0;
  for (auto& [k, v] : spineDraw::drawBatches) weapons += v.size(), v.clear();
  EXPECT_GT(all, 0u);
  EXPECT_EQ(all, noWeapons + weapons);
  // Two regions of four corners each.
  EXPECT_EQ(weapons, 8u);  // axe and spear
  spineDraw::PointList box;
  EXPECT_TRUE(d.getSlotPolygon(box, "body", false, false, 0));
  ASSERT_EQ(box.size(), 4u);
  float area = 0;
  // The shoelace sum is twice the signed area. The corners (0,0), (1,0), (1,1), (0,1) give 0+1+1+0
  // = 2, and the reverse order gives -2, so a positive sum also fixes the winding.
  for (std::size_t i = 0; i < 4; ++i) area += box[i].x * box[(i + 1) % 4].y - box[i].y * box[(i + 1) % 4].x;
  EXPECT_GT(area, 0);
  d.startShatter(1, 0);
  EXPECT_EQ(d.draw(0, 0, true, false, false, 1, false, true, false, 0, 0).x, 0);
  std::size_t shown = 0;
  for (auto& [k, v] : spineDraw::drawBatches) shown += v.size(), v.clear();
  d.draw(0, 0, true, false, false, 1, false, true, false, 0, 0);
  std::size_t second = 0;
  for (auto& [k, v] : spineDraw::drawBatches) second += v.size(), v.clear();
  // True when exactly one of the two calls produced quads, whichever of them it was.
  EXPECT_EQ(shown == 0, second != 0);  // every second call
}

TEST_F(Skeletons, PartsDrawEachRegionAtOnceAndVariantsGatherTheOpaqueCopies) {
  SpineDrawable d(*prototype);
  d.playAnimationIndex(1, false, 0);
  d.update(1000);
  d.update(1016);
  int regions = 0;
  for (int i = 0; i < d.skeleton->slotsCount; ++i) {
    const spAttachment* a = d.skeleton->slots[i]->attachment;
    // The attachment named "512" is left out of the expected number of draws.
    regions += a && a->type == SP_ATTACHMENT_REGION && a->name != "512";
  }
  ASSERT_GT(regions, 0);
  rc->beginScene();
  int draws = rc->device()->drawCount();
  d.drawParts(10, 10, 1, 1, 0, 0.5f, 0, 0);
  EXPECT_EQ(rc->device()->drawCount(), draws + regions);
  draws = rc->device()->drawCount();
  d.drawVariant(0, 0, true, false, false, false, 3, 0);
  EXPECT_EQ(rc->device()->drawCount(), draws + 1);  // every slot is opaque: one gathered draw
  rc->endScene();
}

}  // namespace

namespace {

TEST_F(Skeletons, ASlotOffsetMovesTheBoneAndTheOutlinesOnItAtOnce) {
  SpineDrawable d(*prototype);
  d.playAnimationIndex(1, false, 0);
  d.update(1000);
  spineDraw::PointList before, after, body;
  ASSERT_TRUE(d.getSlotPolygon(before, "box", false, false, 0));
  const spBone* arm = spSkeleton_findBone(d.skeleton, "bone32");
  ASSERT_TRUE(arm);
  const float x0 = arm->x, y0 = arm->y;
  // The offset replaces the bone's own position instead of adding to it, hence x0 + 368. No update
  // follows, so the call itself has to refresh the world transforms that the outline is read from.
  d.setSlotOffset("bone32", x0 + 368, y0);
  EXPECT_FLOAT_EQ(arm->x, x0 + 368);
  ASSERT_TRUE(d.getSlotPolygon(after, "box", false, false, 0));
  ASSERT_EQ(after.size(), before.size());
  const spBone* parent = arm->parent;
  ASSERT_TRUE(parent);
  // One skeleton-unit step of 368 along the parent's x axis is one world unit there.
  const float dx = parent->m00 * d.scaleX, dy = -parent->m10 * d.scaleY;
  // Moving the bone is a pure shift, so each corner moves by the same dx and dy.
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_NEAR(after[i].x - before[i].x, dx, 1e-4) << i;
    EXPECT_NEAR(after[i].y - before[i].y, dy, 1e-4) << i;
  }
  d.setSlotOffset("no such bone", 1, 1);  // nothing to move
  ASSERT_TRUE(d.getSlotPolygon(body, "box", false, false, 0));
  EXPECT_NEAR(body[0].x, after[0].x, 1e-6);
}

}  // namespace
