// Pages drawn through the headless render context, checked at a few pixels
// and written as PNGs (into $ZARN_MENU_PNGS when it is set).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "game/core/game_globals.h"
#include "game/core/network_base.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/menus/menu_container.h"
#include "game/menus/menu_pages.h"
#include "game/net/leaderboard.h"
#include "game/render/render_helpers.h"
#include "game/render/start_splash.h"
#include "game/render/test_support.h"
#include "game/render/text_font.h"
#include "game/render/texture.h"
#include "game/render/texture_loader.h"
#include "game/run/run_values.h"
#include "game/saves/campaign.h"
#include "game/saves/unlock_save.h"
#include "game/world/player.h"
#include "platform/d3d9/device.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"
#include "platform/win32/files.h"

namespace {
using render_testing::RenderFolder;

constexpr int W = 640, H = 360;

struct Rgb {
  int r, g, b;
};

class MenuPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    rc = &game.testPlatform().useContext(W, H);
    screenState.screenWidth = W, screenState.screenHeight = H;
    loader = std::make_unique<TextureLoader>(rc);
    textureLoader = loader.get();
    menuContainer = {};
    options = {};
    options.buildMenuEntries();
    setDefaultToggleFlags();
    gameClocks.realClock = 100000;
    gameClocks.frameStep = 17;
    currentLevel.levelNumber = -1;
    menuContainer.screenWidth = W;
    menuContainer.screenHeight = H;
    releaseMenuTextures();
  }
  void TearDown() override {
    menuContainer = {};
    releaseMenuTextures();
    loader->stop();
    textureLoader = nullptr;
    screenState.screenWidth = 1280, screenState.screenHeight = 800;
    SoundSystem::resetState();
  }
  // A picture of its own colour at a path; .dds files are 5:6:5.
  Rgb picture(const std::string& path, Rgb c) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (path.ends_with(".dds")) {
      std::ofstream(path, std::ios::binary) << render_testing::solidDds(8, c.r, c.g, c.b);
      return {(c.r >> 3) * 255 / 31, (c.g >> 2) * 255 / 63, (c.b >> 3) * 255 / 31};
    }
    EXPECT_TRUE(raster::save_png(raster::Image(8, 8, raster::rgba(c.r, c.g, c.b)), path));
    return c;
  }
  void pictures() {
    colours["title"] = picture("img/Zarn_start.png", {200, 40, 40});
    colours["panel"] = picture("img/UI/menu_d/menu_gigundo_panel.png", {40, 200, 40});
    colours["logo"] = picture("img/UI/menu_d/menu_logo.png", {40, 40, 200});
    colours["button"] = picture("img/UI/menu_d/menu_menubutton_longer.png", {200, 200, 40});
    picture("img/UI/menu_d/menu_menubutton_longer_selected.png", {250, 250, 250});
    colours["band"] = picture("img/UI/menu_d/menu_bg_fx.png", {40, 200, 200});
    colours["bgpanel"] = picture("img/UI/menu_d/menu_bg_panel.png", {120, 60, 160});
    colours["stripe"] = picture("img/UI/menu/menu_panel.dds", {248, 128, 0});
    colours["question"] = picture("img/Keys/Keyboard_White_Question.dds", {248, 0, 248});
    colours["fmod"] = picture("img/fmod.dds", {0, 252, 0});
    picture("img/UI/menu_d/menu_menubutton_long.png", {220, 220, 220});
    picture("img/UI/toggle_active.dds", {8, 8, 8});
    picture("img/UI/menu/menu_header.png", {90, 90, 90});
    picture("img/UI/menu/menu_middle.png", {100, 100, 100});
    picture("img/UI/menu/menu_panel_tab.dds", {16, 16, 16});
    picture("img/black.dds", {0, 0, 0});  // the screen fade's
    loadMenuTextures();
    KeybindElement::loadKeyGlyphs();
  }
  void drain() {
    for (int i = 0; i < 60000 && loader->loadingCount > 0; ++i) {
      loader->uploadFinished();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(loader->loadingCount, 0);
  }
  void frame(const std::string& name) {
    drain();
    rc->beginScene();
    rc->clear(1, 0, 0, 0, 1, 1, 0);
    menuContainer.draw(gameClocks.realClock, false);
    rc->endScene();
    rc->present();
    const std::string file = name + ".png";
    std::string why;
    ASSERT_TRUE(rc->writeLastFrame(file, &why)) << why;
    if (const char* out = std::getenv("ZARN_MENU_PNGS")) {
      std::filesystem::create_directories(out);
      std::filesystem::copy_file(file, std::filesystem::path(out) / file,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  void expectColour(int x, int y, const char* name) {
    const raster::Pixel p = rc->device()->presentedFrame().at(x, y);
    const Rgb c = colours.at(name);
    EXPECT_NEAR(raster::red(p), c.r, 6) << name << " at " << x << "," << y;
    EXPECT_NEAR(raster::green(p), c.g, 6) << name << " at " << x << "," << y;
    EXPECT_NEAR(raster::blue(p), c.b, 6) << name << " at " << x << "," << y;
  }

  RenderFolder game;
  RenderContext_DX9* rc = nullptr;
  std::unique_ptr<TextureLoader> loader;
  std::map<std::string, Rgb> colours;
};

TEST_F(MenuPictures, TitleMainMenuAndOptions) {
  pictures();
  menuContainer.openPage(22, false, false);
  frame("page22");
  expectColour(W / 2, H / 2, "title");
  expectColour(5, 5, "title");

  menuContainer.openPage(24, false, false);
  frame("page24");
  expectColour(5, H - 5, "panel");
  // Row 1 of the button column (row 0 is selected and lit).
  const float unit = H / 8.0f;
  const int rowY = static_cast<int>(0.4f * H - 0.025f * H + 0.07f * H + unit / 2);
  expectColour(static_cast<int>(0.23f * W), rowY, "button");

  menuContainer.openPage(9, false, false);
  frame("page9");
  expectColour(2, H - 2, "band");
}

TEST_F(MenuPictures, TheControlsPageWaitingForAKey) {
  pictures();
  menuContainer.openPage(16, false, false);
  MenuElement* row = nullptr;
  for (auto& e : menuContainer.elements)
    if (e->kind == 60 && !row) row = e.get();
  ASSERT_NE(row, nullptr);
  menuContainer.selectedElement->setSelected(false, true);
  menuContainer.selectedElement = row;
  row->setSelected(true, true);
  const int glyphX = static_cast<int>(row->x + 0.65f * row->width),
            glyphY = static_cast<int>(row->y + 0.5f * row->height);
  frame("page16_selected");
  expectColour(glyphX, glyphY, "question");  // the selected row shows its large key glyph
  menuContainer.activate(row);               // the capture starts
  ASSERT_TRUE(menuContainer.editing);
  gameClocks.realClock += 250;
  frame("page16_waiting");
  expectColour(glyphX, glyphY, "bgpanel");  // the page's dialog over the rows, the prompt on it
  EXPECT_EQ(textEffects.textAlpha, 1.0f);   // restored after the prompt
}

TEST_F(MenuPictures, TheCreditsMidScroll) {
  pictures();
  menuContainer.openPage(59, false, false);
  EXPECT_FLOAT_EQ(menuContainer.creditsLength, 12.35f * H);
  // One frame long enough for 11.2 screen heights: both passes move the column.
  gameClocks.frameStep = 30000.0 * 5.6;
  frame("page59_scrolling");
  EXPECT_NEAR(menuContainer.creditsScroll, 11.2f * H, 0.5f);
  gameClocks.frameStep = 0;
  frame("page59_mid_scroll");
  // The picture below "POWERED BY" now stands at 0.4 H.
  expectColour(W / 2, static_cast<int>(0.4f * H + 0.075f * W), "fmod");
}

// After the game's end the credits slide in and close on their picture:
// once the column has scrolled to its end, the picture stands centred
// below the last line, two thirds of the screen high.
TEST_F(MenuPictures, TheCreditsAfterTheGameCloseOnTheirPicture) {
  pictures();
  colours["closing"] = picture("img/Menu/credits_end.png", {220, 120, 30});
  colours["clear"] = {0, 0, 0};
  menuContainer.openPage(0, false, false);
  menuContainer.openPage(60, true, true);
  gameClocks.realClock += 1000;  // the slide is over
  gameClocks.frameStep = 30000.0 * 13;
  frame("page60_scrolling");
  EXPECT_FLOAT_EQ(menuContainer.creditsScroll, menuContainer.creditsLength);
  gameClocks.frameStep = 0;
  frame("page60_end");
  const int w = static_cast<int>(2.0f * H / 3 * 1024 / 558);
  expectColour(W / 2, H / 3, "closing");
  expectColour(W / 2 - w / 2 + 4, H / 2, "closing");
  expectColour(W / 2 + w / 2 - 4, H / 2, "closing");
  expectColour(W / 2, static_cast<int>(2.0f * H / 3) + 8, "clear");
  expectColour(W / 2 - w / 2 - 8, H / 2, "clear");
}

// The glow behind a selected loadout tab shows the glow picture all round
// the tab, whatever picture the elements drawn before it left behind.
TEST_F(MenuPictures, ASelectedTabsGlowShowsTheGlowPicture) {
  colours["glow"] = picture("img/UI/greenpart.dds", {0, 252, 0});
  colours["tab"] = picture("img/tab.png", {200, 40, 200});
  pictures();
  std::shared_ptr<Texture> tab;
  loader->requestTexture(tab, "img/tab.png", -1, false);
  menuContainer.openPage(24, false, false);
  const float x = 0.75f * W, y = 0.5f * H, side = 40;
  auto owned =
      std::make_unique<MenuElement>(1, kMenuKindLoadoutTab, 0, 0, 0, x, y, side, side, tab, tab, tab);
  MenuElement* element = owned.get();
  menuContainer.elements.push_back(std::move(owned));
  if (menuContainer.selectedElement) menuContainer.selectedElement->setSelected(false, true);
  menuContainer.selectedElement = element;
  element->setSelected(true, true);
  frame("tab_glow");
  expectColour(static_cast<int>(x + side / 2), static_cast<int>(y + side / 2), "tab");
  expectColour(static_cast<int>(x - side / 4), static_cast<int>(y + side / 2), "glow");
  expectColour(static_cast<int>(x + side + side / 4), static_cast<int>(y + side / 2), "glow");
}

// The menu set asks for whole mip chains: a DDS panel of three stored levels
// reaches the device with every level down to 1 x 1, the stored ones first.
TEST_F(MenuPictures, AMenuPanelKeepsItsWholeMipChain) {
  const std::string path = "img/UI/menu/menu_panel_lit.dds";
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << render_testing::solidDds(16, 248, 0, 0, 3);
  pictures();
  drain();
  const auto* texture = static_cast<const Texture_DX9*>(menuTexture(path).get());
  ASSERT_NE(texture, nullptr);
  ASSERT_NE(texture->deviceTexture(), nullptr);
  const d3d9::Texture& device = *texture->deviceTexture();
  ASSERT_EQ(device.levelCount(), 5);  // 16, 8, 4, 2, 1
  EXPECT_EQ(raster::red(device.image(2).at(0, 0)), 255);
}

TEST_F(MenuPictures, TheSlideQuarterOfTheWay) {
  pictures();
  colours["black"] = {0, 0, 0};
  menuContainer.openPage(24, false, false);
  menuContainer.openPage(9, true, false);
  gameClocks.realClock += 250;
  frame("slide_250ms");
  // The old page three quarters of a screen up, the new one a quarter down.
  expectColour(5, static_cast<int>(0.1f * H), "panel");
  expectColour(W - 5, static_cast<int>(0.1f * H), "black");
  expectColour(5, static_cast<int>(0.5f * H), "band");
  expectColour(5, static_cast<int>(0.2f * H), "panel");
  expectColour(5, static_cast<int>(0.3f * H), "band");
  EXPECT_EQ(textEffects.uiOffsetY, 0);
}

TEST_F(MenuPictures, MarkerIconsOverAPlayer) {
  colours["no"] = picture("img/Icons/no.dds", {248, 0, 0});
  colours["blueprint"] = picture("img/Icons/blueprint.dds", {0, 0, 248});
  loadMarkerIcons();
  drain();
  // World units straight to clip space: the 3 x 3 quad covers the screen.
  Matrix4 identity;
  for (const auto& [style, name] : {std::pair{0, "no"}, std::pair{2, "blueprint"}}) {
    rc->beginScene();
    rc->clear(1, 0, 0, 0, 1, 1, 0);
    setShaderMatrix("View", identity.data());
    setShaderMatrix("Projection", identity.data());
    drawMarkerIcon(0, 0, style);
    rc->endScene();
    rc->present();
    expectColour(W / 2, H / 2, name);
  }
}

// Loaded again after the device was made again, the marker's quad is made
// of the new context: the old one's draws nothing.
TEST_F(MenuPictures, TheMarkerQuadIsMadeAgainOfANewContext) {
  picture("img/Icons/no.dds", {248, 0, 0});
  loadMarkerIcons();
  drain();
  loader->stop();
  rc = &game.testPlatform().useContext(W, H);
  loader = std::make_unique<TextureLoader>(rc);
  textureLoader = loader.get();
  loadMarkerIcons();
  drain();
  Matrix4 identity;
  rc->beginScene();
  setShaderMatrix("View", identity.data());
  setShaderMatrix("Projection", identity.data());
  const int before = rc->device()->drawCount();
  drawMarkerIcon(0, 0, 0);
  EXPECT_EQ(rc->device()->drawCount(), before + 1);
  rc->endScene();
}

TEST_F(MenuPictures, ThePlayersPreviewDrawsWithThePage) {
  const platform_testing::AtScopeEnd cleanUp([&] { menuContainer.previewPlayers = nullptr; });
  pictures();
  menuContainer.openPage(24, false, false);
  sPlayer player;
  player.setNumber(0);
  std::vector<sPlayer*> players{&player};
  menuContainer.hud.setup(W, H, players);
  frame("page24_no_preview");
  EXPECT_EQ(menuContainer.hud.draws, 0);
  menuContainer.previewPlayers = &players;
  frame("page24_preview");
  EXPECT_EQ(menuContainer.hud.draws, 1);
}

TEST_F(MenuPictures, TheInventoryModeChoiceAndSummaryMidReveal) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    runValues.defeatedBosses.clear();
    menuContainer.previewPlayers = nullptr;
  });
  colours["core"] = picture("img/UI/menu_d/menu_core_unlit_eq.png", {30, 160, 90});
  colours["primary"] = picture("img/UI/menu_d/menu_power_primary_unlit.png", {170, 30, 200});
  colours["normal"] = picture("img/Menu/normal.dds", {250, 120, 0});
  colours["boss"] = picture("img/UI/bp/zp.png", {10, 60, 250});
  picture("img/UI/menu_d/menu_power_power_unlit.png", {90, 90, 20});
  picture("img/UI/menu_d/menu_power_fusion_unlit.png", {20, 90, 90});
  picture("img/UI/menu_d/menu_power_fusion_eq.png", {90, 20, 90});
  pictures();
  const float s = H / 1080.0f;
  sPlayer player;
  player.setNumber(0);
  player.inventory = {{15, true}};
  player.items = {600};
  std::vector<sPlayer*> players{&player};
  menuContainer.setPickups(players);
  menuContainer.openPage(3, false, false);
  // Take the selection off the primary card so that it shows its normal look.
  menuContainer.selectedElement->setSelected(false, true);
  menuContainer.selectedElement = nullptr;
  frame("page3");
  expectColour(static_cast<int>(245 * s), static_cast<int>(768 * s), "core");
  expectColour(static_cast<int>(455 * s), static_cast<int>(420 * s), "primary");
  // The swap page shows the chosen fusion slot in its equipped look.
  menuContainer.swapSource = 9;
  menuContainer.openPage(4, false, false);
  const MenuElement* nine = nullptr;
  const MenuElement* zero = nullptr;
  for (const auto& e : menuContainer.elements) {
    if (e->kind == 23 && e->index == 9) nine = e.get();
    if (e->kind == 23 && e->index == 0) zero = e.get();
  }
  ASSERT_TRUE(nine && zero);
  EXPECT_EQ(menuContainer.selectedElement, nine);
  ASSERT_NE(menuTextureSlot(92), nullptr);
  EXPECT_EQ(nine->textures[1], menuTextureSlot(92));
  EXPECT_EQ(nine->textures[2], menuTextureSlot(90));
  EXPECT_NE(menuTextureSlot(92), menuTextureSlot(90));
  EXPECT_EQ(zero->textures[1], menuTextureSlot(87));

  menuContainer.openPage(71, false, false);
  frame("page71");
  expectColour(static_cast<int>(0.58f * W), static_cast<int>(0.19f * H + 0.1f * W), "normal");

  runValues.defeatedBosses = {12, 0};
  menuContainer.openPage(32, false, false);
  // 600 ms into the reveal: the first portrait shows, the second not yet.
  const double start = menuContainer.lastOpenTime;
  for (double t = start; t <= start + 600; t += 17) menuContainer.draw(t, false);
  gameClocks.realClock = start + 600;
  frame("page32_mid_reveal");
  EXPECT_EQ(menuContainer.iconsShown, 1u);
  const float p = 59.4f * s, x0 = W / 2 - 680 * s, y0 = 183 * s;
  expectColour(static_cast<int>(x0 + 0.3f * p), static_cast<int>(y0 + 1.0f * p), "boss");
  EXPECT_FALSE(menuContainer.findByIndex(3001)->visible);
}

TEST_F(MenuPictures, TheMemoryIndexWithItsCells) {
  const platform_testing::AtScopeEnd cleanUp([&] { unlockState.standardUpgrades.clear(); });
  colours["yellow"] = picture("img/UI/menu/menu_panel_yellow.dds", {248, 248, 0});
  colours["eq"] = picture("img/UI/menu/menu_panel_eq.dds", {0, 128, 248});
  picture("img/UI/menu/menu_panel_lit.dds", {128, 0, 128});
  pictures();
  UnlockEntry entry;
  entry.available = true;
  entry.price = 5;
  unlockState.standardUpgrades = {entry, entry, entry};
  unlockState.standardUpgrades[1].upgrade = 1;
  unlockState.standardUpgrades[2].upgrade = 2;
  menuContainer.lastUnlockEntry = 1;
  menuContainer.openPage(81, false, false);
  frame("page81");
  const float t = menuContainer.layout.tileSize, b = 0.5f * t, y = 0.18f * H + b / 2;
  auto cellX = [&](int n) { return static_cast<int>(static_cast<float>(n) * 1.4f * t + 0.25f * W + b / 2); };
  expectColour(cellX(0), static_cast<int>(y), "stripe");
  expectColour(cellX(1), static_cast<int>(y), "yellow");
  expectColour(cellX(2), static_cast<int>(y), "stripe");
  // The menu textures are loaded here: the slots the unit tests cannot tell apart.
  ASSERT_NE(menuTextureSlot(37), nullptr);
  EXPECT_NE(menuTextureSlot(37), menuTextureSlot(34));
}

TEST_F(MenuPictures, ABoardWithItsRows) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    for (auto& slot : fontSlots.activeFonts) slot = {};
    fontDrawRecording.recordDraws = false;
    game.testPlatform().setNetwork(nullptr);
  });
  struct Network : NetworkBase {
    Leaderboard* getLeaderboard() override { return &service; }
    Leaderboard service;
  } network;
  game.testPlatform().setNetwork(&network);
  fontDrawRecording.recordDraws = true;
  for (auto& slot : fontSlots.activeFonts) slot.plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
  pictures();
  menuContainer.openPage(89, false, false);
  ASSERT_EQ(network.service.pending.size(), 1u);
  auto& answer = *network.service.pending.front();
  answer.rows = {{"ann", 900, 12, 1, 1, false}, {"bob", 800, 4, 2, 2, true}};
  answer.totalEntries = 2;
  answer.state = 2;
  menuContainer.pollLeaderboard();
  for (auto& slot : fontSlots.activeFonts) slot.plain->draws.clear();
  frame("page89");
  expectColour(5, H / 2, "band");
  expectColour(W / 2, static_cast<int>(0.5f * H), "bgpanel");
  // The rows' names drawn in the name column, one row below the other.
  std::map<std::u16string, TextBox> boxes;
  for (auto& slot : fontSlots.activeFonts)
    for (const auto& d : slot.plain->draws) {
      // The wrap leaves a blank at the end.
      std::u16string t = d.text;
      while (!t.empty() && t.back() == u' ') t.pop_back();
      boxes.emplace(t, d.box);
    }
  ASSERT_TRUE(boxes.contains(u"ann") && boxes.contains(u"bob"));
  EXPECT_NEAR(boxes[u"ann"].x, 0.15 * W + 0.1 * 0.7 * W, 2.0);
  EXPECT_NEAR(boxes[u"bob"].y - boxes[u"ann"].y, 0.025 * H, 2.0);
  EXPECT_TRUE(boxes.contains(u"1") && boxes.contains(u"900"));
}

// A new loading screen picks one of the tips and draws it in the box in the
// upper part of the screen, under the marquee's font.
TEST_F(MenuPictures, TheLoadingScreenShowsATip) {
  const platform_testing::Restore keep(loadingScreen.tips, loadingTips.tips, tipBox, loadingScreen.lastRedraw,
                                       loadingScreen.finishing, loadingScreen.justBegun);
  const platform_testing::AtScopeEnd cleanUp([&] {
    for (auto& slot : fontSlots.activeFonts) slot = {};
    fontDrawRecording.recordDraws = false;
    loadingScreen.release();
  });
  fontDrawRecording.recordDraws = true;
  for (auto& slot : fontSlots.activeFonts) slot.plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
  installLoadingTips();
  loadingScreen.init(W, H);
  EXPECT_EQ(tipBox.x, 64);
  EXPECT_EQ(tipBox.y, 36);
  EXPECT_EQ(tipBox.width, 384);
  loadingTips.tips = {u"Jump twice", u"Rooms remember"};
  tipBox.index = 7;                // no tip: a pick must happen
  loadingScreen.finishing = true;  // the last loading screen has ended
  loadingScreen.begin();
  loadingScreen.lastRedraw = -1e9;
  pumpLoadingScreen();
  ASSERT_LT(tipBox.index, 2u);
  const std::u16string tip = loadingTips.tips[tipBox.index];
  bool drawn = false;
  for (const auto& d : fontSlots.activeFonts[5].plain->draws) {
    std::u16string t = d.text;
    while (!t.empty() && t.back() == u' ') t.pop_back();
    if (t != tip) continue;
    drawn = true;
    EXPECT_EQ(d.box.x, 64);
    EXPECT_EQ(d.box.y, 36);
  }
  EXPECT_TRUE(drawn) << crt::narrow(tip);
}

// A loading screen begun after a finished one clears the tip box's screen
// size, and its first draw lays the box out again for the screen; a begin
// while a screen still shows leaves the box as it is.
TEST_F(MenuPictures, ANewLoadingScreenLaysItsTipOutAgain) {
  const platform_testing::Restore keep(loadingScreen.tips, loadingTips.tips, tipBox, loadingScreen.lastRedraw,
                                       loadingScreen.finishing, loadingScreen.justBegun);
  const platform_testing::AtScopeEnd cleanUp([&] {
    for (auto& slot : fontSlots.activeFonts) slot = {};
    fontDrawRecording.recordDraws = false;
    loadingScreen.release();
  });
  fontDrawRecording.recordDraws = true;
  for (auto& slot : fontSlots.activeFonts) slot.plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
  installLoadingTips();
  loadingScreen.init(W, H);
  loadingTips.tips = {u"Jump twice"};
  loadingScreen.finishing = false;  // still showing
  loadingScreen.begin();
  EXPECT_EQ(tipBox.screenWidth, static_cast<std::uint32_t>(W));
  EXPECT_EQ(tipBox.screenHeight, static_cast<std::uint32_t>(H));
  loadingScreen.finishing = true;  // the last loading screen has ended
  loadingScreen.begin();
  EXPECT_EQ(tipBox.screenWidth, 0u);
  EXPECT_EQ(tipBox.screenHeight, 0u);
  loadingScreen.lastRedraw = -1e9;
  pumpLoadingScreen();
  EXPECT_EQ(tipBox.screenWidth, static_cast<std::uint32_t>(W));
  EXPECT_EQ(tipBox.screenHeight, static_cast<std::uint32_t>(H));
  bool drawn = false;
  for (const auto& d : fontSlots.activeFonts[5].plain->draws) {
    std::u16string t = d.text;
    while (!t.empty() && t.back() == u' ') t.pop_back();
    if (t != u"Jump twice") continue;
    drawn = true;
    EXPECT_EQ(d.box.x, 64);
    EXPECT_EQ(d.box.y, 36);
  }
  EXPECT_TRUE(drawn);
}

}  // namespace

// The level-info page moves its description box beside the selection once the
// page is built: the box's next draw puts it there, not where it was made.
TEST_F(MenuPictures, TheLevelInfoDescriptionBoxIsDrawnBesideTheSelection) {
  const platform_testing::AtScopeEnd cleanUp([&] { menuContainer.setPickups({}); });
  colours["opaque"] = picture("img/UI/menu/menu_panel_opaque.dds", {248, 0, 128});
  pictures();
  sPlayer player;
  player.setNumber(0);
  player.character = 0;
  std::vector<sPlayer*> players{&player};
  currentLevel.levelNumber = 0;
  menuContainer.menuOwner = 0;
  menuContainer.setPickups(players);
  menuContainer.openPage(107, false, true);
  const MenuElement* sel = menuContainer.selectedElement;
  ASSERT_NE(sel, nullptr);
  MenuElement* box = nullptr;
  for (const auto& e : menuContainer.elements)
    if (e->kind == 14 && e->index == 0 && !e->label) box = e.get();
  ASSERT_NE(box, nullptr);
  const float ax = sel->x + sel->width / 2, ay = sel->y + sel->height / 2;
  ASSERT_FLOAT_EQ(box->x, ax);
  drain();
  rc->beginScene();
  rc->clear(1, 0, 0, 0, 1, 1, 0);
  // The page's frame, and the box as it is drawn while a card is selected.
  menuContainer.draw(gameClocks.realClock, false);
  box->draw(gameClocks.realClock);
  rc->endScene();
  rc->present();
  expectColour(static_cast<int>(ax + 0.5f * box->width), static_cast<int>(ay + 0.3f * box->height), "opaque");
}

// A saved campaign's row on the file select: the bar over the page, the first
// player's portrait and the restart picture beside the restart button.
TEST_F(MenuPictures, TheFileSelectShowsTheBarPortraitsAndRestartPicture) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    for (auto& s : campaign.slots) s = {};
    campaign.slotsHeld = false;
    campaign.slotFileMask = 0;
  });
  colours["bar"] = picture("img/Menu/bar.dds", {248, 0, 0});
  colours["zidi"] = picture("img/Icons/seq/zidi_icon.png", {10, 240, 120});
  colours["ace"] = picture("img/Icons/seq/ace_icon.png", {200, 0, 120});
  colours["reset"] = picture("img/UI/menu_d/reset.png", {120, 10, 240});
  // Black droplets add nothing over the bar.
  picture("img/Menu/droplets2.dds", {0, 0, 0});
  picture("img/Menu/droplets3.dds", {0, 0, 0});
  pictures();
  for (auto& s : campaign.slots) s = {};
  campaign.slotsHeld = true;
  campaign.slotFileMask = 0b001;
  campaign.slots[0].players.resize(2);
  campaign.slots[0].players[0].character = 0;
  campaign.slots[0].players[1].character = 3;
  menuContainer.openPage(29, false, false);
  // Take the selection off the first file so that its row shows its normal look.
  menuContainer.selectedElement->setSelected(false, true);
  menuContainer.selectedElement = nullptr;
  frame("page29");
  const float s = H / 1080.0f, slot = menuContainer.layout.slotSize, y = 0.25f * H;
  const auto px = [](float v) { return static_cast<int>(v); };
  expectColour(20, px(0.1f * H + 250 * s), "bar");
  const float portraitX = 0.2f * W + 0.02f * H + slot / 2;
  expectColour(px(portraitX), px(y + 0.0667f * H + 0.02f * H + slot / 2), "zidi");
  expectColour(px(portraitX), px(y + 2 * 0.0667f * H + 0.02f * H + slot / 2), "ace");
  expectColour(px(0.2f * W + 11 * slot + 0.02f * H + slot / 2), px(y + 1.25f * slot), "reset");
}

// The run summary shows each defeated stage's boss by the stage's level kind.
TEST_F(MenuPictures, TheSummaryShowsTheBossOfEveryStage) {
  const platform_testing::AtScopeEnd cleanUp([&] { runValues.defeatedBosses.clear(); });
  for (const char* name : {"zp", "echo", "absol", "legacy", "hoot", "tempo"})
    picture(std::string("img/UI/bp/") + name + ".png", {10, 60, 250});
  pictures();
  const int kinds[22] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 10, 11, 6, 7, 0, 0, 0, 0};
  for (int stage = 0; stage < 22; ++stage) {
    SCOPED_TRACE(stage);
    runValues.defeatedBosses = {stage};
    menuContainer.openPage(32, false, true);
    const MenuElement* portrait = menuContainer.findByIndex(3000);
    ASSERT_NE(portrait, nullptr);
    ASSERT_NE(bossPortrait(kinds[stage]), nullptr);
    EXPECT_EQ(portrait->textures[1], bossPortrait(kinds[stage]));
  }
  // The kinds' portraits are pictures of their own.
  EXPECT_NE(bossPortrait(0), bossPortrait(1));
  EXPECT_NE(bossPortrait(5), bossPortrait(10));
}

// The controls page draws the pad's buttons in the glyph style the player
// picked, reloaded as the style's option command does.
TEST_F(MenuPictures, TheControlsPageShowsThePickedButtonGlyphStyle) {
  const platform_testing::AtScopeEnd cleanUp([&] { options.applied[34] = 0; });
  const char* const names[4] = {"360_A.dds", "PS4_Cross.dds", "Switch_B.dds", "XboxOne_A.dds"};
  const Rgb shades[4] = {{248, 0, 0}, {0, 252, 0}, {0, 0, 248}, {248, 252, 0}};
  for (int style = 0; style < 4; ++style)
    colours[names[style]] = picture(std::string("img/Keys/") + names[style], shades[style]);
  pictures();
  for (int style : {1, 2, 3, 0}) {
    SCOPED_TRACE(style);
    options.applied[34] = style;
    KeybindElement::loadButtonImages();
    menuContainer.openPage(16, false, true);
    const KeybindElement* row = nullptr;
    for (auto& e : menuContainer.elements)
      if (auto* k = dynamic_cast<const KeybindElement*>(e.get());
          k && k->padCode == 0 && e.get() != menuContainer.selectedElement && !row)
        row = k;
    ASSERT_NE(row, nullptr);
    frame("page16_style" + std::to_string(style));
    expectColour(static_cast<int>(row->x + 0.85f * row->width), static_cast<int>(row->y + 0.5f * row->height),
                 names[style]);
  }
}
