// The picked-up item notice.
#include <algorithm>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/text_helpers.h"
#include "game/core/text_tables.h"
#include "game/render/draw_state.h"
#include "game/render/text_font.h"
#include "game/run/run_rules.h"

namespace {
constexpr double kFadeMs = 500;

// An id without a record has no texts (looking one up would be an error).
void rebuildTexts() {
  const auto record = itemTables.itemTextTable.find(pickupDisplay.shownItem);
  const bool known = record != itemTables.itemTextTable.end();
  pickupDisplay.title = known ? record->second.name : std::u16string();
  pickupDisplay.description = known ? record->second.description : std::u16string();
  if (!pickupDisplay.shownKey.empty()) pickupDisplay.description = textByKey(pickupDisplay.shownKey);
}
}  // namespace

void PickupDisplay::show(int item, bool, int, const char* textKey) {
  shownItem = item;
  shownKey = textKey ? textKey : "";
  start = gameClocks.gameClock;
  duration = item == 850 ? 2000 : 4000;
  rebuildTexts();
}

void PickupDisplay::refreshTexts() { rebuildTexts(); }

void PickupDisplay::layout(int width, int height) {
  // A band across the middle half of the screen, just below its centre
  // line, so it clears the players' HUD at the top and the bottom.
  const int bandWidth = std::max(0, width / 2);
  const double left = (width - bandWidth) / 2.0;
  const int titleHeight = std::max(0, height / 16);
  titleBox = {left, height * 0.62, bandWidth, titleHeight};
  descriptionBox = {left, titleBox.y + titleHeight, bandWidth, std::max(0, height / 8)};
  wrapWidth = std::max(0, bandWidth / 12);  // characters per line at the notice's size
}

int PickupDisplay::alpha() const {
  const double left = start + duration - gameClocks.gameClock;
  if (!(left > 0)) return 0;
  return left >= kFadeMs ? 255 : static_cast<int>(255 * left / kFadeMs);
}

void PickupDisplay::draw() {
  const int a = alpha();
  if (a <= 0) return;
  FontSlot& slot = fontSlots.activeFonts[0];
  const auto opacity = static_cast<std::uint8_t>(a);
  const std::uint32_t colour = textColour(255, 255, 255, opacity), shadow = textColour(32, 32, 32, opacity);
  drawWText(title, slot.plain.get(), slot.outlined.get(), titleBox, 0x06, colour, shadow, false);
  drawWText(wrapText(description, 1, static_cast<unsigned>(wrapWidth)), slot.plain.get(), slot.outlined.get(),
            descriptionBox, 0x02, colour, shadow, false);
}
