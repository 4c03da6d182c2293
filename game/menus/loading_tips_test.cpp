#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/core/test_support.h"
#include "game/menus/menu_container.h"
#include "platform/raster/pool.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"
#include "platform/win32/test_folder.h"

namespace {
using win32::testing::TestFolder;

TEST(LoadingTips, CellsPerLanguageAndLineBreaks) {
  struct Case {
    const char16_t* file;
    int language;
    std::vector<std::u16string> tips;
  };
  const Case cases[] = {
      {u"a0|a1|a2\nb0|b1|b2\r\nc0|c1|c2", 1, {u"a1", u"b1", u"c1"}},
      {u"a0||a2\n", 1, {u"a2"}},                              // a run of "|" is one separator
      {u"one#two|x\n\n\nthree", 0, {u"one\ntwo", u"three"}},  // empty lines are skipped
      {u"#lead##mid#|x", 0, {u"lead\nmid"}},                  // "#" at the ends gives no break
      {u"only|one", 3, {u""}},                                // a missing cell is an empty tip
      {u"first\rstill first\nsecond",
       0,
       {u"first\rstill first", u"second"}},  // the first line ends at LF only
      {u"", 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(readTips(c.file, c.language), c.tips) << crt::narrow(c.file);
}

TEST(LoadingTips, TheBoxAndTheWrap) {
  TipBox box;
  box.layout(1920, 1080);
  EXPECT_EQ(box.x, 192);
  EXPECT_EQ(box.y, 108);
  EXPECT_EQ(box.width, 1152);
  EXPECT_EQ(box.height, 216);
  // At 1920 x 1080 a line holds 1152 / 22 - 1 = 51 characters: 56 do not fit.
  loadingTips.tips = {std::u16string(25, u'a') + u" " + std::u16string(30, u'b')};
  box.index = 0;
  const std::u16string shown = box.shownText();
  EXPECT_EQ(shown.find(u'\n'), 26u) << crt::narrow(shown);
  // A tip longer than the work buffer is cut, never overrun.
  loadingTips.tips = {std::u16string(500, u'x')};
  EXPECT_LE(box.shownText().size(), 249u);
  loadingTips.tips.clear();
  box.pickTip(0);
  EXPECT_EQ(box.index, 0u);
  EXPECT_TRUE(box.shownText().empty());
}

TEST(LoadingTips, TwoPlayersSeeTheLastTipMoreOften) {
  const platform_testing::Restore kept{menuFlags.multiPlayer, loadingTips.tips};
  loadingTips.tips = {u"a", u"b", u"c", u"d"};
  TipBox box;
  for (const int players : {1, 2}) {
    menuFlags.multiPlayer = players > 1;
    crt::srand(7);
    int last = 0;
    for (int i = 0; i < 3000; ++i) {
      box.pickTip(0);
      if (box.index == 3) ++last;
    }
    if (players == 1)
      EXPECT_NEAR(last, 750, 120);
    else
      EXPECT_GT(last, 1000);  // at least one start in three
  }
}

TEST(LoadingTips, TheFile) {
  TestFolder folder;
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  folder.write("data/tip.bin", "\xc3\xa9t\xc3\xa9|summer\nwinter|hiver");
  loadTips(0);
  EXPECT_EQ(loadingTips.tips, (std::vector<std::u16string>{u"\u00e9t\u00e9", u"winter"}));
  folder.write("data/tip.bin", "");
  loadTips(0);
  EXPECT_TRUE(loadingTips.tips.empty());
  std::filesystem::remove(folder.path() / "data/tip.bin");
  zarn::testing::LogCapture log;
  // The child is forked: earlier tests' drawing workers would be in it only
  // as the leak checker's unscanned threads, their buffers reported as leaks.
  raster::stop_workers();
  EXPECT_EXIT(loadTips(0), ::testing::ExitedWithCode(kFatalErrorStatus), "");
  EXPECT_TRUE(log.contains("ERROR: td file read failed.  exiting :("));
  EXPECT_TRUE(log.contains("Exit game called."));
  std::filesystem::current_path(old);
}

}  // namespace
