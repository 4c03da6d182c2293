#include "game/frame/render_frame.h"

#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/loop_state.h"
#include "game/core/options.h"
#include "game/core/run_globals.h"
#include "game/core/sound_system.h"
#include "game/core/test_support.h"
#include "game/core/text_tables.h"
#include "game/enemies/shopkeep.h"
#include "game/frame/world_test_support.h"
#include "game/fx/fx_stand_ins.h"
#include "game/fx/particle_burst.h"
#include "game/fx/shatter_effect.h"
#include "game/fx/vfx.h"
#include "game/hud/boss_banner.h"
#include "game/hud/boss_intro.h"
#include "game/hud/currency_hud.h"
#include "game/hud/cutscene_player.h"
#include "game/hud/level_challenge.h"
#include "game/hud/level_timer.h"
#include "game/hud/saving_notice.h"
#include "game/hud/scene_script.h"
#include "game/hud/screen_overlays.h"
#include "game/level/level_services.h"
#include "game/menus/menu_container.h"
#include "game/menus/menu_element.h"
#include "game/net/chunk_service.h"
#include "game/net/match_lobby.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_session_restore.h"
#include "game/net/net_world.h"
#include "game/net/net_world_fake.h"
#include "game/objects/bullet.h"
#include "game/objects/gate_rules.h"
#include "game/objects/machine.h"
#include "game/objects/object_prompt.h"
#include "game/objects/world_objects.h"
#include "game/render/background_set.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_catalogue.h"
#include "game/render/fx_registry.h"
#include "game/render/post_process.h"
#include "game/render/sprite_drawable.h"
#include "game/render/sprite_sheet.h"
#include "game/render/test_support.h"
#include "game/render/text_font.h"
#include "game/render/texture_loader.h"
#include "game/render/ui_element.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/player_hud.h"
#include "game/world/world_lists.h"
#include "platform/d3d9/device.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"
#include "platform/theoraplay/test_video.h"
#include "platform/win32/files.h"

namespace {

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    screenState.screenWidth = 160, screenState.screenHeight = 90;
    rc = &game.testPlatform().useContext(160, 90);
    gameGlobals.layoutScreen();
    postProcess.init();
    postProcess.buildGrid(160, 90);
    postProcess.createTargets(160, 90);
    loader = std::make_unique<TextureLoader>(rc);
    textureLoader = loader.get();
    frameStepRecord.recordFrameSteps = true;
    drawState = {};
    // Draws before this test's first frame are culled to the view of the
    // last frame an earlier test drew (its camera elsewhere).
    spineDraw::cullView = {};
    // Each test starts outside a level, with the camera at the origin and the
    // frame's options at their defaults.
    cameraState.cameraTarget = cameraState.cameraBase = cameraState.cameraPosition = b2Vec2(0, 0);
    cameraState.snapFlag = false;
    currentLevel.levelNumber = -1;
    // A clock another test left before a player's spawn time would draw the
    // player fading in, not in its own colour.
    gameClocks.gameClock = 0;
    loopRequests.skipRender = frameRender.frameFrozen = false;
    options.postEffects = 2;
    options.bloomLevel = 2;
    options.distortion = true;
    // Texts an earlier test's world left behind would show in these frames.
    worldLists.unitTexts.clear();
    worldLists.worldTexts.clear();
  }
  // What the test made goes here; the guards below put back the state it
  // changed after this.
  void TearDown() override {
    fontSlots.activeFonts[0] = {};
    box.reset();
    // The boss intro's sprites are made from the sheets cleared below: a
    // level a test loaded may have left the intro on, drawn by the next frame.
    bossIntroOverlay.release();
    bossIntroOverlay.active = bossIntroOverlay.shownThisLevel = false;
    spriteSheets.spriteMap.clear();
    spriteSheets.stateInfoMap.clear();
    spriteSheets.sheetDocuments.clear();
    postProcess.releaseTargets();
    postProcess.grid.reset();
    spineDraw::drawBatches.clear();
    spineDraw::GameDrawable::resetBufferPools();  // their meshes belong to this test's context
    // So do the effects' prototypes the frames loaded: a later test's shots
    // would copy them and wait on an end animation nothing draws.
    fxRegistry.unloadAll();
    loader->stop();
    textureLoader = nullptr;
    // What a test put in the world (often objects of its own body) goes with
    // it, however it ended.
    worldLists.players.letGo();  // the tests' own players
    worldLists.firstPlayer = nullptr;
    worldLists.pickups.clear();
    worldLists.effectsBehind.clear();
    worldLists.effectsFront.clear();
    worldLists.backgrounds = BackgroundSet();
    frameRender.distortionObjects.clear();
    explosionLumps.clear();
    ParticleBurstList::bursts.clear();
    newEffects.clear();
    levelRoomState.roomBlock.clear();
    roomGrid.clear();
  }
  void drain() {
    while (loader->loadingCount > 0) loader->uploadFinished();
  }
  // The presented frame's pixels of the box's and icons' yellow.
  int yellowPixels() {
    const raster::Image& frame = rc->device()->presentedFrame();
    int n = 0;
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 160; ++x) n += frame.at(x, y) == raster::rgba(250, 200, 0);
    return n;
  }
  // A 2-unit box sprite of one colour, loaded.
  spineDraw::SpriteDrawable& makeBox(raster::Pixel colour = raster::rgba(250, 200, 0)) {
    std::filesystem::create_directories("data/spriteexports");
    EXPECT_TRUE(win32::writeTextFile("data/spriteexports/box.xml",
                                     "<TextureAtlas><SubTexture name=\"box_idle_0000.png\" x=\"0\" y=\"0\" "
                                     "width=\"32\" height=\"32\"/></TextureAtlas>"));
    EXPECT_TRUE(raster::save_png(raster::Image(32, 32, colour), "data/spriteexports/box.png"));
    box = std::make_unique<spineDraw::SpriteDrawable>("data/spriteexports/box.xml",
                                                      "data/spriteexports/box.png", true);
    drain();
    EXPECT_TRUE(box->playAnimation("idle", false));
    return *box;
  }
  // A 16 x 16 item icon in the box's yellow, written where the game's data
  // keeps pictures and loaded into `icon`. False when it could not be written.
  bool loadYellowIcon(std::shared_ptr<Texture>& icon) {
    std::filesystem::create_directories("img");
    if (!raster::save_png(raster::Image(16, 16, raster::rgba(250, 200, 0)), "img/icon.png")) return false;
    loader->requestTexture(icon, "img/icon.png", -1, true);
    drain();
    return true;
  }
  // The screen fade and its black picture, as the game's data holds it,
  // loaded, with the post effects off and no menu page over the frame. False
  // when the picture could not be written.
  bool loadScreenFade() {
    options.postEffects = 0;
    screenFade.init(160, 90);
    std::filesystem::create_directories("img");
    if (!raster::save_png(raster::Image(4, 4, raster::rgba(0, 0, 0)), "img/fade_black.png")) return false;
    loader->requestTexture(screenFade.black, "img/fade_black.png", -1, true);
    drain();
    menuContainer.currentPage = 0;
    return true;
  }
  // What a test of the screen fade changed in it and in the menus, put back
  // however the test ends (before the context goes).
  struct ScreenFadeScope {
    ScreenFadeScope() = default;
    ~ScreenFadeScope() {
      screenFade.quad.reset();
      screenFade.black.reset();
      screenFade.level = 0;
      screenFade.flash = false;
      menuContainer.currentPage = 0;
    }
    ScreenFadeScope(const ScreenFadeScope&) = delete;
    ScreenFadeScope& operator=(const ScreenFadeScope&) = delete;
  };
  // The first font pair from the system's face, when it has one.
  bool useFonts() {
    const std::filesystem::path face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(face)) return false;
    std::filesystem::copy_file(face, "Face.ttf");
    std::filesystem::copy_file(face, "SourceHanSans-Medium.ttc");
    std::filesystem::create_directories("fonts");
    fontSlots.activeFonts[0].plain = std::make_unique<TextFont>("Face", 12, 1, 1, 0, 0);
    fontSlots.activeFonts[0].outlined = std::make_unique<TextFont>("Face", 12, 1, 1, 1, 0);
    const bool loaded = fontSlots.activeFonts[0].plain->load() && fontSlots.activeFonts[0].outlined->load();
    drain();
    return loaded;
  }
  render_testing::RenderFolder game;
  RenderContext_DX9* rc = nullptr;
  std::unique_ptr<TextureLoader> loader;
  std::unique_ptr<spineDraw::SpriteDrawable> box;
  platform_testing::Restore<spineDraw::CullView> view_{spineDraw::cullView};
  // A frame moves the camera to its players, and tests set the level and the
  // frame's flags and options.
  zarn::testing::ScreenRestore screen_;
  zarn::testing::CameraRestore camera_;
  platform_testing::Restore<bool, bool, bool, int, int, bool, int, double, double, bool> frame_{
      frameStepRecord.recordFrameSteps,
      loopRequests.skipRender,
      frameRender.frameFrozen,
      options.postEffects,
      options.bloomLevel,
      options.distortion,
      currentLevel.levelNumber,
      gameClocks.gameClock,
      gameClocks.frameStep,
      renderFlags.extras};
};

// A player whose draw batches the fixture's box where it stands.
class BoxPlayer : public sPlayer {
 public:
  explicit BoxPlayer(spineDraw::SpriteDrawable* box) : box_(box) {}
  void draw(double, int) override { box_->draw(x(), y(), false, false, false, 1, false, true, false, 0, 0); }

 private:
  spineDraw::SpriteDrawable* box_;
};

// The draws the device carried out from the step `from` up to the next step.
int drawsIn(const std::string& from) {
  const auto it = std::find(frameStepRecord.frameSteps.begin(), frameStepRecord.frameSteps.end(), from);
  if (it == frameStepRecord.frameSteps.end() || it + 1 == frameStepRecord.frameSteps.end()) return -1;
  const auto i = static_cast<std::size_t>(it - frameStepRecord.frameSteps.begin());
  return frameStepRecord.frameStepDraws[i + 1] - frameStepRecord.frameStepDraws[i];
}

TEST_F(Frame, StepsRunInTheGamesDrawOrderAndDrawWhereTheyStand) {
  using S = std::vector<std::string>;
  auto& box = makeBox();
  BoxPlayer player(&box);
  zarn::testing::showAll(worldLists.players, &player);
  const bool fonts = useFonts();
  // Level stage 12 (no level): the world effects come in front of the units.
  const S world = {"begin scene",   "background",    "back layers", "bullets behind",
                   "units",         "effects front", "players",     "front objects",
                   "bullets front", "front layer",   "post stage"};
  options.postEffects = 0;
  EXPECT_TRUE(renderFrame());
  S expected = world;
  expected.insert(expected.end(), {"hud", "version overlay", "end scene", "present"});
  EXPECT_EQ(frameStepRecord.frameSteps, expected);
  ASSERT_EQ(frameStepRecord.frameStepDraws.size(), frameStepRecord.frameSteps.size());
  // The player's quads are batched while the players draw and go out with the front objects' flush.
  EXPECT_EQ(drawsIn("players"), 0);
  EXPECT_GT(drawsIn("front objects"), 0);
  if (fonts) {
    EXPECT_GT(drawsIn("version overlay"), 0);  // its text
  }
  EXPECT_EQ(drawsIn("post stage"), 0);  // no chain without post-processing
  options.postEffects = 2;
  EXPECT_TRUE(renderFrame());
  expected = S{"post setup"};
  expected.insert(expected.end(), world.begin(), world.end());
  expected.insert(expected.end(), {"post chain", "hud", "version overlay", "end scene", "present"});
  EXPECT_EQ(frameStepRecord.frameSteps, expected);
  EXPECT_EQ(postProcess.currentTarget, PostProcess::kBackBuffer);
  // Distortion, two bloom and two glow stages, and the finalize's two grid draws.
  EXPECT_EQ(drawsIn("post chain"), 7);
  EXPECT_GT(drawsIn("front objects"), 0);
}

// A player's own drawable is what shows it: the frame holds its sprite
// unless the player is hidden.
TEST_F(Frame, APlayersBodyShowsInTheFrameUnlessItIsHidden) {
  options.postEffects = 0;
  makeBox();
  sPlayer player;
  player.setPositionXY(0, 0);
  player.drawable = std::move(box);
  zarn::testing::showAll(worldLists.players, &player);
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    player.visible = shown;
    ASSERT_TRUE(renderFrame());
    if (shown) {
      EXPECT_GT(drawsIn("players"), 0);
      EXPECT_GT(yellowPixels(), 0);
    } else {
      EXPECT_EQ(drawsIn("players"), 0);
      EXPECT_EQ(yellowPixels(), 0);
    }
  }
}

// A player with a body whose draw batches the fixture's box where it stands.
class BodiedBoxPlayer : public sPlayer {
 public:
  BodiedBoxPlayer(b2World* world, spineDraw::SpriteDrawable* box)
      : sPlayer(world, 0, 0, 0.1f, 1, -1, 0), box_(box) {}
  void draw(double, int) override { box_->draw(x(), y(), false, false, false, 1, false, true, false, 0, 0); }

 private:
  spineDraw::SpriteDrawable* box_;
};

// The beam of a teleport-in comes down on the player, and stays on it while
// it moves: frame after frame the beam's pixels stand over the player's box.
TEST_F(Frame, ATeleportBeamFollowsItsPlayer) {
  options.postEffects = 0;
  writeFxStandIns(std::filesystem::current_path());
  auto& box = makeBox();
  b2World world(b2Vec2(0, 0));
  BodiedBoxPlayer player(&world, &box);
  player.local = true;
  zarn::testing::showAll(worldLists.players, &player);
  const platform_testing::Restore<double> step{gameClocks.frameStep};
  gameClocks.frameStep = 50;
  gameClocks.gameClock = 1000;
  player.teleportIn(1);
  ASSERT_TRUE(renderFrame());  // asks for the beam's picture
  drain();
  const raster::Pixel yellow = raster::rgba(250, 200, 0);
  // The mean screen column of the yellow pixels, and of the others that are
  // not the clear background; -1 for none.
  const auto columns = [&] {
    const raster::Image& frame = rc->device()->presentedFrame();
    const raster::Pixel clear = frame.at(0, 0);
    double boxSum = 0, beamSum = 0;
    int boxN = 0, beamN = 0;
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 160; ++x) {
        const raster::Pixel p = frame.at(x, y);
        if (p == yellow)
          boxSum += x, ++boxN;
        else if (p != clear)
          beamSum += x, ++beamN;
      }
    return std::pair{boxN ? boxSum / boxN : -1.0, beamN ? beamSum / beamN : -1.0};
  };
  int framesWithBeam = 0;
  for (int frame = 0; frame < 8; ++frame) {
    SCOPED_TRACE(frame);
    gameClocks.gameClock += gameClocks.frameStep;
    player.body->SetTransform(b2Vec2(1.5f * static_cast<float>(frame), 0), 0);
    ASSERT_TRUE(renderFrame());
    const auto [boxAt, beamAt] = columns();
    ASSERT_GE(boxAt, 0);
    if (beamAt < 0) continue;  // still above the view
    ++framesWithBeam;
    EXPECT_NEAR(beamAt, boxAt, 2.0);
  }
  EXPECT_GE(framesWithBeam, 4);
}

// Pickups and players note their draws in one list, to show the order.
std::vector<std::string> drawOrder;
class NotedPickup : public Pickup {
 public:
  NotedPickup(b2World* world, std::string name, float px, float py)
      : Pickup(world, 1, px, py), name_(std::move(name)) {}
  void draw(double, int) override { drawOrder.push_back(name_); }

 private:
  std::string name_;
};
class NotedPlayer : public sPlayer {
 public:
  void draw(double, int) override { drawOrder.push_back("player"); }
};

// A pickup draws when its room (at its point or 10 units off it) is one the
// world update works on, and never once dead; after the players, but before
// them in the tutorial's intro.
TEST_F(Frame, PickupsOfTheWorkedRoomsDrawWithThePlayers) {
  platform_testing::Restore keep(cutscenePlayer.intro);
  options.postEffects = 0;
  auto* worked = new Room();
  auto* other = new Room();
  registerRoom(0, 0, 1, 1, worked, true);
  registerRoom(2, 0, 1, 1, other, true);
  levelRoomState.roomBlock = {worked};
  b2World world(b2Vec2(0, 0));
  // The pickups go before the world that holds their bodies.
  const platform_testing::AtScopeEnd dropPickups([] { worldLists.pickups.clear(); });
  auto& pickups = worldLists.pickups;
  pickups.emplace_back<NotedPickup>(&world, "inside", 15, 12);
  pickups.emplace_back<NotedPickup>(&world, "near edge", 15,
                                    30);  // no room here; 10 below is the worked room
  pickups.emplace_back<NotedPickup>(&world, "elsewhere", 75, 12);
  pickups.emplace_back<NotedPickup>(&world, "dead", 10, 10)->dead = true;
  pickups.emplace_back<NotedPickup>(&world, "nowhere", 500, 500);
  NotedPlayer player;
  player.local = true;
  zarn::testing::showAll(worldLists.players, &player);
  using S = std::vector<std::string>;
  drawOrder.clear();
  ASSERT_TRUE(renderFrame());
  EXPECT_EQ(drawOrder, (S{"player", "inside", "near edge"}));
  currentLevel.levelNumber = 0;
  cutscenePlayer.intro = true;
  drawOrder.clear();
  ASSERT_TRUE(renderFrame());
  EXPECT_EQ(drawOrder, (S{"inside", "near edge", "player"}));
}

// A one-room level in view holding a pickup of item 5 at (2, 2), and a
// player there for the camera to look at. The pickup goes before the world
// that holds its body.
struct PickupInView {
  PickupInView() {
    player.setPositionXY(2, 2);
    zarn::testing::showAll(worldLists.players, &player);
  }
  static Room* roomInView() {
    auto* room = new Room();
    registerRoom(0, 0, 1, 1, room, true);
    levelRoomState.roomBlock = {room};
    return room;
  }
  struct DropPickups {
    ~DropPickups() { worldLists.pickups.clear(); }
  };
  Room* room = roomInView();
  b2World world{b2Vec2(0, 0)};
  DropPickups dropPickups;
  Pickup& pickup = *worldLists.pickups.emplace_back<Pickup>(&world, 5, 2, 2);
  sPlayer player;
};

// A pickup shows its item's icon where it lies.
TEST_F(Frame, APickupShowsItsItemsIcon) {
  options.postEffects = 0;
  std::shared_ptr<Texture> icon;
  ASSERT_TRUE(loadYellowIcon(icon));
  ASSERT_TRUE(icon);
  platform_testing::Restore keep(uiTextures.itemIcons);
  uiTextures.itemIcons.assign(8, nullptr);
  uiTextures.itemIcons[5] = icon;
  PickupInView scene;
  Pickup& pickup = scene.pickup;
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    pickup.visible = shown;
    ASSERT_TRUE(renderFrame());
    if (shown)
      EXPECT_GT(yellowPixels(), 0);
    else
      EXPECT_EQ(yellowPixels(), 0);
  }
}

// A pickup that has a picture of its own shows it where it lies, not its
// item's icon: the frame of its sheet's state reaches the screen (the hearts
// of health, the nuts, the armour's shield, energy, the banked currencies).
// An item keeps its icon, in the ring of its own sheet.
TEST_F(Frame, APickupShowsItsOwnPictureWhereItLies) {
  options.postEffects = 0;
  // Close enough that a tile is some twenty pixels across, each frame's
  // colours whole on the screen.
  camera.zoom = camera.defaultZoom = camera.previousZoom = 4.5f;
  writeFxStandIns(std::filesystem::current_path());
  std::shared_ptr<Texture> icon;
  ASSERT_TRUE(loadYellowIcon(icon));
  ASSERT_TRUE(icon);
  platform_testing::Restore keep(uiTextures.itemIcons);
  uiTextures.itemIcons.assign(900, icon);  // every pickup has the icon to fall back on
  // The commonest colour of a state's first frame in the sheet the game
  // loads, leaving out its clear and inked pixels.
  const auto frameColour = [](int fx, const std::string& state) {
    const std::string base = "data/spriteexports/" + fxCatalogueRow(fx)->asset;
    std::ifstream in(base + ".xml");
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key =
        "\"" + fxSheetObjectName(fxCatalogueRow(fx)->asset) + "_" + state + "_20_0000.png\"";
    const std::size_t at = xml.find(key);
    EXPECT_NE(at, std::string::npos) << key;
    const auto field = [&](const char* name) {
      const std::size_t f = xml.find(std::string(" ") + name + "=\"", at);
      return std::atoi(xml.c_str() + f + std::strlen(name) + 3);
    };
    std::ifstream png(base + ".png", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)),
                                          std::istreambuf_iterator<char>());
    const auto sheet = raster::decode_image(bytes);
    std::map<raster::Pixel, int> counts;
    if (at == std::string::npos || !sheet) return raster::Pixel{0};
    for (int y = 0; y < field("height"); ++y)
      for (int x = 0; x < field("width"); ++x) {
        const raster::Pixel p = sheet->at(field("x") + x, field("y") + y);
        if (raster::alpha(p) == 255 && raster::red(p) + raster::green(p) + raster::blue(p) > 100) ++counts[p];
      }
    raster::Pixel best = 0;
    int most = 0;
    for (const auto& [p, n] : counts)
      if (n > most) best = p, most = n;
    return best;
  };
  const auto shown = [&](raster::Pixel colour) {
    const raster::Image& frame = rc->device()->presentedFrame();
    int n = 0;
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 160; ++x) n += frame.at(x, y) == colour;
    return n;
  };
  const struct {
    int item, fx;
    const char* state;
  } cases[] = {{1, 381, "healthsmall"}, {2, 381, "healthbig"}, {5, 381, "nutsmall"}, {6, 381, "nutbig"},
               {851, 381, "armor"},     {3, 382, "loop"},      {4, 383, "loop"},     {7, 384, "loop"},
               {852, 385, "loop"},      {853, 386, "loop"},    {100, 397, "glint"}};
  PickupInView scene;
  Pickup& pickup = scene.pickup;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state + (" of item " + std::to_string(c.item)));
    pickup.itemId = c.item;  // as a reroll changes it
    const raster::Pixel own = frameColour(c.fx, c.state);
    ASSERT_NE(raster::alpha(own), 0);
    ASSERT_TRUE(renderFrame());  // the first frame asks for the sheet's picture
    drain();
    ASSERT_TRUE(renderFrame());
    EXPECT_GT(shown(own), 0) << "the sheet's frame";
    if (c.fx == 397)
      EXPECT_GT(yellowPixels(), 0) << "the item's icon in its ring";
    else
      EXPECT_EQ(yellowPixels(), 0) << "the icon";
  }
}

// A sale of kind 5 lies on the blueprint mark; on a client the host's own
// sales (kinds 3 and 4) wear the "no" mark; other pickups and the host's
// view show none.
TEST_F(Frame, PickupsOfSomeSalesWearTheirMarks) {
  options.postEffects = 0;
  std::filesystem::create_directories("img/Icons");
  std::ofstream("img/Icons/no.dds", std::ios::binary) << render_testing::solidDds(8, 248, 0, 0);
  std::ofstream("img/Icons/blueprint.dds", std::ios::binary) << render_testing::solidDds(8, 0, 0, 248);
  const platform_testing::AtScopeEnd dropMarks([] { releaseElementTextures(); });
  loadMarkerIcons();
  drain();
  platform_testing::Restore keepRole(netSession.role);
  PickupInView scene;
  Pickup& pickup = scene.pickup;
  const auto count = [&](auto match) {
    const raster::Image& frame = rc->device()->presentedFrame();
    int n = 0;
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 160; ++x) n += match(raster::red(frame.at(x, y)), raster::blue(frame.at(x, y)));
    return n;
  };
  enum class Mark { none, no, blueprint };
  const struct {
    int saleKind, role;
    Mark mark;
  } cases[] = {
      {0, 2, Mark::none}, {3, 2, Mark::no},   {4, 2, Mark::no},        {3, 1, Mark::none},
      {4, 0, Mark::none}, {6, 2, Mark::none}, {5, 1, Mark::blueprint}, {5, 2, Mark::blueprint},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "sale kind " << c.saleKind << ", role " << c.role);
    pickup.saleKind = c.saleKind;
    netSession.role = c.role;
    netSession.markRolesDirty();
    ASSERT_TRUE(renderFrame());
    const int red = count([](int r, int b) { return r > 150 && b < 60; });
    const int blue = count([](int r, int b) { return b > 150 && r < 60; });
    EXPECT_EQ(red > 0, c.mark == Mark::no);
    EXPECT_EQ(blue > 0, c.mark == Mark::blueprint);
  }
}

// A mark whose quad cannot be drawn is left out of that frame, and the run
// goes on.
TEST_F(Frame, AMarkThatCannotBeDrawnIsLoggedAndPlayGoesOn) {
  options.postEffects = 0;
  const platform_testing::AtScopeEnd dropMarks([] { releaseElementTextures(); });
  releaseElementTextures();  // no quad to draw the mark with
  zarn::testing::LogCapture log;
  // Were the process to end here, the test program would end failing.
  platform_testing::Restore keepHook(beforeFatalExit);
  beforeFatalExit = [] { std::_Exit(1); };
  PickupInView scene;
  scene.pickup.saleKind = 5;
  EXPECT_TRUE(renderFrame());
  EXPECT_TRUE(renderFrame());
  EXPECT_TRUE(log.contains("ERROR: nodisplay failed.  exiting :("));
}

// A box player standing far from the world's origin.
class FarBoxPlayer : public BoxPlayer {
 public:
  using BoxPlayer::BoxPlayer;
  b2Vec2 getPosition() const override { return {200, 120}; }
};

TEST_F(Frame, DrawablesAreCulledAroundWhereTheCameraLooks) {
  auto& box = makeBox();
  FarBoxPlayer player(&box);
  zarn::testing::showAll(worldLists.players, &player);
  options.postEffects = 0;
  cameraState.snapFlag = true;
  EXPECT_TRUE(renderFrame());
  EXPECT_FLOAT_EQ(spineDraw::cullView.size, camera.zoom);
  EXPECT_FLOAT_EQ(spineDraw::cullView.x, camera.getX() + cameraState.lookOffset.x);
  EXPECT_FLOAT_EQ(spineDraw::cullView.y, camera.getY() + cameraState.lookOffset.y);
  // Culled around the origin, the player's box would never be drawn.
  EXPECT_GT(drawsIn("front objects"), 0);
}

// An effect object that counts its draws and distortion draws.
struct CountingEffect : sObj {
  void draw(double, int) override { ++draws; }
  void setup() override {}
  void drawDistortion() override { ++distortions; }
  int draws = 0, distortions = 0;
};

class StillUnit : public sUnit {
 public:
  void draw(double, int) override {}
  void setup() override {}
};

TEST_F(Frame, EffectsDrawAdvanceAndEmptyTheirListsEachFrame) {
  auto& box = makeBox();
  CountingEffect distorted;
  const CountingEffect& behind = *worldLists.effectsBehind.emplace_back<CountingEffect>();
  const CountingEffect& front = *worldLists.effectsFront.emplace_back<CountingEffect>();
  frameRender.distortionObjects.push_back(&distorted);
  auto burst = std::make_unique<ParticleBurst>(0);
  burst->first = box.clone(), burst->second = box.clone();
  burst->particles.push_back({});
  ParticleBurst& b = *burst;
  ParticleBurstList::bursts.push_back(std::move(burst));
  explosionLumps.push_back({0, 0, 1, 1, 0, 0.5f});
  // A unit that asked to break, in a room of the level.
  auto* room = new Room();
  auto* unit = new StillUnit();
  unit->storedX = 3, unit->storedY = 4;
  unit->shatterRequest = true;
  room->units.push_back(std::unique_ptr<sUnit>(unit));
  roomGrid.own({0, 0, 1, 1, room});
  gameClocks.frameStep = 16;
  ASSERT_TRUE(renderFrame());
  EXPECT_EQ(behind.draws, 1);
  EXPECT_EQ(front.draws, 1);
  EXPECT_EQ(distorted.distortions, 1);
  EXPECT_TRUE(frameRender.distortionObjects.empty());
  EXPECT_TRUE(explosionLumps.empty());
  EXPECT_FLOAT_EQ(b.particles[0].age, 0.016f);  // the bursts advanced by the frame step
  // The request became one crystal shatter, waiting with the new effects.
  EXPECT_FALSE(unit->shatterRequest);
  ASSERT_EQ(newEffects.size(), 1u);
  auto* shatter = dynamic_cast<ShatterEffect*>(newEffects[0]);
  ASSERT_NE(shatter, nullptr);
  EXPECT_EQ(shatter->debrisKind, 0);
  ASSERT_FALSE(shatter->pieces.empty());
  ASSERT_NE(shatter->pieces[0].effect, nullptr);
  EXPECT_FLOAT_EQ(shatter->pieces[0].effect->entry.x, 3);
  EXPECT_FLOAT_EQ(shatter->pieces[0].effect->entry.y, 4);
  ASSERT_TRUE(renderFrame());
  EXPECT_EQ(newEffects.size(), 1u);  // once per request
}

// What a frame drew, in the order it drew it: the marked objects, players,
// drawables and menu elements below write their own draws; the drawings that
// leave only a mark behind (a shopkeeper's bubble, the world effects, the
// information panel, a screen fade) are written down when the next marked
// draw comes, or when the frame ends.
class DrawOrder {
 public:
  void drew(const std::string& what) {
    notice();
    seen.push_back(what);
  }
  // Writes down the marks left since the last draw.
  void notice() {
    for (Watch& w : watches)
      if (!w.seen && w.left()) {
        w.seen = true;
        seen.push_back(w.name);
      }
  }
  void watch(std::string name, std::function<bool()> left) {
    watches.push_back({std::move(name), std::move(left)});
  }
  // A new frame: nothing seen yet.
  void restart() {
    seen.clear();
    for (Watch& w : watches) w.seen = false;
  }
  std::vector<std::string> seen;

 private:
  struct Watch {
    std::string name;
    std::function<bool()> left;
    bool seen = false;
  };
  std::vector<Watch> watches;
};

struct MarkedObject : sObj {
  MarkedObject(DrawOrder& order, std::string name) : order(order), name(std::move(name)) {
    kind = 180;  // drawn wherever the camera looks
  }
  void draw(double, int) override { order.drew(name); }
  void setup() override {}
  DrawOrder& order;
  std::string name;
};

class MarkedPlayer : public sPlayer {
 public:
  explicit MarkedPlayer(DrawOrder& order) : order_(order) {}
  void draw(double, int) override { order_.drew("player"); }

 private:
  DrawOrder& order_;
};

class MarkedDrawable : public spineDraw::GameDrawable {
 public:
  MarkedDrawable(DrawOrder& order, std::string name) : order_(order), name_(std::move(name)) {}
  spineDraw::Vec2 draw(float, float, bool, bool, bool, float, bool, bool, bool, float, int) override {
    order_.drew(name_);
    return {};
  }
  spineDraw::Vec2 drawScreen(float, float, float, float, bool) override {
    order_.drew(name_);
    return {};
  }

 private:
  DrawOrder& order_;
  std::string name_;
};

class MarkedElement : public MenuElement {
 public:
  explicit MarkedElement(DrawOrder& order) : MenuElement(0, 0, 10, 10, 1, kMenuKindSkull, 0), order_(order) {}
  void draw(double) override { order_.drew("menus"); }

 private:
  DrawOrder& order_;
};

// The layers of a frame come in the game's order: the effects behind under
// the back objects, the shopkeepers' bubbles over the front objects, a
// level's end fade darkening the effects and bursts before it whitens the
// players, and over the menus the main menu's information panel, a scene's
// fade and over that the boss's entrance.
TEST_F(Frame, TheLayersOfAFrameComeInTheGamesOrder) {
  const platform_testing::Restore<int, double, bool, bool, int, double> kept{
      currentLevel.levelStage, gameClocks.stageClock, currentLevel.levelTransition,
      options.endFadeOff,      options.effectsLevel,  gameClocks.realClock};
  const platform_testing::AtScopeEnd cleanUp([] {
    menuContainer.clearElements();  // none of them left for a later page
    menuContainer.selectedElement = nullptr;
    menuContainer.currentPage = 0;
    sceneFade.duration = sceneFade.start = 0;
    sceneFade.fadingOut = sceneFade.fadingIn = sceneFade.returnAfterFadeOut = false;
    screenFade.quad.reset();
    screenFade.level = 0;
    screenFade.flash = false;
    bossIntroOverlay.release();
    bossIntroOverlay.active = bossIntroOverlay.shownThisLevel = false;
    welcomePanel.versionRect = {};
    loopRequests.screenTransition = {};
  });
  options.postEffects = 0;
  options.effectsLevel = 2;
  options.endFadeOff = false;
  currentLevel.levelTransition = false;
  currentLevel.levelNumber = 1;
  loopRequests.screenTransition = {};
  fontSlots.activeFonts[0].plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
  fontSlots.activeFonts[0].outlined = std::make_unique<TextFont>("s", 12, 1, 1, 1, 0);
  DrawOrder order;
  // A room in view with a back object, a front object and a talking shopkeeper.
  MarkedObject back(order, "back object"), front(order, "front object");
  auto* room = new Room();
  room->objects[0] = {&back};
  room->objects[4] = {&front};
  auto* keeper = new Shopkeep(5, 5, 2, 2, 0, 0);
  keeper->talkCount = 3;
  room->units.push_back(std::unique_ptr<sUnit>(keeper));
  roomGrid.own({0, 0, 1, 1, room});
  worldLists.effectsBehind.emplace_back<MarkedObject>(order, "second effect list");
  worldLists.effectsFront.emplace_back<MarkedObject>(order, "effect list");
  auto burst = std::make_unique<ParticleBurst>(0);
  burst->first = std::make_unique<MarkedDrawable>(order, "bursts");
  burst->second = std::make_unique<MarkedDrawable>(order, "bursts");
  ParticleBurst& bursting = *burst;
  ParticleBurstList::bursts.push_back(std::move(burst));
  MarkedPlayer player(order);
  zarn::testing::showAll(worldLists.players, &player);
  // A fade level above any the frame asks for: the fade's draw moves it.
  constexpr float kUndrawnFade = 2;
  order.watch("shop bubble", [&] { return keeper->lastBubbleDraw == gameClocks.gameClock; });
  order.watch("world effects", [] {
    return std::find(frameRender.distortionObjects.begin(), frameRender.distortionObjects.end(), &vfx) !=
           frameRender.distortionObjects.end();
  });
  const TextBox unset{-1, -1, -1, -1};  // the panel places its version box as it draws
  order.watch("information panel", [&] { return welcomePanel.versionRect.x != unset.x; });
  order.watch("screen fade", [&] { return screenFade.level != kUndrawnFade; });

  using Pairs = std::vector<std::pair<std::string, std::string>>;  // drawn before, drawn after
  struct Case {
    const char* name;
    int stage, page;
    double sinceStage;
    bool sceneFading, bossIntro;
    Pairs pairs;
  } cases[] = {
      {"play",
       12,
       0,
       0,
       false,
       false,
       {{"second effect list", "back object"}, {"front object", "shop bubble"}}},
      {"end fade",
       kLevelStageBossDefeated,
       0,
       5500,
       false,
       false,
       {{"world effects", "player"}, {"effect list", "player"}, {"bursts", "player"}}},
      {"main menu", 12, 24, 0, true, false, {{"menus", "information panel"}, {"menus", "screen fade"}}},
      {"pause page", 12, 3, 0, true, true, {{"menus", "screen fade"}, {"screen fade", "boss intro"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    currentLevel.levelStage = c.stage;
    gameClocks.gameClock += 1000;
    gameClocks.realClock += 1000;
    gameClocks.stageClock = gameClocks.gameClock - c.sinceStage;
    menuContainer.clearElements();  // none of them left for a later page
    menuContainer.currentPage = c.page;
    menuContainer.add<MarkedElement>(order);
    sceneFade.fadingIn = c.sceneFading;
    sceneFade.start = gameClocks.gameClock - 500, sceneFade.duration = 1000;
    if (c.bossIntro) {
      ASSERT_TRUE(bossIntroOverlay.switchOn(1));
      bossIntroOverlay.bossDrawable = std::make_unique<MarkedDrawable>(order, "boss intro");
    }
    keeper->lastBubbleDraw = gameClocks.gameClock - 250;
    bursting.particles.assign(1, {});
    welcomePanel.versionRect = unset;
    screenFade.level = kUndrawnFade;
    order.restart();
    ASSERT_TRUE(renderFrame());
    order.notice();
    const auto first = [&](const std::string& what) {
      return std::find(order.seen.begin(), order.seen.end(), what) - order.seen.begin();
    };
    const auto last = [&](const std::string& what) {
      const auto it = std::find(order.seen.rbegin(), order.seen.rend(), what);
      return it == order.seen.rend() ? -1 : order.seen.rend() - it - 1;
    };
    std::string seen;
    for (const std::string& s : order.seen) seen += s + "; ";
    for (const auto& [before, after] : c.pairs) {
      const bool drawn = first(before) < static_cast<std::ptrdiff_t>(order.seen.size()) && last(after) >= 0;
      EXPECT_TRUE(drawn) << before << " or " << after << " not drawn: " << seen;
      if (drawn) {
        EXPECT_LT(first(before), last(after)) << before << " before " << after << ": " << seen;
      }
    }
  }
}

TEST_F(Frame, ABlockedFrameTouchesNothingAndAFrozenOneStillPresents) {
  const int presents = rc->device()->presentCount();
  loopRequests.skipRender = true;
  EXPECT_TRUE(renderFrame());
  EXPECT_EQ(rc->device()->presentCount(), presents);
  EXPECT_TRUE(frameStepRecord.frameSteps.empty());
  loopRequests.skipRender = false;
  frameRender.frameFrozen = true;
  const int frames = frameRender.renderFrameCounter;
  EXPECT_TRUE(renderFrame());
  EXPECT_EQ(frameStepRecord.frameSteps, std::vector<std::string>{"present"});
  EXPECT_EQ(rc->device()->presentCount(), presents + 1);
  EXPECT_EQ(frameRender.renderFrameCounter, frames + 1);
  rc->device()->loseDevice();
  frameRender.frameFrozen = false;
  EXPECT_FALSE(renderFrame());
}

TEST_F(Frame, AHeadlessFrameOfASmallSceneGoesToAPicture) {
  options.postEffects = 0;
  auto& box = makeBox();
  // One box in the middle of the view and one off to the left, batched for the frame's flush.
  box.draw(0, -1, false, false, false, 1, false, true, false, 0, 0);
  box.draw(-12, -1, false, false, false, 1, false, true, false, 0, 0);
  ASSERT_EQ(spineDraw::drawBatches.size(), 1u);
  EXPECT_EQ(spineDraw::drawBatches.begin()->second.size(), 8u);
  const int draws = rc->device()->drawCount();
  ASSERT_TRUE(renderFrame());
  EXPECT_GT(rc->device()->drawCount(), draws);
  const raster::Image& frame = rc->device()->presentedFrame();
  ASSERT_TRUE(raster::save_png(frame, "frame.png"));
  ASSERT_TRUE(std::filesystem::file_size("frame.png") > 0);
  // The camera frames 27 units of height: a 2-unit box is 8 pixels of 90.
  EXPECT_EQ(frame.at(80, 45), raster::rgba(250, 200, 0));  // the middle box
  EXPECT_EQ(frame.at(80, 10), raster::rgba(0, 0, 0));      // above it
  int left = 0;
  for (int x = 0; x < 60; ++x) left += frame.at(x, 45) == raster::rgba(250, 200, 0);
  EXPECT_GT(left, 0);  // the second box
}

TEST_F(Frame, FullPostProcessingKeepsBlackBlackAndBloomsWhatIsBright) {
  // An empty frame through the whole chain (distortion, bloom, glow) stays black.
  ASSERT_TRUE(renderFrame());
  const raster::Image& frame = rc->device()->presentedFrame();
  for (const auto& [x, y] : {std::pair{0, 0}, {80, 45}, {159, 89}, {40, 70}})
    EXPECT_EQ(frame.at(x, y), raster::rgba(0, 0, 0)) << x << "," << y;
  EXPECT_EQ(postProcess.results[0], 1);  // the distortion's scratch target holds the scene
  // A white box glows past its edge with bloom, and not without.
  auto& box = makeBox(raster::rgba(255, 255, 255));
  const auto frameWithBox = [&] {
    box.draw(0, -1, false, false, false, 1, false, true, false, 0, 0);
    EXPECT_TRUE(renderFrame());
    return rc->device()->presentedFrame();
  };
  options.bloomLevel = 0;
  options.distortion = false;
  const raster::Image plain = frameWithBox();
  EXPECT_EQ(postProcess.results[0], 0);
  int edge = 80;
  while (edge < 159 && raster::red(plain.at(edge, 45)) != 0) ++edge;
  ASSERT_LT(edge, 159);
  EXPECT_EQ(raster::red(plain.at(80, 45)), 255);
  options.bloomLevel = 2;
  options.distortion = true;
  const raster::Image bloomed = frameWithBox();
  EXPECT_GT(raster::red(bloomed.at(edge, 45)), 0);  // the first pixel past the box
  EXPECT_EQ(bloomed.at(edge + 8, 45), raster::rgba(0, 0, 0));
}

TEST_F(Frame, TheLevelsBackgroundDrawsFirstBehindTheWorld) {
  options.postEffects = 0;
  currentLevel.levelNumber = 2;
  game.folder.write("data/bg/vazazidor.bg", "p|0|open|v|0\nL|0|1|x|a.png|1920|1080|2|0|0\n");
  const std::vector<BackgroundRegion> regions = {{0, 0, 100, 50, "open"}};
  worldLists.backgrounds.load(11, &regions);
  ASSERT_EQ(worldLists.backgrounds.sets.size(), 1u);
  for (auto& set : worldLists.backgrounds.sets)
    for (auto& layer : set.layers) layer.texture = rc->createTexture();
  cameraState.cameraBase.Set(20, 10);
  ASSERT_TRUE(renderFrame());
  EXPECT_GT(drawsIn("background"), 0);
}

// The health and energy rows grow by a pip a point of their maxima: a new
// character's HUD, as a new game lays it out for the first player, still ends
// inside the screen, at both common sizes.
TEST_F(Frame, ANewCharactersHudEndsInsideTheScreen) {
  b2World world(b2Vec2(0, -9.8f));
  const platform_testing::Restore<b2World*> keepWorld(physicsWorld);
  physicsWorld = &world;
  PlayerHud hud;
  const platform_testing::AtScopeEnd cleanUp([&hud] { hud.clear(); });
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}})
    for (int character = 0; character < 6; ++character) {
      SCOPED_TRACE(testing::Message() << width << "x" << height << ", character " << character);
      auto player = std::make_unique<sPlayer>(&world, 8, 12, 0.1f, 1, -1, character);
      player->setup();
      player->setCharacter(character, 0, 0);
      hud.clear();
      hud.setup(width, height, std::vector<sPlayer*>{player.get()});
      ASSERT_FALSE(hud.elements.empty());
      float right = 0;
      for (const UIElement* e : hud.elements)
        // The co-op name's box is wider than any screen; its text starts at the left.
        if (e->kind != 53) right = std::max(right, e->x + e->width);
      EXPECT_LE(right, static_cast<float>(width));
      // The strip stays in its corner: the top-right corner is the version's.
      EXPECT_LT(right, width / 2.0f);
    }
}

TEST_F(Frame, OutsideARunTheFirstPlayerWrapsWithTheBackground) {
  b2World world(b2Vec2(0, -9.8f));
  sPlayer player(&world, 0, 3, 0.1f, 1, -1, 0);
  zarn::testing::showAll(worldLists.players, &player);
  worldLists.firstPlayer = &player;
  currentLevel.levelNumber = -1;
  worldLists.backgrounds.originX = 0;
  struct Case {
    float x, after, offset;
  };
  for (const Case c : {Case{75.0f, 75.0f, 0}, Case{75.1f, 15.1f, 60}}) {
    SCOPED_TRACE(c.x);
    player.setPositionXY(c.x, 3);
    ASSERT_TRUE(renderFrame());
    EXPECT_FLOAT_EQ(player.x(), c.after);
    EXPECT_FLOAT_EQ(worldLists.backgrounds.originX, c.offset);
  }
}

TEST_F(Frame, AMenuPagesSoundRequestIsQueued) {
  const platform_testing::AtScopeEnd cleanUp([] {
    menuContainer.currentPage = 0;
    menuContainer.soundRequest = 0;
    SoundSystem::resetState();
  });
  SoundSystem::resetState();
  menuContainer.currentPage = 24;
  for (const auto& [request, sound] : {std::pair{1, 115}, {2, 53}, {3, 223}}) {
    menuContainer.soundRequest = request;
    ASSERT_TRUE(renderFrame());
    ASSERT_FALSE(SoundSystem::queued().empty());
    EXPECT_EQ(SoundSystem::queued().back().index, sound);
  }
  const std::size_t queued = SoundSystem::queued().size();
  menuContainer.currentPage = 0;  // no menus on the play page
  menuContainer.soundRequest = 1;
  ASSERT_TRUE(renderFrame());
  EXPECT_EQ(SoundSystem::queued().size(), queued);
}

// While a video plays the frame is the video's: the first frame starts the
// video's music (and the intro's sound 288), each result's sound is queued,
// the end asks for the transition 800 ms back, and a skip fades the screen.
TEST_F(Frame, ACutsceneFrameRendersItsResult) {
  const platform_testing::AtScopeEnd cleanUp([] {
    cutscenePlayer.reset();
    cutscenePlayer.skipTime = 0;
    screenFade.quad.reset();
    screenFade.black.reset();
    screenFade.level = 0;
    cutscenePlayer.blackTexture.reset();
    loopRequests.screenTransition = {};
    gameClocks.realClock = 0;
    SoundSystem::resetState();
  });
  zarn::testing::startRecordingSound(game.folder, {});
  cutscenePlayer.init(160, 90);
  zarn::testing::SteppedMilliseconds clock;  // the video's frames are paced by the process clock
  screenFade.init(160, 90);
  std::filesystem::create_directories("img/ogv");
  const auto queuedIndexes = [] {
    std::vector<int> out;
    for (const SoundRequest& r : SoundSystem::queued()) out.push_back(r.index);
    return out;
  };
  const auto start = [&](int index, const char* file, int frames) {
    ASSERT_TRUE(theoraplay::writeTestVideo(file, 32, 32, std::vector<theoraplay::Rgb>(frames, {90, 90, 90})));
    ASSERT_TRUE(cutscenePlayer.start(index, 0));
    for (int i = 0; i < 60000 && theoraplay::queuedFrames(cutscenePlayer.decoder) < 2; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  // One frame at the clock's value; the sounds it queued.
  const auto frameAt = [&](std::int64_t ms) {
    clock.set(1000 + ms);
    SoundSystem::update(0, 0, 16);  // last frame's requests go
    EXPECT_TRUE(renderFrame());
    return queuedIndexes();
  };
  struct Case {
    int index;
    const char* file;
    int music;
    std::vector<int> firstSounds;
  } cases[] = {{1, "img/ogv/intro_tn.ogv", 19, {288}}, {2, "img/ogv/4f_tn.ogv", 20, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    gameClocks.realClock = 5000;
    loopRequests.screenTransition = {};
    start(c.index, c.file, 8);
    EXPECT_EQ(frameAt(0), c.firstSounds);
    EXPECT_EQ(SoundSystem::currentMusic(), c.music);
    // The video is on screen, with the scene's post-processing targets set
    // up as they are by default.
    const raster::Pixel middle = rc->device()->presentedFrame().at(80, 45);
    EXPECT_GT(raster::red(middle), 40);
    EXPECT_GT(raster::green(middle), 40);
    EXPECT_NE(std::find(frameStepRecord.frameSteps.begin(), frameStepRecord.frameSteps.end(), "cutscene"),
              frameStepRecord.frameSteps.end());
    if (c.index == 1) {
      EXPECT_EQ(frameAt(100), std::vector<int>{156});  // the first subtitle's blip, frame 3
    }
    bool ended = false;
    for (std::int64_t ms = 110; ms < 3000 && !ended; ms += 10) {
      gameClocks.realClock += 10;
      frameAt(ms);
      ended = !cutscenePlayer.playing;
    }
    ASSERT_TRUE(ended);
    EXPECT_TRUE(loopRequests.screenTransition.active);
    EXPECT_TRUE(loopRequests.screenTransition.actionPending);
    EXPECT_EQ(loopRequests.screenTransition.start, gameClocks.realClock - 800);
    cutscenePlayer.reset();
  }
  // The skip's fade: its share of 3000 ms goes straight to the screen fade.
  gameClocks.realClock = 5000;
  cutscenePlayer.skipTime = 0;
  start(2, "img/ogv/4f_tn.ogv", 60);
  frameAt(0);
  EXPECT_EQ(screenFade.level, 0);
  cutscenePlayer.skip();
  loader->loadingCount += 1;  // loads are queued: the skip fades
  cutscenePlayer.skip();
  loader->loadingCount -= 1;
  gameClocks.realClock = 5750;
  frameAt(40);
  EXPECT_FLOAT_EQ(screenFade.level, 0.25f);
  EXPECT_TRUE(cutscenePlayer.playing);
}

// A scene's exit fade blacks the screen out before the exit and fades back in
// over its full second after the scene has ended; a fade that waits for its
// scene to lift it goes with the scene.
TEST_F(Frame, AnExitFadeOutlastsItsScene) {
  const platform_testing::AtScopeEnd cleanUp([] {
    sceneScript.reset();
    sceneFade.duration = sceneFade.start = 0;
    sceneFade.fadingOut = sceneFade.fadingIn = sceneFade.returnAfterFadeOut = false;
    screenFade.quad.reset();
    screenFade.black.reset();
    screenFade.level = 0;
    menuContainer.currentPage = 0;
    gameClocks.gameClock = 0;
  });
  screenFade.init(160, 90);
  menuContainer.currentPage = 0;
  struct Case {
    const char* name;
    bool returning;
    std::vector<std::pair<double, float>> levels;  // game clock, screen fade level after the frame
  } cases[] = {
      // The exit came at 2000 ms: the fade turns back at 2000 and is clear at 3000.
      {"exit fade", true, {{1000, 1}, {2001, 1}, {2501, 0.5f}, {2751, 0.25f}, {3001, 0}}},
      // A load's fade-out without return eases away with its scene.
      {"load fade", false, {{1000, 1 - 4 * static_cast<float>(gameClocks.frameStep) / 1000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screenFade.level = 1;
    sceneFade.duration = 1000, sceneFade.start = 0;
    sceneFade.fadingOut = true, sceneFade.fadingIn = false, sceneFade.returnAfterFadeOut = c.returning;
    sceneScript.reset();  // the scene has ended
    for (const auto& [clock, level] : c.levels) {
      gameClocks.gameClock = clock;
      ASSERT_TRUE(renderFrame());
      EXPECT_NEAR(screenFade.level, level, 1e-4) << clock;
    }
  }
}

// The skip of an intro fades the whole frame through black on the real
// clock: clear at the skip, black from 500 to 1000 ms, clear again at 1500.
TEST_F(Frame, AnIntroSkipFadesTheFrameThroughBlack) {
  const platform_testing::Restore<ScreenTransition, double> kept{loopRequests.screenTransition,
                                                                 gameClocks.realClock};
  const ScreenFadeScope cleanUp;
  ASSERT_TRUE(loadScreenFade());
  auto& box = makeBox();
  struct Case {
    double sinceSkip;
    float level;
  };
  const Case cases[] = {{0, 0}, {100, 0.2f}, {500, 1}, {750, 1}, {1000, 1}, {1250, 0.5f}, {1499, 0.002f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sinceSkip);
    gameClocks.realClock = 10000;
    loopRequests.screenTransition = {10000 - c.sinceSkip, true, true};
    box.draw(0, -1, false, false, false, 1, false, true, false, 0, 0);
    ASSERT_TRUE(renderFrame());
    EXPECT_NEAR(screenFade.level, c.level, 1e-4);
    const raster::Pixel seen = rc->device()->presentedFrame().at(80, 45);
    if (c.level == 0) {
      EXPECT_EQ(seen, raster::rgba(250, 200, 0));
    } else if (c.level == 1) {
      EXPECT_EQ(seen, raster::rgba(0, 0, 0));
    }
  }
  // Without the skip the box shows as it is.
  loopRequests.screenTransition = {};
  screenFade.level = 0;
  box.draw(0, -1, false, false, false, 1, false, true, false, 0, 0);
  ASSERT_TRUE(renderFrame());
  EXPECT_EQ(rc->device()->presentedFrame().at(80, 45), raster::rgba(250, 200, 0));
}

// A level's end fades the frame through a white flash: the end fade's draw
// of the screen fade is tinted, and only that draw.
TEST_F(Frame, ALevelsEndFadeFlashesTheScreenWhite) {
  const platform_testing::Restore<int, double, bool, bool> kept{
      currentLevel.levelStage, gameClocks.stageClock, currentLevel.levelTransition, options.endFadeOff};
  const ScreenFadeScope cleanUp;
  ASSERT_TRUE(loadScreenFade());
  currentLevel.levelTransition = false;
  options.endFadeOff = false;
  struct Case {
    const char* name;
    int stage;
    double sinceStage;
    raster::Pixel seen;
  };
  const Case cases[] = {
      {"boss down, fade full", kLevelStageBossDefeated, 5000, raster::rgba(255, 255, 255)},
      {"rumble, fade full", 10, 5500, raster::rgba(255, 255, 255)},
      {"boss down, before the fade", kLevelStageBossDefeated, 2000, raster::rgba(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    currentLevel.levelStage = c.stage;
    gameClocks.gameClock = 20000;
    gameClocks.stageClock = 20000 - c.sinceStage;
    screenFade.level = 0;
    ASSERT_TRUE(renderFrame());
    const raster::Image& frame = rc->device()->presentedFrame();
    for (const auto& [x, y] : {std::pair{80, 45}, std::pair{2, 2}, std::pair{157, 87}})
      EXPECT_EQ(frame.at(x, y), c.seen) << x << "," << y;
    EXPECT_FALSE(screenFade.flash);  // the tint lasts one draw
  }
}

// The advanced page's boss fade switch, stepped and confirmed as the page
// does it, decides whether a level's end flashes the screen white: off (its
// default) the frame stays as it is.
TEST_F(Frame, TheBossFadeSwitchDecidesWhetherALevelsEndFades) {
  const platform_testing::Restore<int, double, bool, Options, int> kept{
      currentLevel.levelStage, gameClocks.stageClock, currentLevel.levelTransition, options,
      chunkServiceSetup.onlineChunkMode};
  const ScreenFadeScope cleanUp;
  currentLevel.levelTransition = false;
  options.setDefaults(false);
  options.applied[16] = options.working[16] = 0;  // no post effects, also once the switch is confirmed
  ASSERT_TRUE(loadScreenFade());
  const struct {
    const char* what;
    bool switchOn;
    raster::Pixel seen;
  } cases[] = {
      {"the switch as a new game has it", false, raster::rgba(0, 0, 0)},
      {"switched on", true, raster::rgba(255, 255, 255)},
      {"switched off again", false, raster::rgba(0, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if ((options.applied[29] != 0) != c.switchOn) {
      options.adjust(29, 1);
      options.apply();
    }
    currentLevel.levelStage = kLevelStageBossDefeated;
    gameClocks.gameClock = 20000;
    gameClocks.stageClock = 20000 - 5000;  // the fade at its full
    screenFade.level = 0;
    ASSERT_TRUE(renderFrame());
    const raster::Image& frame = rc->device()->presentedFrame();
    for (const auto& [x, y] : {std::pair{80, 45}, std::pair{2, 2}, std::pair{157, 87}})
      EXPECT_EQ(frame.at(x, y), c.seen) << x << "," << y;
  }
}

// Every frame draws the texts over units, then the world's list, each in the
// colour of its kind; the HUD's token panel counts the second counter whole.
TEST_F(Frame, FloatingTextsAndTheTokenCountOfTheFrame) {
  const platform_testing::AtScopeEnd cleanUp([] {
    worldLists.hud.built = false;
    secondCounterExtra = 0;
    runCounters[5].set(0);
    worldLists.unitTexts.clear();
    worldLists.worldTexts.clear();
    fontSlots.activeFonts[6] = {};
    fontDrawRecording.recordDraws = false;
    gameClocks.gameClock = 0;
  });
  fontDrawRecording.recordDraws = true;
  fontSlots.activeFonts[6].plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
  fontSlots.activeFonts[6].outlined = std::make_unique<TextFont>("s", 12, 1, 1, 1, 0);
  gameClocks.gameClock = 1000;
  worldLists.unitTexts.emplace_back(4.0f, 2.0f, 2000.0f, u"over", 1u, 0);
  worldLists.worldTexts.add(0, 0, u"$5", 2, true, 5, 1, 0, 2, 1000);
  runCounters[5].set(7);
  secondCounterExtra = 3;
  worldLists.hud.built = true;
  currentLevel.levelNumber = 1;
  menuContainer.currentPage = 0;
  ASSERT_TRUE(renderFrame());
  const auto& draws = fontSlots.activeFonts[6].plain->draws;
  const struct {
    std::u16string text;
    std::uint32_t colour;
  } expected[] = {{u"over", textColour(255, 92, 92)}, {u"$5", textColour(111, 212, 255)}};
  ASSERT_EQ(draws.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(draws[i].text, expected[i].text);
    EXPECT_EQ(draws[i].colour, expected[i].colour) << std::hex << draws[i].colour;
  }
  EXPECT_EQ(currencyHud.tokens, 10);
}

// A run ended for the main menu leaves its world and its built HUD behind
// the menus: the run's panels stay hidden on the main menu and every page
// opened from it, and show in play, on the pause menu and the pages opened
// from that.
TEST_F(Frame, TheRunsPanelsStayOffTheMainMenu) {
  const platform_testing::AtScopeEnd cleanUp([] {
    worldLists.hud.built = false;
    worldLists.hud.drawnElements.clear();
    runCounters[5].set(0);
    currencyHud.tokens = 0;
    menuContainer.currentPage = 0;
    menuContainer.runBehindEnded = false;
  });
  worldLists.hud.built = true;
  runCounters[5].set(4);
  const struct {
    const char* name;
    int level, page;
    bool ended, drawn;
  } cases[] = {
      {"play in a level", 1, 0, false, true},
      {"play in the hub", 0, 0, false, true},
      {"the pause menu in a level", 1, 3, false, true},
      {"settings from the pause menu", 1, 11, false, true},
      {"video settings from the hub's pause menu", 0, 12, false, true},
      {"the credits", 0, 60, false, false},
      {"the main menu", -1, 24, true, false},
      {"a chunk test's main menu", 1, 24, true, false},
      {"the main menu's other pages", -1, 25, true, false},
      {"", -1, 26, true, false},
      {"", -1, 121, true, false},
      {"settings from the main menu", -1, 11, true, false},
      {"video settings from the main menu", -1, 12, true, false},
      {"the community page", -1, 68, true, false},
      {"the editor link", -1, 159, true, false},
      {"", -1, 160, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.page));
    currentLevel.levelNumber = c.level;
    currencyHud.tokens = -1;
    worldLists.hud.drawnElements = {{-1, 0, 0}};  // a drawn frame starts its list afresh
    menuContainer.currentPage = c.page;
    menuContainer.runBehindEnded = c.ended;
    ASSERT_TRUE(renderFrame());
    const auto& drew = worldLists.hud.drawnElements;
    EXPECT_EQ(drew.size() != 1 || drew[0].kind != -1, c.drawn);
    if (c.level >= 0) {
      EXPECT_EQ(currencyHud.tokens != -1, c.drawn);
    }
  }
}

// The level timer counts only where the run lets it and is decided when the
// boss falls or the toxin is averted, never in the deadline stage.
TEST_F(Frame, TheLevelTimerCountsAndDecidesAsTheRunAllows) {
  const platform_testing::AtScopeEnd cleanUp([] {
    bonusTimerDisplay.start(-5000, BonusTimerDisplay::kNone);
    menuContainer.currentPage = 0;
    netSession.role = 0;
    currentLevel.levelStage = 12;
    runState.bossGatesOpened = 0;
    playMode.gameMode = 0;
    setSkullsFromMask(0);
    bossGatePush = {};
    gameClocks.frameStep = 17;
  });
  Room piece408;
  piece408.chunkId = 408;
  sPlayer player;
  zarn::testing::showAll(worldLists.players, &player);
  currentLevel.levelNumber = 1;
  gameClocks.frameStep = 10;
  struct Case {
    const char* name;
    int page, role, stage, gates, mode;
    bool skull7, averted, inPiece408;
    double left;  // of 1000 after the frame
    bool decided;
  };
  const Case cases[] = {
      {"play", 0, 0, 0, 0, 1, false, false, false, 990, false},
      {"pause alone", 3, 0, 0, 0, 1, false, false, false, 1000, false},
      {"pause in co-op", 3, 1, 0, 0, 1, false, false, false, 990, false},
      {"menu page", 5, 0, 0, 0, 1, false, false, false, 1000, false},
      {"boss intro", 0, 0, 7, 2, 1, false, false, false, 1000, false},
      {"one gate", 0, 0, 0, 1, 1, false, false, false, 1000, false},
      {"one gate, mode 10", 0, 0, 0, 1, 10, false, false, false, 990, false},
      {"no gate, mode 10", 0, 0, 0, 0, 10, false, false, false, 1000, false},
      {"piece 408", 0, 0, 0, 0, 1, false, false, true, 1000, false},
      {"boss down", 0, 0, 9, 2, 1, false, false, false, 1000, true},
      {"toxin averted", 0, 0, 0, 0, 1, true, true, false, 1000, true},
      {"toxin on", 0, 0, 0, 0, 1, true, false, false, 990, false},
      {"deadline stage", 0, 0, 10, 0, 1, true, true, false, 990, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bonusTimerDisplay.start(1000, BonusTimerDisplay::kBonus);
    menuContainer.currentPage = c.page;
    netSession.role = c.role;
    currentLevel.levelStage = c.stage;
    runState.bossGatesOpened = c.gates;
    playMode.gameMode = c.mode;
    setSkullsFromMask(c.skull7 ? 1u << 7 : 0u);
    bossGatePush.skullSoundPlayed = c.averted;
    player.room = c.inPiece408 ? &piece408 : nullptr;
    ASSERT_TRUE(renderFrame());
    EXPECT_DOUBLE_EQ(bonusTimerDisplay.remaining, c.left);
    EXPECT_EQ(bonusTimerDisplay.decided, c.decided);
  }
}

// The banner that names a level's stage shows over a run's levels in play
// and in the pause menu; the hub and the tutorial (level 0), the menus'
// level and the other pages show none, though a level start showed it.
TEST_F(Frame, TheStageBannerShowsOnlyOverARunsLevels) {
  platform_testing::Restore keep(bossBanner.startTime, gameClocks.realClock, menuContainer.currentPage,
                                 bossBanner.nameText);
  // The banner's name, drawn through the first font slot, which keeps its
  // draws here (the fixture empties the slot after).
  const platform_testing::AtScopeEnd recordingOff([] { fontDrawRecording.recordDraws = false; });
  fontDrawRecording.recordDraws = true;
  fontSlots.activeFonts[0].plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
  fontSlots.activeFonts[0].outlined = std::make_unique<TextFont>("s", 12, 1, 1, 1, 0);
  bossBanner.nameText = u"Zqx";
  struct Case {
    const char* name;
    int level, page;
    bool drawn;
  };
  const Case cases[] = {
      {"first level", 1, 0, true}, {"paused", 2, 3, true},  {"hub", 0, 0, false},
      {"hub paused", 0, 3, false}, {"title", -1, 0, false}, {"a menu page", 1, 24, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    currentLevel.levelNumber = c.level;
    menuContainer.currentPage = c.page;
    gameClocks.realClock = 1000;
    bossBanner.startTime = 900;  // shown 100 ms ago: on screen
    fontSlots.activeFonts[0].plain->draws.clear();
    ASSERT_TRUE(renderFrame());
    std::size_t named = 0;
    for (const TextFont::Draw& d : fontSlots.activeFonts[0].plain->draws)
      named += d.text.find(u"Zqx") != std::u16string::npos;
    EXPECT_EQ(named, c.drawn ? 1u : 0u);
  }
}

// On a screen wider than two to one, the black bars frame the levels of the
// challenge runs (modes 6 to 9 and the seeded run) and nothing else.
TEST_F(Frame, BlackBarsFrameOnlyTheLevelsOfTheChallengeRuns) {
  const platform_testing::Restore<int> keep{playMode.gameMode};
  const platform_testing::AtScopeEnd narrowAgain(
      [] { blackBars.layout(screenState.screenWidth, screenState.screenHeight); });
  blackBars.layout(200, 90);
  ASSERT_TRUE(blackBars.enabled());
  const auto draws = [&](int mode, int level) {
    playMode.gameMode = mode;
    currentLevel.levelNumber = level;
    const int before = rc->device()->drawCount();
    EXPECT_TRUE(renderFrame());
    return rc->device()->drawCount() - before;
  };
  struct Case {
    int mode, level;
    bool bars;
  };
  const Case cases[] = {{6, 1, true},  {7, 2, true},  {8, 1, true},   {9, 3, true},
                        {11, 1, true}, {6, 0, false}, {11, 0, false}, {6, -1, false},
                        {0, 1, false}, {4, 1, false}, {5, 1, false},  {10, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.level);
    const int plain = draws(3, c.level);  // the editor's test run: never bars
    EXPECT_EQ(draws(c.mode, c.level) - plain, c.bars ? 2 : 0);
  }
}

// The version and the saving notice share the top-right corner: the version
// is set below the notice's strip and short of the right edge, whatever the
// screen's size.
TEST_F(Frame, TheVersionSitsBelowTheSavingNoticeClearOfTheEdge) {
  platform_testing::Restore keep(noticeDisplay.rect, noticeDisplay.screenWidth, noticeDisplay.screenHeight,
                                 screenState.screenWidth, screenState.screenHeight);
  const platform_testing::AtScopeEnd cleanUp([] {
    menuContainer.currentPage = 0;
    fontDrawRecording.recordDraws = false;
  });
  fontDrawRecording.recordDraws = true;
  fontSlots.activeFonts[0].plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
  fontSlots.activeFonts[0].outlined = std::make_unique<TextFont>("s", 12, 1, 1, 1, 0);
  menuContainer.currentPage = 0;
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(height);
    screenState.screenWidth = width, screenState.screenHeight = height;
    noticeDisplay.layout(width, height);
    fontSlots.activeFonts[0].plain->draws.clear();
    ASSERT_TRUE(renderFrame());
    const auto& draws = fontSlots.activeFonts[0].plain->draws;
    const auto version = std::find_if(
        draws.begin(), draws.end(), [](const TextFont::Draw& d) { return d.text.starts_with(u"alpha - "); });
    ASSERT_NE(version, draws.end());
    EXPECT_GE(version->box.y, noticeDisplay.rect.y + noticeDisplay.rect.height);
    EXPECT_GT(noticeDisplay.rect.height, 0);
    // Lines align right in the box, so its right edge is where the text ends.
    EXPECT_LE(version->box.x + version->box.width, width - width / 100);
    EXPECT_GE(version->box.x + version->box.width, width - width / 50);
  }
}

// On the pages that describe their focused element, its name and its
// description stand on two lines across the lower part of the screen.
TEST_F(Frame, TheFocusedElementIsDescribedInTheLowerPartOfThePage) {
  platform_testing::Restore keep(runMarks.skulls[3], menuContainer.screenWidth, menuContainer.screenHeight,
                                 menuContainer.lastOpenTime);
  const platform_testing::AtScopeEnd cleanUp([] {
    menuContainer.clearElements(true);
    menuContainer.selectedElement = nullptr;
    menuContainer.currentPage = 0;
    fontSlots.activeFonts[1] = {};
    fontDrawRecording.recordDraws = false;
  });
  fontDrawRecording.recordDraws = true;
  for (const int slot : {0, 1}) {
    fontSlots.activeFonts[slot].plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
    fontSlots.activeFonts[slot].outlined = std::make_unique<TextFont>("s", 12, 1, 1, 1, 0);
  }
  runMarks.skulls[3].name = u"Frailty";
  runMarks.skulls[3].description = u"Less health.";
  runMarks.skulls[3].infoLoaded = true;
  menuContainer.screenWidth = 160, menuContainer.screenHeight = 90;
  const auto drawOf = [](int slot, std::u16string_view text) -> const TextFont::Draw* {
    for (const TextFont::Draw& d : fontSlots.activeFonts[slot].plain->draws)
      if (d.text == text) return &d;
    return nullptr;
  };
  for (const int page : {54, 73, 78, 105}) {
    SCOPED_TRACE(page);
    menuContainer.openPage(page, false, true);
    ASSERT_EQ(menuContainer.currentPage, page);
    menuContainer.lastOpenTime = gameClocks.realClock - 1000;  // slid in
    auto* e = menuContainer.add<MenuElement>(0, 0, 10, 10, 1, kMenuKindSkull, 0);
    e->value = 3;
    menuContainer.selectedElement = e;
    for (const int slot : {0, 1}) fontSlots.activeFonts[slot].plain->draws.clear();
    ASSERT_TRUE(renderFrame());
    const TextFont::Draw* name = drawOf(0, u"Frailty");
    const TextFont::Draw* description = drawOf(1, u"Less health.");
    ASSERT_TRUE(name && description);
    for (const TextFont::Draw* d : {name, description}) {
      EXPECT_GE(d->box.y, 90 / 2);
      EXPECT_LE(d->box.y + d->box.height, 90);
      EXPECT_GE(d->box.width, 160 / 2);
      EXPECT_LE(d->box.x + d->box.width, 160);
    }
    EXPECT_GE(description->box.y, name->box.y + name->box.height);  // the description below the name
  }
}

// A lobby of the store with no store behind it: this machine's user, the
// owner (the host) and the members it lists.
class HubLobby : public MatchLobby {
 public:
  std::uint64_t localUserId() const override { return local; }
  std::uint64_t ownerId() const override { return owner; }
  bool packetAvailable() override { return false; }
  bool sendPacket(std::uint64_t, const std::uint8_t*, std::uint32_t, bool) override { return true; }
  bool readPacket(std::uint8_t*, std::uint32_t, std::uint32_t*, std::uint64_t*) override { return false; }
  std::uint64_t local = 1, owner = 1;
};

// The lobby, the members and what a member change queues, put back after a case.
using HubLobbyRestore =
    RestoreAtEnd<sessionMember<&NetSession::lobby>, sessionMember<&NetSession::nextPlayerBase>,
                 sessionMember<&NetSession::incomingLines>, sessionMember<&NetSession::role>>;

// The overlays' text as drawn: the first slot's two fonts record their draws.
TextFont& recordOverlayText() {
  fontDrawRecording.recordDraws = true;
  fontSlots.activeFonts[0].plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
  fontSlots.activeFonts[0].outlined = std::make_unique<TextFont>("s", 12, 1, 1, 1, 0);
  return *fontSlots.activeFonts[0].plain;
}

// What a client's co-op level load changes, put back when the test ends.
using ClientLoadKept =
    RestoreAtEnd<netSkeleton, netLevelSync, netPump, netTransfer, sessionMember<&NetSession::incomingLines>,
                 gameClocks.realClock, gameClocks.gameClock, currentLevel.levelNumber, playMode.gameMode,
                 saveRecords.statisticsBlock>;

// A client, its player and its partner's in the world, takes the host's new
// level 3 (serial 7) through the command handlers and the session's peer hooks.
void takeTheHostsNewLevel(FakeWorld& world) {
  bindNetWorld();
  netWorld = &world;
  world.addPlayer(10, 1, true);
  world.addPlayer(1, 42, false);
  netSession.role = 2;
  netSession.markRolesDirty();
  netSession.outgoingLines.clear();
  netLevelSync.lastSkeletonSerial = 6;
  netSession.incomingLines = {"rh 0 1 3 2 7 zz"};
  handleNetCommands();
}

// That client on its loading page; what the load changes comes back when it goes.
struct ClientOnTheLoadingPage {
  ClientOnTheLoadingPage() {
    takeTheHostsNewLevel(world);
    menuContainer.currentPage = 153;
  }
  const SessionRestore session;
  const zarn::testing::NetBindingRestore binding;
  const ClientLoadKept loadKept;
  FakeWorld world;
};

TEST_F(Frame, OverlaysShowTheVersionTheChunkTheLoadStatusAndThePartnerNotice) {
  platform_testing::Restore keep(buildTexts.versionString.text, buildTexts.buildText.text);
  const platform_testing::AtScopeEnd cleanUp([] {
    options.hidePartnerNotice = options.showRoomName = false;
    menuContainer.currentPage = 0;
    netSession.role = 0;
    stageLoadStatus = {};
    fontDrawRecording.recordDraws = false;
  });
  TextFont& main = recordOverlayText();
  const auto lastText = [&] { return main.draws.empty() ? std::u16string() : main.draws.back().text; };
  // As start-up leaves them: the overlay shows the version, the welcome panel the build label.
  buildTexts.versionString.text = "1.2";
  buildTexts.buildText.text = "v1.2, b7";
  Room room;
  room.chunkName = "webfile";
  room.onlineChunkId = "c-4711";
  sPlayer player;
  player.room = &room;
  worldLists.firstPlayer = &player;
  options.showRoomName = true;
  menuContainer.currentPage = 0;
  ASSERT_TRUE(renderFrame());
  EXPECT_EQ(lastText(), u"alpha - 1.2\nwebfile c-4711");
  EXPECT_EQ(fontSlots.activeFonts[0].outlined->draws.back().colour, 0x202020ffu);
  // The main menu's information panel shows it in its corner.
  menuContainer.currentPage = 24;
  main.draws.clear();
  ASSERT_TRUE(renderFrame());
  EXPECT_TRUE(std::any_of(main.draws.begin(), main.draws.end(), [](const TextFont::Draw& d) {
    return d.text == u"v1.2, b7" && d.box.x == welcomePanel.versionRect.x &&
           d.box.y == welcomePanel.versionRect.y;
  }));

  // The loading pages show the load as the session holds it. The client:
  // the host's new level, its skeleton pieces (one lost), the client asking
  // again, the whole skeleton again and the level built from it.
  const ClientOnTheLoadingPage client;
  menuContainer.lastOpenTime = gameClocks.realClock - 250;
  const auto piece = [](int index) {
    return "lskel 3 7 " + std::to_string(index) + " 4 " +
           (index == 0 ? "r 0 0 1 1 1 0 0 0 5 0 0 0 a" : "lbscp 1");
  };
  const auto frame = [&] {
    main.draws.clear();
    return renderFrame();
  };
  for (const int i : {0, 1, 3}) handleSkeletonPiece(piece(i), gameClocks.realClock);
  ASSERT_TRUE(frame());
  EXPECT_EQ(lastText(),
            u"LOADING\nwaiting for LFLAG\n3 of 4 processed\n0 retries\nretrying stage load in 60 sec");
  EXPECT_DOUBLE_EQ(main.draws.back().box.y, 90 * 0.25);  // (1 - 250 / 500)^2 of the height
  EXPECT_EQ(drawState.textYOffset, 0);                   // restored
  gameClocks.realClock += 60001;
  updateSkeleton(gameClocks.realClock);
  ASSERT_EQ(netSession.outgoingLines, std::vector<std::string>{"retry"});
  gameClocks.realClock += 2500;
  ASSERT_TRUE(frame());
  EXPECT_EQ(lastText(),
            u"RETRYING\nwaiting for LFLAG\n3 of 4 processed\n1 retries\nretrying stage load in 57 sec");
  for (const int i : {0, 1, 2, 3}) handleSkeletonPiece(piece(i), gameClocks.realClock);
  ASSERT_TRUE(frame());
  EXPECT_EQ(lastText(),
            u"RETRYING\nwaiting for LFLAG\n4 of 4 processed\n1 retries\nretrying stage load in 60 sec");
  updateSkeleton(gameClocks.realClock);
  ASSERT_EQ(netSession.outgoingLines.back(), "wl 10 1");
  ASSERT_TRUE(frame());
  EXPECT_EQ(lastText(),
            u"WAITING\nwaiting for LFLAG\n4 of 4 processed\n1 retries\nretrying stage load in 60 sec");
  // No co-op command sets the level flag: its word, with the flag set here.
  stageLoadStatus.levelFlagReceived = true;
  ASSERT_TRUE(frame());
  EXPECT_EQ(lastText(), u"WAITING\nLFLAG rec'd\n4 of 4 processed\n1 retries\nretrying stage load in 60 sec");

  // The host: its partner's status in the lobby's member list, loaded once
  // the client's "wl" arrives, and back in the lobby when the level starts.
  {
    // The roles are worked out afresh once the lobby is put back.
    const platform_testing::AtScopeEnd roles([] { netSession.markRolesDirty(); });
    const HubLobbyRestore lobbyKept;
    HubLobby lobby;
    lobby.local = lobby.owner = 1;
    netSession.lobby = std::shared_ptr<MatchLobby>(&lobby, [](MatchLobby*) {});
    netSession.role = 1;
    netSession.markRolesDirty();
    netSession.peers = {NetPeer{1, u"host"}, NetPeer{42, u"guest"}};
    ASSERT_TRUE(frame());
    EXPECT_EQ(lastText(), u"Peer is OTHER\n1 retries");
    netSession.incomingLines = {"wl 1 1"};
    handleNetCommands();
    ASSERT_TRUE(frame());
    EXPECT_EQ(lastText(), u"Peer is WAITING\n1 retries");
    netSession.resetPeerStatuses();
    ASSERT_TRUE(frame());
    EXPECT_EQ(lastText(), u"Peer is OTHER\n1 retries");
  }

  // A co-op session whose remote player is down: the partner notice in pale red.
  menuContainer.currentPage = 0;
  sPlayer remote;
  remote.local = false;
  remote.dead = true;
  zarn::testing::showAll(worldLists.players, &player, &remote);
  ASSERT_TRUE(renderFrame());
  EXPECT_EQ(lastText(), kPartnerNoticeText);
  EXPECT_EQ(main.draws.back().colour, textColour(0xff, 0xc8, 0xc8));
  options.hidePartnerNotice = true;
  main.draws.clear();
  ASSERT_TRUE(renderFrame());
  EXPECT_NE(lastText(), kPartnerNoticeText);

  // Only the remote player in play: the spectating line at the top.
  const auto spectatingLines = [&] {
    int n = 0;
    for (const auto& d : main.draws)
      if (d.text == textByKey("ogsspectating")) {
        ++n;
        EXPECT_DOUBLE_EQ(d.box.x, 160 * 0.3);
        EXPECT_EQ(d.box.width, 64);
      }
    return n;
  };
  EXPECT_EQ(spectatingLines(), 0);
  player.dead = true;
  remote.dead = false;
  main.draws.clear();
  ASSERT_TRUE(renderFrame());
  EXPECT_EQ(spectatingLines(), 1);
  player.dead = false;
}

// A whole skeleton that names no room to start from is asked for again: the
// loading page counts the pieces of the new request, not those of the old.
TEST_F(Frame, TheLoadingPageCountsAfreshWhenASkeletonWithoutARoomIsAskedForAgain) {
  const platform_testing::AtScopeEnd cleanUp([] {
    menuContainer.currentPage = 0;
    netSession.role = 0;
    stageLoadStatus = {};
    fontDrawRecording.recordDraws = false;
  });
  TextFont& main = recordOverlayText();
  const ClientOnTheLoadingPage client;
  menuContainer.lastOpenTime = gameClocks.realClock - 1000;
  for (const int i : {0, 1})
    handleSkeletonPiece("lskel 3 7 " + std::to_string(i) + " 2 lbscp 1", gameClocks.realClock);
  updateSkeleton(gameClocks.realClock);
  ASSERT_EQ(netSession.outgoingLines, std::vector<std::string>{"retry"});
  main.draws.clear();
  ASSERT_TRUE(renderFrame());
  ASSERT_FALSE(main.draws.empty());
  EXPECT_EQ(main.draws.back().text,
            u"RETRYING\nwaiting for LFLAG\n0 of 0 processed\n1 retries\nretrying stage load in 60 sec");
}

// The hub's co-op wait notice follows the session's lobby: a requested wait
// shows the waiting lines from now, a partner in the lobby the joining line at
// once at full strength (shown at time 0), and a second player in the game
// ends the joining line. A notice already up was shown at 500.
TEST_F(Frame, TheCoopWaitNoticeFollowsTheLobby) {
  struct Case {
    const char* what;
    int role;  // 1 host, 2 client
    int level;
    bool exists, pending;
    std::uint64_t ownId;
    std::vector<std::uint64_t> members;
    int startKind;  // the notice's (and the lobby's) state before the frame; 0 none up
    std::size_t players;
    // After one frame (-1: the frame's game clock):
    int kind;
    bool ended;
    double showTime, endTime;
  };
  const std::vector<std::uint64_t> partner = {7, 9};
  const Case cases[] = {
      {"host asked to wait", 1, 0, true, true, 7, {}, 0, 1, 1, false, -1, 0},
      {"client asked to wait", 2, 0, true, true, 9, {}, 0, 1, 2, false, -1, 0},
      {"host sees a partner", 1, 0, true, false, 7, partner, 1, 1, 3, false, 0, 0},
      {"client sees a partner", 2, 0, true, false, 9, partner, 2, 1, 4, false, 0, 0},
      {"a wait and a partner in one frame", 1, 0, true, true, 7, partner, 0, 1, 3, false, 0, 0},
      {"only itself in the lobby (a partner gone)", 1, 0, true, false, 7, {7}, 1, 1, 1, false, 500, 0},
      {"no identity yet", 1, 0, true, false, 0, partner, 1, 1, 1, false, 500, 0},
      {"already joining", 2, 0, true, false, 9, partner, 4, 1, 4, false, 500, 0},
      {"the partner is in the game", 1, 0, true, false, 7, partner, 3, 2, 3, true, 500, -1},
      {"two players while still waiting", 1, 0, true, false, 7, {7}, 1, 2, 1, false, 500, 0},
      {"no lobby", 1, 0, false, true, 7, partner, 0, 1, 0, false, 0, 0},
      {"outside the hub", 1, 2, true, true, 7, partner, 0, 1, 0, false, 0, 0},
  };
  const SessionRestore session;
  const HubLobbyRestore lobbyKept;
  const platform_testing::AtScopeEnd cleanUp([] {
    coopLobby = {};
    coopWaitNotice.hide();
    coopWaitNotice.kind = 0;
    gameClocks.gameClock = 0;
  });
  std::vector<sPlayer> people(2);
  gameClocks.gameClock = 12345;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HubLobby lobby;
    lobby.local = c.ownId;
    lobby.owner = c.role == 1 ? c.ownId : 7;
    netSession.role = c.role;  // without a lobby
    netSession.lobby = c.exists ? std::shared_ptr<MatchLobby>(&lobby, [](MatchLobby*) {}) : nullptr;
    netSession.markRolesDirty();
    netSession.peers.clear();
    for (const std::uint64_t id : c.members) netSession.peers.push_back(NetPeer{id, u"member"});
    currentLevel.levelNumber = c.level;
    coopLobby = {};
    coopLobby.joinRequestPending = c.pending;
    coopLobby.joinState = c.startKind;
    coopWaitNotice.hide();
    coopWaitNotice.kind = c.startKind;
    if (c.startKind != 0) coopWaitNotice.active = true, coopWaitNotice.showTime = 500;
    worldLists.players.letGo();
    for (std::size_t i = 0; i < c.players; ++i)
      worldLists.players.push_back(std::unique_ptr<sPlayer>(&people[i]));
    ASSERT_TRUE(renderFrame());
    netSession.lobby = nullptr;
    netSession.markRolesDirty();
    const double now = gameClocks.gameClock;
    EXPECT_EQ(coopWaitNotice.kind, c.kind);
    EXPECT_EQ(coopWaitNotice.active, c.kind != 0);
    EXPECT_EQ(coopWaitNotice.ended, c.ended);
    EXPECT_EQ(coopWaitNotice.showTime, c.showTime < 0 ? now : c.showTime);
    EXPECT_EQ(coopWaitNotice.endTime, c.endTime < 0 ? now : c.endTime);
    EXPECT_EQ(coopLobby.joinRequestPending, c.pending && (!c.exists || c.level != 0));  // one-shot
  }
}

// Host and client in the hub, each in turn on this machine: the store's
// lobby reports a second member, the session's step takes the change, and the
// next frame's wait notice says that a partner is joining, at full strength
// at once; while the lobby holds only this machine's user it says nothing.
TEST_F(Frame, TheHubsWaitNoticeShowsAPartnerJoiningTheLobby) {
  const SessionRestore session;
  const HubLobbyRestore lobbyKept;
  const platform_testing::Restore<bool, int> kept{coopState.joinAllowed, coopState.netNotice};
  const platform_testing::AtScopeEnd cleanUp([] {
    coopLobby = {};
    coopWaitNotice.hide();
    coopWaitNotice.kind = 0;
    gameClocks.gameClock = 0;
  });
  sPlayer player;
  worldLists.players.push_back(std::unique_ptr<sPlayer>(&player));
  currentLevel.levelNumber = 0;
  coopState.joinAllowed = true;
  netSession.role = 0;
  gameClocks.gameClock = 60000;  // a while in the hub
  struct Machine {
    std::uint64_t user;
    int kind;
  };
  for (const Machine m : {Machine{1, 3}, Machine{2, 4}}) {
    SCOPED_TRACE(m.user);
    HubLobby lobby;
    lobby.local = m.user;
    netSession.lobby = std::shared_ptr<MatchLobby>(&lobby, [](MatchLobby*) {});
    netSession.peers.clear();
    coopLobby = {};
    coopWaitNotice.hide();
    coopWaitNotice.kind = 0;
    const auto frame = [] {
      netSession.update();
      netSession.markRolesDirty();
      gameClocks.gameClock += 16;
      return renderFrame();
    };
    lobby.members = {{m.user, u"me"}};
    lobby.membersChanged = true;
    ASSERT_TRUE(frame());
    EXPECT_FALSE(coopWaitNotice.active);
    lobby.members = {{1, u"host"}, {2, u"guest"}};
    lobby.membersChanged = true;
    ASSERT_TRUE(frame());
    EXPECT_TRUE(coopWaitNotice.active);
    EXPECT_EQ(coopWaitNotice.kind, m.kind);
    EXPECT_EQ(coopWaitNotice.line2, textByKey("gvsplayerjoining"));
    EXPECT_FLOAT_EQ(coopWaitNotice.boxAlpha(gameClocks.gameClock), 1);
    netSession.lobby = nullptr;
    netSession.markRolesDirty();
  }
  worldLists.players.letGo();
}

// Every machine of a drawn room makes its offer once a frame: the label of
// one a player stands at is drawn (with the key that uses it) and the frame
// notes who stood there; a pod, in both of its room's lists, offers once, and
// a machine of a room out of view offers nothing.
TEST_F(Frame, TheMachinesOfTheDrawnRoomsOfferThemselvesOnceAFrame) {
  static int labelDraws = 0;
  struct CountedPrompt : ObjectPrompt {
    void draw(float, std::int32_t, std::int32_t, std::int32_t, std::int32_t, float, float) override {
      ++labelDraws;
    }
  };
  labelDraws = 0;
  platform_testing::Restore<decltype(makeObjectPrompt)> keptPrompts{makeObjectPrompt};
  makeObjectPrompt = [](float, bool, const std::u16string*, float, float) -> std::unique_ptr<ObjectPrompt> {
    return std::make_unique<CountedPrompt>();
  };
  auto* near = new Room();
  auto* far = new Room();
  far->column = 40;
  roomGrid.own({0, 0, 1, 1, near});
  roomGrid.own({40, 0, 1, 1, far});
  Machine selector(180, 49), front(180, 1), pod(180, 41), away(180, 49);
  for (Machine* m : {&selector, &front, &pod, &away}) {
    m->visible = true;
    m->hasLabel = true;
    m->playerAt = 0;
  }
  near->objects[0] = {&selector, &pod};
  near->objects[4] = {&front, &pod};
  far->objects[0] = {&away};
  ASSERT_TRUE(renderFrame());
  for (Machine* m : {&selector, &front, &pod}) {
    EXPECT_EQ(m->playerAt, -1) << m->machineKind;
    EXPECT_TRUE(m->inRange) << m->machineKind;
  }
  EXPECT_EQ(labelDraws, 3);
  EXPECT_EQ(away.playerAt, 0);
  EXPECT_FALSE(away.inRange);
  // Nobody there in the next frame: no label, and the machines note the leaving.
  ASSERT_TRUE(renderFrame());
  EXPECT_EQ(labelDraws, 3);
  for (Machine* m : {&selector, &front, &pod}) EXPECT_FALSE(m->inRange) << m->machineKind;
}

// A talking shopkeeper's bubble fades in over the frames its room is drawn;
// one in a room out of view keeps its bubble as it was.
TEST_F(Frame, AShopkeepersBubbleDrawsWithItsRoom) {
  auto* near = new Room();
  auto* far = new Room();
  far->column = 40;
  roomGrid.own({0, 0, 1, 1, near});
  roomGrid.own({40, 0, 1, 1, far});
  auto* talking = new Shopkeep(5, 5, 2, 2, 0, 0);
  auto* away = new Shopkeep(1205, 5, 2, 2, 0, 0);
  talking->talkCount = away->talkCount = 3;
  talking->lastBubbleDraw = away->lastBubbleDraw = gameClocks.gameClock - 250;
  near->units.push_back(std::unique_ptr<sUnit>(talking));
  far->units.push_back(std::unique_ptr<sUnit>(away));
  ASSERT_TRUE(renderFrame());
  EXPECT_EQ(talking->lastBubbleDraw, gameClocks.gameClock);
  EXPECT_FLOAT_EQ(talking->bubbleAlpha, 0.5f);
  EXPECT_EQ(away->lastBubbleDraw, gameClocks.gameClock - 250);
  EXPECT_EQ(away->bubbleAlpha, 0);
}

// A shot in flight shows where it is, the players' and the enemies', behind
// the units or in front of them; with full post-processing a glowing one is
// drawn into the glow source as well, and one that does not glow is not.
TEST_F(Frame, ShotsInFlightShowInTheFrameAndTheGlowingOnesInTheGlowSource) {
  b2World world(b2Vec2(0, 0));
  const platform_testing::Restore<b2World*> keepWorld(physicsWorld);
  physicsWorld = &world;
  const platform_testing::AtScopeEnd dropShots([] {
    worldLists.playerShots.clear();
    enemyShots.clear();
  });
  options.bloomLevel = 0;
  options.distortion = false;
  const raster::Pixel yellow = raster::rgba(250, 200, 0), black = raster::rgba(0, 0, 0);
  const auto glowPixel = [] {
    auto* target = dynamic_cast<RenderTarget_DX9*>(postProcess.targets[7].get());
    return target ? target->colourSurface()->image()->at(80, 45) : raster::Pixel{};
  };
  const struct {
    const char* what;
    OwnedList<sBullet>* list;  // null: no shot
    bool behind, glow;
    int postEffects;
  } cases[] = {
      {"no shot", nullptr, false, false, 0},
      {"an enemy's shot in front", &enemyShots, false, true, 0},
      {"a player's shot behind", &worldLists.playerShots, true, true, 0},
      {"no shot, post-processed", nullptr, false, false, 2},
      {"a glowing shot in front, post-processed", &enemyShots, false, true, 2},
      {"a glowing shot behind, post-processed", &worldLists.playerShots, true, true, 2},
      {"a shot that does not glow, post-processed", &enemyShots, false, false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    worldLists.playerShots.clear();
    enemyShots.clear();
    options.postEffects = c.postEffects;
    if (c.list) {
      auto shot = std::make_unique<sBullet>(&world, nullptr, 14, -1, 0, gameClocks.gameClock);
      makeBox();
      shot->drawable = std::move(box);
      shot->setPosition(b2Vec2(0, -1));
      shot->behind = c.behind;
      shot->drawInOverlay = c.glow;
      c.list->push_back(std::move(shot));
    }
    ASSERT_TRUE(renderFrame());
    const raster::Pixel seen = rc->device()->presentedFrame().at(80, 45);
    if (c.postEffects == 2) {
      EXPECT_EQ(raster::red(seen) > 0, c.list != nullptr);
      EXPECT_EQ(glowPixel() == yellow, c.list && c.glow);
    } else {
      EXPECT_EQ(seen, c.list ? yellow : black);
    }
  }
}

// Taking an item names it in the notice band of the frames after, over a
// run's HUD; in co-op only while the level runs or nothing is being set up;
// never once the player has hidden the item notices on the options page.
TEST_F(Frame, ATakenItemIsNamedInTheNoticeBand) {
  b2World world(b2Vec2(0, 0));
  const platform_testing::Restore<b2World*> keepWorld(physicsWorld);
  physicsWorld = &world;
  // The confirmed option publishes the online-chunk setting too.
  const platform_testing::Restore<PickupDisplay, int, int, int, Options, int> keep{
      pickupDisplay,
      netSession.role,
      netSession.syncPhase,
      menuContainer.currentPage,
      options,
      chunkServiceSetup.onlineChunkMode};
  const platform_testing::AtScopeEnd cleanUp([] {
    worldLists.hud.built = false;
    itemTables.itemTextTable.erase(400);
    fontDrawRecording.recordDraws = false;
  });
  ASSERT_TRUE(useFonts());
  options.applied[16] = 0;  // no post effects, also once an option is confirmed
  options.postEffects = 0;
  itemTables.itemTextTable[400] = {u"ITEM_400", u"Spare Coil", u"", u""};
  pickupDisplay.layout(160, 90);
  worldLists.hud.built = true;
  currentLevel.levelNumber = 1;
  menuContainer.currentPage = 0;
  gameClocks.gameClock = 10000;
  fontDrawRecording.recordDraws = true;
  sPlayer player(&world, 0, 0, 0.1f, 1, -1, 0);
  // The lit pixels of the band the notice's title takes.
  const auto bandPixels = [&] {
    const raster::Image& frame = rc->device()->presentedFrame();
    const TextBox& b = pickupDisplay.titleBox;
    int n = 0;
    for (int y = static_cast<int>(b.y) - 4; y < static_cast<int>(b.y) + b.height + 4; ++y)
      for (int x = static_cast<int>(b.x); x < static_cast<int>(b.x) + b.width; ++x)
        n += frame.at(x, y) != raster::rgba(0, 0, 0);
    return n;
  };
  const struct {
    const char* what;
    bool taken;
    int role, syncPhase;
    bool named;
    bool noticesHidden = false;
  } cases[] = {
      {"nothing taken", false, 0, NetSession::kSyncIdle, false},
      {"an item taken alone", true, 0, NetSession::kSyncIdle, true},
      {"an item taken while a co-op level runs", true, 1, NetSession::kSyncRunning, true},
      {"an item taken on a client outside a level's set-up", true, 2, NetSession::kSyncIdle, true},
      {"an item taken while the host starts a run", true, 1, NetSession::kSyncRunStarting, false},
      {"an item taken while a client rebuilds the level", true, 2, NetSession::kSyncRebuilding, false},
      {"an item taken with the item notices hidden", true, 0, NetSession::kSyncIdle, false, true},
      {"an item taken in co-op with the item notices hidden", true, 1, NetSession::kSyncRunning, false, true},
      {"an item taken once the notices are shown again", true, 0, NetSession::kSyncIdle, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The option as the options page changes it: stepped, then confirmed.
    if ((options.applied[12] != 0) != c.noticesHidden) {
      options.adjust(12, 1);
      options.apply();
    }
    netSession.role = c.role;
    netSession.syncPhase = c.syncPhase;
    pickupDisplay.start = -1e9;
    fontSlots.activeFonts[0].plain->draws.clear();
    if (c.taken) {
      Pickup pickup(&world, 400, 0, 0);
      pickup.category = 1;  // an item, not a basic pickup
      player.collectPickup(pickup, false, 0, 0, 0);
    }
    gameClocks.gameClock += 17;
    ASSERT_TRUE(renderFrame());
    const auto& draws = fontSlots.activeFonts[0].plain->draws;
    const bool titled = std::any_of(draws.begin(), draws.end(),
                                    [](const TextFont::Draw& d) { return d.text == u"Spare Coil"; });
    EXPECT_EQ(titled, c.named);
    EXPECT_EQ(bandPixels() > 0, c.named);
  }
}

}  // namespace
