/*
 * Draws a prompt at a point in the world as textured quads plus an optional line of text. create
 * comes first: it builds the one quad mesh that glyphs and pictures share, each moved into place
 * by a World matrix, and the text element the setters change. draw picks a layout by type number
 * and resets its fade before the text. An adapter at the end puts the prompt behind the
 * ObjectPrompt interface.
 */
#include "game/hud/world_prompt.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/core/text_tables.h"
#include "game/hud/hud_common.h"
#include "game/objects/room_objects.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/render/text_font.h"
#include "game/render/ui_element.h"
#include "game/render/world_label.h"
#include "game/run/run_values.h"
#include "game/saves/unlock_save.h"
#include "platform/win32/crt.h"

namespace {
enum Picture { kTake = 0, kSalvage = 2, kReroll = 3, kLike = 4, kDislike = 5 };
enum Action { kAttack = 4, kPower1 = 6, kPower2 = 7, kPower3 = 8, kActivate = 10 };

Vertex corner(float x, float y, float u, float v) {
  Vertex out;
  out.x = x, out.y = y, out.nz = -1, out.u = u, out.v = v;
  return out;
}
}  // namespace

void WorldPrompt::create(float h, bool style1, const std::u16string* t, float x, float y) {
  // The quad is 2 by 2 with its bottom at h, so glyphs placed 2 apart sit edge to edge. v is 1 at
  // the bottom and 0 at the top.
  const Vertex v[4] = {corner(-1, h, 0, 1), corner(-1, h + 2, 0, 0), corner(1, h + 2, 1, 0),
                       corner(1, h, 1, 1)};
  quad = makeQuadMesh(v);
  deleteWideStringRecord(text);
  // Without t the quad is ready all the same, so draw still shows the glyphs.
  if (!t) return;
  // Set field by field: the text stands still, so it takes no jitter (and
  // no value of the seeded generator).
  text = std::make_unique<FloatingText>();
  FloatingText& f = *text;
  f.text = *t;
  f.x = x, f.y = y;
  f.red = f.green = f.blue = 255;
  f.fade = f.fontKind = style1 ? 1 : 2;
  f.startTime = gameClocks.gameClock;
  f.duration = 1000;
  f.endTime = f.startTime + f.duration;
  f.mayExpire = false;
  f.placed = false;
}

void WorldPrompt::setText(const std::string& s) {
  // The limit counts bytes before widening: 255 pass, 256 leave the old text in place.
  if (!text || s.size() >= 256) return;
  text->text = crt::widen(s);
}

void WorldPrompt::setBox(double x, double y, std::int32_t widthUnits) {
  if (text) text->setBox(x, y, widthUnits * 64, 256);
}

void WorldPrompt::setPosition(float x, float y) {
  if (text) text->x = x, text->y = y;
}

void WorldPrompt::draw(float fadeAlpha, std::int32_t type, std::int32_t player, std::int32_t variant,
                       std::int32_t limit, float x, float y) {
  // A caller fading the label in or out scales the whole prompt.
  const float alpha = fadeAlpha * worldLabelAlpha;
  setFadeAlpha(alpha);
  const bool checked = type == 0 || type == 6;
  auto put = [&](const std::shared_ptr<Texture>& texture, float X, float Y) {
    setSamplerTexture(0, texture);
    // Logged before the mesh is drawn, so a prompt without a quad is logged too. Both lists grow
    // together: entry i of one belongs to entry i of the other.
    if (worldPromptDraws.recordDraws) {
      worldPromptDraws.drawn.push_back({texture.get(), X, Y, drawState.colorMode == DrawState::kColorShift});
      worldPromptDraws.alphas.push_back(alpha);
    }
    const Matrix4 world = Matrix4::translation(X, Y, 0);
    setShaderMatrix("World", world.data());
    // drawMesh has to stand before checked, or the other types would not draw at all; only types 0
    // and 6 treat a failed draw as fatal.
    if (quad && !drawMesh(quad.get(), "") && checked) {
      logLine("ERROR: Health draw 1 failed.  exiting :(");
      fatalExit();
    }
  };
  auto glyph = [&](int action, float X, float Y) { put(actionGlyph(player, action, true), X, Y); };
  auto picture = [&](int index, float X) {
    put(uiTextures.promptPictures[static_cast<std::size_t>(index)], X, y + 1.5f);
  };
  const int rerolls = ::runValues.rerollCount;
  const bool free = type == 4 || type == 5;
  auto reroll = [&](float X, float textX) {
    if (rerolls <= 0) setColorShift(11);
    picture(kReroll, X);
    // Ends the shift before the glyph and the count, so only the picture is greyed.
    if (rerolls <= 0) resetColorShift();
    if (rerolls > 0 || free) glyph(kPower2, X, y);
    const std::u16string shown = free ? textByKeyCopy("helpfree") : crt::wformat(u"%d", rerolls);
    // Clamped before the cast, as a float beyond the byte's range has no defined conversion: 0.5
    // gives 127, 1.2 gives 255.
    const auto a =
        static_cast<std::uint8_t>(std::clamp(std::trunc(textEffects.textAlpha * 255), 0.0f, 255.0f));
    const std::uint32_t colour =
        rerolls != 0 || free ? textColour(255, 255, 255, a) : textColour(255, 0, 0, a);
    FontSlot& slot = fontSlots.activeFonts[0];
    drawWText(shown, slot.plain.get(), slot.outlined.get(), TextBox{textX, y + 1.67, 256, 256},
              kTextCentre | kTextMiddle, colour, textColour(32, 32, 32, 255), true);
  };
  switch (type) {
    case 0: glyph(kActivate, x, y); break;
    case 6:
      glyph(kActivate, x, y);
      if (currentLevel.levelNumber > 0 || menuFlags.hubMusic) {
        // Variant 4 starts the row one action earlier, at kAttack. The glyphs stand at x - 2, x
        // and x + 2, one quad height above kActivate.
        const int actions[3] = {variant == 4 ? kAttack : kPower1, variant == 4 ? kPower1 : kPower2,
                                variant == 4 ? kPower2 : kPower3};
        for (int i = 0; i < 3; ++i) glyph(actions[i], x - 2 + 2.0f * static_cast<float>(i), y + 2);
      }
      break;
    case 1:
    case 7:
      picture(type == 1 ? kTake : kLike, x - 1);
      glyph(kActivate, x - 1, y);
      picture(type == 1 ? kSalvage : kDislike, x + 1);
      glyph(kPower1, x + 1, y);
      break;
    case 2:
    case 4:
      picture(kTake, x - 1);
      glyph(kActivate, x - 1, y);
      reroll(x + 1, x - 0.5);
      break;
    case 3:
    case 5:
      picture(kTake, x - 2);
      glyph(kActivate, x - 2, y);
      picture(kSalvage, x);
      glyph(kPower1, x, y);
      reroll(x + 2, x + 0.5);
      break;
    // An unknown type draws no glyphs but still shows the text.
    default: break;
  }
  resetFadeAlpha();
  if (text) {
    // The text takes worldLabelAlpha without fadeAlpha; the global returns to 1 so that later
    // floating texts are not dimmed.
    floatingTextOpacity = worldLabelAlpha;
    text->draw(0, limit, 0);
    floatingTextOpacity = 1.0f;
  }
}

namespace {
// Owns its WorldPrompt by value and forwards the interface calls to it.
class HeldWorldPrompt : public ObjectPrompt {
 public:
  void draw(float fadeAlpha, std::int32_t type, std::int32_t player, std::int32_t variant, std::int32_t limit,
            float x, float y) override {
    prompt.draw(fadeAlpha, type, player, variant, limit, x, y);
  }
  void setBox(double x, double y, std::int32_t widthUnits) override { prompt.setBox(x, y, widthUnits); }
  void setPosition(float x, float y) override { prompt.setPosition(x, y); }
  WorldPrompt prompt;
};
}  // namespace

std::unique_ptr<ObjectPrompt> makeWorldObjectPrompt(float baseHeight, bool style1, const std::u16string* text,
                                                    float x, float y) {
  auto out = std::make_unique<HeldWorldPrompt>();
  out->prompt.create(baseHeight, style1, text, x, y);
  return out;
}
