// A mid-fight frame of each boss drawn headless with the installed stand-in
// art and written to a picture in the build folder; the boss's pixels stand
// where it is, and a boss dead long enough is no longer drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/bosses/beam_span.h"
#include "game/bosses/boss_conventions.h"
#include "game/bosses/church_boss.h"
#include "game/bosses/church_glass.h"
#include "game/bosses/clock_boss.h"
#include "game/bosses/cyber_boss.h"
#include "game/bosses/fat_bro.h"
#include "game/bosses/lotus_boss.h"
#include "game/bosses/mini_church.h"
#include "game/bosses/placed_bosses.h"
#include "game/bosses/rolly_giant.h"
#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/enemies/g_node.h"
#include "game/enemies/void_orb.h"
#include "game/frame/render_frame.h"
#include "game/frame/world_update.h"
#include "game/fx/fx_test_support.h"
#include "game/fx/vfx.h"
#include "game/hud/boss_intro.h"
#include "game/level/level_services.h"
#include "game/level/room_drawing.h"
#include "game/level/test_support.h"
#include "game/levelgen/enemy_placement.h"
#include "game/levelgen/level_passes.h"
#include "game/net/net_session.h"
#include "game/net/net_session_restore.h"
#include "game/objects/bullet.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/test_support.h"
#include "game/render/texture_loader.h"
#include "game/world/world_lists.h"
#include "platform/d3d9/device.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"
#include "platform/win32/clock.h"
#include "platform/win32/clock_restore.h"
#include "platform/win32/crt.h"

namespace {
namespace fs = std::filesystem;

constexpr int kWidth = 320, kHeight = 180;
const raster::Pixel kBlack = raster::rgba(0, 0, 0);

class BossFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // The art is loaded afresh for this test's render context: sheets, batches,
    // a boss intro or the giant's textures another test left belong to another.
    fx_testing::resetRegistry();
    spineDraw::drawBatches.clear();
    bossIntroOverlay.clearForLevel();
    bossIntroOverlay.release();
    dropRollyGiantTextures();
    win32::processClock().useSteppedTime(60);
    FrameClock::restart();  // the frames' clocks count from the stepped clock's start
    screenState.screenWidth = kWidth, screenState.screenHeight = kHeight;
    rc = &render.testPlatform().useContext(kWidth, kHeight);
    gameGlobals.layoutScreen();
    loader = std::make_unique<TextureLoader>(rc);
    textureLoader = loader.get();
    options.postEffects = 0;
    releaseRoomMeshes();
    createRoomMeshes();
    netSession.role = 0;
    fs::copy(fs::path(ZARN_GAME_DIR) / "data", "data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    createWorldLists();
    room = new Room();
    roomGrid.show({0, 0, 1, 1, room});
    levelRoomState.roomBlock = {room};
    levelRoomState.currentRoom = room;
    gameClocks.gameClock = 20000;
    currentLevel.levelStage = 8;
    // A kill in an earlier test leaves its burst in the effect queues: the
    // frames here show this test's units alone.
    vfx = VFX();
    explosionLumps.clear();
    spineDraw::cullView.x = spineDraw::cullView.y = 0;
  }
  void TearDown() override {
    if (room) room->units.clear();  // none when the set-up failed before making it
    pendingNewUnits.clear();
    roomGrid.clear();
    levelRoomState.roomBlock.clear();
    levelRoomState.currentRoom = nullptr;
    delete room;
    MiniChurch::clearLevel();
    BossCyber::shapeSlots.clear();
    releaseRoomMeshes();
    bossIntroOverlay.clearForLevel();
    bossIntroOverlay.release();
    spineDraw::drawBatches.clear();
    dropRollyGiantTextures();
    loader->stop();
    textureLoader = nullptr;
    fx_testing::resetRegistry();
    spineDraw::GameDrawable::resetBufferPools();
  }
  // The giant keeps its two textures for the program; they belong to one context.
  static void dropRollyGiantTextures() {
    RollyGiant::bodyTexture.reset();
    RollyGiant::headTexture.reset();
    RollyGiant::texturesLoaded = false;
  }
  void drain() {
    while (loader->loadingCount > 0) loader->uploadFinished();
  }
  // Frames the 40 x 22.5 units around the point.
  void look(b2Vec2 centre) {
    view = centre;
    // The render pass culls around the camera, so placing it is enough.
    cameraState.cameraPosition = cameraState.cameraBase = cameraState.cameraTarget = centre;
  }
  // The screen point of a world point: the camera frames 40 x 22.5 units
  // around its position, 8 pixels a unit.
  std::pair<int, int> screenPoint(b2Vec2 at) const {
    return {static_cast<int>(kWidth / 2 + (at.x - view.x) * 8),
            static_cast<int>(kHeight / 2 - (at.y - view.y) * 8)};
  }
  // The frame's pixels that are not the empty background, within the box
  // around the screen point of the world point.
  int drawnNear(const raster::Image& frame, b2Vec2 at, int half) const {
    const auto [cx, cy] = screenPoint(at);
    int n = 0;
    for (int y = std::max(0, cy - half); y < std::min(kHeight, cy + half); ++y)
      for (int x = std::max(0, cx - half); x < std::min(kWidth, cx + half); ++x)
        n += frame.at(x, y) != kBlack;
    return n;
  }
  // The pixels that differ between two frames within the box.
  int changedNear(const raster::Image& a, const raster::Image& b, b2Vec2 at, int half) const {
    const auto [cx, cy] = screenPoint(at);
    int n = 0;
    for (int y = std::max(0, cy - half); y < std::min(kHeight, cy + half); ++y)
      for (int x = std::max(0, cx - half); x < std::min(kWidth, cx + half); ++x)
        n += a.at(x, y) != b.at(x, y);
    return n;
  }
  raster::Pixel pixelAt(const raster::Image& frame, b2Vec2 at) const {
    const auto [x, y] = screenPoint(at);
    return frame.at(x, y);
  }
  raster::Image frameNow() {
    drain();
    gameClocks.gameClock += 1000.0 / 60;
    EXPECT_TRUE(renderFrame());
    drain();
    gameClocks.gameClock += 1000.0 / 60;
    EXPECT_TRUE(renderFrame());
    return rc->device()->presentedFrame();
  }

  zarn::testing::LevelFolder level;
  render_testing::RenderFolder render;
  RenderContext_DX9* rc = nullptr;
  std::unique_ptr<TextureLoader> loader;
  Room* room = nullptr;
  b2Vec2 view{15, 12};
  // The fights move the stage, theme and clock: a later frame draws outside a
  // level. The screen, the camera, the cull view, the clock's mode, the role
  // and the effects option go back as the test found them too.
  platform_testing::Restore<int, int, double> level_{currentLevel.levelStage, currentLevel.themeNumber,
                                                     gameClocks.gameClock};
  win32::testing::ProcessClockRestore clock_;
  zarn::testing::ScreenRestore screen_;
  zarn::testing::CameraRestore camera_;
  RestoreAtEnd<sessionMember<&NetSession::hostDirty>, sessionMember<&NetSession::hostCached>,
               sessionMember<&NetSession::clientDirty>, sessionMember<&NetSession::clientCached>>
      roles_;
  platform_testing::Restore<spineDraw::CullView, int, int> view_{spineDraw::cullView, options.postEffects,
                                                                 netSession.role};
};

TEST_F(BossFrame, EachBossMidFightIsDrawnWhereItStandsAndADeadOneGoesAfterItsTime) {
  const struct {
    const char* file;
    int theme, id;
    double linger;
  } cases[] = {
      {"bat", 14, 141, 3000},   {"creeper", 1, 151, 3000}, {"church", 6, 162, 6000},
      {"clock", 11, 161, 3000}, {"cyber", 7, 164, 6000},   {"rolly", 1, 138, 3000},
  };
  const fs::path folder = fs::path(ZARN_GAME_DIR).parent_path() / "artefacts";
  fs::create_directories(folder);
  look({15, 12});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    currentLevel.themeNumber = c.theme;
    sUnit* boss = spawnEnemy(worldLists, c.id, 15, 9, 0, 0, 0, 0, 0, 0, false);
    ASSERT_NE(boss, nullptr);
    boss->introState = 2;
    boss->hp = boss->maxHp;
    boss->visible = true;
    for (int i = 0; i < 30; ++i) {
      gameClocks.gameClock += 1000.0 / 60;
      boss->think(25, 3, gameClocks.gameClock);
      boss->act(25, 3, gameClocks.gameClock);
    }
    const raster::Image frame = frameNow();
    ASSERT_TRUE(raster::save_png(frame, (folder / (std::string("boss_") + c.file + ".png")).string()));
    const b2Vec2 at = boss->getPosition();
    EXPECT_GT(drawnNear(frame, at, 12), 20) << "nothing drawn at the boss";
    // A hit shows as the flash's colour shift over the same pixels.
    boss->flashUntil = gameClocks.gameClock + 2000;
    const raster::Image flashed = frameNow();
    boss->flashUntil = -5000;
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth * 7 / 8; ++x) changed += flashed.at(x, y) != frame.at(x, y);
    // Plain white art stays white under the flash's shift.
    int coloured = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth * 7 / 8; ++x) {
        const raster::Pixel p = frame.at(x, y);
        coloured += p != kBlack && p != raster::rgba(255, 255, 255);
      }
    if (coloured > 0) {
      EXPECT_GT(changed, 0) << "the hit flash changed nothing";
    }
    // Dead: drawn until its time has passed, then not any more.
    boss->dead = true;
    boss->deathTime = gameClocks.gameClock - 400;
    const int dying = drawnNear(frameNow(), at, 40);
    if (c.id != 141) {  // the bat drifts away as it falls
      boss->deathTime = gameClocks.gameClock - c.linger + 100;
      EXPECT_GT(drawnNear(frameNow(), at, 40), 0) << "gone before its time";
    }
    boss->deathTime = gameClocks.gameClock - c.linger - 100;
    const int gone = drawnNear(frameNow(), at, 40);
    EXPECT_GT(dying, gone);
    EXPECT_EQ(gone, 0);
    room->units.clear();
    pendingNewUnits.clear();
  }
}

TEST_F(BossFrame, TheMinibossesMidFightAreDrawnWhereTheyStand) {
  const platform_testing::AtScopeEnd cleanUp([&] { placementValues.giantPlaced = false; });
  const struct {
    const char* file;
    int theme, id;
  } cases[] = {{"giant_rolly", 1, 15}, {"mini_church", 6, 112}};
  const fs::path folder = fs::path(ZARN_GAME_DIR).parent_path() / "artefacts";
  fs::create_directories(folder);
  look({15, 12});
  currentLevel.levelStage = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    currentLevel.themeNumber = c.theme;
    placementValues.giantPlaced = false;
    sUnit* boss = spawnEnemy(worldLists, c.id, 15, 9, 0, 0, 0, 0, 0, 0, false);
    ASSERT_NE(boss, nullptr);
    boss->activate();
    for (int i = 0; i < 30; ++i) {
      gameClocks.gameClock += 1000.0 / 60;
      boss->think(25, 3, gameClocks.gameClock);
      boss->act(25, 3, gameClocks.gameClock);
    }
    const raster::Image frame = frameNow();
    ASSERT_TRUE(raster::save_png(frame, (folder / (std::string("boss_") + c.file + ".png")).string()));
    EXPECT_GT(drawnNear(frame, boss->getPosition() + b2Vec2(0, 2), 16), 20) << "nothing drawn at it";
    // The cross on the giant's body, which it turns about, over its middle.
    if (c.id == 15) {
      EXPECT_EQ(pixelAt(frame, boss->getPosition() + b2Vec2(0, 3)), raster::rgba(100, 70, 35));
    }
    room->units.clear();
  }
}

// The waiting giant is a wall a player walks into: its picture is the body he
// meets, drawn over most of it and nowhere three quarters of a tile or more
// away from it (a square picture shows him corners where there is nothing).
TEST_F(BossFrame, TheGiantRollyIsDrawnAsTheBodyAPlayerMeets) {
  const platform_testing::AtScopeEnd cleanUp([&] { placementValues.giantPlaced = false; });
  look({15, 12});
  currentLevel.levelStage = 0;
  const platform_testing::Restore<int> theme_{currentLevel.themeNumber};
  currentLevel.themeNumber = 1;
  placementValues.giantPlaced = false;
  sUnit* giant = spawnEnemy(worldLists, 15, 15, 9, 0, 0, 0, 0, 0, 0, false);
  ASSERT_NE(giant, nullptr);
  ASSERT_NE(giant->body, nullptr);
  const raster::Image frame = frameNow();
  // What of the body a player meets: the octagon he walks into and stands on,
  // and the larger one his touch sensor meets.
  const auto touches = [&](b2Vec2 at, bool solidOnly) {
    for (const b2Fixture* f = giant->body->GetFixtureList(); f; f = f->GetNext())
      if ((fixtureMask(f) & 0x2) && !(solidOnly && f->IsSensor()) && f->TestPoint(at)) return true;
    return false;
  };
  const auto nearBody = [&](b2Vec2 at) {
    if (touches(at, false)) return true;
    for (int i = 0; i < 24; ++i) {
      const float a = static_cast<float>(i) * 2 * 3.14159265f / 24;
      if (touches(at + 0.75f * b2Vec2(std::cos(a), std::sin(a)), false)) return true;
    }
    return false;
  };
  int bodyPixels = 0, bodyDrawn = 0, drawnAway = 0;
  std::string away;
  const auto [cx, cy] = screenPoint(giant->getPosition() + b2Vec2(0, 3));
  for (int y = std::max(0, cy - 48); y < std::min(kHeight, cy + 48); ++y)
    for (int x = std::max(0, cx - 48); x < std::min(kWidth, cx + 48); ++x) {
      const b2Vec2 at(view.x + (static_cast<float>(x) + 0.5f - kWidth / 2) / 8,
                      view.y - (static_cast<float>(y) + 0.5f - kHeight / 2) / 8);
      const bool drawn = frame.at(x, y) != kBlack;
      if (touches(at, true)) {
        ++bodyPixels;
        bodyDrawn += drawn;
      }
      if (drawn && !nearBody(at)) {
        if (drawnAway++ < 4)
          away += " (" + std::to_string(at.x - giant->x()) + ", " + std::to_string(at.y - giant->y()) + ")";
      }
    }
  ASSERT_GT(bodyPixels, 500);
  EXPECT_GT(bodyDrawn, bodyPixels * 4 / 5) << "of " << bodyPixels << " pixels of its body";
  EXPECT_EQ(drawnAway, 0) << "drawn away from its body, at" << away;
  room->units.clear();
}

TEST_F(BossFrame, EachLaterBossMidFightIsDrawnWhereItStands) {
  // The echo boss's and the zen boss's fights take a few seconds to their
  // first moves (a teleport away, a jump): the camera follows them.
  const platform_testing::AtScopeEnd cleanUp([&] {
    BossHoot::perchPoints.clear();
    LotusBoss::fakePoints.clear();
    GorillaBoss::clearLevel();
  });
  const struct {
    const char* file;
    int id, steps;
    bool follow;
  } cases[] = {{"owl", 159, 30, false},    {"echo", 158, 130, true},     {"penguin", 149, 30, false},
               {"spider", 152, 30, false}, {"lotus", 145, 30, false},    {"fat_bro", 155, 30, false},
               {"zen", 157, 80, true},     {"gorillas", 143, 30, false}, {"laser_snake", 119, 30, false}};
  const fs::path folder = fs::path(ZARN_GAME_DIR).parent_path() / "artefacts";
  fs::create_directories(folder);
  const platform_testing::Restore<int> theme_{currentLevel.themeNumber};
  currentLevel.themeNumber = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    crt::srand(5);  // the same fight whatever ran before
    look({15, 12});
    BossHoot::perchPoints.clear();
    LotusBoss::fakePoints.clear();
    GorillaBoss::clearLevel();
    sUnit* boss = spawnEnemy(worldLists, c.id, 15, 9, 0, 0, 0, 0, 0, 0, false);
    ASSERT_NE(boss, nullptr);
    GorillaBoss* partner = nullptr;
    if (c.id == 143)
      partner = dynamic_cast<GorillaBoss*>(spawnEnemy(worldLists, 144, 25, 9, 0, 0, 0, 0, 0, 0, false));
    for (sUnit* u : {boss, static_cast<sUnit*>(partner)}) {
      if (!u) continue;
      u->introState = 2;
      u->hp = u->maxHp;
      u->visible = true;
      u->activate();
    }
    const std::string opening = boss->drawable ? boss->drawable->currentAnimationName() : "";
    const int openingIndex = boss->currentAnimationIndex();
    const b2Vec2 spawned = boss->getPosition();
    for (int i = 0; i < c.steps; ++i) {
      gameClocks.gameClock += 1000.0 / 60;
      boss->think(25, 3, gameClocks.gameClock);
      boss->act(25, 3, gameClocks.gameClock);
    }
    if (c.follow) {
      // Under way: no longer in its opening pose, or gone from its place.
      EXPECT_TRUE(boss->drawable->currentAnimationName() != opening ||
                  boss->currentAnimationIndex() != openingIndex || boss->getPosition() != spawned);
      look(boss->getPosition() + b2Vec2(0, 3));
    }
    auto* fatBro = dynamic_cast<FatBro*>(boss);
    if (fatBro) {
      // The node out, its tether on and reaching to it.
      fatBro->pendingAction = 22;
      fatBro->act(25, 3, gameClocks.gameClock);
      fatBro->node->setPositionXY(fatBro->x() + 8, fatBro->y() + 4);
      for (int i = 0; i < 70; ++i) {
        gameClocks.gameClock += 1000.0 / 60;
        fatBro->tether->update(gameClocks.gameClock);
      }
      fatBro->updateTether();
      ASSERT_EQ(fatBro->tether->currentAnimation(0), 2);
    }
    auto* gorilla = dynamic_cast<GorillaBoss*>(boss);
    if (gorilla && partner) {
      gorilla->route = 4;  // both standing, (17, 12) to (25, 12) from the room origin
      // The arena's origin moved down into this picture, so that the beam is seen.
      gorilla->roomOrigin.Set(0, -8);
      gorilla->buildBeam();
    }
    const raster::Image frame = frameNow();
    ASSERT_TRUE(raster::save_png(frame, (folder / (std::string("boss_") + c.file + ".png")).string()));
    // The zen boss's art stands off its body origin: a wider box for it.
    // The spider is drawn as its head and leg tips, with nothing between
    // them at its foot: it is looked for at its head, the shape shots strike.
    b2Vec2 drawnAt = boss->getPosition();
    if (c.id == 152)
      for (const b2Fixture* f = boss->body ? boss->body->GetFixtureList() : nullptr; f; f = f->GetNext())
        if (fixtureMask(f) == 0x81A) drawnAt = f->GetAABB(0).GetCenter();
    EXPECT_GT(drawnNear(frame, drawnAt, c.id == 157 ? 30 : 12), 20) << "nothing drawn at the boss";
    if (c.id == 152) {
      // Between its head and its leg tips shots pass through it: nothing is
      // drawn there to say otherwise.
      b2AABB all;
      bool any = false;
      for (const b2Fixture* f = boss->body ? boss->body->GetFixtureList() : nullptr; f; f = f->GetNext()) {
        if (any)
          all.Combine(f->GetAABB(0));
        else
          all = f->GetAABB(0);
        any = true;
      }
      ASSERT_TRUE(any);
      EXPECT_EQ(drawnNear(frame, all.GetCenter(), 6), 0) << "drawn where shots pass through the spider";
    }
    if (fatBro) {
      const BeamSpan span =
          beamSpan(fatBro->getPosition() + fatBro->chestOffset, fatBro->node->getPosition());
      EXPECT_EQ(fatBro->tetherMidpoint, span.midpoint);
      // The tether's pixels about its midpoint go with it.
      std::unique_ptr<spineDraw::GameDrawable> tether = std::move(fatBro->tether);
      gameClocks.gameClock += 1000.0 / 60;
      const raster::Image untethered = frameNow();
      fatBro->tether = std::move(tether);
      EXPECT_GT(changedNear(frame, untethered, fatBro->tetherMidpoint, 12), 10) << "the tether";
      EXPECT_GT(drawnNear(untethered, fatBro->node->getPosition(), 16), 20) << "the node";
    }
    if (gorilla && partner) {
      EXPECT_GT(drawnNear(frame, partner->getPosition(), 12), 20) << "nothing drawn at the clone";
      EXPECT_TRUE(gorilla->beamBuilt);
      EXPECT_GT(drawnNear(frame, gorilla->beamMidpoint, 4), 0) << "the beam";
      // The end drawable at both ends: the pixels there change without it.
      std::unique_ptr<spineDraw::GameDrawable> ends = std::move(gorilla->beamEnd);
      gameClocks.gameClock += 1000.0 / 60;
      const raster::Image endless = frameNow();
      gorilla->beamEnd = std::move(ends);
      // Its art stands up and to the right of the end point.
      for (const b2Vec2& end : gorilla->beamEnds)
        EXPECT_GT(changedNear(frame, endless, end + b2Vec2(1, 1), 8), 20)
            << "no beam end at " << end.x << ", " << end.y;
      gorilla->removeBeam();
      gameClocks.gameClock += 1000.0 / 60;
      EXPECT_EQ(drawnNear(frameNow(), gorilla->beamMidpoint, 4), 0) << "not the beam's pixels";
    }
    if (auto* lotus = dynamic_cast<LotusBoss*>(boss)) {
      // The lashes lie over the flower: their pixels are the ones that go
      // with their art.
      std::vector<std::unique_ptr<spineDraw::GameDrawable>> art;
      for (const auto& l : lotus->lashes) art.push_back(std::move(l->drawable));
      gameClocks.gameClock += 1000.0 / 60;
      const raster::Image bare = frameNow();
      int lashes = 0;
      for (std::size_t i = 0; i < lotus->lashes.size(); ++i) {
        lashes += changedNear(frame, bare, lotus->lashes[i]->getPosition(), 10) > 0;
        lotus->lashes[i]->drawable = std::move(art[i]);
      }
      EXPECT_GT(lashes, 5) << "the lashes are not drawn";
    }
    room->units.clear();
    pendingNewUnits.clear();
    worldLists.effectsFront.clear();
    pendingEnemyShots.clear();
  }
}

TEST_F(BossFrame, ADarkWindowIsDrawnInItsPurpleState) {
  look({15, 12});
  const platform_testing::Restore<int> theme_{currentLevel.themeNumber};
  currentLevel.themeNumber = 6;
  sUnit* window = spawnEnemy(worldLists, 163, 15, 12, 0, 0, 0, 0, 0, 0, true);
  ASSERT_NE(window, nullptr);
  gameClocks.gameClock += 1000.0 / 60;
  window->think(25, 3, gameClocks.gameClock);  // long past its lighting: dark
  ASSERT_FALSE(window->visible);
  ASSERT_NE(window->drawable->currentAnimationName().find("purple"), std::string::npos);
  EXPECT_GT(drawnNear(frameNow(), window->getPosition(), 12), 20) << "the dark window was not drawn";
}

// A unit that arrives in its room without a start of its own shows the
// arrival flash, greyed, for a second; the orbs the church boss and its
// green window throw come started and unflashed, in their own colours from
// the first frame.
TEST_F(BossFrame, ASummonedUnitFlashesOnArrivalUnlessItsMakerStartedIt) {
  look({15, 12});
  const platform_testing::Restore<int> theme_{currentLevel.themeNumber};
  currentLevel.themeNumber = 6;
  // Each maker's orb; the makers stand out of the frame's middle.
  const auto thrownBy = [&](sUnit& maker, const std::function<void()>& begin) -> VoidOrb* {
    room->units.push_back(std::unique_ptr<sUnit>(&maker));
    maker.setup();
    const std::size_t before = pendingNewUnits.size();
    begin();
    for (int i = 0; i < 200 && pendingNewUnits.size() == before; ++i) {
      gameClocks.gameClock += 1000.0 / 60;
      maker.think(5, 12, gameClocks.gameClock);
    }
    maker.visible = false;
    maker.setPosition({-100, -100});
    return pendingNewUnits.size() > before ? dynamic_cast<VoidOrb*>(pendingNewUnits.back()) : nullptr;
  };
  auto* boss = new BossChurch(162, 25, 30, 3, 3, {});
  auto* window = new BossChurchGlass(163, 25, 30, 2, 2, std::vector<double>{2});
  const struct {
    const char* what;
    VoidOrb* orb;
    bool flashes;
  } cases[] = {
      {"an orb with no start of its own",
       pendingNewUnits.push_back(std::make_unique<VoidOrb>(0, 0, 2, 2, 0.1f, 0, 1.0f)), true},
      {"the church boss's summoned orb",
       thrownBy(*boss,
                [&] {
                  boss->attackState = 4;  // the void summon
                  boss->nextState = 0;
                  boss->stateChanged = false;
                  boss->entered = true;
                  boss->stateTime = gameClocks.gameClock;
                }),
       false},
      {"the green window's orb", thrownBy(*window, [&] { window->activate(2, gameClocks.gameClock); }),
       false},
  };
  float x = 0;
  for (const auto& c : cases) {
    ASSERT_NE(c.orb, nullptr) << c.what << ": none thrown";
    c.orb->setPosition({x += 8, 12});
    c.orb->launched = false;  // drawn as the orb itself: in flight only its trail shows
  }
  runEndOfUpdate();
  // The pixels near a point that show a colour (not grey, white or black).
  const auto coloured = [&](const raster::Image& frame, b2Vec2 at) {
    const auto [cx, cy] = screenPoint(at);
    int n = 0;
    for (int y = std::max(0, cy - 12); y < std::min(kHeight, cy + 12); ++y)
      for (int x = std::max(0, cx - 12); x < std::min(kWidth, cx + 12); ++x) {
        const raster::Pixel p = frame.at(x, y);
        n += raster::red(p) != raster::green(p) || raster::green(p) != raster::blue(p);
      }
    return n;
  };
  const auto still = [&] {
    for (const auto& c : cases) c.orb->setVelocity(0, 0);
  };
  still();
  const raster::Image arriving = frameNow();
  still();
  gameClocks.gameClock += 1000;
  const raster::Image later = frameNow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const b2Vec2 at = c.orb->getPosition();
    ASSERT_EQ(std::count(room->units.begin(), room->units.end(), c.orb), 1) << "not placed in the room";
    EXPECT_GT(drawnNear(arriving, at, 12), 20) << "not drawn";
    if (c.flashes) {
      EXPECT_EQ(coloured(arriving, at), 0) << "arrived without its flash";
    } else {
      EXPECT_GT(coloured(arriving, at), 20) << "arrived flashing";
    }
    EXPECT_GT(coloured(later, at), 20) << "still flashing a second on";
  }
}

}  // namespace
