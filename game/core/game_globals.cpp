/*
 * Works on the shared game records: lays out the screen's regions, counts statistics, wraps the
 * notice text, classifies the game mode and wraps a few time and formatting calls. The functions
 * keep no state of their own; they read and write the global records, so results depend on what
 * was set before. The layout and the notice use the sizes current at the call and do not follow
 * later changes. Indexes into the statistics and deferred actions are checked first, and one out
 * of range is ignored or reads as 0.
 */
#include "game/core/game_globals.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "game/core/network_base.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/core/text_helpers.h"

namespace {
// Truncates toward zero to a whole pixel.
int tx(float p, float w) { return static_cast<int>(p * w); }
}  // namespace

// Widths and heights are differences of truncated edges, not truncated sizes, so neighbouring
// regions meet without a gap. At 1280 by 800, region 1 runs from y 560 for 160 pixels and region 2
// starts at 720 and takes the remaining 80.
void GameGlobals::layoutScreen() {
  viewport = {0, 0, screenState.screenWidth, screenState.screenHeight, 0, 1};
  const float W = static_cast<float>(screenState.screenWidth),
              H = static_cast<float>(screenState.screenHeight);
  auto x = [W](float p) { return tx(p, W); };
  auto y = [H](float p) { return tx(p, H); };
  auto set = [this](int i, int rx, int ry, int rw, int rh) { regions[i] = {double(rx), double(ry), rw, rh}; };
  set(0, 0, 0, screenState.screenWidth, screenState.screenHeight);
  set(1, 0, y(0.7f), x(0.4f), y(0.9f) - y(0.7f));
  set(2, 0, y(0.9f), x(0.4f), screenState.screenHeight - y(0.9f));
  set(3, x(0.4f), y(0.4f), x(0.6f) - x(0.4f), y(0.5f) - y(0.4f));
  set(4, x(0.05f), y(0.4f), x(0.3f) - x(0.05f), y(0.48f) - y(0.4f));
  set(5, x(0.3f), y(0.6f), x(0.7f) - x(0.3f), y(0.85f) - y(0.6f));
  set(6, x(0.6f), y(0.25f), x(0.95f) - x(0.6f), y(0.85f) - y(0.25f));
  set(7, x(0.6f), y(0.15f), x(0.95f) - x(0.6f), y(0.25f) - y(0.15f));
  set(8, x(0.7f), y(0.6f), x(0.95f) - x(0.7f), y(0.9f) - y(0.6f));
  set(9, x(0.2f), y(0.725f), x(0.6f) - x(0.2f), y(0.95f) - y(0.725f));
  set(10, x(0.1f), y(0.4f), x(0.3f) - x(0.1f), y(0.5f) - y(0.4f));
  set(11, x(0.7f), y(0.05f), x(0.95f) - x(0.7f), y(0.15f) - y(0.05f));
  set(12, x(0.45f), y(0.725f), x(0.8f) - x(0.45f), y(0.95f) - y(0.725f));
  set(13, x(0.05f), y(0.8f), x(0.25f) - x(0.05f), y(0.95f) - y(0.8f));
  set(14, x(0.05f), y(0.6f), x(0.45f) - x(0.05f), y(0.8f) - y(0.6f));
  set(15, x(0.05f), y(0.83f), x(0.55f) - x(0.05f), y(0.87f) - y(0.83f));
  // Offsets from the middle of the screen, measured on a height of 1080 and scaled. A height of
  // 1080 gives 180 and 255, so the row is 75 high; a height of 800 gives 133 and 188, so 55.
  const int t1 = static_cast<int>(0.5f * H - H * 360 / 1080);
  const int t2 = static_cast<int>(0.5f * H - H * 285 / 1080);
  set(16, x(0.15f), t1, x(0.37f) - x(0.15f), t2 - t1);
  set(17, x(0.43f), t1, x(0.85f) - x(0.43f), t2 - t1);
}

void addStat(int n, int amount) {
  if (n < 0 || n > 49 || saveRecords.statisticsBlock < 0 || saveRecords.statisticsBlock > 4) return;
  // Records lie block after block: record 7 of block 2 is at 107. A negative amount subtracts,
  // because unsigned addition wraps: 5 plus the converted -1 gives 4.
  saveRecords.statistics[saveRecords.statisticsBlock * 50 + n].value += static_cast<std::uint32_t>(amount);
}

void setStat(int n, int value) {
  if (n < 0 || n > 49 || saveRecords.statisticsBlock < 0 || saveRecords.statisticsBlock > 4) return;
  saveRecords.statistics[saveRecords.statisticsBlock * 50 + n].value = static_cast<std::uint32_t>(value);
}

int getStat(int n, int block) {
  if (n < 0 || n > 49 || block < 0 || block > 4) return 0;
  return static_cast<int>(saveRecords.statistics[block * 50 + n].value);
}

void setNoticeText(std::u16string_view text) {
  // The notice holds 4095 characters: longer texts, and wraps that grow
  // past it, are cut rather than overrun it.
  constexpr std::size_t kNoticeChars = 4095;
  const int width = options.displayMode != 0 ? screenState.displayWidth : screenState.screenWidth;
  // Clamped at 0 before the conversion, as a negative width would turn into a huge unsigned one. A
  // width of 1280 gives 512, and a unit of 16 gives 48 below.
  const auto lineWidth = static_cast<unsigned>(std::max(0, 2 * width / 5));
  const auto charWidth = static_cast<unsigned>(std::max(0, 3 * screenState.noticeTextUnit));
  screenState.noticeText = wrapText(text.substr(0, kNoticeChars), charWidth, lineWidth);
  if (screenState.noticeText.size() > kNoticeChars) screenState.noticeText.resize(kNoticeChars);
}

void clearStatValues() {
  // Clears the values in all five blocks, not just the current one; the names stay.
  for (auto& record : saveRecords.statistics) record.value = 0;
}

void requestDeferredAction(int index) {
  if (index < 0 || index >= static_cast<int>(saveRecords.deferredActions.size())) return;
  // Only an idle action moves to 1, so asking again does not set one that is already due (2) back
  // to requested.
  if (saveRecords.deferredActions[index] == 0) saveRecords.deferredActions[index] = 1;
}

int currentLevelNumber() { return currentLevel.levelNumber; }
bool isGameMode6to9() {
  // A range test, which relies on the four dated modes keeping consecutive numbers.
  return playMode.gameMode >= kGameModeDaily && playMode.gameMode <= kGameModeWeeklyHard;
}
bool isGameMode6to9or11() { return isGameMode6to9() || playMode.gameMode == kGameModeSeeded; }
// Takes in boss rush (10) as well, which the two tests above leave out.
bool isGameModeAbove5() { return playMode.gameMode > kGameModeCampaign; }

void rememberWeeklyDate() { playMode.previousWeeklyDate = playMode.weeklyDate; }

bool getServerTime(std::int64_t& out) {
  NetworkBase* network = platform ? platform->getNetwork() : nullptr;
  // Without a platform or network object, out is left untouched.
  return network && network->getServerTime(out);
}

std::tm gmtimeCopy(std::int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm out{};
  // The _r form fills the caller's own record instead of a static one that other calls share.
  gmtime_r(&t, &out);
  return out;
}

int formatText(char* buffer, std::size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The result can exceed what was stored: "hello" into 4 bytes leaves "hel" and returns 5, so a
  // result of size or more means the text was cut.
  const int n = std::vsnprintf(buffer, size, format, args);
  va_end(args);
  return n;
}

void zeroMemory(void* buffer, std::size_t length) {
  if (buffer && length) std::memset(buffer, 0, length);
}
