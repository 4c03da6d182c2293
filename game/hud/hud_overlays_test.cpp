// The level timer, currency panels, level challenge, co-op wait notice,
// floating texts, screen fade, signals, text backing, welcome panel, world
// prompts and lore table, and the refused draw of every piece that ends the
// program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/loop_state.h"
#include "game/core/options.h"
#include "game/core/test_support.h"
#include "game/core/text_tables.h"
#include "game/hud/currency_hud.h"
#include "game/hud/hud_common.h"
#include "game/hud/hud_services.h"
#include "game/hud/level_challenge.h"
#include "game/hud/screen_overlays.h"
#include "game/hud/test_support.h"
#include "game/hud/world_prompt.h"
#include "game/objects/room_objects.h"
#include "game/render/draw_state.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/render/text_font.h"
#include "game/render/ui_element.h"
#include "game/render/world_label.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/saves/unlock_save.h"
#include "game/world/floating_text.h"
#include "game/world/player.h"
#include "game/world/player_hud.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {
using hud_testing::HudFolder;
using hud_testing::meshBounds;
using hud_testing::RecordedFonts;

// Texts of the keys a test reads, so that each key shows as itself.
class KeyTexts {
 public:
  // Gives each key its own name in angle brackets as text, so "scsfailed" reads "<scsfailed>" and
  // an expected string shows which key was looked up. The names are kept for the destructor.
  explicit KeyTexts(std::initializer_list<const char*> keys) {
    for (const char* k : keys) {
      textTable.liveByKey[k] = crt::widen(std::string("<") + k + ">");
      keys_.emplace_back(k);
    }
  }
  // Erases the entries and does not bring back an earlier text, so a key listed here should not
  // have a live text that a later test relies on.
  ~KeyTexts() {
    for (const std::string& k : keys_) textTable.liveByKey.erase(k);
  }
  // A copy would erase the keys in its destructor while the first object's test still reads them.
  KeyTexts(const KeyTexts&) = delete;
  KeyTexts& operator=(const KeyTexts&) = delete;

 private:
  std::vector<std::string> keys_;
};

// ---- Level timer

TEST(LevelTimer, TextAndColours) {
  const platform_testing::Restore keptOptions{options};
  options = {};
  // hudOpacityFactor reads this value as a percentage, so 100 gives a factor of 1 and leaves the
  // colours below undimmed.
  options.applied[32] = 100;
  struct Case {
    int kind;
    double remaining;
    const char16_t* text;
    int r, g, b;
  };
  // The tinted channels follow 255 × remaining / 60000, cut to a whole number: 30000 ms gives 127
  // and 4700 ms gives 19. At 4300 ms the toxin clock is plain white, so the two rows near the end
  // cover both of its colours. The text cuts to whole seconds and does not go below 0:00.
  const Case cases[] = {
      {0, 61000, u"1:01", 255, 255, 255}, {0, 30000, u"0:30", 255, 127, 127},
      {1, 30000, u"0:30", 127, 255, 127}, {1, 4300, u"0:04", 255, 255, 255},
      {1, 4700, u"0:04", 19, 255, 19},    {0, -2500, u"0:00", 255, 0, 0},
  };
  for (const Case& c : cases) {
    BonusTimerDisplay t;
    t.start(c.remaining, c.kind);
    EXPECT_EQ(t.text(), c.text) << c.remaining;
    const auto l = t.look();
    EXPECT_EQ(std::vector<int>({l.red, l.green, l.blue}), std::vector<int>({c.r, c.g, c.b})) << c.remaining;
  }
}

TEST(LevelTimer, RunningOutAndDeciding) {
  BonusTimerDisplay toxin;
  toxin.start(100, BonusTimerDisplay::kToxin);
  toxin.tick(60, false);
  EXPECT_FALSE(toxin.checkExpired());
  // The second tick takes the clock from 40 to -20, which is what checkExpired looks for.
  toxin.tick(60, false);  // 20 ms over
  EXPECT_TRUE(toxin.checkExpired());
  EXPECT_TRUE(toxin.toxinExpired);
  // Expiry puts 10000 ms back on the toxin clock and keeps the overshoot: -20 + 10000 = 9980.
  // Being above zero again, it does not report a second time.
  EXPECT_DOUBLE_EQ(toxin.remaining, 9980);
  EXPECT_FALSE(toxin.checkExpired());  // once

  BonusTimerDisplay deadline;
  deadline.start(10, BonusTimerDisplay::kDeadline);
  deadline.tick(20, false);
  EXPECT_TRUE(deadline.checkExpired());
  // A deadline is not wound up again, so it stays at -10 and a caller has to expect the same
  // answer on each call.
  EXPECT_TRUE(deadline.checkExpired());  // every frame below 0

  BonusTimerDisplay kept;
  // Zero is the edge of success: a bonus clock decided with exactly 0 left counts as kept, while
  // the one below with -1 is lost.
  kept.start(0, BonusTimerDisplay::kBonus);
  kept.tick(17, true);
  EXPECT_TRUE(kept.decided && kept.success);
  EXPECT_EQ(kept.text(), u"0:00 !!");
  kept.tick(300, true);
  EXPECT_DOUBLE_EQ(kept.remaining, 0);  // a kept clock stops
  EXPECT_TRUE(kept.blinkOn);

  BonusTimerDisplay lost;
  lost.start(-1, BonusTimerDisplay::kBonus);
  lost.tick(17, true);
  EXPECT_FALSE(lost.success);
  lost.tick(1000, true);
  // -1 less the second tick's 1000. The 17 ms of the tick that decides are not taken off.
  EXPECT_DOUBLE_EQ(lost.remaining, -1001);  // still falling

  BonusTimerDisplay fed;
  fed.start(5000, 0);
  fed.setRemaining(0);
  fed.setRemaining(-4);
  // Zero and negative values are ignored by setRemaining, so the clock keeps the 5000 it was
  // started with.
  EXPECT_DOUBLE_EQ(fed.remaining, 5000);
  fed.setRemaining(1234);
  EXPECT_DOUBLE_EQ(fed.remaining, 1234);
}

// A decided clock blinks (white and yellow, white and green for toxin) at
// full alpha; an undecided one that ran out fades over 3000 ms.
TEST(LevelTimer, BlinkingAndFading) {
  const platform_testing::Restore keptOptions{options};
  options = {};
  options.applied[32] = 100;
  struct Case {
    int kind;
    double remaining;
    bool decided, blinkOn;
    int r, g, b, alpha;
  };
  // With blinkOn set a decided clock is white in both kinds shown; without it kinds 0 and 2 turn
  // yellow and kind 1 green. At -1500 ms, half of the fade, an undecided clock has alpha 128,
  // while a decided one with the same time keeps 255.
  const Case cases[] = {
      {0, 30000, true, true, 255, 255, 255, 255}, {0, 30000, true, false, 255, 255, 0, 255},
      {2, 30000, true, false, 255, 255, 0, 255},  {1, 30000, true, false, 0, 255, 0, 255},
      {1, 30000, true, true, 255, 255, 255, 255}, {0, -1500, false, false, 255, 0, 0, 128},
      {0, -1500, true, false, 255, 255, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.remaining << " " << c.decided << c.blinkOn);
    BonusTimerDisplay t;
    t.start(c.remaining, c.kind);
    // Sets the flags directly, so that each row has a known blink phase without ticking the clock
    // towards it.
    t.decided = c.decided, t.blinkOn = c.blinkOn;
    const auto l = t.look();
    EXPECT_EQ(std::vector<int>({l.red, l.green, l.blue, l.alpha}),
              std::vector<int>({c.r, c.g, c.b, c.alpha}));
  }
}

// The hidden kind counts down unseen; any clock at -3000 ms or below is gone.
TEST(LevelTimer, WhatIsDrawn) {
  HudFolder game;
  BonusTimerDisplay t;
  t.layout(1920, 1080);
  game.beginFrame();
  struct Case {
    int kind;
    double remaining;
    int quads;
  };
  // The two quads are the panel and the icon. The draw takes its 5 ms off as well, so -2990
  // becomes -2995 and still shows, while a clock started at -3000 is already past the fade.
  for (const Case c :
       {Case{4, 5000, 0}, Case{0, -2990, 2}, Case{0, -3000, 0}, Case{2, 100, 2}, Case{3, 100, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.remaining);
    t.start(c.remaining, c.kind);
    // The device's count runs on from case to case, so each case compares the difference.
    const int before = game.context->device()->drawCount();
    t.draw(5, false);
    EXPECT_EQ(game.context->device()->drawCount() - before, c.quads);
    // Kind 3 stands still as well as staying out of sight; kind 4 draws nothing either but loses
    // its 5 ms like the visible ones.
    EXPECT_DOUBLE_EQ(t.remaining, c.kind == 3 ? c.remaining : c.remaining - 5);
  }
  game.context->endScene();
}

TEST(LevelTimer, TheLayoutAt1080Lines) {
  HudFolder game;
  BonusTimerDisplay t;
  t.layout(1920, 1080);
  // The panel is 350 by 76 pixels and begins 3 pixels left of the screen; the icon is 64 square
  // and rises 8 above the panel's top edge, from 974 to 966.
  const auto panel = meshBounds(t.panelMesh.get()), icon = meshBounds(t.iconMesh.get());
  EXPECT_EQ(std::vector<float>({panel.x0, panel.y0, panel.x1, panel.y1}),
            std::vector<float>({-3, 974, 347, 1050}));
  EXPECT_EQ(std::vector<float>({icon.x0, icon.y0, icon.x1, icon.y1}),
            std::vector<float>({66, 966, 130, 1030}));
  EXPECT_EQ(t.textRect.x, 169);
  EXPECT_EQ(t.textRect.y, 999);
  EXPECT_EQ(t.textRect.width, 200);
  EXPECT_EQ(t.textRect.height, 100);
}

// ---- Currency panels

TEST(CurrencyPanels, RowsAndTexts) {
  HudFolder game;
  CurrencyHud c;
  c.layout(1920, 1080);
  struct Row {
    const CurrencyHud::Row* row;
    const TextBox* text;
    float top;
    double textY;
  };
  // The rows stack upwards in steps of 76, the height of a panel: 898, 822, 746, 670. In each the
  // text begins 25 below the row's top and the icon 8 above it.
  for (const Row& r :
       {Row{&c.nutsRow, &c.nutsRect, 898, 923}, Row{&c.tokensRow, &c.tokensRect, 822, 847},
        Row{&c.potentiaRow, &c.potentiaRect, 746, 771}, Row{&c.memoriaRow, &c.memoriaRect, 670, 695}}) {
    const auto panel = meshBounds(r.row->panel.get()), icon = meshBounds(r.row->icon.get());
    EXPECT_EQ(std::vector<float>({panel.x0, panel.y0, panel.x1, panel.y1}),
              std::vector<float>({-3, r.top, 247, r.top + 76}));
    EXPECT_EQ(std::vector<float>({icon.x0, icon.y0}), std::vector<float>({66, r.top - 8}));
    EXPECT_EQ(r.text->x, 169);
    EXPECT_EQ(r.text->y, r.textY);
  }
  // The long panel shares the top and bottom of the level timer's panel, 974 to 1050, one step
  // below the nuts row.
  const auto longPanel = meshBounds(c.longQuad.get());
  EXPECT_EQ(std::vector<float>({longPanel.x0, longPanel.y0, longPanel.x1, longPanel.y1}),
            std::vector<float>({300, 974, 650, 1050}));
  EXPECT_EQ(
      std::vector<double>({c.timeRect.x, c.timeRect.y, double(c.timeRect.width), double(c.timeRect.height)}),
      std::vector<double>({469, 999, 200, 24}));
  c.relayout();
  c.layout(1280, 720);
  // From 1080 to 720 lines the scale is 2/3: x goes from 169 to 112, the width from 200 to 133 and
  // the height from 100 to 66, each cut to a whole number.
  EXPECT_EQ(
      std::vector<double>({c.nutsRect.x, c.nutsRect.y, double(c.nutsRect.width), double(c.nutsRect.height)}),
      std::vector<double>({112, 605, 133, 66}));
  // Minutes are not folded into hours: 3725 s is 62 × 60 + 5. Seconds are padded to two digits.
  EXPECT_EQ(CurrencyHud::timeText(3725), u"62:05");
  EXPECT_EQ(CurrencyHud::timeText(65), u"1:05");
}

TEST(CurrencyPanels, MemoriaAndPotentiaByPanelMode) {
  CurrencyHud c;
  // Mode 1 measures from this moment, so the times in the table are 10000 plus the age of the last
  // gain.
  c.flashStart = 10000;
  struct Case {
    int mode;
    double now;
    bool shown;
    float fade;
  };
  // In mode 1 the rows show for 4000 ms, with 500 ms of fade at either end: an age of 250 gives
  // 0.5, and so does 3750. At 4000 they still count as shown, though fully clear, and at 4001 they
  // are gone. Mode 2 ignores the age and mode 0 hides the rows even within it.
  const Case cases[] = {{2, 0, true, 1},      {2, 90000, true, 1},    {1, 10250, true, 0.5f},
                        {1, 12000, true, 1},  {1, 13750, true, 0.5f}, {1, 14000, true, 0},
                        {1, 14001, false, 0}, {0, 10250, false, 1}};
  for (const Case& k : cases) {
    EXPECT_EQ(c.bankRowsShown(k.mode, k.now), k.shown) << k.mode << " " << k.now;
    // For hidden rows the fade is not compared, so the last number of those cases has no effect.
    if (k.shown) {
      EXPECT_FLOAT_EQ(c.bankRowsFade(k.mode, k.now), k.fade) << k.mode << " " << k.now;
    }
  }
  HudFolder game;
  c.layout(1920, 1080);
  EXPECT_EQ(c.flashStart, 0);  // a layout hides them during a level
}

// The texts by game mode and panel mode: two digits at least, the score in
// five in the challenge modes, the bank rows when shown, the run time.
TEST(CurrencyPanels, TheTextsByGameModeAndPanelMode) {
  // The banks, the game mode and the clock are globals; they are kept here so that later tests
  // find the values they had.
  const platform_testing::Restore kept{progressBanks.potentiaStandard.amount,
                                       progressBanks.potentiaCampaign.amount, playMode.gameMode,
                                       gameClocks.gameClock};
  HudFolder game;
  RecordedFonts fonts{5, 8};
  CurrencyHud c;
  c.layout(1920, 1080);
  c.tokens = 7, c.score = 42;
  // The two banks hold different amounts, so the text tells which one was read: game mode 5 shows
  // the campaign's 09 and game mode 2 the standard 04.
  progressBanks.potentiaStandard.amount = 4, progressBanks.potentiaCampaign.amount = 9;
  const std::uint32_t white = textColour(255, 255, 255, 255), black = textColour(0, 0, 0, 255),
                      dark = textColour(32, 32, 32, 255);
  struct Case {
    int gameMode, panelMode, nuts;
    bool score;
    const char16_t *nutsText, *potentia;  // no potentia: the bank rows hidden
  };
  // Game modes 6, 7, 9 and 11 show the score and 10 does not. Panel mode 1 hides the bank rows
  // here because the layout cleared flashStart and the clock stands at 100000.
  const Case cases[] = {
      {2, 1, 5, false, u"05", nullptr}, {5, 2, 123, false, u"123", u"09"}, {2, 2, 0, false, u"00", u"04"},
      {6, 0, 5, true, u"05", nullptr},  {7, 0, 5, true, u"05", nullptr},   {9, 0, 5, true, u"05", nullptr},
      {11, 0, 5, true, u"05", nullptr}, {10, 0, 5, false, u"05", nullptr},
  };
  gameClocks.gameClock = 100000;  // long after the last gain
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "game mode " << k.gameMode << " panel mode " << k.panelMode);
    playMode.gameMode = k.gameMode;
    // The recorded draws add up, so they are emptied before each case to leave this draw's texts
    // alone.
    fonts.clear();
    c.draw(k.nuts, k.panelMode, 3, true, 3725);
    const auto nuts = RecordedFonts::in(8, c.nutsRect), tokens = RecordedFonts::in(8, c.tokensRect),
               time = RecordedFonts::in(8, c.timeRect), memoria = RecordedFonts::in(8, c.memoriaRect),
               potentia = RecordedFonts::in(8, c.potentiaRect), score = RecordedFonts::in(5, c.scoreRect);
    EXPECT_EQ(nuts.text, k.nutsText);
    EXPECT_EQ(nuts.colour, white);
    EXPECT_EQ(nuts.shadow, black);
    EXPECT_EQ(tokens.text, u"07");
    EXPECT_EQ(tokens.shadow, dark);
    EXPECT_EQ(time.text, u"62:05");
    EXPECT_EQ(time.shadow, dark);
    EXPECT_EQ(score.text, k.score ? u"00042" : u"");
    if (k.score) {
      EXPECT_EQ(score.colour, white);
      EXPECT_EQ(score.shadow, dark);
    }
    // The memoria and potentia rows appear together, so one null in the table stands for both
    // being absent.
    EXPECT_EQ(memoria.text, k.potentia ? u"03" : u"");
    EXPECT_EQ(potentia.text, k.potentia ? k.potentia : u"");
    if (k.potentia) {
      EXPECT_EQ(memoria.colour, white);
      EXPECT_EQ(potentia.shadow, black);
    }
  }
  // Half way into a gain's fade the bank rows' texts are half strong; no
  // time panel, no time text.
  playMode.gameMode = 2;
  // 250 ms into the 500 ms fade gives a factor of 0.5, and 255 × 0.5 is cut to an alpha of 127.
  c.flashStart = 100000 - 250;
  fonts.clear();
  c.draw(5, 1, 3, false, 3725);
  EXPECT_EQ(RecordedFonts::in(8, c.memoriaRect).colour, textColour(255, 255, 255, 127));
  EXPECT_EQ(RecordedFonts::in(8, c.potentiaRect).shadow, textColour(0, 0, 0, 127));
  // The fade belongs to the bank rows; the nuts text in the same draw stays at full strength.
  EXPECT_EQ(RecordedFonts::in(8, c.nutsRect).colour, white);
  EXPECT_EQ(RecordedFonts::in(8, c.timeRect).count, 0);
}

// ---- Level challenge

class Challenge : public ::testing::Test {
 protected:
  // The challenge, its deck, the clock and the level number are globals. Level 1 is below the
  // difficulty at which sub-kind 3 is allowed, so a test that wants it has to raise the level.
  void SetUp() override {
    levelChallenge.quit();
    levelChallenge.deck.clear();
    gameClocks.gameClock = 0;
    currentLevel.levelNumber = 1;
  }
  void TearDown() override {
    levelChallenge.quit();
    levelChallenge.kind = levelChallenge.subKind = levelChallenge.param = 0;
    levelChallenge.deck.clear();
    currentLevel.levelNumber = -1;
    gameClocks.gameClock = 0;
  }
};

TEST_F(Challenge, TheDrawFromTheDeck) {
  struct Case {
    std::vector<int> deck;  // taken from the end
    int level;
    int kind, subKind;
    std::size_t left;
  };
  // In the {5, 3} row, 3 comes off the back, level 1 turns it into sub-kind 0, and that takes the
  // 5 as well, whose being odd picks kind 1. Two values are used up and none is left. At level 3
  // the same 3 stands and the value beneath it stays in the deck.
  const Case cases[] = {
      {{9, 1}, 1, 2, 1, 1},  // sub-kind 1: no damage
      {{9, 2}, 1, 7, 2, 1},  // sub-kind 2: flee
      {{5, 3}, 1, 1, 0, 0},  // sub-kind 3 below difficulty 3 takes a second, odd value
      {{4, 3}, 1, 2, 0, 0},  // ... an even one
      {{4, 3}, 3, 1, 3, 1},  // from difficulty 3 it stays
      {{7, 0}, 1, 1, 0, 0},  // sub-kind 0 itself
  };
  for (const Case& c : cases) {
    levelChallenge.deck = c.deck;
    currentLevel.levelNumber = c.level;
    // Three zeros ask choose to draw for itself; the tests below pass a kind of their own.
    levelChallenge.choose(0, 0, 0);
    EXPECT_EQ(levelChallenge.kind, c.kind) << c.deck.back() << " level " << c.level;
    EXPECT_EQ(levelChallenge.subKind, c.subKind) << c.deck.back();
    EXPECT_EQ(levelChallenge.deck.size(), c.left) << c.deck.back();
  }
  // An empty deck draws from the C generator.
  crt::srand(77);
  const int r = crt::rand();
  // Seeding again with the same number lets choose meet the value that was just read into r.
  crt::srand(77);
  levelChallenge.deck.clear();
  levelChallenge.choose(0, 0, 0);
  // The last case left the level at 1, so here too a drawn 3 falls back to sub-kind 0.
  EXPECT_EQ(levelChallenge.subKind, r % 5 == 3 ? 0 : r % 5);
  levelChallenge.rollDeck();
  EXPECT_EQ(levelChallenge.deck.size(), 50u);
  // Sub-kind 4: a clock challenge whose param comes from the C generator,
  // never from the deck.
  crt::srand(91);
  const int p = crt::rand() % 4;
  crt::srand(91);
  levelChallenge.deck = {9, 4};
  levelChallenge.choose(0, 0, 0);
  EXPECT_EQ(levelChallenge.kind, 1);
  EXPECT_EQ(levelChallenge.subKind, 4);
  EXPECT_EQ(levelChallenge.param, p);
  EXPECT_EQ(levelChallenge.deck, std::vector<int>{9});
}

// Each kind's announcement lines; limit jumps also starts its
// count.
TEST_F(Challenge, TheAnnouncementOfEachKind) {
  // Lists the keys the expected lines are put together from. It has to be made before the cases,
  // which look the texts up while they are built.
  const KeyTexts texts{"scsbonus", "scsnodamage", "scsnopowers",     "scsdontattack",
                       "scsflee",  "scstimeleft", "scspowersareokay"};
  auto key = [](const char* k) { return textByKey(k); };
  // Gives lines such as "<scsbonus>: <scsnodamage>!".
  auto bonus = [&](const char* k) { return key("scsbonus") + u": " + key(k) + u"!"; };
  const std::u16string timeLeft = key("scstimeleft") + u": ";
  struct Case {
    int kind, subKind, param;
    std::u16string line1, line2;
    int jumps;
  };
  // The second lines differ in a way that is easy to miss: kinds 1 and 2 leave it empty, while
  // kinds 3, 5, 6, 7 and the unknown 9 set two spaces. Kind 1 has the same text for each of its
  // sub-kinds and params.
  const Case cases[] = {
      {1, 3, 0, timeLeft, u"", 0},
      {1, 4, 0, timeLeft, u"", 0},
      {1, 4, 1, timeLeft, u"", 0},
      {1, 4, 2, timeLeft, u"", 0},
      {1, 4, 3, timeLeft, u"", 0},
      {1, 4, 5, timeLeft, u"", 0},
      {1, 0, 0, timeLeft, u"", 0},
      {1, 2, 0, timeLeft, u"", 0},
      {2, 1, 0, bonus("scsnodamage"), u"", 0},
      {2, 0, 0, bonus("scsnodamage"), u"", 0},
      {3, 2, 0, bonus("scsnopowers"), u"  ", 0},
      {4, 0, 0, bonus("scsdontattack"), u"(" + key("scspowersareokay") + u")", 0},
      {5, 0, 0, u"BONUS: DON'T DASH!", u"  ", 0},
      {6, 0, 0, u"BONUS: LIMIT JUMPS!", u"  ", 5},
      {7, 0, 0, bonus("scsflee"), u"  ", 0},
      {9, 0, 0, u"CHALLENGE ERROR :(", u"  ", 0},
  };
  gameClocks.gameClock = 4000;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << "/" << c.subKind << "/" << c.param);
    // Leaves the marks of an earlier, lost challenge behind, to show that choosing and announcing
    // a new one clears them.
    levelChallenge.failed = levelChallenge.ended = true;
    levelChallenge.jumpsLeft = levelChallenge.shownJumps = 3;
    levelChallenge.choose(c.kind, c.subKind, c.param);
    levelChallenge.announce();
    EXPECT_EQ(challengeNotice.line1, c.line1);
    EXPECT_EQ(challengeNotice.line2, c.line2);
    EXPECT_EQ(levelChallenge.jumpsLeft, c.jumps);
    EXPECT_EQ(levelChallenge.shownJumps, 0);
    EXPECT_TRUE(levelChallenge.active);
    EXPECT_FALSE(levelChallenge.failed || levelChallenge.ended);
    EXPECT_DOUBLE_EQ(levelChallenge.startTime, 4000);
  }
}

// The notice's texts: white while running, green once kept, red once lost,
// at the box's alpha times the HUD opacity, over a dark shadow; a kept
// clock challenge shows its seconds left. (Each line is drawn as wrapped
// once: on one line, ending in a space.)
TEST_F(Challenge, TheNoticeColours) {
  HudFolder game(1920, 1080);
  RecordedFonts fonts{0};
  // The notice is a global without a layout in this folder yet; its text rectangles, which the
  // checks search by, come from here.
  challengeNotice.layout(1920, 1080);
  const KeyTexts texts{"scssuccess", "scsfailed", "scstimeleft"};
  options.applied[32] = 50;  // half the HUD's opacity
  const std::uint32_t dark = textColour(32, 32, 32, 255);
  // Reads the notice's second line, the one that carries the outcome and the time left.
  auto seen = [] { return RecordedFonts::in(0, challengeNotice.box.rect2); };

  levelChallenge.choose(3, 0, 0);
  gameClocks.gameClock = 1000;
  levelChallenge.announce();
  // 2000 ms after the announcement the box has long finished its fade, so the halved opacity alone
  // makes the alpha 127.
  gameClocks.gameClock = 3000;  // faded in
  fonts.clear();
  EXPECT_FALSE(challengeNotice.drawIfVisible());
  EXPECT_EQ(seen().colour, textColour(255, 255, 255, 127));
  // Clears the lowest byte, the alpha, on both sides, so the shadow's colour is compared and its
  // strength is not.
  EXPECT_EQ(seen().shadow & ~0xFFu, dark & ~0xFFu);
  EXPECT_EQ(RecordedFonts::in(0, challengeNotice.box.rect1).text, challengeNotice.line1 + u" ");

  // Asking for the result of a challenge that has not failed settles it as kept and returns true.
  EXPECT_TRUE(levelChallenge.showResult());  // kept
  fonts.clear();
  challengeNotice.drawIfVisible();
  EXPECT_EQ(seen().text, textByKey("scssuccess") + u"! ");
  EXPECT_EQ(seen().colour, textColour(50, 255, 50, 127));

  levelChallenge.choose(2, 0, 0);
  // Announced while the clock still reads 3000, so the draw at 5000 again comes after the fade.
  levelChallenge.announce();
  gameClocks.gameClock = 5000;
  // For a kind 2 challenge one breach is enough to lose, unlike the counted jumps of kind 6.
  levelChallenge.applyBreach(gameClocks.gameClock);  // lost
  fonts.clear();
  challengeNotice.drawIfVisible();
  EXPECT_EQ(seen().text, textByKey("scsfailed") + u" ");
  EXPECT_EQ(seen().colour, textColour(255, 50, 50, 127));
  EXPECT_FALSE(levelChallenge.showResult());
  EXPECT_EQ(challengeNotice.line2, textByKey("scsfailed"));  // left as it was

  // Kept with 12.5 s of the 25 left.
  options.applied[32] = 100;
  // This kind runs for 25 s: announced at 10000 and drawn at 22500, it has used 12.5 s and has
  // 12.5 s left.
  levelChallenge.choose(1, 0, 0);
  gameClocks.gameClock = 10000;
  levelChallenge.announce();
  gameClocks.gameClock = 22500;
  fonts.clear();
  challengeNotice.drawIfVisible();
  EXPECT_EQ(seen().text, u"12.50 ");
  EXPECT_EQ(seen().colour, textColour(255, 255, 255, 255));
  // Keeping a clock challenge freezes the time into the second line, after the success text.
  EXPECT_TRUE(levelChallenge.showResult());
  EXPECT_EQ(challengeNotice.line2, textByKey("scssuccess") + u"! 12.50");
  // The notice outlives this test, so its box has to let go of the meshes while the folder's
  // context still exists.
  challengeNotice.box.release();
}

TEST_F(Challenge, JumpsLeft) {
  levelChallenge.choose(6, 0, 0);
  levelChallenge.announce();
  EXPECT_EQ(challengeNotice.line1, u"BONUS: LIMIT JUMPS!");
  // Six jumps against an allowance of five. The fifth returns 1 with "0 JUMPS LEFT" and has not
  // lost yet; the sixth returns 2 and ends the challenge as failed.
  for (int jump = 1; jump <= 6; ++jump) {
    gameClocks.gameClock += 100;
    const int result = levelChallenge.applyBreach(gameClocks.gameClock);
    challengeNotice.drawIfVisible();
    if (jump <= 5) {
      EXPECT_EQ(result, 1) << jump;
      EXPECT_EQ(challengeNotice.line2, crt::wformat(u"%d JUMPS LEFT", 5 - jump));
      EXPECT_FALSE(levelChallenge.failed);
    } else {
      EXPECT_EQ(result, 2);
      EXPECT_TRUE(levelChallenge.failed && levelChallenge.ended);
      EXPECT_EQ(challengeNotice.line2, textByKey("scsfailed"));
    }
  }
}

TEST_F(Challenge, TheClockRunsOutOnceAndTheNoticeFades) {
  levelChallenge.choose(1, 0, 0);
  levelChallenge.announce();
  // Counts the frames on which the draw reports that the time ran out; a caller acting on that
  // report would otherwise do so more than once.
  int trues = 0;
  for (gameClocks.gameClock = 0; gameClocks.gameClock < 27000; gameClocks.gameClock += 17)
    trues += challengeNotice.drawIfVisible();
  EXPECT_EQ(trues, 1);
  EXPECT_TRUE(levelChallenge.failed);
  EXPECT_FALSE(levelChallenge.showResult());
  // With frames 17 ms apart, the first one past the limit is at 1471 × 17 = 25007 ms, so the
  // result may be up to one step late.
  EXPECT_NEAR(levelChallenge.resultTime, 25000, 17);

  // The fades: in over 1000 ms, full 2000 ms after the outcome, hidden at 5000 ms.
  levelChallenge.choose(3, 0, 0);
  gameClocks.gameClock = 1000;
  levelChallenge.announce();
  struct Step {
    double clock;
    float alpha;
  };
  // The ramp is squared: 500 ms of the 1000 make 0.5, and 0.5 × 0.5 is 0.25. Without an outcome
  // the box stays at full strength, as at 9000.
  for (const Step s : {Step{1000, 0}, Step{1500, 0.25f}, Step{2000, 1}, Step{9000, 1}})
    EXPECT_FLOAT_EQ(challengeNotice.boxAlpha(s.clock), s.alpha) << s.clock;
  gameClocks.gameClock = 10000;
  EXPECT_TRUE(levelChallenge.showResult());
  // Counted from the outcome at 10000, the fall runs from 2000 to 5000 ms. At 13500 half of it is
  // left, which squared is 0.25.
  for (const Step s : {Step{12000, 1}, Step{13500, 0.25f}, Step{15000, 0}})
    EXPECT_FLOAT_EQ(challengeNotice.boxAlpha(s.clock), s.alpha) << s.clock;
  gameClocks.gameClock = 14999;
  challengeNotice.drawIfVisible();
  EXPECT_TRUE(levelChallenge.active);
  // One millisecond past the 5000 the draw itself switches the challenge off; no other call is
  // needed to end it.
  gameClocks.gameClock = 15001;
  challengeNotice.drawIfVisible();
  EXPECT_FALSE(levelChallenge.active);
}

TEST(CoopWait, TextsAndFades) {
  const platform_testing::Restore keptClock{gameClocks.gameClock};
  CoopWaitNotice n;
  n.kind = 1;
  // Picks the two texts by kind, so kind has to be set before show.
  n.show(1000);
  EXPECT_EQ(n.line1, textByKey("ogshostwaiting"));
  EXPECT_EQ(n.line2, textByKey("ogshostwaitingb"));
  // The same squared ramp as the challenge notice: half of the 1000 ms gives 0.25.
  EXPECT_FLOAT_EQ(n.boxAlpha(1500), 0.25f);
  n.kind = 3;
  n.show(0);  // the joining line at once at full strength
  EXPECT_EQ(n.line2, textByKey("gvsplayerjoining"));
  EXPECT_FLOAT_EQ(n.boxAlpha(1500), 1);
  n.ended = true;
  // Full for 2000 ms after the end, then 3000 ms of fall: 5500 is 3500 after it, half way down, so
  // 0.25 once squared.
  n.endTime = 2000;
  EXPECT_FLOAT_EQ(n.boxAlpha(4000), 1);
  EXPECT_FLOAT_EQ(n.boxAlpha(5500), 0.25f);
  // 5001 ms after the end, just past the limit, so the draw has nothing to show and clears active.
  gameClocks.gameClock = 7001;
  EXPECT_FALSE(n.drawIfVisible());
  EXPECT_FALSE(n.active);
}

// The lines are wrapped once, with the notice's width (0: one line, single
// spaces, one space at the end).
TEST(CoopWait, EachLineIsWrappedOnce) {
  // Declared before the folder and the notice, so it runs after both are destroyed.
  const platform_testing::AtScopeEnd cleanUp([&] {
    fontSlots.activeFonts[0] = {};
    fontDrawRecording.recordDraws = false;
  });
  HudFolder game(320, 180);
  fontDrawRecording.recordDraws = true;
  // Slot 0 gets a plain and an outlined font by hand, so that the recorded draws can be read back
  // from the plain one.
  fontSlots.activeFonts[0].plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
  fontSlots.activeFonts[0].outlined = std::make_unique<TextFont>("s", 12, 1, 1, 1, 0);
  CoopWaitNotice n;
  n.layout(320, 180);
  n.kind = 1;
  n.show(0);
  // Replaces the texts that show picked, so the test has a line with two spaces in a row.
  n.line1 = u"waiting  for a partner";
  n.line2 = u"ready";
  game.drain();
  EXPECT_FALSE(n.drawIfVisible());
  const auto& draws = fontSlots.activeFonts[0].plain->draws;
  ASSERT_EQ(draws.size(), 2u);
  // The inner double space survives and a single space is added at the end, the mark of one pass
  // through the wrap.
  EXPECT_EQ(draws[0].text, u"waiting  for a partner ");
  EXPECT_EQ(draws[1].text, u"ready ");
}

// ---- Floating texts

TEST(FloatingTexts, MergingAndHiding) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    options = {};
    gameClocks.gameClock = 0;
  });
  // Starts from default options, since one of them keeps floating texts from being added.
  options = {};
  FloatingTextList list;
  gameClocks.gameClock = 1000;
  for (int i = 0; i < 3; ++i) {
    // The same key and sub-key each time, so the three amounts of 5 join into one entry and the
    // text is made anew from the total, "$15".
    list.add(static_cast<float>(i), 2, u"$5", 2, true, 5, 7, 0, 2, 1000);
    gameClocks.gameClock += 100;
  }
  ASSERT_EQ(list.entries.size(), 1u);
  EXPECT_EQ(list.entries[0].text->text, u"$15");
  EXPECT_FLOAT_EQ(list.entries[0].text->x, 2);  // the last place

  list.add(0, 0, u"-1", 3, true, -1, 8, 0, 3, 1000);
  list.add(0, 0, u"-2", 3, true, -2, 8, 0, 3, 1000);
  // The merged text is built from the sum -3 and the word for its kind; neither of the two texts
  // passed in is kept.
  EXPECT_EQ(list.entries.back().text->text, u"-3 " + textByKey("pmhp"));
  list.add(0, 0, u"+4", 3, false, 4, 8, 0, 3, 1000);  // a non-mergeable text stacks
  EXPECT_EQ(list.entries.size(), 3u);

  // With this option set, addWorldFloatingText leaves the world's list untouched; the list is
  // emptied first so that the check means something.
  options.applied[11] = 1;
  worldLists.worldTexts.clear();
  addWorldFloatingText(0, 0, u"$1", 2, true, 1, 1, 0, 2, 1000);
  EXPECT_TRUE(worldLists.worldTexts.entries.empty());

  // Two expired texts go in one pass; one that may not expire stays.
  gameClocks.gameClock = 99999;
  list.entries[1].text->mayExpire = false;
  // The entries on either side of the kept one, the first and the third, expire together, so a
  // removal that skips a neighbour or stops at the first match would show here.
  list.removeExpired();
  EXPECT_EQ(list.entries.size(), 1u);
}

TEST(FloatingTexts, MergeRules) {
  const platform_testing::AtScopeEnd cleanUp([&] { gameClocks.gameClock = 0; });
  options = {};
  FloatingTextList list;
  gameClocks.gameClock = 1000;
  // All four use key 5 and differ in one respect each, so none of them may join another.
  list.add(0, 0, u"$1", 2, false, 1, 5, 0, 2, 1000);  // not mergeable
  list.add(0, 0, u"$2", 2, true, 2, 5, 0, 2, 1000);   // does not merge into it
  list.add(0, 0, u"+3", 3, true, 3, 5, 0, 3, 1000);   // another kind
  list.add(0, 0, u"$4", 2, true, 4, 5, 1, 2, 1000);   // another sub-key
  ASSERT_EQ(list.entries.size(), 4u);
  // A merge restarts the rise by up to 500 ms and lives that much longer.
  struct Step {
    double now, start, end;
  };
  // The second entry starts at 1000 and ends at 2000. At 1200 it is 200 old and moves on by 200,
  // to 1200 and 2200. At 3000 it is 1800 old, but the step is held to 500, giving 1700 and 2700.
  for (const Step st : {Step{1200, 1200, 2200}, Step{3000, 1700, 2700}}) {
    gameClocks.gameClock = st.now;
    list.add(1, 1, u"ignored", 2, true, 1, 5, 0, 2, 1000);
    EXPECT_DOUBLE_EQ(list.entries[1].text->startTime, st.start) << st.now;
    EXPECT_DOUBLE_EQ(list.entries[1].text->endTime, st.end) << st.now;
  }
  // 2 + 1 + 1 = 4, the two merges of the loop included; the text passed with them is not used.
  EXPECT_EQ(list.entries[1].text->text, u"$4");
  EXPECT_EQ(list.entries[2].text->text, u"+3");  // untouched
  // A matching entry without a text only adds to its total.
  list.entries[1].text.reset();
  list.add(0, 0, u"$9", 2, true, 9, 5, 0, 2, 1000);
  EXPECT_EQ(list.entries.size(), 4u);
  // The total of 4 grows by 9 although there is no text to rewrite, and no fifth entry is made.
  EXPECT_EQ(list.entries[1].total, 13);
  // Energy shows its plus and its word; other kinds the number alone.
  EXPECT_EQ(FloatingTextList::mergedText(2, 4), u"+2 " + textByKey("pmnrg"));
  EXPECT_EQ(FloatingTextList::mergedText(-2, 4), u"-2 " + textByKey("pmnrg"));
  // A kind without a word of its own gets neither a plus nor a suffix.
  EXPECT_EQ(FloatingTextList::mergedText(7, 9), u"7");
}

// A new text, of any style, takes the floating texts' font (slot 6); its
// font kind picks another slot; the colour kind the colour.
TEST(FloatingTexts, FontSlotAndColourByStyleAndKind) {
  // The font slots and the recording switch are globals; left filled, they would change how later
  // tests draw their text.
  const platform_testing::AtScopeEnd cleanUp([&] {
    for (const std::size_t slot : {0, 5, 6, 7}) fontSlots.activeFonts[slot] = {};
    fontDrawRecording.recordDraws = false;
  });
  fontDrawRecording.recordDraws = true;
  for (const std::size_t slot : {0, 5, 6, 7}) {
    fontSlots.activeFonts[slot].plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
    fontSlots.activeFonts[slot].outlined = std::make_unique<TextFont>("s", 12, 1, 1, 1, 0);
  }
  struct Case {
    int style;
    int fontKind;  // 0: as made
    std::size_t slot;
    unsigned colourKind;
    std::uint32_t colour;
  };
  // The first five rows keep the font kind the constructor chose and all land in slot 6, whatever
  // the style. The last three set it by hand: 1 leads to slot 0, 3 to slot 5 and 4 to slot 7.
  for (const Case c :
       {Case{0, 0, 6, 0, textColour(255, 255, 255)}, Case{1, 0, 6, 3, textColour(111, 255, 121)},
        Case{2, 0, 6, 7, textColour(220, 114, 255)}, Case{3, 0, 6, 6, textColour(180, 180, 180)},
        Case{4, 0, 6, 1, textColour(255, 92, 92)}, Case{2, 1, 0, 0, textColour(255, 255, 255)},
        Case{2, 3, 5, 0, textColour(255, 255, 255)}, Case{2, 4, 7, 0, textColour(255, 255, 255)}}) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.fontKind);
    // Empties all four slots, so that a draw left by an earlier case cannot pass for this one.
    for (const std::size_t slot : {0, 5, 6, 7}) fontSlots.activeFonts[slot].plain->draws.clear();
    FloatingText t(0, 0, 1000, u"12", c.colourKind, c.style);
    // Zero leaves the constructor's own choice in place, which is what the first rows are about.
    if (c.fontKind != 0) t.fontKind = c.fontKind;
    t.draw(0, 500, gameClocks.gameClock);  // at its start: full strength
    const auto& draws = fontSlots.activeFonts[c.slot].plain->draws;
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].colour, c.colour);
  }
}

// ---- Screen fade, signals, text backing, welcome panel

TEST(ScreenFadeTest, RiseFallAndImmediate) {
  const platform_testing::Restore kept{screenFade.level, gameClocks.frameStep};
  HudFolder game;
  // The fade's meshes belong to the folder's context: they go before it.
  const platform_testing::AtScopeEnd releaseFade([] {
    screenFade.quad.reset();
    screenFade.black.reset();
  });
  screenFade.init(1920, 1080);
  screenFade.level = 0;
  // A fixed step of 1/60 s makes the change of each draw known beforehand.
  gameClocks.frameStep = 1000.0 / 60;
  for (int frame = 0; frame < 15; ++frame) screenFade.draw(0.5f, false);
  // The rise is 2 a second, 1/30 a frame, so 15 frames make 0.5. The small tolerance is for the
  // rounding of 15 additions.
  EXPECT_NEAR(screenFade.level, 0.5f, 1e-5);  // 250 ms
  // One more frame must stop exactly at the target and not step over it.
  screenFade.draw(0.5f, false);
  EXPECT_EQ(screenFade.level, 0.5f);
  screenFade.draw(0, false);
  // The fall is twice as fast as the rise, 4 a second, so one frame takes off 4/60.
  EXPECT_NEAR(screenFade.level, 0.5f - 4.0f / 60, 1e-5);
  screenFade.draw(0, true);
  EXPECT_EQ(screenFade.level, 0);
  screenFade.draw(0, false);
  EXPECT_EQ(screenFade.level, 0);
  // The immediate flag sets the level in one draw, upwards here as well as down to zero above.
  screenFade.draw(0.8f, true);
  EXPECT_FLOAT_EQ(screenFade.level, 0.8f);
  // The quad reaches 10 pixels beyond the 1920x1080 screen on each side.
  const auto quad = meshBounds(screenFade.quad.get());
  EXPECT_EQ(std::vector<float>({quad.x0, quad.y0, quad.x1, quad.y1}),
            std::vector<float>({-10, -10, 1930, 1090}));
}

TEST(Signals, PlacementFadeAndRemoval) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    signalDisplay.signals.clear();
    gameClocks.gameClock = 0;
  });
  HudFolder game(640, 360);
  // Identity: the camera-relative point is its own clip point, w taken as 1.
  worldCamera.worldViewProjection = Matrix4();
  signalDisplay.signals.clear();
  gameClocks.gameClock = 1000;
  const float x = camera.getX() - 0.25f, y = camera.getY() - 1.5f;  // the screen centre
  signalDisplay.add(x, y, 2);
  signalDisplay.add(x, y, 8);  // dropped
  // A single entry shows that kind 8 was refused while kind 2 was taken.
  ASSERT_EQ(signalDisplay.signals.size(), 1u);
  const auto& s = signalDisplay.signals[0];
  struct Step {
    double age;
    float opacity;
  };
  // An age of 125 ms at half strength fits a rise over 250 ms, and 2500 ms at half strength a fall
  // over the last 1000 of the 3000 ms a signal lives.
  for (const Step t : {Step{125, 0.5f}, Step{1000, 1}, Step{2500, 0.5f}}) {
    const auto at = signalDisplay.place(s, 1000 + t.age);
    EXPECT_FLOAT_EQ(at.angle, -90) << t.age;  // on screen
    EXPECT_NEAR(at.opacity, t.opacity, 1e-5) << t.age;
  }
  EXPECT_NEAR(signalDisplay.place(s, 2000).a, 0.5f, 1e-5);
  // Far to the left at the height of the centre: at 5 % of the width, pointing left.
  const auto left = signalDisplay.place({0, x - 1000, y, 0}, 1000);
  // A point far outside the view is held at the edge of the screen, and its arrow turns towards it
  // from the -90 degrees it has on screen.
  EXPECT_NEAR(left.a, 0.05f, 1e-5);
  EXPECT_NEAR(left.b, 0.5f, 1e-5);
  EXPECT_NEAR(left.angle, 180, 0.01);
  // Two that expire together both go.
  signalDisplay.layout();
  // At 3001 the first two are 3001 ms old and the third 1001. The two that go are neighbours,
  // which would trip a loop that steps past the element after a removal.
  signalDisplay.signals = {{1, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 2000}};
  gameClocks.gameClock = 3001;
  signalDisplay.draw();
  ASSERT_EQ(signalDisplay.signals.size(), 1u);
  EXPECT_EQ(signalDisplay.signals[0].kind, 4);
}

TEST(TextBackingTest, DarkensFiveBeyondTheRectangle) {
  HudFolder game(320, 180);
  textBacking.layout();
  game.drain();
  game.context->beginScene();
  game.context->clear(1, 1, 1, 1, 1, 1, 0);
  // An offset that would move the backing well away from the tested pixels if the draw took it
  // into account.
  textEffects.uiOffsetY = 40;  // ignored
  // A rectangle of no size leaves just the margin: 5 pixels each way, so x from 95 to 104 and y
  // from 45 to 54.
  textBacking.draw(100, 50, 0, 0);
  textEffects.uiOffsetY = 0;
  game.endFrame("text_backing");
  auto level = [&](int x, int y) { return int(raster::red(game.pixel(x, y))); };
  // Half black over a white ground gives about 127; the pixels one step further out, at 94 and
  // 105, have to stay pure white.
  EXPECT_NEAR(level(95, 45), 127, 3);
  EXPECT_NEAR(level(104, 54), 127, 3);
  EXPECT_EQ(level(94, 44), 255);
  EXPECT_EQ(level(105, 55), 255);
  textBacking.release();
}

// The overlays' quads are made at layout time; a context made since (the
// device made again) gets quads of its own when they next draw.
TEST(OverlayQuads, DrawOnAContextMadeAfterTheirLayout) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    screenFade.quad.reset();
    screenFade.black.reset();
    screenFade.level = 0;
    textBacking.release();
    signalDisplay.signals.clear();
    signalDisplay.arrowQuad.reset();
    signalDisplay.iconQuad.reset();
    gameClocks.gameClock = 0;
  });
  struct Case {
    const char* name;
    void (*layout)();
    void (*draw)();
  };
  // The lambdas capture nothing, as plain function pointers require, and so work on the global
  // pieces.
  const Case cases[] = {
      {"screen_fade", [] { screenFade.init(320, 180); }, [] { screenFade.draw(1, true); }},
      {"text_backing", [] { textBacking.layout(); }, [] { textBacking.draw(100, 50, 20, 10); }},
      {"signals", [] { signalDisplay.layout(); },
       [] {
         // Starts at 0 and is drawn at 1000, an age at which a signal is at full strength.
         signalDisplay.signals = {{2, 0, 0, 0}};
         gameClocks.gameClock = 1000;
         signalDisplay.draw();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HudFolder game(320, 180);
    c.layout();
    game.drain();
    // Replaces the context after the layout, so the quads just made belong to one that is gone
    // when the draw comes.
    game.remakeContext(320, 180);
    game.beginFrame();
    // Read after the context was made again, so the count is the new device's.
    const int before = game.context->device()->drawCount();
    c.draw();
    EXPECT_GT(game.context->device()->drawCount(), before);
    game.endFrame(std::string("overlay_after_change_") + c.name);
  }
}

TEST(Welcome, CountdownAndTransitionFade) {
  const platform_testing::Restore kept{loopRequests.screenTransition.start, gameClocks.realClock,
                                       screenState.screenWidth, screenState.screenHeight};
  // 90061 s is 86400 + 3600 + 60 + 1: one day, one hour, one minute and one second.
  const std::u16string m = welcomePanel.message(90061);
  std::size_t ones = 0;
  // Searches for a one at the start of a line and goes on one character after each find; four
  // finds mean one for each part of the count.
  for (std::size_t at = m.find(u"\n 1 "); at != std::u16string::npos; at = m.find(u"\n 1 ", at + 1)) ++ones;
  EXPECT_EQ(ones, 4u);
  // Past the date the count stands at zero.
  EXPECT_NE(welcomePanel.message(-26 * 3600).find(u" 0 " + textByKeyCopy("menu_main_days")),
            std::u16string::npos);
  EXPECT_NE(welcomePanel.message(-26 * 3600).find(u" 0 " + textByKeyCopy("menu_main_hours")),
            std::u16string::npos);
  loopRequests.screenTransition.start = 10000;
  struct Step {
    double e;
    float fade;
  };
  // The factor falls over the first 500 ms, stays at zero until 1000 and is back at 1 by 1500, so
  // the panel is out of sight in the middle of a transition.
  for (const Step s : {Step{0, 1}, Step{250, 0.5f}, Step{500, 0}, Step{750, 0}, Step{1000, 0},
                       Step{1250, 0.5f}, Step{1500, 1}, Step{4000, 1}}) {
    gameClocks.realClock = 10000 + s.e;
    EXPECT_FLOAT_EQ(transitionFade(), s.fade) << s.e;
  }
  screenState.screenWidth = 1920, screenState.screenHeight = 1080;
  welcomePanel.layout();
  // The rectangle is a share of the screen: 0.65 × 1920 = 1248, 0.4 × 1080 = 432, a quarter of the
  // width and 0.4 of the height.
  EXPECT_EQ(welcomePanel.messageRect.x, 1248);
  EXPECT_EQ(welcomePanel.messageRect.y, 432);
  EXPECT_EQ(welcomePanel.messageRect.width, 480);
  EXPECT_EQ(welcomePanel.messageRect.height, 432);
}

// The panel's two texts: the count-down message centred in its rectangle
// and the version at the bottom right, both white at the transition's fade.
TEST(Welcome, TheDrawnMessageAndVersion) {
  const platform_testing::Restore kept{welcomePanelClock.now, gameClocks.realClock,
                                       loopRequests.screenTransition.start};
  HudFolder game(1920, 1080);
  RecordedFonts fonts{0};
  const KeyTexts texts{"menu_main_welcome", "menu_main_eadesc",  "menu_main_nextupdate", "menu_main_days",
                       "menu_main_hours",   "menu_main_minutes", "menu_main_seconds"};
  welcomePanel.layout();
  // Holds the panel's clock 90061 s before the moment it counts down to, so the message does not
  // depend on the day the test runs.
  welcomePanelClock.now = [] { return std::int64_t{1619035200 - 90061}; };
  loopRequests.screenTransition.start = 10000;
  // 250 ms into the transition the fade is 0.5, which gives both texts an alpha of 127.
  gameClocks.realClock = 10250;  // half way out
  welcomePanel.draw();
  const auto message = RecordedFonts::in(0, welcomePanel.messageRect);
  EXPECT_EQ(message.count, 1);
  EXPECT_EQ(message.text, welcomePanel.message(90061));
  EXPECT_NE(message.text.find(u"<menu_main_welcome>\n<menu_main_eadesc>\n\n<menu_main_nextupdate>\n 1 "
                              u"<menu_main_days>\n 1 <menu_main_hours>\n 1 <menu_main_minutes>\n 1 "
                              u"<menu_main_seconds>"),
            std::u16string::npos);
  EXPECT_EQ(message.colour, textColour(255, 255, 255, 127));
  EXPECT_EQ(message.shadow & ~0xFFu, textColour(32, 32, 32, 255) & ~0xFFu);
  // The version rectangle: (0.8 W, 0.92 H) to (0.95 W, 0.97 H), truncated.
  EXPECT_EQ(welcomePanel.versionRect.x, 1536);
  // 0.92 × 1080 is 993.6, cut to 993.
  EXPECT_EQ(welcomePanel.versionRect.y, 993);
  EXPECT_EQ(welcomePanel.versionRect.width, 288);
  EXPECT_EQ(welcomePanel.versionRect.height, 54);
  const auto version = RecordedFonts::in(0, welcomePanel.versionRect);
  EXPECT_EQ(version.count, 1);
  EXPECT_EQ(version.text, crt::widen(versionText()));
  EXPECT_EQ(version.colour, message.colour);
  // In the middle of the transition both texts are drawn fully clear.
  gameClocks.realClock = 10750;
  // Drops the first draw's texts, so the colour read next is the faded one.
  fonts.clear();
  welcomePanel.draw();
  EXPECT_EQ(RecordedFonts::in(0, welcomePanel.messageRect).colour & 0xFFu, 0u);
}

// The count lines, for times before, at and after the target date: once the
// date has passed each part counts below zero, truncated toward zero.
TEST(Welcome, TheCountTurnsNegativeOnceTheDateHasPassed) {
  const KeyTexts texts{"menu_main_welcome", "menu_main_eadesc",  "menu_main_nextupdate", "menu_main_days",
                       "menu_main_hours",   "menu_main_minutes", "menu_main_seconds"};
  // C++ division and remainder both cut toward zero, so each part takes the sign of the whole:
  // -93600 s is -1 day with -7200 s left, hence -2 hours. Numbers are padded to two places, and
  // longer ones such as -2079 simply take more room.
  const struct {
    std::int64_t secondsLeft;
    const char16_t* lines;
  } cases[] = {
      {90061, u" 1 <menu_main_days>\n 1 <menu_main_hours>\n 1 <menu_main_minutes>\n 1 <menu_main_seconds>"},
      {59, u" 0 <menu_main_days>\n 0 <menu_main_hours>\n 0 <menu_main_minutes>\n59 <menu_main_seconds>"},
      {0, u" 0 <menu_main_days>\n 0 <menu_main_hours>\n 0 <menu_main_minutes>\n 0 <menu_main_seconds>"},
      {-1, u" 0 <menu_main_days>\n 0 <menu_main_hours>\n 0 <menu_main_minutes>\n-1 <menu_main_seconds>"},
      {-26 * 3600,
       u"-1 <menu_main_days>\n-2 <menu_main_hours>\n 0 <menu_main_minutes>\n 0 <menu_main_seconds>"},
      {-179706098,
       u"-2079 <menu_main_days>\n-22 <menu_main_hours>\n-21 <menu_main_minutes>\n-38 <menu_main_seconds>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.secondsLeft);
    const std::u16string message = welcomePanel.message(c.secondsLeft);
    // Compares the end of the message alone, as the heading before the count is covered by another
    // test.
    EXPECT_TRUE(message.ends_with(c.lines)) << crt::narrow(message);
  }
}

// The panel draws after the end fade may have left the FTW mode on; the
// colour shifts that follow it must be recorded as set.
TEST(Welcome, DrawingLeavesTheFadeModeOff) {
  HudFolder game(320, 180);
  welcomePanel.layout();
  // Puts the draw state as an end fade may leave it, before the panel draws.
  drawState.ftw = true;
  welcomePanel.draw();
  EXPECT_FALSE(drawState.ftw);
  // With the mode still on, this shift would not be recorded as the 2 expected below.
  setColorShift(3);
  EXPECT_EQ(drawState.colorMode, 2);
  // The colour shift is global and would tint what later tests draw.
  resetColorShift();
}

TEST(Lore, TheCategoryTable) {
  loadLoreCategories();
  EXPECT_EQ(loreCategories.loreCategoryNames[0], u"AUGS");
  EXPECT_EQ(loreCategories.loreCategoryNames[4], u"PRIMARY WEAPONS");
  EXPECT_EQ(loreCategories.loreCategoryNames[7], u"BOSSES");
}

// ---- World prompts

TEST(WorldPrompts, TypesTwoFourAndSix) {
  HudFolder game(320, 180);
  // Declared after the folder, so it runs first and frees the textures while the folder still
  // exists.
  const platform_testing::AtScopeEnd cleanUp([&] {
    worldPromptDraws.alphas.clear();
    currentLevel.levelNumber = -1;
    worldPromptDraws.recordDraws = false;
    ::runValues.rerollCount = 0;
    uiTextures.questionGlyph.reset();
    for (auto& p : uiTextures.promptPictures) p.reset();
  });
  options.applied[54] = 0;  // keyboard
  loadTexture(uiTextures.questionGlyph, "img/Keys/Keyboard_White_Question.dds");
  // With no glyph for any key, actionGlyph falls back to the question mark, so the activate glyph
  // can be recognised by one known texture.
  uiTextures.keyGlyphs = {};
  for (auto& p : uiTextures.promptPictures) p.reset();
  loadTexture(uiTextures.promptPictures[0], "img/UI/boss/bossBar_bot.png");    // take
  loadTexture(uiTextures.promptPictures[3], "img/UI/boss/bossBar_top_2.png");  // reroll
  game.drain();
  WorldPrompt prompt;
  prompt.create(2, false, nullptr, 0, 0);
  worldPromptDraws.recordDraws = true;
  RecordedFonts fonts{0};
  struct Case {
    int type, rerolls;
    std::size_t draws;
    bool grey;
    std::u16string text;
    std::uint32_t colour;
  };
  constexpr std::uint32_t kWhite = textColour(255, 255, 255, 255), kRed = textColour(255, 0, 0, 255);
  // Type 2 without rerolls loses the glyph on the reroll side, turns its picture grey and shows a
  // red 0, hence 3 draws. With rerolls left the glyph returns and makes 4. Type 4 is grey as well
  // but keeps its glyph and shows the free text in white.
  const Case cases[] = {{2, 0, 3, true, u"0", kRed},
                        {2, 3, 4, false, u"3", kWhite},
                        {4, 0, 4, true, textByKeyCopy("helpfree"), kWhite}};
  for (const Case& c : cases) {
    worldPromptDraws.drawn.clear(), fonts.clear();
    ::runValues.rerollCount = c.rerolls;
    prompt.draw(1, c.type, 0, 0, -1, 10, 20);
    ASSERT_EQ(worldPromptDraws.drawn.size(), c.draws) << c.type << " " << c.rerolls;
    // Take picture and the activate glyph on the left, the reroll picture on the right.
    EXPECT_EQ(worldPromptDraws.drawn[0].texture, uiTextures.promptPictures[0].get());
    // The prompt stands at (10, 20): the left column is 1 to the left, and pictures sit 1.5 below
    // the glyph's line.
    EXPECT_FLOAT_EQ(worldPromptDraws.drawn[0].x, 9);
    EXPECT_FLOAT_EQ(worldPromptDraws.drawn[0].y, 21.5f);
    EXPECT_EQ(worldPromptDraws.drawn[1].texture, uiTextures.questionGlyph.get());
    EXPECT_EQ(worldPromptDraws.drawn[2].texture, uiTextures.promptPictures[3].get());
    EXPECT_EQ(worldPromptDraws.drawn[2].grey, c.grey);
    const std::vector<TextFont::Draw>& texts = fontSlots.activeFonts[0].plain->draws;
    // Stops the case unless there is exactly one text, since the next lines read the first.
    ASSERT_EQ(texts.size(), 1u) << c.type << " " << c.rerolls;
    EXPECT_EQ(texts[0].text, c.text);
    EXPECT_EQ(texts[0].colour, c.colour) << c.type << " " << c.rerolls;
  }
  // Type 6 in the hub before the first run shows only the activate glyph.
  currentLevel.levelNumber = 0;
  worldPromptDraws.drawn.clear();
  prompt.draw(1, 6, -1, 0, -1, 0, 0);
  // In the hub, level 0, this type is cut down to one draw; the same call at level 1 below makes
  // four.
  EXPECT_EQ(worldPromptDraws.drawn.size(), 1u);
  currentLevel.levelNumber = 1;
  worldPromptDraws.drawn.clear();
  prompt.draw(1, 6, -1, 0, -1, 0, 0);
  ASSERT_EQ(worldPromptDraws.drawn.size(), 4u);
  EXPECT_FLOAT_EQ(worldPromptDraws.drawn[1].x, -2);
  EXPECT_FLOAT_EQ(worldPromptDraws.drawn[1].y, 2);
  // Held by an object through its hook, a prompt draws the same.
  const std::unique_ptr<ObjectPrompt> held = makeWorldObjectPrompt(2, false, nullptr, 0, 0);
  worldPromptDraws.drawn.clear();
  held->draw(1, 6, -1, 0, -1, 0, 0);
  ASSERT_EQ(worldPromptDraws.drawn.size(), 4u);
  EXPECT_FLOAT_EQ(worldPromptDraws.drawn[1].x, -2);
  // A caller's label factor scales the prompt's own fade.
  worldPromptDraws.alphas.clear();
  worldLabelAlpha = 0.5f;
  // The two factors multiply: 0.8 × 0.5 = 0.4. The global is set back to 1 straight after the
  // draw, before the check, so a failure cannot leave later labels dimmed.
  held->draw(0.8f, 0, -1, 0, -1, 0, 0);
  worldLabelAlpha = 1;
  EXPECT_EQ(worldPromptDraws.alphas, std::vector<float>{0.4f});
}

// Types 1, 3, 5 and 7 by their columns: each picture, then its glyph.
TEST(WorldPrompts, TheColumnsOfTheOtherTypes) {
  HudFolder game(320, 180);
  const platform_testing::AtScopeEnd cleanUp([&] {
    worldPromptDraws.recordDraws = false;
    ::runValues.rerollCount = 0;
    uiTextures.questionGlyph.reset();
    for (auto& p : uiTextures.promptPictures) p.reset();
  });
  options.applied[54] = 0;
  loadTexture(uiTextures.questionGlyph, "img/Keys/Keyboard_White_Question.dds");
  // Empties the key glyphs, so each column's glyph is the question mark.
  uiTextures.keyGlyphs = {};
  const char* files[6] = {"img/UI/boss/bossBar_bot.png", "",
                          "img/UI/boss/bossBar_mid.png", "img/UI/boss/bossBar_top_2.png",
                          "img/Icons/seq/token.png",     "img/Icons/seq/potentia.png"};
  // Pictures are told apart by their texture pointer, so each one the types draw has to be loaded
  // from a file of its own.
  for (std::size_t i = 0; i < 6; ++i) {
    uiTextures.promptPictures[i].reset();
    if (*files[i]) loadTexture(uiTextures.promptPictures[i], files[i]);
  }
  game.drain();
  WorldPrompt prompt;
  prompt.create(2, false, nullptr, 0, 0);
  worldPromptDraws.recordDraws = true;
  RecordedFonts fonts{0};
  const Texture* G = uiTextures.questionGlyph.get();
  auto P = [](int i) { return uiTextures.promptPictures[static_cast<std::size_t>(i)].get(); };
  struct Case {
    int type, rerolls;
    std::vector<WorldPrompt::Drawn> draws;  // at (10, 20)
    std::vector<std::u16string> texts;
  };
  // Two columns stand 1 to either side of the prompt's x, three columns at 2 to the left, the
  // middle and 2 to the right. In each column the picture comes first, 1.5 lower, then the glyph
  // over it. Type 5 turns the last picture grey but still draws its glyph.
  const Case cases[] = {
      {1, 0, {{P(0), 9, 21.5f, false}, {G, 9, 20, false}, {P(2), 11, 21.5f, false}, {G, 11, 20, false}}, {}},
      {7, 0, {{P(4), 9, 21.5f, false}, {G, 9, 20, false}, {P(5), 11, 21.5f, false}, {G, 11, 20, false}}, {}},
      {3,
       2,
       {{P(0), 8, 21.5f, false},
        {G, 8, 20, false},
        {P(2), 10, 21.5f, false},
        {G, 10, 20, false},
        {P(3), 12, 21.5f, false},
        {G, 12, 20, false}},
       {u"2"}},
      {5,
       0,
       {{P(0), 8, 21.5f, false},
        {G, 8, 20, false},
        {P(2), 10, 21.5f, false},
        {G, 10, 20, false},
        {P(3), 12, 21.5f, true},
        {G, 12, 20, false}},
       {textByKeyCopy("helpfree")}},
      {9, 3, {}, {}},  // no such type: nothing but the text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    worldPromptDraws.drawn.clear(), fonts.clear();
    ::runValues.rerollCount = c.rerolls;
    prompt.draw(1, c.type, 0, 0, -1, 10, 20);
    // Has to stop on a different count, since the loop reads both lists by the same index.
    ASSERT_EQ(worldPromptDraws.drawn.size(), c.draws.size());
    for (std::size_t i = 0; i < c.draws.size(); ++i) {
      EXPECT_EQ(worldPromptDraws.drawn[i].texture, c.draws[i].texture) << i;
      EXPECT_FLOAT_EQ(worldPromptDraws.drawn[i].x, c.draws[i].x) << i;
      EXPECT_FLOAT_EQ(worldPromptDraws.drawn[i].y, c.draws[i].y) << i;
      EXPECT_EQ(worldPromptDraws.drawn[i].grey, c.draws[i].grey) << i;
    }
    std::vector<std::u16string> texts;
    for (const TextFont::Draw& d : fontSlots.activeFonts[0].plain->draws) texts.push_back(d.text);
    EXPECT_EQ(texts, c.texts);
  }
}

// The prompt's text stands still at full strength; making it takes nothing
// from the seeded generator; set texts are read as UTF-8 and an over-long one
// is ignored.
TEST(WorldPrompts, TheTextLine) {
  const platform_testing::AtScopeEnd cleanUp([&] { gameClocks.gameClock = 0; });
  gameClocks.gameClock = 500;
  crt::srand(7);
  const int expected = crt::rand();
  // Seeds again, so the generator is back where it was before the first number was read; if create
  // took a number, the check below would meet the second one.
  crt::srand(7);
  WorldPrompt prompt;
  const std::u16string p1 = u"P1";
  prompt.create(2, true, &p1, 3.5f, 4);
  EXPECT_EQ(crt::rand(), expected);
  ASSERT_TRUE(prompt.text);
  // The reference is read again after the later setText and setBox calls, so these have to change
  // the text in place and not replace the object.
  const FloatingText& t = *prompt.text;
  EXPECT_FLOAT_EQ(t.x, 3.5f);
  EXPECT_FLOAT_EQ(t.y, 4);
  EXPECT_EQ(t.fontKind, 1);
  EXPECT_FALSE(t.mayExpire);
  EXPECT_DOUBLE_EQ(t.endTime - t.startTime, 1000);
  // The text has a life of 1000 ms but no fade: long after its end it is still at full strength.
  EXPECT_FLOAT_EQ(t.fadeAt(99999), 1);
  prompt.setText("Caf\xc3\xa9 \xe2\x86\x92");
  // Two bytes make the accented letter and three the arrow, so the text has fewer characters than
  // bytes.
  EXPECT_EQ(t.text, u"Caf\u00e9 \u2192");
  prompt.setText(std::string(256, 'x'));
  // 256 bytes are one too many, and the earlier text stays whole; it is not cut to fit. 255, tried
  // next, are accepted.
  EXPECT_EQ(t.text, u"Caf\u00e9 \u2192");
  prompt.setText(std::string(255, 'x'));
  EXPECT_EQ(t.text.size(), 255u);
  prompt.setBox(1, 2, 3);
  EXPECT_TRUE(t.placed);
  EXPECT_EQ(t.boxWidth, 192);
  EXPECT_EQ(t.boxHeight, 256);
  WorldPrompt none;
  // Made without a text, the prompt has to take setText and setBox without creating one.
  none.create(2, false, nullptr, 0, 0);
  none.setText("ignored");
  none.setBox(0, 0, 1);
  EXPECT_FALSE(none.text);
}

// ---- Refused draws

TEST(RefusedDraws, EachPieceLogsItsLineAndEnds) {
  struct Case {
    const char* line;
    std::function<void()> draw;
  };
  // Each entry sets up one piece and draws it. Some pieces share the same words, so a line in the
  // log names the kind of draw and not always the piece.
  const Case cases[] = {
      {"ERROR: FQ display failed.  exiting :(",
       [] {
         screenFade.init(320, 180);
         screenFade.draw(1, true);
       }},
      {"ERROR: cash display draw 1 failed.  exiting :(",
       [] {
         textBacking.layout();
         textBacking.draw(10, 10, 5, 5);
       }},
      {"ERROR: cash display draw 2 failed.  exiting :(",
       [] {
         bonusTimerDisplay.layout(320, 180);
         bonusTimerDisplay.start(5000, 0);
         bonusTimerDisplay.draw(17, false);
       }},
      {"ERROR: cash display draw 2 failed.  exiting :(",
       [] {
         currencyHud.layout(320, 180);
         currencyHud.draw(1, 2, 1, true, 5);
       }},
      {"ERROR: pickup display draw 1 failed.  exiting :(",
       [] {
         challengeNotice.layout(320, 180);
         levelChallenge.choose(3, 0, 0);
         levelChallenge.announce();
         challengeNotice.drawIfVisible();
       }},
      {"ERROR: pickup display draw 1 failed.  exiting :(",
       [] {
         coopWaitNotice.layout(320, 180);
         coopWaitNotice.kind = 1;
         coopWaitNotice.show(0);
         coopWaitNotice.drawIfVisible();
       }},
      {"ERROR: sigdisplay failed.  exiting :(",
       [] {
         signalDisplay.layout();
         signalDisplay.add(0, 0, 1);
         signalDisplay.draw();
       }},
      {"ERROR: Health draw 1 failed.  exiting :(",
       [] {
         WorldPrompt prompt;
         prompt.create(2, false, nullptr, 0, 0);
         prompt.draw(1, 0, 0, 0, -1, 0, 0);
       }},
      {"ERROR: UIelement draw failed.  exiting :(",
       [] {
         sPlayer p;
         // Full health at a maximum above zero gives the player's bars something to draw.
         p.maxHp = p.hp = 3000;
         PlayerHud hud;
         hud.setup(320, 180, std::vector<sPlayer*>{&p});
         hud.drawPlayer(320, 180, std::vector<sPlayer*>{&p}, -1, 0, 0);
       }},
  };
  // The render workers must be the child's own; it logs into a folder both
  // processes know.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The threadsafe style starts the test program again for the child, which runs through this loop
  // to its own case. Counting the folders from 0 gives parent and child the same path.
  int index = 0;
  for (const Case& c : cases) {
    const std::filesystem::path logs =
        std::filesystem::path(ZARN_HUD_FRAMES) / "refused_draw_logs" / std::to_string(index++);
    // Lines from an earlier run would otherwise be counted with this one's.
    std::filesystem::remove_all(logs);
    // The child draws twice, as the first draw may come before its textures are there. It reaches
    // std::exit(3) if neither draw ended the program, so the exit status tells the two outcomes
    // apart.
    EXPECT_EXIT(
        {
          std::filesystem::create_directories(logs);
          closeLogs();
          openLogs(logs);
          HudFolder game(320, 180, true);
          game.drain();
          c.draw();
          game.drain();  // the textures a layout asked for
          c.draw();
          std::exit(3);
        },
        ::testing::ExitedWithCode(kFatalErrorStatus), "");
    // The child has ended by now, so its log is complete when the parent reads it.
    const auto lines = zarn::testing::logMessages(win32::testing::TestFolder::read(logs / "log.txt"));
    // Exactly once: the first refusal ends the program, so a second line would mean that drawing
    // had gone on.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.line), 1) << c.line;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Exit game called."), 1) << c.line;
  }
}

}  // namespace

namespace {

// Every piece in one headless frame, with a pixel of each.
TEST(HudFrame, EveryPieceInOneFrame) {
  const platform_testing::Restore kept{currentLevel.levelNumber, gameClocks.gameClock};
  HudFolder game;
  sPlayer p;
  p.unitNumber = 10, p.character = 0;
  p.maxHp = p.hp = 6000, p.maxEnergy = p.energy = 4000;
  std::vector<sPlayer*> players{&p};
  PlayerHud hud;
  // What the pieces hold of the folder's context goes before it.
  const platform_testing::AtScopeEnd releasePieces([&] {
    hud.clear();
    textBacking.release();
    levelChallenge.quit();
    currencyHud = {};
    bonusTimerDisplay = {};
  });
  hud.setup(1920, 1080, players);
  // The pieces are globals that earlier tests have used; starting from empty ones keeps their
  // flags and meshes out of this frame.
  currencyHud = {};
  currencyHud.layout(1920, 1080);
  bonusTimerDisplay = {};
  // A static member, which assigning a fresh object above does not touch, so it has to be set by
  // hand.
  BonusTimerDisplay::texturesPending = true;
  bonusTimerDisplay.layout(1920, 1080);
  bonusTimerDisplay.start(90000, BonusTimerDisplay::kBonus);
  challengeNotice.box = {};
  challengeNotice.layout(1920, 1080);
  levelChallenge.choose(3, 0, 0);
  gameClocks.gameClock = 1000;
  levelChallenge.announce();
  textBacking.layout();
  const float bossMaximum = 100;
  // One boss with a maximum of 100; the 50 drawn below leaves its bar half full.
  hud.layoutBossBar(1, &bossMaximum);
  game.drain();
  // 4000 ms after the announcement, so the notice box is past its fade and shows at full strength.
  gameClocks.gameClock = 5000;
  currentLevel.levelNumber = 0;

  game.beginFrame();
  hud.drawPlayer(1920, 1080, players, -1, 0, gameClocks.gameClock);
  currencyHud.draw(12, 2, 3, false, 0);
  hud.drawBossBar({50}, {100});
  // A step of 0 draws the clock without taking any time off it.
  bonusTimerDisplay.draw(0, false);
  challengeNotice.drawIfVisible();
  // Drawn last, so it darkens what is already there. With its margin of 5 it covers x from 45 to
  // 75 and y from 90 to 110.
  textBacking.draw(50, 95, 20, 10);
  game.endFrame("every_piece");

  // Lies outside the backing, so the panel's own colour can be compared here; the last check takes
  // a pixel inside it.
  EXPECT_TRUE(game.looksLike(100, 60, "img/UI/player_b/hud_zidi_main.png"));
  EXPECT_TRUE(game.looksLike(200, 920, "img/UI/menu_d/hud_cash_panel_full.png"));  // the nuts row
  EXPECT_TRUE(game.looksLike(98, 700, "img/UI/player/seq/hud_icon_memoria.png"));  // shown in the hub
  EXPECT_TRUE(game.looksLike(1856, 700, "img/UI/boss/bossBar_notch_red.png"));
  EXPECT_TRUE(game.looksLike(300, 1040, "img/UI/menu_d/hud_cash_panel_longback.png"));  // the timer
  EXPECT_TRUE(game.looksLike(1800, 200, "img/UI/item_pickup.dds"));                     // the notice box
  EXPECT_NEAR(raster::green(game.pixel(60, 100)), 80, 6);  // the backing halves the main panel
}

}  // namespace
