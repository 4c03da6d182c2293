/*
 * Creates, merges, draws and expires short texts in the world, and builds the health bar quad of a
 * unit. The world functions pass a text to the shared list in worldLists unless damage numbers are
 * hidden; the list either adds its amount to a matching entry or makes a new one. Timing runs on
 * the game clock: drawing derives opacity and height from it, and removeExpired drops entries past
 * their end.
 */
#include "game/world/floating_text.h"

#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/run_globals.h"
#include "game/core/text_tables.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/text_font.h"
#include "game/render/texture_loader.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
struct Rgb {
  std::int16_t r, g, b;
};
constexpr Rgb kColours[8] = {{255, 255, 255}, {255, 92, 92},   {111, 212, 255}, {111, 255, 121},
                             {246, 255, 112}, {246, 255, 112}, {180, 180, 180}, {220, 114, 255}};
std::shared_ptr<Texture> barGreen, barRed, barYellow;
}  // namespace

FloatingText::FloatingText(float px, float py, float length, std::u16string t, unsigned colourKind, int style)
    : text(std::move(t)), fade(style), y(py) {
  // rand() % 51 gives 0 to 50, so the offset runs from -0.5 to 0.5 in steps of 0.02; a draw of 10
  // gives -0.3.
  x = style == 0 ? px : px + static_cast<float>(crt::rand() % 51) / 50.0f - 0.5f;
  startTime = gameClocks.gameClock;
  duration = style == 1 ? 2.0 * length : length;
  endTime = startTime + duration;
  // A colour kind of 8 or more leaves the channels at 0, which is black.
  if (colourKind < 8)
    red = kColours[colourKind].r, green = kColours[colourKind].g, blue = kColours[colourKind].b;
}

void FloatingText::setBox(double bx, double by, std::int32_t w, std::int32_t h) {
  boxX = bx, boxY = by, boxWidth = w, boxHeight = h;
  placed = true;
}

float FloatingText::fadeAt(double now) const {
  if (fade == 0 || !mayExpire) return 1;
  const auto f = static_cast<float>(std::fabs(now - endTime) / (endTime - startTime));
  return f * f;
}

void FloatingText::draw(int, int limit, double now) const {
  const std::size_t slot = fontKind == 3 ? 5 : fontKind == 4 ? 7 : fontKind == 1 ? 0 : 6;
  const float f = fadeAt(now);
  std::u16string shown = text.substr(0, limit < 0 ? std::u16string::npos : static_cast<std::size_t>(limit));
  TextBox box;
  if (placed) {
    box = {boxX, boxY, boxWidth, boxHeight};
  } else {
    // As f falls from 1 to 0 the box climbs one unit, from y - 4.5 to y - 3.5.
    box = {x - 15.0, y - 0.5 + (1 - f) - 4, 1920, 512};
  }
  const auto alpha = static_cast<std::uint8_t>(static_cast<int>(f * 255 * floatingTextOpacity) & 0xFF);
  const std::uint32_t colour =
      textColour(static_cast<std::uint8_t>(red & 0xFF), static_cast<std::uint8_t>(green & 0xFF),
                 static_cast<std::uint8_t>(blue & 0xFF), alpha);
  const std::uint32_t second = textColour(32, 32, 32);
  FontSlot& fonts = fontSlots.activeFonts[slot];
  drawWText(shown, fonts.plain.get(), fonts.outlined.get(), box, 6, colour, second, true);
}

std::unique_ptr<Mesh>& createUnitHealthBar(std::unique_ptr<Mesh>& holder, float y, float hp, bool boss) {
  // This is half the width, as the quad runs from -w to w: 10 hp gives a bar 2 wide for a normal
  // unit and 0.4 for a boss.
  const float w = boss ? 0.02f * hp : 0.1f * hp;
  const float t = boss ? 1.0f : 0.5f;
  Vertex v[4];
  const float pos[4][4] = {{-w, y, 0, 1}, {-w, y + t, 0, 0}, {w, y + t, 1, 0}, {w, y, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    v[i].x = pos[i][0], v[i].y = pos[i][1], v[i].z = 0;
    v[i].nx = 0, v[i].ny = 0, v[i].nz = -1;
    v[i].u = pos[i][2], v[i].v = pos[i][3];
  }
  holder = makeQuadMesh(v);
  if (!healthBarTexturesLoaded) {
    loadTexture(barGreen, "img/UI/green.dds");
    loadTexture(barRed, "img/UI/red.dds");
    loadTexture(barYellow, "img/UI/yellow.dds");
    healthBarTexturesLoaded = true;
  }
  return holder;
}

void addWorldFloatingText(const std::u16string& text, float x, float y, double duration) {
  addWorldFloatingText(x, y, text, 0, false, 0, 0, 0, 0, duration);
}

void addWorldFloatingText(float x, float y, const std::u16string& text, unsigned colourKind, bool mergeable,
                          std::int32_t amount, std::int32_t sourceKey, std::int32_t sourceSubKey,
                          std::int32_t textKind, double duration) {
  if (hideDamageNumbersOption()) return;
  worldLists.worldTexts.add(x, y, text, colourKind, mergeable, amount, sourceKey, sourceSubKey, textKind,
                            duration);
}

// A plus sign is added only to positive health and energy totals; a negative total gets its minus
// from %d.
std::u16string FloatingTextList::mergedText(std::int32_t total, std::int32_t textKind) {
  std::u16string out;
  if (textKind == kTextKindMoney) out = u"$";
  if ((textKind == kTextKindHealth || textKind == kTextKindEnergy) && total > 0) out += u"+";
  out += crt::wformat(u"%d", total);
  if (textKind == kTextKindHealth) out += u" " + textByKey("pmhp");
  if (textKind == kTextKindEnergy) out += u" " + textByKey("pmnrg");
  return out;
}

void FloatingTextList::add(float x, float y, const std::u16string& text, unsigned colourKind, bool mergeable,
                           std::int32_t amount, std::int32_t sourceKey, std::int32_t sourceSubKey,
                           std::int32_t textKind, double duration) {
  const double now = gameClocks.gameClock;
  if (mergeable) {
    for (Entry& e : entries) {
      if (!e.mergeable || e.sourceKey != sourceKey || e.sourceSubKey != sourceSubKey ||
          e.textKind != textKind)
        continue;
      e.total += amount;
      if (e.text) {
        FloatingText& t = *e.text;
        // A merge moves start and end forward together, by at most 500 ms and never past now, so
        // the text looks fresher but its lifetime keeps its length. With start 1000 and end 2000,
        // a merge at 1200 gives 1200 and 2200, one at 1800 gives 1500 and 2500.
        const double start = std::min(t.startTime + 500, now);
        t.endTime += start - t.startTime;
        t.startTime = start;
        // The string is rebuilt from the total, so the caller's text and colour count only for the
        // first amount.
        t.text = mergedText(e.total, textKind);
        t.x = x, t.y = y;
      }
      return;
    }
  }
  entries.push_back({std::make_unique<FloatingText>(x, y, static_cast<float>(duration), text, colourKind, 2),
                     sourceKey, sourceSubKey, mergeable, amount, textKind});
}

void FloatingTextList::draw() const {
  for (const Entry& e : entries)
    if (e.text) e.text->draw(0, 500, gameClocks.gameClock);
}

void FloatingTextList::removeExpired() {
  const double now = gameClocks.gameClock;
  std::erase_if(entries, [now](const Entry& e) { return e.text && e.text->isExpired(now); });
}
