/*
 * Drives the leaderboard pages through the menu container as a player would: it opens pages by
 * number, activates elements by their kind, and reads back labels, row cells and the last request.
 * Most tests use a network whose clock they set and whose pending queries they answer by hand,
 * which lets them finish requests late or out of order. One fixture swaps in the store's
 * leaderboard service instead and runs frames until uploads and downloads are done. The menu keeps
 * its paging, date and co-op state from one opened page to the next, so the order of the openPage
 * calls in a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/network_base.h"
#include "game/core/options.h"
#include "game/core/test_support.h"
#include "game/core/text_tables.h"
#include "game/menus/menu_container.h"
#include "game/menus/test_support.h"
#include "game/net/leaderboard.h"
#include "game/net/leaderboard_steam.h"
#include "platform/store/store.h"

namespace {
constexpr std::int64_t kWednesdayNoon = 1797422400;  // 16/12/2026
// Exactly 86400 seconds before the other. A weekly board starts on the day itself for the
// Wednesday, but six days back for this one, which are the two ends of the search for the week's
// start.
constexpr std::int64_t kTuesdayNoon = 1797336000;    // 15/12/2026

// Writes the time even when hasTime is false, so a page that ignored the return value would show a
// believable date and fail the test.
class BoardNetwork : public NetworkBase {
 public:
  bool getServerTime(std::int64_t& out) override {
    out = now;
    return hasTime;
  }
  Leaderboard* getLeaderboard() override { return &service; }
  Leaderboard service;
  std::int64_t now = kWednesdayNoon;
  bool hasTime = true;
};

class LeaderboardPages : public menu_testing::MenuTest {
 protected:
  menu_testing::KeyTexts texts{"msfriendsonly", "msshowallplayers", "mscoop",    "mssolo",        "msboards",
                               "msace",         "mshawk",           "msnina",    "msfinish",      "msdaily",
                               "mschallenge",   "msscore",          "msalltime", "msscoremasters"};
  void SetUp() override {
    MenuTest::SetUp();
    // The platform gets a plain pointer to a member of this fixture, so TearDown has to take it
    // back before the fixture is destroyed.
    game.testPlatform().setNetwork(&network);
  }
  void TearDown() override {
    game.testPlatform().setNetwork(nullptr);
    MenuTest::TearDown();
  }
  // Answers the newest request with `n` rows from rank `first` of `total`.
  void answer(int first, int n, int total, std::vector<LeaderboardRow> rows = {}) {
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_FALSE(network.service.pending.empty());
    auto& q = *network.service.pending.back();
    if (rows.empty())
      for (int i = 0; i < n; ++i) {
        LeaderboardRow r;
        r.rank = first + i;
        // Scores fall as ranks rise, 999 for rank 1 and 979 for rank 21, so made-up rows never tie
        // and each shows its own rank.
        r.score = 1000 - first - i;
        rows.push_back(r);
      }
    q.rows = rows;
    q.totalEntries = total;
    // State 2 marks the query as answered, so the rows and the total are filled in before it. The
    // poll then takes the answer, and elements are read only after the draw.
    q.state = 2;
    menu().pollLeaderboard();
    menu().draw(gameClocks.realClock, false);
  }
  // Returns the first match, or null, which tests also use to prove that a page lacks a command.
  MenuElement* ofKind(int kind) const {
    for (const auto& e : menuContainer.elements)
      if (e->kind == kind) return e.get();
    return nullptr;
  }
  std::u16string labelText(const std::string& name) const {
    for (const auto& e : menuContainer.elements)
      if (e->label && e->label->name == name) return e->label->display;
    return u"<none>";
  }
  // The cells of result row i (0 the column header).
  std::vector<std::u16string> rowCells(int i) const {
    // Counts only the multi-cell elements, in the order the page added them, which puts the header
    // at 0. The short circuit in the test below keeps n unchanged for other elements. An index
    // past the last row gives an empty vector, so check that before reading a cell.
    int n = 0;
    for (const auto& e : menuContainer.elements) {
      auto* row = dynamic_cast<MultiElement*>(e.get());
      if (!row || n++ != i) continue;
      // The first cell is the element's own label; the others are kept as extra labels.
      std::vector<std::u16string> out{row->label->display};
      for (const auto& l : row->extraLabels) out.push_back(l->display);
      return out;
    }
    return {};
  }
  // What the page asked for last, new or from the cache.
  const LeaderboardQuery& lastRequest() const { return *menuContainer.pageQuery; }
  zarn::testing::GameFolderOf<zarn::testing::CorePlatform> game;
  BoardNetwork network;
};

// Kind 62 moves ten ranks on and kind 63 ten back. With 25 entries the pages start at 1, 11 and
// 21.
TEST_F(LeaderboardPages, PagingThroughTwentyFiveEntries) {
  // Opening the list first resets the start rank and querySent, so the board asks for rank 1.
  menu().openPage(86, false, true);
  menu().openPage(89, false, true);
  ASSERT_EQ(network.service.pending.size(), 1u);
  EXPECT_EQ(lastRequest().operation, 1);
  EXPECT_EQ(lastRequest().rangeStart, 1);
  EXPECT_NE(labelText("loading"), u"<none>");
  EXPECT_NE(labelText("noscores"), u"<none>") << "both lines during the first load";
  answer(1, 10, 25);
  EXPECT_EQ(network.service.pending.size(), 1u) << "the rebuild with the rows asks nothing";
  EXPECT_EQ(labelText("loading"), u"<none>");
  EXPECT_EQ(rowCells(1)[0], u"1");
  for (int expected : {11, 21}) {
    menu().activate(ofKind(62));
    EXPECT_EQ(lastRequest().rangeStart, expected);
    // The last page holds only ranks 21 to 25.
    answer(expected, expected == 21 ? 5 : 10, 25);
    EXPECT_EQ(menu().firstRank, expected);
    ASSERT_NE(menu().selectedElement, nullptr);
    EXPECT_EQ(menu().selectedElement->kind, 62) << "the rebuilt button keeps the selection";
  }
  // Noted before the refused step, so the count shows that it sent no request at all.
  const std::size_t asked = network.service.pending.size();
  menu().activate(ofKind(62));
  EXPECT_EQ(menu().firstRank, 21) << "31 is not below 25";
  EXPECT_EQ(network.service.pending.size(), asked);

  // A start rank that is not on a page boundary: ten back would be -5, which has to stop at 1.
  menu().firstRank = 5;
  menu().activate(ofKind(63));
  EXPECT_EQ(menu().firstRank, 1);
  EXPECT_EQ(lastRequest().rangeStart, 1);
}

TEST_F(LeaderboardPages, AViewChangeWhileLoadingAsksAgainAndDropsTheOldAnswer) {
  menu().openPage(86, false, true);
  menu().openPage(89, false, true);
  answer(1, 10, 25);
  menu().activate(ofKind(62));  // ranks 11 to 20 asked for
  ASSERT_EQ(network.service.pending.size(), 2u);
  // The request for ranks 11 to 20, kept so that it can be answered after the view has moved on.
  LeaderboardQuery& stale = *network.service.pending.back();
  menu().activate(ofKind(62));  // and 21 to 25 before they arrive
  ASSERT_EQ(network.service.pending.size(), 3u);
  EXPECT_EQ(lastRequest().rangeStart, 21);
  // These rows differ from the expected ones by rank: were the late answer taken, the first cell
  // would read 11 and the loading line would be gone.
  for (int i = 0; i < 10; ++i) {
    LeaderboardRow r;
    r.rank = 11 + i;
    stale.rows.push_back(r);
  }
  stale.totalEntries = 25;
  stale.state = 2;
  menu().pollLeaderboard();
  menu().draw(gameClocks.realClock, false);
  EXPECT_NE(labelText("loading"), u"<none>") << "the old view's answer is not shown";
  answer(21, 5, 25);
  EXPECT_EQ(labelText("loading"), u"<none>");
  ASSERT_FALSE(rowCells(1).empty());
  EXPECT_EQ(rowCells(1)[0], u"21");
}

TEST_F(LeaderboardPages, RowsShowTiesTimesCharactersAndTheFinish) {
  menu().openPage(89, false, true);
  std::vector<LeaderboardRow> rows(4);
  // The fields are name, score, level, character, rank and own. The four rows cover a tie at 900,
  // level 12 against 11, character 9 that has no case of its own, and one row belonging to the
  // player.
  rows[0] = {"ann", 900, 12, 1, 1, false};
  rows[1] = {"bob", 900, 11, 5, 2, true};
  rows[2] = {"cy", 800, 3, 9, 3, false};
  rows[3] = {"di", 125, 1, 2, 4, false};
  answer(1, 4, 4, rows);
  EXPECT_EQ(rowCells(0).size(), 5u) << "the header of a score board";
  EXPECT_EQ(rowCells(1),
            (std::vector<std::u16string>{u"1", u"ann", u"900", textByKey("msace"), textByKey("msfinish")}));
  EXPECT_EQ(rowCells(2)[0], u"1") << "a tie shares the first rank";
  EXPECT_EQ(rowCells(2)[4], u"11");
  EXPECT_EQ(rowCells(2)[3], textByKey("mshawk"));
  EXPECT_EQ(rowCells(3)[3], textByKey("msnina"));
  EXPECT_EQ(rowCells(3)[0], u"3");
  int emphasised = 0;
  // The header is a multi-cell element too, so the count also proves that it is not emphasised.
  for (const auto& e : menu().elements)
    if (auto* r = dynamic_cast<MultiElement*>(e.get())) emphasised += r->emphasised ? 1 : 0;
  EXPECT_EQ(emphasised, 1) << "the player's own row";

  menu().openPage(90, false, true);
  // The same numbers now read as seconds: 900 is 15:00, and 125 is 2:05 with its padded zero.
  answer(1, 4, 4, rows);
  EXPECT_EQ(rowCells(0).size(), 4u) << "speed boards have no level";
  EXPECT_EQ(rowCells(4)[2], u"2:05");
  EXPECT_EQ(rowCells(1)[2], u"15:00");
}

// The board page against the store stand-in: runs uploaded by two players come
// back from the store and are drawn as their rows.
class StoreBoardNetwork : public NetworkBase {
 public:
  bool getServerTime(std::int64_t& out) override {
    out = kWednesdayNoon;
    return true;
  }
  Leaderboard* getLeaderboard() override { return &service; }
  // Takes the place of the hand-answered service, so the requests here are finished by running
  // frames and not by answer().
  Leaderboard_Steam service;
};

class LeaderboardPagesOnTheStore : public LeaderboardPages {
 protected:
  void SetUp() override {
    // The base sets its own network, so the store's has to be put in after it.
    LeaderboardPages::SetUp();
    game.testPlatform().setNetwork(&store);
    playMode.gameMode = kGameModeStandard;
  }
  void TearDown() override {
    // The mode and the store client are shared beyond this fixture and would otherwise carry over
    // into later tests. The base comes last and detaches the network while the store member still
    // exists.
    playMode.gameMode = savedMode;
    store::setClient(std::nullopt);
    LeaderboardPages::TearDown();
  }
  static void signIn(std::uint64_t user, const std::string& name) {
    store::ClientSettings c;
    c.userId = user;
    c.personaName = name;
    // The client settings must be in place before init, so that the store starts as this user.
    store::setClient(c);
    ASSERT_TRUE(store::init());
  }
  // Frames as the game runs them until `done` holds (20 at most).
  template <typename Done>
  void framesUntil(Done done) {
    // The condition is checked before each frame, so nothing runs if it already holds. Running out
    // of frames is not reported here; callers have to assert the outcome themselves.
    for (int i = 0; i < 20 && !done(); ++i) {
      // Callbacks come first, then the service, then the menu, so that each stage runs before the
      // one that depends on it.
      store::runCallbacks();
      store.service.update();
      menu().pollLeaderboard();
    }
  }
  // A run's end as the game reports it: the level reached, its score and the character.
  void uploadRun(std::uint64_t user, const std::string& name, int level, int score, int character) {
    signIn(user, name);
    menu().submitRunScores(level, score, 0, false, character, false);
    // State 1 means the upload is still under way. Waiting for it to end matters because the next
    // call signs in another user.
    framesUntil([&] { return menu().uploadState != 1; });
    ASSERT_EQ(menu().uploadState, 2) << name << "'s upload";
  }
  // Shares its name with the store namespace. Lookup before :: ignores data members, so
  // store::init() means the namespace and store.service this member.
  StoreBoardNetwork store;
  // Read when the fixture is constructed, before SetUp changes the mode.
  int savedMode = playMode.gameMode;
};

TEST_F(LeaderboardPagesOnTheStore, AnUploadedRunShowsItsLevelAndCharacter) {
  // Level 7 must come back as a number and level 12 as the finish text, while characters 5 and 1
  // must keep to their own runs.
  uploadRun(701, "ann", 7, 900, 5);
  uploadRun(702, "bob", 12, 800, 1);
  menu().openPage(89, false, true);
  framesUntil([&] { return !menu().querying; });
  // Tells a real answer from a failed query, which also ends the wait.
  ASSERT_TRUE(menu().resultsArrived);
  menu().draw(gameClocks.realClock, false);
  // The rank, score, character and level cells (the store names only the
  // signed-in user and friends).
  const auto withoutName = [&](int i) {
    // The size check keeps a missing row from erasing past the end; it then fails the comparison
    // as an empty vector.
    std::vector<std::u16string> cells = rowCells(i);
    if (cells.size() > 1) cells.erase(cells.begin() + 1);
    return cells;
  };
  EXPECT_EQ(withoutName(1), (std::vector<std::u16string>{u"1", u"900", textByKey("mshawk"), u"7"}));
  EXPECT_EQ(withoutName(2),
            (std::vector<std::u16string>{u"2", u"800", textByKey("msace"), textByKey("msfinish")}));
  // The second upload left bob signed in, so his is the name the store can give.
  EXPECT_EQ(rowCells(2)[1], u"bob");
}

TEST_F(LeaderboardPages, DatedBoardsStepThroughDaysAndWeeksButNeverPastToday) {
  // Page 92 is the daily challenge by score, mode 6.
  menu().openPage(92, false, true);
  EXPECT_EQ(labelText("subheader"), textByKey("msdaily") + u"" + u" " + textByKey("mschallenge") +
                                        u" 12/16/2026 (" + textByKey("msscore") + u")");
  EXPECT_EQ(lastRequest().spec.kind, 6);
  EXPECT_EQ(lastRequest().spec.date1, 16);
  EXPECT_EQ(lastRequest().spec.date2, 12);
  EXPECT_EQ(lastRequest().spec.date3, 2026);
  // Kind 64 steps a day forward and 65 a day back; the step forward has to stop at 0, today.
  menu().activate(ofKind(64));
  EXPECT_EQ(menu().dayOffset, 0) << "next day from today";
  // Planted leftovers: a step to another day must reset the start rank and drop the remembered
  // ranks.
  menu().firstRank = 11;
  menu().scoreRanks[5] = 3;
  menu().activate(ofKind(65));
  EXPECT_EQ(menu().dayOffset, -1);
  EXPECT_EQ(menu().firstRank, 1);
  EXPECT_TRUE(menu().scoreRanks.empty()) << "another day, other ranks";
  EXPECT_EQ(lastRequest().spec.date1, 15);
  EXPECT_EQ(lastRequest().spec.extra, 1);

  // Weekly: from Wednesday the week starts that day; from Tuesday six days back.
  options.language = 1;
  menu().openPage(93, false, true);
  // The offset is still -1 from the daily part. Clearing querySent makes the second opening build
  // a new request from the corrected value.
  menu().dayOffset = 0;
  menu().querySent = false;
  menu().openPage(93, false, true);
  EXPECT_NE(labelText("subheader").find(u"16/12/2026"), std::u16string::npos) << "day first in language 1";
  network.now = kTuesdayNoon;
  menu().querySent = false;
  menu().openPage(93, false, true);
  // Tuesday the 15th belongs to the week that began on Wednesday the 9th.
  EXPECT_EQ(lastRequest().spec.date1, 9);
  EXPECT_EQ(lastRequest().spec.kind, 9);
  // Seven days on from -3 would be 4, in the future, so the step has to stop at 0. A week back
  // from there is -7, which the request carries as 1 week.
  menu().dayOffset = -3;
  menu().activate(ofKind(66));
  EXPECT_EQ(menu().dayOffset, 0) << "next week from three days ago is today";
  menu().activate(ofKind(67));
  EXPECT_EQ(menu().dayOffset, -7);
  EXPECT_EQ(lastRequest().spec.extra, 1);
  EXPECT_EQ(ofKind(64), nullptr) << "weekly pages step by weeks";
}

TEST_F(LeaderboardPages, FailuresShowTheirLinesAndNoMadeUpDate) {
  network.hasTime = false;
  menu().openPage(95, false, true);
  EXPECT_EQ(labelText("subheader"), u"FAILED TO GET TIME FROM SERVER");
  EXPECT_TRUE(network.service.pending.empty()) << "no board is asked for without its date";
  EXPECT_NE(labelText("loadingfailed"), u"<none>");
  // The network did write a time although it reported failure, so zeros here show that the page
  // did not use it.
  EXPECT_EQ(menu().board.date1, 0);
  EXPECT_EQ(menu().board.date3, 0);
  // The clock still fails, but an all-time board needs no date. The two spaces surround the empty
  // co-op part.
  menu().openPage(89, false, true);
  EXPECT_EQ(labelText("subheader"), textByKey("msalltime") + u"  " + textByKey("msscoremasters"));

  game.testPlatform().setNetwork(nullptr);
  // Lets the page ask once more, now without any service; the request fails at once, so the
  // failure line appears without a loading line.
  menu().querySent = false;
  menu().openPage(89, false, true);
  EXPECT_NE(labelText("loadingfailed"), u"<none>");
  EXPECT_EQ(labelText("loading"), u"<none>");
}

TEST_F(LeaderboardPages, TheFriendsFilterAndTheJumpToTheTop) {
  menu().openPage(89, false, true);
  answer(1, 10, 40);
  EXPECT_EQ(labelText("steamfriends"), textByKey("msfriendsonly"));
  // Kind 68 toggles the friends filter, 70 jumps to the top and 69 looks around the player. The
  // requests show them as operations 2, 1 and 4.
  menu().activate(ofKind(68));
  EXPECT_TRUE(menu().friendsOnly);
  EXPECT_EQ(lastRequest().operation, 2);
  EXPECT_EQ(labelText("steamfriends"), textByKey("msshowallplayers"));
  menu().activate(ofKind(70));
  // The jump to the top also drops the filter, so it shows the top of the full board.
  EXPECT_FALSE(menu().friendsOnly);
  EXPECT_EQ(lastRequest().operation, 1);
  EXPECT_EQ(lastRequest().rangeStart, 1);
  menu().activate(ofKind(69));
  EXPECT_EQ(lastRequest().operation, 4);
  EXPECT_FALSE(menu().aroundMe) << "one-shot";
}

TEST_F(LeaderboardPages, TheChoicePagesSetTheBoardsUp) {
  // Opened in this order so that 84 has to clear what 85 set.
  menu().openPage(85, false, true);
  EXPECT_TRUE(menu().optionsFromMainMenu);
  menu().openPage(84, false, true);
  EXPECT_FALSE(menu().optionsFromMainMenu);
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->label->name, "solo");
  EXPECT_EQ(menu().selectedElement->targetPage, 86);
  menu().openPage(87, false, true);
  EXPECT_TRUE(menu().coopBoards);
  bool titled = false;
  for (const auto& e : menu().elements)
    if (e->label && e->label->display == textByKey("mscoop") + u" " + textByKey("msboards")) titled = true;
  EXPECT_TRUE(titled);
  // Planted values that opening the list must clear.
  menu().scoreRanks[7] = 2;
  menu().firstRank = 31;
  menu().openPage(86, false, true);
  EXPECT_TRUE(menu().scoreRanks.empty());
  EXPECT_EQ(menu().firstRank, 1);
  // Ten boards and the back button, all of kind 10.
  int choices = 0;
  for (const auto& e : menu().elements) choices += e->kind == 10 ? 1 : 0;
  EXPECT_EQ(choices, 11);
  // Page 86 was opened after 87 and does not clear the co-op flag, so this board still asks for
  // two players.
  menu().openPage(96, false, true);
  EXPECT_TRUE(lastRequest().spec.twoPlayer) << "the co-op flag stays";
  EXPECT_EQ(lastRequest().spec.metric, 1) << "a speed board";
  // Going back from a board lands on the choice page and not on the list of boards.
  menu().goBack();
  EXPECT_EQ(menu().currentPage, 84);
}
}  // namespace
