// The chunk grid (layout, hover, keys, scrolling, paging), the local card's
// load and delete, and the upload flow through the game's answers.
#include "editor/menus/load_chunk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/builder/builder_start.h"
#include "editor/common/settings_values.h"
#include "editor/menus/chunk_card.h"
#include "editor/menus/chunk_menu_art.h"
#include "editor/menus/menu_support.h"
#include "editor/menus/menu_test_support.h"
#include "editor/service/accounts.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/server.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/files.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

// The load page's grid from the large window at rest: 991 x 547 from (144, 116).
constexpr double kCenterX = 640, kCenterY = 390, kLeft = 144, kTop = 116, kPitchX = 249, kPitchY = 184;

// Drives the grid one call at a time with simulated input and checks what was drawn, the menu's
// fields and the message boxes. A box is worked in steps: message() reads it, answer() runs a
// button's action, and settle() removes what that closed, since no real frame end does it here.
class ChunkGrid : public testsupport::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    addSprites({"277 8 32 32 16 16", "851 1 240 135 120 67", "853 1 240 135 120 67", "855 1 244 36 0 0",
                "843 3 8 24 0 24", "924 1 16 16 0 8", "930 1 16 16 0 8", "938 1 16 16 0 8",
                "941 1 24 24 12 12", "947 3 12 1 0 0", "979 6 12 8 0 0"});
  }
  // The settings and sessions are globals shared by the tests of this program, so they are reset
  // here; the base class goes last because it was set up first.
  void TearDown() override {
    if (list_ >= 0) gm::ds_list_destroy(list_);
    editorSettings.playingWithoutAccount = false;
    serverSession.password.clear();
    serverSession.accessToken.clear();
    builderSession.chunkToLoad = -4;
    MenuFixture::TearDown();
  }
  // A list of n entries without files or pictures.
  double entries(int n) {
    // Each call replaces the list, so a handle from an earlier call must not be used again.
    if (list_ >= 0) gm::ds_list_destroy(list_);
    list_ = gm::ds_list_create();
    for (int i = 0; i < n; ++i) {
      const double e = gm::ds_map_create();
      gm::ds_map_add(e, "name", "C" + std::to_string(i));
      gm::ds_map_add(e, "fileName", "levelpieces/C" + std::to_string(i) + ".zrlv");
      gm::ds_map_add(e, "thumbnail", -1);
      gm::ds_list_add(list_, e);
      // A marked map belongs to the list and goes with it when the list is destroyed; no test
      // frees an entry itself.
      gm::ds_list_mark_as_map(list_, i);
    }
    return list_;
  }
  // One grid call of the load page (or of the browser's 3 x 2 grid).
  ChunkListResult grid(
      const std::function<void()>& input = [] {}, bool online = false, bool selected = true,
      bool release = true) {
    // The order matters: the new frame forgets the last presses, the input is set, and the mouse
    // is updated before the grid reads it. Clearing drawn_ leaves just this call's sprites to
    // check.
    gm::input::newFrame();
    input();
    gm::input::updateMouse();
    drawn_.clear();
    // The offline call leaves the optional values undefined and so ignores `selected`.
    const ChunkListResult r = online ? menuHandleLoadChunk(*menu_, 640, 360, list_, 3, 2, true, selected)
                                     : menuHandleLoadChunk(*menu_, kCenterX, kCenterY, list_, 4, 3);
    // Drags pass release = false, which keeps the button down into the next call.
    if (release) gm::input::releaseAll();
    return r;
  }
  // In drawing order. Entries made by entries() have no thumbnail, so there is one position for
  // each entry on screen.
  std::vector<double> emptyPictureXs() const {
    std::vector<double> xs;
    for (const auto& p : drawsOf(chunk_art::kEmptyPicture)) xs.push_back(p.x);
    return xs;
  }
  // The text of the menu message on screen, "" when there is none.
  static std::string message() {
    std::string text;
    gm::with<objMenuMessage>([&](objMenuMessage& m) {
      // A box already marked for destruction is skipped, so a closed message reads as "" even
      // before settle().
      if (!m.destroySelf && m.elementCount > 0) text = gm::string(m.element(0).member("text"));
    });
    return text;
  }
  // Presses the yes of the question on screen, or its one button.
  static void answer(bool yes = true) {
    gm::Value action;
    gm::with<objMenuMessage>([&](objMenuMessage& m) {
      if (m.destroySelf) return;
      const gm::Value e = m.element(1);
      // A question has a `buttons` array, yes first and no second; a box with a single button
      // carries onClick on the element itself.
      action = e.hasMember("buttons") ? e.member("buttons").at(std::size_t{yes ? 0u : 1u}).member("onClick")
                                      : e.member("onClick");
    });
    ASSERT_TRUE(action.isMethod());
    // Run after the walk over the boxes has ended, because the action may open or close boxes.
    action(gm::Value::array());
  }
  // Removes closed messages, as the end of a frame does.
  static void settle() {
    gm::with<objMenuMessage>([](objMenuMessage& m) {
      if (m.destroySelf) gm::instance_destroy(m);
    });
  }
  // `header` is pasted between two fields, so it must be empty or end with a comma. The name
  // inside is the same for each file and differs from the file name, which shows which of the two
  // the code used.
  void chunkFile(const std::string& file, const std::string& header) {
    put(data_ / "levelpieces" / file, "{ \"Data\": [ { \"difficulty\": 2.0, \"phase\": \"OPEN\", " + header +
                                          "\"chunk-width\": 2.0, \"chunk-height\": 1.0, \"theme\": "
                                          "\"BURNING_TEMPLE\", \"name\": \"Other\" } ] }");
  }
  // -1 means that no list exists yet; entries() and TearDown() test for it before destroying.
  double list_ = -1;
};

// Twelve entries fill the 4 x 3 view exactly, so they need no bar. Column 3 starts 3 * 249 = 747
// pixels right of the first, and the last row 2 * 184 = 368 below it.
TEST_F(ChunkGrid, LayoutScrollBarAndOffsets) {
  objMainMenu& m = open();
  m.usingMouse = true;
  entries(12);
  grid([] { mouse(0, 0); });
  ASSERT_EQ(emptyPictureXs().size(), 12u);
  EXPECT_EQ(emptyPictureXs()[0], kLeft + 120);
  EXPECT_EQ(emptyPictureXs()[3], kLeft + 3 * kPitchX + 120);
  EXPECT_EQ(drawsOf(chunk_art::kEmptyPicture)[11].y, kTop + 2 * kPitchY + 68);  // round(67.5) to even
  EXPECT_TRUE(drawsOf(chunk_art::kScrollThumb).empty());
  // A thirteenth entry brings the bar and moves the grid 10 pixels left.
  entries(13);
  grid([] { mouse(0, 0); });
  EXPECT_EQ(emptyPictureXs()[0], kLeft - 10 + 120);
  EXPECT_FALSE(drawsOf(chunk_art::kScrollThumb).empty());
  // maxOffset: 1 for 13 to 16 entries, 2 for 17 to 20.
  for (int n : {13, 16, 17, 20}) {
    entries(n);
    // Deliberately too far: the grid has to pull the offset back to its limit, which is the number
    // of rows less the three in view.
    m.levelListOffset = 5;
    grid([] { mouse(0, 0); });
    EXPECT_EQ(m.levelListOffset, n <= 16 ? 1 : 2) << n;
  }
  // The browser's 3 x 2 grid is 742 x 363 about its centre.
  entries(6);
  // With more pages to come the online grid would add a loading row.
  m.chunkBrowsingCanLoadMorePages = false;
  m.levelListOffset = 0;
  grid([] { mouse(0, 0); }, true);
  EXPECT_EQ(emptyPictureXs()[0], gm::round(640 - 742.0 / 2) + 120);
  // 360 - 181.5 is 178.5, which rounds to the even 178, so the picture is at 246.
  EXPECT_EQ(drawsOf(chunk_art::kEmptyPicture)[0].y, gm::round(360 - 363.0 / 2) + 68);
}

TEST_F(ChunkGrid, TheMoveSoundPlaysOncePerBoxEntered) {
  objMainMenu& m = open();
  m.usingMouse = true;
  entries(3);
  // Starts on another entry than the first box of the path, so that entering this box counts as a
  // change.
  m.levelListKeyboardOption = 2;
  // Empties the record of sounds, so that the counts below cover one grid call each.
  played();
  const std::pair<double, double> path[] = {{kLeft + 10, kTop + 10},
                                            {kLeft + 50, kTop + 50},
                                            {kLeft + 246, kTop + 10},  // the gap between boxes
                                            {kLeft + kPitchX + 5, kTop + 10},
                                            {kLeft + 10, kTop + 10}};
  // Moving within a box is silent, and so is the gap, which keeps the old option. Coming back to
  // the first box sounds again, since the second was entered in between.
  const double expected[] = {1, 0, 0, 1, 1};
  for (std::size_t i = 0; i < std::size(path); ++i) {
    grid([&] { mouse(path[i].first, path[i].second); });
    EXPECT_EQ(played().size(), expected[i]) << i;
  }
  EXPECT_EQ(m.levelListKeyboardOption, 0);
}

TEST_F(ChunkGrid, ArrowKeysOfflineWrapAndOnlineLeaveTheList) {
  objMainMenu& m = open();
  // One key press: the state before it, then the option, offset and menu selection expected after
  // it. Offline the list keeps the focus. Online a key that finds no entry in its direction leaves
  // the option alone and sets `selection` by the row on screen: left gives 3 on the first row and
  // 6 on the second.
  struct Case {
    bool online;
    int n;
    double option, offset;
    int key;
    double toOption, toOffset, selection;
    bool selected;
  } cases[] = {
      {false, 14, 0, 0, gm::vk_up, 0, 0, 0, true},      // nothing above
      {false, 14, 13, 0, gm::vk_down, 13, 1, 0, true},  // nothing below, but the view follows
      {false, 14, 9, 0, gm::vk_down, 13, 1, 0, true},
      {false, 14, 12, 1, gm::vk_left, 13, 1, 0, true},   // the partial last row wraps to its end
      {false, 14, 13, 1, gm::vk_right, 12, 1, 0, true},  // the last entry wraps to its row's start
      {false, 14, 5, 1, gm::vk_up, 1, 0, 0, true},
      {true, 5, 1, 0, gm::vk_up, 1, 0, 1, false},
      {true, 5, 0, 0, gm::vk_left, 0, 0, 3, false},
      {true, 5, 3, 0, gm::vk_left, 3, 0, 6, false},
      {true, 5, 4, 0, gm::vk_right, 4, 0, 6, false},  // the last entry
      {true, 9, 8, 1, gm::vk_right, 8, 1, 6, false},  // second row on screen
      {true, 12, 11, 2, gm::vk_left, 10, 2, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.online << " " << c.option << " key " << c.key);
    entries(c.n);
    m.usingMouse = false;
    m.levelListKeyboardOption = c.option;
    m.levelListOffset = c.offset;
    m.selection = 0;
    m.chunkBrowsingCanLoadMorePages = false;
    // The cases share one menu, so everything a press reads or changes is set anew.
    m.canUseLevelList = true;
    const ChunkListResult r = grid([&] { key(c.key); }, c.online);
    EXPECT_EQ(m.levelListKeyboardOption, c.toOption);
    EXPECT_EQ(m.levelListOffset, c.toOffset);
    EXPECT_EQ(m.selection, c.selection);
    EXPECT_EQ(r.selected, c.selected);
    // Here the two results are opposites, because a key is the one thing that can take the focus
    // away.
    EXPECT_EQ(r.deselectedByKeyboard, !c.selected);
  }
  // A 9 on the third row of a 3 x 3 view.
  entries(9);
  m.levelListKeyboardOption = 6;
  m.levelListOffset = 0;
  m.selection = 0;
  gm::input::newFrame();
  key(gm::vk_left);
  gm::input::updateMouse();
  // Called directly because grid() offers online just two rows, and this needs a third.
  menuHandleLoadChunk(m, 640, 360, list_, 3, 3, true, true);
  gm::input::releaseAll();
  EXPECT_EQ(m.selection, 9);
}

TEST_F(ChunkGrid, WheelDragAndTheLoadingRow) {
  objMainMenu& m = open();
  m.usingMouse = true;
  entries(20);  // offsets 0 to 2
  const auto wheel = [&](int steps) {
    grid([&] {
      // Outside the grid: the wheel scrolls without the pointer being on an entry.
      mouse(5, 5);
      gm::input::wheel(steps);
    });
  };
  played();
  wheel(1);
  EXPECT_EQ(m.levelListOffset, 0);
  // A turn that cannot move the view makes no sound; likewise the three turns below give two
  // sounds, as the last one is already at the limit.
  EXPECT_TRUE(played().empty());
  for (double expected : {1, 2, 2}) {
    wheel(-1);
    EXPECT_EQ(m.levelListOffset, expected);
  }
  EXPECT_EQ(played().size(), 2u);
  // The thumb: x = 640 - 10 + 488, rows of 539 / 5 pixels.
  const double barX = kCenterX + 488, step = 539.0 / 5;
  m.levelListOffset = 0;
  // The button stays down after this call, so the following calls continue the same drag.
  grid([&] { click(barX + 2, kTop + 5); }, false, true, false);
  EXPECT_TRUE(m.levelListDraggingScrollBar);
  // The positions far above and below the track check the clamping; the middle one is a single
  // row's height below the grabbed point.
  for (const auto& [y, offset] :
       std::vector<std::pair<double, double>>{{-500, 0}, {kTop + 5 + step, 1}, {2000, 2}}) {
    grid([&] { mouse(barX + 2, y); }, false, true, false);
    EXPECT_EQ(m.levelListOffset, offset) << y;
  }
  grid([&] {  // released: the last move, then the drag ends
    mouse(barX + 2, 2000);
    gm::input::mouseButton(gm::mb_left, false);
  });
  EXPECT_FALSE(m.levelListDraggingScrollBar);

  // Online with more pages to come: one wheel turn shows the loading row.
  entries(6);
  // Six entries fill the 3 x 2 view, so the loading row is a third row, reached at offset 1. The
  // second turn finds the view at its end and the page already requested.
  m.levelListOffset = 0;
  m.chunkBrowsingPage = 0;
  m.chunkBrowsingCanLoadMorePages = true;
  for (int turn = 0; turn < 2; ++turn) {
    grid(
        [&] {
          mouse(640, 360);
          gm::input::wheel(-1);
        },
        true);
    EXPECT_EQ(m.levelListOffset, 1);
    EXPECT_EQ(m.chunkBrowsingPage, 1);  // asked once
    ASSERT_EQ(drawsOf(chunk_art::kSpinner).size(), 1u);
    // The loading row is the second on screen: 178 + 184 + 89.5 = 451.5, rounded to the even 452.
    EXPECT_EQ(drawsOf(chunk_art::kSpinner)[0].y, gm::round(gm::round(360 - 363.0 / 2) + 184 + 179.0 / 2));
  }
}

TEST_F(ChunkGrid, MoreRowsThanTheBarHasPixelsDragNothing) {
  objMainMenu& m = open();
  m.usingMouse = true;
  // 539 / 600 is about 0.9 pixels a row, which truncates to 0. The drag starts as usual but must
  // leave the offset alone, as there is no whole pixel to divide by.
  entries(4 * 600);  // 600 rows on 539 pixels
  const double barX = kCenterX + 488;
  grid([&] { click(barX + 2, kTop + 1); }, false, true, false);
  ASSERT_TRUE(m.levelListDraggingScrollBar);
  for (double y : {kTop + 100, kTop + 300, 2000.0}) {
    grid([&] { mouse(barX + 2, y); }, false, true, false);
    EXPECT_EQ(m.levelListOffset, 0) << y;
  }
}

TEST_F(ChunkGrid, AnEmptyListSaysSoAndTheOnlineOneHandsTheKeysOn) {
  objMainMenu& m = open();
  entries(0);
  std::vector<std::string> texts;
  // The observer writes into the local `texts`, so it has to be removed before the test returns.
  gm::graphics::setTextObserver([&](const gm::graphics::DrawnText& t) { texts.push_back(t.text); });
  // An unusual colour, so that the check below proves the empty page puts the caller's colour
  // back.
  gm::draw_set_colour(gm::make_colour_rgb(1, 2, 3));
  ChunkListResult r = grid([] { key(gm::vk_down); });
  EXPECT_EQ(texts, std::vector<std::string>{"??loadMenuNoChunks"});
  EXPECT_TRUE(r.selected);
  EXPECT_FALSE(r.deselectedByKeyboard);
  EXPECT_EQ(gm::draw_get_colour(), gm::make_colour_rgb(1, 2, 3));
  m.chunkBrowsingCanLoadMorePages = false;
  // Without an entry to move to, the same kind of key that offline does nothing moves the focus on
  // to selection 2.
  r = grid([] { key(gm::vk_right); }, true);
  EXPECT_EQ(m.selection, 2);
  EXPECT_FALSE(r.selected);
  EXPECT_TRUE(r.deselectedByKeyboard);
  gm::graphics::setTextObserver({});
}

TEST_F(ChunkGrid, TheCardOfALocalChunk) {
  chunkFile("Named.zrlv", "\"author\": \"Ann\", \"authorIcon\": 4.0, ");
  chunkFile("NoAuthor.zrlv", "");
  chunkFile("Gone.zrlv", "");
  objMainMenu& m = open();
  m.changeMenuPhase(2);
  ASSERT_EQ(gm::ds_list_size(m.levelList), 3);
  // The menu's list was read by the phase change, so it still holds an entry for this file.
  std::filesystem::remove(data_ / "levelpieces" / "Gone.zrlv");
  m.usingMouse = false;
  const auto openCard = [&](const std::string& file) {
    // Looks the entry up by file name, so the test does not depend on the order in which the files
    // were listed.
    for (double i = 0; i < 3; ++i)
      if (gm::ds_map_find_value(gm::ds_list_find_value(m.levelList, i).asReal(), "fileName") ==
          gm::Value("levelpieces/" + file))
        m.levelListKeyboardOption = i;
    // An opened card locks the list, so both flags are reset before the next Enter.
    m.canUseLevelList = true;
    m.chunkCardOpen = false;
    gm::input::newFrame();
    key(gm::vk_enter);
    gm::input::updateMouse();
    menuHandleLoadChunk(m, kCenterX, kCenterY, m.levelList, 4, 3);
    gm::input::releaseAll();
  };
  openCard("Named.zrlv");
  EXPECT_TRUE(m.chunkCardOpen);
  EXPECT_FALSE(m.canUseLevelList);
  // The name comes from the file's header, not from "Named.zrlv".
  EXPECT_EQ(m.chunkCardName, "Other");
  EXPECT_EQ(m.chunkCardAuthor, "Ann");
  EXPECT_EQ(m.chunkCardAuthorIcon, 4);
  EXPECT_EQ(m.chunkCardDifficulty, 2);
  ASSERT_EQ(m.chunkCardButtons.arrayLength(), 3u);
  EXPECT_EQ(m.chunkCardButtons.at(std::size_t{1}).member("text"), gm::Value("??chunkCardUpload"));
  openCard("NoAuthor.zrlv");
  // Without an author the card shows a substitute text. The separate flag tells it from a real
  // author of that name, and the icon does not keep the 4 of the card before.
  EXPECT_EQ(m.chunkCardAuthor, "??chunkCardUnknownAuthor");
  EXPECT_TRUE(m.chunkCardAuthorIsEmpty);
  EXPECT_EQ(m.chunkCardAuthorIcon, 0);
  // A file removed since the list was read opens no card.
  openCard("Gone.zrlv");
  EXPECT_FALSE(m.chunkCardOpen);
  EXPECT_TRUE(m.canUseLevelList);
  EXPECT_EQ(message(), "??couldNotLoadChunk");
}

TEST_F(ChunkGrid, LoadAndDeleteFromTheCard) {
  chunkFile("My Chunk.zrlv", "");
  // The thumbnail shares the chunk's base name and has to go together with it.
  put(data_ / "chunkthumbnails" / "My Chunk.png", "x");
  chunkFile("Keep.zrlv", "");
  objMainMenu& m = open();
  m.changeMenuPhase(2);
  // Sets the card up by hand as if it had been opened from the list, which is then locked.
  m.chunkCardFileName = "levelpieces/My Chunk.zrlv";
  m.chunkCardOpen = true;
  m.canUseLevelList = false;
  chunkCardBuildLocalButtons(m);

  chunkCardDelete(m);
  EXPECT_EQ(message(), "??chunkDeleteConfirm");
  // "No" must change nothing: the file stays and so does the card, which can ask again.
  answer(false);
  settle();
  EXPECT_TRUE(std::filesystem::exists(data_ / "levelpieces" / "My Chunk.zrlv"));
  EXPECT_TRUE(m.chunkCardOpen);
  chunkCardDelete(m);
  // Valid for no list this short; the delete has to bring the view back to the first row with the
  // one chunk left.
  m.levelListOffset = 1;
  answer(true);
  settle();
  EXPECT_FALSE(std::filesystem::exists(data_ / "levelpieces" / "My Chunk.zrlv"));
  EXPECT_FALSE(std::filesystem::exists(data_ / "chunkthumbnails" / "My Chunk.png"));
  EXPECT_EQ(gm::ds_list_size(m.levelList), 1);
  EXPECT_FALSE(m.chunkCardOpen);
  EXPECT_TRUE(m.canUseLevelList);
  EXPECT_EQ(m.levelListOffset, 0);
  EXPECT_EQ(message(), "");

  // Load: the card freezes and the builder opens the file 20 steps later.
  m.chunkCardFileName = "levelpieces/Keep.zrlv";
  m.chunkCardOpen = true;
  chunkCardLoad(m);
  EXPECT_FALSE(m.canUseChunkCard);
  EXPECT_EQ(builderSession.chunkToLoad, gm::Value("levelpieces/Keep.zrlv"));
  EXPECT_EQ(message(), "??loadingChunk");
  EXPECT_EQ(m.alarm_get(0), 20);
  // A frozen card takes no Enter.
  chunkCardBuildLocalButtons(m);
  settle();
  gm::input::newFrame();
  key(gm::vk_enter);
  menuHandleChunkCard(m, false, 640, 360, 80);
  gm::input::releaseAll();
  EXPECT_EQ(m.alarm_get(0), 20);
}

// Opening the card and working its buttons can fall into the same frame. Both cases check that one
// press is not used twice.
TEST_F(ChunkGrid, ThePressThatOpensTheCardPressesNoneOfItsButtons) {
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"})
    chunkFile(std::string(name) + ".zrlv", "");
  struct Case {
    const char* what;
    bool mouse;
  };
  // The second box of the third row lies under the card's button row.
  for (const Case c : {Case{"Enter on an entry", false}, Case{"a click on a box under the buttons", true}}) {
    SCOPED_TRACE(c.what);
    objMainMenu& m = open();
    m.changeMenuPhase(2);
    // Ten entries put index 9 in the second column of the third row. That box starts at x 144 +
    // 249 = 393 and y 116 + 368 = 484, so the click at (450, 520) hits it.
    ASSERT_EQ(gm::ds_list_size(m.levelList), 10);
    m.levelListKeyboardOption = 0;
    frame();
    m.usingMouse = c.mouse;
    const auto press = [&] {
      if (c.mouse)
        click(450, 520);
      else
        key(gm::vk_enter);
    };
    frame(press);
    EXPECT_TRUE(m.chunkCardOpen);
    // The load action would have changed the file to load, started the alarm and shown a message;
    // none of the three may have happened.
    EXPECT_EQ(builderSession.chunkToLoad, gm::Value(-4));
    EXPECT_EQ(m.alarm_get(0), -1);
    EXPECT_EQ(message(), "");
    if (!c.mouse) {
      frame(press);  // the next press is the card's
      EXPECT_EQ(builderSession.chunkToLoad, gm::Value(m.chunkCardFileName));
      EXPECT_EQ(m.alarm_get(0), 20);
    }
    settle();
    // The next case opens a menu of its own, so the old one, its boxes and the chosen chunk are
    // removed first.
    gm::with<objMenuMessage>([](objMenuMessage& box) { gm::instance_destroy(box); });
    gm::instance_destroy(m);
    builderSession.chunkToLoad = -4;
  }
}

TEST_F(ChunkGrid, TheUploadFollowsTheGamesAnswers) {
  // The header's name ("Other") is not the file's.
  const platform_testing::AtScopeEnd cleanUp(
      [&] { gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); }); });
  chunkFile("My Chunk.zrlv", "");
  objMainMenu& m = open();
  m.chunkCardFileName = "levelpieces/My Chunk.zrlv";
  m.chunkCardName = "Other";
  m.chunkCardTheme = 0;
  const auto comm = data_ / "communication";
  const auto write = [&](const char* file, const std::string& text) { put(comm / file, text); };
  // Brings the flow back to its start: no box, no waiting, and an empty exchange folder, so that
  // no answer of an earlier case is read. The second settle() removes what destroyMenuMessage()
  // closed.
  const auto reset = [&] {
    settle();
    destroyMenuMessage();
    settle();
    m.communicatingWithGame = false;
    std::filesystem::remove_all(comm);
    std::filesystem::create_directories(comm);
  };

  // No account: the question, and nothing is touched.
  reset();
  editorSettings.playingWithoutAccount = true;
  write("game_chunk_play.comm", "success");
  chunkCardUpload(m);
  EXPECT_EQ(message(), "??featureRequiresAccount");
  // The leftover answer is still there, which shows that the flow stopped before it touched the
  // folder.
  EXPECT_TRUE(std::filesystem::exists(comm / "game_chunk_play.comm"));
  editorSettings.playingWithoutAccount = false;

  // No token: the password first; its success leads to the question, and a
  // stale "success" is gone before it is asked.
  reset();
  write("game_chunk_play.comm", "success");
  serverSession.password = "pw";
  chunkCardUpload(m);
  EXPECT_NE(message(), "??chunkUploadBeatChunk");
  ASSERT_TRUE(serverSession.incorrectPasswordCallback.isMethod());
  // Despite its name this callback is what goes on after the password was accepted; calling it
  // stands for a successful entry.
  serverSession.incorrectPasswordCallback();
  settle();
  EXPECT_EQ(message(), "??chunkUploadBeatChunk");
  // An old "success" would otherwise count as a beaten run that never took place.
  EXPECT_FALSE(std::filesystem::exists(comm / "game_chunk_play.comm"));
  // A token without a password asks for the password too.
  reset();
  serverSession.password.clear();
  serverSession.accessToken = "token";
  // Cleared, so that the check below sees a callback set by this upload and not the one before.
  serverSession.incorrectPasswordCallback = gm::Value();
  chunkCardUpload(m);
  EXPECT_NE(message(), "??chunkUploadBeatChunk");
  ASSERT_TRUE(serverSession.incorrectPasswordCallback.isMethod());
  // From here on both token and password are set, and the upload starts directly with the
  // question.
  serverSession.password = "pw";

  // The first answers: each ends the flow with its message.
  const struct {
    const char* answer;  // nullptr: none within 600 steps
    const char* shown;
  } first[] = {{nullptr, "??cantCommunicate"},
               {"filenotfound", "??playFileNotFound"},
               {"filecopyfailed", "??playCannotCopyFile"},
               {"whatever", ""}};
  for (const auto& f : first) {
    SCOPED_TRACE(f.shown);
    reset();
    chunkCardUpload(m);
    answer();
    settle();
    EXPECT_EQ(message(), "??communicatingWithGame");
    // The request names the card's own file.
    EXPECT_EQ(slurp(comm / "ed_play.comm"), "levelpieces/My Chunk.zrlv\r\nBURNING_TEMPLE");
    if (f.answer) {
      write("game_playresponse.comm", f.answer);
      m.step();
    } else {
      // Pins the limit from both sides: after 599 steps the flow still waits, and step 600 gives
      // up.
      for (int i = 0; i < 599; ++i) m.step();
      EXPECT_EQ(message(), "??communicatingWithGame");
      m.step();
    }
    settle();
    EXPECT_EQ(message(), f.shown);
  }

  // "loadsuccess": the run goes on with a cancel button, then the second answers.
  const struct {
    const char* answer;  // nullptr: cancel
    const char* shown;
  } second[] = {{nullptr, ""},
                {"quit", ""},
                {"", "??cantCommunicate"},
                {"odd", "??generalError"},
                {"success", "??chunkUploadConfirm"}};
  for (const auto& s : second) {
    SCOPED_TRACE(s.shown);
    reset();
    chunkCardUpload(m);
    answer();
    settle();
    write("game_playresponse.comm", "loadsuccess");
    m.step();
    settle();
    EXPECT_EQ(message(), "??communicatingWithGame");
    EXPECT_TRUE(m.communicatingWithGame);
    // Playing the chunk may take any time, so the limit of the first wait no longer applies.
    EXPECT_FALSE(m.communicatingWithGameHasTimeout);
    if (s.answer) {
      write("game_chunk_play.comm", s.answer);
      m.step();
    } else {
      answer();  // cancel
      EXPECT_FALSE(m.communicatingWithGame);
    }
    settle();
    EXPECT_EQ(message(), s.shown);
  }
  // Confirmed: the card's file goes out.
  const int before = gm::instance_number<objAPICommunicator>();
  answer();
  settle();
  EXPECT_EQ(message(), "??chunkUploading");
  EXPECT_EQ(gm::instance_number<objAPICommunicator>(), before + 1);
}

}  // namespace
}  // namespace morvick

namespace morvick {
namespace {

// The unit follows from the unrounded number. 9950 is below 10000 and keeps its decimal, giving
// 10.0K, while 10000 gives 10K; 999500 stays in thousands as 1000K. Ties go to the even digit:
// 1050 gives 1.0K and 1150 gives 1.2K. Numbers below 1000, negative ones included, stay
// unabbreviated, but 999.999995 is close enough to 1000 to count as equal.
TEST(AbbreviatedNumbers, TheRuleIsChosenBeforeRoundingAndTiesGoToEven) {
  // The test brings its own translations. One suffix has a leading space and the other has none,
  // which shows that the function adds no space itself.
  textState.strings = gm::ds_map_create();
  gm::ds_map_set(textState.strings, "numberAbbreviationThousand", "K");
  gm::ds_map_set(textState.strings, "numberAbbreviationMillion", " M");
  const std::vector<std::pair<double, std::string>> cases{
      {0, "0"},
      {999, "999"},
      {-2500, "-2500"},
      {12.5, "12.50"},
      {1000, "1.0K"},
      {1049, "1.0K"},
      {1050, "1.0K"},
      {1150, "1.2K"},
      {1250, "1.2K"},
      {1350, "1.4K"},
      {9949, "9.9K"},
      {9950, "10.0K"},
      {9999, "10.0K"},
      {10000, "10K"},
      {12500, "12K"},
      {13500, "14K"},
      {999499, "999K"},
      {999500, "1000K"},
      {1000000, "1.0 M"},
      {1250000, "1.2 M"},
      {9950000, "10.0 M"},
      {9999999, "10.0 M"},
      {10000000, "10 M"},
      {123456789, "123 M"},
      {2500e6, "2500 M"},
      {999.999995, "1.0K"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(getAbbreviatedNumberString(n), text) << n;
  gm::ds_map_destroy(textState.strings);
}

}  // namespace
}  // namespace morvick
