/*
 * Shows a banner with a boss's name, area and portrait that drops in from above, holds and slides
 * back up. show picks the texts and sets startTime, from which raise works out the height at any
 * moment, so no other state of the movement is kept. layout has to run before draw, and again when
 * the screen size changes, because it builds the rectangles and meshes for that size. The textures
 * are shared through bossBannerTextures and loaded by the first layout.
 */
#include "game/hud/boss_banner.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/text_helpers.h"
#include "game/core/text_tables.h"
#include "game/hud/hud_common.h"
#include "game/render/draw_state.h"
#include "game/render/render_helpers.h"
#include "game/render/text_font.h"
#include "game/render/ui_element.h"
#include "platform/win32/crt.h"

namespace {

struct StageTexts {
  int stage, boss, area;
  const char* portrait;  // null: none
};

// Text ids and portrait by stage. The stage is also the index into the portraits array, so a new
// row with a portrait needs a stage below that array's size.
constexpr StageTexts kStages[] = {
    {10, 366, 367, nullptr},
    {11, 368, 369, nullptr},
    {12, 300, 320, "img/UI/bp/zp.png"},
    {13, 301, 321, "img/UI/bp/echo.png"},
    {14, 302, 322, "img/UI/bp/hoot.png"},
    {15, 303, 323, "img/UI/bp/tempo.png"},
    {16, 304, 324, "img/UI/bp/absol.png"},
    {17, 305, 325, "img/UI/bp/legacy.png"},
};

constexpr std::size_t kTextLimit = 100;

// Copies each char to one UTF-16 unit, which is right for ASCII only.
std::u16string widenAscii(const char* text) {
  std::u16string out;
  for (const char* c = text; *c; ++c) out.push_back(static_cast<char16_t>(*c));
  return out;
}

}  // namespace

void BossBanner::show(int stageNumber) {
  const auto now = static_cast<float>(gameClocks.realClock);
  const float end = startTime + duration;
  const auto slide = static_cast<float>(slideTime);
  if (startTime < now && now < startTime + slide) {
    // sliding in: keep going
  } else if (end - slide < now && now < end) {
    // Mirrors the time left into time gone. With a slide of 400 and an end at 3000, a call at 2900
    // has 100 left, so startTime becomes 2800: the banner is then 100 into its way down, at the
    // same height.
    startTime = now - (end - now);  // turn back from the same height
  } else if (startTime + slide <= now && now <= end - slide) {
    startTime = now - slide;  // a whole duration more, in place
  } else {
    startTime = now;
  }
  stage = stageNumber;
  nameText.clear();
  subtitleText.clear();
  // Stage 0 still runs the movement, but with empty texts and no portrait.
  if (stageNumber == 0) return;
  const int n = currentLevel.levelNumber;
  if (n == 0 && currentLevel.themeNumber == 14) {
    nameText = textById(351);
    subtitleText = textById(352);
    return;
  }
  for (const StageTexts& s : kStages) {
    if (s.stage != stageNumber) continue;
    nameText = crt::wformat(u"%ls %d\n  %ls", textById(353).c_str(), n, textById(s.boss).c_str());
    // The limit counts the whole formatted name, with the level prefix and the line break.
    if (nameText.size() > kTextLimit) nameText.resize(kTextLimit);
    subtitleText = textById(s.area);
    return;
  }
  nameText = widenAscii("BOSSNAMEGUY THE UNIMPLEMENTED");
  subtitleText = widenAscii("MYSTERIOUS UNKNOWABLE FOE");
}

void BossBanner::layout(int width, int height) {
  screenWidth = width, screenHeight = height;
  // c is the banner's middle line and d the scale. At 1920 by 1080 they are 162 and 0.9, so the
  // name box starts at x 960 - 261 = 699 and y 80 (80.1 cut to a whole number) and is 356 wide and
  // 72 high.
  const double c = 0.15 * height, d = 0.9 * height / 1080;
  const double wh = width / 2;
  const auto whole = [](double v) { return static_cast<std::int32_t>(v); };
  nameRect = {static_cast<double>(whole(wh - 290 * d)), static_cast<double>(whole(c - 91 * d)),
              whole(396 * d), whole(81 * d)};
  subtitleRect = {static_cast<double>(whole(wh - 290 * d)), static_cast<double>(whole(c + 3 * d)),
                  whole(396 * d), whole(78 * d)};
  const auto f = [](double v) { return static_cast<float>(v); };
  frameMesh = screenQuad(f(wh - 268.5 * d), f(c - 125 * d), f(wh + 268.5 * d), f(c + 125 * d), 0, 0,
                         0.52734375f, 0.984375f);
  portraitMesh = screenQuad(f(wh + 170.5 * d - 92 * d), f(c - 125 * d), f(wh + 170.5 * d + 92 * d),
                            f(c + 125 * d), 0, 0, 0.71875f, 0.984375f);
  if (!bossBannerTextures.texturesLoaded) {
    // Set before the loads, so later layouts rebuild only the meshes, and a texture that failed to
    // load is not tried again until releaseTextures clears the flag.
    bossBannerTextures.texturesLoaded = true;
    loadTexture(bossBannerTextures.frameTexture, "img/UI/bp/Portrait.dds", nullptr, -1);
    for (const StageTexts& s : kStages)
      if (s.portrait)
        loadTexture(bossBannerTextures.portraits[static_cast<std::size_t>(s.stage)], s.portrait, nullptr, -1);
  }
}

// Gives 1 at both ends of the run and 0 while the banner holds. Time is measured from the nearer
// end, and the square makes the movement slow down as it settles: halfway through a slide the
// result is 0.25. It is meant for times within the run, and slideTime must not be 0.
double BossBanner::raise(double now) const {
  const double e = now - startTime < duration / 2 ? now - startTime : now - (startTime + duration);
  const double g = std::min(std::max(std::fabs(e) / slideTime, 0.0), 1.0);
  return (1 - g) * (1 - g);
}

void BossBanner::draw(double now) {
  const float saved = textEffects.uiOffsetY;
  const double h = raise(now);
  // At least 1, because the height is a divisor below.
  const float H = static_cast<float>(std::max(screenHeight, 1));
  textEffects.uiOffsetY = static_cast<float>(-0.5 * H * h);
  setHudMatrices(screenWidth, screenHeight);
  setFadeAlpha(0.92f * (1 - 2 * textEffects.uiOffsetY / H));
  drawHudQuad(frameMesh.get(), bossBannerTextures.frameTexture,
              "ERROR: pickup display draw 1 failed.  exiting :(");
  // The bounds are checked before the stage is used as an index, since show accepts any number.
  if (stage != 0 && stage != 10 && stage != 11 && stage > 0 &&
      stage < static_cast<int>(bossBannerTextures.portraits.size())) {
    const std::shared_ptr<Texture>& portrait = bossBannerTextures.portraits[static_cast<std::size_t>(stage)];
    if (portrait)
      drawHudQuad(portraitMesh.get(), portrait, "ERROR: pickup display draw 2 failed.  exiting :(");
  }
  resetFadeAlpha();
  FontSlot& fonts = fontSlots.activeFonts[0];
  const auto lines = [&](const std::u16string& text, const TextBox& rect, int align) {
    // A negative width would turn into a huge unsigned one, so it is held at 0.
    const std::u16string wrapped = wrapText(text, 16, static_cast<unsigned>(std::max(rect.width, 0)));
    drawWTextShadowed(wrapped, fonts.plain.get(), fonts.outlined.get(), rect, align,
                      textColour(255, 255, 255, 255), textColour(32, 32, 32, 255));
  };
  // Copies take the offset, so the stored boxes stay at their resting place and the shift does not
  // add up from frame to frame.
  TextBox name = nameRect, area = subtitleRect;
  name.y += textEffects.uiOffsetY, area.y += textEffects.uiOffsetY;
  lines(nameText, name, kTextCentre);
  lines(subtitleText, area, kTextCentre | kTextMiddle);
  // The offset is shared with other drawing, so the caller's value is put back.
  textEffects.uiOffsetY = saved;
}

// Clearing the flag lets the next layout load the textures again; until then draw has none to
// show.
void BossBannerTextures::releaseTextures() {
  frameTexture.reset();
  for (auto& p : portraits) p.reset();
  texturesLoaded = false;
}
