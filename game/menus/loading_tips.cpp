// The loading screen's tips: one line of "data/tip.bin" per tip, one cell
// per language, "#" for a line break.
#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/core/text_helpers.h"
#include "game/menus/menu_container.h"
#include "game/render/draw_state.h"
#include "game/render/start_splash.h"
#include "game/render/text_font.h"
#include "platform/win32/crt.h"
#include "platform/win32/files.h"

namespace {
// Splits at any run of the separators; empty pieces vanish.
std::vector<std::u16string_view> pieces(std::u16string_view text, std::u16string_view separators) {
  // Each piece is a view into the caller's text, so it may be used only while that text lives.
  // Since a run of separators counts as one, a piece is never empty.
  std::vector<std::u16string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = text.find_first_not_of(separators, i);
    if (start == std::u16string_view::npos) break;
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::u16string_view::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    i = end;
  }
  return out;
}

constexpr std::size_t kWorkChars = 199, kShownChars = 249;
}  // namespace

// Each line gives exactly one tip whatever the language, so the number of tips does not depend on
// it. Cells are counted after empty ones vanish: in "a0||a2" language 1 gets "a2", not an empty
// tip.
std::vector<std::u16string> readTips(std::u16string_view text, int language) {
  std::vector<std::u16string_view> lines;
  // The first line ends at a line feed only; later lines at either end.
  const std::size_t firstEnd = text.find(u'\n');
  // Without a line feed the whole text is one line, and a carriage return in it stays in the tip.
  if (firstEnd == std::u16string_view::npos) {
    if (!text.empty()) lines.push_back(text);
  } else {
    if (firstEnd > 0) lines.push_back(text.substr(0, firstEnd));
    for (auto line : pieces(text.substr(firstEnd + 1), u"\r\n")) lines.push_back(line);
  }
  std::vector<std::u16string> tips;
  for (auto line : lines) {
    const auto cells = pieces(line, u"|");
    std::u16string tip;
    // The sign is tested before the cast. A language without a cell leaves the tip empty, but it
    // is still added below.
    if (language >= 0 && static_cast<std::size_t>(language) < cells.size()) {
      const auto parts = pieces(cells[static_cast<std::size_t>(language)], u"#");
      for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) tip += u'\n';
        tip += parts[i];
      }
    }
    tips.push_back(std::move(tip));
  }
  return tips;
}

void loadTips(int language) {
  loadingTips.tips.clear();
  std::vector<std::uint8_t> bytes;
  if (!win32::readFile(win32::resolvePath("data/tip.bin").string(), bytes)) {
    logLine("ERROR: td file read failed.  exiting :(");
    fatalExit();
  }
  // The tips that readTips returns own their characters, so the widened text and the bytes may go
  // at the end of this call.
  const std::u16string text =
      crt::widen(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  loadingTips.tips = readTips(text, language);
}

// The box spans 10% to 70% of the width and 10% to 30% of the height. At 1920 x 1080 the right
// edge is 1344 and x is 192, so the width is 1152.
void TipBox::layout(std::uint32_t w, std::uint32_t h) {
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  x = std::trunc(0.1f * W);
  y = std::trunc(0.1f * H);
  width = static_cast<std::int32_t>(std::trunc(0.7f * W) - x);
  height = static_cast<std::int32_t>(std::trunc(0.3f * H) - y);
  screenWidth = w;
  screenHeight = h;
}

void TipBox::pickTip(double) {
  const auto& tips = loadingTips.tips;
  if (tips.empty()) return;
  index = static_cast<std::uint32_t>(crt::rand()) % static_cast<std::uint32_t>(tips.size());
  // The second number is drawn only for several players. With four tips the last then comes up in
  // 1/3 + 2/3 * 1/4 = 1/2 of the picks instead of 1/4.
  if (menuFlags.multiPlayer && crt::rand() % 3 == 0) index = static_cast<std::uint32_t>(tips.size() - 1);
}

std::u16string TipBox::shownText() const {
  const auto& tips = loadingTips.tips;
  // The index outlives a reload of the tips, so it can lie past the end of a shorter list.
  if (tips.empty() || index >= tips.size()) return {};
  // The work buffer holds 199 characters and the wrapped text 249.
  std::u16string_view tip = tips[index];
  tip = tip.substr(0, std::min(tip.size(), kWorkChars));
  // Wrapped to the box it is drawn in, so that no line runs past it.
  std::u16string out = wrapText(tip, 22, static_cast<unsigned>(std::max(width, 0)));
  if (out.size() > kShownChars) out.resize(kShownChars);
  return out;
}

void TipBox::draw(double) const {
  if (loadingTips.tips.empty()) return;
  const FontSlot& slot = fontSlots.activeFonts[5];
  if (!slot.plain) return;
  drawWText(shownText(), slot.plain.get(), nullptr, TextBox{x, y, width, height}, 0,
            textColour(255, 255, 255), 0, false);
}

void installLoadingTips() {
  loadingScreen.tips.layout = [](int w, int h) {
    tipBox.layout(static_cast<std::uint32_t>(std::max(w, 0)), static_cast<std::uint32_t>(std::max(h, 0)));
  };
  loadingScreen.tips.restart = [](double now) { tipBox.pickTip(now); };
  // A screen size of 0 x 0 marks the box as not laid out, and the draw hook below then lays it out
  // from the loading screen's current size.
  loadingScreen.tips.clear = [] { tipBox.screenHeight = tipBox.screenWidth = 0; };
  loadingScreen.tips.draw = [](double time) {
    if (tipBox.screenWidth == 0 && tipBox.screenHeight == 0)
      tipBox.layout(static_cast<std::uint32_t>(std::max(loadingScreen.width, 0)),
                    static_cast<std::uint32_t>(std::max(loadingScreen.height, 0)));
    tipBox.draw(time);
  };
}
