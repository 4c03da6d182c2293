#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/network_base.h"
#include "game/core/test_support.h"
#include "game/core/text_tables.h"
#include "game/enemies/enemy_services.h"
#include "game/menus/menu_container.h"
#include "game/menus/page_builder.h"
#include "game/menus/test_support.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/player.h"
#include "platform/testing/restore.h"

namespace {
using menu_testing::MenuTest;

class ServerClock : public NetworkBase {
 public:
  bool getServerTime(std::int64_t& out) override {
    out = now;
    return hasTime;
  }
  std::int64_t now = 0;
  bool hasTime = true;
};

// Every keyed text the pages show names its key.
class PromptPages : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    saved = textTable.liveByKey;
    for (const char* key : {"msbacktoark", "mswaitingforhost", "msskiproll", "msresubmit", "msnothin",
                            "msquickrestart", "msnonotreally", "msyesreallyquit", "mscontinue", "msseed",
                            "msreallyquit", "mssubmitwarning", "mscontrollerconnect"})
      textTable.liveByKey[key] = std::u16string(key, key + std::char_traits<char>::length(key));
    game.testPlatform().setNetwork(&clock);
    runValues.defeatedBosses.clear();
    runRules.runTally = {};
  }
  void TearDown() override {
    textTable.liveByKey = saved;
    game.testPlatform().setNetwork(nullptr);
    runValues.defeatedBosses.clear();
    runRules.runTally = {};
    playMode.gameMode = 0;
    currentLevel.levelNumber = -1;
    runCourse.serviceDate = {};
    MenuTest::TearDown();
  }
  std::vector<std::u16string> buttons() const {
    std::vector<std::u16string> out;
    for (const auto& e : menuContainer.elements)
      if (dynamic_cast<const OrrelButton*>(e.get()) || dynamic_cast<const BanetButton*>(e.get()))
        out.push_back(e->label ? e->label->display : u"?");
    return out;
  }
  MenuElement* withText(std::u16string_view text) const {
    for (const auto& e : menuContainer.elements)
      if (e->label && e->label->display == text) return e.get();
    return nullptr;
  }
  static MenuContainer& menu() { return menuContainer; }
  TextTable::KeyedTexts saved;
  zarn::testing::GameFolderOf<zarn::testing::CorePlatform> game;
  ServerClock clock;
};

TEST_F(PromptPages, TheHeadlineThresholdsOfLostAndWonRuns) {
  struct Case {
    int r;
    const char *lost, *won;
  } cases[] = {{0, "msgo1", "msgw1"},  {29, "msgo1", "msgw1"}, {30, "msgo2", "msgw2"},
               {79, "msgo3", "msgw3"}, {80, "msgo4", "msgw4"}, {96, "msgo4", "msgw4"},
               {97, "msgo5", "msgw5"}, {99, "msgo5", "msgw5"}};
  for (const Case& c : cases) {
    EXPECT_EQ(summaryHeadlineKey(32, c.r), c.lost) << c.r;
    EXPECT_EQ(summaryHeadlineKey(34, c.r), c.lost) << c.r;
    EXPECT_EQ(summaryHeadlineKey(33, c.r), c.won) << c.r;
    EXPECT_EQ(summaryHeadlineKey(35, c.r), c.won) << c.r;
  }
}

TEST_F(PromptPages, TheSummaryButtonsFollowTheSeatAndTheChallenge) {
  struct Case {
    int page, mode;
    std::vector<std::u16string> buttons;
    std::vector<float> x;  // fractions of the width
  } cases[] = {{32, 0, {u"msbacktoark"}, {0.5f}},
               {35, 0, {u"mswaitingforhost"}, {0.5f}},
               {33, 7, {u"msbacktoark", u"msresubmit"}, {0.3f, 0.7f}},
               {35, 8, {u"msskiproll", u"msresubmit"}, {0.7f, 0.7f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page * 100 + c.mode);
    playMode.gameMode = c.mode;
    menu().openPage(c.page, false, true);
    EXPECT_EQ(buttons(), c.buttons);
    for (std::size_t i = 0; i < c.buttons.size(); ++i) {
      auto* b = dynamic_cast<OrrelButton*>(withText(c.buttons[i]));
      ASSERT_NE(b, nullptr);
      EXPECT_NEAR(b->centreX, c.x[i] * 1920, 1.0f);
    }
    // The first button holds the selection, selectable or not.
    ASSERT_NE(menu().selectedElement, nullptr);
    EXPECT_EQ(menu().selectedElement->label->display, c.buttons[0]);
    EXPECT_EQ(menu().challengeRun, c.mode != 0);
  }
}

TEST_F(PromptPages, TheSummaryRevealsBossesCountsUpAndShowsTheTime) {
  runValues.defeatedBosses = {12, 13, 14};
  runRules.runTally[0].value = 2500;
  runRules.runTally[5].value = 135;
  menu().openPage(32, false, true);
  const double start = menu().lastOpenTime;
  EXPECT_EQ(menu().findByIndex(2005)->label->display, u"0:00");
  std::vector<double> portraitTimes;
  std::vector<std::pair<double, int>> counter;
  std::uint32_t icons = 0;
  int value = 0;
  for (double t = start; t < start + 12000; t += 1) {
    menu().draw(t, false);
    if (menu().iconsShown != icons) {
      icons = menu().iconsShown;
      portraitTimes.push_back(t - start);
    }
    if (!menu().counterValues.empty() && menu().counterValues[0] != value) {
      value = menu().counterValues[0];
      counter.push_back({t, value});
    }
  }
  ASSERT_EQ(portraitTimes.size(), 3u);
  EXPECT_NEAR(portraitTimes[0], 500, 2);
  EXPECT_NEAR(portraitTimes[1], 750, 3);
  EXPECT_NEAR(portraitTimes[2], 1000, 4);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(menu().findByIndex(3000 + k)->visible);
  ASSERT_EQ(counter.size(), 3u);
  EXPECT_EQ(counter[0].second, 1000);
  EXPECT_EQ(counter[1].second, 2000);
  EXPECT_EQ(counter[2].second, 2500);
  EXPECT_NEAR(counter[1].first - counter[0].first, 50, 1.5);
  EXPECT_NEAR(counter[2].first - counter[1].first, 50, 1.5);
  EXPECT_EQ(menu().findByIndex(2001)->label->display, u"2500");
  EXPECT_EQ(menu().findByIndex(2005)->label->display, u"2:15");
}

// The augments appear one per built icon: repeats share one icon, so the text
// starts right after the last one shows.
TEST_F(PromptPages, TheAugmentRevealStepsThroughTheIconsItShows) {
  sPlayer player;
  player.items = {600, 600, 600, 601};
  std::vector<sPlayer*> players{&player};
  menu().setPickups(players);
  menu().openPage(32, false, true);
  ASSERT_NE(menu().findByIndex(4001), nullptr);
  ASSERT_EQ(menu().findByIndex(4002), nullptr);
  double shown = -1, typing = -1;
  for (double t = menu().lastOpenTime; t < menu().lastOpenTime + 8000 && typing < 0; t += 1) {
    menu().draw(t, false);
    if (shown < 0 && menu().findByIndex(4001)->visible) shown = t;
    if (menu().typingText) typing = t;
  }
  ASSERT_GE(shown, 0);
  ASSERT_GE(typing, 0);
  EXPECT_LT(typing - shown, 50) << "no steps of nothing after the last icon";
  // Cut short, the reveal counts the same icons.
  menu().openPage(32, false, true);
  menu().activate(withText(u"msbacktoark"));
  EXPECT_EQ(menu().rowsShown, 2u);
}

TEST_F(PromptPages, AConfirmDuringTheRevealCompletesItAndASecondLeaves) {
  runRules.runTally[0].value = 40;
  sPlayer player;
  player.items = {600, 601, 601};
  std::vector<sPlayer*> players{&player};
  menu().setPickups(players);
  menu().openPage(32, false, true);
  MenuElement* back = withText(u"msbacktoark");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(menu().activate(back), 0);
  EXPECT_EQ(menu().currentPage, 32);
  EXPECT_FALSE(menu().revealingIcons || menu().countingUp || menu().revealingRows || menu().typingText);
  EXPECT_EQ(menu().counterValues, menu().counterTargets);
  EXPECT_EQ(menu().charsShown, menu().summaryTextLength);
  EXPECT_EQ(menu().activate(back), 63);
  EXPECT_EQ(menu().currentPage, 0);
}

TEST_F(PromptPages, LeavingWithAnUnsentScoreAsksFirst) {
  for (int state : {1, 3}) {
    SCOPED_TRACE(state);
    playMode.gameMode = 7;
    menu().uploadState = state;
    menu().openPage(32, false, true);
    menu().activate(withText(u"msbacktoark"));  // completes the reveal
    menu().activate(withText(u"msbacktoark"));
    EXPECT_EQ(menu().currentPage, 36);
    EXPECT_EQ(buttons(), (std::vector<std::u16string>{u"msnonotreally", u"msyesreallyquit"}));
    EXPECT_EQ(menu().selectedElement->targetPage, 43);
    menu().goBack();
    EXPECT_EQ(menu().currentPage, 32);
  }
  menu().uploadState = 0;
}

TEST_F(PromptPages, TheEndRunQuestionOffersAQuickRestartOnlyInTheChallengesWeek) {
  // 2026-12-16 is a Wednesday; the weekly challenge started then.
  const platform_testing::AtScopeEnd cleanUp([&] { menu().sessionChoice = false; });
  const std::int64_t wednesday = 1797379200;
  runCourse.serviceDate = breakDownTime(wednesday);
  struct Case {
    int mode;
    std::int64_t now;
    bool hasTime, session;
    std::u16string third;
  } cases[] = {{8, wednesday + 3600, true, false, u"msquickrestart"},
               {9, wednesday + 6 * 86400, true, false, u"msquickrestart"},
               {8, wednesday + 7 * 86400 + 60, true, false, u"CHALLENGE EXPIRED"},
               {8, wednesday, false, false, u"UTILS CHECK UNAVAILABLE :("},
               {11, 0, false, false, u"msquickrestart"},
               {8, wednesday, true, true, u""},
               {0, wednesday, true, false, u""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 1000000 + c.now % 1000000);
    playMode.gameMode = c.mode;
    clock.now = c.now;
    clock.hasTime = c.hasTime;
    menu().sessionChoice = c.session;
    menu().openPage(44, false, true);
    const auto shown = buttons();
    ASSERT_EQ(shown.size(), c.third.empty() ? 2u : 3u);
    EXPECT_EQ(shown[0], u"msnonotreally");
    EXPECT_EQ(menu().selectedElement->targetPage, 3);
    if (c.third.empty()) continue;
    EXPECT_EQ(shown[2], c.third);
    MenuElement* third = withText(c.third);
    EXPECT_EQ(third->kind, c.third == u"msquickrestart" ? 10 : 12);
    if (third->kind == 10) {
      EXPECT_EQ(third->action, 94);
    }
  }
}

TEST_F(PromptPages, SystemMessagesOpenTheirPagesOnlyWhereTheyApply) {
  struct Case {
    int message, page, level, expected;
  } cases[] = {{5, 0, 0, 0},   {5, 0, 3, 124}, {3, 0, 3, 119}, {3, 9, 3, 9},   {6, 3, 0, 122},
               {7, 0, 2, 123}, {9, 0, 2, 125}, {9, 0, 0, 125}, {4, 0, 1, 118}, {2, 0, 0, 121}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message * 1000 + c.page * 10 + c.level);
    menu().openPage(c.page, false, true);
    currentLevel.levelNumber = c.level;
    menu().showSystemMessage(c.message);
    EXPECT_EQ(menu().currentPage, c.expected);
  }
}

TEST_F(PromptPages, NetworkErrorPagesOfferToLeaveOnlyInALevel) {
  struct Case {
    int page, level;
    std::vector<std::u16string> entries;
    int continueTarget;
  } cases[] = {{122, 3, {u"mscontinue"}, 0},   {123, 3, {u"mscontinue", u"msbacktoark"}, 0},
               {123, 0, {u"mscontinue"}, 0},   {124, -1, {u"mscontinue"}, 43},
               {125, 3, {u"msbacktoark"}, -1}, {125, 0, {}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page * 10 + c.level);
    currentLevel.levelNumber = c.level;
    menu().openPage(c.page, false, true);
    EXPECT_EQ(buttons(), c.entries);
    if (c.continueTarget >= 0) {
      EXPECT_EQ(withText(u"mscontinue")->targetPage, c.continueTarget);
    }
    if (c.page == 125 && c.level > 0) {
      EXPECT_EQ(menu().selectedElement, withText(u"msbacktoark"));
    }
  }
}

// The prompts without a title of their own still carry the title bar, with
// no text, as every prompt does.
TEST_F(PromptPages, PromptsWithoutATitleShowAnEmptyOne) {
  currentLevel.levelNumber = 3;
  for (const int page : {117, 122, 123, 124, 125, 126, 127}) {
    SCOPED_TRACE(page);
    menu().openPage(page, false, true);
    int titles = 0;
    for (const auto& e : menu().elements)
      if (dynamic_cast<const MenuTitle*>(e.get())) {
        ++titles;
        EXPECT_TRUE(!e->label || e->label->display.empty());
      }
    EXPECT_EQ(titles, 1);
  }
}

TEST_F(PromptPages, TheControllerAndSignInPagesLeadToEachOther) {
  menu().openPage(119, false, true);
  EXPECT_EQ(buttons(), (std::vector<std::u16string>{u"mscontrollerconnect", u"msbacktoark"}));
  EXPECT_EQ(menu().selectedElement->targetPage, 119);
  EXPECT_EQ(menu().selectedElement->action, 33);
  menu().openPage(138, false, true);
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->kind, 12) << "the selection sits on a greyed entry";
  menu().openPage(137, false, true);
  EXPECT_EQ(menu().selectedElement->targetPage, 138);
  menu().goBack();
  EXPECT_EQ(menu().currentPage, 139);
  menu().goBack();
  EXPECT_EQ(menu().currentPage, 137);
}
TEST_F(PromptPages, TheSaveAndNewRunQuestionsHandOnTheirCommands) {
  struct Case {
    int page;
    std::vector<std::pair<int, int>> entries;  // target page, action
    int firstTarget;
  } cases[] = {{48, {{11, 0}, {0, 95}}, 11}, {99, {{0, 104}, {101, 0}}, 0},
               {100, {{0, 0}, {0, 103}}, 0}, {101, {{43, 0}, {0, 8}}, 43},
               {161, {{0, 0}}, 0},           {143, {{0, 0}}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    menu().openPage(c.page, false, true);
    std::vector<std::pair<int, int>> entries;
    for (const auto& e : menu().elements)
      if (dynamic_cast<const OrrelButton*>(e.get())) entries.push_back({e->targetPage, e->action});
    EXPECT_EQ(entries, c.entries);
    ASSERT_NE(menu().selectedElement, nullptr);
    EXPECT_EQ(menu().selectedElement->targetPage, c.firstTarget);
  }
}
// A mesh that keeps the colour shift in force each time it is drawn.
class ShiftSeer : public Mesh {
 public:
  explicit ShiftSeer(std::vector<int>& seen) : seen_(seen) {}
  Vertex* lockVertices(int, bool) override { return nullptr; }
  bool unlockVertices() override { return true; }
  std::uint16_t* lockIndices(int) override { return nullptr; }
  bool unlockIndices() override { return true; }
  bool draw(const char*, int, int) override {
    seen_.push_back(drawState.colorShift);
    return true;
  }

 private:
  std::vector<int>& seen_;
};

// The resubmit button is grey while the upload runs, drawn in its own colours
// once the upload failed, and grey again once it was used.
TEST_F(PromptPages, TheResubmitButtonLooksAsChoosableAsItIs) {
  playMode.gameMode = 7;
  menu().uploadState = MenuContainer::kUploadSubmitting;
  menu().openPage(32, false, true);
  auto* resubmit = dynamic_cast<OrrelButton*>(menu().findByIndex(6000));
  ASSERT_NE(resubmit, nullptr);
  std::vector<int> seen;
  resubmit->middle = std::make_unique<ShiftSeer>(seen);
  double now = menu().lastOpenTime;
  auto frame = [&] {
    seen.clear();
    menu().draw(now += 17, false);
    return seen;
  };
  EXPECT_EQ(frame(), std::vector<int>{11});
  menu().uploadState = MenuContainer::kUploadFailed;
  EXPECT_EQ(frame(), std::vector<int>{0});
  EXPECT_EQ(resubmit->kind, 10);
  menu().activate(resubmit);
  EXPECT_EQ(resubmit->kind, 12);
  EXPECT_EQ(frame(), std::vector<int>{11});
}
}  // namespace
