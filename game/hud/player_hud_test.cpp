#include "game/world/player_hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/test_support.h"
#include "game/hud/test_support.h"
#include "game/render/render_helpers.h"
#include "game/render/ui_element.h"
#include "game/world/player.h"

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
    gameClock = 0;
    UIElement::recordDraws = false;
  }
  HudFolder game{1920, 1080};
  PlayerHud hud;
};

TEST_F(PlayerHudTest, TheLayoutAt1080Lines) {
  TestPlayer first(10, 10, 10, 5, 5), second(21, 10, 10, 5, 5);
  hud.setup(1920, 1080, {&first.p});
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
    hud.setup(1920, 1080, {&first.p, &second.p});
    const auto panel = std::find_if(hud.elements.begin(), hud.elements.end(),
                                    [](const UIElement* e) { return e->ownerId == 21; });
    ASSERT_NE(panel, hud.elements.end());
    EXPECT_FLOAT_EQ((*panel)->y - 50, lower) << scale;
  }
  options.applied[9] = 1;

  // Three players: two HUDs, two drawn.
  TestPlayer third(32, 10, 10, 5, 5);
  hud.clear();
  hud.setup(1920, 1080, {&first.p, &second.p, &third.p});
  EXPECT_TRUE(ofKind(hud, 12, 32).empty());
  EXPECT_EQ(ofKind(hud, 53, 21).size(), 1u);
  hud.drawPlayer(1920, 1080, {&first.p, &second.p, &third.p}, -1, 0, 0);
  EXPECT_EQ(hud.draws, 2);
}

TEST_F(PlayerHudTest, PipsFollowHealthAndEnergy) {
  TestPlayer one(10, 10, 5, 5, 5);
  std::vector<sPlayer*> players{&one.p};
  hud.clear();  // as every caller does before a set-up
  hud.setup(1920, 1080, players);
  gameClock = 1000;
  hud.update(players);  // health first
  auto health = ofKind(hud, 0, 10), energy = ofKind(hud, 1, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(health[static_cast<std::size_t>(i)]->state, i < 5 ? 1 : 2) << i;
  EXPECT_EQ(hud.shownEnergy[0], -1);  // energy waits for the next frame
  hud.update(players);
  EXPECT_EQ(hud.shownEnergy[0], 5);
  for (const UIElement* e : energy) EXPECT_EQ(e->state, 1);

  // A lost unit fades pip 4 out over 500 ms; regained, it lights at once.
  one.p.hp = 4000;
  gameClock = 2000;
  hud.update(players);
  UIElement& pip = *health[4];
  EXPECT_EQ(pip.state, 2);
  EXPECT_EQ(pip.previousState, 1);
  UIElement::recordDraws = true;
  pip.draw(2250, 0, false);
  ASSERT_EQ(pip.drawn.size(), 2u);
  EXPECT_FLOAT_EQ(pip.drawn[1].alpha, 0.5f);  // the lit look half way out
  one.p.hp = 5000;
  gameClock = 3000;
  hud.update(players);
  EXPECT_EQ(pip.state, 0);
  pip.draw(3001, 0, false);
  EXPECT_EQ(pip.drawn.size(), 1u);  // no fade from the unlit look
  // The next change of health takes every lit pip to state 1.
  one.p.hp = 6000;
  gameClock = 3500;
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

TEST_F(PlayerHudTest, SlotsByPowerSelectModeAndCharacter) {
  const std::array<std::int32_t, 9> P{12, 0, 40, 0, 0, 0, 0, 0, 0}, Q{5, 6, 7, 33, 0, 0, 66, 0, 0};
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
  loadTexture(questionGlyph, "img/Keys/Keyboard_White_Question.dds");
  keyGlyphs = {};
  game.drain();
  TestPlayer one(10, 4, 4, 2, 2);
  one.p.character = 1;
  one.p.powers = {5, 0, 0, 6, 0, 0, 7, 0, 0};
  std::vector<sPlayer*> players{&one.p};
  hud.setup(1920, 1080, players);
  // Character 1 in mode 0: the direction glyphs (unbound) show nothing, the
  // power glyphs show the question mark.
  const auto small = ofKind(hud, 12, 10);
  int questions = 0, empty = 0;
  for (const UIElement* e : small) {
    if (e->width != 24) continue;
    (e->textures[0] == questionGlyph ? questions : empty) += 1;
  }
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(empty, 2);
  ASSERT_EQ(ofKind(hud, 34, 10).size(), 1u);
  EXPECT_EQ(ofKind(hud, 34, 10)[0]->textures[0], questionGlyph);

  UIElement::recordDraws = true;
  auto drew = [&](int kind) { return std::count(hud.drawnKinds.begin(), hud.drawnKinds.end(), kind) > 0; };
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
  questionGlyph.reset();

  // In scene load mode 1 the HUD is updated but not drawn.
  one.p.hp = 1000;
  hud.drawFrame(players, true, 0, 0);
  EXPECT_TRUE(hud.drawnKinds.empty());
  EXPECT_EQ(hud.shownHp[0], 1);
}

TEST_F(PlayerHudTest, AHudLetGoWithoutClearDeletesItsElements) {
  TestPlayer one(10, 6, 6, 3, 3);
  auto* own = new PlayerHud;
  own->setup(1920, 1080, {&one.p});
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
  gameClock = 1000;
  game.beginFrame();
  hud.drawPlayer(1920, 1080, players, -1, 0, gameClock);
  game.endFrame("player_hud");
  EXPECT_TRUE(game.looksLike(100, 60, "img/UI/player_b/hud_zidi_main.png"));
  EXPECT_TRUE(game.looksLike(186 + 16, 68 + 13, "img/UI/player_b/hud_health_lit.png"));
  EXPECT_TRUE(game.looksLike(186 + 24 * 8 + 16, 68 + 13, "img/UI/player_b/hud_health_unlit.png"));
  EXPECT_TRUE(game.looksLike(460, 100, "img/UI/player_b/hud_zidi_right_endcap.png"));
  EXPECT_TRUE(game.looksLike(175 + 24 * 4 + 13, 108, "img/UI/player_b/hud_energy_unlit.png"));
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
    gameClock = s.clock;
    hud.drawBossBar({s.health}, {100});
    EXPECT_FLOAT_EQ(bar.entries[0].targetHealth, s.red) << s.clock;
    EXPECT_NEAR(bar.entries[0].shownHealth, s.yellow, 0.01) << s.clock;
  }
  gameClock = 2000;
  game.beginFrame();
  hud.drawBossBar({50}, {100});
  game.endFrame("boss_bar");
  EXPECT_TRUE(game.looksLike(1856, 700, "img/UI/boss/bossBar_notch_red.png"));
  EXPECT_TRUE(game.looksLike(1856, 300, "img/UI/boss/bossBar_notch_yellow.png"));
  EXPECT_TRUE(game.looksLike(1856, 900, "img/UI/boss/bossBar_bot.png"));

  // The exit turns and slides for 3000 ms; then nothing is drawn.
  hud.dismissBossBar();
  gameClock = 3000;
  hud.drawBossBar({50}, {100});
  EXPECT_FLOAT_EQ(bar.offsetX, -3500);
  EXPECT_FLOAT_EQ(bar.offsetY, -1155);
  EXPECT_FLOAT_EQ(bar.angle, 10);
  gameClock = 5001;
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
