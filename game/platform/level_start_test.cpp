#include "game/platform/level_start.h"

#include "game/core/stage_records.h"

#include "game/core/editor_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/loop_state.h"
#include "game/core/options.h"
#include "game/core/stage_records.h"
#include "game/core/text_tables.h"
#include "game/enemies/chest.h"
#include "game/enemies/enemy_services.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/world_update.h"
#include "game/hud/boss_intro.h"
#include "game/hud/hud_services.h"
#include "game/hud/level_timer.h"
#include "game/level/chunk_catalogue.h"
#include "game/level/chunk_choice.h"
#include "game/level/level_marks.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/level_passes.h"
#include "game/menus/menu_container.h"
#include "game/menus/menu_element.h"
#include "game/menus/test_support.h"
#include "game/net/chunk_service.h"
#include "game/net/chunk_service_restore.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/net/network_steam.h"
#include "game/objects/object_services.h"
#include "game/platform/deferred_actions.h"
#include "game/platform/game_main.h"
#include "game/platform/menu_step.h"
#include "game/platform/test_support.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/post_process.h"
#include "game/render/start_splash.h"
#include "game/render/texture.h"
#include "game/run/machine_run_values.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/saves/saves.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/store/store.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {

// Leaves no font set behind: a pending set holds the menu step back.
void dropFonts() {
  fontSlots.activeFonts = {};
  fontSlots.pendingFonts = {};
  levelStartState.fontsPending = levelStartState.textsReloaded = false;
}

int slotSize(int slot) {
  return static_cast<int>(fontSlots.pendingFonts[static_cast<std::size_t>(slot)].plain->size);
}

TEST(FontSet, SizesFollowTheScreenHeight) {
  buildFontSet(720 * 16 / 1080, 0);
  EXPECT_EQ(slotSize(0), 11);
  EXPECT_EQ(slotSize(1), 8);
  EXPECT_EQ(slotSize(2), 14);
  EXPECT_EQ(slotSize(5), 17);
  EXPECT_TRUE(levelStartState.fontsPending);

  buildFontSet(16, 0);  // 1080 pixels: 18 becomes 17
  EXPECT_EQ(slotSize(0), 17);
  EXPECT_EQ(slotSize(4), 85);
  EXPECT_EQ(fontSlots.pendingFonts[4].outlined->layer().outline, 4);
  EXPECT_EQ(fontSlots.pendingFonts[11].plain->file, "Mont-Regular");

  buildFontSet(16, 6);  // Russian: base 13, m 14
  EXPECT_EQ(slotSize(0), 14);
  dropFonts();
}

TEST(FontSet, SwapMovesThePendingSet) {
  buildFontSet(10, 0);
  swapFonts();
  EXPECT_FALSE(levelStartState.fontsPending);
  EXPECT_EQ(fontSlots.activeFonts[0].plain->size, 11);
  EXPECT_EQ(fontSlots.pendingFonts[0].plain, nullptr);
  dropFonts();
}

// The loading screen's runners are the first two players that have a
// drawable, in the order of the player list; a player without one is passed.
TEST(LoadingRunners, AreTheFirstTwoPlayersWithADrawable) {
  sPlayer bare, first, second, third;  // outlive the list that shows them
  platform_testing::Restore kept(worldLists.firstPlayer, currentLevel.levelNumber);
  // The list's own players wait aside; the cases' players are only shown.
  OwnedList<sPlayer> earlier = std::move(worldLists.players);
  const platform_testing::AtScopeEnd shownOnly([&] {
    worldLists.players.letGo();
    worldLists.players = std::move(earlier);
  });
  currentLevel.levelNumber = 1;
  for (sPlayer* p : {&first, &second, &third}) p->drawable = std::make_unique<spineDraw::GameDrawable>();
  struct Case {
    const char* name;
    std::vector<sPlayer*> players;
    const sPlayer *a, *b;
  };
  const Case cases[] = {
      {"none", {}, nullptr, nullptr},
      {"one without a drawable", {&bare}, nullptr, nullptr},
      {"one", {&first}, &first, nullptr},
      {"the bare one passed", {&bare, &first, &second}, &first, &second},
      {"only two", {&first, &second, &third}, &first, &second},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    worldLists.players.letGo();
    for (sPlayer* p : c.players) worldLists.players.push_back(std::unique_ptr<sPlayer>(p));
    worldLists.firstPlayer = c.players.empty() ? nullptr : c.players.front();
    const LoadingStart start = loadingStartFromPlayers();
    EXPECT_EQ(start.runnerA, c.a ? c.a->drawable.get() : nullptr);
    EXPECT_EQ(start.runnerB, c.b ? c.b->drawable.get() : nullptr);
  }
}

TEST(LevelWorld, RemovingItEndsTheLevelTransitionAndHidesTheCoopNotice) {
  zarn::testing::LevelClearRestore levelClear;
  currentLevel.levelTransition = true;
  coopWaitNotice.active = true;
  clearLevelWorld(0);
  EXPECT_FALSE(currentLevel.levelTransition);
  EXPECT_FALSE(coopWaitNotice.active);
}

// A bar dismissed in one fight must not hide the bar of the next level's.
TEST(LevelWorld, RemovingItTakesTheBossBarAndItsExit) {
  zarn::testing::LevelClearRestore levelClear;
  PlayerHud& hud = worldLists.hud;
  const float maxima[] = {100};
  hud.layoutBossBar(1, maxima);
  hud.dismissBossBar();
  hud.bossBar.angle = 3;
  clearLevelWorld(0);
  EXPECT_FALSE(hud.bossBar.active);
  EXPECT_FALSE(hud.bossBar.exiting);
  EXPECT_TRUE(hud.bossBar.entries.empty());
  EXPECT_FLOAT_EQ(hud.bossBar.angle, 0);
  hud.layoutBossBar(1, maxima);  // the next fight's world update
  EXPECT_TRUE(hud.bossBar.active);
  EXPECT_EQ(hud.bossBar.entries.size(), 1u);
  hud.bossBar.clear(true);
  BossHealthBar::releaseTextures();
}

// Between levels the effects nothing asked for go: a host or a single player
// frees them when it loads the next level, a client (which builds its host's
// layout) at the clear of the old one.
TEST(LevelWorld, EffectsNothingRequestedGoOnceBetweenLevels) {
  struct Case {
    const char* name;
    bool client, load;  // load: the level load, else the world clear
    bool freed;
  };
  const Case cases[] = {
      {"host load", false, true, true},
      {"client load", true, true, false},
      {"host clear", false, false, false},
      {"client clear", true, false, true},
  };
  // Every twenty-first load in the hub refreshes all effects: the loads of
  // earlier tests must not bring this one's load to it.
  const platform_testing::Restore refreshes(runLoadState.fxRefreshCalls);
  // What the loads and clears set, as the test found it.
  zarn::testing::LevelClearRestore levelClear;
  zarn::testing::LevelStateRestore levelState;
  zarn::testing::CameraRestore camera;
  const platform_testing::Restore<double, int> clock{gameClocks.gameClock, netSession.role};
  runLoadState.fxRefreshCalls = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from no effects and leaves none, however it ends.
    const platform_testing::AtScopeEnd unload([] {
      fxRegistry.keep[22] = false;
      fxRegistry.requested.fill(false);
      fxRegistry.unloadAll();
    });
    fxRegistry.prototypes[21] = std::make_unique<spineDraw::GameDrawable>();
    fxRegistry.prototypes[22] = std::make_unique<spineDraw::GameDrawable>();
    fxRegistry.requested[21] = true;  // asked for by the old level
    fxRegistry.keep[22] = true;
    netSession.role = c.client ? 2 : 0;
    if (c.load)
      levelDesigner.loadLevel();
    else
      clearLevelWorld(0);
    netSession.role = 0;
    EXPECT_EQ(fxRegistry.prototypes[21] == nullptr, c.freed);
    EXPECT_EQ(fxRegistry.requested[21], !c.freed);
    EXPECT_NE(fxRegistry.prototypes[22], nullptr);  // kept for good
  }
}

// The effects guard of the frame tests puts the sheets back by their keys:
// the frames of a sheet found before stay where they were, so that a
// drawable made earlier (the start-up's death burst) still reads them.
TEST(EffectsGuard, SheetsFoundStayWhereTheyWereAndSheetsReadInTheTestGo) {
  const zarn::testing::FxRegistryRestore outer;  // takes the sheets found below
  spriteSheets.spriteMap["guard-kept"]["idle"] = {SpriteFrame{}, SpriteFrame{}};
  spriteSheets.spriteMap["guard-dropped"]["idle"] = {SpriteFrame{}};
  spriteSheets.stateInfoMap["guard-kept"]["idle"] = {1, 20, true};
  const std::vector<SpriteFrame>* frames = &spriteSheets.spriteMap["guard-kept"]["idle"];
  const SpriteFrame* first = frames->data();
  {
    const zarn::testing::FxRegistryRestore inner;
    spriteSheets.spriteMap["guard-read"]["run"] = {SpriteFrame{}};
    spriteSheets.stateInfoMap["guard-read"]["run"] = {0, 20, false};
    spriteSheets.spriteMap.erase("guard-dropped");
  }
  EXPECT_FALSE(spriteSheets.spriteMap.contains("guard-read"));
  EXPECT_FALSE(spriteSheets.stateInfoMap.contains("guard-read"));
  EXPECT_EQ(spriteSheets.spriteMap["guard-dropped"]["idle"].size(),
            1u);  // a sheet the test dropped comes back
  ASSERT_TRUE(spriteSheets.spriteMap.contains("guard-kept"));
  EXPECT_EQ(&spriteSheets.spriteMap["guard-kept"]["idle"], frames);
  EXPECT_EQ(spriteSheets.spriteMap["guard-kept"]["idle"].data(), first);
  EXPECT_TRUE(spriteSheets.stateInfoMap["guard-kept"]["idle"].loop);
}

TEST(EditorTheme, WordsMapToThemes) {
  EXPECT_EQ(themeFromEditorWord("VADUDIVI"), 5);
  EXPECT_EQ(themeFromEditorWord("ZEZEZIDUZ"), 10);
  EXPECT_EQ(themeFromEditorWord("VAZAZIDOR"), 11);
  EXPECT_EQ(themeFromEditorWord("ROVAROREV"), 7);
  EXPECT_EQ(themeFromEditorWord("REVURAZA"), 6);
  EXPECT_EQ(themeFromEditorWord("FLAMELAB"), 1);
}

TEST(ScreenLayout, RegionsAt1280x800) {
  const zarn::testing::ScreenRestore screen;
  screenState.screenWidth = 1280, screenState.screenHeight = 800;
  gameGlobals.layoutScreen();
  const auto& r = gameGlobals.regions[1];
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 560);
  EXPECT_EQ(r.width, 512);
  EXPECT_EQ(r.height, 160);
  EXPECT_EQ(gameGlobals.viewport.width, 1280);
  EXPECT_EQ(gameGlobals.regions[0].height, 800);
}
}  // namespace

namespace {
using zarn::testing::GameFolder;
using zarn::testing::LogCapture;

// Writes the five text table files of a language load into the working folder.
void writeTextTables(const std::filesystem::path& game) {
  std::filesystem::create_directories(game / "data");
  const auto write = [&](const char* name, const std::string& text) {
    std::ofstream(game / "data" / name, std::ios::binary) << text;
  };
  write("c.bin", "key|en|||de||\nITEM_400|Spare Coil|Jumps go higher.|Old.|Bobine|Springt hoeher.|Alt.\n");
  write("txt.bin", "key|en|de\nHELLO|Hello|Hallo\nBYE|Bye|Tschuess\nkbsjump|Jump|Springen\n");
  write("dia.bin", "key|en|de\nTALK|Talk|Reden\n");
  write("tip.bin", "tips\n");
  write("sku.bin", "key|en\n");
}

TEST(LanguageLoad, FillsThePendingFontsAndTextsAndTheSwapShowsThem) {
  GameFolder game;
  const platform_testing::AtScopeEnd cleanUp([&] { menuContainer = {}; });
  const platform_testing::Restore<PickupDisplay, decltype(itemTables.itemTextTable)> notice{
      pickupDisplay, itemTables.itemTextTable};
  const platform_testing::Restore keptPrompts{bindingPrompts};
  writeTextTables(game.game());
  // An item's notice on screen in the first language.
  loadItemTextsPrimary(0);
  pickupDisplay.show(400, false, 0, nullptr);
  ASSERT_EQ(pickupDisplay.title, u"Spare Coil");
  const zarn::testing::ScreenRestore screen;
  screenState.screenHeight = 1080;
  menuContainer = {};

  loadLanguageAssets(1);
  EXPECT_TRUE(levelStartState.textsReloaded);
  EXPECT_TRUE(levelStartState.fontsPending);
  EXPECT_EQ(fontSlots.pendingFonts[0].plain->layer().language, 1);
  EXPECT_EQ(options.languageNames, (std::vector<std::u16string>{u"en", u"de"}));
  // The new texts show only once the fonts are swapped in.
  EXPECT_NE(textByKey("HELLO"), u"Hallo");
  EXPECT_EQ(pickupDisplay.title, u"Spare Coil");

  menuContainer.currentPage = 12;
  menu_testing::placePageMark();
  // The intro's subtitles, emptied here: a language load rebuilds them.
  const platform_testing::Restore<decltype(cutscenePlayer.subtitles)> subtitles{cutscenePlayer.subtitles};
  cutscenePlayer.subtitles[1].clear();
  saveRecords.statistics[14].name.clear();
  enemyNameTable.enemyDisplayNames[148].clear();
  swapFonts();
  EXPECT_FALSE(cutscenePlayer.subtitles[1].empty());
  EXPECT_EQ(saveRecords.statistics[14].name, u"???");        // the statistics are renamed
  EXPECT_EQ(enemyNameTable.enemyDisplayNames[148], u"NOP");  // so are the enemies
  EXPECT_EQ(textByKey("HELLO"), u"Hallo");
  EXPECT_EQ(textByKey("TALK"), u"Reden");
  EXPECT_EQ(pickupDisplay.title, u"Bobine");  // the shown notice speaks the new language
  EXPECT_EQ(pickupDisplay.description, u"Springt hoeher.");
  // The key binding prompt names the action in the new language.
  EXPECT_NE(KeybindElement::promptText(5).find(u"Springen"), std::u16string::npos);
  EXPECT_FALSE(levelStartState.textsReloaded);
  // The options page is built again in the new language.
  EXPECT_FALSE(menu_testing::pageMarkStands());
  EXPECT_EQ(menuContainer.currentPage, 12);
  EXPECT_FALSE(menuContainer.elements.empty());

  // A swap of fonts alone (no language load) refreshes no text.
  buildFontSet(16, 1);
  menu_testing::placePageMark();
  saveRecords.statistics[14].name.clear();
  enemyNameTable.enemyDisplayNames[148].clear();
  itemTables.itemTextTable[400].name = u"Spule";
  bindingPrompts.bindingNames[5] = u"as it was";
  cutscenePlayer.subtitles[1].clear();
  swapFonts();
  EXPECT_EQ(saveRecords.statistics[14].name, u"");
  EXPECT_EQ(enemyNameTable.enemyDisplayNames[148], u"");
  EXPECT_EQ(pickupDisplay.title, u"Bobine");
  EXPECT_NE(KeybindElement::promptText(5).find(u"as it was"), std::u16string::npos);
  EXPECT_TRUE(menu_testing::pageMarkStands());
  EXPECT_TRUE(cutscenePlayer.subtitles[1].empty());
  dropFonts();
}

// The bosses' tab is the first language's alone: a change of language
// brings the data bank back to a category every language offers.
TEST(LanguageLoad, TheDataBankOpensOnItsFirstCategoryInTheNewLanguage) {
  GameFolder game;
  const platform_testing::Restore<Options, TextTable> kept{options, textTable};
  const platform_testing::AtScopeEnd cleanUp([&] {
    menuContainer = {};
    dropFonts();
  });
  writeTextTables(game.game());
  std::ofstream(game.game() / "data" / "txt.bin", std::ios::binary)
      << "key|en|de\nmsaugs|Augments|Augmente\nmsbosses|Bosses|Bosse\n";
  const zarn::testing::ScreenRestore screen;
  screenState.screenWidth = 1920;
  screenState.screenHeight = 1080;
  menuContainer = {};
  menuContainer.screenWidth = 1920;
  menuContainer.screenHeight = 1080;
  options.language = 0;
  menuContainer.dataBankCategory = 7;

  loadLanguageAssets(1);
  swapFonts();
  options.language = 1;
  menuContainer.openPage(103, false, true);
  std::u16string title;
  int foeCells = 0;
  for (const auto& e : menuContainer.elements) {
    if (dynamic_cast<const MenuTitle*>(e.get()) && e->label) title = e->label->display;
    foeCells += e->kind == 46;
  }
  EXPECT_EQ(title, u"Augmente");
  EXPECT_EQ(foeCells, 0) << "the bosses' cells are not on the page";
}

TEST(FontSet, CjkAndLatinLanguagesShareTheSizesAndKeepTheirLanguage) {
  for (const int language : {7, 0}) {
    SCOPED_TRACE(language);
    buildFontSet(16, language);
    EXPECT_EQ(slotSize(0), 17);
    EXPECT_EQ(slotSize(3), 59);
    EXPECT_EQ(slotSize(4), 85);
    for (const auto& slot : fontSlots.pendingFonts) {
      EXPECT_EQ(slot.plain->layer().language, language);
      EXPECT_EQ(slot.outlined->layer().language, language);
      EXPECT_EQ(slot.plain->layer().outline, 0);
    }
  }
  // The second change before a swap replaces the first one's fonts.
  swapFonts();
  for (const auto& slot : fontSlots.activeFonts) EXPECT_EQ(slot.plain->layer().language, 0);
  dropFonts();
}

TEST(DeviceReset, ReleasesAndRebuildsTheFontsAndScreenTargets) {
  GameFolder game;
  const zarn::testing::ScreenRestore screen;
  const platform_testing::AtScopeEnd cleanUp([&] {
    postProcess.releaseTargets();
    frameRender.sceneTarget.reset();
    frameRender.sceneTexture.reset();
    dropFonts();
  });
  game.testPlatform().useContext();
  screenState.screenWidth = 640, screenState.screenHeight = 360;
  buildFontSet(10, 0);
  createSceneTarget();
  // The cutscene's video planes as a playing cutscene holds them: the loss
  // lets them go.
  const platform_testing::Restore<bool, std::uint32_t, std::uint32_t> planes{
      cutscenePlayer.texturesReady, cutscenePlayer.textureWidth, cutscenePlayer.textureHeight};
  cutscenePlayer.texturesReady = true;
  cutscenePlayer.textureWidth = 64, cutscenePlayer.textureHeight = 32;

  releaseDeviceResources();
  EXPECT_FALSE(cutscenePlayer.texturesReady);
  EXPECT_EQ(cutscenePlayer.textureWidth, 0u);
  EXPECT_EQ(frameRender.sceneTarget, nullptr);
  EXPECT_EQ(frameRender.sceneTexture, nullptr);
  for (const auto& t : postProcess.targets) EXPECT_EQ(t, nullptr);

  restoreDeviceResources();
  ASSERT_NE(frameRender.sceneTarget, nullptr);
  auto sizeOf = [](RenderTarget& t) {
    int w = 0, h = 0;
    t.getTexture()->getSize(w, h);
    return std::pair{w, h};
  };
  EXPECT_EQ(sizeOf(*frameRender.sceneTarget), std::pair(640, 360));
  for (const auto& t : postProcess.targets) {
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(sizeOf(*t), std::pair(640, 360));
    EXPECT_EQ(static_cast<Texture_DX9&>(*t->getTexture()).format(), kFormatA8R8G8B8);
  }
  EXPECT_NE(fontSlots.pendingFonts[0].plain, nullptr);  // pending fonts survive a reset before their swap
}

class LevelStart : public ::testing::Test {
 protected:
  void SetUp() override {
    currentLevel.levelNumber = 0;
    currentLevel.themeNumber = 17;
    playMode.gameMode = 0;
    runCourse.levelRestartRequested = runCourse.bonusLevelRequested = menuFlags.stage14Restart =
        levelLoadMarks.tutorialLoaded = false;
    setSkullsFromMask(0);
    menuContainer = {};
    netSession.outgoingLines.clear();
    runSave.saveCounter = 0;
  }
  // What the level made goes here; the guards below put back the state it
  // changed after this.
  void TearDown() override {
    clearLevelWorld(0);  // the rooms of the last level a test started
    menuContainer = {};
    levelObjectLists = {};
    zarn::testing::deleteFrontEffects();
    netSession.outgoingLines.clear();
  }
  LogCapture log;
  // The level a test starts sets the run's level, theme and level kind;
  // the next test (of any suite) finds them as they were, with the mode,
  // the hub's flags, the deferred actions, the skulls, the movement
  // achievement's chance and what the level clear sets.
  platform_testing::Restore<int, int, int> level_{currentLevel.levelNumber, currentLevel.themeNumber,
                                                  levelValues.levelKind};
  platform_testing::Restore<int, bool, bool, bool, bool, bool, int, int,
                            decltype(saveRecords.deferredActions), decltype(runMarks.skulls), bool>
      run_{playMode.gameMode,
           menuFlags.hubMusic,
           menuFlags.stage14Restart,
           levelLoadMarks.tutorialLoaded,
           runCourse.levelRestartRequested,
           runCourse.bonusLevelRequested,
           runRules.hubValue,
           runSave.saveCounter,
           saveRecords.deferredActions,
           runMarks.skulls,
           runState.movementFlag};
  zarn::testing::LevelClearRestore levelClear_;
  // A continued run's level starts through a transition, whose time stays
  // behind: ahead of the next test's clock, it would hold that test's level.
  platform_testing::Restore<double, double, bool> clock_{
      gameClocks.gameClock, loopRequests.levelTransitionTime, gameGlobals.teleportInPending};
  // The challenge checks' states, which a hub the level start builds shows on
  // its machines, go back as the test found them.
  platform_testing::Restore<int, int, int> challenges_{
      loopRequests.challengeCheckState, loopRequests.dailyEntryState, loopRequests.weeklyEntryState};
  zarn::testing::CameraRestore camera_;  // a level start places the camera
};

TEST_F(LevelStart, TheFirstLevelOfARunIsAnnouncedAndItsChallengeSent) {
  // No stage yet: the level's stage choice sets the run's stage number.
  const platform_testing::Restore<std::int32_t> stage{runCourse.runStageNumber};
  runCourse.runStageNumber = -1;
  // A banner that ended long ago, for no stage: the level's start shows it.
  const platform_testing::Restore<float, std::int32_t> banner{bossBanner.startTime, bossBanner.stage};
  bossBanner.startTime = -1e9f, bossBanner.stage = -1;
  players.push_back(std::unique_ptr<sPlayer>(new sPlayer));
  players.back()->secondVisible = true;
  startLevel();
  players.clear();
  EXPECT_EQ(currentLevel.levelNumber, 1);
  EXPECT_EQ(menuContainer.currentPage, 0);
  EXPECT_EQ(bonusTimerDisplay.remaining, -5000.0);
  EXPECT_EQ(runCourse.runStageNumber, currentLevel.themeNumber);
  EXPECT_GT(bossBanner.startTime, -1e9f);
  EXPECT_NE(bossBanner.stage, -1);
  EXPECT_TRUE(levelStartState.playersPlaced);
  EXPECT_NE(levelChallenge.kind, 0);  // a challenge was drawn for the level
  ASSERT_EQ(netSession.outgoingLines.size(), 1u);
  EXPECT_EQ(netSession.outgoingLines[0],
            crt::format("chrs %d %d %d", levelChallenge.kind, levelChallenge.subKind, levelChallenge.param));
  const auto lines = log.lines();
  // The level was built once, and no other with it.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "LOADLEVEL: 1"), 1);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("LOADLEVEL: "); }),
            1);
  const auto at = [&](const std::string& m) {
    return std::find(lines.begin(), lines.end(), m) - lines.begin();
  };
  const auto announced = at("NEWGAMESTART: 1 players, is local game");
  ASSERT_LT(announced, static_cast<std::ptrdiff_t>(lines.size()));
  EXPECT_LT(announced, at("setting level bonuses"));
  EXPECT_LT(at("setting level bonuses"), at("setting td/tunes"));
  EXPECT_LT(at("setting td/tunes"), static_cast<std::ptrdiff_t>(lines.size()));
}

// The debug page's "Force Level #" row, stepped and confirmed, is the level
// a new game starts at; left at 1, a new game starts at level 1.
TEST_F(LevelStart, ANewGameStartsAtTheLevelTheDebugPageForces) {
  const platform_testing::Restore<Options> keptOptions{options};
  for (const auto& [steps, level] : {std::pair{0, 1}, std::pair{3, 4}}) {
    SCOPED_TRACE(steps);
    options = {};
    menuContainer = {};
    menuContainer.openPage(156, false, false);
    MenuElement* row = nullptr;
    for (const auto& e : menuContainer.elements)
      if (e->kind == kMenuKindDualRow && e->value == 62) row = e.get();
    ASSERT_NE(row, nullptr);
    menuContainer.selectedElement = row;
    row->setSelected(true, true);
    menuContainer.activate(row);  // edit the row
    for (int i = 0; i < steps; ++i) ASSERT_TRUE(menuContainer.navigate(1));
    menuContainer.activate(row);  // and confirm it
    menuContainer = {};

    currentLevel.levelNumber = 0;
    log.clear();
    players.push_back(std::unique_ptr<sPlayer>(new sPlayer));
    players.back()->secondVisible = true;
    startLevel();
    players.clear();
    EXPECT_EQ(currentLevel.levelNumber, level);
    EXPECT_TRUE(log.contains("LOADLEVEL: " + std::to_string(level)));
    clearLevelWorld(0);
  }
}

// A local run of retries shows on the loading screen of its level how many
// retries it has; other runs show no count.
TEST_F(LevelStart, ARunOfRetriesShowsItsCountOnTheLoadingScreen) {
  const platform_testing::Restore<int, bool, int, std::u16string> screen{
      runState.retryCount, loadingScreen.showCounter, loadingScreen.count, loadingScreen.counterText};
  struct Case {
    const char* name;
    int mode;
    std::u16string counter;
  };
  const Case cases[] = {{"a run of retries", kGameModeCasual, u"x2"},
                        {"a standard run", kGameModeStandard, u""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    players.push_back(std::unique_ptr<sPlayer>(new sPlayer));
    players.back()->secondVisible = true;
    currentLevel.levelNumber = 0;
    playMode.gameMode = c.mode;
    runState.retryCount = 2;
    loadingScreen.counterText = u"stale";
    startLevel();
    players.clear();
    EXPECT_EQ(loadingScreen.counterText, c.counter);
    clearLevelWorld(0);
  }
}

// The loading-fade option, once applied, takes the fades off the loading
// screen every level start begins: the screen finishes as soon as it has
// been drawn.
TEST_F(LevelStart, TheAppliedLoadingFadeOptionTakesTheFadesOffTheLevelsLoadingScreen) {
  const platform_testing::Restore<Options, double, double, bool> kept{
      options, loadingScreen.fadeInTime, loadingScreen.fadeOutTime, loadingScreen.finishing};
  for (const int fast : {1, 0}) {
    SCOPED_TRACE(fast);
    options.applied[36] = fast;
    options.publish();
    players.push_back(std::unique_ptr<sPlayer>(new sPlayer));
    players.back()->secondVisible = true;
    currentLevel.levelNumber = 0;
    loadingScreen.finishing = true;  // the last loading screen is over
    startLevel();
    players.clear();
    EXPECT_EQ(loadingScreen.fadeInTime, fast ? 0 : 500);
    EXPECT_EQ(loadingScreen.fadeOutTime, fast ? 0 : 500);
    clearLevelWorld(0);
  }
}

// The roads from a lost run or test into a new level that leave the player
// down (a test's replay, a run's first level after the main menu, whose
// character rebuild only restores health; a run resumed with no health
// left) start it with the player standing: a level with no one standing in
// it ends as it starts.
TEST_F(LevelStart, ALevelStartedWithNoOneStandingStandsItsPlayersUp) {
  const struct {
    const char* road;
    int levelBefore;
    bool knockedOut;
  } cases[] = {{"a test's replay", 2, true}, {"a run's first level", 0, true}, {"no health left", 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    players.push_back(std::unique_ptr<sPlayer>(new sPlayer));
    const platform_testing::AtScopeEnd noPlayers([] { players.clear(); });
    sPlayer& p = *players.back();
    p.secondVisible = true;
    p.hp = 0;
    if (c.knockedOut) p.knockOut();
    currentLevel.levelNumber = c.levelBefore;
    startLevel();
    EXPECT_TRUE(p.isAlive());
    EXPECT_EQ(p.hp, p.maxHp);
  }
}

TEST_F(LevelStart, TheHostsNewRunSendsItsRunStateAfterTheSkeletonAndOthersSendNone) {
  platform_testing::Restore kept(netSession.role, netSession.syncPhase, netSession.skeletonSendAllowed,
                                 netSession.lastSkeleton, netSession.outgoingLinesB,
                                 netSession.outgoingReliable, runCourse.runSeed);
  const platform_testing::AtScopeEnd unbind(unbindNetWorld);
  bindNetWorld();
  const auto words = [] {
    std::vector<std::string> out;
    for (const std::string& line : netSession.outgoingReliable) out.push_back(line.substr(0, line.find(' ')));
    return out;
  };
  for (int role : {0, 2, 1}) {
    SCOPED_TRACE(role);
    netSession.role = role;
    netSession.outgoingReliable.clear();
    netSession.outgoingLinesB.clear();
    currentLevel.levelNumber = 0;
    runCourse.runSeed = 777;
    startLevel();
    if (role != 1) {
      EXPECT_TRUE(words().empty());
      continue;
    }
    EXPECT_FALSE(netSession.outgoingLinesB.empty()) << "the skeleton went first";
    // The new level's slot machine schedule follows the run's state: one
    // "gslot", then as many "gslotb" as it takes.
    std::vector<std::string> sent = words();
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 4),
              (std::vector<std::string>{"gseri", "gf1seri", "gf2seri", "gslot"}));
    for (std::size_t i = 4; i < sent.size(); ++i) EXPECT_EQ(sent[i], "gslotb") << i;
    ASSERT_FALSE(netSession.outgoingReliable.empty());
    std::istringstream gseri(netSession.outgoingReliable[0]);
    std::string word, counterA, counterB, seed;
    gseri >> word >> counterA >> counterB >> seed;
    EXPECT_EQ(seed, "777");
  }
}

TEST_F(LevelStart, TheSameSeedAndLevelDrawTheSameChallenge) {
  const platform_testing::AtScopeEnd cleanUp([&] { runCourse.runSeed = 0; });
  runCourse.runSeed = 1234;
  currentLevel.levelNumber = 2;
  startLevel();
  const std::string first = netSession.outgoingLines.at(0);
  currentLevel.levelNumber = 2;
  netSession.outgoingLines.clear();
  startLevel();
  EXPECT_EQ(netSession.outgoingLines.at(0), first);
}

TEST_F(LevelStart, ARestartKeepsTheLevelAndSkipsTheAnnouncement) {
  currentLevel.levelNumber = 1;
  runCourse.levelRestartRequested = true;
  setSkullsFromMask(1u << 7);
  startLevel();
  EXPECT_EQ(currentLevel.levelNumber, 1);
  EXPECT_FALSE(runCourse.levelRestartRequested);
  EXPECT_EQ(bonusTimerDisplay.remaining, levelLoad.bonusTime);
  EXPECT_EQ(bonusTimerDisplay.kind, 1);
  EXPECT_FALSE(bonusTimerDisplay.decided);
  EXPECT_EQ(bonusTimerDisplay.blinkTimer, 250.0f);
  EXPECT_FALSE(log.contains("NEWGAMESTART: 1 players, is local game"));
  EXPECT_TRUE(log.contains("setting td/tunes"));
}

// Under the toxin skull the clock runs on the time the load computed for the
// level; without it no clock runs, though every level has such a time.
TEST_F(LevelStart, TheToxinClockRunsOnTheLevelsTimeOnlyUnderItsSkull) {
  const platform_testing::AtScopeEnd cleanUp([&] { bonusTimerDisplay = {}; });
  struct Case {
    std::uint64_t skulls;
    bool toxin;
  };
  for (const Case c : {Case{1u << 7, true}, Case{0, false}, Case{(1u << 6) | (1u << 8), false}}) {
    SCOPED_TRACE(c.skulls);
    currentLevel.levelNumber = 1;
    setSkullsFromMask(c.skulls);
    bonusTimerDisplay = {};
    bonusTimerDisplay.remaining = 123;
    startLevel();
    ASSERT_GT(levelLoad.bonusTime, 0.0);
    if (c.toxin) {
      EXPECT_EQ(bonusTimerDisplay.remaining, levelLoad.bonusTime);
      EXPECT_EQ(bonusTimerDisplay.kind, BonusTimerDisplay::kToxin);
      EXPECT_FALSE(bonusTimerDisplay.decided);
    } else {
      EXPECT_EQ(bonusTimerDisplay.remaining, -5000.0);
      EXPECT_EQ(bonusTimerDisplay.kind, BonusTimerDisplay::kNone);
    }
  }
}

TEST_F(LevelStart, AResumedLevelStartsWithoutAClock) {
  currentLevel.levelNumber = 3;
  runCourse.bonusLevelRequested = true;
  startLevel();
  EXPECT_EQ(currentLevel.levelNumber, 4);
  EXPECT_EQ(bonusTimerDisplay.remaining, -3000.0);
  EXPECT_EQ(bonusTimerDisplay.kind, 3);
  EXPECT_TRUE(bonusTimerDisplay.decided);  // a clock of kind 3 is decided from the start
  EXPECT_EQ(bonusTimerDisplay.blinkTimer, 250.0f);
}

TEST_F(LevelStart, EachLevelPlayedAddsItsStageToTheHistoryThatARunSaveRestoresItsLevelFrom) {
  // A new run starts the history again with its hub.
  const platform_testing::AtScopeEnd cleanUp([&] { runStages.stageHistory.clear(); });
  runStages.stageHistory = {99};
  runStages.stageRecords[0] = {};
  playMode.gameMode = 5;
  directStartFlag = true;
  currentLevel.levelNumber = -1;
  startLevel();
  directStartFlag = false;
  ASSERT_EQ(currentLevel.levelNumber, 0);
  EXPECT_EQ(runStages.stageHistory, std::vector<std::int32_t>{14});  // the reader keeps only stages 1 to 21

  playMode.gameMode = 0;
  std::vector<std::int32_t> expected = runStages.stageHistory;
  for (int level = 1; level <= 2; ++level) {
    startLevel();
    ASSERT_EQ(currentLevel.levelNumber, level);
    expected.push_back(currentStageId());
  }
  EXPECT_EQ(runStages.stageHistory, expected);
  // Level 2 was saved before its stage was chosen, with levels 0 and 1: a
  // resumed run restores level 1 and starts level 2 again.
  EXPECT_EQ(runSave.record.stageHistory, (std::vector<std::int32_t>{expected[0], expected[1]}));

  runCourse.levelRestartRequested = true;
  startLevel();
  EXPECT_EQ(runStages.stageHistory, expected);  // a retried level is not played again
}

// A run is saved when its second level starts, offered from the main menu
// while the pair is on disk, and dropped once its players teleport in.
TEST_F(LevelStart, ARunSaveLivesFromItsLevelStartUntilThePlayersTeleportIn) {
  zarn::testing::GameFolder game;
  const platform_testing::AtScopeEnd cleanUp([&] {
    players.clear();
    gameClocks.gameClock = 0;
    saveRecords.deferredActions.fill(0);
  });
  const std::filesystem::path zarn = game.folder.path() / "docs/Zarn";
  std::filesystem::create_directories(zarn);
  saveRecords.deferredActions.fill(0);
  runSave.record = {};
  players.push_back(std::unique_ptr<sPlayer>(new sPlayer));
  players.back()->secondVisible = true;
  currentLevel.levelNumber = 1;
  startLevel();
  ASSERT_EQ(currentLevel.levelNumber, 2);
  EXPECT_TRUE(runSave.record.pending);
  runDeferredActions();
  runDeferredActions();
  EXPECT_TRUE(std::filesystem::exists(zarn / "kelt.run") && std::filesystem::exists(zarn / "kelt.rnx"));

  // The program started again: nothing pending, the pair on disk is offered.
  runSave.record = {};
  menuContainer = {};
  runMenuCommand(78);
  EXPECT_EQ(menuContainer.currentPage, 99);

  // Playing on, the players teleport in: the pair is gone from the disk, and
  // the record stays pending in memory.
  runSave.record.pending = true;
  gameGlobals.teleportInPending = true;
  gameClocks.runStartClock = 0;
  gameClocks.gameClock = 2000;
  runFirstPlayerPass(false);
  EXPECT_FALSE(std::filesystem::exists(zarn / "kelt.run") || std::filesystem::exists(zarn / "kelt.rnx"));
  EXPECT_TRUE(runSave.record.pending);
  runSave.record.pending = false;
  EXPECT_FALSE(isThereSaveData());
}

// A run continued from the main menu builds its saved level as a resumed one
// (its end room, seen in the resumed level's view), and the level after it
// as any other.
TEST_F(LevelStart, AContinuedRunResumesItsSavedLevelOnceAndPlaysOnFromThere) {
  zarn::testing::GameFolder game;
  const platform_testing::Restore<bool, double> restored{runValues.resumedRun, gameClocks.runClock};
  const platform_testing::AtScopeEnd cleanUp([&] {
    players.clear();
    runStages.stageHistory.clear();
    runSave.record = {};
    saveRecords.deferredActions.fill(0);
  });
  std::filesystem::create_directories(game.folder.path() / "docs/Zarn");
  runSave.record = {};
  players.push_back(std::unique_ptr<sPlayer>(new sPlayer));
  players.back()->secondVisible = true;
  runStages.stageHistory.clear();
  currentLevel.levelNumber = 0;
  for (int level = 1; level <= 2; ++level) startLevel();
  ASSERT_EQ(currentLevel.levelNumber, 2);
  ASSERT_TRUE(runSave.record.pending);
  ASSERT_NE(levelDesigner.forcedPiece, 407);

  menuContainer = {};
  runMenuCommand(104);                             // continue the saved run
  const int saved = currentLevel.levelNumber + 1;  // the level its history leads to
  startLevel();
  ASSERT_EQ(currentLevel.levelNumber, saved);
  EXPECT_EQ(levelDesigner.forcedPiece, 407) << "the saved level starts at its end room";
  EXPECT_EQ(cameraState.cameraViewMode, 9) << "the view of a resumed level";

  startLevel();
  ASSERT_EQ(currentLevel.levelNumber, saved + 1);
  EXPECT_NE(levelDesigner.forcedPiece, 407) << "the next level is an ordinary one";
  EXPECT_EQ(cameraState.cameraViewMode, 11);
}

// The installed game's stand-in data and level pieces, copied into the
// working folder (the test's game folder).
void copyInstalledLevelData() {
  for (const char* folder : {"data", "tmx"})
    std::filesystem::copy(
        std::filesystem::path(ZARN_GAME_DIR) / folder, folder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// A partner that comes back to a running level gets the host's run state
// ("reconn" and the resync lines as the host writes them) and then the
// level's skeleton: it builds that level as a resumed one, so the run's clock
// stays the one the host sent and the run's start (its item draws, the
// machines' fresh run) is not made again, as it is for a partner there from
// the level's start. The rebuild ends
// the resumed level: the next one is built afresh.
TEST_F(LevelStart, APartnerRejoiningARunningLevelBuildsItAsAResumedOne) {
  zarn::testing::GameFolder game;
  copyInstalledLevelData();  // the stand-in level pieces: a level of rooms for the host to send
  const platform_testing::Restore kept(netSession.role, netSession.syncPhase, netSession.lastSkeleton,
                                       netSession.outgoingLinesB, netSession.outgoingReliable,
                                       netSession.incomingLines, runValues, gameClocks.runClock,
                                       machineRunValues);
  const platform_testing::Restore<ChunkCatalogue> catalogue{chunkCatalogue};
  const platform_testing::AtScopeEnd cleanUp([] {
    unbindNetWorld();
    players.clear();
    netSkeleton = {};
    netTransfer = {};
    levelPlan.runPieces.clear();
    usedChunks.clear();
  });
  rebuildChunkCatalogue();
  bindNetWorld();
  players.push_back(std::unique_ptr<sPlayer>(new sPlayer));
  players.back()->secondVisible = true;
  const struct {
    const char* name;
    bool rejoined;  // the host's resync came before the skeleton
    double runClock;
  } cases[] = {{"a partner at the level's start", false, 0}, {"the partner that came back", true, 83000}};
  double now = 1000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The host's first level of the run, a while into it.
    levelPlan.runPieces.clear();
    usedChunks.clear();
    netSession.role = 1;
    netSession.outgoingLinesB.clear();
    currentLevel.levelNumber = 0;
    startLevel();
    ASSERT_EQ(currentLevel.levelNumber, 1);
    const std::vector<std::string> skeleton = netSession.outgoingLinesB;
    ASSERT_FALSE(skeleton.empty());
    gameClocks.runClock = 83000;
    netSession.outgoingReliable.clear();
    sendRejoinResync();
    const std::vector<std::string> resync = netSession.outgoingReliable;
    ASSERT_FALSE(resync.empty());
    ASSERT_EQ(resync.front().rfind("reconn 1 ", 0), 0u) << resync.front();

    // The partner's machine, where the host's level is not, builds its copy
    // from the lines it receives.
    clearLevelWorld(0);
    netSession.role = 2;
    netSession.syncPhase = NetSession::kSyncRunning;
    machineRunValues.slotLuck = true;
    if (c.rejoined) {
      for (const std::string& line : resync) netSession.incomingLines.push_back(line);
      handleNetCommands();
    }
    for (const std::string& piece : skeleton) handleSkeletonPiece(piece, now);
    updateSkeleton(now += 16);
    ASSERT_EQ(netSession.syncPhase, NetSession::kSyncAwaitingStart) << "the level was not rebuilt";
    EXPECT_EQ(machineRunValues.slotLuck, c.rejoined) << "a run's start ends an earlier run's slot luck";
    EXPECT_EQ(gameClocks.runClock, c.runClock);
    EXPECT_FALSE(runValues.resumedRun) << "the rebuild ends the resumed level";
    clearLevelWorld(0);
  }
}

// Only a partner acts on its host's "reconn": a host that gets one builds its
// next level as before, and a rejoin whose rebuild never came ends with the
// run, so the hub built next is no resumed level.
TEST_F(LevelStart, AReconnectLineMakesAResumedLevelOnlyOnAPartnerAndOnlyUntilTheRunIsLeft) {
  zarn::testing::GameFolder game;
  copyInstalledLevelData();
  const platform_testing::Restore kept(netSession.role, netSession.incomingLines, runValues,
                                       currentLevel.levelNumber);
  const platform_testing::AtScopeEnd cleanUp([] { unbindNetWorld(); });
  bindNetWorld();
  runValues.resumedRun = false;
  currentLevel.levelNumber = 2;
  netSession.role = 1;
  netSession.incomingLines.push_back("reconn 5 1 ");
  handleNetCommands();
  EXPECT_FALSE(runValues.resumedRun) << "the host's own next level";
  EXPECT_EQ(currentLevel.levelNumber, 2);
  netSession.role = 2;
  netSession.incomingLines.push_back("reconn 5 1 ");
  handleNetCommands();
  EXPECT_TRUE(runValues.resumedRun) << "the partner's rebuild is a resumed level";
  EXPECT_EQ(currentLevel.levelNumber, 5);
  netSession.role = 0;
  returnToHub(false);
  EXPECT_FALSE(runValues.resumedRun) << "the hub after a rejoin that never rebuilt";
}

// A campaign slot of `count` levels whose records hold the flags.
CampaignSlot campaignOf(int count, std::vector<std::uint8_t> flags) {
  CampaignSlot s;
  s.levelCount = count;
  for (const std::uint8_t f : flags) s.levels.push_back({}), s.levels.back().flags = f;
  return s;
}

TEST_F(LevelStart, LocalRunsAreSavedFromTheSecondLevelOutsideCampaignAndChallenges) {
  struct Case {
    int levelBefore, mode, counterBefore;
    bool captured;
    int counterAfter;
  };
  const Case cases[] = {
      {1, 0, 0, true, 1},   // level 2 of an ordinary run
      {4, 3, 2, true, 2},   // the counter is only raised to 1
      {0, 0, 0, false, 0},  // level 1
      {1, 5, 0, false, 0},  // campaign
      {1, 6, 0, false, 0},  // challenge mode
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelBefore * 100 + c.mode);
    currentLevel.levelNumber = c.levelBefore;
    playMode.gameMode = c.mode;
    campaign.currentSlot = 0;
    campaign.slots[0] = campaignOf(5, {});
    runSave.saveCounter = c.counterBefore;
    runSave.record.pending = false;
    saveRecords.deferredActions = {};
    startLevel();
    EXPECT_EQ(runSave.record.pending, c.captured);
    EXPECT_EQ(saveRecords.deferredActions[5], c.captured ? 1 : 0);
    EXPECT_EQ(runSave.saveCounter, c.counterAfter);
  }
}

TEST_F(LevelStart, ACampaignWithEveryLevelDoneOpensItsEndPage) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    campaign.currentSlot = 0;
    campaign.slots = {};
  });
  playMode.gameMode = 5;
  currentLevel.levelNumber = 2;
  campaign.currentSlot = 1;
  campaign.slots[1] = campaignOf(2, {4, 1, 4 | 1});
  startLevel();
  EXPECT_EQ(menuContainer.currentPage, 161);

  currentLevel.levelNumber = 2;
  campaign.slots[1] = campaignOf(2, {4, 1});
  startLevel();
  EXPECT_EQ(menuContainer.currentPage, 0);

  currentLevel.levelNumber = 2;
  campaign.currentSlot = 3;
  startLevel();
  EXPECT_TRUE(log.contains("CAMPAIGN ERROR: 3"));
  EXPECT_EQ(menuContainer.currentPage, 0);
}

TEST_F(LevelStart, TheHubRestartGoesBackToTheMainMenu) {
  currentLevel.themeNumber = 14;
  levelLoadMarks.tutorialLoaded = true;
  currentLevel.levelNumber = 0;
  menuFlags.stage14Restart = true;
  runRules.runTables.first[2] = 7;
  runRules.hubRunFlag = true;
  startLevel();
  EXPECT_EQ(currentLevel.levelNumber, -1);
  EXPECT_TRUE(menuFlags.hubMusic);
  EXPECT_EQ(runRules.runTables.first[2], 0);
  EXPECT_FALSE(runRules.hubRunFlag);
  EXPECT_TRUE(menuContainer.rebuildMark);
  EXPECT_EQ(menuContainer.currentPage, 24);
  EXPECT_TRUE(netSession.outgoingLines.empty());  // no challenge outside a level
  EXPECT_FALSE(menuFlags.stage14Restart);         // taken: the next tutorial leads to the hub
  EXPECT_FALSE(levelLoadMarks.tutorialLoaded);
}

// The road of a new save: its first level 0 is the tutorial; the level
// after the tutorial is level 0 again, now the hub, and the unlock save is
// written with the tutorial complete; the hub's run starts level 1.
TEST_F(LevelStart, TheTutorialLeadsToTheHubAndTheHubToTheFirstLevel) {
  zarn::testing::GameFolder game;
  // Every level loaded asks for the unlock save and the statistics.
  const auto savesAsked = [] {
    const bool asked = saveRecords.deferredActions[0] == 1 && saveRecords.deferredActions[3] == 1;
    saveRecords.deferredActions.fill(0);
    return asked;
  };
  currentLevel.levelNumber = -1;
  startLevel();
  EXPECT_EQ(currentLevel.levelNumber, 0);
  EXPECT_EQ(currentLevel.themeNumber, 14);
  EXPECT_TRUE(levelLoadMarks.tutorialLoaded);
  EXPECT_FALSE(menuFlags.hubMusic);
  EXPECT_TRUE(savesAsked());

  startLevel();
  EXPECT_EQ(currentLevel.levelNumber, 0);
  EXPECT_EQ(currentLevel.themeNumber, 10);
  EXPECT_FALSE(levelLoadMarks.tutorialLoaded);
  EXPECT_EQ(runRules.hubValue, 4);
  EXPECT_TRUE(menuFlags.hubMusic);
  EXPECT_TRUE(directStartFlag);
  EXPECT_TRUE(savesAsked());
  EXPECT_EQ(menuContainer.currentPage, 0);

  startLevel();
  EXPECT_EQ(currentLevel.levelNumber, 1);
  EXPECT_NE(currentLevel.themeNumber, 14);
  EXPECT_TRUE(savesAsked());
}

// A level's music follows the stage its start chose: each start-stage option
// gives its theme's track; the hub before a run plays its own.
TEST_F(LevelStart, TheLevelMusicFollowsTheStageChosen) {
  zarn::testing::GameFolder game;
  win32::testing::TestFolder sounds;
  zarn::testing::startRecordingSound(sounds, {});
  const platform_testing::Restore<bool, int, bool, int> kept{
      options.stageOverride, options.stageOverrideChoice, directStartFlag, runCourse.runStageNumber};
  const platform_testing::AtScopeEnd quiet([] { SoundSystem::resetState(); });
  directStartFlag = true;
  options.stageOverride = true;
  const struct {
    int choice, theme, track;
  } cases[] = {{0, 1, 2}, {1, 5, 6}, {2, 10, 10}, {3, 11, 11}, {4, 6, 7}, {5, 7, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    options.stageOverrideChoice = c.choice;
    currentLevel.levelNumber = 0;
    startLevel();
    ASSERT_EQ(currentLevel.levelNumber, 1);
    EXPECT_EQ(currentLevel.themeNumber, c.theme);
    EXPECT_EQ(runCourse.runStageNumber, c.theme);
    EXPECT_EQ(SoundSystem::currentMusic(), c.track);
  }
  currentLevel.levelNumber = -1;
  menuFlags.hubMusic = true;
  startLevel();
  ASSERT_EQ(currentLevel.levelNumber, 0);
  EXPECT_EQ(SoundSystem::currentMusic(), 13);
}

// A co-op client's level is built from the host's skeleton, not by the level
// start: it raises the movement achievement's flag all the same, which the
// late checks of every machine read.
TEST_F(LevelStart, AClientsLevelFromTheHostsSkeletonStartsWithTheMovementFlagUp) {
  zarn::testing::GameFolder game;
  const platform_testing::AtScopeEnd unbind(unbindNetWorld);
  bindNetWorld();
  runState.movementFlag = false;  // lost in the level before
  currentLevel.levelNumber = 2;
  currentLevel.themeNumber = 5;
  netWorld->loadLevelFromSkeleton();
  EXPECT_TRUE(runState.movementFlag);
  clearLevelWorld(0);
}

// Every level load marks whether the tutorial stands: the co-op client's
// load of its host's level and the title's too, not only the level start's.
TEST_F(LevelStart, EveryLevelLoadMarksWhetherItIsTheTutorial) {
  zarn::testing::GameFolder game;
  const platform_testing::AtScopeEnd unbind(unbindNetWorld);
  bindNetWorld();
  const struct {
    const char* name;
    int level, theme;
    bool tutorial;
  } cases[] = {
      {"a client's hub", 0, 10, false}, {"a client's tutorial", 0, 14, true}, {"a level", 2, 5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    levelLoadMarks.tutorialLoaded = !c.tutorial;
    currentLevel.levelNumber = c.level;
    currentLevel.themeNumber = c.theme;
    netWorld->loadLevelFromSkeleton();
    EXPECT_EQ(levelLoadMarks.tutorialLoaded, c.tutorial);
    clearLevelWorld(0);
  }
  // The title behind the main menu is no tutorial, whatever theme was left.
  levelLoadMarks.tutorialLoaded = true;
  currentLevel.levelNumber = -1;
  currentLevel.themeNumber = 14;
  levelDesigner.loadLevel();
  EXPECT_FALSE(levelLoadMarks.tutorialLoaded);
  clearLevelWorld(0);
}

TEST_F(LevelStart, ANewGameSetsThePlayerCountAndConfigurationFromThePresentPlayers) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    playMode.runPlayerCount = 1;
    saveRecords.statisticsBlock = 0;
  });
  struct Case {
    std::vector<int> characters;
    std::vector<bool> present;
    int runPlayers, configuration;
  };
  const Case cases[] = {
      {{1}, {true}, 1, 1},          {{5}, {true}, 1, 3},           {{4}, {true}, 1, 4}, {{2}, {true}, 1, 0},
      {{5, 1}, {true, true}, 2, 2}, {{5, 1}, {true, false}, 1, 3},  // an absent second player does not count
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.characters.front() * 10 + static_cast<int>(c.characters.size()));
    for (std::size_t i = 0; i < c.characters.size(); ++i) {
      players.push_back(std::unique_ptr<sPlayer>(new sPlayer));
      players.back()->character = c.characters[i];
      players.back()->secondVisible = c.present[i];
      players.back()->levelPlaced = true;
    }
    currentLevel.levelNumber = 0;
    log.clear();
    startLevel();
    EXPECT_EQ(playMode.runPlayerCount, c.runPlayers);
    EXPECT_EQ(saveRecords.statisticsBlock, c.configuration);
    EXPECT_TRUE(log.contains(crt::format("NEWGAMESTART: %d players, is local game", c.runPlayers)));
    for (const sPlayer* p : players) EXPECT_FALSE(p->levelPlaced);
    players.clear();
  }
}

// The chance shops' misses carry from level to level within a run only: a
// new run's first level is built as if no run had come before, whatever
// the last run left.
TEST_F(LevelStart, ANewRunStartsWithoutTheChanceShopMissesOfTheRunBefore) {
  const platform_testing::Restore<int> misses(levelMarks.chanceShopMisses);
  int after[3] = {};
  for (const int left : {0, 1, 2}) {
    SCOPED_TRACE(left);
    players.push_back(std::unique_ptr<sPlayer>(new sPlayer));
    players.back()->secondVisible = true;
    currentLevel.levelNumber = 0;
    levelMarks.chanceShopMisses = left;
    log.clear();
    startLevel();
    players.clear();
    ASSERT_TRUE(log.contains("NEWGAMESTART: 1 players, is local game"));
    after[left] = levelMarks.chanceShopMisses;
  }
  EXPECT_EQ(after[1], after[0]);
  EXPECT_EQ(after[2], after[0]);
}

TEST_F(LevelStart, WaitingPlayersAreMarkedAtALevelStartAndDroppedByTheHubRestart) {
  const platform_testing::AtScopeEnd cleanUp([&] { menuFlags.stage14Restart = false; });
  secondPlayers.push_back(std::unique_ptr<sPlayer>(new sPlayer));
  currentLevel.levelNumber = 2;
  startLevel();
  ASSERT_EQ(secondPlayers.size(), 1u);
  EXPECT_TRUE(secondPlayers[0]->missedLevelStart);

  levelLoadMarks.tutorialLoaded = true;
  menuFlags.stage14Restart = true;
  startLevel();
  EXPECT_TRUE(secondPlayers.empty());
}

// Every level start gives the movement achievement its chance again, the
// level after one where it was lost too; the late checks of the level-8 fight
// read the flag (the fight itself: WorldUpdateTest).
TEST_F(LevelStart, EveryLevelStartRaisesTheMovementAchievementsFlag) {
  runState.movementFlag = false;  // lost in the level before
  currentLevel.levelNumber = 7;
  startLevel();
  ASSERT_EQ(currentLevel.levelNumber, 8);
  EXPECT_TRUE(runState.movementFlag);
}

TEST_F(LevelStart, PromptMachinesTakeThePromptText) {
  for (int i = 0; i < 3; ++i) {
    levelObjectLists[static_cast<std::size_t>(i)].push_back(
        std::make_unique<Machine>(i == 2 ? 181 : 180, i == 1 ? 35 : 36));
    levelObjectLists[static_cast<std::size_t>(i)][0]->hasLabel = true;
    levelObjectLists[static_cast<std::size_t>(i)][0]->label.text = u"old";
  }
  startLevel();
  EXPECT_EQ(levelObjectLists[0][0]->label.text, textById(260).substr(0, 127));
  EXPECT_EQ(levelObjectLists[1][0]->label.text, u"old");
  EXPECT_EQ(levelObjectLists[2][0]->label.text, u"old");
}

RunPiece piece(const std::string& folder, int difficulty) {
  RunPiece p;
  p.folder = folder;
  p.difficulty = difficulty;
  return p;
}

// A chunk service answered by the test itself.
class LocalService : public ChunkTransport {
 public:
  bool post(const std::string& address, const std::vector<std::string>& headers, const std::string& body,
            std::string& out) override {
    posts.push_back({address, body});
    this->headers = headers;
    if (!answers) return false;
    out = reply;
    return true;
  }
  bool get(const std::string& address, std::string& data) override {
    const auto it = files.find(address);
    if (it == files.end()) return false;
    data = it->second;
    return true;
  }
  bool answers = true;
  std::string reply;
  std::map<std::string, std::string> files;
  std::vector<std::pair<std::string, std::string>> posts;
  std::vector<std::string> headers;
};

class OnlineChunks : public ::testing::Test {
 protected:
  void SetUp() override {
    auto local = std::make_unique<LocalService>();
    service = local.get();
    chunkService.chunkTransport = std::move(local);
    // The defaults, as start-up applies them without a settings file.
    applyChunkServiceSettings({});
    currentLevel.themeNumber = 5;
    playMode.gameMode = 0;
    chunkServiceSetup.onlineChunkMode = 2;
    chunkService.serviceChunks.clear();
    chunkService.serviceBusy = chunkService.serviceState = 0;
    // A level loaded by an earlier test leaves its forced piece, which asks for nothing.
    levelDesigner.forcedPiece = 0;
    levelPlan.runPieces = {piece("vadudivi/A1_mouth", 1), piece("vadudivi/A2_czone", 2),
                           piece("vadudivi/A2_czone", 3)};
  }
  // The service's state and transport, the pieces, the theme and the mode
  // go back as the test found them.
  net_testing::ChunkServiceRestore chunkService_;
  platform_testing::Restore<int, int, int, std::vector<RunPiece>> kept_{
      levelDesigner.forcedPiece, currentLevel.themeNumber, playMode.gameMode, levelPlan.runPieces};
  LocalService* service = nullptr;
  LogCapture log;
};

TEST_F(OnlineChunks, DownloadedChunksGoToThePiecesOfTheirPhaseAndDifficulty) {
  service->reply =
      R"({"token":"t-42","manifest":[)"
      R"({"theme":"VADUDIVI","phase":"CRYSTAL_ZONE","resource":"http://cdn/a","id":"A","difficulty":3},)"
      R"({"theme":"VADUDIVI","phase":"MOUTH","resource":"http://cdn/gone","id":"B","difficulty":1},)"
      R"({"theme":"VADUDIVI","phase":"MOUTH","resource":"","id":"C","difficulty":1},)"
      R"({"theme":"VADUDIVI","phase":"NOWHERE","resource":"http://cdn/b","id":"D","difficulty":2}]})";
  service->files = {{"http://cdn/a", "chunk-a"}, {"http://cdn/b", "chunk-d"}};

  fetchOnlineChunks();
  ASSERT_EQ(service->posts.size(), 1u);
  EXPECT_EQ(service->posts[0].first, chunkServiceSetup.chunkQueryEndpoint);
  // The level's own pieces follow the three given ones.
  EXPECT_TRUE(service->posts[0].second.starts_with(
      R"({"theme": "VADUDIVI","chunks" : [{"phase": "MOUTH", "difficulty": 1, "lengthBetween" : {}},)"
      R"({"phase": "CRYSTAL_ZONE", "difficulty": 2, "lengthBetween" : {}},)"
      R"({"phase": "CRYSTAL_ZONE", "difficulty": 3, "lengthBetween" : {}})"))
      << service->posts[0].second;
  EXPECT_EQ(service->headers,
            (std::vector<std::string>{"Content-Type: application/json", "Authorization: Game-Client <zqx>"}));
  EXPECT_EQ(chunkService.serviceState, 4);
  ASSERT_EQ(chunkService.serviceChunks.size(), 3u);     // the entry without a resource is dropped
  EXPECT_EQ(chunkService.serviceChunks[1]->status, 3);  // nothing downloaded
  EXPECT_EQ(chunkService.serviceChunks[2]->folder, "oops");

  EXPECT_EQ(levelPlan.runPieces[0].chunkId, "");  // its chunk's download failed
  EXPECT_EQ(levelPlan.runPieces[1].chunkId, "");
  EXPECT_EQ(levelPlan.runPieces[2].chunkId, "A");
  EXPECT_EQ(levelPlan.runPieces[2].piece.chunk.fileName, "webfile");
  EXPECT_EQ(levelPlan.runPieces[2].chunkData, "chunk-a");
  EXPECT_TRUE(chunkService.serviceChunks[0]->used);

  // The token stays out of the log and is handed out once.
  for (const auto& line : log.lines()) EXPECT_EQ(line.find("t-42"), std::string::npos) << line;
  EXPECT_EQ(takeServiceToken(), "t-42");
  EXPECT_EQ(takeServiceToken(), "");
  // The service takes a new request after the next poll.
  EXPECT_EQ(chunkService.serviceBusy, 3);
  pollService();
  EXPECT_EQ(chunkService.serviceBusy, 0);
}

TEST_F(OnlineChunks, AFailedQueryLeavesThePiecesLocal) {
  struct Case {
    bool answers;
    std::string reply;
    const char* logged;
  };
  const Case cases[] = {
      {false, "", nullptr},                  // no service
      {true, "<html>busy</html>", nullptr},  // not a reply of the service
      {true, R"({"token":"x","manifest":{}})", "PieceworkManager: manifest is not array"},
      {true, R"({"token":"x", broken)", "PieceworkManager: POST response parse failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    service->answers = c.answers;
    service->reply = c.reply;
    chunkService.serviceBusy = chunkService.serviceState = 0;
    log.clear();
    fetchOnlineChunks();
    EXPECT_EQ(chunkService.serviceState, 5);
    for (const auto& piece : levelPlan.runPieces) EXPECT_EQ(piece.chunkId, "");
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged));
    }
  }
  // Off, or in a campaign, nothing is asked.
  const auto asked = service->posts.size();
  chunkService.serviceBusy = chunkService.serviceState = 0;
  chunkServiceSetup.onlineChunkMode = 0;
  fetchOnlineChunks();
  chunkServiceSetup.onlineChunkMode = 2;
  playMode.gameMode = 5;
  fetchOnlineChunks();
  EXPECT_EQ(service->posts.size(), asked);
}

// The online-chunk option, stepped and confirmed on the advanced page,
// decides whether the next level asks the service, and for which chunks.
TEST_F(OnlineChunks, TheOnlineChunkOptionDecidesWhatALevelAsksTheServiceFor) {
  const platform_testing::Restore<Options> kept{options};
  options.setDefaults(true);
  service->answers = false;
  const struct {
    const char* setting;
    bool asked, filtered;
  } steps[] = {{"verified chunks only", true, true}, {"all chunks", true, false}, {"off", false, false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.setting);
    options.adjust(67, 1);
    options.apply();
    service->posts.clear();
    chunkService.serviceBusy = chunkService.serviceState = 0;
    fetchOnlineChunks();
    ASSERT_EQ(service->posts.size(), step.asked ? 1u : 0u);
    if (step.asked) {
      EXPECT_EQ(service->posts[0].second.find("\"verified\": true") != std::string::npos, step.filtered);
    }
  }
}

TEST(ChunkQuery, TheQualityFilterFollowsTheSetting) {
  const platform_testing::AtScopeEnd cleanUp([&] { levelPlan.runPieces.clear(); });
  currentLevel.themeNumber = 1;
  chunkServiceSetup.onlineChunkMode = 1;
  levelPlan.runPieces = {piece("elsewhere", 1)};
  EXPECT_EQ(buildChunkQuery(),
            "{\"theme\": \"BURNING_TEMPLE\",\"chunks\" : [],\"filter\": {\n \"verified\": true, "
            "\"minQuality\": 0.00\n}\n }");
  currentLevel.themeNumber = 17;  // no theme word: nothing to ask
  EXPECT_EQ(buildChunkQuery(), "");
}
}  // namespace

// A chest opened in play stays opened when its level is played again after a
// fall: the retried level has every chest it would have had but that one,
// which is not in its room. A new run building the same level has them all.
TEST_F(LevelStart, AChestOpenedInPlayIsGoneFromItsRetriedLevelAndBackInANewRun) {
  zarn::testing::GameFolder game;
  copyInstalledLevelData();  // the stand-in level pieces: rooms with chests
  const platform_testing::Restore run(runState, runCourse, itemPool.counters, runRules.runCounterBlock,
                                      usedChunks, levelRoomState.roomBlock, chunkCatalogue);
  const platform_testing::AtScopeEnd cleanUp([] {
    players.clear();
    levelPlan.runPieces.clear();
    openedChests.clear();
    savedOpenedChests.clear();
  });
  rebuildChunkCatalogue();
  players.push_back(std::unique_ptr<sPlayer>(new sPlayer));
  players.back()->secondVisible = true;
  // Each chest of the level by its room's cell and its place in the room.
  using Place = std::tuple<int, int, float, float>;
  const auto chests = [] {
    std::vector<std::pair<Place, sUnit*>> out;
    for (const RoomCell& c : roomGrid)
      if (c.room)
        for (sUnit* u : c.room->units)
          if (u && u->kind == 48 && !u->dead) out.push_back({{c.column, c.row, u->x(), u->y()}, u});
    return out;
  };
  const auto places = [&] {
    std::vector<Place> out;
    for (const auto& [at, u] : chests()) out.push_back(at);
    return out;
  };
  // Level 1 of a new run of one seed.
  const auto newRun = [] {
    currentLevel.levelNumber = 0;
    runState.retryFlag = runCourse.levelRestartRequested = false;
    usedChunks.clear();
    resetRunSequence();
    runCourse.runSeed = 4711;
    startLevel();
  };
  // The level of a new run, its first chest opened or not, then built again
  // after the players fell, as the game builds it again.
  std::vector<Place> first;
  const auto retried = [&](bool openFirst) {
    newRun();
    first = places();
    if (openFirst && !first.empty()) {
      // Its hit points gone: the kill pass of its room opens it.
      const auto [chestPlace, chest] = chests().front();
      for (const RoomCell& c : roomGrid)
        if (c.column == std::get<0>(chestPlace) && c.row == std::get<1>(chestPlace))
          levelRoomState.roomBlock = {c.room};
      chest->hp = 0;
      runEnemyPass();
      EXPECT_EQ(places(), std::vector<Place>(first.begin() + 1, first.end())) << "the chest was not opened";
    }
    runState.retryFlag = runCourse.levelRestartRequested = true;
    startLevel();
    EXPECT_EQ(currentLevel.levelNumber, 1);
    return places();
  };
  const std::vector<Place> untouched = retried(false);
  const std::vector<Place> all = first;
  ASSERT_GE(untouched.size(), 2u) << "the level has a chest to open and one to leave";
  // The first room of chests is built from the same chunk again.
  ASSERT_EQ(untouched.front(), all.front());
  EXPECT_EQ(retried(true), std::vector<Place>(untouched.begin() + 1, untouched.end()));

  newRun();
  EXPECT_EQ(places(), all);
}
