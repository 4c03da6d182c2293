#include "game/world/player_hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/test_support.h"
#include "game/hud/test_support.h"
#include "game/render/render_helpers.h"
#include "game/render/texture.h"
#include "game/render/ui_element.h"
#include "game/world/player.h"
#include "platform/testing/restore.h"

namespace {
using hud_testing::HudFolder;
using hud_testing::meshBounds;

// A player of whole units: maxima, health, energy and armour.
struct TestPlayer {
  TestPlayer(int unit, int maxHealth, int health, int maxEnergy, int energy, int armour = 0) {
    p.unitNumber = unit;
    p.maxHp = maxHealth * 1000, p.hp = health * 1000;
    p.maxEnergy = maxEnergy * 1000, p.energy = energy * 1000;
    p.shield = armour * 1000;
    p.character = 0;
  }
  sPlayer p;
};

std::vector<UIElement*> ofKind(const PlayerHud& hud, int kind, int owner) {
  std::vector<UIElement*> out;
  for (UIElement* e : hud.elements)
    if (e->kind == kind && e->ownerId == owner) out.push_back(e);
  return out;
}

class PlayerHudTest : public ::testing::Test {
 protected:
  void TearDown() override {
    hud.clear();
    gameClocks.gameClock = 0;
    uiDrawRecording.recordDraws = false;
  }
  HudFolder game{1920, 1080};
  PlayerHud hud;
};

TEST_F(PlayerHudTest, TheLayoutAt1080Lines) {
  TestPlayer first(10, 10, 10, 5, 5), second(21, 10, 10, 5, 5);
  hud.setup(1920, 1080, std::vector<sPlayer*>{&first.p});
  ASSERT_TRUE(hud.built);
  const UIElement* main = hud.elements[0];
  EXPECT_EQ(main->kind, 12);
  EXPECT_FLOAT_EQ(main->x, 0);
  EXPECT_FLOAT_EQ(main->y, 50);
  EXPECT_FLOAT_EQ(main->width, 201);
  EXPECT_FLOAT_EQ(main->height, 78);
  const auto background = meshBounds(hud.elements[2]->mesh.get());  // after the powers panel
  EXPECT_FLOAT_EQ(background.x0, 198);
  EXPECT_FLOAT_EQ(background.x1, 443);
  EXPECT_FLOAT_EQ(hud.elements[3]->x, 419);  // the end cap
  const auto health = ofKind(hud, 0, 10);
  ASSERT_EQ(health.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_FLOAT_EQ(health[static_cast<std::size_t>(i)]->x, 186 + 24 * i);
    EXPECT_FLOAT_EQ(health[static_cast<std::size_t>(i)]->width, 33);
    EXPECT_FLOAT_EQ(health[static_cast<std::size_t>(i)]->height, 27);
  }
  for (const UIElement* e : ofKind(hud, 1, 10)) EXPECT_FLOAT_EQ(e->y, 102);
  EXPECT_EQ(ofKind(hud, 1, 10).size(), 5u);
  EXPECT_TRUE(ofKind(hud, 2, 10).empty());

  // The second player a fifth of the screen lower; more with a larger scale.
  for (const auto& [scale, lower] : {std::pair{1.0, 216.0f}, std::pair{1.5, 257.25f}}) {
    options.applied[9] = scale;
    hud.clear();
    hud.setup(1920, 1080, std::vector<sPlayer*>{&first.p, &second.p});
    const auto panel = std::find_if(hud.elements.begin(), hud.elements.end(),
                                    [](const UIElement* e) { return e->ownerId == 21; });
    ASSERT_NE(panel, hud.elements.end());
    EXPECT_FLOAT_EQ((*panel)->y - 50, lower) << scale;
  }
  options.applied[9] = 1;

  // Three players: two HUDs, two drawn.
  TestPlayer third(32, 10, 10, 5, 5);
  hud.clear();
  hud.setup(1920, 1080, std::vector<sPlayer*>{&first.p, &second.p, &third.p});
  EXPECT_TRUE(ofKind(hud, 12, 32).empty());
  EXPECT_EQ(ofKind(hud, 53, 21).size(), 1u);
  hud.drawPlayer(1920, 1080, std::vector<sPlayer*>{&first.p, &second.p, &third.p}, -1, 0, 0);
  EXPECT_EQ(hud.draws, 2);
}

TEST_F(PlayerHudTest, PipsFollowHealthAndEnergy) {
  TestPlayer one(10, 10, 5, 5, 5);
  std::vector<sPlayer*> players{&one.p};
  hud.clear();  // as every caller does before a set-up
  hud.setup(1920, 1080, players);
  gameClocks.gameClock = 1000;
  hud.update(players);  // health first
  auto health = ofKind(hud, 0, 10), energy = ofKind(hud, 1, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(health[static_cast<std::size_t>(i)]->state, i < 5 ? 1 : 2) << i;
  EXPECT_EQ(hud.shownEnergy[0], -1);  // energy waits for the next frame
  hud.update(players);
  EXPECT_EQ(hud.shownEnergy[0], 5);
  for (const UIElement* e : energy) EXPECT_EQ(e->state, 1);

  // A lost unit fades pip 4 out over 500 ms; regained, it lights at once.
  one.p.hp = 4000;
  gameClocks.gameClock = 2000;
  hud.update(players);
  UIElement& pip = *health[4];
  EXPECT_EQ(pip.state, 2);
  EXPECT_EQ(pip.previousState, 1);
  uiDrawRecording.recordDraws = true;
  pip.draw(2250, 0, false);
  ASSERT_EQ(pip.drawn.size(), 2u);
  EXPECT_FLOAT_EQ(pip.drawn[1].alpha, 0.5f);  // the lit look half way out
  one.p.hp = 5000;
  gameClocks.gameClock = 3000;
  hud.update(players);
  EXPECT_EQ(pip.state, 0);
  pip.draw(3001, 0, false);
  EXPECT_EQ(pip.drawn.size(), 1u);  // no fade from the unlit look
  // The next change of health takes every lit pip to state 1.
  one.p.hp = 6000;
  gameClocks.gameClock = 3500;
  hud.update(players);
  EXPECT_EQ(pip.state, 1);
  EXPECT_EQ(health[5]->state, 0);
  EXPECT_EQ(health[3]->state, 1);

  // Health and energy changing together land in different frames.
  one.p.hp = 3000, one.p.energy = 2000;
  hud.update(players);
  EXPECT_EQ(health[3]->state, 2);
  EXPECT_EQ(energy[2]->state, 1);
  hud.update(players);
  EXPECT_EQ(energy[2]->state, 2);

  // A higher maximum rebuilds on the next update.
  one.p.maxHp = 11000;
  hud.update(players);
  EXPECT_EQ(ofKind(hud, 0, 10).size(), 11u);
  EXPECT_EQ(hud.shownHp[0], 0);
  EXPECT_EQ(hud.shownEnergy[0], -1);
}

TEST_F(PlayerHudTest, HealthPipColourShifts) {
  struct Case {
    std::int64_t health;
    int shift;
  };
  for (const Case c : {Case{2000, 3}, Case{3000, 4}, Case{5000, 4}, Case{6000, 0}, Case{1, 3}, Case{999, 3},
                       Case{0, 3}, Case{-500, 3}})
    EXPECT_EQ(PlayerHud::pipColourShift(c.health, 10000), c.shift) << c.health;
}

// The drawn health pips: lit up to the whole units of health, each with the
// shift of the health; below one unit every pip is unlit, yet drawn with
// the lowest health's shift.
TEST_F(PlayerHudTest, HealthPipsAsDrawn) {
  uiDrawRecording.recordDraws = true;
  struct Case {
    std::int64_t health;
    int lit, shift;
  };
  for (const Case c :
       {Case{500, 0, 3}, Case{999, 0, 3}, Case{2000, 2, 3}, Case{4000, 4, 4}, Case{6000, 6, 0}}) {
    SCOPED_TRACE(c.health);
    TestPlayer one(10, 10, 10, 3, 3);
    std::vector<sPlayer*> players{&one.p};
    hud.clear();
    hud.setup(1920, 1080, players);
    hud.update(players);  // from full health
    one.p.hp = c.health;
    hud.update(players);
    int lit = 0;
    for (const UIElement* e : ofKind(hud, 0, 10)) lit += e->state == 2 ? 0 : 1;
    EXPECT_EQ(lit, c.lit);
    hud.drawPlayer(1920, 1080, players, -1, 0, 0);
    int pips = 0;
    for (const auto& d : hud.drawnElements)
      if (d.kind == 0) {
        ++pips;
        EXPECT_EQ(d.colourShift, c.shift);
      } else {
        EXPECT_NE(d.colourShift, 3);  // the shift ends with its pip
      }
    EXPECT_EQ(pips, 10);
  }
}

TEST_F(PlayerHudTest, SlotsByPowerSelectModeAndCharacter) {
  // Entries past the ninth are never shown.
  const std::array<std::int32_t, 12> P{12, 0, 40, 0, 0, 0, 0, 0, 0, 90, 91, 92},
      Q{5, 6, 7, 33, 0, 0, 66, 0, 0, 0, 0, 0};
  const std::vector<int> S{7, 8, 9};
  struct Case {
    bool q;
    int kind, character, mode, shows;
  };
  const Case cases[] = {
      {false, 30, 0, 1, 40}, {false, 31, 0, 1, 12}, {false, 32, 0, 1, 0},  // last non-zero, first, hidden
      {false, 34, 0, 1, 40}, {false, 30, 0, 0, 12}, {false, 31, 0, 0, 0},  {false, 32, 0, 0, 40},
      {false, 36, 0, 0, 40}, {false, 30, 0, 2, 12}, {false, 31, 0, 2, -1}, {false, 32, 0, 2, -1},
      {false, 30, 0, 3, -1}, {true, 33, 0, 0, 0},   {true, 33, 5, 0, 33},  {true, 33, 0, 1, -1},
      {true, 31, 1, 0, 33},  {true, 32, 1, 0, 66},  {true, 32, 1, 1, 33},  {true, 30, 1, 1, 66},
      {true, 30, 4, 1, 8},   {true, 31, 4, 0, 9},   {true, 32, 4, 2, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerHud::slotPickup(c.kind, c.character, c.mode, c.q ? Q : P, S), c.shows)
        << c.kind << " character " << c.character << " mode " << c.mode;
}

TEST_F(PlayerHudTest, GlyphsMarksAndNamesByPlayerAndCoopMode) {
  loadTexture(uiTextures.questionGlyph, "img/Keys/Keyboard_White_Question.dds");
  uiTextures.keyGlyphs = {};
  game.drain();
  TestPlayer one(10, 4, 4, 2, 2);
  one.p.character = 1;
  one.p.powerList = {5, 0, 0, 6, 0, 0, 7, 0, 0};
  std::vector<sPlayer*> players{&one.p};
  hud.setup(1920, 1080, players);
  // Character 1 in mode 0: the direction glyphs (unbound) show nothing, the
  // power glyphs show the question mark.
  const auto small = ofKind(hud, 12, 10);
  int questions = 0, empty = 0;
  for (const UIElement* e : small) {
    if (e->width != 24) continue;
    (e->textures[0] == uiTextures.questionGlyph ? questions : empty) += 1;
  }
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(empty, 2);
  ASSERT_EQ(ofKind(hud, 34, 10).size(), 1u);
  EXPECT_EQ(ofKind(hud, 34, 10)[0]->textures[0], uiTextures.questionGlyph);

  uiDrawRecording.recordDraws = true;
  auto drew = [&](int kind) {
    return std::ranges::any_of(hud.drawnElements,
                               [&](const PlayerHud::DrawnElement& d) { return d.kind == kind; });
  };
  struct Case {
    bool local;
    int coopMode;
    bool glyph, mark, name;
  };
  for (const Case c : {Case{true, 0, true, false, false}, Case{true, 1, true, false, true},
                       Case{true, 2, true, true, true}, Case{false, 1, false, true, true},
                       Case{false, 2, false, false, true}, Case{false, 3, false, false, true}}) {
    one.p.local = c.local;
    hud.drawPlayer(1920, 1080, players, -1, c.coopMode, 0);
    EXPECT_EQ(drew(34), c.glyph) << c.local << " " << c.coopMode;
    EXPECT_EQ(drew(52), c.mark) << c.local << " " << c.coopMode;
    EXPECT_EQ(drew(53), c.name) << c.local << " " << c.coopMode;
  }
  uiTextures.questionGlyph.reset();

  // In scene load mode 1 the HUD is updated but not drawn.
  one.p.hp = 1000;
  hud.drawFrame(players, true, 0, 0);
  EXPECT_TRUE(hud.drawnElements.empty());
  EXPECT_EQ(hud.shownHp[0], 1);
}

TEST_F(PlayerHudTest, AHudLetGoWithoutClearDeletesItsElements) {
  TestPlayer one(10, 6, 6, 3, 3);
  auto* own = new PlayerHud;
  own->setup(1920, 1080, std::vector<sPlayer*>{&one.p});
  EXPECT_FALSE(own->elements.empty());
  delete own;  // the leak checker sees the elements if they stay
}

TEST_F(PlayerHudTest, TheHeadlessFrame) {
  TestPlayer one(10, 10, 7, 5, 3);  // no colour shift
  std::vector<sPlayer*> players{&one.p};
  hud.clear();
  hud.setup(1920, 1080, players);
  hud.update(players);
  hud.update(players);
  gameClocks.gameClock = 1000;
  game.beginFrame();
  hud.drawPlayer(1920, 1080, players, -1, 0, gameClocks.gameClock);
  game.endFrame("player_hud");
  EXPECT_TRUE(game.looksLike(100, 60, "img/UI/player_b/hud_zidi_main.png"));
  EXPECT_TRUE(game.looksLike(186 + 16, 68 + 13, "img/UI/player_b/hud_health_lit.png"));
  EXPECT_TRUE(game.looksLike(186 + 24 * 8 + 16, 68 + 13, "img/UI/player_b/hud_health_unlit.png"));
  EXPECT_TRUE(game.looksLike(460, 100, "img/UI/player_b/hud_zidi_right_endcap.png"));
  EXPECT_TRUE(game.looksLike(175 + 24 * 4 + 13, 108, "img/UI/player_b/hud_energy_unlit.png"));
}

// The controls page's copy: one player at position 2 (the unit id's last
// digit picks it), moved in from the corner, at the screen's scale only, its
// empty pips drawn as plain panels and nothing after the energy row.
TEST_F(PlayerHudTest, ThePreviewAtPositionTwo) {
  options.applied[9] = 1.5;  // the preview ignores the HUD scale
  TestPlayer first(10, 6, 4, 5, 2, 2), second(21, 3, 3, 2, 2);
  struct Case {
    int previewUnit;
    int owner;
  };
  for (const Case c : {Case{21, 21}, Case{10, 10}, Case{13, 10}}) {
    SCOPED_TRACE(c.previewUnit);
    hud.clear();
    hud.setup(1920, 1080, std::vector<sPlayer*>{&first.p, &second.p}, true, c.previewUnit);
    for (const UIElement* e : hud.elements) EXPECT_EQ(e->ownerId, c.owner);
  }
  const float ox = 0.09f * 1920, Y0 = 0.06f * 1080 + 50;
  const UIElement* main = hud.elements[0];
  EXPECT_FLOAT_EQ(main->x, ox);
  EXPECT_FLOAT_EQ(main->y, Y0);
  EXPECT_FLOAT_EQ(main->width, 201);
  EXPECT_TRUE(ofKind(hud, 5, 10).empty());  // no powers panel
  // Health 4 of 6 with 2 armour: two plain unlit panels, four pips, then the
  // armour after the maximum; energy 2 of 5 likewise.
  std::vector<float> unlitHealth, unlitEnergy;
  for (const UIElement* e : ofKind(hud, 12, 10)) {
    if (e->height == 27) {
      EXPECT_FLOAT_EQ(e->y, Y0 + 17.5f);
      unlitHealth.push_back(e->x - ox);
    } else if (e->height == 13) {
      EXPECT_FLOAT_EQ(e->y, Y0 + 52.5f);
      unlitEnergy.push_back(e->x - ox);
    }
  }
  auto near = [](const std::vector<float>& got, const std::vector<float>& want) {
    if (got.size() != want.size()) return false;
    for (std::size_t i = 0; i < got.size(); ++i)
      if (std::fabs(got[i] - want[i]) > 1e-3f) return false;
    return true;
  };
  EXPECT_TRUE(near(unlitHealth, {186 + 24 * 4, 186 + 24 * 5}));
  EXPECT_TRUE(near(unlitEnergy, {175 + 24 * 2, 175 + 24 * 3, 175 + 24 * 4}));
  EXPECT_EQ(ofKind(hud, 0, 10).size(), 4u);
  EXPECT_EQ(ofKind(hud, 1, 10).size(), 2u);
  const auto armour = ofKind(hud, 2, 10);
  ASSERT_EQ(armour.size(), 2u);
  EXPECT_NEAR(armour[0]->x - ox, 186 + 24 * 6, 1e-3);
  EXPECT_EQ(hud.elements.back()->kind, 1);  // the energy row ends it
  for (const int kind : {29, 30, 31, 32, 34, 52, 53}) EXPECT_TRUE(ofKind(hud, kind, 10).empty()) << kind;
}

// The controls page's glyph row: the power buttons with the question mark
// where a button has no glyph, the directions as loaded, rotated for
// character 4, a fourth power for character 5 and three rows for character 1.
TEST_F(PlayerHudTest, TheControlsPreviewGlyphs) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    uiTextures.keyGlyphs = {};
    keyBindings = {};
    uiTextures.questionGlyph.reset();
  });
  loadTexture(uiTextures.questionGlyph, "img/Keys/Keyboard_White_Question.dds");
  std::shared_ptr<Texture> A, B, C, Up, Pad;
  loadTexture(A, "img/Icons/multiplayer/check.dds");
  loadTexture(B, "img/Icons/multiplayer/redX.dds");
  loadTexture(C, "img/black.dds");
  loadTexture(Up, "img/Icons/signals/indicator.dds");
  loadTexture(Pad, "img/Icons/signals/signal_0.dds");
  game.drain();
  uiTextures.keyGlyphs = {};
  keyBindings = {};
  // Actions 4, 7, 8 and up bound to glyphs; 6, down and 15 unbound.
  for (const auto& [action, code, glyph] :
       {std::tuple{4, 10, A}, std::tuple{7, 11, B}, std::tuple{8, 12, C}, std::tuple{0, 13, Up}}) {
    keyBindings.players[0][static_cast<std::size_t>(action)][0] = code;
    uiTextures.keyGlyphs[static_cast<std::size_t>(code)] = glyph;
  }
  const std::shared_ptr<Texture>& Q = uiTextures.questionGlyph;
  struct Glyph {
    int kind;
    float dx;  // in column steps from x1
    const std::shared_ptr<Texture>* texture;
  };
  struct Case {
    int character;
    std::vector<Glyph> glyphs;
  };
  const Case cases[] = {
      {0, {{38, 0, &A}, {41, 3, &C}, {40, 2, &B}, {39, 1, &Q}}},
      {4, {{38, 0, &C}, {41, 3, &B}, {40, 2, &Q}, {39, 1, &A}}},
      {5, {{38, 0, &A}, {41, 3, &C}, {40, 2, &B}, {39, 1, &Q}, {42, 4, &Q}}},
  };
  const float x0 = 100, y0 = 500, step = 80;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    PlayerHud preview;
    preview.addControlsPreview(1080, step, 10, c.character, x0, y0);
    ASSERT_EQ(preview.elements.size(), c.glyphs.size());
    for (std::size_t i = 0; i < c.glyphs.size(); ++i) {
      const UIElement& e = *preview.elements[i];
      EXPECT_EQ(e.kind, c.glyphs[i].kind);
      EXPECT_EQ(e.ownerId, 10);
      EXPECT_FLOAT_EQ(e.x, x0 + 40 + c.glyphs[i].dx * step);
      EXPECT_FLOAT_EQ(e.y, y0 - 20);
      EXPECT_FLOAT_EQ(e.width, 60);
      EXPECT_EQ(e.textures[0], *c.glyphs[i].texture) << e.kind;
      EXPECT_EQ(e.textures[2], nullptr);
    }
  }

  // Character 1: the first glyph moved up and left, then three rows of
  // three columns, the outer rows with the small up (as loaded) and down
  // (unbound: nothing) glyphs beside the power glyphs.
  PlayerHud preview;
  preview.addControlsPreview(1080, step, 10, 1, x0, y0);
  ASSERT_EQ(preview.elements.size(), 16u);
  EXPECT_FLOAT_EQ(preview.elements[0]->x, x0 + 28);
  EXPECT_FLOAT_EQ(preview.elements[0]->y, y0 - 30);
  int smallUp = 0, smallDown = 0, rowTwo = 0;
  for (std::size_t i = 1; i < 16; ++i) {
    const UIElement& e = *preview.elements[i];
    EXPECT_FLOAT_EQ(e.width, 40);
    if (e.kind == 12) {
      (e.y == y0 - 20 ? smallUp : smallDown) += 1;
      EXPECT_EQ(e.textures[0], e.y == y0 - 20 ? Up : nullptr);
    } else if (e.y == y0 - 20 + 0.8f * step) {
      ++rowTwo;
      EXPECT_FLOAT_EQ(e.x, x0 + 120 + static_cast<float>(e.kind - 38) * step);  // centred
    }
  }
  EXPECT_EQ(smallUp, 3);
  EXPECT_EQ(smallDown, 3);
  EXPECT_EQ(rowTwo, 3);

  // A pad player: the button's glyph from the pad half of the table.
  options.applied[54] = 1;
  keyBindings.players[0][4][1] = 3;
  uiTextures.keyGlyphs[256 + 3] = Pad;
  PlayerHud pad;
  pad.addControlsPreview(1080, step, 10, 0, x0, y0);
  EXPECT_EQ(pad.inputDevice[0], 1);
  EXPECT_EQ(pad.elements[0]->textures[0], Pad);
  EXPECT_EQ(pad.elements[3]->textures[0], Q);  // action 6 has no button either
}

// Armour pips follow the health pips and widen the bar; a change of armour
// rebuilds the HUD.
TEST_F(PlayerHudTest, ArmourPipsAfterTheHealthPips) {
  TestPlayer one(10, 4, 4, 3, 3, 2);
  std::vector<sPlayer*> players{&one.p};
  hud.setup(1920, 1080, players);
  const auto armour = ofKind(hud, 2, 10);
  ASSERT_EQ(armour.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(armour[i]->x, 186 + 24 * (4 + static_cast<float>(i)));
    EXPECT_FLOAT_EQ(armour[i]->y, 68);
    EXPECT_EQ(armour[i]->mode, 4);
    EXPECT_NE(armour[i]->textures[0], nullptr);
    EXPECT_NE(armour[i]->textures[1], nullptr);
    EXPECT_NE(armour[i]->textures[0], armour[i]->textures[1]);  // unit look and lit look
    EXPECT_EQ(armour[i]->textures[2], nullptr);
  }
  // L = 24 x max(3, 4 + 2) = 144.
  EXPECT_FLOAT_EQ(meshBounds(hud.elements[2]->mesh.get()).x1, 198 + 144 + 5);
  EXPECT_FLOAT_EQ(hud.elements[3]->x, 144 + 179);
  EXPECT_EQ(hud.shownArmour[0], 2);
  one.p.shield = 3000;
  hud.update(players);
  EXPECT_EQ(ofKind(hud, 2, 10).size(), 3u);
  EXPECT_EQ(hud.shownArmour[0], 3);
}

// What each element is drawn with: the item slot's icon, the energy pips'
// colour shift for character 1, and the fourth power's button (action 15)
// with the question mark when it has no glyph.
TEST_F(PlayerHudTest, DrawRulesOfTheItemSlotEnergyPipsAndFourthPower) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    uiTextures.keyGlyphs = {};
    keyBindings = {};
    uiTextures.questionGlyph.reset();
  });
  loadTexture(uiTextures.questionGlyph, "img/Keys/Keyboard_White_Question.dds");
  std::shared_ptr<Texture> bound;
  loadTexture(bound, "img/Icons/multiplayer/check.dds");
  game.drain();
  uiTextures.keyGlyphs = {};
  keyBindings = {};
  uiDrawRecording.recordDraws = true;
  auto drawnWith = [&](int kind) {
    std::vector<PlayerHud::DrawnElement> out;
    for (const auto& d : hud.drawnElements)
      if (d.kind == kind) out.push_back(d);
    return out;
  };
  struct Case {
    int character;
    int energyShift;
    int secondPower;  // what the second power slot shows
  };
  for (const Case c : {Case{0, 0, 12}, Case{1, 6, 14}, Case{5, 0, 12}}) {
    SCOPED_TRACE(c.character);
    TestPlayer one(10, 10, 10, 3, 3);
    one.p.character = c.character;
    one.p.slotItems = {77, 5};
    one.p.powerList = {11, 12, 13, 14, 0, 0, 0, 0, 0};
    hud.clear();
    hud.setup(1920, 1080, std::vector<sPlayer*>{&one.p});
    hud.drawPlayer(1920, 1080, std::vector<sPlayer*>{&one.p}, -1, 0, 0);
    const auto item = drawnWith(29);
    ASSERT_EQ(item.size(), 1u);
    EXPECT_EQ(item[0].icon, 77);  // slot 0 of the unit's list
    const auto energy = drawnWith(1);
    ASSERT_EQ(energy.size(), 3u);
    for (const auto& d : energy) EXPECT_EQ(d.colourShift, c.energyShift);
    for (const auto& d : drawnWith(0)) EXPECT_EQ(d.colourShift, 0);  // full health
    // The power slots show the player's power list.
    const auto first = drawnWith(30), second = drawnWith(31);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].icon, 11);
    EXPECT_EQ(second[0].icon, c.secondPower);
    // Character 5's fourth power and its button show P[3].
    const auto fourth = drawnWith(33), button = drawnWith(37);
    EXPECT_EQ(fourth.size(), c.character == 5 ? 1u : 0u);
    EXPECT_EQ(button.size(), c.character == 5 ? 1u : 0u);
    if (c.character == 5) {
      EXPECT_EQ(fourth[0].icon, 14);
      EXPECT_EQ(button[0].icon, 14);
      ASSERT_EQ(ofKind(hud, 37, 10).size(), 1u);
      EXPECT_EQ(ofKind(hud, 37, 10)[0]->textures[0], uiTextures.questionGlyph);
    }
  }
  // Bound, action 15 shows its own glyph.
  keyBindings.players[0][15][0] = 20;
  uiTextures.keyGlyphs[20] = bound;
  TestPlayer five(10, 10, 10, 3, 3);
  five.p.character = 5;
  hud.clear();
  hud.setup(1920, 1080, std::vector<sPlayer*>{&five.p});
  ASSERT_EQ(ofKind(hud, 37, 10).size(), 1u);
  EXPECT_EQ(ofKind(hud, 37, 10)[0]->textures[0], bound);
  // The status mark: one look for a ready lobby member, another otherwise.
  const std::shared_ptr<Texture> stranger = ofKind(hud, 52, 10).at(0)->textures[0];
  five.p.ready = 1;
  hud.clear();
  hud.setup(1920, 1080, std::vector<sPlayer*>{&five.p});
  const UIElement& mark = *ofKind(hud, 52, 10).at(0);
  EXPECT_NE(mark.textures[0], nullptr);
  EXPECT_NE(stranger, nullptr);
  EXPECT_NE(mark.textures[0], stranger);
  EXPECT_EQ(mark.textures[1], mark.textures[0]);
  EXPECT_EQ(mark.textures[2], nullptr);
}

// The co-op status mark shows the ready byte the lobby's members gave the
// player: the check when it is ready, the red X otherwise.
TEST_F(PlayerHudTest, TheStatusMarkShowsTheLobbysReadyByte) {
  const struct {
    const char* name;
    std::uint8_t ready;
    const char* picture;
  } cases[] = {{"ready", 1, "img/Icons/multiplayer/check.dds"},
               {"not ready", 0, "img/Icons/multiplayer/redX.dds"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlayer peer(10, 10, 10, 3, 3);
    peer.p.ready = c.ready;
    hud.clear();
    hud.setup(1920, 1080, std::vector<sPlayer*>{&peer.p});
    game.drain();
    const UIElement& mark = *ofKind(hud, 52, 10).at(0);
    const auto* texture = dynamic_cast<const Texture_DX9*>(mark.textures[0].get());
    ASSERT_TRUE(texture && texture->deviceTexture());
    const raster::Pixel got = texture->deviceTexture()->image().at(0, 0);
    const bool green = raster::green(got) > 200 && raster::red(got) < 40;
    EXPECT_EQ(green, c.ready == 1) << c.picture;
    EXPECT_EQ(raster::red(got) > 200, c.ready == 0) << c.picture;
  }
}

TEST_F(PlayerHudTest, TheBossBar) {
  BossHealthBar& bar = hud.bossBar;
  bar.setup(1920, 1080, 1, {100});
  const auto bottom = meshBounds(bar.bottomPieces[0].get()), middle = meshBounds(bar.middlePieces[0].get()),
             top = meshBounds(bar.topPieces[0].get());
  EXPECT_FLOAT_EQ(bottom.x0, 1812);
  EXPECT_FLOAT_EQ(bottom.x1, 1900);
  EXPECT_FLOAT_EQ(top.y0, 143);
  EXPECT_FLOAT_EQ(bottom.y1, 936);
  EXPECT_FLOAT_EQ(middle.y0, 184);
  EXPECT_FLOAT_EQ(middle.y1, 808);
  bar.setup(1920, 1080, 2, {100, 50});
  const auto upper = meshBounds(bar.middlePieces[0].get()), lower = meshBounds(bar.middlePieces[1].get());
  EXPECT_FLOAT_EQ(lower.y0 - upper.y0, 540);  // one band each
  EXPECT_NEAR((upper.y0 + upper.y1) / 2, 270, 60);

  // Red at once, yellow 500 ms after the last hit, then closing.
  bar.setup(1920, 1080, 1, {100});
  struct Step {
    double clock;
    float health, red, yellow;
  };
  const Step steps[] = {{1000, 100, 100, 100}, {1100, 60, 60, 100},   {1500, 60, 60, 100},
                        {1700, 60, 60, 84},    {1800, 60, 60, 79.2f}, {1900, 90, 90, 90}};
  for (const Step& s : steps) {
    gameClocks.gameClock = s.clock;
    hud.drawBossBar({s.health}, {100});
    EXPECT_FLOAT_EQ(bar.entries[0].targetHealth, s.red) << s.clock;
    EXPECT_NEAR(bar.entries[0].shownHealth, s.yellow, 0.01) << s.clock;
  }
  gameClocks.gameClock = 2000;
  game.beginFrame();
  hud.drawBossBar({50}, {100});
  game.endFrame("boss_bar");
  EXPECT_TRUE(game.looksLike(1856, 700, "img/UI/boss/bossBar_notch_red.png"));
  EXPECT_TRUE(game.looksLike(1856, 300, "img/UI/boss/bossBar_notch_yellow.png"));
  EXPECT_TRUE(game.looksLike(1856, 900, "img/UI/boss/bossBar_bot.png"));

  // The exit turns and slides for 3000 ms; then nothing is drawn.
  hud.dismissBossBar();
  gameClocks.gameClock = 3000;
  hud.drawBossBar({50}, {100});
  EXPECT_FLOAT_EQ(bar.offsetX, -3500);
  EXPECT_FLOAT_EQ(bar.offsetY, -1155);
  EXPECT_FLOAT_EQ(bar.angle, 10);
  gameClocks.gameClock = 5001;
  const int before = game.context->device()->drawCount();
  hud.drawBossBar({50}, {100});
  EXPECT_EQ(game.context->device()->drawCount(), before);
  EXPECT_TRUE(bar.active);
  // A rebuild for another number of bosses resets the exit.
  hud.drawBossBar({50, 20}, {100, 40});
  EXPECT_FALSE(bar.exiting);
  EXPECT_EQ(bar.count, 2u);
}

// When the HUD builds the bar again, and what a build keeps of the exit.
TEST_F(PlayerHudTest, TheBossBarsRebuilds) {
  BossHealthBar& bar = hud.bossBar;
  const float one[] = {100}, two[] = {100, 40};
  hud.layoutBossBar(1, one);
  ASSERT_TRUE(bar.active);
  hud.layoutBossBar(2, two);  // laid out already: kept
  EXPECT_EQ(bar.count, 1u);
  // More values than bars: nothing drawn, nothing taken.
  game.drain();
  const int before = game.context->device()->drawCount();
  bar.draw({50, 20});
  EXPECT_EQ(game.context->device()->drawCount(), before);
  EXPECT_FLOAT_EQ(bar.entries[0].targetHealth, 0);
  struct Step {
    const char* name;
    bool requested;
    std::vector<float> maxima;
    bool exiting;  // after the draw
    std::uint32_t count;
  };
  // Every build ends a running exit.
  const Step steps[] = {{"same count: no build", false, {100}, true, 1},
                        {"asked for", true, {100}, false, 1},
                        {"another count", false, {100, 40}, false, 2}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    hud.dismissBossBar();
    hud.bossBarRebuildRequested = s.requested;
    std::vector<float> health(s.maxima.size(), 10);
    hud.drawBossBar(health, s.maxima);
    EXPECT_FALSE(hud.bossBarRebuildRequested);
    EXPECT_EQ(bar.exiting, s.exiting);
    EXPECT_EQ(bar.count, s.count);
    EXPECT_EQ(bar.entries.size(), s.count);
  }
  hud.drawBossBar({}, {});  // no bosses: nothing changes
  EXPECT_EQ(bar.count, 2u);
}

TEST(BossBarRefused, ADrawTheRendererRefusesIsLoggedAndPlayGoesOn) {
  zarn::testing::LogCapture log;
  HudFolder game(1920, 1080, true);
  PlayerHud hud;
  hud.drawBossBar({40}, {100});
  EXPECT_TRUE(log.contains("ERROR: bb draw failed. :("));
  EXPECT_TRUE(hud.bossBar.active);
}

}  // namespace
