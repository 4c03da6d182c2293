/*
 * Builds the players' HUD as a flat list of elements, keeps it in step with their stats and draws
 * it, along with the controls preview and the boss bar. Setup turns each player's stats into
 * panels, pips, slots and glyphs, and remembers the maxima it used. A frame first rebuilds if
 * asked to, then compares the stats with the remembered values, and last walks the list to pick
 * icons and hide what does not apply. Elements belong to a player through ownerId, which holds the
 * unit number. Laying out only appends, so the list has to be cleared before a new setup.
 */
#include "game/world/player_hud.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/hud/hud_common.h"
#include "game/hud/hud_services.h"
#include "game/render/draw_state.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/render/ui_element.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
// One set shared by all HUD objects. The two-entry arrays are indexed by whether the HUD character
// is 1, so their order has to match the file names in loadTextures.
struct HudTextures {
  std::shared_ptr<Texture> healthLit, healthLit2, healthUnlit, energyLit, energyLit2, energyUnlit, armourUnit,
      armourLit, mainPanel[2], powersPanel[2], barBackground[2], endCap[2], check, redX;
  bool loaded = false;
};
HudTextures hudTextures;

// Stats are kept in thousandths and shown as whole units, cut toward zero: 2999 gives 2.
int units(std::int64_t thousandths) { return static_cast<int>(thousandths / 1000); }

// A list too short for the slot reads as 0 instead of running past its end.
int entry(const std::vector<int>& list, std::size_t j) { return j < list.size() ? list[j] : 0; }

}  // namespace

// Tells which pickup a power slot shows. drawPlayer passes the character as c and the power select
// mode as M; a negative result hides the element, while 0 or more goes to its draw as the icon.
int PlayerHud::slotPickup(int kind, int c, int M, const std::array<std::int32_t, 12>& P,
                          const std::vector<int>& S) {
  // A glyph's kind is 4 above its slot's, so glyph 35 gets the answer of slot 31 and is hidden
  // together with it.
  const int slotKind = kind >= kHudPowerGlyphFirst ? kind - 4 : kind;
  switch (slotKind) {
    case 30:
      // Character 4 ignores the mode: slots 30 and 31 show its list entries 1 and 2, and slot 32
      // shows the first power.
      if (c == 4) return entry(S, 1);
      if (M == 0 || M == 2) return P[0];
      if (M == 1) {
        // Mode 1 shows the highest filled entry among the first nine: with values just at 0 and 3,
        // entry 3 wins.
        for (int j = 8; j >= 0; --j)
          if (P[static_cast<std::size_t>(j)] != 0) return P[static_cast<std::size_t>(j)];
        return 0;
      }
      return -1;
    case 31:
      if (c == 4) return entry(S, 2);
      // In mode 0 character 1 has its slots three entries apart, 0, 3 and 6, where the others use
      // 0, 1 and 2.
      if (M == 0) return c == 1 ? P[3] : P[1];
      if (M == 1) return P[0];
      return -1;
    case 32:
      if (c == 4) return P[0];
      if (M == 0) return c == 1 ? P[6] : P[2];
      if (M == 1) return c == 1 ? P[3] : P[1];
      return -1;
    case 33:
      if (M == 0) return c == 5 ? P[3] : 0;
      return -1;
    default: return 0;
  }
}

int PlayerHud::pipColourShift(std::int64_t health, std::int64_t maxHealth) {
  int h = std::max(units(health), 0);
  // A sliver of health counts as one unit, so a living player is not treated like one at zero.
  // With a maximum of 3000 and 500 left this gives shift 4, where zero would give 3.
  if (h == 0 && health > 0) h = 1;
  // Dividing thousandths by 4000 gives a quarter of the maximum in whole units. For a maximum of
  // 8000, health of 2000 gives 3, 4000 gives 4 and 5000 gives no shift.
  if (h <= maxHealth / 4000) return 3;
  if (h <= maxHealth / 2000) return 4;
  return 0;
}

void resetPlayerHud() {
  // Clearing comes first because setup appends; without it the old elements would be drawn under
  // the new ones.
  worldLists.hud.clear();
  worldLists.hud.setup(screenState.screenWidth, screenState.screenHeight, players);
}

void PlayerHud::loadTextures() {
  HudTextures& t = hudTextures;
  if (t.loaded) return;
  // Set before the loads, so they are requested once, whatever comes of them, until
  // releaseTextures resets the set.
  t.loaded = true;
  const std::string d = "img/UI/player_b/";
  loadTexture(t.healthLit, d + "hud_health_lit.png", nullptr, -1);
  loadTexture(t.healthLit2, d + "hud_health_lit.png", nullptr, -1);
  loadTexture(t.healthUnlit, d + "hud_health_unlit.png", nullptr, -1);
  loadTexture(t.energyLit, d + "hud_energy_lit.png", nullptr, -1);
  loadTexture(t.energyLit2, d + "hud_energy_lit.png", nullptr, -1);
  loadTexture(t.energyUnlit, d + "hud_energy_unlit.png", nullptr, -1);
  loadTexture(t.armourUnit, d + "hud_unit_armor_lit.png", nullptr, -1);
  loadTexture(t.armourLit, d + "hud_armor_lit.png", nullptr, -1);
  const char* names[2] = {"zidi", "ace"};
  for (int i = 0; i < 2; ++i) {
    const std::string n = names[i];
    loadTexture(t.mainPanel[i], d + "hud_" + n + "_main.png", nullptr, -1);
    loadTexture(t.powersPanel[i], d + "hud_" + n + "_powers.png", nullptr, -1);
    loadTexture(t.endCap[i], d + "hud_" + n + "_right_endcap.png", nullptr, -1);
  }
  loadTexture(t.barBackground[0], d + "hud_stretch_bg.png", nullptr, -1);
  loadTexture(t.barBackground[1], d + "hud_stretch_bg_ace.png", nullptr, -1);
  loadTexture(t.check, "img/Icons/multiplayer/check.dds", nullptr, -1);
  loadTexture(t.redX, "img/Icons/multiplayer/redX.dds", nullptr, -1);
}

// Assigning a fresh set also clears the loaded flag, so the next setup requests the textures
// again.
void PlayerHud::releaseTextures() { hudTextures = {}; }

// Lays out the first two players, or for the preview a single one. It does not empty the list
// itself.
void PlayerHud::setup(int w, int h, ListView<sPlayer> players, bool preview, int previewUnit) {
  screenWidth = w, screenHeight = h;
  loadTextures();
  if (!preview) {
    if (!players.empty() && players[0]) layoutPlayer(*players[0], 0, true);
    if (players.size() >= 2 && players[1]) layoutPlayer(*players[1], 1, false);
  } else {
    // The last digit picks the player, and anything above 1 falls back to the first: 11 gives
    // player 1, 12 gives player 0.
    std::size_t i = static_cast<unsigned>(previewUnit) % 10;
    if (i > 1) i = 0;
    if (i < players.size() && players[i]) layoutPlayer(*players[i], 2, i == 0);
  }
  built = true;
}

// Appends one player's elements. Position 0 is the top left, 1 the row below it and 2 the preview,
// which is inset by a share of the screen and ignores the HUD scale option.
void PlayerHud::layoutPlayer(const sPlayer& p, int position, bool first) {
  const HudTextures& t = hudTextures;
  const int pi = first ? 0 : 1;
  const float W = static_cast<float>(screenWidth), H = static_cast<float>(screenHeight);
  const float k = H / 1080, scale = hudScaleOption();
  const float s = position == 2 ? k : k * scale;
  const float ox = position == 2 ? 0.09f * W : 0, oy = position == 2 ? 0.06f * H : 0;
  // The second player sits a fifth of the screen lower, 216 pixels at 1080 high, and the distance
  // grows with the HUD scale to leave room for the larger first row.
  const float dy = position == 1 ? 0.2f * H + (scale - 1) * 55 * s : 0;
  const float Y0 = oy + dy + 50 * k, Ys = dy + 140 * k + 7 * s, Yg = Ys + 26 * s;
  // A grabKind other than 6 takes the character's place when choosing panels and slots; 6 leaves
  // the player's own character.
  const int hudCharacter = p.grabKind != 6 ? p.grabKind : p.character;
  const int ace = hudCharacter == 1 ? 1 : 0;
  const int maxHealth = units(p.maxHp), health = units(p.hp), maxEnergy = units(p.maxEnergy),
            energy = units(p.energy), armour = units(p.shield);
  // The bar is as long as its longer row at 24 scaled pixels a pip: health 6 with armour 2 against
  // energy 5 gives 8 pips, so 192 times the scale.
  const float L = 24 * s *
                  static_cast<float>(
                      std::max(static_cast<unsigned>(maxEnergy), static_cast<unsigned>(maxHealth + armour)));
  const int owner = p.unitNumber;
  // update compares against these three values, so they must be cut to whole units the same way
  // there. Armour is the current shield and not a maximum, so a change of a whole unit leads to a
  // rebuild.
  shownMaxHp[static_cast<std::size_t>(pi)] = maxHealth;
  shownMaxEnergy[static_cast<std::size_t>(pi)] = maxEnergy;
  shownArmour[static_cast<std::size_t>(pi)] = armour;

  auto padded = [&](int kind, float x, float y, float w, float h, const std::shared_ptr<Texture>& tex) {
    elements.push_back(std::make_unique<PaddedUIElement>(1, kind, 0, owner, 0, static_cast<std::uint32_t>(w),
                                                         static_cast<std::uint32_t>(h), 0, x, y, w, h, tex,
                                                         tex, tex));
  };
  auto element = [&](int mode, int kind, int index, float x, float y, float w, float h,
                     std::shared_ptr<Texture> t0, std::shared_ptr<Texture> t1, std::shared_ptr<Texture> t2) {
    elements.push_back(std::make_unique<UIElement>(mode, kind, index, owner, false, 1, x, y, w, h,
                                                   std::move(t0), std::move(t1), std::move(t2)));
  };

  // drawPlayer walks the list in order, so the panels have to be added before the pips and icons
  // that lie on them.
  padded(12, ox, Y0, 201 * s, 78 * s, t.mainPanel[ace]);
  if (position < 2) padded(5, 0, dy + 140 * k, 243 * s, 55 * s, t.powersPanel[ace]);
  padded(12, ox + 198 * s, Y0 + 13.5f * s, L + 6 - s, 60 * s, t.barBackground[ace]);
  padded(12, ox + L + 179 * s, Y0 + 1.5f * s, 53 * s, 77 * s, t.endCap[ace]);
  auto healthX = [&](int i) { return ox + 186 * s + 24 * s * static_cast<float>(i); };
  auto energyX = [&](int i) { return ox + 175 * s + 24 * s * static_cast<float>(i); };
  int pips = maxHealth;
  if (position == 2) {
    // The preview shows spent pips as plain panels and makes real pips just for what is left:
    // health 3 of 5 gives unlit panels at 3 and 4 and pips at 0 to 2.
    for (int i = std::max(health, 0); i < maxHealth; ++i)
      padded(12, healthX(i), Y0 + 17.5f * s, 33 * s, 27 * s, t.healthUnlit);
    pips = std::min(health, maxHealth);
  }
  for (int i = 0; i < pips; ++i)
    element(4, 0, i, healthX(i), Y0 + 18 * s, 33 * s, 27 * s, t.healthLit, t.healthLit2, t.healthUnlit);
  // Armour continues the health row, starting right after the last health pip.
  for (int i = 0; i < armour; ++i)
    element(4, 2, i, healthX(maxHealth + i), Y0 + 18 * s, 33 * s, 27 * s, t.armourUnit, t.armourLit, nullptr);
  pips = maxEnergy;
  if (position == 2) {
    for (int i = std::max(energy, 0); i < maxEnergy; ++i)
      padded(12, energyX(i), Y0 + 52.5f * s, 27 * s, 13 * s, t.energyUnlit);
    pips = std::min(energy, maxEnergy);
  }
  for (int i = 0; i < pips; ++i)
    element(4, 1, i, energyX(i), Y0 + 52 * s, 27 * s, 13 * s, t.energyLit, t.energyLit2, t.energyUnlit);
  // The preview ends here, without slots, glyphs, name or ready mark.
  if (position == 2) return;

  // The slots carry no textures of their own, since drawPlayer hands over the icon on each draw.
  // They stand 56 scaled pixels apart.
  element(1, 32, 0, 175 * s, Ys, 32 * s, 32 * s, nullptr, nullptr, nullptr);
  element(1, 31, 0, 119 * s, Ys, 32 * s, 32 * s, nullptr, nullptr, nullptr);
  element(1, 30, 0, 63 * s, Ys, 32 * s, 32 * s, nullptr, nullptr, nullptr);
  if (hudCharacter == 5) element(1, 33, 0, 231 * s, Ys, 32 * s, 32 * s, nullptr, nullptr, nullptr);
  element(1, 29, 0, 86 * s, dy + 50 * k + 11 * s, 48 * s, 48 * s, nullptr, nullptr, nullptr);

  const int device = inputDeviceOption(pi) != 0 ? 1 : 0;
  inputDevice[static_cast<std::size_t>(pi)] = device;
  auto glyph = [&](int kind, int action, float x, float y, float size) {
    const bool question = action == 6 || action == 7 || action == 8 || action == 15;
    std::shared_ptr<Texture> g = actionGlyph(pi, action, device, question);
    element(1, kind, 0, x, y, size, size, g, g, nullptr);
  };
  // Mode 0 has a glyph under each slot, while modes 1 and 2 have a single one. A 40 wide glyph
  // starts 4 to the left of its 32 wide slot, which centres it: 171 against 175.
  const int M = powerSelectMode(pi);
  if (M == 0) {
    if (hudCharacter == 5) glyph(37, 15, 227 * s, Yg, 40 * s);
    if (hudCharacter == 1) {
      // Character 1 gets two small glyphs side by side under slots 32 and 31. Their centres at
      // 181.4 and 200.6 lie evenly around 191, the middle of slot 32.
      glyph(12, 1, 169.4f * s, Ys + 34 * s, 24 * s);
      glyph(12, 0, 113.4f * s, Ys + 34 * s, 24 * s);
      glyph(12, 6, 188.6f * s, Ys + 34 * s, 24 * s);
      glyph(12, 6, 132.6f * s, Ys + 34 * s, 24 * s);
      glyph(34, 6, 59 * s, Yg, 40 * s);
    } else {
      glyph(36, 8, 171 * s, Yg, 40 * s);
      glyph(35, 7, 115 * s, Yg, 40 * s);
      glyph(34, 6, 59 * s, Yg, 40 * s);
    }
  } else if (M == 1) {
    glyph(34, 6, (hudCharacter == 4 ? 171 : 115) * s, Yg, 40 * s);
  } else if (M == 2) {
    glyph(34, 6, (hudCharacter == 4 ? 171 : 59) * s, Yg, 40 * s);
  }

  auto name = std::make_unique<UITextElement>(p.coopName, 10 * s, dy + 140 * k - 25 * s, 2430 * s, 55 * s);
  // The owner is set by hand here, as this constructor is not given one; drawPlayer skips elements
  // whose owner matches no player.
  name->ownerId = owner;
  elements.push_back(std::move(name));
  // The lobby's ready mark, until the run's first level clears it.
  const std::shared_ptr<Texture>& mark = p.ready ? t.check : t.redX;
  // The mark's texture is fixed at layout time and update does not compare the ready flag, so a
  // change shows after the next rebuild.
  element(4, 52, 0, 243 * s, Ys, 32 * s, 32 * s, mark, mark, nullptr);
}

void PlayerHud::clear() {
  elements.clear();
  shownMaxHp.fill(0);
  shownMaxEnergy.fill(0);
  shownHp.fill(0);
  shownArmour.fill(0);
  // Energy starts at -1 so that even a player with 0 energy differs from it, and the first update
  // sets the energy pips. The boss bar is not touched by a clear.
  shownEnergy.fill(-1);
  rebuildRequested = false;
  built = false;
}

void PlayerHud::update(ListView<sPlayer> players) {
  bool healthChanged = false, energyChanged = false, rebuild = false;
  // Only the players that have a HUD are compared: a third one would ask for
  // a rebuild every frame.
  const std::size_t n = std::min<std::size_t>(players.size(), 2);
  for (std::size_t j = 0; j < n && !rebuild; ++j) {
    const sPlayer* p = players[j];
    if (!p) continue;
    // A changed maximum or shield alters the number of pips, which relighting cannot express, so
    // the whole list is rebuilt.
    if (units(p->maxHp) != shownMaxHp[j] || units(p->maxEnergy) != shownMaxEnergy[j] ||
        units(p->shield) != shownArmour[j]) {
      rebuild = true;
      break;
    }
    if (units(p->hp) != shownHp[j]) healthChanged = true;
    if (units(p->energy) != shownEnergy[j]) energyChanged = true;
  }
  if (rebuild) {
    // The clear also forgets the shown health and energy, so later calls set the looks of the new
    // pips. The rebuild keeps the stored screen size.
    clear();
    setup(screenWidth, screenHeight, players, false, 0);
    return;
  }
  if (!healthChanged && !energyChanged) return;
  // One kind is handled per call, health first. A change of energy in the same frame is not lost:
  // shownEnergy keeps its old value, so the next call still sees the difference.
  const int kind = healthChanged ? kHudHealthPip : kHudEnergyPip;
  for (std::size_t j = 0; j < n; ++j) {
    const sPlayer* p = players[j];
    if (!p) continue;
    const int v = units(kind == kHudHealthPip ? p->hp : p->energy);
    for (UIElement* e : elements) {
      if (e->kind != kind || e->ownerId != p->unitNumber) continue;
      // Lit is the normal look; from dimmed the element's own rule makes it
      // the selected look, which the next change then moves to normal.
      const bool unlit = v < 0 || e->index >= v;
      const int look = unlit ? UIElement::kLookDimmed : UIElement::kLookNormal;
      // Pips that already have the right look are left alone, so their state change does not start
      // over.
      if (e->state == look) continue;
      e->setState(gameClocks.gameClock, look);
    }
    (kind == kHudHealthPip ? shownHp : shownEnergy)[j] = v;
  }
}

// Draws the elements of the first two players, taking them by owner from the one shared list. The
// colour shift is set per element and reset after it, so a low-health tint does not spill over to
// the next one.
void PlayerHud::drawPlayer(int w, int h, ListView<sPlayer> players, int, int coopMode, double now) {
  setHudMatrices(w, h);
  setFadeAlpha(hudOpacityFactor());
  draws = 0;
  drawnElements.clear();
  const std::size_t n = std::min<std::size_t>(players.size(), 2);
  for (std::size_t i = 0; i < n; ++i) {
    const sPlayer* p = players[i];
    if (!p) continue;
    ++draws;
    const int shift = pipColourShift(p->hp, p->maxHp);
    const int c = p->character, M = powerSelectMode(static_cast<int>(i));
    const bool local = p->isLocal();
    for (UIElement* e : elements) {
      if (e->ownerId != p->unitNumber) continue;
      if (e->kind == kHudHealthPip) {
        if (shift) setColorShift(shift);
      } else if (e->kind == kHudEnergyPip && c == 1) {
        setColorShift(6);
      }
      int icon = 0;
      bool drawn = true;
      const int k = e->kind;
      if (k == kHudItemSlot) {
        icon = p->slotItem(0);
      } else if (k >= kHudPowerSlotFirst && k <= kHudPowerGlyphLast) {
        // Another machine's player still shows the powers, but not the button glyphs, which make
        // sense just for local controls.
        icon = k >= kHudPowerGlyphFirst && !local ? -1 : slotPickup(k, c, M, p->powerList, p->slotItems);
        drawn = icon >= 0;
      } else if (k >= kHudPreviewGlyphFirst && k <= kHudPreviewGlyphLast) {
        drawn = local;
      } else if (k == kHudCoopMark) {
        // Mode 1 puts the ready mark on the partner's HUD, mode 2 on the local player's own.
        drawn = (coopMode == 1 && !local) || (coopMode == 2 && local);
      } else if (k == kHudNameLabel) {
        drawn = coopMode != 0;
      }
      if (drawn) {
        e->draw(now, icon, false);
        // Records the shift as it stood during the draw, so this has to come before the reset
        // below.
        if (uiDrawRecording.recordDraws) {
          drawnElements.push_back({e->kind, icon, drawState.colorShift});
        }
      }
      resetColorShift();
    }
  }
  setShaderFloat("fadeAlpha", 1.0f);
}

void PlayerHud::drawFrame(ListView<sPlayer> players, bool sceneInRoom, int coopMode, double now) {
  drawnElements.clear();
  // The rebuild takes the current screen size, unlike the one in update, and comes first so that
  // update compares with fresh values.
  if (rebuildRequested) {
    clear();
    setup(screenState.screenWidth, screenState.screenHeight, players, false, 0);
  }
  update(players);
  // The stats are still followed while a scene is in the room; only the drawing is left out, with
  // the HUD matrices set all the same.
  if (sceneInRoom) {
    setHudMatrices(screenState.screenWidth, screenState.screenHeight);
    return;
  }
  // The vertical offset is zeroed for the HUD and put back afterwards, so other drawing keeps the
  // value it had.
  const float saved = textEffects.uiOffsetY;
  textEffects.uiOffsetY = 0;
  drawPlayer(screenState.screenWidth, screenState.screenHeight, players, -1, coopMode, now);
  textEffects.uiOffsetY = saved;
}

// Appends the button glyphs of the controls preview to the same list, with previewUnit as their
// owner. Nothing is cleared here, so calling it twice would put the glyphs in twice.
void PlayerHud::addControlsPreview(int h, float step, int previewUnit, int c, float x0, float y0) {
  const float k = static_cast<float>(h) / 1080, g = 60 * k;
  const int pi = previewUnit == 1 ? 1 : 0;
  const int device = inputDeviceOption(pi) != 0 ? 1 : 0;
  inputDevice[static_cast<std::size_t>(pi)] = device;
  auto glyphOf = [&](int action, bool question) { return actionGlyph(pi, action, device, question); };
  std::shared_ptr<Texture> G[4] = {glyphOf(4, true), glyphOf(6, true), glyphOf(7, true), glyphOf(8, true)};
  // Character 4 has the same four actions moved round by one place, with action 8 first.
  if (c == 4) {
    G[0] = glyphOf(8, true), G[1] = glyphOf(4, true), G[2] = glyphOf(6, true), G[3] = glyphOf(7, true);
  }
  const std::shared_ptr<Texture> U = glyphOf(0, false), D = glyphOf(1, false);
  auto put = [&](int kind, const std::shared_ptr<Texture>& tex, float x, float y, float size) {
    elements.push_back(
        std::make_unique<UIElement>(1, kind, 0, previewUnit, false, 1, x, y, size, size, tex, tex, nullptr));
  };
  float x1 = x0 + 40 * k, y1 = y0 - 20 * k;
  if (c == 1) x1 -= 12 * k, y1 -= 10 * k;
  put(38, G[0], x1, y1, g);
  if (c == 1) {
    // Character 1 gets a grid of three rows by three columns. The columns carry kinds 39 to 41 and
    // actions 6, 7 and 8; the outer rows shift the button 16 scaled pixels right to make room for
    // its direction glyph.
    for (int r = 0; r < 3; ++r) {
      const float y = y0 - 20 * k + 0.8f * step * static_cast<float>(r);
      for (int n = 1; n <= 3; ++n) {
        const float cx = x0 + 120 * k + static_cast<float>(n) * step;
        if (r == 1) {
          put(38 + n, G[n], cx, y, 40 * k);
        } else {
          put(38 + n, G[n], cx + 16 * k, y, 40 * k);
          // The small direction glyph beside it: up on the first row, down on the last.
          put(12, r == 0 ? U : D, cx - 16 * k, y, 40 * k);
        }
      }
    }
    return;
  }
  // The other characters get a single row, one step apart, with a fifth glyph for character 5.
  put(41, G[3], x1 + 3 * step, y1, g);
  put(40, G[2], x1 + 2 * step, y1, g);
  put(39, G[1], x1 + step, y1, g);
  if (c == 5) put(42, glyphOf(15, true), x1 + 4 * step, y1, g);
}

void PlayerHud::layoutBossBar(int count, const float* maxHealth) {
  // A bar that is already active keeps its layout, so repeated calls do not restart it.
  if (bossBar.active || count < 0) return;
  std::vector<float> maxima;
  // Without maxima the list stays empty, and the layout is then made for 0 bars whatever count
  // says.
  if (maxHealth) maxima.assign(maxHealth, maxHealth + count);
  bossBar.layout(static_cast<std::uint32_t>(screenState.screenWidth),
                 static_cast<std::uint32_t>(screenState.screenHeight),
                 static_cast<std::uint32_t>(maxima.size()), maxima);
}

void PlayerHud::drawBossBar(const std::vector<float>& health, const std::vector<float>& maxHealth) {
  if (health.empty() || maxHealth.empty()) return;
  const auto W = static_cast<std::uint32_t>(screenState.screenWidth),
             H = static_cast<std::uint32_t>(screenState.screenHeight);
  // The number of bars follows the maxima, not the health list. A differing count or a rebuild
  // request lays the bar out again before it is drawn, and the request is used up by that.
  const auto n = static_cast<std::uint32_t>(maxHealth.size());
  if (bossBarRebuildRequested) {
    bossBarRebuildRequested = false;
    bossBar.clear(false);
    bossBar.layout(W, H, n, maxHealth);
  } else if (bossBar.count != n) {
    bossBar.clear(true);
    bossBar.layout(W, H, n, maxHealth);
  }
  const float saved = textEffects.uiOffsetY;
  textEffects.uiOffsetY = 0;
  bossBar.draw(health);
  textEffects.uiOffsetY = saved;
}

// Only marks the bar as leaving and notes the start time; its layout stays in place, so it can
// still be drawn from here on.
void PlayerHud::dismissBossBar() {
  bossBar.exiting = true;
  bossBar.exitStart = gameClocks.gameClock;
}
