// The first-run dialog and the settings page drawn with the stand-in art the
// build generates: what a person sees stays inside the boxes that hold it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound_data.h"
#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "editor/menus/account_pages.h"
#include "editor/menus/chunk_card.h"
#include "editor/menus/load_chunk.h"
#include "editor/menus/menu_message_test_support.h"
#include "editor/menus/menu_widgets.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/menus/options_test_support.h"
#include "editor/menus/settings.h"
#include "editor/text/language.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/surface.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

namespace fs = std::filesystem;
using V = gm::Value;

constexpr int kWidth = 1280, kHeight = 720;
// A ground no stand-in picture holds.
constexpr double kGround = 0x3A0A0A;

// The card's row buttons with empty labels: their plates alone.
V withoutLabels(const V& buttons) {
  std::vector<V> out;
  for (V b : buttons.elements()) {
    b.setMember("text", V(""));
    out.push_back(b);
  }
  return V::array(std::move(out));
}

struct Box {
  int left, top, right, bottom;  // right and bottom exclusive
  bool holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The generated pictures and texts in place of the fixture's sizes-only table.
void useGeneratedArt(const fs::path& program) {
  const fs::path from = fs::path(ZARN_EDITOR_DIR);
  ASSERT_TRUE(fs::exists(from / "Sprites" / "sprites.txt")) << "no stand-in sprites under " << from;
  fs::remove_all(program / "Sprites");
  fs::copy(from / "Sprites", program / "Sprites", fs::copy_options::recursive);
  fs::copy_file(from / "Misc" / "Translations.txt", program / "Misc" / "Translations.txt",
                fs::copy_options::overwrite_existing);
  gm::sprites::reset();
}

// What `draw` puts on a view-sized picture over the ground.
raster::Image render(const std::function<void()>& draw, double ground = kGround) {
  const double surface = gm::surface_create(kWidth, kHeight);
  gm::surface_set_target(surface);
  gm::draw_clear(ground);
  draw();
  gm::surface_reset_target();
  raster::Image image = gm::graphics::surface(surface)->image;
  gm::surface_free(surface);
  return image;
}

// The pixels where two pictures differ that lie outside the box, as "x,y" of the first few.
std::string differencesOutside(const raster::Image& a, const raster::Image& b, const Box& box, int* count) {
  std::string first;
  *count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!box.holds(x, y) && a.at(x, y) != b.at(x, y) && ++*count <= 5)
        first += std::to_string(x) + "," + std::to_string(y) + " ";
  return first;
}

// --- The first-run dialog --------------------------------------------------------------------------

class FirstRunDialogArt : public testsupport::MessageFixture {
 protected:
  void SetUp() override {
    MessageFixture::SetUp();
    useGeneratedArt(program_);
    initLanguage(0);
    textState.font = textState.fontSmall = textState.fontBig = textState.fontBoldGiant = mono_;
    gm::draw_set_font(mono_);
    menuHandleLoginOrRegister(open());
    ASSERT_NE(message(), nullptr);
  }

  objMenuMessage& dialog() { return *message(); }
  // The message box as its draw event tiles it.
  Box box() {
    objMenuMessage& m = dialog();
    const double cx = std::round(builderView.viewX + builderView.builderViewWidth / 2),
                 cy = std::round(builderView.viewY + builderView.builderViewHeight / 2);
    const double x0 = cx + m.offset.at(std::size_t{0}).asReal(),
                 y0 = cy + m.offset.at(std::size_t{1}).asReal();
    return {int(x0), int(y0), int(x0 + m.size.at(std::size_t{0}).asReal() * m.bgSpriteWidth),
            int(y0 + m.size.at(std::size_t{1}).asReal() * m.bgSpriteHeight)};
  }
  // Where each element's text, button or row is drawn, from the layout the
  // message computed, with a pixel to spare for the edges of pictures drawn
  // at half pixels.
  std::vector<Box> elementBoxes() {
    objMenuMessage& m = dialog();
    std::vector<Box> boxes;
    const double cx = std::round(builderView.viewX + builderView.builderViewWidth / 2),
                 cy = std::round(builderView.viewY + builderView.builderViewHeight / 2);
    const double buttonHeight = gm::sprite_get_height(menu_widget_art::kButton);
    double y = std::round(cy - m.elementHeight / 2);
    gm::draw_set_font(textState.font);
    for (double i = 0; i < m.elementCount; ++i) {
      const V e = m.element(i);
      if (menu_element::isType(e, menu_element::text)) {
        const double w = gm::string_width(e.member("text").asString()), h = e.member("textHeight").asReal();
        boxes.push_back(spare(cx - w / 2, y, cx + w / 2, y + h));
        y += h;
      } else {
        const double w = e.hasMember("totalButtonWidth") ? e.member("totalButtonWidth").asReal()
                                                         : e.member("buttonWidth").asReal();
        const double x = cx - std::round(w / 2);
        boxes.push_back(spare(x, y, x + w, y + buttonHeight));
        y += buttonHeight;
      }
      y += m.SPACE_BETWEEN_ELEMENTS;
    }
    return boxes;
  }
  static Box spare(double left, double top, double right, double bottom) {
    return {int(std::floor(left)) - 2, int(std::floor(top)) - 2, int(std::ceil(right)) + 2,
            int(std::ceil(bottom)) + 2};
  }
  raster::Image drawn() {
    return render(
        [this] { gm::with(dialog(), [](gm::Instance& i) { static_cast<objMenuMessage&>(i).draw(); }); });
  }
};

// The menus' backdrop alone, where the editor draws it behind a page.
void drawBackdrop() {
  gm::draw_sprite(827, 0, std::round(builderView.viewX + builderView.builderViewWidth / 2),
                  std::round(builderView.viewY + builderView.builderViewHeight / 2));
}

// Inside its rim the box is one plain ground wherever no text or button
// stands: no tile numbers or seams run through the texts.
TEST_F(FirstRunDialogArt, TheTextsAndButtonsStandOnAPlainPanel) {
  const raster::Image image = drawn();
  const Box b = box();
  const int tile = int(dialog().bgSpriteWidth);
  const Box inner{b.left + tile, b.top + tile, b.right - tile, b.bottom - tile};
  ASSERT_LT(inner.left, inner.right);
  const std::vector<Box> elements = elementBoxes();
  ASSERT_EQ(elements.size(), 3u);
  const raster::Pixel ground = image.at(inner.left, inner.top);
  int other = 0;
  std::string where;
  for (int y = inner.top; y < inner.bottom; ++y)
    for (int x = inner.left; x < inner.right; ++x) {
      if (std::any_of(elements.begin(), elements.end(), [&](const Box& e) { return e.holds(x, y); }))
        continue;
      if (image.at(x, y) != ground && ++other <= 5)
        where += std::to_string(x) + "," + std::to_string(y) + " ";
    }
  EXPECT_EQ(other, 0) << "pixels off the panel's ground, first at " << where;
  // The panel hides what lies under it.
  EXPECT_EQ(raster::alpha(ground), 255);
}

// Outside its box the dialog adds nothing to its backdrop: the buttons'
// faces end where the buttons do.
TEST_F(FirstRunDialogArt, NothingButTheBackdropIsDrawnOutsideTheBox) {
  const raster::Image withDialog = drawn();
  const raster::Image backdropOnly = render(drawBackdrop);
  int count = 0;
  const std::string first = differencesOutside(withDialog, backdropOnly, box(), &count);
  EXPECT_EQ(count, 0) << "drawn outside the box at " << first;
  // And the text and the buttons are drawn at all, in their own places.
  const int tile = int(dialog().bgSpriteWidth);
  const raster::Pixel ground = withDialog.at(box().left + tile, box().top + tile);
  for (const Box& e : elementBoxes()) {
    int marked = 0;
    for (int y = e.top; y < e.bottom; ++y)
      for (int x = e.left; x < e.right; ++x) marked += withDialog.at(x, y) != ground;
    EXPECT_GT(marked, (e.right - e.left) * 2) << "at " << e.left << "," << e.top;
  }
}

// --- The settings page -----------------------------------------------------------------------------

class SettingsPageArt : public testsupport::SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    useGeneratedArt(program_);
    loadSettings();
    textState.font = textState.fontSmall = textState.fontBig = textState.fontBoldGiant = font_;
  }
  // The window's picture at rest, as the large window draws it.
  static Box window(const objMainMenu& m) {
    const double w = gm::sprite_get_width(830) * m.menuScale, h = gm::sprite_get_height(830) * m.menuScale;
    const double left = std::round(builderView.viewX + builderView.builderViewWidth / 2) -
                        gm::sprite_get_xoffset(830) * m.menuScale;
    const double top = std::round(m.largeWindowY) - gm::sprite_get_yoffset(830) * m.menuScale;
    return {int(std::floor(left)), int(std::floor(top)), int(std::ceil(left + w)), int(std::ceil(top + h))};
  }
};

// Every header, label, value and stripe of the page lies on the window:
// the page's drawing differs from the bare window only inside it.
TEST_F(SettingsPageArt, TheRowsAndHeadersStayInsideTheWindow) {
  objMainMenu& m = optionsPage();
  ASSERT_EQ(gm::ds_list_size(m.optionHeaders), 4);
  ASSERT_EQ(m.optionCount, 9);
  const auto as = [&m](auto&& f) { return [&m, f] { gm::with(m, [&](gm::Instance&) { f(); }); }; };
  const raster::Image bare = render(as([&m] { m.menuHandleLargeWindowOld(); }));
  const raster::Image page = render(as([&m] { m.menuHandleOptions(); }));
  ASSERT_NE(bare, page) << "the page draws its rows";
  int count = 0;
  const std::string first = differencesOutside(bare, page, window(m), &count);
  EXPECT_EQ(count, 0) << "drawn outside the window at " << first;
}

// --- The create-account page -----------------------------------------------------------------------

class MenuPageArt : public testsupport::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    useGeneratedArt(program_);
    initLanguage(0);
    textState.font = textState.fontSmall = textState.fontBig = textState.fontBoldGiant = textState.fontBold =
        font_;
  }
  // The panel as the page places it on the view's centre.
  static Box panel() {
    const double cx = std::round(builderView.viewX + builderView.builderViewWidth / 2),
                 cy = std::round(builderView.viewY + builderView.builderViewHeight / 2);
    const double left = std::round(cx - gm::sprite_get_xoffset(236)),
                 top = std::round(cy - gm::sprite_get_yoffset(236));
    return {int(left), int(top), int(left + gm::sprite_get_width(236)),
            int(top + gm::sprite_get_height(236))};
  }
};

// The fields, the profile icon and both buttons stand on the panel: outside
// it the page shows only its backdrop, and the buttons' plates are drawn.
TEST_F(MenuPageArt, TheFieldsAndButtonsStayOnThePanel) {
  objMainMenu& m = open();
  m.changeMenuPhase(phase::createAccount);
  const raster::Image page =
      render([&m] { gm::with(m, [&](gm::Instance&) { menuHandleCreateAccount(m); }); });
  const raster::Image backdrop = render(drawBackdrop);
  int count = 0;
  const std::string first = differencesOutside(backdrop, page, panel(), &count);
  EXPECT_EQ(count, 0) << "drawn outside the panel at " << first;
  // The panel hides what lies under it.
  const Box p = panel();
  EXPECT_EQ(raster::alpha(page.at(p.left + 10, p.bottom - 10)), 255);
  EXPECT_NE(page.at(p.right - 40, p.bottom - 25), page.at(p.left + 10, p.bottom - 10)) << "the create button";
}

// --- The main menu -----------------------------------------------------------------------------------

// The button column stands on the picture above it: no plate starts left of
// the picture's edge or ends right of it.
TEST_F(MenuPageArt, TheMainMenuButtonsLieWithinThePicturesWidth) {
  objMainMenu& m = open();
  const double pictureLeft = builderView.viewX + 50,
               pictureRight = pictureLeft + gm::sprite_get_width(826) * m.menuScale * 0.97;
  const double columnX = std::round(pictureLeft + gm::sprite_get_xoffset(826) * m.menuScale * 0.97) + 10;
  const double scale = m.menuScale * 1.15;
  EXPECT_GE(columnX - gm::sprite_get_xoffset(828) * scale, pictureLeft);
  EXPECT_LE(columnX + (gm::sprite_get_width(828) - gm::sprite_get_xoffset(828)) * scale, pictureRight);
}

// The scene behind every page fills the whole view: no ground shows between
// its layers and strips while the houses slide in, nor below the road.
TEST_F(MenuPageArt, TheSceneCoversTheViewWhileItsHousesSlideIn) {
  objMainMenu& m = open();
  const std::vector<double> start = m.bgY;
  struct Case {
    const char* when;
    double nearHouses, farHouses;
  };
  const Case cases[] = {{"as the menu opens", start[2], start[3]},
                        {"half way", (start[2] + m.bgYMax[2]) / 2, (start[3] + m.bgYMax[3]) / 2},
                        {"at rest", m.bgYMax[2], m.bgYMax[3]}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    // Both pictures from the same moment of the animation, which each draw advances.
    const std::vector<double> cars = m.carX;
    const auto scene = [&](double ground) {
      m.bgY = start;
      m.carX = cars;
      m.bgY[2] = c.nearHouses;
      m.bgY[3] = c.farHouses;
      return render([&m] { gm::with(m, [&](gm::Instance&) { m.menuDrawBackground(); }); }, ground);
    };
    const raster::Image overDark = scene(kGround), overLight = scene(0x40E0F0);
    int seen = 0;
    std::string where;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (overDark.at(x, y) != overLight.at(x, y) && ++seen <= 5)
          where += std::to_string(x) + "," + std::to_string(y) + " ";
    EXPECT_EQ(seen, 0) << "the ground shows through the scene at " << where;
  }
}

// --- The chunk card of the load page -----------------------------------------------------------------

class LoadPageCardArt : public testsupport::MessageFixture {
 protected:
  void SetUp() override {
    MessageFixture::SetUp();
    useGeneratedArt(program_);
    initLanguage(0);
    textState.font = textState.fontSmall = textState.fontBig = textState.fontBold = textState.fontBoldSmall =
        textState.fontBoldMid = textState.fontBoldBig = textState.fontBoldGiant = mono_;
  }
  // A card of one of the user's chunks open over the load page, as the
  // page leaves it when an entry is clicked.
  objMainMenu& card() {
    objMainMenu& m = open();
    openCard(m);
    m.chunkCardFileName = "levelpieces/Road.chunk";
    m.chunkCardName = "Road";
    m.chunkCardAuthor = getTranslation("chunkCardUnknownAuthor");
    m.chunkCardTheme = 0;
    m.chunkCardPhase = themeCatalogue.phaseIDs.at(std::size_t{0}).at(std::size_t{0}).asString();
    m.chunkCardDifficulty = 1;
    m.chunkCardThumbnail = -1;
    chunkCardBuildLocalButtons(m);
    return m;
  }
  // One frame of the card at the large window's centre, after this input.
  template <class Input>
  void cardFrame(objMainMenu& m, Input&& input) {
    gm::input::newFrame();
    input();
    gm::input::updateMouse();
    drawn_.clear();
    texts_.clear();
    menuHandleChunkCard(m, false, std::round(builderView.viewX + builderView.builderViewWidth / 2),
                        std::round(builderView.viewY + builderView.builderViewHeight / 2), 80);
    m.canSelectMenuButton = true;
    gm::input::releaseAll();
  }
  static Box pictureBox(const gm::graphics::DrawnPicture& p) {
    const double left = p.x - gm::sprite_get_xoffset(p.index) * p.xscale,
                 top = p.y - gm::sprite_get_yoffset(p.index) * p.yscale;
    const double right = left + gm::sprite_get_width(p.index) * p.xscale,
                 bottom = top + gm::sprite_get_height(p.index) * p.yscale;
    return {int(std::floor(std::min(left, right))), int(std::floor(std::min(top, bottom))),
            int(std::ceil(std::max(left, right))), int(std::ceil(std::max(top, bottom)))};
  }
};

// At the smallest window every picture and text of the card lies on the card,
// and the card inside the window, so its buttons can be reached: a click on
// the first one opens the chunk.
TEST_F(LoadPageCardArt, TheCardAndAllItHoldsFitTheWindowAndItsEditButtonOpensTheChunk) {
  platform_testing::Restore loading(builderSession.chunkToLoad);
  objMainMenu& m = card();
  cardFrame(m, [] {});
  ASSERT_EQ(drawsOf(card_art::kLocalCard).size(), 1u);
  const Box cardBox = pictureBox(drawsOf(card_art::kLocalCard)[0]);
  EXPECT_GE(cardBox.left, 0);
  EXPECT_GE(cardBox.top, 0);
  EXPECT_LE(cardBox.right, kWidth);
  EXPECT_LE(cardBox.bottom, kHeight);
  const auto inside = [&cardBox](const Box& b) {
    return b.left >= cardBox.left && b.top >= cardBox.top && b.right <= cardBox.right &&
           b.bottom <= cardBox.bottom;
  };
  const auto inWindow = [](const Box& b) {
    return b.left >= 0 && b.top >= 0 && b.right <= kWidth && b.bottom <= kHeight;
  };
  int pictures = 0;
  for (const auto& p : drawn_) {
    if (p.surface || p.index == 827) continue;  // the backdrop covers the whole view
    const Box b = pictureBox(p);
    // The row's buttons overlap each other and the card's lower right edge
    // by a few pixels, their picture's clear ends and margin.
    EXPECT_TRUE(p.index == card_art::kRowButton ? inWindow(b) : inside(b))
        << "sprite " << p.index << " at " << b.left << "," << b.top << " to " << b.right << "," << b.bottom;
    ++pictures;
  }
  EXPECT_GE(pictures, 5);  // card, close control, picture, its frame, buttons
  std::vector<gm::graphics::DrawnText> drawnTexts = texts_;
  ASSERT_FALSE(drawnTexts.empty());
  for (const auto& t : drawnTexts)
    EXPECT_TRUE(cardBox.holds(int(t.x), int(t.y))) << t.text << " at " << t.x << "," << t.y;

  // The row's first button, its rightmost, opens the chunk.
  const std::vector<gm::graphics::DrawnPicture> buttons = drawsOf(352);
  ASSERT_EQ(buttons.size(), 3u);
  const auto first = std::max_element(buttons.begin(), buttons.end(),
                                      [](const auto& a, const auto& b) { return a.x < b.x; });
  const Box button = pictureBox(*first);
  const double x = (button.left + button.right) / 2.0, y = (button.top + button.bottom) / 2.0;
  cardFrame(m, [x, y] { gm::input::mouseMove(x, y); });
  cardFrame(m, [x, y] {
    gm::input::mouseMove(x, y);
    gm::input::mouseButton(gm::mb_left, true);
  });
  EXPECT_EQ(builderSession.chunkToLoad, V("levelpieces/Road.chunk"));
}

// A person reads the card as one sheet: nothing of the list under it shows
// through, wherever the card draws nothing of its own.
TEST_F(LoadPageCardArt, NothingUnderTheCardShowsThroughIt) {
  objMainMenu& m = card();
  const raster::Image overDark = render([&] { cardFrame(m, [] {}); });
  const Box cardBox = pictureBox(drawsOf(card_art::kLocalCard).at(0));
  const raster::Image overLight = render([&] { cardFrame(m, [] {}); }, 0x40E0F0);
  int seen = 0;
  std::string where;
  for (int y = cardBox.top; y < cardBox.bottom; ++y)
    for (int x = cardBox.left; x < cardBox.right; ++x)
      if (overDark.at(x, y) != overLight.at(x, y) && ++seen <= 5)
        where += std::to_string(x) + "," + std::to_string(y) + " ";
  EXPECT_EQ(seen, 0) << "the ground shows through the card at " << where;
}

// The row's buttons overlap by their ends: each plate shows only where a
// click works that button (its hit box, half its height in from each end),
// so that no plate seems to lie under its neighbour, and the selected one
// stands out from the others. The plates stand on the card, clear of its
// rim along the bottom (its last 3 rows), and across their label's middle.
TEST_F(LoadPageCardArt, EachRowButtonShowsWhereItCanBeClickedAndTheSelectedOneStandsOut) {
  objMainMenu& m = card();
  const raster::Image withRow = render([&] { cardFrame(m, [] {}); });
  const std::vector<gm::graphics::DrawnPicture> buttons = drawsOf(card_art::kRowButton);
  ASSERT_EQ(buttons.size(), 3u);
  // The same row with empty labels: the labels' glyphs may hang below their plates.
  m.chunkCardButtons = withoutLabels(m.chunkCardButtons);
  const raster::Image plates = render([&] { cardFrame(m, [] {}); });
  m.chunkCardButtons = V::array();
  const raster::Image without = render([&] { cardFrame(m, [] {}); });
  const double w = gm::sprite_get_width(card_art::kRowButton),
               h = gm::sprite_get_height(card_art::kRowButton);
  std::vector<Box> hits;
  for (const auto& b : buttons)
    hits.push_back({int(std::ceil(b.x + h / 2)), int(b.y), int(std::floor(b.x + w - h / 2)), int(b.y + h)});
  int outside = 0;
  std::string where;
  std::vector<int> inside(hits.size(), 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (withRow.at(x, y) == without.at(x, y)) continue;
      const auto hit = std::find_if(hits.begin(), hits.end(), [&](const Box& b) { return b.holds(x, y); });
      if (hit != hits.end()) {
        ++inside[std::size_t(hit - hits.begin())];
      } else if (++outside <= 5) {
        where += std::to_string(x) + "," + std::to_string(y) + " ";
      }
    }
  EXPECT_EQ(outside, 0) << "a button drawn where no click reaches it, at " << where;
  const Box cardBox = pictureBox(drawsOf(card_art::kLocalCard).at(0));
  constexpr int kRim = 3;
  int onRim = 0;
  std::string rimWhere;
  for (int y = cardBox.bottom - kRim - 1; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (plates.at(x, y) != without.at(x, y) && ++onRim <= 5)
        rimWhere += std::to_string(x) + "," + std::to_string(y) + " ";
  EXPECT_EQ(onRim, 0) << "the buttons reach the card's bottom edge, at " << rimWhere;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const Box& b = hits[i];
    // Where the label stands, 2 pixels below the hit box's middle.
    const int middle = (b.top + b.bottom) / 2 + 2;
    int across = 0;
    for (int y = middle - 8; y <= middle + 8; ++y)
      for (int x = b.left; x < b.right; ++x) across += withRow.at(x, y) != without.at(x, y);
    EXPECT_GT(across, (b.right - b.left) * 17 * 3 / 4) << "button " << i << " barely shows";
  }
  // Button 0 is the selected one; a point of each plate's face left of its sign.
  const auto face = [&](std::size_t i) { return withRow.at(hits[i].left + 3, hits[i].top + 20); };
  EXPECT_NE(face(0), face(1));
  EXPECT_EQ(face(1), face(2));
}

// In the editor's own faces each row button's label stands inside its
// plate, clear of the card's rim along the bottom: the bold faces' centred
// texts are drawn from their line's top half the point size above the
// middle, which centres them only in a face whose ascent fits that rule.
TEST_F(LoadPageCardArt, EachRowButtonsLabelStandsInsideItsPlateClearOfTheRim) {
  fs::remove_all(program_ / "Font");
  fs::copy(fs::path(ZARN_EDITOR_DIR) / "Font", program_ / "Font", fs::copy_options::recursive);
  // The fifteen fonts made from the editor's faces, and gone again after.
  struct Fonts {
    std::vector<double*> globals = {
        &textState.font,        &textState.fontSmall,     &textState.fontMid,       &textState.fontBig,
        &textState.fontGiant,   &textState.fontBold,      &textState.fontBoldSmall, &textState.fontBoldMid,
        &textState.fontBoldBig, &textState.fontBoldGiant, &textState.fontCJK,       &textState.fontCJKSmall,
        &textState.fontCJKMid,  &textState.fontCJKBig,    &textState.fontCJKGiant};
    std::vector<double> kept;
    bool keptSet = textState.setFont;
    Fonts() {
      for (double* f : globals) kept.push_back(*f);
      textState.setFont = false;
      initFont();
    }
    ~Fonts() {
      for (std::size_t i = 0; i < globals.size(); ++i) {
        fontDeleteSafe(*globals[i]);
        *globals[i] = kept[i];
      }
      textState.setFont = keptSet;
    }
  } faces;
  objMainMenu& m = card();
  const raster::Image withRow = render([&] { cardFrame(m, [] {}); });
  const std::vector<gm::graphics::DrawnPicture> buttons = drawsOf(card_art::kRowButton);
  ASSERT_EQ(buttons.size(), 3u);
  const Box cardBox = pictureBox(drawsOf(card_art::kLocalCard).at(0));
  // The plates alone, their labels empty.
  const V labelled = m.chunkCardButtons;
  m.chunkCardButtons = withoutLabels(labelled);
  const raster::Image plates = render([&] { cardFrame(m, [] {}); });
  m.chunkCardButtons = V::array();
  const raster::Image without = render([&] { cardFrame(m, [] {}); });
  const double w = gm::sprite_get_width(card_art::kRowButton),
               h = gm::sprite_get_height(card_art::kRowButton);
  constexpr int kRim = 3, kClear = 3;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(gm::string(labelled.at(i).member("text")));
    // Right of the plate's sign, inside the hit box.
    const int left = int(std::ceil(buttons[i].x + h / 2)) + 32,
              right = int(std::floor(buttons[i].x + w - h / 2));
    int plateTop = kHeight, plateBottom = -1, inkTop = kHeight, inkBottom = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = left; x < right; ++x) {
        if (plates.at(x, y) != without.at(x, y))
          plateTop = std::min(plateTop, y), plateBottom = std::max(plateBottom, y);
        if (withRow.at(x, y) != plates.at(x, y))
          inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
      }
    ASSERT_GE(inkBottom, 0) << "no label drawn";
    EXPECT_GE(inkTop, plateTop);
    EXPECT_LE(inkBottom, plateBottom) << "the label hangs below its plate";
    EXPECT_LT(inkBottom, cardBox.bottom - kRim - kClear) << "the label crowds the card's rim";
  }
}

// On the author's card the author's icon and texts stand on the author's
// panel, which lies centred where the block is centred.
TEST_F(LoadPageCardArt, TheAuthorsBlockStandsOnTheAuthorsPanel) {
  objMainMenu& m = card();
  m.chunkCardAuthor = "bob";
  m.chunkCardIsAuthor = true;
  m.userCardLoadedStats = true;
  m.userCardChunkCount = 12;
  m.userCardChunkPlays = 3400;
  m.userCardChunkLikes = 56;
  m.userCardChunkDislikes = 7;
  const double cx = std::round(builderView.viewX + builderView.builderViewWidth / 2),
               cy = std::round(builderView.viewY + builderView.builderViewHeight / 2);
  gm::input::newFrame();
  drawn_.clear();
  texts_.clear();
  menuHandleChunkCard(m, true, cx, cy, 80);
  gm::input::releaseAll();
  ASSERT_EQ(drawsOf(card_art::kAuthorPanel).size(), 1u);
  const Box panel = pictureBox(drawsOf(card_art::kAuthorPanel)[0]);
  const auto within = [&panel](const Box& b) {
    return b.left >= panel.left && b.top >= panel.top && b.right <= panel.right && b.bottom <= panel.bottom;
  };
  int pictures = 0;
  for (double sprite : {card_art::kIconBackdrop, card_art::kProfileIcon})
    for (const auto& p : drawsOf(sprite)) {
      const Box b = pictureBox(p);
      EXPECT_TRUE(within(b)) << "sprite " << sprite << " at " << b.left << "," << b.top << " to " << b.right
                             << "," << b.bottom << " off the panel " << panel.left << "," << panel.top
                             << " to " << panel.right << "," << panel.bottom;
      ++pictures;
    }
  EXPECT_EQ(pictures, 2);
  int texts = 0;
  for (const auto& t : texts_) {
    if (t.y < panel.top || t.y >= panel.bottom) continue;  // the title lines above, the buttons below
    EXPECT_TRUE(panel.holds(int(t.x), int(t.y))) << t.text << " at " << t.x << "," << t.y;
    ++texts;
  }
  EXPECT_GE(texts, 5);  // the name and the four totals at least
}

}  // namespace
}  // namespace morvick
