// The favourite slots and their file, the favourites row of the asset menu,
// the favourites bar and the drag of an asset onto a slot, driven by
// scripted mouse frames.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <tuple>

#include "editor/builder/asset_bar.h"
#include "editor/builder/asset_panels_test_support.h"
#include "editor/builder/favorite_slots.h"
#include "editor/catalogue/favorites.h"
#include "editor/catalogue/themes.h"
#include "platform/gamemaker/maths.h"
#include "platform/raster/color.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;
using testsupport::Mouse;

constexpr double kPanelX = 0, kPanelY = 0;
constexpr double kContentX = kPanelX + 30;

// A colour R + 256 G + 65536 B at alpha over black, as the picture's 0xRRGGBB.
std::uint32_t blend(double colour, double alpha) {
  const auto ch = [&](int shift) {
    return static_cast<std::uint32_t>(
        std::lround((static_cast<std::uint32_t>(colour) >> shift & 255) * alpha));
  };
  return ch(0) << 16 | ch(8) << 8 | ch(16);
}

std::uint32_t pixelAt(const raster::Image& im, int x, int y) {
  const raster::Pixel p = im.at(x, y);
  return static_cast<std::uint32_t>(raster::red(p)) << 16 |
         static_cast<std::uint32_t>(raster::green(p)) << 8 | raster::blue(p);
}

bool near(std::uint32_t a, std::uint32_t b) {
  for (int s : {0, 8, 16})
    if (std::abs(static_cast<int>(a >> s & 255) - static_cast<int>(b >> s & 255)) > 2) return false;
  return true;
}

// A slot's top-left corner in the asset menu's row.
double slotLeft(int i) { return kContentX + (i % 7) * 52; }
double slotTop(int i) { return kPanelY + 590 + (i / 7) * 52; }

class FavouritesTest : public testsupport::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    themeCatalogue.selectedTheme = 0;
    record(3, 8, "BELT");
    record(2, 5, "BEE", {{"type", typeList(3)}, {"typeAllowRandom", true}});
    record(2, 6, "WASP", {{"type", typeList(4)}});
    record(1, 3, "BENCH", {{"depth", 1000}});
    record(1, 4, "BUSH", {{"depth", 500}});
    record(1, 7, "FLOWER", {{"depth", 0}});
    palette(3, {8});
    palette(2, {5, 6});
    palette(1, {3, 4});
    palette(1, {7}, true);
    assetCatalogue.categorySelection = Value::array({0, 0, 0, 0, 0, 0, 0, 0, 0});
    builder_->assetMenuOpen = true;
    builder_->releasedMouseInAssetMenu = true;
  }
  // n variants, each drawn with its own frame of sprite 250.
  static Value typeList(int n) {
    std::vector<Value> entries;
    for (int k = 0; k < n; ++k) entries.push_back(Value::array({"variant", 250, k}));
    return Value::array(std::move(entries));
  }
  std::string file() const { return slurp(data_ / "settings" / "Favorites.ini"); }
  static Value favourite(int n) { return favoriteSlots.favorites.at(static_cast<std::size_t>(n)); }
  static void expectSlot(int n, double c, double a, double t, bool inTheme) {
    SCOPED_TRACE(n);
    const Value s = favourite(n);
    EXPECT_EQ(s.at(std::size_t{0}), Value(c));
    EXPECT_EQ(s.at(std::size_t{1}), Value(a));
    EXPECT_EQ(s.at(std::size_t{2}), Value(t));
    EXPECT_EQ(s.at(std::size_t{3}).truthy(), inTheme);
  }
  static void put(int n, Value slot) {
    favoriteSlots.favorites.setAt(static_cast<std::size_t>(n), std::move(slot));
    saveFavorite(n);
    calculateValidFavoriteIndexes();
  }
  static std::vector<double> valid() {
    std::vector<double> v;
    for (const Value& e : favoriteSlots.validFavoriteIndexes.elements()) v.push_back(gm::real(e));
    return v;
  }
  void row(double x, double y, Mouse button) {
    frame(x, y, button, [] { builderDrawFavorites(kContentX, kPanelY, 32, 52, 52); });
  }
  // The row and, after it, the dragging handler, as the draw event runs them.
  void rowThenHandler(double x, double y, Mouse button) {
    frame(x, y, button, [] {
      builderDrawFavorites(kContentX, kPanelY, 32, 52, 52);
      builderHandleDraggingAssets();
    });
  }
};

// --- The file ----------------------------------------------------------------

TEST_F(FavouritesTest, FileKeepsSlotsPerThemeAndReadsThemBack) {
  put(3, slot(3, 8, 2, true));
  put(0, slot(1, 3, -4, true));
  put(1, slot(1, 4, -4, true));
  put(2, slot(1, 7, -4, true));
  put(13, slot(2, 5, 1, true));
  put(5, emptyFavoriteSlot());
  const std::string text = file();
  for (const char* line : {"[BURNING_TEMPLE]\r\n", "Cat3=\"o\"\r\n", "ID3=\"BELT\"\r\n", "Type3=\"2\"\r\n",
                           "Cat0=\"b\"\r\n", "Cat1=\"m\"\r\n", "Cat2=\"f\"\r\n", "Cat13=\"e\"\r\n",
                           "Type13=\"1\"\r\n", "Cat5=\"\"\r\n", "ID5=\"\"\r\n", "Type5=\"-4\"\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;

  // Another theme's section is kept as it was, and reading writes nothing.
  const std::string other = "[VADUDIVI]\r\nCat1=\"t\"\r\nID1=\"ROCK\"\r\nType1=\"-4\"\r\n";
  testsupport::PanelFixture::put(data_ / "settings" / "Favorites.ini", file() + other);
  put(6, slot(3, 8, -4, true));
  EXPECT_NE(file().find(other), std::string::npos);
  const std::string before = file();
  favoriteSlots.favorites = Value();
  initFavorites();
  EXPECT_EQ(file(), before);
  expectSlot(3, 3, 8, 2, true);
  for (int n : {0, 1, 2}) expectSlot(n, 1, n == 0 ? 3 : n == 1 ? 4 : 7, -4, true);  // b, m and f: category 1
  expectSlot(13, 2, 5, 1, true);
  expectSlot(5, -4, -4, -4, true);  // the empty slot round-trips with inTheme 1
  EXPECT_EQ(valid(), (std::vector<double>{0, 1, 2, 3, 6, 13}));
}

TEST_F(FavouritesTest, UnknownIdReadsAsNotValidAndStaysInTheFile) {
  testsupport::PanelFixture::put(data_ / "settings" / "Favorites.ini",
                                 "[BURNING_TEMPLE]\r\nCat4=\"o\"\r\nID4=\"GONE\"\r\nType4=\"-4\"\r\n");
  initFavorites();
  expectSlot(4, 3, -1, -4, false);
  EXPECT_TRUE(valid().empty());
  put(2, slot(3, 8, -4, true));
  EXPECT_NE(file().find("ID4=\"GONE\""), std::string::npos);
  // Drawing it and pressing it read no list and draw no icon of image -1.
  favoriteSlots.favorites.setAt(std::size_t{5}, slot(2, 5, 9, true));  // a type past the record's list
  row(slotLeft(4) + 5, slotTop(4) + 5, Mouse::Up);
  for (const auto& p : drawn_) EXPECT_GE(p.frame, 0);
  EXPECT_EQ(drawsOf(25).size(), 1u);  // slot 5 falls back to the category icon
  // Chosen from the row or the bar, it takes the record's default (random here), and the menu stays open.
  calculateValidFavoriteIndexes();
  row(slotLeft(5) + 20, slotTop(5) + 20, Mouse::Press);
  row(slotLeft(5) + 20, slotTop(5) + 20, Mouse::Release);
  EXPECT_EQ(builder_->selectedType, -1);
  EXPECT_TRUE(builder_->assetMenuOpen);
  const double barLeft = gm::round(640 - 50) + 52;  // the second of two: slots 2 and 5
  const double top = gm::round(720 - gm::sprite_get_height(kFavoritesBarEndSprite)) +
                     gm::sprite_get_height(kFavoritesBarEndSprite) - 52;
  assetCatalogue.selectedCategory = 0;
  frame(barLeft + 10, top + 10, Mouse::Press, [] { builderDrawFavoritesBar(); });
  EXPECT_EQ(assetCatalogue.selectedCategory, 2);
  EXPECT_EQ(builder_->selectedType, -1);
  // Moved by a drag onto slot 6, the unknown asset leaves both slots empty, in memory and in the file.
  drawn_.clear();
  rowThenHandler(slotLeft(4) + 24, slotTop(4) + 24, Mouse::Press);
  EXPECT_TRUE(builder_->draggingAsset);
  std::vector<gm::graphics::DrawnPicture> seen;
  rowThenHandler(slotLeft(4) + 24 + 25, slotTop(4) + 24, Mouse::Held);
  seen.insert(seen.end(), drawn_.begin(), drawn_.end());
  rowThenHandler(slotLeft(6) + 24, slotTop(6) + 24, Mouse::Held);
  seen.insert(seen.end(), drawn_.begin(), drawn_.end());
  rowThenHandler(slotLeft(6) + 24, slotTop(6) + 24, Mouse::Release);
  seen.insert(seen.end(), drawn_.begin(), drawn_.end());
  expectSlot(4, -4, -4, -4, true);
  expectSlot(6, -4, -4, -4, true);
  EXPECT_FALSE(builder_->draggingAsset);
  for (const char* line : {"Cat4=\"\"\r\n", "ID4=\"\"\r\n", "Cat6=\"\"\r\n", "ID6=\"\"\r\n"})
    EXPECT_NE(file().find(line), std::string::npos) << line;
  for (const auto& p : seen) EXPECT_GE(p.frame, 0);
}

TEST_F(FavouritesTest, ValidSlotsAreFilledAndInTheme) {
  put(5, slot(3, 8, -4, true));
  put(2, slot(2, 6, 1, true));
  put(7, slot(2, 5, -4, false));
  favoriteSlots.favorites.setAt(std::size_t{9}, slot(3, -1, -4, true));
  calculateValidFavoriteIndexes();
  EXPECT_EQ(valid(), (std::vector<double>{2, 5}));
}

// --- The row -----------------------------------------------------------------

TEST_F(FavouritesTest, RowSlotBoundsAndGaps) {
  favoriteSlots.favorites.setAt(std::size_t{13}, slot(3, 8, -4, true));
  favoriteSlots.favorites.setAt(std::size_t{12}, slot(3, 8, -4, true));
  // Slot 13 spans panelX + 342 to 389 and panelY + 642 to 689; a press inside arms a drag from it.
  for (auto [x, y, hit] : {std::tuple{342., 642., true},
                           {389., 689., true},
                           {390., 660., false},
                           {360., 641., false},
                           {341., 660., false},
                           {360., 690., false}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    builder_->draggingAsset = false;
    builder_->draggingAssetFavoriteSlot = -4;
    builder_->assetMenuOpen = true;  // a click on the favourite chose it and closed the menu
    row(x, y, Mouse::Press);
    EXPECT_EQ(builder_->draggingAsset, hit);
    if (hit) {
      EXPECT_EQ(builder_->draggingAssetFavoriteSlot, 13);
      EXPECT_EQ(builder_->draggingAssetOrigX, 366);
      EXPECT_EQ(builder_->draggingAssetOrigY, 666);
      EXPECT_EQ(builder_->draggingAssetType, -4);
    }
    row(x, y, Mouse::Release);
  }
}

TEST_F(FavouritesTest, RowClickChoosesOrKeepsTheMenuOpenForTypes) {
  put(0, slot(3, 8, -4, true));
  put(1, slot(2, 6, 2, true));
  put(2, slot(2, 5, -4, false));
  // No types: the menu closes and hands the canvas back, whatever the lock kept.
  builder_->assetMenuPrevCanUseEditor = false;
  builderSession.canUseEditor = false;
  row(slotLeft(0) + 10, slotTop(0) + 10, Mouse::Press);
  row(slotLeft(0) + 10, slotTop(0) + 10, Mouse::Release);
  EXPECT_FALSE(builder_->assetMenuOpen);
  EXPECT_TRUE(builderSession.canUseEditor);
  EXPECT_EQ(heard(), std::vector<double>{11});
  EXPECT_EQ(assetCatalogue.selectedCategory, 3);
  EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{3}), Value(8));
  EXPECT_EQ(builder_->selectedType, -4);
  EXPECT_FALSE(builder_->draggingAsset);
  // Types: the variant is chosen and the menu stays open.
  builder_->assetMenuOpen = true;
  builderSession.canUseEditor = false;
  row(slotLeft(1) + 10, slotTop(1) + 10, Mouse::Press);
  row(slotLeft(1) + 10, slotTop(1) + 10, Mouse::Release);
  EXPECT_TRUE(builder_->assetMenuOpen);
  EXPECT_FALSE(builderSession.canUseEditor);
  EXPECT_EQ(heard(), std::vector<double>{5});
  EXPECT_EQ(assetCatalogue.selectedCategory, 2);
  EXPECT_EQ(builder_->selectedType, 2);
  // Not in the palette: nothing is chosen, the gesture ends.
  row(slotLeft(2) + 10, slotTop(2) + 10, Mouse::Press);
  row(slotLeft(2) + 10, slotTop(2) + 10, Mouse::Release);
  EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{2}), Value(6));
  EXPECT_TRUE(heard().empty());
  EXPECT_FALSE(builder_->draggingAsset);
  // A release before the button was up since the menu opened does nothing.
  builder_->releasedMouseInAssetMenu = false;
  builder_->draggingAsset = true;
  row(slotLeft(0) + 10, slotTop(0) + 10, Mouse::Release);
  EXPECT_TRUE(builder_->draggingAsset);
  EXPECT_EQ(assetCatalogue.selectedCategory, 2);
}

TEST_F(FavouritesTest, RowGatesStopHoverAndInput) {
  put(0, slot(3, 8, -4, true));
  for (int gate = 0; gate < 3; ++gate) {
    SCOPED_TRACE(gate);
    builder_->assetMenuOpen = gate != 0;
    builderSession.canUseAssetMenu = gate != 1;
    builder_->tutorialCanOpenEnemyMenu = gate == 2;
    builder_->draggingAsset = false;
    row(slotLeft(0) + 10, slotTop(0) + 10, Mouse::Press);
    EXPECT_FALSE(builder_->draggingAsset);
  }
}

// Colours of the slots: -4, -1 and 0 are one choice; any other type matches only itself.
TEST_F(FavouritesTest, RowColoursFollowTheChoice) {
  const std::uint32_t lit = blend(builder_->assetIconSelectedCol, builder_->assetIconSelectedAlpha);
  const std::uint32_t rest = blend(builder_->assetIconCol, builder_->assetIconAlpha);
  const std::uint32_t empty = blend(builder_->grayColDark, builder_->assetIconAlpha);
  const std::uint32_t error = blend(builder_->errorColDark, builder_->assetIconSelectedAlpha);
  struct Case {
    double slotType, chosenType;
    bool chosen;
  } cases[] = {{-4, -4, true}, {-4, -1, true}, {-4, 0, true}, {0, -1, true}, {-1, 0, true},
               {0, -4, true},  {2, 2, true},   {2, 0, false}, {0, 2, false}, {-4, 1, false}};
  // Icons of one transparent pixel, so that the slots show bare.
  {
    std::ofstream(program_ / "Sprites" / "sprites.txt", std::ios::app) << "\n25 1 1 1 0 0\n";
    ASSERT_TRUE(raster::save_png(raster::Image(1, 1, 0), program_ / "Sprites" / "25.png"));
    gm::sprites::reset();
  }
  assetCatalogue.selectedCategory = 2;
  assetCatalogue.categorySelection.setAt(std::size_t{2}, 5);
  favoriteSlots.favorites.setAt(std::size_t{6}, slot(2, 6, -4, false));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slotType) + " " + std::to_string(c.chosenType));
    favoriteSlots.favorites.setAt(std::size_t{0}, slot(2, 5, c.slotType, true));
    builder_->selectedType = c.chosenType;
    mouse(900, 900);
    const raster::Image im =
        renderAsBuilder(420, 700, 0, [] { builderDrawFavorites(kContentX, kPanelY, 32, 52, 52); });
    const auto px = [&](int x, int y) { return pixelAt(im, x, y); };
    EXPECT_TRUE(near(px(47 + 30, 590 + 47), c.chosen ? lit : rest));
    EXPECT_TRUE(near(px(52 + 30 + 47, 590 + 47), empty));
    EXPECT_TRUE(near(px(6 * 52 + 30 + 47, 590 + 47), error));
  }
}

// --- Dragging ----------------------------------------------------------------

TEST_F(FavouritesTest, DragStartsBeyond24Pixels) {
  builder_->draggingAsset = true;
  builder_->draggingAssetOrigX = 100;
  builder_->draggingAssetOrigY = 100;
  builder_->draggingAssetCategory = 3;
  builder_->draggingAssetCategorySelection = 8;
  builder_->draggingAssetType = -4;
  builder_->draggingAssetFavoriteSlot = -4;
  mouse(100, 100, Mouse::Press);
  mouse(124, 100, Mouse::Held);
  run([] { EXPECT_FALSE(isDraggingAsset()); });
  run([] { builderHandleDraggingAssets(); });
  EXPECT_TRUE(drawsOf(26).empty());
  mouse(125, 100, Mouse::Held);
  run([] { EXPECT_TRUE(isDraggingAsset()); });
  run([] { builderHandleDraggingAssets(); });
  ASSERT_EQ(drawsOf(26).size(), 1u);
  const auto p = drawsOf(26).front();
  EXPECT_EQ(p.frame, 8);
  EXPECT_EQ(p.x, 125 - 24);
  EXPECT_EQ(p.y, 100 - 24);
  EXPECT_DOUBLE_EQ(p.alpha, 0.75);
  EXPECT_TRUE(builder_->draggingAsset);
  // A type icon's drag shows the variant's own picture.
  builder_->draggingAssetCategory = 2;
  builder_->draggingAssetCategorySelection = 5;
  builder_->draggingAssetType = 2;
  run([] { builderHandleDraggingAssets(); });
  ASSERT_EQ(drawsOf(250).size(), 1u);
  EXPECT_EQ(drawsOf(250).front().frame, 2);
  // Letting go anywhere ends it; closing the menu ends it too.
  mouse(125, 100, Mouse::Release);
  run([] { builderHandleDraggingAssets(); });
  EXPECT_FALSE(builder_->draggingAsset);
  builder_->draggingAsset = true;
  builder_->assetMenuOpen = false;
  mouse(125, 100, Mouse::Press);
  run([] { builderHandleDraggingAssets(); });
  EXPECT_FALSE(builder_->draggingAsset);
}

TEST_F(FavouritesTest, DraggedOutFavouriteIsEmptiedAndSavedAtOnce) {
  put(3, slot(2, 6, 2, true));
  rowThenHandler(slotLeft(3) + 24, slotTop(3) + 24, Mouse::Press);
  EXPECT_EQ(builder_->draggingAssetFavoriteSlot, 3);
  expectSlot(3, 2, 6, 2, true);
  mouse(slotLeft(3) + 24, slotTop(3) + 24 + 25, Mouse::Held);
  run([] { builderHandleDraggingAssets(); });
  expectSlot(3, -4, -4, -4, true);
  EXPECT_NE(file().find("Cat3=\"\""), std::string::npos);
  EXPECT_TRUE(valid().empty());
  EXPECT_EQ(builder_->draggingAssetFavoriteSlot, -4);
  EXPECT_EQ(builder_->draggingAssetOrigX, -1000);
  // Back over the emptied slot the drag stays alive and a release stores it there, without its type.
  rowThenHandler(slotLeft(3) + 24, slotTop(3) + 24, Mouse::Held);
  EXPECT_TRUE(builder_->draggingAsset);
  rowThenHandler(slotLeft(3) + 24, slotTop(3) + 24, Mouse::Release);
  expectSlot(3, 2, 6, -4, true);
  EXPECT_NE(file().find("ID3=\"WASP\""), std::string::npos);
  EXPECT_FALSE(builder_->draggingAsset);
  // In the frame of the drop the slot still shows its old (empty) content and the handler draws nothing.
  EXPECT_TRUE(drawsOf(25).empty());
}

TEST_F(FavouritesTest, ReleaseOverAnySlotStoresTheDragAndElsewhereNothing) {
  put(0, slot(3, 8, -4, true));
  // A drag from the menu's type icon, dropped on a filled slot: replaced with the drag's type.
  for (int target : {0, 9}) {
    SCOPED_TRACE(target);
    builder_->draggingAsset = true;
    builder_->draggingAssetOrigX = builder_->draggingAssetOrigY = 2000;
    builder_->draggingAssetCategory = 2;
    builder_->draggingAssetCategorySelection = 6;
    builder_->draggingAssetType = 1;
    builder_->draggingAssetFavoriteSlot = -4;
    mouse(900, 900, Mouse::Press);
    rowThenHandler(slotLeft(target) + 1, slotTop(target) + 1, Mouse::Release);
    expectSlot(target, 2, 6, 1, true);
    EXPECT_FALSE(builder_->draggingAsset);
    EXPECT_TRUE(heard().empty());
  }
  EXPECT_NE(file().find("Type9=\"1\""), std::string::npos);
  // A favourite dragged off the row and let go elsewhere stays removed, in memory and in the file.
  rowThenHandler(slotLeft(9) + 24, slotTop(9) + 24, Mouse::Press);
  rowThenHandler(slotLeft(9) + 24, slotTop(9) - 60, Mouse::Held);
  rowThenHandler(slotLeft(9) + 24, slotTop(9) - 60, Mouse::Release);
  expectSlot(9, -4, -4, -4, true);
  EXPECT_NE(file().find("Cat9=\"\""), std::string::npos);
  EXPECT_FALSE(builder_->draggingAsset);
  // Closing the menu mid-drag cancels: the release stores nothing.
  rowThenHandler(slotLeft(0) + 24, slotTop(0) + 24, Mouse::Press);
  rowThenHandler(slotLeft(0) + 24, slotTop(0) - 60, Mouse::Held);
  builder_->assetMenuOpen = false;
  rowThenHandler(slotLeft(5) + 24, slotTop(5) + 24, Mouse::Held);
  builder_->assetMenuOpen = true;
  rowThenHandler(slotLeft(5) + 24, slotTop(5) + 24, Mouse::Release);
  expectSlot(5, -4, -4, -4, true);
  expectSlot(0, -4, -4, -4, true);
}

// The whole gesture through the builder's draw event: the bar opens the menu,
// the menu slides in, a palette icon is dragged onto a favourite slot.
TEST_F(FavouritesTest, DragFromThePaletteThroughTheDrawEvent) {
  const platform_testing::AtScopeEnd cleanUp([&] { editorSettings.advancedMode = 0; });
  BuilderFrame f = testsupport::quietBuilderFrame();
  const BuilderFrame real = builderFrameHandlers();
  f.builderDrawFavoritesBar = real.builderDrawFavoritesBar;
  f.builderDrawBar = real.builderDrawBar;
  f.builderDrawAssetMenu = real.builderDrawAssetMenu;
  f.builderHandleDraggingAssets = real.builderHandleDraggingAssets;
  builderFrame = f;
  builder_->assetMenuOpen = false;
  builder_->releasedMouseInAssetMenu = false;
  builder_->barXOffset = 0;
  assetCatalogue.selectedCategory = 3;
  assetCatalogue.categorySelection.setAt(std::size_t{3}, 8);
  editorSettings.advancedMode = 0;  // the level objects' icon sits in the third place
  gm::Runner& r = *runner_;
  // Window coordinates: the view fills the window, the anchor is 360 pixels down.
  r.mouseMove(24 + 10, 360 - 139 + 10);
  r.mouseDown(gm::mb_left);
  r.step();
  EXPECT_TRUE(builder_->assetMenuOpen);
  EXPECT_FALSE(builderSession.canUseEditor);
  r.mouseUp(gm::mb_left);
  r.step(40);
  ASSERT_DOUBLE_EQ(builder_->barXOffset, 480);
  EXPECT_TRUE(builder_->releasedMouseInAssetMenu);
  // Press the palette's first icon, drag it onto slot 5 and let go.
  r.mouseMove(30 + 20, 67 + 20);
  r.mouseDown(gm::mb_left);
  r.step();
  EXPECT_TRUE(builder_->draggingAsset);
  r.mouseMove(slotLeft(5) + 20, slotTop(5) + 20);
  drawn_.clear();
  r.step();
  ASSERT_EQ(drawsOf(26).size() >= 2, true);  // the palette's icon and the one under the mouse
  EXPECT_DOUBLE_EQ(drawsOf(26).back().alpha, 0.75);
  r.mouseUp(gm::mb_left);
  r.step();
  expectSlot(5, 3, 8, -4, true);
  EXPECT_NE(file().find("ID5=\"BELT\""), std::string::npos);
  EXPECT_FALSE(builder_->draggingAsset);
  EXPECT_TRUE(builder_->assetMenuOpen);  // a drop chooses nothing
}

// --- The favourites bar ------------------------------------------------------

TEST_F(FavouritesTest, BarWidthAndTheTypeAClickChooses) {
  record(2, 9, "MOTH", {{"type", typeList(5)}});
  palette(2, {5, 6, 9});
  put(1, slot(2, 5, -4, true));   // types with random: -1
  put(4, slot(2, 6, -4, true));   // types without random: 0
  put(6, slot(3, 8, -4, true));   // no types: -4
  put(7, slot(2, 6, 9, true));    // past the list: the record's default
  put(11, slot(2, 9, 3, true));   // its own type
  put(12, slot(2, 6, -1, true));  // a stored random is kept
  put(13, slot(3, 8, 2, true));   // a type on a record without types: -4
  const double n = 7, width = 48 * n + 4 * (n - 1);
  const double height = gm::sprite_get_height(kFavoritesBarEndSprite);
  const double barX = gm::round(640 - width / 2), top = gm::round(720 - height) + height - 52;
  struct Case {
    int position;
    double category, index, type;
  } cases[] = {{0, 2, 5, -1}, {1, 2, 6, 0},  {2, 3, 8, -4}, {3, 2, 6, 0},
               {4, 2, 9, 3},  {5, 2, 6, -1}, {6, 3, 8, -4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    builder_->selectedType = 7;
    frame(barX + 52 * c.position + 10, top + 10, Mouse::Press, [] { builderDrawFavoritesBar(); });
    EXPECT_EQ(assetCatalogue.selectedCategory, c.category);
    EXPECT_EQ(assetCatalogue.categorySelection.at(c.category), Value(c.index));
    EXPECT_EQ(builder_->selectedType, c.type);
    EXPECT_EQ(heard(), std::vector<double>{5});
  }
  // The ends lie right of barX and left of barX + W; a gap hovers nothing but keeps the cursor off.
  ASSERT_EQ(drawsOf(kFavoritesBarEndSprite).size(), 2u);
  EXPECT_EQ(drawsOf(kFavoritesBarEndSprite)[1].x, barX + width);
  EXPECT_EQ(drawsOf(kFavoritesBarEndSprite)[1].xscale, -1);
  builder_->canDrawSelectedAsset = true;
  assetCatalogue.selectedCategory = 0;
  frame(barX + 49, top + 10, Mouse::Press, [] { builderDrawFavoritesBar(); });
  EXPECT_FALSE(builder_->canDrawSelectedAsset);
  EXPECT_EQ(assetCatalogue.selectedCategory, 0);
  // While the canvas is locked, or the bar is hidden, clicks choose nothing.
  builderSession.canUseEditor = false;
  frame(barX + 10, top + 10, Mouse::Press, [] { builderDrawFavoritesBar(); });
  EXPECT_EQ(assetCatalogue.selectedCategory, 0);
  builderSession.canUseEditor = true;
  builder_->hideFavoritesBar = true;
  builder_->canDrawSelectedAsset = true;
  frame(barX + 10, top + 10, Mouse::Press, [] { builderDrawFavoritesBar(); });
  EXPECT_EQ(assetCatalogue.selectedCategory, 0);
  EXPECT_TRUE(builder_->canDrawSelectedAsset);
  EXPECT_TRUE(drawn_.empty());
}

// The bar lights a slot when hovered or chosen; -4, -1 and 0 are one choice there too.
TEST_F(FavouritesTest, BarHighlightsTheHoveredAndTheChosenSlot) {
  // The bar's art and the icons drawn bare, so that the slot rectangle shows.
  for (int sprite : {21, 22, 25, 250})
    ASSERT_TRUE(raster::save_png(raster::Image(400, 100, 0),
                                 program_ / "Sprites" / (std::to_string(sprite) + ".png")));
  gm::sprites::reset();
  const std::uint32_t lit = blend(builder_->assetIconSelectedCol, builder_->assetIconSelectedAlpha);
  const std::uint32_t rest = blend(builder_->assetIconCol, builder_->assetIconAlpha);
  const double height = gm::sprite_get_height(kFavoritesBarEndSprite);
  const int left = static_cast<int>(gm::round(640 - 24)),
            top = static_cast<int>(gm::round(720 - height) + height - 52);
  struct Case {
    double slotType, chosenType, chosenAsset;
    bool hovered, lit;
  } cases[] = {{-4, -4, 5, false, true},  {-4, -1, 5, false, true}, {-4, 0, 5, false, true},
               {0, -1, 5, false, true},   {-1, 0, 5, false, true},  {2, 2, 5, false, true},
               {2, 0, 5, false, false},   {0, 2, 5, false, false},  {-4, 1, 5, false, false},
               {-4, -4, 6, false, false}, {2, 0, 6, true, true}};
  assetCatalogue.selectedCategory = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slotType) + " " + std::to_string(c.chosenType) + " " +
                 std::to_string(c.chosenAsset) + (c.hovered ? " hovered" : ""));
    put(0, slot(2, 5, c.slotType, true));
    assetCatalogue.categorySelection.setAt(std::size_t{2}, c.chosenAsset);
    builder_->selectedType = c.chosenType;
    mouse(c.hovered ? left + 10 : 10, c.hovered ? top + 10 : 10);
    const raster::Image im = renderAsBuilder(1280, 720, 0, [] { builderDrawFavoritesBar(); });
    EXPECT_TRUE(near(pixelAt(im, left + 47, top + 47), c.lit ? lit : rest));
    EXPECT_TRUE(near(pixelAt(im, left + 1, top + 1), c.lit ? lit : rest));
  }
}

}  // namespace
}  // namespace morvick
