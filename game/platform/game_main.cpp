/*
 * Takes the game from a created platform to a running main loop and back down to nothing. runGame
 * drives it in a fixed order: build texts and crash reporter, saves, window, texture loader,
 * splash, then the remaining systems while the splash stays on screen. The steps share global
 * state, chiefly screenState, options, platform and textureLoader, so a step that reads a size or
 * an option must come after the one that settles it. Once the main loop returns, the requested
 * pictures are written and shutdownGame releases things in dependency order, with the platform
 * last.
 */
#include "game/platform/game_main.h"
#include "game/platform/menu_step.h"

#include <cstdio>
#include <iostream>

#include <box2d/box2d.h>

#include <vector>

#include "game/core/controls.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/core/text_tables.h"
#include "game/enemies/enemy_services.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/physics_debug_draw.h"
#include "game/frame/render_frame.h"
#include "game/frame/world_update.h"
#include "game/fx/particle_burst.h"
#include "game/fx/screen_quad.h"
#include "game/fx/texture_sizes.h"
#include "game/fx/vfx.h"
#include "game/hud/hud_services.h"
#include "game/level/chunk_exchange.h"
#include "game/level/level_services.h"
#include "game/level/room_drawing.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/level_passes.h"
#include "game/menus/menu_container.h"
#include "game/menus/menu_element.h"
#include "game/net/chunk_http.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/objects/bullet.h"
#include "game/objects/object_services.h"
#include "game/platform/level_start.h"
#include "game/platform/main_loop.h"
#include "game/platform/pump_world_game.h"
#include "game/player/player_services.h"
#include "game/render/debug_overlay_draw.h"
#include "game/render/fx_registry.h"
#include "game/render/post_process.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/spine_drawable.h"
#include "game/render/start_splash.h"
#include "game/render/texture.h"
#include "game/render/texture_loader.h"
#include "game/run/item_data.h"
#include "game/run/run_icons.h"
#include "game/run/run_rules.h"
#include "game/saves/saves.h"
#include "game/saves/unlock_save.h"
#include "game/world/player_hud.h"
#include "game/world/speech_bubble.h"
#include "game/world/world_lists.h"
#include "game/world/world_object.h"
#include "platform/crashrpt/crash_reporter.h"
#include "platform/win32/clock.h"
#include "platform/win32/crt.h"
#include "platform/win32/message_box.h"

namespace {
// Test switches of the co-op session: host a public lobby (and start a run
// from the hub once a partner is in), or find one and join it, and write the
// network trace to the standard output.
void startCoopTestSwitches(const std::string& commandLine) {
  // A plain substring search: a switch is found anywhere in the command line, also inside a longer
  // word.
  const auto has = [&](const char* word) { return commandLine.find(word) != std::string::npos; };
  if (has("--net-trace")) {
    netTraceSink = [](std::string_view text) {
      std::fwrite(text.data(), 1, text.size(), stdout);
      std::fputc('\n', stdout);
      // Flushed after each line, so that the trace written so far survives if the process dies.
      std::fflush(stdout);
    };
  }
  if (has("--coop-host")) {
    gamePumpWorld.hostWhenFree = gamePumpWorld.lobbyWanted = true;
    netSession.hostLobby(true, false);
  }
  // These two switches only set flags on the pump world; hosting and joining are the ones that
  // call into the session here.
  if (has("--coop-start")) gamePumpWorld.startRunWhenJoined = true;
  if (has("--coop-ready")) gamePumpWorld.readyWhenJoined = true;
  if (has("--coop-join")) {
    gamePumpWorld.autoJoin = gamePumpWorld.lobbyWanted = true;
    netSession.findLobby(true);
  }
}

bool worldModulesDone = false;
bool worldModulesSecond = false;

// Null when there is no platform, as after shutdownGame, so callers test the result before
// drawing.
RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }

// The argument must not be negative: the cast would turn -1 into 4294967295 ms.
void sleepMs(int ms) { win32::processClock().sleep(static_cast<std::uint32_t>(ms)); }

bool crashCallback() {
  // log.txt is one of the files attached to the crash report, so the logs are closed when the
  // reporter calls back.
  closeLogs();
  return true;
}

// The display mode for the options' resolution index, clamped to the list.
DisplayMode chosenDisplayMode() {
  const auto& modes = platform->getDisplayModes();
  // This test must stay ahead of the clamp: with an empty list, size() - 1 would wrap to a huge
  // index.
  if (modes.empty()) return {screenState.screenWidth, screenState.screenHeight};
  // With 5 modes, a stored index of 9 gives 4 and an index of -1 gives 0.
  const std::size_t index =
      std::min(static_cast<std::size_t>(std::max(options.resolutionIndex, 0)), modes.size() - 1);
  return modes[index];
}

// Both calls in runGame follow a failed attempt in display mode 1, which is why the logged mode is
// a constant. The code after those calls goes on as if a window existed, so it relies on fatalExit
// not returning.
void d3dFailure() {
  logf("ERROR: cDevice2 failed -- fullscreen mode is %d -- exiting", 1);
  platform->messageBox("d3d->createDevice failed. Kelt will now exit :(", "D3D Error");
  fatalExit(kFatalErrorStatus);
}
}  // namespace

// Reads the version from buildTextW, so the build texts must be filled in first. On false nothing
// further is registered, and runGame gives up the start.
bool installCrashReporter() {
  crashrpt::InstallInfo info;
  info.appName = "Zarn";
  info.appVersion = crt::narrow(buildTexts.buildTextW);
  info.recipient = "crashes@zarn.invalid";
  info.subject = "Zarn Error Report";
  info.uploadUrl = "https://zarn.invalid/crashreport";
  info.privacyPolicyUrl = "https://zarn.invalid/privacy";
  if (!crashrpt::install(info)) {
    debugPrint(u"%s\n", crt::widen(crashrpt::lastError()));
    return false;
  }
  crashrpt::setCrashCallback(&crashCallback);
  crashrpt::addFile("log.txt", "Log File");
  return true;
}

void loadAllSaves() {
  runSave.startLoad();
  setUnlockSavePath();
  setStatsPath();
  setKeyBindsPath();
  options.init(screenState.displayWidth, screenState.displayHeight);
  platform->fileServiceTick();
  // The checks short-circuit: while one is still pending, those after it are not called in that
  // round. For the run save only a probe result of 1 means keep waiting. There is no time limit.
  while (!loadUnlocks_Check() || !loadOptions_Check() || !loadStats_Check() || !loadBinds_Check() ||
         runSave.loadProbe() == 1) {
    // runGame calls this before it creates the window, so the wait has to work without a context
    // too; it then just polls and sleeps.
    if (auto* rc = context()) {
      platform->pumpMessages();
      rc->beginScene();
      rc->clear(1, 0, 0, 0, 0, 1.0f, 1);
      rc->endScene();
      rc->present();
    }
    sleepMs(1);
  }
  // The save holds ranks by upgrade kind: the lists must exist for them to land.
  buildUpgradeLists();
  loadUnlocks();
  options.loadAndSync();
  loadChunkServiceSettings();
  loadBinds();
  loadStats();
}

// runGame calls this once the saves are applied and before it loads the language assets.
void initDataTables() {
  MenuContainer::loadStartData();
  buildPickupKinds();
  loadItemData();
  registerTextKeys();
  loadLoreCategories();
  buildSkullTable();
  resetRunTally();
  options.buildMenuEntries();
  campaign.loadAll();
}

// Several layouts here copy in the screen size, so this must run after the window has settled it.
// runGame follows it with a loop that waits for the outstanding texture loads.
void initScreenModules() {
  loadMenuPageTextures();
  KeybindElement::loadGlyphs();
  installLoadingTips();
  loadingScreen.init(screenState.screenWidth, screenState.screenHeight);
  // The overlay is a global looked up at each draw, so the callback captures nothing that could go
  // out of scope.
  loadingScreen.drawOverlay = [] { drawDebugOverlay(debugOverlay); };
  loadingScreen.lastRedraw = 0;
  loadingScreen.frameInterval = 30;
  welcomePanel.layout();
  textBacking.layout();
  dialogueBox.init();
  noticeDisplay.layout(screenState.screenWidth, screenState.screenHeight);
  OrrelButton::loadTextures();
  BanetButton::loadTextures();
  Room::createSharedMeshes();
  TitleDroplets::loadTextures();
  TitleDroplets::installBackgroundMaker();
  BoolElement::loadTextures();
  MenuBackground::loadTextures();
  MenuSubheader::loadTextures();
  MenuTitle::loadTextures();
  loadMarkerIcons();
  loadMemoryIndexIcons();
  loadSpeechBubbleTextures();
  loadItemIconAtlas();
}

// Runs its body once per process. The flag is raised before the work, so a nested call returns at
// once too, and it is never lowered: the layouts below are made with the screen size of the first
// call.
void initWorldModules() {
  if (worldModulesDone) return;
  worldModulesDone = true;
  pickupDisplay.layout(screenState.screenWidth, screenState.screenHeight);
  if (!worldModulesSecond) worldModulesSecond = true;
  bonusTimerDisplay.layout(screenState.screenWidth, screenState.screenHeight);
  fxRegistry.preloadBase();
  bossBanner.layout(screenState.screenWidth, screenState.screenHeight);
  challengeNotice.layout(screenState.screenWidth, screenState.screenHeight);
  coopWaitNotice.layout(screenState.screenWidth, screenState.screenHeight);
  postWobble.init(screenState.screenWidth, screenState.screenHeight);
  bossIntroOverlay.layout();
  currencyHud.layout(screenState.screenWidth, screenState.screenHeight);
  signalDisplay.layout();
  blackBars.init();
  loadTexture(particleTexture, "img/particle.dds", nullptr, -1);
  loadSkullIcons();
  buildTapeEntries();
  FloatingTextList::loadIcons();
  vfx.setup();
}

// Can be called again: the previous debug drawer is released and replaced, and an existing physics
// world is pointed at the new one.
void setupPhysicsHelpers() {
  if (auto* rc = context()) {
    rc->setInt("screenWidth", screenState.screenWidth);
    rc->setInt("screenHeight", screenState.screenHeight);
  }
  // Reserved up front, so that the list does not reallocate until it grows past 2048 entries.
  if (worldLists.looseObjects.capacity() < 2048) worldLists.looseObjects.reserve(2048);
  if (physicsDebugDraw) physicsDebugDraw->release();
  physicsDebugDraw = new DDraw();
  // The count of 1 stands for the global pointer; the release calls here and in shutdownGame give
  // it up.
  physicsDebugDraw->refCount = 1;
  physicsDebugDraw->SetFlags(b2Draw::e_shapeBit);
  if (physicsWorld) {
    physicsWorld->SetDebugDraw(physicsDebugDraw);
    // Box2D keeps only the pointer and does not own the listener, so worldLists.contactListener
    // must stay alive as long as the world uses it.
    physicsWorld->SetContactListener(&worldLists.contactListener);
  }
}

// Drops the old target and texture before making new ones, so two full-screen targets are not held
// by these globals at once. Without a context both stay null. The target has the screen size of
// this moment and does not follow a later change.
void createSceneTarget() {
  frameRender.sceneTarget.reset();
  frameRender.sceneTexture.reset();
  RenderContext* rc = context();
  if (!rc) return;
  frameRender.sceneTarget = rc->createRenderTarget();
  frameRender.sceneTarget->create(screenState.screenWidth, screenState.screenHeight, kFormatX8R8G8B8);
  frameRender.sceneTexture = frameRender.sceneTarget->getTexture();
  rc->setInt("screenWidth", screenState.screenWidth);
  rc->setInt("screenHeight", screenState.screenHeight);
}

// Installed as the beforeFatalExit hook, which stays set after shutdownGame; the null test covers
// an exit after the loader has been deleted.
void stopTextureLoading() {
  if (textureLoader) textureLoader->stop();
}

// The order matters throughout: whatever reaches into the physics world, the texture loader or the
// render context is let go before the thing it uses. It ends with platform null, after which
// context() returns null.
void shutdownGame() {
  // The lobby is left while the store is still there.
  netSession.reset(true);
  netSession.queries.clear();
  clearLevelWorld(0);
  menuContainer.clearElements(false);
  releaseMenuTextures();
  fxRegistry.unloadAll();
  TileArt::clearAll();
  // The rooms' shared meshes belong to the render context, which goes with the platform below.
  releaseRoomMeshes();
  crashrpt::uninstall();
  // Objects that outlive the world must not reach into it for their bodies.
  if (physicsWorld)
    for (b2Body* b = physicsWorld->GetBodyList(); b; b = b->GetNext())
      if (sObj* o = bodyObject(b)) o->body = nullptr;
  // Deleting the world frees its bodies with it, which is why the loop above clears the objects'
  // pointers first.
  delete physicsWorld;
  physicsWorld = nullptr;
  // The objects go after the world, so that none of them reaches into it.
  worldLists.release();
  releasePumpWorldPlayers();
  // Released only now because the world held a pointer to it until it was deleted.
  if (physicsDebugDraw) physicsDebugDraw->release();
  physicsDebugDraw = nullptr;
  // This and the resets below empty globals and statics that would otherwise keep their resources
  // until static destruction, long after the platform is gone.
  DDraw::texture.reset();
  postWobble.release();
  loadingScreen.release();
  textBacking.release();
  loreCategories.loreCategoryIcons = {};
  postProcess.releaseTargets();
  postProcess.grid.reset();
  startSplash.reset();
  frameRender.sceneTarget.reset();
  frameRender.sceneTexture.reset();
  particleTexture.reset();
  for (auto* slots : {&fontSlots.activeFonts, &fontSlots.pendingFonts})
    for (auto& s : *slots) s = {};
  // The loader was built on the platform's render context, so it goes first.
  delete textureLoader;
  textureLoader = nullptr;
  delete platform;
  platform = nullptr;
}

// Expects platform to be set by the caller and takes over its ownership: it is deleted both on the
// early return and in shutdownGame. Returns 0, or 1 when the crash reporter could not be installed
// or a requested picture was not written.
int runGame(const std::string& commandLine, const GameOptions& game) {
  gameGlobals.init();
  bindNetWorld();
  netQuitToHub = [] { returnToHub(false); };
  // Kept in 32 bits; the unsigned subtraction that logs the load time stays right across one wrap:
  // a start at 4294967000 and an end at 704 give 1000 ms.
  const std::uint32_t startInstant = static_cast<std::uint32_t>(FrameClock::nowMs());
  logLine("INITSEQ start");

  if (platform->isSteamRunning()) {
    // Both forms of the text are cut to at most 49 characters.
    buildTexts.buildTextW =
        crt::wformat(u"v%s, b%d", crt::widen(buildTexts.versionNumber), platform->getBuildId()).substr(0, 49);
    buildTexts.buildText.text =
        crt::format("v%s, b%d", buildTexts.versionNumber, platform->getBuildId()).substr(0, 49);
  } else {
    buildTexts.buildTextW = crt::widen(buildTexts.versionNumber) + u", bUNK";
    buildTexts.buildText.text = buildTexts.versionNumber + ", bUNK";
  }
  buildTexts.versionString.text = buildTexts.versionNumber;
  buildTexts.windowTitle = u"Zarn " + crt::widen(buildTexts.versionNumber);

  // Comes after the build texts, which it reports as the version. On failure the window and the
  // texture loader do not exist yet, so the platform is deleted directly instead of going through
  // shutdownGame.
  if (!installCrashReporter()) {
    delete platform;
    platform = nullptr;
    return 1;
  }
  logLine("INITSEQ GV/GO done");
  // Must be read before SoundSystem::configure, which is handed this flag.
  if (commandLine.find("-fmodliveupdate") != std::string::npos) musicProgress.soundLiveUpdate = true;
  // The network and the notice texts are set before startCoopTestSwitches, which may host or look
  // for a lobby straight away.
  netSession.network = platform->getNetwork();
  netSession.noticeText = [](std::string_view key) { return std::u16string(textByKey(key)); };
  netPumpWorld = &gamePumpWorld;
  startCoopTestSwitches(commandLine);
  // A co-op session that starts or ends drops the set-up lines of the last.
  netSession.sessionChanged = resetReceivedSetupLines;
  // The chunk service over HTTP, unless a test has put its own transport in.
  if (!chunkService.chunkTransport) chunkService.chunkTransport = makeHttpChunkTransport();
  // The loading screen goes on while the level waits for the service.
  serviceWaitStep = pumpLoadingScreen;
  runHooks.playthroughReportWriter = buildPlaythroughReport;
  bonusTimerDisplay = {};
  bossBanner = {};
  currencyHud = {};
  welcomePanel.clear();
  buildProjectileDirections(nullptr);
  loadTextureSizeTable("data/dims.bin");
  spineDraw::textureDims = &TextureSizeTable;
  spineDraw::installAtlasTextureHooks();
  logLine("INITSEQ SEH BT TD CD PW");

  // Both pairs start out equal. A window created at the first try replaces screenWidth and
  // screenHeight with its own size, while displayWidth and displayHeight keep the screen's.
  platform->getScreenSize(&screenState.screenWidth, &screenState.screenHeight);
  platform->getScreenSize(&screenState.displayWidth, &screenState.displayHeight);
  initNumericTables();
  loadAllSaves();
  // Laid out for the screen size here, and again once the window has been created.
  gameGlobals.layoutScreen();

  const DisplayMode mode = chosenDisplayMode();
  DisplayMode out;
  logLine("INITSEQ CV START");
  const bool created = platform->createWindow(mode, options.displayMode, out);
  logf("INITSEQ CV RESULT %d", created ? 1 : 0);
  if (created) {
    screenState.screenWidth = out.width;
    screenState.screenHeight = out.height;
  } else {
    // If the failed try was already in mode 1, there is nothing left to fall back to. Otherwise
    // the option itself is switched to 1, the fallback is flagged, and the second try is the last.
    if (options.displayMode == 1) d3dFailure();
    options.setDisplayMode(1);
    options.displayModeFallback = true;
    if (!platform->createWindow(mode, 1, out)) d3dFailure();
  }
  logLine("INITSEQ CV SUCCESS");
  gameGlobals.layoutScreen();

  // Needs the render context, so it cannot be made before the window.
  textureLoader = new TextureLoader(context());
  // From here on a fatal exit stops the loader's thread before static
  // destructors run.
  beforeFatalExit = stopTextureLoading;
  if (!platform->getInput()->scanDevices()) {
    platform->messageBox("Error getting input devices. :( :(", "Input error");
    fatalExit(kFatalErrorStatus);
  }
  cutscenePlayer.createQuad();
  if (platform->isSteamRunning()) logf("STEAMBUILD: %d", platform->getBuildId());
  logLine("INITSEQ fWin");

  ensureBulletStandIn();
  baseDirectionTable();
  initDataTables();
  loadLanguageAssets(options.language);
  std::shared_ptr<Texture> startImage;
  textureLoader->requestTexture(startImage, "img/Zarn_start.png", -1, false);
  std::shared_ptr<Texture> logo;
  loadTexture(logo, "img/UI/menu_d/menu_logo.png");
  startSplash =
      std::make_unique<StartSplash>(startImage, logo, screenState.screenWidth, screenState.screenHeight);
  screenFade.init(screenState.screenWidth, screenState.screenHeight);

  // Draws nothing, because the splash's own images are among the loads being waited for.
  // uploadFinished has to be called in the loop so that finished loads are taken up.
  while (textureLoader->loadingCount > 0) {
    textureLoader->uploadFinished();
    sleepMs(1);
  }
  swapFonts();
  if (auto* rc = context()) {
    rc->beginScene();
    rc->setRenderTarget(nullptr);
    clearTarget(false);
    // A failure of this first splash is fatal; the later loading loop ignores the result of draw.
    if (!startSplash->draw()) {
      logLine("ERROR: loadsplash draw failed.  exiting :(");
      fatalExit(kFatalErrorStatus);
    }
    rc->endScene();
    rc->present();
    ++frameRender.renderFrameCounter;
  }
  textureLoader->uploadFinished();
  platform->presentHook();

  logLine("INITSEQ PU SB");
  // This and createSceneTarget read the screen size, so they come after the window code.
  setupPhysicsHelpers();
  createSceneTarget();
  logLine("INITSEQ pre LOI");
  logLine("INITSEQ LO PUTEX");
  cutscenePlayer.init(screenState.screenWidth, screenState.screenHeight);
  // The settings are handed over before init. The clock is passed as a function, so the sound
  // system reads the current realClock at each call and not the value at start-up.
  SoundSystem::configure({.silent = win32::headless(),
                          .liveUpdate = musicProgress.soundLiveUpdate,
                          .dataFolder = std::filesystem::current_path(),
                          .realClockMs = [] { return gameClocks.realClock; }});
  SoundSystem::init();
  logLine("INITSEQ sound");
  menuContainer.setUp();
  ParticleBurstList::addDeathBurst();
  debugOverlay.init();
  logLine("INITSEQ MC");
  logLine("INITSEQ preFX");
  logLine("INITSEQ PD");
  buildWeaponHitboxTables();
  logLine("INITSEQ buff");
  logLine("INITSEQ BT init");
  logLine("INITSEQ postFX");
  roomGrid.reserve(1000);
  buildDropTables();
  buildMachineDropTables();
  // The volumes come from the options that loadAllSaves has applied.
  SoundSystem::setVolumes(options.musicVolume, options.soundVolume);
  buildChallengeNames();
  setDefaultToggleFlags();
  rebuildChunkCatalogue();
  postProcess.buildGrid(screenState.screenWidth, screenState.screenHeight);
  postProcess.createTargets(screenState.screenWidth, screenState.screenHeight);
  FullscreenQuad::create();
  TileArt::registerTileArt();
  menuInput = Controls();
  logLine("INITSEQ complete");
  if (platform->isSteamRunning()) logf("STEAMBUILD: %d", platform->getBuildId());
  initScreenModules();

  // Waits for the textures requested since the first wait. Pumping messages keeps the window
  // responsive, and the splash is redrawn each round. Without a context the loop still takes up
  // finished loads.
  while (textureLoader->loadingCount > 0) {
    platform->pumpMessages();
    if (auto* rc = context()) {
      rc->beginScene();
      rc->setRenderTarget(nullptr);
      rc->clear(3, 0, 0, 0, 0, 1.0f, 0);
      startSplash->draw();
      screenFade.draw(0, false);
      rc->endScene();
      rc->present();
      ++frameRender.renderFrameCounter;
    }
    textureLoader->uploadFinished();
    sleepMs(1);
  }
  logf("TIME TO LOAD: %u\n", static_cast<std::uint32_t>(FrameClock::nowMs()) - startInstant);

  platform->pumpMessages();
  // A record that cannot be opened is only reported: the game runs on and the exit code stays as
  // it is.
  if (!openMenuRecord(game.menuRecord))
    std::cerr << "--menu-record: cannot write " << game.menuRecord << '\n';
  int code = 0;
  int lastFrame = 0;
  // Given to the main loop, which passes it a frame number. It notes the last frame seen for the
  // check further down, and goes through the whole list, since several paths may ask for the same
  // frame. A failed write sets the exit code but does not stop the game.
  const auto writeFrames = [&](int frame) {
    lastFrame = frame;
    for (const auto& [at, path] : game.screenshotsAt) {
      if (at != frame) continue;
      // This text stands when there is no context, because the test below then skips
      // writeLastFrame, which could have replaced it.
      std::string why = "no render context";
      // The cast is unchecked: it relies on the platform's context being the DX9 one.
      auto* rc = static_cast<RenderContext_DX9*>(context());
      if (!rc || !rc->writeLastFrame(path, &why)) {
        std::cerr << "--screenshot-at: cannot write " << path << ": " << why << '\n';
        code = 1;
      }
    }
  };
  // A quit during loading skips the loop, so lastFrame stays 0 and any picture wanted from frame 1
  // on is reported as not written.
  if (!platform->quitRequested()) runMainLoop(game.frames, writeFrames);
  // A run that ended before a frame it was to keep (a quit or termination
  // request, a frame past --frames) says so: whoever asked for the picture
  // would otherwise find no file after a clean exit.
  for (const auto& [at, path] : game.screenshotsAt) {
    // Frames up to the last one were dealt with by writeFrames. If the loop ended after frame 100,
    // an entry for 120 is reported and one for 100 is passed over.
    if (at <= lastFrame) continue;
    std::cerr << "--screenshot-at: the game ended after frame " << lastFrame << ", before frame " << at
              << ": " << path << " was not written\n";
    code = 1;
  }
  closeMenuRecord();
  // Has to happen before shutdownGame, which deletes the platform and with it the render context
  // that holds the last frame.
  if (!game.screenshot.empty()) {
    std::string why = "no render context";
    auto* rc = static_cast<RenderContext_DX9*>(context());
    if (!rc || !rc->writeLastFrame(game.screenshot, &why)) {
      std::cerr << "--screenshot: cannot write " << game.screenshot << ": " << why << '\n';
      code = 1;
    }
  }
  shutdownGame();
  startImage.reset();
  return code;
}

// Passes no options, so runGame uses its default GameOptions.
int WinMain(const std::string& commandLine) { return runGame(commandLine); }
