/*
 * Runs a level's bonus challenge and draws the two notice boxes at the right of the screen. The
 * challenge is chosen first, then announced, which resets its state and writes the notice's text;
 * after that it ends through a breach, through showResult or inside the notice's own draw.
 * ChallengeNotice reads and writes the shared levelChallenge object, so its draw also decides
 * time-outs and switches the challenge off once the box has faded. CoopWaitNotice uses the same
 * box and fade curve but keeps its own times and flags.
 */
#include "game/hud/level_challenge.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/text_helpers.h"
#include "game/core/text_tables.h"
#include "game/hud/hud_common.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/text_font.h"
#include "game/render/ui_element.h"
#include "game/run/challenge_kinds.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "platform/win32/crt.h"

namespace {
constexpr const char* kFailure = "ERROR: pickup display draw 1 failed.  exiting :(";

// Values come off the back of the deck. Once it is empty the generator is asked directly, so a
// draw still gets a value after the 50 stored ones are used up.
int takeDeckValue() {
  auto& deck = levelChallenge.deck;
  if (deck.empty()) return crt::rand();
  const int r = deck.back();
  deck.pop_back();
  return r;
}

std::u16string cut(std::u16string s, std::size_t chars) {
  if (s.size() > chars) s.resize(chars);
  return s;
}

const std::u16string& key(const char* k) { return textByKey(k); }

float squared(double v) { return static_cast<float>(v * v); }

// A line as the notice draws it: cut to its buffer and wrapped once (width 0
// leaves it on one line with single spaces).
std::u16string wrapped(const std::u16string& line, int width) {
  // The cut to 199 characters comes before the wrapping, and a negative width is raised to 0
  // because the cast to unsigned would turn it into a huge one.
  return wrapText(std::u16string_view(line).substr(0, std::min<std::size_t>(line.size(), 199)), 1,
                  static_cast<unsigned>(std::max(width, 0)));
}

void drawLines(const NoticeBox& box, const std::u16string& line1, const std::u16string& line2,
               std::uint32_t colour, int wrapWidth) {
  FontSlot& slot = fontSlots.activeFonts[0];
  const std::uint32_t shadow = textColour(32, 32, 32, 255);
  drawWText(wrapped(line1, wrapWidth), slot.plain.get(), slot.outlined.get(), box.rect1, kTextCentre, colour,
            shadow, false);
  drawWText(wrapped(line2, wrapWidth), slot.plain.get(), slot.outlined.get(), box.rect2,
            kTextCentre | kTextMiddle, colour, shadow, false);
}
}  // namespace

// ---- LevelChallenge

void LevelChallenge::rollDeck() {
  deck.clear();
  while (deck.size() < 50) deck.push_back(crt::rand());
}

void LevelChallenge::choose(int k, int sub, int p) {
  kind = k, subKind = sub, param = p;
  breachTime = 0;
  breachPending = breachLocal = penaltyApplied = false;
  if (kind == kChallengeDrawn) {
    // The deck value modulo 5 picks the variant: 12 gives 2 and so kind 7, while 10 gives 0 and
    // takes a second value whose parity decides between kinds 1 and 2. The light variant falls
    // back to 0 below difficulty 3, which also costs that second value. subKind keeps the variant,
    // since the notice's draw looks at it later.
    subKind = takeDeckValue() % 5;
    if (subKind == kChallengeVariantLight && difficultyLevel() < 3) subKind = 0;
    switch (subKind) {
      case 0: kind = takeDeckValue() % 2 ? 1 : 2; break;
      case 1: kind = 2; break;
      case 2: kind = 7; break;
      case 3: kind = 1; break;
      // The parameter, 0 to 3, comes straight from the generator, so it uses up no deck value.
      default: kind = 1; param = crt::rand() % 4;
    }
  }
  // The level's map files read their challenge groups by the kind chosen.
  levelValues.levelChallengeKind = kind;
}

void LevelChallenge::announce() {
  startTime = gameClocks.gameClock;
  // Clearing failed here also undoes the mark that quit leaves behind; without that the new
  // challenge would start out lost.
  objectsNotified = failTextShown = ended = failed = penaltyApplied = false;
  jumpsLeft = shownJumps = 0;
  active = true;
  auto bonus = [](const char* what) { return crt::wformat(u"%ls: %ls!", key("scsbonus"), key(what)); };
  std::u16string l1, l2 = u"  ";
  switch (kind) {
    case 1:
      l1 = crt::wformat(u"%ls: ", key("scstimeleft"));
      // The second line starts empty because the notice's draw writes the remaining seconds into
      // it each frame while the clock runs.
      l2.clear();
      break;
    case 2:
      l1 = bonus("scsnodamage");
      l2.clear();
      break;
    case 3: l1 = bonus("scsnopowers"); break;
    case 4:
      l1 = bonus("scsdontattack");
      l2 = crt::wformat(u"(%ls)", key("scspowersareokay"));
      break;
    case 5: l1 = u"BONUS: DON'T DASH!"; break;
    case 6:
      l1 = u"BONUS: LIMIT JUMPS!";
      // shownJumps is still 0 here, so the first draw sees a difference and writes the count of 5.
      jumpsLeft = 5;
      break;
    case 7: l1 = bonus("scsflee"); break;
    default: l1 = u"CHALLENGE ERROR :("; break;
  }
  challengeNotice.line1 = cut(l1, 99);
  challengeNotice.line2 = cut(l2, 99);
}

// For the jump kind each call uses up a jump, and the loss comes when the count drops below 0:
// from 5, five calls return 1 and the sixth returns 2. For other kinds the first breach loses at
// once. A challenge that has already ended keeps its result and resultTime.
std::int32_t LevelChallenge::applyBreach(double t) {
  std::int32_t result = 0;
  if (kind == kChallengeJumps) {
    --jumpsLeft;
    result = 1;
  }
  if (!failed && !ended && (kind != kChallengeJumps || jumpsLeft < 0)) {
    failed = ended = true;
    resultTime = t;
    result = 2;
  }
  breachPending = false;
  return result;
}

bool LevelChallenge::showResult() {
  if (!failed) {
    const double now = gameClocks.gameClock;
    // The swift kind adds the seconds left of its 25: a finish 10000 ms after the start shows
    // 15.00.
    challengeNotice.line2 =
        kind == kChallengeSwift
            ? cut(crt::wformat(u"%ls! %02.2f", key("scssuccess"), 25 - std::fabs(startTime - now) / 1000),
                  255)
            : cut(crt::wformat(u"%ls!", key("scssuccess")), 255);
    // The fade-out is timed from resultTime. After a loss it is left alone, so the fade runs from
    // the moment of the loss and not from the end of the level.
    resultTime = now;
  }
  ended = true;
  return !failed;
}

void LevelChallenge::quit() {
  active = ended = breachPending = breachLocal = objectsNotified = false;
  // With failed set, a later showResult returns false and a late breach cannot count as a new
  // loss, while the cleared active flag keeps the notice from being drawn.
  failed = true;
  resultTime = breachTime = 0;
}

// ---- NoticeBox

void NoticeBox::layout(int w, int h) {
  screenWidth = w, screenHeight = h;
  // Sizes are given for a screen 1080 high and anchored to the right edge, and the box runs past
  // that edge. At 1920 by 1080 it spans x 1489.92 to 2104.32 and y 69.6 to 376.8, with the first
  // text line at x 1533, y 112.
  const double W = w, H = h, u = H / 1080;
  const float x0 = static_cast<float>(W - 430.08 * u), x1 = static_cast<float>(W + 184.32 * u);
  const float y0 = static_cast<float>(0.15 * H - 92.4 * u), y1 = static_cast<float>(0.15 * H + 214.8 * u);
  // The picture is mirrored and inset by a few texels.
  mesh = screenQuad(x0, y0, x1, y1, 0.990234375f, 1.0f / 22, 0.009765625f, 21.0f / 22);
  const double x = std::trunc(W - 386.88 * u);
  rect1 = {x, std::trunc(0.15 * H - 49.2 * u), static_cast<std::int32_t>(344.4 * u),
           static_cast<std::int32_t>(37.2 * u)};
  rect2 = {x, std::trunc(0.15 * H + 3.6 * u), static_cast<std::int32_t>(344.4 * u),
           static_cast<std::int32_t>(45.6 * u)};
  // The texture is requested once per box; later layouts for a new screen size rebuild just the
  // geometry.
  if (!textureRequested) {
    textureRequested = true;
    loadTexture(texture, "img/UI/item_pickup.dds", nullptr, -1);
  }
}

// The texture and its request flag stay, so the layout that follows need not load it again.
void NoticeBox::release() {
  mesh.reset();
  rect1 = rect2 = {};
}

// ---- ChallengeNotice

void ChallengeNotice::layout(int w, int h) {
  box.release();
  box.layout(w, h);
}

// The alpha is squared, so it rises slowly at first: with a step of 1000, 500 ms after the start
// gives 0.25. After the end it holds for two steps and falls over three more, so 3500 ms after the
// result it is 0.25 again.
float ChallengeNotice::boxAlpha(double now) {
  const double step = levelChallenge.step;
  if (!levelChallenge.ended) return squared(std::min(std::fabs(now - levelChallenge.startTime) / step, 1.0));
  return squared(1 - std::clamp((now - (levelChallenge.resultTime + 2 * step)) / (3 * step), 0.0, 1.0));
}

bool ChallengeNotice::drawIfVisible() {
  const double now = gameClocks.gameClock;
  // Five steps is where boxAlpha reaches 0, so the notice is switched off just when it has become
  // invisible.
  if (levelChallenge.ended && now > levelChallenge.resultTime + 5 * levelChallenge.step) {
    levelChallenge.active = false;
    return false;
  }
  if (!levelChallenge.active) return false;
  const float o = hudOpacityFactor();
  setFadeAlpha(o);
  const float a = boxAlpha(now);
  setHudMatrices(box.screenWidth, box.screenHeight, false);
  const float textA = a * o;
  setFadeAlpha(levelChallenge.subKind == kChallengeVariantLoadout ? a / 2 : a);
  drawHudQuad(box.mesh.get(), box.texture, kFailure);
  setFadeAlpha(o);
  bool ranOut = false;
  // The time-out is found here and nowhere else in the class, so the clock can be lost only in a
  // frame that draws the notice. Exactly 0 seconds left still counts as running.
  if (levelChallenge.kind == kChallengeSwift && !levelChallenge.failed && !levelChallenge.ended) {
    const float left = static_cast<float>(25 - std::fabs(levelChallenge.startTime - now) / 1000);
    if (left < 0) {
      levelChallenge.failed = levelChallenge.ended = true;
      levelChallenge.resultTime = now;
      ranOut = true;
    } else {
      line2 = cut(crt::wformat(u"%02.2f", left), 127);
    }
  }
  if (levelChallenge.kind == kChallengeJumps && !levelChallenge.failed && !levelChallenge.ended &&
      levelChallenge.jumpsLeft != levelChallenge.shownJumps) {
    if (levelChallenge.jumpsLeft < 0) {
      levelChallenge.failed = levelChallenge.ended = true;
      levelChallenge.resultTime = now;
    } else {
      line2 = crt::wformat(u"%d JUMPS LEFT", levelChallenge.jumpsLeft);
    }
    levelChallenge.shownJumps = levelChallenge.jumpsLeft;
  }
  // Runs once per loss, whichever path caused it, and replaces the count or time in the second
  // line.
  if (levelChallenge.failed && !levelChallenge.failTextShown) {
    line2 = cut(key("scsfailed"), 256);
    levelChallenge.failTextShown = levelChallenge.ended = true;
  }
  const auto alpha = static_cast<std::uint8_t>(std::clamp(textA * 255, 0.0f, 255.0f));
  // A lost challenge has ended set as well, so failed must be tested first or the loss would show
  // in green.
  const std::uint32_t colour = levelChallenge.failed  ? textColour(255, 50, 50, alpha)
                               : levelChallenge.ended ? textColour(50, 255, 50, alpha)
                                                      : textColour(255, 255, 255, alpha);
  drawLines(box, line1, line2, colour, 0);
  resetFadeAlpha();
  return ranOut;
}

// ---- CoopWaitNotice

void CoopWaitNotice::show(double time) {
  ended = false;
  active = true;
  showTime = time;
  static constexpr const char* kLines[4][2] = {{"ogshostwaiting", "ogshostwaitingb"},
                                               {"ogsjoinwaiting", "ogsjoinwaitingb"},
                                               {"ogshostwaiting", "gvsplayerjoining"},
                                               {"ogsjoinwaiting", "gvsplayerjoining"}};
  // The kind must be set before this call. Kinds 1 to 4 pick a row, 3 giving row 2; another value
  // blanks both lines but leaves the notice active, so the empty box is still drawn.
  if (kind < 1 || kind > 4) {
    line1.clear(), line2.clear();
    return;
  }
  line1 = cut(key(kLines[kind - 1][0]), 99);
  line2 = cut(key(kLines[kind - 1][1]), 99);
}

void CoopWaitNotice::layout(int w, int h) { box.layout(w, h); }

// The same curve as ChallengeNotice::boxAlpha, on this notice's own times. endTime matters only
// once ended is set.
float CoopWaitNotice::boxAlpha(double now) const {
  if (!ended) return squared(std::min(std::fabs(now - showTime) / step, 1.0));
  return squared(1 - std::clamp((now - (endTime + 2 * step)) / (3 * step), 0.0, 1.0));
}

bool CoopWaitNotice::drawIfVisible() {
  const double now = gameClocks.gameClock;
  if (ended && now > endTime + 5 * step) {
    active = false;
    return false;
  }
  if (!active) return false;
  const float a = boxAlpha(now);
  setHudMatrices(box.screenWidth, box.screenHeight, false);
  setFadeAlpha(a);
  drawHudQuad(box.mesh.get(), box.texture, kFailure);
  resetFadeAlpha();
  const auto alpha = static_cast<std::uint8_t>(std::clamp(std::trunc(a * 255), 0.0f, 255.0f));
  drawLines(box, line1, line2, ended ? textColour(50, 255, 50, alpha) : textColour(255, 255, 255, alpha),
            wrapWidth);
  return false;
}
