// The two older chunk lists: the builder's panel (its passes, rows, arrows,
// wheel and bar) and the menu's two-column page; and the names they cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/menus/chunk_list_text.h"
#include "editor/menus/chunk_menu_art.h"
#include "editor/menus/load_chunk_old.h"
#include "editor/menus/menu_test_support.h"
#include "editor/menus/obj_load_menu.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/surface.h"

namespace morvick {
namespace {

// Drives the panel pass by pass with simulated input, then checks the sprites recorded for that
// pass and the state left in the list and in builderSession.
class ChunkLists : public testsupport::MenuFixture {
 protected:
  // The panel is 248 high and its arrows 24: a track of 200 pixels.
  static constexpr double kPanelLeft = 440, kPanelRight = 839, kPanelTop = 236, kPanelBottom = 484;
  // The last 24 columns of the panel, 816 to 839, hold the arrows and the bar; the track starts at
  // 260, just under the up arrow.
  static constexpr double kArrowX = kPanelRight - 23, kTrackTop = kPanelTop + 24;

  void SetUp() override {
    MenuFixture::SetUp();
    addSprites({"55 1 400 248 200 124", "56 2 340 48 0 0", "59 3 24 24 0 0", "776 10 64 64 0 0",
                "848 10 240 136 0 0", "982 2 374 72 0 0", "986 2 24 24 0 0", "987 2 24 24 0 0",
                "988 2 24 24 0 0", "979 6 12 8 0 0"});
  }
  // builderSession outlives a test, so its flags and chosen chunk are put back by hand. That comes
  // after the list and any message are gone, since destroying either can change the flags.
  void TearDown() override {
    gm::with<objLoadMenu>([](objLoadMenu& l) { gm::instance_destroy(l); });
    destroyMessage();
    builderSession.canUseEditor = builderSession.canUseAssetMenu = true;
    builderSession.chunkToLoad = -4;
    MenuFixture::TearDown();
  }
  // Numbers start at 100 so that names keep three digits even for 500 files, C100 to C599. A
  // second call writes the same names again, so chunks(8) followed by chunks(9) leaves nine files,
  // not seventeen.
  void chunks(int n) {
    for (int i = 0; i < n; ++i)
      put(data_ / "levelpieces" / ("C" + std::to_string(100 + i) + ".zrlv"),
          "{ \"Data\": [ { \"theme\": \"VADUDIVI\", \"name\": \"C" + std::to_string(100 + i) + "\" } ] }");
  }
  // Both flags are cleared first, so a test that finds them true after the list closes knows that
  // closing it set them.
  objLoadMenu& list() {
    builderSession.canUseEditor = builderSession.canUseAssetMenu = false;
    return gm::instance_create_depth<objLoadMenu>(0, 0, -1001);
  }
  // One draw-end pass after `input`.
  // A held button stays down into the next pass unless released.
  void pass(
      objLoadMenu& l, const std::function<void()>& input = [] {}, bool release = true) {
    // The order matters: the new frame begins before the input, so a press counts as fresh in this
    // pass, and the recorded draws are cleared so that drawsOf sees this pass alone.
    gm::input::newFrame();
    input();
    gm::input::updateMouse();
    drawn_.clear();
    l.drawEnd();
    if (release) gm::input::releaseAll();
  }
  // Sixty passes bring the slide to rest and also use up the opening passes in which an outside
  // press is ignored. The mouse rests at the panel's centre with no button down.
  void settle(objLoadMenu& l) {
    for (int i = 0; i < 60; ++i) pass(l, [] { mouse(640, 360); });
  }
  // Moves the mouse with the button still held from an earlier pass.
  static void hold(double x, double y) { mouse(x, y); }
};

TEST_F(ChunkLists, ThePanelSlidesInAndAPressOutsideClosesIt) {
  objLoadMenu& l = list();
  EXPECT_EQ(l.loadMenuY, 720 + 124);
  pass(l);
  // The first step covers 15% of the remaining 484 pixels plus 2 more: 844 - 72.6 - 2 = 769.4.
  EXPECT_DOUBLE_EQ(l.loadMenuY, 844 - 484 * 0.15 - 2);
  // The first ten passes ignore a press outside.
  for (int i = 1; i < 10; ++i) pass(l, [] { click(5, 5); });
  EXPECT_EQ(gm::instance_number<objLoadMenu>(), 1);
  settle(l);
  EXPECT_EQ(l.loadMenuY, 360);
  pass(l, [] { click(kPanelLeft + 3, kPanelBottom); });  // the row below counts as inside
  EXPECT_EQ(gm::instance_number<objLoadMenu>(), 1);
  EXPECT_FALSE(builderSession.canUseEditor);
  pass(l, [] { click(kPanelRight + 1, kPanelTop + 50); });
  EXPECT_EQ(gm::instance_number<objLoadMenu>(), 0);
  EXPECT_TRUE(builderSession.canUseEditor);
  EXPECT_TRUE(builderSession.canUseAssetMenu);
}

TEST_F(ChunkLists, RowsArrowsWheelAndTheBar) {
  chunks(20);
  objLoadMenu& l = list();
  settle(l);
  ASSERT_EQ(drawsOf(56).size(), 5u);
  // Rows start 2 pixels below the panel's top and are 48 high, so the second one is at 236 + 2 +
  // 48 = 286.
  EXPECT_EQ(drawsOf(56)[1].y, kPanelTop + 2 + 48);
  // At the top the up arrow cannot scroll; the wheel works inside the panel only.
  ASSERT_EQ(drawsOf(59).size(), 2u);
  EXPECT_EQ(drawsOf(59)[0].frame, 2);
  pass(l, [] {
    mouse(5, 5);
    gm::input::wheel(-1);
  });
  EXPECT_EQ(l.levelListOffset, 0);
  pass(l, [] {
    mouse(640, 360);
    gm::input::wheel(-1);
  });
  EXPECT_EQ(l.levelListOffset, 1);
  pass(l, [] { click(kArrowX + 2, kPanelTop + 2); });
  EXPECT_EQ(l.levelListOffset, 0);

  // Dragging: 20 entries on 200 pixels make 10 a row; grabbed 5 below the bar's top.
  pass(
      l, [] { click(kArrowX + 2, kTrackTop + 5); }, false);
  ASSERT_TRUE(l.selectedScrollBar);
  // The offset is the bar's distance from the track's top divided by 10, with halves going to the
  // even number: 75 gives 7.5 and so 8, but 85 gives 8.5 and also 8, and 5 gives 0. Dragging above
  // the track stays at 0.
  const struct { double dragTop, offset; } drags[] = {{74, 7}, {75, 8}, {85, 8}, {146, 15}, {5, 0}, {-40, 0}};
  for (const auto& d : drags) {
    pass(
        l, [&] { hold(kArrowX + 2, kTrackTop + 5 + d.dragTop); }, false);
    EXPECT_EQ(l.levelListOffset, d.offset) << d.dragTop;
  }
  // While dragging no row is hovered or clicked.
  pass(
      l, [] { hold(kPanelLeft + 20, kPanelTop + 10); }, false);
  for (const auto& p : drawsOf(56)) EXPECT_EQ(p.frame, 0);
  // The release happens over a row. canDraw staying true shows that ending a drag there does not
  // load that row, as a click would.
  pass(l, [] {
    mouse(kPanelLeft + 20, kPanelTop + 10);
    gm::input::mouseButton(gm::mb_left, false);
  });
  EXPECT_FALSE(l.selectedScrollBar);
  EXPECT_TRUE(l.canDraw);
}

// With 100 entries a row is worth 2 pixels of the track, so a bar for the five visible rows would
// be only 10 high. The minimum makes it cover offsets 0 to 14, which is why 14 must have the bar's
// colour and 15 must not.
TEST_F(ChunkLists, TheBarIsAtLeastFifteenPixelsHigh) {
  chunks(100);
  objLoadMenu& l = list();
  settle(l);
  // Drawn to a surface cleared to black so the bar's edge can be read from the pixels.
  const double target = gm::surface_create(1280, 720);
  gm::surface_set_target(target);
  gm::draw_clear(gm::c_black);
  l.drawEnd();
  gm::surface_reset_target();
  const auto& image = pixels(target);
  const auto bar = raster::rgba(24, 25, 41);
  EXPECT_EQ(image.at(int(kArrowX + 2), int(kTrackTop + 14)), bar);
  EXPECT_NE(image.at(int(kArrowX + 2), int(kTrackTop + 15)), bar);
  gm::surface_free(target);
}

TEST_F(ChunkLists, ARowClickLoadsAndAQuestionKeepsTheInput) {
  chunks(3);
  objLoadMenu& l = list();
  settle(l);
  played();
  // Ten pixels into the second row.
  pass(l, [] { click(kPanelLeft + 20, kPanelTop + 2 + 48 + 10); });
  EXPECT_FALSE(l.canDraw);
  EXPECT_EQ(l.alarm_get(0), 35);
  // Compares only the folder and first letter, leaving open which of the three files the second
  // row holds.
  EXPECT_EQ(l.loadLevelFileName.substr(0, 13), "levelpieces/C");
  EXPECT_EQ(gm::instance_number<objMessageBox>(), 1);
  EXPECT_EQ(played(), std::vector<double>{22});
  // A box still open when the list goes (the backup question, an error)
  // keeps the builder's input until it is answered.
  drawMessage(2, "backup?");
  gm::instance_destroy(l);
  EXPECT_FALSE(builderSession.canUseEditor);
  EXPECT_FALSE(builderSession.canUseAssetMenu);
  destroyMessage();
  EXPECT_TRUE(builderSession.canUseEditor);
}

TEST_F(ChunkLists, RepeatedOpeningLeavesNothingBehind) {
  chunks(7);
  // Counted after the files are written but before the first list opens, so the totals at the end
  // must match exactly.
  const std::size_t maps = gm::liveMapCount(), lists = gm::liveListCount();
  for (int i = 0; i < 5; ++i) {
    objLoadMenu& l = list();
    settle(l);
    pass(l, [] { click(5, 5); });
    EXPECT_EQ(gm::instance_number<objLoadMenu>(), 0);
  }
  EXPECT_EQ(gm::liveMapCount(), maps);
  EXPECT_EQ(gm::liveListCount(), lists);
}

// Six lines lose characters until "ddddd" ends the text; a trailing line break still counts as a
// fifth line. The 23 characters left then give up three for the dots, leaving "dd...".
TEST_F(ChunkLists, NamesAreCutToFourLines) {
  gm::draw_set_font(textState.font);
  EXPECT_EQ(shortenToFourLines("aaaaa\nbbbbb\nccccc\nddddd"), "aaaaa\nbbbbb\nccccc\nddddd");
  EXPECT_EQ(shortenToFourLines("aaaaa\nbbbbb\nccccc\nddddd\neeeee\nfffff"), "aaaaa\nbbbbb\nccccc\ndd...");
}

// Reuses the chunk files and input helpers for the menu page, which is drawn by calling its
// function on the menu directly instead of through a list instance.
class OlderLoadPage : public ChunkLists {
 protected:
  // The files are written before the menu opens, and the window text is set fully opaque at once
  // so no passes are spent on a fade.
  objMainMenu& page(int n) {
    chunks(n);
    objMainMenu& m = open();
    m.changeMenuPhase(3);
    m.largeWindowTextAlpha = 1;
    return m;
  }
  void draw(
      const std::function<void()>& input = [] {}, bool release = true) {
    gm::input::newFrame();
    input();
    gm::input::updateMouse();
    drawn_.clear();
    menuHandleLoadChunkOld(*menu_, 640, 360);
    if (release) gm::input::releaseAll();
  }
  // The older page's scroll bar sits at x 1001 with arrows 24 high from 244.
  static constexpr double kBarX = 1001, kDownArrowY = 508;
};

// Two columns show four rows, so eight entries fit and a ninth needs a fifth row. The bar then
// takes room and the columns move 10 pixels left.
TEST_F(OlderLoadPage, NineChunksBringTheBarAndShiftTheColumns) {
  objMainMenu& m = page(8);
  draw();
  ASSERT_EQ(drawsOf(chunk_art::kOldEntryFrame).size(), 8u);
  EXPECT_EQ(drawsOf(chunk_art::kOldEntryFrame)[0].x, 640 - 371 - 2);
  EXPECT_TRUE(drawsOf(chunk_art::kOldArrowButton).empty());
  gm::instance_destroy(m);
  // The pointer is cleared because the menu it named has just been destroyed; open() supplies the
  // next one.
  menu_ = nullptr;
  chunks(9);
  objMainMenu& nine = open();
  nine.changeMenuPhase(3);
  nine.largeWindowTextAlpha = 1;
  draw();
  EXPECT_EQ(drawsOf(chunk_art::kOldEntryFrame)[0].x, 640 - 371 - 12);
  EXPECT_EQ(drawsOf(chunk_art::kOldArrowButton).size(), 2u);
}

// The press itself scrolls to 1. Holding does nothing until the 20th pass, then scrolls every
// fifth: 20, 25, 30, 35 and 40 bring the offset from 1 to 6. Passes 45 and 50 find it at its
// limit, so they are not recorded.
TEST_F(OlderLoadPage, AHeldArrowRepeatsAfterTwentySteps) {
  objMainMenu& m = page(20);  // offsets 0 to 6
  m.usingMouse = true;
  draw([] { click(kBarX + 2, kDownArrowY + 2); }, false);
  EXPECT_EQ(m.levelListOffset, 1);
  std::vector<int> movedAt;
  for (int held = 1; held <= 50; ++held) {
    const double before = m.levelListOffset;
    draw([] { hold(kBarX + 2, kDownArrowY + 2); }, false);
    if (m.levelListOffset != before) movedAt.push_back(held);
  }
  EXPECT_EQ(movedAt, (std::vector<int>{20, 25, 30, 35, 40}));
  EXPECT_EQ(m.levelListOffset, 6);
}

TEST_F(OlderLoadPage, OneChunkKeepsTheOptionOnIt) {
  objMainMenu& m = page(1);
  // Every direction is tried, some twice, since one entry leaves nowhere to move and the option
  // must neither wrap nor leave 0.
  for (int k : {gm::vk_left, gm::vk_right, gm::vk_left, gm::vk_up, gm::vk_up, gm::vk_down, gm::vk_right}) {
    draw([&] { key(k); });
    EXPECT_EQ(m.levelListKeyboardOption, 0);
    EXPECT_EQ(m.levelListOffset, 0);
  }
  // Enter loads it.
  m.usingMouse = false;
  draw([] { key(gm::vk_enter); });
  EXPECT_EQ(builderSession.chunkToLoad, gm::Value("levelpieces/C100.zrlv"));
  EXPECT_EQ(m.alarm_get(0), 35);
  EXPECT_FALSE(m.canUseLevelList);
}

// The track runs from 268 to 508, under one pixel for each of the 250 rows, so a whole number of
// pixels per row would be 0. Dragging must then leave the offset alone, even at 600, below the
// down arrow.
TEST_F(OlderLoadPage, ATrackShorterThanItsRowsDividesNothing) {
  objMainMenu& m = page(500);  // 250 rows on 240 pixels
  m.usingMouse = true;
  draw([] { click(kBarX + 2, 268); }, false);
  ASSERT_TRUE(m.levelListDraggingScrollBar);
  for (double y : {300, 400, 600}) {
    draw([&] { hold(kBarX + 2, y); }, false);
    EXPECT_EQ(m.levelListOffset, 0);
  }
}

}  // namespace
}  // namespace morvick
