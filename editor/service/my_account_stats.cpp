/*
 * Computes the seven account statistics as text and draws them in two columns centred on a given
 * x. The widths are measured from the translated entries on each draw, so the layout follows the
 * language and the values. The spinner shown before loading uses the same measurements.
 */
#include "editor/service/my_account_stats.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "editor/text/font_choice.h"
#include "editor/text/language.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/strings.h"

namespace morvick {

namespace {

// Four rows per column put seven entries in columns of 4 and 3. The width arrays below have two
// places, so more than eight entries would need another column there.
constexpr double kSpaceTop = 96, kLabelValueSpace = 16, kColumnSpace = 64, kRowHeight = 26,
                 kRowsPerColumn = 4;

bool isZero(double v) { return std::abs(v) < 0.00001; }

std::string oneDecimal(double v) { return gm::string_format(v, 0, 1); }

}  // namespace

// With 4 chunks, 9 likes, 3 dislikes and 30 plays, the share is 9 / 12 = 75%, the score (9 - 3) /
// 4 = 1.5 and the plays 30 / 4 = 7.5.
std::vector<MyAccountStatEntry> myAccountStatEntries(double chunks, double likes, double dislikes,
                                                     double plays) {
  const double votes = likes + dislikes;
  // The rounding takes halves to the even neighbour, so 1 like in 8 votes, 12.5, shows as 12%.
  const std::string likePercentage = isZero(votes) ? "0%" : gm::string(gm::round(likes / votes * 100)) + "%";
  const double averageScore = isZero(chunks) ? 0 : (likes - dislikes) / chunks;
  const double averagePlays = isZero(chunks) ? 0 : plays / chunks;
  return {{getTranslation("myAccountChunks"), gm::string(chunks)},
          {getTranslation("myAccountTotalPlays"), gm::string(plays)},
          {getTranslation("myAccountTotalLikes"), gm::string(likes)},
          {getTranslation("myAccountTotalDislikes"), gm::string(dislikes)},
          {getTranslation("myAccountLikePercentage"), likePercentage},
          {getTranslation("myAccountAverageScore"), oneDecimal(averageScore)},
          {getTranslation("myAccountAveragePlays"), oneDecimal(averagePlays)}};
}

void drawMyAccountStatistics(const MyAccountStatsView& v) {
  const std::vector<MyAccountStatEntry> entries =
      myAccountStatEntries(v.chunks, v.likes, v.dislikes, v.plays);
  // The long German and Russian labels take the smaller face.
  gm::draw_set_font(textState.language == 3 || textState.language == 6 ? textState.fontBold
                                                                       : textState.fontBoldBig);
  // Three steps between rows plus the height of the last row's text.
  const double statsHeight = kRowHeight * (kRowsPerColumn - 1) + gm::string_height("M");
  std::array<double, 2> labelWidths{0, 0}, valueWidths{0, 0};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::size_t c = i / static_cast<std::size_t>(kRowsPerColumn);
    labelWidths[c] = std::max(labelWidths[c], gm::string_width(entries[i].label));
    valueWidths[c] = std::max(valueWidths[c], gm::string_width(entries[i].value));
  }
  const double statsWidth =
      labelWidths[0] + labelWidths[1] + valueWidths[0] + valueWidths[1] + 2 * kLabelValueSpace + kColumnSpace;
  // windowX is the middle of the block, not its left edge; the floor keeps the text on whole
  // pixels.
  const double statsX = gm::floor(v.windowX - statsWidth / 2);
  // iconY is the icon's middle, so half its height leads to the bottom edge.
  const double iconBottom = gm::round(v.iconY + v.iconHeight / 2);
  const double statsTop = iconBottom + kSpaceTop;
  gm::draw_sprite(my_account_art::kStatsDivider, 0, v.windowX, gm::round(iconBottom + kSpaceTop / 2));

  // Comes after the measuring because the spinner needs the block's size to stand in its middle.
  if (!v.loaded) {
    gm::draw_sprite_ext(my_account_art::kSpinner, 0, gm::round(statsX + statsWidth / 2),
                        gm::round(statsTop + statsHeight / 2), 1, 1, v.spinnerAngle, v.spinnerColour, 1);
    return;
  }
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::size_t c = i / static_cast<std::size_t>(kRowsPerColumn);
    // The second column starts after the first one's widest label and widest value, so no entry of
    // the first can reach into it.
    const double labelX =
        c == 0 ? statsX : statsX + labelWidths[0] + kLabelValueSpace + valueWidths[0] + kColumnSpace;
    const double valueX = labelX + labelWidths[c] + kLabelValueSpace;
    const double rowY =
        statsTop + kRowHeight * static_cast<double>(i % static_cast<std::size_t>(kRowsPerColumn));
    gm::draw_set_colour(gm::c_white);
    drawTextCustom(labelX, rowY, entries[i].label);
    gm::draw_set_colour(v.valueColour);
    drawTextCustom(valueX, rowY, entries[i].value);
  }
  // Leaves the colour white for later drawing; the left and top alignment stay set.
  gm::draw_set_colour(gm::c_white);
}

}  // namespace morvick
