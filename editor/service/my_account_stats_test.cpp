// The My Account statistics: the seven values for the cases that divide by
// zero or round a half, and where the block and its spinner are drawn.
#include "editor/service/my_account_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "editor/text/language.h"
#include "editor/text/text_test_support.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

using Stats = std::vector<std::string>;

// Drops the labels, so the cases compare numbers and rounding without depending on a translation.
Stats values(double chunks, double likes, double dislikes, double plays) {
  Stats v;
  for (const MyAccountStatEntry& e : myAccountStatEntries(chunks, likes, dislikes, plays))
    v.push_back(e.value);
  return v;
}

TEST(MyAccountStats, TheSevenValuesReadAsTheCasesSay) {
  textState.strings = gm::ds_map_create();
  struct Case {
    double chunks, likes, dislikes, plays;
    Stats expected;
  };
  // In the third case 1 of 3 votes is 33.3, shown as 33%, and (1 - 2) / 3 is shown as -0.3, so a
  // negative average keeps its sign.
  const std::vector<Case> cases{
      {0, 0, 0, 0, {"0", "0", "0", "0", "0%", "0.0", "0.0"}},
      {4, 9, 3, 30, {"4", "30", "9", "3", "75%", "1.5", "7.5"}},
      {3, 1, 2, 0, {"3", "0", "1", "2", "33%", "-0.3", "0.0"}},
      // Halves go to the even neighbour: 12.5 and 37.5.
      {1, 1, 7, 0, {"1", "0", "1", "7", "12%", "-6.0", "0.0"}},
      {1, 3, 5, 0, {"1", "0", "3", "5", "38%", "-2.0", "0.0"}},
      // Votes without chunks still give a share, the averages stay 0.
      {0, 2, 2, 5, {"0", "5", "2", "2", "50%", "0.0", "0.0"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(values(c.chunks, c.likes, c.dislikes, c.plays), c.expected)
        << c.chunks << " chunks, " << c.likes << " likes, " << c.dislikes << " dislikes, " << c.plays
        << " plays";
}

// Records the pictures and texts drawn, so the tests can check positions, colours and fonts
// without looking at pixels.
class MyAccountStatsDrawing : public testsupport::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    // The files have to be in place before they are read: the sprite list before the reset here,
    // the translations before initLanguage below.
    put(program_ / "Sprites" / "sprites.txt", "972 1 500 4 250 0\n277 8 32 32 16 16\n");
    gm::sprites::reset();
    put(program_ / "Misc" / "Translations.txt",
        "myAccountChunks|Chunks\r\nmyAccountTotalPlays|Total plays\r\nmyAccountTotalLikes|Likes\r\n"
        "myAccountTotalDislikes|Dislikes\r\nmyAccountLikePercentage|Like percentage\r\n"
        "myAccountAverageScore|Average score\r\nmyAccountAveragePlays|Average plays\r\n");
    textState.strings = gm::ds_map_create();
    textState.language = 0;
    initLanguage(0);
    // A second font with its own ID, so a recorded text tells which of the two bold faces was
    // chosen.
    bigFont_ = gm::font_add("Font/Sans.ttf", 16, false, false, 32, 127);
    textState.fontBold = font_;
    textState.fontBoldBig = bigFont_;
    gm::graphics::setDrawObserver([this](const gm::graphics::DrawnPicture& p) { pictures_.push_back(p); });
    gm::graphics::setTextObserver([this](const gm::graphics::DrawnText& t) { texts_.push_back(t); });
  }
  void TearDown() override {
    // The observers point into this fixture and textState is shared by all tests, so both are
    // cleared here; the destroyed map's handle is set to -1 so that it is not used again.
    gm::graphics::setDrawObserver({});
    gm::graphics::setTextObserver({});
    gm::ds_map_destroy(textState.strings);
    textState.strings = -1;
    textState.fontBold = textState.fontBoldBig = -1;
    textState.language = 0;
    gm::sprites::reset();
    TextFixture::TearDown();
  }
  // Leaves out drawn surfaces, whose index could equal a sprite's number.
  std::vector<gm::graphics::DrawnPicture> picturesOf(double sprite) const {
    std::vector<gm::graphics::DrawnPicture> found;
    for (const auto& p : pictures_)
      if (!p.surface && p.index == sprite) found.push_back(p);
    return found;
  }
  double bigFont_ = -1;
  std::vector<gm::graphics::DrawnPicture> pictures_;
  std::vector<gm::graphics::DrawnText> texts_;
};

// The icon's middle at 200 and height of 96 put its bottom at 248, the divider at 296 and the
// first row at 344. Expected widths are measured in the test, so it does not depend on the font's
// exact letter sizes.
TEST_F(MyAccountStatsDrawing, TheRowsStandInTwoColumnsCentredOnTheWindow) {
  MyAccountStatsView view;
  view.windowX = 640;
  view.iconY = 200;
  view.iconHeight = 96;
  view.loaded = true;
  view.chunks = 4;
  view.likes = 9;
  view.dislikes = 3;
  view.plays = 30;
  view.valueColour = gm::make_colour_rgb(255, 186, 0);
  drawMyAccountStatistics(view);

  ASSERT_EQ(picturesOf(my_account_art::kStatsDivider).size(), 1u);
  EXPECT_EQ(picturesOf(my_account_art::kStatsDivider)[0].x, 640);
  EXPECT_EQ(picturesOf(my_account_art::kStatsDivider)[0].y, 248 + 48);
  EXPECT_TRUE(picturesOf(my_account_art::kSpinner).empty());
  // Seven entries with two texts each. They are drawn label first, so entry i is found at 2 * i
  // and 2 * i + 1 below.
  ASSERT_EQ(texts_.size(), 14u);

  // Measuring uses the current font, so it must be the one the block was drawn with.
  gm::draw_set_font(bigFont_);
  const auto w = [](const char* t) { return gm::string_width(t); };
  const double label1 = std::max({w("Chunks"), w("Total plays"), w("Likes"), w("Dislikes")});
  const double value1 = std::max({w("4"), w("30"), w("9"), w("3")});
  const double label2 = std::max({w("Like percentage"), w("Average score"), w("Average plays")});
  const double value2 = std::max({w("75%"), w("1.5"), w("7.5")});
  // The 96 is the space between texts: 16 between label and value in each of two columns, and 64
  // between the columns.
  const double statsX = gm::floor(640 - (label1 + label2 + value1 + value2 + 96) / 2);
  const double column2 = statsX + label1 + 16 + value1 + 64;
  const double top = 248 + 96;
  struct Row {
    const char* label;
    const char* value;
    double x, y;
  };
  const std::vector<Row> rows{{"Chunks", "4", statsX, top},
                              {"Total plays", "30", statsX, top + 26},
                              {"Likes", "9", statsX, top + 52},
                              {"Dislikes", "3", statsX, top + 78},
                              {"Like percentage", "75%", column2, top},
                              {"Average score", "1.5", column2, top + 26},
                              {"Average plays", "7.5", column2, top + 52}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& label = texts_[2 * i];
    const auto& value = texts_[2 * i + 1];
    EXPECT_EQ(label.text, rows[i].label);
    EXPECT_EQ(value.text, rows[i].value);
    EXPECT_EQ(label.x, rows[i].x) << rows[i].label;
    EXPECT_EQ(label.y, rows[i].y) << rows[i].label;
    // Values line up behind the widest label of their own column; the first four rows are the left
    // column.
    EXPECT_EQ(value.x, rows[i].x + (i < 4 ? label1 : label2) + 16) << rows[i].label;
    EXPECT_EQ(value.y, rows[i].y);
    EXPECT_EQ(label.colour, gm::c_white);
    EXPECT_EQ(value.colour, view.valueColour);
    EXPECT_EQ(label.font, bigFont_);
    EXPECT_EQ(label.halign, gm::fa_left);
    EXPECT_EQ(label.valign, gm::fa_top);
  }
}

// The odd windowX and icon height make halves appear, so the rounding of the positions is tested
// too. The view is left unloaded, so no text may be drawn.
TEST_F(MyAccountStatsDrawing, BeforeTheAnswerOnlyTheDividerAndTheTurnedSpinnerShow) {
  MyAccountStatsView view;
  view.windowX = 641;
  view.iconY = 200;
  view.iconHeight = 95;  // the icon's bottom is 247.5: to the even 248
  view.spinnerAngle = 355;
  view.spinnerColour = gm::make_colour_rgb(10, 20, 30);
  drawMyAccountStatistics(view);

  EXPECT_TRUE(texts_.empty());
  ASSERT_EQ(picturesOf(my_account_art::kSpinner).size(), 1u);
  const auto spinner = picturesOf(my_account_art::kSpinner)[0];
  gm::draw_set_font(bigFont_);
  // Columns: the widest label and value of each, measured as drawn.
  double width = 96;
  // 78 is three row steps of 26; the height of the last row's text is added.
  const double height = 78 + gm::string_height("M");
  const auto w = [](const std::string& t) { return gm::string_width(t); };
  // Zero counts match the view's defaults, so these widths are the ones the drawing measured, even
  // though it showed no rows.
  const auto entries = myAccountStatEntries(0, 0, 0, 0);
  double l1 = 0, v1 = 0, l2 = 0, v2 = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    double& l = i < 4 ? l1 : l2;
    double& v = i < 4 ? v1 : v2;
    l = std::max(l, w(entries[i].label));
    v = std::max(v, w(entries[i].value));
  }
  width += l1 + v1 + l2 + v2;
  const double statsX = gm::floor(641 - width / 2);
  // Adding half the width to the floored left edge need not give 641 again, so the expected value
  // repeats the same steps.
  EXPECT_EQ(spinner.x, gm::round(statsX + width / 2));
  EXPECT_EQ(spinner.y, gm::round(248 + 96 + height / 2));
  EXPECT_EQ(spinner.rotation, 355);
  EXPECT_EQ(spinner.colour, view.spinnerColour);
  ASSERT_EQ(picturesOf(my_account_art::kStatsDivider).size(), 1u);
  EXPECT_EQ(picturesOf(my_account_art::kStatsDivider)[0].y, 248 + 48);
}

// Languages 0 and 7 are the contrast: they show that the smaller face is taken for 3 and 6 alone
// among the four, and not for each number from 3 up.
TEST_F(MyAccountStatsDrawing, GermanAndRussianTakeTheSmallerBoldFace) {
  MyAccountStatsView view;
  // Without this just the spinner would be drawn, and there would be no texts whose font could be
  // checked.
  view.loaded = true;
  for (const auto& [lang, expected] :
       std::vector<std::pair<double, double>>{{0, bigFont_}, {3, font_}, {6, font_}, {7, bigFont_}}) {
    // Texts of the previous language would carry its font and fail the comparison.
    texts_.clear();
    textState.language = lang;
    drawMyAccountStatistics(view);
    ASSERT_FALSE(texts_.empty());
    for (const auto& t : texts_) EXPECT_EQ(t.font, expected) << "language " << lang << ": " << t.text;
  }
}

}  // namespace
}  // namespace morvick
