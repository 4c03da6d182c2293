// The My Account page's block of statistics on the user's published chunks:
// the seven labelled values in two columns below the profile icon, or a
// turning spinner until the service has answered.
#pragma once

#include <string>
#include <vector>

namespace morvick {

namespace my_account_art {
inline constexpr double kStatsDivider = 972, kSpinner = 277;
}

struct MyAccountStatEntry {
  std::string label, value;
};

// The seven statistics in their order (chunks, total plays, total likes,
// total dislikes, like percentage, average score, average plays), labels
// translated now. Nothing divides by zero: no votes give "0%", no chunks
// the averages "0.0".
std::vector<MyAccountStatEntry> myAccountStatEntries(double chunks, double likes, double dislikes,
                                                     double plays);

// What the block reads of the page and of the main menu.
struct MyAccountStatsView {
  double windowX = 0, iconY = 0, iconHeight = 0;
  bool loaded = false;
  double chunks = 0, likes = 0, dislikes = 0, plays = 0;
  double spinnerAngle = 0, spinnerColour = 16777215, valueColour = 16777215;
};

// Draws the divider, then the rows or, before the answer, the spinner in the
// middle of the place the rows will take. Leaves the statistics font set.
void drawMyAccountStatistics(const MyAccountStatsView& view);

}  // namespace morvick
